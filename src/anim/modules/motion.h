// motion.h -- the length of a motion or clip resource, which the sequence players of motion.cpp
// read to end, loop and blend
#pragma once

#include "anim/core/animobject.h"

// Minimal: the runtime's motion and clip resources do not exist yet; their loaders (and tests)
// say how long a resource is through this function. Without one every length is 0.
using AnimResourceLengthFn = float (*)(const CAnimResource* resource);
void AnimResource_SetLengthFn(AnimResourceLengthFn fn);
// Minimal: the length in frames of a motion or clip resource (0 for null or unknown).
float AnimResource_GetLength(const CAnimResource* resource);
