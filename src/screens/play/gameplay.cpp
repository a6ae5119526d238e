// gameplay.cpp -- a credit's play opened, cut into continues and ended: the per-play resets, the
// quiz log roll-over, the play log and the end-of-play summary; the pause of the game tasks
#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/errors/errlog.h"
#include "app/playlog/booklog.h"
#include "app/sysinfo.h"
#include "displays/chara/charaflow.h"
#include "displays/quizscreen/scrdsp.h"
#include "game/cgame.h"
#include "game/gamemgr.h"
#include "game/playlog.h"
#include "game/vsdetaillog.h"
#include "gameparam/cpuparam.h"
#include "gameparam/gameparam.h"
#include "netcmd/netrequest.h"
#include "quizdata/quizmgr.h"
#include "screens/entry/modeselect.h"
#include "screens/items/titles.h"
#include "screens/notices/notices.h"
#include "system/netmgr.h"

namespace {

// m_ContinueCount groups by game type.
constexpr int8_t kContinueGroup[8] = {0, 0, 0, 2, 2, 1, 0, 3};

// Both starts call this after setting m_PlayKind and before the own record takes its start values.
void ResetForPlay()
{
    QuizMgr_ResetForPlay(0);
    CpuParam_ShuffleRows();
}

// Both starts call this after StartGame, so the title functions work on a record that already
// holds the new play's start values.
void ResetTitles(CGame& g)
{
    NickNameMgr_ResetPlay();
    NickNameMgr_RebuildAwardArea(&g.m_MyPlayerData);
    NickNameMgr_RefreshNowTitle(&g.m_MyPlayerData);
    NickNameMgr_CheckTitles(&g.m_MyPlayerData);
    LimitedSpMatch_ResetPlay();
}

// Opens the play log under the own record's ids. PlayLog().Send() in ContinueEnd or GameEnd closes
// what is begun here, so each start needs its end before the next one.
void BeginPlayLog(const CGame& g)
{
    const CPlayerData& me = g.m_MyPlayerData;
    PlayLog().Begin(me.m_iUserId, me.m_iMobileId, Game_RecordTeamId(me));
}

// Gives each play its own quiz log file with the mark as its first text. The last file of a credit
// has no successor to close it, so GameEnd calls BookLog_Close itself.
void RollQuizLog(const char* mark)
{
    BookLog_Open(); // ends the open file with "END" and compresses it first
    BookLog_Printf("%s", mark);
}

} // namespace

// Opens a new credit's play. It is static and works on g_pGame, returning without any effect when
// there is no game. m_PlayState is 1 from the first step here, while ContinueStart raises it only
// at its end.
void CGame::GameStart()
{
    CGame* g = g_pGame;
    if (g == nullptr) {
        return;
    }
    DebugLog("!!!!!!!    GameStart   !!!!!!!!");
    g->m_PlayState = 1;
    ErrLog_FileOpen();
    const int32_t major = g_pGameParam != nullptr ? g_pGameParam->version[0] : 0;
    const int32_t minor = g_pGameParam != nullptr ? g_pGameParam->version[1] : 0;
    // The minor number is printed times ten in three digits: major 1 and minor 5 give "gpv1.050".
    // Without game parameters it reads "gpv0.000".
    ErrLog_Printf("[CGame::GameStart]ver%03d,gpv%1d.%03d", SysInfo_GetVersion(), major, minor * 10);
    g->m_TakeFlag = 0;
    g->m_PlayKind = 0;
    ResetForPlay();
    ModeSelect_SetForcedMode(-1);
    g->m_MyPlayerData.m_iActive = 1;
    g->m_MyPlayerData.SetPlayStart(g->m_TimeBase.m_iSec, 0);
    // The own record's game start: its play day, and the values the play and its result start from
    // (the league group and the bonus tables' row, the rank, power and league at the start, the
    // week of the pro ranking it plays in).
    g->m_MyPlayerData.StartGame(g->m_TimeBase.m_iSec, 0);
    g->m_MatchCpuNum = g->m_MatchFakeCpuNum = 0;
    RollQuizLog("*Start");
    g->m_CpuBattle = 0;
    ResetTitles(*g);
    BeginPlayLog(*g);
    // The game start's own hour counter; the card mode and the game over count their passes of a
    // free play in theirs.
    if (Game_RecordBookFlag(g->m_MyPlayerData)) {
        CConfigMgr::CountGameStart();
    }
}

// Starts the next play of the same credit. ContinueEnd has to run first: it sends the old play's
// log and sets the clock that the start times below are taken from. m_PlayKind becomes 1, or 2 for
// a special continue; 0 is left to GameStart.
void CGame::ContinueStart(int32_t special)
{
    CGame* g = g_pGame;
    if (g == nullptr) {
        return;
    }
    g->m_PlayState = 0;
    DebugLog("!!!!!!!    ContinueStart   !!!!!!!!");
    // The mask keeps the index inside the eight-entry table: type 5 counts in group 1, and a type
    // 13 would land on the same entry.
    ++g->m_ContinueCount[kContinueGroup[g->m_GameType & 7]];
    g->m_PlayKind = special != 0 ? 2 : 1;
    ResetForPlay();
    PlayLog_SetStartTime(uint32_t(g->m_TimeBase.m_iSec));
    g->m_MyPlayerData.SetPlayStart(g->m_TimeBase.m_iSec, 1);
    g->m_MyPlayerData.StartGame(g->m_TimeBase.m_iSec, 1); // the weekly bonuses were paid before it
    PlayerStatus& status = g->m_MyPlayerData.m_ICCardData.m_PlayerStatus;
    // The count is 16 bits wide and wraps, so 65535 is followed by 0.
    status.ContinueNum = uint16_t(status.ContinueNum + 1);
    g->m_MatchCpuNum = g->m_MatchFakeCpuNum = 0;
    RollQuizLog("*Start Cont");
    g->m_CpuBattle = 0;
    ResetTitles(*g);
    ChrTexture_RequestRefresh();
    NetCmd_RequestCleanup();
    BeginPlayLog(*g);
    // A continue has its own counter and leaves the hourly count of new plays as it was; a record
    // without the book flag raises neither.
    if (Game_RecordBookFlag(g->m_MyPlayerData)) {
        CConfigMgr::CountContinueStart();
    }
    // Raised last, so m_PlayState reads 0 for as long as the resets above are running.
    g->m_PlayState = 1;
}

// Ends one play and prepares the next, with m_PlayState 2 marking the gap between them. The quiz
// log stays open here, because ContinueStart rolls it.
void CGame::ContinueEnd()
{
    CGame* g = g_pGame;
    if (g == nullptr) {
        return;
    }
    g->m_PlayState = 2;
    CConfigMgr::CountSpecialQuizCredit(g->m_SpecialQuizUsed);
    g->SendPlayLog();
    PlayLog().Send();
    ErrLog_Printf("[CGame::ContinueEnd]");
    ErrLog_RemoveOld();
    DebugLog("!!!!!!!    ContinueStart0   !!!!!!!!");
    // The new error log is opened here and not in ContinueStart, so its "[CGame::ContinueStart]"
    // line is written before that function runs.
    ErrLog_FileOpen();
    ErrLog_Printf("[CGame::ContinueStart]");
    g->m_TimeBase.SetNow();
    g->m_ZenkokuEntry = 1;
    g->m_EventEntryOk = 1;
    NetMgr_UpdateStatus();
    NetMgr_SetMode(2);
}

// Ends the credit. Unlike ContinueEnd it returns m_PlayState to 0, closes the quiz log and opens
// no further error log.
void CGame::GameEnd()
{
    CGame* g = g_pGame;
    if (g == nullptr) {
        return;
    }
    g->m_PlayState = 0;
    CConfigMgr::CountSpecialQuizCredit(g->m_SpecialQuizUsed);
    NetMgr_SetMode(2);
    BookLog_Close();
    g->SendPlayLog();
    PlayLog().Send();
    ErrLog_Printf("[CGame::GameEnd]");
    ErrLog_RemoveOld();
    DebugLog("!!!!!!!    GameEnd   !!!!!!!!");
}

void Game_GameStart() { CGame::GameStart(); }
void Game_ContinueStart(int32_t special) { CGame::ContinueStart(special); }
void Game_ContinueEnd() { CGame::ContinueEnd(); }
void Game_GameEnd() { CGame::GameEnd(); }

// The end-of-play summary into the VS detail log, once per raise of m_PlayLogPending.
void CGame::SendPlayLog()
{
    if (!m_PlayLogPending) {
        return;
    }
    // Lowered before the summary is built, so a second end of play without a new raise sends
    // nothing.
    m_PlayLogPending = 0;
    int32_t a = 0, m = 0, v = 0, n = 0, winner = -1;
    int32_t figures[4][3] = {};
    VsDetailPlacing placing[4] = {};
    for (int32_t i = 0; i < 4; ++i) {
        // Each placing points at its row of figures, so filling figures[e] later fills placing[e]
        // too. Both arrays are local and valid only until this function returns.
        placing[i].figures = figures[i];
    }
    const CPlayerData& me = m_MyPlayerData;
    if (m_GameType == GAMETYPE_LEAGUE || m_GameType == GAMETYPE_REMATCH) {
        a = Game_RecordSummaryWord(me);
        m = Game_RecordPlayMode(me);
        const int32_t first = Game_RecordResultWord(me, 0), second = Game_RecordResultWord(me, 1);
        // Modes 1 to 3 each pick their own logged value and result word. In the other modes v
        // stays 0 and n is only a flag: first 0 with second 2 gives 0, first 0 with second 1 gives
        // 1.
        switch (m) {
        case 2: v = m_PlayLogValue[0], n = second; break;
        case 3: v = m_PlayLogValue[1], n = second; break;
        case 1: v = m_PlayLogValue[2], n = first; break;
        default: n = first > 0 || second == 1 ? 1 : 0; break;
        }
        if (m_BattleType == 2) {
            for (int32_t i = 0; i < 4; ++i) {
                // The low two bits of m_MemberInfoA choose the slot, so a member with 2 fills
                // placing[2] and figures[2]. The four members need different values, or a later
                // one overwrites an earlier one.
                const int32_t e = m_MemberInfoA[i] & 3;
                placing[e].memberId = m_League.GetMeetRound(i);
                int32_t diff = 0;
                m_League.GetWinLoss(i, &figures[e][0], &figures[e][1], &figures[e][2], &diff);
                placing[e].value1 = m_MemberInfoC[i];
                placing[e].value2 = m_MemberInfoD[i];
                if (m_MemberResult[i] == 0) {
                    winner = m_League.GetMeetRound(i);
                }
            }
        }
    } else if (m_GameType == GAMETYPE_SHOP2P) {
        // Result 1 makes the winner 0 (the own side), 0 makes it 1 (the opponent), and other
        // results give 2. Figures 1 to 3 belong to slot 0 and 4 to 6 to slot 1.
        const int32_t result = StoreFight_GetFigure(0);
        winner = result == 1 ? 0 : (result != 0 ? 2 : 1);
        for (int32_t k = 0; k < 3; ++k) {
            figures[0][k] = StoreFight_GetFigure(1 + k);
            figures[1][k] = StoreFight_GetFigure(4 + k);
        }
        placing[1].memberId = 1;
        placing[0].value1 = StoreFight_GetFigure(7);
        placing[1].value1 = StoreFight_GetFigure(8);
    }
    // Sent for the other game types too, then with zero figures and winner -1.
    VsDetailLog().Send(a, m, v, n, winner, placing);
}

// The pause bits are added to the task flags, so flags set for other reasons survive.
// Game_TaskResume mirrors these calls one for one in the same order; a part paused here needs its
// counterpart there.
void Game_TaskPause()
{
    if (g_pGame == nullptr) {
        return;
    }
    DebugLog("Game : Task Pause!!");
    g_pGame->OrTaskFlags(GAME_TASK_PAUSE_BITS);
    QuizMgr_Pause();
    ChrMgr_Pause();
    ScrDspMgr_Suspend();
    GameMgr_PauseHook();
    ChrTrunk_Pause();
}

void Game_TaskResume()
{
    if (g_pGame == nullptr) {
        return;
    }
    DebugLog("Game : Task UnPause!!");
    g_pGame->ClearTaskFlags(GAME_TASK_PAUSE_BITS);
    QuizMgr_Resume();
    ChrMgr_Resume();
    ScrDspMgr_Resume();
    GameMgr_ResumeHook();
    ChrTrunk_Resume();
}
