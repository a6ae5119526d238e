// statecache.cpp -- the GL state cache: the render environment writes two blocks, the draw paths
// push a block into the fixed-function layers only when its valid bit is clear
#include <cmath>
#include <cstring>
#include <type_traits>

#include "graphicscore/internal/gl.h"
#include "graphicscore/jbmaterial.h"
#include "graphicscore/jbmath.h"
#include "graphicscore/jbstate.h"

using jbimpl::Gl;

namespace {

// A set bit means that block has already been sent; a clear bit makes the next apply send it
// again. Setters clear bits, and the apply functions set them once they are done.
uint32_t g_valid;
jbStateFlags g_flags;
// jbGetRenderStateBlock and jbGetLightBlock hand out writable pointers to these blocks. A write
// through such a pointer clears no valid bit, so the caller must mark the block dirty or the
// change is not sent.
jbRenderStateBlock g_render;
jbLightBlock g_lights;
constexpr int32_t kShaderParams = 8; // 1-7; word 0 unused
uint32_t g_shaderParams[kShaderParams];

constexpr int kKinds = 20;
// Slots 1 and 2 hold ambient lights and slots 3 to 10 feed lights 0 to 7. The apply does not read
// slot 0.
constexpr int kBlockSlots = 11;

// Stencil codes of the block and what GL gets; codes outside the tables take the last value.
constexpr GLenum kStencilFuncs[] = {GL_NEVER, GL_LESS, GL_LEQUAL, GL_GREATER, GL_GEQUAL, GL_EQUAL, GL_NOTEQUAL};
constexpr GLenum kStencilOps[] = {GL_KEEP, GL_INCR, GL_DECR, GL_REPLACE};

// Draw-flag bits the render-state apply owns.
constexpr uint32_t kFlagOffsets = 0x10000000;
constexpr uint32_t kFlagLodBias = 0x4000000;

// A NaN always counts as different (and as nonzero).
bool Differs(float a, float b) { return !(a == b); }
bool NonZero(float a) { return a != 0.0f || std::isnan(a); }

void DirtyRender() { g_valid &= ~kJbStateRender; }
void DirtyLights() { g_valid &= ~kJbStateLights; }

// One word of the render block written; the block goes out again on the next apply.
template <class T>
void SetRender(T& field, std::type_identity_t<T> value)
{
    // The value's type is not deduced, so T comes from the field alone and the argument converts
    // to it. The block is marked dirty even when the value is unchanged.
    field = value;
    DirtyRender();
}

// The three per-pass switches of a depth setting.
void SetRenderSwitches(int32_t (&field)[3], bool f0, bool f1, bool f2)
{
    field[0] = f0;
    field[1] = f1;
    field[2] = f2;
    DirtyRender();
}

} // namespace

jbStateFlags jbSetStateFlags(uint32_t keepLow, uint32_t keepHigh, uint32_t setLow, uint32_t setHigh)
{
    // The keep masks act first and the set bits after, so a bit in a set mask ends up on whatever
    // its keep mask says. Keeping everything and setting nothing simply reads the flags.
    g_flags.low = (g_flags.low & keepLow) | setLow;
    g_flags.high = (g_flags.high & keepHigh) | setHigh;
    return g_flags;
}

// ---- apply ---------------------------------------------------------------------------------------

void jbApplyState()
{
    jbApplyRenderState();
    jbApplyLightBlock();
}

void jbApplyFogState()
{
    // The colour is packed as 0xRRGGBB: 0xFF8000 gives red 1.0, green 128/255 and blue 0. This
    // function checks no valid bit, so each call sends the fog again.
    const uint32_t c = g_render.fogColor;
    jbSetFogEnabled(g_render.fogEnabled);
    jbSetFogColor(static_cast<float>((c >> 16) & 0xFF) / 255.0f, static_cast<float>((c >> 8) & 0xFF) / 255.0f,
                  static_cast<float>(c & 0xFF) / 255.0f);
    jbSetFogLinear(g_render.fogStart, g_render.fogEnd);
    jbSetFogDensity(g_render.fogDensity);
}

void jbClearDrawStateBits(uint32_t mask) { jbSetStateFlags(~mask, 0xFFFFFFFF, 0, 0); }

void jbRestoreDrawState()
{
    jbApplyFogState();
    // Without clearing the bit first, jbApplyLightBlock would return at once when the lights count
    // as sent. The render block's bit is left alone, so only its fog part is sent again here.
    DirtyLights();
    jbApplyLightBlock();
}

void jbApplyRenderState()
{
    if (g_valid & kJbStateRender) {
        return;
    }
    jbApplyFogState();

    bool anyOffset = false;
    for (const auto& pair : g_render.texOffset) {
        anyOffset = anyOffset || NonZero(pair[0]) || NonZero(pair[1]);
    }
    if (anyOffset) {
        // One flag switches the offset overrides for all kinds together. Once any pair is nonzero
        // every kind is written, zeros included, so no kind keeps a value from an earlier apply.
        // With all pairs zero the flag is cleared and the old overrides stay unwritten.
        for (int i = 0; i < kKinds; ++i) {
            jbSetKindOffsetOverride(i, 2, g_render.texOffset[i][0], g_render.texOffset[i][1]);
        }
    }
    jbSetStateFlags(~kFlagOffsets, 0xFFFFFFFF, anyOffset ? kFlagOffsets : 0, 0);

    const int32_t f = g_render.stencilFunc, op = g_render.stencilOp;
    // Codes outside 0 to 6 become GL_ALWAYS, so the default code 7 lets every pixel pass.
    Gl().glStencilFunc(f >= 0 && f < 7 ? kStencilFuncs[f] : GL_ALWAYS, g_render.stencilRef, g_render.stencilMask);
    // The chosen operation runs only where both stencil and depth tests pass; either failure keeps
    // the stored value. Codes outside 0 to 3 also mean keep.
    Gl().glStencilOp(GL_KEEP, GL_KEEP, op >= 0 && op < 4 ? kStencilOps[op] : GL_KEEP);

    jbSetMaterialHook(g_render.materialHook);

    const bool bias = NonZero(g_render.lodBias);
    if (bias) {
        for (int i = 0; i < kKinds; ++i) {
            jbSetLodBiasOverride(i, 2, g_render.lodBias);
        }
    }
    jbSetStateFlags(~kFlagLodBias, 0xFFFFFFFF, bias ? kFlagLodBias : 0, 0);

    // The keep masks clear exactly the bits that the set masks may bring in: 0x800 in the low word
    // and bits 10 to 25 in the high word. The values are masked again because the block can be
    // written directly through its pointer.
    jbSetStateFlags(0xFFFFF7FF, 0xFC0003FF, g_render.textureOff & 0x800, g_render.textureKinds & 0x3FFFC00);
    // The seven-bit profile sits in bits 2 to 8 of the high word; profile 5 becomes 0x14.
    jbSetStateFlags(0xFFFFFFFF, 0xFFFFFE03, 0, static_cast<uint32_t>(g_render.drawObjectProfile & 0x7F) << 2);
    g_valid |= kJbStateRender;
}

void jbApplyLightBlock()
{
    if (g_valid & kJbStateLights) {
        return;
    }
    // Holds the first ambient light's red, and stays 0 when that light is off so the second is
    // used unraised. With neither enabled, no ambient is sent and the light model keeps its
    // current one.
    float x = 0.0f;
    if (g_lights.enable[1]) {
        const float* c = g_lights.records[1].color;
        jbSetLightModelAmbient(c[0], c[1], c[2]);
        x = c[0];
    }
    if (g_lights.enable[2]) {
        // The second ambient light replaces the first, raised by the first one's red.
        const float* c = g_lights.records[2].color;
        // Only red is carried over, and it goes into all three channels: a first light of (0.2,
        // 0.1, 0.1) and a second of (0.3, 0.3, 0.3) give 0.5 in each.
        jbSetLightModelAmbient(c[0] + x, c[1] + x, c[2] + x);
    }
    for (int slot = 3; slot < kBlockSlots; ++slot) {
        const uint32_t i = static_cast<uint32_t>(slot - 3);
        if (!g_lights.enable[slot]) {
            jbEnableLight(i, 0);
            continue;
        }
        const jbLightRecord& r = g_lights.records[slot];
        jbLightDesc desc{};
        const float pos[3] = {r.position[0], r.position[1], r.position[2]};
        // Only the low byte selects the kind; the higher bits of the word are ignored here.
        switch (r.kindWord & 0xFF) {
        case kJbRecordParallel:
        case kJbRecordParallelB: {
            const jbVector p = {pos[0], pos[1], pos[2]};
            jbVector n;
            // For a parallel light the record's position is read as a direction, so it is
            // normalized before use.
            jbPointNormalizeB(&n, &p);
            const float dir[3] = {n.x, n.y, n.z};
            jbMakeParallelLightDesc(&desc, r.color, r.intensity, dir);
            jbSetLightFromDesc(i, &desc, JB_LIGHT_PARALLEL);
            break;
        }
        case kJbRecordPoint:
        case kJbRecordPointB:
            jbMakePointLightDesc(&desc, r.color, r.intensity, pos, r.start, r.end);
            jbSetLightFromDesc(i, &desc, JB_LIGHT_POINT);
            break;
        case kJbRecordTarget: {
            uint32_t values[4];
            values[0] = static_cast<uint32_t>(r.inner);
            values[1] = static_cast<uint32_t>(r.outer);
            // The array mixes types: two integers first, then two floats copied bit for bit. A
            // cast would convert 1.5 to 1, where memcpy keeps its bit pattern.
            std::memcpy(&values[2], &r.start, sizeof(float));
            std::memcpy(&values[3], &r.end, sizeof(float));
            jbMakeTargetLightDesc(&desc, r.color, r.intensity, pos, r.target, values);
            jbSetLightFromDesc(i, &desc, JB_LIGHT_SPOT);
            break;
        }
        default: // switched on with whatever the slot holds
            break;
        }
        jbEnableLight(i, 1);
    }
    // Runs after the loop so that every slot's description and on/off state is in place before the
    // lights are applied.
    jbApplyLights();
    g_valid |= kJbStateLights;
}

// ---- valid bits ----------------------------------------------------------------------------------

void jbResetStateCache()
{
    g_valid = 0;
    g_render = jbRenderStateBlock{};
    g_lights = jbLightBlock{};
    for (uint32_t& p : g_shaderParams) {
        p = 0;
    }
    // Must follow the zeroing, as several defaults are not zero. Both valid bits are clear
    // afterwards, so the next apply sends both blocks.
    jbSetRenderStateDefaults();
}

void jbSetRenderStateDefaults()
{
    // The write switches are stored inverted, so 0, 0, 1 is kept as 1, 1, 0, while the test
    // switches below keep their sense.
    jbSetDepthWriteSwitches(0, 0, 1);
    jbSetDepthTestSwitches(1, 1, 1);
    for (auto& pair : g_render.texOffset) {
        pair[0] = pair[1] = 0.0f;
    }
    // Worked through jbSetFogRange: the slope is 0.5 / 1000 = 0.0005, which gives density 0.0005,
    // start 0 and end 0.5 / 0.0005 = 1000.
    jbSetFogRange(0.0f, 1000.0f, 0.0f, 0.5f);
    g_render.fogColor = 0xFFFFFF;
    g_render.fogEnabled = 0;
    g_render.stencilMask = 255;
    g_render.stencilRef = 0;
    g_render.stencilOp = 0;
    g_render.stencilFunc = 7;
    g_render.materialHook = nullptr;
    g_render.lodBias = 0.0f;
    g_render.textureOff = g_render.textureKinds = 0;
    g_render.drawObjectProfile = 0;
    DirtyRender();
}

// With several bits in the mask, one set bit is enough for a yes; it does not mean that all those
// blocks are applied.
int jbIsStateApplied(uint32_t mask) { return (g_valid & mask) != 0; }
// Sends nothing: it only makes the next apply skip the blocks in the mask.
void jbMarkStateApplied(uint32_t mask) { g_valid |= mask; }
void jbMarkStateDirty(uint32_t mask) { g_valid &= ~mask; }
void jbMarkAllStateDirty() { g_valid = 0; }
void jbDirtyStateCache()
{
    jbDirtyLightBlock();
    jbDirtyRenderState();
}
void jbDirtyLightBlock() { DirtyLights(); }
void jbDirtyRenderState() { DirtyRender(); }
jbRenderStateBlock* jbGetRenderStateBlock() { return &g_render; }
jbLightBlock* jbGetLightBlock() { return &g_lights; }
uint32_t* jbGetStateValidWord() { return &g_valid; }

// ---- setters -------------------------------------------------------------------------------------

void jbSetLightBlockRecord(int slot, const jbLightRecord* record)
{
    // A slot out of range is ignored before the record is read. The record is copied, so the
    // caller's may go away afterwards, and the slot's enable value is left as it was.
    if (slot >= 0 && slot < kBlockSlots) {
        g_lights.records[slot] = *record;
        DirtyLights();
    }
}

void jbSetLightBlockEnable(int slot, int32_t value)
{
    if (slot >= 0 && slot < kBlockSlots) {
        g_lights.enable[slot] = value;
        DirtyLights();
    }
}

int32_t jbGetLightBlockEnable(int slot) { return slot >= 0 && slot < kBlockSlots ? g_lights.enable[slot] : 0; }

void jbSetTexOffsetPair(int kind, float u, float v)
{
    if (kind < 0 || kind >= kKinds) {
        return;
    }
    float* pair = g_render.texOffset[kind];
    // An unchanged pair leaves the valid bit set and saves a full resend. A NaN never equals
    // itself, so writing one marks the block dirty every time.
    if (Differs(u, pair[0]) || Differs(v, pair[1])) {
        pair[0] = u;
        pair[1] = v;
        DirtyRender();
    }
}

void jbSetAllTexOffsetPairs(float u, float v)
{
    for (int i = 0; i < kKinds; ++i) {
        jbSetTexOffsetPair(i, u, v);
    }
}

void jbEnableFogState()
{
    if (g_render.fogEnabled != 1) {
        g_render.fogEnabled = 1;
        DirtyRender();
    }
}

void jbDisableFogState()
{
    if (g_render.fogEnabled != 0) {
        g_render.fogEnabled = 0;
        DirtyRender();
    }
}

void jbSetFogColorBytes(int32_t r, int32_t g, int32_t b)
{
    // Only the low byte of each channel is kept, without clamping: 256 becomes 0 and -1 becomes
    // 255.
    g_render.fogColor = (static_cast<uint32_t>(r) & 0xFF) << 16 | (static_cast<uint32_t>(g) & 0xFF) << 8 |
                        (static_cast<uint32_t>(b) & 0xFF);
    DirtyRender();
}

void jbSetFogColorFloat(const float color[3])
{
    // Channels are expected in 0 to 1. A value of 2.0 scales to 510, whose low byte is 254.
    jbSetFogColorBytes(jbFloatToInt(color[0] * 255.0f), jbFloatToInt(color[1] * 255.0f),
                       jbFloatToInt(color[2] * 255.0f));
}

void jbSetFogRange(float a, float b, float c, float d)
{
    // Distances count by size, so negative view-space depths work too. For a = -10, b = -110, c =
    // 0, d = 1 the gap is 100 and the slope 0.01, giving start 10 and end 110.
    const float p = jbAbs(a), q = jbAbs(b);
    const float g = q - p;
    if (g > 0.0f) {
        const float s = (d - c) / g;
        g_render.fogDensity = s;
        g_render.fogStart = p - c / s;
        g_render.fogEnd = p + d / s;
    } else {
        // Reached when the far distance does not exceed the near one; it avoids dividing by a zero
        // gap and uses density 1.
        g_render.fogStart = p;
        g_render.fogEnd = q;
        g_render.fogDensity = 1.0f;
    }
    DirtyRender();
}

void jbSetDepthWriteSwitches(int32_t f0, int32_t f1, int32_t f2)
{
    SetRenderSwitches(g_render.depthWrite, f0 == 0, f1 == 0, f2 == 0);
}

void jbSetDepthTestSwitches(int32_t f0, int32_t f1, int32_t f2)
{
    SetRenderSwitches(g_render.depthTest, f0 != 0, f1 != 0, f2 != 0);
}

void jbSetStencilFunc(int32_t code) { SetRender(g_render.stencilFunc, code); }
void jbSetStencilOp(int32_t code) { SetRender(g_render.stencilOp, code); }
void jbSetStencilRef(int32_t value) { SetRender(g_render.stencilRef, value); }
void jbSetStencilMask(uint32_t value) { SetRender(g_render.stencilMask, value); }
void jbSetMaterialHookState(jbMaterialHook hook) { SetRender(g_render.materialHook, hook); }
void jbSetLodBias(float bias) { SetRender(g_render.lodBias, bias); }
void jbSetTextureMaskFlags(uint32_t flags, uint32_t kinds)
{
    g_render.textureOff = flags & 0x800;
    g_render.textureKinds = kinds & 0x3FFFC00;
    DirtyRender();
}
// Values wrap to seven bits, so 128 is stored as 0.
void jbSetDrawObjectProfile(int32_t value) { SetRender(g_render.drawObjectProfile, value & 0x7F); }

void jbSetShaderParam(int32_t index, uint32_t bits)
{
    // Index 0 and anything above 7 are ignored, and jbGetShaderParam returns 0 for them. A valid
    // write marks the render block dirty even though the value lives outside it.
    if (index >= 1 && index < kShaderParams) {
        g_shaderParams[index] = bits;
        jbDirtyRenderState();
    }
}

uint32_t jbGetShaderParam(int32_t index) { return index >= 1 && index < kShaderParams ? g_shaderParams[index] : 0; }
