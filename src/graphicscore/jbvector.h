// jbvector.h -- the graphics library's small vectors: three- and four-float vectors and
// integer angle triples, in every calling form the library offers
#pragma once

#include <cstdint>

// Three floats; often stored in a four-float slot, of which the operations touch only x, y, z.
struct jbVector {
    float x, y, z;
};
struct jbVector4 {
    float x, y, z, w;
};
// Triples of 16-bit angles; arithmetic wraps in 32 bits.
struct jbIntVector {
    int32_t x, y, z;
};
static_assert(sizeof(jbVector) == 12 && sizeof(jbVector4) == 16 && sizeof(jbIntVector) == 12);

// Output-parameter forms (out first). Out may be any of the inputs unless said.
void jbSetVector(jbVector* out, float x, float y, float z);
void jbCopyVector(jbVector* out, const jbVector* v);
void jbAddVector(jbVector* out, const jbVector* a, const jbVector* b); // null b: out = a + out
void jbSubVector(jbVector* out, const jbVector* a, const jbVector* b); // null b: out = out - a
void jbScaleVector(jbVector* out, float s, const jbVector* v);         // null v: out = out * s
void jbLerpVector(jbVector* out, const jbVector* a, const jbVector* b, float t);
void jbVectorCross(jbVector* out, const jbVector* a, const jbVector* b); // out not a or b; null b: out = out x a
void jbNormalizeVector(jbVector* out, const jbVector* v);                // null v: in place
float jbVectorLength(const jbVector* v);
float jbVectorLengthB(const jbVector* v);
float jbVectorDot(const jbVector* a, const jbVector* b);
void jbClearVector4(jbVector4* v);
void jbCopyVector4(jbVector4* out, const jbVector4* v);

// In-place forms.
jbVector* jbVectorAddTo(jbVector* v, const jbVector* w);
void jbVectorAddToB(jbVector* v, const jbVector* w);
jbVector* jbVectorSubFrom(jbVector* v, const jbVector* w);
void jbVectorSubFromB(jbVector* v, const jbVector* w);
jbVector* jbVectorMulTo(jbVector* v, const jbVector* w);
void jbVectorMulToB(jbVector* v, const jbVector* w);
jbVector* jbVectorDivTo(jbVector* v, const jbVector* w);
void jbVectorDivToB(jbVector* v, const jbVector* w);
jbVector* jbVectorMulScalar(jbVector* v, float s);
jbVector* jbVectorMulScalarB(jbVector* v, float s);
jbVector* jbVectorDivScalar(jbVector* v, float s); // one reciprocal, three products
jbVector* jbVectorDivScalarB(jbVector* v, float s);
jbVector* jbVectorAddXYZ(jbVector* v, float x, float y, float z);
jbVector* jbVectorSubXYZ(jbVector* v, float x, float y, float z);
jbVector* jbVectorMulXYZ(jbVector* v, float x, float y, float z);
jbVector* jbVectorDivXYZ(jbVector* v, float x, float y, float z);
void jbNormalizeVectorSelf(jbVector* v);
void jbNormalizeVectorB(jbVector* v);

// By-value forms.
jbVector jbVectorSum(const jbVector* a, const jbVector* b);
jbVector jbVectorDiff(const jbVector* a, const jbVector* b);
jbVector jbVectorProduct(const jbVector* a, const jbVector* b);
jbVector jbVectorQuotient(const jbVector* a, const jbVector* b);
jbVector jbVectorScaled(const jbVector* v, float s);
jbVector jbVectorDivided(const jbVector* v, float s);
jbVector jbVectorNegated(const jbVector* v);

// Point operations; the B set behaves identically.
void jbPointSet(jbVector* out, float x, float y, float z);
void jbPointAdd(jbVector* out, const jbVector* a, const jbVector* b);
void jbPointAddB(jbVector* out, const jbVector* a, const jbVector* b);
void jbPointSub(jbVector* out, const jbVector* a, const jbVector* b);
void jbPointSubB(jbVector* out, const jbVector* a, const jbVector* b);
void jbPointMadd(jbVector* out, const jbVector* a, const jbVector* b, float s); // a + b * s
void jbPointMaddB(jbVector* out, const jbVector* a, const jbVector* b, float s);
void jbPointScale(jbVector* out, const jbVector* v, float s);
void jbPointScaleB(jbVector* out, const jbVector* v, float s);
float jbPointDot(const jbVector* a, const jbVector* b);
float jbPointDotB(const jbVector* a, const jbVector* b);
void jbPointCross(jbVector* out, const jbVector* a, const jbVector* b); // out may be a or b
void jbPointCrossB(jbVector* out, const jbVector* a, const jbVector* b);
float jbPointLengthSq(const jbVector* v);
float jbPointLengthSqB(const jbVector* v);
float jbPointLength(const jbVector* v);
float jbPointLengthB(const jbVector* v);
float jbPointDistanceSq(const jbVector* a, const jbVector* b);
float jbPointDistanceSqB(const jbVector* a, const jbVector* b);
float jbPointDistance(const jbVector* a, const jbVector* b);
float jbPointDistanceB(const jbVector* a, const jbVector* b);
int jbPointNormalize(jbVector* out, const jbVector* v); // 0 and (0, 0, 0) for a zero vector
int jbPointNormalizeB(jbVector* out, const jbVector* v);
void jbPointCopy4(jbVector4* out, const jbVector4* v);
void jbPointCopy4B(jbVector4* out, const jbVector4* v);

// Small copies and sets.
void jbSetVectorB(jbVector* out, float x, float y, float z);
void jbCopyVectorB(jbVector* out, const jbVector* v);
void jbClearVector(jbVector* out);
void jbSetVector4(jbVector4* out, float x, float y, float z, float w);
void jbCopyVector4B(jbVector4* out, const jbVector4* v);
void jbSetVector2(float* out, float x, float y);
void jbCopyVector2(float* out, const float* v);

// Integer triples.
jbIntVector* jbIntVectorAddTo(jbIntVector* v, const jbIntVector* w);
jbIntVector* jbIntVectorSubFrom(jbIntVector* v, const jbIntVector* w);
void jbIntVectorAddToB(jbIntVector* v, const jbIntVector* w);
void jbIntVectorSubFromB(jbIntVector* v, const jbIntVector* w);
jbIntVector* jbIntVectorAddXYZ(jbIntVector* v, int32_t x, int32_t y, int32_t z);
jbIntVector* jbIntVectorSubXYZ(jbIntVector* v, int32_t x, int32_t y, int32_t z);
jbIntVector jbIntVectorSum(const jbIntVector* a, const jbIntVector* b);
jbIntVector jbIntVectorDiff(const jbIntVector* a, const jbIntVector* b);
jbIntVector jbIntVectorNegated(const jbIntVector* v);
