// closetime.h -- the store's closing time: seconds left, the status the screens ask, the notice
// in general-bar part 12 and the forced end of a running game
//
// Status: NONE (30 minutes or more left), NOTICE (< 30: new plays end soon), PLAYEND (< 20: no
// new plays), FORCEEND (< 5, or past: a running game is ended). The business day runs from
// 07:00 to 06:59; 00:00-06:59 count as hours 24-30 of the previous day and its weekday.
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"

enum : int32_t { CLOSETIME_NONE = 0, CLOSETIME_NOTICE = 1, CLOSETIME_PLAYEND = 2, CLOSETIME_FORCEEND = 3 };

class CCloseTimeCtrl : public PnTask {
public:
    explicit CCloseTimeCtrl(PnTask* parent) : PnTask(parent) {}
    // Clears the global pointer and kills the children.
    ~CCloseTimeCtrl() override;
    void Update() override;
    void Draw() override;

    uint8_t m_Setting[9] = {};
    int32_t m_iStatus = CLOSETIME_NONE;
    int32_t m_iRest = 0;
    int32_t m_iHour = 0;
    int32_t m_iMinute = 0;
    int32_t m_iSecond = 0;
    int32_t m_iWeekday = 0;
    int32_t m_iClosingType = 0;
    uint8_t m_uClosingHour = 0;
    uint8_t m_uClosingMinute = 0;
    int32_t m_iEndStep = 0;
    int32_t m_iEndFrames = 0;

private:
    void ShowNotice(int32_t code);
    void HideNotice();
    void ForceEnd(int32_t base);
};

void CloseTime_Create(PnTask* parent);
// The status; NONE when no task exists.
int32_t CloseTime_GetStatus();
CCloseTimeCtrl* CloseTime_Get();
