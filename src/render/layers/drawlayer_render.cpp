// drawlayer_render.cpp -- the frame's picture: every layer rendered in order into its frame buffer,
// its textures through the copy buffer, or the back buffer, and the layer-49 screen target laid
// over the back buffer
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

#include "anim/core/layerroot.h"
#include "graphics/hyapplication.h"
#include "graphics/hybound.h"
#include "graphics/hycamera.h"
#include "graphics/hyenv.h"
#include "graphics/hyrendertarget.h"
#include "graphics/hyscreen.h"
#include "graphics/hytexture.h"
#include "graphics/hytexunit.h"
#include "graphicscore/jbglcount.h"
#include "graphicscore/jbmaterial.h"
#include "graphicscore/jbmath.h"
#include "render/layers/cameramgr.h"
#include "render/layers/drawlayer.h"
#include "render/layers/layerfigures.h"
#include "render/render.h"
#include "render/renderlinks.h"

namespace {

constexpr int32_t kGroupFirst = DRAWLAYER_SCREEN_FIRST, kGroupSecond = DRAWLAYER_SCREEN_SECOND;
constexpr int32_t kKeepFirst = 11, kKeepLast = 40; // rendered only in frames with primitives

// The width and height of a target's texture.
std::pair<int32_t, int32_t> TargetSize(const HyTexSetFile* t)
{
    const HyTexUnit* unit = t->GetUnit();
    return unit != nullptr ? std::pair<int32_t, int32_t>(int32_t(unit->GetWidth()), int32_t(unit->GetHeight()))
                           : std::pair<int32_t, int32_t>(0, 0);
}

// A screen that made targets would otherwise cost a clear and a copy per target and frame.
bool StaysEmpty(HyEnv* env) { return !env->NeedsRender(); }

void KeepClear(HyEnv* env, CDrawLayerMgr::PendingClear* c);

bool SameClear(const CDrawLayerMgr::PendingClear& a, const CDrawLayerMgr::PendingClear& b)
{
    return std::equal(std::begin(a.colour), std::end(a.colour), std::begin(b.colour)) && a.depth == b.depth &&
           std::equal(std::begin(a.box), std::end(a.box), std::begin(b.box));
}

// The box of a block's pixels whose colour has alpha above 0 (none: no box).
std::vector<HyBoundBox> HeldBoxes(const std::vector<HyAlphaRow>& rows)
{
    HyBoundBox b = {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (size_t y = 0; y < rows.size(); y++) {
        if (!rows[y].Empty()) {
            b = {std::min(b[0], rows[y].first), std::min(b[1], int32_t(y)), std::max(b[2], rows[y].last + 1),
                 int32_t(y) + 1};
        }
    }
    return b[0] < b[2] ? std::vector<HyBoundBox>{b} : std::vector<HyBoundBox>{};
}

// Into a frame buffer, with the environment's camera and screen. An outline block (last: its last
// clear) is cleared only where it holds something: what the seats draw into it writes colour of
// alpha above 0 wherever it writes (its composites are bounded by that alpha as well), so outside
// the box of that alpha the block still holds its last clear, when that clear was the same on the
// same block. Its first render, and one whose clear or scissor changed, clears it whole.
void RenderIntoFrameBuffer(HyEnv* env, HyFBOFrameBuffer* target, int32_t clear,
                           CDrawLayerMgr::BlockClear* last = nullptr)
{
    if (target == nullptr || StaysEmpty(env)) {
        return;
    }
    std::vector<HyBoundBox> held;
    if (last != nullptr && clear) {
        CDrawLayerMgr::PendingClear now{};
        KeepClear(env, &now);
        const HyTexSetFile* colour = target->m_attachment[0];
        const uint32_t name = colour != nullptr ? colour->GetGLName() : 0;
        std::vector<HyAlphaRow> rows;
        int32_t width = 0;
        const bool known = name != 0 && last->block == target && last->colourName == name &&
                           SameClear(last->clear, now) && DrawLayer_TexAlphaRows(colour, &rows, &width);
        if (known) {
            held = HeldBoxes(rows);
            HyEnv_ClearNextWithin(&held);
        }
        *last = {target, name, now};
    }
    HyPBufferRestoreMainAlways();
    target->Bind();
    env->Flush(clear, clear ? 1 : 0);
    target->Unbind();
    HyEnv_ClearNextWithin(nullptr);
}

// Straight into a colour target, as the copy buffer draws: that buffer has no alpha and no stencil,
// nor has the target's colour (its alpha reads 1 while it is drawn and after), and colour and
// depth are cleared.
void RenderDirect(HyEnv* env, HyFBOFrameBuffer* target)
{
    if (StaysEmpty(env)) {
        return;
    }
    HyPBufferRestoreMainAlways();
    target->Bind();
    env->Flush(1, 1);
    target->Unbind();
}

// Into the copy buffer with colour and depth cleared, then copied into the layer's textures.
void RenderToTextures(HyEnv* env, HyTexSetFile* colour, HyTexSetFile* depth)
{
    HyPBuffer* copy = DrawLayer_GetCopyBuffer();
    if (copy == nullptr || StaysEmpty(env) || copy->MakeCurrent() != 1) {
        return;
    }
    env->Flush(1, 1);
    LayerFigures_Pass(LAYERPASS_COPY);
    HyCopyToTextures(colour, depth, copy);
    HyPBufferRestoreMainAlways();
}

// A scene that places the runtime camera (a camera node) since the layer's camera was last read
// moves the layer's camera with it: position, target, up vector, field of view, near and far.
void MoveWithSceneCamera(HyEnv* env, CAnimLayerRoot* root)
{
    CAnimCamera* from = root->m_pCamera;
    HyCamera* to = env != nullptr ? env->GetCamera() : nullptr;
    if (from == nullptr || to == nullptr || AnimCamera_TakeChanged(from) == 0) {
        return;
    }
    to->SetPosition(from->m_position.x, from->m_position.y, from->m_position.z);
    to->SetTarget(from->m_target.x, from->m_target.y, from->m_target.z);
    to->SetUpVector(from->m_up.x, from->m_up.y, from->m_up.z);
    to->SetFovy(from->m_fovy);
    to->SetNear(from->m_near);
    to->SetFar(from->m_far);
}

// What an empty render into a frame buffer clears: the environment's scissor box to the clear
// colour, the depth to its camera's far plane (as GL keeps it, within 0-1) and the stencil.
void KeepClear(HyEnv* env, CDrawLayerMgr::PendingClear* c)
{
    c->pending = true;
    HyGetClearColor(c->colour);
    const double far = env->GetCamera() != nullptr ? double(env->GetCamera()->GetFar()) : 1.0;
    c->depth = far < 0.0 ? 0.0 : (far > 1.0 ? 1.0 : far);
    float s[4] = {};
    env->GetScreen()->GetScissor(&s[0], &s[1], &s[2], &s[3]);
    c->box[0] = jbFloatToInt(s[0]);
    c->box[1] = jbFloatToInt(s[1]);
    c->box[2] = jbFloatToInt(s[2] - s[0]);
    c->box[3] = jbFloatToInt(s[3] - s[1]);
}

// The window pixels of the screen target's present that may show something, in bands of
// kPresentBandRows window rows (GL's, bottom up): each band's columns whose samples may meet a texel
// of alpha above 0 in the rows its samples read. The quad spans the window, the target's texel
// (s, t) at the window's ((s + 0.5) w / tw, (t + 0.5) h / th); a linear filter reads the texels
// next to a sample too, wrapping round the target's edges (the present repeats it). A target that
// cannot be read back: the whole window.
constexpr int32_t kPresentBandRows = 16;
std::vector<HyBoundBox> PresentBoxes(const HyTexSetFile* target, int32_t w, int32_t h, bool linear)
{
    std::vector<HyAlphaRow> rows;
    int32_t tw = 0;
    if (w <= 0 || h <= 0 || !HyTexAlphaRows(target, &rows, &tw) || rows.empty()) {
        return {{0, 0, w, h}};
    }
    const int32_t th = int32_t(rows.size());
    // The texel row (or column) a window row's sample falls in, one wider on each side for a
    // linear filter and the rounding of the coordinates.
    const auto texel = [](int32_t window, int32_t windowSize, int32_t texels) {
        return int32_t(std::floor((double(window) + 0.5) * double(texels) / double(windowSize)));
    };
    const int32_t reach = linear ? 2 : 1;
    std::vector<HyBoundBox> boxes;
    for (int32_t y0 = 0; y0 < h; y0 += kPresentBandRows) {
        const int32_t y1 = std::min(y0 + kPresentBandRows, h);
        int32_t first = tw, last = -1;
        for (int32_t t = texel(y0, h, th) - reach; t <= texel(y1 - 1, h, th) + reach; t++) {
            const HyAlphaRow& r = rows[size_t(((t % th) + th) % th)];
            first = std::min(first, r.first);
            last = std::max(last, r.last);
        }
        if (first > last) {
            continue;
        }
        int32_t x0 = 0, x1 = w;
        // Away from the target's left and right edges, no sample wraps round to the other.
        if (first > reach && last < tw - 1 - reach) {
            x0 = std::max(0, int32_t(std::floor(double(first - reach) * double(w) / double(tw))) - 1);
            x1 = std::min(w, int32_t(std::ceil(double(last + 1 + reach) * double(w) / double(tw))) + 1);
        }
        boxes.push_back({x0, y0, x1, y1});
    }
    return boxes;
}

} // namespace

int32_t CDrawLayerMgr::HasPrimitives(int32_t layer) const
{
    const HyEnv* env = InRange(layer) ? m_envs[layer] : nullptr;
    return env != nullptr && (env->GetPrimitiveCount() > 0 || !env->m_prims.empty()) ? 1 : 0;
}

void CDrawLayerMgr::Render(int32_t layer)
{
    HyEnv* env = InRange(layer) ? m_envs[layer] : nullptr;
    // Tracks drawn now cull and place against the layer's own root.
    CAnimLayerRoot* const previousRoot = Anim_GetCurrentRoot();
    if (InRange(layer) && m_roots[layer] != nullptr) {
        Anim_SetCurrentRoot(m_roots[layer]);
        MoveWithSceneCamera(env, m_roots[layer]);
    }
    if (env != nullptr && IsReady(layer)) {
        const uint8_t alphaOff = env->GetAttr()->m_alphaWriteOff;
        if (layer == DRAWLAYER_SCREEN) {
            env->UniqueAttr();
            env->GetAttr()->m_alphaWriteOff = 0; // the screen target keeps its alpha
        }
        // An outline block waiting for its first use is made before its layer draws into it; an
        // empty render, which would only clear it, is kept for it.
        bool kept = false;
        const DrawLayerOutlineBlocks* blocks = DrawLayer_GetOutlineBlocks();
        HyFBOFrameBuffer* block = layer <= 4 ? m_renderThrough[layer] : nullptr;
        if (block != nullptr && blocks != nullptr && blocks->release != nullptr && env->GetPrimitiveCount() == 0 &&
            env->m_iRendered == 0) {
            // The one empty render after a draw: a clear of the whole block gives the block back.
            PendingClear c;
            KeepClear(env, &c);
            const HyTexSetFile* colour = block->m_attachment[0];
            const std::pair<int32_t, int32_t> size = colour != nullptr ? TargetSize(colour) : std::pair(0, 0);
            if (size.first > 0 && c.box[0] <= 0 && c.box[1] <= 0 && c.box[0] + c.box[2] >= size.first &&
                c.box[1] + c.box[3] >= size.second && blocks->release(layer, block)) {
                m_pendingClear[layer] = c;
                env->m_iRendered = 1; // done, as the render would have
                kept = true;
            }
        }
        if (!kept && layer <= 4 && m_renderThrough[layer] == nullptr && blocks != nullptr && blocks->waits(layer)) {
            if (env->GetPrimitiveCount() != 0) {
                blocks->make(layer);
            } else if (env->NeedsRender()) {
                KeepClear(env, &m_pendingClear[layer]);
                kept = true;
            } else {
                kept = true; // nothing to render, as with the block made
            }
        }
        // A target waiting for its first use is made when the layer has something to draw into
        // it; an empty render would only clear it, and is left until then.
        if (m_waitingSize[layer][0] != 0) {
            if (HasPrimitives(layer)) {
                MakeWaitingTarget(layer);
            } else {
                if (env->NeedsRender()) {
                    KeepClear(env, &m_pendingClear[layer]);
                }
                kept = true;
            }
        }
        const bool first = IsReady(kGroupFirst) && HasPrimitives(kGroupFirst);
        const bool second = IsReady(kGroupSecond) && HasPrimitives(kGroupSecond);
        HyFBOFrameBuffer* screen = m_renderThrough[DRAWLAYER_SCREEN];
        if (kept) {
            // its block or target waits
        } else if ((layer == kGroupFirst || layer == kGroupSecond) && !ScreenTargetSeen()) {
            // drawn into a target nothing shows this frame
        } else if (layer == kGroupFirst) {
            RenderIntoFrameBuffer(env, screen, 1);
        } else if (layer == kGroupSecond) {
            RenderIntoFrameBuffer(env, screen, first ? 0 : 1);
        } else if (layer == DRAWLAYER_SCREEN) {
            RenderIntoFrameBuffer(env, screen, first || second ? 0 : 1);
        } else if (layer >= kKeepFirst && layer <= kKeepLast && !HasPrimitives(layer)) {
            // its target keeps the last picture
        } else if (m_renderThrough[layer] != nullptr) {
            RenderIntoFrameBuffer(env, m_renderThrough[layer], 1,
                                  layer < int32_t(std::size(m_blockClear)) && blocks != nullptr ? &m_blockClear[layer]
                                                                                                : nullptr);
        } else if (m_direct[layer] != nullptr) {
            RenderDirect(env, m_direct[layer]);
        } else if (m_colour[layer] != nullptr || m_depth[layer] != nullptr) {
            RenderToTextures(env, m_colour[layer], m_depth[layer]);
        } else {
            HyPBufferRestoreMainAlways();
            env->Render(1);
        }
        env->UniqueAttr();
        env->GetAttr()->m_alphaWriteOff = alphaOff;
    }
    Anim_SetCurrentRoot(previousRoot);
    if (layer == DRAWLAYER_SCREEN) {
        HyPBufferRestoreMainAlways();
        if (HasPrimitives(DRAWLAYER_SCREEN)) {
            LayerFigures_Layer(DRAWLAYER_SCREEN, LAYERPASS_PRESENT);
            DrawLayer_PresentScreenTarget();
        }
    }
}

void CDrawLayerMgr::Process(int32_t layer)
{
    HyEnv* env = InRange(layer) ? m_envs[layer] : nullptr;
    CAnimLayerRoot* root = InRange(layer) ? m_roots[layer] : nullptr;
    if (env == nullptr || root == nullptr) {
        return;
    }
    const HyCamera* camera = env->GetCamera();
    if (camera == nullptr) {
        return;
    }
    jbVector4 position = {}, target = {}, up = {};
    camera->GetPositionVector(&position);
    camera->GetTargetVector(&target);
    camera->GetUpVectorVector(&up);
    const AnimVec p = {position.x, position.y, position.z}, t = {target.x, target.y, target.z}, u = {up.x, up.y, up.z};
    root->SetCamera(&p, &t, &u, camera->GetFovy(), camera->GetNear(), camera->GetFar(), camera->GetAspect());
}

void DrawLayer_Process(int32_t layer)
{
    CDrawLayerMgr* mgr = DrawLayer_GetMgr();
    if (mgr == nullptr || layer >= DRAWLAYER_COUNT) {
        return;
    }
    if (layer >= 0) {
        mgr->Process(layer);
        return;
    }
    for (int32_t l = 0; l < DRAWLAYER_COUNT; l++) {
        mgr->Process(l);
    }
}

void DrawLayer_RenderAll(int32_t layer)
{
    CDrawLayerMgr* mgr = DrawLayer_GetMgr();
    if (mgr == nullptr || layer >= DRAWLAYER_COUNT) {
        return;
    }
    if (layer >= 0) {
        mgr->Render(layer);
        return;
    }
    const bool measured = LayerFigures_Every() > 0;
    for (int32_t l = 0; l < DRAWLAYER_COUNT; l++) {
        if (measured) {
            LayerFigures_Layer(l, LAYERPASS_SETUP);
        }
        mgr->Render(l);
    }
    if (measured) {
        LayerFigures_Frame(LAYERFRAME_UPDATE);
    }
}

void DrawLayer_FollowSceneCameras(int32_t layer)
{
    CDrawLayerMgr* mgr = DrawLayer_GetMgr();
    if (mgr == nullptr || layer >= DRAWLAYER_COUNT) {
        return;
    }
    for (int32_t l = layer >= 0 ? layer : 0; l < (layer >= 0 ? layer + 1 : DRAWLAYER_COUNT); l++) {
        if (CAnimLayerRoot* root = DrawLayer_GetAnimRoot(l)) {
            MoveWithSceneCamera(DrawLayer_Get(l), root);
        }
    }
}

void DrawLayer_PresentScreenTarget()
{
    HyTexSetFile* target = DrawLayer_GetTexture(DRAWLAYER_SCREEN);
    const uint32_t name = target != nullptr ? target->GetGLName() : 0;
    if (name == 0) {
        return;
    }
    int32_t w = 0, h = 0;
    RenderLink_GetScreenSize(&w, &h);
    const float fw = float(w), fh = float(h);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, double(w), double(h), 0.0, -2.0, 2.0); // pixels, y down
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glViewport(0, 0, w, h);
    // A fixed-function draw: with the program the layer's last model drew with still in use, the quad
    // would take that program's colours (a fogged variant paints the whole window in its fog colour).
    glUseProgram(0);
    glDisable(GL_VERTEX_PROGRAM_ARB);
    glDisable(GL_FRAGMENT_PROGRAM_ARB);
    // Unit 0 alone samples, through an identity texture matrix: a draw before may leave another unit
    // active or switched on (an active unit 4 gets no coordinates: the quad took one corner's texel).
    for (GLenum unit = 1; unit < 8; unit++) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_TEXTURE_CUBE_MAP);
    }
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_TEXTURE_CUBE_MAP);
    for (GLenum gen : {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q}) {
        glDisable(gen);
    }
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f); // only what the screen layers drew replaces the picture
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // A target of the screen's size lies texel on pixel, where a linear filter reads one texel: the
    // nearest texel is the same picture at a fraction of the software rasteriser's cost.
    const GLint filter = TargetSize(target) == std::pair<int32_t, int32_t>(w, h) ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter); // the target has no mipmaps
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    // The alpha test passes only where the screen layers drew: the quad is rasterised only in the
    // window rows and columns whose samples may meet what they drew.
    HyBound_Draw({0, 0, w, h}, PresentBoxes(target, w, h, filter == GL_LINEAR), [&] {
        // the target's rows are bottom-up: shown top-down
        glBegin(GL_TRIANGLE_STRIP);
        glTexCoord2f(0.0f, 1.0f);
        glVertex3f(0.0f, 0.0f, -1.0f);
        glTexCoord2f(1.0f, 1.0f);
        glVertex3f(fw, 0.0f, -1.0f);
        glTexCoord2f(0.0f, 0.0f);
        glVertex3f(0.0f, fh, -1.0f);
        glTexCoord2f(1.0f, 0.0f);
        glVertex3f(fw, fh, -1.0f);
        glEnd();
    });
    glDepthFunc(GL_LEQUAL);
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
    HyBackBufferDrawn(); // its depth too
    // The core still counts its last program as in use: the next model binds its own again.
    jbResetDrawStateCache();
}
