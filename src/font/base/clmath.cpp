// clmath.cpp -- checked 64-bit and fixed-point arithmetic: magnitudes first, the sign at the end
#include "font/base/clmath.h"

#include "font/base/fontexception.h"

namespace {

// Negating in unsigned arithmetic gives INT64_MIN its magnitude 2^63, where -v would overflow.
uint64_t Mag(int64_t v) { return v < 0 ? 0 - uint64_t(v) : uint64_t(v); }

uint32_t Mag32(int32_t v) { return v < 0 ? 0u - uint32_t(v) : uint32_t(v); }

int64_t Signed(uint64_t mag, bool negative) { return int64_t(negative ? 0 - mag : mag); }

[[noreturn]] void Fail() { throw ClException(FONT_ERR_GENERAL); }

} // namespace

ClInt64 ClMul32To64(int32_t a, int32_t b)
{
    if (a == 0 || b == 0) return ClInt64{0, 0};
    // Each magnitude is at most 2^31, so the product is at most 2^62 and needs no range check.
    return ClInt64::From(Signed(uint64_t(Mag32(a)) * Mag32(b), (a < 0) != (b < 0)));
}

ClInt64 ClInt64Div(ClInt64 a, int32_t d, int32_t* remainder)
{
    const int64_t av = a.Value();
    // Tested before the divisor, so 0 / 0 gives 0 instead of throwing.
    if (av == 0) {
        if (remainder != nullptr) *remainder = 0;
        return ClInt64{0, 0};
    }
    if (d == 0) Fail();
    const uint64_t m = Mag(av);
    const uint64_t dm = Mag32(d);
    uint64_t q = m / dm;
    const uint64_t r = m % dm;
    // -7 / 2 has q = 3 and r = 1: with a remainder asked for it gives -3 and -1; otherwise 2 * 1
    // >= 2 rounds q to 4, giving -4.
    if (remainder != nullptr)
        *remainder = int32_t(Signed(r, av < 0));
    else if (2 * r >= dm)
        ++q;
    return ClInt64::From(Signed(q, (av < 0) != (d < 0)));
}

int32_t ClMulDiv(int32_t a, int32_t b, int32_t c, int32_t* remainder)
{
    // Set first so that the early return for a zero product leaves a defined remainder.
    if (remainder != nullptr) *remainder = 0;
    if (a == 0 || b == 0) return 0;
    if (c == 0) Fail();
    const uint64_t p = uint64_t(Mag32(a)) * Mag32(b);
    const uint64_t cm = Mag32(c);
    uint64_t q = p / cm;
    const uint64_t r = p % cm;
    if (q > 0x7FFFFFFFu) Fail();
    const bool negative = ((a < 0) != (b < 0)) != (c < 0);
    if (remainder != nullptr)
        *remainder = int32_t(Signed(r, (a < 0) != (b < 0)));
    else if (cm <= 2 * r)
        ++q;
    // Rounding can carry a positive quotient to 2^31, which has no 32-bit form.
    if (q > 0x7FFFFFFFu && !negative) Fail();
    return int32_t(Signed(q, negative));
}

// The sum wraps modulo 2^64; unsigned operands keep that defined.
ClInt64 ClInt64Add(ClInt64 a, ClInt64 b) { return ClInt64::From(int64_t(uint64_t(a.Value()) + uint64_t(b.Value()))); }

ClInt64 ClInt64Sub(ClInt64 a, ClInt64 b) { return ClInt64::From(int64_t(uint64_t(a.Value()) - uint64_t(b.Value()))); }

ClInt64 ClInt64MulInt(ClInt64 a, int32_t n)
{
    const int64_t av = a.Value();
    // Also keeps nm nonzero for the division below, which tests the bound without forming a
    // product that could wrap.
    if (av == 0 || n == 0) return ClInt64{0, 0};
    const uint64_t m = Mag(av);
    const uint64_t nm = Mag32(n);
    // The magnitude must stay below 2^63.
    if (m > (uint64_t(1) << 63) - 1 || m > ((uint64_t(1) << 63) - 1) / nm) Fail();
    return ClInt64::From(Signed(m * nm, (av < 0) != (n < 0)));
}

int32_t ClFixMul(int32_t a, int32_t b)
{
    if (a == 0 || b == 0) return 0;
    const uint64_t p = uint64_t(Mag32(a)) * Mag32(b);
    // Bit 15 is half of the last kept place; adding it rounds up. Since p is a magnitude, -1 *
    // 0x8000 gives -1, away from zero.
    const uint64_t q = (p >> 16) + (p >> 15 & 1);
    if (q > 0x7FFFFFFFu) Fail();
    return int32_t(Signed(q, (a < 0) != (b < 0)));
}

void ClClampPoint(ClPoint* p, const ClPoint& low, const ClPoint& high)
{
    // The high bound is applied last, so it wins if low exceeds high.
    int32_t x = p->x < low.x ? low.x : p->x;
    int32_t y = p->y < low.y ? low.y : p->y;
    p->x = x > high.x ? high.x : x;
    p->y = y > high.y ? high.y : y;
}
