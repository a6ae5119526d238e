// titles_minimal.cpp -- the least of the title manager's per-play work: the title-grant check after a VS
// and the current record's first word
#include "screens/items/titles.h"

#include "game/player/playerdata.h"
#include "screens/ingame/standins.h"

// Minimal: reported (the record's user id, the flag).
void NickNameMgr_CheckTitleGrant(CPlayerData* record, int32_t flag)
{
    StandIn_Report("NickNameMgr_CheckTitleGrant", record != nullptr ? record->m_iUserId : 0, flag);
}
// Minimal: no title manager record yet.
int32_t NickNameMgr_GetCurrentWord() { return 0; }
