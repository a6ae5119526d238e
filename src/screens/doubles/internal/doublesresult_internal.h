// doublesresult_internal.h -- what the doubles result's page and gauge parts share: its bank,
// chart and layout row, and the sprite steps of its state table
#pragma once

#include <cstdint>

#include "render/sprites/sprite.h"

namespace dresult {

constexpr char kBank[] = "doubles_result";
constexpr char kChart[] = "doubles_result/PXC/Wzv3_Doubles_Integrated_Result";
constexpr char kTexture[] = "doubles_result/TEX/Wzv3_Doubles_Integrated_Result";
constexpr int32_t kRow = 12;

// Clip c applied once at frame f to the sprite's elements, its own clip and frame kept.
void Stamp(CSprite* s, int32_t clip, int32_t frame);
// Shown, clip c at the frame, evaluated.
void Select(CSprite* s, int32_t clip, float frame);
// Clip c at its last frame, evaluated.
void JumpToEnd(CSprite* s, int32_t clip);
// Clip c once from frame 0, hidden at its end.
void PlayOnceAndHide(CSprite* s, int32_t clip);
// A cover shown on clip 0 once (the next clip queued looping when given), stamped clip 3 = stamp.
void Uncover(CSprite* s, int32_t next, int32_t stamp);
// Set up hidden from the integrated result's chart (looping, speed 1.0).
void SetUp(CSprite* s, const char* anim, int32_t priority);

} // namespace dresult
