// vqmem.h -- byte swaps, fills and overlap-safe moves, and the tagged-chunk walkers
#pragma once

#include <cstdint>

constexpr uint16_t VqSwap16(uint16_t v) { return uint16_t(v << 8 | v >> 8); }

constexpr uint32_t VqSwap32(uint32_t v) { return v << 24 | (v & 0xFF00u) << 8 | (v >> 8 & 0xFF00u) | v >> 24; }

// Fills count units (bytes, 16-bit or 32-bit units) with the value.
void VqMemSet(void* dst, uint8_t value, uint32_t count);
void VqMemSet16(void* dst, uint16_t value, uint32_t count);
void VqMemSet32(void* dst, uint32_t value, uint32_t count);

// Copies size bytes; the ranges may overlap in either direction. The 16- and 32-bit forms copy
// only whole units (size / 2, size / 4) and leave a trailing odd byte or bytes untouched.
void VqMemMove(void* dst, const void* src, uint32_t size);
void VqMemMove16(void* dst, const void* src, uint32_t size);
void VqMemMove32(void* dst, const void* src, uint32_t size);

// Header of every chunk in a chunk file (native byte order):
//   off size field
//    0   4   tag, four characters in reading order ("EOFC" ends a chain)
//    4   4   data size: bytes after the header
//    8   4   header size: bytes of the header, these 16 included
//   12   2   flags
//   14   2   reserved, 0
struct VqChunkHeader {
    char tag[4];
    uint32_t dataSize;
    uint32_t headerSize;
    uint16_t flags;
    uint16_t reserved;
};
static_assert(sizeof(VqChunkHeader) == 16, "chunk header");

// A tag as the chunk functions take it: the first character in the most significant byte.
constexpr uint32_t VqChunkTag(const char (&s)[5])
{
    return uint32_t(uint8_t(s[0])) << 24 | uint32_t(uint8_t(s[1])) << 16 | uint32_t(uint8_t(s[2])) << 8 |
           uint32_t(uint8_t(s[3]));
}

// Walk from the first chunk to the end chunk (which is examined too). A nonzero limit bounds the
// walk to that many bytes from the first chunk: a chunk whose header would not fit below the
// limit is never read. Null when nothing matches.
void* VqChunkFind(const void* first, uint32_t tag, uint32_t limit);
// The n-th (from 0) chunk with the tag.
void* VqChunkFindNth(const void* first, uint32_t tag, uint32_t n, uint32_t limit);
// Writes an end chunk; 1, or 0 for a null pointer.
int VqChunkSetEnd(void* chunk);
