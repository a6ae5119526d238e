// modelnode.cpp -- the model node: attachment, posing, the shader flag words and the draw
//
// [attach] resources by tag   [bones] bone matrices   [draw] pose, flag words, draw paths
// [settings] program-wide flags and the post-draw hook
#include "anim/objects/modelnode.h"

#include <cmath>
#include <cstring>

#include "anim/core/layerroot.h"
#include "anim/draw/animdraw.h"
#include "anim/objects/animchunk.h"
#include "anim/objects/animshader.h"
#include "anim/objects/animtexture.h"
#include "anim/objects/modelrenderer.h"
#include "graphics/hyenv.h"
#include "graphicscore/jbcopy.h"
#include "graphicscore/jbmesh.h"
#include "graphicscore/jbmorph.h"
#include "graphicscore/jbmotion.h"
#include "graphicscore/jbnode.h"

#include <GL/gl.h>

namespace {

// ---- [settings] ------------------------------------------------------------------------------
constexpr uint32_t kDefaultFirst = 0x10000;
uint32_t g_first = kDefaultFirst;
uint32_t g_second = 0;
AnimModelPostDrawFn g_postDraw = nullptr;
void* g_postDrawArg = nullptr;
AnimModelEnvFn g_envSource = nullptr;

// Shader flag bits the node composes.
constexpr uint32_t kSecondSkinning = 0x2;
constexpr uint32_t kSecondOverride0 = 0x4000000; // << stage
constexpr uint32_t kFirstDepthPass = 0x40;
constexpr uint32_t kFirstShading1 = 0x20000000;
constexpr uint32_t kFirstShading2 = 0x40000000;
constexpr uint32_t kFirstFog = 0x4000000;
constexpr uint32_t kFirstUVOffset = 0x10000000;
constexpr uint32_t kFirstColour = 0x100000 | 0x800000;
constexpr uint32_t kFirstBlend = 0x2000000;
constexpr uint32_t kMeshKindAll = 0x300;
// The size query, initMaterialWork and applyMaterial must all receive this same mask, so that the
// work buffer is sized, filled and updated for the same selection.
constexpr uint32_t kMaterialMask = 1023;
constexpr int32_t kFogSlots = 20;
constexpr uint32_t kModelSkinned = 0x10;

// CSpriteBase flags the per-mesh hook turns into GL state.
constexpr uint32_t kNoAlphaWrite = 0x04, kNoDepthWrite = 0x10, kNoDepthTest = 0x40;
// If none of these bits is set in m_renderFlags, Draw installs no hook and has no write state to
// restore.
constexpr uint32_t kWriteFlags = kNoAlphaWrite | kNoDepthWrite | kNoDepthTest;
// MeshHook receives only the draw context, so Draw passes the node's flags through this variable
// and must set it before installing the hook.
uint32_t g_hookFlags = 0;

// Runs the renderer's default setup first and then switches off the writes and tests the node does
// not want; in the other order the default setup could overwrite these masks. The state stays
// changed until Draw calls restoreWrites.
int MeshHook(jbDrawContext* ctx)
{
    const int r = AnimModel_GetRenderer()->defaultMeshSetup(ctx);
    if (g_hookFlags & kNoAlphaWrite) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    }
    if (g_hookFlags & kNoDepthTest) {
        glDisable(GL_DEPTH_TEST);
    }
    if (g_hookFlags & kNoDepthWrite) {
        glDepthMask(GL_FALSE);
    }
    return r;
}

// Leaves a complete environment even when it returns 0: everything zero and an identity view, or
// the camera's view if there is one. Draw ignores the return value and uses the contents either
// way.
int32_t DefaultEnv(AnimModelEnv* out)
{
    *out = AnimModelEnv{};
    AnimMatrix_Identity(&out->view);
    if (CAnimCamera* camera = Anim_GetCurrentCamera()) {
        out->view = *AnimCamera_GetViewMatrix(camera);
    }
    HyEnv* env = HyGetCurrentEnv();
    if (!env) {
        return 0;
    }
    // The environment does not carry its depth passes, shading mode and fog level yet: those stay 0.
    out->selector = env->GetDrawMode2();
    out->extra = static_cast<uint32_t>(env->GetDrawMode3());
    out->culling = env->GetDrawFlag();
    // The 64-bit mode is split so that its low half is tested against the first flag word and its
    // high half against the second: 0x0000000200000040 gives mask[0] = 0x40 and mask[1] = 0x2.
    out->mask[0] = static_cast<uint32_t>(env->GetDrawMode1());
    out->mask[1] = static_cast<uint32_t>(env->GetDrawMode1() >> 32);
    return 1;
}

// A null motion counts as ending at frame 0, so attaching null as the first motion still gives a
// defined blend start frame.
float EndFrame(const void* motion) { return motion ? static_cast<const jbMotion*>(motion)->end : 0.0f; }

// A count the arrays were sized by; counts from a file beyond this were not given arrays.
int32_t Count(int32_t n) { return n > 0 && n < 0x100000 ? n : 0; }

} // namespace

// A custom source must fill every field Draw reads, even when it returns 0, because Draw passes an
// uninitialised structure and does not check the result.
void AnimModel_SetEnvSource(AnimModelEnvFn fn) { g_envSource = fn; }
int32_t AnimModel_GetEnv(AnimModelEnv* out) { return g_envSource ? g_envSource(out) : DefaultEnv(out); }

void AnimModel_SetDrawFlags(uint32_t first, uint32_t second)
{
    g_first = first;
    g_second = second;
}
// Draw starts from copies of these words and adds the node's own bits to the copies, so what one
// node composes does not leak into the next.
void AnimModel_SetDrawFlagBits(uint32_t first, uint32_t second)
{
    g_first |= first;
    g_second |= second;
}
// Clearing a bit here does not stop a node from adding it again for its own draw; the fog bit, for
// example, returns whenever the environment's fog level is not 0.
void AnimModel_ClearDrawFlagBits(uint32_t first, uint32_t second)
{
    g_first &= ~first;
    g_second &= ~second;
}
void AnimModel_ResetDrawFlags() { AnimModel_SetDrawFlags(kDefaultFirst, 0); }
// The widening cast must come before the shift, since shifting a 32-bit value by 32 is undefined.
// With first = 0x10000 and second = 0x2 the result is 0x200010000.
uint64_t AnimModel_GetDrawFlags() { return uint64_t(g_second) << 32 | g_first; }

int32_t AnimModel_GetShaderLevel()
{
    switch (g_first & 0x30000) {
    case 0x10000: return 1;
    case 0x20000: return 2;
    case 0x30000: return 3;
    default: return 0;
    }
}

void AnimModel_SetShaderLevel(int32_t n)
{
    // Both level bits are cleared first so that a lower level can replace a higher one; n of 0 or
    // less leaves them clear.
    g_first &= ~0x30000u;
    if (n >= 1) {
        g_first |= 0x10000;
    }
    if (n >= 2) {
        g_first |= 0x20000;
    }
}

// A null function turns the hook off. The argument is stored as given and must stay valid for as
// long as the hook is set.
void AnimModel_SetPostDrawHook(AnimModelPostDrawFn fn, void* argument)
{
    g_postDraw = fn;
    g_postDrawArg = argument;
}

// ---- [attach] ----------------------------------------------------------------------------------

CAnimModelNode::CAnimModelNode()
{
    m_tag = ANIM_TAG_SBOB;
    m_drawMode = 2;
    AnimMatrix_Identity(&m_drawMatrix);
    // The number of override slots comes from the renderer at construction and stays fixed for the
    // node's life, so the renderer must be available before a node is created.
    m_overrideCount = Count(AnimModel_GetRenderer()->overrideCount());
    if (m_overrideCount > 0) {
        m_pOverrides = static_cast<AnimBoneOverride*>(Anim_Alloc(uint32_t(m_overrideCount) * sizeof(AnimBoneOverride)));
        if (m_pOverrides) {
            // Zeroed slots have inUse = 0, so no bone is overridden until SetBoneOverride fills a
            // slot.
            std::memset(m_pOverrides, 0, uint32_t(m_overrideCount) * sizeof(AnimBoneOverride));
        } else {
            // With a count of 0 the setters reject every index and the loop in Draw does not touch
            // the missing array.
            m_overrideCount = 0;
        }
    }
    AnimModel_GetRenderer()->resetRecord(&m_record);
}

CAnimModelNode::~CAnimModelNode() { FreeOwned(); }

// Frees only what the node allocated. The pose, matrix and flag arrays taken from the model
// resource are left alone, and material work and state are freed only when their ownership marks
// are set, because they may belong to the resource too.
void CAnimModelNode::FreeOwned()
{
    // Takes the pointer by reference so that it is null afterwards, which makes a repeated release
    // harmless.
    auto release = [](auto*& p) {
        if (p) {
            Anim_Free(p);
        }
        p = nullptr;
    };
    if (m_ownsMaterialState) {
        release(m_pMaterialState);
    }
    if (m_ownsMaterialWork) {
        release(m_pMaterialWork);
    }
    release(m_pShapeWork);
    // m_pOwnList was set up inside this block and therefore has no free of its own.
    release(m_pOwnListBlock);
    // The buffers of each instance go before the two arrays that hold their addresses.
    for (int32_t i = 0; i < m_instanceCount; ++i) {
        release(m_ppInstancePalettes[i]);
        release(m_ppInstanceFlags[i]);
    }
    release(m_ppInstancePalettes);
    release(m_ppInstanceFlags);
    m_instanceCount = 0;
    release(m_pOverrides);
}

// Dispatches on the resource's tag. The result 1 means the tag was recognised, not that everything
// was bound: AttachMaterial, for instance, may give up without a model. Attach the model first,
// since shape motions and materials build their work from it.
int32_t CAnimModelNode::AttachResource(CAnimResource* resource)
{
    if (!resource) {
        return 0;
    }
    const AnimModelRenderer* r = AnimModel_GetRenderer();
    switch (resource->m_tag) {
    case ANIM_TAG_JXOB: {
        auto* res = static_cast<CAnimModelRes*>(resource);
        m_pModelObject = resource;
        m_pModel = res->m_pModel;
        m_pMaterial = res->m_pMaterial;
        m_pBoneNames = res->m_pNodeNames;
        // These arrays are borrowed from the model resource, which must outlive the node. Nodes
        // attached to the same resource share them, so Pose overwrites what another node left
        // there.
        m_pPose = static_cast<jbNodePose*>(res->m_pUnit48[0]);
        m_pCurrentPose = static_cast<jbNodePose*>(res->m_pUnit48[1]);
        m_pPreviousPose = static_cast<jbNodePose*>(res->m_pUnit48[2]);
        m_pWorld = static_cast<jbMatrix*>(res->m_pUnit64);
        m_pPalette = static_cast<jbMatrix*>(res->m_pMatrices[0]);
        m_pLocal = static_cast<jbMatrix*>(res->m_pMatrices[1]);
        m_pWork = static_cast<jbMatrix*>(res->m_pMatrices[2]);
        m_pNodeFlags = static_cast<uint32_t*>(res->m_pUnit4);
        m_pMaterialWork = res->m_pMaterialData;
        m_pMaterialState = static_cast<float*>(res->m_pMaterialSlots);
        if (m_pModel) {
            r->prepareRecord(&m_record, m_pModel);
        }
        return 1;
    }
    case ANIM_TAG_JXMO: {
        const auto* res = static_cast<const CAnimMotionRes*>(resource);
        AttachMotion(res->m_pMotion, res->m_kind);
        return 1;
    }
    case ANIM_TAG_TEX: AttachTextures(static_cast<CAnimTextureSet*>(resource)->m_pList); return 1;
    case ANIM_TAG_JXMT: AttachMaterial(resource); return 1;
    default: return 0;
    }
}

// Modes 1 and 2 fill the material and shape slots; every other mode goes to slot 0, the motion of
// the bones. Replacing the motion in slot 0 keeps the old one and its current frame as the source
// of a blend, while attaching the same motion again leaves that blend source unchanged.
void CAnimModelNode::AttachMotion(const void* motion, int32_t mode)
{
    m_motionMode = mode;
    if (mode == 1 || mode == 2) {
        m_pMotion[mode] = motion;
    } else if (motion != m_pMotion[0]) {
        if (m_pPreviousMotion) {
            m_pPreviousMotion = m_pMotion[0];
            m_blendStartFrame = m_partFrames[0];
        } else {
            // The first motion has nothing to blend from, so it becomes its own predecessor, held
            // at its end frame. If motion A is attached and then B while part frame 0 is 12, the
            // blend source is A at frame 12.
            m_pPreviousMotion = motion;
            m_blendStartFrame = EndFrame(motion);
        }
        m_pMotion[0] = motion;
    }
    // Shape work is created once, for a non-null shape motion on a node that already has its
    // model. A shape motion attached before the model gets no work here, and Pose and Draw then
    // pass over it.
    if (mode != 2 || m_pShapeWork || !m_pModel || !motion) {
        return;
    }
    const AnimModelRenderer* r = AnimModel_GetRenderer();
    const int32_t bytes = r->shapeWorkSize(m_pModel, motion);
    m_pShapeWork = bytes > 0 ? Anim_Alloc(uint32_t(bytes)) : nullptr;
    if (!m_pShapeWork) {
        return;
    }
    r->initShapeWork(m_pShapeWork, m_pModel, motion);
    AnimStdShader_BuildVariants(static_cast<const jbModel*>(m_pShapeWork));
    AnimStdShader_RebuildFromNamedData();
}

void CAnimModelNode::AttachTextures(jbTexList* list)
{
    // Compares the pointer only. A list whose count has changed in place is not noticed, so the
    // private copy keeps its old size.
    if (list == m_pSourceList) {
        return;
    }
    if (m_pOwnListBlock) {
        Anim_Free(m_pOwnListBlock);
        m_pOwnListBlock = nullptr;
    }
    m_pOwnList = nullptr;
    m_pSourceList = list;
    // Without a private list Draw uses the source list as it is, whatever image index is set.
    if (!list || list->count <= 0 || list->count > 0x10000) {
        return;
    }
    m_pOwnListBlock = Anim_Alloc(uint32_t(jbTexListSize(list->count)));
    if (m_pOwnListBlock) {
        jbInitTexList(&m_pOwnList, list->count, m_pOwnListBlock);
    }
}

void CAnimModelNode::AttachMaterial(CAnimResource* resource)
{
    // A material needs a model object, and the first one stays: a model that brought its own
    // material ignores a later one.
    if (m_pMaterial || !m_pModelObject) {
        return;
    }
    auto* object = static_cast<CAnimModelRes*>(m_pModelObject);
    // The material's work is built over the file's model: a private copy the object made is dropped.
    if (object->m_pFileModel && object->m_pModel != object->m_pFileModel && !object->m_borrowed) {
        if (object->m_pModel) {
            jbReleaseModelBuffers(object->m_pModel);
            Anim_Free(object->m_pModel);
        }
        object->m_pModel = object->m_pFileModel;
    }
    // Read again from the object because the block above may have freed the copy m_pModel pointed
    // to.
    m_pModel = object->m_pModel;
    if (!m_pModel) {
        return;
    }
    AnimStdShader_BuildVariants(m_pModel);
    m_pMaterial = static_cast<CAnimMaterialRes*>(resource)->m_pMaterial;
    if (!m_pMaterial) {
        return;
    }
    const AnimModelRenderer* r = AnimModel_GetRenderer();
    const int32_t bytes = r->materialWorkSize(m_pModel, m_pMaterial, kMaterialMask);
    // One float of state per morph target. A material with 0 targets is accepted with null state,
    // and Pose then skips its animation.
    const int32_t entries = Count(static_cast<const jbMorphSet*>(m_pMaterial)->targetCount);
    void* work = bytes > 0 ? Anim_Alloc(uint32_t(bytes)) : nullptr;
    void* state = entries > 0 ? Anim_Alloc(uint32_t(entries) * 4u) : nullptr;
    if (!work || (entries > 0 && !state)) {
        // Without both the material cannot be animated: the node stays as it was drawn before.
        if (work) {
            Anim_Free(work);
        }
        if (state) {
            Anim_Free(state);
        }
        m_pMaterial = nullptr;
        return;
    }
    if (state) {
        std::memset(state, 0, uint32_t(entries) * 4u);
    }
    m_pMaterialWork = work;
    m_pMaterialState = static_cast<float*>(state);
    // The marks tell these buffers from the ones borrowed in AttachResource, so that FreeOwned
    // releases them.
    m_ownsMaterialWork = 1;
    m_ownsMaterialState = state ? 1 : 0;
    r->initMaterialWork(m_pMaterialWork, m_pModel, m_pMaterial, kMaterialMask);
    AnimStdShader_RebuildFromNamedData();
}

// ---- [bones] ------------------------------------------------------------------------------------

int32_t CAnimModelNode::BoneMatrix(AnimMatrix* out, int32_t bone)
{
    if (!m_pModel || bone < 0 || bone >= m_pModel->nodeCount) {
        return 0;
    }
    const AnimModelRenderer* r = AnimModel_GetRenderer();
    if (m_pMotion[0]) {
        r->boneFromMotion(out, m_pModel, bone, m_pMotion[0], m_partFrames[0]);
    } else {
        r->boneRest(out, m_pModel, bone);
    }
    return 1;
}

// External bones replace the computed ones entirely, even without a model. Their array carries no
// length, so the caller must provide an entry for every index that will be asked for.
int32_t CAnimCharaModelNode::BoneMatrix(AnimMatrix* out, int32_t bone)
{
    if (bone > 5000 || bone < 0) {
        return 0;
    }
    if (m_pExternalBones) {
        *out = m_pExternalBones[bone];
        return 1;
    }
    return CAnimModelNode::BoneMatrix(out, bone);
}

int32_t CAnimModelNode::GetPartMatrix(AnimMatrix* out, int32_t bone) { return BoneMatrix(out, bone); }

// The bone is applied first and the given matrix after it, the same order in which Draw combines
// view and node matrix. On failure out is not written.
int32_t CAnimModelNode::GetPartWorldMatrix(AnimMatrix* out, const AnimMatrix* matrix, int32_t bone)
{
    AnimMatrix t;
    if (!BoneMatrix(&t, bone)) {
        return 0;
    }
    AnimMatrix_Multiply(out, matrix, &t);
    return 1;
}

namespace {
// A name reference of the scene data: the address of the name's text.
const char* NameOf(uint32_t name) { return reinterpret_cast<const char*>(static_cast<uintptr_t>(name)); }
} // namespace

// A name that is not found gives a negative index and falls back to bone 0, so the caller receives
// that bone's matrix rather than a failure.
int32_t CAnimModelNode::GetPartMatrixByName(AnimMatrix* out, uint32_t name)
{
    const int32_t bone = AnimModel_GetRenderer()->boneIndex(m_pBoneNames, NameOf(name));
    return BoneMatrix(out, bone < 0 ? 0 : bone);
}

int32_t CAnimModelNode::GetPartWorldMatrixByName(AnimMatrix* out, const AnimMatrix* matrix, uint32_t name)
{
    const int32_t bone = AnimModel_GetRenderer()->boneIndex(m_pBoneNames, NameOf(name));
    return GetPartWorldMatrix(out, matrix, bone < 0 ? 0 : bone);
}

// Carries the position only, without the bone's rotation. An invalid bone or a missing model gives
// the plain identity and still returns 1.
int32_t CAnimModelNode::GetBoneOffset(AnimMatrix* out, int32_t bone, float frame)
{
    jbVector p = {0, 0, 0};
    if (m_pModel && bone >= 0 && bone < m_pModel->nodeCount) {
        AnimModel_GetRenderer()->bonePosition(&p, m_pModel, bone, m_pMotion[0], frame);
    }
    AnimMatrix_Identity(out);
    out->m[12] = p.x;
    out->m[13] = p.y;
    out->m[14] = p.z;
    return 1;
}

// Measures to the node's origin, the translation in elements 12 to 14, and not to the model's
// bounds. Differences of 3, 4 and 0 give 5.
float CAnimModelNode::GetCameraDistance(const CAnimCamera* camera)
{
    if (!camera) {
        return 0.0f;
    }
    const float dx = camera->m_position.x - m_matrix.m[12], dy = camera->m_position.y - m_matrix.m[13],
                dz = camera->m_position.z - m_matrix.m[14];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Takes the centre of the model's bounds through the node matrix and a freshly computed view
// matrix. The view looks along negative z, so the sign is turned: an eye z of -12 gives depth 12,
// while +3 lies behind the camera and gives 0.
float CAnimModelNode::GetViewDepth(const CAnimCamera* camera)
{
    if (!camera || !m_pModel) {
        return 0.0f;
    }
    AnimMatrix view;
    AnimCamera_ComputeViewMatrix(camera, &view);
    const AnimVec ref = {m_pModel->boundCentre[0], m_pModel->boundCentre[1], m_pModel->boundCentre[2]};
    AnimVec world, eye;
    AnimMatrix_TransformPoint(&world, &m_matrix, &ref);
    AnimMatrix_TransformPoint(&eye, &view, &world);
    return -eye.z > 0.0f ? -eye.z : 0.0f;
}

// ---- texture offsets, frames, blend, overrides -----------------------------------------------------

void CAnimModelNode::SetUVOffset(uint32_t stage, float u, float v)
{
    if (stage > 8) {
        return;
    }
    for (uint32_t i = 0; i < 8; ++i) {
        if (stage == 0 || stage == i + 1) {
            m_uvOffset[i][0] = u;
            m_uvOffset[i][1] = v;
        }
    }
    m_uvOffsetSet = 1;
}

void CAnimModelNode::AddUVOffset(uint32_t stage, float du, float dv)
{
    if (stage > 8) {
        return;
    }
    for (uint32_t i = 0; i < 8; ++i) {
        if (stage == 0 || stage == i + 1) {
            m_uvOffset[i][0] += du;
            m_uvOffset[i][1] += dv;
        }
    }
    m_uvOffsetSet = 1;
}

// BeginUpdate calls this, so offsets set before it are gone and must be set again to show in the
// next draw. Zeroing the array also makes AddUVOffset start again from 0.
int32_t CAnimModelNode::ClearTexOffsets()
{
    const int32_t was = m_uvOffsetSet;
    if (was) {
        std::memset(m_uvOffset, 0, sizeof(m_uvOffset));
        m_uvOffsetSet = 0;
    }
    return was;
}

// Part 0 is the frame of the bone motion, 1 of the material motion and 2 of the shape motion;
// other parts are ignored.
void CAnimModelNode::SetPartFrame(int32_t part, float frame)
{
    if (part >= 0 && part < 3) {
        m_partFrames[part] = frame;
    }
}

float CAnimModelNode::GetFrame(int32_t part) { return part >= 0 && part < 3 ? m_partFrames[part] : 0.0f; }

// Only the weight enters the pose blend. The frame of the previous motion comes from
// m_blendStartFrame, which AttachMotion sets.
void CAnimModelNode::SetBlend(float start, float weight)
{
    m_values[0] = start;
    m_values[1] = weight;
}

// Texture 0 removes the override, because Draw treats a zero entry as none.
void CAnimModelNode::SetTextureOverride(int32_t stage, uint32_t texture)
{
    if (stage >= 0 && stage < 6) {
        m_textureOverride[stage] = texture;
    }
}

// The slot stays in use, and its rotation is sent again in every draw that gets past the mask
// test.
void CAnimModelNode::SetBoneOverride(int32_t index, const float q[4])
{
    if (index < 0 || index >= m_overrideCount || !m_pOverrides) {
        return;
    }
    m_pOverrides[index].inUse = 1;
    std::memcpy(m_pOverrides[index].quaternion, q, sizeof(float) * 4);
}

void CAnimModelNode::SetBoneOverride(int32_t index, float x, float y, float z, float w)
{
    const float q[4] = {x, y, z, w};
    SetBoneOverride(index, q);
}

// Gives every instance its own palette and node flags, because each is placed by its own matrix
// while sharing one pose. For 3 instances of a model with 20 skin matrices and 30 nodes that is
// three palettes of 1280 bytes and three flag arrays of 120. An existing set is not resized; a
// second call returns 0.
uint32_t CAnimModelNode::AllocInstances(int32_t count, const AnimMatrix* matrices)
{
    if (m_ppInstancePalettes || m_ppInstanceFlags || count <= 0 || count > 0x10000 || !m_pModel) {
        return 0;
    }
    const uint32_t bones = uint32_t(Count(m_pModel->skinMatrixCount)), nodes = uint32_t(Count(m_pModel->nodeCount));
    const uint32_t n = uint32_t(count);
    m_ppInstancePalettes = static_cast<jbMatrix**>(Anim_Alloc(n * 4u));
    m_ppInstanceFlags = static_cast<uint32_t**>(Anim_Alloc(n * 4u));
    bool ok = m_ppInstancePalettes && m_ppInstanceFlags;
    if (ok) {
        // Cleared before the count is set, so that the cleanup below can tell the entries the loop
        // never reached from allocated ones.
        std::memset(m_ppInstancePalettes, 0, n * 4u);
        std::memset(m_ppInstanceFlags, 0, n * 4u);
        m_instanceCount = count;
        for (uint32_t i = 0; i < n && ok; ++i) {
            m_ppInstancePalettes[i] = static_cast<jbMatrix*>(Anim_Alloc(bones > 0 ? bones * 64u : 64u));
            m_ppInstanceFlags[i] = static_cast<uint32_t*>(Anim_Alloc(nodes > 0 ? nodes * 4u : 4u));
            ok = m_ppInstancePalettes[i] && m_ppInstanceFlags[i];
        }
    }
    if (!ok) {
        // A partial set would draw instances without buffers: give everything back.
        for (int32_t i = 0; i < m_instanceCount; ++i) {
            if (m_ppInstancePalettes[i]) {
                Anim_Free(m_ppInstancePalettes[i]);
            }
            if (m_ppInstanceFlags[i]) {
                Anim_Free(m_ppInstanceFlags[i]);
            }
        }
        if (m_ppInstancePalettes) {
            Anim_Free(m_ppInstancePalettes);
        }
        if (m_ppInstanceFlags) {
            Anim_Free(m_ppInstanceFlags);
        }
        m_ppInstancePalettes = nullptr;
        m_ppInstanceFlags = nullptr;
        m_instanceCount = 0;
        return 0;
    }
    // The matrices are not copied: the caller must keep count of them alive for as long as the
    // node is drawn, and may move the instances by changing them in place.
    m_pInstanceMatrices = matrices;
    return 1;
}

// ---- [draw] ---------------------------------------------------------------------------------------

bool CAnimModelNode::HasBuffers() const
{
    const bool nodes =
        Count(m_pModel->nodeCount) == 0 || (m_pPose && m_pCurrentPose && m_pPreviousPose && m_pWorld && m_pNodeFlags);
    const bool bones = Count(m_pModel->skinMatrixCount) == 0 || (m_pPalette && m_pLocal);
    return nodes && bones;
}

// Runs in a fixed order: the local pose, then material and shape work, then world matrices from
// the pose, and last the palette from the world matrices. Each later matrix step reads what the
// earlier one wrote.
void CAnimModelNode::Pose(const AnimModelEnv& env, const AnimMatrix& modelview)
{
    const AnimModelRenderer* r = AnimModel_GetRenderer();
    const int32_t nodes = m_pModel->nodeCount;
    if (!m_pMotion[0]) {
        // Without a bone motion the rest pose is used, and blending is not considered even if its
        // flag is set.
        r->restPose(m_pPose, m_pModel);
    } else if ((m_renderFlags & 0x2000000) && m_pPreviousMotion) {
        r->motionPose(m_pCurrentPose, m_pModel, m_pMotion[0], m_partFrames[0]);
        r->motionPose(m_pPreviousPose, m_pModel, m_pPreviousMotion, m_blendStartFrame);
        // Both motions are evaluated into separate arrays and combined into m_pPose, which the
        // steps below read whichever branch was taken.
        r->blendPoses(m_pPose, m_pPreviousPose, m_pCurrentPose, nodes, m_values[1]);
    } else {
        r->motionPose(m_pPose, m_pModel, m_pMotion[0], m_partFrames[0]);
    }
    if (m_pMotion[1] && m_pMaterial && m_pMaterialWork && m_pMaterialState) {
        r->materialMotion(m_pMaterialState, m_pMaterial, m_pMotion[1], m_partFrames[1]);
        r->applyMaterial(m_pMaterialWork, m_pModel, m_pMaterial, m_pMaterialState, kMaterialMask);
    }
    if (m_pMotion[2] && m_pShapeWork) {
        r->evalShape(m_pShapeWork, m_pModel, m_pMotion[2], m_partFrames[2]);
    }
    r->poseToWorld(m_pLocal, m_pWorld, m_pModel, m_pPose);
    r->palette(m_pPalette, m_pModel, m_pWorld, &modelview);
    // Only nodes without a bone motion are culled. The result goes into the node flags, which Draw
    // must therefore clear before calling Pose and not after.
    if (!m_pMotion[0] && env.culling) {
        r->cullNodes(m_pNodeFlags, m_pModel, m_pWorld, &modelview);
    }
}

void CAnimModelNode::Draw(uint32_t kind)
{
    if (!m_pModel || !HasBuffers()) {
        return;
    }
    AnimModelEnv env;
    AnimModel_GetEnv(&env);
    // In the depth pass a node with a bone motion is drawn unless option 0 is set, and one without
    // is skipped unless option 1 is set.
    if (env.depthPass && !((m_pMotion[0] && m_depthOptions[0] == 0) || m_depthOptions[1])) {
        return;
    }
    const AnimModelRenderer* r = AnimModel_GetRenderer();
    m_shaderFlags = m_secondFlags = 0;
    // Kinds 1 and 2 split the full set: 5 and 2 together are 7, the value for any other kind. With
    // kMeshKindAll added later, kind 1 becomes 0x305.
    uint32_t meshKind = kind == 1 ? 5 : kind == 2 ? 2 : 7;
    m_drawMatrix = m_matrix;
    AnimMatrix modelview;
    AnimMatrix_Multiply(&modelview, &env.view, &m_matrix);
    r->clearNodeFlags(m_pNodeFlags, m_pModel);
    Pose(env, modelview);

    // Image index 1 and above: the node's own list, entry 0 replaced by the chosen entry (an index
    // past the list keeps entry 0).
    jbTexList* list = m_pSourceList;
    if (m_index >= 1 && m_pSourceList && m_pOwnList) {
        const int32_t n = m_pSourceList->count;
        // Copied anew in each draw, which restores entry 0 after an earlier choice and leaves the
        // shared source list unchanged. The private list was sized when the source was attached,
        // so the source's count must not grow afterwards.
        std::memcpy(m_pOwnList->entries, m_pSourceList->entries, sizeof(jbTexListEntry) * uint32_t(n));
        m_pOwnList->entries[0] = m_pSourceList->entries[m_index < n ? m_index : 0];
        list = m_pOwnList;
    }
    r->setTexList(list);

    const uint32_t writes = m_renderFlags & kWriteFlags;
    g_hookFlags = writes;
    r->setPreDrawHook(writes ? MeshHook : nullptr);

    // The skinning bit is left out as soon as a material motion or shape work exists, even if the
    // model is marked as skinned.
    uint32_t second = (m_pModel->flags & kModelSkinned) && !m_pMotion[1] && !m_pShapeWork ? kSecondSkinning : 0;
    second |= g_second;
    uint32_t first = g_first;
    for (int32_t k = 0; k < 6; ++k) {
        if (m_textureOverride[k]) {
            second |= kSecondOverride0 << k;
            r->setOverrideTexture(k, m_textureOverride[k]);
        }
    }
    // Tested before the selector, fog, shading and colour bits are added, so the masks meet only
    // the program-wide bits, the skinning bit and the texture overrides. No mesh has been drawn at
    // this point, hence endDraw without restoreWrites.
    if ((first & env.mask[0]) || (second & env.mask[1])) {
        r->endDraw();
        return;
    }
    for (int32_t i = 0; i < m_overrideCount; ++i) {
        if (m_pOverrides[i].inUse) {
            r->setBoneOverride(i, m_pOverrides[i].quaternion);
        }
    }
    // The two selectors are merged and neither wins: 0x01 from the node and 0x02 from the
    // environment give 3 << 2 = 0xC. The 7-bit limit keeps them within bits 2 to 8, clear of the
    // skinning bit below and the override bits above.
    second |= (m_shaderSelector & 0x7F) << 2 | (env.selector & 0x7F) << 2;
    first |= env.extra & 0x60;
    if (env.depthPass) {
        first |= env.depthBits[0] | kFirstDepthPass;
        second |= env.depthBits[1];
        // The offset stays in force until it is reset after the draw, so no return may be added
        // between the two calls.
        r->setPolygonOffset(1, env.offsetFactor, env.offsetUnits);
    } else if (!(writes & kNoDepthWrite) && !m_depthOptions[2]) {
        first |= env.shadingMode == 1 ? kFirstShading1 : env.shadingMode == 2 ? kFirstShading2 : 0;
    }
    if (env.fogLevel != 0.0f) {
        first |= kFirstFog;
        for (int32_t i = 0; i < kFogSlots; ++i) {
            r->setFog(i, env.fogLevel);
        }
    }
    if (m_uvOffsetSet) {
        first |= kFirstUVOffset;
        for (int32_t i = 0; i < 8; ++i) {
            r->setUVOffset(i, m_uvOffset[i][0], m_uvOffset[i][1]);
        }
    } else {
        // Takes the bit out even if the program-wide word carries it, since this node has sent no
        // offsets for it.
        first &= ~kFirstUVOffset;
    }
    if (m_renderFlags & 0x02) {
        first |= kFirstColour;
        r->setNodeColour(m_colour);
    }
    if (m_renderFlags & 0x20) {
        first |= kFirstBlend;
        // Modes 4 and 6 choose blend mode 1, mode 5 chooses 2 and the rest 0, including the
        // constructor's mode 2.
        r->setBlendMode(m_drawMode == 6 || m_drawMode == 4 ? 1 : m_drawMode == 5 ? 2 : 0);
    }
    meshKind |= kMeshKindAll;
    m_shaderFlags = first;
    m_secondFlags = second;

    if (m_instanceCount > 0) {
        // The world matrices from Pose serve all instances; only the view and instance matrix
        // differ. The node's own matrix plays no part in their placement, and its culling result
        // is not carried into their flags.
        for (int32_t i = 0; i < m_instanceCount; ++i) {
            AnimMatrix placed;
            AnimMatrix_Multiply(&placed, &env.view, &m_pInstanceMatrices[i]);
            r->palette(m_ppInstancePalettes[i], m_pModel, m_pWorld, &placed);
            r->clearNodeFlags(m_ppInstanceFlags[i], m_pModel);
        }
        r->drawInstances(m_pModel, m_ppInstancePalettes, m_ppInstanceFlags, m_instanceCount, meshKind, first, second);
    } else {
        r->resetRecord(&m_record);
        // Material work takes precedence over shape work, and the plain model is drawn when
        // neither has both its motion and its buffer.
        if (m_pMotion[1] && m_pMaterialWork) {
            r->drawMaterial(m_pMaterialWork, m_pPalette, m_pNodeFlags, meshKind, first, second);
        } else if (m_pMotion[2] && m_pShapeWork) {
            r->drawShape(m_pShapeWork, m_pPalette, m_pNodeFlags, meshKind, first, second);
        } else {
            r->drawMesh(m_pModel, m_pPalette, m_pNodeFlags, meshKind, first, second);
        }
        r->flushRecord(&m_record);
    }
    if (env.depthPass) {
        r->setPolygonOffset(0, 0.0f, 0.0f);
    }
    // Called before the write state is restored and the draw is ended, so the hook still runs
    // inside this node's draw. Instanced draws do not call it.
    if (m_instanceCount == 0 && g_postDraw) {
        g_postDraw(this, g_postDrawArg);
    }
    if (writes) {
        r->restoreWrites(writes);
    }
    r->endDraw();
    AnimDraw_Invalidate();
}

// The record is not read; the caller receives a new, empty node and owns it.
CSpriteBase* AnimModelNode_Create(const AnimNodeRecord*) { return new CAnimModelNode(); }
uint32_t AnimModelNode_Kind() { return 0; }
