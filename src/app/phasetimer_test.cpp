// phasetimer_test.cpp -- a phase's frames counted in frame deltas; holding, passing and going on
#include "app/phasetimer.h"

#include <gtest/gtest.h>

#include "app/frametimer.h"
#include "host/frameclock.h"

namespace {

class PhaseTimerTest : public ::testing::Test {
protected:
    PhaseTimerTest() { FrameTimer_Create(&FRAMETIMER_GAME_SETTING); }
    ~PhaseTimerTest() override { FrameTimer_Destroy(); }
    static void SetDelta(float delta) { FrameClock_SetDelta(delta, int32_t(delta)); }
};

TEST_F(PhaseTimerTest, APhaseIsHeldUntilMoreThanItsFramesHavePassed)
{
    struct Case {
        float delta, frames;
        int calls; // the call that moves on
    } cases[] = {
        {1.0f, 12.0f, 13}, // 12 frames counted are not more than 12
        {2.5f, 12.0f, 5},  // a slow frame counts for more: 12.5 after five
        {4.0f, 12.0f, 4},  {1.0f, 0.0f, 1}, {0.5f, 1.0f, 3},
    };
    for (const Case& c : cases) {
        SetDelta(c.delta);
        CPhaseTimer t;
        int calls = 0;
        while (t.Phase() == 0 && calls < 100) {
            t.HoldFor(c.frames);
            ++calls;
        }
        EXPECT_EQ(calls, c.calls) << c.delta << " x " << c.frames;
        EXPECT_EQ(t.Frames(), 0.0f);
    }
}

TEST_F(PhaseTimerTest, ElapsedCountsWithoutMovingOnAndGoStartsAPhaseAfresh)
{
    SetDelta(1.0f);
    CPhaseTimer t;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(t.Elapsed(3.0f));
    }
    EXPECT_TRUE(t.Elapsed(3.0f));
    EXPECT_TRUE(t.Elapsed(3.0f)); // still past, still in the phase
    EXPECT_EQ(t.Phase(), 0);
    EXPECT_EQ(t.Frames(), 5.0f);
    t.Go(4);
    EXPECT_EQ(t.Phase(), 4);
    EXPECT_EQ(t.Frames(), 0.0f);
    t.Next();
    EXPECT_EQ(t.Phase(), 5);
}

} // namespace
