// quat_test.cpp -- Euler orders against the matrices, products, blends, matrix round trips, Euler back
#include "graphicscore/jbquat.h"

#include <gtest/gtest.h>

#include <cmath>

#include "graphicscore/jbmath.h"
#include "graphicscore/testkit/expect_testing.h"

namespace {

using jbtest::ExpectMatrixNear;

// All components are compared with their sign, so q and -q count as different here although they
// stand for the same rotation. The default eps of 0 demands equal values, not just close ones.
void ExpectQuat(const jbQuat& q, float x, float y, float z, float w, float eps = 0.0f)
{
    EXPECT_NEAR(q.x, x, eps);
    EXPECT_NEAR(q.y, y, eps);
    EXPECT_NEAR(q.z, z, eps);
    EXPECT_NEAR(q.w, w, eps);
}

// Makes a unit quaternion from rough components. The result code of jbQuatNormalize is dropped, so
// the four inputs must not all be zero.
jbQuat Unit(float x, float y, float z, float w)
{
    jbQuat q = {x, y, z, w}, n;
    jbQuatNormalize(&n, &q);
    return n;
}

TEST(JbQuat, EulerOrdersAgreeWithTheMatrices)
{
    struct Order {
        void (*quat)(jbQuat*, int32_t, int32_t, int32_t);
        void (*matrix)(jbMatrix*, int32_t, int32_t, int32_t);
    } orders[] = {
        {jbQuatFromEulerXYZ, jbMakeRotationMatrixXYZ},
        {jbQuatFromEulerZXY, jbMakeRotationMatrixZXY},
        {jbQuatFromEulerXZY, jbMakeRotationMatrixXZY},
    };
    // Single-axis turns come first, so a failure there points at one axis; the mixed rows are the
    // ones that tell the orders apart. 0x4000 is a quarter turn and 0x8000 a half turn.
    const int32_t angles[][3] = {
        {0x1000, 0, 0},     {0, 0x2345, 0}, {0, 0, -0x3000}, {0x1111, -0x2222, 0x3333}, {-0x7000, 0x4000, 0x0123},
        {0x8000, 0x8000, 0}};
    for (const Order& o : orders) {
        for (const auto& a : angles) {
            jbQuat q;
            jbMatrix fromQuat, fromEuler;
            o.quat(&q, a[0], a[1], a[2]);
            jbQuatToMatrix(&fromQuat, &q);
            o.matrix(&fromEuler, a[0], a[1], a[2]);
            // Comparing matrices instead of quaternions leaves the sign of q out of it, since q
            // and -q give the same matrix.
            ExpectMatrixNear(fromQuat, fromEuler, 2e-4f);
        }
    }
    jbQuat q, r;
    jbIntVector iv = {0x1111, -0x2222, 0x3333};
    jbQuatFromEulerZXY(&q, iv.x, iv.y, iv.z);
    jbQuatFromIntVectorZXY(&r, &iv);
    // The vector overload must return exactly what the three-argument call returns, hence no
    // tolerance.
    ExpectQuat(r, q.x, q.y, q.z, q.w);
    jbVector rad = {jbAngleToRad(0x1000), jbAngleToRad(-0x2000), jbAngleToRad(0x3000)};
    jbQuatFromEulerRadXYZ(&r, &rad);
    jbQuatFromEulerXYZ(&q, 0x1000, -0x2000, 0x3000);
    ExpectQuat(r, q.x, q.y, q.z, q.w, 1e-4f);
    jbVector v;
    jbQuatVectorFromEulerRadXYZ(&v, &rad);
    EXPECT_NEAR(v.x, q.x, 1e-4f);
    EXPECT_NEAR(v.z, q.z, 1e-4f);
}

TEST(JbQuat, QuarterTurnAboutXUsesTheSinCosOfTheHalfAngle)
{
    jbQuat q;
    jbQuatFromEulerXYZ(&q, 0x4000, 0, 0);
    // A quarter turn needs the sine and cosine of 0x2000. Both expected values are the polynomial
    // results that jbSinCos gives for that angle, not 0.70710678, and the match is exact. Their
    // squares add up to about 1.000046, so the rotated vector below gets a tolerance of 1e-4.
    ExpectQuat(q, 0.707103193f, 0, 0, 0.707143068f);
    jbMatrix m;
    jbQuatToMatrix(&m, &q);
    // Sending +Y to +Z pins the direction of a positive turn about X; the opposite sense would
    // give -Z.
    jbVector y = {0, 1, 0}, out;
    jbPointRotate(&out, &m, &y);
    EXPECT_NEAR(out.x, 0, 1e-4f);
    EXPECT_NEAR(out.y, 0, 1e-4f);
    EXPECT_NEAR(out.z, 1, 1e-4f);

    jbQuat a;
    // The axis has length 3 on purpose: its length must drop out, leaving exactly the pure Z turn
    // of 0x1234.
    jbQuatFromAxisAngle(&a, 0, 0, 3, 0x1234);
    jbQuatFromEulerXYZ(&q, 0, 0, 0x1234);
    ExpectQuat(a, q.x, q.y, q.z, q.w);
    jbVector axis = {0, 0, 3};
    jbQuatFromAxisAngleB(&a, &axis, 0x1234);
    ExpectQuat(a, q.x, q.y, q.z, q.w);
}

TEST(JbQuat, ProductsAndMatrices)
{
    // With w = 2 the rotation part is scaled by the squared length, 4, while the corner element
    // m[15] stays 1. Callers that want a pure rotation have to pass a unit quaternion.
    jbQuat q2 = {0, 0, 0, 2};
    jbMatrix m;
    jbQuatToMatrix(&m, &q2); // no normalisation
    EXPECT_EQ(m.m[0], 4);
    EXPECT_EQ(m.m[5], 4);
    EXPECT_EQ(m.m[10], 4);
    EXPECT_EQ(m.m[15], 1);

    jbQuat a = Unit(0.1f, 0.2f, 0.3f, 0.9f), b = Unit(-0.4f, 0.1f, 0.2f, 0.7f), ab;
    jbQuatMultiply(&ab, &a, &b);
    jbMatrix ra, rb, rab, expect;
    jbQuatToMatrix(&ra, &a);
    jbQuatToMatrix(&rb, &b);
    jbQuatToMatrix(&rab, &ab);
    jbMultiplyMatrix(&expect, &ra, &rb); // R(b) x R(a)
    ExpectMatrixNear(rab, expect, 1e-6f);
    jbQuat ba;
    // The reversed product with swapped arguments has to equal jbQuatMultiply(a, b) exactly,
    // component by component.
    jbQuatMultiplyRev(&ba, &b, &a);
    ExpectQuat(ba, ab.x, ab.y, ab.z, ab.w);

    // Rotating a matrix by q is R(q) applied before it.
    jbMatrix base, rot;
    jbMakeTranslationMatrix(&base, 1, 2, 3);
    jbRotateMatrixQuat(&rot, &base, &a);
    jbMultiplyMatrixAB(&expect, &ra, &base);
    ExpectMatrixNear(rot, expect, 1e-6f);

    jbQuat inv, id;
    EXPECT_EQ(jbQuatInverse(&inv, &a), 1);
    jbQuatMultiply(&id, &a, &inv);
    ExpectQuat(id, 0, 0, 0, 1, 1e-6f);
    // A zero quaternion has no direction and no inverse. Both calls report 0 and clear the output;
    // out is preset to ones so that an output left untouched would fail.
    jbQuat zero = {0, 0, 0, 0}, out = {1, 1, 1, 1};
    EXPECT_EQ(jbQuatNormalize(&out, &zero), 0);
    ExpectQuat(out, 0, 0, 0, 0);
    out = {1, 1, 1, 1};
    EXPECT_EQ(jbQuatInverse(&out, &zero), 0);
    ExpectQuat(out, 0, 0, 0, 0);
}

TEST(JbQuat, FromMatrixRoundTrips)
{
    jbMatrix m;
    jbIdentityMatrix(&m);
    jbQuat q;
    jbQuatFromMatrix(&q, &m);
    ExpectQuat(q, 0, 0, 0, 1);
    // The diagonal 1, -1, -1 has trace -1, which makes w zero. A conversion that divided by w
    // would break down here, so x has to be the pivot.
    jbMakeScaleMatrix(&m, 1, -1, -1); // half a turn about X
    jbQuatFromMatrix(&q, &m);
    ExpectQuat(q, 1, 0, 0, 0);

    // Each branch of the largest-diagonal search.
    const jbQuat samples[] = {Unit(0.1f, 0.2f, 0.3f, 0.9f), Unit(0.9f, 0.1f, 0.2f, 0.1f), Unit(0.1f, 0.9f, 0.3f, 0.1f),
                              Unit(0.2f, 0.1f, 0.9f, -0.1f)};
    for (const jbQuat& s : samples) {
        jbQuatToMatrix(&m, &s);
        jbQuatFromMatrix(&q, &m);
        // A matrix cannot tell s from -s, so the conversion may return either. The sign of the dot
        // product picks the one to compare with: if q came back as -s, the dot is -1 and the
        // expected values are negated too.
        float sign = jbQuatDot(&q, &s) < 0 ? -1.0f : 1.0f;
        ExpectQuat(q, sign * s.x, sign * s.y, sign * s.z, sign * s.w, 2e-6f);
    }
}

TEST(JbQuat, BlendEndpointsAndShape)
{
    jbQuat q0 = Unit(0.1f, 0.2f, 0.3f, 0.9f), q1 = Unit(-0.4f, 0.1f, 0.2f, 0.7f), out;
    // The same rotation as q1 with all signs flipped. The dot of q0 and q1 is about 0.82, so with
    // neg it is about -0.82 and a blend has to flip one end to take the short way.
    jbQuat neg = {-q1.x, -q1.y, -q1.z, -q1.w};
    jbQuatBlend(&out, &q0, &q1, 0);
    ExpectQuat(out, q0.x, q0.y, q0.z, q0.w, 1e-7f);
    jbQuatBlend(&out, &q0, &q1, 1);
    ExpectQuat(out, q1.x, q1.y, q1.z, q1.w, 1e-7f);
    jbQuatBlend(&out, &q0, &neg, 1); // the shorter arc: -(-q1)
    ExpectQuat(out, q1.x, q1.y, q1.z, q1.w, 1e-7f);
    // 0.125 is exact in binary, so t reaches exactly 1 and both endpoints are covered in nine
    // passes.
    for (float t = 0; t <= 1.0f; t += 0.125f) {
        // With equal ends the arc is zero, where a weight of the form sin(t * angle) / sin(angle)
        // would be 0 / 0. The key itself must come back.
        jbQuatBlend(&out, &q0, &q0, t);
        ExpectQuat(out, q0.x, q0.y, q0.z, q0.w, 1e-7f);
        jbQuatBlend(&out, &q0, &q1, t);
        EXPECT_NEAR(jbQuatLength(&out), 1.0f, 1e-5f);
    }
    jbQuat id = {0, 0, 0, 1}, z = {0, 0, 1, 0};
    jbQuatBlend(&out, &id, &z, 0.5f);
    ExpectQuat(out, 0, 0, 0.70710678f, 0.70710678f, 1e-6f);
    // Identity and z are a half turn apart with a dot of 0, so both ways round are equally long.
    // jbQuatBlend and jbQuatSlerp go toward +z, jbQuatNlerp below toward -z, so swapping one for
    // another can reverse the motion.
    jbQuatSlerp(&out, &id, &z, 0.5f);
    ExpectQuat(out, 0, 0, 0.70710678f, 0.70710678f, 1e-4f);
    jbQuatNlerp(&out, &id, &z, 0.5f); // a dot of exactly 0 takes -q1
    ExpectQuat(out, 0, 0, -0.70710678f, 0.70710678f, 1e-6f);
    jbQuatNlerp(&out, &q0, &neg, 1); // toward -q1 when the dot is negative
    ExpectQuat(out, q1.x, q1.y, q1.z, q1.w, 1e-6f);
}

TEST(JbQuat, SquadAndItsTangent)
{
    jbQuat p = Unit(0.1f, 0, 0, 1), q = Unit(0.3f, 0.1f, 0, 1), a, b, out;
    jbQuat prev = Unit(0, 0, -0.2f, 1), next = Unit(0, 0.2f, 0.3f, 1);
    // The tangent call takes the previous key, the key itself and the next key. jbQuatSquad then
    // wants key, its tangent, the next key's tangent, next key, and must hit the keys at t = 0 and
    // t = 1 whatever the tangents are.
    jbQuatSquadTangent(&a, &prev, &p, &q);
    jbQuatSquadTangent(&b, &p, &q, &next);
    jbQuatSquad(&out, &p, &a, &b, &q, 0);
    ExpectQuat(out, p.x, p.y, p.z, p.w, 1e-6f);
    jbQuatSquad(&out, &p, &a, &b, &q, 1);
    ExpectQuat(out, q.x, q.y, q.z, q.w, 1e-6f);
    // On a great circle through evenly spaced keys the tangent is the key itself.
    jbQuat k0, k1, k2;
    // The neighbours lie 0x0800 to either side of k1, so their logarithms relative to k1 are
    // opposite and cancel.
    jbQuatFromEulerXYZ(&k0, 0, 0, 0x0800);
    jbQuatFromEulerXYZ(&k1, 0, 0, 0x1000);
    jbQuatFromEulerXYZ(&k2, 0, 0, 0x1800);
    jbQuatSquadTangent(&a, &k0, &k1, &k2);
    ExpectQuat(a, k1.x, k1.y, k1.z, k1.w, 2e-4f);

    // The length of v is about 0.37, well below pi, so the logarithm has one answer and returns v
    // with w = 0.
    jbVector v = {0.1f, -0.2f, 0.3f};
    jbQuat e, l;
    jbQuatExp(&e, &v);
    jbQuatLog(&l, &e);
    ExpectQuat(l, v.x, v.y, v.z, 0, 2e-4f);
    // A zero vector has no axis to divide by its length; the result must be exactly the identity.
    jbVector zero = {0, 0, 0};
    jbQuatExp(&e, &zero);
    ExpectQuat(e, 0, 0, 0, 1);
}

// Radians that come from whole 16-bit angles within one unit of the expected ones.
void ExpectAngles(const jbVector& r, const int32_t a[3])
{
    // One angle step, plus 0.1 percent so that a difference of exactly one step does not fail
    // through float rounding.
    const float unit = kJbAngleToRad * 1.001f;
    EXPECT_NEAR(r.x, jbAngleToRad(a[0]), unit);
    EXPECT_NEAR(r.y, jbAngleToRad(a[1]), unit);
    EXPECT_NEAR(r.z, jbAngleToRad(a[2]), unit);
}

TEST(JbQuat, EulerAnglesBackFromMatrices)
{
    // The Y and X angles stay well inside a quarter turn (the largest, 0x1800, is 33.75 degrees),
    // so each matrix has one Euler solution in that range and the input can be expected back.
    const int32_t angles[][3] = {{0x100, -0x200, 0x300}, {0x0800, 0x0400, -0x0C00}, {-0x1000, 0x1800, 0x0200}};
    for (const auto& a : angles) {
        jbMatrix m;
        jbVector r;
        jbMakeRotationMatrixXYZ(&m, a[0], a[1], a[2]);
        jbMatrixToEulerXYZ(&r, &m);
        ExpectAngles(r, a);
        jbMakeRotationMatrixZXY(&m, a[0], a[1], a[2]);
        jbMatrixToEulerZXY(&r, &m);
        ExpectAngles(r, a);

        jbQuat q;
        // Preset to 9 so that the check on back[3] proves the conversion writes a fourth element,
        // and writes it as 0.
        int32_t back[4] = {9, 9, 9, 9};
        jbQuatFromEulerXYZ(&q, a[0], a[1], a[2]);
        jbQuatToEulerXYZ(back, &q);
        EXPECT_NEAR(back[0], a[0], 2.0);
        EXPECT_NEAR(back[1], a[1], 2.0);
        EXPECT_NEAR(back[2], a[2], 2.0);
        EXPECT_EQ(back[3], 0);
        jbQuatFromEulerZXY(&q, a[0], a[1], a[2]);
        jbQuatToEulerZXY(back, &q);
        EXPECT_NEAR(back[2], a[2], 2.0);
    }
    // Gimbal lock: Y a quarter turn, Z taken as 0.
    jbMatrix m;
    jbVector r;
    // At this Y angle the X and Z turns share one axis and only their combination can be
    // recovered, so the split is a convention that callers may rely on.
    jbMakeRotationMatrixXYZ(&m, 0x0400, 0x4000, 0);
    jbMatrixToEulerXYZ(&r, &m);
    EXPECT_EQ(r.z, 0.0f);
    EXPECT_NEAR(jbRadToAngle(r.y), 0x4000, 1.0);
}

TEST(JbQuat, ShortestRotationBetweenVectors)
{
    jbVector a = {1, 0, 0}, b = {0, 1, 0};
    jbQuat q;
    jbQuatFromTwoVectors(&q, &a, &b);
    jbVector4 r;
    jbQuatRotateVector(&r, &q, &a);
    EXPECT_NEAR(r.x, 0, 1e-6f);
    EXPECT_NEAR(r.y, 1, 1e-6f);
    // The rotated vector comes back as a point, with w exactly 1.
    EXPECT_EQ(r.w, 1.0f);
}

} // namespace
