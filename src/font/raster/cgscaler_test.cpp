// cgscaler_test.cpp -- plain scaling, the hinting scaler's settings, stem fitting cases and
// invariants of hinted "H" and "O" glyphs over the sizes the game uses
#include "font/raster/cgscaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "font/internal/font_testing.h"

namespace {

using namespace fonttest;
using Pts = std::vector<std::pair<int32_t, int32_t>>;

constexpr int32_t U = 64; // font units to design coordinates

// A hinting scaler with a single pair of standard widths, given in font units.
struct Hinting {
    explicit Hinting(int32_t hWidth = 80, int32_t vWidth = 100, int32_t upem = 1000)
        : scaler(int16_t(upem), 0, widths, 1)
    {
        widths[0][0] = hWidth * U;
        widths[0][1] = vWidth * U;
        // The member initialiser ran while widths was still all zero, and the scaler copies the
        // pair on construction. It is therefore destroyed and built again once the real widths are
        // in place.
        scaler.~CgHintingScaler();
        new (&scaler) CgHintingScaler(int16_t(upem), 0, widths, 1);
    }
    // With the default grid size of 16, sizes from 16 up snap to whole pixels (16 * 64 / 16 = 64),
    // while 8 to 15 use half pixels.
    void Size(int16_t ppem, int32_t position = 16, int32_t width = 16, int32_t offset = 0)
    {
        const int16_t size[2] = {ppem, ppem};
        const int32_t params[3] = {position, width, offset};
        scaler.SetPixelSize(size);
        scaler.SetHintParameters(params);
    }
    int32_t widths[1][2] = {};
    CgHintingScaler scaler;
};

// Covers both output modes, truncation toward zero, and elements of an unknown type, then compares
// the two scalers on the path without hints.
TEST(CgPlainScaler, ScalesEveryPointByTheSize)
{
    CgPlainScaler plain(1000);
    const int16_t size[2] = {24, 24};
    plain.SetPixelSize(size);
    CgGlyphList g(1000);
    AddContour(g, {Move(500 * U, -120 * U), Cubic(1000, 2000, -3000, 64, 640, 640), Quad(10, -10, 0, 0),
                   CgGlyphElement{7, 1000, 1000, 5, 5, 5, 5}});
    CgGlyphList out(1000);
    plain.ScaleOutline(g, &out, nullptr);
    EXPECT_EQ(g.At(0).x, 500 * U); // the input stays
    const CgGlyphElement& m = out.At(0);
    // 500 * 64 * 24 / 1000 = 768 exactly.
    EXPECT_EQ(m.x, 768);
    EXPECT_EQ(m.y, -184); // -184.32 truncated
    // The end point 640 becomes 15.36 and the second handle's y of 64 becomes 1.536; both lose
    // their fraction.
    const CgGlyphElement& c = out.At(1);
    EXPECT_EQ(std::vector<int32_t>({c.type, c.x, c.y, c.c1x, c.c1y, c.c2x, c.c2y}),
              std::vector<int32_t>({2, 15, 15, 24, 48, -72, 1}));
    EXPECT_EQ(out.At(2).c1x, 0);  // 10 * 24 / 1000
    EXPECT_EQ(out.At(3).x, 1000); // no meaning: copied unscaled
    EXPECT_EQ(out.GetContourCount(), 1u);
    // Scaling in place has to give the same elements as scaling into a separate list.
    plain.ScaleOutline(g, nullptr, nullptr);
    EXPECT_TRUE(g.Equals(out));
    // The plain scaler has no stem fitting and answers null even for an empty record.
    EXPECT_EQ(plain.FitStemHints(&g, CgStemHints()), nullptr);

    // The hinting scaler without a hint record scales the same way, per axis.
    Hinting h;
    // Unequal sizes expose swapped axes: x is 21312 * 20 / 1000 = 426.24 and y is 49728 * 30 /
    // 1000 = 1491.84, both truncated.
    const int16_t wide[2] = {20, 30};
    h.scaler.SetPixelSize(wide);
    CgGlyphList a(1000), b(1000);
    AddContour(a, {Move(333 * U, 777 * U)});
    AddContour(b, {Move(333 * U, 777 * U)});
    CgPlainScaler p2(1000);
    p2.SetPixelSize(wide);
    h.scaler.ScaleOutline(a, nullptr, nullptr);
    p2.ScaleOutline(b, nullptr, nullptr);
    EXPECT_TRUE(a.Equals(b));
    EXPECT_EQ(a.At(0).x, 426);
    EXPECT_EQ(a.At(0).y, 1491);
}

// Checks the tolerance for two em sizes, then the grids chosen for pairs of pixel size and grid
// size.
TEST(CgHintingScaler, SettingsToleranceAndGrids)
{
    EXPECT_EQ(Hinting(80, 100, 1000).scaler.GetSnapTolerance(), 320);
    // 2048 * 320 / 1000 is 655, rounded up to the next multiple of 64. For 1000 the value 320 is a
    // multiple already.
    EXPECT_EQ(Hinting(80, 100, 2048).scaler.GetSnapTolerance(), 704);
    struct Row {
        int16_t ppem;
        int32_t grid;
        CgGrid want;
    } rows[] = {{8, 16, {32, 16, -32}}, {16, 16, {64, 32, -64}}, {48, 16, {64, 32, -64}},
                {8, 64, {8, 4, -8}},    {12, 64, {8, 4, -8}},    {3, 64, {2, 1, -2}}};
    // The grid comes from ppem * 64 / grid: 48 with 16 gives 192, capped at a whole pixel; 12 with
    // 64 gives 12, lowered to 8; 3 with 64 gives 3, lowered to 2.
    for (const Row& r : rows) {
        Hinting h;
        h.Size(r.ppem, r.grid, r.grid);
        CgGlyphList g(1000);
        AddPolygon(g, {{0, 0}, {100, 0}, {100, 100}}, U);
        // An empty record, not a null one: with null, ScaleOutline takes the plain path and
        // returns before the grids are brought up to date.
        CgStemHints hints;
        h.scaler.ScaleOutline(g, nullptr, &hints);
        for (int d = 0; d < 2; ++d) {
            EXPECT_EQ(h.scaler.GetPositionGrid(d).unit, r.want.unit) << r.ppem << "/" << r.grid;
            EXPECT_EQ(h.scaler.GetPositionGrid(d).mask, r.want.mask);
            EXPECT_EQ(h.scaler.GetWidthGrid(d).half, r.want.half);
        }
    }
}

// With a null outline the stems are only scaled, not snapped to the grid, and a ghost stem keeps
// its marker width.
TEST(CgHintingScaler, FitStemHintsWithoutAnOutlineScalesTheStems)
{
    Hinting h;
    h.Size(20);
    CgStemHints hints;
    hints.AddStem(CgStem{100 * U, 30 * U}, 0);
    hints.AddStem(CgStem{100 * U, CG_GHOST_BOTTOM}, 1);
    CgStemHints* fitted = h.scaler.FitStemHints(nullptr, hints);
    ASSERT_NE(fitted, nullptr);
    EXPECT_EQ(fitted->stems[0].position, 128);
    // The edges scale to 128 and 166 (166.4 truncated), and the width is their difference.
    EXPECT_EQ(fitted->stems[0].width, 38);
    EXPECT_EQ(fitted->stems[1].width, CG_GHOST_BOTTOM);
    EXPECT_EQ(fitted->GetCount(1), 1);
    // The record returned by FitStemHints belongs to the caller.
    delete fitted;
}

// A rectangle, counter-clockwise, in font units.
void Rect(CgGlyphList& g, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    AddPolygon(g, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, U);
}

// The stem scales to 107 and the standard width to 102, which rounds to 128 on the whole-pixel
// grid. Centring that on 181 puts the lower edge at 117, which snaps to 128.
TEST(CgHinter, AStemCloseToTheStandardWidthTakesItCentred)
{
    Hinting h(80, 80);
    h.Size(20);
    CgGlyphList g(1000);
    Rect(g, 100, 0, 184, 700);
    CgStemHints hints;
    hints.AddStem(CgStem{100 * U, 84 * U}, 1);
    h.scaler.ScaleOutline(g, nullptr, &hints);
    int32_t lo = 0, hi = 0;
    h.scaler.GetFittedStem(0, &lo, &hi);
    EXPECT_EQ(lo, 128); // u = 107, standard 102: two pixels around the centre (181)
    EXPECT_EQ(hi, 256);
    // Five points, because the closing point repeats the start. The height is 700 * 64 * 20 / 1000
    // = 896.
    const std::vector<std::pair<int32_t, int32_t>> want = {{128, 0}, {256, 0}, {256, 896}, {128, 896}, {128, 0}};
    for (uint32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(g.At(i).x, want[i].first) << i;
        EXPECT_EQ(g.At(i).y, want[i].second) << i; // no horizontal stems: plainly scaled
    }
    // Far from the standard width: the width is the stem's own, rounded.
    Hinting far(80, 40);
    // A standard width of 40 scales to 51, too far from 107 to be taken. The stem's own 107 rounds
    // to 128, so the result has the same width by another route.
    far.Size(20);
    CgGlyphList g2(1000);
    Rect(g2, 100, 0, 184, 700);
    far.scaler.ScaleOutline(g2, nullptr, &hints);
    far.scaler.GetFittedStem(0, &lo, &hi);
    EXPECT_EQ(hi - lo, 128);
    EXPECT_EQ(lo % 64, 0);
}

// Only the upper edge at 184 has outline points on it; the lower edge at 100 has none, so the
// fitted stem shrinks to zero width at the upper edge's position.
TEST(CgHinter, AnEdgeWithoutPointsCollapsesOntoTheOther)
{
    Hinting h;
    h.Size(20);
    CgGlyphList g(1000);
    Rect(g, 30, 0, 184, 700); // nothing near the stem's lower edge at 100
    CgStemHints hints;
    hints.AddStem(CgStem{100 * U, 84 * U}, 1);
    h.scaler.ScaleOutline(g, nullptr, &hints);
    int32_t lo = 0, hi = 0;
    h.scaler.GetFittedStem(0, &lo, &hi);
    EXPECT_EQ(lo, 256); // 20 * 184 * 64 / 1000 = 235.5, on the grid
    EXPECT_EQ(hi, 256);
    // Point 1 is the rectangle's corner at x = 184, on the edge that does have points.
    EXPECT_EQ(g.At(1).x, 256); // the right edge follows the stem
}

// Runs the same pair of bars twice: apart, with stems at 100..150 and 300..350, and touching,
// where the second stem starts at 150, exactly where the first one ends.
TEST(CgHinter, TouchingStemsSpoilTheCleanDirection)
{
    for (bool touch : {false, true}) {
        Hinting h;
        h.Size(20);
        CgGlyphList g(1000);
        // The rectangles occupy different heights, so even in the touching case the contours do
        // not meet; only the stems' x ranges do.
        Rect(g, 100, 0, 150, 300);
        Rect(g, touch ? 150 : 300, 400, touch ? 200 : 350, 700);
        CgStemHints hints;
        hints.AddStem(CgStem{100 * U, 50 * U}, 1);
        hints.AddStem(CgStem{(touch ? 150 : 300) * U, 50 * U}, 1);
        h.scaler.ScaleOutline(g, nullptr, &hints);
        EXPECT_EQ(h.scaler.IsClean(1), !touch);
        // Direction 0 has no stems, so nothing there can touch.
        EXPECT_TRUE(h.scaler.IsClean(0));
    }
}

TEST(CgHinter, AFreePointIsInterpolatedBetweenItsEdges)
{
    // An "I": bottom bar 0..100, top bar 900..1000, and a point half-way up the left stroke.
    Hinting h(100, 100);
    // At size 10 the grid value is 40, so positions snap to half pixels. The bars scale to 0..64
    // and 576..640, which lie on that grid already.
    h.Size(10);
    CgGlyphList g(1000);
    AddPolygon(g,
               {{0, 0},
                {400, 0},
                {400, 100},
                {250, 100},
                {250, 900},
                {400, 900},
                {400, 1000},
                {0, 1000},
                {0, 900},
                {150, 900},
                {150, 500},
                {150, 100},
                {0, 100}},
               U);
    CgStemHints hints;
    hints.AddStem(CgStem{0, 100 * U}, 0);
    hints.AddStem(CgStem{900 * U, 100 * U}, 0);
    // A separate output keeps the design coordinates in g, which the last check on g relies on.
    CgGlyphList out(1000);
    h.scaler.ScaleOutline(g, &out, &hints);
    int32_t lo = 0, hi = 0;
    h.scaler.GetFittedStem(0, &lo, &hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 64);
    h.scaler.GetFittedStem(1, &lo, &hi);
    EXPECT_EQ(lo, 576);
    EXPECT_EQ(hi, 640);
    EXPECT_EQ(out.At(10).y, 320);   // 64 + (500 - 100) / 800 * 512
    EXPECT_EQ(g.At(10).y, 500 * U); // the input stays

    // At 13 pixels (a half-pixel grid) the bars land at 0..96 and 736..832: a point at 300 sits
    // a quarter of the way between the inner edges (256), not where following the lower edge
    // alone would put it (96 + 166).
    CgGlyphList low(1000);
    AddPolygon(low,
               {{0, 0},
                {400, 0},
                {400, 100},
                {250, 100},
                {250, 900},
                {400, 900},
                {400, 1000},
                {0, 1000},
                {0, 900},
                {150, 900},
                {150, 300},
                {150, 100},
                {0, 100}},
               U);
    // The bar's width of 83 rounds to 96 on the half-pixel grid. Between the inner edges at 96 and
    // 736, a quarter of the way is 96 + 640 / 4 = 256.
    h.Size(13);
    // In place this time, with the same hint record as before.
    h.scaler.ScaleOutline(low, nullptr, &hints);
    EXPECT_EQ(low.At(10).y, 256);
}

// ScaleOutline lets the exception out, whereas FitStemHints catches it and returns null. In both
// cases the scaler must stay usable for the next glyph.
TEST(CgHinter, FailuresLeaveTheOutlineAndGiveNoFittedRecord)
{
    Hinting h;
    h.Size(20);
    CgGlyphList g(1000);
    Rect(g, 100, 0, 184, 700);
    // Taken before the failing call, to prove that no point was moved.
    CgGlyphList before(g);
    CgStemHints hints;
    hints.AddStem(CgStem{100 * U, 84 * U}, 1);
    {
        FailAllocs fail(0, 1);
        EXPECT_EQ(CodeOf<CsException>([&] { h.scaler.ScaleOutline(g, nullptr, &hints); }), -1);
    }
    EXPECT_TRUE(g.Equals(before));
    {
        FailAllocs fail(0, 1); // no work buffer
        EXPECT_EQ(h.scaler.FitStemHints(&g, hints), nullptr);
    }
    // The same scaler succeeds once allocation works again, and the stem lands at 128..256 as it
    // does on a scaler that never failed.
    CgStemHints* fitted = h.scaler.FitStemHints(&g, hints);
    ASSERT_NE(fitted, nullptr);
    EXPECT_EQ(fitted->stems[0].position, 128);
    EXPECT_EQ(fitted->stems[0].width, 128);
    delete fitted;
}

TEST(CgHinter, EmptyContoursCountNoPointsInTheWorkBuffer)
{
    // 112 points in one contour and five empty contours: 20,496 bytes, just over one step.
    Hinting h;
    h.Size(20);
    CgGlyphList g(1000);
    Pts pts;
    // The points run right along y = 0 from x = 0 to 550, then back along y = 500 from 550 to 0.
    for (int32_t i = 0; i < 112; ++i)
        pts.push_back({i < 56 ? i * 10 : (111 - i) * 10, i < 56 ? 0 : 500});
    AddPolygon(g, pts, U);
    for (int i = 0; i < 5; ++i)
        g.AddContour();
    // Empty but not null, so the hinting path runs and sets up its work buffer.
    CgStemHints hints;
    h.scaler.ScaleOutline(g, nullptr, &hints);
    // 20,496 is 16 bytes more than 20,480, so the size goes up to two steps of 20,480.
    EXPECT_EQ(h.scaler.GetWorkBufferSize(), 40960);
}

// Hinted "H" and "O" over the game's sizes: stems on the grid, widths of at least one grid unit,
// points in their design order, and no curve handle beyond an edge both its anchors stay behind.
struct Glyph {
    // The same units per em as the Hinting default; the two have to agree for the expected
    // positions to hold.
    CgGlyphList outline{1000};
    CgStemHints hints;
};

Glyph LetterH()
{
    Glyph h;
    AddPolygon(h.outline,
               {{100, 0},
                {200, 0},
                {200, 330},
                {500, 330},
                {500, 0},
                {600, 0},
                {600, 700},
                {500, 700},
                {500, 410},
                {200, 410},
                {200, 700},
                {100, 700}},
               U);
    // The crossbar from y = 330 to 410 is the only stem of direction 0; the uprights at 100..200
    // and 500..600 belong to direction 1.
    h.hints.AddStem(CgStem{330 * U, 80 * U}, 0);
    h.hints.AddStem(CgStem{100 * U, 100 * U}, 1);
    h.hints.AddStem(CgStem{500 * U, 100 * U}, 1);
    return h;
}

// Builds an ellipse from four cubics, starting and ending at its rightmost point. The clockwise
// flag mirrors the y offsets, which lets an inner contour run against an outer one.
void Ellipse(CgGlyphList& g, int32_t cx, int32_t cy, int32_t rx, int32_t ry, bool clockwise)
{
    // Handle lengths are cut to whole font units before scaling by U: a radius of 300 gives 165.
    const int32_t kx = int32_t(rx * 0.5522847498), ky = int32_t(ry * 0.5522847498);
    cx *= U, cy *= U;
    const int32_t sx = rx * U, sy = ry * U, tx = kx * U, ty = ky * U;
    if (!clockwise)
        AddContour(g, {Move(cx + sx, cy), Cubic(cx + sx, cy + ty, cx + tx, cy + sy, cx, cy + sy),
                       Cubic(cx - tx, cy + sy, cx - sx, cy + ty, cx - sx, cy),
                       Cubic(cx - sx, cy - ty, cx - tx, cy - sy, cx, cy - sy),
                       Cubic(cx + tx, cy - sy, cx + sx, cy - ty, cx + sx, cy)});
    else
        AddContour(g, {Move(cx + sx, cy), Cubic(cx + sx, cy - ty, cx + tx, cy - sy, cx, cy - sy),
                       Cubic(cx - tx, cy - sy, cx - sx, cy - ty, cx - sx, cy),
                       Cubic(cx - sx, cy + ty, cx - tx, cy + sy, cx, cy + sy),
                       Cubic(cx + tx, cy + sy, cx + sx, cy + ty, cx + sx, cy)});
}

// The radii differ by 90 in x and 80 in y, so the ring is exactly as thick as the hinted stems: y
// 0..80 and 620..700, x 50..140 and 560..650.
Glyph LetterO()
{
    Glyph o;
    Ellipse(o.outline, 350, 350, 300, 350, false);
    Ellipse(o.outline, 350, 350, 210, 270, true);
    o.hints.AddStem(CgStem{0, 80 * U}, 0);
    o.hints.AddStem(CgStem{620 * U, 80 * U}, 0);
    o.hints.AddStem(CgStem{50 * U, 90 * U}, 1);
    o.hints.AddStem(CgStem{560 * U, 90 * U}, 1);
    return o;
}

// A bowl resting above a bar, its bottom handles dipping below the bar's top in the design.
Glyph BowlOnBar()
{
    Glyph b;
    AddPolygon(b.outline, {{0, 0}, {600, 0}, {600, 100}, {0, 100}}, U);
    // Both anchors sit at y = 120, above the bar's top at 100, but the handles sit at 90. A handle
    // merely scaled or moved along would stay beyond the fitted edge, which is what the handle
    // check looks for.
    AddContour(b.outline, {Move(100 * U, 120 * U), Cubic(200 * U, 90 * U, 400 * U, 90 * U, 500 * U, 120 * U),
                           Line(500 * U, 400 * U), Line(100 * U, 400 * U), Line(100 * U, 120 * U)});
    b.hints.AddStem(CgStem{0, 100 * U}, 0);
    return b;
}

int32_t CoordOf(const CgGlyphElement& e, int d) { return d == 0 ? e.y : e.x; }

// Hints one glyph at 21 pixel sizes with two parameter sets and checks rules that hold whatever
// the exact positions are. The glyph comes from a function so that each round starts from
// untouched design coordinates.
void CheckInvariants(Glyph (*make)(), const char* name)
{
    for (int16_t ppem = 8; ppem <= 48; ppem += 2) {
        for (int params = 0; params < 2; ++params) {
            const int32_t offset = params == 0 ? 0 : 16;
            Hinting h(80, 100);
            // The second set uses finer grids, differing between position and width, and a
            // non-zero output offset: at size 8 its position unit is 8 and its width unit 16,
            // where the first set has 32 for both.
            if (params == 0)
                h.Size(ppem, 16, 16, 0);
            else
                h.Size(ppem, 64, 32, 16);
            Glyph design = make();
            CgGlyphList out(1000);
            h.scaler.ScaleOutline(design.outline, &out, &design.hints);
            // Added to the failure messages to tell which glyph, size and parameter set broke a
            // rule.
            const std::string at = std::string(name) + " " + std::to_string(ppem) + "/" + std::to_string(params);
            // stems on the grid
            std::vector<std::pair<int32_t, int32_t>> edges[2];
            for (int32_t i = 0; i < design.hints.GetTotal(); ++i) {
                const int d = i < design.hints.counts[0] ? 0 : 1;
                int32_t lo = 0, hi = 0;
                h.scaler.GetFittedStem(i, &lo, &hi);
                const CgGrid& pg = h.scaler.GetPositionGrid(d);
                const CgGrid& wg = h.scaler.GetWidthGrid(d);
                EXPECT_EQ(lo % pg.unit, 0) << at;
                // Without this bound a stem collapsed to zero width would still pass the
                // multiple-of-unit check that follows.
                EXPECT_GE(hi - lo, wg.unit) << at;
                EXPECT_EQ((hi - lo) % wg.unit, 0) << at;
                const CgStem& st = design.hints.stems[i];
                // GetFittedStem reports edges without the output offset, while the placed points
                // include it. Adding it here makes both comparable in the handle check.
                edges[d].push_back({st.position, lo + offset});
                edges[d].push_back({st.position + st.width, hi + offset});
            }
            // points keep their order along each axis
            const uint32_t n = out.ContourStart(out.GetContourCount());
            for (int d = 0; d < 2; ++d) {
                std::vector<std::pair<int32_t, int32_t>> pts;
                for (uint32_t i = 0; i < n; ++i)
                    pts.push_back({CoordOf(design.outline.At(i), d), CoordOf(out.At(i), d)});
                // Sorted by design coordinate, so comparing neighbours is enough to check the
                // order of the whole glyph.
                std::sort(pts.begin(), pts.end());
                for (size_t i = 1; i < pts.size(); ++i) {
                    // Not strict: points at different design positions may land on the same
                    // coordinate at small sizes.
                    EXPECT_LE(pts[i - 1].second, pts[i].second) << at << " axis " << d;
                    // Equal design coordinates sort by their fitted value, so the comparison above
                    // cannot fail for them; they need a check of their own to show they stayed
                    // aligned.
                    if (pts[i - 1].first == pts[i].first) {
                        EXPECT_EQ(pts[i - 1].second, pts[i].second) << at;
                    }
                }
            }
            // handles stay behind the edges their anchors stay behind
            for (uint32_t i = 1; i < n; ++i) {
                const CgGlyphElement& e = out.At(i);
                // Each contour built here opens with a move, so a cubic has its start anchor in
                // the element just before it.
                if (e.type != CG_CUBIC_TO) continue;
                const CgGlyphElement& a0 = out.At(i - 1);
                const CgGlyphElement& d0 = design.outline.At(i - 1);
                const CgGlyphElement& d1 = design.outline.At(i);
                for (int d = 0; d < 2; ++d) {
                    for (const auto& [designEdge, fittedEdge] : edges[d]) {
                        const int32_t da = CoordOf(d0, d), db = CoordOf(d1, d);
                        const int32_t fa = CoordOf(a0, d), fb = CoordOf(e, d);
                        const int32_t h1 = d == 0 ? e.c1y : e.c1x, h2 = d == 0 ? e.c2y : e.c2x;
                        // An edge constrains the handles only if both anchors are on the same side
                        // of it in the design and after fitting; an edge running between the
                        // anchors demands nothing.
                        if (da >= designEdge && db >= designEdge && fa >= fittedEdge && fb >= fittedEdge) {
                            EXPECT_GE(h1, fittedEdge) << at << " element " << i;
                            EXPECT_GE(h2, fittedEdge) << at << " element " << i;
                        }
                        // The mirrored case. When both anchors lie exactly on the edge, both
                        // conditions hold and the handles must lie on it too.
                        if (da <= designEdge && db <= designEdge && fa <= fittedEdge && fb <= fittedEdge) {
                            EXPECT_LE(h1, fittedEdge) << at << " element " << i;
                            EXPECT_LE(h2, fittedEdge) << at << " element " << i;
                        }
                    }
                }
            }
        }
    }
}

TEST(CgHinter, HintedLettersKeepTheirShape)
{
    // The H exercises stems and point order on straight sides, the O adds curves whose extremes
    // lie on stem edges, and the bowl adds handles that start out beyond an edge.
    CheckInvariants(LetterH, "H");
    CheckInvariants(LetterO, "O");
    CheckInvariants(BowlOnBar, "bowl");
}

} // namespace
