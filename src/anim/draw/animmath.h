// animmath.h -- the animation runtime's maths on plain float arrays: scalars and 16-bit angles,
// the rand()-based draws, vectors, matrices, quaternions, screen projection, memory helpers, the
// runtime's text output and its fog switches
//
// Matrices are the graphics core's (row vectors, translation in elements 12-14). "Local"
// operations put the new transform in front: out = T x src, so T acts on a vertex before src.
// Where a function takes a destination and an optional source, a null source means the
// destination itself. Angles are signed 32-bit integers, 65536 units per turn; only the low 16
// bits count.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "graphicscore/jbmatrix.h"
#include "graphicscore/jbquat.h"
#include "graphicscore/jbvector.h"

using AnimMatrix = jbMatrix;
using AnimVec = jbVector;      // x, y, z (often in a four-float slot)
using AnimVec4 = jbVector4;    // x, y, z, w
using AnimVec3i = jbIntVector; // three signed 32-bit integers, e.g. a triple of angles
using AnimQuat = jbQuat;       // x, y, z, w (w the scalar part)

// ---- scalars and angles ---------------------------------------------------------------------------
float Anim_Sqrt(float x);
float Anim_Fabs(float x);
float Anim_Floor(float x);
float Anim_Trunc(float x);
float Anim_Frac(float x); // keeps the sign: -2.7 gives -0.7
float Anim_Fmod(float a, float b);
float Anim_Pow(float x, float y);
float Anim_Atan2(float y, float x); // radians, computed in double precision

// The one conversion of a float count of angle units to an angle: truncation toward zero;
// NaN, the infinities and values beyond 32 bits give 0x80000000 (low 16 bits 0).
int32_t Anim_FloatToAngle(float units);
int32_t Anim_RadToAngle(float radians); // x 10430.378, truncated
// The opposite angle; 0x80000000 (what a NaN gives) is its own, as a wrap makes it.
int32_t AnimAngle_Negate(int32_t angle);
int32_t AnimAngle_Atan2(float y, float x);
int32_t AnimAngle_Atan(float x);
int32_t AnimAngle_Acos(float x);
float AnimAngle_Sin(int32_t angle); // the graphics core's polynomial sine
float AnimAngle_Cos(int32_t angle); // the sine of angle + 0x4000
void AnimAngle_SinCos(float* s, float* c, int32_t angle);
float AnimAngle_Tan(int32_t angle); // double precision
// Radians in [-pi/2, pi/2] with the same sine as the angle.
float AnimAngle_ToSineRadians(int32_t angle);

// ---- random numbers (the system library's rand(), seeded by the game) ------------------------------
// 0 ... n - 1; 0 for n = 0.
uint32_t AnimRand_Int(uint32_t n);
// lo + a draw in [0, truncate(hi - lo)); lo itself when that width is 0.
int32_t AnimRand_IntRange(float lo, float hi);
// One of 1 % ... 99 % of x, or 50 % of x; never x itself.
float AnimRand_Spread(float x);
float AnimRand_Range(float lo, float hi);

// ---- vectors --------------------------------------------------------------------------------------
void AnimVec_Add(AnimVec* out, const AnimVec* a, const AnimVec* b); // null b: out = a + out
void AnimVec_Sub(AnimVec* out, const AnimVec* a, const AnimVec* b); // null b: out = out - a
void AnimVec_Scale(AnimVec* out, float s, const AnimVec* v);        // null v: out = out * s
float AnimVec_Dot(const AnimVec* a, const AnimVec* b);
void AnimVec_Cross(AnimVec* out, const AnimVec* a, const AnimVec* b); // null b: out = out x a
float AnimVec_Length(const AnimVec* v);
float AnimVec_Distance(const AnimVec* a, const AnimVec* b);
// v / |v| unless |v|^2 is 0 or exactly 1 (then copied unchanged); null v: out itself.
void AnimVec_Normalize(AnimVec* out, const AnimVec* v);
void AnimVec_Lerp(AnimVec* out, const AnimVec* a, const AnimVec* b, float t); // b t + a (1 - t)
void AnimVecI_Lerp(AnimVec3i* out, const AnimVec3i* a, const AnimVec3i* b, float t);
void AnimVec_TriangleNormal(AnimVec* out, const AnimVec* a, const AnimVec* b, const AnimVec* c);
void AnimVec_Negate(AnimVec* v);
void AnimVec4_Copy(AnimVec4* out, const AnimVec4* v);
void AnimVec4_Set(AnimVec4* out, float x, float y, float z, float w);

// ---- matrices ---------------------------------------------------------------------------------------
void AnimMatrix_Identity(AnimMatrix* out);
void AnimMatrix_Copy(AnimMatrix* out, const AnimMatrix* src); // overlap allowed
float AnimMatrix_GetElement(const AnimMatrix* m, int32_t column, int32_t row);
void AnimMatrix_SetElement(AnimMatrix* m, int32_t column, int32_t row, float value);
// Rows 0-2: (the row's three floats, 0); any other row: (0, 0, 0, 0).
void AnimMatrix_GetRow(AnimVec4* out, const AnimMatrix* m, int32_t row);
void AnimMatrix_SetRow(AnimMatrix* m, int32_t row, const AnimVec* v); // rows 0-2 only
void AnimMatrix_GetTranslation(AnimVec* out, const AnimMatrix* m);
void AnimMatrix_SetTranslation(AnimMatrix* m, const AnimVec* v); // element 15 = 1
void AnimMatrix_CopyTranslation(AnimMatrix* m, const AnimMatrix* src);
void AnimMatrix_ClearRotation(AnimMatrix* out, const AnimMatrix* src);
void AnimMatrix_ClearTranslation(AnimMatrix* out, const AnimMatrix* src);
// b given: out = b x a (b acts first); b null: out = a x out (a local transform).
void AnimMatrix_Multiply(AnimMatrix* out, const AnimMatrix* a, const AnimMatrix* b);
// Affine inverse; a determinant of exactly 0 gives the zero matrix.
void AnimMatrix_Inverse(AnimMatrix* out, const AnimMatrix* m);
// Rows 0-2 = the transposed 3x3 of src; the translation is src's.
void AnimMatrix_TransposeRotation(AnimMatrix* out, const AnimMatrix* src);
void AnimMatrix_TransformPoint(AnimVec* out, const AnimMatrix* m, const AnimVec* p);     // with translation
void AnimMatrix_TransformDirection(AnimVec* out, const AnimMatrix* m, const AnimVec* v); // 3x3 only
void AnimMatrix_TransformByTranspose(AnimVec* out, const AnimMatrix* m, const AnimVec* v);
void AnimMatrix_Add(AnimMatrix* out, const AnimMatrix* a, const AnimMatrix* b); // null b: out += a
void AnimMatrix_Sub(AnimMatrix* out, const AnimMatrix* a, const AnimMatrix* b); // null b: out -= a
void AnimMatrix_ScaleX(AnimMatrix* out, float s, const AnimMatrix* src);
void AnimMatrix_ScaleY(AnimMatrix* out, float s, const AnimMatrix* src);
void AnimMatrix_ScaleZ(AnimMatrix* out, float s, const AnimMatrix* src);
void AnimMatrix_ScaleXYZ(AnimMatrix* out, float sx, float sy, float sz, const AnimMatrix* src);
void AnimMatrix_ScaleVector(AnimMatrix* out, const AnimVec* v, const AnimMatrix* src);
void AnimMatrix_RotateX(AnimMatrix* out, int32_t angle, const AnimMatrix* src);
void AnimMatrix_RotateY(AnimMatrix* out, int32_t angle, const AnimMatrix* src);
void AnimMatrix_RotateZ(AnimMatrix* out, int32_t angle, const AnimMatrix* src);
void AnimMatrix_RotateXRad(AnimMatrix* out, float radians, const AnimMatrix* src);
void AnimMatrix_RotateYRad(AnimMatrix* out, float radians, const AnimMatrix* src);
void AnimMatrix_RotateZRad(AnimMatrix* out, float radians, const AnimMatrix* src);
// A vertex is turned about X first, then Y, then Z, then by src.
void AnimMatrix_RotateXYZ(AnimMatrix* out, int32_t ax, int32_t ay, int32_t az, const AnimMatrix* src);
void AnimMatrix_RotateXYZRad(AnimMatrix* out, float rx, float ry, float rz, const AnimMatrix* src);
void AnimMatrix_RotateVector(AnimMatrix* out, const AnimVec3i* angles, const AnimMatrix* src);
// A vertex is turned about Z first, then X, then Y.
void AnimMatrix_RotateZXY(AnimMatrix* out, int32_t ax, int32_t ay, int32_t az, const AnimMatrix* src);
void AnimMatrix_TranslateX(AnimMatrix* out, float d, const AnimMatrix* src);
void AnimMatrix_TranslateY(AnimMatrix* out, float d, const AnimMatrix* src);
void AnimMatrix_TranslateZ(AnimMatrix* out, float d, const AnimMatrix* src);
void AnimMatrix_TranslateXYZ(AnimMatrix* out, float x, float y, float z, const AnimMatrix* src);
void AnimMatrix_TranslateVector(AnimMatrix* out, const AnimVec* v, const AnimMatrix* src);

// ---- quaternions and angle triples ----------------------------------------------------------------
void AnimQuat_FromAngles(AnimQuat* out, const AnimVec3i* angles);
void AnimQuat_ToMatrix(AnimMatrix* out, const AnimQuat* q);
// Radians (whole multiples of 2 pi / 65536) of the XYZ rotation of m.
void AnimMatrix_ToAngles(AnimVec* out, const AnimMatrix* m);
// The same extraction about the axes (i, j, k), each 0-2; out[i], out[j], out[k] get the angles.
void AnimMatrix_ToAnglesOrder(AnimVec* out, const AnimMatrix* m, int32_t i, int32_t j, int32_t k);
// Integer angles (x, y, z, then 0) of q.
void AnimQuat_ToAngles(int32_t out[4], const AnimQuat* q);
void AnimQuat_FromAxisAngle(AnimQuat* out, const AnimVec* axis, int32_t angle);
void AnimQuat_FromAxisAngleXYZ(AnimQuat* out, float ax, float ay, float az, int32_t angle);
void AnimQuat_Multiply(AnimQuat* out, const AnimQuat* a, const AnimQuat* b); // Hamilton a b
void AnimQuat_MultiplyInPlace(AnimQuat* q, const AnimQuat* b);
void AnimQuat_Add(AnimQuat* out, const AnimQuat* a, const AnimQuat* b);
void AnimQuat_Sub(AnimQuat* out, const AnimQuat* a, const AnimQuat* b);
void AnimQuat_AddInPlace(AnimQuat* q, const AnimQuat* b);
void AnimQuat_SubInPlace(AnimQuat* q, const AnimQuat* b);
void AnimQuat_Scale(AnimQuat* out, const AnimQuat* q, float s);
void AnimQuat_ScaleInPlace(AnimQuat* q, float s);
void AnimQuat_Conjugate(AnimQuat* out, const AnimQuat* q);
// Yaw (out.y) and pitch (out.x) of a direction; out.z = 0.
void AnimAngle_FromDirection(AnimVec3i* out, float x, float y, float z);
void AnimAngle_FromPoints(AnimVec3i* out, const AnimVec* a, const AnimVec* b);

// ---- integer vectors (wrapping arithmetic) ----------------------------------------------------------
void AnimVec3i_Set(AnimVec3i* v, int32_t x, int32_t y, int32_t z);
void AnimVec3i_Clear(AnimVec3i* v);
void AnimVec3i_Copy(AnimVec3i* v, const AnimVec3i* w);
void AnimVec3i_AddInPlace(AnimVec3i* v, const AnimVec3i* w);
void AnimVec3i_SubInPlace(AnimVec3i* v, const AnimVec3i* w);
void AnimVec3i_AddComponents(AnimVec3i* v, int32_t x, int32_t y, int32_t z);
void AnimVec3i_SubComponents(AnimVec3i* v, int32_t x, int32_t y, int32_t z);
// These write three words of a caller's four-word result.
void AnimVec3i_Sum(int32_t out[4], const AnimVec3i* v, const AnimVec3i* w);
void AnimVec3i_Difference(int32_t out[4], const AnimVec3i* v, const AnimVec3i* w);
void AnimVec3i_Negate(int32_t out[4], const AnimVec3i* v);

// Records of a value and a float key, sorted largest key first.
struct AnimPair {
    uint32_t value;
    float key;
};
static_assert(sizeof(AnimPair) == 8);
void AnimPair_SortDescending(AnimPair* pairs, int32_t n);
void AnimPair_InsertionSortDescending(AnimPair* pairs, int32_t first, int32_t last); // inclusive

// ---- screen projection --------------------------------------------------------------------------------
// What projection needs of the current render environment: its viewport in pixels, its
// projection matrix and its camera's view matrix (null: no camera).
struct AnimRenderView {
    uint32_t width;
    uint32_t height;
    AnimMatrix projection;
    const AnimMatrix* view;
};
// The view of the environment being rendered: the runtime's track drawing (core/registry.cpp)
// sets it from the environment's screen, projection and camera for the time a queued track draws;
// null when none is current.
void Anim_SetRenderView(const AnimRenderView* view);
const AnimRenderView* Anim_GetRenderView();
// The pixel (y grows downwards) of a world point in the current render environment; 1, or 0
// when no environment is current. The camera argument is not read: the environment's camera is.
int32_t Anim_ProjectToScreen(const void* camera, const AnimVec* point, float* x, float* y);

// ---- memory and bytes -------------------------------------------------------------------------------
void Anim_MemMove(void* dst, const void* src, uint32_t n);
void Anim_MemSet(void* dst, int32_t value, uint32_t n);
void Anim_Fill16(uint16_t* dst, uint16_t value, uint32_t n);
void Anim_Fill32(uint32_t* dst, uint32_t value, uint32_t n);
void Anim_Move16(void* dst, const void* src, uint32_t n); // n rounded down to whole 16-bit items
void Anim_FillLowCount(void* dst, uint32_t n, int32_t value);
uint16_t Anim_Swap16(uint16_t v);
uint32_t Anim_Swap32(uint32_t v);
int32_t Anim_Diff(int32_t a, int32_t b);
int32_t Anim_GetMicroseconds(); // the microseconds part of the time of day

// ---- text output ----------------------------------------------------------------------------------------
// The runtime formats its texts into 68 bytes: at most 67 characters survive.
constexpr int ANIM_TEXT_BYTES = 68;
void Anim_VFormat(char out[ANIM_TEXT_BYTES], const char* fmt, va_list ap);
// At most 67 characters, unchanged (no prefix, no line end added), to standard error.
void Anim_Printf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// The same text as debug text at a character cell.
void Anim_DebugText(int32_t column, int32_t row, const char* fmt, ...) __attribute__((format(printf, 3, 4)));

// ---- fog (the graphics core's) ----------------------------------------------------------------------------
void AnimFog_SetLinear(float start, float end); // from |start| to |end|
void AnimFog_SetColor(const AnimVec* colour);   // (r, g, b, 1)
void AnimFog_Enable(int32_t on);
