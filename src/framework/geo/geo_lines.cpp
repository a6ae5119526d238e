// geo_lines.cpp -- points, lines, segments, planes and triangles: distances, closest points,
// crossings and containment
#include "framework/geo/internal/geomath.h"

using namespace vqgeo;

namespace vqgeo {

// Computes distances, closest points, crossings and containment for points, lines, segments,
// planes and triangles. The VqGeo functions turn their arguments into plain vectors with V3 or
// ToSeg, work through the helpers and store results with Put. Lines and segments share one form,
// an origin and a direction that need not be of unit length; a point on them is origin + direction
// * t, and a segment covers t from 0 to 1. Near-parallel and degenerate input is sorted out by the
// tolerances kZero and kNear, and no state is kept between calls.
bool InUnit(float t) { return t >= 0.0f && t <= 1.0f; }

// Finds t for a point q that already lies on the line, dividing along the direction's largest
// axis, where rounding hurts least. With o = (0,0,0), d = (1,4,0) and q = (0.5,2,0) the y axis
// gives 2 / 4 = 0.5. The direction must not be zero.
float LargestAxisParam(const jbVector& q, const jbVector& o, const jbVector& d)
{
    const float ax = jbAbs(d.x), ay = jbAbs(d.y), az = jbAbs(d.z);
    if (ax >= ay && ax >= az) {
        return (q.x - o.x) / d.x;
    }
    if (ay >= az) {
        return (q.y - o.y) / d.y;
    }
    return (q.z - o.z) / d.z;
}

// Uses the first component of d that is not exactly 0, in the order x, y, z, however small it is.
// A zero direction gives 0 and no division.
float FirstAxisParam(const jbVector& q, const jbVector& o, const jbVector& d)
{
    if (d.x != 0.0f) {
        return (q.x - o.x) / d.x;
    }
    if (d.y != 0.0f) {
        return (q.y - o.y) / d.y;
    }
    if (d.z != 0.0f) {
        return (q.z - o.z) / d.z;
    }
    return 0.0f;
}

// Normalising first makes the result independent of the length of d: for p = (3,4,0), o = (0,0,0)
// and d = (10,0,0) the dot product is 3 and the foot (3,0,0).
jbVector LineFoot(const jbVector& p, const jbVector& o, const jbVector& d)
{
    const jbVector n = Normalized(d);
    return o + n * Dot(p - o, n);
}

// Pythagoras on the offset: for p = (3,4,0) and the x axis, 25 - 9 = 16 gives 4. A square up to
// kNear returns exactly 0, which also keeps a slightly negative rounding result away from the
// root.
float NearLineDistance(const jbVector& p, const jbVector& o, const jbVector& d)
{
    const jbVector v = p - o;
    const float along = Dot(v, Normalized(d));
    const float sq = Dot(v, v) - along * along;
    return sq > kNear ? jbSqrt(sq) : 0.0f;
}

// Compares the ratios of matching components, so opposite directions count as parallel too:
// (2,4,6) against (-1,-2,-3) gives -2 three times.
bool ParallelTest(const jbVector& u, const jbVector& v)
{
    const float uc[3] = {u.x, u.y, u.z};
    const float vc[3] = {v.x, v.y, v.z};
    float r[3];
    int zeroAxes = 0;
    for (int i = 0; i < 3; i++) {
        const bool uz = jbAbs(uc[i]) < kZero;
        const bool vz = jbAbs(vc[i]) < kZero;
        // A component that vanishes in one vector only rules out a common direction, as y does for
        // (1,0,0) and (1,1,0).
        if ((uz && vc[i] != 0.0f && !vz) || (!uz && uc[i] != 0.0f && vz)) {
            return false;
        }
        // Both components vanish, so there is no ratio to form; the axis is counted and judged
        // below.
        if (uz && vz) {
            r[i] = 0.0f;
            zeroAxes++;
        } else {
            r[i] = uc[i] / vc[i];
        }
    }
    // Without a vanished axis all three ratios must agree. With one, a single matching pair is
    // enough: (2,4,0) and (1,2,0) give 2, 2 and a placeholder 0. With two, the remaining ratio has
    // nothing to disagree with.
    const bool a = jbAbs(r[0] - r[1]) < kZero;
    const bool b = jbAbs(r[1] - r[2]) < kZero;
    const bool c = jbAbs(r[2] - r[0]) < kZero;
    return (a && b) || zeroAxes >= 2 || (zeroAxes == 1 && (a || b || c));
}

// Takes the foot on the infinite line and falls back to the nearer end outside the segment. For o
// = (0,0,0), d = (2,0,0) and p = (5,1,0) the foot (5,0,0) has t = 2.5, so the end (2,0,0) is
// returned.
jbVector ClampOntoSegment(const jbVector& p, const jbVector& o, const jbVector& d)
{
    const jbVector foot = LineFoot(p, o, d);
    const float t = LargestAxisParam(foot, o, d);
    if (t < 0.0f) {
        return o;
    }
    if (t > 1.0f) {
        return o + d;
    }
    return foot;
}

} // namespace vqgeo

namespace {

struct Seg {
    jbVector o, d;
};
Seg ToSeg(const VqGeoSegment* s) { return {V3(s->origin), V3(s->direction)}; }

// For the one-sided cases: the point on segment 2 nearest to line 1's end x, and the point of
// segment 1 that answers it.
void NearestFromEnd(const Seg& s1, const Seg& s2, const jbVector& x, jbVector* c1, jbVector* c2)
{
    *c1 = x;
    // The position of x along segment 2. Between 0 and 1 the projected point answers x; beyond an
    // end, that end is taken and projected back onto segment 1, because x need not be the nearest
    // point to it.
    const float m = LargestAxisParam(LineFoot(x, s2.o, s2.d), s2.o, s2.d);
    if (m < 0.0f) {
        *c2 = s2.o;
        *c1 = ClampOntoSegment(*c2, s1.o, s1.d);
    } else if (m <= 1.0f) {
        *c2 = s2.o + s2.d * m;
    } else {
        *c2 = s2.o + s2.d;
        *c1 = ClampOntoSegment(*c2, s1.o, s1.d);
    }
}

// Finds where the two infinite lines come closest and then pulls the answer back into both
// segments. The segments are passed by value because s2 may be turned round.
void ClosestOfSegments(Seg s1, Seg s2, jbVector* c1, jbVector* c2)
{
    // Turning s2 keeps the same set of points, and the parallel case below can then rely on both
    // running the same way.
    if (Dot(s1.d, s2.d) < 0.0f) { // the same segment walked the other way
        s2.o = s2.o + s2.d;
        s2.d = s2.d * -1.0f;
    }
    const float a = Dot(s1.d, s1.d);
    const float c = Dot(s2.d, s2.d);
    // A squared length below kZero makes the segment a point. Handling this first keeps a and c
    // usable as divisors further down.
    if (a < kZero) {
        *c1 = s1.o;
        *c2 = c >= kZero ? ClampOntoSegment(s1.o, s2.o, s2.d) : s2.o;
        return;
    }
    if (c < kZero) {
        *c2 = s2.o;
        *c1 = ClampOntoSegment(s2.o, s1.o, s1.d);
        return;
    }
    const float b = Dot(s1.d, s2.d);
    const jbVector w = s1.o - s2.o;
    const float d = Dot(w, s1.d);
    const float e = Dot(w, s2.d);
    // The determinant of the two closest-point equations; it shrinks to 0 as the directions become
    // parallel, so it is tested before dividing.
    const float v = a * c - b * b;

    if (ParallelTest(s1.d, s2.d) || jbAbs(v) < kZero) {
        // Places each origin on the other segment. An origin inside the other segment gives the
        // pair at once; otherwise the facing ends do. For s1 from x = 0 to 1 and s2 from 3 to 5
        // the values are 3 and -1.5, so s1's end and s2's origin are taken, 2 apart.
        const float s2on1 = Dot(s2.o - s1.o, s1.d) / a;
        const float s1on2 = e / c;
        if (InUnit(s2on1)) {
            *c1 = s1.o + s1.d * s2on1;
            *c2 = s2.o;
        } else if (InUnit(s1on2)) {
            *c1 = s1.o;
            *c2 = s2.o + s2.d * s1on2;
        } else if (s2on1 < 0.0f) {
            *c1 = s1.o;
            *c2 = s2.o + s2.d;
        } else {
            *c1 = s1.o + s1.d;
            *c2 = s2.o;
        }
        return;
    }

    // Parameters of the closest points on the infinite lines. For s1 from (0,0,0) along (2,0,0)
    // and s2 from (1,-1,1) along (0,2,0): a = c = 4, b = 0, d = -2, e = 2 and v = 16, so both are
    // 0.5 and the points are (1,0,0) and (1,0,1).
    const float t1 = (b * e - c * d) / v;
    const float t2 = (a * e - b * d) / v;
    if (t1 < 0.0f) {
        NearestFromEnd(s1, s2, s1.o, c1, c2);
    } else if (t1 > 1.0f) {
        NearestFromEnd(s1, s2, s1.o + s1.d, c1, c2);
    } else {
        *c1 = s1.o + s1.d * t1;
        // t1 belonged to a point that segment 2 does not reach, so after moving to its end the
        // partner on segment 1 is worked out afresh.
        if (t2 < 0.0f) {
            *c2 = s2.o;
            *c1 = ClampOntoSegment(*c2, s1.o, s1.d);
        } else if (t2 <= 1.0f) {
            *c2 = s2.o + s2.d * t2;
        } else {
            *c2 = s2.o + s2.d;
            *c1 = ClampOntoSegment(*c2, s1.o, s1.d);
        }
    }
}

// Drops the axis of the normal's largest component: (g, h) of a point in the remaining two.
struct Projection {
    int g, h;
    void Of(const jbVector& p, float* pg, float* ph) const
    {
        const float c[3] = {p.x, p.y, p.z};
        *pg = c[g];
        *ph = c[h];
    }
};

// Dropping the axis the normal leans towards keeps the flattened triangle from collapsing into a
// line: (0,0,5) drops z and keeps x and y. A zero normal takes the first branch.
Projection ProjectionOf(const jbVector& n)
{
    const float ax = jbAbs(n.x), ay = jbAbs(n.y), az = jbAbs(n.z);
    if (ax >= ay && ax >= az) {
        return {1, 2};
    }
    if (ay >= az) {
        return {0, 2};
    }
    return {0, 1};
}

// What a triangle with short or collinear edges amounts to.
enum class Degenerate { None, Point, Line };

struct TriangleShape {
    Degenerate kind;
    Seg edge; // the longest edge of a line triangle
};

// Sorts a triangle by its edge lengths. a, b and c are squared, so pointTolerance is a squared
// length as well. Two short edges already make a point, since the third cannot be much longer.
TriangleShape ShapeOf(const VqGeoTriangle* tri, float pointTolerance)
{
    const jbVector v0 = V3(tri->v[0]), v1 = V3(tri->v[1]), v2 = V3(tri->v[2]);
    const float a = Dot(v0 - v1, v0 - v1);
    const float b = Dot(v1 - v2, v1 - v2);
    const float c = Dot(v2 - v0, v2 - v0);
    if (a < pointTolerance && b < pointTolerance) {
        return {Degenerate::Point, {v0, {0, 0, 0}}};
    }
    // The first edge with a usable length supplies the line against which all three corners are
    // tested for being collinear.
    Seg base = a > kZero ? Seg{v0, v1 - v0} : b > kZero ? Seg{v1, v2 - v1} : Seg{v2, v0 - v2};
    const bool line = a < kNear || b < kNear || c < kNear ||
                      (NearLineDistance(v0, base.o, base.d) < kNear && NearLineDistance(v1, base.o, base.d) < kNear &&
                       NearLineDistance(v2, base.o, base.d) < kNear);
    if (!line) {
        return {Degenerate::None, base};
    }
    // A tie for the longest edge takes V2 -> V0.
    if (a > b && a > c) {
        return {Degenerate::Line, {v0, v1 - v0}};
    }
    if (b > a && b > c) {
        return {Degenerate::Line, {v1, v2 - v1}};
    }
    return {Degenerate::Line, {v2, v0 - v2}};
}

VqGeoSegment ToGeo(const Seg& s)
{
    VqGeoSegment g{};
    Put(&g.origin, s.o);
    Put(&g.direction, s.d);
    return g;
}

jbVector4 ToGeo(const jbVector& v)
{
    jbVector4 g{};
    Put(&g, v);
    return g;
}

bool InTriangle(const jbVector& p, const VqGeoTriangle* tri)
{
    const jbVector4 g = ToGeo(p);
    return VqGeoPointInTriangle(&g, tri) != 0;
}

// Needs n of unit length. The signed height is removed, so it works from either side of the plane.
jbVector PlaneProjection(const jbVector& q, const jbVector& v0, const jbVector& n) { return q - n * Dot(n, q - v0); }

} // namespace

float VqGeoPointDistance(const jbVector4* a, const jbVector4* b) { return Length(V3(a) - V3(b)); }

float VqGeoPointDistanceSq(const jbVector4* a, const jbVector4* b)
{
    const jbVector d = V3(a) - V3(b);
    return Dot(d, d);
}

// p is expected to be on the line; away from it, only its coordinate on the direction's largest
// axis counts.
float VqGeoLineParam(const jbVector4* p, const VqGeoSegment* line)
{
    return LargestAxisParam(V3(p), V3(line->origin), V3(line->direction));
}

void VqGeoMakeSegment(VqGeoSegment* out, const jbVector4* a, const jbVector4* b)
{
    Put(&out->origin, V3(a));
    // The direction is the full difference, so t = 1 lands on b: from (1,0,0) to (4,0,0) it is
    // (3,0,0).
    Put(&out->direction, V3(b) - V3(a));
}

float VqGeoPointLineDistance(const jbVector4* p, const VqGeoSegment* line, jbVector4* foot)
{
    const Seg l = ToSeg(line);
    Put(foot, LineFoot(V3(p), l.o, l.d));
    return NearLineDistance(V3(p), l.o, l.d);
}

float VqGeoPointSegmentDistance(const jbVector4* p, const VqGeoSegment* seg, jbVector4* closest)
{
    const Seg s = ToSeg(seg);
    const jbVector f = ClampOntoSegment(V3(p), s.o, s.d);
    Put(closest, f);
    return Length(V3(p) - f);
}

float VqGeoSegmentDistance(const VqGeoSegment* s1, const VqGeoSegment* s2, jbVector4* c1, jbVector4* c2)
{
    jbVector a, b;
    ClosestOfSegments(ToSeg(s1), ToSeg(s2), &a, &b);
    // Put has to accept a null target, as the triangle functions below pass nullptr for both
    // points.
    Put(c1, a);
    Put(c2, b);
    return Length(a - b);
}

float VqGeoPointPlaneDistance(const jbVector4* p, const VqGeoPlane* plane, jbVector4* foot)
{
    const jbVector k = V3(plane->point);
    const jbVector bigN = V3(plane->normal);
    const jbVector n = Normalized(bigN);
    const jbVector pv = V3(p);
    const float d = jbAbs(Dot(pv - k, n));
    // d has lost its sign, so the side is found by trying: for the plane z = 0 and p at z = 3,
    // moving up gives z = 6, which is off the plane, and the foot becomes z = 0.
    const jbVector up = pv + n * d;
    Put(foot, jbAbs(Dot(up - k, bigN)) < kZero ? up : pv - n * d);
    return d;
}

float VqGeoLinePlane(const VqGeoSegment* line, const VqGeoPlane* plane, jbVector4* point)
{
    const Seg l = ToSeg(line);
    const jbVector k = V3(plane->point);
    const jbVector n = Normalized(V3(plane->normal));
    const float nd = Dot(n, l.d);
    // A parallel line returns its distance and leaves point unwritten. A line lying in the plane
    // therefore returns 0 as well, without a crossing point.
    if (jbAbs(nd) < kZero) {
        return jbAbs(Dot(n, l.o - k));
    }
    Put(point, l.o + l.d * ((Dot(n, k) - Dot(n, l.o)) / nd));
    return 0.0f;
}

float VqGeoPlanePlane(const VqGeoPlane* p1, const VqGeoPlane* p2, VqGeoSegment* line)
{
    const jbVector n1 = V3(p1->normal), n2 = V3(p2->normal);
    const jbVector k1 = V3(p1->point), k2 = V3(p2->point);
    // Parallel planes return their distance and a zero line. The zero direction distinguishes
    // coinciding planes from a real crossing, as both return 0.
    if (ParallelTest(n1, n2)) {
        Put(&line->origin, {0, 0, 0});
        Put(&line->direction, {0, 0, 0});
        return jbAbs(Dot(Normalized(n2), k1 - k2));
    }
    const jbVector dir = Cross(n1, n2);
    const float d1 = Dot(n1, k1), d2 = Dot(n2, k2);
    // Solve the two plane equations with one coordinate fixed at 0: z when the line crosses
    // z = 0 (the determinant of the remaining pair is that component of the direction).
    const float n1c[3] = {n1.x, n1.y, n1.z}, n2c[3] = {n2.x, n2.y, n2.z};
    const int fixed = dir.z != 0.0f ? 2 : dir.y != 0.0f ? 1 : 0;
    // i and j are the two axes not fixed. For the planes x = 2 and y = 3 the direction is (0,0,1),
    // z is fixed, det is 1 and the origin becomes (2,3,0).
    const int i = fixed == 0 ? 1 : 0;
    const int j = fixed == 2 ? 1 : 2;
    const float det = n1c[i] * n2c[j] - n2c[i] * n1c[j];
    float pc[3] = {0, 0, 0};
    pc[i] = (d1 * n2c[j] - d2 * n1c[j]) / det;
    pc[j] = (n1c[i] * d2 - n2c[i] * d1) / det;
    Put(&line->origin, {pc[0], pc[1], pc[2]});
    Put(&line->direction, dir);
    return 0.0f;
}

float VqGeoLineLine(const VqGeoSegment* l1, const VqGeoSegment* l2, jbVector4* c1, jbVector4* c2)
{
    const Seg a = ToSeg(l1), b = ToSeg(l2);
    const float cosine = Dot(Normalized(a.d), Normalized(b.d));
    // The squared cosine is near 1 for equal and for opposite directions. In this case c1 and c2
    // are not written, as no single closest pair exists.
    if (jbAbs(1.0f - cosine * cosine) < kZero) {
        return NearLineDistance(a.o, b.o, b.d);
    }
    const float aa = Dot(a.d, a.d), bb = Dot(a.d, b.d), cc = Dot(b.d, b.d);
    const jbVector w = a.o - b.o;
    const float d = Dot(w, a.d), e = Dot(w, b.d);
    const float v = aa * cc - bb * bb;
    const jbVector p = a.o + a.d * ((bb * e - cc * d) / v);
    const jbVector q = b.o + b.d * ((aa * e - bb * d) / v);
    Put(c1, p);
    Put(c2, q);
    return Length(p - q);
}

int32_t VqGeoParallel(const jbVector4* u, const jbVector4* v) { return ParallelTest(V3(u), V3(v)) ? 1 : 0; }

int32_t VqGeoParallel(const VqGeoSegment* l1, const VqGeoSegment* l2)
{
    return VqGeoParallel(&l1->direction, &l2->direction);
}

int32_t VqGeoPerpendicular(const VqGeoSegment* l1, const VqGeoSegment* l2)
{
    // The directions are not normalised, so long ones need to be closer to a right angle to pass.
    return jbAbs(Dot(V3(l1->direction), V3(l2->direction))) < kZero ? 1 : 0;
}

void VqGeoTriangleNormal(jbVector4* out, const VqGeoTriangle* tri)
{
    VqGeoTriangleNormal(out, &tri->v[0], &tri->v[1], &tri->v[2]);
}

void VqGeoTriangleNormal(jbVector4* out, const jbVector4* a, const jbVector4* b, const jbVector4* c)
{
    // Not normalised: the length is twice the triangle's area, and swapping two corners flips the
    // sign.
    Put(out, Cross(V3(b) - V3(a), V3(c) - V3(a)));
}

// Flattens everything to two axes and requires p to be on the centroid's side of each edge. Height
// above the plane is ignored, and a point on an edge counts as inside.
int32_t VqGeoPointInTriangle(const jbVector4* p, const VqGeoTriangle* tri)
{
    jbVector4 n;
    VqGeoTriangleNormal(&n, tri);
    const Projection proj = ProjectionOf(V3(n));
    float g[3], h[3], pg, ph;
    for (int k = 0; k < 3; k++) {
        proj.Of(V3(tri->v[k]), &g[k], &h[k]);
    }
    proj.Of(V3(p), &pg, &ph);
    const float cg = (g[0] + g[1] + g[2]) / 3.0f;
    const float ch = (h[0] + h[1] + h[2]) / 3.0f;

    for (int k = 0; k < 3; k++) {
        const int e = (k + 1) % 3;
        const float dg = g[e] - g[k];
        // Each edge is treated as h = m * g + off; one with no extent in g has no slope and is
        // compared by g alone. For (0,0), (4,0), (0,4) and p = (3,3) the slanted edge has m = -1
        // and off = 4: the centroid is below it, p is above its value 1, and the result is 0.
        if (dg != 0.0f) {
            const float m = (h[e] - h[k]) / dg;
            const float off = h[k] - m * g[k];
            const bool centreAbove = ch > m * cg + off;
            const float lineAtP = m * pg + off;
            if ((centreAbove && ph < lineAtP) || (!centreAbove && ph > lineAtP)) {
                return 0;
            }
        } else if ((pg > g[k] && cg < g[k]) || (pg < g[k] && cg > g[k])) {
            return 0;
        }
    }
    return 1;
}

int32_t VqGeoPointOnSegment(const jbVector4* p, const VqGeoSegment* seg)
{
    const jbVector pv = V3(p);
    const Seg s = ToSeg(seg);
    // The origin itself gives a zero offset, which ParallelTest would reject against any real
    // direction.
    if (Equal(pv, s.o)) {
        return 1;
    }
    return (ParallelTest(pv - s.o, s.d) && InUnit(LargestAxisParam(pv, s.o, s.d))) ? 1 : 0;
}

int32_t VqGeoPointOnTriangle(const jbVector4* p, const VqGeoTriangle* tri)
{
    const TriangleShape shape = ShapeOf(tri, kZero);
    const jbVector pv = V3(p);
    if (shape.kind == Degenerate::Point) {
        return Length(pv - V3(tri->v[0])) < kNear ? 1 : 0;
    }
    if (shape.kind == Degenerate::Line) {
        const VqGeoSegment edge = ToGeo(shape.edge);
        return VqGeoPointOnSegment(p, &edge);
    }
    jbVector4 n;
    VqGeoTriangleNormal(&n, tri);
    if (Dot(Normalized(V3(n)), pv - V3(tri->v[0])) != 0.0f) {
        return 0;
    }
    return VqGeoPointInTriangle(p, tri);
}

int32_t VqGeoSegmentTriangleHit(const VqGeoSegment* seg, const VqGeoTriangle* tri)
{
    const TriangleShape shape = ShapeOf(tri, kNear);
    if (shape.kind == Degenerate::Point) {
        return VqGeoPointOnSegment(&tri->v[0], seg);
    }
    if (shape.kind == Degenerate::Line) {
        const VqGeoSegment edge = ToGeo(shape.edge);
        return VqGeoSegmentDistance(seg, &edge, nullptr, nullptr) < kNear ? 1 : 0;
    }
    const Seg s = ToSeg(seg);
    const jbVector v0 = V3(tri->v[0]);
    jbVector4 bigN;
    VqGeoTriangleNormal(&bigN, tri);
    const jbVector n = Normalized(V3(bigN));
    // Parallel to the plane, so there is no single crossing point and the division further down
    // would fail.
    if (jbAbs(Dot(n, s.d)) < kZero) {
        if (Dot(n, s.o - v0) != 0.0f) {
            return 0;
        }
        // Lying in the plane: it meets the triangle when an end is inside or it reaches an edge.
        if (InTriangle(s.o, tri) || InTriangle(s.o + s.d, tri)) {
            return 1;
        }
        for (int k = 0; k < 3; k++) {
            // The edge from corner k to the next one; the remainder leads from the last corner
            // back to the first.
            const VqGeoSegment edge = ToGeo(Seg{V3(tri->v[k]), V3(tri->v[(k + 1) % 3]) - V3(tri->v[k])});
            if (VqGeoSegmentDistance(seg, &edge, nullptr, nullptr) < kNear) {
                return 1;
            }
        }
        return 0;
    }
    const jbVector x = s.o + s.d * (Dot(n, v0 - s.o) / Dot(n, s.d));
    return (InUnit(LargestAxisParam(x, s.o, s.d)) && InTriangle(x, tri)) ? 1 : 0;
}

// Returns 1 with distance 0 when the segment crosses the triangle, otherwise 0 with a distance. A
// null distance asks for the hit alone and skips the rest of the work.
int32_t VqGeoSegmentTriangleDistance(const VqGeoSegment* seg, const VqGeoTriangle* tri, float* distance)
{
    const jbVector p0 = V3(seg->origin);
    const jbVector d = V3(seg->direction);
    const jbVector p1 = p0 + d;
    const jbVector v[3] = {V3(tri->v[0]), V3(tri->v[1]), V3(tri->v[2])};
    jbVector4 bigN;
    VqGeoTriangleNormal(&bigN, tri);
    const jbVector n = Normalized(V3(bigN));

    // A segment parallel to the plane, also one lying in it, has no single crossing point.
    const bool parallel = jbAbs(Dot(n, d)) < kZero;
    // A parallel segment keeps these starting values, so s stays 0 and no crossing is assumed
    // later.
    jbVector x = p0;
    float s = 0.0f;
    if (!parallel) {
        x = p0 + d * (Dot(n, v[0] - p0) / Dot(n, d));
        s = FirstAxisParam(x, p0, d);
        if (s < kZero) {
            s = 0.0f;
        }
        if (s > 0.0f && s <= 1.0f && InTriangle(x, tri)) {
            if (distance != nullptr) {
                *distance = 0.0f;
            }
            return 1;
        }
    }
    if (distance == nullptr) {
        return 0;
    }

    const jbVector ends[2] = {p0, p1};
    if (parallel) {
        // All points of a parallel segment have the same height, so one end above or below the
        // triangle settles the distance.
        for (const jbVector& e : ends) {
            if (InTriangle(PlaneProjection(e, v[0], n), tri)) {
                *distance = jbAbs(Dot(n, e - v[0]));
                return 0;
            }
        }
        // With neither end over the triangle, the edges decide. A segment passing right across is
        // covered too, because it goes over an edge on its way.
        float best = 0.0f;
        for (int k = 0; k < 3; k++) {
            const VqGeoSegment edge = ToGeo(Seg{v[k], v[(k + 1) % 3] - v[k]});
            const float dk = VqGeoSegmentDistance(seg, &edge, nullptr, nullptr);
            if (k == 0 || dk < best) {
                best = dk;
            }
        }
        *distance = best;
        return 0;
    }

    bool any = false;
    float best = 0.0f;
    // Keeps the smallest value offered; any marks the first, so the initial 0 in best never
    // competes.
    auto consider = [&](float dk) {
        if (!any || dk < best) {
            best = dk;
            any = true;
        }
    };
    for (const jbVector& e : ends) {
        if (InTriangle(PlaneProjection(e, v[0], n), tri)) {
            consider(jbAbs(Dot(n, e - v[0])));
        }
    }
    const bool crossing = s > 0.0f && s <= 1.0f;
    const jbVector candidates[2] = {crossing ? x : p0, p1};
    for (int ci = 0; ci < (crossing ? 1 : 2); ci++) {
        const jbVector& q = candidates[ci];
        for (int k = 0; k < 3; k++) {
            const jbVector ed = v[(k + 1) % 3] - v[k];
            const jbVector foot = LineFoot(q, v[k], ed);
            // The edge's line counts only where the foot falls between the corners; beyond them
            // the line would appear nearer than the edge is.
            if (InUnit(FirstAxisParam(foot, v[k], ed))) {
                consider(NearLineDistance(q, v[k], ed));
            }
            // Corners are offered without a condition, so best receives a value even when no foot
            // falls on an edge.
            consider(Length(q - v[k]));
        }
    }
    *distance = best;
    return 0;
}
