// animenv_minimal.cpp -- the least runtime environment the light node needs
#include "anim/core/animenv.h"

#include <cstring>

namespace {
AnimEnv g_env = {{}, ANIMENV_LIGHTS};
}

// Minimal: one program-wide environment until the draw layers keep their own.
AnimEnv* AnimEnv_GetCurrent() { return &g_env; }

// Minimal: the first free slot of the environment's count.
AnimLightSlot* AnimEnv_GetFreeLight(AnimEnv* env)
{
    for (int32_t i = 0; env && i < env->lightCount && i < ANIMENV_LIGHTS; ++i) {
        if (!env->lights[i].inUse) {
            return &env->lights[i];
        }
    }
    return nullptr;
}

// Minimal: every slot free again (the draw layer does this per frame).
void AnimEnv_ClearLights(AnimEnv* env)
{
    if (env) {
        std::memset(env->lights, 0, sizeof env->lights);
    }
}
