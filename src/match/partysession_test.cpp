// partysession_test.cpp -- the member table, the reflect channel (receipt, loopback, echo watch,
// display exchange), the party master and the seeds, frame by frame on the manual clock
#include "game/partysession.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/errors/errlog.h"
#include "game/gamemgr_testing.h"
#include "game/netcheckmgr.h"
#include "game/netcheckmgr_task.h"
#include "game/party_testing.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "netcmd/netport.h"
#include "player/profile.h"
#include "testing/testing.h"

namespace {

using namespace partytest;

constexpr int64_t kSec = 1000000;
constexpr int32_t kSession = 0x321;

class PartySessionTest : public testing::Test {
protected:
    void SetUp() override
    {
        PartySession_Create(m_tree.Root());
        NetCheckMgr_Create(m_tree.Root());
    }
    void TearDown() override
    {
        PartySession_Kill();
        NetCheckMgr_Kill();
        m_tree.Frame();
    }
    CPartySession& S() { return *g_pPartySession; }
    // Frames one 60th of a second apart.
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            m_tree.Frame();
            m_clock.Advance(16667);
        }
    }
    std::vector<MatchCall> Calls(const char* name) { return m_game.Match().CallsOf(name); }

    wztest::ScopedManualClock m_clock{int64_t(1236182523) * kSec};
    GameContext m_game;
    TaskTree m_tree;
};

// Which receiver a record reaches, and with what.
struct ReceiptCase {
    int32_t kind;
    int32_t w[3];
    const char* receiver;
    int32_t args[5];
};

TEST_F(PartySessionTest, EveryKindReachesItsReceiverWithItsValues)
{
    FormParty(kSession, 1, 0x0F);
    // clang-format off
    const ReceiptCase cases[] = {
        {REFLECT_GAMEMGR2CTRL,      {0x03000001, 1, 2},          "GameMgr2_RecvCtrl",       {0x03000001, 1, 2, 0, 0}},
        {REFLECT_ADDSCORE,          {2, 15, 0},                  "GameMgr2_AddScore",       {2, 15, 0, 1}},
        {REFLECT_ANSWERTIME,        {3, 120, 0},                 "GameMgr2_RecvAnswerTime", {3, 120}},
        {REFLECT_GMMGR2_MODEEND,    {0, 6, 0},                   "GameMgr2_SetModeEnd",     {0, 6}},
        {REFLECT_PLAYER_HTIME,      {2, 50, 9},                  "QuizFinishSync2_RecvReflect", {REFLECT_PLAYER_HTIME, 2, 50, 9}},
        {REFLECT_ANSWERORDER,       {1, 2, 3},                   "QuizFinishSync2_RecvReflect", {REFLECT_ANSWERORDER, 1, 2, 3}},
    };
    // clang-format on
    for (const ReceiptCase& c : cases) {
        SCOPED_TRACE(PartySession_GetReflectName(c.kind));
        m_game.Match().calls.clear();
        // Control records count from the party master (member 0) only.
        const int32_t sender = c.kind == REFLECT_GAMEMGR2CTRL ? 0 : 2;
        ASSERT_EQ(Push(kSession, sender, c.kind, Values(c.w[0], c.w[1], c.w[2])), 1);
        Frames(1);
        const auto calls = Calls(c.receiver);
        ASSERT_EQ(calls.size(), 1u);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(calls[0].args[i], c.args[i]) << "argument " << i;
        }
    }
    // The game's own receivers: a league bout's answer time, a seat made a CPU from its parameter.
    m_game.SetGameType(GAMETYPE_LEAGUE);
    m_game.G().m_League.Init(0, 0);
    m_game.G().m_League.StartRound(1); // the own entrant 0 meets entrant 2
    Push(kSession, 2, REFLECT_ANSWERTIME_LEAGUE, Values(2, 345));
    Push(kSession, 2, REFLECT_PLPARAM, Values(2, 0x11000000));
    Frames(1);
    EXPECT_EQ(m_game.G().m_League.GetAnswerTime(2), 345);
    EXPECT_EQ(m_game.Seat(2).m_sCpuId, 0x11);
    // Member numbers and modes off their tables are dropped before a receiver sees them.
    m_game.Match().calls.clear();
    Push(kSession, 2, REFLECT_PLPARAM, Values(4, 0x12000000));
    Push(kSession, 2, REFLECT_GMMGR_MODEEND, Values(2, 22));
    Push(kSession, 2, REFLECT_GMMGR2_MODEEND, Values(-1, 3));
    Push(kSession, 2, REFLECT_GMMGR2_MODEEND, Values(2, 20));
    // A control record from another member than the party master, and a mode off the table.
    Push(kSession, 2, REFLECT_GAMEMGR2CTRL, Values(0x03000001, 1, 2));
    Push(kSession, 0, REFLECT_GAMEMGR2CTRL, Values(20, 0, 0)); // code 0: mode 20
    wztest::StderrCapture err;
    Frames(1);
    EXPECT_TRUE(m_game.Match().calls.empty());
    EXPECT_TRUE(err.Contains("GAMEMGR2CTRL not from the party master (2) dropped"));
    EXPECT_TRUE(err.Contains("GAMEMGR2CTRL mode 20 dropped"));
    EXPECT_EQ(m_game.Seat(2).m_sCpuId, 0x11);
}

// Values of other cabinets that no match gives are dropped with a log line before a receiver takes
// them, one row per record kind: answer times of a four-player round and of a league bout (1/100
// s, 0-99999), score changes and the two-player held scores (at most 999 either way); the values at
// the edges still go in.
TEST_F(PartySessionTest, PeersValuesOutOfRangeAreDroppedWithALogLine)
{
    FormParty(kSession, 1, 0x0F);
    m_game.SetGameType(GAMETYPE_LEAGUE);
    m_game.SetRival(2);
    gametest::ScopedGameMgr mgr;
    struct Row {
        int32_t kind;
        int32_t w0, w1;
        bool taken;
    };
    // clang-format off
    const Row rows[] = {
        {REFLECT_ANSWERTIME,        2, -1,          false},
        {REFLECT_ANSWERTIME,        2, 100000,      false},
        {REFLECT_ANSWERTIME,        2, INT32_MAX,   false},
        {REFLECT_ANSWERTIME,        2, INT32_MIN,   false},
        {REFLECT_ANSWERTIME,        2, 0,           true},
        {REFLECT_ANSWERTIME,        2, 99999,       true},
        {REFLECT_ANSWERTIME_LEAGUE, 2, -1,          false},
        {REFLECT_ANSWERTIME_LEAGUE, 2, 100000,      false},
        {REFLECT_ANSWERTIME_LEAGUE, 2, INT32_MAX,   false},
        {REFLECT_ANSWERTIME_LEAGUE, 2, 99999,       true},
        {REFLECT_ADDSCORE,          2, 1000,        false},
        {REFLECT_ADDSCORE,          2, -1000,       false},
        {REFLECT_ADDSCORE,          2, INT32_MIN,   false},
        {REFLECT_ADDSCORE,          2, -999,        true},
        {REFLECT_ADDSCORE,          2, 999,         true},
        {REFLECT_MASTERSCORE,       1000, 5,        false},
        {REFLECT_MASTERSCORE,       -1000, 5,       false},
        {REFLECT_SLAVESCORE,        30, INT32_MAX,  false},
        {REFLECT_SLAVESCORE,        30, -1000,      false},
        {REFLECT_SLAVESCORE,        -999, 998,      true},
    };
    // clang-format on
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(PartySession_GetReflectName(r.kind)) + " " + std::to_string(r.w1));
        m_game.Match().calls.clear();
        m_game.G().m_League.Init(0, 0);
        m_game.G().m_League.StartRound(1);
        GameMgr_SetMyScore(0);
        GameMgr_SetRivalScore(0);
        wztest::StderrCapture err;
        ASSERT_EQ(Push(kSession, 2, r.kind, Values(r.w0, r.w1)), 1);
        Frames(1);
        const int32_t time = m_game.G().m_League.GetAnswerTime(2);
        const bool taken = r.kind == REFLECT_ANSWERTIME_LEAGUE ? time == r.w1
                           : r.kind == REFLECT_MASTERSCORE || r.kind == REFLECT_SLAVESCORE
                               ? GameMgr_GetMyScore() != 0 || GameMgr_GetRivalScore() != 0
                               : !m_game.Match().calls.empty();
        EXPECT_EQ(taken, r.taken);
        EXPECT_EQ(err.Contains("out of range"), !r.taken) << err.Text();
    }
}

// The two-player kinds reach the real manager and quiz-finish core; control and verdict records
// count only from the VS master (here the rival, member 2).
TEST_F(PartySessionTest, TheTwoPlayerKindsReachTheManagerAndTheQuizFinishCore)
{
    FormParty(kSession, 1, 0x0F);
    m_game.SetRival(2);
    m_game.SetGameMaster(0);
    gametest::ScopedGameMgr mgr;
    gametest::ScopedQuizFinish finish;
    finish.Sync().BeginFinish(0, 0);
    wztest::StderrCapture err;
    Push(kSession, 3, REFLECT_GAMEMGRCTRL, Values(0x05000010, 7, 8)); // not the master's
    Push(kSession, 2, REFLECT_GAMEMGRCTRL, Values(0x05000010, 7, 8));
    Push(kSession, 2, REFLECT_GMMGR_MODEEND, Values(2, 9));
    Push(kSession, 2, REFLECT_MASTERSCORE, Values(40, 10, 0x00020005));
    Push(kSession, 2, REFLECT_SLAVESCORE, Values(40, 10, 0x00010003));
    Push(kSession, 2, REFLECT_GENRESELECT, Values(2, 4));
    mgr->m_Mode = GMMODE_GENRESELECT;
    Push(kSession, 2, REFLECT_GENREREADY, Values(2));
    Push(kSession, 2, REFLECT_MASTER_HTIME, Values(0x30077));
    Push(kSession, 3, REFLECT_QUIZ_FINISH, Values(5, 6)); // not the master's
    Push(kSession, 2, REFLECT_QUIZ_FINISH, Values(1, 2));
    Frames(1);
    ASSERT_EQ(mgr->m_CmdRing.m_Write, 1) << "one command queued";
    const GameMgrCommand& c = mgr->m_CmdRing.m_Item[0];
    EXPECT_EQ(c.kind, 5);
    EXPECT_EQ(c.param1, 0x10);
    EXPECT_EQ(c.param2, 7);
    EXPECT_EQ(c.param3, 8);
    EXPECT_EQ(g_GameMgrModeEnd[9][2], 1);
    EXPECT_EQ(GameMgr_GetRivalScore(), 55) << "the slave's MASTERSCORE is the rival's: 40 + 10 + 5";
    EXPECT_EQ(GameMgr_GetMyScore(), 53) << "and SLAVESCORE its own";
    EXPECT_EQ(mgr->m_GenreB, 4);
    EXPECT_EQ(mgr->m_GenreReady, 1);
    EXPECT_EQ(finish.Sync().m_Keeper.m_Master.pressed, 1);
    EXPECT_EQ(finish.Sync().m_Keeper.m_Master.time, 0x77);
    EXPECT_EQ(finish.Sync().m_QuizFinish, 1);
    EXPECT_EQ(finish.Sync().m_MyWord, 2) << "the slave keeps the second word";
    const std::string text = err.Take();
    EXPECT_NE(text.find("GAMEMGRCTRL not from the master (3) dropped"), std::string::npos);
    EXPECT_NE(text.find("QUIZ_FINISH not from the master (3) dropped"), std::string::npos);
}

TEST_F(PartySessionTest, OwnRecordsOfFiveKindsAreLeftToTheSender)
{
    FormParty(kSession, 1, 0x0F);
    struct Case {
        int32_t kind;
        const char* receiver;
    };
    const Case ignored[] = {{REFLECT_GMMGR2_MODEEND, "GameMgr2_SetModeEnd"},
                            {REFLECT_PLAYER_HTIME, "QuizFinishSync2_RecvReflect"},
                            {REFLECT_PLAYER_TIMEOVER, "QuizFinishSync2_RecvReflect"},
                            {REFLECT_PLAYER_QFINISH, "QuizFinishSync2_RecvReflect"}};
    for (const Case& c : ignored) {
        m_game.Match().calls.clear();
        Push(kSession, 1, c.kind, Values(1, 3)); // first value: the own member
        Push(kSession, 1, c.kind, Values(2, 3)); // another member's
        Frames(1);
        ASSERT_EQ(Calls(c.receiver).size(), 1u) << PartySession_GetReflectName(c.kind);
        EXPECT_EQ(Calls(c.receiver)[0].args[c.receiver[0] == 'Q' ? 1 : 0], 2);
    }
    // The two-player mode end: only the other member's flag is set.
    {
        gametest::ScopedGameMgr mgr;
        Push(kSession, 1, REFLECT_GMMGR_MODEEND, Values(1, 3));
        Push(kSession, 1, REFLECT_GMMGR_MODEEND, Values(2, 3));
        Frames(1);
        EXPECT_EQ(g_GameMgrModeEnd[3][1], 0) << "the own record is left to its sender";
        EXPECT_EQ(g_GameMgrModeEnd[3][2], 1);
    }
    // Any other kind is acted on when it comes back to its sender (here the party master).
    const int32_t ranks[4] = {2, 1, 3, 4};
    FormParty(kSession, 1, 0x0F, ranks);
    m_game.Match().calls.clear();
    Push(kSession, 1, REFLECT_GAMEMGR2CTRL, Values(1));
    Frames(1);
    EXPECT_EQ(Calls("GameMgr2_RecvCtrl").size(), 1u);
}

TEST_F(PartySessionTest, MasterAndSlavePlayerParamsByGameMaster)
{
    FormParty(kSession, 0, 0x03);
    for (int32_t master : {0, 1}) {
        m_game.SetGameMaster(master);
        m_game.Seat(1).m_sCpuId = 0;
        Push(kSession, 1, REFLECT_MASTER_PLPARAM, Values(1, 0x21000000));
        Push(kSession, 1, REFLECT_SLAVE_PLPARAM, Values(1, 0x22000000));
        Frames(1);
        EXPECT_EQ(m_game.Seat(1).m_sCpuId, master ? 0x22 : 0x21);
    }
}

TEST_F(PartySessionTest, BadRelayDataIsDroppedBeforeAnyTableIsTouched)
{
    FormParty(kSession, 0, 0x03);
    wztest::StderrCapture err;
    // Short bodies of each payload size, a header alone, an unknown kind and a sender off the table.
    EXPECT_EQ(Push(kSession, 1, REFLECT_GAMEMGR2CTRL, std::string(23, '\0')), 1);
    EXPECT_EQ(Push(kSession, 1, REFLECT_PROFILE, std::string(1047, '\0')), 1);
    EXPECT_EQ(Push(kSession, 1, REFLECT_DISP, std::string(11, '\0')), 1);
    const uint8_t header[5] = {0x21, 0x03, 0, 0, 0};
    EXPECT_EQ(PartySession_PushReceived(kSession, 1, 5, header), 1);
    EXPECT_EQ(Push(kSession, 1, 41, Values(1)), 1);
    EXPECT_EQ(Push(kSession, 1, 0xFFFF, Values(1)), 1);
    EXPECT_EQ(PartySession_PushReceived(kSession, 1, PARTYSESSION_REFLECT_MAX + 1, header), 0);
    EXPECT_EQ(PartySession_PushReceived(kSession + 1, 1, 5, header), 0) << "another session";
    Frames(1);
    EXPECT_TRUE(m_game.Match().calls.empty());
    EXPECT_EQ(S().m_ProfileRecv[0] + S().m_ProfileRecv[1], 0);
    const std::string text = err.Take();
    EXPECT_NE(text.find("GAMEMGR2CTRL too short 23"), std::string::npos);
    EXPECT_NE(text.find("PROFILE too short 1047"), std::string::npos);
    EXPECT_NE(text.find("DISP too short 11"), std::string::npos);
    EXPECT_NE(text.find("bad length 5"), std::string::npos);
    // A member number off the table is no human member: the frame's dispatch ends there.
    Push(kSession, 7, REFLECT_GAMEMGR2CTRL, Values(1));
    Push(kSession, 0, REFLECT_GAMEMGR2CTRL, Values(2));
    wztest::StderrCapture err2;
    Frames(1);
    EXPECT_TRUE(err2.Contains("ThisMember is not Human 7."));
    EXPECT_TRUE(Calls("GameMgr2_RecvCtrl").empty()) << "the later record waits";
    Frames(1);
    EXPECT_EQ(Calls("GameMgr2_RecvCtrl").size(), 1u);
}

TEST_F(PartySessionTest, ProfilesAndDisplaysNameTheirMember)
{
    FormParty(kSession, 0, 0x0F);
    CPlayerProfile profile;
    profile.MemberNo = 2;
    memcpy(profile.Name, "RIVAL", 6);
    Push(kSession, 2, REFLECT_PROFILE, std::string(reinterpret_cast<const char*>(&profile), sizeof(profile)));
    profile.MemberNo = 4;
    Push(kSession, 2, REFLECT_PROFILE, std::string(reinterpret_cast<const char*>(&profile), sizeof(profile)));
    // A display record of member 3 and one naming member 5.
    const std::string disp3 = std::string("\x01\x00\x03\x00\x0A\x00\x0B\x00\x0C\x00\x00\x00", 12);
    const std::string disp5 = std::string("\x01\x00\x05\x00\x0A\x00\x0B\x00\x0C\x00\x00\x00", 12);
    Push(kSession, 3, REFLECT_DISP, disp3);
    Push(kSession, 3, REFLECT_DISP, disp5);
    wztest::StderrCapture err;
    Frames(1);
    EXPECT_TRUE(err.Contains("Recv ProfileData No.2 RIVAL"));
    EXPECT_EQ(S().m_ProfileRecv[2], 1);
    EXPECT_STREQ(m_game.Seat(2).m_ICCardData.m_PlayerStatus.Name, "RIVAL") << "member 4 is ignored";
    m_game.SetRival(3);
    const QuizDispValues* v = PartySession_GetRivalQuizDisp();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->a, 10);
    EXPECT_EQ(v->b, 11);
    EXPECT_EQ(v->c, 12);
    EXPECT_EQ(PartySession_GetRivalQuizDisp(), nullptr) << "each record is read once";
}

TEST_F(PartySessionTest, SequenceRingsKeepFiveValuesAndGiveThree)
{
    FormParty(kSession, 0, 0x03);
    for (int32_t i = 0; i < 45; ++i) { // one more than the TM ring holds, and more than the ETC ring
        Push(kSession, 1, REFLECT_TM_SEQUENCE, Values(i, i + 100, i + 200, i + 300, i + 400));
        Push(kSession, 1, REFLECT_ETC_SEQUENCE, Values(i, -i, 3));
        if (i % 20 == 19) {
            Frames(1); // the receive ring holds 49
        }
    }
    Frames(1);
    int32_t out[3];
    ASSERT_EQ(PartySession_GetTMSequence(out), 1);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 100);
    EXPECT_EQ(out[2], 200);
    EXPECT_EQ(S().m_Gate.m_TmRing.m_Item[0].Value[0], 0) << "a popped item is zeroed";
    int32_t count = 1;
    while (PartySession_GetTMSequence(out) == 1) {
        ++count;
    }
    EXPECT_EQ(count, 39) << "a ring of 40 holds 39";
    count = 0;
    while (PartySession_GetDispData(out) == 1) {
        ++count;
    }
    EXPECT_EQ(count, 19);
    PartySession_Kill();
    m_tree.Frame();
    EXPECT_EQ(PartySession_GetTMSequence(out), 0) << "no instance";
    PartySession_Create(m_tree.Root());
}

TEST_F(PartySessionTest, ARefusedSendFreesItsSlotAndSaysNotSent)
{
    // Two humans and no network manager (a dead link): every request is answered -1 at once.
    // Were the slots held until a gate reset, the fifty-first record could not be sent, and
    // neither could the records of the local match the network-down manager turns this into
    // (the change to local resets no gate): that match would stand still.
    FormParty(kSession, 0, 0x03);
    for (int32_t i = 0; i < 60; ++i) {
        EXPECT_EQ(PartySession_SendReflectData(REFLECT_GAMEMGR2CTRL, i, 0, 0, 0, 0, 0), 0);
    }
    int32_t used = 0;
    for (int32_t u : S().m_Gate.m_SlotUsed) {
        used += u;
    }
    EXPECT_EQ(used, 0);
    EXPECT_EQ(S().m_Gate.m_SendSeq, 60u) << "each record took its sequence number";
    Frames(2);
    EXPECT_EQ(NetCheckMgr_IsDown(), 0) << "a refusal is no failed request";
    PartySession_ChangeToLocal(); // the down's change to a local match
    m_game.Match().calls.clear();
    EXPECT_EQ(PartySession_SendReflectData(REFLECT_GAMEMGR2CTRL, 9, 0, 0, 0, 0, 0), 1);
    Frames(1);
    const auto got = Calls("GameMgr2_RecvCtrl");
    ASSERT_EQ(got.size(), 1u) << "the own records loop back";
    EXPECT_EQ(got[0].args[0], 9);
}

TEST_F(PartySessionTest, ALoneHumanLoopsBackAndAnswersItsOwnProbe)
{
    PartySession_StartLocal(4);
    Frames(1); // state 3: the own profile goes out and comes back
    EXPECT_EQ(S().m_State, PTSSN_PROFILE);
    EXPECT_EQ(S().m_Gate.m_EchoState, 2) << "the profile is the probe";
    Frames(1);
    EXPECT_EQ(S().m_ProfileRecv[0], 1);
    EXPECT_EQ(S().m_Gate.m_EchoState, 0) << "its loopback answered it";
    EXPECT_EQ(m_game.Seat(0).m_iOrigin, 0) << "the profile applied to the own seat";
    ASSERT_EQ(PartySession_SendReflectData(REFLECT_GAMEMGR2CTRL, 9, 0, 0, 0, 0, 0), 1);
    Frames(1);
    ASSERT_EQ(Calls("GameMgr2_RecvCtrl").size(), 1u);
    EXPECT_EQ(Calls("GameMgr2_RecvCtrl")[0].args[0], 9);
    EXPECT_EQ(S().m_Gate.m_EchoState, 0);
    // Nothing more: after the heartbeat limit (3 s) a HEARTBEAT goes out, to the own cabinet only,
    // and comes back; no echo ever runs out.
    const uint32_t seq = S().m_Gate.m_SendSeq;
    wztest::StderrCapture err;
    Frames(3 * 60 + 10);
    EXPECT_TRUE(err.Contains("PtSsn Send ReflectData : HEARTBEAT 24"));
    EXPECT_TRUE(err.Contains("PtSsn Recv ReflectData : HEARTBEAT"));
    EXPECT_EQ(S().m_Gate.m_SendSeq, seq + 1);
    Frames(20 * 60);
    EXPECT_EQ(NetCheckMgr_IsDown(), 0);
    EXPECT_GE(S().m_Gate.m_SendSeq, seq + 6) << "a heartbeat every 3 s";
}

TEST_F(PartySessionTest, OverdueEchoIsAnErrorUnlessRetriesAreAllowed)
{
    struct Case {
        int32_t retryLimit;
        bool error;
    };
    const Case cases[] = {{0, true}, {1, true}, {2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.retryLimit);
        PartySession_Kill();
        NetCheckMgr_Kill();
        m_tree.Frame();
        m_game.Match().calls.clear();
        PartySession_Create(m_tree.Root());
        NetCheckMgr_Create(m_tree.Root());
        FormParty(kSession, 0, 0x03); // another human: nothing loops back
        S().m_Gate.m_RetryLimit = c.retryLimit;
        const int32_t errors = m_game.Me().m_ICCardData.m_NetError.Num;
        PartySession_SendReflectData(REFLECT_GAMEMGR2CTRL, 1, 0, 0, 0, 0, 0); // refused, but the probe
        EXPECT_EQ(S().m_Gate.m_EchoState, 2);
        Frames(5 * 60); // the echo limit is 5 s: exactly 5 s is not past it
        EXPECT_EQ(S().m_Gate.m_EchoState, 2);
        Frames(2); // past the limit at the second: overdue
        EXPECT_EQ(S().m_Gate.m_EchoState, 3);
        Frames(1);
        EXPECT_EQ(S().m_Gate.m_EchoState, 0) << "3 for one frame, then a retry or the error";
        const auto down = Calls("GameMgr2_AddVsDetail");
        const auto commTimes = Calls("GameMgr2_LogVsEvent"); // both versus logs get the time
        ASSERT_EQ(commTimes.size(), 1u) << "the overdue time is reported";
        EXPECT_EQ(commTimes[0].args[0], REFLECT_GAMEMGR2CTRL);
        EXPECT_GT(commTimes[0].args[1], 5000);
        if (c.error) {
            ASSERT_EQ(down.size(), 1u);
            EXPECT_EQ(down[0].args[0], NETDOWN_PTSSNREF);
            EXPECT_EQ(down[0].args[1], commTimes[0].args[1]) << "the milliseconds waited";
            EXPECT_EQ(m_game.Me().m_ICCardData.m_NetError.Num - errors, 1) << "one network error on the card";
        } else {
            EXPECT_TRUE(down.empty());
            EXPECT_EQ(S().m_Gate.m_RetryCount, 0);
        }
    }
}

TEST_F(PartySessionTest, DisplayRecordsGoOutAtMostEvery300Or800Ms)
{
    struct Case {
        int32_t gameType;
        int64_t period;
    };
    for (const Case c : {Case{GAMETYPE_SHOP2P, 300000}, Case{GAMETYPE_FOUR, 800000}}) {
        SCOPED_TRACE(c.gameType);
        m_game.SetGameType(c.gameType);
        PartySession_StartLocal(2); // alone: the records come back as the rival's (member 0)
        m_game.SetRival(0);
        S().m_DispSendTime.SetNow();
        const QuizDispValues v = {5, 6, -7};
        PartySession_SetQuizDisp(&v);
        m_clock.Advance(c.period);
        m_tree.Frame(2);
        EXPECT_EQ(PartySession_GetRivalQuizDisp(), nullptr) << "not past the period";
        m_clock.Advance(1);
        m_tree.Frame(2);
        const QuizDispValues* got = PartySession_GetRivalQuizDisp();
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(got->a, 5);
        EXPECT_EQ(got->c, -7);
        EXPECT_EQ(S().m_DispIn[0].Counter, 0);
        EXPECT_EQ(S().m_DispOut.Counter, 1) << "counted after the sending";
        EXPECT_EQ(PartySession_GetRivalQuizDisp(), nullptr);
        m_clock.Advance(2 * c.period);
        m_tree.Frame(2);
        EXPECT_EQ(PartySession_GetRivalQuizDisp(), nullptr) << "nothing new was set";
        PartySession_ResetComm();
    }
}

TEST_F(PartySessionTest, WithoutASessionTheAccessorsAnswerTheirNeutralValues)
{
    EXPECT_EQ(PartySession_GetMyMemberNo(), -1) << "a session that holds no party";
    m_game.G().m_MyMemberNo = 2;
    EXPECT_EQ(Game_GetMyMemberNo(), 2) << "then the game's own member";
    PartySession_Kill();
    m_tree.Frame();
    EXPECT_EQ(PartySession_GetMyMemberNo(), 0);
    EXPECT_EQ(Game_GetMyMemberNo(), 0) << "the session's 0 stands";
    EXPECT_EQ(PartySession_GetSessionId(), 0);
    EXPECT_EQ(PartySession_IsSessionOpen(), 0);
    EXPECT_EQ(PartySession_GetSeed(1), 0u);
    EXPECT_EQ(PartySession_GetHeartbeatInterval(), 10);
    EXPECT_EQ(PartySession_SendReflectData(REFLECT_GAMEMGR2CTRL, 1, 0, 0, 0, 0, 0), 0);
    PartySession_Create(m_tree.Root());
}

TEST_F(PartySessionTest, PartyMasterBySmallestRankBelow100)
{
    struct Case {
        int32_t ranks[4];
        int32_t master; // -1 none
    };
    const Case cases[] = {{{3, 0, 3, 5}, 0}, {{150, 7, 0, 0}, 1}, {{100, 150, 0, 0}, -1}, {{0, 0, 0, 0}, -1}};
    for (const Case& c : cases) {
        for (int32_t own = 0; own < 4; ++own) {
            FormParty(kSession, own, 0x0F, c.ranks);
            EXPECT_EQ(PartySession_FindMaster(S()), c.master);
            EXPECT_EQ(PartySession_IsPartyMaster(), own == c.master ? 1 : 0) << "own " << own;
        }
    }
    // A member whose player data is out of play is no candidate.
    const int32_t ranks[4] = {3, 2, 9, 9};
    FormParty(kSession, 0, 0x0F, ranks);
    m_game.Seat(1).m_iActive = 0;
    EXPECT_EQ(PartySession_FindMaster(S()), 0);
    PartySession_Kill();
    m_tree.Frame();
    EXPECT_EQ(PartySession_IsPartyMaster(), -1);
    PartySession_Create(m_tree.Root());
}

TEST_F(PartySessionTest, LocalSessionsDrawSeedsAndHandThePartySeedOver)
{
    // jbRandomInt(0xFFFFFFFF) is the high 31 bits of the next state (state * a + 1).
    const uint64_t a = 0x5851F42D4C957F2Dull;
    jbSetRandomSeed(12345);
    uint64_t state = 12345;
    uint64_t expected[4];
    for (uint64_t& e : expected) {
        state = state * a + 1;
        e = (state >> 32) & 0x7FFFFFFF;
    }
    PartySession_StartLocal(4);
    PartyMemberTable t;
    ASSERT_EQ(PartySession_GetMembers(&t), 1);
    EXPECT_EQ(t.SessionId, 0);
    EXPECT_EQ(t.OwnMember, 0);
    EXPECT_EQ(t.MemberCount, 4);
    for (int32_t n = 0; n < 4; ++n) {
        EXPECT_EQ(t.Seed[n], expected[n]) << n;
        EXPECT_EQ(t.IsHuman[n], n == 0 ? 1 : 0);
        EXPECT_EQ(t.MasterRank[n], n == 0 ? 1 : 0);
        EXPECT_EQ(t.ArcadeId[n], n == 0 ? 0 : 0xFFFF);
    }
    EXPECT_EQ(Game_GetPartySeed(), expected[0] + expected[1]);
    Frames(1);
    EXPECT_EQ(S().m_State, PTSSN_PROFILE);
    // One member: its seed alone (member 1's is 0), and the join state.
    PartySession_ResetComm();
    jbSetRandomSeed(12345);
    PartySession_StartLocalJoin(1);
    EXPECT_EQ(Game_GetPartySeed(), expected[0]);
    Frames(1);
    EXPECT_EQ(S().m_State, PTSSN_JOINED);
    // The party seed wraps at 64 bits.
    PartySession_SetSeed(0, 0xFFFFFFFFFFFFFFF0ull);
    PartySession_SetSeed(1, 0x20);
    S().HandOverMembers();
    EXPECT_EQ(Game_GetPartySeed(), 0x10u);
}

// A report of the own session with a league field of `league` bytes.
PartySessionReport Report(int32_t flags, int32_t member, int32_t count, int32_t league = LEAGUE_BLOCK_SIZE)
{
    PartySessionReport r;
    memset(&r, 0, sizeof(r));
    r.SessionId = uint16_t(kSession);
    r.Flags = uint8_t(flags);
    r.Member = uint8_t(member);
    r.Third = uint8_t(count);
    const int32_t ranks[4] = {9, 8, 7, 6};
    memcpy(r.Area1, ranks, sizeof(ranks));
    // The league block: VS 1 (entrants 2 and 3) done 7 to 8, the others not started.
    int32_t block[LEAGUE_VS_NUM][6] = {};
    for (int32_t vs = 0; vs < LEAGUE_VS_NUM; ++vs) {
        block[vs][0] = vs;
    }
    block[1][1] = LEAGUEVS_DONE;
    block[1][2] = 7;
    block[1][3] = 8;
    memcpy(r.Area2, block, std::min(sizeof(block), size_t(std::max(league, 0))));
    r.Area2Length = league;
    return r;
}

TEST_F(PartySessionTest, ReportFlagsByTable)
{
    struct Case {
        const char* name;
        int32_t flags, member, count, necessary;
        int32_t memberState, human; // of the member afterwards
        size_t merges;
        bool down, end;
        int32_t memberCount, rank; // ranks of a changed table come from the report (9, 8, 7, 6)
    };
    // clang-format off
    const Case cases[] = {
        {"next period",             0x01, 1, 0, 0, 1, 1, 1, false, false, 4, 2},
        {"next member leave",       0x02, 1, 4, 0, 2, 1, 0, false, false, 4, 8},
        {"quit of a member not needed", 0x04, 1, 4, 0, 3, 1, 0, false, false, 4, 8},
        {"quit of a needed member", 0x04, 1, 4, 1, 3, 0, 0, true,  false, 4, 8},
        {"drop, needed otherwise",  0x08, 3, 4, 2, 4, 0, 0, false, false, 4, 6},
        {"all end",                 0x10, 0, 0, 0, 1, 1, 0, false, true,  4, 1},
        {"period and member end",   0x21, 2, 0, 0, 1, 1, 2, false, false, 4, 3},
        {"member count",            0x00, 0, 3, 0, 1, 1, 0, false, false, 3, 1},
        {"member count off the table", 0x00, 0, 9, 0, 1, 1, 0, false, false, 4, 1},
        {"member off the table",    0x0E, 7, 4, 1, 1, 1, 0, false, false, 4, 2},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NetCheckMgr_Kill();
        m_tree.Frame();
        NetCheckMgr_Create(m_tree.Root());
        m_game.Match().calls.clear();
        FormParty(kSession, 0, 0x0F);
        S().m_NextState = S().m_State;
        const int32_t probe = c.member >= 0 && c.member <= 3 ? c.member : 1;
        m_game.SetNecessary(probe, c.necessary);
        const PartySessionReport r = Report(c.flags, c.member, c.count);
        EXPECT_EQ(PartySession_OnReport(&r), 1);
        EXPECT_EQ(S().m_Members.MemberState[probe], c.memberState);
        EXPECT_EQ(S().m_Members.IsHuman[probe], c.human);
        EXPECT_EQ(S().m_Members.MasterRank[probe], c.rank);
        EXPECT_EQ(S().m_Members.MemberCount, c.memberCount);
        EXPECT_EQ(m_game.G().m_League.GetVs(1).Score0, c.merges > 0 ? 7 : 0) << "league block merged";
        EXPECT_EQ(NetCheckMgr_IsDown(), c.down ? 1 : 0);
        if (c.down) {
            EXPECT_EQ(g_pNetCheckMgr->m_Reason, NETDOWN_PTSSNDROP);
            EXPECT_EQ(g_pNetCheckMgr->m_DownCode, c.member) << "the member's display position";
        }
        EXPECT_EQ(S().m_NextState == PTSSN_END, c.end);
        EXPECT_EQ(m_game.Seat(probe).m_iPlayerType == PLAYERTYPE_CPU, c.human == 0);
        m_game.SetNecessary(probe, 1);
        m_game.SetSeatType(probe, PLAYERTYPE_HUMAN);
        m_game.G().m_League.Init(0, 0);
    }
    // The daemon reports its period table as far as it was written: after the first round VS 0
    // and 1 (48 bytes), with the rest of the area empty. VS 1 goes in all the same.
    {
        FormParty(kSession, 0, 0x0F);
        const PartySessionReport r = Report(0x01, 1, 0, 2 * LEAGUE_VS_SIZE);
        EXPECT_EQ(PartySession_OnReport(&r), 1);
        EXPECT_EQ(m_game.G().m_League.GetVs(1).Status, LEAGUEVS_DONE) << "a table shorter than the block";
        EXPECT_EQ(m_game.G().m_League.GetVs(1).Score1, 8);
        m_game.G().m_League.Init(0, 0);
    }
    const PartySessionReport other = [] {
        PartySessionReport r = Report(0x10, 0, 0);
        r.SessionId = kSession + 1;
        return r;
    }();
    EXPECT_EQ(PartySession_OnReport(&other), 0);
}

TEST_F(PartySessionTest, TheLastOtherHumanDroppingMakesTheSessionLocal)
{
    FormParty(kSession, 0, 0x03);
    m_game.SetNecessary(1, 2);
    wztest::StderrCapture err;
    const PartySessionReport r = Report(0x08, 1, 4);
    ASSERT_EQ(PartySession_OnReport(&r), 1);
    EXPECT_TRUE(err.Contains("Session Party Report. -- MEMBER DROP 1 --"));
    EXPECT_TRUE(err.Contains("Member 1 -- 1 4"));
    EXPECT_TRUE(err.Contains("Session Party Report. Members are All CPU. Changed to local session."));
    EXPECT_EQ(PartySession_GetSessionId(), 0);
    EXPECT_EQ(S().m_Gate.m_SessionId, 0);
    EXPECT_EQ(NetCheckMgr_IsDown(), 0) << "no network down";
    EXPECT_EQ(S().m_Leave.SessionId, kSession) << "the leave is told the old session";
    // From here records loop back.
    ASSERT_EQ(PartySession_SendReflectData(REFLECT_GAMEMGR2CTRL, 1, 0, 0, 0, 0, 0), 1);
}

TEST_F(PartySessionTest, WayAndWaitTimes)
{
    struct Case {
        const char* name;
        int32_t cpuSeats; // bit n: seat n is a CPU
        int32_t rtt[4];   // microseconds, -1 unknown
        int32_t way[4];   // microseconds, -1 left as it was
        int32_t wait[4];
        int32_t ok;
    };
    // clang-format off
    const Case cases[] = {
        {"master 30 ms, other 50 ms", 0x0C, {30000, 50000, 0, 0}, {60000, 80000, -1, -1}, {36000, 16000, -1, -1}, 1},
        {"alone: twice the own round trip", 0x0E, {40000, 0, 0, 0}, {80000, -1, -1, -1}, {16000, -1, -1, -1}, 1},
        {"a round trip unknown", 0x0C, {30000, -1, 0, 0}, {60000, -1, -1, -1}, {16000, 16000, 16000, 16000}, 0},
        {"carried seconds", 0x0C, {900000, 400000, 0, 0}, {1800000, 1300000, -1, -1}, {16000, 516000, -1, -1}, 1},
    };
    // clang-format on
    FormParty(kSession, 0, 0x0F);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CNetDelay& d = S().m_NetDelay;
        d.Reset();
        for (int32_t n = 0; n < 4; ++n) {
            m_game.SetSeatType(n, c.cpuSeats >> n & 1 ? PLAYERTYPE_CPU : PLAYERTYPE_HUMAN);
            d.m_MemberRtt[n].known = c.rtt[n] >= 0 ? 1 : 0;
            d.m_MemberRtt[n].sec = c.rtt[n] >= 0 ? c.rtt[n] / 1000000 : 0;
            d.m_MemberRtt[n].usec = c.rtt[n] >= 0 ? c.rtt[n] % 1000000 : 0;
        }
        EXPECT_EQ(d.Compute(), c.ok);
        for (int32_t n = 0; n < 4; ++n) {
            CNetTimeValue t;
            PartySession_GetMemberTimeB(&t, n);
            const int32_t way = t.m_iSec * 1000000 + t.m_iUsec;
            PartySession_GetMemberTime(&t, n);
            const int32_t wait = t.m_iSec * 1000000 + t.m_iUsec;
            EXPECT_EQ(way, c.way[n] >= 0 ? c.way[n] : 0) << "way " << n;
            EXPECT_EQ(wait, c.wait[n] >= 0 ? c.wait[n] : 16000) << "wait " << n;
        }
    }
    // Relayed round trips outside a second's microseconds or an hour are no measurement.
    S().m_NetDelay.m_MemberRtt[1] = {0, 0, 0, 0};
    S().m_NetDelay.RecvRtt(1, 0, 1000000);
    S().m_NetDelay.RecvRtt(1, -1, 5);
    S().m_NetDelay.RecvRtt(4, 0, 5);
    S().m_NetDelay.RecvRtt(1, 3601, 0);
    EXPECT_EQ(S().m_NetDelay.m_MemberRtt[1].known, 0) << "nor above an hour";
    // An hour and the last microsecond of a second are still taken.
    S().m_NetDelay.RecvRtt(1, 3600, 999999);
    EXPECT_EQ(S().m_NetDelay.m_MemberRtt[1].known, 1);
    EXPECT_EQ(S().m_NetDelay.m_MemberRtt[1].sec, 3600);
    EXPECT_EQ(S().m_NetDelay.m_MemberRtt[1].usec, 999999);
}

} // namespace
