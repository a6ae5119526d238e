// hwinit_test.cpp -- the hardware-initialise screen frame by frame: phase timing, what it shows,
// the LIVE cabinet, one screen at a time
#include "app/hwinit/hwinit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sysinfo.h"
#include "devices/iccardmgr.h"
#include "devices/touchpanel.h"
#include "render/text/fontprint.h"
#include "testing/screenkit.h"

namespace {

const std::string kOk = "\x1e"
                        "4OK";
const std::string kError = "\x1e"
                           "2ERROR";

// The screen under its parent on the shared kit's frame-stepped tree; the text recorder shows what
// each frame printed.
class HwInitScreen : public ::testing::Test {
protected:
    HwInitScreen()
    {
        IcCardMgr_SetInitState(ICCARD_INIT_BUSY);
        TouchPanel_SetInitStatus(0);
    }
    ~HwInitScreen() override
    {
        IcCardMgr_ResetRequests();
        TouchPanel_SetInitStatus(0);
    }

    // One frame of the task tree. Returns the two status texts drawn.
    std::pair<std::string, std::string> Frame()
    {
        ++m_frame;
        env.Texts().Clear();
        env.Step();
        std::pair<std::string, std::string> shown;
        for (const FontPrintCall& c : env.Texts().Prints()) {
            if (c.y == 70) {
                shown.first = c.text.substr(std::string("TOUCH PANEL : ").size());
            } else if (c.y == 96) {
                shown.second = c.text.substr(std::string("CARD R/W    : ").size());
            }
        }
        return shown;
    }
    // Frames until the screen is gone (the frame of the sweep that deleted it).
    int RunToEnd(int readyAtFrame = -1)
    {
        while (!HwInit_IsDone() && m_frame < 5000) {
            if (m_frame + 1 == readyAtFrame) {
                IcCardMgr_SetInitState(ICCARD_INIT_READY);
            }
            Frame();
        }
        return m_frame;
    }
    const std::vector<FontPrintCall>& Calls() { return env.Texts().Calls(); }

    wztest::ScreenEnv env; // a player terminal
    PnTask* m_root = env.Controller();
    int m_frame = 0;
};

// The example of "Anatomy of a screen" (docs/architecture.md): the screen stepped frame by frame.
TEST(HwInitScreenAnatomy, TitleThenTheResultsThenItGoes)
{
    wztest::ScreenEnv env;                    // a player terminal in attract, on the manual clock
    IcCardMgr_SetInitState(ICCARD_INIT_BUSY); // the card reader is still initialising
    HwInit_Create(env.Controller());          // under its parent, as the login creates it

    env.Step(12); // phase 0: the title alone for 12 frames
    EXPECT_EQ(env.Texts().Calls()[0].op, "reset");
    EXPECT_EQ(env.Texts().Calls()[1].sy, 0.75f); // scale 1 x 0.75
    env.Texts().Clear();
    env.Step(); // phase 1: the panel's result; the reader is awaited
    std::vector<FontPrintCall> lines = env.Texts().Prints();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "HARDWARE DEVICE INITIALIZE");
    EXPECT_EQ(lines[0].x, 40);
    EXPECT_EQ(lines[0].y, 20);
    EXPECT_EQ(lines[1].text, "TOUCH PANEL : " + kOk);
    EXPECT_EQ(lines[2].text, "CARD R/W    : ");

    IcCardMgr_SetInitState(ICCARD_INIT_READY); // the reader comes up
    env.Texts().Clear();
    env.Step(); // phase 2: both results
    EXPECT_EQ(env.Texts().Prints()[2].text, "CARD R/W    : " + kOk);
    env.Step(62); // 60 frames of results; phase 3 passes at once
    EXPECT_EQ(HwInit_IsDone(), 0);
    env.Step(); // phase 4: the task kills itself, the sweep deletes it
    EXPECT_EQ(HwInit_IsDone(), 1);
    IcCardMgr_ResetRequests();
}

TEST_F(HwInitScreen, ReaderThatNeverComesUpFailsAfter1200Frames)
{
    HwInit_Create(m_root);
    std::pair<std::string, std::string> shown;
    while (m_frame < 1213) {
        shown = Frame();
    }
    EXPECT_EQ(shown.second, "");
    shown = Frame(); // timer passes 1200
    EXPECT_EQ(shown.second, kError);
    EXPECT_EQ(RunToEnd(), 1214 + 61 + 301 + 1);
}

TEST_F(HwInitScreen, TouchFailureHoldsTheScreen300FramesMore)
{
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
    EXPECT_EQ(RunToEnd(), 14 + 61 + 301 + 1);
}

TEST_F(HwInitScreen, FrameDeltaCountsFrames)
{
    wztest::SetFrameDelta(2.5f);
    IcCardMgr_SetInitState(ICCARD_INIT_READY);
    HwInit_Create(m_root);
    // Phase 0 ends when 12 frames are passed: 2.5, 5, 7.5, 10, then 12.5.
    for (int f = 0; f < 4; ++f) {
        Frame();
    }
    EXPECT_EQ(HwInit_Get()->m_Phase.Phase(), 0);
    Frame();
    EXPECT_EQ(HwInit_Get()->m_Phase.Phase(), 1);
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
    Frame();
    EXPECT_EQ(HwInit_IsDone(), 1);

    env.SetBoard("ABCD12345678901", MACHINE_ROLE_LIVE);
    HwInit_Create(m_root);
    EXPECT_EQ(HwInit_IsDone(), 1);
    EXPECT_EQ(m_root->GetFirstChild(), nullptr);
}

} // namespace
