// wzlyn_main.cpp -- makes a .lyn font from an outline font and a list of characters
//   wzlyn OUT.lyn delta|grid FONT.ttf CHARS [FAMILY]
// CHARS is UTF-8, or "=cp932" for every character of the game's text encoding (ASCII, half-width
// katakana and the double-byte set, without the user-defined area); every character the font has
// becomes a glyph once (code = its Unicode value, 16-bit name encoding, so the font answers code
// kind 3 (delta) or 1 (grid)). A character the font lacks or the format cannot hold is left out
// and named; with "=cp932" only their count is given.
#include <iconv.h>

#include <cstdio>
#include <set>
#include <string>

#include "tools/lyn/lynimport.h"

namespace {

std::u32string Utf8(const std::string& s)
{
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const uint8_t b = uint8_t(s[i]);
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = n == 1 ? b : b & (0x7F >> n);
        for (int k = 1; k < n && i + size_t(k) < s.size(); ++k)
            c = c << 6 | (uint8_t(s[i + size_t(k)]) & 0x3F);
        out.push_back(c);
        i += size_t(n);
    }
    return out;
}

// The CP932 repertoire in code order, each character once.
std::u32string Cp932()
{
    std::u32string out;
    iconv_t cd = iconv_open("UTF-32LE", "CP932");
    if (cd == iconv_t(-1)) {
        return out;
    }
    auto add = [&](const char* in, size_t n) {
        char* src = const_cast<char*>(in);
        char32_t c = 0;
        char* dst = reinterpret_cast<char*>(&c);
        size_t left = n, room = sizeof c;
        if (iconv(cd, &src, &left, &dst, &room) != size_t(-1) && room == 0 && !(c >= 0xE000 && c <= 0xF8FF)) {
            out.push_back(c);
        }
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    };
    for (int b = 0x20; b < 0x7F; ++b) {
        const char in[1] = {char(b)};
        add(in, 1);
    }
    for (int b = 0xA1; b <= 0xDF; ++b) {
        const char in[1] = {char(b)};
        add(in, 1);
    }
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead >= 0xA0 && lead < 0xE0) {
            continue;
        }
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail != 0x7F) {
                const char in[2] = {char(lead), char(trail)};
                add(in, 2);
            }
        }
    }
    iconv_close(cd);
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        fprintf(stderr, "usage: wzlyn OUT.lyn delta|grid FONT.ttf CHARS [FAMILY]\n");
        return 2;
    }
    const bool grid = std::string(argv[2]) == "grid";
    FT_Library lib;
    FT_Face face;
    if (FT_Init_FreeType(&lib) != 0 || FT_New_Face(lib, argv[3], 0, &face) != 0) {
        fprintf(stderr, "wzlyn: cannot open %s\n", argv[3]);
        return 1;
    }
    LynFont font;
    font.kind = grid ? LynKind::kGrid : LynKind::kDelta;
    font.version = grid ? 0x00010002 : 0x00010001;
    font.nameEncoding = 1;
    const std::string family = argc > 5 ? argv[5] : face->family_name;
    font.family = LynName16(std::u16string(family.begin(), family.end()));
    font.second = LynName16(u"Regular");
    font.unitsPerEm = grid ? 192 : 1000;
    font.verticalReference = grid ? 136 : 880;
    const int32_t widths[15] = {60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200};
    for (int i = 0; i < 15; ++i)
        font.stemWidths[i] = grid ? widths[i] / 5 : widths[i];
    font.zones.assign(256, {grid ? 16 : 80, grid ? 18 : 90});
    LynImportSettings s;
    s.unitsPerEm = font.unitsPerEm;
    s.grid = grid;
    s.verticalOffset = font.unitsPerEm - font.verticalReference;
    const bool repertoire = std::string(argv[4]) == "=cp932";
    const std::u32string chars = repertoire ? Cp932() : Utf8(argv[4]);
    if (chars.empty()) {
        fprintf(stderr, "wzlyn: no characters\n");
        return 1;
    }
    std::set<char32_t> seen;
    int leftOut = 0;
    for (char32_t c : chars) {
        LynGlyph g;
        if (!seen.insert(c).second) {
            continue;
        }
        if (c > 0xFFFF || !LynImportGlyph(face, uint32_t(c), s, &g)) {
            if (!repertoire) {
                fprintf(stderr, "wzlyn: U+%04X left out\n", unsigned(c));
            }
            leftOut++;
            continue;
        }
        font.glyphs.push_back(g);
    }
    if (repertoire && leftOut > 0) {
        fprintf(stderr, "wzlyn: %d of %zu characters left out (not in %s or beyond the format)\n", leftOut, seen.size(),
                argv[3]);
    }
    std::vector<uint8_t> bytes;
    std::string error;
    if (!LynBuild(font, &bytes, &error) || !LynWriteFile(argv[1], bytes)) {
        fprintf(stderr, "wzlyn: %s\n", error.empty() ? "cannot write" : error.c_str());
        return 1;
    }
    return 0;
}
