// numeric.h -- clamps, a small sort, rounding to digits, month groups and the bit-array record
#pragma once

#include <cstdint>

// Bit n lives in byte n / 8 under the mask 1 << (n & 7).
struct CBitArray {
    int32_t m_iBitCount;
    int32_t m_iByteCount; // m_iBitCount / 8 + 1
    uint8_t* m_pData;     // owned, or null
};

namespace WzMisc {

// lo is tested first, so lo wins when lo > hi.
int32_t Clamp(int32_t v, int32_t lo, int32_t hi);
float ClampF(float v, float lo, float hi);
float ClampF2(float v, float lo, float hi);
int64_t Clamp64(int64_t v, int64_t lo, int64_t hi);

void BubbleSort(int32_t* values, int32_t count);
// n < 0: x; n = 0 and n = 1: whole number; n = 2: one decimal, and so on.
float RoundDigits(float x, int32_t n);
// 1-3 → 1, 4-6 → 2, 7-9 → 3, 10-12 → 4, 13-15 → 5, else 0.
int32_t GetMonthGroup(int32_t v);

void InitBits(CBitArray* bits);
void AllocBits(CBitArray* bits, int32_t bitCount);
void FreeBits(CBitArray* bits);
void FillBits(CBitArray* bits);
void ClearBits(CBitArray* bits);
// Bit indices are the caller's to keep within 0 .. bit count - 1.
int32_t TestBit(const CBitArray* bits, int32_t n);
void SetBit(CBitArray* bits, int32_t n, int32_t flag);

} // namespace WzMisc
