// localevent_minimal.cpp -- the least of the local and challenge events
#include "screens/notices/localevent.h"

#include "app/sysinfo.h"
#include "screens/entry/entryservices_testing.h"

namespace {
int32_t g_active = 0;
} // namespace

// Minimal: no local-event settings yet.
void LocalEventCtrl_Create() {}
// Minimal: see LocalEventCtrl_Create.
void LocalEventCtrl_Destroy() {}
// Minimal: no challenge-event task yet.
void ChallengeEvent_Create(PnTask*) {}

// Minimal: no record yet; active only when a test says so.
int32_t LocalEventCtrl_GetActiveEvent(const LocalEventRecord** record)
{
    if (record) {
        *record = nullptr;
    }
    return g_active;
}
// Minimal:
void LocalEventCtrl_SetActive(int32_t active) { g_active = active; }
// Minimal: no local event is selected.
int32_t LocalEventCtrl_GetFourLeague() { return 0; }
// Minimal: no local event is selected.
int32_t LocalEventCtrl_GetStoreLeague() { return 0; }
// Minimal: the settings' default without a settings file, 40 seconds.
int32_t LocalEventCtrl_GetMatchingTime4P() { return 40; }

// ---- the local events as the test menu reads and sets them ----
// (the selected numbers are the ones the entry screens' least forms keep)

// Minimal: no settings file is read yet, so both lists are empty and the LIVE cabinet's numbers
// clamp to 0.
void LocalEventCtrl_Reload()
{
    if (SysInfo_GetMachineRole() == MACHINE_ROLE_LIVE) {
        EntryLeast().eventNo = 0;
        EntryLeast().storeEventNo = 0;
    }
}
// Minimal: kept with the entry screens' least forms.
void LocalEventCtrl_SetEventNo(int32_t n) { EntryLeast().eventNo = n; }
// Minimal: kept with the entry screens' least forms.
void LocalEventCtrl_SetStoreEventNo(int32_t n) { EntryLeast().storeEventNo = n; }
// Minimal: no list yet.
int32_t LocalEventCtrl_GetEventCount() { return 0; }
// Minimal: no list yet.
int32_t LocalEventCtrl_GetStoreEventCount() { return 0; }
// Minimal: no list yet.
const LocalEventData* LocalEventCtrl_GetEventByNo(int32_t) { return nullptr; }
// Minimal: no list yet.
const LocalEventData* LocalEventCtrl_GetStoreEventByNo(int32_t) { return nullptr; }
