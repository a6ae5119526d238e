// evaluation_test.cpp -- recording a match's events on a seat and evaluating what the game earned
#include "player/player_testing.h"
#include "testing/testing.h"

#include <cstring>
#include <memory>

namespace {

using playertest::PlayerTest;

// Adds nothing to PlayerTest; it only gives the recording tests their own suite name. These tests
// call one record method and read the counters straight afterwards, while the Evaluation fixture
// below also prepares the rank tables.
class Recording : public PlayerTest {};

TEST_F(Recording, QuizResultsGoToTheKindsRecords)
{
    // The player starts with empty records, so the counts below are exactly the events recorded
    // here: one for kind 41 and, from game type 7 on, two for kind 40.
    auto p = Player();
    CPlayerServData& s = p->m_ServData;
    EXPECT_EQ(p->RecordQuizResult(41, 0, 1, -1, -1, -1), 1);
    EXPECT_EQ(s.m_Quiz[41].GetStat(0, 0, -1, -1), 1);
    W().gameType = 7;
    EXPECT_EQ(p->RecordQuizResult(40, 0, 1, -1, -1, -1), 1);
    EXPECT_EQ(p->RecordQuizResult(40, 0, 1, -1, -1, -1), 1);
    EXPECT_EQ(s.m_Quiz[40].GetStat(0, 0, -1, -1), 2);
    EXPECT_EQ(s.m_Doubles[8].GetStat(0), 2) << "kind 40 also counts in its doubles record";
    EXPECT_EQ(s.m_Doubles[9].GetStat(0), 0) << "kind 41 has no doubles record that counts";
    // 42 and -1 lie just outside the kinds that have a record. Both calls must come back with 0
    // instead of indexing a record array.
    EXPECT_EQ(p->RecordQuizResult(42, 1, 1, -1, -1, -1), 0);
    EXPECT_EQ(p->RecordQuizResult(-1, 1, 1, -1, -1, -1), 0);
    // The answer is the last record's: outside a doubles game kind 40's doubles record leaves the
    // event (0) though its statistics record took it; an event past 30 is taken by neither.
    W().gameType = 2;
    EXPECT_EQ(p->RecordQuizResult(40, 0, 1, -1, -1, -1), 0);
    // The count went from 2 to 3 although the call above returned 0. A caller must not read a 0 as
    // "nothing was stored".
    EXPECT_EQ(s.m_Quiz[40].GetStat(0, 0, -1, -1), 3);
    EXPECT_EQ(p->RecordQuizResult(41, 0, 1, -1, -1, -1), 1);
    EXPECT_EQ(p->RecordQuizResult(41, 31, 1, -1, -1, -1), 0);
    W().gameType = 7;

    W().cpuBattle = 2;
    // The third argument drives the winning run: 1 extends it, 0 ends it, and 5 leaves both
    // VSWinConti and VSResult as they were. The play data still moves in a CPU battle; only the
    // statistics record stays at 0.
    p->RecordAnswer(3, 2, 1, 1);
    EXPECT_EQ(s.m_Quiz[3].GetStat(0, 0, -1, -1), 0) << "a CPU battle records no statistics";
    EXPECT_EQ(p->m_aBonusCount[14], 1);
    EXPECT_EQ(s.m_PlayData.VSWinConti, 1u);
    EXPECT_EQ(s.m_PlayData.VSResult, 1u);
    // The run counter holds at its largest 32-bit value. A plain increment would wrap to 0 and
    // look like a lost run.
    s.m_PlayData.VSWinConti = 0xFFFFFFFFu;
    p->RecordAnswer(3, 2, 1, 0);
    EXPECT_EQ(s.m_PlayData.VSWinConti, 0xFFFFFFFFu);
    p->RecordAnswer(3, 2, 5, 0);
    EXPECT_EQ(s.m_PlayData.VSResult, 1u) << "other answer results leave the run alone";
    p->RecordAnswer(3, 2, 0, 0);
    EXPECT_EQ(s.m_PlayData.VSWinConti, 0u);
}

// Each row sets the match fields, calls SetResult once and compares six bonus counts. The fields
// must be in place before that call, since nothing else runs between it and the checks.
TEST_F(Recording, ResultDependentBonusKinds)
{
    struct Case {
        int32_t form, rounds, won0, won1, won2, value1, result;
        int32_t k2, k3, k15, k16, k17, k18;
    };
    // Kind 3 is expected where all three answers are won, in the league row as well as the
    // ordinary one. The first row wins only two of three slots, yet earns kinds 15, 17 and 18
    // because its match has just two rounds.
    const Case cases[] = {
        {1, 2, 1, 1, 0, 0, 3, 0, 0, 1, 0, 1, 1}, // SV match of two rounds, both won, first place
        {1, 3, 1, 0, 1, 0, 2, 0, 0, 0, 0, 0, 0}, // three rounds, one lost
        {2, 3, 1, 1, 1, 0, 3, 0, 1, 1, 1, 0, 0}, // LG match: all three sets
        {0, 0, 1, 1, 1, 3, 3, 1, 1, 0, 0, 0, 0}, // ordinary game: upset value and perfect
    };
    for (const Case& c : cases) {
        auto p = Player();
        p->m_iMatchForm = c.form;
        p->m_iRoundCount = c.rounds;
        p->m_aRoundAnswer[0] = c.won0;
        p->m_aRoundAnswer[1] = c.won1;
        p->m_aRoundAnswer[2] = c.won2;
        p->m_aRoundValue[1] = c.value1;
        p->SetResult(c.result);
        const int32_t* b = p->m_aBonusCount;
        EXPECT_EQ(b[2], c.k2) << c.form;
        EXPECT_EQ(b[3], c.k3) << c.form;
        EXPECT_EQ(b[15], c.k15) << c.form;
        EXPECT_EQ(b[16], c.k16) << c.form;
        EXPECT_EQ(b[17], c.k17) << c.form;
        EXPECT_EQ(b[18], c.k18) << c.form;
    }
}

// The game flow's store of a match result takes the match form from the battle type the record
// was given: survival rounds, league sets, the fixed-program variant an ordinary game.
TEST_F(Recording, AMatchResultTakesItsFormFromTheRecordsBattleType)
{
    // All three answers are won in each row, so the differences between the expected counts come
    // from the form alone. Battle type 3 has to behave exactly like 0, which is why their rows
    // expect the same values.
    const struct {
        int32_t battleType, form, k15, k16, k18;
    } cases[] = {{0, 0, 0, 0, 0}, {1, 1, 1, 0, 1}, {2, 2, 1, 1, 0}, {3, 0, 0, 0, 0}};
    for (const auto& c : cases) {
        auto p = Player();
        p->m_iMatchForm = 2; // a form left from elsewhere is replaced
        p->m_iBattleTypeCopy = c.battleType;
        // The answers are stored before SetMatchResult because that one call both settles the form
        // and produces the bonus counts checked below.
        p->m_aRoundAnswer[0] = p->m_aRoundAnswer[1] = p->m_aRoundAnswer[2] = 1;
        p->SetMatchResult(3);
        EXPECT_EQ(p->m_iMatchForm, c.form) << c.battleType;
        EXPECT_EQ(p->GetResult(), 3);
        EXPECT_EQ(p->m_aBonusCount[15], c.k15) << c.battleType;
        EXPECT_EQ(p->m_aBonusCount[16], c.k16) << c.battleType;
        EXPECT_EQ(p->m_aBonusCount[18], c.k18) << c.battleType;
    }
}

TEST_F(Recording, RoundEndsAndGenrePoints)
{
    auto p = Player(10);
    // The fourth argument is the margin and the fifth tells whether the round was won. The won
    // round adds its 4 to kind 6; the lost one leaves its 3 out and does not raise the round point
    // count either.
    p->RecordRoundEnd(0, 2, 50, 4, 1, 0);
    p->RecordRoundEnd(1, 2, 50, 3, 0, 0);
    EXPECT_EQ(p->m_aBonusCount[6], 4) << "only won rounds add their margin";
    EXPECT_EQ(p->m_iRoundPointCount, 1);
    p->RecordRoundEnd(2, 2, 0, -3, 0, 0);
    EXPECT_EQ(p->m_aBonusCount[0], 0);
    EXPECT_EQ(p->m_aBonusCount[1], 0) << "no table value for kind 1";
    // With a value in the table the same margin of -3 now counts, as its size 3 under kind 1. The
    // next call, with margin 6, fills kind 0 and sets kind 1 back to 0, so the pair is replaced by
    // each such call and not summed.
    P().BonusExp_Tbl[0][1] = 5;
    p->RecordRoundEnd(2, 2, 0, -3, 0, 0);
    EXPECT_EQ(p->m_aBonusCount[1], 3);
    p->RecordRoundEnd(2, 2, 0, 6, 0, 0);
    EXPECT_EQ(p->m_aBonusCount[0], 6);
    EXPECT_EQ(p->m_aBonusCount[1], 0);

    P().GP_LeagueKeisu_Tbl[0] = 15;
    P().GP_PenaltyKeisu_Tbl[0] = 100;
    // Nine below 999999, so a gain of 10 passes the limit even before the league factor is
    // applied. The points must stop at 999999, while the up counter still takes the gain.
    p->m_aGenrePoint[3] = 999990;
    p->GenrePointGain(3, 10);
    EXPECT_EQ(p->m_aGenrePoint[3], 999999u);
    EXPECT_EQ(p->m_aGenreUpCount[3], 1);
    // A penalty factor of 100 takes a tenth: 999999 / 10 is 99999 after truncation, and 999999 -
    // 99999 = 900000. Rounding the tenth up would leave 899999.
    p->GenrePointDecay(3);
    EXPECT_EQ(p->m_aGenrePoint[3], 900000u) << "a tenth off, the tenth truncated";
    // The down counter has two edges. From -2 one step gives -1, the value with all bits set,
    // which is kept; from 0x7FFFFFFF one step gives 0 and not a negative number.
    p->m_aGenreDownCount[3] = -2;
    p->GenrePointDecay(3);
    EXPECT_EQ(p->m_aGenreDownCount[3], -1) << "all bits set is kept";
    p->m_aGenreDownCount[3] = 0x7FFFFFFF;
    p->GenrePointDecay(3);
    EXPECT_EQ(p->m_aGenreDownCount[3], 0);
    p->GenrePointGain(8, 10);
    W().gameType = 4;
    p->GenrePointGain(3, 10);
    EXPECT_EQ(p->m_aGenreUpCount[3], 1) << "no genre 8, nothing in SHOP4P";

    // Genre 8 is no genre: a gain or a decay of it leaves every genre's points and counters.
    W().gameType = 0;
    auto q = Player();
    // Each genre gets its own value, 5000 to 5007, so points written to a wrong genre would show
    // in the comparison.
    for (int32_t g = 0; g < 8; ++g) {
        q->m_aGenrePoint[g] = 5000u + uint32_t(g);
    }
    // The bytes are copied raw instead of by assignment, because memcmp also looks at padding. A
    // member-wise copy may leave padding different and fail the test with no member changed.
    auto before = std::make_unique<CPlayerData>();
    memcpy(static_cast<void*>(before.get()), q.get(), sizeof(CPlayerData));
    q->GenrePointGain(8, 10);
    q->GenrePointDecay(8);
    EXPECT_EQ(memcmp(static_cast<const void*>(q.get()), before.get(), sizeof(CPlayerData)), 0) << "nothing stored";
}

// The genre strength statistics count genres 0-7 only (not genre 8, nor outside 0-7) and nothing
// in the store's four-player game. The whole record is compared: the arrays hold eight, so a write
// for genre 8 or 9 would land in the members behind them.
TEST_F(Recording, TheGenreAnswersCountGenres0To7AndNothingForGenre8OrInShop4P)
{
    const struct {
        int32_t genre, gameType;
        bool counted;
    } cases[] = {{0, 0, true}, {7, 0, true}, {8, 0, false}, {9, 0, false}, {-1, 0, false}, {3, 4, false}, {3, 3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "genre " << c.genre << " game type " << c.gameType);
        W().gameType = c.gameType;
        auto p = Player();
        auto expect = std::make_unique<CPlayerData>();
        memcpy(static_cast<void*>(expect.get()), p.get(), sizeof(CPlayerData));
        // Two begins and one end are enough to tell the counters apart: the answer count becomes
        // 2, the time 1200 + 800 = 2000, and the end adds 1 to the no-answer count.
        p->BeginGenreAnswer(c.genre, 1200);
        p->BeginGenreAnswer(c.genre, 800);
        p->EndGenreAnswer(c.genre);
        // The check also guards the indexing: genres -1, 8 and 9 are in uncounted rows, so the
        // expected copy is not written outside its eight-element arrays.
        if (c.counted) {
            expect->m_aGenreAnswerNum[c.genre] = 2;
            expect->m_aGenreAnswerTime[c.genre] = 2000;
            expect->m_aGenreNoAnswerNum[c.genre] = 1;
        }
        EXPECT_EQ(memcmp(static_cast<const void*>(p.get()), expect.get(), sizeof(CPlayerData)), 0)
            << (c.counted ? "the genre's three counts and nothing else" : "nothing stored");
    }
    // The sums and counts stop at their width.
    W().gameType = 0;
    auto p = Player();
    // 0xFFFFFF00 + 0x1000 does not fit 32 bits and would wrap to 0xF00. Both the time and the
    // count must stay at 0xFFFFFFFF instead.
    p->m_aGenreAnswerTime[5] = 0xFFFFFF00u;
    p->m_aGenreAnswerNum[5] = 0xFFFFFFFFu;
    p->BeginGenreAnswer(5, 0x1000);
    EXPECT_EQ(p->m_aGenreAnswerTime[5], 0xFFFFFFFFu);
    EXPECT_EQ(p->m_aGenreAnswerNum[5], 0xFFFFFFFFu);
}

// The pair-genre counter stops at 99999; a survival knock-out counts on the play record the
// centre keeps and on the own record.
TEST_F(Recording, PairGenresStopAt99999AndAKnockOutCountsTwice)
{
    auto p = Player();
    // One below the limit, so the first call reaches 99999 and the second shows that it stays
    // there.
    p->m_dwPairGenreNum = 99998;
    p->CountPairGenre();
    EXPECT_EQ(p->m_dwPairGenreNum, 99999u);
    p->CountPairGenre();
    EXPECT_EQ(p->m_dwPairGenreNum, 99999u);
    p->CountSurvivalDefeat();
    p->CountSurvivalDefeat();
    EXPECT_EQ(p->m_ServData.m_PlayData.SVKnockout, 2u);
    EXPECT_EQ(p->m_dwSurvivalKnockNum, 2u);
    // A newly built card is the reference: the player's rest data must still equal it byte for
    // byte after two knock-outs.
    const CICCardData fresh;
    EXPECT_EQ(memcmp(&p->m_ICCardData.m_RestData, &fresh.m_RestData, sizeof(RestData)), 0) << "nothing on the card";
}

// Sets the rank-up thresholds far above what these tests earn, so no rank changes by accident in
// the middle of a check. A test about rising lowers the one entry it needs, as with
// RankUpExp_Tbl[39] = 500 further down.
class Evaluation : public PlayerTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the table values written below are the ones in force when
        // the test body starts.
        PlayerTest::SetUp();
        for (int32_t k = 0; k < 10; ++k) {
            P().ProRankUpPower_Tbl[k] = 100000;
        }
        for (int32_t r = 0; r < 50; ++r) {
            P().RankUpExp_Tbl[r] = 1000000;
            P().LeagueRange_Tbl[r][1] = 15;
        }
        P().leagueHigh = 15;
    }
};

// The game's power goes into the pro ranking for a player whose entered id is set and does not end
// in 99, from rank 40 on, and not in the first examination.
TEST_F(Evaluation, TheProRankingRunsForAnEnteredIdNotEndingIn99AProRankAndNoFirstExam)
{
    struct Case {
        uint32_t id;
        int32_t rank, licence;
        // The rows sit on the edges of each condition: 1298 runs and 1299 does not, rank 40 runs
        // and 39 does not, licence 2 runs and 1 does not. Id 0 means no entry.
        bool runs;
    } cases[] = {
        {1203, 40, 0, true}, {1298, 45, 2, true},  {1299, 45, 0, false}, {99, 45, 0, false},
        {0, 45, 0, false},   {1203, 39, 0, false}, {1203, 41, 1, false},
    };
    for (const Case& c : cases) {
        auto p = Player(c.rank);
        p->m_ServData.m_PlayData.ProRnkCurrentID = c.id;
        p->m_ICCardData.m_PlayerStatus.Licence = uint8_t(c.licence);
        // The power is put in directly and only ApplyGameResult is called, so the ranking points
        // show the apply step alone, without the tables used when a result is calculated.
        p->m_iPowBase = 100;
        p->ApplyGameResult();
        EXPECT_EQ(p->m_ServData.m_ProRanking.Point, c.runs ? 100u : 0u)
            << c.id << " rank " << c.rank << " licence " << c.licence;
    }
}

TEST_F(Evaluation, ProsEarnPowerAmateursExperience)
{
    // The tables are indexed by league group and bonus kind, and the value is multiplied by the
    // count: 2 x 3 = 6 power for the pro, 2 x 7 = 14 experience for the amateur. Kind 9 has no
    // power value, so the pro keeps 1 x 11 experience.
    P().BonusExp_Tbl[2][8] = 7;
    P().BonusPow_Tbl[2][8] = 3;
    P().BonusExp_Tbl[2][9] = 11;
    auto pro = Player(41);
    pro->m_iLeagueGroup = 2;
    pro->m_aBonusCount[8] = 2;
    pro->m_aBonusCount[9] = 1;
    EXPECT_EQ(pro->GetBonusExp(8), 0) << "a B-pro earns only the power";
    EXPECT_EQ(pro->GetBonusPow(8), 6);
    EXPECT_EQ(pro->GetBonusExp(9), 11) << "no power value: the experience stays";
    auto amateur = Player(20);
    amateur->m_iLeagueGroup = 2;
    amateur->m_aBonusCount[8] = 2;
    EXPECT_EQ(amateur->GetBonusExp(8), 14);
    EXPECT_EQ(amateur->GetBonusPow(8), 0);

    // Row 0 holds the count thresholds, row 1 the experience and row 2 the power of each step. A
    // count of 4 passes 1 and 3 but not 100, so column 1 applies and gives 30; a count of 2 passes
    // only the first, giving 2 power.
    P().BravoBonusParam_Tbl[0][0] = 1;
    P().BravoBonusParam_Tbl[0][1] = 3;
    P().BravoBonusParam_Tbl[0][2] = 100;
    P().BravoBonusParam_Tbl[0][3] = 200;
    P().BravoBonusParam_Tbl[2][0] = 2;
    P().BravoBonusParam_Tbl[1][0] = 10;
    P().BravoBonusParam_Tbl[1][1] = 30;
    P().BravoBonusParam_Tbl[2][1] = 5;
    amateur->m_aBonusCount[13] = 4;
    EXPECT_EQ(amateur->GetBonusExp(13), 30);
    pro->m_aBonusCount[13] = 2;
    EXPECT_EQ(pro->GetBonusPow(13), 2) << "the first threshold's power";
    EXPECT_EQ(pro->GetBonusExp(13), 0);
}

TEST_F(Evaluation, PlacingValuesWithCpuSeatsAndVip)
{
    // The first index is the league and the second the result. The CPU factor is in thousandths
    // and touches power only: 30 becomes 15, while the experience of 20 is left whole.
    P().PRExp_CPro_Tbl[3][0] = -10;
    P().PRExp_CPro_Tbl[3][3] = 30;
    P().PRExp_Tbl[3][3] = 20;
    P().PRExp_Tbl[3][0] = -4;
    P().ComPowerKeisu_Tbl[3] = 500;
    P().VipCardParam2_Tbl[1] = 15;
    auto p = Player(40, 3);
    p->m_iLeagueAtStart = 3;
    p->m_iRankAtStart = 40;
    int32_t exp[4], pow[4];
    p->GetPlacingValues(exp, pow, 3);
    EXPECT_EQ(pow[3], 15) << "30 x 500 / 1000";
    EXPECT_EQ(pow[0], -10) << "a loss stays as it is";
    EXPECT_EQ(exp[3], 20);

    wztest::ScopedManualClock clock(wztest::JapanMicro(2009, 3, 5, 12, 0, 0));
    p->AddVipDays(30, 0);
    {
        // Two days into the 30 VIP days. The factor 15 is in tenths: 20 becomes 30, and the power,
        // already cut to 15 by the CPU factor, becomes 22.5 and is truncated to 22. The plain
        // variant leaves VIP out even now.
        wztest::ScopedManualClock later(wztest::JapanMicro(2009, 3, 7, 12, 0, 0));
        p->GetPlacingValues(exp, pow, 3);
        EXPECT_EQ(exp[3], 30) << "VIP: 1.5 times";
        EXPECT_EQ(exp[0], -4) << "negative values are not scaled";
        EXPECT_EQ(pow[3], 22);
        p->GetPlacingValuesPlain(exp, pow, 3);
        EXPECT_EQ(exp[3], 20);
    }
}

TEST_F(Evaluation, GameResultWithProRankingRateAndLog)
{
    // The placing gives 100 power, bonus kind 8 gives 20 and the weekly list 30. The shown bonus
    // is therefore 20 + 30 = 50, and the weekly 30 is the fixed part that the rate does not
    // multiply.
    P().PRExp_CPro_Tbl[2][3] = 100;
    P().BonusPow_Tbl[1][8] = 20;
    P().ComPowerKeisu_Tbl[0] = 1000;
    auto p = Player(40, 2);
    p->InitForGame(0);
    p->m_iResult = 3;
    p->m_aBonusCount[8] = 1;
    p->m_WeeklyList.EntryNum = 1;
    p->m_WeeklyList.Point[0] = 30;
    ProRankingServices rate15 = {[] { return 15; }, [] { return 0; }, [] { return 0; }, [] { return 0; },
                                 [] { return 0; }};
    PlayerProRanking_SetServices(&rate15);
    p->CalcGameResult();
    // The services go back to null before the first ASSERT, which could leave the test early, so
    // the rate of 15 does not reach another test.
    PlayerProRanking_SetServices(nullptr);
    EXPECT_EQ(p->m_iPowBase, 100);
    EXPECT_EQ(p->m_iPowBonusShown, 50);
    EXPECT_EQ(p->m_iPowFixed, 30);
    // The total bonus is the shown 50 plus the 60 that the rate adds.
    EXPECT_EQ(p->m_iPowBonus, 110) << "(15 - 10) x (100 + 50 - 30) / 10 = 60 more";
    EXPECT_EQ(p->m_ICCardData.m_PlayData.PlayNum, 1u);
    const auto log58 = LogOf(58);
    ASSERT_EQ(log58.size(), 1u);
    EXPECT_EQ(log58[0].b, 20);
}

TEST_F(Evaluation, ApplyingRaisesRanksOrLeavesTheExaminationPending)
{
    // Rank 39 needs 500 experience and the first place in league 4 brings 600, so the player is
    // due to rise. Only the examination's league requirement then decides between a pending
    // licence and a granted one.
    P().RankUpExp_Tbl[39] = 500;
    P().LicenceTestMinLeague_Tbl[0] = 6;
    P().PRExp_Tbl[4][3] = 600;
    auto p = Player(39, 4);
    p->InitForGame(0);
    p->m_iResult = 3;
    p->CalcGameResult();
    p->ApplyGameResult();
    EXPECT_EQ(p->m_iLicencePending, 1) << "league 4 is below examination 1's league 6";
    EXPECT_EQ(p->m_ICCardData.m_PlayerStatus.Licence, 0);
    EXPECT_EQ(p->m_ICCardData.m_PlayerStatus.Exp, 600u);
    ASSERT_EQ(LogOf(902).size(), 1u);
    EXPECT_EQ(LogOf(903).size(), 1u) << "a first place";

    // League 4 now equals the minimum, and equal is enough: the same game grants licence 1 and
    // leaves nothing pending.
    P().LicenceTestMinLeague_Tbl[0] = 4;
    auto q = Player(39, 4);
    q->InitForGame(0);
    q->m_iResult = 3;
    q->CalcGameResult();
    q->ApplyGameResult();
    EXPECT_EQ(q->m_iLicencePending, 0);
    EXPECT_EQ(q->m_ICCardData.m_PlayerStatus.Licence, 1);

    // A special player's card earns nothing.
    auto sp = Player(10, 4);
    // The id is set before InitForGame, and league and result are those that earned 600 above, so
    // the 0 comes from the special card and not from an empty table entry.
    sp->m_ICCardData.m_PlayerStatus.SpPlayerId = 1;
    sp->InitForGame(0);
    sp->m_iResult = 3;
    sp->CalcGameResult();
    sp->ApplyGameResult();
    EXPECT_EQ(sp->m_ICCardData.m_PlayerStatus.Exp, 0u);
}

TEST_F(Evaluation, ShopFourPlayerCountsPlacingsOnly)
{
    W().gameType = 4;
    auto p = Player(10, 4);
    ServPlayData& play = p->m_ServData.m_PlayData;
    // Result 3 is a first place and 1 a third. The run of firsts goes 1, 2, is broken by the third
    // place and starts again at 1, which leaves a current run of 1 and a longest of 2.
    for (int32_t result : {3, 3, 1, 3}) {
        p->m_iResult = result;
        p->CalcGameResult();
    }
    EXPECT_EQ(play.Shop4p1st, 3u);
    EXPECT_EQ(play.Shop4p3rd, 1u);
    EXPECT_EQ(play.Shop4p1stContiNow, 1u);
    EXPECT_EQ(play.Shop4p1stContiMax, 2u);
    EXPECT_EQ(p->m_ICCardData.m_PlayData.PlayNum, 0u) << "nothing else is evaluated";
}

// A special-challenge game: the positive answer results of its counted questions, scaled by the
// challenge's rate of the league group (percent) and held at 999, go into the challenge record,
// which the first counted answer makes the current challenge's.
int32_t CurrentChallenge(uint32_t* id, uint32_t* type)
{
    *id = 101;
    *type = 0;
    return 1;
}

TEST_F(Evaluation, AChallengeGameScoresItsCountedAnswersByTheLeagueRate)
{
    struct Case {
        int32_t counted, rate;
        std::vector<int32_t> answers; // answer results; > 0 correct
        int32_t score;                // -1: no score added
    };
    const Case cases[] = {
        {1, 120, {30, -5, 20}, 60}, // (30 + 20) x 120 / 100
        {1, 100, {0, -10}, 0},      // counted but no points: a score of 0
        {1, 150, {400, 300}, 999},  // 700 x 1.5 held at 999
        {0, 120, {30, 20}, -1},     // the questions do not count for the challenge
    };
    // The table is a local, so it is taken out again with a null at the end of the test.
    const PlayerTitleServices titles = {[](int32_t) { return 1; }, CurrentChallenge};
    PlayerData_SetTitleServices(&titles);
    for (const Case& c : cases) {
        W().spEntry = W().spOpen = 1;
        W().spCounted = c.counted;
        W().spInfoSet = 1;
        // The id 101 and type 0 match what CurrentChallenge reports, so the questions belong to
        // the challenge being played.
        W().spInfo = PlayerSpChallengeInfo{101, 0, 15};
        W().spLeaguePoints = c.rate;
        auto p = Player(10, 2);
        p->m_ServData.m_State[SERV_SPCHALLENGE] = SERVSTATE_HELD;
        // InitForGame comes before the answers and CalcGameResult after them, since the score is
        // made from what was recorded in between.
        p->InitForGame(0);
        for (int32_t a : c.answers) {
            p->RecordSpChallengeAnswer(15, 8, a > 0 ? 1 : 0, a);
        }
        p->m_iResult = 1;
        p->CalcGameResult();
        const SpChallengeQuizPlayData& r = p->m_ServData.m_SpChallenge;
        // A negative score means the record must remain untouched. That differs from a score of 0,
        // where one score is still stored and the record takes the challenge's id.
        if (c.score < 0) {
            EXPECT_EQ(r.ScoreNum, 0u);
            EXPECT_EQ(r.Id, 0u) << "the record is not taken for the challenge";
            continue;
        }
        EXPECT_EQ(r.Id, 101u) << c.rate;
        // The question count includes wrong answers: 30, -5, 20 gives 3 questions, though only two
        // of them add points.
        EXPECT_EQ(r.Number, uint32_t(c.answers.size())) << c.rate;
        ASSERT_EQ(r.ScoreNum, 1u) << c.rate;
        EXPECT_EQ(r.Score[0], uint32_t(c.score)) << c.rate;
        EXPECT_EQ(r.TotalPoint, uint32_t(c.score)) << "the best 15 summed";
        EXPECT_EQ(p->GetSpChallengePoints(), c.score);
        EXPECT_EQ(p->m_ServData.m_State[SERV_SPCHALLENGE], SERVSTATE_CHANGED);
    }
    PlayerData_SetTitleServices(nullptr);
}

} // namespace
