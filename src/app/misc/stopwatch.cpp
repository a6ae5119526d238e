// stopwatch.cpp -- CTimer: the stopwatch with a time limit
#include "app/misc/stopwatch.h"

namespace {
// The time the stopwatches count on.
void Now(CNetTimeValue* t) { t->SetTimerNow(); }
} // namespace

CTimer::CTimer() : m_Running(0), m_LimitState(0)
{
    m_StartTime.Set(0, 0);
    m_NowTime.Set(0, 0);
    m_Accumulated.Set(0, 0);
    m_Limit.Set(0, 0);
}

CTimer::~CTimer() = default;

void CTimer::Stop()
{
    m_StartTime.Set(0, 0);
    m_NowTime.Set(0, 0);
    m_Accumulated.Set(0, 0);
    m_Running = 0;
    m_LimitState = 0;
}

void CTimer::Start()
{
    // Both stamps take one reading of the clock, so the elapsed time is exactly 0 until the next
    // Update.
    Now(&m_StartTime);
    m_NowTime = m_StartTime;
    m_Accumulated.Set(0, 0);
    m_Running = 1;
}

void CTimer::Pause()
{
    // The carried time runs to the last Update, not to the moment of this call. Elapsed must be
    // read before m_Running is cleared, because for a stopped timer it just returns the old
    // m_Accumulated.
    if (m_Running) {
        m_Accumulated = Elapsed();
        m_Running = 0;
    }
}

void CTimer::SetLimit(int32_t seconds, int32_t microseconds)
{
    m_Limit.Set(seconds, microseconds);
    m_LimitState = 1;
}

// A clock that went back gives the size of the step, never a negative time.
CNetTimeValue CTimer::Elapsed() const
{
    if (!m_Running) {
        return m_Accumulated;
    }
    CNetTimeValue t = m_NowTime;
    t.Subtract(m_StartTime);
    t.Add(m_Accumulated); // carries the microseconds
    return t;
}

void CTimer::Update()
{
    if (m_Running) {
        Now(&m_NowTime);
    }
    // This runs for a stopped or paused timer too, against the carried time. State 2 holds until
    // SetLimit arms again or Stop disarms; Start leaves it as it is.
    if (m_LimitState == 1 && CNetTimeValue::Compare(Elapsed(), m_Limit) >= 0) {
        m_LimitState = 2;
    }
}

void CTimer::GetElapsed(uint32_t* seconds, uint32_t* milliseconds) const
{
    const CNetTimeValue t = Elapsed();
    *seconds = uint32_t(t.m_iSec);
    *milliseconds = uint32_t(t.m_iUsec / 1000);
}

void CTimer::GetLimit(uint32_t* seconds, uint32_t* milliseconds) const
{
    *seconds = uint32_t(m_Limit.m_iSec);
    *milliseconds = uint32_t(m_Limit.m_iUsec / 1000);
}

int32_t CTimer::IsElapsedOver(uint32_t seconds, uint32_t milliseconds) const
{
    uint32_t s, ms;
    GetElapsed(&s, &ms);
    return s > seconds || (s == seconds && ms > milliseconds) ? 1 : 0;
}

int32_t CTimer::GetElapsedFrames() const
{
    uint32_t s, ms;
    GetElapsed(&s, &ms);
    // The division comes last, so part frames are cut off: 16 ms gives 960 / 1000 = 0 frames, 17
    // ms gives 1020 / 1000 = 1.
    return int32_t(s * 60 + ms * 60 / 1000);
}
