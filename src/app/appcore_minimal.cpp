// appcore_minimal.cpp -- test support over the frame timer (see appcore.h)
#include "app/appcore.h"

// Minimal: sets the measured delta of the frame timer, made when missing.
void FrameTimer_SetFrameDelta(float delta)
{
    if (FrameTimer_Get() == nullptr) {
        FrameTimer_Create(&FRAMETIMER_GAME_SETTING);
    }
    FrameTimer_Get()->m_iHold = 0;
    FrameTimer_Get()->m_fFrameDelta = delta;
}
