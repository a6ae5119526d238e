// net_time_test.cpp -- CNetTimeValue arithmetic, Japan-time fields, stamps and the clock offset
#include "network/system/net_time.h"

#include <gtest/gtest.h>

#include "host/clock.h"
#include "host/frameclock.h"
#include "network/system/net_testing.h"
#include "testing/testing.h"

namespace {

CNetTimeValue Tv(int32_t s, int32_t us)
{
    CNetTimeValue t;
    t.Set(s, us);
    return t;
}

TEST(NetTimeValue, SubtractGivesMagnitudeAndOrder)
{
    struct Case {
        int32_t as, aus, bs, bus;
        int sign;
        int32_t s, us;
    } cases[] = {
        {10, 100000, 8, 900000, 1, 1, 200000},  // borrow from the seconds
        {8, 900000, 10, 100000, -1, 1, 200000}, // earlier minus later: positive difference
        {5, 5, 5, 5, 0, 0, 0},
        {7, 0, 3, 999999, 1, 3, 1},
    };
    for (const Case& c : cases) {
        CNetTimeValue a = Tv(c.as, c.aus);
        EXPECT_EQ(a.Subtract(Tv(c.bs, c.bus)), c.sign) << c.as << "." << c.aus;
        EXPECT_EQ(a.m_iSec, c.s);
        EXPECT_EQ(a.m_iUsec, c.us);
    }
}

TEST(NetTimeValue, AddCarriesAndDivideKeepsTheRemainder)
{
    CNetTimeValue t = Tv(10, 600000);
    t.AddMicroseconds(2500000);
    EXPECT_EQ(t.m_iSec, 13);
    EXPECT_EQ(t.m_iUsec, 100000);
    t.AddMicroseconds(-200000);
    EXPECT_EQ(t.m_iSec, 12);
    EXPECT_EQ(t.m_iUsec, 900000);

    CNetTimeValue sum = Tv(1, 600000);
    sum.Add(Tv(2, 500000));
    EXPECT_EQ(sum.m_iSec, 4);
    EXPECT_EQ(sum.m_iUsec, 100000);

    CNetTimeValue d = Tv(10, 500000);
    EXPECT_EQ(d.Divide(4), 1);
    EXPECT_EQ(d.m_iSec, 2);
    EXPECT_EQ(d.m_iUsec, 625000); // (2 s left over + 0.5 s) / 4
    EXPECT_EQ(d.Divide(0), 0);    // refused, value kept
    EXPECT_EQ(d.m_iSec, 2);

    EXPECT_EQ(CNetTimeValue::Compare(Tv(3, 1), Tv(3, 0)), 1);
    EXPECT_EQ(CNetTimeValue::Compare(Tv(2, 999999), Tv(3, 0)), -1);
    EXPECT_EQ(CNetTimeValue::Compare(Tv(3, 7), Tv(3, 7)), 0);
}

TEST(NetTimeValue, JapanTimeIsNineHoursAhead)
{
    // 2009-03-04 00:00:00 UTC is 09:00 the same day in Japan.
    CNetTimeValue midnight = Tv(1236124800, 4000);
    NetTm utc = midnight.GetUtcTm();
    NetTm jst = midnight.GetLocalTm();
    EXPECT_EQ(utc.hour, 0);
    EXPECT_EQ(jst.hour, 9);
    EXPECT_EQ(jst.mday0, 3);
    EXPECT_EQ(jst.msec, 4);

    // 15:00 UTC is 00:00 of the next day: Thursday 2009-03-05.
    CNetTimeValue late = Tv(1236178800, 0);
    jst = late.GetLocalTm();
    EXPECT_EQ(jst.hour, 0);
    EXPECT_EQ(jst.min, 0);
    EXPECT_EQ(jst.mday0, 4);
    EXPECT_EQ(jst.wday, 4);
    EXPECT_EQ(jst.mon, 2);
    EXPECT_EQ(jst.year, 2009);
    EXPECT_EQ(late.GetUtcTm().mday0, 3);

    // Changing the value drops the computed fields.
    EXPECT_EQ(late.m_bJstValid, 1);
    late.AddMicroseconds(1800 * 1000000);
    late.AddMicroseconds(1800 * 1000000);
    EXPECT_EQ(late.m_bJstValid, 0);
    EXPECT_EQ(late.GetLocalTm().hour, 1);
}

TEST(NetTimeValue, StampPrintsMonthAndDayWithoutLeadingZeros)
{
    CNetTimeValue t = Tv(1236182523, 4999); // 2009-03-05 01:02:03.004 in Japan
    char buf[64];
    t.FormatLocalStamp(buf, sizeof(buf));
    EXPECT_STREQ(buf, "<2009/3/5 01:02:03.004> ");
    nettest::StderrCapture err;
    t.PrintUtcStamp();
    EXPECT_EQ(err.Text(), "<2009/3/4 16:02:03.004> ");
}

int32_t OffsetTwoDaysThreeHoursFourMinutes() { return 2 * 86400 + 3 * 3600 + 4 * 60; }

TEST(NetTimeValue, ClockOffsetOnlyWhereAHookIsInstalled)
{
    wztest::ScopedManualClock clock(int64_t(1236182523) * 1000000 + 250000);
    CNetTimeValue plain;
    plain.SetNow();
    EXPECT_EQ(plain.m_iSec, 1236182523); // the daemons: no hook
    EXPECT_EQ(plain.m_iUsec, 250000);

    NetSetClockOffsetHook(OffsetTwoDaysThreeHoursFourMinutes);
    CNetTimeValue shifted;
    shifted.SetNow();
    struct timeval tv;
    EXPECT_EQ(NetGetTimeOfDay(&tv, nullptr), 0);
    NetSetClockOffsetHook(nullptr);
    EXPECT_EQ(shifted.m_iSec - plain.m_iSec, 183840);
    EXPECT_EQ(tv.tv_sec - plain.m_iSec, 183840);
}

// In lock-step the calendar counts the frames passed, a sixtieth of a second each, from the machine's
// time at the frame clock's start or from the time its watcher sets; the machine's own time no longer
// moves it, the operator's offset still does. Off, it is the machine's again.
TEST(NetTimeValue, TheCalendarOnTheFrameClockCountsTheFrames)
{
    const int64_t start = int64_t(1236182523) * 1000000 + 250000;
    wztest::ScopedManualClock clock(start);
    FrameClock_Start();
    FrameClock_SetCalendar(true);
    const auto now = [] {
        CNetTimeValue t;
        t.SetNow();
        return int64_t(t.m_iSec) * 1000000 + t.m_iUsec;
    };
    EXPECT_EQ(now(), start);
    Clock_Advance(10 * 1000000); // a slow machine's ten seconds, no frame
    EXPECT_EQ(now(), start);
    FrameClock_Pass(90);
    EXPECT_EQ(now(), start + 1500000);

    // Set to 23:54:04 Japan time of that day: a second later 23:54:05 whatever came before.
    const int64_t set = int64_t(1236264844) * 1000000;
    FrameClock_SetCalendarAt(set);
    EXPECT_EQ(now(), set);
    FrameClock_Pass(3);
    EXPECT_EQ(now(), set + 50000);
    FrameClock_Pass(57);
    CNetTimeValue jst;
    jst.SetNow();
    const NetTm tm = jst.GetLocalTm();
    EXPECT_EQ(tm.hour * 3600 + tm.min * 60 + tm.sec, 23 * 3600 + 54 * 60 + 5);

    NetSetClockOffsetHook(OffsetTwoDaysThreeHoursFourMinutes);
    struct timeval tv;
    NetGetTimeOfDay(&tv, nullptr);
    NetSetClockOffsetHook(nullptr);
    EXPECT_EQ(int64_t(tv.tv_sec) * 1000000 + tv.tv_usec, set + 1000000 + int64_t(183840) * 1000000);

    FrameClock_SetCalendar(false);
    EXPECT_EQ(now(), start + 10 * 1000000);
    FrameClock_SetCalendar(true);
    FrameClock_Stop(); // the calendar needs the frame clock
    EXPECT_EQ(now(), start + 10 * 1000000);
    FrameClock_SetCalendar(false);
}

} // namespace
