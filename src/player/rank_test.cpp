// rank_test.cpp -- ranks, power caps, examinations, league moves and penalties on the card
#include "player/player_testing.h"

namespace {

using playertest::PlayerTest;

class Rank : public PlayerTest {
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        for (int32_t r = 0; r < 50; ++r) {
            P().RankUpExp_Tbl[r] = 100 * (r + 1); // rank r is left at 100 (r + 1)
            P().LeagueRange_Tbl[r][0] = 0;
            P().LeagueRange_Tbl[r][1] = 15;
            P().EntryFee_Tbl[r] = r;
        }
        for (int32_t k = 0; k < 10; ++k) {
            P().ProRankUpPower_Tbl[k] = 1000 * (k + 1);
            P().StartQuizPower_Tbl[k] = 1000 * k + 1;
        }
        P().leagueLow = 0;
        P().leagueHigh = 15;
    }
    PlayerStatus& S(CPlayerData& p) { return p.m_ICCardData.m_PlayerStatus; }
    // Games of the given result codes, oldest first, recorded on the card.
    void Play(CPlayerData& p, std::initializer_list<int32_t> codes)
    {
        for (int32_t c : codes) {
            p.m_ICCardData.RecordGame(c);
        }
    }
};

TEST_F(Rank, ExperienceMaySkipRanksButNeverPasses39)
{
    auto p = Player(5);
    S(*p).Exp = 590;
    EXPECT_EQ(S(*p).AddExp(355), 1) << "600 is rank 5's threshold";
    S(*p).RankUpByExp();
    EXPECT_EQ(S(*p).RankV3, 9) << "945 lies below rank 9's 1000: four ranks at once";
    EXPECT_EQ(S(*p).ExpMax, 945u);

    S(*p).AddExpOnly(100000);
    S(*p).RankUpByExp();
    EXPECT_EQ(S(*p).RankV3, 39) << "experience alone stops at 39";

    // Rank 39 reaching its threshold starts examination 1 when the league allows it.
    P().LicenceTestMinLeague_Tbl[0] = 3;
    S(*p).League = 2;
    EXPECT_EQ(S(*p).AddExp(1), 1);
    EXPECT_EQ(S(*p).ApplyRankFlag(1), 1) << "league 2 is below 3: examination 1 waits";
    EXPECT_EQ(S(*p).Licence, 0);
    S(*p).League = 3;
    EXPECT_EQ(S(*p).ApplyRankFlag(1), 0);
    EXPECT_EQ(S(*p).Licence, 1);
    EXPECT_EQ(S(*p).LicencePlayNum, 0);

    // Losses: below the rank's floor, or down to nothing.
    auto q = Player(3);
    S(*q).Exp = 350;
    EXPECT_EQ(S(*q).AddExp(-100), -1) << "250 is below rank 2's 300";
    S(*q).RankDownByExp();
    EXPECT_EQ(S(*q).RankV3, 2);
    EXPECT_EQ(S(*q).AddExp(-1000), -1);
    EXPECT_EQ(S(*q).Exp, 0u);
    S(*q).Exp = PlayerStatus::EXP_MAX - 1;
    S(*q).AddExpOnly(1000);
    EXPECT_EQ(S(*q).Exp, PlayerStatus::EXP_MAX);
}

// Exactly at a threshold is the rank above it: rank r is left at 100 (r + 1), pro rank 40 + k at
// a power of 1000 (k + 1).
TEST_F(Rank, AThresholdReachedExactlyIsTheNextRank)
{
    const struct {
        uint64_t exp;
        int32_t rank;
    } byExp[] = {{99, 0}, {100, 1}, {599, 5}, {600, 6}, {601, 6}};
    for (const auto& c : byExp) {
        auto p = Player(0);
        S(*p).Exp = c.exp;
        S(*p).RankUpByExp();
        EXPECT_EQ(S(*p).RankV3, c.rank) << c.exp;
    }
    const struct {
        uint32_t power;
        int32_t rank;
    } byPower[] = {{999, 40}, {1000, 41}, {2999, 42}, {3000, 43}};
    for (const auto& c : byPower) {
        auto p = Player(45);
        S(*p).Power = c.power;
        S(*p).RankDownByPower();
        EXPECT_EQ(S(*p).RankV3, c.rank) << c.power;
    }
    // Gains and losses against the rank's own threshold and its floor.
    auto p = Player(5);
    S(*p).Exp = 590;
    EXPECT_EQ(S(*p).AddExp(10), 1) << "600 reaches rank 5's threshold exactly";
    S(*p).Exp = 550;
    EXPECT_EQ(S(*p).AddExp(-50), 0) << "500 is rank 4's threshold, rank 5's floor: not below it";
    EXPECT_EQ(S(*p).AddExp(-1), -1);
}

TEST_F(Rank, PowerIsCappedOnProRanks)
{
    auto p = Player(42);
    S(*p).Power = 2990;
    EXPECT_EQ(S(*p).AddPower(50), 1);
    EXPECT_EQ(S(*p).Power, 3000u) << "the cap of rank 42";
    S(*p).Power = 2500;
    EXPECT_EQ(S(*p).AddPower(-600), -1) << "1900 is below rank 41's cap of 2000";
    S(*p).RankDownByPower();
    EXPECT_EQ(S(*p).RankV3, 41);
    EXPECT_EQ(S(*p).AddPower(-5000), -1);
    EXPECT_EQ(S(*p).Power, 0u);
    S(*p).RankDownByPower();
    EXPECT_EQ(S(*p).RankV3, 39) << "no power left: back to the top amateur rank";

    auto a = Player(20);
    EXPECT_EQ(S(*a).AddPower(50), 0);
    EXPECT_EQ(S(*a).Power, 0u) << "amateurs earn no power";
}

TEST_F(Rank, ExaminationSevenNeedsThreeTopTwoPlacesInFive)
{
    P().LicenceTestContents_Tbl[2] = 7;
    P().LicenceFailureExp_Tbl[2] = 500;
    P().LicenceFailurePow_Tbl[2] = 100000;
    auto p = Player(41);
    S(*p).Power = 2000;
    S(*p).StartLicence();
    ASSERT_EQ(S(*p).Licence, 3);
    Play(*p, {1, 0, 1});
    EXPECT_EQ(p->m_ICCardData.JudgeLicence(), -1) << "two games left for three hits";

    auto q = Player(41);
    S(*q).StartLicence();
    Play(*q, {2, 0, 1});
    EXPECT_EQ(q->m_ICCardData.JudgeLicence(), 0) << "one hit, two games left for two";
    Play(*q, {3, 2});
    EXPECT_EQ(q->m_ICCardData.JudgeLicence(), 1);
    S(*q).Power = 7;
    q->m_ICCardData.SettleLicence(false);
    EXPECT_EQ(S(*q).RankV3, 42);
    EXPECT_EQ(S(*q).Power, 2001u) << "the new rank's starting power";
    EXPECT_EQ(S(*q).Licence, 0);

    // Failing costs stop at nothing instead of wrapping.
    S(*p).Exp = 200;
    p->m_ICCardData.SettleLicence(true);
    EXPECT_EQ(S(*p).Licence, 0);
    EXPECT_EQ(S(*p).Exp, 0u);
    EXPECT_EQ(S(*p).Power, 0u);
    EXPECT_EQ(S(*p).RankV3, 41);
}

// An examination's game is a hit at result code 3 (first place) for contents values below 5 and
// at code 2 (first or second) from 5 on; lower codes never are.
TEST_F(Rank, AnExaminationsHitIsAFirstPlaceBelowContentsFiveAndATopTwoFromFive)
{
    auto p = Player(41);
    S(*p).StartLicence();
    Play(*p, {3, 2, 1, 0});
    const int32_t cases[][2] = {{0, 1}, {4, 1}, {5, 2}, {9, 2}}; // contents value, hits
    for (const auto& c : cases) {
        EXPECT_EQ(p->m_ICCardData.CountLicenceHits(c[0]), c[1]) << "contents " << c[0];
    }
}

TEST_F(Rank, LeaguePromotionDemotionAndMastery)
{
    struct Case {
        int32_t up, down, league, max;
        std::initializer_list<int32_t> codes;
        int32_t judged, league_after;
    };
    const Case cases[] = {
        {22, 100, 5, 15, {3, 3, 3}, 1, 6}, // 5 x 22 = 110 >= 30 + 2 x 40
        {21, 100, 5, 15, {3, 3, 3}, 0, 5}, // 105 < 110
        {0, 28, 5, 15, {0, 0, 0}, 2, 4},   // 5 x 28 = 140 <= 120 + 2 x 10: down
        {0, 29, 5, 15, {0, 0, 0}, 0, 5},   // 145 > 140
        {22, 100, 5, 5, {3, 3, 3}, 4, 5},  // at the top: master for the first time
    };
    for (const Case& c : cases) {
        P().LeagueUpParam_Tbl[c.league] = c.up;
        P().LeagueDownParam_Tbl[c.league] = c.down;
        P().leagueHigh = c.max;
        auto p = Player(10, c.league);
        Play(*p, c.codes);
        EXPECT_EQ(p->m_ICCardData.JudgeLeague(), c.judged) << c.up << " " << c.down;
        EXPECT_EQ(S(*p).League, c.league_after);
        if (c.judged == 1 || c.judged == 2) {
            EXPECT_EQ(S(*p).LeaguePlayNum, 0);
        }
    }

    // A master who stays on top counts on; one who falls short loses the mark (5).
    P().LeagueUpParam_Tbl[5] = 22;
    P().leagueHigh = 5;
    auto m = Player(10, 5);
    S(*m).LeagueMaster = 2;
    Play(*m, {3, 3, 3});
    EXPECT_EQ(m->m_ICCardData.JudgeLeague(), 3);
    EXPECT_EQ(S(*m).LeagueMaster, 3);
    EXPECT_EQ(S(*m).LeagueMasterMax, 3);
    P().LeagueUpParam_Tbl[5] = 10;
    Play(*m, {0});
    EXPECT_EQ(m->m_ICCardData.JudgeLeague(), 5);
    EXPECT_EQ(S(*m).LeagueMaster, 0);

    // What the next game must bring: 5 x 20 - 30 - 40 = 30, so a third place (1) still promotes.
    P().leagueHigh = 15;
    auto n = Player(10, 5);
    Play(*n, {3, 3, 3});
    P().LeagueUpParam_Tbl[5] = 20;
    EXPECT_EQ(n->m_ICCardData.GetPromotionMargin(), 1);
    P().LeagueUpParam_Tbl[5] = 15; // 5 below 10: nothing decides it
    EXPECT_EQ(n->m_ICCardData.GetPromotionMargin(), -1);
}

TEST_F(Rank, PenaltiesAndThePenaltyGame)
{
    P().PenaltyParam_Tbl[0] = 3;
    P().PenaltyParam_Tbl[1] = 2;
    auto p = Player(10, 4);
    PlayerStatus& s = S(*p);
    s.AddPenalty();
    s.AddPenalty();
    s.AddPenalty();
    s.CountRegularGame();
    EXPECT_EQ(s.Penalty, 2);
    EXPECT_EQ(s.RegularNum, 1);
    s.CountRegularGame();
    EXPECT_EQ(s.Penalty, 1);
    s.Penalty = 2;
    EXPECT_EQ(s.CheckPenalty(0), 0);
    EXPECT_EQ(s.RegularNum, 0) << "two regular games forgive one unfinished";
    EXPECT_EQ(s.Penalty, 1);
    s.Penalty = 3;
    s.RegularNum = 7;
    EXPECT_EQ(s.CheckPenalty(0), 1);
    EXPECT_EQ(s.Penalty, 0);
    EXPECT_EQ(s.RegularNum, 0);

    // The penalty game: a last place recorded and its experience applied.
    P().PRExp_Tbl[4][0] = 30;
    p->m_ICCardData.ApplyPenaltyGame();
    EXPECT_EQ(p->m_ICCardData.m_PlayData.PlayNum, 1u);
    EXPECT_EQ(p->m_ICCardData.m_PlayData.GetHistory(0), 0);
    EXPECT_EQ(s.Exp, 40u) << "row 4's last-place 30 and rank 10's entry fee 10";
    EXPECT_EQ(s.FirstPlayService, 1);

    // A special player's card gets only the VIP initialisation.
    auto sp = Player(10, 4);
    S(*sp).SpPlayerId = 3;
    const CICCardData before = sp->m_ICCardData;
    sp->m_ICCardData.ApplyPenaltyGame();
    EXPECT_EQ(sp->m_ICCardData.m_PlayData.PlayNum, before.m_PlayData.PlayNum);
    EXPECT_EQ(S(*sp).Exp, before.m_PlayerStatus.Exp);
    EXPECT_EQ(S(*sp).FirstPlayService, 0);
}

TEST_F(Rank, NormalizeRankFromPowerOrExperience)
{
    auto p = Player(45);
    S(*p).Power = 3000;
    EXPECT_EQ(S(*p).NormalizeRank(), 1);
    EXPECT_EQ(S(*p).RankV3, 43) << "exactly rank 42's cap, held by a higher rank: the rank above";
    S(*p).Power = 2500;
    S(*p).NormalizeRank();
    EXPECT_EQ(S(*p).RankV3, 42);
    S(*p).Power = 0;
    S(*p).Exp = 250;
    EXPECT_EQ(S(*p).NormalizeRank(), 1);
    EXPECT_EQ(S(*p).RankV3, 2);
    S(*p).RankV3 = 44;
    S(*p).Licence = 6;
    S(*p).Power = 1234;
    S(*p).NormalizeRank();
    EXPECT_EQ(S(*p).Licence, 0) << "an examination needs the power at the rank's cap";
    EXPECT_EQ(GetLicenceNo(39), 1);
    EXPECT_EQ(GetLicenceNo(48), 10);
    EXPECT_EQ(GetLicenceNo(49), 0);
}

} // namespace
