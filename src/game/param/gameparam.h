// gameparam.h -- the game-parameter tables as the rest of the game reaches them
#pragma once

#include <cstdint>

// Minimal: the [Const] values the services read; every value 0 unless the file sets it.
struct CGameParam {
    int32_t maintetime[3] = {0, 0, 0}; // on/off, start hhmm, end hhmm
    int32_t reboot[2] = {0, 0};        // on/off, time hhmm
};

// The global parameter object, or null before it is created.
extern CGameParam* GameParam;

// Const offsetdate value i: 0 days, 1 hours, 2 minutes.
int32_t GameParam_GetOffsetDate(int32_t i);
void GameParam_SetOffsetDate(int32_t days, int32_t hours, int32_t minutes);

// Creates the parameter objects, sets defaults, reads the parameter file and saves a copy.
void GameParam_Init();
void GameParam_Destroy();
