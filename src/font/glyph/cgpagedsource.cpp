// cgpagedsource.cpp -- body load, directory lookups and glyph loads of the two .lyn glyph sources
//
// Body (big-endian, offsets from the body start B):
//   0   84  21 words: 0 zone table offset, 1 page directory offset, 2 units per em (low 16 bits),
//           3 vertical reference (low 16 bits; the grid code's vertical offset is word 2 - word 3),
//           4-18 stem widths of width codes 0-14, 19 glyph count, 20 largest block in bytes
//   zone table  2048: 256 pairs (a, b) in font units (the grid kind keeps 16 unless its version
//                     is 0x00010002)
//   directory   2048: 256 x (index table offset, glyph count)
//   index table of a page: count + 1 entries: code low byte, 24-bit offset of the block from the
//               table's start (low 20 bits; the grid kind keeps the hint-zone set in the high
//               nibble of byte 1); the last entry only ends the last block
#include "font/glyph/cgpagedsource.h"

#include "font/base/fontexception.h"
#include "font/base/fontport.h"

namespace {

uint32_t Word(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

int32_t OffsetOf(const uint8_t* e) { return int32_t(e[1] & 0x0F) << 16 | int32_t(e[2]) << 8 | e[3]; }

// Damaged body: refused whole.
[[noreturn]] void Damaged() { throw CfException(FONT_ERR_GENERAL); }

// Entries of one page's table: blocks in order, none larger than the largest block the header
// states, none ending beyond the file.
bool PageFits(const uint8_t* table, int32_t count, int64_t tableAt, int32_t largest, int32_t fileSize)
{
    for (int32_t i = 0; i < count; ++i) {
        const int32_t size = OffsetOf(table + 4 * (i + 1)) - OffsetOf(table + 4 * i);
        if (size < 0 || size > largest) return false;
    }
    return tableAt + OffsetOf(table + 4 * count) <= fileSize;
}

int64_t Position(int32_t body, uint32_t offset, int32_t fileSize)
{
    const int64_t at = int64_t(body) + offset;
    if (at > fileSize) Damaged();
    return at;
}

class OpenStream {
public:
    explicit OpenStream(CfStream* s) : m_s(s) { m_s->Open(false); }
    ~OpenStream()
    {
        try {
            m_s->Close();
        } catch (...) {
            // a read-only stream has nothing to write back
        }
    }
    OpenStream(const OpenStream&) = delete;
    OpenStream& operator=(const OpenStream&) = delete;

private:
    CfStream* m_s;
};

} // namespace

CgPagedGlyphSource::~CgPagedGlyphSource() { Clear(); }

void CgPagedGlyphSource::Clear()
{
    if (m_allPages != nullptr) FontPortFree(m_allPages);
    m_allPages = nullptr;
    for (int32_t p = 0; p < 256; ++p)
        m_pageOffset[p] = m_pageCount[p] = m_pageFirst[p] = 0;
    m_cachedPage = -1;
    m_glyphCount = 0;
    m_maxGlyphSize = 0;
    m_loaded = false;
}

void CgPagedGlyphSource::Load(CfStream* stream, uint32_t version)
{
    Clear();
    uint8_t* all = nullptr;
    try {
        int32_t body = 0;
        stream->Tell(&body);
        const int32_t fileSize = stream->GetSize();
        uint8_t header[84];
        int32_t n = 84;
        stream->Read(&n, header);
        uint32_t w[21];
        for (int32_t i = 0; i < 21; ++i)
            w[i] = Word(header + 4 * i);
        const int16_t unitsPerEm = int16_t(w[2] & 0xFFFF);
        const int32_t largest = int32_t(w[20]);
        if (unitsPerEm <= 0 || largest < 0 || largest > fileSize) Damaged();

        uint8_t table[2048];
        stream->Seek(int32_t(Position(body, w[0], fileSize)));
        n = 2048;
        stream->Read(&n, table);
        const int32_t pairs = Grid() && version != 0x00010002 ? 16 : 256;
        int32_t zones[256][2] = {};
        for (int32_t i = 0; i < pairs; ++i) {
            zones[i][0] = int32_t(Word(table + 8 * i) * 64u);
            zones[i][1] = int32_t(Word(table + 8 * i + 4) * 64u);
        }
        stream->Seek(int32_t(Position(body, w[1], fileSize)));
        n = 2048;
        stream->Read(&n, table);
        int32_t offsets[256], counts[256], firsts[256];
        int32_t total = 0;
        for (int32_t p = 0; p < 256; ++p) {
            offsets[p] = int32_t(Word(table + 8 * p));
            const uint32_t count = Word(table + 8 * p + 4);
            if (count > 256 || offsets[p] < 0) Damaged();
            counts[p] = int32_t(count);
            firsts[p] = total;
            total += counts[p];
        }
        // Every page's table in memory when there is room, else one page at a time.
        all = static_cast<uint8_t*>(FontPortAlloc(uint32_t(total) * 4 + 1024));
        uint32_t starts[257] = {};
        if (all != nullptr) {
            uint32_t at = 0;
            for (int32_t p = 0; p < 256; ++p) {
                starts[p] = at;
                const int64_t tableAt = Position(body, uint32_t(offsets[p]), fileSize);
                stream->Seek(int32_t(tableAt));
                n = counts[p] * 4 + 4;
                stream->Read(&n, all + 4 * at);
                if (!PageFits(all + 4 * at, counts[p], tableAt, largest, fileSize)) Damaged();
                at += uint32_t(counts[p] + 1);
            }
        }
        // Everything is read: take it over.
        if (unitsPerEm != m_unitsPerEm) m_unitsPerEm = unitsPerEm;
        m_verticalReference = int16_t(w[3] & 0xFFFF);
        m_maxGlyphSize = largest;
        m_glyphCount = int32_t(w[19] > 0xFFFF ? 0xFFFF : w[19]);
        int32_t widths[15];
        for (int32_t i = 0; i < 15; ++i)
            widths[i] = int32_t(w[4 + i]);
        SetDecoder(int32_t(w[2] - w[3]), widths);
        m_zonePairs = pairs;
        for (int32_t i = 0; i < 256; ++i) {
            m_zones[i][0] = zones[i][0];
            m_zones[i][1] = zones[i][1];
            m_pageOffset[i] = offsets[i];
            m_pageCount[i] = counts[i];
            m_pageFirst[i] = firsts[i];
        }
        m_body = body;
        m_allPages = all;
        for (int32_t i = 0; i < 257; ++i)
            m_pageStart[i] = starts[i];
        m_loaded = true;
        if (all == nullptr) {
            OpenStream open(m_stream);
            Entry(0, 0); // page 0 into the single-page buffer
        }
    } catch (...) {
        // A damaged or unreadable body leaves no glyphs, never half a directory.
        if (all != nullptr && all != m_allPages) FontPortFree(all);
        if (!m_loaded) Clear();
    }
}

const uint8_t* CgPagedGlyphSource::Entry(int32_t page, int32_t i)
{
    if (m_allPages != nullptr) return m_allPages + 4 * (m_pageStart[page] + uint32_t(i));
    uint8_t* buffer = reinterpret_cast<uint8_t*>(m_pageStart);
    if (m_cachedPage != page) {
        m_cachedPage = -1;
        const int64_t tableAt = int64_t(m_body) + m_pageOffset[page];
        m_stream->Seek(int32_t(tableAt));
        int32_t n = m_pageCount[page] * 4 + 4;
        m_stream->Read(&n, buffer);
        if (!PageFits(buffer, m_pageCount[page], tableAt, m_maxGlyphSize, m_stream->GetSize())) return nullptr;
        m_cachedPage = page;
    }
    return buffer + 4 * i;
}

bool CgPagedGlyphSource::ByCode(uint16_t code, Found* f)
{
    const int32_t p = code >> 8;
    const int32_t n = m_pageCount[p];
    if (n <= 0 || Entry(p, 0) == nullptr) return false;
    int32_t lo = 0, hi = n;
    const uint8_t low = uint8_t(code & 0xFF);
    while (lo < hi) {
        const int32_t mid = (lo + hi) / 2;
        const uint8_t* e = Entry(p, mid);
        if (low < e[0]) {
            hi = mid;
        } else if (low == e[0]) {
            const int32_t o = OffsetOf(e);
            *f = Found{m_body + m_pageOffset[p] + o, OffsetOf(Entry(p, mid + 1)) - o, m_pageFirst[p] + mid, code,
                       uint8_t(Grid() ? e[1] >> 4 : 0)};
            return true;
        } else {
            lo = mid + 1;
        }
    }
    return false;
}

bool CgPagedGlyphSource::ByIndex(uint16_t index, Found* f)
{
    int32_t i = index, p = 0;
    while (i >= m_pageCount[p]) {
        i -= m_pageCount[p];
        if (++p > 255) return false;
    }
    const uint8_t* e = Entry(p, i);
    if (e == nullptr) return false;
    const int32_t o = OffsetOf(e);
    *f = Found{m_body + m_pageOffset[p] + o, OffsetOf(Entry(p, i + 1)) - o, index, uint16_t(p << 8 | e[0]),
               uint8_t(Grid() ? e[1] >> 4 : 0)};
    return true;
}

namespace {

CgStemHints* StemHints(CgHintRecord** slot)
{
    if (slot == nullptr || *slot == nullptr || (*slot)->tag != CG_STEM_HINTS_TAG) return nullptr;
    return static_cast<CgStemHints*>(*slot);
}

// Decodes a block through the family's collector; a failed decode leaves nothing half drawn.
template <bool kGrid>
void DecodeWith(CgOutlineDecoderT<kGrid>& decoder, const uint8_t* block, int32_t size, CgHintRecord** slot,
                CgGlyphList* outline)
{
    CgStemHints* hints = StemHints(slot);
    CgOutlineCollectorT<kGrid> collector(outline, hints);
    if (decoder.Decode(block, uint32_t(size), collector) == 0) {
        if (outline != nullptr) outline->Reset();
        if (hints != nullptr) hints->Clear();
    }
    if (outline != nullptr) outline->advanceWidth = int32_t(uint32_t(collector.advanceWidth) * 64u);
}

} // namespace

int CgPagedGlyphSource::LoadGlyph(uint16_t index, CgHintRecord** hints, CgGlyphList* outline)
{
    Found f = {};
    NeedBuffer();
    bool found;
    {
        OpenStream open(m_stream);
        found = ByIndex(index, &f);
        if (found && f.size > 0) {
            m_stream->Seek(f.position);
            int32_t n = f.size;
            m_stream->Read(&n, m_buffer);
        }
    }
    if (found) {
        if (CgStemHints* h = StemHints(hints); h != nullptr && (Grid() || f.size > 0))
            h->hintZoneSet = Grid() ? f.zone : m_buffer[0];
        DecodeGlyph(uint16_t(f.index), m_buffer, f.size, hints, outline);
    }
    return 1;
}

int CgPagedGlyphSource::LoadGlyphByCode(uint16_t code, CgHintRecord** hints, CgGlyphList* outline)
{
    int32_t index = -1;
    {
        OpenStream open(m_stream);
        index = GlyphIndexOf(code);
    }
    if (index >= 0) LoadGlyph(uint16_t(index), hints, outline);
    return 1;
}

int32_t CgPagedGlyphSource::GlyphIndexOf(uint16_t code)
{
    OpenStream open(m_stream);
    Found f = {};
    return ByCode(code, &f) ? f.index : -1;
}

void CgPagedGlyphSource::CodesOfGlyph(uint16_t index, uint16_t result[3])
{
    result[1] = 0;
    OpenStream open(m_stream);
    Found f = {};
    if (ByIndex(index, &f)) {
        result[0] = 0;
        result[1] = 1;
        result[2] = f.code;
    }
}

void CgPagedGlyphSource::FillIdentityMap()
{
    if (m_codeMap.GetCount() != 0) return;
    for (int32_t i = 0; i < m_glyphCount; ++i)
        m_codeMap.AddCode(uint16_t(i), uint16_t(i), false);
}

CgScaler* CgPagedGlyphSource::CreateScaler()
{
    return new CgHintingScaler(m_unitsPerEm, m_verticalReference, m_zones, m_zonePairs);
}

template <bool kGrid>
void CgLynGlyphSourceT<kGrid>::DecodeGlyph(uint16_t, const uint8_t* block, int32_t size, CgHintRecord** hints,
                                           CgGlyphList* outline)
{
    DecodeWith(m_decoder, block, size, hints, outline);
}

template <bool kGrid>
void CgLynGlyphSourceT<kGrid>::FillCodeMap(CgCodeRangeMap& map)
{
    OpenStream open(m_stream);
    if (!kGrid) {
        for (uint32_t code = 0; code < 0xFFFF; ++code) {
            Found f = {};
            if (ByCode(uint16_t(code), &f)) map.AddCode(uint16_t(code), uint16_t(f.index), false);
        }
        return;
    }
    int32_t n = 0;
    for (int32_t p = 0; p < 256; ++p) {
        for (int32_t j = 0; j < m_pageCount[p]; ++j, ++n) {
            const uint8_t* e = Entry(p, j);
            if (e == nullptr) break;
            map.AddCode(uint16_t(p << 8 | e[0]), uint16_t(n), false);
        }
    }
}

template class CgLynGlyphSourceT<false>;
template class CgLynGlyphSourceT<true>;
