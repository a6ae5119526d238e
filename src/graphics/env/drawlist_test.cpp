// drawlist_test.cpp -- ordering and pass rules of the sorted draw list, with recording nodes
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <GL/gl.h>

#include "graphics/hydrawlist.h"
#include "graphics/hyprimnode.h"
#include "graphicscore/jbdraw.h"
#include "graphicscore/jbmaterial.h"
#include "graphicscore/jbstate.h"

namespace {

// Sort() leaves the previous order alone when its camera is null, so the tests need a non-null
// pointer. This one refers to no object, so nothing on these paths may read through it: record
// depths come from the draw matrix, and the ops tables below ignore the argument.
const CAnimCamera* const kCamera = reinterpret_cast<const CAnimCamera*>(0x10);

// Draw log shared by Record() and the runtime ops, one "name:pass" string per callback, in call
// order. It grows until someone clears it, so a test that draws twice clears it in between.
std::vector<std::string> g_drawn;
int32_t g_clears;

// Needs m_userData to point at a live std::string. The pass number logged is the one the list
// hands to the callback, which is not the same as the list method that ran: one DrawOpaque() call
// can log both 1 and 2.
void Record(HyPrimNode* node, HyEnv*, uint32_t pass)
{
    g_drawn.push_back(*static_cast<std::string*>(node->m_userData) + ":" + std::to_string(pass));
}
void CountClear() { g_clears++; }

// A queued record at view depth d (draw-matrix translation z = -d) that logs its draws.
struct Node {
    // m[0] is the model matrix and m[1] the draw matrix, the pair a record expects behind
    // m_pMatrices. Depth is read from m[1], so the tests can set it without calling
    // ComputeDrawMatrix().
    jbMatrix m[2];
    std::string name;
    HyPrimNode node;
    // The record keeps pointers to this object's own m and name. A copied Node would still point
    // into its source, and a Node must outlive every draw of a list that holds it. The defaults v
    // = 2 and r = 0 give a record that draws once in each pass.
    Node(std::string n, float d, uint8_t v = 2, uint32_t r = 0) : name(std::move(n))
    {
        jbIdentityMatrix(&m[0]);
        jbIdentityMatrix(&m[1]);
        m[1].m[14] = -d;
        node.m_pMatrices = m;
        node.m_userData = &name;
        node.m_drawCallback = Record;
        node.m_visible = v;
        node.m_nodeFlags = r;
    }
};

class DrawListTest : public ::testing::Test {
protected:
    // The hook, push mode, push state and environment are set through free functions, not through
    // a list, so they outlast each test's HyDrawList and have to be put back to known values here.
    void SetUp() override
    {
        g_drawn.clear();
        g_clears = 0;
        HyDrawList_SetClearDepthHook(CountClear);
        HyDrawList_SetPushMode(0);
        HyDrawList_SetPushState(nullptr, nullptr, nullptr);
        HyDrawList_SetEnv(nullptr);
    }
    void TearDown() override { HyDrawList_SetClearDepthHook(nullptr); }
    // Sorting has to come first, as both draw calls walk the orders it builds. The result is the
    // whole log, opaque draws followed by translucent ones, including anything logged before the
    // call.
    std::vector<std::string> Render(HyDrawList& list)
    {
        list.Sort(kCamera);
        list.DrawOpaque(0.0f, 1);
        list.DrawTranslucent(0.0f, 0);
        return g_drawn;
    }
};

TEST(DrawListKey, FourDepthRanges)
{
    const struct {
        float d;
        // The values above 1 fit 4096 * (2^28 - 1 - floor(2^27 / d)). For d = 2 that is 4096 *
        // (0xFFFFFFF - 0x4000000) = 0xBFFFFFF000. Between -1 and 0 they fit 2^27 * (4095 + trunc(d
        // * 4095)): -0.5 gives 2^27 * 2048 = 0x4000000000.
        uint64_t key;
    } cases[] = {
        {10.0f, 0xFFFFFFF000ull - 4096ull * 13421772ull}, // beyond 1: bit 39 set, grows with d
        {2.0f, 0xBFFFFFF000ull},
        {1.0f, 0x8000000FFFull}, // (0, 1]: 2^39 + d * 4095
        {0.5f, 0x80000007FFull},
        {0.0f, 0x7FF8000000ull}, // (-1, 0]
        {-0.5f, 0x4000000000ull},
        {-1.0f, 0x8000000ull}, // at or below -1: 2^27 / |d|
        {-2.0f, 0x4000000ull},
    };
    // Starts at the largest value so that the first comparison passes. The cases must stay listed
    // from far to near, because each key has to be strictly below the one before it; this also
    // shows that the four ranges do not overlap.
    uint64_t previous = ~0ull;
    for (const auto& c : cases) {
        EXPECT_EQ(HyDrawList_DepthKey(c.d), c.key) << c.d;
        EXPECT_LT(c.key, previous) << c.d;
        previous = c.key;
    }
}

TEST_F(DrawListTest, PriorityFirstThenDepthUpAndDown)
{
    // far127 is the farthest node and near128 shares the smallest depth with a, yet near128 comes
    // last in both passes because 128 is greater than 127. Only the order inside a priority flips:
    // depths 0.5, 2, 10, 20 in the opaque pass and 20, 10, 2, 0.5 in the translucent one.
    Node far127("far127", 20.0f), near128("near128", 0.5f), a("a", 0.5f), b("b", 2.0f), c("c", 10.0f);
    HyDrawList list(8);
    for (Node* n : {&b, &near128, &c, &far127, &a}) {
        const int32_t pri = n == &near128 ? 128 : 127;
        ASSERT_EQ(list.PushEntry(&n->node, 7, 2, pri), 1);
    }
    EXPECT_EQ(Render(list), (std::vector<std::string>{"a:1", "b:1", "c:1", "far127:1", "near128:1", "far127:2", "c:2",
                                                      "b:2", "a:2", "near128:2"}));
}

// Records of one priority and depth draw in queue order in both passes, whatever lies between them:
// a window frame, its text, a button, its label, another button and its label (nearer texts).
TEST_F(DrawListTest, EqualValuesKeepTheQueueOrderInBothPasses)
{
    // Two depths, three records each. The opaque pass takes depth 0 before 1.5 and the translucent
    // pass the reverse, but inside a depth both keep the push order. The translucent order is
    // therefore not the opaque one read backwards, which would start with no, yes, frame and paint
    // the frame over its buttons.
    Node frame("frame", 1.5f), text("text", 0.0f), yes("yes", 1.5f), yesLabel("yesLabel", 0.0f), no("no", 1.5f),
        noLabel("noLabel", 0.0f);
    HyDrawList list(8);
    for (Node* n : {&frame, &text, &yes, &yesLabel, &no, &noLabel}) {
        ASSERT_EQ(list.PushEntry(&n->node, 7, 2, 5), 1);
    }
    EXPECT_EQ(Render(list),
              (std::vector<std::string>{"text:1", "yesLabel:1", "noLabel:1", "frame:1", "yes:1", "no:1", "frame:2",
                                        "yes:2", "no:2", "text:2", "yesLabel:2", "noLabel:2"}));
}

TEST_F(DrawListTest, NegativeDepthSortsBeforeZeroAndPriorityBiasCounts)
{
    // Below -1 the key is 2^27 / |d|, so -5 gives about 26.8 million and -3 about 44.7 million,
    // both far under the 0x7FF8000000 of depth 0. The more negative depth therefore draws first in
    // the opaque pass.
    Node zero("zero", 0.0f), minus3("minus3", -3.0f), biased("biased", -5.0f);
    biased.node.m_priorityBias = 1; // 126 + 1 ties with 127: then depth decides
    HyDrawList list(4);
    list.PushEntry(&zero.node, 7, 2, 127);
    list.PushEntry(&minus3.node, 7, 2, 127);
    list.PushEntry(&biased.node, 7, 2, 126);
    list.Sort(kCamera);
    list.DrawOpaque(0.0f, 1);
    EXPECT_EQ(g_drawn, (std::vector<std::string>{"biased:1", "minus3:1", "zero:1"}));
}

TEST_F(DrawListTest, PassRulesOfVisibleAndRenderFlags)
{
    // With v 0x00 or 0x02 a record draws as pass 1 in the opaque call and as pass 2 in the
    // translucent call. With 0x01 it draws once, and r bit 0x08 moves that draw to the translucent
    // call. With 0x02, r bit 0x20 puts both draws into one call, again chosen by 0x08. 0x04 limits
    // it to opaque, 0x08 to translucent, and 0x10 hides it. In the 0x03 case bit 0x02 wins over
    // 0x01.
    const struct {
        uint8_t v;
        uint32_t r;
        const char* opaque;
        const char* translucent;
    } cases[] = {
        {0x00, 0x00, "n:1", "n:2"}, {0x02, 0x00, "n:1", "n:2"}, {0x01, 0x00, "n:1", ""}, {0x01, 0x08, "", "n:2"},
        {0x02, 0x20, "n:1n:2", ""}, {0x02, 0x28, "", "n:1n:2"}, {0x04, 0x00, "n:1", ""}, {0x08, 0x00, "", "n:2"},
        {0x10, 0x00, "", ""},       {0x03, 0x28, "", "n:1n:2"},
    };
    for (const auto& c : cases) {
        // The list remembers which records it has drawn in a pass, so each case gets a fresh node
        // and list; a reused list could suppress the next case's draws.
        Node n("n", 1.0f, c.v, c.r);
        HyDrawList list(2);
        list.PushEntry(&n.node, 7, 2, 127);
        list.Sort(kCamera);
        std::string opaque, translucent;
        g_drawn.clear();
        list.DrawOpaque(0.0f, 1);
        for (const auto& s : g_drawn) {
            opaque += s;
        }
        g_drawn.clear();
        list.DrawTranslucent(0.0f, 0);
        for (const auto& s : g_drawn) {
            translucent += s;
        }
        EXPECT_EQ(opaque, c.opaque) << int(c.v) << " " << c.r;
        EXPECT_EQ(translucent, c.translucent) << int(c.v) << " " << c.r;
        g_drawn.clear();
        list.DrawOpaque(0.0f, 1); // already drawn in this pass: not again
        EXPECT_TRUE(g_drawn.empty());
    }
}

TEST_F(DrawListTest, DepthClearedOncePerDrawnPriorityChange)
{
    // The drawn priorities are 100, 120, 120, which is one change per pass. Counting the hidden
    // record at 110 would make it two. The second pass adds one more, for a total of 2, so going
    // back from 120 to 100 between the passes does not clear.
    Node a("a", 1.0f), skipped("skipped", 1.0f, 0x10), b("b", 1.0f), c("c", 2.0f);
    HyDrawList list(8);
    list.m_clearDepth = 1;
    list.PushEntry(&a.node, 7, 2, 100);
    list.PushEntry(&skipped.node, 7, 2, 110); // not drawn: no group change of its own
    list.PushEntry(&b.node, 7, 2, 120);
    list.PushEntry(&c.node, 7, 2, 120);
    list.Sort(kCamera);
    list.DrawOpaque(0.0f, 1);
    EXPECT_EQ(g_clears, 1);
    list.DrawTranslucent(0.0f, 0);
    EXPECT_EQ(g_clears, 2);
}

TEST_F(DrawListTest, CapacityPendingAndRefusals)
{
    Node a("a", 1.0f), b("b", 2.0f), c("c", 3.0f);
    HyDrawList list(2);
    // A refused null takes no slot: a and b still both fit into the capacity of 2 afterwards.
    EXPECT_EQ(list.PushEntry(nullptr, 7, 2, 127), 0);
    EXPECT_EQ(list.PushEntry(&a.node, 7, 2, 127), 1);
    // Pending entries are held apart from the normal ones. This push succeeds without using up
    // capacity, and b is still accepted after it; whether c fits is settled when the list is
    // sorted.
    EXPECT_EQ(list.PushPendingEntry(&c.node, 7, 2, 127), 1);
    EXPECT_EQ(list.PushEntry(&b.node, 7, 2, 127), 1);
    EXPECT_EQ(list.PushEntry(&c.node, 7, 2, 127), 0); // capacity + 1: dropped
    list.Sort(kCamera);
    list.DrawOpaque(0.0f, 1);
    EXPECT_EQ(g_drawn, (std::vector<std::string>{"a:1", "b:1"})); // pending does not fit either

    g_drawn.clear();
    // Clear() drops a and b but keeps the pending c, which now finds room beside b. Their depths 2
    // and 3 put b first.
    list.Clear();
    list.PushEntry(&b.node, 7, 2, 127);
    list.Sort(kCamera); // the pending item merges in by its depth
    list.DrawOpaque(0.0f, 1);
    EXPECT_EQ(g_drawn, (std::vector<std::string>{"b:1", "c:1"}));
}

TEST_F(DrawListTest, RuntimeNodesThroughTheInstalledOps)
{
    struct RtNode {
        float depth;
        const char* name;
    };
    // Lambdas without captures convert to plain function pointers, so these reach their data
    // through the void* given to PushNode() and through variables with static storage.
    static const HyDrawNodeOps ops = {
        [](void* n, const CAnimCamera*) { return static_cast<RtNode*>(n)->depth; },
        [](void* n, uint32_t pass) {
            g_drawn.push_back(std::string(static_cast<RtNode*>(n)->name) + ":" + std::to_string(pass));
        },
        [](void*) -> uint8_t { return 0x1; }, // one pass only: opaque without R bit 3
        [](void*) -> uint32_t { return 0; },
        [](void*) -> int32_t { return 0; },
    };
    static int32_t runs;
    // The counter is static so that the captureless lambda can use it, which means it keeps its
    // value if the test is run again in the same process.
    runs = 0;
    HyDrawList_SetNodeOps(&ops, [](HyEnv*) { runs++; });
    RtNode r1{3.0f, "r1"}, r2{1.0f, "r2"};
    Node prim("prim", 5.0f);
    HyDrawList list(4);
    // Runtime nodes are pushed with mode 1, and the mode goes back to 0 before a record is pushed
    // with PushEntry().
    HyDrawList_SetPushMode(1);
    list.PushNode(&r1);
    list.PushNode(&r2);
    HyDrawList_SetPushMode(0);
    list.PushEntry(&prim.node, 7, 2, 127);
    Render(list);
    // r2 at depth 1 precedes r1 at depth 3. Neither shows up with pass 2, as their op returns 0x1,
    // while prim with its default v draws in both passes.
    EXPECT_EQ(g_drawn, (std::vector<std::string>{"r2:1", "r1:1", "prim:1", "prim:2"}));
    EXPECT_EQ(runs, 1); // one run of runtime items
    // The fixture does not reset the ops table, so a test that installs one has to remove it, or
    // later tests would run with this one's callbacks.
    HyDrawList_SetNodeOps(nullptr, nullptr);
}

// What a runtime node finds of the core's state when it draws, and the drawing-state bit a run of
// them leaves behind once an environment record follows.
TEST_F(DrawListTest, RuntimeItemsFindTheCoreSetUp)
{
    struct Seen {
        jbDepthState screen, threeD;
        jbKindOverride first, last;
        int32_t fog;
    };
    static Seen seen;
    static const HyDrawNodeOps ops = {
        [](void*, const CAnimCamera*) { return 1.0f; },
        [](void*, uint32_t) {
            // The snapshot is taken inside the draw callback because the state of interest is what
            // a node sees while drawing; reading it after DrawOpaque() could show later changes.
            // Overrides 0 and 19 are the two that the setup below dirties.
            seen = {jbGetDepthState(0), jbGetDepthState(1), jbGetKindOverride(0), jbGetKindOverride(19),
                    jbGetFogEnabled()};
        },
        [](void*) -> uint8_t { return 0x1; },
        [](void*) -> uint32_t { return 0; },
        [](void*) -> int32_t { return 0; },
    };
    HyDrawList_SetNodeOps(&ops, nullptr);
    // What an earlier draw left: no depth writes, no alpha writes, depth always, overrides on,
    // fog switched off although the cached render state has it on, and the run's bit set.
    jbResetStateCache();
    jbEnableFogState();
    jbSetFogEnabled(0);
    jbSetDepthState(GL_ALWAYS, 0, 0);
    jbSetKindOffsetOverride(0, 2, 0.5f, 0.25f);
    jbSetLodBiasOverride(19, 1, 2.0f);
    jbSetStateFlags(~0u, ~0u, 0x1, 0);

    int32_t rt = 0;
    // Depth 5 puts this record after the runtime node, whose op reports 1. The run is thus
    // followed by a record in the same pass, which is what clears the bit checked below.
    Node prim("prim", 5.0f);
    HyDrawList list(4);
    HyDrawList_SetPushMode(1);
    list.PushNode(&rt);
    HyDrawList_SetPushMode(0);
    list.PushEntry(&prim.node, 7, 2, 127);
    list.Sort(kCamera);
    list.DrawOpaque(0.0f, 1);

    for (const jbDepthState& d : {seen.screen, seen.threeD}) {
        EXPECT_EQ(d.func, uint32_t(GL_LEQUAL));
        EXPECT_EQ(d.depthWrite, 1);
        EXPECT_EQ(d.alphaWrite, 1);
    }
    for (const jbKindOverride& k : {seen.first, seen.last}) {
        EXPECT_EQ(k.offsetMode, 0);
        EXPECT_EQ(k.u, 0.0f);
        EXPECT_EQ(k.v, 0.0f);
        EXPECT_EQ(k.biasMode, 0);
        EXPECT_EQ(k.bias, 0.0f);
    }
    EXPECT_EQ(seen.fog, 1) << "the cached fog switch sent again";
    // Keeping every bit and setting none makes this call a plain read of the current flags.
    EXPECT_EQ(jbSetStateFlags(~0u, ~0u, 0, 0).low & 0x1, 0u) << "the record after the run ends it";

    // Records alone leave the bit alone: no run ended.
    jbSetStateFlags(~0u, ~0u, 0x1, 0);
    HyDrawList only(1);
    only.PushEntry(&prim.node, 7, 2, 127);
    only.Sort(kCamera);
    only.DrawOpaque(0.0f, 1);
    EXPECT_EQ(jbSetStateFlags(~0u, ~0u, 0, 0).low & 0x1, 1u);

    // The flags, overrides and render-state cache are global to the core, so they are restored
    // here for the tests that follow. The mask ~0x1 removes the run's bit and leaves the other
    // flags alone.
    jbSetStateFlags(~0x1u, ~0u, 0, 0);
    jbResetKindOverrides();
    jbResetStateCache();
    HyDrawList_SetNodeOps(nullptr, nullptr);
}

TEST(DrawListSort, NoCameraKeepsPreviousOrder)
{
    Node a("a", 2.0f), b("b", 1.0f);
    HyDrawList list(2);
    list.PushEntry(&a.node, 7, 2, 127);
    list.PushEntry(&b.node, 7, 2, 127);
    list.Sort(kCamera);
    // The first Sort() has to change the push order, a then b, into b then a. Otherwise the checks
    // after Sort(nullptr) could not tell a kept order from an unsorted one.
    ASSERT_EQ(list.GetAscending(0)->node, &b.node);
    list.Sort(nullptr);
    EXPECT_EQ(list.GetAscending(0)->node, &b.node);
    EXPECT_EQ(list.GetDescending(0)->node, &a.node);
}

// ---- draw matrices -------------------------------------------------------------------------

struct Vec {
    float x, y, z;
};
// Turns a direction by the upper 3x3 part of m, treating it as a row vector, and normalises it so
// that scale drops out. Translation is left out. The turned vector must not have zero length,
// since it is divided by its length.
Vec Axis(const jbMatrix& m, Vec a)
{
    Vec r = {a.x * m.m[0] + a.y * m.m[4] + a.z * m.m[8], a.x * m.m[1] + a.y * m.m[5] + a.z * m.m[9],
             a.x * m.m[2] + a.y * m.m[6] + a.z * m.m[10]};
    const float len = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return {r.x / len, r.y / len, r.z / len};
}

TEST(PrimNodeMatrix, ModesModelOnlyTranslationAndRotation)
{
    jbMatrix m[2], view;
    jbMakeScaleMatrix(&m[0], 2.0f, 3.0f, 4.0f);
    m[0].m[12] = 5.0f;
    m[0].m[13] = 6.0f;
    m[0].m[14] = 7.0f;
    jbMakeRotationMatrixY(&view, 0x4000);
    view.m[14] = -100.0f;
    HyPrimNode node;
    node.m_pMatrices = m;
    jbMatrix mv;
    // The reference result is model times view in that order. Each mode below should take its
    // rotation part, elements 0 to 11, and its translation, 12 to 15, either from this product or
    // straight from m[0].
    jbMultiplyMatrixAB(&mv, &m[0], &view);

    // MODEL_ONLY overrides the rotation flag set with it. The comparison is exact because the
    // expected result is an unchanged copy, not a product.
    node.m_uRenderFlags = HYPRIM_MODEL_ONLY | HYPRIM_MODEL_ROTATION;
    node.ComputeDrawMatrix(&view);
    for (int i = 0; i < 16; i++) {
        EXPECT_EQ(m[1].m[i], m[0].m[i]) << i; // the view never applies
    }
    node.m_uRenderFlags = HYPRIM_MODEL_TRANSLATION;
    node.ComputeDrawMatrix(&view);
    for (int i = 0; i < 16; i++) {
        EXPECT_FLOAT_EQ(m[1].m[i], i >= 12 ? m[0].m[i] : mv.m[i]) << i;
    }
    node.m_uRenderFlags = HYPRIM_MODEL_ROTATION; // a screen-aligned sprite: position follows the view
    node.ComputeDrawMatrix(&view);
    for (int i = 0; i < 16; i++) {
        EXPECT_FLOAT_EQ(m[1].m[i], i < 12 ? m[0].m[i] : mv.m[i]) << i;
    }
    // Depth is the negated z translation of the last computed draw matrix, here the one from the
    // rotation mode, whose position came through the view.
    EXPECT_FLOAT_EQ(node.GetViewDepth(nullptr), -mv.m[14]);
}

TEST(PrimNodeMatrix, ViewDepthOfModelKindsUsesTheBoundingSphere)
{
    const float sphere[4] = {1.0f, 2.0f, 3.0f, 2.0f}; // centre z 3 lands at -7 in view space
    const struct {
        int32_t kind;
        const float* bounds;
        float depth;
    } cases[] = {
        {1, sphere, 7.0f}, {2, sphere, 5.0f}, {3, sphere, 9.0f}, {4, sphere, 10.0f}, {1, nullptr, 10.0f},
    };
    jbMatrix m[2];
    jbIdentityMatrix(&m[0]);
    jbMakeTranslationMatrix(&m[1], 0.0f, 0.0f, -10.0f);
    jbMatrix other;
    jbMakeTranslationMatrix(&other, 0.0f, 0.0f, -20.0f);
    for (const auto& c : cases) {
        HyPrimNode node;
        node.m_pMatrices = m;
        node.m_kind = c.kind;
        node.m_pBounds = c.bounds;
        EXPECT_FLOAT_EQ(node.GetViewDepth(nullptr), c.depth) << c.kind;
        // GetViewDepthAt() measures with the matrix it is given instead of the record's own. That
        // one lies 10 units farther away, so every depth grows by 10.
        EXPECT_FLOAT_EQ(node.GetViewDepthAt(&other), c.depth + 10.0f) << c.kind;
    }
}

TEST(PrimNodeMatrix, BillboardsTurnTheReferenceAxisOntoTheTarget)
{
    const struct {
        uint32_t bit;
        Vec ref;
        Vec position;
        Vec target;
    } cases[] = {
        {HYPRIM_BILLBOARD_Z, {0, 0, -1}, {3, 4, -12}, {3.0f / 13, 4.0f / 13, -12.0f / 13}},
        {HYPRIM_BILLBOARD_X, {1, 0, 0}, {3, 9, -4}, {0.8f, 0, 0.6f}}, // (0.6, 0, -0.8) mapped
        {HYPRIM_BILLBOARD_Y, {0, 1, 0}, {9, 3, -4}, {0, 0.8f, 0.6f}}, // (0, 0.6, -0.8) mapped
    };
    for (const auto& c : cases) {
        jbMatrix m[2], view;
        // The starting turn about Z tilts the X and Y reference axes off their own directions, so
        // those cases cannot pass by leaving the matrix alone. With the identity view, the eye
        // sits at the origin.
        jbMakeRotationMatrixZ(&m[0], 0x1234);
        m[0].m[12] = c.position.x;
        m[0].m[13] = c.position.y;
        m[0].m[14] = c.position.z;
        jbIdentityMatrix(&view);
        HyPrimNode node;
        node.m_pMatrices = m;
        node.m_uRenderFlags = c.bit;
        node.ComputeDrawMatrix(&view);
        const Vec a = Axis(m[1], c.ref);
        EXPECT_NEAR(a.x, c.target.x, 1e-4f) << c.bit;
        EXPECT_NEAR(a.y, c.target.y, 1e-4f) << c.bit;
        EXPECT_NEAR(a.z, c.target.z, 1e-4f) << c.bit;
        EXPECT_FLOAT_EQ(m[1].m[12], c.position.x); // the node stays where it was
        EXPECT_FLOAT_EQ(m[1].m[14], c.position.z);
    }
}

TEST(PrimNodeMatrix, FacingAwayInLineWithTheEyeGetsTheHalfTurn)
{
    jbMatrix m[2], view;
    jbIdentityMatrix(&m[0]);
    // Current and wanted directions are exactly opposite here, so their cross product is zero and
    // gives no axis to turn about. A fixed axis has to stand in for it.
    jbMakeRotationMatrixY(&m[0], 0x8000); // -Z now points at +Z, away from a node at (0, 0, -10)
    m[0].m[14] = -10.0f;
    jbIdentityMatrix(&view);
    HyPrimNode node;
    node.m_pMatrices = m;
    node.m_uRenderFlags = HYPRIM_BILLBOARD_Z;
    node.ComputeDrawMatrix(&view);
    const Vec a = Axis(m[1], {0, 0, -1});
    EXPECT_NEAR(a.z, -1.0f, 1e-4f); // turned about X by half a turn
    // Element 5 tells the axis used: a half turn about X flips Y to -1, while one about Y would
    // also bring -Z round but leave this at +1.
    EXPECT_NEAR(m[1].m[5], -1.0f, 1e-4f);
}

} // namespace
