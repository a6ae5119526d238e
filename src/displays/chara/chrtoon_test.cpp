// chrtoon_test.cpp -- the toon renderer: its values after construction, the program prefix, the
// screen split's rectangles and blocks, start-up and shut-down; the seats' outline presets: the
// table's rows, one seat or all, no renderer
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "app/sysinfo.h"
#include "displays/chara/chara.h"
#include "displays/chara/chrtoon.h"

namespace {

// Each test gets a fresh global renderer, and Seat reaches straight into its outline entries.
// OneSeatOrAll destroys the renderer itself, so ChrToon_Destroy then runs a second time in
// TearDown, with none left.
class OutlinePresets : public ::testing::Test {
protected:
    void SetUp() override { ChrToon_Create(); }
    void TearDown() override { ChrToon_Destroy(); }
    // Does not check for a null renderer, so it may only be used between ChrToon_Create and
    // ChrToon_Destroy.
    static ChrOutlineSeat& Seat(int32_t s) { return ChrToon_Get()->m_Outline[s]; }
};

TEST_F(OutlinePresets, EachKindsRow)
{
    // Kinds 2, 5 and 9 share one row, 3 and 7 another, and 6 and 10 have their own. Kinds 0 and 8
    // get the default row, as do -3 and 11 from outside the table.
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
        // 9.0 is a marker that no preset row holds. It is set again before each call, so a preset
        // that wrote this uniform would show in the last check of the loop.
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
    // Only 0 to 3 name a single seat; -1 and 7 both lie outside that range and reach all four.
    const struct {
        int32_t seat;
        bool changed[4];
    } cases[] = {{2, {false, false, true, false}},
                 {-1, {true, true, true, true}},
                 {7, {true, true, true, true}},
                 {0, {true, false, false, false}},
                 {3, {false, false, false, true}}};
    for (const auto& c : cases) {
        // Kind 0 first puts every seat back to a width of 0.75, or the 3.5 of an earlier case
        // would still stand and hide a seat that was missed.
        ChrMgr_SetOutlinePreset(0, -1);
        ChrMgr_SetOutlinePreset(10, c.seat);
        for (int32_t s = 0; s < 4; s++) {
            EXPECT_FLOAT_EQ(Seat(s).widthX, c.changed[s] ? 3.5f : 0.75f) << c.seat << "/" << s;
        }
    }
    ChrToon_Destroy();
    ChrMgr_SetOutlinePreset(10, 0); // no renderer: nothing to change, nothing breaks
    EXPECT_EQ(ChrToon_Get(), nullptr);
    CChrToonRenderer own;
    // Seat 5 is out of range and so means every seat, which is why entry 3 gets the 0.3 of kind 6.
    ChrToon_SetOutlinePreset(&own, 6, 5);
    EXPECT_FLOAT_EQ(own.m_Outline[3].widthX, 0.3f) << "the entry on a given renderer";
}

using Rect = std::array<int32_t, 4>;
// Copies the left, top, right and bottom edges into one value, so that a single EXPECT_EQ compares
// and prints the whole rectangle.
Rect RectOf(const CChrToonRenderer& t, int32_t seat)
{
    return {t.m_aRect[seat][0], t.m_aRect[seat][1], t.m_aRect[seat][2], t.m_aRect[seat][3]};
}

TEST(ToonRenderer, ValuesAfterConstructionAndTheProgramPrefix)
{
    CChrToonRenderer t(1024, 768);
    EXPECT_EQ(t.m_iFrameMode, 3);
    EXPECT_EQ(t.m_iCount, 4);
    EXPECT_EQ(t.m_iPreloadDone, 0);
    EXPECT_EQ(t.m_iSplitMode, 0);
    for (int32_t s = 0; s < 4; s++) {
        const ChrOutlineSeat& o = t.m_Outline[s];
        EXPECT_FLOAT_EQ(o.uniforms[CHR_OUTLINE_THRESHOLD_DEPTH], 0.25f);
        EXPECT_FLOAT_EQ(o.uniforms[CHR_OUTLINE_THRESHOLD_PROFILE], 0.001f);
        // The offsets are the line width in pixels divided by the render size. The same 0.75 gives
        // about 0.00073 across 1024 and about 0.00098 down 768.
        EXPECT_FLOAT_EQ(o.uniforms[CHR_OUTLINE_COORD_OFFSET_H], 0.75f / 1024.0f);
        EXPECT_FLOAT_EQ(o.uniforms[CHR_OUTLINE_COORD_OFFSET_V], 0.75f / 768.0f);
        EXPECT_FLOAT_EQ(o.uniforms[CHR_OUTLINE_FRAME_COLOR_B], 0.24f);
        EXPECT_FLOAT_EQ(o.uniforms[CHR_OUTLINE_FRAME_ALPHA_OFFSET], 0.7f);
        EXPECT_EQ(t.m_aiSeatValue[s], 4);
        EXPECT_EQ(RectOf(t, s), (Rect{0, 0, 1024, 768}));
        EXPECT_EQ(t.m_aProgram[s][2].intCount, 1) << "TexColorIDPic with the seat's int";
        EXPECT_EQ(t.m_aProgram[s][2].floatCount, CHR_OUTLINE_UNIFORMS);
    }
    // Five blocks of the render size (without GL no targets are made, their sizes are kept).
    for (const auto& b : t.m_aiBlockSize) {
        EXPECT_EQ(b[0], 1024);
        EXPECT_EQ(b[1], 768);
    }
    // The full-screen quad: (0, 0) at v 1, (W, H) at u 1, v 0.
    EXPECT_FLOAT_EQ(t.m_aQuad[1].x, 1024.0f);
    // v falls while y grows, so the edge at y 0 samples v 1 and the edge at y 768 samples v 0.
    EXPECT_FLOAT_EQ(t.m_aQuad[0].v, 1.0f);
    EXPECT_FLOAT_EQ(t.m_aQuad[3].y, 768.0f);
    EXPECT_FLOAT_EQ(t.m_aQuad[3].u, 1.0f);
    EXPECT_FLOAT_EQ(t.m_aQuad[3].v, 0.0f);
    char prefix[32];
    for (int32_t mode = 0; mode < 4; mode++) {
        // The text is 25 characters long with its newline, so the 32-byte buffer holds it and the
        // terminator.
        ChrToon_FormatPrefix(prefix, sizeof prefix, mode);
        EXPECT_EQ(std::string(prefix), "#define FRAMEMODE (0x0" + std::to_string(mode) + ")\n");
    }
}

TEST(ToonRenderer, TheSplitModesRectanglesAndTargets)
{
    // Mode 1 gives all seats the same centred strip, a quarter of the width: (1024 - 256) / 2 =
    // 384 up to 640. Mode 2 puts four such strips side by side. The unknown mode 7 is stored as
    // given but leaves full-screen rectangles.
    const struct {
        int32_t mode;
        Rect rects[4];
        bool targets[4];
    } cases[] = {
        {1, {{384, 0, 640, 768}, {384, 0, 640, 768}, {384, 0, 640, 768}, {384, 0, 640, 768}}, {1, 1, 1, 1}},
        {2, {{0, 0, 256, 768}, {256, 0, 512, 768}, {512, 0, 768, 768}, {768, 0, 1024, 768}}, {1, 1, 1, 1}},
        {0, {{0, 0, 1024, 768}, {0, 0, 1024, 768}, {0, 0, 1024, 768}, {0, 0, 1024, 768}}, {1, 1, 1, 1}},
        {7, {{0, 0, 1024, 768}, {0, 0, 1024, 768}, {0, 0, 1024, 768}, {0, 0, 1024, 768}}, {1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        // A new renderer for each case starts in mode 0, so no case inherits rectangles from the
        // one before.
        CChrToonRenderer t(1024, 768);
        t.SetSplitMode(c.mode);
        EXPECT_EQ(t.m_iSplitMode, c.mode);
        for (int32_t s = 0; s < 4; s++) {
            EXPECT_EQ(RectOf(t, s), c.rects[s]) << "mode " << c.mode << " seat " << s;
            // Block 0 is shared and seat s owns block s + 1, whose width follows the seat's
            // rectangle: 640 - 384 = 256 in mode 1.
            EXPECT_EQ(t.m_aiBlockSize[s + 1][0], c.rects[s][2] - c.rects[s][0]) << "mode " << c.mode << " seat " << s;
            EXPECT_EQ(t.m_aiBlockSize[s + 1][1], 768);
        }
        EXPECT_EQ(t.m_aiBlockSize[0][0], 1024) << "the shared block keeps the full screen";
    }
    // Mode 3: seats 0 and 1 full screen; seats 2 and 3 keep their rectangles and lose their targets.
    CChrToonRenderer t(1024, 768);
    // Mode 2 comes first so that seats 2 and 3 hold quarter strips; otherwise kept rectangles
    // could not be told from full-screen ones.
    t.SetSplitMode(2);
    t.SetSplitMode(3);
    EXPECT_EQ(RectOf(t, 0), (Rect{0, 0, 1024, 768}));
    EXPECT_EQ(RectOf(t, 1), (Rect{0, 0, 1024, 768}));
    EXPECT_EQ(RectOf(t, 2), (Rect{512, 0, 768, 768}));
    EXPECT_EQ(RectOf(t, 3), (Rect{768, 0, 1024, 768}));
    EXPECT_EQ(t.m_aiBlockSize[1][0], 1024);
    // A zero size marks the missing target of seats 2 and 3, while their rectangles are still 256
    // wide. The rectangle alone therefore does not tell whether a seat has a target.
    EXPECT_EQ(t.m_aiBlockSize[3][0], 0);
    EXPECT_EQ(t.m_aiBlockSize[4][0], 0);
    // The current mode again changes nothing (the blocks are not made again).
    t.m_aiBlockSize[2][0] = 77;
    // Making the blocks again would replace the marker 77 with 1024.
    t.SetSplitMode(3);
    EXPECT_EQ(t.m_aiBlockSize[2][0], 77);
    // A width not divisible by four: seat 3 ends at the last multiple of four.
    CChrToonRenderer odd(1023, 768);
    // 1023 / 4 is 255 in whole numbers, so seat 3 runs from 3 * 255 = 765 to 1020 and the last
    // three columns belong to no seat.
    odd.SetSplitMode(2);
    EXPECT_EQ(RectOf(odd, 3), (Rect{765, 0, 1020, 768}));
}

TEST(ToonRenderer, StartUpMakesItUnlessTheProgramStartedInTestMode)
{
    SysInfo_Create();
    char name[] = "wzsatl_corv", test[] = "-t";
    char* plain[] = {name};
    char* testMode[] = {name, test};
    SysInfo_ParseArgs(2, testMode);
    EXPECT_EQ(ChrMgr_Init(), 0);
    EXPECT_EQ(ChrToon_Get(), nullptr) << "none under -t";
    ChrMgr_SetToonSplitMode(2); // nothing to split, nothing breaks
    // Finalize returns 1 here too, although Init made no renderer.
    EXPECT_EQ(ChrMgr_Finalize(), 1);
    // The second parse, without -t, has to clear the test mode set by the first.
    SysInfo_ParseArgs(1, plain);
    EXPECT_EQ(ChrMgr_Init(), 1);
    // ASSERT stops the test here, because the lines below dereference the renderer.
    ASSERT_NE(ChrToon_Get(), nullptr);
    ChrMgr_SetToonSplitMode(1);
    EXPECT_EQ(ChrToon_Get()->m_iSplitMode, 1);
    EXPECT_EQ(ChrMgr_Finalize(), 1);
    EXPECT_EQ(ChrToon_Get(), nullptr);
    SysInfo_Destroy();
}

} // namespace
