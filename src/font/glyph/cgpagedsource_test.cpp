// cgpagedsource_test.cpp -- directories of both .lyn kinds: entries, page tables, the single-page
// cache, code maps, zone pairs, and damaged bodies refused without reading outside a buffer
#include "font/glyph/cgpagedsource.h"

#include <gtest/gtest.h>

#include <functional>

#include "font/internal/font_testing.h"
#include "font/lyn_testing.h"
#include "tools/lyn/lynimport.h"

namespace {

using namespace fonttest;

// Loads a glyph by code into a fresh outline and hint record.
struct Loaded {
    Loaded(CgFont& f, uint16_t code) : outline(1000)
    {
        // The loader takes the address of a record pointer, so a local slot is aimed at the member
        // and the decoded stems land in hints.
        CgHintRecord* slot = &hints;
        result = f.GetGlyph(f.GetCodeKind(), code, &slot, &outline);
    }
    CgGlyphList outline;
    CgStemHints hints;
    int result = 0;
};

// Builds the reference outline straight from the glyph's path, without going through the font's
// directory or block decoding.
CgGlyphList Expected(const LynGlyph& g)
{
    CgGlyphList out(1000);
    LynPathOutline(g.path, &out);
    return out;
}

TEST(CgDeltaSource, EntriesBlocksAndTheTerminator)
{
    // The high byte of a code picks its page, so page 0 holds glyphs 0 and 1, and 0x143 is glyph 2
    // on page 1.
    const std::vector<LynGlyph> glyphs = {BoxGlyph(0x41, 10, 0, 50, 600, 7), BoxGlyph(0x42, 20, 10, 60, 500, 9),
                                          BoxGlyph(0x143, 30, 20, 70, 400)};
    // Entries are 4 bytes long, so the byte patched below at +5 is byte 1 of the entry for 0x42.
    // That offset also gives the size of 0x41's block, so reading the nibble would upset both
    // glyphs.
    std::vector<uint8_t> bytes = Build(SmallFont(LynKind::kDelta, glyphs));
    // The delta kind reads 20 bits of the 24-bit offset: a high nibble in byte 1 changes nothing.
    bytes[TableAt(bytes, 0) + 5] |= 0xF0;
    FontFiles files;
    auto font = files.Open(bytes);
    ASSERT_TRUE(font->GetSource()->IsLoaded());
    for (const LynGlyph& g : glyphs) {
        Loaded l(*font, g.code);
        EXPECT_EQ(l.result, 1);
        EXPECT_TRUE(l.outline.Equals(Expected(g))) << g.code; // the page's last glyph ends at its terminator
        // For the delta kind the zone set is the first byte of the block itself.
        EXPECT_EQ(l.hints.hintZoneSet, g.zoneSet);
        EXPECT_EQ(l.hints.GetTotal(), 2);
        EXPECT_EQ(l.outline.advanceWidth, g.advance * 64);
    }
    // Page 0 exists here, but the binary search runs out of entries; page 2, asked for next, has a
    // count of 0 and is turned down before any search.
    Loaded absent(*font, 0x44);
    EXPECT_EQ(absent.outline.GetContourCount(), 0u);
    Loaded emptyPage(*font, 0x241);
    EXPECT_EQ(emptyPage.outline.GetContourCount(), 0u);
    EXPECT_EQ(font->GetGlyphIndex(0x143, 2), 2);
    EXPECT_EQ(font->GetGlyphIndex(0x241, 2), CG_NO_GLYPH);

    // By index: 3 glyphs, index 3 is past the last page.
    CgGlyphList byIndex(1000);
    EXPECT_EQ(font->LoadGlyphByIndex(1, nullptr, &byIndex), 1);
    EXPECT_TRUE(byIndex.Equals(Expected(glyphs[1])));
    CgGlyphList none(1000);
    // Taking off the page counts 2 and 1 leaves 0, and the walk then passes the empty pages up to
    // the end of the directory. The call still returns 1, so the empty outline is what shows that
    // no glyph was found.
    EXPECT_EQ(font->LoadGlyphByIndex(3, nullptr, &none), 1);
    EXPECT_EQ(none.GetContourCount(), 0u);
    // Filled with 9 so that a count left unwritten would show. For an absent glyph only the middle
    // element is written.
    uint16_t codes[3] = {9, 9, 9};
    font->GetSource()->CodesOfGlyph(2, codes);
    EXPECT_EQ(codes[1], 1);
    EXPECT_EQ(codes[2], 0x143);
    font->GetSource()->CodesOfGlyph(3, codes);
    EXPECT_EQ(codes[1], 0);
}

TEST(CgGridSource, ZoneNibbleAndTwentyBitOffset)
{
    const std::vector<LynGlyph> glyphs = {BoxGlyph(0x41, 10, 0, 50, 100, 11), BoxGlyph(0x42, 20, 10, 60, 90, 3),
                                          BoxGlyph(0x43, 30, 20, 70, 80, 0)};
    const std::vector<uint8_t> bytes = Build(SmallFont(LynKind::kGrid, glyphs));
    const size_t t = TableAt(bytes, 0);
    // The entry reads as code 0x41, zone set 11 in the high nibble of 0xB0, and block offset
    // 0x00010. That is 16 bytes, three entries and the terminator, so the first block follows
    // directly on the table.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + long(t), bytes.begin() + long(t) + 4),
              (std::vector<uint8_t>{0x41, 0xB0, 0x00, 0x10}));
    FontFiles files;
    auto font = files.Open(bytes);
    for (const LynGlyph& g : glyphs) {
        Loaded l(*font, g.code);
        EXPECT_TRUE(l.outline.Equals(Expected(g))) << g.code;
        EXPECT_EQ(l.hints.hintZoneSet, g.zoneSet); // from the entry, not the block
    }
}

TEST(CgPagedSource, SinglePageCacheWhenTheTableCannotBeHad)
{
    // One glyph on each of pages 0, 3 and 7, so every change of glyph below needs another page's
    // table.
    const std::vector<LynGlyph> glyphs = {BoxGlyph(0x41, 1, 1, 5, 5), BoxGlyph(0x341, 2, 2, 6, 6),
                                          BoxGlyph(0x741, 3, 3, 7, 7)};
    FontFiles files;
    const std::string path = files.Write(Build(SmallFont(LynKind::kDelta, glyphs)));
    std::unique_ptr<CgFont> font;
    {
        FailAllocs fail(0, 1); // the all-pages table
        font = OpenFont(path);
    }
    CgPagedGlyphSource* src = font->GetSource();
    EXPECT_FALSE(src->HasAllPagesTable());
    // Without the full table, Load ends by reading page 0 into the single-page buffer.
    EXPECT_EQ(src->GetCachedPage(), 0);
    Loaded three(*font, 0x341);
    EXPECT_EQ(src->GetCachedPage(), 3);
    EXPECT_TRUE(three.outline.Equals(Expected(glyphs[1])));
    Loaded seven(*font, 0x741);
    EXPECT_EQ(src->GetCachedPage(), 7); // page 7's table replaced page 3's
    EXPECT_TRUE(seven.outline.Equals(Expected(glyphs[2])));
    // Page 3 has to be read again, because the one buffer now holds page 7; a stale page number
    // would search the wrong entries.
    Loaded again(*font, 0x341);
    EXPECT_TRUE(again.outline.Equals(Expected(glyphs[1])));

    // The same file opened without the forced failure takes the other path, so the fallback above
    // is not a property of the font.
    auto whole = OpenFont(path);
    EXPECT_TRUE(whole->GetSource()->HasAllPagesTable());
}

TEST(CgPagedSource, CodeMapsAndZonePairs)
{
    // Delta: every code tried; 0x20 is glyph 0, so 0x41..0x5A map to 1..26: one run.
    std::vector<LynGlyph> latin = {BoxGlyph(0x20, 0, 0, 1, 1)};
    for (uint16_t c = 0x41; c <= 0x5A; ++c)
        latin.push_back(BoxGlyph(c, 0, 0, 2, 2));
    FontFiles files;
    auto delta = files.Open(Build(SmallFont(LynKind::kDelta, latin)));
    CgCodeRangeMap* map = delta->GetMap(2);
    // The gap between 0x20 and 0x41 splits the codes into two ranges although the glyph numbers
    // run on from 0 to 1.
    ASSERT_EQ(map->GetCount(), 2);
    EXPECT_EQ(map->Range(1).first, 0x41);
    EXPECT_EQ(map->Range(1).glyph, 1);
    // The number of codes after the first one: 0x5A - 0x41 = 25.
    EXPECT_EQ(map->Range(1).extra, 25);
    EXPECT_EQ(delta->GetMap(3)->GetCount(), 0); // a kind the font does not have stays empty
    CgCodeRangeMap* identity = delta->GetGlyphIndexMap();
    // The font has 27 glyphs, so 26 is the last index that maps to itself.
    EXPECT_EQ(identity->Lookup(26), 26);
    EXPECT_EQ(identity->Lookup(27), CG_NO_GLYPH);

    // Grid: directory order; pages 0x00 (3 glyphs) and 0x30 (2 glyphs).
    auto grid = files.Open(Build(
        SmallFont(LynKind::kGrid, {BoxGlyph(0x01, 1, 1, 2, 2), BoxGlyph(0x02, 1, 1, 2, 2), BoxGlyph(0x03, 1, 1, 2, 2),
                                   BoxGlyph(0x3010, 1, 1, 2, 2), BoxGlyph(0x3011, 1, 1, 2, 2)})));
    // Glyph numbers run on across pages: page 0x00 takes 0 to 2, so the first glyph of page 0x30
    // is 3.
    EXPECT_EQ(grid->GetMap(2)->Lookup(0x3010), 3);
    EXPECT_EQ(grid->GetMap(2)->Lookup(0x3011), 4);

    // Only the version differs between the two fonts; it decides whether a grid source keeps 16 or
    // 256 zone pairs.
    for (uint32_t version : {0x00010001u, 0x00010002u}) {
        LynFont f = SmallFont(LynKind::kGrid, {BoxGlyph(0x41, 1, 1, 2, 2)});
        f.version = version;
        auto g = files.Open(Build(f));
        const int32_t pairs = version == 0x00010002 ? 256 : 16;
        EXPECT_EQ(g->GetSource()->GetZonePairs(), pairs);
        // CreateScaler hands over a new object, so the test has to own it.
        std::unique_ptr<CgScaler> s(g->GetSource()->CreateScaler());
        EXPECT_EQ(static_cast<CgHintingScaler*>(s.get())->GetZonePairs(), pairs);
        // Zone values are scaled to 26.6 while loading, so 80 font units are kept as 5120.
        EXPECT_EQ(g->GetSource()->GetZones()[0][0], 80 * 64);
    }
    EXPECT_EQ(delta->GetSource()->GetZonePairs(), 256);
}

// One way to spoil a well-formed font: apply edits the file bytes in place.
struct Damage {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> apply;
    bool loads; // the body is taken (only the glyph is damaged)
};

TEST(CgPagedSource, DamagedBodiesAreRefused)
{
    const LynGlyph a = BoxGlyph(0x41, 10, 0, 50, 600), b = BoxGlyph(0x42, 20, 10, 60, 500);
    const std::vector<uint8_t> good = Build(SmallFont(LynKind::kDelta, {a, b}));
    const size_t body = BodyAt(good);
    // Header words are 4 bytes each, so word 20, the largest block, is at body + 80 and units per
    // em, word 2, at body + 8. The value 0x7FFFFFF0 is still positive as a signed number, so it is
    // the comparison with the file size that refuses it, not the check for negatives.
    const Damage rows[] = {
        {"page count above 256", [](std::vector<uint8_t>& f) { PutWord(f, DirectoryAt(f, 0) + 4, 257); }, false},
        {"block larger than word 20", [&](std::vector<uint8_t>& f) { PutWord(f, body + 80, 3); }, false},
        {"word 20 beyond the file", [&](std::vector<uint8_t>& f) { PutWord(f, body + 80, 0x7FFFFFF0); }, false},
        {"blocks beyond the file", [](std::vector<uint8_t>& f) { f.resize(f.size() - 3); }, false},
        {"directory beyond the file", [&](std::vector<uint8_t>& f) { PutWord(f, body + 4, 0x10000000); }, false},
        {"units per em of 0", [&](std::vector<uint8_t>& f) { PutWord(f, body + 8, 0); }, false},
        {"body cut short", [&](std::vector<uint8_t>& f) { f.resize(body + 40); }, false},
        {"block ending before its end command",
         [](std::vector<uint8_t>& f) {
             // The terminator is the third entry, at t + 8, and t + 11 is the low byte of its
             // offset. The block of 0x42 comes out 3 bytes shorter, yet the table stays in order
             // and within the file, so the directory checks pass and only decoding fails.
             const size_t t = TableAt(f, 0);
             f[t + 11] = uint8_t(f[t + 11] - 3); // the terminator 3 bytes earlier: 0x42 loses its end
         },
         true},
        {"intact", [](std::vector<uint8_t>&) {}, true},
    };
    FontFiles files;
    for (const Damage& d : rows) {
        // Each row starts from a fresh copy, so damage does not add up.
        std::vector<uint8_t> bytes = good;
        d.apply(bytes);
        // A body the source cannot load leaves it without glyphs, and the font is refused.
        if (!d.loads) {
            const std::string path = files.Write(bytes);
            // Load swallows its own exceptions, so the error seen here is raised by the code that
            // opens the font around it.
            EXPECT_EQ(CodeOf<CfException>([&] { OpenFont(path); }), -1) << d.what;
            continue;
        }
        auto font = files.Open(bytes);
        ASSERT_NE(font, nullptr) << d.what;
        EXPECT_TRUE(font->GetSource()->IsLoaded()) << d.what;
        Loaded l(*font, 0x41);
        EXPECT_EQ(l.result, 1);
        if (std::string(d.what) == "intact") {
            EXPECT_TRUE(l.outline.Equals(Expected(a)));
        } else {
            // The size of 0x41 comes from the first two entries, which the moved terminator does
            // not touch.
            EXPECT_TRUE(l.outline.Equals(Expected(a))) << d.what;
            Loaded cut(*font, 0x42);
            EXPECT_EQ(cut.outline.GetContourCount(), 0u) << d.what; // drawn empty, not half
        }
    }
}

TEST(CgPagedSource, AGlyphWithTooManyStemsIsDrawnEmpty)
{
    // The extra stems make the decode fail while a hint record is attached, although the path
    // itself is sound.
    LynGlyph g = BoxGlyph(0x41, 10, 0, 50, 600);
    for (int i = 0; i < 70; ++i)
        g.stems.push_back({i, 5, 0});
    FontFiles files;
    auto font = files.Open(Build(SmallFont(LynKind::kDelta, {g})));
    Loaded l(*font, 0x41);
    EXPECT_EQ(l.result, 1);
    // A failed decode resets the outline and clears the record, so neither keeps what was written
    // before the failure.
    EXPECT_EQ(l.outline.GetContourCount(), 0u);
    EXPECT_EQ(l.hints.GetTotal(), 0);
    CgGlyphList plain(1000); // without a hint record nothing fails
    // With no record the collector returns from AddStem at once, so the same stems are passed over
    // and the path decodes in full.
    EXPECT_EQ(font->GetGlyph(2, 0x41, nullptr, &plain), 1);
    EXPECT_TRUE(plain.Equals(Expected(g)));
}

} // namespace
