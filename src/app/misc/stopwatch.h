// stopwatch.h -- CTimer: the stopwatch with a time limit on microsecond clock values
//
// The match code, the request queue, the network tasks and the reboot scheduler all time with it,
// so it lives here, below all of them.
#pragma once

#include <cstdint>

// Minimal: start, lap and limit in microseconds of the process clock.
class CTimer {
public:
    void Stop();
    void Start();
    void SetLimit(int32_t seconds, int32_t microseconds);
    void Update();
    int32_t IsTimeOver() const { return m_iTimeOver; }

private:
    int64_t m_llStart = 0;
    int64_t m_llElapsed = 0;
    int64_t m_llLimit = 0;
    int32_t m_iRunning = 0;
    int32_t m_iLimited = 0;
    int32_t m_iTimeOver = 0;
};
