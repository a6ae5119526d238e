// render_minimal.cpp -- the least of the rendering support that the start-up and the frame call
#include "render/render.h"

#include "anim/core/module.h"
#include "anim/modules/animmodules.h"
#include "anim/scene/animatorfamily.h"
#include "framework/heap/vqheap.h"

namespace {

// The animation runtime's block and the registries the game owns.
constexpr uint32_t kAnimBlockBytes = 32u << 20;
struct AnimSystem {
    void* block;
    CAnimHandlerRegistry* handlers;
    CAnimNodeRegistry* nodes;
    CAnimModuleRegistry* modules;
};
AnimSystem g_anim = {nullptr, nullptr, nullptr, nullptr};
} // namespace

// Minimal: the runtime on a 32 MiB block of the framework heap, its handler and node registries
// (no factories of the other half yet) and the module registry.
void AnimSystem_Init()
{
    if (g_anim.block) {
        return;
    }
    g_anim.block = VqHeapAlloc(kAnimBlockBytes);
    if (g_anim.block == nullptr) {
        return;
    }
    Anim_Init(g_anim.block, kAnimBlockBytes);
    g_anim.handlers = new CAnimHandlerRegistry();
    g_anim.nodes = new CAnimNodeRegistry(4096);
    Anim_SetHandlerRegistry(g_anim.handlers);
    Anim_SetNodeRegistry(g_anim.nodes);
    g_anim.modules = new CAnimModuleRegistry();
    AnimSystem_RegisterModules(g_anim.modules);
    Anim_SetModuleRegistry(g_anim.modules);
}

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

// Minimal: see AnimSystem_Init; the steps backwards.
void AnimSystem_Final()
{
    if (g_anim.block == nullptr) {
        return;
    }
    Anim_ClearModuleRegistry();
    delete g_anim.modules;
    Anim_ClearNodeRegistry();
    Anim_ClearHandlerRegistry();
    delete g_anim.nodes;
    delete g_anim.handlers;
    Anim_Final();
    VqHeapFree(g_anim.block);
    g_anim = {nullptr, nullptr, nullptr, nullptr};
}

// Minimal: no layer rendering yet.
void DrawLayer_Process(int32_t) {}
// Minimal: no layer rendering yet.
void DrawLayer_RenderAll(int32_t) {}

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
