// lynseeds.cpp -- seed fonts of the .lyn fuzz target
#include "tools/lyn/lynseeds.h"

#include "tools/lyn/lynimport.h"

namespace {

// Builds small .lyn fonts in memory and returns them as pairs of name and bytes. Base fills the
// font-wide values for the delta or grid kind, Letter and Round make glyphs by hand, and Add turns
// each font into bytes with LynBuild. The two hand-made fonts need no font file; given a face,
// LynFuzzSeeds also tries one font of each kind from imported glyphs.
LynFont Base(LynKind kind)
{
    LynFont f;
    f.kind = kind;
    f.unitsPerEm = kind == LynKind::kGrid ? 192 : 1000;
    f.verticalReference = kind == LynKind::kGrid ? 136 : 880;
    for (int i = 0; i < 15; ++i)
        f.stemWidths[i] = kind == LynKind::kGrid ? 4 + 2 * i : 40 + 10 * i;
    f.zones.assign(16, {kind == LynKind::kGrid ? 16 : 80, kind == LynKind::kGrid ? 18 : 90});
    f.family = LynName8("Seed");
    f.second = LynName8("Regular");
    return f;
}

// An "H" with three stems and a mask switching the crossbar on halfway.
LynGlyph Letter(uint16_t code, int32_t s, uint8_t zone)
{
    LynGlyph g;
    g.code = code;
    g.zoneSet = zone;
    g.advance = 70 * s;
    // The crossbar comes first, then the left and right legs, matching the edges of the path
    // below: with s = 10 the crossbar runs from y 330 to 410.
    g.stems = {{33 * s, 8 * s, 0}, {10 * s, 10 * s, 1}, {50 * s, 10 * s, 1}};
    // Runs counter-clockwise, and the last pair repeats the first so that the closing edge is
    // drawn.
    const int32_t p[][2] = {{10, 0},  {20, 0},  {20, 33}, {50, 33}, {50, 0},  {60, 0}, {60, 70},
                            {50, 70}, {50, 41}, {20, 41}, {20, 70}, {10, 70}, {10, 0}};
    for (size_t i = 0; i < sizeof(p) / sizeof(p[0]); ++i)
        g.path.push_back({i == 0 ? LynCmd::kMove : LynCmd::kLine, {}, {}, {p[i][0] * s, p[i][1] * s}});
    // 0xE0 adds the top bit to 0x60, the bit of the first stem, the crossbar.
    g.masks = {{0, {0x60}}, {3, {0xE0}}};
    return g;
}

// A round glyph of cubics small enough for the grid code's packed forms.
LynGlyph Round(uint16_t code, int32_t c, int32_t r)
{
    LynGlyph g;
    g.code = code;
    g.advance = 2 * c;
    // About 0.55 of the radius makes a cubic quarter close to a circle; r = 40 gives 22. The third
    // arc below has its control points moved off the axes, while the others start and end parallel
    // to an axis.
    const int32_t k = r * 55 / 100;
    g.path = {{LynCmd::kMove, {}, {}, {c + r, c}},
              {LynCmd::kCubic, {c + r, c + k}, {c + k, c + r}, {c, c + r}},
              {LynCmd::kCubic, {c - k, c + r}, {c - r, c + k}, {c - r, c}},
              {LynCmd::kCubic, {c - r + 3, c - k}, {c - k, c - r + 2}, {c, c - r}},
              {LynCmd::kCubic, {c + k + 1, c - r}, {c + r, c - k - 1}, {c + r, c}}};
    return g;
}

void Add(std::vector<std::pair<std::string, std::vector<uint8_t>>>& out, const std::string& name, const LynFont& f)
{
    std::vector<uint8_t> bytes;
    // A font that LynBuild refuses is left out without a message, so the list can be shorter than
    // the number of calls.
    if (LynBuild(f, &bytes, nullptr)) out.push_back({name, bytes});
}

} // namespace

std::vector<std::pair<std::string, std::vector<uint8_t>>> LynFuzzSeeds(FT_Face dejavu)
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> out;
    LynFont delta = Base(LynKind::kDelta);
    delta.glyphs = {Letter(0x48, 10, 3), Round(0x4F, 300, 250), Letter(0x3042, 12, 0)};
    Add(out, "delta_letters.lyn", delta);
    LynFont grid = Base(LynKind::kGrid);
    grid.version = 0x00010002;
    // The encoding changes together with both names, which replace the 8-bit ones from Base.
    grid.nameEncoding = 1;
    grid.family = LynName16(u"Seed");
    grid.second = LynName16(u"Grid");
    grid.glyphs = {Letter(0x48, 2, 5), Round(0x4F, 60, 40), Round(0x6F, 40, 20)};
    Add(out, "grid_letters.lyn", grid);
    if (dejavu != nullptr) {
        for (LynKind kind : {LynKind::kDelta, LynKind::kGrid}) {
            LynFont f = Base(kind);
            LynImportSettings s;
            s.unitsPerEm = f.unitsPerEm;
            s.grid = kind == LynKind::kGrid;
            // For the grid kind this is 192 - 136 = 56, so y from -56 to 199 passes the importer's
            // range check.
            s.verticalOffset = f.unitsPerEm - f.verticalReference;
            for (char c : std::string("Ag&")) {
                LynGlyph g;
                // A glyph the face lacks or that does not fit the grid is skipped, and the font is
                // built from the rest.
                if (LynImportGlyph(dejavu, uint32_t(c), s, &g)) f.glyphs.push_back(g);
            }
            Add(out, kind == LynKind::kGrid ? "grid_dejavu.lyn" : "delta_dejavu.lyn", f);
        }
    }
    return out;
}
