// gamerange.h -- the game flow's checked indexes (only src/game includes this)
#pragma once

#include <cstdint>

// v outside [lo, hi] logs "This value is out of range!! %d, %d, %d" (v, lo, hi) and gives lo.
int32_t Game_CheckRange(int32_t v, int32_t lo, int32_t hi);
