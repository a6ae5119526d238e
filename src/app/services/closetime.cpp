// closetime.cpp -- the closing-time task: status from the operator's setting, the notice, the forced end
#include "app/services/closetime.h"

#include "app/config/configmgr.h"
#include "app/links.h"
#include "app/modecontrol.h"
#include "network/system/net_time.h"

namespace {

// Works out once per Update how many seconds are left until the store closes and turns them into a
// status, which Draw then acts on. The closing time comes from the operator's configuration and is
// compared on a clock whose day ends at 06:59, so hours past midnight still belong to the evening
// before. Draw shows a countdown or notice through the general bar and, in the last stage, steps
// ForceEnd through pausing and ending a running game. Update must run before Draw for the status
// and m_iRest to be current, and it also rewinds ForceEnd's step when the last stage begins.
CCloseTimeCtrl* g_pCloseTime;

constexpr int32_t kNoticePart = 12;
constexpr int32_t kNoClosingHour = 31;
constexpr int32_t kForceEndSeconds = 300;
constexpr int32_t kPlayEndSeconds = 1200;
constexpr int32_t kNoticeSeconds = 1800;
constexpr int32_t kEndPauseFrames = 120;
constexpr int32_t kHidden = -1;

// Sequences in which the notice is never shown.
bool NoticeHiddenIn(int32_t sequence, int32_t mode)
{
    switch (sequence) {
    // The start sequence hides the notice only when a play is under way; in attract the notice may
    // stay up.
    case GAMESEQ_START: return mode != MODE_ATTRACT;
    case GAMESEQ_MCNAMEENTRY:
    case GAMESEQ_MCCHRSELECT:
    case GAMESEQ_GAMEOVER:
    case GAMESEQ_GAMEOVER2:
    case GAMESEQ_NOCONTGAMEOVER:
    case GAMESEQ_SHOP4PGAMEOVER: return true;
    default: return false;
    }
}

// Sequences during which the card is still being made and must not be cut short.
bool InCardMaking(int32_t sequence)
{
    // ForceEnd asks this to decide whether the closing sequence may save the card.
    return sequence == GAMESEQ_MAKECARD || sequence == GAMESEQ_MCNAMEENTRY || sequence == GAMESEQ_MCPROFILEENTRY ||
           sequence == GAMESEQ_MCCHRSELECT;
}

} // namespace

void CloseTime_Create(PnTask* parent) { g_pCloseTime = new CCloseTimeCtrl(parent); }

int32_t CloseTime_GetStatus() { return g_pCloseTime != nullptr ? g_pCloseTime->m_iStatus : CLOSETIME_NONE; }

CCloseTimeCtrl* CloseTime_Get() { return g_pCloseTime; }

CCloseTimeCtrl::~CCloseTimeCtrl()
{
    // The pointer is cleared only if it still names this task, so deleting an older task leaves a
    // newer one registered.
    if (g_pCloseTime == this) {
        g_pCloseTime = nullptr;
    }
    KillChildren();
}

void CCloseTimeCtrl::Update()
{
    CNetTimeValue now;
    now.SetNow();
    NetTm tm = now.GetLocalTm();
    m_iHour = tm.hour;
    m_iMinute = tm.min;
    m_iSecond = tm.sec;
    m_iWeekday = tm.wday;
    // 00:45 on Sunday becomes 24:45 on Saturday, so it is measured against Saturday's closing
    // time. Without the shift the rest would jump by a day at midnight.
    if (m_iHour <= 6) {
        m_iHour += 24;
        m_iWeekday = m_iWeekday == 0 ? 6 : m_iWeekday - 1;
    }

    const ConfigData* config = CConfigMgr::GetConfigData();
    // Without configuration data the settings read last stay in force. Byte 0 of the copy is the
    // type, byte 1 the time for all days, bytes 2 to 8 the times by weekday.
    if (config != nullptr) {
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(config);
        for (int32_t i = 0; i < 9; i++) {
            m_Setting[i] = bytes[20 + i];
        }
    }
    m_iClosingType = m_Setting[0];
    // A type other than 0 or 1 keeps this hour and so ends in the no-closing branch below.
    int32_t hour = kNoClosingHour, minute = 39;
    if (m_iClosingType == 0) {
        CConfigMgr::DecodeCloseTime(m_Setting[1], &hour, &minute);
    } else if (m_iClosingType == 1) {
        CConfigMgr::DecodeCloseTime(m_Setting[2 + m_iWeekday], &hour, &minute);
    }
    if (hour >= kNoClosingHour) {
        m_uClosingHour = uint8_t(hour > 255 ? 255 : hour);
        m_uClosingMinute = 0;
        m_iStatus = CLOSETIME_NONE;
        // m_iRest is not updated on this path, so it means something only while the status is not
        // NONE.
        return;
    }
    m_uClosingHour = uint8_t(hour);
    m_uClosingMinute = uint8_t(minute);
    // Closing at 25:00 with the clock at 24:45:00 gives 90000 - 89100 = 900 seconds, which is
    // PLAYEND. Past closing the rest turns negative and stays in the FORCEEND range until the day
    // changes at 07:00.
    m_iRest = hour * 3600 + minute * 60 - (m_iHour * 3600 + m_iMinute * 60 + m_iSecond);
    if (m_iRest < kForceEndSeconds) {
        // The step is rewound only on entering the state; doing it in each Update would restart
        // the pause for ever.
        if (m_iStatus != CLOSETIME_FORCEEND) {
            m_iEndStep = 0;
        }
        m_iStatus = CLOSETIME_FORCEEND;
    } else if (m_iRest < kPlayEndSeconds) {
        m_iStatus = CLOSETIME_PLAYEND;
    } else if (m_iRest < kNoticeSeconds) {
        m_iStatus = CLOSETIME_NOTICE;
    } else {
        m_iStatus = CLOSETIME_NONE;
    }
}

void CCloseTimeCtrl::ShowNotice(int32_t code)
{
    const GeneralBarParam block{code};
    int32_t command = App_Links().GeneralBar_GetPartState(kNoticePart) == 0 ? GENERALBAR_OPEN : GENERALBAR_CHANGE;
    App_Links().GeneralBar_SendCommand(kNoticePart, command, &block);
}

void CCloseTimeCtrl::HideNotice()
{
    // The part is not closed but switched to the hidden value, and nothing is sent if it is not
    // open.
    if (App_Links().GeneralBar_GetPartState(kNoticePart) != 0) {
        const GeneralBarParam block{kHidden};
        App_Links().GeneralBar_SendCommand(kNoticePart, GENERALBAR_CHANGE, &block);
    }
}

void CCloseTimeCtrl::Draw()
{
    int32_t mode = ModeControl_GetMode();
    int32_t sequence = App_Links().Game_GetSequence();
    if (NoticeHiddenIn(sequence, mode)) {
        HideNotice();
        return;
    }
    // The base is added to the codes shown during a game, so the same seconds give different codes
    // with and without the genre ball display.
    int32_t base = App_Links().ScrDspMgr_GetGenreBallDsp() != nullptr ? 20000 : 10000;
    switch (m_iStatus) {
    case CLOSETIME_FORCEEND:
        // A game showing its result or saving is not interrupted. ForceEnd is not called
        // meanwhile, so its step and frame count stand still.
        if (mode != MODE_GAME || App_Links().Game_IsResultBusy() || sequence == GAMESEQ_CARDSAVE ||
            sequence == GAMESEQ_COMMITSERV) {
            ShowNotice(0);
        } else {
            ForceEnd(base);
        }
        break;
    case CLOSETIME_PLAYEND:
        if (mode == MODE_ATTRACT) {
            ShowNotice(0);
        } else if (mode == MODE_GAME) {
            // Counts down to the forced end: a rest of 1199 shows base + 900, a rest of 300 shows
            // base + 1. ForceEnd then continues with base itself.
            ShowNotice(base + m_iRest - (kForceEndSeconds - 1));
        }
        break;
    case CLOSETIME_NOTICE:
        if (mode == MODE_ATTRACT) {
            // Runs from 600 at a rest of 1799 down to 1 at 1200, the last second before PLAYEND.
            ShowNotice(m_iRest - (kPlayEndSeconds - 1));
        } else {
            HideNotice();
        }
        break;
    default: HideNotice(); break;
    }
}

void CCloseTimeCtrl::ForceEnd(int32_t base)
{
    switch (m_iEndStep) {
    case 0:
        App_Links().Game_TaskPause();
        ShowNotice(base);
        m_iEndFrames = 0;
        m_iEndStep = 1;
        break;
    case 1: {
        // Passes 1 to 120 only wait; the 121st goes on.
        if (++m_iEndFrames <= kEndPauseFrames) {
            break;
        }
        App_Links().Game_TaskResume();
        const GeneralBarParam block{};
        App_Links().GeneralBar_SendCommand(1, GENERALBAR_CLOSE, &block);
        App_Links().GeneralBar_SendCommand(2, GENERALBAR_CLOSE, &block);
        App_Links().ChrTrunkMgr_End();
        // Read before the next sequence is set, because the card check below needs the one being
        // interrupted.
        int32_t sequence = App_Links().Game_GetSequence();
        App_Links().Game_SetNextSequence(GAMESEQ_CLOSEEND);
        // The card of this play has not been written yet: the closing sequence saves it first.
        if (App_Links().Game_IsICCardUser() && !App_Links().IcCardMgr_IsWriteDone() && !InCardMaking(sequence) &&
            App_Links().LocalEventCtrl_GetActiveEvent(nullptr) == 0) {
            App_Links().Game_SetCloseSave(1);
        }
        // Step 2 falls to the default case, so the ending runs once per entry into FORCEEND.
        m_iEndStep = 2;
        HideNotice();
        break;
    }
    default: break;
    }
}
