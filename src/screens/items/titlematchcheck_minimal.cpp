// titlematchcheck_minimal.cpp -- the least of the title manager's title-match check
#include "screens/items/titlematchcheck.h"

#include <cstring>

// Minimal: the title manager keeps no match titles yet, so no title is at stake.
int32_t NickNameMgr_CheckTitleMatch(int32_t, uint16_t list[16], uint16_t titles[4])
{
    memset(list, 0, 16 * sizeof list[0]);
    memset(titles, 0, 4 * sizeof titles[0]);
    return 0;
}

// Minimal: the title manager keeps no play-off titles yet, so none is at stake.
int32_t NickNameMgr_CheckTitleMatch2P(const CPlayerData*, const CPlayerData*, uint16_t list[16], int32_t)
{
    memset(list, 0, 16 * sizeof list[0]);
    return 0;
}

// Minimal: no versus titles yet.
void NickNameMgr_GetVersusTitles(const CPlayerData*, int32_t, uint16_t out[5]) { memset(out, 0, 5 * sizeof out[0]); }

// Minimal: the player data keeps no favourite series yet.
void PlayerData_GetFavoriteSeries(const CPlayerData*, int32_t out[3]) { memset(out, 0, 3 * sizeof out[0]); }
