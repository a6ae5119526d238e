// render.cpp -- drawing an environment's queued records: projection, clear, the sorted draw list
// and its two passes, with caches so that a state block shared by many records is applied once
#include <GL/gl.h>

#include <algorithm>

#include "graphics/hyapplication.h"
#include "graphics/hybound.h"
#include "graphics/hycamera.h"
#include "graphics/hydrawlist.h"
#include "graphics/hyenv.h"
#include "graphics/hyrendertarget.h"
#include "graphics/hyscreen.h"
#include "graphics/hystate.h"
#include "graphics/hytexunit.h"
#include "graphicscore/jbglcount.h"
#include "graphicscore/jbshader.h"
#include "graphicscore/jbstate.h"
#include "graphicscore/jbview.h"
#include "host/log/vqlog.h"

namespace {

// Draws an environment's records into the back buffer, a frame buffer object, a pbuffer or the
// faces of a cube map. The entry points prepare their target, publish the environment in
// g_rendering, and leave the drawing to Flush. Flush loads the camera, pushes the records into the
// shared list, sorts it, clears, and runs an opaque and then a translucent pass. While the passes
// run, the Apply methods compare each state block's address with the last one applied, so those
// caches must be reset whenever the view or the GL state changes behind them.
HyDrawList* g_list;
HyEnv* g_rendering;
HyTrackDrawFn g_trackDraw;
HyEnvPassFn g_passHook;

// The back buffer's depth and stencil hold the frame clear's values everywhere: its depth then.
bool g_backBufferHeld;
// Compared with an environment's clamped far plane in Render, and only meaningful while
// g_backBufferHeld is true.
double g_backBufferDepth;

// Flush calls this with 1 before the opaque pass, 2 before the translucent pass and 0 once both
// are done.
void PassHook(int32_t pass)
{
    if (g_passHook != nullptr) {
        g_passHook(pass);
    }
}

// The projection from the camera's lens: the override, a perspective, or an orthographic box over
// the screen's viewport around its centre (without a screen, the scissor box around the middle).
void LoadProjection(const HyEnv& env, const HyCamera& cam, float nearClip, float farClip)
{
    jbMatrix proj;
    int32_t kind = 1;
    if (env.m_pProjection != nullptr) {
        proj = *env.m_pProjection;
    } else if (cam.GetFovy() != 0) {
        jbPerspectiveMatrix(&proj, cam.GetFovy(), cam.GetAspect(), nearClip, farClip);
    } else {
        // A field of view of 0 selects the orthographic box. With a viewport from 0 to 640, a
        // centre of 320 and a scale of 1, l is -320 and r is 320.
        kind = 0;
        float l, r, b, t;
        if (const HyScreen* s = env.m_pScreen) {
            l = (s->m_viewport[0] - s->m_center[0]) * s->m_scale[0];
            r = (s->m_viewport[2] - s->m_center[0]) * s->m_scale[0];
            b = (s->m_viewport[1] - s->m_center[1]) * s->m_scale[1];
            t = (s->m_viewport[3] - s->m_center[1]) * s->m_scale[1];
        } else {
            GLint box[4];
            glGetIntegerv(GL_SCISSOR_BOX, box);
            // The halves are integer divisions, so a box 641 wide gives 320 on either side.
            const float hw = float(box[2] / 2), hh = float(box[3] / 2);
            l = -hw;
            r = hw;
            b = -hh;
            t = hh;
        }
        jbOrthoMatrix(&proj, l, r, b, t, nearClip, farClip);
    }
    jbSetProjection(&proj, kind);
}

// Makes the next Apply calls do their full work. The caches compare addresses, not contents or
// view, so lights and uniforms worked out with an earlier m_view would otherwise be taken as
// current.
void ResetCaches(HyEnv* env)
{
    env->m_pAppliedAttr = nullptr;
    env->m_pAppliedLight = nullptr;
    env->m_uAppliedLightMask = 1023;
    env->m_pAppliedUniforms = nullptr;
    // The flag separates "nothing applied yet" from "a null block was applied", which the null
    // pointer alone can't tell.
    env->m_iUniformsApplied = 0;
}

// Uploads the 4x4 product into four slots.
void UploadMatrix(int32_t slot, const jbMatrix& m)
{
    for (int r = 0; r < 4; ++r) {
        jbSetUserUniform(slot + r, m.m[4 * r], m.m[4 * r + 1], m.m[4 * r + 2], m.m[4 * r + 3]);
    }
}

// The matrix spread over four entries (16 bytes of each).
jbMatrix EntryMatrix(const HyUniform* e)
{
    jbMatrix m;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            m.m[4 * r + c] = e[r].v[c];
        }
    }
    return m;
}

// The list the environments render through: the runtime's (its node registry makes it), or, in a
// program that never starts the runtime, one of our own of the same capacity, so that every
// environment sorts and draws its records the same way.
HyDrawList* DrawList()
{
    if (g_list != nullptr) {
        return g_list;
    }
    // Built on first use and kept for the life of the program. HyGetDrawList doesn't return it:
    // that still gives null when no list was set.
    static HyDrawList own(4096);
    return &own;
}

} // namespace

// An empty environment is drawn once (which clears its target) and then left alone.
bool HyEnv::NeedsRender()
{
    if (GetPrimitiveCount() != 0) {
        m_iRendered = 0;
        return true;
    }
    if (m_iRendered) {
        return false;
    }
    m_iRendered = 1;
    return true;
}

void HySetDrawList(HyDrawList* list) { g_list = list; }
HyDrawList* HyGetDrawList() { return g_list; }
HyEnv* HyGetRenderingEnv() { return g_rendering; }
void HySetRenderingEnv(HyEnv* env) { g_rendering = env; }
void HyEnvSetTrackDrawHook(HyTrackDrawFn fn) { g_trackDraw = fn; }
HyTrackDrawFn HyEnvGetTrackDrawHook() { return g_trackDraw; }
void HyEnvSetPassHook(HyEnvPassFn fn) { g_passHook = fn; }

void HyEnvApplyDrawState(HyEnv* env, const HyAttr* attr, const HyLightState* lights, uint32_t lightMask,
                         const void* uniforms)
{
    if (env != nullptr) {
        env->ApplyAttr(attr);
        env->ApplyLights(lights, lightMask);
        env->ApplyUniforms(static_cast<const HyUniform*>(uniforms));
    }
}

// Needed when the attribute block's contents or the GL state changed while its address stayed the
// same, since ApplyAttr would skip it.
void HyEnvForgetAppliedAttr(HyEnv* env)
{
    if (env != nullptr) {
        env->m_pAppliedAttr = nullptr;
    }
}

// Has to be called right after the clear, while the masks, clear values and scissor test that
// governed it are still set. The clear counts only if it reached every pixel and every stencil
// bit, and left the stencil at 0, the value Flush clears to.
void HyBackBufferCleared()
{
    GLboolean depthMask = GL_FALSE;
    GLint stencilMask = 0, stencilBits = 0, stencil = -1;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    glGetIntegerv(GL_STENCIL_WRITEMASK, &stencilMask);
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    glGetIntegerv(GL_STENCIL_CLEAR_VALUE, &stencil);
    glGetDoublev(GL_DEPTH_CLEAR_VALUE, &g_backBufferDepth);
    // Eight stencil bits give 255. From 31 bits on, all ones are used, because the shift would
    // overflow a signed int.
    const GLint allBits = stencilBits >= 31 ? ~0 : (1 << stencilBits) - 1;
    g_backBufferHeld = depthMask == GL_TRUE && (stencilMask & allBits) == allBits && stencil == 0 &&
                       glIsEnabled(GL_SCISSOR_TEST) == GL_FALSE;
}

void HyBackBufferDrawn() { g_backBufferHeld = false; }

int32_t HyEnv::Render(int32_t clearDepth)
{
    if (!NeedsRender()) {
        return 1;
    }
    g_rendering = this;
    HyPBufferRestoreMain();
    HyEnvSetPBufferTarget(this, nullptr, nullptr, 0);
    // The depth it would clear to, as GL keeps it (within 0-1).
    const double far = m_pCamera != nullptr ? std::clamp(double(m_pCamera->GetFar()), 0.0, 1.0) : 1.0;
    const bool held = clearDepth != 0 && g_backBufferHeld && far == g_backBufferDepth;
    // Dropped before Flush draws, so a second environment on the same back buffer does its own
    // clear.
    g_backBufferHeld = false;
    const int32_t result = held ? Flush(0, 0, 0) : Flush(clearDepth, 0);
    g_rendering = nullptr;
    return result;
}

namespace {
// Borrowed, not copied: the vector must stay alive until the next Flush, which uses it for at most
// one clear and then forgets it.
const std::vector<HyBoundBox>* g_clearWithin = nullptr;
} // namespace

void HyEnv_ClearNextWithin(const std::vector<HyBoundBox>* boxes) { g_clearWithin = boxes; }

int32_t HyEnv::Flush(int32_t clearDepth, int32_t clearColourMode, int32_t clearStencil)
{
    // Kept because the screen's Apply may change both; they are put back at the end only if there
    // is a screen.
    GLint viewport[4], scissor[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    float nearClip = 0.0f, farClip = 1000000.0f;
    jbIdentityMatrix(&m_view);
    if (m_pCamera != nullptr) {
        nearClip = m_pCamera->GetNear();
        farClip = m_pCamera->GetFar();
        // With no view matrix, m_view stays the identity set above.
        if (const jbMatrix* view = m_pCamera->GetViewMatrix()) {
            m_view = *view;
        }
        jbSetClipRange(nearClip, farClip);
        // GL clamps the clear depth to 0-1, so any far plane of 1 or more clears to the farthest
        // depth.
        glClearDepth(farClip);
        LoadProjection(*this, *m_pCamera, nearClip, farClip);
    }
    if (m_pScreen != nullptr) {
        m_pScreen->Apply();
    }

    HyDrawList* list = DrawList();
    HyDrawList_SetEnv(this);
    for (int32_t i = 0; i < GetPrimitiveCount(); i++) {
        HyPrimNode* p = GetPrimitive(i);
        HyDrawList_SetPushState(p->m_pAttr, p->m_pLights, p->m_pUniforms);
        if (p->m_kind == 5) {
            // These defaults are set before the track hook runs, so that whatever it pushes into
            // the list can pick them up along with the push state and mode.
            list->m_defaultOrderA = 7;
            list->m_defaultOrderB = 2;
            list->m_defaultPriority = p->m_priority;
            HyDrawList_SetPushMode(1);
            DrawTrack(p);
        } else {
            // Has to come before the sort, because a node's view depth is read from its stored
            // draw matrix.
            p->ComputeDrawMatrix(&m_view);
            p->m_visible = 2;
            p->m_nodeFlags = 0;
            HyDrawList_SetPushMode(0);
            list->PushEntry(p, p->m_orderA, p->m_orderB, p->m_priority);
        }
    }
    // If the last record was a track, the mode would otherwise stay at 1.
    HyDrawList_SetPushMode(0);
    list->SortForEnv(m_pSceneCamera);
    ResetCaches(this);
    // What the core pushed before (the clear, another environment) is pushed again in this pass.
    jbMarkAllStateDirty();
    jbMatrix world;
    // The inverse of the view carries the camera's position in its translation row.
    jbInverseMatrix(&world, &m_view);
    jbSetCameraWorld(&world);

    // glClear obeys the stencil, depth and colour masks and the scissor box, so leftover masks
    // from earlier drawing would leave parts of the target uncleared. The scissor test is on for
    // the clear alone, which confines it to the current box.
    glStencilMask(~0u);
    glDepthMask(GL_TRUE);
    glEnable(GL_STENCIL_TEST);
    glEnable(GL_DEPTH_TEST);
    glClearStencil(0);
    if (clearColourMode == 1) {
        float c[4];
        HyGetClearColor(c);
        glClearColor(c[0], c[1], c[2], c[3]);
    }
    glEnable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const GLbitfield clear = (clearStencil ? GL_STENCIL_BUFFER_BIT : 0u) |
                             (clearColourMode == 1 ? GL_COLOR_BUFFER_BIT : 0u) |
                             (clearDepth ? GL_DEPTH_BUFFER_BIT : 0u);
    if (clear != 0) {
        jbCountClear();
        if (g_clearWithin != nullptr) {
            GLint s[4] = {};
            glGetIntegerv(GL_SCISSOR_BOX, s);
            // GL gives a corner and a size, while this rectangle takes two corners: (10, 20, 100,
            // 50) becomes 10, 20, 110, 70.
            HyBound_Draw({s[0], s[1], s[0] + s[2], s[1] + s[3]}, *g_clearWithin, [clear] { glClear(clear); });
        } else {
            glClear(clear);
        }
    }
    g_clearWithin = nullptr;
    glDisable(GL_SCISSOR_TEST);

    PassHook(1);
    HySetFirstPassWord(1);
    // The first argument keeps the bits outside 0x307 and the second sets new ones. A word of 0x80
    // becomes 0x385 here and 0x382 in the translucent pass.
    HySetDrawWordA(~0x307u, 0x305);
    list->DrawOpaque(farClip, 1);
    HySetFirstPassWord(0);
    // The second pass starts with nothing counted as applied, so each block it meets is sent
    // again, even one the opaque pass used last.
    ResetCaches(this);
    jbMarkAllStateDirty();
    PassHook(2);
    HySetDrawWordA(~0x307u, 0x302);
    list->DrawTranslucent(nearClip, 0);
    // The list holds pointers to this environment's nodes and is shared, so it is emptied before
    // another environment fills it.
    list->Clear();
    PassHook(0);
    if (m_pScreen != nullptr) {
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
    }
    glDisable(GL_STENCIL_TEST);
    return 1;
}

// A null block is not a reset: the attributes applied before it stay in force. The same goes for
// lights in ApplyLights.
int32_t HyEnv::ApplyAttr(const HyAttr* attr)
{
    if (attr == nullptr || attr == m_pAppliedAttr) {
        return 1;
    }
    m_pAppliedAttr = attr;
    attr->ApplyFog();
    attr->ApplyDepth();
    attr->ApplyShaderParams();
    const HyProjTexture* projectors[4] = {&m_projectors[0], &m_projectors[1], &m_projectors[2], &m_projectors[3]};
    attr->ApplyState(projectors);
    attr->ApplyParam5();
    attr->ApplyParam6();
    attr->ApplyExtraBits();
    attr->ApplyParam7();
    attr->ApplyBlendMode();
    return 1;
}

int32_t HyEnv::ApplyLights(const HyLightState* lights, uint32_t mask)
{
    if (lights == nullptr) {
        return 1;
    }
    if (lights != m_pAppliedLight) {
        m_pAppliedLight = lights;
        m_uAppliedLightMask = mask;
        lights->Apply(&m_view, mask);
    } else if (mask != m_uAppliedLightMask) {
        // Same lights with another mask: only the enables change, and the light values already
        // sent for this view are kept.
        m_uAppliedLightMask = mask;
        lights->ApplyEnables(mask);
    }
    return 1;
}

// The block must hold at least m_iUniformCount entries. Entry i goes to slot i, and its kind
// decides whether it is first transformed with the view. A null block uploads nothing but is still
// remembered as applied.
int32_t HyEnv::ApplyUniforms(const HyUniform* block)
{
    if (m_iUniformsApplied && block == m_pAppliedUniforms) {
        return 1;
    }
    m_pAppliedUniforms = block;
    m_iUniformsApplied = 1;
    if (block == nullptr) {
        return 1;
    }
    jbMatrix inverse;
    jbInverseMatrix(&inverse, &m_view);
    for (int32_t i = 0; i < m_iUniformCount; ++i) {
        const HyUniform& e = block[i];
        const jbVector v = {e.v[0], e.v[1], e.v[2]};
        jbVector4 out;
        switch (e.kind) {
        case 1:
            jbTransformPoint(&out, &m_view, &v);
            jbSetUserUniform(i, out.x, out.y, out.z, 1.0f);
            break;
        case 2:
            jbTransformVector(&out, &m_view, &v);
            jbSetUserUniform(i, out.x, out.y, out.z, 1.0f);
            break;
        case 3:
        case 7:
            // A matrix takes four entries. With a count of 6, one starting at 2 fills slots 2 to
            // 5, while one starting at 3 would need entry 6 and is only logged.
            if (i + 3 < m_iUniformCount) {
                jbMatrix m = EntryMatrix(&block[i]);
                jbMatrix product;
                if (e.kind == 3) {
                    jbMultiplyMatrixAB(&product, &m_view, &m); // V then M
                } else {
                    jbMultiplyMatrixAB(&product, &m, &inverse); // M then the inverse of V
                }
                UploadMatrix(i, product);
            } else {
                VqLogWarning("uniform number [%d] out of range.\n", i + 3);
            }
            // Together with the loop's own step this moves on four entries, so the matrix's other
            // rows aren't read as uniforms of their own.
            i += 3;
            break;
        default: jbSetUserUniform(i, e.v[0], e.v[1], e.v[2], e.v[3]); break;
        }
    }
    return 1;
}

int32_t HyEnv::RenderToFrameBuffer(HyFBOFrameBuffer* target, int32_t clearDepth, int32_t clearColour,
                                   HyTexSetFile* copyTexture, HyTexSetFile* /*unused*/)
{
    if (!NeedsRender()) {
        return 1;
    }
    g_rendering = this;
    HyPBufferRestoreMain();
    HyEnvSetPBufferTarget(this, nullptr, nullptr, 0);
    if (target == nullptr || !target->Bind(-1)) {
        g_rendering = nullptr;
        return 0;
    }
    // Only mode 1 clears colour, so 2 keeps what the target holds.
    const int32_t result = Flush(clearDepth, clearColour ? 1 : 2);
    const uint32_t name = copyTexture ? copyTexture->GetGLName() : 0;
    if (name != 0 && copyTexture->GetUnit() != nullptr) {
        // The copy reads from the bound frame buffer, so it has to happen before Unbind.
        glBindTexture(GL_TEXTURE_2D, name);
        jbCountCopy();
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, GLsizei(copyTexture->GetUnit()->GetWidth()),
                            GLsizei(copyTexture->GetUnit()->GetHeight()));
    }
    target->Unbind();
    g_rendering = nullptr;
    return result;
}

// Unlike the other entry points, this doesn't restore the main context first. With a null pbuffer
// it draws in whichever context is current.
int32_t HyEnv::RenderToPBuffer(HyTexSetFile* texture, HyTexSetFile* second, int32_t /*unused1*/, int32_t /*unused2*/,
                               int32_t clearDepth, HyPBuffer* pbuffer)
{
    if (!NeedsRender()) {
        return 1;
    }
    g_rendering = this;
    HyEnvSetPBufferTarget(this, nullptr, nullptr, 0);
    if (pbuffer != nullptr && !pbuffer->MakeCurrent()) {
        g_rendering = nullptr;
        return 0;
    }
    const int32_t result = Flush(clearDepth, 1);
    HyCopyToTextures(texture, second, pbuffer);
    g_rendering = nullptr;
    return result;
}

int32_t HyEnv::RenderToTexture(HyTexSetFile* colour, HyTexSetFile* depth, int32_t /*unused1*/, int32_t /*unused2*/,
                               int32_t clearDepth, int32_t mode)
{
    if (!NeedsRender()) {
        return 1;
    }
    g_rendering = this;
    HyPBufferRestoreMain();
    HyEnvSetPBufferTarget(this, colour, depth, mode);
    // Mode 0 draws through the target's pbuffer; other modes draw here and copy the image.
    const HyPBuffer* pbuffer = m_pbufferTarget.pbuffer;
    const int32_t copyOnly = m_pbufferTarget.mode;
    if (!HyBeginPBufferRender(colour, depth, pbuffer ? pbuffer->m_pbuffer : 0, pbuffer ? pbuffer->m_context : nullptr,
                              copyOnly)) {
        g_rendering = nullptr;
        return 0;
    }
    const int32_t result = Flush(clearDepth, 1);
    HyFinishPBufferRender(colour, depth, copyOnly);
    g_rendering = nullptr;
    return result;
}

// Doesn't ask NeedsRender, so even an empty environment has its faces cleared on every call. The
// environment's own camera and screen are swapped out for temporaries and put back before
// returning.
int32_t HyEnv::RenderCubeMap(HyFBOFrameBuffer* target, const jbVector* centre, const HyCamera* camera,
                             int32_t clearDepth, int32_t clearColour)
{
    if (target == nullptr) {
        return 0;
    }
    const HyCamera* source = camera != nullptr ? camera : m_pCamera;
    HyCamera* const savedCamera = m_pCamera;
    HyScreen* const savedScreen = m_pScreen;
    auto* cam = source != nullptr ? new HyCamera(*source) : new HyCamera();
    auto* screen = new HyScreen();
    // The temporary camera at the centre, its target moved along, a quarter turn wide and square.
    jbVector4 pos, tgt;
    cam->GetPositionVector(&pos);
    cam->GetTargetVector(&tgt);
    cam->SetPosition(centre->x, centre->y, centre->z);
    // Keeps the viewing direction: position (0, 0, 5), target (0, 0, 0) and centre (1, 2, 3) give
    // a new target of (1, 2, -2), still 5 units down -Z. That is why both vectors are read before
    // SetPosition.
    cam->SetTarget(tgt.x + centre->x - pos.x, tgt.y + centre->y - pos.y, tgt.z + centre->z - pos.z);
    cam->SetFovy(0x4000);
    cam->SetAspect(1.0f);
    jbMatrix base;
    jbIdentityMatrix(&base);
    if (const jbMatrix* view = cam->GetViewMatrix()) {
        jbInverseMatrix(&base, view);
    }
    // Only the orientation is wanted, since the centre is added to each face's direction later.
    base.m[12] = base.m[13] = base.m[14] = 0.0f;
    uint32_t width = 0, height = 0;
    for (const HyTexSetFile* t : target->m_attachment) {
        if (t != nullptr && t->GetUnit() != nullptr) {
            width = std::max(width, t->GetUnit()->GetWidth());
            height = std::max(height, t->GetUnit()->GetHeight());
        }
    }
    screen->SetViewport(0.0f, 0.0f, float(width), float(height));
    screen->SetCenter(float(width) / 2, float(height) / 2);
    // Per face: turns about Y, X or Z (in that order) after the base orientation.
    struct Face {
        int32_t y, x, z;
    };
    static const Face kFaces[6] = {{-0x4000, 0, 0x8000}, {0x4000, 0, 0x8000}, {0, 0x4000, 0},
                                   {0, -0x4000, 0},      {0x8000, 0, 0x8000}, {0, 0, 0x8000}};
    int32_t result = 1;
    // A target without a sized attachment draws no face and still returns 1.
    if (width != 0 && height != 0) {
        m_pCamera = cam;
        m_pScreen = screen;
        for (int32_t face = 0; face < 6; ++face) {
            jbMatrix o = base;
            const Face& f = kFaces[face];
            if (f.y != 0) {
                jbRotateMatrixYSelf(&o, f.y);
            }
            if (f.x != 0) {
                jbRotateMatrixXSelf(&o, f.x);
            }
            if (f.z != 0) {
                jbRotateMatrixZSelf(&o, f.z);
            }
            // The camera takes an up vector and a target rather than a matrix, so both are read
            // out of the turned orientation, with the target one unit from the centre.
            const jbVector upIn = {0, 1, 0}, forwardIn = {0, 0, -1};
            jbVector up, forward;
            jbPointRotate(&up, &o, &upIn);
            jbPointRotate(&forward, &o, &forwardIn);
            cam->SetUpVector(up.x, up.y, up.z);
            cam->SetTarget(centre->x + forward.x, centre->y + forward.y, centre->z + forward.z);
            if (!target->Bind(face)) {
                break;
            }
            g_rendering = this;
            result = Flush(clearDepth, clearColour ? 1 : 2);
            g_rendering = nullptr;
        }
    }
    target->Unbind();
    cam->Release();
    screen->Release();
    m_pCamera = savedCamera;
    m_pScreen = savedScreen;
    return result;
}

int32_t HyEnv::DrawTrack(HyPrimNode* prim)
{
    // The user data points to a cell that holds the track pointer. Both levels are checked, so a
    // cell set to null draws nothing.
    auto* const* cell = static_cast<CAnimTrack* const*>(prim->m_userData);
    if (cell != nullptr && *cell != nullptr && g_trackDraw != nullptr) {
        g_trackDraw(*cell);
    }
    return 1;
}
