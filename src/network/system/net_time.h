// net_time.h -- CNetTimeValue: the time value the whole system measures intervals and stamps with
//
// Seconds and microseconds, with the broken-down UTC and Japan-time (UTC+9, fixed) fields
// computed lazily, at most once per value. Every timer of the network library counts the whole
// seconds of a Subtract result, on the timers' clock (SetTimerNow: the time of day, or the frame
// clock).
#pragma once

#include <cstddef>
#include <cstdint>
#include <sys/time.h>

// Broken-down time: the eight fields in their stored order.
struct NetTm {
    int32_t msec; // microseconds / 1000
    int32_t sec;
    int32_t min;
    int32_t hour;
    int32_t mday0; // day of month counted from 0
    int32_t wday;  // 0 = Sunday
    int32_t mon;   // 0 = January
    int32_t year;  // full year
};

class CNetTimeValue {
public:
    CNetTimeValue();
    ~CNetTimeValue();

    // Stores both as given (no normalisation); 1.
    int Set(int32_t sec, int32_t usec);
    // The time of day, shifted by the operator's clock offset where one is installed; 1.
    int SetNow();
    // The timers' now: the time of day as SetNow, or, while the frame clock runs, the time of day
    // it was started at plus the frames passed since; 1. What a timer starts at and what it
    // compares with both come from here, never one of them from SetNow.
    int SetTimerNow();
    // usec += n, carried into whole seconds (n may be negative or exceed a second); 1.
    int AddMicroseconds(int32_t n);
    void Add(const CNetTimeValue& other);
    // This becomes |this - other|; 1 when this was later, -1 when earlier, 0 when equal.
    int Subtract(const CNetTimeValue& other);
    // Divides the value by n (n >= 1); 1, or 0 for n < 1 with the value unchanged.
    int Divide(int32_t n);
    // 1 when a is later, -1 when earlier, 0 when equal.
    static int Compare(const CNetTimeValue& a, const CNetTimeValue& b);

    struct timeval GetTimeval() const;
    NetTm GetUtcTm();
    NetTm GetLocalTm(); // Japan time, UTC+9
    // Compute the fields unconditionally (the valid bytes stay as they were); 0 when gmtime fails.
    int CalcUtcTm();
    int CalcLocalTm();

    // "<y/m/d hh:mm:ss.mmm> " to standard error.
    void PrintLocalStamp();
    void PrintUtcStamp();
    // The same stamp into a buffer; the length written (cut to the buffer like snprintf).
    int FormatLocalStamp(char* buf, size_t size);
    int FormatUtcStamp(char* buf, size_t size);

    int32_t m_iSec;
    int32_t m_iUsec;
    NetTm m_utc;
    NetTm m_jst;
    uint8_t m_bUtcValid;
    uint8_t m_bJstValid;

private:
    void Invalidate() { m_bUtcValid = m_bJstValid = 0; }
    int CalcTm(NetTm* out, int32_t shift) const;
    static int FormatStamp(const NetTm& tm, char* buf, size_t size);
};

// The operator's clock offset in seconds (0 when off). The game program installs a hook that
// reads the test menu's setting; the daemons install none and keep the plain time of day.
using NetClockOffsetHook = int32_t (*)();
void NetSetClockOffsetHook(NetClockOffsetHook hook);
NetClockOffsetHook NetGetClockOffsetHook();
int32_t NetGetClockOffset();

// The whole seconds from then to the timers' now (the absolute difference, as Subtract gives it):
// what every timer of the network library counts; then came from SetTimerNow.
int NetWholeSecondsSince(const CNetTimeValue& then);

// While the frame clock runs (host/frameclock.h) the timers' now counts the game's frames, at 60 a
// second, as the frame timer does, not the machine's speed: the echo, keep-alive, request, connect
// and watch limits. With its calendar on, the time of day (SetNow, NetGetTimeOfDay) passes with the
// frames too, the operator's clock offset still applied, so that the hours the calendar decides by
// (the closing time, the day's change) pass with the frames.

// gettimeofday with the same clock offset as SetNow; 0. The zone is ignored.
int NetGetTimeOfDay(struct timeval* tv, void* zone);
// The program's calendar without the operator's clock offset (the machine's own time of day, or
// the frame clock's calendar in lock-step); 0. What stamps the system's records by its own time
// reads this, not the machine's clock directly.
int NetGetSystemTimeOfDay(struct timeval* tv);
