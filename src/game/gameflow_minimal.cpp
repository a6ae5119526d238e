// gameflow_minimal.cpp -- the least of the game flow
#include "game/gameflow.h"

#include "app/modecontrol.h"
#include "framework/task/pntask.h"
#include "game/netcheckmgr.h"
#include "game/partysession.h"

// Minimal: a game root task with the game-wide managers of the matches under it.
void GameRoot_Create()
{
    PnTask* root = new PnTask(ModeControl_Get());
    NetCheckMgr_Create(root);
    PartySession_Create(root);
    ModeControl_SetModeTask(root);
}
// Minimal: no overlay yet.
void GameDebugOverlay_Draw() {}
