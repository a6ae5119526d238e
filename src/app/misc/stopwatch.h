// stopwatch.h -- CTimer: the stopwatch with a time limit on the network library's time values
//
// The match code, the request queue, the network tasks and the reboot scheduler all time with it,
// so it lives here, below all of them. Times are CNetTimeValue (the time of day with the test
// menu's clock offset); the elapsed time moves only when the owner calls Update, once a frame.
#pragma once

#include <atomic>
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

// The frame clock: while it runs, every stopwatch reads the time of day it was started at plus
// the frames passed since, at 60 a second, instead of the time of day. A development store whose
// cabinets step their frames together runs a frame far slower than a sixtieth of a second; on
// the frame clock their network supervisions (echo, request and watch limits) count the game's
// frames as the frame timer does, not the machine's speed. Off by default: the cabinet and a
// free-running program keep the time of day. The frames may be passed from one thread and read
// from any.
void Stopwatch_StartFrameClock();
void Stopwatch_StopFrameClock();
bool Stopwatch_IsFrameClock();
// The clock moves on by the given frames (nothing while it is off).
void Stopwatch_PassFrames(int32_t frames);
