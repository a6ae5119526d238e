// gameflow_minimal.cpp -- the least of the game flow
#include "game/gameflow.h"

#include "app/modecontrol.h"
#include "framework/task/pntask.h"

// Minimal: a game root task that does nothing.
void GameRoot_Create() { ModeControl_SetModeTask(new PnTask(ModeControl_Get())); }
// Minimal: no overlay yet.
void GameDebugOverlay_Draw() {}
