// advertise_test.cpp -- the attract mode's page tables, its answers to the store's synchronisation
// and the coin restart, the demo index and today's-quiz pair
#include "screens/attract/advertise.h"

#include <gtest/gtest.h>

#include <vector>

#include "gameparam/gameparam.h"
#include "host/sysroot.h"
#include "screens/attract/attract.h"
#include "testing/screenkit.h"
#include "testing/testing.h"

namespace {

// Checks the attract mode's tables and module state, first as plain functions and then with the
// attract task running. The table tests compare whole rows of expected pages, demo indexes and
// logo layers. The AttractModule fixture creates the task, lets it run two steps and then
// overwrites the shared task view, so each answer can be asked for a chosen page. Module state
// outlives a single test, so tests that change it mostly put it back.
TEST(AttractTables, StartTypesPagesAndBack)
{
    // start type -> first page, and the page's start type back (0, 10 and the rest: the cycle end).
    const struct {
        int32_t type, page;
    } rows[] = {{0, 19}, {1, 3}, {2, 4}, {6, 8}, {9, 11}, {10, 19}, {11, 12}, {14, 15}, {16, 17}, {17, 19}, {-1, 19}};
    for (const auto& r : rows) {
        EXPECT_EQ(Advertise_PageOfStartType(r.type), r.page) << r.type;
    }
    // The position is the page and the value its start type. The values jump from 9 to 11 at page
    // 12 because no page belongs to start type 10.
    const int32_t back[20] = {0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 0, 0};
    for (int32_t s = 0; s < 20; ++s) {
        EXPECT_EQ(Advertise_StartTypeOfPage(s), back[s]) << s;
    }
}

TEST(AttractTables, TheCycleWithAndWithoutTheStoreNetwork)
{
    // With network status 2: 1 3 8 5 6 7 16 2 9 10 11 12 13 14 17 15 19 1.
    const int32_t up[] = {1, 3, 8, 5, 6, 7, 16, 2, 9, 10, 11, 12, 13, 14, 17, 15, 19, 1};
    // Neighbouring entries form one transition, so the loop stops one short of the end: 18 pages
    // give 17 checks.
    for (size_t i = 0; i + 1 < sizeof up / sizeof up[0]; ++i) {
        EXPECT_EQ(Advertise_Successor(up[i], 2), up[i + 1]) << up[i];
    }
    // Without it: 1 3 8 5 6 7 1, and every ranking and advert icon page back to 1.
    const int32_t down[] = {1, 3, 8, 5, 6, 7, 1};
    // Status 1 is used here and 0 below, which shows that anything other than 2 counts as the
    // network being down.
    for (size_t i = 0; i + 1 < sizeof down / sizeof down[0]; ++i) {
        EXPECT_EQ(Advertise_Successor(down[i], 1), down[i + 1]) << down[i];
    }
    for (int32_t s : {9, 10, 11, 12, 13, 14, 16, 17}) {
        EXPECT_EQ(Advertise_Successor(s, 0), 1) << s;
    }
    EXPECT_EQ(Advertise_Successor(4, 0), 8) << "the scheduled movie goes on with the logo";
    EXPECT_EQ(Advertise_Successor(15, 0), 19);
    EXPECT_EQ(Advertise_Successor(18, 2), -1) << "game starting has no successor";
    Advertise_SetStartType(6);
    EXPECT_EQ(Advertise_Successor(0, 2), 8) << "the start page leads to the start type's page";
    // The start type lives in the module, so it goes back to 0 for the tests that follow.
    Advertise_SetStartType(0);
}

TEST(AttractTables, DemoIndexesSkipTypesOutOfUse)
{
    EXPECT_EQ(Advertise_DemoQuizType(0), 32);
    // Index 16 is where the table leaves numeric order, with 26 placed before 25.
    EXPECT_EQ(Advertise_DemoQuizType(16), 26);
    EXPECT_EQ(Advertise_DemoQuizType(20), 28);
    EXPECT_EQ(Advertise_DemoQuizType(21), 0);
    // The global pointer is borrowed for this test and restored at the end; EXPECT checks do not
    // leave the function early, so the restore is reached even after a failure.
    GameParam* saved = g_pGameParam;
    g_pGameParam = nullptr;
    EXPECT_EQ(Advertise_SetDemoIndex(5), 5) << "without game parameters the index stands";
    EXPECT_EQ(Advertise_SetDemoIndex(21), 0) << "past 20: 0";
    EXPECT_EQ(Advertise_SetDemoIndex(-3), 0);
    static GameParam none{}; // no quiz type weighted anywhere: the starting index stays
    g_pGameParam = &none;
    EXPECT_EQ(Advertise_SetDemoIndex(9), 9);
    g_pGameParam = saved;
}

// The logo's layer cycling for the counters 1 to 12 (they carry over from page to page).
TEST(AttractTables, TheLogoLayersOfTheCounters)
{
    const std::vector<std::vector<int32_t>> track3 = {{3},    {1}, {1, 5},  {1}, {1, 7}, {1},
                                                      {1, 9}, {1}, {1, 11}, {1}, {1},    {1}};
    const std::vector<std::vector<int32_t>> track4 = {{4},     {2}, {2, 6},  {2}, {2, 8}, {2},
                                                      {2, 10}, {2}, {2, 12}, {2}, {2},    {2}};
    // Twelve counters cover each remainder the function distinguishes, with 12 itself giving
    // remainder 0.
    for (int32_t counter = 1; counter <= 12; ++counter) {
        for (int32_t i = 0; i < 2; ++i) {
            int32_t out[2] = {-1, -1};
            const int32_t n = Advertise_LogoLayersToStart(i, counter, out);
            // Only the first n entries are compared, since the second slot holds -1 when a single
            // layer starts.
            const std::vector<int32_t> got(out, out + n);
            EXPECT_EQ(got, (i == 0 ? track3 : track4)[size_t(counter - 1)])
                << "track " << i + 3 << " counter " << counter;
        }
    }
    int32_t out[2];
    Advertise_LogoLayersToStart(0, 13, out);
    EXPECT_EQ(out[0], 3) << "13 is 1 again";
}

class AttractModule : public testing::Test {
protected:
    AttractModule() { env.UseDevices(); }
    // The view is a static in the module, so pages and flags set by one test would otherwise be
    // seen by the next.
    ~AttractModule() override { Advertise_TaskView() = AdvertiseTaskView{}; }
    void Marker() { wztest::WriteFile(env.Root().Host("/var/tmp/warning"), ""); }
    wztest::ScreenEnv env;
};

TEST_F(AttractModule, RedirectsOnlyOrdinaryPagesWithoutAStart)
{
    EXPECT_EQ(Advertise_IsRedirectable(), 0) << "no task";
    Attract_Create();
    // The checks below need the assets ready and no start pending after these two steps. No
    // further step follows, so the task cannot overwrite the fields set by hand.
    env.Step(2);
    AdvertiseTaskView& v = Advertise_TaskView();
    for (int32_t s = 0; s < 20; ++s) {
        v.state = s;
        const bool ordinary = s != 0 && s != 1 && s != 2 && s != 4 && s != 8 && s != 19;
        EXPECT_EQ(Advertise_IsRedirectable(), ordinary ? 1 : 0) << s;
    }
    v.state = 9;
    v.startKind = 2;
    EXPECT_EQ(Advertise_IsRedirectable(), 0) << "a start is pending";
    v.startKind = 0;
    v.assetsReady = 0;
    EXPECT_EQ(Advertise_IsRedirectable(), 0) << "assets not ready";
}

TEST_F(AttractModule, CoinsRestartAtTheLogoOnlyAfterTheWarningAndItsFirst1140Frames)
{
    Attract_Create();
    env.Step(2);
    AdvertiseTaskView& v = Advertise_TaskView();
    v.state = 9;
    EXPECT_EQ(Advertise_CanRestartAtLogo(), 0) << "no warning marker yet";
    EXPECT_EQ(Advertise_IsWarningShown(), 0);
    SysRoot_MakeDirs("/var/tmp/");
    Marker();
    EXPECT_EQ(Advertise_IsWarningShown(), 1);
    EXPECT_EQ(Advertise_CanRestartAtLogo(), 1);
    v.state = 8;
    // The two values lie on either side of the limit, which is inclusive: 1139 is refused and 1140
    // accepted.
    v.timeInState = 1139.0f;
    EXPECT_EQ(Advertise_CanRestartAtLogo(), 0);
    v.timeInState = 1140.0f;
    EXPECT_EQ(Advertise_CanRestartAtLogo(), 1);
    v.startKind = 1;
    EXPECT_EQ(Advertise_CanRestartAtLogo(), 0);
    v.startKind = 0;
    v.state = 16;
    EXPECT_EQ(Advertise_GetCurrentSequence(), 15) << "the small logo's advert icon sequence";
}

TEST(AttractModuleState, TodaysQuizSampleAndPublishedPairAndTheJump)
{
    // The getters return the published pair, so the sample is visible through them only after the
    // publish call.
    Advertise_SetTodaysQuizSample(12, 345);
    Advertise_PublishTodaysQuiz();
    EXPECT_EQ(Advertise_GetTodaysQuizLine(), 12);
    EXPECT_EQ(Advertise_GetTodaysQuizId(), 345);
    EXPECT_EQ(Advertise_RequestJump(-7), -7);
    EXPECT_EQ(Advertise_TakeJump(), -7);
    EXPECT_EQ(Advertise_TakeJump(), 0) << "taken once";
    EXPECT_EQ(Advertise_SetLiveDemoEnd(2), 2);
    EXPECT_EQ(Advertise_GetLiveDemoEnd(), 2);
    Advertise_SetLiveDemoEnd(0);
}

} // namespace
