// cardmode_conv.cpp -- the card mode's conversion of a card of an older generation: two questions,
// the card's property on the server, the card id as access code, and the hand-over to the game
// flow's conversion sequences; the version error of a card that cannot be taken over
#include "devices/iccardmgr.h"
#include "game/game.h"
#include "render/sprites/screenfade.h"
#include "screens/card/cardmode.h"

// The states of one generation a step leads to, its questions and its sequence.
struct ConvStates {
    int32_t ask2, prop, take, netErr, exit;
    int32_t ask1Number, ask2Number;
    int32_t sequence;
};
namespace {
const ConvStates kConv[2] = {
    {CM_VER1CONV_10, CM_VER1CONV_15, CM_VER1CONV_20, CM_VER1CONV_NETERR, CM_VER1CONV_EXIT, 75, 77,
     GAMESEQ_VER1CONV_NAME},
    {CM_VER2CONV_10, CM_VER2CONV_15, CM_VER2CONV_20, CM_VER2CONV_NETERR, CM_VER2CONV_EXIT, 74, 76,
     GAMESEQ_VER2CONV_BIRTH},
};
const ConvStates& ConvOf(int32_t state) { return kConv[state >= CM_VER2CONV ? 1 : 0]; }
} // namespace

// The first question; the first generation's has the notices' page.
void CCardMode::EnterConvAsk()
{
    if (&ConvOf(State()) == &kConv[0]) {
        ShowMonitor(CMM_NOTICE);
    }
    CloseDialog();
    m_bDialogDone = 0;
    OpenDialog(1, ConvOf(State()).ask1Number);
}

void CCardMode::UpdateConvAsk()
{
    const ConvStates& c = ConvOf(State());
    AnswerThen(c.exit, c.ask2);
}

// The second question: asked only with the network up, else the network's error.
void CCardMode::EnterConvAsk2()
{
    CloseDialog();
    m_bDialogDone = 0;
    if (NetUsable()) {
        OpenDialog(1, ConvOf(State()).ask2Number);
    }
}

void CCardMode::UpdateConvAsk2()
{
    const ConvStates& c = ConvOf(State());
    if (m_pDialog == nullptr) {
        RequestState(c.netErr);
    } else {
        AnswerThen(c.exit, c.prop);
    }
}

void CCardMode::EnterConvProp()
{
    m_bPropCheckRun = 0;
    if (NetUsable()) {
        m_PropCheck.Init(CurrentCardId(), &m_PlayerData);
        m_bPropCheckRun = 1;
    }
    m_iStep = 0;
}

void CCardMode::UpdateConvProp()
{
    const ConvStates& c = ConvOf(State());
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
}

// The card id as the access code (the second generation's only with the network up, its message
// open until the hand-over).
void CCardMode::EnterConvTake()
{
    CloseDialog();
    if (State() == kConv[0].take || NetUsable()) {
        if (State() == kConv[1].take) {
            OpenDialog(1, 64);
        }
        m_PlayerData.m_iAccessCode = CurrentCardId();
        m_PlayerData.m_iCardKind = 1;
        Game_SetMyPlayerData(&m_PlayerData);
    }
}

// The hand-over's wait: the panel and the monitor close; the row's frames, then the hand-over.
void CCardMode::EnterConvWait()
{
    m_iStep = 10;
    ClosePanel();
    CloseMonitor(1);
}

void CCardMode::EnterConvHand()
{
    ScreenFade_Start(1, 1, 4.0f);
    CloseDialog();
}

void CCardMode::UpdateConvHand()
{
    const ConvStates& c = ConvOf(State());
    if (&c == &kConv[1]) {
        Game_SetMyPlayerData(&m_PlayerData);
    }
    Game_SetNextSequence(c.sequence);
}

void CCardMode::EnterConvExit() { ClosePanel(); }
