// gameparam_minimal.cpp -- the least of the game parameters the game flow asks and no table holds
#include "game/param/gameparam.h"

// Minimal: see the header.
int32_t GameParam_GetPairPointThreshold() { return 0; }
