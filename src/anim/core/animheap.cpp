// animheap.cpp -- the runtime heap over the framework heap, with its texts on standard error
#include "anim/core/animheap.h"

#include <cstdlib>
#include <cstring>

#include "anim/draw/animmath.h"
#include "host/log/vqlog.h"

namespace {

// The framework writes a line as pieces: its plain prefix, the text, the line end.
constexpr char kFrameworkPrefix[] = "00000000/";

void ForwardPiece(const char* text)
{
    if (strcmp(text, kFrameworkPrefix) != 0) {
        Anim_Printf("%s", text);
    }
}

void DropPiece(const char*) {}

// While a heap call runs, the framework log's lines (every level) go to the runtime's output,
// or nowhere when the runtime words the failure itself.
class HeapLogRoute {
public:
    explicit HeapLogRoute(bool forward)
        : m_level(VqLogGetLevel()), m_flags(VqLogGetFlags()), m_callback(VqLogGetCallback())
    {
        VqLogSetLevel(3);
        VqLogSetFlags(VQLOG_OUT_CALLBACK);
        VqLogSetCallback(forward ? ForwardPiece : DropPiece);
    }
    ~HeapLogRoute()
    {
        VqLogSetCallback(m_callback);
        VqLogSetFlags(m_flags);
        VqLogSetLevel(m_level);
    }
    HeapLogRoute(const HeapLogRoute&) = delete;
    HeapLogRoute& operator=(const HeapLogRoute&) = delete;

private:
    int m_level;
    uint32_t m_flags;
    VqLogCallback m_callback;
};

// Runs a framework heap call with its lines routed to the runtime's output.
template <typename F>
auto Routed(F f)
{
    HeapLogRoute route(true);
    return f();
}

} // namespace

// The route is a temporary of the initialiser: it lives until the heap has formatted the area.
CAnimHeap::CAnimHeap(void* area, uint32_t size, uint32_t alignment)
    : m_heap((HeapLogRoute(true), area), size, alignment)
{
    m_pArea = m_heap.GetArea();
    m_fillState = uint32_t(FillRandom());
}

// A pseudo-random value in 0-254 from the C library's generator.
uint32_t CAnimHeap::FillRandom() { return uint32_t((rand() % 30000) * 255 / 29999) % 255; }

void CAnimHeap::Fill(void* p)
{
    const uint32_t size = GetBlockSize(p);
    uint8_t* bytes = static_cast<uint8_t*>(p);
    if (m_fillMask == 0) {
        memset(bytes, m_fillByte, size);
        return;
    }
    uint32_t state = m_fillState;
    for (uint32_t i = 0; i < size; i++) {
        state ^= FillRandom();
        bytes[i] = uint8_t((m_fillMask & state) | (m_fillByte & ~m_fillMask));
    }
    m_fillState = state;
}

CAnimHeap::~CAnimHeap() = default;

void* CAnimHeap::Alloc(uint32_t size, uint32_t tag)
{
    if (m_pArea == nullptr) {
        return nullptr;
    }
    void* p;
    {
        HeapLogRoute quiet(false);
        p = m_heap.Alloc(size, tag);
    }
    if (p == nullptr) {
        Anim_Printf("heap alloc fail @ %x\n", tag);
    } else if (m_fillFlags & 1) {
        Fill(p);
    }
    return p;
}

void CAnimHeap::Free(void* p, uint32_t tag)
{
    if (p == nullptr) {
        Anim_Printf("INFO: pointer is NULL. @ %x.\n", tag);
        return;
    }
    // A block that keeps other references is still in use: it is not filled.
    if ((m_fillFlags & 2) && GetBlockState(p) == 2 && GetRefCount(p) == 0) {
        Fill(p);
    }
    Routed([&] { return m_heap.Free(p, tag); });
}

uint32_t CAnimHeap::Compact(AnimHeapQueryFn query, AnimHeapMovedFn moved, void* user, uint32_t tag)
{
    return Routed([&] { return m_heap.Compact(query, moved, user, tag); });
}

int32_t CAnimHeap::Check(uint32_t tag)
{
    return Routed([&] { return m_heap.Check(tag); });
}

void CAnimHeap::GetInfo(AnimHeapInfo* out, uint32_t) const { m_heap.GetInfo(out); }
uint32_t CAnimHeap::GetSize(uint32_t tag) const { return m_heap.GetSize(tag); }
uint32_t CAnimHeap::GetAlignment(uint32_t tag) const { return m_heap.GetAlignment(tag); }
uint32_t CAnimHeap::GetOwnerTag(uint32_t) const { return m_pArea ? m_pArea->mark : 0; }
void* CAnimHeap::FirstUsedBlock(uint32_t tag) const { return m_heap.GetFirstUsed(tag); }
void* CAnimHeap::FirstFreeBlock(uint32_t tag) const { return m_heap.GetFirstFree(tag); }
void* CAnimHeap::NextBlock(const void* p, uint32_t tag) const
{
    return Routed([&] { return VqHeapGetNextBlock(p, tag); });
}
uint32_t CAnimHeap::GetBlockSize(const void* p, uint32_t tag) const
{
    return Routed([&] { return VqHeapGetBlockSize(p, tag); });
}
uint64_t CAnimHeap::GetBlockSerial(const void* p, uint32_t tag) const
{
    return Routed([&] { return VqHeapGetBlockSerial(p, tag); });
}
uint32_t CAnimHeap::GetRefCount(const void* p, uint32_t tag) const
{
    return Routed([&] { return VqHeapGetRefCount(p, tag); });
}
uint32_t CAnimHeap::GetBlockTag(const void* p, uint32_t tag) const
{
    return Routed([&] { return VqHeapGetBlockTag(p, tag); });
}
int32_t CAnimHeap::GetBlockState(const void* p) const { return VqHeapGetBlockKind(p); }
void* CAnimHeap::AddRef(void* p, uint32_t tag)
{
    return Routed([&] { return VqHeapAddRef(p, tag); });
}
