// appframe_test.cpp -- the frame's order, the I/O gate on the test clock, the service tick's skip
// bits, the end of the frame with the platform down
#include "program/appframe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_testing.h"
#include "app/appmain.h"
#include "app/frametimer.h"
#include "app/misc/mtrandom.h"
#include "framework/task/pntask.h"
#include "framework/time/vqtime.h"
#include "graphicscore/jbrandom.h"
#include "host/frameclock.h"
#include "program/myapp.h"
#include "testing/testing.h"

namespace {

const std::vector<std::string> kServiceParts = {"GraphicsObj_Service", "VqFileServerUpdate", "VqAdxSystemUpdate",
                                                "Ar_Server"};
const std::vector<std::string> kIoParts = {"JvsIo_Update", "CConfigMgr::UpdatePlayTime", "Credit_Update",
                                           "SoundMgr_Update"};

class AppFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VqSysTimeInit();
        VqAppTimeInit();
        App_ResetIoGate();
        m_clock.Advance(10000); // the boot load took a while: the first frame opens the I/O gate
    }

    wztest::ScopedManualClock m_clock{1700000000000000};
    wztest::StepRecorder m_steps;
};

// A top-level task that reports its update, kills itself there and reports its deletion.
class SelfKillingTask : public PnTask {
public:
    explicit SelfKillingTask(PnTaskSystem* system) : PnTask(system) {}
    ~SelfKillingTask() override { AppTrace("task deleted"); }
    void Update() override
    {
        AppTrace("task update");
        Kill();
    }
};

TEST_F(AppFrameTest, OneFrameRunsItsStepsInOrder)
{
    ASSERT_EQ(App_CreateTaskRoot(), 1);
    new SelfKillingTask(App_GetTaskSystem());
    m_steps.Clear();
    App_Frame();
    const std::vector<std::string> want = {
        "jbRandom", "glClear", "ErrorMgr_Update", "NetMgr_Update", "DrawLayer_Process", "SoundMgr_ClearReservations",
        "App_RunTaskPhases", "task update", "PnSfdSystemUpdate", "DrawLayer_RenderAll", "App_RunTaskLatePhase",
        // Killed in phase 2, deleted in the same frame after the movie system and the layer rendering.
        "task deleted", "DrawLayer_BeginFrame", "FontPrint_Frame", "HySetDrawWordA", "DataBankMgr_Process",
        "ShaderMgr_Frame", "AppInput_Update", "Services", "GraphicsObj_Service", "VqFileServerUpdate",
        "VqAdxSystemUpdate", "Ar_Server", "JvsIo_Update", "CConfigMgr::UpdatePlayTime", "Credit_Update",
        "SoundMgr_Update", "FrameStat_Update"};
    EXPECT_EQ(wztest::StepRecorder::Steps(), want);
    App_DestroyTaskRoot();
}

TEST_F(AppFrameTest, EveryFrameStepsTheThreeGeneratorsOnce)
{
    const uint64_t seed = 0x123456789ABCDEFull;
    jbSetRandomSeed(seed);
    jbSetRandomFloatSeed(seed);
    srand(7);
    jbRandomInt(100);
    jbRandomInt(100);
    const uint32_t thirdInt = jbRandomInt(1000);
    jbRandomFloat(100.0f);
    jbRandomFloat(100.0f);
    const float thirdFloat = jbRandomFloat(1.0f);
    jbRandFloat(100.0f);
    jbRandFloat(100.0f);
    const float thirdRand = jbRandFloat(1.0f);

    jbSetRandomSeed(seed);
    jbSetRandomFloatSeed(seed);
    srand(7);
    App_Frame();
    App_Frame();
    EXPECT_EQ(jbRandomInt(1000), thirdInt);
    EXPECT_EQ(jbRandomFloat(1.0f), thirdFloat);
    EXPECT_EQ(jbRandFloat(1.0f), thirdRand);
}

TEST_F(AppFrameTest, TheIoGroupRunsWhenMoreThanEightMillisecondsHavePassed)
{
    // Gap before each frame (the first after SetUp's 10 ms) and whether the I/O group runs.
    const struct {
        int64_t gapUs;
        bool runs;
    } frames[] = {{0, true}, {7000, false}, {2000, true}, {9000, true}, {8000, false}, {1, true}};
    for (const auto& f : frames) {
        m_clock.Advance(f.gapUs);
        m_steps.Clear();
        App_Frame();
        EXPECT_EQ(m_steps.Only(kIoParts), f.runs ? kIoParts : std::vector<std::string>{}) << f.gapUs;
        EXPECT_EQ(m_steps.Only(kServiceParts), kServiceParts) << "the service group runs every frame";
    }
}

// With the frame clock's fixed step the I/O group runs once in every frame, however short or long
// the time between them, and a service tick within a frame (a load) does not run it again.
TEST_F(AppFrameTest, WithAFixedStepTheIoGroupRunsOnceAFrame)
{
    FrameClock_SetStep(3);
    for (int64_t gapUs : {int64_t(0), int64_t(1000), int64_t(1), int64_t(50000)}) {
        m_clock.Advance(gapUs);
        m_steps.Clear();
        App_Frame();
        m_clock.Advance(20000);
        App_ServiceTick(0);
        EXPECT_EQ(m_steps.Count("JvsIo_Update"), 1) << gapUs;
    }
    FrameClock_SetStep(0);
}

TEST_F(AppFrameTest, ServiceTickSkipsThePartsWhoseBitsAreSet)
{
    const struct {
        uint32_t flags;
        std::vector<std::string> runs;
    } cases[] = {
        {0x1FF, {}},
        {0x00F, kIoParts},
        {0x000,
         {"GraphicsObj_Service", "VqFileServerUpdate", "VqAdxSystemUpdate", "Ar_Server", "JvsIo_Update",
          "CConfigMgr::UpdatePlayTime", "Credit_Update", "SoundMgr_Update"}},
        {APP_SKIP_GRAPHICS | APP_SKIP_JVS | APP_SKIP_SOUND,
         {"VqFileServerUpdate", "VqAdxSystemUpdate", "Ar_Server", "CConfigMgr::UpdatePlayTime", "Credit_Update"}},
        {APP_SKIP_AUDIO_PORTS | APP_SKIP_ADX | APP_SKIP_FILE_SERVER | APP_SKIP_CREDIT | APP_SKIP_BOOKKEEPING,
         {"GraphicsObj_Service", "JvsIo_Update", "SoundMgr_Update"}},
    };
    for (const auto& c : cases) {
        m_clock.Advance(9000);
        m_steps.Clear();
        App_ServiceTick(c.flags);
        std::vector<std::string> all = kServiceParts;
        all.insert(all.end(), kIoParts.begin(), kIoParts.end());
        EXPECT_EQ(m_steps.Only(all), c.runs) << std::hex << c.flags;
    }
    // A tick that skips every part still moves the gate time: the next tick finds it closed.
    m_clock.Advance(9000);
    App_ServiceTick(0x1FF);
    m_steps.Clear();
    App_ServiceTick(0);
    EXPECT_TRUE(m_steps.Only(kIoParts).empty());
}

TEST_F(AppFrameTest, RepeatedServiceGroupsShareOneGate)
{
    App_SetServiceRepeat(2);
    App_Frame();
    App_SetServiceRepeat(0);
    EXPECT_EQ(m_steps.Count("GraphicsObj_Service"), 3);
    EXPECT_EQ(m_steps.Count("JvsIo_Update"), 1);
}

TEST_F(AppFrameTest, WithThePlatformDownTheEndOfTheFrameStillSwapsPollsAndTimes)
{
    ASSERT_EQ(App_IsPlatformUp(), 0);
    EXPECT_EQ(App_SetIoEnabled(1), 0); // refused while the platform is down
    FrameTimer_Create(&FRAMETIMER_GAME_SETTING);
    MyApp app("t", 640, 480, 640, 480, 60, 0, nullptr);
    App_SetApp(&app);
    m_clock.Advance(16667);
    app.Present();
    App_SetApp(nullptr);
    EXPECT_EQ(wztest::StepRecorder::Steps(),
              (std::vector<std::string>{"HyFrameStart", "glXSwapBuffers", "TouchPanel_Poll", "FrameTimer_Update"}));
    EXPECT_NEAR(FrameTimer_GetFrameDelta(), 1.0f, 1e-3);
    FrameTimer_Destroy();
}

// A scripted cabinet's generators start from its seed: the same seed draws the same numbers from
// every stream each time, another seed others (the clock's readings give a store's cabinets
// matches that differ from run to run).
TEST(AppSeedRandom, ASeedSetStartsEveryGeneratorAlikeEachTime)
{
    const auto draws = [](uint64_t seed) {
        App_SetRandomSeed(seed);
        App_SeedRandom();
        std::vector<uint32_t> d;
        for (int i = 0; i < 4; ++i) {
            d.push_back(jbRandomInt(1000000));
            d.push_back(uint32_t(jbRandomFloat(1000000.0f)));
            d.push_back(uint32_t(rand()));
            d.push_back(g_MtRandom.Next());
        }
        return d;
    };
    const std::vector<uint32_t> first = draws(8);
    EXPECT_EQ(draws(8), first);
    EXPECT_NE(draws(9), first);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NE(draws(9)[i], first[i]) << "generator " << i << " follows the seed";
    }
}

} // namespace
