// gameglobals.cpp -- the program-wide objects of the game flow, made before main in this order
// and destroyed at exit: the VS detail log, the play log and the spare player record that the
// access functions hand out while no game exists
#include "game/game.h"
#include "game/playlog.h"
#include "game/vsdetaillog.h"
#include "player/playerdata.h"

namespace {
CVsDetailLog g_VsDetailLog;
CPlayLog g_PlayLog;
CPlayerData g_SparePlayer;
} // namespace

CVsDetailLog& VsDetailLog() { return g_VsDetailLog; }
CPlayLog& PlayLog() { return g_PlayLog; }

CPlayerData* Game_GetMyPlayerDataSafe()
{
    CPlayerData* own = Game_GetMyPlayerData();
    if (own != nullptr) {
        return own;
    }
    g_SparePlayer.Clear();
    return &g_SparePlayer;
}
