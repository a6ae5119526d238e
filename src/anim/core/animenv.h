// animenv.h -- the runtime environment of the selected draw layer as the light node fills it: its
// light slots
#pragma once

#include <cstdint>

struct AnimLightSlot {
    uint32_t inUse;
    uint32_t type; // 0 directional, 1 point
    float param1, param2, param3;
    float position[4];
    float direction[4];
    float colour[4];
};

constexpr int32_t ANIMENV_LIGHTS = 8;

struct AnimEnv {
    AnimLightSlot lights[ANIMENV_LIGHTS];
    int32_t lightCount;
};

AnimEnv* AnimEnv_GetCurrent();
// The first slot not in use, or null.
AnimLightSlot* AnimEnv_GetFreeLight(AnimEnv* env);
void AnimEnv_ClearLights(AnimEnv* env);
