// animobject.h -- the base of every runtime object (CAnimObject, CAnimBase), the resource base
// (CAnimResource) and the runtime's allocation entry points
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/vqobject.h"

class CAnimHeap;

// Runtime memory from the current heap: every runtime object, list node and array. Null (and
// "heap alloc fail @ %x") when nothing fits, null without a current heap. Freeing null logs.
void* Anim_Alloc(uint32_t size);
void Anim_Free(void* p);
void* Anim_AllocTagged(uint32_t size, uint32_t tag);
void Anim_FreeTagged(void* p, uint32_t tag);
void Anim_SetCurrentHeap(CAnimHeap* heap);
CAnimHeap* Anim_GetCurrentHeap();
void Anim_ResetHeapGlobals(); // current heap null
// The heap objects take their inner lists and arrays from (the runtime heap once started).
CAnimHeap* Anim_GetObjectHeap();
CAnimHeap* Anim_GetRuntimeHeap();

// Starts the runtime once on a caller's block (its heap, the named-data table, the texture
// registry and the first layer root, which becomes current); a second call does nothing. The
// block stays the caller's and must outlive Anim_Final.
void Anim_Init(void* block, uint32_t size);
// Ends it; the game destroys its registries and runtime objects first.
void Anim_Final();
bool Anim_IsStarted();
// The mark a run of the runtime's nodes in a draw list sets: the runtime's drawing has started
// (cleared by Anim_Init and Anim_Final).
void Anim_SetDrawStarted();
bool Anim_IsDrawStarted();

// Flags shared by every runtime object (other bits belong to the derived classes).
constexpr uint16_t ANIMOBJ_FAILED = 0x02; // construction or data failed: the object does nothing
constexpr uint16_t ANIMOBJ_ENDED = 0x10;  // ended or being destroyed

// Type tag, a reserved word and 16-bit flags behind the vtable. Runtime objects live in runtime
// memory: a new whose allocation fails yields null without running the constructor.
class CAnimObject {
public:
    CAnimObject();
    virtual ~CAnimObject();
    CAnimObject(const CAnimObject&) = delete;
    CAnimObject& operator=(const CAnimObject&) = delete;

    static void* operator new(size_t size) noexcept { return Anim_Alloc(static_cast<uint32_t>(size)); }
    static void operator delete(void* p) noexcept { Anim_Free(p); }
    // Placement into memory the caller owns (embedded objects, tests).
    static void* operator new(size_t, void* where) noexcept { return where; }
    static void operator delete(void*, void*) noexcept {}

    bool IsFailed() const { return (m_flags & ANIMOBJ_FAILED) != 0; }

    uint32_t m_tag;
    uint32_t m_reserved = 0;
    uint16_t m_flags = 0;
};

// Base of the track, the module base, the data set, the registries, the layer and node
// instances and the key curve: a CAnimObject re-tagged "VLBS".
class CAnimBase : public CAnimObject {
public:
    CAnimBase();
    ~CAnimBase() override = default;
};

// Base of the objects a data set makes from its resource chunk, tagged "SPEB".
class CAnimResource : public CAnimObject {
public:
    CAnimResource();
    ~CAnimResource() override = default;
    // The four-character kind code, first letter in the high byte ('DDS ', 'DBLK', 'JCIF').
    virtual uint32_t GetKind() const = 0;
    // Reads the chunk record; non-zero on success.
    virtual int32_t Load(const void* record) = 0;
};

constexpr uint32_t ANIM_TAG_BASE = VqTag("BASE");
constexpr uint32_t ANIM_TAG_VLBS = VqTag("VLBS");
constexpr uint32_t ANIM_TAG_SPEB = VqTag("SPEB");
constexpr uint32_t ANIM_TAG_DEAD = VqTag("DEAD");

// A resource kind as a number: the four letters with the first in the high byte.
constexpr uint32_t AnimKind(const char (&s)[5])
{
    return uint32_t(uint8_t(s[0])) << 24 | uint32_t(uint8_t(s[1])) << 16 | uint32_t(uint8_t(s[2])) << 8 |
           uint32_t(uint8_t(s[3]));
}
