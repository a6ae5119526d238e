// render_minimal.cpp -- the least of the rendering support that the start-up and the frame call
#include "render/render.h"

#include "anim/core/module.h"
#include "anim/modules/animmodules.h"
#include "anim/scene/animatorfamily.h"
#include "framework/heap/vqheap.h"
#include "graphics/objects/hyenv.h"
#include "render/gamemodules.h"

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
    HyEnvSetEndFrameHook(AnimModules_EndFrame);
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
    GameModules_Register(registry);
}

// Minimal: see AnimSystem_Init; the steps backwards.
void AnimSystem_Final()
{
    if (g_anim.block == nullptr) {
        return;
    }
    HyEnvSetEndFrameHook(nullptr);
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

// Minimal: no text printer yet; nothing is printed.
void FontPrint_Init() {}
// Minimal: see FontPrint_Init.
void FontPrint_Final() {}

// Minimal: the flash task does not exist yet; its creator makes nothing.
void Flash_Create(PnTask*) {}
