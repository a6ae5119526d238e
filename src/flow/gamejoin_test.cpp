// gamejoin_test.cpp -- the party join: the block of each game type on the wire (fields, param
// values, version block, condition string), the local joins, the join's watch timer
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "app/sysinfo.h"
#include "game/cgame.h"
#include "game/party_testing.h"
#include "gameparam/gameparam.h"
#include "netcmd/netcmd_testing.h"
#include "netcmd/netrecords.h"
#include "network/system/net_pack.h"
#include "screens/notices/challengeevent_testing.h"
#include "testing/testing.h"

namespace {

using namespace partytest;

class Join : public netcmdtest::LinkFixture {
protected:
    void SetUp() override
    {
        LinkFixture::SetUp();
        m_saved = g_pGameParam;
        m_params = std::make_unique<GameParam>();
        g_pGameParam = m_params.get();
        P().ptssnparam[0] = 3; // the heartbeat interval
        P().ptssnparam[1] = 5;
        P().ptssnparam[2] = 1;
        PartySession_Create(m_tree.Root());
        CGame& g = G();
        g.m_GameType = GAMETYPE_FOUR;
        g.m_Sequence = GAMESEQ_TRAINING;
        PlayerStatus& st = g.m_MyPlayerData.m_ICCardData.m_PlayerStatus;
        st.League = 6; // league group 2
        st.RankV3 = 40;
        st.UserId = 0x1234ABCD;
        st.Customize.TeamId = 77;
        g.m_MyPlayerData.m_iMobileId = 0x55;
        g.m_MyPlayerData.m_iPlaceId = 0x0A0B;
        for (int32_t i = 0; i < 6; ++i) {
            P().PartyJoinTimeOut4P_Tbl[2][i] = 5;
            P().PartyJoinRange14P_Tbl[2][i] = 10 + i;
            P().PartyJoinRange24P_Tbl[2][i] = 20 + i;
            P().PartyJoinHumanNum4P_Tbl[2][i] = 4 - i / 2;
        }
        P().version[0] = 3;
        P().version[1] = 12;
    }
    void TearDown() override
    {
        PartySession_Kill();
        g_pGameParam = m_saved;
        LinkFixture::TearDown();
    }
    CGame& G() { return m_game.G(); }
    GameParam& P() { return *m_params; }
    // The join block the session was handed, and the party session made ready for the next.
    PartyJoinRecord Sent()
    {
        const PartyJoinRecord b = *PartySession_GetJoinBlock();
        PartySession_ResetComm();
        m_tree.Frame();
        return b;
    }

    GameContext m_game;
    TaskTree m_tree;
    GameParam* m_saved = nullptr;
    std::unique_ptr<GameParam> m_params;
};

TEST_F(Join, AFourPlayerJoinOnTheWire)
{
    G().m_MatchCpuNum = 1;
    G().BuildJoinConditions(0);
    m_tree.Frame();
    Frame();
    ASSERT_TRUE(WaitRequestOf(121));
    const std::string msg = netcmdtest::CodeAndBody(RequestsOf(121)[0]);
    int32_t domain, user, mobile, team, place, league, members, cpus, vs, sec;
    int32_t n[6];
    uint8_t param[8], range1[24], range2[24], timeout[24], humans[24], version[32];
    char text[129] = {};
    ASSERT_EQ(UnPack(msg.data(), int(msg.size()), "1PCLLLHHCCCHBBBBB32M128S", &domain, &user, &mobile, &team, &place,
                     &league, &members, &cpus, &vs, &sec, &n[0], param, &n[1], range1, &n[2], range2, &n[3], timeout,
                     &n[4], humans, version, text),
              1);
    EXPECT_EQ(domain, 0) << "a national join";
    EXPECT_EQ(uint32_t(user), 0x1234ABCDu);
    EXPECT_EQ(mobile, 0x55);
    EXPECT_EQ(team, 77);
    EXPECT_EQ(place, 0x0A0B);
    EXPECT_EQ(league, 2);
    EXPECT_EQ(members, 4);
    EXPECT_EQ(cpus, 1) << "the CPU seats asked for";
    EXPECT_EQ(vs, 4);
    EXPECT_EQ(sec, 1200);
    int32_t p[2];
    memcpy(p, param, sizeof(p));
    EXPECT_EQ(p[1], 4) << "rank 40: bucket 4";
    int32_t t[6], h[6], r1[6], r2[6];
    memcpy(t, timeout, sizeof(t));
    memcpy(h, humans, sizeof(h));
    memcpy(r1, range1, sizeof(r1));
    memcpy(r2, range2, sizeof(r2));
    EXPECT_EQ(r1[5], 15);
    EXPECT_EQ(r2[0], 20);
    EXPECT_EQ(t[0], 5);
    EXPECT_EQ(h[5], 2);
    EXPECT_EQ(version[15], GAMETYPE_FOUR);
    EXPECT_EQ(version[10] | version[11] << 8, 312) << "the game parameters' 3.12";
    EXPECT_EQ(version[14], SysInfo_GetVersion() / 10);
    EXPECT_EQ(std::string(text), "sameplace=0,crossleague=0,sameteam=1,pollint=3,exclude1=0,exclude2=0,bit=0,bitnum=0");
    // The watch: the six timeouts and 30 seconds.
    uint32_t limit = 0, ms = 0;
    G().m_MatchWatch.GetLimit(&limit, &ms);
    EXPECT_EQ(limit, 60u);
    EXPECT_EQ(G().m_JoinWork[1], 0);
    EXPECT_EQ(G().m_JoinWork[2], 2);
}

// With the special challenge open, the join's log names the challenge by its type and volume.
TEST_F(Join, TheLogNamesTheOpenChallengesTypeAndVolume)
{
    wztest::ScopedSysRoot root;
    G().m_ICCardUser = 1;
    ASSERT_TRUE(SpChallengeTesting_Open(nullptr)) << "the development data's challenge: type 1, vol 101";
    G().m_SpChallengeEntry = 1;
    wztest::StderrCapture log;
    G().BuildJoinConditions(0);
    fflush(stderr);
    EXPECT_TRUE(log.Contains("IsChallenge() 1"));
    EXPECT_TRUE(log.Contains("type vol 1 101")) << log.Text();
    SpChallenge_Kill();
}

TEST_F(Join, TheConditionsOfEachGameType)
{
    struct Case {
        int32_t type, variant;
        int32_t size, domain;
        const char* string; // the condition string's start
        int32_t param0, param1;
    };
    // clang-format off
    const Case cases[] = {
        {GAMETYPE_LEAGUE,  0, 4, 0, "sameplace=0,crossleague=0,", 5000, 4},
        {GAMETYPE_SHOP2P,  2, 2, 1, "sameplace=1,crossleague=1,", 0, 0},
        {GAMETYPE_SHOP4P,  0, 4, 1, "sameplace=1,crossleague=1,", 0, 0},
        {GAMETYPE_DOUBLES, 2, 2, 1, "sameplace=1,crossleague=1,", 0, 0},
        {GAMETYPE_TOURNAMENT, 0, 4, 0, "sameplace=0,crossleague=0,", 0, 4},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        G().m_GameType = c.type;
        G().BuildJoinConditions(c.variant);
        const PartyJoinRecord b = Sent();
        EXPECT_EQ(b.MemberNum, c.size);
        EXPECT_EQ(b.Domain, c.domain);
        EXPECT_EQ(std::string(b.String).rfind(c.string, 0), 0u) << b.String;
        EXPECT_EQ(b.Param[0], c.param0);
        EXPECT_EQ(b.Param[1], c.param1);
        EXPECT_LE(strlen(b.String), 127u);
    }
    // The bound rejoin adds the bind id; the string stays within 127 characters.
    G().m_GameType = GAMETYPE_DOUBLES;
    G().BuildJoinConditions(3);
    const PartyJoinRecord b = Sent();
    EXPECT_NE(std::string(b.String).find(",bindid=0,bindnum=1"), std::string::npos) << b.String;
    EXPECT_LE(strlen(b.String), 127u);
}

TEST_F(Join, NoOtherHumanOrNoNetworkJoinsLocally)
{
    // Every other seat a CPU: a local party at once, nothing for the server.
    G().m_MatchCpuNum = 3;
    G().BuildJoinConditions(0);
    EXPECT_EQ(PartySession_GetSessionId(), 0);
    m_tree.Frame();
    EXPECT_EQ(PartySession_GetState(), PTSSN_JOINED);
    SyncUp();
    EXPECT_TRUE(RequestsOf(121).empty());
    PartySession_ResetComm();
    m_tree.Frame();
    // The network not used: a local join, the join work marks it.
    G().m_MatchCpuNum = 1;
    const int32_t mode = NetMgr_GetMode();
    NetMgr_SetMode(0);
    G().BuildJoinConditions(0);
    m_tree.Frame();
    EXPECT_EQ(PartySession_GetSessionId(), 0);
    EXPECT_EQ(PartySession_GetState(), PTSSN_PROFILE);
    EXPECT_EQ(G().m_JoinWork[1], 2);
    EXPECT_EQ(G().m_MatchState, 0);
    NetMgr_SetMode(mode);
    SyncUp();
    EXPECT_TRUE(RequestsOf(121).empty());
}

// The doubles join's two values: the pair's strength (half the two records' doubles scores over
// their last five games, games not played yet dealt from 20 minus the lower League) and its class
// by its games together; the game parameters' defaults without a human partner or with the pair
// fixed; none for the pair's own join inside the store.
TEST_F(Join, TheDoublesPairStrengthAndClass)
{
    CGame& g = G();
    g.m_GameType = GAMETYPE_DOUBLES;
    P().W_Out_L5_PN_MatchNum_Tbl[0] = 7;
    P().W_Out_L5_PN_MatchNum_Tbl[1] = 3;
    g.m_RivalSeat = 1;
    CPlayerData& partner = g.m_Seat[1];
    partner.m_iPlayerType = PLAYERTYPE_HUMAN;
    partner.m_ICCardData.m_PlayerStatus.League = 2; // the lower League: 18 points over five games
    // Two games of the own player: a first place (1 point) and a fourth (4), then 3 and 3 dealt.
    ServDoublesPlData& own = g.m_MyPlayerData.m_ServData.m_DoublesPlData;
    own.PairWin = own.PairLose = 1;
    own.History[0] = 3;
    own.History[1] = 0;
    // Seven of the partner's: the last five placings count (1 + 1 + 2 + 3 + 4).
    ServDoublesPlData& other = partner.m_ServData.m_DoublesPlData;
    other.PairWin = 7;
    const uint32_t placings[5] = {3, 3, 2, 1, 0};
    memcpy(other.History, placings, sizeof placings);
    ServDoublesData& pair = g.m_MyPlayerData.m_ServData.m_DoublesData;
    // Both sides of each bound: below 5, 10, 20, 30, 50, 100, 200.
    const int32_t classes[][2] = {{0, 0},  {4, 0},  {5, 1},  {9, 1},  {10, 2},  {19, 2},  {20, 3}, {29, 3},
                                  {30, 4}, {49, 4}, {50, 5}, {99, 5}, {100, 6}, {199, 6}, {200, 7}};
    for (const auto& c : classes) {
        pair.Win = uint32_t(c[0]);
        int32_t out[2] = {-1, -1};
        g.JoinParams(0, out);
        EXPECT_EQ(out[0], (15 + 11) / 2);
        EXPECT_EQ(out[1], c[1]) << c[0] << " games together";
    }
    pair.Win = 1;
    pair.Lose = 2;
    pair.Draw = 2;
    int32_t out[2] = {};
    g.JoinParams(0, out);
    EXPECT_EQ(out[1], 1) << "wins, losses and draws";
    struct Case {
        const char* name;
        void (*set)(CGame&);
        int32_t variant, first, second;
    };
    const Case defaults[] = {
        {"a CPU partner", [](CGame& c) { c.m_Seat[1].m_iPlayerType = PLAYERTYPE_CPU; }, 0, 7, 3},
        {"no partner record", [](CGame& c) { c.m_RivalSeat = -1; }, 0, 7, 3},
        {"the pair fixed", [](CGame& c) { c.m_PairFixed = 1; }, 0, 7, 3},
        {"the pair's join in the store", [](CGame&) {}, 2, 0, 0},
    };
    for (const Case& c : defaults) {
        g.m_Seat[1].m_iPlayerType = PLAYERTYPE_HUMAN;
        g.m_RivalSeat = 1;
        g.m_PairFixed = 0;
        c.set(g);
        int32_t v[2] = {-1, -1};
        g.JoinParams(c.variant, v);
        EXPECT_EQ(v[0], c.first) << c.name;
        EXPECT_EQ(v[1], c.second) << c.name;
    }
}

// A seat's doubles score over five games: its last five placings (4 points a fourth place or
// none, 1 a first) once it played five games; before, 20 - level points dealt round robin, the
// first ones replaced by the games played.
TEST(DoublesScore, FromTheLastFivePlacingsOrDealtFromTheLevel)
{
    struct Case {
        uint32_t games;
        uint32_t history[5];
        int32_t level, want;
    };
    const Case cases[] = {
        {0, {}, 0, 20},              // 4, 4, 4, 4, 4
        {0, {}, 15, 5},              // 1 each
        {0, {}, 20, 0},              // nothing dealt
        {0, {}, 17, 3},              // 1, 1, 1, 0, 0
        {5, {0, 0, 0, 0, 0}, 0, 20}, // five fourth places
        {9, {3, 3, 3, 3, 3}, 0, 5},  // five first places
        {6, {2, 1, 7, 3, 0}, 9, 14}, // 2 + 3 + 4 (no placing) + 1 + 4
        {2, {3, 3, 0, 0, 0}, 10, 8}, // 1, 1, then 2, 2, 2 of the ten dealt
    };
    for (const Case& c : cases) {
        CPlayerData p;
        ServDoublesPlData& d = p.m_ServData.m_DoublesPlData;
        d.PairDraw = c.games;
        memcpy(d.History, c.history, sizeof d.History);
        EXPECT_EQ(Game_DoublesScore(p, c.level), c.want) << c.games << " games, level " << c.level;
    }
}

TEST(JoinRankBucket, TensUpTo39ThenFourAndFive)
{
    const int32_t cases[][2] = {{0, 0}, {9, 0}, {10, 1}, {29, 2}, {39, 3}, {40, 4}, {41, 5}, {49, 5}};
    for (const auto& c : cases) {
        EXPECT_EQ(Game_JoinRankBucket(c[0]), c[1]) << c[0];
    }
}

} // namespace
