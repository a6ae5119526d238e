// vqmem.cpp -- byte swaps, fills and overlap-safe moves, and the tagged-chunk walkers
//
// Fills and moves run their inner loops on aligned 16-byte stores; the head up to the
// destination's 16-byte boundary and the tail go unit by unit. One template serves the 8-, 16-
// and 32-bit forms. Units may sit at any address, so single units go through memcpy-sized
// copies (plain loads and stores on x86, no alignment assumption).
#include "framework/mem/vqmem.h"

// Keep the unit loops as loops: the compiler would otherwise turn them into library calls.
#pragma GCC optimize("no-tree-loop-distribute-patterns")

#include <emmintrin.h>

#include <cstddef>
#include <cstring>

namespace {

constexpr uintptr_t kBlock = 16;

template <typename T>
inline void PutUnit(uint8_t* p, T v)
{
    __builtin_memcpy(p, &v, sizeof(T));
}

template <typename T>
inline void CopyUnit(uint8_t* d, const uint8_t* s)
{
    T v;
    __builtin_memcpy(&v, s, sizeof(T));
    __builtin_memcpy(d, &v, sizeof(T));
}

template <typename T>
void Fill(void* dst, T value, uint32_t count)
{
    uint8_t* d = static_cast<uint8_t*>(dst);
    const uintptr_t addr = reinterpret_cast<uintptr_t>(d);
    constexpr uint32_t perBlock = kBlock / sizeof(T);
    const uint32_t head = uint32_t((kBlock - addr % kBlock) % kBlock / sizeof(T));

    // A destination off the unit's own alignment never reaches a block boundary by whole units.
    if (addr % sizeof(T) != 0 || count < head + perBlock) {
        for (uint32_t i = 0; i < count; ++i, d += sizeof(T)) {
            PutUnit(d, value);
        }
        return;
    }
    for (uint32_t i = 0; i < head; ++i, d += sizeof(T)) {
        PutUnit(d, value);
    }
    count -= head;
    alignas(16) T pattern[perBlock];
    for (T& u : pattern) {
        u = value;
    }
    const __m128i v = _mm_load_si128(reinterpret_cast<const __m128i*>(pattern));
    for (; count >= perBlock; count -= perBlock, d += kBlock) {
        _mm_store_si128(reinterpret_cast<__m128i*>(d), v);
    }
    for (; count > 0; --count, d += sizeof(T)) {
        PutUnit(d, value);
    }
}

// Long ranges whose ends lie at least one block apart go by blocks aligned on the destination;
// short or closely overlapping ranges go unit by unit in the safe direction.
template <typename T>
void Move(void* dst, const void* src, uint32_t size)
{
    uint8_t* d = static_cast<uint8_t*>(dst);
    const uint8_t* s = static_cast<const uint8_t*>(src);
    uint32_t units = size / sizeof(T);
    if (d == s || units == 0) {
        return;
    }
    const uintptr_t da = reinterpret_cast<uintptr_t>(d);
    const uintptr_t sa = reinterpret_cast<uintptr_t>(s);
    const bool forward = da < sa;
    const uintptr_t distance = forward ? sa - da : da - sa;
    const bool blocks = units > 6 && distance >= kBlock && da % sizeof(T) == 0;

    if (forward) {
        if (blocks) {
            uint32_t head = uint32_t((kBlock - da % kBlock) % kBlock / sizeof(T));
            for (; head > 0 && units > 0; --head, --units, d += sizeof(T), s += sizeof(T)) {
                CopyUnit<T>(d, s);
            }
            for (; units >= kBlock / sizeof(T); units -= kBlock / sizeof(T), d += kBlock, s += kBlock) {
                _mm_store_si128(reinterpret_cast<__m128i*>(d), _mm_loadu_si128(reinterpret_cast<const __m128i*>(s)));
            }
        }
        for (; units > 0; --units, d += sizeof(T), s += sizeof(T)) {
            CopyUnit<T>(d, s);
        }
        return;
    }

    d += units * sizeof(T);
    s += units * sizeof(T);
    if (blocks) {
        uint32_t head = uint32_t(reinterpret_cast<uintptr_t>(d) % kBlock / sizeof(T));
        for (; head > 0 && units > 0; --head, --units) {
            d -= sizeof(T);
            s -= sizeof(T);
            CopyUnit<T>(d, s);
        }
        for (; units >= kBlock / sizeof(T); units -= kBlock / sizeof(T)) {
            d -= kBlock;
            s -= kBlock;
            _mm_store_si128(reinterpret_cast<__m128i*>(d), _mm_loadu_si128(reinterpret_cast<const __m128i*>(s)));
        }
    }
    for (; units > 0; --units) {
        d -= sizeof(T);
        s -= sizeof(T);
        CopyUnit<T>(d, s);
    }
}

constexpr uint32_t kTagEnd = VqChunkTag("EOFC");

} // namespace

void VqMemSet(void* dst, uint8_t value, uint32_t count) { Fill<uint8_t>(dst, value, count); }
void VqMemSet16(void* dst, uint16_t value, uint32_t count) { Fill<uint16_t>(dst, value, count); }
void VqMemSet32(void* dst, uint32_t value, uint32_t count) { Fill<uint32_t>(dst, value, count); }

void VqMemMove(void* dst, const void* src, uint32_t size) { Move<uint8_t>(dst, src, size); }
void VqMemMove16(void* dst, const void* src, uint32_t size) { Move<uint16_t>(dst, src, size); }
void VqMemMove32(void* dst, const void* src, uint32_t size) { Move<uint32_t>(dst, src, size); }

void* VqChunkFind(const void* first, uint32_t tag, uint32_t limit) { return VqChunkFindNth(first, tag, 0, limit); }

void* VqChunkFindNth(const void* first, uint32_t tag, uint32_t n, uint32_t limit)
{
    if (first == nullptr) {
        return nullptr;
    }
    const uint8_t* base = static_cast<const uint8_t*>(first);
    // Room left in the address space above the first chunk: sizes read from a file never
    // carry the walk past it.
    const uint64_t room = uint64_t(UINTPTR_MAX - reinterpret_cast<uintptr_t>(base));
    uint64_t offset = 0;
    for (;;) {
        VqChunkHeader h;
        memcpy(&h, base + offset, sizeof(h));
        uint32_t stored;
        memcpy(&stored, h.tag, sizeof(stored));
        const uint32_t t = VqSwap32(stored);
        if (t == tag) {
            if (n == 0) {
                return const_cast<uint8_t*>(base + offset);
            }
            --n;
        }
        const uint64_t step = uint64_t(h.headerSize) + h.dataSize;
        offset += step;
        if (limit != 0 && offset + sizeof(VqChunkHeader) > limit) {
            return nullptr;
        }
        // A zero-sized chunk would be examined forever.
        if (t == kTagEnd || step == 0 || offset + sizeof(VqChunkHeader) > room) {
            return nullptr;
        }
    }
}

int VqChunkSetEnd(void* chunk)
{
    if (chunk == nullptr) {
        return 0;
    }
    VqChunkHeader h;
    memcpy(h.tag, "EOFC", 4);
    h.dataSize = 0;
    h.headerSize = sizeof(VqChunkHeader);
    h.flags = 0;
    h.reserved = 0;
    memcpy(chunk, &h, sizeof(h));
    return 1;
}
