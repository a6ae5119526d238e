// modetv_test.cpp -- the mode TV on its development bank, frame by frame: each mode's sprites and
// clips, its idle answer, the switch-off sound and the closing fade of mode 10
#include "displays/widgets/modetv.h"

#include <gtest/gtest.h>

#include "displays/widgets/modetvtask.h"
#include "testing/quizscreenkit.h"
#include "tools/devdata/widgetsdata.h"

namespace {

// Modes are requested through the ModeTV_* functions, env.Step() runs the frames, and results are
// read from the CModeTV sprites and from the sound and fade calls that env records. The fixture
// gives each of its tests a new TV and deletes it afterwards. A request takes effect in the next
// step, so checks of a new mode follow one. The last test does without the fixture because it
// needs the state before a TV exists.
constexpr const char* kOutSound = "se/392_modetv_out.adx";

class ModeTVTest : public ::testing::Test {
protected:
    // The banks are in place before ModeTV_Create, and tv is fetched after it. The pointer is
    // borrowed: the TV goes through ModeTV_Delete.
    ModeTVTest() : env(wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME)
    {
        wztest::SetFrameDelta(1.0f);
        env.UseAnimation();
        wzbank::Drive drive;
        wzdev::AddWidgetBanks(&drive);
        env.UseBanks(drive);
        wztest::QuizScreen::LoadBank("v2_select");
        ModeTV_Create(env.Controller());
        tv = ModeTV_Get();
    }
    // A destructor's body runs before the members are destroyed, so the TV is deleted while env
    // still exists.
    ~ModeTVTest() override { ModeTV_Delete(); }
    // Bit i stands for sprite i: 0b10010, the mask of mode 3, means sprites 1 and 4 are visible
    // and 0, 2 and 3 are not.
    int32_t VisibleMask()
    {
        int32_t mask = 0;
        for (int32_t i = 0; i < 5; ++i) {
            mask |= tv->Sprite(i)->IsVisible() ? 1 << i : 0;
        }
        return mask;
    }
    // Counts the matching calls since the last Clear() and checks the arguments of each on the
    // way; other sounds are passed over.
    int OutSounds()
    {
        int n = 0;
        for (const SoundPlayCall& c : env.Sounds().Calls()) {
            if (c.path == kOutSound) {
                EXPECT_EQ(c.row, 2);
                EXPECT_EQ(c.column, 58);
                EXPECT_EQ(c.pan, 512.0f);
                ++n;
            }
        }
        return n;
    }
    wztest::ScreenEnv env;
    CModeTV* tv = nullptr;
};

TEST_F(ModeTVTest, CreatedOnceWithEverySpriteHidden)
{
    ASSERT_NE(tv, nullptr);
    EXPECT_EQ(ModeTV_Create(env.Controller()), 0);
    EXPECT_EQ(ModeTV_Get(), tv) << "a second create keeps the first TV";
    env.Step(3);
    EXPECT_EQ(VisibleMask(), 0) << "sprites 3 and 4 by the layout's own flags";
    EXPECT_EQ(ModeTV_GetMode(), 0);
    EXPECT_EQ(ModeTV_IsIdle(), 1);
    EXPECT_EQ(tv->Sprite(4)->GetPriority(), 3984);
    EXPECT_EQ(tv->Sprite(0)->GetPriority(), 4000);
}

// Each mode set up from start frame 5 and shown for one frame (one frame of speed 1.0 played).
TEST_F(ModeTVTest, EachModeShowsItsSpriteAndClip)
{
    struct Case {
        int32_t mode;
        int32_t visible; // bits of sprites 0-4
        int32_t sprite;  // the sprite looked at (-1 none)
        int32_t clip;
        float frame; // after the frame
        int32_t loop;
        int32_t sound;
        int32_t idle;
    };
    // The start frame reaches the looping clips alone: modes 2, 3, 4 and 6 read 5 + 1 = 6.0, while
    // the once clips of modes 5, 7 and 10 begin at 0 and read 1.0.
    const Case cases[] = {
        {1, 0b00100, 2, 6, 0.0f, 0, 0, 0},  {2, 0b00010, 1, 1, 6.0f, 1, 0, 0},  {3, 0b10010, 1, 1, 6.0f, 1, 0, 0},
        {4, 0b00001, 0, 1, 6.0f, 1, 0, 1},  {5, 0b00001, 0, 2, 1.0f, 0, 1, 1},  {6, 0b01000, 3, 6, 6.0f, 1, 0, 0},
        {7, 0b01000, 3, 8, 1.0f, 0, 1, 0},  {8, 0b00100, 2, 5, 82.0f, 0, 0, 0}, {9, 0, -1, 0, 0.0f, 0, 0, 1},
        {10, 0b01000, 3, 9, 1.0f, 0, 1, 0}, {11, 0, -1, 0, 0.0f, 0, 0, 1},      {0, 0, -1, 0, 0.0f, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ModeTV_SetMode(9); // a mode of its own first, everything hidden
        env.Step();
        // Drops what the step to mode 9 recorded, so the count below belongs to this case's own
        // frame.
        env.Sounds().Clear();
        ModeTV_SetMode(c.mode, 5.0f);
        EXPECT_EQ(ModeTV_GetMode(), 9) << "the change waits for the update";
        env.Step();
        EXPECT_EQ(ModeTV_GetMode(), c.mode);
        EXPECT_EQ(VisibleMask(), c.visible);
        if (c.sprite >= 0) {
            CSprite* s = tv->Sprite(c.sprite);
            EXPECT_EQ(s->GetClip(), c.clip);
            EXPECT_FLOAT_EQ(s->GetFrame(), c.frame);
            EXPECT_EQ(s->GetLoop(), c.loop);
        }
        EXPECT_EQ(OutSounds(), c.sound);
        EXPECT_EQ(ModeTV_IsIdle(), c.idle);
    }
    EXPECT_EQ(tv->Sprite(3)->GetPriority(), 5010) << "mode 6 raised the character TV";
}

TEST_F(ModeTVTest, OnlyTheLastRequestOfAFrameIsShownAndARepeatDoesNotRestart)
{
    ModeTV_SetMode(6);
    ModeTV_SetMode(4);
    env.Step();
    EXPECT_EQ(ModeTV_GetMode(), 4);
    EXPECT_EQ(VisibleMask(), 0b00001);
    env.Step(4);
    // The first step set the mode and played one frame, and four more make 5.0. A restart by the
    // repeated request would give 1.0 below instead of 6.0.
    EXPECT_FLOAT_EQ(tv->Sprite(0)->GetFrame(), 5.0f);
    ModeTV_SetMode(4);
    env.Step();
    EXPECT_FLOAT_EQ(tv->Sprite(0)->GetFrame(), 6.0f) << "the shown mode again plays on";
}

TEST_F(ModeTVTest, SwitchOffEndsInOneFadeAtFrame62)
{
    ModeTV_SetMode(10);
    // Steps 1 to 61 bring no fade. The single step after them is the 62nd, where the fade, the
    // hiding and the idle answer arrive together.
    env.Step(61);
    EXPECT_TRUE(env.Fades().Calls().empty());
    EXPECT_EQ(ModeTV_IsIdle(), 0);
    env.Step();
    ASSERT_EQ(env.Fades().Calls().size(), 1u);
    EXPECT_EQ(env.Fades().Calls()[0].mode, 3);
    EXPECT_EQ(env.Fades().Calls()[0].colour, 1u);
    EXPECT_EQ(env.Fades().Calls()[0].speed, 8.0f);
    EXPECT_FALSE(tv->Sprite(3)->IsVisible());
    EXPECT_EQ(ModeTV_IsIdle(), 1);
    env.Step(40);
    EXPECT_EQ(env.Fades().Calls().size(), 1u) << "the fade starts once";
    EXPECT_EQ(ModeTV_IsIdle(), 1);
}

TEST_F(ModeTVTest, OnceClipsHideAtTheirEnd)
{
    ModeTV_SetMode(7); // the character TV's switch-off, clip 8
    env.Step();
    EXPECT_EQ(ModeTV_IsIdle(), 0);
    env.Step(100);
    EXPECT_FALSE(tv->Sprite(3)->IsVisible());
    EXPECT_EQ(ModeTV_IsIdle(), 1);
    EXPECT_TRUE(env.Fades().Calls().empty()) << "only mode 10 fades";
}

TEST(ModeTVNone, EveryCallAnswersItsNoTvValue)
{
    wztest::ScreenEnv env;
    ASSERT_EQ(ModeTV_Get(), nullptr);
    ModeTV_SetMode(3);
    EXPECT_EQ(ModeTV_GetMode(), 0);
    EXPECT_EQ(ModeTV_IsIdle(), 1);
    EXPECT_EQ(ModeTV_Delete(), 0);
    EXPECT_EQ(ModeTV_Create(env.Controller()), 1);
    CModeTV* tv = ModeTV_Get();
    ASSERT_NE(tv, nullptr);
    EXPECT_EQ(ModeTV_Delete(), 1);
    EXPECT_EQ(ModeTV_Get(), nullptr);
    // The delete empties ModeTV_Get() at once, while the killed task is still read through the
    // saved pointer, before the next step runs.
    EXPECT_TRUE(tv->IsKilled());
    env.Step();
}

} // namespace
