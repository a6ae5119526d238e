// frametimer.h -- the frame timer: paces the frames and reports how long the last one took; the
// frame statistics
//
// Times are in ticks of 1/300 s; 5 ticks make one 60 Hz frame. Animations advance by
// FrameTimer_GetFrameDelta (in 1/60 s), so a slow frame moves them further; the delta is capped
// so that a stall does not make them jump.
#pragma once

#include <cstdint>

// Setting block, five words copied whole.
//   paced (mode 0):    mode, divisor, frame ticks, cap ticks, ticks per frame
//   measured (mode 1): mode, unused, unused, frame period in microseconds, unused
struct FrameTimerSetting {
    int32_t mode;
    int32_t word1;
    int32_t word2;
    int32_t word3;
    int32_t word4;
};
static_assert(sizeof(FrameTimerSetting) == 20, "five words");

// The game's setting: paced, divisor 1, 5 ticks a frame, cap 20 ticks, 5 ticks per frame.
constexpr FrameTimerSetting FRAMETIMER_GAME_SETTING = {0, 1, 5, 20, 5};

class CFrameTimer {
public:
    int32_t m_iMode = 0;
    int32_t m_iPending = 0;
    uint64_t m_uStart = 0;
    uint64_t m_uCurrent = 0;
    uint64_t m_uPrevious = 0;
    uint32_t m_uDivisor = 0; // paced: divisor; measured: ticks per frame
    int32_t m_iTicks = 0;
    int32_t m_iFrames = 0;
    float m_fTickDelta = 0.0f;
    float m_fFrameDelta = 0.0f;
    int32_t m_iTicks2 = 0;
    int32_t m_iHold = 0;
    FrameTimerSetting m_Pending = {};
    int32_t m_iDerived[2] = {};
    uint32_t m_uFrameTicks = 0; // paced: frame ticks; measured: frame period in microseconds
    uint32_t m_uCapTicks = 0;
    float m_fTicksPerFrame = 0.0f;
    uint64_t m_uPacingRef = 0;

    void Apply(const FrameTimerSetting& setting);
    void Update();
};

// Creates the timer when none exists, applies the setting, clears pending and hold, starts pacing now.
void FrameTimer_Create(const FrameTimerSetting* setting);
// Once per frame, after the buffer swap: waits out the rest of the frame (paced) and measures it.
void FrameTimer_Update();
// 1.0 while held, else the last frame's length in 1/60 s (at most cap ticks / ticks per frame); 0
// without a timer. Every update, hold and creation hands it to the frame clock, which the floors
// below the services read (host/frameclock.h: FrameClock_Delta); a test sets it there too.
float FrameTimer_GetFrameDelta();
// 1 while held, else whole frames of the last frame (FrameClock_DeltaFrames); 0 without a timer.
int32_t FrameTimer_GetFrameCount();
float FrameTimer_GetTickDelta();
int32_t FrameTimer_GetTicks();
// The rest of this frame and the next report one frame, whatever they measure.
void FrameTimer_Hold();
// New frame and cap ticks, taking effect at the end of the next update.
void FrameTimer_ReqSetting(int32_t frameTicks, int32_t capTicks);
void FrameTimer_Destroy();
CFrameTimer* FrameTimer_Get();

// A fixed step (a development store's cabinets, scripts/store.sh --frame-step) is the frame clock's
// (host/frameclock.h: FrameClock_SetStep, FrameClock_SetUnpaced). Every update still paces and
// measures its frame, but reports exactly the step's frames (1: delta 1.0 at the game's setting, the
// ticks of one frame; 2: delta 2.0, paced to two sixtieths, at most the cap), so that everything
// timed by the deltas counts frames, however slow the machine runs them; unpaced, no update waits
// for its frame's time. Without a step every frame is paced.

// Frame statistics (the frame's last step updates them): average and maximum frame time of a
// measured stretch, in 1/600 s.
void FrameStat_Start();
void FrameStat_Update();
int32_t FrameStat_GetAverage();
int32_t FrameStat_GetMax();
void FrameStat_Reset();
