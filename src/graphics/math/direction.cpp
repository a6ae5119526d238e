// direction.cpp -- point differences and distances, direction angles and the billboard along the
// view ray
#include "graphics/hydirection.h"
#include "graphicscore/jbmath.h"
#include "graphicscore/jbquat.h"

// Works on plain x, y, z values to give differences, lengths, pitch and yaw angles, and a matrix
// turned towards the view ray. The angle functions all end in HyDirToAngles, which uses 65536
// units per turn, and the functions keep no state between calls.
void HyVecSub(jbVector4* out, const jbVector* a, const jbVector* b)
{
    *out = {a->x - b->x, a->y - b->y, a->z - b->z, 0.0f};
}

void HyPointToward(jbVector4* out, const jbVector* from, const jbVector* to, float distance)
{
    // From (1, 2, 3) towards (4, 6, 3) the unit direction is (0.6, 0.8, 0), so distance 10 gives
    // (7, 10, 3).
    jbVector d = {to->x - from->x, to->y - from->y, to->z - from->z};
    jbNormalizeVector(&d, nullptr);
    *out = {from->x + d.x * distance, from->y + d.y * distance, from->z + d.z * distance, 1.0f};
}

int32_t HyDirToAngles(int32_t out[3], float x, float y, float z)
{
    // Pitch is negated, so upward directions are negative: (0, 1, 1) gives -8192, an eighth of a
    // turn.
    out[0] = jbRadToAngle(-jbAtan2(y, jbSqrt(x * x + z * z)));
    out[1] = jbRadToAngle(jbAtan2(x, z));
    out[2] = 0;
    return out[0];
}

int32_t HyLookAtAngles(int32_t out[3], const jbVector* from, const jbVector* to)
{
    return HyDirToAngles(out, to->x - from->x, to->y - from->y, to->z - from->z);
}

int32_t HyVectorAngles(int32_t out[3], const jbVector* v) { return HyDirToAngles(out, v->x, v->y, v->z); }

float HyVec3Length(float x, float y, float z) { return jbSqrt(x * x + y * y + z * z); }

float HyDistance(const jbVector* a, const jbVector* b) { return HyVec3Length(b->x - a->x, b->y - a->y, b->z - a->z); }

float HyVectorLengthF(const jbVector* v) { return jbVectorLength(v); }

void HyBillboardAlongView(jbMatrix* out, const jbMatrix* m)
{
    const float* e = m->m;
    jbVector r = {-e[8], -e[9], -e[10]}; // the local -Z axis
    jbVector s = {e[12], e[13], e[14]};  // the view ray to the node
    jbPointNormalize(&r, &r);
    jbPointNormalize(&s, &s);
    // With t the angle between r and s, k is 2cos(t/2). The cross product has length sin(t), so
    // dividing it by k leaves sin(t/2), and k * 0.5 is the matching w.
    const float k = jbSqrt((jbPointDot(&r, &s) + 1.0f) * 2.0f);
    // Near opposite directions k nears zero and the cross product gives no usable axis, so a half
    // turn about X stands in.
    if (k < 0.01f) {
        jbRotateMatrixX(out, m, 0x8000);
        return;
    }
    jbVector axis;
    jbPointCross(&axis, &r, &s);
    const jbQuat q = {axis.x / k, axis.y / k, axis.z / k, k * 0.5f};
    jbMatrix turn;
    jbQuatToMatrix(&turn, &q);
    jbMatrix result;
    jbMultiplyMatrixAB(&result, m, &turn); // m's axes turned; the position stays
    jbCopyMatrixTranslation(&result, m);
    *out = result;
}
