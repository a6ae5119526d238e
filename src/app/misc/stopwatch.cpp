// stopwatch.cpp -- CTimer: the stopwatch with a time limit
#include "app/misc/stopwatch.h"

#include "host/clock.h"

// Minimal: enough for the callers so far.
void CTimer::Stop()
{
    m_llStart = m_llElapsed = m_llLimit = 0;
    m_iRunning = m_iLimited = m_iTimeOver = 0;
}

// Minimal: enough for the callers so far.
void CTimer::Start()
{
    m_llStart = Clock_MonotonicMicro();
    m_iRunning = 1;
}

// Minimal: enough for the callers so far.
void CTimer::SetLimit(int32_t seconds, int32_t microseconds)
{
    m_llLimit = int64_t(seconds) * 1000000 + microseconds;
    m_iLimited = 1;
}

// Minimal: enough for the callers so far.
void CTimer::Update()
{
    if (!m_iRunning) {
        return;
    }
    m_llElapsed = Clock_MonotonicMicro() - m_llStart;
    if (m_iLimited && m_llElapsed >= m_llLimit) {
        m_iTimeOver = 1;
    }
}
