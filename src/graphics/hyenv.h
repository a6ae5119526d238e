// hyenv.h -- render environments (HyEnv) with their render-state blocks (HyAttr), matrix stack
// and queued immediate primitives; the current environment; the graphics library's base matrix
#pragma once

#include <cstdint>
#include <vector>

#include "graphicscore/jbmatrix.h"

#include "graphics/hyattr.h"
#include "graphics/hybound.h"
#include "graphics/hylight.h"
#include "graphics/hyprim.h"
#include "graphics/hyprimnode.h"
#include "graphics/hyrendertarget.h"
#include "graphics/hystate.h"
#include "graphics/hytexture.h"
#include "host/vqobject.h"

class HyScreen;
class HyCamera;
class CAnimCamera;
class HyDrawList;

class HyPrimNode;
class CAnimTrack;

// A chunk of the attribute and light stacks: 30 saved block pointers.
struct HyEnvStackChunk {
    HyEnvStackChunk* next;
    int32_t count;
    void* entries[30];
};
static_assert(sizeof(HyEnvStackChunk) == 128);

constexpr uint32_t HYENV_SETUP_FAILED = 0x40000000;

// A shader uniform slot: kind 1 a point and 2 a vector by the view matrix, 3 a matrix over this
// entry and the next three times the view matrix, 7 the same times the inverse view; any other
// kind four plain values.
struct HyUniform {
    int32_t kind;
    float v[4];
};
static_assert(sizeof(HyUniform) == 20);

class HyEnv : public VqObject {
public:
    explicit HyEnv(int32_t capacity = 128);
    ~HyEnv() override;

    int32_t Setup(int32_t capacity);
    // The state part of the set-up, the buffers kept: the own render and light states current,
    // the persistent uniforms, no camera, screen or projection, identity view, default slots clear.
    void ResetState();
    // Frees the state stacks, the matrix stack's contents, the records, the matrix buffer and the
    // persistent uniforms; nothing queues until the next set-up. 1.
    int32_t FreeBuffers();

    // The camera and the screen (viewport and scissor) the environment draws with, or null; the
    // set-up clears both and the projection override.
    HyCamera* GetCamera() const { return m_pCamera; }
    void SetCamera(HyCamera* camera) { m_pCamera = camera; }
    HyScreen* GetScreen() const { return m_pScreen; }
    void SetScreen(HyScreen* screen) { m_pScreen = screen; }

    // Copy on write of the current render-state block: callers make it private before changing it
    // once a primitive captured it. 1 when a copy was made.
    int32_t UniqueAttr();
    HyAttr* GetAttr() { return m_pAttr; }
    int32_t PushAttr(); // 0: "attr stack over."
    int32_t PopAttr();  // 0: "attr stack under."
    HyLightState* GetLight() { return m_pLight; }
    int32_t UniqueLight();
    int32_t PushLight();
    int32_t PopLight();
    jbMatrix* GetMatrix() { return &m_stack[m_depth]; }
    jbMatrix* PushMatrix(); // a copy of the top; null when full
    jbMatrix* PopMatrix();  // null when empty
    jbMatrix* LoadMatrix(const jbMatrix* m);

    // Queued records of the frame: null at capacity (and after the per-frame buffer ran out).
    HyPrimNode* NewPrimitive() { return NewPrimitiveEx(7, 2, m_defaultKind); }
    HyPrimNode* NewImmediatePrimitive() { return NewPrimitiveEx(7, 2, 4); }
    HyPrimNode* NewTrackPrimitive() { return NewPrimitiveEx(7, 2, 5); }
    HyPrimNode* NewPrimitiveEx(int32_t orderA, int32_t orderB, int32_t kind);
    HyPrimNode* GetPrimitive(int32_t i) const { return i >= 0 && i < m_primCount ? &m_pPrims[i] : nullptr; }
    int32_t GetPrimitiveCount() const { return m_primCount; }
    // False when there is nothing to render: an environment with nothing queued is rendered once
    // (which clears its target) and then left alone until it has primitives again.
    bool NeedsRender();
    int32_t GetCapacity() const { return m_capacity; }
    int32_t EndFrame();

    // Drawing what was queued: into the main frame buffer, or the current GL target (Flush).
    // Clear-colour mode 1 clears colour with the frame clear colour.
    int32_t Render(int32_t clearDepth);
    // clearStencil 0 with neither depth nor colour cleared: no clear at all.
    int32_t Flush(int32_t clearDepth, int32_t clearColourMode, int32_t clearStencil = 1);
    int32_t ApplyAttr(const HyAttr* attr);
    int32_t ApplyLights(const HyLightState* lights, uint32_t mask);
    int32_t DrawTrack(HyPrimNode* prim);
    int32_t ApplyUniforms(const HyUniform* block);
    // Copy on write of the uniform block (uniform count entries, from the kept word 13).
    int32_t UniqueUniforms();
    HyUniform* GetUniforms() { return m_pUniforms; }
    int32_t GetUniformCount() const { return m_iUniformCount; }
    // Into a frame-buffer object (its 2D attachments), then the image copied into copyTexture when
    // it has a GL texture; into a pbuffer made current (null: the current target), then copied into
    // the textures; into the six faces of a cube-map frame-buffer object around a centre point.
    int32_t RenderToFrameBuffer(HyFBOFrameBuffer* target, int32_t clearDepth, int32_t clearColour,
                                HyTexSetFile* copyTexture, HyTexSetFile* unused);
    int32_t RenderToPBuffer(HyTexSetFile* texture, HyTexSetFile* second, int32_t unused1, int32_t unused2,
                            int32_t clearDepth, HyPBuffer* pbuffer);
    // Into the environment's pbuffer target (colour and depth textures, mode): drawn through its
    // pbuffer in mode 0 and copied into the textures, in other modes drawn in the current target
    // and copied into the colour texture. 0 without a colour texture.
    int32_t RenderToTexture(HyTexSetFile* colour, HyTexSetFile* depth, int32_t unused1, int32_t unused2,
                            int32_t clearDepth, int32_t mode);
    int32_t RenderCubeMap(HyFBOFrameBuffer* target, const jbVector* centre, const HyCamera* camera, int32_t clearDepth,
                          int32_t clearColour);

    uint64_t GetDrawMode1() const { return m_drawMode1; }
    void SetDrawMode1(uint32_t value) { m_drawMode1 = uint64_t(value & 0xFC000000u) << 32; }
    uint32_t GetDrawMode2() const { return uint32_t(m_drawMode2 >> 32 & 0x1FC) / 4; }
    void SetDrawMode2(uint32_t value) { m_drawMode2 = uint64_t((value & 0x7F) * 4) << 32; }
    uint64_t GetDrawMode3() const { return m_drawMode3; }
    void SetDrawMode3(uint32_t value) { m_drawMode3 = value & 0x60; }
    int32_t GetDrawFlag() const { return m_drawFlag; }
    void SetDrawFlag(int32_t value) { m_drawFlag = value; }

    // Texture slots and slot selector of object instances whose own selector is 0: texture units
    // (of a set's index or a single-texture object; 0 for null) or raw values. 0 for a slot outside 0-7.
    int32_t SetDefaultSlotFromSet(int32_t slot, const HyTexture* set, int32_t index);
    int32_t SetDefaultSlotTexture(int32_t slot, const HyTexSetFile* texture);
    int32_t SetDefaultSlotValue(int32_t slot, uintptr_t value);
    void* const* GetDefaultSlots() const { return m_defaultSlots; }
    int32_t GetDefaultSelector() const { return m_defaultSelector; }
    void SetDefaultSelector(int32_t selector) { m_defaultSelector = selector; }

    int32_t MatrixDepth() const { return m_depth; }
    // The trace of the primitives opened here (see HyPrimSetTrace); its readers empty it.
    std::vector<HyPrimTrace> m_prims;
    int32_t m_iAttrShared = 0;
    int32_t m_iUniqueCount = 0;
    void* m_pFrameBuffer = nullptr;
    HyScreen* m_pScreen = nullptr;
    HyEnvPBufferTarget m_pbufferTarget;
    // The four texture projectors the render state selects from (flags 0x20000 << k).
    HyProjTexture m_projectors[4];
    const HyAttr* m_pAppliedAttr = nullptr; // the block the draw list applied last

    HyEnv* m_pPrev = nullptr;
    HyEnv* m_pNext = nullptr;
    HyAttr m_defaultAttr;
    HyAttr* m_pAttr = &m_defaultAttr;
    HyLightState m_defaultLight;
    HyLightState* m_pLight = &m_defaultLight;
    int32_t m_iLightShared = 0;
    int32_t m_defaultKind = 1;
    // Set when the per-frame buffer ran out: a spare block is current and nothing more queues
    // this frame, so nothing queued can see a later change.
    int32_t m_iFrameFull = 0;
    HyCamera* m_pCamera = nullptr;
    const jbMatrix* m_pProjection = nullptr; // replaces the camera's projection when set
    jbMatrix m_view;
    int32_t m_iRendered = 0;
    // The runtime camera the draw list sorts for (the scene context's); set by the runtime.
    const CAnimCamera* m_pSceneCamera = nullptr;
    const HyLightState* m_pAppliedLight = nullptr;
    const HyUniform* m_pAppliedUniforms = nullptr;
    int32_t m_iUniformsApplied = 0; // the cache holds a block (null is a block too)
    uint32_t m_uAppliedLightMask = 1023;

private:
    template <class Block>
    int32_t Unique(Block** current, int32_t* shared, Block* spare);
    template <class Block>
    int32_t Push(HyEnvStackChunk** stack, Block** current, int32_t* shared, Block* spare, const char* over);
    template <class Block>
    int32_t Pop(HyEnvStackChunk** stack, Block** current, int32_t* shared, Block* spare, const char* under);

    static constexpr int32_t kStackSize = 64;
    jbMatrix m_stack[kStackSize];
    int32_t m_depth = 0;
    HyEnvStackChunk* m_pAttrStack = nullptr;
    HyEnvStackChunk* m_pLightStack = nullptr;
    HyAttr m_spareAttr;
    HyLightState m_spareLight;
    HyPrimNode* m_pPrims = nullptr;
    void* m_pMatrixRaw = nullptr;
    jbMatrix* m_pMatrixBuf = nullptr;
    int32_t m_capacity = 0;
    int32_t m_primCount = 0;
    uint64_t m_drawMode1 = 0, m_drawMode2 = 0, m_drawMode3 = 0;
    void* m_defaultSlots[8] = {};
    HyUniform* m_pPersistentUniforms = nullptr;
    HyUniform* m_pUniforms = nullptr;
    int32_t m_iUniformsShared = 0;
    int32_t m_iUniformCount = 0;
    int32_t m_defaultSelector = 1;
    int32_t m_drawFlag = 1;
};

// Every environment's end of frame (before the per-frame buffer is reset); start-up and shut-down
// clear the current environment and the list.
void HyEnvEndFrame();
// Called at the end of HyEnvEndFrame: the animation runtime frees the view slots its light
// modules took in the frame.
using HyEnvEndFrameFn = void (*)();
void HyEnvSetEndFrameHook(HyEnvEndFrameFn fn);
HyEnvEndFrameFn HyEnvGetEndFrameHook();
int32_t HyEnvInit();
int32_t HyEnvFinal();
HyEnv* HyEnvGetFirst();

// Queues a track as a primitive of the current environment: 1, or 0 without room. The runtime
// installs how a track is told to defer its drawing.
using HyTrackDeferFn = void (*)(CAnimTrack* track);
void HyEnvSetTrackDeferHook(HyTrackDeferFn fn);
HyTrackDeferFn HyEnvGetTrackDeferHook();
int32_t HyDrawModel(CAnimTrack* track);
// Empties this frame's queued cells of a track that is being deleted.
void HyEnvForgetTrack(const CAnimTrack* track);
using HyTrackDrawFn = void (*)(CAnimTrack* track);
void HyEnvSetTrackDrawHook(HyTrackDrawFn fn);
HyTrackDrawFn HyEnvGetTrackDrawHook();
// The frame's clear of the back buffer was just done: whether it cleared the depth and stencil
// whole (read from the GL state it cleared with). Until something draws onto the back buffer, an
// environment rendered onto it skips its own clear of them when it would clear to the same values
// (a full-screen fill each for the software rasteriser). HyBackBufferDrawn: something else drew.
void HyBackBufferCleared();
void HyBackBufferDrawn();
// An observer of a flush's passes (a measuring mode): 1 before the opaque pass, 2 before the
// translucent one, 0 after both. None by default.
using HyEnvPassFn = void (*)(int32_t pass);
void HyEnvSetPassHook(HyEnvPassFn fn);

// The draw list the environments render through (the runtime's node registry owns it).
void HySetDrawList(HyDrawList* list);
HyDrawList* HyGetDrawList();
// The environment being rendered, or null outside the render entry points.
HyEnv* HyGetRenderingEnv();
// Set by the render entry points for their duration (and by tests that draw records directly).
void HySetRenderingEnv(HyEnv* env);

// The environment that drawing queues into (the selected draw layer's) and its frame buffer.
HyEnv* HyGetCurrentEnv();
void* HyGetCurrentFrameBuffer();
void HySetCurrentEnv(HyEnv* env, void* frameBuffer = nullptr);

// Applies an item's render state before the draw list draws it; a block already applied is skipped.
void HyEnvApplyDrawState(HyEnv* env, const HyAttr* attr, const HyLightState* lights, uint32_t lightMask,
                         const void* uniforms);
// The next block applied is applied again (the runtime's own drawing changes the state behind us).
void HyEnvForgetAppliedAttr(HyEnv* env);

// The graphics library's base matrix: the plain 2D transform.
extern jbMatrix HyBaseMatrix;

// The next Flush's clear only within these window boxes (cut to the screen's scissor; they must
// not overlap), as HyBound_Draw runs a draw: the caller knows the rest already holds the clear.
// Null, and after that Flush: the whole scissor. The boxes must live until that Flush.
void HyEnv_ClearNextWithin(const std::vector<HyBoundBox>* boxes);
