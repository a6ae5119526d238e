// netcheckmgr.cpp -- NetCheckMgr: one network down at a time, from the request through the dialog,
// the daredazuv-down report and the switch to a local match, to the resume; and CNetWatchTimer
#include "game/netcheckmgr.h"
#include "game/netcheckmgr_task.h"

#include <cstdio>
#include <cstring>

#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/dialog/sysdialog.h"
#include "app/errors/errlog.h"
#include "framework/task/pntask.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/partysession.h"
#include "netcmd/netkinds.h"
#include "network/system/net_time.h"
#include "system/netmgr.h"

namespace {

// clang-format off
const char* const kReasonNames[NETDOWN_REASON_COUNT] = {
    "SESSION", "SSNREF", "SSNSEND", "SSNOPEN", "SSNCLOSE", "SSNDROPPED", "SSNREFREQ", "TRAINING", "LEAGUE",
    "TOURNAMENT", "VSTUTORIAL", "VSINTRO", "VSRESULT", "VSEND", "QUIZID", "QUIZ", "QUIZ_SEQTIMEOUT", "PARTYJOIN",
    "PTSSNQUIT", "PTSSNDROP", "PTSSNREF", "PTSSNREFREQ",
};
// clang-format on

constexpr int32_t kMessageMax = 256; // 255 characters and the terminator

// "[yyyy/mm/dd-hh/mm/ss]" of now, Japan time.
void Stamp(char* out, size_t size)
{
    // The month and day come zero-based, so one is added to each: mon 0 and mday0 0 print as
    // 01/01. With a four-digit year the text is 21 characters plus the terminator, which fits the
    // callers' 32 bytes.
    CNetTimeValue now;
    now.SetNow();
    const NetTm t = now.GetLocalTm();
    snprintf(out, size, "[%04d/%02d/%02d-%02d/%02d/%02d]", t.year, t.mon + 1, t.mday0 + 1, t.hour, t.min, t.sec);
}

} // namespace

NetCheckMgr* g_pNetCheckMgr = nullptr;

void NetCheckMgr::Request(int32_t reason, int32_t code)
{
    // The latch stays set until ResetManager clears it, so the reason and code of the first
    // failure survive, and one down is logged and counted once however many network steps fail
    // after it.
    if (m_DownRequested == 1) {
        return;
    }
    m_DownRequested = 1;
    m_Reason = reason;
    m_DownCode = code;
    char stamp[32];
    Stamp(stamp, sizeof(stamp));
    char message[kMessageMax];
    snprintf(message, sizeof(message), "%s Network Down Request!! : %s", stamp, NetCheckMgr_GetReasonName(reason));
    DebugLog("#### %s #### ", message);
    GameMgr_AddNetDownLog(reason, message);
    GameMgr_AddNetError(message);
    GameMgr2_AddVsDetail(reason, code, message);
    ErrLog_Printf("[NetCheckMgr]%d %d %s", reason, code, message);
    if (reason == NETDOWN_SSNREF || reason == NETDOWN_SSNREFREQ || reason == NETDOWN_PTSSNREF) {
        Game_CountNetError();
    }
}

void NetCheckMgr::ResetManager()
{
    // This only queues state 0; m_State itself is not touched here. Clearing m_DownRequested below
    // is what lets Request accept the next failure. The dialog is not closed here; CloseDialog
    // does that.
    RequestState(0);
    m_Reason = 0;
    m_DownRequested = 0;
    m_DownCode = 0;
    m_RejoinFlag = 0;
    m_ResumePending = 0;
}

void NetCheckMgr::CloseDialog()
{
    // The manager owns the dialog: it is closed before it is deleted, and the pointer is then
    // nulled so that a second call does nothing.
    if (m_pDialog != nullptr) {
        SysDialog_Close(m_pDialog);
        delete m_pDialog;
        m_pDialog = nullptr;
    }
}

const char* NetCheckMgr_GetReasonName(int32_t reason)
{
    return reason >= 0 && reason < NETDOWN_REASON_COUNT ? kReasonNames[reason] : "?";
}

int32_t NetCheckMgr_Kill()
{
    if (g_pNetCheckMgr == nullptr) {
        return 0;
    }
    g_pNetCheckMgr->Kill();
    return 1;
}

void NetCheckMgr_NetworkDownRequest(int32_t reason, int32_t code)
{
    // Without a manager the request is dropped silently, so a watch timer can run out with none
    // present.
    if (g_pNetCheckMgr != nullptr) {
        g_pNetCheckMgr->Request(reason, code);
    }
}

PnTask* NetCheckMgr_Get() { return g_pNetCheckMgr; }

int32_t NetCheckMgr_IsDown() { return g_pNetCheckMgr != nullptr ? g_pNetCheckMgr->m_DownRequested : 0; }

// --- the watch timer

void CNetWatchTimer::Start(int32_t limitSeconds, int32_t netStatus)
{
    // The status is the floor that Check compares against: armed with 3, a later 3 or 4 passes and
    // 2 counts as a drop.
    m_StartNetStatus = netStatus;
    CTimer::Start();
    CTimer::SetLimit(limitSeconds, 0);
}

// The qualifier is needed, since a plain Stop() here would call itself without end.
void CNetWatchTimer::Stop() { CTimer::Stop(); }

int32_t CNetWatchTimer::Check(int32_t reason, char* message, int32_t size)
{
    CTimer::Update();
    // A failure is either the limit passing or the status falling, and both can hold at once. The
    // message is written only on failure, so callers must not read it after a 0.
    const int32_t status = NetMgr_GetNetStatus();
    if (!IsTimeOver() && status >= m_StartNetStatus) {
        return 0;
    }
    char stamp[32];
    Stamp(stamp, sizeof(stamp));
    uint32_t elapsed = 0, limit = 0, ms = 0;
    // Only whole seconds are reported; ms is a throwaway that both calls overwrite.
    GetElapsed(&elapsed, &ms);
    GetLimit(&limit, &ms);
    snprintf(message, size_t(size), "%s NetWork TimeOut [%s] %d, %d, %d, %d, %d", stamp,
             NetCheckMgr_GetReasonName(reason), int32_t(elapsed), int32_t(limit), GetLimitState(), m_StartNetStatus,
             status);
    DebugLog("len  %d", int32_t(strlen(message)));
    DebugLog("#### %s #### ", message);
    return 1;
}

int32_t CNetWatchTimer::CheckTimeOut(int32_t reason)
{
    char message[kMessageMax];
    if (!Check(reason, message, sizeof(message))) {
        return 0;
    }
    const int32_t status = NetMgr_GetNetStatus();
    if (IsTimeOver()) {
        uint32_t limit = 0, ms = 0;
        GetLimit(&limit, &ms);
        // The time-out is raised first, so when the status has dropped too, its limit in seconds
        // is the code kept and the request below is ignored by the latch.
        NetCheckMgr_NetworkDownRequest(reason, int32_t(limit));
        DebugLog("-- NetWork TimeOut!! --");
    }
    if (status < m_StartNetStatus) {
        // The offset tells a drop from a time-out in the code: a fall to status 2 gives 10002,
        // while a 30-second limit gives 30.
        NetCheckMgr_NetworkDownRequest(reason, status + 10000);
        DebugLog("-- Network Status Down %d -> %d --", m_StartNetStatus, status);
    }
    GameMgr_AddNetDownLog(reason, message);
    CTimer::Stop();
    // With the floor at 0, a later check sees no drop for any status of 0 or more until the timer
    // is armed again.
    m_StartNetStatus = 0;
    return 1;
}

int32_t CNetWatchTimer::CheckTimeOutNoSeq(int32_t reason)
{
    char message[kMessageMax];
    if (!Check(reason, message, sizeof(message))) {
        return 0;
    }
    DebugLog("+++ NetWorkDown Sequence is not executed +++");
    const int32_t status = NetMgr_GetNetStatus();
    if (IsTimeOver()) {
        DebugLog("-- NetWork TimeOut!! --");
    }
    if (status < m_StartNetStatus) {
        NetCheckMgr_NetworkDownRequest(reason, status + 10000);
        DebugLog("-- Network Status Down %d -> %d --", m_StartNetStatus, status);
        // The floor follows the status down, so the same drop is not reported twice: armed with 3
        // and fallen to 1, it becomes 1, and only a status below 1 counts next.
        m_StartNetStatus = status;
    }
    CTimer::Stop();
    return 1;
}
