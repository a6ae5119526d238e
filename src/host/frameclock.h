// frameclock.h -- the frame clock: the game's frames passed, the fixed step and the calendar, in one
// place that every timer of a program in lock-step reads
//
// A program whose frames run in lock-step with a test or a store (a fixed step: WZ_FRAME_STEP, a
// display test's program, a development store's cabinets) runs a frame far slower, or faster, than
// a sixtieth of a second. While the clock runs, every timer counts the frames passed, at 60 a
// second: the frame timer's deltas (app/frametimer.h), the network library's stopwatches and limits
// (network/system/net_time.h), the sound and movie players' play time, the scripted players'
// delays, and, with the calendar on, the hours the closing time and the day's change go by. So a
// slow machine makes the game slower, never shorter. Off by default: the cabinet and a free-running
// program keep the clock of host/clock.h.
//
//   FrameClock_SetStep(3);    // the program's start: three game frames a program frame; the clock runs
//   FrameClock_Frame();       // once at the start of every program frame: the step's frames pass
//   FrameClock_Frames();      // any reader, any thread: the frames passed since the clock started
//
// The frames are passed from one thread and may be read from any.
#pragma once

#include <cstdint>

class CFrameCountFile;

// The largest step: more frames count as that many.
constexpr int32_t kFrameClockStepMax = 4;

// The game's frames a program frame counts (clamped to 0..kFrameClockStepMax). A step starts the
// clock (as FrameClock_Start) when it is not running; 0 turns the step off and stops the clock.
void FrameClock_SetStep(int32_t frames);
// The step's frames, 0 when off.
int32_t FrameClock_Step();
// With a step, unpaced: no frame waits for its time (a test's program runs its frames as fast as
// they are drawn; its time is the step's frames all the same). Paced by default.
void FrameClock_SetUnpaced(bool unpaced);
bool FrameClock_IsUnpaced();

// Starts the clock without a step (a program whose frames another passes: the match daemon's come
// from the store's barrier), from 0 frames, taking the process clock's time of day and steady time
// as its origins; nothing when it runs already.
void FrameClock_Start();
void FrameClock_Stop();
bool FrameClock_IsOn();

// The frames passed are another process's count from here on (the match daemon of a stepped store:
// the store's frame barrier counts its cabinets' frames, host/framecount.h), read at every ask;
// starts the clock's origins as FrameClock_Start does. nullptr: back to the frames passed here,
// and the clock stops. The count outlives the following.
void FrameClock_Follow(const CFrameCountFile* frames);

// Once at the start of every program frame: the step's frames pass (nothing without a step).
void FrameClock_Frame();
// The given frames pass (nothing while the clock is off or follows a count, or for frames <= 0).
void FrameClock_Pass(int32_t frames);
// The frames passed since the clock started (the count followed); 0 while it is off.
int64_t FrameClock_Frames();

// Frames in microseconds, a frame a sixtieth of a second, rounded down.
int64_t FrameClock_FramesMicro(int64_t frames);
// The steady time now on the frame clock: the process clock's steady time when it started plus the
// frames passed since, rounded up (so that two frames are a whole frame of a 30 Hz movie). The
// process clock's steady time while the clock is off.
int64_t FrameClock_SteadyMicro();
// The timers' time of day: the time of day when the clock started plus the frames passed since
// (rounded down); the process clock's time of day while it is off.
int64_t FrameClock_TimerMicro();

// The calendar on the frame clock: the time of day the program's calendar reads (the closing time,
// the day's change) passes with the frames too. Off by default, and off while the clock is off.
void FrameClock_SetCalendar(bool on);
// Sets the calendar (microseconds since 1970): from the frames passed now on it counts from there.
void FrameClock_SetCalendarAt(int64_t micro);
// True, with the calendar's time of day in *micro, while the calendar is on.
bool FrameClock_Calendar(int64_t* micro);

// The frame's delta: how long the last program frame took in game frames (1/60 s) and its whole
// frames, as the frame timer measured them (app/frametimer.h: FrameTimer_Update, a hold reports
// one frame). Every floor that advances by the delta reads it here: sprites, effects and fades,
// the sound manager's fades and waits, the movie manager's picture. One frame (1.0, 1) until a
// frame timer sets it, and again once it is gone.
void FrameClock_SetDelta(float delta, int32_t frames);
float FrameClock_Delta();
int32_t FrameClock_DeltaFrames();

// Tests: the clock off, no step, paced, no calendar, a delta of one frame.
void FrameClock_Reset();
