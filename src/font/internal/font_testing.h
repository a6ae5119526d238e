// font_testing.h -- helpers shared by the font engine's tests (never included by engine code)
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "font/base/fontexception.h"
#include "font/base/fontport.h"

namespace fonttest {

// Makes allocations fail while it lives: `pass` more succeed, then `fail` fail.
class FailAllocs {
public:
    FailAllocs(uint32_t pass, uint32_t fail) { FontPortTestFailAllocs(pass, fail); }
    ~FailAllocs() { FontPortTestFailAllocs(0, 0); }
};

// Allocations asked for during the object's life.
class AllocCounter {
public:
    AllocCounter() : m_start(FontPortTestAllocCount()) {}
    uint32_t Count() const { return FontPortTestAllocCount() - m_start; }

private:
    uint32_t m_start;
};

// Runs f and returns the code of the exception of type E it throws (a failure when none).
template <typename E, typename F>
int32_t CodeOf(F&& f)
{
    try {
        f();
    } catch (const E& e) {
        return e.code;
    }
    ADD_FAILURE() << "nothing thrown";
    return 0x7FFFFFFF;
}

} // namespace fonttest

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "font/glyph/cgglyphlist.h"
#include "font/raster/cgrasterizer.h"

namespace fonttest {

// Outline building in 26.6 units.
inline CgGlyphElement Move(int32_t x, int32_t y) { return CgGlyphElement{CG_MOVE_TO, x, y, 0, 0, 0, 0}; }
inline CgGlyphElement Line(int32_t x, int32_t y) { return CgGlyphElement{CG_LINE_TO, x, y, 0, 0, 0, 0}; }
inline CgGlyphElement Cubic(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x, int32_t y)
{
    return CgGlyphElement{CG_CUBIC_TO, x, y, x1, y1, x2, y2};
}
inline CgGlyphElement Quad(int32_t x1, int32_t y1, int32_t x, int32_t y)
{
    return CgGlyphElement{CG_QUAD_TO, x, y, x1, y1, 0, 0};
}

// A closed polygon (the closing line back to the first point included), scaled by `unit`.
inline void AddPolygon(CgGlyphList& g, const std::vector<std::pair<int32_t, int32_t>>& pts, int32_t unit = 1)
{
    const uint32_t c = g.AddContour();
    g.AddElement(Move(pts[0].first * unit, pts[0].second * unit), c, 0xFFFFFFFFu);
    for (size_t i = 1; i < pts.size(); ++i)
        g.AddElement(Line(pts[i].first * unit, pts[i].second * unit), c, 0xFFFFFFFFu);
    g.AddElement(Line(pts[0].first * unit, pts[0].second * unit), c, 0xFFFFFFFFu);
}

inline void AddContour(CgGlyphList& g, const std::vector<CgGlyphElement>& elements)
{
    const uint32_t c = g.AddContour();
    for (const CgGlyphElement& e : elements)
        g.AddElement(e, c, 0xFFFFFFFFu);
}

// A pixel target over a buffer that checks every write: inside the buffer, inside an expected
// box when one is set, values in range; writes outside are counted, never stored. (Kept small:
// under the emulator the sanitizer's quarantine of large blocks runs out of address space.)
class CheckedTarget : public CgBitmapTarget {
public:
    CheckedTarget(int32_t left, int32_t bottom, int32_t width, int32_t height)
        : m_left(left), m_bottom(bottom), m_width(width), m_height(height), m_pixels(size_t(width * height), 0)
    {
    }
    void MoveTo(int16_t x, int16_t y) override { m_x = x, m_y = y; }
    void Advance(int32_t n) override { m_x += n; }
    void PutCoverage(int32_t v) override
    {
        if (v < 1 || v > 4095) ++badValues;
        Store(v);
    }
    void SetPixel() override { Store(1); }
    int IsPixelSet() override
    {
        const uint16_t* p = At(m_x, m_y);
        return p != nullptr && *p != 0;
    }

    // Pixel (x, y); 0 outside.
    int32_t Get(int32_t x, int32_t y) const
    {
        const uint16_t* p = const_cast<CheckedTarget*>(this)->At(x, y);
        return p != nullptr ? *p : 0;
    }
    void ExpectBox(const CgRasterBox& b) { m_box = b, m_hasBox = true; }
    int32_t Left() const { return m_left; }
    int32_t Bottom() const { return m_bottom; }
    int32_t Width() const { return m_width; }
    int32_t Height() const { return m_height; }

    int32_t writes = 0;
    int32_t outside = 0;  // writes outside the buffer or the expected box
    int32_t rewrites = 0; // pixels written more than once
    int32_t badValues = 0;

private:
    uint16_t* At(int32_t x, int32_t y)
    {
        x -= m_left, y -= m_bottom;
        if (x < 0 || y < 0 || x >= m_width || y >= m_height) return nullptr;
        return &m_pixels[size_t(y * m_width + x)];
    }
    void Store(int32_t v)
    {
        ++writes;
        const bool inBox =
            !m_hasBox || (m_x >= m_box.left && m_x < m_box.right && m_y >= m_box.bottom && m_y < m_box.top);
        uint16_t* p = At(m_x, m_y);
        if (p == nullptr || !inBox) {
            ++outside;
            return;
        }
        if (*p != 0) ++rewrites;
        *p = uint16_t(v);
    }

    int32_t m_left, m_bottom, m_width, m_height;
    std::vector<uint16_t> m_pixels;
    int32_t m_x = 0, m_y = 0;
    CgRasterBox m_box = {};
    bool m_hasBox = false;
};

// The same outline with every curve cut into 64 exact chords.
inline CgGlyphList Fine(const CgGlyphList& g)
{
    CgGlyphList out(g.unitsPerEm);
    uint32_t at = 0;
    double px = 0, py = 0;
    for (uint32_t c = 0; c < g.GetContourCount(); ++c) {
        std::vector<CgGlyphElement> e;
        for (uint32_t i = 0; i < g.GetContourSize(c); ++i, ++at) {
            const CgGlyphElement& el = g.At(at);
            for (int k = 1; el.type >= CG_CUBIC_TO && k < 64; ++k) {
                const double t = k / 64.0, u = 1 - t;
                double x, y;
                if (el.type == CG_CUBIC_TO) {
                    x = u * u * u * px + 3 * u * u * t * el.c1x + 3 * u * t * t * el.c2x + t * t * t * el.x;
                    y = u * u * u * py + 3 * u * u * t * el.c1y + 3 * u * t * t * el.c2y + t * t * t * el.y;
                } else {
                    x = u * u * px + 2 * u * t * el.c1x + t * t * el.x;
                    y = u * u * py + 2 * u * t * el.c1y + t * t * el.y;
                }
                e.push_back(Line(int32_t(std::lround(x)), int32_t(std::lround(y))));
            }
            e.push_back(el.type == CG_MOVE_TO ? Move(el.x, el.y) : Line(el.x, el.y));
            px = el.x, py = el.y;
        }
        AddContour(out, e);
    }
    return out;
}

// Distance (26.6 units) from a point to the nearest chord of an outline of lines.
inline double DistanceToOutline(const CgGlyphList& g, double px, double py)
{
    double best = 1e18, x0 = 0, y0 = 0;
    for (uint32_t i = 0; i < g.ContourStart(g.GetContourCount()); ++i) {
        const CgGlyphElement& e = g.At(i);
        if (e.type == CG_LINE_TO) {
            const double dx = e.x - x0, dy = e.y - y0, len = dx * dx + dy * dy;
            double t = len == 0 ? 0 : ((px - x0) * dx + (py - y0) * dy) / len;
            t = t < 0 ? 0 : t > 1 ? 1 : t;
            best = std::min(best, std::hypot(px - x0 - t * dx, py - y0 - t * dy));
        }
        x0 = e.x, y0 = e.y;
    }
    return best;
}

} // namespace fonttest
