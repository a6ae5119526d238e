// hytexunit.h -- texture units (HyTexUnit: one GL texture record, reference-counted by the texture
// objects that hold it) and the one texture system (HyTexSystem) that counts them and, in deferred
// mode, uploads queued DDS images one per frame or all at once
#pragma once

#include <cstdint>
#include <string>

#include "graphics/hydds.h"
#include "graphicscore/jbmesh.h"
#include "host/vqobject.h"

class VqHeap;
struct VqHeapInfo;
class HyTexUnit;
class HyTexture;
class HyTexSetFile;

constexpr uint32_t HY_TAG_HTXS = VqTag("HTXS");
constexpr uint32_t HY_TAG_HTXU = VqTag("HTXU");

constexpr uint32_t HYTEXUNIT_CREATED = 0x1000u;
constexpr uint32_t HYTEXUNIT_FAILED = 0x40000000u;

// Creation kinds: the top byte of the kind word; any other top byte means DDS data.
constexpr uint32_t HYTEX_KIND_EMPTY = 0xF2u;  // empty 2D, no storage
constexpr uint32_t HYTEX_KIND_NONE = 0xF3u;   // no GL texture
constexpr uint32_t HYTEX_KIND_COLOUR = 0xF5u; // colour target; internal format by the low byte
constexpr uint32_t HYTEX_KIND_DEPTH_STENCIL = 0xF6u;
constexpr uint32_t HYTEX_KIND_DEPTH = 0xF7u;
constexpr uint32_t HYTEX_KIND_SHADOW = 0xF8u;
constexpr uint32_t HYTEX_KIND_CUBE = 0xF9u;

class HyTexSystem : public VqObject {
public:
    explicit HyTexSystem(VqHeap* heap);
    ~HyTexSystem() override;

    VqHeap* m_pHeap;
    HyTexUnit* m_pUnits = nullptr; // every live unit, newest first
    uint32_t m_uWord = 0;
    int32_t m_iUnitCount = 0;
    HyTexUnit* m_pUploaded = nullptr; // units whose deferred upload finished, latest first
    HyTexUnit* m_pOldest = nullptr;   // pending queue
    HyTexUnit* m_pNewest = nullptr;
    int32_t m_iDeferred = 0;
    int32_t m_iKeepCopy = 1;
    int32_t m_iOnDemand = 0;
    // The file the images made now were read from (HyTexSystemSetSource), its bytes at the base.
    std::string m_sourceDevice, m_sourceFile;
    const uint8_t* m_pSourceBase = nullptr;
    uint32_t m_uSourceSize = 0;
};

class HyTexUnit : public VqObject {
public:
    // kind's top byte 0xF2-0xF9: an empty texture of width x height; otherwise data (bytes long) is
    // a DDS container. info gets the 16-byte texture info.
    HyTexUnit(HyTexSystem* system, jbTexListEntry* info, int32_t width, int32_t height, uint32_t kind, const void* data,
              uint32_t bytes);
    HyTexUnit(HyTexSystem* system, const void* data, uint32_t bytes, jbTexListEntry* info);
    ~HyTexUnit() override;

    int32_t Upload();
    // A unit made on demand gives its GL texture back while unused, and Upload() makes it anew, the
    // same pixels, when it is next drawn: its image is read from its file again (one made from a
    // file's bytes), or read back and packed again, as it waited before its first draw. 0 (nothing
    // changed) for any other unit, one not uploaded, or a driver that cannot read a texture back in
    // parts.
    int32_t Unload();
    int32_t SetImage(const void* data, uint32_t bytes, jbTexListEntry* info);
    // 0 without a GL texture; else the re-upload's result.
    int32_t Update(jbTexListEntry* info, const void* data, uint32_t bytes);
    int32_t SetFilter(int32_t filterKind, int32_t magKind);
    const jbTexListEntry* GetInfo() const;
    uint32_t GetWidth() const;
    uint32_t GetHeight() const;
    int32_t Touch(int32_t arg);
    bool IsFailed() const { return (m_uFlags & HYTEXUNIT_FAILED) != 0; }
    bool IsUploaded() const { return m_iUploaded != 0; }
    bool IsPending() const { return m_iQueue == kPending; }

    HyGLTexture* m_pGLTexture = nullptr;
    HyTexUnit* m_pNextUnit = nullptr;
    HyTexUnit* m_pPrevUnit = nullptr;
    int32_t m_iRefCount = 0;
    HyTexSystem* m_pSystem;
    uint32_t m_uKind = 0;
    uint32_t m_uPendingBytes = 0;
    const void* m_pPendingData = nullptr;
    void* m_pOwnedData = nullptr; // the kept copy while pending
    uint32_t m_uPackedBytes = 0;  // on demand: the copy's zlib length (m_uPendingBytes unpacked)
    uint8_t* m_pHeader = nullptr; // on demand, once uploaded: the image's header, for Unload()
    uint32_t m_uImageBytes = 0;   // on demand: the header and pixels the packed copy holds
    // On demand from a file: where its image lies there (device, file, offset; m_uImageBytes of
    // it) and a digest of the image as it was made, which the file must still give.
    std::string m_sourceDevice, m_sourceFile;
    uint32_t m_uSourceOffset = 0;
    uint64_t m_uSourceDigest = 0;
    int32_t m_iQueue = 0; // which list prev/next link: none, pending queue, uploaded list
    uint32_t m_uWord = 0;
    int32_t m_iUploaded = 0;
    HyTexUnit* m_pPrev = nullptr; // towards the older end of the pending queue / list head
    HyTexUnit* m_pNext = nullptr;

    static constexpr int32_t kNone = 0, kPending = 1, kUploadedList = 2;

private:
    void Construct(jbTexListEntry* info, int32_t width, int32_t height, uint32_t kind, const void* data,
                   uint32_t bytes);
    int32_t SetUpEmpty(jbTexListEntry* info, int32_t width, int32_t height, uint32_t kind);
    int32_t TakeImage(const void* data, uint32_t bytes, jbTexListEntry* info);
    int32_t TakePacked(const void* data, uint32_t bytes, jbTexListEntry* info);
    int32_t TakeSourced(const void* data, uint32_t bytes, jbTexListEntry* info);
    bool Sourced() const { return !m_sourceFile.empty(); }
    void Unqueue();
    void Fail();
};

int32_t HyTexSystemCreate(VqHeap* heap);
int32_t HyTexSystemDestroy();
HyTexSystem* HyTexSystemGet();
int32_t HyTexSystemSetDeferred(int32_t on);
int32_t HyTexSystemIsDeferred();
int32_t HyTexSystemSetKeepCopy(int32_t on);
int32_t HyTexSystemKeepsCopy();
// On: images made into units from now on are uploaded when the unit is first drawn (Upload());
// until then each waits in no queue, and the caller's bytes may go: one read from a file (see
// HyTexSystemSetSource) is read from it again then, any other waits packed in a mapping of its own.
// The previous setting.
int32_t HyTexSystemSetOnDemand(int32_t on);
// The file the images made from now on come from (device and name as a file handle takes them),
// its bytes at base in memory, size of them: a data bank's read buffer while its entries are made.
// A null file forgets it.
int32_t HyTexSystemSetSource(const char* device, const char* file, const void* base, uint32_t size);
int32_t HyTexSystemHasPending();
int32_t HyTexSystemUploadOne();
int32_t HyTexSystemUploadAll();
void* HyTexSystemAlloc(uint32_t bytes);
void HyTexSystemFree(void* p);
VqHeap* HyTexSystemHeap();
int32_t HyTexSystemHeapInfo(VqHeapInfo* out);

// The set's uploaded units into its texture list (until all are), then the list is made current
// for mesh drawing. 0 when the set has no unit array.
int32_t HyBindTexList(HyTexture* set);
// A bare list (a draw record's) made current as it is; 0 for a list without entries.
int32_t HyBindTexList(jbTexList* list);
int32_t HyTexSetAssign(HyTexture* set, HyTexSetFile* file, int32_t index);
jbTexListEntry* HyTexListEntry(jbTexList* list, int32_t index);
