// phasetimer.h -- a screen's phase and the frames it has spent in it
//
// Screens are state switches over a phase number with their frame counts named; the timer counts
// in frames of FrameTimer_GetFrameDelta, so a slow frame moves it further.
//
//   case PHASE_TITLE: m_Phase.HoldFor(kTitleFrames); break;       // on once 12 frames have passed
//   case PHASE_WAIT:  if (ready || m_Phase.Elapsed(kWaitFrames)) m_Phase.Next(); break;
#pragma once

#include <cstdint>

class CPhaseTimer {
public:
    int32_t Phase() const { return m_iPhase; }
    // Frames counted in the current phase.
    float Frames() const { return m_fFrames; }
    // Counts this frame; true once more than `frames` have passed in the phase.
    bool Elapsed(float frames);
    // The same, and then on to the next phase.
    bool HoldFor(float frames);
    void Next() { Go(m_iPhase + 1); }
    // Counts frames that did not pass (a wait cut short).
    void Add(float frames) { m_fFrames += frames; }
    // Into a phase with no frames counted.
    void Go(int32_t phase)
    {
        m_iPhase = phase;
        m_fFrames = 0.0f;
    }

private:
    int32_t m_iPhase = 0;
    float m_fFrames = 0.0f;
};
