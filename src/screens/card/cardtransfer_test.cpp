// cardtransfer_test.cpp -- the card mode's transfer of an old card to a new one, frame by frame: the
// card writes in their order, the server's answers (a refused reissue undone on both cards, a
// refused commit or end shown as a failure), the writes that do not reach a card (a card pulled out,
// a stuck write status, dropped block writes) with the backups they keep, the player's way out, the
// renew button
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>

#include "app/config/configmgr.h"
#include "app/dialog/sysdialog.h"
#include "app/modecontrol.h"
#include "devices/iccardmgr.h"
#include "game/cgame.h"
#include "hostsim/master/fakemaster.h"
#include "hostsim/sim_icreader.h"
#include "screens/card/cardmode.h"
#include "screens/card/cardmode_testing.h"
#include "testing/cabinetkit.h"
#include "testing/screenkit.h"
#include "tools/devdata/touchareadata.h"

namespace {

using wztest::CardImage;

TEST(CardTransferNumber, IsTheCounterPlusTwoWithinThreeDigits)
{
    struct Row {
        int32_t counter, number;
    };
    for (const Row& r : {Row{0, 2}, Row{3, 5}, Row{997, 999}, Row{998, 999}, Row{65535, 999}, Row{INT_MAX, 999},
                         Row{-1, 1}, Row{-5, 0}, Row{INT_MIN, 0}}) {
        EXPECT_EQ(CardMode_TransferNumber(r.counter), r.number) << r.counter;
    }
}

constexpr uint32_t kOldId = 0x100, kNewId = 0x200;
constexpr uint32_t kUserId = 5000;
// The access code the simulated cards carry (the kit's cards: 0x01020304 + id).
constexpr uint32_t AccessCode(uint32_t id) { return 0x01020304u + id; }
constexpr uint8_t kBlank = 255, kTransferred = 35, kNormal = 7;

// An old card of the current version, registered to the user.
std::vector<uint8_t> OldCard(uint16_t plays, uint16_t updateNum)
{
    std::vector<uint8_t> image = CardImage("OLDCARD", plays, updateNum);
    const uint32_t user = kUserId;
    memcpy(&image[4 + offsetof(PlayerStatus, UserId)], &user, sizeof user);
    return image;
}

class CardTransfer : public CardModeRig {
protected:
    CardTransfer()
    {
        m_store = &env.UseStoreMaster();
        m_store->players.AddCard(AccessCode(kOldId), kUserId);
        // The boxes of the transfer as the definition file gives them (questions with two buttons
        // whose time-out takes the second, notices with none).
        wztest::WriteFile(env.Root().Host(SYSDIALOG_DELIVERED_INI),
                          "[Const]\nversion = 1\ntouchskipmin = 20\n"
                          "[1_001]\nselect = 1\ntime = 30\ntimsel = 1\nmessage = transfer?\n"
                          "[1_002]\nselect = 1\ntime = 30\ntimsel = 1\nmessage = sure?\n"
                          "[1_003]\nselect = 2\ntime = 10\nmessage = done %s\n"
                          "[1_004]\nselect = 0\ntime = 3\nmessage = take the card\n"
                          "[1_005]\nselect = 0\ntime = 0\nmessage = writing\n"
                          "[1_040]\nselect = 0\ntime = 8\nmessage = both cards\n"
                          "[2_007]\nselect = 2\ntime = 15\nmessage = failed\n"
                          "[2_068]\nselect = 2\ntime = 15\nmessage = not written\n");
        SysDiaMgr_Create();
    }
    ~CardTransfer() override
    {
        SysDiaMgr_Delete();
        SimIcReader_SetFaults(SimIcReaderFaults{});
    }
    void TouchRenew() { TouchAt(848, 600); }
    // Both cards in the reader: the old one is accepted with the new one, the renew button offered.
    void ToRenewOffer(const std::vector<uint8_t>& old)
    {
        Start();
        env.Step(5);
        env.InsertCard(old, kOldId);
        env.InsertNewCard(kNewId);
        ASSERT_TRUE(StepTo(CM_TRANSBUTTON_POL)) << testing::PrintToString(m_path);
        env.Step(35);
        TouchRenew();
        ASSERT_TRUE(StepTo(CM_TRANSFER, 300)) << testing::PrintToString(m_path);
    }
    // The player answers the confirmations with yes (the first button) until the writes start.
    void Confirm()
    {
        env.Step();
        env.AnswerDialog(1, 1, 0);
        env.AnswerDialog(1, 2, 0);
        ASSERT_TRUE(StepTo(CM_TRANSFER3, 600)) << testing::PrintToString(m_path);
    }
    // The card's trailer kind and image as the reader's folder holds them now.
    static uint8_t KindOf(const char* card) { return SimIcCard_Data(card)[ICCARD_BLOCK_SIZE - 3]; }
    int Converts() { return int(m_store->master.RequestsOf(36).size()); }

    wztest::StoreMaster* m_store = nullptr;
};

// What the server answers and what the cards and the player are left with.
struct ServerCase {
    const char* name;
    uint16_t plays, updateNum; // of the old card
    int refusedCode;           // the command the store refuses (0: none)
    uint8_t oldKind, newKind;  // the cards at the end
    int converts;              // COMMIT_CARDCONVERT sent
    bool secondQuestion;       // 1_002 asked (the old card has uses left)
    const char* number;        // 1_003's card number; null: the failure 2_007 instead
};
const ServerCase kServerCases[] = {
    {"Done", 10, 3, 0, kTransferred, kNormal, 2, true, "５"},
    {"NoUsesLeftCounterZero", 300, 0, 0, kTransferred, kNormal, 2, false, "２"},
    {"ReissueRefused", 10, 3, 42, kNormal, kBlank, 0, true, nullptr},
    {"CommitRefused", 10, 3, 104, kTransferred, kNormal, 2, true, nullptr},
    {"EndRefused", 10, 3, 43, kTransferred, kNormal, 2, true, nullptr},
};

class CardTransferServer : public CardTransfer, public testing::WithParamInterface<ServerCase> {};

TEST_P(CardTransferServer, WritesTheCardsInOrderAndTellsThePlayerWhatBecameOfIt)
{
    const ServerCase& c = GetParam();
    if (c.refusedCode != 0) {
        m_store->players.SetReplyCode(c.refusedCode, 0);
    }
    const std::vector<uint8_t> old = OldCard(c.plays, c.updateNum);
    ToRenewOffer(old);
    BookkeepingData* book = CConfigMgr::Get()->m_pBook;
    ASSERT_NE(book, nullptr);
    book->cardWrite[0] = book->cardWrite[1] = 0;
    Confirm();
    EXPECT_EQ(Opened(1, 2) != nullptr, c.secondQuestion);
    const int32_t end = c.number != nullptr ? CM_EXIT : c.refusedCode == 42 ? CM_EXIT2 : CM_EXIT;
    ASSERT_TRUE(StepTo(c.number != nullptr || c.refusedCode != 42 ? CM_TRANSFER5_10 : CM_TRANSFER4, 3000))
        << testing::PrintToString(m_path);
    env.Step();
    if (c.number != nullptr) {
        const SysDialogCall* done = Opened(1, 3);
        ASSERT_NE(done, nullptr);
        EXPECT_EQ(done->text, c.number);
        EXPECT_EQ(done->text2, "OLDCARD") << "and the card's name";
        EXPECT_EQ(Opened(2, 7), nullptr);
        env.AnswerDialog(1, 3, 0);
    } else {
        EXPECT_EQ(Opened(1, 3), nullptr) << "a failure is never shown as done";
        EXPECT_NE(Opened(2, 7), nullptr);
        env.AnswerDialog(2, 7, 0);
    }
    // The writes in their order, all made by the time the last message is up (before the cards are
    // let go): the old record onto the new card marked 35, the old card marked 35; then the new card
    // finished, or both undone.
    std::vector<std::pair<std::string, uint8_t>> writes;
    for (const wztest::CardWrite& w : env.CardWrites()) {
        writes.emplace_back(w.card, w.kind);
    }
    ASSERT_TRUE(StepTo(end, 600)) << testing::PrintToString(m_path);
    EXPECT_EQ(book->cardWrite[0], 1) << "the book counts the old record written onto the new card";
    EXPECT_EQ(book->cardWrite[1], 0);

    EXPECT_EQ(KindOf("kit"), c.oldKind);
    EXPECT_EQ(KindOf("kit2"), c.newKind);
    EXPECT_EQ(Converts(), c.converts);
    using W = std::vector<std::pair<std::string, uint8_t>>;
    if (c.refusedCode == 42) {
        EXPECT_EQ(writes, (W{{"kit2", kTransferred}, {"kit", kTransferred}, {"kit", kNormal}, {"kit2", kBlank}}));
        return;
    }
    EXPECT_EQ(writes, (W{{"kit2", kTransferred}, {"kit", kTransferred}, {"kit2", kNormal}}));
    const std::vector<uint8_t> fresh = SimIcCard_Data("kit2");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&fresh[106]), 7), "OLDCARD");
    EXPECT_EQ(fresh[88] | fresh[89] << 8, c.updateNum + 1) << "the transfer counter raised by one";
    if (c.refusedCode != 104) {
        // The carried data went to the old card's account, none to a cleared user id.
        const std::string kept = m_store->players.Get(kUserId, CFakePlayerStore::BASIC);
        ASSERT_EQ(kept.size(), size_t(ICCARD_IMAGE_SIZE));
        EXPECT_EQ(kept.substr(106, 7), "OLDCARD");
        EXPECT_EQ(m_store->players.Get(0, CFakePlayerStore::BASIC), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, CardTransferServer, testing::ValuesIn(kServerCases),
                         [](const testing::TestParamInfo<ServerCase>& i) { return std::string(i.param.name); });

// "No" to the first question leaves without touching either card.
TEST_F(CardTransfer, NoToTheFirstQuestionLeavesTheCardsUntouched)
{
    wztest::PhaseRecorder phases;
    ToRenewOffer(OldCard(10, 3));
    // The renewal offer's steps: its button delay of 30 and its delay of 30 from the touch's frame,
    // then every button closes and the offer waits for the renew button's close (the clip's frames),
    // left as the state ends.
    const wztest::PhaseCourse steps = wztest::StepTrace(phases, "CCardMode", "TRANSBUTTON_POL");
    ASSERT_EQ(steps.size(), 3u) << testing::PrintToString(steps);
    EXPECT_EQ(steps[0].first, "TRANSBUTTON_POL: choice");
    EXPECT_EQ(steps[1], (std::pair<std::string, int32_t>{"TRANSBUTTON_POL: renew", 60}));
    EXPECT_EQ(steps[2].first, "TRANSBUTTON_POL: renew closed");
    env.Step();
    env.AnswerDialog(1, 1, 1);
    ASSERT_TRUE(StepTo(CM_EXIT, 600)) << testing::PrintToString(m_path);
    env.Step(60);
    EXPECT_TRUE(env.CardWrites().empty()) << testing::PrintToString(m_path);
    EXPECT_EQ(KindOf("kit"), kNormal);
    EXPECT_EQ(KindOf("kit2"), kBlank);
    EXPECT_EQ(Converts(), 0);
}

// The renew button of the start panel: message 1_040 and the short count-down; the cards checked
// there lead to the confirmation, and a cancel without cards goes back to the attract mode.
TEST_F(CardTransfer, TheRenewButtonWaitsForBothCards)
{
    wztest::PhaseRecorder phases;
    CCardMode& s = Start();
    env.Step(5);
    ASSERT_TRUE(StepTo(CM_START, 1));
    env.Step(40);
    TouchRenew();
    ASSERT_TRUE(StepTo(CM_TRANSFER_PRE, 300)) << testing::PrintToString(m_path);
    // The start panel's steps: the renewal's delay of 30 frames from the touch, then the panel's close.
    const wztest::PhaseCourse steps = wztest::StepTrace(phases, "CCardMode", "START");
    ASSERT_EQ(steps.size(), 4u) << testing::PrintToString(steps);
    EXPECT_EQ(steps[0].first, "START: card");
    EXPECT_EQ(steps[1].first, "START: buttons");
    EXPECT_EQ(steps[2], (std::pair<std::string, int32_t>{"START: renew", 30}));
    EXPECT_EQ(steps[3].first, "START: renew closed");
    env.Step();
    EXPECT_NE(Opened(1, 40), nullptr);
    EXPECT_LE(s.m_fCount, CARDMODE_SHORT_COUNT_FRAMES);
    env.InsertCard(OldCard(10, 3), kOldId);
    env.InsertNewCard(kNewId);
    ASSERT_TRUE(StepTo(CM_TRANSFER, 1200)) << testing::PrintToString(m_path);
    EXPECT_EQ(std::count(m_path.begin(), m_path.end(), CM_TRANSFER_PRE10), 1) << testing::PrintToString(m_path);
}

TEST_F(CardTransfer, ACancelWithoutCardsReturnsToTheAttractMode)
{
    wztest::PhaseRecorder phases;
    Start();
    env.Step(45);
    TouchRenew();
    ASSERT_TRUE(StepTo(CM_TRANSFER_PRE, 300));
    env.Step(5);
    TouchAt(176, 704);
    ASSERT_TRUE(StepTo(CM_EXIT2, 600)) << testing::PrintToString(m_path);
    // The cancel's two delays of 30 frames, the first from the touch's frame; EXIT2 as the second ends.
    const wztest::PhaseCourse steps = wztest::StepTrace(phases, "CCardMode", "TRANSFER_PRE");
    ASSERT_EQ(steps.size(), 4u) << testing::PrintToString(steps);
    EXPECT_EQ(steps[0].first, "TRANSFER_PRE: wait");
    EXPECT_EQ(wztest::PhaseCourse(steps.begin() + 1, steps.end()),
              (wztest::PhaseCourse{
                  {"TRANSFER_PRE: cancel", 30}, {"TRANSFER_PRE: cancel close", 30}, {"TRANSFER_PRE: done", 0}}));
    env.Step(40);
    int32_t mode = -1, sub = -1;
    EXPECT_EQ(wztest::PendingRequest(&mode, &sub), 1);
    EXPECT_EQ(mode, MODE_ATTRACT);
    EXPECT_TRUE(env.CardWrites().empty());
}

// ---- writes that do not reach a card

// What a write of the transfer meets at a state, how long the fault lasts, and what the cards,
// the backup memory and the player are left with. A card pulled out, a write status that never
// says ready and a card that keeps no block write all end the step's write as failed within its
// tries (each try within the reader's 1800-frame budget of a write); a card that drops a few block
// writes has them written again, and the transfer ends well.
enum class Fault { Pull, Stuck, Lost };
constexpr int kKeepsNothing = INT_MAX; // block writes the card drops
enum class Card { None, Old, New };
struct WriteFaultCase {
    const char* name;
    int32_t at;                // the state whose write meets the fault
    Fault fault;               // from the entry of `at`
    int lost;                  // block writes dropped (Fault::Lost)
    int32_t clearAt;           // the fault ends at the entry of this state (0: never)
    bool refuseReissue;        // the store refuses BEGIN_CARD_REISSUE (the way to states 35 and 36)
    std::vector<int32_t> path; // the states from `at` to EXIT2
    bool notWritten;           // message 2_068
    int32_t backup;            // the backup's kind, of which card (none: no backup)
    Card backupOf;
    int oldKind, newKind; // the cards' kinds at the end (-1: not checked, the cards were pulled mid-write)
};
constexpr int32_t kT3 = CM_TRANSFER3, kT32 = CM_TRANSFER3_2, kT33 = CM_TRANSFER3_3, kT34 = CM_TRANSFER3_4,
                  kT344 = CM_TRANSFER3_44, kT35 = CM_TRANSFER3_5, kT4 = CM_TRANSFER4, kX2 = CM_EXIT2;
// On from state 37 (40 hands on within its first frame).
const std::vector<int32_t> kWellDone = {kT35,           CM_TRANSFER5_0,  CM_TRANSFER5_1, CM_TRANSFER5_5,
                                        CM_TRANSFER5_7, CM_TRANSFER5_10, CM_EXIT,        kX2};
std::vector<int32_t> Then(std::vector<int32_t> a, const std::vector<int32_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
const WriteFaultCase kWriteFaults[] = {
    // The old card's record onto the new card: the new card's backup (an empty block), 2_068.
    {"CopyCardPulled", kT3, Fault::Pull, 0, 0, false, {kT3, kT4, kX2}, true, 100, Card::New, -1, -1},
    {"CopyStatusStuck", kT3, Fault::Stuck, 0, 0, false, {kT3, kT4, kX2}, true, 100, Card::New, kNormal, kBlank},
    {"CopyKeepsNothing",
     kT3,
     Fault::Lost,
     kKeepsNothing,
     0,
     false,
     {kT3, kT4, kX2},
     true,
     100,
     Card::New,
     kNormal,
     kBlank},
    {"CopyDropsSome", kT3, Fault::Lost, 60, 0, false, Then({kT3, kT32, kT33}, kWellDone), false, -1, Card::None,
     kTransferred, kNormal},
    // The old card's mark: both cards undone (the old card holds its record still: nothing to
    // write back), the player told the transfer failed.
    {"MarkKeepsNothing",
     kT32,
     Fault::Lost,
     kKeepsNothing,
     kT34,
     false,
     {kT32, kT34, kT344, kT4, kX2},
     false,
     -1,
     Card::None,
     kNormal,
     kBlank},
    {"MarkDropsItsWrite", kT32, Fault::Lost, 1, 0, false, Then({kT32, kT33}, kWellDone), false, -1, Card::None,
     kTransferred, kNormal},
    {"MarkCardPulled", kT32, Fault::Pull, 0, 0, false, {kT32, kT34, kT344, kT4, kX2}, true, 0, Card::Old, -1, -1},
    // The undo after a refused reissue: a restore that fails keeps the record it could not write
    // (backup 0) and shows 2_068 after the erase; an erase that fails then keeps no backup of its
    // own, one that fails alone keeps the new card's.
    {"RestoreKeepsNothing",
     kT34,
     Fault::Lost,
     kKeepsNothing,
     kT344,
     true,
     {kT34, kT344, kT4, kX2},
     true,
     0,
     Card::Old,
     kTransferred,
     kBlank},
    {"NoneOfTheUndoWritten",
     kT34,
     Fault::Lost,
     kKeepsNothing,
     0,
     true,
     {kT34, kT344, kT4, kX2},
     true,
     0,
     Card::Old,
     kTransferred,
     kTransferred},
    {"EraseKeepsNothing",
     kT344,
     Fault::Lost,
     kKeepsNothing,
     0,
     true,
     {kT344, kT4, kX2},
     true,
     100,
     Card::New,
     kNormal,
     kTransferred},
    // The new card's finish: the old card's image (backup 99), 2_068.
    {"FinishKeepsNothing",
     kT35,
     Fault::Lost,
     kKeepsNothing,
     0,
     false,
     {kT35, kT4, kX2},
     true,
     99,
     Card::Old,
     kTransferred,
     kTransferred},
    {"FinishCardPulled", kT35, Fault::Pull, 0, 0, false, {kT35, kT4, kX2}, true, 99, Card::Old, -1, -1},
};

class CardTransferWriteFault : public CardTransfer, public testing::WithParamInterface<WriteFaultCase> {};

TEST_P(CardTransferWriteFault, EndsTheWriteAndKeepsTheBackupItNames)
{
    const WriteFaultCase& c = GetParam();
    if (c.refuseReissue) {
        m_store->players.SetReplyCode(42, 0);
    }
    const std::vector<uint8_t> old = OldCard(10, 3);
    ToRenewOffer(old);
    // The cards as the reader names them while it holds both.
    uint32_t oldCard = 0, newCard = 0;
    ASSERT_EQ(IcCardMgr_GetCardIdPair(&oldCard, &newCard), 1);
    BookkeepingData* book = CConfigMgr::Get()->m_pBook;
    ASSERT_NE(book, nullptr);
    book->cardWrite[0] = book->cardWrite[1] = 0;
    Confirm();
    ASSERT_TRUE(StepTo(c.at, 3000)) << testing::PrintToString(m_path);
    const size_t from = m_path.size() - 1;
    SimIcReaderFaults f;
    f.stuckStatus = c.fault == Fault::Stuck;
    f.lostWrites = c.fault == Fault::Lost ? c.lost : 0;
    SimIcReader_SetFaults(f);
    // A write of the sequence is tried 7 times (11 for the finish), each try within the reader's
    // budget of a write.
    const int tries = c.at == kT35 ? 11 : 7;
    int inStep = 0;
    bool pulled = false;
    for (int frame = 0; frame < 40000; ++frame) {
        const CCardMode* s = CardMode_Get();
        ASSERT_NE(s, nullptr);
        if (m_path.back() != s->State()) {
            m_path.push_back(s->State());
            if (s->State() == c.clearAt) {
                SimIcReader_SetFaults(SimIcReaderFaults{});
            }
        }
        if (s->State() == kX2) {
            break;
        }
        if (s->State() == c.at) {
            ++inStep;
        }
        if (c.fault == Fault::Pull && !pulled && inStep == 3) {
            env.RemoveCard();
            pulled = true;
        }
        env.Step();
    }
    SimIcReader_SetFaults(SimIcReaderFaults{});
    EXPECT_LE(inStep, tries * 1800) << "the write ends";
    EXPECT_EQ(std::vector<int32_t>(m_path.begin() + std::ptrdiff_t(from), m_path.end()), c.path);
    EXPECT_EQ(Opened(2, 68) != nullptr, c.notWritten);
    EXPECT_EQ(Opened(1, 3) != nullptr, c.path.back() == kX2 && c.path[c.path.size() - 2] == CM_EXIT);
    // The book counts the copy onto the new card: written, or not written (2_068).
    const bool copyFailed = c.at == kT3 && c.notWritten;
    EXPECT_EQ(book->cardWrite[0], copyFailed ? 0 : 1);
    EXPECT_EQ(book->cardWrite[1], copyFailed ? 1 : 0);

    CardBackupData backup;
    const int32_t kept = CConfigMgr::GetCardBackup(&backup);
    ASSERT_EQ(kept != 0, c.backupOf != Card::None);
    if (kept != 0) {
        EXPECT_EQ(backup.saveKind, c.backup);
        EXPECT_EQ(backup.cardId, c.backupOf == Card::Old ? oldCard : newCard);
        const std::vector<uint8_t> image(backup.image, backup.image + ICCARD_IMAGE_SIZE);
        if (c.backupOf == Card::Old) {
            EXPECT_EQ(image, old) << "the old card's data";
        } else {
            EXPECT_EQ(image, std::vector<uint8_t>(ICCARD_IMAGE_SIZE, 0)) << "an empty block";
        }
    }
    if (c.oldKind >= 0) {
        EXPECT_EQ(KindOf("kit"), c.oldKind);
        EXPECT_EQ(KindOf("kit2"), c.newKind);
    }
    if (c.notWritten || c.backupOf != Card::None) {
        return;
    }
    // Whatever the card dropped was written again: the cards hold what the transfer wrote.
    const std::vector<uint8_t> fresh = SimIcCard_Data("kit2");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&fresh[106]), 7),
              c.newKind == kBlank ? std::string(7, '\0') : "OLDCARD");
    const std::vector<uint8_t> oldNow = SimIcCard_Data("kit");
    EXPECT_EQ(std::vector<uint8_t>(oldNow.begin(), oldNow.begin() + ICCARD_IMAGE_SIZE), old) << "the old card's data";
}

INSTANTIATE_TEST_SUITE_P(Faults, CardTransferWriteFault, testing::ValuesIn(kWriteFaults),
                         [](const testing::TestParamInfo<WriteFaultCase>& i) { return std::string(i.param.name); });

} // namespace
