// lynimport.cpp -- FreeType outlines into .lyn glyphs; stem finding
#include "tools/lyn/lynimport.h"

#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>

namespace {

// Turns a FreeType outline into a path of moves, lines and cubics in the target units, finds stems
// in such a path, and converts a path back to a 26.6 outline. LynImportGlyph has FreeType walk a
// copy of the outline, and its callbacks append to the path through a Decoder, which carries the
// scale, the last point and whether everything fitted. LynFindStems then runs on the finished,
// rounded path and relies on the contour direction set before the walk. LynPathOutline works from
// a path alone and needs no font.
struct Decoder {
    double k;
    // Used in the range check alone; the stored points keep y without it.
    int32_t offset;
    bool grid;
    // The current point in unrounded font units, so raising a conic does not build on an already
    // rounded position.
    FT_Vector last;
    std::vector<LynCmd>* path;
    // Once false it stays false, so a single point outside the grid, control points included,
    // fails the whole glyph.
    bool fits = true;

    LynPoint P(double x, double y)
    {
        const LynPoint p = {int32_t(std::lround(x * k)), int32_t(std::lround(y * k))};
        if (grid && (p.x < 0 || p.x > 255 || p.y + offset < 0 || p.y + offset > 255)) fits = false;
        return p;
    }
};

} // namespace

bool LynImportGlyph(FT_Face face, uint32_t code, const LynImportSettings& s, LynGlyph* out)
{
    const FT_UInt index = FT_Get_Char_Index(face, code);
    // Index 0 means the face has no glyph for the code. Loading unscaled keeps points and advance
    // in font units, which the factor k expects.
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) return false;
    FT_Outline o;
    if (FT_Outline_New(face->glyph->library, face->glyph->outline.n_points, face->glyph->outline.n_contours, &o) != 0)
        return false;
    FT_Outline_Copy(&face->glyph->outline, &o);
    // TrueType outer contours run clockwise. Reversing them makes both font flavours run the same
    // way, without which the edge directions tested in LynFindStems would be swapped. The copy is
    // reversed, not the outline in the face's glyph slot.
    if (FT_Outline_Get_Orientation(&o) == FT_ORIENTATION_TRUETYPE) FT_Outline_Reverse(&o);
    *out = LynGlyph();
    out->code = uint16_t(code);
    Decoder d = {double(s.unitsPerEm) / face->units_per_EM, s.verticalOffset, s.grid, {0, 0}, &out->path};
    out->advance = int32_t(std::lround(face->glyph->advance.x * d.k));
    // Zeroing also clears shift and delta, so FreeType hands over coordinates unchanged. Each
    // callback returns 0, as any other value would stop the walk.
    FT_Outline_Funcs f = {};
    f.move_to = [](const FT_Vector* to, void* u) {
        Decoder& d = *static_cast<Decoder*>(u);
        d.path->push_back(LynCmd{LynCmd::kMove, {}, {}, d.P(to->x, to->y)});
        d.last = *to;
        return 0;
    };
    f.line_to = [](const FT_Vector* to, void* u) {
        Decoder& d = *static_cast<Decoder*>(u);
        d.path->push_back(LynCmd{LynCmd::kLine, {}, {}, d.P(to->x, to->y)});
        d.last = *to;
        return 0;
    };
    f.conic_to = [](const FT_Vector* c, const FT_Vector* to, void* u) {
        Decoder& d = *static_cast<Decoder*>(u);
        // A conic becomes the same curve as a cubic by placing each control point two thirds of
        // the way from an end to the conic's control point. With k = 1, (0,0) (30,60) (60,0) gives
        // controls (20,40) and (40,40).
        const LynPoint c1 =
            d.P(d.last.x + 2.0 / 3 * double(c->x - d.last.x), d.last.y + 2.0 / 3 * double(c->y - d.last.y));
        const LynPoint c2 = d.P(to->x + 2.0 / 3 * double(c->x - to->x), to->y + 2.0 / 3 * double(c->y - to->y));
        d.path->push_back(LynCmd{LynCmd::kCubic, c1, c2, d.P(to->x, to->y)});
        d.last = *to;
        return 0;
    };
    f.cubic_to = [](const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* u) {
        Decoder& d = *static_cast<Decoder*>(u);
        d.path->push_back(LynCmd{LynCmd::kCubic, d.P(c1->x, c1->y), d.P(c2->x, c2->y), d.P(to->x, to->y)});
        d.last = *to;
        return 0;
    };
    FT_Outline_Decompose(&o, &f, &d);
    FT_Outline_Done(face->glyph->library, &o);
    // The path is already scaled, so the width limit is in target units too: by default 200 for an
    // em of 1000 and 38 for an em of 192.
    out->stems = LynFindStems(out->path, s.maxStemWidth > 0 ? s.maxStemWidth : s.unitsPerEm / 5);
    return d.fits;
}

std::vector<LynStem> LynFindStems(const std::vector<LynCmd>& path, int32_t maxWidth)
{
    struct Edge {
        int32_t at, from, to; // position across, extent along
        int32_t sign;         // direction of travel along
    };
    std::vector<Edge> edges[2];
    LynPoint cur = {0, 0};
    for (const LynCmd& c : path) {
        // Curves and slanted lines give no edge, and a closing edge counts only when the path
        // draws it. Moves and curves still update cur, since the next line starts there.
        if (c.kind == LynCmd::kLine) {
            if (c.to.y == cur.y && c.to.x != cur.x)
                edges[0].push_back({cur.y, std::min(cur.x, c.to.x), std::max(cur.x, c.to.x), c.to.x > cur.x ? 1 : -1});
            if (c.to.x == cur.x && c.to.y != cur.y)
                edges[1].push_back({cur.x, std::min(cur.y, c.to.y), std::max(cur.y, c.to.y), c.to.y > cur.y ? 1 : -1});
        }
        cur = c.to;
    }
    std::vector<LynStem> stems;
    for (int32_t dir = 0; dir < 2; ++dir) {
        // A stem's lower edge: +x for horizontal stems, -y for vertical ones.
        const int32_t lowerSign = dir == 0 ? 1 : -1;
        std::vector<LynStem> found;
        for (const Edge& lo : edges[dir]) {
            if (lo.sign != lowerSign) continue;
            const Edge* best = nullptr;
            for (const Edge& hi : edges[dir]) {
                // Only an opposite edge further along the axis and within maxWidth can be the
                // other side. The nearest one wins, so a stem is not measured across a gap to a
                // more distant stroke.
                if (hi.sign == lowerSign || hi.at <= lo.at || hi.at - lo.at > maxWidth) continue;
                if (std::min(lo.to, hi.to) <= std::max(lo.from, hi.from)) continue; // not facing each other
                if (best == nullptr || hi.at < best->at) best = &hi;
            }
            if (best != nullptr) found.push_back({lo.at, best->at - lo.at, dir});
        }
        // Sorting puts equal stems side by side, as std::unique removes only neighbours. The right
        // leg of an "H" needs this: the crossbar splits its left edge in two, and both halves give
        // the same stem.
        std::sort(found.begin(), found.end(), [](const LynStem& a, const LynStem& b) {
            return a.position != b.position ? a.position < b.position : a.width < b.width;
        });
        found.erase(std::unique(found.begin(), found.end(),
                                [](const LynStem& a, const LynStem& b) {
                                    return a.position == b.position && a.width == b.width;
                                }),
                    found.end());
        // The limit is shared by both directions, so vertical stems are the first to be lost.
        for (const LynStem& st : found)
            if (stems.size() < 64) stems.push_back(st);
    }
    return stems;
}

void LynPathOutline(const std::vector<LynCmd>& path, CgGlyphList* out)
{
    out->Reset();
    LynPoint cur = {0, 0}, start = {0, 0};
    bool open = false, drawn = false;
    uint32_t contour = 0;
    auto add = [&](int32_t type, LynPoint to, LynPoint c1, LynPoint c2) {
        out->AddElement(CgGlyphElement{type, to.x * 64, to.y * 64, c1.x * 64, c1.y * 64, c2.x * 64, c2.y * 64}, contour,
                        0xFFFFFFFFu);
    };
    // Must run before a new contour is begun, while contour and start still belong to the old one;
    // the call after the loop ends the last contour.
    auto close = [&] {
        if (open && drawn && (cur.x != start.x || cur.y != start.y)) add(CG_LINE_TO, start, {0, 0}, {0, 0});
        open = false;
    };
    for (const LynCmd& c : path) {
        if (c.kind == LynCmd::kMove) {
            close();
            contour = out->AddContour();
            add(CG_MOVE_TO, c.to, {0, 0}, {0, 0});
            start = c.to;
            open = true;
        } else if (c.kind == LynCmd::kLine) {
            add(CG_LINE_TO, c.to, {0, 0}, {0, 0});
            drawn = true;
        } else {
            add(CG_CUBIC_TO, c.to, c.c1, c.c2);
            drawn = true;
        }
        cur = c.to;
    }
    close();
}
