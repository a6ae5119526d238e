// object.cpp -- object instances: model, motion, blend, texture and node settings, and the chain of
// draw records an object and its children queue into the current environment
//
// Every setter that changes what the node matrices depend on marks the object dirty; evaluation
// (objecteval.cpp) runs only then. Per-model buffers come from the graphics work heap and go when
// the model changes.
#include <cmath>
#include <cstring>

#include "framework/heap/vqheap.h"
#include "graphics/hyenv.h"
#include "graphics/hyframe.h"
#include "graphics/hyobject.h"
#include "graphics/hyobjects.h"
#include "graphics/hyresource.h"
#include "graphics/hytexture.h"
#include "graphics/hytexunit.h"
#include "graphicscore/jbmesh.h"

#include <GL/gl.h>
#include <GL/glx.h> // after our headers: X defines None

namespace {

// Number of texture offset pairs. SetTexOffset numbers them from 0, while AddTexOffset and
// GetTexOffset number them from 1 and give 0 a meaning of its own.
constexpr int32_t kPairs = 20;
constexpr int32_t kSlots = 8;
constexpr uint16_t kNodeHidden = 4;
// Selectors 0 and 1 share draw mode 0, and from there the mode is the selector less one: selector
// 3 gives mode 2. FillRecord checks the range before it indexes.
constexpr int32_t kDrawModeOfSelector[] = {0, 0, 1, 2, 3, 4, 5};

// Null means either that no elements were asked for or that the work heap had no room; callers
// treat both alike. The contents are not set here, so each caller fills the array itself.
template <class T>
T* WorkArray(int32_t count)
{
    if (count <= 0) {
        return nullptr;
    }
    return static_cast<T*>(HyWorkAlloc(uint32_t(count) * uint32_t(sizeof(T))));
}

// The pointer is taken by reference and nulled, so a buffer can be freed twice in a row and later
// null tests see that it is gone.
template <class T>
void FreeWork(T*& p)
{
    if (p) {
        HyWorkFree(p);
        p = nullptr;
    }
}

// NaN counts as 0: a weight that compares with nothing must not reach the blend.
float ClampWeight(float w)
{
    if (!(w > 0.0f)) {
        return 0.0f;
    }
    return w > 1.0f ? 1.0f : w;
}

bool SameFloat(float a, float b) { return a == b; } // NaN never equals: a NaN frame is a change

} // namespace

// ---- construction ---------------------------------------------------------------------------------

HyObject::HyObject()
{
    m_uTag = HY_TAG_HOBJ;
    jbIdentityMatrix(&m_rootMatrix);
    if (!(m_uFlags & HYBASE_UNUSABLE)) {
        m_iReleaseDelay = 0;
        m_uFlags |= 1u << 29;
    }
}

HyObject::HyObject(const HyObjectDesc* desc) : HyObject()
{
    if (desc) {
        SetModel(desc->model);
        SetMotion(desc->motion);
        m_pTextureSet = desc->textureSet;
    }
    m_iFlag = 1;
    m_iSecondFlag = 1;
}

// Model, motion and texture set are kept as bare pointers and the destructor frees none of them,
// so they must outlive their use by the object.
HyObject::HyObject(HyModel* model, HyMotion* motion, HyTexture* textureSet) : HyObject()
{
    SetModel(model);
    SetMotion(motion);
    m_pTextureSet = textureSet;
}

HyObject::HyObject(HyModel* model, HyTexture* textureSet) : HyObject()
{
    SetModel(model);
    SetMotion(nullptr);
    m_pTextureSet = textureSet;
}

HyObject::HyObject(HyModel* model, HyMotion* motion) : HyObject()
{
    SetModel(model);
    SetMotion(motion);
}

HyObject::HyObject(HyModel* model) : HyObject() { SetModel(model); }

HyObject::~HyObject()
{
    FreeModelBuffers();
    m_uTag = VqTag("DEAD");
}

void HyObject::FreeSampleBuffers()
{
    FreeWork(m_pSamplesA);
    FreeWork(m_pSamplesB);
}

// These buffers hold one entry per node of the current model, so they go together when the model
// changes; kept, they would be indexed with another model's node count. Overrides, hooks and
// hidden flags are therefore lost with the old model.
void HyObject::FreeModelBuffers()
{
    FreeWork(m_pNodeBuffer);
    FreeSampleBuffers();
    FreeWork(m_pOverrides);
    m_pDeformer = nullptr; // the core keeps no deformers for objects here
    FreeWork(m_pHooks);
    FreeWork(m_pPalette);
    FreeWork(m_pNodeFlags);
}

// Null covers three cases: no model set, a model without payload, and a payload whose object could
// not be built.
const jbModel* HyObject::ModelObject() const
{
    const HyModelData* data = m_pModel ? m_pModel->GetData() : nullptr;
    return data ? data->object : nullptr;
}

// The model file's morph targets (its JCMT record), or null.
const jbMorphSet* HyObject::MorphTargets() const
{
    const HyModelData* data = m_pModel ? m_pModel->GetData() : nullptr;
    return data ? static_cast<const jbMorphSet*>(data->mtRecord) : nullptr;
}

int32_t HyObject::GetNodeCount() const
{
    const jbModel* model = ModelObject();
    return model ? model->nodeCount : 0;
}

// The palette is built in place in one work heap block. The caller owns that block and gives it
// back through FreeWork.
HyNodePalette* HyObject::NewPalette() const
{
    const jbModel* model = ModelObject();
    if (!model) {
        return nullptr;
    }
    void* block = HyWorkAlloc(HyNodePalette_Size(model));
    return block ? HyNodePalette_Init(block, model) : nullptr;
}

// ---- model, motion, textures ---------------------------------------------------------------------

void HyObject::SetModel(HyModel* model)
{
    // Setting the same model again keeps its buffers and overrides and only forces a new
    // evaluation.
    if (model != m_pModel) {
        FreeModelBuffers();
        // The order matters: the old buffers are freed first, and the pointer is stored before the
        // allocations because they take their sizes from ModelObject(). A failed allocation is not
        // reported here; the pointer stays null and its users test for that.
        m_pModel = model;
        if (ModelObject()) {
            AllocPalette();
            AllocNodeHooks();
        }
    }
    MarkDirty();
}

int32_t HyObject::AllocPalette()
{
    FreeWork(m_pPalette);
    m_pPalette = NewPalette();
    return m_pPalette ? 1 : 0;
}

int32_t HyObject::AllocNodeHooks()
{
    FreeWork(m_pHooks);
    // A model without nodes gets no hook table, and the result is 0, as for a full heap.
    const int32_t n = GetNodeCount();
    m_pHooks = WorkArray<HyNodeHook>(n);
    if (!m_pHooks) {
        return 0;
    }
    std::memset(m_pHooks, 0, sizeof(HyNodeHook) * size_t(n));
    return 1;
}

void HyObject::SetMotion(HyMotion* motion)
{
    // The outgoing motion and frame are saved for BlendFromPrevious. With motion A at frame 12,
    // setting B saves A and 12, and B also starts at 12 until SetFrame is called. Setting the same
    // motion twice overwrites the saved pair with the current one.
    m_pPrevMotion = m_pMotion;
    m_fPrevFrame = m_fFrame;
    if (motion != m_pMotion) {
        MarkDirty();
    }
    m_pMotion = motion;
}

void HyObject::SetModelMotion(HyModel* model, HyMotion* motion, HyTexture* textureSet)
{
    SetModel(model);
    SetMotion(motion);
    SetTextureSet(textureSet);
}

void HyObject::SetFrame(float frame)
{
    // An unchanged frame costs no evaluation. A NaN frame compares unequal even to itself, so it
    // marks the object dirty on every call.
    if (!SameFloat(frame, m_fFrame)) {
        MarkDirty();
    }
    m_fFrame = frame;
}

// This is the end frame, not the distance from the start: a motion from frame 2 to 10 gives 10.
float HyObject::GetMotionLength() const { return m_pMotion ? m_pMotion->GetEndFrame() : 0.0f; }

float HyObject::GetMotionResourceLength() const { return m_pMotionResource ? m_pMotionResource->GetLength() : 0.0f; }

void HyObject::SetTextureSet(HyTexture* set)
{
    m_pTextureSet = set;
    m_iTextureIndex = -1;
}

void HyObject::SetMotionPose(HyMotionPose* pose)
{
    // A pose and a motion resource exclude each other: setting one clears the other, even when the
    // new one is null. The pose is given the model object of this moment, so the model has to be
    // set first.
    m_pMotionPose = pose;
    m_pMotionResource = nullptr;
    if (pose) {
        pose->SetModelObject(ModelObject(), MorphTargets());
    }
}

void HyObject::SetMotionResource(HyMotionResource* resource)
{
    m_pMotionResource = resource;
    m_pMotionPose = nullptr;
    if (resource) {
        resource->SetModelObject(ModelObject(), MorphTargets());
    }
}

int32_t HyObject::SetSlotFromSet(int32_t slot, const HyTexture* set, int32_t index)
{
    // Slots hold plain pointers that travel as integers. A null set empties the slot.
    return SetSlotValue(slot, reinterpret_cast<uintptr_t>(set ? set->GetUnit(index) : nullptr));
}

int32_t HyObject::SetSlotTexture(int32_t slot, const HyTexSetFile* texture)
{
    return SetSlotValue(slot, reinterpret_cast<uintptr_t>(texture ? texture->GetUnit() : nullptr));
}

int32_t HyObject::SetSlotValue(int32_t slot, uintptr_t value)
{
    if (slot < 0 || slot >= kSlots) {
        return 0;
    }
    m_apSlots[slot] = reinterpret_cast<void*>(value);
    return 1;
}

int32_t HyObject::AddTexOffset(int32_t index, float du, float dv)
{
    if (index < 0 || index > kPairs) {
        return 0;
    }
    // Index 0 moves pairs 0 and 1 together; any other index moves the single pair before it. Index
    // 1 moves pair 0 and index 20 moves pair 19, which is why 20 is still in range.
    const int32_t first = index == 0 ? 0 : index - 1;
    const int32_t last = index == 0 ? 1 : index - 1;
    for (int32_t i = first; i <= last; ++i) {
        m_afOffsetU[i] += du;
        m_afOffsetV[i] += dv;
    }
    return 1;
}

void HyObject::AddTexOffset01(float du, float dv) { AddTexOffset(0, du, dv); }

int32_t HyObject::GetTexOffset(int32_t index, float* u, float* v) const
{
    if (index < 0 || index > kPairs) {
        return 0;
    }
    // Index 0 reads pair 0 only, although adding at index 0 moves two pairs. Out of range, u and v
    // are left as they were.
    const int32_t i = index == 0 ? 0 : index - 1;
    *u = m_afOffsetU[i];
    *v = m_afOffsetV[i];
    return 1;
}

void HyObject::GetTexOffset0(float* u, float* v) const { GetTexOffset(0, u, v); }

int32_t HyObject::SetTexOffset(int32_t index, float u, float v)
{
    // The index counts from 0 here: 5 sets the pair that AddTexOffset reaches as 6. A negative
    // index sets all pairs.
    if (index >= kPairs) {
        return 0;
    }
    if (index < 0) {
        SetAllTexOffsets(u, v);
        return 1;
    }
    m_afOffsetU[index] = u;
    m_afOffsetV[index] = v;
    return 1;
}

void HyObject::SetAllTexOffsets(float u, float v)
{
    for (int32_t i = 0; i < kPairs; ++i) {
        m_afOffsetU[i] = u;
        m_afOffsetV[i] = v;
    }
}

void HyObject::SetExtraData(const void* data, uint32_t bytes)
{
    // Only the pointer is kept. FillRecord copies the bytes each time the object is drawn, so the
    // data must stay valid until the last draw that uses it.
    m_pExtraData = const_cast<void*>(data);
    m_uExtraSize = data ? bytes : 0;
}

// ---- blending --------------------------------------------------------------------------------------

void HyObject::SetBlendWeight(float weight, bool* changed)
{
    // The comparison uses the clamped weight, so going from 1.0 to 1.5 is no change. The flag is
    // only ever raised, which keeps a change of motion or frame that the caller has already found.
    const float w = ClampWeight(weight);
    *changed = *changed || w != m_fBlendWeight;
    m_fBlendWeight = w;
}

HyMotion* HyObject::SetBlend(HyMotion* motion, float frame, float weight)
{
    HyMotion* previous = m_pBlendMotion;
    bool changed = motion != m_pBlendMotion || !SameFloat(frame, m_fBlendFrame);
    m_pBlendMotion = motion;
    m_fBlendFrame = frame;
    SetBlendWeight(weight, &changed);
    if (changed) {
        MarkDirty();
    }
    return previous;
}

void HyObject::BlendFromPrevious(float weight)
{
    // A blend already under way is left alone, weight included. BlendFromPreviousAt has no such
    // test and replaces it.
    if (m_pBlendMotion) {
        return;
    }
    SetBlend(m_pPrevMotion, m_fPrevFrame, weight);
}

HyMotion* HyObject::BlendFromPreviousAt(float frame, float weight) { return SetBlend(m_pPrevMotion, frame, weight); }

HyMotion* HyObject::EndBlend()
{
    HyMotion* previous = m_pBlendMotion;
    // Only the motion is cleared; the blend frame and weight keep their last values. With no blend
    // running, nothing is marked dirty.
    if (previous) {
        m_pBlendMotion = nullptr;
        MarkDirty();
    }
    return previous;
}

int32_t HyObject::AllocSampleBuffers()
{
    const jbModel* model = ModelObject();
    if (!model) {
        return 0;
    }
    // Everything new is allocated before anything old is freed, so a failure leaves the object
    // with the buffers it had.
    const uint32_t bytes = HyNodeSamples_Size(model);
    void* a = HyWorkAlloc(bytes);
    void* b = a ? HyWorkAlloc(bytes) : nullptr;
    HyNodePalette* fresh = nullptr;
    // The first pair of sample buffers also brings a new node palette; later pairs keep the one in
    // place.
    if (b && !m_pSamplesA) {
        fresh = NewPalette();
    }
    // The palette is tried only once both blocks exist, so whenever this branch is taken there is
    // no palette to give back.
    if (!a || !b || (!m_pSamplesA && !fresh)) {
        HyWorkFree(a);
        HyWorkFree(b);
        return 0;
    }
    FreeSampleBuffers();
    m_pSamplesA = HyNodeSamples_Init(a, model);
    m_pSamplesB = HyNodeSamples_Init(b, model);
    if (fresh) {
        FreeWork(m_pNodeBuffer);
        m_pNodeBuffer = fresh;
    }
    return 1;
}

void HyObject::EnableSampleBuffers(int32_t on)
{
    if (on) {
        // Buffers already present are kept with their samples. A failed allocation is not
        // reported, so later code has to test m_pSamplesA.
        if (!m_pSamplesA) {
            AllocSampleBuffers();
        }
    } else {
        FreeSampleBuffers();
    }
}

void HyObject::SetPose(void* source, int32_t parameter)
{
    EnableSampleBuffers(1);
    m_pPoseSource = source;
    m_iPoseParameter = parameter;
    MarkDirty();
}

int32_t HyObject::SetPoseParameter(int32_t parameter)
{
    // A return of 0 is ambiguous: either there is no pose source, or parameter 0 was set.
    if (!m_pPoseSource) {
        return 0;
    }
    EnableSampleBuffers(1);
    m_iPoseParameter = parameter;
    MarkDirty();
    return parameter;
}

void HyObject::FreezeBlend()
{
    if (!m_pSamplesA) {
        return;
    }
    // Evaluation comes first, so that the samples copied below belong to the current motion and
    // frame and not to an earlier evaluation.
    Update();
    if (ModelObject() && m_pSamplesA && m_pLastBlended) {
        // Sample buffer B keeps the samples the next blends start from.
        std::memcpy(m_pSamplesB->samples, m_pSamplesA->samples, sizeof(jbNodePose) * m_pSamplesA->nodeCount);
        m_iFreeze = 1;
    }
}

// ---- nodes ------------------------------------------------------------------------------------------

int32_t HyObject::SetNodeFlag(int32_t node, int32_t on)
{
    const int32_t n = GetNodeCount();
    if (node < 0 || node >= n) {
        return 0;
    }
    // The flag array is made at first use, with all nodes shown. A model with no nodes has already
    // failed the range test above.
    if (!m_pNodeFlags && !ResetNodeFlags()) {
        return 0;
    }
    if (on) {
        m_pNodeFlags[node] |= kNodeHidden;
    } else {
        m_pNodeFlags[node] &= uint16_t(~kNodeHidden);
    }
    return 1;
}

int32_t HyObject::ResetNodeFlags()
{
    FreeWork(m_pNodeFlags);
    const int32_t n = GetNodeCount();
    m_pNodeFlags = WorkArray<uint16_t>(n);
    if (!m_pNodeFlags) {
        return 0;
    }
    std::memset(m_pNodeFlags, 0, sizeof(uint16_t) * size_t(n));
    return 1;
}

int32_t HyObject::ResetOverrides()
{
    FreeWork(m_pOverrides);
    const int32_t n = GetNodeCount();
    m_pOverrides = WorkArray<HyNodeOverride>(n);
    if (!m_pOverrides) {
        return 0;
    }
    // Mode -1 marks a node without an override, so a new table changes nothing until a mode is
    // set. Zeroed memory would not do, as 0 counts as a live override.
    for (int32_t i = 0; i < n; ++i) {
        m_pOverrides[i].mode = -1;
        jbIdentityMatrix(&m_pOverrides[i].matrix);
    }
    return 1;
}

// The table is made on first demand. The result is still null when there are no nodes or the work
// heap is full.
HyNodeOverride* HyObject::Overrides()
{
    if (!m_pOverrides) {
        ResetOverrides();
    }
    return m_pOverrides;
}

// The caller writes the override through the returned matrix, which belongs to the object and is
// gone after ResetOverrides or a change of model. The object is marked dirty before that write, so
// the matrix should be filled before the next evaluation; a later write needs another call.
jbMatrix* HyObject::SetOverride(int32_t node, int32_t resetMatrix, int32_t mode)
{
    if (node < 0 || node >= GetNodeCount() || !Overrides()) {
        return nullptr;
    }
    HyNodeOverride& o = m_pOverrides[node];
    if (resetMatrix) {
        jbIdentityMatrix(&o.matrix);
    }
    o.mode = mode;
    MarkDirty();
    return &o.matrix;
}

int32_t HyObject::SetOverrideMode(int32_t node, int32_t mode)
{
    if (node < 0 || node >= GetNodeCount() || !Overrides()) {
        return 0;
    }
    if (m_pOverrides[node].mode != mode) {
        m_pOverrides[node].mode = mode;
        MarkDirty();
    }
    return 1;
}

int32_t HyObject::ClearOverride(int32_t node)
{
    // Unlike the setters, this does not create the table: without one there is nothing to clear.
    if (node < 0 || node >= GetNodeCount() || !m_pOverrides) {
        return 0;
    }
    if (m_pOverrides[node].mode != -1) {
        m_pOverrides[node].mode = -1;
        MarkDirty();
    }
    return 1;
}

void HyObject::ClearAllOverrides()
{
    for (int32_t i = 0; m_pOverrides && i < GetNodeCount(); ++i) {
        ClearOverride(i);
    }
}

int32_t HyObject::SetNodeHook(int32_t node, void* data)
{
    // The hook table comes from SetModel, so a model with an object must be set first. The data
    // pointer is stored as given and not owned.
    if (!m_pHooks || node < 0 || node >= GetNodeCount()) {
        return 0;
    }
    m_pHooks[node].flags |= HYNODEHOOK_ACTIVE;
    m_pHooks[node].data = data;
    return 1;
}

int32_t HyObject::ClearNodeHooks()
{
    if (!m_pHooks) {
        return 0;
    }
    for (int32_t i = 0; i < GetNodeCount(); ++i) {
        // Only the active bit goes; the data pointer stays in the entry.
        m_pHooks[i].flags &= ~HYNODEHOOK_ACTIVE;
    }
    return 1;
}

void HyObject::ArmOverrideHooks()
{
    if (!m_pHooks || !m_pOverrides) {
        return;
    }
    for (int32_t i = 0; i < GetNodeCount(); ++i) {
        // Each node with a live override has its hook pointed at the override entry, replacing any
        // data that SetNodeHook had put there.
        if (m_pOverrides[i].mode != -1) {
            m_pHooks[i].flags |= HYNODEHOOK_ACTIVE;
            m_pHooks[i].data = &m_pOverrides[i];
        }
    }
}

void HyObject::DisarmHooks()
{
    // Without an override table nothing was armed, so hooks set by SetNodeHook stay active. With
    // one, all hooks are switched off, the caller's included.
    if (m_pHooks && m_pOverrides) {
        ClearNodeHooks();
    }
}

int32_t HyObject::GetNodeMatrix(jbMatrix* out, int32_t node) const
{
    if (node < 0 || node >= GetNodeCount()) {
        jbIdentityMatrix(out);
        return 0;
    }
    // The sources are tried in order: the motion at the current frame, then the last node buffer,
    // then the rest pose. The motion path evaluates m_pMotion alone, so blends and overrides do
    // not show in its result. Nothing is updated first.
    if (m_pMotion && m_pMotion->GetData()) {
        return m_pMotion->GetNodeMatrix(out, m_pModel, m_fFrame, node);
    }
    if (m_pNodeBuffer) {
        *out = m_pNodeBuffer->world[node];
        return 1;
    }
    // The model needs no null test: a node below GetNodeCount() exists only when the model and its
    // object do.
    HyModelNodeMatrixStatic(m_pModel->GetData(), out, node);
    return 1;
}

int32_t HyObject::GetNodeWorldMatrix(jbMatrix* out, const jbMatrix* base, int32_t node) const
{
    jbMatrix m;
    const int32_t ok = GetNodeMatrix(&m, node);
    // The first operand applies first: the node's matrix, then base. For a bad node the result is
    // base alone, with 0 returned.
    jbMultiplyMatrixAB(out, &m, base);
    return ok;
}

int32_t HyObject::GetNodeMatrixTRS(jbMatrix* out, const jbVector* translation, const int32_t* rotation,
                                   const jbVector* scale, int32_t node) const
{
    jbMatrix m, x;
    const int32_t ok = GetNodeMatrix(&m, node);
    // The parts are gathered in a matrix of their own that starts as identity, so a null part has
    // no effect. The node's matrix applies before the combined one.
    jbIdentityMatrix(&x);
    if (translation) {
        jbTranslateMatrixXYZ(&x, &x, translation->x, translation->y, translation->z);
    }
    if (rotation) {
        jbRotateMatrixXYZ(&x, &x, rotation[0], rotation[1], rotation[2]);
    }
    if (scale) {
        jbScaleMatrix(&x, &x, scale->x, scale->y, scale->z);
    }
    jbMultiplyMatrixAB(out, &m, &x);
    return ok;
}

int32_t HyObject::SetNodeMatrices(const jbMatrix* matrices, int32_t count)
{
    if (!m_pNodeBuffer && !(m_pNodeBuffer = NewPalette())) {
        return 0;
    }
    HyNodePalette_SetMatrices(m_pNodeBuffer, 0, matrices, count);
    // Evaluation runs only on a dirty object, so clearing the mark keeps these matrices from being
    // overwritten. The next setter that marks the object dirty ends that.
    m_iDirty = 0;
    return 1;
}

void HyObject::GetRootMatrix(jbMatrix* out)
{
    // The root matrix is a product of evaluation and would be stale after a setter without this.
    Update();
    *out = m_rootMatrix;
}

int32_t HyObject::ClearDeformer()
{
    m_iDeformerState = 0;
    m_pDeformer = nullptr;
    return 0;
}

void HyObject::AddChild(HyObject* child)
{
    // The child goes to the end of the chain, so children are drawn in the order they were added.
    // Children are not owned. Adding one that is already in the chain would close it into a loop,
    // and the walk would not end.
    HyObject** link = &m_pFirstChild;
    while (*link) {
        link = &(*link)->m_pNextSibling;
    }
    *link = child;
}

// ---- draw records ------------------------------------------------------------------------------------

void HyObject::FillRecord(jbDrawRecord* r, jbMatrix* a, int32_t b, int32_t c, void* d, void* e) const
{
    // Zeroing gives the fields not set below a defined value. Model, motions, palette and hooks go
    // in as pointers and must live until the record is drawn; offsets, slots and extra data are
    // copied, so the object may change them right after queueing.
    std::memset(r, 0, sizeof *r);
    r->lightMask = m_uLightMask;
    r->model = m_pModel;
    r->textureSet = m_pTextureSet;
    r->motion = m_pMotion;
    r->frame = m_fFrame;
    r->texIndex = m_iTextureIndex;
    r->motionPose = m_pMotionPose;
    r->motionResource = m_pMotionResource;
    r->value = m_uValue;
    r->blendMotion = m_pBlendMotion;
    r->blendFrame = m_fBlendFrame;
    r->blendWeight = m_fBlendWeight;
    std::memcpy(r->offsetU, m_afOffsetU, sizeof r->offsetU);
    std::memcpy(r->offsetV, m_afOffsetV, sizeof r->offsetV);
    r->pose = m_pPalette;
    r->nodeHooks = m_pHooks;
    r->deform = nullptr; // the deformer state: objects here never hold a deformer
    r->passFilter = m_iFlag;

    const HyEnv* env = HyGetCurrentEnv();
    int32_t selector = m_iSlotSelector;
    void* const* slots = m_apSlots;
    // Selector 0 hands the choice to the current environment, its slots included. Without an
    // environment the object's own slots are used with selector 1, which gives draw mode 0.
    if (selector == 0) {
        selector = env ? env->GetDefaultSelector() : 1;
        if (env) {
            slots = env->GetDefaultSlots();
        }
    }
    std::memcpy(r->textureSlots, slots, sizeof r->textureSlots);
    r->drawMode = selector >= 0 && selector < 7 ? kDrawModeOfSelector[selector] : 0;

    r->queuedPose = m_pNodeBuffer;
    r->instanceMotions = static_cast<void**>(d);
    r->instanceFrames = static_cast<float*>(e);
    r->instanceMatrices = a;
    r->instanceCount = b;
    r->noDraw = c;
    if (m_pExtraData && m_uExtraSize) {
        // The copy lives in frame memory. If there is no room, the record goes out without extra
        // data, its pointer and size still 0 from the clearing above.
        if (void* copy = HyFrameAlloc(m_uExtraSize)) {
            std::memcpy(copy, m_pExtraData, m_uExtraSize);
            r->extraData = copy;
            r->extraSize = m_uExtraSize;
        }
    }
}

// Appends one record per object, depth first: an object, its children, then its siblings. For A
// with children B and C and a sibling D the chain is A, B, C, D. The result is the address of the
// last next pointer, where the caller goes on linking, or null when frame memory runs out.
jbDrawRecord** HyObject::BuildDrawRecords(HyObject* object, jbMatrix* a, int32_t b, int32_t c, void* d, void* e,
                                          jbDrawRecord* parentRecord, jbDrawRecord** link)
{
    for (HyObject* o = object; o; o = o->m_pNextSibling) {
        if (o->m_pNodeBuffer || o->m_pOverrides || o->m_pFirstChild) {
            // Only the top of a tree is updated here; records made under a parent skip the call. A
            // top object with children reaches this branch because m_pFirstChild is set.
            if (!parentRecord) {
                o->Update();
            }
        } else if (o->m_pNodeFlags && o->m_pPalette) {
            // With no node buffer, overrides or children there is no Update call here, so the
            // hidden flags are copied straight into the palette. Both arrays were sized for the
            // same model.
            std::memcpy(o->m_pPalette->userFlags, o->m_pNodeFlags, sizeof(uint16_t) * size_t(o->GetNodeCount()));
        }
        auto* r = static_cast<jbDrawRecord*>(HyFrameAlloc(sizeof(jbDrawRecord)));
        if (!r) {
            return nullptr;
        }
        o->FillRecord(r, a, b, c, d, e);
        o->m_iReserved = 0;
        r->parent = parentRecord;
        r->next = nullptr;
        *link = r;
        link = &r->next;
        if (o->m_pFirstChild) {
            // The children link on from this object's record, and the tail they return is where
            // the next sibling goes.
            link = BuildDrawRecords(o->m_pFirstChild, a, b, c, d, e, r, link);
            if (!link) {
                return nullptr;
            }
        }
    }
    return link;
}

jbDrawRecord* HyObject::MakeDrawRecords(jbMatrix* a, int32_t b, int32_t c, void* d, void* e)
{
    jbDrawRecord* first = nullptr;
    // Only this object and its children: its siblings belong to its parent's chain.
    HyObject* sibling = m_pNextSibling;
    // The sibling link is cut for the walk and put back on both outcomes. Left cut, the parent
    // would lose every child after this one.
    m_pNextSibling = nullptr;
    jbDrawRecord** end = BuildDrawRecords(this, a, b, c, d, e, nullptr, &first);
    m_pNextSibling = sibling;
    // A chain cut short by a failed allocation is dropped whole, not drawn in part.
    return end ? first : nullptr;
}

int32_t HyObject::Queue(jbMatrix* a, int32_t b, int32_t c, void* d, void* e)
{
    HyEnv* env = HyGetCurrentEnv();
    const jbModel* model = ModelObject();
    // The ready state can be read without a null test of m_pModel, because a non-null model object
    // implies it.
    if (!env || !model || m_pModel->GetReadyState() != 3) {
        return 0;
    }
    HyPrimNode* prim = env->NewPrimitive();
    if (!prim) {
        return 0;
    }
    if (jbDrawRecord* first = MakeDrawRecords(a, b, c, d, e)) {
        // The primitive carries only the head of the chain; jbDrawRecords receives it as user data
        // when the primitive is drawn.
        prim->m_drawCallback = jbDrawRecords;
        prim->m_userData = first;
        // The bounds point into the model's own object, one more reason why the model must live
        // until the frame is drawn.
        prim->m_pBounds = model->boundCentre;
    }
    // The result is 0 whether or not something was queued, so it does not tell a caller about
    // success.
    return 0;
}

int32_t HyObject::Draw() { return Queue(nullptr, 0, 0, nullptr, nullptr); }
int32_t HyObject::DrawParam(int32_t c) { return Queue(nullptr, 0, c, nullptr, nullptr); }
int32_t HyObject::DrawInstanced(jbMatrix* matrices, int32_t count)
{
    return Queue(matrices, count, 0, nullptr, nullptr);
}
int32_t HyObject::DrawInstancedParams(jbMatrix* matrices, int32_t count, void* d, void* e)
{
    return Queue(matrices, count, 0, d, e);
}
int32_t HyObject::DrawEx(int32_t skip, jbMatrix* matrices, int32_t count, int32_t c, void* d, void* e)
{
    return skip ? 0 : Queue(matrices, count, c, d, e);
}

int32_t HyObject::DrawMatrix(const jbMatrix* matrix) { return DrawMatrixIf(0, matrix); }

int32_t HyObject::DrawMatrixIf(int32_t skip, const jbMatrix* matrix)
{
    HyEnv* env = HyGetCurrentEnv();
    if (skip || !env || !ModelObject()) {
        return 0;
    }
    // A failed push skips the draw and the pop alike, which keeps the stack balanced.
    if (jbMatrix* top = env->PushMatrix()) {
        jbMultiplyMatrixAB(top, matrix, top); // the object's matrix applies first
        Draw();
        env->PopMatrix();
    }
    return 0;
}

int32_t HyObject::DrawTRS(const jbVector* translation, const int32_t* rotation, const jbVector* scale)
{
    return DrawTRSIf(0, translation, rotation, scale);
}

int32_t HyObject::DrawTRSIf(int32_t skip, const jbVector* translation, const int32_t* rotation, const jbVector* scale)
{
    HyEnv* env = HyGetCurrentEnv();
    if (skip || !env || !ModelObject()) {
        return 0;
    }
    if (jbMatrix* top = env->PushMatrix()) {
        // Null parts leave the top matrix as it was pushed. The three steps do not commute, so
        // their order is part of the result.
        if (translation) {
            jbTranslateMatrixXYZ(top, top, translation->x, translation->y, translation->z);
        }
        if (rotation) {
            jbRotateMatrixXYZ(top, top, rotation[0], rotation[1], rotation[2]);
        }
        if (scale) {
            jbScaleMatrix(top, top, scale->x, scale->y, scale->z);
        }
        Draw();
        env->PopMatrix();
    }
    return 0;
}

// Draws at once with GL instead of queueing a record, so no environment is needed and motion,
// blend and overrides play no part.
int32_t HyObject::RenderNow(const float* target, int32_t flags, int32_t mode)
{
    const jbModel* model = ModelObject();
    if (!model) {
        return 0;
    }
    if (m_pTextureSet) {
        HyBindTexList(m_pTextureSet);
    }
    if (model->flags & 0x10) {
        mode |= 2;
    }
    ++m_iRenderNowCount;
    // Without a current context nothing is drawn, yet the call is counted and returns 1; 0 means
    // only that there is no model object.
    if (glXGetCurrentContext() != nullptr) {
        jbMatrix m;
        // The target is read as a whole matrix, so it must point at as many floats as jbMatrix
        // holds. Null draws with the identity matrix.
        if (target) {
            std::memcpy(m.m, target, sizeof m.m);
        } else {
            jbIdentityMatrix(&m);
        }
        jbDrawModelMeshesStatic(model, &m, nullptr, 0x307, uint32_t(flags), uint32_t(mode));
        // The flush sends the commands off without waiting for them to finish.
        glFlush();
    }
    return 1;
}
