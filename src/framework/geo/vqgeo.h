// vqgeo.h -- 3D distance and intersection tests on points, lines, segments, planes, triangles,
// spheres, capsules and boxes, with closest points, bounds and push-out positions
//
// Vectors are four floats; only x, y, z take part and outputs keep their w. Outputs named as
// optional may be null. Tests return 1 or 0. Two fixed tolerances: 1e-4 for what counts as zero
// (direction components, squared lengths, dot products, plane offsets), 0.01 for degenerate
// triangles and near-zero distances.
#pragma once

#include <cstdint>

#include "graphicscore/jbvector.h"

// A segment, line or ray: the point at t is origin + t * direction; a segment runs t = 0..1.
struct VqGeoSegment {
    jbVector4 origin;
    jbVector4 direction;
};

struct VqGeoPlane {
    jbVector4 point;
    jbVector4 normal; // any length
};

struct VqGeoTriangle {
    jbVector4 v[3];
};

struct VqGeoSphere {
    jbVector4 centre;
    float radius;
};

struct VqGeoCapsule {
    jbVector4 p0; // axis start
    jbVector4 p1; // axis end
    float radius;
};

// Oriented box: a corner and the three edge vectors from it.
struct VqGeoBox {
    jbVector4 origin;
    jbVector4 e1, e2, e3;
};

// Eight corners: 0-3 one face in order around it, 4-7 the opposite face with 4 joined to 0,
// 5 to 1, 6 to 2 and 7 to 3. The order must make the face normals point outward.
struct VqGeoCornerBox {
    jbVector4 corner[8];
};

// ---- points, lines, segments, planes -------------------------------------------------------
float VqGeoPointDistance(const jbVector4* a, const jbVector4* b);
float VqGeoPointDistanceSq(const jbVector4* a, const jbVector4* b);
// Parameter of p on the line, measured on the axis of the direction's largest component.
float VqGeoLineParam(const jbVector4* p, const VqGeoSegment* line);
void VqGeoMakeSegment(VqGeoSegment* out, const jbVector4* a, const jbVector4* b);
// Perpendicular distance (0 within 0.1 of the line); foot optional.
float VqGeoPointLineDistance(const jbVector4* p, const VqGeoSegment* line, jbVector4* foot);
float VqGeoPointSegmentDistance(const jbVector4* p, const VqGeoSegment* seg, jbVector4* closest);
float VqGeoSegmentDistance(const VqGeoSegment* s1, const VqGeoSegment* s2, jbVector4* c1, jbVector4* c2);
float VqGeoPointPlaneDistance(const jbVector4* p, const VqGeoPlane* plane, jbVector4* foot);
// 0 and the crossing point; for a parallel line the line's distance from the plane, nothing written.
float VqGeoLinePlane(const VqGeoSegment* line, const VqGeoPlane* plane, jbVector4* point);
// 0 and the intersection line (direction N1 x N2, through its point with z = 0, or with y = 0
// or x = 0 when the line runs parallel to that plane); for parallel planes their distance and a
// zero line.
float VqGeoPlanePlane(const VqGeoPlane* p1, const VqGeoPlane* p2, VqGeoSegment* line);
// Closest points of two infinite lines and their distance; parallel lines write nothing.
float VqGeoLineLine(const VqGeoSegment* l1, const VqGeoSegment* l2, jbVector4* c1, jbVector4* c2);
// Parallel or opposite directions.
int32_t VqGeoParallel(const jbVector4* u, const jbVector4* v);
int32_t VqGeoParallel(const VqGeoSegment* l1, const VqGeoSegment* l2);
int32_t VqGeoPerpendicular(const VqGeoSegment* l1, const VqGeoSegment* l2);

// ---- triangles -----------------------------------------------------------------------------
// (V1 - V0) x (V2 - V0), not normalised; the second form (b - a) x (c - a).
void VqGeoTriangleNormal(jbVector4* out, const VqGeoTriangle* tri);
void VqGeoTriangleNormal(jbVector4* out, const jbVector4* a, const jbVector4* b, const jbVector4* c);
// Inside or on an edge, judged in the triangle's plane projected onto two axes.
int32_t VqGeoPointInTriangle(const jbVector4* p, const VqGeoTriangle* tri);
int32_t VqGeoPointOnSegment(const jbVector4* p, const VqGeoSegment* seg);
int32_t VqGeoPointOnTriangle(const jbVector4* p, const VqGeoTriangle* tri);
int32_t VqGeoSegmentTriangleHit(const VqGeoSegment* seg, const VqGeoTriangle* tri);
// 1 and distance 0 when the segment crosses the triangle, else 0 and the distance (optional).
int32_t VqGeoSegmentTriangleDistance(const VqGeoSegment* seg, const VqGeoTriangle* tri, float* distance);

// ---- bounds --------------------------------------------------------------------------------
void VqGeoBoxBounds(const VqGeoBox* box, jbVector4* max, jbVector4* min);
void VqGeoCornerBounds(const VqGeoCornerBox* box, jbVector4* max, jbVector4* min); // either optional
void VqGeoCapsuleBounds(const VqGeoCapsule* cap, jbVector4* max, jbVector4* min);
void VqGeoSphereBounds(const VqGeoSphere* sph, jbVector4* max, jbVector4* min); // either optional

// ---- overlaps and push-out -----------------------------------------------------------------
int32_t VqGeoSphereSphere(const VqGeoSphere* s1, const VqGeoSphere* s2);
// Where sphere 1's centre touches sphere 2 (straight up for equal centres); position optional.
int32_t VqGeoSphereSphereResolve(const VqGeoSphere* s1, const VqGeoSphere* s2, jbVector4* position);
int32_t VqGeoSphereCapsule(const VqGeoSphere* s, const VqGeoCapsule* c);
int32_t VqGeoSphereCapsuleResolve(const VqGeoSphere* s, const VqGeoCapsule* c, jbVector4* position);
int32_t VqGeoCapsuleCapsule(const VqGeoCapsule* c1, const VqGeoCapsule* c2);
// The vector that pushes capsule 1 out of capsule 2 (zero and 0 when they do not touch).
int32_t VqGeoCapsulePenetration(const VqGeoCapsule* c1, const VqGeoCapsule* c2, jbVector4* out);
int32_t VqGeoBoxSphere(const VqGeoCornerBox* box, const VqGeoSphere* s);
int32_t VqGeoBoxCapsule(const VqGeoCornerBox* box, const VqGeoCapsule* c);
int32_t VqGeoBoxBox(const VqGeoCornerBox* a, const VqGeoCornerBox* b);
int32_t VqGeoObbSphere(const VqGeoBox* box, const VqGeoSphere* s);
int32_t VqGeoObbCapsule(const VqGeoBox* box, const VqGeoCapsule* c);
int32_t VqGeoObbObb(const VqGeoBox* a, const VqGeoBox* b);
