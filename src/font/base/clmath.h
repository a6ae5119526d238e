// clmath.h -- checked 64-bit and fixed-point arithmetic of the font engine
//
// Every operation checks its range and throws ClException -1 instead of overflowing or dividing
// by zero. Rounding: half away from zero where no remainder is asked for.
#pragma once

#include <cstdint>

// A signed 64-bit value as two words, high (signed) first.
struct ClInt64 {
    int32_t hi;
    uint32_t lo;

    static ClInt64 From(int64_t v) { return ClInt64{int32_t(uint64_t(v) >> 32), uint32_t(v)}; }
    int64_t Value() const { return int64_t(uint64_t(uint32_t(hi)) << 32 | lo); }
};
static_assert(sizeof(ClInt64) == 8, "two words");

struct ClPoint {
    int32_t x;
    int32_t y;
};

ClInt64 ClMul32To64(int32_t a, int32_t b);
// Quotient of a / d: truncated with a remainder (sign of a) asked for, else rounded.
ClInt64 ClInt64Div(ClInt64 a, int32_t d, int32_t* remainder);
// a * b / c in 32 bits: truncated with a remainder (sign of a * b), else rounded.
int32_t ClMulDiv(int32_t a, int32_t b, int32_t c, int32_t* remainder = nullptr);
ClInt64 ClInt64Add(ClInt64 a, ClInt64 b);
ClInt64 ClInt64Sub(ClInt64 a, ClInt64 b);
ClInt64 ClInt64MulInt(ClInt64 a, int32_t n);
// Product of two 16.16 values, rounded.
int32_t ClFixMul(int32_t a, int32_t b);
// Clamps the point into the box given by its low and high corners.
void ClClampPoint(ClPoint* p, const ClPoint& low, const ClPoint& high);
