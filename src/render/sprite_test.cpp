// sprite_test.cpp -- the game's sprite on the sprite player: set-up binds, clip lengths come from the
// scene, updates wrap or stop there, evaluation fills the element state
#include <gtest/gtest.h>

#include "render/sprite.h"
#include "tools/sprite/dblkwriter.h"

namespace {

struct SpriteData {
    SpriteData()
        : chartBytes(DblkChart(DblkSampleChart())), sceneBytes(DblkSceneBlock(DblkSampleScene())),
          chart(chartBytes.data(), chartBytes.size()), scene(sceneBytes.data(), sceneBytes.size())
    {
    }
    DblkBytes chartBytes, sceneBytes;
    CCellChart chart;
    CSpriteScene scene;
};

TEST(Sprite, PlaysTheScene)
{
    SpriteData d;
    CSprite s;
    EXPECT_EQ(s.GetSkipHidden(), 0); // sprites evaluate hidden elements too
    s.Setup(&d.chart, &d.scene, nullptr, 0, 1.0f, 4000);
    EXPECT_EQ(s.GetPriority(), 4000);
    EXPECT_EQ(s.GetElementCount(), 3);
    EXPECT_EQ(s.GetClipLength(), 60.0f);
    s.SetFrame(59.5f);
    s.UpdateScaled(1.0f);
    EXPECT_EQ(s.GetFrame(), 60.0f); // a one-shot clip stops on its end
    s.SetClip(1);
    EXPECT_EQ(s.GetClipLength(), 300.0f); // stored as 0
    s.SetClip(2);
    EXPECT_EQ(s.GetClipLength(), -1.0f);

    s.SetClip(0);
    s.SetFrame(30);
    ASSERT_EQ(s.Evaluate(0), 1);
    EXPECT_EQ(s.GetElementValues(0)->x, 360.0f); // halfway from 320 to 400
    EXPECT_EQ(s.GetElementState(0)->visible, 1);
    s.SetVisible(0);
    EXPECT_EQ(s.Evaluate(0), 0); // hidden sprites are frozen

    CSprite looping;
    looping.Setup(&d.chart, &d.scene, nullptr, 1, 1.0f, 5000);
    looping.SetFrame(59.5f);
    looping.UpdateScaled(1.0f);
    EXPECT_EQ(looping.GetFrame(), 0.5f);
}

} // namespace
