// keycurve_test.cpp -- key curves, ease, the curve helpers and the steppers
#include "anim/scene/keycurve.h"

#include <gtest/gtest.h>

#include "tools/anim/animwriter.h"

#include <cmath>
#include <vector>

namespace {

AnimCurveKey Key(float t, float x, float tension = 0.0f, float easeIn = 0.0f, float easeOut = 0.0f)
{
    AnimCurveKey k;
    AnimCurveKey_Set(&k, t, x, 2.0f * x, -x, tension, 0.0f, 0.0f, easeIn, easeOut);
    return k;
}

AnimVec Eval(const AnimKeyCurveBody* c, float t)
{
    AnimVec v;
    KeyCurve_Evaluate(c, &v, t);
    return v;
}

} // namespace

TEST(KeyCurveTest, TwoKeysWithoutTensionAreAStraightLine)
{
    AnimRuntimeScope runtime(4u << 20);
    const AnimCurveKey keys[2] = {Key(0, 0), Key(10, 10)};
    CAnimKeyCurve* c = new CAnimKeyCurve(keys, 2);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->m_tag, ANIM_TAG_VLIK);
    ASSERT_EQ(KeyCurve_IsValid(c), 1);
    EXPECT_EQ(c->keys[0].tangentOut[0], 10.0f);
    EXPECT_EQ(c->keys[1].tangentIn[1], 20.0f);
    for (float t : {0.0f, 2.5f, 5.0f, 7.5f}) {
        const AnimVec v = Eval(c, t);
        EXPECT_NEAR(v.x, t, 1e-4f);
        EXPECT_NEAR(v.y, 2.0f * t, 1e-4f);
        EXPECT_NEAR(v.z, -t, 1e-4f);
    }
    EXPECT_NEAR(Eval(c, 10.0f).x, 9.9999f, 1e-3f); // the end of the last segment, not the last key
    EXPECT_EQ(Eval(c, -3.0f).x, 0.0f);
    delete c;
}

TEST(KeyCurveTest, WrappingAndClosedCurves)
{
    AnimRuntimeScope runtime(4u << 20);
    const AnimCurveKey keys[3] = {Key(2, 0), Key(6, 4), Key(10, 0)};
    VqKeyCurve* c = new VqKeyCurve(keys, 3);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->m_tag, ANIM_TAG_VQIK);
    const AnimVec at3 = Eval(c, 3.0f);
    c->wrap = 1;
    // First key 2, last 10: both 1 and 9 wrap to 3.
    EXPECT_EQ(Eval(c, 1.0f).x, at3.x);
    EXPECT_EQ(Eval(c, 9.0f).x, at3.x);
    EXPECT_EQ(Eval(c, 17.0f).x, Eval(c, 10.0f).x); // clamped to the end first, then wrapped

    // Closed: the end keys take their tangents from both neighbours across the seam.
    const AnimCurveKey four[4] = {Key(0, 0), Key(4, 4), Key(8, 10), Key(12, 0)};
    ASSERT_EQ(KeyCurve_SetKeys(c, four, 4), 1);
    const float openOut = c->keys[0].tangentOut[0];
    c->loop = 1;
    KeyCurve_ComputeTangents(c);
    EXPECT_NE(c->keys[0].tangentIn[0], 0.0f);
    EXPECT_NE(c->keys[0].tangentOut[0], openOut);
    EXPECT_NE(c->keys[3].tangentOut[0], 0.0f);
    delete c;
}

TEST(KeyCurveTest, FewKeysStayInsideTheirArray)
{
    AnimRuntimeScope runtime(4u << 20);
    VqKeyCurve* none = new VqKeyCurve();
    EXPECT_EQ(KeyCurve_IsValid(none), 0);
    EXPECT_EQ(Eval(none, 1.0f).x, 0.0f);
    ASSERT_EQ(KeyCurve_SetKeys(none, nullptr, 0), 1);
    EXPECT_EQ(Eval(none, 1.0f).x, 0.0f);
    const AnimCurveKey one = Key(5, 3);
    ASSERT_EQ(KeyCurve_SetKeys(none, &one, 1), 1);
    EXPECT_EQ(Eval(none, 9.0f).x, 3.0f);
    none->loop = 1;
    KeyCurve_ComputeTangents(none);
    EXPECT_EQ(Eval(none, 9.0f).x, 3.0f);
    // Two keys, open: the end formulas would need a third key and are skipped.
    const AnimCurveKey two[2] = {Key(0, 0, 0.5f), Key(4, 8, 0.5f)};
    none->loop = 0;
    ASSERT_EQ(KeyCurve_SetKeys(none, two, 2), 1);
    EXPECT_EQ(none->keys[0].tangentOut[0], 4.0f);
    EXPECT_EQ(none->keys[1].tangentIn[0], 4.0f);
    AnimCurveKey* const keys = none->keys; // Reset frees nothing: the keys are the owner's again
    none->Reset();
    EXPECT_EQ(KeyCurve_IsValid(none), 0);
    EXPECT_EQ(none->keys, nullptr);
    delete[] keys;
    delete none;
}

TEST(KeyCurveTest, EaseProfile)
{
    EXPECT_EQ(Anim_Ease(0.3f, 0.0f, 0.0f), 0.3f);
    EXPECT_FLOAT_EQ(Anim_Ease(0.5f, 0.5f, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Anim_Ease(0.25f, 0.5f, 0.5f), 0.125f); // speeding up: 2 u^2
    EXPECT_FLOAT_EQ(Anim_Ease(1.0f, 0.5f, 0.5f), 1.0f);
    // Summing to 1.5, the two are scaled to sum 1: the same as 0.5 / 0.5 at (1, 0.5)-scaled values.
    EXPECT_FLOAT_EQ(Anim_Ease(0.3f, 0.75f, 0.75f), Anim_Ease(0.3f, 0.5f, 0.5f));
    // Without an ease in the end of a segment is 1, not NaN.
    EXPECT_FLOAT_EQ(Anim_Ease(1.0f, 0.5f, 0.0f), 1.0f);
    EXPECT_FALSE(std::isnan(Anim_Ease(1.0f, 0.3f, 0.0f)));
}

TEST(KeyCurveTest, CurveFunctionsAndSteppers)
{
    EXPECT_EQ(Anim_Quad3(0, 1, 4, 3), 9.0f);
    EXPECT_EQ(Anim_Hermite(2, 5, 0, 0, 0), 2.0f);
    EXPECT_EQ(Anim_Hermite(2, 5, 0, 0, 1), 5.0f);
    EXPECT_EQ(Anim_Bezier2(0, 2, 0, 0.5f), 1.0f);
    EXPECT_EQ(Anim_Bezier3(0, 1, 2, 3, 0.5f), 1.5f);

    const int n = 8;
    AnimQuadStepper3 s = {};
    s.position.w = 7.0f;
    const AnimVec4 p0 = {0, 0, 0, 1}, p1 = {4, 8, 0, 2}, p2 = {8, 0, 4, 3};
    AnimQuadStepper3_Setup(&s, &p0, &p1, &p2, 0.0f, 0.5f / n);
    const AnimVec4* first = AnimQuadStepper3_Step(&s);
    EXPECT_EQ(first->x, 0.0f);
    EXPECT_EQ(first->w, 7.0f); // the position's w, as the owner left it
    const AnimVec4* out = first;
    for (int k = 2; k <= n + 1; ++k) {
        out = AnimQuadStepper3_Step(&s);
    }
    EXPECT_NEAR(out->x, Anim_Bezier2(0, 4, 8, 0.5f), 1e-5f);
    EXPECT_NEAR(out->y, Anim_Bezier2(0, 8, 0, 0.5f), 1e-5f);
    EXPECT_NEAR(out->z, Anim_Bezier2(0, 0, 4, 0.5f), 1e-5f);

    AnimQuadStepper q;
    AnimQuadStepper_Setup(&q, 1, 3, 2, 0.25f, 0.25f);
    EXPECT_FLOAT_EQ(AnimQuadStepper_Step(&q), Anim_Bezier2(1, 3, 2, 0.25f));
    EXPECT_FLOAT_EQ(AnimQuadStepper_Step(&q), Anim_Bezier2(1, 3, 2, 0.5f));
    EXPECT_FLOAT_EQ(AnimQuadStepper_Step(&q), Anim_Bezier2(1, 3, 2, 0.75f));
}

// Three keys at uneven times, the tangents and the Hermite segments worked out by hand from the
// Kochanek-Bartels rules (tension, continuity and bias 0): x through 0, 10, 4 at times 0, 10, 30.
//   key 1 (interior): in = (10 - 6) x 10 / 30 = 4/3, out = 4 x 20 / 30 = 8/3
//   key 0 (open end): g = 1/4 - 10 / 60; out = 4g + 2 + (10 - 2 - 0) x 1.5 = 43/3
//   key 2 (open end): h = 1/4 - 20 / 60; in = 4h + 2 + (4 - 2 - 10) x 1.5 = -31/3
TEST(KeyCurveTest, ThreeKeysFollowTheirOwnSegments)
{
    AnimRuntimeScope runtime(4u << 20);
    const AnimCurveKey keys[3] = {Key(0, 0), Key(10, 10), Key(30, 4)};
    CAnimKeyCurve* c = new CAnimKeyCurve(keys, 3);
    ASSERT_EQ(KeyCurve_IsValid(c), 1);
    EXPECT_NEAR(c->keys[0].tangentOut[0], 43.0f / 3.0f, 1e-4f);
    EXPECT_NEAR(c->keys[1].tangentIn[0], 4.0f / 3.0f, 1e-4f);
    EXPECT_NEAR(c->keys[1].tangentOut[0], 8.0f / 3.0f, 1e-4f);
    EXPECT_NEAR(c->keys[2].tangentIn[0], -31.0f / 3.0f, 1e-4f);
    // h00 P(i) + h10 out(i) + h01 P(i+1) + h11 in(i+1) at u within the segment.
    const struct {
        float t, x;
    } points[] = {
        {5.0f, 0.125f * 43.0f / 3.0f + 0.5f * 10.0f - 0.125f * 4.0f / 3.0f},                // u 0.5 of 0-10
        {20.0f, 0.5f * 10.0f + 0.125f * 8.0f / 3.0f + 0.5f * 4.0f + 0.125f * 31.0f / 3.0f}, // u 0.5 of 10-30
        {25.0f, 0.15625f * 10.0f + 0.046875f * 8.0f / 3.0f + 0.84375f * 4.0f + 0.140625f * 31.0f / 3.0f}, // u 0.75
    };
    for (const auto& p : points) {
        const AnimVec v = Eval(c, p.t);
        EXPECT_NEAR(v.x, p.x, 1e-3f) << p.t;
        EXPECT_NEAR(v.y, 2.0f * p.x, 2e-3f) << p.t;
        EXPECT_NEAR(v.z, -p.x, 1e-3f) << p.t;
    }
    delete c;
}
