// chunkfile.cpp -- model chunk files: the one relocation with its mark, the bounded chunk walk and
// the finders built on it (layout in hychunk.h)
//
// Nothing here trusts a word of the file: the relocation table, every entry, every value it turns
// into an address, every chunk header and every root record must lie inside the image, or the
// image is refused (relocation) or the chunk is passed over (walks).
#include <cstring>
#include <vector>

#include "graphics/chunkwalk.h"
#include "graphics/hychunk.h"

static_assert(sizeof(void*) == 4, "chunk files hold 32-bit addresses once relocated");

namespace {

// Header words.
constexpr uint32_t kHeaderCount = 8;
constexpr uint32_t kHeaderDataBase = 12;
constexpr uint32_t kHeaderReloc = 20;
constexpr uint32_t kHeaderBytes = 24;
// Relocation chunk words.
constexpr uint32_t kRelocCount = 8;
constexpr uint32_t kRelocMark = 12;
constexpr uint32_t kRelocEntries = 16;

constexpr uint32_t kTagEnd = HyChunkTag("JEND");

uint32_t Word(const unsigned char* p)
{
    uint32_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

void PutWord(unsigned char* p, uint32_t w) { std::memcpy(p, &w, sizeof w); }

uint32_t Address(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

// Where the parts of a chunk file lie, checked against its size.
struct Layout {
    unsigned char* image;
    uint32_t size;
    uint32_t dataBase; // offset of the data base
    uint32_t reloc;    // offset of the relocation chunk
    uint32_t count;    // relocation entries
};

bool ReadLayout(const void* image, uint32_t size, Layout* out)
{
    auto* bytes = static_cast<unsigned char*>(const_cast<void*>(image));
    if (!image || size < kHeaderBytes || Word(bytes) != HYCHUNK_MAGIC) {
        return false;
    }
    out->image = bytes;
    out->size = size;
    out->dataBase = Word(bytes + kHeaderDataBase);
    out->reloc = Word(bytes + kHeaderReloc);
    // Words are 4-byte aligned: so are the data base and the relocation chunk.
    if ((out->dataBase | out->reloc) & 3 || out->dataBase > size || out->reloc < kHeaderBytes || out->reloc > size ||
        size - out->reloc < kRelocEntries) {
        return false;
    }
    out->count = Word(bytes + out->reloc + kRelocCount);
    return out->count <= (size - out->reloc - kRelocEntries) / 4;
}

// The checks of one entry: the word it names lies inside the data area, off the header and the
// relocation table (so relocating never changes what it reads), and once only.
bool EntryWord(const Layout& l, uint32_t entry, std::vector<uint32_t>& seen, uint32_t* at)
{
    const uint32_t dataSize = l.size - l.dataBase;
    const uint32_t e = entry & ~3u;
    if (dataSize < 4 || e > dataSize - 4) {
        return false;
    }
    const uint32_t pos = l.dataBase + e; // from the start of the image
    const uint32_t tableEnd = l.reloc + kRelocEntries + 4 * l.count;
    if (pos < kHeaderBytes || (pos + 4 > l.reloc && pos < tableEnd)) {
        return false;
    }
    const uint32_t bit = pos / 4;
    if (seen[bit / 32] & (1u << (bit % 32))) {
        return false;
    }
    seen[bit / 32] |= 1u << (bit % 32);
    *at = pos;
    return true;
}

// Adds delta to every entry's word, after checking that each value minus from lies in the data area.
bool Apply(const Layout& l, uint32_t from, uint32_t delta)
{
    const uint32_t dataSize = l.size - l.dataBase;
    std::vector<uint32_t> seen(l.size / 128 + 1, 0);
    std::vector<uint32_t> at(l.count);
    const unsigned char* table = l.image + l.reloc + kRelocEntries;
    for (uint32_t k = 0; k < l.count; ++k) {
        if (!EntryWord(l, Word(table + 4 * k), seen, &at[k]) || Word(l.image + at[k]) - from > dataSize) {
            return false;
        }
    }
    for (uint32_t k = 0; k < l.count; ++k) {
        PutWord(l.image + at[k], Word(l.image + at[k]) + delta);
    }
    return true;
}

// ---- the chunk walk -------------------------------------------------------------------------------

using hyimpl::ChunkRef;

// Smallest record each acted-on tag needs inside the image.
uint32_t RecordBytes(uint32_t tag)
{
    static const struct {
        uint32_t tag, bytes;
    } kSizes[] = {
        {HyChunkTag("JCOB"), 88}, {HyChunkTag("JCTL"), 4},  {HyChunkTag("JCMT"), 4},
        {HyChunkTag("JCMO"), 20}, {HyChunkTag("JCMA"), 20}, {HyChunkTag("JCMC"), 20},
        {HyChunkTag("JCML"), 20}, {HyChunkTag("JCCA"), 8},  {HyChunkTag("JCLI"), 8},
    };
    for (const auto& s : kSizes) {
        if (s.tag == tag) {
            return s.bytes;
        }
    }
    return 4;
}

bool IsMotionTag(uint32_t tag)
{
    return tag == HyChunkTag("JCMO") || tag == HyChunkTag("JCMA") || tag == HyChunkTag("JCMC") ||
           tag == HyChunkTag("JCML");
}

// Fills each member of the pair once, with the first chunk of its tag; stops when both are set.
int32_t FindPair(HyChunkPair* pair, void* image, uint32_t size, uint32_t firstTag, uint32_t secondTag)
{
    if (!pair || !HyChunkRelocate(image, size)) {
        return 0;
    }
    hyimpl::WalkChunks(image, size, [&](const ChunkRef& c) {
        if (c.tag == firstTag && !pair->first) {
            pair->first = c.record;
        } else if (c.tag == secondTag && !pair->second) {
            pair->second = c.record;
        }
        return !(pair->first && pair->second);
    });
    return 1;
}

} // namespace

int32_t HyChunkRelocate(void* image, uint32_t size)
{
    Layout l;
    if (!ReadLayout(image, size, &l)) {
        return 0;
    }
    unsigned char* markWord = l.image + l.reloc + kRelocMark;
    const uint32_t base = Address(l.image + l.dataBase);
    const uint32_t mark = Word(markWord);
    if (mark == base) {
        return 1; // relocated here already
    }
    // A fresh file holds offsets (mark 0); a relocated image copied elsewhere holds addresses
    // against its old base and moves by the distance.
    if (!Apply(l, mark, base - mark)) {
        return 0;
    }
    PutWord(markWord, base);
    return 1;
}

int32_t HyChunkIsRelocated(const void* image, uint32_t size)
{
    Layout l;
    if (!ReadLayout(image, size, &l)) {
        return 0;
    }
    return Word(l.image + l.reloc + kRelocMark) == Address(l.image + l.dataBase) ? 1 : 0;
}

uint32_t HyChunkImageSize(const void* image, uint32_t limit)
{
    const auto* bytes = static_cast<const unsigned char*>(image);
    for (uint64_t pos = 0; pos + 8 <= limit;) {
        if (Word(bytes + pos) == kTagEnd) {
            return pos + HYCHUNK_END_SIZE <= limit ? static_cast<uint32_t>(pos + HYCHUNK_END_SIZE) : 0;
        }
        pos += 8 + uint64_t(Word(bytes + pos + 4));
    }
    return 0;
}

int32_t HyChunkFindMotion(void** out, void* image, uint32_t size)
{
    if (!out) {
        return 0;
    }
    *out = nullptr;
    if (!HyChunkRelocate(image, size)) {
        return 0;
    }
    hyimpl::WalkChunks(image, size, [&](const ChunkRef& c) {
        if (!IsMotionTag(c.tag)) {
            return true;
        }
        *out = c.record;
        return false;
    });
    return 1;
}

int32_t HyChunkFindCamera(HyChunkPair* pair, void* image, uint32_t size)
{
    return FindPair(pair, image, size, HyChunkTag("JCCA"), HyChunkTag("JCMC"));
}

int32_t HyChunkFindLight(HyChunkPair* pair, void* image, uint32_t size)
{
    return FindPair(pair, image, size, HyChunkTag("JCLI"), HyChunkTag("JCML"));
}

int32_t HyChunkFindJCMT(void** out, const void* image, uint32_t size)
{
    if (!out) {
        return 0;
    }
    return hyimpl::WalkChunks(image, size, [&](const ChunkRef& c) {
        if (c.tag == HyChunkTag("JCMT")) {
            *out = c.record;
        }
        return true;
    });
}

void* HyChunkResolveFirst(void* image, uint32_t size)
{
    if (!HyChunkRelocate(image, size)) {
        return nullptr;
    }
    void* first = nullptr;
    hyimpl::WalkChunks(image, size, [&](const ChunkRef& c) {
        first = c.record;
        return false;
    });
    return first;
}

int32_t hyimpl::WalkChunks(const void* image, uint32_t size, ChunkVisit visit, void* user)
{
    Layout l;
    if (!ReadLayout(image, size, &l)) {
        return 0;
    }
    const uint32_t chunks = Word(l.image + kHeaderCount);
    uint64_t pos = l.dataBase;
    int32_t walked = 0;
    for (uint32_t i = 0; i < chunks && pos + 8 <= l.size; ++i) {
        unsigned char* c = l.image + pos;
        const uint32_t tag = Word(c);
        if (tag == kTagEnd) {
            break;
        }
        ChunkRef chunk = {tag, nullptr};
        if (pos + 12 <= l.size) {
            const uint64_t at = uint64_t(l.dataBase) + Word(c + 8);
            if (at + RecordBytes(tag) <= l.size) {
                chunk.record = l.image + at;
            }
        }
        ++walked;
        if (!visit(chunk, user)) {
            break;
        }
        pos += 8 + uint64_t(Word(c + 4));
    }
    return walked;
}
