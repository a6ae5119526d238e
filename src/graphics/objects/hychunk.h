// hychunk.h -- chunk files (JCIF ... JEND): the graphics objects' reading of model and motion images
#pragma once

// Minimal: the root record of the image's first data chunk (data base + that chunk's +8 word).
// The relocation of the image's offsets comes with the chunk readers.
void* HyChunkResolveFirst(void* image);
