// cardmode_decide.cpp -- the card mode's decision page (play with the card, reissue, renewal,
// password), the registration of a new card, the registered player's server data with the
// penalty write, the hand-over to the game, the copy of the card into the player data, and the
// password and error states
#include <cstring>

#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/dialog/dialogwindow.h"
#include "app/frametimer.h"
#include "app/misc/namecheck.h"
#include "app/services/credit.h"
#include "devices/iccardmgr.h"
#include "devices/touchpanel.h"
#include "displays/ingame/guide.h"
#include "displays/widgets/generalbar.h"
#include "game/game.h"
#include "render/sprites/screenfade.h"
#include "resource/soundmgr.h"
#include "screens/card/cardmode.h"
#include "screens/events/eventstage.h"
#include "screens/gameover/gameover.h"
#include "screens/notices/localevent.h"
#include "screens/screentask.h"

namespace {

constexpr char kRegistering[] = "ＩＣカードを登録しています。";
constexpr float kClosedFrames = 97.0f;

void PlaySe(const char* path, int32_t row, int32_t column)
{
    SoundMgr_PlayPort(SoundMgr_GetPortSe(), path, row, column, 512.0f, 0);
}

// Retries left for a card write.
int32_t g_iCardWriteRetry = 0;

} // namespace

// ---- the card write with retries, the reader's ids, the hand-over

// Starts a card write of the image: kind 7 (0), or marked 36 or 37; the retries are set to 10.
void CCardMode::StartCardWrite(const uint8_t* image, int32_t kind)
{
    m_pWriteImage = image;
    m_iWriteKind = kind;
    g_iCardWriteRetry = 10;
    WriteAgain();
}

void CCardMode::WriteAgain()
{
    switch (m_iWriteKind) {
    case 36: IcCardMgr_WriteDataKind36(m_pWriteImage, ICCARD_IMAGE_SIZE); break;
    case 37: IcCardMgr_WriteDataKind37(m_pWriteImage, ICCARD_IMAGE_SIZE); break;
    default: IcCardMgr_WriteData(m_pWriteImage, ICCARD_IMAGE_SIZE, 0, 0); break;
    }
}

// One frame of the card write: 0 running, 1 written, -1 failed after its retries.
int32_t CCardMode::StepCardWrite()
{
    const int32_t lock = IcCardMgr_GetLockState();
    if (lock == 0) {
        CConfigMgr::IncCardCounter(0);
        return 1;
    }
    if (lock == 2) {
        return 0;
    }
    DebugLog("CARD WRITE AGAIN [%d] [%d]", lock, g_iCardWriteRetry);
    if (g_iCardWriteRetry > 0) {
        --g_iCardWriteRetry;
        WriteAgain();
        return 0;
    }
    if (lock == 1) { // a missing reader is not counted
        CConfigMgr::IncCardCounter(1);
    }
    return -1;
}

void CCardMode::TakeReaderIds()
{
    m_PlayerData.m_iCardKind = 1;
    m_PlayerData.m_iAccessCode = CurrentCardId();
}

// The play starts: the game flow takes over at the sequence.
void CCardMode::HandOver(int32_t sequence)
{
    Game_SetNextSequence(sequence);
    CardMode_NoteStarted();
    Game_GameStart();
    Continue_ResetCount();
    EventStage_ResetFlag();
}

// ---- SETTING1 (47): a new card is registered

void CCardMode::EnterSetting1()
{
    DebugLog("\n\n");
    DebugLog("--- ICCARD User Id Get!!! ---");
    DebugLog("\n\n");
    Credit_Pay(0, 0);
    m_bGameStarted = 1;
    Game_SetICCardUser(1);
    m_PlayerData.Clear();
    TakeReaderIds();
    Game_SetMyPlayerData(&m_PlayerData);
    CConfigMgr::SetPlayStartTime();
    CConfigMgr::StartPlay(0);
    CConfigMgr::SetCardPlayer(0, -1);
    CConfigMgr::SetModeKind(1);
    m_PlayerData.m_iActive = 1;
    if (m_bPasswordChosen == 0) {
        m_UserIdAssign.Init(&m_PlayerData);
        delete m_pRegisterWindow;
        m_pRegisterWindow = SysWindow_Create({512.0f, 384.0f, -1.2f, 1.0f}, kRegistering);
    }
    m_bCounting = 0;
    m_fCount = CARDMODE_COUNT_FRAMES;
}

namespace {

// The registration's steps by their numbers: a step's frames, the step after, what it does each
// frame and as its frames end. The hand-over waits more than 96 frames after the window closed.
// The assignment waits for the server's answer (after the state's 60 frames), the close for the
// window, the error for its message box.
const ScreenPhase<CCardMode> kRegisterSteps[] = {
    {REGISTER_ASSIGN, "assign", 0.0f, REGISTER_CLOSE, &CCardMode::RegisterAssign},
    {REGISTER_CLOSE, "close", 0.0f, REGISTER_WAIT, &CCardMode::RegisterWindowClosed},
    {REGISTER_WAIT, "wait", CARDMODE_CLOSE_FRAMES, REGISTER_DONE, nullptr, nullptr, &CCardMode::RegisterHandOver},
    {REGISTER_DONE, "done", 0.0f, REGISTER_DONE, nullptr},
    {REGISTER_ERROR, "error", 0.0f, REGISTER_ERROR_DONE, &CCardMode::RegisterError},
    {REGISTER_ERROR_DONE, "error done", 0.0f, REGISTER_ERROR_DONE, nullptr},
};

} // namespace

void CCardMode::UpdateSetting1() { RunSteps(kRegisterSteps); }

void CCardMode::RegisterAssign()
{
    if (m_bPasswordChosen == 0) {
        m_UserIdAssign.Update();
    }
    const int32_t r = m_bPasswordChosen != 0 ? 1 : m_UserIdAssign.GetResult();
    if (!RowOver() || r == 0) {
        return;
    }
    SysWindow_StartClose(m_pRegisterWindow);
    if (r < 0) {
        // Without a user id the card cannot be registered: the player is told and plays on
        // without the card (the credit is already paid).
        DebugLog("UserID Assign Error!! ");
        OpenDialog(2, r == -2 ? 64 : 15);
        ChangeStep(REGISTER_ERROR);
        return;
    }
    Game_SetMyPlayerData(&m_PlayerData);
    CloseMonitor(0);
    StepOn();
}

// The window closes before the hand-over's wait begins.
void CCardMode::RegisterWindowClosed()
{
    if (m_pRegisterWindow == nullptr || m_pRegisterWindow->m_iState == DIALOG_CLOSED) {
        delete m_pRegisterWindow;
        m_pRegisterWindow = nullptr;
        StepOn();
    }
}

void CCardMode::RegisterHandOver()
{
    ScreenFade_Start(1, 2, 8.0f);
    HandOver(GAMESEQ_NAMEENTRY);
}

void CCardMode::RegisterError()
{
    if (m_bDialogDone != 0) {
        CloseDialog();
        StepOn();
        RequestState(CM_RESETTRIAL);
    }
}

// ---- USECARDDECIDE1 (48): the decision page

void CCardMode::EnterDecide()
{
    m_bCounting = 1;
    m_bCancelable = 1;
    ShowCancelButton();
    m_fCount = CARDMODE_COUNT_FRAMES;
    ShowMonitor(3);
    m_iCardRest = IcCardMgr_GetRemainingPlays();
    m_iPlateKind = 1;
    if (SpriteVisible(CMS_GUEST) == 0) {
        ShowPrice(CMS_GUEST);
    }
    const auto offer = [this](int32_t n) {
        if (CSprite* s = m_Sprites.GetSprite(n)) {
            s->SetVisible(1);
            s->SetClip(6);
            s->SetFrame(0.0f);
            s->SetLoop(0);
            s->SetNextClip(4);
        }
        m_aPhase[n] = CMP_IDLE;
    };
    if (m_bButtonsShown != 0) {
        for (int32_t n = CMS_CARD; n <= CMS_REISSUE; ++n) {
            if (CSprite* s = m_Sprites.GetSprite(n)) {
                s->SetVisible(1);
            }
        }
    }
    offer(CMS_CARD);
    if (m_bTwoCards != 0) {
        offer(CMS_RENEW);
    } else {
        if (m_bNewCard != 0) {
            offer(CMS_PASSWORD);
        }
        if (m_bReissueOffered != 0) {
            offer(CMS_REISSUE);
        }
    }
    if (m_bTwoCards == 0 && m_bNewCard == 0 && m_bReissueOffered == 0 && m_PlayerData.IsVip() != 0) {
        ShowVipBadge();
    }
    GuideMgr_FadeIn(5);
}

namespace {

// The decision page's steps by their numbers. The page takes nothing in its first 30 frames (the
// entering one the first); the reissue, the password and the renewal hold their 30 frames of button
// delay (more than 30 after the touch), the reissue then its 30 and 96 more (126 reached), the
// cancel its delay of 30 (reached). The steps of 0 frames wait for the coins or the cancel, for a
// clip's end, or do their work in their first frame; changed holds while the state asked for comes.
const ScreenPhase<CCardMode> kDecideSteps[] = {
    {CARDBUTTON_CHOICE, "choice", AtFrames(CARDMODE_DELAY_FRAMES), CARDBUTTON_CHOICE, &CCardMode::DecideChoice},
    {CARDBUTTON_CARD, "card", 0.0f, CARDBUTTON_COINS, &CCardMode::DecideCardPressed},
    {CARDBUTTON_COINS, "coins", 0.0f, CARDBUTTON_PAID, &CCardMode::DecideCoins},
    {CARDBUTTON_PAID, "paid", 0.0f, CARDBUTTON_CHANGED, &CCardMode::DecidePaid},
    {CARDBUTTON_REISSUE, "reissue", CARDMODE_DELAY_FRAMES, CARDBUTTON_REISSUE_CLOSE, nullptr, nullptr,
     &CCardMode::DecideReissue},
    {CARDBUTTON_REISSUE_CLOSE, "reissue close", AtFrames(CARDMODE_DELAY_FRAMES + CARDMODE_CLOSE_FRAMES),
     CARDBUTTON_CHANGED, nullptr, nullptr, &CCardMode::DecideReissueClose},
    {CARDBUTTON_PASSWORD, "password", CARDMODE_DELAY_FRAMES, CARDBUTTON_PASSWORD_CLOSED, nullptr, nullptr,
     &CCardMode::ClosePanel},
    {CARDBUTTON_PASSWORD_CLOSED, "password closed", 0.0f, CARDBUTTON_CHANGED, &CCardMode::DecidePasswordClosed},
    {CARDBUTTON_CHANGED, "changed", 0.0f, CARDBUTTON_CHANGED, nullptr},
    {CARDBUTTON_CANCEL, "cancel", AtFrames(CARDMODE_DELAY_FRAMES), CARDBUTTON_CANCEL_CLOSED, nullptr, nullptr,
     &CCardMode::ClosePanel},
    {CARDBUTTON_CANCEL_CLOSED, "cancel closed", 0.0f, CARDBUTTON_CHANGED, &CCardMode::DecideCancelClosed},
    {CARDBUTTON_RENEW, "renew", CARDMODE_DELAY_FRAMES, CARDBUTTON_RENEW_CLOSED, nullptr, nullptr,
     &CCardMode::ClosePanel},
    {CARDBUTTON_RENEW_CLOSED, "renew closed", 0.0f, CARDBUTTON_CHANGED, &CCardMode::DecideRenewClosed},
};

} // namespace

void CCardMode::UpdateDecide() { RunSteps(kDecideSteps); }

// The choice, once the page's first 30 frames have passed: the cancel, or a choice offered.
void CCardMode::DecideChoice()
{
    if (StepOver()) {
        m_iTouched = ButtonTouched();
        if (!DecideCancelTouched()) {
            DecideOffered();
        }
    }
}

// The cancel while the page takes it (the choice, the credit, the coins).
bool CCardMode::DecideCancelTouched()
{
    if (m_iTouched == CMT_CANCEL && m_bCancelable != 0 && m_fCount > 0.0f) {
        m_bCancelable = 0;
        m_bCounting = 0;
        if (CSprite* c = m_Sprites.GetSprite(CMS_CANCEL)) {
            c->SetClip(8);
            c->SetFrame(0.0f);
            c->SetNextClip(9);
            c->SetNextClipAutoHide(1);
        }
        m_aPhase[CMS_CANCEL] = CMP_CLOSING;
        ChangeStep(CARDBUTTON_CANCEL);
        PlaySe("se/Cancel.adx", 2, 217);
        GuideMgr_FadeOut();
        m_iChoice = -1;
        return true;
    }
    return false;
}

void CCardMode::DecideCardPressed()
{
    m_iTouched = -1;
    if (Credit_IsFreePlay() != 0) {
        GoCardSetup();
        ChangeStep(CARDBUTTON_CHANGED);
        m_bCancelable = 0;
        GuideMgr_FadeOut();
        ClosePanel();
        return;
    }
    if (Credit_IsEnough(0, 0) == 2) {
        // As the coins' test in the same frame: the credits are enough, the panel closes.
        GoCardSetup();
        m_bCancelable = 0;
        GuideMgr_FadeOut();
        ClosePanel();
        ChangeStep(CARDBUTTON_PAID);
        return;
    }
    StepOn();
    ShowCoinPanel(m_iChoice == 0 ? 1 : 0);
    m_bCancelable = 1;
    DecideWaitForCoins(); // on in the same frame
}

void CCardMode::DecideCoins()
{
    m_iTouched = ButtonTouched();
    if (!DecideCancelTouched()) {
        DecideWaitForCoins();
    }
}

void CCardMode::DecideWaitForCoins()
{
    if (Credit_IsEnough(0, 0) == 2) {
        GuideMgr_FadeOut();
        m_bCancelable = 0;
        ClosePanel();
        ChangeStep(CARDBUTTON_PAID);
    } else if (m_iTouched >= 0 && m_iTouched != CMT_CANCEL) {
        TouchPanel_Release(0);
    }
}

void CCardMode::DecidePaid()
{
    if (SpriteVisible(CMS_CARD) == 0 || SpriteEnded(CMS_CARD) != 0) {
        if (m_bChange == 0) {
            GoCardSetup();
        }
        StepOn();
    }
}

void CCardMode::DecideReissue()
{
    ClosePanel();
    CloseMonitor(1);
}

void CCardMode::DecideReissueClose()
{
    ScreenFade_Start(1, 1, 4.0f);
    Game_SetNextSequence(GAMESEQ_REISSUE);
}

void CCardMode::DecidePasswordClosed()
{
    if (SpriteEnded(CMS_CARD) != 0) {
        RequestState(CM_PASSWORD_EXEC);
        StepOn();
    }
}

void CCardMode::DecideRenewClosed()
{
    if (SpriteEnded(CMS_RENEW) != 0) {
        m_fCount = CARDMODE_COUNT_FRAMES;
        RequestState(CM_TRANSFER);
        StepOn();
    }
}

void CCardMode::DecideCancelClosed()
{
    RequestState(CM_EXIT);
    StepOn();
}

// A choice the page offers.
void CCardMode::DecideOffered()
{
    switch (m_iTouched) {
    case -1: return;
    case CMT_CARD:
        m_fCount = CARDMODE_COUNT_FRAMES;
        m_bDecided = 1;
        PressButton(CMS_CARD);
        ChangeStep(CARDBUTTON_CARD);
        if (m_bReissueOffered != 0) {
            IdleButton(CMS_REISSUE);
        }
        if (m_bNewCard != 0) {
            InactiveButton(CMS_PASSWORD);
        }
        PlaySe("se/20_Kettei.adx", 2, 22);
        m_bCancelable = 0;
        m_iChoice = 1;
        return;
    case CMT_REISSUE:
        if (m_bReissueOffered == 0) {
            break;
        }
        m_bCounting = 0;
        GuideMgr_FadeOut();
        m_bDecided = 1;
        PressButton(CMS_REISSUE);
        ChangeStep(CARDBUTTON_REISSUE);
        IdleButton(CMS_CARD);
        if (m_bNewCard != 0) {
            InactiveButton(CMS_PASSWORD);
        }
        PlaySe("se/20_Kettei.adx", 2, 22);
        m_bCancelable = 0;
        m_iChoice = 2;
        return;
    case CMT_RENEW:
        if (m_bTwoCards == 0) {
            break;
        }
        m_bCounting = 0;
        GuideMgr_FadeOut();
        PressButton(CMS_RENEW);
        ChangeStep(CARDBUTTON_RENEW);
        PlaySe("se/20_Kettei.adx", 2, 22);
        m_bCancelable = 0;
        m_iChoice = 3;
        return;
    case CMT_PASSWORD:
        if (m_bNewCard == 0) {
            break;
        }
        m_bCounting = 0;
        GuideMgr_FadeOut();
        m_bPasswordChosen = 1;
        PressButton(CMS_PASSWORD);
        ChangeStep(CARDBUTTON_PASSWORD);
        PlaySe("se/20_Kettei.adx", 2, 22);
        m_bCancelable = 0;
        IdleButton(CMS_CARD);
        if (m_bReissueOffered != 0) {
            IdleButton(CMS_REISSUE);
        }
        m_iChoice = 4;
        return;
    default: break;
    }
    TouchPanel_Release(0);
}

// ---- USERINFOGET (49): a registered card: server data, penalty write, payment

void CCardMode::EnterUserInfoGet()
{
    TakeReaderIds();
    m_ServerUpdate.Start(&m_PlayerData, 0);
    m_bCounting = 0;
    m_fCount = CARDMODE_COUNT_FRAMES;
    OpenDialog(1, 25);
    if (Game_IsOfflineMode() != 0) {
        Game_SetMyPlayerData(&m_PlayerData);
        m_Step.Go(USERINFO_PAY); // the state's steps begin there (their rows run nothing as it is entered)
    }
}

namespace {

// The registered player's steps by their numbers. The close waits until 97 frames have passed
// since the monitor closed (the pay's frame the first) and the box has gone. The steps of 0 frames
// wait for the server's answer (after the state's 60 frames), the card write, a message box, or
// do their work in their first frame.
const ScreenPhase<CCardMode> kUserInfoSteps[] = {
    {USERINFO_SERVER, "server data", 0.0f, USERINFO_PENALTY, &CCardMode::UserInfoServerData},
    {USERINFO_PENALTY, "penalty", 0.0f, USERINFO_WRITE, &CCardMode::UserInfoPenalty},
    {USERINFO_WRITE, "write", 0.0f, USERINFO_PAY, &CCardMode::UserInfoWrite},
    {USERINFO_PAY, "pay", 0.0f, USERINFO_CLOSE, &CCardMode::UserInfoPay},
    {USERINFO_CLOSE, "close", AtFrames(kClosedFrames), USERINFO_CLOSE, &CCardMode::UserInfoClose},
    {USERINFO_RESET, "reset", 0.0f, USERINFO_RESET, nullptr},
    {USERINFO_NOTICE, "notice", 0.0f, USERINFO_DONE, &CCardMode::UserInfoNotice},
    {USERINFO_DONE, "done", 0.0f, USERINFO_DONE, nullptr},
    {USERINFO_WRITE_FAILED, "write failed", 0.0f, USERINFO_WRITE_FAILED_NOTICE, &CCardMode::UserInfoWriteFailed},
    {USERINFO_WRITE_FAILED_NOTICE, "write failed notice", 0.0f, USERINFO_RESET, &CCardMode::UserInfoWriteFailedNotice},
};

} // namespace

void CCardMode::UpdateUserInfoGet() { RunSteps(kUserInfoSteps); }

void CCardMode::UserInfoServerData()
{
    m_ServerUpdate.Update();
    if (RowOver() && m_ServerUpdate.GetResult() != 0) {
        m_iServerResult = m_ServerUpdate.GetResult();
        if (m_iServerResult != 1) {
            DebugLog("User ServData Error!! ");
        }
        m_PlayerData.m_ICCardData.m_PlayerStatus.IncRest();
        Game_SetMyPlayerData(&m_PlayerData);
        Game_SetServerLoadError(m_iServerResult == -1 ? 1 : 0);
        StepOn();
    }
}

void CCardMode::UserInfoPenalty()
{
    if (Game_IsOfflineMode() == 0 && LocalEventCtrl_GetActiveEvent() == 0) {
        // The card carries the raised penalty while the game is played; the copies in memory
        // hold the settled values the end of a regular game writes back.
        Game_AddPenalty();
        m_PlayerData.m_ICCardData.m_PlayerStatus.AddPenalty();
        StartCardWrite(reinterpret_cast<const uint8_t*>(&m_PlayerData.m_ICCardData), 0);
        StepOn();
    } else {
        ChangeStep(USERINFO_PAY);
    }
}

void CCardMode::UserInfoWrite()
{
    switch (StepCardWrite()) {
    case 1:
        if (CPlayerData* own = Game_GetMyPlayerData()) {
            own->m_ICCardData.m_PlayerStatus.CountRegularGame();
        }
        m_PlayerData.m_ICCardData.m_PlayerStatus.CountRegularGame();
        StepOn();
        break;
    case -1: ChangeStep(USERINFO_WRITE_FAILED); break;
    default: break;
    }
}

void CCardMode::UserInfoPay()
{
    CloseMonitor(0);
    if (m_pDialog != nullptr) {
        SysDialog_StartClose(m_pDialog);
    }
    StepOn();
    Credit_Pay(0, 0);
    m_bGameStarted = 1;
    CConfigMgr::SetPlayStartTime();
    CConfigMgr::StartPlay(0);
    CConfigMgr::SetCardPlayer(0, m_PlayerData.m_ICCardData.m_PlayerStatus.Birth_Year);
    CConfigMgr::SetModeKind(1);
    CConfigMgr::CountCardPlayByAge();
}

void CCardMode::UserInfoClose()
{
    if (!StepOver() || (m_pDialog != nullptr && m_bDialogDone == 0)) {
        return;
    }
    CloseDialog();
    if (m_iServerResult == 1 || Game_IsOfflineMode() != 0) {
        RequestState(CM_END);
    } else {
        OpenDialog(2, m_iServerResult == -2 ? 64 : 15);
        ChangeStep(USERINFO_NOTICE);
    }
}

void CCardMode::UserInfoNotice()
{
    if (m_bDialogDone != 0) {
        CloseDialog();
        RequestState(CM_END);
        StepOn();
    }
}

void CCardMode::UserInfoWriteFailed()
{
    StepOn();
    OpenDialog(2, 67);
    const uint32_t id = CurrentCardId();
    if (id != 0) {
        CConfigMgr::SaveCardBackup(&m_PlayerData.m_ICCardData, id, 0);
    }
}

void CCardMode::UserInfoWriteFailedNotice()
{
    if (m_bDialogDone != 0) {
        CloseDialog();
        StepOn();
        RequestState(CM_RESETTRIAL);
    }
}

// ---- PLDATASET (50): the card image into the player data

void CCardMode::UpdatePlDataSet()
{
    m_PlayerData.m_iActive = 1;
    memcpy(static_cast<void*>(&m_PlayerData.m_ICCardData), &m_CardData, sizeof m_CardData);
    Game_SetMyPlayerData(&m_PlayerData);
    memcpy(m_szName, m_CardData.m_PlayerStatus.Name, sizeof m_CardData.m_PlayerStatus.Name);
    m_szName[sizeof m_CardData.m_PlayerStatus.Name] = '\0';
    if (m_bNewCard == 0 && WzMisc::CheckProhibitedWord(m_szName) != 0) {
        RequestState(CM_NAMEERR);
        return;
    }
    if (Game_IsOfflineMode() == 0) {
        m_PlayerData.m_iAccessCode = CurrentCardId();
        m_PlayerData.m_iCardKind = 1;
        m_MobileProp.Init(&m_PlayerData);
        m_bMobilePropRun = 1;
    }
    RequestState(CM_USECARDDECIDE1);
}

// ---- END (92)

void CCardMode::UpdateEnd()
{
    if (m_bHandedOver == 0) {
        m_bHandedOver = 1;
        HandOver(GAMESEQ_INFORMATION);
        ScreenFade_Start(1, 2, 6.0f);
    }
}

// ---- the password states

void CCardMode::EnterPasswordPre()
{
    const GeneralBarParam header{123};
    GeneralBar_SendCommand(1, GENERALBAR_OPEN, &header);
    m_bPasswordMode = 1;
    OpenDialog(1, 43);
    m_fCount = CARDMODE_SHORT_COUNT_FRAMES;
    m_bCounting = 1;
    m_bCancelable = 1;
    ShowCancelButton();
    const GeneralBarParam timer{int32_t(m_fCount / 60.0f)};
    GeneralBar_SendCommand(2, GENERALBAR_OPEN, &timer);
    GuideMgr_FadeIn(5);
}

namespace {

// The password card's wait (for the card, a touch or the count-down); its cancel goes on to EXIT2
// once 96 frames have passed from the touch.
const ScreenPhase<CCardMode> kPasswordPreSteps[] = {
    {PASSWORDPRE_WAIT, "wait", 0.0f, PASSWORDPRE_CANCEL, &CCardMode::PasswordPreWait},
    {PASSWORDPRE_CANCEL, "cancel", AtFrames(CARDMODE_CLOSE_FRAMES), PASSWORDPRE_DONE, nullptr, nullptr,
     &CCardMode::PasswordPreCancelled},
    {PASSWORDPRE_DONE, "done", 0.0f, PASSWORDPRE_DONE, nullptr},
};

} // namespace

void CCardMode::UpdatePasswordPre() { RunSteps(kPasswordPreSteps); }

void CCardMode::PasswordPreCancelled() { RequestState(CM_EXIT2); }

void CCardMode::PasswordPreWait()
{
    if (m_bCancelable == 0 || m_fCount <= 0.0f) {
        return;
    }
    if (m_iRwInit == 0 && m_iRwState != 0 && m_iRwState != 1) {
        PlaySe("se/IC_Card.adx", 2, 277);
        CloseDialog();
        ShowMonitor(9);
        RequestState(CM_CARDCHECK);
        m_bCounting = 0;
        m_fCount = CARDMODE_SHORT_COUNT_FRAMES;
        GuideMgr_FadeOut();
        return;
    }
    const int32_t id = ButtonTouched();
    if (id == CMT_CANCEL) {
        IcCardMgr_RequestUnlock();
        m_bCancelable = 0;
        m_bCounting = 0;
        PlaySe("se/Cancel.adx", 2, 217);
        GuideMgr_FadeOut();
        StepOn();
        CloseDialog();
        CloseMonitor(1);
        m_iChoice = -1;
    } else if (id >= 0) {
        TouchPanel_Release(0);
    }
}

void CCardMode::EnterPasswordExec()
{
    ShowMonitor(9);
    CloseMonitor(1);
    Game_SetICCardUser(1);
    m_PlayerData.Clear();
    TakeReaderIds();
    Game_SetMyPlayerData(&m_PlayerData);
}

// Once the row's frames (the monitor's close) have passed, each frame until the game flow takes the
// password entry (it ends the screen at its next frame).
void CCardMode::UpdatePasswordExec()
{
    if (RowOver()) {
        Game_SetNextSequence(GAMESEQ_PASSENTRY);
        ScreenFade_Start(1, 1, 3.0f);
    }
}

void CCardMode::EnterNameErr() { OpenDialog(2, 57); }

// As EXIT's closing wait (UpdateExit); then the name entry for a new name.
void CCardMode::NameErrClosed()
{
    Game_SetNextSequence(GAMESEQ_NGNAMEENTRY);
    ScreenFade_Start(1, 1, 3.0f);
}
