// spriteplayer_test.cpp -- the sprite player: records, binding, clip choice and the frame advance
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "anim/sprite/internal/spritetestdata.h"
#include "anim/sprite/spriteplayer.h"

namespace {

using Loaded = SpriteTestData;

// Builds a scene with one clip per given length and no layouts or element animations, so a player
// bound to it has clips to advance through but no elements.
DblkScene Clips(std::vector<int32_t> lengths)
{
    DblkScene s;
    for (int32_t n : lengths) {
        s.clips.push_back({n, {}});
    }
    return s;
}

TEST(SpritePlayerAdvance, WrapsAndStops)
{
    // Clip 0 has 60 frames, clip 1 is stored as 0 and so plays 300, and index 2 is out of range.
    const Loaded data(Clips({60, 0}));
    // Each row makes one Advance from frame by speed x dt. From 59.5 a step of 1 gives 60.5: a
    // last play stops at 60 and drops to count 0 with the loop flag off, while a looping one goes
    // on at 0.5. Backwards, 0.25 - 1 = -0.75 wraps to 59.25. With frame 10 and dt 200 the sum 210
    // leaves the remainder 30, yet the count falls only from 3 to 2. Rows with dt 0 show that the
    // ends are tested even when the frame does not move.
    struct Case {
        const char* what;
        int32_t clip;
        int32_t loopCount; // as SetLoopCount
        float speed, frame, dt;
        float wantFrame;
        int32_t wantLoop, wantCount;
    } cases[] = {
        {"stops on the last frame", 0, 1, 1, 59.5f, 1, 60, 0, 0},
        {"loops", 0, -1, 1, 59.5f, 1, 0.5f, 1, -1},
        {"counted loop wraps and counts down", 0, 3, 1, 59.5f, 1, 0.5f, 1, 2},
        {"two plays: the first wraps", 0, 2, 1, 59.5f, 1, 0.5f, 1, 1},
        {"backwards wraps", 0, -1, -1, 0.25f, 1, 59.25f, 1, -1},
        {"backwards stops at 0", 0, 1, -1, 0.25f, 1, 0, 0, 0},
        {"one wrap per call whatever the step", 0, 3, 1, 10, 200, 30, 1, 2},
        {"speed scales the step", 0, 1, 2.5f, 10, 4, 20, 0, 1},
        {"frame count 0 is 300", 1, 1, 1, 299.5f, 1, 300, 0, 0},
        {"frame count 0 loops at 300", 1, -1, 1, 299.5f, 1, 0.5f, 1, -1},
        {"clip out of range: the frame moves only", 2, 1, 1, 59.5f, 1, 60.5f, 0, 1},
        {"beyond 32 bits wraps by remainder", 0, -1, 1, 1e12f, 0, std::fmod(1e12f, 60.0f), 1, -1},
        {"infinite frames wrap to 0", 0, -1, 1, std::numeric_limits<float>::infinity(), 0, 0, 1, -1},
        {"infinite frames stop at the end", 0, 1, 1, std::numeric_limits<float>::infinity(), 0, 60, 0, 0},
    };
    for (const Case& c : cases) {
        // Advance changes the loop count and the loop flag, so every row needs a fresh player.
        CSpritePlayer p;
        p.SetAnimation(&data.scene);
        p.SetClip(c.clip);
        p.SetLoopCount(c.loopCount);
        p.SetSpeed(c.speed);
        p.SetFrame(c.frame);
        p.Advance(c.dt);
        EXPECT_FLOAT_EQ(p.GetFrame(), c.wantFrame) << c.what;
        EXPECT_EQ(p.GetLoop(), c.wantLoop) << c.what;
        EXPECT_EQ(p.GetLoopCount(), c.wantCount) << c.what;
    }

    // A NaN frame passes every end test untouched.
    CSpritePlayer p;
    p.SetAnimation(&data.scene);
    p.SetLoop(1);
    p.SetFrame(std::numeric_limits<float>::quiet_NaN());
    p.Advance(1);
    // NaN compares unequal to itself, so an equality check could not confirm it.
    EXPECT_TRUE(std::isnan(p.GetFrame()));

    // Without an animation nothing moves.
    CSpritePlayer idle;
    idle.SetFrame(3);
    idle.Advance(1);
    EXPECT_EQ(idle.GetFrame(), 3.0f);
}

TEST(SpritePlayerAdvance, LoopCountPlaysThreeTimes)
{
    const Loaded data(Clips({60}));
    CSpritePlayer p;
    p.SetAnimation(&data.scene);
    p.SetLoopCount(3);
    int wraps = 0;
    float last = 0;
    // Steps of 1.5 land exactly on 60 after 40 calls, and reaching the end already wraps to 0;
    // otherwise the loop would leave during the first play. Three plays take 120 calls, and the
    // limit of 200 only keeps a failing test from running on.
    for (int i = 0; i < 200 && p.GetFrame() < 60; i++) {
        p.Advance(1.5f);
        // A frame lower than the previous one can only come from a wrap, as the speed is positive.
        wraps += p.GetFrame() < last;
        last = p.GetFrame();
    }
    EXPECT_EQ(wraps, 2);
    EXPECT_EQ(p.GetFrame(), 60.0f);
    EXPECT_EQ(p.GetLoop(), 0);
}

TEST(SpritePlayer, LoopSwitches)
{
    CSpritePlayer p;
    EXPECT_EQ(p.GetLoop(), 0);
    EXPECT_EQ(p.GetLoopCount(), 1);
    EXPECT_EQ(p.GetSpeed(), 1.0f);
    EXPECT_EQ(p.GetSkipHidden(), 1);
    p.SetLoop(1);
    EXPECT_EQ(p.GetLoopCount(), -1);
    struct {
        int32_t count;
        uint8_t loop;
    } cases[] = {{1, 0}, {0, 0}, {-5, 1}, {2, 1}};
    // The count is kept as given, so -5 stays -5 and is not turned into the -1 that SetLoop
    // stores.
    for (auto c : cases) {
        p.SetLoopCount(c.count);
        EXPECT_EQ(p.GetLoop(), c.loop) << c.count;
        EXPECT_EQ(p.GetLoopCount(), c.count);
    }
    p.SetLoop(0);
    EXPECT_EQ(p.GetLoopCount(), 1);
}

TEST(SpritePlayer, BindsElementsFromNodesPartsAndChart)
{
    DblkScene s = DblkSampleScene();
    s.layouts.push_back(s.layouts[0]); // a second layout: elements 3 to 5
    // No part has the id 999, so this node binds its own values only.
    s.layouts[1].nodes[2].part = 999;  // a node without part
    s.layouts[1].nodes[1].user[2] = -4;
    s.layouts[1].parts[1].cell = 1;
    const Loaded data(s);
    CSpritePlayer p;
    EXPECT_FALSE(p.BindElements());
    p.SetAnimation(&data.scene);
    EXPECT_FALSE(p.BindElements()); // no chart
    p.SetCellChart(&data.chart);
    // SetAnimation has already sized the records, two layouts of three nodes each, before anything
    // is bound.
    ASSERT_EQ(p.GetElementCount(), 6);
    EXPECT_EQ(p.GetElementValues(6), nullptr);
    EXPECT_EQ(p.GetElementValues(-1), nullptr);
    EXPECT_EQ(p.GetElementState(6), nullptr);
    ASSERT_TRUE(p.BindElements());

    const SpriteElementValues* root = p.GetElementValues(0);
    EXPECT_EQ(root->x, 320.0f);
    EXPECT_EQ(root->y, 240.0f);
    EXPECT_EQ(root->scaleX, 1.0f);
    EXPECT_EQ(root->colour, 0xFFFFFFFFu);
    EXPECT_EQ(root->texture, 0);
    EXPECT_EQ(root->cell.ub, 0.25f); // texture 0, cell 0 of a 4 x 4 grid
    // Element 4 is layout base 3 plus node 1 of the second layout.
    const SpriteElementValues* digit = p.GetElementValues(4);
    EXPECT_EQ(digit->x, 10.0f);
    EXPECT_EQ(digit->user[2], -4);
    EXPECT_EQ(digit->texture, 1);
    EXPECT_EQ(digit->cell.ua, 0.5f); // texture 1, cell 1 of a 2 x 1 grid
    const SpriteElementValues* bare = p.GetElementValues(5);
    EXPECT_EQ(bare->x, -10.0f);
    EXPECT_EQ(bare->colour, 0u); // part values untouched
    // Binding fills the value records; present is set only by evaluating.
    EXPECT_EQ(p.GetElementState(0)->present, 0);

    p.SetAnimation(nullptr);
    EXPECT_EQ(p.GetElementCount(), 0);
    EXPECT_FALSE(p.BindElements());
    EXPECT_EQ(p.Evaluate(0), 0);
}

TEST(SpritePlayer, SceneWithoutLayouts)
{
    const Loaded data(Clips({10}));
    CSpritePlayer p;
    p.SetCellChart(&data.chart);
    p.SetAnimation(&data.scene);
    EXPECT_EQ(p.GetElementCount(), 0);
    // Scene and chart are both set here, but without layouts there are no records, which is enough
    // to refuse.
    EXPECT_FALSE(p.BindElements());
    p.AllocateElements(2);
    EXPECT_EQ(p.GetElementCount(), 2);
    EXPECT_EQ(p.GetElementState(1)->visible, 0);
    // With records allocated by hand, binding has no layout to go through and still succeeds.
    EXPECT_TRUE(p.BindElements());
    EXPECT_EQ(p.Evaluate(0), 1);
    p.ReleaseElements();
    EXPECT_EQ(p.GetElementState(0), nullptr);
}

} // namespace
