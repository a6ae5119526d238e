// vqchunk_words.h -- little-endian word access at any byte offset (container tables need not be aligned)
#pragma once

#include <cstdint>
#include <cstring>

namespace vqchunk {

inline uint32_t Get32(const void* base, uint32_t off)
{
    uint32_t v;
    memcpy(&v, static_cast<const uint8_t*>(base) + off, 4);
    return v;
}

inline void Put32(void* base, uint32_t off, uint32_t v) { memcpy(static_cast<uint8_t*>(base) + off, &v, 4); }

inline uint16_t Get16(const void* base, uint32_t off)
{
    uint16_t v;
    memcpy(&v, static_cast<const uint8_t*>(base) + off, 2);
    return v;
}

inline void Put16(void* base, uint32_t off, uint16_t v) { memcpy(static_cast<uint8_t*>(base) + off, &v, 2); }

} // namespace vqchunk
