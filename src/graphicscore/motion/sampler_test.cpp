// sampler_test.cpp -- key search, end rules and the interpolation rules of the keyframe samplers
#include "graphicscore/jbsampler.h"

#include <gtest/gtest.h>

#include <cmath>

#include "graphicscore/jbmotion.h"
#include "graphicscore/motion/motion_testing.h"

namespace {

using jbtest::F;
using jbtest::I;

// Each value is ten times its time, so expected results can be read off the time. Several tests
// below share these keys.
const jbKeyF1 kLine[] = {F(0, 0), F(10, 100), F(20, 200)};

// The two ends differ for linear sampling: time -5 extends the first segment to -50, while time 25
// holds 200. Step sampling holds at both ends and switches exactly at the key, so 9.99 still gives
// 0 and 10 gives 100.
TEST(JbSampler, LinearAndStepSegmentsWithTheirEndRules)
{
    struct Case {
        bool step;
        float time, value;
    } cases[] = {
        {false, 5, 50},   {false, 25, 200}, {false, -5, -50}, {false, 20, 200}, {false, 15, 150},
        {true, 9.99f, 0}, {true, 10, 100},  {true, -5, 0},    {true, 99, 200},
    };
    for (const Case& c : cases) {
        // No case expects -1, so a sampler that wrote nothing would fail the comparison.
        float out = -1;
        if (c.step) {
            jbSampleWordStep(kLine, 3, c.time, &out);
        } else {
            jbSampleFloatLinear(kLine, 3, c.time, &out);
        }
        EXPECT_EQ(out, c.value) << (c.step ? "step " : "linear ") << c.time;
    }
    // No keys: nothing is written.
    float out = 7;
    jbSampleFloatLinear(kLine, 0, 5, &out);
    EXPECT_EQ(out, 7);
}

// With one key there is no segment to extend, so even times before the key return its value,
// unlike the linear case with several keys.
TEST(JbSampler, OneKeyHoldsForEverySampler)
{
    const jbKeyF1 f1[] = {I(3, 42)};
    jbKeyFB fb[1] = {};
    fb[0].time = 3;
    fb[0].value.f = 42;
    jbKeyFH fh[1] = {};
    fh[0].time = 3;
    fh[0].value.f = 42;
    const jbKeyS1 s1[] = {{3, 42}};
    jbKeyFQ fq[1] = {{3, {0, 0, 0.6f, 0.8f}}};
    // The times lie before, at and far after the key at 3.
    for (float t : {-100.0f, 0.0f, 3.0f, 1000.0f}) {
        int32_t i = 0;
        float f = 0;
        int16_t s = 0;
        jbQuat q = {};
        jbSampleIntLinear(f1, 1, t, &i);
        EXPECT_EQ(i, 42);
        jbSampleFloatBezier(fb, 1, t, &f);
        EXPECT_EQ(f, 42);
        jbSampleFloatHermite(fh, 1, t, &f);
        EXPECT_EQ(f, 42);
        jbSampleShortLinear(s1, 1, t, &s);
        EXPECT_EQ(s, 42);
        // The cubic rule must return the lone key before it looks for neighbours.
        jbSampleQuatSquad(fq, 1, t, &q);
        EXPECT_EQ(q.z, 0.6f);
    }
}

TEST(JbSampler, IntegerResultsTruncateTowardZero)
{
    const jbKeyF1 k[] = {I(0, 0), I(10, 10)};
    int32_t out;
    jbSampleIntLinear(k, 2, 3.7f, &out);
    EXPECT_EQ(out, 3);
    // The time is before the first key, so the line is extended to -3.7; a result of -3 and not -4
    // shows truncation rather than floor.
    jbSampleIntLinear(k, 2, -3.7f, &out);
    EXPECT_EQ(out, -3);
    jbKeyF1 u[2];
    u[0].time = 0;
    u[0].value.u = 4000000000u;
    u[1].time = 10;
    u[1].value.u = 4000000010u;
    uint32_t uo;
    // Time 10 is the last key, which is copied as an integer. 4000000010 has no exact float, so
    // equality proves that no conversion took place.
    jbSampleUIntLinear(u, 2, 10, &uo);
    EXPECT_EQ(uo, 4000000010u);
    jbSampleUIntLinear(u, 2, 5, &uo); // unsigned, not negative
    // Neighbouring floats of this size are 256 apart, hence the wide tolerance.
    EXPECT_NEAR(static_cast<double>(uo), 4000000005.0, 300.0);

    // The difference is taken in 32 bits: from 0x7FFFFF00 to -0x7FFFFF00 is -512 across the wrap.
    jbKeyF3 v[2] = {};
    v[0].time = 0;
    v[0].x.i = 0x7FFFFF00;
    v[1].time = 4;
    v[1].x.i = -0x7FFFFF00;
    int32_t o3[3];
    // At time 3 of 4 the earlier key weighs (3 - 4) / (0 - 4) = 0.25, and a quarter of -512 is
    // -128.
    jbSampleIntVec3Linear(v, 2, 3, o3);
    EXPECT_EQ(o3[0], -0x7FFFFF00 - 128);
}

TEST(JbSampler, SixteenBitAnglesTakeTheShortWay)
{
    // Going up through the wrap these angles are 512 apart, while the other way is 0xFE00. Half of
    // 512 added to 0x7F00 gives 0x8000, and a quarter gives 0x7F80.
    const jbKeyS1 k[] = {{0, 0x7F00}, {10, -0x7F00}};
    int16_t out;
    jbSampleShortLinear(k, 2, 5, &out);
    EXPECT_EQ(static_cast<uint16_t>(out), 0x8000);
    jbSampleShortLinear(k, 2, 2.5f, &out);
    EXPECT_EQ(out, 0x7F00 + 0x80);

    // Only x crosses the wrap; y and z check that ordinary values are unaffected by it.
    const jbKeyS3 v[] = {{0, 0x7F00, 0, 100}, {10, -0x7F00, 100, 200}};
    int16_t o3[3];
    jbSampleShortVec3Linear(v, 2, 5, o3);
    EXPECT_EQ(static_cast<uint16_t>(o3[0]), 0x8000);
    EXPECT_EQ(o3[1], 50);
    EXPECT_EQ(o3[2], 150);

    // With zero tangents the Hermite curve passes through the middle at half time, so it must
    // agree with the linear result.
    jbKeySH h[2] = {{0, 0x7F00, 0, 0}, {10, -0x7F00, 0, 0}};
    jbSampleShortHermite(h, 2, 5, &out);
    EXPECT_EQ(static_cast<uint16_t>(out), 0x8000);

    // 16-bit key times: the time is truncated and wrapped to 16 bits for the search.
    const jbKeyS1 t[] = {{0, 1}, {5, 2}, {100, 3}};
    // 65542 wraps to 6, which selects the key at 5. Without the wrap the key at 100 would be found
    // and the result would be 3.
    jbSampleShortStep(t, 3, 65536.0f + 6.0f, &out);
    EXPECT_EQ(out, 2);
    float f;
    // 65548 wraps to 12 and selects the key at 10; unwrapped, the last key would give 200.
    jbSampleFrameStep(kLine, 3, 65536.0f + 12.0f, &f); // the frame step wraps its time too
    EXPECT_EQ(f, 100);
}

TEST(JbSampler, HermiteAndBezierCurves)
{
    // Tangents left at zero reduce the curve to 3u^2 - 2u^3, which is 0.5 at u = 0.5 and 0.15625
    // at u = 0.25.
    jbKeyFH h[2] = {};
    h[0].time = 0;
    h[1].time = 1;
    h[1].value.f = 1;
    float out;
    jbSampleFloatHermite(h, 2, 0.5f, &out);
    EXPECT_EQ(out, 0.5f); // smooth step
    jbSampleFloatHermite(h, 2, 0.25f, &out);
    EXPECT_NEAR(out, 0.15625f, 1e-6f);

    // Handles a third of the segment along the straight line: the Bezier is the line.
    jbKeyFB b[2] = {};
    b[0].time = 0;
    b[0].value.f = 0;
    // Handles are offsets from their own key, so those arriving at the second key are negative.
    b[0].outTime = 10.0f / 3;
    b[0].outValue = 100.0f / 3;
    b[1].time = 10;
    b[1].value.f = 100;
    b[1].inTime = -10.0f / 3;
    b[1].inValue = -100.0f / 3;
    for (float t : {0.0f, 1.0f, 2.5f, 5.0f, 7.75f, 9.9f, 10.0f}) {
        jbSampleFloatBezier(b, 2, t, &out);
        EXPECT_NEAR(out, t * 10, 1e-3f) << t;
    }
    // An eased curve: the parameter found reproduces the time.
    for (float t : {0.5f, 2.0f, 5.0f, 8.0f, 9.5f}) {
        // The control times are 0, 6, 9.5 and 10, so time is no longer linear in u and the solver
        // has to iterate.
        const float ot = 6, it = -0.5f, d = 10;
        float u = jbBezierParameter(0, ot, d, it, t);
        // Time is rebuilt from Bernstein weights and not from the solver's power form, so a wrong
        // coefficient there would show up.
        float bt = 3 * (1 - u) * (1 - u) * u * ot + 3 * (1 - u) * u * u * (d + it) + u * u * u * d;
        EXPECT_NEAR(bt, t, 2e-3f) << t;
    }
    jbKeyFB ib[2] = {};
    ib[1].time = 10;
    ib[1].value.i = 1000;
    ib[0].outTime = 10.0f / 3;
    ib[0].outValue = 1000.0f / 3;
    ib[1].inTime = -10.0f / 3;
    ib[1].inValue = -1000.0f / 3;
    int32_t io;
    jbSampleIntBezier(ib, 2, 5, &io);
    // A tolerance of one is needed because truncation turns a value just below 500 into 499.
    EXPECT_NEAR(io, 500, 1);
}

TEST(JbSampler, HeldStepExpiresAfterTheTolerance)
{
    const jbKeyF1 k[] = {I(0, 5), I(10, 7)};
    // jbSampleHeldStep reads the tolerance through jbGetEndTolerance and not from an argument, so
    // it must be set before the calls. At 1, a key lasts until one time unit after its own time.
    jbSetEndTolerance(1.0f);
    int32_t out = -1;
    EXPECT_EQ(jbSampleHeldStep(k, 2, 10.5f, &out), 1);
    EXPECT_EQ(out, 7);
    // 11.5 lies beyond 10 + 1, and the failed call must also clear the 7 left from the call
    // before.
    EXPECT_EQ(jbSampleHeldStep(k, 2, 11.5f, &out), 0);
    EXPECT_EQ(out, 0);
    EXPECT_EQ(jbSampleHeldStep(k, 2, 2.0f, &out), 0); // an earlier key expires too
    EXPECT_EQ(jbSampleHeldStep(k, 2, 0.5f, &out), 1);
    EXPECT_EQ(out, 5);
}

TEST(JbSampler, QuaternionSamplers)
{
    jbKeyFQ k[4];
    for (int i = 0; i < 4; ++i) {
        k[i].time = static_cast<float>(i * 10);
        // The second angle grows with the square of i, so the rotation does not advance evenly and
        // the cubic has a curve to follow that a plain blend misses.
        jbQuatFromEulerXYZ(&k[i].q, i * 0x800, i * i * 0x300, 0);
    }
    for (float t : {5.0f, 15.0f, 25.0f}) {
        int lo = static_cast<int>(t / 10);
        // All three times lie halfway through their segments, so u is 0.5 and lo is 0, 1 and 2 in
        // turn.
        float u = (t - k[lo].time) / 10;
        jbQuat blend, squad, nlerp;
        jbQuatBlend(&blend, &k[lo].q, &k[lo + 1].q, u);
        jbSampleQuatSquad(k, 4, t, &squad);
        if (lo == 1) { // the middle segment takes the cubic
            EXPECT_GT(std::fabs(squad.y - blend.y), 1e-4f);
            jbQuat a, b, expect;
            // The same inputs as in the sampler: a is built around key 1 and b around key 2, each
            // with its neighbours.
            jbQuatSquadTangent(&a, &k[0].q, &k[1].q, &k[2].q);
            jbQuatSquadTangent(&b, &k[1].q, &k[2].q, &k[3].q);
            jbQuatSquad(&expect, &k[1].q, &a, &b, &k[2].q, u);
            EXPECT_EQ(squad.x, expect.x);
            EXPECT_EQ(squad.w, expect.w);
        } else {
            // The end segments fall back to the plain blend with the same inputs, so exact
            // equality is expected.
            EXPECT_EQ(squad.x, blend.x);
            EXPECT_EQ(squad.y, blend.y);
        }
        jbSampleQuatNlerp(k, 4, t, &nlerp);
        // The two methods agree only closely between keys, so this is a tolerance check.
        EXPECT_NEAR(nlerp.y, blend.y, 2e-3f);
    }

    // Euler keys are turned into quaternions by the order first.
    const jbKeyFE e[] = {{0, 0x1000, 0x2000, 0x3000}, {10, 0x2000, 0x1000, 0}};
    // The same angles in 16-bit keys must produce the same rotation as the 32-bit ones.
    const jbKeyS3 s[] = {{0, 0x1000, 0x2000, 0x3000}, {10, 0x2000, 0x1000, 0}};
    jbQuat q0, q1, expect, got, got16;
    jbQuatFromEulerZXY(&q0, 0x1000, 0x2000, 0x3000);
    jbQuatFromEulerZXY(&q1, 0x2000, 0x1000, 0);
    jbQuatBlend(&expect, &q0, &q1, 0.3f);
    // Order 0x400 must match the ZXY conversion used for the expected value. Time 3 of 10 gives
    // the weight 0.3.
    jbSampleEulerBlend(e, 2, 3, &got, 0x400);
    jbSampleShortEulerBlend(s, 2, 3, &got16, 0x400);
    EXPECT_EQ(got.x, expect.x);
    EXPECT_EQ(got16.z, expect.z);
    // The order is 0x100 here, which must match the XZY conversion of the last key.
    jbSampleEulerNlerp(e, 2, 99, &got, 0x100); // after the last key: its quaternion
    jbQuatFromEulerXZY(&expect, 0x2000, 0x1000, 0);
    EXPECT_EQ(got.y, expect.y);
}

TEST(JbSampler, ChannelFrontEnds)
{
    jbKeyF3 v[2] = {};
    v[1].time = 10;
    v[1].x.f = 10;
    v[1].y.f = 20;
    v[1].z.f = 30;
    // Target 0xE00000 sets all three high bits, so the keys are read as vectors. At half time the
    // third component is 15.
    jbMotionChannel ch = {0xE00000, kJbInterpLinear, 0, 0, 10, 0, 10, 2, 0, v};
    float out[3] = {-1, -1, -1};
    EXPECT_EQ(jbSampleChannelVecHigh(&ch, 5, out), 1);
    EXPECT_EQ(out[2], 15);
    jbMotionChannel one = {0x400000, kJbInterpLinear, 0, 0, 10, 0, 10, 3, 0, kLine}; // one component
    // The -1 marks show which components were written: only the second may change, since the
    // target holds only its bit.
    out[0] = out[1] = out[2] = -1;
    EXPECT_EQ(jbSampleChannelVecHigh(&one, 5, out), 1);
    EXPECT_EQ(out[0], -1);
    EXPECT_EQ(out[1], 50);
    EXPECT_EQ(out[2], -1);
    EXPECT_EQ(jbSampleChannelVecLow(&one, 5, out), 0); // no low bits
    ch.kind = kJbInterpBezier;                         // vectors have no Bezier
    // All three low bits are set, so the call reaches the vector branch and is refused for its
    // kind, not for its target.
    ch.target = 0x1C0000;
    EXPECT_EQ(jbSampleChannelVecLow(&ch, 5, out), 0);

    const jbKeyS1 s[] = {{0, -5}};
    jbMotionChannel a = {0x10, kJbInterpStep, 0, 0, 10, 0, 10, 1, 0, s};
    int32_t angle = 0;
    EXPECT_EQ(jbSampleChannelAngle(&a, 1, &angle), 1);
    EXPECT_EQ(angle, -5); // sign-extended
    // With neither angle bit set the channel is not an angle channel, and the call reports 0
    // although keys are present.
    a.target = 0;
    EXPECT_EQ(jbSampleChannelAngle(&a, 1, &angle), 0);
}

} // namespace
