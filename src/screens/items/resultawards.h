// resultawards.h -- what the end-of-game results use of the bonus lottery (its money thresholds
// and result ring), the bonus chance, the title manager's genre levels, day bonuses and new
// titles, the title-get screen's result forms and the prize views
#pragma once

#include <cstdint>

#include "screens/items/bonuschance.h"
#include "screens/items/bonuschancescreen.h"
#include "screens/items/nicknameget.h"
#include "screens/items/nicknamemgr.h"

class CPlayerData;
class PnTask;

// The bonus lottery's result ring and threshold list the result pages read (null without the
// lottery's parameters).
BonusChanceResultRing* BonusChance_GetResultRing();
const BonusChanceConditionList* BonusChance_GetConditionList();

// The day bonus's name into a buffer of 64; 0 and the buffer untouched when missing.
int32_t NickNameMgr_GetDayBonusName(int32_t id, char* out);
// The titles gained now, ascending, 0-terminated; 1 when the list is not empty.
int32_t NickNameMgr_CollectNewTitles(CPlayerData* player, uint16_t out[64], int32_t kind);
