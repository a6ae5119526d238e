// clock.cpp -- the one time source of the process: the time of day and sleeping
#include "host/clock.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <sched.h>
#include <sys/time.h>
#include <time.h>

#include "host/switches.h"

namespace {

std::atomic<bool> g_manual{false};
std::atomic<int64_t> g_manualNow{0};

// WZ_CLOCK_OFFSET (seconds, signed) moves the time of day of a run: the program's window tests set
// it so that every process of a run sees the same fixed hour whenever the run is made.
int64_t OffsetSeconds()
{
    static const int64_t offset = [] {
        SwitchValue v;
        return Switch_Read(Clock_OffsetSwitch(), &v) ? v.number[0] : int64_t(0);
    }();
    return offset;
}

int64_t SystemNow()
{
    struct timeval tv;
    gettimeofday(&tv, nullptr);
    return Clock_Offset(int64_t(tv.tv_sec) * 1000000 + tv.tv_usec, OffsetSeconds());
}

} // namespace

const SwitchForm& Clock_OffsetSwitch()
{
    static const SwitchForm form = {
        "WZ_CLOCK_OFFSET", 0, {{nullptr, -CLOCK_OFFSET_MAX, CLOCK_OFFSET_MAX}}, "no offset"};
    return form;
}

int64_t Clock_Offset(int64_t nowMicro, int64_t offsetSeconds)
{
    // Both are held to what a 32-bit time_t shows, so neither the product nor the sum can overflow.
    const int64_t offset = std::clamp<int64_t>(offsetSeconds, -CLOCK_OFFSET_MAX, CLOCK_OFFSET_MAX);
    const int64_t now = std::clamp<int64_t>(nowMicro, 0, CLOCK_MICRO_MAX);
    return std::clamp<int64_t>(now + offset * 1000000, 0, CLOCK_MICRO_MAX);
}

int64_t Clock_NowMicro() { return g_manual.load() ? g_manualNow.load() : SystemNow(); }

int Clock_GetTimeOfDay(struct timeval* tv)
{
    int64_t now = Clock_NowMicro();
    int64_t sec = now / 1000000;
    int64_t us = now % 1000000;
    if (us < 0) {
        us += 1000000;
        sec -= 1;
    }
    tv->tv_sec = time_t(sec);
    tv->tv_usec = suseconds_t(us);
    return 0;
}

time_t Clock_Time(time_t* out)
{
    struct timeval tv;
    Clock_GetTimeOfDay(&tv);
    if (out) {
        *out = tv.tv_sec;
    }
    return tv.tv_sec;
}

int64_t Clock_MonotonicMicro()
{
    if (g_manual.load()) {
        return g_manualNow.load();
    }
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

void Clock_SleepMicro(int64_t us)
{
    if (us <= 0) {
        sched_yield();
        return;
    }
    if (g_manual.load()) {
        // No yield either: on a busy machine a yield can cost a whole time slice of another
        // program, and the platform's pacing sleeps come many times a frame.
        g_manualNow.fetch_add(us);
        return;
    }
    struct timespec ts;
    ts.tv_sec = time_t(us / 1000000);
    ts.tv_nsec = long(us % 1000000) * 1000;
    while (nanosleep(&ts, &ts) != 0) {
    }
}

void Clock_SetManual(int64_t nowMicro)
{
    g_manualNow.store(nowMicro);
    g_manual.store(true);
}

void Clock_Advance(int64_t us) { g_manualNow.fetch_add(us); }

void Clock_SetReal() { g_manual.store(false); }

bool Clock_IsManual() { return g_manual.load(); }
