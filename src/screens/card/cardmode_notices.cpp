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

// The notices that only show a message and then leave: state, message, next state.
struct Notice {
    int32_t state;
    int32_t kind, number;
    int32_t next;
};
const Notice kNotices[] = {
    {CM_MOBILECHECK_NOTICE_HIMO3_1, 2, 41, CM_EXIT},
    {CM_MOBILECHECK_NOTICE_HIMO3_2, 1, 35, CM_EXIT},
    {CM_MOBILECHECK_NOTICE_HIMO4_1, 2, 58, CM_EXIT},
    {CM_MOBILECHECK_NOTICE_HIMO4_2, 1, 34, CM_EXIT},
    {CM_MOBILECHECK_NOTICE_RE0_WARNING, 1, 57, CM_MOBILECHECK_NOTICE_RE0},
};
const Notice* FindNotice(int32_t state)
{
    for (const Notice& n : kNotices) {
        if (n.state == state) {
            return &n;
        }
    }
    return nullptr;
}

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

void CCardMode::EnterNotice()
{
    const auto stopCount = [this] {
        m_bCounting = 0;
        m_fCount = CARDMODE_COUNT_FRAMES;
    };
    m_iStep = 0;
    m_bPropCheckRun = 0;
    if (const Notice* n = FindNotice(m_iState)) {
        OpenDialog(n->kind, n->number);
        return;
    }
    switch (m_iState) {
    case CM_EVENTWARNING:
        ShowMonitor(9);
        OpenDialog(2, 53);
        break;
    case CM_MOBILECHECK_NOTICE:
        stopCount();
        OpenDialog(1, RebootScheduler_IsCountdown() != 0 || RebootScheduler_IsMainteTime() != 0 ? 71 : 39);
        break;
    case CM_MOBILECHECK_NOTICE_HIMO: {
        char name[33] = {};
        memcpy(name, m_PropCheck.m_Text32, sizeof m_PropCheck.m_Text32);
        OpenDialog(1, 32, name);
        stopCount();
        ClosePanel();
        break;
    }
    case CM_MOBILECHECK_NOTICE_HIMO2:
        OpenDialog(1, 33);
        stopCount();
        break;
    case CM_MOBILECHECK_NOTICE_HIMO3:
    case CM_MOBILECHECK_NOTICE_USEDCARD:
        if (m_iState == CM_MOBILECHECK_NOTICE_HIMO3) {
            stopCount();
        }
        if (NetUsable()) {
            m_MobileLink0.Init(0, &m_PlayerData);
            m_bPropCheckRun = 1;
        }
        break;
    case CM_MOBILECHECK_NOTICE_HIMO4PRE:
        stopCount();
        if (NetUsable()) {
            TakeReaderIds();
            m_UserIdLink.Init(&m_PlayerData);
            m_bPropCheckRun = 1;
            m_iStateFrame = 0;
        }
        OpenDialog(1, 5);
        break;
    case CM_MOBILECHECK_NOTICE_HIMO4:
        if (NetUsable()) {
            m_MobileLink1.Init(1, &m_PlayerData);
            m_bPropCheckRun = 1;
        }
        break;
    case CM_MOBILECHECK_NOTICE_RE1:
    case CM_MOBILECHECK_NOTICE_RE2:
        ClosePanel();
        OpenDialog(2, m_iState == CM_MOBILECHECK_NOTICE_RE1 ? 3 : 47);
        StartCardWrite(reinterpret_cast<const uint8_t*>(&m_CardData), 36);
        break;
    case CM_MOBILECHECK_NOTICE_RE3: ClosePanel(); break;
    case CM_MOBILECHECK_NOTICE_RE4:
        OpenDialog(2, 54);
        StartCardWrite(reinterpret_cast<const uint8_t*>(&m_CardData), 37);
        break;
    default: break; // RE0: none
    }
}

// ---- the notices' updates

void CCardMode::UpdateNotice()
{
    const int32_t answer = m_bDialogDone != 0 && m_pDialog != nullptr ? SysDialog_GetAnswer(m_pDialog) : -1;
    // A question's answer: 1 yes, 0 no (the box closed), -1 still open.
    const auto answered = [&](int32_t yes, int32_t no) {
        if (answer < 0) {
            return;
        }
        CloseDialog();
        RequestState(answer == 1 ? yes : no);
    };
    if (const Notice* n = FindNotice(m_iState)) {
        WaitDialogThen(n->next);
        return;
    }
    switch (m_iState) {
    case CM_EVENTWARNING:
        if (m_bDialogDone != 0) {
            CloseDialog();
            DispatchClass(m_iPropClass);
        }
        break;
    case CM_MOBILECHECK_NOTICE: answered(CM_EXIT, CM_USECARDDECIDE1); break;
    case CM_MOBILECHECK_NOTICE_HIMO: answered(CM_MOBILECHECK_NOTICE_HIMO3, CM_MOBILECHECK_NOTICE_HIMO2); break;
    case CM_MOBILECHECK_NOTICE_HIMO2: answered(CM_MOBILECHECK_NOTICE_HIMO3, CM_MOBILECHECK_NOTICE_HIMO4PRE); break;
    case CM_MOBILECHECK_NOTICE_HIMO3:
    case CM_MOBILECHECK_NOTICE_HIMO4:
    case CM_MOBILECHECK_NOTICE_USEDCARD: {
        CLinkCardToMobile& link = m_iState == CM_MOBILECHECK_NOTICE_HIMO4 ? m_MobileLink1 : m_MobileLink0;
        int32_t r = -1;
        if (m_bPropCheckRun != 0) {
            link.Update();
            r = LinkResult(link);
        }
        if (r == 0) {
            break;
        }
        if (m_iState == CM_MOBILECHECK_NOTICE_USEDCARD) {
            RequestState(CM_PLDATASET);
        } else if (m_iState == CM_MOBILECHECK_NOTICE_HIMO3) {
            RequestState(r == 1 ? CM_MOBILECHECK_NOTICE_HIMO3_2 : CM_MOBILECHECK_NOTICE_HIMO3_1);
        } else {
            RequestState(r == 1 ? CM_MOBILECHECK_NOTICE_HIMO4_2 : CM_MOBILECHECK_NOTICE_HIMO4_1);
        }
        break;
    }
    case CM_MOBILECHECK_NOTICE_HIMO4PRE:
        if (m_bPropCheckRun == 0) {
            CloseDialog();
            RequestState(CM_MOBILECHECK_NOTICE_HIMO4_1);
            break;
        }
        m_UserIdLink.Update();
        if (m_iStateFrame <= 60 || m_UserIdLink.GetResult() == 0) {
            break;
        }
        CloseDialog();
        if (m_UserIdLink.GetResult() == 1) {
            DebugLog("HIMO4PRE : [%d]", m_PlayerData.m_iUserId);
            RequestState(CM_MOBILECHECK_NOTICE_HIMO4);
        } else {
            DebugLog("UserID HimoAssign Error!! ");
            RequestState(CM_MOBILECHECK_NOTICE_HIMO4_1);
        }
        break;
    case CM_MOBILECHECK_NOTICE_RE0: {
        memset(g_szReissueCode, 0, sizeof g_szReissueCode);
        if (PasswordLength(m_PropCheck.m_Text16) == 8) {
            memcpy(g_szReissueCode, m_PropCheck.m_Text16, 8);
        }
        m_bReissueOffered = 1;
        RequestState(CM_USECARDDECIDE1);
        break;
    }
    case CM_MOBILECHECK_NOTICE_RE1:
    case CM_MOBILECHECK_NOTICE_RE2:
    case CM_MOBILECHECK_NOTICE_RE4:
        // Written or not (the failure is logged and counted), the card mode ends.
        if (m_iStep == 0 && StepCardWrite() != 0) {
            CloseDialog();
            RequestState(CM_EXIT);
            m_iStep = 2;
        }
        break;
    case CM_MOBILECHECK_NOTICE_RE3:
        RequestState(IcCardMgr_IsKind37() != 0 ? CM_DISCHARGE_TRANSFEREDEVENT : CM_MOBILECHECK_NOTICE_RE4);
        break;
    default: break;
    }
}
