// cameramgr.cpp -- the camera manager: start table, attach, inset and shake
#include "render/layers/cameramgr.h"

#include "graphics/hycamera.h"
#include "graphics/hyenv.h"
#include "graphics/hyscreen.h"
#include "render/renderlinks.h"

namespace {

// Owns a fixed set of cameras and viewports, addressed by a shared index, and lends them to draw
// environments. Creating the manager allocates them and then fills in the start table from the
// screen size; attaching stores bare pointers in an environment, which the destructor takes back.
// The free functions work on this single instance and do nothing, or give null or 0, while it does
// not exist.
CCameraMgr* g_cameraMgr = nullptr;

constexpr int32_t kFovStart = 0x1FFF;
constexpr int32_t kFov2D = 0x1DDD;
constexpr float kNear = 1.0f, kFar = 10000.0f, kFarWide = 100000.0f;
constexpr float kBaseW = 1024.0f, kBaseH = 768.0f;

// The inset's frame positions.
constexpr float kInsetTv[4] = {135.0f, 196.0f, 637.0f, 691.0f};
constexpr float kInsetX = 175.0f, kInsetY = 193.0f;
constexpr int32_t kInsetW = 677, kInsetH = 504;

// Looks straight down the z axis at the origin from 200 away. Roll, aspect, near and far are left
// as the general start values set them.
void Setup2DCamera(HyCamera* c)
{
    c->SetPosition(0.0f, 0.0f, 200.0f);
    c->SetTarget(0.0f, 0.0f, 0.0f);
    c->SetUpVector(0.0f, 1.0f, 0.0f);
    c->SetFovy(kFov2D);
}

// Logical rectangle in 1024 × 768 design pixels, output over the whole window.
void Setup2DViewport(HyScreen* s, float w, float h)
{
    s->SetViewport(0.0f, 0.0f, kBaseW, kBaseH);
    s->SetCenter(kBaseW / 2, kBaseH / 2);
    s->SetScissor(0.0f, 0.0f, w, h);
}

} // namespace

// Only allocates; the start values come from SetupCameras, which has to follow.
CCameraMgr::CCameraMgr()
{
    for (int32_t i = 0; i < CAMERAMGR_COUNT; ++i) {
        m_cameras[i] = new HyCamera();
        m_viewports[i] = new HyScreen();
    }
}

CCameraMgr::~CCameraMgr()
{
    // Bound environments outlive us: they must not keep our cameras and viewports.
    for (HyEnv* env = HyEnvGetFirst(); env != nullptr; env = env->m_pNext) {
        for (int32_t i = 0; i < CAMERAMGR_COUNT; ++i) {
            if (env->GetCamera() == m_cameras[i]) {
                env->SetCamera(nullptr);
            }
            if (env->GetScreen() == m_viewports[i]) {
                env->SetScreen(nullptr);
            }
        }
    }
    for (int32_t i = 0; i < CAMERAMGR_COUNT; ++i) {
        delete m_cameras[i];
        m_cameras[i] = nullptr;
        delete m_viewports[i];
        m_viewports[i] = nullptr;
    }
}

// Every slot gets the general values first and the special slots are overwritten after, so the
// loops must keep this order. The screen height must not be 0, as the aspects divide by it. The
// fixed indices go up to 35 without a check, so CAMERAMGR_COUNT must be above that.
void CCameraMgr::SetupCameras()
{
    int32_t sw = 0, sh = 0;
    RenderLink_GetScreenSize(&sw, &sh);
    const float w = float(sw), h = float(sh);
    // Halves and quarters are cut to whole pixels before the conversion: a width of 1365 gives 682
    // and 1023.
    const float halfW = float(sw / 2), halfH = float(sh / 2);
    const float w34 = float((3 * sw) / 4), h34 = float((3 * sh) / 4);
    for (int32_t i = 0; i < CAMERAMGR_COUNT; ++i) {
        HyCamera* c = m_cameras[i];
        c->SetPosition(0.0f, 1.0f, 10.0f);
        c->SetTarget(0.0f, 0.0f, 0.0f);
        c->SetUpVector(0.0f, 1.0f, 0.0f);
        c->SetRoll(0);
        c->SetFovy(kFovStart);
        c->SetAspect(w / h);
        c->SetNear(kNear);
        c->SetFar(kFar);
        HyScreen* s = m_viewports[i];
        s->SetViewport(0.0f, 0.0f, w, h);
        s->SetCenter(halfW, halfH);
    }
    m_viewports[4]->SetViewport(0.0f, 0.0f, 768.0f, 768.0f);
    m_viewports[4]->SetCenter(384.0f, 384.0f);
    for (int32_t i : {6, 7, 8}) {
        m_cameras[i]->SetAspect(w34 / h34);
        m_viewports[i]->SetViewport(0.0f, 0.0f, w34, h34);
        m_viewports[i]->SetCenter(float((3 * sw) / 8), float((3 * sh) / 8));
    }
    // The two lists differ: 35 has the 2D camera with a full-screen viewport, 31 the 2D viewport
    // with the general camera.
    for (int32_t i : {10, 32, 33, 34, 35}) {
        Setup2DCamera(m_cameras[i]);
    }
    for (int32_t i : {10, 31, 32, 33, 34}) {
        Setup2DViewport(m_viewports[i], w, h);
    }
    m_cameras[11]->SetFar(kFarWide);
}

HyCamera* CCameraMgr::GetCamera(int32_t index) const
{
    return index >= 0 && index < CAMERAMGR_COUNT ? m_cameras[index] : nullptr;
}

HyScreen* CCameraMgr::GetViewport(int32_t index) const
{
    return index >= 0 && index < CAMERAMGR_COUNT ? m_viewports[index] : nullptr;
}

// The environment borrows both objects. A bad index or a null environment gives 0 and changes
// nothing.
int32_t CCameraMgr::Attach(HyEnv* env, int32_t index)
{
    if (env == nullptr || index < 0 || index >= CAMERAMGR_COUNT) {
        return 0;
    }
    env->SetScreen(m_viewports[index]);
    env->SetCamera(m_cameras[index]);
    return 1;
}

// Scissors take two corners, not a corner and a size. Any mode other than 0 counts as on.
void CCameraMgr::SetInset(int32_t mode, int32_t dx, int32_t dy)
{
    // On a live machine the call leaves even the stored mode as it was.
    if (RenderLink_GetMachineRole() == RENDER_MACHINE_LIVE) {
        return;
    }
    m_iInset = mode;
    if (mode != 0) {
        m_viewports[11]->SetScissor(kInsetTv[0], kInsetTv[1], kInsetTv[2], kInsetTv[3]);
        // With dx 10 and dy -5 the corner is 185, 188 and the opposite one 862, 692. The offset
        // moves only viewports 32 to 34; number 11 keeps its fixed frame.
        const int32_t x = int32_t(float(dx) + kInsetX);
        const int32_t y = int32_t(float(dy) + kInsetY);
        for (int32_t i : {32, 33, 34}) {
            m_viewports[i]->SetScissor(float(x), float(y), float(x + kInsetW), float(y + kInsetH));
        }
        return;
    }
    uint32_t rw = 0, rh = 0;
    RenderLink_GetRenderSize(&rw, &rh);
    // Opens number 11 to the whole render size, which is asked for anew on each call.
    m_viewports[11]->SetScissor(0.0f, 0.0f, float(rw), float(rh));
    for (int32_t i : {32, 33, 34}) {
        m_viewports[i]->SetScissor(float(dx), float(dy), float(dx + 1024), float(dy + 768));
    }
}

// A second call keeps the existing manager with its current settings. The screen size must be
// known by now, since the start table is computed from it here.
void CameraMgr_Create()
{
    if (g_cameraMgr != nullptr) {
        return;
    }
    g_cameraMgr = new CCameraMgr();
    g_cameraMgr->SetupCameras();
}

// Harmless without a manager, and Create can build a new one afterwards. Pointers obtained from
// the getters dangle from here on.
void CameraMgr_Destroy()
{
    delete g_cameraMgr;
    g_cameraMgr = nullptr;
}

CCameraMgr* CameraMgr_Get() { return g_cameraMgr; }

HyCamera* CameraMgr_GetCamera(int32_t index)
{
    return g_cameraMgr != nullptr ? g_cameraMgr->GetCamera(index) : nullptr;
}

HyScreen* CameraMgr_GetViewport(int32_t index)
{
    return g_cameraMgr != nullptr ? g_cameraMgr->GetViewport(index) : nullptr;
}

int32_t CameraMgr_Attach(HyEnv* env, int32_t index)
{
    return g_cameraMgr != nullptr ? g_cameraMgr->Attach(env, index) : 0;
}

void CameraMgr_SetInset(int32_t mode, int32_t dx, int32_t dy)
{
    if (g_cameraMgr != nullptr) {
        g_cameraMgr->SetInset(mode, dx, dy);
    }
}

void CameraMgr_SetShake(int32_t dx, int32_t dy)
{
    if (g_cameraMgr != nullptr) {
        g_cameraMgr->SetShake(dx, dy);
    }
}

// Gives 0 and leaves out untouched when the index is bad or the projection fails.
int32_t CameraMgr_WorldToScreen(jbVector* out, const jbVector* world, int32_t index)
{
    HyCamera* c = CameraMgr_GetCamera(index);
    HyScreen* s = CameraMgr_GetViewport(index);
    if (c == nullptr || s == nullptr) {
        return 0;
    }
    float x = 0.0f, y = 0.0f;
    if (!c->ProjectPoint(world, &x, &y, s)) {
        return 0;
    }
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    s->GetViewport(&x0, &y0, &x1, &y1);
    // Scales pixels to a fraction of the viewport: x 256 in one 1024 wide gives 0.25. The
    // viewport's origin is not subtracted; those in the start table begin at 0.
    out->x = x / (x1 - x0);
    out->y = y / (y1 - y0);
    out->z = 0.0f;
    return 1;
}
