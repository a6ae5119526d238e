// weeklyranking_test.cpp -- the weekly pro-ranking result, frame by frame on the screen kit: the
// figures (earned power, rate, the border table and the bracket, the request), the graph's points
// and the provisional rank, the bonus pages and the counter's cells, the texts in full width, the
// states with their skips, the notices, the exit, Leave and Kill
#include "screens/titlematch/weeklyranking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "app/misc/text.h"
#include "game/cgame.h"
#include "game/titles/titles_testing.h"
#include "gameparam/gameparam.h"
#include "netcmd/netkinds.h"
#include "netcmd/weeklysector_testing.h"
#include "player/playerdata.h"
#include "player/servrecords.h"
#include "resource/databank.h"
#include "screens/titlematch/prorank.h"
#include "screens/titlematch/weeklyranking_local.h"
#include "testing/screenkit.h"
#include "tools/devdata/prorankingdata.h"

namespace {

// The C class's bonus table: the top 5, 20, 40 and 60 percent borders (columns 3 to 0) with the
// rates x1.5, x1.3, x1.2 and x1.1.
constexpr int32_t kPercents[4] = {60, 40, 20, 5};
constexpr int32_t kRates[4] = {11, 12, 13, 15};

class WeeklyRankingTest : public ::testing::Test {
protected:
    WeeklyRankingTest()
    {
        wzbank::Drive drive;
        wzdev::AddProRankingBanks(&drive);
        wzdev::AddQuizSheet(&drive, "quiz_v2_hayaoshi", "Wzv2_Hayaoshi"); // another screen's bank
        env.UseBanks(drive);
        m_saved = g_pGameParam;
        g_pGameParam = &m_params;
        for (int32_t n = 0; n < 4; ++n) {
            m_params.CProBonusKeisu_Tbl[0][n] = kPercents[n];
            m_params.CProBonusKeisu_Tbl[1][n] = kRates[n];
            m_params.BravoBonusParam_Tbl[0][n] = 5 * (n + 1); // bravo thresholds 5, 10, 15, 20
        }
        wztest::WriteFile(env.Root().Host(SYSDIALOG_DELIVERED_INI),
                          "[Const]\nversion = 1\ntouchskipmin = 20\n"
                          "[1_085]\nselect = 2\ntime = 15\nmessage = challenge\n"
                          "[1_092]\nselect = 2\ntime = 15\nmessage = licence\n"
                          "[1_093]\nselect = 2\ntime = 15\nmessage = bonus\n");
        SysDiaMgr_Create();
        CGame& game = env.UseGame();
        m_game = &game;
        ProRankingStatus_Create(&game);
        ProRankingStatus_Set(1200, 20261214, 20261220, 1100);
        CPlayerData& me = Me();
        me.m_ICCardData.m_PlayerStatus.RankV3 = 45;
        me.m_ICCardData.m_PlayerStatus.Licence = 0;
        me.m_ServData.m_PlayData.ProRnkCurrentID = 1200;
        ProRankingData& r = me.m_ServData.m_ProRanking;
        r.Point = 1000;
        r.Place = 1;
        r.EntryRankingId = 1200;
        r.RankingId = 1200;
        r.Standing = 1; // inside the 5 percent: x1.5
        r.PlayNum = 8;
        r.WinNum = 3;
        me.m_iResult = -1; // no place: no match award in single play
    }
    ~WeeklyRankingTest() override
    {
        WeeklyRanking_Kill();
        env.Step();
        SysDiaMgr_Delete();
        g_pGameParam = m_saved;
    }
    static CPlayerData& Me() { return *Game_GetMyPlayerData(); }
    static CWeeklyRanking& W() { return *WeeklyRanking_Get(); }
    // The answer of a class: 3000 the first place, 2500 the tenth, the 5, 20, 40 and 60 percent
    // borders at 2000, 1500, 1500 and 800; players in sectors 0-59.
    static weeklysectortest::Answer Answer()
    {
        weeklysectortest::Answer a;

        for (int32_t i = 0; i < 60; ++i) {
            a.counts[i] = 1 + i % 7;
        }
        const WeeklySectorBorder borders[] = {{1, 1, 3000},  {1, 10, 2500}, {2, 5, 2000},
                                              {2, 20, 1500}, {2, 40, 1500}, {2, 60, 800}};
        for (size_t i = 0; i < std::size(borders); ++i) {
            a.borders[i] = borders[i];
        }
        a.rankBase = 40;
        return a;
    }
    void Doubles()
    {
        Me().m_iPowBase = 100; // the doubles match award
        Me().m_DoublesEval.BonusPow[1] = 2;
        Me().m_DoublesEval.BonusPow[4] = 5;
        Me().m_aBonusCount[4] = 3;
    }
    // Steps until the state is left (or the limit); the frames taken.
    int StepThrough(int32_t state, int limit = 5000)
    {
        int n = 0;
        while (WeeklyRanking_Get() != nullptr && W().m_Phase.Phase() == state && n < limit) {
            env.Step();
            ++n;
        }
        return n;
    }
    std::vector<std::string> Prints()
    {
        std::vector<std::string> out;
        for (const FontPrintCall& c : env.Texts().Prints()) {
            out.push_back(c.text);
        }
        return out;
    }
    // The border table after the answer and the player's borders above and below (1500, 800).
    static void ExpectBorders(const std::vector<int32_t>& labels, const std::vector<int32_t>& powers, int32_t upper,
                              int32_t lower)
    {
        ASSERT_EQ(W().m_iBorderCount, int32_t(labels.size()));
        for (size_t i = 0; i < labels.size(); ++i) {
            EXPECT_EQ(W().m_aBorderLabel[i], labels[i]) << i;
            EXPECT_EQ(W().m_aBorderPower[i], powers[i]) << i;
        }
        EXPECT_EQ(W().m_iUpperLabel, upper);
        EXPECT_EQ(W().m_iUpperPower, 1500);
        EXPECT_EQ(W().m_iLowerLabel, lower);
        EXPECT_EQ(W().m_iLowerPower, 800);
    }
    static bool Has(const std::vector<std::string>& v, const std::string& s)
    {
        return std::find(v.begin(), v.end(), s) != v.end();
    }
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
    GameParam m_params;
    GameParam* m_saved = nullptr;
    CGame* m_game = nullptr;
};

// ---- figures ----

TEST_F(WeeklyRankingTest, EarnedPowerTimesTheRateGivesThePowerAfter)
{
    // Rate 15, 1000 before, 100 earned: 1150. Single play: a title bonus record's value; doubles:
    // the match award.
    Me().m_aTitleBonus[0][2] = 100;
    WeeklyRanking_Create(env.Controller(), 0);
    EXPECT_EQ(W().m_iRate, 15);
    EXPECT_EQ(W().m_iPowerBefore, 1000);
    EXPECT_EQ(W().m_iPowerAfter, 1150);
    EXPECT_EQ(W().m_iRatio, 3750) << "3 of 8 games";
    EXPECT_EQ(W().m_bEntry, 1);
    const int32_t week[6] = {2026, 12, 14, 2026, 12, 20};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(W().m_aWeekDate[i], week[i]);
    }
    // The border percents of the class (columns 3 to 0) and their rates.
    const int32_t percents[6] = {0, 5, 20, 40, 60, 0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(W().m_aBorderPercent[i], percents[i]);
    }
    EXPECT_EQ(W().m_aBorderRate[0], 15);
    EXPECT_EQ(W().m_aBorderRate[3], 11);
    WeeklyRanking_Kill();
    env.Step();

    Me().m_aTitleBonus[0][2] = 0;
    Me().m_iPowBase = 100;
    WeeklyRanking_Create(env.Controller(), 1);
    EXPECT_EQ(W().m_iMatchAward, 100);
    EXPECT_EQ(W().m_iPowerAfter, 1150);
}

TEST_F(WeeklyRankingTest, RatesAreHeldBetween10And99)
{
    for (const auto& [table, rate] : {std::pair{5, 10}, std::pair{120, 99}, std::pair{13, 13}}) {
        m_params.CProBonusKeisu_Tbl[1][3] = table;
        WeeklyRanking_Create(env.Controller(), 0);
        EXPECT_EQ(W().m_iRate, rate) << table;
        WeeklyRanking_Kill();
        env.Step();
    }
}

TEST_F(WeeklyRankingTest, DoublesBonusesPassOverTheirCompanionsAndLossesAreNotRated)
{
    Me().m_iPowBase = 10;
    Me().m_DoublesEval.BonusPow[1] = 12; // cut to 9
    Me().m_DoublesEval.BonusPow[3] = 4;
    Me().m_DoublesEval.BonusPow[5] = 7;
    Me().m_DoublesEval.BonusPow[6] = 11; // passed over: kind 5 counted
    Me().m_DoublesEval.BonusPow[10] = 3;
    Me().m_DoublesEval.BonusPow[11] = 13; // passed over: kind 10 counted
    Me().m_DoublesEval.BonusPow[14] = -4; // only values above 0
    m_params.CProBonusKeisu_Tbl[1][3] = 10;
    WeeklyRanking_Create(env.Controller(), 1);
    EXPECT_EQ(W().m_iPairBonus1, 9);
    EXPECT_EQ(W().m_iPairBonus2, 4);
    EXPECT_EQ(W().m_iPowerAfter, 1000 + 10 + 9 + 4 + 7 + 3);
    WeeklyRanking_Kill();
    env.Step();

    Me().m_DoublesEval.BonusPow[5] = 0; // now kind 6 counts
    Me().m_DoublesEval.BonusPow[10] = 0;
    WeeklyRanking_Create(env.Controller(), 1);
    EXPECT_EQ(W().m_iPowerAfter, 1000 + 10 + 9 + 4 + 11 + 13);
    WeeklyRanking_Kill();
    env.Step();

    // A loss lowers the power without the rate.
    m_params.CProBonusKeisu_Tbl[1][3] = 15;
    Me().m_DoublesEval = {};
    Me().m_iPowBase = -30;
    WeeklyRanking_Create(env.Controller(), 1);
    EXPECT_EQ(W().m_bPowerNotUp, 1);
    EXPECT_EQ(W().m_iPowerAfter, 970);
}

TEST_F(WeeklyRankingTest, TheRequestAndTheAnswerGiveTheBordersAroundThePlayer)
{
    Doubles();
    WeeklyRanking_Create(env.Controller(), 1);
    EXPECT_EQ(W().m_iPowerAfter, 1160) << "1000 + 107 x 1.5";
    env.Step(2); // prepared, sent
    const WeeklySectorRecord& req = WeeklySectorReq::Shared();
    ASSERT_NE(env.Requests().Last(NETREQ_UPDATE_WEEKLY_SECTOR_STATUS_NEW), nullptr) << "the request was queued";
    EXPECT_EQ(req.Word1, 1200);
    EXPECT_EQ(req.First, 0);
    EXPECT_EQ(req.Last, 399);
    EXPECT_EQ(req.Word4, 1160 / 50);
    env.Step(3);
    EXPECT_EQ(W().m_Phase.Phase(), 0) << "waits for the answer";
    weeklysectortest::Give(Answer());
    env.Step();
    EXPECT_EQ(W().m_bReplyRead, 1);
    // 3000 (first), 2000 (5%), 1500 (20%), 1500 (40%: merged away), 800 (60%), 0 (floor).
    ExpectBorders({0, 5, 20, 60, 0}, {3000, 2000, 1500, 800, 0}, 20, 60);
    EXPECT_EQ(W().m_iGraphMax, 3000);
    EXPECT_EQ(W().m_aTargetPower[1], 2500);
    EXPECT_EQ(W().m_aTargetPower[2], 3000);
    EXPECT_EQ(W().m_Phase.Phase(), 1);
}

// An answer without the class's 20 percent border: that border is dropped from the table, so the
// player (1160) stands between the 40 and the 60 percent borders, not under a border of power 0.
TEST_F(WeeklyRankingTest, ABorderPercentMissingFromTheAnswerIsDropped)
{
    Doubles();
    WeeklyRanking_Create(env.Controller(), 1);
    env.Step(2); // prepared, sent
    weeklysectortest::Answer a = Answer();
    a.borders[3] = a.borders[4]; // the 40 percent where the 20 percent stood
    a.borders[4] = a.borders[5];
    a.borders[5] = WeeklySectorBorder{};
    weeklysectortest::Give(a);
    env.Step();
    ASSERT_EQ(W().m_bReplyRead, 1);
    ExpectBorders({0, 5, 40, 60, 0}, {3000, 2000, 1500, 800, 0}, 40, 60);
}

TEST_F(WeeklyRankingTest, BadAnswersAndFirstPlacesAboveTheGraph)
{
    struct Case {
        const char* name;
        int32_t countCount, firstPower, fewPlayers, fivePercentPower;
        int32_t replyRead, valid, fewData, graphMax, upperLabel, lowerLabel;
    };
    const Case cases[] = {
        {"refused: 399 counts", 399, 3000, 0, 2000, 0, 1, 0, 10000, 0, 100},
        {"first place above the sectors", 400, 25000, 0, 2000, 1, 1, 0, 20000, 20, 60},
        {"five players", 400, 3000, 5, 2000, 0, 0, 1, 10000, 0, 100},
        {"the 5 percent below the 20 percent", 400, 3000, 0, 1400, 0, 0, 0, 3000, 0, 100},
        {"a border above the first place", 400, 3000, 0, 3100, 0, 0, 0, 3000, 0, 100},
        // A power out of range refuses the answer's borders: read like a refused answer.
        {"refused: a border's power out of range", 400, 3000, 0, 100000, 0, 1, 0, 10000, 0, 100},
    };
    for (const Case& c : cases) {
        WeeklyRanking_Create(env.Controller(), 0);
        env.Step(2); // prepared, sent
        weeklysectortest::Answer a = Answer();
        a.sectors = c.countCount;
        a.borders[0].value = c.firstPower;
        a.borders[2].value = c.fivePercentPower;
        if (c.fewPlayers) {
            for (int32_t& n : a.counts) {
                n = 0;
            }
            a.counts[3] = c.fewPlayers;
        }
        weeklysectortest::Give(a);
        env.Step();
        EXPECT_EQ(W().m_bReplyRead, c.replyRead) << c.name;
        EXPECT_EQ(W().m_bValid, c.valid) << c.name;
        EXPECT_EQ(W().m_bFewData, c.fewData) << c.name;
        EXPECT_EQ(W().m_iGraphMax, c.graphMax) << c.name;
        EXPECT_EQ(W().m_iUpperLabel, c.upperLabel) << c.name;
        EXPECT_EQ(W().m_iLowerLabel, c.lowerLabel) << c.name;
        WeeklyRanking_Kill();
        env.Step();
    }
}

TEST_F(WeeklyRankingTest, AnAnswerThatNeverComesEndsTheFetchAfter3600Frames)
{
    WeeklyRanking_Create(env.Controller(), 0);
    EXPECT_EQ(StepThrough(0), 3602) << "the entry frame, then more than 3600 frames";
    EXPECT_EQ(W().m_Phase.Phase(), 1);
    EXPECT_EQ(W().m_bValid, 0);
}

// ---- graph ----

TEST(WeeklyGraph, PointsInTheBoxUpToTheFirstPlacesPower)
{
    int32_t counts[WEEKLY_SECTORS] = {};
    weekly::GraphPoints p;
    // Players only in sector 0, the first place at 30: the end point carries 40% of sector 0.
    counts[0] = 7;
    weekly::BuildGraphPoints(counts, 30, 50, &p);
    ASSERT_EQ(p.n, 1);
    EXPECT_EQ(p.x[0], 393.0f);
    EXPECT_EQ(p.y[0], 575.0f - 89.0f);
    EXPECT_EQ(p.x[1], 877.0f);
    EXPECT_EQ(p.y[1], 575.0f - 35.0f) << "trunc(7 x 0.4 x 89 / 7)";

    // The first place at 1000 (a multiple of 50): the window ends at sector 20, its count the last.
    for (int32_t i = 0; i <= 20; ++i) {
        counts[i] = i + 1;
    }
    weekly::BuildGraphPoints(counts, 1000, 50, &p);
    ASSERT_EQ(p.n, 20);
    EXPECT_EQ(p.x[10], float(10 * 484 / 20 + 393));
    EXPECT_EQ(p.y[10], float(575 - 11 * 89 / 21));
    EXPECT_EQ(p.x[20], 877.0f);
    EXPECT_EQ(p.y[20], 575.0f - 89.0f);

    for (int32_t& c : counts) {
        c = 0;
    }
    weekly::BuildGraphPoints(counts, 1000, 50, &p);
    EXPECT_EQ(p.n, -1) << "nobody: nothing drawn";
}

TEST(WeeklyGraph, TheProvisionalRank)
{
    int32_t counts[WEEKLY_SECTORS] = {};
    counts[20] = 12;
    counts[30] = 4;
    const struct {
        const char* name;
        int32_t power, tenth, first, base, rank;
        int32_t count = 0; // the power's sector's count, when not as above
    } cases[] = {
        {"both places in the sector, halfway", 1020, 1000, 1040, 50, 5},
        {"at the first place", 3000, 1000, 3000, 50, 1},
        {"at the tenth place", 1000, 1000, 3000, 50, 10},
        // trunc(-41 - (12 - 41) x 20 / 40) = -26; -26 + 50 + 1.
        {"above the tenth in its sector", 1030, 1010, 3000, 50, 25},
        // -trunc(50 x 10 / 30) = -16; -16 + 50 + 1.
        {"below the first in its sector", 1510, 900, 1530, 50, 35},
        // trunc(-4 x 10 / 50) = 0; 0 + 50 + 1.
        {"an ordinary sector", 1510, 900, 3000, 50, 51},
        // Far below the base: at least 1.
        {"below the base", 1549, 900, 3000, 0, 1},
        // The store master's rank base of either end of an int, and a sector full beyond any list:
        // 0 + (2^31 - 1) + 1 is shown as the last rank, 99,999.
        {"a rank base of 2^31 - 1", 1510, 900, 3000, 2147483647, 99999},
        // B = -2^31 - 9: trunc(2^31 - (12 + 2^31 + 9) x 20 / 40) + -2^31 is below 1.
        {"a rank base of -2^31 above the tenth", 1030, 1010, 3000, -2147483647 - 1, 1},
        // 2^31 - 1 players in the tenth's sector: trunc(2^31 - (2^31 - 1 + 2^31 + 9) x 20 / 40) + -2^31.
        {"a rank base of -2^31 and a full sector", 1030, 1010, 3000, -2147483647 - 1, 1, 0x7FFFFFFF},
        // -trunc((2^31 - 1) x 10 / 30) + 2^31 - 1 + 1, above the last rank.
        {"a rank base of 2^31 - 1 below the first", 1510, 900, 1530, 2147483647, 99999},
        // The power is held to 99,999, in the last sector (399, from 19,950) with 50 players:
        // 90000 + 1 - trunc(50 x (p - 19950) / 50).
        {"a power just under the last", 99998, 900, 3000, 90000, 9953, 50},
        {"the last power, 99,999", 99999, 900, 3000, 90000, 9952, 50},
        {"a power past the last counts as the last", 100000, 900, 3000, 90000, 9952, 50},
        {"a power of 2^31 - 1 counts as the last", 2147483647, 900, 3000, 90000, 9952, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t target[3] = {99999, c.tenth, c.first};
        int32_t sectors[WEEKLY_SECTORS];
        std::copy(std::begin(counts), std::end(counts), sectors);
        if (c.count != 0) {
            sectors[std::min(c.power / 50, WEEKLY_SECTORS - 1)] = c.count;
        }
        EXPECT_EQ(weekly::ProvisionalRank(c.power, 50, sectors, target, c.base), c.rank);
    }
}

// ---- bonus list and counter ----

TEST_F(WeeklyRankingTest, DoublesBonusLinesSixAPageAndTheExcludedLines)
{
    const struct {
        int32_t kind, value, count;
    } bonuses[] = {{4, 5, 3}, {5, 6, 0},  {6, 9, 0},  {7, 2, 2}, {8, 1, 0},
                   {9, 4, 0}, {10, 3, 0}, {11, 8, 0}, {12, 7, 2}};
    for (const auto& b : bonuses) {
        Me().m_DoublesEval.BonusPow[b.kind] = b.value;
        Me().m_aBonusCount[b.kind] = b.count;
    }
    Me().m_iSpChallengeBonus = 20;
    Me().m_iWeeklyBonus = 30;
    WeeklyRanking_Create(env.Controller(), 1);
    CWeeklyRanking& w = W();
    ASSERT_EQ(w.FillBonusPage(), 6);
    const char* page1[6] = {"対戦者からのブラボー 3回", "格上マッチ勝利賞", "★2個獲得賞",
                            "ラウンド１勝利賞",         "ラウンド２勝利賞", "パートナー賞（プロ未満とペア）"};
    const int32_t values1[6] = {5, 6, 2, 1, 4, 3};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(std::string(w.m_aLineText[i].GetText()), page1[i]) << i;
        EXPECT_EQ(w.m_aLineValue[i], values1[i]) << i;
        EXPECT_EQ(w.m_aLineExcluded[i], 0);
    }
    ASSERT_EQ(w.FillBonusPage(), 3);
    EXPECT_EQ(std::string(w.m_aLineText[0].GetText()), "店内パートナー2人突破ボーナス");
    EXPECT_EQ(std::string(w.m_aLineText[1].GetText()), "チャレンジボーナス（倍率対象外）");
    EXPECT_EQ(std::string(w.m_aLineText[2].GetText()), "プロランキングボーナス（倍率対象外）");
    EXPECT_EQ(w.m_aLineExcluded[1] + w.m_aLineExcluded[2], 2);
    EXPECT_EQ(w.m_iPageLines, 3);
    EXPECT_EQ(w.FillBonusPage(), 0);
    EXPECT_EQ(w.m_iPageLines, 3) << "the last page stays";
    EXPECT_EQ(w.m_iExcludedBonus, 50);
    WeeklyRanking_Kill();
    env.Step();

    // With the licence notice neither excluded line is listed.
    Me().m_ICCardData.m_PlayerStatus.Licence = 2;
    Me().m_iLicenceAtStart = 2;
    WeeklyRanking_Create(env.Controller(), 1);
    EXPECT_EQ(W().m_bDialog92, 1);
    EXPECT_EQ(W().FillBonusPage(), 6);
    EXPECT_EQ(W().FillBonusPage(), 1);
    EXPECT_EQ(W().m_iExcludedBonus, 0);
}

// Single play: the kinds in their order (a penalty listed with its negative value, the ranker
// kinds 7-12 as one line, a bravo count below the thresholds not listed), a title bonus's line
// with the title's name as it stands (a name is data: "%s%n%d" must not be taken as a format),
// the two bonuses the rate does not multiply last; six lines a page.
TEST_F(WeeklyRankingTest, SingleBonusLinesSixAPageAndATitlesNameAsItStands)
{
    titletest::Files titles;
    titles.Write(titletest::kMain, titletest::Const(1) + titletest::Title(42, "name=%s%n%d\n"));
    titles.Create();
    const struct {
        int32_t kind, power;
    } bonuses[] = {{1, -4}, {2, 3}, {3, 4}, {7, 8}, {8, 9}, {13, 50}, {14, 15}, {15, 16}};
    for (const auto& b : bonuses) {
        m_params.BonusPow_Tbl[0][b.kind] = b.power;
        Me().m_aBonusCount[b.kind] = 1;
    }
    Me().m_iBravoCount = 4; // below the first threshold (5)
    Me().m_aTitleBonus[0][1] = 42;
    Me().m_aTitleBonus[0][2] = 9;
    Me().m_iSpChallengeBonus = 20;
    Me().m_iWeeklyBonus = 30;
    WeeklyRanking_Create(env.Controller(), 0);
    CWeeklyRanking& w = W();
    ASSERT_EQ(w.FillBonusPage(), 6);
    const struct {
        const char* text;
        int32_t value;
    } page1[6] = {{"★マイナスペナルティ", -4}, {"逆転優勝賞（予選最下位から優勝）", 3},
                  {"完全優勝賞", 4},           {"ランカー撃破賞", 17},
                  {"先取ポイント到達賞", 15},  {"特番優勝賞", 16}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(std::string(w.m_aLineText[i].GetText()), page1[i].text) << i;
        EXPECT_EQ(w.m_aLineValue[i], page1[i].value) << i;
        EXPECT_EQ(w.m_aLineExcluded[i], 0) << i;
    }
    ASSERT_EQ(w.FillBonusPage(), 3);
    EXPECT_EQ(std::string(w.m_aLineText[0].GetText()), "%s%n%d");
    EXPECT_EQ(w.m_aLineValue[0], 9);
    EXPECT_EQ(std::string(w.m_aLineText[1].GetText()), "チャレンジボーナス（倍率対象外）");
    EXPECT_EQ(std::string(w.m_aLineText[2].GetText()), "プロランキングボーナス（倍率対象外）");
    EXPECT_EQ(w.m_aLineExcluded[0] * 4 + w.m_aLineExcluded[1] * 2 + w.m_aLineExcluded[2], 3);
    EXPECT_EQ(w.FillBonusPage(), 0);
}

TEST(WeeklyCounter, DigitCellsAndNegativeClips)
{
    const struct {
        int32_t total, first, value, digits;
    } cases[] = {{0, 3, 0, 1},        {7, 3, 7, 1},   {45, 4, 45, 2},   {999, 6, 999, 3},   {1000, 9, 1000, 4},
                 {12345, 9, 9999, 4}, {-3, 13, 3, 1}, {-45, 14, 45, 2}, {-250, 16, 250, 3}, {-99999, 19, 9999, 4}};
    for (const auto& c : cases) {
        const weekly::CounterCells cells = weekly::CounterDigits(c.total);
        EXPECT_EQ(cells.firstClip, c.first) << c.total;
        EXPECT_EQ(cells.value, c.value) << c.total;
        EXPECT_EQ(cells.digits, c.digits) << c.total;
    }
}

// ---- texts ----

TEST(WeeklyTexts, PowersInFullWidthWithOkuAndMan)
{
    const struct {
        int32_t power;
        const char *oku, *man;
    } cases[] = {{12345, "１", "２３４５"}, {10005, "１", "５"}, {9999, "", "９９９９"}, {0, "", "０"}};
    for (const auto& c : cases) {
        char oku[22], man[22];
        WeeklyRanking_FormatPower(c.power, oku, man);
        EXPECT_EQ(std::string(oku), c.oku) << c.power;
        EXPECT_EQ(std::string(man), c.man) << c.power;
    }
    char n[22] = "x";
    WeeklyRanking_FormatNumber(n, -5);
    EXPECT_EQ(std::string(n), "") << "a negative value writes nothing";
}

TEST_F(WeeklyRankingTest, TheHeaderAndThePlayersBalloonAsTheyArePrinted)
{
    WeeklyRanking_Create(env.Controller(), 0);
    m_game->m_CpuNum = 2;
    W().m_bValid = 0; // no fetch
    StepThrough(0);
    StepThrough(1);
    ASSERT_EQ(W().m_Phase.Phase(), 3);
    W().m_iMatchAward = -3;
    W().m_iPlace = 1; // third
    W().m_bBalloonTextsOn = 1;
    W().m_iPowerAfter = 12345;
    env.Texts().Clear();
    env.Step();
    char header[256];
    WzMisc::UnescapeText("【３位】\\c1－３万パワー (ＣＯＭ２人)", header, sizeof header);
    const std::vector<std::string> prints = Prints();
    EXPECT_TRUE(Has(prints, header));
    EXPECT_TRUE(Has(prints, "あなた １億２３４５万パワー"));
    EXPECT_TRUE(Has(prints, "2026/12/14～2026/12/20"));
    EXPECT_TRUE(Has(prints, "37.50%"));

    W().m_iPowerAfter = 10005;
    env.Texts().Clear();
    env.Step();
    EXPECT_TRUE(Has(Prints(), "あなた １億５万パワー"));
}

// ---- states ----

TEST_F(WeeklyRankingTest, AWholeScreenStateByState)
{
    Doubles();
    WeeklyRanking_Create(env.Controller(), 1);
    env.Step(2); // prepared, sent
    weeklysectortest::Answer a = Answer();
    a.borders[1].value = 1300; // the tenth place within 200 of 1160: the top-ten chance
    weeklysectortest::Give(a);
    std::vector<std::pair<int32_t, int>> runs;
    for (int frame = 0; frame < 5000 && !W().IsEnd(); ++frame) {
        env.Step();
        if (runs.empty() || runs.back().first != W().m_Phase.Phase()) {
            runs.push_back({W().m_Phase.Phase(), 0});
        }
        ++runs.back().second;
    }
    ASSERT_TRUE(W().IsEnd());
    std::vector<int32_t> states;
    for (const auto& r : runs) {
        states.push_back(r.first);
    }
    EXPECT_EQ(states, (std::vector<int32_t>{1, 3, 10, 4, 5, 6, 15, 8, 7, 9, 11, 12, 13, 14, 24, 15, 25, 26, 28}));
    auto framesOf = [&](size_t i) { return runs[i].second; };
    // A state of "at N frames" reads N + 1 frames (the frame it is entered in, its entry frame and
    // N - 1 more), one of "above N" N + 2.
    EXPECT_EQ(framesOf(1), 76); // counter slides in: at 75
    EXPECT_EQ(framesOf(3), 61); // doubles bonus 1: at 60
    // The empty first page (above 45) and the frame it starts the page again in, then the one line
    // (above 60).
    EXPECT_EQ(framesOf(5), 47 + 1 + 61);
    EXPECT_EQ(framesOf(7), 92);   // counter fades in: above 90
    EXPECT_EQ(framesOf(9), 151);  // rate bonus: at 150
    EXPECT_EQ(framesOf(13), 241); // border balloons: at 240
    EXPECT_EQ(framesOf(17), 242); // hold: above 240
    // 100 award + 2 doubles bonus + 5 the line, then the rate: trunc(107 x 5 x 0.1) = 53.
    EXPECT_EQ(W().m_iTotal, 160);
    EXPECT_EQ(W().m_iPowerAfter, 1160);
    EXPECT_EQ(W().m_iTarget, 1);
    EXPECT_EQ(W().IsLeaving(), 1);
    EXPECT_EQ(W().m_aPart[WPART_BASE].GetClip(), 1) << "the normal exit";

    int typing = 0, rateBonus = 0, exits = 0;
    for (const SoundPlayCall& s : env.Sounds().Calls()) {
        typing += s.path == "se/typing.adx" && s.column == 514;
        rateBonus += s.path == "se/412_results.adx" && s.column == 70;
        exits += s.path == "se/389_bankbook_prizemove.adx" && s.column == 55;
    }
    EXPECT_EQ(typing, 1);
    EXPECT_EQ(rateBonus, 1);
    EXPECT_EQ(exits, 1);

    DataBankMgr_ReqLoad("quiz_v2_hayaoshi", 0, 0); // the quiz's, not the screen's
    env.Step();
    WeeklyRanking_Kill();
    env.Step();
    EXPECT_EQ(WeeklyRanking_Get(), nullptr);
    EXPECT_EQ(WeeklyRanking_IsEnd(), 1);
    EXPECT_EQ(DataBankMgr_IsLoaded("proranking_result"), 0);
    EXPECT_EQ(DataBankMgr_IsLoaded("quiz_v2_hayaoshi"), 1) << "only what the screen asked for goes";
}

// Without a target within reach the chance state goes on to the hold at once: no balloon comes in,
// so none of its texts show (its leave read the target table past its three targets).
TEST_F(WeeklyRankingTest, WithoutATargetTheChanceGoesToTheHoldWithoutItsBalloon)
{
    Doubles();
    WeeklyRanking_Create(env.Controller(), 1);
    env.Step(2); // prepared, sent
    weeklysectortest::Give(Answer());
    bool chance = false;
    for (int frame = 0; frame < 5000 && !W().IsEnd(); ++frame) {
        env.Step();
        chance = chance || W().m_Phase.Phase() == WRANK_CHANCE;
    }
    ASSERT_TRUE(W().IsEnd());
    ASSERT_TRUE(chance) << "the chance state was passed through";
    EXPECT_EQ(W().m_iTarget, 3) << "no target within reach";
    EXPECT_EQ(W().m_bChanceTexts, 0);
}

// A state left at once on its entry never ran: none of what it does as its frames end is done. A
// single player's screen passes the pair bonuses, and a rate of 10 the rate balloon, without
// showing their parts.
TEST_F(WeeklyRankingTest, StatesPassedOnTheirEntryShowNothingOfTheirEnd)
{
    m_params.CProBonusKeisu_Tbl[1][3] = 5; // the rate held at 10
    WeeklyRanking_Create(env.Controller(), 0);
    env.Step(2);
    weeklysectortest::Give(Answer());
    ASSERT_EQ(W().m_iRate, 10);
    bool doubles = false, rate = false;
    for (int frame = 0; frame < 5000 && W().m_Phase.Phase() != WRANK_BALLOONS; ++frame) {
        env.Step();
        doubles = doubles || W().m_Phase.Phase() == WRANK_DOUBLES_SECOND;
        rate = rate || W().m_Phase.Phase() == WRANK_RATE_BALLOON;
    }
    ASSERT_EQ(W().m_Phase.Phase(), WRANK_BALLOONS);
    ASSERT_TRUE(doubles && rate) << "both passed through";
    // The parts stand at the first frame of their in-clip (nothing of them in), not at its end.
    EXPECT_EQ(W().m_aPartActive[WPART_DOUBLES], 0) << "no pair bonus plate";
    EXPECT_EQ(W().m_aPart[WPART_DOUBLES].GetFrame(), 0.0f);
    EXPECT_EQ(W().m_aPartActive[WPART_RATE], 0) << "no rate balloon";
    EXPECT_EQ(W().m_aPart[WPART_RATE].GetFrame(), 0.0f);
}

// The same screen's course by the phase trace, from the intro to the exit: a state of "at N" holds
// N + 1 frames (its entry frame, then N), one of "above N" N + 2, one left at once on its entry 1;
// the page's frames are its two pages' (the empty one above 45, then the one line's above 60).
TEST_F(WeeklyRankingTest, TheCourseFromTheIntroHoldsEachStatesFramesByTheTable)
{
    const auto at = [](int32_t n) { return n + 1; };
    const auto above = [](int32_t n) { return n + 2; };
    Doubles();
    wztest::PhaseRecorder phases;
    WeeklyRanking_Create(env.Controller(), 1);
    env.Step(2);
    weeklysectortest::Answer a = Answer();
    a.borders[1].value = 1300;
    weeklysectortest::Give(a);
    int exit = 0; // the frames the exit runs after the one that entered it, until the end
    for (int frame = 0; frame < 5000 && !W().IsEnd(); ++frame) {
        const bool inExit = W().m_Phase.Phase() == WRANK_EXIT;
        env.Step();
        exit += inExit ? 1 : 0;
    }
    ASSERT_TRUE(W().IsEnd());
    EXPECT_EQ(exit, above(120));
    const wztest::PhaseCourse want = {
        {"intro", at(60)},        {"counter in", at(75)},
        {"notice 92", 1},         {"doubles first", at(60)},
        {"doubles second", 1},    {"page", above(45) + above(60)},
        {"wait", above(30)},      {"counter fade", above(90)},
        {"rate balloon", at(80)}, {"rate bonus", at(150)},
        {"notice 85", 1},         {"notice 93", 1},
        {"balloons", at(90)},     {"borders", at(240)},
        {"chance", above(30)},    {"wait", above(180)},
        {"next chance", 1},       {"hold", above(240)},
    };
    EXPECT_EQ(wztest::PhaseTrace(phases, "CWeeklyRanking", "intro"), want);
}

TEST_F(WeeklyRankingTest, ASkipEndsTheWaitAndIsKeptUsedOrIgnored)
{
    enum Rule { PENDING, CONSUMED, IGNORED };
    const struct {
        int32_t state;
        Rule rule;
    } cases[] = {{3, PENDING},   {4, PENDING},   {5, PENDING},   {7, PENDING},  {8, PENDING},
                 {14, PENDING},  {15, PENDING},  {1, CONSUMED},  {6, CONSUMED}, {9, CONSUMED},
                 {13, CONSUMED}, {25, CONSUMED}, {26, CONSUMED}, {11, IGNORED}, {12, IGNORED}};
    WeeklyRanking_Create(env.Controller(), 0);
    W().m_bValid = 0;
    env.Step(2);
    for (const auto& c : cases) {
        W().m_Phase.Go(c.state);
        W().m_Phase.Add(5.0f); // running: its entry done
        W().m_bEntered = false;
        W().m_bSkip = 1;
        env.Step();
        if (c.rule == IGNORED) {
            EXPECT_EQ(W().m_Phase.Phase(), c.state) << c.state;
            EXPECT_EQ(W().m_bSkip, 1) << c.state;
        } else {
            EXPECT_NE(W().m_Phase.Phase(), c.state) << c.state << " ends at once";
            EXPECT_EQ(W().m_bSkip, c.rule == PENDING ? 1 : 0) << c.state;
        }
    }
}

TEST_F(WeeklyRankingTest, NoticesOnlyUnderTheirConditions)
{
    struct Case {
        int32_t licence, challenge, weekly;
        std::vector<int32_t> boxes;
    };
    const Case cases[] = {
        {2, 5, 7, {92}}, {0, 5, 0, {85}}, {0, 0, 7, {93}}, {0, 5, 7, {85, 93}}, {0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        Me().m_ICCardData.m_PlayerStatus.Licence = uint8_t(c.licence);
        Me().m_iLicenceAtStart = c.licence;
        Me().m_iSpChallengeBonus = c.challenge;
        Me().m_iWeeklyBonus = c.weekly;
        Me().m_ServData.m_PlayData.ProRnkCurrentID = 0; // not taking part: no fetch, no balloons
        env.Dialogs().Clear();
        if (c.licence) {
            env.AnswerDialog(1, 92, 0, 5);
        }
        WeeklyRanking_Create(env.Controller(), 0);
        StepThrough(0);
        std::vector<int32_t> seen;
        for (int frame = 0; frame < 5000 && !W().IsEnd(); ++frame) {
            env.Step();
        }
        EXPECT_TRUE(W().IsEnd());
        for (const SysDialogCall& d : env.Dialogs().Calls()) {
            if (d.kind == 1 && (d.number == 85 || d.number == 92 || d.number == 93)) {
                seen.push_back(d.number);
            }
        }
        EXPECT_EQ(seen, c.boxes) << c.licence << " " << c.challenge << " " << c.weekly;
        EXPECT_EQ(W().m_aPartActive[WPART_NO_ENTRY], 1) << "the non-participant's part";
        WeeklyRanking_Kill();
        env.Step();
    }
}

TEST_F(WeeklyRankingTest, LeaveFromAnyStateClosesWithTheOtherExit)
{
    Me().m_iSpChallengeBonus = 5;
    WeeklyRanking_Create(env.Controller(), 0);
    W().m_bValid = 0;
    while (W().m_Phase.Phase() != 11) {
        env.Step();
    }
    env.Step(3);
    ASSERT_NE(W().m_pDialog85, nullptr);
    W().Leave();
    EXPECT_EQ(W().m_Phase.Phase(), 28);
    EXPECT_EQ(W().m_aPart[WPART_BASE].GetClip(), 6);
    env.Sounds().Clear();
    env.Step(2);
    EXPECT_EQ(W().m_aPart[WPART_BASE].GetClip(), 6) << "not the normal exit";
    int exits = 0;
    for (const SoundPlayCall& s : env.Sounds().Calls()) {
        exits += s.path == "se/389_bankbook_prizemove.adx";
    }
    EXPECT_EQ(exits, 1) << "the closing starts once";
    EXPECT_EQ(W().m_bNoticesOn, 0);
    StepThrough(28, 130);
    EXPECT_EQ(W().IsEnd(), 1);
    WeeklyRanking_Kill();
    EXPECT_EQ(WeeklyRanking_Get(), nullptr);
    env.Step();
}

} // namespace
