// frametimer_test.cpp -- frame deltas, the pacing wait, hold, setting changes, measured mode, the
// frame statistics
#include "app/frametimer.h"

#include <ctime>
#include <gtest/gtest.h>

#include "framework/time/vqtime.h"
#include "host/clock.h"
#include "host/frameclock.h"
#include "testing/testing.h"

namespace {

class FrameTimerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VqSysTimeInit();
        FrameTimer_Create(&FRAMETIMER_GAME_SETTING);
    }
    void TearDown() override
    {
        FrameClock_SetStep(0);
        FrameClock_SetUnpaced(false);
        FrameTimer_Destroy();
    }

    // Lets a frame take us, then updates; returns how far the update itself moved the clock.
    int64_t Frame(int64_t us)
    {
        m_clock.Advance(us);
        const int64_t before = Clock_NowMicro();
        FrameTimer_Update();
        return Clock_NowMicro() - before;
    }

    wztest::ScopedManualClock m_clock{1700000000000000};
};

TEST_F(FrameTimerTest, DeltasFollowTheFrameLengthUpToTheCap)
{
    EXPECT_EQ(FrameTimer_GetFrameDelta(), 0.0f); // nothing measured yet
    struct Case {
        int64_t us;
        float frameDelta, tickDelta;
        int32_t ticks, frames;
    };
    const Case cases[] = {
        {16667, 1.0f, 5.0f, 5, 1},
        {25000, 1.5f, 7.5f, 7, 1},
        {200000, 4.0f, 20.0f, 20, 4}, // capped at 20 ticks
        {16667, 1.0f, 5.0f, 5, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Frame(c.us), 0) << c.us; // no wait: the frame was long enough
        EXPECT_NEAR(FrameTimer_GetFrameDelta(), c.frameDelta, 1e-4) << c.us;
        EXPECT_NEAR(FrameTimer_GetTickDelta(), c.tickDelta, 5e-4) << c.us;
        EXPECT_EQ(FrameTimer_GetTicks(), c.ticks) << c.us;
        EXPECT_EQ(FrameTimer_GetFrameCount(), c.frames) << c.us;
    }
}

TEST_F(FrameTimerTest, AShortFrameIsPacedToOneSixtieth)
{
    const int64_t waited = Frame(4000);
    EXPECT_GE(waited, 12666);
    EXPECT_LE(waited, 12700);
    EXPECT_NEAR(FrameTimer_GetFrameDelta(), 1.0f, 1e-3);
    EXPECT_EQ(FrameTimer_GetFrameCount(), 1);
}

TEST_F(FrameTimerTest, HoldReportsOneFrameForTheRestOfThisFrameAndTheNext)
{
    Frame(16667);
    Frame(50000);
    EXPECT_NEAR(FrameTimer_GetFrameDelta(), 3.0f, 1e-4);
    FrameTimer_Hold();
    EXPECT_EQ(FrameTimer_GetFrameDelta(), 1.0f);
    EXPECT_EQ(FrameTimer_GetFrameCount(), 1);
    Frame(200000); // a long load step
    EXPECT_EQ(FrameTimer_GetFrameDelta(), 1.0f);
    EXPECT_EQ(FrameTimer_GetFrameCount(), 1);
    EXPECT_EQ(FrameTimer_GetTicks(), 20); // the tick values still show the real time
    EXPECT_NEAR(FrameTimer_GetTickDelta(), 20.0f, 1e-3);
    Frame(200000);
    EXPECT_NEAR(FrameTimer_GetFrameDelta(), 4.0f, 1e-4);
}

// The floors below the services read the delta on the frame clock: what the timer reports is
// there, a hold too, and once the timer is gone a frame is one frame again.
TEST_F(FrameTimerTest, TheFrameClockCarriesWhatTheTimerReports)
{
    Frame(50000);
    EXPECT_NEAR(FrameClock_Delta(), 3.0f, 1e-4);
    EXPECT_EQ(FrameClock_DeltaFrames(), 3);
    FrameTimer_Hold();
    EXPECT_EQ(FrameClock_Delta(), 1.0f);
    EXPECT_EQ(FrameClock_DeltaFrames(), 1);
    Frame(200000);
    EXPECT_EQ(FrameClock_Delta(), 1.0f);
    Frame(33334);
    EXPECT_NEAR(FrameClock_Delta(), 2.0f, 1e-3);
    EXPECT_EQ(FrameClock_DeltaFrames(), 2);
    FrameTimer_Destroy();
    EXPECT_EQ(FrameTimer_GetFrameDelta(), 0.0f);
    EXPECT_EQ(FrameClock_Delta(), 1.0f);
    EXPECT_EQ(FrameClock_DeltaFrames(), 1);
}

TEST_F(FrameTimerTest, ASettingTakesEffectAfterTheNextUpdate)
{
    FrameTimer_ReqSetting(10, 10); // 30 frames a second, cap two frames
    Frame(16667);                  // still paced and measured with the old setting
    EXPECT_NEAR(FrameTimer_GetFrameDelta(), 1.0f, 1e-3);
    const int64_t waited = Frame(0);
    EXPECT_GE(waited, 33333);
    EXPECT_LE(waited, 33400);
    EXPECT_NEAR(FrameTimer_GetFrameDelta(), 2.0f, 1e-3);
    Frame(100000);
    EXPECT_NEAR(FrameTimer_GetFrameDelta(), 2.0f, 1e-4); // the new cap
    EXPECT_EQ(FrameTimer_GetTicks(), 10);
    FrameTimer_ReqSetting(5, 20);
    Frame(16667);
    Frame(16667);
    EXPECT_NEAR(FrameTimer_GetFrameDelta(), 1.0f, 1e-3);
}

TEST_F(FrameTimerTest, ADivisorWaitsForAWholeMultipleOfItsTicks)
{
    const FrameTimerSetting everySecond = {0, 2, 5, 20, 5};
    FrameTimer_Create(&everySecond);
    const int64_t waited = Frame(17000); // 5.1 ticks: 5 is not a multiple of 2, wait for 6
    EXPECT_GE(waited, 2999);
    EXPECT_LE(waited, 3100);
    EXPECT_NEAR(FrameTimer_GetFrameDelta(), 1.2f, 1e-3);
}

TEST_F(FrameTimerTest, MeasuredModeRoundsToTheNearestWholeFrameWithoutWaitOrCap)
{
    const FrameTimerSetting measured = {1, 0, 0, 16667, 0};
    FrameTimer_Create(&measured);
    struct Case {
        int64_t us;
        int32_t frames;
    };
    for (const Case& c : {Case{26000, 2}, Case{24000, 1}, Case{1000, 0}, Case{500000, 30}}) {
        EXPECT_EQ(Frame(c.us), 0);
        EXPECT_EQ(FrameTimer_GetFrameCount(), c.frames) << c.us;
        EXPECT_EQ(FrameTimer_GetFrameDelta(), float(c.frames)) << c.us;
        EXPECT_EQ(FrameTimer_GetTicks(), c.frames * 5) << c.us; // 16667 us rounds to 5 ticks
    }
}

// With the fixed step every frame reports one frame, however long it took (a short one is still
// paced to its sixtieth); off again, the deltas follow the frames' lengths.
TEST_F(FrameTimerTest, TheFixedStepReportsOneFrameWhateverTheFrameTook)
{
    FrameClock_SetStep(1);
    FrameTimer_Create(&FRAMETIMER_GAME_SETTING); // kept by a new timer
    EXPECT_EQ(FrameClock_Step(), 1);
    struct Case {
        int64_t us;
        int64_t waited; // the pacing's wait, about
    };
    for (const Case& c : {Case{16667, 0}, Case{25000, 0}, Case{200000, 0}, Case{4000, 12667}}) {
        EXPECT_NEAR(double(Frame(c.us)), double(c.waited), 400.0) << c.us;
        EXPECT_EQ(FrameTimer_GetFrameDelta(), 1.0f) << c.us;
        EXPECT_EQ(FrameTimer_GetTickDelta(), 5.0f) << c.us;
        EXPECT_EQ(FrameTimer_GetTicks(), 5) << c.us;
        EXPECT_EQ(FrameTimer_GetFrameCount(), 1) << c.us;
    }
    // Measured mode: a frame of three periods is one.
    const FrameTimerSetting measured = {1, 0, 0, 16667, 0};
    FrameTimer_Create(&measured);
    Frame(3 * 16667);
    EXPECT_EQ(FrameTimer_GetFrameDelta(), 1.0f);
    EXPECT_EQ(FrameTimer_GetFrameCount(), 1);
    EXPECT_EQ(FrameTimer_GetTicks(), 5);
    FrameClock_SetStep(0);
    FrameTimer_Create(&FRAMETIMER_GAME_SETTING);
    Frame(25000);
    EXPECT_NEAR(FrameTimer_GetFrameDelta(), 1.5f, 1e-4);
    EXPECT_EQ(FrameTimer_GetTicks(), 7);
}

// A step of two frames reports two frames a frame and paces a short one to two sixtieths (unpaced,
// not at all); a step beyond the cap's four frames counts four.
TEST_F(FrameTimerTest, AFixedStepOfTwoFramesReportsTwoAndPacesToTwoSixtieths)
{
    FrameClock_SetStep(2);
    FrameTimer_Create(&FRAMETIMER_GAME_SETTING);
    EXPECT_EQ(FrameClock_Step(), 2);
    struct Case {
        int64_t us;
        int64_t waited; // the pacing's wait to 33333 us, about
    };
    for (const Case& c : {Case{16667, 16667}, Case{25000, 8333}, Case{200000, 0}, Case{4000, 29333}}) {
        EXPECT_NEAR(double(Frame(c.us)), double(c.waited), 400.0) << c.us;
        EXPECT_EQ(FrameTimer_GetFrameDelta(), 2.0f) << c.us;
        EXPECT_EQ(FrameTimer_GetTickDelta(), 10.0f) << c.us;
        EXPECT_EQ(FrameTimer_GetTicks(), 10) << c.us;
        EXPECT_EQ(FrameTimer_GetFrameCount(), 2) << c.us;
    }
    // Unpaced, a short frame waits for nothing and still counts the step's frames; without a step
    // every frame is paced again.
    FrameClock_SetUnpaced(true);
    for (int64_t us : {int64_t(4000), int64_t(16667), int64_t(200000)}) {
        EXPECT_EQ(Frame(us), 0) << us;
        EXPECT_EQ(FrameTimer_GetFrameDelta(), 2.0f) << us;
        EXPECT_EQ(FrameTimer_GetTicks(), 10) << us;
    }
    FrameClock_SetStep(0);
    EXPECT_NEAR(double(Frame(4000)), 12667.0, 400.0);
    FrameClock_SetUnpaced(false);
    FrameClock_SetStep(9);
    EXPECT_EQ(FrameClock_Step(), 4);
    Frame(200000);
    EXPECT_EQ(FrameTimer_GetFrameDelta(), 4.0f);
    EXPECT_EQ(FrameTimer_GetTicks(), 20);
    EXPECT_EQ(FrameTimer_GetFrameCount(), 4);
}

// On the system clock: a paced frame with nothing to do sleeps through its wait and spins only
// its last moment, so the main thread leaves the CPU to the cabinet's other threads.
TEST(FrameTimerPacing, TheWaitSleepsAndSpinsOnlyItsLastPart)
{
    ASSERT_FALSE(Clock_IsManual());
    VqSysTimeInit();
    FrameTimer_Create(&FRAMETIMER_GAME_SETTING);
    constexpr int kFrames = 10;
    struct timespec cpu0, cpu1;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu0);
    const int64_t wall0 = Clock_MonotonicMicro();
    for (int i = 0; i < kFrames; ++i) {
        FrameTimer_Update();
    }
    const int64_t wall = Clock_MonotonicMicro() - wall0;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu1);
    FrameTimer_Destroy();
    const int64_t cpu = (int64_t(cpu1.tv_sec) - cpu0.tv_sec) * 1000000 + (cpu1.tv_nsec - cpu0.tv_nsec) / 1000;
    EXPECT_GE(wall, (kFrames - 1) * 16666) << "every frame waited for its sixtieth";
    // A spinning wait costs the whole wall time; the spun part is a thirtieth of a frame.
    EXPECT_LT(cpu, wall / 4) << cpu << " us of CPU in " << wall << " us";
}

class FrameStatTest : public FrameTimerTest {
protected:
    void SetUp() override
    {
        FrameTimerTest::SetUp();
        FrameStat_Reset();
    }

    void FrameOf(int64_t us)
    {
        m_clock.Advance(us);
        FrameTimer_Update();
        FrameStat_Update();
    }
};

TEST_F(FrameStatTest, TheFirstThreeFramesAfterAStartAreNotCounted)
{
    FrameStat_Start();
    FrameOf(16667);
    FrameOf(16667);
    FrameOf(200000);
    EXPECT_EQ(FrameStat_GetAverage(), 0);
    FrameStat_Start(); // the average stopped the statistics
    for (int i = 0; i < 3; ++i) {
        FrameOf(200000); // skipped, long as they are
    }
    FrameOf(16667); // 5 ticks
    FrameOf(16667); // 5 ticks
    FrameOf(66667); // 20 ticks
    EXPECT_EQ(FrameStat_GetMax(), 20);
    EXPECT_EQ(FrameStat_GetAverage(), 20); // 2 x 30 ticks / 3 frames
    FrameOf(200000);
    EXPECT_EQ(FrameStat_GetAverage(), 20) << "stopped by the previous read";
}

TEST_F(FrameStatTest, ValuesAreClampedToNinetyNine)
{
    const FrameTimerSetting uncapped = {0, 1, 5, 1000, 5};
    FrameTimer_Create(&uncapped);
    FrameStat_Start();
    for (int i = 0; i < 4; ++i) {
        FrameOf(1000000); // 300 ticks
    }
    EXPECT_EQ(FrameStat_GetMax(), 99);
    EXPECT_EQ(FrameStat_GetAverage(), 99);
    FrameStat_Reset();
    EXPECT_EQ(FrameStat_GetMax(), 0);
}

} // namespace
