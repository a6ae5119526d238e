// frameclock.cpp -- the frame clock: the frames passed, the fixed step and the calendar
#include "host/frameclock.h"

#include <algorithm>
#include <atomic>

#include "host/clock.h"
#include "host/framecount.h"

namespace {

// Keeps time as a count of sixtieths of a second and turns it into a steady time, a timers' time
// of day and a calendar, each an origin plus the frames passed. The count is g_frames, raised by
// FrameClock_Pass, or the one read through g_follow. Starting and following both take the origins
// from the process clock first. While the clock is off, the steady and timer times come straight
// from the process clock and the calendar reports false.
constexpr int64_t kFramesPerSecond = 60;
constexpr int64_t kMicroPerSecond = 1000000;

std::atomic<int32_t> g_step{0};
std::atomic<bool> g_unpaced{false};
std::atomic<bool> g_on{false};
std::atomic<int64_t> g_frames{0};
std::atomic<const CFrameCountFile*> g_follow{nullptr};
// The process clock's steady time and time of day at 0 frames passed.
std::atomic<int64_t> g_steadyOrigin{0};
std::atomic<int64_t> g_dayOrigin{0};
std::atomic<bool> g_calendar{false};
// The calendar's microseconds at 0 frames passed: one word, so that a thread reading the calendar
// while it is set sees the old one or the new one.
std::atomic<int64_t> g_calendarOrigin{0};
// The frame's delta, set by the frame's thread.
std::atomic<float> g_delta{1.0f};
std::atomic<int32_t> g_deltaFrames{1};

} // namespace

void FrameClock_SetStep(int32_t frames)
{
    // A step of 9 becomes 4, and -1 becomes 0, which stops the clock below.
    const int32_t step = std::clamp(frames, 0, kFrameClockStepMax);
    g_step.store(step);
    if (step > 0) {
        // Does nothing on a running clock, so going from step 3 to 4 keeps the frames already
        // passed.
        FrameClock_Start();
    } else {
        FrameClock_Stop();
    }
}

int32_t FrameClock_Step() { return g_step.load(std::memory_order_relaxed); }

void FrameClock_SetUnpaced(bool unpaced) { g_unpaced.store(unpaced); }

bool FrameClock_IsUnpaced() { return g_unpaced.load(std::memory_order_relaxed); }

namespace {

void TakeOrigins()
{
    g_steadyOrigin.store(Clock_MonotonicMicro());
    // One reading serves both origins, so timers and calendar agree until the calendar is set.
    const int64_t day = Clock_NowMicro();
    g_dayOrigin.store(day);
    g_calendarOrigin.store(day);
}

} // namespace

void FrameClock_Start()
{
    if (FrameClock_IsOn()) {
        return;
    }
    g_frames.store(0);
    TakeOrigins();
    // Stored last with release: a reader whose acquire load sees true also sees the zeroed count
    // and the new origins.
    g_on.store(true, std::memory_order_release);
}

void FrameClock_Stop()
{
    g_on.store(false);
    g_follow.store(nullptr);
}

bool FrameClock_IsOn() { return g_on.load(std::memory_order_acquire) || g_follow.load(std::memory_order_acquire); }

void FrameClock_Follow(const CFrameCountFile* frames)
{
    if (frames == nullptr) {
        FrameClock_Stop();
        return;
    }
    TakeOrigins();
    g_follow.store(frames, std::memory_order_release);
}

void FrameClock_Frame() { FrameClock_Pass(FrameClock_Step()); }

void FrameClock_Pass(int32_t frames)
{
    if (g_on.load(std::memory_order_relaxed) && g_follow.load(std::memory_order_relaxed) == nullptr && frames > 0) {
        g_frames.fetch_add(frames, std::memory_order_relaxed);
    }
}

int64_t FrameClock_Frames()
{
    // A followed count wins even when g_on is set too.
    if (const CFrameCountFile* follow = g_follow.load(std::memory_order_acquire)) {
        return follow->Get();
    }
    return g_on.load(std::memory_order_acquire) ? g_frames.load(std::memory_order_relaxed) : 0;
}

// Multiplying first keeps the error under a microsecond: 3 frames give 50000, where 3 times a
// rounded 16666 would give 49998.
int64_t FrameClock_FramesMicro(int64_t frames) { return frames * kMicroPerSecond / kFramesPerSecond; }

int64_t FrameClock_SteadyMicro()
{
    if (!FrameClock_IsOn()) {
        return Clock_MonotonicMicro();
    }
    // Adding 59 before dividing by 60 rounds up: 1 frame gives 16667, 2 give 33334.
    return g_steadyOrigin.load() + (FrameClock_Frames() * kMicroPerSecond + kFramesPerSecond - 1) / kFramesPerSecond;
}

int64_t FrameClock_TimerMicro()
{
    if (!FrameClock_IsOn()) {
        return Clock_NowMicro();
    }
    return g_dayOrigin.load(std::memory_order_relaxed) + FrameClock_FramesMicro(FrameClock_Frames());
}

void FrameClock_SetCalendar(bool on) { g_calendar.store(on, std::memory_order_release); }

void FrameClock_SetCalendarAt(int64_t micro)
{
    // The origin is moved back by the frames already passed: after 90 frames it is micro -
    // 1500000, so the calendar reads micro now.
    g_calendarOrigin.store(micro - FrameClock_FramesMicro(FrameClock_Frames()));
}

bool FrameClock_Calendar(int64_t* micro)
{
    if (!FrameClock_IsOn() || !g_calendar.load(std::memory_order_acquire)) {
        return false;
    }
    *micro = g_calendarOrigin.load(std::memory_order_relaxed) + FrameClock_FramesMicro(FrameClock_Frames());
    return true;
}

void FrameClock_Reset()
{
    // The origins keep their old values, since the next start or follow overwrites them.
    g_step.store(0);
    g_unpaced.store(false);
    g_on.store(false);
    g_follow.store(nullptr);
    g_frames.store(0);
    g_calendar.store(false);
    FrameClock_SetDelta(1.0f, 1);
}

void FrameClock_SetDelta(float delta, int32_t frames)
{
    g_delta.store(delta);
    g_deltaFrames.store(frames);
}

float FrameClock_Delta() { return g_delta.load(); }

int32_t FrameClock_DeltaFrames() { return g_deltaFrames.load(); }
