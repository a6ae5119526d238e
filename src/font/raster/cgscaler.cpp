// cgscaler.cpp -- the plain scaler and the hinting scaler's settings and entry points (the stem
// hinter itself is cghinter.cpp)
#include "font/raster/cgscaler.h"

#include "font/base/clmath.h"
#include "font/base/fontexception.h"

namespace {

// v * size / units per em with the product taken in 32 bits, as the cabinet's scaler did.
int32_t ScaleCoord(int32_t v, int32_t size, int32_t unitsPerEm)
{
    // The product wraps modulo 2^32; going through unsigned keeps the wrap defined. At size 48 a
    // coordinate of 44,739,243 already turns negative.
    const int32_t p = int32_t(uint32_t(v) * uint32_t(size));
    // Division truncates toward zero: -7680 * 24 / 1000 is -184.32 and gives -184. Zero units per
    // em returns the undivided product instead of trapping.
    return unitsPerEm == 0 ? p : int32_t(int64_t(p) / unitsPerEm);
}

void ScaleElement(CgGlyphElement& e, int32_t hs, int32_t vs, int32_t upem)
{
    if (e.type < CG_MOVE_TO || e.type > CG_QUAD_TO) return; // copied unscaled
    e.x = ScaleCoord(e.x, hs, upem);
    e.y = ScaleCoord(e.y, vs, upem);
    if (e.type == CG_CUBIC_TO || e.type == CG_QUAD_TO) {
        e.c1x = ScaleCoord(e.c1x, hs, upem);
        e.c1y = ScaleCoord(e.c1y, vs, upem);
    }
    // A quadratic has only the first handle, so its c2 fields stay unscaled.
    if (e.type == CG_CUBIC_TO) {
        e.c2x = ScaleCoord(e.c2x, hs, upem);
        e.c2y = ScaleCoord(e.c2y, vs, upem);
    }
}

} // namespace

// Scales in place when output is null; otherwise each element is copied first and the copy is
// scaled, so the input keeps its design coordinates.
void CgScalePlain(CgGlyphList& outline, CgGlyphList* output, int32_t hs, int32_t vs, int32_t upem)
{
    if (output == nullptr) {
        const uint32_t n = outline.ContourStart(outline.GetContourCount());
        for (uint32_t i = 0; i < n; ++i)
            ScaleElement(const_cast<CgGlyphElement&>(outline.At(i)), hs, vs, upem);
        return;
    }
    // The outline is read after this reset, so output has to be a different list.
    output->Reset();
    // Runs on across contours, because At() takes an index into the whole glyph.
    uint32_t at = 0;
    for (uint32_t c = 0; c < outline.GetContourCount(); ++c) {
        const uint32_t dst = output->AddContour();
        for (uint32_t i = 0; i < outline.GetContourSize(c); ++i, ++at) {
            CgGlyphIterator it = output->InsertElement(dst, 0xFFFFFFFFu, &outline.At(at));
            ScaleElement(*it.GetElement(), hs, vs, upem);
        }
    }
}

// Plain scaler ----------------------------------------------------------------------------------

void CgPlainScaler::SetPixelSize(const int16_t size[2])
{
    m_horizontal = size[0];
    m_vertical = size[1];
}

// The hint record is ignored.
void CgPlainScaler::ScaleOutline(CgGlyphList& outline, CgGlyphList* output, CgStemHints*)
{
    CgScalePlain(outline, output, m_horizontal, m_vertical, m_unitsPerEm);
}

// Null is the normal answer here, so callers must accept it.
CgStemHints* CgPlainScaler::FitStemHints(CgGlyphList*, const CgStemHints&) { return nullptr; }

// Hinting scaler: settings -----------------------------------------------------------------------

CgGrid CgGrid::For(int32_t v)
{
    if (v >= 64) return CgGrid{64, 32, -64};
    // Unit 1 with mask -1 makes Snap return its argument unchanged.
    if (v <= 0) return CgGrid{1, 0, -1};
    int32_t unit = 1;
    // For v = 12 the unit grows 1, 2, 4, 8 and stops, as 16 exceeds 12.
    while (unit * 2 <= v)
        unit *= 2;
    // Negating a power of two gives the mask that clears the bits below it: with unit 8, Snap(20)
    // is (20 + 4) & -8 = 24.
    return CgGrid{unit, unit / 2, -unit};
}

// The tolerance is 0.32 of the em value, rounded up to a multiple of 64: 2048 gives 655, then 704.
// The pair count is clamped to the table.
CgHintingScaler::CgHintingScaler(int16_t unitsPerEm, int16_t verticalReference, const int32_t (*widths)[2],
                                 int32_t pairs)
    : m_unitsPerEm(unitsPerEm), m_verticalReference(verticalReference), m_pairs(pairs < 0               ? 0
                                                                                : pairs > kMaxZonePairs ? kMaxZonePairs
                                                                                                        : pairs),
      m_snapTolerance(int32_t((int64_t(unitsPerEm) * 320 / 1000 + 63) & ~int64_t(63)))
{
    // Widths are copied, so later changes to the caller's array have no effect; a null array
    // leaves them zero.
    for (int32_t i = 0; i < m_pairs && widths != nullptr; ++i) {
        m_widths[i][0] = widths[i][0];
        m_widths[i][1] = widths[i][1];
    }
}

void CgHintingScaler::SetPixelSize(const int16_t size[2])
{
    m_vertical = size[1];
    m_horizontal = size[0];
    // Grids and scaled widths depend on the size, so the cached set is invalidated.
    m_cachedSet = -1;
}

void CgHintingScaler::SetHintParameters(const int32_t parameters[3])
{
    m_positionGridSize = parameters[0];
    m_widthGridSize = parameters[1];
    m_offset = parameters[2];
    m_cachedSet = -1;
}

// Grids and standard widths of a hint-zone set for the current size and parameters.
void CgHintingScaler::UpdateCache(uint32_t set)
{
    // Compared in 64 bits, so no unsigned set number can equal the -1 that marks an empty cache.
    if (int64_t(set) == m_cachedSet) return;
    // Sets beyond the table share pair 0.
    const uint32_t zone = set < uint32_t(kMaxZonePairs) ? set : 0;
    for (int32_t d = 0; d < 2; ++d) {
        const int32_t s = Size(d);
        // Size 13 with grid size 16 gives 52, hence half pixels (unit 32). A grid size of zero or
        // less turns snapping off.
        m_positionGrid[d] = CgGrid::For(m_positionGridSize > 0 ? s * 64 / m_positionGridSize : 0);
        m_widthGrid[d] = CgGrid::For(m_widthGridSize > 0 ? s * 64 / m_widthGridSize : 0);
        m_scaledWidth[d] = m_unitsPerEm == 0 ? 0 : int32_t(int64_t(s) * m_widths[zone][d] / m_unitsPerEm);
        m_roundedWidth[d] = m_widthGrid[d].Snap(m_scaledWidth[d]);
    }
    m_cachedSet = int32_t(set);
}

void CgHintingScaler::ScaleOutline(CgGlyphList& outline, CgGlyphList* output, CgStemHints* hints)
{
    if (hints == nullptr) {
        CgScalePlain(outline, output, m_horizontal, m_vertical, m_unitsPerEm);
        return;
    }
    Prepare(outline, *hints);
    // The copy is still unscaled; PlacePoints then uses it as both source and target, leaving the
    // input alone.
    if (output != nullptr) {
        output->Reset();
        uint32_t at = 0;
        for (uint32_t c = 0; c < outline.GetContourCount(); ++c) {
            const uint32_t dst = output->AddContour();
            for (uint32_t i = 0; i < outline.GetContourSize(c); ++i, ++at)
                output->AddElement(outline.At(at), dst, 0xFFFFFFFFu);
        }
    }
    // Stems must be fitted before any point is placed, since the points follow the fitted edges.
    FitStems();
    PlacePoints(output != nullptr ? *output : outline, output != nullptr ? *output : outline);
}

// Every failure, including a thrown int, ends in the catch-all and becomes null. The caller owns
// the returned record.
CgStemHints* CgHintingScaler::FitStemHints(CgGlyphList* outline, const CgStemHints& hints)
{
    CgStemHints* fitted = nullptr;
    try {
        fitted = new CgStemHints(hints);
        if (m_unitsPerEm == 0) throw CsException(FONT_ERR_GENERAL);
        if (outline == nullptr) {
            const int32_t total = hints.GetTotal();
            for (int32_t i = 0; i < total; ++i) {
                // Stems are stored with the counts[0] stems of direction 0 first, then those of
                // direction 1.
                const int32_t d = i < hints.counts[0] ? 0 : 1;
                const int32_t s = Size(d);
                const CgStem& st = hints.stems[i];
                const int32_t p = int32_t(int64_t(st.position) * s / m_unitsPerEm);
                int32_t w = st.width;
                // Ghost widths are markers, not lengths, and must not be scaled. Other widths are
                // the difference of the two scaled edges, so the upper edge gets its own
                // truncation.
                if (w != CG_GHOST_TOP && w != CG_GHOST_BOTTOM)
                    w = int32_t((int64_t(st.position) + st.width) * s / m_unitsPerEm - p);
                fitted->AddStem(CgStem{p, w}, d);
            }
            return fitted;
        }
        // PlacePoints is not called: only the fitted edges are wanted.
        Prepare(*outline, hints);
        FitStems();
        const int32_t total = hints.GetTotal();
        for (int32_t i = 0; i < total; ++i) {
            int32_t b = 0, t = 0;
            GetFittedStem(i, &b, &t);
            const int32_t w = hints.stems[i].width;
            const bool ghost = w == CG_GHOST_TOP || w == CG_GHOST_BOTTOM;
            fitted->AddStem(CgStem{b == t + 1344 ? t : b, ghost ? w : t - b}, i < hints.counts[0] ? 0 : 1);
        }
        return fitted;
    } catch (...) {
        // Null if the allocation itself threw, which delete accepts.
        delete fitted;
        return nullptr;
    }
}
