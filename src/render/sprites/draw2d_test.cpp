// draw2d_test.cpp -- 2D quads queued into the current environment: depth from priority in the
// vertices and the matrix, vertex order, and the render state each leaves behind
#include <gtest/gtest.h>

#include "graphics/hyenv.h"
#include "render/sprites/draw2d.h"

namespace {

// Queues quads into a local HyEnv and reads them back from its m_prims record. The fixture makes
// its own environment current for each test and clears the pointer in its destructor body, which
// runs before the env member is destroyed. Each test therefore starts with an empty record and can
// expect exactly one primitive after one call. The two plain tests do without the fixture: one
// only computes depths, the other switches the current environment itself.
struct Draw2DQuads : ::testing::Test {
    Draw2DQuads() { HySetCurrentEnv(&env); }
    ~Draw2DQuads() override { HySetCurrentEnv(nullptr); }
    HyEnv env;
};

} // namespace

TEST(Draw2D, PriorityDepth)
{
    const struct {
        int32_t priority;
        float z;
    } cases[] = {{0, -1.01f}, {5000, -1.51f}, {5076, -1.5176f}, {6000, -1.61f}};
    for (const auto& c : cases) {
        // The tolerance is a tenth of one priority step (0.0001), so a depth that is off by a
        // single priority still fails.
        EXPECT_NEAR(Draw2D_PriorityDepth(c.priority), c.z, 1e-5f) << c.priority;
    }
    EXPECT_LT(Draw2D_PriorityDepth(5001), Draw2D_PriorityDepth(5000)); // higher priority lies further
}

TEST_F(Draw2DQuads, FillRectQueuesOneFlatQuadAtThePriorityDepth)
{
    // The right edge is 10 + 30 = 40. With height 0 the bottom corners share y 20 with the top
    // ones.
    Draw2D_FillRect(10, 20, 30, 0, 0x80FF0000u, 5076);
    ASSERT_EQ(env.m_prims.size(), 1u);
    const HyPrimTrace& p = env.m_prims[0];
    EXPECT_EQ(p.format, 4);
    EXPECT_EQ(p.translucent, 1);
    ASSERT_EQ(p.batches.size(), 1u);
    const HyPrimBatch& b = p.batches[0];
    EXPECT_EQ(b.textured, 0);
    EXPECT_EQ(b.perPrimitive, 4);
    ASSERT_EQ(b.vertices.size(), 4u);
    // top-left, top-right, bottom-left, bottom-right; height 0 is still submitted
    const float xy[4][2] = {{10, 20}, {40, 20}, {10, 20}, {40, 20}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(b.vertices[i].x, xy[i][0]) << i;
        EXPECT_EQ(b.vertices[i].y, xy[i][1]) << i;
        EXPECT_NEAR(b.vertices[i].z, -1.5176f, 1e-5f);
        EXPECT_EQ(b.vertices[i].colour, 0x80FF0000u);
    }
    EXPECT_NEAR(p.envMatrix.m[14], -1.5176f, 1e-5f); // and as the matrix's z translation
    EXPECT_EQ(env.MatrixDepth(), 0);                 // stack popped
    // the quad writes depth
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p.attr.m_depthWriteOff[i], 0) << i;
    }
}

TEST_F(Draw2DQuads, FlatQuadLeavesTheSecondDepthFlagLikeTheFirst)
{
    const struct {
        // The first two cases change entry 1 in both directions, 0 to 1 and 1 to 0. The third
        // shows that entry 2 is kept independently of entry 0.
        uint8_t before[3], after[3];
    } cases[] = {{{1, 0, 1}, {1, 1, 1}}, {{0, 1, 0}, {0, 0, 0}}, {{0, 0, 1}, {0, 0, 1}}};
    for (const auto& c : cases) {
        for (int i = 0; i < 3; ++i) {
            // All three flags are written again for each case, because the environment is shared
            // and still holds the previous case's result.
            env.GetAttr()->m_depthWriteOff[i] = c.before[i];
        }
        Draw2D_FillRectZ(0, 0, 1024, 768, 0xFF000000u, -90.0f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(env.GetAttr()->m_depthWriteOff[i], c.after[i]) << i;
        }
    }
    // Three quads have been queued by now, so the last one is read. The depth is passed through
    // without arithmetic and can be compared exactly.
    EXPECT_EQ(env.m_prims.back().batches[0].vertices[3].z, -90.0f);
}

TEST_F(Draw2DQuads, TexturedQuadRestoresTheFlagsWord)
{
    HyTexSetFile tex;
    // Neither bit is part of 0x800, so merging the flags instead of replacing them would show up
    // as 0x841 during the draw.
    env.GetAttr()->m_uFlags = 0x41u;
    Draw2D_TexQuad(100, 50, 64, 32, 0.25f, 0.5f, 0.5f, 0.25f, &tex, 5000, 1, 0xFFFFFFFFu);
    EXPECT_EQ(env.GetAttr()->m_uFlags, 0x41u);
    ASSERT_EQ(env.m_prims.size(), 1u);
    const HyPrimTrace& p = env.m_prims[0];
    EXPECT_EQ(p.attr.m_uFlags, 0x800u); // exactly 0x800 while it was drawn
    EXPECT_EQ(p.format, 3);
    EXPECT_EQ(p.drawMode, 3);
    EXPECT_EQ(p.modeBitsLo, 1);
    EXPECT_EQ(p.texture, &tex);
    const HyPrimBatch& b = p.batches[0];
    ASSERT_EQ(b.vertices.size(), 4u);
    // Ends are start plus size: 100 + 64 = 164, 50 + 32 = 82, and both texture ends are 0.75.
    // These values are exact in binary, so no tolerance is needed.
    const float expect[4][4] = {
        {100, 50, 0.25f, 0.5f}, {164, 50, 0.75f, 0.5f}, {100, 82, 0.25f, 0.75f}, {164, 82, 0.75f, 0.75f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(b.vertices[i].x, expect[i][0]) << i;
        EXPECT_EQ(b.vertices[i].y, expect[i][1]) << i;
        EXPECT_EQ(b.vertices[i].u, expect[i][2]) << i;
        EXPECT_EQ(b.vertices[i].v, expect[i][3]) << i;
        EXPECT_NEAR(b.vertices[i].z, -1.51f, 1e-5f);
    }
}

TEST_F(Draw2DQuads, TextureSetQuadUsesEntryZeroAtAFixedDepth)
{
    HyTexture set;
    // Filter 0 here and 1 in the test above show that the value reaches the mode bits unchanged.
    Draw2D_TexSetQuad(0, 0, 8, 8, 0, 0, 1, 1, &set, 0, 0x80FFFFFFu);
    ASSERT_EQ(env.m_prims.size(), 1u);
    const HyPrimTrace& p = env.m_prims[0];
    EXPECT_EQ(p.textureSet, &set);
    EXPECT_EQ(p.textureIndex, 0);
    EXPECT_EQ(p.modeBitsLo, 0);
    EXPECT_NEAR(p.batches[0].vertices[0].z, -1.21f, 1e-6f);
    EXPECT_NEAR(p.envMatrix.m[14], -1.21f, 1e-6f);
}

TEST(Draw2DNoEnv, DrawsNothingWithoutAnEnvironment)
{
    HyEnv env;
    HySetCurrentEnv(&env);
    HySetCurrentEnv(nullptr); // the environment that was current gets nothing
    Draw2D_FillRect(0, 0, 1, 1, 0, 0);
    Draw2D_FillRectZ(0, 0, 1, 1, 0, -2.0f);
    EXPECT_EQ(env.m_prims.size(), 0u);
    EXPECT_EQ(env.GetPrimitiveCount(), 0);
    EXPECT_EQ(HyGetCurrentEnv(), nullptr);
    // Shows that the empty record above came from the missing environment and not from the
    // arguments.
    HySetCurrentEnv(&env); // the same calls with it current
    Draw2D_FillRect(0, 0, 1, 1, 0, 0);
    EXPECT_EQ(env.m_prims.size(), 1u);
    // No fixture does this here, and the pointer would otherwise outlive the local env.
    HySetCurrentEnv(nullptr);
}
