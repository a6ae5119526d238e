// titlematchcheck_minimal.cpp -- the least of the player data's favourite series
#include "screens/items/titlematchcheck.h"

#include <cstring>

// Final least form: no record of the player data names a favourite title series, so no series is
// chosen and the play-off's side titles come from the title manager's own choice.
void PlayerData_GetFavoriteSeries(const CPlayerData*, int32_t out[3]) { memset(out, 0, 3 * sizeof out[0]); }
