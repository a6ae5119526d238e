// raster_bench.cpp -- glyph rasterising side by side with FreeType (the same 40 DejaVu Sans
// outlines at 12, 24 and 48 pixels: coverage against FT_Outline_Render gray, scanline against
// mono), and the hinting scaler against the plain one, per glyph
#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <memory>
#include <vector>

#include "font/internal/font_bench.h"
#include "font/raster/cgrasterizer.h"
#include "font/raster/cgscaler.h"
#include "tools/lyn/lynimport.h"

namespace {

using fontbench::Buffer;
using fontbench::Library;
constexpr const char* kFont = fontbench::kDejaVuSans;
constexpr const char* kChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";

// The 40 glyphs in 26.6 font units (1000 per em) with the stems the importer finds.
struct Source {
    std::unique_ptr<CgGlyphList> outline;
    CgStemHints hints;
};

const std::vector<std::unique_ptr<Source>>& Glyphs()
{
    static std::vector<std::unique_ptr<Source>> glyphs = [] {
        std::vector<std::unique_ptr<Source>> v;
        FT_Face face = nullptr;
        FT_New_Face(Library(), kFont, 0, &face);
        LynImportSettings s;
        for (const char* c = kChars; *c != 0; ++c) {
            LynGlyph g;
            if (face == nullptr || !LynImportGlyph(face, uint32_t(*c), s, &g)) continue;
            auto src = std::make_unique<Source>();
            src->outline = std::make_unique<CgGlyphList>(1000);
            LynPathOutline(g.path, src->outline.get());
            for (const LynStem& st : g.stems)
                src->hints.AddStem(CgStem{st.position * 64, st.width * 64}, st.direction);
            v.push_back(std::move(src));
        }
        return v;
    }();
    return glyphs;
}

// The glyphs plainly scaled to a pixel size.
std::vector<std::unique_ptr<CgGlyphList>> Scaled(int16_t ppem)
{
    CgPlainScaler plain(1000);
    const int16_t size[2] = {ppem, ppem};
    plain.SetPixelSize(size);
    std::vector<std::unique_ptr<CgGlyphList>> out;
    for (const auto& g : Glyphs()) {
        out.push_back(std::make_unique<CgGlyphList>(1000));
        plain.ScaleOutline(*g->outline, out.back().get(), nullptr);
    }
    return out;
}

FT_Outline AsFreeType(const CgGlyphList& g, std::vector<FT_Vector>& pts, std::vector<char>& tags,
                      std::vector<short>& ends)
{
    uint32_t at = 0;
    for (uint32_t c = 0; c < g.GetContourCount(); ++c) {
        for (uint32_t i = 0; i < g.GetContourSize(c); ++i, ++at) {
            const CgGlyphElement& e = g.At(at);
            if (e.type == CG_CUBIC_TO) {
                pts.push_back({e.c1x, e.c1y});
                pts.push_back({e.c2x, e.c2y});
                tags.push_back(FT_CURVE_TAG_CUBIC);
                tags.push_back(FT_CURVE_TAG_CUBIC);
            }
            pts.push_back({e.x, e.y});
            tags.push_back(FT_CURVE_TAG_ON);
        }
        ends.push_back(short(pts.size() - 1));
    }
    FT_Outline o = {};
    o.n_points = short(pts.size());
    o.n_contours = short(ends.size());
    o.points = pts.data();
    o.tags = tags.data();
    o.contours = ends.data();
    return o;
}

void Ours(benchmark::State& s, int32_t flags)
{
    auto glyphs = Scaled(int16_t(s.range(0)));
    ClArray cells(8, 4096, 4096, 1);
    Buffer target;
    CgGlyphRenderer r(&cells, flags);
    for (auto _ : s)
        for (auto& g : glyphs)
            r.Render(*g, target);
    s.SetItemsProcessed(int64_t(s.iterations() * glyphs.size()));
}

void CoverageOurs(benchmark::State& s) { Ours(s, 9); }

void ScanlineOurs(benchmark::State& s) { Ours(s, 1); }

struct FtGlyphs {
    explicit FtGlyphs(int16_t ppem) : scaled(Scaled(ppem))
    {
        for (auto& g : scaled) {
            store.emplace_back();
            auto& st = store.back();
            outlines.push_back(AsFreeType(*g, st.pts, st.tags, st.ends));
        }
    }
    struct Store {
        std::vector<FT_Vector> pts;
        std::vector<char> tags;
        std::vector<short> ends;
    };
    std::vector<std::unique_ptr<CgGlyphList>> scaled;
    std::vector<Store> store;
    std::vector<FT_Outline> outlines;
};

void CoverageFreeType(benchmark::State& s)
{
    FtGlyphs g(int16_t(s.range(0)));
    std::vector<uint8_t> pixels(256 * 256);
    FT_Raster_Params p = {};
    p.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT;
    p.gray_spans = [](int y, int count, const FT_Span* spans, void* user) {
        uint8_t* px = static_cast<uint8_t*>(user);
        for (int i = 0; i < count; ++i)
            for (int x = spans[i].x; x < spans[i].x + spans[i].len; ++x)
                px[size_t(((y + 64) * 256 + x + 64)) & 0xFFFF] = spans[i].coverage;
    };
    p.user = pixels.data();
    for (auto _ : s)
        for (FT_Outline& o : g.outlines)
            FT_Outline_Render(Library(), &o, &p);
    s.SetItemsProcessed(int64_t(s.iterations() * g.outlines.size()));
}

void ScanlineFreeType(benchmark::State& s)
{
    FtGlyphs g(int16_t(s.range(0)));
    std::vector<uint8_t> buf(128 * 64);
    FT_Bitmap bm = {};
    bm.rows = 128;
    bm.width = 512;
    bm.pitch = 64;
    bm.buffer = buf.data();
    bm.pixel_mode = FT_PIXEL_MODE_MONO;
    bm.num_grays = 2;
    for (auto _ : s)
        for (FT_Outline& o : g.outlines)
            FT_Outline_Get_Bitmap(Library(), &o, &bm);
    s.SetItemsProcessed(int64_t(s.iterations() * g.outlines.size()));
}

void Scaling(benchmark::State& s, bool hinting)
{
    const int16_t size[2] = {int16_t(s.range(0)), int16_t(s.range(0))};
    const int32_t params[3] = {16, 16, 0};
    const int32_t widths[1][2] = {{80 * 64, 90 * 64}};
    CgHintingScaler hinter(1000, 880, widths, 1);
    CgPlainScaler plain(1000);
    CgScaler& scaler = hinting ? static_cast<CgScaler&>(hinter) : plain;
    scaler.SetPixelSize(size);
    scaler.SetHintParameters(params);
    CgGlyphList out(1000);
    for (auto _ : s)
        for (const auto& g : Glyphs())
            scaler.ScaleOutline(*g->outline, &out, hinting ? &g->hints : nullptr);
    s.SetItemsProcessed(int64_t(s.iterations() * Glyphs().size()));
}

void ScaleHinting(benchmark::State& s) { Scaling(s, true); }

void ScalePlain(benchmark::State& s) { Scaling(s, false); }

BENCHMARK(CoverageOurs)->Arg(12)->Arg(24)->Arg(48);
BENCHMARK(CoverageFreeType)->Arg(12)->Arg(24)->Arg(48);
BENCHMARK(ScanlineOurs)->Arg(12)->Arg(24)->Arg(48);
BENCHMARK(ScanlineFreeType)->Arg(12)->Arg(24)->Arg(48);
BENCHMARK(ScaleHinting)->Arg(12)->Arg(24)->Arg(48);
BENCHMARK(ScalePlain)->Arg(12)->Arg(24)->Arg(48);

} // namespace

BENCHMARK_MAIN();
