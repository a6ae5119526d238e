// chunk_minimal.cpp -- the least of the chunk-file reading that the graphics core needs
#include "graphics/objects/hychunk.h"

#include <cstdint>
#include <cstring>

namespace {

uint32_t Word(const unsigned char* p)
{
    uint32_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

} // namespace

// Minimal: header +12 is the data base's offset; a data chunk's +8 word is its root record's
// offset from the data base. No relocation is applied.
void* HyChunkResolveFirst(void* image)
{
    auto* bytes = static_cast<unsigned char*>(image);
    unsigned char* base = bytes + Word(bytes + 12);
    return base + Word(base + 8);
}
