// fontprint_test.cpp -- the text printer: character cells, layout (alignment, column limit, wrap,
// reveal), control codes, batches per glyph page, the vertices queued, measuring, the printer's
// state and its glyph banks
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/hyenv.h"
#include "graphics/hytexture.h"
#include "graphics/testkit/objects_testing.h"
#include "render/layers/drawlayer.h"
#include "render/renderlinks.h"
#include "render/text/fontprint.h"
#include "tools/databank/banktestkit.h"
#include "tools/dds/ddswriter.h"

namespace {

// The tests set the printer's fields directly and pass it to FontPrint_Draw, so they need neither
// FontPrint_Init nor draw layers. Vertices and batches are then read back from the environment's
// recorded primitives.
struct FontDraw : ::testing::Test {
    FontDraw()
    {
        HySetCurrentEnv(&env);
        p.m_iReady = 1;
        p.m_iLayer = -1; // the current environment
        // Four separate sets let a batch's textureSet pointer tell which font it was drawn with.
        for (int i = 0; i < FONTPRINT_FONTS; i++) {
            p.m_pGlyphSets[i] = &sets[i];
        }
    }
    // The current environment is a global pointer to this fixture's member, so it is cleared here,
    // before the members are destroyed.
    ~FontDraw() override { HySetCurrentEnv(nullptr); }
    // Draws and returns the glyphs' vertices over all batches.
    std::vector<HyPrimVertex> Glyphs(const std::string& text, float x = 0, float y = 0, float width = 65536.0f,
                                     int32_t* result = nullptr)
    {
        // Earlier primitives are dropped so that the count below and back() concern this text
        // alone. References obtained from Batches() do not outlive this call.
        env.m_prims.clear();
        const int32_t r = FontPrint_Draw(&p, x, y, width, text.c_str());
        if (result != nullptr) {
            *result = r;
        }
        std::vector<HyPrimVertex> v;
        // An EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a
        // value.
        EXPECT_EQ(env.m_prims.size(), 1u) << "one primitive per text";
        // Flattening the batches in order puts glyph g at vertices 4g to 4g+3, whatever page or
        // font it came from.
        for (const HyPrimBatch& b : env.m_prims.back().batches) {
            v.insert(v.end(), b.vertices.begin(), b.vertices.end());
        }
        return v;
    }
    const std::vector<HyPrimBatch>& Batches() { return env.m_prims.back().batches; }
    HyEnv env;
    HyTexture sets[FONTPRINT_FONTS];
    CFontPrint p;
};

const std::string kFull = "\x82\xA0"; // one full-width character (row 15)

} // namespace

TEST(FontPrint, CharacterCells)
{
    // Half-width cells run 64 to a row from 0x20: 0xA1 - 0x20 = 129 gives row 2, column 1.
    // Full-width cells run 32 to a row from trail byte 0x40: 0x81 0xFC is 188 cells on, so 5 rows
    // below row 3 at column 28. User-area rows 247 to 282 include rows 251 to 256 of lead byte
    // 0xF0, so the row alone does not tell the kind.
    const struct {
        std::vector<uint8_t> bytes;
        int32_t kind, column, row;
    } cases[] = {
        {{'A'}, 0, 33, 0},         {{0x7F}, 0, 31, 1},         {{0xA1}, 0, 1, 2},         {{0x81, 0x40}, 1, 0, 3},
        {{0x81, 0xFC}, 1, 28, 8},  {{0x87, 0x40}, 1, 0, 25},   {{0x88, 0x9F}, 1, 31, 28}, {{0x9F, 0xFC}, 1, 28, 169},
        {{0xE0, 0x40}, 1, 0, 170}, {{0xFA, 0x40}, 1, 0, 234},  {{0xF0, 0x40}, 1, 0, 251}, {{0xF0, 0xFC}, 1, 28, 256},
        {{0xF4, 0x40}, 2, 0, 247}, {{0xF9, 0xFC}, 2, 28, 282}, {{0x85, 0x40}, -1, 0, 0},  {{0x80}, -1, 0, 0},
        {{0xEB, 0x40}, -1, 0, 0},  {{0x81, 0x00}, -1, 0, 0}, // a lead byte without its trail
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> b = c.bytes;
        // The terminator gives a lone byte a zero as its trail, as at the end of a C string, and
        // makes b[1] readable in the messages below.
        b.push_back(0);
        int32_t column = 0, row = 0;
        EXPECT_EQ(CFontPrint::MapChar(b.data(), &column, &row), c.kind) << int(b[0]);
        // For kind -1 the zeros in the table are fillers; what the cell holds then is not checked.
        if (c.kind >= 0) {
            EXPECT_EQ(column, c.column) << int(b[0]) << " " << int(b[1]);
            EXPECT_EQ(row, c.row) << int(b[0]) << " " << int(b[1]);
        }
    }
}

TEST_F(FontDraw, EmptyTextIsOnePrimitiveWithoutVertices)
{
    int32_t r = 0;
    // Even without glyphs the primitive is opened and closed, and the result is 1 because no
    // character remained.
    EXPECT_TRUE(Glyphs("", 0, 0, 65536.0f, &r).empty());
    EXPECT_EQ(r, 1);
    EXPECT_EQ(env.m_prims[0].closed, 1);
    p.m_iReady = 0;
    // Called directly because Glyphs expects one primitive, which a printer that is not ready need
    // not produce.
    EXPECT_EQ(FontPrint_Draw(&p, 0, 0, 65536.0f, "A"), 0);
}

TEST_F(FontDraw, GlyphQuadsDepthColoursAndState)
{
    // The starting flags differ from what the draw uses: the recorded primitive must show 0x841,
    // with 0x800 added, and the attribute must read 0x41 again afterwards.
    env.GetAttr()->m_uFlags = 0x41;
    env.GetAttr()->m_depthWriteOff[0] = 1;
    env.GetAttr()->m_depthWriteOff[2] = 1;
    p.m_top = {1, 0, 0, 1};
    p.m_bottom = {0, 0, 1, 0.5f};
    const std::vector<HyPrimVertex> v = Glyphs("A" + kFull, 100, 200);
    ASSERT_EQ(v.size(), 8u);
    const HyPrimTrace& rec = env.m_prims[0];
    EXPECT_EQ(rec.format, 3);
    EXPECT_EQ(rec.translucent, 1);
    EXPECT_EQ(rec.modeBitsLo, 1);
    EXPECT_EQ(rec.attr.m_uFlags, 0x841u);
    // With m_fDepth 0 the depth comes from the priority, here the default 5000, and appears both
    // in the matrix translation and in the vertices. An explicit depth, as at the end of this
    // test, goes into the vertices alone and leaves the translation 0.
    EXPECT_NEAR(rec.envMatrix.m[14], -1.51f, 1e-6f);
    // half-width 'A': 16 wide (half of the 32 cell), 32 high; top-left, top-right, bottom-left, bottom-right
    const float xy[4][2] = {{100, 200}, {116, 200}, {100, 232}, {116, 232}};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(v[size_t(i)].x, xy[i][0]) << i;
        EXPECT_EQ(v[size_t(i)].y, xy[i][1]) << i;
        EXPECT_NEAR(v[size_t(i)].z, -1.51f, 1e-6f);
    }
    EXPECT_EQ(v[0].colour, 0xFFFF0000u);
    EXPECT_EQ(v[1].colour, 0xFFFF0000u);
    // Colours are packed with alpha in the top byte and fractions are cut: 0.5 x 255 = 127.5
    // becomes 0x7F.
    EXPECT_EQ(v[2].colour, 0x7F0000FFu);
    EXPECT_EQ(v[0].u, 33.0f / 64.0f);
    EXPECT_EQ(v[1].u, 34.0f / 64.0f);
    EXPECT_EQ(v[0].v, 0.0f);
    EXPECT_EQ(v[2].v, 1.0f / 64.0f);
    // the full-width character: advanced by half of 28 (cell 32, margin -4), 32 wide, u in 32nds
    EXPECT_EQ(v[4].x, 114.0f);
    // The quads overlap by 2: the half-width glyph ends at 116 while this one starts at 114,
    // because the negative margin shortens the advance but not the quad.
    EXPECT_EQ(v[5].x, 146.0f);
    EXPECT_EQ(v[4].u, float(0xA0 % 32) / 32.0f);
    // the printer's state is put back; the depth flags' change stays
    EXPECT_EQ(env.GetAttr()->m_uFlags, 0x41u);
    EXPECT_EQ(env.GetMatrix()->m[14], 0.0f);
    EXPECT_EQ(env.GetAttr()->m_depthWriteOff[2], 0);
    EXPECT_EQ(env.GetAttr()->m_depthWriteOff[1], 1);

    p.m_fDepth = -2.5f;
    EXPECT_EQ(Glyphs("A")[0].z, -2.5f);
    EXPECT_EQ(env.m_prims[0].envMatrix.m[14], 0.0f);
}

TEST_F(FontDraw, RevealWidthCutsTheLastGlyph)
{
    int32_t r = 0;
    // Reveal is counted in full-width characters: two whole glyphs use 2.0 and the third gets the
    // remaining 0.5.
    std::vector<HyPrimVertex> v = Glyphs(kFull + kFull + kFull, 0, 0, 2.5f, &r);
    ASSERT_EQ(v.size(), 12u);
    EXPECT_EQ(r, 1) << "nothing followed";
    EXPECT_EQ(v[9].x - v[8].x, 16.0f); // half of 32
    // The texture span shrinks along with the quad, so the glyph is clipped at its right side
    // rather than squeezed.
    EXPECT_EQ(v[9].u - v[8].u, 0.5f / 32.0f);
    Glyphs(kFull + kFull + kFull + "A", 0, 0, 2.5f, &r);
    // The same cut now returns 0, because a character follows the one at which the width ran out.
    EXPECT_EQ(r, 0);

    // A zero width still queues the first glyph, as a quad with no width, and then stops with a
    // character remaining.
    v = Glyphs(kFull + kFull, 0, 0, 0.0f, &r);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[1].x, v[0].x);
    EXPECT_EQ(r, 0);

    // a new line in newline mode 1 moves nothing but uses up 1.0
    p.m_iNewlineMode = 1;
    v = Glyphs("A\nB", 0, 0, 1.0f, &r);
    EXPECT_EQ(v.size(), 4u);
    EXPECT_EQ(r, 0);
    v = Glyphs("A\nB");
    EXPECT_EQ(v[4].y, 0.0f);
    EXPECT_EQ(v[4].x, 14.0f);
    p.m_iNewlineMode = 0;
    // The literal is split because B is a hexadecimal digit and would otherwise be read as part of
    // the escape. Other literals in these tests are split for the same reason.
    v = Glyphs("A\x1F"
               "B");
    EXPECT_EQ(v[4].y, 34.0f); // 32 + margin 2
    EXPECT_EQ(v[4].x, 0.0f);
}

TEST_F(FontDraw, Alignment)
{
    p.m_iHAlign = 2;
    EXPECT_EQ(Glyphs("abcd", 500, 0)[0].x, 440.0f); // 500 - 4 x 28 x 0.5 - 4
    p.m_iHAlign = 1;
    EXPECT_EQ(Glyphs("abcd", 500, 0)[0].x, 470.0f); // 500 - 4 x 28 x 0.25 + (-4 / 2)
    p.m_iVAlign = 2;
    // The margin after the last line is given back, so the block ends exactly at y: the second
    // line starts at 234 + 34 = 268 and ends at 300.
    EXPECT_EQ(Glyphs("ab\ncd", 0, 300)[0].y, 234.0f); // 300 - 2 x 34 + 2
    p.m_iVAlign = 1;
    // The two lines cover 32 + 34 = 66, from 267 to 333, which centres them on 300.
    EXPECT_EQ(Glyphs("ab\ncd", 0, 300)[0].y, 267.0f); // 300 - 2 x 34 x 0.5 + 1
}

TEST_F(FontDraw, ColumnLimitShrinksOrWraps)
{
    // Twenty half-width columns against a limit of 10 scale the text horizontally by 0.5.
    p.m_iColumnLimit = 10;
    const std::string twenty(20, 'x');
    std::vector<HyPrimVertex> v = Glyphs(twenty);
    EXPECT_EQ(v[1].x - v[0].x, 8.0f);  // trunc(32 x 0.5 x 0.5)
    EXPECT_EQ(v[4].x, 7.0f);           // advance 28 x 0.5 / 2
    EXPECT_EQ(v[2].y - v[0].y, 32.0f); // height unchanged
    p.m_iHAlign = 2;
    // Alignment uses the shrunken advance of 14, not 28; otherwise the text would start too far
    // left.
    EXPECT_EQ(Glyphs(twenty, 500, 0)[0].x, 500.0f - 20 * 14 * 0.5f - 4);

    p.m_iHAlign = 0;
    p.m_iOverflow = 1;
    // 38 half-width columns are 19 full-width characters. The counts below pin where the wrap
    // falls: the first line breaks after 18, later lines hold up to 19, and 18 + 19 + 3 = 40.
    p.m_iColumnLimit = 38;
    std::string text;
    for (int i = 0; i < 40; i++) {
        text += kFull;
    }
    v = Glyphs(text);
    ASSERT_EQ(v.size(), 160u);
    std::vector<int> perLine(3, 0);
    for (size_t g = 0; g < 40; g++) {
        // A line is 34 high (cell 32 plus margin 2), so dividing the glyph's top edge by it gives
        // the line index.
        perLine[size_t(v[g * 4].y / 34.0f)]++;
    }
    EXPECT_EQ(perLine[0], 18);
    EXPECT_EQ(perLine[1], 19);
    EXPECT_EQ(perLine[2], 3);
}

TEST_F(FontDraw, UserAreaCharactersFollowThePreviousWidth)
{
    const std::string user = "\xF4\x40";
    // A user-area character has no width of its own: after a half-width one it is drawn 16 wide
    // and advances 14, so the last letter starts at 14 + 14 = 28.
    std::vector<HyPrimVertex> v = Glyphs("A" + user + "B");
    EXPECT_EQ(v[5].x - v[4].x, 16.0f); // half width
    EXPECT_EQ(v[8].x, 28.0f);          // and half an advance
    // With nothing before it, the user-area character counts as full-width: 32 wide with an
    // advance of 28.
    v = Glyphs(user + "B");
    EXPECT_EQ(v[1].x - v[0].x, 32.0f);
    EXPECT_EQ(v[4].x, 28.0f);
}

TEST_F(FontDraw, InvalidByteOrCutCodeEndsTheText)
{
    int32_t r = 0;
    // 0x85 maps to no cell and stops the walk, so the letters after it are not drawn. The result
    // is still 1, since this counts as the end of the text rather than a reveal cut.
    EXPECT_EQ(Glyphs("AB\x85"
                     "CD",
                     0, 0, 65536.0f, &r)
                  .size(),
              8u);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(Glyphs("AB\x19u").size(), 8u); // code 25 without its bytes
    EXPECT_EQ(Glyphs("A\x1A"
                     "u_FF")
                  .size(),
              4u);                         // code 26 cut short
    EXPECT_EQ(Glyphs("A\x81").size(), 4u); // a lead byte at the end
}

TEST_F(FontDraw, PagesMakeBatchesAndRowsPastTheLastPageUseEntryZero)
{
    // 'A' page 0, 0x90 0x40 row 74 page 1, 'B' page 0
    Glyphs("A\x90\x40"
           "B");
    // A page change starts a new batch, and the return to page 0 does not join the first one,
    // which keeps the glyphs in text order.
    ASSERT_EQ(Batches().size(), 3u);
    EXPECT_EQ(Batches()[0].textureIndex, 0);
    EXPECT_EQ(Batches()[1].textureIndex, 1);
    EXPECT_EQ(Batches()[1].vertices[0].v, 74.0f / 64.0f - 1.0f);
    EXPECT_EQ(Batches()[2].textureIndex, 0);
    for (const HyPrimBatch& b : Batches()) {
        EXPECT_EQ(b.textureSet, &sets[0]);
    }
    // row 256 (0xF0 0xE0) and row 257 (0xF1 0x40): page 4, entry 0
    Glyphs("\xF0\xE0\xF1\x40");
    // Rows 256 and 257 lie on page 256 / 64 = 4, which falls back to entry 0. Both glyphs share
    // that entry and so one batch, while v is still taken relative to page 4, giving 1/64 for row
    // 257.
    ASSERT_EQ(Batches().size(), 1u);
    EXPECT_EQ(Batches()[0].textureIndex, 0);
    EXPECT_EQ(Batches()[0].vertices[0].v, 0.0f);
    EXPECT_EQ(Batches()[0].vertices[4].v, 257.0f / 64.0f - 4.0f);
}

TEST_F(FontDraw, LongTextsGoOutInBoundedParts)
{
    const std::string text(300, 'x');
    const std::vector<HyPrimVertex> v = Glyphs(text);
    EXPECT_EQ(v.size(), 1200u);
    // All 300 glyphs use one page, so the split comes from the size of a part and not from a page
    // change.
    EXPECT_GT(Batches().size(), 1u);
    // The last glyph's right edge shows that the pen position carries on across the parts.
    EXPECT_EQ(v.back().x, 299 * 14.0f + 16.0f);
}

TEST_F(FontDraw, ControlCodes)
{
    // 30 '2': palette entry 1 (red); '0': the printer's own colours
    EXPECT_EQ(Glyphs("\x1E"
                     "2abc")[0]
                  .colour,
              0xFFFF0000u);
    EXPECT_EQ(Glyphs("\x1E"
                     "0abc")[0]
                  .colour,
              0xFFFFFFFFu);
    EXPECT_EQ(Glyphs("\x1E"
                     "Zab")[0]
                  .colour,
              0xFF7F7F00u); // entry 41, 'Z'
    p.m_top.a = 0.5f;
    EXPECT_EQ(Glyphs("\x1E"
                     "2a")[0]
                  .colour,
              0x7FFF0000u)
        << "the printer's alpha multiplies";
    p.m_top.a = 1.0f;
    // 26: hexadecimal, top only; 25: ninths, both
    std::vector<HyPrimVertex> v = Glyphs("\x1Au_ff000080_A");
    // The code gives red, green, blue, alpha while the vertex holds alpha first, so ff000080
    // becomes 0x80FF0000.
    EXPECT_EQ(v[0].colour, 0x80FF0000u);
    EXPECT_EQ(v[2].colour, 0xFFFFFFFFu);
    v = Glyphs("\x19x_9009_A\x1E"
               "0B");
    // A selector other than u or d colours both edges; 9009 is red 9/9, green 0, blue 0, alpha
    // 9/9.
    EXPECT_EQ(v[0].colour, 0xFFFF0000u);
    EXPECT_EQ(v[3].colour, 0xFFFF0000u);
    // Palette code 0 also ends a colour set by code 25 and returns to the printer's own.
    EXPECT_EQ(v[4].colour, 0xFFFFFFFFu);
    // 28 and 29: the next character small, raised or lowered
    v = Glyphs("\x1C"
               "A"
               "\x1D"
               "A"
               "A");
    // A small character is two thirds of its size and centred in its cell: (16 - 10.67) / 2 = 2.67
    // on the left. Code 29 puts the missing third of the height above it, 32 / 3 = 10.67.
    EXPECT_NEAR(v[1].x - v[0].x, 16.0f * 2 / 3, 1e-4f);
    EXPECT_NEAR(v[0].x, 16.0f / 6, 1e-4f);
    EXPECT_NEAR(v[4].y, 32.0f / 3, 1e-4f);
    // Codes 28 and 29 hold for one character, so the third is full size again.
    EXPECT_EQ(v[9].x - v[8].x, 16.0f);
    // 27: slant kept by the printer
    v = Glyphs("\x1B"
               "5A");
    EXPECT_EQ(p.m_iSlant, 16);         // 5 x 0.1 x 32
    EXPECT_EQ(v[0].x - v[2].x, 16.0f); // top edge 8 right, bottom edge 8 left
    p.m_iSlant = 0;
    // 24: the font changes from the next character on and stays
    Glyphs("A\x18"
           "2B");
    ASSERT_EQ(Batches().size(), 2u);
    EXPECT_EQ(Batches()[0].textureSet, &sets[0]);
    // The digit is the font number plus one, so 2 selects set 1; the change of set alone starts a
    // new batch.
    EXPECT_EQ(Batches()[1].textureSet, &sets[1]);
    EXPECT_EQ(p.m_iFont, 1);
    Glyphs("A\x18"
           "4");
    EXPECT_EQ(p.m_iFont, 1) << "a pending font without a character is dropped";
    Glyphs("\x18"
           "9A");
    EXPECT_EQ(p.m_iFont, 3) << "clamped";
}

TEST_F(FontDraw, MissingGlyphSetDrawsNothing)
{
    p.m_pGlyphSets[0] = nullptr;
    int32_t r = 0;
    // The text is still walked to its end and its primitive recorded, so the result stays 1
    // although no quad is queued.
    EXPECT_TRUE(Glyphs("ABC", 0, 0, 65536.0f, &r).empty());
    EXPECT_EQ(r, 1);
}

TEST(FontPrint, Measuring)
{
    // Columns count half-width cells of the widest line. Reveal sums the whole text: 0.5 per
    // half-width character, 1.0 per full-width character or new line, so the two-line case gives
    // 0.5 + 0.5 + 1.0 + 0.5 = 2.5. A user-area character adds 1.0 there even where it takes one
    // column.
    const struct {
        std::string text;
        int32_t columns, lines;
        float reveal;
    } cases[] = {
        {"", 0, 1, 0.0f},
        {"ab" + kFull, 4, 1, 2.0f},
        {"ab\nc", 2, 2, 2.5f},
        {"\x1E"
         "2abc",
         3, 1, 1.5f},
        {"\x1Au_ff000080_a", 1, 1, 0.5f},
        {"a\xF4\x40", 2, 1, 1.5f},        // user area after half-width: 1 column
        {kFull + "\xF4\x40", 4, 1, 2.0f}, // after full-width: 2
        {"ab\x85"
         "cdef",
         2, 1, 3.5f}, // the walk ends; the sum counts 0x85 and c as one unit
    };
    for (const auto& c : cases) {
        int32_t columns = 0, lines = 0;
        // This form takes plain text and needs no printer, unlike the formatted ones checked
        // below.
        FontPrint_MeasureText(c.text.c_str(), &columns, &lines);
        EXPECT_EQ(columns, c.columns) << c.text;
        EXPECT_EQ(lines, c.lines) << c.text;
    }
    EXPECT_EQ(FontPrint_Measure("ab"), -1) << "no printer";
    EXPECT_EQ(FontPrint_GetRevealLength("ab"), -1.0f);
    hytest::ObjectManagerScope objects; // the layers' targets are deleted with it
    DrawLayer_Create();
    ASSERT_EQ(FontPrint_Init(), 1);
    for (const auto& c : cases) {
        EXPECT_EQ(FontPrint_GetRevealLength("%s", c.text.c_str()), c.reveal) << c.text;
    }
    EXPECT_EQ(FontPrint_Measure("%s%s", "ab", kFull.c_str()), 4);
    EXPECT_EQ(FontPrint_MeasureLines("ab\nc"), 2);
    int32_t columns = 0, lines = 0;
    EXPECT_EQ(FontPrint_MeasureSize(&columns, &lines, "abc\nd\ne"), 3);
    EXPECT_EQ(lines, 3);
    EXPECT_EQ(FontPrint_LineOfChar(3, "ab\ncd"), 1);
    EXPECT_EQ(FontPrint_LineOfChar(4, "ab\ncd"), 2);
    EXPECT_EQ(FontPrint_LineOfChar(-1, "ab\ncd"), 0);
    EXPECT_EQ(FontPrint_LineOfChar(9, "ab\ncd"), 0);
    // Here lines are numbered from 0, and a number past the end gives the last line's length.
    EXPECT_EQ(FontPrint_LineLength(0, "ab\ncde"), 2);
    EXPECT_EQ(FontPrint_LineLength(1, "ab\ncde"), 3);
    EXPECT_EQ(FontPrint_LineLength(5, "ab\ncde"), 3);
    EXPECT_EQ(FontPrint_LineLength(0, "%s", ""), 0);
    FontPrint_Final();
    DrawLayer_Destroy();
}

TEST(FontPrint, StateWithAndWithoutAPrinter)
{
    FontPrint_SetFont(2); // ignored
    // Without a printer the font and layer read -1, but the priority reads 0.
    EXPECT_EQ(FontPrint_GetFont(), -1);
    EXPECT_EQ(FontPrint_GetLayer(), -1);
    EXPECT_EQ(FontPrint_GetPriority(), 0);
    EXPECT_EQ(FontPrint_Printf(0, 0, "x"), 0);
    EXPECT_EQ(FontPrint_Reset(), nullptr);
    EXPECT_EQ(FontPrint_Final(), 0);

    hytest::ObjectManagerScope objects; // the layers' targets are deleted with it
    DrawLayer_Create();
    ASSERT_EQ(FontPrint_Init(), 1);
    // A second call reports 0 and the existing instance stays in use.
    EXPECT_EQ(FontPrint_Init(), 0);
    ASSERT_NE(FontPrint_Get(), nullptr);
    EXPECT_EQ(FontPrint_Get()->m_iReady, 1);
    EXPECT_EQ(DrawLayer_GetCurrentIndex(), 61);
    FontPrint_SetSize(40, 40);
    float sx = 0, sy = 0;
    FontPrint_GetScale(&sx, &sy);
    // Size is kept as a scale of the 32-unit cell: 40 / 32 = 1.25.
    EXPECT_EQ(sx, 1.25f);
    EXPECT_EQ(sy, 1.25f);
    int32_t w = 0, h = 0;
    FontPrint_GetSize(&w, &h);
    EXPECT_EQ(w, 40);
    FontPrint_SetColor(255, 0, 51, 255);
    EXPECT_EQ(FontPrint_GetBlue(), 0.2f);
    EXPECT_EQ(FontPrint_GetEdgeBlue(1), 0.2f);
    // Edge 1 is the bottom colour, so the top alpha read below must stay 1.
    FontPrint_SetEdgeAlphaI(1, 0);
    EXPECT_EQ(FontPrint_GetEdgeAlpha(1), 0.0f);
    EXPECT_EQ(FontPrint_GetAlpha(), 1.0f);
    FontPrint_SetSlant(7.9f);
    // The slant is stored as an integer, so the fraction is cut rather than rounded.
    EXPECT_EQ(FontPrint_GetSlant(), 7.0f);
    FontPrint_ClearLayer();
    EXPECT_EQ(FontPrint_GetLayer(), -1);

    // Another layer is made current first, so that the selection done by the reset can be seen.
    DrawLayer_Select(3);
    EXPECT_NE(FontPrint_Reset(), nullptr);
    EXPECT_EQ(DrawLayer_GetCurrentIndex(), 61) << "layer 61 stays current";
    EXPECT_EQ(FontPrint_GetLayer(), 61);
    EXPECT_EQ(FontPrint_GetBlue(), 1.0f);
    FontPrint_GetScale(&sx, &sy);
    EXPECT_EQ(sx, 1.0f);

    // printing into layer 61 leaves the layer selected before current
    DrawLayer_Select(10);
    FontPrint_Printf(0, 0,
                     "\x18"
                     "2AB");
    EXPECT_EQ(DrawLayer_GetCurrentIndex(), 10);
    // Control code 24 inside a print changes the printer's font beyond that print.
    EXPECT_EQ(FontPrint_GetFont(), 1);
    EXPECT_EQ(FontPrint_Final(), 1);
    EXPECT_EQ(FontPrint_Get(), nullptr);
    DrawLayer_Destroy();
}

TEST(FontPrint, GlyphBanksOfTheRole)
{
    wzbank::Drive d;
    const std::vector<uint8_t> page = DdsWriteSolid(1, 1, {0xFFFFFFFFu});
    wzbank::Bank& font = d.AddBank("font", 1);
    font.Add("font/TEX/Font_40pix_DropShadow", "HTEX", page);
    font.Add("font/TEX/Font_40pix_NoDropShadow", "HTEX", page);
    wzbank::Bank& mini = d.AddBank("font_mini", 1);
    mini.Add("font_mini/TEX/Font_24pix_DropShadow", "HTEX", page);
    mini.Add("font_mini/TEX/Font_24pix_NoDropShadow", "HTEX", page);
    wzbank::TestBanks banks(d);
    hytest::ObjectManagerScope objects; // the layers' targets are deleted with it
    DrawLayer_Create();
    for (const int32_t role : {0, 1}) {
        // The unary plus turns the lambda into a function pointer, which the conditional needs to
        // share a type with nullptr. Without a link the printer uses the bank "font".
        Render_Links().SysInfo_GetMachineRole = role == 1 ? +[]() -> int32_t { return 1; } : nullptr;
        const char* bank = role == 1 ? "font_mini" : "font";
        const std::string prefix = std::string(bank) + (role == 1 ? "/TEX/Font_24pix_" : "/TEX/Font_40pix_");
        ASSERT_EQ(FontPrint_Init(), 1);
        EXPECT_EQ(DataBankMgr_IsLoaded(bank), 1);
        const CFontPrint* p = FontPrint_Get();
        // The cell and margins are the same for both banks, so a layout does not depend on the
        // role.
        EXPECT_EQ(p->m_iCellWidth, 32);
        EXPECT_EQ(p->m_iMarginX, -4);
        EXPECT_EQ(p->m_iMarginY, 2);
        ASSERT_NE(p->m_pGlyphSets[0], nullptr);
        EXPECT_EQ(p->m_pGlyphSets[0], DataBankMgr_GetTex((prefix + "DropShadow").c_str()));
        EXPECT_EQ(p->m_pGlyphSets[1], DataBankMgr_GetTex((prefix + "NoDropShadow").c_str()));
        // Fonts 0 and 2 share the drop-shadow set.
        EXPECT_EQ(p->m_pGlyphSets[2], p->m_pGlyphSets[0]);
        // A page is uploaded when a glyph of it is first drawn: the font in use, not the other.
        ASSERT_NE(p->m_pGlyphSets[1], nullptr);
        EXPECT_FALSE(p->m_pGlyphSets[0]->GetUnit(0)->IsUploaded());
        FontPrint_SetFont(0);
        FontPrint_Printf(0, 0, "AB");
        EXPECT_TRUE(p->m_pGlyphSets[0]->GetUnit(0)->IsUploaded());
        EXPECT_FALSE(p->m_pGlyphSets[1]->GetUnit(0)->IsUploaded());
        FontPrint_Final();
        // The bank has to be gone before the next role's pass, which starts with a fresh init.
        EXPECT_EQ(DataBankMgr_IsLoaded(bank), 0) << "freed again";
    }
    // The links are global and the last pass installed role 1, which would otherwise carry over
    // into later tests.
    Render_Links().SysInfo_GetMachineRole = nullptr;
    DrawLayer_Destroy();
}
