// game.h -- the game flow's sequences and accessors as the rest of the game reaches them
#pragma once

#include <cstdint>

#include "app/links.h" // GameSequence: the sequence numbers the services look at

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
// Requests a sequence change (the request clears the sub-step word).
void Game_SetNextSequence(int32_t sequence);
void Game_SetSequenceStep(int32_t step);
int32_t Game_IsResultBusy();
// Log "Game : Task Pause!!" / "Game : Task UnPause!!" and set / clear the game tasks' skip bits.
void Game_PauseTasks();
void Game_ResumeTasks();
// Copies the own player's data; 0 without a game.
int32_t Game_CopyMyPlayerData(CPlayerData* out);
const char* Game_GetMyName();
const char* Game_GetMyPrefName();
const char* Game_GetShopName();
// Game type 0-7.
int32_t Game_GetGameType();
// The own player's 980-byte card image into out: 1, or 0 without a game.
int32_t Game_CopyMyCardImage(uint8_t* out);
// The card save step, kept by the game and by the card manager alike (4 idle).
void Game_SetCardSaveStep(int32_t step);
int32_t Game_GetCardSaveStep();

// Members, seats and the match, as the quiz manager's game half reads them.
int32_t Game_GetMyMemberNo();
// The rival member of the current VS entry.
int32_t Game_GetVsRivalNo();
// Display position of a member and member at a display position (0-3).
int32_t Game_MemberNoToPos(int32_t member);
int32_t Game_PosToMemberNo2(int32_t pos);
// The rival seat's player type (0 without a rival) and player data (null without).
int32_t Game_GetRivalPlayerType();
CPlayerData* Game_GetRivalPlayerData();
CPlayerData* Game_GetSeatPlayerData(int32_t seat);
int32_t Game_GetGameLeague();
// The own player's 16-bit counter of the current VS entry.
int32_t Game_GetVsCounter();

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
    int32_t nextSequence = -1; // last requested
    int32_t sequenceStep = 0;
    int32_t resultBusy = 0;
    int32_t paused = 0;
    const char* myName = nullptr;
    const char* prefName = nullptr;
    const char* shopName = nullptr;
    int32_t gameType = 0;
    int32_t cardSaveStep = 4;
    int32_t myMemberNo = 0;
    int32_t vsRivalNo = 0;
    CPlayerData* rivalPlayer = nullptr;
    CPlayerData* seatPlayer[4] = {};
    int32_t gameLeague = 0;
    int32_t vsCounter = 0;
};
GameStandIn& Game_StandIn();
