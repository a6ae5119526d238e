// ik.cpp -- analytic one- and two-bone inverse-kinematics solvers and their triangle helpers
#include "graphicscore/jbmotion.h"

#include "graphicscore/jbmath.h"

namespace {

// Cosine and sine of an angle from its law-of-cosines value, clamped to a straight line.
void ClampedCosSin(float cosine, float* c, float* s)
{
    if (cosine > 1.0f) {
        *c = 1.0f;
        *s = 0.0f;
    } else if (cosine < -1.0f) {
        *c = -1.0f;
        *s = 0.0f;
    } else {
        *c = cosine;
        *s = jbSqrt(1.0f - cosine * cosine);
    }
}

// Turns J so that its X axis points at E's translation; returns the distance to it.
float Aim(jbMatrix* j, const jbMatrix* e)
{
    jbMatrix inv;
    jbInverseMatrix(&inv, j);
    jbVector target = {e->m[12], e->m[13], e->m[14]}, p;
    jbPointTransform(&p, &inv, &target);
    jbAimMatrixX(j, &p);
    return jbSqrt(p.x * p.x + p.y * p.y + p.z * p.z);
}

void ScaleRow0(jbMatrix* m, float s)
{
    m->m[0] *= s;
    m->m[1] *= s;
    m->m[2] *= s;
}

// The effector takes the bone's orientation and keeps its own relative to it: E = T x E.
void OrientEffector(jbMatrix* e, const jbMatrix* bone, bool keepTarget, const jbVector& end)
{
    jbMatrix own;
    jbIdentityMatrix(&own);
    jbCopyMatrixRotation(&own, e);
    jbCopyMatrixRotation(e, bone);
    if (!keepTarget) {
        e->m[12] = end.x;
        e->m[13] = end.y;
        e->m[14] = end.z;
    }
    jbMultiplyMatrix(e, e, &own);
}

} // namespace

void jbSolveIKOneBone(jbMatrix* j, jbMatrix* a, jbMatrix* e, float length)
{
    Aim(j, e);
    const float sA = a->m[0];
    ScaleRow0(a, 1.0f / sA);
    jbMultiplyMatrix(j, j, a); // A x J
    // The effector sits at the bone's end, whatever the target's distance.
    jbVector tip = {sA * length, 0.0f, 0.0f}, end;
    jbPointTransform(&end, j, &tip);
    OrientEffector(e, j, false, end);
    ScaleRow0(j, sA);
    ScaleRow0(e, sA);
}

void jbSolveIKTwoBone(jbMatrix* j, jbMatrix* a, jbMatrix* k, jbMatrix* b, jbMatrix* e, float length1, float length2,
                      int bend)
{
    const float d = Aim(j, e);
    const float sA = a->m[0], sB = b->m[0];
    ScaleRow0(a, 1.0f / sA);
    ScaleRow0(b, 1.0f / sB);
    const float sAB = sA * sB;
    const float l1 = sA * length1, l2 = sAB * length2;
    float ca, sa, cb, sb;
    jbTriangleCosines(&ca, &sa, &cb, &sb, l1, d, l2);

    jbMultiplyMatrix(j, j, a);                       // A x J
    jbRotateMatrixZBySinCos(j, bend ? sa : -sa, ca); // by -alpha (bend 0) or +alpha
    *k = *j;
    jbTranslateMatrixLocal(k, l1, 0.0f, 0.0f);
    jbRotateMatrixZBySinCos(k, bend ? -sb : sb, -cb); // by pi - beta (bend 0) or beta - pi
    b->m[12] = b->m[13] = b->m[14] = 0.0f;
    jbMultiplyMatrix(k, k, b); // B x K

    // Out of reach: the end of the fully stretched chain, on the line from J through K.
    const bool reach = !(l1 + l2 < d);
    jbVector end = {};
    if (!reach) {
        const float sum = l1 + l2;
        end = {(k->m[12] * sum - j->m[12] * l2) / l1, (k->m[13] * sum - j->m[13] * l2) / l1,
               (k->m[14] * sum - j->m[14] * l2) / l1};
    }
    OrientEffector(e, k, reach, end);
    ScaleRow0(j, sA);
    ScaleRow0(k, sAB);
    ScaleRow0(e, sAB);
}

void jbTriangleCosines(float* cos1, float* sin1, float* cos2, float* sin2, float a, float b, float c)
{
    ClampedCosSin((a * a + b * b - c * c) / (2.0f * a * b), cos1, sin1);
    ClampedCosSin((a * a - b * b + c * c) / (2.0f * a * c), cos2, sin2);
}

void jbTriangleCosSin(float* s, float* c, float a, float b, float c2)
{
    ClampedCosSin((a * a + b * b - c2 * c2) / (2.0f * a * b), c, s);
}

void jbAimMatrixX(jbMatrix* m, const jbVector* dir)
{
    const float x = dir->x, y = dir->y, z = dir->z;
    const float h = jbSignedSqrt(x * x + y * y);
    jbRotateMatrixZBySinCos(m, y / h, x / h);
    const float r = jbRsqrt(x * x + y * y + z * z);
    jbRotateMatrixYBySinCos(m, -z * r, h * r);
}
