// chrtoon.cpp -- the seats' outline presets on the toon renderer
#include "screens/chara/chrtoon.h"

namespace {

// Holds the one shared toon renderer and turns an outline kind into settings for its seats. A kind
// is looked up in a small table, and the row found is written to one seat or to all four.
CChrToonRenderer* g_toon = nullptr;

struct OutlinePreset {
    int32_t kinds[3]; // -1: none
    float thresholdDepth, widthX, widthY, alphaOffset;
};
// Several kinds can share a row: kind 7 finds the second one, with depth threshold 0.4 and alpha
// offset 0.62.
constexpr OutlinePreset kPresets[] = {
    {{2, 5, 9}, 0.25f, 0.75f, 1.1f, 0.7f},
    {{3, 7, -1}, 0.4f, 0.75f, 0.75f, 0.62f},
    {{6, -1, -1}, 0.5f, 0.3f, 0.75f, 0.5f},
    {{10, -1, -1}, 0.5f, 3.5f, 3.5f, 0.5f},
};
constexpr OutlinePreset kDefaultPreset = {{-1, -1, -1}, 0.4f, 0.75f, 0.75f, 0.7f};

const OutlinePreset& PresetOf(int32_t kind)
{
    for (const OutlinePreset& p : kPresets) {
        for (int32_t k : p.kinds) {
            // Without the k >= 0 test, kind -1 would match an unused slot instead of getting the
            // default.
            if (k >= 0 && k == kind) {
                return p;
            }
        }
    }
    return kDefaultPreset;
}

} // namespace

CChrToonRenderer* ChrToon_Get() { return g_toon; }

void ChrToon_Create()
{
    if (g_toon == nullptr) {
        g_toon = new CChrToonRenderer();
    }
}

void ChrToon_Destroy()
{
    delete g_toon;
    g_toon = nullptr;
}

void ChrToon_SetOutlinePreset(CChrToonRenderer* renderer, int32_t kind, int32_t seat)
{
    if (renderer == nullptr) {
        return;
    }
    const OutlinePreset& p = PresetOf(kind);
    // A seat outside 0-3 means all: -1 writes seats 0 to 3, while 2 writes only seat 2.
    const bool all = seat < 0 || seat > 3;
    for (int32_t s = all ? 0 : seat; s <= (all ? 3 : seat); s++) {
        ChrOutlineSeat& o = renderer->m_Outline[s];
        o.uniforms[CHR_OUTLINE_THRESHOLD_DEPTH] = p.thresholdDepth;
        o.widthX = p.widthX;
        o.widthY = p.widthY;
        o.alphaOffset = p.alphaOffset;
    }
}

void ChrMgr_SetOutlinePreset(int32_t kind, int32_t seat) { ChrToon_SetOutlinePreset(g_toon, kind, seat); }
