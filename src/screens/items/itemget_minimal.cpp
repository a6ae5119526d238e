// itemget_minimal.cpp -- the least of the match's progress report and the defeat titles
#include "screens/items/itemget.h"

#include "displays/ingame/standins.h"
#include "player/playerdata.h"

// Final least form: the detail log has no record of a match's item progress, and its title events
// reach it as the title manager awards them (kind 13, NickNameMgr::CheckResultGet), so the
// report adds nothing.
void TitleMgr_LogProgress(int32_t) {}
// Final least form: the defeat-title check of one record against another has no rule of its own;
// the call is reported (the record's and the defeated one's user ids) so the game flow's order can
// be seen.
void NickNameMgr_CheckDefeatTitles(CPlayerData* record, CPlayerData* defeated)
{
    StandIn_Report("NickNameMgr_CheckDefeatTitles", record != nullptr ? record->m_iUserId : 0,
                   defeated != nullptr ? defeated->m_iUserId : 0);
}
