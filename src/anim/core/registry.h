// registry.h -- the runtime's tables: texture ids, named and numbered data, and the keyed
// registries of factories (resource kinds, node types, module types), with their set-once
// global pointers
#pragma once

#include <cstdint>

#include "anim/core/animobject.h"

constexpr uint32_t ANIM_TAG_SBMB = VqTag("SBMB");
constexpr uint32_t ANIM_TAG_SDTB = VqTag("SDTB");
constexpr uint32_t ANIM_TAG_SSES = VqTag("SSES");
constexpr uint32_t ANIM_TAG_SSGS = VqTag("SSGS");
constexpr uint32_t ANIM_TAG_VDMS = VqTag("VDMS");

// ---- texture ids (render-target textures the draw layers register) --------------------------
class CAnimTexRegistry : public CAnimObject {
public:
    struct Entry {
        Entry* prev;
        Entry* next;
        void* object;
        int32_t id;
        uint32_t extra;
    };
    CAnimTexRegistry();
    ~CAnimTexRegistry() override;
    // 1 added at the tail; 0 for a null object or an id already present.
    int32_t Add(void* object, int32_t id, uint32_t extra);
    void* Find(int32_t id, uint32_t* extra) const;
    void Remove(int32_t id);
    Entry* m_pHead = nullptr;
    uint32_t m_count = 0;
};
CAnimTexRegistry::Entry* AnimTex_MakeEntry(int32_t id, void* object, uint32_t extra);
void AnimTex_CreateRegistry(); // the global one, when there is none
void AnimTex_DestroyRegistry();
int32_t AnimTex_Register(void* object, int32_t id, uint32_t extra); // 0 in every case
// The id's object, made now when the id waits for its first find.
void* AnimTex_Find(int32_t id, uint32_t* extra);
void AnimTex_Unregister(int32_t id);
// An id whose object is made at its first find: make(id) registers it then. A render target or a
// program that no screen of a game may read costs its whole memory once made. The id counts as
// taken while it waits; a register or unregister of it ends the wait, and so does the registry's end.
using AnimTexMaker = void (*)(int32_t id);
void AnimTex_RegisterAtFirstFind(int32_t id, AnimTexMaker make);
// 1 when the id is registered or waits, without making it.
int32_t AnimTex_IsTaken(int32_t id);

// ---- named and numbered data ------------------------------------------------------------------
// 20 buckets by id and 20 by a name's first byte; names are the callers' strings, not copied.
class CAnimDataTable : public CAnimObject {
public:
    struct Entry {
        Entry* prev;
        Entry* next;
        void* value;
        int32_t id;       // 0 for a named entry
        const char* name; // null for an id entry
        uint32_t reserved;
        uint32_t extra1, extra2;
    };
    CAnimDataTable();
    ~CAnimDataTable() override;
    // 1 appended; 0 for a null value or a name / id already in its bucket.
    int32_t AddNamed(void* value, const char* name, uint32_t extra1, uint32_t extra2);
    int32_t AddById(void* value, int32_t id, uint32_t extra1, uint32_t extra2);
    void* FindNamed(const char* name, uint32_t* extra1, uint32_t* extra2) const;
    void* FindById(int32_t id, uint32_t* extra1, uint32_t* extra2) const;
    void RemoveNamed(const char* name);
    void RemoveById(int32_t id);
    Entry* m_byId[20] = {};
    Entry* m_byName[20] = {};
    uint32_t m_count = 0;
};
CAnimDataTable::Entry* AnimTable_MakeEntry(int32_t id, void* value, const char* name, uint32_t extra1, uint32_t extra2);
void AnimTable_Create();
void AnimTable_Destroy();
int32_t AnimTable_AddNamed(void* value, const char* name, uint32_t extra1, uint32_t extra2); // 0 always
int32_t AnimTable_AddById(void* value, int32_t id, uint32_t extra1, uint32_t extra2);        // 0 always
void* AnimTable_FindNamed(const char* name, uint32_t* extra1, uint32_t* extra2);
void* AnimTable_FindById(int32_t id, uint32_t* extra1, uint32_t* extra2);
int32_t AnimTable_RemoveNamed(const char* name);
int32_t AnimTable_RemoveById(int32_t id);

// ---- keyed registries -------------------------------------------------------------------------
// Five buckets by key mod 5; the key function is asked at every use. The first entry of a key
// stays; a later one is refused.
using AnimKeyFn = uint32_t (*)();

template <typename Fn, typename Base, uint32_t Tag>
class TAnimKeyRegistry : public Base {
public:
    struct Entry {
        Fn create;
        uint32_t key;
        Entry* next;
    };
    TAnimKeyRegistry() { this->m_tag = Tag; }
    ~TAnimKeyRegistry() override;
    // 1 added; 0 for a null create function, a key already present, or no memory for the entry.
    int32_t Add(Fn create, AnimKeyFn keyFn);
    Fn Find(uint32_t key) const;
    Entry* m_buckets[5] = {};
};

class CAnimResource;
struct AnimNodeRecord;
class CSpriteBase;
// Makes the runtime object of one resource record of a data set.
using AnimResourceCreateFn = CAnimResource* (*)(const void* record);
// Makes the drawable object of a node instance of one object kind.
using AnimNodeCreateFn = CSpriteBase* (*)(const AnimNodeRecord* node);

using CAnimHandlerRegistry = TAnimKeyRegistry<AnimResourceCreateFn, CAnimObject, ANIM_TAG_SSES>;

class CAnimNodeRegistry : public TAnimKeyRegistry<AnimNodeCreateFn, CAnimObject, ANIM_TAG_SSGS> {
public:
    // The draw queue is the graphics layer's sorted draw list of that capacity, made the list the
    // environments render through; runtime nodes reach it through node operations.
    explicit CAnimNodeRegistry(uint32_t drawQueueCapacity);
    ~CAnimNodeRegistry() override;
    void* m_pDrawQueue = nullptr;
};

// Set-once global pointers: a setter stores only when none is stored (1), else 0.
int32_t Anim_SetHandlerRegistry(CAnimHandlerRegistry* r);
void Anim_ClearHandlerRegistry();
CAnimHandlerRegistry* Anim_GetHandlerRegistry();
int32_t Anim_SetNodeRegistry(CAnimNodeRegistry* r);
void Anim_ClearNodeRegistry();
CAnimNodeRegistry* Anim_GetNodeRegistry();

// Entries of the runtime's lists come from the object heap.
void* Anim_ObjectAlloc(uint32_t size);
void Anim_ObjectFree(void* p);
// Gives back each array that was made and forgets it.
template <typename... T>
void Anim_ObjectFreeArrays(T*&... arrays)
{
    auto one = [](auto*& a) {
        if (a) {
            Anim_ObjectFree(a);
        }
        a = nullptr;
    };
    (one(arrays), ...);
}

template <typename Fn, typename Base, uint32_t Tag>
TAnimKeyRegistry<Fn, Base, Tag>::~TAnimKeyRegistry()
{
    for (Entry*& head : m_buckets) {
        while (head) {
            Entry* next = head->next;
            Anim_ObjectFree(head);
            head = next;
        }
    }
}

template <typename Fn, typename Base, uint32_t Tag>
int32_t TAnimKeyRegistry<Fn, Base, Tag>::Add(Fn create, AnimKeyFn keyFn)
{
    if (create == nullptr) {
        return 0;
    }
    const uint32_t key = keyFn();
    Entry** tail = &m_buckets[key % 5];
    for (; *tail; tail = &(*tail)->next) {
        if ((*tail)->key == key) {
            return 0;
        }
    }
    auto* e = static_cast<Entry*>(Anim_ObjectAlloc(sizeof(Entry)));
    if (e == nullptr) {
        return 0; // nothing was registered: the caller is told so
    }
    *e = {create, keyFn(), nullptr};
    *tail = e;
    return 1;
}

template <typename Fn, typename Base, uint32_t Tag>
Fn TAnimKeyRegistry<Fn, Base, Tag>::Find(uint32_t key) const
{
    for (const Entry* e = m_buckets[key % 5]; e; e = e->next) {
        if (e->key == key) {
            return e->create;
        }
    }
    return nullptr;
}
