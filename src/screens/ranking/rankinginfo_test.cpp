// rankinginfo_test.cpp -- the ranking information after a card game: the provisional store file's
// estimate (interpolation, Exp beyond 32 bits, broken lines), the genre file's first and tenth
// places, each page's preparation (grade border, bands, messages and their thresholds, genre
// tie-breaks, the first days of the month) and the pages frame by frame with the skip bar
#include "screens/ranking/rankinginfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/sysinfo.h"
#include "game/game.h"
#include "player/playerdata.h"
#include "resource/databank.h"
#include "screens/flow/flowscreens.h"
#include "screens/ranking/ranking_testing.h"
#include "testing/quizscreenkit.h"
#include "testing/screenkit.h"
#include "tools/devdata/rankingdata.h"

namespace {

class RankingInfo : public ::testing::Test {
protected:
    RankingInfo()
    {
        wzbank::Drive drive;
        wzdev::AddRankingBanks(&drive);
        env.UseBanks(drive);
        drives = std::make_unique<ranktest::Drives>(false);
        env.UseGame();
        SysInfo_SetPlaceId("00123");
        SysInfo_SetShopName("SHOP");
        env.UseDevices();
        SkipBar_Create(env.Controller());
        for (int32_t g = 0; g < 8; ++g) {
            Own().m_aGenreRank2[g] = -1;
        }
    }
    ~RankingInfo() override
    {
        Rankinginfo_Delete();
        env.Step();
        SkipBar_Delete();
    }
    CPlayerData& Own() { return *Game_GetMyPlayerData(); }
    PlayerStatus& Status() { return Own().m_ICCardData.m_PlayerStatus; }
    void StoreFile(const std::string& text) { drives->Delivered("zanteirank_s123.txt", text); }
    // A fresh screen object (not stepped) prepared for the page.
    std::unique_ptr<Rankinginfo> Prepared(int32_t page, int32_t* shown)
    {
        auto s = std::make_unique<Rankinginfo>(nullptr);
        s->m_iPage = page;
        *shown = s->PreparePage();
        return s;
    }
    wztest::ScreenEnv env;
    std::unique_ptr<ranktest::Drives> drives;
};

TEST_F(RankingInfo, TheStoreEstimateBetweenTwoLines)
{
    struct Case {
        const char* file;
        int32_t power;
        uint64_t exp;
        int32_t rank, tenthPower;
        uint64_t tenthExp;
    } cases[] = {
        // between place 4 (120) and place 5 (80) at 100: half a place, rounded up
        {"0 300 0\n4 120 0\n5 80 0\n", 100, 0, 6, 0, 0},
        // the first line already below
        {"0 50 0\n1 40 0\n", 100, 0, 1, 0, 0},
        // a listed tenth place; below everyone: after the last line... no stop line
        {"8 200 0\n9 150 7\n10 140 0\n", 100, 0, 99999, 150, 7},
        // Power 0: by Exp, which passes 32 bits (halfway between 6e9 and 4e9)
        {"0 0 8000000000\n2 0 6000000000\n4 0 4000000000\n", 0, 5000000000ull, 4, 0, 0},
        // a broken line ends the search
        {"0 300 0\nbroken\n5 10 0\n", 100, 0, 99999, 0, 0},
        // a run of equal Powers: the last of them is the previous line (50 of 80 down: 1 place)
        {"3 100 0\n4 100 0\n5 20 0\n", 50, 0, 6, 0, 0},
        // five places between 900 and 100, half-way at 500: 2.5 rounded up
        {"0 900 0\n5 100 0\n", 500, 0, 4, 0, 0},
        // far past the last listed rank: 589604 x (99999 - 159) / 99998 places down
        {"589604 1 0\n", 159, 0, 99999, 0, 0},
        // a Power of -2^31 on the stop line: f = (99999 - 100) / (99999 + 2^31), under 1 place
        {"0 -2147483648 0\n", 100, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        StoreFile(c.file);
        int32_t tenthPower = 0;
        uint64_t tenthExp = 0;
        EXPECT_EQ(Rankinginfo::ReadStoreRankFile(c.power, c.exp, &tenthPower, &tenthExp), c.rank) << c.file;
        EXPECT_EQ(tenthPower, c.tenthPower) << c.file;
        EXPECT_EQ(tenthExp, c.tenthExp) << c.file;
    }
    wztest::LogCapture log(3);
    SysInfo_SetPlaceId("999");
    int32_t p = 0;
    uint64_t e = 0;
    EXPECT_EQ(Rankinginfo::ReadStoreRankFile(1, 0, &p, &e), 99999);
    EXPECT_TRUE(log.Contains("ランキングファイルが開けませんでした"));
}

TEST_F(RankingInfo, TheGenreFilesFirstAndTenthPlaces)
{
    drives->Delivered("zanteigenrerank_3.txt", "2026/12/5\n0 900\n1 800\n9 300\n10 200\n");
    drives->Delivered("zanteigenrerank_8.txt", "2026/12/5\n0 900\nx\n9 300\n");
    struct Case {
        int32_t genre, points, top, tenth;
    } cases[] = {
        {3, 100, 900, 300}, // read through the tenth place
        {3, 850, 900, 0},   // stopped at place 1
        {12, 100, 900, 0},  // genre 12 reads file 8, whose broken line ends it
        {5, 100, 1, 0},     // no file: the defaults
    };
    for (const Case& c : cases) {
        int32_t top = -5, tenth = -5;
        Rankinginfo::ReadGenreRankFile(c.genre, c.points, &top, &tenth);
        EXPECT_EQ(top, c.top) << c.genre << " " << c.points;
        EXPECT_EQ(tenth, c.tenth) << c.genre << " " << c.points;
    }
}

TEST_F(RankingInfo, TheStorePageFromTheServersPosition)
{
    struct Case {
        int32_t rankV3, position, shown, rank, band;
    } cases[] = {
        {14, 0, 0, 0, 0}, {15, 0, 1, 1, 0}, {15, 2, 1, 3, 1}, {15, 9, 1, 10, 2}, {15, 49, 1, 50, 3}, {15, 50, 0, 51, 4},
    };
    for (const Case& c : cases) {
        Status().RankV3 = uint8_t(c.rankV3);
        Own().m_iThirdRank = c.position;
        int32_t shown = -1;
        auto s = Prepared(0, &shown);
        EXPECT_EQ(shown, c.shown) << c.rankV3 << " " << c.position;
        if (c.rankV3 >= 15) {
            EXPECT_EQ(s->m_iPageKind, 0);
            EXPECT_EQ(s->m_iRank, c.rank);
            EXPECT_EQ(s->m_iRankBand, c.band);
            EXPECT_STREQ(s->m_szMessage, "");
        }
    }
}

TEST_F(RankingInfo, TheProvisionalStorePagesMessages)
{
    Own().m_iThirdRank = -1;
    struct Case {
        int32_t rankV3, power;
        uint64_t exp;
        const char* file;
        int32_t shown, rank;
        const char* message;
    } cases[] = {
        {40, 500, 0, "0 100 0\n", 1, 1, "SHOP  １位を死守しろ！"},
        {40, 500, 0, "0 900 0\n5 100 0\n", 1, 4, "SHOP  １位を目指せ！"},
        // place 12 between 11 and 12; tenth place 5 above the player
        {40, 500, 0, "9 505 0\n11 501 0\n12 400 0\n", 1, 13, "あと6万パワーで暫定トップテン入り！"},
        {40, 500, 0, "9 601 0\n11 501 0\n12 400 0\n", 1, 13, "目指せ店舗トップテン！"},
        // below grade 40 by Exp: tenth place 250 above
        {39, 0, 1000, "9 0 1250\n11 0 1100\n12 0 900\n", 1, 13, "あと251Ｇで暫定トップテン入り！"},
        {39, 0, 1000, "9 0 200000\n11 0 1100\n12 0 900\n", 1, 13, "目指せ店舗トップテン！"},
        {39, 0, 1000, "9 5 0\n11 0 1100\n12 0 900\n", 1, 13, "目指せ店舗トップテン！"},
        {40, 5, 0, "50 100 0\n51 1 0\n", 0, 52, ""},
    };
    for (const Case& c : cases) {
        Status().RankV3 = uint8_t(c.rankV3);
        Status().Power = uint32_t(c.power);
        Status().Exp = c.exp;
        StoreFile(c.file);
        int32_t shown = -1;
        auto s = Prepared(0, &shown);
        EXPECT_EQ(s->m_iPageKind, 1);
        EXPECT_EQ(shown, c.shown) << c.file;
        EXPECT_EQ(s->m_iRank, c.rank) << c.file;
        EXPECT_STREQ(s->m_szMessage, c.message) << c.file;
    }
}

TEST_F(RankingInfo, TheGenrePageChoosesAndWaitsForTheThirdDay)
{
    drives->Delivered("zanteigenrerank_2.txt", "2026/12/5\n0 300\n9 100\n");
    drives->Delivered("zanteigenrerank_4.txt", "2026/12/5\n0 300\n9 100\n");
    GenreQuizPlayData* g = Own().m_ServData.m_Genre;
    // Genres 2 and 4: the same rank and points; 4 answers better.
    g[2].GPMaxMonth = g[4].GPMaxMonth = 320;
    g[2].NumMonth = g[4].NumMonth = 10;
    g[2].CorrectMonth = 5;
    g[4].CorrectMonth = 8;
    g[6].GPMaxMonth = 900; // more points, but out of the list
    Own().m_aGenreRank2[2] = Own().m_aGenreRank2[4] = 4;
    {
        wztest::ScopedManualClock clock(wztest::JapanMicro(2026, 12, 15, 12, 0, 0));
        int32_t shown = -1;
        auto s = Prepared(1, &shown);
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(s->m_iGenre, 4);
        EXPECT_EQ(s->m_iRank, 5);
        EXPECT_EQ(s->m_iRankBand, 2);
        EXPECT_STREQ(s->m_szMessage, "あと0ptで暫定１位！"); // 300 - 320 + 1 becomes 0
        g[4].CorrectMonth = 5;                               // equal rates: the lower genre
        s = Prepared(1, &shown);
        EXPECT_EQ(s->m_iGenre, 2);
        Own().m_aGenreRank2[2] = 0;
        s = Prepared(1, &shown);
        EXPECT_STREQ(s->m_szMessage, "ランキング １位を死守しろ！");
        Own().m_aGenreRank2[2] = 30;
        Own().m_aGenreRank2[4] = 30;
        s = Prepared(1, &shown);
        EXPECT_EQ(s->m_iRankBand, 3);
        EXPECT_STREQ(s->m_szMessage, "あと0ptで暫定トップテン入り！");
        Own().m_aGenreRank2[2] = Own().m_aGenreRank2[4] = 100; // rank 101
        s = Prepared(1, &shown);
        EXPECT_EQ(shown, 0);
        Own().m_aGenreRank2[2] = Own().m_aGenreRank2[4] = 4;
    }
    struct When {
        int32_t day, hour, minute, shown;
    } whens[] = {{1, 12, 0, 0}, {2, 6, 59, 0}, {2, 7, 0, 1}, {3, 0, 0, 1}};
    for (const When& w : whens) {
        wztest::ScopedManualClock clock(wztest::JapanMicro(2026, 12, w.day, w.hour, w.minute, 0));
        int32_t shown = -1;
        Prepared(1, &shown);
        EXPECT_EQ(shown, w.shown) << w.day << " " << w.hour << ":" << w.minute;
    }
    for (int32_t i = 0; i < 8; ++i) {
        g[i].GPMaxMonth = 0;
    }
    int32_t shown = -1;
    Prepared(1, &shown);
    EXPECT_EQ(shown, 0); // no genre points
}

TEST_F(RankingInfo, DigitsWithoutLeadingZeros)
{
    // Exp 0 shows a single 0; Exp 9999999999 all ten places.
    env.Step();
    ranktest::DigitRecorder unused;
    Status().RankV3 = 20;
    Own().m_iThirdRank = 0;
    auto s = std::make_unique<Rankinginfo>(nullptr);
    for (int n = 0; n < 60 && !DataBankMgr_IsLoaded(RANKINGINFO_BANK); ++n) {
        env.Step();
    }
    ASSERT_EQ(DataBankMgr_IsLoaded(RANKINGINFO_BANK), 1);
    ASSERT_EQ(s->PreparePage(), 1);
    s->SetupLayout();
    EXPECT_EQ(s->m_sprGold.IsVisible(), 1);
    EXPECT_EQ(s->m_sprQuizPower.IsVisible(), 0);
    EXPECT_EQ(s->m_sprRank.GetClip(), 0); // rank 1: clip 0 frame 0
    EXPECT_EQ(int32_t(s->m_sprRank.GetFrame()), 0);
    s->m_ullExp = 9999999999ull;
    s->SetupLayout();
    EXPECT_EQ(s->m_sprGold.GetClip(), 9);
    EXPECT_EQ(int32_t(s->m_sprGold.GetFrame()), 9);
    s->m_ullExp = 0;
    s->SetupLayout();
    EXPECT_EQ(s->m_sprGold.GetClip(), 0);
    EXPECT_EQ(int32_t(s->m_sprGold.GetFrame()), 0);
}

// What the place and the Exp show on the development sprites (tools/devdata/rankingdata.h): the
// place's digits ones first, the first and second places on their own clip (its frame the place
// less one) without a digit clip, the places above the number's leading digit none.
TEST_F(RankingInfo, ThePlaceAndTheExpShowTheirDigitsAndNoPlaceAboveThem)
{
    env.Step();
    const struct {
        int32_t rank;
        uint64_t exp;
        std::vector<int32_t> rankDigits, expDigits; // ones first
    } kCases[] = {{1, 0, {1}, {0}},
                  {2, 7, {2}, {7}},
                  {6, 3000, {6}, {0, 0, 0, 3}},
                  {23, 1234567890, {3, 2}, {0, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
                  {100, 9999999999ull, {0, 0, 1}, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9}}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "rank " << c.rank << ", Exp " << c.exp);
        auto s = std::make_unique<Rankinginfo>(nullptr);
        for (int n = 0; n < 60 && !DataBankMgr_IsLoaded(RANKINGINFO_BANK); ++n) {
            env.Step();
        }
        ASSERT_EQ(DataBankMgr_IsLoaded(RANKINGINFO_BANK), 1);
        s->m_iPageKind = 0;
        s->m_ucRankV3 = 20;
        s->m_iRank = c.rank;
        s->m_iRankBand = Rankinginfo_StoreBand(uint32_t(c.rank));
        s->m_ullExp = c.exp;
        s->SetupLayout();
        wztest::ExpectDigitPlaces(s->m_sprRank, 1, 3, c.rankDigits);
        wztest::ExpectDigitPlaces(s->m_sprGold, 1, 10, c.expDigits);
    }
}

// The genre page names its genre: the name sprite shows the chosen genre's frame of clip 3 (the
// development data's plate of that genre's name, tools/devdata/rankingdata.h) through its entry and
// while it holds.
TEST_F(RankingInfo, TheGenrePageShowsTheChosenGenresName)
{
    Status().RankV3 = 14; // no store page
    for (const int32_t genre : {0, 4, 7}) {
        SCOPED_TRACE(testing::Message() << "genre " << genre);
        for (int32_t g = 0; g < 8; ++g) {
            Own().m_ServData.m_Genre[g].GPMaxMonth = g == genre ? 320 : 0;
            Own().m_aGenreRank2[g] = g == genre ? 4 : -1;
        }
        Rankinginfo_Create(env.Controller());
        Rankinginfo* s = Rankinginfo_Get();
        ASSERT_NE(s, nullptr);
        for (int n = 0; n < 100 && s->m_Phase.Phase() != RANKINGINFO_SHOW; ++n) {
            env.Step();
        }
        ASSERT_EQ(s->m_Phase.Phase(), RANKINGINFO_SHOW);
        ASSERT_EQ(s->m_iPage, 1);
        for (const int frames : {1, 40}) { // entering, then holding
            env.Step(frames);
            EXPECT_EQ(s->m_sprGenreName.IsVisible(), 1);
            EXPECT_EQ(wztest::CellOf(&s->m_sprGenreName, 1), genre) << "after " << frames;
        }
        Rankinginfo_Delete();
        env.Step();
    }
}

TEST_F(RankingInfo, PagesFrameByFrameAndTheSkipBar)
{
    EXPECT_EQ(Rankinginfo_IsFinished(), 1);
    Status().RankV3 = 20;
    Own().m_iThirdRank = 0; // the store page, rank 1; no genre points: the genre page skipped
    Rankinginfo_Create(env.Controller());
    Rankinginfo* s = Rankinginfo_Get();
    ASSERT_NE(s, nullptr);
    Rankinginfo_Create(env.Controller());
    EXPECT_EQ(Rankinginfo_Get(), s); // a second create does nothing
    int n = 0;
    while (s->m_Phase.Phase() == RANKINGINFO_PREPARE && n < 100) {
        env.Step();
        ++n;
    }
    ASSERT_EQ(s->m_Phase.Phase(), RANKINGINFO_SHOW);
    EXPECT_EQ(Rankinginfo_IsFinished(), 0);
    bool played = false;
    for (const auto& c : env.Sounds().Calls()) {
        played = played || c.path == "se/yoro_window.adx";
    }
    EXPECT_TRUE(played);
    // A touch before 60 frames does nothing; after them it starts the leave.
    for (int i = 0; i < 29; ++i) {
        env.Step();
    }
    env.Press(wztest::SWITCH_A, 2); // the panel's touch
    env.Step(2);
    EXPECT_EQ(s->m_Phase.Phase(), RANKINGINFO_SHOW);
    while (s->m_Phase.Frames() <= 61.0f) {
        env.Step();
    }
    env.Press(wztest::SWITCH_A, 2); // the panel's touch
    env.Step(2);
    EXPECT_EQ(s->m_Phase.Phase(), RANKINGINFO_CLOSE);
    EXPECT_EQ(s->m_sprBase.GetClip(), 1);
    n = 0;
    while (Rankinginfo_IsFinished() == 0 && n < 200) {
        env.Step();
        ++n;
    }
    EXPECT_EQ(s->m_iPage, 2);
    EXPECT_GE(n, 59);
    Rankinginfo_Delete();
    EXPECT_EQ(Rankinginfo_Get(), nullptr);
}

// Both pages untouched: each shows for more than 600 frames and leaves for more than 60, the next
// page prepared in the frame after; then the screen is finished.
TEST_F(RankingInfo, BothPagesUntouchedHoldTheirFramesOneAfterAnother)
{
    Status().RankV3 = 20;
    Own().m_iThirdRank = 0;
    Own().m_ServData.m_Genre[4].GPMaxMonth = 320;
    Own().m_aGenreRank2[4] = 4;
    wztest::PhaseRecorder phases;
    Rankinginfo_Create(env.Controller());
    Rankinginfo* s = Rankinginfo_Get();
    int n = 0;
    for (; Rankinginfo_IsFinished() == 0 && n < 3000; ++n) {
        env.Step();
    }
    ASSERT_LT(n, 3000);
    const wztest::PhaseCourse want = {
        {"show", 600 + 1}, {"close", 60 + 1}, {"prepare", 1}, {"show", 600 + 1}, {"close", 60 + 1}};
    EXPECT_EQ(wztest::PhaseTrace(phases, "Rankinginfo", "show"), want);
    EXPECT_EQ(s->m_iPage, 2);
}

TEST_F(RankingInfo, WithoutTouchAPageHolds600Frames)
{
    Status().RankV3 = 20;
    Own().m_iThirdRank = 0;
    Rankinginfo_Create(env.Controller());
    Rankinginfo* s = Rankinginfo_Get();
    while (s->m_Phase.Phase() == RANKINGINFO_PREPARE) {
        env.Step();
    }
    int n = 0;
    while (s->m_Phase.Phase() == RANKINGINFO_SHOW && n < 1000) {
        env.Step();
        ++n;
    }
    EXPECT_NEAR(n, 600, 2);
}

} // namespace
