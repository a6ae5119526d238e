// vqchunk_check.cpp -- bounds checks of chunk chains and containers read from files
//
// A container is accepted only in the shape the writer makes: the list table inside the container,
// the chunk arrays right after it one after the other in list order, and the chunks after the
// arrays in entry order, each inside the container and none overlapping another. Relocation then
// touches only words inside the table, and every chunk it hands out lies inside the buffer.
#include "framework/chunk/vqchunk.h"

#include "framework/chunk/internal/vqchunk_words.h"
#include "host/log/vqlog.h"

using namespace vqchunk;

namespace {

// Decides whether a byte range holds a well-formed chunk chain before anything follows its
// offsets. The chain walk steps from chunk to chunk by the stored sizes and hands each container
// to the container check, which calls itself for containers among its chunks. Sizes are confirmed
// before the bytes they cover are read, and sums are made in 64 bits so they can't wrap. The load
// function joins this check to relocation, in that order.
constexpr int kMaxNesting = 8;

// The container c of extent bytes (its header size + data size), at byte `at` of the file.
bool CheckContainer(const uint8_t* c, uint32_t extent, uint32_t at, int depth)
{
    // Bounds the recursion. A container directly in the chain has depth 1, so eight levels pass
    // and a ninth is refused.
    if (depth > kMaxNesting) {
        VqLogWarning("VQCA at %u: containers nested too deep.", at);
        return false;
    }
    // Relocation returns early when this flag is set, so the stored words would be taken for
    // addresses without ever being converted.
    if (Get16(c, 12) & VQCA_FLAG_RELOCATED) {
        VqLogWarning("VQCA at %u: stored with its offsets relocated.", at);
        return false;
    }
    uint32_t header = Get32(c, 8);
    // The table's two leading words must fit before the list count is read. The callers have
    // already made sure that the header size is at least 16.
    if (uint64_t(header) + 8 > extent) {
        VqLogWarning("VQCA at %u: list table lies outside the container.", at);
        return false;
    }
    uint32_t lists = Get32(c, header);
    // In 32 bits a count of 0x20000000 times 8 would wrap to 0 and pass; here it comes to 4 GiB
    // and is refused.
    uint64_t arrays = uint64_t(header) + 8 + 8 * uint64_t(lists);
    if (arrays > extent) {
        VqLogWarning("VQCA at %u: list table lies outside the container.", at);
        return false;
    }
    uint64_t pos = arrays;
    for (uint32_t i = 0; i < lists; i++) {
        uint32_t array = Get32(c, header + 8 + 8 * i);
        uint32_t count = Get32(c, header + 12 + 8 * i);
        if (!array) {
            if (count) {
                VqLogWarning("VQCA at %u: list %u has %u entries and no array.", at, i, count);
                return false;
            }
            continue;
        }
        // Each array must start exactly where the previous one ended. With the table at 16 and two
        // lists the first belongs at 40; if it has 2 entries, the second belongs at 48.
        if (array != pos) {
            VqLogWarning("VQCA at %u: list %u array at %u is out of place.", at, i, array);
            return false;
        }
        pos += 4 * uint64_t(count);
        if (pos > extent) {
            VqLogWarning("VQCA at %u: list %u array runs past the container.", at, i);
            return false;
        }
    }
    // Chunks may begin where the last array ends. From here on, next is the lowest offset the
    // following chunk may have.
    uint64_t next = pos;
    for (uint32_t i = 0; i < lists; i++) {
        uint32_t array = Get32(c, header + 8 + 8 * i);
        uint32_t count = array ? Get32(c, header + 12 + 8 * i) : 0;
        for (uint32_t j = 0; j < count; j++) {
            uint32_t off = Get32(c, array + 4 * j);
            if (!off) {
                continue;
            }
            // One comparison rules out both the table and earlier chunks, because offsets have to
            // rise in entry order. Gaps are accepted, which leaves room for alignment padding.
            if (off < next) {
                VqLogWarning("VQCA at %u: chunk %u/%u at %u overlaps the table or another chunk.", at, i, j, off);
                return false;
            }
            // The chunk's header has to lie inside before its size words are read below.
            if (uint64_t(off) + VQCHUNK_HEADER_SIZE > extent) {
                VqLogWarning("VQCA at %u: chunk %u/%u at %u lies outside the container.", at, i, j, off);
                return false;
            }
            uint32_t hs = Get32(c, off + 8);
            uint64_t end = uint64_t(off) + hs + Get32(c, off + 4);
            if (hs < VQCHUNK_HEADER_SIZE || end > extent) {
                VqLogWarning("VQCA at %u: chunk %u/%u at %u runs past the container.", at, i, j, off);
                return false;
            }
            // The nested container gets its own size as the limit, so its offsets can't reach its
            // neighbours in the outer one. The sum at + off serves the log.
            if (VqChunkGetTag(c + off) == VQCHUNK_TAG_VQCA &&
                !CheckContainer(c + off, uint32_t(end - off), at + off, depth + 1)) {
                return false;
            }
            next = end;
        }
    }
    return true;
}

bool CheckChainAt(const uint8_t* first, uint32_t size, uint32_t at, int depth)
{
    uint64_t off = 0;
    for (;;) {
        // Ending exactly at the limit means every chunk fitted but no end chunk came, which gets
        // its own message.
        if (off == size) {
            VqLogWarning("chunk file: no end chunk within %u bytes.", size);
            return false;
        }
        if (off + VQCHUNK_HEADER_SIZE > size) {
            VqLogWarning("chunk file: chunk at %u runs past the end of %u bytes.", at + uint32_t(off), size);
            return false;
        }
        const uint8_t* c = first + off;
        uint32_t hs = Get32(c, 8);
        uint64_t end = off + hs + Get32(c, 4);
        if (hs < VQCHUNK_HEADER_SIZE || end > size) {
            VqLogWarning("chunk file: chunk at %u runs past the end of %u bytes.", at + uint32_t(off), size);
            return false;
        }
        uint32_t tag = VqChunkGetTag(c);
        // Bytes behind the end chunk are not examined.
        if (tag == VQCHUNK_TAG_EOFC) {
            return true;
        }
        if (tag == VQCHUNK_TAG_VQCA && !CheckContainer(c, uint32_t(end - off), at + uint32_t(off), depth + 1)) {
            return false;
        }
        // Each step is at least 16 bytes, as smaller header sizes were refused, so the loop comes
        // to an end.
        off = end;
    }
}

} // namespace

int VqChunkCheckChain(const void* first, uint32_t size)
{
    if (!first) {
        return 0;
    }
    return CheckChainAt(static_cast<const uint8_t*>(first), size, 0, 0);
}

int VqChunkContainerCheck(const void* container, uint32_t size)
{
    // The size is tested before the tag, so a shorter buffer is refused without being read.
    if (!container || size < VQCHUNK_HEADER_SIZE || VqChunkGetTag(container) != VQCHUNK_TAG_VQCA) {
        VqLogWarning("VQCA: not a chunk container.");
        return 0;
    }
    return VqChunkCheckChain(container, size);
}

int VqChunkContainerLoad(void* buffer, uint32_t size, VqChunkUtility* utility, uintptr_t user0, uintptr_t user1)
{
    // The check only reads, so a refused buffer keeps its bytes. Nested containers are relocated
    // only if the utility has the container type registered.
    if (!VqChunkContainerCheck(buffer, size)) {
        return 0;
    }
    return VqChunkContainerRelocate(buffer, utility, user0, user1);
}
