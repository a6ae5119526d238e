// trailemitter_test.cpp -- the trail particle emitter: particles spread over the node's newest
// stretch of path, the start delay, a paused track, the limit tested once per update, the path
// kinds and the sprite records of the draw pass
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "anim/modules/internal/particlecore.h"
#include "anim/modules/testing/moduleharness.h"
#include "anim/scene/keycurve.h"

namespace {

using H = AnimModuleHarness;
using animmod::ParticleSprite;

using Block = H::Block<54>;

// A straight path, 5 per update, offset (0, 1, 0), 2 x 2 still particles living for ever, pool 100.
Block Simple()
{
    Block b;
    b.I(8, 5).I(12, 5).F(24, 1.0f);
    b.F(32, 2.0f).F(36, 2.0f).F(40, 2.0f).F(44, 2.0f);
    b.I(68, 7).I(72, 100).F(160, 1.0e6f).I(180, 3);
    return b;
}

AnimModuleDesc Emitter(const Block& b)
{
    AnimModuleDesc m = b.Module(105);
    H::AddList(&m, 41, {{0.0f, 1.0f, 1.0f, 1.0f, 1.0f}}); // +164
    return m;
}

std::vector<ParticleSprite> Sprites(const H& h) { return h.QueuedRecords<ParticleSprite>(1); }

std::vector<float> Xs(const H& h)
{
    std::vector<float> xs;
    for (const ParticleSprite& s : Sprites(h)) {
        xs.push_back(s.x);
    }
    std::sort(xs.begin(), xs.end());
    return xs;
}

} // namespace

TEST(TrailEmitterTest, SpreadsEachUpdateOverTheNewestStretch)
{
    // After a delay of 2, the first update places one particle at node + offset; moving 10 units
    // in an update places 5 particles 2 apart from the new position back towards the old one.
    H h;
    Block b = Simple();
    b.F(4, 2.0f);
    ASSERT_TRUE(h.Load({Emitter(b)}, 1));
    h.parent.m[12] = 4.0f;
    h.Frame();
    EXPECT_TRUE(Sprites(h).empty());
    h.Frame();
    std::vector<ParticleSprite> s = Sprites(h);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].x, 4.0f);
    EXPECT_EQ(s[0].y, 1.0f);
    EXPECT_EQ(s[0].word, 3u);
    EXPECT_EQ(h.quad->m_drawMode, 7);
    EXPECT_TRUE(h.quad->m_renderFlags & SPRITE_RF_NO_MATRIX);
    h.parent.m[12] = 14.0f;
    h.Frame();
    const std::vector<float> xs = Xs(h), want = {4, 6, 8, 10, 12, 14};
    ASSERT_EQ(xs.size(), want.size());
    for (size_t i = 0; i < xs.size(); ++i) {
        EXPECT_NEAR(xs[i], want[i], 1e-4f) << i;
    }
}

TEST(TrailEmitterTest, PausedTrackEmitsOnceAndLimitIsTestedPerUpdate)
{
    {
        H h;
        ASSERT_TRUE(h.Load({Emitter(Simple())}, 1));
        h.Frame();
        h.Frames(3, 0.0f);
        EXPECT_EQ(Sprites(h).size(), 2u);
        h.Frame();
        EXPECT_EQ(Sprites(h).size(), 7u);
    }
    {
        H h;
        Block b = Simple();
        b.I(8, 3).I(12, 3).I(76, 1).F(80, 9.0f);
        ASSERT_TRUE(h.Load({Emitter(b)}, 1));
        std::vector<size_t> counts;
        for (int i = 0; i < 6; ++i) {
            h.Frame();
            counts.push_back(Sprites(h).size());
        }
        EXPECT_EQ(counts, (std::vector<size_t>{1, 4, 7, 10, 10, 10}));
    }
}

TEST(TrailEmitterTest, KeyCurvePathIsStraightUntilFivePoints)
{
    // Path kind 2 along a line moving 10 per update: the straight placement until five points are
    // recorded; the curve then passes through the same points when they lie on a line.
    H h;
    Block b = Simple();
    b.I(0, 2).I(8, 2).I(12, 2);
    ASSERT_TRUE(h.Load({Emitter(b)}, 1));
    for (int i = 0; i < 4; ++i) {
        h.parent.m[12] = 10.0f * static_cast<float>(i);
        h.Frame();
    }
    // Updates 2-4 placed x and x - 5 of their stretch.
    EXPECT_EQ(Xs(h), (std::vector<float>{0, 5, 10, 15, 20, 25, 30}));
    // Path kinds outside 0-2 fail at set-up.
    b.I(0, 3);
    ASSERT_TRUE(h.Load({Emitter(b)}, 1));
    h.Frame();
    EXPECT_TRUE(h.At(0)->IsFailed());
}

TEST(TrailEmitterTest, AFullKeyCurvePathPlacesParticleKAtKTimesAFifthOverN)
{
    // Five recorded points off a line (newest first on the curve's knots 0, 0.2, ... 0.8); the
    // five particles of the fifth update lie on the curve at k x 0.2 / 5, the stretch between the
    // two newest points.
    H h;
    Block b = Simple();
    b.I(0, 2);
    ASSERT_TRUE(h.Load({Emitter(b)}, 1));
    const float xs[5] = {0.0f, 7.0f, 19.0f, 23.0f, 41.0f};
    for (float x : xs) {
        h.parent.m[12] = x;
        h.Frame();
    }
    const float knots[5] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f};
    AnimCurveKey keys[5];
    for (int i = 0; i < 5; ++i) {
        AnimCurveKey_Set(&keys[i], knots[i], xs[4 - i], 1.0f, 0.0f, 0, 0, 0, 0, 0);
    }
    AnimKeyCurveBody curve;
    ASSERT_TRUE(KeyCurve_SetKeys(&curve, keys, 5));
    const std::vector<ParticleSprite> s = Sprites(h);
    ASSERT_GE(s.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        AnimVec want;
        KeyCurve_Evaluate(&curve, &want, static_cast<float>(k) * 0.2f / 5.0f);
        // The newest particle (k = 4) heads the live list.
        EXPECT_EQ(s[4 - k].x, want.x) << k;
    }
    KeyCurve_Release(&curve);
}

TEST(TrailEmitterTest, EventZeroMovesTheTrailAndItsPathByTheVector)
{
    // Two updates at x 0 and 10 (one particle, then five between 10 and 2); event 0 with (100, 0, 0)
    // moves all six and the recorded point 0; the next update at x 20 spreads from 20 back to the
    // moved point (110), so its particles lie at 20 + 18 k. Other events and a null vector change
    // nothing.
    H h;
    AnimModuleDesc m = Emitter(Simple());
    m.rec.elementId = 4;
    ASSERT_TRUE(h.Load({m}, 1));
    h.Frame();
    h.parent.m[12] = 10.0f;
    h.Frame();
    const std::vector<float> before = Xs(h);
    ASSERT_EQ(before.size(), 6u);
    const float by[3] = {100.0f, 0.0f, 0.0f};
    const uint32_t address = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(by));
    h.Event(4, 1, address);
    h.Event(4, 0, 0);
    h.Event(4, 0, address);
    h.parent.m[12] = 20.0f;
    h.Frame();
    std::vector<float> want;
    for (float x : before) {
        want.push_back(x + 100.0f);
    }
    for (int k = 0; k < 5; ++k) {
        want.push_back(20.0f + 18.0f * static_cast<float>(k));
    }
    std::sort(want.begin(), want.end());
    const std::vector<float> xs = Xs(h);
    ASSERT_EQ(xs.size(), want.size());
    for (size_t i = 0; i < xs.size(); ++i) {
        EXPECT_NEAR(xs[i], want[i], 1e-3f) << i;
    }
}
