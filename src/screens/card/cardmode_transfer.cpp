// cardmode_transfer.cpp -- the card mode's transfer of an old card to a new one: both cards checked,
// the player's two confirmations, the old card's record written onto the new card, the old card
// marked transferred, the reissue registered on the server, the new card finished and the carried
// data committed; a failed step undoes the card writes, keeps a backup and tells the player
//
// Success: 25 -> (26) -> 27 -> (28) -> 29 -> 30 -> (31) -> 32 -> 33 -> 34 -> 37 -> 39 -> 40 -> 41
// -> 42 -> 43 -> EXIT. Failures: 32 -> 38; 33 or 34 -> 35 -> 36 -> 38; 37 -> 38; 38 -> EXIT2.
#include <cstring>

#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "devices/iccardmgr.h"
#include "devices/touchpanel.h"
#include "displays/ingame/guide.h"
#include "displays/ingame/guidemgr.h"
#include "displays/widgets/generalbar.h"
#include "framework/prop/pnstring.h"
#include "game/game.h"
#include "netcmd/netkinds.h"
#include "netcmd/netport.h"
#include "resource/soundmgr.h"
#include "screens/card/cardmode.h"
#include "screens/screentask.h"
#include "system/netmgr.h"

namespace {

// The transfer header of the general bar and its short count-down (whole seconds shown).
constexpr int32_t kTransferHeader = 118;
constexpr int32_t kTransferSeconds = 10;

// The reader's finished values of the transfer's write sequences.
constexpr int32_t kCopyDone = 3;      // the old card's record onto the new card
constexpr int32_t kMarkDone = 4;      // a kind write of slot 0 (the old card marked 35)
constexpr int32_t kRestoreDone = 5;   // the old card back to a normal card
constexpr int32_t kFinishDone = 6;    // the new card finished, its transfer counter raised
constexpr int32_t kMarkOtherDone = 7; // a kind write of slot 1
constexpr int32_t kEraseDone = 8;     // the new card blank again
constexpr int32_t kBusy = 2;

// What the backups in the backup memory mark.
constexpr int32_t kBackupNewCard = 100; // the new card after a failed write (an empty block)
constexpr int32_t kBackupOldImage = 99; // the old card's image after a failed finishing write
constexpr int32_t kBackupRestore = 0;   // the old card's record after a failed restore

// The transfer could not reach the server: states 32 and 34 take the failure path.
int32_t g_bTransferAbort = 0;
// State 25 has seen the first card.
int32_t g_bTransferCardSeen = 0;

const char* OkNg(int32_t r) { return r != 0 ? "OK" : "NG"; }

void OpenBar(int32_t part, int32_t value)
{
    const GeneralBarParam p{value};
    GeneralBar_SendCommand(part, GENERALBAR_OPEN, &p);
}

// COMMIT_CARDCONVERT: sent, its answer not awaited.
void SendCardConvert(uint32_t oldWord, uint32_t newId)
{
    int sendId = 0;
    const int32_t r = NetMgr_Send(&sendId, "2P2P1P2P1P36ELL", unsigned(oldWord), unsigned(newId));
    DebugLog("COMMIT_CARDCONVERT [%s]", OkNg(r == 1 ? 1 : 0));
}

} // namespace

// ---- the transfer's states: what each does as it is entered and each frame

void CCardMode::EnterTransferPre()
{
    OpenBar(1, kTransferHeader);
    m_fCount = CARDMODE_SHORT_COUNT_FRAMES;
    OpenBar(2, kTransferSeconds);
    m_bTransferShown = 1;
    m_bCounting = 1;
    g_bTransferCardSeen = 0;
    OpenDialog(1, 40);
    m_bKindWritten = m_bNetDown = 0;
    GuideMgr_FadeIn(5);
}

void CCardMode::EnterTransferPre10()
{
    uint32_t id = 0;
    IcCardMgr_GetSlotCardId(&id, 1);
    m_PropOther.Init(id, nullptr);
    if (!NetUsable()) {
        m_bNetDown = 1;
    }
}

void CCardMode::EnterTransferPre20()
{
    ShowMonitor(9);
    IcCardMgr_EndSequence();
}

void CCardMode::EnterTransferAsk()
{
    m_bCounting = 1;
    m_fCount = CARDMODE_SHORT_COUNT_FRAMES;
    if (State() == CM_TRANSFER && m_bTransferShown == 0) {
        OpenBar(1, kTransferHeader);
        OpenBar(2, kTransferSeconds);
    }
    OpenDialog(1, State() == CM_TRANSFER ? 1 : 2);
}

void CCardMode::EnterTransfer3()
{
    if (const uint8_t* old = IcCardMgr_ReadData(1, 1)) {
        memcpy(static_cast<void*>(&m_OldCard), old, sizeof m_OldCard);
    }
    m_fCount = CARDMODE_SHORT_COUNT_FRAMES;
    m_bCounting = 0;
    g_bTransferAbort = 0;
    m_bTransferFailed = 0;
    OpenDialog(1, 5);
    bool ids = false;
    if (NetUsable()) {
        m_iTransferId[4] = CurrentCardId();
        ids = IcCardMgr_GetSlotIdPair(&m_iTransferId[0], &m_iTransferId[1]) != 0 &&
              IcCardMgr_GetCardIdPair(&m_iTransferId[2], &m_iTransferId[3]) != 0;
    }
    if (ids) {
        m_Reissue.Init(1, int32_t(m_iTransferId[2]), int32_t(m_iTransferId[3]));
        m_iResult = TRANSFERWRITE_RUNNING;
        IcCardMgr_StartCopyToNew();
    } else {
        g_bTransferAbort = 1; // no card is written without the server
    }
}

namespace {
// The write each of the transfer's later write states starts.
struct TransferWrite {
    int32_t state;
    void (*start)();
};
const TransferWrite kTransferWrites[] = {
    {CM_TRANSFER3_2, [] { IcCardMgr_StartMarkOld(0); }},
    {CM_TRANSFER3_4, [] { IcCardMgr_StartRestoreOld(); }},
    {CM_TRANSFER3_44, [] { IcCardMgr_StartErase(); }},
    {CM_TRANSFER3_5, [] { IcCardMgr_StartTransfer(); }},
};
} // namespace

void CCardMode::EnterTransferWrite()
{
    g_bTransferAbort = 0;
    m_iResult = TRANSFERWRITE_RUNNING;
    for (const TransferWrite& w : kTransferWrites) {
        if (w.state == State()) {
            w.start();
        }
    }
    if (State() == CM_TRANSFER3_4) {
        m_bReissueFail = 0;
    }
}

void CCardMode::EnterTransfer3_3() { g_bTransferAbort = NetUsable() ? 0 : 1; }

void CCardMode::EnterTransfer4()
{
    IcCardMgr_EndSequence();
    OpenDialog(2, 7);
}

void CCardMode::EnterTransfer5_0()
{
    SendCardConvert(m_iTransferId[1], m_iTransferId[4]);
    IcCardMgr_EndSequence();
}

void CCardMode::EnterTransfer5_1()
{
    Game_SetICCardUser(1);
    m_PlayerData.Clear();
    // The reader's word of the new slot has no place in the player record: the access code names
    // the card.
    m_PlayerData.m_iAccessCode = m_iTransferId[4];
    m_PlayerData.m_iCardKind = 1;
}

void CCardMode::EnterTransfer5_7() { m_ReissueEnd.Init(1, int32_t(m_iTransferId[2]), int32_t(m_iTransferId[3])); }

void CCardMode::EnterTransfer5_10()
{
    SendCardConvert(m_iTransferId[1], m_iTransferId[4]);
    IcCardMgr_EndSequence();
    if (m_bTransferFailed != 0) {
        // The cards are written but the server holds no account for the new card: the player is
        // told to call the staff, never that the transfer is done.
        OpenDialog(2, 7);
        return;
    }
    PnString number;
    // The new card's number from the old card's transfer counter, and the card's name.
    CardMode_NumToFullWidth(&number, CardMode_TransferNumber(IcCardMgr_GetOldCardUpdateNum()));
    OpenDialogTexts(1, 3, number.GetText(), IcCardMgr_GetOldCardName());
}

void CCardMode::UpdateTransferPre5() { UpdateKindWrite(kMarkDone, "TRANSFER_PRE5 RESULT [%d]"); }
void CCardMode::UpdateTransferPre15() { UpdateKindWrite(kMarkOtherDone, "TRANSFER_PRE15 RESULT [%d]"); }

void CCardMode::UpdateTransferPre10()
{
    m_PropOther.Update();
    if (m_PropOther.m_iStep != 4) {
        return;
    }
    if (m_PropOther.m_iResult != 1) {
        RequestState(CM_TRANSFER_PRE20);
        m_bNetDown = 1;
        return;
    }
    TransferProperty(m_PropOther, 1);
}

void CCardMode::UpdateTransferPre20()
{
    if (m_bKindWritten != 0) {
        RequestState(m_bKindReset != 0 ? CM_DISCHARGE_EVENT : CM_DISCHARGE_TWOCARD);
        return;
    }
    switch (CheckCardData(1)) {
    case 0: SetState(CM_ILLEGAL); break;
    case 2: SetState(m_bNetDown != 0 ? CM_TWOCARDCHECK_NG : CM_TRANSFER); break;
    default: break; // reading, or a rejection was asked for
    }
}

// Only while the old card has uses left the player is asked a second time.
void CCardMode::UpdateTransferAsk()
{
    UpdateTransferAnswer(IcCardMgr_GetOldCardRest() != 0 ? CM_TRANSFER2 : CM_TRANSFER3);
}
void CCardMode::UpdateTransferAsk2() { UpdateTransferAnswer(CM_TRANSFER3); }

void CCardMode::UpdateTransfer3_3()
{
    if (g_bTransferAbort != 0) {
        g_bTransferAbort = 0;
        SetState(CM_TRANSFER3_4);
        return;
    }
    if (m_Reissue.m_iResult == 0) {
        m_Reissue.Update(); // its request goes out now, then its answer is awaited
    }
    if (m_Reissue.m_iResult == 1) {
        SetState(CM_TRANSFER3_5);
    } else if (m_Reissue.m_iResult < 0) {
        DebugLog("BEGIN_CARD_REISSUE FAILED");
        SetState(CM_TRANSFER3_4);
    }
}

void CCardMode::UpdateTransfer5_1()
{
    // The carried data go to the old card's account: its user id is the one the old card carries,
    // not the cleared player record's.
    m_CommitReq = BasicDataRecord{};
    m_CommitReq.UserId = m_OldCard.m_PlayerStatus.UserId;
    memcpy(m_CommitReq.Name, m_OldCard.m_PlayerStatus.Name, sizeof m_OldCard.m_PlayerStatus.Name);
    const uint8_t* chr = reinterpret_cast<const uint8_t*>(&m_OldCard.m_ICChrData);
    m_CommitReq.CharaNo = chr[0] * 5 + chr[1];
    m_CommitReq.ImageLength = ICCARD_IMAGE_SIZE;
    const uint8_t* image = IcCardMgr_ReadData(1, 1);
    memcpy(m_CommitReq.Image, image != nullptr ? image : reinterpret_cast<const uint8_t*>(&m_OldCard),
           ICCARD_IMAGE_SIZE);
    if (m_CommitReq.UserId == 0) {
        m_CommitReq.Status = -1; // no account to commit to
    } else if (NetCmd_Queue(NETREQ_COMMIT_BASIC_DATA, &m_CommitReq, NETITEM_PLAIN) != 1) {
        m_CommitReq.Status = -1; // refused: nothing would end its wait
    }
    NextState();
}

void CCardMode::UpdateTransfer5_5()
{
    if (m_CommitReq.Status == 1) {
        if (m_CommitReq.ReplyCode == 1) {
            DebugLog("CommitCardData SUCCESS");
        } else {
            DebugLog("CommitCardData Error 1");
            m_bTransferFailed = 1;
        }
        NextState();
    } else if (m_CommitReq.Status == -1) {
        DebugLog("CommitCardData Error 2");
        m_bTransferFailed = 1;
        NextState();
    }
}

void CCardMode::UpdateTransfer5_7()
{
    if (m_ReissueEnd.m_iResult == 0) {
        m_ReissueEnd.Update();
    }
    if (m_ReissueEnd.m_iResult != 0) {
        if (m_ReissueEnd.m_iResult < 0) {
            DebugLog("END_CARD_REISSUE FAILED");
            m_bTransferFailed = 1;
        }
        NextState();
    }
}

namespace {

// The transfer's first steps by their numbers: a step's frames, the step after, what it does each
// frame and as its frames end. The cancel's two delays go on once 30 frames have passed each. The
// wait waits for the cards, a touch or the message box; the properties for the server's answers.
const ScreenPhase<CCardMode> kTransferPreSteps[] = {
    {TRANSFERPRE_WAIT, "wait", 0.0f, TRANSFERPRE_PROPERTIES, &CCardMode::TransferPreWait},
    {TRANSFERPRE_CANCEL, "cancel", AtFrames(CARDMODE_DELAY_FRAMES), TRANSFERPRE_CANCEL_CLOSE, nullptr, nullptr,
     &CCardMode::TransferPreCancel},
    {TRANSFERPRE_CANCEL_CLOSE, "cancel close", AtFrames(CARDMODE_DELAY_FRAMES), TRANSFERPRE_DONE,
     &CCardMode::TransferPreDialogGone, nullptr, &CCardMode::TransferPreCancelClose},
    {TRANSFERPRE_DONE, "done", 0.0f, TRANSFERPRE_DONE, nullptr},
    {TRANSFERPRE_PROPERTIES, "properties", 0.0f, TRANSFERPRE_PROPERTIES, &CCardMode::TransferPreProperties},
};

} // namespace

// State 25: waits for the cards (or a cancel), then checks the old card's property.
void CCardMode::UpdateTransferPre() { RunSteps(kTransferPreSteps); }

void CCardMode::TransferPreWait()
{
    const bool card = m_iRwInit == 0 && m_iRwState != 0 && m_iRwState != 1;
    if (!card) {
        const int32_t id = ButtonTouched();
        if (id == CMT_CANCEL && m_fCount > 0.0f) {
            const int32_t unlock = IcCardMgr_RequestUnlock();
            DebugLog("CARD UNLOCK T RESULT [%s]", OkNg(unlock));
            if (CSprite* c = m_Sprites.GetSprite(CMS_CANCEL)) {
                c->SetClip(8);
                c->SetFrame(0.0f);
                c->SetNextClip(9);
            }
            ChangeStep(TRANSFERPRE_CANCEL);
            SoundMgr_PlayPort(SoundMgr_GetPortSe(), "se/Cancel.adx", 2, 217, 512.0f, 0);
            GuideMgr_FadeOut();
            m_iChoice = -1;
            m_bCounting = 0;
            CloseMonitor(1);
        } else if (id >= 0) {
            TouchPanel_Release(0);
        } else if (m_bDialogDone != 0) {
            GuideMgr_FadeOut();
            m_bCounting = 0;
            CloseDialog();
            SetState(CM_EXIT2);
        }
        return;
    }
    if (g_bTransferCardSeen == 0) {
        m_fCount = CARDMODE_SHORT_COUNT_FRAMES;
        m_bCounting = 0;
        g_bTransferCardSeen = 1;
        ShowMonitor(9);
        if (CSprite* c = m_Sprites.GetSprite(CMS_CANCEL)) {
            c->SetClip(1);
            c->SetFrame(0.0f);
            c->SetAutoHide(1);
        }
        m_aPhase[CMS_CANCEL] = CMP_CLOSING;
        GuideMgr_FadeOut();
    }
    if (m_iRwState < 6) {
        return; // still reading
    }
    if (StartPropertiesWhenBothRead()) {
        StepOn();
    } else {
        RequestState(CM_TRANSFER_PRE20);
    }
}

void CCardMode::TransferPreCancel()
{
    if (CSprite* c = m_Sprites.GetSprite(CMS_CANCEL)) {
        c->SetVisible(0);
    }
    m_aPhase[CMS_CANCEL] = CMP_HIDDEN;
    if (m_pDialog != nullptr) {
        SysDialog_StartClose(m_pDialog);
    }
}

void CCardMode::TransferPreDialogGone()
{
    if (m_bDialogDone != 0) {
        CloseDialog();
    }
}

void CCardMode::TransferPreCancelClose()
{
    CloseDialog();
    SetState(CM_EXIT2);
}

void CCardMode::TransferPreProperties()
{
    m_Prop.Update();
    if (m_Prop.m_iStep != 4) {
        return;
    }
    if (m_Prop.m_iResult != 1) {
        RequestState(CM_TRANSFER_PRE10);
        m_bNetDown = 1;
        return;
    }
    TransferProperty(m_Prop, 0);
}

// The rule of states 25 and 27 for the card of a slot: a card marked for an event but still in use
// is reset to normal, a card the server says went to a mobile account or an event is marked so;
// both are then ejected by state 29.
void CCardMode::TransferProperty(const CGetCardPropertyFirst& answer, int32_t slot)
{
    const int32_t c = PropertyClassOf(answer, slot, 0);
    const int32_t write = slot == 0 ? CM_TRANSFER_PRE5 : CM_TRANSFER_PRE15;
    const int32_t next = slot == 0 ? CM_TRANSFER_PRE10 : CM_TRANSFER_PRE20;
    const auto mark = [slot](int32_t mode) {
        if (slot == 0) {
            IcCardMgr_StartMarkOld(mode);
        } else {
            IcCardMgr_StartMarkSlot1(mode);
        }
    };
    if (IcCardMgr_IsSlotKind37(slot) != 0 && IcCardMgr_IsVer0CardInSlot(slot) == 0 && c <= 3) {
        if (IcCardMgr_AreBothCardsRead() == 0) {
            m_bKindReset = 1;
            mark(3);
            RequestState(write);
            return;
        }
        if (c < 3) {
            RequestState(next);
            return;
        }
    } else if (c < 3) {
        RequestState(next);
        return;
    }
    switch (c) {
    case 3:
    case 4:
        RequestState(write);
        mark(1);
        break;
    case 5:
        RequestState(write);
        mark(2);
        break;
    case 8: RequestState(CM_TRANSFER_VER_ERR); break;
    default: RequestState(next); break;
    }
}

// States 30 and 31: the player's answer; the second button (1) leaves without touching the cards.
void CCardMode::UpdateTransferAnswer(int32_t onNo)
{
    if (m_pDialog == nullptr) {
        return;
    }
    const int32_t answer = SysDialog_GetAnswer(m_pDialog);
    if (answer < 0) {
        return;
    }
    CloseDialog();
    SetState(answer == 1 ? CM_EXIT : onNo);
}

// Message 2_068 over the transfer's message; the backup of the card data it names (none: -1).
void CCardMode::OpenTransferError(int32_t backupKind)
{
    OpenDialog(2, 68);
    m_bDialogDone = 0;
    if (backupKind == kBackupNewCard) {
        alignas(CICCardData) static const uint8_t kEmpty[sizeof(CICCardData)] = {};
        CConfigMgr::SaveCardBackup(reinterpret_cast<const CICCardData*>(kEmpty), m_iTransferId[3], kBackupNewCard);
    } else if (backupKind == kBackupOldImage) {
        CConfigMgr::SaveCardBackup(&m_OldCard, m_iTransferId[2], kBackupOldImage);
    }
    m_iResult = TRANSFERWRITE_ERROR_SHOWN;
}

// State 33: the old card marked 35 in one step: on to the server, or undo.
void CCardMode::UpdateTransferMark()
{
    const int32_t r = IcCardMgr_GetSequenceState();
    if (r != kBusy) {
        m_iResult = r == kMarkDone ? TRANSFERWRITE_DONE : TRANSFERWRITE_FAILED;
        SetState(r == kMarkDone ? CM_TRANSFER3_3 : CM_TRANSFER3_4);
    }
}

// State 35: the old card back to a normal card; then the new card is erased either way.
void CCardMode::UpdateTransferRestore()
{
    const int32_t r = IcCardMgr_GetSequenceState();
    if (r == kBusy) {
        return;
    }
    if (r == kRestoreDone) {
        m_iResult = TRANSFERWRITE_DONE;
    } else {
        // The old card keeps a copy of the record that could not be written back.
        CICCardData record;
        memcpy(static_cast<void*>(&record), IcCardMgr_GetBlockBuffer(), sizeof record);
        CConfigMgr::SaveCardBackup(&record, m_iTransferId[2], kBackupRestore);
        m_bReissueFail = 1;
        m_iResult = TRANSFERWRITE_FAILED;
    }
    NextState();
}

// The card writes of states 32, 36 and 37, each to its finished value, with the failure's message.
void CCardMode::UpdateTransferWrite()
{
    if (State() == CM_TRANSFER3 && g_bTransferAbort != 0) {
        g_bTransferAbort = 0;
        SetState(CM_TRANSFER4);
        return;
    }
    if (g_bTransferAbort != 0) {
        return;
    }
    const int32_t r = IcCardMgr_GetSequenceState();
    switch (m_iResult) {
    case TRANSFERWRITE_RUNNING:
        if (r == kBusy) {
            break;
        }
        if (State() == CM_TRANSFER3) {
            if (r == kCopyDone) {
                m_iResult = TRANSFERWRITE_DONE;
                CConfigMgr::IncCardCounter(0);
            } else {
                OpenTransferError(kBackupNewCard);
                CConfigMgr::IncCardCounter(1);
            }
        } else if (State() == CM_TRANSFER3_44) {
            if (r == kEraseDone) {
                m_iResult = TRANSFERWRITE_DONE;
                if (m_bReissueFail != 0) {
                    OpenTransferError(-1);
                }
            } else {
                OpenTransferError(m_bReissueFail != 0 ? -1 : kBackupNewCard);
            }
        } else if (r == kFinishDone) { // 37
            m_iResult = TRANSFERWRITE_DONE;
        } else {
            OpenTransferError(kBackupOldImage);
        }
        break;
    case TRANSFERWRITE_ERROR_SHOWN:
        if (m_bDialogDone != 0) {
            CloseDialog();
            m_iResult = TRANSFERWRITE_FAILED;
        }
        break;
    case TRANSFERWRITE_FAILED:
        CloseDialog();
        SetState(CM_TRANSFER4);
        break;
    case TRANSFERWRITE_DONE:
        SetState(State() == CM_TRANSFER3 ? CM_TRANSFER3_2 : State() == CM_TRANSFER3_5 ? CM_TRANSFER5_0 : CM_TRANSFER4);
        break;
    default: break;
    }
}
