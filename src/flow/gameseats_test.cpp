// gameseats_test.cpp -- the party on the seats: the member table taken over, CPU seats and fake
// profiles, the VS schedule's next entry, the needed members, and the network-down resume
#include <gtest/gtest.h>

#include "game/cgame.h"
#include "game/party_testing.h"
#include "gameparam/cpuparam.h"
#include "graphicscore/jbrandom.h"
#include "testing/testing.h"

namespace {

using namespace partytest;

PartyMemberTable Table(int32_t own, const int32_t present[4], const int32_t human[4])
{
    PartyMemberTable t = {};
    t.SessionId = 0x321;
    t.MemberCount = 4;
    t.OwnMember = own;
    for (int32_t n = 0; n < 4; ++n) {
        t.MemberState[n] = present[n] ? PTMEMBER_PLAYING : PTMEMBER_NONE;
        t.IsHuman[n] = human[n];
        t.ArcadeId[n] = 0x1000 + n;
        t.CabinetNo[n] = 10 + n;
    }
    return t;
}

TEST(GameSeats, TheMemberTableOnTheSeats)
{
    // Own member 2; members 0 and 1 present humans; member 3 absent; one fake CPU asked for.
    GameContext game;
    CGame& g = game.G();
    g.m_MatchFakeCpuNum = 1;
    const int32_t present[4] = {1, 1, 1, 0}, human[4] = {1, 1, 1, 0};
    const PartyMemberTable t = Table(2, present, human);
    Game_SetPartyMembers(&t);
    struct Seat {
        int32_t type, fake, order;
    };
    const Seat seats[4] = {
        {PLAYERTYPE_HUMAN, 0, 0}, {PLAYERTYPE_HUMAN, 0, 1}, {PLAYERTYPE_MINE, 0, 0}, {PLAYERTYPE_CPU, 1, 2}};
    for (int32_t s = 0; s < 4; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(g.m_Seat[s].m_iPlayerType, seats[s].type);
        EXPECT_EQ(g.m_Seat[s].m_iFakeCpu, seats[s].fake);
        EXPECT_EQ(Game_RecordSeatOrder(g.m_Seat[s]), seats[s].order);
        EXPECT_EQ(Game_RecordMemberNo(g.m_Seat[s]), s);
        EXPECT_EQ(Game_RecordStoreId(g.m_Seat[s]), 0x1000 + s);
        EXPECT_EQ(Game_RecordCabinetNo(g.m_Seat[s]), 10 + s);
    }
    EXPECT_EQ(g.m_HumanNum, 3);
    EXPECT_EQ(g.m_MyMemberNo, 2);
    EXPECT_EQ(Game_GetMyStoreId(), 0x1002) << "the own record holds its store and cabinet";
    EXPECT_EQ(Game_GetMyCabinetNo(), 12);
}

TEST(GameSeats, ASeatMadeCpuGetsACpuIdFromTheOwnLeagueGroup)
{
    GameContext game;
    static float rows[3][96] = {};
    CpuParam_SetRows(rows, 3);
    CPlayerData& seat = game.Seat(1);
    seat.m_sCpuId = 0;
    seat.m_iFakeCpu = 1;
    wztest::StderrCapture err;
    Game_SetSeatCpu(1);
    EXPECT_TRUE(err.Contains("CPUID is 0!!!!"));
    EXPECT_EQ(seat.m_iPlayerType, PLAYERTYPE_CPU);
    EXPECT_EQ(seat.m_iFakeCpu, 0);
    EXPECT_EQ(Game_RecordStoreId(seat), 0xFFFF);
    EXPECT_EQ(Game_RecordCabinetNo(seat), 255);
    seat.m_sCpuId = 7;
    Game_SetSeatCpu(1);
    EXPECT_EQ(seat.m_sCpuId, 7) << "a CPU id kept";
    CpuParam_SetRows(nullptr, 0);
}

TEST(GameSeats, AFakeProfileDrawEndsWhenEveryAreaIsTaken)
{
    // One fake seat; the CPU parameters' fake profiles all carry an area another seat shows.
    GameContext game;
    CGame& g = game.G();
    static float rows[4][96] = {};
    for (auto& r : rows) {
        r[69] = 1; // may be shown as a human
    }
    CpuParam_SetRows(rows, 4);
    // Three fake profiles (area, shop id, shop name).
    g_pCpuParam->m_iIdentityCount = 3;
    for (int32_t i = 0; i < 3; ++i) {
        g_pCpuParam->m_aIdentities[i] = CpuParamIdentity{5 + i * 2, 100 + i, "FAKE SHOP"};
    }
    const int32_t areas = CpuParam_GetIdentityCount();
    for (int32_t s = 0; s < 4; ++s) {
        g.m_Seat[s].m_iPlayerType = s == 3 ? PLAYERTYPE_CPU : PLAYERTYPE_HUMAN;
    }
    g.m_Seat[3].m_iFakeCpu = 1;
    // Every identity's area on one of the other seats (three seats: the first three areas).
    for (int32_t s = 0; s < 3 && s < areas; ++s) {
        g.m_Seat[s].m_iAreaId = CpuParam_GetIdentity(s)->a;
    }
    jbSetRandomSeed(99);
    Game_SetupCpuSeats(); // returns: the draw is bounded
    EXPECT_EQ(g.m_Seat[3].m_iFakeCpu, 1);
    bool known = false;
    for (int32_t i = 0; i < areas; ++i) {
        known = known || g.m_Seat[3].m_iAreaId == CpuParam_GetIdentity(i)->a;
    }
    EXPECT_TRUE(known) << "the last entry drawn is applied";
    EXPECT_STREQ(g.m_Seat[3].m_szShopName, "FAKE SHOP");
    EXPECT_EQ(g.m_Seat[3].m_ICCardData.m_PlayerStatus.AreaId, g.m_Seat[3].m_iAreaId);
    // With a free area the draw goes on until it meets it.
    g.m_Seat[1].m_iAreaId = 0;
    g.m_Seat[3].m_iFakeCpu = 1;
    g.m_Seat[3].m_iPlayerType = PLAYERTYPE_CPU;
    Game_SetupCpuSeats();
    EXPECT_EQ(g.m_Seat[3].m_iAreaId, 7) << "the one area no other seat shows";
    CpuParam_SetRows(nullptr, 0);
}

TEST(GameSeats, NextVsEntry)
{
    GameContext game;
    CGame& g = game.G();
    g.m_VsTable[0] = VsRecord{{1, 2, 3, 2, 1, 6}};
    g.m_Seat[2].m_iPlayerType = PLAYERTYPE_HUMAN;
    g.m_VsTableIndex = 1;
    Game_NextVsEntry(2);
    EXPECT_EQ(g.m_VsTableIndex, 1) << "index 1 of two: nothing";
    g.m_VsTableIndex = 0;
    g.m_VsNo = 4;
    Game_NextVsEntry(2);
    EXPECT_EQ(g.m_VsTableIndex, 1);
    EXPECT_EQ(g.m_VsNo, 5);
    EXPECT_EQ(g.m_VsTable[1].w[5], 6) << "entry 0 copied to entry 1";
    EXPECT_EQ(g.m_GameMaster, 0) << "word 4 is 1";
    EXPECT_EQ(g.m_RivalSeat, 2);
    EXPECT_EQ(g.m_VsRivalType[1], PLAYERTYPE_HUMAN);
    g.m_VsTableIndex = 0;
    Game_NextVsEntry(4);
    EXPECT_EQ(g.m_VsTableIndex, 0) << "more than three entries: nothing";
}

TEST(GameSeats, WhoIsNeededWhenAMemberLeaves)
{
    struct Case {
        int32_t type;
        int32_t own, member; // results: own, the member's
        int32_t rival;       // the rival of the current VS entry
        int32_t matchEnd;
        int32_t answer;
    };
    // clang-format off
    const Case cases[] = {
        {GAMETYPE_LEAGUE,  -1, -1, 1, 0, 2},  // own result open, not the rival
        {GAMETYPE_LEAGUE,  -1, -1, 3, 0, 1},  // the rival, the match goes on: active
        {GAMETYPE_LEAGUE,  -1, -1, 3, 1, 2},  // the rival at the match end
        {GAMETYPE_LEAGUE,   0,  2, 3, 0, 0},
        {GAMETYPE_LEAGUE,   2, -1, 3, 0, 0},
        {GAMETYPE_REMATCH, -1, -1, 3, 0, 1},
        {GAMETYPE_REMATCH, -1, -1, 3, 1, 0},
        {GAMETYPE_SHOP4P,  -1, -1, 3, 0, 1},
        {GAMETYPE_SHOP4P,   1, -1, 3, 0, 0},
        {GAMETYPE_EVENT,   -1, -1, 3, 1, 0},
        {GAMETYPE_FOUR,     1,  3, 3, 0, 0},
        {GAMETYPE_FOUR,    -1,  3, 3, 0, 1},
        {GAMETYPE_DOUBLES,  5, -1, 3, 0, 1},
        {GAMETYPE_DOUBLES,  2, -1, 3, 0, 0},
        {GAMETYPE_SHOP2P,   2,  2, 3, 0, 1},
        {GAMETYPE_SHOP2P,  -1, -1, 3, 1, 0},  // the decided store fight: its rival leaves for its result
    };
    // clang-format on
    GameContext game;
    CGame& g = game.G();
    PnTaskSystem tasks;
    PnTask root(&tasks);
    PartySession_Create(&root);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " own " + std::to_string(c.own));
        g.m_GameType = c.type;
        g.m_MyMemberNo = 0;
        g.m_MemberResult[0] = c.own;
        g.m_MemberResult[3] = c.member;
        g.m_VsTable[g.m_VsTableIndex].w[3] = c.rival;
        PartySession_SetMatchEnd(c.matchEnd);
        EXPECT_EQ(Game_IsNecessaryMember(3), c.answer);
    }
    g.m_GameType = GAMETYPE_FOUR;
    g.m_MemberResult[0] = -1;
    g.m_Seat[3].m_iActive = 0;
    EXPECT_EQ(Game_IsNecessaryMember(3), 0) << "a seat out of play";
    PartySession_Kill();
}

TEST(GameSeats, TheResumeOfAMatchMadeLocal)
{
    struct Case {
        int32_t type;
        int32_t sequence;
        int32_t step;  // the resume step after the change
        int32_t steps; // ResumeStep calls before it answers 1
    };
    const Case cases[] = {{GAMETYPE_TOURNAMENT, GAMESEQ_GAME, 0, 0},  {GAMETYPE_REMATCH, GAMESEQ_GAME, 1, 2},
                          {GAMETYPE_FOUR, GAMESEQ_FOURGAME, 3, 2},    {GAMETYPE_DOUBLES, GAMESEQ_DOUBLESSTART, 1, 2},
                          {GAMETYPE_DOUBLES, GAMESEQ_FOURGAME, 3, 2}, {GAMETYPE_SHOP4P, GAMESEQ_FOURGAME, 3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        GameContext game;
        CGame& g = game.G();
        g.m_GameType = c.type;
        g.m_Sequence = c.sequence;
        g.m_VsTable[0].w[1] = 0;
        g.m_VsTable[0].w[3] = 1;
        wztest::StderrCapture err;
        Game_NetDownChangeToLocal();
        EXPECT_TRUE(err.Contains("Revert Result Init " + std::to_string(c.step)));
        EXPECT_EQ(g.m_MatchState, c.step);
        int32_t calls = 0;
        while (Game_ResumeStep(1) == 0 && calls < 10) {
            ++calls;
        }
        EXPECT_EQ(calls, c.steps);
        EXPECT_EQ(g.m_MatchState, 0);
        if (c.step == 1) {
            EXPECT_EQ(g.m_VsTable[0].w[4], 2);
            EXPECT_EQ(g.m_RivalSeat, 1);
            EXPECT_EQ(g.m_GameMaster, 1);
        }
    }
}

} // namespace
