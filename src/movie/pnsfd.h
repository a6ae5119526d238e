// pnsfd.h -- the movie wrapper's system and the base of every movie object
//
// One PnSfdSystem starts and finishes the movie kit, keeps the table of live movie objects (at
// most 16), updates them once per frame and deletes the ones that were killed. An owner ends a
// movie object with PnSfdBase::Kill and drops its pointer; the next update deletes it.
//
//   PnSfdSystemCreate(59.94f, 1);
//   each frame, between task phases 3 and 4:  PnSfdSystemUpdate();
//   PnSfdSystemDestroy();
#pragma once

#include <cstdint>

#include "host/vqobject.h"

// Type tag words: the characters from the most significant byte down.
constexpr uint32_t PNSFD_TAG_SYSTEM = 0x53464453u;  // SFDS
constexpr uint32_t PNSFD_TAG_BASE = 0x53464442u;    // SFDB
constexpr uint32_t PNSFD_TAG_CONTROL = 0x53464443u; // SFDC
constexpr uint32_t PNSFD_TAG_ANALYZE = 0x53464441u; // SFDA
constexpr uint32_t PNSFD_TAG_DRAW = 0x53464444u;    // SFDD
constexpr uint32_t PNSFD_TAG_WORK = 0x53464457u;    // SFDW

// Flags of the system and of movie objects.
constexpr uint32_t PNSFD_BUSY = 0x80000000u; // an analysis or a start is under way
constexpr uint32_t PNSFD_ERROR = 0x40000000u;
constexpr uint32_t PNSFD_READY = 0x20000000u;     // the system
constexpr uint32_t PNSFD_HAS_FRAME = 0x20000000u; // a frame went to the output since the start
constexpr uint32_t PNSFD_PLAYING = 0x10000000u;
constexpr uint32_t PNSFD_PLAY_END = 0x08000000u;
constexpr uint32_t PNSFD_DYING = 0x00008000u;
constexpr uint32_t PNSFD_LOOP = 0x00004000u;
constexpr uint32_t PNSFD_MULTICHANNEL = 0x00000800u;

constexpr int32_t PNSFD_CAPACITY = 16;

class PnSfdBase : public VqObject {
public:
    // Registers the object; a refusal leaves the error bit (and the owner must delete it).
    PnSfdBase();
    ~PnSfdBase() override;

    // Stop, release the output, then mark the object dying for the sweep.
    virtual void Kill();
    virtual void ReleaseOutput() = 0;
    virtual void Update() = 0;
    virtual void Stop() = 0;

    // While dying every call lowers the TTL by one; nonzero once it is below 0.
    int CanDelete();
    uint32_t GetId() const { return m_uId; }
    void SetId(uint32_t id) { m_uId = id; }
    void SetTtl(int32_t ttl) { m_iTtl = ttl; }
    int32_t GetTtl() const { return m_iTtl; }
    bool HasError() const { return (m_uFlags & PNSFD_ERROR) != 0; }
    void Dump() const;

protected:
    int32_t m_iTtl = 0;
    uint32_t m_uId = 0xFFFFFFFFu;
};

class PnSfdSystem : public VqObject {
public:
    PnSfdSystem();
    // Deletes the objects that may be deleted; reports the ones left; finishes the kit.
    ~PnSfdSystem() override;

    int Regist(PnSfdBase* object);
    void Unregist(PnSfdBase* object);
    int IsAnyRegistered() const;
    int IsRegisteredId(uint32_t id) const;
    void Update();
    bool IsUsable() const { return (m_uFlags & PNSFD_READY) && !(m_uFlags & PNSFD_ERROR); }

    int32_t m_iCapacity = PNSFD_CAPACITY;
    PnSfdBase* m_pTable[PNSFD_CAPACITY] = {};
    uint32_t m_uNextId = 0;
};

// 1 created, 0 when a system exists already or creation failed.
int PnSfdSystemCreate(float vsyncHz, int32_t vsyncCycle);
void PnSfdSystemUpdate();
void PnSfdSystemDestroy();
PnSfdSystem* PnSfdSystemGet();
int PnSfdSystemRegist(PnSfdBase* object);
void PnSfdSystemUnregist(PnSfdBase* object);
int PnSfdSystemIsAnyRegistered();
int PnSfdSystemIsRegisteredId(uint32_t id);
