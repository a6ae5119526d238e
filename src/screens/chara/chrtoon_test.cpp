// chrtoon_test.cpp -- the seats' outline presets: the table's rows, one seat or all, no renderer
#include <gtest/gtest.h>

#include "screens/chara/chrtoon.h"

namespace {

// Runs the preset entries against a renderer made afresh for each test and reads the seats' values
// straight from it. SetUp has to come first, because Seat dereferences ChrToon_Get without a null
// check. One test checks the values per kind, the other which seats a call reaches.
class OutlinePresets : public ::testing::Test {
protected:
    void SetUp() override { ChrToon_Create(); }
    void TearDown() override { ChrToon_Destroy(); }
    static ChrOutlineSeat& Seat(int32_t s) { return ChrToon_Get()->m_Outline[s]; }
};

TEST_F(OutlinePresets, EachKindsRow)
{
    const struct {
        int32_t kind;
        float depth, x, y, alpha;
    } cases[] = {
        {2, 0.25f, 0.75f, 1.1f, 0.7f},  {5, 0.25f, 0.75f, 1.1f, 0.7f},  {9, 0.25f, 0.75f, 1.1f, 0.7f},
        {3, 0.4f, 0.75f, 0.75f, 0.62f}, {7, 0.4f, 0.75f, 0.75f, 0.62f}, {6, 0.5f, 0.3f, 0.75f, 0.5f},
        {10, 0.5f, 3.5f, 3.5f, 0.5f},   {0, 0.4f, 0.75f, 0.75f, 0.7f},  {8, 0.4f, 0.75f, 0.75f, 0.7f},
        {-3, 0.4f, 0.75f, 0.75f, 0.7f}, {11, 0.4f, 0.75f, 0.75f, 0.7f},
    };
    for (const auto& c : cases) {
        // The 9.0 is a marker in a uniform outside the preset; if applying a preset rewrote the
        // whole uniform array, the last check would catch it.
        Seat(1).uniforms[CHR_OUTLINE_THRESHOLD_NORMAL] = 9.0f;
        ChrMgr_SetOutlinePreset(c.kind, 1);
        EXPECT_FLOAT_EQ(Seat(1).uniforms[CHR_OUTLINE_THRESHOLD_DEPTH], c.depth) << c.kind;
        EXPECT_FLOAT_EQ(Seat(1).widthX, c.x) << c.kind;
        EXPECT_FLOAT_EQ(Seat(1).widthY, c.y) << c.kind;
        EXPECT_FLOAT_EQ(Seat(1).alphaOffset, c.alpha) << c.kind;
        EXPECT_FLOAT_EQ(Seat(1).uniforms[CHR_OUTLINE_THRESHOLD_NORMAL], 9.0f) << "other uniforms stay";
    }
}

TEST_F(OutlinePresets, OneSeatOrAll)
{
    const struct {
        int32_t seat;
        bool changed[4];
    } cases[] = {{2, {false, false, true, false}},
                 {-1, {true, true, true, true}},
                 {7, {true, true, true, true}},
                 {0, {true, false, false, false}},
                 {3, {false, false, false, true}}};
    for (const auto& c : cases) {
        // Puts all four seats back to width 0.75, so a 3.5 can only come from the call under test.
        // For seat 2 the widths must read 0.75, 0.75, 3.5, 0.75.
        ChrMgr_SetOutlinePreset(0, -1);
        ChrMgr_SetOutlinePreset(10, c.seat);
        for (int32_t s = 0; s < 4; s++) {
            EXPECT_FLOAT_EQ(Seat(s).widthX, c.changed[s] ? 3.5f : 0.75f) << c.seat << "/" << s;
        }
    }
    // TearDown calls ChrToon_Destroy once more after this, so destroying must also work with no
    // renderer left.
    ChrToon_Destroy();
    ChrMgr_SetOutlinePreset(10, 0); // no renderer: nothing to change, nothing breaks
    EXPECT_EQ(ChrToon_Get(), nullptr);
    CChrToonRenderer own;
    // Seat 5 is out of range and means all four, so looking at the last seat is enough to tell it
    // from a single-seat call.
    ChrToon_SetOutlinePreset(&own, 6, 5);
    EXPECT_FLOAT_EQ(own.m_Outline[3].widthX, 0.3f) << "the entry on a given renderer";
}

} // namespace
