// game.h -- the game flow's sequences and accessors as the game core's services reach them
#pragma once

#include <cstdint>

class CPlayerData;

// Sequence numbers the services look at.
enum GameSequence : int32_t {
    GAMESEQ_START = 0,
    GAMESEQ_CARDSAVE = 1,
    GAMESEQ_COMMITSERV = 2,
    GAMESEQ_MAKECARD = 47,
    GAMESEQ_MCNAMEENTRY = 48,
    GAMESEQ_MCPROFILEENTRY = 49,
    GAMESEQ_MCCHRSELECT = 50,
    GAMESEQ_GAMEOVER = 54,
    GAMESEQ_GAMEOVER2 = 55,
    GAMESEQ_NOCONTGAMEOVER = 56,
    GAMESEQ_SHOP4PGAMEOVER = 58,
    GAMESEQ_CLOSEEND = 60,
};

int32_t Game_GetSequence();
void Game_SetNextSequence(int32_t sequence);
void Game_SetSequenceStep(int32_t step);
int32_t Game_IsResultBusy();
int32_t Game_IsICCardUser();
void Game_PauseTasks();
void Game_ResumeTasks();
// Copies the own player's data; 0 without a game.
int32_t Game_CopyMyPlayerData(CPlayerData* out);
const char* Game_GetMyName();
const char* Game_GetMyPrefName();
const char* Game_GetShopName();
int32_t Game_GetGameType();

// What the accessors answer until the game flow exists (tests set it).
struct GameFlowStandIn {
    int32_t exists = 0;
    int32_t sequence = 0;
    int32_t nextSequence = -1; // last requested
    int32_t sequenceStep = 0;
    int32_t resultBusy = 0;
    int32_t icCardUser = 0;
    int32_t paused = 0;
    int32_t pauseCalls = 0, resumeCalls = 0;
    const CPlayerData* myData = nullptr;
    const char* myName = nullptr;
    const char* prefName = nullptr;
    const char* shopName = nullptr;
    int32_t gameType = 0;
};
GameFlowStandIn& Game_StandIn();
