// net_time.h -- CNetTimeValue: the time value the whole system measures intervals and stamps with
#pragma once

#include <cstdint>
#include <sys/time.h>

// Broken-down time: the eight fields in their stored order.
struct NetTm {
    int32_t msec;  // microseconds / 1000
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

    int Set(int32_t sec, int32_t usec);
    // The time of day, shifted by the operator's clock offset where one is installed.
    int SetNow();
    struct timeval GetTimeval() const;
    NetTm GetUtcTm();
    NetTm GetLocalTm(); // Japan time, UTC+9

    int32_t m_iSec;
    int32_t m_iUsec;
    NetTm m_utc;
    NetTm m_jst;
    uint8_t m_bUtcValid;
    uint8_t m_bJstValid;

private:
    int CalcTm(NetTm* out, int32_t shift) const;
};

// The operator's clock offset in seconds (0 when off). The game program installs a hook that
// reads the test menu's setting; the daemons install none and keep the plain time of day.
using NetClockOffsetHook = int32_t (*)();
void NetSetClockOffsetHook(NetClockOffsetHook hook);
int32_t NetGetClockOffset();
