// testmode_test.cpp -- the test mode's task and root pages on the simulated cabinet: building,
// the lines by role, the arrow under SERVICE and TEST, the reader line, the platform's test word,
// EXIT and the hidden options
#include <gtest/gtest.h>

#include <ctime>

#include "devices/iccardmgr.h"
#include "devices/jvsio.h"
#include "framework/platform/vqplatform.h"
#include "host/clock.h"
#include "testmode/testmode_testing.h"

namespace {

using tmtest::TestModeEnv;
using tmtest::Trimmed;

// The expected screen of one root page, by grid row. Mode and fetcher are the inputs that decide
// which lines the page has, and the remaining fields are what is then read back from the drawn
// rows.
struct RootCase {
    const char* name;
    int32_t mode;
    bool fetcher;
    const char* title;
    std::vector<std::pair<int32_t, std::string>> lines; // row, label (the arrow column cut)
    int32_t exitRow;
    int32_t dateRow;
};

// These lines fill rows 3 to 13 without a gap. Row 14 then holds EXIT, or GAME VERSION STATUS when
// the fetcher runs, which moves EXIT and the date down by one.
const std::vector<std::pair<int32_t, std::string>> kPlayerLines = {
    {3, "INPUT TEST"},         {4, "OUTPUT TEST"},      {5, "GAME ASSIGNMENTS"},
    {6, "LOCAL EVENT"},        {7, "IC CARD R/W TEST"}, {8, "TOUCH PANEL ADJUSTMENT"},
    {9, "QUIZ DATA TEST"},     {10, "NETWORK TEST"},    {11, "BOOKKEEPING"},
    {12, "BACKUP DATA CLEAR"}, {13, "HDD DATA CLEAR"}};

TEST(TestModeRoot, BuildsInItsSecondFrameWithTheRolesLines)
{
    auto withFetcher = kPlayerLines;
    withFetcher.push_back({14, "GAME VERSION STATUS"});
    const RootCase cases[] = {
        {"player terminal", TESTMODE_DAREDAZUV, false, "GAME TEST MENU (DAREDAZUV)", kPlayerLines, 14, 16},
        {"player terminal, fetcher running", TESTMODE_DAREDAZUV, true, "GAME TEST MENU (DAREDAZUV)", withFetcher, 15,
         17},
        {"LIVE",
         TESTMODE_LIVE,
         false,
         "GAME TEST MENU ( MAIN )",
         {{3, "INPUT TEST"},
          {4, "GAME ASSIGNMENTS"},
          {5, "CLOSE SETTING"},
          {6, "LOCAL EVENT"},
          {7, "QUIZ DATA TEST"},
          {8, "NETWORK TEST"},
          {9, "DOWNLOAD STATUS"},
          {10, "HDD DATA CLEAR"}},
         12,
         15},
    };
    for (const RootCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new environment for each case keeps the task, the drawn rows and the recorded commands
        // of the previous role out of this one.
        TestModeEnv t(c.mode, c.fetcher);
        t.Frames(1);
        EXPECT_EQ(t.Task().m_pTest, nullptr) << "the first frame only waits";
        EXPECT_TRUE(t.Drawn().empty());
        t.Frames(1);
        ASSERT_NE(t.Task().m_pTest, nullptr);
        EXPECT_EQ(Trimmed(t.RowText(1)), c.title);
        for (const auto& [row, label] : c.lines) {
            EXPECT_EQ(Trimmed(t.RowText(row)), label) << "row " << row;
        }
        EXPECT_EQ(Trimmed(t.RowText(c.exitRow)), "EXIT");
        // Both searches must give the same position, so the date is the first text on its row. The
        // time behind it is left out because it depends on the clock.
        EXPECT_EQ(t.RowText(c.dateRow).find("NOW DATE"), t.RowText(c.dateRow).find_first_not_of(' '));
        EXPECT_EQ(Trimmed(t.RowText(c.dateRow + 1)), "SELECT WITH SERVICE AND PRESS TEST");
        t.Frames(1); // the arrow follows the cursor from the frame after it is set
        EXPECT_EQ(t.ArrowRow(), c.exitRow) << "the cursor starts on EXIT";
        // The environment collects the shell commands that were run. The check whether the fetcher
        // process is alive must appear for the player terminal and must be absent for LIVE.
        const bool pgrep =
            std::find(t.m_commands.begin(), t.m_commands.end(), "pgrep wzskiffd > /dev/null") != t.m_commands.end();
        EXPECT_EQ(pgrep, c.mode == TESTMODE_DAREDAZUV);
    }
}

// A centred line starts at 36 minus half its length, so labels of different lengths would begin in
// different columns. Padding them to 22 characters, the length of TOUCH PANEL ADJUSTMENT, gives 24
// with the arrow column, and the lines start at 36 - 12 = 24.
TEST(TestModeRoot, LabelsArePaddedSoTheCentredLinesLineUp)
{
    TestModeEnv t(TESTMODE_DAREDAZUV);
    t.Frames(3);
    const TclDrawCall* input = tmtest::FindText(t.Drawn(), "INPUT TEST");
    const TclDrawCall* exit = tmtest::FindText(t.Drawn(), "EXIT");
    ASSERT_TRUE(input && exit);
    EXPECT_EQ(input->text, "  INPUT TEST            ");
    EXPECT_EQ(exit->text, "->EXIT                  ");
    EXPECT_EQ(input->column, 36 - 12);
    EXPECT_EQ(exit->column, input->column);
}

TEST(TestModeRoot, ServiceMovesTheArrowAndWrapsTestOpensAndReturns)
{
    TestModeEnv t(TESTMODE_DAREDAZUV);
    // Two frames build the page and the third shows the arrow, so ArrowRow has nothing to find
    // before that.
    t.Frames(3);
    ASSERT_EQ(t.ArrowRow(), 14);
    t.Press(wztest::SWITCH_SERVICE);
    EXPECT_EQ(t.ArrowRow(), 3) << "from EXIT to the first line";
    t.Press(wztest::SWITCH_SERVICE);
    EXPECT_EQ(t.ArrowRow(), 4);
    t.Press(wztest::SWITCH_TEST); // OUTPUT TEST
    EXPECT_EQ(Trimmed(t.RowText(1)), "OUTPUT TEST");
    t.Press(wztest::SWITCH_TEST); // its EXIT
    EXPECT_EQ(Trimmed(t.RowText(1)), "GAME TEST MENU (DAREDAZUV)");
    EXPECT_EQ(t.ArrowRow(), 4) << "the root keeps its cursor";
    EXPECT_EQ(t.env.IsQuitRequested(), 0);
}

TEST(TestModeRoot, ExitOnTheRootEndsTheProgram)
{
    TestModeEnv t(TESTMODE_LIVE);
    t.Frames(3);
    t.env.Press(wztest::SWITCH_TEST, 1);
    t.Frames(1); // the decide asks for the close
    EXPECT_EQ(t.Runner().m_iDepth, 1);
    EXPECT_EQ(t.env.IsQuitRequested(), 0);
    t.Frames(1); // the root page's last frame: depth 0, the quit flag
    EXPECT_EQ(t.Runner().m_iDepth, 0);
    EXPECT_EQ(t.env.IsQuitRequested(), 1);
}

TEST(TestModeRoot, TheCardReaderLineWaitsForTheReader)
{
    TestModeEnv t(TESTMODE_DAREDAZUV);
    // The reader has to be restarted before the first frames, so that the page is built while it
    // is not ready. The assertion below makes sure of that; with a ready reader the disabled state
    // could not be seen.
    IcCardMgr_Reinit();
    ASSERT_NE(IcCardMgr_GetInitState(), 0);
    t.Frames(2); // built while the reader starts again
    TCL_GAME_TEST_MENU& root = *t.Task().m_pMenu;
    EXPECT_EQ(root.m_IcCardLink.IsDisabled(), 1);
    EXPECT_EQ(tmtest::FindText(t.Drawn(), "IC CARD R/W TEST")->colour, TCL_GREY);
    root.m_iCursor = 4; // LOCAL EVENT
    EXPECT_EQ(root.MoveCursor(1), 6) << "skips the disabled card line";
    int frames = 0;
    // The limit of 600 frames keeps a reader that never gets ready from hanging the test; the
    // assertion after the loop then reports it.
    while (IcCardMgr_GetInitState() != 0 && frames++ < 600) {
        t.Frames(1);
    }
    ASSERT_EQ(IcCardMgr_GetInitState(), 0);
    // The reader may become ready after the page has run in the loop's last frame, so the page
    // gets one more frame to enable and redraw its line.
    t.Frames(1);
    EXPECT_EQ(root.m_IcCardLink.IsDisabled(), 0);
    EXPECT_EQ(tmtest::FindText(t.Drawn(), "IC CARD R/W TEST")->colour, TCL_WHITE);
}

TEST(TestModeRoot, ThePlatformsTestWordIsSetWhileTheTaskLives)
{
    TestModeEnv t(TESTMODE_DAREDAZUV);
    // The word is checked before any frame has run, so it is set when the task is created and not
    // when the menu is built.
    EXPECT_EQ(JvsIo_GetPlatformInfo(1)->testMode, 1);
    t.Frames(3);
    // The kill takes effect in the following frame, and the platform's word is cleared along with
    // the task.
    t.Task().Kill();
    t.Frames(1);
    EXPECT_EQ(TestMode_GetTask(), nullptr);
    EXPECT_EQ(JvsIo_GetPlatformInfo(1)->testMode, 0);
}

// The cabinet's local time is Japan time: the date line shows it on a machine of any time zone.
TEST(TestModeRoot, TheDateLineFollowsTheClockInJapanTime)
{
    // With the process in UTC, a page that used the local zone would be nine hours off. Being
    // declared before the environment, the zone also outlasts it.
    const tmtest::ScopedTimeZone utc("UTC0");
    TestModeEnv t(TESTMODE_LIVE); // 2026/12/18 12:00:00 Japan time
    t.Frames(3);
    // The clock counts microseconds: 3723 seconds are 1 h 2 min 3 s, which moves 12:00:00 to just
    // past 13:02.
    t.env.Clock().Advance(3723 * 1000000LL);
    t.Frames(1);
    // UTC + 9 hours, whatever this process's zone (a clock past 13:02 of the day it started on).
    const time_t japan = time_t(Clock_NowMicro() / 1000000) + 9 * 3600;
    struct tm t9 = {};
    // The nine hours are already added, so the UTC conversion yields Japan time without consulting
    // the process's zone.
    gmtime_r(&japan, &t9);
    char expected[64];
    strftime(expected, sizeof(expected), "NOW DATE[%Y/%m/%d %H:%M:%S]", &t9);
    EXPECT_EQ(Trimmed(t.RowText(15)), expected);
    // The fixed prefix ends after the hour. It guards against the page and the computed text
    // sharing the same wrong clock, and leaves out the minutes and seconds, which depend on the
    // frames run.
    EXPECT_EQ(std::string(expected).substr(0, 22), "NOW DATE[2026/12/18 13");
}

TEST(TestModeRoot, HiddenOptionsNeedEntriesWithoutServiceOnTheRoot)
{
    TestModeEnv t(TESTMODE_DAREDAZUV);
    t.Frames(3);
    // The loop includes its upper bound and makes 11 entries, enough to unlock. SERVICE on the
    // root page in the next frame must still win over them.
    for (int i = 0; i <= TESTMENU_HIDDEN_ENTRIES; ++i) {
        TestMenu_CountHiddenEntry();
    }
    t.env.Press(wztest::SWITCH_SERVICE, 1);
    t.Frames(1);
    EXPECT_EQ(TestMenu_IsHiddenSettingsUnlocked(), 0) << "SERVICE on the root page starts the count again";
    for (int i = 0; i < TESTMENU_HIDDEN_ENTRIES; ++i) {
        TestMenu_CountHiddenEntry();
    }
    // The root page compares the count with the threshold in its own frame, so a frame has to pass
    // before the flag is read. Ten entries are not more than 10; the eleventh below is.
    t.Frames(1);
    EXPECT_EQ(TestMenu_IsHiddenSettingsUnlocked(), 0) << "not past the threshold";
    TestMenu_CountHiddenEntry();
    TestMenu_CountMainHiddenEntry();
    t.Frames(1);
    EXPECT_EQ(TestMenu_IsHiddenSettingsUnlocked(), 1);
    EXPECT_EQ(TestMenu_IsMainHiddenSettingsUnlocked(), 0) << "only the root page's own pair";
    t.Press(wztest::SWITCH_SERVICE);
    EXPECT_EQ(TestMenu_IsHiddenSettingsUnlocked(), 1) << "once set it stays";
}

TEST(TestModeRoot, SwitchWordsReadTheBoardAndTheSystemSwitches)
{
    TestModeEnv t(TESTMODE_DAREDAZUV);
    t.Frames(3);
    // TEST is down for two frames so that held and newly pressed can be told apart: the second
    // frame keeps 0x80 in the held word and leaves the pressed word at 0.
    t.env.Press(wztest::SWITCH_TEST, 2);
    t.Frames(1);
    EXPECT_EQ(TestMode_GetSwitches() & TESTMODE_SW_TEST, 0x80u);
    EXPECT_EQ(TestMode_GetPressedSwitches() & TESTMODE_SW_TEST, 0x80u);
    t.Frames(1);
    EXPECT_EQ(TestMode_GetSwitches() & TESTMODE_SW_TEST, 0x80u) << "held";
    EXPECT_EQ(TestMode_GetPressedSwitches(), 0u);
    t.env.Press(wztest::SWITCH_SERVICE, 1);
    t.Frames(1);
    // The whole word is compared, without a mask, so the release of TEST in this frame must not
    // show up as a press.
    EXPECT_EQ(TestMode_GetPressedSwitches(), 0x10000u);
}

} // namespace
