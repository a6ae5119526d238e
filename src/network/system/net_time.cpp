// net_time.cpp -- CNetTimeValue: the time value the whole system measures intervals and stamps with
#include "network/system/net_time.h"

#include <cstring>
#include <ctime>

#include "framework/host/clock.h"

namespace {
NetClockOffsetHook g_offsetHook;
}

void NetSetClockOffsetHook(NetClockOffsetHook hook) { g_offsetHook = hook; }
int32_t NetGetClockOffset() { return g_offsetHook ? g_offsetHook() : 0; }

// Minimal: construction, Set, SetNow and the broken-down fields; the arithmetic comes with the
// rest of the network library.
CNetTimeValue::CNetTimeValue()
{
    memset(static_cast<void*>(this), 0, sizeof(*this));
}

CNetTimeValue::~CNetTimeValue() = default;

int CNetTimeValue::Set(int32_t sec, int32_t usec)
{
    m_iSec = sec;
    m_iUsec = usec;
    m_bUtcValid = m_bJstValid = 0;
    return 1;
}

// Minimal: the time of day plus the installed clock offset.
int CNetTimeValue::SetNow()
{
    struct timeval tv;
    Clock_GetTimeOfDay(&tv);
    return Set(int32_t(tv.tv_sec + NetGetClockOffset()), int32_t(tv.tv_usec));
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
    out->mday0 = tm.tm_mday - 1;
    out->wday = tm.tm_wday;
    out->mon = tm.tm_mon;
    out->year = tm.tm_year + 1900;
    return 1;
}

NetTm CNetTimeValue::GetUtcTm()
{
    if (!m_bUtcValid) {
        CalcTm(&m_utc, 0);
        m_bUtcValid = 1;
    }
    return m_utc;
}

NetTm CNetTimeValue::GetLocalTm()
{
    if (!m_bJstValid) {
        CalcTm(&m_jst, 32400);
        m_bJstValid = 1;
    }
    return m_jst;
}
