// clearpages_test.cpp -- the INCOME REPORT's seven pages and the extension counters' two,
// BACKUP DATA CLEAR and HDD DATA CLEAR
// with a clear script of the test's own
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <unistd.h>

#include "app/config/configmgr.h"
#include "devices/jvsio.h"
#include "framework/platform/vqplatform.h"
#include "host/sysroot.h"
#include "platform/am_credit.h"
#include "testmode/testmode_testing.h"

namespace {

using tmtest::Open;
using tmtest::TestModeEnv;
using tmtest::Trimmed;

// ---- INCOME REPORT ----

// Counters and play figures of a cabinet that ran a while: the credit backup record as the test
// mode found it, the play-time clock frozen at the total time given.
void Played()
{
    amSysDataCreditBackup& backup = JvsIo_GetPlatformInfo(1)->creditBackup;
    // The figures agree with each other: 3 coins in slot 1 make 3 coins and 3 coin credits, and 2
    // service credits bring the total to 5. Page 1 prints these numbers, so a change here has to
    // be carried into its expected rows.
    const uint32_t counters[8] = {3, 0, 0, 0, 3, 3, 2, 5}; // coin 1, 2, 3, 4, coins, coin / service / all credits
    memcpy(backup.counters.counter, counters, sizeof(counters));
    // Stored as well as set in memory, so the clear test can tell a kept record from a cleared
    // one. A failed ASSERT in this void helper leaves only the helper; the calling test goes on.
    ASSERT_EQ(amBackupRecordWriteDup(&backup, amSysDataRecordCreditBackup), 0);
    // Cleared before the figures below are set; afterwards it would wipe them.
    CConfigMgr::ClearPlayTime();
    CConfigMgr::Get()->m_Clock[0].freezeStart = 1;
    // 86400000 + 3600000 + 60000 + 1000 + 500 ms: the last 500 ms have to be cut, not rounded up
    // to 02S.
    CConfigMgr::Get()->m_Clock[0].frozen = 90061500; // 1D 01H 01M 01S
    PlayTimeData& pt = *CConfigMgr::GetPlayTimeData();
    pt.games = 4;
    pt.firstPlays = 3;
    pt.continuePlays = 1;
    pt.bonusContinues = 1;
    pt.cardPlays = 1;
    // Exactly half of the frozen clock (45030750 / 90061500), which gives the 50.0 rate on page 2.
    pt.playMs = 45030750;      // 0D 12H 30M 30S
    pt.gameMs = 4 * 6000000LL; // 100M 00S a game
    pt.netDoubles.games = 3;
    pt.netDoubles.ms = 3 * 125000LL;
    pt.netDoublesBonus = 2;
    pt.competition.games = 1;
    // One millisecond short of a minute: cutting gives 00M 59S, rounding would give 01M 00S.
    pt.competition.ms = 59999;
}

TEST(TclIncomeReport, SevenPagesOfCountsAndTimes)
{
    TestModeEnv t(TESTMODE_DAREDAZUV);
    t.Frames(3);
    Played();
    TCL_BOOKKEEPING_MENU& report = t.Task().m_pMenu->m_Bookkeeping;
    Open(t, report);
    t.Frames(1);
    // Played sets no guest figure; the 3 expected for GUEST PLAY equals the 4 games less the 1
    // card play.
    const std::pair<int32_t, std::string> page1[] = {
        {1, "INCOME REPORT 1/7"},
        {3, "<TOTAL CREDITS>"},
        {5, "COIN1" + std::string(20, ' ') + "3"},
        {6, "COIN2" + std::string(20, ' ') + "0"},
        {7, "TOTAL COINS" + std::string(14, ' ') + "3"},
        {9, "COIN CREDITS" + std::string(13, ' ') + "3"},
        {10, "SERVICE CREDITS" + std::string(10, ' ') + "2"},
        {11, "TOTAL CREDITS" + std::string(12, ' ') + "5"},
        {13, "NUMBER OF GAMES" + std::string(10, ' ') + "4"},
        {14, "FIRST PLAY" + std::string(15, ' ') + "3"},
        {15, "CONTINUE PLAY" + std::string(12, ' ') + "1"},
        {16, "BONUS CONTINUE PLAY" + std::string(6, ' ') + "1"},
        {17, "CARD PLAY" + std::string(16, ' ') + "1"},
        {18, "GUEST PLAY" + std::string(15, ' ') + "3"},
        {20, "PRESS TEST BUTTON TO NEXT PAGE"},
    };
    for (const auto& [row, text] : page1) {
        EXPECT_EQ(Trimmed(t.RowText(row)), text) << "row " << row;
    }
    t.Press(wztest::SWITCH_SERVICE);
    EXPECT_EQ(Trimmed(t.RowText(1)), "INCOME REPORT 1/7") << "SERVICE does nothing here";

    t.Press(wztest::SWITCH_TEST);
    t.Frames(1);
    // The average does not carry minutes into hours: 24000000 ms over 4 games are 6000 s, shown as
    // 100M 00S.
    const std::pair<int32_t, std::string> page2[] = {
        {1, "INCOME REPORT 2/7"},
        {3, "<TOTAL TIME>"},
        {5, "TOTAL TIME                 0001D 01H 01M 01S"},
        {6, "TOTAL PLAY TIME            0000D 12H 30M 30S"},
        {7, "AVERAGE PLAY TIME          100M 00S"},
        {8, "THE RATE OF OPERATION      50.0\x81\x93"},
        {11, "PRESS TEST BUTTON TO NEXT PAGE"},
    };
    for (const auto& [row, text] : page2) {
        EXPECT_EQ(Trimmed(t.RowText(row)), text) << "row " << row;
    }
    // Trimmed drops the leading blanks, so the column where the lines begin needs a check of its
    // own: 14 on page 2, 20 on page 4.
    EXPECT_EQ(tmtest::FindText(t.Drawn(), "TOTAL TIME   ")->column, 14);

    // Page 4 is checked inside the loop. The loop ends with page 7 on the screen, which the two
    // checks after it read.
    const char* titles[] = {"INCOME REPORT 3/7", "INCOME REPORT 4/7", "INCOME REPORT 5/7", "INCOME REPORT 6/7",
                            "INCOME REPORT 7/7"};
    for (const char* title : titles) {
        t.Press(wztest::SWITCH_TEST);
        t.Frames(1);
        EXPECT_EQ(Trimmed(t.RowText(1)), title);
        if (std::string(title) == "INCOME REPORT 4/7") {
            EXPECT_EQ(Trimmed(t.RowText(3)), "<NET DOUBLES>");
            EXPECT_EQ(Trimmed(t.RowText(5)), "NUMBER OF GAMES            3");
            EXPECT_EQ(Trimmed(t.RowText(6)), "AVERAGE PLAY TIME          02M 05S");
            EXPECT_EQ(Trimmed(t.RowText(7)), "BONUS CONTINUE PLAY        2");
            EXPECT_EQ(tmtest::FindText(t.Drawn(), "NUMBER OF GAMES")->column, 20);
        }
    }
    EXPECT_EQ(Trimmed(t.RowText(6)), "AVERAGE PLAY TIME          00M 59S") << "competition, seconds cut";
    EXPECT_EQ(Trimmed(t.RowText(11)), "PRESS TEST BUTTON TO NEXT PAGE") << "the extension's pages follow";

    // The extension counters: each line the total of its group.
    BookkeepingExtData& e = *CConfigMgr::GetBookkeepingExt();
    // Two cells in different rows and columns, 2 + 3 = 5 on the COM PLAY line, so a sum over a
    // single row would be noticed. The other groups get one cell each with a number of its own, so
    // a line that totals the wrong group is noticed too.
    e.comPlay[0][2] = 2;
    e.comPlay[1][6] = 3;
    e.cpuMatchResult[5][3] = 4;
    e.penalty[1] = 6;
    e.spGenre[1] = 7;
    e.eventVsFloor[1][0][4] = 8;
    e.pairRankDown = 9;
    t.Press(wztest::SWITCH_TEST);
    t.Frames(1);
    const std::pair<int32_t, std::string> extra1[] = {
        {1, "EXTRA COUNTERS 1/2"},
        {3, "<PLAYS>"},
        {5, "COM PLAY                   5"},
        {10, "CPU MATCH RESULT           4"},
        {17, "PENALTY FORGIVEN           6"},
        {19, "PRESS TEST BUTTON TO NEXT PAGE"},
    };
    for (const auto& [row, text] : extra1) {
        EXPECT_EQ(Trimmed(t.RowText(row)), text) << "row " << row;
    }
    t.Press(wztest::SWITCH_TEST);
    t.Frames(1);
    const std::pair<int32_t, std::string> extra2[] = {
        {1, "EXTRA COUNTERS 2/2"},
        {3, "<SCREENS>"},
        {7, "SP GENRE DECLINED          7"},
        {8, "EVENT VS BY FLOOR          8"},
        {14, "PAIR RANK DOWN             9"},
        {16, "PRESS TEST BUTTON TO EXIT"},
    };
    for (const auto& [row, text] : extra2) {
        EXPECT_EQ(Trimmed(t.RowText(row)), text) << "row " << row;
    }
    t.Press(wztest::SWITCH_TEST);
    t.Frames(2);
    EXPECT_EQ(Trimmed(t.RowText(1)), "GAME TEST MENU (DAREDAZUV)") << "the last page ends the report";
}

// Page 2 is opened by itself, outside the report. With 0 games the average has no divisor, and the
// page must still print zeros.
TEST(TclIncomeReport, NothingRecordedReadsZeros)
{
    TestModeEnv t(TESTMODE_DAREDAZUV);
    t.Frames(3);
    CConfigMgr::ClearPlayTime();
    TCL_INCOME2_MENU& page = t.Task().m_pMenu->m_Bookkeeping.m_Page2;
    Open(t, page);
    EXPECT_EQ(Trimmed(t.RowText(7)), "AVERAGE PLAY TIME          00M 00S");
    EXPECT_EQ(Trimmed(t.RowText(8)), "THE RATE OF OPERATION      0.0\x81\x93");
}

// ---- BACKUP DATA CLEAR ----

TEST(TclBackupClear, NoLeavesEverythingAndYesClearsAndStores)
{
    TestModeEnv t(TESTMODE_DAREDAZUV);
    t.Frames(3);
    Played();
    TCL_BACKUPCLEAR_MENU& page = t.Task().m_pMenu->m_BackupClear;
    Open(t, page);
    t.Frames(1);
    EXPECT_EQ(Trimmed(t.RowText(4)), "YES (CLEAR)");
    EXPECT_EQ(Trimmed(t.RowText(5)), "->NO (CANCEL)");
    EXPECT_EQ(Trimmed(t.RowText(9)), "SELECT WITH SERVICE AND PRESS TEST");
    // The cursor stands on NO when the page opens, so TEST without a move cancels.
    t.Press(wztest::SWITCH_TEST);
    EXPECT_EQ(t.Runner().GetTop(), t.Task().m_pMenu.get()) << "NO closes the page";
    // Counter 4 is the coin total, 3 in Played; it is read from the store to show that NO left the
    // record alone.
    EXPECT_EQ(tmtest::StoredCreditBackup().counters.counter[4], 3u);
    EXPECT_EQ(CConfigMgr::GetPlayTimeData()->games, 4u);

    Open(t, page);
    t.Press(wztest::SWITCH_SERVICE); // to YES
    // Stepped frame by frame, because t.Press runs enough frames for both the latch and the clear,
    // as the failure test below relies on, and the frame between the two would be missed.
    t.env.Press(wztest::SWITCH_TEST, 1);
    t.Frames(1); // latched
    EXPECT_EQ(page.m_iCleared, 0);
    t.Frames(1); // cleared
    EXPECT_EQ(page.m_iCleared, 1);
    // Read back from the store: a clear that only zeroed the state block in memory must not pass.
    const amSysDataCreditBackup stored = tmtest::StoredCreditBackup();
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(stored.counters.counter[i], 0u) << "counter " << i;
    }
    EXPECT_EQ(CConfigMgr::GetPlayTimeData()->games, 0u);
    t.Frames(1);
    EXPECT_EQ(Trimmed(t.RowText(8)), "COMPLETED");
    EXPECT_EQ(Trimmed(t.RowText(16)), "PRESS TEST BUTTON TO EXIT");
    EXPECT_EQ(tmtest::FindText(t.Drawn(), "YES (CLEAR)"), nullptr);
    // Presses in the first ten frames do nothing.
    t.Press(wztest::SWITCH_TEST);
    t.Press(wztest::SWITCH_SERVICE);
    EXPECT_EQ(t.Runner().GetTop(), &page);
    // Runs out the rest of WAIT_FRAMES (10), after which TEST closes the page.
    t.Frames(8);
    t.Press(wztest::SWITCH_TEST); // polled from the switches themselves
    EXPECT_EQ(t.Runner().GetTop(), t.Task().m_pMenu.get());
    // Page 1 of the report reads the clear.
    Open(t, t.Task().m_pMenu->m_Bookkeeping);
    t.Frames(1);
    EXPECT_EQ(Trimmed(t.RowText(7)), "TOTAL COINS" + std::string(14, ' ') + "0");
    EXPECT_EQ(Trimmed(t.RowText(13)), "NUMBER OF GAMES" + std::string(10, ' ') + "0");
}

TEST(TclBackupClear, AFailedClearIsNotReportedAsCompleted)
{
    TestModeEnv t(TESTMODE_DAREDAZUV);
    t.Frames(3);
    TCL_BACKUPCLEAR_MENU& page = t.Task().m_pMenu->m_BackupClear;
    Open(t, page);
    t.Press(wztest::SWITCH_SERVICE);
    // Taken down only when the page is open and the cursor is on YES, so it is the clear that
    // fails and not the entry.
    amCreditExit(); // the credit library no longer answers
    t.Press(wztest::SWITCH_TEST);
    EXPECT_EQ(Trimmed(t.RowText(8)), "FAILED");
    EXPECT_EQ(tmtest::FindText(t.Drawn(), "COMPLETED"), nullptr);
}

// ---- HDD DATA CLEAR ----

// The cabinet's clear script: writes its arguments, waits for "go" and exits with the code in it.
struct FakeClearScript {
    FakeClearScript()
    {
        // The directory has to be there first, as an ofstream makes none. The stream below is a
        // temporary that closes at the end of its statement, so the script is written out when the
        // constructor returns.
        SysRoot_MakeDirs("/home/disk1/etc/arcade/");
        std::ofstream(SysRoot_Path("/home/disk1//etc/arcade/hdd_clear.sh"))
            << "echo \"$@\" > '" << SysRoot_Path("/tmp/hddclear.args") << "'\n"
            << "while [ ! -e '" << Go() << "' ]; do sleep 0.02; done\n"
            << "exit $(cat '" << Go() << "')\n";
    }
    static std::string Go() { return SysRoot_Path("/tmp/hddclear.go"); }
    // The go file is both signal and message: its appearance ends the script's loop, and the
    // number in it becomes the exit code.
    void Finish(int code) { std::ofstream(Go()) << code << "\n"; }
    static std::string Args()
    {
        std::ifstream in(SysRoot_Path("/tmp/hddclear.args"));
        std::string line;
        std::getline(in, line);
        return line;
    }
};

// Frames until the script has been seen to end (a real process: its end is waited for, at most
// ten seconds).
bool StepUntilEnded(TestModeEnv& t)
{
    // The running flag clears by polling, so frames have to go on during the wait. The sleep gives
    // the real process time to run; 1000 rounds of 10 ms make the ten seconds.
    for (int i = 0; i < 1000 && HddClear_Run().running != 0; ++i) {
        t.Frames(1);
        usleep(10000);
    }
    // Two more frames let the page notice the end and draw its verdict.
    t.Frames(2);
    return HddClear_Run().running == 0;
}

void* ChildHandler()
{
    // With a null new action sigaction only reports the present one, so asking changes nothing.
    struct sigaction sa = {};
    sigaction(SIGCHLD, nullptr, &sa);
    return reinterpret_cast<void*>(sa.sa_handler);
}

TEST(TclHddClear, RunsTheScriptShowsItsEndAndLeavesOnTest)
{
    TestModeEnv t(TESTMODE_LIVE);
    FakeClearScript script;
    // Taken before the page is opened, to be compared after it has been left.
    void* handler = ChildHandler();
    t.Frames(3);
    TCL_HDDCLEAR_MENU& page = t.Task().m_pMainMenu->m_HddClear;
    Open(t, page);
    t.Frames(4);
    EXPECT_EQ(Trimmed(t.RowText(1)), "HDD DATA CLEAR");
    EXPECT_EQ(Trimmed(t.RowText(6)), "YES(CLEAR DATA)") << "no full clear without the hidden options";
    EXPECT_EQ(Trimmed(t.RowText(7)), "->NO (CANCEL)");
    EXPECT_EQ(Trimmed(t.RowText(13)), "SELECT WITH SERVICE AND PRESS TEST");
    // The cursor starts on NO, the last choice, so one SERVICE wraps round to the first: the plain
    // clear here, the full clear once it is unlocked.
    t.Press(wztest::SWITCH_SERVICE);
    t.Press(wztest::SWITCH_TEST);
    ASSERT_EQ(HddClear_Run().running, 1);
    EXPECT_EQ(page.m_iState, 1);
    EXPECT_EQ(page.m_Cancel.IsDisabled(), 1);
    // Any 128 frames in a row cover one whole blink cycle, so the count is 128 - 32 = 96 wherever
    // in the cycle the loop starts.
    int shown = 0;
    for (int i = 0; i < 128; ++i) {
        t.Frames(1);
        shown += tmtest::FindText(t.Drawn(), "PLEASE WAIT..") != nullptr ? 1 : 0;
    }
    EXPECT_EQ(shown, 96) << "hidden 32 frames of every 128";
    t.Press(wztest::SWITCH_TEST);
    EXPECT_EQ(t.Runner().GetTop(), &page) << "the lines do nothing while the script runs";
    script.Finish(0);
    ASSERT_TRUE(StepUntilEnded(t));
    EXPECT_EQ(Trimmed(t.RowText(6)), "COMPLETED");
    EXPECT_EQ(Trimmed(t.RowText(13)), "PRESS TEST BUTTON TO EXIT");
    EXPECT_EQ(page.m_iState, 2);
    EXPECT_EQ(FakeClearScript::Args(), "");
    t.Press(wztest::SWITCH_TEST);
    EXPECT_EQ(t.Runner().GetTop(), t.Task().m_pMainMenu.get());
    EXPECT_EQ(page.m_iCount, 0) << "the lines are taken off the page on its exit";
    EXPECT_EQ(ChildHandler(), handler) << "no handler of child ends is left behind";
}

TEST(TclHddClear, TheFullClearOnceUnlockedAndAFailingScript)
{
    TestModeEnv t(TESTMODE_LIVE);
    FakeClearScript script;
    t.Frames(3);
    // Brings the count up to the limit; the entry made by Open below is the one that unlocks the
    // full clear.
    for (int i = 0; i < TESTMENU_HIDDEN_ENTRIES; ++i) {
        TestMenu_CountMainHiddenEntry();
    }
    TCL_HDDCLEAR_MENU& page = t.Task().m_pMainMenu->m_HddClear;
    Open(t, page); // the eleventh entry
    // The page has to be left and entered again: its lines come off on exit and are put together
    // on entry, so the new line shows from the next entry on.
    t.Runner().RequestClose();
    t.Frames(2);
    ASSERT_EQ(TestMenu_IsMainHiddenSettingsUnlocked(), 1);
    Open(t, page);
    t.Frames(4);
    EXPECT_EQ(Trimmed(t.RowText(6)), "YES(CLEAR DATA ALL)");
    EXPECT_EQ(Trimmed(t.RowText(7)), "YES(CLEAR DATA)");
    t.Press(wztest::SWITCH_SERVICE); // to the full clear
    t.Press(wztest::SWITCH_TEST);
    ASSERT_EQ(HddClear_Run().running, 1);
    // A non-zero code from a script that ran to its end: having ended must not be taken for
    // success.
    script.Finish(3);
    ASSERT_TRUE(StepUntilEnded(t));
    EXPECT_EQ(FakeClearScript::Args(), "all");
    EXPECT_EQ(Trimmed(t.RowText(6)), "FAILED") << "a script that failed is not reported as done";
}

} // namespace
