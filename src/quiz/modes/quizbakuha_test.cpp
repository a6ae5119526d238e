// quizbakuha_test.cpp -- the explosion race frame by frame over the real explosion field: answers
// counting 30 frames later on both sides, the fire's move between two correct answers and the
// master's final move, a wrong answer's shift, explosions and the halved score, flags mirrored
// with their points paid once, the CPU rival's outcomes, a full event queue, and the tutorial
#include "quiz/modes/quizbakuha.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "displays/ingame/tutorial.h"
#include "displays/ingame/tutorial_testing.h"
#include "game/gamemgr_task.h"
#include "gameparam/cpuparam.h"
#include "gameparam/gameparam.h"
#include "quiz/modes/racemodes_testing.h"
#include "quiz/panels/yontaku.h"
#include "quiz/submgr/bakuha.h"

namespace {

using racetest::C;
using racetest::FourChoices;
using racetest::RaceEnv;

constexpr int32_t kAnswerFrames = 1800; // the answer time of these tests: 30 s

class BakuhaQuiz : public ::testing::Test {
protected:
    // A quiz of kind 2 over the real explosion field, against a CPU answering after cpuFrames with
    // the rate (or, human, against the rival cabinet's messages).
    CQuizBakuha* Start(bool human = false, float cpuFrames = 99999.0f, int32_t cpuRate = 100, float position = 0.0f)
    {
        AnswerTime(kAnswerFrames * 100 / 60);
        m_env.Questions({FourChoices()}, {1});
        m_env.Kind(2);
        MakeField();
        if (position != 0.0f) {
            QuizMgr_SubCommand(5, 0, int32_t(position * 100.0f));
            QuizMgr_SubCommand(6, 0, 0);
        }
        if (human) {
            m_env.Rival().m_iPlayerType = 2;
        } else {
            m_env.CpuRival();
            m_env.CpuParams({}); // the CPU's answer rate needs its parameters (made once)
        }
        *CpuParam_GetRacePlan() = {0, cpuFrames, 0};
        CpuParam_SetAnswerRate(cpuRate);
        CQuizBakuha* m = m_env.Make<CQuizBakuha>(1000);
        m_env.Step();
        return m;
    }
    // The real explosion field, run every frame as the quiz manager runs it.
    void MakeField()
    {
        QuizMgr_CreateSubObject(2);
        m_env.EachFrame([this] {
            if (CBakuhaSubMgr* f = Field()) {
                f->Phase1Pre();
            }
        });
    }
    // The answer time of every kind in league 0, in 1/100 s.
    static void AnswerTime(int32_t centiseconds)
    {
        for (int32_t& t : g_pGameParam->AnswerBaseTime_Tbl[0]) {
            t = centiseconds;
        }
    }
    CBakuhaSubMgr* Field()
    {
        return g_pQuizMgr != nullptr ? dynamic_cast<CBakuhaSubMgr*>(g_pQuizMgr->m_pSubMgr) : nullptr;
    }
    int32_t Wait(CQuizBakuha* m, int32_t state, int32_t max = 3000)
    {
        return m_env.StepUntil([&] { return m->GetState() == state; }, max);
    }
    // Touches the right (or a wrong) choice of the four-choice panel.
    void Answer(CQuizBakuha* m, bool right)
    {
        for (int32_t i = 0; i < m->m_pPanel->m_Question.GetChoiceCount() && i < 3; i++) {
            if (((m->m_pPanel->m_Question.GetChoice(i)->m_uFlags & 1u) != 0) == right) {
                // Through the cabinet's touch panel: read in the next frame.
                m_env.Screen().Touch(512.0f, 400.0f + 72.0f * float(i));
                m_env.Step(2);
                m_env.Screen().Release();
                return;
            }
        }
        FAIL() << "no such choice";
    }
    // The rival cabinet's message, taken in the frame after it (one a frame).
    void Rival(uint8_t code, int32_t a, int32_t b = 0)
    {
        m_env.PushRivalMessage(code, a, b);
        m_env.Step();
    }
    static int32_t ClocksOf(int32_t race) { return race << 16; }
    RaceEnv m_env;
};

TEST_F(BakuhaQuiz, AnswersCount30FramesLaterOnTheRaceClockOfTheCabinetThatGaveThem)
{
    CQuizBakuha* m = Start(true);
    ASSERT_GE(Wait(m, BAKUHA_ANSWER), 0);
    m_env.Step(20);
    // The rival answered right at its race clock 40: it counts at 70 here too.
    Rival(3, ClocksOf(40));
    EXPECT_EQ(m->m_iRivalOutcome, 0);
    ASSERT_GE(m_env.StepUntil([&] { return m->m_Rival.arrived == 1; }, 100), 0);
    EXPECT_FLOAT_EQ(m->m_Rival.eventTime, 70.0f);
    EXPECT_FLOAT_EQ(std::floor(m->m_fRaceClock), 70.0f);
    // Until the own answer counts, the fire runs toward the own bomb.
    m_env.Step(60);
    EXPECT_NEAR(Field()->m_fImmediate, -1.0f, 0.02f) << "one unit a second";
    Answer(m, true);
    ASSERT_GE(Wait(m, BAKUHA_DECIDE, 5), 0);
    const float decidedAt = std::floor(m->m_fRaceClock) - 1.0f; // the race step after the entry
    ASSERT_GE(m_env.StepUntil([&] { return m->m_Own.arrived == 1; }, 100), 0);
    EXPECT_FLOAT_EQ(m->m_Own.eventTime, decidedAt + 30.0f);
    m_env.Step();
    const float stopped = Field()->m_fImmediate;
    m_env.Step(30);
    EXPECT_FLOAT_EQ(Field()->m_fImmediate, stopped) << "both answers counted: the fire stays";
    EXPECT_NEAR(stopped, -(m->m_Own.eventTime - 70.0f) / 60.0f, 0.02f);
}

TEST_F(BakuhaQuiz, TheMastersFinalMoveIsTheTimeBetweenTheTwoCorrectAnswers)
{
    for (int32_t master : {1, 0}) {
        m_env.Game().m_GameMaster = master;
        CQuizBakuha* m = Start(true);
        ASSERT_GE(Wait(m, BAKUHA_ANSWER), 0);
        Answer(m, true);
        ASSERT_GE(Wait(m, BAKUHA_DECIDE, 5), 0);
        const int32_t own = int32_t(std::floor(m->m_fRaceClock)) - 1;
        // The rival right 90 frames after the own answer.
        Rival(3, ClocksOf(own + 90));
        ASSERT_GE(Wait(m, BAKUHA_WAIT, 400), 0);
        Rival(8, 0);
        ASSERT_GE(Wait(m, BAKUHA_END, 400), 0);
        m_env.Step();
        if (master) {
            EXPECT_EQ(m->m_bMoveCommitted, 1);
            EXPECT_FLOAT_EQ(Field()->m_fCommitted, 1.5f) << "floor(90 x 100 / 60) = 150";
            Rival(9, 0, 1);
        } else {
            EXPECT_EQ(m->m_bMoveCommitted, 0) << "the master's move is awaited";
            // The master (the rival here) answered second: seen from it the fire went its way.
            Rival(9, -150, 0);
            EXPECT_EQ(m->m_bMoveCommitted, 1);
            EXPECT_FLOAT_EQ(Field()->m_fCommitted, 1.5f);
        }
        ASSERT_GE(m_env.StepUntil([&] { return m_env.Ended() == 1; }, 10), 0) << "both ends seen";
        EXPECT_EQ(g_pGameMgr->m_QuizOutcome, 9) << "both right";
        m->Kill();
        m_env.Step();
        EXPECT_FLOAT_EQ(Field()->m_fCommitted, 1.5f) << "the fire carries over";
        QuizMgr_SubCommand(3, 0, 0);
    }
}

TEST_F(BakuhaQuiz, AWrongAnswerShiftsTheFireTwoUnitsTowardTheOneWhoErred)
{
    struct Case {
        bool ownWrong;   // own wrong, then the rival's time-up; else the rival wrong, then own right
        float committed; // no move after a wrong first answer: the shift alone
        int32_t outcome;
    } cases[] = {{true, -2.0f, 3}, {false, 2.0f, 6}};
    for (const Case& c : cases) {
        CQuizBakuha* m = Start(true);
        ASSERT_GE(Wait(m, BAKUHA_ANSWER), 0);
        if (c.ownWrong) {
            Answer(m, false);
            ASSERT_GE(Wait(m, BAKUHA_WRONG, 100), 0);
            m_env.Step();
            EXPECT_EQ(m->m_Penalty.m_iActive, 1);
            EXPECT_EQ(m->m_Penalty.m_iValue, 200) << "two seconds";
            m_env.Step(30);
            EXPECT_FLOAT_EQ(m->m_fOffset, -120.0f);
            Rival(2, ClocksOf(int32_t(m->m_fRaceClock)));
        } else {
            Rival(5, ClocksOf(int32_t(m->m_fRaceClock)));
            m_env.Step(31);
            EXPECT_FLOAT_EQ(m->m_fOffset, 120.0f);
            Answer(m, true);
        }
        ASSERT_GE(Wait(m, BAKUHA_WAIT, 400), 0);
        m_env.Step(40);
        EXPECT_FLOAT_EQ(Field()->m_fImmediate, 0.0f) << "the fire never ran";
        Rival(8, 0);
        ASSERT_GE(Wait(m, BAKUHA_END, 400), 0);
        EXPECT_FLOAT_EQ(Field()->m_fCommitted, c.committed);
        EXPECT_EQ(g_pGameMgr->m_QuizOutcome, c.outcome);
        Rival(9, 0, 1);
        m->Kill();
        m_env.Step();
        QuizMgr_SubCommand(3, 0, 0);
        QuizMgr_SubCommand(4, 0, 0);
    }
}

TEST_F(BakuhaQuiz, AtThreeUnitsTheBombExplodesAndItsOwnerLosesHalfOfAPositiveScore)
{
    struct Case {
        const char* what;
        float start;
        bool ownAnswers;
        int32_t myScore, rivalScore;
        int32_t state, result, ownAccount, rivalAccount;
        const char* log;
    } cases[] = {
        {"own right at +2: the rival's bomb", 2.0f, true, 0, 7, BAKUHA_WIN, 1, 0, -3, "-W "},
        {"the CPU right at -2: the own bomb", -2.0f, false, 6, 0, BAKUHA_LOSE, 2, -3, 0, "-L "},
        {"a rival score of 0 is left alone", 2.0f, true, 0, 0, BAKUHA_WIN, 1, 0, 0, "-W "},
    };
    for (const Case& c : cases) {
        GameMgr_SetMyScore(c.myScore);
        GameMgr_SetRivalScore(c.rivalScore);
        CQuizBakuha* m = Start(false, c.ownAnswers ? 99999.0f : 60.0f, 100, c.start);
        ASSERT_GE(Wait(m, BAKUHA_ANSWER), 0);
        if (c.ownAnswers) {
            Answer(m, true);
        }
        const int32_t frames = m_env.StepUntil([&] { return m->GetState() == BAKUHA_EXPLODE; }, 400);
        ASSERT_GE(frames, 0) << c.what;
        EXPECT_EQ(m->m_bExplosionFound, 1);
        EXPECT_EQ(Field()->m_iExploding, c.state == BAKUHA_WIN ? 1 : 0) << c.what;
        ASSERT_GE(Wait(m, c.state, 200), 0) << c.what;
        m_env.Step();
        EXPECT_EQ(m_env.Result(), c.result) << c.what;
        EXPECT_EQ(m_env.OwnAccount(), c.ownAccount) << c.what << ": 6 keeps 3";
        EXPECT_EQ(m_env.RivalAccount(), c.rivalAccount) << c.what << ": 7 keeps 4";
        bool logged = false;
        for (const std::string& l : m_env.BookLines()) {
            logged = logged || l.rfind(c.log, 0) == 0;
        }
        EXPECT_TRUE(logged) << c.what;
        ASSERT_GE(m_env.StepUntil([&] { return m_env.Ended() == 1; }, 100), 0)
            << c.what << ": a CPU match ends at once";
        m->Kill();
        m_env.Step();
        EXPECT_FLOAT_EQ(Field()->m_fCommitted, 0.0f) << c.what << ": after an explosion the fire starts again";
        m_env.Mgr()->m_aAccum[0] = m_env.Mgr()->m_aAccum[1] = 0;
    }
}

TEST_F(BakuhaQuiz, FlagsAreMirroredAndPayTheirFivePointsOnce)
{
    CQuizBakuha* m = Start(true);
    ASSERT_GE(Wait(m, BAKUHA_ANSWER), 0);
    // The rival took its flag 0: this side's flag 3, whose points are the own player's.
    Rival(6, 0);
    EXPECT_EQ(Field()->m_aBonus[3], 0);
    EXPECT_EQ(Field()->m_aBonus[0], 1);
    m_env.Step(25);
    EXPECT_EQ(GameMgr_GetMyScore(), 5) << "paid 20 frames later";
    Rival(6, 0);
    Rival(6, 7); // no flag 7
    Rival(6, -1);
    m_env.Step(25);
    EXPECT_EQ(GameMgr_GetMyScore(), 5) << "once";
    EXPECT_EQ(Field()->m_aBonus[0] + Field()->m_aBonus[1] + Field()->m_aBonus[2], 3);
    // A fire on the own half takes the own flags there itself.
    QuizMgr_SubCommand(2, -150, 0);
    m_env.Step(2);
    EXPECT_EQ(Field()->m_aBonus[1], 0) << "flag 1 at -1";
    EXPECT_EQ(Field()->m_aBonus[0], 1) << "flag 0 at -2 not yet";
    m_env.Step(25);
    EXPECT_EQ(GameMgr_GetRivalScore(), 0) << "the rival's cabinet books its own points";
}

TEST_F(BakuhaQuiz, AgainstTheCpuBothOutcomesGiveTheMatchManagersCode)
{
    // The CPU answers at 90 frames, the own player at 100; a wrong answer's two units pass flags.
    struct Case {
        bool ownRight;
        int32_t cpuRate;
        int32_t outcome, myScore, rivalScore;
    } cases[] = {
        {true, 100, 9, 5, 5},   // both right, the CPU first: the fire barely moves
        {false, 100, 5, 0, 15}, // own wrong: -2.2 passes flags 1 and 0, the rival's
        {true, 0, 6, 15, 0},    // the CPU wrong: +2 passes flags 2 and 3, the own player's
        {false, 0, 10, 5, 0},   // both wrong: the CPU's shift first takes flag 2, the own one cancels it
    };
    for (const Case& c : cases) {
        GameMgr_SetMyScore(0);
        GameMgr_SetRivalScore(0);
        g_pGameMgr->m_QuizOutcome = 0;
        CQuizBakuha* m = Start(false, 90.0f, c.cpuRate);
        ASSERT_GE(Wait(m, BAKUHA_ANSWER), 0);
        m_env.Step(100);
        Answer(m, c.ownRight);
        ASSERT_GE(m_env.StepUntil([&] { return m_env.Ended() == 1; }, 1000), 0) << c.ownRight << c.cpuRate;
        EXPECT_EQ(m->GetState(), BAKUHA_END);
        m_env.Step(30); // the flags' points come 20 frames after them
        EXPECT_EQ(g_pGameMgr->m_QuizOutcome, c.outcome) << c.ownRight << c.cpuRate;
        EXPECT_EQ(GameMgr_GetMyScore(), c.myScore) << c.ownRight << c.cpuRate;
        EXPECT_EQ(GameMgr_GetRivalScore(), c.rivalScore) << c.ownRight << c.cpuRate;
        m->Kill();
        m_env.Step();
        QuizMgr_SubCommand(3, 0, 0);
        QuizMgr_SubCommand(4, 0, 0);
    }
    // Nobody answers: both time up.
    CQuizBakuha* m = Start(false, 99999.0f, 100);
    AnswerTime(200); // 2 s
    ASSERT_GE(m_env.StepUntil([&] { return m_env.Ended() == 1; }, 1500), 0);
    EXPECT_EQ(m->GetState(), BAKUHA_END);
    EXPECT_EQ(g_pGameMgr->m_QuizOutcome, 8);
    EXPECT_TRUE(m_env.Logged("-T"));
}

TEST_F(BakuhaQuiz, ANinthPendingEventIsLoggedAndDropped)
{
    CQuizBakuha* m = Start(true);
    ASSERT_GE(Wait(m, BAKUHA_ANSWER), 0);
    testing::internal::CaptureStderr();
    for (int32_t i = 0; i < 9; i++) {
        Rival(2, ClocksOf(1000 + i));
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("rival answer event 4 at 1038 dropped"), std::string::npos) << err;
    int32_t queued = 0;
    for (int32_t k : m->m_Rival.queueKind) {
        queued += k == BEVENT_TIMEUP ? 1 : 0;
    }
    EXPECT_EQ(queued, 8);
}

TEST_F(BakuhaQuiz, TheTutorialShowsItsPointsAndScoresNothing)
{
    tuttest::Run(1, 2);
    m_env.Questions({FourChoices()}, {1});
    m_env.Kind(2);
    MakeField();
    m_env.CpuRival();
    CQuizBakuha* m = m_env.Make<CQuizBakuha>(1000, 1);
    EXPECT_STREQ(tuttest::Message(), "解答する早さを競うクイズです。");
    ASSERT_GE(m_env.StepUntil([&] { return m->GetState() == BAKUHA_CHAPTER2; }, 1000), 0);
    EXPECT_EQ(m->m_aTutorialPoints[0], 15) << "5 for the answer, 5 for each of the flags at +1 and +2";
    EXPECT_EQ(m->m_pPanel->GetSelect(), 1) << "the sample's right choice";
    ASSERT_GE(m_env.StepUntil([&] { return m->GetState() == BAKUHA_CHAPTER3; }, 400), 0);
    EXPECT_EQ(m->m_aTutorialPoints[1], 5);
    ASSERT_GE(m_env.StepUntil([&] { return m_env.Ended() == 1; }, 400), 0);
    EXPECT_EQ(m->m_aTutorialPoints[1], 3) << "halved, keeping the larger half";
    bool shown = false;
    for (const paneltest::DisplayRequest& r : paneltest::PanelEnv::Requests()) {
        shown = shown || (r.slot == 5 && r.action == 3 && r.data[0] == 3);
    }
    EXPECT_TRUE(shown) << "the rival's figure shows 3";
    EXPECT_EQ(GameMgr_GetMyScore(), 0);
    EXPECT_EQ(GameMgr_GetRivalScore(), 0);
    EXPECT_EQ(m_env.Stats(0, 2) != nullptr ? m_env.Stats(0, 2)->Tail[0] : 0u, 0u) << "no answer recorded";
    EXPECT_EQ(m_env.OwnAccount(), 0);
}

} // namespace
