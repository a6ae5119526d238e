// netchecktask.cpp -- NetCheckMgr's task: the down sequence from the request through the dialog,
// the choice of the mode that follows, the resume
#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/dialog/sysdialog.h"
#include "app/errors/errlog.h"
#include "framework/task/pntask.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/netcheckmgr.h"
#include "game/netcheckmgr_task.h"
#include "game/partysession.h"
#include "netcmd/netkinds.h"
#include "network/system/net_time.h"
#include "quiz/game/quizplaymgr.h"
#include "screens/notices/notices.h"
#include "system/netmgr.h"
#include <cstdio>
#include <cstring>

namespace {

// Where a restart (down mode 0) goes on, by game type.
int32_t RestartSequence(int32_t gameType, int32_t sequence)
{
    switch (gameType) {
    case GAMETYPE_SHOP2P: return GAMESEQ_STOREFIGHTSTART;
    case GAMETYPE_SHOP4P:
    case GAMETYPE_FOUR: return GAMESEQ_FOURSTART;
    case GAMETYPE_EVENT: return GAMESEQ_EVENTSTART;
    // Doubles is the one type that looks at the current sequence: a stop in GAMESEQ_DOUBLESSTART
    // goes on in the training, a stop anywhere else goes on in the versus sequence.
    case GAMETYPE_DOUBLES: return sequence == GAMESEQ_DOUBLESSTART ? GAMESEQ_DOUBLESTRAINING : GAMESEQ_DOUBLESVS;
    case GAMETYPE_LEAGUE: return GAMESEQ_LEAGUESTARTINTRO;
    // -1 tells ResumeAction to leave the next sequence as it is.
    default: return -1;
    }
}

// The game's resume mode for a match going on locally: 3 for the four-player kinds.
int32_t LocalResumeMode()
{
    const int32_t type = Game_GetGameType();
    // Doubles counts as a four-player game except in GAMESEQ_DOUBLESSTART, so the same game type
    // yields 1 there and 3 in its later sequences.
    const bool four = type == GAMETYPE_SHOP4P || type == GAMETYPE_FOUR ||
                      (type == GAMETYPE_DOUBLES && Game_GetSequence() != GAMESEQ_DOUBLESSTART);
    return four ? 3 : 1;
}

// The quiz manager's event entry (its game half sits beside the game flow).
void QuizEvent(int32_t type, int32_t value) { QuizMgr_Event(type, value, 0, 0); }
constexpr int32_t kDialogNetDown = 13;

// Takes the place of kDialogNetDown only in a doubles game whose session ended with down code 1.
constexpr int32_t kDialogPartnerDown = 71;

constexpr int32_t kDialogValue = 3000;

// Game_ResumeStep calls in the frame of a resume without a dialog; the rest follow frame by frame.
constexpr int32_t kResumeStepsAtOnce = 8;

} // namespace

void NetCheckMgr::Draw()
{
    if (m_pDialog != nullptr) {
        SysDialog_Draw(m_pDialog);
    }
}

NetCheckMgr::~NetCheckMgr()
{
    CloseDialog();
    // The request holds the address of m_SatlDown, a member of this object, so it has to be
    // withdrawn before the memory goes.
    NetMgr_CancelRequest(NETREQ_DAREDAZUV_DOWN, &m_SatlDown);
    if (g_pNetCheckMgr == this) {
        g_pNetCheckMgr = nullptr;
    }
}

// Picks how play goes on from the reason and the running sequence. A dialog of 0 means that none
// is opened. For example, NETDOWN_PTSSNDROP with down code 1 in a doubles versus game gives
// NETDOWN_MODE_LOCAL and dialog 71; the same drop in GAMESEQ_EVENT gives NETDOWN_MODE_RESTART and
// dialog 13.
void NetCheckMgr::ChooseMode(int32_t* mode, int32_t* dialog) const
{
    const int32_t seq = Game_GetSequence();
    *dialog = kDialogNetDown;
    if (m_Reason == NETDOWN_TRAINING) {
        *mode = NETDOWN_MODE_RESTART;
    } else if (m_Reason == NETDOWN_PTSSNQUIT || m_Reason == NETDOWN_PTSSNDROP) {
        if (seq == GAMESEQ_STOREFIGHT || seq == GAMESEQ_EVENT) {
            *mode = NETDOWN_MODE_RESTART;
        } else if (seq == GAMESEQ_TRAINING && LocalEventCtrl_IsEventSet(0)) {
            *mode = NETDOWN_MODE_RESUME;
            *dialog = 0;
        } else if (Game_GetGameType() == GAMETYPE_DOUBLES) {
            *mode = seq == GAMESEQ_DOUBLESTRAINING ? NETDOWN_MODE_RESTART : NETDOWN_MODE_LOCAL;
            *dialog = m_DownCode == 1 ? kDialogPartnerDown : kDialogNetDown;
        } else {
            *mode = NETDOWN_MODE_LOCAL;
        }
    } else {
        // For the remaining reasons these five sequences start over; any other, such as
        // GAMESEQ_FOURGAME, reports the loss and then resumes through Game_ResumeStep.
        const bool restart = seq == GAMESEQ_TRAINING || seq == GAMESEQ_STOREFIGHT || seq == GAMESEQ_EVENT ||
                             seq == GAMESEQ_DOUBLESSTART || seq == GAMESEQ_DOUBLESTRAINING;
        *mode = restart ? NETDOWN_MODE_RESTART : NETDOWN_MODE_REPORT;
    }
}

// Run from state 0 when a down was requested. It leaves in one of three ways: a resume without a
// dialog, finished here or left pending in state 0; a report to the server, awaited in state 1; or
// local play, which goes straight to state 2.
void NetCheckMgr::DownSequence()
{
    DebugLog("NetWorkDown Sequence Start !");
    if (m_Reason == NETDOWN_TRAINING) {
        m_RejoinFlag = 2;
    }
    int32_t dialog = 0;
    ChooseMode(&m_DownMode, &dialog);
    if (dialog != 0) {
        m_pDialog = new CSysDialog();
        SysDialog_Open(m_pDialog, 2, dialog, kDialogValue, nullptr, 0);
    }
    if (m_DownMode == NETDOWN_MODE_RESUME) {
        Game_SetResumeMode(LocalResumeMode());
        int32_t done = 0;
        for (int32_t i = 0; i < kResumeStepsAtOnce && done == 0; ++i) {
            // The 1 stands for an answered dialog, the same value StepResume passes when there is
            // no dialog.
            done = Game_ResumeStep(1);
        }
        if (done == 0) {
            m_ResumePending = 1; // the steps go on in the next frames, never in a loop of one frame
            return;
        }
        ResumeAction(false);
        ResetManager();
        DebugLog("ReJoin Flag %d", m_RejoinFlag);
        return;
    }
    Game_TaskPause();
    if (m_DownMode == NETDOWN_MODE_RESTART || m_DownMode == NETDOWN_MODE_REPORT) {
        CConfigMgr::CountNetworkDown();
        // Cleared before the request goes out, because state 1 moves on as soon as it reads 1 and
        // a value left from an earlier report would end the wait at once.
        m_SatlDown.Result = 0;
        m_SatlDown.StoreId = Game_GetMyStoreId();
        m_SatlDown.CabinetNo = Game_GetMyCabinetNo();
        if (NetMgr_RequestObj(NETREQ_DAREDAZUV_DOWN, &m_SatlDown) == -1) {
            m_SatlDown.Result = 1; // no network manager: nobody to tell
        }
        RequestState(1);
    } else {
        CConfigMgr::CountNetworkDown();
        // Nothing is reported in local mode, so state 1 with its wait for the answer is skipped.
        Game_SetResumeMode(LocalResumeMode());
        RequestState(2);
    }
    DebugLog("ReJoin Flag %d", m_RejoinFlag);
}

// Sets what the game does after the interruption. Both the dialogless paths and StepResume call it
// before ResetManager, since it still reads m_DownMode and m_Reason.
void NetCheckMgr::ResumeAction(bool fromDialog)
{
    const int32_t seq = Game_GetSequence();
    const int32_t type = Game_GetGameType();
    if (m_DownMode == NETDOWN_MODE_RESTART) {
        const int32_t next = RestartSequence(type, seq);
        if (next >= 0) {
            Game_SetNextSequence(next);
        }
        return;
    }
    if (seq == GAMESEQ_FOURGAME || seq == GAMESEQ_GAME) {
        // Event 8 goes out once for each seat without a human: with humans in seats 0 and 2 it is
        // raised for 1 and 3.
        for (int32_t n = 0; n < 4; ++n) {
            if (!PartySession_IsHumanMember(n)) {
                QuizEvent(8, n);
            }
        }
        if (Game_IsPartyMaster() == 1) {
            QuizEvent(9, 0);
        }
        if (m_Reason == NETDOWN_PTSSNREF || m_Reason == NETDOWN_PTSSNREFREQ) {
            QuizEvent(10, 0);
        }
    }
    if (type == GAMETYPE_DOUBLES && seq == GAMESEQ_DOUBLESSTART) {
        // After a dialogless resume the doubles start sequence simply carries on; only the path
        // through the dialog moves it to the training.
        if (fromDialog) {
            Game_SetNextSequence(GAMESEQ_DOUBLESTRAINING);
        }
    } else if (seq == GAMESEQ_REMATCH) {
        Game_SetNextSequence(GAMESEQ_REMATCHRECOVER);
    }
}

void NetCheckMgr::StepResume()
{
    // Without a dialog the answer counts as given, so the game's side alone decides when play
    // resumes.
    const int32_t a = m_pDialog == nullptr ? 1 : SysDialog_Update(m_pDialog);
    int32_t b = 0;
    if (m_DownMode == NETDOWN_MODE_RESTART) {
        b = Game_CheckRestart();
    } else if (m_DownMode == NETDOWN_MODE_REPORT || m_DownMode == NETDOWN_MODE_LOCAL) {
        b = Game_ResumeStep(a);
    }
    // Both sides must be ready: the dialog answered and the game's restart or resume step
    // finished. Game_TaskResume undoes the Game_TaskPause of DownSequence.
    if (a != 0 && b == 1) {
        Game_TaskResume();
        DebugLog("GameStart");
        ResumeAction(true);
        CloseDialog();
        ResetManager();
    } else if (b == -1) {
        // The game's step failed, so state 1 carries out the change to local play again once
        // m_SatlDown.Result is 1. The dialog stays open meanwhile.
        RequestState(1);
    }
}

void NetCheckMgr::Phase1Pre()
{
    // A requested state takes effect here, at the start of the next call, so a step never changes
    // the state it is running in.
    if (m_StateChanged) {
        m_PrevState = m_State;
        m_State = m_NextState;
        m_StateChanged = 0;
    }
    switch (m_State) {
    case 0:
        // Tested before the request flag, so that a resume spread over several frames is not
        // started again by DownSequence.
        if (m_ResumePending) {
            if (Game_ResumeStep(1) != 0) {
                ResumeAction(false);
                ResetManager();
            }
        } else if (m_DownRequested == 1) {
            DownSequence();
        }
        break;
    case 1:
        DebugLog("SatlDown Flag %d", m_SatlDown.Result);
        // Holds until the report is answered, or was marked as answered because it could not be
        // requested; only then is the network mode switched off.
        if (m_SatlDown.Result == 1) {
            NetMgr_SetMode(0);
            if (m_DownMode == NETDOWN_MODE_RESTART) {
                Game_NetDownToLocal();
            } else {
                Game_NetDownChangeToLocal();
            }
            RequestState(2);
        }
        break;
    case 2: StepResume(); break;
    default: break;
    }
}

int32_t NetCheckMgr_Create(PnTask* parent)
{
    // One manager at a time: a second call creates nothing and returns 0.
    if (g_pNetCheckMgr != nullptr) {
        return 0;
    }
    g_pNetCheckMgr = new NetCheckMgr(parent);
    return 1;
}
