// random_test.cpp -- the 64-bit streams against an independent model, seeding, swapping, float edges
#include "graphicscore/jbrandom.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The recurrence worked on 32-bit halves, so that a slip in the library's 64-bit arithmetic
// cannot hide behind the same slip here.
struct Lcg {
    // The two halves of the 64-bit state. Draws come from hi alone; lo matters through the carries
    // it feeds into hi on the next step.
    uint32_t hi, lo;

    void Step()
    {
        // The upper and lower halves of the multiplier 0x5851F42D4C957F2D.
        const uint32_t mHi = 0x5851F42Du, mLo = 0x4C957F2Du;
        uint32_t aLo = lo & 0xFFFFu, aHi = lo >> 16;
        uint32_t bLo = mLo & 0xFFFFu, bHi = mLo >> 16;
        // lo x mLo as a full 64-bit product from 16-bit pieces.
        uint32_t p0 = aLo * bLo, p1 = aLo * bHi, p2 = aHi * bLo, p3 = aHi * bHi;
        // Sums three values below 2^16, at most 196605, so it cannot overflow. What lies above bit
        // 15 is the carry that prodHi picks up.
        uint32_t mid = (p0 >> 16) + (p1 & 0xFFFFu) + (p2 & 0xFFFFu);
        uint32_t prodLo = (p0 & 0xFFFFu) | (mid << 16);
        uint32_t prodHi = p3 + (p1 >> 16) + (p2 >> 16) + (mid >> 16);
        // Only the low 32 bits of the two cross products land in the high half, so unsigned
        // wrapping is what is wanted here. hi * mHi would start at bit 64 and drops out of a
        // 64-bit state.
        uint32_t newHi = prodHi + lo * mHi + hi * mLo;
        uint32_t newLo = prodLo + 1u;
        // newLo is 0 only if prodLo was 0xFFFFFFFF, in which case adding 1 carries into the high
        // half.
        if (newLo == 0) {
            ++newHi;
        }
        hi = newHi;
        lo = newLo;
    }
    // Steps first and reads afterwards, so the seed itself is never drawn from. The mask drops bit
    // 63 of the state, leaving 31 bits.
    uint32_t Draw()
    {
        Step();
        return hi & 0x7FFFFFFFu;
    }
    uint64_t State() const { return (uint64_t{hi} << 32) | lo; }
};

Lcg ModelOf(uint64_t s) { return {static_cast<uint32_t>(s >> 32), static_cast<uint32_t>(s)}; }

// The state whose next step yields `next`: (next - 1) x multiplier^-1.
uint64_t StateBefore(uint64_t next)
{
    const uint64_t m = 0x5851F42D4C957F2DULL;
    uint64_t inv = m; // Newton's iteration doubles the correct low bits each round
    // The multiplier is odd, so it has an inverse modulo 2^64, and m * m is 1 modulo 8: the start
    // value is right in its low 3 bits. The rounds give 6, 12, 24, 48 and 96 bits, so five would
    // do and the sixth changes nothing.
    for (int i = 0; i < 6; ++i) {
        inv *= 2 - m * inv;
    }
    return (next - 1) * inv;
}

TEST(JbRandom, FirstStepsFromZeroMatchTheGoldenValues)
{
    jbResetRandom();
    EXPECT_EQ(jbRandomInt(100), 0u);
    // The step from state 0 leaves just the increment, 1, whose upper half is 0; that is why the
    // first draw is 0. Setting 0 again restarts the sequence for the three draws that follow.
    EXPECT_EQ(jbSetRandomSeed(0), 0x1ULL);
    EXPECT_EQ(jbRandomInt(100), 0u);
    EXPECT_EQ(jbRandomInt(100), 33u);
    EXPECT_EQ(jbRandomInt(100), 43u);
    // The third state has its top bit set: 0xC0B18CCF without bit 31 is 0x40B18CCF, or 1085377743,
    // and modulo 100 that is the 43 above.
    EXPECT_EQ(jbSetRandomSeed(0), 0xC0B18CCF4E252D17ULL);

    Lcg model = ModelOf(0);
    EXPECT_EQ(model.Draw(), 0u);
    EXPECT_EQ(model.Draw(), 1481765933u);
    EXPECT_EQ(model.State(), 0x5851F42D4C957F2EULL);
    EXPECT_EQ(model.Draw(), 1085377743u);
}

TEST(JbRandom, IntegerStreamFollowsTheModelForEveryKindOfBound)
{
    const uint64_t seed = 0x0123456789ABCDEFULL;
    jbSetRandomSeed(seed);
    Lcg model = ModelOf(seed);
    // Small, odd, power-of-two and huge bounds; bounds of 2^31 and above return v itself.
    const uint32_t bounds[] = {1, 2, 3, 7, 100, 256, 1000003, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu};
    for (int i = 0; i < 20000; ++i) {
        uint32_t n = bounds[i % (sizeof bounds / sizeof bounds[0])];
        uint32_t v = model.Draw();
        ASSERT_EQ(jbRandomInt(n), v % n) << "draw " << i;
        if (n >= 0x80000000u) {
            ASSERT_EQ(v % n, v);
        }
    }
    // Compares the full state, including bit 63 and the lower half, which the draws do not show
    // directly.
    EXPECT_EQ(jbSetRandomSeed(0), model.State());
}

TEST(JbRandom, ZeroBoundDoesNotStepAndOneSteps)
{
    jbSetRandomSeed(42);
    // A zero bound returns before the stream moves, while a bound of 1 also yields 0 but uses up a
    // step. Code that must stay in step with another copy of the stream has to count the second
    // and not the first.
    EXPECT_EQ(jbRandomInt(0), 0u);
    EXPECT_EQ(jbSetRandomSeed(42), 42u);
    EXPECT_EQ(jbRandomInt(1), 0u);
    Lcg model = ModelOf(42);
    model.Step();
    EXPECT_EQ(jbSetRandomSeed(0), model.State());
}

TEST(JbRandom, SwappingAPrivateStreamLeavesTheSharedStreamInPlace)
{
    jbSetRandomSeed(1000);
    EXPECT_EQ(jbSetRandomSeed(2000), 1000u);
    EXPECT_EQ(jbSetRandomSeed(3000), 2000u);

    const uint64_t shared = 0xDEADBEEFCAFEF00DULL, party = 0x5EED5EED5EED5EEDULL;
    jbSetRandomSeed(shared);
    // Setting a seed hands back the old state, which is all it takes to borrow the stream: keep
    // the shared state, draw from the private one, then put the shared one back and receive the
    // private state for next time.
    uint64_t kept = jbSetRandomSeed(party);
    Lcg partyModel = ModelOf(party);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(jbRandomInt(10), partyModel.Draw() % 10);
    }
    uint64_t own = jbSetRandomSeed(kept);
    EXPECT_EQ(kept, shared);
    EXPECT_EQ(own, partyModel.State());
    Lcg sharedModel = ModelOf(shared);
    EXPECT_EQ(jbRandomInt(1000), sharedModel.Draw() % 1000);

    // Same on the float stream.
    jbSetRandomFloatSeed(shared);
    kept = jbSetRandomFloatSeed(party);
    jbRandomFloat(1.0f);
    jbRandomFloat(1.0f);
    own = jbSetRandomFloatSeed(kept);
    // The model was advanced by the integer draws, so it starts afresh for the float stream, which
    // has its own state but the same recurrence.
    partyModel = ModelOf(party);
    partyModel.Step();
    partyModel.Step();
    EXPECT_EQ(own, partyModel.State());
    EXPECT_EQ(jbSetRandomFloatSeed(0), shared);
}

float ModelFloat(uint32_t v, float x)
{
    // v rounded to float, times x rounded to float, times 2^-31 (exact for finite results).
    float f = static_cast<float>(static_cast<double>(v));
    // Two 24-bit significands multiply exactly in a double, so the cast rounds once, just as a
    // single-precision multiplication does.
    float p = static_cast<float>(static_cast<double>(f) * static_cast<double>(x));
    return static_cast<float>(static_cast<double>(p) / 2147483648.0);
}

TEST(JbRandom, FloatStreamFollowsTheModel)
{
    const uint64_t seed = 0x0F1E2D3C4B5A6978ULL;
    jbSetRandomFloatSeed(seed);
    Lcg model = ModelOf(seed);
    const float xs[] = {100.0f, 1.0f, 0.3f, 360.0f, -5.0f, 12345.678f};
    for (int i = 0; i < 20000; ++i) {
        float x = xs[i % 6];
        ASSERT_EQ(jbRandomFloat(x), ModelFloat(model.Draw(), x)) << "draw " << i;
    }
}

TEST(JbRandom, FloatDrawEdgeValues)
{
    struct Case {
        uint32_t v;
        float x;
        // Whether the draw returns x itself. Floats just below 2^31 are 128 apart, so 2147483584
        // lies halfway and rounds to even, up to 2^31, while 2147483583 rounds down to 2147483520.
        // The range of jbRandomFloat therefore includes its upper end.
        bool exactlyX;
    } cases[] = {
        {0x7FFFFFFFu, 100.0f, true}, // v rounds up to 2^31
        {2147483584u, 100.0f, true}, // the smallest v that still rounds to 2^31
        {2147483583u, 100.0f, false},
        {0x7FFFFFFFu, 0.1f, true},
    };
    for (const Case& c : cases) {
        // Seeds the stream so that its next step lands on c.v in the upper half. The 0x1234 below
        // it does not reach the draw.
        jbSetRandomFloatSeed(StateBefore((uint64_t{c.v} << 32) | 0x1234u));
        float r = jbRandomFloat(c.x);
        if (c.exactlyX) {
            EXPECT_EQ(r, c.x) << c.v;
        } else {
            EXPECT_LT(r, c.x) << c.v;
        }
    }
    jbSetRandomFloatSeed(StateBefore(0x55u)); // v = 0
    EXPECT_EQ(jbRandomFloat(100.0f), 0.0f);

    // x = 0 still steps the stream.
    jbSetRandomFloatSeed(7);
    EXPECT_EQ(jbRandomFloat(0.0f), 0.0f);
    Lcg model = ModelOf(7);
    model.Step();
    EXPECT_EQ(jbSetRandomFloatSeed(0), model.State());
}

TEST(JbRandom, SrandAndResetSeedTheFloatStreamAndRand)
{
    EXPECT_EQ(jbSrand(-1), -1);
    // The seed passes through uint32_t, so -1 fills the lower half only and is not sign-extended
    // to 64 bits.
    EXPECT_EQ(jbSetRandomFloatSeed(0), 0x00000000FFFFFFFFULL);

    jbSrand(77);
    int r = rand() % 30000;
    // Seeding again replays the same rand value, so jbRandFloat must use the r drawn above.
    jbSrand(77);
    EXPECT_EQ(jbRandFloat(100.0f), static_cast<float>(r) * 100.0f / 29999.0f);

    jbSetRandomSeed(5);
    jbSetRandomFloatSeed(6);
    jbResetRandom();
    EXPECT_EQ(jbSetRandomSeed(0), 0u);
    EXPECT_EQ(jbSetRandomFloatSeed(0), 0u);
    r = rand() % 30000;
    jbResetRandom();
    float f = jbRandFloat(1.0f);
    EXPECT_EQ(f, static_cast<float>(r) / 29999.0f);
    // The remainder runs from 0 to 29999 and is divided by 29999, so both 0 and 1 can occur.
    EXPECT_GE(f, 0.0f);
    EXPECT_LE(f, 1.0f);
}

} // namespace
