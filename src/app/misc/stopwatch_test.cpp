// stopwatch_test.cpp -- CTimer on the manual clock: limits, pauses, millisecond edges, frames
#include "app/misc/stopwatch.h"

#include <gtest/gtest.h>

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

} // namespace
