// cgglyphsource.h -- the glyph store (blocks of a font file by 16-bit key, with a code map) and
// the glyph-source interface a font owns: units per em, factories for outlines, hint records and
// scalers, and glyph loads
//
// The concrete sources of the two .lyn kinds (cgpagedsource.h) keep a directory of their own and
// override the loads; the store's block table serves glyphs registered with AddGlyph.
#pragma once

#include <cstdint>

#include "font/file/cfstream.h"
#include "font/glyph/cgcoderangemap.h"
#include "font/glyph/cgglyphlist.h"
#include "font/glyph/cgstemhints.h"
#include "font/raster/cgscaler.h"

struct CgGlyphEntry {
    int32_t offset; // in the file
    int32_t size;   // 0: no glyph
};

class CgGlyphStore {
public:
    explicit CgGlyphStore(CfStream* stream);
    // Frees the entry pages and the glyph buffer; the stream stays its owner's.
    virtual ~CgGlyphStore();
    CgGlyphStore(const CgGlyphStore&) = delete;
    CgGlyphStore& operator=(const CgGlyphStore&) = delete;

    // Keeps the stream's qualifier (its path from the last ':').
    virtual void Attach(CfStream* stream);
    // Registers a block under key (the next glyph index for the code map); -108 without memory.
    virtual void AddGlyph(uint16_t key, int32_t offset, int32_t size);
    virtual void PrepareBuffer() {}
    virtual void Reserved() {}
    // The glyph of a code: with a stream, 0 and the glyph and qualifier out (0xFFFF when the
    // code is unmapped); without one, the glyph itself.
    virtual int32_t FindGlyph(uint16_t code, char qualifier[256], uint16_t* glyph);
    // Bytes of the block of key read into buffer (its size when buffer is null; 0 without one).
    virtual int32_t ReadGlyph(uint16_t key, uint8_t* buffer);

    CfStream* GetStream() const { return m_stream; }
    CgCodeRangeMap& GetCodeMap() { return m_codeMap; }
    int32_t GetGlyphCount() const { return m_glyphCount; }
    int32_t GetMaxGlyphSize() const { return m_maxGlyphSize; }
    bool HasBuffer() const { return m_buffer != nullptr; }

protected:
    CgGlyphEntry* m_pages[256] = {};
    CfStream* m_stream;
    CgCodeRangeMap m_codeMap;
    uint8_t* m_buffer = nullptr;
    int32_t m_maxGlyphSize = 0;
    int32_t m_glyphCount = 0;
    char m_qualifier[256] = {};
};

class CgGlyphSource : public CgGlyphStore {
public:
    explicit CgGlyphSource(CfStream* stream) : CgGlyphStore(stream) {}

    // The glyph buffer at the largest block size when missing; a failure leaves it missing.
    void PrepareBuffer() override;
    virtual void DecodeGlyph(uint16_t glyph, const uint8_t* block, int32_t size, CgHintRecord** hints,
                             CgGlyphList* outline);
    // A new outline over the caller's element array (or its own); null without memory.
    virtual CgGlyphList* CreateGlyphList(ClArray* elements, uint32_t elementSize);
    virtual CgHintRecord* CreateHintRecord() { return nullptr; }
    virtual CgScaler* CreateScaler();
    virtual uint32_t HintRecordTag() { return 0; }
    // Generic load by character code through the store: 0 when unmapped, else 1.
    virtual int LoadGlyph(uint16_t key, CgHintRecord** hints, CgGlyphList* outline);

    int16_t GetUnitsPerEm() const { return m_unitsPerEm; }

protected:
    // The glyph buffer now (-108 when it cannot be had).
    void NeedBuffer();

    int16_t m_unitsPerEm = 1000;
};
