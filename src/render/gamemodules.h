// gamemodules.h -- the game's own module types of the layout-animation runtime: their factory
// pairs for the start-up's registration, and the scene-state, voice and other kinds' classes
#pragma once

#include <cstdint>

#include "anim/core/module.h"

// Type ids.
constexpr uint32_t GAMEMOD_AXIS_LOCK = 5080;
constexpr uint32_t GAMEMOD_PARALLEL_LIGHT = 371;
constexpr uint32_t GAMEMOD_AMBIENT = 372;
constexpr uint32_t GAMEMOD_FOG = 400;
constexpr uint32_t GAMEMOD_POST_EFFECT = 5001;
constexpr uint32_t GAMEMOD_AMBIENT_SET = 5054;
constexpr uint32_t GAMEMOD_VOICE = 5052;
constexpr uint32_t GAMEMOD_VOICE_CHOICE = 5055;

// The factory pairs of the game's kinds, in the start-up's registration order.
const AnimModuleFactory* GameModules_GetFactories(uint32_t* count);
// Registers them (an id already present keeps its first registration); the number registered.
int32_t GameModules_Register(CAnimModuleRegistry* registry);

// The scene ambient colour of a layer root (red, green, blue, alpha).
class CAnimLayerRoot;
void GameModules_SetSceneAmbient(CAnimLayerRoot* root, const float rgba[4]);
void GameModules_GetSceneAmbient(const CAnimLayerRoot* root, float rgba[4]);

// ---- scene-state kinds ------------------------------------------------------------------------

class CAxisLockModule : public CAnimModule {
public:
    CAxisLockModule(AnimTrackEnv* env, AnimLayerArg* layerArg, AnimElementNode* node);
    void OnUpdate(AnimMatrix* m, float dt) override;
};

// Ambient colour of the scene and of light set 4 (CAmbientModule) or of a chosen set.
class CAmbientModule : public CAnimModule {
public:
    CAmbientModule(AnimTrackEnv* env, AnimLayerArg* layerArg, AnimElementNode* node, bool chooseSet);
    void OnEnter(AnimMatrix* m, float dt) override;
    void OnUpdate(AnimMatrix* m, float dt) override;

private:
    bool Colour(float rgba[4]) const;
    bool m_bChooseSet;
};

class CDepthMarkerNode;
class CParallelLightModule : public CAnimModule {
public:
    CParallelLightModule(AnimTrackEnv* env, AnimLayerArg* layerArg, AnimElementNode* node);
    ~CParallelLightModule() override;
    void OnUpdate(AnimMatrix* m, float dt) override;
    void OnDraw(AnimMatrix* m, float dt) override;
    void OnInput(int32_t index, float value) override;
    void OnPreUpdate() override { m_fChannel = -1.0f; }

    float m_fChannel = -1.0f;
    CDepthMarkerNode* m_pMarker = nullptr;
};

class CPostEffectModule : public CAnimModule {
public:
    CPostEffectModule(AnimTrackEnv* env, AnimLayerArg* layerArg, AnimElementNode* node);
    void OnEnter(AnimMatrix* m, float dt) override;
    void OnUpdate(AnimMatrix* m, float dt) override;
    void OnInput(int32_t index, float value) override;
    void OnPreUpdate() override;

    float m_fChannels[5] = {};
};

class CFogModule : public CAnimModule {
public:
    CFogModule(AnimTrackEnv* env, AnimLayerArg* layerArg, AnimElementNode* node);
    void OnUpdate(AnimMatrix* m, float dt) override;
    void OnInput(int32_t index, float value) override;
    void OnPreUpdate() override;

    float m_fChannels[4] = {};
};

// A drawable that draws nothing and only takes a sorted place in the draw list: kind 4 sorts
// first, kind 8 last.
class CDepthMarkerNode : public CSpriteBase {
public:
    explicit CDepthMarkerNode(int32_t kind) : m_iKind(kind) {}
    int32_t AttachResource(CAnimResource*) override { return 0; }
    float GetCameraDistance(const CAnimCamera* camera) override;
    float GetViewDepth(const CAnimCamera*) override { return m_iKind == 8 ? 100000.0f : 0.0f; }
    void Draw(uint32_t) override {}

    int32_t m_iKind;
};
