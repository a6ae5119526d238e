// hybase.h -- the base of every graphics object (HyBase) and the one object manager (HyObjManager)
// that registers objects, keeps their private image copies in its heap and deletes released
// objects in its once-per-frame sweep
//
// Objects are never deleted by their users: the owner calls Release and the sweep deletes the
// object once its release delay has run out, so data the frame being drawn still uses stays valid.
#pragma once

#include <cstdint>

#include "host/vqobject.h"

class VqHeap;
struct VqHeapInfo;
class HyObjManager;

constexpr uint32_t HY_TAG_HOMN = VqTag("HOMN");

// Flags word bits of every graphics object; the other bits belong to the derived classes.
constexpr uint32_t HYBASE_UNUSABLE = 0x40000000u; // no manager at construction, or the image copy failed
constexpr uint32_t HYBASE_OWNS_PAYLOAD = 0x20000000u;
static_assert(HYBASE_UNUSABLE == VQ_OBJ_UNUSABLE);

// List states.
constexpr int32_t HYBASE_UNREGISTERED = 0;
constexpr int32_t HYBASE_LIVE = 1;
constexpr int32_t HYBASE_RELEASED = 2;

// A resource image is either a chunk file ("JCIF", its size up to its JEND chunk + 16) or a plain
// image behind a 16-byte header:
//   off size field
//    0   4   tag
//    4   4   data size
//    8   4   header size (16; the offset of the data)
//   12   2   kind in the low four bits
//   14   2   (not read)
constexpr uint32_t HYIMAGE_HEADER_SIZE = 16;

class HyBase : public VqObject {
public:
    // Registers with the current manager and copies the image (when given) into the manager's
    // heap. imageBytes is how many bytes the caller has at image: 0 when not known; an image whose
    // own size words exceed it is refused (the object is left unusable).
    explicit HyBase(const void* image = nullptr, uint32_t imageBytes = 0);
    ~HyBase() override;

    // The manager's heap is about to move / has moved the object's image. Objects whose payload
    // points into a relocated image are never moved (the manager pins them), so these do nothing
    // unless a class says otherwise.
    virtual void PreMove(void* oldImage, void* newImage);
    virtual void PostMove(void* oldImage, void* newImage);
    // Hands the object to the manager for deletion by a later sweep.
    virtual void Release();
    // Low four bits of the image's fourth word (plain images).
    virtual int32_t GetImageKind() const;
    virtual int32_t GetAuxValue() const;
    // The object's own load step, run on request by its owner (a data bank). Every class builds
    // its payload at construction, so the base only answers: 1 when usable, 0 when not.
    virtual int32_t Load();

    void* GetImage() const { return m_pImage; }
    uint32_t GetImageSize() const { return m_uImageSize; }
    int32_t GetListState() const { return m_iListState; }
    int32_t GetReleaseDelay() const { return m_iReleaseDelay; }
    int32_t GetReadyState() const { return m_iReadyState; }
    HyObjManager* GetManager() const { return m_pManager; }
    bool OwnsPayload() const { return (m_uFlags & HYBASE_OWNS_PAYLOAD) != 0; }

    HyBase* m_pPrev = nullptr;
    HyBase* m_pNext = nullptr;
    int32_t m_iReleaseDelay = 0; // further sweeps the object survives once released
    void* m_pImage = nullptr;    // the copy in the manager's heap
    HyObjManager* m_pManager = nullptr;
    int32_t m_iListState = HYBASE_UNREGISTERED;
    uint32_t m_uImageSize = 0; // bytes of the copy: the readers keep inside them
    uint32_t m_uImageHeap = 0; // 1: the copy lies in the manager's heap, 0: global allocation
    int32_t m_iReadyState = 0; // models and motions: 3 once their payload is built
};

class HyObjManager : public VqObject {
public:
    explicit HyObjManager(VqHeap* heap);
    // Deletes every released object whatever its delay; objects still live are logged and
    // detached (they no longer free into the manager's heap, which goes with the manager).
    ~HyObjManager() override;

    HyBase* Register(HyBase* object);
    void Release(HyBase* object);
    // A copy of the image in the manager's heap (or the global allocation without one), of the
    // image's own size; null when the size cannot be read within available bytes (0: not known)
    // or the allocation fails. *bytes gets the size.
    void* CopyImage(const void* image, uint32_t available, uint32_t* bytes, uint32_t* inHeap);
    void FreeImage(void* copy, uint32_t inHeap);
    int32_t CountLive() const;
    int32_t CountReleased() const;
    int64_t GetObjectCount() const { return m_llObjectCount; }
    void GetHeapInfo(VqHeapInfo* info) const;
    // Moves images down into free space; images holding relocated pointers and blocks no
    // object owns stay where they are. The number of moved blocks.
    uint32_t Compact();
    // One sweep pass over the released list.
    HyBase* DeleteReleased();
    int32_t FindAndPreMove(void* oldImage, void* newImage);
    void* FindAndPostMove(void* oldImage, void* newImage);
    void RequestCompaction() { m_iCompactRequested = 1; }
    int32_t CompactionRequested() const { return m_iCompactRequested; }
    VqHeap* GetHeap() const { return m_pHeap; }
    // The sweep: one pass over the released list, then a requested compaction.
    void Sweep();
    // Takes an object out of whichever list holds it (list state 0).
    void Unlink(HyBase* object);
    // The object whose image is the block: live list first, then the released list.
    HyBase* FindByImage(const void* image) const;

private:
    VqHeap* m_pHeap;
    HyBase* m_pLive = nullptr;
    HyBase* m_pReleased = nullptr;
    int32_t m_iCompactRequested = 0;
    int64_t m_llObjectCount = 0;
};

// The current manager's services.
int32_t HyObjManagerCreate(VqHeap* heap); // 1, or 0 when one exists or allocation fails
int32_t HyObjManagerDestroy();            // 1, or 0 without one
int32_t HyObjManagerIsGone();             // 1 when none exists
int32_t HyObjManagerForget();             // clears the global without deleting; 1
HyObjManager* HyObjGetManager();
int32_t HyObjSweep(); // 1, or 0 without a manager
void HyObjRequestCompaction();
void* HyObjAlloc(uint32_t size); // null without a manager
void HyObjFree(void* p);
VqHeap* HyObjGetHeap();
int32_t HyObjGetHeapInfo(VqHeapInfo* info); // 1, or 0 without a manager
int32_t HyObjCountReleased();
int32_t HyObjCountLive();
