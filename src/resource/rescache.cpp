// rescache.cpp -- the resource cache: requests, releases, lanes of asynchronous reads, the synchronous
// load and the four kinds of object
#include "resource/rescache.h"

#include <cstring>

#include "framework/file/vqfile.h"
#include "framework/heap/vqheap.h"
#include "graphics/hyobjects.h"
#include "resource/bankobjects.h"
#include "resource/wzmisc.h"

namespace {

// zlib's best ratio is about 1032:1.
constexpr uint64_t kMaxInflateRatio = 1032;

} // namespace

// Negative counts become 0, and the arrays then still get room for one element. Slots are raw heap
// memory cleared by memset, so a zeroed slot has to mean RESCACHE_FREE.
CResCache::CResCache(int32_t slots, int32_t lanes)
    : m_iSlots(slots > 0 ? slots : 0), m_iLanes(lanes > 0 ? lanes : 0), m_iActiveLanes(lanes > 0 ? lanes : 0)
{
    m_pSlots = static_cast<Slot*>(VqHeapAlloc(uint32_t(m_iSlots > 0 ? m_iSlots : 1) * sizeof(Slot), 0));
    for (int32_t i = 0; i < m_iSlots; i++) {
        memset(&m_pSlots[i], 0, sizeof(Slot));
    }
    m_ppLanes = static_cast<VqFileHandle**>(VqHeapAlloc(uint32_t(m_iLanes > 0 ? m_iLanes : 1) * sizeof(void*), 0));
    m_pLaneSlot = static_cast<int32_t*>(VqHeapAlloc(uint32_t(m_iLanes > 0 ? m_iLanes : 1) * sizeof(int32_t), 0));
    for (int32_t l = 0; l < m_iLanes; l++) {
        m_ppLanes[l] = nullptr;
        // -1 marks an idle lane, as 0 is a valid slot.
        m_pLaneSlot[l] = -1;
    }
}

// Drops reads in flight and the arrays. Objects still held by slots are not destroyed here;
// FreeAllSlots does that and needs the slot array alive.
CResCache::~CResCache()
{
    for (int32_t l = 0; l < m_iLanes; l++) {
        delete m_ppLanes[l];
    }
    VqHeapFree(m_ppLanes, 0);
    VqHeapFree(m_pLaneSlot, 0);
    VqHeapFree(m_pSlots, 0);
}

// Ignores reference counts: slot numbers held by callers no longer stand for their resource
// afterwards.
void CResCache::FreeAllSlots()
{
    for (int32_t i = 0; i < m_iSlots; i++) {
        FreeSlot(i);
    }
}

// Returns a slot number at once; the reading is left to Update or LoadAll. A second request for
// the same device and name shares the slot and adds a reference, and its param is ignored in
// favour of the first one. -1 means a refused name or no slot to take.
int32_t CResCache::Request(const char* device, const char* name, int32_t param)
{
    if (device == nullptr || name == nullptr) {
        return -1;
    }
    // A name cut to fit would be found again under another full name: refuse it instead.
    if (strlen(name) > sizeof(Slot::name) - 1 || strlen(device) > sizeof(Slot::device) - 1) {
        return -1;
    }
    const int32_t found = FindSlot(device, name);
    if (found >= 0) {
        Slot& s = m_pSlots[found];
        // KEPT has replaced the old outcome, so the object pointer decides it again. A slot
        // without an object comes back as FAILED and is not read again until it has been freed.
        if (s.state == RESCACHE_KEPT) {
            s.refs = 1;
            s.state = s.object != nullptr ? RESCACHE_LOADED : RESCACHE_FAILED;
        } else {
            s.refs++;
        }
        return found;
    }
    int32_t take = -1;
    for (int32_t i = 0; i < m_iSlots && take < 0; i++) {
        if (m_pSlots[i].state == RESCACHE_FREE && m_pSlots[i].object == nullptr) {
            take = i;
        }
    }
    // Kept objects are given up only when no free slot is left.
    if (take < 0) {
        take = ReclaimOne();
    }
    if (take < 0) {
        return -1;
    }
    Slot& s = m_pSlots[take];
    s.state = RESCACHE_REQUESTED;
    s.param = param;
    strcpy(s.name, name);
    strcpy(s.device, device);
    s.refs = 1;
    return take;
}

// Two requests make refs 2; the first Release leaves 1, the second reaches 0. At that point an
// unfinished load is cancelled and its slot freed, while a finished one stays as KEPT for a later
// Request.
void CResCache::Release(int32_t slot)
{
    if (slot < 0 || slot >= m_iSlots) {
        return;
    }
    Slot& s = m_pSlots[slot];
    if (--s.refs < 1) {
        if (s.state == RESCACHE_REQUESTED || s.state == RESCACHE_READING) {
            FreeSlot(slot);
        } else {
            s.state = RESCACHE_KEPT;
        }
    }
}

// The cache keeps ownership: the pointer holds until the slot is freed. It is null while nothing
// has been loaded.
void* CResCache::GetObject(int32_t slot) const
{
    return (slot >= 0 && slot < m_iSlots) ? m_pSlots[slot].object : nullptr;
}
int32_t CResCache::GetState(int32_t slot) const { return (slot >= 0 && slot < m_iSlots) ? m_pSlots[slot].state : -1; }
int32_t CResCache::GetRefs(int32_t slot) const { return (slot >= 0 && slot < m_iSlots) ? m_pSlots[slot].refs : 0; }

// Leaves the slot's state alone; the caller sets it.
void CResCache::CancelLanes(int32_t slot)
{
    for (int32_t l = 0; l < m_iLanes; l++) {
        if (m_pLaneSlot[l] == slot && m_ppLanes[l] != nullptr) {
            delete m_ppLanes[l];
            m_ppLanes[l] = nullptr;
            m_pLaneSlot[l] = -1;
        }
    }
}

void CResCache::FreeSlot(int32_t slot)
{
    if (slot < 0 || slot >= m_iSlots) {
        return;
    }
    Slot& s = m_pSlots[slot];
    DestroyObject(slot, s.object);
    s.object = nullptr;
    s.name[0] = 0;
    s.device[0] = 0;
    s.state = RESCACHE_FREE;
    // Without this, a read still running for the old name would be finished into whatever is
    // requested in this slot next.
    CancelLanes(slot);
    s.refs = 0;
}

void CResCache::ReleaseAll() { FreeAllSlots(); }

void CResCache::ReleaseKept()
{
    for (int32_t i = 0; i < m_iSlots; i++) {
        if (m_pSlots[i].state == RESCACHE_KEPT) {
            FreeSlot(i);
        }
    }
}

// Takes the lowest-numbered kept slot, not the one unused for longest.
int32_t CResCache::ReclaimOne()
{
    for (int32_t i = 0; i < m_iSlots; i++) {
        if (m_pSlots[i].state == RESCACHE_KEPT) {
            FreeSlot(i);
            return i;
        }
    }
    return -1;
}

// Compares case-sensitively. Kept and failed slots match too, which is what lets Request revive
// them.
int32_t CResCache::FindSlot(const char* device, const char* name) const
{
    if (device == nullptr || name == nullptr) {
        return -1;
    }
    for (int32_t i = 0; i < m_iSlots; i++) {
        const Slot& s = m_pSlots[i];
        if (s.state != RESCACHE_FREE && strcmp(s.device, device) == 0 && strcmp(s.name, name) == 0) {
            return i;
        }
    }
    return -1;
}

int32_t CResCache::CountBusyLanes() const
{
    int32_t n = 0;
    for (int32_t l = 0; l < m_iLanes; l++) {
        n += m_ppLanes[l] != nullptr ? 1 : 0;
    }
    return n;
}

// Starts from FAILED, so a failed read, an empty file or a refused image needs no further step.
// The image is the handle's own buffer, and both callers drop the handle right after.
void CResCache::Finish(int32_t slot, VqFileHandle* handle, bool ok)
{
    Slot& s = m_pSlots[slot];
    s.state = RESCACHE_FAILED;
    if (ok) {
        const void* image = handle->GetBuffer();
        const int32_t size = handle->GetSize();
        if (image != nullptr && size > 0 && CreateObject(slot, image, uint32_t(size), s.param)) {
            s.state = RESCACHE_LOADED;
        }
    }
}

// Moves each lane one step per call: an idle lane starts a read, a busy one is checked. With two
// lanes and requests in slots 0 to 2, the first call starts 0 and 1; slot 2 waits for the call
// after one of them ends. Slots go by number, not by time of request.
void CResCache::Update()
{
    for (int32_t l = 0; l < m_iLanes; l++) {
        // Lanes from m_iActiveLanes up start nothing new but still finish the read they hold.
        if (m_ppLanes[l] == nullptr && l < m_iActiveLanes) {
            for (int32_t i = 0; i < m_iSlots; i++) {
                if (m_pSlots[i].state == RESCACHE_REQUESTED) {
                    m_pLaneSlot[l] = i;
                    m_ppLanes[l] = new VqFileHandle(m_pSlots[i].device, m_pSlots[i].name, 0);
                    m_ppLanes[l]->ReadAllAsync(nullptr, 0, 0);
                    // Set at once so that the next lane in this pass does not take the same slot.
                    m_pSlots[i].state = RESCACHE_READING;
                    break;
                }
            }
        } else if (m_ppLanes[l] != nullptr) {
            VqFileHandle* h = m_ppLanes[l];
            const int32_t slot = m_pLaneSlot[l];
            if (h->IsError()) {
                m_pSlots[slot].state = RESCACHE_FAILED;
            } else if (h->IsBusy()) {
                continue;
            } else {
                Finish(slot, h, true);
            }
            delete h;
            m_ppLanes[l] = nullptr;
            m_pLaneSlot[l] = -1;
        }
    }
}

// Blocks until no slot is waiting. Reads in flight are dropped and put back to REQUESTED first,
// then read again from the start by the second loop.
void CResCache::LoadAll()
{
    for (int32_t i = 0; i < m_iSlots; i++) {
        for (int32_t l = 0; l < m_iLanes; l++) {
            if (m_pLaneSlot[l] == i && m_ppLanes[l] != nullptr) {
                delete m_ppLanes[l];
                m_ppLanes[l] = nullptr;
                m_pLaneSlot[l] = -1;
                m_pSlots[i].state = RESCACHE_REQUESTED;
            }
        }
    }
    for (int32_t i = 0; i < m_iSlots; i++) {
        if (m_pSlots[i].state != RESCACHE_REQUESTED) {
            continue;
        }
        VqFileHandle h(m_pSlots[i].device, m_pSlots[i].name, 0);
        const int r = h.ReadAll(nullptr, 0, 0);
        Finish(i, &h, r != 0 && !h.IsError());
    }
}

// ---- the four kinds ----

bool ResCacheDataKind::Create(const void* image, uint32_t size, int32_t, void** out)
{
    *out = VqHeapAlloc(size, 0);
    if (*out == nullptr) {
        return false;
    }
    // A copy is needed because the image goes away with the file handle.
    memcpy(*out, image, size);
    return true;
}

void ResCacheDataKind::Destroy(void* object)
{
    if (object != nullptr) {
        VqHeapFree(object, 0);
    }
}

// The cast is right only because the Create methods convert to HyBase* before storing the pointer
// as void*.
void ResCacheObjectKind::Destroy(void* object) { Bank_KillObject(static_cast<HyBase*>(object)); }

bool ResCacheMotionKind::Create(const void* image, uint32_t size, int32_t, void** out)
{
    *out = static_cast<HyBase*>(new HyMotion(image, size));
    return true;
}

bool ResCacheModelKind::Create(const void* image, uint32_t size, int32_t, void** out)
{
    *out = static_cast<HyBase*>(new HyModel(image, size, 1));
    return true;
}

// Gives back a new heap block that the caller frees, or null; outSize is written only on success.
void* ResCache_Unpack(const void* image, uint32_t size, uint32_t* outSize)
{
    if (image == nullptr || size < WzMisc::kInflateHeader) {
        return nullptr;
    }
    const uint64_t need = WzMisc::GetInflatedSize(image);
    // The stated size is held against what the packed bytes could yield: 10 bytes after the header
    // allow 10320 plus the slack. The 64-bit product matters, as 5,000,000 bytes already pass the
    // 32-bit range. The size check above keeps the subtraction from wrapping.
    const uint64_t bound = uint64_t(size - WzMisc::kInflateHeader) * kMaxInflateRatio + WzMisc::kInflateSlack;
    if (need <= WzMisc::kInflateSlack || need > bound || need > 0x7FFFFFFF) {
        return nullptr;
    }
    void* out = VqHeapAlloc(uint32_t(need), 0);
    if (out == nullptr) {
        return nullptr;
    }
    // Bytes the inflater does not write then read as 0.
    memset(out, 0, uint32_t(need));
    if (!WzMisc::InflateBlock(image, size, out, need)) {
        VqHeapFree(out, 0);
        return nullptr;
    }
    *outSize = uint32_t(need);
    return out;
}

// The texture decodes its image now; a deferred system without kept copies gets the upload at once,
// since the read or unpack buffer goes right after.
bool ResCacheTextureKind::Create(const void* image, uint32_t size, int32_t param, void** out)
{
    void* plain = nullptr;
    uint32_t n = size;
    // A nonzero param, passed down from Request, marks a packed image; with 0 the image is used as
    // it stands.
    if (param != 0) {
        plain = ResCache_Unpack(image, size, &n);
        // A packed image that does not unpack whole leaves the slot failed.
        if (plain == nullptr) {
            return false;
        }
    }
    auto* t = new HyTexture(plain != nullptr ? plain : image, n);
    // Has to come before the unpacked buffer is freed below.
    Bank_SettleTexture(t);
    if (plain != nullptr) {
        VqHeapFree(plain, 0);
    }
    *out = static_cast<HyBase*>(t);
    return !t->IsUnusable();
}
