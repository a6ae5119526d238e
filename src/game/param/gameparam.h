// gameparam.h -- the game-parameter tables as the rest of the game reaches them
#pragma once

#include <cstdint>

// Const offsetdate value i: 0 days, 1 hours, 2 minutes.
int32_t GameParam_GetOffsetDate(int32_t i);
void GameParam_SetOffsetDate(int32_t days, int32_t hours, int32_t minutes);
