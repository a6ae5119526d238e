// noticerecords_minimal.cpp -- the least of the store-ranking check the notice screen asks
#include "game/player/noticerecords.h"

// Minimal: no store-ranking check yet: the ranking information is never wanted.
int32_t PlayerData_NeedsRankingInfo(const CPlayerData*) { return 0; }
