// quizfinish_test.cpp -- the answer-erasing turn quiz: opposite starters by the quiz number, at
// most three selections a turn, a time-out with nothing selected ending in the time-over state on
// the cabinet on turn and on the watching one, the board's flip steps as the count falls
#include "quiz/modes/quizfinish.h"

#include <gtest/gtest.h>

#include "game/game.h"
#include "panelwriter.h"
#include "quiz/modes/turnmodes_testing.h"
#include "quiz/panels/tatou.h"
#include "testing/quizscreenkit.h"

namespace {

using racetest::C;

class FinishTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QuizPack::Question q;
        q.texts[0] = "WHICH?";
        for (int32_t i = 0; i < 10; i++) {
            q.choices.push_back(C(i < 5 ? 1 : 0, "c" + std::to_string(i)));
        }
        m_env.Questions({q});
        QuizMgr_SetQuizLevel(0); // eight choices, the count shown
        m_env.NetworkRival();
    }
    CQuizFinish* Start(int32_t rivalStarts)
    {
        m_env.SetQuizNo(0);
        auto* m = m_env.Start<CQuizFinish>(1000000, 321);
        if (QuizMgr_GetParam(0, 1) != rivalStarts) {
            m_env.SetQuizNo(1);
        }
        return m;
    }
    // Choice i's button of the eight-choice layout (tools/quizpack's writer).
    void Tap(int32_t i)
    {
        m_env.Touch(float(QuizPack::TatouPlaceX(i)), float(QuizPack::TatouPlaceY(i)));
        m_env.Step(2);
        m_env.Untouch();
        m_env.Step();
    }
    turntest::ModeEnv m_env;
};

TEST_F(FinishTest, TheQuizNumberAndTheMemberNumbersChooseOppositeStarters)
{
    for (int32_t quizNo : {0, 1, 2, 3}) {
        m_env.SetQuizNo(quizNo);
        const int32_t rival = QuizMgr_GetParam(0, 1);
        // The rival starts on odd numbers when the own member number is the lower one.
        const bool lower = Game_GetMyMemberNo() < Game_GetVsRivalNo();
        EXPECT_EQ(rival, (quizNo % 2 == 1) == lower ? 1 : 0) << quizNo;
        auto* m = m_env.Start<CQuizFinish>(1000000, 321);
        ASSERT_TRUE(m_env.StepUntil([&] { return m->GetState() >= FINISH_MYREADY; }, 100) >= 0);
        EXPECT_EQ(m->GetState(), rival ? FINISH_YOURREADY : FINISH_MYREADY) << quizNo;
        m_env.End(m);
    }
}

TEST_F(FinishTest, AtMostThreeSelectionsAndTheThirdDecides)
{
    auto* m = Start(0);
    ASSERT_TRUE(m_env.StepUntilIn(m, FINISH_MYSELECT, 100));
    Tap(5);
    Tap(6);
    EXPECT_EQ(m->m_pPanel->m_bDecided, 0);
    Tap(7);
    EXPECT_EQ(m->m_pPanel->m_bDecided, 1) << "the third selection confirms at once";
    Tap(0);
    ASSERT_TRUE(m_env.StepUntilIn(m, FINISH_JUDGE, 10));
    EXPECT_EQ(m->m_iTurnSelections, 3);
    EXPECT_EQ(m->m_bFullTurn, 1);
    ASSERT_TRUE(m_env.StepUntil([&] { return m->GetState() != FINISH_JUDGE; }, 60) >= 0);
    // Three selections of which some are wrong: the turn is lost.
    EXPECT_EQ(m->GetState(), FINISH_INCORRECT);
    EXPECT_EQ(m_env.Outcome(), 5);
    EXPECT_EQ(m_env.Booked(1), 10);
}

// A turn of correct choices only erases them and hands the turn over; the rival's turn that erases
// the last correct ones wins the quiz for the rival.
TEST_F(FinishTest, CorrectTurnsEraseAndPassTheTurnAndTheLastErasureWins)
{
    auto* m = Start(0);
    ASSERT_TRUE(m_env.StepUntilIn(m, FINISH_MYSELECT, 100));
    auto* panel = static_cast<CAnswerPanelTatou*>(m->m_pPanel);
    std::vector<int32_t> correct;
    for (int32_t i = 0; i < panel->m_iChoiceNum; i++) {
        if (panel->m_Question.GetChoice(i)->m_uFlags & CQuizChoice::kCorrect) {
            correct.push_back(i);
        }
    }
    ASSERT_EQ(correct.size(), 5u) << "every correct choice of the question among the eight";
    for (int32_t k = 0; k < 3; k++) {
        Tap(correct[size_t(k)]);
    }
    ASSERT_TRUE(m_env.StepUntilIn(m, FINISH_CORRECT, 60));
    EXPECT_EQ(m->m_bAllErased, 0);
    EXPECT_EQ(m_env.Outcome(), 0) << "no outcome while correct choices remain";
    // 90 frames on the turn passes; the erased choices stay off the board.
    EXPECT_EQ(m_env.StepUntilLeaves(m, FINISH_CORRECT, 200), 92);
    EXPECT_EQ(m->GetState(), FINISH_YOURREADY);
    for (int32_t k = 0; k < 3; k++) {
        EXPECT_EQ(panel->m_bEnable[correct[size_t(k)]], 0) << correct[size_t(k)];
    }
    EXPECT_EQ(m->m_iOwnSelections, 3);
    EXPECT_EQ(m->m_iOwnCorrect, 3);
    ASSERT_TRUE(m_env.StepUntilIn(m, FINISH_YOURSELECT, 100));
    m_env.RivalSays(1, 1 << correct[3] | 1 << correct[4]);
    ASSERT_TRUE(m_env.StepUntilIn(m, FINISH_JUDGE, 5));
    ASSERT_TRUE(m_env.StepUntilIn(m, FINISH_LASTERASE, 200));
    EXPECT_EQ(m->m_bAllErased, 1);
    EXPECT_EQ(m_env.Outcome(), 2);
    EXPECT_EQ(m_env.Booked(1), 10);
    ASSERT_TRUE(m_env.StepUntilIn(m, FINISH_END, 200));
    EXPECT_EQ(m_env.Result(), 2) << "the quiz lost";
}

TEST_F(FinishTest, ATimeOutWithNothingSelectedEndsInTheTimeOverStateOnBothCabinets)
{
    // The cabinet on turn: nothing selected when the time runs out sends code 2.
    auto* m = Start(0);
    ASSERT_TRUE(m_env.StepUntilIn(m, FINISH_MYSELECT, 100));
    ASSERT_TRUE(m_env.StepUntilIn(m, FINISH_TIMEOVER, 700));
    EXPECT_EQ(m_env.Outcome(), 5);
    ASSERT_TRUE(m_env.StepUntilIn(m, FINISH_END, 200));
    EXPECT_EQ(m_env.Result(), 2);
    m_env.End(m);
    // The watching cabinet: the rival's code 2 arrives.
    m_env.SetOutcome(0);
    m = Start(1);
    ASSERT_TRUE(m_env.StepUntilIn(m, FINISH_YOURSELECT, 100));
    m_env.RivalSays(2, 0);
    ASSERT_TRUE(m_env.StepUntilIn(m, FINISH_TIMEOVER, 5));
    EXPECT_EQ(m_env.Outcome(), 6);
    EXPECT_EQ(m_env.Booked(0), 10);
}

TEST_F(FinishTest, TheBoardFallingFromSevenToTwoFlipsThreeStepsWithTheirPageSounds)
{
    auto* m = Start(0);
    ASSERT_TRUE(m_env.StepUntilIn(m, FINISH_MYSELECT, 100));
    auto* panel = static_cast<CAnswerPanelTatou*>(m->m_pPanel);
    m->m_iShownCount = 7;
    panel->m_iCorrectOpen = 2;
    const size_t before = m_env.Played("se/Page.adx").size();
    m->UpdateBoard();
    EXPECT_EQ(m->m_iShownCount, 2);
    std::vector<int32_t> at;
    for (int32_t f = 1; f <= 100; f++) {
        m_env.Step();
        if (m_env.Played("se/Page.adx").size() > before + at.size()) {
            at.push_back(f);
        }
    }
    // A page sound with each flip: 30, 60 and 90 frames on (the flips start at 0, 30, 60).
    ASSERT_EQ(at.size(), 3u);
    EXPECT_EQ(at[1] - at[0], 30);
    EXPECT_EQ(at[2] - at[1], 30);
    EXPECT_NEAR(at[0], 30, 1);
}

// With the development data the board says how many correct choices remain: those on the board at
// the start, three fewer after the own turn erased three; when the rival erases the last two the banner
// and the zero mark say so.
TEST_F(FinishTest, TheDevelopmentBoardSaysHowManyCorrectChoicesRemainAndTheBannerTheFinish)
{
    wzbank::Drive banks;
    wzdev::AddQuizScreenBanks(&banks);
    m_env.UseBanks(banks);
    QuizPack::Question q; // as many correct choices as the panel draws
    q.texts[0] = "WHICH?";
    for (int32_t i = 0; i < 10; i++) {
        q.choices.push_back(C(i < 8 ? 1 : 0, "c" + std::to_string(i)));
    }
    m_env.Questions({q});
    const auto says = [](CSprite* s) {
        const wzdev::Caption* c = wztest::CaptionOf(s, "quiz_tatou", "Wz_Quiz_Tatou");
        return s != nullptr && s->IsVisible() && c != nullptr ? c->text : std::string("(none)");
    };
    auto* m = Start(0);
    ASSERT_TRUE(m_env.StepUntilIn(m, FINISH_MYSELECT, 100));
    m_env.Step(30); // the board's opening clips over
    auto* panel = static_cast<CAnswerPanelTatou*>(m->m_pPanel);
    std::vector<int32_t> correct; // on the board
    for (int32_t i = 0; i < panel->m_iChoiceNum; i++) {
        if (panel->m_Question.GetChoice(i)->m_uFlags & CQuizChoice::kCorrect) {
            correct.push_back(i);
        }
    }
    const int32_t n = int32_t(correct.size());
    ASSERT_GE(n, 4);
    ASSERT_LE(n, 6) << "the rival erases the rest in one turn";
    CSprite* board = m->m_Group.GetSprite(1);
    CSprite* count = m->m_Group.GetSprite(2);
    EXPECT_EQ(says(board), "残りの正解");
    EXPECT_EQ(says(count), std::to_string(n));
    for (int32_t k = 0; k < 3; k++) {
        Tap(correct[size_t(k)]);
    }
    ASSERT_TRUE(m_env.StepUntilIn(m, FINISH_CORRECT, 60));
    m_env.Step();
    EXPECT_EQ(says(count), std::to_string(n - 3));
    EXPECT_EQ(says(m->m_Group.GetSprite(3)), std::to_string(n)) << "the first flip shows the count it leaves";
    ASSERT_TRUE(m_env.StepUntilIn(m, FINISH_YOURSELECT, 300));
    int32_t rest = 0;
    for (size_t k = 3; k < correct.size(); k++) {
        rest |= 1 << correct[k];
    }
    m_env.RivalSays(1, rest);
    ASSERT_TRUE(m_env.StepUntilIn(m, FINISH_LASTERASE, 200));
    m_env.Step();
    EXPECT_EQ(says(m->m_Group.GetSprite(0)), "フィニッシュ！");
    EXPECT_EQ(says(m->m_Group.GetSprite(7)), "正解ゼロ");
}

} // namespace
