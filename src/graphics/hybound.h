// hybound.h -- draws bounded to where their picture shows. A draw whose pixels all come from a
// texture an earlier pass rendered, and which writes no pixel where that texture holds nothing
// (alpha 0, and an alpha test or a discard there), is rasterised only within window boxes around
// what the texture holds: the software rasteriser's cost is the pixels a draw covers, not the ones
// it writes. The texture is read back to find them (HyTexAlphaRows); the boxes are a promise of the
// caller's, and the check mode (a display test's, WZ_PICTURE_KEEP=check) draws each bounded draw
// over the rest of its area as well, so that the picture is the whole draw's, and counts the pixels
// that changed there: ones the boxes would have lost.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class HyTexSetFile;

// One row of a texture: its first and last column of alpha above 0 (first > last: none).
struct HyAlphaRow {
    int32_t first, last;
    bool Empty() const { return first > last; }
};
// Every row of the texture's level 0 in GL's order (bottom up), read back a band at a time; false
// (nothing in rows) when it cannot be read. *width gets its width.
bool HyTexAlphaRows(const HyTexSetFile* texture, std::vector<HyAlphaRow>* rows, int32_t* width);

// Window pixels (GL's: x right, y up), [x0, x1) x [y0, y1).
using HyBoundBox = std::array<int32_t, 4>;

// The draw within boxes: `draw` run once for each box as GL's scissor (cut to the scissor GL holds,
// when it is on), the scissor restored after. The boxes must not overlap (a draw that blends would
// blend twice). In the check mode `draw` is also run over the rest of area (the window pixels the
// whole draw may touch) and the pixels it changed there are counted.
void HyBound_Draw(const HyBoundBox& area, const std::vector<HyBoundBox>& boxes, const std::function<void()>& draw);

void HyBound_SetCheck(int32_t on);
int32_t HyBound_GetCheck();
struct HyBoundCounts {
    uint64_t bounded = 0; // draws within boxes
    uint64_t checked = 0; // of them, drawn over the rest of their area as well
    uint64_t lost = 0;    // pixels the rest changed: ones the boxes would have lost
};
HyBoundCounts HyBound_GetCounts();
