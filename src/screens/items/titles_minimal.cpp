// titles_minimal.cpp -- the least of the title manager's per-play work, the title-get screen, the name plates and the
// item manager
#include "screens/items/titles.h"

#include "screens/items/items.h"

#include "game/player/playerdata.h"
#include "screens/ingame/standins.h"

// Minimal: reported (the record's user id, the flag).
void NickNameMgr_CheckTitleGrant(CPlayerData* record, int32_t flag)
{
    StandIn_Report("NickNameMgr_CheckTitleGrant", record != nullptr ? record->m_iUserId : 0, flag);
}
// Minimal: nothing of its own yet.
void ItemMgr_Create(PnTask*) { StandIn_Report("ItemMgr_Create"); }
// Minimal: nothing of its own yet.
void ItemMgr_Delete() { StandIn_Report("ItemMgr_Delete"); }
// Minimal: nothing of its own yet.
void LotteryParam_Reset() { StandIn_Report("LotteryParam_Reset"); }
// Minimal: no title manager record yet.
int32_t NickNameMgr_GetCurrentWord() { return 0; }
