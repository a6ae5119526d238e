// lightnode.cpp -- the light node
#include "anim/objects/lightnode.h"

#include "anim/core/animenv.h"
#include "anim/objects/animchunk.h"

CAnimLightNode::CAnimLightNode()
{
    m_tag = ANIM_TAG_SBLT;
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
    // The graphics core has no light-motion evaluation yet: a light with a motion shows its
    // description, which is the motion's state before its first key.
    const AnimLightDesc* source = m_pDesc;
    if (!source || !source->params) {
        return;
    }
    const uint32_t type = source->kind & 0x1003Fu;
    if (type != 1 && type != 2) {
        return;
    }
    AnimLightSlot* slot = AnimEnv_GetFreeLight(AnimEnv_GetCurrent());
    if (!slot) {
        return;
    }
    const float* w = source->params;
    for (int i = 0; i < 4; ++i) {
        slot->colour[i] = w[1 + i];
    }
    slot->param1 = w[5];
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
        slot->param2 = w[9];
        slot->param3 = w[10];
    }
    slot->inUse = 1;
}

CSpriteBase* AnimLightNode_Create(const AnimNodeRecord*)
{
    auto* node = new CAnimLightNode();
    if (node && !node->m_pWork) {
        delete node;
        return nullptr;
    }
    return node;
}

uint32_t AnimLightNode_Kind() { return 7; }
