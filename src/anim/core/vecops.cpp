// vecops.cpp -- the vector operators, over the graphics core's vector forms
#include "anim/core/vecops.h"

// Forwards vector arithmetic to the graphics core so that all callers get the same rounding. The
// functions that take a non-const vector change it in place, and the arithmetic ones hand its
// pointer on, so calls can be nested. Those ending in V take const pointers and return a new
// value, leaving their arguments alone. No state is kept between calls.
AnimVec3* AnimVec3_DivScalar(AnimVec3* v, float s) { return jbVectorDivScalar(v, s); }
AnimVec3* AnimVec3_DivVec(AnimVec3* v, const AnimVec3* w) { return jbVectorDivTo(v, w); }
AnimVec3* AnimVec3_MulScalar(AnimVec3* v, float s) { return jbVectorMulScalar(v, s); }
AnimVec3* AnimVec3_MulVec(AnimVec3* v, const AnimVec3* w) { return jbVectorMulTo(v, w); }
AnimVec3* AnimVec3_SubVec(AnimVec3* v, const AnimVec3* w) { return jbVectorSubFrom(v, w); }
AnimVec3* AnimVec3_AddVec(AnimVec3* v, const AnimVec3* w) { return jbVectorAddTo(v, w); }
AnimVec3* AnimVec3_Div3(AnimVec3* v, float a, float b, float c) { return jbVectorDivXYZ(v, a, b, c); }
AnimVec3* AnimVec3_Mul3(AnimVec3* v, float a, float b, float c) { return jbVectorMulXYZ(v, a, b, c); }
AnimVec3* AnimVec3_Sub3(AnimVec3* v, float a, float b, float c) { return jbVectorSubXYZ(v, a, b, c); }
AnimVec3* AnimVec3_Add3(AnimVec3* v, float a, float b, float c) { return jbVectorAddXYZ(v, a, b, c); }
void AnimVec3_Set(AnimVec3* v, float x, float y, float z) { *v = {x, y, z}; }
void AnimVec3_Copy(AnimVec3* dst, const AnimVec3* src) { *dst = *src; }
void AnimVec3_Normalise(AnimVec3* v) { AnimVec_Normalize(v, nullptr); }
AnimVec4* AnimVec4_Clear(AnimVec4* r)
{
    *r = {0.0f, 0.0f, 0.0f, 0.0f};
    return r;
}

uint32_t* AnimPair_Copy(uint32_t dst[2], const uint32_t src[2])
{
    // Copies the lower word first, so dst may equal src but must not begin at src[1], which this
    // line would overwrite before it is read.
    dst[0] = src[0];
    dst[1] = src[1];
    return dst;
}

void AnimPair_Set(uint32_t p[2], uint32_t a, uint32_t b)
{
    p[0] = a;
    p[1] = b;
}

AnimVec3 AnimVec3_Neg(const AnimVec3* v) { return {-v->x, -v->y, -v->z}; }
// Takes the reciprocal once and multiplies three times: 8, 6, 2 by 4 becomes 8, 6, 2 times 0.25,
// or 2, 1.5, 0.5. For divisors such as 3 the last bit can differ from a true division.
AnimVec3 AnimVec3_DivScalarV(const AnimVec3* v, float s) { return jbVectorScaled(v, 1.0f / s); }
AnimVec3 AnimVec3_DivVecV(const AnimVec3* v, const AnimVec3* w) { return jbVectorQuotient(v, w); }
AnimVec3 AnimVec3_MulScalarV(const AnimVec3* v, float s) { return jbVectorScaled(v, s); }
AnimVec3 AnimVec3_MulVecV(const AnimVec3* v, const AnimVec3* w) { return jbVectorProduct(v, w); }
AnimVec3 AnimVec3_SubV(const AnimVec3* v, const AnimVec3* w) { return jbVectorDiff(v, w); }
AnimVec3 AnimVec3_AddV(const AnimVec3* v, const AnimVec3* w) { return jbVectorSum(v, w); }
