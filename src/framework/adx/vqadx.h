// vqadx.h -- the framework's start and stop of the audio kit, the count of kit files open at
// once, the per-frame kit service, and AFS partitions
//
//   VqAdxSystemConfig cfg = {};  cfg.maxOpenFiles = 15;
//   VqAdxSystemInit(&cfg, 1);
//   VqAfsPartitionParam p = {0, 125, nullptr};
//   VqAfsPartition* bgm = new VqAfsPartition("bgm+", "bgm.afs", &p);
//   bgm->Load();  while (!bgm->IsLoaded()) VqAdxSystemUpdate();
#pragma once

#include <cstdint>

#include "host/vqobject.h"

// The caller's configuration record, eight 32-bit words (copied at start).
struct VqAdxSystemConfig {
    const char* text;      // handed to the kit set-up, which does not use it
    const char* rootDir;   // root directory of the kit's Linux set-up, or null
    int32_t rofsRequest;   // read-only file system requested (not supported)
    int32_t rofsValue;     // kept only when requested
    uint32_t maxOpenFiles; // kit files open at once
    int32_t word5;
    int32_t word6;
    int32_t word7;
};
static_assert(sizeof(VqAdxSystemConfig) == 32, "eight words");

// 1 started (also when already started), 0 for a null record.
int VqAdxSystemInit(const VqAdxSystemConfig* config, int threaded);
void VqAdxSystemFinish();
// Per-frame step: polls the loading partitions, then one step of the kit's servers.
void VqAdxSystemUpdate();
int VqAdxIsInitialized();

// Error texts of the kit; null installs the default, which logs "[ADX] %s".
using VqAdxErrorFn = void (*)(void* user, const char* text);
void VqAdxSetErrorCallback(VqAdxErrorFn fn, void* user);

// Kit files open at once, shared by the audio-kit file objects and the audio ports.
uint32_t VqAdxGetMaxOpenFile();
uint32_t VqAdxGetOpenFileCount();
void VqAdxAddOpenFile();
void VqAdxRemoveOpenFile(); // never below 0
uint32_t VqAdxGetReservedFileCount();
void VqAdxSetReservedFileCount(uint32_t n);
int VqAdxIsThreaded();

// Further accessors of the system state.
const char* VqAdxGetText();
const char* VqAdxGetRootDir();
int32_t VqAdxGetWord7();
void VqAdxSetUserWord(uint32_t v);
uint32_t VqAdxGetUserWord();
uint32_t VqAdxGetSpareWord();
void VqAdxTimeStart();
void VqAdxTimeAdd(); // adds the time since the last start
uint64_t VqAdxTimeGet();
void VqAdxTimeClear();
// "%08x.%08x" of the two words; out holds 18 bytes.
char* VqAdxFormatWords(char* out, uint32_t hi, uint32_t lo);

class VqAfsPartition;

// The partitions the server step polls; newest first.
class VqAfsPartitionList : public VqObject {
public:
    VqAfsPartitionList();
    ~VqAfsPartitionList() override; // frees the nodes, not the partitions

    // The partition's list id (never 0), or 0 for null.
    uint32_t Add(VqAfsPartition* partition);
    void Remove(uint32_t id);
    void PollAll();
    uint32_t GetNextId() const { return m_uNextId; }

private:
    struct Node {
        VqAfsPartition* partition;
        uint32_t id;
        Node* next;
    };
    uint32_t m_uNextId = 1;
    Node* m_pHead = nullptr;
};

// Flags of a partition.
constexpr uint32_t VQAFS_LOADING = 0x80000000u;
constexpr uint32_t VQAFS_ERROR = 0x40000000u;
constexpr uint32_t VQAFS_DONE = 0x20000000u;

struct VqAfsPartitionParam {
    int32_t partitionId;
    uint32_t fileCount;
    void* infoBuffer; // null: the partition allocates one
};

// Bytes of the partition-information buffer for a number of member files.
constexpr uint32_t VqAfsInfoBufferSize(uint32_t files) { return (2 * files + 284) & ~3u; }

class VqAfsPartition : public VqObject {
public:
    VqAfsPartition(const char* deviceText, const char* fileName, const VqAfsPartitionParam* param);
    ~VqAfsPartition() override;

    void Load();
    // Nonzero while no load runs (also before Load).
    int IsLoaded() const { return (m_uFlags & VQAFS_LOADING) == 0; }
    void Poll();
    // 1 loaded, 0 failed: loads and serves the kit until the load ends.
    int LoadSync();

    bool IsDone() const { return (m_uFlags & VQAFS_DONE) != 0; }
    bool IsError() const { return (m_uFlags & VQAFS_ERROR) != 0; }
    int32_t GetPartitionId() const { return m_iPartitionId; }
    uint32_t GetFileCount() const { return m_uFileCount; }
    const char* GetDeviceText() const { return m_pDevice; }
    const char* GetFileName() const { return m_pFileName; }
    const char* GetHostPath() const { return m_pHostPath; }
    void* GetInfoBuffer() const { return m_pInfo; }
    uint32_t GetListId() const { return m_uListId; }

private:
    char* m_pDevice = nullptr;
    char* m_pFileName = nullptr;
    char* m_pHostPath = nullptr;
    uint32_t m_uFileCount = 0;
    int32_t m_iPartitionId = 0;
    int32_t m_iCallerBuffer = 0;
    void* m_pInfo = nullptr;
    uint32_t m_uListId = 0;
};
