// storeranking_test.cpp -- the store ranking screen frame by frame: the shop's one page held 460
// frames (rows bound after the title's clip length - 25, the general bar's title, no winner
// panel), the challenge's five pages from the bottom up, kind 0's eight sub-pages, the row values
// (arrow frames, power or gold), the result-days rule and the entry points
#include "screens/ranking/storeranking.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/sysinfo.h"
#include "graphics/hyprim.h"
#include "graphics/hytexture.h"
#include "host/sysroot.h"
#include "render/text/fontprint.h"
#include "resource/databank.h"
#include "screens/notices/challengeevent.h"
#include "screens/ranking/ranking_testing.h"
#include "testing/screenkit.h"
#include "testing/testing.h"
#include "tools/devdata/rankingdata.h"

namespace {

using wzdev::RankingSection;
using wzdev::RankingValue;
using wzdev::RankNum;
using wzdev::RankText;

std::vector<RankingValue> ShopValues(const std::string& name, int32_t rank, int64_t gold, int32_t power, int32_t last)
{
    std::vector<RankingValue> v = {RankText(name),   RankText("place"), RankText("shop"), RankNum(gold),
                                   RankText("87.5"), RankNum(power),    RankNum(rank)};
    while (v.size() < 20) {
        v.push_back(RankNum(0));
    }
    v.push_back(RankNum(last));
    return v;
}

std::string ShopFile(int32_t n)
{
    RankingSection s{"RANKDATA", {}};
    for (int32_t i = 0; i < n; ++i) {
        // Players 0-4 of grade 45 (power), the others 20 (gold); previous places: new, better,
        // the same, worse.
        const int32_t last = i % 4 == 0 ? 0 : i % 4 == 1 ? i + 2 : i % 4 == 2 ? i + 1 : i;
        s.entries.push_back(
            {"PLDATA", "twrank", ShopValues("S" + std::to_string(i), i < 5 ? 45 : 20, 12345678901ll, 777, last)});
    }
    return wzdev::RankingFileText({wzdev::RankingDates({{2026, 12, 24}}), s});
}

class StoreRanking : public ::testing::Test {
protected:
    StoreRanking()
    {
        wzbank::Drive drive;
        wzdev::AddRankingBanks(&drive);
        env.UseBanks(drive);
        DataBankMgr_ReqLoad(RANKING_BANK, 0, 0);
        for (int n = 0; n < 20 && !DataBankMgr_IsLoaded(RANKING_BANK); ++n) {
            env.Step();
        }
        drives = std::make_unique<ranktest::Drives>();
        SysInfo_SetPlaceId("0042");
        SysInfo_SetShopName("Our Shop");
    }
    ~StoreRanking() override
    {
        StoreRanking_Kill();
        env.Step();
    }
    struct Bind {
        int32_t state6Frame, firstRecord;
    };
    wztest::ScreenEnv env;
    std::unique_ptr<ranktest::Drives> drives;
};

TEST_F(StoreRanking, TheShopsTopTenOnOnePage)
{
    drives->Delivered("latestrank_s42.txt", ShopFile(10));
    EXPECT_EQ(StoreRanking_IsEnd(), 1);
    StoreRanking_Create(env.Controller(), ranking::RANKING_SHOP);
    CStoreRanking* s = StoreRanking_Get();
    ASSERT_NE(s, nullptr);
    StoreRanking_Create(env.Controller(), ranking::RANKING_CHALLENGE);
    EXPECT_EQ(StoreRanking_Get(), s);
    EXPECT_EQ(s->m_iKind, ranking::RANKING_SHOP) << "a second create leaves the first";
    EXPECT_STREQ(s->m_pCaption, "Our Shop");
    EXPECT_NE(s->m_pExplain, nullptr);
    // To the title, then the rows bound after its clip length - 25 frames.
    int n = 0;
    while (s->m_Phase.Phase() < 6 && n++ < 1000) {
        env.Step();
    }
    EXPECT_EQ(s->m_iBarTitle, 25);
    EXPECT_EQ(s->m_pExplain, nullptr) << "the explanation only until the title";
    while (s->m_Phase.Phase() != 7) {
        env.Step();
    }
    int bound = 0;
    while (s->m_Phase.Phase() == 7 && bound < 1000) {
        env.Step();
        ++bound;
    }
    EXPECT_NEAR(bound, s->m_Title.GetClipLength() - 25, 1);
    EXPECT_EQ(s->m_Rows[0].m_pRecord, &s->m_Table.records[0]);
    EXPECT_EQ(s->m_Rows[9].m_pRecord, &s->m_Table.records[9]);
    // The values: power from grade 40, gold below; the arrows of the interim list.
    EXPECT_EQ(s->m_Rows[0].m_Power.IsVisible(), 1);
    EXPECT_EQ(s->m_Rows[0].m_Gold.IsVisible(), 0);
    EXPECT_EQ(s->m_Rows[6].m_Power.IsVisible(), 0);
    EXPECT_EQ(s->m_Rows[6].m_Gold.IsVisible(), 1);
    const int32_t arrows[] = {0, 1, 3, 2};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(s->m_Rows[i].m_Arrow.IsVisible(), 1);
        EXPECT_EQ(int32_t(s->m_Rows[i].m_Arrow.GetFrame()), arrows[i]) << i;
    }
    // Held 460 frames, then the rows leave (no winner panel) and the screen ends.
    while (s->m_Phase.Phase() != 9) {
        env.Step();
    }
    int held = 0;
    while (s->m_Phase.Phase() == 9) {
        env.Step();
        ++held;
    }
    EXPECT_NEAR(held, 461, 1);
    bool panel = false;
    n = 0;
    while (!StoreRanking_IsEnd() && n++ < 1000) {
        env.Step();
        panel = panel || s->m_Panel.IsVisible();
    }
    EXPECT_FALSE(panel);
    EXPECT_EQ(StoreRanking_IsEnd(), 1);
    StoreRanking_Kill();
    EXPECT_EQ(StoreRanking_Get(), nullptr);
    EXPECT_EQ(StoreRanking_IsEnd(), 1);
}

// The depth of every queued quad that shows the texture set (NaN when none does).
float PictureDepth(const std::vector<HyPrimTrace>& prims, const HyTexture* picture)
{
    for (const HyPrimTrace& p : prims) {
        if (p.textureSet == picture && !p.batches.empty() && !p.batches[0].vertices.empty()) {
            return p.batches[0].vertices[0].z;
        }
    }
    return std::nanf("");
}

TEST_F(StoreRanking, ThePicturesStandInTheirDrawOrders)
{
    drives->Delivered("latestrank_s42.txt", ShopFile(10));
    StoreRanking_Create(env.Controller(), ranking::RANKING_SHOP);
    CStoreRanking* s = StoreRanking_Get();
    ASSERT_NE(s, nullptr);
    HyTexture pictures[3];
    for (int32_t i = 0; i < 3; ++i) {
        s->m_pPicture[i] = &pictures[i];
    }
    for (int n = 0; s->m_Phase.Phase() != 7 && n < 1000; ++n) {
        env.Step();
    }
    ASSERT_TRUE(s->m_Title.IsVisible());
    const std::vector<HyPrimTrace> prims = wztest::TracedDraw(61, [s] { s->Draw(); });
    // Orders 2940, 2940 and 3060: the depth -1.01 - order / 10000.
    const float want[3] = {-1.01f - 0.294f, -1.01f - 0.294f, -1.01f - 0.306f};
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(PictureDepth(prims, &pictures[i]), want[i], 1e-5f) << "picture " << i;
        s->m_pPicture[i] = nullptr;
    }
}

// The caption over the list: 32 brown shadow prints, then white fading to gold downwards.
struct CaptionPrint {
    int32_t priority;
    FontPrintColor top, bottom;
};
std::vector<CaptionPrint> g_captionPrints;
void RecordCaption(const FontPrintCall& c)
{
    if (c.op == "print" && c.text == "Our Shop") {
        CaptionPrint p{c.priority, {}, {}};
        FontPrint_GetEdgeColor(0, &p.top);
        FontPrint_GetEdgeColor(1, &p.bottom);
        g_captionPrints.push_back(p);
    }
}

TEST_F(StoreRanking, TheCaptionOverTheListIsWhiteAboveAndGoldBelow)
{
    drives->Delivered("latestrank_s42.txt", ShopFile(10));
    StoreRanking_Create(env.Controller(), ranking::RANKING_SHOP);
    CStoreRanking* s = StoreRanking_Get();
    ASSERT_NE(s, nullptr);
    for (int n = 0; s->m_Phase.Phase() != 7 && n < 1000; ++n) {
        env.Step();
    }
    env.Step(30); // the caption faded in
    g_captionPrints.clear();
    const FontPrintHook old = FontPrint_SetHook(RecordCaption);
    s->Draw();
    FontPrint_SetHook(old);
    ASSERT_EQ(g_captionPrints.size(), 33u);
    const auto is = [](const FontPrintColor& c, float r, float g, float b) {
        return std::fabs(c.r - r) < 0.01f && std::fabs(c.g - g) < 0.01f && std::fabs(c.b - b) < 0.01f && c.a > 0.99f;
    };
    for (size_t i = 0; i < 32; ++i) {
        EXPECT_EQ(g_captionPrints[i].priority, 2940);
        EXPECT_TRUE(is(g_captionPrints[i].top, 69 / 255.0f, 34 / 255.0f, 8 / 255.0f)) << i;
        EXPECT_TRUE(is(g_captionPrints[i].bottom, 69 / 255.0f, 34 / 255.0f, 8 / 255.0f)) << i;
    }
    const CaptionPrint& face = g_captionPrints[32];
    EXPECT_EQ(face.priority, 2938);
    EXPECT_TRUE(is(face.top, 1.0f, 1.0f, 1.0f));
    EXPECT_TRUE(is(face.bottom, 225 / 255.0f, 163 / 255.0f, 90 / 255.0f)) << "the gold below";
}

// Before the list, the caption is the rendered texture: its face is drawn last in the texture's
// colour mode 2, which gives colour B to the top edge and colour A to the bottom edge.
TEST_F(StoreRanking, TheCaptionTextureIsWhiteAboveAndGoldBelow)
{
    drives->Delivered("latestrank_s42.txt", ShopFile(10));
    StoreRanking_Create(env.Controller(), ranking::RANKING_SHOP);
    CStoreRanking* s = StoreRanking_Get();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->m_pCaptionTex, nullptr);
    env.Step(20); // the caption fades in from -1 at 0.08 a frame
    ASSERT_LE(s->m_Phase.Phase(), 5);
    s->Draw();
    EXPECT_EQ(s->m_pCaptionTex->mode, 2);
    EXPECT_EQ(s->m_pCaptionTex->colourB & 0xFFFFFFu, 0xFFFFFFu) << "white on the top edge";
    EXPECT_EQ(s->m_pCaptionTex->colourA & 0xFFFFFFu, 0xEFA26Bu) << "gold on the bottom edge";
}

// The shop's one page from its title: the rows bound once the title's clip less 25 frames have
// passed, the page held more than 460 frames, the rows' leave more than 15, each state that acts at
// once a frame; then the end.
TEST_F(StoreRanking, TheShopsPageHoldsEachStatesFramesFromItsTitleToTheEnd)
{
    drives->Delivered("latestrank_s42.txt", ShopFile(10));
    wztest::PhaseRecorder phases;
    StoreRanking_Create(env.Controller(), ranking::RANKING_SHOP);
    CStoreRanking* s = StoreRanking_Get();
    int n = 0;
    for (; s->m_Phase.Phase() != SRANK_ROWS && n < 1000; ++n) {
        env.Step();
    }
    const int32_t title = s->m_Title.GetClipLength();
    for (; !StoreRanking_IsEnd() && n < 3000; ++n) {
        env.Step();
    }
    ASSERT_LT(n, 3000);
    const wztest::PhaseCourse want = {{"title", 1},  {"rows", title - 25}, {"rows set", 1},      {"hold", 460 + 1},
                                      {"winner", 1}, {"out", 1},           {"out wait", 15 + 1}, {"next page", 1}};
    EXPECT_EQ(wztest::PhaseTrace(phases, "CStoreRanking", "title"), want);
}

TEST_F(StoreRanking, WithoutAFileItEndsAtOnce)
{
    StoreRanking_Create(env.Controller(), ranking::RANKING_SHOP);
    ASSERT_NE(StoreRanking_Get(), nullptr);
    EXPECT_EQ(StoreRanking_IsEnd(), 1);
    StoreRanking_Kill();
    env.Step();
    StoreRanking_Kill(); // without a screen: nothing
}

TEST_F(StoreRanking, TheGenreKindsEightSubPages)
{
    drives->Delivered("latestgenrerank.txt", wzdev::GenreRankFileText());
    wztest::ScopedManualClock clock(wztest::JapanMicro(2026, 12, 20, 12, 0, 0));
    StoreRanking_Create(env.Controller(), ranking::RANKING_GENRE);
    CStoreRanking* s = StoreRanking_Get();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->m_iEnd, 0);
    std::vector<int32_t> subPages;
    for (int n = 0; n < 10000 && !StoreRanking_IsEnd(); ++n) {
        const int32_t before = s->m_Phase.Phase();
        env.Step();
        if (before != 7 && s->m_Phase.Phase() == 7) {
            subPages.push_back(s->m_iSubPage);
            EXPECT_EQ(s->m_iPage, 1);
        }
    }
    EXPECT_EQ(subPages, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(s->m_iBarTitle, (2026 << 16) + (12 << 8) + 15);
}

TEST_F(StoreRanking, AResultListShowsTheWinnerPanel)
{
    drives->Delivered("latestgenrerankresult.txt", wzdev::GenreRankFileText());
    wztest::ScopedManualClock clock(wztest::JapanMicro(2026, 12, 5, 12, 0, 0));
    StoreRanking_Create(env.Controller(), ranking::RANKING_GENRE);
    CStoreRanking* s = StoreRanking_Get();
    ASSERT_EQ(s->m_iEnd, 0);
    EXPECT_EQ(s->m_iResult, 1);
    EXPECT_EQ(s->m_iMonth, 11) << "the closed month";
    int panels = 0;
    bool hidden = true;
    for (int n = 0; n < 20000 && !StoreRanking_IsEnd(); ++n) {
        const int32_t before = s->m_Phase.Phase();
        env.Step();
        if (before == 10) {
            ++panels;
            EXPECT_EQ(s->m_Panel.IsVisible(), 1);
            EXPECT_STREQ(s->m_szWinnerName, "プレイヤー1");
            EXPECT_STREQ(s->m_szWinnerPoints, "Max3000pt");
        }
        hidden = hidden && s->m_Rows[0].m_iHideArrow == 1;
    }
    EXPECT_EQ(panels, 8) << "one per sub-page";
    EXPECT_TRUE(hidden) << "no arrows on a result list";
    EXPECT_EQ(s->m_iBarTitle, (2026 << 16) + (11 << 8) + 14);
}

TEST_F(StoreRanking, TheChallengesFiftyFromTheBottomUp)
{
    RankingSection list{"RANKDATA_SPECIAL_GENRE", {}};
    for (int32_t i = 0; i < 50; ++i) {
        list.entries.push_back({"PLDATA",
                                "gnrank",
                                {RankText("C" + std::to_string(i)), RankText("place"), RankNum(i + 1), RankNum(900 - i),
                                 RankNum(20), RankNum(5), RankText("60.5")}});
    }
    const std::string file =
        wzdev::RankingFileText({wzdev::RankingDates({{2026, 12, 24}}), wzdev::RankingId(105), list});
    drives->Delivered("latestgenrerank_sp.txt", file);
    drives->Delivered("latestgenrerankresult_sp.txt", file);
    // The window open: the interim list, accepted as the current challenge is the table's own
    // (volume 5, listed as challenge number 5).
    SysRoot_MakeDirs("/home/disk1/share/event/");
    wztest::WriteFile(env.Root().Host(SpChallenge_BaseListPath()),
                      "[ChallengeEventEntries]\nFormatVersion=100\nChEventCount=1\nChEvent1=20000101 20991231 5 0 0\n");
    wztest::WriteFile(env.Root().Host("/home/disk1//share/event/chevent30_0005.ini"),
                      "[ChallengeEvent]\nFormatVersion=100\nVol=5\nStartDate=20000101\nEndDate=20991231\n");
    SpChallenge_Create(env.Controller());
    StoreRanking_Create(env.Controller(), ranking::RANKING_CHALLENGE);
    CStoreRanking* s = StoreRanking_Get();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->m_iResult, 0);
    ASSERT_EQ(s->m_iEnd, 0);
    std::vector<int32_t> firsts;
    for (int n = 0; n < 10000 && !StoreRanking_IsEnd(); ++n) {
        const int32_t before = s->m_Phase.Phase();
        env.Step();
        if (before == 7 && s->m_Phase.Phase() == 8) {
            firsts.push_back(s->m_Rows[0].m_pRecord->m_iPos);
        }
        EXPECT_EQ(s->m_Panel.IsVisible(), 0) << "no winner panel on the interim list";
    }
    EXPECT_EQ(firsts, (std::vector<int32_t>{40, 30, 20, 10, 0}));
    EXPECT_EQ(s->m_iBarTitle, 26);
    StoreRanking_Kill();
    env.Step();
    // The window closed (no challenge): the result list needs the challenge's record, which is not there.
    SpChallenge_Kill();
    env.Step();
    StoreRanking_Create(env.Controller(), ranking::RANKING_CHALLENGE);
    ASSERT_NE(StoreRanking_Get(), nullptr);
    EXPECT_EQ(StoreRanking_Get()->m_iResult, 1);
    EXPECT_EQ(StoreRanking_IsEnd(), 1);
}

TEST(StoreRankingRules, TheResultDaysOfAChallenge)
{
    struct Case {
        int32_t today, end, ok;
    } cases[] = {
        {20261215, 20261208, 1},                          // 7 days ago
        {20261215, 20261207, 0},                          // 8
        {20261215, 20261215, 0},                          // today: not over yet
        {20261215, 20261214, 1}, {20270103, 20261228, 1}, // across the year
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StoreRanking_ResultDaysOk(c.today, c.end), c.ok) << c.today << " " << c.end;
    }
    // The page table as the kinds use it.
    EXPECT_EQ(StoreRanking_KindRow(ranking::RANKING_SHOP).hold, 460);
    EXPECT_EQ(StoreRanking_KindRow(ranking::RANKING_GENRE).lastSubPage, 7);
    EXPECT_EQ(StoreRanking_KindRow(ranking::RANKING_CHALLENGE).lastPage, 5);
}

} // namespace
