// colour_test.cpp -- colour modules on a quad node: target, operator and the colour-applied
// flags, the hold rule, random sources, keyed channels (loop, hold, stop, late values, events) and
// the colours by camera distance and view angle
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "anim/modules/testing/moduleharness.h"

namespace {

using H = AnimModuleHarness;

void ExpectColour(const float* got, std::vector<float> want, const std::string& what, float eps = 1e-4f)
{
    for (int c = 0; c < 4; ++c) {
        EXPECT_NEAR(got[c], want[c], eps) << what << " channel " << c;
    }
}

// A key of 204: value, ease, duration, power, ease-in, advance, restart.
std::vector<AnimWord> ChannelKey(float value, float duration, int32_t advance, int32_t restart = -1)
{
    return {value, 0, duration, 1.0f, 0, advance, restart};
}

// 204 with the red channel's keys given and the others fixed at 1.
AnimModuleDesc KeyedRed(std::vector<std::vector<AnimWord>> red, int32_t timeBase = 0)
{
    AnimModuleDesc m = H::Module(204, {0, 0, 0, 0, timeBase, 0, 3});
    H::AddList(&m, 0, std::move(red));
    for (uint32_t w = 1; w < 4; ++w) {
        H::AddList(&m, w, {ChannelKey(1.0f, 0.0f, 0)});
    }
    return m;
}

} // namespace

TEST(ColourModuleTest, AppliesToTheChosenColourWithItsOperatorAndMarksTheNode)
{
    struct {
        int32_t target, op;
        std::vector<float> main, second;
        bool flagged;
    } const cases[] = {
        {0, 3, {0.5f, 0.25f, 0.75f, 1.0f}, {1, 1, 1, 1}, true},
        {0, 0, {0.5f, 0.25f, 0.75f, 1.0f}, {1, 1, 1, 1}, true},
        {0, 1, {1.5f, 1.25f, 1.75f, 2.0f}, {1, 1, 1, 1}, true},
        {0, 2, {0.5f, 0.75f, 0.25f, 0.0f}, {1, 1, 1, 1}, true},
        {0, 7, {1, 1, 1, 1}, {1, 1, 1, 1}, true}, // no change, still marked
        {1, 3, {1, 1, 1, 1}, {0.5f, 0.25f, 0.75f, 1.0f}, false},
        {-1, 9, {1, 1, 1, 1}, {1, 1, 1, 1}, false},
    };
    H h;
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.target) + "/" + std::to_string(c.op);
        ASSERT_TRUE(h.Load({H::Module(200, {0.5f, 0.25f, 0.75f, 1.0f, c.target, c.op})}));
        for (int frame = 0; frame < 2; ++frame) {
            h.Frame();
            ExpectColour(h.quad->m_colour, c.main, what);
            ExpectColour(h.quad->m_colour2, c.second, what);
            EXPECT_EQ((h.quad->m_renderFlags & 0x2) != 0, c.flagged) << what;
            EXPECT_EQ((h.node.flags & 0x2) != 0, c.flagged) << what;
        }
    }
    // Modules combine in chain order on the colour reset every update.
    ASSERT_TRUE(h.Load({H::Module(200, {0.5f, 0.5f, 0.5f, 0.5f, 0, 0}), H::Module(200, {0.5f, 0, 0, 0, 0, 0})}));
    h.Frames(3);
    ExpectColour(h.quad->m_colour, {0.25f, 0, 0, 0}, "two modules");
    // A module without its block (or one reaching past the scene data) is disabled.
    ASSERT_TRUE(h.Load({H::Module(200, {})}));
    EXPECT_TRUE(h.At(0)->IsFailed());
}

TEST(ColourModuleTest, HoldAndKeepFreezeASineColourAfterItsWindow)
{
    struct {
        uint32_t flags;
        bool kept;
    } const cases[] = {{0, false}, {ANIMMODREC_HOLD, false}, {ANIMMODREC_HOLD | ANIMMODREC_KEEP, true}};
    H h;
    // 201: period 8, red between 0 (low) and 1 (high), phase 0, op set; window 0-1.
    const std::initializer_list<AnimWord> sine = {8.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0, 0, 3};
    const float last = 0.5f * (1.0f + std::sin(static_cast<float>(M_PI) / 4.0f));
    for (const auto& c : cases) {
        ASSERT_TRUE(h.Load({H::Module(201, sine, 0.0f, 1.0f, c.flags)}));
        h.Frame();
        EXPECT_NEAR(h.quad->m_colour[0], 0.5f, 1e-5f); // sin 0
        h.Frame();
        EXPECT_NEAR(h.quad->m_colour[0], last, 1e-4f); // t = 1: an eighth of a turn
        h.Frames(3);
        EXPECT_NEAR(h.quad->m_colour[0], c.kept ? last : 1.0f, 1e-4f) << c.flags;
        EXPECT_EQ((h.node.flags & 0x2) != 0, c.kept) << c.flags;
    }
    // A period of 0 stands still at the phase instead of dividing by zero.
    ASSERT_TRUE(h.Load({H::Module(201, {0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 270.0f, 0, 0, 3})}));
    h.Frames(4);
    EXPECT_NEAR(h.quad->m_colour[0], 0.0f, 1e-5f);
    ASSERT_TRUE(h.Load({H::Module(203, {0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f,  1.0f,  1.0f, 1.0f, 1.0f, 1.0f,
                                        1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 90.0f, 90.0f, 0,    0,    0,    3})}));
    h.Frames(4);
    EXPECT_NEAR(h.quad->m_colour[0], 1.0f, 1e-5f);
}

TEST(ColourModuleTest, RandomColoursRepeatPerCopyAndModeThreeWaitsForTime)
{
    H h;
    auto red = [&](std::initializer_list<AnimWord> words, uint16_t copy, std::vector<float> dts) {
        h.node.copyIndex = copy;
        EXPECT_TRUE(h.Load({H::Module(202, words)}));
        std::vector<float> out;
        for (float dt : dts) {
            h.Frame(dt);
            out.push_back(h.quad->m_colour[0]);
        }
        return out;
    };
    const std::initializer_list<AnimWord> table = {0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0, 0, 3};
    const float a = red(table, 0, {1})[0];
    EXPECT_EQ(a, red(table, 0, {1})[0]);
    EXPECT_NE(a, red(table, 1, {1})[0]);
    EXPECT_GE(a, 0.0f);
    EXPECT_LT(a, 1.0f);
    // Mode 3: white until an update with time in it, then a new draw on each such update.
    srand(5);
    const std::vector<float> drawn =
        red({0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 3, 0, 3}, 0, {0, 0, 1, 0, 1, 1});
    EXPECT_EQ(drawn[0], 1.0f);
    EXPECT_EQ(drawn[1], 1.0f);
    EXPECT_LT(drawn[2], 1.0f);
    EXPECT_EQ(drawn[3], drawn[2]);
    for (float v : drawn) {
        EXPECT_GT(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
    // Any other mode draws 0.
    EXPECT_EQ(red({0.5f, 1.0f, 0.5f, 1.0f, 0.5f, 1.0f, 0.5f, 1.0f, 6, 0, 3}, 0, {1})[0], 0.0f);
}

TEST(ColourModuleTest, KeyedChannelsFadeLoopHoldStopAndJump)
{
    H h;
    // From 1.0 to 0 over 10 frames; the time consumed is the previous update's step.
    ASSERT_TRUE(h.Load({KeyedRed({ChannelKey(0.0f, 10.0f, 0)})}));
    h.Frame(1.0f);
    EXPECT_NEAR(h.quad->m_colour[0], 1.0f, 1e-5f);
    h.Frame(3.0f);
    EXPECT_NEAR(h.quad->m_colour[0], 0.9f, 1e-5f); // the 1 of the first update, not the 3
    h.Frame(1.0f);
    EXPECT_NEAR(h.quad->m_colour[0], 0.6f, 1e-5f);
    h.Frames(20);
    EXPECT_NEAR(h.quad->m_colour[0], 0.0f, 1e-5f); // held
    // With dt 0 the value stays where the entry offset put it (layer clock 4).
    ASSERT_TRUE(h.Load({KeyedRed({ChannelKey(0.0f, 10.0f, 0)}, 1)}));
    h.Skip(4.0f);
    h.Frames(5, 0.0f);
    EXPECT_NEAR(h.quad->m_colour[0], 0.6f, 1e-5f);

    // One looping key: after the first pass the value stays at its own.
    ASSERT_TRUE(h.Load({KeyedRed({ChannelKey(0.5f, 4.0f, 1)})}));
    h.Frames(30);
    EXPECT_NEAR(h.quad->m_colour[0], 0.5f, 1e-5f);
    // Keys of zero duration that all advance stop the channel on the last key visited; the
    // module runs on (negative durations count as 0). Event 1 restarts a stopped channel.
    for (float d : {0.0f, -3.0f}) {
        AnimModuleDesc loop = KeyedRed({ChannelKey(0.25f, d, 1, 1), ChannelKey(0.75f, d, 1)});
        loop.rec.elementId = 9;
        ASSERT_TRUE(h.Load({loop}));
        h.Frames(3);
        EXPECT_FALSE(h.At(0)->IsFailed());
        EXPECT_NEAR(h.quad->m_colour[0], 0.25f, 1e-5f) << d;
        h.Event(9, 0, 0x1); // a stopped channel ignores event 0
        h.Frame();
        EXPECT_NEAR(h.quad->m_colour[0], 0.25f, 1e-5f) << d;
        h.Event(9, 1, 0x10000 | 0x1);
        h.Frame();
        EXPECT_NEAR(h.quad->m_colour[0], 0.75f, 1e-5f) << d;
    }
    // Event 0 goes to the current key's restart index, event 1 to key b / 65536, for the
    // channels selected by the low bits of b; the new key starts from the shown value.
    AnimModuleDesc m = KeyedRed({ChannelKey(0.25f, 4.0f, 0, 1), ChannelKey(0.75f, 0.0f, 0)});
    m.rec.elementId = 9;
    ASSERT_TRUE(h.Load({m}));
    h.Frames(6);
    EXPECT_NEAR(h.quad->m_colour[0], 0.25f, 1e-5f);
    h.Event(9, 0, 0x2); // green only
    h.Frame();
    EXPECT_NEAR(h.quad->m_colour[0], 0.25f, 1e-5f);
    h.Event(9, 0, 0x1);
    h.Frame();
    EXPECT_NEAR(h.quad->m_colour[0], 0.75f, 1e-5f);
    h.Event(9, 0, 0x1);              // key 1 has no restart index
    h.Event(9, 1, (7u << 16) | 0x1); // beyond the list
    h.Event(9, 2, 0x1);              // unknown command
    h.Frame();
    EXPECT_NEAR(h.quad->m_colour[0], 0.75f, 1e-5f);
    h.Event(9, 1, 0x1); // back to key 0: a quarter of the way from 0.75 at the next update
    h.Frame();
    EXPECT_NEAR(h.quad->m_colour[0], 0.75f + (0.25f - 0.75f) * 0.25f, 1e-5f);

    // An empty list on any channel breaks the module: nothing is applied.
    AnimModuleDesc empty = H::Module(204, {0, 0, 0, 0, 0, 0, 3});
    for (uint32_t w = 0; w < 3; ++w) {
        H::AddList(&empty, w, {ChannelKey(0.0f, 0.0f, 0)});
    }
    ASSERT_TRUE(h.Load({empty}));
    EXPECT_TRUE(h.At(0)->IsFailed());
    h.Frame();
    EXPECT_EQ(h.node.flags & 0x2, 0);
}

TEST(ColourModuleTest, RandomKeyedChannelsDrawTheirKeysInRange)
{
    H h;
    // 205: value 0.2-0.4 over 2-4 frames, advancing; mode 3 draws a new target every update.
    const std::vector<AnimWord> key = {0.2f, 0.4f, 0, 2.0f, 4.0f, 1.0f, 1.0f, 0, 1};
    AnimModuleDesc m = H::Module(205, {0, 0, 0, 0, 3, 0, 0, 3});
    for (uint32_t w = 0; w < 4; ++w) {
        H::AddList(&m, w, {key});
    }
    srand(3);
    ASSERT_TRUE(h.Load({m}));
    h.Frames(8);
    for (int i = 0; i < 40; ++i) {
        h.Frame();
        for (int c = 0; c < 4; ++c) {
            EXPECT_GE(h.quad->m_colour[c], 0.19f);
            EXPECT_LE(h.quad->m_colour[c], 0.41f);
        }
    }
    // Table mode: two copies follow different but repeatable channels.
    auto run = [&](uint16_t copy) {
        AnimModuleDesc t = H::Module(205, {0, 0, 0, 0, 0, 0, 0, 3});
        for (uint32_t w = 0; w < 4; ++w) {
            H::AddList(&t, w, {{0.0f, 1.0f, 0, 0.0f, 0.0f, 1.0f, 1.0f, 0, 0}});
        }
        h.node.copyIndex = copy;
        EXPECT_TRUE(h.Load({t}));
        h.Frame();
        return std::vector<float>(h.quad->m_colour, h.quad->m_colour + 4);
    };
    EXPECT_EQ(run(0), run(0));
    EXPECT_NE(run(0), run(1));
}

TEST(ColourModuleTest, ColourByCameraDistanceAndViewAngle)
{
    H h;
    // The runtime's camera looks from (0, 0, 200) at the origin.
    AnimModuleDesc byDistance = H::Module(206, {0, 3, 0});
    H::AddList(&byDistance, 2, {{100.0f, 1.0f, 0.0f, 0.0f, 1.0f}, {300.0f, 0.0f, 0.0f, 1.0f, 1.0f}});
    struct {
        float z;
        std::vector<float> want;
    } const distances[] = {
        {200.0f, {1, 0, 0, 1}},     // 0: before the first key
        {0.0f, {0.5f, 0, 0.5f, 1}}, // 200: between the keys
        {-1000.0f, {0, 0, 1, 1}},   // 1200: past the last key
        {100.0f, {1, 0, 0, 1}},     // exactly the first key
    };
    for (const auto& c : distances) {
        ASSERT_TRUE(h.Load({byDistance}));
        h.parent.m[14] = c.z;
        h.Frame();
        ExpectColour(h.quad->m_colour, c.want, std::to_string(c.z));
    }
    AnimMatrix_Identity(&h.parent);

    // 207: keys at 0 and 180 degrees; the formula gives 179 for the opposite direction.
    struct {
        float ref[3];
        std::vector<float> want;
    } const angles[] = {
        {{0, 0, -1}, {1, 0, 0, 1}},
        {{0, 0, 5}, {1.0f / 180.0f, 0, 179.0f / 180.0f, 1}},
        {{1, 0, 0}, {91.0f / 180.0f, 0, 89.0f / 180.0f, 1}},
    };
    for (const auto& c : angles) {
        AnimModuleDesc m = H::Module(207, {c.ref[0], c.ref[1], c.ref[2], 0, 3, 0});
        H::AddList(&m, 5, {{0.0f, 1.0f, 0.0f, 0.0f, 1.0f}, {180.0f, 0.0f, 0.0f, 1.0f, 1.0f}});
        ASSERT_TRUE(h.Load({m}));
        h.Frame();
        ExpectColour(h.quad->m_colour, c.want, std::to_string(c.ref[0]));
    }
    // Empty key lists break both at construction.
    AnimModuleDesc none = H::Module(206, {0, 3, 0});
    H::AddList(&none, 2, {});
    ASSERT_TRUE(h.Load({none, H::Module(207, {0.0f, 0.0f, 1.0f, 0, 3, 0})}));
    EXPECT_TRUE(h.At(0)->IsFailed());
    EXPECT_TRUE(h.At(1)->IsFailed());
    h.Frame();
    ExpectColour(h.quad->m_colour, {1, 1, 1, 1}, "broken");
}
