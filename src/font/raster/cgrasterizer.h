// cgrasterizer.h -- turning a scaled glyph outline into pixels
//
// CgGlyphRenderer picks one of two rasterisers behind CgRasterizer: CgCoverageRasterizer
// (anti-aliased 12-bit coverage, non-zero winding, saturated) or CgScanlineRasterizer (bi-level,
// pixel centres, dropout control). Both walk the outline into 8-byte records kept in the
// caller's array, sort them by key ((row & 0xFFFF) << 16 | (column & 0xFFFF)) and sweep them
// into a CgBitmapTarget, which the text renderer implements. CgSlant shears the glyph,
// CgEmbolden thickens it. Coordinates are 26.6: 64 units are one pixel, row r is y 64r..64r+64.
#pragma once

#include <cstdint>

#include "font/base/clcontainer.h"
#include "font/base/clmath.h"
#include "font/glyph/cgglyphlist.h"

// The pixel target. MoveTo selects column x of row y; Advance moves n pixels to the right;
// PutCoverage writes 1..4095 at the current pixel; SetPixel / IsPixelSet are the bi-level forms.
// Nothing is written for uncovered pixels: the target starts cleared.
class CgBitmapTarget {
public:
    virtual ~CgBitmapTarget() = default;
    virtual void MoveTo(int16_t x, int16_t y) = 0;
    virtual void Advance(int32_t n) = 0;
    virtual void PutCoverage(int32_t v) = 0;
    virtual void SetPixel() = 0;
    virtual int IsPixelSet() = 0;
};

// Oblique faces: every x at height y moves by (y * k + 125) / 250.
class CgSlant {
public:
    // Kind 0: about 10 degrees, 1: 12, others: 15.
    explicit CgSlant(int32_t kind);
    virtual ~CgSlant() = default;
    virtual int32_t Slant(int32_t y) const;

    int32_t k;
};

// Bold faces: edges running towards increasing y move right by the strength (coverage), spans
// grow by whole pixels (scanline).
class CgEmbolden {
public:
    // The text renderer passes its pixel size: strength = weight * 960 / 1000.
    explicit CgEmbolden(int32_t weight);
    virtual ~CgEmbolden() = default;
    virtual int32_t GetLeftExtra() const { return leftExtra; }
    virtual int32_t GetRightExtra() const { return rightExtra; }
    virtual int32_t GetUpExtra() const { return upExtra; }
    virtual int32_t GetDownExtra() const { return downExtra; }
    virtual int32_t GetStrength() const { return strength; }

    int32_t strength;
    int32_t leftExtra = 0;
    int32_t rightExtra = 1;
    int32_t upExtra = 0;
    int32_t downExtra = 0;
};

// Pixel box of a glyph: rows top (exclusive) .. bottom, columns left .. right (exclusive).
struct CgRasterBox {
    int16_t top, left, bottom, right;
};

// One touched pixel of the coverage rasteriser.
struct CgCell {
    int32_t key;
    int16_t cover; // vertical extents inside the pixel, 1/64 pixel, signed by direction
    int16_t area;  // extents times the mean distance from the pixel's left edge, halved
};
static_assert(sizeof(CgCell) == 8, "cell");

// One crossing of an edge with a scanline (the pixel centre line) of the scanline rasteriser.
struct CgCrossing {
    int32_t key;      // (scanline << 16 | pixel); the horizontal pass scans rows, the vertical columns
    uint8_t fraction; // position inside the pixel, 1/64 pixel
    int8_t direction; // +1 towards increasing scan coordinate
    uint16_t flags;   // 0x8000 horizontal pass, 1 stub mark
};
static_assert(sizeof(CgCrossing) == 8, "crossing");

constexpr uint16_t CG_CROSS_HORIZONTAL = 0x8000;
constexpr uint16_t CG_CROSS_STUB = 1;

inline int32_t CgKey(int32_t row, int32_t column)
{
    return int32_t(uint32_t(row & 0xFFFF) << 16 | uint32_t(column & 0xFFFF));
}

class CgRasterizer {
public:
    virtual ~CgRasterizer() = default;
    // Turns the outline into the rasteriser's records; a box, when given, receives the pixel box.
    virtual void Rasterize(CgGlyphList& outline, CgRasterBox* box) { (void)outline, (void)box; }
    virtual void Render(CgBitmapTarget& target) { (void)target; }
    virtual void OnEqualKeys(ClArray& array, int32_t first, int32_t last) { (void)array, (void)first, (void)last; }
    virtual void Swap(void* a, void* b);

    // Sorts count 8-byte records from index first, ascending by key taken as signed.
    void SortCells(ClArray& array, int32_t first, int32_t count);
};

// The rasterisers' own in-place quicksort of count 8-byte records; false when it declines
// (no contiguous storage, or 50 pending ranges), SortCells then takes over.
bool CgFastSortCells(ClArray& array, int32_t first, int32_t count);

class CgCoverageRasterizer : public CgRasterizer {
public:
    CgCoverageRasterizer(ClArray* cells, const CgSlant* slant, const CgEmbolden* embolden);
    void Rasterize(CgGlyphList& outline, CgRasterBox* box) override;
    void Render(CgBitmapTarget& target) override;

private:
    friend class CgCoverageWork;
    ClArray* m_cells;
    int32_t m_recordSize = 8;
    const CgSlant* m_slant;
    const CgEmbolden* m_embolden;
};

class CgScanlineRasterizer : public CgRasterizer {
public:
    // The mode the renderer passes (0 to 2) is kept; both controls start on.
    CgScanlineRasterizer(ClArray* crossings, int32_t mode, const CgSlant* slant, const CgEmbolden* embolden);
    void Rasterize(CgGlyphList& outline, CgRasterBox* box) override;
    void Render(CgBitmapTarget& target) override;
    int32_t GetMode() const { return m_mode; }

    uint8_t dropoutControl = 1;
    uint8_t stubControl = 1;

private:
    friend class CgScanlineWork;
    void Fill(CgBitmapTarget& target, int32_t from, int32_t to, bool horizontal);

    ClArray* m_crossings;
    int32_t m_recordSize = 8;
    int32_t m_horizontalCount = 0;
    int32_t m_mode;
    const CgSlant* m_slant;
    const CgEmbolden* m_embolden;
    int32_t m_pixelTable[64] = {};
};

class CgGlyphRenderer {
public:
    static constexpr int32_t kCoverage = 8;

    // flags & 8: coverage; otherwise scanline with mode flags & 3 (3 counts as 0).
    CgGlyphRenderer(ClArray* cells, int32_t flags, const CgSlant* slant = nullptr,
                    const CgEmbolden* embolden = nullptr);
    virtual ~CgGlyphRenderer() = default;

    // Renders the outline into the target. With a box, the box receives every pixel the
    // rasteriser may write (the outline's box, with the scanline's dropout and bold pixels).
    void Render(CgGlyphList& outline, CgBitmapTarget& target, CgRasterBox* box = nullptr);
    bool UsesCoverage() const { return (flags & kCoverage) != 0; }
    // Mode of the scanline rasteriser: flags & 3, with 3 as 0.
    int32_t ScanlineMode() const { return (flags & 3) == 3 ? 0 : flags & 3; }

    ClArray* cells;
    int32_t flags;
    const CgSlant* slant;
    const CgEmbolden* embolden;
};
