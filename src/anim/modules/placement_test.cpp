// placement_test.cpp -- copies of a layer placed on a fan, a line and by a list, and the point
// light module taking view slots
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "anim/modules/testing/moduleharness.h"
#include "graphics/hyenv.h"

namespace {

using H = AnimModuleHarness;

// The node's position after one frame of copy k of n.
AnimVec Placed(H& h, const AnimModuleDesc& m, uint16_t k, uint16_t n)
{
    EXPECT_TRUE(h.Load({m}));
    h.node.copyCount = n;
    h.node.copyIndex = k;
    h.Frame();
    return {h.matrix.m[12], h.matrix.m[13], h.matrix.m[14]};
}

} // namespace

TEST(PlacementTest, FanSpreadsCopiesOverTheTurnOrTheRange)
{
    // Move-only about Z with radius 1: copy k lands at (cos, sin) of its angle.
    struct {
        int32_t first, last;
        uint16_t n;
        std::vector<float> angles; // in quarter turns
    } const cases[] = {
        {0, 0, 4, {0, 1, 2, 3}},  // a full turn: 0, 16384, 32768, 49152
        {0, 32768, 3, {0, 1, 2}}, // 0, 16384, 32768
        {100, 200, 1, {0}},       // one copy keeps angle 0
    };
    for (const auto& c : cases) {
        for (uint16_t k = 0; k < c.n; ++k) {
            H h;
            const AnimVec p = Placed(h, H::Module(60, {2, c.first, c.last, 1.0f, 0}), k, c.n);
            const float a = c.angles[k] * 3.14159265f / 2.0f;
            EXPECT_NEAR(p.x, std::cos(a), 1e-3f) << c.last << " copy " << k;
            EXPECT_NEAR(p.y, std::sin(a), 1e-3f) << c.last << " copy " << k;
        }
    }
    // Turning about Z moves the copy along its own X after the turn.
    H h;
    const AnimVec p = Placed(h, H::Module(60, {2, 0, 0, 5.0f, 1}), 1, 4);
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
    EXPECT_NEAR(p.y, 5.0f, 1e-3f);
    EXPECT_NEAR(h.matrix.m[0], 0.0f, 1e-3f); // the X axis turned a quarter
}

TEST(PlacementTest, LineAndListPlaceCopies)
{
    H h;
    const AnimModuleDesc line = H::Module(61, {0.0f, 0.0f, 0.0f, 10.0f, 20.0f, 0.0f});
    AnimVec p = Placed(h, line, 0, 1);
    EXPECT_EQ(p.x, 5.0f); // one copy: the midpoint
    EXPECT_EQ(p.y, 10.0f);
    p = Placed(h, line, 2, 5);
    EXPECT_EQ(p.x, 5.0f);
    p = Placed(h, line, 4, 5);
    EXPECT_EQ(p.y, 20.0f);

    // Pick 0: copy index mod count; the entry scales, turns, then moves.
    AnimModuleDesc list = H::Module(62, {0, 0});
    H::AddList(&list, 0,
               {{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f},
                {0.0f, 7.0f, 0.0f, 0.0f, 0.0f, 90.0f, 2.0f, 2.0f, 2.0f}});
    p = Placed(h, list, 3, 4);
    EXPECT_NEAR(p.y, 7.0f, 1e-4f);
    EXPECT_NEAR(h.matrix.m[1], 2.0f, 1e-3f); // X axis scaled by 2 and turned onto +Y
    p = Placed(h, list, 2, 4);
    EXPECT_NEAR(p.x, 1.0f, 1e-4f);
    // An empty list fails at creation.
    AnimModuleDesc empty = H::Module(62, {0, 0});
    H::AddList(&empty, 0, {});
    ASSERT_TRUE(h.Load({empty}));
    EXPECT_TRUE(h.At(0)->IsFailed());
}

TEST(PlacementTest, TwoLightsTakeTwoSlots)
{
    H h;
    CAnimLayerRoot* root = Anim_GetCurrentRoot();
    ASSERT_NE(root, nullptr);
    ASSERT_GE(root->m_slotCount, 2u);
    for (uint32_t i = 0; i < root->m_slotCount; ++i) {
        root->m_pSlots[i] = {};
    }
    ASSERT_TRUE(h.Load({H::Module(370, {0, 1.0f, 2.0f, 3.0f}), H::Module(370, {0, 4.0f, 5.0f, 6.0f})}));
    h.parent.m[12] = 8.0f;
    h.At(1)->OnPreUpdate();
    h.At(1)->OnInput(1, 9.0f);
    h.Update(1.0f);
    const AnimViewSlot& a = root->m_pSlots[0];
    const AnimViewSlot& b = root->m_pSlots[1];
    EXPECT_EQ(a.inUse, 1u);
    EXPECT_EQ(b.inUse, 1u);
    EXPECT_EQ(a.type, 1u);
    EXPECT_EQ(a.params[0], 1.0f);
    EXPECT_EQ(a.params[2], 3.0f);
    EXPECT_EQ(b.params[0], 4.0f);
    EXPECT_EQ(b.params[1], 9.0f); // the fed input wins
    EXPECT_EQ(a.position[0], 8.0f);
    EXPECT_EQ(a.colour[3], 1.0f); // the node's colour
    for (uint32_t i = 0; i < root->m_slotCount; ++i) {
        root->m_pSlots[i] = {};
    }
}

TEST(PlacementTest, EndOfFrameFreesTheLightSlots)
{
    // Without the end of frame a light takes a fresh slot every update and finds none after
    // three; with it the light takes slot 0 every frame.
    H h;
    CAnimLayerRoot* root = Anim_GetCurrentRoot();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->m_slotCount, 3u);
    for (uint32_t i = 0; i < root->m_slotCount; ++i) {
        root->m_pSlots[i] = {};
    }
    ASSERT_TRUE(h.Load({H::Module(370, {0, 1.0f, 2.0f, 3.0f})}));
    h.Frames(4);
    EXPECT_EQ(root->m_pSlots[2].inUse, 1u);
    EXPECT_EQ(root->m_pSlots[2].position[0], 0.0f);
    HyEnvSetEndFrameHook(AnimModules_EndFrame);
    for (int frame = 0; frame < 5; ++frame) {
        HyEnvEndFrame();
        for (uint32_t i = 0; i < root->m_slotCount; ++i) {
            EXPECT_EQ(root->m_pSlots[i].inUse, 0u) << i;
        }
        h.parent.m[12] = static_cast<float>(frame + 1);
        h.Frame();
        EXPECT_EQ(root->m_pSlots[0].inUse, 1u);
        EXPECT_EQ(root->m_pSlots[0].position[0], static_cast<float>(frame + 1));
        EXPECT_EQ(root->m_pSlots[1].inUse, 0u);
    }
    HyEnvSetEndFrameHook(nullptr);
    for (uint32_t i = 0; i < root->m_slotCount; ++i) {
        root->m_pSlots[i] = {};
    }
}

TEST(PlacementTest, OpenPathEvenSpacing)
{
    // (0, 0, 0), (10, 0, 0), (10, 10, 0), 3 copies: 0 (placed 0.1 along the first segment), 10
    // along the first, 10 along the second. No turn mode: no rotation.
    const float want[3][2] = {{0.1f, 0.0f}, {10.0f, 0.0f}, {10.0f, 10.0f}};
    for (uint16_t k = 0; k < 3; ++k) {
        H h;
        AnimModuleDesc path = H::Module(63, {0, 0, 2, 0});
        H::AddList(&path, 3, {{0.0f, 0.0f, 0.0f, 0, 0}, {10.0f, 0.0f, 0.0f, 0, 0}, {10.0f, 10.0f, 0.0f, 0, 0}});
        const AnimVec p = Placed(h, path, k, 3);
        EXPECT_NEAR(p.x, want[k][0], 1e-4f) << k;
        EXPECT_NEAR(p.y, want[k][1], 1e-4f) << k;
        EXPECT_EQ(h.matrix.m[0], 1.0f) << k;
    }
    // Turn modes 1-3 turn the copy by whole quarter-turn multiples here: a rotation, no scale.
    for (int32_t turn : {1, 2, 3}) {
        H t;
        AnimModuleDesc turned = H::Module(63, {0, 0, 2, 0});
        H::AddList(&turned, 3, {{0.0f, 0.0f, 0.0f, 0, turn}, {10.0f, 0.0f, 0.0f, 0, turn}});
        Placed(t, turned, 1, 2);
        for (int r = 0; r < 3; ++r) {
            const AnimVec row = {t.matrix.m[4 * r], t.matrix.m[4 * r + 1], t.matrix.m[4 * r + 2]};
            EXPECT_NEAR(AnimVec_Length(&row), 1.0f, 1e-3f) << turn;
        }
        EXPECT_NEAR(t.matrix.m[12], 10.0f, 1e-4f) << turn;
    }
    // A reference axis outside 0-5 gives no turn even with turn mode 1; too few copies leave the
    // layer where it is.
    H h;
    AnimModuleDesc path = H::Module(63, {0, 0, 9, 0});
    H::AddList(&path, 3, {{0.0f, 0.0f, 0.0f, 0, 1}, {0.0f, 0.0f, 10.0f, 0, 1}});
    Placed(h, path, 1, 2);
    EXPECT_EQ(h.matrix.m[0], 1.0f);
    EXPECT_EQ(h.matrix.m[14], 10.0f);
    const AnimVec p = Placed(h, path, 0, 1);
    EXPECT_EQ(p.z, 0.0f);
}

TEST(PlacementTest, PathSpacingByCountsPerSegment)
{
    // (0, 0, 0), (10, 0, 0), (20, 0, 0), open: copy k falls on the first segment whose running sum
    // of counts exceeds k, at |segment| x (k - sum before) / count; past the last, segment 0. A
    // negative count lowers the sum for the segments after it.
    const struct {
        int32_t counts[2];
        uint16_t k;
        float x;
    } cases[] = {
        {{2, 2}, 0, 0.1f}, {{2, 2}, 1, 5.0f},        {{2, 2}, 2, 10.1f},  {{2, 2}, 3, 15.0f},
        {{2, 2}, 4, 0.1f}, {{0, 3}, 1, 13.3333333f}, {{-1, 2}, 0, 15.0f}, {{-1, 2}, 1, 0.1f},
    };
    for (const auto& c : cases) {
        H h;
        AnimModuleDesc path = H::Module(63, {0, 1, 2, 0});
        H::AddList(
            &path, 3,
            {{0.0f, 0.0f, 0.0f, c.counts[0], 0}, {10.0f, 0.0f, 0.0f, c.counts[1], 0}, {20.0f, 0.0f, 0.0f, 0, 0}});
        const AnimVec p = Placed(h, path, c.k, 5);
        EXPECT_NEAR(p.x, c.x, 1e-4f) << c.counts[0] << " " << c.counts[1] << " k " << c.k;
        EXPECT_EQ(p.y, 0.0f);
    }
}
