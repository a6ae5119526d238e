// iccardpages.cpp -- IC CARD R/W TEST and its READ CHECK, WRITE CHECK and RESTORE pages
//
// [SECTION] shared  [SECTION] read check  [SECTION] write check  [SECTION] restore  [SECTION] menu
#include "testmode/iccardpages.h"

#include <cstdio>
#include <cstring>

#include "app/config/configmgr.h"
#include "app/frametimer.h"
#include "devices/iccardaccess.h"
#include "host/log/vqlog.h"
#include "player/iccarddata.h"

namespace {

const char* const kInsert = "INSERT IC CARD";
const char* const kCheckNow = "CHECK NOW";
const char* const kReadSuccess = "IC CARD READ SUCCESS";
const char* const kWriteSuccess = "IC CARD WRITE SUCCESS";
const char* const kWriteFailed = "IC CARD WRITE FAILED";
const char* const kReadErr = "IC CARD READ ERR";
const char* const kRwError = "IC R/W ERROR";
const char* const kExit = "EXIT         ";

// States 3 to 14 carry a judged card, except 11, which the pages report as a reader error: 2 gives
// false, 3 true, 11 false, 14 true. The write check does not use this range; it judges from 6 on.
bool HasResult(int32_t moduleState) { return moduleState >= 3 && moduleState <= 14 && moduleState != 11; }

bool ImageIsValid(const uint8_t* data)
{
    if (data == nullptr) {
        return false;
    }
    CICCardData card;
    // Copied into a real CICCardData because the bytes need not be aligned for one. The block must
    // hold at least sizeof(card) bytes.
    memcpy(static_cast<void*>(&card), data, sizeof(card));
    return card.IsValid() != 0;
}

// A card's text on a page of two cards: "1:" or "2:" and the text padded to 15 characters; of one
// card the text itself.
void CardText(TCL_ITEM& line, int32_t card, const char* text)
{
    if (card == 0) {
        line.SetText(text);
        return;
    }
    char s[TCL_TEXT_SIZE];
    // The prefix takes 2 characters and the text 13, the length of DEADLINE CARD, the longest
    // verdict. NEW CARD for card 2 becomes "2:NEW CARD" and five blanks.
    snprintf(s, sizeof(s), "%d:%-13s", card, text);
    line.SetText(s);
}

// The verdict of one of two cards by the manager's judgement of its slot; sequence is the write
// check's run for it (10 blank, 20 good, 0 none).
const char* SlotVerdict(int32_t slot, int32_t* sequence)
{
    static const char* const kKinds[] = {nullptr,       "BAD CARD",    "NEW CARD",     "BROKEN CARD",
                                         "BAD ID CARD", "DELETE CARD", "DEADLINE CARD"};
    const int32_t kind = IcCardMgr_CheckSlot(slot);
    *sequence = 0;
    // Of the listed kinds only 2, a new card, gets a write run; the others leave the sequence at
    // 0, which JudgeTwo takes as a refusal. A kind outside 1 to 6 is decided by the card's image.
    if (kind >= 1 && kind <= 6) {
        *sequence = kind == 2 ? TCL_ICCARD_WRITE_MENU::STEP_BLANK : 0;
        return kKinds[kind];
    }
    if (ImageIsValid(IcCardMgr_GetSlotData(slot))) {
        *sequence = TCL_ICCARD_WRITE_MENU::STEP_GOOD;
        return "GOOD CARD";
    }
    return "BAD CARD";
}

// The one card's verdict: the first rule that holds. Null text: the card locked well (GOOD or
// BAD by its data) or, with *locked 0, a reader error.
const char* OneCardVerdict(bool* isNew, bool* locked)
{
    *isNew = false;
    *locked = false;
    // Asked first, so a new card for which a later rule holds as well is still called new and gets
    // the blank card's run.
    if (IcCardMgr_IsNewCard() != 0) {
        *isNew = true;
        return "NEW CARD";
    }
    if (IcCardMgr_IsDataBroken() != 0) {
        return "BROKEN CARD";
    }
    if (IcCardMgr_IsLockError() != 0) {
        return "BAD CARD";
    }
    if (IcCardMgr_IsCardKindSpecial() != 0) {
        return "DELETE CARD";
    }
    if (IcCardMgr_IsDeadline() != 0) {
        return "DEADLINE CARD";
    }
    if (IcCardMgr_HasMarker() == 0) {
        return "BAD ID CARD";
    }
    *locked = IcCardMgr_IsLockOk() != 0;
    return nullptr;
}

// The eject line while no card is held: disabled, and after an eject the restart's countdown.
// True when the page restarts now.
bool EjectCountDown(TCL_ICCARD_EJECT_ITEM& eject)
{
    eject.SetDisabled(1);
    if (eject.m_iEjectRequested == 0) {
        return false;
    }
    // The frames count only while no card is held, as the pages call this just then. A delay of 2
    // gives false, false, true on three calls.
    if (eject.m_iRestartDelay > 0) {
        --eject.m_iRestartDelay;
        return false;
    }
    // Dropped before the restart is reported, so one eject restarts the page once.
    eject.m_iEjectRequested = 0;
    return true;
}

} // namespace

// ---- [SECTION] shared ----

void TCL_ICCARD_EJECT_ITEM::OnDecide()
{
    // The cursor moves on because this line is disabled once the card is gone. The flag and the
    // delay set here are what EjectCountDown works from.
    IcCardMgr_RequestUnlock();
    TCL_CURSOR_ITEM::OnNext();
    m_iEjectRequested = 1;
    m_iRestartDelay = RESTART_FRAMES;
}

TCL_ICCARD_CHECK_MENU::TCL_ICCARD_CHECK_MENU(const char* exitLabel) : m_ExitItem(exitLabel, nullptr) {}

void TCL_ICCARD_CHECK_MENU::AddLines(TCL_ITEM* eject)
{
    // The order here is the order on the screen, as Draw walks the list from its start. RESTORE
    // passes a null eject, which is skipped.
    for (TCL_ITEM* item : {static_cast<TCL_ITEM*>(&m_TitleLine), static_cast<TCL_ITEM*>(&m_StatusLine),
                           static_cast<TCL_ITEM*>(&m_Card1Line), static_cast<TCL_ITEM*>(&m_Card2Line), eject,
                           static_cast<TCL_ITEM*>(&m_ExitItem), &m_GuideItem}) {
        if (item != nullptr) {
            item->SetAlign(TCL_ALIGN_MIDDLE);
            AddItem(item);
        }
    }
    SetCursor(-1);
}

void TCL_ICCARD_CHECK_MENU::SetLines(const char* title, const char* status)
{
    // Both card lines are emptied as well, so a card's text has to be set after this call.
    m_TitleLine.SetText(title);
    m_StatusLine.SetText(status);
    m_Card1Line.SetText("");
    m_Card2Line.SetText("");
}

void TCL_ICCARD_CHECK_MENU::SetBusy(int32_t busy)
{
    // Busy keeps the switches from leaving the page in the middle of a write. Every path that ends
    // a check or a write has to pass 0 again, or the page stays shut to input.
    m_iBusy = busy;
    m_ExitItem.SetDisabled(busy);
}

void TCL_ICCARD_CHECK_MENU::Process(uint32_t flags)
{
    // Only the input is held back. CheckFrame runs from Draw, so the card is still followed while
    // busy and the busy state can end.
    if (m_iBusy == 0) {
        TCL_MENU::Process(flags);
    }
}

TCL_POS TCL_ICCARD_CHECK_MENU::Draw(TCL_POS pos)
{
    // Runs before the drawing, so the lines show this frame's state.
    CheckFrame();
    for (int32_t i = 0; i < m_iCount; ++i) {
        if (m_pItems[i] == &m_GuideItem) {
            ++pos.y; // one empty row above the guide
        }
        pos = m_pItems[i]->Draw(pos);
    }
    return pos;
}

// ---- [SECTION] read check ----

TCL_ICCARD_READ_MENU::TCL_ICCARD_READ_MENU() : TCL_ICCARD_CHECK_MENU(kExit)
{
    m_EjectItem.SetDisabled(1);
    SetLines("READ CHECK", "");
    AddLines(&m_EjectItem);
}

void TCL_ICCARD_READ_MENU::OnEnter()
{
    // OnEnter is also the restart after an eject: the lock is asked for anew and the last card's
    // verdict is wiped.
    IcCardMgr_RequestLock();
    m_EjectItem.SetDisabled(1);
    SetLines("READ CHECK", kInsert);
    SetBusy(0);
    SetCursor(-1);
}

void TCL_ICCARD_READ_MENU::OnExit()
{
    IcCardMgr_RequestUnlock();
    SetLines(m_TitleLine.m_szLabel, "");
}

void TCL_ICCARD_READ_MENU::CheckFrame()
{
    if (IcCardMgr_IsCardHeld() != 0) {
        m_EjectItem.SetDisabled(0);
    } else if (EjectCountDown(m_EjectItem)) {
        OnEnter();
    }
    const int32_t state = IcCardMgr_GetModuleState();
    if (state == 2) {
        m_StatusLine.SetText(kCheckNow);
        SetBusy(1);
        return;
    }
    if (state == 11) {
        m_StatusLine.SetText(kReadSuccess);
        m_Card1Line.SetText(kRwError);
        SetBusy(0);
        return;
    }
    // Until a card has been judged the lines stay as they are, with the insert prompt still
    // showing.
    if (!HasResult(state)) {
        return;
    }
    SetBusy(0);
    m_StatusLine.SetText(kReadSuccess);
    if (IcCardMgr_AreBothCardsRead() != 0) {
        m_StatusLine.SetText("IC CARD READ SUCCESS (2 CARD)");
        int32_t sequence = 0;
        CardText(m_Card1Line, 1, SlotVerdict(0, &sequence));
        CardText(m_Card2Line, 2, SlotVerdict(1, &sequence));
        return;
    }
    bool isNew = false, locked = false;
    const char* text = OneCardVerdict(&isNew, &locked);
    // A null text has two meanings, told apart by locked: without the lock it is a reader error,
    // with it the card's data decide.
    if (text == nullptr && !locked) {
        m_Card1Line.SetText(kRwError);
    } else if (text == nullptr) {
        m_Card1Line.SetText(ImageIsValid(IcCardMgr_ReadData(0, 0)) ? "GOOD CARD" : "BAD CARD");
    } else {
        m_Card1Line.SetText(text);
    }
}

// ---- [SECTION] write check ----

TCL_ICCARD_WRITE_MENU::TCL_ICCARD_WRITE_MENU() : TCL_ICCARD_CHECK_MENU(kExit)
{
    m_EjectItem.SetDisabled(1);
    SetLines("WRITE CHECK", "");
    AddLines(&m_EjectItem);
}

void TCL_ICCARD_WRITE_MENU::Restart()
{
    // OnExit takes this mode back, so it lasts only as long as the page.
    IcCardMgr_SetWriteCheck(1);
    IcCardMgr_RequestLock();
    m_EjectItem.SetDisabled(1);
    SetLines("WRITE CHECK", kInsert);
    m_fDotsTimer = 0;
    // m_iBackupKept is not reset here: after a run that ended early, m_PreviousBackup still holds
    // the earlier backup, which has to survive until ReturnBackup.
    m_iWriteFailed = m_iStep = m_iRetries = m_iCardUnderTest = m_iSecondStep = m_iDotsMode = 0;
    SetBusy(0);
    SetCursor(-1);
}

void TCL_ICCARD_WRITE_MENU::OnEnter() { Restart(); }

void TCL_ICCARD_WRITE_MENU::OnExit()
{
    IcCardMgr_SetWriteCheck(0);
    IcCardMgr_RequestUnlock();
    SetLines(m_TitleLine.m_szLabel, "");
}

void TCL_ICCARD_WRITE_MENU::CheckFrame()
{
    // Restart puts the step back to 0, so the same frame goes on to Judge.
    if (IcCardMgr_IsCardHeld() == 0 && EjectCountDown(m_EjectItem)) {
        Restart();
    }
    if (m_iStep == 0) {
        Judge();
    } else if (m_iStep == STEP_DONE) {
        SetBusy(0);
    } else {
        RunSequence();
    }
    // Comes after the step, so a run that ended in this frame has already switched the dots off
    // and they cannot overwrite its verdict.
    Dots();
}

// Ends the whole run early; if this happens on card 1 of two, card 2 is not tested. ReturnBackup
// is not called, so contents stored by SaveCardContents stay in the card backup record for
// RESTORE.
void TCL_ICCARD_WRITE_MENU::End(const char* status, const char* cardText)
{
    m_StatusLine.SetText(status);
    // Has to come before m_iCardUnderTest is cleared, as that number picks the prefix.
    CardText(CardLine(), m_iCardUnderTest, cardText);
    m_EjectItem.SetDisabled(0);
    SetBusy(0);
    m_iStep = STEP_DONE;
    m_iCardUnderTest = 0;
    m_iDotsMode = 0;
}

void TCL_ICCARD_WRITE_MENU::StartSequence(int32_t step, int32_t dotsMode)
{
    m_iStep = step;
    m_iRetries = 0;
    m_iDotsMode = dotsMode;
    m_fDotsTimer = 0;
    // The step is already set, because the save kind depends on it. If the card cannot be read,
    // End sets STEP_DONE and the test below holds back the zeros, which would otherwise overwrite
    // contents of which there is no copy.
    SaveCardContents();
    if (m_iStep != STEP_DONE) {
        WriteZeroPattern();
    }
}

void TCL_ICCARD_WRITE_MENU::Judge()
{
    const int32_t state = IcCardMgr_GetModuleState();
    // Up to 5 the card still counts as being checked here, while the read page shows a verdict
    // from 3 on.
    if (state >= 2 && state <= 5) {
        m_StatusLine.SetText(kCheckNow);
        SetBusy(1);
        return;
    }
    if (state == 11) {
        m_StatusLine.SetText(kWriteFailed);
        m_Card1Line.SetText(kRwError);
        m_EjectItem.SetDisabled(0);
        SetBusy(0);
        return;
    }
    if (state < 6 || state > 14) {
        return;
    }
    if (IcCardMgr_AreBothCardsRead() != 0) {
        JudgeTwo();
        return;
    }
    bool isNew = false, locked = false;
    const char* text = OneCardVerdict(&isNew, &locked);
    // Tested by isNew and not by the text, since NEW CARD is a verdict text as well but no refusal
    // on this page.
    if (isNew) {
        StartSequence(STEP_BLANK, 1);
        return;
    }
    // The data are not looked at yet: a locked card with an invalid image goes through the
    // patterns too and is called BAD CARD by the last step of RunSequence.
    if (text == nullptr && locked) {
        StartSequence(STEP_GOOD, 1);
        return;
    }
    // The step stays 0 on a refusal, so Judge runs again on the next frame and keeps following the
    // module state.
    m_StatusLine.SetText(kWriteFailed);
    m_Card1Line.SetText(text != nullptr ? text : kRwError);
    m_EjectItem.SetDisabled(0);
    SetBusy(0);
}

void TCL_ICCARD_WRITE_MENU::JudgeTwo()
{
    m_iStep = m_iSecondStep = 0;
    m_StatusLine.SetText("CHECK NOW (2 CARD)");
    int32_t first = 0, second = 0;
    CardText(m_Card1Line, 1, SlotVerdict(0, &first));
    CardText(m_Card2Line, 2, SlotVerdict(1, &second));
    // Both cards are tested or neither: a new card beside a broken one gives 10 and 0, and the
    // page stops with both verdicts shown.
    if (first == 0 || second == 0) {
        m_StatusLine.SetText(kWriteFailed);
        m_EjectItem.SetDisabled(0);
        SetBusy(0);
        return;
    }
    CardText(m_Card1Line, 1, "");
    CardText(m_Card2Line, 2, "");
    // Kept for Verdict, which starts card 2 with it once card 1 is through.
    m_iSecondStep = second;
    m_iCardUnderTest = 1;
    IcCardMgr_SelectSlot(0);
    StartSequence(first, 2);
}

// Follows the lock state frame by frame: 0 the write is done, 2 it still runs, 3 the reader
// failed, anything else the write failed and is repeated. The step is the start value plus 0 for
// zeros, 1 for ones and 2 for the contents, so a good card goes through 20, 21 and 22.
void TCL_ICCARD_WRITE_MENU::RunSequence()
{
    const int32_t lock = IcCardMgr_GetLockState();
    if (lock == 3) {
        End(kWriteFailed, kRwError);
        return;
    }
    if (lock == 2) {
        return;
    }
    if (lock == 0) {
        m_iRetries = 0;
        switch (m_iStep) {
        case STEP_BLANK:
        case STEP_GOOD:
            // Moved on before the write is started: a refused write calls End, which sets
            // STEP_DONE, and a later increment would spoil that value.
            ++m_iStep;
            WriteOnesPattern();
            return;
        case STEP_BLANK + 1:
        case STEP_GOOD + 1:
            ++m_iStep;
            WriteBackContents();
            return;
        case STEP_BLANK + 2: Verdict(m_iWriteFailed == 0, "NEW CARD"); return;
        default: // the good card's contents are back
            // The good card must also read back as a valid image; for the blank card it is enough
            // that the writes went through.
            Verdict(m_iWriteFailed == 0 && ImageIsValid(IcCardMgr_ReadData(0, 0)), "GOOD CARD");
            return;
        }
    }
    // The write did not complete.
    if (m_iRetries >= RETRIES_MAX) {
        // The contents stay in the card backup record; one more try to put them back.
        IcCardMgr_WriteRaw(m_Saved);
        End(kWriteFailed, "BROKEN CARD");
        return;
    }
    // At this many failures of one write the patterns are given up and the step jumps to the
    // write-back, from 11 to 12 or from 20 to 22. The count is not reset, so the write-back has
    // only the tries left up to RETRIES_MAX.
    if (++m_iRetries == RETRIES_WRITE_BACK) {
        m_iWriteFailed = 1;
        m_iStep = m_iStep < STEP_GOOD ? STEP_BLANK + 2 : STEP_GOOD + 2;
        WriteBackContents();
        return;
    }
    // The last digit names the write to repeat: 11 and 21 are both the ones pattern.
    switch (m_iStep % 10) {
    case 0: WriteZeroPattern(); break;
    case 1: WriteOnesPattern(); break;
    default: WriteBackContents(); break;
    }
}

void TCL_ICCARD_WRITE_MENU::Verdict(bool ok, const char* okText)
{
    // A good first card leaves the status as it is, since the second has still to be tested.
    if (ok && m_iCardUnderTest != 1) {
        m_StatusLine.SetText(kWriteSuccess);
    } else if (!ok) {
        m_StatusLine.SetText(kWriteFailed);
    }
    CardText(CardLine(), m_iCardUnderTest, ok ? okText : "BAD CARD");
    ReturnBackup(); // the card holds its contents again
    if (m_iCardUnderTest == 1) {
        m_iCardUnderTest = 2;
        IcCardMgr_SelectSlot(1);
        // Card 2 starts from within card 1's verdict, and the return skips the release below, so
        // the page stays busy between the two cards.
        StartSequence(m_iSecondStep, 3);
        return;
    }
    m_EjectItem.SetDisabled(0);
    SetBusy(0);
    m_iStep = STEP_DONE;
    m_iCardUnderTest = 0;
    m_iDotsMode = 0;
}

void TCL_ICCARD_WRITE_MENU::SaveCardContents()
{
    // With one card (0) the manager's current slot counts; with two, card 1 is slot 0 and card 2
    // is slot 1.
    const int32_t slot = m_iCardUnderTest == 0 ? IcCardMgr_GetCurrentSlot() : m_iCardUnderTest - 1;
    const uint8_t* data = m_iCardUnderTest == 0 ? IcCardMgr_ReadData(0, 0) : IcCardMgr_GetSlotData(slot);
    if (data == nullptr) {
        End(kWriteFailed, kRwError);
        return;
    }
    memcpy(m_Saved, data, sizeof(m_Saved));
    // Kept in the card backup record until they are back on the card, so RESTORE can put them
    // back should the run be cut short.
    if (m_iBackupKept == 0) {
        // The backup found in the record is set aside once; doing it again before it is returned
        // would set aside a tested card's contents instead. The zeros leave cardId at 0 when there
        // is no backup, which ReturnBackup relies on.
        memset(&m_PreviousBackup, 0, sizeof(m_PreviousBackup));
        CConfigMgr::GetCardBackup(&m_PreviousBackup);
        m_iBackupKept = 1;
    }
    uint32_t cardId = 0;
    IcCardMgr_GetSlotCardId(&cardId, slot);
    CICCardData image;
    memcpy(static_cast<void*>(&image), m_Saved, sizeof(image));
    // Kind 100 marks a blank card's contents; the restore page skips the play number test for it
    // and passes it on to the write.
    CConfigMgr::SaveCardBackup(&image, cardId, m_iStep == STEP_BLANK ? 100 : 0);
}

void TCL_ICCARD_WRITE_MENU::ReturnBackup()
{
    if (m_iBackupKept == 0) {
        return;
    }
    m_iBackupKept = 0;
    // There was no earlier backup, so the record is emptied; otherwise the tested card's contents
    // would stay in it as if they still had to be restored.
    if (m_PreviousBackup.cardId == 0) {
        CConfigMgr::SaveCardBackup(nullptr, 0, 0);
        return;
    }
    CICCardData image;
    memcpy(static_cast<void*>(&image), m_PreviousBackup.image, sizeof(image));
    CConfigMgr::SaveCardBackup(&image, m_PreviousBackup.cardId, m_PreviousBackup.saveKind);
}

bool TCL_ICCARD_WRITE_MENU::WriteOrEnd(const uint8_t* block)
{
    // Judges only the start of the write; RunSequence reads its outcome from the lock state on
    // later frames. A refused start is not retried.
    if (IcCardMgr_WriteRaw(block) != 0) {
        return true;
    }
    End(kWriteFailed, kRwError);
    return false;
}

void TCL_ICCARD_WRITE_MENU::WriteZeroPattern()
{
    memset(m_Pattern, 0x00, sizeof(m_Pattern));
    WriteOrEnd(m_Pattern);
}

void TCL_ICCARD_WRITE_MENU::WriteOnesPattern()
{
    memset(m_Pattern, 0xFF, sizeof(m_Pattern));
    WriteOrEnd(m_Pattern);
}

void TCL_ICCARD_WRITE_MENU::WriteBackContents() { WriteOrEnd(m_Saved); }

void TCL_ICCARD_WRITE_MENU::Dots()
{
    if (m_iDotsMode == 0) {
        return;
    }
    constexpr float kPhase = 120.0f;
    constexpr float kCycle = 480.0f;
    // Comparing the phase before and after the timer moves sets the text only when it changes:
    // from 110 to 125 the phase goes from 0 to 1 and one dot appears.
    const int32_t before = int32_t(m_fDotsTimer / kPhase);
    m_fDotsTimer += FrameTimer_GetFrameDelta();
    if (m_fDotsTimer > kCycle) {
        m_fDotsTimer = 0;
    }
    const int32_t phase = int32_t(m_fDotsTimer / kPhase);
    // At exactly 480 the timer has not wrapped yet and the phase is 4, past the end of kDots.
    if (phase == before || phase > 3) {
        return;
    }
    static const char* const kDots[] = {"", ".", "..", "..."};
    if (m_iDotsMode == 1) {
        char s[TCL_TEXT_SIZE];
        snprintf(s, sizeof(s), "%-11s", kDots[phase]);
        m_Card1Line.SetText(s);
    } else {
        // Mode 2 stands for card 1 and mode 3 for card 2, hence the number less one.
        CardText(m_iDotsMode == 2 ? m_Card1Line : m_Card2Line, m_iDotsMode - 1, kDots[phase]);
    }
}

// ---- [SECTION] restore ----

namespace {

// The image to write back: the backup's, its restores counted once (at most 255) on a 2.8 card.
void PrepareRestoreImage(const CardBackupData& backup, uint8_t* out)
{
    memcpy(out, backup.image, ICCARD_IMAGE_SIZE);
    uint16_t major = 0, minor = 0;
    memcpy(&major, out + 0, 2);
    memcpy(&minor, out + 2, 2);
    constexpr int32_t kCardRestore = 732;
    // The byte stops at 255 instead of wrapping: 254 becomes 255, and 255 stays.
    if (major == 2 && minor == 8 && out[kCardRestore] < 255) {
        ++out[kCardRestore];
    }
}

bool IsVersion28(const uint8_t* image)
{
    uint16_t major = 0, minor = 0;
    memcpy(&major, image + 0, 2);
    memcpy(&minor, image + 2, 2);
    return major == 2 && minor == 8;
}

uint16_t RestOf(const uint8_t* image)
{
    uint16_t rest = 0;
    memcpy(&rest, image + 86, 2);
    return rest;
}

} // namespace

const char* IcCardRestore_Judge(const CardBackupData& backup, uint32_t cardId, const uint8_t* card, uint8_t* image)
{
    // An ID of 0 stands for none, so two missing IDs do not pass as the same card.
    if (cardId == 0 || backup.cardId == 0 || cardId != backup.cardId) {
        return "DIFFERENT ACCESS CODE";
    }
    if (card == nullptr) {
        return "WRITE ERROR";
    }
    // Refuses a card whose number is ahead of the backup's: 7 against 6 is refused, 6 against 6
    // passes. Kinds 99 and 100 and cards of other versions are not compared.
    if (backup.saveKind != 100 && backup.saveKind != 99 && IsVersion28(card) && RestOf(card) > backup.playNumber) {
        return "DIFFERENT PLAY NUMBER";
    }
    // The image is filled only here, so after a refusal it must not be written.
    PrepareRestoreImage(backup, image);
    return nullptr;
}

TCL_ICCARD_RESTORE_MENU::TCL_ICCARD_RESTORE_MENU() : TCL_ICCARD_CHECK_MENU("EXIT  ")
{
    SetLines("RESTORE", kInsert);
    SetUpAccessCode();
    // There is no eject line, as this page unlocks the card by itself after each result.
    AddLines(nullptr);
    m_StatusLine.SetText("");
    m_Card2Line.SetText("");
}

void TCL_ICCARD_RESTORE_MENU::SetUpAccessCode()
{
    m_Card1Line.SetText("NO DATA");
    // IDLE keeps CheckFrame from restarting. Only a backup whose access code can be made replaces
    // it with 0, which means restart as soon as no card is held.
    m_iRestartDelay = IDLE;
    CardBackupData backup = {};
    char code[24] = {};
    const IcCardKeys& keys = IcCardKeys_Get();
    if (CConfigMgr::GetCardBackup(&backup) != 0 && backup.cardId != 0 &&
        IcCardAccessCode_Make(backup.cardId, keys.prefix, keys.key, code) == 0) {
        char text[TCL_TEXT_SIZE];
        snprintf(text, sizeof(text), "ACCESS CODE : %.4s %.4s %.4s %.4s %.4s", code, code + 4, code + 8, code + 12,
                 code + 16);
        m_Card1Line.SetText(text);
        m_iRestartDelay = 0;
        return;
    }
    IcCardMgr_RequestUnlock();
}

void TCL_ICCARD_RESTORE_MENU::Restart(bool lines)
{
    IcCardMgr_RequestLock();
    // After a result only the card 1 line is renewed, so the last card's status and result stay on
    // the screen until the next card is checked.
    if (lines) {
        SetLines("RESTORE", kInsert);
    } else {
        m_Card1Line.SetText("");
    }
    SetBusy(0);
    m_iPhase = m_iRetries = 0;
    // Comes after the lock request, because without a usable backup it withdraws that request
    // again.
    SetUpAccessCode();
    SetCursor(-1);
}

void TCL_ICCARD_RESTORE_MENU::OnEnter() { Restart(true); }

void TCL_ICCARD_RESTORE_MENU::OnExit()
{
    IcCardMgr_RequestUnlock();
    SetLines(m_TitleLine.m_szLabel, "");
}

void TCL_ICCARD_RESTORE_MENU::Refuse(const char* result)
{
    if (result != nullptr) {
        m_Card2Line.SetText(result);
    }
    SetBusy(0);
    m_StatusLine.SetText(kReadErr);
    IcCardMgr_RequestUnlock();
    // CheckFrame counts this down only while no card is held, so the wait begins when the card is
    // taken away.
    m_iRestartDelay = TCL_ICCARD_EJECT_ITEM::RESTART_FRAMES;
}

void TCL_ICCARD_RESTORE_MENU::Finish(const char* result, int32_t failed)
{
    m_Card2Line.SetText(result);
    // Phase 2 stops both the check and the polling of the write until Restart sets 0.
    m_iPhase = 2;
    SetBusy(0);
    IcCardMgr_RequestUnlock();
    m_iRestartDelay = TCL_ICCARD_EJECT_ITEM::RESTART_FRAMES;
    // A backup that is back on its card is used up and cleared; after a failure it stays, so the
    // restore can be tried again.
    if (failed == 0) {
        CConfigMgr::SaveCardBackup(nullptr, 0, 0);
    }
    CConfigMgr::CountCardRestore(failed);
}

void TCL_ICCARD_RESTORE_MENU::Check()
{
    CardBackupData backup = {};
    if (CConfigMgr::GetCardBackup(&backup) == 0) {
        Refuse("WRITE ERROR");
        return;
    }
    uint32_t cardId = 0;
    if (IcCardMgr_GetCardId(&cardId) == 0) {
        cardId = 0;
    }
    // The data are read only for the matching card. The judge refuses other IDs before it looks at
    // the pointer, so its WRITE ERROR means that this card's data could not be read.
    const bool same = cardId != 0 && cardId == backup.cardId;
    if (const char* refused = IcCardRestore_Judge(backup, cardId, same ? IcCardMgr_ReadData(0, 0) : nullptr, m_Image)) {
        Refuse(refused);
        return;
    }
    m_StatusLine.SetText("IC CARD WRITE");
    if (IcCardMgr_WriteData(m_Image, ICCARD_IMAGE_SIZE, 1, backup.saveKind == 100 ? 1 : 0) == 0) {
        Refuse("WRITE ERROR");
        return;
    }
    m_iPhase = 1;
    SetBusy(1); // the card is released once the write has ended, never while it runs
}

void TCL_ICCARD_RESTORE_MENU::CheckFrame()
{
    if (IcCardMgr_IsCardHeld() == 0) {
        // A delay of 0 restarts now, a positive one counts down, IDLE has nothing to restore and
        // -1 has already restarted. The -1 has to follow Restart, which writes the field through
        // SetUpAccessCode; left at 0, the page would restart on every frame without a card.
        if (m_iRestartDelay == 0) {
            Restart(false);
            m_iRestartDelay = -1;
        } else if (m_iRestartDelay > 0 && m_iRestartDelay != IDLE) {
            --m_iRestartDelay;
        }
    }
    if (m_iPhase == 0) {
        const int32_t state = IcCardMgr_GetModuleState();
        if (state == 2) {
            m_StatusLine.SetText(kCheckNow);
            m_Card2Line.SetText("");
            SetBusy(1);
        } else if (state == 11) {
            Refuse(kRwError);
        } else if (HasResult(state)) {
            if (IcCardMgr_AreBothCardsRead() != 0) {
                Refuse("MANY CARD");
            } else {
                Check();
            }
        }
        return;
    }
    if (m_iPhase != 1) {
        return;
    }
    const int32_t lock = IcCardMgr_GetLockState();
    if (lock == 0) {
        Finish("WRITE OK", 0);
        return;
    }
    if (lock == 2) {
        return;
    }
    char text[TCL_TEXT_SIZE];
    // Counted before the limit is tested, so the write is repeated up to RETRIES_MAX times and the
    // next failure ends the run. Lock state 3 is retried like the rest and only changes the final
    // text.
    snprintf(text, sizeof(text), "WRITE RETRY %d", ++m_iRetries);
    m_Card2Line.SetText(text);
    if (m_iRetries > RETRIES_MAX) {
        Finish(lock == 3 ? kRwError : "WRITE ERROR", 1);
        return;
    }
    // Read again only for its save kind. The image is the one prepared in Check, so its restore
    // count goes up by one however many retries follow.
    CardBackupData backup = {};
    if (CConfigMgr::GetCardBackup(&backup) == 0 ||
        IcCardMgr_WriteData(m_Image, ICCARD_IMAGE_SIZE, 1, backup.saveKind == 100 ? 1 : 0) == 0) {
        m_Card2Line.SetText("WRITE ERROR");
        SetBusy(0);
        IcCardMgr_RequestUnlock();
        m_iRestartDelay = TCL_ICCARD_EJECT_ITEM::RESTART_FRAMES;
    }
}

// ---- [SECTION] menu ----

TCL_ICCARD_MENU::TCL_ICCARD_MENU()
{
    // The braces need one element type, so derived items are cast to TCL_ITEM*; a line added here
    // with a type of its own needs the cast too.
    for (TCL_ITEM* item :
         {static_cast<TCL_ITEM*>(&m_Title), static_cast<TCL_ITEM*>(&m_ReadLink), static_cast<TCL_ITEM*>(&m_WriteLink),
          static_cast<TCL_ITEM*>(&m_RestoreLink), static_cast<TCL_ITEM*>(&m_Exit), &m_Guide}) {
        item->SetAlign(TCL_ALIGN_MIDDLE);
        AddItem(item);
    }
    SetCursor(-1);
}
