// geo_shapes.cpp -- bounds, and overlap tests with push-out positions for spheres, capsules,
// corner boxes and oriented boxes
#include "framework/geo/internal/geomath.h"

using namespace vqgeo;

namespace {

// A corner box as twelve triangles, as six faces (first triangle gives the outward normal, the
// second completes the face) and as twenty test points (corners and edge midpoints).
const int kBoxTriangles[12][3] = {{0, 1, 2}, {0, 2, 3}, {0, 1, 4}, {1, 4, 5}, {0, 3, 4}, {3, 4, 7},
                                  {1, 2, 5}, {2, 5, 6}, {2, 3, 6}, {3, 6, 7}, {4, 5, 6}, {4, 6, 7}};
const int kBoxFaces[6][2][3] = {{{0, 1, 2}, {0, 3, 2}}, {{4, 6, 5}, {4, 6, 7}}, {{0, 4, 1}, {1, 5, 4}},
                                {{2, 6, 3}, {3, 7, 6}}, {{0, 3, 4}, {3, 4, 7}}, {{1, 5, 2}, {2, 6, 5}}};
const int kBoxEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                              {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};

VqGeoTriangle Triangle(const VqGeoCornerBox* box, const int idx[3])
{
    return {{box->corner[idx[0]], box->corner[idx[1]], box->corner[idx[2]]}};
}

struct Face {
    jbVector n; // normalised, outward
    jbVector a; // first corner
};

// The normal is the cross product of the edges from the first corner of the triangle to its second
// and third, so its sign follows the corner order of the box. A mirrored order would turn the
// normals inward and reverse every side test that takes them as outward.
Face FaceOf(const VqGeoCornerBox* box, int f)
{
    const int* t = kBoxFaces[f][0];
    const jbVector f0 = V3(box->corner[t[0]]), f1 = V3(box->corner[t[1]]), f2 = V3(box->corner[t[2]]);
    return {Normalized(Cross(f1 - f0, f2 - f0)), f0};
}

void TestPoints(const VqGeoCornerBox* box, jbVector out[20])
{
    for (int i = 0; i < 8; i++) {
        out[i] = V3(box->corner[i]);
    }
    for (int e = 0; e < 12; e++) {
        out[8 + e] = (V3(box->corner[kBoxEdges[e][0]]) + V3(box->corner[kBoxEdges[e][1]])) * 0.5f;
    }
}

// A point exactly on a face gives a zero product and still counts as behind it, so boxes that
// merely share a face are found to overlap.
bool BehindAllFaces(const VqGeoCornerBox* box, const jbVector& p)
{
    for (int f = 0; f < 6; f++) {
        const Face face = FaceOf(box, f);
        if (Dot(face.n, p - face.a) > 0.0f) {
            return false;
        }
    }
    return true;
}

// Needs at least one point, because both results start from pts[0].
void MinMax(const jbVector* pts, int count, jbVector* mx, jbVector* mn)
{
    *mx = *mn = pts[0];
    for (int i = 1; i < count; i++) {
        mx->x = pts[i].x > mx->x ? pts[i].x : mx->x;
        mx->y = pts[i].y > mx->y ? pts[i].y : mx->y;
        mx->z = pts[i].z > mx->z ? pts[i].z : mx->z;
        mn->x = pts[i].x < mn->x ? pts[i].x : mn->x;
        mn->y = pts[i].y < mn->y ? pts[i].y : mn->y;
        mn->z = pts[i].z < mn->z ? pts[i].z : mn->z;
    }
}

// The direction keeps the full length from p0 to p1, so parameters 0 and 1 are the two ends, and a
// capsule with equal ends gets a zero direction.
VqGeoSegment AxisOf(const VqGeoCapsule* c)
{
    VqGeoSegment s{};
    VqGeoMakeSegment(&s, &c->p0, &c->p1);
    return s;
}

// Unit vector from `from` toward `to`, straight up when they coincide.
jbVector PushDirection(const jbVector& to, const jbVector& from)
{
    return Equal(to, from) ? jbVector{0.0f, 1.0f, 0.0f} : Normalized(to - from);
}

// The sphere against the capsule; the clamped axis parameter of the sphere's foot on success.
bool SphereMeetsCapsule(const VqGeoSphere* s, const VqGeoCapsule* c, float* tOut)
{
    const float reach = s->radius + c->radius;
    const jbVector centre = V3(s->centre), p0 = V3(c->p0), p1 = V3(c->p1);
    const jbVector d = p1 - p0;
    // The infinite line is never farther away than the piece of it that forms the axis, so a line
    // out of reach settles the miss before the ends are considered.
    if (NearLineDistance(centre, p0, d) > reach) {
        return false;
    }
    const float t = LargestAxisParam(LineFoot(centre, p0, d), p0, d);
    // The parameter is 0 at p0 and 1 at p1. Inside that range the foot lies on the axis itself,
    // and the line distance tested above is already the deciding one.
    if (InUnit(t)) {
        *tOut = t;
        return true;
    }
    *tOut = t < 0.0f ? 0.0f : 1.0f;
    // Past an end the rounded cap decides. With an axis from x = 0 to 4, radius 1, and a sphere of
    // radius 1 at x = 5.5, t is 1.375 and is clamped to 1; the distance to p1 is 1.5, within the
    // reach of 2.
    return Length(centre - (t < 0.0f ? p0 : p1)) <= reach;
}

// Centre form of a VqGeoBox, where half[i] equals u[i] * h[i]. The tests add up results per axis,
// which holds only while the three edges are perpendicular to each other.
struct Obb {
    jbVector centre;
    jbVector u[3]; // unit axes
    float h[3];    // half-lengths
    jbVector half[3];
    // Radius of the largest sphere around the centre that still fits in the box.
    float SmallestHalf() const
    {
        const float m = h[0] < h[1] ? h[0] : h[1];
        return m < h[2] ? m : h[2];
    }
};

// The origin of a VqGeoBox is a corner and the edges run from it, so half their sum leads to the
// centre. Origin (-0.5, -0.5, -0.5) with unit edges along x, y and z gives centre zero and
// half-lengths of 0.5.
Obb ObbOf(const VqGeoBox* b)
{
    const jbVector e[3] = {V3(b->e1), V3(b->e2), V3(b->e3)};
    Obb o;
    o.centre = V3(b->origin) + (e[0] + e[1] + e[2]) * 0.5f;
    for (int i = 0; i < 3; i++) {
        o.h[i] = Length(e[i]) * 0.5f;
        o.u[i] = Normalized(e[i]);
        o.half[i] = e[i] * 0.5f;
    }
    return o;
}

} // namespace

void VqGeoBoxBounds(const VqGeoBox* box, jbVector4* max, jbVector4* min)
{
    const jbVector o = V3(box->origin), e1 = V3(box->e1), e2 = V3(box->e2), e3 = V3(box->e3);
    jbVector pts[8];
    // The three low bits of i choose which edges are added: i = 5 is binary 101 and gives o + e1 +
    // e3. Trying all eight sums handles edges that point in negative directions or are skewed.
    for (int i = 0; i < 8; i++) {
        pts[i] = o;
        pts[i] = (i & 1) ? pts[i] + e1 : pts[i];
        pts[i] = (i & 2) ? pts[i] + e2 : pts[i];
        pts[i] = (i & 4) ? pts[i] + e3 : pts[i];
    }
    jbVector mx, mn;
    MinMax(pts, 8, &mx, &mn);
    Put(max, mx);
    Put(min, mn);
}

void VqGeoCornerBounds(const VqGeoCornerBox* box, jbVector4* max, jbVector4* min)
{
    jbVector pts[8];
    for (int i = 0; i < 8; i++) {
        pts[i] = V3(box->corner[i]);
    }
    jbVector mx, mn;
    MinMax(pts, 8, &mx, &mn);
    Put(max, mx);
    Put(min, mn);
}

// A capsule is the hull of its two end spheres, so widening the bounds of the axis ends by the
// radius gives the exact box.
void VqGeoCapsuleBounds(const VqGeoCapsule* cap, jbVector4* max, jbVector4* min)
{
    const jbVector ends[2] = {V3(cap->p0), V3(cap->p1)};
    const float r = cap->radius;
    jbVector mx, mn;
    MinMax(ends, 2, &mx, &mn);
    Put(max, mx + jbVector{r, r, r});
    Put(min, mn - jbVector{r, r, r});
}

void VqGeoSphereBounds(const VqGeoSphere* sph, jbVector4* max, jbVector4* min)
{
    const float r = sph->radius;
    Put(max, V3(sph->centre) + jbVector{r, r, r});
    Put(min, V3(sph->centre) - jbVector{r, r, r});
}

// Touching counts as overlap, since a distance equal to the sum of the radii passes.
int32_t VqGeoSphereSphere(const VqGeoSphere* s1, const VqGeoSphere* s2)
{
    return VqGeoPointDistance(&s1->centre, &s2->centre) <= s1->radius + s2->radius ? 1 : 0;
}

// The result is a new centre for s1 that leaves it just touching s2, which stays where it is. For
// unit spheres at x = 1.5 and x = 0 that centre is x = 2. On a miss position is not written.
int32_t VqGeoSphereSphereResolve(const VqGeoSphere* s1, const VqGeoSphere* s2, jbVector4* position)
{
    if (!VqGeoSphereSphere(s1, s2)) {
        return 0;
    }
    const jbVector c1 = V3(s1->centre), c2 = V3(s2->centre);
    Put(position, c2 + PushDirection(c1, c2) * (s1->radius + s2->radius));
    return 1;
}

int32_t VqGeoSphereCapsule(const VqGeoSphere* s, const VqGeoCapsule* c)
{
    float t;
    return SphereMeetsCapsule(s, c, &t) ? 1 : 0;
}

int32_t VqGeoSphereCapsuleResolve(const VqGeoSphere* s, const VqGeoCapsule* c, jbVector4* position)
{
    float t;
    if (!SphereMeetsCapsule(s, c, &t)) {
        return 0;
    }
    // The clamped t makes k the axis point nearest the sphere, an end point when the sphere lies
    // past that end. From there the capsule acts like a sphere around k.
    const jbVector k = V3(c->p0) * (1.0f - t) + V3(c->p1) * t;
    Put(position, k + PushDirection(V3(s->centre), k) * (s->radius + c->radius));
    return 1;
}

int32_t VqGeoCapsuleCapsule(const VqGeoCapsule* c1, const VqGeoCapsule* c2)
{
    const VqGeoSegment a1 = AxisOf(c1), a2 = AxisOf(c2);
    return VqGeoSegmentDistance(&a1, &a2, nullptr, nullptr) <= c1->radius + c2->radius ? 1 : 0;
}

// The vector moves c1 out of c2, its length being the overlap depth. Radii of 0.75 and 1 with axes
// 1.5 apart give a depth of 0.25. Exact contact returns 1 with a zero vector, and a miss writes
// zero too, so out is set either way.
int32_t VqGeoCapsulePenetration(const VqGeoCapsule* c1, const VqGeoCapsule* c2, jbVector4* out)
{
    const VqGeoSegment a1 = AxisOf(c1), a2 = AxisOf(c2);
    jbVector4 k1, k2;
    const float depth = c1->radius + c2->radius - VqGeoSegmentDistance(&a1, &a2, &k1, &k2);
    if (depth < 0.0f) {
        Put(out, {0.0f, 0.0f, 0.0f});
        return 0;
    }
    Put(out, Normalized(V3(k1) - V3(k2)) * depth);
    return 1;
}

// Tries corners first, then faces, and leaves edges to the sum at the end. It needs outward
// normals, because a centre behind all six faces is taken as inside.
int32_t VqGeoBoxSphere(const VqGeoCornerBox* box, const VqGeoSphere* s)
{
    const jbVector c = V3(s->centre);
    const float r = s->radius;
    for (const jbVector4& corner : box->corner) {
        if (Length(V3(corner) - c) <= r) {
            return 1;
        }
    }
    int behind = 0;
    float dist[3];
    int recorded = 0;
    for (int f = 0; f < 6; f++) {
        const Face face = FaceOf(box, f);
        const float side = Dot(face.n, c - face.a);
        if (side < 0.0f) {
            if (++behind == 6) {
                return 1;
            }
            continue;
        }
        const float d = jbAbs(side);
        if (recorded < 3) {
            dist[recorded++] = d;
        }
        // A face plane farther off than the radius separates the two shapes, whatever the
        // remaining faces would say.
        if (d > r) {
            return 0;
        }
        const jbVector up = c + face.n * d;
        jbVector4 foot{};
        // The side value is not negative here, so c + n * d lies 2d off the plane and the foot is
        // c - n * d. Only when d is almost zero does the first form pass, and then both points
        // practically coincide.
        Put(&foot, jbAbs(Dot(face.n, up - face.a)) < kZero ? up : c - face.n * d);
        const VqGeoTriangle t1 = Triangle(box, kBoxFaces[f][0]);
        const VqGeoTriangle t2 = Triangle(box, kBoxFaces[f][1]);
        if (VqGeoPointInTriangle(&foot, &t1) || VqGeoPointInTriangle(&foot, &t2)) {
            return 1;
        }
    }
    float sum = 0.0f;
    for (int i = 0; i < recorded; i++) {
        sum += dist[i] * dist[i];
    }
    // The centre is past an edge or corner here. In a rectangular box the faces it lies outside of
    // are perpendicular, so their squared distances add up to the squared gap. At (1.5, 1.5, 0.5)
    // beside the unit cube the sum is 0.25 + 0.25 = 0.5, which radius 0.8 covers (0.64) and 0.6
    // does not (0.36).
    return r * r >= sum ? 1 : 0;
}

int32_t VqGeoBoxCapsule(const VqGeoCornerBox* box, const VqGeoCapsule* c)
{
    const VqGeoSegment axis = AxisOf(c);
    // With equal ends there is no axis direction to work with, and the capsule is simply a sphere.
    if (Length(V3(axis.direction)) < kZero) {
        const VqGeoSphere s{c->p0, c->radius};
        return VqGeoBoxSphere(box, &s);
    }
    for (const auto& idx : kBoxTriangles) {
        const VqGeoTriangle t = Triangle(box, idx);
        float d = 0.0f;
        if (VqGeoSegmentTriangleDistance(&axis, &t, &d) || d <= c->radius) {
            return 1;
        }
    }
    // The axis start inside: on the inner side of every face, the inside told by the box centre.
    jbVector centre{0, 0, 0};
    for (const jbVector4& corner : box->corner) {
        centre = centre + V3(corner) * 0.125f;
    }
    const jbVector p0 = V3(c->p0);
    // The axis did not cross the surface in the loop above, so it is entirely inside or entirely
    // outside and testing one end is enough. Each normal is turned toward the box centre first,
    // which makes this step independent of the corner order.
    for (int f = 0; f < 6; f++) {
        Face face = FaceOf(box, f);
        if (Dot(face.n, centre - face.a) < 0.0f) {
            face.n = face.n * -1.0f;
        }
        if (Dot(face.n, p0 - face.a) < 0.0f) {
            return 0;
        }
    }
    return 1;
}

int32_t VqGeoBoxBox(const VqGeoCornerBox* a, const VqGeoCornerBox* b)
{
    jbVector pa[20], pb[20];
    TestPoints(a, pa);
    TestPoints(b, pb);
    for (int i = 0; i < 20; i++) {
        // Both directions are needed: when a small box sits wholly within a large one, only the
        // points of the small one are inside the other.
        if (BehindAllFaces(a, pb[i]) || BehindAllFaces(b, pa[i])) {
            return 1;
        }
    }
    return 0;
}

int32_t VqGeoObbSphere(const VqGeoBox* box, const VqGeoSphere* s)
{
    const Obb o = ObbOf(box);
    const jbVector l = V3(s->centre) - o.centre;
    float sum = 0.0f;
    // Only the part of the offset beyond the half-length counts on each axis, so a centre inside
    // the box gives zero. With half-length 0.5 and a centre 1.2 along x, the gap is 0.7.
    for (int i = 0; i < 3; i++) {
        const float li = jbAbs(Dot(l, o.u[i]));
        if (li > o.h[i]) {
            sum += (li - o.h[i]) * (li - o.h[i]);
        }
    }
    return jbSqrt(sum) <= s->radius ? 1 : 0;
}

int32_t VqGeoObbCapsule(const VqGeoBox* box, const VqGeoCapsule* c)
{
    const Obb o = ObbOf(box);
    const jbVector p0 = V3(c->p0), p1 = V3(c->p1);
    const jbVector e = (p1 - p0) * 0.5f;
    const jbVector t = (p0 + p1) * 0.5f - o.centre;
    for (int i = 0; i < 3; i++) {
        // Face axis test: the box reaches h along its axis, and the capsule reaches its radius
        // plus the projection of half its axis.
        if (jbAbs(Dot(o.u[i], t)) > o.h[i] + c->radius + jbAbs(Dot(o.u[i], e))) {
            return 0;
        }
    }
    // The face axes miss a capsule that slants past an edge, so one more axis runs from the box
    // centre to the nearest point of the capsule's line. It is perpendicular to that line, which
    // is why the capsule adds only its radius to the extent.
    const jbVector axis = Normalized(LineFoot(o.centre, p0, p1 - p0) - o.centre);
    float extent = c->radius;
    for (int i = 0; i < 3; i++) {
        extent += jbAbs(Dot(axis, o.half[i]));
    }
    return jbAbs(Dot(axis, t)) > extent ? 0 : 1;
}

int32_t VqGeoObbObb(const VqGeoBox* a, const VqGeoBox* b)
{
    const Obb A = ObbOf(a), B = ObbOf(b);
    const jbVector t = B.centre - A.centre;
    // The spheres inscribed in the two boxes already meet, so the axis tests can be skipped.
    if (Length(t) <= A.SmallestHalf() + B.SmallestHalf()) {
        return 1;
    }
    jbVector axes[15];
    for (int i = 0; i < 3; i++) {
        axes[i] = A.u[i];
        axes[3 + i] = B.u[i];
        for (int j = 0; j < 3; j++) {
            axes[6 + 3 * i + j] = Normalized(Cross(A.u[i], B.u[j])); // parallel axes give zero
        }
    }
    // Two boxes are apart when their projections leave a gap on one of these axes: the face
    // normals of each and the cross products of their edges. A zero axis gives 0 > 0 and never
    // separates, so parallel edges need no special case.
    for (const jbVector& l : axes) {
        float reach = 0.0f;
        for (int i = 0; i < 3; i++) {
            reach += A.h[i] * jbAbs(Dot(A.u[i], l)) + B.h[i] * jbAbs(Dot(B.u[i], l));
        }
        if (jbAbs(Dot(t, l)) > reach) {
            return 0;
        }
    }
    return 1;
}
