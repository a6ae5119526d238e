// gamecard.cpp -- the card and entry sequences: the card mode screen, the entry screens, the
// server commit and the card save with its retries and backup, the older-card transfers
#include <cstdio>
#include <cstring>

#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/modecontrol.h"
#include "devices/iccardmgr.h"
#include "displays/chara/charaflow.h"
#include "displays/widgets/modetv.h"
#include "flow/internal/gameflow_internal.h"
#include "game/cgame.h"
#include "network/system/net_msg_header.h"
#include "render/sprites/screenfade.h"
#include "resource/soundmgr.h"
#include "screens/attract/advertise.h"
#include "screens/card/cardscreens.h"
#include "screens/card/makeiccard.h"
#include "screens/card/v2select.h"
#include "screens/entry/entryscreens.h"
#include "screens/items/titles.h"
#include "screens/notices/notices.h"
#include "system/netmgr.h"

namespace {

// Retries after the first write, so a save makes up to eleven attempts before it gives up.
constexpr int32_t kCardWriteRetries = 10;
constexpr int32_t kCommitMessageFrames = 60;
constexpr int32_t kDialogPriority = 3000;
constexpr int32_t kBgmCardMode = 40;
// Messages of the dialog definitions.
constexpr int32_t kMsgCommitFailed = 16, kMsgSaving = 24, kMsgCommitting = 26, kMsgFirstFour = 48;
// Two names share number 67 but are opened with different kinds: kMsgSaveFailedInfo with kind 2,
// kMsgKeepCharacter with kind 1.
constexpr int32_t kMsgBirthday = 66, kMsgSaveFailedInfo = 67, kMsgSaveFailed = 68, kMsgKeepCharacter = 67;
// Mode TV modes at the end of a card save and of a transfer.
constexpr int32_t kModeTvSaved = 6, kModeTvTransferEnd = 10;

bool IsTransferEnd(int32_t s) { return s == GAMESEQ_VER1CONV_END || s == GAMESEQ_VER2CONV_END; }

} // namespace

// ---- the one dialog of the sequences

void CGame::OpenDialog(int32_t kind, int32_t number, const char* text)
{
    // There is room for one dialog only and m_pSysDialog owns it, so the old one is closed and
    // freed before the pointer is overwritten; otherwise it would leak.
    CloseDialog();
    m_pSysDialog = new CSysDialog{};
    SysDialog_Open(m_pSysDialog, kind, number, kDialogPriority, text, 0);
}

void CGame::CloseDialog()
{
    if (m_pSysDialog != nullptr) {
        SysDialog_Close(m_pSysDialog);
        delete m_pSysDialog;
        m_pSysDialog = nullptr;
    }
}

// -1 stands both for "not answered yet" and for "no dialog". A caller that must tell them apart
// also tests m_pSysDialog, as TakeAnswer does.
int32_t CGame::DialogAnswer() const { return m_pSysDialog != nullptr ? SysDialog_GetAnswer(m_pSysDialog) : -1; }

// Only begins the closing; the object stays allocated and must still be stepped each frame until
// Gone or CloseDialog frees it.
void CGame::StartDialogClose()
{
    if (m_pSysDialog != nullptr) {
        SysDialog_StartClose(m_pSysDialog);
    }
}

// Updated and drawn every frame; a dialog that has finished is closed and freed, so "gone" is no
// dialog at all.
void CGame::StepDialog()
{
    if (m_pSysDialog == nullptr) {
        return;
    }
    SysDialog_Update(m_pSysDialog);
    SysDialog_Draw(m_pSysDialog);
}

namespace {
// Answered (or finished): the answer is kept until the dialog is closed.
bool Answered(const CGame& g) { return g.m_pSysDialog == nullptr || SysDialog_GetAnswer(g.m_pSysDialog) != -1; }
// Finished and freed.
bool Gone(CGame& g)
{
    // This test has a side effect: it frees an answered dialog, so the answer has to be read
    // before calling it. It returns false only while the dialog is still unanswered.
    if (Answered(g)) {
        g.CloseDialog();
    }
    return g.m_pSysDialog == nullptr;
}
} // namespace

// ---- entries that only create a screen

void CGame::EnterStart()
{
    ModeTV_Create(this);
    CardMode_Create(this);
    m_SubStep = 0;
    SoundMgr_StopBgm();
    SoundMgr_PlayBgm(kBgmCardMode);
    m_EventData.Reset();
}
void CGame::EnterPassEntry() { PassEntry_Create(this); }
void CGame::EnterReissue() { Reissue_Create(this); }
void CGame::EnterChrSelect() { ChrSelect_Create(this, 0); }
void CGame::EnterNameEntry() { NameEntry_Create(this, 0); }
void CGame::EnterNgNameEntry()
{
    SetCardSaveMode(1);
    NameEntry_Create(this, 1);
}
void CGame::EnterProfileEntry() { NameEntry_Create(this, 2); }
void CGame::EnterVer1ConvName() { NameEntry_Create(this, 3); }
void CGame::EnterCardChrSelect() { ChrSelect_Create(this, 1); }
void CGame::EnterMakeCard() { MakeICCard_Create(this); }
void CGame::EnterMcNameEntry()
{
    // Marks the card as new. EnterCardSave turns this into m_CardCommitPending, and the card's
    // slot value and id are sent once the write has succeeded.
    m_NewCardEntry = 1;
    NameEntry_Create(this, 0);
}
void CGame::EnterMcProfileEntry() { NameEntry_Create(this, 2); }
void CGame::EnterMcChrSelect()
{
    ChrSelect_Create(this, 2);
    ModeTV_Create(this);
}
void CGame::EnterPassChrSelect() { ChrSelect_Create(this, 3); }
void CGame::EnterPassProfileEntry() { NameEntry_Create(this, 2); }
void CGame::EnterPassNameEntry()
{
    m_NewCardEntry = 1;
    NameEntry_Create(this, 0);
}

// ---- INFORMATION: notices and newly won titles before the mode select

void CGame::EnterInformation()
{
    ChrMgr_SetCustomData(0, &m_MyPlayerData.m_ICCardData.m_ICChrData);
    NamePlate_ApplyOwn(&m_MyPlayerData);
    m_SubStep = 0;
    // An active local event skips both the title check and the notices. Otherwise a new title is
    // shown first, with sub-step 1 telling FrameInformation to open the notices after it.
    if (App_Links().LocalEventCtrl_GetActiveEvent(nullptr) != 0) {
        Request(GAMESEQ_SELECT);
    } else if (NickNameMgr_CheckNewTitles(&m_MyPlayerData) == 1) {
        m_SubStep = 1;
        NickNameGet_CreateNew(this);
    } else {
        Information_Create(this);
    }
}

void CGame::FrameInformation()
{
    if (m_SubStep == 1 && NickNameGet_IsEnd()) {
        NickNameGet_Delete();
        Information_Create(this);
        // Leaving sub-step 1 makes the deletion and the creation happen once; the next frame would
        // otherwise repeat them.
        m_SubStep = 0;
    }
}

// ---- CARDSAVE: the card image back to the card

void CGame::EnterCardSave()
{
    m_SubStep = 0;
    m_SaveRetry = 0;
    if (!m_KeepCharacter) {
        CloseDialog(); // else the message the transfer opened stays
    }
    const int32_t after = m_AfterSaveSequence;
    // The saving message is left out before the information screen and before a transfer's end; a
    // save leading to game over, for example, shows it.
    if (after != GAMESEQ_INFORMATION && !IsTransferEnd(after)) {
        OpenDialog(1, kMsgSaving);
    }
    // The flag is moved, not copied: every retry of this save still sees the pending notice, while
    // a later save does not take the card for new again.
    m_CardCommitPending = m_NewCardEntry;
    m_NewCardEntry = 0;
}

// The closing-time save (mode 2) writes the card manager's prepared buffer as it stands.
static int32_t StartCardWrite(CGame& g)
{
    if (g.m_CardSaveMode == 2) {
        return IcCardMgr_WriteData(nullptr, ICCARD_IMAGE_SIZE, g.m_CardSaveMode, 0);
    }
    uint8_t image[ICCARD_IMAGE_SIZE];
    // Copies the raw bytes from the start of the card data, so the memory layout of m_ICCardData
    // is the layout on the card. Moving or resizing a field changes what is written.
    memcpy(image, &g.m_MyPlayerData.m_ICCardData, sizeof image);
    return IcCardMgr_WriteData(image, ICCARD_IMAGE_SIZE, g.m_CardSaveMode, 0);
}

// What the card should have held, kept under the card id for a later restore (m_SeqWork1: the
// attempts wrote the prepared buffer; the save mode is idle again by now).
static void BackUpCard(CGame& g)
{
    CICCardData image;
    if (g.m_SeqWork1 != 0) {
        memcpy(static_cast<void*>(&image), IcCardMgr_GetWriteBuffer(), sizeof image);
    } else {
        image = g.m_MyPlayerData.m_ICCardData;
    }
    CConfigMgr::SaveCardBackup(&image, uint32_t(g.m_CardId), 0);
}

// Steps: 0 starts a write, 1 waits for it, 10 counts a failure and returns to 0 or gives up.
// Success leaves through 2, or through 4 with an extra message; giving up leaves through 3. Steps
// 3 and 4 both wait in 92 for the answer, and 100 idles until the requested sequence takes over.
void CGame::FrameCardSave()
{
    const int32_t init = IcCardMgr_GetInitState();
    const int32_t module = IcCardMgr_GetModuleState();
    StepDialog();
    switch (m_SubStep) {
    case 0:
        // Waiting here does not count as an attempt, so there is no limit on how long the reader
        // may take to get ready.
        if (init != ICCARD_INIT_READY || module < 6) {
            break; // the reader is not ready yet
        }
        // States past the waiting range that cannot be written to use up an attempt. A module that
        // stays at 8 alternates between steps 0 and 10, reaching the eleventh failure after 22
        // frames.
        if (module != 6 && module != 7 && module != 11) {
            m_SubStep = 10;
            break;
        }
        // Mode 4 is what a finished save leaves behind. If no mode has been set since, the write
        // goes out with mode 0.
        if (m_CardSaveMode == 4) {
            SetCardSaveMode(0);
        }
        {
            // Read again at each attempt, just before the write, because the server notice and the
            // backup both use these values afterwards.
            uint32_t slot = 0, id = 0;
            IcCardMgr_GetSlotValue(&slot, IcCardMgr_GetCurrentSlot());
            IcCardMgr_GetCardId(&id);
            m_CardSlotValue = int32_t(slot);
            m_CardId = int32_t(id);
        }
        // Remembered now because the save mode is overwritten with 4 before BackUpCard runs.
        m_SeqWork1 = m_CardSaveMode == 2 ? 1 : 0;
        // A write the manager refuses is a failed attempt, never a written card.
        m_SubStep = StartCardWrite(*this) ? 1 : 10;
        break;
    case 1:
        switch (IcCardMgr_GetLockState()) {
        case 0:
            // Sent only after the write has succeeded, so the server is not told of a new card
            // whose data never reached it.
            if (m_CardCommitPending) {
                NetMgr_Send(nullptr, NET_LAYOUT_HEADER "36ELL", m_CardSlotValue, m_CardId);
            }
            StartDialogClose();
            SetCardSaveMode(4);
            // Index 0 counts saves that succeeded, index 1 saves that were given up. Single failed
            // attempts are not counted.
            CConfigMgr::IncCardCounter(0);
            // Only the upper four bits matter: 0x10 leads to the extra message of step 4, 0x0F
            // goes straight on to step 2.
            m_SubStep = (Game_RecordFourByte(m_MyPlayerData) & 0xF0) != 0 ? 4 : 2;
            break;
        case 2: break; // writing
        default: m_SubStep = 10; break;
        }
        break;
    case 2:
        if (Gone(*this)) {
            Request(m_AfterSaveSequence);
            if (m_AfterSaveSequence == GAMESEQ_INFORMATION) {
                ModeTV_SetMode(kModeTvSaved);
            }
            m_SubStep = 100;
        }
        break;
    case 3:
        // The saving message must be gone first, since opening the error message at once would cut
        // its closing short.
        if (Gone(*this)) {
            OpenDialog(2, m_AfterSaveSequence == GAMESEQ_INFORMATION ? kMsgSaveFailedInfo : kMsgSaveFailed);
            m_SubStep = 92;
            BackUpCard(*this);
        }
        break;
    case 4:
        if (Gone(*this)) {
            OpenDialog(2, kMsgFirstFour);
            m_SubStep = 92;
        }
        break;
    case 10:
        // Incremented before the comparison: failures 1 to 10 go back to step 0, and failure 11
        // gives up with m_SaveRetry at 11.
        if (++m_SaveRetry <= kCardWriteRetries) {
            m_SubStep = 0;
            break;
        }
        StartDialogClose();
        SetCardSaveMode(4);
        m_SubStep = 3;
        CConfigMgr::IncCardCounter(1);
        break;
    case 92:
        if (Answered(*this)) {
            CloseDialog();
            // Replaced before the request, so that both the request and the information test below
            // see the new sequence.
            if (IsTransferEnd(m_AfterSaveSequence)) {
                m_AfterSaveSequence = GAMESEQ_EXITGAME; // the card is released instead
            }
            Request(m_AfterSaveSequence);
            if (m_AfterSaveSequence == GAMESEQ_INFORMATION) {
                ModeTV_SetMode(kModeTvSaved);
            }
            m_SubStep = 100;
        }
        break;
    default: break; // 100: the change is pending
    }
}

// ---- COMMITSERV: the play's data to the server, then the card save

void CGame::EnterCommitServ()
{
    NetMgr_SetMode(2);
    m_SaveRetry = m_SubStep = m_SeqTimer = 0;
    OpenDialog(1, kMsgCommitting);
    CPlayerData* partner = nullptr;
    if (m_GameType == GAMETYPE_DOUBLES && m_ICCardUser) {
        // Flipping the lowest bit pairs seats 0 with 1 and 2 with 3: member 2 gets seat 3, member
        // 3 gets seat 2. The mask keeps the index within the four seats. A partner who is not
        // human or has no user id is left out.
        CPlayerData* p = &m_Seat[(OwnMemberNo() ^ 1) & 3];
        partner = p->m_iPlayerType == PLAYERTYPE_HUMAN && p->m_iUserId != 0 ? p : nullptr;
    }
    m_ServerCommit.Start(&m_MyPlayerData, m_GameType, m_CloseSave == 1 ? 1 : 0, partner);
}

void CGame::FrameCommitServ()
{
    ++m_SeqTimer;
    // Updates stop as soon as there is a result, success or failure, so the steps below see a
    // settled value.
    if (m_ServerCommit.GetResult() == 0) {
        m_ServerCommit.Update();
    }
    StepDialog();
    switch (m_SubStep) {
    case 0: m_SubStep = 1; break;
    case 1:
        // Keeps the message readable when the server is quick: a commit finished at frame 12 still
        // waits until the timer reaches 61. A failure is not held back this way.
        if (m_ServerCommit.GetResult() == 1 && m_SeqTimer > kCommitMessageFrames) {
            StartDialogClose();
            m_SubStep = 2;
        } else if (m_ServerCommit.GetResult() == -1) {
            m_SubStep = 10;
        }
        break;
    case 2:
        if (Gone(*this)) {
            SetCardSaveMode(1);
            Request(GAMESEQ_CARDSAVE); // the after-save sequence stays
            m_SubStep = 100;
        }
        break;
    case 3:
        if (Gone(*this)) {
            OpenDialog(2, kMsgCommitFailed);
            // A failed commit rejoins the normal path, so once this message is answered the card
            // is still saved.
            m_SubStep = 2;
            if (m_GameType != GAMETYPE_SHOP2P) {
                // The error is added to the card data before the card save is requested, so that
                // save already includes it.
                m_MyPlayerData.m_ICCardData.m_NetError.AddError(2);
            }
        }
        break;
    case 10:
        ++m_SaveRetry; // a failed commit is not retried
        StartDialogClose();
        m_SubStep = 3;
        break;
    default: break;
    }
}

// ---- the older-card transfer (version 1 cards)

void CGame::EnterVer1ConvChar()
{
    CloseDialog();
    m_SubStep = 0;
}
void CGame::FrameVer1ConvChar()
{
    // The sub-step makes the screen be created once, not every frame.
    if (m_SubStep == 0) {
        ChrSelect_Create(this, 4);
        m_SubStep = 1;
    }
}

void CGame::EnterVer1ConvInfo()
{
    ChrMgr_SetCustomData(0, &m_MyPlayerData.m_ICCardData.m_ICChrData);
    NickNameMgr_RefreshNowTitle(&m_MyPlayerData);
    m_ConvBasic.Init(&m_MyPlayerData);
    m_SubStep = 0;
}

namespace {
bool Done(const CTransactionState& t) { return GameFlow_TransactionDone(t); }
} // namespace

void CGame::FrameVer1ConvInfo()
{
    if (m_SubStep != 0) {
        return;
    }
    // Tested before updating, so a finished transaction is not driven again. Sub-step 1 then keeps
    // the save from being requested twice.
    if (Done(m_ConvBasic)) {
        SetCardSaveMode(1);
        Game_SetNextSequenceAfterSave(GAMESEQ_CARDSAVE, GAMESEQ_VER1CONV_END);
        m_SubStep = 1;
    } else {
        m_ConvBasic.Update();
    }
}

void CGame::EnterVer1ConvEnd()
{
    V2Select_Create(this);
    m_ConvFadeState = 0;
}

// ---- the previous-version transfer (version 2 cards)

void CGame::EnterVer2ConvBirth()
{
    // Cleared at the start of the transfer, so a choice made for an earlier card cannot carry
    // over; only a "yes" in FrameVer2ConvChar sets it again.
    m_KeepCharacter = 0;
    CloseDialog();
    const PlayerStatus& s = m_MyPlayerData.m_ICCardData.m_PlayerStatus;
    char text[64];
    // Shown as unset only when all three parts are zero; a partly filled date is printed with its
    // zeros.
    if (s.Birth_Year == 0 && s.Birth_Month == 0 && s.Birth_Day == 0) {
        snprintf(text, sizeof text, "                 未設定");
    } else {
        snprintf(text, sizeof text, "            %4d年 %2d月 %2d日", s.Birth_Year, s.Birth_Month, s.Birth_Day);
    }
    OpenDialog(1, kMsgBirthday, text);
}

namespace {
// The yes/no dialog of a transfer step: -1 while it waits, else its answer (1 yes) with the dialog
// closed.
int32_t TakeAnswer(CGame& g)
{
    g.StepDialog();
    const int32_t answer = g.DialogAnswer();
    // After an answer has been taken there is no dialog, and this keeps returning -1. Each answer
    // is therefore acted on once, and the callers do nothing while the screen they opened is
    // running.
    if (g.m_pSysDialog == nullptr || answer == -1) {
        return -1;
    }
    g.CloseDialog();
    return answer;
}
} // namespace

void CGame::FrameVer2ConvBirth()
{
    const int32_t answer = TakeAnswer(*this);
    if (answer == -1) {
        return;
    }
    if (answer == 1) {
        Request(GAMESEQ_VER2CONV_CHAR);
    } else {
        NameEntry_Create(this, 4); // the birthday entry
    }
}

void CGame::EnterVer2ConvChar()
{
    CloseDialog();
    OpenDialog(1, kMsgKeepCharacter);
}

void CGame::FrameVer2ConvChar()
{
    const int32_t answer = TakeAnswer(*this);
    if (answer == -1) {
        return;
    }
    if (answer == 1) {
        // Besides recording the choice, this makes FrameVer2ConvInfo open the saving message
        // itself and EnterCardSave leave it open.
        m_KeepCharacter = 1;
        Request(GAMESEQ_VER2CONV_INFO);
    } else {
        ChrSelect_Create(this, 5);
    }
}

// Sets up m_ConvBasic as for version 1, but FrameVer2ConvInfo initialises it again in step 2,
// before its first update.
void CGame::EnterVer2ConvInfo() { EnterVer1ConvInfo(); }

void CGame::FrameVer2ConvInfo()
{
    switch (m_SubStep) {
    case 0:
        switch (NickNameMgr_CheckNewTitles(&m_MyPlayerData)) {
        case 0: break; // still checking
        case 1:
            NickNameGet_CreateNew(this);
            m_SubStep = 1;
            break;
        default: m_SubStep = 2; break;
        }
        break;
    case 1:
        if (NickNameGet_IsEnd()) {
            NickNameGet_Delete();
            m_SubStep = 2;
        }
        break;
    case 2:
        // The commits are prepared only after the title check and its screen are over, so they
        // start from the player data as it stands then.
        m_ConvBasic.Init(&m_MyPlayerData);
        m_ConvItemDiff.Init(&m_MyPlayerData, 0);
        m_ConvTitleDiff.Init(&m_MyPlayerData);
        m_ConvOperation.Init(&m_MyPlayerData);
        m_SubStep = 3;
        break;
    case 3: {
        CSingleCommit* commits[] = {&m_ConvBasic, &m_ConvItemDiff, &m_ConvTitleDiff, &m_ConvOperation};
        bool all = true;
        // The four run side by side, each unfinished one being updated every frame. Completion is
        // judged before the update, so the save is requested on the first frame that finds all
        // four done.
        for (CSingleCommit* c : commits) {
            if (!Done(*c)) {
                c->Update();
                all = false;
            }
        }
        if (!all) {
            break;
        }
        SetCardSaveMode(1);
        if (m_KeepCharacter) {
            CloseDialog();
            OpenDialog(1, kMsgSaving);
        }
        Game_SetNextSequenceAfterSave(GAMESEQ_CARDSAVE, GAMESEQ_VER2CONV_END);
        m_SubStep = 4;
        break;
    }
    default: break;
    }
}

void CGame::EnterVer2ConvEnd()
{
    V2Select_Create(this);
    m_ConvFadeState = 0;
}

// Both transfers end here: the message, the mode TV or a fade, then back to attract without a game.
void CGame::FrameConvEnd()
{
    if (!V2Select_IsDone()) {
        return;
    }
    const int32_t tv = ModeTV_GetMode();
    bool finish = false;
    // Three ways to finish, by mode TV state. From 6 it is switched to 10, and later frames wait
    // until it is idle; in any other mode a screen fade is started once, guarded by
    // m_ConvFadeState, and waited for.
    if (tv == kModeTvSaved) {
        ModeTV_SetMode(kModeTvTransferEnd);
    } else if (tv == kModeTvTransferEnd) {
        finish = ModeTV_IsIdle() != 0;
    } else if (m_ConvFadeState == 0) {
        ScreenFade_Start(2, 1, 16.0f);
        m_ConvFadeState = 1;
    } else {
        finish = ScreenFade_IsDone() != 0;
    }
    if (!finish) {
        return;
    }
    V2Select_Kill();
    ModeTV_Delete();
    // The result is only logged; the return to attract goes ahead even when the unlock request is
    // refused.
    const int32_t accepted = IcCardMgr_RequestUnlock();
    DebugLog("CARD UNLOCK RESULT [%s]", accepted ? "OK" : "NG");
    App_Links().Advertise_SetStartType(0);
    ModeControl_ReqMode(MODE_ATTRACT, 0);
}
