// pnsfd_work.cpp -- movie work memory: registered regions and heaps by priority, then the
// framework heap; blocks of a region never overlap whatever order they are freed in
#include <cstring>

#include "framework/heap/vqheap.h"
#include "framework/vqlist.h"
#include "host/log/vqlog.h"
#include "movie/pnsfdplayer.h"

namespace {

// Divides instead of masking, so the alignment need not be a power of two: 13 with 8 gives 20 / 8
// * 8 = 16. An alignment of 0 or 1 leaves the value as it is.
uintptr_t RoundUp(uintptr_t v, uint32_t a) { return a > 1 ? (v + a - 1) / a * a : v; }

// Bookkeeping records come from the framework heap and are zeroed without running a constructor,
// so E must be a plain struct. They go back through VqHeapFree, not delete.
template <typename E>
E* NewEntry()
{
    auto* e = static_cast<E*>(VqHeapAlloc(sizeof(E), 0));
    if (e) {
        memset(e, 0, sizeof(E));
    }
    return e;
}

// The start counts as inside, start + size does not. Comparing the distance a - s avoids a sum
// that could wrap at the top of the address space.
bool Inside(const void* p, const void* start, uint32_t size)
{
    auto a = reinterpret_cast<uintptr_t>(p), s = reinterpret_cast<uintptr_t>(start);
    return a >= s && a - s < size;
}

bool HeapHolds(const VqHeap* heap, const void* p)
{
    const VqHeapArea* area = heap->GetArea();
    return area && Inside(p, area, area->size);
}

} // namespace

PnSfdWork::PnSfdWork() { m_uTag = PNSFD_TAG_WORK; }

PnSfdWork::~PnSfdWork()
{
    if (m_pAllocs) {
        VqLogWarning("[pnsfd]err: exist allocate work.\n");
    }
    UnregistAllHeaps();
    UnregistAllMemory();
}

// Keeps the list in ascending priority, and Alloc walks it from the head, so lower numbers are
// tried first. Equal priorities keep their order of registration: a new 0x10 goes after an
// existing 0x10 and before a 0x20.
template <typename E>
void PnSfdWork::Insert(E*& head, E* e)
{
    e->next = e->prev = nullptr;
    E* prev = nullptr;
    E* at = head;
    while (at && at->priority <= e->priority) {
        prev = at;
        at = at->next;
    }
    e->prev = prev;
    e->next = at;
    if (at) {
        at->prev = e;
    }
    if (prev) {
        prev->next = e;
    } else {
        head = e;
    }
}

// Only takes e out of the list; the caller still has to free it or insert it again.
template <typename E>
void PnSfdWork::Unlink(E*& head, E* e)
{
    VqListUnlinkBy<&E::next, &E::prev>(head, e);
}

// Registering a known buffer again changes its limits and keeps its blocks. The limits are clamped
// so that minOne <= maxOne <= size; a null buffer, or a zero size or maxOne, returns 0.
int PnSfdWork::RegistMemory(void* buffer, uint32_t size, uint32_t maxOne, uint32_t minOne, int32_t priority)
{
    maxOne = maxOne < size ? maxOne : size;
    if (!buffer || size == 0 || maxOne == 0) {
        return 0;
    }
    minOne = minOne < maxOne ? minOne : maxOne;
    RegionEntry* e = m_pRegions;
    while (e && e->buffer != buffer) {
        e = e->next;
    }
    if (e) {
        // The new size must exceed what is already lent out: with 4096 bytes in use, a size of
        // 4096 is refused.
        if (e->useSize >= size) {
            return 0;
        }
        // Taken out and inserted again below, because a new priority may mean a new place in the
        // list.
        Unlink(m_pRegions, e);
    } else {
        e = NewEntry<RegionEntry>();
        if (!e) {
            return 0;
        }
        e->buffer = static_cast<uint8_t*>(buffer);
    }
    e->size = size;
    e->maxOne = maxOne;
    e->minOne = minOne;
    e->priority = priority;
    Insert(m_pRegions, e);
    return 1;
}

// Works like RegistMemory, with maxSum capping the total taken from the heap. A known heap keeps
// its useSize, so if the new maxSum is lower than that, Alloc passes the heap over until enough
// has been freed.
int PnSfdWork::RegistHeap(VqHeap* heap, uint32_t maxSum, uint32_t maxOne, uint32_t minOne, int32_t priority)
{
    if (!heap) {
        return 0;
    }
    uint32_t heapSize = heap->GetSize();
    maxSum = maxSum < heapSize ? maxSum : heapSize;
    maxOne = maxOne < maxSum ? maxOne : maxSum;
    if (maxSum == 0 || maxOne == 0) {
        return 0;
    }
    minOne = minOne < maxOne ? minOne : maxOne;
    HeapEntry* e = m_pHeaps;
    while (e && e->heap != heap) {
        e = e->next;
    }
    if (e) {
        Unlink(m_pHeaps, e);
    } else {
        e = NewEntry<HeapEntry>();
        if (!e) {
            return 0;
        }
        e->heap = heap;
    }
    e->maxSum = maxSum;
    e->maxOne = maxOne;
    e->minOne = minOne;
    e->priority = priority;
    Insert(m_pHeaps, e);
    return 1;
}

int PnSfdWork::IsMemoryInUse(const void* buffer, uint32_t size) const
{
    for (const AllocEntry* a = m_pAllocs; a; a = a->next) {
        if (a->type == PNSFDW_USER_AREA && Inside(a->block, buffer, size)) {
            return 1;
        }
    }
    return 0;
}

int PnSfdWork::IsHeapInUse(const VqHeap* heap) const
{
    for (const AllocEntry* a = m_pAllocs; a; a = a->next) {
        if (a->type == PNSFDW_USER_HEAP && HeapHolds(heap, a->block)) {
            return 1;
        }
    }
    return 0;
}

// An entry that is not in the list counts as success, since it is already gone. One with live
// blocks stays registered and returns 0. The loop must return right after VqHeapFree, as e->next
// can't be read any more.
template <typename E, typename Match, typename InUse>
int PnSfdWork::Unregist(E*& head, Match match, InUse inUse, const char* failText)
{
    for (E* e = head; e; e = e->next) {
        if (match(e)) {
            if (inUse(e)) {
                VqLogWarning("%s", failText);
                return 0;
            }
            Unlink(head, e);
            VqHeapFree(e, 0);
            return 1;
        }
    }
    return 1;
}

int PnSfdWork::UnregistMemory(void* buffer)
{
    return Unregist(
        m_pRegions, [buffer](RegionEntry* e) { return e->buffer == buffer; },
        [this](RegionEntry* e) { return IsMemoryInUse(e->buffer, e->size); }, "[pnsfd]err: UnregistMemory fail.\n");
}

int PnSfdWork::UnregistHeap(VqHeap* heap)
{
    return Unregist(
        m_pHeaps, [heap](HeapEntry* e) { return e->heap == heap; },
        [this, heap](HeapEntry*) { return IsHeapInUse(heap); }, "[pnsfd]err: UnregistHeap fail.\n");
}

// Removes the head each time and stops at the first region still in use, so the regions behind it
// stay registered too.
int PnSfdWork::UnregistAllMemory()
{
    while (m_pRegions) {
        if (!UnregistMemory(m_pRegions->buffer)) {
            return 0;
        }
    }
    return 1;
}

int PnSfdWork::UnregistAllHeaps()
{
    while (m_pHeaps) {
        if (!UnregistHeap(m_pHeaps->heap)) {
            return 0;
        }
    }
    return 1;
}

// Tries the regions, then the heaps, each in priority order, and at last the framework heap. The
// record is allocated first, so a block is never handed out without one.
void* PnSfdWork::Alloc(uint32_t size, uint32_t alignment)
{
    AllocEntry* a = NewEntry<AllocEntry>();
    if (!a) {
        return nullptr;
    }
    alignment = alignment ? alignment : 1;
    bool placed = false;
    for (RegionEntry* r = m_pRegions; r && !placed; r = r->next) {
        // The limits apply to the size asked for, without alignment padding.
        if (size < r->minOne || size > r->maxOne) {
            continue;
        }
        uintptr_t top = reinterpret_cast<uintptr_t>(r->buffer) + r->useSize;
        uintptr_t addr = RoundUp(top, alignment);
        // Padding belongs to the block. For a buffer at 0x1000 with 10 bytes used, 100 bytes
        // aligned to 16 start at 0x1010, so the block is 106 bytes and useSize becomes 116. The
        // 64-bit sum keeps a huge size from wrapping past the check.
        uint64_t blockSize = uint64_t(size) + (addr - top);
        if (r->useSize + blockSize > r->size) {
            continue;
        }
        a->type = PNSFDW_USER_AREA;
        a->block = r->buffer + r->useSize;
        a->blockSize = uint32_t(blockSize);
        a->address = reinterpret_cast<void*>(addr);
        r->useSize += uint32_t(blockSize);
        placed = true;
    }
    for (HeapEntry* h = m_pHeaps; h && !placed; h = h->next) {
        uint32_t heapAlign = h->heap->GetAlignment();
        // When the heap aligns more weakly than asked, a full alignment is added as room to move
        // the address up: 100 bytes at 64 from a heap aligned to 16 take 112 + 64 = 176.
        uint64_t blockSize = RoundUp(size, heapAlign) + (heapAlign < alignment ? alignment : 0);
        if (size < h->minOne || size > h->maxOne || h->useSize + blockSize > h->maxSum) {
            continue;
        }
        void* block = h->heap->Alloc(uint32_t(blockSize), 0);
        // The heap can be within its limits here and still have no room; the next one is then
        // tried.
        if (!block) {
            continue;
        }
        a->type = PNSFDW_USER_HEAP;
        a->block = static_cast<uint8_t*>(block);
        a->blockSize = uint32_t(blockSize);
        // The caller gets this rounded address, while block keeps the heap's own pointer, which
        // Free must pass back to the heap.
        a->address = reinterpret_cast<void*>(RoundUp(reinterpret_cast<uintptr_t>(block), alignment));
        h->useSize += uint32_t(blockSize);
        placed = true;
    }
    if (!placed) {
        void* block = VqHeapAllocAlign(size, alignment, 0);
        if (!block) {
            VqHeapFree(a, 0);
            VqLogWarning("[pnsfd]err: work alloc fail.<%u byte>\n", size);
            return nullptr;
        }
        a->type = PNSFDW_SYSTEM_HEAP;
        a->block = static_cast<uint8_t*>(block);
        a->blockSize = size;
        a->address = block;
    }
    a->size = size;
    a->next = m_pAllocs;
    a->prev = nullptr;
    if (m_pAllocs) {
        m_pAllocs->prev = a;
    }
    m_pAllocs = a;
    return a->address;
}

// Looks the block up by the exact address Alloc returned. A pointer into the middle of a block, or
// one already freed, only gets a warning.
void PnSfdWork::Free(void* address)
{
    AllocEntry* a = m_pAllocs;
    while (a && a->address != address) {
        a = a->next;
    }
    if (!a) {
        VqLogWarning("[pnsfd]war: request ptr(%p) is not exist.\n", address);
        return;
    }
    // The record has to leave the list first, or the scan for a region's highest live block would
    // still count the block being freed.
    Unlink(m_pAllocs, a);
    switch (a->type) {
    case PNSFDW_SYSTEM_HEAP: VqHeapFree(a->block, 0); break;
    case PNSFDW_USER_HEAP:
        for (HeapEntry* h = m_pHeaps; h; h = h->next) {
            if (HeapHolds(h->heap, address)) {
                h->heap->Free(a->block, 0);
                h->useSize -= a->blockSize;
                break;
            }
        }
        break;
    case PNSFDW_USER_AREA:
        for (RegionEntry* r = m_pRegions; r; r = r->next) {
            if (Inside(address, r->buffer, r->size)) {
                // A region lends from its top: it takes back the space above its highest live
                // block, so a block freed out of order never lets a later one overlap a live one.
                uint32_t top = 0;
                // With blocks at 0-100, 100-200 and 200-300, freeing the middle one leaves the top
                // at 300; freeing the last then drops it to 100, which returns both gaps. With no
                // live block left the top is 0.
                for (const AllocEntry* o = m_pAllocs; o; o = o->next) {
                    if (o->type == PNSFDW_USER_AREA && Inside(o->block, r->buffer, r->size)) {
                        uint32_t end = uint32_t(o->block - r->buffer) + o->blockSize;
                        top = end > top ? end : top;
                    }
                }
                r->useSize = top;
                break;
            }
        }
        break;
    default: break;
    }
    VqHeapFree(a, 0);
}

// Compares with the maxOne limits only, not with the space left or minOne. The framework heap
// doesn't count, so with nothing registered the answer is 1 for every size.
int PnSfdWork::IsTooLarge(uint32_t size)
{
    for (const RegionEntry* r = m_pRegions; r; r = r->next) {
        if (r->maxOne >= size) {
            return 0;
        }
    }
    for (const HeapEntry* h = m_pHeaps; h; h = h->next) {
        if (h->maxOne >= size) {
            return 0;
        }
    }
    return 1;
}
