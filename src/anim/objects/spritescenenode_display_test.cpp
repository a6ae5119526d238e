// spritescenenode_display_test.cpp -- on Mesa: the scene player's elements as screen quads: the
// parallelogram of corners 0, 1, 2, the element's own texture, the 0x400 swap, mirrors, colour
// factors and additive elements, read back from the window
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdlib>
#include <vector>

#include "anim/draw/animdraw.h"
#include "anim/objects/spritescenenode.h"
#include "anim/sprite/internal/spritetestdata.h"
#include "graphics/hyenv.h"
#include "graphicscore/jbdraw.h"
#include "graphicscore/jbmesh.h"
#include "graphicscore/testkit/glenv_testing.h"

namespace {

using jbtest::ReadPixel;
using jbtest::Rgba;

// One layout of n plain nodes: a player has n elements.
DblkScene Nodes(int32_t n)
{
    DblkScene s;
    DblkLayout l;
    for (int32_t i = 0; i < n; ++i) {
        DblkNode node;
        node.id = i;
        node.part = i;
        DblkPart part;
        part.id = i;
        l.nodes.push_back(node);
        l.parts.push_back(part);
    }
    s.layouts = {l};
    s.clips = {DblkClip{60, {}}};
    return s;
}

class ScenePlayerDisplayTest : public jbtest::GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        AnimDraw_ResetState();
        HySetCurrentEnv(&m_env);
        glViewport(0, 0, jbtest::kSurface, jbtest::kSurface);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glFrustum(-0.5, 0.5, -0.5, 0.5, 0.5, 10);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_DEPTH_TEST);
        // Texture 0: red | green (two texels), 1: blue, 2: white.
        const uint8_t texels[3][8] = {{255, 0, 0, 255, 0, 255, 0, 255},
                                      {0, 0, 255, 255, 0, 0, 255, 255},
                                      {255, 255, 255, 255, 255, 255, 255, 255}};
        glGenTextures(3, m_names);
        for (int i = 0; i < 3; ++i) {
            glBindTexture(GL_TEXTURE_2D, m_names[i]);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels[i]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        }
        m_listBlock.resize(size_t(jbTexListSize(3)));
        jbInitTexList(&m_list, 3, m_listBlock.data());
        for (int i = 0; i < 3; ++i) {
            m_list->entries[i].name = m_names[i];
        }
        m_player.SetCellChartOf(&m_data.chart);
        m_player.SetAnimationOf(&m_data.scene);
        m_player.SetTexList(m_list);
        ASSERT_EQ(m_player.GetElementCount(), 2);
        jbSetDrawBlendMode(1);
        // Fixed-function texturing is the caller's switch, as in the graphics core's own drawing.
        glEnable(GL_TEXTURE_2D);
    }
    void TearDown() override
    {
        glDisable(GL_TEXTURE_2D);
        glDeleteTextures(3, m_names);
        HySetCurrentEnv(nullptr);
        AnimDraw_ResetState();
    }
    // Element i as a rectangle (x0, y0)-(x1, y1) in pixels, corners 0 top left, 1 bottom left,
    // 2 top right, 3 bottom right.
    SpriteElementState& Element(int32_t i, float x0, float y0, float x1, float y1, int32_t texture)
    {
        SpriteElementState& e = *m_player.GetElementState(i);
        e = SpriteElementState{};
        e.present = e.visible = 1;
        e.corner[0] = {x0, y0};
        e.corner[1] = {x0, y1};
        e.corner[2] = {x1, y0};
        e.corner[3] = {x1, y1};
        for (uint32_t& c : e.cornerColour) {
            c = 0xFFFFFFFFu;
        }
        e.texture = texture;
        e.cell = {0.0f, 0.0f, 1.0f, 1.0f};
        return e;
    }
    void Hide(int32_t i) { m_player.GetElementState(i)->visible = 0; }
    int32_t Draw(const AnimMatrix* m = nullptr)
    {
        const int32_t n = m_player.Draw(0, m);
        glFinish();
        return n;
    }
    static Rgba At(int x, int yFromTop) { return ReadPixel(x, jbtest::kSurface - 1 - yFromTop); }
    static bool Near(const Rgba& a, const Rgba& b)
    {
        return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1;
    }

    HyEnv m_env;
    SpriteTestData m_data{Nodes(2)};
    CAnimScenePlayer m_player;
    GLuint m_names[3] = {};
    std::vector<uint8_t> m_listBlock;
    jbTexList* m_list = nullptr;
};

const Rgba kBlack = {0, 0, 0, 255}, kRed = {255, 0, 0, 255}, kGreen = {0, 255, 0, 255}, kBlue = {0, 0, 255, 255};

TEST_F(ScenePlayerDisplayTest, ParallelogramOfCornersZeroOneTwoWithTheElementsTexture)
{
    SpriteElementState& e = Element(0, 4, 4, 20, 4, 1);
    e.corner[1] = {8, 12};    // bottom left leans right
    e.corner[3] = {100, 100}; // never used
    Hide(1);
    EXPECT_EQ(Draw(), 2) << "a hidden element still counts";
    EXPECT_EQ(At(12, 8), kBlue) << "texture 1 of the list: the element's own index";
    EXPECT_EQ(At(22, 11), kBlue) << "the fourth corner is c1 + c2 - c0 = (24, 12)";
    EXPECT_EQ(At(5, 11), kBlack) << "left of the leaning edge";
    EXPECT_EQ(At(26, 8), kBlack);
    EXPECT_EQ(At(12, 14), kBlack);
    EXPECT_EQ(AnimDraw_GetState().invalidated, 1u) << "the cache is told the state changed";

    // An index outside the list takes entry 0.
    glClear(GL_COLOR_BUFFER_BIT);
    Element(0, 4, 4, 20, 12, 9);
    Draw();
    EXPECT_EQ(At(6, 8), kRed);
    EXPECT_EQ(At(18, 8), kGreen);
}

TEST_F(ScenePlayerDisplayTest, SwapFlagAndMirrors)
{
    SpriteElementState& e = Element(0, 4, 4, 20, 12, 0);
    e.drawFlags = 0x400; // ua and ub swapped: mirrored horizontally
    Hide(1);
    Draw();
    EXPECT_EQ(At(6, 8), kGreen);
    EXPECT_EQ(At(18, 8), kRed);

    // Mirror x negates x; the matrix moves it back by 32: the quad covers 12..28, its first
    // corner (red) on the right.
    glClear(GL_COLOR_BUFFER_BIT);
    Element(0, 4, 4, 20, 12, 0);
    m_player.SetMirrorX(1);
    AnimMatrix m;
    AnimMatrix_Identity(&m);
    m.m[12] = 32.0f;
    Draw(&m);
    EXPECT_EQ(At(26, 8), kRed);
    EXPECT_EQ(At(14, 8), kGreen);
    EXPECT_EQ(At(8, 8), kBlack);

    // Mirror y the same way vertically, with a matrix that halves the height about the centre.
    glClear(GL_COLOR_BUFFER_BIT);
    m_player.SetMirrorX(0);
    m_player.SetMirrorY(1);
    Element(0, 4, 4, 20, 12, 1);
    AnimMatrix_Identity(&m);
    m.m[5] = 0.5f;
    m.m[13] = 32.0f; // y from -4..-12 to 28..20, centre 24, half height 2
    Draw(&m);
    EXPECT_EQ(At(12, 24), kBlue);
    EXPECT_EQ(At(12, 20), kBlack);
    EXPECT_EQ(At(12, 27), kBlack);
}

TEST_F(ScenePlayerDisplayTest, ColourFactorsAndAdditiveElements)
{
    Element(0, 4, 4, 20, 12, 2);
    Hide(1);
    const float factors[4] = {1.0f, 0.5f, 0.0f, 1.0f};
    m_player.SetColor(factors);
    Draw();
    EXPECT_TRUE(Near(At(12, 8), {255, 127, 0, 255})) << int(At(12, 8).g);

    // On a grey background: an additive element adds, a plain one covers.
    glClearColor(0.5f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    m_player.SetColor(std::vector<float>{1, 1, 1, 1}.data());
    Element(0, 4, 4, 14, 12, 1).drawFlags = 0x01;
    Element(1, 16, 4, 28, 12, 1);
    Draw();
    EXPECT_TRUE(Near(At(8, 8), {128, 0, 255, 255})) << int(At(8, 8).r);
    EXPECT_EQ(At(20, 8), kBlue);

    // The player's blend type instead of the elements' flags: additive when the cache changes to
    // it, normal blending when the cache is at that type already.
    m_player.SetFlagBits(ANIMSCENE_USE_BLEND_TYPE);
    m_player.SetBlendType(4);
    Element(0, 4, 4, 14, 12, 1);
    Hide(1);
    glClear(GL_COLOR_BUFFER_BIT);
    Draw();
    EXPECT_TRUE(Near(At(8, 8), {128, 0, 255, 255}));
    glClear(GL_COLOR_BUFFER_BIT);
    Draw();
    EXPECT_EQ(At(8, 8), kBlue);
}

} // namespace
