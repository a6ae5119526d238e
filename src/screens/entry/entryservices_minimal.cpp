// entryservices_minimal.cpp -- the least of what the entry screens ask of subsystems not written
// yet (entryservices.h): neutral answers, and the few values a later screen reads kept here
#include "screens/entry/entryservices.h"

#include "game/player/playerdata.h"
#include "screens/entry/entryservices_testing.h"

namespace {

EntryLeastState g_least;

} // namespace

EntryLeastState& EntryLeast() { return g_least; }

// Minimal: the marks are kept here until the game's record holds them.
void Game_MarkNationalPlay() { g_least.national = 1; }
// Minimal: kept here.
void Game_SetEventPlay(int32_t on) { g_least.eventPlay = on; }
// Minimal: kept here.
void Game_SetEventModeFlag(int32_t on) { g_least.eventModeFlag = on; }
// Minimal: a first play.
int32_t Game_GetContinueKind() { return 0; }
// Minimal: the event bonus comes with the events.
void EventBonus_Clear() {}
// Minimal: the event bonus comes with the events.
void EventBonus_Set() {}
// Minimal: the tournament's continue comes with the events.
void TaikaiContinue_SetCarry(int32_t) {}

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
// Minimal: the event record is not held by the player data yet: kept here (a player must be given).
int32_t PlayerData_GetEventStamp(const CPlayerData* p) { return p != nullptr ? g_least.eventStamp : 0; }
// Minimal: cleared player data hold 1 and nothing changes it yet.
int32_t PlayerData_GetEntryWord(const CPlayerData* p) { return p != nullptr ? 1 : 0; }
// Minimal: no teams yet.
int32_t PlayerData_IsTeamMember(const CPlayerData*) { return 0; }
// The event stage level is the player's event ticket count (0-4), which the event's continue
// screen shows and uses up: the player data's own counter.
void PlayerData_AddEventStageLevel(CPlayerData* p, int32_t n)
{
    if (p != nullptr) {
        p->AddEventContinue(n);
    }
}
// Minimal: kept here.
void PlayerData_UseEventStamps(CPlayerData* p)
{
    if (p != nullptr) {
        g_least.eventStampsUsed = 1;
        g_least.eventStamp = 0;
    }
}
