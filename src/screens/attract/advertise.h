// advertise.h -- the attract mode as the game core's services ask it
#pragma once

#include <cstdint>

// 1 when the attract task exists and its opening warning has played.
int32_t Advertise_IsWarningDone();
// 1 when the attract task may be interrupted by credit.
int32_t Advertise_IsInterruptible();
// The attract sequence the next attract mode starts with (the credit task passes 6).
void Advertise_SetStartType(int32_t type);

// Test hooks of the stand-in.
struct AdvertiseStandIn {
    int32_t warningDone = 0;
    int32_t interruptible = 0;
    int32_t startType = -1;
};
AdvertiseStandIn& Advertise_StandIn();
