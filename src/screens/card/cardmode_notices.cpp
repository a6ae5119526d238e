// cardmode_notices.cpp -- the card mode's dispatch on the card property (MOBILECHECK, the event
// warning), the notice of a property that could not be read, the mobile-link questions, the
// card-password and transferred-card notices and the marks they write
#include <cstring>

#include "app/debuglog.h"
#include "app/services/reboot.h"
#include "devices/iccardmgr.h"
#include "game/game.h"
#include "screens/card/cardmode.h"

namespace {

// The questions: the state, and the states of its yes and its no.
struct Question {
    int32_t state, yes, no;
};
const Question kQuestions[] = {
    {CM_MOBILECHECK_NOTICE, CM_EXIT, CM_USECARDDECIDE1},
    {CM_MOBILECHECK_NOTICE_HIMO, CM_MOBILECHECK_NOTICE_HIMO3, CM_MOBILECHECK_NOTICE_HIMO2},
    {CM_MOBILECHECK_NOTICE_HIMO2, CM_MOBILECHECK_NOTICE_HIMO3, CM_MOBILECHECK_NOTICE_HIMO4PRE},
};

// The length of the card password in the 16-byte field: pairs of bytes while both are non-zero,
// a pair whose second byte is zero counting one.
int32_t PasswordLength(const char* text)
{
    int32_t n = 0;
    for (int32_t i = 0; i + 1 < 16; i += 2) {
        if (text[i] == 0) {
            break;
        }
        if (text[i + 1] == 0) {
            ++n;
            break;
        }
        n += 2;
    }
    return n;
}

// A link transaction's answer: 0 pending, 1 linked, -1 failed.
int32_t LinkResult(const CLinkCardToMobile& link) { return link.m_iStep != 4 ? 0 : link.m_iResult == 1 ? 1 : -1; }

} // namespace

// ---- MOBILECHECK (68) and the class table

void CCardMode::UpdateMobileCheck()
{
    if (Game_IsOfflineMode() != 0) {
        ShowMonitor(9);
        RequestState(m_bNewCard != 0 ? CM_USECARDDECIDE1 : CM_PLDATASET);
        return;
    }
    if (m_bPropCheckRun == 0 || m_iPropResult < 0) {
        ShowMonitor(9);
        RequestState(m_bNewCard != 0 ? CM_MOBILECHECK_NOTICE : CM_PLDATASET);
        return;
    }
    if (m_iPropResult == 0) {
        return;
    }
    if (m_iPropClass >= 128) {
        RequestState(CM_EVENTWARNING);
        return;
    }
    DispatchClass(m_iPropClass);
}

void CCardMode::DispatchClass(int32_t c)
{
    m_iPropClass = c & 127;
    ShowMonitor(9);
    const bool isNew = m_bNewCard != 0;
    switch (m_iPropClass) {
    case 0: RequestState(isNew ? CM_USECARDDECIDE1 : CM_PLDATASET); break;
    case 1: RequestState(isNew ? CM_USECARDDECIDE1 : CM_MOBILECHECK_NOTICE_HIMO); break;
    case 2:
        if (isNew) {
            IcCardMgr_SetReissueCode(uint32_t(m_PropCheck.m_iLastValue));
            RequestState(CM_MOBILECHECK_NOTICE_RE0_WARNING);
        } else {
            RequestState(CM_MOBILECHECK_NOTICE_USEDCARD);
        }
        break;
    case 3: RequestState(CM_MOBILECHECK_NOTICE_RE1); break;
    case 4: RequestState(CM_MOBILECHECK_NOTICE_RE2); break;
    case 5: RequestState(CM_MOBILECHECK_NOTICE_RE3); break;
    case 8: RequestState(CM_TRANSFER_VER_ERR); break;
    default:
        // A class the rule does not make: the property is treated as unreadable.
        DebugLog("CARD PROPERTY CLASS UNKNOWN [%d]", m_iPropClass);
        RequestState(CM_MOBILECHECK_NOTICE);
        break;
    }
}

// ---- the notices' entries

void CCardMode::BeginNotice()
{
    m_iStep = 0;
    m_bPropCheckRun = 0;
}

namespace {
// The count-down stands still while the player reads a notice.
void StopCount(CCardMode& s)
{
    s.m_bCounting = 0;
    s.m_fCount = CARDMODE_COUNT_FRAMES;
}
} // namespace

void CCardMode::EnterNoticeMessage()
{
    BeginNotice();
    OpenStateMessage();
}

void CCardMode::EnterEventWarning()
{
    BeginNotice();
    ShowMonitor(9);
    OpenDialog(2, 53);
}

void CCardMode::EnterMobileNotice()
{
    BeginNotice();
    StopCount(*this);
    OpenDialog(1, RebootScheduler_IsCountdown() != 0 || RebootScheduler_IsMainteTime() != 0 ? 71 : 39);
}

void CCardMode::EnterHimo()
{
    BeginNotice();
    char name[33] = {};
    memcpy(name, m_PropCheck.m_Text32, sizeof m_PropCheck.m_Text32);
    OpenDialog(1, 32, name);
    StopCount(*this);
    ClosePanel();
}

void CCardMode::EnterHimo2()
{
    BeginNotice();
    OpenDialog(1, 33);
    StopCount(*this);
}

void CCardMode::EnterMobileLink()
{
    BeginNotice();
    if (State() == CM_MOBILECHECK_NOTICE_HIMO3) {
        StopCount(*this);
    }
    if (NetUsable()) {
        if (State() == CM_MOBILECHECK_NOTICE_HIMO4) {
            m_MobileLink1.Init(1, &m_PlayerData);
        } else {
            m_MobileLink0.Init(0, &m_PlayerData);
        }
        m_bPropCheckRun = 1;
    }
}

void CCardMode::EnterHimo4Pre()
{
    BeginNotice();
    StopCount(*this);
    if (NetUsable()) {
        TakeReaderIds();
        m_UserIdLink.Init(&m_PlayerData);
        m_bPropCheckRun = 1;
    }
    OpenDialog(1, 5);
}

void CCardMode::EnterReMark()
{
    BeginNotice();
    if (State() == CM_MOBILECHECK_NOTICE_RE4) {
        OpenDialog(2, 54);
        StartCardWrite(reinterpret_cast<const uint8_t*>(&m_CardData), 37);
        return;
    }
    ClosePanel();
    OpenDialog(2, State() == CM_MOBILECHECK_NOTICE_RE1 ? 3 : 47);
    StartCardWrite(reinterpret_cast<const uint8_t*>(&m_CardData), 36);
}

void CCardMode::EnterRe3()
{
    BeginNotice();
    ClosePanel();
}

// ---- the notices' updates

bool CCardMode::AnswerThen(int32_t yes, int32_t no)
{
    const int32_t answer = m_bDialogDone != 0 && m_pDialog != nullptr ? SysDialog_GetAnswer(m_pDialog) : -1;
    if (answer < 0) {
        return false;
    }
    CloseDialog();
    RequestState(answer == 1 ? yes : no);
    return true;
}

void CCardMode::UpdateQuestion()
{
    for (const Question& q : kQuestions) {
        if (q.state == State()) {
            AnswerThen(q.yes, q.no);
        }
    }
}

void CCardMode::UpdateEventWarning()
{
    if (m_bDialogDone != 0) {
        CloseDialog();
        DispatchClass(m_iPropClass);
    }
}

void CCardMode::UpdateMobileLink()
{
    CLinkCardToMobile& link = State() == CM_MOBILECHECK_NOTICE_HIMO4 ? m_MobileLink1 : m_MobileLink0;
    int32_t r = -1;
    if (m_bPropCheckRun != 0) {
        link.Update();
        r = LinkResult(link);
    }
    if (r == 0) {
        return;
    }
    if (State() == CM_MOBILECHECK_NOTICE_USEDCARD) {
        RequestState(CM_PLDATASET);
    } else if (State() == CM_MOBILECHECK_NOTICE_HIMO3) {
        RequestState(r == 1 ? CM_MOBILECHECK_NOTICE_HIMO3_2 : CM_MOBILECHECK_NOTICE_HIMO3_1);
    } else {
        RequestState(r == 1 ? CM_MOBILECHECK_NOTICE_HIMO4_2 : CM_MOBILECHECK_NOTICE_HIMO4_1);
    }
}

// The user id for the link: its answer is taken once the row's frames have passed.
void CCardMode::UpdateHimo4Pre()
{
    if (m_bPropCheckRun == 0) {
        CloseDialog();
        RequestState(CM_MOBILECHECK_NOTICE_HIMO4_1);
        return;
    }
    m_UserIdLink.Update();
    if (!RowOver() || m_UserIdLink.GetResult() == 0) {
        return;
    }
    CloseDialog();
    if (m_UserIdLink.GetResult() == 1) {
        DebugLog("HIMO4PRE : [%d]", m_PlayerData.m_iUserId);
        RequestState(CM_MOBILECHECK_NOTICE_HIMO4);
    } else {
        DebugLog("UserID HimoAssign Error!! ");
        RequestState(CM_MOBILECHECK_NOTICE_HIMO4_1);
    }
}

void CCardMode::UpdateRe0()
{
    memset(g_szReissueCode, 0, sizeof g_szReissueCode);
    if (PasswordLength(m_PropCheck.m_Text16) == 8) {
        memcpy(g_szReissueCode, m_PropCheck.m_Text16, 8);
    }
    m_bReissueOffered = 1;
    NextState();
}

// Written or not (the failure is logged and counted), the card mode ends.
void CCardMode::UpdateReMark()
{
    if (m_iStep == 0 && StepCardWrite() != 0) {
        CloseDialog();
        NextState();
        m_iStep = 2;
    }
}

void CCardMode::UpdateRe3()
{
    RequestState(IcCardMgr_IsKind37() != 0 ? CM_DISCHARGE_TRANSFEREDEVENT : CM_MOBILECHECK_NOTICE_RE4);
}
