// jbstate.h -- the GL state cache (render-state and light blocks pushed on demand), fog, and the
// GL capabilities read at graphics start-up
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphicscore/jblight.h"
#include "graphicscore/jbview.h"

struct jbDrawContext;
// The material hook: applies an entry's material before it is drawn; non-zero means draw it.
using jbMaterialHook = int (*)(jbDrawContext* ctx);

// ==== state cache =====================================================================================

// The render-state flag pair (draw flags low and high) the draw loops pass down. The graphics
// objects read it (HyGetStateFlags) and set it as well; it lives here, on the floor that applies it.
struct jbStateFlags {
    uint32_t low, high;
};
// Each word = (word AND keep) OR set; returns the new pair (keep all, set nothing: the pair as it is).
jbStateFlags jbSetStateFlags(uint32_t keepLow, uint32_t keepHigh, uint32_t setLow, uint32_t setHigh);

// Valid bits: set = the block has been applied since its last change.
inline constexpr uint32_t kJbStateRender = 1;
inline constexpr uint32_t kJbStateLights = 16;

// 60 words.
struct jbRenderStateBlock {
    float texOffset[20][2]; // per texture kind: (u, v) added to the stages of that kind
    int32_t fogEnabled;
    uint32_t fogColor; // 0x00RRGGBB
    int32_t depthWrite[3];
    int32_t depthTest[3];
    float fogStart, fogEnd, fogDensity;
    int32_t stencilFunc, stencilOp, stencilRef;
    uint32_t stencilMask;
    jbMaterialHook materialHook; // null: the default hook
    float lodBias;
    uint32_t textureOff;   // 0 or 0x800
    uint32_t textureKinds; // subset of 0x3FFFC00
    int32_t drawObjectProfile;
};
static_assert(sizeof(jbRenderStateBlock) == 240);
static_assert(offsetof(jbRenderStateBlock, fogEnabled) == 160 && offsetof(jbRenderStateBlock, fogStart) == 192);
static_assert(offsetof(jbRenderStateBlock, materialHook) == 220);

// Slot 1 ambient, slot 2 second ambient, slots 3-10 feed light slots 0-7; slot 0 is never applied.
struct jbLightBlock {
    jbLightRecord records[11];
    int32_t enable[11];
};
static_assert(sizeof(jbLightBlock) == 275 * 4);

void jbApplyState();
void jbApplyRenderState();
void jbApplyLightBlock();
void jbResetStateCache(); // valid word 0, both blocks zero, render-state defaults
void jbSetRenderStateDefaults();
int jbIsStateApplied(uint32_t mask);
void jbMarkStateApplied(uint32_t mask);
void jbMarkStateDirty(uint32_t mask);
void jbMarkAllStateDirty();
void jbDirtyStateCache();
void jbDirtyLightBlock();
void jbDirtyRenderState();
jbRenderStateBlock* jbGetRenderStateBlock();
jbLightBlock* jbGetLightBlock();
uint32_t* jbGetStateValidWord();

// Slots outside 0-10 and kind indices outside 0-19 are ignored.
void jbSetLightBlockRecord(int slot, const jbLightRecord* record);
void jbSetLightBlockEnable(int slot, int32_t value);
int32_t jbGetLightBlockEnable(int slot);
void jbSetTexOffsetPair(int kind, float u, float v); // dirty only when the pair changes
void jbSetAllTexOffsetPairs(float u, float v);
void jbEnableFogState();
void jbDisableFogState();
void jbSetFogColorBytes(int32_t r, int32_t g, int32_t b);
void jbSetFogColorFloat(const float color[3]);
void jbSetFogRange(float a, float b, float c, float d);
void jbSetDepthWriteSwitches(int32_t f0, int32_t f1, int32_t f2); // callers pass no-write flags
void jbSetDepthTestSwitches(int32_t f0, int32_t f1, int32_t f2);
void jbSetStencilFunc(int32_t code); // 0 never ... 6 not-equal, other values always
void jbSetStencilOp(int32_t code);   // 1 incr, 2 decr, 3 replace, other values keep
void jbSetStencilRef(int32_t value);
void jbSetStencilMask(uint32_t value);
void jbSetMaterialHookState(jbMaterialHook hook);
void jbSetLodBias(float bias);
void jbSetTextureMaskFlags(uint32_t flags, uint32_t kinds);
void jbSetDrawObjectProfile(int32_t value);
// Shader parameters 1-7 of the render state, kept as their bits (1, 4 and 7 are words, the others
// floats) in a record beside the block: plain stores that mark the render state dirty. What a
// shader reads of them is its own; an index outside 1-7 is ignored and reads 0.
void jbSetShaderParam(int32_t index, uint32_t bits);
uint32_t jbGetShaderParam(int32_t index);
void jbApplyFogState(); // the fog part of jbApplyRenderState, whatever the valid bit
// Clears bits of the draw flags low word (the drawing-state flags the draw loops pass down).
void jbClearDrawStateBits(uint32_t mask);
// Sends the cached global draw state again, whatever the valid bits: the render block's fog and
// the light block (before immediate drawing, which may have left GL's fog and lights changed).
void jbRestoreDrawState();

// ==== fog =============================================================================================

// Nonzero: fog on with the stored range and density; zero: fog off and a range past the far clip.
void jbApplyFog(int32_t flag);
void jbSetFogEnabled(int32_t flag); // stored only
int32_t jbGetFogEnabled();
void jbSetFogLinear(float start, float end); // GL_FOG_MODE linear now; range stored
void jbSetFogExp(float density);
void jbSetFogExp2(float density);
void jbSetFogDensity(float density);
void jbSetFogColor(float r, float g, float b); // sent now with alpha 1, not stored

// ==== GL capabilities ===================================================================================

// First call (GL context current): reads the limits once. Every call: jbResetView.
void jbInitGraphicsCaps(int32_t width, int32_t height);
// Texture image units (GL_MAX_TEXTURE_IMAGE_UNITS): the units texture stages and shader
// variants may use. 0 before jbInitGraphicsCaps.
int32_t jbGetTextureUnitCount();
// Units with fixed-function state (texture matrix, coordinate generation, environment):
// GL_MAX_TEXTURE_UNITS. Units above it are bound for shaders only.
int32_t jbGetFixedTextureUnitCount();
// GL_MAX_SHININESS_NV with GL_NV_light_max_exponent, else 128.
float jbGetMaxShininess();
// Whether a space-separated extension list names the extension (whole names only).
int jbExtensionListHas(const char* list, const char* name);
