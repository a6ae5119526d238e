// titlematchcheck.h -- the title manager's check of a title at stake between the players of a
// four-player round, as the round's title-match screen asks it
#pragma once

#include <cstdint>

// Mode 0 (a four-player round): the titles at stake go into list (16 ids, cleared first), the
// title shown per display position into titles (4 ids); non-zero when a title is at stake.
int32_t NickNameMgr_CheckTitleMatch(int32_t mode, uint16_t list[16], uint16_t titles[4]);
