// geometry.h -- the create functions of the geometry effects that draw through the quad node
#pragma once

#include "anim/core/module.h"

CAnimModule* AnimRibbon_Create(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n);     // 600
CAnimModule* AnimColorQuad_Create(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n);  // 611
CAnimModule* AnimTrailStrip_Create(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n); // 121

namespace animfam {

// Arrays of the runtime heap: null for 0 items or a size past 32 bits.
template <typename T>
T* AllocArray(uint64_t n)
{
    const uint64_t bytes = n * sizeof(T);
    if (n == 0 || bytes > UINT32_MAX) {
        return nullptr;
    }
    return static_cast<T*>(Anim_Alloc(static_cast<uint32_t>(bytes)));
}
template <typename T>
void FreeArray(T*& p)
{
    if (p) {
        Anim_Free(p);
        p = nullptr;
    }
}

} // namespace animfam
