// gamerecord_test.cpp -- the results into the player records: the opponent kind, the ranking marks
// of a defeated opponent (once a seat), no rival seat; the two-player statistics' updates with
// their saturation and the figures of the versus result; the drawn question's report (command 169)
// as the store master receives it
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "displays/ingame/standins_testing.h"
#include "game/cgame.h"
#include "game/gamemarks.h"
#include "game/party_testing.h"
#include "game/playlog.h"
#include "netcmd/netcmd_testing.h"
#include "quizdata/quiz_testing.h"

namespace {

class GameRecord : public ::testing::Test {
protected:
    GameRecord()
    {
        m_game.SetGameType(GAMETYPE_LEAGUE);
        G().m_RivalSeat = 1;
        for (int32_t s = 0; s < 4; ++s) {
            Seat(s).m_iNationalRank = Seat(s).m_iSubRank = -1;
            for (int32_t g = 0; g < 8; ++g) {
                Seat(s).m_aGenreRank[g] = -1;
            }
            Seat(s).m_ServData.m_ProRanking = ProRankingData{};
            Seat(s).m_iMemberNo = s;
        }
        PlayLog().Begin(7, 0, 0);
    }
    CGame& G() { return m_game.G(); }
    CPlayerData& Seat(int32_t s) { return m_game.Seat(s); }
    ServPlayData& Life() { return G().m_MyPlayerData.m_ServData.m_PlayData; }
    VSKindPlayData& MyKind(int32_t k) { return G().m_MyPlayerData.m_aTwoPlayerStats.Rec[k]; }
    VSKindPlayData& RivalKind(int32_t k) { return Seat(1).m_aTwoPlayerStats.Rec[k]; }
    static bool Logged(const std::string& record)
    {
        return std::string(PlayLog().Text()).find(record) != std::string::npos;
    }

    partytest::GameContext m_game;
};

TEST_F(GameRecord, TheOpponentKindOfAVs)
{
    struct Case {
        int32_t type, rivalType, rivalFake, cpus, want;
    };
    const Case cases[] = {{GAMETYPE_LEAGUE, PLAYERTYPE_CPU, 0, 0, 3},
                          {GAMETYPE_LEAGUE, PLAYERTYPE_CPU, 1, 0, 2},
                          {GAMETYPE_REMATCH, PLAYERTYPE_HUMAN, 0, 0, 2},
                          {GAMETYPE_TOURNAMENT, PLAYERTYPE_HUMAN, 0, 3, 3},
                          {GAMETYPE_TOURNAMENT, PLAYERTYPE_CPU, 0, 2, 2},
                          {GAMETYPE_TOURNAMENT, PLAYERTYPE_CPU, 1, 3, 2}}; // one of three shown as a human
    for (const Case& c : cases) {
        m_game.SetGameType(c.type);
        for (int32_t s = 0; s < 4; ++s) {
            Seat(s).m_iPlayerType = s >= 1 && s <= c.cpus ? PLAYERTYPE_CPU : PLAYERTYPE_HUMAN;
            Seat(s).m_iFakeCpu = 0;
        }
        Seat(1).m_iPlayerType = c.cpus == 3 ? PLAYERTYPE_CPU : c.rivalType;
        Seat(1).m_iFakeCpu = c.rivalFake;
        G().m_VsNo = 2;
        Game_RecordPlayOffResult(0, 0, 2, 0, 0);
        EXPECT_EQ(G().m_VsOpponentKind[2], c.want) << c.type << " " << c.cpus;
    }
}

// The title checks a VS asks for, in order: (record, flag) of the grant check; the defeat-title
// check as flag -1.
struct TitleCall {
    const CPlayerData* record;
    int32_t flag;
    bool operator==(const TitleCall& o) const { return record == o.record && flag == o.flag; }
};

class VsRecorders : public GameRecord {
protected:
    VsRecorders()
    {
        Own().m_iUserId = 501;
        Own().m_iMemberNo = 0;
        Seat(1).m_iUserId = 602;
        Own().m_ICCardData.m_PlayerStatus.RankV3 = 12; // above the rival: R(own, rival) = 1
        Seat(1).m_ICCardData.m_PlayerStatus.RankV3 = 7;
        G().m_VsNo = 2;
        G().m_VsQuizKind[2] = 0; // Hayaoshi
    }
    CPlayerData& Own() { return G().m_MyPlayerData; }
    // The title manager's least forms report the record by its user id.
    std::vector<TitleCall> TitleCalls()
    {
        const auto record = [&](int32_t userId) -> const CPlayerData* {
            return userId == Own().m_iUserId ? &Own() : userId == Seat(1).m_iUserId ? &Seat(1) : nullptr;
        };
        std::vector<TitleCall> calls;
        for (const StandInCall& c : m_titles.Calls()) {
            if (strcmp(c.fn, "NickNameMgr_CheckTitleGrant") == 0) {
                calls.push_back({record(c.a), c.b});
            } else if (strcmp(c.fn, "NickNameMgr_CheckDefeatTitles") == 0) {
                calls.push_back({record(c.a), -1});
            }
        }
        return calls;
    }
    standintest::Script m_titles;
};

TEST_F(VsRecorders, ALeagueVsGoesIntoBothRecordsMirroredWithTheTitleChecksOfItsOutcome)
{
    struct Case {
        int32_t o, perfect, mine, rival, draws;
        std::vector<TitleCall> titles;
    };
    const Case cases[] = {
        {2, 0, 30, 30, 1, {}},                              // a draw: counted by kind, no title check
        {1, 1, 50, 0, 0, {{&Own(), 0}}},                    // a win: the own record's check
        {0, 0, 10, 40, 0, {{&Seat(1), -1}, {&Seat(1), 1}}}, // a loss: the rival's defeat titles, then its check
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.o);
        Seat(1).m_iPlayerType = PLAYERTYPE_HUMAN;
        m_titles.Clear();
        const int32_t draws = G().m_DrawCountByKind[0];
        Game_RecordLeagueResult(-1, c.o, c.perfect, c.mine, c.rival, c.mine - c.rival);
        EXPECT_EQ(G().m_DrawCountByKind[0] - draws, c.draws);
        EXPECT_EQ(TitleCalls(), c.titles);
        EXPECT_EQ(G().m_VsOpponentKind[2], 2);
        const CPlayerData::VsRecord& own = Own().m_LastVs;
        EXPECT_EQ(own.Form, 1);
        EXPECT_EQ(own.GameType, GAMETYPE_LEAGUE);
        EXPECT_EQ(own.VsNo, 2);
        EXPECT_EQ(own.OpponentType, PLAYERTYPE_HUMAN);
        EXPECT_EQ(own.Kind, 0);
        EXPECT_EQ(own.Outcome, c.o);
        EXPECT_EQ(own.Perfect, c.perfect);
        EXPECT_EQ(own.Mine, c.mine);
        EXPECT_EQ(own.Rival, c.rival);
        EXPECT_EQ(own.Diff, c.mine - c.rival);
        EXPECT_EQ(own.RankCompare, 1);
        EXPECT_EQ(own.OpponentUserId, 602);
        EXPECT_EQ(own.OpponentMember, 1);
        // The rival's record: opponent type 2, the mirrored outcome and comparison, no perfect.
        const CPlayerData::VsRecord& other = Seat(1).m_LastVs;
        EXPECT_EQ(other.Form, 1);
        EXPECT_EQ(other.OpponentType, PLAYERTYPE_HUMAN);
        EXPECT_EQ(other.Outcome, c.o == 2 ? 2 : 1 - c.o);
        EXPECT_EQ(other.Perfect, 0);
        EXPECT_EQ(other.Mine, c.rival);
        EXPECT_EQ(other.Rival, c.mine);
        EXPECT_EQ(other.Diff, c.rival - c.mine);
        EXPECT_EQ(other.RankCompare, 0);
        EXPECT_EQ(other.OpponentUserId, 501);
    }
    // The kind's statistics of both records saw the three VSes against a human.
    EXPECT_EQ(Own().GetQuizStat(0, 6), 3);
    EXPECT_EQ(Seat(1).GetQuizStat(0, 6), 3);
    EXPECT_EQ(Own().GetQuizStat(0, 11), 1) << "one win";
    EXPECT_EQ(Seat(1).GetQuizStat(0, 11), 1) << "one win of the rival's";
}

TEST_F(VsRecorders, AVsWonAgainstACpuRivalGoesIntoTheOwnRecordOnly)
{
    Seat(1).m_iPlayerType = PLAYERTYPE_CPU;
    Seat(1).m_iFakeCpu = 0;
    Game_RecordLeagueResult(-1, 1, 1, 40, 10, 30);
    EXPECT_EQ(G().m_VsOpponentKind[2], 3);
    EXPECT_EQ(Own().m_LastVs.OpponentType, PLAYERTYPE_CPU);
    EXPECT_EQ(Own().m_LastVs.Diff, 30);
    EXPECT_EQ(Seat(1).m_LastVs.Form, 0) << "nothing into the CPU's record";
    EXPECT_EQ(TitleCalls(), (std::vector<TitleCall>{{&Own(), 0}}));
    // A play-off VS: the rival's shown type, the own score, the target reached.
    Game_RecordPlayOffResult(4, PLAYERTYPE_CPU, 0, 17, 1);
    const CPlayerData::VsRecord& po = Own().m_LastVs;
    EXPECT_EQ(po.Form, 2);
    EXPECT_EQ(po.Kind, 4);
    EXPECT_EQ(po.OpponentType, PLAYERTYPE_CPU);
    EXPECT_EQ(po.Outcome, 0);
    EXPECT_EQ(po.Mine, 17);
    EXPECT_EQ(po.Reached, 1);
}

TEST_F(VsRecorders, AfterAnEventVsTheOwnMatchingGroupFollowsTheAreaOfTheFloor)
{
    m_game.SetGameType(GAMETYPE_EVENT);
    Seat(1).m_iPlayerType = PLAYERTYPE_CPU;       // no human-opponent move of the group
    Own().m_ICCardData.m_PlayerStatus.League = 5; // league group 2
    EventPlayerData& e = Own().m_ServData.m_Event[1];
    struct Case {
        int32_t floor, group, want;
    };
    // Area 0: group 9; area 1: 3 x the league group; areas 2-4 keep theirs.
    const Case cases[] = {{10, 4, 9}, {25, 4, 6}, {59, 0, 6}, {70, 13, 13}, {250, 1, 1}};
    for (const Case& c : cases) {
        for (int32_t path = 0; path < 2; ++path) {
            e.Floor = c.floor;
            e.MatchingGroup = c.group;
            if (path == 0) {
                Game_RecordEventResult(1, 0, 0, 20, 10);
            } else {
                Game_SetEventVsResult(1);
            }
            EXPECT_EQ(e.MatchingGroup, c.want) << "floor " << c.floor << (path == 0 ? " event VS" : " stage outcome");
        }
    }
    EXPECT_EQ(Own().m_LastVs.Form, 3);
    EXPECT_EQ(Own().m_LastVs.Diff, 10);
    EXPECT_EQ(TitleCalls().back(), (TitleCall{&Own(), 0})) << "a won stage checks the own titles";
}

TEST_F(VsRecorders, TheSameSeatDefeatedTwiceInTheFormOfFourCountsOnce)
{
    m_game.SetGameType(GAMETYPE_SHOP4P);
    Seat(2).m_iPlayerType = PLAYERTYPE_HUMAN;
    Game_RecordRivalResult(1, &Seat(2), 1);
    Game_RecordRivalResult(1, &Seat(2), 1);
    EXPECT_EQ(Life().Shop4pWinHum, 1u);
    EXPECT_EQ(G().m_SeatCounted[2], 1);
}

TEST_F(GameRecord, BeatingTheChampionCountsP0AndL0AndWritesRecord904Alone)
{
    Seat(1).m_iNationalRank = 0;
    Seat(1).m_iSubRank = 3; // the second ranking's top 10 as well
    Game_RecordRivalResult(1, &Seat(1), 1);
    EXPECT_EQ(G().m_MyPlayerData.m_aDefeatPlay[0], 1);
    EXPECT_EQ(Life().DefeatChamp, 1u);
    EXPECT_EQ(Life().DefeatTop10 + Life().DefeatRanker, 0u);
    EXPECT_EQ(G().m_MyPlayerData.m_aDefeatPlay[5], 1);
    EXPECT_EQ(Life().DefeatKenTop10, 1u);
    EXPECT_TRUE(Logged("904\n1\n0\n0\n0\n"));
    EXPECT_FALSE(Logged("905\n"));
    EXPECT_FALSE(Logged("906\n"));
    // The same seat is counted once; form 0 counts every time; a loss or a CPU battle nothing.
    Game_RecordRivalResult(1, &Seat(1), 1);
    EXPECT_EQ(Life().DefeatChamp, 1u);
    Game_RecordRivalResult(1, &Seat(1), 0);
    EXPECT_EQ(Life().DefeatChamp, 2u);
    Game_RecordRivalResult(0, &Seat(1), 0);
    G().m_CpuBattle = 2;
    Game_RecordRivalResult(1, &Seat(1), 0);
    EXPECT_EQ(Life().DefeatChamp, 2u);
}

// The own placing of a store game of four goes into the own record's store counters: the first,
// second, third or fourth place, and the run of first places, which any other place breaks.
TEST_F(GameRecord, TheOwnPlacingOfAStoreGameOfFourEntersItsStoreCounters)
{
    m_game.SetGameType(GAMETYPE_SHOP4P);
    G().m_MyMemberNo = 0;
    G().m_MyPlayerData.m_ICCardData.m_PlayerStatus.SpPlayerId = 0;
    for (const int32_t placing : {0, 0, 2, 1, 3, 0}) { // 1st, 1st, 3rd, 2nd, 4th, 1st
        G().m_MemberResult[0] = placing;
        Game_RecordOwnPlacing();
    }
    EXPECT_EQ(Life().Shop4p1st, 3u);
    EXPECT_EQ(Life().Shop4p2nd, 1u);
    EXPECT_EQ(Life().Shop4p3rd, 1u);
    EXPECT_EQ(Life().Shop4p4th, 1u);
    EXPECT_EQ(Life().Shop4p1stContiMax, 2u);
    EXPECT_EQ(Life().Shop4p1stContiNow, 1u);
}

// A defeated pro-ranking player writes one record of its group and class: the top group's code
// 2500 + 3 x class, the second group's 2501 + 3 x class; a class outside 0-5, or no group, none.
TEST_F(GameRecord, ADefeatedProRankerWritesTheCodeOfItsGroupAndClass)
{
    struct Case {
        uint32_t top, second, entry;
        int32_t code;
    } cases[] = {{1, 0, 200, 2500}, {1, 0, 205, 2515}, {0, 1, 200, 2501}, {0, 1, 203, 2510},
                 {0, 1, 205, 2516}, {1, 1, 201, 2503}, {1, 0, 206, 0},    {0, 0, 203, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.top << c.second << " " << c.entry);
        PlayLog().Begin(7, 0, 0);
        ProRankingData& pro = Seat(1).m_ServData.m_ProRanking;
        pro = ProRankingData{};
        pro.MvpFlag = c.top;
        pro.BestTenFlag = c.second;
        pro.EntryRankingId = c.entry;
        Game_RecordRivalResult(1, &Seat(1), 0);
        for (int32_t code = 2500; code <= 2517; ++code) {
            EXPECT_EQ(Logged(std::to_string(code) + "\n1\n0\n0\n0\n"), code == c.code) << code;
        }
    }
}

// The seats placed within the range below the own player are beaten, each once; one placed level
// with it is not. In the store game of four every card player in the range is also met.
TEST_F(GameRecord, TheSeatsPlacedBelowTheOwnPlayerAreBeatenOnceAndATieIsNot)
{
    G().m_MyMemberNo = 0;
    G().m_MyPlayerData.m_iMemberNo = 0;
    const int32_t placings[4] = {1, 0, 1, 2}; // own second; member 1 first, 2 level with it, 3 third
    for (int32_t s = 0; s < 4; ++s) {
        G().m_MemberResult[s] = placings[s];
        G().m_SeatCounted[s] = 0;
        Seat(s).m_iPlayerType = s == 0 ? PLAYERTYPE_MINE : PLAYERTYPE_HUMAN;
        Seat(s).m_iUserId = 10 + s;
        Seat(s).m_iNationalRank = s == 0 ? -1 : 0; // the others champions
        Seat(s).m_iThirdRank = s == 2 ? 0 : 5;
    }
    Game_RecordDefeated(0, 3);
    EXPECT_EQ(Life().DefeatChamp, 1u) << "member 3 alone";
    EXPECT_EQ(std::vector<int32_t>(G().m_SeatCounted, G().m_SeatCounted + 4), (std::vector<int32_t>{0, 0, 0, 1}));
    Game_RecordDefeated(0, 3);
    EXPECT_EQ(Life().DefeatChamp, 1u) << "once";
    Game_RecordDefeated(0, 1);
    EXPECT_EQ(Life().DefeatChamp, 1u) << "member 3 outside the range";

    m_game.SetGameType(GAMETYPE_SHOP4P);
    std::fill(G().m_SeatCounted, G().m_SeatCounted + 4, 0);
    Game_RecordDefeated(0, 3);
    EXPECT_EQ(Life().Shop4pWinHum, 1u) << "member 3 beaten";
    EXPECT_EQ(Life().Shop4pPlayHum, 3u) << "three card players met";
    EXPECT_EQ(Life().Shop4pVsTenpoChamp, 1u) << "member 2's third ranking value 0";
    EXPECT_EQ(Life().DefeatChamp, 1u) << "no ranking marks in the store game";
}

TEST_F(GameRecord, LifetimeCountersSaturate)
{
    Seat(1).m_iNationalRank = 20; // a ranker
    Life().DefeatRanker = 0xFFFFFFFEu;
    Game_RecordRivalResult(1, &Seat(1), 0);
    Game_RecordRivalResult(1, &Seat(1), 0);
    EXPECT_EQ(Life().DefeatRanker, 0xFFFFFFFFu);
    EXPECT_EQ(G().m_MyPlayerData.m_aDefeatPlay[2], 2);
    EXPECT_TRUE(Logged("906\n"));
}

TEST_F(GameRecord, WithoutARivalSeatTheRivalsPartIsSkipped)
{
    G().m_RivalSeat = -1;
    Game_AddRivalHayaoshiAnswer(1, 5);
    Game_RecordRivalQuizStat(0, 0, 1);
    EXPECT_EQ(Game_GetRivalHayaoshiFigure1(), 0);
    EXPECT_EQ(Game_GetRivalCurKindHits(), 0);
    Game_RecordLeagueResult(-1, 1, 0, 10, 5, 5);
    Game_AddMyHayaoshiAnswer(1, 5);
    EXPECT_EQ(MyKind(0).Tail[2], 5u) << "the own part still counts";
}

TEST_F(GameRecord, TheUpdatesOfTheKindsAndTheirSaturation)
{
    // U1: A + 1, B + 1 on a hit, C + n; B never above A.
    MyKind(0).Tail[0] = 3;
    MyKind(0).Tail[1] = 3;
    Game_AddMyHayaoshiAnswer(1, 40);
    EXPECT_EQ(MyKind(0).Tail[0], 4u);
    EXPECT_EQ(MyKind(0).Tail[1], 4u);
    EXPECT_EQ(MyKind(0).Tail[2], 40u);
    MyKind(0).Tail[0] = 0xFFFFFFFEu;
    Game_AddMyHayaoshiAnswer(0, 0);
    Game_AddMyHayaoshiAnswer(0, 0);
    EXPECT_EQ(MyKind(0).Tail[0], 0xFFFFFFFFu);
    MyKind(0).Tail[2] = 0xFFFFFFF0u;
    Game_AddMyHayaoshiAnswer(0, 0x10);
    EXPECT_EQ(MyKind(0).Tail[2], 0xFFFFFFFFu) << "n >= 0xFFFFFFFF - c";
    // U2: n only with a hit.
    Game_AddRivalBakuhaAnswer(0, 9);
    Game_AddRivalBakuhaAnswer(1, 9);
    EXPECT_EQ(RivalKind(2).Tail[0], 2u);
    EXPECT_EQ(RivalKind(2).Tail[1], 1u);
    EXPECT_EQ(RivalKind(2).Tail[2], 9u);
    Game_CountRivalBakuhaD(0);
    Game_CountRivalBakuhaD(1);
    EXPECT_EQ(RivalKind(2).Tail[3], 1u);
    // U3: A += a + b, C += a, B += a when b is 0.
    Game_AddMyTumikasaneAnswer(3, 0);
    Game_AddMyTumikasaneAnswer(2, 1);
    EXPECT_EQ(MyKind(6).Tail[0], 6u);
    EXPECT_EQ(MyKind(6).Tail[1], 3u);
    EXPECT_EQ(MyKind(6).Tail[2], 5u);
    // U4: 0 a bingo, a negative an overshoot by its amount.
    Game_AddMyChikinAnswer(99, 0);
    Game_AddMyChikinAnswer(99, -3);
    Game_AddMyChikinAnswer(99, 4);
    EXPECT_EQ(MyKind(9).Tail[0], 1u);
    EXPECT_EQ(MyKind(9).Tail[1], 1u);
    EXPECT_EQ(MyKind(9).Tail[2], 7u);
    // U5: a miss ends the streak and keeps its maximum; the streak saturates at 0xFFFF.
    for (int32_t ok : {1, 1, 1, 0, 1}) {
        Game_RecordQuizStat(4, 0, ok);
    }
    EXPECT_EQ(MyKind(4).Answer.Number, 5u);
    EXPECT_EQ(MyKind(4).Answer.Right, 4u);
    EXPECT_EQ(MyKind(4).Answer.RightConti, 1);
    EXPECT_EQ(MyKind(4).Answer.RightContiMax, 3);
    MyKind(4).Answer.RightConti = 0xFFFF;
    Game_RecordQuizStat(4, 0, 1);
    EXPECT_EQ(MyKind(4).Answer.RightConti, 0xFFFF);
    Game_RecordQuizStat(11, 0, 1); // no two-player kind: ignored
}

TEST_F(GameRecord, TheFiguresOfTheVersusResult)
{
    G().m_VsQuizKind[0] = 6; // the current VS kind
    // A=10 B=4 C=30 D=2, Total=20 Hits=7 on every kind of both players.
    for (int32_t k = 0; k < 11; ++k) {
        for (VSKindPlayData* r : {&MyKind(k), &RivalKind(k)}) {
            r->Tail[0] = 10;
            r->Tail[1] = 4;
            r->Tail[2] = 30;
            r->Tail[3] = 2;
            r->Answer.Number = 20;
            r->Answer.Right = 7;
        }
    }
    struct Case {
        int32_t kind;
        uint32_t rows[3];
    };
    // Rows by the table: hits of the current kind, C/A, A-B, B, C/B, D, C x100/B, A x100/Total ...
    const Case cases[] = {
        {0, {7, 3, 6}},    {1, {10, 4, 30}}, {2, {4, 7, 2}},   {3, {4, 3, 6}},    {4, {7, 3, 6}},  {5, {7, 750, 6}},
        {6, {50, 30, 20}}, {7, {4, 3, 6}},   {8, {10, 30, 4}}, {9, {10, 150, 4}}, {10, {7, 3, 6}},
    };
    for (const Case& c : cases) {
        for (int32_t row = 0; row < 3; ++row) {
            EXPECT_EQ(Game_GetKindFigure(0, c.kind, row), c.rows[row]) << c.kind << " row " << row;
            EXPECT_EQ(Game_GetKindFigure(1, c.kind, row), c.rows[row]) << c.kind << " row " << row << " rival";
        }
    }
    EXPECT_EQ(Game_GetMyBakuhaFigure1(), 7);
    EXPECT_EQ(Game_GetRivalTumikasaneFigure2(), 20);
    EXPECT_FLOAT_EQ(Game_GetMyChikinFigure1(), 150.0f);
    // A divisor of 0 gives 0; without a game every figure is 0.
    MyKind(0).Tail[0] = 0;
    EXPECT_EQ(Game_GetMyHayaoshiFigure1(), 0);
}

// ---- the drawn question's report

// A cabinet on the stand-in store master, with a quiz file whose index gives each question a level.
class QuizDrawnReport : public netcmdtest::LinkFixture {
protected:
    void SetUp() override
    {
        LinkFixture::SetUp();
        m_quiz.WriteShippedList(quiztest::QuizEnv::PackList(""));
        ASSERT_EQ(m_quiz.Mgr()->LoadPackList(1), 1);
        QuizPack::QuizSet set = QuizPack::SampleSet(1, 3500, 3);
        set.index = {QuizPack::IndexRecord(100001, 4, 2, 0), QuizPack::IndexRecord(100002, 4, 5, 3),
                     QuizPack::IndexRecord(100003, 4, 7, 5)};
        ASSERT_TRUE(QuizPack::WriteQuizSet(m_quiz.Shipped(), set));
        QuizSlotInfo& slot = m_quiz.Mgr()->m_PackList.slots[0];
        slot.active = 1;
        slot.count = 3;
    }
    // The 24 bytes the report's block must inflate to: three 64-bit big-endian values.
    static std::string Block(int64_t league, int64_t level, int64_t question)
    {
        std::string b;
        for (int64_t v : {league, level, question}) {
            for (int i = 7; i >= 0; --i) {
                b += char(uint8_t(uint64_t(v) >> (8 * i)));
            }
        }
        return b;
    }

    partytest::GameContext m_game;
    quiztest::QuizEnv m_quiz;
};

TEST_F(QuizDrawnReport, TheLeagueTheIndexLevelAndTheIdGoDeflated)
{
    struct Case {
        int32_t league, question, level;
    };
    // Levels from the index records' level byte; a news quiz's record is built with level 1; an
    // id without a record reports level 0.
    const Case cases[] = {{3, 1000001, 3}, {0, 1000002, 5}, {5, 99000004, 1}, {2, 1000040, 0}};
    size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        Game_ReportQuizDrawn(c.league, c.question);
        Frame();
        ASSERT_TRUE(WaitRequestOf(169, ++sent));
        const std::string body = netcmdtest::CodeAndBody(RequestsOf(169).back());
        // Code 169, the byte 1, the 32-bit 1, then the block: a 16-bit length and its deflate.
        ASSERT_GE(body.size(), 8u);
        EXPECT_EQ(body.substr(0, 6), std::string("\xA9\x01\x00\x00\x00\x01", 6));
        const size_t packed = size_t(uint8_t(body[6])) << 8 | uint8_t(body[7]);
        ASSERT_EQ(body.size(), 8 + packed) << "nothing after the block";
        uint8_t plain[64];
        uLongf n = sizeof(plain);
        ASSERT_EQ(uncompress(plain, &n, reinterpret_cast<const Bytef*>(body.data() + 8), uLong(packed)), Z_OK);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(plain), n), Block(c.league, c.level, c.question));
    }
}

} // namespace
