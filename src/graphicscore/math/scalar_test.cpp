// scalar_test.cpp -- polynomial sine and cosine (golden values, full sweep), angle conversions, roundings
#include "graphicscore/jbmath.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

namespace {

// Comparing bit patterns tells +0 from -0 and allows no rounding slack, where == on floats would
// accept either zero.
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

TEST(JbSinCos, GoldenValues)
{
    struct Case {
        int32_t angle;
        float s, c;
    } cases[] = {
        {0, 0.0f, 1.0f},
        {0x4000, 1.0f, 0.0f},
        {0x8000, 0.0f, -1.0f},
        {0xC000, -1.0f, 0.0f},
        {0x10000 + 0x4000, 1.0f, 0.0f},
        {-0xC000, 1.0f, 0.0f},
        {0x2000, 0.707103193f, 0.707143068f}, // second octant row: cos6 and -sin5 of -pi/4
        {0x1000, 0.382683724f, 0.923879504f},
        {0xFFFF, -9.58738019e-5f, 1.0f},
    };
    for (const Case& c : cases) {
        // Both outputs start at 9, a value no sine or cosine takes, so an output that was not
        // written shows up.
        float s = 9, co = 9;
        jbSinCos(c.angle, &s, &co);
        EXPECT_EQ(Bits(s), Bits(c.s)) << std::hex << c.angle << " sin " << s;
        EXPECT_EQ(Bits(co), Bits(c.c)) << std::hex << c.angle << " cos " << co;
    }
    // Negations are subtractions from zero: no negative zeros at the quarter turns.
    float s, c;
    jbSinCos(0x8000, &s, &c);
    EXPECT_FALSE(std::signbit(s));
    jbSinCos(0x4000, &s, &c);
    EXPECT_FALSE(std::signbit(c));
}

TEST(JbSinCos, FullSweepStaysCloseAndTheCompanionsAgreeBitForBit)
{
    double worst = 0;
    for (int32_t a = 0; a < 0x10000; ++a) {
        float s, c, s2, c2;
        jbSinCos(a, &s, &c);
        jbGetSinCos(&s2, &c2, a);
        double r = a * (2.0 * M_PI / 65536.0);
        // Tracks the largest error of both functions against double-precision references over the
        // whole turn.
        worst = std::max({worst, std::fabs(s - std::sin(r)), std::fabs(c - std::cos(r))});
        ASSERT_EQ(Bits(jbFastSin(a)), Bits(s)) << a;
        // jbFastCos reaches its value by way of a sine a quarter turn further on, so equal bits
        // here show that both paths use the same polynomial with the same argument.
        ASSERT_EQ(Bits(jbFastCos(a)), Bits(c)) << a;
        ASSERT_EQ(Bits(s2), Bits(s));
        ASSERT_EQ(Bits(c2), Bits(c));
        // Only the low 16 bits count.
        float sw, cw;
        // Takes off three whole turns, which makes every angle negative without changing its low
        // 16 bits.
        jbSinCos(a - 0x30000, &sw, &cw);
        ASSERT_EQ(Bits(sw), Bits(s));
        ASSERT_EQ(Bits(cw), Bits(c));
    }
    // The first term the sine polynomial leaves out, t^7 / 5040, is about 3.7e-5 at an eighth of a
    // turn, so the limit sits just above the expected error.
    EXPECT_LT(worst, 4e-5);
    // The cosine's wrap of angle + 0x4000 is taken in 32 bits.
    EXPECT_EQ(Bits(jbFastCos(INT32_MAX)), Bits(jbFastSin(INT32_MIN + 0x3FFF)));
}

TEST(JbAngles, Atan2LandsOnWholeAnglesAndConversionsTruncate)
{
    EXPECT_EQ(jbAngleAtan2(1, 0), 16384);
    EXPECT_EQ(jbAngleAtan2(1, 1), 8192);
    EXPECT_EQ(jbAngleAtan2(-1, 0), -16384);
    // A half turn comes out as +32768, which does not fit in a signed 16-bit value.
    EXPECT_EQ(jbAngleAtan2(0, -1), 32768);
    // The input is -1.5 steps; rounding down would give -2.
    EXPECT_EQ(jbRadToAngle(-0.5f * kJbAngleToRad * 3), -1); // toward zero
    EXPECT_EQ(jbRadToAngle(1e10f), INT32_MIN);
    EXPECT_EQ(jbRadToAngle(NAN), INT32_MIN);
    EXPECT_EQ(jbFloatToInt(-2147483648.0f), INT32_MIN);
    // The largest float below 2^31, and so the last one converted by value.
    EXPECT_EQ(jbFloatToInt(2147483520.0f), 2147483520);
    EXPECT_EQ(jbDoubleToInt(-2147483648.9), INT32_MIN);
    // Truncation brings this into range, while 2^31 on the next line is the first value refused at
    // the top.
    EXPECT_EQ(jbDoubleToInt(2147483647.9), INT32_MAX);
    EXPECT_EQ(jbDoubleToInt(2147483648.0), INT32_MIN);
    EXPECT_EQ(jbAngleAsin(1.0f), 16384);
    EXPECT_EQ(jbAngleAcos(-1.0f), 32768);
    EXPECT_FLOAT_EQ(jbSin(0x4000), 1.0f);
    EXPECT_NEAR(jbCos(0x8000), -1.0f, 1e-6);
    EXPECT_NEAR(jbTan(0x2000), 1.0f, 1e-6);
}

TEST(JbScalar, RootsAndRoundings)
{
    struct Case {
        float (*fn)(float);
        float in, out;
    } cases[] = {
        {jbRoundAway, -0.3f, -1.0f}, {jbRoundAway, 1.2f, 2.0f}, {jbRoundAway, -1.5f, -2.0f},
        {jbRoundAway, 3.0f, 3.0f},   {jbTrunc, -1.7f, -1.0f},   {jbFrac, -1.25f, -0.25f},
        {jbFloor, -0.5f, -1.0f},     {jbCeil, -0.5f, -0.0f},    {jbSignedSqrt, -4.0f, -2.0f},
        {jbSignedSqrt, 9.0f, 3.0f},  {jbAbs, -0.0f, 0.0f},      {jbAbs, -3.5f, 3.5f},
        {jbRsqrt, 4.0f, 0.5f},       {jbRsqrtF, 16.0f, 0.25f},  {jbLog2, 8.0f, 3.0f},
        {jbSqrt, 2.25f, 1.5f},
    };
    for (const Case& c : cases) {
        // Because bits are compared, jbCeil(-0.5) must give -0 and jbAbs(-0.0) must give +0.
        EXPECT_EQ(Bits(c.fn(c.in)), Bits(c.out)) << c.in;
    }
    // The remainder takes the sign of the first argument, so it is -1 and not 2.
    EXPECT_EQ(jbFmod(-7.0f, 3.0f), -1.0f);
    EXPECT_EQ(jbHypot(3.0f, 4.0f), 5.0f);
    EXPECT_NEAR(jbAsinh(1.0f), std::asinh(1.0), 1e-6);
    EXPECT_NEAR(jbAcosh(2.0f), std::acosh(2.0), 1e-6);
    EXPECT_NEAR(jbAcoth(2.0f), 0.5 * std::log(3.0), 1e-6);
    // The plain root does not accept negative input the way jbSignedSqrt does.
    EXPECT_TRUE(std::isnan(jbSqrt(-1.0f)));
    // The sine of angle 0 is exactly 0, so its reciprocal is infinite.
    EXPECT_TRUE(std::isinf(jbCsc(0)));
}

} // namespace
