// material.cpp -- the default material hook: render flags, blend states, colours and texture stages
// of an entry's material turned into GL state, with three caches, the global overrides, shadow and
// extra textures, and the debug display modes
//
// Index:
//   settings and caches
//   texture kinds and the stage mask
//   render flags, blend states, colours
//   texture stages
//   the hook
#include <cstring>

#include "graphicscore/internal/gl.h"
#include "graphicscore/internal/shader.h"
#include "graphicscore/jbdebugcolor.h"
#include "graphicscore/jbmaterial.h"
#include "graphicscore/jbshader.h"

using jbimpl::Gl;

// ==== settings and caches ============================================================================

namespace {

// Settings keep these as plain integers and do not check them when they are stored. A value
// outside 1 to 3 acts as kNone when it is combined.
enum OverrideMode { kNone = 0, kReplace = 1, kAdd = 2, kMultiply = 3 };

// Covers red, green and blue; alpha has its own mode and value in the settings.
struct ColorOverride {
    int32_t mode;
    float rgb[3];
};
struct OffsetOverride {
    int32_t mode;
    float u, v;
};
struct BiasOverride {
    int32_t mode;
    float value;
};
struct ShadowSlot {
    uint32_t name;
    jbMatrix matrix;
    float color[3];
};

// Units from 8 upwards can still carry textures, but they have no per-unit offset override.
constexpr int kUnitOverrides = 8;
// Must stay above the highest index in kKindIndices, which is 19, because those indices address
// the per-kind arrays directly.
constexpr int kKinds = 20;
// Six is also the limit of the draw flags: the slots use the bits from 0x4000000 upwards, and slot
// 5 already takes the top bit, 0x80000000.
constexpr int kExtraSlots = 6;

// Process-wide settings, zero at start: no hook and every override mode at none. The setters below
// only store values. GL receives them when a material is next applied with the matching draw flag,
// and a block that the caches consider current is not sent again until they are reset.
struct Settings {
    jbMaterialHook hook;
    int32_t blendOverride;
    ColorOverride ambient, diffuse, specular;
    int32_t alphaMode;
    float alpha;
    OffsetOverride unitOffset[kUnitOverrides];
    OffsetOverride kindOffset[kKinds];
    BiasOverride kindBias[kKinds];
    ShadowSlot shadow[2];
    uint32_t extra[kExtraSlots];
    // Matters for the environment stages with fixed texture environments, where 0 selects
    // projection and other values a sphere map. The shader stages use the matrix without looking
    // at it.
    uint32_t envMapMode;
    jbMatrix envMap;
    float rotation[9];
} g_set;

// Remembers what was last sent to GL so that materials sharing a block skip it. Blocks are
// compared by address, so editing one in place goes unnoticed until jbResetDrawStateCache runs.
// Draw flags are not part of the comparison either.
struct Caches {
    // Needed beside the value because 0 is a legitimate flag word and could not mark an empty
    // cache.
    bool haveRenderFlags;
    uint32_t renderFlags;
    const jbBlendState* blend;
    const jbMaterial* colors;
} g_cache;

// Stands in for a null blend state. With all flags clear it turns off blending, logic operation,
// alpha test and depth test.
const jbBlendState kNoBlend = {};

// Rows (1,0,0,0) (0,-1,0,0) (0,0,1,0) (0,1,0,1): v becomes 1 - v.
constexpr float kFlip[16] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 1};

// Draw flags low.
constexpr uint32_t kLowCullMask = 0x60;
constexpr uint32_t kLowNoLighting = 0x80;
constexpr uint32_t kLowNoSpecular = 0x400;
constexpr uint32_t kLowNoTextures = 0x800;
constexpr uint32_t kLowDiffuse = 0x100000;
constexpr uint32_t kLowAmbient = 0x200000;
constexpr uint32_t kLowSpecular = 0x400000;
constexpr uint32_t kLowAlpha = 0x800000;
constexpr uint32_t kLowEnvMap = 0x1000000;
constexpr uint32_t kLowBlendOverride = 0x2000000;
constexpr uint32_t kLowLodBias = 0x4000000;
constexpr uint32_t kLowOffsets = 0x10000000;
constexpr uint32_t kLowNoColorWrites = 0x80000000;
// First gate in jbApplyMaterialColors. It contains the four colour and alpha override bits,
// 0xF00000, and the no-specular bit, 0x400, which are tested one by one behind it. A new colour
// override bit has to be added here as well, or its test is skipped whenever it is set alone.
constexpr uint32_t kLowOverridePath = 0x73F00C80;
// Draw flags high.
constexpr uint32_t kHighNoAlphaTest = 0x1;
constexpr uint32_t kHighShaders = 0x2;
constexpr uint32_t kHighNoDepthWrite = 0x200;

// A combined value under an override mode; false for "none".
bool Combine(int32_t mode, float base, float value, float* out)
{
    // With no valid mode the output is left untouched, so callers can fill it with the default
    // beforehand. The base arrives by value, so the output may be the same variable. Results are
    // not clamped: adding 0.5 to 0.75 gives 1.25.
    switch (mode) {
    case kReplace: *out = value; return true;
    case kAdd: *out = base + value; return true;
    case kMultiply: *out = base * value; return true;
    default: return false;
    }
}

bool CombineRGB(const ColorOverride& o, const float* base, float* out)
{
    // Checking the mode once up front makes the result all or nothing across the three components.
    // The fourth component of the output is not written, so alpha stays with the caller.
    if (o.mode < kReplace || o.mode > kMultiply) {
        return false;
    }
    for (int c = 0; c < 3; ++c) {
        Combine(o.mode, base[c], o.rgb[c], &out[c]);
    }
    return true;
}

// Separates units that have a texture matrix and environment from those that shaders alone can
// sample. The fixed-function calls in the stage code are skipped for the latter.
bool FixedUnit(uint32_t unit) { return unit < static_cast<uint32_t>(jbGetFixedTextureUnitCount()); }

} // namespace

// Call this whenever GL state may have been changed elsewhere. The shader bindings are forgotten
// along with the material blocks, so the next material is sent in full.
void jbResetDrawStateCache()
{
    g_cache = Caches{};
    jbimpl::ResetShaderBindCache();
}

void jbSetMaterialHook(jbMaterialHook hook) { g_set.hook = hook; }
jbMaterialHook jbGetMaterialHook() { return g_set.hook; }

// A null hook means the default, so setting null restores jbApplyMaterial. The result of whichever
// function ran is passed on.
int jbCallMaterialHook(jbDrawContext* ctx) { return g_set.hook ? g_set.hook(ctx) : jbApplyMaterial(ctx); }

void jbSetBlendOverride(int32_t mode) { g_set.blendOverride = mode; }
void jbSetAmbientOverride(int32_t mode, float r, float g, float b) { g_set.ambient = {mode, {r, g, b}}; }
void jbSetDiffuseOverride(int32_t mode, float r, float g, float b) { g_set.diffuse = {mode, {r, g, b}}; }
void jbSetSpecularOverride(int32_t mode, float r, float g, float b) { g_set.specular = {mode, {r, g, b}}; }
// Kept apart from the diffuse override so that alpha can be changed while the material's own
// colour stays.
void jbSetAlphaOverride(int32_t mode, float alpha)
{
    g_set.alphaMode = mode;
    g_set.alpha = alpha;
}

// An index out of range is ignored without a report, as in the other indexed setters here.
void jbSetUnitOffsetOverride(int32_t unit, int32_t mode, float u, float v)
{
    if (unit >= 0 && unit < kUnitOverrides) {
        g_set.unitOffset[unit] = {mode, u, v};
    }
}

void jbSetKindOffsetOverride(int32_t kind, int32_t mode, float u, float v)
{
    if (kind >= 0 && kind < kKinds) {
        g_set.kindOffset[kind] = {mode, u, v};
    }
}

void jbSetLodBiasOverride(int32_t kind, int32_t mode, float value)
{
    if (kind >= 0 && kind < kKinds) {
        g_set.kindBias[kind] = {mode, value};
    }
}

// Resets the per-kind offsets and biases. Per-unit offsets and the colour, alpha and blend
// overrides keep their values.
void jbResetKindOverrides()
{
    for (int32_t kind = 0; kind < kKinds; kind++) {
        jbSetKindOffsetOverride(kind, kNone, 0.0f, 0.0f);
        jbSetLodBiasOverride(kind, kNone, 0.0f);
    }
}

// An index out of range gives an all-zero result, which looks the same as a kind without an
// override.
jbKindOverride jbGetKindOverride(int32_t kind)
{
    if (kind < 0 || kind >= kKinds) {
        return {};
    }
    const OffsetOverride& o = g_set.kindOffset[kind];
    return {o.mode, o.u, o.v, g_set.kindBias[kind].mode, g_set.kindBias[kind].value};
}

void jbSetShadowTexture(int32_t slot, uint32_t name, const jbMatrix* m, float r, float g, float b)
{
    if (slot < 0 || slot > 1) {
        return;
    }
    ShadowSlot& s = g_set.shadow[slot];
    s.name = name;
    // The matrix is copied, so the caller's may go away afterwards. It must not be null for a
    // valid slot; for an invalid one the function has already returned.
    s.matrix = *m;
    s.color[0] = r;
    s.color[1] = g;
    s.color[2] = b;
}

void jbBindShadowTexture(uint32_t unit, uint32_t, int32_t slot)
{
    if (slot < 0 || slot > 1) {
        return;
    }
    // The unit has to be made active first, because both the binding and the texture matrix below
    // belong to the active unit. Unit and matrix mode stay selected on return.
    Gl().glActiveTexture(GL_TEXTURE0 + unit);
    Gl().glBindTexture(GL_TEXTURE_2D, g_set.shadow[slot].name);
    if (FixedUnit(unit)) {
        Gl().glMatrixMode(GL_TEXTURE);
        Gl().glLoadMatrixf(g_set.shadow[slot].matrix.m);
    }
}

void jbSetExtraTexture(int32_t slot, uint32_t name)
{
    if (slot >= 0 && slot < kExtraSlots) {
        g_set.extra[slot] = name;
    }
}

// The matrix is copied, so later changes to the caller's have no effect until this is called
// again.
void jbSetEnvMapMatrix(uint32_t mode, const jbMatrix* m)
{
    g_set.envMapMode = mode;
    g_set.envMap = *m;
}

void jbSetRotation3x3(const jbMatrix* m)
{
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            // Packs rows of four into rows of three: row 1, column 2 moves from element 6 to
            // element 5. The fourth row and fourth column are dropped.
            g_set.rotation[3 * r + c] = m->m[4 * r + c];
        }
    }
}

// Any slot other than 1 reads slot 0, so the index cannot leave the array. The pointer refers to
// the live settings, so a later jbSetShadowTexture changes what it shows.
const float* jbGetShadowColor(int32_t slot) { return g_set.shadow[slot == 1 ? 1 : 0].color; }
const float* jbGetRotation3x3() { return g_set.rotation; }

// ==== texture kinds and the stage mask ================================================================

namespace {

// Shader-stage kind bit and its index in the per-kind override tables.
struct KindIndex {
    uint32_t bit;
    int32_t index;
};
// Covers each of the low 20 bits once. The indices do not follow the bit order: 0x80 has index 3
// while 0x8 has index 5, so an index cannot be computed by counting bits.
constexpr KindIndex kKindIndices[] = {
    {0x1, 0},     {0x2, 1},      {0x4, 2},      {0x80, 3},     {0x100, 4},    {0x8, 5},     {0x200, 6},
    {0x800, 7},   {0x10, 8},     {0x20, 9},     {0x40, 10},    {0x1000, 11},  {0x2000, 12}, {0x4000, 13},
    {0x8000, 14}, {0x10000, 15}, {0x20000, 16}, {0x40000, 17}, {0x80000, 18}, {0x400, 19},
};

// Draw-flags-high bit and the stage kind it removes.
struct KindRemoval {
    uint32_t high;
    uint32_t kind;
};
// Sixteen consecutive draw-flag bits, 0x400 to 0x2000000, directly below those of the extra
// textures. Kinds 0x2, 0x4, 0x80 and 0x100 have no row and cannot be removed this way.
constexpr KindRemoval kRemovals[] = {
    {0x400, 0x1},        {0x800, 0x8},        {0x1000, 0x200},      {0x2000, 0x400},
    {0x4000, 0x800},     {0x8000, 0x10},      {0x10000, 0x20},      {0x20000, 0x40},
    {0x40000, 0x1000},   {0x80000, 0x2000},   {0x100000, 0x4000},   {0x200000, 0x8000},
    {0x400000, 0x10000}, {0x800000, 0x20000}, {0x1000000, 0x40000}, {0x2000000, 0x80000},
};

} // namespace

int32_t jbTexKindIndex(uint32_t stageFlags)
{
    // The upper bits carry other stage options and are masked off. The match is exact, so a stage
    // with two kind bits, or with none, yields -1 and gets no per-kind override.
    const uint32_t kind = stageFlags & 0xFFFFF;
    for (const KindIndex& k : kKindIndices) {
        if (k.bit == kind) {
            return k.index;
        }
    }
    return -1;
}

// Starts with every kind allowed and takes away one per flag: high flags 0x400 leave 0xFFFFE. The
// low flags have no influence.
uint32_t jbTexStageMask(uint32_t, uint32_t high)
{
    uint32_t mask = 0xFFFFF;
    for (const KindRemoval& r : kRemovals) {
        if (high & r.high) {
            mask &= ~r.kind;
        }
    }
    return mask;
}

// ==== render flags, blend states, colours =============================================================

namespace {

void ApplyCulling(uint32_t cull, uint32_t renderFlags)
{
    // The draw flags take precedence over the material. Only when both cull bits are clear does
    // the material's own no-cull flag decide. Every case that enables culling also sets the face,
    // since an earlier draw may have left the other one.
    switch (cull) {
    case 0x20: Gl().glDisable(GL_CULL_FACE); break;
    case 0x40:
        Gl().glEnable(GL_CULL_FACE);
        Gl().glCullFace(GL_FRONT);
        break;
    case 0x60:
        Gl().glEnable(GL_CULL_FACE);
        Gl().glCullFace(GL_BACK);
        break;
    default:
        if (renderFlags & kJbRenderNoCull) {
            Gl().glDisable(GL_CULL_FACE);
        } else {
            Gl().glEnable(GL_CULL_FACE);
            Gl().glCullFace(GL_BACK);
        }
        break;
    }
}

void Switch(GLenum cap, bool on)
{
    if (on) {
        Gl().glEnable(cap);
    } else {
        Gl().glDisable(cap);
    }
}

} // namespace

void jbApplyRenderFlags(const jbDrawContext* ctx, uint32_t f)
{
    const uint32_t low = ctx->drawFlagsLow, high = ctx->drawFlagsHigh;
    ApplyCulling(low & kLowCullMask, f);
    const bool twoSided = (f & kJbRenderTwoSided) != 0;
    // Two-sided lighting has separate switches for the fixed pipeline and for vertex programs, and
    // both follow the same flag so that either path behaves alike.
    Gl().glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, twoSided ? 1 : 0);
    Switch(GL_VERTEX_PROGRAM_TWO_SIDE_ARB, twoSided);
    Switch(GL_LIGHTING, !((low & kLowNoLighting) || (f & kJbRenderNoLighting)));
    // The material can take fog away but cannot bring it in when it is disabled globally.
    jbApplyFog(jbGetFogEnabled() && !(f & kJbRenderNoFog) ? 1 : 0);
    Gl().glDepthMask((f & kJbRenderNoDepthWrite) || (high & kHighNoDepthWrite) ? GL_FALSE : GL_TRUE);
    if (low & kLowNoColorWrites) {
        Gl().glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    } else {
        // Each bit blocks one channel, in the order red, green, blue, alpha: flags 0x1000 write
        // colour but no alpha. The draw flag above overrides all four.
        Gl().glColorMask(!(f & 0x200), !(f & 0x400), !(f & 0x800), !(f & 0x1000));
    }
    // Only the material's word is remembered, not the draw flags that were mixed in. If those
    // change while the word stays the same, the cache has to be reset for them to take effect.
    g_cache.haveRenderFlags = true;
    g_cache.renderFlags = f;
}

void jbApplyBlendState(const jbDrawContext* ctx, const jbBlendState* blend)
{
    const jbBlendState& b = blend ? *blend : kNoBlend;
    const uint32_t low = ctx->drawFlagsLow, high = ctx->drawFlagsHigh;
    // The override replaces the blending part alone. Logic operation, alpha test and depth test
    // further down still come from the material.
    if (low & kLowBlendOverride) {
        Gl().glEnable(GL_BLEND);
        switch (g_set.blendOverride) {
        case 0:
            Gl().glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            Gl().glBlendEquation(GL_FUNC_ADD);
            break;
        case 1:
            Gl().glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            Gl().glBlendEquation(GL_FUNC_ADD);
            break;
        case 2:
            Gl().glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            // Subtracts the source from what is already drawn: destination 0.75 with source 0.5 at
            // alpha 0.5 leaves 0.75 - 0.25 = 0.5.
            Gl().glBlendEquation(GL_FUNC_REVERSE_SUBTRACT);
            break;
        // For any other mode blending is on, with whatever function and equation were set before.
        default: break;
        }
    } else if (b.flags & 0x1) {
        Gl().glEnable(GL_BLEND);
        if (b.flags & 0x2) {
            Gl().glBlendFuncSeparate(b.src, b.dst, b.srcAlpha, b.dstAlpha);
        } else {
            Gl().glBlendFunc(b.src, b.dst);
        }
        // GL uses this colour for the constant blend factors; the other factors ignore it.
        Gl().glBlendColor(b.color[0], b.color[1], b.color[2], b.color[3]);
        Gl().glBlendEquation(b.equation);
    } else {
        Gl().glDisable(GL_BLEND);
    }
    Switch(GL_COLOR_LOGIC_OP, b.flags & 0x4);
    if (b.flags & 0x4) {
        Gl().glLogicOp(b.logicOp);
    }
    // The draw flag can veto the material's alpha test but cannot switch one on.
    const bool alphaTest = !(high & kHighNoAlphaTest) && (b.flags & 0x8);
    Switch(GL_ALPHA_TEST, alphaTest);
    if (alphaTest) {
        Gl().glAlphaFunc(b.alphaFunc, b.alphaRef);
    }
    // In GL a disabled depth test also stops depth writes, whatever depth mask jbApplyRenderFlags
    // has set.
    Switch(GL_DEPTH_TEST, b.flags & 0x10);
    if (b.flags & 0x10) {
        Gl().glDepthFunc(b.depthFunc);
    }
    g_cache.blend = blend;
}

void jbApplyMaterialColors(uint32_t face, const jbDrawContext* ctx, const jbMaterial* m)
{
    // Without a colour block nothing is sent and the cache keeps its old entry, so GL goes on
    // using the previous material's colours.
    if (!m) {
        return;
    }
    if (m->flags & 0x1) {
        // The tracked property is chosen before tracking is enabled. The other way round, the
        // current colour would at once overwrite whichever property was selected before.
        Gl().glColorMaterial(face, m->colorMaterialMode);
        Gl().glEnable(GL_COLOR_MATERIAL);
    } else {
        Gl().glDisable(GL_COLOR_MATERIAL);
    }
    // Gives meshes without vertex colours a white current colour. While colour tracking is
    // enabled, the tracked property takes this value and GL ignores the glMaterialfv call for it.
    Gl().glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    Gl().glSecondaryColor3f(1.0f, 1.0f, 1.0f);

    float s[4];
    std::memcpy(s, m->specular, sizeof s);
    if (m->flags & 0x2) {
        // The level scales red, green and blue and leaves the specular alpha alone.
        for (int c = 0; c < 3; ++c) {
            s[c] *= m->specularLevel;
        }
    }
    float ambient[4], diffuse[4], specular[4];
    // The material's values are filled in first, since an override with mode none writes nothing
    // and must leave something valid behind.
    std::memcpy(ambient, m->ambient, sizeof ambient);
    std::memcpy(diffuse, m->diffuse, sizeof diffuse);
    std::memcpy(specular, s, sizeof specular);

    const uint32_t low = ctx->drawFlagsLow;
    if (low & kLowOverridePath) {
        // Replacing sets alpha to 1.0 because the override has none of its own; adding or
        // multiplying keeps the material's alpha. The specular override below follows the same
        // rule.
        if ((low & kLowAmbient) && CombineRGB(g_set.ambient, m->ambient, ambient) && g_set.ambient.mode == kReplace) {
            ambient[3] = 1.0f;
        }
        if (low & kLowDiffuse) {
            CombineRGB(g_set.diffuse, m->diffuse, diffuse);
        }
        if (low & kLowAlpha) {
            // Starts from the material's own alpha. The diffuse override writes three components
            // only, so the two can be combined freely.
            Combine(g_set.alphaMode, m->diffuse[3], g_set.alpha, &diffuse[3]);
        }
        // Switching specular off wins over a specular override when both flags are set.
        if (low & kLowNoSpecular) {
            specular[0] = specular[1] = specular[2] = 0.0f;
            // The override starts from the already scaled colour: 0.5 at level 2 gives 1.0, and
            // multiplying by 0.25 then gives 0.25.
            specular[3] = 1.0f;
        } else if ((low & kLowSpecular) && CombineRGB(g_set.specular, s, specular) && g_set.specular.mode == kReplace) {
            specular[3] = 1.0f;
        }
    }
    Gl().glMaterialfv(face, GL_AMBIENT, ambient);
    Gl().glMaterialfv(face, GL_DIFFUSE, diffuse);
    Gl().glMaterialfv(face, GL_SPECULAR, specular);
    const float maxShininess = jbGetMaxShininess();
    // GL rejects a shininess above its limit and would keep the previous material's value, so it
    // is capped here.
    Gl().glMaterialf(face, GL_SHININESS, m->shininess < maxShininess ? m->shininess : maxShininess);
    Gl().glMaterialfv(face, GL_EMISSION, m->emission);
    g_cache.colors = m;
}

// ==== texture stages ==================================================================================

namespace {

// Binds a stage's texture: its own GL name, else the entry of the current texture list.
void BindStage(uint32_t unit, const uint32_t* texture, int32_t index)
{
    if (texture) {
        jbBindTextureUnit(unit, texture);
    } else {
        jbBindTexListEntry(unit, index);
    }
}

bool TranslateBy(const OffsetOverride& o, const float* stage, float* uv)
{
    // Both components share one mode, so they succeed or fail together, and uv is filled only on
    // success. Adding (0.25, 0) to a stage offset of (0.5, 0.5) gives (0.75, 0.5).
    return Combine(o.mode, stage[0], o.u, &uv[0]) && Combine(o.mode, stage[1], o.v, &uv[1]);
}

// Wrap, border, filter and level-of-detail values of the bound 2D texture; the LOD bias goes to the
// unit when asked for.
void ApplyTexParams(uint32_t unit, int32_t wrapS, int32_t wrapT, const float* border, const jbTexFilter* filter,
                    const jbTexLod* lod, bool sendBias, float bias)
{
    // These values belong to the bound texture object, not to the unit. If two stages use the same
    // texture, the later one decides for both. A null block leaves what the texture already has.
    Gl().glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapS);
    Gl().glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapT);
    if (border) {
        Gl().glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    }
    if (filter) {
        Gl().glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter->mag);
        Gl().glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter->min);
        Gl().glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, filter->maxAnisotropy);
    }
    if (lod) {
        Gl().glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, lod->baseLevel);
        // 1000 is GL's initial maximum level. It is not sent, so the texture keeps the limit it
        // already has.
        if (lod->maxLevel != 1000) {
            Gl().glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, lod->maxLevel);
        }
        Gl().glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_LOD, lod->minLod);
        Gl().glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_LOD, lod->maxLod);
    }
    if (sendBias && FixedUnit(unit)) {
        // Unlike the parameters above, this bias belongs to the active unit and stays there for
        // the next texture bound to it.
        Gl().glTexEnvf(GL_TEXTURE_FILTER_CONTROL, GL_TEXTURE_LOD_BIAS, bias);
    }
}

void Column(float out[4], const jbMatrix& m, int c)
{
    for (int r = 0; r < 4; ++r) {
        // Picks elements c, 4 + c, 8 + c and 12 + c. For a matrix in GL's memory order these are
        // the coefficients that produce output coordinate c, which is just what a generation plane
        // needs.
        out[r] = m.m[4 * r + c];
    }
}

// Coordinate generation of an environment stage (flags & 0xF01); the texture matrix is current.
void ApplyTexGen(uint32_t select, uint32_t low)
{
    // Only the exact value 0x1 goes on to set up generation. The four single bits each switch off
    // one coordinate, and any combination, or zero, leaves generation as it was.
    switch (select) {
    case 0x1: break;
    case 0x100: Gl().glDisable(GL_TEXTURE_GEN_S); return;
    case 0x200: Gl().glDisable(GL_TEXTURE_GEN_T); return;
    case 0x400: Gl().glDisable(GL_TEXTURE_GEN_R); return;
    case 0x800: Gl().glDisable(GL_TEXTURE_GEN_Q); return;
    default: return;
    }
    Gl().glEnable(GL_TEXTURE_GEN_S);
    Gl().glEnable(GL_TEXTURE_GEN_T);
    Gl().glDisable(GL_TEXTURE_GEN_R);
    if ((low & kLowEnvMap) && g_set.envMapMode == 0) {
        // Projection: eye-linear planes from the environment-map matrix, in eye space.
        Gl().glEnable(GL_TEXTURE_GEN_Q);
        Gl().glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
        Gl().glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
        Gl().glTexGeni(GL_Q, GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
        float s[4], t[4];
        Column(s, g_set.envMap, 0);
        Column(t, g_set.envMap, 1);
        // With this plane q is the eye-space w, normally 1, so the lookup is not divided by depth.
        const float q[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        Gl().glMatrixMode(GL_MODELVIEW);
        Gl().glPushMatrix();
        // GL transforms an eye plane by the inverse of the modelview matrix current at the call.
        // With the identity loaded the planes stay in eye space; otherwise the object's transform
        // would be mixed in.
        Gl().glLoadIdentity();
        Gl().glTexGenfv(GL_S, GL_EYE_PLANE, s);
        Gl().glTexGenfv(GL_T, GL_EYE_PLANE, t);
        Gl().glTexGenfv(GL_Q, GL_EYE_PLANE, q);
        Gl().glPopMatrix();
        // Callers work on the texture matrix, so the mode is put back before returning.
        Gl().glMatrixMode(GL_TEXTURE);
        return;
    }
    Gl().glDisable(GL_TEXTURE_GEN_Q);
    Gl().glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    Gl().glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    // GL multiplies on the right, so the flip, sent last, acts first on the generated coordinates,
    // and the environment matrix acts on the result.
    if (low & kLowEnvMap) {
        Gl().glMultMatrixf(g_set.envMap.m);
    }
    Gl().glMultMatrixf(kFlip);
}

// The order has to match the fourteen values of a stage's combine block, because
// jbApplyTexEnvStage pairs them by index.
constexpr GLenum kCombineNames[14] = {
    GL_COMBINE_RGB,   GL_SOURCE0_RGB,    GL_OPERAND0_RGB,  GL_SOURCE1_RGB,    GL_OPERAND1_RGB,
    GL_SOURCE2_RGB,   GL_OPERAND2_RGB,   GL_COMBINE_ALPHA, GL_SOURCE0_ALPHA,  GL_OPERAND0_ALPHA,
    GL_SOURCE1_ALPHA, GL_OPERAND1_ALPHA, GL_SOURCE2_ALPHA, GL_OPERAND2_ALPHA,
};

// The stage list: stages sharing a bit with the stage mask, then shadow textures, then extra
// textures, one unit each; whatever finds no unit left is dropped in that order.
template <class Stage, class SetUp>
void ApplyStageList(const jbDrawContext* ctx, const Stage* stages, int32_t count, SetUp setUp)
{
    // A negative unit count is treated as zero, so that the conversion to unsigned does not turn
    // it into a huge number.
    const uint32_t n = static_cast<uint32_t>(jbGetTextureUnitCount() > 0 ? jbGetTextureUnitCount() : 0);
    const uint32_t low = ctx->drawFlagsLow, high = ctx->drawFlagsHigh;
    const uint32_t mask = jbTexStageMask(low, high);
    uint32_t unit = 0;
    if (unit >= n) {
        return;
    }
    for (int32_t i = 0; stages && i < count; ++i) {
        // A filtered stage consumes no unit, so later stages move down. If the second of three is
        // removed, the third lands on unit 1.
        if (stages[i].flags & mask) {
            setUp(unit, &stages[i]);
            if (++unit >= n) {
                return;
            }
        }
    }
    // Two bits hold the number of shadow textures: 1 gives slot 0, 2 gives slots 0 and 1, and both
    // 0 and 3 give none.
    const uint32_t shadows = (low >> 29) & 3;
    for (int32_t slot = 0; slot < (shadows == 1 ? 1 : shadows == 2 ? 2 : 0); ++slot) {
        jbBindShadowTexture(unit, 0, slot);
        if (++unit >= n) {
            return;
        }
    }
    // The slot fixes the texture type: two 2D, two 3D and two cube maps. A name stored with
    // jbSetExtraTexture has to be of the type of its slot.
    static constexpr GLenum kExtraTargets[kExtraSlots] = {GL_TEXTURE_2D, GL_TEXTURE_2D,       GL_TEXTURE_3D,
                                                          GL_TEXTURE_3D, GL_TEXTURE_CUBE_MAP, GL_TEXTURE_CUBE_MAP};
    for (int slot = 0; slot < kExtraSlots; ++slot) {
        // Slot 0 is requested by 0x4000000 and slot 5 by 0x80000000. Extra textures are bound
        // only; they get no matrix and no parameters here.
        if (high & (0x4000000u << slot)) {
            Gl().glActiveTexture(GL_TEXTURE0 + unit);
            Gl().glBindTexture(kExtraTargets[slot], g_set.extra[slot]);
            if (++unit >= n) {
                return;
            }
        }
    }
}

} // namespace

void jbApplyTexEnvStage(uint32_t unit, const jbDrawContext* ctx, const jbTexEnvStage* stage)
{
    // The bind comes first because all later calls act on the active unit and on the texture bound
    // to it.
    BindStage(unit, stage->texture, stage->texIndex);
    const uint32_t low = ctx->drawFlagsLow;
    if (FixedUnit(unit)) {
        Gl().glMatrixMode(GL_TEXTURE);
        Gl().glLoadIdentity();
        float uv[2];
        // A valid unit override is applied even if the stage's 0x40000000 flag suppresses its own
        // offset. With mode none the result is false and the stage's offset is used as usual.
        const bool overridden =
            (low & kLowOffsets) && unit < kUnitOverrides && TranslateBy(g_set.unitOffset[unit], stage->offset, uv);
        if (overridden) {
            Gl().glTranslatef(uv[0], uv[1], 0.0f);
        } else if (!(stage->flags & 0x40000000)) {
            Gl().glTranslatef(stage->offset[0], stage->offset[1], 0.0f);
        }
        if (stage->flags & 0x10000) {
            // Sent after the translation, so it acts first on the coordinate: 0.25 with scale 2
            // and offset 0.5 becomes 1.0.
            Gl().glScalef(stage->scale[0], stage->scale[1], 1.0f);
        }
        ApplyTexGen(stage->flags & 0xF01, low);
        Gl().glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, stage->envMode);
        if (stage->combine) {
            for (int i = 0; i < 14; ++i) {
                Gl().glTexEnvi(GL_TEXTURE_ENV, kCombineNames[i], stage->combine->value[i]);
            }
        }
        Gl().glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, stage->envColor);
    }
    // The bias is sent only with a level-of-detail block, so without one the unit keeps the bias
    // it had.
    ApplyTexParams(unit, stage->wrapS, stage->wrapT, stage->borderColor, stage->filter, stage->lod,
                   stage->lod != nullptr, stage->lod ? stage->lod->bias : 0.0f);
}

void jbApplyShaderTexStage(uint32_t unit, const jbDrawContext* ctx, const jbShaderTexStage* stage)
{
    BindStage(unit, stage->texture, stage->texIndex);
    const uint32_t low = ctx->drawFlagsLow;
    // The kind is looked up only when an offset or bias override could use it. The -1 otherwise
    // also keeps the per-kind arrays from being indexed.
    const int32_t kind = (low & (kLowOffsets | kLowLodBias)) ? jbTexKindIndex(stage->flags) : -1;
    if (FixedUnit(unit)) {
        Gl().glMatrixMode(GL_TEXTURE);
        Gl().glLoadIdentity();
        if ((stage->flags & 0xFFFFF) != 0x400) { // a dual-paraboloid map keeps the identity
            float uv[2];
            // With offset overrides on, the per-kind value is tried first, then the per-unit one,
            // then the stage's own offset. A stage without a single clear kind gets no translation
            // at all, not even its own.
            if (low & kLowOffsets) {
                if (kind < 0) {
                    // no translation at all
                } else if (TranslateBy(g_set.kindOffset[kind], stage->offset, uv) ||
                           (unit < kUnitOverrides && TranslateBy(g_set.unitOffset[unit], stage->offset, uv))) {
                    Gl().glTranslatef(uv[0], uv[1], 0.0f);
                } else if (!(stage->flags & 0x40000000)) {
                    Gl().glTranslatef(stage->offset[0], stage->offset[1], 0.0f);
                }
            } else if (!(stage->flags & 0x40000000)) {
                Gl().glTranslatef(stage->offset[0], stage->offset[1], 0.0f);
            }
            if (stage->flags & 0x20000000) {
                Gl().glScalef(stage->scale[0], stage->scale[1], 1.0f);
            }
            // Both special modes apply the environment matrix when the draw asks for it; -1 also
            // flips v, and -2 does not.
            if (stage->matrixMode == -1 || stage->matrixMode == -2) {
                if (low & kLowEnvMap) {
                    Gl().glMultMatrixf(g_set.envMap.m);
                }
                if (stage->matrixMode == -1) {
                    Gl().glMultMatrixf(kFlip);
                }
            }
        }
    }
    float bias = stage->lod ? stage->lod->bias : 0.0f;
    // Passes the same variable as input and output: a stage bias of 0.5 with -1 added becomes
    // -0.5, and with mode none it stays 0.5.
    if ((low & kLowLodBias) && kind >= 0) {
        Combine(g_set.kindBias[kind].mode, bias, g_set.kindBias[kind].value, &bias);
    }
    // The bias is sent even without a level-of-detail block, as 0 unless overridden, so a value
    // left on a fixed unit by an earlier stage does not carry over.
    ApplyTexParams(unit, stage->wrapS, stage->wrapT, stage->borderColor, stage->filter, stage->lod, true, bias);
}

void jbApplyTexEnvStages(const jbDrawContext* ctx, const jbTexEnvStage* stages, int32_t count)
{
    ApplyStageList(ctx, stages, count,
                   [ctx](uint32_t unit, const jbTexEnvStage* s) { jbApplyTexEnvStage(unit, ctx, s); });
}

void jbApplyShaderTexStages(const jbDrawContext* ctx, const jbShaderTexStage* stages, int32_t count)
{
    ApplyStageList(ctx, stages, count,
                   [ctx](uint32_t unit, const jbShaderTexStage* s) { jbApplyShaderTexStage(unit, ctx, s); });
}

// ==== the hook ========================================================================================

namespace {

const jbTexEnvMaterial* TexEnvOf(const jbMaterialEntry* e)
{
    // The shader bit takes precedence, so for one entry at most one of TexEnvOf and ShaderOf
    // returns a material. The cast relies entirely on the kind bits matching the data.
    return e && !(e->kind & kJbEntryMaterialShader) && (e->kind & kJbEntryMaterialTexEnv)
               ? static_cast<const jbTexEnvMaterial*>(e->data)
               : nullptr;
}

const jbShaderMaterial* ShaderOf(const jbMaterialEntry* e)
{
    return e && (e->kind & kJbEntryMaterialShader) ? static_cast<const jbShaderMaterial*>(e->data) : nullptr;
}

// Both material layouts start with the render flags and keep the stage count at byte 20.
uint32_t RenderFlagsOf(const jbMaterialEntry* e)
{
    // A missing entry, or one of neither kind, counts as flags 0, which lets the debug display run
    // without a material.
    if (const jbShaderMaterial* m = ShaderOf(e)) {
        return m->renderFlags;
    }
    const jbTexEnvMaterial* m = TexEnvOf(e);
    return m ? m->renderFlags : 0;
}

int32_t StageCountOf(const jbMaterialEntry* e)
{
    if (const jbShaderMaterial* m = ShaderOf(e)) {
        return m->stageCount;
    }
    const jbTexEnvMaterial* m = TexEnvOf(e);
    return m ? m->stageCount : 0;
}

void DebugDisplay(jbDrawContext* ctx)
{
    const uint32_t low = ctx->drawFlagsLow;
    // The plain state comes first so that no texture or lighting of the last material tints the
    // debug colours; culling and colour are then set on top of it.
    jbSetPlainDebugState();
    if (low & kJbDrawDebugLines) {
        return;
    }
    // Debug views still cull as the material would, so that the same faces are visible as in a
    // normal draw.
    ApplyCulling(low & kLowCullMask, RenderFlagsOf(ctx->materialEntry));
    switch (low & kJbDrawDebugColorMask) {
    case 0x1000: jbApplyWireColor(); break;
    case 0x2000: jbDebugColorByIndex(static_cast<uint32_t>(StageCountOf(ctx->materialEntry))); break;
    case 0x4000: jbDebugColorFromInt2(ctx->entryIndex, ctx->groupIndex); break;
    case 0x5000: jbDebugColorFromInt(ctx->materialIndex); break;
    case 0x6000:
        // Without a mesh entry no format colour is chosen and the plain state set above remains.
        if (ctx->meshEntry) {
            jbDebugColorByVertexFormat(ctx->meshEntry);
        }
        break;
    case 0x7000: jbShowShaderKeyColour(ctx); break;
    default: // 0x3000: the draw loop colours each index list
        break;
    }
}

} // namespace

int jbApplyMaterial(jbDrawContext* ctx)
{
    const uint32_t low = ctx->drawFlagsLow, high = ctx->drawFlagsHigh;
    // Debug modes return before the caches are read or written, so the material blocks remembered
    // from earlier draws stay listed.
    if (low & (kJbDrawDebugColorMask | kJbDrawDebugLines)) {
        jbDisableExtraTexCoordArrays();
        DebugDisplay(ctx);
        return 1;
    }
    // A current material of -1 means nothing is known about the GL state, and a pass after the
    // first may follow other changes. Either way everything is sent again.
    if (ctx->currentMaterial == -1 || ctx->passNumber != 0) {
        jbResetDrawStateCache();
    } else if (ctx->currentMaterial == ctx->materialIndex) {
        // The same material needs no new state, but with shaders on, a change of mesh can still
        // call for another shader, so that part is repeated.
        if ((high & kHighShaders) && ctx->meshIndex != ctx->currentMesh) {
            jbBindMaterialShader(ctx);
        }
        return 1;
    }

    if (const jbShaderMaterial* m = ShaderOf(ctx->materialEntry)) {
        // Each block is compared separately, so two materials that share their blend state but not
        // their colours resend the colours alone.
        if (!g_cache.haveRenderFlags || g_cache.renderFlags != m->renderFlags) {
            jbApplyRenderFlags(ctx, m->renderFlags);
        }
        if (m->colors != g_cache.colors) {
            jbApplyMaterialColors(GL_FRONT_AND_BACK, ctx, m->colors);
        }
        if (m->blend != g_cache.blend) {
            jbApplyBlendState(ctx, m->blend);
        }
        if (low & kLowNoTextures) {
            jbDisableExtraTexCoordArrays();
        } else {
            // Texture stages have no cache entry and are sent on every change of material.
            jbApplyShaderTexStages(ctx, m->stages, m->stageCount);
        }
    } else if (const jbTexEnvMaterial* m = TexEnvOf(ctx->materialEntry)) {
        if (!g_cache.haveRenderFlags || g_cache.renderFlags != m->renderFlags) {
            jbApplyRenderFlags(ctx, m->renderFlags);
        }
        if (m->front != g_cache.colors) {
            // Separate colours need one call per face. Otherwise the front block serves both faces
            // and the back block is not read.
            if (m->renderFlags & kJbRenderFrontBack) {
                jbApplyMaterialColors(GL_FRONT, ctx, m->front);
                jbApplyMaterialColors(GL_BACK, ctx, m->back);
            } else {
                jbApplyMaterialColors(GL_FRONT_AND_BACK, ctx, m->front);
            }
        }
        if (m->blend != g_cache.blend) {
            jbApplyBlendState(ctx, m->blend);
        }
        if (low & kLowNoTextures) {
            jbDisableExtraTexCoordArrays();
        } else {
            jbApplyTexEnvStages(ctx, m->stages, m->stageCount);
        }
    }
    // Reached by both material layouts, and by an entry that is neither, after the fixed state is
    // in place.
    jbBindMaterialShader(ctx);
    return 1;
}
