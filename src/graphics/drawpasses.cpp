// drawpasses.cpp -- the model draw passes of the object draw records: the pass filter, the poses
// the graphics core composes (blended, from a motion, at rest), morphs, processor skinning, the
// draws through the core's draw loops and their statistics
#include "graphics/hyobjects.h"

#include "framework/heap/vqheap.h"
#include "graphicscore/jbskin.h"

namespace {

int32_t g_visTest = 0;
// The vector belongs to the caller and must outlive the recording; null means that nothing is
// recorded.
std::vector<HyDrawCall>* g_trace = nullptr;

// With this bit in the high state word, the deform copy is neither updated nor drawn, and all
// groups go through the main draw loop.
constexpr uint32_t kHighShaderSkinning = 0x2;

// Appends a call with the current draw word and returns it for the caller to fill in, or null when
// no recorder is set. The pointer goes into the vector, so it holds only until the next call is
// recorded.
HyDrawCall* Record(const char* service, const jbModel* model)
{
    if (!g_trace) {
        return nullptr;
    }
    HyDrawCall call{};
    call.service = service;
    call.model = model;
    call.drawControl = HyGetDrawWordA();
    g_trace->push_back(call);
    return &g_trace->back();
}

// The state flag pair ORed with the draw bits of the environment being rendered: draw mode 2 (0-127)
// and the 64-bit draw mode 3.
jbStateFlags DrawFlags()
{
    // Mode 3 is split over the two words: 0x200000001 sets bit 0 of the low word and bit 1 of the
    // high word, which is kHighShaderSkinning. With no environment rendering, the state flags are
    // used alone.
    jbStateFlags f = HyGetStateFlags();
    if (const HyEnv* env = HyGetRenderingEnv()) {
        const uint64_t mode3 = env->GetDrawMode3();
        f.low |= env->GetDrawMode2() | uint32_t(mode3);
        f.high |= uint32_t(mode3 >> 32);
    }
    return f;
}

// World matrices into the pose buffer are already relative to the modelview; then skin matrices,
// multiplied by the base when one is given.
void FinishPose(const jbModel* model, const jbMatrix* base, jbPoseBuffer* pose)
{
    jbMakeSkinMatrices(pose->skin, model, pose->world, nullptr);
    // The product is written over its own source. Only the skin matrices take the base; the world
    // matrices stay as evaluated.
    if (base) {
        jbMultiplyMatrixArrayB(pose->skin, base, pose->skin, model->skinMatrixCount);
    }
}

HyDrawCall* RecordPose(const char* service, const jbModel* model, const jbMatrix* modelview, jbPoseBuffer* pose)
{
    HyDrawCall* call = Record(service, model);
    if (call) {
        // The pose is kept as a pointer, so the trace shows its later contents, while the
        // modelview is copied.
        call->pose = pose;
        call->modelview = *modelview;
    }
    return call;
}

// One draw through the main loop, or, with a deform copy that the processor skinned, the rigid
// groups of the model and then the copy's skinned groups.
void DrawPosed(const char* service, const jbModel* drawn, const jbPoseBuffer* pose, const jbDeformCopy* deform)
{
    const jbStateFlags f = DrawFlags();
    const uint32_t control = HyGetDrawWordA();
    // One record stands for the whole draw, even when it is split into two calls below.
    if (HyDrawCall* call = Record(service, drawn)) {
        call->pose = pose;
        call->deform = deform;
        call->skin = pose->skin;
        call->nodeFlags = pose->drawFlags;
        call->flags = f;
    }
    if (!deform || (f.high & kHighShaderSkinning)) {
        jbDrawModelMeshes(drawn, pose->skin, pose->drawFlags, control, f.low, f.high);
        HyAddObjectStats(drawn, pose->drawFlags, control, 1);
        return;
    }
    // The rigid groups from the model, the skinned ones from the copy the processor deformed.
    jbDrawModelMeshes(drawn, pose->skin, pose->drawFlags, control & ~0x200u, f.low, f.high);
    // Each call loses the bit of the other's groups: a control of 0x300 reaches the model as 0x100
    // and the copy as 0x200, so no group is drawn twice.
    jbDrawDeformCopy(deform, nullptr, pose->drawFlags, control & ~0x100u, f.low, f.high);
    // Counted once with the unmasked control, so a split draw gives the same statistics as a
    // single one.
    HyAddObjectStats(drawn, pose->drawFlags, control, 1);
}

void AddStats(const jbDrawStats& s, int32_t repeat)
{
    for (int32_t i = 0; i < repeat; ++i) {
        HyAddStats(&s);
    }
}

} // namespace

int32_t HyGetVisTestMode() { return g_visTest; }
void HySetVisTestMode(int32_t mode) { g_visTest = mode; }

int32_t HyObjectInPass(const HyModelData* model)
{
    if (HyGetFirstPassWord() != 0 || HyGetObjectDrawWord() == 0) {
        return 1;
    }
    // Each of the low three bits set in the model's flags must also be set in the draw word. Flags
    // 5 with word 1 leave bit 4 missing and give 0; with word 7 they give 1, as do flags without
    // any of these bits.
    return (~HyGetDrawWordA() & model->object->flags & 7) == 0 ? 1 : 0;
}

void HyComposeBlend(const HyModelData* model, const jbMatrix* base, const jbMatrix* modelview,
                    const jbMotion* blendMotion, float blendFrame, const jbMotion* mainMotion, float mainFrame,
                    float weight, jbPoseBuffer* pose)
{
    // Outside the pass the pose buffer keeps its earlier contents and nothing is recorded.
    if (!HyObjectInPass(model)) {
        return;
    }
    const jbModel* m = model->object;
    const uint32_t n = static_cast<uint32_t>(m->nodeCount > 0 ? m->nodeCount : 0);
    // One block holds three arrays of n poses: with 20 nodes, the blend motion's start at 0, the
    // main motion's at 20 and the result at 40. If the allocation fails, the pose buffer is left
    // untouched.
    auto* area = static_cast<jbNodePose*>(VqHeapAllocAlign(3 * n * sizeof(jbNodePose), 16));
    if (!area) {
        return;
    }
    jbNodePose* a = area;
    jbNodePose* b = area + n;
    jbNodePose* out = area + 2 * n;
    // A missing motion is sampled as the rest pose, so an object can blend into or out of rest.
    auto sample = [&](jbNodePose* p, const jbMotion* motion, float frame) {
        if (motion) {
            jbSetPoseFromMotion(p, m, motion, frame);
        } else {
            jbSetPoseRest(p, m);
        }
    };
    sample(a, blendMotion, blendFrame);
    sample(b, mainMotion, mainFrame);
    jbBlendPoses(out, b, a, m->nodeCount, weight); // the weight is the blend motion's share
    jbEvalNodesFromPose(pose->world, m, out, modelview);
    FinishPose(m, base, pose);
    VqHeapFree(area);
    RecordPose("HyComposeBlend", m, modelview, pose);
}

void HyComposeMotion(const HyModelData* model, const jbMatrix* base, const jbMatrix* modelview, const jbMotion* motion,
                     float frame, jbPoseBuffer* pose)
{
    if (!HyObjectInPass(model)) {
        return;
    }
    const jbModel* m = model->object;
    // Without a motion this evaluates the same pose as HyComposeRest, recorded under this
    // function's name.
    if (motion) {
        jbEvalNodesFromMotion(pose->world, m, motion, frame, modelview);
    } else {
        jbEvalNodesRest(pose->world, m, modelview);
    }
    FinishPose(m, base, pose);
    RecordPose("HyComposeMotion", m, modelview, pose);
}

void HyComposeRest(const HyModelData* model, const jbMatrix* base, const jbMatrix* modelview, jbPoseBuffer* pose)
{
    if (!HyObjectInPass(model)) {
        return;
    }
    const jbModel* m = model->object;
    jbEvalNodesRest(pose->world, m, modelview);
    FinishPose(m, base, pose);
    RecordPose("HyComposeRest", m, modelview, pose);
}

// Reads the model's own meshes and writes the deformed result to the set's work model, which the
// morph draws then use in place of the original. The weights are taken as they stand.
void HyMorphApply(const HyModelData* model, HyMorph* set)
{
    jbMorphApply(set->work, model->object, set->targets, set->weights, kJbMorphAll);
    Record("HyMorphApply", set->work);
}

void HyAnimMorphApply(const HyModelData* model, HyMorph* set, float frame)
{
    const jbMotion* motion = set->weightMotion ? set->weightMotion->GetData() : nullptr;
    // The motion overwrites the set's weights at this frame; without one, those already in the set
    // are applied.
    if (motion) {
        jbMorphWeightsFromMotion(set->weights, set->targets, motion, frame);
    }
    jbMorphApply(set->work, model->object, set->targets, set->weights, kJbMorphAll);
    Record("HyAnimMorphApply", set->work);
}

// Must run after the pose is composed, because it reads the skin matrices, and before the draw
// that uses the copy.
void HyPrepareSecondObject(const HyModelData* model, const jbPoseBuffer* pose, jbDeformCopy* deform)
{
    if (!deform || (HyGetStateFlags().high & kHighShaderSkinning)) {
        return;
    }
    jbSkinUpdate(deform, pose->skin);
    if (HyDrawCall* call = Record("HyPrepareSecondObject", model->object)) {
        call->pose = pose;
        call->deform = deform;
        call->skin = pose->skin;
    }
}

void HyDrawModelPass(const HyModelData* model, const jbPoseBuffer* pose, const jbDeformCopy* deform)
{
    DrawPosed("HyDrawModelPass", model->object, pose, deform);
}

// Takes the same path as HyDrawMorph and differs only in the recorded name, which the avatar
// display test compares.
void HyDrawMorphWeights(const HyModelData* /*model*/, const HyMorph* set, const jbPoseBuffer* pose,
                        const jbDeformCopy* deform)
{
    DrawPosed("HyDrawMorphWeights", set->work, pose, deform);
}

void HyDrawMorph(const HyModelData* /*model*/, const HyMorph* set, const jbPoseBuffer* pose, const jbDeformCopy* deform)
{
    DrawPosed("HyDrawMorph", set->work, pose, deform);
}

// Draws all meshes under one matrix, identity when none is given. Of the pose only the draw flags
// are read, but it must not be null.
void HyDrawObjectPass(const HyModelData* model, const jbPoseBuffer* pose, const jbMatrix* modelview)
{
    const jbModel* m = model->object;
    jbMatrix mv;
    if (modelview) {
        mv = *modelview;
    } else {
        jbIdentityMatrix(&mv);
    }
    const jbStateFlags f = DrawFlags();
    const uint32_t control = HyGetDrawWordA();
    if (HyDrawCall* call = Record("HyDrawObjectPass", m)) {
        call->pose = pose;
        call->nodeFlags = pose->drawFlags;
        call->modelview = mv;
        call->flags = f;
    }
    jbDrawModelMeshesStatic(m, &mv, pose->drawFlags, control, f.low, f.high);
    HyAddObjectStats(m, pose->drawFlags, control, 1);
}

void HyDrawWithMatrices(const HyModelData* model, const jbMatrix* const* sets, int32_t count)
{
    if (!sets || count <= 0) {
        return;
    }
    const jbModel* m = model->object;
    const jbStateFlags f = DrawFlags();
    const uint32_t control = HyGetDrawWordA();
    if (HyDrawCall* call = Record("HyDrawWithMatrices", m)) {
        call->flags = f;
        call->sets.assign(sets, sets + count);
        for (int32_t i = 0; i < count; ++i) {
            // A null set gets an empty matrix, so that index i means the same instance in both
            // lists.
            call->firstOfSet.push_back(sets[i] ? *sets[i] : jbMatrix{});
        }
    }
    jbDrawModelMeshesMulti(m, sets, nullptr, control, f.low, f.high, count);
    for (int32_t i = 0; i < count; ++i) {
        // Null sets add no statistics: three sets with one null count the model twice.
        if (sets[i]) {
            HyAddObjectStats(m, nullptr, control, 1);
        }
    }
}

void HyDrawWithViewMatrices(const HyModelData* model, const jbMatrix* modelview, const jbMatrix* matrices,
                            int32_t count)
{
    if (!matrices || count <= 0) {
        return;
    }
    // The products need temporary storage; if it can't be had, nothing is drawn, recorded or
    // counted.
    auto* views = static_cast<jbMatrix*>(VqHeapAllocAlign(static_cast<uint32_t>(count) * sizeof(jbMatrix), 16));
    if (!views) {
        return;
    }
    for (int32_t i = 0; i < count; ++i) {
        jbMultiplyMatrix(&views[i], &matrices[i], modelview);
    }
    const jbModel* m = model->object;
    const jbStateFlags f = DrawFlags();
    const uint32_t control = HyGetDrawWordA();
    if (HyDrawCall* call = Record("HyDrawWithViewMatrices", m)) {
        call->modelview = *modelview;
        call->flags = f;
        for (int32_t i = 0; i < count; ++i) {
            // Records the caller's matrices rather than the products, which are freed at the end
            // of this call.
            call->sets.push_back(&matrices[i]);
            call->firstOfSet.push_back(matrices[i]);
        }
    }
    jbDrawModelMeshesAt(m, views, nullptr, control, f.low, f.high, count);
    VqHeapFree(views);
    HyAddObjectStats(m, nullptr, control, count);
}

void HyAddObjectStats(const jbModel* model, const uint32_t* nodeFlags, uint32_t drawControl, int32_t repeat)
{
    if (!model) {
        return;
    }
    jbDrawStats drawn = {};
    // The first output takes the model's content and the second what is drawn under these flags; a
    // null skips that half.
    jbCountModelStats(nullptr, &drawn, model, 0, nodeFlags, drawControl);
    // The model is counted once and the result added repeat times; a repeat of zero or less adds
    // nothing.
    AddStats(drawn, repeat);
}

int32_t HyObjectStatCounter(const jbModel* const* cell)
{
    // Both the cell and the model pointer in it may be null, and either gives 0.
    if (!cell || !*cell) {
        return 0;
    }
    jbDrawStats content = {};
    jbCountModelStats(&content, nullptr, *cell, 0, nullptr, 0);
    return content.vertices;
}

// Recorded calls are appended to whatever the vector already holds. Pass null to stop before the
// vector goes away.
void HySetDrawRecorder(std::vector<HyDrawCall>* calls) { g_trace = calls; }
