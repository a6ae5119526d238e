// cardend_test.cpp -- the card conversion end screen and the make-IC-card offer, frame by frame
#include <gtest/gtest.h>

#include <algorithm>

#include "app/config/configmgr.h"
#include "app/modecontrol.h"
#include "devices/iccardmgr.h"
#include "game/cgame.h"
#include "game/game.h"
#include "screens/card/cardmode.h"
#include "screens/card/makeiccard.h"
#include "screens/card/v2select.h"
#include "testing/screenkit.h"
#include "tools/devdata/touchareadata.h"

namespace {

bool Opened(wztest::ScreenEnv& env, int32_t kind, int32_t number)
{
    for (const SysDialogCall& c : env.Dialogs().Calls()) {
        if (c.kind == kind && c.number == number) {
            return true;
        }
    }
    return false;
}
int Played(wztest::ScreenEnv& env, const char* path)
{
    const auto& calls = env.Sounds().Calls();
    return int(std::count_if(calls.begin(), calls.end(), [&](const SoundPlayCall& c) { return c.path == path; }));
}

TEST(CardConversionEnd, ShowsItsWindow390FramesThenTheMessageAndIsDoneWhenItCloses)
{
    wztest::ScreenEnv env;
    wztest::PhaseRecorder phases;
    EXPECT_EQ(V2Select_IsDone(), 1) << "no screen";
    V2Select_Create(env.Controller());
    CV2Select* first = V2Select_Get();
    V2Select_Create(env.Controller());
    EXPECT_EQ(V2Select_Get(), first) << "one at a time";
    CV2Select& s = *first;
    env.Step(359); // the first frame makes it ready and counts already
    ASSERT_NE(s.m_pWindow, nullptr) << "its message window";
    EXPECT_STREQ(s.m_pWindow->m_pText, "ICカードのコンバートが終了しました\n\n\n\n　　　　　よりスタートします");
    EXPECT_LT(s.m_pWindow->m_iState, DIALOG_CLOSING);
    env.Step();
    EXPECT_GE(s.m_pWindow->m_iState, DIALOG_CLOSING) << "closing from 360";
    env.Step(29);
    EXPECT_EQ(s.m_Phase.Phase(), 0);
    EXPECT_FALSE(Opened(env, 1, 4));
    env.Step();
    EXPECT_EQ(s.m_Phase.Phase(), 1);
    EXPECT_EQ(s.m_pWindow, nullptr) << "the window goes with the message";
    EXPECT_TRUE(Opened(env, 1, 4));
    EXPECT_EQ(Played(env, "system_mirk/mirk_100000012.adx"), 1);
    EXPECT_EQ(wztest::PhaseTrace(phases, "CV2Select"), (wztest::PhaseCourse{{"window", 390}}));
    EXPECT_EQ(wztest::StepTrace(phases, "CV2Select"),
              (wztest::PhaseCourse{{"window: shown", 360}, {"window: closing", 29}}))
        << "the close from 360 up to the window's 390, the step's first frame its start";
    EXPECT_EQ(V2Select_IsDone(), 0);
    env.AnswerDialog(1, 4, 0);
    for (int i = 0; i < 10 && V2Select_IsDone() == 0; ++i) {
        env.Step();
    }
    EXPECT_EQ(V2Select_IsDone(), 1);
    V2Select_Kill();
    EXPECT_EQ(V2Select_Get(), nullptr);
    EXPECT_EQ(V2Select_IsDone(), 1);
}

class MakeICCard : public testing::Test {
protected:
    MakeICCard()
    {
        env.UseDevices();
        env.UseTouchAreas(wzdev::MakeICCardTouchGroups());
        wztest::GameState state;
        state.sequence = GAMESEQ_MAKECARD;
        env.UseGame(state);
        if (CardMode_Get() != nullptr) { // the game's start made it; this game is past it
            CardMode_Get()->Kill();
        }
        MakeICCard_Create(g_pGame);
        env.Step(2);
    }
    CMakeICCard& S() { return *MakeICCard_Get(); }
    void StepToStep(int32_t step, int n = 1000)
    {
        for (int i = 0; i < n && S().m_Phase.Phase() != step; ++i) {
            env.Step();
        }
        ASSERT_EQ(S().m_Phase.Phase(), step);
    }
    void TouchAt(float x, float y)
    {
        env.Touch(x, y);
        env.Step(2);
        env.Release();
        env.Step();
    }
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
};

// The offer's 1200 frames (20 s) run out: below 0 in its 1201st frame it closes, and the game over
// follows after the close's and the leave's 10 frames each.
TEST_F(MakeICCard, TheOfferTicksTenTimesAndEndsInTheGameOverWhenItRunsOut)
{
    wztest::PhaseRecorder phases;
    StepToStep(1);
    env.Sounds().Clear();
    StepToStep(8, 1300);
    EXPECT_EQ(Played(env, "se/count_down1.adx"), 7);
    EXPECT_EQ(Played(env, "se/count_down2.adx"), 3);
    StepToStep(10, 60);
    EXPECT_EQ(g_pGame->m_NextSequence, GAMESEQ_GAMEOVER);
    EXPECT_EQ(CConfigMgr::Get()->m_pBook->cardIssue, 0);
    EXPECT_EQ(wztest::PhaseTrace(phases, "CMakeICCard"),
              (wztest::PhaseCourse{{"open", 12}, {"offer", 1201}, {"close", 11}, {"leave", 11}}));
}

TEST_F(MakeICCard, NoEndsTheOffer)
{
    StepToStep(1);
    TouchAt(620, 560);
    StepToStep(10, 60);
    EXPECT_EQ(g_pGame->m_NextSequence, GAMESEQ_GAMEOVER);
}

TEST_F(MakeICCard, YesOpensTheCardWindowFor200SecondsAndCancelEndsTheOffer)
{
    wztest::PhaseRecorder phases;
    StepToStep(1);
    TouchAt(400, 560);
    StepToStep(4, 60);
    EXPECT_GT(S().m_fCount, MAKEICCARD_CARD_FRAMES - 10.0f);
    EXPECT_EQ(S().m_iCountSe, 10);
    TouchAt(512, 640);
    StepToStep(10, 60);
    EXPECT_EQ(g_pGame->m_NextSequence, GAMESEQ_GAMEOVER);
    // Each timed step goes on once its timer exceeds 10: the first (its timer from the first frame
    // after the set-up) in its 12th frame, the others, changed to by a step, in their 11th.
    const wztest::PhaseCourse course = wztest::PhaseTrace(phases, "CMakeICCard");
    ASSERT_EQ(course.size(), 7u) << testing::PrintToString(course);
    const wztest::PhaseCourse timed = {course[0], course[2], course[3], course[5], course[6]};
    EXPECT_EQ(timed, (wztest::PhaseCourse{{"open", 12}, {"yes", 11}, {"card open", 11}, {"close", 11}, {"leave", 11}}));
    EXPECT_EQ(course[1].first, "offer");
    EXPECT_EQ(course[4].first, "card");
}

} // namespace

// A factory-fresh card put into the card window becomes this play's card: its access code on the
// player data, and the game goes on to the new card's name entry.
TEST_F(MakeICCard, AFreshCardInTheCardWindowTakesThisPlaysDataToTheNameEntry)
{
    StepToStep(1);
    TouchAt(400, 560);
    StepToStep(4, 60);
    env.InsertCard({}, 0x345);
    StepToStep(6, 900);
    EXPECT_EQ(g_pGame->m_NextSequence, GAMESEQ_MCNAMEENTRY);
    EXPECT_EQ(Game_IsICCardUser(), 1);
    ASSERT_NE(Game_GetMyPlayerData(), nullptr);
    EXPECT_EQ(Game_GetMyPlayerData()->m_iAccessCode, 0x01020304u + 0x345u); // the kit's cards' code
    EXPECT_EQ(Game_GetMyPlayerData()->m_iCardKind, 1);
    EXPECT_EQ(CConfigMgr::Get()->m_pBook->cardIssue, 1) << "a card made on the cabinet";
}

// A fresh card put in while the offer still shows is read once the card window asks for it.
TEST_F(MakeICCard, ACardPutInDuringTheOfferIsTakenOnceTheWindowOpens)
{
    StepToStep(1);
    env.InsertCard({}, 0x345);
    env.Step(30);
    TouchAt(400, 560);
    StepToStep(4, 60);
    for (int i = 0; i < 900 && S().m_Phase.Phase() == 4; ++i) {
        env.Step();
    }
    EXPECT_EQ(S().m_Phase.Phase(), 6) << "module state " << IcCardMgr_GetModuleState();
    EXPECT_EQ(g_pGame->m_NextSequence, GAMESEQ_MCNAMEENTRY);
}
