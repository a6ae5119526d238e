// game.h -- the game flow's accessors as the rest of the game reaches them
#pragma once

#include <cstdint>

class CPlayerData;

// The game flow's event data; the bookkeeping reads the current event's value.
struct CEventData {
    int32_t m_iCurrentValue;
};

// Each answers 0 or null without a game.
CPlayerData* Game_GetMyPlayerData();
int32_t Game_IsICCardUser();
int32_t Game_GetCpuBattle();
int32_t Game_GetSequence();
CEventData* Game_GetEventData();
int32_t Game_IsBattleSurvival(); // battle type 1
int32_t Game_IsBattleType2();
// The national-mode flag, which the call clears.
int32_t Game_TakeNationalFlag();

// What the accessors answer until the game flow exists (tests set it).
struct GameStandIn {
    bool exists = false;
    CPlayerData* myPlayer = nullptr;
    int32_t icCardUser = 0;
    int32_t cpuBattle = 0;
    int32_t sequence = 0;
    CEventData* eventData = nullptr;
    int32_t battleType = 0;
    int32_t nationalFlag = 0;
};
GameStandIn& Game_StandIn();
