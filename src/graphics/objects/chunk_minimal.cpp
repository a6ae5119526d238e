// chunk_minimal.cpp -- the least of the chunk-file reading
#include "graphics/objects/hychunk.h"

#include "graphics/core/jbutil.h"

// Minimal: the graphics core's resolution of the root record; the relocation of the image's offsets
// comes with the chunk readers.
void* HyChunkResolveFirst(void* image) { return jbChunkResolveFirst(image); }
