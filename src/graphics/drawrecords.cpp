// drawrecords.cpp -- object draw records at flush: the primitive callback that walks an object's
// record chain and the fourteen draw routines that pose, morph, skin and draw one record
//
// The records, pass selection, routine choice and instance orders are the graphics core's
// (graphicscore/jbrecord.h); the walk lives here because every step of it calls the model
// services of this library, which already builds on the core.
//
//   jbDrawRecords ........ per record: pass bits, texture offsets, extra textures, exclusion, routine
//   Usable ............... what each routine needs of a record; a record without it is refused
//   DrawPosed ............ the eight routines that pose into the record's own pose buffer
//   DrawQueued ........... the two routines over the pose evaluated when the object was queued
//   jbDrawModelInstances . one matrix set per instance, culled and sorted by depth
#include "framework/heap/vqheap.h"
#include "graphics/hyobjects.h"
#include "graphics/hyresource.h"
#include "graphics/hytexunit.h"
#include "graphicscore/jbmaterial.h"
#include "graphicscore/jbstate.h"
#include "graphicscore/jbtraverse.h"
#include "graphicscore/jbview.h"
#include "host/log/invariant.h"
#include "host/log/vqlog.h"

namespace {

constexpr uint32_t kHighKeepBelowExtra = 0x03FFFFFF; // bits 26-31: extra textures 0-5 in use
constexpr int kExtraTextureBit = 26;
constexpr int kExtraTextures = 6;
constexpr int kTexOffsetPairs = 20;
constexpr uint32_t kHighShaderSkinning = 0x2;
constexpr uint32_t kModelShaderSkinned = 0x10;
constexpr uint32_t kUserHidden = 0x4;
constexpr uint32_t kBindPoseMorph = 0x31;
constexpr uint32_t kBindPoseModel = 0x11;

// The texture set of the record being drawn, and the unit of its texture index.
HyTexture* g_texSet = nullptr;
int32_t g_texIndex = -1;

HyModel* ModelOf(const jbDrawRecord* r) { return static_cast<HyModel*>(r->model); }
HyModelData* DataOf(const jbDrawRecord* r) { return ModelOf(r)->GetData(); }
const jbMotion* MotionData(const void* motion)
{
    return motion ? static_cast<const HyMotion*>(motion)->GetData() : nullptr;
}
// Words 6 and 7 hold a motion pose or resource; what is drawn is its morph work set.
HyMorph* MorphOf(void* resource) { return resource ? static_cast<HyMotionResource*>(resource)->GetMorph() : nullptr; }

void SetHighBits(uint32_t bits) { jbSetStateFlags(~0u, ~0u, 0, bits); }
void ClearHighBits(uint32_t bits) { jbSetStateFlags(~0u, ~bits, 0, 0); }
void ClearExtraTextureBits() { jbSetStateFlags(~0u, kHighKeepBelowExtra, 0, 0); }

bool VisTestOn()
{
    const HyEnv* env = HyGetCurrentEnv();
    return HyGetVisTestMode() != 0 && env && env->GetDrawFlag() != 0;
}

// ---- what a routine needs of its record -------------------------------------------------------------

enum Need : uint32_t {
    kNeedPose = 1 << 0,      // word 52, one entry per model node
    kNeedQueued = 1 << 1,    // word 67, one entry per model node
    kNeedMorph = 1 << 2,     // word 6 with a work copy
    kNeedAnimMorph = 1 << 3, // word 7 with a work copy
    kNeedMatrices = 1 << 4,  // word 70
};

const char* PoseFault(const jbPoseBuffer* pose, const jbModel* model)
{
    if (!pose) {
        return "no pose buffer";
    }
    if (pose->nodeCount < model->nodeCount || !pose->world || !pose->skin || !pose->drawFlags || !pose->userFlags) {
        return "pose buffer does not fit the model";
    }
    return nullptr;
}

const char* MorphFault(void* resource) { return MorphOf(resource) ? nullptr : "no morph work set"; }

// Null when the record has what the routine needs, else what it lacks.
const char* Fault(const jbDrawRecord* r, uint32_t needs)
{
    const jbModel* model = DataOf(r)->object;
    const char* fault = nullptr;
    if (!fault && (needs & kNeedPose)) {
        fault = PoseFault(r->pose, model);
    }
    if (!fault && (needs & kNeedQueued)) {
        fault = PoseFault(r->queuedPose, model);
    }
    if (!fault && (needs & kNeedMorph)) {
        fault = MorphFault(r->motionPose);
    }
    if (!fault && (needs & kNeedAnimMorph)) {
        fault = MorphFault(r->motionResource);
    }
    if (!fault && (needs & kNeedMatrices) && !r->instanceMatrices) {
        fault = "no instance matrices";
    }
    return fault;
}

bool HasLoadedModel(const jbDrawRecord* r)
{
    return r->model && ModelOf(r)->GetData() && ModelOf(r)->GetData()->object;
}

// Records come from the object draws; one that cannot be drawn is left out of the frame.
bool Usable(const jbDrawRecord* r, jbDrawRoutine routine, uint32_t needs)
{
    const char* fault = HasLoadedModel(r) ? Fault(r, needs) : "no loaded model";
    if (fault) {
        VqLogError("draw record %p: %s refused: %s\n", static_cast<const void*>(r), jbDrawRoutineName(routine), fault);
        return false;
    }
    return true;
}

void Prologue()
{
    if (g_texSet) {
        HyBindTexList(g_texSet);
        if (HyTexUnit* unit = g_texSet->GetUnit(g_texIndex)) {
            unit->Touch(1);
        }
    }
    jbApplyState();
}

// Every node drawn except those the game hides.
void ResetNodeDrawFlags(jbPoseBuffer* pose, int32_t nodeCount)
{
    for (int32_t i = 0; i < nodeCount; ++i) {
        pose->drawFlags[i] = (pose->userFlags[i] & kUserHidden) ? 1u : 0u;
    }
}

void ApplyNodeFlagOverride(const HyModelData* data, jbPoseBuffer* pose)
{
    const int32_t n = data->object->nodeCount;
    if (data->overrideFirst != -1) {
        for (int32_t i = data->overrideFirst; i <= data->overrideLast; ++i) {
            if (i >= 0 && i < n) {
                pose->drawFlags[i] = data->overrideValue;
            }
        }
    }
    if (data->overrideSingle >= 0 && data->overrideSingle < n) {
        pose->drawFlags[data->overrideSingle] = 1;
    }
}

// ---- routines that pose into the record's pose buffer ------------------------------------------------

enum class Pose { Blend, Motion, Rest };
enum class Drawn { Model, Morph, AnimMorph, Static };

struct PosedRoutine {
    jbDrawRoutine routine;
    Pose pose;
    Drawn drawn;
    uint32_t bindPoseHook; // options of the bind-pose visibility walk, 0: none
    bool hookOnlyWithTest; // the walk runs only while visibility tests are on
};

constexpr PosedRoutine kPosed[] = {
    {jbDrawRoutine::MorphBlend, Pose::Blend, Drawn::Morph, 0, false},
    {jbDrawRoutine::MorphMotion, Pose::Motion, Drawn::Morph, 0, false},
    {jbDrawRoutine::MorphRest, Pose::Rest, Drawn::Morph, kBindPoseMorph, false},
    {jbDrawRoutine::AnimMorphBlend, Pose::Blend, Drawn::AnimMorph, 0, false},
    {jbDrawRoutine::AnimMorphMotion, Pose::Motion, Drawn::AnimMorph, 0, false},
    {jbDrawRoutine::AnimMorphRest, Pose::Rest, Drawn::AnimMorph, kBindPoseMorph, true},
    {jbDrawRoutine::ModelBlend, Pose::Blend, Drawn::Model, 0, false},
    {jbDrawRoutine::ModelMotion, Pose::Motion, Drawn::Model, 0, false},
    {jbDrawRoutine::ModelRest, Pose::Rest, Drawn::Static, kBindPoseModel, true},
};

const PosedRoutine& Posed(jbDrawRoutine routine)
{
    for (const PosedRoutine& row : kPosed) {
        if (row.routine == routine) {
            return row;
        }
    }
    WZ_INVARIANT(false, "a draw routine without a row in the posed-routine table");
    return kPosed[0];
}

uint32_t NeedsOf(Drawn drawn)
{
    switch (drawn) {
    case Drawn::Morph: return kNeedPose | kNeedMorph;
    case Drawn::AnimMorph: return kNeedPose | kNeedAnimMorph;
    default: return kNeedPose;
    }
}

void DrawPosed(jbDrawRecord* r, const jbMatrix* mv, jbDrawRoutine routine)
{
    const PosedRoutine& row = Posed(routine);
    if (!Usable(r, routine, NeedsOf(row.drawn))) {
        return;
    }
    const HyModelData* data = DataOf(r);
    const jbModel* model = data->object;
    jbPoseBuffer* pose = r->pose;
    const bool isStatic = row.drawn == Drawn::Static;
    HyMorph* set = row.drawn == Drawn::Morph       ? MorphOf(r->motionPose)
                   : row.drawn == Drawn::AnimMorph ? MorphOf(r->motionResource)
                                                   : nullptr;

    if (isStatic && VisTestOn() && jbCullBoundsAtRest(model, mv) == 1) {
        return; // the whole model lies outside the view
    }
    Prologue();
    if (!isStatic && (model->flags & kModelShaderSkinned)) {
        SetHighBits(kHighShaderSkinning);
    }
    switch (row.pose) {
    case Pose::Blend:
        HyComposeBlend(data, nullptr, mv, MotionData(r->blendMotion), r->blendFrame, MotionData(r->motion), r->frame,
                       r->blendWeight, pose);
        break;
    case Pose::Motion: HyComposeMotion(data, nullptr, mv, MotionData(r->motion), r->frame, pose); break;
    case Pose::Rest: HyComposeRest(data, nullptr, mv, pose); break;
    }
    if (row.drawn == Drawn::Morph) {
        HyMorphApply(data, set);
    } else if (row.drawn == Drawn::AnimMorph) {
        HyAnimMorphApply(data, set, r->animMorphFrame);
    }
    jbDeformCopy* deform = set ? set->deform : r->deform;
    if (!isStatic) {
        HyPrepareSecondObject(data, pose, deform);
    }
    if (HyObjectInPass(data)) {
        ResetNodeDrawFlags(pose, model->nodeCount);
    }
    if (row.bindPoseHook && (!row.hookOnlyWithTest || VisTestOn())) {
        jbTraverseNodesBindPose(pose->drawFlags, model, mv, row.bindPoseHook);
    }
    switch (row.drawn) {
    case Drawn::Model: HyDrawModelPass(data, pose, deform); break;
    case Drawn::Morph: HyDrawMorphWeights(data, set, pose, deform); break;
    case Drawn::AnimMorph: HyDrawMorph(data, set, pose, deform); break;
    case Drawn::Static:
        HyDrawObjectPass(data, pose, mv);
        return; // the static path leaves the state flag pair as it found it
    }
    ClearHighBits(kHighShaderSkinning);
}

// ---- routines over the pose evaluated when the object was queued ------------------------------------

void DrawQueued(jbDrawRecord* r, const jbMatrix* mv, bool animMorph)
{
    const jbDrawRoutine routine = animMorph ? jbDrawRoutine::AnimMorphQueued : jbDrawRoutine::ModelQueued;
    if (!Usable(r, routine, kNeedQueued | (animMorph ? kNeedAnimMorph : 0u))) {
        return;
    }
    const HyModelData* data = DataOf(r);
    const jbModel* model = data->object;
    jbPoseBuffer* pose = r->queuedPose;
    HyMorph* set = animMorph ? MorphOf(r->motionResource) : nullptr;

    Prologue();
    if (HyObjectInPass(data)) {
        ResetNodeDrawFlags(pose, model->nodeCount);
        jbMakeSkinMatrices(pose->skin, model, pose->world, mv);
        ApplyNodeFlagOverride(data, pose);
    }
    if (set) {
        HyAnimMorphApply(data, set, r->animMorphFrame);
    }
    if (model->flags & kModelShaderSkinned) {
        SetHighBits(kHighShaderSkinning);
    }
    // Drawn directly: the queue-time pose has no deform copy to skin.
    if (set) {
        HyDrawMorph(data, set, pose, nullptr);
    } else {
        HyDrawModelPass(data, pose, nullptr);
    }
    ClearHighBits(kHighShaderSkinning);
}

// ---- the routine table --------------------------------------------------------------------------------

using RoutineFn = void (*)(jbDrawRecord*, const jbMatrix*);

// In jbDrawRoutine order.
constexpr RoutineFn kRoutines[] = {
    jbDrawRecordNone,      jbDrawMorphBlend,      jbDrawMorphMotion,   jbDrawMorphRest,   jbDrawAnimMorphQueued,
    jbDrawAnimMorphBlend,  jbDrawAnimMorphMotion, jbDrawAnimMorphRest, jbDrawModelQueued, jbDrawModelInstances,
    jbDrawModelAtMatrices, jbDrawModelBlend,      jbDrawModelMotion,   jbDrawModelRest,
};
static_assert(sizeof kRoutines / sizeof kRoutines[0] == static_cast<size_t>(jbDrawRoutine::ModelRest) + 1);

// Texture slots 0-5 of the record into the material state as extra textures; the high-word bits
// that say so. Draw mode 0 slots hold texture units, the other modes raw GL texture names.
uint32_t SetExtraTextures(const jbDrawRecord* r)
{
    uint32_t bits = 0;
    for (int s = 0; s < kExtraTextures; ++s) {
        void* slot = r->textureSlots[s];
        if (!slot) {
            continue;
        }
        uint32_t name = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(slot));
        if (r->drawMode == 0) {
            const jbTexListEntry* info = static_cast<const HyTexUnit*>(slot)->GetInfo();
            name = info ? info->name : 0;
        }
        jbSetExtraTexture(s, name);
        bits |= 1u << (kExtraTextureBit + s);
    }
    return bits;
}

bool Excluded(const HyEnv* env)
{
    if (!env) {
        return false;
    }
    const jbStateFlags f = HyGetStateFlags();
    // Draw mode 1: the high-word state bits (extra textures) this environment does not draw.
    const uint64_t ex = env->GetDrawMode1();
    return ((f.low & uint32_t(ex)) | (f.high & uint32_t(ex >> 32))) != 0;
}

void DrawRecord(jbDrawRecord* r, uint32_t objectState, HyEnv* env, uint8_t pass, const jbMatrix* mv)
{
    if (!HasLoadedModel(r)) {
        VqLogError("draw record %p refused: no loaded model\n", static_cast<const void*>(r));
        return;
    }
    const uint32_t bits = jbRecordPassBits(objectState, DataOf(r)->object->flags, pass);
    if (bits == 0) {
        return;
    }
    HySetDrawWordA(~7u, bits);
    for (int i = 0; i < kTexOffsetPairs; ++i) {
        jbSetTexOffsetPair(i, r->offsetU[i], r->offsetV[i]);
    }
    g_texSet = static_cast<HyTexture*>(r->textureSet);
    g_texIndex = r->texIndex;
    jbSetStateFlags(~0u, kHighKeepBelowExtra, 0, SetExtraTextures(r));
    if (Excluded(env)) {
        ClearExtraTextureBits();
        return;
    }
    HySetObjectDrawWord(r->passFilter != 0);
    kRoutines[static_cast<int>(jbChooseDrawRoutine(r))](r, mv);
    ClearExtraTextureBits();
}

// Instance matrix sets are k matrices each (k = the model object's node count, or the model's
// skin-matrix count when larger, so that every skin slot has room).
int32_t SetSize(const jbDrawRecord* r)
{
    const int32_t nodes = ModelOf(r)->GetNodeCount();
    const int32_t slots = DataOf(r)->object->skinMatrixCount;
    return nodes > slots ? nodes : slots;
}

} // namespace

void jbRebindDrawTexList()
{
    if (g_texSet) {
        HyBindTexList(g_texSet);
    }
}

void jbDrawRecords(HyPrimNode* node, HyEnv* env, uint32_t pass)
{
    const uint32_t saved = HyGetDrawWordA();
    const uint32_t objectState = node->m_pAttr ? node->m_pAttr->m_uFlags : 0;
    const jbMatrix* modelview = node->DrawMatrix();
    for (auto* r = static_cast<jbDrawRecord*>(node->m_userData); r; r = r->next) {
        DrawRecord(r, objectState, env, static_cast<uint8_t>(pass), modelview);
    }
    HySetDrawWordA(0, saved);
}

void jbDrawMorphBlend(jbDrawRecord* r, const jbMatrix* mv) { DrawPosed(r, mv, jbDrawRoutine::MorphBlend); }
void jbDrawMorphMotion(jbDrawRecord* r, const jbMatrix* mv) { DrawPosed(r, mv, jbDrawRoutine::MorphMotion); }
void jbDrawMorphRest(jbDrawRecord* r, const jbMatrix* mv) { DrawPosed(r, mv, jbDrawRoutine::MorphRest); }
void jbDrawAnimMorphBlend(jbDrawRecord* r, const jbMatrix* mv) { DrawPosed(r, mv, jbDrawRoutine::AnimMorphBlend); }
void jbDrawAnimMorphMotion(jbDrawRecord* r, const jbMatrix* mv) { DrawPosed(r, mv, jbDrawRoutine::AnimMorphMotion); }
void jbDrawAnimMorphRest(jbDrawRecord* r, const jbMatrix* mv) { DrawPosed(r, mv, jbDrawRoutine::AnimMorphRest); }
void jbDrawModelBlend(jbDrawRecord* r, const jbMatrix* mv) { DrawPosed(r, mv, jbDrawRoutine::ModelBlend); }
void jbDrawModelMotion(jbDrawRecord* r, const jbMatrix* mv) { DrawPosed(r, mv, jbDrawRoutine::ModelMotion); }
void jbDrawModelRest(jbDrawRecord* r, const jbMatrix* mv) { DrawPosed(r, mv, jbDrawRoutine::ModelRest); }
void jbDrawAnimMorphQueued(jbDrawRecord* r, const jbMatrix* mv) { DrawQueued(r, mv, true); }
void jbDrawModelQueued(jbDrawRecord* r, const jbMatrix* mv) { DrawQueued(r, mv, false); }
void jbDrawRecordNone(jbDrawRecord* /*record*/, const jbMatrix* /*modelview*/) {}

void jbDrawModelAtMatrices(jbDrawRecord* r, const jbMatrix* mv)
{
    if (!Usable(r, jbDrawRoutine::ModelAtMatrices, kNeedMatrices)) {
        return;
    }
    Prologue();
    HyDrawWithViewMatrices(DataOf(r), mv, r->instanceMatrices, r->instanceCount);
}

void jbDrawModelInstances(jbDrawRecord* r, const jbMatrix* mv)
{
    if (!Usable(r, jbDrawRoutine::ModelInstances, kNeedMatrices)) {
        return;
    }
    const int32_t n = r->instanceCount;
    if (n <= 0) {
        return;
    }
    const HyModelData* data = DataOf(r);
    const jbModel* model = data->object;
    const int32_t k = SetSize(r);
    // The sets, then the walk's matrix stack (tree depth + 1 <= node count + 1 entries).
    const uint64_t bytes =
        (static_cast<uint64_t>(k) * static_cast<uint64_t>(n) + static_cast<uint64_t>(k) + 1) * sizeof(jbMatrix);
    auto* area =
        bytes <= 0xFFFFFFFFu ? static_cast<jbMatrix*>(VqHeapAllocAlign(static_cast<uint32_t>(bytes), 16)) : nullptr;
    auto* sets = static_cast<const jbMatrix**>(VqHeapAlloc(static_cast<uint32_t>(n) * sizeof(jbMatrix*)));
    if (!area || !sets) {
        VqHeapFree(area);
        VqHeapFree(sets);
        return;
    }
    jbMatrixStack stack;
    jbInitMatrixStack(&stack, area + static_cast<size_t>(k) * static_cast<size_t>(n), k + 1);

    Prologue();
    const bool cull = VisTestOn();
    void* const* motions = r->instanceMotions;
    for (int32_t i = 0; i < n; ++i) {
        void* own = motions ? motions[i] : nullptr;
        sets[i] = nullptr;
        if (!own && !r->instanceFrames) {
            continue; // neither a motion of its own nor a frame: left out
        }
        const jbMotion* motion = MotionData(own ? own : r->motion);
        const float frame = r->instanceFrames ? r->instanceFrames[i] : 0.0f;
        jbMatrix view;
        jbMultiplyMatrix(&view, &r->instanceMatrices[i], mv);
        jbMatrix* set = area + static_cast<size_t>(i) * static_cast<size_t>(k);
        // A missing or node-less motion leaves the instance at rest rather than undefined.
        if (!motion || !jbTraverseNodesMotion(set, nullptr, model, motion, frame, &view, &stack, 0)) {
            jbTraverseNodesRest(set, nullptr, model, &view, &stack, 0);
        }
        const jbVector centre = {set[0].m[12], set[0].m[13], set[0].m[14]};
        jbMatrix identity;
        jbIdentityMatrix(&identity);
        if (cull && jbCullSphere(&centre, model->boundRadius, &identity) == kJbCullOutside) {
            continue;
        }
        sets[i] = set;
    }
    jbSortInstances(sets, n, HyGetDrawWordA());
    if (model->flags & kModelShaderSkinned) {
        SetHighBits(kHighShaderSkinning);
    }
    HyDrawWithMatrices(data, sets, n);
    ClearHighBits(kHighShaderSkinning);
    VqHeapFree(area);
    VqHeapFree(sets);
}
