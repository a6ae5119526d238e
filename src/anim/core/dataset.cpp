// dataset.cpp -- resource chunk check and fix-up, and the data set over a scene data block
#include "anim/core/dataset.h"

#include <cstring>

#include "anim/core/animheap.h"
#include "anim/draw/animmath.h"
#include "anim/scene/pof0.h"

namespace {

// Turns a resource chunk into live objects and walks a scene block with a cursor. AnimRes_Fixup
// hands the chunk to the shared relocation with two checks, one on the offsets and one on the
// resulting pointers, and the AnimRes getters then read the table. LoadResources fixes a chunk up,
// sizes four parallel arrays on its first use and has the registered handler make an object for
// each empty slot. A failure sets a flag that blocks the public resource methods until the next
// load clears it. The Select methods narrow from scene to module, and each success clears the
// levels below it.
const AnimResHeader* ResHeader(const void* chunk) { return static_cast<const AnimResHeader*>(chunk); }

bool ResTagOk(const void* chunk) { return chunk && memcmp(ResHeader(chunk)->magic, "VBRS", 4) == 0; }

// In the file the first word is an offset; the relocation overwrites it with an address. The size
// check of 8 therefore holds only where pointers have 4 bytes.
struct ResEntry {
    const AnimResRecordHead* record;
    uint32_t id;
};
static_assert(sizeof(ResEntry) == 8);

// Follows the table word as an address, so it is valid only after the relocation.
const ResEntry* Entries(const void* chunk)
{
    return reinterpret_cast<const ResEntry*>(uintptr_t(ResHeader(chunk)->table));
}

// After the relocation the table (when there are resources), every record head and its data lie
// inside the chunk.
bool TablesInside(const uint8_t* chunk, uint32_t size)
{
    const uintptr_t base = reinterpret_cast<uintptr_t>(chunk), end = base + size;
    // The test against end comes before end - p, which would otherwise wrap. Sizes are 64-bit
    // because a count of 0x20000000 times 8 bytes would be 0 in 32 bits.
    auto inside = [&](uintptr_t p, uint64_t bytes) { return p >= base && p <= end && p % 4 == 0 && end - p >= bytes; };
    const AnimResHeader* h = ResHeader(chunk);
    if (h->count != 0 && !inside(h->table, uint64_t(h->count) * sizeof(ResEntry))) {
        return false;
    }
    // A null record is accepted here: AnimRes_GetRecord then gives null and LoadResources leaves
    // that slot empty.
    for (uint32_t i = 0; i < h->count; ++i) {
        const uintptr_t r = reinterpret_cast<uintptr_t>(Entries(chunk)[i].record);
        if (r != 0 && !inside(r, sizeof(AnimResRecordHead))) {
            return false;
        }
        // The record's second word is its data size: the loaders read no further.
        const auto* head = reinterpret_cast<const AnimResRecordHead*>(r);
        // Compares in two steps so that no sum can overflow. With 100 bytes left from the record
        // to the end and a data offset of 16, a data size of 84 passes and 85 fails.
        if (r != 0 && (head->dataOffset > end - r || end - r - head->dataOffset < head->word)) {
            return false;
        }
    }
    return true;
}

bool Readable(const void* chunk, uint32_t i)
{
    // The flag alone proves nothing, since a file can arrive with it set. The size noted for this
    // address must exist too before the table words are followed as pointers.
    return ResTagOk(chunk) && (ResHeader(chunk)->flags & ANIMDATA_FIXED) && Anim_FixedSize(chunk) != 0 &&
           i < ResHeader(chunk)->count;
}

// The kind's four letters read big-endian: the handler registry's key.
uint32_t KindKey(const AnimResRecordHead* r)
{
    // Gives the same number as AnimKind, so "DBLK" becomes 0x44424C4B in both and the registry
    // lookup matches.
    const auto* k = reinterpret_cast<const uint8_t*>(r->kind);
    return uint32_t(k[0]) << 24 | uint32_t(k[1]) << 16 | uint32_t(k[2]) << 8 | uint32_t(k[3]);
}

} // namespace

namespace {

bool TableInChunk(const uint8_t* b, uint32_t size)
{
    // Here the table word is still an offset. One entry at offset 12 is refused because 12 is less
    // than the 32 header bytes; the 64-bit sum keeps a huge count from wrapping past the size
    // test.
    const AnimResHeader* h = ResHeader(b);
    // A table inside the header would take the fixed-up flag as a record.
    if ((h->count != 0 && h->table < sizeof(AnimResHeader)) ||
        uint64_t(h->table) + uint64_t(h->count) * sizeof(ResEntry) > size) {
        Anim_Printf("[Vdk][Err]VBRS table is out of the chunk.\n");
        return false;
    }
    return true;
}

constexpr AnimImageKind kResourceChunk = {"VBRS", TableInChunk, TablesInside};

} // namespace

void* AnimRes_Fixup(void* chunk, uint32_t size) { return Anim_FixupImage(chunk, size, kResourceChunk); }

// Needs the tag but no fix-up, because the count is a plain number in the header.
uint32_t AnimRes_GetCount(const void* chunk) { return ResTagOk(chunk) ? ResHeader(chunk)->count : 0; }
const AnimResRecordHead* AnimRes_GetRecord(const void* chunk, uint32_t i)
{
    return Readable(chunk, i) ? Entries(chunk)[i].record : nullptr;
}
// An unreadable entry also gives 0, so 0 does not tell a missing entry from one whose id is 0.
uint32_t AnimRes_GetId(const void* chunk, uint32_t i) { return Readable(chunk, i) ? Entries(chunk)[i].id : 0; }

int32_t AnimRes_IsVersionOk(const void* chunk)
{
    return ResTagOk(chunk) && ResHeader(chunk)->version == ANIMDATA_VERSION ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// The data set

CAnimDataSet::CAnimDataSet(void* data, uint32_t size, uint32_t callerValue1, uint32_t callerValue2)
    : m_callerValues{callerValue1, callerValue2}
{
    m_pData = data ? AnimData_Fixup(data, size) : nullptr;
    // Without scene data the scene count is 0, so this selects nothing and the cursor stays null.
    // That alone does not fail the set.
    SelectScene(0);
    // The registry is looked up once, here. One installed later is not seen by this set, so it has
    // to be in place first.
    m_pHandlers = Anim_GetHandlerRegistry();
    if (m_pHandlers == nullptr) {
        Fail(ANIMDS_NO_HANDLERS);
    }
}

CAnimDataSet::~CAnimDataSet()
{
    // Also a failed set gives back what it made.
    for (uint32_t i = 0; i < m_resCount && m_pResources; ++i) {
        // Calls Release directly because ReleaseResource does nothing on a failed set.
        Release(i);
    }
    FreeArrays();
}

void CAnimDataSet::Fail(int32_t status)
{
    m_status = status;
    m_flags |= ANIMOBJ_FAILED;
}

// Also runs when only some of the four allocations worked, so some of the pointers may be null.
void CAnimDataSet::FreeArrays() { Anim_ObjectFreeArrays(m_pResources, m_pResLoad, m_pResIds, m_pResBorrowed); }

// The slot must be empty on entry, for its old pointer is overwritten without a delete.
// LoadResources skips filled slots and ReplaceResource releases first.
void CAnimDataSet::CreateResource(const AnimResRecordHead* record, uint32_t index)
{
    if (record == nullptr || IsFailed() || index >= m_resCount) {
        return;
    }
    AnimResourceCreateFn create = m_pHandlers ? m_pHandlers->Find(KindKey(record)) : nullptr;
    CAnimResource* obj = create ? create(record) : nullptr;
    if (obj == nullptr) {
        // The flag set here makes the remaining CreateResource calls of the same load return at
        // once.
        Fail(ANIMDS_CREATE_FAILED);
        return;
    }
    // Stored before Load runs, so the set owns the object whatever Load returns.
    m_pResources[index] = obj;
    obj->Load(record);
    m_pResBorrowed[index] = 0;
}

void CAnimDataSet::ReleaseResource(uint32_t index)
{
    if (!IsFailed()) {
        Release(index);
    }
}

void CAnimDataSet::Release(uint32_t index)
{
    if (index >= m_resCount) {
        return;
    }
    if (!m_pResBorrowed[index]) {
        delete m_pResources[index];
    }
    // The id and load number stay, so a later load can refill the slot and ReplaceResource can
    // still find it. A second release deletes null, which does nothing.
    m_pResources[index] = nullptr;
}

uint32_t CAnimDataSet::LoadResources(void* chunk, uint32_t size)
{
    if (chunk == nullptr) {
        Fail(ANIMDS_NO_CHUNK);
        return 0;
    }
    // A new load starts with a clean status, so an earlier null chunk or failed creation does not
    // block it.
    m_status = ANIMDS_OK;
    m_flags &= static_cast<uint16_t>(~ANIMOBJ_FAILED);
    const uint32_t count = AnimRes_Fixup(chunk, size) ? AnimRes_GetCount(chunk) : 0;
    if (m_pResources == nullptr) {
        // At least one element, so that an empty chunk also leaves the arrays non-null. The first
        // successful allocation settles the slot count; a later, longer chunk fills no more than
        // m_resCount slots.
        const uint32_t n = count ? count : 1;
        m_pResources = static_cast<CAnimResource**>(Anim_ObjectAlloc(n * sizeof(CAnimResource*)));
        m_pResLoad = static_cast<uint32_t*>(Anim_ObjectAlloc(n * sizeof(uint32_t)));
        m_pResIds = static_cast<int32_t*>(Anim_ObjectAlloc(n * sizeof(int32_t)));
        m_pResBorrowed = static_cast<uint8_t*>(Anim_ObjectAlloc(n));
        if (!m_pResources || !m_pResLoad || !m_pResIds || !m_pResBorrowed) {
            FreeArrays();
            Fail(ANIMDS_NO_MEMORY);
        } else {
            // Set only once all four arrays exist, so loops up to m_resCount never index a null
            // array.
            m_resCount = count;
            for (uint32_t i = 0; i < n; ++i) {
                m_pResources[i] = nullptr;
                m_pResLoad[i] = 0;
                m_pResIds[i] = -1;
                m_pResBorrowed[i] = 0;
            }
        }
    }
    // Counted even when the chunk was refused or memory ran out; only a null chunk uses up no
    // number.
    ++m_loadCount;
    if (IsFailed() || count == 0) {
        return m_loadCount;
    }
    for (uint32_t i = 0; i < count && i < m_resCount; ++i) {
        // Filled slots keep their object and old load number, so loading the same chunk twice
        // makes nothing new.
        if (m_pResources[i]) {
            continue;
        }
        const AnimResRecordHead* record = AnimRes_GetRecord(chunk, i);
        m_pResIds[i] = static_cast<int32_t>(AnimRes_GetId(chunk, i));
        if (record == nullptr) {
            continue;
        }
        m_pResLoad[i] = m_loadCount;
        if (record->flags & ANIMRES_NUMBER_ONLY) {
            // No object is made: the slot takes its own index as id and waits for SetResource.
            // Entry 1 gets id 1, whatever id the table gave.
            m_pResIds[i] = static_cast<int32_t>(i);
        } else {
            CreateResource(record, i);
        }
    }
    return m_loadCount;
}

CAnimResource* CAnimDataSet::GetResource(int32_t index) const
{
    // The index comes from scene data: one outside the table names nothing.
    if (index < 0 || IsFailed() || static_cast<uint32_t>(index) >= m_resCount || m_pResources == nullptr) {
        return nullptr;
    }
    return m_pResources[index];
}

// On 0 no slot took the object and it remains the caller's. An id of -1 is refused because it
// marks slots that have none.
int32_t CAnimDataSet::SetResource(CAnimResource* object, int32_t id, int32_t takeOwnership)
{
    if (object == nullptr || id == -1 || IsFailed()) {
        return 0;
    }
    int32_t found = 0;
    for (uint32_t i = 0; i < m_resCount; ++i) {
        if (m_pResIds[i] != id) {
            continue;
        }
        ReleaseResource(i);
        m_pResources[i] = object;
        // One slot owns the object: a second one would destroy it twice.
        m_pResBorrowed[i] = takeOwnership && !found ? 0 : 1;
        found = 1;
    }
    return found;
}

// Replaces the first match only, unlike SetResource. If creation fails, the old object is already
// gone, the slot is empty and the set has failed.
int32_t CAnimDataSet::ReplaceResource(const AnimResRecordHead* record, int32_t id)
{
    if (IsFailed()) {
        return 0;
    }
    for (uint32_t i = 0; i < m_resCount; ++i) {
        if (m_pResIds[i] == id) {
            ReleaseResource(i);
            CreateResource(record, i);
            return m_pResources[i] ? 1 : 0;
        }
    }
    return 0;
}

void CAnimDataSet::ReleaseResources(uint32_t loadNumber, int32_t all)
{
    for (uint32_t i = 0; i < m_resCount; ++i) {
        if (all || m_pResLoad[i] == loadNumber) {
            ReleaseResource(i);
        }
    }
}

// An index out of range leaves the cursor as it was. A scene inside the count may still be absent:
// the call returns 1 with a null scene, and SelectLayer then refuses.
int32_t CAnimDataSet::SelectScene(uint32_t i)
{
    if (i >= GetSceneCount()) {
        return 0;
    }
    m_pCurScene = AnimData_GetScene(m_pData, i);
    m_pCurLayer = nullptr;
    m_pCurElement = nullptr;
    m_pCurMotion = nullptr;
    m_pCurModule = nullptr;
    return 1;
}

int32_t CAnimDataSet::SelectLayer(uint32_t i)
{
    if (m_pCurScene == nullptr || i >= m_pCurScene->layerCount) {
        return 0;
    }
    m_pCurLayer = m_pCurScene->layers[i];
    m_pCurElement = nullptr;
    m_pCurMotion = nullptr;
    m_pCurModule = nullptr;
    return 1;
}

int32_t CAnimDataSet::SelectElement(uint32_t i)
{
    if (m_pCurLayer == nullptr || i >= m_pCurLayer->nodeCount) {
        return 0;
    }
    m_pCurElement = m_pCurLayer->nodes[i];
    m_pCurMotion = nullptr;
    m_pCurModule = nullptr;
    return 1;
}

const AnimMotionRecord* CAnimDataSet::FindModuleEntry(int32_t entryId) const
{
    const AnimNodeRecord* e = m_pCurElement;
    if (e == nullptr || e->motionCount == 0) {
        return nullptr;
    }
    if (entryId == -1) {
        return e->motions[0];
    }
    for (uint32_t i = 0; i < e->motionCount; ++i) {
        if (e->motions[i]->id == entryId) {
            return e->motions[i];
        }
    }
    return nullptr;
}

uint32_t CAnimDataSet::GetModuleCount(int32_t entryId) const
{
    const AnimMotionRecord* m = FindModuleEntry(entryId);
    return m ? m->moduleCount : 0;
}

// Motion and module are set together, so they belong to the same element; a refused call keeps the
// earlier pair.
int32_t CAnimDataSet::SelectModuleEntry(int32_t entryId, uint32_t i)
{
    const AnimMotionRecord* m = FindModuleEntry(entryId);
    if (m == nullptr || i >= m->moduleCount) {
        return 0;
    }
    m_pCurMotion = m;
    m_pCurModule = m->modules[i];
    return 1;
}

uint32_t CAnimDataSet::GetSceneCount() const { return m_pData ? AnimData_GetSceneCount(m_pData) : 0; }
int32_t CAnimDataSet::HasScene(uint32_t i) const { return AnimData_GetScene(m_pData, i) != nullptr ? 1 : 0; }
uint32_t CAnimDataSet::GetSceneId(uint32_t i) const { return AnimData_GetSceneWord(m_pData, i); }

int32_t AnimDataSet_MaySpawn(const CAnimDataSet*, const AnimNodeRecord*) { return 1; }
