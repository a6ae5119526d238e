// netcheckmgr_test.cpp -- one network down at a time: the request, the mode and dialog chosen by
// reason and sequence, the daredazuv-down report, the local match and the resume; the watch timer
#include "game/netcheckmgr.h"

#include <gtest/gtest.h>

#include "game/gamemgr_testing.h"
#include "game/netcheckmgr_task.h"
#include "game/party_testing.h"
#include "netcmd/netcmd_testing.h"
#include "quiz/game/quizplaymgr.h"
#include "system/netmgr.h"
#include "testing/testing.h"

namespace {

using namespace partytest;

// Clock values are in microseconds, so Advance(1) is the smallest step a timer test can make.
constexpr int64_t kSec = 1000000;

// Runs the manager without a network manager, on a clock that stands still unless a test advances
// it. The manager hangs under the tree root, so the steps that follow a request need
// m_tree.Frame().
class NetCheck : public testing::Test {
protected:
    void SetUp() override
    {
        NetCheckMgr_Create(m_tree.Root());
        PartySession_Create(m_tree.Root());
    }
    void TearDown() override
    {
        // The killed tasks get one more tree frame before the tree member is destroyed; the last
        // test keeps the same order before it creates a manager again.
        NetCheckMgr_Kill();
        PartySession_Kill();
        m_tree.Frame();
    }
    // Dereferences the global without a check, so it may be used only between SetUp and TearDown.
    NetCheckMgr& M() { return *g_pNetCheckMgr; }
    std::vector<MatchCall> Calls(const char* name) { return m_game.Match().CallsOf(name); }
    bool Paused() { return (m_game.G().GetTaskFlags() & GAME_TASK_PAUSE_BITS) != 0; }
    // Frames until the manager is done with the down (at most n).
    void UntilResumed(int n = 30)
    {
        // Reaching n frames is no failure in itself: the loop just stops, so the tests check
        // m_DownRequested afterwards.
        for (int i = 0; i < n && M().m_DownRequested == 1; ++i) {
            m_tree.Frame();
        }
    }

    // Declared first so that the clock is set before the game and the tree are built and is
    // destroyed after both.
    wztest::ScopedManualClock m_clock{int64_t(1236182523) * kSec};
    GameContext m_game;
    TaskTree m_tree;
};

TEST_F(NetCheck, TheFirstRequestWinsAndIsLoggedEverywhere)
{
    gametest::ScopedGameMgr mgr;
    wztest::StderrCapture err;
    // No frame runs in this test, so the log line, the counters and the match call below must all
    // come from the request call itself.
    NetCheckMgr_NetworkDownRequest(NETDOWN_PTSSNREF, 5016);
    NetCheckMgr_NetworkDownRequest(NETDOWN_QUIZ, 30);
    const std::string text = err.Take();
    // 1236182523 is 2009-03-04 16:02:03 UTC, 2009-03-05 01:02:03 in Japan.
    EXPECT_NE(text.find("#### [2009/03/05-01/02/03] Network Down Request!! : PTSSNREF #### "), std::string::npos);
    EXPECT_EQ(text.find("QUIZ"), std::string::npos) << "the second request writes nothing";
    EXPECT_EQ(M().m_Reason, NETDOWN_PTSSNREF);
    EXPECT_EQ(M().m_DownCode, 5016);
    ASSERT_EQ(mgr->m_VsStat.m_ErrorCount, 1) << "the two-player log's entry";
    EXPECT_EQ(mgr->m_VsStat.m_NetError[0].status, NETDOWN_PTSSNREF);
    EXPECT_EQ(mgr->m_VsStat.m_TextCount, 1) << "and its message";
    // The same down also goes to the four-player log, with the code 5016 as its second argument
    // and the message without the "####" frame.
    const auto four = Calls("GameMgr2_AddVsDetail");
    ASSERT_EQ(four.size(), 1u);
    EXPECT_EQ(four[0].args[1], 5016);
    EXPECT_EQ(four[0].text, "[2009/03/05-01/02/03] Network Down Request!! : PTSSNREF");
}

TEST_F(NetCheck, CardNetworkErrorsForReflectReasonsOnly)
{
    const int32_t counted[] = {NETDOWN_SSNREF, NETDOWN_SSNREFREQ, NETDOWN_PTSSNREF};
    for (int32_t reason = 0; reason < NETDOWN_REASON_COUNT; ++reason) {
        // The counter runs on through the whole loop, so each reason is judged by the difference
        // to the value before it.
        const int32_t before = m_game.Me().m_ICCardData.m_NetError.Num;
        // Clearing the flag by hand lets the next reason in without running the frames of the
        // previous down; otherwise only the first reason would be accepted.
        M().m_DownRequested = 0;
        NetCheckMgr_NetworkDownRequest(reason, 1);
        NetCheckMgr_NetworkDownRequest(reason, 1); // dropped: counted once
        const bool expect = std::find(std::begin(counted), std::end(counted), reason) != std::end(counted);
        EXPECT_EQ(m_game.Me().m_ICCardData.m_NetError.Num - before, expect ? 1 : 0)
            << NetCheckMgr_GetReasonName(reason);
    }
}

// One row of the table: the first five fields are set up or passed to the request, mode and dialog
// are expected. The dialog number is not compared for NETDOWN_MODE_RESUME.
struct ModeCase {
    int32_t reason;
    int32_t sequence;
    int32_t gameType;
    int32_t localEvent;
    int32_t code;
    int32_t mode;
    int32_t dialog; // 0 none
};

// Neighbouring rows show what decides. NETDOWN_PTSSNDROP in GAMESEQ_TRAINING resumes at once with
// a local event, but turns local with dialog 13 without one; in GAMESEQ_DOUBLESTRAINING the same
// reason restarts with dialog 71.
TEST_F(NetCheck, ModeAndDialogByReasonAndSequence)
{
    // clang-format off
    const ModeCase cases[] = {
        {NETDOWN_TRAINING,    GAMESEQ_FOURGAME,        GAMETYPE_FOUR,    0, 0, NETDOWN_MODE_RESTART, 13},
        {NETDOWN_PTSSNDROP,   GAMESEQ_STOREFIGHT,      GAMETYPE_SHOP2P,  0, 1, NETDOWN_MODE_RESTART, 13},
        {NETDOWN_PTSSNQUIT,   GAMESEQ_EVENT,           GAMETYPE_EVENT,   0, 1, NETDOWN_MODE_RESTART, 13},
        {NETDOWN_PTSSNDROP,   GAMESEQ_TRAINING,        GAMETYPE_FOUR,    1, 1, NETDOWN_MODE_RESUME,  0},
        {NETDOWN_PTSSNDROP,   GAMESEQ_TRAINING,        GAMETYPE_FOUR,    0, 1, NETDOWN_MODE_LOCAL,   13},
        {NETDOWN_PTSSNDROP,   GAMESEQ_DOUBLESTRAINING, GAMETYPE_DOUBLES, 0, 1, NETDOWN_MODE_RESTART, 71},
        {NETDOWN_PTSSNDROP,   GAMESEQ_FOURGAME,        GAMETYPE_DOUBLES, 0, 2, NETDOWN_MODE_LOCAL,   13},
        {NETDOWN_PTSSNDROP,   GAMESEQ_FOURGAME,        GAMETYPE_FOUR,    0, 2, NETDOWN_MODE_LOCAL,   13},
        {NETDOWN_QUIZ,        GAMESEQ_TRAINING,        GAMETYPE_FOUR,    0, 0, NETDOWN_MODE_RESTART, 13},
        {NETDOWN_PARTYJOIN,   GAMESEQ_DOUBLESSTART,    GAMETYPE_DOUBLES, 0, 0, NETDOWN_MODE_RESTART, 13},
        {NETDOWN_PTSSNREF,    GAMESEQ_FOURGAME,        GAMETYPE_FOUR,    0, 0, NETDOWN_MODE_REPORT,  13},
        {NETDOWN_PTSSNREFREQ, GAMESEQ_GAME,            GAMETYPE_LEAGUE,  0, 0, NETDOWN_MODE_REPORT,  13},
    };
    // clang-format on
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(std::string(NetCheckMgr_GetReasonName(c.reason)) + " in " + std::to_string(c.sequence));
        m_game.SetSequence(c.sequence);
        m_game.SetGameType(c.gameType);
        m_game.SetLocalEvent(0, c.localEvent);
        // The match fake keeps its calls across rows, so without this the count of
        // GameMgr2_ResetSubState would include earlier rows.
        m_game.Match().calls.clear();
        wztest::StderrCapture err;
        NetCheckMgr_NetworkDownRequest(c.reason, c.code);
        // One frame is enough to choose the mode and open the dialog, and a resume is even
        // finished in it.
        m_tree.Frame();
        EXPECT_EQ(M().m_DownMode, c.mode);
        if (c.mode == NETDOWN_MODE_RESUME) {
            EXPECT_EQ(M().m_DownRequested, 0) << "resumed in the same frame";
            EXPECT_FALSE(Paused()) << "never paused";
            EXPECT_EQ(Calls("GameMgr2_ResetSubState").size(), 1u) << "the four-player resume";
        } else {
            // Must be an ASSERT, as the next lines read through the pointer.
            ASSERT_NE(M().m_pDialog, nullptr);
            EXPECT_EQ(M().m_pDialog->number, c.dialog);
            EXPECT_EQ(M().m_pDialog->kind, 2);
            EXPECT_EQ(M().m_pDialog->priority, 3000 - 500);
            EXPECT_TRUE(Paused());
            EXPECT_EQ(M().m_RejoinFlag, c.reason == NETDOWN_TRAINING ? 2 : 0);
        }
        // For the resume row this runs no frame, since the request is already 0.
        UntilResumed(); // no network manager: the report counts as sent
        EXPECT_EQ(M().m_DownRequested, 0);
        EXPECT_EQ(M().m_pDialog, nullptr);
        EXPECT_FALSE(Paused());
        const std::string text = err.Take();
        // A restart starts a new local session (its profile goes out); a report turns the running
        // one local.
        EXPECT_EQ(text.find("Send My ProfileData") != std::string::npos, c.mode == NETDOWN_MODE_RESTART);
        // Both checks compare two truth values, so the text must also be absent in the other
        // modes: the rows with NETDOWN_MODE_LOCAL and NETDOWN_MODE_RESUME expect neither line.
        EXPECT_EQ(text.find("Revert Result Init") != std::string::npos, c.mode == NETDOWN_MODE_REPORT);
        // The session and the match state outlast the down, so they are put back for the next row.
        PartySession_ResetComm();
        m_game.G().m_MatchState = 0;
    }
}

TEST_F(NetCheck, RestartGoesToTheStartOfTheGameTypesSequence)
{
    // The sequence is where the game stands when the down comes, next is where the restart must
    // send it. For -1 no sequence may be requested, yet the down still has to end.
    struct Case {
        int32_t gameType;
        int32_t sequence;
        int32_t next; // -1 none
    };
    const Case cases[] = {{GAMETYPE_SHOP2P, GAMESEQ_STOREFIGHT, GAMESEQ_STOREFIGHTSTART},
                          {GAMETYPE_SHOP4P, GAMESEQ_TRAINING, GAMESEQ_FOURSTART},
                          {GAMETYPE_FOUR, GAMESEQ_TRAINING, GAMESEQ_FOURSTART},
                          {GAMETYPE_EVENT, GAMESEQ_EVENT, GAMESEQ_EVENTSTART},
                          {GAMETYPE_DOUBLES, GAMESEQ_DOUBLESSTART, GAMESEQ_DOUBLESTRAINING},
                          {GAMETYPE_DOUBLES, GAMESEQ_DOUBLESTRAINING, GAMESEQ_DOUBLESVS},
                          {GAMETYPE_LEAGUE, GAMESEQ_TRAINING, GAMESEQ_LEAGUESTARTINTRO},
                          {GAMETYPE_TOURNAMENT, GAMESEQ_TRAINING, -1},
                          {GAMETYPE_REMATCH, GAMESEQ_TRAINING, -1}};
    for (const Case& c : cases) {
        m_game.SetGameType(c.gameType);
        m_game.SetSequence(c.sequence);
        // Seeded for each row so that a request left by the row before can't pass for a new one.
        m_game.G().m_SeqRequest = 0;
        m_game.G().m_NextSequence = -1;
        // NETDOWN_TRAINING is used because it leads to NETDOWN_MODE_RESTART, as the first row of
        // the mode table shows.
        NetCheckMgr_NetworkDownRequest(NETDOWN_TRAINING, 0);
        UntilResumed();
        // m_NextSequence counts only while m_SeqRequest is set; without a request the result is
        // taken as -1.
        EXPECT_EQ(m_game.G().m_SeqRequest != 0 ? m_game.G().m_NextSequence : -1, c.next) << "game type " << c.gameType;
        PartySession_ResetComm();
        m_game.G().m_MatchState = 0;
        EXPECT_EQ(M().m_DownRequested, 0);
    }
}

TEST_F(NetCheck, ALocalMatchResumesWithTheQuizEventsOfTheDown)
{
    // Down mode 1 in GAME: the session turned local (every other member a CPU), then quiz events
    // 8 per member that is no human, 9 on the party master, 10 for a reflect reason; the resume
    // waits until the game's resume steps are done (a VS entry still unset holds them).
    m_game.SetSequence(GAMESEQ_GAME);
    m_game.SetGameType(GAMETYPE_LEAGUE);
    // The mask 0x05 has bits 0 and 2 set, which makes members 1 and 3 CPUs from the start.
    FormParty(0x321, 0, 0x05); // members 0 and 2 humans; 0 the master
    VsRecord& entry = m_game.G().m_VsTable[m_game.G().m_VsTableIndex];
    // This value holds the resume steps until the test sets it to 0 below.
    entry.w[1] = 255;
    // Static because the hook is a plain function pointer and its lambda can't capture; cleared
    // because a static keeps its contents when the test is repeated in one process.
    static std::vector<int32_t> events;
    events.clear();
    // QuizMgr_Event calls the hook before it looks at g_pQuizMgr, so events are recorded with or
    // without a quiz manager. The old hook must be put back at the end, since it is global.
    const QuizEventHook saved = QuizMgr_SetEventHook(
        [](int32_t type, int32_t value, int32_t, int32_t) { events.push_back(type * 10 + value); });
    gametest::ScopedGameMgr mgr;
    mgr->m_ResumeFlag = 1;
    NetCheckMgr_NetworkDownRequest(NETDOWN_PTSSNREF, 6000);
    // More frames than the way to state 2 needs, to show that the manager waits there and doesn't
    // run through.
    m_tree.Frame(6);
    EXPECT_EQ(M().m_State, 2);
    EXPECT_EQ(M().m_DownRequested, 1) << "the resume steps are not done";
    EXPECT_EQ(m_game.G().m_MatchState, 1);
    entry.w[1] = 0;
    UntilResumed();
    EXPECT_EQ(M().m_DownRequested, 0);
    EXPECT_EQ(entry.w[4], 2) << "the VS entry resumed";
    EXPECT_EQ(mgr->m_ResumeFlag, 1) << "prepared (cleared) and resumed (set) once";
    // Each number is type * 10 + value: 81, 82 and 83 are event 8 for members 1 to 3, 90 is event
    // 9 and 100 is event 10, both with value 0. Member 2 was human when the party formed, so 82
    // proves that the session turned local before the events went out.
    EXPECT_EQ(events, (std::vector<int32_t>{81, 82, 83, 90, 100}));
    QuizMgr_SetEventHook(saved);
}

TEST_F(NetCheck, ARestartPollThatFailsGoesBackToTheReport)
{
    // The restart poll answers -1 while the session reports a refused join: back to the report,
    // the local session started again.
    m_game.SetSequence(GAMESEQ_TRAINING);
    wztest::StderrCapture err;
    NetCheckMgr_NetworkDownRequest(NETDOWN_PARTYJOIN, 30);
    m_tree.Frame(2); // the down sequence; the report (no manager: sent) and the local session
    ASSERT_EQ(M().m_State, 1);
    g_pPartySession->m_StateChanged = 0;
    // Written straight into the session, together with the cleared change flag, so that the next
    // poll meets a refusal without any network traffic.
    g_pPartySession->m_State = PTSSN_REFUSED;
    m_tree.Frame(2);
    // The step back may still be pending in m_NextState or already be taken in m_State; either is
    // right here.
    EXPECT_EQ(M().m_NextState == 1 || M().m_State == 1, true);
    UntilResumed();
    EXPECT_EQ(M().m_DownRequested, 0);
    const std::string text = err.Take();
    size_t n = 0;
    // Counts the occurrences, one for each start of the local session: the first from the report,
    // the second after the failed poll.
    for (size_t at = text.find("Send My ProfileData"); at != std::string::npos;
         at = text.find("Send My ProfileData", at + 1)) {
        ++n;
    }
    EXPECT_EQ(n, 2u) << "the local session is started again";
    EXPECT_EQ(m_game.G().m_MatchState, 2) << "the party formed: the match watch armed";
}

TEST_F(NetCheck, AResumeThatNeverEndsDoesNotHoldTheFrame)
{
    // A down without a dialog steps the game's resume; one that never answers must not loop the
    // frame forever: the steps go on in the following frames.
    m_game.SetSequence(GAMESEQ_TRAINING);
    m_game.SetGameType(GAMETYPE_LEAGUE);
    // The local event makes this drop a resume without a dialog, as in the mode table, and the 255
    // in the VS entry keeps that resume from ending.
    m_game.SetLocalEvent(0, 1);
    m_game.G().m_VsTable[m_game.G().m_VsTableIndex].w[1] = 255;
    NetCheckMgr_NetworkDownRequest(NETDOWN_PTSSNDROP, 1);
    // A loop inside the frame would show as this call never returning, not as a failed check.
    m_tree.Frame(5);
    EXPECT_EQ(M().m_DownRequested, 1);
    EXPECT_EQ(m_game.G().m_MatchState, 1);
    m_game.G().m_VsTable[m_game.G().m_VsTableIndex].w[1] = 0;
    UntilResumed();
    EXPECT_EQ(M().m_DownRequested, 0);
    EXPECT_FALSE(Paused());
}

// The same manager on a working link, so that reports really go out and the network status can
// change.
class NetCheckLink : public netcmdtest::LinkFixture {
protected:
    void SetUp() override
    {
        // The link must stand before the manager is created; TearDown goes the other way round and
        // takes the link down last.
        LinkFixture::SetUp();
        NetCheckMgr_Create(m_tree.Root());
    }
    void TearDown() override
    {
        NetCheckMgr_Kill();
        m_tree.Frame();
        LinkFixture::TearDown();
    }
    GameContext m_game;
    TaskTree m_tree;
};

TEST_F(NetCheckLink, TheDaredazuvDownReportNamesTheOwnCabinet)
{
    m_game.SetSequence(GAMESEQ_FOURGAME);
    m_game.Me().m_iPlaceId = 0x4321;
    m_game.Me().m_iTerminalNo = 3;
    NetCheckMgr_NetworkDownRequest(NETDOWN_QUIZ, 30);
    // Two different steps: the tree frame runs the manager, the fixture's own Frame() runs the
    // link.
    m_tree.Frame();
    Frame();
    // An ASSERT, because the next check reads the first entry of RequestsOf(3), which must exist.
    ASSERT_TRUE(WaitRequestOf(3));
    // The expected request is one byte of value 3, then the packed place id 0x4321 and terminal
    // number 3 set above.
    EXPECT_EQ(netcmdtest::CodeAndBody(RequestsOf(3)[0]),
              std::string(1, char(3)) + CFakeStoreMaster::Pack("HC", 0x4321, 3));
    // The condition has a side effect: it also steps the tree, without which the manager would not
    // move on while the link is being run.
    ASSERT_TRUE(FrameUntil([&] {
        m_tree.Frame();
        return g_pNetCheckMgr->m_DownRequested == 0;
    })) << "the report is done once sent, then the game resumes";
    EXPECT_EQ(NetMgr_GetUseMode(), 0) << "the network is no longer used";
}

TEST_F(NetCheckLink, WatchTimersFireOnTimeOutOrAStatusDrop)
{
    // A timer armed online fires as soon as the network is only local (the server is lost), before
    // its limit: code 10001.
    CNetWatchTimer w;
    // Start takes the current status as the baseline; a later status below it counts as a drop.
    w.Start(10, NetMgr_GetNetStatus());
    ASSERT_EQ(w.m_StartNetStatus, 2);
    // Neither the limit nor the status has been reached yet, so the check must stay quiet and
    // leave the timer running.
    EXPECT_EQ(w.CheckTimeOut(NETDOWN_QUIZ), 0);
    NetMgr_SetServerStatus(0);
    ASSERT_TRUE(FrameUntil([&] { return NetMgr_GetNetStatus() == 1; }));
    wztest::StderrCapture err;
    EXPECT_EQ(w.CheckTimeOut(NETDOWN_QUIZ), 1);
    EXPECT_TRUE(err.Contains("-- Network Status Down 2 -> 1 --"));
    // A drop has this code of its own, while a plain time-out passes the limit as code, so the two
    // can be told apart.
    EXPECT_EQ(g_pNetCheckMgr->m_DownCode, 10001);
    EXPECT_EQ(g_pNetCheckMgr->m_Reason, NETDOWN_QUIZ);
    // Firing also stops the timer and clears its baseline.
    EXPECT_EQ(w.m_StartNetStatus, 0);
    EXPECT_EQ(w.CheckTimeOut(NETDOWN_QUIZ), 0) << "a stopped timer never fires";
}

} // namespace

// --- without a link

namespace {

using namespace partytest;

TEST(NetWatchTimer, ATimeOutAloneNeverStartsTheSequenceWithoutSeq)
{
    wztest::ScopedManualClock clock{int64_t(1236182523) * kSec};
    GameContext game;
    TaskTree tree;
    NetCheckMgr_Create(tree.Root());
    CNetWatchTimer w;
    // Started with status 0, so that only the limit is under test.
    w.Start(3, 0);
    // At 2999999 microseconds the timer must not fire; one more makes exactly 3 s, which already
    // counts as reached.
    clock.Advance(3 * kSec - 1);
    EXPECT_EQ(w.CheckTimeOutNoSeq(NETDOWN_PARTYJOIN), 0);
    clock.Advance(1);
    wztest::StderrCapture err;
    EXPECT_EQ(w.CheckTimeOutNoSeq(NETDOWN_PARTYJOIN), 1) << "3.000 s reaches a limit of 3 s";
    EXPECT_TRUE(err.Contains("+++ NetWorkDown Sequence is not executed +++"));
    EXPECT_TRUE(err.Contains("-- NetWork TimeOut!! --"));
    EXPECT_EQ(NetCheckMgr_IsDown(), 0);
    // The same with CheckTimeOut raises the request with the limit as code.
    w.Start(3, 0);
    // The limit counts from the second Start; the 3 s that passed before it don't matter.
    clock.Advance(3 * kSec);
    EXPECT_EQ(w.CheckTimeOut(NETDOWN_PARTYJOIN), 1);
    EXPECT_EQ(NetCheckMgr_IsDown(), 1);
    EXPECT_EQ(g_pNetCheckMgr->m_DownCode, 3);
    EXPECT_TRUE(err.Contains("NetWork TimeOut [PARTYJOIN] 3, 3, 2, 0, 0"));
    // A new manager can be created after the kill and a tree frame, but not while one exists: the
    // second Create answers 0.
    NetCheckMgr_Kill();
    tree.Frame();
    EXPECT_EQ(NetCheckMgr_Create(tree.Root()), 1);
    EXPECT_EQ(NetCheckMgr_Create(tree.Root()), 0) << "one at a time";
    NetCheckMgr_Kill();
    tree.Frame();
}

} // namespace
