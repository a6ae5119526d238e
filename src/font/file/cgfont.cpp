// cgfont.cpp -- the font object: header and names, open with cleanup, code maps, glyph requests
#include "font/file/cgfont.h"

#include <cstring>
#include <initializer_list>
#include <utility>

#include "font/base/fontexception.h"
#include "font/base/fontport.h"

namespace {

// Each byte is widened to unsigned before the shift; a top byte of 0x80 or more shifted by 24 as a
// plain int would overflow.
uint32_t Word(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// Rewrites four big-endian bytes as a native integer in place, so 00 00 06 14 becomes 1556. It
// must run once per word: on a little-endian machine a second pass would reverse the bytes again.
void HostWord(uint8_t* p)
{
    const uint32_t v = Word(p);
    memcpy(p, &v, 4);
}

// Gives a usable value for the words at 0, 4, 8 and 12 once Open has converted them. Copying
// avoids any demand on alignment.
uint32_t HeaderWord(const uint8_t* header, uint32_t at)
{
    uint32_t v;
    memcpy(&v, header + at, 4);
    return v;
}

// Units of a 16-bit name in its field: up to the first zero unit, at most 256.
uint32_t Units16(const uint8_t* field)
{
    uint32_t n = 0;
    // Both bytes must be zero to end the name, so the count is the same in either byte order. The
    // limit of 256 units is the whole 512-byte field, so a name without a terminator does not run
    // into the next field.
    while (n < 256 && (field[2 * n] != 0 || field[2 * n + 1] != 0))
        ++n;
    return n;
}

// An 8-bit name, measured within the header image (a name running off the image is too long).
void CopyName(const uint8_t* header, uint32_t at, char* out, uint32_t limit)
{
    const void* end = memchr(header + at, 0, CG_FONT_HEADER_SIZE - at);
    const uint32_t len = end == nullptr ? 0xFFFFFFFFu : uint32_t(static_cast<const uint8_t*>(end) - (header + at));
    // The length must stay below the limit to leave room for the terminator: a 64-byte target
    // takes at most 63 characters. A missing terminator gives 0xFFFFFFFF, which fails the same
    // test.
    if (len >= limit) throw CfException(FONT_ERR_GENERAL);
    memcpy(out, header + at, len);
    out[len] = 0;
}

// A 16-bit name through the converter into an 8-bit field; empty when it cannot be converted.
void ConvertName(CgTextConverter& conv, const uint8_t* field, char* out, uint32_t limit)
{
    char buffer[256];
    uint32_t count = 0;
    out[0] = 0;
    // The converted text has to fit both the target and the local buffer with a terminator, so
    // even the 1024-byte second name receives at most 255 characters here. Unlike CopyName, a
    // failure leaves the name empty and the font still opens.
    if (conv.ConvertText(field, 2 * Units16(field), 0, buffer, sizeof(buffer), &count) == 0 && count < limit &&
        count < sizeof(buffer)) {
        memcpy(out, buffer, count);
        out[count] = 0;
    }
}

} // namespace

// CgFont -------------------------------------------------------------------------------------------

CgFont::CgFont(CfStream* stream) : m_stream(stream->Clone()) {}

// The source goes first because it was constructed on m_stream and may still refer to it.
CgFont::~CgFont()
{
    delete m_source;
    m_source = nullptr;
    delete m_stream;
    m_stream = nullptr;
}

void CgFont::Open(CfStream* stream)
{
    // Records how far the open got, so the cleanup repeats just the steps that make sense: 1 once
    // the stream is open, 2 once the source is attached.
    int32_t step = 0;
    try {
        stream->Open(false);
        step = 1;
        // A failed open deletes the source, so a second attempt on the same font ends here; a new
        // font object is needed.
        if (m_source == nullptr) throw CfException(FONT_ERR_GENERAL);
        m_source->Attach(stream);
        step = 2;
        int32_t n = CG_FONT_HEADER_SIZE;
        stream->Read(&n, m_header);
        // The conversion has to come before the encoding and body offset are read, as HeaderWord
        // expects native order.
        for (uint32_t at : {0u, 4u, 8u, 12u})
            HostWord(m_header + at);
        const uint32_t encoding = HeaderWord(m_header, 12);
        if (encoding == 1) {
            for (uint32_t field : {20u, 532u}) {
                const uint32_t units = Units16(m_header + field);
                // Turns big-endian units into low byte first, so 00 41 becomes 41 00, the order
                // handed to the converter below. The unit count is taken beforehand and stops at
                // the terminator.
                for (uint32_t i = 0; i < units; ++i)
                    std::swap(m_header[field + 2 * i], m_header[field + 2 * i + 1]);
            }
        }
        if (encoding == 0) {
            m_codeKind = 2;
            m_conversionKind = 3;
            CopyName(m_header, 20, m_familyName, sizeof(m_familyName));
            CopyName(m_header, 532, m_secondName, sizeof(m_secondName));
        } else if (encoding == 1) {
            // WideKind is virtual and supplied by the concrete font class, which is why this is
            // decided here and not in the base constructor.
            m_codeKind = WideKind();
            m_conversionKind = 0;
            CgTextConverter conv;
            ConvertName(conv, m_header + 20, m_familyName, sizeof(m_familyName));
            ConvertName(conv, m_header + 532, m_secondName, sizeof(m_secondName));
        } else {
            throw CfException(FONT_ERR_GENERAL);
        }
        const uint32_t body = HeaderWord(m_header, 8);
        // Stream positions are signed 32-bit, so an offset such as 0x80000000 would turn negative
        // in the cast; it is reported as end of data instead.
        if (body > 0x7FFFFFFF) throw CfException(FONT_ERR_EOF);
        stream->Seek(int32_t(body));
        m_source->Load(stream, HeaderWord(m_header, 4));
        // The source leaves a body it cannot read (cut short, damaged) without glyphs; such a font
        // would draw every text blank, so it is refused like a bad header.
        if (!m_source->IsLoaded()) throw CfException(FONT_ERR_GENERAL);
        m_source->PrepareBuffer();
        DeriveMaps();
        // Set after the body has loaded, so a first open that fails leaves the version at 0.
        m_version = HeaderWord(m_header, 4);
        stream->Close();
    } catch (...) {
        // Each cleanup step swallows its own exceptions. An error in one thus neither skips the
        // next nor replaces the original one, which the final throw passes on.
        try {
            if (step >= 2) m_source->PrepareBuffer();
            if (step >= 1) DeriveMaps();
        } catch (...) {
        }
        try {
            stream->Close();
        } catch (...) {
        }
        delete m_source;
        // The null pointer marks the font as unopened: the glyph requests test it and answer with
        // no glyph instead of using a deleted source.
        m_source = nullptr;
        throw;
    }
}

// A map of one code kind derived from the other (2 from 1, or 1 from 2) when only one holds
// codes; the converter decides which codes carry over.
void CgFont::DeriveMaps()
{
    // Nothing happens when both maps are empty or both hold codes, so a later call does not add to
    // a map that has already been filled. Maps 0 and 3 take no part.
    const bool from2 = m_maps[2].GetCount() != 0 && m_maps[1].GetCount() == 0;
    const bool from1 = m_maps[2].GetCount() == 0 && m_maps[1].GetCount() != 0;
    if (!from2 && !from1) return;
    CgCodeRangeMap& source = m_maps[from2 ? 2 : 1];
    CgCodeRangeMap& target = m_maps[from2 ? 1 : 2];
    m_derived[from2 ? 1 : 2] = 1;
    CgTextConverter conv;
    for (int32_t i = 0; i < source.GetCount(); ++i) {
        const CgCodeRange r = source.Range(i);
        // The extra field counts the codes after the first: first 0x41, glyph 10 and extra 2 map
        // 0x41 to 0x43 onto glyphs 10 to 12, and extra 0 is a single code. The wider counter keeps
        // the loop from wrapping at 0xFFFF.
        for (uint32_t k = 0; k <= r.extra; ++k) {
            const uint32_t c = uint32_t(r.first) + k;
            int32_t converted = -1;
            const int ok = from2 ? conv.ConvertCharTo(m_conversionKind, c, &converted)
                                 : conv.ConvertChar(c, m_conversionKind, &converted);
            // Only a code the converter actually produced is mapped.
            if (ok == 0 && converted >= 0 && converted <= 0xFFFF)
                target.AddCode(uint16_t(converted), uint16_t(r.glyph + k), false);
        }
    }
}

int CgFont::MapCode(int32_t kind, uint16_t code, uint16_t glyph)
{
    if (!IsKind(kind)) return 0;
    m_maps[kind].AddCode(code, glyph, false);
    return 1;
}

void CgFont::GetName(char out[64]) { memcpy(out, m_familyName, sizeof(m_familyName)); }

int CgFont::LoadGlyphByIndex(uint16_t glyph, CgHintRecord** hints, CgGlyphList* outline)
{
    return m_source == nullptr ? 0 : m_source->LoadGlyph(glyph, hints, outline);
}

// Goes from code to glyph through the map and from glyph to outline through the source. An unknown
// kind and an unmapped code both end as CG_NO_GLYPH and return 0.
int CgFont::GetGlyph(int32_t kind, uint16_t code, CgHintRecord** hints, CgGlyphList* outline)
{
    CgCodeRangeMap* map = GetMap(kind);
    const uint16_t glyph = map == nullptr ? CG_NO_GLYPH : map->Lookup(code);
    if (glyph == CG_NO_GLYPH) return 0;
    return LoadGlyphByIndex(glyph, hints, outline);
}

int CgFont::HasKind(int32_t kind) { return IsKind(kind) && m_maps[kind].GetCount() != 0 ? 1 : 0; }

int CgFont::GetCodes(uint16_t glyph, int32_t kind, CgGlyphCodes* out)
{
    out->count = 0;
    out->derived = 0;
    if (!IsKind(kind) || m_maps[kind].GetCount() == 0) return 0;
    // The first call, without an output array, just counts. More than 64 codes would not fit, so
    // none are copied and count stays 0, while the derived flag is still reported.
    const uint32_t n = m_maps[kind].CodesOfGlyph(glyph, nullptr);
    if (n <= 64) {
        m_maps[kind].CodesOfGlyph(glyph, out->codes);
        out->count = uint16_t(n);
    }
    out->derived = m_derived[kind];
    return m_derived[kind];
}

uint16_t CgFont::GetGlyphIndex(uint16_t code, int32_t kind)
{
    return IsKind(kind) ? m_maps[kind].Lookup(code) : CG_NO_GLYPH;
}

CgCodeRangeMap* CgFont::GetMap(int32_t kind) { return IsKind(kind) ? &m_maps[kind] : nullptr; }

CgCodeRangeMap* CgFont::GetGlyphIndexMap() { return m_source == nullptr ? nullptr : &m_source->GetCodeMap(); }

int32_t CgFont::FindGlyph(uint16_t code, char path[256], uint16_t* glyph)
{
    // Without a source the path is emptied but *glyph is left as it was, so callers must check the
    // result first.
    if (m_source == nullptr) {
        path[0] = 0;
        return CG_NO_GLYPH;
    }
    return m_source->FindGlyph(code, path, glyph);
}

// CgLynFont ----------------------------------------------------------------------------------------

int32_t CgLynFont::KindOfNames() const
{
    const uint32_t encoding = HeaderWord(m_header, 12);
    return encoding == 0 ? 2 : encoding == 1 ? WideKind() : -1;
}

int CgLynFont::GetGlyph(int32_t kind, uint16_t code, CgHintRecord** hints, CgGlyphList* outline)
{
    const uint32_t encoding = HeaderWord(m_header, 12);
    // A font answers for the kind its name encoding fixes: with encoding 0, kind 2 passes and the
    // wide kind is refused; with encoding 1 it is the reverse. The code then goes straight to the
    // source, not through m_maps.
    if ((kind == 2 && encoding != 0) || (kind == WideKind() && encoding != 1) || m_source == nullptr) return 0;
    return m_source->LoadGlyphByCode(code, hints, outline);
}

// Depends on the header and not on the maps as in the base class, because the maps here stay empty
// until GetMap fills them.
int CgLynFont::HasKind(int32_t kind) { return kind == KindOfNames() ? 1 : 0; }

int CgLynFont::GetCodes(uint16_t glyph, int32_t kind, CgGlyphCodes* out)
{
    out->count = 0;
    out->derived = 0;
    if (!HasKind(kind) || m_source == nullptr) return 0;
    // The source reports the count in r[1] and a code in r[2]. codes[0] is written even when the
    // count is 0, so callers must go by the count.
    uint16_t r[3] = {};
    m_source->CodesOfGlyph(glyph, r);
    out->count = r[1];
    out->codes[0] = r[2];
    return out->count;
}

uint16_t CgLynFont::GetGlyphIndex(uint16_t code, int32_t kind)
{
    if (!HasKind(kind) || m_source == nullptr) return CG_NO_GLYPH;
    const int32_t index = m_source->GlyphIndexOf(code);
    return index < 0 ? CG_NO_GLYPH : uint16_t(index);
}

CgCodeRangeMap* CgLynFont::GetMap(int32_t kind)
{
    if (!IsKind(kind)) return nullptr;
    // The map is filled from the source on the first request for the font's own kind; later calls
    // find codes in it and skip the work. A valid kind the font lacks still gets its map, not
    // null.
    if (HasKind(kind) && m_maps[kind].GetCount() == 0 && m_source != nullptr) m_source->FillCodeMap(m_maps[kind]);
    return &m_maps[kind];
}

CgCodeRangeMap* CgLynFont::GetGlyphIndexMap()
{
    if (m_source == nullptr) return nullptr;
    m_source->FillIdentityMap();
    return &m_source->GetCodeMap();
}

// The base constructor has already cloned the stream, so the source starts on the font's own copy;
// Open attaches the caller's stream later. The font owns the source from here on.
CgDeltaFont::CgDeltaFont(CfStream* stream) : CgLynFont(stream) { MakeSource(new CgDeltaGlyphSource(m_stream)); }

CgGridFont::CgGridFont(CfStream* stream) : CgLynFont(stream) { MakeSource(new CgGridGlyphSource(m_stream)); }
