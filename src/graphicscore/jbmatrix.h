// jbmatrix.h -- the graphics library's 4x4 matrices (row vectors, the layout glLoadMatrixf takes),
// builders, products, inverses, point transforms and the fixed-capacity matrix stack
#pragma once

#include <cstdint>

#include "graphicscore/jbvector.h"

// Element 4*r + c is row r, column c. A point p maps to p x M; rows 0-2 are the images of the
// axes, elements 12-14 the translation; A x B applies A first. "R applied before M" is R x M.
// Most operations treat inputs as affine (elements 3, 7, 11 = 0, 15 = 1) and write them so.
struct jbMatrix {
    float m[16];
};
static_assert(sizeof(jbMatrix) == 64);

// Matrices in caller memory; depth 0 means only the bottom entry is in use.
struct jbMatrixStack {
    int32_t capacity;
    int32_t depth;
    jbMatrix* buffer;
    jbMatrix* top;
};

// ---- setting, copying, access (output first) ----------------------------------------------
void jbIdentityMatrix(jbMatrix* m);
void jbIdentityMatrixB(jbMatrix* m);
void jbIdentityMatrixC(jbMatrix* m);
void jbCopyMatrix(jbMatrix* dst, const jbMatrix* src);
void jbCopyMatrixB(jbMatrix* dst, const jbMatrix* src);
void jbCopyMatrix3x4(jbMatrix* dst, const jbMatrix* src);         // elements 0-11
void jbCopyMatrixTranslation(jbMatrix* dst, const jbMatrix* src); // elements 12-15
void jbFillMatrix(jbMatrix* m, float value);
void jbResetMatrixRotation(jbMatrix* m);
void jbResetMatrixTranslation(jbMatrix* m);
void jbSetMatrixTranslation(jbMatrix* m, const jbVector* v); // element 15 unchanged
void jbSetMatrixTranslationB(jbMatrix* m, const jbVector* v);
void jbSetMatrixTranslationW(jbMatrix* m, const jbVector* v); // element 15 = 1
void jbGetMatrixTranslation(jbVector* v, const jbMatrix* m);
void jbGetMatrixTranslationB(jbVector* v, const jbMatrix* m);
void jbGetMatrixTranslationC(jbVector* v, const jbMatrix* m);
void jbSetMatrixRow(jbMatrix* m, int r, const jbVector* v);
void jbGetMatrixRow(jbVector4* out, const jbMatrix* m, int r); // w = 0
void jbSetMatrixColumn(jbMatrix* m, int c, const jbVector* v);
void jbGetMatrixColumn(jbVector4* out, const jbMatrix* m, int c); // w = 0
void jbAddMatrix(jbMatrix* out, const jbMatrix* a, const jbMatrix* b);
void jbSubMatrix(jbMatrix* out, const jbMatrix* a, const jbMatrix* b);

// ---- building ------------------------------------------------------------------------------
void jbMakeTranslationMatrix(jbMatrix* m, float x, float y, float z);
void jbMakeScaleMatrix(jbMatrix* m, float sx, float sy, float sz);
void jbMakeRotationMatrixX(jbMatrix* m, int32_t angle);
void jbMakeRotationMatrixY(jbMatrix* m, int32_t angle);
void jbMakeRotationMatrixZ(jbMatrix* m, int32_t angle);
void jbMakeRotationMatrixXSinCos(jbMatrix* m, float s, float c);
void jbMakeRotationMatrixYSinCos(jbMatrix* m, float s, float c);
void jbMakeRotationMatrixZSinCos(jbMatrix* m, float s, float c);
void jbMakeRotationMatrixXYZ(jbMatrix* m, int32_t ax, int32_t ay, int32_t az);
void jbMakeRotationMatrixZXY(jbMatrix* m, int32_t ax, int32_t ay, int32_t az);
void jbMakeRotationMatrixXZY(jbMatrix* m, int32_t ax, int32_t ay, int32_t az);
void jbMakeAxisRotationMatrix(jbMatrix* m, float ax, float ay, float az, int32_t angle);
void jbOrthoMatrix(jbMatrix* m, float l, float r, float b, float t, float n, float f);
// Depth -near maps to -1 and -far to 0.
void jbPerspectiveMatrix(jbMatrix* m, int32_t fov, float aspect, float n, float f);

// ---- transforming (out, m, ...; the operation applied before m) ----------------------------
void jbTranslateMatrix(jbMatrix* out, const jbMatrix* m, const jbVector* v);
void jbTranslateMatrixXYZ(jbMatrix* out, const jbMatrix* m, float x, float y, float z);
void jbTranslateMatrixInPlace(jbMatrix* m, const jbVector* v);
void jbScaleMatrix(jbMatrix* out, const jbMatrix* m, float sx, float sy, float sz);
void jbRotateMatrixX(jbMatrix* out, const jbMatrix* m, int32_t angle);
void jbRotateMatrixY(jbMatrix* out, const jbMatrix* m, int32_t angle);
void jbRotateMatrixZ(jbMatrix* out, const jbMatrix* m, int32_t angle);
void jbRotateMatrixXB(jbMatrix* out, const jbMatrix* m, int32_t angle);
void jbRotateMatrixYB(jbMatrix* out, const jbMatrix* m, int32_t angle);
void jbRotateMatrixZB(jbMatrix* out, const jbMatrix* m, int32_t angle);
void jbRotateMatrixXSelf(jbMatrix* m, int32_t angle);
void jbRotateMatrixYSelf(jbMatrix* m, int32_t angle);
void jbRotateMatrixZSelf(jbMatrix* m, int32_t angle);
void jbRotateMatrixXRad(jbMatrix* out, const jbMatrix* m, float rad);
void jbRotateMatrixYRad(jbMatrix* out, const jbMatrix* m, float rad);
void jbRotateMatrixZRad(jbMatrix* out, const jbMatrix* m, float rad);
void jbRotateMatrixXSinCos(jbMatrix* out, const jbMatrix* m, float s, float c);
void jbRotateMatrixYSinCos(jbMatrix* out, const jbMatrix* m, float s, float c);
void jbRotateMatrixZSinCos(jbMatrix* out, const jbMatrix* m, float s, float c);
// Euler orders name the order a point is turned in: XYZ is Rx x Ry x Rz x m.
void jbRotateMatrixXYZ(jbMatrix* out, const jbMatrix* m, int32_t ax, int32_t ay, int32_t az);
void jbRotateMatrixXYZB(jbMatrix* out, const jbMatrix* m, int32_t ax, int32_t ay, int32_t az);
void jbRotateMatrixZXY(jbMatrix* out, const jbMatrix* m, int32_t ax, int32_t ay, int32_t az);
void jbRotateMatrixXZY(jbMatrix* out, const jbMatrix* m, int32_t ax, int32_t ay, int32_t az);
void jbRotateMatrixXYZRad(jbMatrix* out, const jbMatrix* m, float rx, float ry, float rz);
void jbRotateMatrixZXYRadSelf(jbMatrix* m, float rx, float ry, float rz);
void jbRotateMatrixAxis(jbMatrix* out, const jbMatrix* m, float ax, float ay, float az, int32_t angle);
// out = b x a: b applies first. out may be a or b.
void jbMultiplyMatrix(jbMatrix* out, const jbMatrix* a, const jbMatrix* b);
// out = a x b: a applies first.
void jbMultiplyMatrixAB(jbMatrix* out, const jbMatrix* a, const jbMatrix* b);
void jbTransposeMatrix3(jbMatrix* out, const jbMatrix* m);
void jbInverseRigidMatrix(jbMatrix* out, const jbMatrix* m); // orthonormal 3x3 only
int jbInverseMatrix(jbMatrix* out, const jbMatrix* m);       // 0 and a zero matrix when singular

// ---- points and vectors ----------------------------------------------------------------------
void jbTransformPoint(jbVector4* out, const jbMatrix* m, const jbVector* p);  // w = 1
void jbTransformVector(jbVector4* out, const jbMatrix* m, const jbVector* v); // 3x3 only, w = 1
// Inputs are three floats in four-float slots.
int jbTransformPointArray(jbVector4* out, const jbMatrix* m, const jbVector4* in, int count);
int jbTransformVectorArray(jbVector4* out, const jbMatrix* m, const jbVector4* in, int count);
void jbPointTransform(jbVector* out, const jbMatrix* m, const jbVector* p);
void jbPointTransformB(jbVector* out, const jbMatrix* m, const jbVector* p);
void jbPointRotate(jbVector* out, const jbMatrix* m, const jbVector* v);
void jbPointRotateB(jbVector* out, const jbMatrix* m, const jbVector* v);
void jbTransformVectorPair(jbVector pair[2], const jbMatrix* m);
void jbProjectPoint(jbVector4* out, const jbMatrix* m, const jbVector4* v);
void jbProjectPointArray(jbVector4* out, const jbMatrix* m, const jbVector4* in, int count);

// ---- matrix stack ----------------------------------------------------------------------------
void jbInitMatrixStack(jbMatrixStack* stack, jbMatrix* buffer, int32_t capacity);
void jbResetMatrixStack(jbMatrixStack* stack);
jbMatrix* jbGetTopMatrix(jbMatrixStack* stack);
void jbLoadMatrix(jbMatrixStack* stack, const jbMatrix* m);
void jbPushMatrix(jbMatrixStack* stack, const jbMatrix* m); // null: a copy of the top; ignored when full
int32_t jbPopMatrix(jbMatrixStack* stack);                  // the new depth; ignored when empty

// ---- node-matrix operations, in place on one matrix ----------------------------------------
void jbTranslateMatrixLocal(jbMatrix* m, float x, float y, float z); // translation in m's own frame
void jbScaleMatrixRows(jbMatrix* m, float sx, float sy, float sz);
jbMatrix* jbRotateMatrixXBySinCos(jbMatrix* m, float s, float c);
jbMatrix* jbRotateMatrixYBySinCos(jbMatrix* m, float s, float c);
jbMatrix* jbRotateMatrixZBySinCos(jbMatrix* m, float s, float c);
void jbCopyMatrixRotation(jbMatrix* m, const jbMatrix* src); // 3x3 only
void jbNormalizeMatrixAxis(jbMatrix* m, int axis);           // row 0, 1 or 2 to unit length
// The node rotation orders (zero angles skipped): XYZ, XZY (Rx x Rz x Ry x M), ZXY (Rz x Rx x Ry x M).
void jbRotateMatrixOrderXYZ(jbMatrix* m, int32_t ax, int32_t ay, int32_t az);
void jbRotateMatrixOrderXZY(jbMatrix* m, int32_t ax, int32_t ay, int32_t az);
void jbRotateMatrixOrderZXY(jbMatrix* m, int32_t ax, int32_t ay, int32_t az);
