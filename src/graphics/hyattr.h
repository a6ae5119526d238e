// hyattr.h -- the 124-byte render-state block (HyAttr) that a render environment keeps as its current
// state and every queued primitive captures, and the steps that hand it to the graphics core
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphicscore/jbmatrix.h"
#include "graphicscore/jbstate.h"

class HyTexSetFile;

// A projected-texture slot of a render environment: a texture with its texture matrix and three
// parameters. Apply hands them to the graphics core's shadow-texture slot 0 or 1 (the state's
// shadow-texture count is what ApplyState adds per projector), the parameters as the slot's
// colour (their bits are floats); an empty slot or a slot number of 2 or more gives 0.
class HyProjTexture {
public:
    HyProjTexture();
    virtual ~HyProjTexture() = default;
    virtual int32_t Apply(int32_t slot) const;

    HyTexSetFile* m_pTexture = nullptr;
    jbMatrix m_matrix;
    uint32_t m_params[3] = {0, 0, 0};
};

// Flags.
constexpr uint32_t HYATTR_DIFFUSE_REPLACE = 0x1;
constexpr uint32_t HYATTR_DIFFUSE_ADD = 0x2;
constexpr uint32_t HYATTR_MODEL_BLEND = 0x4;
constexpr uint32_t HYATTR_ALPHA_MULTIPLY = 0x8;
constexpr uint32_t HYATTR_STATE_80 = 0x10;
constexpr uint32_t HYATTR_AMBIENT_BLACK = 0x20;
constexpr uint32_t HYATTR_FOG = 0x40;
constexpr uint32_t HYATTR_STATE_400 = 0x8000;
constexpr uint32_t HYATTR_WORD_B_OFF = 0x10000;
constexpr uint32_t HYATTR_PROJECTOR0 = 0x20000; // projectors 0-3: 0x20000 << k
constexpr uint32_t HYATTR_EXTRA_STATE = 0x200000;
constexpr uint32_t HYATTR_STATE_80000000 = 0x400000;
constexpr uint32_t HYATTR_NO_MODE_FIELD = 0x800000;
constexpr uint32_t HYATTR_STATE_20 = 0x1000000;
constexpr uint32_t HYATTR_AMBIENT_REPLACE = 0x10000000;
constexpr uint32_t HYATTR_AMBIENT_ADD = 0x20000000;

struct HyAttr {
    float m_colour[3] = {0, 0, 0};
    float m_alphaFactor = 0;
    uint32_t m_extraBits[2] = {0, 0};
    uint32_t m_uFlags = 0;
    uint32_t m_reserved0[2] = {0, 0};
    float m_lineWidth = 0.5f;
    uint32_t m_uSortGroup = 0xFFFFFFFFu; // the reserved word after the line width; the movie's sort group
    float m_fogFar = -65536.0f;
    float m_fogNear = -1.0f;
    float m_fogValueNear = 0, m_fogValueFar = 0;
    uint32_t m_fogColour = 0xFFFFFFFFu;
    float m_reserved1[2] = {0.5f, 1.0f};
    float m_param5 = 0, m_param6 = 0;
    uint32_t m_param7 = 0;
    uint16_t m_priority = 127;
    uint8_t m_depthWriteOff[3] = {0, 0, 0}; // per pass kind: opaque (5), the other, translucent (2)
    uint8_t m_depthTestOn[3] = {1, 1, 1};
    uint8_t m_reserved2 = 0;
    uint8_t m_alphaWriteOff = 0;
    float m_polygonOffset[2] = {0, 0}; // factor, units
    uint8_t m_blendMode = 3;
    uint8_t m_modeBits = 7; // two 3-bit fields for immediate primitives
    uint32_t m_param1 = 7;
    float m_param2 = 0, m_param3 = 0;
    uint32_t m_param4 = 255;

    void Init() { *this = HyAttr(); }
    uint32_t SetFlags(uint32_t keep, uint32_t set);
    void ApplyFog() const;
    void ApplyDepth() const;
    void ApplyShaderParams() const;
    // projectors: the four of the environment being rendered (null entries and a null array: none).
    jbStateFlags ApplyState(const HyProjTexture* const* projectors = nullptr) const;
    void ApplyParam5() const;
    void ApplyParam6() const;
    void ApplyExtraBits() const;
    void ApplyParam7() const;
    void ApplyBlendMode() const;
};
static_assert(sizeof(HyAttr) == 124);
static_assert(offsetof(HyAttr, m_uFlags) == 24 && offsetof(HyAttr, m_lineWidth) == 36);
static_assert(offsetof(HyAttr, m_fogFar) == 44 && offsetof(HyAttr, m_fogColour) == 60);
static_assert(offsetof(HyAttr, m_param5) == 72 && offsetof(HyAttr, m_priority) == 84);
static_assert(offsetof(HyAttr, m_depthWriteOff) == 86 && offsetof(HyAttr, m_alphaWriteOff) == 93);
static_assert(offsetof(HyAttr, m_polygonOffset) == 96 && offsetof(HyAttr, m_blendMode) == 104);
static_assert(offsetof(HyAttr, m_param1) == 108 && offsetof(HyAttr, m_param4) == 120);
