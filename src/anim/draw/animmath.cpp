// animmath.cpp -- the runtime's maths: thin wrappers that fix the runtime's argument conventions
// over the graphics core's primitives, and the few rules of its own
//
// [SECTION] scalars and angles
// [SECTION] random numbers
// [SECTION] vectors
// [SECTION] matrices
// [SECTION] quaternions and angle triples
// [SECTION] integer vectors and pair sorting
// [SECTION] screen projection
// [SECTION] memory, text, fog
#include "anim/draw/animmath.h"

#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "graphicscore/jbdebug.h"
#include "graphicscore/jbmath.h"
#include "graphicscore/jbstate.h"
#include "host/clock.h"

namespace {

// Supplies the arithmetic behind animation drawing, mostly by forwarding to the graphics core with
// the arguments put in the order the runtime expects. Single-axis and radian forms funnel into
// general integer-angle or three-component forms, which resolve a null source to the destination
// and then call the core. Rotations go between quaternion, matrix and angle triple by way of the
// matrix. Integer vectors use wrapping arithmetic, and the pair sort works in place. Two pieces of
// state outlive a call: the rand() sequence and the current render view, which must be set before
// a point can be projected.
const AnimMatrix kIdentity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

// The result may be out itself, so a caller that writes out element by element has to copy the
// source first, as AnimMatrix_TransposeRotation does.
const AnimMatrix* Src(const AnimMatrix* src, const AnimMatrix* out) { return src ? src : out; }

const AnimVec* SrcV(const AnimVec* src, const AnimVec* out) { return src ? src : out; }

// rand() reduced to 0 ... 29999, the range every runtime draw scales from.
int32_t Draw30000() { return rand() % 30000; }

} // namespace

// ---------------------------------------------------------------------------------------------------
// [SECTION] scalars and angles

float Anim_Sqrt(float x) { return jbSqrt(x); }
float Anim_Fabs(float x) { return jbAbs(x); }
float Anim_Floor(float x) { return jbFloor(x); }
float Anim_Trunc(float x) { return jbTrunc(x); }
float Anim_Frac(float x) { return jbFrac(x); }
float Anim_Fmod(float a, float b) { return jbFmod(a, b); }
float Anim_Pow(float x, float y) { return jbPow(x, y); }
float Anim_Atan2(float y, float x) { return jbAtan2(y, x); }

int32_t Anim_FloatToAngle(float units) { return jbFloatToInt(units); }
// Truncation pulls both signs towards zero: 1.0 radian gives 10430 and -1.0 gives -10430. Turns
// smaller than one unit vanish, so 0.00005 radians becomes 0.
int32_t Anim_RadToAngle(float radians) { return Anim_FloatToAngle(radians * kJbRadToAngle); }
// Subtracting in unsigned arithmetic keeps this defined for 0x80000000, where a signed negation
// would overflow.
int32_t AnimAngle_Negate(int32_t angle) { return int32_t(0u - uint32_t(angle)); }
int32_t AnimAngle_Atan2(float y, float x) { return Anim_RadToAngle(Anim_Atan2(y, x)); }
int32_t AnimAngle_Atan(float x) { return Anim_RadToAngle(jbAtan(x)); }
int32_t AnimAngle_Acos(float x) { return Anim_RadToAngle(jbAcos(x)); }
float AnimAngle_Sin(int32_t angle) { return jbFastSin(angle); }
float AnimAngle_Cos(int32_t angle) { return jbFastCos(angle); }
void AnimAngle_SinCos(float* s, float* c, int32_t angle) { jbSinCos(angle, s, c); }

// Only the tangent is taken in double; the angle is scaled to radians in float first. Whole turns
// are not removed beforehand but left to the tangent's own period.
float AnimAngle_Tan(int32_t angle)
{
    return static_cast<float>(tan(static_cast<double>(static_cast<float>(angle) * kJbAngleToRad)));
}

float AnimAngle_ToSineRadians(int32_t angle)
{
    constexpr float kPi = 3.14159265f;
    // The mask drops whole turns and makes negative angles positive, so a lies in [0, 2 pi).
    const float a = static_cast<float>(static_cast<uint32_t>(angle) & 0xFFFFu) * kJbAngleToRad;
    // Bits 14 and 15 number the quarter turn. The two middle quarters are mirrored about pi/2 and
    // the last is moved back one turn, neither of which changes the sine. For 0x6000, a is 3 pi/4
    // in quarter 1, which gives pi/4.
    switch ((static_cast<uint32_t>(angle) >> 14) & 3u) {
    case 0: return a;
    case 1:
    case 2: return kPi - a;
    default: return a - 2.0f * kPi;
    }
}

// ---------------------------------------------------------------------------------------------------
// [SECTION] random numbers

uint32_t AnimRand_Int(uint32_t n)
{
    // Drawn before n is tested, so a request for nothing still advances the rand() sequence by
    // one.
    const float r = static_cast<float>(Draw30000());
    if (n == 0) {
        return 0; // the data may ask for a draw from nothing
    }
    // r * n / 29999 never exceeds n, well inside the range a 64-bit truncation defines.
    const uint64_t v = static_cast<uint64_t>(r * static_cast<float>(n) / 29999.0f);
    // The largest draw, 29999, scales to n itself and the remainder folds it back to 0. With n =
    // 4, a draw of 15000 gives 2 and a draw of 29999 gives 0.
    return static_cast<uint32_t>(v % n);
}

int32_t AnimRand_IntRange(float lo, float hi)
{
    // The width is truncated before it is used and may be negative. For lo = 5 and hi = 2 it is
    // -3, and as a remainder takes the sign of its dividend, the results are 5, 4 and 3.
    const int64_t d = jbFloatToInt(hi - lo);
    const float r = static_cast<float>(Draw30000());
    if (d == 0) {
        return jbFloatToInt(lo);
    }
    const int64_t v = jbFloatToInt(r * static_cast<float>(d) / 29999.0f);
    // lo keeps its fraction until the sum is truncated: lo = 1.5 with an offset of 2 gives 3.
    return jbFloatToInt(static_cast<float>(v % d) + lo);
}

float AnimRand_Spread(float x)
{
    const int32_t r = rand() % 100 + 1;
    float v = static_cast<float>(r) / 100.0f * x;
    // A draw of 100 would return x itself, so it is halved; 50 % therefore comes up for two of the
    // hundred draws. The test follows the sign of x: for x = -8 the full draw gives -8, which
    // becomes -4.
    if ((x >= 0.0f && v >= x) || (x < 0.0f && v <= x)) {
        v *= 0.5f;
    }
    return v;
}

// hi may lie below lo, since the spread takes the sign of the difference. From 10 to 20, a draw of
// 30 gives 13 and a draw of 100 gives 15.
float AnimRand_Range(float lo, float hi) { return lo + AnimRand_Spread(hi - lo); }

// ---------------------------------------------------------------------------------------------------
// [SECTION] vectors

void AnimVec_Add(AnimVec* out, const AnimVec* a, const AnimVec* b) { jbAddVector(out, a, b); }
void AnimVec_Sub(AnimVec* out, const AnimVec* a, const AnimVec* b) { jbSubVector(out, a, b); }
void AnimVec_Scale(AnimVec* out, float s, const AnimVec* v) { jbScaleVector(out, s, v); }
float AnimVec_Dot(const AnimVec* a, const AnimVec* b) { return jbVectorDot(a, b); }

void AnimVec_Cross(AnimVec* out, const AnimVec* a, const AnimVec* b)
{
    // The core wants its result apart from its inputs; out is read before it is written.
    const AnimVec lhs = b ? *a : *out;
    // With b null, a moves to the right-hand side. The order matters because swapping the factors
    // of a cross product flips its sign.
    const AnimVec rhs = b ? *b : *a;
    AnimVec r;
    jbVectorCross(&r, &lhs, &rhs);
    *out = r;
}

float AnimVec_Length(const AnimVec* v) { return jbVectorLength(v); }

float AnimVec_Distance(const AnimVec* a, const AnimVec* b)
{
    AnimVec d;
    jbSubVector(&d, a, b);
    return jbVectorLength(&d);
}

void AnimVec_Normalize(AnimVec* out, const AnimVec* v)
{
    v = SrcV(v, out);
    const float s = v->x * v->x + v->y * v->y + v->z * v->z;
    // A zero vector skips the division, which would be 0 / 0, and stays zero. The comparison with
    // 1 is exact, so a vector that is only nearly of unit length is still divided.
    if (s != 0.0f && s != 1.0f) {
        const float l = Anim_Sqrt(s);
        *out = {v->x / l, v->y / l, v->z / l};
    } else if (out != v) {
        *out = *v;
    }
}

void AnimVec_Lerp(AnimVec* out, const AnimVec* a, const AnimVec* b, float t)
{
    // t is not clamped, so values outside 0 to 1 extrapolate. The whole result is built before it
    // is assigned, so out may be a or b.
    const float u = 1.0f - t;
    *out = {b->x * t + a->x * u, b->y * t + a->y * u, b->z * t + a->z * u};
}

// Components are blended as plain numbers and truncated towards zero: 0 to 10 at 0.25 gives 2.
// Angles do not take the shorter way round: 0xF000 to 0x1000 at 0.5 gives 0x8000. Values pass
// through float, so beyond 2^24 low bits may be lost.
void AnimVecI_Lerp(AnimVec3i* out, const AnimVec3i* a, const AnimVec3i* b, float t)
{
    const float u = 1.0f - t;
    auto mix = [t, u](int32_t p, int32_t q) {
        return jbFloatToInt(static_cast<float>(q) * t + static_cast<float>(p) * u);
    };
    *out = {mix(a->x, b->x), mix(a->y, b->y), mix(a->z, b->z)};
}

// Crosses the edges a to b and a to c without normalising, so the length is twice the triangle's
// area and a degenerate triangle gives zero. Swapping b and c reverses the normal.
void AnimVec_TriangleNormal(AnimVec* out, const AnimVec* a, const AnimVec* b, const AnimVec* c)
{
    AnimVec ab, ac;
    jbSubVector(&ab, b, a);
    jbSubVector(&ac, c, a);
    AnimVec_Cross(out, &ab, &ac);
}

void AnimVec_Negate(AnimVec* v) { *v = {-v->x, -v->y, -v->z}; }
void AnimVec4_Copy(AnimVec4* out, const AnimVec4* v) { *out = *v; }
void AnimVec4_Set(AnimVec4* out, float x, float y, float z, float w) { *out = {x, y, z, w}; }

// ---------------------------------------------------------------------------------------------------
// [SECTION] matrices

void AnimMatrix_Identity(AnimMatrix* out) { *out = kIdentity; }
void AnimMatrix_Copy(AnimMatrix* out, const AnimMatrix* src) { memmove(out, src, sizeof(AnimMatrix)); }
// The column comes before the row in the arguments, although storage is by rows: column 1, row 3
// reads element 13, the y translation. Neither index is checked.
float AnimMatrix_GetElement(const AnimMatrix* m, int32_t column, int32_t row) { return m->m[row * 4 + column]; }
void AnimMatrix_SetElement(AnimMatrix* m, int32_t column, int32_t row, float value) { m->m[row * 4 + column] = value; }

void AnimMatrix_GetRow(AnimVec4* out, const AnimMatrix* m, int32_t row)
{
    // Row 3, the translation, is refused here as well; AnimMatrix_GetTranslation reads it.
    if (row < 0 || row > 2) {
        *out = {0.0f, 0.0f, 0.0f, 0.0f};
        return;
    }
    const float* r = &m->m[row * 4];
    *out = {r[0], r[1], r[2], 0.0f};
}

void AnimMatrix_SetRow(AnimMatrix* m, int32_t row, const AnimVec* v)
{
    if (row < 0 || row > 2) {
        return;
    }
    // The fourth float of the row keeps its old value.
    float* r = &m->m[row * 4];
    r[0] = v->x;
    r[1] = v->y;
    r[2] = v->z;
}

void AnimMatrix_GetTranslation(AnimVec* out, const AnimMatrix* m) { *out = {m->m[12], m->m[13], m->m[14]}; }
void AnimMatrix_SetTranslation(AnimMatrix* m, const AnimVec* v) { jbSetMatrixTranslationW(m, v); }
void AnimMatrix_CopyTranslation(AnimMatrix* m, const AnimMatrix* src) { jbCopyMatrixTranslation(m, src); }

void AnimMatrix_ClearRotation(AnimMatrix* out, const AnimMatrix* src)
{
    if (src) {
        *out = *src;
    }
    // Twelve floats cover rows 0 to 2 with their fourth column, so scale goes along with rotation
    // and only the last row survives.
    memcpy(out->m, kIdentity.m, 12 * sizeof(float));
}

void AnimMatrix_ClearTranslation(AnimMatrix* out, const AnimMatrix* src)
{
    if (src) {
        *out = *src;
    }
    // The whole last row is reset, element 15 included; rows 0 to 2 stay as they were.
    out->m[12] = out->m[13] = out->m[14] = 0.0f;
    out->m[15] = 1.0f;
}

void AnimMatrix_Multiply(AnimMatrix* out, const AnimMatrix* a, const AnimMatrix* b)
{
    if (b) {
        jbMultiplyMatrix(out, a, b);
    } else {
        // The core's last argument is the one that acts first, so a goes last to be put in front
        // of what out holds. This relies on the core accepting a destination that is also an
        // input.
        jbMultiplyMatrix(out, out, a);
    }
}

void AnimMatrix_Inverse(AnimMatrix* out, const AnimMatrix* m) { jbInverseMatrix(out, m); }

void AnimMatrix_TransposeRotation(AnimMatrix* out, const AnimMatrix* src)
{
    // The copy is needed when out is the source: element 1 is overwritten in the first pass, and
    // element 4 needs its old value later.
    const AnimMatrix s = *Src(src, out);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            out->m[4 * r + c] = s.m[4 * c + r];
        }
    }
    jbCopyMatrixTranslation(out, &s);
}

void AnimMatrix_TransformPoint(AnimVec* out, const AnimMatrix* m, const AnimVec* p)
{
    jbPointTransform(out, m, SrcV(p, out));
}
void AnimMatrix_TransformDirection(AnimVec* out, const AnimMatrix* m, const AnimVec* v)
{
    jbPointRotate(out, m, SrcV(v, out));
}

// Takes the dot product of v with each of rows 0 to 2 and ignores the translation. For a pure
// rotation this undoes AnimMatrix_TransformDirection; with a uniform scale of 2, going there and
// back multiplies the vector by 4.
void AnimMatrix_TransformByTranspose(AnimVec* out, const AnimMatrix* m, const AnimVec* v)
{
    const AnimVec p = *SrcV(v, out);
    const float* a = m->m;
    *out = {a[0] * p.x + a[1] * p.y + a[2] * p.z, a[4] * p.x + a[5] * p.y + a[6] * p.z,
            a[8] * p.x + a[9] * p.y + a[10] * p.z};
}

void AnimMatrix_Add(AnimMatrix* out, const AnimMatrix* a, const AnimMatrix* b)
{
    b ? jbAddMatrix(out, a, b) : jbAddMatrix(out, out, a);
}

void AnimMatrix_Sub(AnimMatrix* out, const AnimMatrix* a, const AnimMatrix* b)
{
    b ? jbSubMatrix(out, a, b) : jbSubMatrix(out, out, a);
}

void AnimMatrix_ScaleX(AnimMatrix* out, float s, const AnimMatrix* src)
{
    AnimMatrix_ScaleXYZ(out, s, 1.0f, 1.0f, src);
}
void AnimMatrix_ScaleY(AnimMatrix* out, float s, const AnimMatrix* src)
{
    AnimMatrix_ScaleXYZ(out, 1.0f, s, 1.0f, src);
}
void AnimMatrix_ScaleZ(AnimMatrix* out, float s, const AnimMatrix* src)
{
    AnimMatrix_ScaleXYZ(out, 1.0f, 1.0f, s, src);
}

// The single-axis and vector forms end here with 1 for an untouched axis. They hand src on as it
// is, because a null is resolved only at this point.
void AnimMatrix_ScaleXYZ(AnimMatrix* out, float sx, float sy, float sz, const AnimMatrix* src)
{
    jbScaleMatrix(out, Src(src, out), sx, sy, sz);
}

void AnimMatrix_ScaleVector(AnimMatrix* out, const AnimVec* v, const AnimMatrix* src)
{
    AnimMatrix_ScaleXYZ(out, v->x, v->y, v->z, src);
}

void AnimMatrix_RotateX(AnimMatrix* out, int32_t angle, const AnimMatrix* src)
{
    jbRotateMatrixX(out, Src(src, out), angle);
}
void AnimMatrix_RotateY(AnimMatrix* out, int32_t angle, const AnimMatrix* src)
{
    jbRotateMatrixY(out, Src(src, out), angle);
}
void AnimMatrix_RotateZ(AnimMatrix* out, int32_t angle, const AnimMatrix* src)
{
    jbRotateMatrixZ(out, Src(src, out), angle);
}
// The radian forms round through whole angle units, so they turn by exactly what the integer form
// would for the truncated angle.
void AnimMatrix_RotateXRad(AnimMatrix* out, float r, const AnimMatrix* src)
{
    AnimMatrix_RotateX(out, Anim_RadToAngle(r), src);
}
void AnimMatrix_RotateYRad(AnimMatrix* out, float r, const AnimMatrix* src)
{
    AnimMatrix_RotateY(out, Anim_RadToAngle(r), src);
}
void AnimMatrix_RotateZRad(AnimMatrix* out, float r, const AnimMatrix* src)
{
    AnimMatrix_RotateZ(out, Anim_RadToAngle(r), src);
}

void AnimMatrix_RotateXYZ(AnimMatrix* out, int32_t ax, int32_t ay, int32_t az, const AnimMatrix* src)
{
    jbRotateMatrixXYZ(out, Src(src, out), ax, ay, az);
}

void AnimMatrix_RotateXYZRad(AnimMatrix* out, float rx, float ry, float rz, const AnimMatrix* src)
{
    AnimMatrix_RotateXYZ(out, Anim_RadToAngle(rx), Anim_RadToAngle(ry), Anim_RadToAngle(rz), src);
}

void AnimMatrix_RotateVector(AnimMatrix* out, const AnimVec3i* a, const AnimMatrix* src)
{
    AnimMatrix_RotateXYZ(out, a->x, a->y, a->z, src);
}

// The arguments stay in x, y, z order although the turn about Z is applied first.
void AnimMatrix_RotateZXY(AnimMatrix* out, int32_t ax, int32_t ay, int32_t az, const AnimMatrix* src)
{
    jbRotateMatrixZXY(out, Src(src, out), ax, ay, az);
}

void AnimMatrix_TranslateX(AnimMatrix* out, float d, const AnimMatrix* src)
{
    AnimMatrix_TranslateXYZ(out, d, 0.0f, 0.0f, src);
}
void AnimMatrix_TranslateY(AnimMatrix* out, float d, const AnimMatrix* src)
{
    AnimMatrix_TranslateXYZ(out, 0.0f, d, 0.0f, src);
}
void AnimMatrix_TranslateZ(AnimMatrix* out, float d, const AnimMatrix* src)
{
    AnimMatrix_TranslateXYZ(out, 0.0f, 0.0f, d, src);
}

// The offset is applied ahead of src and so passes through its rotation and scale: with a src that
// scales by 2, an x of 3 moves a vertex by 6.
void AnimMatrix_TranslateXYZ(AnimMatrix* out, float x, float y, float z, const AnimMatrix* src)
{
    jbTranslateMatrixXYZ(out, Src(src, out), x, y, z);
}

void AnimMatrix_TranslateVector(AnimMatrix* out, const AnimVec* v, const AnimMatrix* src)
{
    AnimMatrix_TranslateXYZ(out, v->x, v->y, v->z, src);
}

// ---------------------------------------------------------------------------------------------------
// [SECTION] quaternions and angle triples

void AnimQuat_FromAngles(AnimQuat* out, const AnimVec3i* a) { jbQuatFromEulerXYZ(out, a->x, a->y, a->z); }
void AnimQuat_ToMatrix(AnimMatrix* out, const AnimQuat* q) { jbQuatToMatrix(out, q); }

// For a rotation built about i, then j, then k, row i holds the sine of the middle angle, negated,
// in column k and its cosine times the last angle's cosine and sine in columns i and j. The other
// two angles come from ratios in which that middle cosine cancels.
void AnimMatrix_ToAnglesOrder(AnimVec* out, const AnimMatrix* m, int32_t i, int32_t j, int32_t k)
{
    // An axis out of range leaves out unwritten.
    if (i < 0 || i > 2 || j < 0 || j > 2 || k < 0 || k > 2) {
        return;
    }
    auto e = [m](int32_t r, int32_t c) { return m->m[r * 4 + c]; };
    // Each arc tangent is taken in angle units and brought back, as every caller expects.
    auto atan2Units = [](float y, float x) { return static_cast<float>(AnimAngle_Atan2(y, x)) * kJbAngleToRad; };
    // The size of the middle angle's cosine. Being a root it is not negative, which confines the
    // middle angle to a quarter turn either way.
    const float c = Anim_Sqrt(e(i, i) * e(i, i) + e(i, j) * e(i, j));
    float a[3];
    // Close to a quarter turn, about 0.09 degrees or less, the cosine is too small to divide out
    // and the first and last turns act about the same line. The last angle is then fixed at 0 and
    // the first takes the whole turn.
    if (c > 0.0016f) {
        a[0] = atan2Units(e(j, k), e(k, k));
        a[1] = atan2Units(-e(i, k), c);
        a[2] = atan2Units(e(i, j), e(i, i));
    } else {
        a[0] = atan2Units(-e(k, j), e(j, j));
        a[1] = atan2Units(-e(i, k), c);
        a[2] = 0.0f;
    }
    // Writing by index puts each angle in its own axis's slot whatever the order, and relies on x,
    // y and z lying next to each other.
    float* o = &out->x;
    o[i] = a[0];
    o[j] = a[1];
    o[k] = a[2];
}

void AnimMatrix_ToAngles(AnimVec* out, const AnimMatrix* m) { AnimMatrix_ToAnglesOrder(out, m, 0, 1, 2); }

// Goes through a matrix and radians, then truncates back to units. The middle angle, y, therefore
// stays within a quarter turn either way, and a triple fed through AnimQuat_FromAngles may come
// back as a different triple for the same rotation.
void AnimQuat_ToAngles(int32_t out[4], const AnimQuat* q)
{
    AnimMatrix m;
    AnimVec r;
    AnimQuat_ToMatrix(&m, q);
    AnimMatrix_ToAngles(&r, &m);
    out[0] = Anim_RadToAngle(r.x);
    out[1] = Anim_RadToAngle(r.y);
    out[2] = Anim_RadToAngle(r.z);
    out[3] = 0;
}

// The axis may have any length but zero, since dividing by its length normalises it. For axis (0,
// 0, 2) and 16384 units, h is pi/4 and s about 0.354, giving z and w of about 0.707. A full turn
// of 65536 gives w = -1, the same rotation as w = 1.
void AnimQuat_FromAxisAngleXYZ(AnimQuat* out, float ax, float ay, float az, int32_t angle)
{
    const float h = static_cast<float>(angle) * kJbAngleToRad * 0.5f;
    const float s = sinf(h) / Anim_Sqrt(ax * ax + ay * ay + az * az);
    *out = {ax * s, ay * s, az * s, cosf(h)};
}

void AnimQuat_FromAxisAngle(AnimQuat* out, const AnimVec* axis, int32_t angle)
{
    AnimQuat_FromAxisAngleXYZ(out, axis->x, axis->y, axis->z, angle);
}

void AnimQuat_Multiply(AnimQuat* out, const AnimQuat* a, const AnimQuat* b) { jbQuatMultiply(out, a, b); }
void AnimQuat_MultiplyInPlace(AnimQuat* q, const AnimQuat* b) { jbQuatMultiply(q, q, b); }
// Plain component sums, not renormalised. They are complete before the assignment, which lets the
// in-place form pass q as both operand and result.
void AnimQuat_Add(AnimQuat* out, const AnimQuat* a, const AnimQuat* b)
{
    *out = {a->x + b->x, a->y + b->y, a->z + b->z, a->w + b->w};
}
void AnimQuat_Sub(AnimQuat* out, const AnimQuat* a, const AnimQuat* b)
{
    *out = {a->x - b->x, a->y - b->y, a->z - b->z, a->w - b->w};
}
void AnimQuat_AddInPlace(AnimQuat* q, const AnimQuat* b) { AnimQuat_Add(q, q, b); }
void AnimQuat_SubInPlace(AnimQuat* q, const AnimQuat* b) { AnimQuat_Sub(q, q, b); }
void AnimQuat_Scale(AnimQuat* out, const AnimQuat* q, float s) { *out = {q->x * s, q->y * s, q->z * s, q->w * s}; }
void AnimQuat_ScaleInPlace(AnimQuat* q, float s) { AnimQuat_Scale(q, q, s); }
void AnimQuat_Conjugate(AnimQuat* out, const AnimQuat* q) { jbQuatConjugate(out, q); }

void AnimAngle_FromDirection(AnimVec3i* out, float x, float y, float z)
{
    // Measured against the horizontal length, which is not negative, so pitch stays within a
    // quarter turn either way. Its sign is flipped below: an upward direction such as (0, 1, 1)
    // gives an x of about -8192.
    const float pitch =
        static_cast<float>(atan2(static_cast<double>(y), static_cast<double>(Anim_Sqrt(x * x + z * z))));
    // x is passed where the arc tangent expects y, so yaw is 0 along +z and about 16384 along +x.
    out->y = AnimAngle_Atan2(x, z);
    // Negated after the truncation, in 32 bits: the one value that cannot be negated stays.
    out->x = static_cast<int32_t>(0u - static_cast<uint32_t>(Anim_RadToAngle(pitch)));
    out->z = 0;
}

// The direction runs from a to b; swapping the points looks the opposite way.
void AnimAngle_FromPoints(AnimVec3i* out, const AnimVec* a, const AnimVec* b)
{
    AnimAngle_FromDirection(out, b->x - a->x, b->y - a->y, b->z - a->z);
}

// ---------------------------------------------------------------------------------------------------
// [SECTION] integer vectors and pair sorting

namespace {

// Signed overflow is undefined in C++, so sums and differences are made unsigned and converted
// back: 0x7FFFFFFF + 1 becomes 0x80000000. Angles lose nothing by it, as only their low 16 bits
// count.
int32_t Wrap(uint32_t v) { return static_cast<int32_t>(v); }
int32_t AddW(int32_t a, int32_t b) { return Wrap(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
int32_t SubW(int32_t a, int32_t b) { return Wrap(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }

} // namespace

void AnimVec3i_Set(AnimVec3i* v, int32_t x, int32_t y, int32_t z) { *v = {x, y, z}; }
void AnimVec3i_Clear(AnimVec3i* v) { *v = {0, 0, 0}; }
void AnimVec3i_Copy(AnimVec3i* v, const AnimVec3i* w) { *v = *w; }
// The components of w are passed by value, so v and w may be the same vector.
void AnimVec3i_AddInPlace(AnimVec3i* v, const AnimVec3i* w) { AnimVec3i_AddComponents(v, w->x, w->y, w->z); }
void AnimVec3i_SubInPlace(AnimVec3i* v, const AnimVec3i* w) { AnimVec3i_SubComponents(v, w->x, w->y, w->z); }
void AnimVec3i_AddComponents(AnimVec3i* v, int32_t x, int32_t y, int32_t z)
{
    *v = {AddW(v->x, x), AddW(v->y, y), AddW(v->z, z)};
}
void AnimVec3i_SubComponents(AnimVec3i* v, int32_t x, int32_t y, int32_t z)
{
    *v = {SubW(v->x, x), SubW(v->y, y), SubW(v->z, z)};
}

namespace {
// out = v + sign w, per component, wrapping.
void Combine(int32_t out[4], const AnimVec3i* v, const AnimVec3i* w, int32_t sign)
{
    // Both inputs are read in full before the first write, so out may share storage with v or w.
    // The fourth word of out is left alone.
    const int32_t a[3] = {v->x, v->y, v->z}, b[3] = {w->x, w->y, w->z};
    for (int i = 0; i < 3; ++i) {
        out[i] = sign > 0 ? AddW(a[i], b[i]) : SubW(a[i], b[i]);
    }
}
} // namespace

void AnimVec3i_Sum(int32_t out[4], const AnimVec3i* v, const AnimVec3i* w) { Combine(out, v, w, 1); }
void AnimVec3i_Difference(int32_t out[4], const AnimVec3i* v, const AnimVec3i* w) { Combine(out, v, w, -1); }

// Formed as 0 - v so that it wraps like the other operations; 0x80000000 stays itself.
void AnimVec3i_Negate(int32_t out[4], const AnimVec3i* v)
{
    const AnimVec3i zero = {0, 0, 0};
    Combine(out, &zero, v, -1);
}

void AnimPair_InsertionSortDescending(AnimPair* p, int32_t first, int32_t last)
{
    for (int32_t i = first + 1; i <= last; ++i) {
        const AnimPair cur = p[i];
        int32_t j = i - 1;
        // The strict comparison keeps records with equal keys in their order and stops at a NaN
        // key, which compares false. Keys 3, 5, 4 become 5, 3, 4 and then 5, 4, 3.
        while (j >= first && p[j].key < cur.key) {
            p[j + 1] = p[j];
            --j;
        }
        p[j + 1] = cur;
    }
}

// Splits ranges around the mean of their end keys and finishes small ones by insertion. The swaps
// of the split can reorder records with equal keys, so callers can't rely on their order.
void AnimPair_SortDescending(AnimPair* p, int32_t n)
{
    if (n < 2) {
        return;
    }
    // The smaller part of each split is sorted first and the larger one waits, so the pending
    // ranges never number more than the bits of a count.
    struct Range {
        int32_t first, last;
    };
    Range stack[40];
    int32_t top = 0;
    stack[top++] = {0, n - 1};
    while (top > 0) {
        const Range r = stack[--top];
        // Ranges of up to 11 records go straight to insertion sort.
        if (r.last - r.first < 11) {
            AnimPair_InsertionSortDescending(p, r.first, r.last);
            continue;
        }
        const float mean = (p[r.first].key + p[r.last].key) * 0.5f;
        int32_t front = r.first;
        // Before each step, the records from r.first up to front - 1 have keys above the mean, and
        // those from front to i - 1 do not.
        for (int32_t i = r.first; i <= r.last; ++i) {
            if (p[i].key > mean) {
                const AnimPair t = p[i];
                p[i] = p[front];
                p[front++] = t;
            }
        }
        // Pushing an unsplit range back would bring up the same range again without end.
        if (front == r.first || front > r.last) {
            // The mean split nothing off (equal or unordered keys): sort the range directly.
            AnimPair_InsertionSortDescending(p, r.first, r.last);
            continue;
        }
        Range a = {r.first, front - 1}, b = {front, r.last};
        // After the swap a is the larger part; b is pushed last and so popped next. Each range
        // taken up this way is at most half its parent, which is what keeps the fixed stack from
        // overflowing.
        if (a.last - a.first < b.last - b.first) {
            const Range t = a;
            a = b;
            b = t;
        }
        stack[top++] = a;
        stack[top++] = b;
    }
}

// ---------------------------------------------------------------------------------------------------
// [SECTION] screen projection

namespace {
// Borrowed, not owned: the view and the camera matrix it points to must stay alive until another
// view or null is set.
const AnimRenderView* g_pRenderView = nullptr;
} // namespace

void Anim_SetRenderView(const AnimRenderView* view) { g_pRenderView = view; }
const AnimRenderView* Anim_GetRenderView() { return g_pRenderView; }

int32_t Anim_ProjectToScreen(const void*, const AnimVec* point, float* x, float* y)
{
    const AnimRenderView* env = g_pRenderView;
    if (env == nullptr) {
        // x and y stay unwritten, so the result has to be checked before they are used.
        return 0;
    }
    // The point travels as the translation row of an identity matrix, so multiplying by the view
    // matrix leaves the camera-space point in elements 12 to 15. Without a camera, the world point
    // goes to the projection as it is.
    AnimMatrix t = kIdentity;
    t.m[12] = point->x;
    t.m[13] = point->y;
    t.m[14] = point->z;
    if (env->view) {
        jbMultiplyMatrixAB(&t, &t, env->view);
    }
    // The projection is not affine: its last column carries the clip w.
    float clip[4];
    for (int c = 0; c < 4; ++c) {
        clip[c] = t.m[12] * env->projection.m[c] + t.m[13] * env->projection.m[4 + c] +
                  t.m[14] * env->projection.m[8 + c] + t.m[15] * env->projection.m[12 + c];
    }
    // Half sizes are whole pixels, so a width of 641 gives 320. They map -1 to 1 onto the
    // viewport: at 640 x 480, a projected (0.5, 0.5) lands on x = 480 and, with y flipped, y =
    // 120.
    const float w = static_cast<float>(env->width / 2);
    const float h = static_cast<float>(env->height / 2);
    *x = clip[0] / clip[3] * w + w;
    *y = -(clip[1] / clip[3]) * h + h;
    // Says only that a view was current. Visibility is not tested, so the pixel may lie outside
    // the viewport.
    return 1;
}

// ---------------------------------------------------------------------------------------------------
// [SECTION] memory, text, fog

void Anim_MemMove(void* dst, const void* src, uint32_t n) { memmove(dst, src, n); }
void Anim_MemSet(void* dst, int32_t value, uint32_t n) { memset(dst, value & 0xFF, n); }

// n counts 16-bit items, whereas Anim_Move16 takes bytes.
void Anim_Fill16(uint16_t* dst, uint16_t value, uint32_t n)
{
    for (uint32_t i = 0; i < n; ++i) {
        dst[i] = value;
    }
}

void Anim_Fill32(uint32_t* dst, uint32_t value, uint32_t n)
{
    for (uint32_t i = 0; i < n; ++i) {
        dst[i] = value;
    }
}

// Clearing the lowest bit drops an odd last byte: n = 7 moves 6.
void Anim_Move16(void* dst, const void* src, uint32_t n) { memmove(dst, src, n & ~1u); }
// Only the low 8 bits of the count are used: 300 fills 44 bytes and 256 fills none. The count
// comes before the value, unlike Anim_MemSet.
void Anim_FillLowCount(void* dst, uint32_t n, int32_t value) { memset(dst, value & 0xFF, n & 0xFFu); }
// v is widened to int before shifting, and the cast cuts off what moved above bit 15: 0x1234
// becomes 0x3412.
uint16_t Anim_Swap16(uint16_t v) { return static_cast<uint16_t>(v << 8 | v >> 8); }
uint32_t Anim_Swap32(uint32_t v) { return __builtin_bswap32(v); }
int32_t Anim_Diff(int32_t a, int32_t b) { return SubW(a, b); }
// Starts again from 0 each second, so a later reading minus an earlier one can be negative.
int32_t Anim_GetMicroseconds() { return static_cast<int32_t>(Clock_NowMicro() % 1000000); }

void Anim_DebugText(int32_t column, int32_t row, const char* fmt, ...)
{
    // Anim_VFormat receives no length, so the buffer must have exactly the size its declaration
    // names.
    char buf[ANIM_TEXT_BYTES];
    va_list ap;
    va_start(ap, fmt);
    Anim_VFormat(buf, fmt, ap);
    va_end(ap);
    jbDebugPutString(column, row, buf);
}

// The signs are dropped, so distances given along a negative view axis work too: -10 counts as 10.
void AnimFog_SetLinear(float start, float end) { jbSetFogLinear(Anim_Fabs(start), Anim_Fabs(end)); }

void AnimFog_SetColor(const AnimVec* c) { jbSetFogColor(c->x, c->y, c->z); }

void AnimFog_Enable(int32_t on) { jbApplyFog(on); }
