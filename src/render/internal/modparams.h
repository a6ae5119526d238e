// modparams.h -- reading a module's parameter record (4-byte ints and floats at byte offsets)
// and handing nodes to the runtime's draw list
#pragma once

#include <cstdint>
#include <cstring>

#include "anim/core/module.h"
#include "anim/scene/animatorfamily.h"

// Words beyond the block inside the scene data read as 0.
inline int32_t ModParam_Int(const CAnimModule* m, uint32_t offset)
{
    int32_t v = 0;
    if (m->m_pParams != nullptr && offset + 4 <= AnimModule_ParamBytes(m)) {
        std::memcpy(&v, static_cast<const uint8_t*>(m->m_pParams) + offset, 4);
    }
    return v;
}

inline float ModParam_Float(const CAnimModule* m, uint32_t offset)
{
    float v = 0.0f;
    if (m->m_pParams != nullptr && offset + 4 <= AnimModule_ParamBytes(m)) {
        std::memcpy(&v, static_cast<const uint8_t*>(m->m_pParams) + offset, 4);
    }
    return v;
}

// Writes a float into the record. The record lies in the scene data every instance of the scene
// reads: what is written here is what they all see from then on (words beyond the block: nothing).
inline void ModParam_SetFloat(CAnimModule* m, uint32_t offset, float v)
{
    if (m->m_pParams != nullptr && offset + 4 <= AnimModule_ParamBytes(m)) {
        std::memcpy(static_cast<uint8_t*>(const_cast<void*>(m->m_pParams)) + offset, &v, 4);
    }
}

// Whole part of a value from scene data, held to the int range (NaN: 0): out-of-range
// conversions are undefined.
inline int32_t ModToInt(float v)
{
    if (!(v == v)) {
        return 0;
    }
    return v >= 2147483520.0f ? 2147483520 : (v <= -2147483648.0f ? INT32_MIN : int32_t(v));
}

// A colour byte: the whole part held to 0-255.
inline uint32_t ModByte(float v) { return uint32_t(ModToInt(v < 0.0f ? 0.0f : (v > 255.0f ? 255.0f : v))); }

// The owner node (the drawable the layer instance animates), read anew each time: it can change.
inline CSpriteBase* ModOwner(const CAnimModule* m) { return m->m_pNode != nullptr ? m->m_pNode->node : nullptr; }

// Into the node registry's draw list. The sorted list belongs to the graphics layer; until it
// exists, a track that defers its drawing queues nothing and any other draws the node at once.
inline void ModPushNode(const CAnimModule* m, CSpriteBase* node)
{
    if (m->m_pContext != nullptr && m->m_pContext->deferDraw) {
        return;
    }
    node->Draw(0);
}
