// registry.cpp -- texture ids, the named-data table, the registry globals
#include "anim/core/registry.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>
#include <utility>
#include <vector>

#include "anim/core/animheap.h"
#include "anim/core/layerroot.h"
#include "anim/core/spritebase.h"
#include "anim/core/track.h"
#include "anim/draw/animmath.h"
#include "graphics/hydrawlist.h"
#include "graphics/hyenv.h"
#include "graphicscore/jbview.h"

namespace {

// Holds the lookup tables of the animation runtime and connects its nodes to the graphics draw
// list. Both tables are linked lists of entries from the object heap, and the free functions
// forward to one global instance of each. A texture id can also wait in a side list with its
// maker, which AnimTex_Find takes out and runs before looking the id up. Constructing the node
// registry installs a draw list, the node callbacks and the track hooks. Tables must be destroyed
// while the heap their entries came from is still the object heap, because the destructors free
// through it.
CAnimTexRegistry* g_pTex = nullptr;
CAnimDataTable* g_pTable = nullptr;
CAnimHandlerRegistry* g_pHandlers = nullptr;
CAnimNodeRegistry* g_pNodes = nullptr;
// The texture ids waiting for their first find, with their makers.
std::vector<std::pair<int32_t, AnimTexMaker>> g_waitingTex;

// The id's maker, no longer waiting; null when the id does not wait.
AnimTexMaker TakeWaiting(int32_t id)
{
    // At most one pair per id exists, since AnimTex_RegisterAtFirstFind refuses a taken id, so the
    // first match is the only one.
    const auto it =
        std::find_if(g_waitingTex.begin(), g_waitingTex.end(), [id](const auto& w) { return w.first == id; });
    if (it == g_waitingTex.end()) {
        return nullptr;
    }
    // Copied before the erase, which invalidates the iterator.
    const AnimTexMaker make = it->second;
    g_waitingTex.erase(it);
    return make;
}

// Buckets by id and by a name's first byte (as a signed byte); the remainder is brought into
// 0-19 so that negative ids and Shift-JIS lead bytes land in a bucket too.
uint32_t IdBucket(int32_t id)
{
    // The remainder takes the sign of the dividend: -7 % 20 is -7, which becomes bucket 13, the
    // same bucket as id 13.
    const int32_t r = id % 20;
    return static_cast<uint32_t>(r < 0 ? r + 20 : r);
}

// A lead byte of 0x83 is -125 as a signed byte; -125 % 20 is -5, so the name goes to bucket 15.
// The name must not be null, because its first byte is read here.
uint32_t NameBucket(const char* name) { return IdBucket(static_cast<int8_t>(name[0])); }

// Takes e out of its list without freeing it. An entry without prev is the head, so head itself
// moves on; e must therefore belong to the list that head starts, or the wrong list's head is
// overwritten.
template <typename E>
void Unlink(E*& head, E* e)
{
    if (e->prev) {
        e->prev->next = e->next;
    } else {
        head = e->next;
    }
    if (e->next) {
        e->next->prev = e->prev;
    }
}

// Walks to the null link at the tail and stores e there. In an empty list that link is head
// itself, so no separate case is needed. Entries keep the order in which they were added.
template <typename E>
void Append(E*& head, E* e)
{
    E** at = &head;
    E* prev = nullptr;
    while (*at) {
        prev = *at;
        at = &(*at)->next;
    }
    e->prev = prev;
    e->next = nullptr;
    *at = e;
}

template <typename E>
void FreeAll(E*& head)
{
    while (head) {
        // Read before the free, because the entry's memory may not be touched afterwards.
        E* next = head->next;
        Anim_ObjectFree(head);
        head = next;
    }
}

template <typename E, typename Match>
E* First(E* head, Match match)
{
    for (E* e = head; e; e = e->next) {
        if (match(*e)) {
            return e;
        }
    }
    return nullptr;
}

// Refuses any value while the slot is filled, even the pointer already in it. A null value counts
// as stored (1) but leaves the slot open.
template <typename T>
int32_t SetOnce(T*& slot, T* value)
{
    if (slot) {
        return 0;
    }
    slot = value;
    return 1;
}

} // namespace

// Gives null without an object heap as well as on a failed allocation, so the entry makers test
// the result before filling it.
void* Anim_ObjectAlloc(uint32_t size)
{
    CAnimHeap* h = Anim_GetObjectHeap();
    return h ? h->Alloc(size) : nullptr;
}

void Anim_ObjectFree(void* p)
{
    if (CAnimHeap* h = Anim_GetObjectHeap()) {
        h->Free(p);
    }
}

// ---- texture ids ------------------------------------------------------------------------------

CAnimTexRegistry::CAnimTexRegistry() { m_tag = ANIM_TAG_SBMB; }
// Frees the entries only; the registered objects are left alone.
CAnimTexRegistry::~CAnimTexRegistry() { FreeAll(m_pHead); }

// The entry comes with both links null and belongs to no list until Append sets them.
CAnimTexRegistry::Entry* AnimTex_MakeEntry(int32_t id, void* object, uint32_t extra)
{
    auto* e = static_cast<CAnimTexRegistry::Entry*>(Anim_ObjectAlloc(sizeof(CAnimTexRegistry::Entry)));
    if (e) {
        *e = {nullptr, nullptr, object, id, extra};
    }
    return e;
}

int32_t CAnimTexRegistry::Add(void* object, int32_t id, uint32_t extra)
{
    // Since null objects are refused, a null from Find can only mean that the id is absent.
    if (object == nullptr || First(m_pHead, [id](const Entry& e) { return e.id == id; })) {
        return 0;
    }
    Entry* e = AnimTex_MakeEntry(id, object, extra);
    if (e == nullptr) {
        return 0;
    }
    Append(m_pHead, e);
    ++m_count;
    return 1;
}

void* CAnimTexRegistry::Find(int32_t id, uint32_t* extra) const
{
    const Entry* e = First(m_pHead, [id](const Entry& x) { return x.id == id; });
    // Written only on a hit, so the caller's variable keeps its value on a miss.
    if (e && extra) {
        *extra = e->extra;
    }
    return e ? e->object : nullptr;
}

void CAnimTexRegistry::Remove(int32_t id)
{
    if (Entry* e = First(m_pHead, [id](const Entry& x) { return x.id == id; })) {
        Unlink(m_pHead, e);
        Anim_ObjectFree(e);
        --m_count;
    }
}

void AnimTex_CreateRegistry()
{
    if (g_pTex == nullptr) {
        g_pTex = new CAnimTexRegistry();
    }
}

void AnimTex_DestroyRegistry()
{
    delete g_pTex;
    g_pTex = nullptr;
    // A wait that outlived the registry would make AnimTex_IsTaken report the id as taken under
    // the next one.
    g_waitingTex.clear();
}

int32_t AnimTex_Register(void* object, int32_t id, uint32_t extra)
{
    if (g_pTex && object != nullptr) {
        // An object registered directly ends the wait, or a later find would still run the maker
        // for an id that has its object. When the maker itself registers, the id is already out of
        // the list and this does nothing.
        TakeWaiting(id);
        g_pTex->Add(object, id, extra);
    }
    return 0;
}

void* AnimTex_Find(int32_t id, uint32_t* extra)
{
    if (g_pTex == nullptr) {
        return nullptr;
    }
    // Taken out of the waiting list first: the maker registers the id through the calls above.
    if (const AnimTexMaker make = TakeWaiting(id)) {
        make(id);
    }
    // The registry is tested again because the maker has run in between. A maker that registers
    // nothing leads to a miss here, and as its wait is over, later finds do not call it again.
    return g_pTex ? g_pTex->Find(id, extra) : nullptr;
}

void AnimTex_Unregister(int32_t id)
{
    // An id that still waits is dropped without its maker having run.
    TakeWaiting(id);
    if (g_pTex) {
        g_pTex->Remove(id);
    }
}

void AnimTex_RegisterAtFirstFind(int32_t id, AnimTexMaker make)
{
    // Refusing taken ids keeps the waiting list free of duplicates and of ids that already have an
    // object.
    if (g_pTex == nullptr || make == nullptr || AnimTex_IsTaken(id)) {
        return;
    }
    g_waitingTex.emplace_back(id, make);
}

int32_t AnimTex_IsTaken(int32_t id)
{
    const bool waits =
        std::any_of(g_waitingTex.begin(), g_waitingTex.end(), [id](const auto& w) { return w.first == id; });
    // The conditional covers the whole or-expression. The lookup uses the member Find, because
    // AnimTex_Find would run the maker.
    return waits || (g_pTex != nullptr && g_pTex->Find(id, nullptr) != nullptr) ? 1 : 0;
}

// ---- named and numbered data --------------------------------------------------------------------

CAnimDataTable::CAnimDataTable() { m_tag = ANIM_TAG_SDTB; }

CAnimDataTable::~CAnimDataTable()
{
    for (int i = 0; i < 20; ++i) {
        FreeAll(m_byId[i]);
        FreeAll(m_byName[i]);
    }
}

// Only the name's pointer is stored, so the string must stay alive and unchanged while the entry
// is in the table: later lookups in its bucket compare against it.
CAnimDataTable::Entry* AnimTable_MakeEntry(int32_t id, void* value, const char* name, uint32_t extra1, uint32_t extra2)
{
    auto* e = static_cast<CAnimDataTable::Entry*>(Anim_ObjectAlloc(sizeof(CAnimDataTable::Entry)));
    if (e) {
        *e = {nullptr, nullptr, value, id, name, 0, extra1, extra2};
    }
    return e;
}

namespace {

// Compares contents, so equal text at another address matches. The lambda keeps just the pointer
// and must not outlive the string.
auto NameIs(const char* name)
{
    return [name](const CAnimDataTable::Entry& e) { return e.name && strcmp(e.name, name) == 0; };
}

// Named entries carry id 0; the test for a null name keeps them from matching a search for id 0.
auto IdIs(int32_t id)
{
    return [id](const CAnimDataTable::Entry& e) { return e.name == nullptr && e.id == id; };
}

// Both outputs are optional and stay untouched on a miss.
void* Found(const CAnimDataTable::Entry* e, uint32_t* extra1, uint32_t* extra2)
{
    if (e == nullptr) {
        return nullptr;
    }
    if (extra1) {
        *extra1 = e->extra1;
    }
    if (extra2) {
        *extra2 = e->extra2;
    }
    return e->value;
}

} // namespace

int32_t CAnimDataTable::AddNamed(void* value, const char* name, uint32_t extra1, uint32_t extra2)
{
    if (value == nullptr || name == nullptr) {
        return 0;
    }
    // A reference to the head itself, so that Append can fill an empty bucket.
    Entry*& bucket = m_byName[NameBucket(name)];
    if (First(bucket, NameIs(name))) {
        return 0;
    }
    Entry* e = AnimTable_MakeEntry(0, value, name, extra1, extra2);
    if (e == nullptr) {
        return 0;
    }
    Append(bucket, e);
    ++m_count;
    return 1;
}

int32_t CAnimDataTable::AddById(void* value, int32_t id, uint32_t extra1, uint32_t extra2)
{
    if (value == nullptr) {
        return 0;
    }
    Entry*& bucket = m_byId[IdBucket(id)];
    // Different ids in one bucket, such as -7 and 13, live side by side because the full id is
    // compared.
    if (First(bucket, IdIs(id))) {
        return 0;
    }
    Entry* e = AnimTable_MakeEntry(id, value, nullptr, extra1, extra2);
    if (e == nullptr) {
        return 0;
    }
    Append(bucket, e);
    ++m_count;
    return 1;
}

void* CAnimDataTable::FindNamed(const char* name, uint32_t* extra1, uint32_t* extra2) const
{
    // The null test has to come before NameBucket, which reads the first byte.
    return name ? Found(First(m_byName[NameBucket(name)], NameIs(name)), extra1, extra2) : nullptr;
}

void* CAnimDataTable::FindById(int32_t id, uint32_t* extra1, uint32_t* extra2) const
{
    return Found(First(m_byId[IdBucket(id)], IdIs(id)), extra1, extra2);
}

void CAnimDataTable::RemoveNamed(const char* name)
{
    if (name == nullptr) {
        return;
    }
    Entry*& bucket = m_byName[NameBucket(name)];
    if (Entry* e = First(bucket, NameIs(name))) {
        Unlink(bucket, e);
        Anim_ObjectFree(e);
        --m_count;
    }
}

void CAnimDataTable::RemoveById(int32_t id)
{
    Entry*& bucket = m_byId[IdBucket(id)];
    if (Entry* e = First(bucket, IdIs(id))) {
        Unlink(bucket, e);
        Anim_ObjectFree(e);
        --m_count;
    }
}

void AnimTable_Create()
{
    if (g_pTable == nullptr) {
        g_pTable = new CAnimDataTable();
    }
}

void AnimTable_Destroy()
{
    delete g_pTable;
    // Back to null, so that later calls do nothing and AnimTable_Create can make a new table.
    g_pTable = nullptr;
}

int32_t AnimTable_AddNamed(void* value, const char* name, uint32_t e1, uint32_t e2)
{
    if (g_pTable) {
        g_pTable->AddNamed(value, name, e1, e2);
    }
    return 0;
}

int32_t AnimTable_AddById(void* value, int32_t id, uint32_t e1, uint32_t e2)
{
    if (g_pTable) {
        g_pTable->AddById(value, id, e1, e2);
    }
    return 0;
}

void* AnimTable_FindNamed(const char* name, uint32_t* e1, uint32_t* e2)
{
    return g_pTable ? g_pTable->FindNamed(name, e1, e2) : nullptr;
}
void* AnimTable_FindById(int32_t id, uint32_t* e1, uint32_t* e2)
{
    return g_pTable ? g_pTable->FindById(id, e1, e2) : nullptr;
}

int32_t AnimTable_RemoveNamed(const char* name)
{
    if (g_pTable) {
        g_pTable->RemoveNamed(name);
    }
    return 0;
}

int32_t AnimTable_RemoveById(int32_t id)
{
    if (g_pTable) {
        g_pTable->RemoveById(id);
    }
    return 0;
}

// ---- registry globals ------------------------------------------------------------------------------

namespace {

// The cast from void* neither checks nor adjusts the pointer, so here and in the callbacks below n
// must be the address of the node's CSpriteBase part.
float NodeViewDepth(void* n, const CAnimCamera* camera) { return static_cast<CSpriteBase*>(n)->GetViewDepth(camera); }
void NodeDraw(void* n, uint32_t pass) { static_cast<CSpriteBase*>(n)->Draw(pass); }
uint8_t NodeVisible(void* n) { return static_cast<CSpriteBase*>(n)->m_visible; }
uint32_t NodeRenderFlags(void* n) { return static_cast<CSpriteBase*>(n)->m_renderFlags; }
// The word after the draw mode: the layer attribute the node binding gives the node.
int32_t NodePriorityBias(void* n) { return static_cast<int32_t>(static_cast<CSpriteBase*>(n)->m_attribute); }
// Filled by position, so the order must follow HyDrawNodeOps. Static storage keeps the address
// given to the draw list valid after the registry's constructor returns.
const HyDrawNodeOps kNodeOps = {NodeViewDepth, NodeDraw, NodeVisible, NodeRenderFlags, NodePriorityBias};

// A run of our nodes begins in an environment's draw list: the drawing is marked as started and the
// environment's texture projectors apply themselves, one per view slot of its scene context (the
// layer root made current while it renders; only projection units 0 and 1 take one). A root with
// more slots than the environment has projectors applies those it has.
void StartNodeRun(HyEnv* env)
{
    // Done before the early return, so the drawing counts as started even without an environment
    // or a root.
    Anim_SetDrawStarted();
    const CAnimLayerRoot* root = Anim_GetCurrentRoot();
    if (env == nullptr || root == nullptr) {
        return;
    }
    // A root with 0 slots applies none, and the minimum keeps j inside the projector array.
    const uint32_t count = std::min<uint32_t>(root->m_slotCount, std::size(env->m_projectors));
    for (uint32_t j = 0; j < count; j++) {
        env->m_projectors[j].Apply(int32_t(j));
    }
}

// A track queued into an environment pushes its nodes into the draw list when the environment
// renders it, instead of drawing them at once.
void DeferTrack(CAnimTrack* track) { track->m_env.deferDraw = 1; }
// While it draws, projection to the screen sees the environment being rendered: its screen, the
// projection its camera loaded and its camera's view.
void DrawTrack(CAnimTrack* track)
{
    // Kept to be put back after the draw: view lives on this stack frame, and its pointer must not
    // stay set once the function returns.
    const AnimRenderView* previous = Anim_GetRenderView();
    AnimRenderView view = {};
    const HyEnv* env = HyGetRenderingEnv();
    // Without a rendering environment or its camera, the view already set stays in force for the
    // draw.
    if (env != nullptr && env->m_pCamera != nullptr) {
        const jbViewState* v = jbGetViewState();
        view.width = static_cast<uint32_t>(v->width);
        view.height = static_cast<uint32_t>(v->height);
        view.projection = v->projection;
        view.view = &env->m_view;
        Anim_SetRenderView(&view);
    }
    track->Draw();
    Anim_SetRenderView(previous);
}

} // namespace

CAnimNodeRegistry::CAnimNodeRegistry(uint32_t drawQueueCapacity)
{
    // A failed allocation gives null here instead of an exception, so m_pDrawQueue can be null.
    auto* list = new (std::nothrow) HyDrawList(int32_t(drawQueueCapacity));
    m_pDrawQueue = list;
    HySetDrawList(list);
    HyDrawList_SetNodeOps(&kNodeOps, StartNodeRun);
    HyEnvSetTrackDeferHook(DeferTrack);
    HyEnvSetTrackDrawHook(DrawTrack);
}

CAnimNodeRegistry::~CAnimNodeRegistry()
{
    auto* list = static_cast<HyDrawList*>(m_pDrawQueue);
    // A registry whose list has since been replaced leaves the newer list and hooks in place. The
    // current list is withdrawn before the delete, so the graphics layer is not left pointing at
    // freed memory.
    if (HyGetDrawList() == list) {
        HySetDrawList(nullptr);
        HyEnvSetTrackDeferHook(nullptr);
        HyEnvSetTrackDrawHook(nullptr);
    }
    // Deleted through the typed pointer, since deleting m_pDrawQueue as void* would not run the
    // list's destructor.
    delete list;
}

int32_t Anim_SetHandlerRegistry(CAnimHandlerRegistry* r) { return SetOnce(g_pHandlers, r); }
// Forgets the pointer without deleting the registry, and opens the slot for another set.
void Anim_ClearHandlerRegistry() { g_pHandlers = nullptr; }
CAnimHandlerRegistry* Anim_GetHandlerRegistry() { return g_pHandlers; }
int32_t Anim_SetNodeRegistry(CAnimNodeRegistry* r) { return SetOnce(g_pNodes, r); }
void Anim_ClearNodeRegistry() { g_pNodes = nullptr; }
CAnimNodeRegistry* Anim_GetNodeRegistry() { return g_pNodes; }
