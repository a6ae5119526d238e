// lightnode.cpp -- the light node
#include "anim/objects/lightnode.h"

#include "anim/core/animenv.h"
#include "anim/objects/animchunk.h"
#include "graphicscore/jbmotioncopy.h"

// Turns an attached light resource into one filled light slot of the current environment each time
// Apply runs. AttachResource only stores pointers to the description and motion, so both must
// outlive their use by the node. Apply evaluates the motion into m_pWork when there is one,
// leaving the description unchanged, and then copies the parameter words into the slot by light
// type.
CAnimLightNode::CAnimLightNode()
{
    m_tag = ANIM_TAG_SBLT;
    // Keeps the literal size below in step with the type that Apply casts m_pWork to.
    static_assert(sizeof(jbAnimLight) == 176);
    m_pWork = Anim_Alloc(176);
    if (!m_pWork) {
        m_flags |= ANIMOBJ_FAILED;
    }
}

CAnimLightNode::~CAnimLightNode()
{
    if (m_pWork) {
        Anim_Free(m_pWork);
        m_pWork = nullptr;
    }
}

int32_t CAnimLightNode::AttachResource(CAnimResource* resource)
{
    if (!resource || resource->m_tag != ANIM_TAG_JXLD) {
        return 0;
    }
    const auto* light = static_cast<const CAnimLightRes*>(resource);
    m_pDesc = static_cast<const AnimLightDesc*>(light->m_pDesc);
    m_pMotion = light->m_pMotion;
    return 1;
}

void CAnimLightNode::Apply()
{
    if (!m_pDesc || !m_pDesc->params) {
        return;
    }
    // Only the two types placed here are evaluated: the others' blocks are larger than what is read.
    const uint32_t type = m_pDesc->kind & 0x1003Fu;
    // Bits outside the mask do not affect the choice: kind 0x102 gives type 2.
    if (type != 1 && type != 2) {
        return;
    }
    AnimLightDesc animated = {0, nullptr};
    const AnimLightDesc* source = m_pDesc;
    if (m_pMotion && m_pWork) {
        // At the node's frame: the light node's is always the base's 0.0.
        auto* work = static_cast<jbAnimLight*>(m_pWork);
        const jbLightEntry light = {m_pDesc->kind, reinterpret_cast<const jbLightDesc*>(m_pDesc->params)};
        jbEvalLightMotion(work, &light, static_cast<const jbMotion*>(m_pMotion), GetFrame(0));
        animated = {work->kind, reinterpret_cast<const float*>(work->desc)};
        source = &animated;
    }
    AnimLightSlot* slot = AnimEnv_GetFreeLight(AnimEnv_GetCurrent());
    if (!slot) {
        return;
    }
    const float* w = source->params;
    for (int i = 0; i < 4; ++i) {
        slot->colour[i] = w[1 + i];
    }
    slot->params[0] = w[5];
    if (type == 1) {
        slot->type = 0;
        // A directional block ends at word 8: the direction's fourth component is not read past it.
        for (int i = 0; i < 3; ++i) {
            slot->direction[i] = w[6 + i];
        }
        slot->direction[3] = 0.0f;
    } else {
        slot->type = 1;
        for (int i = 0; i < 4; ++i) {
            slot->position[i] = w[6 + i];
        }
        // Word 9 is used twice, as the position's fourth component above and as this parameter.
        slot->params[1] = w[9];
        slot->params[2] = w[10];
    }
    // Set last, once the slot is filled; the next free-slot search then passes it over.
    slot->inUse = 1;
}

CSpriteBase* AnimLightNode_Create(const AnimNodeRecord*)
{
    auto* node = new CAnimLightNode();
    // A node without its work block is not handed out, and the destructor copes with the null
    // pointer.
    if (node && !node->m_pWork) {
        delete node;
        return nullptr;
    }
    return node;
}

uint32_t AnimLightNode_Kind() { return 7; }
