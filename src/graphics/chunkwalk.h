// chunkwalk.h -- the one bounded walk over a chunk file's data chunks, shared by the finders and
// the model read (src/graphics and the animation runtime's chunk lookups include this)
#pragma once

#include <cstdint>

namespace hyimpl {

struct ChunkRef {
    uint32_t tag;
    void* record; // data base + the chunk's +8 word; null when the record does not fit in the image
};
using ChunkVisit = bool (*)(const ChunkRef& chunk, void* user); // false stops the walk

// Visits the data chunks up to the header's count, JEND or the end of the image; the number visited
// (0 for an image that is no chunk file).
int32_t WalkChunks(const void* image, uint32_t size, ChunkVisit visit, void* user);

template <class F>
int32_t WalkChunks(const void* image, uint32_t size, F visit)
{
    return WalkChunks(
        image, size, [](const ChunkRef& c, void* user) { return (*static_cast<F*>(user))(c); }, &visit);
}

} // namespace hyimpl
