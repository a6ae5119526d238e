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

// Minimal: enough for the callers so far.
void CTimer::GetElapsed(uint32_t* seconds, uint32_t* milliseconds) const
{
    const int64_t us = m_llElapsed < 0 ? -m_llElapsed : m_llElapsed;
    *seconds = uint32_t(us / 1000000);
    *milliseconds = uint32_t(us % 1000000 / 1000);
}

// Minimal: enough for the callers so far.
int32_t CTimer::IsElapsedOver(uint32_t seconds, uint32_t milliseconds) const
{
    uint32_t s = 0;
    uint32_t ms = 0;
    GetElapsed(&s, &ms);
    return s > seconds || (s == seconds && ms > milliseconds) ? 1 : 0;
}

// Minimal: enough for the callers so far.
void CTimer::GetLimit(uint32_t* seconds, uint32_t* milliseconds) const
{
    *seconds = uint32_t(m_llLimit / 1000000);
    *milliseconds = uint32_t(m_llLimit % 1000000 / 1000);
}
