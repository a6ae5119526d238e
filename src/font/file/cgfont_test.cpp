// cgfont_test.cpp -- opening .lyn fonts: kinds and names, refused headers, glyph requests by code
// kind, codes of glyphs; real outlines (DejaVu Sans) through the writer and back, and a string
// opened, hinted and rendered end to end as the text renderer does it
#include "font/file/cgfont.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "font/internal/font_testing.h"
#include "font/internal/ft_testing.h"
#include "font/lyn_testing.h"
#include "font/raster/cgrasterizer.h"
#include "tools/lyn/lynimport.h"

namespace {

using namespace fonttest;

TEST(CgFont, KindsFollowMagicAndNameEncoding)
{
    struct Row {
        LynKind kind;
        uint32_t encoding;
        int32_t codeKind;
    } rows[] = {{LynKind::kGrid, 1, 1}, {LynKind::kDelta, 1, 3}, {LynKind::kGrid, 0, 2}, {LynKind::kDelta, 0, 2}};
    FontFiles files;
    for (const Row& r : rows) {
        auto font = files.Open(Build(SmallFont(r.kind, {BoxGlyph(0x41, 1, 1, 9, 9)}, r.encoding)));
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->GetCodeKind(), r.codeKind);
        EXPECT_EQ(dynamic_cast<CgGridFont*>(font.get()) != nullptr, r.kind == LynKind::kGrid);
        for (int32_t k = 0; k < 4; ++k)
            EXPECT_EQ(font->HasKind(k), k == r.codeKind ? 1 : 0);
        char name[64];
        font->GetName(name);
        // 8-bit names are kept; 16-bit ones would need the converter, which this engine lacks.
        EXPECT_STREQ(name, r.encoding == 0 ? "TestSans" : "");
        EXPECT_STREQ(font->GetSecondName(), r.encoding == 0 ? "Regular" : "");
        EXPECT_EQ(font->GetVersion(), 0x00010001u);
    }
}

TEST(CgFont, NameLimits)
{
    FontFiles files;
    for (size_t len : {63u, 64u}) {
        LynFont f = SmallFont(LynKind::kDelta, {BoxGlyph(0x41, 1, 1, 9, 9)});
        f.family = LynName8(std::string(len, 'n'));
        const std::string path = files.Write(Build(f));
        if (len == 63) {
            auto font = OpenFont(path);
            char name[64];
            font->GetName(name);
            EXPECT_EQ(std::string(name), std::string(63, 'n'));
        } else {
            EXPECT_EQ(CodeOf<CfException>([&] { OpenFont(path); }), -1);
        }
    }
    // A second name may run over its field up to 1023 characters; one that never ends is too long.
    LynFont f = SmallFont(LynKind::kDelta, {BoxGlyph(0x41, 1, 1, 9, 9)});
    std::vector<uint8_t> bytes = Build(f);
    std::fill(bytes.begin() + 532, bytes.begin() + 1556, 'x');
    EXPECT_EQ(CodeOf<CfException>([&] { files.Open(bytes); }), -1);
    std::fill(bytes.begin() + 532 + 1023, bytes.begin() + 1556, 0);
    auto font = files.Open(bytes);
    EXPECT_EQ(std::string(font->GetSecondName()), std::string(1023, 'x'));
}

TEST(CgFont, SixteenBitNamesStayInsideTheirFields)
{
    // Names of 256 units without a terminator, followed by more non-zero bytes: measured in
    // 16-bit units within their 512-byte fields (the sanitizers watch every read).
    std::vector<uint8_t> bytes = Build(SmallFont(LynKind::kGrid, {BoxGlyph(0x41, 1, 1, 9, 9)}, 1));
    std::fill(bytes.begin() + 20, bytes.begin() + 1556, 0x41);
    FontFiles files;
    auto font = files.Open(bytes);
    char name[64];
    font->GetName(name);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(font->GetCodeKind(), 1);
}

TEST(CgFont, RefusedHeadersCloseTheStreamAndLeaveNoSource)
{
    std::vector<uint8_t> bytes = Build(SmallFont(LynKind::kDelta, {BoxGlyph(0x41, 1, 1, 9, 9)}));
    PutWord(bytes, 12, 2); // name encoding 2
    FontFiles files;
    const std::string path = files.Write(bytes);
    CfFile probe(CfPath(path.c_str()), 1);
    CgDeltaFont font(&probe);
    EXPECT_EQ(CodeOf<CfException>([&] { font.Open(&probe); }), -1);
    EXPECT_EQ(probe.GetOpenCount(), 0);
    EXPECT_EQ(font.GetSource(), nullptr);
    CgGlyphList g(1000);
    EXPECT_EQ(font.GetGlyph(2, 0x41, nullptr, &g), 0);

    const std::string cut = files.Write(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 1000));
    EXPECT_EQ(CodeOf<CfException>([&] { OpenFont(cut); }), -39);
}

// A font cut anywhere after its header is shorter than its own tables or glyph blocks: refused,
// never opened with no glyphs.
TEST(CgFont, CutBodiesAreRefused)
{
    for (LynKind kind : {LynKind::kDelta, LynKind::kGrid}) {
        const std::vector<uint8_t> bytes =
            Build(SmallFont(kind, {BoxGlyph(0x41, 1, 1, 9, 9), BoxGlyph(0x142, 2, 2, 5, 5)}, 0));
        FontFiles files;
        int opened = 0;
        for (size_t n = CG_FONT_HEADER_SIZE; n < bytes.size(); ++n) {
            const std::string path = files.Write(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(n)));
            try {
                OpenFont(path);
                ++opened;
            } catch (const CfException&) {
            }
            remove(path.c_str());
        }
        EXPECT_EQ(opened, 0);
        EXPECT_NE(files.Open(bytes), nullptr);
    }
}

TEST(CgFont, GlyphsByCodeKind)
{
    FontFiles files;
    auto delta = files.Open(Build(SmallFont(LynKind::kDelta, {BoxGlyph(0x41, 1, 1, 9, 9)}, 0)));
    CgGlyphList g(1000);
    EXPECT_EQ(delta->GetGlyph(3, 0x41, nullptr, &g), 0); // 16-bit kind of an 8-bit-named font
    EXPECT_EQ(g.GetContourCount(), 0u);
    EXPECT_EQ(delta->GetGlyph(2, 0x41, nullptr, &g), 1);
    EXPECT_EQ(g.GetContourCount(), 1u);
    EXPECT_EQ(delta->GetGlyphIndex(0x41, 3), CG_NO_GLYPH);
    EXPECT_EQ(delta->GetGlyphIndex(0x41, 2), 0);
    CgGlyphCodes codes = {};
    EXPECT_EQ(delta->GetCodes(0, 2, &codes), 1);
    EXPECT_EQ(codes.codes[0], 0x41);
    EXPECT_EQ(delta->GetCodes(0, 3, &codes), 0);

    auto grid = files.Open(Build(SmallFont(LynKind::kGrid, {BoxGlyph(0x3042, 1, 1, 9, 9)}, 1)));
    CgGlyphList h(1000);
    EXPECT_EQ(grid->GetGlyph(2, 0x3042, nullptr, &h), 0);
    EXPECT_EQ(grid->GetGlyph(1, 0x3042, nullptr, &h), 1);
    EXPECT_EQ(h.GetContourCount(), 1u);
    char path[256] = "x";
    uint16_t glyph = 0;
    EXPECT_EQ(grid->FindGlyph(0x3042, path, &glyph), CG_NO_GLYPH); // the store's own map is empty
}

// A font answering from its code maps alone, as the font base does.
class MapFont : public CgFont {
public:
    explicit MapFont(CfStream* s) : CgFont(s) {}

protected:
    int32_t WideKind() const override { return 3; }
};

TEST(CgFont, CodesOfAGlyphReachedByMoreThan64CodesCountNone)
{
    FontFiles files;
    const std::string path = files.Write(Build(SmallFont(LynKind::kDelta, {})));
    CfFile stream(CfPath(path.c_str()), 1);
    MapFont font(&stream);
    for (uint16_t c = 0; c < 64; ++c)
        font.MapCode(1, uint16_t(c * 2), 7); // 64 codes, each its own run
    CgGlyphCodes out = {};
    font.GetCodes(7, 1, &out);
    EXPECT_EQ(out.count, 64);
    EXPECT_EQ(out.codes[63], 126);
    font.MapCode(1, 500, 7);
    font.GetCodes(7, 1, &out);
    EXPECT_EQ(out.count, 0);
    EXPECT_EQ(font.GetCodes(7, 2, &out), 0); // an empty map
    EXPECT_EQ(font.HasKind(1), 1);
    EXPECT_EQ(font.GetGlyphIndex(500, 1), 7);
    EXPECT_EQ(font.GetGlyphIndex(501, 1), CG_NO_GLYPH);
}

// DejaVu Sans glyphs written as .lyn fonts of both kinds come back element by element, and
// render unhinted like FreeType renders the same outlines.
struct Kind {
    LynKind kind;
    int32_t unitsPerEm, offset;
};

LynFont DejaVuFont(const Kind& k, const std::u16string& chars, std::vector<LynGlyph>* glyphs)
{
    LynFont f = SmallFont(k.kind, {}, 1);
    f.unitsPerEm = k.unitsPerEm;
    f.verticalReference = k.unitsPerEm - k.offset;
    LynImportSettings s;
    s.unitsPerEm = k.unitsPerEm;
    s.grid = k.kind == LynKind::kGrid;
    s.verticalOffset = k.offset;
    for (char16_t c : chars) {
        LynGlyph g;
        if (LynImportGlyph(DejaVuFace(), c, s, &g)) f.glyphs.push_back(g);
    }
    *glyphs = f.glyphs;
    return f;
}

TEST(CgFontDejaVu, OutlinesComeBackAndRenderLikeFreeType)
{
    ASSERT_NE(DejaVuFace(), nullptr) << kDejaVuSans;
    const std::u16string chars = u"AHOQRSagmwx&@\u00e9\u0414"; // (wider glyphs than 1023 units have no W12 advance)
    FontFiles files;
    for (const Kind& k : {Kind{LynKind::kDelta, 1000, 120}, Kind{LynKind::kGrid, 192, 56}}) {
        std::vector<LynGlyph> glyphs;
        auto font = files.Open(Build(DejaVuFont(k, chars, &glyphs)));
        ASSERT_GE(glyphs.size(), 12u);
        for (const LynGlyph& g : glyphs) {
            CgGlyphList got(k.unitsPerEm), want(k.unitsPerEm);
            LynPathOutline(g.path, &want);
            CgStemHints hints;
            CgHintRecord* slot = &hints;
            ASSERT_EQ(font->GetGlyph(font->GetCodeKind(), g.code, &slot, &got), 1);
            EXPECT_TRUE(got.Equals(want)) << int(k.kind) << " " << g.code;
            EXPECT_EQ(hints.GetTotal(), int32_t(g.stems.size()));
            EXPECT_EQ(got.advanceWidth, g.advance * 64);

            std::unique_ptr<CgScaler> plain(new CgPlainScaler(int16_t(k.unitsPerEm)));
            const int16_t size[2] = {40, 40};
            plain->SetPixelSize(size);
            plain->ScaleOutline(got, nullptr, nullptr);
            const CgGlyphList fine = Fine(got);
            const Compared c = CompareWithFreeType(got, &fine);
            EXPECT_EQ(c.outside + c.rewrites, 0);
            const int32_t worst = c.worst;
            const double ours = c.ours, theirs = c.theirs;
            EXPECT_LE(worst, 32) << int(k.kind) << " " << g.code;
            EXPECT_NEAR(ours, theirs, 0.02 * theirs + 0.5) << int(k.kind) << " " << g.code;
        }
    }
}

// The text renderer's way through a string: the font opened once, its scaler set up, its stream
// held open for the string, each glyph loaded, hinted, rendered into its own cleared target.
TEST(CgFontDejaVu, AStringEndToEnd)
{
    std::vector<LynGlyph> glyphs;
    FontFiles files;
    auto font = files.Open(Build(DejaVuFont(Kind{LynKind::kDelta, 1000, 120}, u"Hamburgefonts 0123", &glyphs)));
    std::unique_ptr<CgScaler> scaler(font->GetSource()->CreateScaler());
    const int32_t params[3] = {64, 32, 16};
    scaler->SetHintParameters(params);
    const int16_t size[2] = {24, 24};
    scaler->SetPixelSize(size);
    std::unique_ptr<CgHintRecord> record(font->GetSource()->CreateHintRecord());
    ASSERT_EQ(record->tag, font->GetSource()->HintRecordTag());
    CgStemHints* hints = static_cast<CgStemHints*>(record.get());
    ClArray elements(sizeof(CgGlyphElement), 256, 16, 1);
    CgGlyphList outline(1000, &elements);
    ClArray cells(8, 4096, 4096, 1);
    CgEmbolden bold(24);
    CgSlant slant(2);
    font->GetStream()->Open(false);
    int32_t drawn = 0;
    for (char16_t c : std::u16string(u"Hamburgefonts 0123")) {
        outline.Reset();
        hints->Clear();
        CgHintRecord* slot = record.get();
        ASSERT_EQ(font->GetGlyph(font->GetCodeKind(), c, &slot, &outline), 1);
        scaler->ScaleOutline(outline, nullptr, hints);
        for (int32_t flags : {9, 1}) {
            CgRasterBox box = {};
            CheckedTarget probe(-48, -48, 192, 192);
            CgGlyphRenderer(&cells, flags, &slant, &bold).Render(outline, probe, &box);
            CheckedTarget target(-48, -48, 192, 192);
            target.ExpectBox(box);
            CgGlyphRenderer(&cells, flags, &slant, &bold).Render(outline, target);
            EXPECT_EQ(target.outside, 0);
            if (flags == 9) {
                EXPECT_EQ(target.rewrites, 0); // (bold spans of the scanline rasteriser may meet)
            }
            drawn += target.writes > 0 ? 1 : 0;
        }
        // Hinted stems land on the grid the scaler was given (whole pixels at 24, plus 16).
        if (c == u'H') {
            EXPECT_EQ((outline.At(0).x - 16) % 32, 0);
        }
    }
    font->GetStream()->Close();
    EXPECT_EQ(drawn, 2 * 17); // every glyph but the space, both ways
}

} // namespace
