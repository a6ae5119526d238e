// animsystem.cpp -- the layout-animation runtime's start and stop for the game: its heap block,
// registries and module types, and the render buffers of the built-in script
#include "anim/core/module.h"
#include "anim/core/registry.h"
#include "anim/modules/animmodules.h"
#include "anim/objects/animruntime.h"
#include "anim/objects/animshader.h"
#include "anim/objects/spritescenenode.h"
#include "framework/heap/vqheap.h"
#include "graphics/hyenv.h"
#include "graphics/hyshader.h"
#include "render/layers/renderbuffer.h"
#include "render/render.h"
#include "render/renderlinks.h"

namespace {

constexpr uint32_t kAnimBlockBytes = 0x2000000; // 32 MiB
constexpr uint32_t kBaseWidth = 1024, kBaseHeight = 768;
constexpr uint32_t kNodeQueue = 4096;

struct AnimStartup {
    CAnimModuleRegistry* modules = nullptr;
};
AnimStartup* g_startup = nullptr;
void* g_block = nullptr;
CAnimHandlerRegistry* g_handlers = nullptr;
CAnimNodeRegistry* g_nodes = nullptr;

// The graphics library's standard-shader switch and record reach the runtime through these.
int32_t PublishStdShader(const char* name, const HyStdShaderData* data)
{
    return AnimTable_AddNamed(const_cast<HyStdShaderData*>(data), name, 0, 0);
}
void WithdrawStdShader(const char* name) { AnimTable_RemoveNamed(name); }
const HyShaderLinks kShaderLinks = {AnimStdShader_SetBuiltElsewhere, PublishStdShader, WithdrawStdShader};

} // namespace

void AnimSystem_Init()
{
    if (g_startup != nullptr) {
        return;
    }
    auto* startup = new AnimStartup();
    AnimShader_SetDirectory("/shader/");
    g_block = VqHeapAlloc(kAnimBlockBytes);
    if (g_block == nullptr) {
        delete startup;
        return;
    }
    Anim_Init(g_block, kAnimBlockBytes);
    g_handlers = new CAnimHandlerRegistry();
    g_nodes = new CAnimNodeRegistry(kNodeQueue);
    AnimRuntime_RegisterTypes(g_handlers, g_nodes);
    // The game's own kinds: sprite-layout blocks and the sprite-scene node.
    g_handlers->Add(AnimDataBlockRes_Create, AnimDataBlockRes_Kind);
    g_nodes->Add(AnimSpriteSceneNode_Create, AnimSpriteSceneNode_Kind);
    HySetShaderLinks(&kShaderLinks);
    uint32_t rw = 0, rh = 0;
    RenderLink_GetRenderSize(&rw, &rh);
    Buffer::LoadScript(kBaseWidth, kBaseHeight, rw, rh);
    RenderLink_Log("bufferini %d, %d : %d, %d ", int32_t(kBaseWidth), int32_t(kBaseHeight), int32_t(rw), int32_t(rh));
    startup->modules = new CAnimModuleRegistry();
    AnimSystem_RegisterModules(startup->modules);
    Anim_SetModuleRegistry(startup->modules);
    // The light modules free their view slots at the environments' end of frame.
    HyEnvSetEndFrameHook(AnimModules_EndFrame);
    g_startup = startup;
}

CAnimModuleRegistry* AnimSystem_GetModuleRegistry() { return g_startup != nullptr ? g_startup->modules : nullptr; }

void AnimSystem_Final()
{
    if (g_startup == nullptr) {
        return;
    }
    HyEnvSetEndFrameHook(nullptr);
    Anim_ClearModuleRegistry();
    delete g_startup->modules;
    g_startup->modules = nullptr;
    Buffer::FreeAll();
    HySetShaderLinks(nullptr);
    AnimRuntime_UnregisterTypes();
    delete g_nodes;
    delete g_handlers;
    g_nodes = nullptr;
    g_handlers = nullptr;
    Anim_Final();
    VqHeapFree(g_block);
    g_block = nullptr;
    delete g_startup;
    g_startup = nullptr;
}
