// clock.h -- the one time source of the process: the time of day and sleeping
//
// Normally the system clock. Tests switch it to a manual clock that stands still until they
// advance it; a sleep on the manual clock advances it by the time slept and returns at once.
#pragma once

#include <cstdint>
#include <ctime>

struct timeval;
struct SwitchForm;

// Microseconds since 1970-01-01 00:00 UTC.
int64_t Clock_NowMicro();
// gettimeofday through the clock; always 0.
int Clock_GetTimeOfDay(struct timeval* tv);
// time() through the clock.
time_t Clock_Time(time_t* out = nullptr);
// A steady microsecond count for intervals (the manual clock's value while it is on).
int64_t Clock_MonotonicMicro();
void Clock_SleepMicro(int64_t us);

// The time of day WZ_CLOCK_OFFSET moves by at most this many seconds either way; the moved time
// stays within what the cabinet's 32-bit time_t holds (1970 to 2038-01-19 03:14:07 UTC).
constexpr int64_t CLOCK_OFFSET_MAX = 2147483647;
constexpr int64_t CLOCK_MICRO_MAX = 2147483647LL * 1000000 + 999999;
// The system's time of day (microseconds, 0..CLOCK_MICRO_MAX) moved by an offset in seconds,
// held to 0..CLOCK_MICRO_MAX.
int64_t Clock_Offset(int64_t nowMicro, int64_t offsetSeconds);
// WZ_CLOCK_OFFSET's form: whole seconds, -CLOCK_OFFSET_MAX..CLOCK_OFFSET_MAX.
const SwitchForm& Clock_OffsetSwitch();

// Tests: freeze the clock at a value, move it, and go back to the system clock.
void Clock_SetManual(int64_t nowMicro);
void Clock_Advance(int64_t us);
void Clock_SetReal();
bool Clock_IsManual();
