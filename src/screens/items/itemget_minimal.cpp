// itemget_minimal.cpp -- the least of the title progress, the defeat titles and the name plates' release
#include "screens/items/itemget.h"

#include "game/player/playerdata.h"
#include "screens/ingame/standins.h"

// Final least form: the title and item progress events of a match are named by no record of the
// detail log, so the log gets none.
void TitleMgr_LogProgress(int32_t) {}
// Final least form: the defeat-title check of one record against another has no rule of its own;
// the call is reported (the record's and the defeated one's user ids) so the game flow's order can
// be seen.
void NickNameMgr_CheckDefeatTitles(CPlayerData* record, CPlayerData* defeated)
{
    StandIn_Report("NickNameMgr_CheckDefeatTitles", record != nullptr ? record->m_iUserId : 0,
                   defeated != nullptr ? defeated->m_iUserId : 0);
}
