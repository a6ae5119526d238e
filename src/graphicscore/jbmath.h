// jbmath.h -- the graphics library's scalar maths: 16-bit angles, polynomial sine and cosine,
// trigonometric, hyperbolic, logarithmic and power functions, roots and roundings
#pragma once

#include <cstdint>

// Angles are signed 32-bit integers, 65536 units per turn; sine and cosine read the low 16 bits.
constexpr float kJbAngleToRad = 9.58738019e-5f; // 2*pi/65536 as a float (0x38C90FDB)
constexpr float kJbRadToAngle = 10430.378f;     // 65536/(2*pi) as a float (0x4622F983)

// Truncation toward zero with the processor's answer for NaN and out-of-range values
// (0x80000000), written out so that no conversion is undefined.
int32_t jbFloatToInt(float x);
int32_t jbDoubleToInt(double x);
// Radians to a 16-bit angle: x * 10430.378 in single precision, truncated.
int32_t jbRadToAngle(float rad);
// A 16-bit angle in radians: angle * 9.58738019e-5 in single precision.
float jbAngleToRad(int32_t angle);

// Sine and cosine of angles by the polynomial method (no table, no system library).
void jbSinCos(int32_t angle, float* s, float* c);
void jbGetSinCos(float* s, float* c, int32_t angle);
float jbFastSin(int32_t angle);
float jbFastCos(int32_t angle);
float jbCot(int32_t angle);

// Functions of angles through the system library.
float jbSin(int32_t angle);
float jbCos(int32_t angle);
float jbSec(int32_t angle);
float jbCsc(int32_t angle);
float jbTan(int32_t angle);
float jbSinhAngle(int32_t angle);
float jbCoshAngle(int32_t angle);
float jbTanhAngle(int32_t angle);
float jbCschAngle(int32_t angle);
float jbSechAngle(int32_t angle);
float jbCothAngle(int32_t angle);

// Functions of radians.
float jbSinRad(float x);
float jbCosRad(float x);
float jbCscRad(float x);
float jbSecRad(float x);
float jbAsin(float x);
float jbAcos(float x);
float jbAtan(float x);
float jbAcsc(float x);
float jbAsec(float x);
float jbAcot(float x);
float jbAtan2(float y, float x);
float jbSinh(float x);
float jbCosh(float x);
float jbTanh(float x);
float jbCsch(float x);
float jbSech(float x);
float jbCoth(float x);
float jbAsinh(float x);
float jbAcosh(float x);
float jbAcoth(float x);

// Functions of radians with the result as a 16-bit angle.
int32_t jbAngleAtan2(float y, float x);
int32_t jbAngleAsin(float x);
int32_t jbAngleAcos(float x);
int32_t jbAngleAtan(float x);
int32_t jbAngleAcsc(float x);
int32_t jbAngleAsec(float x);
int32_t jbAngleAcot(float x);
int32_t jbAngleAsinh(float x);
int32_t jbAngleAcosh(float x);
int32_t jbAngleAcoth(float x);

// Roots, powers, logarithms, roundings.
float jbSqrt(float x);
float jbSignedSqrt(float x);
float jbRsqrt(float x);
float jbRsqrtF(float x);
float jbHypot(float x, float y);
float jbPow(float x, float y);
float jbExp(float x);
float jbLog(float x);
float jbLog10(float x);
float jbLog2(float x);
float jbAbs(float x);
float jbFmod(float x, float y);
float jbFloor(float x);
float jbCeil(float x);
float jbTrunc(float x);
float jbRoundAway(float x);
float jbFrac(float x);
