// drawlayer_minimal.cpp -- the least of the draw layers the game's helpers need
#include "render/drawlayer.h"

#include <memory>

#include "graphics/objects/hyenv.h"

namespace {

// Minimal: one environment per layer and the current index; cameras and rendering come later.
struct DrawLayerMgr {
    HyEnv envs[DRAWLAYER_COUNT];
    int32_t current = 0;
};

std::unique_ptr<DrawLayerMgr> g_layers;

} // namespace

// Minimal: fresh layers, layer 0 current.
void DrawLayer_Create()
{
    g_layers = std::make_unique<DrawLayerMgr>();
    HySetCurrentEnv(&g_layers->envs[0]);
}

// Minimal: enough for the callers so far.
void DrawLayer_Destroy()
{
    g_layers.reset();
    HySetCurrentEnv(nullptr);
}

// Minimal: enough for the callers so far.
HyEnv* DrawLayer_Select(int32_t layer)
{
    if (g_layers == nullptr || layer < 0 || layer >= DRAWLAYER_COUNT) {
        return nullptr;
    }
    g_layers->current = layer;
    HySetCurrentEnv(&g_layers->envs[layer]);
    return &g_layers->envs[layer];
}

// Minimal: enough for the callers so far.
HyEnv* DrawLayer_Get(int32_t layer)
{
    if (g_layers == nullptr || layer >= DRAWLAYER_COUNT) {
        return nullptr;
    }
    return &g_layers->envs[layer < 0 ? g_layers->current : layer];
}

// Minimal: enough for the callers so far.
int32_t DrawLayer_GetCurrentIndex() { return g_layers != nullptr ? g_layers->current : 0; }

// Minimal: the screen size global only; the manager that writes it comes with the rendering
// support. Zero until something sets it.
float DrawLayer_ScreenSize[2] = {0.0f, 0.0f};
