// cgscanline.cpp -- bi-level rasteriser: a pixel is set when its centre lies inside the glyph
//
// Edges are crossed with the pixel-centre lines twice: along rows (the horizontal pass, which
// fills spans) and along columns (the vertical pass, which only marks run ends and catches
// features thinner than a pixel). A span that misses every pixel centre sets a dropout pixel
// beside it, unless it is a stub pair (a contour touching a centre line and turning back).
#include "font/base/fontexception.h"
#include "font/raster/internal/cgrasterwork.h"

namespace {

int32_t PositionOf(const CgCrossing& c) { return int32_t(int16_t(c.key & 0xFFFF)) * 64 + c.fraction; }

// Two crossings of opposite direction on one centre line, close together: a contour that only
// touches the line. The nearer limit applies when the left one sits in its pixel's left half.
bool IsStubPair(const CgCrossing& fresh, const CgCrossing& last)
{
    if (fresh.direction == last.direction || (fresh.key >> 16) != (last.key >> 16)) return false;
    const int32_t pn = PositionOf(fresh), pl = PositionOf(last);
    const CgCrossing& left = pn <= pl ? fresh : last;
    const int32_t dist = pn > pl ? pn - pl : pl - pn;
    return dist < (left.fraction < 32 ? 32 : 96);
}

CgCrossing& CrossingAt(ClArray& a, int32_t i) { return *static_cast<CgCrossing*>(a.ElementAt(ClIterator(i, &a))); }

} // namespace

class CgScanlineWork : public CgRasterWork {
public:
    explicit CgScanlineWork(CgScanlineRasterizer& r) : CgRasterWork(64, false), m_r(r)
    {
        m_lists[0].pass = CG_CROSS_HORIZONTAL;
        m_lists[1].pass = 0;
    }

protected:
    void BeginContour() override { m_lists[0].firstIndex = m_lists[1].firstIndex = -1; }

    void BeginElement() override { m_armed = m_r.stubControl != 0; }

    void EndContour() override
    {
        if (m_r.stubControl != 1) return;
        for (List& l : m_lists) {
            if (l.appended <= 2 || l.firstIndex == -1) continue;
            CgCrossing& first = CrossingAt(*m_r.m_crossings, l.firstIndex);
            CgCrossing& last = CrossingAt(*m_r.m_crossings, l.lastIndex);
            if (IsStubPair(first, last)) {
                first.flags |= CG_CROSS_STUB;
                last.flags |= CG_CROSS_STUB;
            }
        }
    }

    void Segment(int32_t x0, int32_t y0, int32_t x1, int32_t y1) override
    {
        x0 = Clip(CgWrapAdd(x0, CgSlantOf(m_r.m_slant, y0)));
        x1 = Clip(CgWrapAdd(x1, CgSlantOf(m_r.m_slant, y1)));
        y0 = Clip(y0), y1 = Clip(y1);
        Include(x0, y0);
        Include(x1, y1);
        Cross(m_lists[0], x0, y0, x1, y1);
        Cross(m_lists[1], y0, x0, y1, x1);
        m_armed = false;
    }

private:
    struct List {
        int32_t appended = 0;
        int32_t firstIndex = -1;
        int32_t lastIndex = -1;
        CgCrossing last = {};
        uint16_t pass = 0;
    };

    // Crossings of one segment with the centre lines of one pass (a: position, b: scan
    // coordinate), in the direction of travel. Each position is the exact value at
    // b = 64k + 31.5, rounded to 1/64 with a half away from a0.
    void Cross(List& l, int64_t a0, int64_t b0, int64_t a1, int64_t b1)
    {
        const int64_t db = b1 - b0, da = a1 - a0;
        if (db == 0) return;
        const int64_t lo = db > 0 ? b0 : b1, hi = db > 0 ? b1 : b0;
        const int64_t kmin = CgFloorDiv(lo - 32, 64) + 1, kmax = CgFloorDiv(hi - 32, 64);
        if (kmin > kmax) return;
        const int8_t dir = db > 0 ? 1 : -1;
        bool first = true;
        for (int64_t k = db > 0 ? kmin : kmax; db > 0 ? k <= kmax : k >= kmin; k += dir) {
            const int64_t pos = a0 + CgRoundAway(da * (2 * (64 * k + 32 - b0) - 1), 2 * db);
            CgCrossing c = {CgKey(int32_t(k), int32_t(CgFloorDiv(pos, 64))), uint8_t(pos & 63), dir, l.pass};
            ClArray& arr = *m_r.m_crossings;
            const bool inContour = l.firstIndex != -1;
            if (!inContour) l.firstIndex = arr.GetCount();
            if (m_armed && first && inContour && IsStubPair(c, l.last)) {
                c.flags |= CG_CROSS_STUB;
                CrossingAt(arr, l.lastIndex).flags |= CG_CROSS_STUB;
            }
            *static_cast<CgCrossing*>(arr.Append()) = c;
            l.last = c;
            l.lastIndex = arr.GetCount() - 1;
            ++l.appended;
            first = false;
        }
    }

    CgScanlineRasterizer& m_r;
    List m_lists[2];
    bool m_armed = false;
};

CgScanlineRasterizer::CgScanlineRasterizer(ClArray* crossings, int32_t mode, const CgSlant* slant,
                                           const CgEmbolden* embolden)
    : m_crossings(crossings), m_mode(mode), m_slant(slant), m_embolden(embolden)
{
}

void CgScanlineRasterizer::Rasterize(CgGlyphList& outline, CgRasterBox* box)
{
    m_crossings->Clear();
    m_horizontalCount = 0;
    CgScanlineWork work(*this);
    work.Walk(outline);
    work.CopyBox(box);
}

void CgScanlineRasterizer::Render(CgBitmapTarget& target)
{
    ClArray& a = *m_crossings;
    const int32_t n = a.GetCount();
    int32_t i = 0, j = n - 1;
    for (;;) {
        while (i <= j && (CrossingAt(a, i).flags & CG_CROSS_HORIZONTAL))
            ++i;
        while (j >= i && !(CrossingAt(a, j).flags & CG_CROSS_HORIZONTAL))
            --j;
        if (i >= j) break;
        Swap(&CrossingAt(a, i), &CrossingAt(a, j));
    }
    m_horizontalCount = i;
    if (!CgFastSortCells(a, 0, m_horizontalCount)) SortCells(a, 0, m_horizontalCount);
    if (!CgFastSortCells(a, m_horizontalCount, n - m_horizontalCount))
        SortCells(a, m_horizontalCount, n - m_horizontalCount);
    Fill(target, 0, m_horizontalCount, true);
    Fill(target, m_horizontalCount, n, false);
}

// One sorted group, scanline by scanline, pixel group by pixel group.
void CgScanlineRasterizer::Fill(CgBitmapTarget& target, int32_t from, int32_t to, bool horizontal)
{
    ClArray& a = *m_crossings;
    // Pixel px of the current scanline, as the target sees it.
    int16_t scan = 0;
    auto moveTo = [&](int32_t px) {
        if (horizontal)
            target.MoveTo(int16_t(px), scan);
        else
            target.MoveTo(scan, int16_t(px));
    };
    auto isSet = [&](int32_t px) {
        moveTo(px);
        return target.IsPixelSet() != 0;
    };
    auto setUnlessSet = [&](int32_t px) {
        if (!isSet(px)) target.SetPixel();
    };
    const bool stubs = stubControl != 0;
    auto frac = [&](int32_t t) { return int32_t(m_pixelTable[t] & 0xFF); };
    auto dir = [&](int32_t t) { return int32_t(int8_t(m_pixelTable[t] >> 8 & 0xFF)); };
    auto stub = [&](int32_t t) { return ((m_pixelTable[t] >> 16) & CG_CROSS_STUB) != 0; };

    int32_t w = 0, R = 0;
    int32_t S = 0, sf = 0;
    bool ss = false;
    int32_t i = from;
    while (i < to) {
        const int32_t key = CrossingAt(a, i).key;
        scan = int16_t(key >> 16);
        const int32_t X = int16_t(key & 0xFFFF);
        // the crossings of this pixel, ordered by fraction (stable)
        int32_t n = 0, j = i;
        for (; j < to && CrossingAt(a, j).key == key; ++j) {
            if (n == 64) throw CgException(FONT_ERR_GENERAL);
            int32_t second;
            __builtin_memcpy(&second, reinterpret_cast<const uint8_t*>(&CrossingAt(a, j)) + 4, 4);
            int32_t k = n++;
            for (; k > 0 && frac(k - 1) > int32_t(second & 0xFF); --k)
                m_pixelTable[k] = m_pixelTable[k - 1];
            m_pixelTable[k] = second;
        }
        // this pixel's spans: the pixels to set, the dropout candidates on either side
        int32_t count = 0, first = 0, Lc = 0, Rc = 0, idx = 0;
        bool centre = false, opened = false, inside = false;
        int32_t sf2 = 0;
        bool ss2 = false;
        // close a span that came in open
        if (w != 0) {
            while (idx < n) {
                w += dir(idx++);
                if (w == 0) break;
            }
            if (w != 0) {
                ss = false; // the pixel lies wholly inside the span
                inside = true;
            } else {
                const int32_t ef = frac(idx - 1);
                const bool cs = stub(idx - 1);
                bool then = true;
                if (S < X - 1) {
                    first = sf >= 32 ? S + 1 : S;
                    count = X - first;
                } else if (sf < 32) {
                    first = S;
                    count = 1;
                    if (ef >= 32) {
                        count = 2;
                        centre = true;
                    }
                    then = false;
                }
                if (then) {
                    if (ef < 32) {
                        if (count == 0 && !(stubs && ss && cs)) Lc = 1;
                    } else {
                        centre = true;
                        if (count == 0) first = X;
                        ++count;
                    }
                }
            }
        }
        if (!inside) {
            // spans opening and closing inside this pixel
            for (; idx < n; ++idx) {
                if (w == 0) {
                    sf2 = frac(idx);
                    ss2 = stub(idx);
                    opened = true;
                }
                w += dir(idx);
                if (w != 0) continue;
                opened = false;
                const int32_t ef2 = frac(idx);
                const bool bothStubs = stubs && ss2 && stub(idx);
                if (ef2 >= 32 && sf2 < 32) {
                    centre = true;
                    if (count == 0) first = X;
                    ++count;
                } else if (ef2 >= 32) {
                    if (!centre && !bothStubs) ++Rc;
                } else if (!bothStubs) {
                    ++Lc;
                }
            }
            // draw
            if (count > 0) {
                if (horizontal) {
                    if (m_embolden != nullptr) {
                        first -= m_embolden->GetLeftExtra();
                        count += m_embolden->GetLeftExtra() + m_embolden->GetRightExtra();
                    }
                    moveTo(first);
                    for (int32_t c = 0; c < count; ++c) {
                        target.SetPixel();
                        target.Advance(1);
                    }
                } else {
                    setUnlessSet(first);
                    if (count >= 2) setUnlessSet(first + count - 1);
                }
            }
            // left dropout: the missed span lies between the centres of X - 1 and X
            if (count == 0 && dropoutControl == 1 && (Lc > 0 || R > 0)) {
                if (!isSet(X)) setUnlessSet(X - 1);
            }
            // a span still open goes on into the next pixel
            if (w != 0 && opened) {
                S = X;
                sf = sf2;
                ss = ss2;
            }
            R = Rc;
        }
        // right dropout, unless the next pixel group may still take the candidates
        const bool sameLine = j < to && int16_t(CrossingAt(a, j).key >> 16) == scan;
        if (dropoutControl == 1 && R > 0) {
            if (!(sameLine && (int16_t(CrossingAt(a, j).key & 0xFFFF) <= X + 1 || w != 0))) {
                if (!isSet(X + 1)) setUnlessSet(X);
                R = 0;
            }
        }
        // a new scanline starts outside
        if (!sameLine) {
            w = 0;
            R = 0;
        }
        i = j;
    }
}
