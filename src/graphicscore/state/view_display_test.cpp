// view_display_test.cpp -- projection loading, side planes and the cull codes of spheres, boxes,
// placed model bounds and the node hook
#include "graphicscore/jbmotion.h"
#include "graphicscore/jbview.h"
#include "graphicscore/motion/motion_testing.h"
#include "graphicscore/testkit/glenv_testing.h"

#include <GL/gl.h>

namespace {

// Checks the view state and the culling calls against shapes whose place relative to the view
// volume can be worked out by hand. A test picks a volume with Perspective() or Ortho(), then
// passes centres, radii, extents or node trees to the cull calls and compares the returned code or
// the marks written into a flag array. The projection and clip range are state shared by those
// calls, so a volume has to be set before anything is culled. The camera looks down negative z,
// with near at z = -1 and far at z = -100.
class ViewTest : public jbtest::GlTest {
protected:
    void Perspective()
    {
        jbMatrix p;
        // With an angle of 90 degrees and aspect 1, the half-width of the volume equals the
        // distance: at z = -50 the sides are at x = ±50 and y = ±50. The cases below rely on this.
        jbPerspectiveMatrix(&p, 0x4000, 1.0f, 1.0f, 100.0f); // 90 degrees
        jbSetProjection(&p, 0);
        jbSetClipRange(1.0f, 100.0f);
    }
    void Ortho()
    {
        jbMatrix p;
        jbOrthoMatrix(&p, -10, 10, -10, 10, 1, 100);
        jbSetProjection(&p, kJbProjectionOrtho);
        // The clip range is set separately from the matrix and repeats its near and far values, so
        // that the depth tests and the side planes describe the same volume.
        jbSetClipRange(1.0f, 100.0f);
    }
    static jbMatrix Identity()
    {
        jbMatrix m;
        jbIdentityMatrix(&m);
        return m;
    }
};

TEST_F(ViewTest, ProjectionIsLoadedWithGlDepthRange)
{
    jbMatrix p = Identity();
    // Depth is expected to be remapped as 2z + w on loading. Here m[10] = -1 becomes -2, and the
    // zero m[14] with m[15] = 1 becomes 1, while the x row stays as it was.
    p.m[10] = -1.0f;
    p.m[15] = 1.0f;
    jbSetProjection(&p, 0);
    float gl[16];
    glGetFloatv(GL_PROJECTION_MATRIX, gl);
    EXPECT_EQ(gl[2], 0.0f);
    EXPECT_EQ(gl[6], 0.0f);
    EXPECT_EQ(gl[10], -2.0f);
    EXPECT_EQ(gl[14], 1.0f);
    EXPECT_EQ(gl[0], 1.0f);
    EXPECT_EQ(jbGetViewState()->projection.m[10], -1.0f) << "the stored copy is unchanged";
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_PROJECTION);
}

TEST_F(ViewTest, SidePlanes)
{
    Perspective(); // 90 degrees: the half-angle tangents are 1
    // The pointer is fetched once and read again after later projection and viewport changes, so
    // it has to refer to the live state and not to a snapshot.
    const jbViewState* v = jbGetViewState();
    // 1/sqrt(2): a plane with slope 1 scaled to unit length has both coefficients of this size.
    const float r = 0.70710678f;
    EXPECT_NEAR(v->top.a, r, 1e-6);
    EXPECT_NEAR(v->top.b, r, 1e-6);
    EXPECT_NEAR(v->bottom.a, -r, 1e-6);
    EXPECT_NEAR(v->left.b, r, 1e-6);
    jbMatrix p;
    // An off-centre volume tells the two ortho terms apart: from -10 to 30 the half-width is a =
    // 20 and the middle is b = 10, so a + b = 30 on the right and a + b = -10 on the left.
    jbOrthoMatrix(&p, -10, 30, -5, 5, 1, 100);
    jbSetProjection(&p, kJbProjectionOrtho);
    EXPECT_FLOAT_EQ(v->right.a, 20.0f);
    EXPECT_FLOAT_EQ(v->right.b, 10.0f) << "right edge at a + b = 30";
    EXPECT_FLOAT_EQ(v->left.a + v->left.b, -10.0f);
    EXPECT_FLOAT_EQ(v->top.a + v->top.b, 5.0f);
    const float viewport[4] = {1, 2, 3, 4};
    jbSetViewport(viewport);
    EXPECT_EQ(v->viewport[3], 4.0f);
    EXPECT_FLOAT_EQ(v->right.a, 20.0f) << "planes from the stored projection";
}

struct SphereCase {
    const char* what;
    bool ortho;
    jbVector centre;
    float radius;
    int code;
};

// A sphere is culled only when it lies wholly past a plane. At z = -50 a centre at x = 50 sits on
// the right plane and crosses it. A centre at x = 60 is about 7.07 away from that plane, more than
// its radius of 1, and is outside. In ortho, 9.5 ± 1 straddles the edge at 10, while -12 + 1 = -11
// still falls short of the bottom at -10.
TEST_F(ViewTest, SphereCodes)
{
    const SphereCase cases[] = {
        {"crosses the near plane", false, {0, 0, -0.5f}, 1, kJbCullCrossNear},
        {"in front of the eye", false, {0, 0, 2.0f}, 1, kJbCullOutside},
        {"inside", false, {0, 0, -50}, 1, kJbCullInside},
        {"crosses the far plane", false, {0, 0, -100}, 1, kJbCullCrossFar},
        {"crosses both", false, {0, 0, -50}, 200, kJbCullCrossNear | kJbCullCrossFar},
        {"touches only the right plane", false, {50, 0, -50}, 1, kJbCullCrossSides},
        {"beyond the right plane", false, {60, 0, -50}, 1, kJbCullOutside},
        {"beyond the top plane", false, {0, 60, -50}, 1, kJbCullOutside},
        {"ortho inside", true, {0, 0, -50}, 1, kJbCullInside},
        {"ortho crossing the right side", true, {9.5f, 0, -50}, 1, kJbCullCrossSides},
        {"ortho crossing the left side", true, {-9.5f, 0, -50}, 1, kJbCullCrossSides},
        {"ortho beyond the bottom", true, {0, -12, -50}, 1, kJbCullOutside},
    };
    const jbMatrix id = Identity();
    for (const SphereCase& c : cases) {
        // The projection is set again for each case, because the table mixes both kinds and the
        // setting persists between calls.
        c.ortho ? Ortho() : Perspective();
        EXPECT_EQ(jbCullSphere(&c.centre, c.radius, &id), c.code) << c.what;
    }
    // The same through a placing matrix.
    Perspective();
    jbMatrix m;
    jbMakeTranslationMatrix(&m, 0, 0, -50);
    const jbVector origin = {0, 0, 0};
    EXPECT_EQ(jbCullSphere(&origin, 1, &m), kJbCullInside);
    // The last argument multiplies the radius: 1 * 100 around z = -50 reaches from z = 50 to z =
    // -150, past both depth planes.
    EXPECT_EQ(jbCullSphereScaled(&origin, 1, &m, 100.0f), kJbCullCrossNear | kJbCullCrossFar);
    // A zero radius does not count as inside, even though the centre is well within the volume.
    EXPECT_EQ(jbCullSphereScaled(&origin, 0, &m, 100.0f), kJbCullCrossSides);
    const float record[3] = {0, 0, 0};
    EXPECT_EQ(jbCullSphereRecord(record, 1, &m), kJbCullInside);
}

TEST_F(ViewTest, ScaleBoundAndAutoScale)
{
    jbMatrix m;
    jbMakeScaleMatrix(&m, 2, 2, 2);
    EXPECT_FLOAT_EQ(jbMatrixScaleBound(&m), 2.0f);
    // For unequal axes the bound is the largest scale, so a scaled radius still covers the
    // stretched shape.
    jbMakeScaleMatrix(&m, 1, 2, 3);
    EXPECT_FLOAT_EQ(jbMatrixScaleBound(&m), 3.0f);

    Perspective();
    jbMatrix placed;
    // The radius comes from the matrix itself: scale 60 times 1 around z = -50 spans z = 10 to z =
    // -110 and crosses both depth planes.
    jbMakeScaleMatrix(&placed, 60, 60, 60);
    placed.m[14] = -50.0f;
    const jbVector origin = {0, 0, 0};
    EXPECT_EQ(jbCullSphereAutoScale(&origin, &placed, 1.0f), kJbCullCrossNear | kJbCullCrossFar);
    EXPECT_EQ(jbCullSphereAutoScale(&origin, &placed, 0.0f), kJbCullCrossSides);
}

TEST_F(ViewTest, BoxCodes)
{
    const jbMatrix id = Identity();
    Perspective();
    // The extents are half sizes. Around x = 55 an extent of 1 covers 54 to 56, beyond the side
    // plane near 50, while an extent of 6 covers 49 to 61 and crosses it.
    const jbVector far = {0, 0, -50}, near = {0, 0, -1}, right = {55, 0, -50};
    EXPECT_EQ(jbCullBox(&far, &id, 1, 1, 1), kJbCullInside);
    EXPECT_EQ(jbCullBox(&near, &id, 1, 1, 1), kJbCullCrossNear);
    EXPECT_EQ(jbCullBox(&right, &id, 1, 1, 1), kJbCullOutside);
    EXPECT_EQ(jbCullBox(&right, &id, 6, 1, 1), kJbCullCrossSides);
    Ortho();
    const jbVector side = {0, 9.5f, -50};
    EXPECT_EQ(jbCullBox(&side, &id, 1, 1, 1), kJbCullCrossSides);
    // Shrinking only the y extent changes the answer: 9.5 + 0.25 = 9.75 stays below the edge at
    // 10, so the axes are tested with their own extents.
    EXPECT_EQ(jbCullBox(&side, &id, 1, 0.25f, 1), kJbCullInside);
    const float record[3] = {0, 12, -50};
    EXPECT_EQ(jbCullBoxRecord(record, 1, 1, 1, &id), kJbCullOutside);
}

TEST_F(ViewTest, PlacedModelBounds)
{
    Perspective();
    jbtest::TestModel t(1);
    t.model.boundRadius = 1.0f;
    t[0].translation = {0, 0, -50};
    const jbMatrix id = Identity();
    // The bounds calls return plain numbers: 2 inside, 1 outside, 0 crossing and -1 when the
    // motion has no node data.
    EXPECT_EQ(jbCullBoundsAtRest(t.get(), &id), 2);
    t[0].translation = {0, 0, 50};
    EXPECT_EQ(jbCullBoundsAtRest(t.get(), &id), 1);
    t[0].flags = kJbNodeNoTranslation; // at the eye: crossing
    EXPECT_EQ(jbCullBoundsAtRest(t.get(), &id), 0);

    // The motion moves the root to z = -50 at frame 5.
    t[0].flags = 0;
    // Both keys hold -50, so interpolation gives -50 at frame 5. The rest translation is still z =
    // 50, which is outside, so a result of 2 can only come from the motion.
    jbKeyF1 keys[2] = {{0, {.f = -50}}, {10, {.f = -50}}};
    jbtest::TestMotion motion(kJbMotionNodes | jbtest::kFree, 0, 10);
    motion.Add(kJbTargetTransZ, kJbInterpLinear | jbtest::kFree, 0, keys, 2);
    EXPECT_EQ(jbCullBoundsWithMotion(t.get(), motion.get(), 5, &id), 2);
    EXPECT_EQ(jbCullBoundsWithMotionTime(t.get(), motion.get(), 5, &id), 2);
    EXPECT_EQ(jbCullBoundsWithMotion(t.get(), nullptr, 5, &id), 1) << "no motion: the rest transform";
    jbtest::TestMotion camera(kJbMotionCamera, 0, 10);
    EXPECT_EQ(jbCullBoundsWithMotion(t.get(), camera.get(), 5, &id), -1);
}

TEST_F(ViewTest, NodeHookMarksCulledNodesAndSubtrees)
{
    Perspective();
    jbtest::TestModel t(4);
    // Node 0 is the root, with children 1 and 3; node 2 hangs below node 1.
    t.Parent(1, 0).Parent(2, 1).Parent(3, 0);
    for (int i = 0; i < 4; ++i) {
        t[i].skinIndex = static_cast<int16_t>(i);
        t[i].boundRadius = 1.0f;
    }
    jbMatrix outside, inside;
    jbMakeTranslationMatrix(&outside, 0, 0, 10);
    jbMakeTranslationMatrix(&inside, 0, 0, -50);

    uint32_t flags[4] = {};
    // The mark has to reach node 2 through its parent but must leave node 3, a sibling of the
    // hidden node, untouched.
    t[1].flags = kJbNodeSubtreeHidden;
    jbCullNodeHook(flags, t.model.nodes, 1, &outside, 1.0f, 0x1);
    EXPECT_EQ(flags[1], 1u) << "hidden subtree: not tested";
    EXPECT_EQ(flags[2], 1u);
    EXPECT_EQ(flags[3], 0u);

    // The hidden flag is cleared first, otherwise nodes 1 and 2 would be marked for that reason
    // and not because the root was culled.
    t[1].flags = 0;
    uint32_t culled[4] = {};
    jbCullNodeHook(culled, t.model.nodes, 0, &outside, 1.0f, 0x8);
    EXPECT_EQ(culled[0], 16u | 1u);
    EXPECT_EQ(culled[1], 17u);
    EXPECT_EQ(culled[2], 17u);
    EXPECT_EQ(culled[3], 17u);
    uint32_t marked[4] = {};
    jbCullNodeHook(marked, t.model.nodes, 0, &outside, 1.0f, 0x2);
    EXPECT_EQ(marked[0], 16u | 0x400u);
    EXPECT_EQ(marked[1], 0u) << "subtrees only with 0x8";
    jbCullNodeHook(marked, t.model.nodes, 0, &outside, 1.0f, 0x2);
    EXPECT_EQ(marked[0], 16u | 0x400u) << "a marked node is not tested again";

    // A node without a skin slot is tested only with 0x8.
    uint32_t slotless[4] = {};
    t[3].skinIndex = -1;
    jbCullNodeHook(slotless, t.model.nodes, 3, &outside, 1.0f, 0x1);
    EXPECT_EQ(slotless[3], 0u);

    // Box flag with hook 0x11: the box decides, not the (zero-radius) sphere.
    uint32_t box[4] = {};
    t[2].flags = kJbNodeCullBox;
    t[2].boundRadius = 0.0f;
    t[2].boxExtent = {1, 1, 1};
    jbCullNodeHook(box, t.model.nodes, 2, &outside, 1.0f, 0x11);
    EXPECT_EQ(box[2], 17u);
    jbCullNodeHook(box, t.model.nodes, 1, &inside, 1.0f, 0x1);
    EXPECT_EQ(box[1], static_cast<uint32_t>(kJbCullInside));

    // jbMarkSubtree: the node, its later siblings and all their descendants.
    uint32_t sub[4] = {};
    // With no hook bits this call leaves the flags at zero, but it is needed: jbMarkSubtree
    // receives neither the array nor the node table and works on those of the preceding hook call.
    jbCullNodeHook(sub, t.model.nodes, 0, &inside, 1.0f, 0);
    jbMarkSubtree(1, 0x80);
    EXPECT_EQ(sub[0], 0u);
    EXPECT_EQ(sub[1], 0x80u);
    EXPECT_EQ(sub[2], 0x80u);
    // Node 3 has had skinIndex -1 since the slotless check, so the mark is placed by node index
    // and not by skin slot.
    EXPECT_EQ(sub[3], 0x80u);
}

} // namespace
