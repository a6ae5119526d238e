// advertise.h -- the attract mode as the rest of the game reaches it
#pragma once

#include <cstdint>

#include "screens/ingame/attractstate.h" // Advertise_IsWarningShown

// Which attract sequence the next attract mode starts with (the credit task passes 6).
void Advertise_SetStartType(int32_t type);
int32_t Advertise_GetStartType();
// 1 when the attract task exists and its opening warning has played.
int32_t Advertise_IsWarningDone();
// 1 when the attract task may be interrupted by credit.
int32_t Advertise_IsInterruptible();
// The attract task's screen number (0 without the task).
int32_t Advertise_GetScreenNo();

// Test hooks of the stand-in.
struct AdvertiseStandIn {
    int32_t warningDone = 0;
    int32_t interruptible = 0;
    int32_t screenNo = 0;
};
AdvertiseStandIn& Advertise_StandIn();
