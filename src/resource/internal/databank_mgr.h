// databank_mgr.h -- the data-bank manager's tables, bank records and request state (private to
// src/resource: the index reader, the queue and the loader share them)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "resource/databank.h"

class HyBase;
class VqFileHandle;
class HyObject;

namespace databank {

struct Entry {
    HyBase* object;
    int32_t kind;
};

struct Instance {
    HyObject* instance;
    int16_t model;
    int16_t table;
};

struct Bank {
    int32_t entryCount;
    Entry* entries;
    uint32_t instanceCount;
    Instance* instances;
    uint32_t state; // bits 0-2 state, 3-10 reference count
    const int32_t* shader;
};

struct Desc {
    uint32_t group;
    uint32_t shaderKind;
    const char* name;
    uint32_t modelFlag;
};

struct Slot {
    int32_t bank;
    int32_t entry;
    Slot* next;
    uint8_t used;
    const char* name;
};

struct NamedValue {
    int32_t value;
    const char* name;
};

// One WzAL copy: its records, checked and pointing into the copy.
struct NamedList {
    std::vector<uint8_t> copy;
    std::vector<NamedValue> records;
    int32_t bank;
};

// One WzBO copy.
struct ObjectList {
    std::vector<uint8_t> copy;
    const char* owner;
    std::vector<const char*> names;
};

struct EntryNames {
    std::vector<uint8_t> copy;
    std::vector<const char*> names;
};

inline int32_t StateOf(const Bank& b) { return int32_t(b.state & 7); }
inline int32_t RefOf(const Bank& b) { return int32_t((b.state >> 3) & 0xFF); }
inline void SetState(Bank& b, int32_t s) { b.state = (b.state & ~7u) | uint32_t(s & 7); }
inline void SetRef(Bank& b, int32_t r) { b.state = (b.state & 7u) | (uint32_t(r & 0xFF) << 3); }

} // namespace databank

class CDataBankMgr {
public:
    // ---- index tables ----
    int32_t m_iBankCount = 0;
    std::vector<databank::Desc> m_descs;
    std::vector<uint8_t> m_bankNames; // the WzBS copy
    std::vector<databank::EntryNames> m_entryNames;
    std::vector<databank::NamedList> m_named;
    std::vector<databank::ObjectList> m_objects;
    uint32_t m_uCommonCount = 0;
    std::vector<int32_t> m_commonBank;
    std::vector<HyTexture*> m_commonTex;
    std::vector<databank::Bank> m_banks;
    std::vector<databank::Slot> m_slots;
    int32_t m_iPrimary = 0;
    int32_t m_iOverflowCap = 0;
    int32_t m_iOverflowUsed = 0;
    int32_t m_iLastAnim = 0;
    int32_t m_iLastAnimInBank = 0;

    // ---- the request being carried out ----
    int32_t m_iSubKind = 0;
    uint32_t m_uValue = 0;
    int32_t m_iStep = -1;
    VqFileHandle* m_pHandle = nullptr;
    int32_t m_iBank = 0;
    int32_t m_iModelFlag = 0;
    databank::Bank* m_pBank = nullptr;
    void* m_pContainer = nullptr;
    uint32_t m_uGroupCount = 0;
    uint32_t m_uGroupChunks = 0;
    uint32_t m_uGroup = 0;
    uint32_t m_uNextChunk = 0;
    uint32_t m_uNextEntry = 0;
    HyTexture* m_pLastTexture = nullptr;
    uint32_t m_uGroupFirst = 0;
    int32_t m_iFreeingAll = 0;

    // One request step.
    int32_t Step(int32_t subKind, uint32_t value);
    int32_t LoadStep();
    void ReleaseBank(int32_t bank);
    // With flag 0 the current bank becomes loaded; otherwise its objects are dropped and it is free.
    void ResetBank(int32_t flag);
    int32_t CreateEntry(int32_t bank, uint32_t entry, const void* chunk);
    void PrepareInstances();
    void WarmUp();
    // The current load failed: everything built goes, the bank is free and its reference given back.
    void FailLoad();
    void CloseHandle();
    bool Valid(int32_t bank) const { return bank >= 0 && bank < m_iBankCount; }
};

CDataBankMgr* DataBankMgr_Get();
// A log line through the debug-log hook (VqPrint without one).
void DataBankMgr_DebugLog(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
