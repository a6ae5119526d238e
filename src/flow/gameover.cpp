// gameover.cpp -- the sequences that end a play: the game-over sequences with the continue offer,
// the in-store four-player result, the end of a password play, the closing-time end and EXITGAME
#include "screens/gameover/gameover.h"
#include "app/debuglog.h"
#include "app/links.h"
#include "app/modecontrol.h"
#include "app/services/reboot.h"
#include "devices/iccardmgr.h"
#include "displays/chara/charaflow.h"
#include "displays/chara/seats.h"
#include "displays/widgets/modetv.h"
#include "flow/internal/gameflow_internal.h"
#include "game/cgame.h"
#include "game/partysession.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/items/itemget.h"
#include "screens/items/titles.h"

namespace {

// Runs the sequences that close a play, mostly as an Enter method that prepares state and a Frame
// method that advances m_SubStep once per frame. Leaving means requesting the next sequence or
// mode, after which m_SubStep is moved to a value that does nothing, so the request goes out once.
// Game over may first offer a continue; the store result and the closing-time end can pass through
// a save sequence on the way. A password play and EXITGAME leave by a ModeControl request instead.
constexpr int32_t kContinueCountdown = 4;
constexpr float kContinueTime = 5000.0f;
constexpr int32_t kShop4PResultBgm = 41;

// Continue screen results.
enum : int32_t { CONTINUE_END = STAMPCONTINUE_NO, CONTINUE_AGAIN = STAMPCONTINUE_DONE };

void CommonGameOverStart()
{
    RebootScheduler_UpdateCountdown();
    NamePlateTask_Release();
}

} // namespace

// ---- GAMEOVER with its continue offer

void CGame::EnterGameOver()
{
    CommonGameOverStart();
    // Needs a clear m_iNoLicenceFlag as well as one of the three game types. Without an offer,
    // step 2 requests GAMESEQ_GAMEOVER2 on its first frame.
    const bool offer = m_MyPlayerData.m_iNoLicenceFlag == 0 &&
                       (m_GameType == GAMETYPE_REMATCH || m_GameType == GAMETYPE_EVENT || m_GameType == GAMETYPE_FOUR);
    m_SubStep = offer ? 0 : 2;
    m_SeqTimer = offer ? kContinueCountdown : 0;
}

void CGame::FrameGameOver()
{
    switch (m_SubStep) {
    case 0:
        // The load is requested only on the frame where the countdown goes from 1 to 0; at 0 the
        // first test fails, so later frames just wait for the bank.
        if (m_SeqTimer > 0 && --m_SeqTimer == 0) {
            DataBankMgr_ReqLoad("continue", 0, 0);
        }
        if (m_SeqTimer == 0 && DataBankMgr_IsLoaded("continue")) {
            m_SubStep = 10;
            StampContinue_Create(this, m_GameType == GAMETYPE_EVENT ? 1 : 0, kContinueTime);
        }
        break;
    case 10: {
        const int32_t result = StampContinue_GetResult();
        // Any other result means the player has not answered yet.
        if (result != CONTINUE_END && result != CONTINUE_AGAIN) {
            break;
        }
        StampContinue_Kill();
        DataBankMgr_ReqFree("continue", 0);
        m_SubStep = 11;
        // An event played with a card still continues to the select, but without changing the TV
        // mode.
        if (result == CONTINUE_AGAIN && !(m_GameType == GAMETYPE_EVENT && m_ICCardUser != 0)) {
            ModeTV_SetMode(6);
        }
        Request(result == CONTINUE_AGAIN ? GAMESEQ_SELECT : GAMESEQ_GAMEOVER2);
        break;
    }
    case 2:
        m_SubStep = 11;
        Request(GAMESEQ_GAMEOVER2);
        break;
    default: break;
    }
}

void CGame::EnterGameOver2()
{
    if (m_GameType == GAMETYPE_DOUBLES) {
        RebootScheduler_UpdateCountdown();
        DataBankMgr_ReqFree("doubles_pair_class", 0);
    }
    V2GameOver_Create(this);
}

void CGame::EnterNoContGameOver()
{
    CommonGameOverStart();
    V2GameOver_Create(this);
}

// ---- the in-store four-player result

void CGame::EnterShop4PResult()
{
    SoundMgr_PlayBgm(kShop4PResultBgm);
    App_Links().ScrDspMgr_Clear();
    GameFlow_OpenOrChangeBarPart0(0);
    const GeneralBarParam block{9};
    App_Links().GeneralBar_SendCommand(1, GENERALBAR_OPEN, &block);
    ChrTrunkMgr_Create(this, 0);
    CNetTimeValue now;
    // The play time is the whole seconds from m_TimeBase to now, stored before the frame steps can
    // lead into a save.
    now.SetNow();
    now.Subtract(m_TimeBase);
    m_MyPlayerData.m_ICCardData.m_PlayData.Plays[0].PlayTime = uint32_t(now.m_iSec);
    m_SubStep = 0;
}

// Starts the characters and the nickname screen, asks that screen to end on the next frame, and
// deletes it only once it reports its end.
void CGame::FrameShop4PResult()
{
    switch (m_SubStep) {
    case 0:
        ChrTrunkMgr_Start(0);
        NickNameGet_CreateForShop(this);
        m_SubStep = 1;
        break;
    case 1:
        NickNameGet_RequestEnd();
        m_SubStep = 2;
        break;
    case 2:
        if (NickNameGet_IsEnd()) {
            NickNameGet_Delete();
            m_SubStep = 100;
        }
        break;
    case 100:
        m_SubStep = 101;
        // With a card, GAMESEQ_COMMITSERV runs before the store game over; without one it is
        // requested directly.
        if (m_ICCardUser != 0) {
            Game_SetNextSequenceAfterSave(GAMESEQ_COMMITSERV, GAMESEQ_SHOP4PGAMEOVER);
        } else {
            Request(GAMESEQ_SHOP4PGAMEOVER);
        }
        break;
    default: break;
    }
}

// ---- the end of a password play

void CGame::EnterPassEnd()
{
    CommonGameOverStart();
    IcCardMgr_RequestUnlock();
    CloseDialog();
    OpenDialog(1, 4);
    SoundMgr_PlayPort(SoundMgr_GetPortSe(), "system_mirk/mirk_100000012.adx", 3, 1377, 512.0f, 0);
    m_SubStep = 0;
}

// Works in two stages: the dialog is stepped until answered and gone, then the TV must be idle
// before the mode changes. A negative answer means none has been given.
void CGame::FramePassEnd()
{
    if (m_SubStep != 0) {
        return;
    }
    if (!DialogGone()) {
        StepDialog();
        if (DialogAnswer() >= 0) {
            CloseDialog();
            ModeTV_SetMode(10);
        }
        return;
    }
    if (ModeTV_IsIdle()) {
        SoundMgr_StopBgm();
        App_Links().Advertise_SetStartType(0);
        ModeControl_ReqMode(2, 0);
        ModeTV_Delete();
        // The early return above now keeps later frames from asking the deleted TV whether it is
        // idle.
        m_SubStep = 1;
    }
}

// ---- the closing-time end and EXITGAME

void CGame::EnterCloseEnd()
{
    // Only the value 1 asks for the card save; any other goes straight to the game over.
    m_SubStep = m_CloseSave == 1 ? 1 : 0;
    PartySession_ResetComm();
}

void CGame::FrameCloseEnd()
{
    if (m_SubStep == 1) {
        // The save mode is set before the save sequence is requested; mode 2 writes the empty
        // card.
        SetCardSaveMode(2);
        Game_SetNextSequenceAfterSave(GAMESEQ_CARDSAVE, GAMESEQ_NOCONTGAMEOVER);
    } else if (m_SubStep == 0) {
        Request(GAMESEQ_NOCONTGAMEOVER);
    }
    m_SubStep = 2;
}

void CGame::EnterExitGame()
{
    // The unlock result is only logged; the mode request follows whether or not it was accepted.
    const int32_t accepted = IcCardMgr_RequestUnlock();
    DebugLog("CARD UNLOCK RESULT [%s]", accepted != 0 ? "OK" : "NG");
    App_Links().Advertise_SetStartType(0);
    ModeControl_ReqMode(2, 0);
}
