// qualifystate.cpp -- the qualifying results' published state
#include "displays/ingame/qualifystate.h"

#include "game/game.h"

namespace {
// Keeps one flag per qualifying screen, indexed by QualifyScreen; other screen values are ignored,
// and touches are refused only by the current game type's flag.
int32_t g_up[2] = {};
} // namespace

void QualifyState_SetUp(int32_t screen, int32_t up)
{
    if (screen == QUALIFY_FOUR || screen == QUALIFY_DOUBLES) {
        g_up[screen] = up != 0 ? 1 : 0;
    }
}

int32_t QualifyResult_AllowsTouch()
{
    return g_up[Game_GetGameType() == GAMETYPE_DOUBLES ? QUALIFY_DOUBLES : QUALIFY_FOUR] != 0 ? 0 : 1;
}
