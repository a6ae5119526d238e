// databank.h -- data banks: the bank index, named banks of graphics objects loaded in slices through
// one request queue, found by resource path ("bank/KIND/name") and released by reference or group
//
//   DataBankMgr_CreateQueue(); DataBankMgr_Init();         // start-up: reads "data+" wzbininfo.bin
//   DataBankMgr_ReqLoad("title", 0, 0);                    // a screen's constructor
//   while (!DataBankMgr_IsLoaded("title")) ...             // each frame: DataBankMgr_Process()
//   HyTexture* t = DataBankMgr_GetTex("title/TEX/logo");
//   DataBankMgr_ReqFree("title", 0);                       // the destructor (flushes the queue)
//
// The program sets the hooks: the resource floor lies below the services it calls while loading.
#pragma once

#include <cstddef>
#include <cstdint>

class HyBase;
class HyTexture;
class CSpriteScene;
class CBankCellChart;
class HyObject;
class CDataBankReqQueue;

// Bank states (bits 0-2 of a bank's state word).
enum {
    DATABANK_FREE = 0,
    DATABANK_LOADING = 1,
    DATABANK_LOADED = 2,
    DATABANK_RELEASED = 3,
    DATABANK_FREEING = 4,
};

// The services of the floors above. Any may be null: the load then goes on without it (without a
// service tick the file server is run directly, so a flush still finishes its reads).
struct DataBankHooks {
    void (*serviceTick)(uint32_t skipFlags); // App_ServiceTick
    void (*frameTimerHold)();                // FrameTimer_Hold
    void (*debugLog)(const char* line);      // DebugLog (the line without its newline)
    void (*emptyHook)(int32_t id);           // EmptyHook
    int32_t (*machineRole)();                // SysInfo_GetMachineRole
};
void DataBankMgr_SetHooks(const DataBankHooks* hooks);
const DataBankHooks& DataBankMgr_Hooks();

// ---- life cycle ----
void DataBankMgr_Init();
void DataBankMgr_Final();

// ---- bank queries ----
int32_t DataBankMgr_GetBankCount();
int32_t DataBankMgr_FindBank(const char* name);
const char* DataBankMgr_GetBankName(int32_t bank);
int32_t DataBankMgr_GetBankGroup(int32_t bank);
int32_t DataBankMgr_GetBankShaderKind(int32_t bank);
int32_t DataBankMgr_GetBankModelFlag(int32_t bank);
const int32_t* DataBankMgr_GetBankShader(int32_t bank);
int32_t DataBankMgr_SetBankShader(int32_t bank, const int32_t* list);
// 1 when loaded, 0 when the bank exists in another state, 1 for a name no bank has.
int32_t DataBankMgr_IsLoaded(const char* name);
int32_t DataBankMgr_IsLoadedIndex(int32_t bank);
int32_t DataBankMgr_GetBankState(int32_t bank); // -1 outside
int32_t DataBankMgr_GetRefCount(int32_t bank);  // -1 outside
int32_t DataBankMgr_CountLoaded();
int32_t DataBankMgr_GetEntryCount(int32_t bank);
int32_t DataBankMgr_GetInstanceCount(int32_t bank);
int32_t DataBankMgr_GetCommonTexCount();
int32_t DataBankMgr_GetCommonTexBank(int32_t slot);
HyBase* DataBankMgr_GetCommonTex(int32_t slot); // null outside or while the slot's bank is not loaded
int32_t DataBankMgr_IsFreeingAll();

// ---- entries and model instances (bank, index) or packed bank << 16 | index ----
HyBase* DataBankMgr_GetEntry(int32_t bank, int32_t index);
HyBase* DataBankMgr_GetEntry(uint32_t packed);
int32_t DataBankMgr_GetEntryKind(int32_t bank, int32_t index);
int32_t DataBankMgr_GetEntryKind(uint32_t packed);
HyObject* DataBankMgr_GetInstance(int32_t bank, int32_t index);
HyObject* DataBankMgr_GetInstance(uint32_t packed);
int32_t DataBankMgr_GetInstanceModelEntry(int32_t bank, int32_t index);
int32_t DataBankMgr_GetInstanceModelEntry(uint32_t packed);
int32_t DataBankMgr_GetInstanceTexTableEntry(int32_t bank, int32_t index);
// A copy of the prepared instance, owned by the caller (released with Release()).
HyObject* DataBankMgr_NewInstance(int32_t bank, int32_t index);
HyObject* DataBankMgr_NewInstance(uint32_t packed);

// ---- lookups by resource path ----
// What a path names: the entry's object of whatever kind (a texture, a data container for VBD and
// VBR entries, ...). Read as a texture it is the texture of a texture entry (kinds 4, 5, 17, 19) and
// null for any other kind, so that no other object reaches a texture's user as one.
class DataBankObject {
public:
    DataBankObject(HyBase* object, int32_t kind) : m_pObject(object), m_iKind(kind) {}
    operator HyBase*() const { return m_pObject; }
    operator HyTexture*() const;
    explicit operator bool() const { return m_pObject != nullptr; }
    bool operator==(std::nullptr_t) const { return m_pObject == nullptr; }
    bool operator==(const HyBase* other) const { return m_pObject == other; }
    HyBase* Get() const { return m_pObject; }

private:
    HyBase* m_pObject;
    int32_t m_iKind;
};
// The object of the entry; null when no entry has the path, its bank is not loaded or the entry
// has no object.
DataBankObject DataBankMgr_GetTex(const char* path);
CBankCellChart* DataBankMgr_GetPxc(const char* path);
CSpriteScene* DataBankMgr_GetPxa(const char* path);
// 0 and both set when an entry has that path (loaded or not), 1 when none.
int32_t DataBankMgr_FindEntry(const char* path, int32_t* bank, int32_t* entry);
// Runs the found, loaded entry's Load and gives its result; 0 without such an entry.
int32_t DataBankMgr_LoadEntry(const char* path);
int32_t DataBankMgr_FindEntryName(const char* name);

// ---- named values and model objects ----
int32_t DataBankMgr_GetAnimIndex(const char* name);
int32_t DataBankMgr_FindAnimIndex(const char* name, int32_t* value);
int32_t DataBankMgr_GetAnimIndexInBank(const char* bankName, const char* name);
int32_t DataBankMgr_FindAnimIndexInBank(const char* bankName, const char* name, int32_t* value);
int32_t DataBankMgr_FindObjectName(const char* name, int32_t* bank, int32_t* index);
HyObject* DataBankMgr_NewInstanceByName(const char* name);

// Debug text of the loaded, loading and released banks.
void DataBankMgr_DrawBankList();

// ---- the request queue ----
CDataBankReqQueue* DataBankMgr_CreateQueue();
void DataBankMgr_DestroyQueue();
// Each returns 0 when a node was queued (or nothing was), 1 when it cancelled a pending request.
int32_t DataBankMgr_ReqLoad(const char* bankName, uint32_t tag, int32_t flag);
int32_t DataBankMgr_ReqLoadIndex(int32_t bank, uint32_t tag, int32_t flag);
void DataBankMgr_ReqLoadGroup(int32_t group);
// The release calls flush the queue.
int32_t DataBankMgr_ReqFree(const char* bankName, int32_t mode);
int32_t DataBankMgr_ReqFreeIndex(int32_t bank, int32_t mode);
int32_t DataBankMgr_ReqFreeGroup(int32_t group);
int32_t DataBankMgr_ReqFreeAll();
int32_t DataBankMgr_ReqFlag(int32_t index, int32_t value, int32_t replace);
void DataBankMgr_SetFlag(int32_t index, int32_t value);
int32_t DataBankMgr_GetFlag(int32_t index);
int32_t DataBankMgr_ReqGarbageCollection();
int32_t DataBankMgr_ReqNop(int32_t value);
int32_t DataBankMgr_Req(int32_t kind, int32_t subKind, int32_t value, int32_t atHead);
struct DataBankReqRecord {
    int32_t kind, subKind, value;
};
int32_t DataBankMgr_ReqList(const DataBankReqRecord* records, int32_t subKind);
int32_t DataBankMgr_Push(CDataBankReqQueue* queue, int32_t kind, int32_t subKind, int32_t value, int32_t cancel,
                         int32_t atHead);
// One frame's step: 0 nothing to do, 1 a request did its work, 2 a load goes on.
int32_t DataBankMgr_Process();
// Runs the queue to its end; 0.
int32_t DataBankMgr_Flush();
int32_t DataBankMgr_GetUsedCount();

// ---- the request step, loading and release ----
// One step of a request {sub-kind, value}: 0 ended doing nothing, 1 ended after its work, 2 goes on.
int32_t DataBankMgr_ProcessRequest(const int32_t* request);
void DataBankMgr_CollectGarbage();
int32_t DataBankMgr_MarkCollectable(int32_t bank);
int32_t DataBankMgr_FreeBank(int32_t bank);
int32_t DataBankMgr_DestroyEntry(int32_t bank, int32_t entry, int32_t check);
void DataBankMgr_DestroyInstance(int32_t bank, int32_t index, int32_t check);
HyObject* DataBankMgr_MakeInstance(int32_t bank, int32_t index, int32_t modelEntry, int32_t tableEntry);
int32_t DataBankMgr_MakeTexTable(int32_t bank, int32_t entry, const void* chunk, HyTexture* lastTexture);
