// vqheap.cpp -- the framework's block heaps: placement from the top of the smallest free block,
// merging, reference counts, compaction, checks, and the malloc fallback
//
// Each known area keeps an index beside its free list (vqheap_index.h), so that finding a block
// and putting one back cost the same with ten or a hundred thousand blocks.
//
// [SECTION] known areas and live malloc blocks: what a pointer may be before its header is read
// [SECTION] area operations: format, allocate, release, walk
// [SECTION] global state: the current heap and malloc blocks
// [SECTION] heap object
// [SECTION] global functions
#include "framework/heap/vqheap.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "framework/heap/vqheap_index.h"
#include "framework/mem/vqmem.h"
#include "framework/vqlist.h"
#include "host/log/vqlog.h"

// The allocation and release paths are inlined whole: they run for every block of the program.
#define VQHEAP_INLINE inline __attribute__((always_inline))

namespace {

VQHEAP_INLINE uintptr_t Addr(const void* p) { return reinterpret_cast<uintptr_t>(p); }
VQHEAP_INLINE uint8_t* DataOf(VqHeapBlock* b) { return reinterpret_cast<uint8_t*>(b) + VQHEAP_HEADER_SIZE; }
VQHEAP_INLINE VqHeapBlock* HeaderOf(const void* data)
{
    return reinterpret_cast<VqHeapBlock*>(const_cast<uint8_t*>(static_cast<const uint8_t*>(data)) - VQHEAP_HEADER_SIZE);
}
// v mod align, without a division for the usual powers of two.
VQHEAP_INLINE uintptr_t Mod(uintptr_t v, uint32_t align)
{
    return (align & (align - 1)) == 0 ? v & (align - 1) : v % align;
}
VQHEAP_INLINE uintptr_t RoundDown(uintptr_t v, uint32_t align) { return v - Mod(v, align); }

// ---------------------------------------------------------------------------------------------
// [SECTION] known areas and live malloc blocks
//
// A pointer handed to a release or a query is first placed: inside a formatted area (then its
// header lies inside that area and must name it) or among the live malloc blocks. Anything else
// is refused before a byte of it is read, so a foreign pointer or a second release never
// touches memory that is not a block header.

struct KnownArea {
    VqHeapArea* area;
    uintptr_t firstHeader;
    uintptr_t end;
    uint32_t align;
    const VqHeap* owner;
    std::unique_ptr<VqHeapFreeIndex> index; // null: the free list is walked
};

bool g_useIndex = true;

// Changed only when heaps are made or destroyed, on the main thread like every heap operation.
VQHEAP_INLINE std::vector<KnownArea>& Areas()
{
    static auto* areas = new std::vector<KnownArea>;
    return *areas;
}

// Data pointers of the live malloc blocks: an open-addressed table (linear probing, at most half
// full), so recording a block allocates nothing of its own.
class PointerSet {
public:
    bool Contains(const void* p) const
    {
        for (size_t i = Home(p);; i = (i + 1) & m_mask) {
            if (m_slots[i] == p) {
                return true;
            }
            if (m_slots[i] == nullptr) {
                return false;
            }
        }
    }

    void Insert(const void* p)
    {
        if ((m_count + 1) * 2 > m_slots.size()) {
            Grow();
        }
        size_t i = Home(p);
        while (m_slots[i] != nullptr) {
            i = (i + 1) & m_mask;
        }
        m_slots[i] = p;
        m_count++;
    }

    void Erase(const void* p)
    {
        size_t i = Home(p);
        while (m_slots[i] != p) {
            if (m_slots[i] == nullptr) {
                return;
            }
            i = (i + 1) & m_mask;
        }
        // Close the gap: move back every later entry of the cluster that may not sit behind it.
        for (size_t j = (i + 1) & m_mask; m_slots[j] != nullptr; j = (j + 1) & m_mask) {
            const size_t home = Home(m_slots[j]);
            const bool reachable = i <= j ? (home > i && home <= j) : (home > i || home <= j);
            if (!reachable) {
                m_slots[i] = m_slots[j];
                i = j;
            }
        }
        m_slots[i] = nullptr;
        m_count--;
    }

private:
    size_t Home(const void* p) const
    {
        const uint64_t a = Addr(p);
        const uint32_t x = uint32_t(a) ^ uint32_t(a >> 32);
        return size_t((x * 0x9E3779B9u) >> m_shift) & m_mask;
    }

    void Grow()
    {
        std::vector<const void*> old(m_slots.size() * 2, nullptr);
        old.swap(m_slots);
        m_mask = m_slots.size() - 1;
        m_shift--;
        m_count = 0;
        for (const void* p : old) {
            if (p) {
                Insert(p);
            }
        }
    }

    std::vector<const void*> m_slots = std::vector<const void*>(16, nullptr);
    size_t m_mask = 15;
    uint32_t m_shift = 28; // 32 - log2 of the table size
    size_t m_count = 0;
};

// The malloc path was safe from any thread while it was plain malloc and free; the record of
// live blocks keeps it so.
struct MallocBlocks {
    std::mutex lock;
    PointerSet live;
};
MallocBlocks& Mallocs()
{
    static auto* m = new MallocBlocks;
    return *m;
}

VQHEAP_INLINE const KnownArea* FindArea(const VqHeapArea* area)
{
    for (const KnownArea& k : Areas()) {
        if (k.area == area) {
            return &k;
        }
    }
    return nullptr;
}

VQHEAP_INLINE VqHeapFreeIndex* IndexOf(const VqHeapArea* area)
{
    const KnownArea* k = FindArea(area);
    return k ? k->index.get() : nullptr;
}

// A header inside the known area at a place where a header may lie.
VQHEAP_INLINE bool HeaderInArea(const KnownArea& k, const VqHeapBlock* b)
{
    const uintptr_t a = Addr(b);
    return a >= k.firstHeader && a + VQHEAP_HEADER_SIZE <= k.end && Mod(a + VQHEAP_HEADER_SIZE, k.align) == 0;
}

enum BlockKind { kNone, kHeapFree, kHeapUsed, kMalloc };

struct Placed {
    BlockKind kind;
    VqHeapBlock* header;
    VqHeapFreeIndex* index = nullptr; // of the block's area
};

VQHEAP_INLINE Placed Place(const void* p)
{
    if (p == nullptr) {
        return {kNone, nullptr};
    }
    // The innermost area holding the pointer as a block's data (an area may lie inside a block
    // of another heap).
    const KnownArea* best = nullptr;
    const uintptr_t a = Addr(p);
    for (const KnownArea& k : Areas()) {
        if (a >= k.firstHeader + VQHEAP_HEADER_SIZE && a <= k.end &&
            (!best || k.end - k.firstHeader < best->end - best->firstHeader)) {
            best = &k;
        }
    }
    if (best) {
        VqHeapBlock* h = HeaderOf(p);
        if (!HeaderInArea(*best, h) || h->area != best->area) {
            return {kNone, nullptr};
        }
        if (h->state != VQHEAP_STATE_USED && h->state != VQHEAP_STATE_FREE) {
            return {kNone, nullptr};
        }
        // Its address neighbour below must point back at it.
        VqHeapBlock* prev = h->addrPrev;
        const bool linked = prev == nullptr ? Addr(h) == best->firstHeader
                                            : HeaderInArea(*best, prev) && Addr(prev) < Addr(h) && prev->addrNext == h;
        if (!linked) {
            return {kNone, nullptr};
        }
        return {h->state == VQHEAP_STATE_USED ? kHeapUsed : kHeapFree, h, best->index.get()};
    }
    MallocBlocks& m = Mallocs();
    std::lock_guard<std::mutex> guard(m.lock);
    if (m.live.Contains(p)) {
        return {kMalloc, HeaderOf(p)};
    }
    return {kNone, nullptr};
}

// ---------------------------------------------------------------------------------------------
// [SECTION] area operations

// The framework's random hook; fills with a mask XOR it into their state.
uint32_t RandomHook() { return 0; }

void FillBytes(void* p, uint32_t n, VqHeapFillSettings& f)
{
    if (f.mask == 0) {
        VqMemSet(p, f.byte, n);
        return;
    }
    uint8_t* b = static_cast<uint8_t*>(p);
    for (uint32_t i = 0; i < n; ++i) {
        f.state ^= RandomHook();
        b[i] = uint8_t((f.mask & f.state) | (f.byte & ~f.mask));
    }
}

VQHEAP_INLINE bool AreaOk(const VqHeapArea* a) { return a != nullptr && a->tag == VQHEAP_AREA_TAG; }

VQHEAP_INLINE void UnlinkList(VqHeapBlock*& head, VqHeapBlock* b)
{
    VqListUnlinkBy<&VqHeapBlock::listNext, &VqHeapBlock::listPrev>(head, b);
}

// The first free block of at least that size: the smallest sufficient one, and among equal
// sizes the one nearest the head.
VQHEAP_INLINE VqHeapBlock* FirstFreeAtLeast(VqHeapArea* a, VqHeapFreeIndex* index, uint32_t size)
{
    if (index) {
        return index->FirstAtLeast(size, VqHeapFreeIndex::ClassOf(size));
    }
    VqHeapBlock* f = a->freeHead;
    while (f && f->size < size) {
        f = f->listNext;
    }
    return f;
}

// Before the first free block of equal or larger size.
VQHEAP_INLINE void InsertFree(VqHeapArea* a, VqHeapFreeIndex* index, VqHeapBlock* b)
{
    VqHeapBlock* prev = nullptr;
    VqHeapBlock* cur = a->freeHead;
    const uint32_t c = VqHeapFreeIndex::ClassOf(b->size);
    if (index) {
        cur = index->FirstAtLeast(b->size, c);
        prev = cur ? cur->listPrev : index->Last();
    } else {
        while (cur && cur->size < b->size) {
            prev = cur;
            cur = cur->listNext;
        }
    }
    b->listPrev = prev;
    b->listNext = cur;
    if (prev) {
        prev->listNext = b;
    } else {
        a->freeHead = b;
    }
    if (cur) {
        cur->listPrev = b;
    }
    if (index) {
        index->Linked(b, c);
    }
}

VQHEAP_INLINE void UnlinkFree(VqHeapArea* a, VqHeapFreeIndex* index, VqHeapBlock* b)
{
    if (index) {
        index->Unlinking(b);
    }
    UnlinkList(a->freeHead, b);
}

// A listed free block gets a new size and the place a removal and insertion would give it;
// mostly that is where it is, and then only the index hears of it.
VQHEAP_INLINE void ResizeFree(VqHeapArea* a, VqHeapFreeIndex* index, VqHeapBlock* f, uint32_t size)
{
    if (index && index->ResizeInPlace(f, size)) {
        return;
    }
    UnlinkFree(a, index, f);
    f->size = size;
    InsertFree(a, index, f);
}

VQHEAP_INLINE void PushUsed(VqHeapArea* a, VqHeapBlock* b)
{
    b->listPrev = nullptr;
    b->listNext = a->usedHead;
    if (a->usedHead) {
        a->usedHead->listPrev = b;
    }
    a->usedHead = b;
}

// The data size of two address neighbours made one: the lower block's data reaches the upper
// one's end.
VQHEAP_INLINE uint32_t MergedSize(const VqHeapBlock* lower, const VqHeapBlock* upper)
{
    return lower->size + VQHEAP_HEADER_SIZE + upper->size;
}

// Two address neighbours, one of them free, become one; the caller gives the lower block the
// merged size.
VQHEAP_INLINE void Absorb(VqHeapArea* a, VqHeapBlock* lower, VqHeapBlock* upper)
{
    lower->addrNext = upper->addrNext;
    if (lower->addrNext) {
        lower->addrNext->addrPrev = lower;
    }
    upper->state = 0;
    a->free--;
    a->blocks--;
}

// A free block of the list takes in its upper neighbour, which is in no list.
VQHEAP_INLINE void MergeIntoFree(VqHeapArea* a, VqHeapFreeIndex* index, VqHeapBlock* lower, VqHeapBlock* upper)
{
    ResizeFree(a, index, lower, MergedSize(lower, upper));
    Absorb(a, lower, upper);
}

// b, in no list, takes the place of the listed free block old, with its size; old reads as an
// unlinked header afterwards.
VQHEAP_INLINE void TakeListPlace(VqHeapArea* a, VqHeapFreeIndex* index, VqHeapBlock* old, VqHeapBlock* b)
{
    b->listPrev = old->listPrev;
    b->listNext = old->listNext;
    if (b->listPrev) {
        b->listPrev->listNext = b;
    } else {
        a->freeHead = b;
    }
    if (b->listNext) {
        b->listNext->listPrev = b;
    }
    b->size = old->size;
    index->Replaced(old, b);
    old->listPrev = nullptr;
    old->listNext = nullptr;
}

VqHeapArea* FormatArea(void* mem, uint32_t size, uint32_t align, uint32_t mark)
{
    if (mem == nullptr || align == 0) {
        VqLogWarning("Illegal memory area @ %x", mark);
        return nullptr;
    }
    const uintptr_t base = Addr(mem);
    const uint32_t d = VQHEAP_FIRST_DATA_MIN + uint32_t((align - (base + VQHEAP_FIRST_DATA_MIN) % align) % align);
    if (size <= d || base + size < base) {
        VqLogError("too small heap area @ %x", mark);
        return nullptr;
    }
    auto* a = static_cast<VqHeapArea*>(mem);
    auto* b = reinterpret_cast<VqHeapBlock*>(base + d - VQHEAP_HEADER_SIZE);
    memset(b, 0, sizeof(*b));
    b->state = VQHEAP_STATE_FREE;
    b->area = a;
    b->size = size - d;

    a->tag = VQHEAP_AREA_TAG;
    a->twelve = 12;
    a->self = a;
    a->size = size;
    a->align = align;
    a->first = b;
    a->freeHead = b;
    a->usedHead = nullptr;
    a->blocks = 1;
    a->used = 0;
    a->free = 1;
    a->mark = mark;
    a->serial = 16;
    return a;
}

VQHEAP_INLINE VqHeapBlock* AllocInArea(VqHeapArea* a, VqHeapFreeIndex* index, uint32_t size, uint32_t mark)
{
    if (!AreaOk(a)) {
        VqLogWarning("Illegal heap area @ %x", mark);
        return nullptr;
    }
    VqHeapBlock* f = FirstFreeAtLeast(a, index, size);
    if (f == nullptr) {
        return nullptr;
    }
    const uintptr_t end = Addr(DataOf(f)) + f->size;
    const uintptr_t data = RoundDown(end - size, a->align);
    VqHeapBlock* b = f;
    if (data - VQHEAP_HEADER_SIZE > Addr(f) + 2 * VQHEAP_HEADER_SIZE) {
        // The remainder below keeps more than a header's worth of data: split.
        b = reinterpret_cast<VqHeapBlock*>(data - VQHEAP_HEADER_SIZE);
        b->area = a;
        b->size = uint32_t(end - data);
        b->addrPrev = f;
        b->addrNext = f->addrNext;
        if (f->addrNext) {
            f->addrNext->addrPrev = b;
        }
        f->addrNext = b;
        ResizeFree(a, index, f, uint32_t(Addr(b) - Addr(DataOf(f))));
        a->blocks++;
    } else {
        UnlinkFree(a, index, f);
        a->free--;
    }
    b->state = VQHEAP_STATE_USED;
    b->mark = mark;
    b->serial = a->serial++;
    b->refs = 0;
    b->zero = 0;
    a->used++;
    PushUsed(a, b);
    return b;
}

// b is a placed used heap block.
VQHEAP_INLINE void ReleaseInArea(VqHeapBlock* b, VqHeapFreeIndex* index, VqHeapFillSettings* fill)
{
    if (b->refs > 0) {
        b->refs--;
        return;
    }
    VqHeapArea* a = b->area;
    if (fill && (fill->flags & VQHEAP_FILL_RELEASED)) {
        FillBytes(DataOf(b), b->size, *fill);
    }
    b->state = VQHEAP_STATE_FREE;
    UnlinkList(a->usedHead, b);
    a->used--;
    a->free++;

    VqHeapBlock* next = b->addrNext;
    VqHeapBlock* prev = b->addrPrev;
    const bool nextFree = next && next->state == VQHEAP_STATE_FREE;
    const bool prevFree = prev && prev->state == VQHEAP_STATE_FREE;
    if (index && nextFree && !prevFree) {
        // The released block takes its free neighbour's place in the list and grows from there,
        // which leaves the list as a removal and insertion would.
        const uint32_t merged = MergedSize(b, next);
        TakeListPlace(a, index, next, b);
        ResizeFree(a, index, b, merged);
        Absorb(a, b, next);
        return;
    }
    if (nextFree) {
        UnlinkFree(a, index, next);
        b->size = MergedSize(b, next);
        Absorb(a, b, next);
    }
    if (prevFree) {
        MergeIntoFree(a, index, prev, b);
        return;
    }
    InsertFree(a, index, b);
}

// Follows one chain for at most `count` blocks; every block must lie in the area and pass the
// test, and the chain must end exactly there.
template <typename Next, typename Ok>
bool ChainOk(const KnownArea& k, VqHeapBlock* first, uint32_t count, Next next, Ok ok)
{
    VqHeapBlock* b = first;
    for (uint32_t i = 0; i < count; ++i) {
        if (b == nullptr || !HeaderInArea(k, b) || !ok(b)) {
            return false;
        }
        b = next(b);
    }
    return b == nullptr;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] global state

struct HeapGlobals {
    VqHeap* current;
    VqHeapFillSettings fill;
};
HeapGlobals g_heap = {nullptr, {0, 0, 0, 0}};

void* MallocAlloc(uint32_t size, uint32_t align, uint32_t mark)
{
    // An alignment of 0 would divide by zero; take the usual one.
    if (align == 0) {
        align = 32;
    }
    const uint64_t total = uint64_t(size) + align + VQHEAP_HEADER_SIZE;
    void* raw = total <= UINT32_MAX ? malloc(size_t(total)) : nullptr;
    if (raw == nullptr) {
        VqLogWarning("vqheap alloc fail @ %x", mark);
        return nullptr;
    }
    const uintptr_t data = RoundDown(Addr(raw) + align + VQHEAP_HEADER_SIZE, align);
    VqHeapBlock* h = HeaderOf(reinterpret_cast<void*>(data));
    memset(h, 0, sizeof(*h));
    h->state = VQHEAP_MALLOC_USED;
    h->mark = mark;
    h->raw = raw;
    h->size = size;
    {
        MallocBlocks& m = Mallocs();
        std::lock_guard<std::mutex> guard(m.lock);
        m.live.Insert(reinterpret_cast<void*>(data));
    }
    if (g_heap.fill.flags & VQHEAP_FILL_NEW) {
        FillBytes(reinterpret_cast<void*>(data), size, g_heap.fill);
    }
    return reinterpret_cast<void*>(data);
}

void MallocRelease(VqHeapBlock* h)
{
    if (h->refs > 0) {
        h->refs--;
        return;
    }
    void* data = DataOf(h);
    if (g_heap.fill.flags & VQHEAP_FILL_RELEASED) {
        FillBytes(data, h->size, g_heap.fill);
    }
    {
        MallocBlocks& m = Mallocs();
        std::lock_guard<std::mutex> guard(m.lock);
        m.live.Erase(data);
    }
    h->state = VQHEAP_MALLOC_FREE;
    free(h->raw);
}

// A placed block for a query, or the message and null.
VqHeapBlock* QueryBlock(const Placed& pl, uint32_t mark, bool freeToo)
{
    if (pl.kind == kHeapUsed || pl.kind == kMalloc || (freeToo && pl.kind == kHeapFree)) {
        return pl.header;
    }
    VqLogWarning("Illegal heap block @ %x", mark);
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// [SECTION] heap object

VqHeap::VqHeap(void* area, uint32_t size, uint32_t alignment) : VqObject(VQ_TAG_HEAP)
{
    m_pArea = FormatArea(area, size, alignment, 0);
    if (m_pArea == nullptr) {
        m_uFlags |= VQHEAP_FORMAT_FAILED;
        return;
    }
    m_uFlags |= VQHEAP_FORMATTED;
    // A second heap over the same area takes it over.
    std::vector<KnownArea>& areas = Areas();
    for (size_t i = 0; i < areas.size(); ++i) {
        if (areas[i].area == m_pArea) {
            areas.erase(areas.begin() + ptrdiff_t(i));
            break;
        }
    }
    areas.push_back({m_pArea, Addr(m_pArea->first), Addr(area) + size, alignment, this,
                     g_useIndex ? std::make_unique<VqHeapFreeIndex>() : nullptr});
    if (VqHeapFreeIndex* index = areas.back().index.get()) {
        index->Linked(m_pArea->first, VqHeapFreeIndex::ClassOf(m_pArea->first->size));
    }
}

VqHeap::~VqHeap()
{
    std::vector<KnownArea>& areas = Areas();
    for (size_t i = 0; i < areas.size(); ++i) {
        if (areas[i].owner == this) {
            areas.erase(areas.begin() + ptrdiff_t(i));
            break;
        }
    }
    // Never leave the allocator pointing at a dead heap.
    if (g_heap.current == this) {
        g_heap.current = nullptr;
    }
}

void* VqHeap::Alloc(uint32_t size, uint32_t mark)
{
    if (m_pArea == nullptr) {
        return nullptr;
    }
    VqHeapBlock* b = AllocInArea(m_pArea, IndexOf(m_pArea), size, mark);
    if (b == nullptr) {
        VqLogWarning("vqheap alloc fail @ %x", mark);
        return nullptr;
    }
    if (m_fill.flags & VQHEAP_FILL_NEW) {
        FillBytes(DataOf(b), b->size, m_fill);
    }
    return DataOf(b);
}

int VqHeap::Free(void* p, uint32_t mark)
{
    Placed pl = Place(p);
    if (pl.kind != kHeapUsed) {
        VqLogError("Illegal free call @ %x.", mark);
        return 0;
    }
    ReleaseInArea(pl.header, pl.index, &m_fill);
    return 1;
}

uint32_t VqHeap::ReleaseFreePages(uint32_t minBytes)
{
    if (!AreaOk(m_pArea) || (m_fill.flags & VQHEAP_FILL_RELEASED)) {
        return 0; // filled free blocks keep their pattern for the checks that look for it
    }
    static const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    uint32_t given = 0;
    for (VqHeapBlock* f = m_pArea->freeHead; f != nullptr; f = f->listNext) {
        const uintptr_t start = (Addr(DataOf(f)) + page - 1) / page * page;
        const uintptr_t end = (Addr(DataOf(f)) + f->size) / page * page;
        if (f->size >= minBytes && end > start &&
            madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED) == 0) {
            given += uint32_t(end - start);
        }
    }
    return given;
}

void VqHeap::GetInfo(VqHeapInfo* info) const
{
    memset(info, 0, sizeof(*info));
    const KnownArea* k = FindArea(m_pArea);
    if (!AreaOk(m_pArea) || k == nullptr) {
        return;
    }
    info->areaSize = m_pArea->size;
    VqHeapBlock* b = m_pArea->first;
    for (uint32_t i = 0; i < m_pArea->blocks && b && HeaderInArea(*k, b); ++i, b = b->addrNext) {
        info->blockCount++;
        if (b->state == VQHEAP_STATE_USED) {
            info->usedBytes += b->size;
            info->usedCount++;
            info->largestUsed = b->size > info->largestUsed ? b->size : info->largestUsed;
        } else {
            info->freeBytes += b->size;
            info->freeCount++;
            info->largestFree = b->size > info->largestFree ? b->size : info->largestFree;
        }
    }
}

int VqHeap::Check(uint32_t mark) const
{
    VqHeapArea* a = m_pArea;
    const KnownArea* k = FindArea(a);
    if (!AreaOk(a) || k == nullptr) {
        VqLogDebug("Bad heap area @ %x", mark);
        return 0;
    }
    if (a->used + a->free != a->blocks) {
        VqLogDebug("Bad heap block count @ %x", mark);
        return 0;
    }
    auto isBlock = [](VqHeapBlock* b) { return b->state == VQHEAP_STATE_USED || b->state == VQHEAP_STATE_FREE; };
    VqHeapBlock* prev = nullptr;
    auto addrNext = [&prev](VqHeapBlock* b) {
        prev = b;
        return b->addrNext;
    };
    auto linkedBack = [&](VqHeapBlock* b) { return isBlock(b) && b->addrPrev == prev; };
    if (Addr(a->first) != k->firstHeader || !ChainOk(*k, a->first, a->blocks, addrNext, linkedBack)) {
        VqLogDebug("Bad heap block chain @ %x", mark);
        return 0;
    }
    auto listNext = [](VqHeapBlock* b) { return b->listNext; };
    if (!ChainOk(*k, a->usedHead, a->used, listNext, [](VqHeapBlock* b) { return b->state == VQHEAP_STATE_USED; })) {
        VqLogDebug("Bad heap use block chain @ %x", mark);
        return 0;
    }
    if (!ChainOk(*k, a->freeHead, a->free, listNext, [](VqHeapBlock* b) { return b->state == VQHEAP_STATE_FREE; })) {
        VqLogDebug("Bad heap free block chain @ %x", mark);
        return 0;
    }
    return 1;
}

uint32_t VqHeap::Compact(VqHeapAskFn ask, VqHeapMovedFn moved, void* user, uint32_t mark)
{
    VqHeapArea* a = m_pArea;
    if (!AreaOk(a)) {
        VqLogWarning("Illegal heap area @ %x", mark);
        return 0;
    }
    VqHeapFreeIndex* index = IndexOf(a);
    VqHeapBlock* b = a->first;
    while (b->addrNext) {
        b = b->addrNext;
    }
    uint32_t count = 0;
    for (; b != nullptr; b = b->addrPrev) {
        VqHeapBlock* n = b->addrNext;
        if (b->state != VQHEAP_STATE_USED || n == nullptr || n->state != VQHEAP_STATE_FREE) {
            continue;
        }
        const uintptr_t end = Addr(DataOf(n)) + n->size;
        const uintptr_t newData = RoundDown(end - b->size, a->align);
        if (newData - VQHEAP_HEADER_SIZE < Addr(b) + VQHEAP_HEADER_SIZE) {
            continue;
        }
        void* oldData = DataOf(b);
        const uint32_t answer = ask ? ask(oldData, reinterpret_cast<void*>(newData), user) : 5;
        if (answer & 4) {
            VqHeapBlock* below = b->addrPrev;
            VqHeapBlock* above = n->addrNext;
            UnlinkFree(a, index, n);
            auto* m = HeaderOf(reinterpret_cast<void*>(newData));
            VqMemMove(m, b, VQHEAP_HEADER_SIZE + b->size);
            m->size = uint32_t(end - newData);
            m->addrNext = above;
            if (above) {
                above->addrPrev = m;
            }
            if (m->listPrev) {
                m->listPrev->listNext = m;
            } else {
                a->usedHead = m;
            }
            if (m->listNext) {
                m->listNext->listPrev = m;
            }
            // The space left below becomes a free block; the free neighbour above is gone.
            VqHeapBlock* f = b;
            memset(f, 0, sizeof(*f));
            f->state = VQHEAP_STATE_FREE;
            f->area = a;
            f->size = uint32_t(Addr(m) - Addr(DataOf(f)));
            f->addrPrev = below;
            f->addrNext = m;
            m->addrPrev = f;
            if (below) {
                below->addrNext = f;
            }
            if (below && below->state == VQHEAP_STATE_FREE) {
                MergeIntoFree(a, index, below, f);
                f = below;
            } else {
                InsertFree(a, index, f);
            }
            ++count;
            if (moved) {
                moved(oldData, reinterpret_cast<void*>(newData), user);
            }
            b = f;
        }
        if (answer & 2) {
            break;
        }
    }
    return count;
}

void* VqHeap::GetFirstUsed(uint32_t) const
{
    return AreaOk(m_pArea) && m_pArea->usedHead ? DataOf(m_pArea->usedHead) : nullptr;
}

void* VqHeap::GetFirstFree(uint32_t) const
{
    return AreaOk(m_pArea) && m_pArea->freeHead ? DataOf(m_pArea->freeHead) : nullptr;
}

uint32_t VqHeap::GetAlignment(uint32_t) const { return AreaOk(m_pArea) ? m_pArea->align : 0; }
uint32_t VqHeap::GetSize(uint32_t) const { return AreaOk(m_pArea) ? m_pArea->size : 0; }

void VqHeap::SetFill(uint8_t byte, uint8_t mask)
{
    m_fill.byte = byte;
    m_fill.mask = mask;
}

void VqHeap::SetFillFlags(uint32_t flags) { m_fill.flags = flags; }

// ---------------------------------------------------------------------------------------------
// [SECTION] global functions

void* VqHeapAlloc(uint32_t size, uint32_t mark) { return VqHeapAllocAlign(size, 32, mark); }

void* VqHeapAllocAlign(uint32_t size, uint32_t alignment, uint32_t mark)
{
    if (g_heap.current) {
        return g_heap.current->Alloc(size, mark);
    }
    return MallocAlloc(size, alignment, mark);
}

int VqHeapFree(void* p, uint32_t mark)
{
    if (p == nullptr) {
        if (g_heap.current) {
            VqLogDebug("INFO: pointer is NULL. @ %x.", mark);
        } else {
            VqLogError("Illegal free call @ %x.", mark);
        }
        return 0;
    }
    if (g_heap.current) {
        return g_heap.current->Free(p, mark);
    }
    Placed pl = Place(p);
    switch (pl.kind) {
    case kHeapUsed: ReleaseInArea(pl.header, pl.index, nullptr); return 1;
    case kMalloc: MallocRelease(pl.header); return 1;
    default: VqLogError("Illegal free call @ %x.", mark); return 0;
    }
}

VqHeap* VqHeapSetCurrent(VqHeap* heap) { return g_heap.current = heap; }
VqHeap* VqHeapGetCurrent() { return g_heap.current; }

void VqHeapGetInfo(VqHeapInfo* info)
{
    if (g_heap.current) {
        g_heap.current->GetInfo(info);
    } else {
        memset(info, 0, sizeof(*info));
    }
}

uint32_t VqHeapGetBlockSize(const void* p, uint32_t mark)
{
    VqHeapBlock* h = QueryBlock(Place(p), mark, true);
    return h ? h->size : 0;
}

uint32_t VqHeapGetRefCount(const void* p, uint32_t mark)
{
    VqHeapBlock* h = QueryBlock(Place(p), mark, false);
    return h ? h->refs : 0;
}

uint32_t VqHeapGetBlockTag(const void* p, uint32_t mark)
{
    VqHeapBlock* h = QueryBlock(Place(p), mark, false);
    return h ? h->mark : 0;
}

uint64_t VqHeapGetBlockSerial(const void* p, uint32_t mark)
{
    VqHeapBlock* h = QueryBlock(Place(p), mark, false);
    return h ? h->serial : 0;
}

void* VqHeapGetNextBlock(const void* p, uint32_t mark)
{
    Placed pl = Place(p);
    if (pl.kind == kMalloc) {
        return nullptr;
    }
    VqHeapBlock* h = QueryBlock(pl, mark, true);
    return h && h->listNext ? DataOf(h->listNext) : nullptr;
}

void* VqHeapAddRef(void* p, uint32_t mark)
{
    VqHeapBlock* h = QueryBlock(Place(p), mark, false);
    if (h == nullptr) {
        return nullptr;
    }
    if (h->refs == 0xFFFFFFFFu) {
        VqLogDebug("INFO: Too many references. @ %x", mark);
        return nullptr;
    }
    h->refs++;
    return p;
}

int VqHeapGetBlockKind(const void* p)
{
    switch (Place(p).kind) {
    case kHeapUsed:
    case kMalloc: return 2;
    case kHeapFree: return 1;
    default: return 0;
    }
}

void VqHeapSetFill(uint8_t byte, uint8_t mask)
{
    g_heap.fill.byte = byte;
    g_heap.fill.mask = mask;
}

void VqHeapSetFillFlags(uint32_t flags) { g_heap.fill.flags = flags; }

void VqHeapUseFreeIndex(bool on) { g_useIndex = on; }

void VqHeapResetGlobal() { g_heap = {nullptr, {0, 0, 0, 0}}; }
