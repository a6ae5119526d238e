// render_minimal.cpp -- the least of the rendering support that the start-up and the frame call
#include "render/render.h"

#include "anim/core/module.h"
#include "anim/modules/animmodules.h"
#include "anim/scene/animatorfamily.h"
#include "render/modules/gamemodules.h"

// Minimal: the module types built so far; the game's own types join them when they exist.
void AnimSystem_RegisterModules(CAnimModuleRegistry* registry)
{
    Anim_RegisterModule(registry, AnimBgColour_Create, AnimBgColour_Type);
    uint32_t count = 0;
    const AnimModuleFactory* animators = AnimAnimators_GetFactories(&count);
    Anim_RegisterModules(registry, animators, count);
    const AnimModuleFactory* values = AnimModules_GetFactories(&count);
    Anim_RegisterModules(registry, values, count);
    GameModules_Register(registry);
}

// Minimal: the flash task does not exist yet; its creator makes nothing.
void Flash_Create(PnTask*) {}
