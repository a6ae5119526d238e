// lynwriter.h -- writer of .lyn font files of both kinds: the 1556-byte header, the body header,
// zone table, page directory, index tables with terminators, and the glyph byte-code (delta
// code for "FWJ1", grid code for "FWJM"). The file layout is tabled in lynwriter.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct LynPoint {
    int32_t x, y;
};

// A path command in absolute coordinates (font units; grid units for the grid kind, y as the
// decoder reports it, before the vertical offset is added).
struct LynCmd {
    enum Kind : uint8_t { kMove, kLine, kCubic };
    Kind kind;
    LynPoint c1, c2; // cubic controls
    LynPoint to;
};

// direction 0: horizontal stem (y), 1: vertical stem (x).
struct LynStem {
    int32_t position, width, direction;
};

// A hint-mask command placed before path command `beforeCmd` (bits: stem i is bit 7 - i % 8 of
// byte i / 8).
struct LynMask {
    uint32_t beforeCmd;
    uint8_t bits[8];
};

struct LynGlyph {
    uint16_t code = 0;
    uint8_t zoneSet = 0; // delta: byte 0 of the block; grid: the index entry's nibble (0..15)
    int32_t advance = 0;
    std::vector<LynStem> stems; // horizontal ones first
    std::vector<LynCmd> path;
    std::vector<LynMask> masks;
};

enum class LynKind { kDelta, kGrid };

struct LynFont {
    LynKind kind = LynKind::kDelta;
    uint32_t version = 0x00010001;
    uint32_t nameEncoding = 0;   // 0: 8-bit names, 1: 16-bit big-endian units
    std::vector<uint8_t> family; // bytes as stored, without the terminator
    std::vector<uint8_t> second;
    int32_t unitsPerEm = 1000;
    int32_t verticalReference = 880; // the grid code's vertical offset is units per em minus this
    int32_t stemWidths[15] = {};
    std::vector<std::pair<int32_t, int32_t>> zones; // (a, b) per hint-zone set, font units
    std::vector<LynGlyph> glyphs;                   // any order; written by code
};

// 4-bit units, high half of each byte first.
class LynNibbles {
public:
    void Put(uint32_t nibble);
    void PutU8(uint32_t v); // also counts
    // Variable signed: two nibbles for -64..63, three for -1024..1023; false beyond.
    bool PutV(int32_t v);
    // 12-bit signed width: -2048..1023; false beyond.
    bool PutW12(int32_t v);
    void PutMask(const uint8_t bits[8], uint32_t nibbles);
    size_t Count() const { return m_count; }
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
    size_t m_count = 0;
};

// A glyph's block; false when a value does not fit its field.
bool LynEncodeDelta(const LynGlyph& g, const int32_t widths[15], std::vector<uint8_t>* block);
bool LynEncodeGrid(const LynGlyph& g, const int32_t widths[15], int32_t verticalOffset, std::vector<uint8_t>* block);

// The whole file; false with a reason when something does not fit the format.
bool LynBuild(const LynFont& font, std::vector<uint8_t>* file, std::string* error);

std::vector<uint8_t> LynName8(const std::string& s);
std::vector<uint8_t> LynName16(const std::u16string& s);

bool LynWriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
