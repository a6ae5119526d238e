// localevent_minimal.cpp -- least version of the local-event query
#include "screens/notice/localevent.h"

namespace {
int32_t g_active = 0;
} // namespace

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
