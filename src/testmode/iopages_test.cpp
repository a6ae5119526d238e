// iopages_test.cpp -- INPUT TEST on both cabinets, OUTPUT TEST and the reader reset on the
// simulated cabinet: the switches and buttons as the board reports them, the lamps, colours,
// solenoid and coin blocker as the board receives them
#include <gtest/gtest.h>

#include "devices/iccardmgr.h"
#include "devices/jvsio.h"
#include "hostsim/hostsim.h"
#include "testmode/testmode_testing.h"

namespace {

using tmtest::Open;
using tmtest::TestModeEnv;
using tmtest::Trimmed;

// The output byte board 0 last received (-1 none yet).
int BoardByte()
{
    const std::vector<uint8_t> out = HostSim_JvsOutputs(0);
    return out.empty() ? -1 : out[0];
}

// The text after the label on the row that starts with it ("" when no row does).
std::string ValueOf(TestModeEnv& t, const std::string& label)
{
    for (int32_t row = 0; row < 24; ++row) {
        const std::string text = Trimmed(t.RowText(row));
        if (text.rfind(label, 0) == 0) {
            return Trimmed(text.substr(label.size()));
        }
    }
    return "";
}

struct InputFixture : ::testing::Test {
    void SetUp() override
    {
        t.Frames(3);
        Open(t, t.Task().m_pMenu->m_Input);
    }
    TCL_INPUT_MENU& Page() { return t.Task().m_pMenu->m_Input; }
    // The full-width plus signs printed since the recorder was cleared.
    std::vector<FontPrintCall> Markers()
    {
        std::vector<FontPrintCall> out;
        for (const FontPrintCall& p : t.env.Texts().Prints()) {
            if (p.text == "\x81\x7B") {
                out.push_back(p);
            }
        }
        return out;
    }
    TestModeEnv t{TESTMODE_DAREDAZUV};
};

TEST_F(InputFixture, EachLineFollowsItsSwitchAndTheLayoutMatches)
{
    const std::pair<int32_t, std::string> rows[] = {{1, "INPUT TEST"},        {4, "TEST          OFF"},
                                                    {5, "SERVICE       OFF"}, {6, "A BUTTON      OFF"},
                                                    {7, "B BUTTON      OFF"}, {8, "IC CARD       OFF"},
                                                    {9, "TOUCH         OFF"}, {12, "PRESS TEST AND SERVICE TO EXIT"}};
    for (const auto& [row, text] : rows) {
        EXPECT_EQ(Trimmed(t.RowText(row)), text) << "row " << row;
    }
    EXPECT_EQ(t.RowText(4).find("TEST"), 28u) << "the lines start at column 28";
    EXPECT_EQ(t.RowText(4).size(), 28u + 14 + 7) << "OFF and four blanks";

    const struct {
        wztest::CabinetSwitch sw;
        const char* label;
    } cases[] = {{wztest::SWITCH_TEST, "TEST"},
                 {wztest::SWITCH_SERVICE, "SERVICE"},
                 {wztest::SWITCH_A, "A BUTTON"},
                 {wztest::SWITCH_B, "B BUTTON"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        t.env.Press(c.sw, 3);
        t.Frames(2);
        for (const auto& other : cases) {
            EXPECT_EQ(ValueOf(t, other.label), other.sw == c.sw ? "ON" : "OFF") << other.label;
        }
        t.Frames(3);
        EXPECT_EQ(ValueOf(t, c.label), "OFF");
        EXPECT_EQ(t.Runner().GetTop(), &Page()) << "one switch alone does not leave";
    }
}

TEST_F(InputFixture, TheLampFollowsTheAButtonAndIsOffAfterLeaving)
{
    t.env.Press(wztest::SWITCH_A, 4);
    t.Frames(3);
    EXPECT_NE(BoardByte() & JVSIO_OUT_LAMP, 0) << "lit while held";
    t.Frames(4);
    EXPECT_EQ(BoardByte() & JVSIO_OUT_LAMP, 0) << "off once released";

    t.env.Press(wztest::SWITCH_A, 30);
    t.Frames(3);
    ASSERT_NE(BoardByte() & JVSIO_OUT_LAMP, 0);
    t.env.Press(wztest::SWITCH_TEST, 10);
    t.Frames(2);
    t.env.Press(wztest::SWITCH_SERVICE, 1); // SERVICE pressed while TEST is held
    t.Frames(4);
    EXPECT_EQ(t.Runner().GetTop(), t.Task().m_pMenu.get()) << "TEST and SERVICE together leave";
    EXPECT_EQ(BoardByte() & JVSIO_OUT_LAMP, 0) << "the lamp is off after leaving, the button still held";
}

TEST_F(InputFixture, EitherOrderOfTestAndServiceLeaves)
{
    t.env.Press(wztest::SWITCH_SERVICE, 10);
    t.Frames(2);
    EXPECT_EQ(t.Runner().GetTop(), &Page());
    t.env.Press(wztest::SWITCH_TEST, 1);
    t.Frames(3);
    EXPECT_EQ(t.Runner().GetTop(), t.Task().m_pMenu.get());
}

TEST_F(InputFixture, TheCardLineReadsTheSlotAndIsGreyWhileTheReaderStarts)
{
    t.env.InsertCard({});
    t.Frames(3);
    EXPECT_EQ(ValueOf(t, "IC CARD"), "ON");
    EXPECT_EQ(tmtest::FindText(t.Drawn(), "IC CARD")->colour, TCL_WHITE);
    t.env.RemoveCard();
    t.Frames(3);
    EXPECT_EQ(ValueOf(t, "IC CARD"), "OFF");

    t.env.InsertCard({});
    IcCardMgr_Reinit();
    t.Runner().PopMenu();
    Open(t, Page());
    EXPECT_EQ(ValueOf(t, "IC CARD"), "OFF") << "a card in the slot, the reader starting";
    EXPECT_EQ(tmtest::FindText(t.Drawn(), "IC CARD")->colour, TCL_GREY);
}

TEST_F(InputFixture, TheMarkerIsDrawnOnTheFingerOnlyWhileTouched)
{
    t.env.Texts().Clear();
    t.Frames(2);
    EXPECT_TRUE(Markers().empty());
    t.env.Touch(400, 300);
    t.Frames(2);
    const auto markers = Markers();
    ASSERT_FALSE(markers.empty());
    EXPECT_NEAR(markers.back().x, 400 - 14, 1);
    EXPECT_NEAR(markers.back().y, 300 - 14, 1);
    EXPECT_EQ(markers.back().layer, 61);
    EXPECT_EQ(ValueOf(t, "TOUCH"), "ON");
    t.env.Release();
    t.Frames(3);
    t.env.Texts().Clear();
    t.Frames(1);
    EXPECT_TRUE(Markers().empty());
    EXPECT_EQ(ValueOf(t, "TOUCH"), "OFF");
}

TEST(TclInputLive, OnlyTestAndServiceAndTheSameWayOut)
{
    TestModeEnv t(TESTMODE_LIVE);
    t.Frames(3);
    TCL_INPUTLIVE_MENU& page = t.Task().m_pMainMenu->m_Input;
    Open(t, page);
    EXPECT_EQ(Trimmed(t.RowText(1)), "INPUT TEST");
    EXPECT_EQ(Trimmed(t.RowText(4)), "TEST          OFF");
    EXPECT_EQ(Trimmed(t.RowText(5)), "SERVICE       OFF");
    EXPECT_EQ(Trimmed(t.RowText(8)), "PRESS TEST AND SERVICE TO EXIT");
    EXPECT_EQ(tmtest::FindText(t.Drawn(), "A BUTTON"), nullptr);
    t.env.Press(wztest::SWITCH_TEST, 10);
    t.Frames(2);
    EXPECT_EQ(ValueOf(t, "TEST"), "ON");
    t.env.Press(wztest::SWITCH_SERVICE, 1);
    t.Frames(3);
    EXPECT_EQ(t.Runner().GetTop(), t.Task().m_pMainMenu.get());
}

// ---- OUTPUT TEST ----

struct OutputFixture : ::testing::Test {
    void SetUp() override
    {
        t.Frames(3);
        Open(t, Page());
    }
    TCL_OUTPUT_MENU& Page() { return t.Task().m_pMenu->m_Output; }
    // The cursor to the line (by its index) and TEST on it.
    void Decide(int32_t index)
    {
        Page().m_iCursor = index;
        t.Press(wztest::SWITCH_TEST);
    }
    TestModeEnv t{TESTMODE_DAREDAZUV};
};

TEST_F(OutputFixture, LayoutAndStartState)
{
    EXPECT_EQ(Trimmed(t.RowText(1)), "OUTPUT TEST");
    EXPECT_EQ(t.ArrowRow(), 17) << "the cursor starts on EXIT";
    EXPECT_EQ(t.RowText(4).find("A BUTTON LAMP"), 22u) << "column 20 and the cursor's two";
    EXPECT_EQ(Trimmed(t.RowText(4)), "A BUTTON LAMP         OFF");
    EXPECT_EQ(Trimmed(t.RowText(9)), "IC SOLENOID ON/OFF") << "a heading has a blank row above";
    EXPECT_EQ(Trimmed(t.RowText(10)), "IC SOLENOID           OFF");
    EXPECT_EQ(Trimmed(t.RowText(15)), "IC CARD R/W RESET");
    EXPECT_EQ(Page().m_iColour, 8);
    EXPECT_EQ(JvsIo_IsCoinBlocked(), 1);
    EXPECT_EQ(BoardByte() & (JVSIO_OUT_LAMP | JVSIO_OUT_COLOURS | JVSIO_OUT_SOLENOID | JVSIO_OUT_COIN), 0);
}

TEST_F(OutputFixture, TheLampAndTheFrameColours)
{
    Decide(2);
    EXPECT_NE(BoardByte() & JVSIO_OUT_LAMP, 0);
    EXPECT_EQ(Trimmed(t.RowText(4)), "->A BUTTON LAMP         ON");
    Decide(2);
    EXPECT_EQ(BoardByte() & JVSIO_OUT_LAMP, 0);

    // line index, the frame's outputs after it was switched (0.11's colour bits)
    const struct {
        int32_t line;
        int32_t colour;
        uint8_t bits;
    } steps[] = {
        {3, 1, JVSIO_OUT_RED},
        {4, 3, JVSIO_OUT_RED | JVSIO_OUT_GREEN},
        {5, 7, JVSIO_OUT_RED | JVSIO_OUT_GREEN | JVSIO_OUT_BLUE},
        {3, 6, JVSIO_OUT_GREEN | JVSIO_OUT_BLUE},
        {4, 4, JVSIO_OUT_BLUE},
        {5, 8, 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.line);
        Decide(s.line);
        EXPECT_EQ(Page().m_iColour, s.colour);
        EXPECT_EQ(BoardByte() & JVSIO_OUT_COLOURS, s.bits);
    }
}

TEST_F(OutputFixture, TheSolenoidOnlyWhileTheCursorIsOnItsLine)
{
    Decide(TCL_OUTPUT_MENU::SOLENOID_LINE);
    t.Frames(1);
    EXPECT_NE(BoardByte() & JVSIO_OUT_SOLENOID, 0);
    EXPECT_EQ(ValueOf(t, "->IC SOLENOID"), "ON");
    t.Press(wztest::SWITCH_SERVICE); // the cursor moves on
    t.Frames(1);
    EXPECT_EQ(BoardByte() & JVSIO_OUT_SOLENOID, 0);
    EXPECT_EQ(Trimmed(t.RowText(10)), "IC SOLENOID           OFF");
    EXPECT_EQ(Page().m_uSolenoid, 0);
}

TEST_F(OutputFixture, TheCoinInhibitAndLeavingSwitchesEverythingOff)
{
    Decide(9);
    EXPECT_EQ(JvsIo_IsCoinBlocked(), 0);
    EXPECT_NE(BoardByte() & JVSIO_OUT_COIN, 0) << "ON drives the output";
    Decide(2);
    Decide(3);
    ASSERT_NE(BoardByte() & (JVSIO_OUT_LAMP | JVSIO_OUT_RED), 0);
    Decide(13); // EXIT
    t.Frames(1);
    EXPECT_EQ(t.Runner().GetTop(), t.Task().m_pMenu.get());
    EXPECT_EQ(JvsIo_IsCoinBlocked(), 1);
    EXPECT_EQ(BoardByte() & (JVSIO_OUT_LAMP | JVSIO_OUT_COLOURS | JVSIO_OUT_SOLENOID | JVSIO_OUT_COIN), 0);
    Open(t, Page());
    EXPECT_EQ(Trimmed(t.RowText(4)), "A BUTTON LAMP         OFF") << "back at OFF";
}

TEST_F(OutputFixture, TheReaderLinesWaitForTheReader)
{
    IcCardMgr_Reinit();
    t.Runner().PopMenu();
    Open(t, Page());
    EXPECT_EQ(Page().m_SolenoidLine.IsDisabled(), 1);
    EXPECT_EQ(Page().m_ResetLink.IsDisabled(), 1);
    EXPECT_EQ(tmtest::FindText(t.Drawn(), "IC CARD R/W RESET")->colour, TCL_GREY);
}

TEST_F(OutputFixture, TheResetLatchesReportsAndClosesAfter121Frames)
{
    TCL_ICCARD_RESET_MENU& reset = Page().m_Reset;
    Decide(11);
    ASSERT_EQ(t.Runner().GetTop(), &reset);
    EXPECT_EQ(Trimmed(t.RowText(1)), "IC CARD R/W RESET");
    EXPECT_EQ(reset.m_iCursor, 2) << "on NO";
    reset.m_iCursor = 1;
    t.env.Press(wztest::SWITCH_TEST, 1);
    t.Frames(2); // YES latched, the reset started
    ASSERT_EQ(reset.m_iResetting, 1);
    EXPECT_EQ(IcCardMgr_GetInitStatus(), 2);
    t.Press(wztest::SWITCH_SERVICE);
    EXPECT_EQ(reset.m_iCursor, 1) << "the cursor no longer moves";
    int frames = 0;
    while (IcCardMgr_GetInitStatus() == 2 && frames++ < 900) {
        t.Frames(1);
    }
    ASSERT_EQ(IcCardMgr_GetInitStatus(), 0);
    t.Frames(1);
    EXPECT_NE(tmtest::FindText(t.Drawn(), "SUCCESS"), nullptr);
    EXPECT_EQ(tmtest::FindText(t.Drawn(), "SUCCESS")->row, 7);
    const int32_t held = reset.m_iHoldFrames;
    t.Frames(121 - held - 1);
    EXPECT_EQ(t.Runner().GetTop(), &reset) << "still there at 120 frames";
    t.Frames(3);
    EXPECT_EQ(t.Runner().GetTop(), &Page()) << "closed by itself";

    Decide(11);
    EXPECT_EQ(Trimmed(t.RowText(4)), "->NO (CANCEL)") << "YES and NO again, the cursor on NO";
    t.Press(wztest::SWITCH_TEST);
    EXPECT_EQ(t.Runner().GetTop(), &Page()) << "NO closes at once";
}

} // namespace
