// doubles_test.cpp -- the pair rank with its missions, compatibility levels and a doubles match's
// rewards
#include "player/player_testing.h"

namespace {

using playertest::PlayerTest;

class Doubles : public PlayerTest {
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        for (int32_t l = 0; l < 70; ++l) {
            P().W_PairRankUpNeed_Tbl[l] = 10 * (l + 1); // level l is left at 10 (l + 1) points
        }
        P().W_PairRankUpMission_Tbl[3] = 3; // leaving level 3 needs three wins in a row
        P().W_PairRankStar_Tbl[0] = 5;
    }
};

TEST_F(Doubles, PointsRanksAndMissionLevels)
{
    ServDoublesData d;
    d.Clear();
    d.PairPt = 3;
    d.AddPairPoints(-5, 0);
    EXPECT_EQ(d.PairPt, 0u) << "points stop at 0";
    EXPECT_EQ(d.PairRank, 0u);
    EXPECT_EQ(d.PairRankLv, 0u);

    d.AddPairPoints(25, 0);
    EXPECT_EQ(d.PairPt, 25u);
    EXPECT_EQ(d.PairRankLv, 2u);
    d.AddPairPoints(100, 0);
    EXPECT_EQ(d.PairPt, 40u) << "stopped at the mission level's need, the rest lost";
    EXPECT_EQ(d.PairRankLv, 3u);
    EXPECT_EQ(d.Licence, 3u);
    EXPECT_EQ(d.LicenceWinConti, 0u);
    d.AddPairPoints(100, 0);
    EXPECT_EQ(d.PairPt, 40u) << "nothing moves while the mission runs";

    // Win, win, draw, win passes; the pass's one point leaves the level.
    const int32_t steps[4] = {1, 1, 2, 1};
    const int32_t answers[4] = {0, 0, 0, 1};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(d.MissionResult(steps[i]), answers[i]) << i;
    }
    d.MissionPassed();
    EXPECT_EQ(d.Licence, 0u);
    EXPECT_EQ(d.PairPt, 41u) << "a gauge of 0 still gives one point";
    EXPECT_EQ(d.PairRankLv, 4u);

    // A loss fails at once and costs a point.
    ServDoublesData f;
    f.Clear();
    f.AddPairPoints(40, 0);
    ASSERT_EQ(f.Licence, 3u);
    EXPECT_EQ(f.MissionResult(1), 0);
    EXPECT_EQ(f.MissionResult(0), -1);
    f.MissionFailed();
    EXPECT_EQ(f.Licence, 0u);
    EXPECT_EQ(f.PairPt, 39u);
    EXPECT_EQ(f.PairRankLv, 3u);
}

// The rank and level the points reach: ten levels a rank below the star rank, level 10 being the
// next rank's level 0 (level l is left at 10 (l + 1) points; in rank 7 at 700 + 5 (level + 1)).
TEST_F(Doubles, TheTenthLevelOfARankIsTheNextRanksFirst)
{
    struct Case {
        uint32_t points, rank, level;
    } cases[] = {{95, 0, 9}, {100, 1, 0}, {250, 2, 5}, {690, 6, 9}, {700, 7, 0}, {710, 7, 2}};
    for (const Case& c : cases) {
        ServDoublesData d;
        d.Clear();
        d.PairPt = c.points;
        d.RecomputePairRank();
        EXPECT_EQ(d.PairRank, c.rank) << c.points;
        EXPECT_EQ(d.PairRankLv, c.level) << c.points;
    }
}

// The compatibility's level-ups stop at the 999th: the points left over are dropped.
TEST_F(Doubles, CompatibilityStopsAtThe999thLevelUp)
{
    P().W_AisyoUpNeed_Tbl[0] = 10;
    struct Case {
        int32_t points, ups;
        uint32_t level, left;
    } cases[] = {{9985, 998, 998, 5}, {9990, 999, 999, 0}, {20000, 999, 999, 0}};
    for (const Case& c : cases) {
        ServDoublesData d;
        d.Clear();
        EXPECT_EQ(d.AddLovePoints(c.points), c.ups) << c.points;
        EXPECT_EQ(d.LoveLevel, c.level) << c.points;
        EXPECT_EQ(d.LovePt, c.left) << c.points;
    }
}

TEST_F(Doubles, StarLevelsAndCompatibility)
{
    ServDoublesData d;
    d.Clear();
    d.PairPt = 1999999999u;
    d.RecomputePairRank();
    EXPECT_EQ(d.PairRank, 7u);
    EXPECT_EQ(d.PairRankLv, 9998u) << "star levels stop at 9998";

    P().W_PairRankStar_Tbl[1] = 4;
    P().W_PairRankStar_Tbl[2] = 2;
    P().W_PairRankStar_Tbl[3] = 8;
    P().W_PairRankStar_Tbl[4] = 1;
    EXPECT_EQ(ServDoublesData::MissionRequirement(70), 0) << "t = 2 is no multiple of 4";
    EXPECT_EQ(ServDoublesData::MissionRequirement(72), 2) << "t = 4: 2 + 1 x (4 / 8)";
    EXPECT_EQ(ServDoublesData::MissionRequirement(84), 4) << "t = 16: 2 + 1 x 2";

    P().W_AisyoUpNeed_Tbl[0] = 10;
    d.LovePt = 7;
    d.LoveLevel = 0;
    EXPECT_EQ(d.AddLovePoints(25), 3);
    EXPECT_EQ(d.LoveLevel, 3u);
    EXPECT_EQ(d.LovePt, 2u);
    EXPECT_EQ(d.AddLovePoints(100, 0), 10);
    EXPECT_EQ(d.LoveLevel, 3u) << "the trial stores nothing";
    d.LoveLevel = 99997;
    EXPECT_EQ(d.AddLovePoints(50), 1);
    EXPECT_EQ(d.LoveLevel, 99998u);
    EXPECT_EQ(d.LovePt, 0u);

    P().W_AisyoPtKeisu_Tbl[4][0] = 50;
    P().W_AisyoPtKeisu_Tbl[4][1] = 3;
    P().W_AisyoPtKeisu_Tbl[3][0] = 20;
    P().W_AisyoPtKeisu_Tbl[3][1] = 0;
    EXPECT_EQ(ServDoublesData::LoveCoefficient(30), 3);
    EXPECT_EQ(ServDoublesData::LoveCoefficient(10), 1) << "a coefficient of 0 counts as 1";
    EXPECT_EQ(ServDoublesData::LoveCoefficient(60), 10);
}

TEST_F(Doubles, AMatchsRewards)
{
    P().W_HumPairPt_Tbl[0][2] = 12;
    P().W_BonusPairPt_Tbl[5] = 4;  // own rank gap 2
    P().W_BonusPairPt_Tbl[10] = 6; // a top-ten rival pair
    P().W_1234Exp_Tbl[3] = 100;
    P().W_OtherBonusExp_Tbl[1] = 7; // kind 5: a win with a rank gap
    P().W_BonusAisyoPtOther_Tbl[2] = 3;
    auto p = Player(20, 4);
    p->InitForGame(0);
    p->m_iResult = 3;
    p->m_iResult2 = 1;
    W().ownGap = 2;
    W().rivalPairRank = 4;
    W().sameLook01 = 1;
    W().rivalRelation = 9; // another cabinet's value: names no counter
    p->CalcDoublesResult();
    const CPlayerData::DoublesEval& e = p->m_DoublesEval;
    EXPECT_EQ(e.PairPoints, 16);
    EXPECT_EQ(e.PositionBonus, 6);
    EXPECT_EQ(e.LoveSum, 3);
    EXPECT_EQ(p->m_iExpBase, 100);
    EXPECT_EQ(e.BonusExp[5], 7);
    EXPECT_EQ(e.BonusExp[2], 0);
    EXPECT_EQ(p->m_iExpBonus, 7);
    const ServDoublesPlData& pl = p->m_ServData.m_DoublesPlData;
    EXPECT_EQ(pl.DefeatTop10Pair, 1u);
    EXPECT_EQ(pl.DefeatKakuue, 1u);
    EXPECT_EQ(p->m_ServData.m_DoublesData.Win, 1u);
    ASSERT_EQ(LogOf(112).size(), 1u);
    EXPECT_EQ(LogOf(112)[0].b, 22);

    p->ApplyDoublesResult();
    EXPECT_EQ(p->m_ServData.m_DoublesData.PairPt, 22u);
    EXPECT_EQ(p->m_ServData.m_DoublesData.PairRankLv, 2u);
    EXPECT_EQ(p->m_ICCardData.m_PlayerStatus.Exp, 107u);

    // A special player gets nothing.
    auto sp = Player(20, 4);
    sp->m_ICCardData.m_PlayerStatus.SpPlayerId = 2;
    sp->InitForGame(0);
    sp->m_iResult = 3;
    sp->m_iResult2 = 1;
    sp->CalcDoublesResult();
    sp->ApplyDoublesResult();
    EXPECT_EQ(sp->m_ServData.m_DoublesData.Win, 0u);
    EXPECT_EQ(sp->m_ServData.m_DoublesData.PairPt, 0u);
    EXPECT_EQ(sp->m_ICCardData.m_PlayerStatus.Exp, 0u);
}

} // namespace
