// game_minimal.cpp -- least versions of the game flow's accessors
#include "game/game.h"

namespace {
GameStandIn g_game;
} // namespace

// Minimal:
GameStandIn& Game_StandIn() { return g_game; }
// Minimal:
CPlayerData* Game_GetMyPlayerData() { return g_game.exists ? g_game.myPlayer : nullptr; }
// Minimal:
int32_t Game_IsICCardUser() { return g_game.exists ? g_game.icCardUser : 0; }
// Minimal:
int32_t Game_GetCpuBattle() { return g_game.exists ? g_game.cpuBattle : 0; }
// Minimal:
int32_t Game_GetSequence() { return g_game.exists ? g_game.sequence : 0; }
// Minimal:
CEventData* Game_GetEventData() { return g_game.exists ? g_game.eventData : nullptr; }
// Minimal:
int32_t Game_IsBattleSurvival() { return g_game.exists && g_game.battleType == 1 ? 1 : 0; }
// Minimal:
int32_t Game_IsBattleType2() { return g_game.exists && g_game.battleType == 2 ? 1 : 0; }
// Minimal:
int32_t Game_TakeNationalFlag()
{
    if (!g_game.exists) {
        return 0;
    }
    const int32_t flag = g_game.nationalFlag;
    g_game.nationalFlag = 0;
    return flag;
}
