// packformat.h -- the pack archive's layout constants, shared by the readers and tools/quizpack
#pragma once

#include <cstdint>

namespace PackFormat {

// Header words (little-endian, absolute offsets).
constexpr uint32_t kChecksumOffset = 4;
constexpr uint32_t kFormatOffset = 8;
constexpr uint32_t kVersionOffset = 12;
constexpr uint32_t kCountOffset = 16;
constexpr uint32_t kIndexOffset = 20; // entry n: offset word at 20 + 8n, size word at 24 + 8n
constexpr uint32_t kSumStart = 16;    // the checksum covers bytes 16..end

// Quiz archives carry this format word.
constexpr uint32_t kQuizFormat = 100;

// Index words are stored XOR key(n) = n * kIndexMul + kIndexAdd (mod 2^32).
constexpr uint32_t kIndexMul = 0x9E3779B1u;
constexpr uint32_t kIndexAdd = 0x5A17C0DEu;
inline uint32_t IndexKey(uint32_t n) { return n * kIndexMul + kIndexAdd; }

// Sizes above this read as 0; packed lengths above it are refused.
constexpr uint32_t kMaxSize = 0x20000000u;

// Blob entry flag byte.
constexpr uint8_t kStored = 0;
constexpr uint8_t kPacked = 1;

// Stored text: two marker bytes, a u16 length, the scrambled bytes.
constexpr uint8_t kTextMarker0 = 0x15;
constexpr uint8_t kTextMarker1 = 0x0B;
constexpr uint8_t kTextKeyStart = 0xA7;
constexpr uint8_t kTextKeyStep = 0x3D;
inline uint8_t TextKey(uint32_t i) { return uint8_t(kTextKeyStart + i * kTextKeyStep); }

// Record limits of the readers.
constexpr int32_t kTextBuffer = 1024;
constexpr int32_t kMaxItems = 100;
constexpr int32_t kMaxChoices = 100;
constexpr int32_t kMaxTouchRects = 1000;

// Adler-32 (RFC 1950).
constexpr uint32_t kAdlerMod = 65521;
// Verify reads the file in blocks of this size.
constexpr uint32_t kVerifyBlock = 131072;

} // namespace PackFormat

namespace PackFormat {

// Adler-32 continued over more bytes (start with 1); the sums are reduced once per 5552 bytes,
// the most that cannot overflow 32 bits.
inline uint32_t Adler32(uint32_t adler, const uint8_t* p, uint64_t n)
{
    uint32_t a = adler & 0xFFFFu;
    uint32_t b = adler >> 16;
    while (n > 0) {
        uint32_t k = n < 5552 ? uint32_t(n) : 5552u;
        n -= k;
        while (k-- > 0) {
            a += *p++;
            b += a;
        }
        a %= kAdlerMod;
        b %= kAdlerMod;
    }
    return (b << 16) | a;
}

} // namespace PackFormat
