// hwinit_test.cpp -- the hardware-initialise screen frame by frame: phase timing, what it shows,
// the LIVE cabinet, one screen at a time
#include "app/hwinit/hwinit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/internal/app_testing.h"
#include "devices/iccardmgr.h"
#include "devices/touchpanel.h"
#include "framework/platform/vqplatform.h"
#include "render/fontprint.h"

namespace {

// The literals are split because a hex escape takes every hex digit that follows: unsplit, the 4
// here, and the 2 and E of kError, would join the escape.
const std::string kOk = "\x1e" "4OK";
const std::string kError = "\x1e" "2ERROR";

// Runs the screen under its own task system, with the device states set by hand and the font calls
// recorded, so a test can tie a frame number to the text drawn in it.
class HwInitScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The board model goes in before SysInfo_Create; the LIVE test likewise destroys and
        // creates the system information again to change it.
        VqPlatformGetState()->board.boardModel = 2;
        SysInfo_Create();
        m_root = new PnTask(&m_system);
        FontPrint_Record(&m_calls);
        IcCardMgr_SetInitState(ICCARD_INIT_BUSY);
        TouchPanel_SetInitStatus(0);
        apptest::SetFrameDelta(1.0f);
    }
    void TearDown() override
    {
        // Recording stops here because the recorder was given the address of m_calls, which dies
        // with the fixture.
        FontPrint_Record(nullptr);
        IcCardMgr_ResetRequests();
        TouchPanel_SetInitStatus(0);
        apptest::SetFrameDelta(1.0f);
        SysInfo_Destroy();
        VqPlatformGetState()->board.boardModel = 0;
    }

    // One frame of the task tree: update, draw, sweep. Returns the two status texts drawn.
    std::pair<std::string, std::string> Frame()
    {
        ++m_frame;
        m_calls.clear();
        m_system.ExecPhase2();
        m_system.ExecPhase3();
        m_system.SweepKilled();
        std::pair<std::string, std::string> shown;
        for (const FontPrintCall& c : m_calls) {
            // Rows are told apart by their y. Cutting off the 14 characters of the label leaves
            // the status alone; a row that was not drawn and a label with no status both give an
            // empty string.
            if (c.op == "print" && c.y == 70) {
                shown.first = c.text.substr(std::string("TOUCH PANEL : ").size());
            } else if (c.op == "print" && c.y == 96) {
                shown.second = c.text.substr(std::string("CARD R/W    : ").size());
            }
        }
        return shown;
    }
    // Frames until the screen is gone (the frame of the sweep that deleted it).
    int RunToEnd(int readyAtFrame = -1)
    {
        // The limit of 5000 turns a screen that never ends into a wrong frame number instead of an
        // endless loop.
        while (!HwInit_IsDone() && m_frame < 5000) {
            if (m_frame + 1 == readyAtFrame) {
                IcCardMgr_SetInitState(ICCARD_INIT_READY);
            }
            Frame();
        }
        return m_frame;
    }

    PnTaskSystem m_system;
    PnTask* m_root = nullptr;
    std::vector<FontPrintCall> m_calls;
    int m_frame = 0;
};

TEST_F(HwInitScreen, BothDevicesWorking)
{
    HwInit_Create(m_root);
    ASSERT_EQ(HwInit_IsDone(), 0);
    std::pair<std::string, std::string> shown;
    for (int f = 1; f <= 12; ++f) {
        shown = Frame();
    }
    EXPECT_EQ(shown, std::make_pair(std::string(), std::string())) << "title alone";
    ASSERT_FALSE(m_calls.empty());
    EXPECT_EQ(m_calls[0].op, "reset");
    EXPECT_EQ(m_calls[1].sx, 1.0f);
    EXPECT_EQ(m_calls[1].sy, 0.75f);
    EXPECT_EQ(m_calls[2].text, "HARDWARE DEVICE INITIALIZE");
    EXPECT_EQ(m_calls[2].x, 40);
    EXPECT_EQ(m_calls[2].y, 20);

    shown = Frame(); // 13: waiting for the reader
    EXPECT_EQ(shown.first, kOk);
    EXPECT_EQ(shown.second, "");
    for (int f = 14; f < 20; ++f) {
        Frame();
    }
    IcCardMgr_SetInitState(ICCARD_INIT_READY);
    shown = Frame(); // 20: the card result
    EXPECT_EQ(shown.second, kOk);
    // 60 frames of both results, phase 3 passes at once, phase 4 kills the task.
    EXPECT_EQ(RunToEnd(), 83);
}

TEST_F(HwInitScreen, ReaderThatNeverComesUpFailsAfter1200Frames)
{
    HwInit_Create(m_root);
    std::pair<std::string, std::string> shown;
    // The wait begins on frame 13, so frame 1213 brings its timer to exactly 1200, which is not
    // yet past the limit; frame 1214 makes it 1201.
    while (m_frame < 1213) {
        shown = Frame();
    }
    EXPECT_EQ(shown.second, "");
    shown = Frame(); // timer passes 1200
    EXPECT_EQ(shown.second, kError);
    // After the error appears come 61 frames of results, 301 of error hold and 1 for the kill,
    // 1577 in all.
    EXPECT_EQ(RunToEnd(), 1214 + 61 + 301 + 1);
}

TEST_F(HwInitScreen, TouchFailureHoldsTheScreen300FramesMore)
{
    // The panel's status is taken when the screen is created, so it has to be set before
    // HwInit_Create.
    TouchPanel_SetInitStatus(1);
    IcCardMgr_SetInitState(ICCARD_INIT_READY);
    HwInit_Create(m_root);
    Frame();
    while (m_frame < 13) {
        Frame();
    }
    const auto shown = Frame();
    EXPECT_EQ(shown.first, kError);
    EXPECT_EQ(shown.second, kOk);
    // That is 377; with both devices working the hold would take 1 frame instead of 301.
    EXPECT_EQ(RunToEnd(), 14 + 61 + 301 + 1);
}

TEST_F(HwInitScreen, FrameDeltaCountsFrames)
{
    apptest::SetFrameDelta(2.5f);
    IcCardMgr_SetInitState(ICCARD_INIT_READY);
    HwInit_Create(m_root);
    // Phase 0 ends when 12 frames are passed: 2.5, 5, 7.5, 10, then 12.5.
    for (int f = 0; f < 4; ++f) {
        Frame();
    }
    EXPECT_EQ(HwInit_Get()->m_iPhase, 0);
    Frame();
    EXPECT_EQ(HwInit_Get()->m_iPhase, 1);
}

TEST_F(HwInitScreen, OneScreenAndNoneOnTheLiveCabinet)
{
    HwInit_Create(m_root);
    CHwInitTask* first = HwInit_Get();
    HwInit_Create(m_root);
    int children = 0;
    for (PnTask* t = m_root->GetFirstChild(); t; t = t->GetNext()) {
        ++children;
    }
    EXPECT_EQ(children, 1);
    EXPECT_EQ(HwInit_Get(), first);
    HwInit_Kill();
    // The frame is needed because the task sweep at its end is what deletes the killed screen.
    Frame();
    EXPECT_EQ(HwInit_IsDone(), 1);

    SysInfo_Destroy();
    VqPlatformGetState()->board.boardModel = 1;
    SysInfo_Create();
    HwInit_Create(m_root);
    EXPECT_EQ(HwInit_IsDone(), 1);
    EXPECT_EQ(m_root->GetFirstChild(), nullptr);
}

} // namespace
