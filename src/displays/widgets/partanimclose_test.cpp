// partanimclose_test.cpp -- the part-animation widget's close as the training, league and versus
// screens use it (by their names of its operations): a close asked during the opening clip starts
// at the next step, a paused widget does not finish its closing clip, a deactivated one steps not
#include <gtest/gtest.h>

#include "displays/widgets/partanimwidget.h"
#include "testing/screenkit.h"

namespace {

TEST(PartAnimClose, ACloseDuringTheOpeningStartsAtOnceAndAPauseHoldsIt)
{
    wztest::ScreenEnv env;
    CSprite_SetStandInClipLength(4); // clips of 4 frames without a bank
    CPartAnimWidget w;
    w.Setup("none/PXA/Part", 3, 2);
    w.Play(0, 0, -1, 0.0f, 0);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            env.Step();
            w.Step(1.0f);
        }
    };
    frames(1);
    ASSERT_EQ(w.m_iPartState, PARTANIM_INTRO) << "the opening clip still plays";
    w.StartClose();
    frames(1);
    EXPECT_EQ(w.m_iPartState, PARTANIM_OUT_PLAYING) << "without waiting for the opening's end";
    EXPECT_EQ(w.m_Sprite.GetClip(), 3);
    w.Pause();
    frames(10);
    EXPECT_EQ(w.m_iPartState, PARTANIM_OUT_PLAYING) << "paused: the closing clip stands";
    w.Resume();
    w.Deactivate();
    frames(10);
    EXPECT_EQ(w.m_iPartState, PARTANIM_OUT_PLAYING) << "deactivated: no step";
    w.Activate();
    frames(5);
    EXPECT_EQ(w.m_iPartState, PARTANIM_OUT_ENDED);
    CSprite_SetStandInClipLength(0);
}

} // namespace
