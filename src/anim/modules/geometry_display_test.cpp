// geometry_display_test.cpp -- on Mesa: the ribbon, the colour-ramp quad and the trail strip
// queue their primitives on the runtime's quad node, which draws them; read back from the window
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <vector>

#include "anim/draw/animdraw.h"
#include "anim/modules/testing/moduleharness.h"
#include "anim/objects/nodebinding.h"
#include "graphics/hyenv.h"
#include "graphicscore/testkit/glenv_testing.h"

namespace {

using H = AnimModuleHarness;
using jbtest::Rgba;

void AddEntry(AnimModuleDesc* m, uint32_t word, std::vector<AnimWord> fields)
{
    AnimParamRefDesc ref;
    ref.word = word;
    ref.list = false;
    for (const AnimWord& w : fields) {
        ref.keys.resize(1);
        const uint8_t* p = reinterpret_cast<const uint8_t*>(&w.bits);
        ref.keys[0].insert(ref.keys[0].end(), p, p + 4);
    }
    m->refs.push_back(ref);
}

// Sub-node n at (10 n - 10, 0, 0).
class CBones : public CSpriteBase {
public:
    int32_t AttachResource(CAnimResource*) override { return 0; }
    int32_t GetPartWorldMatrix(AnimMatrix* out, const AnimMatrix* in, int32_t part) override
    {
        *out = *in;
        out->m[12] += 10.0f * static_cast<float>(part) - 10.0f;
        return 1;
    }
};

// The modules on the harness, their primitives drawn by a quad node in place of its quad. The
// camera looks from (0, 0, 200) at the origin; world x and y in [-20, 20] fill the 32 pixels.
class GeometryDisplayTest : public jbtest::GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        AnimDraw_ResetState();
        HySetCurrentEnv(&m_env);
        glViewport(0, 0, jbtest::kSurface, jbtest::kSurface);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-20, 20, -20, 20, 1, 1000);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    void TearDown() override
    {
        HySetCurrentEnv(nullptr);
        AnimDraw_ResetState();
    }
    // One update and draw pass of the modules, then the quad node draws what they queued.
    void Play(H& h, int frames)
    {
        h.node.node = &m_quad;
        m_quad.m_pTexture = h.quad->m_pTexture;
        for (int i = 0; i < frames; ++i) {
            m_quad.Draw(0); // last frame's queue, forgotten
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            h.Update(1.0f);
            h.Draw(1.0f);
            h.Advance(1.0f);
        }
        m_quad.m_renderFlags |= ANIMDRAW_NO_DEPTH_TEST;
        m_quad.m_renderFlags |= SPRITE_RF_NO_QUAD;
        m_quad.Draw(0);
        glFinish();
    }
    static Rgba At(int x, int yFromTop) { return jbtest::ReadPixel(x, jbtest::kSurface - 1 - yFromTop); }

    HyEnv m_env;
    CAnimQuadNode m_quad;
};

TEST_F(GeometryDisplayTest, RibbonDrawsItsStrips)
{
    H h;
    AnimModuleDesc m = H::Module(600, {8, 0, 2, 1.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    AddEntry(&m, 6, {6.0f, 0.0f});
    for (uint32_t w : {7u, 8u, 9u}) {
        AddEntry(&m, w, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f}); // green
    }
    AddEntry(&m, 10, {0.0f, 0.0f});
    AddEntry(&m, 11, {0, 0});
    H::AddList(&m, 12,
               {{0.0f, 0, 0, -10.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
                {1.0f, 0, 0, 10.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}});
    ASSERT_TRUE(h.Load({m}, 1));
    Play(h, 2);
    EXPECT_EQ(At(16, 16), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(At(10, 15), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(At(16, 5), (Rgba{0, 0, 0, 255}));  // outside the width
    EXPECT_EQ(At(28, 16), (Rgba{0, 0, 0, 255})); // past the end
}

TEST_F(GeometryDisplayTest, ColourQuadDrawsItsCorners)
{
    H h;
    AnimModuleDesc m = H::Module(611, {2, 0, 0, 0, 0, 0.0f, 0.0f, 0, 0, 0, 0.0f, 0.0f, 1.0f, 1.0f, 0, 0, 0, 0, 0});
    const float corners[4][2] = {{8, 8}, {8, 24}, {24, 8}, {24, 24}};
    for (int i = 0; i < 4; ++i) {
        const float x = corners[i][0], y = corners[i][1];
        H::AddList(&m, 14 + i, {{x, y, x, y, 0, 10, 255.0f, 0.0f, 0.0f, 255.0f, 255.0f, 0.0f, 0.0f, 255.0f, 0, 10}});
    }
    ASSERT_TRUE(h.Load({m}, 1));
    // Screen vertices are unprojected through the GL projection at depth -1.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-0.5, 0.5, -0.5, 0.5, 0.5, 10);
    h.node.node = &m_quad;
    m_quad.m_pTexture = h.quad->m_pTexture;
    h.Frames(2);
    // The quad node still draws its screen-vertex group as a strip in the scene; the record goes
    // to the screen-quad drawer the group is meant for.
    const CSpriteQuad::Op* op = m_quad.m_pHead;
    ASSERT_NE(nullptr, op);
    ASSERT_EQ(2u, op->kind);
    AnimDraw_SetMode(2);
    AnimDraw_SetBlendType(m_quad.m_drawMode);
    AnimDraw_Begin(ANIMDRAW_NO_DEPTH_TEST);
    AnimDraw_ScreenQuad(op->data->vertices, op->data->count, op->data->useMatrix ? &m_quad.m_matrix : nullptr);
    AnimDraw_End();
    glFinish();
    EXPECT_EQ(At(16, 16), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(At(9, 9), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(At(4, 16), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(At(16, 27), (Rgba{0, 0, 0, 255}));
    m_quad.Draw(0); // the queue's nodes go back while the runtime heap is there
}

TEST_F(GeometryDisplayTest, TrailStripDrawsBetweenItsKeys)
{
    H h;
    CBones bones;
    h.layerAttachMode = 2;
    AnimModuleDesc m = H::Module(121, {8, 4, 0.0f, 5, 0, 0});
    std::vector<std::vector<AnimWord>> keys;
    for (int i = 0; i < 3; ++i) {
        keys.push_back({i, 8.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f}); // red, 8 wide
    }
    H::AddList(&m, 5, keys);
    ASSERT_TRUE(h.Load({m}, 1));
    h.layer.attach = &bones;
    Play(h, 1);
    // The pre-roll drew the trail out: the head at x 5, the tail back at key 0 (x -10), 8 wide.
    EXPECT_EQ(At(14, 16), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(At(10, 17), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(At(14, 10), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(At(24, 16), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(At(4, 16), (Rgba{0, 0, 0, 255}));
    h.layerAttachMode = 0;
}

} // namespace
