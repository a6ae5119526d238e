// layerfog.h -- the fog of draw layer 49: colour and range set at once or blended over frames
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"

class CLayerFog : public PnTask {
public:
    explicit CLayerFog(PnTask* parent);
    ~CLayerFog() override;
    void Update() override;
    void Draw() override {}

    int32_t m_iRunning = 0;
    float m_fRemaining = 0, m_fDuration = 0;
    float m_fTargetR = 0, m_fTargetG = 0, m_fTargetB = 0, m_fTargetNear = 0, m_fTargetFar = 0;
    float m_fStartR = 0, m_fStartG = 0, m_fStartB = 0, m_fStartNear = 0, m_fStartFar = 0;
};

// 0 when the task exists, else creates it and returns 1.
int32_t LayerFog_Create(PnTask* parent);
CLayerFog* LayerFog_Get();
void LayerFog_SetEnabled(int32_t on);
// With blend and the fog already on, a blend over frames starts; otherwise the values apply at
// once. 0 without the task or layer 49.
int32_t LayerFog_Set(float r, float g, float b, float nearDist, float farDist, int32_t blend, float frames);
int32_t LayerFog_Off();
// Fog off on every layer; works without the task.
void LayerFog_ClearAllLayers();
void LayerFog_Update();
