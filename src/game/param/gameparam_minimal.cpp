// gameparam_minimal.cpp -- least versions of the game-parameter accessors
#include "game/param/gameparam.h"

namespace {
int32_t g_offsetDate[3] = {0, 0, 0};
} // namespace

// Minimal: 0 until the parameter tables are read (tests may set a value).
int32_t GameParam_GetOffsetDate(int32_t i) { return i >= 0 && i < 3 ? g_offsetDate[i] : 0; }
// Minimal:
void GameParam_SetOffsetDate(int32_t days, int32_t hours, int32_t minutes)
{
    g_offsetDate[0] = days;
    g_offsetDate[1] = hours;
    g_offsetDate[2] = minutes;
}

// Minimal: tests point it at their own object.
CGameParam* GameParam = nullptr;

// Minimal: no parameter tables yet.
void GameParam_Init() {}
// Minimal: see GameParam_Init.
void GameParam_Destroy() {}
