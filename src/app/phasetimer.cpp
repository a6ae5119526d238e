// phasetimer.cpp -- a screen's phase and the frames it has spent in it
#include "app/phasetimer.h"

#include "app/frametimer.h"

bool CPhaseTimer::Elapsed(float frames)
{
    m_fFrames += FrameTimer_GetFrameDelta();
    return m_fFrames > frames;
}

bool CPhaseTimer::HoldFor(float frames)
{
    if (!Elapsed(frames)) {
        return false;
    }
    Next();
    return true;
}
