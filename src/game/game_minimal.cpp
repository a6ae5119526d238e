// game_minimal.cpp -- least versions of the game flow's accessors
#include <cstring>
#include <initializer_list>

#include "devices/iccardmgr.h"
#include "game/game.h"
#include "game/matchstandin.h"
#include "game/partysession.h"
#include "game/player/playerdata.h"
#include "graphics/core/jbrandom.h"
#include "host/log/vqlog.h"

namespace {
GameStandIn g_game;

void Record(const char* name, std::initializer_list<int32_t> args)
{
    MatchCall c{name, {}, ""};
    int32_t i = 0;
    for (int32_t a : args) {
        if (i < 6) {
            c.args[i++] = a;
        }
    }
    Match_StandIn().calls.push_back(c);
}

int32_t SeatIndex(int32_t s) { return s >= 0 && s < 4 ? s : 0; }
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

// Minimal: the session's number while it holds one.
int32_t Game_GetMyMemberNo()
{
    const int32_t own = PartySession_GetMyMemberNo();
    if (PartySession_IsSessionOpen() && own >= 0 && own <= 3) {
        return own;
    }
    return g_game.exists ? g_game.myMemberNo : 0;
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
int32_t Game_IsGameMaster() { return g_game.exists ? g_game.gameMaster : 0; }
// Minimal:
int32_t Game_IsPartyMaster() { return PartySession_IsPartyMaster(); }
// Minimal:
int32_t Game_GetSeatPlayerType(int32_t seat) { return g_game.exists ? g_game.seatPlayerType[SeatIndex(seat)] : 0; }
// Minimal:
uint64_t Game_GetPartySeed() { return g_game.exists ? g_game.partySeed : 0; }

// Minimal:
uint64_t Game_SetPartySeed(uint64_t seed)
{
    if (g_game.exists) {
        g_game.partySeed = seed;
    }
    return seed;
}

// Minimal: records the seat.
void Game_SetSeatProfile(int32_t seat, const CPlayerProfile*) { Record("Game_SetSeatProfile", {seat}); }
// Minimal: records the call.
void Game_ApplyPlayerParam(int32_t seat, int32_t packed) { Record("Game_ApplyPlayerParam", {seat, packed}); }

// Minimal: records the call.
int32_t Game_AddLeagueAnswerTime(int32_t entrant, int32_t value)
{
    Record("Game_AddLeagueAnswerTime", {entrant, value});
    return g_game.exists ? g_game.gameType : 0;
}

// Minimal: records the length and the first bytes.
void Game_MergeLeagueTable(const uint8_t* data, int32_t length)
{
    Record("Game_MergeLeagueTable", {length, length > 0 ? data[0] : -1});
}

// Minimal: the rotation; the pair table of DOUBLES is the game flow's.
int32_t Game_MemberNoToPos(int32_t member)
{
    if (!g_game.exists) {
        return member % 4;
    }
    return ((SeatIndex(member) - Game_GetMyMemberNo()) % 4 + 4) % 4;
}

// Minimal:
int32_t Game_GetMyStoreId() { return g_game.exists ? g_game.storeId : 0; }
// Minimal:
int32_t Game_GetMyCabinetNo() { return g_game.exists ? g_game.cabinetNo : 0; }
// Minimal: records the call.
void Game_CountNetError() { Record("Game_CountNetError", {}); }
// Minimal: the pause of the stand-in.
void Game_TaskPause() { Game_PauseTasks(); }
// Minimal: the resume of the stand-in.
void Game_TaskResume() { Game_ResumeTasks(); }
// Minimal: until the game's own table of the screens holds the local-event control.
int32_t Game_IsLocalEventSet(int32_t list) { return list == 0 || list == 1 ? g_game.localEventSet[list] : 0; }

// Minimal: the own record's member number; records the table's id, count and own member.
void Game_SetPartyMembers(const PartyMemberTable* table)
{
    if (g_game.exists && g_game.myPlayer != nullptr && table->OwnMember >= 0) {
        g_game.myPlayer->m_iTerminalNo = table->OwnMember;
    }
    Record("Game_SetPartyMembers", {table->SessionId, table->MemberCount, table->OwnMember});
}

// Minimal: the seat's shown type becomes CPU.
void Game_SetSeatCpu(int32_t seat)
{
    g_game.seatPlayerType[SeatIndex(seat)] = 3;
    Record("Game_SetSeatCpu", {seat});
}

// Minimal: one draw of the synchronised generator, kept for the tests.
void Game_SetupCpuSeats()
{
    g_game.cpuSeatDraw = int32_t(jbRandomInt(1000));
    Record("Game_SetupCpuSeats", {g_game.cpuSeatDraw});
}

// Minimal: the stand-in's answer.
int32_t Game_IsNecessaryMember(int32_t member) { return g_game.exists ? g_game.necessary[SeatIndex(member)] : 0; }
// Minimal: records the call.
void Game_NetDownToLocal() { Record("Game_NetDownToLocal", {}); }
// Minimal: records the call.
void Game_NetDownChangeToLocal() { Record("Game_NetDownChangeToLocal", {}); }

// Minimal: the stand-in's answer.
int32_t Game_ResumeStep(int32_t flag)
{
    Record("Game_ResumeStep", {flag});
    return g_game.exists ? g_game.resumeStep : 1;
}

// Minimal: the stand-in's answer.
int32_t Game_CheckRestart()
{
    Record("Game_CheckRestart", {});
    return g_game.exists ? g_game.checkRestart : 0;
}

// Minimal:
void Game_SetResumeMode(int32_t mode)
{
    if (g_game.exists) {
        g_game.resumeMode = mode;
    }
}

// Minimal:
int32_t Game_GetBattleType() { return g_game.exists ? g_game.battleType : 0; }

// Minimal: the rotation; the pair table of DOUBLES is the game flow's.
int32_t Game_PosToMemberNo(int32_t pos)
{
    if (!g_game.exists) {
        return pos % 4;
    }
    return (Game_GetMyMemberNo() + SeatIndex(pos)) % 4;
}

// Minimal: see the header.
CPlayerData* Game_GetPosPlayerData(int32_t pos)
{
    if (!g_game.exists || pos < 0 || pos > 3) {
        return nullptr;
    }
    return pos == 0 ? g_game.myPlayer : g_game.seatPlayer[Game_PosToMemberNo(pos)];
}

// Minimal: until the game's own table reaches the limited special match.
int32_t Game_GetSpecialMatchNo() { return g_game.exists ? g_game.specialMatch : 0; }

// Minimal:
int32_t Game_GetVsRivalNo() { return g_game.exists ? g_game.vsRivalNo : 0; }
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
