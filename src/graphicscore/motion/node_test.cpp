// node_test.cpp -- rest and pose evaluation rules of the node flags, skin matrices, lookups
#include "graphicscore/jbnode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "graphicscore/jbmotion.h"
#include "graphicscore/motion/motion_testing.h"
#include "graphicscore/testkit/expect_testing.h"

namespace {

using jbtest::ExpectMatrixNear;
using jbtest::TestModel;

// Checks node evaluation by building small trees, running the flat evaluators and comparing the
// matrices with ones composed by hand from the math functions. Where both sides perform the same
// arithmetic the comparison is exact, often by memcmp; a tolerance is used where normalizing or
// quaternions bring in rounding. The single-node evaluators are held to the flat ones' results,
// and the skin, array, lookup and fill helpers get their own cases.
float RowLength(const jbMatrix& m, int r)
{
    const float* row = &m.m[4 * r];
    return std::sqrt(row[0] * row[0] + row[1] * row[1] + row[2] * row[2]);
}

// Root turned and scaled, a child under it, a grandchild under that.
TestModel Chain3()
{
    TestModel t(3);
    t.Parent(1, 0).Parent(2, 1);
    t[0].rotation = {0x1000, 0x2000, 0x0800};
    t[0].scale = {2, 3, 0.5f};
    t[0].translation = {1, 2, 3};
    t[1].translation = {0, 4, 0};
    t[1].rotation = {0, 0, 0x4000};
    t[2].translation = {5, 6, 7};
    return t;
}

// A turn plus an offset, so that results in base space, parent space and world space differ and a
// mix-up shows.
jbMatrix Base()
{
    jbMatrix b;
    jbMakeRotationMatrixY(&b, 0x2000);
    jbVector t = {10, 0, -10};
    jbSetMatrixTranslation(&b, &t);
    return b;
}

TEST(JbNodes, RestFlagRules)
{
    const jbMatrix base = Base();
    jbMatrix world[3];

    // An effector ends at its rest translation in base space, whatever its ancestors do.
    TestModel t = Chain3();
    // Exact equality holds because RestStep sends the translation through the same
    // jbPointTransform with the same base.
    t[2].flags = kJbNodeIkEffector;
    jbEvalNodesRest(world, t.get(), &base);
    jbVector expect;
    jbPointTransform(&expect, &base, &t[2].translation);
    EXPECT_EQ(world[2].m[12], expect.x);
    EXPECT_EQ(world[2].m[13], expect.y);
    EXPECT_EQ(world[2].m[14], expect.z);

    // Base rotation: the base's 3x3, but the translation still follows the parent.
    t = Chain3();
    // The node's own rotation and scale are switched off so that the copied 3x3 stays exactly the
    // base's.
    t[2].flags = kJbNodeBaseRotation | kJbNodeNoRotation | kJbNodeNoScale;
    jbEvalNodesRest(world, t.get(), &base);
    jbMatrix parent = world[1];
    // These indices are the 3x3 part; the fourth column and the translation row are left out.
    for (int i : {0, 1, 2, 4, 5, 6, 8, 9, 10}) {
        EXPECT_EQ(world[2].m[i], base.m[i]) << i;
    }
    // Moves the parent's matrix by node 2's rest translation, which is where the node must end up
    // although its axes come from the base.
    jbTranslateMatrixLocal(&parent, 5, 6, 7);
    EXPECT_EQ(world[2].m[12], parent.m[12]);

    // Unit X axis under a parent scaled by 2 along X; Y and Z keep the scale.
    TestModel s(2);
    s.Parent(1, 0);
    s[0].scale = {2, 3, 4};
    s[1].flags = kJbNodeUnitAxisX;
    jbEvalNodesRest(world, s.get(), nullptr);
    // Normalizing row 0 may round, hence the tolerance. Rows 1 and 2 are not touched, so their
    // lengths must be exactly the parent's 3 and 4.
    EXPECT_NEAR(RowLength(world[1], 0), 1.0f, 1e-6f);
    EXPECT_EQ(RowLength(world[1], 1), 3.0f);
    EXPECT_EQ(RowLength(world[1], 2), 4.0f);

    // No translation / rotation / scale switches.
    t = Chain3();
    // With all three switches set on a root and no base given, the stored values of node 0 must
    // have no effect and the identity must remain bit for bit.
    t[0].flags = kJbNodeNoTranslation | kJbNodeNoRotation | kJbNodeNoScale;
    jbEvalNodesRest(world, t.get(), nullptr);
    jbMatrix id;
    jbIdentityMatrix(&id);
    EXPECT_EQ(std::memcmp(&world[0], &id, sizeof id), 0);
}

TEST(JbNodes, RotationOrders)
{
    // Each pair is the node flags and the index into make. 0x200, 0x300 and 0xF00 name no order of
    // their own and must behave as XYZ.
    const uint32_t orders[][2] = {{0x000, 0}, {0x100, 1}, {0x400, 2}, {0x200, 0}, {0x300, 0}, {0xF00, 0}};
    void (*make[])(jbMatrix*, int32_t, int32_t, int32_t) = {jbMakeRotationMatrixXYZ, jbMakeRotationMatrixXZY,
                                                            jbMakeRotationMatrixZXY};
    for (const auto& o : orders) {
        TestModel t(1);
        t[0].flags = o[0];
        // A lone root with unit scale and no translation, so its world matrix is the bare
        // rotation. Three different angles, one of them negative, make the orders distinguishable.
        t[0].rotation = {0x1234, -0x2345, 0x3456};
        jbMatrix world, expect;
        jbEvalNodesRest(&world, t.get(), nullptr);
        make[o[1]](&expect, 0x1234, -0x2345, 0x3456);
        EXPECT_EQ(std::memcmp(&world, &expect, sizeof world), 0) << std::hex << o[0];
    }
}

TEST(JbNodes, SingleNodeEvaluationMatchesTheFlatOne)
{
    TestModel t = Chain3();
    // Mixes an axis flag, a rotation order and base rotation, so that the recursive path has to
    // apply each rule at the same point as the flat one.
    t[1].flags = kJbNodeUnitAxisY | kJbNodeOrderZXY;
    t[2].flags = kJbNodeBaseRotation;
    const jbMatrix base = Base();
    jbMatrix world[3], one;
    jbEvalNodesRest(world, t.get(), &base);
    for (int n = 0; n < 3; ++n) {
        jbEvalNodeRest(&one, t.get(), n, &base);
        EXPECT_EQ(std::memcmp(&one, &world[n], sizeof one), 0) << n;
    }

    // Pose arrays: the rest pose gives the rest matrices up to the rounding of the quaternions.
    jbNodePose pose[3];
    jbSetPoseRest(pose, t.get());
    jbMatrix fromPose[3];
    jbEvalNodesFromPose(fromPose, t.get(), pose, &base);
    for (int n = 0; n < 3; ++n) {
        ExpectMatrixNear(fromPose[n], world[n], 1e-3f); // translations reach 20: a few 1e-5 relative
        jbEvalNodeFromPose(&one, t.get(), n, pose, &base);
        // Compared with fromPose and not with world: both pose paths use the same quaternions, so
        // no rounding allowance is needed.
        EXPECT_EQ(std::memcmp(&one, &fromPose[n], sizeof one), 0) << n;
    }
}

TEST(JbNodes, SkinMatrices)
{
    TestModel t(2);
    t.Parent(1, 0);
    // The slots are crossed, node 0 to slot 1 and node 1 to slot 0, so writing by node index would
    // fail.
    t[0].skinIndex = 1;
    t[0].flags = kJbNodeIdentityBind;
    t[1].skinIndex = 0;
    t[0].translation = {1, 0, 0};
    t[1].translation = {0, 2, 0};
    jbMakeTranslationMatrix(&t[1].inverseBind, 0, -2, 0);
    jbMatrix world[2], skin[2], view;
    jbEvalNodesRest(world, t.get(), nullptr);
    jbMakeTranslationMatrix(&view, 0, 0, -5);

    jbMakeSkinMatrices(skin, t.get(), world, nullptr);
    EXPECT_EQ(std::memcmp(&skin[1], &world[0], sizeof(jbMatrix)), 0); // W
    // The inverse bind takes (0, 2, 0) to the origin, and node 1's world matrix then moves it to
    // (1, 2, 0): 1 from the root and 2 from the node itself.
    jbVector p = {0, 2, 0}, out;
    jbPointTransform(&out, &skin[0], &p); // IB x W takes the bind position to the node's
    EXPECT_EQ(out.x, 1);
    EXPECT_EQ(out.y, 2);

    jbMakeSkinMatrices(skin, t.get(), world, &view);
    jbMatrix wv, ibwv;
    jbMultiplyMatrixAB(&wv, &world[0], &view);
    EXPECT_EQ(std::memcmp(&skin[1], &wv, sizeof wv), 0); // W x V
    jbMultiplyMatrixAB(&wv, &world[1], &view);
    jbMultiplyMatrixAB(&ibwv, &t[1].inverseBind, &wv);
    // A tolerance of 0 works because the expected matrix is multiplied in the same order as in
    // jbMakeSkinMatrices: world by view first, then the inverse bind.
    ExpectMatrixNear(skin[0], ibwv, 0); // IB x W x V

    jbMatrix arr[2] = {world[0], world[1]};
    // Input and output are the same array, which covers in-place use.
    jbMultiplyMatrixArray(arr, &view, arr, 2);
    jbMultiplyMatrixAB(&wv, &world[1], &view);
    EXPECT_EQ(std::memcmp(&arr[1], &wv, sizeof wv), 0);
    // With no input array, each output is a plain copy of the view matrix.
    jbMultiplyMatrixArrayB(arr, &view, nullptr, 2);
    EXPECT_EQ(std::memcmp(&arr[0], &view, sizeof wv), 0);
}

TEST(JbNodes, NameAndKeyLookups)
{
    // Must be in strcmp order for mode 1. strcmp compares bytes as unsigned, so the name starting
    // with 0xE3 sorts after the ASCII ones.
    const jbNodeNameEntry sorted[] = {{4, "arm"}, {2, "head"}, {7, "leg"}, {1, "\xE3neck"}};
    jbNodeNameTable table = {1, 4, sorted};
    struct Case {
        uint32_t mode;
        const char* name;
        int node;
    } cases[] = {
        {1, "arm", 4}, {1, "leg", 7},  {1, "\xE3neck", 1}, {1, "zzz", -1},
        {1, "a", -1},  {0, "head", 2}, {0, "nope", -1},    {2, "arm", -1},
    };
    // The same table serves all modes; mode 2 is neither search, so even the present name "arm"
    // gives -1.
    for (const Case& c : cases) {
        table.mode = c.mode;
        EXPECT_EQ(jbLookupName(&table, c.name), c.node) << c.mode << " " << c.name;
    }

    const jbKeyEntry keys[] = {{-5, 50}, {3, 30}, {9, 90}};
    jbKeyTable kt = {0, 3, keys};
    EXPECT_EQ(jbLookupKey(&kt, 3), 30);
    EXPECT_EQ(jbLookupKey(&kt, -5), 50);
    // 4 falls between two stored keys, so the binary search runs empty and returns 0.
    EXPECT_EQ(jbLookupKey(&kt, 4), 0);
    kt.mode = 1;
    EXPECT_EQ(jbLookupKey(&kt, 9), 90);
    kt.mode = 3;
    EXPECT_EQ(jbLookupKey(&kt, 9), 0);

    uint32_t words[3] = {1, 2, 3};
    // Counts of zero and below must leave the array alone; the later count of 2 must stop before
    // the third word.
    jbFillWords(words, 0, 9);
    jbFillWords(words, -2, 9);
    EXPECT_EQ(words[0], 1u);
    jbFillWords(words, 2, 9);
    EXPECT_EQ(words[1], 9u);
    EXPECT_EQ(words[2], 3u);
}

} // namespace
