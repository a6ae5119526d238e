// direction_test.cpp -- direction angles, differences and distances, and the billboard along the view ray
#include <gtest/gtest.h>

#include "graphics/hydirection.h"
#include "graphicscore/jbmatrix.h"
#include "graphicscore/testkit/expect_testing.h"

namespace {

TEST(DirectionTest, AnglesThatPointAlongADirection)
{
    const struct {
        float x, y, z;
        int32_t pitch, yaw;
    } kCases[] = {
        {0, 0, 1, 0, 0},      {1, 0, 0, 0, 16384},   {0, 1, 0, -16384, 0}, {0, 0, -1, 0, 32768},
        {0, -1, 0, 16384, 0}, {-1, 0, 0, 0, -16384}, {1, 0, 1, 0, 8192},   {0, 1, 1, -8192, 0},
    };
    for (const auto& c : kCases) {
        int32_t out[3] = {9, 9, 9};
        EXPECT_EQ(HyDirToAngles(out, c.x, c.y, c.z), c.pitch);
        EXPECT_NEAR(out[0], c.pitch, 1) << c.x << " " << c.y << " " << c.z;
        EXPECT_NEAR(out[1], c.yaw, 1) << c.x << " " << c.y << " " << c.z;
        EXPECT_EQ(out[2], 0);
    }
    const jbVector from = {1, 1, 1}, to = {2, 1, 1};
    int32_t out[3];
    HyLookAtAngles(out, &from, &to);
    EXPECT_EQ(out[1], 16384);
}

TEST(DirectionTest, DifferencesDistancesAndPointsToward)
{
    const jbVector a = {4, 6, 3}, b = {1, 2, 3};
    jbVector4 d;
    HyVecSub(&d, &a, &b);
    EXPECT_EQ(d.x, 3);
    EXPECT_EQ(d.y, 4);
    EXPECT_EQ(d.w, 0);
    EXPECT_FLOAT_EQ(HyDistance(&a, &b), 5.0f);
    EXPECT_FLOAT_EQ(HyVec3Length(3, 4, 12), 13.0f);
    HyPointToward(&d, &b, &a, 10.0f);
    EXPECT_NEAR(d.x, 1 + 6, 1e-5f);
    EXPECT_NEAR(d.y, 2 + 8, 1e-5f);
    EXPECT_EQ(d.w, 1.0f);
}

TEST(DirectionTest, BillboardTurnsTheNegativeZAxisAlongTheViewRay)
{
    // Already along the ray from the eye to the node (at (0, 0, -10), -Z pointing away): unchanged.
    jbMatrix m, out;
    jbMakeTranslationMatrix(&m, 0, 0, -10);
    HyBillboardAlongView(&out, &m);
    jbtest::ExpectMatrixNear(out, m, 1e-6f);

    // -Z straight at the eye: half a turn about X.
    jbMatrix facing;
    const jbVector at = {0, 0, -10};
    jbMakeRotationMatrixY(&facing, 0x8000);
    jbSetMatrixTranslationW(&facing, &at);
    HyBillboardAlongView(&out, &facing);
    jbMatrix expected;
    jbRotateMatrixX(&expected, &facing, 0x8000);
    jbtest::ExpectMatrixNear(out, expected, 1e-5f);

    // A node off to the side: -Z ends on the ray, the position stays.
    jbMakeTranslationMatrix(&m, 10, 0, -10);
    HyBillboardAlongView(&out, &m);
    const float k = 0.70710678f;
    EXPECT_NEAR(-out.m[8], k, 1e-5f);
    EXPECT_NEAR(-out.m[9], 0, 1e-5f);
    EXPECT_NEAR(-out.m[10], -k, 1e-5f);
    EXPECT_EQ(out.m[12], 10);
    EXPECT_EQ(out.m[14], -10);
}

} // namespace
