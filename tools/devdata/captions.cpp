// captions.cpp -- the caption pages: the plates' pixels, their place on the page, the sheet's chart
// and texture written again with each new plate
#include "tools/devdata/captions.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "tools/dds/ddswriter.h"
#include "tools/devdata/quizscreendata.h"
#include "tools/fontbank/glyphpages.h"
#include "tools/sprite/dblkwriter.h"

namespace wzdev {

namespace {

constexpr int kBankCell = 40;    // the glyph banks' cell, as the printer's glyphs are rendered
constexpr int kGutter = 2;       // pixels around a plate, its edge repeated (the filter's neighbours)
constexpr int kPageWidth = 1024; // at least
constexpr uint32_t kInk = 0xFFFFFFFFu;
// Only CaptionFits counts this margin; Pixels centres the words without it.
constexpr int kMargin = 4;

// The one font of the process and the glyphs rendered from it so far. A null face means that
// plates get no words. Glyph hands out pointers into the map, which stay good because a std::map
// does not move its nodes when it grows.
struct Font {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    std::map<uint16_t, wzfont::LineGlyph> glyphs;
};
Font& TheFont()
{
    static Font f;
    return f;
}

// Renders a character on first use and keeps it under lead << 8 | trail. Null without a font or
// when the cell cannot be rendered; such a failure is not kept, so the next call tries again.
const wzfont::LineGlyph* Glyph(uint8_t lead, uint8_t trail)
{
    Font& f = TheFont();
    const uint16_t code = uint16_t(lead << 8 | trail);
    auto it = f.glyphs.find(code);
    if (it == f.glyphs.end()) {
        wzfont::LineGlyph g;
        if (f.face == nullptr || !wzfont::RenderCell(f.face, kBankCell, lead, trail, &g.coverage, &g.width)) {
            return nullptr;
        }
        it = f.glyphs.emplace(code, std::move(g)).first;
    }
    return &it->second;
}

// False without a font, for empty text or when the line cannot be laid out. Callers take that as a
// plate without words, not as an error.
bool Layout(const Caption& c, wzfont::LinePicture* line)
{
    return TheFont().face != nullptr && !c.text.empty() &&
           wzfont::LayoutLine(c.text, c.scale, c.scale, 0.0f, kBankCell, Glyph, line);
}

// Blends each colour channel from the ground to the ink by the glyph's cover and makes the result
// opaque. A channel of 64 at cover 0.5 gives 64 + 191 * 0.5 + 0.5 = 160. The clamp keeps a channel
// within its byte, so it cannot spill into the next one.
uint32_t Mix(uint32_t ground, float cover)
{
    uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const float a = float((ground >> shift) & 0xFF), b = float((kInk >> shift) & 0xFF);
        out |= uint32_t(a + (b - a) * std::clamp(cover, 0.0f, 1.0f) + 0.5f) << shift;
    }
    return out;
}

// One plate, drawn when it is added; x and y stay 0 until Write places it.
struct Plate {
    Caption caption;
    int32_t w = 0, h = 0;
    int32_t x = 0, y = 0; // its place on the page (inside its gutter)
    std::vector<uint32_t> px;
};

// Fills the plate with its ground and lays the words over it. Needs w and h of at least 1, which
// the callers ensure.
std::vector<uint32_t> Pixels(const Caption& c, int32_t w, int32_t h)
{
    std::vector<uint32_t> px(size_t(w) * size_t(h), c.ground);
    wzfont::LinePicture line;
    if (!Layout(c, &line)) {
        return px;
    }
    const int x0 = (w - line.width) / 2, y0 = c.top >= 0 ? c.top : (h - line.height) / 2;
    for (int y = 0; y < line.height; ++y) {
        for (int x = 0; x < line.width; ++x) {
            const int px0 = x0 + x, py0 = y0 + y;
            // A line larger than the plate is cropped: 120 pixels of words on a plate of 100 start
            // at x0 = -10 and lose 10 at each end.
            if (px0 >= 0 && py0 >= 0 && px0 < w && py0 < h) {
                px[size_t(py0) * size_t(w) + size_t(px0)] =
                    Mix(c.ground, line.cover[size_t(y) * size_t(line.width) + size_t(x)]);
            }
        }
    }
    return px;
}

// A drive's sheet with captions: its grid page as it was made, the chart last written (a drive made
// anew where an old one stood has another, and starts afresh) and its plates.
struct Sheet {
    // Compared only, not followed: the drive may be gone while this entry remains.
    const wzbank::Drive* drive;
    std::string bank, sheet;
    // The texture entry from before the first caption page. Write builds from it each time, so
    // pages do not pile up.
    std::vector<uint8_t> grid, chart;
    std::vector<Plate> plates;
    int32_t width = 0, height = 0; // the page's, as last written
    bool dirty = false;            // plates added since
};
std::vector<Sheet> g_sheets;
std::string g_misfits;

// Finds an entry's bytes by name. The names run on through the groups in order, so with groups of
// 3 and 2 entries, name 4 is entry 1 of the second group. Null when there is no such name.
std::vector<uint8_t>* Entry(wzbank::Bank* bank, const std::string& name)
{
    size_t index = 0;
    while (index < bank->entryNames.size() && bank->entryNames[index] != name) {
        ++index;
    }
    for (std::vector<wzbank::Chunk>& group : bank->groups) {
        if (index < group.size()) {
            return &group[index].payload;
        }
        index -= group.size();
    }
    return nullptr;
}

// The smallest power of two not below n, and 1 for n of 1 or less.
int32_t Pow2(int32_t n)
{
    int32_t p = 1;
    while (p < n) {
        p *= 2;
    }
    return p;
}

// Places the plates on shelves, draws the page and writes the chart and the texture.
void Write(Sheet& s, std::vector<uint8_t>* chart, std::vector<uint8_t>* texture)
{
    int32_t width = kPageWidth;
    // Widens the page first, so that the widest plate fits on a shelf of its own: one of 1100
    // needs 1104 and makes the page 2048 wide.
    for (const Plate& p : s.plates) {
        width = std::max(width, Pow2(p.w + 2 * kGutter));
    }
    int32_t x = 0, y = 0, shelf = 0;
    for (Plate& p : s.plates) {
        // Starts a new shelf below the tallest plate of this one. Two plates of 600 x 40 take 604
        // each, 1208 in all, so on a page of 1024 the second goes to y 44.
        if (x + p.w + 2 * kGutter > width) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        p.x = x + kGutter;
        p.y = y + kGutter;
        x += p.w + 2 * kGutter;
        shelf = std::max(shelf, p.h + 2 * kGutter);
    }
    const int32_t height = Pow2(y + shelf);
    s.width = width;
    s.height = height;
    std::vector<uint8_t> page(size_t(width) * size_t(height) * 4, 0);
    DblkTexture captions{kCaptionTexture, s.sheet + "_captions", {}};
    for (size_t k = 0; k < s.plates.size(); ++k) {
        const Plate& p = s.plates[k];
        // Runs over the gutter too; the clamps repeat the nearest edge pixel there.
        for (int32_t py = -kGutter; py < p.h + kGutter; ++py) {
            for (int32_t px = -kGutter; px < p.w + kGutter; ++px) {
                const uint32_t c =
                    p.px[size_t(std::clamp(py, 0, p.h - 1)) * size_t(p.w) + size_t(std::clamp(px, 0, p.w - 1))];
                uint8_t* out = &page[(size_t(p.y + py) * size_t(width) + size_t(p.x + px)) * 4];
                out[0] = uint8_t(c);
                out[1] = uint8_t(c >> 8);
                out[2] = uint8_t(c >> 16);
                out[3] = uint8_t(c >> 24);
            }
        }
        // The cell leaves the gutter out. Its number k is what AddCaptionPlate returned to the
        // caller, so plates may be appended but not reordered or removed.
        captions.cells.push_back({int32_t(k), float(p.x) / float(width), float(p.y) / float(height),
                                  float(p.x + p.w) / float(width), float(p.y + p.h) / float(height)});
    }
    *chart = DblkChart({DblkGridTexture(kQuizSheetTexture, s.sheet, kQuizSheetGrid, kQuizSheetGrid), captions});
    DdsSpec spec;
    spec.width = uint32_t(width);
    spec.height = uint32_t(height);
    spec.format = DdsMaskRow(7); // BGRA
    *texture = DdsConcat({DdsArchiveHeader("DDM ", 2), DdsWrapDSCK(s.grid), DdsWrapDSCK(DdsWrite(spec, &page))});
    // AddCaptionPlate compares this copy with the bank's chart. Without it, the next plate after a
    // flush would look like one for a new drive, and the numbering would start again from 0.
    s.chart = *chart;
}

} // namespace

// Clip -1 stands for each clip without an entry of its own. The chosen clips are written last, so
// a clip in both lists ends up as chosen.
std::map<int32_t, Caption> ButtonCaptions(const std::string& words, uint32_t on, std::initializer_list<int32_t> off,
                                          std::initializer_list<int32_t> chosen, float scale)
{
    std::map<int32_t, Caption> c{{-1, {words, on, scale}}};
    for (int32_t clip : off) {
        c[clip] = {words, kCaptionOff, scale};
    }
    for (int32_t clip : chosen) {
        c[clip] = {words, kCaptionChosen, scale};
    }
    return c;
}

bool SetCaptionFont(const std::string& file)
{
    Font& f = TheFont();
    // The first font that opens stays: later calls return true without looking at their file.
    // After a failure another file can be tried.
    if (f.face != nullptr) {
        return true;
    }
    if (file.empty() || (f.lib == nullptr && FT_Init_FreeType(&f.lib) != 0)) {
        return false;
    }
    if (FT_New_Face(f.lib, file.c_str(), 0, &f.face) != 0 || FT_Select_Charmap(f.face, FT_ENCODING_UNICODE) != 0) {
        // The face can be open already when only its Unicode charmap is missing, so it is released
        // before being reset to null.
        if (f.face != nullptr) {
            FT_Done_Face(f.face);
        }
        f.face = nullptr;
        fprintf(stderr, "captions: cannot read the font %s\n", file.c_str());
        return false;
    }
    return true;
}

bool CaptionFontSet() { return TheFont().face != nullptr; }

// Turns u and v back into page pixels and looks for the plate around them. Sheets match by name,
// not by drive, and plates have their places only after FlushCaptionPlates. The pointer leads into
// the stored plates, so use it before more are added.
const Caption* CaptionShown(const char* bank, const char* sheet, int32_t textureIndex, float u, float v)
{
    if (textureIndex != kCaptionTextureIndex) {
        return nullptr;
    }
    // The sheet written last: a test's drive made anew where an old one stood writes it again.
    for (auto it = g_sheets.rbegin(); it != g_sheets.rend(); ++it) {
        if (it->bank != bank || it->sheet != sheet || it->width <= 0 || it->height <= 0) {
            continue;
        }
        const float x = u * float(it->width), y = v * float(it->height);
        for (const Plate& p : it->plates) {
            if (float(p.x) <= x && x < float(p.x + p.w) && float(p.y) <= y && y < float(p.y + p.h)) {
                return &p.caption;
            }
        }
        // Ends at the newest written sheet of that name; an older one would answer with another
        // drive's words.
        return nullptr;
    }
    return nullptr;
}

std::string CaptionMisfits() { return g_misfits; }
std::vector<uint32_t> CaptionPixels(const Caption& caption, int32_t w, int32_t h)
{
    return Pixels(caption, std::max(w, 1), std::max(h, 1));
}

// A plate of 200 takes words up to 192 wide. Where Layout gives no line, there is nothing to
// overflow and the answer is true.
bool CaptionFits(const Caption& caption, int32_t w)
{
    wzfont::LinePicture line;
    return !Layout(caption, &line) || line.width <= w - 2 * kMargin;
}

// Only records the plate and gives its number; the bank's page changes at the flush. The words are
// drawn here, so SetCaptionFont has to come first: a font set later does not reach plates already
// added.
int32_t AddCaptionPlate(wzbank::Drive* drive, const char* bankName, const char* sheetName, const Caption& caption,
                        int32_t w, int32_t h)
{
    w = std::max(w, 1);
    h = std::max(h, 1);
    wzbank::Bank* bank = AddQuizSheet(drive, bankName, sheetName);
    const std::string prefix = std::string(bankName) + "/";
    std::vector<uint8_t>* chart = Entry(bank, prefix + "PXC/" + sheetName);
    std::vector<uint8_t>* texture = Entry(bank, prefix + "TEX/" + sheetName);
    if (chart == nullptr || texture == nullptr) {
        return 0;
    }
    auto it = std::find_if(g_sheets.begin(), g_sheets.end(), [&](const Sheet& s) {
        return s.drive == drive && s.bank == bankName && s.sheet == sheetName;
    });
    // The same address with a different chart means that the old plates belong to an earlier
    // drive. Keeping them would give the new drive cells it never asked for.
    if (it != g_sheets.end() && it->chart != *chart) {
        g_sheets.erase(it); // a drive made anew at the old one's address
        it = g_sheets.end();
    }
    if (it == g_sheets.end()) {
        // Must happen before the first Write for this sheet, while the texture still holds the
        // grid alone.
        g_sheets.push_back({drive, bankName, sheetName, *texture, *chart, {}});
        it = g_sheets.end() - 1;
    }
    for (size_t k = 0; k < it->plates.size(); ++k) {
        const Plate& p = it->plates[k];
        // Text, ground, scale, top and size must all match. A repeat returns here, so it neither
        // marks the sheet dirty nor reports a misfit twice.
        if (p.caption == caption && p.w == w && p.h == h) {
            return int32_t(k);
        }
    }
    // A misfit is only noted; the plate is still added, with its words cropped if they are wider
    // than it.
    if (!CaptionFits(caption, w)) {
        g_misfits +=
            std::string(bankName) + "/" + sheetName + ": " + caption.text + " (" + std::to_string(w) + " pixels)\n";
    }
    it->plates.push_back({caption, w, h, 0, 0, Pixels(caption, w, h)});
    it->dirty = true; // the page is drawn once its plates are in (FlushCaptionPlates)
    return int32_t(it->plates.size() - 1);
}

// Writes each dirty sheet of this drive once and leaves other drives' sheets alone. Further plates
// may follow a flush: they keep counting on, and the next flush draws the whole page again.
void FlushCaptionPlates(wzbank::Drive* drive)
{
    for (Sheet& s : g_sheets) {
        if (s.drive != drive || !s.dirty) {
            continue;
        }
        wzbank::Bank* bank = AddQuizSheet(drive, s.bank.c_str(), s.sheet.c_str());
        const std::string prefix = s.bank + "/";
        // Looked up again instead of being kept from AddCaptionPlate, since the bank may have
        // grown and moved its entries in between.
        std::vector<uint8_t>* chart = Entry(bank, prefix + "PXC/" + s.sheet);
        std::vector<uint8_t>* texture = Entry(bank, prefix + "TEX/" + s.sheet);
        if (chart != nullptr && texture != nullptr) {
            Write(s, chart, texture);
        }
        s.dirty = false;
    }
}

} // namespace wzdev
