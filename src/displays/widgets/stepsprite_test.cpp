// stepsprite_test.cpp -- the step sprite's script, on sprites whose clips last 10 frames (the
// sprite stand-in length) at one frame a step
#include "displays/widgets/stepsprite.h"

#include <gtest/gtest.h>

#include "testing/screenkit.h"

namespace {

// Runs a step sprite one Update at a time and reads back its step count, clip, frame, visibility
// and draw suppression. The fixture fixes the frame delta and the clip length first, so a clip's
// end falls on a known update and the tests can count to it. Push calls queue steps for a later
// Update, while the Now calls take effect at once.
constexpr int kClip = 10;

class StepSpriteTest : public ::testing::Test {
protected:
    StepSpriteTest()
    {
        wztest::SetFrameDelta(1.0f);
        CSprite_SetStandInClipLength(kClip);
    }
    // The clip length is set outside the sprite and would outlive the test, so it goes back to 0
    // here.
    ~StepSpriteTest() override { CSprite_SetStandInClipLength(0); }
    // Frames until the step count changes (at most limit); the frames run.
    int UntilNextStep(int limit = 100)
    {
        // The count at entry is the reference, so two steps taken in one update are one change.
        // The result includes the update that made the change; -1 means the limit ran out.
        const int32_t before = sprite.GetStepCount();
        for (int n = 1; n <= limit; ++n) {
            sprite.Update();
            if (sprite.GetStepCount() != before) {
                return n;
            }
        }
        return -1;
    }
    wztest::ScreenEnv env;
    CStepSprite sprite;
};

TEST_F(StepSpriteTest, PlainStepsOnePerClipEnd)
{
    EXPECT_EQ(sprite.GetStepCount(), -1);
    sprite.PushPlay(-1, 3, -1, 0.0f, 0, 0);
    sprite.PushPlay(4100, 4, -1, 0.0f, 0, 0);
    sprite.PushPlay(-1, 5, -1, 2.0f, 0, 0);
    EXPECT_EQ(UntilNextStep(), kClip + 1) << "the first waits for the clip the sprite had";
    EXPECT_EQ(sprite.GetStepCount(), 0);
    EXPECT_EQ(sprite.GetClip(), 3);
    // The three steps fall on updates 11, 21 and 31.
    EXPECT_EQ(UntilNextStep(), kClip);
    EXPECT_EQ(sprite.GetStepCount(), 1);
    EXPECT_EQ(sprite.GetClip(), 4);
    EXPECT_EQ(sprite.GetPriority(), 4100);
    EXPECT_EQ(UntilNextStep(), kClip);
    EXPECT_EQ(sprite.GetStepCount(), 2);
    EXPECT_EQ(sprite.GetClip(), 5);
    EXPECT_EQ(sprite.GetPriority(), 4100) << "-1 keeps it";
    EXPECT_EQ(sprite.IsQueueEmpty(), 1);
    EXPECT_EQ(sprite.IsStarted(), 1);
}

TEST_F(StepSpriteTest, AWaitHoldsTheChainedClipStillAndHidesWhenAsked)
{
    sprite.PlayNow(-1, 1, -1, 0.0f, 0);
    // With the clip at its end the next Update takes the queued steps without ten frames being run
    // first.
    sprite.JumpToEnd();
    sprite.PushWait(30.0f, 1);
    sprite.PushPlay(-1, 2, -1, 0.0f, 0, 0);
    sprite.Update();
    EXPECT_EQ(sprite.GetStepCount(), 1) << "the wait and the play behind it in one update";
    EXPECT_EQ(sprite.GetClip(), 2);
    EXPECT_EQ(sprite.IsWaiting(), 1);
    const float frame = sprite.GetFrame();
    EXPECT_EQ(sprite.IsVisible(), 1) << "the play step shows the sprite the wait just hid";
    // The update that took the steps uses up none of the wait: these 29 and the one after the loop
    // make its 30.
    for (int i = 0; i < 29; ++i) {
        sprite.Update();
    }
    EXPECT_EQ(sprite.GetFrame(), frame) << "no animation during the wait";
    EXPECT_EQ(sprite.IsWaiting(), 1);
    sprite.Update();
    EXPECT_EQ(sprite.IsWaiting(), 0);
    sprite.Update();
    EXPECT_GT(sprite.GetFrame(), frame) << "then the clip moves";

    // A wait that hides, as the last step: hidden for it, shown again at its end.
    sprite.JumpToEnd();
    sprite.PushWait(5.0f, 1);
    sprite.Update();
    EXPECT_EQ(sprite.IsVisible(), 0);
    for (int i = 0; i < 5; ++i) {
        sprite.Update();
    }
    EXPECT_EQ(sprite.IsVisible(), 1);
}

TEST_F(StepSpriteTest, AClosingClipOfAHiddenSpriteStaysUnseenUntilAPlainStep)
{
    wztest::SpriteRecorder draws;
    sprite.SetVisible(0);
    sprite.PlayOnceNow(-1, 1, -1, 0.0f, 0);
    EXPECT_EQ(sprite.IsDrawSuppressed(), 1);
    EXPECT_EQ(sprite.IsVisible(), 1);
    sprite.Draw(nullptr);
    EXPECT_TRUE(draws.Calls().empty());
    sprite.PlayNow(-1, 2, -1, 0.0f, 1);
    EXPECT_EQ(sprite.IsDrawSuppressed(), 0);
    // A closing clip of a shown sprite plays seen and hides it at its end.
    sprite.PlayOnceNow(-1, 1, -1, 0.0f, 0);
    EXPECT_EQ(sprite.IsDrawSuppressed(), 0);
    // Eleven updates, one past the clip's ten frames, so the end has been handled when the flag is
    // read.
    for (int i = 0; i <= kClip; ++i) {
        sprite.Update();
    }
    EXPECT_EQ(sprite.IsVisible(), 0);
}

TEST_F(StepSpriteTest, ForceNextTakesAStepDuringALoopAndPauseHoldsTheFrame)
{
    sprite.PlayNow(-1, 2, -1, 0.0f, 1);
    sprite.PushPlay(-1, 6, -1, 0.0f, 0, 0);
    for (int i = 0; i < 3 * kClip; ++i) {
        sprite.Update();
    }
    EXPECT_EQ(sprite.GetClip(), 2) << "a loop never ends";
    sprite.ForceNext();
    sprite.Update();
    EXPECT_EQ(sprite.GetClip(), 6);
    sprite.SetPause();
    const float frame = sprite.GetFrame();
    sprite.Update();
    EXPECT_EQ(sprite.GetFrame(), frame);
    sprite.ClearPause();
    sprite.Update();
    EXPECT_GT(sprite.GetFrame(), frame);

    sprite.PushPlay(-1, 7, -1, 0.0f, 0, 0);
    // The step pushed just before gives Reset something to drop.
    sprite.Reset(0);
    EXPECT_EQ(sprite.IsQueueEmpty(), 1);
    EXPECT_EQ(sprite.GetStepCount(), -1);
    EXPECT_EQ(sprite.GetClip(), 0);
    EXPECT_EQ(sprite.GetAutoHide(), 1);
}

} // namespace
