// cgraster.cpp -- what both rasterisers share: slant and emboldening, the outline walk with curve
// flattening, the two cell sorts, and the glyph renderer that picks a rasteriser
//
// [styles] CgSlant, CgEmbolden   [walk] CgRasterWork   [sorts] SortCells, CgFastSortCells
// [renderer] CgGlyphRenderer
#include "font/base/fontport.h"
#include "font/raster/internal/cgrasterwork.h"

// [styles] ---------------------------------------------------------------------------------------

CgSlant::CgSlant(int32_t kind) : k(kind == 0 ? 44 : kind == 1 ? 53 : 67) {}

int32_t CgSlant::Slant(int32_t y) const { return int32_t((int64_t(y) * k + 125) / 250); }

CgEmbolden::CgEmbolden(int32_t weight) : strength(int32_t(int64_t(weight) * 960 / 1000)) {}

// [walk] -----------------------------------------------------------------------------------------

namespace {

int32_t Half(int64_t a, int64_t b) { return int32_t((a + b) >> 1); }

ClPoint Mid(const ClPoint& a, const ClPoint& b) { return ClPoint{Half(a.x, b.x), Half(a.y, b.y)}; }

int64_t Abs(int64_t v) { return v < 0 ? -v : v; }

} // namespace

void CgRasterWork::Walk(CgGlyphList& outline)
{
    ClPoint cur = {0, 0};
    uint32_t at = 0;
    for (uint32_t c = 0; c < outline.GetContourCount(); ++c) {
        const uint32_t n = outline.GetContourSize(c);
        BeginContour();
        for (uint32_t i = 0; i < n; ++i, ++at) {
            const CgGlyphElement& e = outline.At(at);
            const ClPoint end = {e.x, e.y};
            BeginElement();
            switch (e.type) {
            case CG_LINE_TO: Segment(cur.x, cur.y, end.x, end.y); break;
            case CG_CUBIC_TO: FlattenCubic(cur, ClPoint{e.c1x, e.c1y}, ClPoint{e.c2x, e.c2y}, end); break;
            case CG_QUAD_TO: FlattenQuad(cur, ClPoint{e.c1x, e.c1y}, end); break;
            default: // moves, and element types without meaning, only move the pen
                break;
            }
            cur = end;
        }
        EndContour();
    }
}

bool CgRasterWork::Split(const ClPoint& a, const ClPoint& b, int32_t level) const
{
    return level < kDepth && (Abs(int64_t(b.x) - a.x) >= m_minSplit || Abs(int64_t(b.y) - a.y) >= m_minSplit);
}

void CgRasterWork::FlattenCubic(ClPoint p0, ClPoint p1, ClPoint p2, ClPoint p3)
{
    struct Piece {
        ClPoint p[4];
        int32_t level;
    };
    Piece stack[64];
    int32_t depth = 0;
    Piece cur = {{p0, p1, p2, p3}, 0};
    for (;;) {
        while (depth < 64 && Split(cur.p[0], cur.p[3], cur.level)) {
            const ClPoint a = Mid(cur.p[0], cur.p[1]), b = Mid(cur.p[1], cur.p[2]), c = Mid(cur.p[2], cur.p[3]);
            const ClPoint ab = Mid(a, b), bc = Mid(b, c), m = Mid(ab, bc);
            stack[depth++] = Piece{{m, bc, c, cur.p[3]}, cur.level + 1};
            cur = Piece{{cur.p[0], a, ab, m}, cur.level + 1};
        }
        Segment(cur.p[0].x, cur.p[0].y, cur.p[3].x, cur.p[3].y);
        if (depth == 0) return;
        cur = stack[--depth];
    }
}

void CgRasterWork::FlattenQuad(ClPoint p0, ClPoint p1, ClPoint p2)
{
    struct Piece {
        ClPoint p[3];
        int32_t level;
    };
    Piece stack[96];
    int32_t depth = 0;
    Piece cur = {{p0, p1, p2}, 0};
    const ClPoint low = {kClampMin, kClampMin}, high = {kClampMax, kClampMax};
    for (;;) {
        while (depth < 96 && Split(cur.p[0], cur.p[2], cur.level)) {
            const ClPoint a = Mid(cur.p[0], cur.p[1]), b = Mid(cur.p[1], cur.p[2]), m = Mid(a, b);
            stack[depth++] = Piece{{m, b, cur.p[2]}, cur.level + 1};
            cur = Piece{{cur.p[0], a, m}, cur.level + 1};
        }
        ClPoint s = cur.p[0], e = cur.p[2];
        if (m_clampQuads) {
            ClClampPoint(&s, low, high);
            ClClampPoint(&e, low, high);
        }
        Segment(s.x, s.y, e.x, e.y);
        if (depth == 0) return;
        cur = stack[--depth];
    }
}

void CgRasterWork::Include(int32_t x, int32_t y)
{
    const int16_t l = int16_t(x >> 6), r = int16_t((int64_t(x) + 63) >> 6);
    const int16_t b = int16_t(y >> 6), t = int16_t((int64_t(y) + 63) >> 6);
    if (l < box.left) box.left = l;
    if (r > box.right) box.right = r;
    if (b < box.bottom) box.bottom = b;
    if (t > box.top) box.top = t;
}

void CgRasterWork::CopyBox(CgRasterBox* out) const
{
    if (out != nullptr) *out = box;
}

// [sorts] ----------------------------------------------------------------------------------------

namespace {

// Records of an array, straight from its storage or through its iterator.
class Records {
public:
    explicit Records(ClArray& a) : m_array(a), m_data(static_cast<uint8_t*>(a.Data())) {}
    uint8_t* At(int32_t i)
    {
        if (m_data != nullptr) return m_data + 8 * i;
        ClIterator it = m_array.Begin();
        return static_cast<uint8_t*>(ClIterElement(ClIterForward(it, i)));
    }
    int32_t Key(int32_t i)
    {
        int32_t k;
        __builtin_memcpy(&k, At(i), 4);
        return k;
    }
    void SetKey(int32_t i, int32_t k) { __builtin_memcpy(At(i), &k, 4); }

private:
    ClArray& m_array;
    uint8_t* m_data;
};

// Moves every column by e with 16-bit wrap-around (the row half unchanged).
void ShiftColumns(Records& r, int32_t first, int32_t count, int32_t e)
{
    for (int32_t i = first; i < first + count; ++i) {
        const int32_t k = r.Key(i);
        r.SetKey(i, int32_t((uint32_t(k) & 0xFFFF0000u) | (uint32_t(k + e) & 0xFFFFu)));
    }
}

// Offset that makes every column non-negative: the magnitude of the most negative one.
int32_t ColumnOffset(Records& r, int32_t first, int32_t count)
{
    int32_t e = 0;
    for (int32_t i = first; i < first + count; ++i) {
        const int32_t col = int16_t(r.Key(i) & 0xFFFF);
        if (-col > e) e = -col;
    }
    return e;
}

void Exchange(uint8_t* a, uint8_t* b)
{
    uint8_t t[8];
    __builtin_memcpy(t, a, 8);
    __builtin_memcpy(a, b, 8);
    __builtin_memcpy(b, t, 8);
}

} // namespace

void CgRasterizer::Swap(void* a, void* b) { Exchange(static_cast<uint8_t*>(a), static_cast<uint8_t*>(b)); }

void CgRasterizer::SortCells(ClArray& array, int32_t first, int32_t count)
{
    if (count < 2) return;
    Records r(array);
    int32_t lowest = r.Key(first), highest = lowest;
    for (int32_t i = first + 1; i < first + count; ++i) {
        const int32_t k = r.Key(i);
        lowest = k < lowest ? k : lowest;
        highest = k > highest ? k : highest;
    }
    const int32_t e = ColumnOffset(r, first, count);
    if (e != 0) ShiftColumns(r, first, count, e);

    struct Range {
        int32_t lo, hi;
        int64_t v, w;
    };
    Range pending[50];
    int32_t depth = 0;
    int32_t lo = first, hi = first + count - 1;
    int64_t v = int32_t(uint32_t(lowest) & 0xFFFF0000u), w = highest | 0xFFFF;
    for (;;) {
        const int64_t m = (v + w + 1) >> 1;
        int32_t i = lo, j = hi;
        for (;;) {
            while (i <= hi && r.Key(i) < m)
                ++i;
            while (j >= lo && r.Key(j) >= m)
                --j;
            if (j < i) break;
            Swap(r.At(i), r.At(j));
            ++i, --j;
        }
        bool next = false;
        if (hi - i + 1 >= 2) {
            if (m == w)
                OnEqualKeys(array, i, hi);
            else if (depth < 50)
                pending[depth++] = Range{i, hi, m, w};
        }
        if (i - lo >= 2) {
            if (m - 1 == v) {
                OnEqualKeys(array, lo, i - 1);
            } else {
                hi = i - 1;
                w = m - 1;
                next = true;
            }
        }
        if (!next) {
            if (depth == 0) break;
            const Range& p = pending[--depth];
            lo = p.lo, hi = p.hi, v = p.v, w = p.w;
        }
    }
    if (e != 0) ShiftColumns(r, first, count, -e);
}

bool CgFastSortCells(ClArray& array, int32_t first, int32_t count)
{
    if (count < 2) return true;
    uint8_t* data = static_cast<uint8_t*>(array.Data());
    if (data == nullptr) return false;
    Records r(array);
    const int32_t e = ColumnOffset(r, first, count);
    if (e != 0) ShiftColumns(r, first, count, e);
    auto key = [&](int32_t i) {
        int32_t k;
        __builtin_memcpy(&k, data + 8 * i, 4);
        return k;
    };
    auto swap = [&](int32_t a, int32_t b) { Exchange(data + 8 * a, data + 8 * b); };

    struct Range {
        int32_t lo, hi;
    };
    Range pending[50];
    int32_t depth = 0;
    bool declined = false;
    int32_t lo = first, hi = first + count - 1;
    for (;;) {
        if (hi - lo + 1 >= 8) {
            swap((lo + hi) / 2, lo + 1);
            if (key(lo) > key(lo + 1)) swap(lo, lo + 1);
            if (key(lo + 1) > key(hi)) {
                swap(lo + 1, hi);
                if (key(lo) > key(lo + 1)) swap(lo, lo + 1);
            }
            const int32_t pivot = key(lo + 1);
            int32_t i = lo + 2, j = hi - 1;
            for (;;) {
                while (key(i) < pivot)
                    ++i;
                while (key(j) > pivot)
                    --j;
                if (j < i) break;
                swap(i, j);
                ++i, --j;
            }
            if (hi - i + 1 >= 2) {
                pending[depth++] = Range{i, hi};
                if (depth == 50) {
                    declined = true;
                    break;
                }
            }
            hi = i - 1;
            continue;
        }
        for (int32_t i = lo + 1; i <= hi; ++i) { // straight insertion
            for (int32_t j = i; j > lo && key(j - 1) > key(j); --j)
                swap(j - 1, j);
        }
        if (depth == 0) break;
        --depth;
        lo = pending[depth].lo, hi = pending[depth].hi;
    }
    if (e != 0) ShiftColumns(r, first, count, -e);
    return !declined;
}

// [renderer] -------------------------------------------------------------------------------------

CgGlyphRenderer::CgGlyphRenderer(ClArray* cells, int32_t flags, const CgSlant* slant, const CgEmbolden* embolden)
    : cells(cells), flags(flags), slant(slant), embolden(embolden)
{
}

void CgGlyphRenderer::Render(CgGlyphList& outline, CgBitmapTarget& target, CgRasterBox* box)
{
    cells->SetElementSize(8);
    if (UsesCoverage()) {
        CgCoverageRasterizer r(cells, slant, embolden);
        r.Rasterize(outline, box);
        r.Render(target);
        return;
    }
    CgScanlineRasterizer r(cells, ScanlineMode(), slant, embolden);
    r.Rasterize(outline, box);
    if (box != nullptr && box->left <= box->right) {
        // Dropout pixels fall one to the left of or below a crossing; bold spans grow sideways.
        box->left = int16_t(box->left - 1 - (embolden != nullptr ? embolden->GetLeftExtra() : 0));
        box->bottom = int16_t(box->bottom - 1);
        box->right = int16_t(box->right + (embolden != nullptr ? embolden->GetRightExtra() : 0));
    }
    r.Render(target);
}
