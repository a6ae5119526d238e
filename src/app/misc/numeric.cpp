// numeric.cpp -- clamps, a small sort, rounding to digits, month groups and the bit-array record
#include "app/misc/numeric.h"

#include <cstring>

#include "graphicscore/jbmath.h"

namespace {

// A float NaN fails both comparisons and comes back unchanged.
template <typename T>
T ClampT(T v, T lo, T hi)
{
    if (v < lo) {
        return lo;
    }
    if (v > hi) {
        return hi;
    }
    return v;
}

} // namespace

namespace WzMisc {

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return ClampT(v, lo, hi); }
float ClampF(float v, float lo, float hi) { return ClampT(v, lo, hi); }
float ClampF2(float v, float lo, float hi) { return ClampT(v, lo, hi); }
int64_t Clamp64(int64_t v, int64_t lo, int64_t hi) { return ClampT(v, lo, hi); }

// Sorts ascending in place. The strict comparison leaves equal neighbours alone; swapping them
// would set the flag on every pass and the loop would not end.
void BubbleSort(int32_t* values, int32_t count)
{
    bool swapped = count > 1;
    while (swapped) {
        swapped = false;
        for (int32_t i = 0; i + 1 < count; i++) {
            if (values[i + 1] < values[i]) {
                const int32_t t = values[i];
                values[i] = values[i + 1];
                values[i + 1] = t;
                swapped = true;
            }
        }
    }
}

float RoundDigits(float x, int32_t n)
{
    if (n < 0) {
        return x;
    }
    // Needs its own case: the formula below would scale by 0.1 and round to tens, turning 2.5 into
    // 0.
    if (n == 0) {
        return jbFloor(x + 0.5f);
    }
    // For n = 3 the scale is 100: 2.345 becomes 234.5, then 235, then 2.35. Halves round upward,
    // so -2.5 gives -2 at n = 0.
    const float p = jbPow(10.0f, float(n - 1));
    return jbFloor(x * p + 0.5f) / p;
}

int32_t GetMonthGroup(int32_t v)
{
    // Without the lower check, 0 would land in group 1, since -1 / 3 truncates to 0.
    if (v < 1 || v > 15) {
        return 0;
    }
    return (v - 1) / 3 + 1;
}

// Overwrites the pointer without freeing it. Run it once on a raw record before AllocBits, which
// frees whatever the pointer holds.
void InitBits(CBitArray* bits)
{
    bits->m_iBitCount = 0;
    bits->m_iByteCount = 0;
    bits->m_pData = nullptr;
}

// A negative count would size the array below zero: it leaves the record empty.
void AllocBits(CBitArray* bits, int32_t bitCount)
{
    FreeBits(bits);
    if (bitCount < 0) {
        return;
    }
    bits->m_iBitCount = bitCount;
    // 20 bits take 3 bytes and 16 also take 3. A count of 0 still gets one byte, so m_pData is not
    // null.
    bits->m_iByteCount = bitCount / 8 + 1;
    bits->m_pData = new uint8_t[bits->m_iByteCount]();
}

// Resetting the record afterwards makes a second call harmless.
void FreeBits(CBitArray* bits)
{
    delete[] bits->m_pData;
    InitBits(bits);
}

// Also sets the spare bits past m_iBitCount in the last byte.
void FillBits(CBitArray* bits)
{
    if (bits->m_pData != nullptr) {
        memset(bits->m_pData, 0xFF, size_t(bits->m_iByteCount));
    }
}

void ClearBits(CBitArray* bits)
{
    if (bits->m_pData != nullptr) {
        memset(bits->m_pData, 0, size_t(bits->m_iByteCount));
    }
}

int32_t TestBit(const CBitArray* bits, int32_t n)
{
    if (bits->m_pData == nullptr) {
        return 0;
    }
    return (bits->m_pData[n / 8] >> (n & 7)) & 1;
}

// Clears the bit, then sets it for any nonzero flag. Bit 9 is mask 0x02 in byte 1.
void SetBit(CBitArray* bits, int32_t n, int32_t flag)
{
    if (bits->m_pData == nullptr) {
        return;
    }
    const uint8_t mask = uint8_t(1u << (n & 7));
    bits->m_pData[n / 8] = uint8_t(bits->m_pData[n / 8] & ~mask);
    if (flag != 0) {
        bits->m_pData[n / 8] = uint8_t(bits->m_pData[n / 8] | mask);
    }
}

} // namespace WzMisc
