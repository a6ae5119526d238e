// geo_test.cpp -- geometry primitives as tables of cases, with brute-force cross-checks
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "framework/geo/vqgeo.h"

namespace {

// The fourth component stays zero.
jbVector4 P(float x, float y, float z) { return {x, y, z, 0.0f}; }
// Takes the ends by value, so that temporaries from P can be passed on by address.
VqGeoSegment Seg(jbVector4 a, jbVector4 b)
{
    VqGeoSegment s;
    VqGeoMakeSegment(&s, &a, &b);
    return s;
}
VqGeoTriangle Tri(jbVector4 a, jbVector4 b, jbVector4 c) { return {{a, b, c}}; }

// The do-while wrapper makes the three checks a single statement. The argument v is evaluated
// three times, so it should have no side effects. A tolerance of 0 demands exact equality.
#define EXPECT_VEC_NEAR(v, X, Y, Z, tol)                                                                               \
    do {                                                                                                               \
        EXPECT_NEAR((v).x, X, tol);                                                                                    \
        EXPECT_NEAR((v).y, Y, tol);                                                                                    \
        EXPECT_NEAR((v).z, Z, tol);                                                                                    \
    } while (0)

TEST(GeoSegments, PointToSegmentClampsToTheEnds)
{
    const VqGeoSegment s = Seg(P(0, 0, 0), P(4, 0, 0));
    // The middle two rows are 3-4-5 triangles measured from an end: (7, 4, 0) is 3 past x = 4 and
    // 4 to the side, which gives 5, while the infinite line would be only 4 away.
    struct Case {
        jbVector4 p;
        float dist;
        jbVector4 closest;
    } cases[] = {
        {P(2, 3, 0), 3.0f, P(2, 0, 0)},
        {P(7, 4, 0), 5.0f, P(4, 0, 0)},  // beyond the end
        {P(-3, 0, 4), 5.0f, P(0, 0, 0)}, // before the start
        {P(4, 0, 0), 0.0f, P(4, 0, 0)},
    };
    for (const Case& c : cases) {
        // Starts at a value that no row expects, so a closest point left unwritten fails the
        // check.
        jbVector4 got = P(9, 9, 9);
        EXPECT_FLOAT_EQ(VqGeoPointSegmentDistance(&c.p, &s, &got), c.dist);
        EXPECT_VEC_NEAR(got, c.closest.x, c.closest.y, c.closest.z, 1e-6);
    }
    // The closest point is optional, and the distance must come out the same without it.
    EXPECT_FLOAT_EQ(VqGeoPointSegmentDistance(&cases[0].p, &s, nullptr), 3.0f);
    const jbVector4 q = P(3, 1, 0);
    // The parameter is a fraction of the segment and not a length: (3, 1, 0) projects to x = 3 on
    // a segment 4 long.
    EXPECT_FLOAT_EQ(VqGeoLineParam(&q, &s), 0.75f);
}

TEST(GeoSegments, SegmentDistanceCasesAndReversal)
{
    // Each row gives the distance and the closest point on each segment. In the collinear row
    // every shared point from x = 1 to 2 is at distance zero, so expecting (1, 0, 0) fixes which
    // one is reported. The last two rows have zero-length segments, whose direction is zero.
    struct Case {
        const char* what;
        VqGeoSegment s1, s2;
        float dist;
        jbVector4 c1, c2;
    } cases[] = {
        {"crossing", Seg(P(-1, 0, 0), P(1, 0, 0)), Seg(P(0, -1, 0), P(0, 1, 0)), 0.0f, P(0, 0, 0), P(0, 0, 0)},
        {"skew", Seg(P(-1, 0, 0), P(1, 0, 0)), Seg(P(0, -1, 2), P(0, 1, 2)), 2.0f, P(0, 0, 0), P(0, 0, 2)},
        {"collinear overlap", Seg(P(0, 0, 0), P(2, 0, 0)), Seg(P(1, 0, 0), P(3, 0, 0)), 0.0f, P(1, 0, 0), P(1, 0, 0)},
        {"parallel apart", Seg(P(0, 0, 0), P(2, 0, 0)), Seg(P(3, 1, 0), P(5, 1, 0)), std::sqrt(2.0f), P(2, 0, 0),
         P(3, 1, 0)},
        {"end to middle", Seg(P(0, 0, 0), P(0, 0, 1)), Seg(P(-1, 0, 3), P(1, 0, 3)), 2.0f, P(0, 0, 1), P(0, 0, 3)},
        {"beyond both ends", Seg(P(0, 0, 0), P(1, 0, 0)), Seg(P(2, 1, 0), P(2, 3, 0)), std::sqrt(2.0f), P(1, 0, 0),
         P(2, 1, 0)},
        {"first is a point", Seg(P(2, 3, 0), P(2, 3, 0)), Seg(P(0, 0, 0), P(4, 0, 0)), 3.0f, P(2, 3, 0), P(2, 0, 0)},
        {"both points", Seg(P(0, 0, 0), P(0, 0, 0)), Seg(P(0, 3, 4), P(0, 3, 4)), 5.0f, P(0, 0, 0), P(0, 3, 4)},
    };
    for (const Case& c : cases) {
        // Swapping the ends of the second segment changes its origin and direction but not the set
        // of points, so the distance and both closest points must stay the same.
        for (int reversed = 0; reversed < 2; reversed++) {
            VqGeoSegment s2 = c.s2;
            if (reversed) { // the same segment from its other end
                const jbVector4 end = P(c.s2.origin.x + c.s2.direction.x, c.s2.origin.y + c.s2.direction.y,
                                        c.s2.origin.z + c.s2.direction.z);
                const jbVector4 start = c.s2.origin;
                s2 = Seg(end, start);
            }
            jbVector4 c1, c2;
            EXPECT_NEAR(VqGeoSegmentDistance(&c.s1, &s2, &c1, &c2), c.dist, 1e-5) << c.what << " " << reversed;
            EXPECT_VEC_NEAR(c1, c.c1.x, c.c1.y, c.c1.z, 1e-5);
            EXPECT_VEC_NEAR(c2, c.c2.x, c.c2.y, c.c2.z, 1e-5);
        }
    }
    const jbVector4 p = P(2, 3, 0);
    // Index 6 is the "first is a point" row, so a row inserted before it would change what is
    // compared here. The distance from a zero-length segment must match the plain point-to-segment
    // function, also with both outputs null.
    EXPECT_FLOAT_EQ(VqGeoSegmentDistance(&cases[6].s1, &cases[6].s2, nullptr, nullptr),
                    VqGeoPointSegmentDistance(&p, &cases[6].s2, nullptr));
}

// Checks the closed-form distance against the best of a 101 by 101 grid of point pairs, which
// involves none of the special cases of the real function.
TEST(GeoSegments, SegmentDistanceAgreesWithSampling)
{
    // The fixed seed makes a run repeatable. The order in which the arguments of P are evaluated
    // is left to the compiler, so the pairs may differ between builds; the checks hold for any
    // pair.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-3.0f, 3.0f);
    for (int k = 0; k < 40; k++) {
        const VqGeoSegment s1 = Seg(P(u(rng), u(rng), u(rng)), P(u(rng), u(rng), u(rng)));
        const VqGeoSegment s2 = Seg(P(u(rng), u(rng), u(rng)), P(u(rng), u(rng), u(rng)));
        jbVector4 c1, c2;
        const float got = VqGeoSegmentDistance(&s1, &s2, &c1, &c2);
        const int n = 100;
        float best = 1e9f;
        for (int i = 0; i <= n; i++) {
            for (int j = 0; j <= n; j++) {
                const float a = float(i) / n, b = float(j) / n;
                const float dx = s1.origin.x + a * s1.direction.x - s2.origin.x - b * s2.direction.x;
                const float dy = s1.origin.y + a * s1.direction.y - s2.origin.y - b * s2.direction.y;
                const float dz = s1.origin.z + a * s1.direction.z - s2.origin.z - b * s2.direction.z;
                best = std::fmin(best, std::sqrt(dx * dx + dy * dy + dz * dz));
            }
        }
        // The sample spacing of both segments added together. The nearest samples are at most half
        // a spacing from the true closest points, so the grid can overshoot the true distance by
        // at most half this value.
        const float step = (std::sqrt(s1.direction.x * s1.direction.x + s1.direction.y * s1.direction.y +
                                      s1.direction.z * s1.direction.z) +
                            std::sqrt(s2.direction.x * s2.direction.x + s2.direction.y * s2.direction.y +
                                      s2.direction.z * s2.direction.z)) /
                           n;
        // Each sample is a real pair of points on the segments, so the true minimum cannot be
        // above the best one; the small allowance covers rounding.
        EXPECT_LE(got, best + 1e-3f) << k;
        EXPECT_GE(got, best - step) << k;
        // The returned points must realise the returned distance, which catches a right distance
        // reported with the wrong points.
        EXPECT_NEAR(VqGeoPointDistance(&c1, &c2), got, 1e-4f);
        EXPECT_LT(VqGeoPointSegmentDistance(&c1, &s1, nullptr), 1e-3f); // both points lie on their segments
        EXPECT_LT(VqGeoPointSegmentDistance(&c2, &s2, nullptr), 1e-3f);
    }
}

TEST(GeoLines, NearLineRuleParallelTestAndPlanes)
{
    const VqGeoSegment xAxis = Seg(P(0, 0, 0), P(1, 0, 0));
    const jbVector4 near = P(5, 0.05f, 0), far = P(5, 0.2f, 0);
    jbVector4 foot;
    // A point 0.05 from the line is reported at exactly zero, while one at 0.2 keeps its real
    // distance. The foot at x = 5 lies well past the segment's end at x = 1, so the segment stands
    // for an infinite line here.
    EXPECT_EQ(VqGeoPointLineDistance(&near, &xAxis, &foot), 0.0f);
    EXPECT_NEAR(VqGeoPointLineDistance(&far, &xAxis, &foot), 0.2f, 1e-5);
    EXPECT_VEC_NEAR(foot, 5, 0, 0, 1e-6);

    // Opposite directions count as parallel and length does not matter, but a slope of 0.001 is
    // already enough to fail. The zero vector is parallel to nothing, not even to the x axis.
    struct Par {
        jbVector4 u, v;
        int32_t want;
    } pars[] = {
        {P(1, 2, 3), P(-2, -4, -6), 1}, {P(1, 0, 0), P(5, 0, 0), 1},   {P(1, 0, 0), P(1, 0.001f, 0), 0},
        {P(0, 1, 0), P(0, 0, 1), 0},    {P(1, 1, 0), P(-3, -3, 0), 1}, {P(1, 2, 0), P(2, 1, 0), 0},
        {P(0, 0, 0), P(1, 0, 0), 0},
    };
    for (const Par& p : pars) {
        EXPECT_EQ(VqGeoParallel(&p.u, &p.v), p.want) << p.u.x << "," << p.u.y << "," << p.u.z;
    }
    const VqGeoSegment yAxis = Seg(P(0, 0, 0), P(0, 2, 0));
    EXPECT_EQ(VqGeoPerpendicular(&xAxis, &yAxis), 1);
    EXPECT_EQ(VqGeoParallel(&xAxis, &yAxis), 0);

    const VqGeoPlane ground{P(0, 0, 2), P(0, 0, 5)}; // z = 2, normal of any length
    const jbVector4 above = P(1, 1, 5), below = P(1, 1, -1);
    // The distance has no sign: points 3 above and 3 below the plane both give 3 and share the
    // same foot.
    EXPECT_FLOAT_EQ(VqGeoPointPlaneDistance(&above, &ground, &foot), 3.0f);
    EXPECT_VEC_NEAR(foot, 1, 1, 2, 1e-6);
    EXPECT_FLOAT_EQ(VqGeoPointPlaneDistance(&below, &ground, &foot), 3.0f);
    EXPECT_VEC_NEAR(foot, 1, 1, 2, 1e-6);

    jbVector4 hit = P(9, 9, 9);
    // The segment ends at z = 4, above the plane, yet the hit at z = 2 is expected, because the
    // line is extended without limit. The result 0 means that line and plane meet.
    const VqGeoSegment down = Seg(P(1, 2, 6), P(1, 2, 4));
    EXPECT_EQ(VqGeoLinePlane(&down, &ground, &hit), 0.0f);
    EXPECT_VEC_NEAR(hit, 1, 2, 2, 1e-6);
    const VqGeoSegment flat = Seg(P(0, 0, 7), P(1, 0, 7));
    hit = P(9, 9, 9);
    // A parallel line never meets the plane, so the result is the gap, 7 - 2 = 5.
    EXPECT_FLOAT_EQ(VqGeoLinePlane(&flat, &ground, &hit), 5.0f);
    EXPECT_EQ(hit.x, 9.0f); // nothing written

    // The wall is the plane x + y = 3. Points common to it and the ground have z = 2 and
    // coordinates x and y that add up to 3, which the checks on the origin confirm without fixing
    // which point of the line is chosen.
    const VqGeoPlane wall{P(3, 0, 0), P(1, 1, 0)};
    VqGeoSegment line;
    EXPECT_EQ(VqGeoPlanePlane(&ground, &wall, &line), 0.0f);
    EXPECT_NEAR(line.origin.z, 2.0f, 1e-6); // the line lies in both planes
    EXPECT_NEAR(line.origin.x + line.origin.y, 3.0f, 1e-5);
    EXPECT_NEAR(line.direction.z, 0.0f, 1e-6);
    // These planes are y + z = 0 and x = 4. Their common line crosses z = 0 at (4, 0, 0), so here
    // the chosen origin is fully determined.
    const VqGeoPlane slope{P(0, 0, 0), P(0, 1, 1)};
    const VqGeoPlane side{P(4, 0, 0), P(1, 0, 0)};
    EXPECT_EQ(VqGeoPlanePlane(&slope, &side, &line), 0.0f);
    EXPECT_NEAR(line.origin.z, 0.0f, 1e-6); // its point with z = 0
    EXPECT_NEAR(line.origin.x, 4.0f, 1e-6);
    EXPECT_NEAR(line.origin.y, 0.0f, 1e-6);
    // Facing normals still make parallel planes, and the result is then the distance between them,
    // 7 - 2 = 5.
    const VqGeoPlane ceiling{P(0, 0, 7), P(0, 0, -1)};
    EXPECT_FLOAT_EQ(VqGeoPlanePlane(&ground, &ceiling, &line), 5.0f);
    EXPECT_EQ(line.direction.x, 0.0f);

    jbVector4 c1, c2;
    const VqGeoSegment l2 = Seg(P(5, -1, 3), P(5, 1, 3));
    EXPECT_FLOAT_EQ(VqGeoLineLine(&xAxis, &l2, &c1, &c2), 3.0f); // infinite lines: beyond the segments
    EXPECT_VEC_NEAR(c1, 5, 0, 0, 1e-5);
    EXPECT_VEC_NEAR(c2, 5, 0, 3, 1e-5);
    // This line runs parallel to the x axis but in the opposite direction. No single closest pair
    // exists, so only the distance of 4 is returned and c1 keeps its marker value.
    const VqGeoSegment l3 = Seg(P(0, 4, 0), P(-1, 4, 0));
    c1 = P(9, 9, 9);
    EXPECT_FLOAT_EQ(VqGeoLineLine(&xAxis, &l3, &c1, &c2), 4.0f);
    EXPECT_EQ(c1.x, 9.0f);
}

TEST(GeoTriangles, PointInTriangleInEveryPlane)
{
    // One triangle, laid into the xy, xz, yz and an oblique plane; (a, b) are in-plane coordinates.
    struct Frame {
        const char* name;
        jbVector4 o, u, v;
    } frames[] = {
        {"xy", P(0, 0, 1), P(1, 0, 0), P(0, 1, 0)},
        {"xz", P(0, 2, 0), P(1, 0, 0), P(0, 0, 1)},
        {"yz", P(-1, 0, 0), P(0, 1, 0), P(0, 0, 1)},
        {"oblique", P(1, 1, 1), P(1, 1, 0), P(0, 1, 1)},
    };
    // In these coordinates the triangle is a >= 0, b >= 0 and a + b <= 4, with its border
    // included. So (2, 2) on the slanted edge is in, and (3, 2) with a sum of 5 is out.
    struct In {
        float a, b;
        int32_t want;
    } points[] = {
        {0, 0, 1}, {4, 0, 1}, {0, 4, 1},  {1, 1, 1},  {2, 0, 1}, {2, 2, 1}, // vertices, edges, inside
        {0, 2, 1}, {3, 2, 0}, {-1, 1, 0}, {1, -1, 0}, {5, 0, 0}, {0, 5, 0},
    };
    for (const Frame& f : frames) {
        // Maps in-plane coordinates to space. The first three frames each hold a different
        // coordinate constant and the oblique one holds none, so a method that always ignored the
        // same coordinate would fail in one of them.
        auto at = [&](float a, float b) {
            return P(f.o.x + a * f.u.x + b * f.v.x, f.o.y + a * f.u.y + b * f.v.y, f.o.z + a * f.u.z + b * f.v.z);
        };
        const VqGeoTriangle t = Tri(at(0, 0), at(4, 0), at(0, 4));
        for (const In& p : points) {
            const jbVector4 q = at(p.a, p.b);
            EXPECT_EQ(VqGeoPointInTriangle(&q, &t), p.want) << f.name << " (" << p.a << ", " << p.b << ")";
        }
    }
    jbVector4 n;
    const VqGeoTriangle t = Tri(P(0, 0, 0), P(2, 0, 0), P(0, 3, 0));
    VqGeoTriangleNormal(&n, &t);
    // The normal is not scaled to unit length: (2, 0, 0) x (0, 3, 0) is (0, 0, 6), twice the
    // triangle's area. The values are whole numbers, so exact equality is asked for.
    EXPECT_VEC_NEAR(n, 0, 0, 6, 0);
}

TEST(GeoTriangles, PointsOnSegmentsAndTrianglesWithDegenerateCases)
{
    const VqGeoSegment s = Seg(P(0, 0, 0), P(2, 2, 0));
    // (3, 3) is on the line but past the end, and (1, 1.5) is between the ends but off the line,
    // so each failing row breaks one condition.
    struct OnSeg {
        jbVector4 p;
        int32_t want;
    } onSegs[] = {{P(0, 0, 0), 1}, {P(1, 1, 0), 1}, {P(2, 2, 0), 1}, {P(3, 3, 0), 0}, {P(1, 1.5f, 0), 0}};
    for (const OnSeg& c : onSegs) {
        EXPECT_EQ(VqGeoPointOnSegment(&c.p, &s), c.want) << c.p.x << "," << c.p.y;
    }

    // Collapsed triangles follow other rules than proper ones. A point triangle accepts 0.005 away
    // and rejects 0.02, whereas a proper triangle already rejects a point 0.001 off its plane.
    // Three corners in a row act as the segment from x = 0 to 4.
    struct OnTri {
        const char* what;
        VqGeoTriangle t;
        jbVector4 p;
        int32_t want;
    } onTris[] = {
        {"proper, inside", Tri(P(0, 0, 0), P(4, 0, 0), P(0, 4, 0)), P(1, 1, 0), 1},
        {"proper, off the plane", Tri(P(0, 0, 0), P(4, 0, 0), P(0, 4, 0)), P(1, 1, 0.001f), 0},
        {"point triangle, near", Tri(P(1, 1, 1), P(1, 1, 1), P(1, 1, 1)), P(1.005f, 1, 1), 1},
        {"point triangle, away", Tri(P(1, 1, 1), P(1, 1, 1), P(1, 1, 1)), P(1.02f, 1, 1), 0},
        {"line triangle, on", Tri(P(0, 0, 0), P(2, 0, 0), P(4, 0, 0)), P(3, 0, 0), 1},
        {"line triangle, beyond", Tri(P(0, 0, 0), P(2, 0, 0), P(4, 0, 0)), P(5, 0, 0), 0},
    };
    for (const OnTri& c : onTris) {
        EXPECT_EQ(VqGeoPointOnTriangle(&c.p, &c.t), c.want) << c.what;
    }
}

TEST(GeoTriangles, SegmentAgainstTriangle)
{
    const VqGeoTriangle t = Tri(P(0, 0, 0), P(4, 0, 0), P(0, 4, 0));
    // The misses put the nearest point in different places: inside the face in "stops short", at
    // the corner (4, 0, 0) in "beside the triangle", on the edge x = 0 in "parallel beside" (9 +
    // 0.25), and at the corner (0, 0, 0) in "past a vertex" (1 + 1 + 0.25).
    struct Case {
        const char* what;
        VqGeoSegment s;
        int32_t hit;
        float dist;
    } cases[] = {
        {"crossing", Seg(P(1, 1, -1), P(1, 1, 1)), 1, 0.0f},
        {"stops short", Seg(P(1, 1, 3), P(1, 1, 1)), 0, 1.0f},
        {"beside the triangle", Seg(P(5, 0, -1), P(5, 0, 1)), 0, 1.0f},
        {"parallel above", Seg(P(1, 1, 2), P(2, 1, 2)), 0, 2.0f},
        {"parallel beside", Seg(P(-3, 2, 0.5f), P(-3, 3, 0.5f)), 0, std::sqrt(9.25f)},
        {"past a vertex", Seg(P(-1, -1, 2), P(-1, -1, 0.5f)), 0, std::sqrt(2.25f)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VqGeoSegmentTriangleHit(&c.s, &t), c.hit) << c.what;
        // A distance is never negative, so this start value shows whether d was written; a
        // crossing must set it to 0.
        float d = -1.0f;
        EXPECT_EQ(VqGeoSegmentTriangleDistance(&c.s, &t, &d), c.hit) << c.what;
        EXPECT_NEAR(d, c.dist, 1e-5) << c.what;
        // The hit result must not depend on whether the distance is asked for.
        EXPECT_EQ(VqGeoSegmentTriangleDistance(&c.s, &t, nullptr), c.hit) << c.what;
    }
    // A segment lying in the plane: meets when it reaches the triangle.
    const VqGeoSegment inPlane = Seg(P(-1, 1, 0), P(1, 1, 0));
    const VqGeoSegment inPlaneAway = Seg(P(-3, 1, 0), P(-2, 1, 0));
    EXPECT_EQ(VqGeoSegmentTriangleHit(&inPlane, &t), 1);
    EXPECT_EQ(VqGeoSegmentTriangleHit(&inPlaneAway, &t), 0);
    float d = -1.0f;
    EXPECT_EQ(VqGeoSegmentTriangleDistance(&inPlaneAway, &t, &d), 0);
    // The segment ends at x = -2 and the nearest edge of the triangle is x = 0, both within the
    // same plane.
    EXPECT_NEAR(d, 2.0f, 1e-5);
    // A degenerate (line) triangle is met along its longest edge.
    const VqGeoTriangle line = Tri(P(0, 0, 0), P(1, 0, 0), P(3, 0, 0));
    // Crosses at x = 2, which is past the edge from 0 to 1, so testing the first edge alone would
    // miss it.
    const VqGeoSegment across = Seg(P(2, -1, 0), P(2, 1, 0));
    EXPECT_EQ(VqGeoSegmentTriangleHit(&across, &line), 1);
}

// The unit cube [0,1]^3 in the corner order whose face normals point outward.
VqGeoCornerBox UnitCube(float dx = 0, float dy = 0, float dz = 0)
{
    // Corners 0 to 3 go round the face z = 0, and 4 to 7 repeat them at z = 1. The order matters:
    // corners 0, 1, 2 give the normal (0, 0, -1), which points out of the box, and going round the
    // other way would turn it inward.
    const float c[8][3] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 1}, {1, 1, 1}, {1, 0, 1}};
    VqGeoCornerBox b;
    for (int i = 0; i < 8; i++) {
        b.corner[i] = P(c[i][0] + dx, c[i][1] + dy, c[i][2] + dz);
    }
    return b;
}

TEST(GeoBounds, BoxesCapsulesAndSpheres)
{
    jbVector4 mx, mn;
    // The second edge points down in y and the third slants in x and z, so the extremes come from
    // different corners: the largest x is 1 + 2 + 1 = 4 and the smallest y is 1 - 3 = -2.
    const VqGeoBox box{P(1, 1, 1), P(2, 0, 0), P(0, -3, 0), P(1, 0, 1)};
    VqGeoBoxBounds(&box, &mx, &mn);
    EXPECT_VEC_NEAR(mx, 4, 1, 2, 0);
    EXPECT_VEC_NEAR(mn, 1, -2, 1, 0);
    const VqGeoCornerBox cube = UnitCube(2, 0, -1);
    // Each bound can be asked for alone by passing null for the other.
    VqGeoCornerBounds(&cube, &mx, nullptr);
    EXPECT_VEC_NEAR(mx, 3, 1, 0, 0);
    VqGeoCornerBounds(&cube, nullptr, &mn);
    EXPECT_VEC_NEAR(mn, 2, 0, -1, 0);
    // The axis falls in y while it rises in x, so neither end holds all the maxima: x comes from
    // the second end and y from the first, each widened by 0.5.
    const VqGeoCapsule cap{P(0, 5, 0), P(2, 1, 0), 0.5f};
    VqGeoCapsuleBounds(&cap, &mx, &mn);
    EXPECT_VEC_NEAR(mx, 2.5f, 5.5f, 0.5f, 0);
    EXPECT_VEC_NEAR(mn, -0.5f, 0.5f, -0.5f, 0);
    const VqGeoSphere sph{P(1, 2, 3), 2.0f};
    VqGeoSphereBounds(&sph, &mx, nullptr);
    EXPECT_VEC_NEAR(mx, 3, 4, 5, 0);
    VqGeoSphereBounds(&sph, nullptr, &mn);
    EXPECT_VEC_NEAR(mn, -1, 0, 1, 0);
}

TEST(GeoOverlaps, SpheresAndCapsulesWithPushOut)
{
    const VqGeoSphere a{P(0, 0, 0), 1.0f}, b{P(1.5f, 0, 0), 1.0f}, far{P(3, 0, 0), 0.5f};
    EXPECT_EQ(VqGeoSphereSphere(&a, &b), 1);
    EXPECT_EQ(VqGeoSphereSphere(&a, &far), 0);
    jbVector4 pos = P(0, 0, 0);
    // The first sphere is the one being moved. It goes from x = 1.5 to x = 2, the sum of the
    // radii, and the second one stays at the origin.
    EXPECT_EQ(VqGeoSphereSphereResolve(&b, &a, &pos), 1);
    EXPECT_VEC_NEAR(pos, 2, 0, 0, 1e-6);
    const VqGeoSphere same{P(0, 0, 0), 0.5f};
    EXPECT_EQ(VqGeoSphereSphereResolve(&same, &a, &pos), 1);
    EXPECT_VEC_NEAR(pos, 0, 1.5f, 0, 1e-6); // equal centres push along +y
    // On a miss the function returns before it writes a position, so null can be passed here.
    EXPECT_EQ(VqGeoSphereSphereResolve(&far, &a, nullptr), 0);

    const VqGeoCapsule cap{P(0, 0, 0), P(4, 0, 0), 1.0f};
    // The combined reach is the sphere's radius plus 1. In the first row it is 2, so the centre
    // moves from y = 1.5 to y = 2. On the axis there is no direction to push along, so the sphere
    // goes straight up by 1.5.
    struct Case {
        const char* what;
        VqGeoSphere s;
        int32_t want;
        jbVector4 pos;
    } cases[] = {
        {"beside the axis", {P(2, 1.5f, 0), 1.0f}, 1, P(2, 2, 0)},
        {"beyond an end, touching", {P(5.5f, 0, 0), 1.0f}, 1, P(6, 0, 0)},
        {"beyond an end, apart", {P(4.5f, 1.8f, 0), 0.5f}, 0, P(0, 0, 0)},
        {"far from the axis", {P(2, 3, 0), 0.5f}, 0, P(0, 0, 0)},
        {"on the axis", {P(1, 0, 0), 0.5f}, 1, P(1, 1.5f, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VqGeoSphereCapsule(&c.s, &cap), c.want) << c.what;
        // Rows that miss expect zero, which is the starting value, so they also check that the
        // position is left alone.
        jbVector4 got = P(0, 0, 0);
        EXPECT_EQ(VqGeoSphereCapsuleResolve(&c.s, &cap, &got), c.want) << c.what;
        EXPECT_VEC_NEAR(got, c.pos.x, c.pos.y, c.pos.z, 1e-5);
    }

    const VqGeoCapsule c2{P(2, 1.5f, -2), P(2, 1.5f, 2), 0.75f};
    const VqGeoCapsule c3{P(2, 3, -2), P(2, 3, 2), 0.75f};
    EXPECT_EQ(VqGeoCapsuleCapsule(&cap, &c2), 1);
    EXPECT_EQ(VqGeoCapsuleCapsule(&cap, &c3), 0);
    jbVector4 push = P(9, 9, 9);
    // The vector moves the first capsule. The axes are 1.5 apart and the radii add up to 1.75, so
    // c2 must rise by 0.25.
    EXPECT_EQ(VqGeoCapsulePenetration(&c2, &cap, &push), 1);
    EXPECT_VEC_NEAR(push, 0, 0.25f, 0, 1e-5);
    EXPECT_EQ(VqGeoCapsulePenetration(&cap, &c3, &push), 0);
    // A miss clears the vector left by the previous call, unlike the resolve functions, which
    // leave their output unchanged.
    EXPECT_VEC_NEAR(push, 0, 0, 0, 0);
}

TEST(GeoOverlaps, CornerBoxesAgainstSpheresCapsulesAndBoxes)
{
    const VqGeoCornerBox cube = UnitCube();
    // Each kind of contact appears with radii on both sides of the limit. The edge rows share a
    // centre sqrt(0.5), about 0.707, from the edge, so 0.8 reaches it and 0.6 does not. The corner
    // row is sqrt(0.12), about 0.35, away.
    struct SphereCase {
        const char* what;
        VqGeoSphere s;
        int32_t want;
    } spheres[] = {
        {"inside", {P(0.5f, 0.5f, 0.5f), 0.1f}, 1},
        {"touching a face", {P(0.5f, 0.5f, 1.4f), 0.5f}, 1},
        {"off a face", {P(0.5f, 0.5f, 1.6f), 0.5f}, 0},
        {"near an edge", {P(1.5f, 1.5f, 0.5f), 0.8f}, 1},
        {"off an edge", {P(1.5f, 1.5f, 0.5f), 0.6f}, 0},
        {"around a corner", {P(1.2f, 1.2f, 1.2f), 0.5f}, 1},
        {"far", {P(5, 5, 5), 1.0f}, 0},
    };
    for (const SphereCase& c : spheres) {
        EXPECT_EQ(VqGeoBoxSphere(&cube, &c.s), c.want) << c.what;
    }

    // The "wholly inside" axis stays at least 0.4 from every face with a radius of only 0.05, so
    // no surface distance can find it and the inside test has to. The last two rows have equal
    // ends and go through the sphere test instead.
    struct CapsuleCase {
        const char* what;
        VqGeoCapsule c;
        int32_t want;
    } capsules[] = {
        {"through the box", {P(-1, 0.5f, 0.5f), P(2, 0.5f, 0.5f), 0.1f}, 1},
        {"passing close", {P(-1, 0.5f, 1.2f), P(2, 0.5f, 1.2f), 0.3f}, 1},
        {"passing by", {P(-1, 0.5f, 1.5f), P(2, 0.5f, 1.5f), 0.3f}, 0},
        {"wholly inside", {P(0.4f, 0.5f, 0.5f), P(0.6f, 0.5f, 0.5f), 0.05f}, 1},
        {"a point near a face", {P(0.5f, 0.5f, 1.2f), P(0.5f, 0.5f, 1.2f), 0.3f}, 1},
        {"a point away", {P(0.5f, 0.5f, 2.0f), P(0.5f, 0.5f, 2.0f), 0.3f}, 0},
    };
    for (const CapsuleCase& c : capsules) {
        EXPECT_EQ(VqGeoBoxCapsule(&cube, &c.c), c.want) << c.what;
    }

    struct BoxCase {
        const char* what;
        VqGeoCornerBox b;
        int32_t want;
    } boxes[] = {
        {"overlapping", UnitCube(0.5f, 0.5f, 0.5f), 1},
        {"sharing a face", UnitCube(1, 0, 0), 1},
        {"apart", UnitCube(1.5f, 0, 0), 0},
        {"same", UnitCube(), 1},
    };
    // The result must not depend on which box comes first. In the row that shares a face, the
    // common corners lie exactly on the planes, which counts as overlap.
    for (const BoxCase& c : boxes) {
        EXPECT_EQ(VqGeoBoxBox(&cube, &c.b), c.want) << c.what;
        EXPECT_EQ(VqGeoBoxBox(&c.b, &cube), c.want) << c.what;
    }
}

TEST(GeoOverlaps, OrientedBoxes)
{
    // A unit cube centred on the origin, given by its lowest corner and three edges.
    const VqGeoBox a{P(-0.5f, -0.5f, -0.5f), P(1, 0, 0), P(0, 1, 0), P(0, 0, 1)};
    struct SphereCase {
        VqGeoSphere s;
        int32_t want;
    } spheres[] = {
        {{P(0, 0, 0), 0.1f}, 1},  {{P(1.2f, 0, 0), 0.75f}, 1}, {{P(1.2f, 0, 0), 0.6f}, 0},
        {{P(1, 1, 0), 0.75f}, 1}, {{P(1, 1, 0), 0.7f}, 0}, // sqrt(0.5) from the edge
    };
    for (const SphereCase& c : spheres) {
        EXPECT_EQ(VqGeoObbSphere(&a, &c.s), c.want) << c.s.centre.x << "," << c.s.centre.y << " r " << c.s.radius;
    }

    // In the "above" rows the axis runs 0.5 over the top face, so radius 0.6 reaches it and 0.4
    // does not.
    struct CapsuleCase {
        const char* what;
        VqGeoCapsule c;
        int32_t want;
    } capsules[] = {
        {"through", {P(-2, 0, 0), P(2, 0, 0), 0.1f}, 1},
        {"above", {P(-2, 0, 1), P(2, 0, 1), 0.6f}, 1},
        {"above, thin", {P(-2, 0, 1), P(2, 0, 1), 0.4f}, 0},
        // x + y = 1.5 passes the edge at x = y = 0.5 at 0.354; only the foot axis separates.
        {"diagonal past an edge", {P(-1, 2.5f, 0), P(2.5f, -1, 0), 0.3f}, 0},
        {"diagonal over an edge", {P(-1, 2.5f, 0), P(2.5f, -1, 0), 0.4f}, 1},
    };
    for (const CapsuleCase& c : capsules) {
        EXPECT_EQ(VqGeoObbCapsule(&a, &c.c), c.want) << c.what;
    }

    // B: a unit box turned 45 degrees about x and then about y. At T its only separating axis
    // is the cross product of A's third axis with B's second; at 0.8 T the boxes overlap.
    const float r = std::sqrt(0.5f);
    const jbVector4 b1 = P(r, 0, -r), b2 = P(0.5f, r, 0.5f), b3 = P(0.5f, -r, 0.5f);
    for (float scale : {1.0f, 0.8f}) {
        const jbVector4 t = P(-1.25f * scale, 0.75f * scale, -0.25f * scale);
        // A VqGeoBox starts at a corner, so half the sum of the edges is taken off to put the
        // centre at t.
        const VqGeoBox b{
            P(t.x - (b1.x + b2.x + b3.x) / 2, t.y - (b1.y + b2.y + b3.y) / 2, t.z - (b1.z + b2.z + b3.z) / 2), b1, b2,
            b3};
        // On the separating axis the centres are about 1.45 apart at full scale, against a
        // combined reach of about 1.39. At 0.8 the offset shrinks to about 1.16 and the boxes
        // meet. The centres are still about 1.18 apart, more than the two smallest half-lengths
        // together, so the early return does not decide this case.
        EXPECT_EQ(VqGeoObbObb(&a, &b), scale == 1.0f ? 0 : 1) << scale;
    }
    // The centre is at (0.7, 0.7, 0.7), about 1.21 away, so the early return is not taken and the
    // axis loop has to find the overlap.
    const VqGeoBox near{P(0.2f, 0.2f, 0.2f), P(1, 0, 0), P(0, 1, 0), P(0, 0, 1)};
    // The centre is at x = 1.1 while the half-lengths add up to 1, which leaves a gap of 0.1 along
    // x.
    const VqGeoBox apart{P(0.6f, -0.5f, -0.5f), P(1, 0, 0), P(0, 1, 0), P(0, 0, 1)};
    EXPECT_EQ(VqGeoObbObb(&a, &near), 1);
    EXPECT_EQ(VqGeoObbObb(&a, &apart), 0);
}

} // namespace
