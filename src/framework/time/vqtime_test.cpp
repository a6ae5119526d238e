// vqtime_test.cpp -- clock channels on the manual clock, conversions, start-up and shut-down
#include "framework/time/vqtime.h"

#include <gtest/gtest.h>

#include "framework/heap/vqheap.h"
#include "framework/time/vqsystem.h"
#include "graphicscore/jberror.h"
#include "host/log/vqlog.h"
#include "testing/testing.h"

namespace {

using wztest::LogCapture;
using wztest::ScopedManualClock;

constexpr int64_t kT0 = int64_t(1700000000) * 1000000 + 123456;

TEST(VqTime, ChannelsFollowTheClockFromTheirStart)
{
    ScopedManualClock clock(kT0);
    ASSERT_EQ(VqSysTimeInit(), 1);
    ASSERT_EQ(VqAppTimeInit(99), 1);
    EXPECT_EQ(VqGetTimeMicro(), 0);
    clock.Advance(1500);
    EXPECT_EQ(VqGetTimeMicro(), 1500);
    EXPECT_EQ(VqAppTimeGet(), 1500);
    VqAppTimeReset();
    clock.Advance(250);
    EXPECT_EQ(VqAppTimeGet(), 250);
    EXPECT_EQ(VqTimeGet(0), 250);
    EXPECT_EQ(VqTimeGet(1), 1750);
    EXPECT_EQ(VqSysTimeGetFreq(), 1000000u);
    EXPECT_EQ(VqTimeGetFreq(0), 1000000u);

    // A clock set back before the start: negative, and huge once taken unsigned.
    clock.Advance(-10000);
    EXPECT_EQ(VqGetTimeMicro(), -8250);
    EXPECT_EQ(VqSysTicksToMilli(uint64_t(VqGetTimeMicro())), (uint64_t(0) - 8250) * 1000 / 1000000);

    VqSysTimeReset();
    EXPECT_EQ(VqGetTimeMicro(), 0);
    EXPECT_EQ(VqTimeInit(2), 0);
}

TEST(VqTime, InvalidChannel)
{
    ScopedManualClock clock(kT0);
    LogCapture log;
    EXPECT_EQ(VqTimeGet(2), 0);
    EXPECT_EQ(VqTimeGet(-1), 0);
    EXPECT_EQ(VqTimeGetFreq(2), 1u);
    VqTimeResetNoLog(2);
    EXPECT_EQ(log.Text(), "");
    VqTimeReset(2);
    EXPECT_EQ(log.Text(), "00000000/invalid ch\n");
}

TEST(VqTime, ConversionsAndDifferences)
{
    ScopedManualClock clock(kT0);
    VqAppTimeInit(0);
    VqSysTimeInit();
    struct Case {
        uint64_t (*fn)(uint64_t);
        uint64_t in, out;
    } cases[] = {
        {VqTimeToMilli, 1999, 1},
        {VqTimeToMilli, 2000, 2},
        {VqSysTicksToMilli, 123456789, 123456},
        {VqAppTicksToMicro, 42, 42},
        {VqSysTicksToMicro, 42, 42},
        {VqAppMicroToTicks, 7, 7},
        {VqSysMicroToTicks, 7, 7},
        {VqAppMilliToTicks, 3, 3000},
        {VqSysMilliToTicks, 3, 3000},
        // The multiply wraps in 64 bits before the divide.
        {VqSysMilliToTicks, uint64_t(1) << 60, (uint64_t(1) << 60) * 1000000 / 1000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.fn(c.in), c.out) << c.in;
    }
    EXPECT_EQ(VqTimeTicksToMilli(1, 1999), 1u);
    EXPECT_EQ(VqTimeMilliToTicks(0, 5), 5000u);
    EXPECT_EQ(VqTimeMicroToTicks(1, 5), 5u);
    EXPECT_EQ(VqTimeTicksToMicro(0, 5), 5u);

    EXPECT_EQ(VqTimeDiff(100, 40), -60);
    EXPECT_EQ(VqTimeDiff(40, 100), 60);
    EXPECT_EQ(uint64_t(VqTimeDiff(100, 40)), ~uint64_t(0) - 59);
    EXPECT_EQ(VqTimeDiff(INT64_MIN, INT64_MAX), -1); // wraps instead of overflowing
}

TEST(VqSystem, InitAndFinishLeaveTheFrameworkInItsStartState)
{
    ScopedManualClock clock(kT0);
    const uint32_t flags = VqLogGetFlags();
    const int level = VqLogGetLevel();
    alignas(16) static uint8_t area[1024];
    VqHeap heap(area, sizeof(area), 16);
    VqHeapSetCurrent(&heap);
    VqHeapSetFillFlags(VQHEAP_FILL_NEW);
    VqLogSetLevel(0);

    clock.Advance(5000000);
    EXPECT_EQ(VqSystemInit(), 1);
    EXPECT_EQ(VqHeapGetCurrent(), nullptr);
    EXPECT_EQ(VqGetTimeMicro(), 0);
    EXPECT_EQ(VqLogGetLevel(), 2);
    EXPECT_EQ(VqLogGetFlags(), VQLOG_OUT_STDERR);
    EXPECT_STREQ(jbGetErrorMessage(2), "Bad data tag.");
    EXPECT_EQ(jbGetErrorLevel(), 3);
    ASSERT_NE(jbGetMessageOutput(), nullptr); // the graphics core's messages come up through the log
    {
        wztest::LogCapture log(2);
        jbGetMessageOutput()("from graphics");
        EXPECT_EQ(log.Text(), "from graphics");
    }
    void* p = VqHeapAlloc(8); // malloc again, and without the fill
    EXPECT_EQ(VqHeapGetBlockKind(p), 2);
    VqHeapFree(p);

    VqHeapSetCurrent(&heap);
    EXPECT_EQ(VqSystemFinish(), 1);
    EXPECT_EQ(VqHeapGetCurrent(), nullptr);

    VqLogSetFlags(flags);
    VqLogSetLevel(level);
}

} // namespace
