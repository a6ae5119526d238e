// quizfastget_test.cpp -- the card-grab quiz frame by frame against a CPU: 240 frames a card, the
// CPU's press moment, own and CPU grabs of right and wrong cards and their points, the time over
// after the last card, the match point's answer timing, and the tutorial's skip
#include "quiz/modes/quizfastget.h"

#include <gtest/gtest.h>

#include "graphicscore/jbrandom.h"

#include <string>

#include "displays/ingame/tutorial.h"
#include "displays/ingame/tutorial_testing.h"
#include "game/gamemgr_task.h"
#include "gameparam/gameparam.h"
#include "quiz/modes/racemodes_testing.h"
#include "quiz/panels/answerpanel.h"
#include "quiz/rules/fastget.h"

namespace {

using racetest::C;
using racetest::RaceEnv;

// Two mammals among four other animals.
QuizPack::Question Animals()
{
    // The leading 1 or 0 marks a choice as meeting the condition or not, so choices 0 and 3 are
    // the right ones. The quiz picks its cards from these six.
    QuizPack::Question q;
    q.texts[0] = "次のうち、哺乳類を選びなさい。";
    q.choices = {C(1, "ネコ"), C(0, "カメ"), C(0, "カニ"), C(1, "イヌ"), C(0, "ヤマ"), C(0, "ウニ")};
    return q;
}

// At 60 frames a second 2.0 s gives 120 frames and passes through. 2.5 s is 150 frames and becomes
// 144.6, and 0.4 s is 24 and becomes 29.4. The limits themselves, 2.4 s and 0.5 s, stay 144 and
// 30, so both comparisons are strict.
TEST(FastGetCpu, ThePressMomentIsKeptBetween29Point4And144Point6Frames)
{
    struct Case {
        float seconds, frames;
    } cases[] = {{2.0f, 120.0f}, {2.5f, 144.6f}, {0.4f, 29.4f}, {2.4f, 144.0f}, {0.5f, 30.0f}, {10.0f, 144.6f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(CQuizFastGet::CpuPressFrames(c.seconds), c.frames) << c.seconds;
    }
}

class CardGrab : public ::testing::Test {
protected:
    // Three cards (card 0 wrong, one of the others right) against a CPU of the given rates.
    CQuizFastGet* Start(double rightRate = 0, double wrongRate = 0, double seconds = 2.0, double early = 0)
    {
        // The CPU's draws follow the random streams from their start, whatever cases ran before.
        jbResetRandom();
        // The defaults leave both grab rates at 0, so the CPU lets the cards pass and a test that
        // wants a CPU grab must raise one of them. These tables have to be set before Make builds
        // the quiz below.
        m_env.CpuParams({{50, rightRate}, {49, wrongRate}, {51, seconds}, {52, early}});
        g_pGameParam->CardDashTotalNumRate_Tbl[0][1] = 1; // three cards
        m_env.Questions({Animals()}, {1});
        m_env.Kind(4);
        m_env.CpuRival();
        return m_env.Make<CQuizFastGet>(1000);
    }
    // Gives the number of steps taken until the state is reached. A negative result means max
    // steps went by without it, which is why callers assert on >= 0.
    int32_t Wait(CQuizFastGet* m, int32_t state, int32_t max = 3000)
    {
        return m_env.StepUntil([&] { return m->GetState() == state; }, max);
    }
    // Waits for card n (1-based) to be up.
    void WaitCard(CQuizFastGet* m, int32_t n)
    {
        // The state alone is not enough, since FASTGET_WAIT is seen for card after card; the card
        // number tells which one is up. ASSERT macros need a void function, so this helper returns
        // nothing.
        ASSERT_GE(m_env.StepUntil([&] { return m->GetState() == FASTGET_WAIT && FastGetSystem_GetCardNo() == n; }), 0);
    }
    static int32_t FirstRightCard()
    {
        // The system indexes cards from 0 while GetCardNo counts from 1, hence the i + 1: a right
        // card at index 1 is waited for as card 2. Without a right card the result is -1, which
        // the callers' checks must catch.
        for (int32_t i = 0; i < FastGetSystem_GetCardNum(); i++) {
            if (FastGetSystem_IsCardCorrect(i)) {
                return i + 1;
            }
        }
        return -1;
    }
    // The card grabs recorded in the own (0) or the rival's (1) statistics of kind 4.
    uint32_t Answers(int32_t rival)
    {
        // A side without a record counts as zero answers, so a test can ask for either side before
        // anything was stored.
        const VSKindPlayData* r = m_env.Stats(rival, 4);
        return r != nullptr ? r->Tail[0] : 0u;
    }
    // The table-driven test runs its cases in one fixture and expects exactly one answer from each
    // grabber, so both sides' records of kind 4 are emptied between cases.
    void ClearStats()
    {
        for (CPlayerData* p : {Game_GetMyPlayerData(), Game_GetRivalPlayerData()}) {
            if (p != nullptr) {
                p->m_aTwoPlayerStats.Rec[4].Reset();
            }
        }
    }
    RaceEnv m_env;
};

// No one presses and the CPU rates are 0, so each of the three cards runs its full time. The quiz
// must then end through the time over with result 4, outcome 8, empty accounts and no recorded
// answer.
TEST_F(CardGrab, EachCardStays240FramesAndAfterTheLastNobodyScores)
{
    CQuizFastGet* m = Start();
    ASSERT_GE(Wait(m, FASTGET_WAIT), 0);
    ASSERT_EQ(FastGetSystem_GetCardNum(), 3);
    EXPECT_EQ(FastGetSystem_IsCardCorrect(0), 0) << "the first card is kept wrong at a rate of 0";
    EXPECT_EQ(FastGetSystem_GetCorrectNum(), 1);
    for (int32_t card = 1; card <= 3; card++) {
        WaitCard(m, card);
        EXPECT_EQ(FastGetSystem_IsCardActive(), 1) << card;
        // The count starts on the step where the card was found up. The limit of 400 leaves room
        // beyond 240, so a card held too long fails on the number and not on the wait.
        const int32_t up = m_env.StepUntil([] { return FastGetSystem_IsCardActive() == 0; }, 400);
        EXPECT_EQ(up, 240) << "card " << card << ": given up when the state clock reaches 240";
    }
    ASSERT_GE(Wait(m, FASTGET_TIMEOVER, 100), 0) << "after the last card";
    EXPECT_EQ(FastGetSystem_IsAllCardsDone(), 1);
    EXPECT_TRUE(m_env.Logged("-T/O"));
    ASSERT_GE(m_env.StepUntil([&] { return m_env.Ended() == 1; }, 200), 0);
    EXPECT_EQ(m_env.Result(), 4);
    EXPECT_EQ(g_pGameMgr->m_QuizOutcome, 8);
    EXPECT_EQ(m_env.OwnAccount(), 0);
    EXPECT_EQ(m_env.RivalAccount(), 0);
    EXPECT_EQ(Answers(0), 0u) << "no grab recorded";
    EXPECT_EQ(Answers(1), 0u);
}

// Four cases cross the grabber with the card. The points follow the card as well as the grabber: a
// wrong grab by the CPU puts 10 in the own account, yet the answer is still counted for the CPU.
TEST_F(CardGrab, TheGrabbedCardGivesTenToTheGrabberWhenRightAndToTheOtherSideWhenWrong)
{
    struct Case {
        const char* what;
        bool own, right;
        double rightRate, wrongRate;
        int32_t ownAccount, rivalAccount, result, outcome;
        const char* log;
        int32_t missFlag;
    } cases[] = {
        {"own, wrong card", true, false, 0, 0, 0, 10, 0, 0, "-XM", 1},
        {"CPU, wrong card", false, false, 0, 100, 10, 0, 0, 0, "-XR", 1},
        {"own, right card", true, true, 0, 0, 10, 0, 1, 1, "-OM", 0},
        {"CPU, right card", false, true, 100, 0, 0, 10, 2, 2, "-OR", 0},
    };
    for (const Case& c : cases) {
        g_pGameMgr->m_MissFlag = 0;
        g_pGameMgr->m_QuizOutcome = 0;
        CQuizFastGet* m = Start(c.rightRate, c.wrongRate);
        ASSERT_GE(Wait(m, FASTGET_WAIT), 0);
        // A rate of 0 for the first card keeps it wrong, so card 1 serves the wrong cases. The
        // right cases look up where the right card was dealt.
        const int32_t card = c.right ? FirstRightCard() : 1;
        ASSERT_GT(card, 0) << c.what;
        WaitCard(m, card);
        // The own side presses 30 frames into the card. In the CPU cases nothing is pressed, and
        // its rate of 100 for that sort of card makes it grab by itself.
        if (c.own) {
            m_env.Step(30);
            m_env.Press();
        }
        ASSERT_GE(Wait(m, c.own ? FASTGET_DASH_SELF : FASTGET_DASH_PEER, 300), 0) << c.what;
        EXPECT_EQ(FastGetSystem_GetCardNo(), card) << c.what;
        ASSERT_GE(Wait(m, FASTGET_FINISH, 300), 0) << c.what;
        EXPECT_EQ(m_env.OwnAccount(), c.ownAccount) << c.what;
        EXPECT_EQ(m_env.RivalAccount(), c.rivalAccount) << c.what;
        EXPECT_EQ(m_env.Result(), c.result) << c.what;
        EXPECT_EQ(g_pGameMgr->m_QuizOutcome, c.outcome) << c.what;
        EXPECT_EQ(g_pGameMgr->m_MissFlag, c.missFlag) << c.what;
        // The flag follows the points and not the press: it is also 1 when the CPU grabbed a wrong
        // card.
        EXPECT_EQ(m->m_bOwnWon, c.ownAccount == 10 ? 1 : 0) << c.what;
        EXPECT_TRUE(m_env.Logged(c.log)) << c.what;
        // The grabber's card-grab statistics: one answer, a hit for a right card.
        const int32_t grabber = c.own ? 0 : 1;
        EXPECT_EQ(Answers(grabber), 1u) << c.what;
        EXPECT_EQ(Answers(1 - grabber), 0u) << c.what;
        EXPECT_EQ(m_env.Stats(grabber, 4)->Tail[1], c.right ? 1u : 0u) << c.what;
        ASSERT_GE(m_env.StepUntil([&] { return m_env.Ended() == 1; }, 30), 0) << c.what;
        // The old quiz must be gone, and the accounts, the event and the statistics cleared,
        // before the next case starts, or its sums would carry over into that case's expectations.
        m->Kill();
        m_env.Step();
        m_env.Mgr()->m_aAccum[0] = m_env.Mgr()->m_aAccum[1] = 0;
        m_env.Mgr()->m_iEvent1 = 0;
        ClearStats();
    }
}

// Checks the limits of CpuPressFrames inside a running quiz: 2.5 s or more is at least 150 frames
// and is held at 144.6, and an early press of at most 0.4 s is at most 24 frames and is raised to
// 29.4.
TEST_F(CardGrab, TheCpuPressesAtItsKeptMoment)
{
    struct Case {
        double seconds, early;
        float moment;
    } cases[] = {
        {2.7, 0, 144.6f},  // 2.5-2.9 s: past 144 frames
        {0.5, 100, 29.4f}, // an early press of 0-0.4 s: below 30 frames
    };
    for (const Case& c : cases) {
        CQuizFastGet* m = Start(0, 100, c.seconds, c.early);
        WaitCard(m, 1);
        EXPECT_FLOAT_EQ(m->m_fCpuTime, c.moment) << c.seconds;
        // Steps are whole frames while the moment is fractional, so the press may not come before
        // it and may come up to three frames after it.
        const int32_t at = m_env.StepUntil([&] { return m->m_Hayaoshi.m_bRivalDone == 1; }, 300);
        EXPECT_GE(float(at), c.moment) << c.seconds;
        EXPECT_LE(float(at), c.moment + 3.0f) << c.seconds;
        m->Kill();
        m_env.Step();
    }
}

TEST_F(CardGrab, AtMatchPointTheAnswerTimingRunsFirstAndTheRightCardScoresAsKindOne)
{
    m_env.Game().m_GameType = GAMETYPE_REMATCH;
    // The own side is put within reach of winning the match, which sends the grab through
    // FASTGET_DASH_FINAL before the card is judged.
    g_pGameMgr->m_ScoreAdd.m_MyReach = 1;
    CQuizFastGet* m = Start();
    ASSERT_GE(Wait(m, FASTGET_WAIT), 0);
    WaitCard(m, FirstRightCard());
    m_env.Press();
    ASSERT_GE(Wait(m, FASTGET_DASH_FINAL, 300), 0);
    const int32_t timing = m_env.StepUntil([&] { return m->GetState() == FASTGET_CORRECT; }, 400);
    // 54 * 3 + 72 is 234 frames, and five more are allowed for the changes of state.
    EXPECT_GE(timing, 54 * 3 + 72) << "54, 54, 54 and 72 frames";
    EXPECT_LE(timing, 54 * 3 + 72 + 5);
    m_env.Step();
    EXPECT_EQ(m_env.OwnAccount(), 0) << "kind 1: not the quiz's account";
    EXPECT_EQ(GameMgr_GetMyScore(), 10) << "kind 1: added to the score at once";
    EXPECT_EQ(m_env.Result(), 1);
}

TEST_F(CardGrab, TheTutorialEndsAtOnceOnASkipAndRecordsNothing)
{
    // Skips from several points of the script, the first and the last sampled step included, so
    // that a step which fails to look at the skip request shows up.
    for (int32_t step : {0, 3, 5, 8}) {
        tuttest::Run(1, 4);
        m_env.Questions({Animals()}, {1});
        m_env.Kind(4);
        m_env.CpuRival();
        CQuizFastGet* m = m_env.Make<CQuizFastGet>(1000, 1);
        EXPECT_STREQ(tuttest::Message(), "条件に当てはまるカードを\n早押しボタンで取り合うクイズです。");
        ASSERT_GE(m_env.StepUntil([&] { return m->GetState() == FASTGET_CHAPTER1 && m->m_iSubStep == step; }, 1000), 0)
            << step;
        EXPECT_STREQ(m->m_pPanel->m_Question.GetText(), "次のうち、哺乳類を選びなさい。");
        EXPECT_EQ(m_env.Ended(), 0);
        tuttest::Advance();
        m_env.Step();
        EXPECT_EQ(m_env.Ended(), 1) << "skipped at step " << step;
        EXPECT_EQ(m_env.Result(), 0);
        EXPECT_EQ(m_env.OwnAccount(), 0);
        EXPECT_EQ(Answers(0), 0u);
        m->Kill();
        m_env.Step();
        // Ended is still 1 from the skip just tested; left so, the next round's check for 0 would
        // fail.
        m_env.Mgr()->m_iQuizEnded = 0;
    }
    // Run through: the script ends the quiz itself.
    tuttest::Run(1, 4);
    CQuizFastGet* m = m_env.Make<CQuizFastGet>(1000, 1);
    const int32_t frames = m_env.StepUntil([&] { return m_env.Ended() == 1; }, 1500);
    // The waits add up to 682 frames, well inside the limit of 1500 steps.
    EXPECT_GE(frames, 60 + 150 + 60 + 72 + 40 + 30 + 60 + 60 + 150) << "the script's waits";
    EXPECT_EQ(m->m_Hayaoshi.m_Panels[0].m_iValue, 122);
    EXPECT_EQ(m->m_Hayaoshi.m_Panels[1].m_iValue, 188);
    EXPECT_EQ(m->m_Hayaoshi.m_Panels[2].m_iValue, -66);
    EXPECT_EQ(GameMgr_GetMyScore(), 0);
}

} // namespace
