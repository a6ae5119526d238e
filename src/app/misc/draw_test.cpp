// draw_test.cpp -- drawing helpers through the recording stand-ins of sprites, layers and
// immediate primitives
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "app/misc/draw.h"
#include "graphics/hyenv.h"
#include "graphics/hyframe.h"
#include "graphics/hytexture.h"
#include "graphics/testkit/objects_testing.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/sprite.h"

namespace {

// Runs the drawing helpers and reads back what they left in recording objects, so no pixels are
// involved. Sprite helpers are checked through RecordingSprite, which logs the state it is
// evaluated in. Quad, rectangle, disc and capsule helpers are checked through the m_prims trace of
// the environment they draw into, where each record holds the flags, matrix and vertices as they
// were when queued. Most tests then look at the live sprite or environment again, because a helper
// has to put back what it changed. The state set up beforehand therefore differs from what the
// helper uses, so that a missing restore shows.
struct Evaluation {
    int32_t clip;
    float frame;
    int32_t visible, draw;
    bool operator==(const Evaluation&) const = default;
};

class RecordingSprite : public CSprite {
public:
    // The state is logged before the base class runs, so an entry holds exactly what the helper
    // had set at the moment of the call.
    int32_t Evaluate(int32_t arg) override
    {
        evaluations.push_back({GetClip(), GetFrame(), IsVisible(), GetDrawEnable()});
        return CSprite::Evaluate(arg);
    }
    std::vector<Evaluation> evaluations;
};

TEST(DrawSprites, SpriteCellEvaluatesOnceAndRestores)
{
    RecordingSprite s;
    s.SetClip(2);
    s.SetFrame(7.5f);
    s.SetVisible(0);
    s.SetDrawEnable(0);
    WzMisc::DrawSpriteCell(&s, 4, 3);
    WzMisc::DrawSpriteCellF(&s, 5, 2.5f);
    // Both entries show visible and draw enable as 1 although the sprite had them at 0: the helper
    // switches them on for the evaluation and back afterwards. The fractional frame 2.5 must
    // arrive without rounding.
    const std::vector<Evaluation> want = {{4, 3.0f, 1, 1}, {5, 2.5f, 1, 1}};
    EXPECT_EQ(s.evaluations, want);
    EXPECT_EQ(s.GetClip(), 2);
    EXPECT_EQ(s.GetFrame(), 7.5f);
    EXPECT_EQ(s.IsVisible(), 0); // hidden before, hidden after
    EXPECT_EQ(s.GetDrawEnable(), 0);
}

TEST(DrawSprites, NumbersAsDigitCells)
{
    // The frames are listed units first, so 1205 gives 5, 0, 2, 1 and the two unused places of its
    // six draw nothing. Zero still draws one digit, a negative value counts as 0, and a value too
    // large for its places becomes all nines: 123456 in three places shows 999. With no places
    // nothing is drawn.
    struct Case {
        int32_t value, digits;
        std::vector<int32_t> frames; // digit per clip, from the first clip on
    } cases[] = {
        {1205, 6, {5, 0, 2, 1}},
        {0, 3, {0}},
        {123456, 3, {9, 9, 9}},
        {-5, 2, {0}},
        {7, 0, {}},
        {2147483647, 12, {7, 4, 6, 3, 8, 4, 7, 4, 1, 2}}, // no overflow of the nines
    };
    for (const Case& c : cases) {
        RecordingSprite s;
        s.SetClip(1);
        s.SetFrame(3.0f);
        // A speed other than 1.0 is needed here to see that DrawNumber does not restore it. A
        // caller that runs the sprite at another speed has to set it again after drawing a number.
        s.SetSpeed(2.5f);
        s.SetVisible(0);
        WzMisc::DrawNumber(&s, 10, c.value, c.digits);
        ASSERT_EQ(s.evaluations.size(), c.frames.size()) << c.value;
        for (size_t j = 0; j < c.frames.size(); j++) {
            EXPECT_EQ(s.evaluations[j], (Evaluation{int32_t(10 + j), float(c.frames[j]), 1, 1})) << c.value << " " << j;
        }
        EXPECT_EQ(s.GetClip(), 1);
        EXPECT_EQ(s.GetFrame(), 3.0f);
        EXPECT_EQ(s.IsVisible(), 0);
        EXPECT_EQ(s.GetSpeed(), 1.0f); // the one thing left changed
    }
}

class DrawPrims : public testing::Test {
protected:
    // Layer 10 gets the flag word 0x40, which differs from the 0x800 the helpers queue with, so
    // both the switch and the way back can be seen.
    void SetUp() override
    {
        DrawLayer_Create();
        m_env = DrawLayer_Select(10);
        m_env->GetAttr()->m_uFlags = 0x40;
    }
    void TearDown() override { DrawLayer_Destroy(); }
    // The two scopes are declared before the textures, and members are destroyed in reverse order
    // after TearDown. They therefore outlive both the layers and m_set and m_tex; moving them
    // below would break that.
    hytest::ObjectManagerScope m_objects; // the layers' targets are deleted with it
    hytest::FrameAreasScope m_areas;      // the helpers' records live there

    // The environment's state must be as it was after every helper.
    void ExpectRestored(HyEnv* env, uint32_t flags)
    {
        EXPECT_EQ(env->GetAttr()->m_uFlags, flags);
        // Depth 0 shows that each matrix push was popped. The comparison with the identity below
        // also catches a matrix that was changed in place without a push.
        EXPECT_EQ(env->MatrixDepth(), 0);
        jbMatrix id;
        jbIdentityMatrix(&id);
        for (int i = 0; i < 16; i++) {
            EXPECT_EQ(env->GetMatrix()->m[i], id.m[i]);
        }
    }

    HyEnv* m_env = nullptr;
    HyTexture m_set;
    HyTexSetFile m_tex;
};

TEST_F(DrawPrims, TexturedQuadIsQueuedAtItsOrderDepth)
{
    // Order 5 gives -1.01 - 5 * 0.0001 = -1.0105 and order 4 gives -1.0104. The records stay in
    // call order: the helper does not sort them by depth.
    WzMisc::DrawTexQuad(100, 50, 20, 10, &m_set, 5, 0x80FF0000, 0);
    WzMisc::DrawTexQuad(100, 50, 20, 10, &m_set, 4, 0x80FF0000, 0);
    ASSERT_EQ(m_env->m_prims.size(), 2u);
    const HyPrimTrace& p = m_env->m_prims[0];
    EXPECT_EQ(p.closed, 1);
    EXPECT_EQ(p.drawMode, 3);
    EXPECT_EQ(p.format, 3);
    EXPECT_EQ(p.translucent, 1);
    EXPECT_EQ(p.modeBitsLo, -1);
    EXPECT_EQ(p.textureSet, &m_set);
    EXPECT_EQ(p.textureIndex, 0);
    EXPECT_EQ(p.attr.m_uFlags, 0x800u); // the flag word alone while queued
    EXPECT_FLOAT_EQ(p.envMatrix.m[14], -1.0105f);
    EXPECT_FLOAT_EQ(m_env->m_prims[1].envMatrix.m[14], -1.0104f);
    EXPECT_FLOAT_EQ(WzMisc::OrderDepth(0), -1.01f);
    EXPECT_FLOAT_EQ(WzMisc::OrderDepth(100), -1.02f);

    ASSERT_EQ(p.batches.size(), 1u);
    const HyPrimBatch& b = p.batches[0];
    EXPECT_EQ(b.textured, 1);
    EXPECT_EQ(b.perPrimitive, 4);
    for (int i = 0; i < 16; i++) {
        // The batch keeps the base matrix; the order's depth is found in the environment matrix
        // and in the vertices instead.
        EXPECT_EQ(b.matrix.m[i], HyBaseMatrix.m[i]);
    }
    // The vertices lie at the order's depth as well (the screen pass places them by it).
    const float want[4][5] = {
        {90, 45, -1.0105f, 0, 0}, {110, 45, -1.0105f, 1, 0}, {90, 55, -1.0105f, 0, 1}, {110, 55, -1.0105f, 1, 1}};
    // The corners run left top, right top, left bottom, right bottom. The centre 100 with width 20
    // gives x from 90 to 110, the centre 50 with height 10 gives y from 45 to 55. Vertices 0 and 3
    // are thus opposite corners, which is why the tests below compare just these two.
    ASSERT_EQ(b.vertices.size(), 4u);
    for (int i = 0; i < 4; i++) {
        const HyPrimVertex& v = b.vertices[size_t(i)];
        EXPECT_EQ(v.x, want[i][0]);
        EXPECT_EQ(v.y, want[i][1]);
        EXPECT_FLOAT_EQ(v.z, want[i][2]);
        EXPECT_EQ(v.u, want[i][3]);
        EXPECT_EQ(v.v, want[i][4]);
        EXPECT_EQ(v.colour, 0x80FF0000u);
    }
    ExpectRestored(m_env, 0x40);
}

TEST_F(DrawPrims, TextureOnlyKeepsTheCurrentEnvironmentAndIgnoresTheColour)
{
    HyEnv offscreen;
    // With textureOnly set the quad must land in whichever environment is current, here one that
    // belongs to no layer. Its vertices carry 0x08FFFFFF in place of the colour passed in.
    HySetCurrentEnv(&offscreen);
    WzMisc::DrawTexQuad(0, 0, 8, 8, &m_set, 1, 0xFF123456, 1);
    ASSERT_EQ(offscreen.m_prims.size(), 1u);
    const HyPrimTrace& p = offscreen.m_prims[0];
    EXPECT_EQ(p.translucent, 0);
    EXPECT_EQ(p.modeBitsLo, 0);
    EXPECT_EQ(p.batches[0].vertices[0].colour, 0x08FFFFFFu);
    EXPECT_EQ(m_env->m_prims.size(), 0u);

    WzMisc::DrawTexQuad(0, 0, 8, 8, &m_set, 1, 0xFF123456, 0); // selects the layer again
    EXPECT_EQ(offscreen.m_prims.size(), 1u);
    ASSERT_EQ(m_env->m_prims.size(), 1u);
    EXPECT_EQ(m_env->m_prims[0].batches[0].vertices[0].colour, 0xFF123456u);
}

TEST_F(DrawPrims, TexturedQuadMembers)
{
    jbMatrix moved;
    jbIdentityMatrix(&moved);
    // Elements 12 and 13 hold the x and y translation. The matrix case expects 3 and 4 in the
    // environment matrix while its vertices stay at 8 to 12 and 17 to 23, so the move is not
    // worked into the corners.
    moved.m[12] = 3;
    moved.m[13] = 4;
    // One row per helper, all given x 10, y 20, width 4 and height 6. The centred ones reach from
    // (8, 17) to (12, 23), the corner one from (10, 20) to (14, 26). The uv row adds its extents
    // to the start: 0.25 + 0.5 = 0.75 and 0.5 + 0.5 = 1.0. The rgba row packs alpha on top, so
    // 0x11, 0x22, 0x33, 0x44 become 0x44112233.
    struct Case {
        const char* what;
        std::function<void()> draw;
        int32_t layer;
        float depth;
        int32_t format, translucent, drawMode;
        bool set;
        uint32_t colour;
        float left, top, right, bottom, u0, v0, u1, v1;
        float moveX, moveY;
    } cases[] = {
        {"object", [&] { WzMisc::DrawTexQuadObj(10, 20, 4, 6, &m_tex, 7, 0xFF00FF00, 0); }, 10, -1.0107f, 3, 1, 3,
         false, 0xFF00FF00, 8, 17, 12, 23, 0, 0, 1, 1, 0, 0},
        {"matrix", [&] { WzMisc::DrawTexQuadMatrix(&moved, 10, 20, 4, 6, &m_set, 7, 0xFF00FF00, 0); }, 10, -1.0107f, 3,
         1, 3, true, 0xFF00FF00, 8, 17, 12, 23, 0, 0, 1, 1, 3, 4},
        {"uv", [&] { WzMisc::DrawTexQuadUv(10, 20, 4, 6, 0.25f, 0.5f, 0.5f, 0.5f, &m_tex, 7, 0xFF0000FF); }, 10,
         -1.0107f, 3, 1, 3, false, 0xFF0000FF, 8, 17, 12, 23, 0.25f, 0.5f, 0.75f, 1.0f, 0, 0},
        {"rgba", [&] { WzMisc::DrawTexQuadRgba(10, 20, 4, 6, &m_set, 7, 0x11, 0x22, 0x33, 0x44, 4); }, 10, -1.0107f, 3,
         1, 4, true, 0x44112233, 8, 17, 12, 23, 0, 0, 1, 1, 0, 0},
        {"corner", [&] { WzMisc::DrawTexQuadCorner(10, 20, 4, 6, &m_tex, 0xFFFFFFFF); }, 62, -1.21f, 3, 0, 3, false,
         0xFFFFFFFF, 10, 20, 14, 26, 0, 0, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        // The corner helper leaves layer 62 selected, so each round has to choose layer 10 again.
        // The flags are read per layer because SetUp changed those of layer 10 only.
        DrawLayer_Select(10);
        HyEnv* env = DrawLayer_Get(c.layer);
        env->m_prims.clear();
        const uint32_t flags = env->GetAttr()->m_uFlags;
        c.draw();
        EXPECT_EQ(DrawLayer_GetCurrentIndex(), c.layer) << c.what;
        ASSERT_EQ(env->m_prims.size(), 1u) << c.what;
        const HyPrimTrace& p = env->m_prims[0];
        EXPECT_FLOAT_EQ(p.envMatrix.m[14], c.depth) << c.what;
        EXPECT_EQ(p.envMatrix.m[12], c.moveX) << c.what;
        EXPECT_EQ(p.envMatrix.m[13], c.moveY) << c.what;
        EXPECT_EQ(p.attr.m_uFlags, 0x800u) << c.what;
        EXPECT_EQ(p.format, c.format) << c.what;
        EXPECT_EQ(p.translucent, c.translucent) << c.what;
        EXPECT_EQ(p.drawMode, c.drawMode) << c.what;
        // A record names either a texture set or a single texture; the other pointer has to be
        // null.
        EXPECT_EQ(p.textureSet, c.set ? &m_set : nullptr) << c.what;
        EXPECT_EQ(p.texture, c.set ? nullptr : &m_tex) << c.what;
        const std::vector<HyPrimVertex>& v = p.batches[0].vertices;
        EXPECT_EQ(v[0].colour, c.colour) << c.what;
        EXPECT_FLOAT_EQ(v[3].z, c.depth) << c.what;
        EXPECT_EQ(v[0].x, c.left) << c.what;
        EXPECT_EQ(v[0].y, c.top) << c.what;
        EXPECT_EQ(v[3].x, c.right) << c.what;
        EXPECT_EQ(v[3].y, c.bottom) << c.what;
        EXPECT_EQ(v[0].u, c.u0) << c.what;
        EXPECT_EQ(v[0].v, c.v0) << c.what;
        EXPECT_EQ(v[3].u, c.u1) << c.what;
        EXPECT_EQ(v[3].v, c.v1) << c.what;
        ExpectRestored(env, flags);
    }
}

TEST_F(DrawPrims, ThreeDimensionalQuadLeavesTheRenderStateAlone)
{
    // The box is centred on (1, 2, 3): x from 1 - 2 to 1 + 2, y from 2 - 3 to 2 + 3, z from 3 - 1
    // to 3 + 1. The depth changes between the top and bottom edges, so the quad leans. Unlike the
    // ordered quads it is queued with the caller's own flags and an unmoved matrix.
    WzMisc::DrawTexQuad3D(1, 2, 3, 4, 6, 2, &m_tex, 0xFFFFFFFF);
    ASSERT_EQ(m_env->m_prims.size(), 1u);
    const HyPrimTrace& p = m_env->m_prims[0];
    EXPECT_EQ(p.attr.m_uFlags, 0x40u);
    EXPECT_EQ(p.envMatrix.m[14], 0.0f);
    EXPECT_EQ(p.format, 1);
    EXPECT_EQ(m_env->m_iUniqueCount, 0);
    const std::vector<HyPrimVertex>& v = p.batches[0].vertices;
    EXPECT_EQ(v[0].x, -1.0f);
    EXPECT_EQ(v[0].y, -1.0f);
    EXPECT_EQ(v[0].z, 2.0f); // the top edge at z - d/2
    EXPECT_EQ(v[1].z, 2.0f);
    EXPECT_EQ(v[2].z, 4.0f); // the bottom edge at z + d/2
    EXPECT_EQ(v[3].x, 3.0f);
    EXPECT_EQ(v[3].y, 5.0f);
}

TEST_F(DrawPrims, RectanglesKeepIntegerCornersAndTheirSwitches)
{
    uint8_t* triple = m_env->GetAttr()->m_depthTestOn;
    // The mixed pattern 1, 0, 1 matters: a helper that put one common value back into all three
    // switches would pass with equal ones.
    triple[0] = 1;
    triple[1] = 0;
    triple[2] = 1;
    WzMisc::DrawRect(10, 20, 5, 3, 0xFF102030, 9);
    ASSERT_EQ(m_env->m_prims.size(), 1u);
    const HyPrimTrace& p = m_env->m_prims[0];
    EXPECT_EQ(p.attr.m_depthTestOn[0] | p.attr.m_depthTestOn[1] | p.attr.m_depthTestOn[2], 0);
    triple = m_env->GetAttr()->m_depthTestOn; // the block is copied on write
    EXPECT_EQ(triple[0], 1);
    EXPECT_EQ(triple[1], 0);
    EXPECT_EQ(triple[2], 1);
    EXPECT_EQ(p.format, 4);
    EXPECT_EQ(p.translucent, 1);
    const std::vector<HyPrimVertex>& v = p.batches[0].vertices;
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].x, 8.0f); // 10 - 5 / 2 in integers
    // The right edge is the left edge plus the full width, 8 + 5 = 13, and not 10 + 5 / 2 = 12. An
    // odd size keeps its width and sits half a unit off centre; vertically 20 - 3 / 2 = 19 and 19
    // + 3 = 22.
    EXPECT_EQ(v[3].x, 13.0f);
    EXPECT_EQ(v[0].y, 19.0f);
    EXPECT_EQ(v[3].y, 22.0f);
    EXPECT_FLOAT_EQ(v[0].z, -1.0109f);
    EXPECT_FLOAT_EQ(p.envMatrix.m[14], -1.0109f);
    EXPECT_EQ(p.batches[0].textured, 0);
    ExpectRestored(m_env, 0x40);

    m_env->m_prims.clear();
    // The outline is not centred: (1, 2) is its corner and (1 + 3, 2 + 4) the opposite one. The
    // fifth vertex repeats the first to close the line, and the depth is fixed, as there is no
    // order argument.
    WzMisc::DrawRectOutline(1, 2, 3, 4, 0xFFFFFFFF);
    const HyPrimBatch& o = m_env->m_prims[0].batches[0];
    EXPECT_EQ(m_env->m_prims[0].format, 8);
    EXPECT_EQ(o.perPrimitive, 5);
    const float outline[5][2] = {{1, 2}, {4, 2}, {4, 6}, {1, 6}, {1, 2}};
    ASSERT_EQ(o.vertices.size(), 5u);
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(o.vertices[size_t(i)].x, outline[i][0]);
        EXPECT_EQ(o.vertices[size_t(i)].y, outline[i][1]);
        EXPECT_FLOAT_EQ(o.vertices[size_t(i)].z, -1.00001f);
    }
}

TEST_F(DrawPrims, DiscsAndCapsules)
{
    WzMisc::DrawDisc(5, 6, 2, 0xFFFFFFFF, -3.0f);
    ASSERT_EQ(m_env->m_prims.size(), 1u);
    const HyPrimTrace& d = m_env->m_prims[0];
    EXPECT_EQ(d.format, 4);
    EXPECT_EQ(d.translucent, 0);
    const HyPrimBatch& t = d.batches[0];
    EXPECT_EQ(t.perPrimitive, 3);
    // Eight triangles of three vertices, each starting at the centre. That is why every third
    // vertex has distance 0 in the loop below and the other two lie on the radius.
    ASSERT_EQ(t.vertices.size(), 24u);
    EXPECT_NEAR(t.vertices[1].x, 7.0f, 1e-5); // the first corner at angle 0
    EXPECT_NEAR(t.vertices[1].y, 6.0f, 1e-5);
    for (size_t i = 0; i < 24; i++) {
        const float r = std::hypot(t.vertices[i].x - 5, t.vertices[i].y - 6);
        EXPECT_NEAR(r, i % 3 == 0 ? 0.0f : 2.0f, 1e-4) << i;
        EXPECT_EQ(t.vertices[i].z, -3.0f);
    }

    m_env->m_prims.clear();
    uint8_t* triple = m_env->GetAttr()->m_depthTestOn;
    // Discs switch the depth test on where DrawRect switches it off, so the test starts from all
    // zeros to see the change. Order 20 gives the depth -1.01 - 0.002 = -1.012.
    triple[0] = triple[1] = triple[2] = 0;
    WzMisc::DrawDiscOrdered(0, 0, 1, 0xFFFFFFFF, 20);
    EXPECT_EQ(m_env->m_prims[0].attr.m_depthTestOn[0] & m_env->m_prims[0].attr.m_depthTestOn[2], 1);
    EXPECT_FLOAT_EQ(m_env->m_prims[0].batches[0].vertices[0].z, -1.012f);
    triple = m_env->GetAttr()->m_depthTestOn; // the block is copied on write
    EXPECT_EQ(triple[0] | triple[1] | triple[2], 0);
    ExpectRestored(m_env, 0x40);

    // A horizontal capsule: the body is as thick as the ends.
    m_env->m_prims.clear();
    // These writes reach the live block only because triple was fetched again after the disc was
    // drawn. Starting from all ones shows that the capsule clears the middle switch while it is
    // queued.
    triple[0] = triple[1] = triple[2] = 1;
    WzMisc::DrawCapsuleOrdered(0, 0, 10, 0, 2, 0xFFFFFFFF, 3);
    ASSERT_EQ(m_env->m_prims.size(), 3u); // body and two ends
    const std::vector<HyPrimVertex>& body = m_env->m_prims[0].batches[0].vertices;
    ASSERT_EQ(body.size(), 4u);
    // Vertices 0 and 1 are the two sides at the start of the line, 2 lies at its far end. A half
    // width of 2 makes the body 4 thick.
    EXPECT_NEAR(std::fabs(body[0].y - body[1].y), 4.0f, 1e-4);
    EXPECT_NEAR(body[0].x, 0.0f, 1e-4);
    EXPECT_NEAR(body[2].x, 10.0f, 1e-4);
    EXPECT_EQ(m_env->m_prims[0].attr.m_depthTestOn[1], 0);
    EXPECT_EQ(m_env->m_prims[1].batches[0].vertices.size(), 24u);
    triple = m_env->GetAttr()->m_depthTestOn;
    EXPECT_EQ(triple[0] & triple[1] & triple[2], 1);
    ExpectRestored(m_env, 0x40);

    // A slanted one: the side offset is perpendicular to the axis and half the width long.
    m_env->m_prims.clear();
    WzMisc::DrawCapsule(1, 1, 4, 5, 1.5f, 0xFFFFFFFF, 0.0f);
    const std::vector<HyPrimVertex>& slant = m_env->m_prims[0].batches[0].vertices;
    const float ox = slant[0].x - 1, oy = slant[0].y - 1;
    // The axis is (3, 4) with length 5, so the offset is (-1.2, 0.9) or its opposite: -1.2 * 3 +
    // 0.9 * 4 = 0, and its length is 1.5. Either side is accepted.
    EXPECT_NEAR(ox * 3 + oy * 4, 0.0f, 1e-3);
    EXPECT_NEAR(std::hypot(ox, oy), 1.5f, 1e-3);
}

TEST_F(DrawPrims, RenderTargetPair)
{
    HyEnv env;
    HyFBOFrameBuffer fbo;
    const WzRenderTargetPair pair{&env, &fbo};
    // Nothing was queued in env, so the one rendering counted below comes from BeginRenderTarget
    // itself.
    WzMisc::BeginRenderTarget(&pair);
    EXPECT_EQ(env.m_iRendered, 1) << "the empty environment was drawn into the target once";
}

} // namespace
