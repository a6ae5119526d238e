// cellchart_test.cpp -- cell charts read from "TEXC" blocks and their lookups
#include <gtest/gtest.h>

#include "anim/sprite/cellchart.h"
#include "tools/sprite/dblkwriter.h"

namespace {

// Charts are built as bytes by the writer helpers, read back through the chart code and compared
// field by field. One test covers a well-formed chart with its lookups and setters, the other
// covers empty, misnamed and truncated blocks. Rectangles are compared exactly, which works
// because the chosen coordinates are exact in binary floating point.
void ExpectRect(const SpriteRect* r, float ua, float va, float ub, float vb)
{
    EXPECT_EQ(r->ua, ua);
    EXPECT_EQ(r->va, va);
    EXPECT_EQ(r->ub, ub);
    EXPECT_EQ(r->vb, vb);
}

TEST(CellChart, ReadsTexturesAndCells)
{
    // Id 7 appears twice, to show which texture a search finds, and the middle texture has neither
    // name nor cells.
    const DblkBytes block = DblkChart({{7, "panel", {{3, 0.0f, 0.25f, 0.5f, 0.75f}, {9, 0.5f, 0.0f, 1.0f, 0.5f}}},
                                       {8, "", {}},
                                       {7, "again", {{3, 0.125f, 0.125f, 0.125f, 0.125f}}}});
    CCellChart chart(block.data(), block.size());
    ASSERT_EQ(chart.m_iCount, 3);
    const CCellTexture* panel = CellChart_GetCellTexture(&chart, 0);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(CellTexture_GetId(panel), 7);
    EXPECT_STREQ(CellTexture_GetName(panel), "panel");
    ASSERT_EQ(panel->m_iCount, 2);
    EXPECT_EQ(CellTexture_GetCell(panel, 1)->id, 9);
    ExpectRect(CellTexture_GetCellRect(panel, 0), 0.0f, 0.25f, 0.5f, 0.75f);
    ExpectRect(CellTexture_FindCellRect(panel, 9), 0.5f, 0.0f, 1.0f, 0.5f);
    EXPECT_EQ(CellTexture_GetName(CellChart_GetCellTexture(&chart, 1)), nullptr); // empty name: none

    // The first match wins; misses give null, -1 or the zero rectangle.
    EXPECT_EQ(CellChart_FindCellTexture(&chart, 7), panel);
    EXPECT_EQ(CellChart_FindCellTextureIndex(&chart, 8), 1);
    EXPECT_EQ(CellChart_FindCellTextureIndex(&chart, 5), -1);
    EXPECT_EQ(CellChart_FindCellTexture(&chart, 5), nullptr);
    EXPECT_EQ(CellChart_GetCellTexture(&chart, 3), nullptr);
    EXPECT_EQ(CellChart_GetCellTexture(&chart, -1), nullptr);
    // The address is compared, not the values: callers can tell a miss from a real cell whose
    // rectangle is all zeros.
    EXPECT_EQ(CellTexture_FindCellRect(panel, 4), &g_SpriteZeroRect);
    EXPECT_EQ(CellTexture_GetCellRect(panel, -1), &g_SpriteZeroRect);
    EXPECT_EQ(CellTexture_GetCellRect(panel, 2), &g_SpriteZeroRect);
    EXPECT_EQ(CellTexture_GetCell(panel, 2), nullptr);
    ExpectRect(&g_SpriteZeroRect, 0, 0, 0, 0);

    CCellTexture* t = CellChart_GetCellTexture(&chart, 1);
    CellTexture_SetName(t, "named");
    CellTexture_SetId(t, 12);
    EXPECT_STREQ(CellTexture_GetName(t), "named");
    // The search reads the ids as they are now, so a changed id is found at once.
    EXPECT_EQ(CellChart_FindCellTextureIndex(&chart, 12), 1);
}

TEST(CellChart, BadBlocksLeaveWhatWasRead)
{
    // No textures: no array at all.
    const DblkBytes none = DblkChart({});
    CCellChart empty(none.data(), none.size());
    EXPECT_EQ(CellChart_GetCellTexture(&empty, 0), nullptr);

    // A scene block is not a chart.
    CCellChart chart;
    // The payload is a proper chart and only the block name differs, so the refusal must come from
    // the name check.
    const DblkBytes scene = DblkBlock("SCNE", DblkChartPayload(DblkSampleChart()));
    CDataBlockReader r;
    ASSERT_TRUE(DataBlock_Open(&r, scene.data(), scene.size()));
    EXPECT_FALSE(CellChart_Read(&chart, &r));
    EXPECT_EQ(chart.m_iCount, 0);
    EXPECT_EQ(CellChart_GetCellTexture(&chart, 0), nullptr);

    // Cut inside the second texture's name: the first stays, the third keeps its constructed values.
    DblkBytes payload = DblkChartPayload({{1, "a", {{5, 1, 2, 3, 4}}}, {2, "bbbb", {{6, 1, 1, 1, 1}}}, {3, "c", {}}});
    // The texture count takes 2 bytes; the first texture has 2 for its cell count, 4 for the id, 5
    // for the name (marker 2, length 2, one letter) and 20 for its cell, 33 in all.
    const size_t firstTexture = 2 + 2 + 4 + 5 + 20;
    // Keeps the second texture's count and id, then 6 bytes of its name: marker, length and two of
    // the four letters.
    payload.resize(firstTexture + 2 + 4 + 6);
    const DblkBytes cut = DblkBlock("TEXC", payload);
    ASSERT_TRUE(DataBlock_Open(&r, cut.data(), cut.size()));
    // One byte less than the block needs makes its payload length too large, so opening fails
    // before the chart is touched. This call uses a reader of its own and leaves r at the start.
    EXPECT_FALSE(DataBlock_LoadRecord(&chart, cut.data(), cut.size() - 1)); // refused: nothing read
    EXPECT_FALSE(CellChart_Read(&chart, &r));
    ASSERT_EQ(chart.m_iCount, 3);
    ExpectRect(CellTexture_FindCellRect(CellChart_GetCellTexture(&chart, 0), 5), 1, 2, 3, 4);
    const CCellTexture* second = CellChart_GetCellTexture(&chart, 1);
    EXPECT_EQ(CellTexture_GetId(second), 2);
    EXPECT_STREQ(CellTexture_GetName(second), "bb"); // the short name stays, terminated
    const CCellTexture* third = CellChart_GetCellTexture(&chart, 2);
    // All three textures were constructed when the array was sized, so the one never reached still
    // has its default id.
    EXPECT_EQ(CellTexture_GetId(third), -1);
    EXPECT_EQ(third->m_iCount, 0);
}

} // namespace
