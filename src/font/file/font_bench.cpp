// font_bench.cpp -- a 40-character string at 24 pixels: our load, decode, hinting scale and
// render from a .lyn font made of DejaVu Sans, side by side with FreeType loading and rendering
// the same glyphs from DejaVu Sans itself (unhinted and hinted)
#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "font/file/cgfont.h"
#include "font/internal/font_bench.h"
#include "font/raster/cgrasterizer.h"
#include "tools/lyn/lynimport.h"

namespace {

using fontbench::Buffer;
using fontbench::Library;
// Times passes over one string through two font paths that start from the same outlines. LynPath
// converts the string's glyphs into a temporary font file, which StringLyn opens; StringFreeType
// reads the source font directly, with its two wrappers choosing the load flags. Fonts, sizes and
// working buffers are prepared before each timing loop, so conversion and setup stay out of the
// figures. Both sides report characters processed, which makes their rates comparable.
constexpr const char* kFont = fontbench::kDejaVuSans;
const std::u16string kText = u"The quick brown fox jumps over 1234 dogs";

// The string's glyphs as a delta .lyn font in a temporary file.
std::string LynPath()
{
    // The static initialiser runs on the first call only, so repeated benchmark runs reuse one
    // file. The process id in the name keeps parallel runs apart.
    static const std::string path = [] {
        const std::string p = "/tmp/font_bench_" + std::to_string(getpid()) + ".lyn";
        FT_Face face = nullptr;
        FT_New_Face(Library(), kFont, 0, &face);
        LynFont f;
        f.nameEncoding = 1;
        f.family = LynName16(u"DejaVu Sans");
        // Fifteen widths from 60 to 200 in steps of 10.
        for (int i = 0; i < 15; ++i)
            f.stemWidths[i] = 60 + 10 * i;
        f.zones.assign(256, {80, 90});
        LynImportSettings s;
        for (char16_t c : kText) {
            LynGlyph g;
            bool have = false;
            // Each code is stored once: the o of brown, fox, over and dogs gives a single glyph.
            for (const LynGlyph& o : f.glyphs)
                have = have || o.code == c;
            if (!have && face != nullptr && LynImportGlyph(face, c, s, &g)) f.glyphs.push_back(g);
        }
        std::vector<uint8_t> bytes;
        LynBuild(f, &bytes, nullptr);
        LynWriteFile(p, bytes);
        return p;
    }();
    return path;
}

void StringLyn(benchmark::State& state)
{
    CfFile probe(CfPath(LynPath().c_str()), 1);
    CgDeltaFont font(&probe);
    font.Open(&probe);
    std::unique_ptr<CgScaler> scaler(font.GetSource()->CreateScaler());
    const int32_t params[3] = {64, 32, 16};
    const int16_t size[2] = {24, 24};
    scaler->SetHintParameters(params);
    scaler->SetPixelSize(size);
    std::unique_ptr<CgHintRecord> record(font.GetSource()->CreateHintRecord());
    // The cast relies on this font's source creating a CgStemHints. The unique_ptr keeps
    // ownership; hints and slot only point at the record.
    CgStemHints* hints = static_cast<CgStemHints*>(record.get());
    ClArray elements(sizeof(CgGlyphElement), 256, 16, 1);
    CgGlyphList outline(1000, &elements);
    ClArray cells(8, 4096, 4096, 1);
    Buffer target;
    for (auto _ : state) {
        // Opening and closing the stream once per pass puts their cost inside the measurement,
        // shared by the 40 characters.
        font.GetStream()->Open(false);
        for (char16_t c : kText) {
            outline.Reset();
            hints->Clear();
            CgHintRecord* slot = record.get();
            if (font.GetGlyph(font.GetCodeKind(), c, &slot, &outline) == 0) continue;
            scaler->ScaleOutline(outline, nullptr, hints);
            CgGlyphRenderer(&cells, 9).Render(outline, target);
        }
        font.GetStream()->Close();
    }
    // Counts characters of the text, 40 per pass, including spaces and any glyph the loop skipped.
    state.SetItemsProcessed(int64_t(state.iterations() * kText.size()));
}

void StringFreeType(benchmark::State& state, int32_t flags)
{
    FT_Face face = nullptr;
    FT_New_Face(Library(), kFont, 0, &face);
    FT_Set_Pixel_Sizes(face, 24, 24);
    for (auto _ : state) {
        for (char16_t c : kText) {
            // Rendering works on the face's own glyph slot, which the next load overwrites, so it
            // must follow its load directly.
            if (FT_Load_Char(face, c, flags) == 0) FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL);
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations() * kText.size()));
    FT_Done_Face(face);
}

void StringFreeTypeUnhinted(benchmark::State& state) { StringFreeType(state, FT_LOAD_NO_HINTING); }

void StringFreeTypeHinted(benchmark::State& state) { StringFreeType(state, FT_LOAD_DEFAULT); }

BENCHMARK(StringLyn);
BENCHMARK(StringFreeTypeUnhinted);
BENCHMARK(StringFreeTypeHinted);

} // namespace

BENCHMARK_MAIN();
