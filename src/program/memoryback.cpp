#include "program/memoryback.h"

#include <initializer_list>
#include <malloc.h>

#include "framework/heap/vqheap.h"
#include "graphics/hytexunit.h"
#include "program/myapp.h"
#include "resource/databank.h"

namespace {

// Smaller free blocks sit between live ones and come back soon: madvise for them costs more than
// it saves.
constexpr uint32_t kGiveBackMin = 1u << 20;

bool g_bGiven = false;
uint32_t g_uSignature = 0;

} // namespace

uint32_t MemoryBack_BankSignature()
{
    uint32_t h = 2166136261u;
    const int32_t n = DataBankMgr_GetBankCount();
    for (int32_t i = 0; i < n; i++) {
        h = (h ^ uint32_t(DataBankMgr_GetBankState(i))) * 16777619u;
    }
    return h;
}

uint32_t MemoryBack_Give()
{
    uint32_t given = 0;
    // The texture system's heap lies inside the main heap, a block of it in use: its own free
    // blocks (the packed glyph pages unpacked once drawn) go back by themselves.
    for (VqHeap* heap : {App_GetMainHeap(), HyTexSystemHeap()}) {
        if (heap != nullptr) {
            given += heap->ReleaseFreePages(kGiveBackMin);
        }
    }
#if !defined(__SANITIZE_ADDRESS__)
    // Under AddressSanitizer the heap is the sanitizer's: the C library's arenas hold nothing of it.
    malloc_trim(0);
#endif
    return given;
}

bool MemoryBack_Frame()
{
    if (DataBankMgr_GetUsedCount() != 0) {
        return false; // a load goes on: its buffers are still in use
    }
    const uint32_t signature = MemoryBack_BankSignature();
    if (g_bGiven && signature == g_uSignature) {
        return false;
    }
    g_bGiven = true;
    g_uSignature = signature;
    MemoryBack_Give();
    return true;
}

void MemoryBack_Reset()
{
    g_bGiven = false;
    g_uSignature = 0;
}
