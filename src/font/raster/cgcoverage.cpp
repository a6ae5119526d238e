// cgcoverage.cpp -- anti-aliased rasteriser: edges into cells of cover and area, then a sweep
// into 12-bit coverage (non-zero winding, saturated at full coverage)
//
// A cell holds, for one pixel, the signed vertical extent of the edge pieces inside it (cover)
// and that extent times the mean distance of the piece from the pixel's left edge (area). The
// sweep runs along a row summing covers; a pixel's coverage is |area - 64 * running cover|.
#include "font/raster/internal/cgrasterwork.h"

// Turns an outline into coverage in two phases that share the caller's cell array. Rasterize
// clears the array and walks the outline; every segment is cut by rows, then by columns, and the
// pieces are summed in one open cell that is appended when the path leaves its pixel. Render then
// sorts the cells, adds up those with equal keys and sweeps each row, so it must follow Rasterize
// and leaves the array reordered.
class CgCoverageWork : public CgRasterWork {
public:
    explicit CgCoverageWork(CgCoverageRasterizer& r) : CgRasterWork(96, true), m_r(r) {}

protected:
    void BeginContour() override
    {
        m_strength = m_r.m_embolden != nullptr ? m_r.m_embolden->GetStrength() : 0;
        // Index that this contour's first appended cell will get; EndContour uses it to find that
        // cell.
        m_contourFirst = m_r.m_cells->GetCount();
        m_cover = m_area = 0;
        m_open = false;
    }

    void EndContour() override
    {
        if (!m_open) return;
        ClArray& cells = *m_r.m_cells;
        if (cells.GetCount() > m_contourFirst) {
            CgCell* first = static_cast<CgCell*>(cells.ElementAt(ClIterator(m_contourFirst, &cells)));
            // A contour usually ends in the pixel where it began, so the open remainder is added
            // to that first cell instead of being appended as a second one with the same key.
            if (first->key == m_key) {
                first->cover = int16_t(first->cover + m_cover);
                first->area = int16_t(first->area + m_area);
                m_open = false;
                return;
            }
        }
        Flush();
    }

    void Segment(int32_t x0, int32_t y0, int32_t x1, int32_t y1) override
    {
        x0 = CgWrapAdd(x0, CgSlantOf(m_r.m_slant, y0));
        x1 = CgWrapAdd(x1, CgSlantOf(m_r.m_slant, y1));
        // Only rising edges move right. A box with its rising edge at x = 64 and strength 8 grows
        // to 72, while its falling edge stays. The horizontal gaps this opens between segments do
        // not matter, since horizontal pieces add no cover.
        if (y0 < y1) {
            x0 = CgWrapAdd(x0, m_strength);
            x1 = CgWrapAdd(x1, m_strength);
        }
        x0 = Clip(x0), y0 = Clip(y0), x1 = Clip(x1), y1 = Clip(y1);
        Include(x0, y0);
        Include(x1, y1);
        Line(x0, y0, x1, y1);
    }

private:
    // Cuts the segment at every row boundary it crosses, each row piece at every column
    // boundary; the coordinates at the cuts are exact values rounded to 1/64 (a half away from
    // the start point). An end point on a boundary starts no piece.
    void Line(int64_t x1, int64_t y1, int64_t x2, int64_t y2)
    {
        const int64_t dx = x2 - x1, dy = y2 - y1;
        if (dy == 0) return;
        int64_t xa = x1, ya = y1;
        if (dy > 0) {
            // The first boundary strictly above the start: 70 and 64 both give 128. The falling
            // branch mirrors this, with 130 giving 128 and 128 giving 64.
            for (int64_t yb = (CgFloorDiv(ya, 64) + 1) * 64; yb < y2; yb += 64) {
                // Computed from the segment's start, not from the previous cut, so rounding errors
                // do not add up along the segment.
                const int64_t xb = x1 + CgRoundAway(dx * (yb - y1), dy);
                RowPiece(x1, y1, dx, dy, xa, ya, xb, yb);
                xa = xb, ya = yb;
            }
        } else {
            for (int64_t yb = CgFloorDiv(ya - 1, 64) * 64; yb > y2; yb -= 64) {
                const int64_t xb = x1 + CgRoundAway(dx * (yb - y1), dy);
                RowPiece(x1, y1, dx, dy, xa, ya, xb, yb);
                xa = xb, ya = yb;
            }
        }
        RowPiece(x1, y1, dx, dy, xa, ya, x2, y2);
        // Closes the cell early when the end point lies on a pixel boundary. Render sums cells
        // with equal keys, so splitting a pixel's contribution is harmless to the result.
        if ((x2 & 63) == 0 || (y2 & 63) == 0) Flush();
    }

    void RowPiece(int64_t x1, int64_t y1, int64_t dx, int64_t dy, int64_t xa, int64_t ya, int64_t xb, int64_t yb)
    {
        const int64_t ylo = ya < yb ? ya : yb, yhi = ya < yb ? yb : ya;
        // The row's end points are rounded, so the exact line at a column cut can fall slightly
        // outside the row; clamping keeps the piece within it. It is called only when xa and xb
        // differ, which implies dx is not zero.
        auto yAt = [&](int64_t x) {
            int64_t y = y1 + CgRoundAway(dy * (x - x1), dx);
            return y < ylo ? ylo : y > yhi ? yhi : y;
        };
        if (xb > xa) {
            for (int64_t xc = (CgFloorDiv(xa, 64) + 1) * 64; xc < xb; xc += 64) {
                const int64_t yc = yAt(xc);
                CellPiece(xa, ya, xc, yc);
                xa = xc, ya = yc;
            }
        } else if (xb < xa) {
            for (int64_t xc = CgFloorDiv(xa - 1, 64) * 64; xc > xb; xc -= 64) {
                const int64_t yc = yAt(xc);
                CellPiece(xa, ya, xc, yc);
                xa = xc, ya = yc;
            }
        }
        CellPiece(xa, ya, xb, yb);
    }

    void CellPiece(int64_t xa, int64_t ya, int64_t xb, int64_t yb)
    {
        if (ya == yb) return; // no vertical extent: adds nothing, opens no cell
        // The lower end picks the row, so a piece falling from y = 64 to 0 belongs to row 0, not
        // row 1.
        const int64_t row = CgFloorDiv(ya < yb ? ya : yb, 64);
        const int64_t col = CgFloorDiv(xa < xb ? xa : xb, 64);
        const int32_t key = CgKey(int32_t(row), int32_t(col));
        if (m_open && key != m_key) Flush();
        if (!m_open) {
            m_open = true;
            m_key = key;
            m_cover = m_area = 0;
        }
        const int64_t fxa = xa - col * 64, fxb = xb - col * 64;
        const int64_t fya = ya - row * 64, fyb = yb - row * 64;
        m_cover = int16_t(m_cover + (fyb - fya));
        // Twice the mean distance times the height, halved. A piece from (16, 0) to (48, 64) gives
        // cover 64 and area 64 * 64 / 2 = 2048, which alone in its row yields |2048 - 4096|, half
        // coverage.
        m_area = int16_t(m_area + CgFloorDiv((fxa + fxb) * (fyb - fya), 2));
    }

    void Flush()
    {
        if (!m_open) return;
        CgCell* c = static_cast<CgCell*>(m_r.m_cells->Append());
        *c = CgCell{m_key, m_cover, m_area};
        m_open = false;
        m_cover = m_area = 0;
    }

    CgCoverageRasterizer& m_r;
    int32_t m_strength = 0;
    int32_t m_contourFirst = 0;
    // Meaningful only while m_open is set, as are the two sums below.
    int32_t m_key = 0;
    int16_t m_cover = 0;
    int16_t m_area = 0;
    bool m_open = false;
};

CgCoverageRasterizer::CgCoverageRasterizer(ClArray* cells, const CgSlant* slant, const CgEmbolden* embolden)
    : m_cells(cells), m_slant(slant), m_embolden(embolden)
{
}

void CgCoverageRasterizer::Rasterize(CgGlyphList& outline, CgRasterBox* box)
{
    m_cells->Clear();
    CgCoverageWork work(*this);
    work.Walk(outline);
    work.CopyBox(box);
}

void CgCoverageRasterizer::Render(CgBitmapTarget& target)
{
    const int32_t n = m_cells->GetCount();
    // The general sort runs when the fast one returns false. The sweep needs equal keys adjacent,
    // rows together and columns ascending within a row.
    if (!CgFastSortCells(*m_cells, 0, n)) SortCells(*m_cells, 0, n);
    auto cell = [&](int32_t i) { return static_cast<const CgCell*>(m_cells->ElementAt(ClIterator(i, m_cells))); };
    int32_t i = 0;
    int32_t running = 0;
    bool rowStart = true;
    while (i < n) {
        const int32_t key = cell(i)->key;
        int32_t cover = 0, area = 0;
        for (; i < n && cell(i)->key == key; ++i) {
            cover += cell(i)->cover;
            area += cell(i)->area;
        }
        // Restarts on a new row, so no cover carries over from the row before.
        running = rowStart ? cover : running + cover;
        const int16_t row = int16_t(key >> 16), col = int16_t(key & 0xFFFF);
        target.MoveTo(col, row);
        // A full-height falling edge 16/64 into the pixel has cover -64 and area -1024: -1024 +
        // 4096 = 3072, or 48/64 of full.
        int32_t v = area - 64 * running;
        v = v < 0 ? -v : v;
        // Full coverage is 4096, one more than 12 bits hold; overlapping contours can sum higher
        // and are capped the same way.
        if (v >= 4096)
            target.PutCoverage(4095);
        else if (v != 0)
            target.PutCoverage(v);
        if (i == n) break;
        const int32_t next = cell(i)->key;
        rowStart = int16_t(next >> 16) != row;
        // With zero running cover the pixels up to the next cell lie outside the shape and are
        // skipped.
        if (rowStart || running == 0) continue;
        const int32_t gap = int16_t(next & 0xFFFF) - col - 1;
        if (gap > 0) {
            // Gap pixels have no area of their own, so coverage is 64 times the running cover: 32
            // gives 2048, while -128 is capped to 64 and gives 4095.
            int32_t span = (running < 0 ? -running : running);
            span = (span > 64 ? 64 : span) * 64;
            if (span == 4096) span = 4095;
            // Steps off the cell's own pixel, where MoveTo left the target, before filling the
            // gap.
            target.Advance(1);
            for (int32_t g = 0; g < gap; ++g) {
                target.PutCoverage(span);
                target.Advance(1);
            }
        }
    }
}
