// objectseam.h -- what the animator types of this folder ask of a drawable object that the object
// base has no slot for yet: adding to the texture offset and the image count of a texture
//
// The quad node answers both here; a node type with its own answer (the model node) plugs it in
// through AnimModSeam_Set until the object base carries the slots.
#pragma once

#include <cstdint>

#include "anim/core/spritebase.h"

struct AnimModObjectSeam {
    // Adds (du, dv) to the texture offset of a texture stage (layer 0: every stage).
    void (*addTexOffset)(CSpriteBase* object, uint32_t layer, float du, float dv);
    // The number of images of a texture resource (0 for null).
    uint32_t (*imageCount)(const CAnimResource* texture);
};

// Null or a null member: the defaults below.
void AnimModSeam_Set(const AnimModObjectSeam* seam);

// Default: a quad node moves its texture rectangle; other objects are left alone.
void AnimModObject_AddTexOffset(CSpriteBase* object, uint32_t layer, float du, float dv);
// Default: a texture set counts the entries of its list, any other resource is one image.
uint32_t AnimModObject_ImageCount(const CAnimResource* texture);
