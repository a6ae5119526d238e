// chrtoon.h -- the program-wide toon renderer's per-seat outline values and the outline presets
// the screens pick for a seat or for all seats
#pragma once

#include <cstdint>

// The outline uniforms of a seat, in this order.
enum ChrOutlineUniform : int32_t {
    CHR_OUTLINE_THRESHOLD_DEPTH = 0,
    CHR_OUTLINE_THRESHOLD_NORMAL,
    CHR_OUTLINE_THRESHOLD_PROFILE,
    CHR_OUTLINE_COORD_OFFSET_H,
    CHR_OUTLINE_COORD_OFFSET_V,
    CHR_OUTLINE_FRAME_COLOR_R,
    CHR_OUTLINE_FRAME_COLOR_G,
    CHR_OUTLINE_FRAME_COLOR_B,
    CHR_OUTLINE_FRAME_ALPHA_OFFSET,
    CHR_OUTLINE_DEPTH_VAL0,
    CHR_OUTLINE_DEPTH_VAL1,
    CHR_OUTLINE_DEPTH_ZFAR,
    CHR_OUTLINE_UNIFORMS,
};

// One seat's outline: the uniforms and the three values the outline pass derives uniforms from.
struct ChrOutlineSeat {
    float uniforms[CHR_OUTLINE_UNIFORMS];
    float widthX;
    float widthY;
    float alphaOffset;
};

class CChrToonRenderer {
public:
    ChrOutlineSeat m_Outline[4] = {};
    int32_t m_iPreloadDone = 0;
};

// The program-wide renderer (ChrMgr_Init makes it unless the program started in test mode), or null.
CChrToonRenderer* ChrToon_Get();
void ChrToon_Create();
void ChrToon_Destroy();

// The preset of kind (2/5/9, 3/7, 6, 10, every other kind the default) on seat 0-3, or on all four
// seats for a seat below 0 or above 3; nothing without the renderer.
void ChrMgr_SetOutlinePreset(int32_t kind, int32_t seat);
void ChrToon_SetOutlinePreset(CChrToonRenderer* renderer, int32_t kind, int32_t seat);
