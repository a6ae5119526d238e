// hyframe.h -- the graphics layer's three memory areas: the per-frame buffer for the records of the
// frame being built, the stream buffer (reserve, then commit) for its vertex data, and the work
// heap for longer-lived blocks. The first two are emptied at every frame start.
#pragma once

#include <cstdint>

class VqHeap;
struct VqHeapInfo;

constexpr uint32_t HYFRAME_ALIGN = 64; // every size is rounded up to it; the regions start on it

// Per-frame buffer. Null when the rounded size does not fit (0 bytes: the free address, nothing used).
void* HyFrameAlloc(uint32_t bytes);
void HyFrameReset();
uint32_t HyFrameCapacity();
uint32_t HyFrameFree();
int32_t HyFrameIsFull();

// Stream buffer. Begin: the free space, or null when bytes (0: no check) exceed it. End (the end of
// what was written): the new used total, or, without a Begin, only the distance from the free space.
void* HyStreamBegin(uint32_t bytes);
uint32_t HyStreamEnd(const void* end);
void HyStreamReset();
uint32_t HyStreamCapacity();
uint32_t HyStreamFree();

// What the frame has used of each area so far, from its start (a picture's digest reads them).
const void* HyFrameUsed(uint32_t* bytes);
const void* HyStreamUsed(uint32_t* bytes);

// Work heap, or the main heap while there is none.
void* HyWorkAlloc(uint32_t bytes);
void HyWorkFree(void* p);
int32_t HyWorkHeapInfo(VqHeapInfo* out); // 0 without a work heap
VqHeap* HyGetWorkHeap();

// Set-up by the graphics start-up: each area gets its region (64-byte aligned). The work heap exists
// only for a size of at least 1; a null region or size 0 takes an area away.
void HyFrameSetup(void* region, uint32_t capacity);
void HyStreamSetup(void* region, uint32_t capacity);
void HyWorkHeapSetup(void* region, uint32_t size);
