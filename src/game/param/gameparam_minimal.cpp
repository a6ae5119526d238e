// gameparam_minimal.cpp -- the least of the game-parameter tables
#include "game/param/gameparam.h"

// Minimal: no parameter tables yet.
void GameParam_Init() {}
// Minimal: see GameParam_Init.
void GameParam_Destroy() {}
