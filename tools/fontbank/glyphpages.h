// glyphpages.h -- the font printer's glyph pages rendered from an outline font, and the glyph
// banks "font" and "font_mini" that hold them
//
// A page is a grid of 64 rows of 32 full-width cells (rows 0-2 of page 0: 64 half-width cells);
// four pages make one glyph set, a "DDM " archive of four DDS images in one "HTEX" entry. Every
// Shift-JIS character lands in the cell the printer maps it to (row from lead byte and trail
// byte, column the trail byte mod 32).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/databank/bankwriter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace wzfont {

constexpr int kPages = 4;
constexpr int kRowsPerPage = 64;
constexpr int kCellsPerRow = 32;

// Row and column of a Shift-JIS character; kind 0 half-width, 1 full-width, -1 not drawable.
struct Cell {
    int kind = -1;
    int row = 0, column = 0;
};
Cell CellOf(uint8_t lead, uint8_t trail);

// The character of a Shift-JIS code as Unicode, or 0 when it has none.
uint32_t SjisToUnicode(uint8_t lead, uint8_t trail);

struct PageSet {
    int cellPixels = 0;
    bool dropShadow = false;
    // Per page, width x height pixels of luminance and alpha.
    std::vector<std::vector<uint8_t>> pages;
    int width() const { return kCellsPerRow * cellPixels; }
    int height() const { return kRowsPerPage * cellPixels; }
};

// Renders every character of the code table; false when the face cannot be sized.
bool RenderPages(FT_Face face, int cellPixels, bool dropShadow, PageSet* out);

// One character's cell as the pages hold it (coverage, before any drop shadow): cellPixels high,
// cellPixels wide for a full-width character and half of it for a half-width one (*width). False
// when the character has no cell or the face cannot be sized.
bool RenderCell(FT_Face face, int cellPixels, uint8_t lead, uint8_t trail, std::vector<uint8_t>* coverage, int* width);

// A line of Shift-JIS text as the text printer lays it out (render/text/fontprint.h, its defaults):
// each character's cell of the glyph pages (cellPixels high) drawn kPrinterCell x scale high and
// kPrinterCell x scaleX wide (half of it for a half-width character), sampled between its nearest
// pixels as the texture filter does; the pen starts at phase and advances kPrinterAdvance x scaleX
// (half of it for a half-width character). The line's top stands rowPhase (0-1) below the picture's
// first row: a line the printer centres on a row starts between two rows at most sizes, which thins
// or thickens its horizontal strokes by a row.
constexpr float kPrinterCell = 32.0f, kPrinterAdvance = 28.0f;
struct LineGlyph {
    std::vector<uint8_t> coverage; // width x cellPixels
    int width = 0;
};
struct LinePicture {
    int width = 0, height = 0;
    std::vector<float> cover; // 0-1, row by row
    std::vector<float> pens;  // where each character starts
};
using LineGlyphSource = std::function<const LineGlyph*(uint8_t lead, uint8_t trail)>;
// False when a character has no cell.
bool LayoutLine(const std::string& text, float scale, float scaleX, float phase, int cellPixels,
                const LineGlyphSource& glyphs, LinePicture* out, float rowPhase = 0.0f);

// The "HTEX" payload of a page set: a "DDM " archive of its four DDS images.
std::vector<uint8_t> GlyphSetImage(const PageSet& set);

// Adds both glyph banks to a drive; false with a message on failure.
bool AddGlyphBanks(const std::string& fontFile, wzbank::Drive* drive, std::string* error);
// Writes the drive with both glyph banks into dir; false with a message on failure.
bool WriteGlyphBanks(const std::string& fontFile, const std::string& dir, std::string* error);

} // namespace wzfont
