// stopwatch.h -- CTimer: the stopwatch with a time limit on the network library's time values
//
// The match code, the request queue, the network tasks and the reboot scheduler all time with it,
// so it lives here, below all of them. Times are CNetTimeValue on the timers' clock (the time of
// day with the test menu's clock offset, or the frame clock of a program stepped in lock-step:
// network/system/net_time.h); the elapsed time moves only when the owner calls Update, once a
// frame.
#pragma once

#include <cstdint>

#include "network/system/net_time.h"

class CTimer {
public:
    CTimer();
    virtual ~CTimer();

    // Start, now and accumulated time 0, stopped, limit disarmed (the limit value stays).
    void Stop();
    // Start and now = now, accumulated 0, running; an armed limit stays armed.
    void Start();
    // Running: the elapsed time is carried over and the timer stops.
    void Pause();
    // Arms the limit against the elapsed time.
    void SetLimit(int32_t seconds, int32_t microseconds);
    // Running: now = now. Then an armed limit the elapsed time has reached becomes reached.
    void Update();
    int32_t IsTimeOver() const { return m_LimitState == 2 ? 1 : 0; }
    // 0 no limit armed, 1 armed, 2 reached.
    int32_t GetLimitState() const { return m_LimitState; }
    // Whole seconds and milliseconds.
    void GetElapsed(uint32_t* seconds, uint32_t* milliseconds) const;
    void GetLimit(uint32_t* seconds, uint32_t* milliseconds) const;
    // The elapsed time, cut to milliseconds, is later than seconds.milliseconds.
    int32_t IsElapsedOver(uint32_t seconds, uint32_t milliseconds) const;
    // At 60 frames a second.
    int32_t GetElapsedFrames() const;
    int32_t IsRunning() const { return m_Running; }

private:
    CNetTimeValue Elapsed() const;

    CNetTimeValue m_StartTime;
    CNetTimeValue m_NowTime;
    CNetTimeValue m_Accumulated;
    CNetTimeValue m_Limit;
    int32_t m_Running;
    int32_t m_LimitState;
};
