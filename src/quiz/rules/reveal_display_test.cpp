// reveal_display_test.cpp -- the visual buzzer reveal on GL, frame by frame: what its effect target
// holds after the frame's draw, read back texel by texel (row 0 at the top of the target): the
// mosaic's picture at level 0 and 2 at rate 0 (its cells), the zoom at rate 1 (the whole picture)
// and the spotlights' darkness (a hole where the spot is)
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "displays/ingame/tutorial.h"
#include "framework/task/pntask.h"
#include "gameparam/gameparam.h"
#include "graphics/hyframe.h"
#include "graphics/hytexture.h"
#include "graphics/hytexunit.h"
#include "graphicscore/testkit/glenv_testing.h"
#include "quiz/rules/fastpanel.h"
#include "quizdata/question.h"
#include "quizdata/quiz_testing.h"
#include "quizdata/quizmgr.h"
#include "render/layers/layers_testing.h"
#include "render/layers/offscreen.h"
#include "render/render.h"
#include "testing/screenkit.h"

namespace {

using jbtest::Rgba;

class RevealDisplay : public jbtest::GlTest {
protected:
    void SetUp() override
    {
        jbtest::GlTest::SetUp();
        m_layers = std::make_unique<rendertest::SquareLayers<jbtest::kSurface>>();
        m_frame.resize(256u << 10);
        HyFrameSetup(m_frame.data(), uint32_t(m_frame.size()));
        wztest::SetFrameDelta(1.0f);
        g_pGameParam = new GameParam();
        m_spotBytes = rendertest::EffectPicture(true);
        m_spot = new HyTexture(m_spotBytes.data(), uint32_t(m_spotBytes.size()));
        m_tasks = std::make_unique<PnTaskSystem>();
        m_root = new PnTask(m_tasks.get());
        m_quiz = std::make_unique<quiztest::QuizEnv>(); // the quiz level's keeper
        QuizMgr_Links().tutorialRunning = Tutorial_IsRunning;
        QuizMgr_SetQuizLevel(0);
    }
    void TearDown() override
    {
        FastPanelSystem_Delete();
        m_tasks.reset();
        m_question.Clear();
        m_spot->Release();
        delete g_pGameParam;
        g_pGameParam = nullptr;
        m_quiz.reset();
        m_layers.reset();
        HyFrameSetup(nullptr, 0);
    }
    // A picture question of the pattern whose weight column is given (1 mosaic, 2 zoom, 3 spots).
    CFastPanelSystem* Ask(int32_t column, int32_t seed)
    {
        for (int32_t c = 0; c < 5; c++) {
            g_pGameParam->GazouSpQueRate1_Tbl[0][c] = c == column ? 1 : 0;
        }
        m_pictureBytes = rendertest::EffectPicture(false);
        m_question.Clear();
        m_question.SetText("これは何？");
        m_question.SetImage(new HyTexture(m_pictureBytes.data(), uint32_t(m_pictureBytes.size())));
        m_question.m_iFlags = 0x0C;
        HyTexSystemUploadAll();
        FastPanelSystem_Create(m_root);
        FastPanelSystem_SetQuestion(1000000, &m_question, seed);
        FastPanelSystem_Get()->m_pSpotTex = m_spot;
        FastPanelSystem_ShowRate();
        return FastPanelSystem_Get();
    }
    void Frames(int n, float rate)
    {
        for (int i = 0; i < n; i++) {
            FastPanelSystem_SetOpenRate(rate);
            m_tasks->ExecPhase2();
            m_tasks->ExecPhase3();
            m_tasks->ExecPhase4();
            m_tasks->SweepKilled();
            DrawLayer_RenderAll(-1);
            DrawLayer_BeginFrame();
        }
    }
    // The effect target's colour texture.
    void ReadTarget(const COffscreenTarget* t)
    {
        m_w = t->width;
        m_texels.assign(size_t(t->width) * size_t(t->height) * 4, 0);
        glBindTexture(GL_TEXTURE_2D, t->colour->GetGLName());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, m_texels.data());
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    Rgba Texel(int x, int y) const
    {
        const uint8_t* c = &m_texels[size_t((y * m_w + x) * 4)];
        return {c[0], c[1], c[2], c[3]};
    }
    static bool White(Rgba c) { return c.r == 255 && c.g == 255 && c.b == 255; }

    std::unique_ptr<rendertest::SquareLayers<jbtest::kSurface>> m_layers;
    std::vector<uint8_t> m_frame, m_pictureBytes, m_spotBytes, m_texels;
    HyTexture* m_spot = nullptr;
    std::unique_ptr<PnTaskSystem> m_tasks;
    PnTask* m_root = nullptr;
    std::unique_ptr<quiztest::QuizEnv> m_quiz;
    CQuizQuestion m_question;
    int m_w = 0;
};

TEST_F(RevealDisplay, TheMosaicStartsInCellsOfItsLevel)
{
    // Level 0: 512 / trunc(512 / 31) = 32, the picture drawn 16 texels wide and shown 32 times
    // larger; level 2: 512 / trunc(512 / 61) = 64, 8 texels.
    const struct {
        int32_t level, texels;
    } cases[] = {{0, 16}, {2, 8}};
    for (const auto& c : cases) {
        QuizMgr_SetQuizLevel(c.level);
        CFastPanelSystem* s = Ask(1, 0);
        ASSERT_EQ(s->m_iPattern, 5);
        Frames(10, 0.0f); // past the reveal's 8-frame delay
        ASSERT_NE(s->m_pEffect, nullptr);
        ReadTarget(s->m_pEffect);
        EXPECT_FALSE(White(Texel(c.texels - 1, c.texels - 1))) << c.level << ": the picture's last texel";
        EXPECT_TRUE(White(Texel(c.texels, 0))) << c.level << ": the plate beside it ";
        EXPECT_TRUE(White(Texel(0, c.texels))) << c.level << ": and below it";
        EXPECT_NE(Texel(0, 0), Texel(c.texels - 1, 0)) << c.level << ": the blocks stay apart";
        FastPanelSystem_Delete();
        Frames(1, 0.0f);
    }
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
}

TEST_F(RevealDisplay, TheZoomAtRateOneShowsTheWholePicture)
{
    CFastPanelSystem* s = Ask(2, 12345);
    ASSERT_EQ(s->m_iPattern, 6);
    Frames(10, 1.0f);
    ReadTarget(s->m_pEffect);
    // Magnification 1: the 16 x 16 blocks across the whole target, the first at the top left.
    EXPECT_FALSE(White(Texel(0, 0)));
    EXPECT_FALSE(White(Texel(511, 511)));
    EXPECT_NE(Texel(16, 16), Texel(495, 495));
    EXPECT_EQ(Texel(8, 8).r, 0) << "the top-left block";
    EXPECT_GE(Texel(504, 8).r, 230) << "the top-right block";
}

TEST_F(RevealDisplay, TheSpotlightDarknessHasItsHoleWhereTheSpotIs)
{
    CFastPanelSystem* s = Ask(3, 2); // kind 2 % 3: the spiral, then one spot opening at the centre
    ASSERT_EQ(s->m_iPattern, 7);
    Frames(10, 0.7f); // size (0.7 - 0.6) / 0.4 x 800 + 48 = 248 at (260, 130)
    ASSERT_NE(s->m_pEffect, nullptr);
    ReadTarget(s->m_pEffect);
    EXPECT_LT(Texel(260, 130).a, 16) << "the hole";
    EXPECT_EQ(Texel(10, 10), (Rgba{0, 0, 0, 255})) << "darkness around it";
    EXPECT_EQ(Texel(510, 250), (Rgba{0, 0, 0, 255}));
    // Once the reveal completes the darkness fades out in ten frames.
    Frames(11, 1.0f);
    ReadTarget(s->m_pEffect);
    EXPECT_LT(Texel(10, 10).a, 16);
}

} // namespace
