// lynimport.h -- glyphs of an outline font (through FreeType) as .lyn glyphs, and a stem finder
//
// Outlines are raised to cubics, contours turned counter-clockwise (outer contours run that way
// in .lyn fonts, which the stem hinter relies on) and rescaled: to units per em (delta kind) or
// to grid units with y lifted by the vertical offset into 0..255 (grid kind).
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <vector>

#include "font/glyph/cgglyphlist.h"
#include "tools/lyn/lynwriter.h"

struct LynImportSettings {
    int32_t unitsPerEm = 1000; // the em in the target units
    bool grid = false;
    int32_t verticalOffset = 0; // grid kind: y + offset must lie in 0..255
    int32_t maxStemWidth = 0;   // stems wider than this are not looked for (0: units per em / 5)
};

// false when the face lacks the glyph or a coordinate does not fit the grid.
bool LynImportGlyph(FT_Face face, uint32_t code, const LynImportSettings& settings, LynGlyph* out);

// Stems of a path: pairs of opposite axis-aligned straight edges facing each other (an outer
// bottom edge runs towards +x, a top edge towards -x; a left edge towards -y, a right edge
// towards +y), at most 64 in all, horizontal ones first.
std::vector<LynStem> LynFindStems(const std::vector<LynCmd>& path, int32_t maxWidth);

// The path as an outline in 26.6 font units, contour by contour, the way the .lyn decoders and
// the outline collector build it (a closing line only where a contour does not end at its
// start). Lets tests and benchmarks use imported glyphs without a font file.
void LynPathOutline(const std::vector<LynCmd>& path, CgGlyphList* out);
