// animdraw.h -- the runtime's immediate drawing: the draw-state cache the modules and nodes share
// (mode, texture owner and index, blend type, the flags bracket) over the graphics core's fixed-
// function set-ups, and the strip and screen-quad drawers
#pragma once

#include <cstdint>

#include "anim/draw/animmath.h"

struct jbTexList;

// A strip vertex: position, packed colour (R << 24 | G << 16 | B << 8 | A), texture coordinate.
// Screen vertices use the same layout with x, y in pixels (origin top left); z is not read.
struct AnimDrawVertex {
    float x, y, z;
    uint32_t colour;
    float u, v;
};
static_assert(sizeof(AnimDrawVertex) == 24);

// Draw flags of AnimDraw_Begin.
constexpr uint32_t ANIMDRAW_NO_ALPHA_WRITE = 0x04;
constexpr uint32_t ANIMDRAW_NO_DEPTH_WRITE = 0x10;
constexpr uint32_t ANIMDRAW_NO_DEPTH_TEST = 0x40;
constexpr uint8_t ANIMDRAW_MODE_NONE = 11;

void AnimDraw_SetMode(int32_t mode);
// owner: a texture set (CAnimTextureSet, tagged "TEX " once loaded); anything else selects no list.
// An index outside the owner's list selects entry 0.
void AnimDraw_SetTexture(const void* owner, int32_t index);
void AnimDraw_SetBlendType(int32_t type);
void AnimDraw_Begin(uint32_t flags);
void AnimDraw_End();
void AnimDraw_Invalidate();
void AnimDraw_Reapply();
void AnimDraw_Reset();
void AnimDraw_SetAlphaWrite(int32_t on);
void AnimDraw_ClearDepth();

// One triangle strip; modelview = (matrix or identity) x the current camera's view.
void AnimDraw_Strip(const AnimDrawVertex* v, int32_t count, const AnimMatrix* matrix);
// Strips of stripLength vertices each; a remainder is ignored.
void AnimDraw_Strips(const AnimDrawVertex* v, int32_t count, int32_t stripLength, const AnimMatrix* matrix);
// Screen vertices: 4 make a quad scaled about its centre by the matrix; other counts one strip.
void AnimDraw_ScreenQuad(const AnimDrawVertex* v, int32_t count, const AnimMatrix* matrix);
void AnimDraw_ScreenQuads(const AnimDrawVertex* v, int32_t count, int32_t perQuad, const AnimMatrix* matrix);
// Screen vertices as one strip of (x, y, colour) through the graphics core's 2D drawer at view
// depth -1, moved by the matrix's m12, m13; texturing off. Nothing without a render environment.
void AnimDraw_Strip2D(const AnimDrawVertex* v, int32_t count, const AnimMatrix* matrix);

// A camera-facing quad: position, colour (bytes alpha, blue, green, red), size, texture rectangle,
// rotation (16-bit angle), a word, and the tilt of the lit form's normals (16-bit angle).
struct AnimBillboard {
    float x, y, z;
    uint8_t a, b, g, r;
    float width, height;
    float ua, va, ub, vb;
    int32_t rotation;
    uint32_t word;
    int32_t tilt;
};
static_assert(sizeof(AnimBillboard) == 52);
// GL_QUADS about each position placed by (matrix or identity) x the camera view.
void AnimDraw_Billboards(const AnimBillboard* b, int32_t count, const AnimMatrix* matrix);
// The same lit: colour material from the vertex colours, normals tilted outwards by the tilt.
void AnimDraw_LitBillboards(const AnimBillboard* b, int32_t count, const AnimMatrix* matrix);
// GL_LINES over count points (x, y, z) in one flat colour, unlit and unblended.
void AnimDraw_Lines(const AnimVec* v, int32_t count, const float colour[4], const AnimMatrix* matrix);

// Whether the current render environment draws its depth-only or its second special pass, in
// which the 3D drawers draw nothing. The environment does not carry those passes yet: by default
// neither is drawn.
using AnimDrawPassFn = int32_t (*)();
void AnimDraw_SetPassSource(AnimDrawPassFn fn);
AnimDrawPassFn AnimDraw_GetPassSource();

// The view-space point (z = -1) of a pixel of a viewport w x h under projection p.
void AnimDraw_ScreenToView(AnimVec* out, float px, float py, float w, float h, const AnimMatrix* p);
// The viewport size and projection pixels are placed by; false without a current render
// environment or with an empty viewport.
bool AnimDraw_GetScreen(AnimMatrix* projection, float* w, float* h);

// The cache's values, for tests and for the nodes that draw with their own state.
struct AnimDrawState {
    uint8_t mode;
    int32_t blendType;
    const void* owner;
    int32_t index;
    uint32_t flags;
    uint32_t dirty;
    uint32_t invalidated;
    int32_t savedFog;
};
const AnimDrawState& AnimDraw_GetState();
void AnimDraw_ResetState(); // the initial values (tests)

// The graphics core's set-ups and the GL switches the cache uses; tests record them.
struct AnimDrawBackend {
    void (*setBlendMode)(int32_t mode);
    void (*setDrawTexture)(const jbTexList* list, int32_t index);
    void (*setTextureEnv)(int32_t replace, int32_t value, int32_t wrapS, int32_t wrapT);
    void (*setSimpleMaterial)(const float colour[4], const float second[3], float level);
    void (*beginPrimitiveDraw)(int32_t format, int32_t blend, int32_t lighting, int32_t culling);
    void (*beginSimpleDraw)(int32_t type, int32_t blend);
    int32_t (*getFog)();
    void (*setFog)(int32_t on);
    void (*depthMask)(int32_t on);
    void (*colorMask)(int32_t r, int32_t g, int32_t b, int32_t a);
    void (*depthTest)(int32_t on);
    int32_t (*getBlendMode)(); // what the graphics core draws with now, whoever set it
};
// Installs a backend (null: the graphics core's); the previous one.
const AnimDrawBackend* AnimDraw_SetBackend(const AnimDrawBackend* backend);

// What a drawer was asked, in order.
struct AnimDrawCall {
    enum Op { SetMode, SetTexture, SetBlendType, Begin, Strip, Strips, End, ScreenQuad, Strip2D, Billboards, Lines } op;
    int32_t value;       // mode, texture index, blend type, flags, vertex count
    const void* pointer; // texture owner or vertices
    int32_t stripLength;
    const AnimMatrix* matrix;
    uint32_t firstColour; // the first vertex's colour of a strip
};
using AnimDrawObserver = void (*)(const AnimDrawCall& call, void* user);
// Every call is also handed to the observer (tests of the nodes record them).
void AnimDraw_SetObserver(AnimDrawObserver fn, void* user);
