// gamemgr_access.cpp -- what the quiz, the quiz screen, the party channel and CGame read of the
// running one-against-one manager and hand to it: its presence, the rule object and flags, the
// command ring's input, the mode ends, the genre choices received, the music
#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/errors/errlog.h"
#include "app/frametimer.h"
#include "app/links.h"
#include "game/cgame.h"
#include "game/gamemgr_task.h"
#include "game/partysession.h"
#include "game/quizfinish.h"
#include "game/tutorialstate.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "quizdata/quizmgr.h"
#include "render/sprites/screenfade.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "system/netmgr.h"
#include <cstring>

namespace {

bool IsMember(int32_t m) { return m >= 0 && m <= 3; }

} // namespace

GameMgr* g_pGameMgr = nullptr;

int32_t g_GameMgrModeEnd[GMMODE_COUNT][4] = {};

int32_t GameMgr_Exists() { return g_pGameMgr != nullptr ? 1 : 0; }

// The genre window (a screen) asks; the manager shows the board in its next update.
void GameMgr_ShowGenreBoard()
{
    if (g_pGameMgr != nullptr) {
        g_pGameMgr->m_GenreBoardRequest = 1;
    }
}

// The versus intro (a screen) stored both genres; the manager makes its ball queue in its next update.
void GameMgr_RequestBallQueue()
{
    if (g_pGameMgr != nullptr) {
        g_pGameMgr->m_BallQueueRequest = 1;
    }
}

void GameMgr_PushCommand(int32_t word0, int32_t param2, int32_t param3, int32_t param4, int32_t param5)
{
    GameMgr* m = g_pGameMgr;
    if (m == nullptr) {
        return;
    }
    GameMgrCommand c{};
    c.kind = int32_t(uint32_t(word0) >> 24);
    c.param1 = word0 & 0xFFFFFF;
    c.param2 = param2;
    c.param3 = param3;
    c.param4 = param4;
    c.param5 = param5;
    if (c.kind == GMCMD_MODE && (c.param1 < 0 || c.param1 >= GMMODE_COUNT)) {
        DebugLog("GameMgr : command with mode %d dropped", c.param1);
        return;
    }
    c.stamp.SetTimerNow();
    PartySession_GetMemberTime(&c.delay, Game_GetMyMemberNo());
    if (GameMgrCommand* slot = m->m_CmdRing.Reserve()) {
        *slot = c;
        m->m_CmdRing.Commit();
    }
    m->m_Step = GMSTEP_COMMAND;
}

void GameMgr_RecvModeEnd(int32_t member, int32_t mode)
{
    if (g_pGameMgr == nullptr) {
        return;
    }
    if (!IsMember(member) || mode < 0 || mode >= GMMODE_COUNT) {
        DebugLog("GameMgr : mode end %d of member %d dropped", mode, member);
        return;
    }
    g_GameMgrModeEnd[mode][member] = 1;
}

const void* GameMgr_GetRuleObject() { return g_pGameMgr != nullptr ? g_pGameMgr->m_RuleObject : nullptr; }

int32_t GameMgr_GetRuleFlag() { return g_pGameMgr != nullptr ? g_pGameMgr->m_RuleFlag : 0; }

int32_t GameMgr_GetStateFlag() { return g_pGameMgr != nullptr ? g_pGameMgr->m_StateFlag : 0; }

void GameMgr::PlayVsBgm(int32_t second)
{
    const int32_t type = Game_GetGameType();
    const int32_t vs = Game_GetVsNo();
    int32_t bgm = -1;
    switch (type) {
    case GAMETYPE_LEAGUE: bgm = vs >= 0 && vs <= 2 ? 119 : -1; break;
    case GAMETYPE_TOURNAMENT: bgm = vs == 0 ? 75 : vs == 1 ? 114 : 119; break;
    case GAMETYPE_REMATCH:
        if (ScoreLimitReached()) {
            return;
        }
        bgm = second != 0 ? 106 : Game_IsBattleType2() != 0 ? 114 : 53;
        break;
    case GAMETYPE_SHOP2P: {
        static const int32_t kShop[3] = {119, 119, 114};
        bgm = m_VsIndex >= 0 && m_VsIndex <= 2 ? kShop[m_VsIndex] : -1;
        break;
    }
    case GAMETYPE_EVENT: bgm = 119; break;
    default: break;
    }
    if (bgm < 0) {
        return;
    }
    SoundMgr_StopBgm();
    SoundMgr_PlayBgm(bgm);
    m_Bgm = bgm;
    m_BgmStarts += 1;
}

void GameMgr_SetMissFlag()
{
    if (g_pGameMgr != nullptr) {
        g_pGameMgr->m_MissFlag = 1;
    }
}

void GameMgr_PlayBgm(int32_t force, int32_t second)
{
    if (g_pGameMgr != nullptr && (force != 0 || Tutorial_IsRunning() == 0)) {
        g_pGameMgr->PlayVsBgm(second);
    }
}

// The quiz screen's name for the VS music: the reach is the second tune.
void GameMgr_PlayMatchBgm(int32_t force, int32_t reach) { GameMgr_PlayBgm(force, reach); }

void GameMgr_RecvGenreSelect(int32_t member, int32_t genre)
{
    GameMgr* m = g_pGameMgr;
    if (m == nullptr) {
        return;
    }
    if (member < 0 || member > 3 || genre < 0 || genre > GENRE_NONE) {
        DebugLog("GameMgr : genre %d of member %d dropped", genre, member);
        return;
    }
    if (member == Game_GetVsRivalNo()) {
        m->m_GenreB = genre;
    }
}

void GameMgr_RecvGenreReady(int32_t member)
{
    GameMgr* m = g_pGameMgr;
    if (m == nullptr) {
        return;
    }
    if (member < 0 || member > 3) {
        DebugLog("GameMgr : genre ready of member %d dropped", member);
        return;
    }
    if (member == Game_GetVsRivalNo() && m->m_Mode == GMMODE_GENRESELECT) {
        m->m_GenreReady = 1;
    }
}
