// cgoutlinedecoder_test.cpp -- value encodings as case tables, masks, the stem section, the grid
// code's offset and packed curves, blocks that end early, and the sinks' pens
#include "font/glyph/cgoutlinedecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "font/internal/font_testing.h"
#include "tools/lyn/lynwriter.h"

namespace {

using namespace fonttest;

std::vector<uint8_t> Pack(const std::vector<uint32_t>& nibbles)
{
    LynNibbles n;
    for (uint32_t v : nibbles)
        n.Put(v);
    return n.Bytes();
}

TEST(CgNibbleReader, ValueEncodings)
{
    struct Row {
        std::vector<uint32_t> nibbles;
        int32_t v;
    } vs[] = {{{3, 15}, 63}, {{4, 0}, -64}, {{8, 0, 5}, 5}, {{12, 0, 0}, -1024}, {{11, 15, 15}, 1023}, {{7, 15}, -1}},
      w12s[] = {{{3, 14, 8}, 1000}, {{15, 15, 15}, -1}, {{4, 0, 0}, -1024}, {{8, 0, 0}, -2048}, {{0, 0, 7}, 7}};
    for (const Row& r : vs) {
        const std::vector<uint8_t> b = Pack(r.nibbles);
        CgNibbleReader rd(b.data(), uint32_t(b.size()));
        EXPECT_EQ(rd.V(), r.v);
        EXPECT_EQ(rd.count, r.nibbles.size());
        LynNibbles w; // the writer's (shortest) form reads back the same
        ASSERT_TRUE(w.PutV(r.v));
        CgNibbleReader back(w.Bytes().data(), uint32_t(w.Bytes().size()));
        EXPECT_EQ(back.V(), r.v);
    }
    for (const Row& r : w12s) {
        const std::vector<uint8_t> b = Pack(r.nibbles);
        CgNibbleReader rd(b.data(), uint32_t(b.size()));
        EXPECT_EQ(rd.W12(), r.v);
        LynNibbles w;
        ASSERT_TRUE(w.PutW12(r.v));
        CgNibbleReader back(w.Bytes().data(), uint32_t(w.Bytes().size()));
        EXPECT_EQ(back.W12(), r.v);
    }
    LynNibbles w;
    EXPECT_FALSE(w.PutV(1024));
    EXPECT_FALSE(w.PutV(-1025));
    EXPECT_FALSE(w.PutW12(1024));
    const uint8_t two[1] = {0xAB};
    CgNibbleReader rd(two, 1);
    EXPECT_EQ(rd.U8(), 0xABu);
}

// Records what the decoder asks of a sink.
template <bool kGrid>
struct Log : CgPathSinkT<kGrid> {
    void HStem(int32_t p, int32_t w) override { calls.push_back("h" + std::to_string(p) + "," + std::to_string(w)); }
    void VStem(int32_t p, int32_t w) override { calls.push_back("v" + std::to_string(p) + "," + std::to_string(w)); }
    void HintMask(const uint8_t m[8], int32_t n) override
    {
        std::string s = "m";
        for (int i = 0; i < 8; ++i)
            s += std::to_string(m[i]) + (i < 7 ? "." : "");
        calls.push_back(s + "/" + std::to_string(n));
    }
    void Width(int32_t w) override { calls.push_back("w" + std::to_string(w)); }
    void MoveTo(int32_t a, int32_t b) override { calls.push_back("M" + std::to_string(a) + "," + std::to_string(b)); }
    void LineTo(int32_t a, int32_t b) override { calls.push_back("L" + std::to_string(a) + "," + std::to_string(b)); }
    void CurveTo(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f) override
    {
        calls.push_back("C" + std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c) + "," +
                        std::to_string(d) + "," + std::to_string(e) + "," + std::to_string(f));
    }
    void EndGlyph() override { calls.push_back("end"); }
    std::vector<std::string> calls;
};

// A delta block: zone byte, then the nibbles.
std::vector<uint8_t> Delta(const std::vector<uint32_t>& nibbles)
{
    std::vector<uint8_t> b = {0};
    const std::vector<uint8_t> n = Pack(nibbles);
    b.insert(b.end(), n.begin(), n.end());
    return b;
}

TEST(CgDeltaDecoder, MasksCoverOneBitPerStem)
{
    const int32_t widths[15] = {10, 20, 30};
    struct Row {
        uint32_t stems;
        uint32_t maskNibbles;
    } rows[] = {{0, 1}, {5, 2}, {64, 16}};
    for (const Row& r : rows) {
        std::vector<uint32_t> n = {0, 0, 1}; // advance 1
        if (r.stems > 0) {
            n.insert(n.end(), {0, r.stems >> 4, r.stems & 15});
            for (uint32_t i = 0; i < r.stems; ++i)
                n.insert(n.end(), {0, 1, 2}); // V 1, width code 2
        }
        n.push_back(12);
        for (uint32_t i = 0; i < r.maskNibbles; ++i)
            n.push_back(i % 2 == 0 ? 10 : 5);
        n.push_back(2);
        const std::vector<uint8_t> b = Delta(n);
        Log<false> sink;
        CgDeltaOutlineDecoder d;
        d.SetParameters(0, widths);
        EXPECT_EQ(d.Decode(b.data(), uint32_t(b.size()), sink), 1);
        const std::string& mask = sink.calls[sink.calls.size() - 2];
        std::string want = "m";
        for (uint32_t i = 0; i < 8; ++i)
            want += std::string(i * 2 + 1 < r.maskNibbles ? "165"
                                : i * 2 < r.maskNibbles   ? "160"
                                                          : "0") +
                    (i < 7 ? "." : "");
        EXPECT_EQ(mask, want + "/" + std::to_string(r.stems)) << r.stems;
        if (r.stems > 0) {
            EXPECT_EQ(sink.calls[1], "h1,30");
        }
    }
}

TEST(CgDeltaDecoder, CommandsAndLateStemCommands)
{
    const int32_t widths[15] = {7};
    // advance 1000; 1 h-stem (5, code 15 -> V 9) and 1 v-stem (6, code 0); move, lines, curves;
    // a stem command after the path: ignored, its would-be arguments read as commands.
    const std::vector<uint8_t> b = Delta({3, 14, 8, 0,  0, 1, 0, 5, 15, 0, 9, 1, 0, 1, 0, 6, 0, 7, 0,  1, 0,  2, 5, 0,
                                          3, 6,  0, 4,  8, 0, 5, 0, 6,  9, 0, 1, 0, 2, 0, 3, 0, 4, 10, 0, 1,  0, 2, 0,
                                          3, 0,  4, 11, 0, 1, 0, 2, 0,  3, 0, 4, 0, 5, 0, 6, 1, 3, 0,  7, 13, 2});
    Log<false> sink;
    CgDeltaOutlineDecoder d;
    d.SetParameters(0, widths);
    EXPECT_EQ(d.Decode(b.data(), uint32_t(b.size()), sink), 1);
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"w1000", "h5,9", "v6,7", "M1,2", "L3,0", "L0,4", "L5,6",
                                                    "C0,1,2,3,4,0", "C1,0,2,3,0,4", "C1,2,3,4,5,6", "M7,0", "end"}));
}

TEST(CgGridDecoder, OffsetAbsoluteCoordinatesAndPackedCurves)
{
    const int32_t widths[15] = {4};
    std::vector<uint8_t> b = {77};                                                // advance
    const std::vector<uint8_t> n = Pack({0,  0, 1,  2, 8, 0,                      // h-stem at 40 -> 8
                                         1,  0, 1,  2, 8, 15, 0, 9,               // v-stem at 40, width 9
                                         7,  0, 10, 2, 8,                         // move (10, 40 - 32)
                                         14, 0, 10, 2, 8, 8,  4, 2, 1, 0,         // packed, 5-bit fields of zero
                                         12, 0, 0,  2, 0, 8,  3, 0, 2, 0, 11, 15, // packed, 7-bit fields 1, 0, 1, -1
                                         2});
    b.insert(b.end(), n.begin(), n.end());
    Log<true> sink;
    CgGridOutlineDecoder d;
    d.SetParameters(32, widths);
    EXPECT_EQ(d.Decode(b.data(), uint32_t(b.size()), sink), 1);
    EXPECT_EQ(sink.calls,
              (std::vector<std::string>{"w77", "h8,4", "v40,9", "M10,8", "C10,8,10,8,10,8", "C0,0,1,0,2,-1", "end"}));
}

TEST(CgDecoders, BlocksEndingEarlyEndTheGlyph)
{
    const int32_t widths[15] = {};
    // A move and a line, then the block stops in the middle of a value.
    const std::vector<uint8_t> whole = Delta({0, 0, 1, 7, 0, 1, 0, 2, 8, 0, 3, 0, 4, 8, 0});
    CgGlyphList g(1000);
    CgOutlineCollector c(&g, nullptr);
    CgDeltaOutlineDecoder d;
    d.SetParameters(0, widths);
    EXPECT_EQ(d.Decode(whole.data(), uint32_t(whole.size()), c), 0);
    ASSERT_EQ(g.GetContourCount(), 1u);
    EXPECT_EQ(g.GetContourSize(0), 3u); // move, line, and the closing line of the ended glyph
    EXPECT_EQ(g.At(2).x, 64);
    // Nothing at all.
    Log<false> sink;
    EXPECT_EQ(d.Decode(whole.data(), 0, sink), 0);
    EXPECT_EQ(sink.calls, std::vector<std::string>{"end"});
    Log<true> grid;
    CgGridOutlineDecoder gd;
    EXPECT_EQ(gd.Decode(whole.data(), 0, grid), 0);
}

TEST(CgDecoders, MoreThan64StemsFailTheGlyphOrStayWithinTheMask)
{
    const int32_t widths[15] = {};
    std::vector<uint32_t> n = {0, 0, 1, 0, 4, 1}; // 65 horizontal stems
    for (int i = 0; i < 65; ++i)
        n.insert(n.end(), {0, 1, 0});
    n.push_back(12);
    for (int i = 0; i < 17; ++i) // (65 - 1) / 4 + 1 = 17 nibbles: one more than the buffer
        n.push_back(15);
    n.insert(n.end(), {7, 0, 1, 0, 1, 2});
    const std::vector<uint8_t> b = Delta(n);
    CgDeltaOutlineDecoder d;
    d.SetParameters(0, widths);
    CgStemHints hints;
    CgOutlineCollector collect(nullptr, &hints);
    EXPECT_EQ(d.Decode(b.data(), uint32_t(b.size()), collect), 0); // the 65th stem throws
    EXPECT_EQ(hints.GetTotal(), 64);
    Log<false> sink; // a sink that keeps no stems reads the whole mask into 8 bytes
    EXPECT_EQ(d.Decode(b.data(), uint32_t(b.size()), sink), 1);
    EXPECT_EQ(sink.calls.back(), "end");
    EXPECT_EQ(sink.calls[sink.calls.size() - 2], "M1,1");
}

TEST(CgSinks, PensClosingLinesStemsAndMasks)
{
    // Relative pen: each contour closed by one line unless it ends at its start.
    CgGlyphList g(1000);
    CgStemHints h;
    CgOutlineCollector c(&g, &h);
    c.MoveTo(10, 10);
    c.HLineTo(20);
    c.VLineTo(20);
    c.HStem(100, -21);
    c.HStem(100, -20);
    const uint8_t mask[8] = {0x80};
    c.HintMask(mask, 1);
    c.MoveTo(5, 0); // closes the first contour with a line back to (10, 10)
    c.LineTo(1, 1);
    c.LineTo(-1, -1); // back at its start: no closing line
    c.EndGlyph();
    c.Width(555);
    ASSERT_EQ(g.GetContourCount(), 2u);
    EXPECT_EQ(g.GetContourSize(0), 4u);
    EXPECT_EQ(g.At(3).type, CG_LINE_TO);
    EXPECT_EQ(g.At(3).x, 640);
    EXPECT_EQ(g.At(3).y, 640);
    EXPECT_EQ(g.GetContourSize(1), 3u);
    EXPECT_EQ(g.At(4).x, 35 * 64);        // (30, 30) + (5, 0)
    EXPECT_EQ(h.stems[0].position, 5056); // (100 - 21) * 64
    EXPECT_EQ(h.stems[0].width, -1344);
    EXPECT_EQ(h.stems[1].position, 6400);
    EXPECT_EQ(h.stems[1].width, -1280);
    ASSERT_EQ(h.masks.GetCount(), 1);
    EXPECT_EQ(h.masks.Mask(0).contour, 0);
    EXPECT_EQ(h.masks.Mask(0).element, 3);
    EXPECT_EQ(c.advanceWidth, 555);

    // The same commands without an outline put the mask at the same place.
    CgStemHints h2;
    CgOutlineCollector bare(nullptr, &h2);
    bare.MoveTo(10, 10);
    bare.HLineTo(20);
    bare.VLineTo(20);
    bare.HintMask(mask, 1);
    EXPECT_EQ(h2.masks.Mask(0).element, 3);

    // Moves only: no closing lines, one element per contour.
    CgGlyphList moves(1000);
    CgOutlineCollector m(&moves, nullptr);
    m.MoveTo(1, 1);
    m.MoveTo(2, 2);
    m.EndGlyph();
    EXPECT_EQ(moves.GetContourCount(), 2u);
    EXPECT_EQ(moves.GetContourSize(0), 1u);
    EXPECT_EQ(moves.GetContourSize(1), 1u);

    // Absolute pen of the grid family.
    CgGlyphList a(1000);
    CgGridOutlineCollector grid(&a, nullptr);
    grid.MoveTo(10, 20);
    grid.HVCurveTo(30, 40, 50, 60);  // (10, 20) -> (30, 20) -> (40, 50) -> (40, 60)
    grid.VHCurveTo(70, 80, 90, 100); // (40, 60) -> (40, 70) -> (80, 90) -> (100, 90)
    grid.HLineTo(5);
    grid.EndGlyph();
    const CgGlyphElement& hv = a.At(1);
    EXPECT_EQ(std::vector<int32_t>({hv.c1x, hv.c1y, hv.c2x, hv.c2y, hv.x, hv.y}),
              std::vector<int32_t>({30 * 64, 20 * 64, 40 * 64, 50 * 64, 40 * 64, 60 * 64}));
    const CgGlyphElement& vh = a.At(2);
    EXPECT_EQ(std::vector<int32_t>({vh.c1x, vh.c1y, vh.c2x, vh.c2y, vh.x, vh.y}),
              std::vector<int32_t>({40 * 64, 70 * 64, 80 * 64, 90 * 64, 100 * 64, 90 * 64}));
    EXPECT_EQ(a.At(3).x, 5 * 64);
    EXPECT_EQ(a.At(3).y, 90 * 64);
    EXPECT_EQ(a.GetContourSize(0), 5u); // closed back to (10, 20)
}

} // namespace
