// advertise_minimal.cpp -- the least of the attract mode the game core's services ask
#include "screens/attract/advertise.h"

namespace {
AdvertiseStandIn g_adv;
}

// Minimal: test hook.
AdvertiseStandIn& Advertise_StandIn() { return g_adv; }
// Minimal: the value the test set.
int32_t Advertise_IsWarningDone() { return g_adv.warningDone; }
// Minimal: the value the test set.
int32_t Advertise_IsInterruptible() { return g_adv.interruptible; }
// Minimal: kept for the next attract mode.
void Advertise_SetStartType(int32_t type) { g_adv.startType = type; }
