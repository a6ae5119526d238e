// animobject.cpp -- runtime object bases, the heap pointers and allocation entry points, and the
// runtime's start and end
#include "anim/core/animobject.h"

#include <new>

#include "anim/core/animheap.h"
#include "anim/core/layerroot.h"
#include "anim/core/registry.h"

namespace {

struct HeapGlobals {
    CAnimHeap* runtime = nullptr; // made by Anim_Init
    CAnimHeap* current = nullptr; // what Anim_Alloc and Anim_Free use
    CAnimHeap* object = nullptr;  // what objects use for their inner lists and arrays
    CAnimLayerRoot* rootLayer = nullptr;
    bool started = false;
    bool drawStarted = false;
};
HeapGlobals g;

} // namespace

void* Anim_AllocTagged(uint32_t size, uint32_t tag)
{
    if (g.current == nullptr || g.current->m_pArea == nullptr) {
        return nullptr;
    }
    return g.current->Alloc(size, tag);
}

void Anim_FreeTagged(void* p, uint32_t tag)
{
    if (g.current) {
        g.current->Free(p, tag);
    }
}

void* Anim_Alloc(uint32_t size) { return Anim_AllocTagged(size, 0); }
void Anim_Free(void* p) { Anim_FreeTagged(p, 0); }
void Anim_SetCurrentHeap(CAnimHeap* heap) { g.current = heap; }
CAnimHeap* Anim_GetCurrentHeap() { return g.current; }
void Anim_ResetHeapGlobals() { g.current = nullptr; }
CAnimHeap* Anim_GetObjectHeap() { return g.object; }
CAnimHeap* Anim_GetRuntimeHeap() { return g.runtime; }
bool Anim_IsStarted() { return g.started; }
void Anim_SetDrawStarted() { g.drawStarted = true; }
bool Anim_IsDrawStarted() { return g.drawStarted; }

void Anim_Init(void* block, uint32_t size)
{
    if (g.started) {
        return;
    }
    g.runtime = new CAnimHeap(block, size, 32);
    Anim_ResetHeapGlobals();
    g.current = g.runtime;
    g.object = g.runtime;
    // Without a formatted area nothing can be made: every allocation answers null.
    if (g.runtime->m_pArea) {
        AnimTable_Create();
        AnimTex_CreateRegistry();
        if (g.rootLayer == nullptr) {
            g.rootLayer = new CAnimLayerRoot(-1, 3);
            Anim_SetCurrentRoot(g.rootLayer);
        }
    }
    g.started = true;
    g.drawStarted = false;
}

void Anim_Final()
{
    if (!g.started) {
        return;
    }
    delete g.rootLayer;
    g.rootLayer = nullptr;
    AnimTable_Destroy();
    AnimTex_DestroyRegistry();
    Anim_ResetHeapGlobals();
    g.object = nullptr;
    delete g.runtime;
    g.runtime = nullptr;
    g.started = false;
    g.drawStarted = false;
}

CAnimObject::CAnimObject() : m_tag(ANIM_TAG_BASE) { g.object = g.runtime; }

// A stale pointer that still reaches the memory sees a dead object.
CAnimObject::~CAnimObject() { m_tag = ANIM_TAG_DEAD; }

CAnimBase::CAnimBase() { m_tag = ANIM_TAG_VLBS; }

CAnimResource::CAnimResource() { m_tag = ANIM_TAG_SPEB; }
