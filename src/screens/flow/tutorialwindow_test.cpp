// tutorialwindow_test.cpp -- the rule window frame by frame: its five states' lengths, its line
// of text in state 2, its end by itself, the kill that forgets it at once, a start frame past its
// clip, and a second window taking the pointer
#include "screens/flow/tutorialwindow.h"

#include <gtest/gtest.h>

#include <vector>

#include "testing/screenkit.h"
#include "tools/devdata/flowdata.h"

namespace {

class TutorialWindowTest : public ::testing::Test {
protected:
    TutorialWindowTest() : env(wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME)
    {
        wztest::SetFrameDelta(1.0f);
        wzbank::Drive drive;
        wzdev::AddFlowBanks(&drive);
        env.UseBanks(drive);
    }
    wztest::ScreenEnv env;
};

TEST_F(TutorialWindowTest, RunsItsFiveStatesPrintsItsLineAndKillsItself)
{
    TutorialWindow_Create(env.Controller(), 3);
    ASSERT_NE(TutorialWindow_Get(), nullptr);
    EXPECT_EQ(TutorialWindow_IsGone(), 0);
    std::vector<int> frames;
    int32_t last = 0;
    int n = 0;
    int prints = 0;
    const std::string line = "ここで、クイズのルールが説明されます。";
    for (int i = 0; i < 1000 && TutorialWindow_Get() != nullptr; ++i) {
        env.Texts().Clear();
        env.Step();
        ++n;
        for (const FontPrintCall& c : env.Texts().Prints()) {
            prints += c.text == line ? 1 : 0;
        }
        CV2TutorialWindow* w = TutorialWindow_Get();
        const int32_t state = w != nullptr ? w->m_Phase.Phase() : 5;
        if (state != last) {
            frames.push_back(n);
            n = 0;
            last = state;
        }
    }
    // Each wait is "more than" its limit, the timer growing after the state step: the first update
    // sees 0 (182 frames), the later states start at 1 in the frame of their change.
    EXPECT_EQ(frames, (std::vector<int>{182, 41, 181, 41, 61}));
    EXPECT_EQ(prints, 181) << "the line while state 2 lasts";
    EXPECT_EQ(TutorialWindow_IsGone(), 1);
}

TEST_F(TutorialWindowTest, AKilledWindowIsGoneAtOnceAndAStartFramePastItsClipStillBuilds)
{
    TutorialWindow_Create(env.Controller(), 100000);
    ASSERT_NE(TutorialWindow_Get(), nullptr);
    EXPECT_EQ(TutorialWindow_Get()->m_Phase.Phase(), 0);
    TutorialWindow_Kill();
    EXPECT_EQ(TutorialWindow_IsGone(), 1) << "before the sweep";
    env.Step();
    TutorialWindow_Create(env.Controller(), 0);
    CV2TutorialWindow* first = TutorialWindow_Get();
    TutorialWindow_Create(env.Controller(), 0);
    EXPECT_NE(TutorialWindow_Get(), first) << "the newer window";
    TutorialWindow_Kill();
    first->Kill();
    env.Step();
}

} // namespace
