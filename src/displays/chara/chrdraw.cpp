// chrdraw.cpp -- the character manager's draw: the scene cameras copied into the camera manager,
// each shown avatar queued with its parts (translucent where the catalogue says so) and its
// shadow, the attachment queue (masks and items), and the toon composites: each seat's outline
// and depth quads over its off-screen pictures, the screen split's copies, the general bar's part 13
//
// [cameras] synchronisation   [avatar] the avatar's draw   [attach] masks and items
// [outline] the outline composites   [split] the screen composites   [slots] Draw and DrawPost
#include <algorithm>
#include <cmath>
#include <cstring>

#include "anim/core/layerroot.h"
#include "app/display.h"
#include "app/sysinfo.h"
#include "displays/chara/chrmgr.h"
#include "displays/chara/chrtoon.h"
#include "displays/chara/costume.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/generalbar.h"
#include "game/tutorialstate.h"
#include "graphics/hycamera.h"
#include "graphics/hyenv.h"
#include "graphics/hylight.h"
#include "graphics/hyobject.h"
#include "graphics/hyprim.h"
#include "graphics/hyscreen.h"
#include "graphics/hytexture.h"
#include "graphicscore/jbmatrix.h"
#include "render/layers/cameramgr.h"
#include "render/layers/drawlayer.h"
#include "render/layers/lightset.h"

namespace {

constexpr int32_t kMainLayer = 49;
constexpr int32_t kBasePriority = 127;
// Indexed by seat. AttachmentLayer maps these numbers back to the seats' layers, so the two must
// change together.
constexpr int32_t kSeatLightSets[4] = {1, 2, 5, 6};
constexpr int32_t kCharacterShading = 4;
constexpr uint32_t kMaterialAlpha = HYATTR_ALPHA_MULTIPLY; // flag bit 3: the material value is the alpha
constexpr uint32_t kOutlineFlag = 2048;
constexpr uint32_t kFinalFlag = 1u << 27;
// Seat s uses camera and viewport 13 + s, which makes 13 to 16.
constexpr int32_t kSeatCamera = 13;
constexpr int32_t kDepthCamera = 11;
constexpr int32_t kShadowSlots[4] = {26, 27, 28, 29};
constexpr float kShadowLift = 500.0f;
constexpr int32_t kMaskTurn = 0x4000; // 90 degrees
constexpr int32_t kNarrowFov = 5461;  // 30 degrees
constexpr float kMemberScale = 0.75f, kMemberSize = 768.0f;

// The pass flags P1-P3 of a render state (whether a draw writes depth in the core's passes).
struct PassFlags {
    // P2 is not remembered. Code that restores the flags writes P1's value into P2 as well, so it
    // counts on the two being equal on entry.
    uint8_t p1, p3;
};
PassFlags Passes(HyEnv* env) { return {env->GetAttr()->m_depthWriteOff[0], env->GetAttr()->m_depthWriteOff[2]}; }
void SetPasses(HyEnv* env, uint8_t p1, uint8_t p2, uint8_t p3)
{
    env->UniqueAttr();
    env->GetAttr()->m_depthWriteOff[0] = p1;
    env->GetAttr()->m_depthWriteOff[1] = p2;
    env->GetAttr()->m_depthWriteOff[2] = p3;
}

// The priority is stored in 16 bits, so the value has to lie in 0 to 65535; -1 would become 65535
// and be drawn last.
void SetPriority(HyEnv* env, int32_t priority)
{
    env->UniqueAttr();
    env->GetAttr()->m_priority = uint16_t(priority);
}

jbMatrix Identity()
{
    jbMatrix m;
    jbIdentityMatrix(&m);
    return m;
}

void RenderSize(float* w, float* h)
{
    uint32_t rw = 0, rh = 0;
    Display_GetRenderSize(&rw, &rh);
    *w = float(rw);
    *h = float(rh);
}

} // namespace

// ==== [cameras] ==========================================================================================

namespace {

// One row sends the scene camera of a range of layers to up to three cameras of the camera
// manager.
struct CameraCopy {
    int32_t firstLayer, lastLayer;
    int32_t cameras[3]; // -1: none
};
// Layers 25 to 40 share camera 5. They are visited in rising order, so when several changed in one
// frame the highest layer wins.
constexpr CameraCopy kCameraCopies[] = {
    {49, 49, {11, 6, 7}},  {7, 7, {0, 8, -1}},    {8, 8, {1, -1, -1}},   {9, 9, {2, -1, -1}},
    {10, 10, {3, -1, -1}}, {42, 42, {4, -1, -1}}, {25, 40, {5, -1, -1}},
};

void CopyCamera(HyCamera* to, const HyCamera* from, bool aspect)
{
    jbVector4 v;
    from->GetPositionVector(&v);
    to->SetPosition(v.x, v.y, v.z);
    from->GetTargetVector(&v);
    to->SetTarget(v.x, v.y, v.z);
    from->GetUpVectorVector(&v);
    to->SetUpVector(v.x, v.y, v.z);
    to->SetFovy(from->GetFovy());
    to->SetNear(from->GetNear());
    to->SetFar(from->GetFar());
    if (aspect) {
        to->SetAspect(from->GetAspect());
    }
}

// Works in two stages: changed scene cameras go to the fixed cameras of the table, then each
// occupied seat's camera is refreshed from the layer the seat is drawn on.
void SyncCameras(const CChrMgr* m)
{
    for (const CameraCopy& c : kCameraCopies) {
        for (int32_t layer = c.firstLayer; layer <= c.lastLayer; layer++) {
            const HyEnv* env = DrawLayer_Get(layer);
            auto* scene = env != nullptr ? const_cast<CAnimCamera*>(env->m_pSceneCamera) : nullptr;
            // A scene camera that reports no change is skipped, and its targets keep the values
            // they have.
            if (scene == nullptr || AnimCamera_TakeChanged(scene) == 0) {
                continue;
            }
            AnimVec4 p, t, u;
            AnimCamera_GetPosition(scene, &p);
            AnimCamera_GetTarget(scene, &t);
            AnimCamera_GetUp(scene, &u);
            for (int32_t index : c.cameras) {
                if (HyCamera* to = index >= 0 ? CameraMgr_GetCamera(index) : nullptr) {
                    to->SetPosition(p.x, p.y, p.z);
                    to->SetTarget(t.x, t.y, t.z);
                    to->SetUpVector(u.x, u.y, u.z);
                    to->SetFovy(scene->m_fovy);
                    to->SetNear(scene->m_near);
                    to->SetFar(scene->m_far);
                }
            }
        }
    }
    float w = 0, h = 0;
    RenderSize(&w, &h);
    for (int32_t s = 0; s < 4; s++) {
        if (m->m_apAvatar[s] == nullptr) {
            continue;
        }
        const HyEnv* env = DrawLayer_Get(m->m_aiBound[s] ? m->m_aiBoundLayer[s] : kMainLayer);
        const HyCamera* from = env != nullptr ? env->m_pCamera : nullptr;
        HyCamera* to = CameraMgr_GetCamera(kSeatCamera + s);
        // The layer may already use the seat's own camera, in which case there is nothing to copy.
        // Unlike the scene copy above, this one carries the aspect too.
        if (from != nullptr && to != nullptr && from != to) {
            CopyCamera(to, from, true);
        }
        if (HyScreen* screen = CameraMgr_GetViewport(kSeatCamera + s)) {
            screen->SetViewport(0.0f, 0.0f, w, h);
        }
    }
}

} // namespace

// ==== [avatar] ===========================================================================================

namespace {

// A translucent part is drawn with P3 at 0, and the old P3 is put back right after its Draw() so
// that the next part is not affected. P1 and P2 are left as 0 or 1, both following the old P1.
void QueuePart(HyEnv* env, const ChrPartSlot& part, bool translucent)
{
    if (part.instance == nullptr) {
        return;
    }
    if (!translucent) {
        part.instance->Draw();
        return;
    }
    const PassFlags old = Passes(env);
    const uint8_t on = old.p1 != 0 ? 1 : 0;
    SetPasses(env, on, on, 0);
    part.instance->Draw();
    SetPasses(env, on, on, old.p3);
}

template <class Entry>
bool Translucent(const Entry* e)
{
    // A record whose index finds no catalogue entry counts as opaque.
    return e != nullptr && e->enable_alpha != 0;
}

// The shadow shows when the avatar asks for it or when one of the screen slots 26 to 29 is in
// state 1.
bool ShadowTime(const CChrAvatar* a)
{
    if (a->m_iShadowShown) {
        return true;
    }
    for (int32_t slot : kShadowSlots) {
        if (ScrDspMgr_GetSlotState(slot) == 1) {
            return true;
        }
    }
    return false;
}

} // namespace

// Expects the seat's layer to be selected with its priority and lights set, as CChrMgr::Draw does.
// The parts go to an off-screen layer that borrows both; the shadow goes to the layer that was
// selected. Returns 0 when the avatar is incomplete or inactive.
int32_t ChrMgr_DrawAvatar(CChrMgr* m, CChrAvatar* a, int32_t shading)
{
    if (a == nullptr || !a->IsComplete() || !a->m_iActive) {
        return 0;
    }
    const int32_t remembered = DrawLayer_GetCurrentIndex();
    const int32_t seat = a->m_iSeat;
    // With a layer per seat, seats 0 to 3 use layers 1 to 4; otherwise they share layer 0. A seat
    // outside that range gives -1, so no target is found and the parts stay on the current layer.
    const int32_t targetLayer = m->m_iPerSeatLayer ? (seat >= 0 && seat < 4 ? seat + 1 : -1) : 0;
    HyEnv* target = targetLayer >= 0 ? DrawLayer_Get(targetLayer) : nullptr;
    HyEnv* current = DrawLayer_Get(remembered);
    bool swapped = false;
    uint16_t targetPriority = 0;
    if (target != nullptr && current != nullptr) {
        target->UniqueLight();
        *target->GetLight() = *current->GetLight();
        const CChrToonRenderer* toon = ChrToon_Get();
        const uint16_t* r = toon != nullptr && seat >= 0 && seat < 4 ? toon->m_aRect[seat] : nullptr;
        float w = 0, h = 0;
        RenderSize(&w, &h);
        // The rectangle is x0, y0, x1, y1. The lower limit of 1 keeps an empty rectangle from
        // dividing by zero in the aspect below.
        const float width = std::max(1.0f, r != nullptr ? float(r[2]) - float(r[0]) : w);
        const float height = std::max(1.0f, r != nullptr ? float(r[3]) - float(r[1]) : h);
        if (target->m_pCamera != nullptr) {
            // A square rectangle gives 4:3. One of 384 by 768 gives 1.3333 * 384 / 768, about
            // 0.667.
            target->m_pCamera->SetAspect(1.3333334f * width / height);
        }
        if (!Tutorial_IsRunning() && target->GetScreen() != nullptr) {
            target->GetScreen()->SetViewport(0.0f, 0.0f, width, height);
        }
        DrawLayer_Select(targetLayer);
        // Kept so that the off-screen layer gets its own priority back at the end; meanwhile it
        // sorts with the priority of the seat's layer.
        targetPriority = target->GetAttr()->m_priority;
        SetPriority(target, current->GetAttr()->m_priority);
        swapped = true;
    }
    HyEnv* env = DrawLayer_Get(-1);
    if (env == nullptr) {
        return 0;
    }
    env->SetDrawMode2(shading ? kCharacterShading : 0);
    env->LoadMatrix(&a->m_World);
    // No part is drawn until the body has a motion. The body object itself is not drawn here, and
    // neither is the second head. Glasses count as translucent and the face as opaque, whatever
    // the catalogue says.
    if (a->m_pBody != nullptr && a->m_pBody->GetMotion() != nullptr && a->m_iPartsVisible) {
        const CICCardChrData* r = &a->m_Custom;
        QueuePart(env, a->m_aParts[CHR_SLOT_COSTUME],
                  Translucent(ChrCosMgr_GetCostumeByIndex(ChrCosMgr_GetCostumeIndexOfChrData(r))));
        QueuePart(env, a->m_aParts[CHR_SLOT_HEAD],
                  Translucent(ChrCosMgr_GetHeadByIndex(ChrCosMgr_GetHeadIndexOfChrData(r))));
        QueuePart(env, a->m_aParts[CHR_SLOT_FACE], false);
        QueuePart(env, a->m_aParts[CHR_SLOT_HANDS],
                  Translucent(ChrCosMgr_GetHandByIndex(ChrCosMgr_GetHandIndexOfChrData(r))));
        QueuePart(env, a->m_aParts[CHR_SLOT_GLASSES], true);
    }
    env->SetDrawMode2(0);
    if (ShadowTime(a) && current != nullptr) {
        // Back to the seat's layer, so the shadow does not become part of the off-screen picture
        // that gets the outline.
        DrawLayer_Select(remembered);
        jbMatrix placed;
        jbMultiplyMatrixAB(&placed, &a->m_Shadow, &a->m_World);
        const HyCamera* eye = CameraMgr_GetCamera(kDepthCamera);
        if (eye != nullptr) {
            const jbVector4* p = eye->GetPosition();
            // Shifts the shadow by 1/500 of the distance to the camera on each axis. With the eye
            // at x = 485 and the avatar at x = -15 that is 500 / 500 = 1.0.
            jbTranslateMatrixXYZ(&placed, &placed, (p->x - a->m_World.m[12]) / kShadowLift,
                                 (p->y - a->m_World.m[13]) / kShadowLift, (p->z - a->m_World.m[14]) / kShadowLift);
        }
        current->LoadMatrix(&placed);
        const PassFlags old = Passes(current);
        if (old.p3 == 0) {
            const uint8_t on = old.p1 != 0 ? 1 : 0;
            SetPasses(current, on, on, 1);
        }
        current->UniqueAttr();
        // The first argument masks the flags to keep and the second gives those to add, so this
        // adds one flag. The later call with ~kMaterialAlpha and 0 takes it away again.
        current->GetAttr()->SetFlags(~0u, kMaterialAlpha);
        current->GetAttr()->m_alphaFactor = a->m_fShadowAlpha;
        if (a->m_pShadow != nullptr && a->m_iPartsVisible) {
            a->m_pShadow->Draw();
        }
        current->UniqueAttr();
        // The factor and the flag are reset to fixed values, not to what they were on entry, so
        // the layer must not depend on settings of its own for these two.
        current->GetAttr()->m_alphaFactor = 0.0f;
        current->GetAttr()->SetFlags(~kMaterialAlpha, 0);
        if (old.p3 != 1) {
            SetPasses(current, old.p1, old.p1, old.p3);
            current->LoadMatrix(&a->m_World);
        }
    }
    DrawLayer_Select(remembered);
    if (swapped) {
        SetPriority(target, targetPriority);
    }
    return 1;
}

// ==== [attach] ===========================================================================================

namespace {

// The reverse of kSeatLightSets: light set 5 belongs to seat 2, whose layer is 3. Other sets, and
// the mode without a layer per seat, use the shared layer 0.
int32_t AttachmentLayer(const CChrMgr* m, int32_t lightSet)
{
    if (!m->m_iPerSeatLayer) {
        return 0;
    }
    switch (lightSet) {
    case 1: return 1;
    case 2: return 2;
    case 5: return 3;
    case 6: return 4;
    default: return 0;
    }
}

} // namespace

// Changes the selected layer and leaves it so; ChrMgr_DrawAttachments restores the selection after
// the whole queue. Returns 0 when there is no object or no layer to draw on.
int32_t ChrMgr_DrawAttachment(const CChrMgr* m, const ChrAttachRequest* r, const jbMatrix* matrix, HyObject* o)
{
    if (o == nullptr) {
        return 0;
    }
    // The lights are set on the request's layer and on the off-screen layers 0 to 4, which include
    // whichever one AttachmentLayer picks below.
    for (int32_t layer : {r->layer, 0, 1, 2, 3, 4}) {
        LightSet_Apply(layer, r->lightSet);
    }
    const int32_t layer = AttachmentLayer(m, r->lightSet);
    if (DrawLayer_Get(layer) != nullptr) {
        DrawLayer_Select(layer);
    }
    HyEnv* env = DrawLayer_Get(-1);
    if (env == nullptr) {
        return 0;
    }
    const jbMatrix identity = Identity();
    env->LoadMatrix(&identity);
    const uint16_t priority = env->GetAttr()->m_priority;
    // Requests and seats add the same base, so they sort on one scale: a request of 3 and a seat
    // of 3 both get 130.
    SetPriority(env, r->priority + kBasePriority);
    const PassFlags old = Passes(env);
    const uint8_t on = old.p1 != 0 ? 1 : 0;
    SetPasses(env, on, on, 0);
    env->SetDrawMode2(kCharacterShading);
    env->LoadMatrix(matrix);
    o->Draw();
    env->SetDrawMode2(0);
    SetPriority(env, priority);
    SetPasses(env, old.p1, old.p1, old.p3);
    return 1;
}

// Results are combined with OR, so 1 means that at least one attachment was drawn. The queue is
// not emptied here; CChrMgr::DrawPost does that. Requests past the sixteenth are ignored.
int32_t ChrMgr_DrawAttachments(CChrMgr* m)
{
    int32_t drawn = 0;
    const int32_t remembered = DrawLayer_GetCurrentIndex();
    for (int32_t i = 0; i < m->m_iQueued && i < 16; i++) {
        const ChrAttachRequest& r = m->m_aQueue[i];
        jbMatrix matrix = r.matrix;
        HyObject* o = nullptr;
        // For a mask, set is the seat as well as the index into m_aMasks. One outside 0 to 3 fails
        // both tests and is skipped.
        if (r.kind == 1 && r.set >= 0 && r.set < 4) {
            if (const CChrAvatar* a = m->m_apAvatar[r.set]) {
                jbMatrix world;
                // Builds local offset times request times avatar world, then adds a quarter turn
                // about Y. Without an avatar in the seat the request's matrix is used as it came.
                jbMultiplyMatrixAB(&world, &r.matrix, &a->m_World);
                jbMultiplyMatrixAB(&matrix, &a->m_LocalOffset, &world);
                jbRotateMatrixY(&matrix, &matrix, kMaskTurn);
            }
            o = m->m_aMasks[r.set].instance;
        } else if (r.kind == 2) {
            o = ChrMgr_FindItem(r.set, r.fileIndex);
        } else {
            continue;
        }
        drawn |= ChrMgr_DrawAttachment(m, &r, &matrix, o);
    }
    DrawLayer_Select(remembered);
    // Makes the toon composite in DrawPost run for a frame in which attachments were drawn but no
    // seat was.
    if (drawn & 1) {
        m->m_iDrawn = 1;
    }
    return drawn;
}

// ==== [outline] ==========================================================================================

float ChrMgr_OutlineFactor(const CChrMgr* m, int32_t seat, const HyEnv* env)
{
    // A factor of 1.0 leaves the outline at full width. It is returned for an empty or invalid
    // seat, without a camera, with scaling off and for a field of view below 30 degrees.
    const CChrAvatar* a = seat >= 0 && seat < 4 ? m->m_apAvatar[seat] : nullptr;
    if (!m->m_iOutlineScaling || a == nullptr || env == nullptr || env->m_pCamera == nullptr) {
        return 1.0f;
    }
    const HyCamera* camera = env->m_pCamera;
    if (camera->GetFovy() < kNarrowFov) {
        return 1.0f;
    }
    const jbVector4* eye = camera->GetPosition();
    const float dx = eye->x - a->m_LocalOffset.m[12], dy = eye->y - a->m_LocalOffset.m[13];
    const float dz = eye->z - a->m_LocalOffset.m[14];
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    // The outline gets thinner with distance: at 105 or nearer the factor is 0.95, at 150 it is
    // 0.5, and from 160 on it stays at 0.4.
    return std::clamp((200.0f - d) / 100.0f, 0.4f, 0.95f);
}

// Overwrites position and texture coordinates but not z or colour, so the quad must have been
// filled by RectQuad first. A clip box from x = 256 to 768 becomes 192 to 576, with u from 0.25 to
// 0.75.
void ChrMgr_MemberFraming(const float clip[4], HyPrimVertex quad[4])
{
    const float x0 = std::clamp(clip[0] * kMemberScale, 0.0f, kMemberSize);
    const float x1 = std::clamp(clip[2] * kMemberScale, 0.0f, kMemberSize);
    const float y0 = std::clamp(clip[1], 0.0f, kMemberSize), y1 = std::clamp(clip[3], 0.0f, kMemberSize);
    const float xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
    for (int32_t i = 0; i < 4; i++) {
        quad[i].x = xs[i];
        quad[i].y = ys[i];
        quad[i].u = xs[i] / kMemberSize;
        quad[i].v = 1.0f - ys[i] / kMemberSize;
    }
}

namespace {

// The corners run along the y0 edge and then along the y1 edge. ChrMgr_MemberFraming replaces them
// by index and relies on this order. v falls from 1 to 0 as y grows.
void RectQuad(const uint16_t r[4], float z, HyPrimVertex quad[4])
{
    const float x0 = r[0], y0 = r[1], x1 = r[2], y1 = r[3];
    const HyPrimVertex q[4] = {{x0, y0, z, 0.0f, 1.0f, 0xFFFFFFFFu},
                               {x1, y0, z, 1.0f, 1.0f, 0xFFFFFFFFu},
                               {x0, y1, z, 0.0f, 0.0f, 0xFFFFFFFFu},
                               {x1, y1, z, 1.0f, 0.0f, 0xFFFFFFFFu}};
    std::copy(std::begin(q), std::end(q), quad);
}

// A composite quad's reach kept for its draw (see ChrToonReach).
const ChrToonReach* Reach(ChrToonReach* kept, const HyPrimVertex quad[4], const HyTexSetFile* gate, float reachU,
                          float reachV)
{
    *kept = ChrToon_Reach(quad, gate, reachU, reachV);
    // The pointer is handed on to HyPrimSetDrawBound, so the value lives in the renderer's
    // m_aReach and not on the stack.
    return kept;
}

// The quad is given in final coordinates, as the matrix is the identity. A null state, stage or
// reach leaves out the shader values, the second texture or the draw bound.
void DrawQuad(const HyPrimVertex quad[4], const HyTexSetFile* texture, const HyPrimShaderState* state,
              const HyTexSetFile* stage, const ChrToonReach* reach = nullptr)
{
    HyPrimBegin();
    HyPrimSetModeBitsHi(3);
    HyPrimSetModeBitsLo(0);
    HyPrimSetFormat(21, 0);
    HyPrimSetTexture(texture);
    if (state != nullptr) {
        HyPrimSetState(state);
    }
    HyPrimSetTexStage(stage != nullptr ? 1 : 0);
    if (stage != nullptr) {
        HyPrimSetTextureStage(stage, 0);
    }
    const jbMatrix identity = Identity();
    HyPrimAddVertices(quad, 4, 4, &identity);
    if (reach != nullptr) {
        HyPrimSetDrawBound(ChrToon_ReachBox, reach);
    }
    HyPrimEnd();
}

// Writes just the three values that depend on the outline factor. The depth values set by
// ChrMgr_UpdateOutlineUniforms stay in the program.
void WriteOffsets(HyPrimShaderState* r, const float values[CHR_OUTLINE_UNIFORMS])
{
    for (int32_t u : {CHR_OUTLINE_COORD_OFFSET_H, CHR_OUTLINE_COORD_OFFSET_V, CHR_OUTLINE_FRAME_ALPHA_OFFSET}) {
        r->floatValues[u] = values[u];
    }
}

// Seat s reads block s + 1, because block 0 holds the shared picture. PushAttr and PopAttr confine
// the raised priority to this quad.
void SeatOutlineQuad(const CChrMgr* m, CChrToonRenderer* t, int32_t s, HyEnv* env, const HyPrimVertex quad[4])
{
    const float b = ChrMgr_OutlineFactor(m, s, env);
    HyPrimShaderState* r = t->Program(s);
    ChrOutlineSeat& o = t->m_Outline[s];
    env->PushAttr();
    SetPriority(env, env->GetAttr()->m_priority + 10);
    const uint16_t* rect = t->m_aRect[s];
    // The offset is a fraction of the seat's picture: width 2 and factor 0.5 on a rectangle 400
    // wide give 0.0025. With an empty rectangle the value from ChrMgr_UpdateOutlineUniforms stays.
    if (rect[2] != rect[0]) {
        o.uniforms[CHR_OUTLINE_COORD_OFFSET_H] = b * o.widthX / float(rect[2] - rect[0]);
    }
    if (rect[3] != rect[1]) {
        o.uniforms[CHR_OUTLINE_COORD_OFFSET_V] = b * o.widthY / float(rect[3] - rect[1]);
    }
    o.uniforms[CHR_OUTLINE_FRAME_ALPHA_OFFSET] = b * o.alphaOffset;
    WriteOffsets(r, o.uniforms);
    const ChrToonReach* reach = Reach(&t->m_aReach[s + 1][0], quad, t->m_apTexture[s + 1][CHR_TOON_IDS],
                                      o.uniforms[CHR_OUTLINE_COORD_OFFSET_H], o.uniforms[CHR_OUTLINE_COORD_OFFSET_V]);
    DrawQuad(quad, t->m_apTexture[s + 1][CHR_TOON_DEPTH], r, t->m_apTexture[s + 1][CHR_TOON_IDS], reach);
    env->PopAttr();
}

// One quad covers the seats' common picture, so it uses seat 0's program and outline settings with
// the largest of the four factors.
void SharedOutlineQuad(const CChrMgr* m, CChrToonRenderer* t, HyEnv* env)
{
    env->PushAttr();
    SetPriority(env, env->GetAttr()->m_priority + 10);
    float b = 0.0f;
    for (int32_t s = 0; s < 4; s++) {
        b = std::max(b, ChrMgr_OutlineFactor(m, s, env));
    }
    HyPrimShaderState* r = t->Program(0);
    ChrOutlineSeat& o = t->m_Outline[0];
    if (t->m_iWidth != 0) {
        o.uniforms[CHR_OUTLINE_COORD_OFFSET_H] = o.widthX * b / float(t->m_iWidth);
    }
    if (t->m_iHeight != 0) {
        o.uniforms[CHR_OUTLINE_COORD_OFFSET_V] = o.widthY * b / float(t->m_iHeight);
    }
    o.uniforms[CHR_OUTLINE_FRAME_ALPHA_OFFSET] = o.alphaOffset * b;
    WriteOffsets(r, o.uniforms);
    const ChrToonReach* reach = Reach(&t->m_aReach[0][0], t->m_aQuad, t->m_apTexture[0][CHR_TOON_IDS],
                                      o.uniforms[CHR_OUTLINE_COORD_OFFSET_H], o.uniforms[CHR_OUTLINE_COORD_OFFSET_V]);
    DrawQuad(t->m_aQuad, t->m_apTexture[0][CHR_TOON_DEPTH], r, t->m_apTexture[0][CHR_TOON_IDS], reach);
    env->PopAttr();
}

} // namespace

// Has to run before OutlineComposite: it fills in unscaled offsets for the four seats, and the
// outline quads then replace them with scaled ones where they have a size to divide by.
void ChrMgr_UpdateOutlineUniforms(const CChrMgr* m, CChrToonRenderer* t)
{
    float w = 0, h = 0;
    RenderSize(&w, &h);
    for (int32_t s = 0; s < 4; s++) {
        ChrOutlineSeat& o = t->m_Outline[s];
        o.uniforms[CHR_OUTLINE_COORD_OFFSET_H] = w != 0.0f ? o.widthX / w : 0.0f;
        o.uniforms[CHR_OUTLINE_COORD_OFFSET_V] = h != 0.0f ? o.widthY / h : 0.0f;
        o.uniforms[CHR_OUTLINE_FRAME_ALPHA_OFFSET] = o.alphaOffset;
        // The fallback when the seat's bound layer has no camera. Without this one either, near
        // and far are both 1.
        const HyCamera* camera = CameraMgr_GetCamera(kDepthCamera);
        const HyEnv* env = DrawLayer_Get(m->m_aiBoundLayer[s]);
        if (env != nullptr && env->m_pCamera != nullptr) {
            camera = env->m_pCamera;
        }
        const float far = camera != nullptr ? camera->GetFar() : 1.0f;
        const float near = camera != nullptr ? camera->GetNear() : 1.0f;
        o.uniforms[CHR_OUTLINE_DEPTH_ZFAR] = far;
        // These are the terms that turn a perspective depth d back into a distance, VAL0 / (ZFAR -
        // d * VAL1). With near 10 and far 1000 they are 10000 and 990, so d = 0 gives 10 and d = 1
        // gives 1000.
        o.uniforms[CHR_OUTLINE_DEPTH_VAL0] = far * near;
        o.uniforms[CHR_OUTLINE_DEPTH_VAL1] = far - near;
        HyPrimShaderState& r = t->m_aProgram[s][t->m_iFrameMode];
        r.intValues[0] = t->m_aiSeatValue[s];
        std::copy(o.uniforms, o.uniforms + CHR_OUTLINE_UNIFORMS, r.floatValues);
    }
    t->m_Depth.intValues[0] = t->m_iCount;
}

namespace {

// Needs the m_iTopPriority that CChrMgr::Draw collected this frame. The per-seat mode lays two
// quads over each seat that was shown, the shared mode two quads over the common picture.
void OutlineComposite(CChrMgr* m, CChrToonRenderer* t)
{
    HyEnv* main = DrawLayer_Get(kMainLayer);
    if (main == nullptr) {
        return;
    }
    const uint16_t mainPriority = main->GetAttr()->m_priority;
    DrawLayer_Select(kMainLayer);
    // Puts the composite after the seats on the main layer. With a top of 127 the layer gets 137,
    // and the outline quad, which adds another 10, gets 147.
    SetPriority(main, m->m_iTopPriority + 10);
    main->GetAttr()->SetFlags(~0u, kOutlineFlag);
    const jbMatrix identity = Identity();
    main->LoadMatrix(&identity);
    if (m->m_iPerSeatLayer) {
        for (int32_t s = 0; s < 4; s++) {
            const CChrAvatar* a = m->m_apAvatar[s];
            // Only a seat drawn this frame: the block of another holds an old picture (or none yet).
            if (a == nullptr || !a->IsComplete() || !a->m_iActive || !m->m_aiVisible[s] || m->m_aiHidden[s] ||
                m->m_aiHidden2[s]) {
                continue;
            }
            HyEnv* raised = nullptr;
            uint16_t raisedPriority = 0;
            if (m->m_aiBound[s]) {
                const int32_t layer = m->m_aiBoundLayer[s];
                DrawLayer_Select(layer);
                HyEnv* env = layer != kMainLayer && layer != -1 ? DrawLayer_Get(layer) : nullptr;
                if (env != nullptr) {
                    raised = env;
                    raisedPriority = env->GetAttr()->m_priority;
                    SetPriority(env, m->m_iTopPriority + 10);
                    env->GetAttr()->SetFlags(~0u, kOutlineFlag);
                    env->LoadMatrix(&identity);
                }
            }
            HyPrimVertex quad[4];
            RectQuad(t->m_aRect[s], -1.0f, quad);
            if (raised != nullptr) {
                raised->UniqueAttr();
                raised->GetAttr()->SetFlags(~kOutlineFlag, 0);
                SetPriority(raised, raisedPriority);
            }
            // Replaces the seat's rectangle by the avatar's clip box, unless the machine role is
            // 1.
            if (m->m_iMemberFraming && SysInfo_GetMachineRole() != 1) {
                ChrMgr_MemberFraming(a->m_afClipBox, quad);
            }
            HyEnv* env = DrawLayer_Get(-1);
            // The textures are looked at only after this call, and each quad is left out when the
            // texture it tests is null.
            t->MakeBlock(s + 1);
            if (env != nullptr && t->m_apTexture[s + 1][CHR_TOON_DEPTH] != nullptr) {
                SeatOutlineQuad(m, t, s, env, quad);
            }
            if (env != nullptr && t->m_apTexture[s + 1][CHR_TOON_COLOURS] != nullptr) {
                env->PushAttr();
                // The second quad shows the colours through the depth program. It takes no outline
                // offset, so its reach is computed with 0.
                DrawQuad(quad, t->m_apTexture[s + 1][CHR_TOON_DEPTH], &t->m_Depth,
                         t->m_apTexture[s + 1][CHR_TOON_COLOURS],
                         Reach(&t->m_aReach[s + 1][1], quad, t->m_apTexture[s + 1][CHR_TOON_COLOURS], 0.0f, 0.0f));
                env->PopAttr();
            }
        }
    } else if (HyEnv* env = DrawLayer_Get(-1)) {
        // Block 0 and the renderer's own m_aQuad serve the picture that the seats share.
        t->MakeBlock(0);
        if (t->m_apTexture[0][CHR_TOON_DEPTH] != nullptr) {
            SharedOutlineQuad(m, t, env);
        }
        if (t->m_apTexture[0][CHR_TOON_COLOURS] != nullptr) {
            DrawQuad(t->m_aQuad, t->m_apTexture[0][CHR_TOON_DEPTH], &t->m_Depth, t->m_apTexture[0][CHR_TOON_COLOURS],
                     Reach(&t->m_aReach[0][1], t->m_aQuad, t->m_apTexture[0][CHR_TOON_COLOURS], 0.0f, 0.0f));
        }
    }
    main->UniqueAttr();
    main->GetAttr()->SetFlags(~kOutlineFlag, 0);
    SetPriority(main, mainPriority);
}

} // namespace

// ==== [split] ============================================================================================

namespace {

void FullQuad(float x0, float y0, float x1, float y1, float z, HyPrimVertex quad[4])
{
    const HyPrimVertex q[4] = {{x0, y0, z, 0.0f, 1.0f, 0xFFFFFFFFu},
                               {x1, y0, z, 1.0f, 1.0f, 0xFFFFFFFFu},
                               {x0, y1, z, 0.0f, 0.0f, 0xFFFFFFFFu},
                               {x1, y1, z, 1.0f, 0.0f, 0xFFFFFFFFu}};
    std::copy(std::begin(q), std::end(q), quad);
}

// Layer from's target copied into layer to (drawn last there).
void CopyStep(int32_t from, int32_t to, const HyPrimVertex quad[4])
{
    // Changes the selected layer; ChrMgr_ScreenComposite selects the remembered one again after
    // its last step.
    HyEnv* env = DrawLayer_Select(to);
    if (env == nullptr) {
        return;
    }
    SetPriority(env, 0xFFFF);
    const jbMatrix identity = Identity();
    env->LoadMatrix(&identity);
    DrawQuad(quad, DrawLayer_GetTexture(from), nullptr, nullptr);
}

// Layer from's target laid over layer to at draw priority 1, writing depth in every pass.
void FinalStep(int32_t from, int32_t to, const HyPrimVertex quad[4])
{
    HyEnv* env = DrawLayer_Select(to);
    if (env == nullptr) {
        return;
    }
    env->UniqueAttr();
    HyAttr* a = env->GetAttr();
    a->SetFlags(~0u, kFinalFlag);
    // As with PassFlags, the middle value is not kept, and it is restored from the first.
    const uint8_t b89 = a->m_depthTestOn[0], b91 = a->m_depthTestOn[2];
    const PassFlags old = Passes(env);
    a->m_depthTestOn[0] = a->m_depthTestOn[1] = a->m_depthTestOn[2] = 0;
    SetPasses(env, 1, 1, 1);
    const uint16_t priority = env->GetAttr()->m_priority;
    // Lower priorities are drawn earlier, so the copied picture lies beneath the seats on that
    // layer, whose priorities start from a base of 127.
    SetPriority(env, 1);
    // A copy, because the identity loaded below would otherwise overwrite the matrix to be
    // restored.
    const jbMatrix kept = *env->GetMatrix();
    const jbMatrix identity = Identity();
    env->LoadMatrix(&identity);
    DrawQuad(quad, DrawLayer_GetTexture(from), nullptr, nullptr);
    env->LoadMatrix(&kept);
    SetPriority(env, priority);
    env->UniqueAttr();
    // Fetched again after UniqueAttr(), which may have given the layer another attribute block
    // than the one held since the start.
    a = env->GetAttr();
    a->SetFlags(~kFinalFlag, 0);
    a->m_depthTestOn[0] = a->m_depthTestOn[1] = b89;
    a->m_depthTestOn[2] = b91;
    SetPasses(env, old.p1, old.p1, old.p3);
}

} // namespace

// Returns the split mode that was carried out, or 0 when the mode is another one or a source
// picture is missing. A picture goes through an intermediate layer: CopyStep fills it, and
// FinalStep reads it into the visible one.
int32_t ChrMgr_ScreenComposite()
{
    const int32_t mode = DrawLayer_GetSplitMode();
    float w = 0, h = 0;
    RenderSize(&w, &h);
    HyPrimVertex full[4], fullBack[4];
    FullQuad(0, 0, w, h, -9999.01f, full);
    FullQuad(0, 0, w, h, -9998.01f, fullBack);
    const int32_t remembered = DrawLayer_GetCurrentIndex();
    int32_t done = 0;
    if (mode == 1 && DrawLayer_GetTexture(44) != nullptr) {
        CopyStep(44, 46, full);
        FinalStep(46, 49, full);
        done = 1;
    } else if (mode == 2 && DrawLayer_GetTexture(45) != nullptr && DrawLayer_GetTexture(5) != nullptr) {
        // Mode 2 puts two pictures side by side. Each passes through a 512 by 512 square, whatever
        // the render size, and is then stretched over its half.
        HyPrimVertex a[4], b[4], left[4], right[4];
        FullQuad(0, 0, 512, 512, -9999.01f, a);
        FullQuad(0, 0, 512, 512, -9998.01f, b);
        // Rounded down to a whole pixel and used for both halves, so they meet without a gap: a
        // width of 1365 gives 0 to 682 and 682 to 1365.
        const float half = float(int32_t(w) / 2);
        FullQuad(0, 0, half, h, -9999.01f, left);
        FullQuad(half, 0, w, h, -9999.01f, right);
        CopyStep(45, 46, a);
        CopyStep(5, 6, b);
        FinalStep(46, 49, left);
        FinalStep(6, 7, right);
        done = 2;
    } else if (mode == 3 && DrawLayer_GetTexture(44) != nullptr && DrawLayer_GetTexture(5) != nullptr) {
        CopyStep(44, 46, full);
        CopyStep(5, 51, fullBack);
        FinalStep(46, 49, full);
        FinalStep(51, 7, full);
        done = 3;
    }
    DrawLayer_Select(remembered);
    return done;
}

// ==== [slots] ============================================================================================

void CChrMgr::Draw()
{
    // Comes first so that the avatars below are drawn with this frame's cameras.
    SyncCameras(this);
    m_iTopPriority = kBasePriority;
    m_iDrawn = 0;
    bool active = false;
    for (int32_t s = 0; s < 4; s++) {
        CChrAvatar* a = m_apAvatar[s];
        if (a == nullptr) {
            continue;
        }
        // Counted before the visibility test, so an active avatar that is hidden still counts.
        active = active || a->m_iActive != 0;
        if (m_aiHidden[s] || m_aiHidden2[s] || !m_aiVisible[s]) {
            continue;
        }
        const int32_t layer = m_aiBound[s] ? m_aiBoundLayer[s] : kMainLayer;
        HyEnv* env = DrawLayer_Select(layer);
        if (env == nullptr) {
            continue;
        }
        const uint16_t saved = env->GetAttr()->m_priority;
        const int32_t priority = m_aiPriority[s] + kBasePriority;
        SetPriority(env, priority);
        // The highest seat priority of the frame, which OutlineComposite uses to place its quads
        // above the seats.
        m_iTopPriority = std::max(priority, m_iTopPriority);
        // Lights the seat's own layer and the two off-screen layers its parts may go to, the
        // shared 0 and the seat's s + 1.
        for (int32_t lit : {layer, 0, s + 1}) {
            LightSet_Apply(lit, kSeatLightSets[s]);
        }
        ChrMgr_DrawAvatar(this, a, 1);
        SetPriority(env, saved);
        m_iDrawn = 1;
    }
    // m_iDrawn is set above even for an avatar that ChrMgr_DrawAvatar refused. Without an active
    // avatar there is no picture to compose, so it is taken back.
    if (!active) {
        m_iDrawn = 0;
    }
}

void CChrMgr::DrawPost()
{
    // Has to come before m_iDrawn is tested, since a drawn attachment can set it.
    ChrMgr_DrawAttachments(this);
    CChrToonRenderer* toon = ChrToon_Get();
    if (m_iDrawn && toon != nullptr) {
        ChrMgr_UpdateOutlineUniforms(this, toon);
        if (m_iOutline) {
            OutlineComposite(this, toon);
        }
    }
    // Emptied whether or not anything was drawn, so a mask or item has to be queued again for the
    // next frame.
    m_iQueued = 0;
    ChrMgr_ScreenComposite();
    if (GeneralBar_GetPartState(13) == 1) {
        const GeneralBarParam zero = {};
        GeneralBar_SendCommand(13, 2, &zero);
    }
}
