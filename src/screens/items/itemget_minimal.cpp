// itemget_minimal.cpp -- the least of the title progress, the defeat titles and the name plates' release
#include "screens/items/itemget.h"

#include "game/player/playerdata.h"
#include "screens/ingame/standins.h"

// Minimal: nothing of its own yet.
void TitleMgr_LogProgress(int32_t) {}
// Minimal: reported (the record's and the defeated one's user ids).
void NickNameMgr_CheckDefeatTitles(CPlayerData* record, CPlayerData* defeated)
{
    StandIn_Report("NickNameMgr_CheckDefeatTitles", record != nullptr ? record->m_iUserId : 0,
                   defeated != nullptr ? defeated->m_iUserId : 0);
}
