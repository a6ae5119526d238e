// genreranking_test.cpp -- the genre master ranking: its file (nine children, the slots by
// section name, the lists' limits and clamps, the fallback over a cleared table), the result
// period's files and month, and the screen frame by frame through the eight genres
#include "screens/ranking/genreranking.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "resource/databank.h"
#include "screens/ranking/rankevent.h"
#include "screens/ranking/ranking_testing.h"
#include "testing/screenkit.h"
#include "tools/devdata/rankingdata.h"

namespace {

using wzdev::RankingNode;
using wzdev::RankingSection;
using wzdev::RankNum;
using wzdev::RankText;

// The index here is the genre slot the parser fills from the section: 7 is the hobby list, 8 the
// special one. Tests name sections by index, so the order has to match the slots of
// g_GenreRankTable.
const char* const kSections[] = {"RANKDATA_GENRE_SCIENCE",       "RANKDATA_GENRE_LANGUAGE",  "RANKDATA_GENRE_SOCIETY",
                                 "RANKDATA_GENRE_ENTERTAINMENT", "RANKDATA_GENRE_ANIMEGAME", "RANKDATA_GENRE_SPORTS",
                                 "RANKDATA_GENRE_FASHION",       "RANKDATA_GENRE_HOBBY",     "RANKDATA_GENRE_SPECIAL"};

// The children stand in the order the parser reads them. As the clamp test shows, last, points,
// grade and rate arrive in m_iLastPos, m_iMaxPt, m_iRank and m_iGetPtRate, and the sixth child,
// 1234 here, in m_iPower.
RankingNode Player(const std::string& name, int64_t last, int64_t points, int64_t grade, const char* rate = "50.5")
{
    return {"PLDATA",
            "gnrank",
            {RankText(name), RankText("TOKYO"), RankNum(last), RankNum(points), RankNum(grade), RankNum(1234),
             RankText(rate)}};
}

// Entry i is named prefix plus i + 1 and has i + 1 as its last position and 1000 - i points, so a
// name tells both the file and the rank: with prefix "P", entry 9 is "P10" with 991 points.
RankingSection List(const char* section, int32_t count, const std::string& prefix)
{
    RankingSection s{section, {}};
    for (int32_t i = 0; i < count; ++i) {
        s.entries.push_back(Player(prefix + std::to_string(i + 1), i + 1, 1000 - i, 10));
    }
    return s;
}

// DATEDATA and the sections given (by index into kSections), ten players each.
std::string GenreFile(const std::vector<int>& sections, const std::string& prefix = "P", int32_t count = 10)
{
    // The date section counts as a child too, so eight sections make the nine children that the
    // parser accepts.
    std::vector<RankingSection> all = {wzdev::RankingDates({{2026, 12, 1}})};
    for (int k : sections) {
        all.push_back(List(kSections[k], count, prefix));
    }
    return wzdev::RankingFileText(all);
}

// Each test starts with the ranking bank loaded and fresh file drives, and puts the files it needs
// on the drives before it creates a screen or calls LoadAt. The genre table and the date are
// program-wide and outlive a test, so a check means something only after a load or parse of its
// own.
class GenreRanking : public ::testing::Test {
protected:
    GenreRanking()
    {
        wzbank::Drive drive;
        wzdev::AddRankingBanks(&drive);
        env.UseBanks(drive);
        DataBankMgr_ReqLoad(RANKING_BANK, 0, 0);
        for (int n = 0; n < 20 && !DataBankMgr_IsLoaded(RANKING_BANK); ++n) {
            env.Step();
        }
        drives = std::make_unique<ranktest::Drives>();
    }
    ~GenreRanking() override
    {
        GenreRanking_Kill();
        // One more frame after the kill, while env and drives still stand: the members are
        // destroyed only after this body.
        env.Step();
    }
    // A screen made at this Japan time loads its files.
    void LoadAt(int32_t day, int32_t hour, int32_t minute)
    {
        wztest::ScopedManualClock clock(wztest::JapanMicro(2026, 12, day, hour, minute, 0));
        // No frame is run: the screen has no parent and LoadGenreRanking is called directly. The
        // list goes to the global table and stays readable after s is gone, but m_iResult belongs
        // to s and has to be copied out.
        CGenreRanking s(nullptr);
        s.LoadGenreRanking();
        result = s.m_iResult;
    }
    wztest::ScreenEnv env;
    std::unique_ptr<ranktest::Drives> drives;
    int32_t result = -1;
};

TEST_F(GenreRanking, TheFilesSlotsAndRules)
{
    const std::vector<int> eight = {0, 1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(CGenreRanking::ParseGenreRanking(GenreFile(eight).c_str()), 1);
    EXPECT_STREQ(g_GenreRankTable[7][9].m_szName, "P10");
    EXPECT_EQ(g_iRankMonth, 12);
    // The development data's shipped file.
    EXPECT_EQ(CGenreRanking::ParseGenreRanking(wzdev::GenreRankFileText().c_str()), 1);
    EXPECT_EQ(g_GenreRankTable[7][9].m_iMaxPt, 2100);
    // Eight children: refused.
    EXPECT_EQ(CGenreRanking::ParseGenreRanking(GenreFile({0, 1, 2, 3, 4, 5, 6}).c_str()), 0);

    // The special genre in place of the hobby list fills slot 8; the hobby slot stays cleared.
    drives->Delivered("latestgenrerank.txt", GenreFile({0, 1, 2, 3, 4, 5, 6, 8}, "S"));
    // The 15th at noon lies outside the result period, so the file without "result" in its name is
    // the one read.
    LoadAt(15, 12, 0);
    EXPECT_STREQ(g_GenreRankTable[8][0].m_szName, "S1");
    EXPECT_STREQ(g_GenreRankTable[7][0].m_szName, "---");
    EXPECT_EQ(g_GenreRankTable[7][3].m_iPos, 3);

    // An "ID" section among the nine is passed over; a list of three fills entries 0-2.
    std::vector<RankingSection> s = {wzdev::RankingDates({{2026, 11, 1}}), wzdev::RankingId(7)};
    // The date, the ID and seven lists make nine children again.
    for (int k = 0; k < 7; ++k) {
        s.push_back(List(kSections[k], k == 0 ? 3 : 10, "I"));
    }
    drives->Delivered("latestgenrerank.txt", wzdev::RankingFileText(s));
    LoadAt(15, 12, 0);
    EXPECT_STREQ(g_GenreRankTable[0][2].m_szName, "I3");
    EXPECT_STREQ(g_GenreRankTable[0][3].m_szName, "---");
    EXPECT_EQ(g_iRankMonth, 11);
}

TEST_F(GenreRanking, ClampsWithTheirLines)
{
    std::vector<RankingSection> s = {wzdev::RankingDates({{2026, 12, 1}})};
    for (int k = 0; k < 8; ++k) {
        s.push_back(List(kSections[k], 10, "C"));
    }
    // s[0] is the date section, so s[1] is the first genre, slot 0. Its first player breaks the
    // limits of last position, points and grade, its second those of power and rate.
    s[1].entries[0] = Player("A", 1001, 100000, 51, "85.5");
    s[1].entries[1] = {
        "PLDATA",
        "gnrank",
        {RankText("B"), RankText("X"), RankNum(2), RankNum(5), RankNum(5), RankNum(1000000), RankText("100.5")}};
    wztest::LogCapture log(3);
    ASSERT_EQ(CGenreRanking::ParseGenreRanking(wzdev::RankingFileText(s).c_str()), 1);
    const ranking::RankingEntry& a = g_GenreRankTable[0][0];
    EXPECT_EQ(a.m_iRank, 0);
    EXPECT_EQ(a.m_iLastPos, -1);
    EXPECT_EQ(a.m_iMaxPt, 99999);
    EXPECT_EQ(a.m_iGetPtRate, 8505);
    EXPECT_EQ(g_GenreRankTable[0][1].m_iPower, 999999);
    EXPECT_EQ(g_GenreRankTable[0][1].m_iGetPtRate, 10000);
    for (const char* line : {"GENRE RANKING : illegal rank", "GENRE RANKING : illegal m_iMaxPt",
                             "GENRE RANKING : illegal m_iPower", "GENRE RANKING : illegal m_iGetPtRate"}) {
        EXPECT_TRUE(log.Contains(line)) << line;
    }
}

TEST_F(GenreRanking, TheShippedFileIsReadOverWhatARefusedFileFilled)
{
    // The delivered file's first list is read, its second has eleven entries.
    std::vector<RankingSection> s = {wzdev::RankingDates({{2026, 12, 1}}), List(kSections[0], 10, "L"),
                                     List(kSections[1], 11, "L")};
    for (int k = 2; k < 8; ++k) {
        s.push_back(List(kSections[k], 10, "L"));
    }
    drives->Delivered("latestgenrerank.txt", wzdev::RankingFileText(s));
    // Eight sections are needed for the child count, so the special genre stands twice. Genres 0
    // and 1 are left out, which shows that the fallback does not touch what the refused file left
    // in their slots.
    drives->Shipped("defaultgenrerank.txt", GenreFile({2, 3, 4, 5, 6, 7, 8, 8}, "D"));
    LoadAt(15, 12, 0);
    EXPECT_STREQ(g_GenreRankTable[0][0].m_szName, "L1") << "the refused file's first list stays";
    EXPECT_STREQ(g_GenreRankTable[1][0].m_szName, "---") << "the list of eleven is not read";
    EXPECT_STREQ(g_GenreRankTable[2][0].m_szName, "D1");
    // A shipped file refused part-way too: both files' lists stand as far as they were read.
    std::vector<RankingSection> d = {wzdev::RankingDates({{2026, 11, 1}}), List(kSections[2], 10, "D"),
                                     List(kSections[3], 11, "D")};
    // These six lists bring the file to its nine children, so it is refused only at the list of
    // eleven. Slot 4 comes after that list and stays cleared.
    for (int k : {4, 5, 6, 7, 8, 8}) {
        d.push_back(List(kSections[k], 10, "D"));
    }
    drives->Shipped("defaultgenrerank.txt", wzdev::RankingFileText(d));
    LoadAt(15, 12, 0);
    EXPECT_STREQ(g_GenreRankTable[0][0].m_szName, "L1");
    EXPECT_STREQ(g_GenreRankTable[2][0].m_szName, "D1");
    EXPECT_STREQ(g_GenreRankTable[4][0].m_szName, "---");
    EXPECT_EQ(g_iRankMonth, 11) << "the date of the file read last";
    // Neither file: the cleared table and the date 2010/7.
    drives = std::make_unique<ranktest::Drives>();
    LoadAt(15, 12, 0);
    EXPECT_STREQ(g_GenreRankTable[2][0].m_szName, "---");
    EXPECT_EQ(g_iRankYear, 2010);
    EXPECT_EQ(g_iRankMonth, 7);
}

TEST_F(GenreRanking, TheResultPeriodChoosesTheFiles)
{
    drives->Delivered("latestgenrerankresult.txt", GenreFile({0, 1, 2, 3, 4, 5, 6, 7}, "R"));
    drives->Delivered("latestgenrerank.txt", GenreFile({0, 1, 2, 3, 4, 5, 6, 7}, "N"));
    struct When {
        int32_t day, hour, minute;
        const char* first;
    } whens[] = {{1, 0, 0, "R1"}, {10, 23, 59, "R1"}, {11, 6, 59, "R1"}, {11, 7, 0, "N1"}, {20, 12, 0, "N1"}};
    // The times stand on both sides of the last edge: 06:59 on the 11th is still in the result
    // period, 07:00 no longer. Both files are delivered, so the first letter of the first name
    // tells which was read, and m_iResult must agree.
    for (const When& w : whens) {
        LoadAt(w.day, w.hour, w.minute);
        EXPECT_STREQ(g_GenreRankTable[0][0].m_szName, w.first) << w.day << " " << w.hour << ":" << w.minute;
        EXPECT_EQ(result, w.first[0] == 'R' ? 1 : 0);
    }
}

TEST_F(GenreRanking, EightGenresInTurnThenFinished)
{
    drives->Delivered("latestgenrerank.txt", GenreFile({0, 1, 2, 3, 4, 5, 6, 7}));
    wztest::ScopedManualClock clock(wztest::JapanMicro(2026, 12, 20, 12, 0, 0));
    // Without a screen the answer is 1 as well, so a caller may ask before creating one.
    EXPECT_EQ(GenreRanking_IsEnd(), 1);
    GenreRanking_Create(env.Controller());
    CGenreRanking* s = GenreRanking_Get();
    ASSERT_NE(s, nullptr);
    GenreRanking_Create(env.Controller());
    EXPECT_EQ(GenreRanking_Get(), s);
    std::vector<int32_t> genres;
    int n = 0;
    // The limit stops a screen that does not finish; the checks after the loop then fail instead
    // of the test hanging.
    for (; n < 20000 && !GenreRanking_IsEnd(); ++n) {
        env.Step();
        if (s->m_Phase.Phase() == GENRERANKING_LIST && (genres.empty() || genres.back() != s->m_iGenre)) {
            genres.push_back(s->m_iGenre);
            EXPECT_EQ(s->m_Rows[0].m_pEntry, &g_GenreRankTable[s->m_iGenre][0]);
        }
        EXPECT_NE(s->m_Phase.Phase(), GENRERANKING_MASTER) << "no master outside the result period";
    }
    EXPECT_EQ(genres, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(s->m_Phase.Phase(), GENRERANKING_END);
    EXPECT_EQ(g_iRankMonth, 12);
    GenreRanking_Kill();
    EXPECT_EQ(GenreRanking_Get(), nullptr);
    EXPECT_EQ(GenreRanking_IsEnd(), 1);
}

// Each list holds 400 frames: on the 401st of its phase the list base starts its leaving clip. Its
// rows stand still for 75 frames (their entering wait not counted down) and go on from the 76th.
TEST_F(GenreRanking, AListHoldsFourHundredFramesThenLeaves)
{
    drives->Delivered("latestgenrerank.txt", GenreFile({0, 1, 2, 3, 4, 5, 6, 7}));
    wztest::ScopedManualClock clock(wztest::JapanMicro(2026, 12, 20, 12, 0, 0));
    GenreRanking_Create(env.Controller());
    CGenreRanking* s = GenreRanking_Get();
    // The loop ends right after the step that entered the list phase, so the list's frames are
    // counted from the next step on.
    for (int n = 0; n < 2000 && s->m_Phase.Phase() != GENRERANKING_LIST; ++n) {
        env.Step();
    }
    ASSERT_EQ(s->m_Phase.Phase(), GENRERANKING_LIST);
    const CSprite& plate = s->m_Rows[0].m_Plate;
    const float wait = plate.GetDelay();
    ASSERT_GT(wait, 1.0f) << "the first row enters after a wait";
    env.Step(75);
    EXPECT_EQ(plate.GetDelay(), wait) << "the rows stand still for 75 frames";
    env.Step();
    EXPECT_EQ(plate.GetDelay(), wait - 1.0f) << "and count from the 76th";
    int frames = 76;
    // Clip 1 is the leaving clip of the list base. The count goes on from the 76 steps already
    // made, and the limit keeps a list that does not leave from hanging the test.
    while (s->m_ListBase.GetClip() != 1 && frames < 1000) {
        env.Step();
        ++frames;
    }
    EXPECT_EQ(frames, 401);
}

TEST_F(GenreRanking, TheResultPeriodPresentsEachMaster)
{
    drives->Delivered("latestgenrerankresult.txt", GenreFile({0, 1, 2, 3, 4, 5, 6, 7}));
    wztest::ScopedManualClock clock(wztest::JapanMicro(2026, 12, 5, 12, 0, 0));
    GenreRanking_Create(env.Controller());
    CGenreRanking* s = GenreRanking_Get();
    int masters = 0;
    // The master's name and points fade in from -4.5 by 0.065 a frame of the presentation: unseen
    // for its first 69 frames, then at (0.065 k - 4.5) x 255 in its frame k (master, k: alpha).
    std::map<std::pair<int, int>, uint32_t> alpha;
    int since = -1;
    for (int n = 0; n < 30000 && !GenreRanking_IsEnd(); ++n) {
        const int32_t before = s->m_Phase.Phase();
        env.Step();
        // The step that enters the presentation is its frame 0: the texts exist from here on, and
        // the first recorded alpha is that of frame 1.
        if (before == GENRERANKING_LIST && s->m_Phase.Phase() == GENRERANKING_MASTER) {
            ++masters;
            ASSERT_NE(s->m_pNameTex, nullptr);
            EXPECT_STREQ(s->m_szMasterName, "P1");
            EXPECT_STREQ(s->m_szMasterPoints, "1000pt");
            since = 0;
        } else if (since >= 0 && s->m_Phase.Phase() == GENRERANKING_MASTER) {
            ++since;
            EXPECT_EQ(s->m_pNameTex->colourA, s->m_pPointTex->colourA);
            alpha[{masters, since}] = s->m_pNameTex->colourA >> 24;
        }
    }
    ASSERT_GE(alpha.size(), 8u * 75u) << "presentations long enough to show their texts";
    for (const auto& [mk, a] : alpha) {
        const int k = mk.second;
        // Frame 69 gives 4.485 - 4.5, below 0, so 0; frame 70 gives 0.05 x 255 = 12.75; frame 84
        // gives 244.8. The line is not capped at 255, so a presentation of 85 frames or more would
        // fail here. The tolerance of 1 takes up the rounding to a whole alpha.
        const double expected = k <= 69 ? 0.0 : (0.065 * k - 4.5) * 255.0;
        EXPECT_NEAR(double(a), expected, 1.0) << "master " << mk.first << ", frame " << k;
    }
    EXPECT_EQ(masters, 8);
    // The file says 12; in the result period the month is set back by one.
    EXPECT_EQ(g_iRankMonth, 11) << "the closed month is shown";
    EXPECT_EQ(s->m_Rows[0].m_iHideArrow, 1);
}

} // namespace
