// cgoutlinesink.h -- outline sinks: the drawing commands a glyph's byte-code decodes into, turned
// into pen moves, outline elements and stem hints
//
// Two families with one layout: the delta family (CgPathSink, CgOutlineCollector) takes path
// arguments as offsets from the current point ("FWJ1" fonts), the grid family (CgGridPathSink,
// CgGridOutlineCollector) as absolute coordinates ("FWJM" fonts). The pen works in font units;
// elements and stems are written in 26.6 (font units x 64).
#pragma once

#include <cstdint>

#include "font/glyph/cgglyphlist.h"
#include "font/glyph/cgstemhints.h"

struct CgSinkPoint {
    int32_t x, y;
};

template <bool kGrid>
class CgPathSinkT {
public:
    CgPathSinkT() = default;
    virtual ~CgPathSinkT() = default;

    // Command interface (what the decoders call).
    virtual void BeginGlyph() {}
    virtual void EndGlyph();
    virtual void ClosePath() { EndGlyph(); }
    virtual void HMoveTo(int32_t a);
    virtual void VMoveTo(int32_t a);
    virtual void HLineTo(int32_t a);
    virtual void VLineTo(int32_t a);
    virtual void MoveTo(int32_t a, int32_t b);
    virtual void LineTo(int32_t a, int32_t b);
    virtual void VHCurveTo(int32_t a, int32_t b, int32_t c, int32_t d);
    virtual void HVCurveTo(int32_t a, int32_t b, int32_t c, int32_t d);
    virtual void CurveTo(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f);
    virtual void HStem(int32_t position, int32_t width) { AddHStem(position, width); }
    virtual void VStem(int32_t position, int32_t width) { AddVStem(position, width); }
    virtual void HintMask(const uint8_t mask[8], int32_t count) { (void)count, AddHintMask(mask); }
    virtual void Width(int32_t w) { SetWidth(w); }

    // Output interface (what collectors implement); a bare sink only moves its pen.
    virtual void BeginContour(CgSinkPoint) {}
    virtual void EndContour() {}
    virtual void AddPoint(CgSinkPoint) {}
    virtual void AddLine(CgSinkPoint, CgSinkPoint) {}
    virtual void AddCurve(CgSinkPoint, CgSinkPoint, CgSinkPoint, CgSinkPoint) {}
    virtual void AddHStem(int32_t, int32_t) {}
    virtual void AddVStem(int32_t, int32_t) {}
    virtual void AddHintMask(const uint8_t*) {}
    virtual void SetWidth(int32_t) {}

    CgSinkPoint current = {0, 0};
    CgSinkPoint start = {0, 0};
    uint8_t open = 0;
    uint8_t drawn = 0; // a line or curve was drawn in this glyph

protected:
    void CloseContour();
};

// Writes what the decoder draws into an outline and a stem-hint record (either may be null).
template <bool kGrid>
class CgOutlineCollectorT : public CgPathSinkT<kGrid> {
public:
    CgOutlineCollectorT(CgGlyphList* outline, CgStemHints* hints) : hints(hints), outline(outline) {}

    void BeginContour(CgSinkPoint p) override;
    void EndContour() override;
    void AddPoint(CgSinkPoint p) override;
    void AddLine(CgSinkPoint from, CgSinkPoint to) override;
    void AddCurve(CgSinkPoint p0, CgSinkPoint p1, CgSinkPoint p2, CgSinkPoint p3) override;
    void AddHStem(int32_t position, int32_t width) override { AddStem(position, width, 0); }
    void AddVStem(int32_t position, int32_t width) override { AddStem(position, width, 1); }
    void AddHintMask(const uint8_t* mask) override;
    void SetWidth(int32_t w) override;

    // Notification hooks for subclasses; nothing here uses them.
    virtual void OnBeginContour(CgSinkPoint) {}
    virtual void OnAddPoint(CgSinkPoint) {}
    virtual void OnAddLine(CgSinkPoint, CgSinkPoint) {}
    virtual void OnAddCurve(CgSinkPoint, CgSinkPoint, CgSinkPoint, CgSinkPoint) {}
    virtual void OnContourEnd() {}
    virtual void OnHStem(int32_t, int32_t, int32_t) {}
    virtual void OnVStem(int32_t, int32_t, int32_t) {}
    virtual void OnUnused() {}
    virtual void OnHintMask(const uint8_t*) {}
    virtual void OnWidth(double) {}

    int32_t advanceWidth = 1000;
    CgStemHints* hints;
    int32_t contourIndex = 0;
    int32_t elementCount = 0;
    CgGlyphList* outline;

private:
    void AddStem(int32_t position, int32_t width, int32_t direction);
    void Append(int32_t type, CgSinkPoint to, CgSinkPoint c1, CgSinkPoint c2);
};

using CgPathSink = CgPathSinkT<false>;
using CgGridPathSink = CgPathSinkT<true>;
using CgOutlineCollector = CgOutlineCollectorT<false>;
using CgGridOutlineCollector = CgOutlineCollectorT<true>;

extern template class CgPathSinkT<false>;
extern template class CgPathSinkT<true>;
extern template class CgOutlineCollectorT<false>;
extern template class CgOutlineCollectorT<true>;
