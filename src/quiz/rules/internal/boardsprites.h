// boardsprites.h -- what the rule boards' screens share (src/quiz/rules/*.cpp and the boards of
// src/quiz/modes4p/doubles): sprites set up from an asset group's chart, animation and texture, the clip sequences they
// repeat, element places read from a layout sprite and placement matrices
#pragma once

#include <cstdint>

#include "anim/sprite/spriteplayer.h"

class CSprite;

namespace board {

// Set up with looping on, speed 1.0 and priority 5000, then given its own priority. Paths name
// resources of loaded banks; a missing one leaves the sprite without it.
void Setup(CSprite* s, const char* chart, const char* anim, const char* texture, int32_t priority);
// Frame 0, visible, no queued clip, auto-hide off, the clip; then next queued (-1: none).
void Appear(CSprite* s, int32_t clip = 0, int32_t next = 2);
// No queued clip, frame 0, looping on, the clip played once with auto-hide on: the sprite hides
// when it ends.
void Leave(CSprite* s, int32_t clip = 1);
// The evaluated values of element e, or null (no animation, no such element).
const SpriteElementValues* Element(const CSprite* s, int32_t e);
// Element e's place; false (and the outputs unchanged) when it is missing.
bool ElementXY(const CSprite* s, int32_t e, float* x, float* y);
// Element e's alpha over 255 (1.0 when it is missing).
float ElementAlpha(const CSprite* s, int32_t e);
// The local matrix: scaled by (sx, sy, 1) and translated to (x, y, z).
void Place(CSprite* s, float x, float y, float sx = 1.0f, float sy = 1.0f, float z = 0.0f);
// Evaluates at the current clip and frame even when they did not change (a fresh set-up).
void EvaluateNow(CSprite* s);

} // namespace board
