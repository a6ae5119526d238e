// quizwindow_test.cpp -- the question window over the quiz screen's banks: its scale through the
// shrink and grow clips, its draw priorities, its colour variants, its anchor, the banner it moves
// while the banner runs, and a window without its bank; and the flash-report banners
#include "displays/quizscreen/quizwindow.h"

#include <gtest/gtest.h>

#include "displays/ingame/tutorial.h"
#include "displays/ingame/tutorial_testing.h"
#include "game/game.h"
#include "game/game_testing.h"
#include "resource/databank.h"
#include "testing/quizscreenkit.h"

namespace {

using wztest::QuizScreen;

// Most cases build their own CQuizWindow and step it by hand through Frame, while the QuizScreen
// fixture supplies the banks and the manager. Requests set the window's state, Update carries it
// out, and the checks read the scale, priorities, colours or clip afterwards. The banner cases go
// through the manager's slots instead and read the one sprite both flash-report displays share.
// The expected scales and end frames rest on this clip length, so a clip of another length in the
// test banks would shift them all.
constexpr int32_t kClipLength = 20;

class QuizWindowTest : public ::testing::Test {
protected:
    // The colour test leaves a tutorial set through tuttest::Run. Resetting it here covers a test
    // that an ASSERT ended early as well, so the next one starts without a tutorial.
    ~QuizWindowTest() override { tuttest::Run(0, -1); }
    // One frame of the window as display 80 and the manager's draw run it.
    void Frame(CQuizWindow& w)
    {
        w.Update();
        w.Draw();
        env.Step();
    }
    // Gives up after 100 frames, so a window that never settles fails the caller's next check
    // rather than hanging the run. The state is tested before each frame: a window already settled
    // gets no frame at all.
    void Settle(CQuizWindow& w)
    {
        for (int i = 0; i < 100 && w.m_iState != QUIZWIN_SETTLED; i++) {
            Frame(w);
        }
    }
    wztest::ScreenEnv env;
};

TEST_F(QuizWindowTest, TheScaleFollowsTheShrinkAndGrowClipsLinearly)
{
    QuizScreen quiz(env);
    CQuizWindow w(16);
    // The first update takes the window from new to ready; a request made before it would be
    // ignored.
    Frame(w);
    ASSERT_EQ(w.m_iState, QUIZWIN_READY);
    w.Request(QUIZWIN_OPEN);
    Settle(w);
    EXPECT_EQ(w.IsShown(), 1);
    EXPECT_EQ(w.GetScale(), 1.0f);
    w.Request(QUIZWIN_SHRINK);
    for (int f = 1; f <= kClipLength; f++) {
        Frame(w);
        // A fall of 0.4 spread over 20 frames is 0.02 a frame: frame 5 expects 0.9, frame 20
        // expects 0.6.
        EXPECT_FLOAT_EQ(w.GetScale(), 1.0f - 0.4f * float(f) / kClipLength) << "frame " << f;
    }
    Settle(w);
    // One frame past the settled state shows that the end of the clip does not snap the scale back
    // to 1.
    Frame(w);
    EXPECT_NEAR(w.GetScale(), 0.6f, 1e-6f) << "and stays";
    w.Request(QUIZWIN_GROW);
    Frame(w);
    // The first grow frame starts from the shrunk scale: 0.6 + 0.02 = 0.62.
    EXPECT_FLOAT_EQ(w.GetScale(), 0.6f + 0.4f / kClipLength);
    Settle(w);
    EXPECT_FLOAT_EQ(w.GetScale(), 1.0f);
    // Two frames into this shrink the scale is 0.96. Closing from there, in the middle of a clip,
    // tells a kept scale from one reset to 1 or run on to 0.6.
    w.Request(QUIZWIN_SHRINK);
    Frame(w);
    Frame(w);
    const float last = w.GetScale();
    w.Request(QUIZWIN_CLOSE);
    Settle(w);
    EXPECT_EQ(w.IsShown(), 0);
    EXPECT_EQ(w.GetScale(), last) << "the close clip keeps the last scale";
}

TEST_F(QuizWindowTest, DrawPrioritiesAreTheBaseWithTheirOffsets)
{
    QuizScreen quiz(env);
    const struct {
        // The window draws at the base minus 4 and the cover at the base plus 4000: 5020 gives
        // 5016 and 9020. The second base proves offsets rather than fixed values.
        int32_t base, window, cover;
    } cases[] = {{5020, 5016, 9020}, {7000, 6996, 11000}};
    for (const auto& c : cases) {
        CQuizWindow w(16);
        Frame(w);
        w.SetPriority(c.base);
        w.Draw();
        EXPECT_EQ(w.m_pWindow->GetPriority(), c.window);
        EXPECT_EQ(w.m_pCover->GetPriority(), c.cover);
        EXPECT_EQ(w.m_pCover->IsVisible(), 0) << "nothing shows the cover";
    }
}

TEST_F(QuizWindowTest, TheColourVariantOfTheGameOrTheTutorial)
{
    QuizScreen quiz(env);
    const struct {
        const char* name;
        int32_t mode, gameType, battleType, tutorial, tutorialType;
        // An index into kQuizVariantColours. League and attract differ only in the mode, yet
        // expect 2 and 0, so the game's type must not count outside game mode.
        int32_t variant;
    } cases[] = {
        {"league", MODE_GAME, 0, 0, 0, -1, 2},       {"survival", MODE_GAME, 6, 1, 0, -1, 1},
        {"rematch", MODE_GAME, 2, 0, 0, -1, 0},      {"attract", MODE_ATTRACT, 0, 0, 0, -1, 0},
        {"tutorial 3", MODE_ATTRACT, 0, 0, 1, 3, 2}, {"tutorial 16", MODE_ATTRACT, 0, 0, 1, 16, 0},
    };
    for (const auto& c : cases) {
        env.SetMode(c.mode);
        // A fresh game for each case, so the types set below do not leak into the next one.
        gametest::ScopedGame game;
        game->m_GameType = c.gameType;
        game->m_BattleType = c.battleType;
        tuttest::Run(c.tutorial, c.tutorialType);
        CQuizWindow w(16);
        Frame(w);
        w.Request(QUIZWIN_OPEN);
        // Update alone, without a draw or a step: the colour and the open clip must both be in
        // place by the end of the update that takes the request.
        w.Update();
        EXPECT_EQ(w.m_pWindow->GetElementValues(0)->colour, wzdev::kQuizVariantColours[c.variant]) << c.name;
        EXPECT_EQ(w.m_pWindow->GetClip(), 0) << c.name << ": then the open clip";
    }
}

TEST_F(QuizWindowTest, TheSecondLayoutAndTheAnchor)
{
    wzdev::QuizBankOptions o;
    // Offsets of different sign on the two axes, so that swapped axes or a lost sign would show:
    // the anchor is expected 150 right of the window's place and 40 less in y.
    o.anchorX = 150.0f;
    o.anchorY = -40.0f;
    QuizScreen quiz(env, o);
    // The constructor's number picks the layout: 16 takes Window, 18 takes Window2.
    CQuizWindow normal(16), second(18);
    Frame(normal);
    Frame(second);
    EXPECT_EQ(normal.m_pWindow->GetAnimation(), DataBankMgr_GetPxa("quiz_commonV2/PXA/Wzv2_Quiz_Common_Window"));
    EXPECT_EQ(second.m_pWindow->GetAnimation(), DataBankMgr_GetPxa("quiz_commonV2/PXA/Wzv2_Quiz_Common_Window2"));
    float anchor[4] = {0, 0, 0, 0};
    normal.GetAnchor(anchor);
    EXPECT_FLOAT_EQ(anchor[0], wzdev::kQuizWindowX + 150.0f);
    EXPECT_FLOAT_EQ(anchor[1], wzdev::kQuizWindowY - 40.0f);
    // Distinct values show that GetAnchor leaves the caller's array as it was for the second
    // layout, instead of writing zeros.
    float untouched[4] = {1, 2, 3, 4};
    second.GetAnchor(untouched);
    EXPECT_EQ(untouched[0], 1.0f);
    EXPECT_EQ(untouched[2], 3.0f);
}

TEST_F(QuizWindowTest, WithoutItsBankTheWindowIsUnavailable)
{
    // Two ways to lack the window: the banks are not loaded at all, or they are loaded without
    // that one entry. Both must end in the same state.
    for (bool loaded : {false, true}) {
        wzdev::QuizBankOptions o;
        if (loaded) {
            o.without.insert("Wzv2_Quiz_Common_Window");
        }
        wztest::ScreenEnv env2;
        QuizScreen quiz(env2, o, loaded);
        CQuizWindow w(16);
        w.Request(QUIZWIN_OPEN);
        EXPECT_EQ(w.m_iState, QUIZWIN_NEW) << "ignored before the first update";
        w.Update();
        EXPECT_EQ(w.m_iState, QUIZWIN_UNAVAILABLE);
        EXPECT_EQ(w.m_pWindow, nullptr);
        w.Request(QUIZWIN_OPEN);
        // Twice the clip length, with m_pWindow null throughout. No clip can finish without a
        // sprite, so the state stays at opening; code that waits for the window to settle would
        // wait for good.
        for (int i = 0; i < 40; i++) {
            w.Update();
            w.Draw();
        }
        EXPECT_EQ(w.m_iState, QUIZWIN_OPENING) << "never ends";
        EXPECT_EQ(w.IsShown(), 0);
        EXPECT_EQ(w.IsActive(), 1);
        EXPECT_EQ(w.GetScale(), 1.0f);
    }
}

TEST_F(QuizWindowTest, GrowAndShrinkMoveTheBannerOnlyWhileItRuns)
{
    QuizScreen quiz(env);
    CQuizWindow w(16);
    Frame(w);
    wztest::ScrDspRecorder requests;
    w.Request(QUIZWIN_GROW);
    EXPECT_TRUE(requests.Calls().empty()) << "no banner";
    quiz.Start(DSP_SOKUHOU_BANNER);
    // Drops what the banner's start recorded, so the count below covers just the window's four
    // requests, of which open and close send nothing on.
    requests.Clear();
    w.Request(QUIZWIN_GROW);
    w.Request(QUIZWIN_SHRINK);
    w.Request(QUIZWIN_OPEN);
    w.Request(QUIZWIN_CLOSE);
    ASSERT_EQ(requests.Calls().size(), 2u);
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(requests.Calls()[size_t(i)].slot, DSP_SOKUHOU_BANNER);
        EXPECT_EQ(requests.Calls()[size_t(i)].action, SCRDSP_CHANGE);
        EXPECT_EQ(requests.Calls()[size_t(i)].words[0], i == 0 ? 1 : -1);
    }
    // A change only stores its words in the slot, so both land before this step and the second
    // overwrites the first: the update sees -1 and picks clip 2, not clip 3.
    env.Step();
    EXPECT_EQ(quiz.Mgr()->m_pSokuhouSprite->GetClip(), 2) << "the last, smaller";
}

// ---- the flash-report banners ----

TEST_F(QuizWindowTest, TheAnnouncementStopsTheBannerAndItselfAfterOnePass)
{
    QuizScreen quiz(env);
    quiz.Start(DSP_SOKUHOU_BANNER);
    ASSERT_NE(quiz.Mgr()->m_pSokuhouSprite, nullptr);
    quiz.Start(DSP_SOKUHOU);
    EXPECT_EQ(quiz.State(DSP_SOKUHOU_BANNER), 0) << "the banner gave way";
    // Read again, because the announcement puts its own sprite into the field the banner used.
    CSprite* banner = quiz.Mgr()->m_pSokuhouSprite;
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->GetClip(), 0);
    EXPECT_EQ(banner->GetPriority(), 3000);
    EXPECT_EQ(quiz.Plays("system_mirk/700000007.adx"), 1);
    EXPECT_EQ(quiz.Plays("se/522_sokuho.adx"), 1);
    env.Sprites().Clear();
    // 19 steps leave the display running; the 20th wraps the clip's frame and ends it. The draw
    // count taken in between must not grow in that last step.
    env.Step(kClipLength - 1);
    EXPECT_EQ(quiz.State(DSP_SOKUHOU), 1);
    const size_t drawn = env.Sprites().Calls().size();
    env.Step();
    EXPECT_EQ(quiz.State(DSP_SOKUHOU), 0) << "the frame wrapped";
    EXPECT_EQ(quiz.Mgr()->m_pSokuhouSprite, nullptr);
    EXPECT_EQ(env.Sprites().Calls().size(), drawn) << "the frame after the wrap is not drawn";
}

TEST_F(QuizWindowTest, EachChangeOfTheBannerRestartsItsClip)
{
    QuizScreen quiz(env);
    quiz.Start(DSP_SOKUHOU_BANNER);
    // The pointer is kept across the changes below, which restart a clip on the same sprite; it is
    // dead after the stop.
    CSprite* banner = quiz.Mgr()->m_pSokuhouSprite;
    EXPECT_EQ(banner->GetClip(), 1);
    EXPECT_EQ(banner->GetPriority(), 5000);
    quiz.Change(DSP_SOKUHOU_BANNER, 1);
    env.Step(5);
    EXPECT_EQ(banner->GetClip(), 3);
    EXPECT_EQ(banner->GetFrame(), 5.0f);
    // The same word as before must still restart the clip: one step later the frame is 1, where a
    // change ignored as equal would give 6.
    quiz.Change(DSP_SOKUHOU_BANNER, 1);
    env.Step();
    EXPECT_EQ(banner->GetFrame(), 1.0f) << "again from its start";
    // 40 more steps would reach frame 41; a clip played once stops at 20.
    env.Step(40);
    EXPECT_EQ(banner->GetFrame(), float(kClipLength)) << "played once, held";
    quiz.Stop(DSP_SOKUHOU_BANNER);
    EXPECT_EQ(quiz.Mgr()->m_pSokuhouSprite, nullptr);
}

} // namespace
