// clmath_test.cpp -- checked arithmetic against wider references on random inputs and the
// documented cases
#include "font/base/clmath.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "font/internal/font_testing.h"

namespace {

using fonttest::CodeOf;

// Rounded quotient of magnitudes, half away from zero, with the sign applied: the reference.
int64_t RoundDiv(uint64_t num, uint64_t den, bool negative)
{
    uint64_t q = num / den;
    if (2 * (num % den) >= den) ++q;
    return negative ? -int64_t(q) : int64_t(q);
}

uint64_t Mag(int64_t v) { return v < 0 ? 0 - uint64_t(v) : uint64_t(v); }

int32_t RandomInt(std::mt19937& rng)
{
    // About a quarter of the values lie in -100..100, a quarter in -65536..65535 and half over the
    // full range, so small quotients as well as overflows come up.
    switch (rng() % 4) {
    case 0: return int32_t(rng() % 201) - 100;
    case 1: return int32_t(rng() % 131072) - 65536;
    default: return int32_t(rng());
    }
}

TEST(ClMath, RandomInputsAgreeWithWideReferences)
{
    std::mt19937 rng(9);
    for (int t = 0; t < 50000; ++t) {
        const int32_t a = RandomInt(rng), b = RandomInt(rng), c = RandomInt(rng);
        // The product of two 32-bit values fits in 64 bits, so plain multiplication is an exact
        // reference.
        ASSERT_EQ(ClMul32To64(a, b).Value(), int64_t(a) * b);

        const int64_t wide = int64_t(a) * b;
        // Zero divisors and zero products are left to DocumentedCases.
        if (c != 0 && wide != 0) {
            int32_t r = 0;
            // C++ division truncates toward zero and its remainder takes the dividend's sign, the
            // same rule as with a remainder asked for.
            ASSERT_EQ(ClInt64Div(ClInt64::From(wide), c, &r).Value(), wide / c);
            ASSERT_EQ(r, wide % c);
            ASSERT_EQ(ClInt64Div(ClInt64::From(wide), c, nullptr).Value(),
                      RoundDiv(Mag(wide), Mag(c), (wide < 0) != (c < 0)));

            const uint64_t q = Mag(wide) / Mag(c);
            if (q > 0x7FFFFFFF) {
                ASSERT_EQ(CodeOf<ClException>([&] { ClMulDiv(a, b, c, &r); }), -1);
            } else {
                ASSERT_EQ(ClMulDiv(a, b, c, &r), wide / c);
                ASSERT_EQ(r, wide % c);
                const int64_t rounded = RoundDiv(Mag(wide), Mag(c), (wide < 0) != (c < 0));
                // Past the check above this can only be +2^31, reached by the rounding carry;
                // -2^31 still fits.
                if (rounded > INT32_MAX)
                    ASSERT_EQ(CodeOf<ClException>([&] { ClMulDiv(a, b, c); }), -1);
                else
                    ASSERT_EQ(ClMulDiv(a, b, c), rounded);
            }
        }

        // 16.16 product: the magnitude of p / 65536 plus bit 15 must stay below 2^31.
        const uint64_t p = Mag(wide);
        const uint64_t fq = (p >> 16) + (p >> 15 & 1);
        if (fq > 0x7FFFFFFF)
            ASSERT_EQ(CodeOf<ClException>([&] { ClFixMul(a, b); }), -1);
        else
            ASSERT_EQ(ClFixMul(a, b), wide < 0 ? -int64_t(fq) : int64_t(fq));

        // 64 x 32: overflow beyond 63 bits is caught; the product otherwise matches.
        const int64_t big = int64_t(uint64_t(rng()) << 32 | rng()) >> (rng() % 63);
        const uint64_t bm = Mag(big), nm = Mag(c);
        // The zero tests come first, which also keeps nm = 0 out of the division.
        const bool fits = big == 0 || c == 0 || (bm <= uint64_t(INT64_MAX) && bm <= uint64_t(INT64_MAX) / nm);
        if (fits)
            ASSERT_EQ(ClInt64MulInt(ClInt64::From(big), c).Value(), int64_t(uint64_t(big) * uint64_t(int64_t(c))));
        else
            ASSERT_EQ(CodeOf<ClException>([&] { ClInt64MulInt(ClInt64::From(big), c); }), -1);
        // Addition and subtraction are expected to wrap modulo 2^64, so the reference uses
        // unsigned words.
        ASSERT_EQ(ClInt64Add(ClInt64::From(big), ClInt64::From(wide)).Value(), int64_t(uint64_t(big) + uint64_t(wide)));
        ASSERT_EQ(ClInt64Sub(ClInt64::From(big), ClInt64::From(wide)).Value(), int64_t(uint64_t(big) - uint64_t(wide)));
    }
}

TEST(ClMath, DocumentedCases)
{
    const ClInt64 p = ClMul32To64(65536, -65536);
    // -2^32 is 0xFFFFFFFF00000000, so the high word is -1 and the low word 0.
    EXPECT_EQ(p.hi, -1);
    EXPECT_EQ(p.lo, 0u);
    EXPECT_EQ(p.Value(), -4294967296LL);

    int32_t r = 0;
    // 7 / 2 is 3 remainder 1; the sign goes on afterwards. Rounding takes 3.5 to 4 for either
    // sign.
    EXPECT_EQ(ClInt64Div(ClInt64::From(-7), 2, &r).Value(), -3);
    EXPECT_EQ(r, -1);
    EXPECT_EQ(ClInt64Div(ClInt64::From(-7), 2, nullptr).Value(), -4);
    EXPECT_EQ(ClInt64Div(ClInt64::From(7), -2, nullptr).Value(), -4);
    EXPECT_EQ(ClInt64Div(ClInt64::From(6), 4, nullptr).Value(), 2);
    EXPECT_EQ(ClInt64Div(ClInt64::From(-4294967296LL), 2, nullptr).Value(), -2147483648LL);
    // A zero dividend returns before the divisor is looked at, and still sets the remainder.
    EXPECT_EQ(ClInt64Div(ClInt64::From(0), 0, &r).Value(), 0);
    EXPECT_EQ(CodeOf<ClException>([] { ClInt64Div(ClInt64::From(5), 0, nullptr); }), -1);

    EXPECT_EQ(ClMulDiv(0, 5, 0), 0);
    EXPECT_EQ(CodeOf<ClException>([] { ClMulDiv(5, 5, 0); }), -1);
    // 2^32 is beyond 32 bits even before rounding.
    EXPECT_EQ(CodeOf<ClException>([] { ClMulDiv(65536, 65536, 1); }), -1);
    // 30 / 4 is 7.5: rounded 8, or 7 with remainder 2.
    EXPECT_EQ(ClMulDiv(10, 3, 4), 8);
    EXPECT_EQ(ClMulDiv(10, 3, 4, &r), 7);
    EXPECT_EQ(r, 2);
    // A rounding carry to 2^31 has no positive 32-bit form; its negative does.
    // 65535 x 65537 = 2^32 - 1: half of it rounds to 2^31.
    EXPECT_EQ(CodeOf<ClException>([] { ClMulDiv(65535, 65537, 2); }), -1);
    EXPECT_EQ(ClMulDiv(-65535, 65537, 2), INT32_MIN);

    EXPECT_EQ(ClFixMul(0x18000, 0x18000), 0x24000); // 1.5 x 1.5 = 2.25

    ClPoint pt = {-5, 500};
    // x is raised to the low bound and y lowered to the high one.
    ClClampPoint(&pt, ClPoint{0, 0}, ClPoint{100, 100});
    EXPECT_EQ(pt.x, 0);
    EXPECT_EQ(pt.y, 100);
}

} // namespace
