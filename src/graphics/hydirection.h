// hydirection.h -- small vector routines of the graphics objects: point differences and distances,
// the 16-bit angles that point along a direction, and the billboard that turns a node along the
// view ray. Vectors are 3 floats (a fourth may follow); angles are 16-bit units in 32-bit integers.
#pragma once

#include <cstdint>

#include "graphicscore/jbmatrix.h"
#include "graphicscore/jbvector.h"

void HyVecSub(jbVector4* out, const jbVector* a, const jbVector* b); // w = 0
// from + normalize(to - from) x distance, w = 1.
void HyPointToward(jbVector4* out, const jbVector* from, const jbVector* to, float distance);
// out = (-atan2(y, sqrt(x^2 + z^2)), atan2(x, z), 0), truncated; returns out[0].
int32_t HyDirToAngles(int32_t out[3], float x, float y, float z);
int32_t HyLookAtAngles(int32_t out[3], const jbVector* from, const jbVector* to);
int32_t HyVectorAngles(int32_t out[3], const jbVector* v);
float HyVec3Length(float x, float y, float z);
float HyDistance(const jbVector* a, const jbVector* b);
float HyVectorLengthF(const jbVector* v);
// m (a view-space matrix) turned about its own position so that its -Z axis points along the view
// ray, away from the eye; half a turn about its X axis when that axis points straight at the eye.
void HyBillboardAlongView(jbMatrix* out, const jbMatrix* m);
