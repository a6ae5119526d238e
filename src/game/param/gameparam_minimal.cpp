// gameparam_minimal.cpp -- the least of the game parameters the game core needs
#include "game/param/gameparam.h"

// Minimal: tests point it at their own object.
CGameParam* GameParam = nullptr;

// Minimal: enough for the callers so far.
int32_t GameParam_GetOffsetDate(int32_t i)
{
    return (GameParam != nullptr && i >= 0 && i < 3) ? GameParam->offsetdate[i] : 0;
}
