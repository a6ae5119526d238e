// windowtext_testing.cpp -- texts of the text printer found in the window's pixels
#include "program/windowtext_testing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tools/fontbank/glyphpages.h"

namespace wztest {

namespace {

// The printer's defaults (render/text/fontprint.h) and the glyph banks' cell (tools/fontbank).
constexpr int kBankCell = 40;
constexpr float kInk = 0.6f, kClear = 0.05f; // coverage of a stroke pixel; at most, around a clear one
constexpr float kInkShare = 0.9f, kClearShare = 0.97f;
constexpr int kQuickPoints = 24, kQuickMisses = 3;
constexpr float kNarrow = 0.9f; // a scale below which the text's place between pixels is tried
// The places between two pixels a text is tried at, where its place between them decides it.
const std::vector<float> kBetweenPixels = {0.0f, 0.25f, 0.5f, 0.75f}, kOnPixels = {0.0f};

bool LitPixel(uint32_t p) { return ((p >> 16) & 0xFF) > 96 || ((p >> 8) & 0xFF) > 96 || (p & 0xFF) > 96; }

// The outline font, opened once; null without one.
FT_Face Face()
{
    static FT_Face face = [] {
        FT_Library lib = nullptr;
        FT_Face f = nullptr;
        const char* file = WZ_TEST_GLYPH_FONT;
        if (*file == '\0' || FT_Init_FreeType(&lib) != 0) {
            return f;
        }
        if (FT_New_Face(lib, file, 0, &f) != 0 || FT_Select_Charmap(f, FT_ENCODING_UNICODE) != 0) {
            f = nullptr;
        }
        return f;
    }();
    return face;
}

const wzfont::LineGlyph* GlyphOf(uint8_t lead, uint8_t trail)
{
    static std::map<uint16_t, wzfont::LineGlyph> cache;
    const uint16_t code = uint16_t(lead << 8 | trail);
    auto it = cache.find(code);
    if (it == cache.end()) {
        wzfont::LineGlyph g;
        if (Face() == nullptr || !wzfont::RenderCell(Face(), kBankCell, lead, trail, &g.coverage, &g.width)) {
            return nullptr;
        }
        it = cache.emplace(code, std::move(g)).first;
    }
    return &it->second;
}

// The text as the printer lays it out: per character (the columns up to the next one), the points
// of its strokes and the points well clear of them.
struct Picture {
    int width = 0, height = 0;
    struct Part {
        std::vector<std::pair<int, int>> ink, clear;
    };
    std::vector<Part> parts;
};

bool Render(const std::string& text, float scale, float scaleX, float phase, float rowPhase, Picture* out)
{
    wzfont::LinePicture line;
    if (!wzfont::LayoutLine(text, scale, scaleX, phase, kBankCell, GlyphOf, &line, rowPhase)) {
        return false;
    }
    const int width = line.width, height = line.height;
    const std::vector<float>& cover = line.cover;
    out->width = width;
    out->height = height;
    out->parts.assign(line.pens.size(), {});
    size_t part = 0;
    for (int x = 0; x < width; ++x) {
        while (part + 1 < line.pens.size() && float(x) >= line.pens[part + 1]) {
            ++part;
        }
        for (int y = 0; y < height; ++y) {
            float around = 0.0f;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < width && ny < height) {
                        around = std::max(around, cover[size_t(ny) * size_t(width) + size_t(nx)]);
                    }
                }
            }
            if (cover[size_t(y) * size_t(width) + size_t(x)] >= kInk) {
                out->parts[part].ink.emplace_back(x, y);
            } else if (around < kClear) {
                out->parts[part].clear.emplace_back(x, y);
            }
        }
    }
    return true;
}

} // namespace

bool Frame::Lit(int x, int y) const { return LitPixel(At(x, y)); }

int Frame::LitIn(const Box& b) const
{
    int n = 0;
    for (int y = b.y0; y <= b.y1; ++y) {
        for (int x = b.x0; x <= b.x1; ++x) {
            n += Lit(x, y) ? 1 : 0;
        }
    }
    return n;
}

bool Frame::AllWhite() const
{
    return !px.empty() && std::all_of(px.begin(), px.end(), [](uint32_t p) {
        return ((p >> 16) & 0xFF) >= 240 && ((p >> 8) & 0xFF) >= 240 && (p & 0xFF) >= 240;
    });
}

bool SavePng(const Frame& f, const std::string& png)
{
    const std::string ppm = png + ".ppm";
    FILE* out = std::fopen(ppm.c_str(), "wb");
    if (out == nullptr) return false;
    std::fprintf(out, "P6 %d %d 255\n", kWindowWidth, kWindowHeight);
    for (uint32_t p : f.px) {
        const unsigned char rgb[3] = {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)};
        std::fwrite(rgb, 1, 3, out);
    }
    std::fclose(out);
    // The converter started without a shell: a name with a quote in it is a name like any other.
    const char* argv[] = {"convert", ppm.c_str(), "-resize", "50%", png.c_str(), nullptr};
    pid_t pid = 0;
    int status = -1;
    const bool ok = posix_spawnp(&pid, "convert", nullptr, nullptr, const_cast<char* const*>(argv), environ) == 0 &&
                    waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::remove(ppm.c_str());
    return ok;
}

bool DevFontAvailable() { return Face() != nullptr; }

// Its lines run along pixel boundaries (x 312 and 712, y 440 and 500), which light the pixels on
// either side.
bool BootScreenOutline(const Frame& f)
{
    for (int x = 312; x < 712; x += 8) {
        if (!f.Lit(x, 439) && !f.Lit(x, 440)) return false;
        if (!f.Lit(x, 499) && !f.Lit(x, 500)) return false;
    }
    for (int y = 440; y < 500; y += 6) {
        if (!f.Lit(311, y) && !f.Lit(312, y)) return false;
        if (!f.Lit(711, y) && !f.Lit(712, y)) return false;
    }
    return true;
}

namespace {

// The lit pixels of a box of the window and their sums above and left of each point (a place with
// too few or too many lit pixels is no place for a text, told at once); read in window coordinates.
// Only the box is mapped: a search in a strip costs the strip.
struct LitMap {
    LitMap(const Frame& frame, const Box& box)
        : x0(box.x0), y0(box.y0), w(box.x1 - box.x0 + 1), h(box.y1 - box.y0 + 1), lit(size_t(w) * size_t(h)),
          sums(size_t(w + 1) * size_t(h + 1), 0)
    {
        for (int y = 0; y < h; ++y) {
            const uint32_t* row = frame.px.data() + size_t(y0 + y) * kWindowWidth + size_t(x0);
            uint8_t* out = lit.data() + size_t(y) * size_t(w);
            int32_t* above = sums.data() + size_t(y) * size_t(w + 1);
            int32_t* here = above + (w + 1);
            int32_t line = 0;
            for (int x = 0; x < w; ++x) {
                out[x] = LitPixel(row[x]) ? 1 : 0;
                line += out[x];
                here[x + 1] = above[x + 1] + line;
            }
        }
    }
    bool At(int x, int y) const { return lit[size_t(y - y0) * size_t(w) + size_t(x - x0)] != 0; }
    int32_t Sum(int x, int y) const { return sums[size_t(y - y0) * size_t(w + 1) + size_t(x - x0)]; }
    int32_t In(int x, int y, int bw, int bh) const
    {
        return Sum(x + bw, y + bh) - Sum(x, y + bh) - Sum(x + bw, y) + Sum(x, y);
    }
    int x0, y0, w, h;
    std::vector<uint8_t> lit;
    std::vector<int32_t> sums;
};

// A text's rendering, made once per text, size and phases (the searches ask for the same texts frame
// after frame); null when a glyph is missing.
const Picture* RenderedOnce(const std::string& text, float scale, float scaleX, float phase, float rowPhase = 0.0f)
{
    static std::map<std::tuple<std::string, float, float, float, float>, std::unique_ptr<Picture>> done;
    auto [it, fresh] = done.try_emplace({text, scale, scaleX, phase, rowPhase});
    if (fresh) {
        auto pic = std::make_unique<Picture>();
        if (Render(text, scale, scaleX, phase, rowPhase, pic.get())) {
            it->second = std::move(pic);
        }
    }
    return it->second.get();
}

// The best place of one rendering inside within: its score (0 none) and where.
float Search(const LitMap& map, const Picture& pic, TextSpot* at)
{
    // A few stroke and clear points first, spread over the text: most places fail on them.
    std::vector<std::pair<int, int>> ink, clear;
    for (const Picture::Part& p : pic.parts) {
        ink.insert(ink.end(), p.ink.begin(), p.ink.end());
        clear.insert(clear.end(), p.clear.begin(), p.clear.end());
    }
    if (ink.empty()) {
        return 0.0f;
    }
    std::vector<std::pair<std::pair<int, int>, bool>> quick;
    for (int i = 0; i < kQuickPoints; ++i) {
        quick.push_back({ink[size_t(i) * ink.size() / kQuickPoints], true});
        if (!clear.empty()) {
            quick.push_back({clear[size_t(i) * clear.size() / kQuickPoints], false});
        }
    }
    const int32_t fewest = int32_t(float(ink.size()) * kInkShare);
    const int32_t most = int32_t(pic.width * pic.height) - int32_t(float(clear.size()) * kClearShare);
    const Box area = {map.x0, map.y0, map.x0 + map.w - 1, map.y0 + map.h - 1};
    float best = 0.0f;
    for (int oy = area.y0; oy + pic.height - 1 <= area.y1; ++oy) {
        for (int ox = area.x0; ox + pic.width - 1 <= area.x1; ++ox) {
            const int32_t inBox = map.In(ox, oy, pic.width, pic.height);
            if (inBox < fewest || inBox > most) {
                continue;
            }
            int misses = 0;
            for (size_t i = 0; i < quick.size() && misses <= kQuickMisses; ++i) {
                const auto& [p, stroke] = quick[i];
                misses += map.At(ox + p.first, oy + p.second) == stroke ? 0 : 1;
            }
            if (misses > kQuickMisses) {
                continue;
            }
            // Every character on its own: its strokes lit, the space around them dark.
            float worst = 2.0f;
            for (const Picture::Part& p : pic.parts) {
                size_t inked = 0, cleared = 0;
                for (const auto& [x, y] : p.ink) {
                    inked += map.At(ox + x, oy + y) ? 1 : 0;
                }
                for (const auto& [x, y] : p.clear) {
                    cleared += map.At(ox + x, oy + y) ? 0 : 1;
                }
                const float inkShare = p.ink.empty() ? 1.0f : float(inked) / float(p.ink.size());
                const float clearShare = p.clear.empty() ? 1.0f : float(cleared) / float(p.clear.size());
                if (inkShare < kInkShare || clearShare < kClearShare) {
                    worst = 0.0f;
                    break;
                }
                worst = std::min(worst, inkShare + clearShare);
            }
            if (worst > best) {
                best = worst;
                if (at != nullptr) {
                    *at = {ox, oy};
                }
            }
        }
    }
    return best;
}

} // namespace

bool FindText(const Frame& frame, const std::string& text, TextSpot* at, const Box& within, float scale, float scaleX,
              bool betweenRows)
{
    if (frame.px.size() != size_t(kWindowWidth) * kWindowHeight) {
        return false;
    }
    const Box area = {std::max(0, within.x0), std::max(0, within.y0), std::min(kWindowWidth - 1, within.x1),
                      std::min(kWindowHeight - 1, within.y1)};
    if (area.x1 < area.x0 || area.y1 < area.y0) {
        return false;
    }
    const LitMap map(frame, area);
    // Glyphs narrowed below the printer's size have strokes of a pixel or so: the text's place
    // between two pixels decides them, so a few of those places are tried.
    const float sx = scaleX > 0.0f ? scaleX : scale;
    const std::vector<float>& phases = sx < kNarrow ? kBetweenPixels : kOnPixels;
    // A line's top between two rows thins or thickens its horizontal strokes by a row, more than
    // the search forgives at a size where they are a few rows thick.
    const std::vector<float>& rowPhases = betweenRows ? kBetweenPixels : kOnPixels;
    for (float rowPhase : rowPhases) {
        for (float phase : phases) {
            const Picture* pic = RenderedOnce(text, scale, sx, phase, rowPhase);
            if (pic == nullptr) {
                return false;
            }
            if (Search(map, *pic, at) > 0.0f) {
                return true;
            }
        }
    }
    return false;
}

float TextMatch(const Frame& frame, const std::string& text, const Box& within, float scale, float scaleX)
{
    const Box area = {std::max(0, within.x0), std::max(0, within.y0), std::min(kWindowWidth - 1, within.x1),
                      std::min(kWindowHeight - 1, within.y1)};
    if (frame.px.size() != size_t(kWindowWidth) * kWindowHeight || area.x1 < area.x0 || area.y1 < area.y0) {
        return 0.0f;
    }
    const Picture* pic = RenderedOnce(text, scale, scaleX > 0.0f ? scaleX : scale, 0.0f);
    return pic != nullptr ? Search(LitMap(frame, area), *pic, nullptr) : 0.0f;
}

bool FindDarkText(const Frame& frame, const std::string& text, TextSpot* at, const Box& within, float scale,
                  bool betweenRows)
{
    const int w = within.x1 - within.x0 + 1, h = within.y1 - within.y0 + 1, r = 4;
    const auto lum = [](uint32_t p) { return int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF); };
    std::vector<int> bright(size_t(w) * size_t(h)), across(bright.size());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bright[size_t(y * w + x)] = lum(frame.At(within.x0 + x, within.y0 + y));
        }
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int most = 0;
            for (int k = std::max(0, x - r); k <= std::min(w - 1, x + r); ++k) {
                most = std::max(most, bright[size_t(y * w + k)]);
            }
            across[size_t(y * w + x)] = most;
        }
    }
    // The strokes made bright, the rest dark.
    Frame strokes;
    strokes.px.assign(size_t(kWindowWidth) * kWindowHeight, 0u);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int ground = 0;
            for (int k = std::max(0, y - r); k <= std::min(h - 1, y + r); ++k) {
                ground = std::max(ground, across[size_t(k * w + x)]);
            }
            const bool stroke = bright[size_t(y * w + x)] * 2 < ground;
            strokes.px[size_t(within.y0 + y) * kWindowWidth + size_t(within.x0 + x)] = stroke ? 0x00FFFFFFu : 0u;
        }
    }
    return FindText(strokes, text, at, within, scale, 0.0f, betweenRows);
}

} // namespace wztest
