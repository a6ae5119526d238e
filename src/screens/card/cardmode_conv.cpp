// cardmode_conv.cpp -- the card mode's conversion of a card of an older generation: two questions,
// the card's property on the server, the card id as access code, and the hand-over to the game
// flow's conversion sequences; the version error of a card that cannot be taken over
#include "app/frametimer.h"
#include "devices/iccardmgr.h"
#include "game/game.h"
#include "render/sprites/screenfade.h"
#include "screens/card/cardmode.h"

// The states of one generation, in the order of the first one's numbers.
struct ConvStates {
    int32_t ask, ask2, prop, take, wait, hand, netErr, exit;
    int32_t ask1Number, ask2Number;
    int32_t sequence;
};
namespace {
const ConvStates kConv[2] = {
    {CM_VER1CONV, CM_VER1CONV + 1, CM_VER1CONV + 2, CM_VER1CONV + 3, CM_VER1CONV + 4, CM_VER1CONV + 5, CM_VER1CONV + 6,
     CM_VER1CONV_EXIT, 75, 77, GAMESEQ_VER1CONV_NAME},
    {CM_VER2CONV, CM_VER2CONV + 1, CM_VER2CONV + 2, CM_VER2CONV + 3, CM_VER2CONV + 4, CM_VER2CONV + 5, CM_VER2CONV + 6,
     CM_VER2CONV_EXIT, 74, 76, GAMESEQ_VER2CONV_BIRTH},
};
const ConvStates& ConvOf(int32_t state) { return kConv[state >= CM_VER2CONV ? 1 : 0]; }
} // namespace

bool CCardMode::IsConvState(int32_t state) { return state >= CM_VER1CONV && state <= CM_VER2CONV_EXIT; }

void CCardMode::EnterConv()
{
    if (m_iState == CM_TRANSFER_VER_ERR) {
        CloseDialog();
        OpenDialog(1, 70);
        return;
    }
    const ConvStates& c = ConvOf(m_iState);
    const int32_t s = m_iState;
    if (s == c.ask) {
        if (&c == &kConv[0]) {
            ShowMonitor(CMM_NOTICE); // the first generation's question has the notices' page
        }
        CloseDialog();
        m_bDialogDone = 0;
        OpenDialog(1, c.ask1Number);
    } else if (s == c.ask2) {
        CloseDialog();
        m_bDialogDone = 0;
        if (NetUsable()) {
            OpenDialog(1, c.ask2Number);
        }
    } else if (s == c.prop) {
        m_bPropCheckRun = 0;
        if (NetUsable()) {
            m_PropCheck.Init(CurrentCardId(), &m_PlayerData);
            m_bPropCheckRun = 1;
        }
        m_iStep = 0;
    } else if (s == c.take) {
        CloseDialog();
        if (s == kConv[0].take || NetUsable()) {
            if (s == kConv[1].take) {
                OpenDialog(1, 64); // stays open until the hand-over
            }
            m_PlayerData.m_iAccessCode = CurrentCardId();
            m_PlayerData.m_iCardKind = 1;
            Game_SetMyPlayerData(&m_PlayerData);
        }
    } else if (s == c.wait) {
        m_iStep = 10;
        m_fExitTimer = 0.0f;
    } else if (s == c.hand) {
        CloseDialog();
    } else if (s == c.netErr) {
        CloseDialog();
        OpenDialog(2, 59);
    } else if (s == c.exit) {
        ClosePanel();
    }
}

void CCardMode::UpdateConv()
{
    const int32_t answer = m_bDialogDone != 0 && m_pDialog != nullptr ? SysDialog_GetAnswer(m_pDialog) : -1;
    const auto answered = [&](int32_t yes, int32_t no) {
        if (answer >= 0) {
            CloseDialog();
            RequestState(answer == 1 ? yes : no);
        }
    };
    if (m_iState == CM_TRANSFER_VER_ERR) {
        WaitDialogThen(CM_VER1CONV_EXIT);
        return;
    }
    const ConvStates& c = ConvOf(m_iState);
    const int32_t s = m_iState;
    if (s == c.ask) {
        answered(c.exit, c.ask2);
    } else if (s == c.ask2) {
        if (m_pDialog == nullptr) {
            RequestState(c.netErr);
        } else {
            answered(c.exit, c.prop);
        }
    } else if (s == c.prop) {
        if (m_bPropCheckRun == 0) {
            RequestState(c.netErr);
            return;
        }
        if (m_iStep == 0) {
            m_PropCheck.Update();
            if (m_PropCheck.m_iStep != 4) {
                return;
            }
            m_iPropResult = m_PropCheck.m_iResult == 1 ? 1 : -1;
            CardPropertyInput in{};
            in.a = m_PropCheck.m_aProperty[0];
            in.b = m_PropCheck.m_aProperty[1];
            in.c = m_PropCheck.m_aProperty[2];
            in.writeDone = IcCardMgr_IsWriteDone();
            in.dataReady = IcCardMgr_AreBothCardsRead();
            in.twoLocked = IcCardMgr_IsTwoCardsOk();
            in.storeStatus = 1;
            m_iPropClass = ComputePropertyClass(in);
            m_iStep = 1;
            return;
        }
        if ((m_iPropClass & 127) == 3) {
            RequestState(CM_MOBILECHECK_NOTICE_RE1);
        } else {
            RequestState(m_iPropResult < 0 ? c.netErr : c.take);
        }
    } else if (s == c.take) {
        RequestState(c.wait);
    } else if (s == c.wait) {
        if (m_fExitTimer == 0.0f) {
            ClosePanel();
            CloseMonitor(1);
        }
        m_fExitTimer += FrameTimer_GetFrameDelta();
        if (m_fExitTimer > CARDMODE_CLOSE_FRAMES && m_iStep == 10) {
            m_iStep = 11;
            SetState(c.hand);
            ScreenFade_Start(1, 1, 4.0f);
        }
    } else if (s == c.hand) {
        if (&c == &kConv[1]) {
            Game_SetMyPlayerData(&m_PlayerData);
        }
        Game_SetNextSequence(c.sequence);
    } else if (s == c.netErr) {
        WaitDialogThen(c.exit);
    } else if (s == c.exit) {
        RequestState(CM_EXIT);
    }
}
