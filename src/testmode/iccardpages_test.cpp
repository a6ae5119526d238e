// iccardpages_test.cpp -- READ CHECK, WRITE CHECK and RESTORE against the simulated reader: the
// verdicts with one and two cards, the write patterns and their retries, the restore's checks
#include <gtest/gtest.h>

#include <cstring>

#include "app/config/configmgr.h"
#include "devices/iccardaccess.h"
#include "devices/iccardmgr.h"
#include "hostsim/sim_icreader.h"
#include "player/iccarddata.h"
#include "testmode/testmode_testing.h"

namespace {

using tmtest::Open;
using tmtest::TestModeEnv;
using tmtest::Trimmed;
using wztest::CardImage;

// Each test gets its own TestModeEnv, so pages, cards and the backup record are driven through one
// object. The write tests also set writePage, which changes what Settle waits for.
struct CardFixture : ::testing::Test {
    void SetUp() override { t.Frames(3); }
    // The faults are set through a free function and not held by the fixture, so they are reset
    // here even when a test ends early on a failed assertion.
    ~CardFixture() override { SimIcReader_SetFaults(SimIcReaderFaults{}); }
    TCL_ICCARD_MENU& Menu() { return t.Task().m_pMenu->m_IcCard; }
    // Opens the page (the menu below it) and lets the reader lock and judge the cards.
    void OpenAndLock(TCL_MENU& page)
    {
        Open(t, Menu());
        Open(t, page);
        Settle();
    }
    // Frames until the reader is neither locking nor writing (at most limit).
    void Settle(int limit = 3000)
    {
        // Running out of the limit is not reported: the function just returns, and the caller's
        // expectations on the drawn lines are what fail.
        for (int i = 0; i < limit; ++i) {
            t.Frames(1);
            const int32_t s = IcCardMgr_GetModuleState();
            // A quiet reader is not enough for the write check, which runs several writes one
            // after another. With writePage set, the page must also be at step 0 (not started) or
            // STEP_DONE, or the wait would end between two patterns.
            if (s != 2 && s != 3 && s != 4 && s != 5 &&
                (writePage == nullptr || writePage->m_iStep == 0 ||
                 writePage->m_iStep == TCL_ICCARD_WRITE_MENU::STEP_DONE)) {
                // One frame more, because the page does its work while drawing and its text may
                // still be that of the frame before.
                t.Frames(1);
                return;
            }
        }
    }
    // The texts of the status and the two card lines as drawn.
    std::string Status() { return Trimmed(t.RowText(3)); }
    std::string Card1() { return Trimmed(t.RowText(5)); }
    std::string Card2() { return Trimmed(t.RowText(7)); }
    // Frames until the write check has finished, the card's images noted as they change; the
    // reader's write status stuck while the page has failed fewer than `stuck` times in a row.
    std::vector<std::vector<uint8_t>> RunWriteCheck(int32_t stuck = 0)
    {
        std::vector<std::vector<uint8_t>> seen;
        // The write page must not still stand at STEP_DONE from an earlier run when this is
        // called, or the loop ends at once and nothing is noted.
        for (int i = 0; i < 60000 && writePage->m_iStep != TCL_ICCARD_WRITE_MENU::STEP_DONE; ++i) {
            SimIcReaderFaults f;
            // Worked out anew each frame, since it follows the page's own retry count. With stuck
            // 10 the fault holds for counts 0 to 9 and lifts at 10, so the next write can succeed;
            // with 0 it never sets in; with 1000 it stays on for the whole run.
            f.stuckStatus = writePage->m_iStep != 0 && writePage->m_iRetries < stuck;
            SimIcReader_SetFaults(f);
            t.Frames(1);
            const std::vector<uint8_t> data = SimIcCard_Data("kit");
            if (data.size() >= 980) {
                std::vector<uint8_t> image(data.begin(), data.begin() + 980);
                // Only a change against the last noted image is kept, so frames without a write
                // add nothing. Half-written images do get in, and callers must allow for them.
                if (seen.empty() || seen.back() != image) {
                    seen.push_back(image);
                }
            }
        }
        SimIcReader_SetFaults(SimIcReaderFaults{});
        t.Frames(2);
        return seen;
    }
    // The card number the manager reads off a card of that id.
    uint32_t NumberOf(uint32_t cardId)
    {
        // Uses the reader itself and leaves it empty, so call it before the test puts in its own
        // card.
        t.env.InsertCard(CardImage(), cardId);
        // The lock is requested directly, because no card page is open at this point to do it.
        EXPECT_EQ(IcCardMgr_RequestLock(), 1);
        // The number is read only once the manager has reached state 6; the frame limit keeps a
        // failed lock from hanging the test.
        for (int i = 0; i < 3000 && IcCardMgr_GetModuleState() != 6; ++i) {
            t.Frames(1);
        }
        uint32_t number = 0;
        EXPECT_EQ(IcCardMgr_GetCardId(&number), 1);
        IcCardMgr_RequestUnlock();
        t.env.RemoveCard();
        t.Frames(5);
        return number;
    }
    TestModeEnv t{TESTMODE_DAREDAZUV};
    // Null outside the write tests. RunWriteCheck dereferences it without a check, so a test must
    // set it first.
    TCL_ICCARD_WRITE_MENU* writePage = nullptr;
};

// ---- the menu and READ CHECK ----

TEST_F(CardFixture, TheMenuLinksItsThreePagesAndEndsOnExit)
{
    Open(t, Menu());
    EXPECT_EQ(Trimmed(t.RowText(1)), "IC CARD R/W TEST");
    EXPECT_EQ(Trimmed(t.RowText(3)), "READ CHECK");
    EXPECT_EQ(Trimmed(t.RowText(4)), "WRITE CHECK");
    EXPECT_EQ(Trimmed(t.RowText(5)), "RESTORE");
    // The cursor starts on EXIT, which is why the single press below leaves the menu without any
    // cursor movement.
    EXPECT_EQ(Trimmed(t.RowText(6)), "->EXIT");
    t.Press(wztest::SWITCH_TEST);
    EXPECT_EQ(t.Runner().GetTop(), t.Task().m_pMenu.get());
}

TEST_F(CardFixture, ReadCheckVerdictsForOneAndTwoCards)
{
    CICCardData played;
    const std::vector<uint8_t> good = CardImage("GOOD", 12);
    struct Case {
        const char* name;
        std::vector<uint8_t> image; // empty: a factory-fresh card
        bool second;                // a fresh card beside it
        const char* status;
        const char* card1;
        const char* card2;
    } cases[] = {
        {"good card", good, false, "IC CARD READ SUCCESS", "GOOD CARD", ""},
        {"blank card", {}, false, "IC CARD READ SUCCESS", "NEW CARD", ""},
        {"two cards", good, true, "IC CARD READ SUCCESS (2 CARD)", "1:GOOD CARD", "2:NEW CARD"},
    };
    TCL_ICCARD_READ_MENU& page = Menu().m_Read;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty image stands for the factory-fresh card, so one call serves both the good and
        // the blank case.
        t.env.InsertCard(c.image, 0x100);
        if (c.second) {
            t.env.InsertNewCard(0x200);
        }
        OpenAndLock(page);
        EXPECT_EQ(Trimmed(t.RowText(1)), "READ CHECK");
        EXPECT_EQ(Status(), c.status);
        EXPECT_EQ(Card1(), c.card1);
        EXPECT_EQ(Card2(), c.card2);
        if (c.second) {
            // The label is read directly because Card1() trims: "1:GOOD CARD" has 11 characters,
            // so four spaces must follow.
            EXPECT_EQ(page.m_Card1Line.m_szLabel, std::string("1:GOOD CARD    ")) << "padded to 15";
        }
        EXPECT_EQ(page.m_EjectItem.IsDisabled(), 0) << "a card is held";
        // EJECT: the cursor on EXIT at once, the restart ten frames after the card has gone.
        page.m_iCursor = 4;
        t.Press(wztest::SWITCH_TEST);
        // The four text lines take indexes 0 to 3, the eject item 4 and EXIT 5, so deciding on the
        // eject item moves the cursor from 4 to 5.
        EXPECT_EQ(page.m_iCursor, 5);
        t.env.RemoveCard();
        Settle();
        // Twelve frames cover the ten of RESTART_FRAMES with a little to spare.
        t.Frames(12);
        EXPECT_EQ(Status(), "INSERT IC CARD");
        EXPECT_EQ(Card1(), "");
        // Two pops, the page and then the card menu, so that the next case can open both again
        // from the main menu.
        t.Runner().PopMenu();
        t.Runner().PopMenu();
        t.Frames(2);
    }
}

TEST_F(CardFixture, ReadCheckBlocksInputAndExitWhileLocking)
{
    TCL_ICCARD_READ_MENU& page = Menu().m_Read;
    Open(t, Menu());
    Open(t, page);
    EXPECT_EQ(Status(), "INSERT IC CARD");
    t.env.InsertCard(CardImage(), 0x100);
    int frames = 0;
    while (IcCardMgr_GetModuleState() != 2 && frames++ < 100) {
        t.Frames(1);
    }
    // Fatal on purpose: if the reader never got to state 2, the busy checks below would be testing
    // an idle page.
    ASSERT_EQ(IcCardMgr_GetModuleState(), 2);
    t.Frames(1);
    EXPECT_EQ(Status(), "CHECK NOW");
    EXPECT_EQ(page.m_iBusy, 1);
    EXPECT_EQ(tmtest::FindText(t.Drawn(), "EXIT")->colour, TCL_GREY);
    t.env.Press(wztest::SWITCH_TEST, 1); // on EXIT, ignored
    t.Frames(2);
    EXPECT_EQ(t.Runner().GetTop(), &page);
    Settle();
    EXPECT_EQ(Status(), "IC CARD READ SUCCESS");
    t.Press(wztest::SWITCH_TEST);
    EXPECT_EQ(t.Runner().GetTop(), &Menu()) << "EXIT works again";
    EXPECT_EQ(IcCardMgr_GetUnlockRequests() > 0, true);
}

// ---- WRITE CHECK ----

TEST_F(CardFixture, WriteCheckWritesZerosOnesAndTheContentsBack)
{
    // Set before the page opens, and OpenAndLock is not used: its wait could let the sequence run
    // on without the images being noted.
    writePage = &Menu().m_Write;
    const std::vector<uint8_t> image = CardImage("WRITER", 20);
    t.env.InsertCard(image, 0x100);
    Open(t, Menu());
    Open(t, *writePage);
    const auto seen = RunWriteCheck();
    EXPECT_EQ(Status(), "IC CARD WRITE SUCCESS");
    EXPECT_EQ(Card1(), "GOOD CARD");
    // The reader stores a block piece by piece: the whole images appear in this order.
    const std::vector<std::vector<uint8_t>> order = {image, std::vector<uint8_t>(980, 0x00),
                                                     std::vector<uint8_t>(980, 0xFF), image};
    size_t next = 0;
    for (const auto& img : seen) {
        // Moves on only when an image equals the next one expected, so partly written images are
        // skipped but the order still counts: contents make it 1, zeros 2, ones 3, contents again
        // 4. The size test comes first and stops any read past the end of the list.
        next += next < order.size() && img == order[next] ? 1 : 0;
    }
    EXPECT_EQ(next, order.size()) << "contents, zeros, ones, contents";
    EXPECT_EQ(seen.back(), image) << "the contents are back";
    // With a null pointer the call is used just to ask whether a backup exists. The page keeps the
    // card's contents in that record during the run, so 0 shows that it was put back afterwards.
    EXPECT_EQ(CConfigMgr::GetCardBackup(nullptr), 0) << "the backup record is as it was: empty";
    EXPECT_EQ(writePage->m_EjectItem.IsDisabled(), 0);
}

TEST_F(CardFixture, WriteCheckRetriesThenWritesBackAndFailsAsBroken)
{
    writePage = &Menu().m_Write;
    const std::vector<uint8_t> image = CardImage("RETRY", 20);
    struct Case {
        const char* name;
        int32_t stuck;
        const char* status;
        const char* card1;
        bool backupKept;
    } cases[] = {
        {"ten: the contents written back, failed", 10, "IC CARD WRITE FAILED", "BAD CARD", false},
        {"every write fails: broken after 21", 1000, "IC CARD WRITE FAILED", "BROKEN CARD", true},
    };
    // At ten failures the page turns to writing the contents back; the fault lifts just then, so
    // the card is whole again and no backup is needed. When the fault never lifts, the card cannot
    // be given its contents back, and the backup is the one copy left for RESTORE.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.env.InsertCard(image, 0x100);
        Open(t, Menu());
        Open(t, *writePage);
        const auto seen = RunWriteCheck(c.stuck);
        EXPECT_EQ(Status(), c.status);
        EXPECT_EQ(Card1(), c.card1);
        if (c.stuck == 10) {
            EXPECT_EQ(writePage->m_iWriteFailed, 1);
        }
        CardBackupData backup = {};
        EXPECT_EQ(CConfigMgr::GetCardBackup(&backup) != 0, c.backupKept);
        if (c.backupKept) {
            // The number is asked for while the card is still in the reader, so this has to come
            // before RemoveCard.
            uint32_t number = 0;
            IcCardMgr_GetCardId(&number);
            EXPECT_EQ(backup.cardId, number);
            EXPECT_EQ(memcmp(backup.image, image.data(), image.size()), 0) << "the contents kept for RESTORE";
        }
        t.Runner().PopMenu();
        t.Runner().PopMenu();
        t.env.RemoveCard();
        t.Frames(3);
        // Saves a null card so that the backup kept by the broken case does not stay behind.
        CConfigMgr::SaveCardBackup(nullptr, 0, 0);
        (void)seen;
    }
}

TEST_F(CardFixture, WriteCheckWithTwoCardsAndOneBadWritesNothing)
{
    writePage = &Menu().m_Write;
    std::vector<uint8_t> bad = CardImage("BAD", 20);
    bad[0] = 9; // not version 2.8: not valid
    t.env.InsertCard(bad, 0x100);
    t.env.InsertNewCard(0x200);
    // Counted before the page opens, so that a write at any moment of the run would show in the
    // comparison at the end.
    const size_t before = t.env.CardWrites().size();
    OpenAndLock(*writePage);
    t.Frames(5);
    EXPECT_EQ(Status(), "IC CARD WRITE FAILED");
    EXPECT_EQ(Card1(), "1:BAD CARD");
    EXPECT_EQ(Card2(), "2:NEW CARD");
    EXPECT_EQ(t.env.CardWrites().size(), before);
}

// ---- RESTORE ----

struct RestoreFixture : CardFixture {
    // A backup of the card of id 0x100 with this image and mark.
    void Backup(const std::vector<uint8_t>& image, int32_t mark)
    {
        // Zero means not read yet. The number is read once per test, since NumberOf takes many
        // frames and would disturb a card already in the reader.
        if (number == 0) {
            number = NumberOf(0x100);
        }
        CICCardData card;
        // Copies sizeof(card) bytes, so the image must be at least that long. The cast lets raw
        // bytes go over a class object without a compiler warning.
        memcpy(static_cast<void*>(&card), image.data(), sizeof(card));
        CConfigMgr::SaveCardBackup(&card, number, mark);
    }
    uint32_t number = 0;
    TCL_ICCARD_RESTORE_MENU& Page() { return Menu().m_Restore; }
    std::string Result() { return Card2(); }
};

TEST_F(RestoreFixture, NoBackupShowsNoData)
{
    Open(t, Menu());
    Open(t, Page());
    EXPECT_EQ(Trimmed(t.RowText(1)), "RESTORE");
    EXPECT_EQ(Card1(), "NO DATA");
    // IDLE means that no restart is counting down: without a backup the page simply stays as it
    // is.
    EXPECT_EQ(Page().m_iRestartDelay, TCL_ICCARD_RESTORE_MENU::IDLE);
}

TEST_F(RestoreFixture, TheRightCardIsRestoredOnceItsRestoresCounted)
{
    // The count goes up by one but stops at its byte's top value: 3 becomes 4, 254 becomes 255,
    // and 255 stays 255 instead of wrapping to 0.
    for (const uint8_t restores : {uint8_t(3), uint8_t(254), uint8_t(255)}) {
        SCOPED_TRACE(int(restores));
        std::vector<uint8_t> image = CardImage("BACKED", 20);
        image[732] = restores;
        Backup(image, 0);
        char code[24] = {};
        // The expected text is built from the number the manager reported, not from the
        // simulator's id 0x100. The 20 characters are shown in five groups of four; the zeroed
        // 24-byte buffer leaves room after them.
        ASSERT_EQ(IcCardAccessCode_Make(number, IcCardKeys_Get().prefix, IcCardKeys_Get().key, code), 0);
        const std::string text = "ACCESS CODE : " + std::string(code, 4) + " " + std::string(code + 4, 4) + " " +
                                 std::string(code + 8, 4) + " " + std::string(code + 12, 4) + " " +
                                 std::string(code + 16, 4);
        t.env.InsertCard(CardImage("BACKED", 20), 0x100);
        // Taken anew in each round, because the book's counter keeps growing over the three
        // restores.
        const int64_t restoredBefore = CConfigMgr::Get()->m_pBook->cardRestore[0];
        OpenAndLock(Page());
        EXPECT_EQ(Card1(), text);
        // OpenAndLock may return before the restore has finished, so the result line is polled as
        // well.
        for (int i = 0; i < 600 && Result() != "WRITE OK"; ++i) {
            t.Frames(1);
        }
        EXPECT_EQ(Result(), "WRITE OK");
        ASSERT_FALSE(t.env.CardWrites().empty());
        const std::vector<uint8_t>& written = t.env.CardWrites().back().image;
        EXPECT_EQ(written[732], restores == 3 ? 4 : 255);
        // Only the bytes before the restore count are compared, as the count itself is meant to
        // differ from the backup.
        EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.begin() + 732),
                  std::vector<uint8_t>(image.begin(), image.begin() + 732));
        EXPECT_EQ(CConfigMgr::GetCardBackup(nullptr), 0) << "emptied";
        EXPECT_EQ(CConfigMgr::Get()->m_pBook->cardRestore[0], restoredBefore + 1);
        t.env.RemoveCard();
        t.Frames(15);
        EXPECT_EQ(Card1(), "NO DATA") << "the restart finds the backup gone";
        t.Runner().PopMenu();
        t.Runner().PopMenu();
        t.Frames(2);
    }
}

TEST_F(RestoreFixture, RefusalsOfTheChecks)
{
    struct Case {
        const char* name;
        uint32_t cardId;
        uint16_t cardRest;
        int32_t mark;
        bool second;
        const char* result;
    } cases[] = {
        {"another card", 0x300, 20, 0, false, "DIFFERENT ACCESS CODE"},
        {"played since", 0x100, 21, 0, false, "DIFFERENT PLAY NUMBER"},
        {"two cards", 0x100, 20, 0, true, "MANY CARD"},
    };
    // Each case differs from a restorable card in one point only: the id, the play number (21
    // against the backup's 20) or a second card. The result line therefore shows which check
    // refused it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Backup(CardImage("BACKED", 20), c.mark);
        t.env.InsertCard(CardImage("BACKED", c.cardRest), c.cardId);
        if (c.second) {
            t.env.InsertNewCard(0x200);
        }
        const size_t writes = t.env.CardWrites().size();
        OpenAndLock(Page());
        EXPECT_EQ(Status(), "IC CARD READ ERR");
        EXPECT_EQ(Result(), c.result);
        EXPECT_EQ(t.env.CardWrites().size(), writes) << "nothing written";
        EXPECT_NE(CConfigMgr::GetCardBackup(nullptr), 0) << "the backup stays";
        t.Runner().PopMenu();
        t.Runner().PopMenu();
        t.env.RemoveCard();
        t.Frames(3);
    }
    // Marked 99 (a reissue), a card played since is restored all the same.
    Backup(CardImage("BACKED", 20), 99);
    // The card has 25 against the backup's 20, a difference that brought DIFFERENT PLAY NUMBER
    // under mark 0 above.
    t.env.InsertCard(CardImage("BACKED", 25), 0x100);
    OpenAndLock(Page());
    for (int i = 0; i < 600 && Result() != "WRITE OK"; ++i) {
        t.Frames(1);
    }
    EXPECT_EQ(Result(), "WRITE OK");
}

} // namespace
