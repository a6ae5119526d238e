// animvalue.h -- small value functions the module types call while they evaluate: the fixed
// random byte table with its two cursors, limit-by-mode, colour and unit clamps, the periodic
// wave, the draw-mode normalisation and the four-float frame blend
#pragma once

#include <cstdint>

// The table is a fixed permutation of 0-255 (6, 128, 80, 27, ...); it is also the core
// modules' noise table. Floats are entry / 256.
float AnimRandTable_NextFloat();  // cursor A steps first, so the first value is entry 1
int32_t AnimRandTable_NextByte(); // cursor B, independent of A
float AnimRandTable_Float(uint32_t index);
int32_t AnimRandTable_Byte(uint32_t index);
// Both cursors back to 0 (the program-start state), for tests.
void AnimRandTable_ResetCursors();

// Mode 1 clamps to [low, high], mode 2 wraps a value outside the range back into it, any other
// mode returns the value.
float Anim_LimitRange(float v, float low, float high, int32_t mode);
void AnimColor_Clamp01(float c[4]);  // above 1 -> 1, else max(0, value)
void AnimColor_Saturate(float c[4]); // sign bit set -> 0, else min(1, value)
void AnimVec4_ClampUnit(float c[4]); // magnitude above 1 -> +-1
// amplitude x sin(time x 65536 / period + phase) + offset, in angle units; period 0 stands still.
float Anim_Wave(uint32_t period, int32_t phase, float amplitude, float offset, uint32_t time);
// 4, 5 and 6 stay; anything else becomes 3.
int32_t AnimDraw_NormalizeMode(int32_t mode);
