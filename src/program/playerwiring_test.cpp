// playerwiring_test.cpp -- the questions the player data and the quiz data ask of the floors above
// them, answered through the program's wiring: a doubles result reads the pairs of the running
// game, the card rules' clock is the game's, the typing draws' text checks are the text helpers'
#include <gtest/gtest.h>

#include "game/game_testing.h"
#include "game/partysession_testing.h"
#include "gameparam/gameparam.h"
#include "player/iccarddata.h"
#include "player/playerdata.h"
#include "quizdata/quizmgr.h"
#include "testing/testing.h"

namespace {

// Two pairs of four humans of one shop; the own pair at positions 0 and 1 (own member 0).
void SeatTwoPairs(CGame& g)
{
    g.m_GameType = GAMETYPE_DOUBLES;
    g.m_MyMemberNo = 0;
    g.m_RivalSeat = 2;
    for (int32_t s = 0; s < 4; ++s) {
        CPlayerData& r = g.m_Seat[s];
        r.m_iPlayerType = s == 0 ? PLAYERTYPE_MINE : PLAYERTYPE_HUMAN;
        r.m_iUserId = 100 + s;
        r.m_iPlaceId = 7;
        r.m_bPairByte = 0;
        r.m_iFakeCpu = 0;
        r.m_ICCardData.m_PlayerStatus.SpPlayerId = 0;
        r.m_ServData.m_DoublesData.Clear();
        r.m_ServData.m_DoublesPlData.Clear();
    }
}

TEST(ProgramWiring, ADoublesWinReadsTheRivalPairOfTheRunningGame)
{
    gametest::ScopedGame g;
    ptssntest::NoPartySession noParty; // so the game's own member stands
    GameParam params;
    // Pair rank of a pair value v (rank x 10 + level): how many thresholds 5, 15, 25 ... lie below v.
    for (int32_t i = 0; i < 16; ++i) {
        params.W_SamePairRank_Tbl[i] = 10 * i + 5;
    }
    params.W_HumPairPt_Tbl[1][2] = 12;   // a win of pair rank 1 against humans
    params.W_ComPairPt_Tbl[1][2] = 50;   // ... against a CPU pair
    params.W_BonusPairPt_Tbl[3 + 2] = 4; // a win over a pair two ranks above
    params.W_BonusPairPt_Tbl[9] = 6;     // a win over the champion pair
    params.PlayerStatusCheck_Tbl[0] = 5; // a streak from five wins in a row
    params.W_OtherBonusExp_Tbl[5] = 9;   // kinds 10 and 11: a win beside a lower-ranked human partner
    g_pGameParam = &params;
    SeatTwoPairs(*g);
    CPlayerData& own = g->m_Seat[0];
    own.m_ServData.m_DoublesData.PairRank = 1; // value 10: rank 1
    own.m_ICCardData.m_PlayerStatus.RankV3 = 25;
    g->m_Seat[1].m_ICCardData.m_PlayerStatus.RankV3 = 12; // the partner, below 20
    CPlayerData& rival = g->m_Seat[2];
    rival.m_ServData.m_DoublesData.PairRank = 3; // value 30: rank 3
    rival.m_ServData.m_DoublesData.WinContiNow = 5;
    rival.m_ServData.m_DoublesData.Relation = 3;
    rival.m_iPairRank = 0; // the champion pair

    own.m_iResult = 3;
    own.m_iResult2 = 1;
    own.CalcDoublesResult();

    const CPlayerData::DoublesEval& e = own.m_DoublesEval;
    EXPECT_EQ(e.PairPoints, 12 + 4) << "the human pair table's win and the bonus of a rank gap of 2";
    EXPECT_EQ(e.PositionBonus, 6);
    EXPECT_EQ(e.BonusExp[11], 9) << "a partner of rank 12 beside an own rank of 25";
    const ServDoublesPlData& pl = own.m_ServData.m_DoublesPlData;
    EXPECT_EQ(pl.DefeatKakuue, 1u);
    EXPECT_EQ(pl.DefeatChampPair, 1u);
    EXPECT_EQ(pl.DefeatZekkouPair, 1u);
    EXPECT_EQ(pl.DefeatRelation[3], 1u);
    EXPECT_EQ(own.m_ServData.m_DoublesData.WinHum, 1u) << "a win over humans";

    // The same win over a CPU pair: the CPU table, and no relation counted.
    SeatTwoPairs(*g);
    own.m_ServData.m_DoublesData.PairRank = 1;
    for (int32_t s = 2; s < 4; ++s) {
        g->m_Seat[s].m_iPlayerType = PLAYERTYPE_CPU;
        g->m_Seat[s].m_iUserId = 0; // and no rank gap to a pair without users
    }
    g->m_Seat[2].m_iPairRank = -1;
    own.m_iResult2 = 1;
    own.CalcDoublesResult();
    EXPECT_EQ(own.m_DoublesEval.PairPoints, 50);
    EXPECT_EQ(own.m_ServData.m_DoublesData.WinHum, 0u);
    EXPECT_EQ(own.m_ServData.m_DoublesPlData.DefeatRelation[3], 0u);
    g_pGameParam = nullptr;
}

TEST(ProgramWiring, TheCardRulesTellTimeByTheGamesClockWhileItRuns)
{
    constexpr uint32_t kGameTime = 1234567890; // a time base long before this machine's clock
    {
        gametest::ScopedGame g;
        g->m_TimeBase.m_iSec = kGameTime;
        EXPECT_EQ(PlayerClock_Now(), kGameTime);
    }
    EXPECT_NE(PlayerClock_Now(), kGameTime) << "without a game: the network library's time";
}

TEST(ProgramWiring, TheTypingDrawsCheckTextsWithTheTextHelpers)
{
    // Class bits: 1 ASCII, 4 lead bytes 0x81-0x84, 8 kanji lead bytes, 256 control codes.
    const struct {
        const char* text;
        int32_t typing;
        uint32_t classes;
    } cases[] = {
        {"ABC", 1, 0x01},
        {"\x88\xa4", 1, 0x08}, // one kanji
        {"A\x1f"
         "B",
         0, 0x101}, // a control code is refused
        {"\x82\xa0\x88\xa4", 1, 0x0c},
        {"", 1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QuizMgr_Links().isTypingText(c.text), c.typing) << c.text;
        EXPECT_EQ(QuizMgr_Links().charClasses(c.text), c.classes) << c.text;
    }
}

} // namespace
