// resultpages_test.cpp -- the result top's pages frame by frame: the experience page's count, its
// stops at the ranks and the lotteries, its skip and waits; the pro page's power count, milestone
// calls and provisional rank; the league judge's verdicts, outlook, skip latch and play log; the
// promotion exam's stamps, verdicts and notices; the explanation window
#include "screens/gameover/resultpages.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "displays/chara/chrtrunk.h"
#include "game/playlog.h"
#include "screens/gameover/gameover_testing.h"

#include "screens/items/bonuschance_testing.h"

namespace {

using gameovertest::Results;

class Pages : public Results {
protected:
    Pages()
    {
        for (int32_t i = 0; i < 50; ++i) {
            m_params->RankUpExp_Tbl[i] = 1000 * (i + 1); // threshold r = 1000 r
        }
        m_params->leagueLow = 0;
        m_params->leagueHigh = 15;
        for (auto& r : m_params->LeagueRange_Tbl) {
            r[0] = 0;
            r[1] = 15;
        }
        Load("v2_gameresult");
        Load("v2_gameresult_easyinfo");
    }
    bonuschancetest::Lottery m_lottery;
    // An experience or pro page of the start values, opened as the result top opens it.
    template <class Page>
    Page* OpenPage(int32_t exp, int32_t rank, int32_t power = 0, int32_t expMax = 0, int32_t mark = 0)
    {
        const ResultPageStart start{power, exp, rank, expMax, rank >= 40 ? rank - 40 : 0};
        Page* page = new Page(env.Controller(), &start, &m_lottery.P().m_ConditionList, &m_lottery.Ring(), mark);
        page->LoadStartValues();
        page->LoadResultValues();
        page->Open();
        return page;
    }
    // Runs the page's count from idle to idle: the states it passes through.
    std::vector<int32_t> Count(CResultPage2* page, const std::function<int32_t()>& state, int limit = 20000)
    {
        EXPECT_GE(Until([&] { return page->IsIdle() != 0; }), 0);
        page->StartCount();
        std::vector<int32_t> states;
        for (int n = 0; n < limit; ++n) {
            if (states.empty() || states.back() != state()) {
                states.push_back(state());
            }
            if (page->IsIdle() != 0) {
                break;
            }
            env.Step();
        }
        return states;
    }
    void Pending(int32_t threshold, int32_t type, int32_t amount) { m_lottery.Pending(threshold, type, amount); }
    static bool Has(const std::vector<int32_t>& v, int32_t s) { return std::find(v.begin(), v.end(), s) != v.end(); }
};

// ---- the result top's choice

TEST_F(Pages, TheResultTopChoosesThePageByTheRanksAndHandsItTheStartValues)
{
    struct Case {
        int32_t rank;
        uint64_t exp;
        uint32_t power;
        bool pro;
        ResultPageStart want;
    } cases[] = {{20, 20500, 0, false, {0, 20500, 20, 30000, 0}},
                 {45, 100000, 1234, true, {1234, 100000, 45, 30000, 5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        m_game->m_ICCardUser = 0;
        m_game->m_GameType = GAMETYPE_LEAGUE;
        Status().SpPlayerId = 0;
        Status().RankV3 = uint8_t(c.rank);
        Status().Exp = c.exp;
        Status().Power = c.power;
        Status().ExpMax = 30000;
        CV2GameResult* top = CV2GameResult_Create(env.Controller(), 0);
        ASSERT_GE(Until([&] { return top->m_pTotalPage != nullptr; }, 20000), 0);
        EXPECT_EQ(dynamic_cast<CResultProPage*>(top->m_pTotalPage) != nullptr, c.pro);
        EXPECT_EQ(dynamic_cast<CResultExpPage*>(top->m_pTotalPage) != nullptr, !c.pro);
        const ResultPageStart& s = top->m_pTotalPage->m_Start;
        EXPECT_EQ(s.Power, c.want.Power);
        EXPECT_EQ(s.Exp, c.want.Exp);
        EXPECT_EQ(s.RankV3, c.want.RankV3);
        EXPECT_EQ(s.ExpMax, c.want.ExpMax);
        EXPECT_EQ(s.ProRank, c.want.ProRank);
        top->Kill();
        env.Step();
        env.Step();
    }
}

// ---- the experience page

TEST_F(Pages, TheStepGrowsWithTheGain)
{
    const int64_t gains[] = {5, 50, 150, 5000, 500000, 9999999, -5000, 0};
    const int32_t want[] = {1, 2, 2, 20, 100, 100, 20, 7};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(CResultExpPage::StepOf(gains[i], 7), want[i]) << gains[i];
    }
}

TEST_F(Pages, TheCountStopsAtEveryRankOnTheWayUpAndDown)
{
    struct Case {
        int32_t start, rank, after;
        int32_t ups, downs, wantRank;
    } cases[] = {
        {1500, 1, 3500, 2, 0, 3}, // two thresholds crossed
        {2500, 2, 1500, 0, 1, 1}, // falls to 2000 and drops one rank there
        {0, 0, 0, 0, 0, 0},       // nothing to count at the bottom
        {500, 0, 0, 0, 0, 0},     // counts down to 0 and ends in rank 0
        {2000, 2, 2000, 0, 1, 1}, // no gain at the threshold: a rank-down first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        Status().Exp = uint64_t(c.after);
        Status().RankV3 = uint8_t(c.wantRank);
        const int up = Sounds("se/Levelup.adx"), down = Sounds("se/11_Zannen.adx");
        CResultExpPage* page = OpenPage<CResultExpPage>(c.start, c.rank);
        const std::vector<int32_t> states = Count(page, [&] { return page->m_Phase.Phase(); });
        EXPECT_EQ(page->m_qwCurrent, c.after);
        EXPECT_EQ(page->m_iRank, c.wantRank);
        EXPECT_EQ(Sounds("se/Levelup.adx") - up, c.ups);
        EXPECT_EQ(Sounds("se/11_Zannen.adx") - down, c.downs);
        EXPECT_EQ(states.front(), 5);
        EXPECT_TRUE(Has(states, 3));
        EXPECT_EQ(Has(states, 6), c.ups + c.downs > 0);
        page->Kill();
        env.Step();
    }
}

// The avatar takes no touches during a rank presentation and takes them again after it, in the
// touch mode the result top gave it (only its upper areas while the shortcut button is up).
TEST_F(Pages, ARankPresentationHoldsTheAvatarsTouchesAndKeepsItsMode)
{
    ChrTrunkMgr_Create(env.Controller(), 0);
    CChrTrunkMgr* trunk = ChrTrunkMgr_Get(0);
    ASSERT_NE(trunk, nullptr);
    ChrTrunkMgr_SetTouchEnabled(1); // as built
    ChrTrunkMgr_SetTouchMode(1);
    Status().Exp = 2500;
    Status().RankV3 = 2;
    CResultExpPage* page = OpenPage<CResultExpPage>(1500, 1);
    ASSERT_GE(Until([&] { return page->IsIdle() != 0; }), 0);
    page->StartCount();
    ASSERT_GE(Until([&] { return page->m_Phase.Phase() == RESULTEXP_RANK; }), 0);
    EXPECT_EQ(trunk->m_iTouchEnable, 0) << "no touches during the presentation";
    ASSERT_GE(Until([&] { return page->m_Phase.Phase() == RESULTEXP_COUNT; }), 0);
    EXPECT_EQ(trunk->m_iTouchEnable, 1) << "touches again after it";
    EXPECT_EQ(trunk->m_iTouchMode, 1) << "in the mode it had";
    page->Kill();
    ChrTrunkMgr_Delete();
    env.Step();
}

// A rank presentation says what the count reached: a kyu rank below 9, a dan rank from 9, the
// semi-pro ranks from 19 (their sprite of its own), a rank down.
TEST_F(Pages, ARankPresentationSaysWhatTheCountReached)
{
    struct Case {
        int32_t start, rank, after;
        int32_t element; // 1 the rank up's words, 0 the rank down's plate
        const char* words;
    } cases[] = {
        {7500, 7, 8500, 1, "昇級"},    {8500, 8, 9500, 1, "昇段"}, {17500, 17, 18500, 1, "昇段"},
        {18500, 18, 19500, 1, "昇格"}, {2500, 2, 1500, 0, "降格"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        Status().Exp = uint64_t(c.after);
        Status().RankV3 = uint8_t(c.after / 1000);
        CResultExpPage* page = OpenPage<CResultExpPage>(c.start, c.rank);
        ASSERT_GE(Until([&] { return page->IsIdle() != 0; }), 0);
        page->StartCount();
        ASSERT_GE(Until([&] { return page->m_Phase.Phase() == RESULTEXP_RANK; }), 0);
        env.Step(10); // the presentation comes in and keeps its words
        EXPECT_TRUE(page->m_Rank.IsVisible());
        EXPECT_EQ(wztest::WordsOf(&page->m_Rank, "v2_gameresult", "Wzv2_TotalResult", c.element), c.words);
        EXPECT_TRUE(page->m_TotalFrame.IsVisible());
        EXPECT_EQ(wztest::WordsOf(&page->m_TotalFrame, "v2_gameresult", "Wzv2_TotalResult"), "経験値")
            << "what the total counts";
        page->Kill();
        env.Step();
    }
}

TEST_F(Pages, APendingPrizeStopsTheCountForItsLotteryAndAddsItsBonus)
{
    m_lottery.Thresholds({1200, 2500});
    Pending(2500, BONUSCHANCE_MONEY, 300);
    Status().Exp = 3300; // the bonus is in the total already
    Status().RankV3 = 3;
    CResultExpPage* page = OpenPage<CResultExpPage>(1500, 1);
    EXPECT_EQ(page->m_qwRemaining, 1500);
    EXPECT_EQ(page->NextDistance(), 1000); // to the prize's threshold
    const std::vector<int32_t> states = Count(page, [&] { return page->m_Phase.Phase(); });
    EXPECT_TRUE(Has(states, 7) && Has(states, 8));
    EXPECT_EQ(Sounds("se/item_get.adx"), 1);
    EXPECT_EQ(page->m_qwCurrent, 3300);
    EXPECT_EQ(m_lottery.Ring().read, 1);
}

// What place k of a development number sprite shows (tools/devdata/quizscreendata.h): the digit d
// in cell d of the sheet's 4 x 4 grid; -1 for a place never written or cleared.
int32_t ShownPlace(const CSprite& s, int32_t place)
{
    const SpriteElementState* e = s.GetElementState(place + 1);
    if (e == nullptr || e->texture != 0) {
        return -1;
    }
    const int32_t cell = int32_t(e->cell.ua * 4.0f + 0.5f) + 4 * int32_t(e->cell.va * 4.0f + 0.5f);
    return cell <= 9 ? cell : -1;
}
// The places of a number shown by its sprites, ones first, up to the first place without a digit.
std::vector<int32_t> Shown(const std::function<int32_t(int32_t)>& place, int32_t places)
{
    std::vector<int32_t> digits;
    for (int32_t k = 0; k < places && place(k) >= 0; ++k) {
        digits.push_back(place(k));
    }
    return digits;
}

// The total, the gain and the window keep the numbers written to them through the page's frames
// (each frame evaluates them where they rest: the ones' clip at frame 0 wrote a 0 over the ones),
// with no digit above a number's highest once it shrinks.
TEST_F(Pages, TheTotalTheGainAndTheWindowShowTheirNumbersThroughTheFrames)
{
    m_lottery.Thresholds({1200, 2500});
    Status().Exp = 1234;
    Status().RankV3 = 1;
    CResultExpPage* page = OpenPage<CResultExpPage>(1001, 1);
    page->RefreshGain();
    for (int n = 0; n < 3; ++n) {
        env.Step();
    }
    const auto total = [&](int32_t k) { return ShownPlace(page->m_Total[k], 0); };
    const auto gain = [&](int32_t k) { return ShownPlace(page->m_Gain, k); };
    const auto window = [&](int32_t k) { return ShownPlace(page->m_Window, k); };
    EXPECT_EQ(Shown(total, 10), (std::vector<int32_t>{1, 0, 0, 1}));
    EXPECT_EQ(Shown(gain, 6), (std::vector<int32_t>{3, 3, 2}));      // 1234 - 1001
    EXPECT_EQ(Shown(window, 7), (std::vector<int32_t>{9, 9, 4, 1})); // 2500 - 1001
    Count(page, [&] { return page->m_Phase.Phase(); });
    for (int n = 0; n < 3; ++n) {
        env.Step();
    }
    EXPECT_EQ(Shown(total, 10), (std::vector<int32_t>{4, 3, 2, 1}));
    EXPECT_EQ(Shown(gain, 6), (std::vector<int32_t>{0}));
    for (int32_t k = 1; k < 6; ++k) {
        EXPECT_EQ(gain(k), -1) << "place " << k;
    }
    EXPECT_EQ(Shown(window, 7), (std::vector<int32_t>{6, 6, 2, 1})); // 2500 - 1234
}

TEST_F(Pages, ASkipJumpsAtMostAMillionLessOneAndStillStopsAtTheRank)
{
    for (int32_t i = 0; i < 50; ++i) {
        m_params->RankUpExp_Tbl[i] = 3000000 * (i + 1);
    }
    Status().Exp = 3500000;
    Status().RankV3 = 1;
    CResultExpPage* page = OpenPage<CResultExpPage>(0, 0);
    ASSERT_GE(Until([&] { return page->IsIdle() != 0; }), 0);
    page->StartCount();
    env.Step();
    const int64_t before = page->m_qwCurrent;
    Skip();
    env.Step();
    EXPECT_EQ(page->m_qwCurrent - before, 999999);
    for (int n = 0; n < 3; ++n) {
        Skip();
        env.Step();
    }
    EXPECT_EQ(page->m_qwCurrent, 3000000); // the third skip stops at the rank
    env.Step();
    EXPECT_EQ(page->m_Phase.Phase(), 6);
}

TEST_F(Pages, TheFinishedCountWaitsThenHoldsWhenAskedTo)
{
    for (const int32_t hold : {0, 1}) {
        SCOPED_TRACE(hold);
        Status().Exp = 1100;
        Status().RankV3 = 1;
        CResultExpPage* page = OpenPage<CResultExpPage>(1000, 1);
        page->m_iHold = hold;
        const int opening = Until([&] { return page->IsIdle() != 0; });
        EXPECT_GE(opening, 150);
        EXPECT_LE(opening, 152);
        page->StartCount();
        ASSERT_GE(Until([&] { return page->m_Phase.Phase() == 3; }), 0);
        const int wait = Until([&] { return page->m_Phase.Phase() != 3; });
        EXPECT_NEAR(wait, 120, 1);
        EXPECT_EQ(page->IsHolding(), hold);
        if (hold != 0) {
            EXPECT_NEAR(Until([&] { return page->IsIdle() != 0; }), 180, 1);
        }
        page->Close();
        EXPECT_EQ(page->IsClosed(), 0);
        EXPECT_GE(Until([&] { return page->IsClosed() != 0; }), 0);
        page->Kill();
        env.Step();
    }
}

// The experience page's states by their rows' names: the opening more than 150 frames from the
// result top's call, the count, its end more than 120 frames, the hold more than 180, then idle
// until the top closes it.
TEST_F(Pages, TheExperiencePagesStatesHoldTheirFrames)
{
    Status().Exp = 1100;
    Status().RankV3 = 1;
    wztest::PhaseRecorder phases;
    CResultExpPage* page = OpenPage<CResultExpPage>(1000, 1);
    page->m_iHold = 1;
    ASSERT_GE(Until([&] { return page->IsIdle() != 0; }), 0);
    page->StartCount();
    ASSERT_GE(Until([&] { return page->IsIdle() != 0; }), 0);
    page->Close();
    ASSERT_GE(Until([&] { return page->IsClosed() != 0; }), 0);
    const wztest::PhaseCourse course = wztest::PhaseTrace(phases, "CResultPage2");
    const std::vector<std::string> names = {"opening", "idle", "count", "shown", "hold", "idle", "closing"};
    ASSERT_EQ(course.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(course[i].first, names[i]) << i;
    }
    EXPECT_EQ(course[0].second, 151);
    EXPECT_EQ(course[1].second, 0) << "the count asked for at once";
    EXPECT_EQ(course[3].second, 121);
    EXPECT_EQ(course[4].second, 181);
    page->Kill();
    env.Step();
}

TEST_F(Pages, ARankBandOfNoWidthCountsAsFull)
{
    m_params->RankUpExp_Tbl[2] = m_params->RankUpExp_Tbl[3]; // T[3] = T[4]
    Status().Exp = 3000;
    Status().RankV3 = 3;
    CResultExpPage* page = OpenPage<CResultExpPage>(3000, 3);
    EXPECT_EQ(page->m_T[3], page->m_T[4]);
    EXPECT_FLOAT_EQ(page->RankShare(), 1.0f);
    EXPECT_GE(Until([&] { return page->IsIdle() != 0; }), 0);
}

// The markers of a rank band of no width are placed at the locator's frame 0.
TEST_F(Pages, InARankBandOfNoWidthTheMarkersStandAtFrameZero)
{
    m_params->RankUpExp_Tbl[2] = m_params->RankUpExp_Tbl[3]; // T[3] = T[4]
    m_lottery.Thresholds({1000, 5000, 6000});
    Status().Exp = 3000;
    Status().RankV3 = 3;
    wztest::CellRecorder cells;
    CResultExpPage* page = OpenPage<CResultExpPage>(3000, 3);
    for (int32_t m = 0; m < 3; ++m) {
        SCOPED_TRACE(m);
        ASSERT_NE(page->IsMarker(m), 0);
        const CSprite* locator = &page->m_MarkGauge[m - page->m_iMarkFirst];
        float frame = -1.0f;
        for (const WzMisc::SpriteCellCall& c : cells.Calls()) {
            if (c.sprite == locator && c.clip == 2) {
                frame = c.frame; // the last: its placement
            }
        }
        EXPECT_FLOAT_EQ(frame, 0.0f);
    }
    page->Kill();
    env.Step();
}

TEST_F(Pages, MarkersLeaveOutThresholdsEarnedBefore)
{
    m_lottery.Thresholds({1000, 2000, 3000, 4000, 5000, 6000});
    Status().Exp = 4500;
    Status().RankV3 = 4;
    // Earned up to 5500 before; this game goes from 1500 to 4500.
    CResultExpPage* page = OpenPage<CResultExpPage>(1500, 1, 0, 5500);
    std::set<int32_t> shown;
    for (int32_t t = -3; t < 10; ++t) {
        if (page->IsMarker(t) != 0) {
            shown.insert(t);
        }
    }
    // First marker: the threshold above 5500 (index 5) less 2; last: 5 + 1, within the list.
    // 2000..5000 (indices 1..4) lie between the start and the highest total: left out.
    EXPECT_EQ(shown, (std::set<int32_t>{5}));
}

// ---- the pro page

TEST_F(Pages, TheProvisionalRankIsInterpolatedBetweenTheFilesPairs)
{
    const std::string file = "1 90000\n2 80000\n3 70000\n";
    struct Case {
        int32_t v, want;
    } cases[] = {{85000, 3}, {95000, 2}, {60000, 3}, {100500, 99999}, {90000, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(ResultPro_RankFromText(file.c_str(), c.v), c.want) << c.v;
    }
    EXPECT_EQ(ResultPro_RankFromText("", 5000), 99999);
    // The first value counts down from 99999 taken as a power: 10 x 96049 places, past the five
    // digits; 1,000,000 x 96049 lies beyond an int. Both read as no rank.
    EXPECT_EQ(ResultPro_RankFromText("10 100000\n", 196048), 99999);
    EXPECT_EQ(ResultPro_RankFromText("1000000 100000\n", 196048), 99999);
    // Past the last pair: its rank, 0 to 99999.
    EXPECT_EQ(ResultPro_RankFromText("0 500\n", 100), 0);
    EXPECT_EQ(ResultPro_RankFromText("123456 500\n", 100), 99999);
    // The pairs are read while both numbers parse, across line ends: the reading stops at a word
    // and at a number beyond an int, and what comes after is never seen.
    EXPECT_EQ(ResultPro_RankFromText("1\n90000\n", 95000), 2) << "a pair across lines";
    EXPECT_EQ(ResultPro_RankFromText("1 90000\n2 80000\nabc\n3 70000\n", 60000), 2);
    EXPECT_EQ(ResultPro_RankFromText("1 90000\n2 x\n3 70000\n", 60000), 1);
    EXPECT_EQ(ResultPro_RankFromText("1 90000\n2 99999999999\n3 70000\n", 60000), 1);
    EXPECT_EQ(ResultPro_RankFromText("abc\n1 90000\n", 60000), 99999);
    EXPECT_EQ(ResultPro_LookupRank(85000), 99999); // no file under the test root
    wztest::WriteFile(env.Root().Host("/home/disk1//share/ranking//zanteirank.txt"), file);
    EXPECT_EQ(ResultPro_LookupRank(85000), 3);
}

TEST_F(Pages, PowerIsCountedAPointAtATimeWithAMilestoneCallOnlyUpward)
{
    struct Case {
        int32_t start, after, ups, downs, voices;
    } cases[] = {{9998, 10001, 3, 0, 1}, {10001, 9998, 0, 3, 0}, {5000, 5000, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        Status().Exp = 100000;
        Status().Power = uint32_t(c.after);
        Status().RankV3 = 41;
        Status().SetEtcDispFlag(7);
        const int up = Sounds("se/432_pro_count_up.adx"), down = Sounds("se/433_pro_count_down.adx");
        const int voice = Sounds("system_mirk/400000162.adx");
        CResultProPage* page = OpenPage<CResultProPage>(100000, 41, c.start);
        ASSERT_GE(Until([&] { return page->IsIdle() != 0; }), 0);
        page->StartCount();
        const int frames = Until([&] { return page->m_Phase.Phase() != 3; });
        EXPECT_GE(frames, 25 * (c.ups + c.downs));
        EXPECT_LE(frames, 25 * (c.ups + c.downs) + 1);
        EXPECT_EQ(page->m_iShownPower, c.after);
        EXPECT_EQ(Sounds("se/432_pro_count_up.adx") - up, c.ups);
        EXPECT_EQ(Sounds("se/433_pro_count_down.adx") - down, c.downs);
        EXPECT_EQ(Sounds("system_mirk/400000162.adx") - voice, c.voices);
        page->Kill();
        env.Step();
    }
}

TEST_F(Pages, ASkipEndsThePowerCountWithTheHighestMilestonesCall)
{
    Status().Exp = 100000;
    Status().Power = 25000;
    Status().RankV3 = 42;
    Status().SetEtcDispFlag(7);
    CResultProPage* page = OpenPage<CResultProPage>(100000, 42, 9000);
    ASSERT_GE(Until([&] { return page->IsIdle() != 0; }), 0);
    page->StartCount();
    env.Step();
    Skip();
    env.Step();
    EXPECT_EQ(page->m_iShownPower, 25000);
    EXPECT_EQ(Sounds("system_mirk/400000163.adx"), 1); // 20000
    EXPECT_EQ(Sounds("system_mirk/400000162.adx"), 0); // one call per check
}

TEST_F(Pages, TheProExplanationIsShownOnceAndADemotionAfterTheCount)
{
    Status().ClearEtcDispFlag(7);
    Status().Exp = 100000;
    Status().Power = 800;
    Status().RankV3 = 44;
    CResultProPage* page = OpenPage<CResultProPage>(100000, 45, 900);
    ASSERT_GE(Until([&] { return page->m_Phase.Phase() == 2; }, 200), 0);
    EXPECT_EQ(Status().IsEtcDispFlag(7), 1);
    EXPECT_NEAR(Until([&] { return page->IsIdle() != 0; }), 420, 2);
    const std::vector<int32_t> states = Count(
        page, [&] { return page->m_Phase.Phase(); }, 40000);
    EXPECT_TRUE(Has(states, 7));
    EXPECT_EQ(Sounds("se/Extra_Shippai.adx"), 1);
    EXPECT_EQ(page->m_iNewClass, 4);
}

// The pro page's states and the explanation's steps by their rows' names: the explanation more than
// 420 frames (its leaving clip after more than 360), the experience part more than 60, the class
// check more than 60 before the demotion, the demotion more than 300, then shown more than 150.
TEST_F(Pages, TheProPagesStatesAndExplanationStepsHoldTheirFrames)
{
    Status().ClearEtcDispFlag(7);
    Status().Exp = 100000;
    Status().Power = 899;
    Status().RankV3 = 44;
    wztest::PhaseRecorder phases;
    CResultProPage* page = OpenPage<CResultProPage>(100000, 45, 900);
    ASSERT_GE(Until([&] { return page->IsIdle() != 0; }), 0);
    page->StartCount();
    ASSERT_GE(Until([&] { return page->IsIdle() != 0; }, 3000), 0);
    const wztest::PhaseCourse course = wztest::PhaseTrace(phases, "CResultPage2");
    const std::vector<std::string> names = {"opening", "explain",        "idle",     "power",
                                            "exp",     "demotion check", "demotion", "shown"};
    ASSERT_EQ(course.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(course[i].first, names[i]) << i;
    }
    EXPECT_EQ(course[1].second, 421);
    EXPECT_EQ(course[4].second, 61);
    EXPECT_EQ(course[5].second, 61);
    EXPECT_EQ(course[6].second, 301);
    EXPECT_EQ(course[7].second, 151);
    // The leaving clip holds the rest of the explanation's 421 frames, left as the state ends.
    EXPECT_EQ(wztest::StepTrace(phases, "CResultPage2"),
              (wztest::PhaseCourse{{"explain: shown", 361}, {"explain: leaving", 421 - 361}}));
    EXPECT_EQ(Sounds("se/Extra_Shippai.adx"), 1);
    page->Kill();
    env.Step();
}

TEST_F(Pages, TheExamTagShowsTheExamMarksPicture)
{
    Status().SetEtcDispFlag(7);
    Status().Power = 900;
    Status().RankV3 = 41;
    for (const int32_t mark : {0, 3}) {
        CResultProPage* page = OpenPage<CResultProPage>(100000, 41, 900, 0, mark);
        EXPECT_EQ(page->m_iExamShown, mark != 0 ? 1 : 0);
        EXPECT_EQ(page->m_S[24].GetAnimation() != nullptr && page->m_S[24].IsVisible() != 0, mark != 0);
        if (mark != 0) {
            EXPECT_EQ(page->m_S[24].GetClip(), 0); // P[clamp(3 - 5, 0, 5)]
        }
        page->Kill();
        env.Step();
    }
}

// ---- the league judge

TEST_F(Pages, TheAverageIsTenTimesTheMeanPlacing)
{
    const int32_t codes[5] = {3, 2, 1, 0, 9};
    EXPECT_EQ(LeagueJudge_Average(codes, 1), 10);
    EXPECT_EQ(LeagueJudge_Average(codes, 4), 25);
    EXPECT_EQ(LeagueJudge_Average(codes, 5), 18); // an unknown code counts -1
}

class Judge : public Pages {
protected:
    // League 3 after four first places: the next game can promote (chance 3).
    void Placings(int32_t verdict, std::initializer_list<int32_t> codes)
    {
        Status().League = 3;
        Status().LeaguePlayNum = uint8_t(codes.size());
        for (const int32_t c : codes) {
            Own().m_ICCardData.m_PlayData.AddResult(c, 1);
        }
        Own().m_iLeagueMove = verdict;
        for (auto& v : m_params->LeagueUpParam_Tbl) {
            v = 10;
        }
        for (auto& v : m_params->LeagueDownParam_Tbl) {
            v = 40;
        }
        Status().SetEtcDispFlag(1);
    }
    CLeagueJudgePage* Judged()
    {
        PlayLog().Begin(7, 0, 0);
        CLeagueJudgePage* page = new CLeagueJudgePage(env.Controller());
        page->ReadLeague();
        page->ReadResult();
        page->Start();
        return page;
    }
    std::vector<int32_t> Run(CLeagueJudgePage* page)
    {
        std::vector<int32_t> states;
        for (int n = 0; n < 3000 && page->m_Phase.Phase() != 9; ++n) {
            if (states.empty() || states.back() != page->m_Phase.Phase()) {
                states.push_back(page->m_Phase.Phase());
            }
            env.Step();
        }
        return states;
    }
};

TEST_F(Judge, AStayWithoutOutlookGoesFromTheResultsToThePause)
{
    Placings(0, {1});
    Status().LeaguePlayNum = 0;
    CLeagueJudgePage* page = Judged();
    EXPECT_EQ(page->m_iSlots, 1);
    EXPECT_EQ(page->m_iChanceAfter, -1);
    EXPECT_EQ(page->m_iDangerAfter, -1);
    EXPECT_EQ(Run(page), (std::vector<int32_t>{1, 2, 4, 8}));
    EXPECT_EQ(std::string(PlayLog().Text()).find("90\n"), std::string::npos); // no record
}

TEST_F(Judge, TheNextGamesChanceIsLoggedAndShownAsTheOutlook)
{
    Placings(0, {3, 3, 3, 3});
    for (auto& v : m_params->LeagueUpParam_Tbl) {
        v = 20;
    }
    Status().LeaguePlayNum = 3;
    wztest::PhaseRecorder phases;
    CLeagueJudgePage* page = Judged();
    EXPECT_EQ(page->m_iSlots, 4);
    EXPECT_EQ(page->m_iChanceAfter, 1); // 5 x 20 - 3 x 10 - 8 x 5 = 30
    EXPECT_EQ(page->m_iAverage, 10);
    EXPECT_NE(std::string(PlayLog().Text()).find("90\n4\n4\n1\n0\n"), std::string::npos);
    EXPECT_EQ(Run(page), (std::vector<int32_t>{1, 2, 4, 5, 7, 8}));
    // The timer counts each frame before the step from 0 at the change: the results cross 180 in
    // their 181st frame, the average passes 120 in its 121st, the outlook and the pause reach 90
    // and 210.
    const wztest::PhaseCourse want = {
        {"opened", 1}, {"results", 180 + 1}, {"average", 120 + 1}, {"outlook", 90}, {"pause", 210}};
    EXPECT_EQ(wztest::PhaseTrace(phases, "CLeagueJudgePage", "opened"), want);
    EXPECT_EQ(page->m_Placing.GetFrame(), 2.0f); // T[1]
    EXPECT_EQ(page->m_LeagueText.GetFrame(), 4.0f);
}

TEST_F(Judge, ARelegationDangerIsLoggedAndShownWithItsOwnTable)
{
    Placings(0, {0, 0, 0, 0, 0}); // five fourth places in league 3
    CLeagueJudgePage* page = Judged();
    EXPECT_EQ(page->m_iChanceAfter, -1);
    EXPECT_EQ(page->m_iDangerAfter, 0); // 5 x 40 - 4 x 40 = 40
    EXPECT_EQ(page->m_iAverage, 40);
    EXPECT_NE(std::string(PlayLog().Text()).find("90\n6\n2\n2\n0\n"), std::string::npos);
    Run(page);
    EXPECT_EQ(page->m_Placing.GetFrame(), 5.0f); // U[0]
    EXPECT_EQ(page->m_LeagueText.GetFrame(), 2.0f);
    EXPECT_EQ(page->m_Direction.GetFrame(), 1.0f);
}

// The outlook's placing text by the margin: frame T[c] of {5, 2, 1, 0} for a chance c, else U[d]
// of {5, 4, 3, 0} for a danger d; the direction text 0 for a chance, 1 for a danger.
TEST_F(Judge, TheOutlooksPlacingFrameComesFromTheChanceOrTheDangerTable)
{
    const struct {
        int32_t chance, danger;
        float placing, direction;
    } cases[] = {{0, -1, 5.0f, 0.0f}, {1, -1, 2.0f, 0.0f}, {2, -1, 1.0f, 0.0f}, {3, -1, 0.0f, 0.0f},
                 {-1, 0, 5.0f, 1.0f}, {-1, 1, 4.0f, 1.0f}, {-1, 2, 3.0f, 1.0f}, {-1, 3, 0.0f, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.chance << " " << c.danger);
        Placings(0, {2});
        CLeagueJudgePage* page = Judged();
        page->m_iChanceAfter = c.chance;
        page->m_iDangerAfter = c.danger;
        Run(page);
        EXPECT_EQ(page->m_Placing.GetFrame(), c.placing);
        EXPECT_EQ(page->m_Direction.GetFrame(), c.direction);
        page->Kill();
        env.Step();
    }
}

TEST_F(Judge, APromotionAndARelegationMoveTheResultTopsLeague)
{
    struct Case {
        int32_t verdict;
        const char* sound;
        int32_t league;
    } cases[] = {{1, "se/Extra_Shoukaku.adx", 4}, {2, "se/Extra_Shippai.adx", 2}, {4, "se/Extra_Challenge.adx", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verdict);
        Placings(c.verdict, {2});
        CV2GameResult* top = CV2GameResult_Create(env.Controller(), 0);
        top->m_iLeague = 3;
        CLeagueJudgePage* page = Judged();
        const int before = Sounds(c.sound);
        const std::vector<int32_t> states = Run(page);
        EXPECT_TRUE(Has(states, 6));
        EXPECT_EQ(Sounds(c.sound) - before, 1);
        EXPECT_EQ(top->m_iLeague, c.league);
        page->Kill();
        top->Kill();
        env.Step();
        env.Step();
    }
}

TEST_F(Judge, AMasterStreakOfOneShowsNoCount)
{
    for (const int32_t streak : {1, 12}) {
        SCOPED_TRACE(streak);
        Placings(streak == 1 ? 4 : 3, {3});
        Status().LeagueMaster = uint16_t(streak);
        CLeagueJudgePage* page = Judged();
        ASSERT_GE(Until([&] { return page->m_Phase.Phase() == 6; }, 1000), 0);
        EXPECT_EQ(page->m_Master.IsVisible(), streak > 1 ? 1 : 0);
        page->Kill();
        env.Step();
    }
}

TEST_F(Judge, ASkipDuringTheSlideInWaitsForTheResults)
{
    Placings(0, {1, 1});
    CLeagueJudgePage* page = Judged();
    Skip();
    env.Step();
    EXPECT_EQ(page->m_iSkipLatch, 1);
    ASSERT_GE(Until([&] { return page->m_Phase.Phase() == 4; }, 200), 0);
    const int before = Sounds("se/412_results.adx");
    env.Step();
    EXPECT_EQ(Sounds("se/412_results.adx") - before, 2); // both marks in one frame
}

TEST_F(Judge, TheFirstTimeTheLeagueIsExplained)
{
    Placings(0, {1});
    Status().ClearEtcDispFlag(1);
    CLeagueJudgePage* page = Judged();
    EXPECT_EQ(page->m_iShowExplain, 1);
    ASSERT_GE(Until([&] { return page->m_Phase.Phase() == 3; }, 200), 0);
    ASSERT_NE(page->m_pExplain, nullptr);
    EXPECT_EQ(page->m_pExplain->m_iKind, 1);
    EXPECT_GE(Until([&] { return page->m_Phase.Phase() == 4; }, 1000), 420);
}

// ---- the promotion exam

TEST_F(Pages, AStampNeedsFirstPlaceOrSecondByTheContents)
{
    struct Case {
        int32_t contents, code, want;
    } cases[] = {{0, 3, 1}, {4, 2, 0}, {3, 2, 0}, {5, 2, 1}, {6, 2, 1}, {9, 1, 0}, {6, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(LicenceTest_StampPasses(c.contents, c.code), c.want) << c.contents << " " << c.code;
    }
}

TEST_F(Pages, TheExamStampsAt120AndJudgesAt240)
{
    struct Case {
        int32_t verdict;
        const char* sound;
        int32_t finalState;
    } cases[] = {{0, "se/Extra_Shoukaku.adx", 5}, {1, "se/Extra_Shippai.adx", 5}, {2, nullptr, 5}};
    m_params->LicenceTestContents_Tbl[0] = 6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verdict);
        Status().LicencePlayNum = 2;
        Own().m_ICCardData.m_PlayData.AddResult(3, 1);
        Own().m_ICCardData.m_PlayData.AddResult(2, 1);
        const int stamp = Sounds("se/367_license_stamp.adx"), pass = Sounds("system_mirk/700000212.adx");
        wztest::PhaseRecorder phases;
        CLicenceTestResult* page = new CLicenceTestResult(env.Controller(), 1, c.verdict);
        EXPECT_EQ(page->m_iStamps, 2);
        EXPECT_EQ(page->m_aPassed[1], 1); // a second place passes contents 6
        Until([&] { return page->m_Phase.Phase() == 1; });
        EXPECT_EQ(Sounds("se/367_license_stamp.adx") - stamp, 1);
        Until([&] { return page->m_Phase.Phase() != 1; });
        if (c.sound != nullptr) {
            EXPECT_EQ(Sounds(c.sound) > 0, true);
        }
        EXPECT_GE(Until([&] { return page->m_Phase.Phase() == c.finalState; }), 0);
        // The timer counts each update before the step: more than 120 from the page's first update,
        // more than 240 from the stamp's; a verdict shows its clip, an exam that goes on slides out.
        const wztest::PhaseCourse course = wztest::PhaseTrace(phases, "CLicenceTestResult");
        ASSERT_GE(course.size(), 3u);
        EXPECT_EQ(course[0], (std::pair<std::string, int32_t>{"stamp", 120 + 1}));
        EXPECT_EQ(course[1], (std::pair<std::string, int32_t>{"judge", 240 + 1}));
        EXPECT_EQ(course[2].first, c.verdict == 2 ? "slide out" : "verdict");
        EXPECT_EQ(Sounds("system_mirk/700000212.adx") - pass, c.verdict == 0 ? 1 : 0);
        page->Kill();
        env.Step();
    }
}

TEST_F(Pages, NoticesEndAfter300FramesOrASkipAfter60)
{
    m_params->LicenceTestMinLeague_Tbl[2] = 7;
    wztest::PhaseRecorder phases;
    CLicenceTestNotice* start = new CLicenceTestNotice(env.Controller(), 0, 2);
    EXPECT_EQ(Sounds("system_mirk/700000208.adx"), 1);
    EXPECT_EQ(LicenceTestNotice_IsEnd(start), 0);
    // Its timer, gained after the check, exceeds 300 in its 302nd update: the slide-out starts.
    EXPECT_EQ(Until([&] { return Sounds("se/slide_out.adx") > 0; }), 302);
    const int frames = Until([&] { return LicenceTestNotice_IsEnd(start) != 0; });
    EXPECT_GE(frames, 0);
    EXPECT_LE(frames, 30);
    // No skip in the first 61 updates (timer 0 to 60); the rest up to the timer's 301.
    const wztest::PhaseCourse want = {{"shown", 60 + 1}, {"skippable", 301 - 60}};
    EXPECT_EQ(wztest::PhaseTrace(phases, "CLicenceNotice"), want);
    start->Kill();

    SkipBar_Open(2000, 932.0f, 688.0f); // the result top's bar
    CLicenceTestNotice* early = new CLicenceTestNotice(env.Controller(), 1, 3);
    auto* notice = static_cast<CLicenceNoticeNoQualify*>(early->m_pNotice);
    EXPECT_EQ(notice->m_iMinLeague, 7);
    // A skip every frame: taken in the 62nd update, the first whose timer exceeds 60.
    int skipped = 0;
    for (; skipped < 70 && notice->m_Sprite.GetClip() != 1; ++skipped) {
        Skip();
        env.Step();
    }
    EXPECT_EQ(skipped, 62);
    EXPECT_GE(Until([&] { return LicenceTestNotice_IsEnd(early) != 0; }, 60), 0);
    early->Kill();

    CLicenceTestNotice* none = new CLicenceTestNotice(env.Controller(), 5, 1);
    EXPECT_EQ(LicenceTestNotice_IsEnd(none), 1);
    none->Kill();
    env.Step();
}

// ---- the explanation window

TEST_F(Pages, OnlyTheKindsOwnButtonDecidesTheExplanation)
{
    // The shortcut group holds "EXPLAIN" only; the answers' window looks for "explain" in its own
    // group, and a touch outside any rectangle does nothing.
    ForTheGameOver();
    for (const int32_t kind : {0, 3}) {
        SCOPED_TRACE(kind);
        CResultExplain* page = new CResultExplain(env.Controller(), kind);
        ASSERT_GE(Until([&] { return page->m_Phase.Phase() == 1; }, 100), 0);
        env.Touch(100.0f, 100.0f);
        env.Step();
        env.Step();
        EXPECT_EQ(page->m_Phase.Phase(), 1);
        env.Release(); // a new touch
        env.Step();
        env.Touch(500.0f, 640.0f);
        EXPECT_GE(Until([&] { return page->m_Phase.Phase() == 2; }, 5), 0);
        env.Release();
        page->Kill();
        env.Step();
    }
}

TEST_F(Pages, TheExplanationClosesOnItsButtonTheSkipOrAfter420Frames)
{
    CResultExplain* quiet = new CResultExplain(env.Controller(), 0);
    ASSERT_GE(Until([&] { return quiet->m_Phase.Phase() == 1; }, 100), 0);
    EXPECT_NEAR(Until([&] { return quiet->m_Phase.Phase() == 2; }), 421, 1);
    EXPECT_GE(Until([&] { return quiet->m_Phase.Phase() == 4; }, 100), 0);
    quiet->Kill();

    CResultExplain* skipped = new CResultExplain(env.Controller(), 3);
    ASSERT_GE(Until([&] { return skipped->m_Phase.Phase() == 1; }, 100), 0);
    Skip();
    env.Step();
    EXPECT_EQ(skipped->m_Phase.Phase(), 2);
    skipped->Kill();

    CResultExplain* closed = new CResultExplain(env.Controller(), 2);
    ASSERT_GE(Until([&] { return closed->m_Phase.Phase() == 1; }, 100), 0);
    closed->Close();
    EXPECT_EQ(closed->m_Phase.Phase(), 3);
    EXPECT_GE(Until([&] { return closed->m_Phase.Phase() == 4; }, 100), 0);
    closed->Kill();
    env.Step();
}

// Untouched, the window is shown until more than 420 frames have passed, then decided and closed as
// each clip ends (the dev window's clips: 20 frames), and done.
TEST_F(Pages, TheUntouchedExplanationHoldsItsStatesOneAfterAnother)
{
    wztest::PhaseRecorder phases;
    CResultExplain* quiet = new CResultExplain(env.Controller(), 0);
    ASSERT_GE(Until([&] { return quiet->m_Phase.Phase() == RESULTEXPLAIN_ENDED; }, 600), 0);
    const wztest::PhaseCourse want = {{"opening", 20}, {"shown", 421}, {"decided", 20}, {"closing", 20}};
    EXPECT_EQ(wztest::PhaseTrace(phases, "CResultExplain"), want);
    quiet->Kill();
    env.Step();
}

} // namespace
