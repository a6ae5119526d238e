// trailcore.h -- what the two trail types share: the point history with its time spline, the
// layer's texture, pair colours by mode, the pull towards the camera and the strip handed to the
// node
#pragma once

#include <cstdint>
#include <initializer_list>

#include "anim/core/layerroot.h"
#include "anim/core/spritequad.h"
#include "anim/modules/internal/particlecore.h"
#include "anim/scene/keycurve.h"

namespace animmod {

// History points or strip points a trail takes at most; more break it.
constexpr int32_t kMaxTrailPoints = 1024;

// The recorded points, newest at the write index, with their key times and spline keys.
struct TrailHistory {
    AnimVec* points = nullptr;
    float* times = nullptr;
    int32_t* valid = nullptr;
    AnimCurveKey* keys = nullptr;
    AnimKeyCurveBody curve;
    int32_t size = 0;

    ~TrailHistory() { Release(); }
    bool Alloc(int32_t h, bool spline)
    {
        size = h;
        const uint32_t n = static_cast<uint32_t>(h);
        points = static_cast<AnimVec*>(Anim_Alloc(n * sizeof(AnimVec)));
        times = static_cast<float*>(Anim_Alloc(n * sizeof(float)));
        valid = static_cast<int32_t*>(Anim_Alloc(n * sizeof(int32_t)));
        if (spline) {
            keys = static_cast<AnimCurveKey*>(Anim_Alloc(n * sizeof(AnimCurveKey)));
        }
        if (points == nullptr || times == nullptr || valid == nullptr || (spline && keys == nullptr)) {
            return false;
        }
        if (keys) {
            Anim_MemSet(keys, 0, n * sizeof(AnimCurveKey));
        }
        Clear();
        return true;
    }
    void Clear()
    {
        for (int32_t i = 0; i < size; ++i) {
            valid[i] = 0;
            points[i] = {0, 0, 0};
            times[i] = 0.0f;
        }
    }
    void Release()
    {
        for (void* p : {static_cast<void*>(points), static_cast<void*>(times), static_cast<void*>(valid),
                        static_cast<void*>(keys)}) {
            if (p) {
                Anim_Free(p);
            }
        }
        points = nullptr;
        times = nullptr;
        valid = nullptr;
        keys = nullptr;
        KeyCurve_Release(&curve);
        curve = {};
    }
    // Point i stored with its time (and, with the spline, its key rebuilt).
    void Store(int32_t i, const AnimVec& p, float time)
    {
        points[i] = p;
        times[i] = time;
        if (keys) {
            AnimCurveKey_Set(&keys[i], time, p.x, p.y, p.z, 0, 0, 0, 0, 0);
        }
    }
    // The oldest point dropped; everything moves down one place.
    void DropOldest()
    {
        const uint32_t n = static_cast<uint32_t>(size - 1);
        Anim_MemMove(points, points + 1, n * sizeof(AnimVec));
        Anim_MemMove(times, times + 1, n * sizeof(float));
        if (keys) {
            Anim_MemMove(keys, keys + 1, n * sizeof(AnimCurveKey));
        }
    }
    bool SetCurve(int32_t newest) { return keys && KeyCurve_SetKeys(&curve, keys, newest + 1) != 0; }
    AnimVec At(float t) const
    {
        AnimVec out = {0, 0, 0};
        if (curve.valid) {
            KeyCurve_Evaluate(&curve, &out, t);
        }
        return out;
    }
};

// The layer's texture: the first of the node record's list for node kinds 0 and 8.
inline CAnimResource* TrailTexture(CAnimModule* m)
{
    if (m->m_pNode == nullptr || (m->m_pNode->kind != 0 && m->m_pNode->kind != 8)) {
        return nullptr;
    }
    return m->GetResource(0);
}

// A pair colour by mode from the own colour and an alpha; other modes keep `previous`.
inline uint32_t TrailColour(int32_t mode, const float own[3], float alpha, const float node[4], uint32_t previous)
{
    float c[4];
    switch (mode) {
    case 0: c[0] = own[0], c[1] = own[1], c[2] = own[2], c[3] = alpha; break;
    case 1: c[0] = node[0], c[1] = node[1], c[2] = node[2], c[3] = node[3] * alpha; break;
    case 2: c[0] = own[0] + node[0], c[1] = own[1] + node[1], c[2] = own[2] + node[2], c[3] = alpha + node[3]; break;
    case 3: c[0] = own[0] * node[0], c[1] = own[1] * node[1], c[2] = own[2] * node[2], c[3] = node[3] * alpha; break;
    default: return previous;
    }
    return PackParticleColour(c);
}
inline uint32_t WithAlphaByte(uint32_t colour, int32_t alpha)
{
    const uint32_t a = alpha < 0 ? 0u : (alpha > 255 ? 255u : static_cast<uint32_t>(alpha));
    return (colour & ~0xFFu) | a;
}

// A point moved towards the current camera by a distance.
inline void PullToCamera(AnimVec* p, float distance)
{
    CAnimCamera* camera = Anim_GetCurrentCamera();
    if (camera == nullptr || distance == 0.0f) {
        return;
    }
    AnimVec4 eye;
    AnimCamera_GetPosition(camera, &eye);
    AnimVec d = {eye.x - p->x, eye.y - p->y, eye.z - p->z};
    AnimVec_Normalize(&d, nullptr);
    p->x += d.x * distance;
    p->y += d.y * distance;
    p->z += d.z * distance;
}

// The strip handed to the node as one kind-0 item in world coordinates.
inline void QueueTrailStrip(CAnimModule* m, AnimQuadOpData* record, const AnimDrawVertex* vertices, int32_t count,
                            int32_t drawMode, bool setDrawMode)
{
    CSpriteBase* node = m->m_pNode ? m->m_pNode->node : nullptr;
    if (node == nullptr) {
        return;
    }
    *record = {vertices, count, 0, -1, 0};
    if (setDrawMode) {
        node->m_drawMode = drawMode;
    }
    node->m_renderFlags |= SPRITE_RF_NO_MATRIX;
    if (m->m_pNode->kind == 8) {
        static_cast<CSpriteQuad*>(node)->QueueDraw(0, record);
    }
}

} // namespace animmod
