// traverse_test.cpp -- the stack walks against the flat evaluations (rest, motion, pose, chains,
// second roots), blending two motions, and the culling hook with each hook flag
#include "graphicscore/jbtraverse.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "graphicscore/jbview.h"
#include "graphicscore/motion/motion_testing.h"
#include "graphicscore/testkit/expect_testing.h"

namespace {

using jbtest::ExpectMatrixNear;
using jbtest::kFree;
using jbtest::TestModel;
using jbtest::TestMotion;

constexpr uint32_t kLinear = kJbInterpLinear | kFree;

// 0 root with children 1 and 7; 1-2-3 a two-bone chain (3 the effector, 4 under it); 5 the
// effector's sibling, 6 the middle joint's sibling; 8 a second root. Every node but 7 is skinned.
TestModel Tree()
{
    TestModel t(9);
    t.Parent(1, 0).Parent(2, 1).Parent(3, 2).Parent(4, 3).Parent(5, 2).Parent(6, 1).Parent(7, 0);
    for (int n = 0; n < 9; ++n) {
        t[n].skinIndex = static_cast<int16_t>(n);
        t[n].translation = {0.25f * static_cast<float>(n), 0.5f, 0.0f};
        jbMakeTranslationMatrix(&t[n].inverseBind, -1.0f, static_cast<float>(-n), 0.5f);
    }
    t[0].rotation = {0x800, 0x1000, 0};
    t[0].scale = {1.5f, 1.5f, 1.5f};
    t[1].flags = kJbNodeIkTwoBone;
    t[1].boxExtent = {1, 0, 0};
    t[2].flags = kJbNodeIkMiddle;
    t[2].boxExtent = {1, 0, 0};
    t[3].flags = kJbNodeIkEffector;
    t[3].translation = {1, 0.5f, 0};
    t[4].flags = kJbNodeIdentityBind;
    t[7].skinIndex = -1;
    t[8].rotation = {0, 0, 0x2000};
    return t;
}

jbMatrix Base()
{
    jbMatrix b;
    jbMakeRotationMatrixY(&b, 0x1800);
    jbVector t = {1, -2, -20};
    jbSetMatrixTranslation(&b, &t);
    return b;
}

struct Stack {
    jbMatrix buffer[16];
    jbMatrixStack stack;
    Stack() { jbInitMatrixStack(&stack, buffer, 16); }
};

std::vector<jbMatrix> SkinOf(const TestModel& t, const std::vector<jbMatrix>& world)
{
    std::vector<jbMatrix> skin(t.nodes.size());
    std::memset(skin.data(), 0, skin.size() * sizeof(jbMatrix));
    jbMakeSkinMatrices(skin.data(), t.get(), world.data(), nullptr);
    return skin;
}

void ExpectSkins(const std::vector<jbMatrix>& got, const std::vector<jbMatrix>& want, float eps = 1e-5f)
{
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectMatrixNear(got[i], want[i], eps);
    }
}

const jbKeyF1 kTx[] = {{0, {.f = 0.5f}}, {10, {.f = 1.5f}}};
const jbKeyF1 kHide[] = {{0, {.i = 1}}};
const jbKeyF3 kMove[] = {{0, {.f = 0}, {.f = 0}, {.f = 0}}, {10, {.f = 1}, {.f = -2}, {.f = 3}}};

TestMotion TreeMotion(uint32_t flags = kJbMotionNodes | kFree)
{
    TestMotion m(flags, 0, 100);
    m.Add(kJbTargetRotX, kLinear, 0, kTx, 2)
        .Add(kJbTargetTransX, kLinear, 3, kTx, 2)
        .Add(kJbTargetTrans, kLinear, 4, kMove, 2)
        .Add(kJbTargetHide, kJbInterpStep | kFree, 6, kHide, 1)
        .Add(kJbTargetScaleY, kLinear, 7, kTx, 2)
        .Add(kJbTargetTrans, kLinear, 8, kMove, 2);
    return m;
}

TEST(JbTraverse, WalksGiveTheFlatEvaluationsSkins)
{
    const TestModel t = Tree();
    const jbMatrix base = Base();
    Stack s;
    std::vector<jbMatrix> world(9), skin(9);

    // Rest values: no chain is solved.
    jbEvalNodesRest(world.data(), t.get(), &base);
    jbTraverseNodesRest(skin.data(), nullptr, t.get(), &base, &s.stack, 0);
    ExpectSkins(skin, SkinOf(t, world));
    EXPECT_EQ(s.stack.depth, 0);

    // A motion, with the chain solved and the cursor carried past it.
    TestMotion m = TreeMotion();
    jbEvalNodesFromMotion(world.data(), t.get(), m.get(), 5.0f, &base);
    EXPECT_EQ(jbTraverseNodesMotion(skin.data(), nullptr, t.get(), m.get(), 5.0f, &base, &s.stack, 0), 1);
    ExpectSkins(skin, SkinOf(t, world));

    // A pose array.
    std::vector<jbNodePose> pose(9);
    jbSetPoseFromMotion(pose.data(), t.get(), m.get(), 5.0f);
    jbEvalNodesFromPose(world.data(), t.get(), pose.data(), &base);
    jbTraverseNodesPose(skin.data(), nullptr, t.get(), pose.data(), &base, &s.stack, 0);
    ExpectSkins(skin, SkinOf(t, world));
    EXPECT_EQ(s.stack.depth, 0);
}

TEST(JbTraverse, MotionFallsBackToRestOrDoesNothing)
{
    const TestModel t = Tree();
    Stack s;
    std::vector<jbMatrix> rest(9), skin(9);
    jbTraverseNodesRest(rest.data(), nullptr, t.get(), nullptr, &s.stack, 0);

    TestMotion once = TreeMotion(kJbMotionNodes | kJbPlayOnce);
    std::memset(skin.data(), 0, 9 * sizeof(jbMatrix));
    EXPECT_EQ(jbTraverseNodesMotion(skin.data(), nullptr, t.get(), once.get(), 500.0f, nullptr, &s.stack, 0), 1);
    EXPECT_EQ(std::memcmp(skin.data(), rest.data(), 9 * sizeof(jbMatrix)), 0);

    TestMotion noNodes = TreeMotion(kFree);
    std::memset(skin.data(), 0, 9 * sizeof(jbMatrix));
    EXPECT_EQ(jbTraverseNodesMotion(skin.data(), nullptr, t.get(), noNodes.get(), 5.0f, nullptr, &s.stack, 0), 0);
    for (const jbMatrix& m : skin) {
        EXPECT_EQ(m.m[15], 0.0f);
    }
}

TEST(JbTraverse, TwoMotionsBlendComponentsEitherDrives)
{
    // Plain nodes: the blended walk at w = 0 and 1 is the walk of A or of B alone.
    TestModel t(3);
    t.Parent(1, 0).Parent(2, 1);
    for (int n = 0; n < 3; ++n) {
        t[n].skinIndex = static_cast<int16_t>(n);
        t[n].translation = {1, 2, 3};
    }
    const jbKeyF1 angle[] = {{0, {.i = 0}}, {10, {.i = 0x4000}}};
    TestMotion a(kJbMotionNodes | kFree, 0, 100), b(kJbMotionNodes | kFree, 0, 100);
    a.Add(kJbTargetRotZ, kLinear, 0, angle, 2).Add(kJbTargetTrans, kLinear, 2, kMove, 2);
    b.Add(kJbTargetTrans, kLinear, 1, kMove, 2).Add(kJbTargetScaleX, kLinear, 2, kTx, 2);
    Stack s;
    std::vector<jbMatrix> got(3), want(3);
    for (float w : {0.0f, 1.0f}) {
        SCOPED_TRACE(w);
        jbTraverseNodesTwoMotions(got.data(), nullptr, t.get(), a.get(), 5.0f, b.get(), 7.0f, w, nullptr, &s.stack, 0);
        jbTraverseNodesMotion(want.data(), nullptr, t.get(), w == 0 ? a.get() : b.get(), w == 0 ? 5.0f : 7.0f, nullptr,
                              &s.stack, 0);
        ExpectSkins(got, want, 1e-4f); // quaternions here, polynomial sines there
    }
    // Half way: node 1's translation halfway between the rest and B's value at 7.
    jbTraverseNodesTwoMotions(got.data(), nullptr, t.get(), a.get(), 5.0f, b.get(), 7.0f, 0.5f, nullptr, &s.stack, 0);
    jbMatrix n1;
    jbMultiplyMatrix(&n1, &got[1], &t[1].inverseBind); // the identity inverse bind
    jbMatrix local;
    jbInverseMatrix(&local, &got[0]);
    jbMultiplyMatrixAB(&local, &n1, &local);
    EXPECT_NEAR(local.m[12], (1.0f + 0.7f) / 2, 1e-5f);
    EXPECT_NEAR(local.m[13], (2.0f - 1.4f) / 2, 1e-5f);

    // One motion not playing: the other alone.
    TestMotion once(kJbMotionNodes | kJbPlayOnce, 0, 1);
    once.Add(kJbTargetTrans, kLinear, 1, kMove, 2);
    jbTraverseNodesTwoMotions(got.data(), nullptr, t.get(), once.get(), 50.0f, b.get(), 7.0f, 0.5f, nullptr, &s.stack,
                              0);
    jbTraverseNodesMotion(want.data(), nullptr, t.get(), b.get(), 7.0f, nullptr, &s.stack, 0);
    ExpectSkins(got, want);
}

// ---- the hook ----------------------------------------------------------------------------------------------

// A 90-degree perspective view from 1 to 100.
void SetView()
{
    jbResetView(640, 480);
    jbMatrix p;
    jbPerspectiveMatrix(&p, 0x4000, 1.0f, 1.0f, 100.0f);
    jbSetProjection(&p, 0);
    jbSetClipRange(1.0f, 100.0f);
}

// 0 at the base; 1 (no skin slot) far behind the far plane; 2 under 1.
TestModel Far()
{
    TestModel t(3);
    t.Parent(1, 0).Parent(2, 1);
    for (int n = 0; n < 3; ++n) {
        t[n].boundRadius = 1.0f;
        t[n].skinIndex = static_cast<int16_t>(n);
    }
    t[1].skinIndex = -1;
    t[1].translation = {0, 0, -200};
    return t;
}

TEST(JbTraverse, HookFlags)
{
    SetView();
    jbMatrix base;
    jbMakeTranslationMatrix(&base, 0, 0, -10);
    Stack s;
    jbMatrix skin[3];
    struct Case {
        uint32_t hook;
        uint32_t hidden; // node flag of node 2
        uint32_t want[3];
    } cases[] = {
        {0x0, 0, {0, 0, 0}},                   // no tests
        {0x0, kJbNodeHidden, {0, 0, 1}},       // hidden nodes still marked
        {0x1, 0, {kJbCullInside, 0, 0x11}},    // unskinned nodes untested
        {0x3, 0, {kJbCullInside, 0, 0x410}},   // culled nodes marked 0x400
        {0x9, 0, {kJbCullInside, 0x11, 0x11}}, // all nodes, culled subtrees hidden
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hook);
        TestModel t = Far();
        t[2].flags = c.hidden;
        uint32_t flags[3] = {};
        jbTraverseNodesRest(skin, flags, t.get(), &base, &s.stack, c.hook);
        EXPECT_EQ(flags[0], c.want[0]);
        EXPECT_EQ(flags[1], c.want[1]);
        EXPECT_EQ(flags[2], c.want[2]);
    }

    // The model scale comes from node 0's world matrix: scaled by 3 the root sphere reaches
    // over the near plane.
    TestModel t = Far();
    jbMatrix scaled;
    jbMakeScaleMatrix(&scaled, 3, 3, 3);
    jbVector at = {0, 0, -3.5f};
    jbSetMatrixTranslation(&scaled, &at);
    jbMakeTranslationMatrix(&base, 0, 0, -3.5f);
    uint32_t flags[3] = {};
    jbTraverseNodesRest(skin, flags, t.get(), &base, &s.stack, 0x1);
    EXPECT_EQ(flags[0], static_cast<uint32_t>(kJbCullInside));
    flags[0] = 0;
    jbTraverseNodesRest(skin, flags, t.get(), &scaled, &s.stack, 0x1);
    EXPECT_EQ(flags[0], static_cast<uint32_t>(kJbCullCrossNear));

    // The motion walk marks nodes whose hide channel is on.
    TestMotion m(kJbMotionNodes | kFree, 0, 100);
    m.Add(kJbTargetHide, kJbInterpStep | kFree, 0, kHide, 1);
    uint32_t hidden[3] = {};
    jbTraverseNodesMotion(skin, hidden, t.get(), m.get(), 1.0f, &base, &s.stack, 0);
    EXPECT_EQ(hidden[0], 1u);
}

TEST(JbTraverse, BindPoseAndSkinWalks)
{
    SetView();
    jbMatrix base;
    jbMakeTranslationMatrix(&base, 0, 0, -5);
    // Inverse binds that put the node 50 behind the camera unless the flag's rule ignores them.
    TestModel t(3);
    for (int n = 0; n < 3; ++n) {
        t[n].boundRadius = 1.0f;
        jbMakeRotationMatrixY(&t[n].inverseBind, 0x8000);
        jbVector tr = {0, 0, 50};
        jbSetMatrixTranslation(&t[n].inverseBind, &tr);
    }
    t[1].flags = kJbNodeIdentityBind;    // the base itself: inside
    t[2].flags = kJbNodeTranslationBind; // base translation minus the bind's: inside
    uint32_t flags[3] = {};
    jbTraverseNodesBindPose(flags, t.get(), &base, 0x9);
    EXPECT_EQ(flags[0], 0x11u);
    EXPECT_EQ(flags[1], static_cast<uint32_t>(kJbCullInside));
    EXPECT_EQ(flags[2], static_cast<uint32_t>(kJbCullInside));

    // The skin walk: world = inverse(inverse bind) x skin; unskinned nodes passed over. The bind
    // moves 200 back, so taking the skin itself as the world would put every node behind the camera.
    TestModel k(3);
    k.Parent(1, 0).Parent(2, 1);
    for (int n = 0; n < 3; ++n) {
        k[n].boundRadius = 1.0f;
        k[n].skinIndex = static_cast<int16_t>(n);
        k[n].flags = kJbNodeRigidBind;
        jbMakeRotationMatrixX(&k[n].inverseBind, 0x4000);
        jbVector tr = {0, 0, 200};
        jbSetMatrixTranslation(&k[n].inverseBind, &tr);
    }
    k[1].skinIndex = -1;
    auto skinAt = [&](float z) { // the skin of a node whose world is a translation to z
        jbMatrix world, skin;
        jbMakeTranslationMatrix(&world, 0, 0, z);
        jbMultiplyMatrix(&skin, &world, &k[0].inverseBind);
        return skin;
    };
    jbMatrix skins[3] = {skinAt(-5), skinAt(-5), skinAt(-10)};
    uint32_t sflags[3] = {};
    jbTraverseNodesSkin(sflags, skins, k.get(), 0x11);
    EXPECT_EQ(sflags[0], static_cast<uint32_t>(kJbCullInside));
    EXPECT_EQ(sflags[1], 0u);
    EXPECT_EQ(sflags[2], static_cast<uint32_t>(kJbCullInside));
    sflags[2] = 0;
    skins[2] = skinAt(-150);
    jbTraverseNodesSkin(sflags, skins, k.get(), 0x11);
    EXPECT_EQ(sflags[2], 0x11u);
}

} // namespace
