// partysession_link_test.cpp -- the party session over the real store-master link against the
// stand-in battle relay: what goes on the wire, the session's life from the join to the end,
// the rejoin, reports and the delay measurement
#include "game/partysession.h"

#include <gtest/gtest.h>

#include "game/gamemgr_testing.h"
#include "game/netcheckmgr.h"
#include "game/netcheckmgr_task.h"
#include "game/party_testing.h"
#include "graphicscore/jbrandom.h"
#include "netcmd/netcmd_testing.h"
#include "netcmd/netport.h"
#include "netcmd/netrecords.h"
#include "network/system/net_pack.h"
#include "player/profile.h"

namespace {

using namespace netcmdtest;
using namespace partytest;
using Pk = CFakeStoreMaster;

// 801 in decimal, which is why a record for kSession + 1 is logged as 802 in the last test. On the
// wire it travels low byte first, as 0x21 0x03.
constexpr int32_t kSession = 0x321;

// Puts a party session and a network check manager on top of the link fixture's fake store master
// and manual clock. Tests either put a relay behind the master with UseRelay and join through it,
// or set the party up with FormParty and script the master's answers and pushes themselves.
class PartyLink : public LinkFixture {
protected:
    void SetUp() override
    {
        LinkFixture::SetUp();
        PartySession_Create(m_tree.Root());
        NetCheckMgr_Create(m_tree.Root());
    }
    void TearDown() override
    {
        // The relay was built on m_master, so it goes before the base fixture takes the link down.
        // The two tasks are killed next, and the tree gets one more frame while the link still
        // stands.
        m_relay.reset();
        PartySession_Kill();
        NetCheckMgr_Kill();
        m_tree.Frame();
        LinkFixture::TearDown();
    }
    // Valid between SetUp and the kill in TearDown; the global pointer is dereferenced unchecked.
    CPartySession& S() { return *g_pPartySession; }
    // Has to run before Join, and before RecordsOf, which dereferences m_relay; the tests that
    // script m_master directly leave it null.
    void UseRelay(const CBattleRelay::Config& c) { m_relay = std::make_unique<CBattleRelay>(m_master, c); }
    // One frame: the network manager, the task tree, then 1/60 s.
    void Step()
    {
        Frame();
        m_tree.Frame();
        // The clock counts microseconds: 16667 is 1/60 s rounded.
        m_clock.Advance(16667);
    }
    // A frame without time passing.
    void StepStill()
    {
        Frame();
        m_tree.Frame();
    }
    // Frames until cond holds (the relay answers on its own thread); the clock stands, so no
    // echo runs out while the relay is slow.
    bool StepUntil(const std::function<bool()>& cond)
    {
        // A condition that needs time to go by cannot come true in here; move the clock with Step,
        // Pass or Advance first.
        return FramesUntil([&] { StepStill(); }, cond);
    }
    // Time passes in quarter seconds, each followed by the echo of any record sent meanwhile.
    void Pass(int32_t ms)
    {
        // Rounds up to whole quarters: Pass(8000) is 32 steps. One 8 s jump would outlast the 5 s
        // or so after which an unanswered probe takes the network down (see the last test), so the
        // echo is collected after each step. The ASSERT leaves this helper alone; the calling test
        // records the failure and runs on.
        for (int32_t t = 0; t < ms; t += 250) {
            m_clock.Advance(250000);
            ASSERT_TRUE(StepUntil([&] { return S().m_Gate.m_EchoState != 2; }));
        }
    }
    // The relayed records of a kind so far.
    std::vector<CBattleRelay::Record> RecordsOf(int32_t kind)
    {
        // A copy in the relay's order, so a waiting condition must call this again on each pass.
        // Records the relay dropped are included with their flag set, while those put in by Forge
        // are not: the last test forges five control records and then waits for a count of 1.
        std::vector<CBattleRelay::Record> out;
        for (const auto& r : m_relay->Records()) {
            if (r.kind == kind) {
                out.push_back(r);
            }
        }
        return out;
    }
    void Join()
    {
        PartyJoinRecord block;
        // Fields not set below go out as zero.
        memset(&block, 0, sizeof(block));
        block.MemberNum = 4;
        block.VsNum = 4;
        block.VsSec = 1200;
        ASSERT_EQ(PartySession_RequestJoin(&block), 1);
    }
    std::vector<MatchCall> Calls(const char* name) { return m_game.Match().CallsOf(name); }

    // Destroyed in reverse order, so the tree goes before the game context its tasks work on, and
    // both before the base fixture's master and clock.
    GameContext m_game;
    TaskTree m_tree;
    std::unique_ptr<CBattleRelay> m_relay;
};

TEST_F(PartyLink, ProfileGoesDeflatedEveryOtherKindPlain)
{
    // Own member 1, all four members human. State and readiness are then set by hand, so the
    // session reaches the profile exchange without a join answer.
    FormParty(kSession, 1, 0x0F);
    S().m_State = PTSSN_JOINED;
    S().m_Ready = 1;
    m_game.Me().m_iMemberNo = 1;
    Step(); // readiness: state 3 is asked for
    Step(); // state 3: the own profile to all four
    ASSERT_EQ(PartySession_SendReflectData(REFLECT_TDMSTART, 9, 0, 0, 0, 0, 0), 1);
    Step();
    // The two kinds are told apart by request code: 118 carries the deflated profile, 114 the
    // plain record.
    ASSERT_TRUE(WaitRequestOf(118));
    ASSERT_TRUE(WaitRequestOf(114));
    const std::string zipped = CodeAndBody(RequestsOf(118)[0]);
    int32_t sessionId = 0, mask = 0, length = 0;
    uint8_t block[NET_PACK_BLOCK_MAX];
    ASSERT_EQ(UnPack(zipped.data(), int(zipped.size()), "1PHLZ", &sessionId, &mask, &length, block), 1);
    EXPECT_EQ(sessionId, kSession);
    EXPECT_EQ(mask, 0x0F);
    // A 12-byte record header followed by the 1048-byte profile.
    ASSERT_EQ(length, 12 + 1048);
    // Session id 0x321 low byte first, sequence number 0 at offset 4, and kind 30 at offset 10.
    // The comparison passes explicit lengths because the header is full of zero bytes.
    const uint8_t head[12] = {0x21, 0x03, 0, 0, 0, 0, 0, 0, 0, 0, 30, 0};
    EXPECT_EQ(std::string(reinterpret_cast<char*>(block), 12), std::string(reinterpret_cast<const char*>(head), 12));
    CPlayerProfile sent;
    memcpy(&sent, block + 12, sizeof(sent));
    EXPECT_EQ(sent.MemberNo, 1) << "the member number of the own record";
    const std::string plain = CodeAndBody(RequestsOf(114)[0]);
    // The first 9 bytes are the code (1), session (2), mask (4) and body length (2). The length of
    // 36 is the 12-byte header plus six 4-byte values. The offsets below count from there: 9 + 4
    // is the sequence number, 9 + 10 the kind, 9 + 12 the first value.
    EXPECT_EQ(plain.substr(0, 9), std::string(1, char(114)) + Pk::Pack("HLH", kSession, 0x0F, 36));
    // The profile took number 0, so this second record has 1, although the two went out under
    // different request codes.
    EXPECT_EQ(uint8_t(plain[9 + 4]), 1) << "sequence numbers count up";
    EXPECT_EQ(uint8_t(plain[9 + 10]), REFLECT_TDMSTART) << "reflect kind";
    EXPECT_EQ(plain.substr(9 + 12, 4), std::string("\x09\x00\x00\x00", 4)) << "values little-endian";
}

// Bit n of the mask addresses member n. With own member 1 and rival 3, 0x02 is the sender alone,
// 0x0A (bits 1 and 3) the pair playing each other, and 0x0F the whole party. The two SEQUENCE
// kinds appear twice because a live game manager narrows them from the party to the pair.
TEST_F(PartyLink, AddresseesByKind)
{
    FormParty(kSession, 1, 0x0F);
    m_game.SetRival(3);
    // Status 1 for every send; a status of 0 would count as a failed request and could take the
    // network down.
    m_master.OnCode(114, {{114, Pk::Pack("C", 1)}});
    struct Case {
        int32_t kind;
        int32_t gameMgr;
        int32_t mask;
    };
    const Case cases[] = {{REFLECT_HEARTBEAT, 0, 0x02},    {REFLECT_GAMEMGRCTRL, 0, 0x0A},
                          {REFLECT_QUIZ_FINISH, 0, 0x0A},  {REFLECT_ANSWERTIME_LEAGUE, 1, 0x0A},
                          {REFLECT_ETC_SEQUENCE, 0, 0x0F}, {REFLECT_TM_SEQUENCE, 0, 0x0F},
                          {REFLECT_ETC_SEQUENCE, 1, 0x0A}, {REFLECT_TM_SEQUENCE, 1, 0x0A},
                          {REFLECT_GAMEMGR2CTRL, 1, 0x0F}, {REFLECT_PLPARAM, 0, 0x0F}};
    for (const Case& c : cases) {
        // The manager lives for one pass of the loop, so none is left when Step sends the queue.
        // The expected masks therefore hold only if the addressees are settled inside
        // PartySession_SendReflectData.
        std::unique_ptr<gametest::ScopedGameMgr> mgr;
        if (c.gameMgr != 0) {
            mgr = std::make_unique<gametest::ScopedGameMgr>();
        }
        ASSERT_EQ(PartySession_SendReflectData(c.kind, 1, 2, 3, 4, 5, 6), 1);
    }
    Step();
    // All ten must be in before the comparison, which pairs request i with case i and so relies on
    // the queue keeping its order.
    ASSERT_TRUE(WaitRequestOf(114, std::size(cases)));
    const auto sent = RequestsOf(114);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string body = CodeAndBody(sent[i]);
        int32_t sessionId = 0, mask = 0;
        ASSERT_EQ(UnPack(body.data(), int(body.size()), "1PHL", &sessionId, &mask), 1);
        EXPECT_EQ(mask, cases[i].mask) << PartySession_GetReflectName(cases[i].kind) << " game manager "
                                       << cases[i].gameMgr;
        EXPECT_EQ(uint8_t(body[9 + 10]), cases[i].kind);
    }
}

TEST_F(PartyLink, PushesOfItsOwnSessionOnly)
{
    FormParty(kSession, 0, 0x03);
    // Pushes are taken one a frame, in order.
    const std::string body = CBattleRelay::Body(kSession, 1, REFLECT_GAMEMGR2CTRL, Values(5));
    // Two pushes of code 115 (records) and two of code 110 (reports), one of each for a foreign
    // session. 0x999 is the 2457 in the expected log lines. The report with flag 0x10 ends the
    // session, so the last push meets a session that is already over and must still be refused.
    m_master.Push(115, Pk::Pack("HHB", kSession, 0, unsigned(body.size()), body.data())); // the party master's
    m_master.Push(115, Pk::Pack("HHB", 0x999, 0, unsigned(body.size()), body.data()));
    m_master.Push(110, Pk::Pack("LHCCCZZZ", 0, kSession, 0x10, 0, 0, 0u, nullptr, 0u, nullptr, 0u, nullptr));
    m_master.Push(110, Pk::Pack("LHCCCZZZ", 0, 0x999, 4, 0, 0, 0u, nullptr, 0u, nullptr, 0u, nullptr));
    // The loop below runs a fixed number of frames and does not wait, so the pushes have to be
    // here first. Four frames take the four pushes, and the fifth leaves room for the last state
    // change.
    Sync();
    wztest::StderrCapture err;
    for (int i = 0; i < 5; ++i) {
        Step();
    }
    EXPECT_EQ(S().m_State, PTSSN_IDLE) << "ALL END: state 7, then 0";
    EXPECT_EQ(S().m_PrevState, PTSSN_END);
    EXPECT_EQ(Calls("GameMgr2_RecvCtrl").size(), 1u);
    EXPECT_TRUE(err.Contains("Refuse to accept PartySessionReport 2457 4"));
    EXPECT_TRUE(err.Contains("Refuse to accept PartySessionReflectData 2457"));
}

// Follows one cabinet through the states: join, joined, profile, playing, end, idle. The relay has
// one real connection, which becomes member 1, plus a phantom human at seat 2, so seats 0 and 3
// are left to the CPU and the human count is 2.
TEST_F(PartyLink, FromTheJoinToTheEnd)
{
    CBattleRelay::Config c;
    c.humans = 1;
    c.phantomHumans = 0x04; // member 2 is another human, somewhere else
    c.memberOfJoin[0] = 1;
    c.seeds[0] = 0x0123456789ABCDEFull;
    c.seeds[1] = 0xFEDCBA9876543210ull;
    c.seeds[2] = 5;
    UseRelay(c);
    Join();
    EXPECT_EQ(S().m_Ready, 1) << "the join grants readiness itself";
    Step();
    EXPECT_EQ(S().m_State, PTSSN_JOIN);
    ASSERT_TRUE(StepUntil([&] { return S().m_State == PTSSN_PROFILE; })) << "state " << S().m_State;
    EXPECT_EQ(S().m_PrevState, PTSSN_JOINED);
    PartyMemberTable t;
    PartySession_GetMembers(&t);
    EXPECT_EQ(t.SessionId, kSession);
    EXPECT_EQ(t.OwnMember, 1);
    EXPECT_EQ(t.MemberCount, 4);
    EXPECT_EQ(t.Seed[1], c.seeds[1]);
    EXPECT_EQ(t.IsHuman[2], 1);
    EXPECT_EQ(t.ArcadeId[3], 0xFFFF);
    EXPECT_EQ(PartySession_GetLastSessionId(), kSession);
    EXPECT_EQ(PartySession_IsMatchEnd(), 0);
    // The two seeds add up to 0xFFFFFFFFFFFFFFFF without a carry. Member 2's seed of 5 stays out
    // of the sum; with it the result would wrap round to 4.
    EXPECT_EQ(Game_GetPartySeed(), c.seeds[0] + c.seeds[1]);
    EXPECT_EQ(m_game.G().m_MyMemberNo, 1) << "the game took the member table";
    EXPECT_EQ(m_game.G().m_HumanNum, 2);
    EXPECT_EQ(m_game.Seat(3).m_iPlayerType, PLAYERTYPE_CPU);
    EXPECT_EQ(S().m_NetDelay.m_DelayState, 1) << "the measurement starts with the adoption";
    // The own profile comes back through the relay; member 2's still missing.
    ASSERT_TRUE(StepUntil([&] { return S().m_ProfileRecv[1] == 1; }));
    // One frame more with a human's profile outstanding must not move the state on.
    Step();
    EXPECT_EQ(S().m_State, PTSSN_PROFILE);
    CPlayerProfile other;
    other.MemberNo = 2;
    // Plays the missing cabinet: member 2's profile, sent to own member 1. The last argument is
    // set for both forged profiles, the kind that travels deflated, and left out for the other
    // kinds.
    m_relay->Forge(
        1, kSession, 2,
        CBattleRelay::Body(kSession, 0, REFLECT_PROFILE, std::string(reinterpret_cast<char*>(&other), sizeof(other))),
        true);
    // jbSetRandomSeed returns the state it replaces, so setting 42 reads the generator and the
    // next line puts it back. The same trick after the CPU draw must return the same value, or the
    // draw has shifted the random sequence for everything after it.
    const uint64_t intBefore = jbSetRandomSeed(42);
    jbSetRandomSeed(intBefore);
    ASSERT_TRUE(StepUntil([&] { return S().m_State == PTSSN_PLAYING; }));
    // The CPU seats got their CPU players, and the generator is back where it was.
    EXPECT_EQ(m_game.Seat(0).m_iOrigin, 1);
    EXPECT_EQ(m_game.Seat(3).m_iOrigin, 1);
    EXPECT_EQ(jbSetRandomSeed(intBefore), intBefore);
    const int32_t ranks[4] = {1, 2, 3, 4};
    m_relay->PushReport(0, 0x10, 0, 4, ranks, "");
    // Waits on the previous state because END gives way to IDLE by itself, and a check of m_State
    // between frames could miss it.
    ASSERT_TRUE(StepUntil([&] { return S().m_PrevState == PTSSN_END; }));
    EXPECT_EQ(S().m_State, PTSSN_IDLE);
    EXPECT_EQ(PartySession_IsMatchEnd(), 1);
    EXPECT_EQ(PartySession_GetSessionId(), -1);
    EXPECT_EQ(S().m_Gate.m_SessionId, -1);
}

// One human and no phantom: the session leaves the relay and carries on under id 0, which means
// local, as against -1 for no session at all.
TEST_F(PartyLink, AnAnswerWithOneHumanGoesOnLocally)
{
    CBattleRelay::Config c;
    c.humans = 1;
    c.seeds[0] = 11;
    c.seeds[1] = 22;
    UseRelay(c);
    Join();
    wztest::StderrCapture err;
    ASSERT_TRUE(StepUntil([&] { return S().m_State == PTSSN_PROFILE; }));
    EXPECT_TRUE(err.Contains("Members are All CPU. Changed to local session."));
    EXPECT_EQ(PartySession_GetSessionId(), 0);
    EXPECT_EQ(S().m_Gate.m_SessionId, 0);
    EXPECT_EQ(PartySession_GetSeed(1), 22u) << "the answer's seeds stay";
    Sync(); // the leave has reached the relay
    ASSERT_EQ(m_relay->Leaves(), 1);
    // The rest loops back: the profile exchange ends without the network.
    ASSERT_TRUE(StepUntil([&] { return S().m_State == PTSSN_PLAYING; }));
    // The relay saw no profile, so the exchange was completed inside the session.
    EXPECT_TRUE(RecordsOf(REFLECT_PROFILE).empty());
}

TEST_F(PartyLink, ARefusedJoinStopsInEight)
{
    CBattleRelay::Config c;
    c.humans = 1;
    c.status = 0;
    UseRelay(c);
    Join();
    ASSERT_TRUE(StepUntil([&] { return S().m_State == PTSSN_REFUSED; }));
    // The refusal has to last: further frames must not retry the join or fall back to idle.
    for (int i = 0; i < 5; ++i) {
        Step();
    }
    EXPECT_EQ(S().m_State, PTSSN_REFUSED);
    EXPECT_EQ(PartySession_RequestJoin(PartySession_GetJoinBlock()), 0) << "no join from state 8";
}

// A join asked for from the bound state ends in REJOINED instead of going straight on, and stays
// there until the game gives both the permit and readiness.
TEST_F(PartyLink, BindIdThenRejoin)
{
    CBattleRelay::Config c;
    c.humans = 1;
    c.phantomHumans = 0x02;
    c.sessionId = 0x456;
    UseRelay(c);
    m_relay->SetBindAnswer(1, 0x99);
    ASSERT_EQ(PartySession_RequestBindId(0, &m_game.Me()), 1);
    ASSERT_TRUE(StepUntil([&] { return S().m_State == PTSSN_BOUND; }));
    EXPECT_EQ(PartySession_GetBindId(), 0x99);
    const auto bind = RequestsOf(46);
    ASSERT_EQ(bind.size(), 1u);
    Join();
    ASSERT_TRUE(StepUntil([&] { return S().m_State == PTSSN_REJOINED; }));
    for (int i = 0; i < 3; ++i) {
        Step();
    }
    EXPECT_EQ(S().m_State, PTSSN_REJOINED) << "waits for the permission";
    PartySession_SetRejoinPermit();
    PartySession_SetReady(1); // the game flow grants readiness after a rejoin
    ASSERT_TRUE(StepUntil([&] { return S().m_State == PTSSN_PROFILE; }));
    EXPECT_EQ(S().m_PrevState, PTSSN_JOINED);
    EXPECT_EQ(PartySession_GetSessionId(), 0x456);
    EXPECT_EQ(PartySession_GetLastRejoinSessionId(), 0x456);
    // The permit is used up by the rejoin, so another one needs a new grant.
    EXPECT_EQ(S().m_RejoinPermit, 0);
}

// State decides whether a leave is accepted: refused in JOINED, taken in PLAYING. A period request
// is already accepted in JOINED.
TEST_F(PartyLink, LeaveAndPeriodByState)
{
    CBattleRelay::Config c;
    UseRelay(c);
    FormParty(kSession, 0, 0x03);
    S().m_State = PTSSN_JOINED;
    S().m_Ready = 0;
    EXPECT_EQ(PartySession_Leave(), 0) << "a network session in state 2 is not left";
    PartyPeriodRecord p = {0, 48, 24, {}};
    for (int i = 0; i < 24; ++i) {
        p.Data[i] = uint8_t(i + 1);
    }
    EXPECT_EQ(PartySession_RequestPeriod(&p), 1);
    S().m_State = PTSSN_PLAYING;
    EXPECT_EQ(PartySession_Leave(), 1);
    EXPECT_EQ(S().m_State, PTSSN_IDLE);
    EXPECT_EQ(PartySession_GetSessionId(), -1);
    Step();
    Sync();
    ASSERT_EQ(m_relay->Leaves(), 1);
    ASSERT_EQ(m_relay->Periods().size(), 1u);
    EXPECT_EQ(m_relay->Periods()[0], std::string(reinterpret_cast<char*>(p.Data), 24));
    const std::string period = CodeAndBody(RequestsOf(109)[0]);
    // The request was made before the leave but sent in a frame after it, when the session id was
    // already -1. It still carries kSession, so the id has to be taken when the request is made.
    EXPECT_EQ(period.substr(0, 5), std::string(1, char(109)) + Pk::Pack("HH", kSession, 48));
    // Local: nothing to tell.
    PartySession_StartLocal(2);
    // Returns 1 as on a network session, yet nothing goes out: the count of code 109 requests
    // stays at 1.
    EXPECT_EQ(PartySession_RequestPeriod(&p), 1);
    Step();
    SyncUp();
    EXPECT_EQ(RequestsOf(109).size(), 1u);
}

TEST_F(PartyLink, AFailedSendRequestIsANetworkDownUnlessAVsEnds)
{
    FormParty(kSession, 0, 0x03);
    m_master.OnCode(114, {{114, Pk::Pack("C", 0)}}); // the battle server did not take it
    gametest::ScopedGameMgr mgr;
    m_game.SetGameType(GAMETYPE_REMATCH);
    mgr->m_Mode = GMMODE_VSRESULT;
    ASSERT_EQ(PartySession_SendReflectData(REFLECT_GENRESELECT, 1, 2, 0, 0, 0, 0), 1);
    // A freed slot shows that the failed answer has been handled. Without this wait the check for
    // no network down could pass simply because the answer had not come yet.
    ASSERT_TRUE(StepUntil([&] { return S().m_Gate.m_SlotUsed[0] == 0; }));
    Step();
    EXPECT_EQ(NetCheckMgr_IsDown(), 0) << "at the end of a REMATCH or EVENT VS";
    // Only the mode changes, the game type stays REMATCH: the same refused send now takes the
    // network down.
    mgr->m_Mode = GMMODE_QUIZSTART;
    ASSERT_EQ(PartySession_SendReflectData(REFLECT_GENREREADY, 1, 0, 0, 0, 0, 0), 1);
    ASSERT_TRUE(StepUntil([&] { return NetCheckMgr_IsDown() == 1; }));
    const auto down = Calls("GameMgr2_AddVsDetail");
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].args[0], NETDOWN_PTSSNREFREQ);
    EXPECT_EQ(down[0].args[1], REFLECT_GENREREADY) << "the record's kind is the code";
    EXPECT_EQ(m_game.Me().m_ICCardData.m_NetError.Num, 0) << "PTSSNREFREQ is no card error";
}

TEST_F(PartyLink, ReportsOverTheWireMergeAWholeLeagueBlockOnly)
{
    CBattleRelay::Config c;
    c.humans = 1;
    c.phantomHumans = 0x02;
    UseRelay(c);
    Join();
    ASSERT_TRUE(StepUntil([&] { return S().m_State >= PTSSN_PROFILE; }));
    const int32_t ranks[4] = {1, 2, 3, 4};
    // The six VS records, VS 3 (entrants 1 and 3) done 20 to 10 with its answer times.
    int32_t block[LEAGUE_VS_NUM][6] = {};
    for (int32_t vs = 0; vs < LEAGUE_VS_NUM; ++vs) {
        block[vs][0] = vs;
    }
    const int32_t done[6] = {3, LEAGUEVS_DONE, 20, 10, 2500, 3100};
    memcpy(block[3], done, sizeof(done));
    const std::string league(reinterpret_cast<const char*>(block), sizeof(block));
    // Two bytes more: not a league block, nothing taken.
    m_relay->PushReport(76, 0x01, 0, 2, ranks, league + "\x05\x05");
    // The report value serves as a marker. A block that is not taken leaves no trace in the
    // league, so the arrival of 76 is what shows this report was processed before the status is
    // checked.
    ASSERT_TRUE(StepUntil([&] { return S().m_ReportValue == 76; }));
    EXPECT_EQ(m_game.G().m_League.GetVs(3).Status, LEAGUEVS_NULL);
    m_relay->PushReport(77, 0x01 | 0x20, 0, 2, ranks, league);
    ASSERT_TRUE(StepUntil([&] { return S().m_ReportValue == 77; }));
    const CLeagueVs& vs = m_game.G().m_League.GetVs(3);
    EXPECT_EQ(vs.Status, LEAGUEVS_DONE);
    EXPECT_EQ(vs.Score0, 20);
    EXPECT_EQ(vs.Score1, 10);
    EXPECT_EQ(vs.Time1, 3100);
    // Taken from the report, whose member count argument was 2.
    EXPECT_EQ(S().m_Members.MemberCount, 2);
}

// A way is the sum of two round trips, the master's own 30 ms and the member's: 30 + 30 = 60 ms
// for member 0 and 30 + 50 = 80 ms for member 1. The base time is the longest way plus 16 ms, 96
// ms, and a wait is the base less the way: 96 - 60 = 36 and 96 - 80 = 16. Way plus wait is thus
// the same for both.
TEST_F(PartyLink, RoundTripsOf30And50MsGiveWaitsOf36And16)
{
    CBattleRelay::Config c;
    c.humans = 1;
    c.phantomHumans = 0x02;
    c.ranks[0] = 1; // the own member 0 is the master
    UseRelay(c);
    m_relay->SetRtt(0, 0, 30000);
    m_game.SetSeatType(2, PLAYERTYPE_CPU);
    m_game.SetSeatType(3, PLAYERTYPE_CPU);
    Join();
    ASSERT_TRUE(StepUntil([&] { return S().m_State == PTSSN_PROFILE; }));
    CPlayerProfile other;
    other.MemberNo = 1;
    m_relay->Forge(
        0, kSession, 1,
        CBattleRelay::Body(kSession, 0, REFLECT_PROFILE, std::string(reinterpret_cast<char*>(&other), sizeof(other))),
        true);
    ASSERT_TRUE(StepUntil([&] { return S().m_State == PTSSN_PLAYING; }));
    CNetTimeValue t;
    PartySession_GetMemberTime(&t, 0);
    EXPECT_EQ(t.m_iUsec, 16000) << "16 ms before any measurement";
    // 8 s after the start the master announces the round; its GET_RTT gives 30 ms.
    Pass(8000);
    ASSERT_TRUE(StepUntil([&] { return !RecordsOf(REFLECT_SENDRTT).empty(); }));
    EXPECT_EQ(RecordsOf(REFLECT_TDMSTART).size(), 1u);
    // Skips the 12-byte header and takes the first three values: member, seconds, microseconds.
    const std::string own = RecordsOf(REFLECT_SENDRTT)[0].body.substr(12, 12);
    EXPECT_EQ(own, Values(0, 0, 30000).substr(0, 12));
    // Member 1's 50 ms; the delays become ready once both humans' times are in.
    m_relay->Forge(0, kSession, 1, CBattleRelay::Body(kSession, 0, REFLECT_SENDRTT, Values(1, 0, 50000)));
    ASSERT_TRUE(StepUntil([&] { return S().m_NetDelay.m_DelayReady == 1; }));
    const int32_t way[2] = {60000, 80000}, wait[2] = {36000, 16000};
    for (int32_t n = 0; n < 2; ++n) {
        PartySession_GetMemberTimeB(&t, n);
        EXPECT_EQ(t.m_iSec * 1000000 + t.m_iUsec, way[n]) << "way " << n;
        PartySession_GetMemberTime(&t, n);
        EXPECT_EQ(t.m_iSec * 1000000 + t.m_iUsec, wait[n]) << "wait " << n;
    }
    EXPECT_EQ(S().m_NetDelay.m_BaseTime.m_iUsec, 96000);
    // The next round is announced 8 s after this computation.
    Pass(7750);
    SyncUp();
    EXPECT_EQ(RecordsOf(REFLECT_TDMSTART).size(), 1u);
    Pass(500);
    ASSERT_TRUE(StepUntil([&] { return RecordsOf(REFLECT_TDMSTART).size() == 2; }));
}

TEST_F(PartyLink, ADroppedRecordLeavesItsProbeUnansweredAndForgedOnesAreDropped)
{
    CBattleRelay::Config c;
    c.humans = 1;
    c.phantomHumans = 0x02;
    UseRelay(c);
    Join();
    // Echo state 0 means no probe is outstanding from the join, so the record sent further down
    // becomes the probe itself.
    ASSERT_TRUE(StepUntil([&] { return S().m_State == PTSSN_PROFILE && S().m_Gate.m_EchoState == 0; }));
    // Hostile records over the wire: another session, a member off the table, a short body.
    wztest::StderrCapture err;
    m_relay->Forge(0, kSession + 1, 1, CBattleRelay::Body(kSession + 1, 0, REFLECT_GAMEMGR2CTRL, Values(1)));
    m_relay->Forge(0, kSession, 9, CBattleRelay::Body(kSession, 0, REFLECT_GAMEMGR2CTRL, Values(2)));
    m_relay->Forge(0, kSession, 1, CBattleRelay::Body(kSession, 0, REFLECT_GAMEMGR2CTRL, "short"));
    m_relay->Forge(0, kSession, 1, CBattleRelay::Body(kSession, 0, REFLECT_GAMEMGR2CTRL, Values(6)));
    // The one valid record comes last. Pushes are taken in order, so once its call shows up the
    // four before it have been dealt with, and the single call must carry its value 3.
    m_relay->Forge(0, kSession, 0, CBattleRelay::Body(kSession, 0, REFLECT_GAMEMGR2CTRL, Values(3)));
    Sync();
    ASSERT_TRUE(StepUntil([&] { return !Calls("GameMgr2_RecvCtrl").empty(); }));
    const std::string text = err.Take();
    EXPECT_NE(text.find("Refuse to accept PartySessionReflectData 802"), std::string::npos);
    EXPECT_NE(text.find("ThisMember is not Human 9."), std::string::npos);
    EXPECT_NE(text.find("GAMEMGR2CTRL too short 5"), std::string::npos);
    EXPECT_NE(text.find("GAMEMGR2CTRL not from the party master (1) dropped"), std::string::npos);
    ASSERT_EQ(Calls("GameMgr2_RecvCtrl").size(), 1u);
    EXPECT_EQ(Calls("GameMgr2_RecvCtrl")[0].args[0], 3);
    // The relay drops the next record: the probe it was never comes back.
    m_relay->DropNext(REFLECT_GAMEMGR2CTRL, 1);
    ASSERT_EQ(PartySession_SendReflectData(REFLECT_GAMEMGR2CTRL, 4, 0, 0, 0, 0, 0), 1);
    // The clock may move only after the relay has seen and dropped the record; otherwise the
    // timeout would not be tied to the lost echo.
    ASSERT_TRUE(StepUntil([&] { return RecordsOf(REFLECT_GAMEMGR2CTRL).size() == 1; }));
    EXPECT_TRUE(RecordsOf(REFLECT_GAMEMGR2CTRL)[0].dropped);
    // One jump of 5 s and 1 ms, without the wait for echoes that Pass makes, so the probe runs
    // out.
    m_clock.Advance(5 * 1000000 + 1000);
    ASSERT_TRUE(StepUntil([&] { return NetCheckMgr_IsDown() == 1; }));
    // PTSSNREF is the reason for a lost echo, unlike PTSSNREFREQ for a send request the server
    // refused.
    EXPECT_EQ(g_pNetCheckMgr->m_Reason, NETDOWN_PTSSNREF);
}

} // namespace
