// frametimer.cpp -- frame pacing and frame deltas on the system clock channel
#include "app/frametimer.h"

#include <algorithm>

#include "framework/time/vqtime.h"
#include "host/clock.h"
#include "host/frameclock.h"

namespace {

constexpr float kMicroPerTick = 3333.3333f; // 1/300 s

CFrameTimer* g_pTimer = nullptr;
FrameTimerSetting g_setting = {};

uint64_t NowMicro() { return VqSysTicksToMicro(uint64_t(VqGetTimeMicro())); }

// The pacing wait sleeps until this long before the frame's boundary and spins the rest: the
// frame must start within microseconds of its boundary, and a sleep may end late by the
// scheduler's wake-up (well under this on an idle machine). Spinning the whole wait would take
// the CPU from the cabinet's other threads whenever the swap does not wait for the display;
// with the synchronised swap little or nothing is left to wait here.
constexpr float kSpinMicro = 200.0f;

// One step of the pacing wait, the caller reading the clock again after it. On the tests' manual
// clock time only passes when someone moves it, so the last part is slept too.
void Wait(float remainingUs)
{
    const int64_t sleepUs = int64_t(remainingUs - kSpinMicro);
    if (sleepUs > 0) {
        Clock_SleepMicro(sleepUs);
    } else if (Clock_IsManual()) {
        Clock_SleepMicro(std::max<int64_t>(1, int64_t(remainingUs) + 1));
    }
}

// Whole part of a non-negative float, saturated (a clock jump must not overflow the conversion).
uint32_t WholePart(float v) { return v < 4294967296.0f ? uint32_t(v) : UINT32_MAX; }

} // namespace

void CFrameTimer::Apply(const FrameTimerSetting& s)
{
    m_iMode = s.mode;
    m_uCurrent = m_uStart = NowMicro();
    if (m_iMode == 0) {
        m_uDivisor = uint32_t(s.word1);
        m_uFrameTicks = uint32_t(s.word2);
        m_uCapTicks = uint32_t(s.word3);
        m_fTicksPerFrame = float(s.word4);
    } else {
        m_uFrameTicks = uint32_t(s.word3);
        m_uDivisor = (uint32_t(s.word3) * 300u + 500000u) / 1000000u;
    }
}

void CFrameTimer::Update()
{
    m_uPrevious = m_uCurrent;
    if (m_iHold > 0) {
        --m_iHold;
    }
    if (m_iMode == 0) {
        const float F = m_fTicksPerFrame;
        const float E = float(m_uFrameTicks);
        const uint32_t D = m_uDivisor != 0 ? m_uDivisor : 1; // a divisor of 0 would divide by zero
        // A fixed step of n frames is paced to n frames.
        const int32_t step = FrameClock_Step();
        const float paced = E * float(step > 1 ? step : 1);
        uint64_t now;
        float t;
        for (;;) {
            now = NowMicro();
            m_uCurrent = now;
            const float e = float(now - m_uPacingRef);
            if (step > 0 && FrameClock_IsUnpaced()) {
                t = e / (kMicroPerTick * F) * E;
                break;
            }
            if (kMicroPerTick * paced > e) {
                Wait(kMicroPerTick * paced - e);
                continue;
            }
            t = e / (kMicroPerTick * F) * E;
            const uint32_t whole = WholePart(t);
            if (whole % D != 0) {
                // Time to the next whole multiple of the divisor.
                const float next = float((whole / D + 1) * D);
                Wait(next / E * kMicroPerTick * F - e);
                continue;
            }
            break;
        }
        m_uPacingRef = now;
        m_fFrameDelta = std::min(F / 5.0f * (t / E), float(m_uCapTicks) / F);
        m_fTickDelta = F * m_fFrameDelta;
        m_iTicks = m_iTicks2 = int32_t(m_fTickDelta);
        m_iFrames = int32_t(m_fFrameDelta);
    } else {
        m_uCurrent = NowMicro();
        const uint64_t e = m_uCurrent - m_uPrevious;
        const uint64_t period = m_uFrameTicks;
        const uint64_t frames = period != 0 ? (e + period / 2) / period : 0;
        m_iFrames = int32_t(frames);
        m_fFrameDelta = float(frames);
        m_iTicks = m_iTicks2 = int32_t(frames * m_uDivisor);
        m_fTickDelta = float(m_iTicks);
    }
    if (const int32_t step = FrameClock_Step(); step > 0) {
        // The step's frames, as an update right on their boundary reports them.
        const float n = float(step);
        if (m_iMode == 0) {
            const float F = m_fTicksPerFrame;
            m_fFrameDelta = F > 0.0f ? std::min(n * F / 5.0f, float(m_uCapTicks) / F) : 0.0f;
            m_fTickDelta = F * m_fFrameDelta;
        } else {
            m_fFrameDelta = n;
            m_fTickDelta = n * float(m_uDivisor);
        }
        m_iTicks = m_iTicks2 = int32_t(m_fTickDelta);
        m_iFrames = int32_t(m_fFrameDelta);
    }
    if (m_iPending) {
        m_iPending = 0;
        g_setting = m_Pending;
        Apply(g_setting);
    }
}

namespace {

// What the timer reports of its last frame goes to the frame clock, where every floor reads it.
void Report()
{
    if (g_pTimer->m_iHold > 0) {
        FrameClock_SetDelta(1.0f, 1);
    } else {
        FrameClock_SetDelta(g_pTimer->m_fFrameDelta, g_pTimer->m_iFrames);
    }
}

} // namespace

void FrameTimer_Create(const FrameTimerSetting* setting)
{
    if (g_pTimer == nullptr) {
        g_pTimer = new CFrameTimer;
    }
    g_setting = *setting;
    g_pTimer->Apply(g_setting);
    g_pTimer->m_iPending = 0;
    g_pTimer->m_iHold = 0;
    g_pTimer->m_uPacingRef = NowMicro();
    Report();
}

void FrameTimer_Update()
{
    if (g_pTimer != nullptr) {
        g_pTimer->Update();
        Report();
    }
}

float FrameTimer_GetFrameDelta() { return g_pTimer != nullptr ? FrameClock_Delta() : 0.0f; }

int32_t FrameTimer_GetFrameCount() { return g_pTimer != nullptr ? FrameClock_DeltaFrames() : 0; }

float FrameTimer_GetTickDelta() { return g_pTimer != nullptr ? g_pTimer->m_fTickDelta : 0.0f; }

int32_t FrameTimer_GetTicks() { return g_pTimer != nullptr ? g_pTimer->m_iTicks : 0; }

void FrameTimer_Hold()
{
    if (g_pTimer != nullptr) {
        g_pTimer->m_iHold = 2;
        Report();
    }
}

void FrameTimer_ReqSetting(int32_t frameTicks, int32_t capTicks)
{
    g_setting.word2 = frameTicks;
    g_setting.word3 = capTicks;
    if (g_pTimer != nullptr) {
        g_pTimer->m_Pending = g_setting;
        g_pTimer->m_iPending = 1;
    }
}

void FrameTimer_Destroy()
{
    delete g_pTimer;
    g_pTimer = nullptr;
    FrameClock_SetDelta(1.0f, 1);
}

CFrameTimer* FrameTimer_Get() { return g_pTimer; }

// ---- frame statistics ----

namespace {

struct FrameStatistics {
    int32_t active;
    int32_t skip;
    uint64_t tickTotal;
    uint32_t frames;
    int32_t max;
};
FrameStatistics g_stat = {};

int32_t Clamp99(int64_t v) { return v <= 0 ? 0 : (v > 99 ? 99 : int32_t(v)); }

} // namespace

void FrameStat_Start()
{
    g_stat.active = 1;
    g_stat.tickTotal = 0;
    g_stat.frames = 0;
    g_stat.skip = 3;
}

void FrameStat_Update()
{
    if (!g_stat.active) {
        return;
    }
    if (g_stat.skip > 0) {
        --g_stat.skip; // the first frames after a start are not counted
        return;
    }
    g_stat.tickTotal += uint64_t(int64_t(FrameTimer_GetTicks()));
    if (++g_stat.frames == 0) {
        return;
    }
    const uint64_t average = 2 * g_stat.tickTotal / g_stat.frames;
    if (average > uint64_t(int64_t(g_stat.max))) {
        g_stat.max = average > uint64_t(INT32_MAX) ? INT32_MAX : int32_t(average);
    }
}

int32_t FrameStat_GetAverage()
{
    g_stat.active = 0;
    if (g_stat.frames == 0) {
        return 0;
    }
    return Clamp99(int64_t(2 * g_stat.tickTotal / g_stat.frames));
}

int32_t FrameStat_GetMax() { return Clamp99(g_stat.max); }

void FrameStat_Reset() { g_stat = FrameStatistics{}; }
