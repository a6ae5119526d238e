// layerroot.cpp -- runtime camera, matrix stack and layer root
#include "anim/core/layerroot.h"

#include <cstdlib>
#include <cstring>

#include "anim/core/animenv.h"
#include "anim/core/animheap.h"
#include "anim/core/spritebase.h"
#include "graphicscore/jbcamera.h"
#include "graphicscore/jbmath.h"

namespace {

// Keeps the view state for drawing: a camera, a stack of matrices and the layer root that owns
// both along with an array of light slots. Camera setters only mark the camera, and the view
// matrix is recomputed when it is next asked for. One global points to the current root, through
// which the environment functions and Anim_GetCurrentCamera find their data. Project uses the
// root's size and camera to turn a world position into screen coordinates.
CAnimLayerRoot* g_pCurrentRoot = nullptr;

// Two marks with separate readers: AnimCamera_Refresh clears m_dirty and AnimCamera_TakeChanged
// clears m_changed, so fetching the matrix does not swallow the news of a change.
void Mark(CAnimCamera* c)
{
    c->m_dirty = 1;
    c->m_changed = 1;
}

AnimVec V3(const AnimVec4& v) { return {v.x, v.y, v.z}; }

} // namespace

CAnimCamera::CAnimCamera()
{
    m_tag = ANIM_TAG_SPCM;
    AnimMatrix_Identity(&m_view);
}

int32_t AnimCamera_SetPosition(CAnimCamera* c, const AnimVec* p)
{
    // The setters replace x, y and z and keep the stored w.
    c->m_position = {p->x, p->y, p->z, c->m_position.w};
    Mark(c);
    return 1;
}

int32_t AnimCamera_SetTarget(CAnimCamera* c, const AnimVec* p)
{
    c->m_target = {p->x, p->y, p->z, c->m_target.w};
    Mark(c);
    return 1;
}

void AnimCamera_SetUp(CAnimCamera* c, const AnimVec* u)
{
    c->m_up = {u->x, u->y, u->z, c->m_up.w};
    Mark(c);
}

int32_t AnimCamera_SetRoll(CAnimCamera* c, int32_t angle)
{
    jbCameraRollData d = {};
    d.head.fov = c->m_fovy;
    d.head.aspect = c->m_aspect;
    d.head.nearClip = c->m_near;
    d.head.farClip = c->m_far;
    d.head.position = V3(c->m_position);
    d.target = V3(c->m_target);
    d.roll = angle;
    const jbCameraDesc desc = {kJbCameraTargetRoll, &d};
    jbCameraRecord rec;
    jbCameraSetFromDesc(&rec, &desc);
    c->m_up = {rec.up.x, rec.up.y, rec.up.z, c->m_up.w};
    // The roll is now contained in the up vector. A value left here would make
    // AnimCamera_ComputeViewMatrix turn the view a second time.
    c->m_roll = 0;
    Mark(c);
    return 1;
}

int32_t AnimCamera_AddRoll(CAnimCamera* c, int32_t delta)
{
    // Added as unsigned so that a sum past the int32_t range wraps instead of being undefined.
    return AnimCamera_SetRoll(c, static_cast<int32_t>(static_cast<uint32_t>(c->m_roll) + static_cast<uint32_t>(delta)));
}

void AnimCamera_GetPosition(const CAnimCamera* c, AnimVec4* out) { *out = c->m_position; }
void AnimCamera_GetTarget(const CAnimCamera* c, AnimVec4* out) { *out = c->m_target; }
void AnimCamera_GetUp(const CAnimCamera* c, AnimVec4* out) { *out = c->m_up; }
int32_t AnimCamera_GetRoll(const CAnimCamera* c) { return c->m_roll; }

void AnimCamera_ComputeViewMatrix(const CAnimCamera* c, AnimMatrix* out)
{
    // The z axis points from the target back to the eye, so what lies ahead has negative z. Eye
    // (0,0,5), target (0,0,0) and up (0,1,0) give the three unit axes and a last row of (0,0,-5),
    // which puts the target at z = -5.
    const AnimVec p = V3(c->m_position), t = V3(c->m_target), up = V3(c->m_up);
    AnimVec z, y, x, zu;
    AnimVec_Sub(&z, &p, &t);
    AnimVec_Normalize(&z, nullptr);
    // Takes out the part of up that runs along z, so up need not be perpendicular to the view
    // line. It must not be parallel to it, for then nothing is left to normalize.
    AnimVec_Scale(&zu, AnimVec_Dot(&up, &z), &z);
    AnimVec_Sub(&y, &up, &zu);
    AnimVec_Normalize(&y, nullptr);
    AnimVec_Cross(&x, &y, &z);
    // The axes are the columns of the rotation; the last row moves the eye to the origin.
    *out = {{x.x, y.x, z.x, 0, x.y, y.y, z.y, 0, x.z, y.z, z.z, 0, -AnimVec_Dot(&x, &p), -AnimVec_Dot(&y, &p),
             -AnimVec_Dot(&z, &p), 1}};
    if (c->m_roll != 0) {
        AnimMatrix_RotateZRad(out, -static_cast<float>(c->m_roll) * kJbAngleToRad, nullptr);
    }
}

void AnimCamera_Refresh(CAnimCamera* c)
{
    if (c->m_dirty) {
        AnimCamera_ComputeViewMatrix(c, &c->m_view);
        c->m_dirty = 0;
    }
}

const AnimMatrix* AnimCamera_GetViewMatrix(CAnimCamera* c)
{
    AnimCamera_Refresh(c);
    // Points into the camera, so the contents change with a later refresh;
    // AnimCamera_CopyViewMatrix gives a lasting copy.
    return &c->m_view;
}

void AnimCamera_CopyViewMatrix(CAnimCamera* c, AnimMatrix* out) { *out = *AnimCamera_GetViewMatrix(c); }

uint32_t AnimCamera_TakeChanged(CAnimCamera* c)
{
    const uint32_t v = c->m_changed;
    c->m_changed = 0;
    return v;
}

// ---------------------------------------------------------------------------------------------

CAnimMatrixStack::CAnimMatrixStack(int32_t capacity)
{
    m_tag = ANIM_TAG_SPMS;
    CAnimHeap* heap = Anim_GetObjectHeap();
    // A capacity of 0 or less, or no object heap, fails the stack without trying to allocate.
    void* mem = capacity > 0 && heap ? heap->Alloc(static_cast<uint32_t>(capacity) * sizeof(AnimMatrix)) : nullptr;
    if (mem == nullptr) {
        m_flags |= ANIMOBJ_FAILED;
        return;
    }
    m_pBase = static_cast<AnimMatrix*>(mem);
    m_pTop = m_pBase;
    m_capacity = capacity;
    AnimMatrix_Identity(m_pBase);
}

CAnimMatrixStack::~CAnimMatrixStack()
{
    if (m_pBase) {
        // The object heap must still be the one the constructor took this memory from.
        Anim_GetObjectHeap()->Free(m_pBase);
    }
}

AnimMatrix* CAnimMatrixStack::Push()
{
    // The bottom matrix takes one place, so a capacity of 64 allows 63 pushes. After a refused
    // push the caller must not pop, or it would drop an outer level.
    if (m_pBase == nullptr || m_depth + 1 >= m_capacity) {
        return nullptr;
    }
    m_pTop[1] = m_pTop[0];
    ++m_depth;
    return ++m_pTop;
}

AnimMatrix* CAnimMatrixStack::Pop()
{
    // The bottom matrix cannot be popped.
    if (m_pBase == nullptr || m_depth == 0) {
        return nullptr;
    }
    --m_depth;
    return --m_pTop;
}

// ---------------------------------------------------------------------------------------------

CAnimLayerRoot::CAnimLayerRoot(int32_t stackDepth, uint32_t slotCount)
{
    m_tag = ANIM_TAG_SPSB;
    AnimMatrix_Identity(&m_matrix);
    m_pStack = new CAnimMatrixStack(stackDepth < 0 ? 64 : stackDepth);
    m_pCamera = new CAnimCamera();
    // Zeroed memory from the C library, so all slots start free and the destructor uses free. If
    // it fails, the count becomes 0 and the root works without slots.
    m_pSlots = slotCount ? static_cast<AnimViewSlot*>(calloc(slotCount, sizeof(AnimViewSlot))) : nullptr;
    m_slotCount = m_pSlots ? slotCount : 0;
    if (m_pStack == nullptr || m_pCamera == nullptr) {
        m_flags |= ANIMOBJ_FAILED;
    }
}

CAnimLayerRoot::~CAnimLayerRoot()
{
    delete m_pStack;
    delete m_pCamera;
    free(m_pSlots);
    // Keeps the global from pointing at a destroyed root.
    if (g_pCurrentRoot == this) {
        g_pCurrentRoot = nullptr;
    }
}

void CAnimLayerRoot::SetCamera(const AnimVec* position, const AnimVec* target, const AnimVec* up, int32_t fovy,
                               float nearClip, float farClip, float aspect)
{
    if (m_pCamera == nullptr) {
        return;
    }
    AnimCamera_SetPosition(m_pCamera, position);
    AnimCamera_SetTarget(m_pCamera, target);
    AnimCamera_SetUp(m_pCamera, up);
    m_pCamera->m_fovy = fovy;
    m_pCamera->m_near = nearClip;
    m_pCamera->m_far = farClip;
    m_pCamera->m_aspect = aspect;
    AnimCamera_Refresh(m_pCamera);
    // The setters above marked a change; clearing it means AnimCamera_TakeChanged does not report
    // this set-up.
    m_pCamera->m_changed = 0;
}

void CAnimLayerRoot::LoadMatrix(const AnimMatrix* m)
{
    if (AnimMatrix* top = GetMatrix()) {
        *top = *m;
    }
}

AnimMatrix* CAnimLayerRoot::GetMatrix() { return m_pStack ? m_pStack->m_pTop : nullptr; }
AnimMatrix* CAnimLayerRoot::PushMatrix() { return m_pStack ? m_pStack->Push() : nullptr; }
AnimMatrix* CAnimLayerRoot::PopMatrix() { return m_pStack ? m_pStack->Pop() : nullptr; }

void CAnimLayerRoot::SetRenderFlags(uint32_t flags)
{
    // Keeps bits 7, 10, 11 and 31 and forces bit 6: 0 becomes 0x40 and 0xFFFFFFFF becomes
    // 0x80000CC0.
    m_renderFlags = (flags & 0x80000C80u) | 0x40u;
    m_renderFlags2 = 0;
}

// Does not claim the slot: until the caller sets inUse, the next call returns the same one.
AnimViewSlot* CAnimLayerRoot::FindFreeSlot()
{
    for (uint32_t i = 0; i < m_slotCount; ++i) {
        if (m_pSlots[i].inUse == 0) {
            return &m_pSlots[i];
        }
    }
    return nullptr;
}

AnimEnv* AnimEnv_GetCurrent() { return Anim_GetCurrentRoot(); }

AnimLightSlot* AnimEnv_GetFreeLight(AnimEnv* env) { return env != nullptr ? env->FindFreeSlot() : nullptr; }

void AnimEnv_ClearLights(AnimEnv* env)
{
    if (env != nullptr && env->m_pSlots != nullptr) {
        // Zeroing also clears inUse, so every slot is free again and pointers handed out earlier
        // now see empty slots.
        std::memset(env->m_pSlots, 0, env->m_slotCount * sizeof(AnimViewSlot));
    }
}

int32_t CAnimLayerRoot::Project(const AnimVec* position, float r, float* x, float* y)
{
    if (m_pCamera == nullptr) {
        return 0;
    }
    const float w = static_cast<float>(m_width), h = static_cast<float>(m_height);
    // Pixels per unit at distance 1: a height of 480 and a 90 degree view angle give 240 / tan(45)
    // = 240.
    const float f = h / (2.0f * AnimAngle_Tan(m_pCamera->m_fovy / 2));
    AnimVec v;
    AnimMatrix_TransformPoint(&v, AnimCamera_GetViewMatrix(m_pCamera), position);
    const float d = v.z - r;
    if (d == 0.0f) {
        return 0;
    }
    // Ahead of the camera d is negative, so sx is positive and sy negative, as screen y runs
    // downward. With f = 240, a 640 by 480 screen, r = 0 and a view position of (1,1,-10), the
    // result is x = 344 and y = 216.
    const float sy = f / d, sx = -f / d;
    // For a position ahead, refuses when the extent r lies wholly beyond one screen edge; a partly
    // visible one still counts.
    if ((v.y - r) * sy + h / 2 < 0 || h / 2 + (v.y + r) * sy > h || (v.x + r) * sx + w / 2 < 0 ||
        (v.x - r) * sx + w / 2 > w) {
        return 0;
    }
    // Either output may be null, and neither is written when the call returns 0.
    if (x) {
        *x = w / 2 + v.x * sx;
    }
    if (y) {
        *y = h / 2 + v.y * sy;
    }
    return 1;
}

// Stores the pointer without taking ownership; null leaves no current root.
void Anim_SetCurrentRoot(CAnimLayerRoot* root) { g_pCurrentRoot = root; }
CAnimLayerRoot* Anim_GetCurrentRoot() { return g_pCurrentRoot; }
CAnimCamera* Anim_GetCurrentCamera() { return g_pCurrentRoot ? g_pCurrentRoot->m_pCamera : nullptr; }
