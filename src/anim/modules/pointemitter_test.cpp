// pointemitter_test.cpp -- the point particle emitter on a quad node: the sprite batch and its
// records, the limit tested once per emission, layer and world space, turned velocities
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "anim/modules/internal/particlecore.h"
#include "anim/modules/testing/moduleharness.h"

namespace {

using H = AnimModuleHarness;
using animmod::ParticleSprite;

// The emitter's 236-byte block, filled by offset.
using Block = H::Block<59>;

// One 2 x 3 particle at the origin per emission every 1000 frames, a pool of 8, living for ever;
// record word 77, draw mode 5.
Block Simple()
{
    Block b;
    b.F(40, 2.0f).F(44, 2.0f).F(48, 3.0f).F(52, 3.0f);
    b.I(76, 5).I(80, 8).F(84, 1000.0f).I(88, 1);
    b.F(176, 1.0e6f).I(200, 77);
    return b;
}

AnimModuleDesc Emitter(const Block& b, std::vector<std::vector<AnimWord>> colours = {{0.0f, 1.0f, 1.0f, 1.0f, 1.0f}})
{
    AnimModuleDesc m = b.Module(103);
    H::AddList(&m, 46, std::move(colours)); // +184
    return m;
}

// The sprite records the node was handed in this frame.
std::vector<ParticleSprite> Sprites(const H& h) { return h.QueuedRecords<ParticleSprite>(1); }

} // namespace

TEST(PointEmitterTest, HandsTheNodeOneSpriteRecordPerParticle)
{
    H h;
    Block b = Simple();
    b.F(116, 1.0f).F(120, 1.0f); // velocity x 1
    ASSERT_TRUE(h.Load({Emitter(b, {{0.0f, 1.0f, 0.5f, 0.25f, 0.75f}})}, 1));
    h.Frame();
    std::vector<ParticleSprite> s = Sprites(h);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_FLOAT_EQ(s[0].x, 1.0f); // moved by one step in the update
    EXPECT_FLOAT_EQ(s[0].width, 2.0f);
    EXPECT_FLOAT_EQ(s[0].height, 3.0f);
    EXPECT_EQ(s[0].uMin, 0.0f);
    EXPECT_EQ(s[0].vMax, 1.0f);
    EXPECT_EQ(s[0].word, 77u);
    uint8_t bytes[4];
    memcpy(bytes, &s[0].colour, 4);
    EXPECT_EQ(bytes[0], 191) << "alpha first in memory";
    EXPECT_EQ(bytes[1], 63);
    EXPECT_EQ(bytes[2], 127);
    EXPECT_EQ(bytes[3], 255);
    EXPECT_EQ(h.quad->m_drawMode, 5);
    EXPECT_TRUE(h.quad->m_renderFlags & SPRITE_RF_NO_MATRIX);
    // A second draw without an update repeats the same records.
    h.quad->Draw(0);
    h.Draw(1.0f);
    std::vector<ParticleSprite> again = Sprites(h);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(memcmp(&again[0], &s[0], sizeof(ParticleSprite)), 0);
}

TEST(PointEmitterTest, TestsTheLimitOncePerEmission)
{
    struct {
        int32_t pool, perEmission, limitMode;
        float limit;
        std::vector<size_t> want;
    } const cases[] = {
        {100, 3, 1, 10.0f, {3, 6, 9, 12, 12, 12}}, // count 10 at 3: four emissions
        {100, 2, 2, 3.0f, {2, 4, 4, 4, 4, 4}},     // duration 3: emissions at 1 and 2 only
        {8, 0x7FFFFFFF, 0, 0.0f, {8, 8, 8, 8, 8, 8}},
    };
    for (const auto& c : cases) {
        H h;
        Block b = Simple();
        b.I(80, c.pool).F(84, 0.0f).I(88, c.perEmission).I(92, c.limitMode).F(96, c.limit);
        ASSERT_TRUE(h.Load({Emitter(b)}, 1));
        std::vector<size_t> got;
        for (int i = 0; i < 6; ++i) {
            h.Frame();
            got.push_back(Sprites(h).size());
        }
        EXPECT_EQ(got, c.want) << c.perEmission;
    }
}

TEST(PointEmitterTest, WorldParticlesStayWhereTheyWereEmitted)
{
    // Space 0 and 2 follow the layer; 1 and 3 keep the layer position of their spawn.
    for (int32_t space : {0, 1, 2, 3}) {
        H h;
        Block b = Simple();
        b.I(4, space);
        ASSERT_TRUE(h.Load({Emitter(b)}, 1));
        h.parent.m[12] = 100.0f;
        h.Frame();
        h.parent.m[12] = 40.0f;
        h.Frame();
        std::vector<ParticleSprite> s = Sprites(h);
        ASSERT_EQ(s.size(), 1u);
        EXPECT_FLOAT_EQ(s[0].x, space % 2 == 1 ? 100.0f : 40.0f) << space;
    }
}

TEST(PointEmitterTest, LayerTurnsTheVelocityAtSpawnOnly)
{
    // Velocity (1, 0, 0) in a layer turned a quarter about Z moves along +Y; turning the layer
    // back later leaves it (space 3: world positions, so the centre is not turned again).
    H h;
    Block b = Simple();
    b.I(4, 3).F(116, 1.0f).F(120, 1.0f);
    ASSERT_TRUE(h.Load({Emitter(b)}, 1));
    AnimMatrix_RotateZ(&h.parent, 16384, nullptr);
    h.Frame();
    AnimMatrix_Identity(&h.parent);
    h.Frame();
    std::vector<ParticleSprite> s = Sprites(h);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_NEAR(s[0].x, 0.0f, 1e-4f);
    EXPECT_NEAR(s[0].y, 2.0f, 1e-4f);
}

TEST(PointEmitterTest, FailsWithoutTextureOrColourKeys)
{
    {
        H h;
        ASSERT_TRUE(h.Load({Emitter(Simple())}));
        h.Frame();
        EXPECT_TRUE(h.At(0)->IsFailed());
    }
    {
        H h;
        ASSERT_TRUE(h.Load({Emitter(Simple(), {})}, 1));
        h.Frame();
        EXPECT_TRUE(h.At(0)->IsFailed());
        EXPECT_TRUE(Sprites(h).empty());
    }
}
