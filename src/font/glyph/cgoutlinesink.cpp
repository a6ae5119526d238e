// cgoutlinesink.cpp -- pen of the outline sinks and the outline collector
#include "font/glyph/cgoutlinesink.h"

namespace {

// Pen arithmetic wraps like the cabinet's 32-bit registers.
int32_t Add(int32_t a, int32_t b) { return int32_t(uint32_t(a) + uint32_t(b)); }

// Multiplies as unsigned so that negative or large values wrap instead of overflowing: -3 gives
// -192.
int32_t Fixed(int32_t v) { return int32_t(uint32_t(v) * 64u); }

} // namespace

// The pen ------------------------------------------------------------------------------------------

template <bool kGrid>
void CgPathSinkT<kGrid>::CloseContour()
{
    if (!open) return;
    // Closing leaves current at the last drawn point, so a delta MoveTo that follows is measured
    // from there and not from start.
    if (drawn && (current.x != start.x || current.y != start.y)) AddLine(current, start);
    EndContour();
    open = 0;
}

template <bool kGrid>
void CgPathSinkT<kGrid>::EndGlyph()
{
    CloseContour();
    start = CgSinkPoint{0, 0};
}

template <bool kGrid>
void CgPathSinkT<kGrid>::MoveTo(int32_t a, int32_t b)
{
    // The old contour must be closed before current changes, because its closing line runs from
    // the old current to the old start.
    CloseContour();
    start = CgSinkPoint{0, 0};
    current = kGrid ? CgSinkPoint{a, b} : CgSinkPoint{Add(current.x, a), Add(current.y, b)};
    // BeginContour comes before AddPoint so that the collector has a contour to put the move
    // element into. With the pen at (10, 0), MoveTo(5, 7) begins at (15, 7) in the delta family
    // and at (5, 7) in the grid family.
    BeginContour(current);
    start = current;
    open = 1;
    AddPoint(current);
}

template <bool kGrid>
void CgPathSinkT<kGrid>::LineTo(int32_t a, int32_t b)
{
    drawn = 1;
    const CgSinkPoint from = current;
    current = kGrid ? CgSinkPoint{a, b} : CgSinkPoint{Add(current.x, a), Add(current.y, b)};
    AddLine(from, current);
}

template <bool kGrid>
void CgPathSinkT<kGrid>::CurveTo(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f)
{
    drawn = 1;
    const CgSinkPoint p0 = current;
    CgSinkPoint p1, p2, p3;
    if (kGrid) {
        p1 = {a, b}, p2 = {c, d}, p3 = {e, f};
    } else {
        // Each delta pair counts from the point before it, not from p0: from (10, 10), the
        // arguments 5, 0, 5, 5, 0, 5 give (15, 10), (20, 15) and (20, 20).
        p1 = {Add(p0.x, a), Add(p0.y, b)};
        p2 = {Add(p1.x, c), Add(p1.y, d)};
        p3 = {Add(p2.x, e), Add(p2.y, f)};
    }
    current = p3;
    AddCurve(p0, p1, p2, p3);
}

template <bool kGrid>
void CgPathSinkT<kGrid>::HMoveTo(int32_t a)
{
    // The untouched axis is a zero offset for the delta family but has to be restated as the
    // current coordinate for the grid family.
    MoveTo(a, kGrid ? current.y : 0);
}

template <bool kGrid>
void CgPathSinkT<kGrid>::VMoveTo(int32_t a)
{
    MoveTo(kGrid ? current.x : 0, a);
}

template <bool kGrid>
void CgPathSinkT<kGrid>::HLineTo(int32_t a)
{
    LineTo(a, kGrid ? current.y : 0);
}

template <bool kGrid>
void CgPathSinkT<kGrid>::VLineTo(int32_t a)
{
    LineTo(kGrid ? current.x : 0, a);
}

template <bool kGrid>
void CgPathSinkT<kGrid>::VHCurveTo(int32_t a, int32_t b, int32_t c, int32_t d)
{
    // Leaves vertically and arrives horizontally: p1 keeps the x of p0, and p3 keeps the y of p2,
    // which is why the grid call passes c twice.
    if (kGrid)
        CurveTo(current.x, a, b, c, d, c);
    else
        CurveTo(0, a, b, c, d, 0);
}

template <bool kGrid>
void CgPathSinkT<kGrid>::HVCurveTo(int32_t a, int32_t b, int32_t c, int32_t d)
{
    if (kGrid)
        CurveTo(a, current.y, b, c, b, d);
    else
        CurveTo(a, 0, b, c, 0, d);
}

// The collector ------------------------------------------------------------------------------------

template <bool kGrid>
void CgOutlineCollectorT<kGrid>::BeginContour(CgSinkPoint p)
{
    this->start = p;
    this->open = 1;
    elementCount = 0;
    OnBeginContour(p);
    if (outline != nullptr) outline->AddContour();
}

template <bool kGrid>
void CgOutlineCollectorT<kGrid>::EndContour()
{
    OnContourEnd();
    // Raised after the hook, so OnContourEnd still sees the index of the contour that ends.
    ++contourIndex;
    elementCount = 0;
}

template <bool kGrid>
void CgOutlineCollectorT<kGrid>::Append(int32_t type, CgSinkPoint to, CgSinkPoint c1, CgSinkPoint c2)
{
    if (outline != nullptr) {
        const CgGlyphElement e = {type, Fixed(to.x), Fixed(to.y), Fixed(c1.x), Fixed(c1.y), Fixed(c2.x), Fixed(c2.y)};
        outline->AddElement(e, uint32_t(contourIndex), 0xFFFFFFFFu);
    }
    // Counted even without an outline, since hint masks are placed by this number.
    ++elementCount;
}

template <bool kGrid>
void CgOutlineCollectorT<kGrid>::AddPoint(CgSinkPoint p)
{
    OnAddPoint(p);
    Append(CG_MOVE_TO, p, {0, 0}, {0, 0});
}

template <bool kGrid>
void CgOutlineCollectorT<kGrid>::AddLine(CgSinkPoint from, CgSinkPoint to)
{
    OnAddLine(from, to);
    Append(CG_LINE_TO, to, {0, 0}, {0, 0});
}

template <bool kGrid>
void CgOutlineCollectorT<kGrid>::AddCurve(CgSinkPoint p0, CgSinkPoint p1, CgSinkPoint p2, CgSinkPoint p3)
{
    OnAddCurve(p0, p1, p2, p3);
    Append(CG_CUBIC_TO, p3, p1, p2);
}

template <bool kGrid>
void CgOutlineCollectorT<kGrid>::AddStem(int32_t position, int32_t width, int32_t direction)
{
    if (hints == nullptr) return;
    int32_t p = Fixed(position);
    const int32_t w = Fixed(width);
    // The comparison is made on the scaled width, so the constant is in 26.6 as well.
    if (w == CG_GHOST_BOTTOM) p = Add(p, w); // the ghost edge sits 21 units below the stated position
    const int32_t index = hints->AddStem(CgStem{p, w}, direction);
    if (direction == 0)
        OnHStem(index, p, w);
    else
        OnVStem(index, p, w);
}

template <bool kGrid>
void CgOutlineCollectorT<kGrid>::AddHintMask(const uint8_t* mask)
{
    if (hints == nullptr) return;
    // Ties the mask to the number of elements already appended: after a move and two lines in the
    // first contour it is stored at (0, 3). A contour is closed only by the next move or the
    // glyph's end, so a mask just before a MoveTo still counts towards the old contour.
    hints->AddMask(contourIndex, elementCount, mask);
    OnHintMask(mask);
}

template <bool kGrid>
void CgOutlineCollectorT<kGrid>::SetWidth(int32_t w)
{
    // Stays in font units, unlike elements and stems; the glyph source scales it by 64 after
    // decoding.
    advanceWidth = w;
    OnWidth(double(w));
}

template class CgPathSinkT<false>;
template class CgPathSinkT<true>;
template class CgOutlineCollectorT<false>;
template class CgOutlineCollectorT<true>;
