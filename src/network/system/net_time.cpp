// net_time.cpp -- CNetTimeValue: the time value the whole system measures intervals and stamps with
#include "network/system/net_time.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "host/clock.h"
#include "host/frameclock.h"

namespace {
// Keeps a time as seconds and microseconds, does arithmetic on it and turns it into calendar
// fields and log stamps. The current time comes from the frame clock when that supplies one, else
// from the host clock, and the hook's offset in seconds is added for SetNow. Methods that change
// the value store it through Set, which also invalidates the cached calendar fields. The UTC and
// Japan getters fill those caches on first use, and the stamp functions read through them.
NetClockOffsetHook g_offsetHook;
constexpr int32_t kUsecPerSec = 1000000;
// Japan keeps UTC+9 all year, so a fixed shift replaces any time zone lookup.
constexpr int32_t kJapanShift = 9 * 3600;
// Floor division so that a negative total still leaves 0..999999 microseconds.
void SplitMicro(int64_t total, int32_t* sec, int32_t* usec)
{
    int64_t s = total / kUsecPerSec;
    int64_t u = total % kUsecPerSec;
    // C++ division truncates toward zero: a total of -1 gives 0 and -1 here, which becomes -1
    // second and 999999 microseconds.
    if (u < 0) {
        u += kUsecPerSec;
        s -= 1;
    }
    *sec = int32_t(s);
    *usec = int32_t(u);
}
} // namespace

void NetSetClockOffsetHook(NetClockOffsetHook hook) { g_offsetHook = hook; }
NetClockOffsetHook NetGetClockOffsetHook() { return g_offsetHook; }
int32_t NetGetClockOffset() { return g_offsetHook ? g_offsetHook() : 0; }

int NetGetSystemTimeOfDay(struct timeval* tv)
{
    if (int64_t us = 0; FrameClock_Calendar(&us)) {
        int32_t sec, usec;
        SplitMicro(us, &sec, &usec);
        tv->tv_sec = time_t(sec);
        tv->tv_usec = suseconds_t(usec);
    } else {
        Clock_GetTimeOfDay(tv);
    }
    return 0;
}

int NetGetTimeOfDay(struct timeval* tv, void*)
{
    NetGetSystemTimeOfDay(tv);
    tv->tv_sec += NetGetClockOffset();
    return 0;
}

// Clears the cached fields and their valid flags as well. Members must stay plain data, since this
// wipes them after their own construction.
CNetTimeValue::CNetTimeValue() { memset(static_cast<void*>(this), 0, sizeof(*this)); }

CNetTimeValue::~CNetTimeValue() = default;

int CNetTimeValue::Set(int32_t sec, int32_t usec)
{
    m_iSec = sec;
    m_iUsec = usec;
    Invalidate();
    return 1;
}

int CNetTimeValue::SetNow()
{
    struct timeval tv;
    NetGetTimeOfDay(&tv, nullptr);
    return Set(int32_t(tv.tv_sec), int32_t(tv.tv_usec));
}

int CNetTimeValue::SetTimerNow()
{
    // The frame timer carries no hook offset while SetNow does, so values to be subtracted from
    // each other should come from the same source.
    if (!FrameClock_IsOn()) {
        return SetNow();
    }
    int32_t sec, usec;
    SplitMicro(FrameClock_TimerMicro(), &sec, &usec);
    return Set(sec, usec);
}

int CNetTimeValue::AddMicroseconds(int32_t n)
{
    int32_t carrySec, usec;
    // The sum is widened first so it cannot overflow. 250000 microseconds plus -500000 gives
    // -250000, stored as one second less and 750000.
    SplitMicro(int64_t(m_iUsec) + n, &carrySec, &usec);
    return Set(m_iSec + carrySec, usec);
}

void CNetTimeValue::Add(const CNetTimeValue& other)
{
    int32_t usec = m_iUsec + other.m_iUsec;
    int32_t sec = m_iSec + other.m_iSec;
    // One carry is enough as long as both operands hold less than a million microseconds: 700000 +
    // 600000 becomes 1 second and 300000.
    if (usec >= kUsecPerSec) {
        usec -= kUsecPerSec;
        sec += 1;
    }
    Set(sec, usec);
}

int CNetTimeValue::Subtract(const CNetTimeValue& other)
{
    int64_t diff = (int64_t(m_iSec) - other.m_iSec) * kUsecPerSec + (int64_t(m_iUsec) - other.m_iUsec);
    int sign = diff > 0 ? 1 : (diff < 0 ? -1 : 0);
    int32_t sec, usec;
    // The object keeps the distance and the sign is only returned: 1.2 s minus 3.0 s stores 1.8 s
    // and returns -1.
    SplitMicro(diff < 0 ? -diff : diff, &sec, &usec);
    Set(sec, usec);
    return sign;
}

int CNetTimeValue::Divide(int32_t n)
{
    if (n < 1) {
        return 0; // a division by zero would end the process
    }
    // The seconds left over move into the microseconds: 7.5 s divided by 2 gives 3 s, rest 1, and
    // 1500000 / 2 = 750000. In 32 bits the product would overflow from a rest of 2148.
    int64_t rest = int64_t(m_iSec) % n;
    int32_t sec = m_iSec / n;
    int32_t usec = int32_t((rest * kUsecPerSec + m_iUsec) / n);
    return Set(sec, usec);
}

int CNetTimeValue::Compare(const CNetTimeValue& a, const CNetTimeValue& b)
{
    if (a.m_iSec != b.m_iSec) {
        return a.m_iSec > b.m_iSec ? 1 : -1;
    }
    if (a.m_iUsec != b.m_iUsec) {
        return a.m_iUsec > b.m_iUsec ? 1 : -1;
    }
    return 0;
}

struct timeval CNetTimeValue::GetTimeval() const
{
    struct timeval tv;
    tv.tv_sec = m_iSec;
    tv.tv_usec = m_iUsec;
    return tv;
}

int CNetTimeValue::CalcTm(NetTm* out, int32_t shift) const
{
    // Shifting before gmtime_r yields the zone's fields whatever time zone the process is set to.
    time_t t = time_t(int64_t(m_iSec) + shift);
    struct tm tm;
    if (gmtime_r(&t, &tm) == nullptr) {
        memset(out, 0, sizeof(*out));
        return 0;
    }
    out->msec = m_iUsec / 1000;
    out->sec = tm.tm_sec;
    out->min = tm.tm_min;
    out->hour = tm.tm_hour;
    // The day is stored from 0, like the month; FormatStamp adds 1 to both.
    out->mday0 = tm.tm_mday - 1;
    out->wday = tm.tm_wday;
    out->mon = tm.tm_mon;
    out->year = tm.tm_year + 1900;
    return 1;
}

int CNetTimeValue::CalcUtcTm() { return CalcTm(&m_utc, 0); }
int CNetTimeValue::CalcLocalTm() { return CalcTm(&m_jst, kJapanShift); }

NetTm CNetTimeValue::GetUtcTm()
{
    if (!m_bUtcValid) {
        CalcUtcTm();
        m_bUtcValid = 1;
    }
    return m_utc;
}

NetTm CNetTimeValue::GetLocalTm()
{
    if (!m_bJstValid) {
        CalcLocalTm();
        m_bJstValid = 1;
    }
    return m_jst;
}

int CNetTimeValue::FormatStamp(const NetTm& tm, char* buf, size_t size)
{
    // Month and day are not padded, as in "<2024/3/5 09:07:02.045> "; the trailing space separates
    // the stamp from the text after it.
    return snprintf(buf, size, "<%d/%d/%d %02d:%02d:%02d.%03d> ", tm.year, tm.mon + 1, tm.mday0 + 1, tm.hour, tm.min,
                    tm.sec, tm.msec);
}

int CNetTimeValue::FormatLocalStamp(char* buf, size_t size) { return FormatStamp(GetLocalTm(), buf, size); }
int CNetTimeValue::FormatUtcStamp(char* buf, size_t size) { return FormatStamp(GetUtcTm(), buf, size); }

void CNetTimeValue::PrintLocalStamp()
{
    char buf[64];
    FormatLocalStamp(buf, sizeof(buf));
    fputs(buf, stderr);
}

void CNetTimeValue::PrintUtcStamp()
{
    char buf[64];
    FormatUtcStamp(buf, sizeof(buf));
    fputs(buf, stderr);
}

int NetWholeSecondsSince(const CNetTimeValue& then)
{
    CNetTimeValue now;
    now.SetTimerNow();
    // Subtract leaves the distance without its sign, and the fraction is dropped below: 2.9 s
    // counts as 2.
    now.Subtract(then);
    return now.m_iSec;
}
