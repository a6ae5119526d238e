// scalar.cpp -- 16-bit angles, the polynomial sine and cosine, and the flat family of scalar functions
#include "graphicscore/jbmath.h"

#include <bit>
#include <cmath>

// Truncates toward zero; anything that does not fit gives INT32_MIN. The test is written as a
// negated range because comparisons with NaN are false, so NaN is caught as well. Without it the
// cast would be undefined for such values.
int32_t jbFloatToInt(float x)
{
    if (!(x >= -2147483648.0f && x < 2147483648.0f)) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(x);
}

// Unlike a float, a double can lie between -2^31 - 1 and -2^31, so the lower limit is one further
// out and exclusive: -2147483648.9 truncates to INT32_MIN. NaN also ends in the INT32_MIN branch.
int32_t jbDoubleToInt(double x)
{
    // Values in (-2^31 - 1, 2^31) truncate into range.
    if (!(x > -2147483649.0 && x < 2147483648.0)) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(x);
}

// Truncates toward zero and does not wrap to 16 bits: pi becomes 32768, not -32768.
int32_t jbRadToAngle(float rad) { return jbFloatToInt(rad * kJbRadToAngle); }
// Uses the whole integer, so extra turns stay in the result.
float jbAngleToRad(int32_t angle) { return static_cast<float>(angle) * kJbAngleToRad; }

// ---- polynomial sine and cosine ------------------------------------------------------------
// Each line is one single-precision operation; the order is part of the result every cabinet
// must agree on.
namespace {

// Computes t * (1 - t^2/6 + t^4/120). a is negative, so subtracting it adds the last term. The
// error grows with t: at an eighth of a turn it gives 0.707143 instead of 0.707107.
float Sin5(float t)
{
    float t2 = t * t;
    float a = -0.00833333377f * t2;
    float b = -0.166666672f - a;
    b = b * t2;
    b = b + 1.0f;
    return t * b;
}

// cos6(t) - 1
float CosQ(float t)
{
    // The 1 of the cosine is left out so that the caller can add it with either sign in a single
    // operation, as CosQ(t) + 1 or -1 - CosQ(t).
    float t2 = t * t;
    float q = -0.00138888892f * t2;
    q = q + 0.0416666679f;
    q = q * t2;
    q = q + -0.5f;
    return t2 * q;
}

// The octant picks the quarter turn that brings the argument within an eighth of a turn.
void SinCosPoly(int32_t angle, float* s, float* c)
{
    // The cast to unsigned makes negative angles wrap by whole turns: -0xC000 becomes 0x4000.
    uint32_t u = static_cast<uint32_t>(angle) & 0xFFFFu;
    switch (static_cast<uint32_t>(angle) & 0xE000u) {
    case 0x0000: {
        float t = static_cast<float>(static_cast<int32_t>(u)) * kJbAngleToRad;
        *s = Sin5(t);
        *c = CosQ(t) + 1.0f;
        break;
    }
    // Measured from the quarter turn, t runs from -0x2000 to 0x1FFF steps, with sin = cos t and
    // cos = -sin t. u is cast back to signed before the subtraction because t can be negative.
    // Subtracting from 0.0f instead of negating gives +0 at exactly 0x4000.
    case 0x2000:
    case 0x4000: {
        float t = static_cast<float>(static_cast<int32_t>(u) - 0x4000) * kJbAngleToRad;
        *s = CosQ(t) + 1.0f;
        *c = 0.0f - Sin5(t);
        break;
    }
    // Measured from the half turn, where both functions change sign.
    case 0x6000:
    case 0x8000: {
        float t = static_cast<float>(static_cast<int32_t>(u) - 0x8000) * kJbAngleToRad;
        *s = 0.0f - Sin5(t);
        *c = -1.0f - CosQ(t);
        break;
    }
    // Measured from three quarters of a turn: sin = -cos t and cos = sin t.
    case 0xA000:
    case 0xC000: {
        float t = static_cast<float>(static_cast<int32_t>(u) - 0xC000) * kJbAngleToRad;
        *s = -1.0f - CosQ(t);
        *c = Sin5(t);
        break;
    }
    // The last octant counts back from the full turn: 0xFFFF gives t of minus one step, a sine of
    // about -9.59e-5 and a cosine that rounds to 1.
    default: { // 0xE000
        float t = static_cast<float>(static_cast<int32_t>(u) - 0x10000) * kJbAngleToRad;
        *s = Sin5(t);
        *c = CosQ(t) + 1.0f;
        break;
    }
    }
}

} // namespace

void jbSinCos(int32_t angle, float* s, float* c) { SinCosPoly(angle, s, c); }
// Same results as jbSinCos with the angle last; the sine pointer comes before the cosine pointer
// in both.
void jbGetSinCos(float* s, float* c, int32_t angle) { SinCosPoly(angle, s, c); }

float jbFastSin(int32_t angle)
{
    float s, c;
    SinCosPoly(angle, &s, &c);
    return s;
}

// The quarter turn is added in unsigned arithmetic because a signed sum would overflow near
// INT32_MAX. The result has the same bits as the cosine from SinCosPoly.
float jbFastCos(int32_t angle) { return jbFastSin(static_cast<int32_t>(static_cast<uint32_t>(angle) + 0x4000u)); }

// The sine is exactly +0 at 0 and at the half turn, so the quotient is +infinity at 0 and
// -infinity at 0x8000.
float jbCot(int32_t angle)
{
    float s, c;
    SinCosPoly(angle, &s, &c);
    return c / s;
}

// ---- functions of angles through the system library ----------------------------------------
float jbSin(int32_t angle) { return sinf(jbAngleToRad(angle)); }
// Library results differ from the polynomial ones in their low bits, so this cannot stand in for
// jbFastCos where values must match exactly.
float jbCos(int32_t angle) { return cosf(jbAngleToRad(angle)); }
float jbSec(int32_t angle) { return 1.0f / jbCos(angle); }
float jbCsc(int32_t angle) { return 1.0f / jbSin(angle); }
float jbTan(int32_t angle) { return tanf(jbAngleToRad(angle)); }
// The hyperbolic functions take the angle as a plain number of radians and have no period: a full
// turn gives sinh(2 pi), not 0.
float jbSinhAngle(int32_t angle) { return sinhf(jbAngleToRad(angle)); }
float jbCoshAngle(int32_t angle) { return coshf(jbAngleToRad(angle)); }
float jbTanhAngle(int32_t angle) { return tanhf(jbAngleToRad(angle)); }
float jbCschAngle(int32_t angle) { return 1.0f / jbSinhAngle(angle); }
float jbSechAngle(int32_t angle) { return 1.0f / jbCoshAngle(angle); }
float jbCothAngle(int32_t angle) { return 1.0f / jbTanhAngle(angle); }

// ---- functions of radians -------------------------------------------------------------------
float jbSinRad(float x) { return sinf(x); }
float jbCosRad(float x) { return cosf(x); }
float jbCscRad(float x) { return 1.0f / sinf(x); }
float jbSecRad(float x) { return 1.0f / cosf(x); }
float jbAsin(float x) { return asinf(x); }
float jbAcos(float x) { return acosf(x); }
float jbAtan(float x) { return atanf(x); }
float jbAcsc(float x) { return asinf(1.0f / x); }
float jbAsec(float x) { return acosf(1.0f / x); }
// Goes through atanf, so a negative x gives a negative result between -pi/2 and 0, not one between
// pi/2 and pi.
float jbAcot(float x) { return atanf(1.0f / x); }
float jbAtan2(float y, float x) { return static_cast<float>(atan2(static_cast<double>(y), static_cast<double>(x))); }
float jbSinh(float x) { return sinhf(x); }
float jbCosh(float x) { return coshf(x); }
float jbTanh(float x) { return tanhf(x); }
float jbCsch(float x) { return 1.0f / sinhf(x); }
float jbSech(float x) { return 1.0f / coshf(x); }
float jbCoth(float x) { return 1.0f / tanhf(x); }

float jbAsinh(float x)
{
    float sum = sqrtf(x * x + 1.0f) + x;
    return static_cast<float>(log(static_cast<double>(sum)));
}

// For x between -1 and 1 the root is taken of a negative number and the result is NaN; x = 1 gives
// 0.
float jbAcosh(float x)
{
    float sum = sqrtf(x * x - 1.0f) + x;
    return static_cast<float>(log(static_cast<double>(sum)));
}

// Half the logarithm of (1 + x) / (x - 1): x = 2 gives q = 3 and about 0.5493. Between -1 and 1 q
// is negative and the result is NaN.
float jbAcoth(float x)
{
    float q = (1.0f + x) / (x - 1.0f);
    return static_cast<float>(0.5 * log(static_cast<double>(q)));
}

// Like the rest of this group it ends in jbRadToAngle, so results are truncated and a NaN, as from
// jbAngleAcos(2), comes out as INT32_MIN.
int32_t jbAngleAtan2(float y, float x) { return jbRadToAngle(jbAtan2(y, x)); }
int32_t jbAngleAsin(float x) { return jbRadToAngle(jbAsin(x)); }
int32_t jbAngleAcos(float x) { return jbRadToAngle(jbAcos(x)); }
int32_t jbAngleAtan(float x) { return jbRadToAngle(jbAtan(x)); }
int32_t jbAngleAcsc(float x) { return jbRadToAngle(jbAcsc(x)); }
int32_t jbAngleAsec(float x) { return jbRadToAngle(jbAsec(x)); }
int32_t jbAngleAcot(float x) { return jbRadToAngle(jbAcot(x)); }
int32_t jbAngleAsinh(float x) { return jbRadToAngle(jbAsinh(x)); }
int32_t jbAngleAcosh(float x) { return jbRadToAngle(jbAcosh(x)); }
int32_t jbAngleAcoth(float x) { return jbRadToAngle(jbAcoth(x)); }

// ---- roots, powers, logarithms, roundings ---------------------------------------------------
float jbSqrt(float x) { return sqrtf(x); }

// Keeps the sign of x, so -4 gives -2 instead of NaN.
float jbSignedSqrt(float x)
{
    if (x >= 0.0f) {
        return sqrtf(x);
    }
    return -static_cast<float>(sqrt(-static_cast<double>(x)));
}

// Works in double and rounds once at the end. jbRsqrtF rounds the root and then the quotient, so
// the two may differ in the last bit.
float jbRsqrt(float x) { return static_cast<float>(1.0 / sqrt(static_cast<double>(x))); }
float jbRsqrtF(float x) { return 1.0f / sqrtf(x); }
float jbHypot(float x, float y) { return static_cast<float>(hypot(static_cast<double>(x), static_cast<double>(y))); }
float jbPow(float x, float y) { return powf(x, y); }
float jbExp(float x) { return expf(x); }
float jbLog(float x) { return logf(x); }
float jbLog10(float x) { return log10f(x); }
float jbLog2(float x) { return jbLog(x) / jbLog(2.0f); }
// Clears the sign bit, which also turns -0 into +0.
float jbAbs(float x) { return std::bit_cast<float>(std::bit_cast<uint32_t>(x) & 0x7FFFFFFFu); }
float jbFmod(float x, float y) { return fmodf(x, y); }
float jbFloor(float x) { return floorf(x); }
float jbCeil(float x) { return ceilf(x); }
float jbTrunc(float x) { return truncf(x); }
// Moves any fraction outward, 1.2 to 2 and -0.3 to -1, and is not a rounding to nearest.
float jbRoundAway(float x) { return x < 0.0f ? floorf(x) : ceilf(x); }
// Keeps the sign of x: -1.25 gives -0.25, not 0.75.
float jbFrac(float x) { return x - truncf(x); }
