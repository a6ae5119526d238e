// motion.h -- the length of a motion or clip resource, which the sequence players of motion.cpp
// read to end, loop and blend
#pragma once

#include "anim/core/animobject.h"

// The resource kinds live with the runtime's objects: their registration (objects/animruntime.h)
// installs how long a motion or clip resource is; tests install their own.
using AnimResourceLengthFn = float (*)(const CAnimResource* resource);
void AnimResource_SetLengthFn(AnimResourceLengthFn fn);
AnimResourceLengthFn AnimResource_GetLengthFn();
// The length in frames of a motion or clip resource (0 for null, unknown kinds or no length function).
float AnimResource_GetLength(const CAnimResource* resource);
