// ik_test.cpp -- the two solvers' geometry (reach, stretch, bend, bone scale, effector orientation)
// and chains met by the pose and motion evaluations
#include "graphicscore/jbmotion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "graphicscore/motion/motion_testing.h"
#include "graphicscore/testkit/expect_testing.h"

namespace {

using jbtest::ExpectMatrixNear;
using jbtest::kFree;
using jbtest::TestModel;
using jbtest::TestMotion;

void ExpectPoint(const jbMatrix& m, float x, float y, float z, float eps = 1e-5f)
{
    EXPECT_NEAR(m.m[12], x, eps);
    EXPECT_NEAR(m.m[13], y, eps);
    EXPECT_NEAR(m.m[14], z, eps);
}

struct TwoBone {
    jbMatrix j, a, k, b, e;
    TwoBone(float tx, float ty, float tz)
    {
        jbIdentityMatrix(&j);
        jbIdentityMatrix(&a);
        jbIdentityMatrix(&b);
        jbMakeTranslationMatrix(&e, tx, ty, tz);
    }
    void Solve(int bend) { jbSolveIKTwoBone(&j, &a, &k, &b, &e, 1, 1, bend); }
};

TEST(JbIk, TwoBoneReachStretchAndBend)
{
    TwoBone reach(2, 0, 0); // exactly in reach: straight
    reach.Solve(0);
    ExpectPoint(reach.j, 0, 0, 0);
    EXPECT_NEAR(reach.j.m[0], 1, 1e-6f);
    ExpectPoint(reach.k, 1, 0, 0);
    ExpectPoint(reach.e, 2, 0, 0);

    TwoBone far(1.8f, 2.4f, 0); // distance 3: stretched toward the target, ending at 2
    far.Solve(0);
    ExpectPoint(far.k, 0.6f, 0.8f, 0);
    ExpectPoint(far.e, 1.2f, 1.6f, 0);

    for (int bend : {0, 1}) { // distance 1: 60 degrees at the root
        TwoBone near(1, 0, 0);
        near.Solve(bend);
        float side = bend ? 1.0f : -1.0f;
        ExpectPoint(near.k, 0.5f, side * std::sqrt(3.0f) / 2, 0);
        ExpectPoint(near.e, 1, 0, 0);
        // The middle joint's X axis points from the knee to the target.
        EXPECT_NEAR(near.k.m[0], 0.5f, 1e-5f);
        EXPECT_NEAR(near.k.m[1], -side * std::sqrt(3.0f) / 2, 1e-5f);
    }
}

TEST(JbIk, OneBoneEndsAtTheBoneLengthWithItsScale)
{
    jbMatrix j, a, e;
    jbIdentityMatrix(&j);
    jbIdentityMatrix(&a);
    jbMakeTranslationMatrix(&e, 3, 4, 0);
    jbSolveIKOneBone(&j, &a, &e, 2);
    ExpectPoint(e, 1.2f, 1.6f, 0);

    // A root scaled by 2 along X doubles its reach and keeps the scale on row 0.
    jbIdentityMatrix(&j);
    jbMakeScaleMatrix(&a, 2, 1, 1);
    jbMakeTranslationMatrix(&e, 3, 4, 0);
    jbSolveIKOneBone(&j, &a, &e, 2);
    ExpectPoint(e, 2.4f, 3.2f, 0);
    EXPECT_NEAR(std::hypot(j.m[0], j.m[1]), 2, 1e-5f);
    EXPECT_NEAR(std::hypot(j.m[4], j.m[5]), 1, 1e-5f);

    // The effector keeps its own orientation relative to the bone.
    jbMatrix own, rz, expect;
    jbMakeRotationMatrixX(&own, 0x1000);
    jbIdentityMatrix(&j);
    jbIdentityMatrix(&a);
    e = own;
    e.m[13] = 5; // target straight up: the bone turns a quarter about Z
    jbSolveIKOneBone(&j, &a, &e, 1);
    jbMakeRotationMatrixZ(&rz, 0x4000);
    jbMultiplyMatrixAB(&expect, &own, &rz);
    for (int i : {0, 1, 2, 4, 5, 6, 8, 9, 10}) {
        EXPECT_NEAR(e.m[i], expect.m[i], 1e-4f) << i;
    }
    ExpectPoint(e, 0, 1, 0, 1e-4f);
}

TEST(JbIk, TriangleHelpers)
{
    float c1, s1, c2, s2;
    jbTriangleCosines(&c1, &s1, &c2, &s2, 3, 4, 5);
    EXPECT_NEAR(c1, 0, 1e-6f);
    EXPECT_NEAR(s1, 1, 1e-6f);
    EXPECT_NEAR(c2, 0.6f, 1e-6f);
    EXPECT_NEAR(s2, 0.8f, 1e-6f);
    float s, c;
    jbTriangleCosSin(&s, &c, 1, 1, 3); // impossible triangle: clamped
    EXPECT_EQ(c, -1);
    EXPECT_EQ(s, 0);
    jbMatrix m;
    jbIdentityMatrix(&m);
    jbVector up = {0, 2, 0};
    jbAimMatrixX(&m, &up);
    EXPECT_NEAR(m.m[0], 0, 1e-6f);
    EXPECT_NEAR(m.m[1], 1, 1e-6f);
}

// 0 root, 1 two-bone root, 2 middle joint, 3 effector (target in base space), 4 under the effector.
TestModel Leg()
{
    TestModel t(5);
    t.Parent(1, 0).Parent(2, 1).Parent(3, 2).Parent(4, 3);
    t[0].translation = {0, 1, 0};
    t[1].flags = kJbNodeIkTwoBone;
    t[1].boxExtent = {1, 0, 0};
    t[2].flags = kJbNodeIkMiddle;
    t[2].boxExtent = {1, 0, 0};
    t[3].flags = kJbNodeIkEffector;
    t[3].translation = {1, 0, 0};
    return t;
}

TEST(JbIk, ChainsInThePoseEvaluations)
{
    TestModel leg = Leg();
    jbMatrix base;
    jbMakeTranslationMatrix(&base, 0, -1, 0);
    jbNodePose pose[5];
    jbSetPoseRest(pose, leg.get());
    jbMatrix world[5];
    jbEvalNodesFromPose(world, leg.get(), pose, &base);

    // The same solve by hand: root at node 0's world, target at (1, 0, 0) in base space.
    TwoBone direct(1, -1, 0);
    direct.j = world[0];
    direct.Solve(0);
    ExpectMatrixNear(world[1], direct.j, 1e-6f);
    ExpectMatrixNear(world[2], direct.k, 1e-6f);
    ExpectMatrixNear(world[3], direct.e, 1e-6f);
    ExpectPoint(world[3], 1, -1, 0);
    ExpectMatrixNear(world[4], world[3], 0);

    // The single-node form gives each member the same matrix.
    for (int n = 0; n < 5; ++n) {
        jbMatrix one;
        jbEvalNodeFromPose(&one, leg.get(), n, pose, &base);
        ExpectMatrixNear(one, world[n], 1e-6f);
    }

    // Bending the other way mirrors the knee about the hip-target line; the effector still reaches.
    leg[2].flags |= kJbNodeIkBendOther;
    jbMatrix other[5];
    jbEvalNodesFromPose(other, leg.get(), pose, &base);
    EXPECT_NEAR(std::hypot(other[2].m[12] - world[2].m[12], other[2].m[13] - world[2].m[13]), std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(other[2].m[12] + world[2].m[12], 1, 1e-5f); // the mirror images meet on the line
    ExpectPoint(other[3], 1, -1, 0);

    // An effector with the base-rotation flag takes the base's 3x3 after the solve.
    leg[3].flags |= kJbNodeBaseRotation;
    jbMatrix turned;
    jbMakeRotationMatrixY(&turned, 0x2000);
    jbEvalNodesFromPose(other, leg.get(), pose, &turned);
    for (int i : {0, 1, 2, 4, 5, 6, 8, 9, 10}) {
        EXPECT_EQ(other[3].m[i], turned.m[i]) << i;
    }
}

TEST(JbIk, ChainsInTheMotionEvaluations)
{
    TestModel leg = Leg();
    // The effector's target moves with a translation channel.
    const jbKeyF1 tx[] = {{0, {0.5f}}, {10, {2.5f}}};
    TestMotion motion(kJbMotionNodes | kFree, -1e9f, 1e9f);
    motion.Add(kJbTargetTransX, kJbInterpLinear | kFree, 3, tx, 2);
    motion.Add(kJbTargetTransZ, kJbInterpStep | kFree, 4, tx, 1);
    jbMatrix world[5];
    jbEvalNodesFromMotion(world, leg.get(), motion.get(), 5, nullptr);
    ExpectPoint(world[3], 1.5f, 0, 0);                                     // reachable: the effector sits on its target
    EXPECT_NEAR(std::hypot(world[2].m[12], world[2].m[13] - 1), 1, 1e-5f); // knee one bone from the hip
    // The node after the chain still finds its channel with the carried cursor.
    jbMatrix child = world[3];
    jbTranslateMatrixLocal(&child, 0, 0, 0.5f);
    ExpectMatrixNear(world[4], child, 1e-6f);

    for (int n = 0; n < 5; ++n) {
        jbMatrix one;
        jbEvalNodeFromMotion(&one, leg.get(), n, motion.get(), 5, nullptr);
        ExpectMatrixNear(one, world[n], 1e-6f);
    }

    // Out of reach at time 10: target (2.5, 0, 0), 2.69 from the hip at (0, 1, 0).
    jbEvalNodesFromMotion(world, leg.get(), motion.get(), 20, nullptr);
    float d = std::hypot(world[3].m[12], world[3].m[13] - 1);
    EXPECT_NEAR(d, 2, 1e-5f);
}

} // namespace
