// drawlayer.cpp -- the draw-layer manager: environments, selection, render targets and the
// runtime texture ids they are registered under
#include "render/layers/drawlayer.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <iterator>

#include "anim/core/animenv.h"
#include "anim/core/animobject.h"
#include "anim/core/layerroot.h"
#include "anim/core/registry.h"
#include "graphics/hyattr.h"
#include "graphics/hyenv.h"
#include "graphics/hyrendertarget.h"
#include "graphics/hyscreen.h"
#include "graphics/hytexture.h"
#include "graphicscore/jbglcount.h"
#include "render/layers/cameramgr.h"
#include "render/render.h"
#include "render/renderlinks.h"

namespace {

CDrawLayerMgr* g_drawLayers = nullptr;
HyPBuffer* g_copyBuffer = nullptr;

constexpr uint32_t kColourTargetFormat = 0xF5000000u;
constexpr uint32_t kDepthTargetFormat = 0xF7000000u;
constexpr uint32_t kRegistryKind = 2;
constexpr int32_t kScissorLayer = 64;

// A target drawn straight into its texture holds colour without alpha, as the copy buffer it
// replaces: what is drawn blends over a destination alpha of 1 and reads alpha 1 afterwards,
// without a second, masked clear of the alpha after each picture (a full pass for the software
// rasteriser).
void OpaqueStorage(const HyTexSetFile* t, int32_t width, int32_t height)
{
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, t->GetGLName());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
}

void KillTexture(HyTexSetFile*& t)
{
    if (t != nullptr) {
        t->Release();
        t = nullptr;
    }
}

void Unregister(int32_t layer)
{
    const int32_t id = DrawLayer_TextureId(layer);
    if (id >= 0) {
        AnimTex_Unregister(id); // a waiting id too, without making its target
    }
}

// A named layer's waiting target made by a read of its id in the runtime's registry, which may come
// in the middle of a draw: the texture bound there stays bound.
void MakeNamedTarget(int32_t id)
{
    for (int32_t layer = 0; layer < DRAWLAYER_COUNT && g_drawLayers != nullptr; ++layer) {
        if (DrawLayer_TextureId(layer) == id) {
            GLint bound = 0;
            glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
            g_drawLayers->MakeWaitingTarget(layer);
            glBindTexture(GL_TEXTURE_2D, GLuint(bound));
            return;
        }
    }
}

// Primitives a layer's environment queues per frame; the excess of a frame is dropped.
struct LayerCapacity {
    int32_t first, last, capacity;
};
constexpr LayerCapacity kCapacities[] = {
    {6, 6, 16}, {11, 14, 64}, {15, 24, 16}, {41, 43, 16}, {46, 46, 16}, {51, 57, 16},
};
constexpr int32_t kDefaultCapacity = 1024;

} // namespace

int32_t DrawLayer_Capacity(int32_t layer)
{
    for (const LayerCapacity& c : kCapacities) {
        if (layer >= c.first && layer <= c.last) {
            return c.capacity;
        }
    }
    return kDefaultCapacity;
}

int32_t DrawLayer_TextureId(int32_t layer)
{
    if (layer >= 7 && layer <= 10) {
        return layer + 3;
    }
    if (layer == 24) {
        return 21;
    }
    if (layer >= 25 && layer <= 40) {
        return layer + 5;
    }
    return -1;
}

CDrawLayerMgr::CDrawLayerMgr()
{
    m_pRuntimeRoot = Anim_GetCurrentRoot();
    for (int32_t layer = 0; layer < DRAWLAYER_COUNT; ++layer) {
        HyEnv* env = new HyEnv(DrawLayer_Capacity(layer));
        m_envs[layer] = env;
        // The environment's scene context; the graphics objects cannot make one of the runtime's.
        if (Anim_IsStarted()) {
            CAnimLayerRoot* root = new CAnimLayerRoot(-1, 3);
            if (root != nullptr && root->IsFailed()) {
                delete root;
                root = nullptr;
            }
            m_roots[layer] = root;
            env->m_pSceneCamera = root != nullptr ? root->m_pCamera : nullptr;
        }
    }
    Select(DRAWLAYER_SCREEN);
    uint32_t w = 0, h = 0;
    RenderLink_GetRenderSize(&w, &h);
    for (int32_t layer : {44, 45, 5}) {
        CreateTargetAtFirstUse(layer, int32_t((3 * w) / 4), int32_t((3 * h) / 4));
    }
    m_iMode = 0;
}

CDrawLayerMgr::~CDrawLayerMgr()
{
    HySetCurrentEnv(nullptr);
    for (int32_t layer = 0; layer < DRAWLAYER_COUNT; ++layer) {
        delete m_envs[layer];
        m_envs[layer] = nullptr;
        if (m_roots[layer] != nullptr) {
            if (Anim_GetCurrentRoot() == m_roots[layer]) {
                Anim_SetCurrentRoot(m_pRuntimeRoot);
            }
            delete m_roots[layer];
            m_roots[layer] = nullptr;
        }
        ReleaseDirect(layer);
        KillTexture(m_colour[layer]);
        KillTexture(m_depth[layer]);
        m_renderThrough[layer] = nullptr;
        delete m_frameBuffer[layer];
        m_frameBuffer[layer] = nullptr;
    }
    KillTexture(m_sharedDepth);
    delete g_copyBuffer;
    g_copyBuffer = nullptr;
    // Every layer's id goes, not only 10-13: a registration must not outlive its target.
    for (int32_t layer = 0; layer < DRAWLAYER_COUNT; ++layer) {
        Unregister(layer);
    }
}

HyEnv* CDrawLayerMgr::Select(int32_t layer)
{
    if (!InRange(layer) || m_envs[layer] == nullptr) {
        return nullptr;
    }
    HySetCurrentEnv(m_envs[layer]);
    if (m_roots[layer] != nullptr) {
        Anim_SetCurrentRoot(m_roots[layer]);
    }
    m_iCurrent = layer;
    return m_envs[layer];
}

HyEnv* CDrawLayerMgr::Get(int32_t layer) const
{
    if (layer < 0) {
        return HyGetCurrentEnv();
    }
    return layer < DRAWLAYER_COUNT ? m_envs[layer] : nullptr;
}

CAnimLayerRoot* CDrawLayerMgr::GetAnimRoot(int32_t layer) const
{
    if (layer < 0) {
        const HyEnv* current = HyGetCurrentEnv();
        for (int32_t l = 0; l < DRAWLAYER_COUNT; ++l) {
            if (current != nullptr && m_envs[l] == current) {
                return m_roots[l];
            }
        }
        return nullptr;
    }
    return layer < DRAWLAYER_COUNT ? m_roots[layer] : nullptr;
}

int32_t CDrawLayerMgr::IsReady(int32_t layer) const
{
    if (!InRange(layer) || m_envs[layer] == nullptr) {
        return 0;
    }
    const HyEnv* env = m_envs[layer];
    return env->GetScreen() != nullptr && env->GetCamera() != nullptr ? 1 : 0;
}

int32_t CDrawLayerMgr::CreateTarget(int32_t layer, int32_t width, int32_t height)
{
    if (!InRange(layer) || layer == DRAWLAYER_SCREEN) {
        return 1;
    }
    ReleaseTarget(layer, 0);
    m_colour[layer] = new HyTexSetFile(width, height, kColourTargetFormat, nullptr);
    // An environment left empty is drawn once and then skipped: the new target takes that one draw
    // (its clear) even when the empty one was drawn before, else it shows what its memory held.
    m_envs[layer]->m_iRendered = 0;
    if (layer >= 11 && layer <= 24) {
        m_frameBuffer[layer] = new HyFBOFrameBuffer(m_colour[layer]);
        m_renderThrough[layer] = m_frameBuffer[layer];
    } else if (m_colour[layer]->GetGLName() != 0) {
        OpaqueStorage(m_colour[layer], width, height);
        m_direct[layer] = new HyFBOFrameBuffer(m_colour[layer], DirectDepth(layer, width, height));
    }
    const int32_t id = DrawLayer_TextureId(layer);
    if (id >= 0) {
        AnimTex_Register(m_colour[layer], id, kRegistryKind);
    }
    return 1;
}

int32_t CDrawLayerMgr::CreateTargetAtFirstUse(int32_t layer, int32_t width, int32_t height)
{
    if (!InRange(layer) || layer == DRAWLAYER_SCREEN) {
        return 1;
    }
    ReleaseTarget(layer, 0);
    m_waitingSize[layer][0] = width > 0 && height > 0 ? width : 0;
    m_waitingSize[layer][1] = width > 0 && height > 0 ? height : 0;
    // As a target made now: the layer's next render, empty as it may be, clears it (that clear is
    // kept for it), even when the layer was drawn empty before.
    if (m_envs[layer] != nullptr && m_waitingSize[layer][0] != 0) {
        m_envs[layer]->m_iRendered = 0;
    }
    // A named target is made too when its id is first read in the runtime's registry.
    if (const int32_t id = DrawLayer_TextureId(layer); id >= 0 && m_waitingSize[layer][0] != 0) {
        AnimTex_RegisterAtFirstFind(id, MakeNamedTarget);
    }
    return 1;
}

namespace {

// A waiting target's kept clear done on its colour now, through a frame buffer of its own, in
// whatever context and frame buffer are current (a reader may make it in the middle of a render).
// Its depth is not cleared: a direct target's depth is cleared by each render before it draws.
void ClearColourAsKept(const CDrawLayerMgr::PendingClear& c, HyTexSetFile* colour)
{
    if (colour == nullptr || colour->GetGLName() == 0) {
        return;
    }
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    {
        HyFBOFrameBuffer own(colour);
        own.Bind();
        glPushAttrib(GL_COLOR_BUFFER_BIT | GL_SCISSOR_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(c.box[0], c.box[1], c.box[2], c.box[3]);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(c.colour[0], c.colour[1], c.colour[2], c.colour[3]);
        jbCountClear();
        glClear(GL_COLOR_BUFFER_BIT);
        glPopAttrib();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
}

} // namespace

int32_t CDrawLayerMgr::MakeWaitingTarget(int32_t layer)
{
    if (!InRange(layer) || m_waitingSize[layer][0] == 0) {
        return 0;
    }
    const int32_t w = m_waitingSize[layer][0], h = m_waitingSize[layer][1];
    const int32_t rendered = m_envs[layer] != nullptr ? m_envs[layer]->m_iRendered : 0;
    PendingClear kept = m_pendingClear[layer];
    CreateTarget(layer, w, h); // no longer waits
    if (kept.pending) {
        // It holds what its empty render left, and that render is not done again.
        ClearColourAsKept(kept, m_colour[layer]);
        if (m_envs[layer] != nullptr) {
            m_envs[layer]->m_iRendered = rendered;
        }
    }
    return 1;
}

int32_t CDrawLayerMgr::ReleaseTarget(int32_t layer, int32_t force)
{
    if (!InRange(layer)) {
        return 1;
    }
    m_waitingSize[layer][0] = m_waitingSize[layer][1] = 0;
    if (layer > 4) {
        m_pendingClear[layer].pending = false; // the blocks' belong to their owner
    }
    Unregister(layer);
    if (layer == DRAWLAYER_SCREEN && !force) {
        return 1;
    }
    ReleaseDirect(layer);
    KillTexture(m_colour[layer]);
    KillTexture(m_depth[layer]);
    m_renderThrough[layer] = nullptr;
    delete m_frameBuffer[layer];
    m_frameBuffer[layer] = nullptr;
    return 1;
}

HyTexSetFile* CDrawLayerMgr::DirectDepth(int32_t layer, int32_t width, int32_t height)
{
    uint32_t w = 0, h = 0;
    RenderLink_GetRenderSize(&w, &h);
    const int32_t sw = int32_t(w > 512 ? w : 512), sh = int32_t(h > 512 ? h : 512);
    if (width > sw || height > sh) {
        m_directDepth[layer] = new HyTexSetFile(width, height, kDepthTargetFormat, nullptr);
        return m_directDepth[layer];
    }
    if (m_sharedDepth == nullptr) {
        m_sharedDepth = new HyTexSetFile(sw, sh, kDepthTargetFormat, nullptr);
    }
    return m_sharedDepth;
}

void CDrawLayerMgr::ReleaseDirect(int32_t layer)
{
    delete m_direct[layer];
    m_direct[layer] = nullptr;
    KillTexture(m_directDepth[layer]);
}

void CDrawLayerMgr::SetupScreenTargets()
{
    int32_t sw = 0, sh = 0;
    uint32_t rw = 0, rh = 0;
    RenderLink_GetScreenSize(&sw, &sh);
    RenderLink_GetRenderSize(&rw, &rh);
    const float w = float(sw), h = float(sh);
    const float d = sw != 0 ? w * (float(rw) / w) : 0.0f;
    const float e = sh != 0 ? h * (float(rh) / h) : 0.0f;
    for (int32_t layer : {42, 43, 49, 47, 48}) {
        if (HyScreen* s = m_envs[layer]->GetScreen()) {
            s->SetViewport(0.0f, 0.0f, d, e);
            s->SetCenter(d / 2, e / 2);
        }
    }
    for (int32_t layer : {44, 45, 5}) {
        if (HyScreen* s = m_envs[layer]->GetScreen()) {
            s->SetViewport(0.0f, 0.0f, 3 * d / 4, 3 * e / 4);
            s->SetCenter(3 * d / 8, 3 * e / 8);
        }
    }
    ReleaseTarget(DRAWLAYER_SCREEN, 1);
    const int32_t iw = int32_t(d), ih = int32_t(e);
    m_colour[DRAWLAYER_SCREEN] = new HyTexSetFile(iw, ih, kColourTargetFormat, nullptr);
    m_depth[DRAWLAYER_SCREEN] = new HyTexSetFile(iw, ih, kDepthTargetFormat, nullptr);
    m_frameBuffer[DRAWLAYER_SCREEN] = new HyFBOFrameBuffer(m_colour[DRAWLAYER_SCREEN], m_depth[DRAWLAYER_SCREEN]);
    m_renderThrough[DRAWLAYER_SCREEN] = m_frameBuffer[DRAWLAYER_SCREEN];
}

void DrawLayer_Create()
{
    if (g_drawLayers == nullptr) {
        g_drawLayers = new CDrawLayerMgr();
    }
}

void DrawLayer_Destroy()
{
    delete g_drawLayers;
    g_drawLayers = nullptr;
}

CDrawLayerMgr* DrawLayer_GetMgr() { return g_drawLayers; }

HyEnv* DrawLayer_Select(int32_t layer) { return g_drawLayers != nullptr ? g_drawLayers->Select(layer) : nullptr; }

HyEnv* DrawLayer_Get(int32_t layer) { return g_drawLayers != nullptr ? g_drawLayers->Get(layer) : nullptr; }

void DrawLayer_Reset()
{
    for (int32_t layer = 0; layer < DRAWLAYER_COUNT; layer++) {
        if (HyEnv* env = DrawLayer_Get(layer)) {
            env->UniqueAttr();
            if (HyAttr* attr = env->GetAttr()) {
                attr->SetFlags(~0x40u, 0);
            }
        }
    }
}

CAnimLayerRoot* DrawLayer_GetAnimRoot(int32_t layer)
{
    return g_drawLayers != nullptr ? g_drawLayers->GetAnimRoot(layer) : nullptr;
}

int32_t DrawLayer_GetCurrentIndex() { return g_drawLayers != nullptr ? g_drawLayers->GetCurrentIndex() : 0; }

int32_t DrawLayer_IsReady(int32_t layer) { return g_drawLayers != nullptr ? g_drawLayers->IsReady(layer) : 0; }

int32_t DrawLayer_CreateTarget(int32_t layer, int32_t width, int32_t height, int32_t /*format*/)
{
    if (g_drawLayers == nullptr) {
        return 1;
    }
    // Made at its first use: a render with primitives, a read through DrawLayer_GetTexture or, for
    // a named one, of its id in the animation runtime's registry.
    return g_drawLayers->CreateTargetAtFirstUse(layer, width, height);
}

int32_t DrawLayer_CreateTargetAtFirstUse(int32_t layer, int32_t width, int32_t height)
{
    return g_drawLayers != nullptr ? g_drawLayers->CreateTargetAtFirstUse(layer, width, height) : 1;
}

int32_t DrawLayer_ReleaseTarget(int32_t layer)
{
    return g_drawLayers != nullptr ? g_drawLayers->ReleaseTarget(layer, 0) : 1;
}

void DrawLayer_CreateSeatTargets(int32_t count, uint32_t width, uint32_t height, HyScreen** saved)
{
    for (int32_t i = 0; i < count && i < 4; ++i) {
        HyScreen* v = CameraMgr_GetViewport(i);
        if (v != nullptr) {
            v->SetViewport(0.0f, 0.0f, float(width), float(height));
            v->SetCenter(float(width / 2), float(height / 2));
        }
        DrawLayer_CreateTarget(7 + i, int32_t(width), int32_t(height), 0);
        HyEnv* env = DrawLayer_Get(7 + i);
        saved[i] = env != nullptr ? env->GetScreen() : nullptr;
        if (env != nullptr) {
            env->SetScreen(v);
        }
    }
}

void DrawLayer_ReleaseSeatTargets(int32_t count, HyScreen* const* saved)
{
    for (int32_t i = 0; i < count && i < 4; ++i) {
        DrawLayer_ReleaseTarget(7 + i);
        if (HyEnv* env = DrawLayer_Get(7 + i)) {
            env->SetScreen(saved[i]);
        }
    }
}

// Layers outside 0-65 are refused here: the slots are fixed arrays.
HyTexSetFile* DrawLayer_GetTexture(int32_t layer)
{
    if (g_drawLayers == nullptr || layer < 0 || layer >= DRAWLAYER_COUNT) {
        return nullptr;
    }
    g_drawLayers->MakeWaitingTarget(layer); // a reader uses it
    return g_drawLayers->m_colour[layer];
}

HyTexSetFile* DrawLayer_GetDepthTexture(int32_t layer)
{
    return g_drawLayers != nullptr && layer >= 0 && layer < DRAWLAYER_COUNT ? g_drawLayers->m_depth[layer] : nullptr;
}

void DrawLayer_SetRenderTarget(int32_t layer, HyFBOFrameBuffer* frameBuffer)
{
    if (g_drawLayers != nullptr && layer >= 0 && layer < DRAWLAYER_COUNT) {
        g_drawLayers->m_renderThrough[layer] = frameBuffer;
        if (layer < int32_t(std::size(g_drawLayers->m_blockClear))) {
            g_drawLayers->m_blockClear[layer] = {};
            g_drawLayers->m_blockRows[layer] = {};
        }
    }
}

namespace {

const DrawLayerOutlineBlocks* g_outlineBlocks = nullptr;

// The kept clear done on the block's new frame buffer, as the layer's render would have done it.
void ClearAsKept(const CDrawLayerMgr::PendingClear& c, HyFBOFrameBuffer* frameBuffer)
{
    HyPBufferRestoreMainAlways();
    frameBuffer->Bind();
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_SCISSOR_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(c.box[0], c.box[1], c.box[2], c.box[3]);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(~0u);
    glClearColor(c.colour[0], c.colour[1], c.colour[2], c.colour[3]);
    glClearDepth(c.depth);
    glClearStencil(0);
    jbCountClear();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glPopAttrib();
    frameBuffer->Unbind();
}

} // namespace

void DrawLayer_SetOutlineTarget(int32_t block, HyFBOFrameBuffer* frameBuffer)
{
    if (block < 0 || block > 4) {
        return;
    }
    DrawLayer_SetRenderTarget(block, frameBuffer);
    if (g_drawLayers != nullptr) {
        CDrawLayerMgr::PendingClear& c = g_drawLayers->m_pendingClear[block];
        if (c.pending && frameBuffer != nullptr) {
            ClearAsKept(c, frameBuffer);
        }
        c.pending = false; // a block made again starts empty
    }
}

void DrawLayer_SetOutlineBlocks(const DrawLayerOutlineBlocks* blocks) { g_outlineBlocks = blocks; }
const DrawLayerOutlineBlocks* DrawLayer_GetOutlineBlocks() { return g_outlineBlocks; }

int32_t DrawLayer_GetSplitMode() { return g_drawLayers != nullptr ? g_drawLayers->m_iMode : 0; }

bool DrawLayer_TexAlphaRows(const HyTexSetFile* texture, std::vector<HyAlphaRow>* rows, int32_t* width)
{
    const uint32_t name = texture != nullptr ? texture->GetGLName() : 0;
    for (size_t l = 0; g_drawLayers != nullptr && name != 0 && l < std::size(g_drawLayers->m_blockRows); l++) {
        const HyFBOFrameBuffer* block = g_drawLayers->m_renderThrough[l];
        if (block == nullptr || block->m_attachment[0] != texture) {
            continue;
        }
        CDrawLayerMgr::BlockRows& kept = g_drawLayers->m_blockRows[l];
        if (kept.block == block && kept.colourName == name && kept.binds == block->m_uBinds) {
            *rows = kept.rows;
            *width = kept.width;
            return true;
        }
        kept = {};
        if (!HyTexAlphaRows(texture, rows, width)) {
            return false;
        }
        kept = {block, name, block->m_uBinds, *width, *rows};
        return true;
    }
    return HyTexAlphaRows(texture, rows, width);
}

HyFBOFrameBuffer* DrawLayer_GetRenderTarget(int32_t layer)
{
    return g_drawLayers != nullptr && layer >= 0 && layer < DRAWLAYER_COUNT ? g_drawLayers->m_renderThrough[layer]
                                                                            : nullptr;
}

void DrawLayer_SetupScreenTargets()
{
    if (g_drawLayers != nullptr) {
        g_drawLayers->SetupScreenTargets();
    }
}

int32_t DrawLayer_MoveScissor(float dx, float dy)
{
    HyEnv* env = DrawLayer_Get(kScissorLayer);
    HyScreen* s = env != nullptr ? env->GetScreen() : nullptr;
    if (s == nullptr) {
        return 0;
    }
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    s->GetViewport(&x0, &y0, &x1, &y1);
    s->SetScissor(x0 + dx, y0 + dy, x1 + dx, y1 + dy);
    return 1;
}

void DrawLayer_ClearFlag()
{
    if (g_drawLayers != nullptr) {
        g_drawLayers->m_iMode = 0;
    }
}

int32_t DrawLayer_GetFlag() { return 0; }

float DrawLayer_ScreenSize[2] = {0.0f, 0.0f};

// Made when first asked for: a target drawn straight into its texture needs none, and the buffer
// holds a picture and a depth buffer of the screen's size and a context of its own.
HyPBuffer* DrawLayer_GetCopyBuffer()
{
    if (g_copyBuffer == nullptr && g_drawLayers != nullptr) {
        uint32_t w = 0, h = 0;
        RenderLink_GetRenderSize(&w, &h);
        g_copyBuffer = new HyPBuffer(int32_t(w > 512 ? w : 512), int32_t(h > 512 ? h : 512));
    }
    return g_copyBuffer;
}

void DrawLayer_BeginFrame()
{
    for (int32_t layer = 0; layer < DRAWLAYER_COUNT; ++layer) {
        HyEnv* env = DrawLayer_Get(layer);
        if (env == nullptr) {
            continue;
        }
        env->UniqueAttr();
        env->GetAttr()->m_uFlags = 0;
        env->GetAttr()->m_priority = 127;
        // The frame's queued primitives were rendered (or dropped with a layer that is not ready).
        env->m_prims.clear();
        // The light slots the layer's scenes took last frame are free again.
        AnimEnv_ClearLights(DrawLayer_GetAnimRoot(layer));
    }
}
