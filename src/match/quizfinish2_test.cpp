// quizfinish2_test.cpp -- the four-player answer order and quiz finish on the party master and on
// the other cabinets, frame by frame on the manual clock: press windows, equal times, late presses,
// the own press's way delay, the announced order, declarations of humans only, the resume and the
// question watchdogs
#include <gtest/gtest.h>

#include <cstring>

#include "game/gamemgr2.h"
#include "game/netcheckmgr.h"
#include "game/party_testing.h"
#include "game/partysession.h"
#include "game/quizfinish.h"
#include "game/quizfinish2_task.h"
#include "testing/testing.h"

namespace {

using namespace partytest;

constexpr int64_t kSec = 1000000;
constexpr int32_t kSession = 0x4B1;
constexpr int32_t kNone = TIMEKEEPER_NONE;

class QuizFinish2Test : public testing::Test {
protected:
    void SetUp() override
    {
        PartySession_Create(m_tree.Root());
        NetCheckMgr_Create(m_tree.Root());
    }
    void TearDown() override
    {
        QuizFinishTask2_Kill();
        PartySession_Kill();
        NetCheckMgr_Kill();
        m_tree.Frame();
    }
    // A party formed in place (bit n = member n human) and a quiz-finish task; wait times 0.
    CTimeKeeper2& Party(int32_t own, int32_t humans)
    {
        FormParty(kSession, own, humans);
        m_game.SetMyMemberNo(own);
        for (int32_t n = 0; n < 4; ++n) {
            m_game.SetSeatType(n, n == own ? PLAYERTYPE_MINE : humans >> n & 1 ? PLAYERTYPE_HUMAN : PLAYERTYPE_CPU);
        }
        for (int32_t n = 0; n < 4; ++n) {
            Wait(n, 0); // 16 ms before any measurement
            Way(n, 0);
        }
        QuizFinishTask2_Kill();
        m_tree.Frame();
        QuizFinishTask2_Create(m_tree.Root());
        m_core = &g_pQuizFinishTask2->m_Core;
        m_core->m_Keeper.Reset();
        return m_core->m_Keeper;
    }
    void Wait(int32_t member, int32_t us) { g_pPartySession->m_NetDelay.m_Wait[member].Set(0, us); }
    void Way(int32_t member, int32_t us) { g_pPartySession->m_NetDelay.m_Way[member].Set(0, us); }
    // Frames 1/60 s apart: the session's receipt, then the core.
    void Frames(int n, int64_t us = 16667)
    {
        for (int i = 0; i < n; ++i) {
            m_tree.Frame();
            m_clock.Advance(us);
        }
    }
    void Press(int32_t member, int32_t time, int32_t extra = 0)
    {
        ASSERT_EQ(Push(kSession, member, REFLECT_PLAYER_HTIME, Values(member, 0x70000 | time, extra)), 1);
    }
    // Fixed slot k as (member, time), or (-1, -1) when free.
    std::pair<int32_t, int32_t> Fixed(int32_t k) const
    {
        const CTimeKeeper2::Slot& s = m_core->m_Keeper.m_Fixed[k];
        return s.present != 0 ? std::make_pair(int32_t(s.member), int32_t(s.time)) : std::make_pair(-1, -1);
    }

    wztest::ScopedManualClock m_clock{int64_t(1300000000) * kSec};
    GameContext m_game;
    TaskTree m_tree;
    CQuizFinishSync2* m_core = nullptr;
};

TEST_F(QuizFinish2Test, EqualTimesGoToTheLowerMemberAndTheNextSlotTakesOneMore)
{
    Party(0, 0x0F);
    Frames(1); // the reset's request
    Press(2, 100);
    Press(1, 100);
    wztest::StderrCapture err;
    Frames(1);
    EXPECT_EQ(Fixed(0).first, -1) << "the windows are open 450 ms";
    Frames(1, 450000);
    Frames(1);
    EXPECT_EQ(Fixed(0), std::make_pair(1, 100));
    EXPECT_EQ(Fixed(1), std::make_pair(2, 101));
    EXPECT_TRUE(err.Contains("fastest=2 >= fasttime=100"));
    EXPECT_TRUE(err.Contains("PtSsn Send ReflectData : ANSWERORDER"));
}

// A press is placed once the time since its receipt exceeds its member's wait time plus 450 ms:
// not when it equals that sum, a microsecond later.
TEST_F(QuizFinish2Test, APressIsPlacedOnceItsMembersWaitPlus450msHavePassed)
{
    Party(0, 0x0F);
    Wait(1, 100000);
    Frames(1);
    Press(1, 120);
    Frames(1, 100000 + 450000); // the receipt
    Frames(1, 1);               // the wait and 450 ms since the receipt
    EXPECT_EQ(Fixed(0).first, -1) << "the window is open to its end";
    Frames(1);
    EXPECT_EQ(Fixed(0), std::make_pair(1, 120));
}

TEST_F(QuizFinish2Test, ALatePressTakesTheNextFreeSlotAboveThePreviousTime)
{
    Party(0, 0x0F);
    Frames(1);
    Press(1, 300);
    Frames(1, 460000);
    Frames(1);
    ASSERT_EQ(Fixed(0), std::make_pair(1, 300));
    Press(3, 50); // faster, but the order was announced already
    Frames(1, 460000);
    Frames(1);
    EXPECT_EQ(Fixed(1), std::make_pair(3, 301));
    EXPECT_EQ(Fixed(2).first, -1);
}

TEST_F(QuizFinish2Test, TheOwnPressCountsOneWayDelayLater)
{
    // Own press time 40 (faster) or 80 (slower) than member 1's 60: a faster press whose window is
    // still open goes ahead when member 1's window closes; a slower one waits for its own window.
    const struct {
        int32_t ownTime;
        std::pair<int32_t, int32_t> first, second;
    } cases[] = {{80, {1, 60}, {0, 80}}, {40, {0, 40}, {1, 60}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ownTime);
        Party(0, 0x03);
        Way(0, 200000);
        Frames(1);
        QuizFinishSync2_Command(1, c.ownTime, 7, 0);
        Press(1, 60);
        Frames(1, 460000);
        Frames(1);
        EXPECT_EQ(Fixed(0), c.first) << "member 1's window closed first";
        EXPECT_EQ(Fixed(1), c.ownTime > 60 ? std::make_pair(-1, -1) : c.second);
        Frames(1, 200000);
        Frames(1);
        EXPECT_EQ(Fixed(1), c.second) << "the own window closed one way-delay later";
        EXPECT_EQ(m_core->m_Keeper.m_Fixed[c.ownTime > 60 ? 1 : 0].extra, 7);
    }
}

TEST_F(QuizFinish2Test, TheMasterCompletesWhenEveryMemberIsPlacedOrTimedOut)
{
    CTimeKeeper2& k = Party(0, 0x0F);
    Frames(1);
    Press(1, 10);
    k.TimeOver(0);
    Push(kSession, 2, REFLECT_PLAYER_TIMEOVER, Values(2));
    Push(kSession, 3, REFLECT_PLAYER_TIMEOVER, Values(3));
    Frames(1, 460000);
    Frames(2); // placed and timed out count from the frame after their change
    EXPECT_EQ(k.m_Sync.m_Next, 2) << "requested";
    Frames(1);
    EXPECT_EQ(k.m_Sync.m_State, 2);
    // Another cabinet only learns the order from the master.
    Party(1, 0x0F);
    Frames(1);
    Press(2, 10);
    Frames(1, 900000);
    Frames(2);
    EXPECT_EQ(Fixed(0).first, -1) << "not the party master";
    EXPECT_EQ(m_core->m_Keeper.m_Sync.m_State, 1);
}

TEST_F(QuizFinish2Test, TheAnnouncedOrderIsWhatEveryCabinetAnswers)
{
    Party(1, 0x0F);
    Frames(1);
    Press(2, 33, 0x12345);
    Press(0, 20, 9);
    Frames(1);
    const int32_t order[4] = {int32_t(0 << 16 | 20), int32_t(2u << 16 | 34), int32_t(0xFFFFFFFFu),
                              int32_t(0xFFFFFFFFu)};
    m_core->m_Keeper.m_Result[2].present = 1; // an empty word leaves the flag as it was
    m_core->Receive(REFLECT_ANSWERORDER, order);
    int32_t time = 0, slot = 0, member = 0, value = 0;
    EXPECT_EQ(m_core->Query(3, 2, &time, &slot), 1);
    EXPECT_EQ(time, 34);
    EXPECT_EQ(slot, 1);
    EXPECT_EQ(m_core->Query(2, 0, &time, &slot), 0) << "the own member (1) has no slot";
    EXPECT_EQ(time, kNone);
    EXPECT_EQ(slot, -1);
    EXPECT_EQ(m_core->Query(7, 0, nullptr, nullptr), -1);
    EXPECT_EQ(m_core->Query(4, 2, &time, &member), 0);
    EXPECT_EQ(member, -1);
    EXPECT_EQ(m_core->m_Keeper.m_Result[2].present, 1);
    EXPECT_EQ(m_core->m_Keeper.m_Result[2].time, kNone);
    EXPECT_EQ(m_core->Query(4, 0, &time, &member), 1);
    EXPECT_EQ(member, 0);
    EXPECT_EQ(m_core->m_Keeper.m_Result[1].extra, 0x2345) << "the low 16 bits of the press's extra value";
    EXPECT_EQ(m_core->Query(5, 2, &value, nullptr), 1);
    EXPECT_EQ(value, 0x12345);
    EXPECT_EQ(m_core->Query(5, 3, &value, nullptr), 0) << "member 3 never pressed";
}

TEST_F(QuizFinish2Test, RecordsNamingMembersOutsideThePartyAreDropped)
{
    Party(0, 0x0F);
    Frames(1);
    struct Case {
        int32_t kind;
        int32_t w[4];
    };
    const Case cases[] = {
        {REFLECT_PLAYER_HTIME, {4, 10, 0, 0}},
        {REFLECT_PLAYER_TIMEOVER, {-1, 0, 0, 0}},
        {REFLECT_PLAYER_QFINISH, {7, 0, 0, 0}},
        {REFLECT_ANSWERORDER, {int32_t(0x00050001), -1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(PartySession_GetReflectName(c.kind));
        const int32_t v[6] = {c.w[0], c.w[1], c.w[2], c.w[3], 0, 0};
        wztest::StderrCapture err;
        m_core->Receive(c.kind, v);
        EXPECT_TRUE(err.Contains("dropped"));
    }
    for (int32_t n = 0; n < 4; ++n) {
        EXPECT_EQ(m_core->m_Keeper.m_Member[n].pressed, 0);
        EXPECT_EQ(m_core->m_Keeper.m_Result[n].member, kNone);
    }
}

TEST_F(QuizFinish2Test, TwoHumansAndTwoCpusFinishOnBothHumansDeclarations)
{
    Party(0, 0x03);
    m_core->BeginFinish(4, 1000123);
    Frames(1);
    m_core->DeclareOwn(4, 1000123);
    wztest::StderrCapture err;
    Frames(1);
    EXPECT_FALSE(err.Contains("QUIZ_FINISH2")) << "member 1 has not declared";
    Push(kSession, 1, REFLECT_PLAYER_QFINISH, Values(1, 3, 1000123, 777));
    Frames(1);
    EXPECT_TRUE(err.Contains("Illegal declaration of QuizFinish, 4 3 1000123 1000123"));
    EXPECT_EQ(m_core->m_AnswerTime[1], 777) << "the time counts all the same";
    EXPECT_FALSE(err.Contains("Send ReflectData : QUIZ_FINISH2"));
    Push(kSession, 1, REFLECT_PLAYER_QFINISH, Values(1, 4, 1000123, 640));
    Frames(2);
    EXPECT_TRUE(err.Contains("PtSsn Send ReflectData : QUIZ_FINISH2"));
    EXPECT_EQ(m_core->m_Finish.m_State, CQuizFinishSync2::ALL_DECLARED);
    EXPECT_EQ(m_core->Query(8, 0, nullptr, nullptr), 0) << "finished only once QUIZ_FINISH2 comes back";
    Push(kSession, 0, REFLECT_QUIZ_FINISH2, Values());
    Frames(2);
    EXPECT_EQ(m_core->Query(8, 0, nullptr, nullptr), 1);
}

TEST_F(QuizFinish2Test, AHumanOutOfPlayNeedsNoDeclarationAndTheResumeSendsAgain)
{
    Party(0, 0x07);
    m_game.Seat(2).m_iActive = 0;
    m_core->BeginFinish(0, 55);
    Frames(1);
    m_core->DeclareOwn(0, 55);
    Push(kSession, 1, REFLECT_PLAYER_QFINISH, Values(1, 0, 55, 1));
    {
        wztest::StderrCapture err;
        Frames(2);
        EXPECT_TRUE(err.Contains("Send ReflectData : QUIZ_FINISH2"));
    }
    ASSERT_EQ(m_core->m_Finish.m_State, CQuizFinishSync2::ALL_DECLARED);
    // A network-down resume returns state 2 to 1: the master counts again and sends once more.
    QuizFinishTask2_Resume();
    wztest::StderrCapture err;
    Frames(2);
    EXPECT_TRUE(err.Contains("Send ReflectData : QUIZ_FINISH2"));
    EXPECT_EQ(m_core->m_Finish.m_State, CQuizFinishSync2::ALL_DECLARED);
}

TEST_F(QuizFinish2Test, CommandSevenSendsAllSixValues)
{
    Party(0, 0x01); // alone with CPUs: the record loops back into the own receive ring
    ASSERT_EQ(QuizFinishSync2_Command(7, 11, -22, 33, 44, 55, 66), 1);
    CCommGate& gate = g_pPartySession->m_Gate;
    ASSERT_FALSE(gate.m_RecvRing.IsEmpty());
    const auto& r = gate.m_RecvRing.Front();
    ASSERT_EQ(r.Length, REFLECT_HEADER + REFLECT_VALUES);
    EXPECT_EQ(r.Block[10], REFLECT_ETC_SEQUENCE);
    const int32_t want[6] = {11, -22, 33, 44, 55, 66};
    for (int32_t v = 0; v < 6; ++v) {
        int32_t got = 0;
        memcpy(&got, r.Block + REFLECT_HEADER + 4 * v, 4);
        EXPECT_EQ(got, want[v]) << "value " << v;
    }
}

TEST_F(QuizFinish2Test, QuestionWatchdogsByQuizKind)
{
    struct Case {
        int32_t kind, seconds;
    };
    const Case cases[] = {{16, 70}, {17, 48}, {23, 128}, {26, 70}, {30, 420}, {35, 180}, {2, 420}};
    for (const Case& c : cases) {
        EXPECT_EQ(QuizFinishTask2_WatchSeconds(c.kind), c.seconds) << "kind " << c.kind;
    }
}

} // namespace
