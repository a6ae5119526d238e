// hybase.cpp -- the graphics object base and the object manager: registration, image copies in the
// manager's heap, release and the per-frame sweep, compaction with the owners told of each move
#include "graphics/hybase.h"

#include <cstring>
#include <initializer_list>
#include <new>

#include "framework/heap/vqheap.h"
#include "framework/mem/vqmem.h"
#include "graphics/hychunk.h"

namespace {

HyObjManager* g_pManager = nullptr;

uint32_t Word(const void* p, uint32_t at)
{
    // Copied bytewise because an image in memory need not be aligned for a 32-bit read.
    uint32_t w;
    std::memcpy(&w, static_cast<const unsigned char*>(p) + at, sizeof w);
    return w;
}

// The image's own size: up to JEND + 16 for a chunk file, data + header for a plain image; 0 when
// it cannot be read within available bytes (0 = not known).
uint32_t ImageSize(const void* image, uint32_t available)
{
    const uint32_t limit = available ? available : UINT32_MAX;
    // The words at 0, 4 and 8 are read below, so a known length must at least cover the header.
    if (limit < HYIMAGE_HEADER_SIZE) {
        return 0;
    }
    if (Word(image, 0) == HYCHUNK_MAGIC) {
        return HyChunkImageSize(image, limit);
    }
    // Added in 64 bits so that the sum cannot wrap: 0xFFFFFFF0 + 16 would be 0 in 32 bits, but
    // here exceeds the limit and is refused. Data 100 and header 16 give 116, which fails if only
    // 100 bytes are available.
    const uint64_t size = uint64_t(Word(image, 4)) + Word(image, 8);
    return size <= limit ? static_cast<uint32_t>(size) : 0;
}

// The object must be in no list, as its links are overwritten. Lists therefore run from newest to
// oldest.
void PushFront(HyBase** head, HyBase* object)
{
    object->m_pPrev = nullptr;
    object->m_pNext = *head;
    if (*head) {
        (*head)->m_pPrev = object;
    }
    *head = object;
}

// Compaction: move a block only for an owner whose image holds no relocated addresses.
uint32_t AskMove(void* oldData, void* newData, void* user)
{
    auto* manager = static_cast<HyObjManager*>(user);
    const HyBase* owner = manager->FindByImage(oldData);
    // A block without an owner has nobody to correct its address, and relocated addresses inside
    // an image would still point to the old place.
    if (!owner || HyChunkIsRelocated(owner->m_pImage, owner->m_uImageSize)) {
        return 9; // leave it
    }
    // The owner is told before the move, while its data is still at the old address.
    manager->FindAndPreMove(oldData, newData);
    return 5; // move it
}

void Moved(void* oldData, void* newData, void* user)
{
    static_cast<HyObjManager*>(user)->FindAndPostMove(oldData, newData);
}

} // namespace

// ==== HyBase ========================================================================================

HyBase::HyBase(const void* image, uint32_t imageBytes) : VqObject(VQ_TAG_BASE)
{
    // Without a manager the object still exists but is marked unusable, and Release does nothing
    // on it.
    if (!g_pManager) {
        m_uFlags |= HYBASE_UNUSABLE;
        return;
    }
    m_pManager = g_pManager;
    // Registered before the image is copied, so an object whose copy fails can still be released
    // and swept.
    m_pManager->Register(this);
    if (image) {
        m_pImage = m_pManager->CopyImage(image, imageBytes, &m_uImageSize, &m_uImageHeap);
        if (!m_pImage) {
            m_uFlags |= HYBASE_UNUSABLE;
        }
    }
}

HyBase::~HyBase()
{
    // An object deleted other than by the sweep (or living on the stack) leaves the lists here,
    // so the manager never walks into freed memory.
    if (m_pManager && m_iListState != HYBASE_UNREGISTERED) {
        m_pManager->Unlink(this);
    }
    if (m_pImage) {
        if (m_pManager) {
            // m_uImageHeap tells which allocator made the copy. A copy from the global allocation
            // can be freed even after the manager has gone.
            m_pManager->FreeImage(m_pImage, m_uImageHeap);
        } else if (!m_uImageHeap) {
            VqHeapFree(m_pImage);
        } else {
            m_uFlags |= HYBASE_UNUSABLE; // the heap went with its manager
        }
        m_pImage = nullptr;
    }
}

// The manager updates m_pImage itself; an override is needed only by a class that keeps other
// pointers into its image.
void HyBase::PreMove(void*, void*) {}
void HyBase::PostMove(void*, void*) {}

void HyBase::Release()
{
    if (m_pManager) {
        m_pManager->Release(this);
    }
}

// Only the low four bits count: 0x1235 gives kind 5. No image also gives 0, just like an image of
// kind 0.
int32_t HyBase::GetImageKind() const { return m_pImage ? int32_t(Word(m_pImage, 12) & 0xF) : 0; }

int32_t HyBase::GetAuxValue() const { return 0; }

int32_t HyBase::Load() { return IsUnusable() ? 0 : 1; }

// ==== HyObjManager ==================================================================================

HyObjManager::HyObjManager(VqHeap* heap) : VqObject(HY_TAG_HOMN), m_pHeap(heap) {}

HyObjManager::~HyObjManager()
{
    // Sweeps until every released object is gone, whatever its delay: the shortest delays first.
    while (m_pReleased) {
        // Each pass lowers every delay by one, so an object with delay 1 goes in the second pass
        // and one with delay 5 in the sixth.
        DeleteReleased();
    }
    // Live objects are left to their owners, without a word; they no longer name this manager,
    // so their own end frees nothing through it.
    for (HyBase* o = m_pLive; o;) {
        // Unlink clears the links, so the next object is fetched first.
        HyBase* next = o->m_pNext;
        Unlink(o);
        o->m_pManager = nullptr;
        o = next;
    }
}

HyBase* HyObjManager::Register(HyBase* object)
{
    // Registering twice neither relinks the object nor counts it again.
    if (object->m_iListState != HYBASE_UNREGISTERED) {
        return object;
    }
    PushFront(&m_pLive, object);
    object->m_iListState = HYBASE_LIVE;
    ++m_llObjectCount;
    return object;
}

void HyObjManager::Unlink(HyBase* object)
{
    HyBase** head = object->m_iListState == HYBASE_LIVE ? &m_pLive : &m_pReleased;
    if (object->m_iListState == HYBASE_UNREGISTERED) {
        return;
    }
    // No predecessor means the object is the head of its list, so the head itself must advance.
    if (object->m_pPrev) {
        object->m_pPrev->m_pNext = object->m_pNext;
    } else {
        *head = object->m_pNext;
    }
    if (object->m_pNext) {
        object->m_pNext->m_pPrev = object->m_pPrev;
    }
    object->m_pPrev = object->m_pNext = nullptr;
    object->m_iListState = HYBASE_UNREGISTERED;
}

void HyObjManager::Release(HyBase* object)
{
    // A second Release is ignored, so the object is listed once and its delay is not restarted.
    if (object->m_iListState != HYBASE_LIVE) {
        return;
    }
    // Unlink picks the list by m_iListState, so the state may change to released only afterwards.
    Unlink(object);
    PushFront(&m_pReleased, object);
    object->m_iListState = HYBASE_RELEASED;
}

void* HyObjManager::CopyImage(const void* image, uint32_t available, uint32_t* bytes, uint32_t* inHeap)
{
    // An unreadable size or a failed allocation both return null with *bytes at 0; the constructor
    // then marks the object unusable.
    const uint32_t size = ImageSize(image, available);
    *bytes = 0;
    *inHeap = m_pHeap ? 1 : 0;
    if (!size) {
        return nullptr;
    }
    void* copy = m_pHeap ? m_pHeap->Alloc(size, 0) : VqHeapAlloc(size, 0);
    if (copy) {
        VqMemMove(copy, image, size);
        *bytes = size;
    }
    return copy;
}

void HyObjManager::FreeImage(void* copy, uint32_t inHeap)
{
    // inHeap must be the value CopyImage reported for this copy, since the two allocators are not
    // interchangeable.
    if (inHeap && m_pHeap) {
        m_pHeap->Free(copy, 0);
    } else {
        VqHeapFree(copy, 0);
    }
}

int32_t HyObjManager::CountLive() const
{
    int32_t n = 0;
    for (const HyBase* o = m_pLive; o; o = o->m_pNext) {
        ++n;
    }
    return n;
}

int32_t HyObjManager::CountReleased() const
{
    int32_t n = 0;
    for (const HyBase* o = m_pReleased; o; o = o->m_pNext) {
        ++n;
    }
    return n;
}

void HyObjManager::GetHeapInfo(VqHeapInfo* info) const
{
    if (m_pHeap) {
        m_pHeap->GetInfo(info);
    } else {
        std::memset(info, 0, sizeof *info);
    }
}

// Without a heap of its own the manager has nothing to compact and returns 0.
uint32_t HyObjManager::Compact() { return m_pHeap ? m_pHeap->Compact(AskMove, Moved, this, 0) : 0; }

HyBase* HyObjManager::DeleteReleased()
{
    for (HyBase* o = m_pReleased; o;) {
        // Read before the delete. An object released by a destructor during this walk enters at
        // the front, behind the walk, and waits for the next pass.
        HyBase* next = o->m_pNext;
        // Lowered first, then tested: delay 0 goes in the first sweep, delay 1 in the second.
        if (--o->m_iReleaseDelay < 0) {
            Unlink(o);
            // Release moves an object between the lists without touching the count, so it is
            // counted until here.
            --m_llObjectCount;
            delete o;
        }
        o = next;
    }
    return nullptr;
}

void HyObjManager::Sweep()
{
    // Deleting first gives the compaction the room that the released images held.
    DeleteReleased();
    if (m_iCompactRequested) {
        // Cleared before the work, so a request made by an owner during the compaction stands for
        // the next sweep.
        m_iCompactRequested = 0;
        Compact();
    }
}

HyBase* HyObjManager::FindByImage(const void* image) const
{
    // Released objects still waiting out their delay own images too, so they are searched and can
    // be moved.
    for (HyBase* head : {m_pLive, m_pReleased}) {
        for (HyBase* o = head; o; o = o->m_pNext) {
            if (o->m_pImage == image) {
                return o;
            }
        }
    }
    return nullptr;
}

int32_t HyObjManager::FindAndPreMove(void* oldImage, void* newImage)
{
    HyBase* o = FindByImage(oldImage);
    if (!o) {
        return 0;
    }
    o->PreMove(oldImage, newImage);
    return 1;
}

void* HyObjManager::FindAndPostMove(void* oldImage, void* newImage)
{
    HyBase* o = FindByImage(oldImage);
    if (!o) {
        return oldImage;
    }
    // PostMove runs while m_pImage still holds the old address, so an override can work out
    // offsets from it. The lookup above needs the old address as well.
    o->PostMove(oldImage, newImage);
    o->m_pImage = newImage;
    return newImage;
}

// ==== the current manager ===========================================================================

int32_t HyObjManagerCreate(VqHeap* heap)
{
    // A second call keeps the first manager and its heap and returns 0. A null heap means the
    // global allocation is used.
    if (g_pManager) {
        return 0;
    }
    g_pManager = new (std::nothrow) HyObjManager(heap);
    return g_pManager ? 1 : 0;
}

int32_t HyObjManagerDestroy()
{
    if (!g_pManager) {
        return 0;
    }
    // The pointer is cleared only after the delete, so a destructor run by the final sweeps can
    // still use HyObjFree with the right heap.
    delete g_pManager;
    g_pManager = nullptr;
    return 1;
}

int32_t HyObjManagerIsGone() { return g_pManager ? 0 : 1; }

int32_t HyObjManagerForget()
{
    // Only the global pointer is dropped: the manager is not deleted, and objects registered with
    // it still reach it through m_pManager.
    g_pManager = nullptr;
    return 1;
}

HyObjManager* HyObjGetManager() { return g_pManager; }

int32_t HyObjSweep()
{
    if (!g_pManager) {
        return 0;
    }
    g_pManager->Sweep();
    return 1;
}

void HyObjRequestCompaction()
{
    if (g_pManager) {
        g_pManager->RequestCompaction();
    }
}

// Such a block belongs to no object, so compaction leaves it in place and its address stays valid
// until HyObjFree.
void* HyObjAlloc(uint32_t size)
{
    if (!g_pManager) {
        return nullptr;
    }
    return g_pManager->GetHeap() ? g_pManager->GetHeap()->Alloc(size, 0) : VqHeapAlloc(size, 0);
}

void HyObjFree(void* p)
{
    // The allocator is chosen by the manager current now, so a block must be freed under the
    // manager it was allocated with.
    if (g_pManager && g_pManager->GetHeap()) {
        g_pManager->GetHeap()->Free(p, 0);
    } else {
        VqHeapFree(p, 0);
    }
}

VqHeap* HyObjGetHeap() { return g_pManager ? g_pManager->GetHeap() : nullptr; }

int32_t HyObjGetHeapInfo(VqHeapInfo* info)
{
    // Returns 0 and leaves info untouched without a manager; a manager without a heap gives 1 and
    // an all-zero info.
    if (!g_pManager) {
        return 0;
    }
    g_pManager->GetHeapInfo(info);
    return 1;
}

int32_t HyObjCountReleased() { return g_pManager ? g_pManager->CountReleased() : 0; }

int32_t HyObjCountLive() { return g_pManager ? g_pManager->CountLive() : 0; }
