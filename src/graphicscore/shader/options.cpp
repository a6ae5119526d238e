// options.cpp -- shader variant options from a material, a mesh and the draw flags, and the
// 128-bit variant key that packs them
#include <cstring>

#include "graphicscore/internal/gl.h"
#include "graphicscore/jbmaterial.h"
#include "graphicscore/jbshader.h"

namespace {

int32_t g_extraProfile = 1;

// One row per options field, in field order: key bits are consecutive from bit 0; the stored
// value is (field - bias) in width bits.
struct KeyField {
    size_t offset;
    int width;
    int bias;
};
// clang-format off
#define JB_FIELD(f, w, b) {offsetof(jbShaderOptions, f), w, b}
// Row order fixes the key layout, so inserting, moving or widening a row changes the meaning of
// the bits after it and of keys already stored. The widths add up to 75: texBase lands on bit 9,
// numShadow on 27, texcoord[0] on 35 and vertexBlend on 72 to 74.
const KeyField kKeyFields[] = {
    JB_FIELD(lighting, 1, 0),
    JB_FIELD(specular, 1, 0),
    JB_FIELD(twoSidedLighting, 1, 0),
    JB_FIELD(numFragParallelLight, 2, 0),
    JB_FIELD(numFragPointLight, 2, 0),
    JB_FIELD(normalMap, 2, 0),
    JB_FIELD(texBase, 1, 0),
    JB_FIELD(numDecal, 2, 0),
    JB_FIELD(texSpecular, 1, 0),
    JB_FIELD(texShininess, 1, 0),
    JB_FIELD(texDualParaboloid, 1, 0),
    JB_FIELD(texEnvMask, 1, 0),
    JB_FIELD(texModulate, 1, 0),
    JB_FIELD(texAdd, 1, 0),
    JB_FIELD(texOpacity, 1, 0),
    JB_FIELD(texUser[0], 1, 0),
    JB_FIELD(texUser[1], 1, 0),
    JB_FIELD(texUser[2], 1, 0),
    JB_FIELD(texUser[3], 1, 0),
    JB_FIELD(texUser[4], 1, 0),
    JB_FIELD(texUser[5], 1, 0),
    JB_FIELD(texUser[6], 1, 0),
    JB_FIELD(texUser[7], 1, 0),
    JB_FIELD(numShadow, 2, 0),
    JB_FIELD(sampler2D1, 1, 0),
    JB_FIELD(sampler2D2, 1, 0),
    JB_FIELD(sampler3D1, 1, 0),
    JB_FIELD(sampler3D2, 1, 0),
    JB_FIELD(samplerCube1, 1, 0),
    JB_FIELD(samplerCube2, 1, 0),
    JB_FIELD(texcoord[0], 3, -3),
    JB_FIELD(texcoord[1], 3, -3),
    JB_FIELD(texcoord[2], 3, -3),
    JB_FIELD(texcoord[3], 3, -3),
    JB_FIELD(texcoord[4], 3, -3),
    JB_FIELD(texcoord[5], 3, -3),
    JB_FIELD(texcoord[6], 3, -3),
    JB_FIELD(texcoord[7], 3, -3),
    JB_FIELD(userProfile, 6, 0),
    JB_FIELD(userProfileDrawObj, 7, 0),
    JB_FIELD(vertexBlend, 3, 0),
};
#undef JB_FIELD
// clang-format on
static_assert(sizeof(kKeyFields) / sizeof(kKeyFields[0]) == 41);

int32_t* FieldOf(jbShaderOptions* o, const KeyField& f)
{
    return reinterpret_cast<int32_t*>(reinterpret_cast<char*>(o) + f.offset);
}
int32_t FieldOf(const jbShaderOptions* o, const KeyField& f)
{
    int32_t v;
    std::memcpy(&v, reinterpret_cast<const char*>(o) + f.offset, sizeof v);
    return v;
}

// ---- from a material ----

// Shader-material stage kinds in canonical order and the option each one sets.
enum class Slot {
    Normal,
    Base,
    Decal1,
    Decal2,
    Decal3,
    Specular,
    Shininess,
    DualParaboloid,
    EnvMask,
    Modulate,
    Add,
    Opacity,
    User
};

struct StageKind {
    uint32_t bit;
    Slot slot;
    int user; // user texture number - 1
};
// A stage is matched by equality with one bit, so the order does not matter to that search. It
// matters to bind.cpp, whose kLevelTargets repeats this order to find each texture's level.
constexpr StageKind kStageKinds[] = {
    {0x1, Slot::Normal, 0},    {0x2, Slot::Base, 0},      {0x4, Slot::Decal1, 0},      {0x80, Slot::Decal2, 0},
    {0x100, Slot::Decal3, 0},  {0x8, Slot::Specular, 0},  {0x200, Slot::Shininess, 0}, {0x400, Slot::DualParaboloid, 0},
    {0x800, Slot::EnvMask, 0}, {0x10, Slot::Modulate, 0}, {0x20, Slot::Add, 0},        {0x40, Slot::Opacity, 0},
    {0x1000, Slot::User, 0},   {0x2000, Slot::User, 1},   {0x4000, Slot::User, 2},     {0x8000, Slot::User, 3},
    {0x10000, Slot::User, 4},  {0x20000, Slot::User, 5},  {0x40000, Slot::User, 6},    {0x80000, Slot::User, 7},
};

// Sets the option of a slot; false for the dual-paraboloid map, which takes no coordinate slot.
bool SetSlot(jbShaderOptions* o, Slot slot, int user, uint32_t stageFlags)
{
    // Decals set the count instead of adding to it, so the last decal stage seen decides. The
    // dual-paraboloid case returns early so that the caller keeps the coordinate slot for the next
    // texture.
    switch (slot) {
    case Slot::Normal: o->normalMap = (stageFlags & 0x10000000) ? 2 : 1; break;
    case Slot::Base: o->texBase = 1; break;
    case Slot::Decal1: o->numDecal = 1; break;
    case Slot::Decal2: o->numDecal = 2; break;
    case Slot::Decal3: o->numDecal = 3; break;
    case Slot::Specular: o->texSpecular = 1; break;
    case Slot::Shininess: o->texShininess = 1; break;
    case Slot::DualParaboloid: o->texDualParaboloid = 1; return false;
    case Slot::EnvMask: o->texEnvMask = 1; break;
    case Slot::Modulate: o->texModulate = 1; break;
    case Slot::Add: o->texAdd = 1; break;
    case Slot::Opacity: o->texOpacity = 1; break;
    case Slot::User: o->texUser[user] = 1; break;
    }
    return true;
}

bool AnyRGB(const float* c) { return c[0] != 0.0f || c[1] != 0.0f || c[2] != 0.0f; }

// Environment-stage kind bits from the texture-environment mode (0: none).
constexpr uint32_t kEnvBase = 0x2, kEnvDecal = 0x4, kEnvModulate = 0x10, kEnvAdd = 0x20;

// A modulating first stage counts as base, as there is no earlier texture for it to modulate.
// Modes not listed repeat the kind of the stage before, which is 0 at the first stage.
uint32_t EnvKind(int32_t mode, bool first, uint32_t previous)
{
    switch (mode) {
    case GL_REPLACE: return kEnvBase;
    case GL_MODULATE: return first ? kEnvBase : kEnvModulate;
    case GL_DECAL:
    case GL_COMBINE: return kEnvDecal;
    case GL_BLEND: return kEnvModulate;
    case GL_ADD: return kEnvAdd;
    default: return previous;
    }
}

// The lowest set flag wins: 0x900 gives 0 and 0x200 gives 1. Only with none of the four does flag
// 0x1 choose -1; without it the source is 0.
int32_t EnvCoordSource(uint32_t flags)
{
    static constexpr uint32_t kSets[4] = {0x100, 0x200, 0x400, 0x800};
    for (int32_t i = 0; i < 4; ++i) {
        if (flags & kSets[i]) {
            return i;
        }
    }
    return (flags & 0x1) ? -1 : 0;
}

} // namespace

void jbDefaultShaderOptions(jbShaderOptions* o) { *o = jbShaderOptions{}; }

void jbSetShaderExtraProfile(int32_t on) { g_extraProfile = on; }

// Fills o with defaults first, so it holds defined values even when the result is -1 for a
// material of neither kind. A material with both kind bits is treated as a shader material, which
// leaves exactly one of sm and tm non-null below.
int jbShaderOptionsFromMaterial(jbShaderOptions* o, const jbMaterialEntry* material, const jbMeshEntry* mesh,
                                uint32_t low, uint32_t high)
{
    jbDefaultShaderOptions(o);
    const bool shader = material && (material->kind & kJbEntryMaterialShader);
    const bool texEnv = material && !shader && (material->kind & kJbEntryMaterialTexEnv);
    if (!shader && !texEnv) {
        return -1;
    }
    const auto* sm = shader ? static_cast<const jbShaderMaterial*>(material->data) : nullptr;
    const auto* tm = texEnv ? static_cast<const jbTexEnvMaterial*>(material->data) : nullptr;
    const uint32_t renderFlags = sm ? sm->renderFlags : tm->renderFlags;
    const uint32_t shaderFlags = sm ? sm->shaderFlags : tm->shaderFlags;
    const int32_t units = jbGetTextureUnitCount();

    if (!(renderFlags & kJbRenderNoLighting) && !(low & 0x80)) {
        o->lighting = 1;
        // The no-specular flag 0x400 wins over the forcing flag 0x400000; only when both are clear
        // does the material decide. A shader material then needs both a nonzero specularLevel and
        // a nonzero colour.
        if (low & 0x400) {
            o->specular = 0;
        } else if (low & 0x400000) {
            o->specular = 1;
        } else if (sm) {
            o->specular = sm->colors && sm->colors->specularLevel != 0.0f && AnyRGB(sm->colors->specular);
        } else {
            o->specular = tm->front && AnyRGB(tm->front->specular);
        }
        o->twoSidedLighting = (renderFlags & 0x8) ? 1 : 0;
        o->numFragParallelLight = static_cast<int32_t>((low >> 16) & 3);
        o->numFragPointLight = static_cast<int32_t>((low >> 18) & 3);
    }

    if (!(low & 0x800)) {
        const uint32_t mask = jbTexStageMask(low, high);
        const int32_t stageCount = sm ? sm->stageCount : tm->stageCount;
        const int32_t examine = stageCount < units ? stageCount : units;
        // n counts texture units used, slot counts coordinate sources stored. They drift apart
        // because an examined stage uses a unit even if it sets no option or is a dual-paraboloid
        // map.
        int32_t n = 0, slot = 0;
        uint32_t previous = 0;
        for (int32_t s = 0; s < examine && slot < 8; ++s) {
            n = s + 1;
            if (sm) {
                const jbShaderTexStage& st = sm->stages[s];
                // The mask can leave k at 0, and stage flags can leave it with several bits;
                // neither equals a table row, so such a stage sets nothing.
                const uint32_t k = st.flags & mask;
                for (const StageKind& kind : kStageKinds) {
                    if (kind.bit == k) {
                        if (SetSlot(o, kind.slot, kind.user, st.flags)) {
                            o->texcoord[slot++] = st.matrixMode;
                        }
                        break;
                    }
                }
            } else {
                const jbTexEnvStage& st = tm->stages[s];
                previous = EnvKind(st.envMode, s == 0, previous);
                const uint32_t k = previous & mask;
                const bool used = k == kEnvBase || k == kEnvDecal || k == kEnvModulate || k == kEnvAdd;
                if (k == kEnvBase) {
                    o->texBase = 1;
                } else if (k == kEnvDecal) {
                    o->numDecal = 1;
                } else if (k == kEnvModulate) {
                    o->texModulate = 1;
                } else if (k == kEnvAdd) {
                    o->texAdd = 1;
                }
                if (used) {
                    o->texcoord[slot++] = EnvCoordSource(st.flags);
                }
            }
        }

        // Bits 29 and 30 ask for up to two shadow maps, which get only the units left by the
        // stages. With 4 units and n = 3, 3 + 1 < 4 fails but 3 < 4 holds, so one shadow remains
        // of two.
        switch ((low >> 29) & 3) {
        case 2:
            if (n + 1 < units) {
                o->numShadow = 2;
                n += 2;
            } else if (n < units) {
                o->numShadow = 1;
                n += 1;
            }
            break;
        case 1:
            if (n < units) {
                o->numShadow = 1;
                n += 1;
            }
            break;
        default: break;
        }

        int32_t* samplers[6] = {&o->sampler2D1, &o->sampler2D2,   &o->sampler3D1,
                                &o->sampler3D2, &o->samplerCube1, &o->samplerCube2};
        // Bits 26 to 31 ask for the samplers in array order. Earlier ones win when units run
        // short: with one unit left and all bits set, only sampler2D1 is set.
        for (int i = 0; i < 6; ++i) {
            if ((high & (0x4000000u << i)) && n < units) {
                *samplers[i] = 1;
                n += 1;
            }
        }
    }

    if (sm && (material->kind & kJbEntryMaterialExtra)) {
        o->userProfile = static_cast<int32_t>(sm->extraProfile);
    }
    // Comes after extraProfile is assigned, since the two bits are added to it: 0x21 becomes 0x2D
    // when both flags are set and the draw is lit.
    if (sm && g_extraProfile) {
        if ((shaderFlags & 0x200) && o->lighting == 1) {
            o->userProfile |= 4;
        }
        if (shaderFlags & 0x100) {
            o->userProfile |= 8;
        }
    }
    if (tm) {
        o->userProfile = 0;
    }
    o->userProfileDrawObj = static_cast<int32_t>((high >> 2) & 0x7F);

    // vertexBlend is the component count of the first index stream. It stays 0 when bit 0x2, the
    // mesh or such a stream is absent.
    if ((high & 0x2) && mesh && (mesh->kind & kJbEntryMesh) && mesh->data) {
        const jbMesh* m = static_cast<const jbMesh*>(mesh->data);
        if (m->flags & kJbStreamIndices) {
            for (int32_t i = 0; i < m->streamCount; ++i) {
                if (m->streams[i].kind & kJbStreamIndices) {
                    o->vertexBlend = m->streams[i].components;
                    break;
                }
            }
        }
    }
    return 0;
}

int jbShaderOptionsFromMaterialB(jbShaderOptions* o, const jbMaterialEntry* material, const jbMeshEntry* mesh,
                                 uint32_t low, uint32_t high)
{
    return jbShaderOptionsFromMaterial(o, material, mesh, low, high);
}

// ---- keys ----------------------------------------------------------------------------------------

jbShaderKey jbMakeShaderKey(const jbShaderOptions* o)
{
    jbShaderKey key = {};
    int bit = 0;
    for (const KeyField& f : kKeyFields) {
        // Out-of-range values are cut to their width so they cannot spill into the next field.
        const uint32_t value = static_cast<uint32_t>(FieldOf(o, f) - f.bias) & ((1u << f.width) - 1);
        // bit keeps running across words, so a field may straddle two: userProfile covers bits 59
        // to 64, and its top bit is bit 0 of w[2].
        for (int b = 0; b < f.width; ++b, ++bit) {
            if (value & (1u << b)) {
                key.w[bit / 32] |= 1u << (bit % 32);
            }
        }
    }
    return key;
}

// Inverse of jbMakeShaderKey for values that fit their width; a numShadow of 7 packs to 3 and
// comes back as 3. Bits from 75 up are not looked at.
void jbUnpackShaderKey(jbShaderOptions* o, uint32_t w0, uint32_t w1, uint32_t w2, uint32_t w3)
{
    const uint32_t w[4] = {w0, w1, w2, w3};
    int bit = 0;
    for (const KeyField& f : kKeyFields) {
        uint32_t value = 0;
        for (int b = 0; b < f.width; ++b, ++bit) {
            if (w[bit / 32] & (1u << (bit % 32))) {
                value |= 1u << b;
            }
        }
        *FieldOf(o, f) = static_cast<int32_t>(value) + f.bias;
    }
}

// Orders keys as 16 bytes with the low byte of each word first, using shifts so the result does
// not depend on the host's byte order. First words 0x100 and 0x1 compare as -1, because byte 0 is
// 0 against 1, though 0x100 is the larger number.
int jbCompareShaderKeys(const jbShaderKey* a, const jbShaderKey* b)
{
    for (int i = 0; i < 16; ++i) {
        const uint32_t x = (a->w[i / 4] >> (8 * (i % 4))) & 0xFF;
        const uint32_t y = (b->w[i / 4] >> (8 * (i % 4))) & 0xFF;
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return 0;
}
