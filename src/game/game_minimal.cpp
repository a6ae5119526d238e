// game_minimal.cpp -- least versions of the game flow's accessors
#include <cstring>

#include "devices/iccardmgr.h"
#include "game/game.h"
#include "game/player/playerdata.h"
#include "host/log/vqlog.h"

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

// Minimal: records the request; the request clears the sub-step word.
void Game_SetNextSequence(int32_t sequence)
{
    if (g_game.exists) {
        g_game.nextSequence = sequence;
        g_game.sequenceStep = 0;
    }
}

// Minimal: enough for the callers so far.
void Game_SetSequenceStep(int32_t step)
{
    if (g_game.exists) {
        g_game.sequenceStep = step;
    }
}

// Minimal: enough for the callers so far.
int32_t Game_IsResultBusy() { return g_game.exists ? g_game.resultBusy : 0; }

// Minimal: the skip bits are the game tasks'; only the state is kept.
void Game_PauseTasks()
{
    if (g_game.exists) {
        VqPrint("Game : Task Pause!!\n");
        g_game.paused = 1;
    }
}

// Minimal: enough for the callers so far.
void Game_ResumeTasks()
{
    if (g_game.exists) {
        VqPrint("Game : Task UnPause!!\n");
        g_game.paused = 0;
    }
}

// Minimal: copies the test's player data.
int32_t Game_CopyMyPlayerData(CPlayerData* out)
{
    if (!g_game.exists || out == nullptr) {
        return 0;
    }
    if (g_game.myPlayer != nullptr) {
        *out = *g_game.myPlayer;
    }
    return 1;
}

// Minimal: enough for the callers so far.
const char* Game_GetMyName() { return g_game.exists ? g_game.myName : nullptr; }
// Minimal: enough for the callers so far.
const char* Game_GetMyPrefName() { return g_game.exists ? g_game.prefName : nullptr; }
// Minimal: enough for the callers so far.
const char* Game_GetShopName() { return g_game.exists ? g_game.shopName : nullptr; }
// Minimal: enough for the callers so far.
int32_t Game_GetGameType() { return g_game.exists ? g_game.gameType : 0; }

// Minimal: the image of the player record the stand-in holds.
int32_t Game_CopyMyCardImage(uint8_t* out)
{
    const CPlayerData* me = Game_GetMyPlayerData();
    if (me == nullptr || out == nullptr) {
        return 0;
    }
    static_assert(sizeof(me->m_ICCardData) >= ICCARD_IMAGE_SIZE);
    memcpy(out, &me->m_ICCardData, ICCARD_IMAGE_SIZE);
    return 1;
}

// Minimal: the game's copy lives in the stand-in; the manager's is set in any case.
void Game_SetCardSaveStep(int32_t step)
{
    g_game.cardSaveStep = step;
    IcCardMgr_SetSaveStep(step);
}

// Minimal:
int32_t Game_GetCardSaveStep() { return g_game.cardSaveStep; }

// Minimal:
int32_t Game_GetMyMemberNo() { return g_game.exists ? g_game.myMemberNo : 0; }
// Minimal:
int32_t Game_GetVsRivalNo() { return g_game.exists ? g_game.vsRivalNo : 0; }
// Minimal: the rotation from the own member; no pair table of the doubles yet.
int32_t Game_MemberNoToPos(int32_t member) { return g_game.exists ? (member - g_game.myMemberNo) & 3 : member & 3; }
// Minimal: see Game_MemberNoToPos.
int32_t Game_PosToMemberNo2(int32_t pos) { return g_game.exists ? (g_game.myMemberNo + pos) & 3 : pos & 3; }
// Minimal:
CPlayerData* Game_GetRivalPlayerData() { return g_game.exists ? g_game.rivalPlayer : nullptr; }
// Minimal:
int32_t Game_GetRivalPlayerType()
{
    const CPlayerData* rival = Game_GetRivalPlayerData();
    return rival != nullptr ? rival->m_iPlayerType : 0;
}
// Minimal:
CPlayerData* Game_GetSeatPlayerData(int32_t seat)
{
    return g_game.exists && seat >= 0 && seat < 4 ? g_game.seatPlayer[seat] : nullptr;
}
// Minimal:
int32_t Game_GetGameLeague() { return g_game.exists ? g_game.gameLeague : 0; }
// Minimal:
int32_t Game_GetVsCounter() { return g_game.exists ? g_game.vsCounter : 0; }
