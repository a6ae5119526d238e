// pnsfd_system.cpp -- the movie system: kit start and finish, the table of movie objects, the
// per-frame update and sweep; the movie object base
#include "movie/pnsfd.h"

#include "host/log/vqlog.h"
#include "hostsim/kit/sfdkit.h"

namespace {

// Set by PnSfdSystemCreate only once the system has proved usable. The free functions reach it
// through Usable() and do nothing, or return 0, without one; PnSfdSystemGet hands out the raw
// pointer.
PnSfdSystem* g_system = nullptr;

constexpr int32_t kRenderLatency = 2;
constexpr int32_t kTimerChannel = 1;

PnSfdSystem* Usable() { return g_system && g_system->IsUsable() ? g_system : nullptr; }

} // namespace

// ---- system --------------------------------------------------------------------------------

PnSfdSystem::PnSfdSystem() : VqObject(PNSFD_TAG_SYSTEM) {}

PnSfdSystem::~PnSfdSystem()
{
    for (PnSfdBase*& entry : m_pTable) {
        // Runs the kill countdown to its end without waiting for frames. With a TTL of 2,
        // CanDelete fails twice, with an Update after each, and the third call allows the delete.
        // The loop then ends because entry refers to the table slot, which the object's destructor
        // sets to null through PnSfdSystemUnregist.
        while (entry && !entry->HasError()) {
            if (entry->CanDelete()) {
                delete entry; // unregisters itself
            } else if (entry->m_uFlags & PNSFD_DYING) {
                entry->Update();
            } else {
                break; // a live object stays its owner's: it is reported below
            }
        }
    }
    for (PnSfdBase* entry : m_pTable) {
        if (entry) {
            VqLogWarning("[pnsfd]err: PnSfdBase has not been deleted.\n");
        }
    }
    // The kit goes last, since the drain above still runs Update and the destructors of movie
    // objects.
    mwPlyFinishSfdFx();
}

// The whole table is searched for the object before a free slot is taken, so a second registration
// succeeds even when the table is full, and the object keeps its id.
int PnSfdSystem::Regist(PnSfdBase* object)
{
    for (PnSfdBase* entry : m_pTable) {
        if (entry == object) {
            VqLogWarning("[pnsfd]war: registered twice.\n");
            return 1;
        }
    }
    for (PnSfdBase*& entry : m_pTable) {
        if (!entry) {
            entry = object;
            // Ids come from a running counter and not from the slot, so a freed slot gets a new
            // id. A refused object uses none up.
            object->SetId(m_uNextId++);
            return 1;
        }
    }
    VqLogWarning("[pnsfd]err: cannot registe.\n");
    return 0;
}

void PnSfdSystem::Unregist(PnSfdBase* object)
{
    for (PnSfdBase*& entry : m_pTable) {
        if (entry == object) {
            entry = nullptr;
        }
    }
}

int PnSfdSystem::IsAnyRegistered() const
{
    for (PnSfdBase* entry : m_pTable) {
        if (entry) {
            return 1;
        }
    }
    return 0;
}

int PnSfdSystem::IsRegisteredId(uint32_t id) const
{
    for (PnSfdBase* entry : m_pTable) {
        if (entry && entry->GetId() == id) {
            return 1;
        }
    }
    return 0;
}

// Each object is either deleted or updated, and objects with an error are not updated. Deleting
// inside the loop works because Unregist only clears the slot and moves no other entry.
void PnSfdSystem::Update()
{
    for (PnSfdBase*& entry : m_pTable) {
        if (!entry) {
            continue;
        }
        if (entry->CanDelete()) {
            delete entry;
        } else if (!entry->HasError()) {
            entry->Update();
        }
    }
}

int PnSfdSystemCreate(float vsyncHz, int32_t vsyncCycle)
{
    if (g_system) {
        return 0;
    }
    auto* sys = new PnSfdSystem;
    MwsfdInitPrm prm = {vsyncHz, vsyncCycle, kRenderLatency, 1, {0, 0, 0, 0}};
    if (!mwPlyInitSfdFx(&prm)) {
        // A failed kit start is only flagged here; the IsUsable check below decides whether the
        // system is kept.
        sys->m_uFlags |= PNSFD_ERROR;
    }
    mwPlySetTimerCh(kTimerChannel);
    VqLogDebug("\n[pnsfd]-- system.");
    VqLogDebug("\tV-Sync Hz       ... %.3f", double(vsyncHz));
    VqLogDebug("\tV-Sync Cycle    ... %d", vsyncCycle);
    VqLogDebug("\trender laytency ... %d", kRenderLatency);
    VqLogDebug("\ttimer channel   ... %d", mwPlyGetTimerCh());
    VqLogDebug("--\n");
    sys->m_uFlags |= PNSFD_READY;
    if (!sys->IsUsable()) {
        delete sys;
        return 0;
    }
    g_system = sys;
    return 1;
}

void PnSfdSystemUpdate()
{
    if (PnSfdSystem* sys = Usable()) {
        sys->Update();
    }
}

void PnSfdSystemDestroy()
{
    // The pointer stays valid while the drain runs, so the objects it deletes can unregister.
    delete g_system;
    g_system = nullptr;
}

PnSfdSystem* PnSfdSystemGet() { return g_system; }

// Returns 0 for a null object or without a usable system, which the PnSfdBase constructor turns
// into PNSFD_ERROR.
int PnSfdSystemRegist(PnSfdBase* object)
{
    PnSfdSystem* sys = Usable();
    return sys && object ? sys->Regist(object) : 0;
}

void PnSfdSystemUnregist(PnSfdBase* object)
{
    if (PnSfdSystem* sys = Usable()) {
        sys->Unregist(object);
    }
}

int PnSfdSystemIsAnyRegistered()
{
    PnSfdSystem* sys = Usable();
    return sys ? sys->IsAnyRegistered() : 0;
}

int PnSfdSystemIsRegisteredId(uint32_t id)
{
    PnSfdSystem* sys = Usable();
    return sys ? sys->IsRegisteredId(id) : 0;
}

// ---- base ----------------------------------------------------------------------------------

PnSfdBase::PnSfdBase() : VqObject(PNSFD_TAG_BASE)
{
    // A refused object is still constructed, so its creator has to check HasError.
    if (!PnSfdSystemRegist(this)) {
        m_uFlags |= PNSFD_ERROR;
    }
}

PnSfdBase::~PnSfdBase()
{
    if (m_iTtl >= 0) {
        VqLogWarning("[pnsfd]war: TTL doesn't pass.<%d>\n", m_iTtl);
    }
    PnSfdSystemUnregist(this);
}

// Deletes nothing: the object stays registered until a later PnSfdSystemUpdate, or the system's
// destructor, finds its TTL used up.
void PnSfdBase::Kill()
{
    Stop();
    ReleaseOutput();
    m_uFlags |= PNSFD_DYING;
}

// More than a query: each call on a dying object uses up one TTL step, so an extra call per frame
// would shorten the delay. A TTL of 0 becomes -1 on the first call and allows deletion at once. A
// negative TTL allows it even without Kill.
int PnSfdBase::CanDelete()
{
    if (m_uFlags & PNSFD_DYING) {
        m_iTtl--;
    }
    return m_iTtl < 0 ? 1 : 0;
}

void PnSfdBase::Dump() const
{
    VqLogDebug("\n[pnsfd]-- base.\n");
    VqLogDebug("\tID  ... %u", m_uId);
    VqLogDebug("\tTTL ... %d", m_iTtl);
    VqLogDebug("--");
}
