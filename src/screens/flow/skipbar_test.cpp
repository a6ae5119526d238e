// skipbar_test.cpp -- the skip bar frame by frame on the development sprite with clips of 4
// (opening), 6 (closing) and 5 (skip) frames: its states, the touch read only while shown, the
// acknowledgement once per skip, the latch one frame late, the guide around it
#include "screens/flow/skipbar.h"

#include <gtest/gtest.h>

#include <vector>

#include "displays/ingame/guide.h"
#include "screens/flow/flowscreens.h"
#include "testing/quizscreenkit.h"
#include "tools/devdata/widgetsdata.h"

namespace {

// Runs the real bar inside a test screen environment and counts frames against clip lengths chosen
// here. A hook records the guide's fades, the environment records the sounds, and a probe task
// asks for the skip during its own update, as a screen would. The three lengths differ, so a frame
// count also tells which clip was playing. The final test does without the fixture because it has
// to begin with no bar.
constexpr int kOpenFrames = 4, kCloseFrames = 6, kSkipFrames = 5;
std::vector<int32_t> g_guides; // every guide faded in, 0 for a fade-out

// A screen that polls the bar in its update, as many times a frame as asked.
struct Probe : PnTask {
    explicit Probe(PnTask* parent) : PnTask(parent) {}
    void Update() override
    {
        // Keeps the answers of the latest frame only.
        skips.clear();
        for (int i = 0; i < calls; ++i) {
            skips.push_back(SkipBar_CheckSkip());
        }
        touched = SkipBar_IsTouched();
    }
    int calls = 1;
    std::vector<int32_t> skips;
    // Neither answer of SkipBar_IsTouched, so a probe that has not run yet can be told apart.
    int32_t touched = -1;
};

class SkipBarTest : public ::testing::Test {
protected:
    SkipBarTest() : env(wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME)
    {
        // Makes one step advance a clip by one frame, which the frame counts below rely on.
        wztest::SetFrameDelta(1.0f);
        env.UseAnimation();
        wzbank::Drive drive;
        wzdev::QuizStageOptions o;
        // Keyed by the name of the animation that CSkipBar::Reset asks for; each pair is a clip
        // number and its length.
        o.sprites.lengths["BarTest_Skip"] = {{0, kOpenFrames}, {1, kCloseFrames}, {2, kSkipFrames}};
        wzdev::AddWidgetBanks(&drive, o);
        env.UseBanks(drive);
        env.UseDevices();
        wztest::QuizScreen::LoadBank("common");
        // The vector outlives each test, so the last test's entries have to go.
        g_guides.clear();
        GuideMgr_SetTestHook([](int32_t guide) {
            g_guides.push_back(guide);
            return guide;
        });
        // Comes after the banks are loaded, because the constructor already looks up the sprite's
        // data.
        SkipBar_Create(env.Controller());
        bar = SkipBar_Get();
        // Made after the bar, and so updated after it within a frame; the count left of the
        // acknowledgement clip depends on this.
        probe = new Probe(env.Controller());
    }
    ~SkipBarTest() override
    {
        GuideMgr_SetTestHook(nullptr);
        // Clears the global pointer too, so the next test gets a fresh bar and SkipBarNone finds
        // none.
        SkipBar_Delete();
    }
    // Frames until the bar's state changes (at most limit); the frames run.
    int UntilStateChange(int limit = 100)
    {
        const int32_t before = bar->m_iState;
        for (int n = 1; n <= limit; ++n) {
            env.Step();
            if (bar->m_iState != before) {
                return n;
            }
        }
        return -1;
    }
    // Counts since the last Clear of the recorded calls and checks the arguments of each skip
    // sound on the way.
    int SkipSounds()
    {
        int n = 0;
        for (const SoundPlayCall& c : env.Sounds().Calls()) {
            if (c.path == "se/Skip.adx") {
                EXPECT_EQ(c.row, 2);
                EXPECT_EQ(c.column, 346);
                EXPECT_EQ(c.force, 0);
                ++n;
            }
        }
        return n;
    }
    wztest::ScreenEnv env;
    CSkipBar* bar = nullptr;
    Probe* probe = nullptr;
};

TEST_F(SkipBarTest, OpensIdlesAndClosesByItsClips)
{
    // Only a finished or immediate close gives 1; a newly made bar has not been through one.
    EXPECT_EQ(SkipBar_IsClosed(), 0) << "after the reset (-1) it is not closed";
    EXPECT_EQ(bar->m_iState, SKIPBAR_RESET);
    EXPECT_EQ(bar->m_fX, -512.0f);
    SkipBar_Create(env.Controller());
    EXPECT_EQ(SkipBar_Get(), bar) << "one bar";

    SkipBar_Open(2000, 932.0f, 688.0f);
    EXPECT_EQ(g_guides, std::vector<int32_t>{1});
    EXPECT_EQ(bar->m_iState, SKIPBAR_OPENING);
    EXPECT_TRUE(bar->m_Sprite.IsVisible());
    EXPECT_EQ(bar->m_Sprite.GetPriority(), 2000);
    EXPECT_EQ(bar->m_fX, 932.0f);
    EXPECT_EQ(UntilStateChange(), kOpenFrames);
    EXPECT_EQ(bar->m_iState, SKIPBAR_IDLE);
    EXPECT_EQ(bar->m_Sprite.GetClip(), 2);
    EXPECT_TRUE(bar->m_Sprite.GetLoop());
    SkipBar_Open(2100, 0.0f, 0.0f);
    EXPECT_EQ(bar->m_iState, SKIPBAR_IDLE) << "an open bar is not opened again";

    SkipBar_Close(0);
    // The second opening left the state alone but still asked for the guide, hence two fade-ins
    // before the one fade-out.
    EXPECT_EQ(g_guides, (std::vector<int32_t>{1, 1, 0}));
    EXPECT_EQ(bar->m_iState, SKIPBAR_CLOSING);
    EXPECT_EQ(UntilStateChange(), kCloseFrames);
    EXPECT_EQ(bar->m_iState, SKIPBAR_CLOSED);
    EXPECT_EQ(SkipBar_IsClosed(), 1);
    EXPECT_FALSE(bar->m_Sprite.IsVisible());

    SkipBar_Reset();
    EXPECT_EQ(SkipBar_IsClosed(), 0);
    EXPECT_EQ(bar->m_iState, SKIPBAR_RESET);
    EXPECT_FALSE(bar->m_Sprite.IsVisible());
}

TEST_F(SkipBarTest, ATouchSkipsOnceAndIsReportedLatchedTheNextFrame)
{
    SkipBar_Open(2000, 932.0f, 688.0f);
    // Far more than the four opening frames, so the bar is idle when the touch comes.
    env.Step(60);
    // Three polls in one frame must agree and still cause a single sound.
    probe->calls = 3;
    env.Sounds().Clear();
    env.Press(wztest::SWITCH_A, 2); // the panel's touch switch, held for two frames
    env.Step();
    EXPECT_EQ(probe->skips, (std::vector<int32_t>{1, 1, 1}));
    // Draw2 fills the latch after the probe has asked, so this frame's touch shows there in the
    // next one.
    EXPECT_EQ(probe->touched, 0) << "the latch is a frame late";
    EXPECT_EQ(SkipSounds(), 1);
    EXPECT_EQ(bar->m_iState, SKIPBAR_ACKNOWLEDGING);
    env.Step(); // still held: a skip again, acknowledged once
    EXPECT_EQ(probe->skips, (std::vector<int32_t>{1, 1, 1}));
    EXPECT_EQ(probe->touched, 1);
    EXPECT_EQ(SkipSounds(), 1);
    env.Step();
    EXPECT_EQ(probe->skips, (std::vector<int32_t>{0, 0, 0}));
    // The switch is released, but the latch still holds the second frame's touch; it falls to 0
    // one frame later.
    EXPECT_EQ(probe->touched, 1);
    env.Step();
    EXPECT_EQ(probe->touched, 0);

    // Closing during the acknowledgement lets it end, then plays the closing clip.
    SkipBar_Close(0);
    EXPECT_EQ(bar->m_iState, SKIPBAR_CLOSE_AFTER_ACK);
    // The probe started the clip in the first frame, after the bar's own update, so the three
    // later frames advanced it by three and 5 - 3 = 2 are left.
    EXPECT_EQ(UntilStateChange(), kSkipFrames - 3) << "the clip began three frames ago";
    EXPECT_EQ(bar->m_iState, SKIPBAR_CLOSING);
    EXPECT_EQ(SkipBar_IsClosed(), 0);
    EXPECT_EQ(UntilStateChange(), kCloseFrames);
    EXPECT_EQ(SkipBar_IsClosed(), 1);

    // Closed, the panel is not read.
    probe->calls = 1;
    // Close cleared m_iShown, so Phase1Pre returns before reading the switch, and the sound count
    // stays at 1.
    env.Press(wztest::SWITCH_A);
    env.Step();
    EXPECT_EQ(probe->skips, std::vector<int32_t>{0});
    EXPECT_EQ(SkipSounds(), 1);
}

TEST_F(SkipBarTest, AnImmediateCloseHidesAtOnce)
{
    SkipBar_Open(2000, 932.0f, 688.0f);
    env.Step();
    SkipBar_Close(1);
    EXPECT_EQ(SkipBar_IsClosed(), 1);
    EXPECT_FALSE(bar->m_Sprite.IsVisible());
    // Longer than each of the clips: with the sprite hidden, no clip end can move the state any
    // more.
    env.Step(10);
    EXPECT_EQ(bar->m_iState, SKIPBAR_CLOSED);
    SkipBar_Close();
    EXPECT_EQ(bar->m_iState, SKIPBAR_CLOSED) << "a hidden bar stays closed";
}

TEST_F(SkipBarTest, OpenedWithoutTheGuideLeavesItAlone)
{
    SkipBar_OpenNoGuide(2000, 932.0f, 688.0f);
    env.Step(3);
    SkipBar_Close(0);
    EXPECT_TRUE(g_guides.empty());
    // Whether the guide is used is set anew by each opening, and the close follows it: this pair
    // gives 1 and 0, the pair before gave nothing.
    SkipBar_Open(2000, 932.0f, 688.0f);
    SkipBar_Close(1);
    EXPECT_EQ(g_guides, (std::vector<int32_t>{1, 0}));
}

TEST(SkipBarNone, EveryCallAnswersItsNoBarValue)
{
    wztest::ScreenEnv env;
    // Relies on the fixture's destructor having deleted the bar of each earlier test.
    ASSERT_EQ(SkipBar_Get(), nullptr);
    SkipBar_Reset();
    SkipBar_Open(2000, 0.0f, 0.0f);
    SkipBar_OpenNoGuide(2000, 0.0f, 0.0f);
    EXPECT_EQ(SkipBar_CheckSkip(), 0);
    EXPECT_EQ(SkipBar_IsClosed(), 0);
    EXPECT_EQ(SkipBar_IsTouched(), 0);
    SkipBar_Close(0);
    SkipBar_Close();
    EXPECT_EQ(SkipBar_Delete(), 0);
    EXPECT_EQ(SkipBar_Create(env.Controller()), 1);
    CSkipBar* bar = SkipBar_Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(SkipBar_Create(env.Controller()), 0);
    EXPECT_EQ(SkipBar_Get(), bar) << "one bar";
    EXPECT_EQ(SkipBar_Delete(), 1);
    EXPECT_EQ(SkipBar_Get(), nullptr);
    // The object can still be read here because Delete only marks it as killed; the step after
    // this runs a frame with the killed task.
    EXPECT_TRUE(bar->IsKilled());
    env.Step();
}

} // namespace
