// frameclock_test.cpp -- with a frame step every kind of timer the program has counts the frames
// passed, and none of them the machine's clock
#include <gtest/gtest.h>

#include <sys/time.h>

#include <string>
#include <vector>

#include "app/frametimer.h"
#include "app/misc/stopwatch.h"
#include "host/clock.h"
#include "host/frameclock.h"
#include "hostsim/kit/kittest.h"
#include "hostsim/kit/sfdkit.h"
#include "network/system/net_time.h"
#include "testing/testing.h"
#include "tools/kit/kitwriters.h"

namespace {

int64_t CalendarMicro()
{
    struct timeval tv;
    NetGetSystemTimeOfDay(&tv);
    return int64_t(tv.tv_sec) * 1000000 + tv.tv_usec;
}

// The frame a movie hands out now (its number in its file), or -1; released.
int32_t MovieFrame(MWPLY p)
{
    MwsfdFrmInf f = {};
    mwPlyGetCurFrm(p, &f);
    if (!f.bufadr) {
        return -1;
    }
    mwPlyRelCurFrm(p);
    return f.fno_per_file;
}

class FrameClockTimers : public ::testing::Test {
protected:
    void SetUp() override
    {
        KitTest_Reset();
        FrameClock_Reset();
        ASSERT_EQ(1, KitTest_MovieSetUp(16, 16, 3, &m_cprm, &m_work));
    }
    void TearDown() override
    {
        FrameTimer_Destroy();
        KitTest_Reset();
        FrameClock_Reset();
    }
    wztest::TempDir m_dir;
    wztest::ScopedManualClock m_clock{2000000000000};
    MwsfdCrePrm m_cprm = {};
    std::vector<uint8_t> m_work;
};

// The program's frame as the development harness runs it: the frame clock's one call at the frame's
// start, then a frame whose time on the machine is anything (a slow frame, a clock set back, none),
// then the frame timer's update. A second of frames is a second for every timer, with the calendar
// on the frames (a store's barrier) or on the machine's clock (a step alone, the run command's).
TEST_F(FrameClockTimers, WithAStepEveryTimerCountsTheFramesAndNoneTheMachinesClock)
{
    const std::string path = m_dir / "m.sfd";
    ASSERT_TRUE(WzWriteFile(path, WzMovieBuildPattern(16, 16, 30000, 60))); // 30 a second, two seconds
    const int64_t calendar = wztest::JapanMicro(2009, 3, 5, 23, 59, 59);
    for (bool calendarOn : {false, true}) {
        SCOPED_TRACE(calendarOn ? "the calendar on the frames" : "the calendar on the machine's clock");
        FrameClock_SetStep(3);
        FrameClock_SetUnpaced(true);
        FrameClock_SetCalendar(calendarOn);
        FrameClock_SetCalendarAt(calendar);
        FrameTimer_Create(&FRAMETIMER_GAME_SETTING);
        CTimer stopwatch;
        stopwatch.Start();
        stopwatch.SetLimit(1, 0);
        CNetTimeValue then;
        then.SetTimerNow();
        MWPLY movie = mwPlyCreateSofdec(&m_cprm);
        ASSERT_NE(nullptr, movie);
        mwPlyStartFname(movie, path.c_str());
        ASSERT_EQ(MWPLY_STAT_PREP, mwPlyGetStat(movie));
        ASSERT_EQ(MWPLY_STAT_PLAYING, mwPlyGetStat(movie));
        ASSERT_EQ(0, MovieFrame(movie));
        const auto expectCalendar = [&](int64_t frameMicro) {
            EXPECT_EQ(CalendarMicro(), calendarOn ? calendar + frameMicro : Clock_NowMicro());
        };

        // The machine's time between two frames: none, a slow frame's minute, the clock set back.
        const int64_t kMachine[] = {0, 60 * 1000000, -3600LL * 1000000, 1, 250000};
        for (int frame = 1; frame <= 20; ++frame) {
            FrameClock_Frame();
            m_clock.Advance(kMachine[frame % 5]);
            FrameTimer_Update();
            EXPECT_FLOAT_EQ(FrameTimer_GetFrameDelta(), 3.0f) << "frame " << frame;
            EXPECT_EQ(FrameTimer_GetFrameCount(), 3) << "frame " << frame;
            stopwatch.Update();
            if (frame == 19) { // 57 game frames: 0.95 s
                EXPECT_EQ(stopwatch.IsTimeOver(), 0);
                EXPECT_EQ(NetWholeSecondsSince(then), 0);
                expectCalendar(950000);
                EXPECT_EQ(MovieFrame(movie), 28) << "due at 0.9333 s";
            }
        }
        EXPECT_EQ(stopwatch.IsTimeOver(), 1) << "60 frames: a second";
        EXPECT_EQ(NetWholeSecondsSince(then), 1);
        EXPECT_EQ(MovieFrame(movie), 30) << "due at 1 s";
        expectCalendar(1000000);
        if (calendarOn) {
            CNetTimeValue day;
            day.SetNow();
            const NetTm jst = day.GetLocalTm();
            EXPECT_EQ(jst.mday0 + 1, 6) << "the day changed with the frames";
            EXPECT_EQ(jst.hour * 3600 + jst.min * 60 + jst.sec, 0);
        }
        mwPlyDestroy(movie);

        // Without a step the same timers are the machine's again.
        FrameClock_SetStep(0);
        then.SetTimerNow();
        m_clock.Advance(2 * 1000000);
        EXPECT_EQ(NetWholeSecondsSince(then), 2);
        EXPECT_EQ(CalendarMicro(), Clock_NowMicro());
    }
}

} // namespace
