// weeklyreward_minimal.cpp -- the least of the weekly pro-ranking rewards of the game parameters
#include "game/param/gameparam.h"

// Minimal: the game parameters hold no weekly rewards yet: none.
int32_t GameParam_GetWeeklyReward(int32_t, int32_t) { return 0; }
