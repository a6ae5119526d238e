// framebuf.cpp -- the per-frame buffer, the stream buffer and the graphics work heap
#include <new>

#include "framework/heap/vqheap.h"
#include "graphics/hyframe.h"

#include "graphics/hydebugtext.h"
#include "graphics/hyprim.h"

namespace {

// Hands out memory from two caller-owned regions by moving an offset forward, and passes graphics
// work blocks to a heap of their own or, without one, to the main heap. The frame area gives out
// rounded blocks at once, while the stream area is reserved by Begin and committed by End with the
// length really written. Nothing is freed singly: a reset sets the offset back, so pointers from
// before it must no longer be used. The setup calls come first; without a region the allocators
// return null.
struct Area {
    unsigned char* base = nullptr;
    uint32_t capacity = 0;
    uint32_t used = 0;
    bool open = false;
};

Area g_frame, g_stream;
// Raw storage for the heap object itself, so that setting up the work heap needs no allocation.
alignas(VqHeap) unsigned char g_workStorage[sizeof(VqHeap)];
VqHeap* g_work = nullptr;

// Rounds up to the alignment, a power of two: with 64, 100 becomes 128 and 128 stays.
uint32_t Round(uint32_t n) { return (n + HYFRAME_ALIGN - 1) & ~(HYFRAME_ALIGN - 1); }

} // namespace

void* HyFrameAlloc(uint32_t bytes)
{
    // Computed in 64 bits, so a request near 4 GiB fails the capacity test instead of wrapping to
    // a small size.
    const uint64_t n = (uint64_t(bytes) + HYFRAME_ALIGN - 1) & ~uint64_t(HYFRAME_ALIGN - 1);
    if (!g_frame.base || g_frame.used + n > g_frame.capacity) {
        return nullptr;
    }
    void* p = g_frame.base + g_frame.used;
    g_frame.used += static_cast<uint32_t>(n);
    return p;
}

void HyFrameReset()
{
    HyDebugClearStack();  // its nodes live in the buffer being emptied
    HyPrimForgetBounds(); // and the primitives' records
    g_frame.used = 0;
}
uint32_t HyFrameCapacity() { return g_frame.capacity; }
uint32_t HyFrameFree() { return g_frame.capacity - g_frame.used; }
int32_t HyFrameIsFull() { return g_frame.used >= g_frame.capacity ? 1 : 0; }

void* HyStreamBegin(uint32_t bytes)
{
    // A request of 0 bytes passes even when the area is full; it just asks for the current
    // position.
    if (!g_stream.base || (bytes != 0 && uint64_t(g_stream.used) + bytes > g_stream.capacity)) {
        return nullptr;
    }
    g_stream.open = true;
    return g_stream.base + g_stream.used;
}

uint32_t HyStreamEnd(const void* end)
{
    if (!g_stream.base) {
        return 0;
    }
    const uint32_t written =
        static_cast<uint32_t>(static_cast<const unsigned char*>(end) - (g_stream.base + g_stream.used));
    // Without a matching Begin nothing is committed and the caller gets the plain distance.
    if (!g_stream.open) {
        return written;
    }
    g_stream.open = false;
    const uint64_t used = uint64_t(g_stream.used) + Round(written);
    // Rounding can pass the end of a region whose size is no multiple of the alignment, so the
    // offset is held at the capacity.
    g_stream.used = used > g_stream.capacity ? g_stream.capacity : static_cast<uint32_t>(used);
    return g_stream.used;
}

void HyStreamReset()
{
    g_stream.used = 0;
    g_stream.open = false;
}

const void* HyFrameUsed(uint32_t* bytes)
{
    *bytes = g_frame.used;
    return g_frame.base;
}

const void* HyStreamUsed(uint32_t* bytes)
{
    *bytes = g_stream.used;
    return g_stream.base;
}

uint32_t HyStreamCapacity() { return g_stream.capacity; }
uint32_t HyStreamFree() { return g_stream.capacity - g_stream.used; }

void* HyWorkAlloc(uint32_t bytes) { return g_work ? g_work->Alloc(bytes, 0) : VqHeapAlloc(bytes, 0); }

void HyWorkFree(void* p)
{
    if (g_work) {
        g_work->Free(p, 0);
    } else {
        VqHeapFree(p, 0);
    }
}

int32_t HyWorkHeapInfo(VqHeapInfo* out)
{
    if (!g_work) {
        return 0;
    }
    g_work->GetInfo(out);
    return 1;
}

VqHeap* HyGetWorkHeap() { return g_work; }

void HyFrameSetup(void* region, uint32_t capacity)
{
    g_frame = Area{static_cast<unsigned char*>(region), region ? capacity : 0, 0, false};
}

void HyStreamSetup(void* region, uint32_t capacity)
{
    g_stream = Area{static_cast<unsigned char*>(region), region ? capacity : 0, 0, false};
}

void HyWorkHeapSetup(void* region, uint32_t size)
{
    // The heap was built by placement new, so its destructor is called by hand before the storage
    // is used again.
    if (g_work) {
        g_work->~VqHeap();
        g_work = nullptr;
    }
    if (region && size >= 1) {
        g_work = new (g_workStorage) VqHeap(region, size, HYFRAME_ALIGN);
    }
}
