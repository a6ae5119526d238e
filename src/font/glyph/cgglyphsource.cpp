// cgglyphsource.cpp -- glyph store and the generic glyph source
#include "font/glyph/cgglyphsource.h"

#include <new>

#include "font/base/fontexception.h"
#include "font/base/fontport.h"

CgGlyphStore::CgGlyphStore(CfStream* stream) : m_stream(stream) {}

CgGlyphStore::~CgGlyphStore()
{
    if (m_buffer != nullptr) FontPortFree(m_buffer);
    for (CgGlyphEntry*& page : m_pages) {
        if (page != nullptr) FontPortFree(page);
        page = nullptr;
    }
    m_stream = nullptr;
}

void CgGlyphStore::Attach(CfStream* stream) { stream->GetQualifier(m_qualifier); }

void CgGlyphStore::AddGlyph(uint16_t key, int32_t offset, int32_t size)
{
    CgGlyphEntry*& page = m_pages[key >> 8];
    if (page == nullptr) {
        page = static_cast<CgGlyphEntry*>(FontPortCalloc(256 * sizeof(CgGlyphEntry)));
        if (page == nullptr) throw CfException(FONT_ERR_NO_MEMORY);
    }
    page[key & 0xFF] = CgGlyphEntry{offset, size};
    if (size > m_maxGlyphSize) m_maxGlyphSize = size;
    m_codeMap.AddCode(key, uint16_t(m_glyphCount), false);
    ++m_glyphCount;
}

int32_t CgGlyphStore::FindGlyph(uint16_t code, char qualifier[256], uint16_t* glyph)
{
    qualifier[0] = 0;
    const uint16_t g = m_codeMap.Lookup(code);
    if (m_stream == nullptr || g == CG_NO_GLYPH) return g;
    *glyph = g;
    FontPortStrCpy(qualifier, m_qualifier);
    return 0;
}

int32_t CgGlyphStore::ReadGlyph(uint16_t key, uint8_t* buffer)
{
    const CgGlyphEntry* page = m_pages[key >> 8];
    if (page == nullptr || page[key & 0xFF].size == 0) return 0;
    const CgGlyphEntry& e = page[key & 0xFF];
    if (buffer == nullptr) return e.size;
    int32_t n = e.size;
    m_stream->Open(false);
    try {
        m_stream->Seek(e.offset);
        m_stream->Read(&n, buffer);
    } catch (...) {
        m_stream->Close();
        throw;
    }
    m_stream->Close();
    return n;
}

void CgGlyphSource::PrepareBuffer()
{
    if (m_buffer == nullptr && m_maxGlyphSize > 0)
        m_buffer = static_cast<uint8_t*>(FontPortAlloc(uint32_t(m_maxGlyphSize)));
}

void CgGlyphSource::NeedBuffer()
{
    PrepareBuffer();
    if (m_buffer == nullptr && m_maxGlyphSize > 0) throw CfException(FONT_ERR_NO_MEMORY);
}

void CgGlyphSource::DecodeGlyph(uint16_t, const uint8_t*, int32_t, CgHintRecord**, CgGlyphList*) {}

CgGlyphList* CgGlyphSource::CreateGlyphList(ClArray* elements, uint32_t elementSize)
{
    try {
        return new CgGlyphList(m_unitsPerEm, elements, elementSize);
    } catch (...) {
        return nullptr;
    }
}

CgScaler* CgGlyphSource::CreateScaler() { return new CgPlainScaler(m_unitsPerEm); }

int CgGlyphSource::LoadGlyph(uint16_t key, CgHintRecord** hints, CgGlyphList* outline)
{
    const uint16_t g = m_codeMap.Lookup(key);
    if (g == CG_NO_GLYPH) return 0;
    NeedBuffer();
    // The block is registered under the code (its key); g is the glyph's number.
    const int32_t n = ReadGlyph(key, m_buffer);
    if (n != 0) DecodeGlyph(g, m_buffer, n, hints, outline);
    return 1;
}
