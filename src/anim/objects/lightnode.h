// lightnode.h -- the light node of object kind 7: fills a free light slot of the current
// environment from its light resource at every Apply
#pragma once

#include <cstdint>

#include "anim/core/spritebase.h"

constexpr uint32_t ANIM_TAG_SBLT = VqTag("SBLT");

// A light description: kind (bits 0x1003F the type: 1 directional, 2 point) and its parameter words.
struct AnimLightDesc {
    uint32_t kind;
    const float* params;
};

class CAnimLightNode : public CSpriteBase {
public:
    CAnimLightNode();
    ~CAnimLightNode() override;
    // A light resource ("JXLD"): its description and motion replace the node's; others are refused.
    int32_t AttachResource(CAnimResource* resource) override;
    void Apply() override;

    const AnimLightDesc* m_pDesc = nullptr;
    const void* m_pMotion = nullptr;
    void* m_pWork = nullptr; // 176 bytes for the description evaluated through the motion
};

CSpriteBase* AnimLightNode_Create(const struct AnimNodeRecord* record);
uint32_t AnimLightNode_Kind();
