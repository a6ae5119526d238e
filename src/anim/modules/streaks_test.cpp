// streaks_test.cpp -- the streak particle module: its fixed pool, the pre-roll, the velocity
// factor, the tail ribbons it hands the node, and the blocks it refuses
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "anim/modules/testing/moduleharness.h"

namespace {

using H = AnimModuleHarness;

using Block = H::Block<38, 1>;

// Ribbons of 3 points, width 2, at the origin, one particle every 10 frames living 1000, still.
Block Simple()
{
    Block b;
    b.I(0, 1).I(1, 3).F(11, 2.0f).I(13, 6).F(14, -1.0f).F(15, 10.0f).F(16, 1000.0f).I(18, 1);
    return b;
}

AnimModuleDesc Streaks(const Block& b, std::vector<std::vector<AnimWord>> colours = {{0.0f, 1.0f, 0.5f, 0.25f, 1.0f}})
{
    AnimModuleDesc m = b.Module(102);
    H::AddList(&m, 36, std::move(colours));
    return m;
}

const AnimQuadOpData* Batch(const H& h) { return h.Queued(0); }
int Particles(const H& h)
{
    const AnimQuadOpData* b = Batch(h);
    return b ? b->count / b->stripLength : 0;
}

} // namespace

TEST(StreakTest, PoolIsFixedFromRateAndLifetime)
{
    // Life 30, interval 10, 4 per emission: N = (3 + 1) x 4 = 16 records; a steady clock keeps
    // three emissions alive after the sweep, and no clock gets past the pool.
    for (float dt : {1.0f, 0.25f, 7.0f}) {
        H h;
        Block b = Simple();
        b.F(16, 30.0f).I(18, 4);
        ASSERT_TRUE(h.Load({Streaks(b)}, 1));
        int most = 0;
        for (int i = 0; i < 200; ++i) {
            h.Frame(dt);
            most = std::max(most, Particles(h));
        }
        EXPECT_LE(most, 16) << dt;
        EXPECT_GE(most, 12) << dt;
    }
}

TEST(StreakTest, RibbonsOfTailPointsFaceTheView)
{
    H h;
    Block b = Simple();
    b.F(20, 1.0f).F(21, 1.0f); // x velocity 1
    ASSERT_TRUE(h.Load({Streaks(b)}, 1));
    h.Frames(3);
    const AnimQuadOpData* batch = Batch(h);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->count, 6);
    EXPECT_EQ(batch->stripLength, 6);
    EXPECT_EQ(h.quad->m_drawMode, 6);
    EXPECT_FALSE(h.quad->m_renderFlags & SPRITE_RF_NO_MATRIX);
    // Points at x = 3, 2, 1; the side is the runtime's cross of view (0, 0, 1) and (1, 0, 0), -Y,
    // half width 1.
    const float want[6][4] = {{3, -1, 0, 0},   {3, 1, 1, 0},  {2, -1, 0, 0.5f},
                              {2, 1, 1, 0.5f}, {1, -1, 0, 1}, {1, 1, 1, 1}};
    for (int i = 0; i < 6; ++i) {
        const AnimDrawVertex& v = batch->vertices[i];
        EXPECT_NEAR(v.x, want[i][0], 1e-5f) << i;
        EXPECT_NEAR(v.y, want[i][1], 1e-5f) << i;
        EXPECT_EQ(v.u, want[i][2]) << i;
        EXPECT_EQ(v.v, want[i][3]) << i;
        EXPECT_EQ(v.colour, 0xFF7F3FFFu) << i;
    }
}

TEST(StreakTest, PreRollAndVelocityFactor)
{
    // A pre-roll of 2.5 runs three updates: three particles before the first frame's.
    {
        H h;
        Block b = Simple();
        b.F(15, 1.0f).F(17, 2.5f);
        ASSERT_TRUE(h.Load({Streaks(b)}, 1));
        h.Frame();
        EXPECT_EQ(Particles(h), 4);
    }
    // k = -0.1: clamped, the velocity stops after 10 frames (4.5 along); unclamped it reverses.
    for (int32_t clamp : {1, 0}) {
        H h;
        Block b = Simple();
        b.F(15, 1000.0f).F(20, 1.0f).F(21, 1.0f).F(34, -0.1f).I(35, clamp);
        ASSERT_TRUE(h.Load({Streaks(b)}, 1));
        h.Frames(15);
        ASSERT_NE(Batch(h), nullptr);
        const AnimDrawVertex* v = Batch(h)->vertices;
        EXPECT_NEAR((v[0].x + v[1].x) / 2, clamp ? 4.5f : 3.0f, 1e-4f) << clamp;
    }
}

TEST(StreakTest, RefusedBlocksAreBroken)
{
    struct {
        uint32_t word;
        float value;
        bool isFloat;
    } const cases[] = {{15, 0.0f, true}, {15, -1.0f, true}, {1, 0, false}, {1, 257, false}};
    for (const auto& c : cases) {
        H h;
        Block b = Simple();
        if (c.isFloat) {
            b.F(c.word, c.value);
        } else {
            b.I(c.word, static_cast<int32_t>(c.value));
        }
        ASSERT_TRUE(h.Load({Streaks(b)}, 1));
        h.Frame();
        EXPECT_TRUE(h.At(0)->IsFailed()) << c.word << " " << c.value;
        EXPECT_EQ(Batch(h), nullptr);
    }
    // An empty colour list fails at set-up.
    H h;
    ASSERT_TRUE(h.Load({Streaks(Simple(), {})}, 1));
    h.Frame();
    EXPECT_TRUE(h.At(0)->IsFailed());
}
