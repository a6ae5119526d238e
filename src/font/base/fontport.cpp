// fontport.cpp -- memory hooks, string and memory routines, text converter of the font engine
//
// [hooks] the four allocation hooks over the framework heap, with a test seam
// [strings] 8-bit and 32-bit string routines
// [memory] FontPortMemMove / FontPortMemSet: widest units the common alignment allows
// [converter] CgTextConverter
#include "font/base/fontport.h"

// Keep the byte loops as loops: the compiler would otherwise turn them back into library calls.
#pragma GCC optimize("no-tree-loop-distribute-patterns")

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>

#include "framework/heap/vqheap.h"
#include "framework/mem/vqmem.h"

// [hooks] ----------------------------------------------------------------------------------------

namespace {

uint32_t g_allocCount;
uint32_t g_passLeft;
uint32_t g_failLeft;

void* HeapAlloc(uint32_t size)
{
    ++g_allocCount;
    if (g_failLeft != 0) {
        if (g_passLeft != 0) {
            --g_passLeft;
        } else {
            if (g_failLeft != 0xFFFFFFFFu) --g_failLeft;
            return nullptr;
        }
    }
    return VqHeapAlloc(size, 0);
}

} // namespace

void FontPortTestFailAllocs(uint32_t pass, uint32_t fail)
{
    g_passLeft = pass;
    g_failLeft = fail;
}

uint32_t FontPortTestAllocCount() { return g_allocCount; }

void* FontPortAlloc(uint32_t size) { return HeapAlloc(size); }

void FontPortFree(void* block) { VqHeapFree(block, 0); }

void* FontPortRealloc(uint32_t size, void* old)
{
    void* block = HeapAlloc(size);
    if (block != nullptr && old != nullptr) {
        const uint32_t have = VqHeapGetBlockSize(old, 0);
        VqMemMove(block, old, size < have ? size : have);
    }
    if (old != nullptr) FontPortFree(old);
    return block;
}

void* FontPortCalloc(uint32_t size)
{
    void* block = HeapAlloc(size);
    if (block != nullptr) VqMemSet(block, 0, size);
    return block;
}

// [strings] --------------------------------------------------------------------------------------

namespace {

// The difference of the first differing units taken as S (kept within int: the difference of
// two 32-bit units can be out of its range, its sign never is).
template <typename C, typename S>
int Cmp(const C* a, const C* b)
{
    for (;; ++a, ++b) {
        if (*a != *b) {
            const int64_t d = int64_t(S(*a)) - int64_t(S(*b));
            return d > INT32_MAX ? INT32_MAX : d < INT32_MIN ? INT32_MIN : int(d);
        }
        if (*a == 0) return 0;
    }
}

template <typename C>
uint32_t Len(const C* s)
{
    uint32_t n = 0;
    while (s[n] != 0)
        ++n;
    return n;
}

template <typename C>
int Cpy(C* d, const C* s)
{
    uint32_t i = 0;
    do {
        d[i] = s[i];
    } while (s[i++] != 0);
    return 0;
}

} // namespace

int FontPortStrCmp(const char* a, const char* b) { return Cmp<char, int8_t>(a, b); }

int FontPortStrCat(char* dst, const char* src) { return Cpy(dst + Len(dst), src); }

int FontPortStrCpy(char* dst, const char* src) { return Cpy(dst, src); }

uint32_t FontPortStrLen(const char* s) { return Len(s); }

int FontPortWcsCmp(const wchar_t* a, const wchar_t* b) { return Cmp<wchar_t, int32_t>(a, b); }

int FontPortWcsCat(wchar_t* dst, const wchar_t* src) { return Cpy(dst + Len(dst), src); }

int FontPortWcsCpy(wchar_t* dst, const wchar_t* src) { return Cpy(dst, src); }

uint32_t FontPortWcsLen(const wchar_t* s) { return Len(s); }

// [memory] ---------------------------------------------------------------------------------------

namespace {

constexpr uint32_t kBlockUnits = 256;

template <typename T>
inline void Unit(uint8_t* d, const uint8_t* s)
{
    T v;
    __builtin_memcpy(&v, s, sizeof(T));
    __builtin_memcpy(d, &v, sizeof(T));
}

// Forward copy of n units of T; d and s are T-aligned. Blocks of 256 units: when the two ranges
// lie further apart than a block, the block moves in 16-byte steps aligned to the destination.
template <typename T>
void UnitsForward(uint8_t* d, const uint8_t* s, uint32_t n)
{
    const uintptr_t gap = d > s ? uintptr_t(d - s) : uintptr_t(s - d);
    while (n != 0) {
        uint32_t block = n < kBlockUnits ? n : kBlockUnits;
        n -= block;
        if (gap > block * sizeof(T)) {
            while (block != 0 && reinterpret_cast<uintptr_t>(d) % 16 != 0) {
                Unit<T>(d, s);
                d += sizeof(T), s += sizeof(T), --block;
            }
            for (; block >= 16 / sizeof(T); block -= 16 / sizeof(T)) {
                _mm_store_si128(reinterpret_cast<__m128i*>(d), _mm_loadu_si128(reinterpret_cast<const __m128i*>(s)));
                d += 16, s += 16;
            }
        }
        for (; block != 0; --block) {
            Unit<T>(d, s);
            d += sizeof(T), s += sizeof(T);
        }
    }
}

// Backward copy of n units ending just below d and s (both T-aligned ends).
template <typename T>
void UnitsBackward(uint8_t* d, const uint8_t* s, uint32_t n)
{
    const uintptr_t gap = d > s ? uintptr_t(d - s) : uintptr_t(s - d);
    while (n != 0) {
        uint32_t block = n < kBlockUnits ? n : kBlockUnits;
        n -= block;
        if (gap > block * sizeof(T)) {
            while (block != 0 && reinterpret_cast<uintptr_t>(d) % 16 != 0) {
                d -= sizeof(T), s -= sizeof(T), --block;
                Unit<T>(d, s);
            }
            for (; block >= 16 / sizeof(T); block -= 16 / sizeof(T)) {
                d -= 16, s -= 16;
                _mm_store_si128(reinterpret_cast<__m128i*>(d), _mm_loadu_si128(reinterpret_cast<const __m128i*>(s)));
            }
        }
        for (; block != 0; --block) {
            d -= sizeof(T), s -= sizeof(T);
            Unit<T>(d, s);
        }
    }
}

template <typename T>
void Forward(uint8_t* d, const uint8_t* s, uint32_t n)
{
    while (n != 0 && reinterpret_cast<uintptr_t>(d) % sizeof(T) != 0) {
        *d++ = *s++;
        --n;
    }
    UnitsForward<T>(d, s, n / sizeof(T));
    d += n / sizeof(T) * sizeof(T), s += n / sizeof(T) * sizeof(T);
    for (n %= sizeof(T); n != 0; --n)
        *d++ = *s++;
}

template <typename T>
void Backward(uint8_t* d, const uint8_t* s, uint32_t n)
{
    d += n, s += n;
    while (n != 0 && reinterpret_cast<uintptr_t>(d) % sizeof(T) != 0) {
        *--d = *--s;
        --n;
    }
    UnitsBackward<T>(d, s, n / sizeof(T));
    d -= n / sizeof(T) * sizeof(T), s -= n / sizeof(T) * sizeof(T);
    for (n %= sizeof(T); n != 0; --n)
        *--d = *--s;
}

} // namespace

void FontPortMemMove(const void* src, void* dst, uint32_t n)
{
    const uint8_t* s = static_cast<const uint8_t*>(src);
    uint8_t* d = static_cast<uint8_t*>(dst);
    if (n == 0 || s == d) return;
    const uintptr_t diff = reinterpret_cast<uintptr_t>(d) ^ reinterpret_cast<uintptr_t>(s);
    // Backwards only when the destination starts inside the source range.
    const bool back = s < d && d < s + n;
    if (diff % 4 == 0)
        back ? Backward<uint32_t>(d, s, n) : Forward<uint32_t>(d, s, n);
    else if (diff % 2 == 0)
        back ? Backward<uint16_t>(d, s, n) : Forward<uint16_t>(d, s, n);
    else
        back ? Backward<uint8_t>(d, s, n) : Forward<uint8_t>(d, s, n);
}

void FontPortMemSet(void* dst, int value, uint32_t n)
{
    uint8_t* d = static_cast<uint8_t*>(dst);
    const uint8_t b = uint8_t(value);
    while (n != 0 && reinterpret_cast<uintptr_t>(d) % 16 != 0) {
        *d++ = b;
        --n;
    }
    const __m128i v = _mm_set1_epi8(char(b));
    for (; n >= 16; n -= 16, d += 16)
        _mm_store_si128(reinterpret_cast<__m128i*>(d), v);
    const uint32_t word = 0x01010101u * b;
    for (; n >= 4; n -= 4, d += 4)
        __builtin_memcpy(d, &word, 4);
    for (; n != 0; --n)
        *d++ = b;
}

// [converter] ------------------------------------------------------------------------------------

int CgTextConverter::ConvertChar(uint32_t, int, int32_t* result)
{
    *result = -1;
    return 0;
}

int CgTextConverter::ConvertCharTo(int, uint32_t, int32_t* result)
{
    *result = -1;
    return 0;
}

int CgTextConverter::ConvertText(const void*, uint32_t, int, void*, uint32_t, uint32_t* count)
{
    *count = 0;
    return -1;
}

int CgTextConverter::ConvertTextTo(int, const void*, uint32_t, void*, uint32_t, uint32_t* count)
{
    *count = 0;
    return -1;
}

void CgTextConverter::JisToRowCell(uint32_t code, int* row, int* cell)
{
    *row = int(code >> 8 & 0xFF) - 0x20;
    *cell = int(code & 0xFF) - 0x20;
}

void CgTextConverter::RowCellToJis(int row, int cell, uint32_t* code) { *code = uint32_t(row * 256 + cell + 0x2020); }
