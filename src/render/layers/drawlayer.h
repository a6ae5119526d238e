// drawlayer.h -- the 66 draw layers, each a render environment drawn in layer order, with their
// render targets and the current-layer choice
#pragma once

class HyScreen;

#include <cstdint>
#include <vector>

#include "graphics/hybound.h"

class CAnimLayerRoot;
class HyEnv;
class HyTexSetFile;
class HyFBOFrameBuffer;
class HyPBuffer;

constexpr int32_t DRAWLAYER_COUNT = 66;
constexpr int32_t DRAWLAYER_SCREEN = 49; // current after start-up; its targets are the screen targets
// The layers drawn into the screen target before layer 49, which lays it over the picture.
constexpr int32_t DRAWLAYER_SCREEN_FIRST = 47, DRAWLAYER_SCREEN_SECOND = 48;

class CDrawLayerMgr {
public:
    CDrawLayerMgr();
    ~CDrawLayerMgr();
    CDrawLayerMgr(const CDrawLayerMgr&) = delete;
    CDrawLayerMgr& operator=(const CDrawLayerMgr&) = delete;

    HyEnv* Select(int32_t layer);
    HyEnv* Get(int32_t layer) const;
    // The layer's animation layer root (null when it has none); negative: the current environment's.
    CAnimLayerRoot* GetAnimRoot(int32_t layer) const;
    // Hands the layer camera's view and lens to the layer's animation layer root.
    void Process(int32_t layer);
    int32_t GetCurrentIndex() const { return m_iCurrent; }
    int32_t IsReady(int32_t layer) const;
    int32_t CreateTarget(int32_t layer, int32_t width, int32_t height);
    // A target of the size made at its first use (MakeWaitingTarget): the layer's first render
    // with primitives or a read of its texture. Until then the layer renders nothing (an empty
    // render would only clear the target) and holds no texture.
    int32_t CreateTargetAtFirstUse(int32_t layer, int32_t width, int32_t height);
    // The waiting target made now; 0 when the layer has none waiting.
    int32_t MakeWaitingTarget(int32_t layer);
    // Renders one layer into its target or the back buffer (after 49: the screen target over the picture).
    void Render(int32_t layer);
    // 1 when the layer's environment queued primitives this frame.
    int32_t HasPrimitives(int32_t layer) const;
    int32_t ReleaseTarget(int32_t layer, int32_t force);
    void SetupScreenTargets();
    // The digest of what Render is about to draw of every layer (drawlayer_digest.cpp): 1 and the
    // digest, or 0 when something queued draws from state the digest cannot read (a track, a model).
    int32_t Digest(uint64_t* out);
    // Whether the screen target's picture reaches the window this frame: laid over it (layer 49
    // queued something) or sampled by a queued record of another layer (the glare, the post
    // filter). Layers 47 and 48, which draw only into it, are neither drawn nor digested otherwise;
    // the next frame that shows it draws it afresh from its clear.
    bool ScreenTargetSeen() const;
    // The clear a layer's empty render would have done on its block (layers 0-4) or its target
    // waiting for its first use, kept until it is made.
    struct PendingClear {
        bool pending;
        float colour[4];
        double depth;
        int32_t box[4]; // scissor x, y, width, height
    };
    PendingClear m_pendingClear[DRAWLAYER_COUNT] = {};
    // An outline block's last clear (layers 0-4): the block and colour texture it was done on and
    // its values. A render with the same clear on the same block clears only where the block's
    // colour holds something (drawlayer_render.cpp); a block set again starts from a whole clear.
    struct BlockClear {
        const HyFBOFrameBuffer* block;
        uint32_t colourName;
        PendingClear clear;
    };
    BlockClear m_blockClear[5] = {};
    // An outline block's colour rows of alpha as last read back, and the block's bind count then:
    // read again only once the block was bound to be drawn into since.
    struct BlockRows {
        const HyFBOFrameBuffer* block;
        uint32_t colourName, binds;
        int32_t width;
        std::vector<HyAlphaRow> rows;
    };
    BlockRows m_blockRows[5] = {};

    HyTexSetFile* m_colour[DRAWLAYER_COUNT] = {};
    HyTexSetFile* m_depth[DRAWLAYER_COUNT] = {};
    HyFBOFrameBuffer* m_frameBuffer[DRAWLAYER_COUNT] = {};
    HyFBOFrameBuffer* m_renderThrough[DRAWLAYER_COUNT] = {};
    int32_t m_iMode = 0;

private:
    static bool InRange(int32_t layer) { return layer >= 0 && layer < DRAWLAYER_COUNT; }
    HyEnv* m_envs[DRAWLAYER_COUNT] = {};
    // Each environment's scene context, made with it while the animation runtime runs.
    CAnimLayerRoot* m_roots[DRAWLAYER_COUNT] = {};
    CAnimLayerRoot* m_pRuntimeRoot = nullptr; // current before the manager; current again after it
    // A colour target without a frame buffer of its own is drawn straight into its texture, as
    // the copy buffer would draw it (RenderDirect): the same picture without that buffer's whole
    // clear, its context switches and the copy. Their depth is one texture of the copy buffer's
    // size, as that buffer's was (each draw clears it first); a larger target has its own.
    HyFBOFrameBuffer* m_direct[DRAWLAYER_COUNT] = {};
    HyTexSetFile* m_directDepth[DRAWLAYER_COUNT] = {}; // the larger targets' own
    HyTexSetFile* m_sharedDepth = nullptr;
    int32_t m_waitingSize[DRAWLAYER_COUNT][2] = {}; // a target to be made at its first use: 0 x 0 none
    HyTexSetFile* DirectDepth(int32_t layer, int32_t width, int32_t height);
    void ReleaseDirect(int32_t layer);
    int32_t m_iCurrent = DRAWLAYER_SCREEN;
};

// The primitives per frame a layer's environment takes (16, 64 or 1024).
int32_t DrawLayer_Capacity(int32_t layer);
// The runtime texture id a layer's target is registered under, or -1.
int32_t DrawLayer_TextureId(int32_t layer);

void DrawLayer_Create();
void DrawLayer_Destroy();
CDrawLayerMgr* DrawLayer_GetMgr();
// Makes layer 0-65 current (its environment becomes the current one); null and nothing changed out of range.
HyEnv* DrawLayer_Select(int32_t layer);
// The layer's environment: negative = the current one, above 65 = null.
HyEnv* DrawLayer_Get(int32_t layer);
// Every existing layer's render-state block made private and its state bit 0x40 cleared (the
// character select, once at its start).
void DrawLayer_Reset();
// The layer's animation layer root: negative = the current environment's, above 65 or none = null.
CAnimLayerRoot* DrawLayer_GetAnimRoot(int32_t layer);
int32_t DrawLayer_GetCurrentIndex();
// 1 when the layer's environment has a camera and a screen.
int32_t DrawLayer_IsReady(int32_t layer);
// Always 1; layer 49 is left alone (its targets are the screen targets). The format is not used.
int32_t DrawLayer_CreateTarget(int32_t layer, int32_t width, int32_t height, int32_t format);
// The same target made at its first use (CDrawLayerMgr::CreateTargetAtFirstUse).
int32_t DrawLayer_CreateTargetAtFirstUse(int32_t layer, int32_t width, int32_t height);
int32_t DrawLayer_ReleaseTarget(int32_t layer);
// The seats' views of a screen that shows count (1-4) avatars side by side: for each seat i,
// viewport i covers width x height with its centre in the middle, and layer 7 + i draws through it
// into a render target of that size. Each layer's own screen is kept in saved[i]; the release gives
// it back and frees the targets.
void DrawLayer_CreateSeatTargets(int32_t count, uint32_t width, uint32_t height, HyScreen** saved);
void DrawLayer_ReleaseSeatTargets(int32_t count, HyScreen* const* saved);
HyTexSetFile* DrawLayer_GetTexture(int32_t layer);
HyTexSetFile* DrawLayer_GetDepthTexture(int32_t layer);
// The pbuffer layers with a colour target but no frame buffer are rendered through.
HyPBuffer* DrawLayer_GetCopyBuffer();
// The digest of the picture the layers are about to draw, before DrawLayer_RenderAll: pictures
// with the same digest are the same, when no texture changed in between (the caller counts
// uploads and renders outside the layers). 0 when it cannot be told, or without the layers.
int32_t DrawLayer_PictureDigest(uint64_t* digest);
// Lays layer 49's colour target over the back buffer wherever its alpha is above 0.
void DrawLayer_PresentScreenTarget();
void DrawLayer_SetRenderTarget(int32_t layer, HyFBOFrameBuffer* frameBuffer);
HyFBOFrameBuffer* DrawLayer_GetRenderTarget(int32_t layer);
// HyTexAlphaRows, but an outline block's colour is read back only once it was bound to be drawn
// into since its last read: the seat's composites and its next clear read it once a frame.
bool DrawLayer_TexAlphaRows(const HyTexSetFile* texture, std::vector<HyAlphaRow>* rows, int32_t* width);
// The toon renderer's frame buffer of block 0-4 (null: none): layer 0 (the shared block) and the
// seats' layers 1-4 render into it, for the outline pass to compose.
void DrawLayer_SetOutlineTarget(int32_t block, HyFBOFrameBuffer* frameBuffer);
// Outline blocks whose owner makes them at their first use: whether block 0-4 waits to be made,
// and its frame buffer made now (registered with DrawLayer_SetOutlineTarget). A layer 0-4 without
// a target has its block made before it draws into it; an empty render, which would only clear it,
// is kept and done on the block once it is made (so it holds what it would have held).
// A made block whose layer's render would only clear all of it is given back instead (release:
// true when the owner freed `bound`, its textures to be made again at the next use) and the clear
// kept for it, as for a block not made yet.
struct DrawLayerOutlineBlocks {
    bool (*waits)(int32_t block);
    HyFBOFrameBuffer* (*make)(int32_t block);
    bool (*release)(int32_t block, HyFBOFrameBuffer* bound);
};
// Null: none.
void DrawLayer_SetOutlineBlocks(const DrawLayerOutlineBlocks* blocks);
const DrawLayerOutlineBlocks* DrawLayer_GetOutlineBlocks();
// The split mode of the screen composites (0 without the draw layers).
int32_t DrawLayer_GetSplitMode();
void DrawLayer_SetupScreenTargets();
// Layer 64's output = its logical viewport moved by (dx, dy); 0 without a screen.
int32_t DrawLayer_MoveScissor(float dx, float dy);
void DrawLayer_ClearFlag();
int32_t DrawLayer_GetFlag();

// Width and height in pixels of the screen the draw layers are drawing now; written while a
// layer is set up and rendered, and handed to the graphics core's debug text with it
// (jbSetDebugTextScreen), which sits below and cannot read it here.
extern float DrawLayer_ScreenSize[2];
