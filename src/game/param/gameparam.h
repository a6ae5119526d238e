// gameparam.h -- the game-parameter object as the game core's services read it
#pragma once

#include <cstdint>

// Minimal: the [Const] values the services read; every value 0 unless the file sets it.
struct CGameParam {
    int32_t maintetime[3] = {0, 0, 0}; // on/off, start hhmm, end hhmm
    int32_t reboot[2] = {0, 0};        // on/off, time hhmm
    int32_t offsetdate[3] = {0, 0, 0}; // days, hours, minutes
};

// The global parameter object, or null before it is created.
extern CGameParam* GameParam;

// Const offsetdate value i (0 days, 1 hours, 2 minutes); 0 without the object.
int32_t GameParam_GetOffsetDate(int32_t i);
