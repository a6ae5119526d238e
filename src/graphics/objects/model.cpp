// model.cpp -- model and motion objects: their payloads built from chunk files, copies and motions,
// posing a model built for a motion, and node matrices
#include "graphics/hyobjects.h"
#include "graphicscore/jbmotion.h"
#include "graphicscore/jbmotioncopy.h"
#include "host/log/vqlog.h"

// ==== HyModel =======================================================================================

HyModel::HyModel(const void* image, uint32_t imageBytes, int32_t createBuffers) : HyBase(image, imageBytes)
{
    // The tag goes on before the usability test, so a model whose file is refused still reports
    // the model type.
    m_uTag = HY_TAG_HMDL;
    if (IsUnusable()) {
        return;
    }
    auto* data = new HyModelData;
    // The payload is handed to Adopt only after a successful load. On refusal it is deleted here,
    // so the unusable flag comes with a null GetData().
    if (!data->LoadChunkFile(m_pImage, m_uImageSize, createBuffers)) {
        VqLogObject(this, "model chunk file refused");
        delete data;
        m_uFlags |= HYBASE_UNUSABLE;
        return;
    }
    Adopt(data);
}

HyModel::HyModel(const HyModel* other) : HyBase()
{
    m_uTag = HY_TAG_HMDL;
    // A null or empty source is no error: the new model simply has no payload, and its counts read
    // 0.
    if (IsUnusable() || !other || !other->m_pData || !other->m_pData->object) {
        return;
    }
    auto* data = new HyModelData;
    data->CopyObject(other->m_pData->object);
    Adopt(data);
}

HyModel::HyModel(const HyModel* templ, const HyMotion* motion) : HyBase()
{
    m_uTag = HY_TAG_HMDL;
    if (IsUnusable() || !templ || !templ->m_pData || !templ->m_pData->object) {
        return;
    }
    auto* data = new HyModelData;
    // The payload keeps a pointer to the template's object, which ApplyMotion reads again, so the
    // template has to outlive the posing of this model. A null motion is passed on as null data.
    data->BuildForMotion(templ->m_pData->object, motion ? motion->GetData() : nullptr);
    Adopt(data);
}

// A payload whose build failed (allocation) is kept empty: the model has no object.
void HyModel::Adopt(HyModelData* data)
{
    m_pData = data;
    m_iOwns = 1;
    // HyObject::Queue draws a model only in ready state 3.
    m_iReadyState = 3;
    m_iNodeCount = data->object ? data->object->nodeCount : 0;
    // A released model outlives one sweep, because draw records of the current frame may still
    // point at it.
    m_iReleaseDelay = 1;
    m_uFlags |= HYBASE_OWNS_PAYLOAD;
}

HyModel::~HyModel()
{
    if (m_iOwns) {
        m_iOwns = 0;
        if (m_pData) {
            m_pData->Release();
            delete m_pData;
            m_pData = nullptr;
        }
    }
}

int32_t HyModel::ApplyMotion(const HyMotion* motion, float frame)
{
    // A model loaded from a file or copied from another has no template to evaluate from, so it
    // returns 0 here even with a valid motion.
    if (!m_pData || !m_pData->built || !m_pData->object || !motion || !motion->GetData()) {
        return 0;
    }
    jbEvalMaterialMotion(m_pData->object, m_pData->templateObject, motion->GetData(), frame);
    return 1;
}

int32_t HyModel::GetStatCounter() const { return m_pData ? m_pData->stats.vertices : 0; }

float HyModel::GetObjectValue() const { return m_pData && m_pData->object ? m_pData->object->boundRadius : 0.0f; }

// ==== HyMotion ======================================================================================

HyMotion::HyMotion(const jbMotion* record) : HyBase()
{
    m_uTag = HY_TAG_HMOT;
    if (IsUnusable()) {
        return;
    }
    // The motion owns this one-pointer cell, not the record it points to, so the caller must keep
    // the record alive longer than the motion.
    m_pCell = new const jbMotion*(record);
    m_iOwns = 1;
    m_iReadyState = 3;
    m_iReleaseDelay = 0;
    m_uFlags |= HYBASE_OWNS_PAYLOAD;
}

HyMotion::HyMotion(const void* image, uint32_t imageBytes) : HyBase(image, imageBytes)
{
    m_uTag = HY_TAG_HMOT;
    if (IsUnusable()) {
        return;
    }
    void* record = nullptr;
    // A file with no motion in it leaves record null. The object stays usable, but its start and
    // end frames read 0.
    HyChunkFindMotion(&record, m_pImage, m_uImageSize);
    m_pCell = new const jbMotion*(static_cast<const jbMotion*>(record));
    m_iOwns = 1;
    m_iReadyState = 3;
    m_iReleaseDelay = 0;
    m_uFlags |= HYBASE_OWNS_PAYLOAD;
}

HyMotion::~HyMotion()
{
    if (m_iOwns) {
        delete m_pCell;
        m_pCell = nullptr;
        m_iOwns = 0;
    }
}

float HyMotion::GetStartFrame() const { return m_iOwns && GetData() ? GetData()->start : 0.0f; }

float HyMotion::GetEndFrame() const { return m_iOwns && GetData() ? GetData()->end : 0.0f; }

int32_t HyMotion::GetNodeMatrix(jbMatrix* out, const HyModel* model, float frame, int32_t node) const
{
    // The result is 1 even for a missing model or node; out is then the identity matrix.
    HyModelNodeMatrix(model ? model->GetData() : nullptr, out, node, m_pCell, frame);
    return 1;
}

// ==== node matrices =================================================================================

namespace {

bool HasNode(const HyModelData* data, int32_t node)
{
    return data && data->object && node >= 0 && node < data->object->nodeCount;
}

} // namespace

void HyModelNodeMatrix(const HyModelData* data, jbMatrix* out, int32_t node, const jbMotion* const* cell, float frame)
{
    // The node is checked first, since the evaluators below index by it. A null cell and a cell
    // holding null both give the rest pose.
    if (!HasNode(data, node)) {
        jbIdentityMatrix(out);
    } else if (cell && *cell) {
        jbEvalNodeFromMotion(out, data->object, node, *cell, frame, nullptr);
    } else {
        jbEvalNodeRest(out, data->object, node, nullptr);
    }
}

void HyModelNodeMatrixStatic(const HyModelData* data, jbMatrix* out, int32_t node)
{
    HyModelNodeMatrix(data, out, node, nullptr, 0.0f);
}
