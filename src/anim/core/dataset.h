// dataset.h -- resource chunks ("VBRS") and the data set: one scene data block with the runtime
// objects of its resources, and the shared cursor over scenes, layers, elements and module records
//
// Resource chunk (little-endian; offsets become pointers at the fix-up):
//   off size field
//     0   4   "VBRS"
//     4   8   not read
//    12   2   flags; 0x100 = fixed up
//    14   2   not read
//    16   4   version 2005080902
//    20   4   resource count
//    24   4   offset of the "POF0" chunk (not relocated)
//    28   4   offset of the resource table: per resource (record offset, id), 8 bytes
// Resource record: four-letter kind (read big-endian as the handler key), the size of its data,
// the offset of its data from the record, u16 flags (0x40: referenced by number only), u16.
#pragma once

#include <cstdint>

#include "anim/core/animobject.h"
#include "anim/core/registry.h"
#include "anim/scene/animdata.h"

constexpr uint16_t ANIMRES_NUMBER_ONLY = 0x40;

struct AnimResHeader {
    char magic[4];
    uint32_t unread0[2];
    uint16_t flags;
    uint16_t unread1;
    uint32_t version;
    uint32_t count;
    uint32_t pof0Offset;
    uint32_t table;
};
static_assert(sizeof(AnimResHeader) == 32);

struct AnimResRecordHead {
    char kind[4];
    uint32_t word;
    uint32_t dataOffset;
    uint16_t flags;
    uint16_t unread;
};
static_assert(sizeof(AnimResRecordHead) == 16);

// Checks and fixes up a resource chunk of size bytes in place, once; the chunk, or null with a
// "[Vdk][Err]" line (nothing in it changed).
void* AnimRes_Fixup(void* chunk, uint32_t size);
uint32_t AnimRes_GetCount(const void* chunk);                              // 0 for null or a wrong tag
const AnimResRecordHead* AnimRes_GetRecord(const void* chunk, uint32_t i); // fixed up here, i < count
uint32_t AnimRes_GetId(const void* chunk, uint32_t i);
int32_t AnimRes_IsVersionOk(const void* chunk);

// Data set status values.
constexpr int32_t ANIMDS_OK = 1;
constexpr int32_t ANIMDS_NO_CHUNK = 2;
constexpr int32_t ANIMDS_CREATE_FAILED = 4;
constexpr int32_t ANIMDS_NO_MEMORY = 8;
constexpr int32_t ANIMDS_NO_HANDLERS = 17;

class CAnimDataSet : public CAnimBase {
public:
    // Fixes the scene data up (a refused block leaves the set without scenes) and selects scene 0.
    CAnimDataSet(void* data, uint32_t size, uint32_t callerValue1 = 0, uint32_t callerValue2 = 0);
    ~CAnimDataSet() override;

    virtual void CreateResource(const AnimResRecordHead* record, uint32_t index);
    virtual void ReleaseResource(uint32_t index);

    // The load number, or 0 for a null chunk; resources are matched by position.
    uint32_t LoadResources(void* chunk, uint32_t size);
    CAnimResource* GetResource(int32_t index) const;
    // Every resource with the id becomes the object (borrowed unless taken over); 1 when one had it.
    int32_t SetResource(CAnimResource* object, int32_t id, int32_t takeOwnership);
    int32_t ReplaceResource(const AnimResRecordHead* record, int32_t id);
    void ReleaseResources(uint32_t loadNumber, int32_t all);

    int32_t SelectScene(uint32_t i);
    int32_t SelectLayer(uint32_t i);
    int32_t SelectElement(uint32_t i);
    // The current element's motion with the id (-1: its first motion) and its module record i.
    int32_t SelectModuleEntry(int32_t entryId, uint32_t i);
    uint32_t GetModuleCount(int32_t entryId) const;
    const AnimMotionRecord* FindModuleEntry(int32_t entryId) const;
    uint32_t GetSceneCount() const;
    int32_t HasScene(uint32_t i) const;
    uint32_t GetSceneId(uint32_t i) const;

    void* m_pData = nullptr; // the fixed-up scene data, null when refused
    const AnimSceneRecord* m_pCurScene = nullptr;
    const AnimLayerRecord* m_pCurLayer = nullptr;
    const AnimNodeRecord* m_pCurElement = nullptr;
    const AnimModuleRecord* m_pCurModule = nullptr;
    const AnimMotionRecord* m_pCurMotion = nullptr;
    CAnimHandlerRegistry* m_pHandlers = nullptr;
    CAnimResource** m_pResources = nullptr;
    uint32_t* m_pResLoad = nullptr;
    int32_t* m_pResIds = nullptr;
    uint8_t* m_pResBorrowed = nullptr;
    uint32_t m_resCount = 0;
    uint32_t m_loadCount = 0;
    uint32_t m_callerValues[2];
    int32_t m_status = ANIMDS_OK;

private:
    void Fail(int32_t status);
    void FreeArrays();
    void Release(uint32_t index);
};

// The layer instances' spawn test: always 1.
int32_t AnimDataSet_MaySpawn(const CAnimDataSet* set, const AnimNodeRecord* node);
