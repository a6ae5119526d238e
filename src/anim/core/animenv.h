// animenv.h -- the runtime environment of the selected draw layer as the light nodes fill it: its
// light slots
#pragma once

#include <cstdint>

#include "anim/core/layerroot.h"

// The draw layers keep one layer root per layer and make the selected layer's current: that root
// is the runtime environment, its view slots the environment's light slots (count m_slotCount). The
// draw layers free every layer's slots at the start of each frame.
using AnimEnv = CAnimLayerRoot;
using AnimLightSlot = AnimViewSlot;

// The current root; null before the runtime starts.
AnimEnv* AnimEnv_GetCurrent();
// The first slot not in use, or null (also for a null environment).
AnimLightSlot* AnimEnv_GetFreeLight(AnimEnv* env);
// Every slot free and cleared.
void AnimEnv_ClearLights(AnimEnv* env);
