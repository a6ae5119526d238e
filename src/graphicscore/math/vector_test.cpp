// vector_test.cpp -- the calling forms' null-argument rules, normalisation rules, integer wrap
#include "graphicscore/jbvector.h"

#include <gtest/gtest.h>

namespace {

// Compares exactly, without a tolerance, so the cases below use inputs whose results are exact or
// correctly rounded floats.
void ExpectVec(const jbVector& v, float x, float y, float z)
{
    EXPECT_EQ(v.x, x);
    EXPECT_EQ(v.y, y);
    EXPECT_EQ(v.z, z);
}

TEST(JbVector, NullSecondInputsWorkOnTheOutput)
{
    jbVector out = {1, 2, 3}, a = {10, 20, 30};
    jbAddVector(&out, &a, nullptr);
    ExpectVec(out, 11, 22, 33);
    out = {1, 2, 3};
    jbSubVector(&out, &a, nullptr); // out - a, not a - out
    ExpectVec(out, -9, -18, -27);
    out = {1, 2, 3};
    // The null input makes the old output {1, 2, 3} the vector that is scaled.
    jbScaleVector(&out, 2, nullptr);
    ExpectVec(out, 2, 4, 6);

    jbVector x = {1, 0, 0}, y = {0, 1, 0};
    jbVectorCross(&out, &x, &y);
    ExpectVec(out, 0, 0, 1);
    out = {0, 1, 0};
    jbVector z = {0, 0, 1};
    jbVectorCross(&out, &z, nullptr); // (out as it was) x a
    ExpectVec(out, 1, 0, 0);
    jbPointCross(&x, &x, &y); // the point form may write over an input
    ExpectVec(x, 0, 0, 1);
}

TEST(JbVector, NormalisationRules)
{
    struct Case {
        jbVector in, out;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{0, 1, 0}, {0, 1, 0}},
        {{3, 0, 4}, {0.6f, 0, 0.8f}},
    };
    for (const Case& c : cases) {
        // The odd starting value makes the zero and unit cases meaningful: the input has to be
        // copied out, not merely skipped.
        jbVector out = {9, 9, 9};
        jbNormalizeVector(&out, &c.in);
        ExpectVec(out, c.out.x, c.out.y, c.out.z);
        jbVector self = c.in;
        jbNormalizeVectorSelf(&self);
        ExpectVec(self, c.out.x, c.out.y, c.out.z);
    }
    // two has l2 = 4, so its reciprocal root 0.5 brings it to length 1. out starts nonzero to show
    // that the zero case clears it.
    jbVector zero = {0, 0, 0}, two = {0, 0, 2}, out = {5, 5, 5};
    EXPECT_EQ(jbPointNormalizeB(&out, &zero), 0);
    ExpectVec(out, 0, 0, 0);
    EXPECT_EQ(jbPointNormalizeB(&out, &two), 1);
    ExpectVec(out, 0, 0, 1);
}

TEST(JbVector, LengthsLerpAndForms)
{
    jbVector a = {3, 4, 0}, p = {1, 1, 1}, q = {1, 1, 3};
    EXPECT_EQ(jbPointLength(&a), 5.0f);
    EXPECT_EQ(jbVectorLength(&a), 5.0f);
    EXPECT_EQ(jbPointDistance(&p, &q), 2.0f);
    EXPECT_EQ(jbPointDistanceSqB(&p, &q), 4.0f);

    jbVector out;
    // Both end points must come out exactly, with no rounding left over from the blend.
    jbLerpVector(&out, &p, &a, 0.0f);
    ExpectVec(out, 1, 1, 1);
    jbLerpVector(&out, &p, &a, 1.0f);
    ExpectVec(out, 3, 4, 0);

    jbVector v = {2, 4, 8};
    // Compares addresses: the in-place form has to return its own argument.
    EXPECT_EQ(jbVectorDivScalar(&v, 2), &v);
    ExpectVec(v, 1, 2, 4);
    ExpectVec(jbVectorNegated(&v), -1, -2, -4);
    // v is {1, 2, 4} by now, after the division by 2 above; the negation worked on a copy.
    ExpectVec(*jbVectorDivXYZ(&v, 1, 2, 4), 1, 1, 1);
    jbPointMadd(&out, &p, &q, 2);
    ExpectVec(out, 3, 3, 7);

    jbVector4 w = {1, 2, 3, 4};
    jbClearVector4(&w);
    EXPECT_EQ(w.w, 0.0f);
}

TEST(JbVector, IntegerTriplesWrap)
{
    // The last component has no positive counterpart in 32 bits, so negating it has to wrap back
    // to itself.
    jbIntVector v = {1, -2, INT32_MIN};
    jbIntVector n = jbIntVectorNegated(&v);
    EXPECT_EQ(n.x, -1);
    EXPECT_EQ(n.y, 2);
    EXPECT_EQ(n.z, INT32_MIN);
    jbIntVector big = {INT32_MAX, 0, 0}, one = {1, 1, 1};
    EXPECT_EQ(jbIntVectorAddTo(&big, &one)->x, INT32_MIN);
    // Starts from the INT32_MIN left by the line above and wraps the other way.
    EXPECT_EQ(jbIntVectorSubXYZ(&big, 1, 0, 0)->x, INT32_MAX);
}

} // namespace
