// clock.h -- the one time source of the process: the time of day and sleeping
//
// Normally the system clock. Tests switch it to a manual clock that stands still until they
// advance it; a sleep on the manual clock advances it by the time slept and returns at once.
#pragma once

#include <cstdint>
#include <ctime>

struct timeval;

// Microseconds since 1970-01-01 00:00 UTC.
int64_t Clock_NowMicro();
// gettimeofday through the clock; always 0.
int Clock_GetTimeOfDay(struct timeval* tv);
// time() through the clock.
time_t Clock_Time(time_t* out = nullptr);
// A steady microsecond count for intervals (the manual clock's value while it is on).
int64_t Clock_MonotonicMicro();
void Clock_SleepMicro(int64_t us);

// Tests: freeze the clock at a value, move it, and go back to the system clock.
void Clock_SetManual(int64_t nowMicro);
void Clock_Advance(int64_t us);
void Clock_SetReal();
bool Clock_IsManual();
