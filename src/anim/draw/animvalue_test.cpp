// animvalue_test.cpp -- the random byte table, limits, clamps and the wave
#include "anim/draw/animvalue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

TEST(AnimValueTest, RandomTableIsOnePermutationWithItsFixedStart)
{
    const int start[16] = {6, 128, 80, 27, 174, 56, 0, 132, 28, 150, 163, 182, 148, 23, 60, 73};
    std::set<int> seen;
    for (uint32_t i = 0; i < 256; ++i) {
        seen.insert(AnimRandTable_Byte(i));
        if (i < 16) {
            EXPECT_EQ(AnimRandTable_Byte(i), start[i]) << i;
        }
    }
    EXPECT_EQ(seen.size(), 256u);
    EXPECT_EQ(AnimRandTable_Float(258), 80.0f / 256.0f);
    EXPECT_EQ(AnimRandTable_Float(2), 0.3125f);
}

TEST(AnimValueTest, CursorsStepBeforeReadingAndIndependently)
{
    AnimRandTable_ResetCursors();
    EXPECT_EQ(AnimRandTable_NextFloat(), 0.5f); // entry 1
    EXPECT_EQ(AnimRandTable_NextByte(), 128);   // cursor B starts over on its own
    EXPECT_EQ(AnimRandTable_NextFloat(), 80.0f / 256.0f);
    EXPECT_EQ(AnimRandTable_NextByte(), 80);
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
    EXPECT_EQ(Anim_Wave(4, 0, 2.0f, 1.0f, 1), 3.0f);
    EXPECT_NEAR(Anim_Wave(4, 0, 2.0f, 1.0f, 2), 1.0f, 1e-4f);
    EXPECT_EQ(Anim_Wave(4, 0x4000, 2.0f, 1.0f, 4), 3.0f); // a whole turn on, the phase remains
    EXPECT_EQ(Anim_Wave(0, 0x4000, 2.0f, 1.0f, 9), 3.0f); // period 0 from data: no division
    EXPECT_EQ(AnimDraw_NormalizeMode(7), 3);
    EXPECT_EQ(AnimDraw_NormalizeMode(5), 5);
    EXPECT_EQ(AnimDraw_NormalizeMode(-1), 3);
}

TEST(AnimValueTest, Lerp4StepsByTheStepsOfTheCallsBefore)
{
    const float from[4] = {0, 10, 20, 30}, to[4] = {100, 10, 40, 30};
    AnimLerp4 r;
    AnimLerp4_Init(&r, from, to, 2, 6); // four frames
    EXPECT_EQ(r.active, 1);
    EXPECT_EQ(r.duration, 4);
    // Frame t, step d, first component after the call: nothing up to the start frame; inside,
    // the previous calls' steps count (a quarter each); past the end frame the end value.
    const struct {
        int32_t t;
        float d, x;
    } steps[] = {{0, 1, 0}, {2, 1, 0}, {3, 1, 0}, {4, 1, 25}, {5, 2, 50}, {6, 1, 100}, {7, 1, 100}};
    for (const auto& s : steps) {
        AnimLerp4_Step(&r, s.t, s.d);
        EXPECT_FLOAT_EQ(r.current[0], s.x) << s.t;
        EXPECT_FLOAT_EQ(r.delta[0], s.x) << s.t;
    }
    EXPECT_FLOAT_EQ(r.current[2], 40.0f);
    EXPECT_EQ(r.active, 0);
    AnimLerp4_Step(&r, 3, 1); // inactive: stays at the end
    EXPECT_FLOAT_EQ(r.current[0], 100.0f);

    // No length: the start value for good.
    AnimLerp4_Init(&r, from, to, 5, 5);
    EXPECT_EQ(r.active, 0);
    for (int32_t t : {4, 5, 6, 100}) {
        AnimLerp4_Step(&r, t, 1);
        EXPECT_FLOAT_EQ(r.current[0], 0.0f) << t;
    }
}

// Frame numbers from the data anywhere in 32 bits: the length is the true distance, not wrapped.
TEST(AnimValueTest, Lerp4FarApartFrames)
{
    const float from[4] = {0, 0, 0, 0}, to[4] = {100, 100, 100, 100};
    const struct {
        int32_t start, end, active;
    } cases[] = {{INT32_MIN, INT32_MAX, 1}, {-1, INT32_MAX, 1}, {INT32_MAX, INT32_MIN, 0}, {1, INT32_MIN, 0}};
    for (const auto& c : cases) {
        AnimLerp4 r;
        AnimLerp4_Init(&r, from, to, c.start, c.end);
        EXPECT_EQ(r.active, c.active) << c.start << " " << c.end;
        if (c.active) {
            EXPECT_GT(r.duration, 0);
            AnimLerp4_Step(&r, c.start + 1, 1);
            AnimLerp4_Step(&r, c.start + 2, 1);
            EXPECT_GE(r.current[0], 0.0f);
            EXPECT_LT(r.current[0], 1e-3f);
        }
    }
}
