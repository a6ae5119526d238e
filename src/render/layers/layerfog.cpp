// layerfog.cpp -- the layer fog task: writes layer 49's fog flag, range and colour (and the
// frame's clear colour), at once or as a blend stepped every frame
#include "render/layers/layerfog.h"

#include "graphics/hyapplication.h"
#include "graphics/hyattr.h"
#include "graphics/hyenv.h"
#include "host/frameclock.h"
#include "render/layers/drawlayer.h"

namespace {

// The single fog task: set by LayerFog_Create and cleared by its destructor. While it is null,
// setting, enabling and switching off do nothing.
CLayerFog* g_fog = nullptr;

// Looked up at each use and possibly null, so callers check before touching attributes.
HyEnv* FogLayer() { return DrawLayer_Get(DRAWLAYER_SCREEN); }

// A component 0-1 as a byte, truncated; colours from scene data may lie outside.
uint32_t Byte(float c)
{
    const float v = c * 255.0f;
    // Clamped before the conversion, since casting a negative or too large float is undefined: 0.5
    // gives 127, 1.2 gives 255, -0.1 gives 0.
    return v >= 255.0f ? 255u : (v > 0.0f ? uint32_t(v) : 0u);
}

bool FogOn(HyEnv* env) { return (env->GetAttr()->m_uFlags & HYATTR_FOG) != 0; }

void SetFlag(HyEnv* env, bool on)
{
    env->UniqueAttr();
    env->GetAttr()->SetFlags(~HYATTR_FOG, on ? HYATTR_FOG : 0u);
}

// Fog on with the colour (alpha 0) and, when the two differ, the range; the clear colour follows.
void Write(HyEnv* env, float r, float g, float b, float nearDist, float farDist)
{
    SetFlag(env, true);
    HyAttr* attr = env->GetAttr();
    // Equal distances mean "keep the present range", so the colour can change alone.
    if (nearDist != farDist) {
        attr->m_fogNear = nearDist;
        attr->m_fogFar = farDist;
        attr->m_fogValueNear = 0.0f;
        attr->m_fogValueFar = 1.0f;
    }
    // Packed as red, green, blue from the high byte down: (1, 0.5, 0) becomes 0xFF7F00.
    attr->m_fogColour = Byte(r) << 16 | Byte(g) << 8 | Byte(b);
    HySetClearColor(r, g, b, 0.0f);
}

} // namespace

CLayerFog::CLayerFog(PnTask* parent) : PnTask(parent) {}

CLayerFog::~CLayerFog()
{
    // Only the registered task clears the pointer; destroying another instance leaves it alone.
    if (g_fog == this) {
        g_fog = nullptr;
    }
}

void CLayerFog::Update()
{
    HyEnv* env = FogLayer();
    // While the fog is off the remaining time does not run down, so a blend paused by
    // LayerFog_SetEnabled(0) resumes where it stopped.
    if (env == nullptr || !m_iRunning || !FogOn(env)) {
        return;
    }
    m_fRemaining -= FrameClock_Delta();
    // The share of the start values, falling from 1 to 0: with 15 of 30 frames left it is 0.5.
    float t = m_fRemaining / m_fDuration;
    if (t <= 0.0f) {
        m_iRunning = 0;
        // The last step may overshoot; zero makes it land exactly on the target.
        t = 0.0f;
    }
    const auto mix = [t](float start, float target) { return start * t + target * (1.0f - t); };
    Write(env, mix(m_fStartR, m_fTargetR), mix(m_fStartG, m_fTargetG), mix(m_fStartB, m_fTargetB),
          mix(m_fStartNear, m_fTargetNear), mix(m_fStartFar, m_fTargetFar));
}

int32_t LayerFog_Create(PnTask* parent)
{
    if (g_fog != nullptr) {
        return 0;
    }
    g_fog = new CLayerFog(parent);
    return 1;
}

CLayerFog* LayerFog_Get() { return g_fog; }

void LayerFog_SetEnabled(int32_t on)
{
    HyEnv* env = FogLayer();
    if (g_fog != nullptr && env != nullptr) {
        SetFlag(env, on != 0);
    }
}

int32_t LayerFog_Set(float r, float g, float b, float nearDist, float farDist, int32_t blend, float frames)
{
    HyEnv* env = FogLayer();
    if (g_fog == nullptr || env == nullptr) {
        return 0;
    }
    // With the fog off there is no visible state to blend from, so the values apply at once.
    if (blend != 0 && FogOn(env)) {
        const HyAttr* attr = env->GetAttr();
        g_fog->m_fDuration = g_fog->m_fRemaining = frames;
        g_fog->m_iRunning = 1;
        g_fog->m_fTargetR = r;
        g_fog->m_fTargetG = g;
        g_fog->m_fTargetB = b;
        g_fog->m_fTargetNear = nearDist;
        g_fog->m_fTargetFar = farDist;
        // The start is read from the layer's attributes, so a blend begun during another goes on
        // from the values on screen.
        g_fog->m_fStartNear = attr->m_fogNear;
        g_fog->m_fStartFar = attr->m_fogFar;
        g_fog->m_fStartR = float(attr->m_fogColour >> 16 & 0xFF) / 255.0f;
        g_fog->m_fStartG = float(attr->m_fogColour >> 8 & 0xFF) / 255.0f;
        g_fog->m_fStartB = float(attr->m_fogColour & 0xFF) / 255.0f;
        return 1;
    }
    Write(env, r, g, b, nearDist, farDist);
    // Stops a running blend, whose next step would otherwise overwrite these values.
    g_fog->m_iRunning = 0;
    return 1;
}

int32_t LayerFog_Off()
{
    HyEnv* env = FogLayer();
    if (g_fog == nullptr || env == nullptr) {
        return 0;
    }
    SetFlag(env, false);
    g_fog->m_iRunning = 0;
    return 1;
}

void LayerFog_ClearAllLayers()
{
    for (int32_t layer = 0; layer < DRAWLAYER_COUNT; ++layer) {
        if (HyEnv* env = DrawLayer_Get(layer)) {
            SetFlag(env, false);
        }
    }
}

void LayerFog_Update()
{
    if (g_fog != nullptr) {
        g_fog->Update();
    }
}
