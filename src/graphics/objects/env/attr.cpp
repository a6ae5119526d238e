// attr.cpp -- the render-state block: defaults, flags and the steps that hand it to the graphics core
#include "graphics/objects/hyattr.h"

#include "graphics/core/jbdraw.h"
#include "graphics/objects/hystate.h"

#include <GL/gl.h>

namespace {

// Each Apply step turns part of a HyAttr into drawing state, either by calling the graphics core
// and OpenGL or by filling the file-wide values declared here. Those values are shared by all
// attributes, so the getters at the end show what the latest steps wrote. ApplyDepth also depends
// on draw word A, which must already name the pass when it runs.
HyColorOverrides g_overrides = {};
HyShaderParams g_params = {};
int32_t g_fogWord = 0;

constexpr uint32_t kColourFlags =
    HYATTR_DIFFUSE_REPLACE | HYATTR_DIFFUSE_ADD | HYATTR_AMBIENT_BLACK | HYATTR_AMBIENT_REPLACE | HYATTR_AMBIENT_ADD;
// ApplyState and ApplyExtraBits both use the high mask, and the low one is also contained in
// ApplyState's 0x800004C0; a change to one place needs the others checked.
constexpr uint32_t kExtraLow = 0x4C0, kExtraHigh = 0x3FDFC00;

// The pass kind draw word A names: 2 translucent, 5 opaque.
uint32_t Pass() { return HyGetDrawWordA() & 7u; }

} // namespace

// Bits in set win even where keep drops them: flags 5 with keep 4 and set 2 become 6.
uint32_t HyAttr::SetFlags(uint32_t keep, uint32_t set)
{
    m_uFlags = (m_uFlags & keep) | set;
    return m_uFlags;
}

void HyAttr::ApplyFog() const
{
    if (!(m_uFlags & HYATTR_FOG)) {
        // With fog off, the colour and range are not sent.
        g_fogWord = 0;
        jbDisableFogState();
        return;
    }
    g_fogWord = 1;
    jbEnableFogState();
    // The colour is split from bits 16 to 23 downwards and the top byte is ignored: 0xFF102030
    // gives 16, 32 and 48.
    jbSetFogColorBytes(int32_t(m_fogColour >> 16 & 0xFF), int32_t(m_fogColour >> 8 & 0xFF),
                       int32_t(m_fogColour & 0xFF));
    jbSetFogRange(m_fogNear, m_fogFar, m_fogValueNear, m_fogValueFar);
}

void HyAttr::ApplyDepth() const
{
    jbSetDepthWriteSwitches(m_depthWriteOff[0], m_depthWriteOff[1], m_depthWriteOff[2]);
    jbSetDepthTestSwitches(m_depthTestOn[0], m_depthTestOn[1], m_depthTestOn[2]);
    const uint32_t pass = Pass();
    // Entry 0 serves the opaque pass and entry 2 the translucent one. In a pass of another kind
    // both tests are false, which gives depth writes on and GL_LEQUAL.
    const bool writeOff = (pass == 2 && m_depthWriteOff[2]) || (pass == 5 && m_depthWriteOff[0]);
    const bool always = (pass == 2 && !m_depthTestOn[2]) || (pass == 5 && !m_depthTestOn[0]);
    const uint32_t func = always ? GL_ALWAYS : GL_LEQUAL;
    jbSetSimpleDepthFunc(func);
    jbSetSimple3DDepthFunc(func);
    jbSetSimpleDepthMask(writeOff ? 0 : 1);
    jbSetSimple3DDepthMask(writeOff ? 0 : 1);
    jbSetSimpleAlphaWrite(m_alphaWriteOff ? 0 : 1);
    jbSetSimple3DAlphaWrite(m_alphaWriteOff ? 0 : 1);
    // The offset is enabled and set each time, so values from an earlier attribute do not linger;
    // 0 and 0 mean no shift.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(m_polygonOffset[0], m_polygonOffset[1]);
    const bool passOff = pass == 2 ? m_depthWriteOff[2] != 0 : m_depthWriteOff[0] != 0;
    // The first two arguments are masks of bits to keep, the last two the bits to set. Only bit
    // 0x200 of the high word changes.
    jbSetStateFlags(~0u, ~0x200u, 0, passOff ? 0x200u : 0u);
}

void HyAttr::ApplyShaderParams() const
{
    g_params.param1 = m_param1;
    g_params.param2 = m_param2;
    g_params.param3 = m_param3;
    g_params.param4 = m_param4;
}

jbStateFlags HyAttr::ApplyState(const HyProjTexture* const* projectors) const
{
    uint32_t state = 0;
    // Cleared first so that overrides from the previous attribute don't leak into this one.
    g_overrides = {};
    if (m_uFlags & HYATTR_MODEL_BLEND) {
        g_overrides.modelBlend = m_blendMode == 4 ? 1 : m_blendMode == 5 ? 2 : 0;
        state |= 0x2000000;
    }
    if (m_uFlags & kColourFlags) {
        if (m_uFlags & (HYATTR_DIFFUSE_REPLACE | HYATTR_DIFFUSE_ADD)) {
            // Replace wins if both flags are set. Diffuse and ambient share the one colour,
            // m_colour.
            g_overrides.diffuseMode = (m_uFlags & HYATTR_DIFFUSE_REPLACE) ? 1 : 2;
            for (int i = 0; i < 3; ++i) {
                g_overrides.diffuse[i] = m_colour[i];
            }
            state |= 0x100000;
        }
        if (m_uFlags & (HYATTR_AMBIENT_REPLACE | HYATTR_AMBIENT_ADD)) {
            g_overrides.ambientMode = (m_uFlags & HYATTR_AMBIENT_REPLACE) ? 1 : 2;
            for (int i = 0; i < 3; ++i) {
                g_overrides.ambient[i] = m_colour[i];
            }
            state |= 0x200000;
        }
        // Handled after the other ambient flags so that black overrides whatever they stored.
        if (m_uFlags & HYATTR_AMBIENT_BLACK) {
            g_overrides.ambientMode = 1;
            g_overrides.ambient[0] = g_overrides.ambient[1] = g_overrides.ambient[2] = 0;
            state |= 0x200000;
        }
    }
    if (m_uFlags & HYATTR_ALPHA_MULTIPLY) {
        g_overrides.alphaMode = 3;
        g_overrides.alpha = m_alphaFactor;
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
        // A projector that fails to apply does not use up a slot, so the next one tries the same
        // slot.
        if (projectors[k]->Apply(slot)) {
            // The addition counts in bits 29 and 30: one projector gives 0x20000000, two give
            // 0x40000000, which ends the loop.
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
    // Keeping all bits and setting none reads the current flags without changing them.
    const jbStateFlags old = jbSetStateFlags(~0u, ~0u, 0, 0);
    const uint32_t high = old.high | ((m_uFlags & HYATTR_EXTRA_STATE) ? kExtraHigh : 0u);
    // Of the old low word only the bits in 0x0C00F31F survive; the rest come from this attribute
    // or are cleared. The old high bits are all kept.
    const jbStateFlags now = jbSetStateFlags(0, 0, (old.low & 0x0C00F31Fu) | state, high);
    HySetDrawWordB((m_uFlags & HYATTR_WORD_B_OFF) ? 0 : 1);
    return now;
}

void HyAttr::ApplyParam5() const { g_params.param5 = m_param5; }
void HyAttr::ApplyParam6() const { g_params.param6 = m_param6; }

void HyAttr::ApplyExtraBits() const
{
    const bool extra = (m_uFlags & HYATTR_EXTRA_STATE) != 0;
    jbSetTextureMaskFlags(m_extraBits[0] | (extra ? kExtraLow : 0u), m_extraBits[1] | (extra ? kExtraHigh : 0u));
}

// Only the low seven bits count, for the shared value and the profile alike: 0x85 gives 5.
void HyAttr::ApplyParam7() const
{
    g_params.param7 = m_param7 & 0x7F;
    jbSetDrawObjectProfile(int32_t(m_param7 & 0x7F));
}

void HyAttr::ApplyBlendMode() const
{
    // Modes without a case of their own fall back to 1. This numbering is separate from modelBlend
    // in ApplyState, where mode 4 gives 1 rather than 0.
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

// The pointer refers to the shared block, so a later ApplyState changes what it shows; copy the
// values if they must last.
const HyColorOverrides* HyAttrGetColorOverrides() { return &g_overrides; }
const HyShaderParams* HyAttrGetShaderParams() { return &g_params; }
int32_t HyAttrGetFogWord() { return g_fogWord; }
