// localevent_minimal.cpp -- the least of the local and challenge events
#include "screens/notices/localevent.h"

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
