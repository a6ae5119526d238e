// gameflow_minimal.cpp -- the least of the game flow's debug overlay
#include "game/gameflow.h"

// Minimal: no overlay yet.
void GameDebugOverlay_Draw() {}
