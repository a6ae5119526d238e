// cgfont.h -- an open .lyn font: its header, a clone of the file stream, the glyph source of its
// kind and the code maps, answering the text renderer's questions
//
// Header (big-endian):  off  size  field
//                         0    4   "FWJ1" (CgDeltaFont) or "FWJM" (CgGridFont)
//                         4    4   version
//                         8    4   body offset
//                        12    4   name encoding: 0 8-bit names, 1 16-bit big-endian names
//                        16    4   reserved
//                        20  512   family name (shorter than 64 characters with encoding 0)
//                       532  512   second name (shorter than 1024 characters)
//                      1044  512   reserved
// Code kinds: 2 for fonts with 8-bit names (Shift-JIS), 3 (delta) or 1 (grid) for 16-bit names
// (Unicode). Opening throws on failure; the font then has no glyph source.
#pragma once

#include <cstdint>

#include "font/file/cfstream.h"
#include "font/glyph/cgcoderangemap.h"
#include "font/glyph/cgpagedsource.h"

constexpr uint32_t CG_FONT_HEADER_SIZE = 1556;

// Codes of a glyph: whether the map was derived, how many, and up to 64 of them.
struct CgGlyphCodes {
    uint8_t derived;
    uint16_t count;
    uint16_t codes[64];
};

class CgFont {
public:
    virtual ~CgFont();
    CgFont(const CgFont&) = delete;
    CgFont& operator=(const CgFont&) = delete;

    virtual int MapCode(int32_t kind, uint16_t code, uint16_t glyph);
    virtual void GetName(char out[64]);
    virtual int LoadGlyphByIndex(uint16_t glyph, CgHintRecord** hints, CgGlyphList* outline);
    // 1 when the code's glyph was loaded into the outline and hint record, else 0.
    virtual int GetGlyph(int32_t kind, uint16_t code, CgHintRecord** hints, CgGlyphList* outline);
    virtual int32_t GetCodeKind() { return m_codeKind; }
    virtual int HasKind(int32_t kind);
    virtual int GetCodes(uint16_t glyph, int32_t kind, CgGlyphCodes* out);
    virtual uint16_t GetGlyphIndex(uint16_t code, int32_t kind);
    // Map of a code kind (null for a kind outside 0..3).
    virtual CgCodeRangeMap* GetMap(int32_t kind);
    virtual CgCodeRangeMap* GetGlyphIndexMap();
    virtual int32_t FindGlyph(uint16_t code, char path[256], uint16_t* glyph);
    virtual uint32_t GetVersion() { return m_version; }
    virtual const char* GetSecondName() { return m_secondName; }

    // Reads the header from the caller's stream (the one the font was made with) and loads the
    // body; the stream is closed again afterwards, also when the open fails.
    void Open(CfStream* stream);

    // What the text renderer needs besides: the glyph source (its scaler, its stream) and the
    // font's own stream, which it opens around each string.
    CgPagedGlyphSource* GetSource() const { return m_source; }
    CfStream* GetStream() const { return m_stream; }

protected:
    explicit CgFont(CfStream* stream);
    virtual int32_t WideKind() const = 0; // code kind of 16-bit names
    void MakeSource(CgPagedGlyphSource* source) { m_source = source; }
    void DeriveMaps();
    bool IsKind(int32_t kind) const { return kind >= 0 && kind < 4; }

    CfStream* m_stream;
    char m_familyName[64] = {};
    uint32_t m_version = 0;
    char m_secondName[1024] = {};
    CgPagedGlyphSource* m_source = nullptr;
    int32_t m_codeKind = -1;
    CgCodeRangeMap m_maps[4];
    uint8_t m_derived[4] = {};
    int32_t m_conversionKind = 0;
    uint8_t m_header[CG_FONT_HEADER_SIZE] = {};
};

// What both .lyn kinds answer through their glyph source rather than through the maps.
class CgLynFont : public CgFont {
public:
    int GetGlyph(int32_t kind, uint16_t code, CgHintRecord** hints, CgGlyphList* outline) override;
    int HasKind(int32_t kind) override;
    int GetCodes(uint16_t glyph, int32_t kind, CgGlyphCodes* out) override;
    uint16_t GetGlyphIndex(uint16_t code, int32_t kind) override;
    CgCodeRangeMap* GetMap(int32_t kind) override;
    CgCodeRangeMap* GetGlyphIndexMap() override;

protected:
    explicit CgLynFont(CfStream* stream) : CgFont(stream) {}
    // The code kind the name encoding fixes; -1 for another encoding.
    int32_t KindOfNames() const;
};

// The font kinds: they differ in their glyph source and in the code kind of 16-bit names.
class CgDeltaFont : public CgLynFont {
public:
    explicit CgDeltaFont(CfStream* stream);

protected:
    int32_t WideKind() const override { return 3; }
};

class CgGridFont : public CgLynFont {
public:
    explicit CgGridFont(CfStream* stream);

protected:
    int32_t WideKind() const override { return 1; }
};
