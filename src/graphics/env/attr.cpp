// attr.cpp -- the render-state block: defaults, flags and the steps that hand it to the graphics core
#include "graphics/hyattr.h"

#include <bit>

#include "graphics/hyapplication.h"
#include "graphics/hystate.h"
#include "graphicscore/jbdraw.h"
#include "graphicscore/jbmaterial.h"

#include <GL/gl.h>

namespace {

// The core's override modes: 1 replace, 2 add, 3 multiply.
constexpr int32_t kReplace = 1, kAdd = 2, kMultiply = 3;

// Gate for the colour block in ApplyState: with none of these bits set, no diffuse or ambient
// override is sent and no bit for one is raised.
constexpr uint32_t kColourFlags =
    HYATTR_DIFFUSE_REPLACE | HYATTR_DIFFUSE_ADD | HYATTR_AMBIENT_BLACK | HYATTR_AMBIENT_REPLACE | HYATTR_AMBIENT_ADD;
// Low and high halves of the bits that HYATTR_EXTRA_STATE adds. ApplyState adds the same low bits
// together with bit 31, as 0x800004C0.
constexpr uint32_t kExtraLow = 0x4C0, kExtraHigh = 0x3FDFC00;

// The pass kind draw word A names: 2 translucent, 5 opaque.
uint32_t Pass() { return HyGetDrawWordA() & 7u; }

} // namespace

// The keep mask is applied before the new bits go in, so a bit in `set` ends up on whatever `keep`
// says. Flags 0x8001 with keep ~0x40 and set 0x40 give 0x8041; keep 0 replaces the whole word.
uint32_t HyAttr::SetFlags(uint32_t keep, uint32_t set)
{
    m_uFlags = (m_uFlags & keep) | set;
    return m_uFlags;
}

void HyAttr::ApplyFog() const
{
    // Word 11 of the kept configuration tells whether the last block drew with fog.
    if (!(m_uFlags & HYATTR_FOG)) {
        HySetWord11(0);
        jbDisableFogState();
        return;
    }
    HySetWord11(1);
    jbEnableFogState();
    // The colour is packed as 0xRRGGBB and the top byte is ignored: 0x102030 is sent as 16, 32,
    // 48.
    jbSetFogColorBytes(int32_t(m_fogColour >> 16 & 0xFF), int32_t(m_fogColour >> 8 & 0xFF),
                       int32_t(m_fogColour & 0xFF));
    jbSetFogRange(m_fogNear, m_fogFar, m_fogValueNear, m_fogValueFar);
}

// Draw word A must already name the pass, since it selects the switches: entry 2 for translucent,
// entry 0 for opaque. Other pass kinds get GL_LEQUAL.
void HyAttr::ApplyDepth() const
{
    jbSetDepthWriteSwitches(m_depthWriteOff[0], m_depthWriteOff[1], m_depthWriteOff[2]);
    jbSetDepthTestSwitches(m_depthTestOn[0], m_depthTestOn[1], m_depthTestOn[2]);
    const uint32_t pass = Pass();
    const bool writeOff = (pass == 2 && m_depthWriteOff[2]) || (pass == 5 && m_depthWriteOff[0]);
    // An ignored depth test becomes GL_ALWAYS instead of a disabled test, because GL writes no
    // depth while GL_DEPTH_TEST is off.
    const bool always = (pass == 2 && !m_depthTestOn[2]) || (pass == 5 && !m_depthTestOn[0]);
    const uint32_t func = always ? GL_ALWAYS : GL_LEQUAL;
    jbSetDepthState(func, writeOff ? 0 : 1, m_alphaWriteOff ? 0 : 1);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(m_polygonOffset[0], m_polygonOffset[1]);
    const bool passOff = pass == 2 ? m_depthWriteOff[2] != 0 : m_depthWriteOff[0] != 0;
    // Bit 0x200 of the high word is dropped and then set again only if needed, so a value left by
    // an earlier block can't linger. Every other bit of the pair is kept.
    jbSetStateFlags(~0u, ~0x200u, 0, passOff ? 0x200u : 0u);
}

void HyAttr::ApplyShaderParams() const
{
    jbSetShaderParam(1, m_param1);
    // Parameters travel as raw 32-bit words, so floats are passed by bit pattern; a numeric
    // conversion would turn 2.5 into 2.
    jbSetShaderParam(2, std::bit_cast<uint32_t>(m_param2));
    jbSetShaderParam(3, std::bit_cast<uint32_t>(m_param3));
    jbSetShaderParam(4, m_param4);
}

// Sends the override values to the core while gathering their enable bits in `state`, then merges
// these with the pair already set. `projectors` may be null; otherwise it must have four entries,
// any of which may be null.
jbStateFlags HyAttr::ApplyState(const HyProjTexture* const* projectors) const
{
    uint32_t state = 0;
    if (m_uFlags & HYATTR_MODEL_BLEND) {
        jbSetBlendOverride(m_blendMode == 4 ? 1 : m_blendMode == 5 ? 2 : 0);
        state |= 0x2000000;
    }
    if (m_uFlags & kColourFlags) {
        if (m_uFlags & (HYATTR_DIFFUSE_REPLACE | HYATTR_DIFFUSE_ADD)) {
            jbSetDiffuseOverride((m_uFlags & HYATTR_DIFFUSE_REPLACE) ? kReplace : kAdd, m_colour[0], m_colour[1],
                                 m_colour[2]);
            state |= 0x100000;
        }
        if (m_uFlags & (HYATTR_AMBIENT_REPLACE | HYATTR_AMBIENT_ADD)) {
            jbSetAmbientOverride((m_uFlags & HYATTR_AMBIENT_REPLACE) ? kReplace : kAdd, m_colour[0], m_colour[1],
                                 m_colour[2]);
            state |= 0x200000;
        }
        // Comes after the ambient override so that black overwrites a colour sent just above; both
        // use the same state bit.
        if (m_uFlags & HYATTR_AMBIENT_BLACK) {
            jbSetAmbientOverride(kReplace, 0.0f, 0.0f, 0.0f);
            state |= 0x200000;
        }
    }
    if (m_uFlags & HYATTR_ALPHA_MULTIPLY) {
        jbSetAlphaOverride(kMultiply, m_alphaFactor);
        state |= 0x800000;
    }
    if (m_uFlags & HYATTR_STATE_80) {
        state |= 0x80;
    }
    if (!(m_uFlags & HYATTR_NO_MODE_FIELD)) {
        state |= HyGetModeField();
    }
    if (m_uFlags & HYATTR_STATE_400) {
        state |= 0x400;
    }
    if (m_uFlags & HYATTR_STATE_20) {
        state |= 0x20;
    }
    // At most two projectors: the first two that manage to apply themselves.
    int32_t slot = 0;
    for (int32_t k = 0; k < 4 && projectors; ++k) {
        if (!(m_uFlags & (HYATTR_PROJECTOR0 << k)) || !projectors[k]) {
            continue;
        }
        if (projectors[k]->Apply(slot)) {
            // Bits 29 and 30 act as a counter: the first success gives 0x20000000, the second
            // 0x40000000, which ends the loop. A projector that fails leaves `slot` unchanged for
            // the next one.
            state += 0x20000000;
            ++slot;
            if (state & 0x40000000) {
                break;
            }
        }
    }
    if (m_uFlags & HYATTR_EXTRA_STATE) {
        state |= 0x800004C0u;
    }
    if (m_uFlags & HYATTR_STATE_80000000) {
        state |= 0x80000000u;
    }
    // Keeping everything and setting nothing makes this call a plain read of the current pair.
    const jbStateFlags old = jbSetStateFlags(~0u, ~0u, 0, 0);
    const uint32_t high = old.high | ((m_uFlags & HYATTR_EXTRA_STATE) ? kExtraHigh : 0u);
    // Old low bits outside the mask are dropped, so overrides of the previous block, such as
    // 0x200000, don't carry over. The old high word stays whole, including the 0x200 that
    // ApplyDepth may have set.
    const jbStateFlags now = jbSetStateFlags(0, 0, (old.low & 0x0C00F31Fu) | state, high);
    HySetDrawWordB((m_uFlags & HYATTR_WORD_B_OFF) ? 0 : 1);
    return now;
}

void HyAttr::ApplyParam5() const { jbSetShaderParam(5, std::bit_cast<uint32_t>(m_param5)); }
void HyAttr::ApplyParam6() const { jbSetShaderParam(6, std::bit_cast<uint32_t>(m_param6)); }

// The extra bits are merged only into the arguments; m_extraBits itself stays as the caller set
// it.
void HyAttr::ApplyExtraBits() const
{
    const bool extra = (m_uFlags & HYATTR_EXTRA_STATE) != 0;
    jbSetTextureMaskFlags(m_extraBits[0] | (extra ? kExtraLow : 0u), m_extraBits[1] | (extra ? kExtraHigh : 0u));
}

void HyAttr::ApplyParam7() const
{
    jbSetShaderParam(7, m_param7 & 0x7F);
    jbSetDrawObjectProfile(int32_t(m_param7 & 0x7F));
}

// The numbering differs from the override in ApplyState: block mode 4 is 0 here but 1 there. Modes
// not listed give 1.
void HyAttr::ApplyBlendMode() const
{
    int32_t mode = 1;
    switch (m_blendMode) {
    case 4: mode = 0; break;
    case 5: mode = 2; break;
    case 8: mode = 3; break;
    case 9: mode = 4; break;
    default: break;
    }
    jbSetDrawBlendMode(mode);
}
