// flowscreen_test.cpp -- the second screen to copy, frame by frame on the screen kit as the game
// flow drives it: created by the flow's call, its notice ended by the skip bar or its time-out,
// a plate chosen by a touch in its touch-area group (written by the development data's writer) or
// no choice after the time-out, the guide around the choice, the done flag, and the delete
#include "screens/_template/flowscreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "displays/ingame/guide.h"
#include "resource/databank.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/skipbar.h"
#include "testing/quizscreenkit.h"
#include "testing/screenkit.h"
#include "tools/devdata/templatedata.h"
#include "tools/devdata/touchareadata.h"

namespace {

std::vector<int32_t> g_guides; // every guide faded in, 0 for a fade-out

struct FlowCase {
    const char* name;
    bool skip;                                    // the skip bar is touched in the notice's first frame
    std::vector<std::pair<float, float>> touches; // in the choice, one after another, each released
    int32_t choice;
    int noticeFrames, chooseFrames; // frames each phase took
};

class FlowScreenTest : public ::testing::TestWithParam<FlowCase> {
protected:
    FlowScreenTest()
    {
        wzbank::Drive drive;
        wzdev::AddTemplateBank(&drive);
        env.UseBanks(drive);
        env.UseDevices();
        env.UseTouchAreas({wzdev::FlowScreenTouchGroup()});
        SkipBar_Create(env.Controller()); // as the game root makes it
        g_guides.clear();
        GuideMgr_SetTestHook([](int32_t guide) {
            g_guides.push_back(guide);
            return guide;
        });
    }
    ~FlowScreenTest() override
    {
        GuideMgr_SetTestHook(nullptr);
        SkipBar_Delete();
    }
    static int32_t Phase() { return FlowScreen_Get()->m_Phase.Phase(); }
    int StepThrough(int32_t phase, int limit = 1000)
    {
        int n = 0;
        while (FlowScreen_Get() != nullptr && Phase() == phase && n < limit) {
            env.Step();
            ++n;
        }
        return n;
    }
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
};

TEST_P(FlowScreenTest, TheFlowCreatesItWaitsForDoneReadsTheChoiceAndDeletesIt)
{
    const FlowCase& c = GetParam();
    wztest::PhaseRecorder phases;
    // The flow's step that shows the screen: it is created under the flow's task, once.
    ASSERT_EQ(FlowScreen_Create(env.Controller()), 1);
    EXPECT_EQ(FlowScreen_Create(env.Controller()), 0);
    EXPECT_EQ(FlowScreen_IsDone(), 0);
    StepThrough(FLOWSCREEN_PHASE_LOAD, 20);
    ASSERT_EQ(Phase(), FLOWSCREEN_PHASE_NOTICE);
    const CSkipBar* bar = SkipBar_Get();
    EXPECT_EQ(bar->m_iShown, 1);
    EXPECT_EQ(bar->m_Sprite.GetPriority(), 2000);
    EXPECT_EQ(bar->m_fX, 932.0f);

    if (c.skip) {
        env.Press(wztest::SWITCH_A); // the panel's touch switch
    }
    EXPECT_EQ(StepThrough(FLOWSCREEN_PHASE_NOTICE), c.noticeFrames);
    ASSERT_EQ(Phase(), FLOWSCREEN_PHASE_CHOOSE);
    EXPECT_EQ(bar->m_iShown, 0) << "closed with the notice";
    EXPECT_EQ(bar->m_iState, c.skip ? SKIPBAR_CLOSE_AFTER_ACK : SKIPBAR_CLOSING);
    EXPECT_EQ(g_guides, (std::vector<int32_t>{1, 0, 4})) << "the bar's guide, then the screen's own";

    int frames = 0;
    for (const auto& [x, y] : c.touches) {
        env.Touch(x, y);
        env.Step(); // read in this frame; the screen hit-tests where it began
        ++frames;
        env.Release();
        if (Phase() == FLOWSCREEN_PHASE_CHOOSE) {
            env.Step();
            ++frames;
        }
    }
    frames += StepThrough(FLOWSCREEN_PHASE_CHOOSE);
    EXPECT_EQ(frames, c.chooseFrames);
    EXPECT_EQ(FlowScreen_GetChoice(), c.choice);
    EXPECT_EQ(g_guides, (std::vector<int32_t>{1, 0, 4, 0})) << "the guide goes with the choice";
    int decideSounds = 0;
    for (const SoundPlayCall& s : env.Sounds().Calls()) {
        decideSounds += s.path == wzdev::kTemplateSound;
    }
    EXPECT_EQ(decideSounds, c.choice == FLOWSCREEN_NO_CHOICE ? 0 : 1);

    // The flow polls the done flag every frame, then reads the choice and deletes the screen.
    int polls = 0;
    while (FlowScreen_IsDone() == 0 && polls < 100) {
        env.Step();
        ++polls;
    }
    EXPECT_EQ(polls, 32) << "more than 30 frames shown, then done";
    // The trace names each phase with the frames it held: a notice or choice cut short by the skip
    // or a touch, else one more than its 300 or 600; the choice shown one more than its 30.
    const wztest::PhaseCourse course = {{"notice", c.noticeFrames}, {"choose", c.chooseFrames}, {"decided", 30 + 1}};
    EXPECT_EQ(wztest::PhaseTrace(phases, "CFlowScreen", "notice"), course);
    env.Step(5);
    EXPECT_EQ(FlowScreen_IsDone(), 1) << "it stays done until deleted";
    EXPECT_EQ(FlowScreen_GetChoice(), c.choice);
    EXPECT_EQ(wztest::PendingRequest(nullptr, nullptr), 0) << "a flow screen asks for no mode";
    FlowScreen_Delete();
    EXPECT_EQ(FlowScreen_Get(), nullptr);
    EXPECT_EQ(FlowScreen_IsDone(), 1);
    env.Step(); // the sweep deletes it
    EXPECT_EQ(DataBankMgr_IsLoaded("template"), 0);
    EXPECT_EQ(FlowScreen_Create(env.Controller()), 1) << "the next show makes a new one";
    FlowScreen_Delete();
    env.Step();
}

// The plates are 128 x 64 about (352, 480) and (672, 480); each touch is held for one frame. A
// touch chooses in its frame; a notice or a choice left alone takes one frame more than its 300
// or 600.
INSTANTIATE_TEST_SUITE_P(Flows, FlowScreenTest,
                         ::testing::Values(FlowCase{"skipThenRight", true, {{672, 480}}, 1, 1, 1},
                                           // Between the plates, then the left one's corner.
                                           FlowCase{"missThenLeft", false, {{512, 480}, {288, 448}}, 0, 301, 3},
                                           // Just right of the right plate, then nothing until the time-out.
                                           FlowCase{
                                               "besideThenTimeOut", true, {{737, 480}}, FLOWSCREEN_NO_CHOICE, 1, 601},
                                           FlowCase{"timeOut", false, {}, FLOWSCREEN_NO_CHOICE, 301, 601}),
                         [](const ::testing::TestParamInfo<FlowCase>& i) { return std::string(i.param.name); });

} // namespace
