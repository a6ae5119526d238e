// scrdsp_display_test.cpp -- the common quiz screen on GL: the question window shrunk to 0.6 and
// both large score figures drawn by the manager in layer 61, read back from the surface
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <memory>

#include "displays/quizscreen/quizwindow.h"
#include "displays/quizscreen/scrdspmgr.h"
#include "framework/task/pntask.h"
#include "game/game_testing.h"
#include "graphicscore/testkit/glenv_testing.h"
#include "render/layers/drawlayer.h"
#include "render/layers/layers_testing.h"
#include "render/render.h"
#include "testing/quizscreenkit.h"

namespace {

using jbtest::ColorDistance;
using jbtest::ReadPixel;
using jbtest::Rgba;

constexpr int kSize = jbtest::kSurface; // 32 x 32 pixels

Rgba Colour(uint32_t argb) { return {int((argb >> 16) & 0xFF), int((argb >> 8) & 0xFF), int(argb & 0xFF), 255}; }

class QuizScreenPicture : public jbtest::GlTest {
protected:
    void SetUp() override
    {
        jbtest::GlTest::SetUp();
        m_layers = std::make_unique<rendertest::SquareLayers<kSize>>(); // textures go up at once
        wztest::SetFrameDelta(1.0f);
        m_game = std::make_unique<gametest::ScopedGame>();
        (*m_game)->m_GameType = 2; // the window's plain colours
    }
    void TearDown() override
    {
        m_tasks.reset();
        m_banks.reset();
        m_game.reset();
        m_layers.reset();
    }
    // One frame: the manager's update and draw, the window as display 80 runs it in layer 61,
    // and the picture.
    void Frame(CQuizWindow* w)
    {
        m_tasks->ExecPhase1();
        m_tasks->ExecPhase2();
        w->Update();
        m_tasks->ExecPhase3();
        const int32_t old = DrawLayer_GetCurrentIndex();
        DrawLayer_Select(61);
        w->Draw();
        DrawLayer_Select(old);
        m_tasks->ExecPhase4();
        m_tasks->SweepKilled();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        DrawLayer_RenderAll(-1);
        HyEnvEndFrame();
        DrawLayer_BeginFrame();
    }

    std::unique_ptr<rendertest::SquareLayers<kSize>> m_layers;
    std::unique_ptr<wztest::QuizScreenBanks> m_banks;
    std::unique_ptr<PnTaskSystem> m_tasks;
    std::unique_ptr<gametest::ScopedGame> m_game;
};

TEST_F(QuizScreenPicture, TheShrunkWindowAndBothScoreFiguresInLayer61)
{
    // The surface's layout: the own figure top left, the rival's top right, the window below,
    // 20 x 10 pixels about (16, 22).
    wzdev::QuizBankOptions o;
    o.elementPixels = 0;
    o.places["Quiz_Result_LagePoint_L"] = {6.0f, 6.0f};
    o.places["Quiz_Result_LagePoint_R"] = {26.0f, 6.0f};
    o.sizes["Quiz_Result_LagePoint_L"] = o.sizes["Quiz_Result_LagePoint_R"] = {8.0f, 8.0f};
    o.places["Wzv2_Quiz_Common_Window"] = {16.0f, 22.0f};
    o.sizes["Wzv2_Quiz_Common_Window"] = {20.0f, 10.0f};
    m_banks = std::make_unique<wztest::QuizScreenBanks>(o);
    m_tasks = std::make_unique<PnTaskSystem>();
    auto* root = new PnTask(m_tasks.get());
    ASSERT_EQ(ScrDspMgr_Create(root), 1);
    CQuizWindow window(16);
    window.SetPriority(5020);
    const int32_t own[5] = {25, 0, 0, 0, 0}, rival[5] = {-7 & 0xFFFF, 0, 0, 0, 0};
    ASSERT_EQ(ScrDspMgr_Request(DSP_LAGEPOINT_L, SCRDSP_START, own), 1);
    ASSERT_EQ(ScrDspMgr_Request(DSP_LAGEPOINT_R, SCRDSP_START, rival), 1);
    Frame(&window);
    window.Request(QUIZWIN_OPEN);
    for (int i = 0; i < 30; i++) {
        Frame(&window);
    }
    // Open: the window is 20 pixels wide (columns 6-25); rows count up from the bottom.
    const Rgba kWindow = Colour(wzdev::QuizCellColour(12));
    EXPECT_LE(ColorDistance(ReadPixel(8, kSize - 22), kWindow), 8);
    window.Request(QUIZWIN_SHRINK);
    for (int i = 0; i < 30; i++) {
        Frame(&window);
    }
    ASSERT_NEAR(window.GetScale(), 0.6f, 1e-6f);
    // At 0.6 it is 12 x 6 (columns 10-21, rows 19-24 from the top).
    EXPECT_GT(ColorDistance(ReadPixel(8, kSize - 22), kWindow), 64) << "no longer the window";
    EXPECT_LE(ColorDistance(ReadPixel(11, kSize - 22), kWindow), 8);
    EXPECT_LE(ColorDistance(ReadPixel(20, kSize - 22), kWindow), 8);
    EXPECT_GT(ColorDistance(ReadPixel(16, kSize - 27), kWindow), 64) << "nor below its 6 rows";
    // The figures: their own colours at their places (the manager drew its groups in layer 61).
    EXPECT_LE(ColorDistance(ReadPixel(6, kSize - 6), Colour(wzdev::QuizCellColour(12))), 8);
    EXPECT_LE(ColorDistance(ReadPixel(26, kSize - 6), Colour(wzdev::QuizCellColour(13))), 8);
    EXPECT_EQ(ColorDistance(ReadPixel(16, kSize - 6), Rgba{0, 0, 0, 255}), 0) << "nothing between them";
    ScrDspMgr_Delete();
    m_tasks->SweepKilled();
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
}

} // namespace
