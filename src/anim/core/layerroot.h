// layerroot.h -- the runtime camera (look-at with roll, lazy view matrix), the matrix stack and
// the layer root the runtime draws into: camera, stack, screen size, background, render flags
// and view slots. One root is current at a time; tracks, modules and nodes read it.
#pragma once

#include <cstdint>

#include "anim/core/animobject.h"
#include "anim/draw/animmath.h"

constexpr uint32_t ANIM_TAG_SPCM = VqTag("SPCM");
constexpr uint32_t ANIM_TAG_SPMS = VqTag("SPMS");

class CAnimCamera : public CAnimObject {
public:
    CAnimCamera();
    AnimMatrix m_view; // valid while m_dirty is 0
    AnimVec4 m_position = {0, 0, 200, 1};
    AnimVec4 m_target = {0, 0, 0, 1};
    AnimVec4 m_up = {0, 1, 0, 0};
    int32_t m_roll = 0;    // 16-bit angle units
    int32_t m_fovy = 8190; // vertical field of view, 16-bit angle units
    float m_near = 1.0f;
    float m_far = 10000.0f;
    float m_aspect = 0.0f; // set with the other lens values
    uint32_t m_extra = 0;
    uint32_t m_dirty = 1;   // the view matrix must be recomputed
    uint32_t m_changed = 0; // set by every setter, for observers
};

int32_t AnimCamera_SetPosition(CAnimCamera* camera, const AnimVec* point);
int32_t AnimCamera_SetTarget(CAnimCamera* camera, const AnimVec* point);
void AnimCamera_SetUp(CAnimCamera* camera, const AnimVec* up);
// The roll is folded into the up vector through the graphics core's camera; m_roll becomes 0.
int32_t AnimCamera_SetRoll(CAnimCamera* camera, int32_t angle);
int32_t AnimCamera_AddRoll(CAnimCamera* camera, int32_t delta);
void AnimCamera_GetPosition(const CAnimCamera* camera, AnimVec4* out);
void AnimCamera_GetTarget(const CAnimCamera* camera, AnimVec4* out);
void AnimCamera_GetUp(const CAnimCamera* camera, AnimVec4* out);
int32_t AnimCamera_GetRoll(const CAnimCamera* camera);
const AnimMatrix* AnimCamera_GetViewMatrix(CAnimCamera* camera); // recomputed when dirty
void AnimCamera_Refresh(CAnimCamera* camera);
void AnimCamera_CopyViewMatrix(CAnimCamera* camera, AnimMatrix* out);
void AnimCamera_ComputeViewMatrix(const CAnimCamera* camera, AnimMatrix* out); // leaves the camera alone
uint32_t AnimCamera_TakeChanged(CAnimCamera* camera);

class CAnimMatrixStack : public CAnimObject {
public:
    explicit CAnimMatrixStack(int32_t capacity);
    ~CAnimMatrixStack() override;
    // A copy of the top one deeper; null when that would reach the capacity.
    AnimMatrix* Push();
    // One back; null at the bottom.
    AnimMatrix* Pop();
    AnimMatrix* m_pBase = nullptr;
    AnimMatrix* m_pTop = nullptr;
    int32_t m_capacity = 0;
    int32_t m_depth = 0;
};

// A view slot of a layer root (the environment's light slots): the in-use word first.
struct AnimViewSlot {
    uint32_t inUse;
    uint32_t type; // 0 directional, 1 point
    float params[3];
    float position[4];
    float direction[4];
    float colour[4];
};

class CAnimLayerRoot : public CAnimObject {
public:
    // A stack of stackDepth matrices (64 when negative), a camera and slotCount view slots.
    CAnimLayerRoot(int32_t stackDepth, uint32_t slotCount);
    ~CAnimLayerRoot() override;

    void SetCamera(const AnimVec* position, const AnimVec* target, const AnimVec* up, int32_t fovy, float nearClip,
                   float farClip, float aspect);
    void LoadMatrix(const AnimMatrix* m);
    AnimMatrix* GetMatrix();
    AnimMatrix* PushMatrix();
    AnimMatrix* PopMatrix();
    // (flags AND 0x80000C80) OR 0x40.
    void SetRenderFlags(uint32_t flags);
    AnimViewSlot* FindFreeSlot();
    // 1 when a sphere at the position reaches into the screen, with its pixel.
    int32_t Project(const AnimVec* position, float radius, float* x, float* y);

    CAnimMatrixStack* m_pStack = nullptr;
    CAnimCamera* m_pCamera = nullptr;
    uint32_t m_unset[4] = {0, 0, 0, 0};
    uint32_t m_slotCount = 0;
    AnimViewSlot* m_pSlots = nullptr;
    uint32_t m_zero0[3] = {0, 0, 0};
    float m_values[4] = {0, 0, 300, 1000};
    uint32_t m_background = 0; // packed R << 24 | G << 16 | B << 8 | A
    uint32_t m_width = 1024;
    uint32_t m_height = 768;
    AnimMatrix m_matrix;
    uint8_t m_zero1[16] = {};
    uint32_t m_renderFlags = 0x80000CC0u;
    uint32_t m_renderFlags2 = 0;
    uint8_t m_zero2[32] = {};
};

// The root tracks, modules and nodes read; the renderer switches it per environment.
void Anim_SetCurrentRoot(CAnimLayerRoot* root);
CAnimLayerRoot* Anim_GetCurrentRoot();
// The current root's camera, or null.
CAnimCamera* Anim_GetCurrentCamera();
