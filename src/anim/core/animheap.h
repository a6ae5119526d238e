// animheap.h -- the runtime heap: one caller-given area in the framework heap's format, with the
// runtime's texts on standard error
//
// The area is formatted and served by the framework heap (best fit from the top of the smallest
// free block, 48-byte headers, merging, reference counts, serials from 16, compaction); this
// wrapper speaks the runtime's interface and routes the heap's messages ("Illegal free call @ %x."
// ...) to the runtime's output, one line each. The number after "@" is the caller tag.
#pragma once

#include <cstdint>

#include "framework/heap/vqheap.h"

// Usage report: area size, blocks, bytes in use, largest in use, blocks in use, free bytes,
// largest free, free blocks.
using AnimHeapInfo = VqHeapInfo;
// Compaction: the query answers 4 to move a block, 2 to stop after it; the notice follows a move.
using AnimHeapQueryFn = VqHeapAskFn;
using AnimHeapMovedFn = VqHeapMovedFn;

class CAnimHeap {
public:
    // Formats the area (owner tag 0); m_pArea is null when that failed ("Illegal memory area @ %x",
    // "too small heap area @ %x"). The area stays the caller's.
    CAnimHeap(void* area, uint32_t size, uint32_t alignment);
    ~CAnimHeap();
    CAnimHeap(const CAnimHeap&) = delete;
    CAnimHeap& operator=(const CAnimHeap&) = delete;

    // Null when the area is missing; "heap alloc fail @ %x" when nothing fits.
    void* Alloc(uint32_t size, uint32_t tag = 0);
    // "INFO: pointer is NULL. @ %x." for null, "Illegal free call @ %x." for anything but a block
    // in use; a block with extra references only loses one.
    void Free(void* p, uint32_t tag = 0);
    uint32_t Compact(AnimHeapQueryFn query, AnimHeapMovedFn moved, void* user, uint32_t tag = 0);
    int32_t Check(uint32_t tag = 0); // 1, or 0 with the first fault's line
    void GetInfo(AnimHeapInfo* out, uint32_t tag = 0) const;
    uint32_t GetSize(uint32_t tag = 0) const;
    uint32_t GetAlignment(uint32_t tag = 0) const;
    uint32_t GetOwnerTag(uint32_t tag = 0) const;
    void* FirstUsedBlock(uint32_t tag = 0) const;
    void* FirstFreeBlock(uint32_t tag = 0) const;

    // Block queries; "Illegal heap block @ %x" and 0 for a pointer they do not take.
    void* NextBlock(const void* p, uint32_t tag = 0) const;
    uint32_t GetBlockSize(const void* p, uint32_t tag = 0) const;
    uint64_t GetBlockSerial(const void* p, uint32_t tag = 0) const;
    uint32_t GetRefCount(const void* p, uint32_t tag = 0) const;
    uint32_t GetBlockTag(const void* p, uint32_t tag = 0) const;
    int32_t GetBlockState(const void* p) const; // 2 in use, 1 free, 0 no block (silent)
    void* AddRef(void* p, uint32_t tag = 0);

    VqHeapArea* m_pArea = nullptr;
    // Debug fill of new (bit 0) and freed (bit 1) blocks over their whole user size: every byte the
    // fill byte, or with a non-zero mask (mask AND running random state) OR (fill byte AND NOT mask).
    uint32_t m_fillFlags = 0;
    uint32_t m_fillState = 0;
    uint8_t m_fillByte = 0;
    uint8_t m_fillMask = 0;

private:
    static uint32_t FillRandom();
    void Fill(void* p);

    VqHeap m_heap;
};
