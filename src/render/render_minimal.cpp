// render_minimal.cpp -- the least of the rendering support that the start-up and the frame call
#include "render/render.h"

#include "anim/core/module.h"
#include "anim/modules/animmodules.h"
#include "anim/scene/animatorfamily.h"

// Minimal: the module types built so far; the game's own types join them when they exist.
void AnimSystem_RegisterModules(CAnimModuleRegistry* registry)
{
    Anim_RegisterModule(registry, AnimBgColour_Create, AnimBgColour_Type);
    uint32_t count = 0;
    const AnimModuleFactory* animators = AnimAnimators_GetFactories(&count);
    Anim_RegisterModules(registry, animators, count);
    const AnimModuleFactory* values = AnimModules_GetFactories(&count);
    Anim_RegisterModules(registry, values, count);
}

// Minimal: the environments make no animation layer roots yet, so no camera is handed on.
void DrawLayer_Process(int32_t) {}

// Minimal: no text-to-texture renderers yet.
void TextRenderer_Create() {}
// Minimal: see TextRenderer_Create.
void TextRenderer_Destroy() {}

// Minimal: the effect tasks do not exist yet; their creators make nothing.
void LightSet_Create(PnTask*) {}
// Minimal: see LightSet_Create.
void Flash_Create(PnTask*) {}
// Minimal: see LightSet_Create.
void ScreenFade_Create(PnTask*) {}
// Minimal: see LightSet_Create.
void Glare_Create(PnTask*) {}
// Minimal: no shader uniforms to look up.
void Glare_InitShaders() {}
// Minimal: see LightSet_Create.
void PostFilter_Create(PnTask*) {}
// Minimal: no shader uniforms to look up.
void PostFilter_InitShaders() {}
