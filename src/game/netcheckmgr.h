// netcheckmgr.h -- the network-down manager: every network failure of a game raised as one request
// with a reason, handled once (pause, dialog, daredazuv-down report, local match, resume); and the
// watch timer that raises such a request when a network step runs out of time
#pragma once

#include <cstdint>

#include "app/misc/stopwatch.h"

class PnTask;

enum NetDownReason : int32_t {
    NETDOWN_SESSION = 0,
    NETDOWN_SSNREF = 1,
    NETDOWN_SSNSEND = 2,
    NETDOWN_SSNOPEN = 3,
    NETDOWN_SSNCLOSE = 4,
    NETDOWN_SSNDROPPED = 5,
    NETDOWN_SSNREFREQ = 6,
    NETDOWN_TRAINING = 7,
    NETDOWN_LEAGUE = 8,
    NETDOWN_TOURNAMENT = 9,
    NETDOWN_VSTUTORIAL = 10,
    NETDOWN_VSINTRO = 11,
    NETDOWN_VSRESULT = 12,
    NETDOWN_VSEND = 13,
    NETDOWN_QUIZID = 14,
    NETDOWN_QUIZ = 15,
    NETDOWN_QUIZ_SEQTIMEOUT = 16,
    NETDOWN_PARTYJOIN = 17,
    NETDOWN_PTSSNQUIT = 18,
    NETDOWN_PTSSNDROP = 19,
    NETDOWN_PTSSNREF = 20,
    NETDOWN_PTSSNREFREQ = 21,
    NETDOWN_REASON_COUNT = 22,
};
// The reason's name as the logs write it; "?" outside the table.
const char* NetCheckMgr_GetReasonName(int32_t reason);

// Down modes: back to a sequence start, local after the daredazuv-down report, local at once,
// resume without a dialog.
enum : int32_t { NETDOWN_MODE_RESTART = 0, NETDOWN_MODE_REPORT = 1, NETDOWN_MODE_LOCAL = 2, NETDOWN_MODE_RESUME = 3 };

// Under the parent when none exists: 1, or 0 when one does.
int32_t NetCheckMgr_Create(PnTask* parent);
// 1, or 0 without an instance.
int32_t NetCheckMgr_Kill();
// The first request is handled until the game resumes; any request meanwhile is dropped.
void NetCheckMgr_NetworkDownRequest(int32_t reason, int32_t code);
// 1 while a request is being handled (tests and the resume).
int32_t NetCheckMgr_IsDown();
// The manager's task, null without one.
PnTask* NetCheckMgr_Get();

// A CTimer armed with a limit and the network status of the moment; its checks raise the
// network-down request when the limit passes or the status falls below the armed one.
class CNetWatchTimer : public CTimer {
public:
    void Start(int32_t limitSeconds, int32_t netStatus);
    void SetStartNetStatus(int32_t status) { m_StartNetStatus = status; }
    void Stop();
    // 0 while all is well; 1 (the timer stopped) when it ran out or the status dropped.
    int32_t CheckTimeOut(int32_t reason);
    // The same, but a time-out alone raises nothing (only a status drop does).
    int32_t CheckTimeOutNoSeq(int32_t reason);

    int32_t m_StartNetStatus = 0;

private:
    // Steps 1 and 2 of both checks: 0 all well, else 1 with the message built.
    int32_t Check(int32_t reason, char* message, int32_t size);
};
