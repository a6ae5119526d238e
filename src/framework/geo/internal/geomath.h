// geomath.h -- value-style vector helpers over the graphics core's vector operations, and the
// rules the geometry shares (tolerances, parameters, the parallel test)
#pragma once

#include "framework/geo/vqgeo.h"
#include "graphicscore/jbmath.h"
#include "graphicscore/jbvector.h"

namespace vqgeo {

constexpr float kZero = 1e-4f; // what counts as zero
constexpr float kNear = 0.01f; // degenerate triangles, near-zero distances

inline jbVector V3(const jbVector4& v) { return {v.x, v.y, v.z}; }
inline jbVector V3(const jbVector4* v) { return {v->x, v->y, v->z}; }
// Writes x, y, z of an optional output; its w stays.
inline void Put(jbVector4* out, const jbVector& v)
{
    if (out != nullptr) {
        out->x = v.x;
        out->y = v.y;
        out->z = v.z;
    }
}

inline jbVector operator+(const jbVector& a, const jbVector& b) { return jbVectorSum(&a, &b); }
inline jbVector operator-(const jbVector& a, const jbVector& b) { return jbVectorDiff(&a, &b); }
inline jbVector operator*(const jbVector& v, float s) { return jbVectorScaled(&v, s); }
inline float Dot(const jbVector& a, const jbVector& b) { return jbVectorDot(&a, &b); }
inline float Length(const jbVector& v) { return jbVectorLength(&v); }
inline jbVector Cross(const jbVector& a, const jbVector& b)
{
    jbVector out;
    jbVectorCross(&out, &a, &b);
    return out;
}
// A zero vector stays zero.
inline jbVector Normalized(const jbVector& v)
{
    jbVector out;
    jbNormalizeVector(&out, &v);
    return out;
}
inline bool Equal(const jbVector& a, const jbVector& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Parameter of q on the line (o, d), on the axis of d's largest component.
float LargestAxisParam(const jbVector& q, const jbVector& o, const jbVector& d);
// Parameter on the first axis whose direction component is not exactly 0 (0 when none is).
float FirstAxisParam(const jbVector& q, const jbVector& o, const jbVector& d);
// Foot of p on the line (o, d).
jbVector LineFoot(const jbVector& p, const jbVector& o, const jbVector& d);
// Perpendicular distance, 0 when its square is not above 0.01.
float NearLineDistance(const jbVector& p, const jbVector& o, const jbVector& d);
bool ParallelTest(const jbVector& u, const jbVector& v);
// Closest point of segment (o, d) to p: the foot clamped to the ends by the largest-axis rule.
jbVector ClampOntoSegment(const jbVector& p, const jbVector& o, const jbVector& d);
bool InUnit(float t);

} // namespace vqgeo
