// quat.cpp -- quaternions: Euler conversions, products, blends, squad, slerp, Euler angles back
#include "graphicscore/jbquat.h"

#include <cmath>

#include "graphicscore/jbmath.h"

namespace {

// Sines and cosines of the three half angles.
struct HalfAngles {
    float sx, cx, sy, cy, sz, cz;
};

// Letters run from the rotation applied first to the one applied last, so XYZ turns about X, then
// Y, then Z.
enum class Order { XYZ, ZXY, XZY };

void SinCosHalf(int32_t angle, float* s, float* c)
{
    // A zero angle yields exactly 0 and 1 without calling jbSinCos, so unrotated axes add no
    // approximation error to the products.
    if (angle == 0) {
        *s = 0.0f;
        *c = 1.0f;
    } else {
        // The shift rounds down and drops the lowest bit: 0x4000 becomes 0x2000, 5 becomes 2 and
        // -5 becomes -3.
        jbSinCos(angle >> 1, s, c);
    }
}

HalfAngles HalfOf(int32_t ax, int32_t ay, int32_t az)
{
    HalfAngles h;
    SinCosHalf(ax, &h.sx, &h.cx);
    SinCosHalf(ay, &h.sy, &h.cy);
    SinCosHalf(az, &h.sz, &h.cz);
    return h;
}

// Radians: the half angle is truncated to 16-bit units before its sine and cosine.
HalfAngles HalfOfRad(const jbVector* rad)
{
    HalfAngles h;
    jbSinCos(jbFloatToInt((rad->x * 0.5f) * kJbRadToAngle), &h.sx, &h.cx);
    jbSinCos(jbFloatToInt((rad->y * 0.5f) * kJbRadToAngle), &h.sy, &h.cy);
    jbSinCos(jbFloatToInt((rad->z * 0.5f) * kJbRadToAngle), &h.sz, &h.cz);
    return h;
}

// The products of the three single-axis quaternions, written out per order.
jbQuat FromHalf(Order o, const HalfAngles& h)
{
    // With only the X angle set, sy = sz = 0 and cy = cz = 1, and each branch reduces to (sx, 0,
    // 0, cx). The branches differ only in the signs of the mixed terms.
    const float sx = h.sx, cx = h.cx, sy = h.sy, cy = h.cy, sz = h.sz, cz = h.cz;
    switch (o) {
    case Order::ZXY:
        return {sz * sy * cx + cy * sx * cz, -cy * sx * sz + sy * cx * cz, sz * cy * cx - cz * sy * sx,
                sy * sx * sz + cy * cx * cz};
    case Order::XZY:
        return {sx * cy * cz + cx * sy * sz, cx * cz * sy + sx * cy * sz, -cz * sy * sx + cy * sz * cx,
                cy * cz * cx - sy * sz * sx};
    // Order::XYZ lands here. The result equals Mul(Mul(qz, qy), qx), the rightmost factor acting
    // first.
    default:
        return {sx * cy * cz - cx * sy * sz, cx * cz * sy + sx * sz * cy, -cz * sy * sx + sz * cy * cx,
                cz * cy * cx + sy * sz * sx};
    }
}

// Hamilton product a (x) b: as a rotation, b acts first and then a. Returning by value lets
// callers store the result over either operand.
jbQuat Mul(const jbQuat& a, const jbQuat& b)
{
    return {a.w * b.x - a.z * b.y + a.y * b.z + a.x * b.w, a.z * b.x + a.w * b.y - a.x * b.z + a.y * b.w,
            a.w * b.z - a.y * b.x + a.x * b.y + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

float Dot(const jbQuat& a, const jbQuat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
// The sum is not normalized, so the length of the result depends on the weights chosen by the
// caller.
jbQuat Weighted(const jbQuat& a, float wa, const jbQuat& b, float wb)
{
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

// Vector part of the logarithm; the arc cosine in double or single precision.
jbVector LogVector(const jbQuat& q, bool doubleAcos)
{
    int32_t theta = doubleAcos ? jbDoubleToInt(acos(static_cast<double>(q.w)) * 10430.3779296875)
                               : jbFloatToInt(acosf(q.w) * 10430.378f);
    float s = jbFastSin(theta);
    // A zero sine means there is no usable axis, as for the identity; returning zero avoids the
    // division below. The negated test also catches a NaN.
    if (!(s > 0.0f)) {
        return {0.0f, 0.0f, 0.0f};
    }
    // The angle is converted back from the truncated units, so k and s belong to the same angle.
    float k = static_cast<float>(theta) * kJbAngleToRad;
    return {q.x * k / s, q.y * k / s, q.z * k / s};
}

} // namespace

// ---- construction and conversion ----------------------------------------------------------------
void jbQuatIdentity(jbQuat* q) { *q = {0.0f, 0.0f, 0.0f, 1.0f}; }
void jbQuatCopy(jbQuat* out, const jbQuat* q) { *out = *q; }
void jbQuatFromEulerXYZ(jbQuat* q, int32_t ax, int32_t ay, int32_t az)
{
    *q = FromHalf(Order::XYZ, HalfOf(ax, ay, az));
}
void jbQuatFromEulerZXY(jbQuat* q, int32_t ax, int32_t ay, int32_t az)
{
    *q = FromHalf(Order::ZXY, HalfOf(ax, ay, az));
}
void jbQuatFromEulerXZY(jbQuat* q, int32_t ax, int32_t ay, int32_t az)
{
    *q = FromHalf(Order::XZY, HalfOf(ax, ay, az));
}
void jbQuatFromEulerXYZB(jbQuat* q, int32_t ax, int32_t ay, int32_t az) { jbQuatFromEulerXYZ(q, ax, ay, az); }
void jbQuatFromEulerZXYB(jbQuat* q, int32_t ax, int32_t ay, int32_t az) { jbQuatFromEulerZXY(q, ax, ay, az); }
void jbQuatFromIntVectorXYZ(jbQuat* q, const jbIntVector* a) { jbQuatFromEulerXYZ(q, a->x, a->y, a->z); }
void jbQuatFromIntVectorZXY(jbQuat* q, const jbIntVector* a) { jbQuatFromEulerZXY(q, a->x, a->y, a->z); }
void jbQuatFromEulerRadXYZ(jbQuat* q, const jbVector* rad) { *q = FromHalf(Order::XYZ, HalfOfRad(rad)); }
void jbQuatFromEulerRadZXY(jbQuat* q, const jbVector* rad) { *q = FromHalf(Order::ZXY, HalfOfRad(rad)); }

// Works with the float sines directly, without rounding to angle units. Only x, y and z are
// returned; a caller that needs w has to derive it from the unit length, which leaves its sign
// open.
void jbQuatVectorFromEulerRadXYZ(jbVector* out, const jbVector* rad)
{
    HalfAngles h;
    h.sx = sinf(rad->x * 0.5f);
    h.cx = cosf(rad->x * 0.5f);
    h.sy = sinf(rad->y * 0.5f);
    h.cy = cosf(rad->y * 0.5f);
    h.sz = sinf(rad->z * 0.5f);
    h.cz = cosf(rad->z * 0.5f);
    jbQuat q = FromHalf(Order::XYZ, h);
    *out = {q.x, q.y, q.z};
}

void jbQuatFromAxisAngle(jbQuat* q, float ax, float ay, float az, int32_t angle)
{
    jbVector axis = {ax, ay, az}, u;
    // The axis may have any non-zero length, since only its direction is used.
    jbPointNormalizeB(&u, &axis);
    float s, c;
    jbSinCos(angle >> 1, &s, &c);
    *q = {u.x * s, u.y * s, u.z * s, c};
}

void jbQuatFromAxisAngleB(jbQuat* q, const jbVector* axis, int32_t angle)
{
    float s, c;
    jbSinCos(angle >> 1, &s, &c);
    // Divides by the axis length in place of a separate normalization, so the axis must not be
    // zero. Example: axis (0, 0, 2) and angle 0x8000 give s = 1, l = 2 and the quaternion (0, 0,
    // 1, 0).
    float l = jbSqrt(jbVectorDot(axis, axis));
    *q = {axis->x * s / l, axis->y * s / l, axis->z * s / l, c};
}

void jbQuatFromTwoVectors(jbQuat* q, const jbVector* a, const jbVector* b)
{
    jbVector c;
    jbPointCross(&c, a, b);
    // For unit a and b at angle t, s is 2cos(t/2) and the cross product has length sin(t), so c /
    // s has length sin(t/2) and s / 2 is the cosine. From +X to +Y, s is about 1.414 and z and w
    // both come out near 0.707. Opposite vectors make s zero and define no axis, so they must not
    // be passed.
    float s = jbSqrt((jbVectorDot(a, b) + 1.0f) * 2.0f);
    *q = {c.x / s, c.y / s, c.z / s, s * 0.5f};
}

// Expects a 3x3 part that is a rotation without scale. It recovers one component from the diagonal
// by a square root and divides the off-diagonal sums and differences by it to get the others.
void jbQuatFromMatrix(jbQuat* q, const jbMatrix* mat)
{
    const float* m = mat->m;
    auto at = [m](int r, int c) { return m[4 * r + c]; };
    float tr = (m[0] + m[5]) + m[10];
    // A positive trace means w is large enough to divide by. s is 2w and r is 1/(4w); for the
    // identity the trace is 3, s is 2 and w is 1.
    if (tr > 0.0f) {
        float s = jbSignedSqrt(tr + 1.0f);
        float r = 0.5f / s;
        *q = {(m[6] - m[9]) * r, (m[8] - m[2]) * r, (m[1] - m[4]) * r, 0.5f * s};
        return;
    }
    // Otherwise the largest diagonal element selects the largest of x, y and z, which keeps the
    // divisor away from zero. A half turn about Z has the diagonal (-1, -1, 1), so i = 2, s = 2
    // and the result is (0, 0, 1, 0).
    int i = m[5] > m[0] ? 1 : 0;
    if (m[10] > at(i, i)) {
        i = 2;
    }
    // j and k follow i cyclically, so the difference used for w has the right sign whichever axis
    // was picked.
    int j = (i + 1) % 3, k = (j + 1) % 3;
    float s = jbSignedSqrt(((1.0f + at(i, i)) - at(j, j)) - at(k, k));
    float r = s != 0.0f ? 0.5f / s : 0.0f;
    float v[3];
    v[i] = 0.5f * s;
    v[j] = (at(j, i) + at(i, j)) * r;
    v[k] = (at(k, i) + at(i, k)) * r;
    *q = {v[0], v[1], v[2], (at(j, k) - at(k, j)) * r};
}

void jbQuatFromMatrixB(jbQuat* q, const jbMatrix* m) { jbQuatFromMatrix(q, m); }

void jbQuatToMatrix(jbMatrix* mat, const jbQuat* q)
{
    const float x = q->x, y = q->y, z = q->z, w = q->w;
    float* m = mat->m;
    // The diagonal uses the squares of all four components instead of 1 - 2(...), so a q that is
    // not of unit length scales the 3x3 part by its squared length: (0, 0, 0, 2) gives a diagonal
    // of 4.
    m[0] = x * x - y * y - z * z + w * w;
    m[1] = 2.0f * (x * y + z * w);
    m[2] = 2.0f * (x * z - y * w);
    m[4] = 2.0f * (x * y - z * w);
    m[5] = (w * w - x * x) + (y * y - z * z);
    m[6] = 2.0f * (y * z + x * w);
    m[8] = 2.0f * (x * z + y * w);
    m[9] = 2.0f * (y * z - x * w);
    m[10] = (w * w - x * x) - (y * y - z * z);
    m[3] = m[7] = m[11] = m[12] = m[13] = m[14] = 0.0f;
    m[15] = 1.0f;
}

void jbQuatToMatrixB(jbMatrix* m, const jbQuat* q) { jbQuatToMatrix(m, q); }

void jbRotateMatrixQuat(jbMatrix* out, const jbMatrix* m, const jbQuat* q)
{
    jbMatrix r;
    jbQuatToMatrix(&r, q);
    // The quaternion's rotation is applied first, then m. r is a local, so out may be the same
    // matrix as m.
    jbMultiplyMatrix(out, m, &r);
}

void jbRotateMatrixQuatNormalized(jbMatrix* out, const jbMatrix* m, const jbQuat* q)
{
    jbQuat n;
    // Removes the scale that a q of other than unit length would bring into the matrix. A zero q
    // stays zero, and the 3x3 part of r is then zero too.
    jbQuatNormalize(&n, q);
    jbRotateMatrixQuat(out, m, &n);
}

void jbQuatRotateVector(jbVector4* out, const jbQuat* q, const jbVector* v)
{
    jbMatrix r;
    jbQuatToMatrix(&r, q);
    jbTransformVector(out, &r, v);
}

// ---- arithmetic -----------------------------------------------------------------------------------
void jbQuatMultiply(jbQuat* out, const jbQuat* a, const jbQuat* b) { *out = Mul(*a, *b); }
// The operands are swapped, so a acts first and then b.
void jbQuatMultiplyRev(jbQuat* out, const jbQuat* a, const jbQuat* b) { *out = Mul(*b, *a); }
// Equals the inverse only for a unit quaternion; jbQuatInverse also divides by the squared length.
void jbQuatConjugate(jbQuat* out, const jbQuat* q) { *out = {-q->x, -q->y, -q->z, q->w}; }

int jbQuatInverse(jbQuat* out, const jbQuat* q)
{
    // Dividing the conjugate by the squared length handles any non-zero q: (0, 0, 0, 2) has l2 = 4
    // and inverts to w = 0.5.
    float l2 = Dot(*q, *q);
    if (l2 == 0.0f) {
        *out = {0.0f, 0.0f, 0.0f, 0.0f};
        return 0;
    }
    *out = {-q->x / l2, -q->y / l2, -q->z / l2, q->w / l2};
    return 1;
}

int jbQuatInverseB(jbQuat* out, const jbQuat* q) { return jbQuatInverse(out, q); }

// Returns 1 on success. A zero quaternion has no direction, so it yields all zeros and 0, not the
// identity. The result is complete before it is stored, so out may be q.
int jbQuatNormalize(jbQuat* out, const jbQuat* q)
{
    float l2 = Dot(*q, *q);
    if (l2 == 0.0f) {
        *out = {0.0f, 0.0f, 0.0f, 0.0f};
        return 0;
    }
    float r = jbRsqrt(l2);
    *out = {q->x * r, q->y * r, q->z * r, q->w * r};
    return 1;
}

int jbQuatNormalizeB(jbQuat* out, const jbQuat* q) { return jbQuatNormalize(out, q); }
void jbQuatAdd(jbQuat* out, const jbQuat* a, const jbQuat* b)
{
    *out = {a->x + b->x, a->y + b->y, a->z + b->z, a->w + b->w};
}
void jbQuatSub(jbQuat* out, const jbQuat* a, const jbQuat* b)
{
    *out = {a->x - b->x, a->y - b->y, a->z - b->z, a->w - b->w};
}
void jbQuatScale(jbQuat* out, const jbQuat* q, float s) { *out = {q->x * s, q->y * s, q->z * s, q->w * s}; }
float jbQuatDot(const jbQuat* a, const jbQuat* b) { return Dot(*a, *b); }
float jbQuatLength(const jbQuat* q) { return jbSqrt(Dot(*q, *q)); }

// The inverse of LogVector: v is an axis times half the rotation angle in radians. (pi/2, 0, 0)
// gives about (1, 0, 0, 0), a half turn about X.
void jbQuatExp(jbQuat* out, const jbVector* v)
{
    float len = jbSignedSqrt(jbVectorDot(v, v));
    // A zero vector has no axis to divide out and stands for no rotation, hence the identity.
    if (len == 0.0f) {
        *out = {0.0f, 0.0f, 0.0f, 1.0f};
        return;
    }
    float s, c;
    jbSinCos(jbFloatToInt(kJbRadToAngle * len), &s, &c);
    *out = {v->x / len * s, v->y / len * s, v->z / len * s, c};
}

void jbQuatLog(jbQuat* out, const jbQuat* q)
{
    jbVector v = LogVector(*q, true);
    *out = {v.x, v.y, v.z, 0.0f};
}

// ---- interpolation --------------------------------------------------------------------------------
// A corrected linear blend: the weights follow the spherical path closely with two reciprocal
// roots and keep unit inputs at unit length.
void jbQuatBlend(jbQuat* out, const jbQuat* q0, const jbQuat* q1, float t)
{
    float d = Dot(*q0, *q1);
    float a = jbAbs(d);
    // q and -q are the same rotation, so a negative dot product flips the weight of q1 to take the
    // shorter way. At t = 1 the result can therefore be -q1.
    float sign = d < 0.0f ? -1.0f : 1.0f;
    float e = 1.0f - t;
    float w0, w1;
    if (a < 0.99999f) {
        float r = jbRsqrt(1.0f + a);
        // k corrects the linear weights and vanishes as a approaches 1. For a = 0 and t = 0.5, k
        // is about -0.414 and b0 and b1 are both about 0.707, the exact spherical weights.
        float k = (2.0f - r * 2.82842708f) * t;
        float b0 = (1.0f - k) * e;
        float b1 = (0.0f - k) * e + t;
        // The argument is b0^2 + 2 a b0 b1 + b1^2, the squared length of the blend for unit
        // inputs, so n brings the result back to unit length.
        float n = jbRsqrt(((b0 + b0) * a + b1) * b1 + b0 * b0);
        w0 = b0 * n;
        w1 = b1 * (n * sign);
    } else {
        // Nearly parallel inputs need no correction, and the linear blend is so close to unit
        // length that it is not rescaled.
        w0 = e;
        w1 = sign * t;
    }
    *out = Weighted(*q0, w0, *q1, w1);
}

void jbQuatBlendB(jbQuat* out, const jbQuat* q0, const jbQuat* q1, float t) { jbQuatBlend(out, q0, q1, t); }

// p and q are the keys at t = 0 and t = 1; a and b are their control points, as made by
// jbQuatSquadTangent.
void jbQuatSquad(jbQuat* out, const jbQuat* p, const jbQuat* a, const jbQuat* b, const jbQuat* q, float t)
{
    jbQuat outer, inner;
    jbQuatBlend(&outer, p, q, t);
    jbQuatBlend(&inner, a, b, t);
    // The weight 2t(1 - t) is 0 at both ends, so the curve meets the keys there, and peaks at 0.5
    // halfway, where the control points pull hardest.
    jbQuatBlend(out, &outer, &inner, (t * 2.0f) * (1.0f - t));
}

// cur (x) exp(-(log(cur^-1 (x) prev) + log(cur^-1 (x) next)) / 4)
void jbQuatSquadTangent(jbQuat* out, const jbQuat* prev, const jbQuat* cur, const jbQuat* next)
{
    jbQuat inv;
    jbQuatInverse(&inv, cur);
    // Multiplying by the inverse of cur expresses each neighbour relative to cur, so their
    // logarithms can be added as vectors. If they cancel, v is zero and the tangent is cur itself.
    jbVector lg = LogVector(Mul(inv, *prev), true);
    // This neighbour uses the single-precision arc cosine and the one above the double; the
    // truncated angle may differ between the two, so swapping the flags can change results.
    jbVector lh = LogVector(Mul(inv, *next), false);
    jbVector v = {(lg.x + lh.x) * -0.25f, (lg.y + lh.y) * -0.25f, (lg.z + lh.z) * -0.25f};
    jbQuat e;
    jbQuatExp(&e, &v);
    *out = Mul(*cur, e);
}

// The sign of the dot product is kept, so unlike jbQuatBlend a negative one takes the longer way
// round, and t = 1 ends at q1 itself.
void jbQuatSlerp(jbQuat* out, const jbQuat* q0, const jbQuat* q1, float t)
{
    float d = Dot(*q0, *q1);
    float w0, w1;
    // Within these limits the sine of the angle is at least about 0.199, so inv stays near 5 or
    // below. Beyond them the weights are plain linear ones and the result is not normalized.
    if (d >= -0.98f && d <= 0.98f) {
        int32_t theta = jbDoubleToInt(acos(static_cast<double>(d)) * 10430.3779296875);
        float inv = 1.0f / jbFastSin(theta);
        float th = static_cast<float>(theta);
        // For perpendicular inputs theta is about 0x4000; at t = 0.5 both weights are the sine of
        // 0x2000, about 0.707.
        w0 = jbFastSin(jbFloatToInt((1.0f - t) * th)) * inv;
        w1 = jbFastSin(jbFloatToInt(t * th)) * inv;
    } else {
        w0 = 1.0f - t;
        w1 = t;
    }
    *out = Weighted(*q0, w0, *q1, w1);
}

void jbQuatNlerp(jbQuat* out, const jbQuat* q0, const jbQuat* q1, float t)
{
    jbQuat target = *q1;
    // Flips q1 for a dot product of exactly 0 as well, where jbQuatBlend would leave it. The copy
    // keeps the caller's q1 unchanged.
    if (Dot(*q0, *q1) <= 0.0f) {
        target = {-q1->x, -q1->y, -q1->z, -q1->w};
    }
    jbQuatLerpNormalize(out, q0, &target, t);
}

// Interpolates towards q1 as given, with no sign check. If the line passes through zero, as with
// q1 = -q0 at t = 0.5, the result is all zeros and the return value is 0.
int jbQuatLerpNormalize(jbQuat* out, const jbQuat* q0, const jbQuat* q1, float t)
{
    jbQuat l = {q0->x + (q1->x - q0->x) * t, q0->y + (q1->y - q0->y) * t, q0->z + (q1->z - q0->z) * t,
                q0->w + (q1->w - q0->w) * t};
    return jbQuatNormalize(out, &l);
}

// ---- Euler angles from rotations --------------------------------------------------------------------
namespace {

// The arc tangent is taken in angle units and converted, so the radians returned carry that
// resolution.
float Atan2Units(float y, float x) { return jbAngleToRad(jbAngleAtan2(y, x)); }

} // namespace

// Angles come out in order of application: out->x about axis i, then j, then k. The signs fit
// cyclic axis triples such as (0, 1, 2) and (2, 0, 1).
void jbMatrixToEuler(jbVector* out, const jbMatrix* mat, int i, int j, int k)
{
    const float* m = mat->m;
    auto at = [m](int r, int c) { return m[4 * r + c]; };
    // e is the cosine of the middle angle for a pure rotation. Being a root it is not negative, so
    // the middle angle stays within a quarter turn either way.
    float e = jbSqrt(at(i, i) * at(i, i) + at(i, j) * at(i, j));
    jbVector r;
    if (e > 1.9073486e-6f) {
        r.x = Atan2Units(at(j, k), at(k, k));
        r.y = Atan2Units(-at(i, k), e);
        r.z = Atan2Units(at(i, j), at(i, i));
    } else {
        // With the middle angle at a quarter turn, the first and last axes line up and only their
        // combined turn is determined. The last angle is fixed at 0 and the first takes the whole
        // turn.
        r.x = Atan2Units(-at(k, j), at(j, j));
        r.y = Atan2Units(-at(i, k), e);
        r.z = 0.0f;
    }
    *out = r;
}

void jbMatrixToEulerXYZ(jbVector* out, const jbMatrix* m) { jbMatrixToEuler(out, m, 0, 1, 2); }

// The general form with axes (Z, X, Y) gives the angles about Z, X, Y in that order.
void jbMatrixToEulerZXY(jbVector* out, const jbMatrix* m)
{
    jbVector g;
    // g.x holds the Z angle, g.y the X angle and g.z the Y angle, so this puts each into the
    // component named after its axis.
    jbMatrixToEuler(&g, m, 2, 0, 1);
    *out = {g.y, g.z, g.x};
}

namespace {

// Goes through a matrix so that both orders share the extraction code. It writes four integers, so
// out needs room for the zero in the last one.
void QuatToEuler(int32_t out[4], const jbQuat* q, void (*toEuler)(jbVector*, const jbMatrix*))
{
    jbMatrix m;
    jbQuatToMatrix(&m, q);
    jbVector r;
    toEuler(&r, &m);
    out[0] = jbRadToAngle(r.x);
    out[1] = jbRadToAngle(r.y);
    out[2] = jbRadToAngle(r.z);
    out[3] = 0;
}

} // namespace

void jbQuatToEulerXYZ(int32_t out[4], const jbQuat* q) { QuatToEuler(out, q, jbMatrixToEulerXYZ); }
void jbQuatToEulerZXY(int32_t out[4], const jbQuat* q) { QuatToEuler(out, q, jbMatrixToEulerZXY); }
