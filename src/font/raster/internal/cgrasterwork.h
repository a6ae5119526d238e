// cgrasterwork.h -- the outline walk and curve flattening both rasterisers share (engine-internal)
#pragma once

#include <cstdint>

#include "font/raster/cgrasterizer.h"

// Work state of one Rasterize call. The walk visits every contour and element, flattens curves
// by halving at the parameter midpoint (depth first, at most 2^5 pieces per curve) and hands
// each straight piece to Segment.
class CgRasterWork {
public:
    static constexpr int32_t kDepth = 5;
    static constexpr int32_t kClampMax = 32767 * 64;
    static constexpr int32_t kClampMin = -32768 * 64;

    // A curve piece is split while its chord reaches minSplit in x or y; quadratic pieces are
    // clamped to the 16-bit pixel range when clampQuads.
    CgRasterWork(int32_t minSplit, bool clampQuads) : m_minSplit(minSplit), m_clampQuads(clampQuads) {}
    virtual ~CgRasterWork() = default;

    void Walk(CgGlyphList& outline);
    void FlattenCubic(ClPoint p0, ClPoint p1, ClPoint p2, ClPoint p3);
    void FlattenQuad(ClPoint p0, ClPoint p1, ClPoint p2);

    // Keeps a point inside the 16-bit pixel range the keys can tell apart, so that a damaged
    // outline can neither overflow the edge arithmetic nor walk for ever.
    static int32_t Clip(int32_t v) { return v < kClampMin ? kClampMin : v > kClampMax ? kClampMax : v; }
    // Grows the box by a (transformed) point.
    void Include(int32_t x, int32_t y);
    void CopyBox(CgRasterBox* box) const;

    CgRasterBox box = {-32768, 32767, 32767, -32768};

protected:
    virtual void BeginContour() {}
    virtual void EndContour() {}
    virtual void BeginElement() {}
    virtual void Segment(int32_t x0, int32_t y0, int32_t x1, int32_t y1) = 0;

private:
    bool Split(const ClPoint& a, const ClPoint& b, int32_t level) const;

    int32_t m_minSplit;
    bool m_clampQuads;
};

// Slant of a point: y * k rounded by 250, in 32 bits (the product wraps as the cabinet's did).
inline int32_t CgSlantOf(const CgSlant* slant, int32_t y) { return slant == nullptr ? 0 : slant->Slant(y); }

// a / b rounded towards minus infinity.
inline int64_t CgFloorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// num / den rounded to the nearest integer, a half rounding away from zero. Values of glyph size
// divide in 32 bits (a 64-bit division is a library call on this target).
inline int64_t CgRoundAway(int64_t num, int64_t den)
{
    const bool negative = (num < 0) != (den < 0);
    const uint64_t n = num < 0 ? 0 - uint64_t(num) : uint64_t(num);
    const uint64_t d = den < 0 ? 0 - uint64_t(den) : uint64_t(den);
    uint64_t q;
    if (n < 0x40000000u && d < 0x40000000u)
        q = (2 * uint32_t(n) + uint32_t(d)) / (2 * uint32_t(d));
    else
        q = (2 * n + d) / (2 * d);
    return negative ? -int64_t(q) : int64_t(q);
}

// a + b with 32-bit wrap-around.
inline int32_t CgWrapAdd(int32_t a, int32_t b) { return int32_t(uint32_t(a) + uint32_t(b)); }
