// cardmode_check.cpp -- the card mode's start panel and coin wait, the notices of a card found at
// start-up, the check of an inserted card (kind byte, data edition, property on the server,
// penalty), the rejections that eject a card with its message, and the exits to the attract mode
#include <cstring>

#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/modecontrol.h"
#include "app/services/credit.h"
#include "app/services/reboot.h"
#include "devices/iccardmgr.h"
#include "devices/touchpanel.h"
#include "displays/ingame/guide.h"
#include "displays/ingame/guidemgr.h"
#include "displays/widgets/generalbar.h"
#include "displays/widgets/modetv.h"
#include "game/game.h"
#include "render/sprites/screenfade.h"
#include "resource/soundmgr.h"
#include "screens/attract/advertise.h"
#include "screens/card/cardmode.h"
#include "screens/events/eventstage.h"
#include "screens/gameover/gameover.h"
#include "screens/screentask.h"

namespace {

void PlaySe(const char* path, int32_t row, int32_t column)
{
    SoundMgr_PlayPort(SoundMgr_GetPortSe(), path, row, column, 512.0f, 0);
}
const char* OkNg(int32_t r) { return r != 0 ? "OK" : "NG"; }

// The 980 bytes of a reader slot's image into a card record (false when the reader has none).
bool CopyImage(CICCardData* card, int32_t other)
{
    const uint8_t* image = IcCardMgr_ReadData(other, 0);
    if (image == nullptr) {
        return false;
    }
    memcpy(static_cast<void*>(card), image, sizeof *card);
    return true;
}
// A current image: valid, or a 2.7 image upgraded in place.
bool IsCurrent(CICCardData* card)
{
    card->UpdateVersion();
    return card->IsValid() != 0;
}

} // namespace

// ---- state 0, START

void CCardMode::EnterStart()
{
    m_bCounting = 1;
    m_fCount = CARDMODE_COUNT_FRAMES;
    m_PlayerData.Clear();
    m_PlayerData.m_ICCardData.Reset();
}

// ---- the start panel's steps

namespace {

// The start panel's steps by their numbers: a step's frames, the step after, what it does each
// frame and as its frames end. The cancel's three delays and the renewal's and the password's
// delay go on once 30 frames have passed, counted from the frame of the touch. The steps of 0 frames
// wait for a clip's end, a card in the reader, a touch or the coins.
const ScreenPhase<CCardMode> kStartSteps[] = {
    {CARDSTART_CARD, "card", 0.0f, CARDSTART_BUTTONS, &CCardMode::CardShown},
    {CARDSTART_BUTTONS, "buttons", 0.0f, CARDSTART_GUEST, &CCardMode::StartButtons},
    {CARDSTART_GUEST, "guest", 0.0f, CARDSTART_COINS, &CCardMode::GuestPressed},
    {CARDSTART_COINS, "coins", 0.0f, CARDSTART_PAID, &CCardMode::WaitForCoins},
    {CARDSTART_PAID, "paid", 0.0f, CARDSTART_STARTED, &CCardMode::GuestPaid},
    {CARDSTART_CANCEL, "cancel", AtFrames(CARDMODE_DELAY_FRAMES), CARDSTART_CANCEL_BUTTONS, nullptr},
    {CARDSTART_CANCEL_BUTTONS, "cancel buttons", AtFrames(CARDMODE_DELAY_FRAMES), CARDSTART_CANCEL_DONE, nullptr,
     nullptr, &CCardMode::StartButtonsBack},
    {CARDSTART_CANCEL_DONE, "cancel done", AtFrames(CARDMODE_DELAY_FRAMES), CARDSTART_BUTTONS, nullptr, nullptr,
     &CCardMode::StartCancelled},
    {CARDSTART_STARTED, "started", 0.0f, CARDSTART_STARTED, nullptr},
    {CARDSTART_RENEW, "renew", AtFrames(CARDMODE_DELAY_FRAMES), CARDSTART_RENEW_CLOSED, nullptr, nullptr,
     &CCardMode::ClosePanel},
    {CARDSTART_RENEW_CLOSED, "renew closed", 0.0f, CARDSTART_RENEW_CLOSED, &CCardMode::RenewOrPasswordClosed},
    {CARDSTART_PASSWORD, "password", AtFrames(CARDMODE_DELAY_FRAMES), CARDSTART_PASSWORD_CLOSED, nullptr, nullptr,
     &CCardMode::ClosePanel},
    {CARDSTART_PASSWORD_CLOSED, "password closed", 0.0f, CARDSTART_PASSWORD_CLOSED, &CCardMode::RenewOrPasswordClosed},
};

} // namespace

void CCardMode::UpdateStart()
{
    if (m_iMainteKind != 0) {
        m_bCounting = 0;
        m_fCount = CARDMODE_COUNT_FRAMES;
        if (m_bDialogDone != 0) {
            m_bCounting = 1;
            CloseDialog();
            m_iMainteKind = 0;
        }
        return;
    }
    RunSteps(kStartSteps);
}

// The guest's game starts: the panel's work is done.
void CCardMode::GuestStart()
{
    StartGuestGame();
    m_fCount = CARDMODE_COUNT_FRAMES;
    ChangeStep(CARDSTART_STARTED);
    GuideMgr_FadeOut();
}

void CCardMode::CardShown()
{
    if (SpriteEnded(CMS_CARD) != 0) {
        StepOn();
    }
}

void CCardMode::StartButtons()
{
    if (m_iRwInit == 0 && m_iRwState != 0 && m_iRwState != 1 && m_bStartPressed == 0) {
        PlaySe("se/IC_Card.adx", 2, 277);
        for (int32_t n : {CMS_GUEST, CMS_RENEW, CMS_PASSWORD}) {
            InactiveButton(n);
        }
        ShowMonitor(9);
        m_bCounting = 0;
        m_fCount = CARDMODE_COUNT_FRAMES;
        ChangeStep(CARDSTART_STARTED);
        RequestState(CM_CARDCHECK);
        GuideMgr_FadeOut();
        return;
    }
    const int32_t id = ButtonTouched();
    switch (id) {
    case -1: break;
    case CMT_GUEST: {
        const int32_t unlock = IcCardMgr_RequestUnlock();
        DebugLog("CARD UNLOCK1 RESULT [%s]", OkNg(unlock));
        m_bStartPressed = 1;
        PressButton(CMS_GUEST);
        ChangeStep(CARDSTART_GUEST);
        PlaySe("se/20_Kettei.adx", 2, 22);
        GuideMgr_FadeOut();
        InactiveButton(CMS_RENEW);
        InactiveButton(CMS_PASSWORD);
        GuideMgr_FadeIn(5);
        m_iChoice = 0;
        break;
    }
    case CMT_RENEW:
    case CMT_PASSWORD: {
        const bool renew = id == CMT_RENEW;
        m_bCounting = 0;
        m_bStartPressed = 1;
        GuideMgr_FadeOut();
        PressButton(renew ? CMS_RENEW : CMS_PASSWORD);
        InactiveButton(CMS_GUEST);
        InactiveButton(renew ? CMS_PASSWORD : CMS_RENEW);
        ChangeStep(renew ? CARDSTART_RENEW : CARDSTART_PASSWORD);
        PlaySe("se/20_Kettei.adx", 2, 22);
        m_iChoice = renew ? 3 : 4;
        break;
    }
    default: TouchPanel_Release(0); break;
    }
}

void CCardMode::GuestPressed()
{
    if (SpriteEnded(CMS_GUEST) == 0) {
        return;
    }
    if (Credit_IsFreePlay() != 0 || Credit_IsEnough(0, 0) == 2) {
        GuestStart();
        return;
    }
    StepOn();
    ShowCoinPanel(m_iChoice == 0 ? 1 : 0);
    m_iTvMode = 1;
    m_bCancelable = 1;
    ShowCancelButton();
    WaitForCoins(); // on in the same frame
}

void CCardMode::WaitForCoins()
{
    if (Credit_IsEnough(0, 0) == 2) {
        GuideMgr_FadeOut();
        ClosePanel();
        ChangeStep(CARDSTART_PAID);
        return;
    }
    if (const int32_t id = ButtonTouched(); id == CMT_CANCEL && m_bCancelable != 0 && m_fCount > 0.0f) {
        m_bCancelable = 0;
        m_bCounting = 0;
        CSprite* cancel = m_Sprites.GetSprite(CMS_CANCEL);
        if (cancel != nullptr) {
            cancel->SetClip(8);
            cancel->SetFrame(0.0f);
            cancel->SetNextClip(9);
        }
        ChangeStep(CARDSTART_CANCEL);
        PlaySe("se/Cancel.adx", 2, 217);
        GuideMgr_FadeOut();
        m_iChoice = -1;
        m_iTvMode = 0;
    } else if (id >= 0) {
        TouchPanel_Release(0);
    }
}

void CCardMode::GuestPaid()
{
    if (SpriteVisible(CMS_CARD) == 0) {
        GuestStart();
    }
}

void CCardMode::StartButtonsBack()
{
    for (int32_t n : {CMS_PASSWORD, CMS_GUEST, CMS_RENEW}) {
        ComeUpButton(n);
    }
    ShowMonitor(2);
}

void CCardMode::StartCancelled()
{
    m_bStartPressed = 0;
    m_bCounting = 1;
    GuideMgr_FadeIn(5);
    const int32_t lock = IcCardMgr_RequestLock();
    DebugLog("CARD LOCK Z RESULT [%s]", OkNg(lock));
}

void CCardMode::RenewOrPasswordClosed()
{
    if (SpriteEnded(CMS_RENEW) != 0) {
        SetState(m_Step.Phase() == CARDSTART_RENEW_CLOSED ? CM_TRANSFER_PRE : CM_PASSWORD_PRE);
        ShowCancelButton();
    }
}

void CCardMode::StartGuestGame()
{
    // A card play that fell back to a guest play (its registration or write failed) has paid.
    if (m_bGameStarted == 0) {
        Credit_Pay(0, 0);
    }
    m_bGameStarted = 1;
    m_PlayerData.PrepareGuest(0);
    Game_SetMyPlayerData(&m_PlayerData);
    CConfigMgr::SetPlayStartTime();
    CConfigMgr::StartPlay(0);
    CConfigMgr::SetModeKind(0);
    CConfigMgr::CountGameByAge();
    if (Credit_IsFreePlay() != 0) {
        CConfigMgr::CountPlayByHour();
    }
    Game_SetNextSequence(GAMESEQ_CHRSELECT);
    CardMode_NoteStarted();
    Game_GameStart();
    Continue_ResetCount();
    EventStage_ResetFlag();
    ModeTV_SetMode(m_iTvMode == 0 ? 2 : 3);
}

// ---- state 1, TRANSBUTTON_POL

void CCardMode::EnterTransButton()
{
    m_bCounting = 1;
    m_fCount = CARDMODE_COUNT_FRAMES;
    ShowMonitor(9);
    ShowCancelButton();
    m_bCancelable = 1;
    ShowMonitor(3);
    m_iCardRest = IcCardMgr_GetOldCardRest(); // the old card's, which the plate shows
    m_iPlateKind = 1;
    ComeUpButton(CMS_RENEW);
    GuideMgr_FadeIn(5);
}

namespace {

// The renewal button's steps by their numbers. The renewal's button delay and its delay (30 and
// 30) go on once 60 frames have passed, the cancel's delay once 30, counted from the frame of the
// touch; then every button closes. The choice waits for a touch, the closed steps for the panel's clip.
const ScreenPhase<CCardMode> kTransButtonSteps[] = {
    {CARDBUTTON_CHOICE, "choice", 0.0f, CARDBUTTON_RENEW, &CCardMode::TransButtonChoice},
    {CARDBUTTON_RENEW, "renew", AtFrames(2.0f * CARDMODE_DELAY_FRAMES), CARDBUTTON_RENEW_CLOSED, nullptr, nullptr,
     &CCardMode::TransButtonClose},
    {CARDBUTTON_RENEW_CLOSED, "renew closed", 0.0f, CARDBUTTON_RENEW_CLOSED, &CCardMode::TransButtonRenewed},
    {CARDBUTTON_CANCEL, "cancel", AtFrames(CARDMODE_DELAY_FRAMES), CARDBUTTON_CANCEL_CLOSED, nullptr, nullptr,
     &CCardMode::TransButtonClose},
    {CARDBUTTON_CANCEL_CLOSED, "cancel closed", 0.0f, CARDBUTTON_CANCEL_CLOSED, &CCardMode::TransButtonCancelled},
};

} // namespace

void CCardMode::UpdateTransButton() { RunSteps(kTransButtonSteps); }

void CCardMode::TransButtonChoice()
{
    const int32_t id = ButtonTouched();
    if (id == CMT_RENEW && m_bTwoCards != 0) {
        GuideMgr_FadeOut();
        PressButton(CMS_RENEW);
        ChangeStep(CARDBUTTON_RENEW);
        PlaySe("se/20_Kettei.adx", 2, 22);
        m_iChoice = 3;
        m_bCancelable = 0;
        m_bCounting = 0;
    } else if (id == CMT_CANCEL && m_bCancelable != 0 && m_fCount > 0.0f) {
        m_bCancelable = 0;
        m_bCounting = 0;
        if (CSprite* c = m_Sprites.GetSprite(CMS_CANCEL)) {
            c->SetClip(8);
            c->SetFrame(0.0f);
            c->SetNextClip(9);
        }
        m_aPhase[CMS_CANCEL] = CMP_CLOSING;
        ChangeStep(CARDBUTTON_CANCEL);
        PlaySe("se/Cancel.adx", 2, 217);
        GuideMgr_FadeOut();
        m_iChoice = -1;
    } else if (id >= 0) {
        TouchPanel_Release(0);
    }
}

// The renewal or the cancel: after the delay every button closes.
void CCardMode::TransButtonClose()
{
    CloseExitPanel();
    for (int32_t n : {CMS_PASSWORD, CMS_RENEW, CMS_REISSUE, CMS_CARD, CMS_GUEST}) {
        CloseButton(n);
    }
    if (CSprite* c = m_Sprites.GetSprite(CMS_CANCEL)) {
        c->SetNextClip(1);
        c->SetNextClipAutoHide(1);
    }
}

void CCardMode::TransButtonRenewed()
{
    if (SpriteEnded(CMS_RENEW) != 0) {
        m_fCount = CARDMODE_COUNT_FRAMES;
        SetState(CM_TRANSFER);
    }
}

void CCardMode::TransButtonCancelled() { SetState(CM_EXIT); }

// ---- states 4-7: a card found at start-up

void CCardMode::UpdateCheckMainte()
{
    SetState(RebootScheduler_IsCountdown()    ? CM_DSP_LIVEREBOOT
             : RebootScheduler_IsMainteTime() ? CM_DSP_MAINTE
                                              : CM_CARDCHECKPRE);
}

void CCardMode::EnterCardCheckPre()
{
    m_bButtonsShown = 1;
    ShowMonitor(9);
    // Hidden until now: the buttons stand inactive at once rather than turning so.
    for (int32_t n = CMS_GUEST; n <= CMS_REISSUE; ++n) {
        StandInactive(n);
    }
    ShowPrice(CMS_GUEST);
    ShowPrice(CMS_CARD);
}

// ---- state 8, CARDCHECK

void CCardMode::EnterCardCheck()
{
    m_iStep = CARDCHECK_READ;
    m_bKindWritten = 0;
    m_bNetDown = 0;
    m_bWarned = 0;
    // A new card is being read: the password a former card brought goes with it.
    memset(g_szReissueCode, 0, sizeof g_szReissueCode);
}

bool CCardMode::StartPropertiesWhenBothRead()
{
    if (!NetUsable()) {
        m_bNetDown = 1;
    }
    if (IcCardMgr_AreBothCardsRead() == 0 || m_bNetDown != 0) {
        return false;
    }
    // Both images are in and the network answers: the card's properties come from the server.
    uint32_t id = 0;
    IcCardMgr_GetSlotCardId(&id, 0);
    m_Prop.Init(id, nullptr);
    m_iStep = CARDCHECK_PROPERTIES;
    return true;
}

void CCardMode::UpdateCardCheck()
{
    if (m_iStep == CARDCHECK_READ) {
        if (m_iRwState < 6) {
            return;
        }
        if (StartPropertiesWhenBothRead()) {
            return;
        }
        if (IcCardMgr_IsVer0Card(0) != 0 && CopyImage(&m_CardData, 0)) {
            m_PlayerData.Clear();
            m_PlayerData.m_ICCardData.ConvertFromVer0(&m_CardData);
            RequestState(CM_VER1CONV);
        } else if (IcCardMgr_IsVer1Card(0) != 0 && CopyImage(&m_CardData, 0)) {
            m_PlayerData.Clear();
            m_PlayerData.ConvertCard189(&m_CardData);
            RequestState(CM_VER2CONV);
        } else {
            RequestState(m_iRwState == 6 ? CM_CARDCHECK30 : CM_CARDCHECK20);
        }
        return;
    }
    m_Prop.Update();
    if (m_Prop.m_iStep != 4) {
        return;
    }
    if (m_Prop.m_iResult != 1) {
        RequestState(CM_CARDCHECK10);
        m_bNetDown = 1;
        return;
    }
    int32_t c = PropertyClassOf(m_Prop, 0, 0);
    const bool both = IcCardMgr_AreBothCardsRead() != 0;
    if (IcCardMgr_IsSlotKind37(0) != 0 && IcCardMgr_IsVer0CardInSlot(0) == 0 && c < 4) {
        if (!both) {
            IcCardMgr_StartMarkOld(3);
            m_bKindReset = 1;
            RequestState(CM_CARDCHECK5);
            return;
        }
    } else if (c == 5 && IcCardMgr_IsVer0CardInSlot(0) != 0) {
        c = 0;
    }
    if ((c == 3 || c == 4 || c == 5) && !both) {
        IcCardMgr_StartMarkOld(c == 5 ? 2 : 1);
        RequestState(CM_CARDCHECK5);
    } else {
        RequestState(c == 8 ? CM_TRANSFER_VER_ERR : CM_CARDCHECK10);
    }
}

// States 9 and 11: the kind write of slot 0 or slot 1.
void CCardMode::UpdateKindWrite(int32_t finished, const char* log)
{
    const int32_t result = IcCardMgr_GetSequenceState();
    DebugLog(log, result);
    if (result == 2) {
        return;
    }
    // A failed write leads on as a finished one: state 12 ejects the card either way.
    m_iResult = result == finished ? 2 : 1;
    NextState();
}

// ---- state 10, CARDCHECK10: the card in slot 1

void CCardMode::EnterCardCheck10()
{
    uint32_t id = 0;
    IcCardMgr_GetSlotCardId(&id, 1);
    m_PropOther.Init(id, nullptr);
}

void CCardMode::UpdateCardCheck10()
{
    m_PropOther.Update();
    if (m_PropOther.m_iStep != 4) {
        return;
    }
    if (m_PropOther.m_iResult != 1) {
        RequestState(CM_CARDCHECK20);
        m_bNetDown = 1;
        return;
    }
    int32_t c = PropertyClassOf(m_PropOther, 1, 0);
    const bool both = IcCardMgr_AreBothCardsRead() != 0;
    if (IcCardMgr_IsSlotKind37(1) != 0 && IcCardMgr_IsVer0CardInSlot(1) == 0 && c <= 3) {
        if (!both) {
            IcCardMgr_StartMarkSlot1(3);
            m_bKindReset = 1;
            RequestState(CM_CARDCHECK15);
            return;
        }
    } else if (c == 5 && IcCardMgr_IsVer0CardInSlot(1) != 0) {
        c = 0;
    }
    if (c == 3 || c == 4 || c == 5) {
        if (both) {
            RequestState(CM_CARDCHECK20);
        } else {
            IcCardMgr_StartMarkSlot1(c == 5 ? 2 : 1);
            RequestState(CM_CARDCHECK15);
        }
    } else {
        RequestState(c == 8 ? CM_TRANSFER_VER_ERR : CM_CARDCHECK20);
    }
}

// ---- state 12, CARDCHECK20

void CCardMode::UpdateCardCheck20()
{
    if (m_bKindWritten != 0) {
        RequestState(m_bPasswordMode != 0 ? CM_PASSWORD_ERROR
                     : m_bKindReset != 0  ? CM_DISCHARGE_EVENT
                                          : CM_DISCHARGE_TWOCARD);
        return;
    }
    switch (CheckCardData(0)) {
    case 0:
        if (m_bPasswordMode != 0) {
            RequestState(CM_PASSWORD_ERROR);
        } else {
            SetState(CM_ILLEGAL);
        }
        break;
    case 2:
        if (m_bPasswordMode != 0) {
            RequestState(CM_PASSWORD_ERROR);
        } else {
            SetState(m_bNetDown != 0 ? CM_TWOCARDCHECK_NG : CM_TRANSBUTTON_POL);
        }
        break;
    default: break;
    }
}

void CCardMode::TakeCurrentImage()
{
    Game_SetICCardUser(1);
    if (m_CardData.m_PlayerStatus.CheckPenalty(IcCardMgr_GetStatusFlag()) != 0) {
        DebugLog("\n-- ID SETTING CARD IS PENALTY--\n");
        m_CardData.ApplyPenaltyGame();
        m_bPenalty = 1;
    } else {
        DebugLog("\n-- ID SETTING CARD IS NOT PENALTY--\n");
        m_bPenalty = 0;
    }
    memcpy(m_szName, m_CardData.m_PlayerStatus.Name, sizeof m_CardData.m_PlayerStatus.Name);
    m_szName[sizeof m_CardData.m_PlayerStatus.Name] = '\0';
}

int32_t CCardMode::CheckCardData(int32_t forTransfer)
{
    if (m_iRwInit != 0 || m_iRwState == 0 || m_iRwState == 1) {
        return 0;
    }
    if (m_iRwState < 6) {
        return 1;
    }
    const auto reject = [this](int32_t state) { RequestState(m_bPasswordMode != 0 ? CM_PASSWORD_ERROR : state); };
    if (IcCardMgr_AreBothCardsRead() != 0) {
        if (m_bPasswordMode != 0) {
            RequestState(CM_PASSWORD_ERROR);
            return 1;
        }
        m_bNewCard = 0;
        if (IcCardMgr_IsTwoCardsOk() != 0) {
            m_bTwoCards = 1;
            if (CopyImage(&m_CardData, 1) && IsCurrent(&m_CardData)) {
                TakeCurrentImage();
                m_PlayerData.m_iAccessCode = CurrentCardId();
                m_PlayerData.m_iCardKind = 1;
                m_MobileProp.Init(&m_PlayerData);
                m_bMobilePropRun = 1;
                return 2;
            }
            RequestState(IcCardMgr_IsVer1Card(1) != 0 || IcCardMgr_IsVer0Card(1) != 0 ? CM_DISCHARGE_VER1TRANSERR
                                                                                      : CM_DISCHARGE_CARDVERERR);
            return 1;
        }
        const bool oldAndBlank =
            (IcCardMgr_IsVer0Card(0) != 0 || IcCardMgr_IsVer1Card(0) != 0)
                ? IcCardMgr_IsBlankSlot(1) != 0
                : (IcCardMgr_IsVer0Card(1) != 0 || IcCardMgr_IsVer1Card(1) != 0) && IcCardMgr_IsBlankSlot(0) != 0;
        RequestState(oldAndBlank ? CM_DISCHARGE_VER1TRANSERR : CM_DISCHARGE_TWOCARD);
        return 1;
    }
    if (forTransfer != 0) {
        reject(CM_DISCHARGE_TWOCARD);
        return 1;
    }
    if (IcCardMgr_IsLockError() != 0) {
        reject(CM_DISCHARGE_UNJUST);
        return 1;
    }
    if (IcCardMgr_IsDataBroken() != 0) {
        reject(CM_DISCHARGE_DATABROKEN);
        return 1;
    }
    if (IcCardMgr_IsCardKindSpecial() != 0) {
        reject(IcCardMgr_IsKind36() != 0   ? CM_DISCHARGE_TRANSFEREDMOBILE
               : IcCardMgr_IsKind37() != 0 ? CM_DISCHARGE_TRANSFEREDEVENT
                                           : CM_DISCHARGE_TRANSFERED);
        return 1;
    }
    if (IcCardMgr_GetRemainingPlays() == 0 && IcCardMgr_IsVer0Card(0) == 0) {
        reject(CM_DISCHARGE_USED);
        return 1;
    }
    if (IcCardMgr_IsWriteDone() != 0 || IcCardMgr_IsNewCard() != 0) {
        m_bNewCard = 1;
        RequestState(m_bPasswordMode != 0 ? CM_PASSWORD_EXEC : CM_MOBILECHECK);
        return 1;
    }
    if (m_bPasswordMode != 0) {
        RequestState(CM_PASSWORD_ERROR);
        return 1;
    }
    m_bNewCard = 0;
    if (!CopyImage(&m_CardData, 0)) {
        RequestState(CM_DISCHARGE_CARDVERERR);
    } else if (m_CardData.IsVersion189() != 0) {
        m_PlayerData.Clear();
        m_PlayerData.ConvertCard189(&m_CardData);
        RequestState(CM_VER2CONV);
    } else if (m_CardData.IsVersion06x() != 0) {
        m_PlayerData.Clear();
        m_PlayerData.m_ICCardData.ConvertFromVer0(&m_CardData);
        RequestState(CM_VER1CONV);
    } else if (IsCurrent(&m_CardData)) {
        TakeCurrentImage();
        RequestState(CM_MOBILECHECK);
    } else {
        // Data that fails the player data's checks: the card's data is broken.
        RequestState(CM_DISCHARGE_CARDVERERR);
    }
    return 3;
}

// ---- state 13, CARDCHECK30: one card locked

void CCardMode::EnterCardCheck30()
{
    m_bPropCheckRun = 0;
    if (NetUsable()) {
        m_PropCheck.Init(CurrentCardId(), &m_PlayerData);
        m_bPropCheckRun = 1;
    }
    m_iStep = 0;
}

void CCardMode::UpdateCardCheck30()
{
    if (m_iStep == 0) {
        if (m_bPropCheckRun == 0) {
            RequestState(CM_CARDCHECK20);
            return;
        }
        m_PropCheck.Update();
        if (m_PropCheck.m_iStep != 4) {
            return;
        }
        m_iPropResult = m_PropCheck.m_iResult == 1 ? 1 : -1;
        m_iPropClass = PropertyClassOf(m_PropCheck, -1, 1);
        m_iStep = 1;
        return;
    }
    const int32_t c = m_iPropClass & 127;
    if (c < 4 && IcCardMgr_IsKind37() != 0 && IcCardMgr_IsVer0Card(0) == 0) {
        RequestState(CM_EVENTCARD);
    } else if (c == 3) {
        ShowMonitor(9);
        RequestState(CM_MOBILECHECK_NOTICE_RE1);
    } else {
        RequestState(CM_CARDCHECK20);
    }
}

// ---- state 14, EVENTCARD: the card is rewritten as a normal card from its own image

void CCardMode::EnterEventCard()
{
    CopyImage(&m_CardData, 0);
    m_iStep = 10;
    IcCardMgr_WriteData(reinterpret_cast<const uint8_t*>(&m_CardData), sizeof m_CardData, 3, 0);
}

void CCardMode::UpdateEventCard()
{
    if (m_iStep != 0) {
        switch (IcCardMgr_GetLockState()) {
        case 0:
            m_iStep = 0;
            CConfigMgr::IncCardCounter(0);
            break;
        case 1:
            if (--m_iStep != 0) {
                IcCardMgr_WriteData(reinterpret_cast<const uint8_t*>(&m_CardData), sizeof m_CardData, 3, 0);
            } else {
                CConfigMgr::IncCardCounter(1);
            }
            break;
        case 3: m_iStep = 0; break;
        default: break; // 2: the write runs
        }
    }
    if (m_iStep == 0) {
        NextState();
    }
}

// ---- states 15-24: the rejections

void CCardMode::EnterDischarge()
{
    ClosePanel();
    OpenStateMessage();
}

// ---- the exits

void CCardMode::EnterExit()
{
    OpenDialog(1, 4);
    SoundMgr_PlayPort(SoundMgr_GetPortVoice(), "system_mirk/mirk_100000012.adx", 3, 1377, 512.0f, 0);
    if (m_bDischarged == 0) {
        ClosePanel();
    }
}

void CCardMode::EnterTimeout()
{
    OpenDialog(2, 5);
    ClosePanel();
    GuideMgr_FadeOut();
}

namespace {

// States 2, 45 and 74: once the message has gone the monitor closes (in that frame), and once 96
// frames have passed from it, that frame the first, the message is closed and EXIT2 follows (the
// name entry after NAMEERR). The message waits for the box to close.
const ScreenPhase<CCardMode> kExitSteps[] = {
    {CLOSING_MESSAGE, "message", 0.0f, CLOSING_MONITOR, &CCardMode::ClosingMessageGone},
    {CLOSING_MONITOR, "closing", AtFrames(CARDMODE_CLOSE_FRAMES), CLOSING_DONE, nullptr, &CCardMode::CloseMonitorToExit,
     &CCardMode::ExitClosed},
    {CLOSING_DONE, "closed", 0.0f, CLOSING_DONE, nullptr},
};

} // namespace

void CCardMode::UpdateExit() { RunSteps(kExitSteps); }

void CCardMode::ClosingMessageGone()
{
    if (m_pDialog == nullptr || m_bDialogDone != 0) {
        StepOn();
    }
}

void CCardMode::CloseMonitorToExit() { CloseMonitor(1); }

void CCardMode::ExitClosed()
{
    CloseDialog();
    if (State() == CM_NAMEERR) {
        NameErrClosed();
        return;
    }
    m_fClosedFrames = m_Step.Frames();
    NextState();
}

void CCardMode::EnterExit2()
{
    const int32_t unlock = IcCardMgr_RequestUnlock();
    DebugLog("CARD UNLOCK EXIT RESULT [%s]", OkNg(unlock));
    m_iStep = 0;
    // The exit's clock is not started anew here: after the closing wait of EXIT or TIMEOUT the
    // attract mode follows at once.
    m_Phase.Add(m_fClosedFrames);
    m_fClosedFrames = 0.0f;
    switch (m_iFadeKind) {
    case 0: ScreenFade_Start(2, 1, 60.0f); break;
    case 1: ScreenFade_Start(3, 1, 8.0f); break;
    default: ScreenFade_Start(3, 2, 8.0f); break;
    }
    const GeneralBarParam zero{};
    GeneralBar_SendCommand(1, GENERALBAR_CHANGE, &zero);
    GeneralBar_SendCommand(2, GENERALBAR_CHANGE, &zero);
}

void CCardMode::UpdateExit2()
{
    if (m_iStep == 0 && RowOver()) {
        m_iStep = 1; // asked once
        Advertise_SetStartType(0);
        ModeControl_ReqMode(MODE_ATTRACT, 0);
    }
}

// ---- state 44, RESETTRIAL: the card cannot be used; the player plays without it

namespace {
int32_t g_bTrialStarted = 0;
} // namespace

void CCardMode::EnterResetTrial()
{
    Game_SetICCardUser(0);
    m_PlayerData.m_iCardKind = 0;
    const int32_t unlock = IcCardMgr_RequestUnlock();
    DebugLog("CARD UNLOCK1 RESULT [%s]", OkNg(unlock));
    OpenDialog(2, 38);
    g_bTrialStarted = 0;
}

void CCardMode::UpdateResetTrial()
{
    if (g_bTrialStarted == 0 && m_bDialogDone != 0) {
        CloseDialog();
        StartGuestGame();
        g_bTrialStarted = 1;
    }
}
