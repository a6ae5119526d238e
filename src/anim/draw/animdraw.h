// animdraw.h -- the runtime's immediate drawing as the nodes call it: the draw-state cache
// (mode, texture, blend type, the flags bracket) and the strip drawers
#pragma once

#include <cstdint>

#include "anim/draw/animmath.h"

// A strip vertex: position, packed colour (R << 24 | G << 16 | B << 8 | A), texture coordinate.
struct AnimDrawVertex {
    float x, y, z;
    uint32_t colour;
    float u, v;
};
static_assert(sizeof(AnimDrawVertex) == 24);

void AnimDraw_SetMode(int32_t mode);
void AnimDraw_SetTexture(const void* owner, int32_t index);
void AnimDraw_SetBlendType(int32_t type);
void AnimDraw_Begin(uint32_t flags);
// One triangle strip; the matrix places it (null: drawn as given).
void AnimDraw_Strip(const AnimDrawVertex* v, int32_t count, const AnimMatrix* matrix);
// Strips of stripLength vertices each; a remainder is ignored.
void AnimDraw_Strips(const AnimDrawVertex* v, int32_t count, int32_t stripLength, const AnimMatrix* matrix);
void AnimDraw_End();

// What a drawer was asked, in order.
struct AnimDrawCall {
    enum Op { SetMode, SetTexture, SetBlendType, Begin, Strip, Strips, End } op;
    int32_t value;       // mode, texture index, blend type, flags, vertex count
    const void* pointer; // texture owner or vertices
    int32_t stripLength;
    const AnimMatrix* matrix;
    uint32_t firstColour; // the first vertex's colour of a strip
};
using AnimDrawObserver = void (*)(const AnimDrawCall& call, void* user);
// Minimal: no GL drawing yet; every call is handed to the observer (tests record them).
void AnimDraw_SetObserver(AnimDrawObserver fn, void* user);
