// cgraster_test.cpp -- both rasterisers against FreeType and the documented cases: coverage,
// bi-level pixels with dropout control, flattening, sorts, styles and the renderer's pixel box
#include "font/raster/cgrasterizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <vector>

#include "font/internal/font_testing.h"
#include "font/internal/ft_testing.h"
#include "font/raster/internal/cgrasterwork.h"

namespace {

using namespace fonttest;
using Pts = std::vector<std::pair<int32_t, int32_t>>;

// Renders with a fresh cell array into a target over (-48 .. 144) pixels.
struct Rendered {
    explicit Rendered(CgGlyphList& g, int32_t flags = 9, const CgSlant* slant = nullptr,
                      const CgEmbolden* bold = nullptr)
        : target(-48, -48, 192, 192)
    {
        CgGlyphRenderer r(&cells, flags, slant, bold);
        r.Render(g, target, &box);
    }
    ClArray cells{8, 4096, 4096, 1};
    CheckedTarget target;
    CgRasterBox box = {};
};

CgGlyphList Square(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    CgGlyphList g(1000);
    AddPolygon(g, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
    return g;
}

TEST(CgCoverage, SquaresGiveFullAndHalfCoverage)
{
    CgGlyphList g = Square(0, 0, 640, 640);
    Rendered r(g);
    for (int y = -2; y < 12; ++y)
        for (int x = -2; x < 12; ++x)
            EXPECT_EQ(r.target.Get(x, y), x >= 0 && x < 10 && y >= 0 && y < 10 ? 4095 : 0) << x << "," << y;
    EXPECT_EQ(r.target.outside, 0);
    EXPECT_EQ(r.target.rewrites, 0);

    CgGlyphList shifted = Square(32, 0, 672, 640);
    Rendered s(shifted);
    for (int y = 0; y < 10; ++y) {
        EXPECT_EQ(s.target.Get(0, y), 2048);
        EXPECT_EQ(s.target.Get(10, y), 2048);
        for (int x = 1; x < 10; ++x)
            EXPECT_EQ(s.target.Get(x, y), 4095);
    }
    // A vertical edge at 64c + f over a full row: 64 * (64 - f) at its pixel.
    CgGlyphList edge = Square(64 * 3 + 20, 0, 64 * 6, 64);
    Rendered e(edge);
    EXPECT_EQ(e.target.Get(3, 0), 64 * 44);
    EXPECT_EQ(e.target.Get(4, 0), 4095);
}

TEST(CgCoverage, OverlapSaturatesAndOppositeContoursCancel)
{
    CgGlyphList same(1000);
    AddPolygon(same, {{0, 0}, {640, 0}, {640, 640}, {0, 640}});
    AddPolygon(same, {{320, 320}, {960, 320}, {960, 960}, {320, 960}});
    Rendered a(same);
    EXPECT_EQ(a.target.Get(7, 7), 4095); // winding 2: saturated, not wrapped
    EXPECT_EQ(a.target.badValues, 0);

    CgGlyphList hole(1000);
    AddPolygon(hole, {{0, 0}, {640, 0}, {640, 640}, {0, 640}});
    AddPolygon(hole, {{128, 128}, {128, 512}, {512, 512}, {512, 128}});
    Rendered b(hole);
    EXPECT_EQ(b.target.Get(4, 4), 0);
    EXPECT_EQ(b.target.Get(1, 1), 4095);
}

TEST(CgCoverage, EmptyOutlinesWriteNothing)
{
    CgGlyphList none(1000);
    Rendered a(none);
    EXPECT_EQ(a.target.writes, 0);
    EXPECT_EQ(a.box.top, -32768);
    EXPECT_EQ(a.box.left, 32767);
    EXPECT_EQ(a.box.bottom, 32767);
    EXPECT_EQ(a.box.right, -32768);
    CgGlyphList moves(1000);
    AddContour(moves, {Move(10, 10), Move(500, 500)});
    Rendered b(moves);
    EXPECT_EQ(b.target.writes, 0);
    EXPECT_EQ(b.cells.GetCount(), 0);
}

struct Polygon {
    const char* name;
    Pts points;
    int32_t tolerance; // levels of 255
};

// Shapes whose edges cross pixel boundaries at whole 1/64 positions match within a level;
// other slopes carry the rounding of every crossing to 1/64 (FreeType works at 1/256).
std::vector<Polygon> Polygons()
{
    Pts star;
    for (int i = 0; i < 5; ++i) {
        const double a = M_PI / 2 + i * 4 * M_PI / 5;
        star.push_back({int32_t(1500 + 1200 * std::cos(a)), int32_t(1500 + 1200 * std::sin(a))});
    }
    return {
        {"square", {{13, 27}, {653, 27}, {653, 667}, {13, 667}}, 1},
        {"diamond", {{640, 0}, {1280, 640}, {640, 1280}, {0, 640}}, 1},
        {"slope one half", {{0, 0}, {1280, 640}, {0, 640}}, 1},
        {"triangle", {{5, 3}, {700, 90}, {300, 650}}, 3},
        {"thin sliver", {{0, 0}, {1500, 40}, {1510, 90}}, 3},
        {"star", star, 3},
        {"clockwise", {{100, 100}, {100, 1700}, {1300, 1900}, {1250, 130}}, 3},
        {"negative", {{-900, -700}, {250, -650}, {-100, 400}}, 3},
    };
}

TEST(CgCoverage, PolygonsMatchFreeType)
{
    for (const Polygon& p : Polygons()) {
        CgGlyphList g(1000);
        AddPolygon(g, p.points);
        const Compared c = CompareWithFreeType(g);
        EXPECT_EQ(c.outside + c.rewrites, 0) << p.name;
        EXPECT_LE(c.worst, p.tolerance) << p.name;
    }
    CgGlyphList same(1000), opposite(1000);
    for (CgGlyphList* g : {&same, &opposite}) {
        AddPolygon(*g, {{0, 0}, {900, 10}, {880, 700}, {20, 650}});
        if (g == &same)
            AddPolygon(*g, {{300, 300}, {1300, 310}, {1290, 1000}, {310, 990}});
        else
            AddPolygon(*g, {{300, 300}, {310, 990}, {1290, 1000}, {1300, 310}});
        const Compared c = CompareWithFreeType(*g);
        EXPECT_LE(c.worst, 3) << (g == &same ? "same" : "opposite");
        EXPECT_EQ(c.outside + c.rewrites, 0);
    }
}

// A circle of radius r (26.6) around (cx, cy) from four cubics, or from eight quadratics.
CgGlyphList Circle(int32_t cx, int32_t cy, int32_t r, bool quadratic)
{
    CgGlyphList g(1000);
    std::vector<CgGlyphElement> e = {Move(cx + r, cy)};
    if (!quadratic) {
        const int32_t k = int32_t(r * 0.5522847498);
        e.push_back(Cubic(cx + r, cy + k, cx + k, cy + r, cx, cy + r));
        e.push_back(Cubic(cx - k, cy + r, cx - r, cy + k, cx - r, cy));
        e.push_back(Cubic(cx - r, cy - k, cx - k, cy - r, cx, cy - r));
        e.push_back(Cubic(cx + k, cy - r, cx + r, cy - k, cx + r, cy));
    } else {
        for (int i = 1; i <= 8; ++i) {
            const double a = i * M_PI / 4, m = (i - 0.5) * M_PI / 4, rc = r / std::cos(M_PI / 8);
            e.push_back(Quad(cx + int32_t(rc * std::cos(m)), cy + int32_t(rc * std::sin(m)),
                             cx + int32_t(r * std::cos(a)), cy + int32_t(r * std::sin(a))));
        }
    }
    AddContour(g, e);
    return g;
}

TEST(CgCoverage, CurvesMatchFreeTypeWithinTolerance)
{
    struct Row {
        const char* name;
        CgGlyphList g;
        bool large;        // flattened finely enough for the area to hold within 1 %
        int32_t tolerance; // levels of 255
    };
    CgGlyphList s(1000);
    AddContour(s, {Move(0, 0), Cubic(1500, 0, -300, 1200, 1200, 1200), Line(1200, 1500),
                   Cubic(-700, 1500, 1000, 300, 0, 300), Line(0, 0)});
    Row rows[] = {
        {"cubic circle", Circle(1300, 1300, 1280, false), true, 16},
        {"quadratic circle", Circle(1300, 1300, 1280, true), true, 16},
        {"S shape", std::move(s), true, 24},                       // tight turns: 32 chords are coarse there
        {"small circle", Circle(400, 400, 200, false), false, 24}, // chords of up to 1.5 pixels
    };
    for (Row& row : rows) {
        // FreeType renders the curve cut into fine chords (its own cubic flattening is coarser
        // than ours); ours flattens into at most 32 chords per curve with halvings that floor.
        const CgGlyphList fine = Fine(row.g);
        const Compared c = CompareWithFreeType(row.g, &fine);
        EXPECT_EQ(c.outside + c.rewrites, 0) << row.name;
        EXPECT_LE(c.worst, row.tolerance) << row.name;
        if (row.large) {
            EXPECT_NEAR(c.ours, c.theirs, 0.01 * c.theirs) << row.name;
        }
    }
    const CgGlyphList circle = Circle(1300, 1300, 1280, false);
    CgGlyphList copy(circle);
    EXPECT_NEAR(CompareWithFreeType(copy).ours, M_PI * 20 * 20, 0.01 * M_PI * 20 * 20);
}

TEST(CgCoverage, AContourEndingInItsFirstCellLeavesOneCell)
{
    CgGlyphList g(1000);
    AddPolygon(g, {{10, 10}, {50, 10}, {50, 50}}); // inside one pixel
    ClArray cells(8, 16, 16);
    CgCoverageRasterizer cov(&cells, nullptr, nullptr);
    cov.Rasterize(g, nullptr);
    EXPECT_EQ(cells.GetCount(), 1);
    const CgCell* c = static_cast<const CgCell*>(cells.Data());
    EXPECT_EQ(c->key, 0);
    EXPECT_EQ(c->cover, 0);
    // The triangle covers 800 of the pixel's 4096 square units.
    CheckedTarget t(-4, -4, 8, 8);
    cov.Render(t);
    EXPECT_EQ(t.Get(0, 0), 800);
}

// Each piece's area is (fxa + fxb) x (fyb - fya) / 2 rounded down, also when the product is odd and
// negative: the edge from (51, 51) down to (10, 10) adds floor(61 x -41 / 2) = -1251, the one up at
// x 51 adds 51 x 41 = 2091; the horizontal edge adds nothing.
TEST(CgCoverage, APiecesAreaIsHalvedWithAFloor)
{
    CgGlyphList g(1000);
    AddPolygon(g, {{10, 10}, {51, 10}, {51, 51}});
    ClArray cells(8, 16, 16);
    CgCoverageRasterizer cov(&cells, nullptr, nullptr);
    cov.Rasterize(g, nullptr);
    ASSERT_EQ(cells.GetCount(), 1);
    const CgCell* c = static_cast<const CgCell*>(cells.Data());
    EXPECT_EQ(c->cover, 0);
    EXPECT_EQ(c->area, 2091 - 1251);
}

// Segments a flattening emits.
struct Recorder : CgRasterWork {
    Recorder(int32_t minSplit, bool clamp) : CgRasterWork(minSplit, clamp) {}
    void Segment(int32_t x0, int32_t y0, int32_t x1, int32_t y1) override { segs.push_back({x0, y0, x1, y1}); }
    std::vector<std::vector<int32_t>> segs;
};

TEST(CgRasterWork, CurvesFlattenIntoAtMost32ChordsByTheThreshold)
{
    struct Row {
        int32_t minSplit;
        int32_t chord; // start to end of a straight cubic
        size_t segments;
    } rows[] = {
        {96, 95, 1}, {96, 96, 2}, {64, 63, 1}, {64, 64, 2}, {96, 95 * 3, 4}, {64, 64 * 1000, 32}, {96, 0, 1},
    };
    for (const Row& r : rows) {
        Recorder rec(r.minSplit, false);
        rec.FlattenCubic(ClPoint{0, 0}, ClPoint{r.chord / 3, 0}, ClPoint{2 * r.chord / 3, 0}, ClPoint{r.chord, 0});
        EXPECT_EQ(rec.segs.size(), r.segments) << r.minSplit << " " << r.chord;
        EXPECT_EQ(rec.segs.front()[0], 0);
        EXPECT_EQ(rec.segs.back()[2], r.chord);
        for (size_t i = 1; i < rec.segs.size(); ++i) // in order, joined
            EXPECT_EQ(rec.segs[i][0], rec.segs[i - 1][2]);
    }
    // A loop whose ends coincide is one degenerate chord: the control points are not looked at.
    Recorder loop(96, false);
    loop.FlattenCubic(ClPoint{0, 0}, ClPoint{5000, 5000}, ClPoint{-5000, 5000}, ClPoint{0, 0});
    EXPECT_EQ(loop.segs.size(), 1u);

    Recorder clamped(96, true), free(96, false);
    for (Recorder* r : {&clamped, &free})
        r->FlattenQuad(ClPoint{0, 0}, ClPoint{3000000, 0}, ClPoint{4000000, 64});
    EXPECT_EQ(clamped.segs.back()[2], 32767 * 64);
    EXPECT_EQ(free.segs.back()[2], 4000000);
}

// Cell keys of a row: n distinct columns that make the fast sort push one range per partition.
std::vector<int32_t> FastSortKiller(int32_t n)
{
    std::vector<int32_t> label(static_cast<size_t>(n)), rank(static_cast<size_t>(n), -1);
    for (int32_t i = 0; i < n; ++i)
        label[size_t(i)] = i;
    int32_t top = n - 1;
    rank[size_t(label[1])] = top--; // the first pivot's partner: the largest key
    for (int32_t e = n - 1; e + 1 >= 8; e -= 2) {
        const int32_t m = e / 2;
        rank[size_t(label[size_t(e)])] = top--; // second largest at the end
        rank[size_t(label[size_t(m)])] = top--; // third largest (the pivot) in the middle
        std::swap(label[size_t(m)], label[1]);
        std::swap(label[size_t(m)], label[size_t(e - 1)]);
    }
    for (int32_t i = 0; i < n; ++i)
        if (rank[size_t(i)] < 0) rank[size_t(i)] = top--;
    std::vector<int32_t> keys;
    for (int32_t i = 0; i < n; ++i)
        keys.push_back(CgKey(7, rank[size_t(i)]));
    return keys;
}

void Load(ClArray& a, const std::vector<int32_t>& keys)
{
    a.Clear();
    for (size_t i = 0; i < keys.size(); ++i)
        *static_cast<CgCell*>(a.Append()) = CgCell{keys[i], int16_t(i), 0};
}

std::vector<int32_t> Keys(ClArray& a)
{
    std::vector<int32_t> k;
    for (int32_t i = 0; i < a.GetCount(); ++i)
        k.push_back(static_cast<const CgCell*>(a.Data())[i].key);
    return k;
}

struct EqualKeyCounter : CgRasterizer {
    void OnEqualKeys(ClArray&, int32_t first, int32_t last) override { calls.push_back({first, last}); }
    void Swap(void* a, void* b) override
    {
        ++swaps;
        CgRasterizer::Swap(a, b);
    }
    std::vector<std::pair<int32_t, int32_t>> calls;
    int32_t swaps = 0;
};

TEST(CgCellSort, FastSortDeclinesAtFiftyPendingRangesAndSortCellsAgrees)
{
    ClArray a(8, 256, 256);
    for (int32_t n : {104, 106}) {
        const std::vector<int32_t> keys = FastSortKiller(n);
        std::vector<int32_t> want(keys);
        std::sort(want.begin(), want.end());
        Load(a, keys);
        const bool done = CgFastSortCells(a, 0, n);
        EXPECT_EQ(done, n == 104) << n; // 49 pending ranges are fine, the 50th declines
        if (done) {
            EXPECT_EQ(Keys(a), want);
            continue;
        }
        Load(a, keys);
        EqualKeyCounter r;
        r.SortCells(a, 0, n);
        EXPECT_EQ(Keys(a), want);
    }
}

TEST(CgCellSort, BothSortsOrderRowsThenColumnsNegativeFirst)
{
    std::mt19937 rng(4);
    ClArray a(8, 256, 256);
    for (int round = 0; round < 50; ++round) {
        std::vector<int32_t> keys;
        const int n = int(rng() % 300);
        for (int i = 0; i < n; ++i)
            keys.push_back(CgKey(int32_t(rng() % 9) - 4, int32_t(rng() % 41) - 20));
        std::vector<int32_t> want(keys);
        std::sort(want.begin(), want.end(), [](int32_t x, int32_t y) {
            return std::make_pair(x >> 16, int16_t(x)) < std::make_pair(y >> 16, int16_t(y));
        });
        Load(a, keys);
        ASSERT_TRUE(CgFastSortCells(a, 0, n));
        EXPECT_EQ(Keys(a), want);
        Load(a, keys);
        EqualKeyCounter r;
        r.SortCells(a, 0, n);
        EXPECT_EQ(Keys(a), want);
    }
    Load(a, {CgKey(2, -1), CgKey(1, 5), CgKey(2, 3)});
    EqualKeyCounter r;
    r.SortCells(a, 0, 3);
    EXPECT_EQ(Keys(a), (std::vector<int32_t>{CgKey(1, 5), CgKey(2, -1), CgKey(2, 3)}));

    Load(a, std::vector<int32_t>(20, CgKey(3, 3)));
    EqualKeyCounter same;
    same.SortCells(a, 0, 20);
    ASSERT_EQ(same.calls.size(), 1u);
    EXPECT_EQ(same.calls[0], std::make_pair(0, 19));
    EXPECT_EQ(same.swaps, 0);
    EqualKeyCounter none;
    none.SortCells(a, 0, 1);
    none.SortCells(a, 0, 0);
    EXPECT_TRUE(none.calls.empty());
}

TEST(CgStyles, SlantEmboldenAndTheRenderersChoice)
{
    EXPECT_EQ(CgSlant(0).Slant(250), 44);
    EXPECT_EQ(CgSlant(1).Slant(250), 53);
    EXPECT_EQ(CgSlant(2).Slant(250), 67);
    EXPECT_EQ(CgSlant(2).Slant(1), 0);
    EXPECT_EQ(CgSlant(2).Slant(2), 1);
    EXPECT_EQ(CgSlant(2).Slant(-250), -66);
    EXPECT_EQ(CgEmbolden(24).GetStrength(), 23);
    EXPECT_EQ(CgEmbolden(1000).GetStrength(), 960);
    EXPECT_EQ(CgEmbolden(24).GetRightExtra(), 1);

    ClArray cells(8, 16, 16);
    struct Row {
        int32_t flags;
        bool coverage;
        int32_t mode;
    } rows[] = {{9, true, 0}, {8, true, 0}, {1, false, 1}, {2, false, 2}, {3, false, 0}, {0, false, 0}};
    for (const Row& r : rows) {
        CgGlyphRenderer g(&cells, r.flags);
        EXPECT_EQ(g.UsesCoverage(), r.coverage);
        if (!r.coverage) {
            EXPECT_EQ(g.ScanlineMode(), r.mode);
        }
        CgGlyphList sq = Square(0, 0, 640, 640);
        Rendered out(sq, r.flags);
        EXPECT_EQ(out.target.Get(5, 5), r.coverage ? 4095 : 1); // coverage or bi-level pixels
    }
}

TEST(CgCoverage, EmboldenWidensUpwardEdgesAndSlantShearsByHeight)
{
    // Counter-clockwise: the right edge runs upwards and moves right by the strength.
    CgGlyphList stem = Square(128, 0, 256, 640);
    CgEmbolden bold(0);
    bold.strength = 32;
    Rendered b(stem, 9, nullptr, &bold);
    EXPECT_EQ(b.target.Get(2, 3), 4095);
    EXPECT_EQ(b.target.Get(3, 3), 4095);
    EXPECT_EQ(b.target.Get(4, 3), 2048); // half a pixel more
    EXPECT_EQ(b.box.right, 5);

    CgSlant slant(2);
    CgGlyphList tall = Square(0, 0, 64, 64 * 20);
    Rendered s(tall, 9, &slant);
    // At the top row (y = 19 * 64 + 32) the shear is about 327 units: five pixels right.
    EXPECT_EQ(s.target.Get(0, 19), 0);
    EXPECT_GT(s.target.Get(5, 19), 0);
    int32_t last = -100;
    for (int y = 0; y < 20; ++y) { // the leftmost written pixel moves right with height
        int32_t x = -10;
        while (x < 20 && s.target.Get(x, y) == 0)
            ++x;
        EXPECT_GE(x, last);
        last = x;
    }
}

} // namespace

namespace {

// The scanline rasteriser on its own, so that its controls can be switched.
struct Scanned {
    explicit Scanned(CgGlyphList& g, uint8_t stubs = 1, const CgEmbolden* bold = nullptr) : target(-48, -48, 192, 192)
    {
        CgScanlineRasterizer r(&crossings, 0, nullptr, bold);
        r.stubControl = stubs;
        r.Rasterize(g, nullptr);
        r.Render(target);
    }
    std::vector<std::pair<int32_t, int32_t>> Set(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const
    {
        std::vector<std::pair<int32_t, int32_t>> v;
        for (int32_t y = y0; y <= y1; ++y)
            for (int32_t x = x0; x <= x1; ++x)
                if (target.Get(x, y)) v.push_back({x, y});
        return v;
    }
    ClArray crossings{8, 4096, 4096, 1};
    CheckedTarget target;
};

std::vector<std::pair<int32_t, int32_t>> Block(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    std::vector<std::pair<int32_t, int32_t>> v;
    for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = x0; x <= x1; ++x)
            v.push_back({x, y});
    return v;
}

TEST(CgScanline, PixelCentresInsideAreSet)
{
    CgGlyphList sq = Square(0, 0, 640, 640);
    Scanned a(sq);
    EXPECT_EQ(a.Set(-3, -3, 13, 13), Block(0, 0, 9, 9));
    // The vertical pass only writes run ends, and only where nothing is set yet.
    EXPECT_EQ(a.target.writes, 100);
    EXPECT_EQ(a.target.rewrites, 0);

    CgGlyphList shifted = Square(32, 0, 672, 640); // column 0's centre lies on the left edge
    Scanned b(shifted);
    EXPECT_EQ(b.Set(-3, -3, 13, 13), Block(1, 0, 10, 9));

    CgEmbolden bold(24);
    Scanned c(sq, 1, &bold);
    EXPECT_EQ(c.Set(-3, -3, 13, 13), Block(0, 0, 10, 9)); // one pixel longer on the right
}

TEST(CgScanline, ThinStrokesGetDropoutPixels)
{
    // Vertical strokes between two column centres: right of the first centre (36 .. 56) and
    // left of the second (70 .. 90); either way the pixel left of the gap is set. The stroke's
    // two edges also meet as stub pairs on its first and last centre line (the ends turn back
    // within a pixel there): without stub control those rows get their pixel too.
    for (int32_t x0 : {36, 70}) {
        CgGlyphList g = Square(x0, 0, x0 + 20, 640);
        Scanned s(g), plain(g, 0);
        EXPECT_EQ(s.Set(-3, -3, 13, 13), Block(0, 1, 0, 8)) << x0;
        EXPECT_EQ(plain.Set(-3, -3, 13, 13), Block(0, 0, 0, 9)) << x0;
    }
    // A horizontal stroke between two row centres is caught by the vertical pass: the lower row.
    CgGlyphList h = Square(0, 36, 640, 56);
    Scanned a(h), plain(h, 0);
    EXPECT_EQ(a.Set(-3, -3, 13, 13), Block(1, 0, 8, 0));
    EXPECT_EQ(plain.Set(-3, -3, 13, 13), Block(0, 0, 9, 0));
    // ... unless the upper row is set already.
    CgGlyphList both = Square(0, 36, 640, 56);
    AddPolygon(both, {{0, 70}, {640, 70}, {640, 200}, {0, 200}});
    Scanned b(both, 0);
    EXPECT_EQ(b.Set(-3, -3, 13, 13), Block(0, 1, 9, 2));
}

TEST(CgScanline, StubPairsSetNoDropoutPixel)
{
    // A wide triangle whose apex just touches the centre line of row 0 (y = 32).
    CgGlyphList tip(1000);
    AddPolygon(tip, {{-600, -600}, {840, -600}, {120, 40}});
    Scanned with(tip, 1), without(tip, 0);
    EXPECT_TRUE(with.Set(-10, 0, 13, 0).empty());
    EXPECT_EQ(without.Set(-10, 0, 13, 0), Block(1, 0, 1, 0)); // the dropout pixel stub control avoids
    EXPECT_EQ(with.Set(-12, -8, 14, -1), without.Set(-12, -8, 14, -1));
}

TEST(CgScanline, SixtyFiveCrossingsInOnePixelThrow)
{
    CgGlyphList g(1000);
    for (int32_t i = 0; i < 33; ++i)
        AddPolygon(g, {{i, 0}, {i + 1, 0}, {i + 1, 64}, {i, 64}}); // 66 crossings on row 0's centre in pixel 0
    ClArray crossings(8, 4096, 4096, 1);
    CgScanlineRasterizer r(&crossings, 0, nullptr, nullptr);
    r.Rasterize(g, nullptr);
    CheckedTarget t(-8, -8, 16, 16);
    EXPECT_EQ(CodeOf<CgException>([&] { r.Render(t); }), -1);

    CgGlyphList ok(1000);
    for (int32_t i = 0; i < 32; ++i)
        AddPolygon(ok, {{i, 0}, {i + 1, 0}, {i + 1, 64}, {i, 64}});
    r.Rasterize(ok, nullptr);
    r.Render(t); // 64 fit
}

TEST(CgScanline, AgreesWithFreeTypeMonoOnShapesWithoutDropouts)
{
    std::vector<CgGlyphList> shapes;
    for (const Pts& p : std::vector<Pts>{
             {{13, 27}, {653, 27}, {653, 667}, {13, 667}},
             {{100, 50}, {1700, 300}, {1500, 1500}, {300, 1800}, {-200, 900}},
             {{-700, -450}, {900, -300}, {1000, 1100}, {-500, 1300}},
             {{0, 10}, {2000, 10}, {2000, 1210}, {1000, 700}, {0, 1210}},
         }) {
        shapes.emplace_back(1000);
        AddPolygon(shapes.back(), p);
    }
    shapes.push_back(Circle(1310, 1290, 1270, false));
    shapes.push_back(Circle(1310, 1290, 1270, true));
    for (CgGlyphList& g : shapes) {
        // FreeType renders the exact outline (curves cut finely); a pixel may only differ when
        // its centre lies within 3/64 pixel of that outline, where rounding to 1/64 decides.
        const CgGlyphList fine = Fine(g);
        Scanned s(g);
        const std::vector<int> ft = FtMono(fine, -20, -20, 80, 80);
        int32_t differ = 0, unclear = 0;
        for (int32_t y = 0; y < 80; ++y) {
            for (int32_t x = 0; x < 80; ++x) {
                if ((s.target.Get(x - 20, y - 20) != 0) == (ft[size_t(y * 80 + x)] != 0)) continue;
                if (DistanceToOutline(fine, (x - 20) * 64 + 32, (y - 20) * 64 + 32) < 3)
                    ++unclear;
                else
                    ++differ;
            }
        }
        EXPECT_EQ(differ, 0);
        EXPECT_LE(unclear, 3);
    }
}

TEST(CgRenderer, EveryPixelWrittenLiesInTheBoxItReports)
{
    CgSlant slant(2);
    CgEmbolden bold(24);
    std::vector<CgGlyphList> shapes;
    shapes.push_back(Circle(1310, 1290, 1270, false));
    shapes.push_back(Square(36, 0, 56, 640)); // dropout pixels
    shapes.push_back(Square(0, 36, 640, 56));
    shapes.emplace_back(1000);
    AddPolygon(shapes.back(), {{-600, -600}, {840, -600}, {120, 40}});
    for (CgGlyphList& g : shapes) {
        for (int32_t flags : {9, 1}) {
            for (int style = 0; style < 4; ++style) {
                const CgSlant* s = style & 1 ? &slant : nullptr;
                const CgEmbolden* b = style & 2 ? &bold : nullptr;
                // First the box, then a render into a target that refuses writes outside it.
                ClArray cells(8, 4096, 4096, 1);
                CheckedTarget probe(-48, -48, 192, 192);
                CgRasterBox box = {};
                CgGlyphRenderer(&cells, flags, s, b).Render(g, probe, &box);
                CheckedTarget t(-48, -48, 192, 192);
                t.ExpectBox(box);
                CgGlyphRenderer(&cells, flags, s, b).Render(g, t);
                EXPECT_GT(t.writes, 0);
                EXPECT_EQ(t.outside, 0) << flags << " style " << style;
            }
        }
    }
}

} // namespace
