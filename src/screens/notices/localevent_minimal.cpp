// localevent_minimal.cpp -- the least of the local-event control the game core's services ask
#include "screens/notices/localevent.h"

namespace {
int32_t g_active;
}

// Minimal: the value the test set.
int32_t LocalEventCtrl_GetActiveEvent() { return g_active; }
// Minimal: test hook.
void LocalEventCtrl_SetActive(int32_t active) { g_active = active; }
