// debug_text_test.cpp -- the built-in font bitmap and the character-quad queue: capacity, colour
// byte order, cells and texture coordinates, negative rows and columns, formatting limits
#include "graphicscore/jbdebug.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphicscore/debug/debug_font.h"

namespace {

using jbimpl::kDebugFontSize;

// Checks the font bitmap and the quad queue by reading memory, without GL. The bitmap is built
// over a 0xEE fill, so a byte the builder left unwritten turns up as '?' in the text that Cell
// makes of a glyph. The DebugQuads fixture gives the layer a vector as its quad buffer; the tests
// queue characters and then read positions, colours and texture coordinates back from that vector.
std::vector<uint8_t> Font()
{
    std::vector<uint8_t> bitmap(kDebugFontSize * kDebugFontSize, 0xEE);
    jbimpl::BuildDebugFont(bitmap.data());
    return bitmap;
}

// The 8 x 8 colour indices of a character's cell, row by row as text ('.', 'o' shadow, '#').
std::string Cell(const std::vector<uint8_t>& bitmap, int code)
{
    std::string out;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The bitmap is a grid of 16 by 16 cells: the high four bits of the code pick the row
            // and the low four the column. 'A' (0x41) therefore starts at pixel row 32, column 8.
            const uint8_t v = bitmap[((code >> 4) * 8 + y) * kDebugFontSize + (code & 15) * 8 + x];
            out += v == jbimpl::kDebugFontWhite ? '#' : (v == jbimpl::kDebugFontShadow ? 'o' : (v == 0 ? '.' : '?'));
        }
        out += '\n';
    }
    return out;
}

TEST(JbDebugFont, GlyphsWithTheirShadows)
{
    const std::vector<uint8_t> font = Font();
    EXPECT_EQ(Cell(font, 'A'), ".###o...\n"
                               "#ooo#o..\n"
                               "#o..#o..\n"
                               "#####o..\n"
                               "#ooo#o..\n"
                               "#o..#o..\n"
                               "#o..#o..\n"
                               "oo..oo..\n");
    // Every cell holds only the three indices; four cells are empty.
    int empty = 0;
    for (int code = 0; code < 256; ++code) {
        const std::string cell = Cell(font, code);
        EXPECT_EQ(cell.find('?'), std::string::npos) << code;
        if (cell.find('#') == std::string::npos) {
            ++empty;
            EXPECT_TRUE(code == 0x00 || code == 0x20 || code == 0xA0 || code == 0xFF) << code;
            EXPECT_EQ(cell.find('o'), std::string::npos) << code;
        }
    }
    EXPECT_EQ(empty, 4);
    // The solid block, and a box piece that reaches the cell's edges.
    EXPECT_EQ(Cell(font, 0x7F).substr(0, 9), "#######o\n");
    // A text row is 9 characters with its newline, so offset 27 is the start of row 3.
    EXPECT_EQ(Cell(font, 0x01).substr(27, 9), "########\n");
}

class DebugQuads : public ::testing::Test {
protected:
    void Init(int32_t capacity)
    {
        // assign can move the storage, so data() is taken after it, and the vector must keep its
        // size while the layer writes into it.
        m_quads.assign(static_cast<size_t>(capacity), jbDebugTextQuad{});
        jbInitDebugText(m_quads.data(), capacity, &m_texture); // a texture given: no GL
    }
    const jbDebugTextQuad& Quad(int i) const { return m_quads[static_cast<size_t>(i)]; }
    // The character a quad shows, from its texture coordinates.
    int CodeOf(int i) const
    {
        // Corner 0 holds column / 16 and row / 16, which are exact in float: s = 2/16 and t = 4/16
        // give 4 * 16 + 2 = 0x42, 'B'.
        const jbDebugTextVertex& v = Quad(i).v[0];
        return static_cast<int>(v.t * 16.0f) * 16 + static_cast<int>(v.s * 16.0f);
    }

    uint32_t m_texture = 77;
    std::vector<jbDebugTextQuad> m_quads;
};

TEST_F(DebugQuads, CapacityDropsTheRest)
{
    Init(2);
    EXPECT_EQ(jbDebugTextBufferSize(2), 192);
    // The result is the length of the formatted text, 3, even though only two quads fit and the
    // '3' is dropped.
    EXPECT_EQ(jbDebugPrintfAt(0, 0, "%d", 123), 3);
    EXPECT_EQ(jbGetDebugTextCount(), 2);
    EXPECT_EQ(CodeOf(0), '1');
    EXPECT_EQ(CodeOf(1), '2');
    jbDebugPutChar(5, 5, 'x');
    EXPECT_EQ(jbGetDebugTextCount(), 2);
}

TEST_F(DebugQuads, CellsCornersAndTextureCells)
{
    Init(8);
    jbSetDebugCellSize(8.0f, 12.0f);
    // 0xC1 is column 1, row 12 of the font. Cell (3, 2) with cells of 8 by 12 pixels has its first
    // corner at (24, 24).
    jbDebugPutChar(3, 2, 0xC1);
    const jbDebugTextQuad& q = Quad(0);
    const struct {
        float x, y, s, t;
    } corners[4] = {{24, 24, 1 / 16.0f, 12 / 16.0f},
                    {32, 24, 2 / 16.0f, 12 / 16.0f},
                    {32, 36, 2 / 16.0f, 13 / 16.0f},
                    {24, 36, 1 / 16.0f, 13 / 16.0f}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(q.v[i].x, corners[i].x);
        EXPECT_EQ(q.v[i].y, corners[i].y);
        EXPECT_FLOAT_EQ(q.v[i].s, corners[i].s);
        EXPECT_FLOAT_EQ(q.v[i].t, corners[i].t);
        EXPECT_EQ(q.v[i].z, 0.0f);
        // The layer's start colour.
        EXPECT_EQ(q.v[i].r, 192);
        EXPECT_EQ(q.v[i].a, 255);
    }
}

TEST_F(DebugQuads, ColourByteOrder)
{
    Init(4);
    jbSetDebugTextColor(0xFF000080u); // red at half alpha
    jbDebugPutChar(0, 0, 'a');
    const jbDebugTextVertex& v = Quad(0).v[2];
    EXPECT_EQ(v.r, 255);
    EXPECT_EQ(v.g, 0);
    EXPECT_EQ(v.b, 0);
    EXPECT_EQ(v.a, 128);
    // The bytes are read from the top down as r, g, b, a, so 0x11 is red and 0x44 alpha; distinct
    // values would expose a swapped pair.
    jbSetDebugTextColor(0x11223344u);
    jbDebugPutChar(0, 0, 'a');
    EXPECT_EQ(Quad(1).v[0].g, 0x22);
    EXPECT_EQ(Quad(1).v[0].b, 0x33);
}

TEST_F(DebugQuads, NegativeColumnsAndRows)
{
    Init(8);
    // 'A' falls in column -1 and makes no quad but still takes up its column, so 'B' lands in
    // column 0. The result counts both characters.
    EXPECT_EQ(jbDebugPutString(-1, 0, "AB"), 2);
    ASSERT_EQ(jbGetDebugTextCount(), 1);
    EXPECT_EQ(CodeOf(0), 'B');
    EXPECT_EQ(Quad(0).v[0].x, 0.0f);
    // For a negative row jbDebugPutString queues nothing and returns the row itself, whereas
    // jbDebugPrintfAt below still returns the text length.
    EXPECT_EQ(jbDebugPutString(0, -3, "AB"), -3);
    // 'x' and 'y' take columns -2 and -1, so only 'z' is queued, as the second quad.
    EXPECT_EQ(jbDebugPrintfAt(-2, 1, "%s", "xyz"), 3);
    EXPECT_EQ(jbDebugPrintfAt(0, -1, "%s", "xyz"), 3);
    EXPECT_EQ(jbDebugPrintfAt(0, 0, "%s", ""), 0);
    ASSERT_EQ(jbGetDebugTextCount(), 2);
    EXPECT_EQ(CodeOf(1), 'z');
}

TEST_F(DebugQuads, FormattedTextIsCutAt255)
{
    Init(400);
    const std::string text(300, 'k');
    // The result is the cut length, not the 300 characters asked for; the capacity of 400 makes
    // sure the formatting limit is what cuts.
    EXPECT_EQ(jbDebugPrintfAt(0, 0, "%s", text.c_str()), 255);
    EXPECT_EQ(jbGetDebugTextCount(), 255);
}

} // namespace
