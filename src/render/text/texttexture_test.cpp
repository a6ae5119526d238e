// texttexture_test.cpp -- text textures with fonts of our writer: the DDS header, extents and
// pixels of a number, wrapping, CR LF, the bottom of the image, the quad's five shading modes,
// alignment and rotation, code conversion for Unicode fonts, and the faults: a missing font, a
// lead byte at the end, old pixels, old images
#include "render/text/texttexture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "framework/heap/vqheap.h"
#include "graphics/hybase.h"
#include "graphics/hyenv.h"
#include "graphicscore/jbmath.h"
#include "render/texttexture_testing.h"
#include "testing/testing.h"

namespace {

using wztest::Glyphs;

class TextTextureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_area.resize(8 << 20);
        m_heap = new VqHeap(m_area.data(), uint32_t(m_area.size()), 16);
        m_oldHeap = VqHeapSetCurrent(m_heap);
        HySetCurrentEnv(&m_env);
        // The textures' objects are deleted with it (none is freed without a manager).
        HyObjManagerCreate(nullptr);
    }
    void TearDown() override
    {
        TextTexture_Release(&m_t);
        HyObjManagerDestroy();
        HySetCurrentEnv(nullptr);
        TextRenderer_Final();
        VqHeapSetCurrent(m_oldHeap);
        delete m_heap;
    }
    void Fonts(uint32_t encoding = 0, const std::vector<uint16_t>& extra = {})
    {
        m_fonts.Write(encoding, extra);
        ASSERT_EQ(TextRenderer_Init(), 1);
    }
    void WriteFont(int i, const LynFont& f) { m_fonts.WriteFont(i, f); }
    // The fixture's texture of w x h with the text in font 0 at size 50 (when given); released at
    // tear-down.
    CTextTexture& Text(int32_t w, int32_t h, const char* text = nullptr)
    {
        TextTexture_Init(&m_t, w, h);
        if (text != nullptr) {
            TextTexture_SetText(&m_t, 0, text, 50.0f);
        }
        return m_t;
    }
    // Alpha of pixel (column, row from the bottom).
    static int Alpha(const CTextTexture& t, int col, int row)
    {
        return t.image[TEXTTEX_DDS_HEADER + (row * t.width + col) * 4 + 3];
    }
    uint32_t HeapUsed()
    {
        VqHeapInfo info;
        VqHeapGetInfo(&info);
        return info.usedCount;
    }

    wztest::FontFolder m_fonts;
    std::vector<uint8_t> m_area;
    VqHeap* m_heap = nullptr;
    VqHeap* m_oldHeap = nullptr;
    HyEnv m_env;
    CTextTexture m_t;
};

TEST_F(TextTextureTest, TheImageStartsWithItsDdsHeader)
{
    CTextTexture t;
    TextTexture_Init(&t, 256, 64);
    const uint32_t want[32] = {0x20534444u, 124,         0x00081007u, 64,     256,  65536, 0,  0,
                               0,           0,           0,           0,      0,    0,     0,  0,
                               0,           0,           0,           32,     0x41, 0,     32, 0x00FF0000u,
                               0x0000FF00u, 0x000000FFu, 0xFF000000u, 0x1000, 0,    0,     0,  0};
    uint32_t got[32];
    memcpy(got, t.image, sizeof(got));
    for (int i = 0; i < 32; i++) {
        EXPECT_EQ(got[i], want[i]) << "word " << i;
    }
    EXPECT_EQ(memcmp(t.image, "DDS ", 4), 0);
    EXPECT_EQ(t.colourA, 0xFFFFFFFFu);
    EXPECT_EQ(t.scaleX, 1.0f);
    EXPECT_EQ(t.texture, nullptr);
    TextTexture_Release(&t);
    EXPECT_EQ(t.image, nullptr);
}

TEST_F(TextTextureTest, AFourDigitNumberHasTheSumOfItsAdvancesAndOneLine)
{
    Fonts();
    char text[8];
    snprintf(text, sizeof(text), "%04d", 1907);
    CTextTexture& t = Text(256, 64, text);
    EXPECT_EQ(t.textWidth, 4 * 23);
    EXPECT_EQ(t.textHeight, (1000 - 30) * 50 / 1000);
    ASSERT_NE(t.texture, nullptr);
    ASSERT_NE(t.text, nullptr);
    EXPECT_EQ(*t.text, "1907");
    // Baseline row 64 - 48 + 4 = 20 from the bottom; the first box covers columns 3-22, rows 20-54.
    EXPECT_EQ(Alpha(t, 10, 30), 255);
    EXPECT_EQ(Alpha(t, 10, 10), 0);
    EXPECT_EQ(Alpha(t, 24, 30), 0);
    EXPECT_EQ(Alpha(t, 23 * 3 + 10, 30), 255);
    EXPECT_EQ(Alpha(t, 23 * 4 + 10, 30), 0);
    EXPECT_EQ(t.image[TEXTTEX_DDS_HEADER + (30 * 256 + 10) * 4], 255) << "white";

    // Mode 2 centred both ways: the quad around (500, 300), colours B B A A.
    t.mode = 2;
    t.colourA = 0xFF112233u;
    t.colourB = 0xFF445566u;
    TextTexture_Draw(&t, 500.0f, 300.0f, -1.5f, 1, 1, 0);
    ASSERT_EQ(m_env.m_prims.size(), 1u);
    const HyPrimTrace& p = m_env.m_prims[0];
    EXPECT_EQ(p.format, 3);
    EXPECT_EQ(p.texture, t.texture);
    EXPECT_TRUE(p.attr.m_uFlags & 0x800);
    EXPECT_EQ(m_env.GetAttr()->m_uFlags & 0x800, 0u) << "flags restored";
    EXPECT_EQ(m_env.MatrixDepth(), 0);
    const std::vector<HyPrimVertex>& v = p.batches[0].vertices;
    ASSERT_EQ(v.size(), 4u);
    EXPECT_FLOAT_EQ(v[0].x, 454.0f);
    EXPECT_FLOAT_EQ(v[0].y, 276.0f);
    EXPECT_FLOAT_EQ(v[3].x, 546.0f);
    EXPECT_FLOAT_EQ(v[3].y, 324.0f);
    EXPECT_FLOAT_EQ(v[1].u, 92.0f / 256.0f);
    EXPECT_FLOAT_EQ(v[2].v, 1.0f - 48.0f / 64.0f);
    EXPECT_EQ(v[0].z, -1.5f);
    const uint32_t colours[4] = {0xFF445566u, 0xFF445566u, 0xFF112233u, 0xFF112233u};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(v[i].colour, colours[i]) << i;
    }
}

TEST_F(TextTextureTest, FiveShadingModes)
{
    Fonts();
    CTextTexture& t = Text(128, 64, "12");
    const uint32_t A = 0xAAAAAAAAu, B = 0xBBBBBBBBu;
    t.colourA = A;
    t.colourB = B;
    struct Case {
        int32_t mode;
        float x[4]; // of the corners in vertex order (left 0, right 46 or 128)
        uint32_t colour[4];
    } cases[] = {
        {0, {0, 128, 0, 128}, {A, A, A, A}}, {1, {0, 46, 0, 46}, {B, A, B, A}}, {2, {0, 46, 0, 46}, {B, B, A, A}},
        {3, {0, 46, 0, 46}, {B, A, A, B}},   {4, {46, 0, 46, 0}, {B, A, A, B}}, {9, {46, 0, 46, 0}, {B, A, A, B}},
    };
    for (const Case& c : cases) {
        m_env.m_prims.clear();
        t.mode = c.mode;
        TextTexture_Draw(&t, 0, 0, -1.0f, 0, 0, 0);
        ASSERT_EQ(m_env.m_prims.size(), 1u);
        const std::vector<HyPrimVertex>& v = m_env.m_prims[0].batches[0].vertices;
        for (int i = 0; i < 4; i++) {
            EXPECT_EQ(v[i].x, c.x[i]) << "mode " << c.mode << " vertex " << i;
            EXPECT_EQ(v[i].colour, c.colour[i]) << "mode " << c.mode << " vertex " << i;
        }
    }
}

TEST_F(TextTextureTest, RotationTurnsTheCornersAboutTheUnalignedPoint)
{
    Fonts();
    CTextTexture& t = Text(128, 64, "12");
    t.mode = 1;
    t.scaleX = 2.0f;
    const int32_t quarter = 16384;
    TextTexture_Draw(&t, 100.0f, 200.0f, -1.0f, 2, 0, quarter);
    const std::vector<HyPrimVertex>& v = m_env.m_prims.at(0).batches[0].vertices;
    const float c = jbCos(quarter), s = jbSin(quarter);
    // Unrotated: x from 100 - 92 to 100, y from 200 to 248.
    const float corners[4][2] = {{8, 200}, {100, 200}, {8, 248}, {100, 248}};
    for (int i = 0; i < 4; i++) {
        const float dx = corners[i][0] - 100.0f, dy = corners[i][1] - 200.0f;
        EXPECT_FLOAT_EQ(v[i].x, 100.0f + dx * c - dy * s) << i;
        EXPECT_FLOAT_EQ(v[i].y, 200.0f + dx * s + dy * c) << i;
    }
    EXPECT_NEAR(v[0].y, 200.0f - 92.0f, 0.01f);
}

// Extents and pixels of a text laid out in a fresh image: wrapping at the glyph that crosses the
// right edge, CR LF breaking the line, a lone CR swallowing the next code, and rendering that
// stops after the first glyph below the image. Drawn in mode 1, the quad's u span is the text's
// share of the image width, clamped to 1.
TEST_F(TextTextureTest, TextLayout)
{
    Fonts();
    struct Pixel {
        int col, row, alpha;
        const char* what;
    };
    const struct Case {
        int32_t w, h;
        const char* text;
        int32_t width, height;
        std::vector<Pixel> pixels; // rows from the bottom
    } cases[] = {
        // The twelfth glyph starts the second line 50 rows lower, at column 0.
        {256,
         128,
         "123456789012",
         12 * 23,
         48 + 50,
         {{10, 128 - 48 + 4 + 10, 255, "'1' on line one"},
          {10, 128 - 98 + 4 + 10, 255, "'2' at the start of line two"},
          {23 + 10, 128 - 98 + 4 + 10, 0, "nothing after it"}}},
        {256, 128, "12\r\n34", 4 * 23, 48 + 50, {{10, 128 - 98 + 4 + 10, 255, "'3' at the start of line two"}}},
        // The swallowed X still counts in the width.
        {256,
         128,
         "12\rX34",
         5 * 23,
         48,
         {{46 + 10, 128 - 48 + 4 + 10, 255, "'3' right after '2'"},
          {92 + 10, 128 - 48 + 4 + 10, 0, "nothing after '4'"}}},
        {30, 64, "1111", 2 * 23, 48 + 50, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        m_env.m_prims.clear();
        CTextTexture& t = Text(c.w, c.h, c.text);
        EXPECT_EQ(t.textWidth, c.width);
        EXPECT_EQ(t.textHeight, c.height);
        for (const Pixel& p : c.pixels) {
            EXPECT_EQ(Alpha(t, p.col, p.row), p.alpha) << p.what;
        }
        t.mode = 1;
        TextTexture_Draw(&t, 0, 0, -1.0f, 0, 0, 0);
        const float span = float(c.width) / float(c.w);
        EXPECT_FLOAT_EQ(m_env.m_prims.at(0).batches[0].vertices[1].u, span < 1.0f ? span : 1.0f) << "u span";
    }
}

TEST_F(TextTextureTest, ANewTextClearsTheOldPixels)
{
    Fonts();
    CTextTexture& t = Text(256, 64, "8888");
    EXPECT_EQ(Alpha(t, 46 + 10, 30), 255);
    TextTexture_SetText(&t, 0, "1", 50.0f);
    EXPECT_EQ(Alpha(t, 10, 30), 255);
    EXPECT_EQ(Alpha(t, 46 + 10, 30), 0);
    TextTexture_SetText(&t, 0, "", 50.0f);
    EXPECT_EQ(t.text, nullptr);
    EXPECT_EQ(t.textWidth, 0);
}

TEST_F(TextTextureTest, FontIndexesOutsideOneUseFontZero)
{
    Fonts();
    CTextTexture& t = Text(256, 64);
    const struct {
        int32_t font, width;
    } cases[] = {{0, 23}, {1, 60 * 50 / 192}, {5, 23}, {-1, 23}};
    for (const auto& c : cases) {
        TextTexture_SetText(&t, c.font, "1", 50.0f);
        EXPECT_EQ(t.textWidth, c.width) << c.font;
    }
}

TEST_F(TextTextureTest, ALeadByteAtTheEndEndsTheText)
{
    Fonts();
    CTextRenderer* r = TextRenderer_Get(0);
    ASSERT_NE(r, nullptr);
    const char text[] = {'1', '2', char(0x82), 0, '9', 0};
    r->SetCodesSJIS(text);
    ASSERT_EQ(r->m_iCodeCount, 3);
    EXPECT_EQ(r->m_pCodes[0], 0);
    EXPECT_EQ(r->m_pCodes[1], '1');
    EXPECT_EQ(r->m_pCodes[2], '2');
    r->SetCodesSJIS("\x82\xa0\xb1"
                    "a");
    ASSERT_EQ(r->m_iCodeCount, 4);
    EXPECT_EQ(r->m_pCodes[1], 0x82A0);
    EXPECT_EQ(r->m_pCodes[2], 0xB1);
}

// Shift-JIS text reaches the glyphs of a Unicode font through the code conversion; wide text
// (only with its byte-order mark) reaches those of either kind. Each text replaces a "1".
TEST_F(TextTextureTest, TextReachesTheGlyphsOfEitherKindOfFont)
{
    const uint16_t wide[] = {0xFEFF, 0x3042, '1', 0};
    const struct Case {
        uint32_t encoding;
        std::vector<uint16_t> glyphs;
        const char* text; // else the wide units
        const uint16_t* units;
        int32_t width;
        const char* what;
    } cases[] = {
        {1, {0x3042, 0xFF71}, "あｱ1", nullptr, 3 * 23, "U+3042 and U+FF71 found through the conversion"},
        {1, {0x3042, 0xFF71}, nullptr, wide, 2 * 23, "wide text, Unicode font"},
        {1, {0x3042, 0xFF71}, nullptr, wide + 1, 0, "wide text without the byte-order mark"},
        {0, {0x82A0}, nullptr, wide, 2 * 23, "wide text, Shift-JIS font"},
    };
    for (const Case& c : cases) {
        TextRenderer_Final();
        Fonts(c.encoding, c.glyphs);
        CTextTexture& t = Text(256, 64, "1");
        if (c.text != nullptr) {
            TextTexture_SetText(&t, 0, c.text, 50.0f);
        } else {
            TextTexture_SetTextWide(&t, 0, c.units, 50.0f);
        }
        EXPECT_EQ(t.textWidth, c.width) << c.what;
    }
}

TEST_F(TextTextureTest, WithoutItsFontsTheGameRunsWithoutTextTextures)
{
    wztest::LogCapture log;
    EXPECT_EQ(TextRenderer_Init(), 0);
    EXPECT_TRUE(log.Contains("Lyn1KMatisseV-B-U.lyn"));
    EXPECT_EQ(TextRenderer_Get(0), nullptr);
    CTextTexture& t = Text(64, 64, "1");
    EXPECT_EQ(t.texture, nullptr);
    TextTexture_Draw(&t, 0, 0, -1.0f, 0, 0, 0);
    EXPECT_TRUE(m_env.m_prims.empty());
    TextTexture_Release(&t);

    // A file of another kind is refused the same way.
    WriteFont(0, fonttest::SmallFont(LynKind::kDelta, Glyphs(400)));
    {
        FILE* f = fopen((m_fonts.Dir() / "data/lyn/Lyn1KNewRodin-B-U.lyn").c_str(), "wb");
        fputs("TTF?not a font", f);
        fclose(f);
    }
    EXPECT_EQ(TextRenderer_Init(), 0);
    EXPECT_EQ(TextRenderer_Final(), 0);
}

TEST_F(TextTextureTest, InitFreesAnEarlierImage)
{
    Fonts();
    CTextTexture warm; // the renderer keeps its last codes
    TextTexture_Init(&warm, 8, 8);
    TextTexture_SetText(&warm, 0, "1", 50.0f);
    TextTexture_Release(&warm);
    const uint32_t before = HeapUsed();
    CTextTexture& t = Text(64, 64, "12");
    TextTexture_Init(&t, 128, 64);
    TextTexture_Init(&t, 32, 32);
    EXPECT_EQ(HeapUsed(), before + 1);
    TextTexture_Release(&t);
    EXPECT_EQ(HeapUsed(), before);
}

} // namespace
