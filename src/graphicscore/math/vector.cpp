// vector.cpp -- three- and four-float vectors and integer angle triples
#include "graphicscore/jbvector.h"

#include "graphicscore/jbmath.h"

namespace {

// Every form reduces to these; each reads a component of its inputs before writing it.
jbVector Add(const jbVector& a, const jbVector& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
// The difference is a minus b, so the order of arguments decides the sign of each component.
jbVector Sub(const jbVector& a, const jbVector& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
jbVector Mul(const jbVector& a, const jbVector& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// Divides component by component and does not test b. With IEEE floats a zero in b gives an
// infinity, or NaN for 0/0, in that component alone.
jbVector Div(const jbVector& a, const jbVector& b) { return {a.x / b.x, a.y / b.y, a.z / b.z}; }
jbVector Scale(const jbVector& v, float s) { return {v.x * s, v.y * s, v.z * s}; }
// Takes the reciprocal once and multiplies three times. This rounds twice, so for a divisor such
// as 3 the last bit may differ from what Div gives; for a power of two such as 2 the factor 0.5 is
// exact.
jbVector ScaleInv(const jbVector& v, float s) { return Scale(v, 1.0f / s); }
float Dot(const jbVector& a, const jbVector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
jbVector Cross(const jbVector& a, const jbVector& b)
{
    // The order of the operands matters: x cross y gives (0, 0, 1*1 - 0*0) = (0, 0, 1), and
    // swapping a and b flips the sign.
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Signed overflow is undefined in C++, while unsigned arithmetic wraps modulo 2^32. The integer
// helpers therefore convert with U, calculate, and convert back with S.
uint32_t U(int32_t v) { return static_cast<uint32_t>(v); }
int32_t S(uint32_t v) { return static_cast<int32_t>(v); }
jbIntVector IntAdd(const jbIntVector& a, const jbIntVector& b)
{
    // Wraps in each component on its own: INT32_MAX + 1 becomes 0x80000000 and comes back as
    // INT32_MIN.
    return {S(U(a.x) + U(b.x)), S(U(a.y) + U(b.y)), S(U(a.z) + U(b.z))};
}
jbIntVector IntSub(const jbIntVector& a, const jbIntVector& b)
{
    // Wraps like IntAdd: 0 - INT32_MIN is 0x80000000 again, so that one value is its own negation.
    return {S(U(a.x) - U(b.x)), S(U(a.y) - U(b.y)), S(U(a.z) - U(b.z))};
}

} // namespace

// ---- output-parameter forms ---------------------------------------------------------------
void jbSetVector(jbVector* out, float x, float y, float z) { *out = {x, y, z}; }
void jbCopyVector(jbVector* out, const jbVector* v) { *out = *v; }
// With b null the old output is the second operand, so the call accumulates a into *out. In that
// case *out must already hold a value.
void jbAddVector(jbVector* out, const jbVector* a, const jbVector* b) { *out = Add(*a, b ? *b : *out); }
// A null b changes the role of a: it becomes the amount taken away from the old output, so the
// result is out - a. With out = 1 and a = 10 that is -9.
void jbSubVector(jbVector* out, const jbVector* a, const jbVector* b) { *out = b ? Sub(*a, *b) : Sub(*out, *a); }
// A null v scales the output in place.
void jbScaleVector(jbVector* out, float s, const jbVector* v) { *out = Scale(v ? *v : *out, s); }

// Blends from a at t = 0 to b at t = 1. t is not clamped, so values outside 0..1 extrapolate along
// the line. All three sums are formed before *out is assigned, so out may be a or b.
void jbLerpVector(jbVector* out, const jbVector* a, const jbVector* b, float t)
{
    // Weighting both ends, rather than adding t * (b - a) to a, gives b exactly at t = 1 for
    // finite input, because u is then 0.
    float u = 1.0f - t;
    *out = {b->x * t + a->x * u, b->y * t + a->y * u, b->z * t + a->z * u};
}

void jbVectorCross(jbVector* out, const jbVector* a, const jbVector* b)
{
    // As in jbSubVector, a missing b puts the old output on the left, giving out x a; the other
    // order would negate the result.
    if (b) {
        *out = Cross(*a, *b);
    } else {
        jbVector prev = *out;
        *out = Cross(prev, *a);
    }
}

// Zero and unit vectors are left alone, so nothing divides by zero.
void jbNormalizeVector(jbVector* out, const jbVector* v)
{
    // Taken by value because the input and the output are the same vector when v is null or equals
    // out.
    const jbVector in = v ? *v : *out;
    float l2 = Dot(in, in);
    // Both comparisons are exact, so a vector that is only nearly of unit length is still
    // rescaled. {3, 0, 4} has l2 = 25 and l = 5 and becomes {0.6, 0, 0.8}. Input so small that its
    // squares underflow to zero comes out unchanged.
    if (l2 != 0.0f && l2 != 1.0f) {
        float l = jbSqrt(l2);
        *out = {in.x / l, in.y / l, in.z / l};
    } else {
        *out = in;
    }
}

// Takes its root with jbSqrt, while jbPointLength uses jbSignedSqrt; compare the two functions
// before merging these forms.
float jbVectorLength(const jbVector* v) { return jbSqrt(Dot(*v, *v)); }
float jbVectorLengthB(const jbVector* v) { return jbVectorLength(v); }
float jbVectorDot(const jbVector* a, const jbVector* b) { return Dot(*a, *b); }
void jbClearVector4(jbVector4* v) { *v = {0.0f, 0.0f, 0.0f, 0.0f}; }
void jbCopyVector4(jbVector4* out, const jbVector4* v) { *out = *v; }

// ---- in-place forms -------------------------------------------------------------------------
jbVector* jbVectorAddTo(jbVector* v, const jbVector* w) { return &(*v = Add(*v, *w)); }
void jbVectorAddToB(jbVector* v, const jbVector* w) { jbVectorAddTo(v, w); }
// Returns v itself, so the call can be nested in a larger expression; the void B form drops that
// pointer.
jbVector* jbVectorSubFrom(jbVector* v, const jbVector* w) { return &(*v = Sub(*v, *w)); }
void jbVectorSubFromB(jbVector* v, const jbVector* w) { jbVectorSubFrom(v, w); }
jbVector* jbVectorMulTo(jbVector* v, const jbVector* w) { return &(*v = Mul(*v, *w)); }
void jbVectorMulToB(jbVector* v, const jbVector* w) { jbVectorMulTo(v, w); }
jbVector* jbVectorDivTo(jbVector* v, const jbVector* w) { return &(*v = Div(*v, *w)); }
void jbVectorDivToB(jbVector* v, const jbVector* w) { jbVectorDivTo(v, w); }
jbVector* jbVectorMulScalar(jbVector* v, float s) { return &(*v = Scale(*v, s)); }
jbVector* jbVectorMulScalarB(jbVector* v, float s) { return jbVectorMulScalar(v, s); }
// Goes through the reciprocal in ScaleInv, unlike jbVectorDivXYZ, which divides each component
// directly.
jbVector* jbVectorDivScalar(jbVector* v, float s) { return &(*v = ScaleInv(*v, s)); }
jbVector* jbVectorDivScalarB(jbVector* v, float s) { return jbVectorDivScalar(v, s); }
jbVector* jbVectorAddXYZ(jbVector* v, float x, float y, float z) { return &(*v = Add(*v, {x, y, z})); }
jbVector* jbVectorSubXYZ(jbVector* v, float x, float y, float z) { return &(*v = Sub(*v, {x, y, z})); }
jbVector* jbVectorMulXYZ(jbVector* v, float x, float y, float z) { return &(*v = Mul(*v, {x, y, z})); }
jbVector* jbVectorDivXYZ(jbVector* v, float x, float y, float z) { return &(*v = Div(*v, {x, y, z})); }
// The null input selects the in-place branch of jbNormalizeVector, so zero and unit vectors keep
// their value here too.
void jbNormalizeVectorSelf(jbVector* v) { jbNormalizeVector(v, nullptr); }
void jbNormalizeVectorB(jbVector* v) { jbNormalizeVector(v, nullptr); }

// ---- by-value forms -------------------------------------------------------------------------
jbVector jbVectorSum(const jbVector* a, const jbVector* b) { return Add(*a, *b); }
jbVector jbVectorDiff(const jbVector* a, const jbVector* b) { return Sub(*a, *b); }
jbVector jbVectorProduct(const jbVector* a, const jbVector* b) { return Mul(*a, *b); }
jbVector jbVectorQuotient(const jbVector* a, const jbVector* b) { return Div(*a, *b); }
jbVector jbVectorScaled(const jbVector* v, float s) { return Scale(*v, s); }
jbVector jbVectorDivided(const jbVector* v, float s) { return ScaleInv(*v, s); }
// Subtracting from zero rather than flipping the sign turns a zero component into +0, not -0, in
// the default rounding mode.
jbVector jbVectorNegated(const jbVector* v) { return Sub({0.0f, 0.0f, 0.0f}, *v); }

// ---- point operations -----------------------------------------------------------------------
void jbPointSet(jbVector* out, float x, float y, float z) { *out = {x, y, z}; }
// Both inputs are required: the point forms have no null rule and read *b unconditionally, unlike
// jbAddVector.
void jbPointAdd(jbVector* out, const jbVector* a, const jbVector* b) { *out = Add(*a, *b); }
void jbPointAddB(jbVector* out, const jbVector* a, const jbVector* b) { jbPointAdd(out, a, b); }
void jbPointSub(jbVector* out, const jbVector* a, const jbVector* b) { *out = Sub(*a, *b); }
void jbPointSubB(jbVector* out, const jbVector* a, const jbVector* b) { jbPointSub(out, a, b); }
// Computes a + b * s. With a = {1, 1, 1}, b = {1, 1, 3} and s = 2 the result is {3, 3, 7}.
void jbPointMadd(jbVector* out, const jbVector* a, const jbVector* b, float s) { *out = Add(*a, Scale(*b, s)); }
void jbPointMaddB(jbVector* out, const jbVector* a, const jbVector* b, float s) { jbPointMadd(out, a, b, s); }
void jbPointScale(jbVector* out, const jbVector* v, float s) { *out = Scale(*v, s); }
void jbPointScaleB(jbVector* out, const jbVector* v, float s) { jbPointScale(out, v, s); }
float jbPointDot(const jbVector* a, const jbVector* b) { return Dot(*a, *b); }
float jbPointDotB(const jbVector* a, const jbVector* b) { return Dot(*a, *b); }
void jbPointCross(jbVector* out, const jbVector* a, const jbVector* b) { *out = Cross(*a, *b); }
void jbPointCrossB(jbVector* out, const jbVector* a, const jbVector* b) { jbPointCross(out, a, b); }
// Leaves out the root, which is enough for comparing lengths if the limit is squared as well.
float jbPointLengthSq(const jbVector* v) { return Dot(*v, *v); }
float jbPointLengthSqB(const jbVector* v) { return Dot(*v, *v); }
float jbPointLength(const jbVector* v) { return jbSignedSqrt(Dot(*v, *v)); }
float jbPointLengthB(const jbVector* v) { return jbPointLength(v); }

float jbPointDistanceSq(const jbVector* a, const jbVector* b)
{
    // The direction of the difference does not matter, since each component is squared.
    jbVector d = Sub(*b, *a);
    return Dot(d, d);
}

float jbPointDistanceSqB(const jbVector* a, const jbVector* b) { return jbPointDistanceSq(a, b); }
float jbPointDistance(const jbVector* a, const jbVector* b) { return jbSignedSqrt(jbPointDistanceSq(a, b)); }
float jbPointDistanceB(const jbVector* a, const jbVector* b) { return jbPointDistance(a, b); }

// Always rescales, by a reciprocal root taken in double precision.
int jbPointNormalize(jbVector* out, const jbVector* v)
{
    float l2 = Dot(*v, *v);
    // Must come before jbRsqrt, as zero has no finite reciprocal root. Very short vectors whose
    // squares underflow to zero take this branch too, and the output is cleared rather than left
    // as it was.
    if (l2 == 0.0f) {
        *out = {0.0f, 0.0f, 0.0f};
        return 0;
    }
    *out = Scale(*v, jbRsqrt(l2));
    // The result tells the caller whether *out holds a direction: 1 after rescaling, 0 for the
    // cleared vector.
    return 1;
}

int jbPointNormalizeB(jbVector* out, const jbVector* v) { return jbPointNormalize(out, v); }
void jbPointCopy4(jbVector4* out, const jbVector4* v) { *out = *v; }
void jbPointCopy4B(jbVector4* out, const jbVector4* v) { *out = *v; }

// ---- small copies and sets ------------------------------------------------------------------
void jbSetVectorB(jbVector* out, float x, float y, float z) { *out = {x, y, z}; }
void jbCopyVectorB(jbVector* out, const jbVector* v) { *out = *v; }
void jbClearVector(jbVector* out) { *out = {0.0f, 0.0f, 0.0f}; }
void jbSetVector4(jbVector4* out, float x, float y, float z, float w) { *out = {x, y, z, w}; }
void jbCopyVector4B(jbVector4* out, const jbVector4* v) { *out = *v; }

void jbSetVector2(float* out, float x, float y)
{
    out[0] = x;
    out[1] = y;
}

void jbCopyVector2(float* out, const float* v)
{
    // out[0] is written before v[1] is read. The two pointers may be equal, but with out == v + 1
    // the second value would already be overwritten.
    out[0] = v[0];
    out[1] = v[1];
}

// ---- integer triples ------------------------------------------------------------------------
jbIntVector* jbIntVectorAddTo(jbIntVector* v, const jbIntVector* w) { return &(*v = IntAdd(*v, *w)); }
jbIntVector* jbIntVectorSubFrom(jbIntVector* v, const jbIntVector* w) { return &(*v = IntSub(*v, *w)); }
void jbIntVectorAddToB(jbIntVector* v, const jbIntVector* w) { jbIntVectorAddTo(v, w); }
void jbIntVectorSubFromB(jbIntVector* v, const jbIntVector* w) { jbIntVectorSubFrom(v, w); }
jbIntVector* jbIntVectorAddXYZ(jbIntVector* v, int32_t x, int32_t y, int32_t z)
{
    return &(*v = IntAdd(*v, {x, y, z}));
}
jbIntVector* jbIntVectorSubXYZ(jbIntVector* v, int32_t x, int32_t y, int32_t z)
{
    return &(*v = IntSub(*v, {x, y, z}));
}
jbIntVector jbIntVectorSum(const jbIntVector* a, const jbIntVector* b) { return IntAdd(*a, *b); }
jbIntVector jbIntVectorDiff(const jbIntVector* a, const jbIntVector* b) { return IntSub(*a, *b); }
// Inherits the wrap of IntSub, so INT32_MIN stays INT32_MIN.
jbIntVector jbIntVectorNegated(const jbIntVector* v) { return IntSub({0, 0, 0}, *v); }
