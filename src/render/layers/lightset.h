// lightset.h -- the seven numbered light sets (ambient, parallel and point light and a texture
// LOD bias each) that screens and scene modules copy onto draw layers
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"

class HyEnv;
class HyLight;
struct HyAttr;

constexpr int32_t LIGHTSET_COUNT = 7;
constexpr int32_t LIGHTSET_SLOTS = 3; // ambient, parallel, point

// Kinds of the default table (not the graphics library's light kinds).
constexpr int32_t LIGHTSET_NONE = -1;
constexpr int32_t LIGHTSET_AMBIENT = 0;
constexpr int32_t LIGHTSET_PARALLEL = 1;
constexpr int32_t LIGHTSET_POINT = 2;

class CLightSetEntry {
public:
    CLightSetEntry();
    ~CLightSetEntry();
    CLightSetEntry(const CLightSetEntry&) = delete;
    CLightSetEntry& operator=(const CLightSetEntry&) = delete;
    // Kind from the row; kinds 0-2 also turn the entry on and set the light. -1: the entry's own row.
    void LoadRow(int32_t row);

    int32_t m_iKind = LIGHTSET_NONE;
    int32_t m_iOn = 0;
    int32_t m_iRow = -1;
    HyLight* m_pLight = nullptr;
};

class CLightSet : public PnTask {
public:
    explicit CLightSet(PnTask* parent);
    ~CLightSet() override;
    void Update() override {}

    void ApplyToLayer(int32_t layer, int32_t set);
    void ApplyToEnv(HyEnv* env, int32_t set);
    void Reset();
    int32_t SetAmbient(int32_t set, float r, float g, float b);
    void GetAmbient(int32_t set, float* r, float* g, float* b) const;
    int32_t SetParallel(int32_t set, float r, float g, float b, const float direction[3]);
    int32_t SetPoint(int32_t set, float r, float g, float b, const float position[3], float start, float end);
    int32_t ParallelOff(int32_t set);
    int32_t PointOff(int32_t set);
    float GetLodBias(int32_t set) const { return m_fLodBias[set]; }
    int32_t SetLodBias(int32_t set, float value);
    static void ClearLayers();

    CLightSetEntry* Entry(int32_t set, int32_t slot) const { return m_pEntries[LIGHTSET_SLOTS * set + slot]; }

    CLightSetEntry* m_pEntries[LIGHTSET_COUNT * LIGHTSET_SLOTS] = {};
    float m_fLodBias[LIGHTSET_COUNT] = {};
};

// 0 when the task exists; otherwise creates it under the parent and returns 1.
int32_t LightSet_Create(PnTask* parent);
int32_t LightSet_Destroy();
CLightSet* LightSet_Get();
// Layers as DrawLayer_Get counts them (negative: the current one). Callers keep sets within 0-6.
void LightSet_Apply(int32_t layer, int32_t set);
void LightSet_ApplyToEnv(HyEnv* env, int32_t set);
void LightSet_Reset();
int32_t LightSet_SetAmbient(int32_t set, float r, float g, float b);
void LightSet_GetAmbient(int32_t set, float* r, float* g, float* b);
int32_t LightSet_SetParallel(int32_t set, float r, float g, float b, const float direction[3]);
int32_t LightSet_SetPoint(int32_t set, float r, float g, float b, const float position[3], float start, float end);
int32_t LightSet_ParallelOff(int32_t set);
int32_t LightSet_PointOff(int32_t set);
float LightSet_GetLodBias(int32_t set);
int32_t LightSet_SetLodBias(int32_t set, float value);
// Empties light slots 0-7 of all 66 layers; the ambient light stays.
void LightSet_ClearLayers();

// The texture LOD bias a render-state block carries. The block has no field of its own for it
// yet: its first reserved word holds the float's bits.
void LightSet_StoreLodBias(HyAttr* attr, float bias);
float LightSet_GetAttrLodBias(const HyAttr* attr);
