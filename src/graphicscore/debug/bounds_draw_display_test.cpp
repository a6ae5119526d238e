// bounds_draw_display_test.cpp -- bounding-volume debug drawing on Mesa: which volumes are drawn, as
// spheres or boxes, where, and in which colour of the view-volume test
#include "graphicscore/jbdebug.h"

#include <GL/gl.h>

#include <array>

#include "graphicscore/jbmesh.h"
#include "graphicscore/jbview.h"
#include "graphicscore/motion/motion_testing.h"
#include "graphicscore/testkit/glenv_testing.h"

namespace {

using jbtest::GlCallRecorder;
using jbtest::kFree;
using jbtest::TestModel;
using jbtest::TestMotion;

using Color = std::array<float, 4>;

// Checks the bounds drawing against a real GL context by counting recorded GL calls and reading
// back the state that a draw leaves behind. The fixture sets a known projection, clip range,
// matrix stack and colour tables, and the tests then draw small models in front of the camera. A
// count of glBegin tells how many volumes were drawn, and a count of vertices tells spheres (120)
// from boxes (24). The current colour and modelview matrix describe the last volume drawn, so the
// order of the nodes matters to those checks.
constexpr Color kWhite = {1, 1, 1, 0.3f}, kMagenta = {1, 0, 1, 0.3f}, kYellow = {1, 1, 0, 0.3f};
constexpr Color kGreen = {0, 1, 0, 0.3f}, kRed = {1, 0, 0, 0.3f}, kBlack = {0, 0, 0, 0.3f};

class Bounds : public jbtest::GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        jbMatrix p;
        // 0x4000 is a quarter turn, so with an aspect of 1 the view reaches as far sideways as it
        // is deep: 20 units to each side at depth 20.
        jbPerspectiveMatrix(&p, 0x4000, 1.0f, 1.0f, 100.0f);
        jbSetProjection(&p, 0);
        // Repeats the near and far distances of the projection above, so the test and the picture
        // agree on the volume.
        jbSetClipRange(1.0f, 100.0f);
        jbInitMatrixStack(&m_stack, m_buffer, 8);
        // Start colours (earlier tests may have changed them).
        const Color nodes[8] = {kGreen, kMagenta, kYellow, kWhite, {0, 1, 1, 0.3f}, kRed, kBlack, {0, 0, 0, 0}};
        for (int i = 0; i < 8; ++i) {
            jbSetBoundsDebugColor(kJbBoundsNodeColor, i, nodes[i].data());
            jbSetBoundsDebugColor(kJbBoundsEntryColor, i, nodes[i].data());
        }
        jbSetBoundsDebugColor(kJbBoundsModelColor, 0, kWhite.data());
    }

    // Reads the colour left by the latest draw; where nothing was drawn it is still the one from
    // before.
    static Color Current()
    {
        Color c;
        glGetFloatv(GL_CURRENT_COLOR, c.data());
        return c;
    }
    // Column-major, as GL returns it: elements 12 to 14 are the translation and element 0 is the x
    // scale.
    static std::array<float, 16> ModelView()
    {
        std::array<float, 16> m;
        glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
        return m;
    }
    static jbMatrix At(float x, float y, float z)
    {
        jbMatrix m;
        jbMakeTranslationMatrix(&m, x, y, z);
        return m;
    }
    // One node of radius 1 at the origin.
    static TestModel OneNode()
    {
        TestModel t(1);
        t[0].boundRadius = 1.0f;
        return t;
    }

    jbMatrix m_buffer[8];
    jbMatrixStack m_stack;
};

// Exercises the path taken when the model flag stands alone, which evaluates node 0 without
// walking the tree.
TEST_F(Bounds, ModelSphereAloneIsPlacedByTheRootNode)
{
    TestModel t = OneNode();
    t.model.boundCentre[0] = 1.0f;
    t.model.boundRadius = 2.0f;
    t[0].translation = {0, 1, 0};
    t[0].flags = kJbNodeIdentityBind;
    const jbMatrix base = At(0, 0, -20);
    GlCallRecorder rec;
    jbDrawNodeBoundsRest(t.get(), &base, &m_stack, kJbBoundsModel);
    EXPECT_EQ(rec.Count("glBegin"), 1);
    EXPECT_EQ(rec.Count("glVertex3fv"), 120);
    EXPECT_EQ(Current(), kWhite);
    std::array<float, 16> mv = ModelView();
    // Each axis comes from another source: x from the sphere's centre, y from the node's
    // translation and z from the base.
    EXPECT_EQ(mv[12], 1.0f);
    EXPECT_EQ(mv[13], 1.0f);
    EXPECT_EQ(mv[14], -20.0f);
    // The unit sphere is scaled by the model's radius of 2, and that scale leaves the translation
    // alone.
    EXPECT_EQ(mv[0], 2.0f);
    EXPECT_EQ(m_stack.depth, 0);

    // Without flag 0x8 the inverse bind places the sphere first.
    t[0].flags = 0;
    // Moves the centre from x = 1 to x = 0, while the node's y of 1 still applies.
    jbMakeTranslationMatrix(&t[0].inverseBind, -1, 0, 0);
    jbDrawNodeBoundsRest(t.get(), &base, &m_stack, kJbBoundsModel);
    mv = ModelView();
    EXPECT_EQ(mv[12], 0.0f);
    EXPECT_EQ(mv[13], 1.0f);

    // Display flags 0 draw nothing.
    rec.Clear();
    jbDrawNodeBoundsRest(t.get(), &base, &m_stack, 0);
    EXPECT_TRUE(rec.Calls().empty());
}

TEST_F(Bounds, NodeVolumesAreColouredByTheirTest)
{
    // The node's sphere has radius 1. At z = -1.5 it spans depths 0.5 to 2.5 and cuts the near
    // plane at 1; at -99.5 it spans 98.5 to 100.5 and cuts the far plane at 100; at x = 20 and
    // depth 20 its centre lies on a side plane.
    const struct {
        const char* name;
        jbMatrix base;
        uint32_t display;
        int drawn;
        Color color;
    } cases[] = {
        {"inside", At(0, 0, -20), kJbBoundsNodes, 1, kWhite},
        {"crossing the near plane", At(0, 0, -1.5f), kJbBoundsNodes, 1, kRed},
        {"crossing the far plane", At(0, 0, -99.5f), kJbBoundsNodes, 1, kBlack},
        {"crossing a side plane", At(20, 0, -20), kJbBoundsNodes, 1, kGreen},
        {"outside", At(0, 0, -200), kJbBoundsNodes, 0, {}},
        {"outside, shown", At(0, 0, -200), kJbBoundsNodes | kJbBoundsShowCulled, 1, kYellow},
    };
    TestModel t = OneNode();
    GlCallRecorder rec;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rec.Clear();
        jbDrawNodeBoundsRest(t.get(), &c.base, &m_stack, c.display);
        EXPECT_EQ(rec.Count("glBegin"), c.drawn);
        // Without a draw the current colour is left over from the previous case, so it is not
        // compared.
        if (c.drawn) {
            EXPECT_EQ(Current(), c.color);
        }
    }
}

TEST_F(Bounds, HiddenNodesAndSubtrees)
{
    TestModel t(3);
    // A chain 0, 1, 2, so that node 2 shows what it inherits through node 1.
    t.Parent(1, 0).Parent(2, 1);
    for (int n = 0; n < 3; ++n) {
        t[n].boundRadius = 1.0f;
    }
    const jbMatrix base = At(0, 0, -20);
    GlCallRecorder rec;
    t[1].flags = kJbNodeHidden; // only itself
    jbDrawNodeBoundsRest(t.get(), &base, &m_stack, kJbBoundsNodes);
    // Nodes 0 and 2 remain: the plain hidden flag is not handed down.
    EXPECT_EQ(rec.Count("glBegin"), 2);
    rec.Clear();
    jbDrawNodeBoundsRest(t.get(), &base, &m_stack, kJbBoundsNodes | kJbBoundsShowCulled);
    EXPECT_EQ(rec.Count("glBegin"), 3);
    EXPECT_EQ(Current(), kWhite) << "node 2 is drawn last, as inside";

    t[1].flags = 0;
    t[0].flags = kJbNodeSubtreeHidden; // the whole tree
    rec.Clear();
    jbDrawNodeBoundsRest(t.get(), &base, &m_stack, kJbBoundsNodes);
    EXPECT_EQ(rec.Count("glBegin"), 0);
    jbDrawNodeBoundsRest(t.get(), &base, &m_stack, kJbBoundsNodes | kJbBoundsShowCulled);
    // The recorder was not cleared, but the draw before added no glBegin, so the three belong to
    // this call.
    EXPECT_EQ(rec.Count("glBegin"), 3);
    // The last volume is node 2, which has no flag of its own; magenta shows that the hidden state
    // came down from node 0 through both levels.
    EXPECT_EQ(Current(), kMagenta);
    EXPECT_EQ(m_stack.depth, 0);
}

// Covers the choice between box and sphere, the box's placement, and the two functions that draw a
// single volume without a model.
TEST_F(Bounds, BoxesAndSpheres)
{
    TestModel t = OneNode();
    t[0].flags = kJbNodeCullBox;
    t[0].boundCentre = {1, 2, 3};
    t[0].boxExtent = {2, 3, 4};
    const jbMatrix base = At(0, 0, -30);
    GlCallRecorder rec;
    jbDrawNodeBoundsRest(t.get(), &base, &m_stack, kJbBoundsNodes);
    EXPECT_EQ(rec.Count("glVertex3fv"), 24);
    // Unit cube scaled by the half extents, moved to the centre, then placed by the world.
    const std::array<float, 16> box = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 1, 2, -27, 1};
    EXPECT_EQ(ModelView(), box);

    // Three ways to get a sphere: the display flag overrides the box flag, the node's sphere flag
    // wins over its box flag, and a node with neither flag defaults to one.
    const struct {
        uint32_t nodeFlags, display;
        int vertices;
    } cases[] = {{kJbNodeCullBox, kJbBoundsNodes | kJbBoundsSpheresOnly, 120},
                 {kJbNodeCullBox | kJbNodeCullSphere, kJbBoundsNodes, 120},
                 {0, kJbBoundsNodes, 120}};
    for (const auto& c : cases) {
        t[0].flags = c.nodeFlags;
        rec.Clear();
        jbDrawNodeBoundsRest(t.get(), &base, &m_stack, c.display);
        EXPECT_EQ(rec.Count("glVertex3fv"), c.vertices) << c.nodeFlags << " " << c.display;
    }

    // The single placements with the view-volume colour; a null matrix is the identity.
    const float centre[3] = {0, 0, -20};
    jbDrawCulledBoundsSphere(centre, 1.0f, nullptr);
    EXPECT_EQ(Current(), kWhite);
    // A half depth of 200 around z = -20 spans z = 180 to -220, past the near and the far plane.
    // That combined code has no row in the colour index, so it takes the last colour, black.
    jbDrawCulledBoundsBox(centre, 1, 1, 200, nullptr);
    EXPECT_EQ(Current(), kBlack) << "reaches over both planes";
}

TEST_F(Bounds, EntrySpheresOfSkinnedNodesAndColourSettings)
{
    TestModel t(2);
    t.Parent(1, 0);
    t[0].skinIndex = 0;
    t[1].skinIndex = 1;
    jbDrawEntry entries[3] = {};
    entries[0] = {{0, 0, 0, 1}, 0, 0, 0, 0, 0, {}};
    entries[1] = {{0, 0, -500, 1}, 0, 0, 0, 0, 0, {}}; // outside
    entries[2] = {{0, 0, 0, 1}, 1, 1, 0, 0, 0, {}};
    jbDrawGroup group = {0, 3, entries, 0, nullptr};
    t.model.drawGroupCount = 1;
    t.model.drawGroups = &group;
    const jbMatrix base = At(0, 0, -20);
    GlCallRecorder rec;
    jbDrawNodeBoundsRest(t.get(), &base, &m_stack, kJbBoundsEntries);
    // Entries 0 and 2 are drawn, one for each node; entry 1 ends up at z = -520, beyond the far
    // plane.
    EXPECT_EQ(rec.Count("glBegin"), 2);
    rec.Clear();
    jbDrawNodeBoundsRest(t.get(), &base, &m_stack, kJbBoundsEntries | kJbBoundsShowCulled);
    EXPECT_EQ(rec.Count("glBegin"), 3);

    // Unskinned nodes show no entries.
    t[1].skinIndex = -1;
    rec.Clear();
    jbDrawNodeBoundsRest(t.get(), &base, &m_stack, kJbBoundsEntries);
    // Leaves entry 0, as node 1 no longer counts as skinned and entry 1 is still culled.
    EXPECT_EQ(rec.Count("glBegin"), 1);
    // The entry colour table is its own; another kind changes nothing.
    const Color blue = {0, 0, 1, 1}, cyan = {0, 1, 1, 1};
    // Index 3 is the colour of a volume fully inside, which is what the surviving entry gets.
    jbSetBoundsDebugColor(kJbBoundsEntryColor, 3, blue.data());
    jbSetBoundsDebugColor(300, 3, cyan.data());
    // The table ends at index 7, so this call must be ignored, as must the unknown kind above.
    jbSetBoundsDebugColor(kJbBoundsEntryColor, 8, cyan.data());
    jbDrawNodeBoundsRest(t.get(), &base, &m_stack, kJbBoundsEntries);
    EXPECT_EQ(Current(), blue);
    jbDrawNodeBoundsRest(t.get(), &base, &m_stack, kJbBoundsNodes);
    EXPECT_EQ(Current(), kGreen) << "a node of radius 0 counts as crossing";
}

TEST_F(Bounds, MotionAndPoseSources)
{
    TestModel t = OneNode();
    const jbMatrix base = At(0, 0, -20);
    // Moves x from 0 at time 0 to 5 at time 10, so the linear value at time 5 is 2.5.
    const jbKeyF3 move[] = {{0, {.f = 0}, {.f = 0}, {.f = 0}}, {10, {.f = 5}, {.f = 0}, {.f = 0}}};
    GlCallRecorder rec;

    // Has a track but lacks kJbMotionNodes, so the call returns before anything is drawn, rest
    // pose included.
    TestMotion noData(kFree, 0, 100);
    noData.Add(kJbTargetTrans, kJbInterpLinear | kFree, 0, move, 2);
    jbDrawNodeBoundsMotion(t.get(), noData.get(), 5.0f, &base, &m_stack, kJbBoundsNodes);
    EXPECT_TRUE(rec.Calls().empty());

    TestMotion m(kJbMotionNodes | kJbPlayOnce, 0, 10);
    m.Add(kJbTargetTrans, kJbInterpLinear | kFree, 0, move, 2);
    jbDrawNodeBoundsMotion(t.get(), m.get(), 5.0f, &base, &m_stack, kJbBoundsNodes);
    EXPECT_EQ(ModelView()[12], 2.5f);
    jbDrawNodeBoundsMotion(t.get(), m.get(), 50.0f, &base, &m_stack, kJbBoundsNodes); // not playing: rest
    EXPECT_EQ(ModelView()[12], 0.0f);
    // Takes the model-only path, which evaluates the motion for node 0 separately and has to reach
    // the same position.
    jbDrawNodeBoundsMotion(t.get(), m.get(), 5.0f, &base, &m_stack, kJbBoundsModel);
    EXPECT_EQ(ModelView()[12], 2.5f);
    EXPECT_EQ(m_stack.depth, 0);

    jbNodePose pose = {};
    pose.translation = {-3, 0, 0};
    // The identity quaternion; the zeroed pose above would otherwise hold no valid rotation.
    pose.rotation = {0, 0, 0, 1};
    pose.scale = {2, 2, 2};
    jbDrawNodeBoundsPose(t.get(), &pose, &base, &m_stack, kJbBoundsNodes);
    const std::array<float, 16> mv = ModelView();
    // The translation is not doubled by the pose's scale of 2.
    EXPECT_EQ(mv[12], -3.0f);
    EXPECT_EQ(mv[0], 2.0f) << "the radius scaled by the pose's scale";
}

} // namespace
