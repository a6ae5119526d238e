// animmath_test.cpp -- the runtime maths: matrix conventions, angles, random draws, projection
#include "anim/draw/animmath.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "graphicscore/jbmath.h"
#include "testing/testing.h"

namespace {

// Starting from identity matters to the helpers below: the runtime calls take the matrix in m as
// it is and work on top of it, so an unset m would leak into the result.
AnimMatrix Identity()
{
    AnimMatrix m;
    AnimMatrix_Identity(&m);
    return m;
}

AnimMatrix Translation(float x, float y, float z)
{
    AnimMatrix m = Identity();
    AnimMatrix_TranslateXYZ(&m, x, y, z, nullptr);
    return m;
}

AnimMatrix Scale(float s)
{
    AnimMatrix m = Identity();
    AnimMatrix_ScaleXYZ(&m, s, s, s, nullptr);
    return m;
}

// p is a by-value copy, so the caller's point stays as it was. With a null source the transform
// reads the point from its output argument, which makes this an in-place call.
AnimVec Apply(const AnimMatrix& m, AnimVec p)
{
    AnimMatrix_TransformPoint(&p, &m, nullptr);
    return p;
}

// An eps of 0 turns this into an exact comparison, because EXPECT_NEAR accepts a difference equal
// to its bound. The vector tests below rely on that.
void ExpectVec(const AnimVec& v, float x, float y, float z, float eps = 1e-5f)
{
    EXPECT_NEAR(v.x, x, eps);
    EXPECT_NEAR(v.y, y, eps);
    EXPECT_NEAR(v.z, z, eps);
}

// The tolerance is absolute and the same for the translation elements as for the rotation ones, so
// large translations need a larger eps than pure rotations.
void ExpectMatrixNear(const AnimMatrix& a, const AnimMatrix& b, float eps)
{
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(a.m[i], b.m[i], eps) << "element " << i;
    }
}

} // namespace

// Each row builds a matrix by the runtime's rules and names where the point (1, 0, 0) lands.
TEST(AnimMatrixTest, ConventionsAsACaseTable)
{
    struct Case {
        const char* rule;
        // A builder instead of a finished matrix: each row's calls run inside the loop, under the
        // trace that names its rule.
        std::function<AnimMatrix()> build;
        AnimVec lands;
    };
    const Case cases[] = {
        {"row vectors: translation in elements 12-14", [] { return Translation(10, 20, 30); }, {11, 20, 30}},
        {"local rotation acts before the existing translation",
         [] {
             // The quarter turn takes (1, 0, 0) to (0, 1, 0), then the old translation adds 10 on
             // x. If the turn acted after the translation, the point would end at (0, 11, 0).
             AnimMatrix m = Translation(10, 0, 0);
             AnimMatrix_RotateZ(&m, 0x4000, nullptr);
             return m;
         },
         {10, 1, 0}},
        {"local translation moves along the rotated axes",
         [] {
             // The 5 is added before the turn: (1, 0, 0) becomes (6, 0, 0) and then (0, 6, 0). A
             // move along the unrotated axes would give (5, 1, 0).
             AnimMatrix m = Identity();
             AnimMatrix_RotateZ(&m, 0x4000, nullptr);
             AnimMatrix_TranslateX(&m, 5, nullptr);
             return m;
         },
         {0, 6, 0}},
        {"Multiply(out, a, b) = b x a: b acts first",
         [] {
             // Scale first gives 1 x 2 + 10 = 12; translation first would give (1 + 10) x 2 = 22,
             // so the x value alone tells the two orders apart.
             AnimMatrix a = Translation(10, 0, 0), b = Scale(2), out;
             AnimMatrix_Multiply(&out, &a, &b);
             return out;
         },
         {12, 0, 0}},
        {"Multiply(out, a, null) = a x old out: a acts first",
         [] {
             AnimMatrix out = Translation(10, 0, 0), a = Scale(2);
             AnimMatrix_Multiply(&out, &a, nullptr);
             return out;
         },
         {12, 0, 0}},
        {"Multiply(out, a, null) is not old out x a",
         [] {
             // Here a is the translation, so it acts before the scale already in out: (1 + 10) x 2
             // = 22. The opposite order would give 12, as in the two rows above.
             AnimMatrix out = Scale(2), a = Translation(10, 0, 0);
             AnimMatrix_Multiply(&out, &a, nullptr);
             return out;
         },
         {22, 0, 0}},
        {"RotateXYZ turns about X, then Y, then Z",
         [] {
             // The X turn leaves a point on the X axis alone and the Y turn then takes it to -z.
             // With Y before X it would finish at (0, 1, 0).
             AnimMatrix m = Identity();
             AnimMatrix_RotateXYZ(&m, 0x4000, 0x4000, 0, nullptr);
             return m;
         },
         {0, 0, -1}},
        {"RotateZXY turns about Z, then X, then Y",
         [] {
             // The arguments stay in x, y, z order although the turns run Z, X, Y. Z takes the
             // point to +y, then X takes it to +z; turning X before Z would leave it at (0, 1, 0).
             AnimMatrix m = Identity();
             AnimMatrix_RotateZXY(&m, 0x4000, 0, 0x4000, nullptr);
             return m;
         },
         {0, 0, 1}},
        {"ScaleY scales only the Y row",
         [] {
             AnimMatrix m = Identity();
             AnimMatrix_ScaleY(&m, 3, nullptr);
             return m;
         },
         {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // The shared start point lies on the X axis, so a row can only show what happens to that
        // axis and to the translation.
        const AnimVec p = Apply(c.build(), {1, 0, 0});
        ExpectVec(p, c.lands.x, c.lands.y, c.lands.z);
    }
}

TEST(AnimMatrixTest, RowsInverseAndTranspose)
{
    AnimMatrix m = Translation(4, 5, 6);
    AnimMatrix_RotateX(&m, 0x1234, nullptr);
    AnimMatrix_ScaleXYZ(&m, 2, 3, 4, nullptr);

    AnimVec4 row;
    // Row 3 reads as zeros even though elements 12-14 hold the translation 4, 5, 6. Callers that
    // want the translation have to take it from the matrix itself.
    AnimMatrix_GetRow(&row, &m, 3);
    EXPECT_EQ(row.x, 0.0f);
    EXPECT_EQ(row.y, 0.0f);
    EXPECT_EQ(row.z, 0.0f);
    EXPECT_EQ(row.w, 0.0f);
    AnimMatrix_GetRow(&row, &m, 1);
    EXPECT_EQ(row.x, m.m[4]);
    EXPECT_EQ(row.z, m.m[6]);
    EXPECT_EQ(row.w, 0.0f);

    AnimMatrix inv, prod;
    AnimMatrix_Inverse(&inv, &m);
    // Rotation, uneven scale and translation are all present in m, so an inverse that handled only
    // pure rotations would not bring the product back to identity.
    AnimMatrix_Multiply(&prod, &m, &inv);
    ExpectMatrixNear(prod, Identity(), 1e-5f);

    AnimMatrix flat = Identity();
    // A zero on the diagonal makes the determinant 0, so there is no inverse. The result must then
    // be sixteen zeros, and inv still holds the earlier inverse, which proves that they are really
    // written.
    flat.m[10] = 0.0f;
    flat.m[12] = 3.0f;
    AnimMatrix_Inverse(&inv, &flat);
    for (float e : inv.m) {
        EXPECT_EQ(e, 0.0f);
    }

    AnimMatrix t;
    // Only the 3x3 part swaps rows and columns; the translation in element 12 is carried over
    // unchanged.
    AnimMatrix_TransposeRotation(&t, &m);
    EXPECT_EQ(t.m[1], m.m[4]);
    EXPECT_EQ(t.m[8], m.m[2]);
    EXPECT_EQ(t.m[12], m.m[12]);
    AnimMatrix rot = Identity();
    AnimMatrix_RotateY(&rot, 0x2345, nullptr);
    AnimVec v = {1, 2, 3}, back;
    // For a pure rotation the transpose is the inverse, so turning v and then applying the
    // transpose has to give v back. The null source in the second call reuses back as input.
    AnimMatrix_TransformDirection(&back, &rot, &v);
    AnimMatrix_TransformByTranspose(&back, &rot, nullptr);
    ExpectVec(back, 1, 2, 3, 2e-4f); // the polynomial sine is good to about 4e-5
}

TEST(AnimMatrixTest, ToAnglesSwitchesFormulaAtPoint0016)
{
    // Pitch near 90 degrees: the second formula gives the whole turn to x and z = 0.
    AnimMatrix m = Identity();
    // At a pitch of 90 degrees the x and z turns share one axis, so the matrix cannot tell them
    // apart and a single angle has to carry the sum.
    AnimMatrix_RotateXYZ(&m, 0x1000, 0x4000, 0, nullptr);
    AnimVec a;
    AnimMatrix_ToAngles(&a, &m);
    // The nudge of about a hundredth of an angle unit keeps a value just below a whole unit from
    // being cut down to the unit before it.
    EXPECT_EQ(Anim_RadToAngle(a.x + 1e-6f), 0x1000);
    EXPECT_EQ(Anim_RadToAngle(a.y + 1e-6f), 0x4000);
    EXPECT_EQ(a.z, 0.0f);

    AnimMatrix edge = Identity();
    // With m[0] at 0, the size of m[1] alone picks the formula: 0.0015 is under the limit and
    // yields z = 0, while 0.0017 is over it and yields a quarter turn.
    edge.m[0] = 0.0f;
    edge.m[1] = 0.0015f;
    AnimMatrix_ToAngles(&a, &edge);
    EXPECT_EQ(a.z, 0.0f);
    edge.m[1] = 0.0017f;
    AnimMatrix_ToAngles(&a, &edge);
    EXPECT_NEAR(a.z, 1.5707963f, 1e-4f);
    // Radians come back as whole angle units.
    EXPECT_EQ(a.z, static_cast<float>(AnimAngle_Atan2(0.0017f, 0.0f)) * kJbAngleToRad);
}

TEST(AnimMatrixTest, QuaternionRoundTrips)
{
    // Single-axis rows pin each axis and its sign; the last two mix the axes, where a wrong turn
    // order would show.
    const AnimVec3i angles[] = {
        {0x1000, 0, 0}, {0, 0x2000, 0}, {0, 0, 0x3000}, {1000, 2000, 3000}, {-5000, 7000, 12000}};
    for (const AnimVec3i& a : angles) {
        SCOPED_TRACE(a.x);
        AnimQuat q;
        AnimQuat_FromAngles(&q, &a);
        AnimMatrix fromQuat, direct = Identity();
        AnimQuat_ToMatrix(&fromQuat, &q);
        AnimMatrix_RotateXYZ(&direct, a.x, a.y, a.z, nullptr);
        ExpectMatrixNear(fromQuat, direct, 2e-4f);
        // The filler 9 shows that the fourth element is written as 0 and not just left alone.
        int32_t back[4] = {9, 9, 9, 9};
        AnimQuat_ToAngles(back, &q);
        // Two units are about 0.011 degrees, room for the rounding on the way through the
        // quaternion.
        EXPECT_NEAR(back[0], a.x, 2);
        EXPECT_NEAR(back[1], a.y, 2);
        EXPECT_NEAR(back[2], a.z, 2);
        EXPECT_EQ(back[3], 0);
    }
    AnimQuat axis;
    // The axis has length 5, so this matches the plain Z turn only if the axis is brought to unit
    // length first.
    AnimQuat_FromAxisAngleXYZ(&axis, 0, 0, 5, 0x4000);
    AnimMatrix m, rz = Identity();
    AnimQuat_ToMatrix(&m, &axis);
    AnimMatrix_RotateZ(&rz, 0x4000, nullptr);
    ExpectMatrixNear(m, rz, 1e-5f);
    AnimQuat c, prod;
    AnimQuat_Conjugate(&c, &axis);
    // A unit quaternion times its conjugate is the identity, w = 1 with no vector part. For
    // another length w would be the squared length.
    AnimQuat_Multiply(&prod, &axis, &c);
    EXPECT_NEAR(prod.w, 1.0f, 1e-6f);
    EXPECT_NEAR(prod.z, 0.0f, 1e-6f);
}

TEST(AnimMathTest, AnglesAndConversions)
{
    // One conversion for every caller: defined for NaN, the infinities and values beyond 32 bits.
    const float odd[] = {NAN, INFINITY, -INFINITY, 3e10f, -3e10f};
    for (float f : odd) {
        EXPECT_EQ(Anim_FloatToAngle(f), INT32_MIN);
    }
    // The fraction is cut towards zero, so -2.9 gives -2 and not -3.
    EXPECT_EQ(Anim_FloatToAngle(-2.9f), -2);
    // One radian is 65536 / (2 x pi), about 10430.38 units.
    EXPECT_EQ(Anim_RadToAngle(1.0f), 10430);
    EXPECT_EQ(AnimAngle_Sin(0x4000), 1.0f);
    EXPECT_EQ(AnimAngle_Cos(0), AnimAngle_Sin(0x4000));
    EXPECT_EQ(AnimAngle_Sin(0x12345), AnimAngle_Sin(0x2345)); // only the low 16 bits count
    EXPECT_NEAR(AnimAngle_Tan(0x2000), 1.0f, 1e-6f);
    // 0x6000 is 135 degrees, outside the quarter turn either side of zero. It folds to 180 - 135 =
    // 45 degrees, which has the same sine.
    EXPECT_NEAR(AnimAngle_ToSineRadians(0x6000), 3.14159265f - 0x6000 * kJbAngleToRad, 1e-6f);
    EXPECT_NEAR(std::sin(AnimAngle_ToSineRadians(0xE000)), AnimAngle_Sin(0xE000), 1e-4f);
    EXPECT_FLOAT_EQ(Anim_Frac(-2.75f), -0.75f);
    AnimVec3i d;
    AnimAngle_FromDirection(&d, 0, 1, 0); // straight up: pitch -90 degrees
    EXPECT_EQ(d.x, -0x4000);
    EXPECT_EQ(d.y, 0);
    AnimAngle_FromDirection(&d, 1, 0, 0);
    EXPECT_EQ(d.y, 0x4000);
}

TEST(AnimMathTest, VectorRules)
{
    AnimVec unit = {0, 1, 0}, zero = {0, 0, 0}, v = {3, 0, 4}, out = {9, 9, 9};
    AnimVec_Normalize(&out, &unit);
    ExpectVec(out, 0, 1, 0, 0);
    // A zero vector has no direction; it stays zero instead of turning into NaN through a division
    // by its length.
    AnimVec_Normalize(&zero, nullptr);
    ExpectVec(zero, 0, 0, 0, 0);
    AnimVec_Normalize(&v, nullptr);
    ExpectVec(v, 0.6f, 0, 0.8f);

    AnimVec x = {1, 0, 0}, y = {0, 1, 0}, c = x;
    AnimVec_Cross(&c, &y, nullptr); // out = out x a, out read before it is written
    ExpectVec(c, 0, 0, 1, 0);
    AnimVec s = {1, 2, 3};
    AnimVec_Sub(&s, &x, nullptr); // out = out - a
    ExpectVec(s, 0, 2, 3, 0);
    AnimVec3i a = {0, 10, -10}, b = {10, 20, 10}, l;
    // The blended components are cut towards zero: 0 to 10 at a quarter is 2.5 and gives 2, 10 to
    // 20 gives 12, and -10 to 10 gives -5.
    AnimVecI_Lerp(&l, &a, &b, 0.25f);
    EXPECT_EQ(l.x, 2);
    EXPECT_EQ(l.y, 12);
    EXPECT_EQ(l.z, -5);

    AnimVec3i w;
    AnimVec3i_Set(&w, 1, 2, 3);
    AnimVec3i_AddComponents(&w, -1, -2, -3);
    // The bitwise or is 0 only when the three components are 0, so one check covers them.
    EXPECT_EQ(w.x | w.y | w.z, 0);
    AnimVec3i big = {INT32_MAX, INT32_MIN, 0}, one = {1, 1, 1};
    int32_t r[4];
    AnimVec3i_Sum(r, &big, &one);
    EXPECT_EQ(r[0], INT32_MIN); // wraps
    // INT32_MIN has no positive counterpart in 32 bits, so its negation wraps back to itself.
    AnimVec3i_Negate(r, &big);
    EXPECT_EQ(r[1], INT32_MIN);
}

TEST(AnimMathTest, RandomDrawsUnderSrand)
{
    srand(7);
    for (int i = 0; i < 60000; ++i) {
        ASSERT_LT(AnimRand_Int(255), 255u);
    }
    EXPECT_EQ(AnimRand_Int(0), 0u); // a draw from nothing, not a division by zero
    // The bounds and anything between them cut down to 5, so this range has one possible result.
    EXPECT_EQ(AnimRand_IntRange(5.5f, 5.9f), 5);
    for (int i = 0; i < 2000; ++i) {
        const int32_t v = AnimRand_IntRange(-3.0f, 4.0f);
        ASSERT_TRUE(v >= -3 && v < 4) << v;
    }
    bool sawHalf = false;
    for (int i = 0; i < 5000; ++i) {
        // The sign of the argument picks the side of zero. Both ends are excluded: neither 0 nor
        // the full amount may come out.
        const float p = AnimRand_Spread(2.0f), n = AnimRand_Spread(-2.0f);
        ASSERT_NE(p, 2.0f);
        ASSERT_NE(n, -2.0f);
        ASSERT_TRUE(p > 0.0f && p < 2.0f);
        ASSERT_TRUE(n < 0.0f && n > -2.0f);
        sawHalf = sawHalf || p == 1.0f;
    }
    // The exact middle of the spread has to turn up at least once among the 5000 draws.
    EXPECT_TRUE(sawHalf);
    // The draws follow rand(): the same seed gives the same values.
    srand(99);
    const float first = AnimRand_Range(10.0f, 20.0f);
    srand(99);
    EXPECT_EQ(AnimRand_Range(10.0f, 20.0f), first);
}

TEST(AnimMathTest, PairSortLargestFirstWithoutDeepStack)
{
    // Zero and one element are the sizes with nothing to compare, and for zero the data pointer
    // may be null.
    for (int n : {0, 1, 5, 12, 100, 5000}) {
        std::vector<AnimPair> p(static_cast<size_t>(n));
        // Seeding with the size keeps each input repeatable, so a failing size can be run again
        // with the same keys.
        srand(static_cast<unsigned>(n));
        for (int i = 0; i < n; ++i) {
            p[static_cast<size_t>(i)] = {static_cast<uint32_t>(i), static_cast<float>(rand() % 50)};
        }
        AnimPair_SortDescending(p.data(), n);
        for (int i = 1; i < n; ++i) {
            ASSERT_GE(p[static_cast<size_t>(i - 1)].key, p[static_cast<size_t>(i)].key);
        }
    }
    // Equal keys and ascending input split nothing off at the mean: still sorted, no overflow.
    std::vector<AnimPair> same(3000, AnimPair{1, 4.0f});
    AnimPair_SortDescending(same.data(), 3000);
    std::vector<AnimPair> up(20000);
    for (int i = 0; i < 20000; ++i) {
        // The keys repeat after 977 entries, which gives long runs of duplicates. i * i stays
        // under 400 million, so the int product does not overflow.
        up[static_cast<size_t>(i)] = {0, static_cast<float>(i * i % 977)};
    }
    AnimPair_SortDescending(up.data(), 20000);
    for (size_t i = 1; i < up.size(); ++i) {
        ASSERT_GE(up[i - 1].key, up[i].key);
    }
}

// gluProject is the oracle: our y grows downwards from the top of the viewport.
TEST(AnimMathTest, ProjectToScreenMatchesGluProject)
{
    float dummyX = 0, dummyY = 0;
    // Without a render view there is nothing to project with, and the call reports that by
    // returning 0.
    Anim_SetRenderView(nullptr);
    const AnimVec origin = {0, 0, 0};
    EXPECT_EQ(Anim_ProjectToScreen(nullptr, &origin, &dummyX, &dummyY), 0);

    AnimRenderView env = {};
    env.width = 1024;
    env.height = 768;
    // A GL perspective: 45 degrees, 4:3, near 1, far 1000, in the row-vector storage.
    const float f = 1.0f / std::tan(0.3926991f), n = 1.0f, fa = 1000.0f;
    env.projection = {
        {f / (1024.0f / 768.0f), 0, 0, 0, 0, f, 0, 0, 0, 0, (fa + n) / (n - fa), -1, 0, 0, 2 * fa * n / (n - fa), 0}};
    AnimMatrix view = Identity();
    AnimMatrix_RotateY(&view, 0x0800, nullptr);
    AnimMatrix_TranslateXYZ(&view, 5, -3, -200, nullptr);
    // The environment holds a pointer to view, so view has to live as long as env is registered.
    env.view = &view;
    Anim_SetRenderView(&env);

    double model[16], proj[16];
    for (int i = 0; i < 16; ++i) {
        // Row-vector storage puts the numbers in the same order as GL's column-major arrays, so
        // the elements are copied straight across with no transpose.
        model[i] = view.m[i];
        proj[i] = env.projection.m[i];
    }
    const GLint viewport[4] = {0, 0, 1024, 768};
    const AnimVec points[] = {{0, 0, 0}, {30, 20, -10}, {-50, 5, 40}, {10, -40, 100}};
    for (const AnimVec& p : points) {
        float x = 0, y = 0;
        ASSERT_EQ(Anim_ProjectToScreen(nullptr, &p, &x, &y), 1);
        double wx, wy, wz;
        ASSERT_EQ(gluProject(p.x, p.y, p.z, model, proj, viewport, &wx, &wy, &wz), GL_TRUE);
        EXPECT_NEAR(x, wx, 0.01);
        // gluProject measures y from the bottom edge, so its result is subtracted from the
        // viewport height before comparing.
        EXPECT_NEAR(y, 768.0 - wy, 0.01);
    }
    // The registered view is a local of this test and must be dropped before it goes out of scope.
    Anim_SetRenderView(nullptr);
}

TEST(AnimMathTest, PrintfWritesAtMost67Characters)
{
    wztest::StderrCapture cap;
    // The text is 81 characters long, so the cut at 67 drops the last letters and the bar. The
    // second call then shows that a short line passes whole.
    Anim_Printf("%s|", std::string(80, 'a').c_str());
    Anim_Printf("[Vdk][Err]x%d\n", 5);
    EXPECT_EQ(cap.Take(), std::string(67, 'a') + "[Vdk][Err]x5\n");
}

TEST(AnimMathTest, MemoryHelpers)
{
    uint8_t b[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Source and target overlap by five bytes. A plain forward byte copy would spread the first 1
    // through the range; the correct result is 1, 1, 2, 3, 4, 5, 6, 8.
    Anim_MemMove(b + 1, b, 6);
    EXPECT_EQ(b[6], 6);
    Anim_Move16(b, b + 4, 3); // one whole 16-bit item
    EXPECT_EQ(b[0], 4);
    EXPECT_EQ(b[2], 2);
    // Only the low byte of each argument counts, so 0x102 fills two bytes and the third keeps its
    // 2.
    Anim_FillLowCount(b, 0x102, 0x1FF); // count 2, byte 0xFF
    EXPECT_EQ(b[1], 0xFF);
    EXPECT_EQ(b[2], 2);
    EXPECT_EQ(Anim_Swap32(0x11223344u), 0x44332211u);
    EXPECT_EQ(Anim_Swap16(0x1122), 0x2211);
    // One below INT32_MIN wraps round to INT32_MAX.
    EXPECT_EQ(Anim_Diff(INT32_MIN, 1), INT32_MAX);
}
