// titlematchcheck_minimal.cpp -- the least of the player data's favourite series
#include "screens/items/titlematchcheck.h"

#include <cstring>

// Minimal: the player data keeps no favourite series yet.
void PlayerData_GetFavoriteSeries(const CPlayerData*, int32_t out[3]) { memset(out, 0, 3 * sizeof out[0]); }
