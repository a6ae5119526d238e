// training_testing.h -- what the game flow's tests read of the training scene and how they end it
// without playing it (tests only)
#pragma once

#include "displays/ingame/traininghud.h"
#include "screens/titlematch/training.h"

namespace trainingtest {

// The form of the running scene, -1 without one.
inline int32_t Form() { return Training_Get() != nullptr ? Training_Module().mode : -1; }

// The scene's end dialog has come and gone: ready, then ended.
inline void Finish()
{
    if (CV2Training* s = Training_Get()) {
        s->m_Loop.m_Phase.Go(TRLOOP_CLOSED);
        s->m_iEnded = 1;
        TrainingHud_SetEnded(1);
    }
}

} // namespace trainingtest
