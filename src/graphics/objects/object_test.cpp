// object_test.cpp -- object instances: dirty marking, blends and their weights end to end, texture
// offsets and slots, node overrides and the hook, flagged nodes, the record chain of a hierarchy and
// a queued object drawn through the draw records
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "graphics/hyenv.h"
#include "graphics/hyframe.h"
#include "graphics/hyobject.h"
#include "graphics/hyobjects.h"
#include "graphics/hystate.h"
#include "graphics/testkit/jcif_testing.h"
#include "graphicscore/motion/motion_testing.h"

namespace {

using jbtest::kFree;
using jbtest::TestModel;
using jbtest::TestMotion;

constexpr uint32_t kLinear = kJbInterpLinear | kFree;
const jbKeyF1 kX1[] = {{0, {.f = 1.0f}}};
const jbKeyF1 kX5[] = {{0, {.f = 5.0f}}};

// Two nodes, 1 under 0, at (1, 0, 0) and (0, 2, 0); a motion that puts node 0 at x = 1 and one at x = 5.
class ObjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HyObjManagerCreate(nullptr);
        HyFrameSetup(m_frame, sizeof m_frame);
        nodes.Parent(1, 0);
        nodes[0].translation = {1, 0, 0};
        nodes[1].translation = {0, 2, 0};
        nodes.model.flags = 1; // the opaque layer: drawn in pass 0
        nodes[0].skinIndex = 0;
        nodes[1].skinIndex = 1;
        nodes.model.skinMatrixCount = 2;
        m1.Add(kJbTargetTransX, kLinear, 0, kX1, 1);
        m5.Add(kJbTargetTransX, kLinear, 0, kX5, 1);
        model = hytest::LoadModel(&nodes.model);
        motion1 = std::make_unique<HyMotion>(m1.get());
        motion5 = std::make_unique<HyMotion>(m5.get());
    }
    void TearDown() override
    {
        HySetCurrentEnv(nullptr);
        HyFrameSetup(nullptr, 0);
        motion1.reset();
        motion5.reset();
        model.reset();
        HyObjManagerDestroy();
    }
    static float X(const HyObject& o, int node) { return o.GetNodeBuffer()->world[node].m[12]; }

    alignas(64) uint8_t m_frame[64 * 1024];
    TestModel nodes{2};
    TestMotion m1{kJbMotionNodes | kFree, 0, 10};
    TestMotion m5{kJbMotionNodes | kFree, 0, 10};
    std::unique_ptr<HyModel> model;
    std::unique_ptr<HyMotion> motion1, motion5;
};

TEST_F(ObjectTest, FramesAndMotionsMarkDirtyOnlyWhenTheyChange)
{
    HyObject o(model.get(), motion1.get());
    EXPECT_EQ(o.GetTag(), HY_TAG_HOBJ);
    EXPECT_EQ(o.GetTextureIndex(), -1);
    ASSERT_EQ(o.Update(), 1);
    EXPECT_EQ(o.IsDirty(), 0);
    o.SetFrame(0.0f);
    EXPECT_EQ(o.IsDirty(), 0) << "the same frame";
    o.SetFrame(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(o.IsDirty(), 1);
    o.Update();
    o.SetFrame(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(o.IsDirty(), 1) << "a NaN frame is always a change";
    o.Update();
    o.SetMotion(motion1.get());
    EXPECT_EQ(o.IsDirty(), 0) << "the same motion";
    HyObject empty;
    EXPECT_EQ(empty.Update(), 0) << "no model";
}

TEST_F(ObjectTest, BlendsClampAndTakeThePreviousMotion)
{
    HyObject o(model.get(), motion1.get());
    o.SetFrame(10.0f);
    o.SetMotion(motion5.get());
    o.BlendFromPrevious(0.25f);
    EXPECT_EQ(o.GetBlendMotion(), motion1.get());
    EXPECT_EQ(o.GetBlendFrame(), 10.0f);
    EXPECT_EQ(o.GetBlendWeight(), 0.25f);
    o.BlendFromPrevious(0.5f);
    EXPECT_EQ(o.GetBlendWeight(), 0.25f) << "only without a blend motion";
    const struct {
        float in, stored;
    } weights[] = {{1.7f, 1.0f}, {-0.3f, 0.0f}, {0.5f, 0.5f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& w : weights) {
        EXPECT_EQ(o.SetBlend(motion1.get(), 0.0f, w.in), motion1.get());
        EXPECT_EQ(o.GetBlendWeight(), w.stored) << w.in;
    }
    EXPECT_EQ(o.EndBlend(), motion1.get());
    EXPECT_EQ(o.EndBlend(), nullptr);
}

// The weight is the blend motion's share, from the object through evaluation and through the draw
// records posed at flush.
TEST_F(ObjectTest, BlendWeightIsTheBlendMotionsShareEndToEnd)
{
    HySetFirstPassWord(1);
    const struct {
        float weight, x;
    } cases[] = {{0.0f, 1.0f}, {1.0f, 5.0f}, {0.25f, 2.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weight);
        HyObject o(model.get(), motion1.get());
        o.SetBlend(motion5.get(), 0.0f, c.weight);
        ASSERT_EQ(o.Update(), 1);
        EXPECT_FLOAT_EQ(X(o, 0), c.x) << "evaluated";
        o.EnableSampleBuffers(1);
        o.SetFrame(1.0f);
        ASSERT_EQ(o.Update(), 1);
        EXPECT_FLOAT_EQ(X(o, 0), c.x) << "through the sample buffers";

        HyObject flush(model.get(), motion1.get()); // no node buffer: posed when drawn
        flush.SetBlend(motion5.get(), 0.0f, c.weight);
        jbDrawRecord* r = flush.MakeDrawRecords(nullptr, 0, 0, nullptr, nullptr);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->blendWeight, c.weight);
        jbMatrix slot[2];
        jbIdentityMatrix(&slot[0]);
        jbIdentityMatrix(&slot[1]);
        HyPrimNode node;
        node.m_pMatrices = slot;
        node.m_userData = r;
        jbDrawRecords(&node, nullptr, 0);
        EXPECT_FLOAT_EQ(r->pose->world[0].m[12], c.x) << "posed at flush";
    }
    HySetFirstPassWord(0);
}

// The sample buffer operations and the composing forms on their own: node 0 rests at x = 1, the
// motions put it at x = 1 and x = 5; node 1 sits 2 above it.
TEST_F(ObjectTest, SampleBuffersAndComposingForms)
{
    const jbModel* m = &nodes.model;
    std::vector<uint8_t> block(HyNodeSamples_Size(m) + 16);
    HyNodeSamples* buffer = HyNodeSamples_Init(block.data(), m);
    std::vector<uint8_t> frozenBlock(block.size());
    HyNodeSamples* frozen = HyNodeSamples_Init(frozenBlock.data(), m);
    auto X0 = [](const HyNodeSamples* b) { return b->samples[0].translation.x; };

    HyNodeSamples_FromMotion(buffer, m, motion5.get(), 0.0f);
    EXPECT_FLOAT_EQ(X0(buffer), 5.0f);
    HyNodeSamples_FromRestPose(buffer, m);
    EXPECT_FLOAT_EQ(X0(buffer), 1.0f);
    EXPECT_FLOAT_EQ(buffer->samples[1].translation.y, 2.0f);
    const struct {
        float weight, x;
    } blends[] = {{0.0f, 1.0f}, {0.25f, 2.0f}, {1.0f, 5.0f}}; // the weight is the blend motion's share
    for (const auto& b : blends) {
        HyNodeSamples_Blend(buffer, m, motion5.get(), 0.0f, motion1.get(), 0.0f, b.weight);
        EXPECT_FLOAT_EQ(X0(buffer), b.x) << b.weight;
    }
    HyNodeSamples_FromMotion(frozen, m, motion5.get(), 0.0f);
    HyNodeSamples_BlendFrozen(buffer, m, frozen, motion1.get(), 0.0f, 0.75f);
    EXPECT_FLOAT_EQ(X0(buffer), 5.0f * 0.75f + 1.0f * 0.25f);
    HyNodeSamples_ApplyPose(buffer, m, &m1, 3); // what a pose source does is not settled: unchanged
    EXPECT_FLOAT_EQ(X0(buffer), 4.0f);

    jbMatrix world[2];
    HyObject_ComposeRestPose(world, m, nullptr);
    EXPECT_FLOAT_EQ(world[1].m[12], 1.0f);
    EXPECT_FLOAT_EQ(world[1].m[13], 2.0f);
    HyObject_ComposeMotion(world, m, motion5.get(), 0.0f, nullptr);
    EXPECT_FLOAT_EQ(world[1].m[12], 5.0f);
    HyObject_ComposeBlend(world, m, motion5.get(), 0.0f, motion1.get(), 0.0f, 0.5f, nullptr);
    EXPECT_FLOAT_EQ(world[1].m[12], 3.0f);
    jbMatrix root;
    jbMakeTranslationMatrix(&root, 10.0f, 0.0f, 0.0f);
    HyObject_ComposeNodes(world, m, buffer->samples, nullptr, &root); // parent-less nodes start at the root
    EXPECT_FLOAT_EQ(world[0].m[12], 14.0f);
    EXPECT_FLOAT_EQ(world[1].m[13], 2.0f);
}

TEST_F(ObjectTest, TextureOffsetsAndSlotsAreRangeChecked)
{
    HyObject o(model.get());
    o.SetTexOffset(-1, 0.5f, 0.25f);
    float u = 0, v = 0;
    for (int i = 1; i <= 20; ++i) {
        ASSERT_EQ(o.GetTexOffset(i, &u, &v), 1);
        EXPECT_EQ(u, 0.5f);
        EXPECT_EQ(v, 0.25f);
    }
    o.AddTexOffset(0, 1.0f, 1.0f);
    o.GetTexOffset(1, &u, &v);
    EXPECT_EQ(u, 1.5f);
    o.GetTexOffset(2, &u, &v);
    EXPECT_EQ(u, 1.5f) << "index 0 moves pairs 0 and 1";
    o.GetTexOffset(3, &u, &v);
    EXPECT_EQ(u, 0.5f);
    EXPECT_EQ(o.AddTexOffset(21, 1, 1), 0);
    EXPECT_EQ(o.SetTexOffset(20, 1, 1), 0);
    EXPECT_EQ(o.GetTexOffset(-1, &u, &v), 0);
    EXPECT_EQ(o.SetSlotValue(7, 9), 1);
    EXPECT_EQ(o.SetSlotValue(8, 9), 0);
    EXPECT_EQ(o.SetSlotValue(-1, 9), 0);
}

// Node 1 sits at (0, 2, 0) under node 0 at (1, 0, 0): at (1, 2, 0) before its override.
TEST_F(ObjectTest, OverrideModesChangeTheNodeMatrix)
{
    struct Case {
        int32_t mode;
        float x, y, z;  // node 1's translation after the override
        bool rotationO; // rows 0-2 taken from the override matrix (a quarter turn about Z)
    };
    // The override matrix: a quarter turn about Z, at (3, 4, 5).
    const Case cases[] = {
        {0, 4, 6, 5, true}, // O, then N: the node's origin at (3, 4, 5), then moved by (1, 2, 0)
        {1, 3, 4, 5, true},  {2, 3, 4, 5, false},  {3, 1, 2, 0, true},   {4, 0, 0, 0, false},
        {5, 1, 2, 0, false}, {6, 0, 0, 0, false},  {7, 1, 0, 0, false},  {8, 0, 2, 0, false},
        {9, 0, 2, 0, false}, {10, 1, 0, 0, false}, {11, 1, 2, 0, false}, {12, 1, 2, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        HyObject o(model.get());
        jbMatrix* m = o.SetOverride(1, 1, c.mode);
        ASSERT_NE(m, nullptr);
        jbMakeRotationMatrixZ(m, 0x4000);
        m->m[12] = 3;
        m->m[13] = 4;
        m->m[14] = 5;
        ASSERT_EQ(o.Update(), 1);
        const jbMatrix& n = o.GetNodeBuffer()->world[1];
        EXPECT_NEAR(n.m[12], c.x, 1e-5f);
        EXPECT_NEAR(n.m[13], c.y, 1e-5f);
        EXPECT_NEAR(n.m[14], c.z, 1e-5f);
        EXPECT_EQ(n.m[15], 1.0f);
        EXPECT_NEAR(n.m[1], c.rotationO ? 1.0f : 0.0f, 1e-5f) << "row 0 is the turned X axis";
    }
    HyObject o(model.get());
    EXPECT_EQ(o.SetOverride(2, 1, 0), nullptr) << "node count";
    EXPECT_EQ(o.SetOverride(-1, 1, 0), nullptr);
}

TEST_F(ObjectTest, OverrideModeSixOnANodeAtThreeFourFive)
{
    nodes[1].translation = {2, 4, 5}; // with node 0's (1, 0, 0): (3, 4, 5)
    auto m = hytest::LoadModel(&nodes.model);
    HyObject o(m.get());
    o.SetOverride(1, 1, 6);
    o.Update();
    const jbMatrix& n = o.GetNodeBuffer()->world[1];
    EXPECT_EQ(n.m[12], 0.0f);
    EXPECT_EQ(n.m[13], 0.0f);
    EXPECT_EQ(n.m[14], 5.0f);
}

TEST_F(ObjectTest, TheRootIsTakenOnlyThroughAnActiveHookOnNodeZero)
{
    HyObject o(model.get());
    o.Update();
    jbMatrix root;
    o.GetRootMatrix(&root);
    EXPECT_EQ(root.m[12], 0.0f) << "no hook on node 0";
    o.SetOverride(0, 1, 12); // a mode that changes nothing, but arms node 0's hook
    o.GetRootMatrix(&root);
    EXPECT_EQ(root.m[12], 1.0f);
}

TEST_F(ObjectTest, NodesFlaggedForChainsKeepWhatTheyHeld)
{
    nodes[1].flags = 0x2000;
    auto m = hytest::LoadModel(&nodes.model);
    HyObject o(m.get());
    jbMatrix held;
    jbMakeTranslationMatrix(&held, 7, 8, 9);
    const jbMatrix both[2] = {held, held};
    ASSERT_EQ(o.SetNodeMatrices(both, 2), 1);
    o.SetFrame(1.0f);
    o.SetFrame(2.0f);
    ASSERT_EQ(o.Update(), 1);
    EXPECT_EQ(o.GetNodeBuffer()->world[0].m[12], 1.0f);
    EXPECT_EQ(o.GetNodeBuffer()->world[1].m[12], 7.0f);
    EXPECT_EQ(HyNodePalette_GetMatrix(o.GetNodeBuffer(), -1), nullptr);
    EXPECT_EQ(HyNodePalette_GetMatrix(o.GetNodeBuffer(), 2), nullptr);
    EXPECT_NE(HyNodePalette_GetMatrix(o.GetNodeBuffer(), 1), nullptr);
}

TEST_F(ObjectTest, AHierarchyQueuesDepthFirstWithParents)
{
    HyObject top(model.get()), a(model.get()), a1(model.get()), b(model.get());
    top.AddChild(&a);
    top.AddChild(&b);
    a.AddChild(&a1);
    std::vector<HyObject*> order = {&top, &a, &a1, &b};
    for (size_t i = 0; i < order.size(); ++i) {
        order[i]->SetValue(uint32_t(i));
    }
    jbDrawRecord* r = top.MakeDrawRecords(nullptr, 0, 3, nullptr, nullptr);
    std::vector<jbDrawRecord*> chain;
    for (; r; r = r->next) {
        chain.push_back(r);
    }
    ASSERT_EQ(chain.size(), 4u);
    for (size_t i = 0; i < chain.size(); ++i) {
        EXPECT_EQ(chain[i]->value, i);
        EXPECT_EQ(chain[i]->noDraw, 3);
    }
    EXPECT_EQ(chain[0]->parent, nullptr);
    EXPECT_EQ(chain[1]->parent, chain[0]);
    EXPECT_EQ(chain[2]->parent, chain[1]) << "A1 under A";
    EXPECT_EQ(chain[3]->parent, chain[0]);
    EXPECT_NE(chain[0]->queuedPose, nullptr) << "an object with children is evaluated";
    EXPECT_EQ(chain[2]->queuedPose, nullptr) << "nothing is evaluated inside a child chain";
}

TEST_F(ObjectTest, SlotsComeFromTheEnvironmentForSelectorZero)
{
    HyEnv env(4);
    HySetCurrentEnv(&env);
    env.SetDefaultSlotValue(2, 77);
    HyObject o(model.get());
    o.SetSlotValue(2, 5);
    const struct {
        int32_t selector, envSelector;
        uintptr_t slot2;
        int32_t drawMode;
    } cases[] = {{0, 1, 77, 0}, {0, 4, 77, 3}, {3, 1, 5, 2}, {6, 1, 5, 5}, {9, 1, 5, 0}};
    for (const auto& c : cases) {
        o.SetSlotSelector(c.selector);
        env.SetDefaultSelector(c.envSelector);
        jbDrawRecord* r = o.MakeDrawRecords(nullptr, 0, 0, nullptr, nullptr);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(r->textureSlots[2]), c.slot2);
        EXPECT_EQ(r->drawMode, c.drawMode);
    }
}

TEST_F(ObjectTest, DrawQueuesAPrimitiveThatDrawsTheModel)
{
    HyEnv env(4);
    HySetCurrentEnv(&env);
    std::vector<HyDrawCall> calls;
    HySetDrawRecorder(&calls);
    HyObject o(model.get(), motion5.get());
    EXPECT_EQ(o.Draw(), 0);
    ASSERT_EQ(env.GetPrimitiveCount(), 1);
    HyPrimNode* p = env.GetPrimitive(0);
    EXPECT_EQ(p->m_drawCallback, &jbDrawRecords);
    jbMatrix view;
    jbIdentityMatrix(&view);
    p->ComputeDrawMatrix(&view);
    p->Draw(0);
    std::vector<std::string> names;
    for (const HyDrawCall& c : calls) {
        names.emplace_back(c.service);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"HyComposeMotion", "HyDrawModelPass"}));
    HySetDrawRecorder(nullptr);

    HyObject none;
    EXPECT_EQ(none.Draw(), 0);
    EXPECT_EQ(env.GetPrimitiveCount(), 1) << "nothing queued without a model";
}

// An evaluated object drawn with its node matrices: skin matrices under the given matrix, and one
// draw's statistics added.
TEST_F(ObjectTest, DrawnWithItsNodeMatrices)
{
    HyObject o(model.get(), motion5.get());
    ASSERT_EQ(o.Update(), 1);
    HyStatsClear();
    jbMatrix m;
    jbMakeTranslationMatrix(&m, 0, 0, -5);
    HyDrawObjectWithMatrices(model->GetData(), o.GetNodeBuffer(), &m);
    const jbMatrix* skin = o.GetNodeBuffer()->skin;
    EXPECT_FLOAT_EQ(skin[0].m[12], 5.0f);
    EXPECT_FLOAT_EQ(skin[1].m[13], 2.0f);
    EXPECT_FLOAT_EQ(skin[1].m[14], -5.0f);
    jbDrawStats once = {}, totals = {};
    jbCountModelStats(nullptr, &once, model->GetData()->object, 0, o.GetNodeBuffer()->drawFlags, HyGetDrawWordA());
    HyStatsGet(&totals);
    EXPECT_EQ(std::memcmp(&once, &totals, sizeof once), 0);
    HyDrawObjectWithMatrices(model->GetData(), o.GetNodeBuffer(), nullptr);
    EXPECT_FLOAT_EQ(o.GetNodeBuffer()->skin[0].m[14], 0.0f) << "no matrix: the identity";
    HyStatsClear();
}

// Without the first-pass word and with the object-draw word set, a model's layer bits (the low
// three of its word) must all be among draw word A's pass bits.
TEST(ObjectInPass, FirstPassObjectDrawWordAndLayerMask)
{
    struct Case {
        uint32_t firstPass, objectDraw, wordA, mask;
        int32_t in;
    };
    const Case cases[] = {
        {0, 0, 5, 2, 1},
        {1, 1, 5, 2, 1},
        {1, 1, 2, 1, 1},
        {0, 1, 5, 2, 0},
        {0, 1, 2, 2, 1},
        {0, 1, 2, 1, 0},
        {0, 1, 2, 0, 1},
        {0, 1, 7, 5, 1},
        {0, 1, 3, 4, 0},     // the third layer bit, which word A
                             // lacks
        {0, 1, 6, 5, 0},     // one of two bits uncovered
        {0, 1, 0x304, 4, 1}, // word A's group bits leave its pass bits as they are
        {0, 1, 0, 8, 1},     // a bit above the mask is no layer
    };
    jbModel object{};
    HyModelData data;
    data.object = &object;
    for (const Case& c : cases) {
        HySetFirstPassWord(c.firstPass);
        HySetObjectDrawWord(c.objectDraw);
        HySetDrawWordA(0, c.wordA);
        object.flags = c.mask;
        EXPECT_EQ(HyObjectInPass(&data), c.in) << c.firstPass << c.objectDraw << c.wordA << c.mask;
    }
    HySetFirstPassWord(0);
    HySetObjectDrawWord(0);
    HySetDrawWordA(0, 0);
    data.object = nullptr;
}

} // namespace
