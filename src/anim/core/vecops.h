// vecops.h -- value operators on three-float vectors, pairs and four-word records with the exact
// arithmetic every module shares: division by a scalar multiplies by its reciprocal
#pragma once

#include <cstdint>

#include "anim/draw/animmath.h"

using AnimVec3 = AnimVec;

// In place; each returns the vector.
AnimVec3* AnimVec3_DivScalar(AnimVec3* v, float s);
AnimVec3* AnimVec3_DivVec(AnimVec3* v, const AnimVec3* w);
AnimVec3* AnimVec3_MulScalar(AnimVec3* v, float s);
AnimVec3* AnimVec3_MulVec(AnimVec3* v, const AnimVec3* w);
AnimVec3* AnimVec3_SubVec(AnimVec3* v, const AnimVec3* w);
AnimVec3* AnimVec3_AddVec(AnimVec3* v, const AnimVec3* w);
AnimVec3* AnimVec3_Div3(AnimVec3* v, float a, float b, float c);
AnimVec3* AnimVec3_Mul3(AnimVec3* v, float a, float b, float c);
AnimVec3* AnimVec3_Sub3(AnimVec3* v, float a, float b, float c);
AnimVec3* AnimVec3_Add3(AnimVec3* v, float a, float b, float c);
void AnimVec3_Set(AnimVec3* v, float x, float y, float z);
void AnimVec3_Copy(AnimVec3* dst, const AnimVec3* src);
// v / |v| unless |v|^2 is 0 or exactly 1.
void AnimVec3_Normalise(AnimVec3* v);
AnimVec4* AnimVec4_Clear(AnimVec4* r);
uint32_t* AnimPair_Copy(uint32_t dst[2], const uint32_t src[2]);
void AnimPair_Set(uint32_t p[2], uint32_t a, uint32_t b);

// By value; the arguments stay as they are.
AnimVec3 AnimVec3_Neg(const AnimVec3* v);
AnimVec3 AnimVec3_DivScalarV(const AnimVec3* v, float s);
AnimVec3 AnimVec3_DivVecV(const AnimVec3* v, const AnimVec3* w);
AnimVec3 AnimVec3_MulScalarV(const AnimVec3* v, float s);
AnimVec3 AnimVec3_MulVecV(const AnimVec3* v, const AnimVec3* w);
AnimVec3 AnimVec3_SubV(const AnimVec3* v, const AnimVec3* w);
AnimVec3 AnimVec3_AddV(const AnimVec3* v, const AnimVec3* w);
