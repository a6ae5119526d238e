// vqheap.h -- the framework's block heaps and the global allocation functions
//
// A heap formats one caller-supplied area as a chain of blocks, each behind a 48-byte header,
// hands out the smallest sufficient free block (taken from its top), merges neighbours on
// release, counts extra owners, and moves live blocks on request to close gaps. The global
// functions allocate from the current heap, or from malloc behind a header of the same size
// while no heap is current.
#pragma once

#include <cstdint>

#include "host/vqobject.h"

constexpr uint32_t VQ_TAG_HEAP = VqTag("HEAP");

// Status bits of a heap object's flags word.
constexpr uint32_t VQHEAP_FORMATTED = 0x20000000u;
constexpr uint32_t VQHEAP_FORMAT_FAILED = 0x40000000u;

// Fill flags.
constexpr uint32_t VQHEAP_FILL_NEW = 0x1;
constexpr uint32_t VQHEAP_FILL_RELEASED = 0x2;

// State words of block headers, as they read in memory.
constexpr uint32_t VQHEAP_STATE_FREE = 0x00485156u; // "VQH" 0x00
constexpr uint32_t VQHEAP_STATE_USED = 0x80485156u; // "VQH" 0x80
constexpr uint32_t VQHEAP_MALLOC_USED = VqTag("!USE");
constexpr uint32_t VQHEAP_MALLOC_FREE = VqTag("FREE");
constexpr uint32_t VQHEAP_AREA_TAG = VqTag("VQHL");

constexpr uint32_t VQHEAP_HEADER_SIZE = 48;
// Smallest offset of the first block's data from the start of an area.
constexpr uint32_t VQHEAP_FIRST_DATA_MIN = 112;

struct VqHeapArea;

// Block header, directly before the block's data:
//   off size field
//    0   4   state word ("VQH" + 0x00 free / 0x80 used; "!USE" / "FREE" for malloc blocks)
//    4   4   caller mark of the allocation
//    8   4   previous block in the free or used list
//   12   4   next block in the free or used list
//   16   4   previous block in address order (malloc blocks: the pointer malloc returned)
//   20   4   next block in address order
//   24   4   owning area (null for malloc blocks)
//   28   4   data size: bytes up to the next header or the end of the area (malloc: as asked)
//   32   8   allocation serial number
//   40   4   reference count: extra owners (0 = one owner)
//   44   4   zero
struct VqHeapBlock {
    uint32_t state;
    uint32_t mark;
    VqHeapBlock* listPrev;
    VqHeapBlock* listNext;
    union {
        VqHeapBlock* addrPrev;
        void* raw;
    };
    VqHeapBlock* addrNext;
    VqHeapArea* area;
    uint32_t size;
    uint64_t serial;
    uint32_t refs;
    uint32_t zero;
};
static_assert(sizeof(VqHeapBlock) == VQHEAP_HEADER_SIZE, "block header");

// Area header, at the start of every formatted area (the first block header follows later):
//   off size field
//    0   4   "VQHL"
//    4   4   12
//    8   4   the area itself
//   12   4   area size in bytes
//   16   4   alignment of every block's data
//   20   4   first block in address order
//   24   4   head of the free list (ascending data size)
//   28   4   head of the used list (newest first)
//   32  12   number of blocks, used blocks, free blocks
//   44   4   caller mark given when the area was formatted
//   48   8   next allocation serial number (starts at 16)
struct VqHeapArea {
    uint32_t tag;
    uint32_t twelve;
    VqHeapArea* self;
    uint32_t size;
    uint32_t align;
    VqHeapBlock* first;
    VqHeapBlock* freeHead;
    VqHeapBlock* usedHead;
    uint32_t blocks;
    uint32_t used;
    uint32_t free;
    uint32_t mark;
    uint64_t serial;
};
static_assert(sizeof(VqHeapArea) == 56, "area header");

// Usage record; sizes are data sizes, headers excluded.
struct VqHeapInfo {
    uint32_t areaSize;
    uint32_t blockCount;
    uint32_t usedBytes;
    uint32_t largestUsed;
    uint32_t usedCount;
    uint32_t freeBytes;
    uint32_t largestFree;
    uint32_t freeCount;
};

// Fill options: with mask 0 every data byte gets the fill byte, otherwise
// (mask AND state) OR (fill byte AND NOT mask), the state carrying over between fills.
struct VqHeapFillSettings {
    uint32_t flags;
    uint32_t state;
    uint8_t byte;
    uint8_t mask;
};

// Compaction: ask answers bit 2 (4) to move the block, bit 1 (2) to stop after it.
using VqHeapAskFn = uint32_t (*)(void* oldData, void* newData, void* user);
using VqHeapMovedFn = void (*)(void* oldData, void* newData, void* user);

class VqHeap : public VqObject {
public:
    // Formats the area with caller mark 0. The area stays the caller's.
    VqHeap(void* area, uint32_t size, uint32_t alignment);
    ~VqHeap() override;

    void* Alloc(uint32_t size, uint32_t mark = 0);
    // Releases a used block of any heap area; 1, or 0 when the pointer is refused.
    int Free(void* p, uint32_t mark = 0);
    void GetInfo(VqHeapInfo* info) const;
    // Gives the whole pages inside free blocks of at least minBytes back to the system (they read
    // as zeros when used again); the bytes given. Nothing while released blocks are filled.
    uint32_t ReleaseFreePages(uint32_t minBytes);
    uint32_t Compact(VqHeapAskFn ask, VqHeapMovedFn moved, void* user, uint32_t mark = 0);
    // 1 when the counts and the address, used and free chains agree.
    int Check(uint32_t mark = 0) const;

    void* GetFirstUsed(uint32_t mark = 0) const;
    void* GetFirstFree(uint32_t mark = 0) const;
    uint32_t GetAlignment(uint32_t mark = 0) const;
    uint32_t GetSize(uint32_t mark = 0) const;
    VqHeapArea* GetArea() const { return m_pArea; }

    void SetFill(uint8_t byte, uint8_t mask);
    void SetFillFlags(uint32_t flags);

private:
    VqHeapArea* m_pArea = nullptr;
    VqHeapFillSettings m_fill = {0, 0, 0, 0};
};

// Global allocation: from the current heap, else from malloc (aligned to 32, or to the given
// alignment). Null and "vqheap alloc fail @ %x" on failure.
void* VqHeapAlloc(uint32_t size, uint32_t mark = 0);
void* VqHeapAllocAlign(uint32_t size, uint32_t alignment, uint32_t mark = 0);
// Releases a heap block into its own area, or (while no heap is current) a malloc block. A
// block with extra owners only loses one. A pointer that is no live block is refused with
// "Illegal free call @ %x." and nothing is touched. 1 when something was released or lowered.
int VqHeapFree(void* p, uint32_t mark = 0);

VqHeap* VqHeapSetCurrent(VqHeap* heap);
VqHeap* VqHeapGetCurrent();
// Usage of the current heap; all zero without one.
void VqHeapGetInfo(VqHeapInfo* info);

// Block queries; a pointer they do not accept logs "Illegal heap block @ %x" and gives 0.
uint32_t VqHeapGetBlockSize(const void* p, uint32_t mark = 0);
uint32_t VqHeapGetRefCount(const void* p, uint32_t mark = 0);
uint32_t VqHeapGetBlockTag(const void* p, uint32_t mark = 0);
uint64_t VqHeapGetBlockSerial(const void* p, uint32_t mark = 0);
void* VqHeapGetNextBlock(const void* p, uint32_t mark = 0);
void* VqHeapAddRef(void* p, uint32_t mark = 0);
// 2 used heap block or malloc block, 1 free heap block, 0 anything else (silent).
int VqHeapGetBlockKind(const void* p);

// Fill options of malloc blocks.
void VqHeapSetFill(uint8_t byte, uint8_t mask);
void VqHeapSetFillFlags(uint32_t flags);

// No current heap and no malloc fill: the state the framework start and stop leave behind.
void VqHeapResetGlobal();
