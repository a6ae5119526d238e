// jbquat.h -- the graphics library's quaternions: Euler conversions in the three rotation
// orders, products, the motion blend, squad, slerp, and Euler angles back from matrices
#pragma once

#include <cstdint>

#include "graphicscore/jbmatrix.h"
#include "graphicscore/jbvector.h"

// (x, y, z, w), vector part first. R(a (x) b) = R(b) x R(a): b turns a point first.
struct jbQuat {
    float x, y, z, w;
};
static_assert(sizeof(jbQuat) == 16);

// ---- construction and conversion (output first; output may be an input) ---------------------
void jbQuatIdentity(jbQuat* q);
void jbQuatCopy(jbQuat* out, const jbQuat* q);
void jbQuatFromEulerXYZ(jbQuat* q, int32_t ax, int32_t ay, int32_t az);
void jbQuatFromEulerZXY(jbQuat* q, int32_t ax, int32_t ay, int32_t az);
void jbQuatFromEulerXZY(jbQuat* q, int32_t ax, int32_t ay, int32_t az);
void jbQuatFromEulerXYZB(jbQuat* q, int32_t ax, int32_t ay, int32_t az);
void jbQuatFromEulerZXYB(jbQuat* q, int32_t ax, int32_t ay, int32_t az);
void jbQuatFromIntVectorXYZ(jbQuat* q, const jbIntVector* a);
void jbQuatFromIntVectorZXY(jbQuat* q, const jbIntVector* a);
void jbQuatFromEulerRadXYZ(jbQuat* q, const jbVector* rad);
void jbQuatFromEulerRadZXY(jbQuat* q, const jbVector* rad);
void jbQuatVectorFromEulerRadXYZ(jbVector* out, const jbVector* rad); // x, y, z only
void jbQuatFromAxisAngle(jbQuat* q, float ax, float ay, float az, int32_t angle);
void jbQuatFromAxisAngleB(jbQuat* q, const jbVector* axis, int32_t angle);  // axis not zero
void jbQuatFromTwoVectors(jbQuat* q, const jbVector* a, const jbVector* b); // unit, not opposite
void jbQuatFromMatrix(jbQuat* q, const jbMatrix* m);
void jbQuatFromMatrixB(jbQuat* q, const jbMatrix* m);
void jbQuatToMatrix(jbMatrix* m, const jbQuat* q); // not normalised first
void jbQuatToMatrixB(jbMatrix* m, const jbQuat* q);
void jbRotateMatrixQuat(jbMatrix* out, const jbMatrix* m, const jbQuat* q); // R(q) x m
void jbRotateMatrixQuatNormalized(jbMatrix* out, const jbMatrix* m, const jbQuat* q);
void jbQuatRotateVector(jbVector4* out, const jbQuat* q, const jbVector* v);

// ---- arithmetic ---------------------------------------------------------------------------------
void jbQuatMultiply(jbQuat* out, const jbQuat* a, const jbQuat* b);    // a (x) b
void jbQuatMultiplyRev(jbQuat* out, const jbQuat* a, const jbQuat* b); // b (x) a
void jbQuatConjugate(jbQuat* out, const jbQuat* q);
int jbQuatInverse(jbQuat* out, const jbQuat* q); // 0 and zeros for a zero quaternion
int jbQuatInverseB(jbQuat* out, const jbQuat* q);
int jbQuatNormalize(jbQuat* out, const jbQuat* q); // 0 and zeros for a zero quaternion
int jbQuatNormalizeB(jbQuat* out, const jbQuat* q);
void jbQuatAdd(jbQuat* out, const jbQuat* a, const jbQuat* b);
void jbQuatSub(jbQuat* out, const jbQuat* a, const jbQuat* b);
void jbQuatScale(jbQuat* out, const jbQuat* q, float s);
float jbQuatDot(const jbQuat* a, const jbQuat* b);
float jbQuatLength(const jbQuat* q);
void jbQuatExp(jbQuat* out, const jbVector* v);
void jbQuatLog(jbQuat* out, const jbQuat* q);

// ---- interpolation (t from 0 to 1) ------------------------------------------------------------
// The motion code's blend: shorter arc, no trigonometric function.
void jbQuatBlend(jbQuat* out, const jbQuat* q0, const jbQuat* q1, float t);
void jbQuatBlendB(jbQuat* out, const jbQuat* q0, const jbQuat* q1, float t);
void jbQuatSquad(jbQuat* out, const jbQuat* p, const jbQuat* a, const jbQuat* b, const jbQuat* q, float t);
void jbQuatSquadTangent(jbQuat* out, const jbQuat* prev, const jbQuat* cur, const jbQuat* next);
void jbQuatSlerp(jbQuat* out, const jbQuat* q0, const jbQuat* q1, float t);
void jbQuatNlerp(jbQuat* out, const jbQuat* q0, const jbQuat* q1, float t);
int jbQuatLerpNormalize(jbQuat* out, const jbQuat* q0, const jbQuat* q1, float t);

// ---- Euler angles from rotations ----------------------------------------------------------------
void jbMatrixToEulerXYZ(jbVector* out, const jbMatrix* m); // radians
void jbMatrixToEulerZXY(jbVector* out, const jbMatrix* m);
void jbMatrixToEuler(jbVector* out, const jbMatrix* m, int i, int j, int k);
void jbQuatToEulerXYZ(int32_t out[4], const jbQuat* q); // 16-bit angles, fourth 0
void jbQuatToEulerZXY(int32_t out[4], const jbQuat* q);
