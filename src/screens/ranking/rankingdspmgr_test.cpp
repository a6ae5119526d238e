// rankingdspmgr_test.cpp -- the ranking display manager stepped frame by frame: its pages and
// their lengths with both files, the pages it skips without data, the pair rows' grade forms and
// position changes, the texts as plain text, the entry points
#include "screens/ranking/rankingdspmgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "resource/databank.h"
#include "screens/ranking/ranking_testing.h"
#include "testing/screenkit.h"
#include "tools/devdata/rankingdata.h"

namespace {

using wzdev::RankingSection;
using wzdev::RankingValue;
using wzdev::RankNum;
using wzdev::RankText;

// A pair entry: last position, the grade (tens and ones children), the names.
std::vector<RankingValue> Pair(int32_t last, int32_t grade, const std::string& name)
{
    std::vector<RankingValue> v(19, RankNum(0));
    v[0] = RankNum(last);
    v[3] = RankText(name);
    v[4] = RankNum(1);
    v[8] = RankText(name + "B");
    v[9] = RankNum(2);
    v[14] = RankNum(grade / 10);
    v[15] = RankNum(grade % 10);
    v[16] = RankText("S1#S2");
    v[17] = RankText("pl");
    v[18] = RankText("50.5");
    return v;
}
std::string PairFile(const std::vector<std::vector<RankingValue>>& pairs)
{
    RankingSection list{"PAIR", {}};
    for (const auto& p : pairs) {
        list.entries.push_back({"PLDATA", "prrank", p});
    }
    return wzdev::RankingFileText({wzdev::RankingDates({{2026, 12, 2}}), list});
}

class RankingDsp : public ::testing::Test {
public:
    struct Page {
        int frame, stage, kind, pairBase;
    };

protected:
    RankingDsp()
    {
        wzbank::Drive drive;
        wzdev::AddRankingBanks(&drive);
        env.UseBanks(drive);
        // In before the test's drives take "data+" over (as the attract's national page leaves it).
        DataBankMgr_ReqLoad(RANKING_BANK, 0, 0);
        for (int n = 0; n < 20 && !DataBankMgr_IsLoaded(RANKING_BANK); ++n) {
            env.Step();
        }
        drives = std::make_unique<ranktest::Drives>();
    }
    ~RankingDsp() override
    {
        RankingDspMgr_Kill();
        env.Step();
    }
    // The manager's pages as they begin: (frame, stage, page kind, pair base), frame by frame
    // until it has finished or the frames ran out.
    std::vector<Page> Run(int frames)
    {
        std::vector<Page> pages;
        RankingDspMgr* m = RankingDspMgr_Create(env.Controller());
        int stage = -1, kind = -1, pair = -1, list = -1;
        for (int f = 1; f <= frames && !RankingDspMgr_IsFinished(); ++f) {
            env.Step();
            if (m->m_Phase.Phase() != stage || m->m_iPageKind != kind || m->m_iPairBase != pair ||
                m->m_iShownList != list) {
                stage = m->m_Phase.Phase();
                kind = m->m_iPageKind;
                pair = m->m_iPairBase;
                list = m->m_iShownList;
                pages.push_back({f, stage, kind, pair});
            }
        }
        return pages;
    }
    wztest::ScreenEnv env;
    std::unique_ptr<ranktest::Drives> drives;
};

// Where a page of the kind begins: a pro list as stage 2 begins, a pair page as its rows lower the
// pair position base.
bool PageStart(const RankingDsp::Page& p, const RankingDsp::Page* before, int kind)
{
    if (p.stage != RANKINGDSP_PAGE || p.kind != kind) {
        return false;
    }
    if (kind != RANKINGDSP_PAIR) {
        return before == nullptr || before->stage != RANKINGDSP_PAGE;
    }
    return before != nullptr && p.pairBase != before->pairBase && p.pairBase < 50;
}

// The frames between the starts of the pages of kind `kind`.
std::vector<int> Lengths(const std::vector<RankingDsp::Page>& pages, int kind)
{
    std::vector<int> starts;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (PageStart(pages[i], i > 0 ? &pages[i - 1] : nullptr, kind)) {
            starts.push_back(pages[i].frame);
        }
    }
    std::vector<int> out;
    for (size_t i = 1; i < starts.size(); ++i) {
        out.push_back(starts[i] - starts[i - 1]);
    }
    return out;
}

TEST_F(RankingDsp, BothFilesRunIntrosListsRookieStepsAndPairPagesToTheFinishedFlag)
{
    drives->Delivered("latestweeklyrankresult.txt", wzdev::ProRankFileText());
    drives->Delivered("latestpairrank.txt", wzdev::PairRankFileText());
    const std::vector<Page> pages = Run(20000);
    ASSERT_EQ(RankingDspMgr_IsFinished(), 1);
    RankingDspMgr* m = RankingDspMgr_Get();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->m_iProHasData[5], 1);
    // Intro 300, six lists of 620 in two groups of three, a three-frame rookie step after each, the
    // pair intro 300, pages of 535 and the last of 885: within a few frames of each.
    const int total = 300 + 3 * 620 + 3 + 300 + 3 * 620 + 3 + 300 + 4 * 535 + 885;
    EXPECT_NEAR(pages.back().frame, total, 24);
    int proPages = 0, pairPages = 0, rookie = 0;
    for (size_t i = 0; i < pages.size(); ++i) {
        const Page* before = i > 0 ? &pages[i - 1] : nullptr;
        proPages += PageStart(pages[i], before, RANKINGDSP_PRO);
        pairPages += PageStart(pages[i], before, RANKINGDSP_PAIR);
        rookie += PageStart(pages[i], before, RANKINGDSP_ROOKIE);
    }
    EXPECT_EQ(proPages, 6);
    EXPECT_EQ(rookie, 2);
    EXPECT_EQ(pairPages, 5);
    for (int len : Lengths(pages, RANKINGDSP_PAIR)) {
        EXPECT_NEAR(len, 535, 3);
    }
    const std::vector<int> pro = Lengths(pages, RANKINGDSP_PRO);
    ASSERT_EQ(pro.size(), 5u);
    EXPECT_NEAR(pro[0], 620, 3);
    EXPECT_NEAR(pro[2], 620 + 3 + 300, 6); // the rookie step and the second group's intro between
}

TEST_F(RankingDsp, WithoutFilesEveryPageIsSkippedAndTheEntryPointsHoldWithoutAManager)
{
    EXPECT_EQ(RankingDspMgr_IsFinished(), 1);
    RankingDspMgr_Kill(); // nothing to kill
    RankingDspMgr* m = RankingDspMgr_Create(env.Controller());
    EXPECT_EQ(RankingDspMgr_Create(env.Controller()), m);
    EXPECT_EQ(RankingDspMgr_IsFinished(), 0);
    int frames = 0;
    while (!RankingDspMgr_IsFinished() && frames < 60) {
        env.Step();
        ++frames;
    }
    EXPECT_EQ(RankingDspMgr_IsFinished(), 1);
    EXPECT_LT(frames, 30); // a few frames from the bank to stage 3
    EXPECT_EQ(m->m_iTextsVisible, 0);
    RankingDspMgr_Kill();
    EXPECT_EQ(RankingDspMgr_Get(), nullptr);
    EXPECT_EQ(RankingDspMgr_IsFinished(), 1);
}

TEST_F(RankingDsp, OnlyThePairFileRunsThePairPagesWithTheirGradeFormsAndPlainTexts)
{
    // Positions 1-50: rank 1 was 1 (equal), rank 2 new (51), rank 3 better (was 9), rank 4 worse
    // (was 2); grades 70, 169, 45, 25; a name holding a format.
    std::vector<std::vector<RankingValue>> pairs = {Pair(1, 70, "A"), Pair(51, 169, "B"), Pair(9, 45, "C"),
                                                    Pair(2, 25, "%s%n")};
    while (pairs.size() < 50) {
        pairs.push_back(Pair(0, 30, "P" + std::to_string(pairs.size() + 1)));
    }
    drives->Delivered("latestpairrank.txt", PairFile(pairs));
    ranktest::DigitRecorder digits;
    const std::vector<Page> pages = Run(3000);
    RankingDspMgr* m = RankingDspMgr_Get();
    ASSERT_NE(m, nullptr);
    // No pro page is shown; the two rookie steps pass; the pair intro runs its 300 frames.
    ASSERT_GE(pages.size(), 2u);
    EXPECT_EQ(m->m_iPageKind, RANKINGDSP_PAIR);
    EXPECT_EQ(m->m_iProHasData[0], 0);
    for (const auto& p : pages) {
        EXPECT_FALSE(p.stage == RANKINGDSP_INTRO && p.kind == RANKINGDSP_PRO && p.frame > 40) << p.frame;
    }
    // Walk on to the last page (positions 1-10) and look at its rows once drawn.
    for (int f = 0; f < 5000 && m->m_iPairBase != 0; ++f) {
        env.Step();
    }
    ASSERT_EQ(m->m_iPairBase, 0);
    env.Texts().Clear();
    env.Step(30);
    const auto writes = [&](int32_t sprite) { return digits.Of(m->m_Group.GetSprite(sprite)); };
    // Row i is position i + 1 on this page: sprites of row i are first + i.
    // Grade 70: level 1 (clip 0, one place) after the level mark (clip 8 frame 3).
    EXPECT_EQ(writes(83 + 0).at(8), 3);
    EXPECT_EQ(writes(83 + 0).at(0), 1);
    // Grade 169: level 100 in three places from clip 4.
    EXPECT_EQ(writes(83 + 1).at(4), 0);
    EXPECT_EQ(writes(83 + 1).at(6), 1);
    // Grade 45: class frame 4, sub-frame 15; grade 25: sub-frame 5.
    EXPECT_EQ(writes(73 + 2).at(1), 4);
    EXPECT_EQ(writes(73 + 2).at(0), 15);
    EXPECT_EQ(writes(73 + 3).at(0), 5);
    EXPECT_EQ(m->m_Group.GetSprite(83 + 2)->IsVisible(), 0);
    // Positions 1-3 the medal clip, 4 a number; changes: equal 3, new 0, better 1, worse 2.
    EXPECT_EQ(writes(23 + 0).at(2), 0);
    EXPECT_EQ(writes(23 + 2).at(2), 2);
    EXPECT_EQ(writes(23 + 3).at(0), 4);
    const int32_t change[4] = {3, 0, 1, 2};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(writes(53 + i).at(0), change[i]) << i;
    }
    // The names print as they stand, 24 pixels high.
    bool format = false, first = false;
    for (const FontPrintCall& c : env.Texts().Prints()) {
        format = format || c.text == "%s%n";
        first = first || c.text == "A";
    }
    EXPECT_TRUE(format);
    EXPECT_TRUE(first);
    // The last page's 885 frames, then the finished flag.
    for (int f = 0; f < 1000 && !RankingDspMgr_IsFinished(); ++f) {
        env.Step();
    }
    EXPECT_EQ(RankingDspMgr_IsFinished(), 1);
}

// The development pair tiles (tools/devdata/rankingdata.h) share five places between a page's
// rows i and i + 5: a row's texts stand at its place only while its tile is in, and off the
// window before it enters and after it leaves, so the two halves never print over each other.
// The first page's position 46 (row 5) enters at page frame 25 and leaves from 240, position 41
// (row 0) on the same place enters at 290 and leaves from 505; each clip takes 20 frames.
TEST_F(RankingDsp, APairRowsTextsStandAtItsPlaceOnlyWhileItsTileIsIn)
{
    drives->Delivered("latestpairrank.txt", wzdev::PairRankFileText());
    RankingDspMgr* m = RankingDspMgr_Create(env.Controller());
    for (int f = 0; f < 3000 && !(m->m_iPageKind == RANKINGDSP_PAIR && m->m_Phase.Phase() == RANKINGDSP_PAGE &&
                                  m->m_iPairBase == 40 && m->m_fTimer >= 0.0f);
         ++f) {
        env.Step();
    }
    ASSERT_EQ(m->m_iPairBase, 40) << "the first pair page never came";
    // Where the first member's name of position p prints at the page frame: (x, y), or none.
    const auto nameAt = [&](int32_t p, float frame, int32_t* x, int32_t* y) {
        while (m->m_fTimer + 1.0f < frame) {
            env.Step();
        }
        env.Texts().Clear();
        env.Step();
        for (const FontPrintCall& c : env.Texts().Prints()) {
            if (c.op == "print" && c.text == "ペア" + std::to_string(p) + "A") {
                *x = c.x;
                *y = c.y;
                return true;
            }
        }
        return false;
    };
    const int32_t placeX = int32_t(wzdev::kPairTileX + wzdev::kPairNameX);
    const int32_t placeY = int32_t(wzdev::PairTileY(0) - wzdev::kPairNameY);
    struct Case {
        float frame;
        int32_t position;
        bool in;
    };
    const Case cases[] = {
        {2, 46, false},   {2, 41, false},   // nothing has entered
        {120, 46, true},  {120, 41, false}, // the lower half stands
        {280, 46, false}, {280, 41, false}, // between the halves
        {400, 41, true},  {400, 46, false}, // the upper half on the same place
        {530, 41, false},                   // gone
    };
    for (const Case& c : cases) {
        int32_t x = -1, y = -1;
        ASSERT_TRUE(nameAt(c.position, c.frame, &x, &y)) << c.frame << " " << c.position;
        const bool onWindow = x >= 0 && x < 1024 && y >= 0 && y < 768;
        EXPECT_EQ(onWindow, c.in) << "frame " << c.frame << ", position " << c.position << " at " << x << "," << y;
        if (c.in) {
            EXPECT_EQ(x, placeX) << c.frame;
            EXPECT_EQ(y, placeY) << c.frame;
        }
    }
}

} // namespace

TEST_F(RankingDsp, ThePairIntroAndItsFivePagesHoldTheirFramesAndTheFlagFollowsTwoFramesLater)
{
    std::vector<std::vector<RankingValue>> pairs;
    while (pairs.size() < 50) {
        pairs.push_back(Pair(0, 30, "P" + std::to_string(pairs.size() + 1)));
    }
    drives->Delivered("latestpairrank.txt", PairFile(pairs));
    wztest::PhaseRecorder phases;
    RankingDspMgr* m = RankingDspMgr_Create(env.Controller());
    int frame = 0, finishedAt = -1;
    for (; frame < 6000 && !RankingDspMgr_IsFinished(); ++frame) {
        env.Step();
        if (finishedAt < 0 && m->m_Phase.Phase() == RANKINGDSP_FINISHED) {
            finishedAt = frame;
        }
    }
    ASSERT_EQ(RankingDspMgr_IsFinished(), 1);
    EXPECT_EQ(frame - 1 - finishedAt, 2);
    // Without pro data: each pro intro goes straight to its list, which is skipped in its first frame;
    // the rookie step takes three frames. The pair intro: its frame of entry, its set-up frame and 300
    // more; the pair pages: the frame of entry, four pages of 535 frames after their set-up frame and
    // the last of 885.
    const std::pair<std::string, int32_t> skipped[] = {{"intro", 1}, {"page", 1}};
    wztest::PhaseCourse want;
    for (int group = 0; group < 2; ++group) {
        for (int list = 0; list < 3; ++list) {
            want.insert(want.end(), std::begin(skipped), std::end(skipped));
        }
        want.push_back({"intro", 1});
        want.push_back({"page", 3});
    }
    want.push_back({"intro", 1 + 1 + 300});
    want.push_back({"page", 1 + 4 * (1 + 535) + 885});
    EXPECT_EQ(wztest::PhaseTrace(phases, "RankingDspMgr", "intro"), want);
}
