// entryservices.cpp -- the player's stamps and event stage as the entry screens ask them
// (entryservices.h)
#include "screens/entry/entryservices.h"

#include "player/playerdata.h"

// The bonus stamp card's count is the player's application record's (the map stamps add to it);
// a changed count is written back with the record.
int32_t PlayerData_GetStampNum(const CPlayerData* p)
{
    return p != nullptr ? int32_t(p->m_ServData.m_AppData.StampNum) : 0;
}
void PlayerData_SetStampNum(CPlayerData* p, int32_t n)
{
    if (p != nullptr) {
        p->m_ServData.m_AppData.StampNum = uint32_t(n < 0 ? 0 : n);
        p->MarkChanged(SERV_APPDATA);
    }
}
// The event stage level is the player's event ticket count (0-4), which the event's continue
// screen shows and uses up: the player data's own counter.
void PlayerData_AddEventStageLevel(CPlayerData* p, int32_t n)
{
    if (p != nullptr) {
        p->AddEventContinue(n);
    }
}
