// reboot.h -- the daily reboot scheduler: a final countdown armed in attract at the reboot time
// (staggered per store or per cabinet), the reboot notice window and the maintenance window
//
// Times of day are Japan time with the test menu's clock offset. The reboot time is the base
// time plus a stagger of (n mod 900) * 4 seconds: n from the store router's address, or on a
// player terminal from characters 9-12 of the main board id.
#pragma once

#include <cstdint>

#include "app/misc/stopwatch.h"
#include "framework/task/pntask.h"
#include "network/system/net_time.h"

class CRebootScheduler : public PnTask {
public:
    explicit CRebootScheduler(PnTask* parent);
    // Clears the global pointer.
    ~CRebootScheduler() override;
    void Update() override;
    void Draw() override;

    // 1 when the reboot is due, with the seconds left in *seconds (60 at most, 3 when past).
    int32_t CheckRebootDue(int32_t* seconds);
    void UpdateNotice();
    int32_t InCountdownWindow();
    int32_t InMainteWindow();
    void UpdateCountdown();
    void UpdateMainteTime();
    void StartCountdown(int32_t seconds);
    void SetRebootTime(int32_t hhmmss);

    int32_t m_iArmed = 0;
    int32_t m_iNotice = 0;
    int32_t m_iMaintenance = 0;
    int32_t m_iTimeKnown = 0;
    CTimer m_Countdown;
    int32_t m_iMainteStartHour = 4, m_iMainteStartMinute = 0;
    int32_t m_iMainteEndHour = 7, m_iMainteEndMinute = 0;
    int32_t m_iRebootHour = 6, m_iRebootMinute = 30, m_iRebootSecond = 0;
    int32_t m_iNoticeHour = 6, m_iNoticeMinute = 10;
    int32_t m_iShownNotice = -1;
    int32_t m_iDueHour = 0, m_iDueMinute = 0, m_iDueSecond = 0;
    CNetTimeValue m_CreatedAt;
};

void RebootScheduler_Create(PnTask* parent);
int32_t RebootScheduler_IsRebootExec();
int32_t RebootScheduler_IsCountdown();
int32_t RebootScheduler_IsMainteTime();
void RebootScheduler_UpdateCountdown();
void RebootScheduler_UpdateMainteTime();
int32_t RebootScheduler_IsCountdownNow();
int32_t RebootScheduler_IsMainteTimeNow();
int32_t RebootScheduler_InCountdownWindow();
int32_t RebootScheduler_InMainteWindow();
void RebootScheduler_StartCountdown();
// hhmmss of the due reboot time; 63000 without a scheduler.
int32_t RebootScheduler_GetRebootTime();
void RebootScheduler_SetRebootTime(int32_t hhmmss);

CRebootScheduler* RebootScheduler_Get();
// The store router's host name (a setting; the resolver caches its address).
void RebootScheduler_SetRouterHost(const char* host);
