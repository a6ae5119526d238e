// screenprim_display_test.cpp -- on Mesa: screen-space primitives (pixels of the screen, y down)
// land on their pixels whatever the environment's camera is, perspective included
#include <gtest/gtest.h>

#include <GL/gl.h>

#include "graphics/hybase.h"
#include "graphics/hycamera.h"
#include "graphics/hyenv.h"
#include "graphics/hyscreen.h"
#include "graphics/hytexture.h"
#include "graphics/testkit/objects_testing.h"
#include "graphicscore/testkit/glenv_testing.h"

namespace {

using jbtest::ReadPixel;
using jbtest::Rgba;

constexpr int kSize = jbtest::kSurface;
const Rgba kRed = {255, 0, 0, 255}, kGreen = {0, 255, 0, 255}, kBlack = {0, 0, 0, 255};

class ScreenPrimTest : public jbtest::GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        hytest::StartObjects();
        m_screen.SetViewport(0, 0, kSize, kSize);
        m_screen.SetCenter(kSize / 2, kSize / 2);
        m_env.m_pScreen = &m_screen;
        HySetCurrentEnv(&m_env);
    }
    void TearDown() override
    {
        HySetCurrentEnv(nullptr);
        if (m_camera != nullptr) {
            m_camera->Release();
        }
        for (int i = 0; i < 4; i++) {
            HyObjSweep();
        }
        hytest::StopObjects();
    }
    // A camera at (0, 0, 200) looking at the origin: perspective (fovy > 0) or orthographic (0).
    void UseCamera(int32_t fovy)
    {
        const jbVector eye = {0, 0, 200}, target = {0, 0, 0};
        m_camera = new HyCamera(&eye, &target, 0);
        m_camera->SetFovy(fovy);
        m_camera->SetNear(1.0f);
        m_camera->SetFar(10000.0f);
        m_env.m_pCamera = m_camera;
    }
    static void Queue(int32_t format, const HyPrimVertexEx* v, int32_t count, int32_t perPrimitive)
    {
        jbMatrix identity;
        jbIdentityMatrix(&identity);
        ASSERT_EQ(HyPrimBegin(), 1);
        HyPrimSetFormat(format, 0);
        HyPrimAddVerticesEx(v, count, perPrimitive, &identity);
        HyPrimEnd();
    }
    void Render()
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        m_env.Render(1);
        m_env.m_prims.clear();
    }

    hytest::FrameAreasScope m_areas;
    HyEnv m_env{16};
    HyScreen m_screen;
    HyCamera* m_camera = nullptr;
};

// Fovy 0x1DDD is the game's two-dimensional cameras' lens; 0 an orthographic box.
class ScreenPrimByCamera : public ScreenPrimTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(ScreenPrimByCamera, AQuadAndALineStripLandOnTheirPixels)
{
    UseCamera(GetParam());
    // The top-right quadrant in screen pixels (GL rows 16-31), near the camera's near plane.
    const uint32_t red = 0xFFFF0000u, green = 0xFF00FF00u;
    const HyPrimVertexEx quad[4] = {
        {16, 0, -1.5f, red}, {32, 0, -1.5f, red}, {16, 16, -1.5f, red}, {32, 16, -1.5f, red}};
    Queue(4, quad, 4, 4);
    // A horizontal line through row 24 from the top (GL row 7), left half only.
    const HyPrimVertexEx line[2] = {{0, 24.5f, -1.2f, green}, {12, 24.5f, -1.2f, green}};
    Queue(8, line, 2, 2);
    Render();
    EXPECT_EQ(ReadPixel(24, 24), kRed);
    EXPECT_EQ(ReadPixel(17, 17), kRed);
    EXPECT_EQ(ReadPixel(14, 24), kBlack);
    EXPECT_EQ(ReadPixel(24, 14), kBlack);
    EXPECT_EQ(ReadPixel(6, 7), kGreen);
    EXPECT_EQ(ReadPixel(6, 9), kBlack);
    EXPECT_EQ(ReadPixel(20, 7), kBlack);
}

INSTANTIATE_TEST_SUITE_P(Lens, ScreenPrimByCamera, ::testing::Values(0x1DDD, 0));

TEST_F(ScreenPrimTest, TheScreenCentreAndSizeMapThePixels)
{
    UseCamera(0x1DDD);
    // A 64 x 64 logical screen shown on the 32 x 32 surface: pixel (32, 0)-(64, 32) is the top right.
    m_screen.SetViewportOnly(0, 0, 64, 64);
    m_screen.SetCenter(32, 32);
    m_screen.SetScissor(0, 0, kSize, kSize);
    const uint32_t red = 0xFFFF0000u;
    const HyPrimVertexEx quad[4] = {
        {32, 0, -2.0f, red}, {64, 0, -2.0f, red}, {32, 32, -2.0f, red}, {64, 32, -2.0f, red}};
    Queue(4, quad, 4, 4);
    Render();
    EXPECT_EQ(ReadPixel(24, 24), kRed);
    EXPECT_EQ(ReadPixel(8, 24), kBlack);
    EXPECT_EQ(ReadPixel(24, 8), kBlack);
}

} // namespace
