// resource.cpp -- model resources: a chunk file's root record (HMRT), motion resources (HMMT) and
// motion poses (HMRP) with their writable copies for a motion
#include <cstring>

#include "framework/heap/vqheap.h"
#include "graphics/hychunk.h"
#include "graphics/hyobjects.h"
#include "graphics/hyresource.h"
#include "graphicscore/jbcopy.h"
#include "graphicscore/jberror.h"
#include "graphicscore/jbmorph.h"
#include "graphicscore/jbmotioncopy.h"

namespace {

constexpr int kReportLevel = 3;
constexpr int kReportMoved = 8;

bool IsChunkFile(const void* image)
{
    uint32_t magic = 0;
    if (image) {
        std::memcpy(&magic, image, sizeof magic);
    }
    return magic == HYCHUNK_MAGIC;
}

// The first data chunk's root record of the object's image; reports the code and marks the object
// unusable when there is none.
void* ResolveOrFail(HyBase* object, int code)
{
    void* root = IsChunkFile(object->m_pImage) ? HyChunkResolveFirst(object->m_pImage, object->m_uImageSize) : nullptr;
    if (!root) {
        jbReportError(kReportLevel, code);
        object->m_uFlags |= HYBASE_UNUSABLE;
    }
    return root;
}

} // namespace

// ==== HMRT ==========================================================================================

HyResourceRoot::HyResourceRoot(const void* image, uint32_t imageBytes) : HyBase(image, imageBytes)
{
    m_uTag = HY_TAG_HMRT;
    if (IsUnusable() || !(m_pRoot = ResolveOrFail(this, 55))) {
        return;
    }
    m_iLoaded = 1;
    m_iReleaseDelay = 0;
    m_uFlags |= HYBASE_OWNS_PAYLOAD;
    m_iReadyState = 1;
}

HyResourceRoot::~HyResourceRoot()
{
    m_pRoot = nullptr;
    m_iLoaded = 0;
}

// A loaded image is relocated, so the manager never moves it; a move would be a fault of ours.
void HyResourceRoot::PostMove(void*, void*)
{
    if (m_iLoaded) {
        jbReportError(kReportLevel, kReportMoved);
    }
}

// ==== HMMT and HMRP =================================================================================

HyMotionResource::HyMotionResource(const void* image, uint32_t imageBytes) : HyBase(image, imageBytes)
{
    m_uTag = HY_TAG_HMMT;
    if (IsUnusable() || !(m_pRoot = ResolveOrFail(this, 56))) {
        return;
    }
    m_iLoaded = 1;
    m_iReleaseDelay = 0;
    m_uFlags |= HYBASE_OWNS_PAYLOAD;
    m_iReadyState = 1;
}

HyMotionResource::HyMotionResource() : HyBase()
{
    m_uTag = HY_TAG_HMRP;
    m_iLoaded = 1;
}

HyMotionPose::HyMotionPose() : HyMotionResource() {}

HyMotionResource::~HyMotionResource()
{
    FreeBuffers();
    if (m_iLoaded) {
        m_pStateBuffer = m_pRoot = nullptr;
        m_pMotionRef = nullptr;
        m_pNodeValues = nullptr;
        m_iCount = 0;
        m_iLoaded = 0;
    }
}

void HyMotionResource::PostMove(void*, void*)
{
    if (m_iLoaded && m_pImage) {
        jbReportError(kReportLevel, kReportMoved);
    }
}

void HyMotionResource::FreeBuffers()
{
    if (m_pPoseBuffer) {
        if (m_morph.work) {
            jbReleaseDeformCopy(static_cast<jbDeformCopy*>(m_pPoseBuffer));
        } else if (m_uTag == HY_TAG_HMMT) {
            jbReleaseModelBuffers(static_cast<jbModel*>(m_pPoseBuffer));
        }
        VqHeapFree(m_pPoseBuffer);
        m_pPoseBuffer = nullptr;
    }
    if (m_pNodeValues) {
        VqHeapFree(m_pNodeValues);
        m_pNodeValues = nullptr;
    }
    if (m_pStateBuffer) {
        VqHeapFree(m_pStateBuffer);
        m_pStateBuffer = nullptr;
    }
    m_iCount = 0;
    m_morph = HyMorph{};
}

float HyMotionResource::GetLength() const
{
    return m_iLoaded && m_pRoot ? static_cast<const jbMotion*>(m_pRoot)->end : 0.0f;
}

int32_t HyMotionResource::Bind(const HyMotion* motion)
{
    FreeBuffers();
    const jbMotion* record = motion ? motion->GetData() : nullptr;
    if (!m_pModelObject || !record) {
        jbReportError(kReportLevel, kReportMoved);
        return 0;
    }
    const int32_t bound = m_pTargets ? BindMorph(motion) : BindMaterial(motion, record);
    if (!bound) {
        FreeBuffers();
        jbReportError(kReportLevel, kReportMoved);
    }
    return bound;
}

// A writable copy of the materials the motion animates, one value per channel and the copy's GL
// buffer copy.
int32_t HyMotionResource::BindMaterial(const HyMotion* motion, const jbMotion* record)
{
    m_pStateBuffer = VqHeapAlloc(static_cast<uint32_t>(jbMaterialCopySize(m_pModelObject, record)));
    const int32_t count = record->channelCount > 0 ? record->channelCount : 0;
    m_pNodeValues = static_cast<float*>(VqHeapAlloc(static_cast<uint32_t>(count + 1) * sizeof(float)));
    if (!m_pStateBuffer || !m_pNodeValues) {
        return 0;
    }
    const jbModel* copy = jbMakeMaterialCopy(m_pStateBuffer, m_pModelObject, record);
    m_pMotionRef = motion->GetCell();
    m_iCount = count;
    std::memset(m_pNodeValues, 0, static_cast<size_t>(count) * sizeof(float));
    m_pPoseBuffer = VqHeapAlloc(static_cast<uint32_t>(jbCopyModelGpuSize(copy, 0)));
    if (!m_pPoseBuffer) {
        return 0;
    }
    jbCopyModelGpu(m_pPoseBuffer, copy, 0);
    return 1;
}

// The morph work set: the work copy over every attribute kind, one weight per target (all 0), and
// the work copy's deform copy in client memory, which processor skinning fills from it.
int32_t HyMotionResource::BindMorph(const HyMotion* motion)
{
    const int32_t count = m_pTargets->targetCount > 0 ? m_pTargets->targetCount : 0;
    m_pStateBuffer =
        VqHeapAllocAlign(static_cast<uint32_t>(jbMorphCopySize(m_pModelObject, m_pTargets, kJbMorphAll)), 16);
    m_pNodeValues = static_cast<float*>(VqHeapAlloc(static_cast<uint32_t>(count + 1) * sizeof(float)));
    if (!m_pStateBuffer || !m_pNodeValues) {
        return 0;
    }
    jbMakeMorphCopy(m_pStateBuffer, m_pModelObject, m_pTargets, kJbMorphAll);
    auto* work = static_cast<jbModel*>(m_pStateBuffer);
    m_pMotionRef = motion->GetCell();
    m_iCount = count;
    std::memset(m_pNodeValues, 0, static_cast<size_t>(count + 1) * sizeof(float));
    m_pPoseBuffer = VqHeapAllocAlign(static_cast<uint32_t>(jbDeformCopySize(work, 0)), 16);
    if (!m_pPoseBuffer) {
        return 0;
    }
    jbMakeDeformCopy(m_pPoseBuffer, work, 0);
    m_morph.work = work;
    m_morph.targets = m_pTargets;
    m_morph.weights = m_pNodeValues;
    m_morph.deform = static_cast<jbDeformCopy*>(m_pPoseBuffer);
    m_morph.weightMotion = motion;
    return 1;
}

float HyMotionResource::GetNodeValue(int32_t i) const { return i >= 0 && i < m_iCount ? m_pNodeValues[i] : 0.0f; }

void HyMotionResource::SetNodeValue(int32_t i, float v)
{
    if (i >= 0 && i < m_iCount) {
        m_pNodeValues[i] = v;
    }
}

void HyMotionResource::SetAllNodeValues(float v)
{
    for (int32_t i = 0; i < m_iCount; ++i) {
        m_pNodeValues[i] = v;
    }
}
