// ft_testing.h -- FreeType as the independent reference of the font engine's tests and
// benchmarks: our outlines as FT_Outlines, gray and mono renders of them
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "font/glyph/cgglyphlist.h"
#include "font/internal/font_bench.h"
#include "font/internal/font_testing.h"
#include "font/raster/cgrasterizer.h"

namespace fonttest {

inline FT_Library FtLibrary() { return fontbench::Library(); }

// Our outline (26.6) as a FreeType outline: lines as on points, quadratics as conic controls,
// cubics as cubic controls. A contour's closing point, equal to its start, is left to FreeType.
class FtOutline {
public:
    explicit FtOutline(const CgGlyphList& g, int32_t dx = 0, int32_t dy = 0)
    {
        uint32_t at = 0;
        for (uint32_t c = 0; c < g.GetContourCount(); ++c) {
            const uint32_t n = g.GetContourSize(c);
            const size_t start = m_points.size();
            for (uint32_t i = 0; i < n; ++i, ++at) {
                const CgGlyphElement& e = g.At(at);
                if (e.type == CG_CUBIC_TO) {
                    Add(e.c1x + dx, e.c1y + dy, FT_CURVE_TAG_CUBIC);
                    Add(e.c2x + dx, e.c2y + dy, FT_CURVE_TAG_CUBIC);
                } else if (e.type == CG_QUAD_TO) {
                    Add(e.c1x + dx, e.c1y + dy, FT_CURVE_TAG_CONIC);
                }
                Add(e.x + dx, e.y + dy, FT_CURVE_TAG_ON);
            }
            if (m_points.size() - start > 1 && m_points.back().x == m_points[start].x &&
                m_points.back().y == m_points[start].y) {
                m_points.pop_back();
                m_tags.pop_back();
            }
            if (m_points.size() > start) m_contours.push_back(short(m_points.size() - 1));
        }
        outline.n_points = short(m_points.size());
        outline.n_contours = short(m_contours.size());
        outline.points = m_points.data();
        outline.tags = m_tags.data();
        outline.contours = m_contours.data();
        outline.flags = FT_OUTLINE_NONE;
    }
    FtOutline(const FtOutline&) = delete;

    FT_Outline outline = {};

private:
    void Add(FT_Pos x, FT_Pos y, char tag)
    {
        m_points.push_back(FT_Vector{x, y});
        m_tags.push_back(tag);
    }
    std::vector<FT_Vector> m_points;
    std::vector<char> m_tags;
    std::vector<short> m_contours;
};

// Gray coverage (0..255) per pixel (x, y), y growing upwards as in the outline.
inline std::map<std::pair<int, int>, int> FtGray(const CgGlyphList& g)
{
    std::map<std::pair<int, int>, int> out;
    FtOutline o(g);
    FT_Raster_Params params = {};
    params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT;
    params.gray_spans = [](int y, int count, const FT_Span* spans, void* user) {
        auto& m = *static_cast<std::map<std::pair<int, int>, int>*>(user);
        for (int i = 0; i < count; ++i)
            for (int x = spans[i].x; x < spans[i].x + spans[i].len; ++x)
                m[{x, y}] = spans[i].coverage;
    };
    params.user = &out;
    FT_Outline_Render(FtLibrary(), &o.outline, &params);
    return out;
}

// Bi-level pixels of the window (left, bottom, width, height) with dropout control off;
// 1 = set. Index (y - bottom) * width + (x - left).
inline std::vector<int> FtMono(const CgGlyphList& g, int left, int bottom, int width, int height)
{
    FtOutline o(g, -left * 64, -bottom * 64);
    o.outline.flags |= FT_OUTLINE_IGNORE_DROPOUTS;
    const int pitch = (width + 7) / 8;
    std::vector<unsigned char> buf(size_t(pitch * height), 0);
    FT_Bitmap bm = {};
    bm.rows = unsigned(height);
    bm.width = unsigned(width);
    bm.pitch = pitch;
    bm.buffer = buf.data();
    bm.pixel_mode = FT_PIXEL_MODE_MONO;
    bm.num_grays = 2;
    FT_Outline_Get_Bitmap(FtLibrary(), &o.outline, &bm);
    std::vector<int> out(size_t(width * height), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out[size_t(y * width + x)] = buf[size_t((height - 1 - y) * pitch + x / 8)] >> (7 - x % 8) & 1;
    return out;
}

using fontbench::kDejaVuSans;

inline FT_Face DejaVuFace()
{
    static FT_Face face = [] {
        FT_Face f = nullptr;
        FT_New_Face(FtLibrary(), kDejaVuSans, 0, &f);
        return f;
    }();
    return face;
}

// Our coverage / 16 against FreeType's gray levels of `reference` (the outline itself unless
// given), pixel by pixel over (-48 .. 144) pixels.
struct Compared {
    int32_t worst = 0;
    double ours = 0, theirs = 0;       // summed coverage in pixels
    int32_t outside = 0, rewrites = 0; // of our render
};

inline Compared CompareWithFreeType(CgGlyphList& g, const CgGlyphList* reference = nullptr)
{
    ClArray cells(8, 4096, 4096, 1);
    CheckedTarget target(-48, -48, 192, 192);
    CgGlyphRenderer(&cells, 9).Render(g, target);
    const auto ft = FtGray(reference != nullptr ? *reference : g);
    Compared c;
    std::map<std::pair<int, int>, int> all = ft;
    for (int32_t i = 0; i < cells.GetCount(); ++i) { // every pixel we wrote lies in a cell's row
        const CgCell& cell = static_cast<const CgCell*>(cells.Data())[i];
        for (int x = -48; x < 144; ++x)
            if (target.Get(x, cell.key >> 16) != 0) all[{x, cell.key >> 16}] += 0;
    }
    for (const auto& [p, _] : all) {
        const int32_t mine = target.Get(p.first, p.second);
        const auto it = ft.find(p);
        const int32_t theirs = it == ft.end() ? 0 : it->second;
        c.worst = std::max(c.worst, std::abs(mine / 16 - theirs));
        c.ours += mine / 4095.0;
        c.theirs += theirs / 255.0;
    }
    c.outside = target.outside;
    c.rewrites = target.rewrites;
    return c;
}

} // namespace fonttest
