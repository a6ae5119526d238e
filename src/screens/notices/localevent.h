// localevent.h -- the in-store local event as the game core's services ask it
#pragma once

#include <cstdint>

// Non-zero while an in-store local event is selected.
int32_t LocalEventCtrl_GetActiveEvent();

// Test hook of the stand-in.
void LocalEventCtrl_SetActive(int32_t active);
