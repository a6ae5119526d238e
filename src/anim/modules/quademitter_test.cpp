// quademitter_test.cpp -- the quad particle emitter on a quad node: emission, pool and limits,
// death rules, colour keys, texture cells, world and layer space, the batch the node receives,
// and the aligned-angle table
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "anim/modules/internal/particlecore.h"
#include "anim/modules/testing/moduleharness.h"

namespace {

using H = AnimModuleHarness;

// The emitter's 264-byte block, filled by offset.
using Block = H::Block<66>;

// One particle at the origin, 2 x 2, facing +Z (orientation 2 along +Z), white, living for ever,
// one per emission every 1000 frames, a pool of 8.
Block Simple()
{
    Block b;
    b.I(0, 2).F(20, 1.0f).F(24, 1.0f); // orientation 2, direction (0, 0, 1)
    b.F(68, 2.0f).F(72, 2.0f).F(76, 2.0f).F(80, 2.0f);
    b.I(104, 5).I(108, 8).F(112, 1000.0f).I(116, 1);
    b.I(200, 0).F(204, 1.0e6f);
    return b;
}

AnimModuleDesc Emitter(const Block& b, std::vector<std::vector<AnimWord>> colours = {{0.0f, 1.0f, 1.0f, 1.0f, 1.0f}})
{
    AnimModuleDesc m = b.Module(101);
    H::AddList(&m, 53, std::move(colours)); // +212
    return m;
}

// The batch the node was handed in the last draw, or null.
const AnimQuadOpData* Batch(const H& h) { return h.Queued(0); }

int Quads(const H& h)
{
    const AnimQuadOpData* b = Batch(h);
    return b ? b->count / 4 : 0;
}

// One frame: the node's queue of the previous frame drawn and forgotten first.
void Frame(H& h, float dt = 1.0f)
{
    h.quad->Draw(0);
    h.Frame(dt);
}

} // namespace

TEST(QuadEmitterTest, EmitsOnScheduleIntoAFixedPoolUntilItsLimit)
{
    H h;
    // A pool of 2 with lives of 2.5: the pool is full until a particle dies and is swept.
    Block b = Simple();
    b.I(108, 2).F(112, 1.0f).F(204, 2.5f);
    ASSERT_TRUE(h.Load({Emitter(b)}, 1));
    std::vector<int> quads;
    for (int i = 0; i < 6; ++i) {
        Frame(h);
        quads.push_back(Quads(h));
    }
    EXPECT_EQ(quads, (std::vector<int>{1, 2, 1, 0, 1, 2}));

    // Interval 0 emits every update; a count limit of 10 at 3 per emission stops at exactly 10.
    b = Simple();
    b.I(108, 100).F(112, 0.0f).I(116, 3).I(120, 1).F(124, 10.0f);
    ASSERT_TRUE(h.Load({Emitter(b)}, 1));
    quads.clear();
    for (int i = 0; i < 6; ++i) {
        Frame(h);
        quads.push_back(Quads(h));
    }
    EXPECT_EQ(quads, (std::vector<int>{3, 6, 9, 10, 10, 10}));

    // A huge count per emission stops at a full pool.
    b = Simple();
    b.I(116, 0x7FFFFFFF);
    ASSERT_TRUE(h.Load({Emitter(b)}, 1));
    Frame(h);
    EXPECT_EQ(Quads(h), 8);

    // The fast rule with a life value of 0: every particle dies at its first step.
    b = Simple();
    b.I(200, 1).F(204, 0.0f).F(112, 0.0f);
    ASSERT_TRUE(h.Load({Emitter(b)}, 1));
    for (int i = 0; i < 3; ++i) {
        Frame(h);
        EXPECT_EQ(Batch(h), nullptr);
    }
}

TEST(QuadEmitterTest, HandsTheNodeOneQuadBatchOfPackedVertices)
{
    H h;
    Block b = Simple();
    b.F(144, 1.0f).F(148, 1.0f); // velocity x 1
    ASSERT_TRUE(h.Load({Emitter(b, {{0.0f, 1.0f, 0.5f, 0.25f, 0.75f}})}, 1));
    h.quad->Draw(0);
    h.Update(1.0f);
    h.Draw(1.0f);
    const AnimQuadOpData* batch = Batch(h);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->count, 4);
    EXPECT_EQ(batch->stripLength, 4);
    EXPECT_EQ(batch->textureIndex, -1);
    EXPECT_EQ(h.quad->m_drawMode, 5);
    // Strip order: top-left, bottom-left, top-right, bottom-right, moved by one step of velocity.
    const float want[4][5] = {{0, 1, 0, 0, 0}, {0, -1, 0, 0, 1}, {2, 1, 0, 1, 0}, {2, -1, 0, 1, 1}};
    for (int i = 0; i < 4; ++i) {
        const AnimDrawVertex& v = batch->vertices[i];
        EXPECT_NEAR(v.x, want[i][0], 1e-5f) << i;
        EXPECT_NEAR(v.y, want[i][1], 1e-5f) << i;
        EXPECT_NEAR(v.z, want[i][2], 1e-5f) << i;
        EXPECT_EQ(v.u, want[i][3]) << i;
        EXPECT_EQ(v.v, want[i][4]) << i;
        uint8_t bytes[4];
        memcpy(bytes, &v.colour, 4);
        EXPECT_EQ(bytes[0], 191) << "alpha first in memory";
        EXPECT_EQ(bytes[1], 63);
        EXPECT_EQ(bytes[2], 127);
        EXPECT_EQ(bytes[3], 255);
    }
    // A second draw after one update writes the same vertices: the step was used up.
    std::vector<AnimDrawVertex> first(batch->vertices, batch->vertices + 4);
    h.quad->Draw(0);
    h.Draw(1.0f);
    ASSERT_NE(Batch(h), nullptr);
    EXPECT_EQ(memcmp(first.data(), Batch(h)->vertices, sizeof(AnimDrawVertex) * 4), 0);
}

TEST(QuadEmitterTest, WorldParticlesStayWhereTheyWereEmitted)
{
    for (int32_t space : {0, 1}) {
        H h;
        Block b = Simple();
        b.I(32, space);
        ASSERT_TRUE(h.Load({Emitter(b)}, 1));
        h.parent.m[12] = 10.0f;
        Frame(h);
        h.parent.m[12] = 50.0f;
        Frame(h);
        ASSERT_NE(Batch(h), nullptr);
        // Corner 0 sits at x - 1 of the particle's centre.
        EXPECT_NEAR(Batch(h)->vertices[0].x, space == 1 ? 9.0f : 49.0f, 1e-4f) << space;
    }
}

TEST(QuadEmitterTest, ColourKeysBlendLoopAndClamp)
{
    struct {
        int32_t loop;
        int frames;
        uint32_t want;
    } const cases[] = {
        {0, 5, 0x7F7F7FFFu},  // t = 5: half way to black
        {0, 12, 0x000000FFu}, // t = 12: black, held
        {1, 12, 0xCCCCCCFFu}, // looping: t = 12 is 2
    };
    for (const auto& c : cases) {
        H h;
        Block b = Simple();
        b.I(216, c.loop);
        ASSERT_TRUE(h.Load({Emitter(b, {{0.0f, 1.0f, 1.0f, 1.0f, 1.0f}, {10.0f, 0.0f, 0.0f, 0.0f, 1.0f}})}, 1));
        for (int i = 0; i < c.frames; ++i) {
            Frame(h);
        }
        ASSERT_NE(Batch(h), nullptr);
        EXPECT_EQ(Batch(h)->vertices[0].colour, c.want) << c.frames << " loop " << c.loop;
    }
    // An empty colour list or a negative duration fails the emitter at set-up.
    for (auto keys : std::vector<std::vector<std::vector<AnimWord>>>{{}, {{-1.0f, 1.0f, 1.0f, 1.0f, 1.0f}}}) {
        H h;
        ASSERT_TRUE(h.Load({Emitter(Simple(), keys)}, 1));
        Frame(h);
        EXPECT_TRUE(h.At(0)->IsFailed());
        EXPECT_EQ(Batch(h), nullptr);
    }
    // No texture in the node's table: failed.
    H h;
    ASSERT_TRUE(h.Load({Emitter(Simple())}));
    Frame(h);
    EXPECT_TRUE(h.At(0)->IsFailed());
}

TEST(QuadEmitterTest, TextureCellsStepThroughTheGrid)
{
    // 12 cells (4 x 3) from 10 to 2, looping: 10, 11, 0, 1, 2, 10 ...
    H h;
    Block b = Simple();
    b.I(220, 1).I(224, 0).F(232, 1.0f).I(236, 1).I(240, 4).I(244, 3).I(248, 10).I(252, 2);
    ASSERT_TRUE(h.Load({Emitter(b)}, 1));
    std::vector<int> cells;
    for (int i = 0; i < 7; ++i) {
        Frame(h);
        ASSERT_NE(Batch(h), nullptr);
        const AnimDrawVertex& v = Batch(h)->vertices[0];
        cells.push_back(static_cast<int>(std::lround(v.u * 4.0f)) + 4 * static_cast<int>(std::lround(v.v * 3.0f)));
    }
    EXPECT_EQ(cells, (std::vector<int>{11, 0, 1, 2, 10, 11, 0}));
    // A first or last cell outside the grid, or a texture index beyond the table, fails.
    for (auto bad : {std::pair<uint32_t, int32_t>{248, 12}, {252, -1}, {224, 1}}) {
        Block c = b;
        c.I(bad.first, bad.second);
        ASSERT_TRUE(h.Load({Emitter(c)}, 1));
        Frame(h);
        EXPECT_TRUE(h.At(0)->IsFailed()) << bad.first;
    }
}

TEST(QuadEmitterTest, AlignedAngleFollowsTheOnScreenDirection)
{
    const AnimVec right = {1, 0, 0}, up = {0, 1, 0};
    const float r = std::sqrt(0.5f);
    auto angle = [&](float x, float y, bool arc) {
        const float v[3] = {x, y, 0};
        return animmod::AlignedAngle(v, right, up, arc);
    };
    EXPECT_EQ(angle(0, 1, false), 0);
    EXPECT_EQ(angle(1, 0, false), 16384);
    EXPECT_NEAR(angle(r, r, false), (1.0f + r) * 14200.0f, 2); // same signs
    EXPECT_NEAR(angle(-r, r, false), (1.0f - r) * 27000.0f, 2);
    EXPECT_NEAR(angle(r, 0.3f * r, false), (1.0f + 0.2873478f) * 15600.0f, 2);
    EXPECT_NEAR(angle(-r, 0.3f * r, false), (1.0f - 0.2873478f) * 20000.0f, 2);
    EXPECT_NEAR(angle(r, r, true), 24576, 2);
    EXPECT_NEAR(angle(0, 1, true), 0, 2);
}

TEST(QuadEmitterTest, WarmUpPrefillsAndTheSizeCurveScalesTheCorners)
{
    // Warm-up 5 at an interval of 1: five passes emit and move the particles before the first
    // update, which emits the sixth; a warm-up of 0.0001 or less does nothing.
    for (float warmUp : {5.0f, 0.0001f}) {
        H h;
        Block b = Simple();
        b.F(112, 1.0f).F(208, warmUp).F(144, 1.0f).F(148, 1.0f);
        ASSERT_TRUE(h.Load({Emitter(b)}, 1));
        h.Frame();
        ASSERT_NE(Batch(h), nullptr);
        EXPECT_EQ(Quads(h), warmUp > 1.0f ? 6 : 1) << warmUp;
        // The oldest moved once per pass and once in the draw: corner 0 at x - 1.
        float furthest = -1.0e9f;
        for (int q = 0; q < Quads(h); ++q) {
            furthest = std::max(furthest, Batch(h)->vertices[4 * q].x);
        }
        EXPECT_NEAR(furthest, warmUp > 1.0f ? 5.0f : 0.0f, 1e-4f) << warmUp;
    }
    // Two size keys scale linearly over the second key's duration; a second key of no duration
    // is taken at once.
    struct {
        float duration1;
        float want;
    } const cases[] = {{10.0f, 1.2f}, {0.0f, 3.0f}};
    for (const auto& c : cases) {
        H h;
        Block b = Simple();
        b.I(88, 1);
        AnimModuleDesc m = Emitter(b);
        H::AddList(&m, 23, {{0.0f, 1.0f, 1.0f, 0, 0, 0, 0, 0}, {c.duration1, 3.0f, 1.0f, 0, 0, 0, 0, 0}});
        ASSERT_TRUE(h.Load({m}, 1));
        h.Frame();
        ASSERT_NE(Batch(h), nullptr);
        EXPECT_NEAR(Batch(h)->vertices[2].x, c.want, 1e-4f) << c.duration1;
        EXPECT_NEAR(Batch(h)->vertices[0].x, -c.want, 1e-4f) << c.duration1;
    }
    // A size curve of fewer than two keys fails the emitter from its creation.
    H h;
    Block b = Simple();
    b.I(88, 1);
    AnimModuleDesc m = Emitter(b);
    H::AddList(&m, 23, {{0.0f, 1.0f, 1.0f, 0, 0, 0, 0, 0}});
    ASSERT_TRUE(h.Load({m}, 1));
    EXPECT_TRUE(h.At(0)->IsFailed());
}
