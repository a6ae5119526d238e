// objecteval.cpp -- node evaluation of object instances: samples from the rest pose or a motion, an
// optional blend of two motions (or of a motion and frozen samples), then the node hierarchy
// composed into model-space matrices with per-node overrides applied through the object's hook
#include <cstring>

#include "framework/heap/vqheap.h"
#include "graphics/hyobject.h"
#include "graphics/hyobjects.h"
#include "graphicscore/jbnode.h"
#include "graphicscore/jbquat.h"

namespace {

// The hook stays installed once an evaluation installed it; its target is the root matrix of the
// object evaluated last.
bool g_hookInstalled = false;
jbMatrix* g_hookRoot = nullptr;

constexpr uint32_t kKeepRootRotation = 0x1000;
constexpr uint32_t kOneJoint = 0x4000;
constexpr uint32_t kTwoJoint = 0x8000;
constexpr uint32_t kSolved = 0x1E000;
constexpr uint32_t kUnitRows[3] = {0x40000, 0x80000, 0x100000};

uint32_t RoundDown16(uint32_t n) { return n & ~15u; }

void SetTranslation(jbMatrix* n, float x, float y, float z)
{
    n->m[12] = x;
    n->m[13] = y;
    n->m[14] = z;
    n->m[15] = 1.0f;
}

// Temporary samples of the framework heap, freed at once.
struct TempSamples {
    jbNodePose* p;
    explicit TempSamples(int32_t n)
        : p(static_cast<jbNodePose*>(VqHeapAllocAlign(uint32_t(n) * uint32_t(sizeof(jbNodePose)), 16)))
    {
    }
    ~TempSamples() { VqHeapFree(p); }
    TempSamples(const TempSamples&) = delete;
    TempSamples& operator=(const TempSamples&) = delete;
};

// Rest values first: a motion leaves what it does not animate.
void Sample(jbNodePose* out, const jbModel* model, const HyMotion* motion, float frame)
{
    jbSetPoseRest(out, model);
    if (motion && motion->GetData()) {
        jbSetPoseFromMotion(out, model, motion->GetData(), frame);
    }
}

// out = the blend motion at its frame x weight + the motion at its frame x (1 - weight), through the
// caller's two sample arrays.
void Blend(jbNodePose* out, const jbModel* model, jbNodePose* s, jbNodePose* b, const HyMotion* blendMotion,
           float blendFrame, const HyMotion* motion, float frame, float weight)
{
    Sample(s, model, motion, frame);
    Sample(b, model, blendMotion, blendFrame);
    jbBlendPoses(out, s, b, model->nodeCount, weight);
}

} // namespace

// ---- palettes and sample buffers ---------------------------------------------------------------------

uint32_t HyNodePalette_Size(const jbModel* model)
{
    const uint32_t n = uint32_t(model->nodeCount > 0 ? model->nodeCount : 0);
    const uint32_t m = uint32_t(model->skinMatrixCount > 0 ? model->skinMatrixCount : 0);
    return RoundDown16(m * 64 + n * 70 + 39);
}

HyNodePalette* HyNodePalette_Init(void* block, const jbModel* model)
{
    auto* p = static_cast<HyNodePalette*>(block);
    const int32_t n = model->nodeCount > 0 ? model->nodeCount : 0;
    const int32_t m = model->skinMatrixCount > 0 ? model->skinMatrixCount : 0;
    p->nodeCount = n;
    p->matrixCount = m;
    p->world = reinterpret_cast<jbMatrix*>(p + 1);
    p->skin = p->world + n;
    p->userFlags = reinterpret_cast<uint16_t*>(p->skin + m);
    // Draw flags on a word boundary: the size's rounding leaves room for the two bytes.
    const uintptr_t end = reinterpret_cast<uintptr_t>(p->userFlags + n);
    p->drawFlags = reinterpret_cast<uint32_t*>((end + 3) & ~uintptr_t(3));
    std::memset(p->userFlags, 0, sizeof(uint16_t) * size_t(n));
    std::memset(p->drawFlags, 0, sizeof(uint32_t) * size_t(n));
    for (int32_t i = 0; i < n; ++i) {
        jbIdentityMatrix(&p->world[i]);
    }
    return p;
}

int32_t HyNodePalette_SetMatrices(HyNodePalette* palette, int32_t first, const jbMatrix* matrices, int32_t count)
{
    if (!palette || !matrices || first < 0 || count <= 0 || first >= palette->nodeCount) {
        return 0;
    }
    const int32_t n = count < palette->nodeCount - first ? count : palette->nodeCount - first;
    std::memcpy(&palette->world[first], matrices, sizeof(jbMatrix) * size_t(n));
    return 1;
}

jbMatrix* HyNodePalette_GetMatrix(HyNodePalette* palette, int32_t index)
{
    if (!palette || index < 0 || index >= palette->nodeCount) {
        return nullptr;
    }
    return &palette->world[index];
}

uint32_t HyNodeSamples_Size(const jbModel* model)
{
    const uint32_t n = uint32_t(model->nodeCount > 0 ? model->nodeCount : 0);
    return RoundDown16(n * 50 + 31);
}

HyNodeSamples* HyNodeSamples_Init(void* block, const jbModel* model)
{
    auto* s = static_cast<HyNodeSamples*>(block);
    const int32_t n = model->nodeCount > 0 ? model->nodeCount : 0;
    s->nodeCount = uint32_t(n);
    s->samples = reinterpret_cast<jbNodePose*>(static_cast<uint8_t*>(block) + 16);
    s->tail = reinterpret_cast<uint8_t*>(s->samples + n);
    jbSetPoseRest(s->samples, model);
    return s;
}

void HyNodeSamples_FromRestPose(HyNodeSamples* buffer, const jbModel* model) { jbSetPoseRest(buffer->samples, model); }

void HyNodeSamples_FromMotion(HyNodeSamples* buffer, const jbModel* model, const HyMotion* motion, float frame)
{
    Sample(buffer->samples, model, motion, frame);
}

void HyNodeSamples_Blend(HyNodeSamples* buffer, const jbModel* model, const HyMotion* blendMotion, float blendFrame,
                         const HyMotion* motion, float frame, float weight)
{
    TempSamples s(model->nodeCount), b(model->nodeCount);
    if (s.p && b.p) {
        Blend(buffer->samples, model, s.p, b.p, blendMotion, blendFrame, motion, frame, weight);
    }
}

void HyNodeSamples_BlendFrozen(HyNodeSamples* buffer, const jbModel* model, const HyNodeSamples* frozen,
                               const HyMotion* motion, float frame, float weight)
{
    TempSamples s(model->nodeCount);
    if (s.p) {
        Sample(s.p, model, motion, frame);
        jbBlendPoses(buffer->samples, s.p, frozen->samples, model->nodeCount, weight);
    }
}

void HyNodeSamples_ApplyPose(HyNodeSamples* buffer, const jbModel* model, const void* poseSource, int32_t parameter)
{
    jbApplyPose(buffer->samples, buffer->samples, model, poseSource, parameter, 0);
}

// ---- the hook and the composition ------------------------------------------------------------------------

void HyNodeHook_Apply(int32_t node, jbMatrix* n, void* data)
{
    if (node == 0 && g_hookRoot) {
        *g_hookRoot = *n;
    }
    if (!data) {
        return;
    }
    const auto* o = static_cast<const HyNodeOverride*>(data);
    const jbMatrix& m = o->matrix;
    const float x = n->m[12], y = n->m[13], z = n->m[14];
    switch (o->mode) {
    case 0: jbMultiplyMatrixAB(n, &m, n); break;
    case 1: *n = m; break;
    case 2: SetTranslation(n, m.m[12], m.m[13], m.m[14]); break;
    case 3: std::memcpy(n->m, m.m, 12 * sizeof(float)); break;
    case 4: SetTranslation(n, 0, 0, 0); break;
    case 5: jbResetMatrixRotation(n); break;
    case 6: SetTranslation(n, 0, 0, z); break;
    case 7: SetTranslation(n, x, 0, 0); break;
    case 8: SetTranslation(n, 0, y, 0); break;
    case 9: SetTranslation(n, 0, y, z); break;
    case 10: SetTranslation(n, x, 0, z); break;
    case 11: SetTranslation(n, x, y, 0); break;
    default: break;
    }
}

void HyObject_ComposeNodes(jbMatrix* nodes, const jbModel* model, const jbNodePose* samples, const HyNodeHook* hooks,
                           const jbMatrix* root)
{
    jbMatrix identity;
    jbIdentityMatrix(&identity);
    const jbMatrix* base = root ? root : &identity;
    const jbMatrix* lastRoot = base;
    for (int32_t i = 0; i < model->nodeCount; ++i) {
        const jbNode& node = model->nodes[i];
        const uint32_t f = node.flags;
        const jbMatrix& parent = node.parent >= 0 ? nodes[node.parent] : *base;
        if (f & kSolved) {
            if (f & kTwoJoint) {
                nodes[i] = parent;
                const int32_t middle = node.child;
                if (middle >= 0 && model->nodes[middle].child >= 0) {
                    jbIKTwoBoneFromPose(&nodes[i], &nodes[middle], &nodes[model->nodes[middle].child], model, samples,
                                        base, i);
                }
            } else if (f & kOneJoint) {
                nodes[i] = parent;
                if (node.child >= 0) {
                    jbIKOneBoneFromPose(&nodes[i], &nodes[node.child], model, samples, base, i);
                }
            }
            continue; // members of a chain keep what their root wrote, or what they held
        }
        if (node.parent < 0) {
            lastRoot = base;
        }
        jbMatrix& n = nodes[i];
        n = parent;
        const jbNodePose& s = samples[i];
        jbTranslateMatrixXYZ(&n, &n, s.translation.x, s.translation.y, s.translation.z);
        if (f & kKeepRootRotation) {
            jbCopyMatrixRotation(&n, lastRoot);
        } else {
            for (int axis = 0; axis < 3; ++axis) {
                if (f & kUnitRows[axis]) {
                    jbNormalizeMatrixAxis(&n, axis);
                }
            }
        }
        jbRotateMatrixQuat(&n, &n, &s.rotation);
        jbScaleMatrixRows(&n, s.scale.x, s.scale.y, s.scale.z);
        if (hooks && (hooks[i].flags & HYNODEHOOK_CALLED) && g_hookInstalled) {
            HyNodeHook_Apply(i, &n, hooks[i].data);
        }
    }
}

void HyObject_ComposeRestPose(jbMatrix* nodes, const jbModel* model, const HyNodeHook* hooks)
{
    TempSamples t(model->nodeCount);
    if (t.p) {
        jbSetPoseRest(t.p, model);
        HyObject_ComposeNodes(nodes, model, t.p, hooks, nullptr);
    }
}

void HyObject_ComposeMotion(jbMatrix* nodes, const jbModel* model, const HyMotion* motion, float frame,
                            const HyNodeHook* hooks)
{
    TempSamples t(model->nodeCount);
    if (t.p) {
        Sample(t.p, model, motion, frame);
        HyObject_ComposeNodes(nodes, model, t.p, hooks, nullptr);
    }
}

void HyObject_ComposeBlend(jbMatrix* nodes, const jbModel* model, const HyMotion* blendMotion, float blendFrame,
                           const HyMotion* motion, float frame, float weight, const HyNodeHook* hooks)
{
    const int32_t n = model->nodeCount;
    TempSamples s(n), b(n), out(n);
    if (s.p && b.p && out.p) {
        Blend(out.p, model, s.p, b.p, blendMotion, blendFrame, motion, frame, weight);
        HyObject_ComposeNodes(nodes, model, out.p, hooks, nullptr);
    }
}

// ---- evaluation ---------------------------------------------------------------------------------------------

void HyObject::ComposeFrom(const jbModel* model, const jbNodePose* samples)
{
    HyObject_ComposeNodes(m_pNodeBuffer->world, model, samples, m_pHooks, nullptr);
}

void HyObject::ApplyPoseSource(const jbModel* model)
{
    if (m_pPoseSource != nullptr) {
        HyNodeSamples_ApplyPose(m_pSamplesA, model, m_pPoseSource, m_iPoseParameter);
    }
}

int32_t HyObject::Update()
{
    const jbModel* model = ModelObject();
    if (!model) {
        return 0;
    }
    if (m_iDirty) {
        if (!m_pNodeBuffer && !(m_pNodeBuffer = NewPalette())) {
            return 0;
        }
        g_hookRoot = &m_rootMatrix;
        g_hookInstalled = true;
        ArmOverrideHooks();
        jbMatrix* nodes = m_pNodeBuffer->world;
        if (!m_pMotion) {
            HyObject_ComposeRestPose(nodes, model, m_pHooks);
        } else if (!m_pBlendMotion) {
            if (m_pSamplesA) {
                HyNodeSamples_FromMotion(m_pSamplesA, model, m_pMotion, m_fFrame);
                ApplyPoseSource(model);
                ComposeFrom(model, m_pSamplesA->samples);
            } else {
                HyObject_ComposeMotion(nodes, model, m_pMotion, m_fFrame, m_pHooks);
            }
            m_pLastBlended = nullptr;
            m_iFreeze = 0;
        } else if (m_iFreeze && m_pSamplesA) {
            HyNodeSamples_BlendFrozen(m_pSamplesA, model, m_pSamplesB, m_pMotion, m_fFrame, m_fBlendWeight);
            ApplyPoseSource(model);
            ComposeFrom(model, m_pSamplesA->samples);
        } else if (m_pSamplesA) {
            // The weight is the blend motion's share; no pose source here.
            HyNodeSamples_Blend(m_pSamplesA, model, m_pBlendMotion, m_fBlendFrame, m_pMotion, m_fFrame, m_fBlendWeight);
            ComposeFrom(model, m_pSamplesA->samples);
            m_pLastBlended = m_pMotion;
        } else {
            HyObject_ComposeBlend(nodes, model, m_pBlendMotion, m_fBlendFrame, m_pMotion, m_fFrame, m_fBlendWeight,
                                  m_pHooks);
        }
        m_iDirty = 0;
        DisarmHooks();
    }
    if (m_pNodeBuffer && m_pNodeFlags) {
        std::memcpy(m_pNodeBuffer->userFlags, m_pNodeFlags, sizeof(uint16_t) * size_t(GetNodeCount()));
    }
    return 1;
}

void HyObject::EvaluateDirect()
{
    if (m_pNodeBuffer) {
        Update();
        return;
    }
    const jbModel* model = ModelObject();
    if (!model || !m_pPalette || m_pBlendMotion) {
        return;
    }
    const jbMotion* motion = m_pMotion ? m_pMotion->GetData() : nullptr;
    if (motion) {
        jbEvalNodesFromMotion(m_pPalette->world, model, motion, m_fFrame, nullptr);
    } else {
        jbEvalNodesRest(m_pPalette->world, model, nullptr);
    }
}
