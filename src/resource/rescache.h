// rescache.h -- CResCache: a fixed number of named resources (device + file name) loaded from the
// file server with reference counts and asynchronous reads in a few lanes; released slots keep their
// object for a later request of the same name
//
//   CResCacheTexture cache(21, 3);
//   int32_t slot = cache.Request("chara+", "c01.tex", 1);   // -1: no resource
//   cache.Update();                                         // once per frame
//   if (cache.GetState(slot) == RESCACHE_LOADED) use(cache.GetObject(slot));
//   cache.Release(slot);
#pragma once

#include <cstdint>

class VqFileHandle;

enum {
    RESCACHE_FREE = 0,
    RESCACHE_REQUESTED = 1,
    RESCACHE_READING = 2,
    RESCACHE_LOADED = 3,
    RESCACHE_FAILED = 4,
    RESCACHE_KEPT = 5,
};

class CResCache {
public:
    struct Slot {
        void* object;
        char name[256];
        char device[32];
        int32_t state;
        int32_t param;
        int32_t refs;
    };

    CResCache(int32_t slots, int32_t lanes);
    virtual ~CResCache();
    CResCache(const CResCache&) = delete;
    CResCache& operator=(const CResCache&) = delete;

    virtual void Update();
    virtual void LoadAll();
    // Makes the slot's object from the file image; false leaves the slot failed.
    virtual bool CreateObject(int32_t slot, const void* image, uint32_t size, int32_t param) = 0;
    virtual void DestroyObject(int32_t slot, void* object) = 0;

    // The slot index, or -1 (null names, a name too long for its slot, a full cache).
    int32_t Request(const char* device, const char* name, int32_t param);
    void Release(int32_t slot);
    void* GetObject(int32_t slot) const;
    int32_t GetState(int32_t slot) const;
    int32_t GetRefs(int32_t slot) const;
    void FreeSlot(int32_t slot);
    void ReleaseAll();
    void ReleaseKept();
    int32_t ReclaimOne();
    int32_t FindSlot(const char* device, const char* name) const;
    int32_t CountBusyLanes() const;
    // Lanes that may start a read (0 up to the lanes made); a busy lane beyond them finishes its read.
    void SetActiveLanes(int32_t lanes) { m_iActiveLanes = lanes < 0 ? 0 : lanes > m_iLanes ? m_iLanes : lanes; }
    int32_t GetActiveLanes() const { return m_iActiveLanes; }
    int32_t GetSlotCount() const { return m_iSlots; }

protected:
    // Subclass destructors free every slot so their own DestroyObject runs.
    void FreeAllSlots();
    void SetObject(int32_t slot, void* object) { m_pSlots[slot].object = object; }

private:
    void Finish(int32_t slot, VqFileHandle* handle, bool ok);
    void CancelLanes(int32_t slot);

    int32_t m_iSlots;
    Slot* m_pSlots;
    VqFileHandle** m_ppLanes;
    int32_t* m_pLaneSlot;
    int32_t m_iLanes;
    int32_t m_iActiveLanes;
};

// The four kinds differ only in what their objects are: Kind::Create makes the object of a file
// image (false: the slot fails), Kind::Destroy frees it.
template <class Kind>
class CResCacheOf : public CResCache {
public:
    CResCacheOf(int32_t slots, int32_t lanes) : CResCache(slots, lanes) {}
    ~CResCacheOf() override { FreeAllSlots(); }
    bool CreateObject(int32_t slot, const void* image, uint32_t size, int32_t param) override
    {
        void* object = nullptr;
        const bool ok = Kind::Create(image, size, param, &object);
        SetObject(slot, object);
        return ok;
    }
    void DestroyObject(int32_t, void* object) override { Kind::Destroy(object); }
};

// Plain copies of the file on the framework heap.
struct ResCacheDataKind {
    static bool Create(const void* image, uint32_t size, int32_t param, void** out);
    static void Destroy(void* object);
};
// Graphics objects: motions, models and textures (parameter 0 a plain image, nonzero a packed one:
// a 64-bit length and a zlib stream), all freed through the bank's object release.
struct ResCacheObjectKind {
    static void Destroy(void* object);
};
struct ResCacheMotionKind : ResCacheObjectKind {
    static bool Create(const void* image, uint32_t size, int32_t param, void** out);
};
struct ResCacheModelKind : ResCacheObjectKind {
    static bool Create(const void* image, uint32_t size, int32_t param, void** out);
};
struct ResCacheTextureKind : ResCacheObjectKind {
    static bool Create(const void* image, uint32_t size, int32_t param, void** out);
};
using CResCacheData = CResCacheOf<ResCacheDataKind>;
using CResCacheMotion = CResCacheOf<ResCacheMotionKind>;
using CResCacheModel = CResCacheOf<ResCacheModelKind>;
using CResCacheTexture = CResCacheOf<ResCacheTextureKind>;

// A packed texture's unpacked bytes, bounded by the file: a stream of n bytes inflates to at most
// about 1032 n. Null when the length is out of bounds or the stream does not inflate whole; the
// caller frees the block with VqHeapFree.
void* ResCache_Unpack(const void* image, uint32_t size, uint32_t* outSize);
