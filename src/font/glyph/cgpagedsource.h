// cgpagedsource.h -- the glyph sources of .lyn fonts: "FWJ1" (delta code) and "FWJM" (grid code)
//
// Both read the same body after the font header: a body header, a zone table of stem widths per
// hint-zone set, a directory of 256 code pages and per page an index table of (code low byte,
// block offset) entries closed by a terminator. Glyphs are numbered across pages in page order.
// Damaged bodies (page counts above 256, blocks larger than the stated largest block or beyond
// the file) are refused whole: the source then holds no glyphs.
#pragma once

#include <cstdint>

#include "font/glyph/cgglyphsource.h"
#include "font/glyph/cgoutlinedecoder.h"

class CgPagedGlyphSource : public CgGlyphSource {
public:
    explicit CgPagedGlyphSource(CfStream* stream) : CgGlyphSource(stream) {}
    ~CgPagedGlyphSource() override;

    // Reads the body from the stream's position; a failure is swallowed and leaves the source
    // empty.
    void Load(CfStream* stream, uint32_t version);
    // By glyph index; 1 whether or not the glyph exists.
    int LoadGlyph(uint16_t index, CgHintRecord** hints, CgGlyphList* outline) override;
    int LoadGlyphByCode(uint16_t code, CgHintRecord** hints, CgGlyphList* outline);
    // result: reserved 0, number of codes found (0 or 1), the code.
    void CodesOfGlyph(uint16_t index, uint16_t result[3]);
    // Every code of the file into the map.
    virtual void FillCodeMap(CgCodeRangeMap& map) = 0;
    // Glyph index of a code, or -1.
    int32_t GlyphIndexOf(uint16_t code);
    // The store's own map as the identity (code i -> glyph i) when it is empty.
    void FillIdentityMap();

    CgHintRecord* CreateHintRecord() override { return new CgStemHints(); }
    CgScaler* CreateScaler() override;
    uint32_t HintRecordTag() override { return CG_STEM_HINTS_TAG; }

    bool IsLoaded() const { return m_loaded; }
    int32_t GetZonePairs() const { return m_zonePairs; }
    int16_t GetVerticalReference() const { return m_verticalReference; }
    const int32_t (*GetZones() const)[2] { return m_zones; }
    int32_t GetPageCount(int32_t page) const { return m_pageCount[page & 0xFF]; }
    bool HasAllPagesTable() const { return m_allPages != nullptr; }
    int32_t GetCachedPage() const { return m_cachedPage; }

protected:
    struct Found {
        int32_t position, size, index;
        uint16_t code;
        uint8_t zone;
    };
    virtual bool Grid() const = 0;
    virtual void SetDecoder(int32_t verticalOffset, const int32_t widths[15]) = 0;
    bool ByCode(uint16_t code, Found* found);
    bool ByIndex(uint16_t index, Found* found);
    // Entry i of page p (4 bytes); null when the page cannot be read.
    const uint8_t* Entry(int32_t page, int32_t i);
    void Clear();

    int32_t m_body = 0; // B
    int32_t m_pageOffset[256] = {};
    int32_t m_pageCount[256] = {};
    int32_t m_pageFirst[256] = {}; // glyph index of each page's first glyph
    int32_t m_cachedPage = -1;     // page in the single-page buffer
    uint8_t* m_allPages = nullptr;
    uint32_t m_pageStart[257] = {}; // entry positions in the all-pages table, or the single-page buffer
    int16_t m_verticalReference = 0;
    int32_t m_zonePairs = 0;
    int32_t m_zones[256][2] = {};
    bool m_loaded = false;
};

// The two kinds: delta code ("FWJ1") and grid code ("FWJM").
template <bool kGrid>
class CgLynGlyphSourceT : public CgPagedGlyphSource {
public:
    explicit CgLynGlyphSourceT(CfStream* stream) : CgPagedGlyphSource(stream) {}
    // A block that fails to decode leaves the outline and the hint record empty.
    void DecodeGlyph(uint16_t glyph, const uint8_t* block, int32_t size, CgHintRecord** hints,
                     CgGlyphList* outline) override;
    // Delta kind: tries every code; grid kind: walks the directory (glyphs in directory order).
    void FillCodeMap(CgCodeRangeMap& map) override;
    CgOutlineDecoderT<kGrid>& GetDecoder() { return m_decoder; }

protected:
    bool Grid() const override { return kGrid; }
    void SetDecoder(int32_t off, const int32_t widths[15]) override { m_decoder.SetParameters(off, widths); }

private:
    CgOutlineDecoderT<kGrid> m_decoder;
};

using CgDeltaGlyphSource = CgLynGlyphSourceT<false>;
using CgGridGlyphSource = CgLynGlyphSourceT<true>;

extern template class CgLynGlyphSourceT<false>;
extern template class CgLynGlyphSourceT<true>;
