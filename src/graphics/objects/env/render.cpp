// render.cpp -- drawing an environment's queued records: projection, clear, the sorted draw list
// and its two passes, with caches so that a state block shared by many records is applied once
#include <GL/gl.h>

#include "graphics/core/jbview.h"
#include "graphics/objects/hyapplication.h"
#include "graphics/objects/hycamera.h"
#include "graphics/objects/hydrawlist.h"
#include "graphics/objects/hyenv.h"
#include "graphics/objects/hyrendertarget.h"
#include "graphics/objects/hyscreen.h"
#include "graphics/objects/hystate.h"

namespace {

// Every Flush shares this one list: it queues into it, sorts it, draws it in two passes and clears
// it. Without a list, Flush still sets up the camera and clears the buffers.
HyDrawList* g_list;
HyEnv* g_rendering;
HyTrackDrawFn g_trackDraw;

// The projection from the camera's lens: the override, a perspective, or an orthographic box over
// the screen's viewport around its centre (without a screen, the scissor box around the middle).
void LoadProjection(const HyEnv& env, const HyCamera& cam, float nearClip, float farClip)
{
    jbMatrix proj;
    // Stays 1 for the override and the perspective. The override wins over the camera's lens, yet
    // is read only when there is a camera, since Flush calls this only then.
    int32_t kind = 1;
    if (env.m_pProjection != nullptr) {
        proj = *env.m_pProjection;
    } else if (cam.GetFovy() != 0) {
        jbPerspectiveMatrix(&proj, cam.GetFovy(), cam.GetAspect(), nearClip, farClip);
    } else {
        kind = 0;
        float l, r, b, t;
        if (const HyScreen* s = env.m_pScreen) {
            // m_viewport holds edges, not sizes: edges 0 and 1280 with centre 640 and scale 1 give
            // -640 to 640.
            l = (s->m_viewport[0] - s->m_center[0]) * s->m_scale[0];
            r = (s->m_viewport[2] - s->m_center[0]) * s->m_scale[0];
            b = (s->m_viewport[1] - s->m_center[1]) * s->m_scale[1];
            t = (s->m_viewport[3] - s->m_center[1]) * s->m_scale[1];
        } else {
            GLint box[4];
            glGetIntegerv(GL_SCISSOR_BOX, box);
            // Halved as integers: a width of 1280 gives 640, an odd 641 gives 320.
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

// The appliers compare addresses only, so this must run whenever the GL state may no longer match
// the remembered blocks. With the light pointer null, the next block is applied in full whatever
// its mask.
void ResetCaches(HyEnv* env)
{
    env->m_pAppliedAttr = nullptr;
    env->m_pAppliedLight = nullptr;
    env->m_uAppliedLightMask = 1023;
}

} // namespace

void HySetDrawList(HyDrawList* list) { g_list = list; }
HyDrawList* HyGetDrawList() { return g_list; }
HyEnv* HyGetRenderingEnv() { return g_rendering; }
void HySetRenderingEnv(HyEnv* env) { g_rendering = env; }
void HyEnvSetTrackDrawHook(HyTrackDrawFn fn) { g_trackDraw = fn; }

int32_t HyEnv::Render(int32_t clearDepth)
{
    // An empty environment is drawn once (which clears its target) and then left alone.
    if (GetPrimitiveCount() != 0) {
        // Queued primitives rearm the flag, so the first empty Render after them clears once more.
        m_iRendered = 0;
    } else if (m_iRendered) {
        return 1;
    } else {
        m_iRendered = 1;
    }
    // Set only around the flush; a direct call of Flush leaves the pointer as it was.
    g_rendering = this;
    HyPBufferRestoreMain();
    HyEnvSetPBufferTarget(this, nullptr, nullptr, 0);
    // Mode 0 leaves the colour buffer alone; stencil is cleared, and depth on request.
    const int32_t result = Flush(clearDepth, 0);
    g_rendering = nullptr;
    return result;
}

int32_t HyEnv::Flush(int32_t clearDepth, int32_t clearColourMode)
{
    GLint viewport[4], scissor[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    float nearClip = 0.0f, farClip = 1000000.0f;
    jbIdentityMatrix(&m_view);
    if (m_pCamera != nullptr) {
        nearClip = m_pCamera->GetNear();
        farClip = m_pCamera->GetFar();
        if (const jbMatrix* view = m_pCamera->GetViewMatrix()) {
            m_view = *view;
        }
        jbSetClipRange(nearClip, farClip);
        // GL clamps this to 1, so a far distance of 1 or more clears to the farthest depth.
        glClearDepth(farClip);
        LoadProjection(*this, *m_pCamera, nearClip, farClip);
    }
    if (m_pScreen != nullptr) {
        m_pScreen->Apply();
    }

    HyDrawList* list = g_list;
    if (list != nullptr) {
        HyDrawList_SetEnv(this);
        for (int32_t i = 0; i < GetPrimitiveCount(); i++) {
            HyPrimNode* p = GetPrimitive(i);
            // Must precede the push: neither PushEntry nor the track hook is handed these blocks.
            HyDrawList_SetPushState(p->m_pAttr, p->m_pLights, p->m_pUniforms);
            if (p->m_kind == 5) {
                // The hook receives only the track, so order and priority wait in the list as
                // defaults. The orders are fixed at 7 and 2 here, not taken from the primitive.
                list->m_defaultOrderA = 7;
                list->m_defaultOrderB = 2;
                list->m_defaultPriority = p->m_priority;
                HyDrawList_SetPushMode(1);
                DrawTrack(p);
            } else {
                p->ComputeDrawMatrix(&m_view);
                p->m_visible = 2;
                p->m_nodeFlags = 0;
                HyDrawList_SetPushMode(0);
                list->PushEntry(p, p->m_orderA, p->m_orderB, p->m_priority);
            }
        }
        // Needed when the last primitive was a track, which leaves mode 1 behind.
        HyDrawList_SetPushMode(0);
        list->SortForEnv(m_pSceneCamera);
    }
    // Lights were last applied with an earlier m_view, so even an unchanged block has to be
    // applied again.
    ResetCaches(this);

    // glClear obeys the write masks, and earlier drawing may have closed them, so stencil, depth
    // and colour writes are opened first.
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
    // Confines the clear to the current scissor box.
    glEnable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClear(GL_STENCIL_BUFFER_BIT | (clearColourMode == 1 ? GL_COLOR_BUFFER_BIT : 0u) |
            (clearDepth ? GL_DEPTH_BUFFER_BIT : 0u));
    glDisable(GL_SCISSOR_TEST);

    if (list != nullptr) {
        HySetFirstPassWord(1);
        HySetDrawWordA(~0x307u, 0x305);
        list->DrawOpaque(farClip, 1);
        HySetFirstPassWord(0);
        // Makes the second pass apply its first blocks in full, even those the opaque pass applied
        // last.
        ResetCaches(this);
        HySetDrawWordA(~0x307u, 0x302);
        list->DrawTranslucent(nearClip, 0);
        list->Clear();
    }
    if (m_pScreen != nullptr) {
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
    }
    glDisable(GL_STENCIL_TEST);
    return 1;
}

int32_t HyEnv::ApplyAttr(const HyAttr* attr)
{
    // Null keeps whatever state is in force. A block edited in place after being applied is not
    // noticed, since only its address is compared.
    if (attr == nullptr || attr == m_pAppliedAttr) {
        return 1;
    }
    m_pAppliedAttr = attr;
    attr->ApplyFog();
    attr->ApplyDepth();
    attr->ApplyShaderParams();
    attr->ApplyState();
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
    // A new block is applied in full with this flush's view, so m_view must be set by then. The
    // same block with mask 1 and then 3 only has its enables redone.
    if (lights != m_pAppliedLight) {
        m_pAppliedLight = lights;
        m_uAppliedLightMask = mask;
        lights->Apply(&m_view, mask);
    } else if (mask != m_uAppliedLightMask) {
        m_uAppliedLightMask = mask;
        lights->ApplyEnables(mask);
    }
    return 1;
}

int32_t HyEnv::DrawTrack(HyPrimNode* prim)
{
    // The user data points to a cell that holds the track pointer, so both levels are checked.
    // Without a hook nothing is drawn, and the result is still 1.
    auto* const* cell = static_cast<CAnimTrack* const*>(prim->m_userData);
    if (cell != nullptr && *cell != nullptr && g_trackDraw != nullptr) {
        g_trackDraw(*cell);
    }
    return 1;
}
