// drawstate_test.cpp -- the draw state words, the draw statistics totals and the debug-text settings
#include <gtest/gtest.h>

#include <cstdlib>

#include "graphics/hydebugtext.h"
#include "graphics/hyframe.h"
#include "graphics/hystate.h"
#include "graphicscore/jbdebug.h"

TEST(DrawState, MaskedSettersKeepAndSet)
{
    // The returned value is the state after the call, despite the variable's name: it already
    // holds the 0x12 just written. HyGetStateFlags() relies on this to read the flags.
    const jbStateFlags old = jbSetStateFlags(0, 0, 0x12, 0x34);
    EXPECT_EQ(old.low, 0x12u);
    const jbStateFlags same = jbSetStateFlags(~0u, ~0u, 0, 0);
    EXPECT_EQ(same.low, 0x12u);
    EXPECT_EQ(same.high, 0x34u);
    const jbStateFlags set = jbSetStateFlags(0, 0, 0xA, 0xB);
    EXPECT_EQ(set.low, 0xAu);
    EXPECT_EQ(set.high, 0xBu);
    EXPECT_EQ(HyGetStateFlags().high, 0xBu);
    jbSetStateFlags(0, 0, 0, 0);

    HySetDrawWordA(0, 0x305);
    // The keep mask is applied before the new bits: 0x305 & ~7 is 0x300, and setting 2 gives
    // 0x302.
    HySetDrawWordA(~7u, 2);
    EXPECT_EQ(HyGetDrawWordA(), 0x302u);
    HySetDrawWordA(0, 0);

    HySetModeField(5, 6);
    EXPECT_EQ(HyGetModeField(), 1u << 16 | 2u << 18) << "each value masked to two bits";
    HySetModeField(3, 3);
    EXPECT_EQ(HyGetModeField(), 0xF0000u);
    EXPECT_EQ(HyGetModeCompanion(), 0u);
    HySetModeField(0, 0);

    HySetDrawWordB(7);
    HySetFirstPassWord(1);
    HySetObjectDrawWord(9);
    EXPECT_EQ(HyGetDrawWordB(), 7u);
    EXPECT_EQ(HyGetFirstPassWord(), 1u);
    EXPECT_EQ(HyGetObjectDrawWord(), 9u);
}

TEST(DrawState, StatisticsAddUpUntilCleared)
{
    HyStatsClear();
    // The values follow the declaration order of jbDrawStats, so models is 1, vertices 5 and
    // textureStages 9. Two additions double them to 2, 10 and 18, and the null call adds nothing.
    const jbDrawStats one = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    HyAddStats(&one);
    HyAddStats(&one);
    HyAddStats(nullptr);
    jbDrawStats got{};
    EXPECT_EQ(HyStatsGet(&got), &got);
    EXPECT_EQ(got.models, 2);
    EXPECT_EQ(got.vertices, 10);
    EXPECT_EQ(got.textureStages, 18);
    EXPECT_EQ(HyStatsGetCounter4(), 10);
    EXPECT_EQ(HyStatsGet(nullptr), nullptr);
    HyStatsClear();
    EXPECT_EQ(HyStatsGetCounter4(), 0);
}

class DebugTextTest : public ::testing::Test {
protected:
    // The frame allocator needs its memory before the debug text starts, as pushed settings are
    // kept in it. aligned_alloc wants a size that is a multiple of the alignment, which 4096 is
    // for 64.
    void SetUp() override
    {
        m_region = std::aligned_alloc(64, 4096);
        HyFrameSetup(m_region, 4096);
        HyDebugTextInit();
    }
    void TearDown() override
    {
        // Teardown goes in reverse, and the allocator is detached from the region before the
        // region is freed.
        HyDebugTextFinal();
        HyFrameSetup(nullptr, 0);
        std::free(m_region);
    }
    void* m_region = nullptr;
};

TEST_F(DebugTextTest, PushAndPopRestoreColourAndCells)
{
    HySetDebugColor(0x11223344u);
    HySetDebugFontSize(8);
    EXPECT_EQ(HyDebugGetCellWidth(), 8);
    EXPECT_EQ(HyDebugGetCellHeight(), 8);
    EXPECT_EQ(HyDebugGetColor(), 0x11223344u);
    // The low byte 0x44, the alpha, moves to the top and the other three bytes shift down by one.
    EXPECT_EQ(jbGetDebugColor(), 0x44112233u) << "the core keeps 0xAARRGGBB";
    ASSERT_EQ(HyDebugPushSettings(), 1);
    HySetDebugColor(0xFFFFFFFFu);
    HyDebugSetCellWidth(20);
    HyDebugSetCellHeight(30);
    ASSERT_EQ(HyDebugPushSettings(), 1);
    HySetDebugFontSize(4);
    EXPECT_EQ(HyDebugPopSettings(), 1);
    EXPECT_EQ(HyDebugGetCellWidth(), 20);
    EXPECT_EQ(HyDebugGetCellHeight(), 30);
    EXPECT_EQ(HyDebugPopSettings(), 1);
    EXPECT_EQ(HyDebugGetColor(), 0x11223344u);
    EXPECT_EQ(HyDebugGetCellWidth(), 8);
    EXPECT_EQ(HyDebugGetCellHeight(), 8);
    EXPECT_EQ(HyDebugPopSettings(), 0) << "nothing pushed";
    EXPECT_EQ(HyDebugGetColor(), 0x11223344u);
}

TEST_F(DebugTextTest, TheStackEmptiesWithTheFrameAndAFullBufferRefuses)
{
    HySetDebugFontSize(8);
    ASSERT_EQ(HyDebugPushSettings(), 1);
    HySetDebugFontSize(16);
    // The reset discards the pushed settings along with the frame memory. The pop then fails and
    // leaves the current size of 16 in place instead of going back to 8.
    HyFrameReset();
    EXPECT_EQ(HyDebugPopSettings(), 0);
    EXPECT_EQ(HyDebugGetCellWidth(), 16);
    // Uses up the frame buffer until it refuses 64 bytes, so that the following push has nowhere
    // to save its settings.
    while (HyFrameAlloc(64)) {
    }
    EXPECT_EQ(HyDebugPushSettings(), 0);
}

TEST_F(DebugTextTest, SwitchAndUnreadPairs)
{
    HyDebugTextOff();
    EXPECT_EQ(HyDebugIsTextOn(), 0);
    HyDebugTextOn();
    EXPECT_EQ(HyDebugIsTextOn(), 1);
    float x = 0, y = 0;
    HyDebugGetScale(&x, &y);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 1.0f);
    int marker = 0;
    HyDebugSetUserPair(&marker, 3);
    HyDebugTextInit();
    // Both outputs start non-zero, so the checks show that the getter wrote the cleared pair.
    void* p = &marker;
    int32_t v = 1;
    HyDebugGetUserPair(&p, &v);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(HyDebugIsTextOn(), 0) << "init switches debug text off";
}
