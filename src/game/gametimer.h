// gametimer.h -- CTimer: the match code's stopwatch with a time limit on microsecond clock values
//
// Header-only: the request slots of the protocol client keep one each without linking the game.
#pragma once

#include <cstdint>

#include "framework/host/clock.h"

// Minimal: start, lap and limit in microseconds of the process clock.
class CTimer {
public:
    void Stop()
    {
        m_llStart = m_llElapsed = m_llLimit = 0;
        m_iRunning = m_iLimited = m_iTimeOver = 0;
    }
    void Start()
    {
        m_llStart = Clock_MonotonicMicro();
        m_iRunning = 1;
    }
    void SetLimit(int32_t seconds, int32_t microseconds)
    {
        m_llLimit = int64_t(seconds) * 1000000 + microseconds;
        m_iLimited = 1;
    }
    void Update()
    {
        if (!m_iRunning) {
            return;
        }
        m_llElapsed = Clock_MonotonicMicro() - m_llStart;
        if (m_iLimited && m_llElapsed >= m_llLimit) {
            m_iTimeOver = 1;
        }
    }
    int32_t IsTimeOver() const { return m_iTimeOver; }

private:
    int64_t m_llStart = 0;
    int64_t m_llElapsed = 0;
    int64_t m_llLimit = 0;
    int32_t m_iRunning = 0;
    int32_t m_iLimited = 0;
    int32_t m_iTimeOver = 0;
};
