// stopwatch_test.cpp -- CTimer on the manual clock: limits, pauses, millisecond edges, frames
#include "app/misc/stopwatch.h"

#include <gtest/gtest.h>

#include "host/frameclock.h"
#include "testing/testing.h"

namespace {

constexpr int64_t kMs = 1000;
constexpr int64_t kSec = 1000000;

class StopwatchTest : public testing::Test {
protected:
    // An instant with a non-zero microsecond part, so carries are exercised.
    wztest::ScopedManualClock m_clock{int64_t(1700000000) * kSec + 999500};
    CTimer m_timer;
};

TEST_F(StopwatchTest, StopDisarmsTheLimitAndStartKeepsAnArmedOne)
{
    m_timer.Start();
    m_timer.SetLimit(1, 0);
    m_timer.Stop();
    EXPECT_EQ(m_timer.GetLimitState(), 0);
    m_clock.Advance(5 * kSec);
    m_timer.Update();
    EXPECT_EQ(m_timer.IsTimeOver(), 0); // a stopped timer never reaches its limit

    m_timer.SetLimit(2, 0);
    m_timer.Start();
    EXPECT_EQ(m_timer.GetLimitState(), 1);
    m_clock.Advance(2 * kSec - 1);
    m_timer.Update();
    EXPECT_EQ(m_timer.IsTimeOver(), 0);
    m_clock.Advance(1);
    m_timer.Update();
    EXPECT_EQ(m_timer.IsTimeOver(), 1);
    EXPECT_EQ(m_timer.GetLimitState(), 2);
}

TEST_F(StopwatchTest, LimitsOnStoppedAndPausedTimersCountTheCarriedTime)
{
    // Stopped: nothing carried, so only a limit of 0 is reached without a start.
    CTimer zero;
    zero.SetLimit(0, 0);
    zero.Update();
    EXPECT_EQ(zero.IsTimeOver(), 1);
    CTimer positive;
    positive.SetLimit(0, 1);
    positive.Update();
    EXPECT_EQ(positive.IsTimeOver(), 0);

    // Paused after 1.5 s: the carried time holds, whatever the clock does.
    m_timer.Start();
    m_clock.Advance(1500 * kMs);
    m_timer.Update();
    m_timer.Pause();
    m_clock.Advance(10 * kSec);
    m_timer.Update();
    uint32_t s = 0, ms = 0;
    m_timer.GetElapsed(&s, &ms);
    EXPECT_EQ(s, 1u);
    EXPECT_EQ(ms, 500u);
    m_timer.SetLimit(1, 600000);
    m_timer.Update();
    EXPECT_EQ(m_timer.IsTimeOver(), 0);
    m_timer.SetLimit(1, 500000); // not above the carried time: reached at the next update
    EXPECT_EQ(m_timer.IsTimeOver(), 0);
    m_timer.Update();
    EXPECT_EQ(m_timer.IsTimeOver(), 1);
}

TEST_F(StopwatchTest, ElapsedOverCutsToMillisecondsAndTheLimitHoldsAtItsInstant)
{
    m_timer.Start();
    m_timer.SetLimit(3, 0);
    m_clock.Advance(3 * kSec);
    m_timer.Update();
    EXPECT_EQ(m_timer.IsElapsedOver(3, 0), 0); // exactly 3.000 s
    EXPECT_EQ(m_timer.IsTimeOver(), 1);        // the limit is reached at exactly 3 s
    m_clock.Advance(999);
    m_timer.Update();
    EXPECT_EQ(m_timer.IsElapsedOver(3, 0), 0); // 3.000999 s is 3.000 cut to milliseconds
    m_clock.Advance(1);
    EXPECT_EQ(m_timer.IsElapsedOver(3, 0), 0); // no update: the last reading holds
    m_timer.Update();
    EXPECT_EQ(m_timer.IsElapsedOver(3, 0), 1); // 3.001 s
    EXPECT_EQ(m_timer.IsElapsedOver(2, 999), 1);
    EXPECT_EQ(m_timer.IsElapsedOver(4, 0), 0);
    uint32_t s = 0, ms = 0;
    m_timer.GetLimit(&s, &ms);
    EXPECT_EQ(s, 3u);
    EXPECT_EQ(ms, 0u);
}

TEST_F(StopwatchTest, FramesAtSixtyASecond)
{
    struct Case {
        int64_t us;
        int32_t frames;
    };
    const Case cases[] = {{0, 0}, {2500 * kMs, 150}, {16 * kMs, 0}, {17 * kMs, 1}, {61 * kSec + 999 * kMs, 3719}};
    for (const Case& c : cases) {
        CTimer t;
        t.Start();
        m_clock.Advance(c.us);
        t.Update();
        EXPECT_EQ(t.GetElapsedFrames(), c.frames) << c.us << " us";
    }
}

TEST_F(StopwatchTest, AClockGoingBackGivesTheSizeOfTheStep)
{
    m_timer.Start();
    m_clock.Advance(-2 * kSec - 250 * kMs);
    m_timer.Update();
    uint32_t s = 0, ms = 0;
    m_timer.GetElapsed(&s, &ms);
    EXPECT_EQ(s, 2u);
    EXPECT_EQ(ms, 250u);
}

// The frame clock of a stepped store: the stopwatches count the frames passed, at 60 a second,
// whatever the time of day does meanwhile; stopped, they count the time of day again.
class StopwatchFrameClockTest : public StopwatchTest {
protected:
    StopwatchFrameClockTest() { FrameClock_Start(); }
    ~StopwatchFrameClockTest() override { FrameClock_Stop(); }
};

TEST_F(StopwatchFrameClockTest, ALimitIsReachedAtItsFrameNotOnTheTimeOfDay)
{
    m_timer.Start();
    m_timer.SetLimit(1, 0);
    m_clock.Advance(30 * kSec); // a slow machine: half a minute for the first frames
    for (int step = 0; step < 19; ++step) {
        FrameClock_Pass(3); // a step of three frames a program frame
    }
    FrameClock_Pass(2);
    m_timer.Update();
    EXPECT_EQ(m_timer.IsTimeOver(), 0) << "59 frames";
    uint32_t s = 0, ms = 0;
    m_timer.GetElapsed(&s, &ms);
    EXPECT_EQ(s, 0u);
    EXPECT_EQ(ms, 983u);         // 59 / 60 s
    m_clock.Advance(-40 * kSec); // the time of day going back moves nothing either
    FrameClock_Pass(1);
    m_timer.Update();
    EXPECT_EQ(m_timer.IsTimeOver(), 1) << "60 frames";
    m_timer.GetElapsed(&s, &ms);
    EXPECT_EQ(s, 1u);
    EXPECT_EQ(ms, 0u);
}

TEST_F(StopwatchFrameClockTest, ElapsedTimesAreTheFramesAtSixtyASecond)
{
    struct Case {
        int32_t frames;
        uint32_t s, ms;
        int32_t over3s; // IsElapsedOver(3, 0)
    };
    // 181 frames are 3.01666 s; 130000 frames (more microseconds than 31 bits hold) 2166.666 s.
    const Case cases[] = {{0, 0, 0, 0},    {1, 0, 16, 0},          {150, 2, 500, 0},    {180, 3, 0, 0},
                          {181, 3, 16, 1}, {130000, 2166, 666, 1}, {216000, 3600, 0, 1}};
    for (const Case& c : cases) {
        CTimer t;
        t.Start();
        FrameClock_Pass(c.frames);
        m_clock.Advance(7 * kSec);
        t.Update();
        uint32_t s = 0, ms = 0;
        t.GetElapsed(&s, &ms);
        EXPECT_EQ(s, c.s) << c.frames << " frames";
        EXPECT_EQ(ms, c.ms) << c.frames << " frames";
        EXPECT_EQ(t.IsElapsedOver(3, 0), c.over3s) << c.frames << " frames";
    }
}

TEST_F(StopwatchFrameClockTest, StoppedTheStopwatchesCountTheTimeOfDayAgain)
{
    FrameClock_Stop();
    EXPECT_FALSE(FrameClock_IsOn());
    m_timer.Start();
    FrameClock_Pass(600); // no frame clock: no time
    m_timer.Update();
    EXPECT_EQ(m_timer.GetElapsedFrames(), 0);
    m_clock.Advance(2500 * kMs);
    m_timer.Update();
    EXPECT_EQ(m_timer.GetElapsedFrames(), 150);

    // Started again, it goes on from the time of day it starts at: a running stopwatch moves on
    // by the frames alone.
    FrameClock_Start();
    EXPECT_TRUE(FrameClock_IsOn());
    FrameClock_Pass(30);
    m_clock.Advance(9 * kSec);
    m_timer.Update();
    EXPECT_EQ(m_timer.GetElapsedFrames(), 180);
}

} // namespace
