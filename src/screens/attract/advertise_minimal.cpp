// advertise_minimal.cpp -- least version of the attract mode as the rest of the game asks it
#include "screens/attract/advertise.h"

#include "screens/attract/attract.h"

namespace {
int32_t g_startType = 0;
AdvertiseStandIn g_adv;
} // namespace

// Minimal: kept until the attract mode reads it.
void Advertise_SetStartType(int32_t type) { g_startType = type; }
// Minimal:
int32_t Advertise_GetStartType() { return g_startType; }
// Minimal: test hook.
AdvertiseStandIn& Advertise_StandIn() { return g_adv; }
// Minimal: the value the test set.
int32_t Advertise_IsWarningDone() { return g_adv.warningDone; }
// Minimal: the value the test set.
int32_t Advertise_IsInterruptible() { return g_adv.interruptible; }

// Minimal: the value the test set while the attract task exists.
int32_t Advertise_GetScreenNo() { return Attract_Exists() ? g_adv.screenNo : 0; }
