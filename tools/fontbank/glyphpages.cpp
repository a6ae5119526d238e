// glyphpages.cpp -- glyph pages from an outline font and the glyph banks
#include "tools/fontbank/glyphpages.h"

#include <iconv.h>

#include <algorithm>
#include <cmath>

#include "tools/databank/bankwriter.h"
#include "tools/dds/ddswriter.h"

namespace wzfont {

// Full-width rows follow on from the three half-width ones: lead 0x81 starts at 6 * 129 - 771 = 3,
// and 0xFC with the last trail gives 6 * 252 - 1266 + 5 = 251, inside the 256 rows of four pages.
// Leads without a branch below, such as 0x85, keep kind -1.
Cell CellOf(uint8_t lead, uint8_t trail)
{
    Cell c;
    // The trail byte is ignored here. 'A' (0x41) is 33 past 0x20, so it takes row 0, column 33.
    if (lead >= 0x20 && lead <= 0x7F) {
        c = {0, (lead - 0x20) / 64, (lead - 0x20) % 64};
        return c;
    }
    if (lead >= 0xA0 && lead <= 0xDF) {
        c = {0, 2, lead - 0xA0};
        return c;
    }
    if (trail < 0x40 || trail > 0xFC || trail == 0x7F) {
        return c;
    }
    // Each lead byte spans up to six rows of 32 trails, so s runs from 0 to 5. For 0x82 0xA0, s is
    // 96 / 32 = 3, the row 6 * 130 - 771 + 3 = 12 and the column 160 % 32 = 0.
    const int s = (trail - 64) / 32;
    const int b = lead;
    int row = -1;
    if (b >= 0x81 && b <= 0x84) {
        row = 6 * b - 771 + s;
    } else if (b == 0x87) {
        // Rows 25 and 26 are also what lead 0x84 gives for trails from 0xC0, but CP932 has no
        // characters there, so the two never draw into one cell.
        row = 25 + s;
    } else if (b >= 0x88 && b <= 0x9F) {
        row = 6 * b - 790 + s;
    } else if (b >= 0xE0 && b <= 0xEA) {
        row = 6 * b - 1174 + s;
    } else if (b >= 0xFA && b <= 0xFC) {
        row = 6 * b - 1266 + s;
    }
    // The user area (0xF0-0xF9) has no glyphs of its own in an outline font.
    if (row >= 0) {
        c = {1, row, trail % 32};
    }
    return c;
}

uint32_t SjisToUnicode(uint8_t lead, uint8_t trail)
{
    // The descriptor is opened on the first call and kept for the later ones. It carries
    // conversion state, so calls must not overlap.
    static iconv_t cd = iconv_open("UTF-32LE", "CP932");
    if (cd == iconv_t(-1)) {
        return 0;
    }
    char in[2] = {char(lead), char(trail)};
    const bool single = (lead >= 0x20 && lead <= 0x7F) || (lead >= 0xA0 && lead <= 0xDF);
    char* ip = in;
    size_t il = single ? 1 : 2;
    uint8_t out[8] = {};
    char* op = reinterpret_cast<char*>(out);
    size_t ol = sizeof out;
    // Puts the descriptor back into its initial state, so that a conversion that failed before
    // cannot affect this one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // Only a code that uses up its whole input and yields exactly one four-byte character counts;
    // of the eight bytes of room, four must be left.
    if (iconv(cd, &ip, &il, &op, &ol) == size_t(-1) || il != 0 || ol != 4) {
        return 0;
    }
    const uint32_t u = uint32_t(out[0]) | uint32_t(out[1]) << 8 | uint32_t(out[2]) << 16 | uint32_t(out[3]) << 24;
    // Private-use codes have no glyph worth drawing.
    return u >= 0xE000 && u <= 0xF8FF ? 0 : u;
}

namespace {

// Draws one character's coverage into the cell at (x0, y0) of w x h pixels.
void DrawCell(FT_Face face, uint32_t code, std::vector<uint8_t>& page, int stride, int x0, int y0, int w, int h)
{
    // Code 0 leaves the cell blank, which is how characters without a Unicode value end up on a
    // page.
    if (code == 0 || FT_Load_Char(face, code, FT_LOAD_RENDER) != 0) {
        return;
    }
    const FT_GlyphSlot g = face->glyph;
    // FreeType gives these metrics in 64ths of a pixel, and the descender is negative below the
    // baseline.
    const int asc = int(face->size->metrics.ascender >> 6);
    const int desc = int(face->size->metrics.descender >> 6);
    // Centres the font's line height, not the single glyph, so all characters of a size share one
    // baseline. With ascender 30 and descender -6 in a 40-pixel cell it lies (40 - 36) / 2 + 30 =
    // 32 rows below y0.
    const int baseline = y0 + (h - (asc - desc)) / 2 + asc;
    const int advance = int(g->advance.x >> 6);
    const int left = x0 + (w - advance) / 2 + g->bitmap_left;
    const int top = baseline - g->bitmap_top;
    for (int r = 0; r < int(g->bitmap.rows); ++r) {
        const int y = top + r;
        // Rows and columns outside the cell are cut off; otherwise a large glyph would mark its
        // neighbours' cells on the page.
        if (y < y0 || y >= y0 + h) {
            continue;
        }
        for (int c = 0; c < int(g->bitmap.width); ++c) {
            const int x = left + c;
            if (x < x0 || x >= x0 + w) {
                continue;
            }
            uint8_t& px = page[size_t(y) * size_t(stride) + size_t(x)];
            px = std::max(px, g->bitmap.buffer[r * g->bitmap.pitch + c]);
        }
    }
}

// The face at the glyph size of cells of cellPixels.
bool SizeFor(FT_Face face, int cellPixels) { return FT_Set_Pixel_Sizes(face, 0, FT_UInt(cellPixels * 7 / 8)) == 0; }

// Expects a drawable cell: kind -1 would get the full width, so callers check the kind first.
int CellWidth(const Cell& cell, int cellPixels) { return cell.kind == 0 ? cellPixels / 2 : cellPixels; }

} // namespace

// Leaves the face set to this cell size. The outputs are untouched on failure, and a character
// that has a cell but no Unicode value succeeds with blank coverage.
bool RenderCell(FT_Face face, int cellPixels, uint8_t lead, uint8_t trail, std::vector<uint8_t>* coverage, int* width)
{
    const Cell cell = CellOf(lead, trail);
    if (cell.kind < 0 || !SizeFor(face, cellPixels)) {
        return false;
    }
    *width = CellWidth(cell, cellPixels);
    coverage->assign(size_t(*width) * size_t(cellPixels), 0);
    DrawCell(face, SjisToUnicode(lead, trail), *coverage, *width, 0, 0, *width, cellPixels);
    return true;
}

// Works in two passes, since the picture's width is known only once every character is placed. The
// pointers glyphs returns are kept until the second pass, so they must stay valid for the whole
// call. On failure the picture is untouched.
bool LayoutLine(const std::string& text, float scale, float scaleX, float phase, int cellPixels,
                const LineGlyphSource& glyphs, LinePicture* out, float rowPhase)
{
    const int cellRows = int(std::ceil(kPrinterCell * scale));
    const int height = int(std::ceil(rowPhase + float(cellRows)));
    struct Placed {
        const LineGlyph* glyph;
        float x;
        int w;
    };
    std::vector<Placed> placed;
    float pen = phase;
    int width = 0;
    for (size_t i = 0; i < text.size();) {
        const uint8_t b = uint8_t(text[i]);
        const bool half = (b >= 0x20 && b <= 0x7F) || (b >= 0xA0 && b <= 0xDF);
        // A lead byte that ends the text gets trail 0, which leaves it to the glyph source to
        // refuse it.
        const uint8_t trail = half || i + 1 >= text.size() ? 0 : uint8_t(text[i + 1]);
        const LineGlyph* g = glyphs(b, trail);
        if (g == nullptr || g->width <= 0) {
            return false;
        }
        // Cells are wider than the pen's advance and so overlap: at scaleX 0.75 a full-width cell
        // is 24 pixels wide and the pen moves 21. The width is cut to whole pixels, while the pen
        // keeps its fraction.
        const int w = half ? int(kPrinterCell * scaleX * 0.5f) : int(kPrinterCell * scaleX);
        placed.push_back({g, pen, w});
        width = std::max(width, int(std::ceil(pen)) + w);
        pen += (half ? 0.5f : 1.0f) * kPrinterAdvance * scaleX;
        i += half ? 1 : 2;
    }
    out->width = width;
    out->height = height;
    out->cover.assign(size_t(width) * size_t(height), 0.0f);
    out->pens.clear();
    for (const Placed& p : placed) {
        out->pens.push_back(p.x);
        const LineGlyph& g = *p.glyph;
        // The cell's coverage at (u, v) in cell pixels, between its four nearest pixels.
        const auto at = [&](int x, int y) {
            // Samples beyond the cell repeat its edge pixels, so the lookups at cx + 1 and cy + 1
            // stay inside the coverage.
            x = std::clamp(x, 0, g.width - 1);
            y = std::clamp(y, 0, cellPixels - 1);
            return float(g.coverage[size_t(y) * size_t(g.width) + size_t(x)]) / 255.0f;
        };
        for (int y = 0; y < height; ++y) {
            // The rows whose middles the glyph's quad covers.
            if (float(y) + 0.5f < rowPhase || float(y) + 0.5f >= rowPhase + float(cellRows)) {
                continue;
            }
            for (int x = std::max(0, int(p.x)); x < width && float(x) < p.x + float(p.w); ++x) {
                // Pixel middles lie at halves, hence the 0.5 added and taken off. With a 40-pixel
                // cell drawn 24 wide from pen 0, column 0 gives 0.5 / 24 * 40 - 0.5 = 0.33: two
                // thirds of pixel 0 and one third of pixel 1.
                const float u = (float(x) + 0.5f - p.x) / float(p.w) * float(g.width) - 0.5f;
                const float v = (float(y) + 0.5f - rowPhase) / float(cellRows) * float(cellPixels) - 0.5f;
                const float fu = std::floor(u), fv = std::floor(v);
                const int cx = int(fu), cy = int(fv);
                const float a = u - fu, c = v - fv;
                const float s = (at(cx, cy) * (1 - a) + at(cx + 1, cy) * a) * (1 - c) +
                                (at(cx, cy + 1) * (1 - a) + at(cx + 1, cy + 1) * a) * c;
                float& cover = out->cover[size_t(y) * size_t(width) + size_t(x)];
                // The larger value wins where neighbouring cells overlap, so a blank margin does
                // not erase the stroke before it.
                cover = std::max(cover, s);
            }
        }
    }
    return true;
}

// Collects plain coverage for all pages first and turns it into luminance and alpha afterwards,
// because the shadow needs the finished glyphs.
bool RenderPages(FT_Face face, int cellPixels, bool dropShadow, PageSet* out)
{
    if (!SizeFor(face, cellPixels)) {
        return false;
    }
    out->cellPixels = cellPixels;
    out->dropShadow = dropShadow;
    const int w = out->width(), h = out->height();
    std::vector<std::vector<uint8_t>> coverage(kPages, std::vector<uint8_t>(size_t(w) * size_t(h)));
    auto put = [&](const Cell& cell, uint32_t code) {
        if (cell.kind < 0 || cell.row >= kPages * kRowsPerPage) {
            return;
        }
        // Row 234, for example, falls on page 3, row 42.
        const int page = cell.row / kRowsPerPage, row = cell.row % kRowsPerPage;
        const int cw = CellWidth(cell, cellPixels);
        DrawCell(face, code, coverage[size_t(page)], w, cell.column * cw, row * cellPixels, cw, cellPixels);
    };
    for (int b = 0x20; b <= 0xDF; ++b) {
        if (b <= 0x7F || b >= 0xA0) {
            put(CellOf(uint8_t(b), 0), SjisToUnicode(uint8_t(b), 0));
        }
    }
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead >= 0xA0 && lead < 0xE0) {
            continue;
        }
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const Cell cell = CellOf(uint8_t(lead), uint8_t(trail));
            // Trails that CellOf refuses, such as 0x7F, and leads without rows are passed over
            // here.
            if (cell.kind == 1) {
                put(cell, SjisToUnicode(uint8_t(lead), uint8_t(trail)));
            }
        }
    }
    // White glyphs as luminance and alpha; with a drop shadow a black copy lies below and to the
    // right. The glyphs carry their white in the texture (an alpha-only page would print black
    // under the printer's shader, whatever the text's colour).
    const int d = std::max(1, cellPixels / 20);
    out->pages.clear();
    for (const std::vector<uint8_t>& cov : coverage) {
        std::vector<uint8_t> la(size_t(w) * size_t(h) * 2);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const int gl = cov[size_t(y) * size_t(w) + size_t(x)];
                // The shadow is the same coverage read d pixels up and to the left: 2 pixels for
                // 40-pixel cells, 1 for 24.
                const int sh = dropShadow && x >= d && y >= d ? cov[size_t(y - d) * size_t(w) + size_t(x - d)] : 0;
                // The glyph lies over its black shadow, and the luminance is divided by the joint
                // alpha. With gl and sh both 100, alpha is 100 + 60 = 160 and luminance 25500 /
                // 160 = 159. Without a shadow every covered pixel has luminance 255.
                const int a = gl + sh * (255 - gl) / 255;
                uint8_t* px = &la[(size_t(y) * size_t(w) + size_t(x)) * 2];
                px[0] = uint8_t(a == 0 ? 0 : gl * 255 / a);
                px[1] = uint8_t(a);
            }
        }
        out->pages.push_back(std::move(la));
    }
    return true;
}

std::vector<uint8_t> GlyphSetImage(const PageSet& set)
{
    std::vector<DdsBytes> parts{DdsArchiveHeader("DDM ", uint16_t(set.pages.size()))};
    for (const std::vector<uint8_t>& page : set.pages) {
        DdsSpec spec;
        spec.width = uint32_t(set.width());
        spec.height = uint32_t(set.height());
        spec.format = DdsMaskRow(11);
        parts.push_back(DdsWrapDSCK(DdsWrite(spec, &page)));
    }
    return DdsConcat(parts);
}

// On failure the drive may already hold banks and entries added before the error.
bool AddGlyphBanks(const std::string& fontFile, wzbank::Drive* drive, std::string* error)
{
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        *error = "cannot start FreeType";
        return false;
    }
    if (FT_New_Face(lib, fontFile.c_str(), 0, &face) != 0 || FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
        *error = "cannot read the font " + fontFile;
        // The face is open if only the choice of the Unicode charmap failed. It must be released
        // before the library that owns it.
        if (face != nullptr) {
            FT_Done_Face(face);
        }
        FT_Done_FreeType(lib);
        return false;
    }
    struct Resource {
        const char* bank;
        const char* name;
        int cellPixels;
        bool dropShadow;
    };
    // Entries of one bank must stand together: the loop compares only with the drive's last bank,
    // so a mixed order would add a bank of the same name twice.
    static const Resource kResources[] = {
        {"font", "font/TEX/Font_40pix_DropShadow", 40, true},
        {"font", "font/TEX/Font_40pix_NoDropShadow", 40, false},
        {"font_mini", "font_mini/TEX/Font_24pix_DropShadow", 24, true},
        {"font_mini", "font_mini/TEX/Font_24pix_NoDropShadow", 24, false},
    };
    bool ok = true;
    for (const Resource& r : kResources) {
        if (drive->banks.empty() || drive->banks.back().name != r.bank) {
            drive->AddBank(r.bank, 0);
        }
        PageSet set;
        if (!RenderPages(face, r.cellPixels, r.dropShadow, &set)) {
            *error = std::string("cannot size the font for ") + r.name;
            ok = false;
            // Leaves the loop instead of returning, so that the face and the library are still
            // released below.
            break;
        }
        drive->banks.back().Add(r.name, "HTEX", GlyphSetImage(set));
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return ok;
}

// Nothing is written unless all four glyph sets were rendered.
bool WriteGlyphBanks(const std::string& fontFile, const std::string& dir, std::string* error)
{
    wzbank::Drive drive;
    if (!AddGlyphBanks(fontFile, &drive, error)) {
        return false;
    }
    if (!wzbank::WriteDrive(dir, drive)) {
        *error = "cannot write the drive into " + dir;
        return false;
    }
    return true;
}

} // namespace wzfont
