// resultpage_test.cpp -- the bankbook: its rows from the player's prizes (labels, counts, kind 7's
// sum, the skipped kinds, the 22-row limit, the clamps), the reveal four rows a page, the skip, the
// total and the prize move chosen by it
#include "screens/gameover/resultpage.h"

#include <string>
#include <vector>

#include "screens/gameover/gameover_testing.h"

namespace {

using gameovertest::Results;

class Bankbook : public Results {
protected:
    Bankbook()
    {
        Load("v2_gameresult");
        for (int32_t k = 0; k < 22; ++k) {
            m_params->BonusExp_Tbl[0][k] = 100 * (k + 1);
            m_params->BonusPow_Tbl[0][k] = 10 * (k + 1);
        }
        for (int32_t i = 0; i < 4; ++i) {
            m_params->BravoBonusParam_Tbl[0][i] = 5 * (i + 1); // no bravo row unless 5 bravos
        }
        Own().m_iResult = 3;
    }
    CResultDetailPage* Open(int32_t doubles = 0) { return new CResultDetailPage(env.Controller(), doubles); }
    static std::vector<std::pair<std::string, int32_t>> Rows(const CResultDetailPage* p)
    {
        std::vector<std::pair<std::string, int32_t>> rows;
        for (int32_t r = 0; r < p->m_iRowCount; ++r) {
            rows.emplace_back(p->m_Rows[r].text, p->m_Rows[r].amount);
        }
        return rows;
    }
};

struct RowsCase {
    const char* name;
    int32_t rank;
    std::vector<std::pair<std::string, int32_t>> fromRow2; // the rows after the place and bravo rows
};

class BankbookRows : public Bankbook, public ::testing::WithParamInterface<RowsCase> {};

// Kind k's table value is 100 (k + 1) (10 (k + 1) from rank 40). Counts: kind 0 two, 4 one, 5
// three, 6 five (its counter 22 four), 7 one and 9 two (counted into 7), 13 one (the bravo's,
// below its threshold), 14 one, 15 one of 2,000,000 (past six digits), 21 one (no label).
TEST_P(BankbookRows, ThePrizeKindsTheirLabelsCountsAndTheKindsLeftOut)
{
    const RowsCase& c = GetParam();
    Status().RankV3 = uint8_t(c.rank);
    int32_t* count = Own().m_aBonusCount;
    count[0] = 2, count[4] = 1, count[5] = 3, count[6] = 5, count[7] = 1, count[9] = 2, count[13] = 1;
    count[14] = 1, count[15] = 1, count[21] = 1;
    Own().m_aGameCounters[22] = 4;
    m_params->BonusExp_Tbl[0][15] = 2000000;
    m_params->BonusPow_Tbl[0][15] = 2000000;
    CResultDetailPage* page = Open();
    const auto rows = Rows(page);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0].first, "優勝");
    EXPECT_EQ(rows[1], (std::pair<std::string, int32_t>("", 0))) << "no bravo row below its first threshold";
    const std::vector<std::pair<std::string, int32_t>> lines(rows.begin() + 2, rows.end());
    EXPECT_EQ(lines, c.fromRow2);
    EXPECT_EQ(page->m_iHighRank, c.rank >= 40 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ranks, BankbookRows,
    ::testing::Values(
        RowsCase{"Gold",
                 10,
                 {{"予選★獲得賞×2", 200},
                  {"スペシャルマッチボーナス", 1},
                  {"ジンガーチャンス賞金", 3},
                  {"予選ラウンドトップ賞×4", 350},
                  {"ランカー撃破賞", 800 + 2 * 1000},
                  {"先取ポイント到達賞", 1500},
                  {"特番優勝賞", 999999}}},
        // From rank 40 the quiz power: kinds 0, 4, 5 and 6 give no line.
        RowsCase{"Power", 40, {{"ランカー撃破賞", 80 + 2 * 100}, {"先取ポイント到達賞", 150}, {"特番優勝賞", 999999}}}),
    [](const ::testing::TestParamInfo<RowsCase>& i) { return std::string(i.param.name); });

// The place row's label: VIP before all, the CPU seats only for a high rank outside doubles.
TEST_F(Bankbook, ThePlaceRowNamesVipAndTheCpuSeats)
{
    struct Case {
        const char* name;
        int32_t rank, cpus, vip, doubles, place;
        const char* text;
    } cases[] = {
        {"plain", 10, 3, 0, 0, 3, "優勝"},
        {"vip in a cpu match", 45, 3, 1, 0, 2, "２位(VIP)"},
        {"two cpus", 45, 2, 0, 0, 1, "３位(ＣＯＭ２人戦)"},
        {"three cpus", 40, 3, 0, 0, 0, "４位(ＣＯＭ３人戦)"},
        {"one cpu", 45, 1, 0, 0, 3, "優勝"},
        {"low rank", 39, 3, 0, 0, 3, "優勝"},
        {"doubles", 45, 2, 0, 1, 3, "個人１位"},
        {"no place", 45, 3, 1, 0, -1, "記録無し"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Status().RankV3 = uint8_t(c.rank);
        m_game->m_CpuNum = c.cpus;
        Own().m_iResult = c.place;
        Own().m_ICCardData.m_PlayData.VipStart = uint16_t(c.vip);
        Own().m_ICCardData.m_PlayData.VipLimit = uint16_t(c.vip != 0 ? 0xFFFF : 0);
        CResultDetailPage* page = Open(c.doubles);
        EXPECT_EQ(std::string(page->m_Rows[0].text), c.text);
        page->Kill();
        env.Step();
    }
}

TEST_F(Bankbook, AFullBookStopsAtTwentyTwoRows)
{
    for (int32_t k = 0; k < 22; ++k) {
        Own().m_aBonusCount[k] = 1;
    }
    Own().m_iSpChallengeBonus = 50;
    for (int32_t i = 0; i < 8; ++i) {
        Own().m_aTitleBonus[i][0] = 10 + i;
        Own().m_aTitleBonus[i][2] = 7;
    }
    CResultDetailPage* page = Open();
    EXPECT_EQ(page->m_iRowCount, RESULTDETAIL_ROWS);
    EXPECT_EQ(std::string(page->m_Rows[2].text), "チャレンジボーナス");
    EXPECT_EQ(page->m_Rows[2].amount, 50);
    // Place, bravo, challenge and 15 prize lines leave room for four of the eight day bonuses.
    EXPECT_EQ(page->m_Rows[21].amount, 7);
    EXPECT_EQ(page->m_Rows[17].amount, 100 * 21); // kind 20, the last prize line
}

TEST_F(Bankbook, WithoutPlayerDataTheDisplayTestRows)
{
    m_game = nullptr;
    env.EndGame();
    CResultDetailPage* page = Open();
    EXPECT_EQ(page->m_iRowCount, 10);
    EXPECT_EQ(std::string(page->m_Rows[0].text), "個人４位(VIP)");
    EXPECT_EQ(page->m_Rows[0].amount, 100);
    EXPECT_EQ(std::string(page->m_Rows[1].text), "ブラボーテスト");
    EXPECT_EQ(page->Total(), 100 + 101 + 102 + 103 + 104 + 105 + 106 + 107 + 108 + 109);
    EXPECT_EQ(std::string(page->m_szBankName), "ＴＯＶＩ");
}

// The frame each event happened at, counted from the first frame of the rows.
TEST_F(Bankbook, SevenRowsTurnThePageAfterRowFiveAndEndWithThePrizeMove)
{
    m_game = nullptr;
    env.EndGame();
    CResultDetailPage* page = Open();
    page->m_iRowCount = 7;
    ASSERT_GE(Until([&] { return page->m_Phase.Phase() == RESULTDETAIL_ROWS_APPEARING; }), 0);
    int frame = 0;
    int row5 = -1, cleared = -1, row6Text = -1, row6Number = -1, total = -1;
    while (page->m_Phase.Phase() == RESULTDETAIL_ROWS_APPEARING && frame < 1000) {
        env.Step();
        ++frame;
        if (row5 < 0 && page->m_RowVisible[5] != 0) {
            row5 = frame;
        }
        if (row5 >= 0 && cleared < 0 && page->m_RowVisible[5] == 0) {
            cleared = frame;
            EXPECT_EQ(page->m_RowVisible[2] + page->m_RowVisible[3] + page->m_RowVisible[4], 0);
            EXPECT_EQ(page->m_RowVisible[0] + page->m_RowVisible[1], 2) << "rows 0 and 1 stay";
        }
        if (row6Text < 0 && page->m_RowVisible[6] != 0) {
            row6Text = frame;
        }
        if (row6Number < 0 && page->m_RowNumbers[6].IsVisible() != 0) {
            row6Number = frame;
        }
    }
    total = frame;
    EXPECT_EQ(cleared - row5, 30);
    EXPECT_EQ(row6Text - cleared, 15);
    EXPECT_EQ(row6Number - row6Text, 15);
    EXPECT_EQ(page->m_Phase.Phase(), RESULTDETAIL_TOTAL);
    EXPECT_EQ(page->m_TotalNumber.IsVisible(), 1);
    EXPECT_EQ(total - row6Text, 30);
    // 300 frames of the total, then the prize move; the owner goes on 96 frames into it.
    EXPECT_EQ(Until([&] { return page->m_Phase.Phase() == RESULTDETAIL_PRIZE_MOVE; }), 301);
    EXPECT_EQ(Until([&] { return page->IsNextReady() != 0 || page->IsEnd() != 0; }) >= 0, true);
    EXPECT_EQ(page->m_Board.GetClip(), 1) << "a total of 721 moves with clip 1";
    ASSERT_GE(Until([&] { return page->IsEnd() != 0; }), 0);
    EXPECT_EQ(Sounds("se/389_bankbook_prizemove.adx"), 1);
}

// The bankbook's states by their rows' names: the opening until the board's clip ends, open (from
// the board's end, before that frame's step) more than 60 frames, one row 30 frames (an empty bravo row passed over),
// the total more than 300 frames, then the prize move until its clip ends.
TEST_F(Bankbook, TheStatesHoldTheirFramesByTheirRowsNames)
{
    m_game = nullptr;
    env.EndGame();
    wztest::PhaseRecorder phases;
    CResultDetailPage* page = Open();
    page->m_iRowCount = 2;
    page->m_Rows[1].amount = 0;
    ASSERT_GE(Until([&] { return page->IsEnd() != 0; }, 3000), 0);
    const wztest::PhaseCourse course = wztest::PhaseTrace(phases, "CResultPage");
    ASSERT_EQ(course.size(), 5u);
    const char* const names[] = {"opening", "open", "rows", "total", "prize move"};
    for (size_t i = 0; i < course.size(); ++i) {
        EXPECT_EQ(course[i].first, names[i]) << i;
    }
    EXPECT_EQ(course[1].second, 62) << "entered before the step of its first frame, then more than 60";
    EXPECT_EQ(course[2].second, 30);
    EXPECT_EQ(course[3].second, 301);
}

TEST_F(Bankbook, TheNextPartMayBeginNinetySixFramesIntoThePrizeMove)
{
    m_game = nullptr;
    env.EndGame();
    // A long prize-move clip, so that the owner's signal comes before the page's end.
    CResultDetailPage* page = Open();
    for (int n = 1; n <= 95; ++n) {
        page->m_Phase.Go(RESULTDETAIL_PRIZE_MOVE);
        page->m_Phase.Add(float(n));
        EXPECT_EQ(page->IsNextReady(), 0);
    }
    page->m_Phase.Go(RESULTDETAIL_PRIZE_MOVE);
    page->m_Phase.Add(95.5f);
    EXPECT_EQ(page->IsNextReady(), 1);
    EXPECT_EQ(page->IsEnd(), 0);
}

TEST_F(Bankbook, TheTotalPicksThePrizeMoveClip)
{
    m_game = nullptr;
    env.EndGame();
    const std::pair<int32_t, int32_t> cases[] = {{5000, 1}, {5001, 3}, {-1, 4}, {0, 1}};
    for (const auto& [sum, clip] : cases) {
        SCOPED_TRACE(sum);
        CResultDetailPage* page = Open();
        page->m_iRowCount = 2;
        page->m_Rows[0].amount = sum;
        page->m_Rows[1].amount = 0;
        page->StartClose();
        EXPECT_EQ(page->m_Board.GetClip(), clip);
        EXPECT_EQ(page->m_RowNumbers[0].IsVisible() + page->m_TotalNumber.IsVisible(), 0);
        page->Kill();
        env.Step();
    }
}

TEST_F(Bankbook, ASkipDuringTheRowsShowsTheFixedRowsTheLastPageAndTheTotal)
{
    m_game = nullptr;
    env.EndGame();
    CResultDetailPage* page = Open();
    page->m_iRowCount = 11;
    ASSERT_GE(Until([&] { return page->m_Phase.Phase() == RESULTDETAIL_ROWS_APPEARING; }), 0);
    env.Step(40);
    Skip();
    ASSERT_GE(Until([&] { return page->m_Phase.Phase() == RESULTDETAIL_TOTAL; }, 5), 0);
    std::vector<int32_t> shown;
    for (int32_t r = 0; r < 11; ++r) {
        shown.push_back(page->m_RowVisible[r]);
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(page->m_TotalNumber.IsVisible(), 1);
}

} // namespace
