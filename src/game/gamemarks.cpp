// gamemarks.cpp -- the play's marks of the mode select and the continues taken together, kept in
// CGame; the own placing's entry into the own record
#include "game/gamemarks.h"

#include "game/cgame.h"
#include "game/game.h"

void Game_MarkNationalPlay() { Game_RaiseTakeFlag(); }
void Game_SetEventPlay(int32_t on) { Game_SetMyEventEntry(on); }
void Game_SetEventModeFlag(int32_t on) { Game_SetEventEntry(on); }
int32_t Game_GetContinueKind() { return Game_GetPlayKind(); }

void EventBonus_Clear()
{
    if (g_pGame != nullptr) {
        g_pGame->m_EventStampBonus = 0;
    }
}
void EventBonus_Set()
{
    if (g_pGame != nullptr) {
        g_pGame->m_EventStampBonus = 1;
    }
}
int32_t EventBonus_IsSet() { return g_pGame != nullptr ? g_pGame->m_EventStampBonus : 0; }

void Game_RecordOwnPlacing()
{
    if (g_pGame == nullptr) {
        return;
    }
    Game_ApplyMyPlacing();
    if (g_pGame->m_GameType == GAMETYPE_SHOP4P) {
        g_pGame->m_MyPlayerData.CalcGameResult(); // the store game's placing counters only
    }
}
