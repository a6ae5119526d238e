// animatorfamily.cpp -- the animator family's shared conventions, the speed receiver and the node
// light, and the table of the family's factory pairs
#include "anim/scene/animatorfamily.h"

#include "anim/core/layerroot.h"
#include "anim/draw/animvalue.h"
#include "anim/scene/pof0.h"

namespace {

const uint8_t* SceneData(const CAnimModule* m, uint32_t* size)
{
    const void* data = m && m->m_pDataSet ? m->m_pDataSet->m_pData : nullptr;
    *size = data ? Anim_FixedSize(data) : 0;
    return *size ? static_cast<const uint8_t*>(data) : nullptr;
}

// ---- speed receiver (650) -------------------------------------------------------------------------

class CAnimSpeedInput : public CAnimModule {
public:
    using CAnimModule::CAnimModule;
    ~CAnimSpeedInput() override { ClearLayerSpeed(); }
    void OnUpdate(AnimMatrix*, float) override
    {
        if (m_speed >= 0.0f) {
            SetLayerSpeed(m_speed);
        }
    }
    void OnInput(int32_t index, float value) override
    {
        if (index == 0) {
            m_speed += value;
        }
    }
    void OnPreUpdate() override { m_speed = 0.0f; }

    float m_speed = 0.0f;
};

// ---- node light (373) -----------------------------------------------------------------------------

struct NodeLightParams {
    uint32_t unread;
    int32_t nodeColour;
    float rgb[3];
};
static_assert(sizeof(NodeLightParams) == 20);

class CAnimNodeLight : public CAnimModule {
public:
    CAnimNodeLight(AnimTrackEnv* env, AnimLayerArg* layerArg, AnimElementNode* node) : CAnimModule(env, layerArg, node)
    {
        m_state |= ANIMMOD_HAS_DRAW;
        if (AnimModule_ParamBytes(this) < sizeof(NodeLightParams)) {
            m_flags |= ANIMOBJ_FAILED;
        }
    }
    void OnUpdate(AnimMatrix* matrix, float) override
    {
        CAnimLayerRoot* root = Anim_GetCurrentRoot();
        AnimViewSlot* slot = root && !IsFailed() ? root->FindFreeSlot() : nullptr;
        if (slot == nullptr) {
            return;
        }
        const auto* p = static_cast<const NodeLightParams*>(m_pParams);
        slot->type = 2;
        // A kind-2 light carries the layer's position in its second vector; the kind's values and
        // the first vector keep what the slot held.
        for (int i = 0; i < 4; ++i) {
            slot->direction[i] = matrix->m[12 + i];
        }
        if (p->nodeColour == 0) {
            slot->colour[0] = p->rgb[0];
            slot->colour[1] = p->rgb[1];
            slot->colour[2] = p->rgb[2];
            slot->colour[3] = 0.0f;
        } else {
            // Without an object the node's colour is the track's, which the object would carry.
            const float* c = m_pNode && m_pNode->node ? m_pNode->node->m_colour : m_pContext->colour;
            for (int i = 0; i < 4; ++i) {
                slot->colour[i] = c[i];
            }
        }
        slot->inUse = 1;
    }
};

const AnimModuleFactory kFactories[] = {
    {AnimNodeLight_Create, AnimNodeLight_Type},
    {AnimSpeedInput_Create, AnimSpeedInput_Type},
};

} // namespace

const AnimModuleFactory* AnimAnimators_GetFactories(uint32_t* count)
{
    *count = sizeof(kFactories) / sizeof(kFactories[0]);
    return kFactories;
}

float AnimModule_Draw(const CAnimModule* m, int32_t mode, uint32_t k, float lo, float hi)
{
    switch (mode) {
    case 0:
    case 1: {
        const float clock = mode == 0 ? m->GetLocalTime() : m->GetTime(1);
        // A clock beyond 32 bits seeds like any other: the table wraps every 256 seeds.
        const uint32_t seed =
            static_cast<uint32_t>(Anim_FloatToAngle(clock)) + (m->m_pNode ? m->m_pNode->copyIndex : 0u);
        return lo + AnimRandTable_Float(seed + k) * (hi - lo);
    }
    case 2:
    case 3: return lo + AnimRand_Spread(hi - lo);
    default: return 0.0f;
    }
}

bool AnimModule_InData(const CAnimModule* m, const void* p, uint32_t bytes)
{
    uint32_t size = 0;
    const uint8_t* data = SceneData(m, &size);
    const auto a = reinterpret_cast<uintptr_t>(p);
    const auto base = reinterpret_cast<uintptr_t>(data);
    return data && a % 4 == 0 && a >= base && a - base <= size && size - (a - base) >= bytes;
}

uint32_t AnimModule_ParamBytes(const CAnimModule* m)
{
    uint32_t size = 0;
    const uint8_t* data = SceneData(m, &size);
    if (!AnimModule_InData(m, m->m_pParams, 0)) {
        return 0;
    }
    return size - static_cast<uint32_t>(static_cast<const uint8_t*>(m->m_pParams) - data);
}

uint32_t AnimModule_KeyCount(const CAnimModule* m, const AnimKeyList* list)
{
    if (!AnimModule_InData(m, list, sizeof(AnimKeyList)) || list->count == 0 || list->count > UINT32_MAX / 4 ||
        !AnimModule_InData(m, list->entries, list->count * 4)) {
        return 0;
    }
    return list->count;
}

const void* AnimModule_Key(const CAnimModule* m, const AnimKeyList* list, uint32_t i, uint32_t bytes)
{
    if (i >= AnimModule_KeyCount(m, list)) {
        return nullptr;
    }
    const uint32_t* entry = list->entries[i];
    if (!AnimModule_InData(m, entry, 8)) {
        return nullptr;
    }
    const void* fields = reinterpret_cast<const void*>(static_cast<uintptr_t>(entry[1]));
    return AnimModule_InData(m, fields, bytes) ? fields : nullptr;
}

CAnimModule* AnimSpeedInput_Create(AnimTrackEnv* env, AnimLayerArg* layerArg, AnimElementNode* node)
{
    return AnimModule_Make<CAnimSpeedInput>(env, layerArg, node, VqTag("MTRN"));
}
uint32_t AnimSpeedInput_Type() { return ANIMMOD_TYPE_SPEED_INPUT; }

CAnimModule* AnimNodeLight_Create(AnimTrackEnv* env, AnimLayerArg* layerArg, AnimElementNode* node)
{
    return AnimModule_Make<CAnimNodeLight>(env, layerArg, node, VqTag("MSLD"));
}
uint32_t AnimNodeLight_Type() { return ANIMMOD_TYPE_NODE_LIGHT; }
