// matrix_test.cpp -- row-vector conventions, rotation rules, products, inverses, projections, stack
#include "graphicscore/jbmatrix.h"

#include <gtest/gtest.h>

#include <cstring>

#include "graphicscore/jbstate.h"
#include "graphicscore/testkit/expect_testing.h"

namespace {

using jbtest::ExpectMatrixNear;

// Takes p by value so tests can pass a braced temporary, and writes to a separate local so the
// input and output of the transform never overlap.
jbVector Apply(const jbMatrix& m, jbVector p)
{
    jbVector out;
    jbPointTransform(&out, &m, &p);
    return out;
}

void ExpectNear(const jbVector& v, float x, float y, float z, float eps = 1e-6f)
{
    EXPECT_NEAR(v.x, x, eps);
    EXPECT_NEAR(v.y, y, eps);
    EXPECT_NEAR(v.z, z, eps);
}

// A general affine matrix: turned, scaled unevenly and moved.
jbMatrix SampleAffine()
{
    // The rows are scaled after the rotation is built, so under the row-vector convention a point
    // is scaled first, then turned, then moved. The translation is set last and stays unscaled at
    // (3, -4, 5).
    jbMatrix m;
    jbMakeRotationMatrixXYZ(&m, 0x1234, -0x2345, 0x3456);
    jbScaleMatrixRows(&m, 1.5f, 0.75f, 2.0f);
    jbVector t = {3, -4, 5};
    jbSetMatrixTranslation(&m, &t);
    return m;
}

TEST(JbMatrix, RotationsFollowTheRowVectorConvention)
{
    jbMatrix id, r;
    jbIdentityMatrix(&id);
    jbRotateMatrixZ(&r, &id, 0x4000);
    // A quarter turn (0x4000) about Z sends +X to +Y, so row 0, the image of the X axis, is (0, 1,
    // 0) and row 1 is (-1, 0, 0). The comparison is exact.
    const float rows[12] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(r.m[i], rows[i]) << i;
    }
    ExpectNear(Apply(r, {1, 0, 0}), 0, 1, 0);

    // XYZ: about X first, then Y.
    jbRotateMatrixXYZ(&r, &id, 0x4000, 0x4000, 0);
    // +Y turns to +Z about X, then +Z turns to +X about Y. With Y first, +Y would stay put and end
    // at +Z, so this point tells the two orders apart.
    ExpectNear(Apply(r, {0, 1, 0}), 1, 0, 0, 1e-4f);
    jbMatrix rx;
    jbMakeRotationMatrixX(&rx, 0x4000);
    ExpectNear(Apply(rx, {0, 1, 0}), 0, 0, 1, 1e-4f);
}

TEST(JbMatrix, EulerOrdersAreProductsOfSingleAxes)
{
    const int32_t ax = 0x1111, ay = -0x2222, az = 0x3333;
    jbMatrix rx, ry, rz, t, expect, got;
    jbMakeRotationMatrixX(&rx, ax);
    jbMakeRotationMatrixY(&ry, ay);
    jbMakeRotationMatrixZ(&rz, az);
    struct Case {
        // The angles are passed as X, Y, Z whatever the order of application; first, second and
        // third carry that order.
        void (*make)(jbMatrix*, int32_t, int32_t, int32_t);
        const jbMatrix *first, *second, *third;
    } cases[] = {
        {jbMakeRotationMatrixXYZ, &rx, &ry, &rz},
        {jbMakeRotationMatrixZXY, &rz, &rx, &ry},
        {jbMakeRotationMatrixXZY, &rx, &rz, &ry},
    };
    for (const Case& c : cases) {
        // jbMultiplyMatrixAB applies its first operand first, so chaining the products left to
        // right spells out the order named by the function.
        jbMultiplyMatrixAB(&t, c.first, c.second);
        jbMultiplyMatrixAB(&expect, &t, c.third);
        c.make(&got, ax, ay, az);
        ExpectMatrixNear(got, expect, 2e-6f);
    }
    // The node orders are the same operations in place.
    jbMatrix m = SampleAffine(), n = m;
    jbRotateMatrixOrderZXY(&m, ax, ay, az);
    jbRotateMatrixZXY(&n, &n, ax, ay, az);
    EXPECT_EQ(std::memcmp(&m, &n, sizeof m), 0);
}

TEST(JbMatrix, ZeroAngleRotationCopiesEverything)
{
    jbMatrix m = SampleAffine();
    // Values an affine matrix would not have in its fourth column, so a copy that skipped or
    // rebuilt that column would show up in the byte comparison.
    m.m[3] = 7;
    m.m[7] = 8;
    m.m[11] = 9;
    m.m[15] = 10;
    jbMatrix keep = m, out;
    jbRotateMatrixX(&m, &m, 0);
    EXPECT_EQ(std::memcmp(&m, &keep, sizeof m), 0);
    jbRotateMatrixX(&out, &m, 0);
    EXPECT_EQ(std::memcmp(&out, &keep, sizeof m), 0);
    // A real rotation in place leaves the fourth column alone; into another matrix it is affine.
    jbRotateMatrixY(&m, &m, 0x100);
    EXPECT_EQ(m.m[3], 7);
    EXPECT_EQ(m.m[15], 10);
    jbRotateMatrixY(&out, &keep, 0x100);
    EXPECT_EQ(out.m[3], 0);
    EXPECT_EQ(out.m[15], 1);
    // The rotation acts before the matrix it is applied to, so the translation row comes through
    // unchanged.
    EXPECT_EQ(out.m[13], keep.m[13]);
}

TEST(JbMatrix, ProductOrderAndTranslation)
{
    jbMatrix a, b, out;
    jbMakeTranslationMatrix(&a, 1, 0, 0);
    jbMakeScaleMatrix(&b, 2, 2, 2);
    jbMultiplyMatrix(&out, &a, &b); // b (the scale) first
    // The origin is unaffected by the scale and then moves by 1. The point at x = 1 becomes 1 * 2
    // + 1 = 3 here, against (1 + 1) * 2 = 4 when the translation comes first.
    ExpectNear(Apply(out, {0, 0, 0}), 1, 0, 0);
    ExpectNear(Apply(out, {1, 0, 0}), 3, 0, 0);
    jbMultiplyMatrixAB(&out, &a, &b); // a first
    ExpectNear(Apply(out, {1, 0, 0}), 4, 0, 0);

    // Out may be either input.
    jbMatrix m = SampleAffine(), s = m;
    // The same product is computed into a separate matrix and over its own input; equal bytes show
    // that no element is overwritten before it is read.
    jbMultiplyMatrix(&out, &m, &a);
    jbMultiplyMatrix(&s, &s, &a);
    EXPECT_EQ(std::memcmp(&out, &s, sizeof out), 0);

    // Translating is multiplying by a translation applied first, bit for bit.
    jbVector v = {0.3f, -1.7f, 2.9f};
    jbMatrix t, byMul, byTr;
    jbMakeTranslationMatrix(&t, v.x, v.y, v.z);
    jbMultiplyMatrix(&byMul, &m, &t);
    jbTranslateMatrix(&byTr, &m, &v);
    EXPECT_EQ(std::memcmp(&byMul, &byTr, sizeof byMul), 0);
    jbTranslateMatrixXYZ(&byTr, &m, v.x, v.y, v.z);
    EXPECT_EQ(std::memcmp(&byMul, &byTr, sizeof byMul), 0);
}

TEST(JbMatrix, Inverses)
{
    jbMatrix m, inv;
    jbMakeScaleMatrix(&m, 2, 4, 8);
    jbVector t = {2, 4, 8};
    jbSetMatrixTranslation(&m, &t);
    ASSERT_EQ(jbInverseMatrix(&inv, &m), 1);
    // The translation row of the inverse is the negated translation divided by the scale: -2/2,
    // -4/4 and -8/8 are all -1. Powers of two keep each value exact, so no tolerance is needed.
    const float expect[16] = {0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 0.125f, 0, -1, -1, -1, 1};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(inv.m[i], expect[i]) << i;
    }

    jbMatrix singular = SampleAffine();
    // A zero row makes the determinant zero. The inverse then returns 0 and clears all 16
    // elements, m[15] included, replacing the valid inverse left in inv above.
    singular.m[4] = singular.m[5] = singular.m[6] = 0;
    EXPECT_EQ(jbInverseMatrix(&inv, &singular), 0);
    for (float e : inv.m) {
        EXPECT_EQ(e, 0.0f);
    }

    jbMatrix a = SampleAffine(), prod, id;
    jbIdentityMatrix(&id);
    ASSERT_EQ(jbInverseMatrix(&inv, &a), 1);
    jbMultiplyMatrix(&prod, &a, &inv);
    ExpectMatrixNear(prod, id, 1e-5f);
    jbInverseMatrix(&a, &a); // in place
    EXPECT_EQ(std::memcmp(&a, &inv, sizeof a), 0);

    jbMatrix rigid, rinv;
    jbMakeRotationMatrixZXY(&rigid, 0x700, 0x1800, -0x2900);
    jbVector tr = {1, 2, 3};
    jbSetMatrixTranslation(&rigid, &tr);
    jbInverseRigidMatrix(&rinv, &rigid);
    jbInverseMatrix(&inv, &rigid);
    ExpectMatrixNear(rinv, inv, 1e-4f); // the polynomial rotation is orthonormal to about 4e-5
}

TEST(JbMatrix, Projections)
{
    jbMatrix p;
    jbPerspectiveMatrix(&p, 0x4000, 1, 1, 3);
    // A quarter-turn field of view gives a focal factor of 1. With near 1 and far 3, m[10] is
    // -1/(3-1) = -0.5 and m[14] is -1*3/(3-1) = -1.5; m[11] = -1 makes w equal to -z.
    const float expect[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -0.5f, -1, 0, 0, -1.5f, 0};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(p.m[i], expect[i]) << i;
    }
    jbSetProjectionScale(2.0f);
    jbPerspectiveMatrix(&p, 0x4000, 2, 1, 3);
    // The scale persists between calls, so it is put back to 1 before other projections are built.
    // While it is 2, m[5] halves to 0.5, and the aspect ratio of 2 halves m[0] again to 0.25.
    jbSetProjectionScale(1.0f);
    EXPECT_EQ(p.m[5], 0.5f);
    EXPECT_EQ(p.m[0], 0.25f);

    // Both projections map -near to depth -1 and -far to 0.
    jbMatrix o;
    jbOrthoMatrix(&o, -2, 2, -1, 1, 1, 11);
    struct Range {
        const jbMatrix* m;
        float n, f;
    } ranges[] = {{&p, 1, 3}, {&o, 1, 11}};
    for (const Range& r : ranges) {
        for (float z : {-r.n, -r.f}) {
            jbVector4 in = {0, 0, z, 1}, out;
            jbProjectPoint(&out, r.m, &in);
            // For the perspective matrix, z = -1 gives (0.5 - 1.5) / 1 = -1 and z = -3 gives (1.5
            // - 1.5) / 3 = 0.
            EXPECT_NEAR(out.z / out.w, z == -r.n ? -1.0f : 0.0f, 1e-6f) << z;
        }
    }
}

TEST(JbMatrix, ProjectPointDividesOnlyInFront)
{
    jbMatrix id;
    jbIdentityMatrix(&id);
    jbVector4 in = {4, 6, 1, 2}, out;
    jbProjectPoint(&out, &id, &in);
    EXPECT_EQ(out.x, 2);
    EXPECT_EQ(out.y, 3);
    EXPECT_EQ(out.w, 2);
    in = {4, 6, 1, 0.5f};
    jbProjectPoint(&out, &id, &in); // w < 1: times 2 - w
    // 4 * (2 - 0.5) = 6, while z keeps its value of 1 because the factor is not applied to it.
    EXPECT_EQ(out.x, 6);
    EXPECT_EQ(out.z, 1);
    jbProjectPoint(&in, &id, &in); // in place: w is 1 first
    EXPECT_EQ(in.x, 4);
    EXPECT_EQ(in.w, 1);
}

TEST(JbMatrix, AxisRotationAboutZIsTheZRotation)
{
    for (int32_t a : {0x0, 0x1000, 0x2345, -0x3000, 0x7FFF}) {
        jbMatrix axis, z;
        // The axis has length 5, so this also checks that it is normalized. The zero tolerance
        // demands equal elements.
        jbMakeAxisRotationMatrix(&axis, 0, 0, 5, a);
        jbMakeRotationMatrixZ(&z, a);
        ExpectMatrixNear(axis, z, 0.0f);
    }
    jbMatrix r, m = SampleAffine(), expect, rot;
    jbRotateMatrixAxis(&r, &m, 1, 1, 0, 0x1000);
    jbMakeAxisRotationMatrix(&rot, 1, 1, 0, 0x1000);
    // The axis rotation is applied before m, as with the other rotate functions.
    jbMultiplyMatrixAB(&expect, &rot, &m);
    ExpectMatrixNear(r, expect, 1e-6f);
}

TEST(JbMatrix, StackHoldsCapacityMinusOnePushes)
{
    jbMatrix buffer[4];
    jbMatrixStack st;
    // The bottom slot holds the identity from the start, which leaves three of the four slots for
    // pushes.
    jbInitMatrixStack(&st, buffer, 4);
    EXPECT_EQ(jbGetTopMatrix(&st)->m[0], 1.0f);
    jbMatrix m = SampleAffine();
    jbPushMatrix(&st, &m);
    jbPushMatrix(&st, nullptr); // copy of the top
    jbPushMatrix(&st, nullptr);
    EXPECT_EQ(st.depth, 3);
    EXPECT_EQ(std::memcmp(jbGetTopMatrix(&st), &m, sizeof m), 0);
    // The stack is full, so this push changes neither the depth nor the top.
    jbPushMatrix(&st, nullptr);
    EXPECT_EQ(st.depth, 3);
    EXPECT_EQ(st.top, &buffer[3]);
    EXPECT_EQ(jbPopMatrix(&st), 2);
    EXPECT_EQ(jbPopMatrix(&st), 1);
    EXPECT_EQ(jbPopMatrix(&st), 0);
    // Popping at depth 0 returns 0 again and leaves the top on the bottom slot.
    EXPECT_EQ(jbPopMatrix(&st), 0);
    EXPECT_EQ(st.top, &buffer[0]);
}

TEST(JbMatrix, NodeOperations)
{
    jbMatrix m = SampleAffine(), ref = m;
    jbTranslateMatrixLocal(&m, 1, 2, 3);
    jbVector local = Apply(ref, {1, 2, 3});
    // A local translation moves the origin to wherever the old matrix sent the offset, so rotation
    // and scale both affect it.
    ExpectNear({m.m[12], m.m[13], m.m[14]}, local.x, local.y, local.z, 1e-5f);
    // Row 2 had length 2 from the scale in SampleAffine and becomes a unit vector.
    jbNormalizeMatrixAxis(&m, 2);
    EXPECT_NEAR(m.m[8] * m.m[8] + m.m[9] * m.m[9] + m.m[10] * m.m[10], 1.0f, 1e-6f);
    jbMatrix c;
    jbIdentityMatrix(&c);
    jbCopyMatrixRotation(&c, &ref);
    // Only the 3x3 part is copied; the identity's zero translation survives although ref has 3
    // there.
    EXPECT_EQ(c.m[12], 0.0f);
    EXPECT_EQ(c.m[6], ref.m[6]);
    jbMatrix t;
    jbTransposeMatrix3(&t, &ref);
    EXPECT_EQ(t.m[1], ref.m[4]);
    // The transpose covers the 3x3 part alone and resets the translation instead of carrying it
    // over.
    EXPECT_EQ(t.m[12], 0.0f);
    EXPECT_EQ(t.m[15], 1.0f);
}

} // namespace
