// bind.cpp -- per-draw selection of a shader variant and the upload of what it reads: light counts
// and fall-off values, sampler units, stage levels, shadow colours, the dual-paraboloid matrix,
// user uniforms and matrix palettes
//
// ARB program pairs (kind 2) get local parameters, each (x, 0, 0, 0) unless stated:
//   vertex 0-2 light counts; vertex 3+i, 7+i and fragment i, 4+i point fall-off end and scale;
//   vertex 11+i, 15+i, 19+i spot fall-off end, scale, angle scale; fragment 8 base alpha, 9-11 decal
//   alphas, 12 shininess, 13 dual-paraboloid, 14 add level; vertex 22+k and fragment 16+k user
//   texture k (1-8); fragment 15, 16 shadow colours; fragment 25-27 dual-paraboloid rows;
//   vertex 31+4m .. 34+4m palette matrix m rows, 95+3m .. 97+3m its normal matrix rows;
//   vertex 143+i and fragment 28+i user uniform i.
// GL program objects (kind 1) get the same values through their uniform locations.
#include <algorithm>
#include <cstring>

#include "graphicscore/internal/gl.h"
#include "graphicscore/internal/shader.h"
#include "graphicscore/jbdebugcolor.h"
#include "graphicscore/jblight.h"
#include "graphicscore/jbmaterial.h"
#include "graphicscore/jbshader.h"

using jbimpl::Gl;
using namespace jbimpl;

namespace {

// A key that no options can produce: jbMakeShaderKey leaves bits 75 to 127 zero, so a key with
// every bit set never compares equal and forces a full bind.
constexpr jbShaderKey kNoKey = {{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}};

// Key of the last variant jbBindMaterialShader bound and fed. While the next draw has the same
// key, the lookup, the program switch and the variant uploads are skipped, so it must go back to
// kNoKey whenever that shortcut would no longer hold.
jbShaderKey g_lastKey = kNoKey;
const jbShaderEntry* g_current;
// Staging copy of the user uniforms. jbSetUserUniform writes only here; the values reach GL when a
// variant is selected or jbUploadUserUniforms is called.
float g_userUniforms[kJbMaxUserUniforms][4];

bool Equal(const jbShaderKey& a, const jbShaderKey& b) { return std::memcmp(a.w, b.w, sizeof a.w) == 0; }

void Unbind()
{
    Gl().glUseProgramObjectARB(0);
    Gl().glDisable(GL_VERTEX_PROGRAM_ARB);
    Gl().glDisable(GL_FRAGMENT_PROGRAM_ARB);
}

// Makes the entry's programs the ones GL draws with. It must run before any upload, because
// glUniform calls act on the program object in use and local parameter calls act on the program
// bound to the target.
void MakeCurrent(const jbShaderEntry* e)
{
    g_current = e;
    if (e->kind == 2) {
        Gl().glBindProgramARB(GL_VERTEX_PROGRAM_ARB, e->vertexProgram);
        Gl().glBindProgramARB(GL_FRAGMENT_PROGRAM_ARB, e->fragmentProgram);
        // A program object in use takes precedence over enabled ARB programs, so it has to be
        // released for the pair to take effect.
        Gl().glUseProgramObjectARB(0);
        Gl().glEnable(GL_VERTEX_PROGRAM_ARB);
        Gl().glEnable(GL_FRAGMENT_PROGRAM_ARB);
    } else if (e->kind == 1) {
        Gl().glDisable(GL_VERTEX_PROGRAM_ARB);
        Gl().glDisable(GL_FRAGMENT_PROGRAM_ARB);
        Gl().glUseProgramObjectARB(e->program);
    } else {
        Unbind();
    }
}

void Local(GLenum target, int index, float x, float y = 0.0f, float z = 0.0f, float w = 0.0f)
{
    Gl().glProgramLocalParameter4fARB(target, index, x, y, z, w);
}

int Loc(const jbShaderEntry* e, int uniform) { return e->uniforms[uniform]; }

// Light counts and fall-off values.
void UploadLights(const jbShaderEntry* e)
{
    const jbShaderProfile& p = *jbGetShaderProfile();
    const jbLightUniforms& u = *jbGetLightUniforms();
    const int P = std::min(u.numParallel, p.maxParallelLight);
    // Point and spot counts are also cut to 4, since each of their local parameter ranges has four
    // places: with 6 point lights and a profile maximum of 8, Q is 4 and fills vertex 3-6 and
    // 7-10.
    const int Q = std::clamp(std::min(u.numPoint, p.maxPointLight), 0, 4);
    const int S = std::clamp(std::min(u.numSpot, p.maxSpotLight), 0, 4);
    if (e->kind == 2) {
        Local(GL_VERTEX_PROGRAM_ARB, 0, static_cast<float>(P));
        Local(GL_VERTEX_PROGRAM_ARB, 1, static_cast<float>(Q));
        Local(GL_VERTEX_PROGRAM_ARB, 2, static_cast<float>(S));
        for (int i = 0; i < Q; ++i) {
            Local(GL_VERTEX_PROGRAM_ARB, 3 + i, u.pointFallOffEnd[i]);
            Local(GL_VERTEX_PROGRAM_ARB, 7 + i, u.pointFallOffScale[i]);
            Local(GL_FRAGMENT_PROGRAM_ARB, i, u.pointFallOffEnd[i]);
            Local(GL_FRAGMENT_PROGRAM_ARB, 4 + i, u.pointFallOffScale[i]);
        }
        for (int i = 0; i < S; ++i) {
            Local(GL_VERTEX_PROGRAM_ARB, 11 + i, u.spotFallOffEnd[i]);
            Local(GL_VERTEX_PROGRAM_ARB, 15 + i, u.spotFallOffScale[i]);
            Local(GL_VERTEX_PROGRAM_ARB, 19 + i, u.spotAngleScale[i]);
        }
        return;
    }
    Gl().glUniform1iARB(Loc(e, kUniNumParallelLight), P);
    Gl().glUniform1iARB(Loc(e, kUniNumPointLight), Q);
    Gl().glUniform1iARB(Loc(e, kUniNumSpotLight), S);
    if (Q > 0) {
        Gl().glUniform1fvARB(Loc(e, kUniPointFallOffEnd), Q, u.pointFallOffEnd);
        Gl().glUniform1fvARB(Loc(e, kUniPointFallOffScale), Q, u.pointFallOffScale);
    }
    if (S > 0) {
        Gl().glUniform1fvARB(Loc(e, kUniSpotFallOffEnd), S, u.spotFallOffEnd);
        Gl().glUniform1fvARB(Loc(e, kUniSpotFallOffScale), S, u.spotFallOffScale);
        Gl().glUniform1fvARB(Loc(e, kUniSpotAngleScale), S, u.spotAngleScale);
    }
}

void UploadUserUniforms(const jbShaderEntry* e)
{
    const int n = jbGetShaderProfile()->maxUserUniform;
    if (n <= 0) {
        return;
    }
    if (e->kind == 2) {
        for (int i = 0; i < n; ++i) {
            Gl().glProgramLocalParameter4fvARB(GL_VERTEX_PROGRAM_ARB, 143 + i, g_userUniforms[i]);
            Gl().glProgramLocalParameter4fvARB(GL_FRAGMENT_PROGRAM_ARB, 28 + i, g_userUniforms[i]);
        }
    } else if (e->kind == 1) {
        Gl().glUniform4fvARB(Loc(e, kUniUserUniform), n, &g_userUniforms[0][0]);
    }
}

// Sampler units numbered from 0 in the order of the preamble's TEX_ switches.
void UploadSamplers(const jbShaderEntry* e, const jbShaderOptions& o)
{
    int unit = 0;
    // The unit number advances only for a texture that is present, so units stay consecutive. A
    // normal map, base, two decals, a dual-paraboloid map, an add map, one shadow and samplerCube1
    // get units 0 to 7 in that order, as options_test.cpp expects of the preamble.
    auto sampler = [&](int uniform, bool present) {
        if (present) {
            Gl().glUniform1iARB(Loc(e, uniform), unit++);
        }
    };
    sampler(kUniTexNormal, o.normalMap != 0);
    sampler(kUniTexBase, o.texBase != 0);
    sampler(kUniTexDecal, o.numDecal >= 1);
    sampler(kUniTexDecal2, o.numDecal >= 2);
    sampler(kUniTexDecal3, o.numDecal >= 3);
    sampler(kUniTexSpecular, o.texSpecular != 0);
    sampler(kUniTexShininess, o.texShininess != 0);
    sampler(kUniTexDualParaboloid, o.texDualParaboloid != 0);
    sampler(kUniTexEnvMask, o.texEnvMask != 0);
    sampler(kUniTexModulate, o.texModulate != 0);
    sampler(kUniTexAdd, o.texAdd != 0);
    sampler(kUniTexOpacity, o.texOpacity != 0);
    for (int k = 0; k < 8; ++k) {
        sampler(kUniTexUser1 + k, o.texUser[k] != 0);
    }
    Gl().glUniformMatrix3fvARB(Loc(e, kUniDualParaboloidMatrix), 1, GL_FALSE, jbGetRotation3x3());
    // Shadow maps take their units after all the material textures, and the extra samplers after
    // the shadows. Moving these blocks would shift the units away from the numbers in the
    // preamble.
    if (o.numShadow >= 1) {
        sampler(kUniTexShadow, true);
        Gl().glUniform3fvARB(Loc(e, kUniTexShadowColor), 1, jbGetShadowColor(0));
    }
    if (o.numShadow >= 2) {
        sampler(kUniTexShadow2, true);
        Gl().glUniform3fvARB(Loc(e, kUniTexShadow2Color), 1, jbGetShadowColor(1));
    }
    const int32_t extras[6] = {o.sampler2D1, o.sampler2D2, o.sampler3D1, o.sampler3D2, o.samplerCube1, o.samplerCube2};
    for (int k = 0; k < 6; ++k) {
        sampler(kUniSampler2D1 + k, extras[k] != 0);
    }
}

// Everything a newly selected variant reads, besides the stage levels.
void UploadVariant(const jbShaderEntry* e, const jbShaderOptions& o, bool shaderMaterial)
{
    UploadLights(e);
    if (e->kind == 2) {
        if (shaderMaterial) {
            const float* r = jbGetRotation3x3();
            for (int row = 0; row < 3; ++row) {
                Local(GL_FRAGMENT_PROGRAM_ARB, 25 + row, r[3 * row], r[3 * row + 1], r[3 * row + 2]);
            }
        }
        for (int s = 0; s < o.numShadow && s < 2; ++s) {
            const float* c = jbGetShadowColor(s);
            Local(GL_FRAGMENT_PROGRAM_ARB, 15 + s, c[0], c[1], c[2]);
        }
    } else if (e->kind == 1) {
        UploadSamplers(e, o);
    }
    UploadUserUniforms(e);
}

// A stage level's destinations: uniform slot (kind 1), fragment and vertex local (kind 2), -1 none.
struct LevelTarget {
    uint32_t kind;
    int uniform;
    int fragment;
    int vertex;
};
// Rows follow the canonical stage order, not the numeric order of the bits, and match kStageKinds
// in options.cpp without the normal map. Kinds with no level keep a row of -1 because
// UploadStageLevels still has to count their stage. Changing the order would pair levels with the
// wrong textures.
constexpr LevelTarget kLevelTargets[] = {
    {0x2, kUniTexBaseAlpha, 8, -1},
    {0x4, kUniTexDecalAlpha, 9, -1},
    {0x80, kUniTexDecal2Alpha, 10, -1},
    {0x100, kUniTexDecal3Alpha, 11, -1},
    {0x8, -1, -1, -1},
    {0x200, kUniTexShininessLevel, 12, -1},
    {0x400, kUniTexDualParaboloidLevel, 13, -1},
    {0x800, -1, -1, -1},
    {0x10, -1, -1, -1},
    {0x20, kUniTexAddLevel, 14, -1},
    {0x40, -1, -1, -1},
    {0x1000, kUniTexUser1Param, 17, 23},
    {0x2000, kUniTexUser1Param + 1, 18, 24},
    {0x4000, kUniTexUser1Param + 2, 19, 25},
    {0x8000, kUniTexUser1Param + 3, 20, 26},
    {0x10000, kUniTexUser1Param + 4, 21, 27},
    {0x20000, kUniTexUser1Param + 5, 22, 28},
    {0x40000, kUniTexUser1Param + 6, 23, 29},
    {0x80000, kUniTexUser1Param + 7, 24, 30},
};

void SendLevel(const jbShaderEntry* e, const LevelTarget& t, float value)
{
    if (e->kind == 2) {
        if (t.fragment >= 0) {
            Local(GL_FRAGMENT_PROGRAM_ARB, t.fragment, value);
        }
        if (t.vertex >= 0) {
            Local(GL_VERTEX_PROGRAM_ARB, t.vertex, value);
        }
    } else if (e->kind == 1 && t.uniform >= 0) {
        Gl().glUniform1fARB(Loc(e, t.uniform), value);
    }
}

void UploadStageLevels(const jbShaderEntry* e, const jbMaterialEntry* material)
{
    if (!material) {
        return;
    }
    if (material->kind & kJbEntryMaterialShader) {
        const auto* m = static_cast<const jbShaderMaterial*>(material->data);
        // s walks the material's stages in step with the set kind bits, which relies on the stages
        // being stored in canonical order. With stageKinds 0x23 (normal, base, add), base reads
        // stages[1] and add reads stages[2].
        const uint32_t k = m->stageKinds;
        int32_t s = (k & 0x1) ? 1 : 0; // the normal map takes no level
        for (const LevelTarget& t : kLevelTargets) {
            if (k & t.kind) {
                const float level = m->stages && s < m->stageCount ? m->stages[s].level : 0.0f;
                SendLevel(e, t, level);
                ++s;
            }
        }
    } else if (material->kind & kJbEntryMaterialTexEnv) {
        SendLevel(e, kLevelTargets[0], 1.0f);
        SendLevel(e, kLevelTargets[1], 1.0f);
    }
}

// Simple and screen variants: make current, optionally with light values and base alpha 1.
void BindBuiltin(const jbShaderEntry* e, bool lights, bool baseAlpha, bool baseSampler)
{
    MakeCurrent(e);
    if (lights) {
        UploadLights(e);
    }
    if (e->kind == 2 && baseAlpha) {
        Local(GL_FRAGMENT_PROGRAM_ARB, 8, 1.0f);
    } else if (e->kind == 1 && baseSampler) {
        Gl().glUniform1iARB(Loc(e, kUniTexBase), 0);
        Gl().glUniform1fARB(Loc(e, kUniTexBaseAlpha), 1.0f);
    }
}

// Finds a builtin variant by building options and a key just as for a material, so a compiled
// entry with exactly those options is needed. Without one it falls back to the default variant,
// and without that to fixed function with g_current null.
void BindSimple(int32_t lighting, int32_t textured, int32_t mode, bool unlitForm)
{
    if (CompiledShaderCount() == 0) {
        Unbind();
        return;
    }
    jbShaderOptions o;
    jbDefaultShaderOptions(&o);
    o.lighting = lighting;
    if (textured) {
        o.texBase = 1;
        o.texcoord[0] = mode == 1 ? -1 : 0;
    }
    if (const jbShaderEntry* e = FindCompiledShader(jbMakeShaderKey(&o))) {
        BindBuiltin(e, lighting != 0, textured || unlitForm, textured != 0);
    } else if (const jbShaderEntry* d = FindCompiledShader(DefaultShaderKey())) {
        MakeCurrent(d);
    } else {
        g_current = nullptr;
        Unbind();
    }
}

} // namespace

namespace jbimpl {

// Makes the next jbBindMaterialShader look up, bind and upload in full even for an unchanged key.
// The simple, screen and default binds change g_current without touching g_lastKey, so this is
// what separates them from a following material draw with the same key.
void ResetShaderBindCache() { g_lastKey = kNoKey; }

// For when the entry behind g_current may no longer be used: unlike ResetShaderBindCache it also
// drops the pointer, so palette and user uniform uploads do nothing until the next bind.
void ForgetCurrentShader()
{
    g_current = nullptr;
    g_lastKey = kNoKey;
}

} // namespace jbimpl

// Does as little as the draw allows: a new key binds and uploads everything, the same key with
// another material or a later pass sends only the stage levels, and the same key and material on
// pass 0 sends nothing.
void jbBindMaterialShader(jbDrawContext* ctx)
{
    if (CompiledShaderCount() == 0) {
        Unbind();
        return;
    }
    const uint32_t low = ctx->drawFlagsLow, high = ctx->drawFlagsHigh;
    jbShaderOptions o;
    jbShaderOptionsFromMaterial(&o, ctx->materialEntry, ctx->meshEntry, low, high);
    // The flags say how many fragment lights are wanted, but the variant is chosen by how many can
    // be supplied. With 3 parallel lights asked for, 1 set and a profile maximum of 2, the key is
    // built with 1. This must come before jbMakeShaderKey, as both counts are part of the key.
    if (o.lighting && (o.numFragParallelLight || o.numFragPointLight)) {
        const jbShaderProfile& p = *jbGetShaderProfile();
        const jbLightUniforms& u = *jbGetLightUniforms();
        o.numFragParallelLight = std::min({u.numParallel, p.maxParallelLight, static_cast<int32_t>((low >> 16) & 3)});
        o.numFragPointLight = std::min({u.numPoint, p.maxPointLight, static_cast<int32_t>((low >> 18) & 3)});
    }
    const jbShaderKey key = jbMakeShaderKey(&o);
    const bool sameKey = Equal(key, g_lastKey);
    if (sameKey) {
        if (!g_current) {
            return;
        }
    } else {
        const jbShaderEntry* e = FindCompiledShader(key);
        // A missing variant is requested only when automatic requests are on. This draw then uses
        // the default shader, and the cleared key makes the next draw search again, so the variant
        // is taken up once it is compiled.
        if (!e) {
            g_current = nullptr;
            if (jbGetShaderAutoRequest()) {
                jbRequestShader(&o);
            }
            g_lastKey = kNoKey;
            jbBindDefaultShader();
            return;
        }
        MakeCurrent(e);
        const bool shaderMaterial = ctx->materialEntry && (ctx->materialEntry->kind & kJbEntryMaterialShader);
        UploadVariant(e, o, shaderMaterial);
    }
    // Levels belong to the material and are not part of the key, so two materials can share a
    // variant and still need different levels.
    if (!sameKey || ctx->materialIndex != ctx->currentMaterial || ctx->passNumber != 0) {
        UploadStageLevels(g_current, ctx->materialEntry);
    }
    g_lastKey = key;
}

void jbBindSimpleShader(int32_t lighting, int32_t textured, int32_t mode)
{
    BindSimple(lighting, textured, mode, false);
}

void jbBindSimpleShaderUnlit(int32_t textured) { BindSimple(0, textured, 0, true); }

void jbBindScreenShader()
{
    if (CompiledShaderCount() == 0) {
        Unbind();
        return;
    }
    if (const jbShaderEntry* e = FindCompiledShader(ScreenShaderKey())) {
        BindBuiltin(e, false, true, true);
    } else {
        g_current = nullptr;
        Unbind();
    }
}

void jbBindDefaultShader()
{
    if (CompiledShaderCount() >= 1) {
        if (const jbShaderEntry* e = FindCompiledShader(DefaultShaderKey())) {
            MakeCurrent(e);
            return;
        }
        g_current = nullptr;
    }
    Unbind();
}

// Sends the palette matrices and, for each, the inverse transpose of its upper 3x3 for normals. It
// writes to g_current, so the variant must be bound first; without one the call does nothing.
// Palette entries index matrices directly and must be valid indices into it.
void jbUploadMatrixPalette(const jbMatrix* matrices, const uint16_t* palette, int32_t count)
{
    const jbShaderEntry* e = g_current;
    if (!e || !matrices || !palette || count <= 0) {
        return;
    }
    // The ARB ranges have room for 16 matrices: positions then fill 31 to 94 and normals 95 to
    // 142, right up to the user uniforms at 143.
    count = std::min(count, kJbMaxPalette);
    float position[kJbMaxPalette][16];
    float normal[kJbMaxPalette][9];
    for (int32_t m = 0; m < count; ++m) {
        const float* M = matrices[palette[m]].m;
        std::memcpy(position[m], M, sizeof position[m]);
        const float a = M[0], b = M[1], c = M[2], d = M[4], ee = M[5], f = M[6], g = M[8], h = M[9], i = M[10];
        const float det = a * (ee * i - f * h) + d * (c * h - b * i) + g * (b * f - c * ee);
        float* N = normal[m];
        // A singular matrix has no inverse; zero normals avoid a division by zero.
        if (det == 0.0f) {
            std::fill(N, N + 9, 0.0f);
        } else {
            // Cofactors in the same layout as M, so dividing by det gives the inverse transpose
            // without a separate transpose. A scale of 2 along the first axis gives det 2 and N[0]
            // = 1 / 2 = 0.5, while N[4] = N[8] = 2 / 2 = 1.
            const float n[9] = {ee * i - f * h, f * g - d * i,  d * h - ee * g, c * h - b * i, a * i - c * g,
                                b * g - a * h,  b * f - c * ee, c * d - a * f,  a * ee - b * d};
            for (int k = 0; k < 9; ++k) {
                N[k] = n[k] / det;
            }
        }
    }
    if (e->kind == 2) {
        for (int32_t m = 0; m < count; ++m) {
            for (int row = 0; row < 4; ++row) {
                Gl().glProgramLocalParameter4fvARB(GL_VERTEX_PROGRAM_ARB, 31 + 4 * m + row, &position[m][4 * row]);
            }
            for (int row = 0; row < 3; ++row) {
                const float* r = &normal[m][3 * row];
                Local(GL_VERTEX_PROGRAM_ARB, 95 + 3 * m + row, r[0], r[1], r[2]);
            }
        }
    } else if (e->kind == 1) {
        Gl().glUniformMatrix4fvARB(Loc(e, kUniPositionMatrix), count, GL_FALSE, &position[0][0]);
        Gl().glUniformMatrix3fvARB(Loc(e, kUniNormalMatrix), count, GL_FALSE, &normal[0][0]);
    }
}

const float* jbGetUserUniform(int32_t i) { return i >= 0 && i < kJbMaxUserUniforms ? g_userUniforms[i] : nullptr; }

void jbSetUserUniform(int32_t i, float x, float y, float z, float w)
{
    if (i < 0 || i >= kJbMaxUserUniforms) {
        return;
    }
    g_userUniforms[i][0] = x;
    g_userUniforms[i][1] = y;
    g_userUniforms[i][2] = z;
    g_userUniforms[i][3] = w;
}

// Lets changed values reach a variant that stays bound, since a material bind with an unchanged
// key does not send them.
void jbUploadUserUniforms()
{
    if (g_current) {
        UploadUserUniforms(g_current);
    }
}

void jbShowShaderKeyColour(jbDrawContext* ctx)
{
    const jbModel* model = ctx->model;
    const jbMeshEntry* mesh = nullptr;
    // The mesh matters because its index stream sets vertexBlend, which is part of the key. An
    // index out of range leaves the mesh null and vertexBlend 0.
    if (model && ctx->groupIndex >= 0 && ctx->groupIndex < model->drawGroupCount) {
        const jbDrawGroup& g = model->drawGroups[ctx->groupIndex];
        if (ctx->entryIndex >= 0 && ctx->entryIndex < g.entryCount) {
            const int32_t m = g.entries[ctx->entryIndex].mesh;
            mesh = m >= 0 && m < model->meshCount ? &model->meshes[m] : nullptr;
        }
    }
    if (CompiledShaderCount() >= 1) {
        jbShaderOptions o;
        jbShaderOptionsFromMaterial(&o, ctx->materialEntry, mesh, ctx->drawFlagsLow & ~0x7000u, ctx->drawFlagsHigh);
        const jbShaderKey key = jbMakeShaderKey(&o);
        if (FindCompiledShader(key, false)) {
            jbDebugColorFromInts(4, key.w);
            return;
        }
    }
    Gl().glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
}

const jbShaderEntry* jbGetCurrentShaderEntry() { return g_current; }
