// placement.cpp -- the copy placement modules (fan 60, line 61, list 62) that place each copy of
// a layer by its index, and the point light at the layer (370)
#include <cstddef>

#include "anim/core/layerroot.h"
#include "anim/draw/animvalue.h"
#include "anim/modules/internal/animators.h"
#include "anim/modules/internal/modcommon.h"

using namespace animmod;

namespace {

// ---- fan (60) ------------------------------------------------------------------------------------

struct FanParams {
    int32_t axis; // 0 X, 1 Y, 2 Z
    int32_t first, last;
    float radius;
    int32_t turn; // 0: only move the copies
};

class CFanPlacementModule : public CAnimModule {
public:
    CFanPlacementModule(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CAnimModule(e, l, n)
    {
        ReadParams(this, &m_p, sizeof m_p);
    }
    void OnEnter(AnimMatrix*, float) override
    {
        const int64_t n = m_pNode ? m_pNode->copyCount : 0, k = m_pNode ? m_pNode->copyIndex : 0;
        if (n < 2) {
            return;
        }
        const int64_t span = int64_t{m_p.last} - m_p.first;
        m_angle = static_cast<int32_t>(span == 0 ? m_p.first + 65536 * k / n : m_p.first + span * k / (n - 1));
    }
    void OnUpdate(AnimMatrix* m, float dt) override
    {
        if (IsFailed()) {
            return;
        }
        const float d = m_p.radius * dt;
        if (m_p.turn) {
            switch (m_p.axis) {
            case 0:
                AnimMatrix_RotateX(m, m_angle, nullptr);
                AnimMatrix_TranslateXYZ(m, 0, 0, d, nullptr);
                break;
            case 1:
                AnimMatrix_RotateY(m, m_angle, nullptr);
                AnimMatrix_TranslateXYZ(m, 0, 0, d, nullptr);
                break;
            case 2:
                AnimMatrix_RotateZ(m, m_angle, nullptr);
                AnimMatrix_TranslateXYZ(m, d, 0, 0, nullptr);
                break;
            default: break;
            }
            return;
        }
        const float s = AnimAngle_Sin(m_angle) * d, c = AnimAngle_Cos(m_angle) * d;
        switch (m_p.axis) {
        case 0: AnimMatrix_TranslateXYZ(m, 0, s, c, nullptr); break;
        case 1: AnimMatrix_TranslateXYZ(m, s, 0, c, nullptr); break;
        case 2: AnimMatrix_TranslateXYZ(m, c, s, 0, nullptr); break;
        default: break;
        }
    }

private:
    FanParams m_p;
    int32_t m_angle = 0;
};

// ---- line (61) -----------------------------------------------------------------------------------

class CLinePlacementModule : public CAnimModule {
public:
    CLinePlacementModule(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CAnimModule(e, l, n)
    {
        ReadParams(this, m_p, sizeof m_p);
    }
    void OnEnter(AnimMatrix*, float) override
    {
        const int32_t n = m_pNode ? m_pNode->copyCount : 0, k = m_pNode ? m_pNode->copyIndex : 0;
        for (int a = 0; a < 3; ++a) {
            m_position[a] = n >= 2 ? m_p[a] + (m_p[3 + a] - m_p[a]) * static_cast<float>(k) / static_cast<float>(n - 1)
                                   : (m_p[a] + m_p[3 + a]) * 0.5f;
        }
    }
    void OnUpdate(AnimMatrix* m, float) override
    {
        if (!IsFailed()) {
            AnimMatrix_TranslateXYZ(m, m_position[0], m_position[1], m_position[2], nullptr);
        }
    }

private:
    float m_p[6];
    float m_position[3] = {0, 0, 0};
};

// ---- list (62) -----------------------------------------------------------------------------------

struct ListTransform {
    float translation[3];
    float rotation[3]; // degrees
    float scale[3];
};
static_assert(sizeof(ListTransform) == 36);

class CListPlacementModule : public CAnimModule {
public:
    CListPlacementModule(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CAnimModule(e, l, n)
    {
        ReadParams(this, &m_p, sizeof m_p);
        m_list.Check(this, m_p.list, sizeof(ListTransform));
        if (m_list.count == 0) {
            m_flags |= ANIMOBJ_FAILED;
        }
        AnimMatrix_Identity(&m_picked);
    }
    void OnEnter(AnimMatrix*, float) override { Pick(); }
    void OnUpdate(AnimMatrix*, float dt) override
    {
        if (m_p.pick == 4 && dt != 0.0f && (m_moduleFlags & FIRST_DONE)) {
            Pick();
        }
        m_moduleFlags |= FIRST_DONE;
    }
    void OnHoldUpdate(AnimMatrix*, float) override
    {
        if (!IsKeepValue()) {
            m_flags &= static_cast<uint16_t>(~READY);
        }
    }
    void OnPostUpdate(AnimMatrix* m, float) override
    {
        if (!IsFailed() && (m_flags & READY)) {
            AnimMatrix_Multiply(m, &m_picked, nullptr);
        }
    }

private:
    void Pick()
    {
        if (IsFailed()) {
            return;
        }
        const uint32_t n = m_list.count;
        const uint32_t copy = m_pNode ? m_pNode->copyIndex : 0;
        uint32_t i = 0;
        switch (m_p.pick) {
        case 0: i = copy % n; break;
        case 1:
        case 2: {
            const float t = m_p.pick == 1 ? GetLocalTime() : (m_layerArg ? m_layerArg->clock : 0.0f);
            const uint32_t at = copy + static_cast<uint32_t>(Anim_FloatToAngle(t));
            i = static_cast<uint32_t>(AnimRandTable_Byte(at & 0xFFu)) % n;
            break;
        }
        case 3:
        case 4: i = AnimRand_Int(n); break;
        default: break;
        }
        i = i < n ? i : 0;
        const ListTransform* t = m_list.Key<ListTransform>(i);
        AnimMatrix_Identity(&m_picked);
        AnimMatrix_TranslateXYZ(&m_picked, t->translation[0], t->translation[1], t->translation[2], nullptr);
        AnimMatrix_RotateXYZ(&m_picked, Conv(t->rotation[0]), Conv(t->rotation[1]), Conv(t->rotation[2]), nullptr);
        AnimMatrix_ScaleXYZ(&m_picked, t->scale[0], t->scale[1], t->scale[2], nullptr);
        m_flags |= READY;
    }

    struct {
        const AnimKeyList* list;
        int32_t pick; // 0 copy index, 1 table by local time, 2 table by layer time, 3 random once, 4 every update
    } m_p;
    KeyTable m_list;
    AnimMatrix m_picked;
};

// ---- point light (370) ---------------------------------------------------------------------------

class CNodeLightModule : public CAnimModule {
public:
    CNodeLightModule(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CAnimModule(e, l, n)
    {
        ReadParams(this, m_p, sizeof m_p);
    }
    void OnPreUpdate() override
    {
        for (float& v : m_inputs) {
            v = -1.0f;
        }
    }
    void OnInput(int32_t index, float value) override
    {
        if (index >= 0 && index < 3) {
            m_inputs[index] = value;
        }
    }
    void OnUpdate(AnimMatrix* m, float) override
    {
        CAnimLayerRoot* root = Anim_GetCurrentRoot();
        AnimViewSlot* slot = root && !IsFailed() ? root->FindFreeSlot() : nullptr;
        if (slot == nullptr) {
            return;
        }
        slot->inUse = 1;
        slot->type = 1; // a point light
        for (int i = 0; i < 3; ++i) {
            slot->params[i] = m_inputs[i] != -1.0f ? m_inputs[i] : m_p[1 + i];
        }
        slot->position[0] = m->m[12];
        slot->position[1] = m->m[13];
        slot->position[2] = m->m[14];
        slot->position[3] = m->m[15];
        const float* c = NodeColourOf();
        for (int i = 0; i < 4; ++i) {
            slot->colour[i] = c[i];
        }
    }

private:
    const float* NodeColourOf() const
    {
        return m_pNode && m_pNode->node ? m_pNode->node->m_colour : m_pContext->colour;
    }

    float m_p[4];
    float m_inputs[3] = {-1.0f, -1.0f, -1.0f};
};

template <typename T, uint32_t Tag>
CAnimModule* Create(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n)
{
    return AnimModule_Make<T>(e, l, n, Tag);
}

const AnimModuleFactory kFactories[] = {
    {Create<CFanPlacementModule, VqTag("MPFS")>, [] { return 60u; }},
    {Create<CLinePlacementModule, VqTag("MPLS")>, [] { return 61u; }},
    {Create<CListPlacementModule, VqTag("MPSL")>, [] { return 62u; }},
    {Create<CNodeLightModule, VqTag("MPLD")>, [] { return 370u; }},
};

} // namespace

const AnimModuleFactory* AnimPlacementModules_GetFactories(uint32_t* count)
{
    *count = sizeof(kFactories) / sizeof(kFactories[0]);
    return kFactories;
}
