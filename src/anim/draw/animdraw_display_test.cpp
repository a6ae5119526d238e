// animdraw_display_test.cpp -- on Mesa: screen quads placed by pixel, scaled about their centre by the
// matrix, and the strip drawer, read back from the window
#include <gtest/gtest.h>

#include <GL/gl.h>

#include "anim/draw/animdraw.h"
#include "graphics/hyenv.h"
#include "graphicscore/jbview.h"
#include "graphicscore/testkit/glenv_testing.h"
#include "tools/anim/animwriter.h"

namespace {

using jbtest::ReadPixel;
using jbtest::Rgba;

constexpr uint32_t kRed = 0xFF0000FFu;

class AnimDrawDisplayTest : public jbtest::GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        AnimDraw_ResetState();
        HySetCurrentEnv(&m_env);
        glViewport(0, 0, jbtest::kSurface, jbtest::kSurface);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glFrustum(-0.5, 0.5, -0.5, 0.5, 0.5, 10); // depth -1 lies inside
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    void TearDown() override
    {
        HySetCurrentEnv(nullptr);
        AnimDraw_ResetState();
    }
    // A quad over pixels [x0, x1) x [y0, y1) (y downwards) in one colour.
    static void Quad(AnimDrawVertex (&v)[4], float x0, float y0, float x1, float y1, uint32_t colour)
    {
        v[0] = {x0, y0, 0, colour, 0, 0};
        v[1] = {x0, y1, 0, colour, 0, 1};
        v[2] = {x1, y0, 0, colour, 1, 0};
        v[3] = {x1, y1, 0, colour, 1, 1};
    }
    void Draw(const AnimDrawVertex* v, int32_t count, const AnimMatrix* m)
    {
        AnimDraw_SetMode(2);
        AnimDraw_SetBlendType(3);
        AnimDraw_Begin(ANIMDRAW_NO_DEPTH_TEST);
        AnimDraw_ScreenQuad(v, count, m);
        AnimDraw_End();
        glFinish();
    }
    // Pixel rows counted from the top, as the vertices are.
    static Rgba At(int x, int yFromTop) { return ReadPixel(x, jbtest::kSurface - 1 - yFromTop); }
    HyEnv m_env;
};

TEST_F(AnimDrawDisplayTest, ScreenQuadCoversItsPixels)
{
    AnimDrawVertex v[4];
    Quad(v, 8, 4, 24, 12, kRed);
    Draw(v, 4, nullptr);
    EXPECT_EQ(At(16, 8), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(At(9, 5), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(At(6, 8), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(At(16, 14), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(At(25, 8), (Rgba{0, 0, 0, 255}));
}

TEST_F(AnimDrawDisplayTest, MatrixScalesAboutTheCentreAndMovesBy12And13)
{
    AnimDrawVertex v[4];
    Quad(v, 8, 8, 24, 24, kRed); // centre (16, 16), 16 pixels wide
    AnimMatrix m;
    AnimMatrix_Identity(&m);
    m.m[0] = 0.5f; // half as wide
    m.m[12] = -8;  // 8 pixels to the left
    Draw(v, 4, &m);
    EXPECT_EQ(At(8, 16), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(At(5, 16), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(At(3, 16), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(At(13, 16), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(At(8, 9), (Rgba{255, 0, 0, 255})); // full height
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
}

TEST_F(AnimDrawDisplayTest, NothingWithoutAnEnvironment)
{
    HySetCurrentEnv(nullptr);
    AnimDrawVertex v[4];
    Quad(v, 0, 0, 32, 32, kRed);
    Draw(v, 4, nullptr);
    EXPECT_EQ(At(16, 16), (Rgba{0, 0, 0, 255}));
}

// Under the identity view and this frustum, depth -2 shows x and y in -2 .. 2: 8 pixels a unit.
TEST_F(AnimDrawDisplayTest, BillboardsFaceTheCameraTurnedByTheirRotation)
{
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    AnimBillboard b = {};
    b.z = -2.0f;
    b.r = 255;
    b.a = 255;
    b.width = 2.0f;  // 16 pixels
    b.height = 1.0f; // 8 pixels
    b.ub = b.vb = 1.0f;
    AnimDraw_Billboards(&b, 1, nullptr);
    glFinish();
    EXPECT_EQ(At(22, 16), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(At(16, 10), (Rgba{0, 0, 0, 255}));

    glClear(GL_COLOR_BUFFER_BIT);
    b.rotation = 0x4000; // a quarter turn: now 8 wide and 16 tall
    AnimMatrix m;
    AnimMatrix_Identity(&m);
    m.m[12] = 0.5f; // 4 pixels to the right
    AnimDraw_Billboards(&b, 1, &m);
    glFinish();
    EXPECT_EQ(At(20, 10), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(At(26, 16), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(At(13, 16), (Rgba{0, 0, 0, 255}));

    // Nothing in a depth-only pass.
    glClear(GL_COLOR_BUFFER_BIT);
    AnimDraw_SetPassSource([] { return int32_t(1); });
    AnimDraw_Billboards(&b, 1, &m);
    AnimDraw_SetPassSource(nullptr);
    glFinish();
    EXPECT_EQ(At(20, 10), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
}

TEST_F(AnimDrawDisplayTest, LinesAndTheTwoDimensionalStrip)
{
    const AnimVec line[2] = {{-1.0f, 0.0625f, -2.0f}, {1.0f, 0.0625f, -2.0f}}; // the middle of row 16
    const float green[4] = {0, 1, 0, 1};
    AnimDraw_Lines(line, 2, green, nullptr);
    glFinish();
    EXPECT_EQ(ReadPixel(16, 16), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(ReadPixel(16, 20), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(ReadPixel(26, 16), (Rgba{0, 0, 0, 255})) << "the line ends at x = 1";

    // The 2D drawer places pixels by the graphics core's own view; its buffer is runtime memory.
    AnimRuntimeScope runtime(1u << 20);
    glClear(GL_COLOR_BUFFER_BIT);
    jbResetView(jbtest::kSurface, jbtest::kSurface);
    jbMatrix projection;
    jbPerspectiveMatrix(&projection, 0x4000, 1.0f, 0.5f, 100.0f);
    jbSetProjection(&projection, 0);
    jbSetClipRange(0.5f, 100.0f);
    AnimDrawVertex v[4];
    Quad(v, 4, 4, 12, 12, 0x0000FFFFu); // blue
    AnimMatrix m;
    AnimMatrix_Identity(&m);
    m.m[12] = 8.0f;
    AnimDraw_SetMode(6);
    AnimDraw_SetBlendType(3);
    AnimDraw_Begin(ANIMDRAW_NO_DEPTH_TEST);
    AnimDraw_Strip2D(v, 4, &m);
    AnimDraw_End();
    glFinish();
    EXPECT_EQ(At(16, 8), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(At(8, 8), (Rgba{0, 0, 0, 255})) << "moved by m12";
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
}

} // namespace
