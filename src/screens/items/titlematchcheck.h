// titlematchcheck.h -- the title manager's check of a title at stake between the players of a
// four-player round, as the round's title-match screen asks it
#pragma once

#include <cstdint>

// Mode 0 (a four-player round): the titles at stake go into list (16 ids, cleared first), the
// title shown per display position into titles (4 ids); non-zero when a title is at stake.
int32_t NickNameMgr_CheckTitleMatch(int32_t mode, uint16_t list[16], uint16_t titles[4]);

// ---- the two-player play-off's checks

class CPlayerData;

// The titles at stake between the two players of a play-off (16 ids, 0 ends the list); flag 0 as
// the play-off's title match asks it. Non-zero when a title is at stake.
int32_t NickNameMgr_CheckTitleMatch2P(const CPlayerData* own, const CPlayerData* rival, uint16_t list[16],
                                      int32_t flag);
// The five title ids a side (0 own, 1 rival) shows against that opponent.
void NickNameMgr_GetVersusTitles(const CPlayerData* opponent, int32_t side, uint16_t out[5]);
// The player's three favourite title series (0 = none).
void PlayerData_GetFavoriteSeries(const CPlayerData* d, int32_t out[3]);
