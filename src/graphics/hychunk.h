// hychunk.h -- model chunk files (JCIF ... JEND): relocation of their offsets in place, the chunk
// finders, and HyModelData, the record a model object holds for its loaded geometry
//
// File layout (little-endian 32-bit words; offsets in bytes):
//   header chunk "JCIF"   +0 tag  +4 payload size  +8 data chunk count  +12 offset of the first data
//                         chunk (the data base)  +16 (not read)  +20 offset of the relocation chunk
//   relocation chunk      +8 entry count n  +12 relocation mark (0 in a file)  +16 n entries: each the
//                         offset from the data base of a word holding an offset from the data base
//                         (bits 0-1 ignored)
//   data chunks           +0 tag  +4 payload size (next chunk at +8 + size)  +8 offset of the chunk's
//                         root record from the data base
//   "JEND"                ends every walk; occupies 16 bytes. The image is JEND's offset + 16 bytes.
//
// Relocation happens once per image. The relocation chunk's +12 word then holds the data base
// address the offsets were relocated against, so a second relocation of the same bytes (a second
// reader, the animation runtime's chunk lookups, a reload) changes nothing, and a relocated image
// that was copied elsewhere is moved to its new address instead of relocated twice. Every entry,
// every relocated value, every chunk and every root record is checked to lie inside the image.
#pragma once

#include <cstdint>

#include "graphicscore/jbmatrix.h"
#include "graphicscore/jbmesh.h"
#include "graphicscore/jbvector.h"

struct jbModel;
struct jbMotion;

constexpr uint32_t HYCHUNK_MAGIC = 0x4649434Au; // "JCIF" as it reads in memory
constexpr uint32_t HYCHUNK_END_SIZE = 16;

// Chunk tags as they read in memory.
constexpr uint32_t HyChunkTag(const char (&s)[5])
{
    return uint32_t(uint8_t(s[0])) | uint32_t(uint8_t(s[1])) << 8 | uint32_t(uint8_t(s[2])) << 16 |
           uint32_t(uint8_t(s[3])) << 24;
}

// Relocates the image of size bytes in place (see above). 1 when its offsets are addresses now (also
// when they already were), 0 when it is no chunk file or anything of it lies outside the image
// (nothing is changed then).
int32_t HyChunkRelocate(void* image, uint32_t size);
// 1 when the image's offsets were relocated at its present address.
int32_t HyChunkIsRelocated(const void* image, uint32_t size);
// Offset of the first chunk tagged "JEND" (walking from the start by chunk sizes) + 16; 0 when
// none lies within limit bytes.
uint32_t HyChunkImageSize(const void* image, uint32_t limit = UINT32_MAX);

// The camera and light finders fill a pair: first member, second member; null until found.
struct HyChunkPair {
    void* first;
    void* second;
};

// Each relocates the image and walks its chunks; 1, or 0 when the image was refused.
// out: the first JCMO, JCMA, JCMC or JCML record (null when none). A null out returns 0 at once.
int32_t HyChunkFindMotion(void** out, void* image, uint32_t size);
// pair: the first JCCA record and the first JCMC record.
int32_t HyChunkFindCamera(HyChunkPair* pair, void* image, uint32_t size);
// pair: the first JCLI record and the first JCML record.
int32_t HyChunkFindLight(HyChunkPair* pair, void* image, uint32_t size);
// Without relocating: out gets the last JCMT record before JEND; the number of chunks walked.
int32_t HyChunkFindJCMT(void** out, const void* image, uint32_t size);
// Relocates and returns the root record of the first data chunk; null when refused.
void* HyChunkResolveFirst(void* image, uint32_t size);

// ==== the model's loaded record ====================================================================

// A model object's geometry: built from a chunk file (object, texture names and material record point
// into the image), as a deep copy of another object, or as a writable object derived from a template
// for a motion. The three override fields are the node-flag override the object draws apply (nodes
// first..last get the value as draw flags; the single node gets 1; -1: none).
struct HyModelData {
    jbModel* object = nullptr;
    void* texNames = nullptr; // the JCTL record: +0 texture count, then the entries
    jbTexList* texList = nullptr;
    jbDrawStats stats = {};     // what the object holds, counted once
    void* texListBuf = nullptr; // main heap; owned
    int32_t built = 0;
    int32_t copied = 0;
    void* mtRecord = nullptr; // the last JCMT record
    const jbModel* templateObject = nullptr;
    uint32_t overrideValue = 0;
    int32_t overrideFirst = -1;
    int32_t overrideLast = -1;
    int32_t overrideSingle = -1;

    // The read of a chunk file of size bytes: relocation, the two walks, shader variants, GL buffers
    // when createBuffers is set, the texture list and the statistics. 1, or 0 when the image was
    // refused or its object record failed the graphics core's check (object stays null then).
    int32_t LoadChunkFile(void* image, uint32_t size, int32_t createBuffers);
    // object = an owned deep copy of source; 0 when the copy cannot be allocated.
    int32_t CopyObject(const jbModel* source);
    // object = an owned writable object of the template's parts that the motion animates.
    int32_t BuildForMotion(const jbModel* templ, const jbMotion* motion);
    // Frees what the record owns and deletes the GL buffers it made.
    void Release();
};

// The two matrix work stacks every model record shares (256 matrices each, on the main heap),
// made by the first model record that finds them missing.
jbMatrixStack* HyModelGetWorkStack(int32_t which);
void HyModelFreeWorkStacks();
