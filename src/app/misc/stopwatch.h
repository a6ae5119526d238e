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
    // Minimal: 0 no limit armed, 1 armed, 2 reached.
    int32_t GetLimitState() const { return m_iTimeOver ? 2 : m_iLimited; }
    // Minimal: the elapsed time of the last update as whole seconds and milliseconds.
    void GetElapsed(uint32_t* seconds, uint32_t* milliseconds) const;
    // Minimal: the limit the same way.
    void GetLimit(uint32_t* seconds, uint32_t* milliseconds) const;
    // Minimal: 1 when the elapsed time, cut to milliseconds, is past seconds.milliseconds.
    int32_t IsElapsedOver(uint32_t seconds, uint32_t milliseconds) const;

private:
    int64_t m_llStart = 0;
    int64_t m_llElapsed = 0;
    int64_t m_llLimit = 0;
    int32_t m_iRunning = 0;
    int32_t m_iLimited = 0;
    int32_t m_iTimeOver = 0;
};
