// modelnodebase.h -- CAnimModelNodeBase, the base the model node is built on: a node that takes
// no resource and draws nothing until the model node gives it a model
#pragma once

#include <cstdint>

#include "anim/core/spritebase.h"

constexpr uint32_t ANIM_TAG_SBPM = VqTag("SBPM");

class CAnimModelNodeBase : public CSpriteBase {
public:
    CAnimModelNodeBase();
    ~CAnimModelNodeBase() override = default;
    int32_t AttachResource(CAnimResource*) override { return 0; }
    void Draw(uint32_t) override {}
    void Slot32() override {}

    void* m_pFirst = nullptr;
    void* m_pSecond = nullptr;
    uint32_t m_word0 = 0;
    float m_partFrames[3] = {0, 0, 0}; // part 0 is the node's frame
    float m_values[2] = {0, 0};
    uint32_t m_word1 = 0;
    int32_t m_index = -1;
};
