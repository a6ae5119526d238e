// resulttitles.h -- the titles a result earns, as the result screens ask the title manager
#pragma once

#include <cstdint>

// The title manager's list of 16 title ids (0 ends it) the own player got in the current VS;
// zeros without one.
const uint16_t* NickNameMgr_GetVsTitleList();
// Fills the 6 ids the own player earns at that placing, grants and registers them; non-zero when
// any was got.
int32_t NickNameMgr_JudgeResultTitles(int32_t list[6], int32_t ownPlacing);
// Clears the 16 ids and fills them with the titles earned in a doubles match (granted to the own
// player and recorded); empty without the title manager.
void NickNameMgr_CollectPairTitles(uint16_t list[16], int32_t pairResult, int32_t ownPlacing);
