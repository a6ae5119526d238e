// animvalue_test.cpp -- the random byte table, limits, clamps and the wave
#include "anim/draw/animvalue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

TEST(AnimValueTest, RandomTableIsOnePermutationWithItsFixedStart)
{
    const int start[16] = {6, 128, 80, 27, 174, 56, 0, 132, 28, 150, 163, 182, 148, 23, 60, 73};
    // 256 reads that yield 256 different byte values can only be a permutation, so the size of the
    // set is the whole proof.
    std::set<int> seen;
    for (uint32_t i = 0; i < 256; ++i) {
        seen.insert(AnimRandTable_Byte(i));
        if (i < 16) {
            EXPECT_EQ(AnimRandTable_Byte(i), start[i]) << i;
        }
    }
    EXPECT_EQ(seen.size(), 256u);
    // Index 258 wraps to entry 2, the same entry the next line reads directly.
    EXPECT_EQ(AnimRandTable_Float(258), 80.0f / 256.0f);
    EXPECT_EQ(AnimRandTable_Float(2), 0.3125f);
}

TEST(AnimValueTest, CursorsStepBeforeReadingAndIndependently)
{
    // The cursors outlive a single test, so the expected entries hold only after this reset.
    AnimRandTable_ResetCursors();
    EXPECT_EQ(AnimRandTable_NextFloat(), 0.5f); // entry 1
    EXPECT_EQ(AnimRandTable_NextByte(), 128);   // cursor B starts over on its own
    EXPECT_EQ(AnimRandTable_NextFloat(), 80.0f / 256.0f);
    EXPECT_EQ(AnimRandTable_NextByte(), 80);
    // Two byte draws have been made, so 253 more bring cursor B to 255 and the next step wraps it
    // to 0.
    for (int i = 0; i < 253; ++i) {
        AnimRandTable_NextByte();
    }
    EXPECT_EQ(AnimRandTable_NextByte(), 6); // wrapped to entry 0
}

TEST(AnimValueTest, LimitRangeAndClamps)
{
    struct Case {
        float v, lo, hi;
        int32_t mode;
        float want;
    };
    // The first row of cases is mode 2: values outside wrap by one range length, while 10 and 0
    // sit on the bounds and stay. Modes 0 and 3 must hand 15 back untouched.
    const Case cases[] = {
        {12, 0, 10, 2, 2}, {-3, 0, 10, 2, 7},  {10, 0, 10, 2, 10}, {0, 0, 10, 2, 0},
        {-3, 0, 10, 1, 0}, {15, 0, 10, 1, 10}, {15, 0, 10, 0, 15}, {15, 0, 10, 3, 15},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Anim_LimitRange(c.v, c.lo, c.hi, c.mode), c.want) << c.v << " mode " << c.mode;
    }
    float a[4] = {1.5f, -0.2f, 0.5f, 1.0f};
    AnimColor_Clamp01(a);
    EXPECT_EQ(a[0], 1.0f);
    EXPECT_EQ(a[1], 0.0f);
    EXPECT_EQ(a[2], 0.5f);
    float s[4] = {-0.0f, 2.0f, 0.25f, -3.0f};
    AnimColor_Saturate(s);
    // -0.0 compares equal to 0.0, so only the sign bit can show that it was replaced.
    EXPECT_FALSE(std::signbit(s[0]));
    EXPECT_EQ(s[1], 1.0f);
    EXPECT_EQ(s[3], 0.0f);
    float u[4] = {-1.5f, 1.5f, 0.5f, -1.0f};
    AnimVec4_ClampUnit(u);
    EXPECT_EQ(u[0], -1.0f);
    EXPECT_EQ(u[1], 1.0f);
    EXPECT_EQ(u[2], 0.5f);
}

TEST(AnimValueTest, WaveAndDrawMode)
{
    // Time 1 of period 4 is a quarter turn, so the sine is 1 and the result 2 x 1 + 1 = 3. Half a
    // turn brings the sine back near 0 and leaves the offset.
    EXPECT_EQ(Anim_Wave(4, 0, 2.0f, 1.0f, 1), 3.0f);
    EXPECT_NEAR(Anim_Wave(4, 0, 2.0f, 1.0f, 2), 1.0f, 1e-4f);
    EXPECT_EQ(Anim_Wave(4, 0x4000, 2.0f, 1.0f, 4), 3.0f); // a whole turn on, the phase remains
    EXPECT_EQ(Anim_Wave(0, 0x4000, 2.0f, 1.0f, 9), 3.0f); // period 0 from data: no division
    EXPECT_EQ(AnimDraw_NormalizeMode(7), 3);
    EXPECT_EQ(AnimDraw_NormalizeMode(5), 5);
    EXPECT_EQ(AnimDraw_NormalizeMode(-1), 3);
}
