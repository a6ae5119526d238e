// familycommon.h -- what the animator family's types of this folder share beyond modcommon.h:
// the layer's attach mode and sub-node matrices of the attach provider, the object slot's
// drawable, the camera's points and the texture references
#pragma once

#include <cstdint>

#include "anim/core/layerroot.h"
#include "anim/core/spritequad.h"
#include "anim/modules/internal/modcommon.h"
#include "anim/modules/internal/objectseam.h"
#include "anim/scene/animdata.h"

namespace animfam {

// m_flags: a sequence without loop ran out; the type stops advancing.
constexpr uint16_t FINISHED = 0x10;

inline AnimVec V3(const AnimVec4& v) { return {v.x, v.y, v.z}; }
inline AnimVec Translation(const AnimMatrix* m) { return {m->m[12], m->m[13], m->m[14]}; }

// The layer record's attach mode, taken when the module is made (the data set is the cursor).
inline uint32_t AttachModeOf(const CAnimModule* m)
{
    const AnimLayerRecord* r = m->m_pDataSet ? m->m_pDataSet->m_pCurLayer : nullptr;
    return r ? r->attachMode : 0;
}

// The attach provider's sub-node matrix combined with `in`; false without a provider.
inline bool SubNodeMatrix(const CAnimModule* m, AnimMatrix* out, const AnimMatrix* in, int32_t subNode)
{
    CSpriteBase* provider = m->m_layerArg ? m->m_layerArg->attach : nullptr;
    if (provider == nullptr) {
        return false;
    }
    provider->GetPartWorldMatrix(out, in, subNode);
    return true;
}

inline CSpriteBase* Object(const CAnimModule* m) { return m->m_pNode ? m->m_pNode->node : nullptr; }
// The quad object the geometry effects append their primitives to, or null for other kinds.
inline CSpriteQuad* Quad(const CAnimModule* m)
{
    CSpriteBase* o = Object(m);
    return o && o->m_tag == ANIM_TAG_SBPM_QUAD ? static_cast<CSpriteQuad*>(o) : nullptr;
}

// The current camera's position and target; false without a camera.
inline bool CameraPoints(AnimVec* position, AnimVec* target)
{
    CAnimCamera* camera = Anim_GetCurrentCamera();
    if (camera == nullptr) {
        return false;
    }
    AnimVec4 p, t;
    AnimCamera_GetPosition(camera, &p);
    AnimCamera_GetTarget(camera, &t);
    *position = V3(p);
    *target = V3(t);
    return true;
}

// A word of a parameter block that points at a single two-word entry whose second word points at
// `bytes` of fields; null when any of it lies outside the scene data.
inline const void* EntryFields(const CAnimModule* m, uint32_t word, uint32_t bytes)
{
    const auto* entry = reinterpret_cast<const uint32_t*>(static_cast<uintptr_t>(word));
    if (!AnimModule_InData(m, entry, 8)) {
        return nullptr;
    }
    const void* fields = reinterpret_cast<const void*>(static_cast<uintptr_t>(entry[1]));
    return AnimModule_InData(m, fields, bytes) ? fields : nullptr;
}

} // namespace animfam
