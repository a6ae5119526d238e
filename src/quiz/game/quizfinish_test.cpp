// quizfinish_test.cpp -- the two-player quiz-finish synchronisation: who gets the right to answer
// (times, then scores, then the signed low 32 bits of Exp, then the slave), the rewrite of the
// times on receipt, the end of a question with both declarations, the CPU rival's declaration
// and the watchdogs
#include "game/quizfinish.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/gamemgr_testing.h"
#include "game/party_testing.h"
#include "game/partysession_testing.h"
#include "quiz/game/quizplaymgr.h"
#include "quizdata/quiz_testing.h"
#include "testing/testing.h"

namespace {

constexpr int64_t kMs = 1000;

// The own member 0 against member 1 in seat 1; a party of one human, so every record sent comes
// back in the next frame of the session; no wait measured.
class QuizFinish : public ::testing::Test {
protected:
    QuizFinish()
    {
        m_game.SetMyMemberNo(0);
        m_game.SetRival(1);
        m_game.G().m_RivalSeat = 1;
        m_game.SetGameMaster(1);
        for (int32_t m = 0; m < 4; ++m) {
            m_party.Session().m_NetDelay.m_Wait[m].Set(0, 0);
        }
    }
    CQuizFinishSync& Sync() { return m_finish.Sync(); }
    CTimeKeeper& Keeper() { return Sync().m_Keeper; }
    void Frame(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            m_clock.Advance(kMs);
            m_party.Frame();
            m_finish.Step();
        }
    }
    void Recv(int32_t kind, int32_t a = 0, int32_t b = 0, int32_t c = 0)
    {
        const int32_t v[6] = {a, b, c, 0, 0, 0};
        QuizFinishSync_RecvReflect(kind, v);
    }
    void SetExp(CPlayerData& p, uint64_t exp) { p.m_ICCardData.m_PlayerStatus.Exp = exp; }

    wztest::ScopedManualClock m_clock{int64_t(1236182523) * 1000000};
    partytest::GameContext m_game;
    ptssntest::ScopedSession m_party{0x88, 0, 0x1, 4};
    gametest::ScopedGameMgr m_mgr;
    gametest::ScopedQuizFinish m_finish;
};

TEST_F(QuizFinish, TheMasterDecidesByTimeThenScoreThenExpThenTheSlave)
{
    struct Case {
        int32_t masterTime, slaveTime, myScore, rivalScore;
        uint64_t myExp, rivalExp;
        int32_t right, masterAfter, slaveAfter;
    };
    const Case cases[] = {
        {120, 130, 0, 0, 0, 0, RIGHT_MASTER, 120, 130},
        {130, 120, 0, 0, 0, 0, RIGHT_SLAVE, 130, 120},
        {150, 150, 10, 20, 0, 0, RIGHT_MASTER, 150, 151},            // the lower score; below 200 the loser + 1
        {250, 250, 20, 10, 0, 0, RIGHT_SLAVE, 250, 249},             // 200 or more: the winner - 1
        {199, 199, 10, 20, 0, 0, RIGHT_MASTER, 199, 200},            // 1.99 s: the loser + 1
        {200, 200, 10, 20, 0, 0, RIGHT_MASTER, 199, 200},            // 2.00 s: the winner - 1
        {300, 300, 5, 5, 100, 200, RIGHT_MASTER, 299, 300},          // equal scores: the lower Exp
        {100, 100, 5, 5, 100, 100, RIGHT_SLAVE, 101, 100},           // equal Exp: the slave
        {100, 100, 5, 5, 0x180000000ull, 5, RIGHT_MASTER, 100, 101}, // low 32 bits, signed: negative
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.masterTime) + " " + std::to_string(c.slaveTime));
        m_mgr.SetScores(c.myScore, c.rivalScore);
        SetExp(m_game.Me(), c.myExp);
        SetExp(m_game.Seat(1), c.rivalExp);
        QuizFinishSync_Command(0);
        Frame();
        ASSERT_EQ(Keeper().m_State.m_State, 1);
        // The packed values keep their high 16 bits through every adjustment.
        Recv(REFLECT_MASTER_HTIME, 0x00070000 | c.masterTime);
        Recv(REFLECT_SLAVE_HTIME, 0x00090000 | c.slaveTime);
        m_clock.Advance(450 * kMs); // the windows: exactly 450 ms is not past them
        m_finish.Step();
        EXPECT_EQ(Keeper().m_State.m_State, 1);
        Frame(3); // decided, the record back, the right known
        EXPECT_EQ(Keeper().m_Right, c.right);
        EXPECT_EQ(QuizFinishSync_Query(6), c.right == RIGHT_MASTER ? 1 : 2);
        EXPECT_EQ(Keeper().m_Master.time, c.masterAfter);
        EXPECT_EQ(Keeper().m_Slave.time, c.slaveAfter);
        EXPECT_EQ(uint32_t(Keeper().m_Master.packed), 0x00070000u | uint32_t(c.masterAfter));
        EXPECT_EQ(uint32_t(Keeper().m_Slave.packed), 0x00090000u | uint32_t(c.slaveAfter));
    }
}

TEST_F(QuizFinish, TheSlaveRewritesTheTimesTheRightDisagreesWith)
{
    m_game.SetGameMaster(0);
    QuizFinishSync_Command(0);
    Frame();
    Recv(REFLECT_MASTER_HTIME, 140);
    Recv(REFLECT_SLAVE_HTIME, 120);
    wztest::StderrCapture err;
    Recv(REFLECT_ANSWERRIGHT, RIGHT_MASTER);
    EXPECT_NE(err.Take().find("Master Hayaoshi Time Over Write!!  140, 120"), std::string::npos);
    EXPECT_EQ(Keeper().m_Master.time, 120);
    EXPECT_EQ(Keeper().m_Slave.time, 121);
    Frame();
    EXPECT_EQ(QuizFinishSync_Query(6), 2) << "the rival (the master) holds it";
    // A late press changes nothing.
    wztest::StderrCapture late;
    Recv(REFLECT_SLAVE_HTIME, 50);
    EXPECT_NE(late.Take().find("already correct decision 1 120 121"), std::string::npos);
    EXPECT_EQ(Keeper().m_Slave.time, 121);
}

TEST_F(QuizFinish, NobodyPressedAndBothTimedOut)
{
    QuizFinishSync_Command(0);
    Frame();
    EXPECT_EQ(QuizFinishSync_Command(3), 1);
    EXPECT_EQ(QuizFinishSync_Command(3), 0) << "once a question";
    Frame(2);
    EXPECT_EQ(Keeper().m_State.m_State, 1) << "the rival's time-over is missing";
    Recv(REFLECT_SLAVE_TIMEOVER);
    Frame(3);
    EXPECT_EQ(Keeper().m_Right, RIGHT_NOBODY);
    EXPECT_EQ(QuizFinishSync_Query(6), 3);
}

// The quiz of the task: a question the test ends by the quiz manager's end flag.
class QuizFinishTaskTest : public QuizFinish {
protected:
    // The quiz manager's game half prepares the question (and so clears its end flag); no mode
    // task is made.
    QuizFinishTaskTest()
    {
        QuizMgr_SetModeFactory([](int32_t, PnTask*, int32_t, int32_t, int32_t, int32_t) -> PnTask* { return nullptr; });
    }
    ~QuizFinishTaskTest() override { QuizMgr_SetModeFactory(nullptr); }
    int32_t WatchLimit()
    {
        uint32_t s = 0, ms = 0;
        m_finish->m_Watch.GetLimit(&s, &ms);
        return int32_t(s);
    }
    quiztest::QuizEnv m_quiz{QuizMgr_Create};
};

TEST_F(QuizFinishTaskTest, ACpuRivalIsDeclaredByTheOwnCabinetAndTheQuestionEnds)
{
    m_game.SetSeatType(1, PLAYERTYPE_CPU);
    Frame(2); // INIT, then WAIT
    QuizFinishTask_Push(3, 0, 1, 2, 5, 77);
    EXPECT_EQ(QuizFinishTask_IsFinished(), 0);
    Frame(2);
    ASSERT_EQ(m_finish->m_State.m_State, QFTASK_VSQUIZ);
    EXPECT_EQ(WatchLimit(), 90) << "kind 0";
    EXPECT_EQ(QuizFinishTask_GetQuizNo(), 3);
    EXPECT_EQ(QuizFinishTask_GetQuizId(), 5);
    g_pQuizMgr->m_iQuizEnded = 1;
    Frame();
    EXPECT_EQ(Sync().m_MyFinish, 1);
    EXPECT_EQ(WatchLimit(), 10) << "10 s once the own declaration went out";
    Frame(4); // both declarations back, QUIZ_FINISH out and back
    EXPECT_EQ(QuizFinishTask_IsFinished(), 1);
    EXPECT_EQ(m_finish->m_State.m_State, QFTASK_WAIT);
    EXPECT_EQ(Sync().m_Finish.m_State, 0) << "the finish part idle again";
}

TEST_F(QuizFinishTaskTest, AHumanRivalThatNeverDeclaresRunsIntoTheWatchdog)
{
    Frame(2);
    QuizFinishTask_Push(0, 4, 1, 2, 5, 77);
    Frame(2);
    EXPECT_EQ(WatchLimit(), 180) << "kind 4";
    g_pQuizMgr->m_iQuizEnded = 1;
    Frame(3);
    EXPECT_EQ(Sync().m_Finish.m_State, 1) << "waiting for the rival's declaration";
    m_clock.Advance(10 * 1000 * kMs);
    Frame();
    EXPECT_EQ(m_party.DownReason(), NETDOWN_QUIZ);
}

TEST_F(QuizFinishTaskTest, TwentyEntriesFillTheRingAtNineteen)
{
    wztest::StderrCapture err;
    for (int32_t i = 0; i < 20; ++i) {
        QuizFinishTask_Push(i, 0, 0, 0, 100 + i, 0);
    }
    EXPECT_NE(err.Take().find("WriteCheckError  19,0,20,0"), std::string::npos);
    EXPECT_EQ(m_finish->m_Ring.m_Write, 19);
}

} // namespace
