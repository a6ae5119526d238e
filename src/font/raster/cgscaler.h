// cgscaler.h -- outline scalers: font units x 64 into 26.6 pixels for the current pixel size
//
// The plain scaler multiplies every point by size / units per em. The hinting scaler, given a
// glyph's stem hints, fits every stem to the pixel grid (widths snapped to the font's standard
// stem width when close to it, overlapping stems kept in their design relation) and moves the
// outline's points with the stems: points on an edge take the edge's fitted position, points
// between edges are interpolated, others follow the nearest edge; curve handles are rebuilt so
// that no handle crosses an edge its anchors stay behind. Direction 0 is y (horizontal stems,
// vertical pixel size), direction 1 is x (vertical stems, horizontal pixel size).
#pragma once

#include <cstdint>

#include "font/glyph/cgglyphlist.h"
#include "font/glyph/cgstemhints.h"

class CgScaler {
public:
    virtual ~CgScaler() = default;
    // size[0]: horizontal pixels per em, size[1]: vertical.
    virtual void SetPixelSize(const int16_t size[2]) = 0;
    // Position grid size, width grid size, output offset (hinting scaler only).
    virtual void SetHintParameters(const int32_t parameters[3]) = 0;
    // Scales the outline in place, or into output (reset first) when given.
    virtual void ScaleOutline(CgGlyphList& outline, CgGlyphList* output, CgStemHints* hints) = 0;
    // A new record with the stems scaled (or fitted, with an outline); null when anything fails.
    virtual CgStemHints* FitStemHints(CgGlyphList* outline, const CgStemHints& hints) = 0;
};

class CgPlainScaler : public CgScaler {
public:
    explicit CgPlainScaler(int16_t unitsPerEm) : m_unitsPerEm(unitsPerEm) {}
    void SetPixelSize(const int16_t size[2]) override;
    void SetHintParameters(const int32_t parameters[3]) override { (void)parameters; }
    void ScaleOutline(CgGlyphList& outline, CgGlyphList* output, CgStemHints* hints) override;
    CgStemHints* FitStemHints(CgGlyphList* outline, const CgStemHints& hints) override;

private:
    int16_t m_unitsPerEm;
    int16_t m_horizontal = 0;
    int16_t m_vertical = 0;
};

// Scales every point of the outline by hs (x) and vs (y) over units per em, in place or into
// output: the scaling both scalers use for glyphs without hints.
void CgScalePlain(CgGlyphList& outline, CgGlyphList* output, int32_t hs, int32_t vs, int32_t unitsPerEm);

// Grid of one hinting direction: v snaps as (v + half) & mask.
struct CgGrid {
    int32_t unit, half, mask;
    int32_t Snap(int32_t v) const { return int32_t((uint32_t(v) + uint32_t(half)) & uint32_t(mask)); }
    // Grid of v = size * 64 / grid size: whole pixels from 64 up, else the largest power of two.
    static CgGrid For(int32_t v);
};

struct CgHintWork;

class CgHintingScaler : public CgScaler {
public:
    static constexpr int32_t kMaxZonePairs = 256;

    // Standard stem widths: pairs (horizontal stems, vertical stems) in font units x 64, one
    // per hint-zone set.
    CgHintingScaler(int16_t unitsPerEm, int16_t verticalReference, const int32_t (*widths)[2], int32_t pairs);
    ~CgHintingScaler() override;
    CgHintingScaler(const CgHintingScaler&) = delete;
    CgHintingScaler& operator=(const CgHintingScaler&) = delete;

    void SetPixelSize(const int16_t size[2]) override;
    void SetHintParameters(const int32_t parameters[3]) override;
    // A contradictory overlap of stems throws the int -1 with the outline untouched.
    void ScaleOutline(CgGlyphList& outline, CgGlyphList* output, CgStemHints* hints) override;
    CgStemHints* FitStemHints(CgGlyphList* outline, const CgStemHints& hints) override;

    int32_t GetSnapTolerance() const { return m_snapTolerance; }
    int32_t GetZonePairs() const { return m_pairs; }
    const CgGrid& GetPositionGrid(int32_t d) const { return m_positionGrid[d]; }
    const CgGrid& GetWidthGrid(int32_t d) const { return m_widthGrid[d]; }
    int32_t GetWorkBufferSize() const { return m_bufferSize; }
    // Fitted (lower, upper) edges of stem i of the last glyph, and whether direction d stayed
    // clean (no stems overlapping or touching).
    void GetFittedStem(int32_t i, int32_t* lower, int32_t* upper) const;
    bool IsClean(int32_t d) const;

private:
    friend struct CgHintWork;
    // Set-up, attachment, segments, proximity and rings; then the stem fitting.
    void Prepare(CgGlyphList& outline, const CgStemHints& hints);
    void FitStems();
    void PlacePoints(CgGlyphList& source, CgGlyphList& target);
    // The set-up's steps: the work buffer, stem records, stem lists, point records with their
    // masks, the classification of every point.
    void LayOutWork(CgHintWork& w, const CgGlyphList& outline);
    static void MakeStems(CgHintWork& w, const CgStemHints& hints, uint8_t startActive);
    static void SortStemLists(CgHintWork& w);
    void MakePoints(CgHintWork& w, const CgGlyphList& outline, const CgStemHints& hints, int32_t mask);
    static void Classify(CgHintWork& w, const CgGlyphList& outline);
    // The attachment's steps, per direction: points onto edges, segments along the edges, the
    // segments without a partner dropped, proximity, rings.
    void AttachToEdges(CgHintWork& w, int32_t d);
    void BuildSegments(CgHintWork& w, int32_t d);
    void DropLonelySegments(CgHintWork& w, int32_t d);
    static void AttachByProximity(CgHintWork& w, int32_t d);
    static void LinkRings(CgHintWork& w, int32_t d);
    // The placement's steps, per direction: references of the points off the edges, neighbour
    // edges, fitted coordinates; then the output elements.
    static void FindReferences(CgHintWork& w, int32_t d);
    static void FindNeighbourEdges(CgHintWork& w, int32_t d);
    void FitPoints(CgHintWork& w, int32_t d);
    void WriteElements(const CgGlyphList& source, CgGlyphList& target);
    void UpdateCache(uint32_t set);
    int32_t Size(int32_t d) const { return d == 0 ? m_vertical : m_horizontal; }

    int16_t m_unitsPerEm;
    int16_t m_vertical = 0;
    int16_t m_horizontal = 0;
    int16_t m_verticalReference;
    int32_t m_widths[kMaxZonePairs][2] = {};
    int32_t m_pairs;
    int32_t m_positionGridSize = 1;
    int32_t m_widthGridSize = 1;
    int32_t m_offset = 0;
    int32_t m_snapTolerance;
    int32_t m_handleThreshold = 256;
    int32_t m_chordThreshold = 16;
    int32_t m_parallelThreshold = 256;
    int32_t m_cachedSet = -1;
    CgGrid m_positionGrid[2] = {{64, 32, -64}, {64, 32, -64}};
    CgGrid m_widthGrid[2] = {{64, 32, -64}, {64, 32, -64}};
    int32_t m_scaledWidth[2] = {0, 0};
    int32_t m_roundedWidth[2] = {0, 0};
    int32_t m_bufferSize = 0;
    uint8_t* m_buffer = nullptr;
    CgHintWork* m_work = nullptr; // inside the buffer while a glyph is hinted
};
