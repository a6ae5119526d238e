// partanimwidget_test.cpp -- the part-animation widget frame by frame: intro, loop and out states,
// pause, hide and disabled updates, the priority kept by SetAnim
#include "displays/widgets/partanimwidget.h"

#include <gtest/gtest.h>

#include "testing/screenkit.h"

namespace {

class PartAnim : public ::testing::Test {
protected:
    PartAnim() { CSprite_SetStandInClipLength(4); } // clips of 4 frames without a bank
    ~PartAnim() override { CSprite_SetStandInClipLength(0); }
    void Frames(CPartAnimWidget& w, int n)
    {
        for (int i = 0; i < n; ++i) {
            env.Step();
            w.Update(1.0f);
        }
    }
    wztest::ScreenEnv env;
};

TEST_F(PartAnim, IntroLoopAndOutStates)
{
    CPartAnimWidget w;
    w.Setup("none/PXA/Part", -1, -1); // no chart, texture or animation: a null set-up
    w.SetAnim(0, 0, -1, 0.0f, 1);
    EXPECT_EQ(w.m_Sprite.GetPriority(), 5000) << "priority -1 keeps the set-up's";
    Frames(w, 3);
    EXPECT_EQ(w.m_iPartState, PARTANIM_INTRO);
    // Three frames leave the 4-frame clip unfinished; five in all are past its end.
    Frames(w, 2);
    EXPECT_EQ(w.m_iPartState, PARTANIM_LOOP) << "the intro's clip ended; no loop clip to play";
    w.StartOut();
    EXPECT_EQ(w.m_iPartState, PARTANIM_OUT_REQUESTED);
    Frames(w, 1);
    EXPECT_EQ(w.m_iPartState, PARTANIM_OUT_PLAYING);
    // SetAnim changes the clip but not the part state, so the out goes on with clip 1 and ends
    // when that clip does.
    w.SetAnim(1, 0, 7000, 0.0f, 0);
    EXPECT_EQ(w.m_Sprite.GetPriority(), 7000);
    Frames(w, 5);
    EXPECT_EQ(w.m_iPartState, PARTANIM_OUT_ENDED);
    Frames(w, 5);
    EXPECT_EQ(w.m_iPartState, PARTANIM_OUT_ENDED) << "nothing leaves the end";
}

TEST_F(PartAnim, TheLoopAndOutClipsArePlayedWhenSet)
{
    CPartAnimWidget w;
    w.Setup("none/PXA/Part", 3, 2);
    w.SetAnim(0, 0, -1, 0.0f, 0);
    Frames(w, 5);
    EXPECT_EQ(w.m_iPartState, PARTANIM_LOOP);
    EXPECT_EQ(w.m_Sprite.GetClip(), 2);
    EXPECT_EQ(w.m_Sprite.GetLoop(), 1);
    w.StartOut();
    // One update is enough: it finds the request and sets the out clip in the same call.
    Frames(w, 1);
    EXPECT_EQ(w.m_Sprite.GetClip(), 3);
    EXPECT_EQ(w.m_Sprite.GetLoop(), 0);
}

TEST_F(PartAnim, PauseHideAndDisabledUpdates)
{
    CPartAnimWidget w;
    w.Setup("none/PXA/Part", -1, -1);
    w.SetAnim(0, 0, -1, 0.0f, 0);
    w.Pause();
    Frames(w, 2);
    EXPECT_FLOAT_EQ(w.m_Sprite.GetFrame(), 0.0f) << "paused: the time stands";
    w.Resume();
    w.Hide();
    Frames(w, 2);
    EXPECT_GT(w.m_Sprite.GetFrame(), 0.0f) << "hidden: the sprite still moves";
    // Forgets earlier draw calls, so the empty list proves that the hidden Draw made none.
    env.Sprites().Clear();
    w.Draw(nullptr);
    EXPECT_TRUE(env.Sprites().Calls().empty());
    w.Show();
    w.DisableUpdate();
    const float frame = w.m_Sprite.GetFrame();
    Frames(w, 2);
    EXPECT_FLOAT_EQ(w.m_Sprite.GetFrame(), frame) << "update disabled: the sprite stands";
    w.Draw(nullptr);
    EXPECT_EQ(env.Sprites().Calls().size(), 1u) << "and is still drawn";
    // Works with updates disabled, because it sets and evaluates the sprite directly instead of
    // going through Update.
    w.SetClipFrame(1, 2.0f);
    EXPECT_EQ(w.m_Sprite.GetClip(), 1);
    EXPECT_FLOAT_EQ(w.m_Sprite.GetFrame(), 2.0f);
}

} // namespace
