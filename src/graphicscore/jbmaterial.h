// jbmaterial.h -- material descriptions and the default material hook: render flags, blending,
// colours and texture stages turned into GL state, with caches, global overrides, shadow and
// extra textures
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphicscore/jbmesh.h"
#include "graphicscore/jbstate.h"

// ==== records (read in place from model data) ========================================================

// 76 bytes. With flag 0x1 the last word is the GL colour-material mode instead of the level.
struct jbMaterial {
    uint32_t flags; // 0x1 colour material, 0x2 specular scaled by the specular level
    float ambient[4];
    float diffuse[4];
    float specular[4];
    float emission[4];
    float shininess;
    union {
        float specularLevel;
        uint32_t colorMaterialMode;
    };
};
static_assert(sizeof(jbMaterial) == 76 && offsetof(jbMaterial, shininess) == 68);

// 40 bytes.
struct jbBlendState {
    uint32_t flags; // 0x1 blend, 0x2 separate alpha, 0x4 logic op, 0x8 alpha test, 0x10 depth test
    uint16_t src, dst, srcAlpha, dstAlpha;
    float color[4];
    uint16_t equation, logicOp, alphaFunc, depthFunc;
    float alphaRef;
};
static_assert(sizeof(jbBlendState) == 40 && offsetof(jbBlendState, equation) == 28);

// Fourteen GL enums: combine, source and operand 0-2 for RGB, then the same for alpha.
struct jbTexCombine {
    uint16_t value[14];
};
struct jbTexFilter {
    uint16_t mag, min;
    float maxAnisotropy;
};
struct jbTexLod {
    int32_t baseLevel;
    int32_t maxLevel; // 1000: leave the texture's maximum level alone
    float minLod, maxLod, bias;
};
static_assert(sizeof(jbTexCombine) == 28 && sizeof(jbTexFilter) == 8 && sizeof(jbTexLod) == 20);

// 80 bytes. Flags: low 20 bits take part in the stage mask; flags & 0xF01 select coordinate
// generation; 0x10000 apply the scale; 0x40000000 no offset of the stage's own.
struct jbTexEnvStage {
    uint32_t flags;
    int32_t texIndex;
    int32_t envMode;
    const jbTexCombine* combine;
    float envColor[4];
    float offset[2];
    float scale[2];
    int32_t wrapS, wrapT;
    const float* borderColor;
    const jbTexFilter* filter;
    const jbTexLod* lod;
    const uint32_t* texture; // GL name; null: the texture index
    uint32_t reserved[2];
};
static_assert(sizeof(jbTexEnvStage) == 80 && offsetof(jbTexEnvStage, texture) == 68);

// 64 bytes. Flags: one texture-kind bit (0-19); 0x20000000 apply the scale; 0x40000000 no offset.
struct jbShaderTexStage {
    uint32_t flags;
    int32_t texIndex;
    int32_t matrixMode; // -1 environment map, -2 projection; also the coordinate source
    float level;
    float offset[2];
    float scale[2];
    int32_t wrapS, wrapT;
    const float* borderColor;
    const jbTexFilter* filter;
    const jbTexLod* lod;
    const uint32_t* texture;
    uint32_t reserved[2];
};
static_assert(sizeof(jbShaderTexStage) == 64 && offsetof(jbShaderTexStage, texture) == 52);

// Render flags.
inline constexpr uint32_t kJbRenderNoCull = 0x1;
inline constexpr uint32_t kJbRenderNoLighting = 0x2;
inline constexpr uint32_t kJbRenderNoFog = 0x4;
inline constexpr uint32_t kJbRenderTwoSided = 0x18;
inline constexpr uint32_t kJbRenderFrontBack = 0x10;
inline constexpr uint32_t kJbRenderNoDepthWrite = 0x100;

struct jbTexEnvMaterial {
    uint32_t renderFlags;
    uint32_t shaderFlags;
    const jbMaterial* front;
    const jbMaterial* back; // with render flag 0x10
    const jbBlendState* blend;
    int32_t stageCount;
    const jbTexEnvStage* stages;
};
static_assert(sizeof(jbTexEnvMaterial) == 28);

// 28 bytes; the last word exists only when the entry kind has bit 2.
struct jbShaderMaterial {
    uint32_t renderFlags;
    uint32_t shaderFlags;
    const jbMaterial* colors;
    const jbBlendState* blend;
    uint32_t stageKinds; // union of the stages' kind bits
    int32_t stageCount;
    const jbShaderTexStage* stages;
    uint32_t extraProfile;
};
static_assert(offsetof(jbShaderMaterial, extraProfile) == 28);

// ==== the hook ========================================================================================

int jbCallMaterialHook(jbDrawContext* ctx);
void jbSetMaterialHook(jbMaterialHook hook); // null: the default
jbMaterialHook jbGetMaterialHook();
int jbApplyMaterial(jbDrawContext* ctx); // the default hook; 1

void jbApplyRenderFlags(const jbDrawContext* ctx, uint32_t flags);
void jbApplyBlendState(const jbDrawContext* ctx, const jbBlendState* blend);
void jbApplyMaterialColors(uint32_t face, const jbDrawContext* ctx, const jbMaterial* m);
void jbApplyTexEnvStages(const jbDrawContext* ctx, const jbTexEnvStage* stages, int32_t count);
void jbApplyShaderTexStages(const jbDrawContext* ctx, const jbShaderTexStage* stages, int32_t count);
void jbApplyTexEnvStage(uint32_t unit, const jbDrawContext* ctx, const jbTexEnvStage* stage);
void jbApplyShaderTexStage(uint32_t unit, const jbDrawContext* ctx, const jbShaderTexStage* stage);
uint32_t jbTexStageMask(uint32_t low, uint32_t high);
// Index (0-19) of a shader stage's texture kind, -1 unless exactly one kind bit is set.
int32_t jbTexKindIndex(uint32_t stageFlags);
void jbResetDrawStateCache();

// ==== global settings (modes: 1 replace, 2 add, 3 multiply, other values none) ========================

void jbSetBlendOverride(int32_t mode);
void jbSetAmbientOverride(int32_t mode, float r, float g, float b);
void jbSetDiffuseOverride(int32_t mode, float r, float g, float b);
void jbSetSpecularOverride(int32_t mode, float r, float g, float b);
void jbSetAlphaOverride(int32_t mode, float alpha);
// Indices outside the tables (units 0-7, kinds 0-19, shadow slots 0-1, extra slots 0-5) are ignored.
void jbSetUnitOffsetOverride(int32_t unit, int32_t mode, float u, float v);
void jbSetKindOffsetOverride(int32_t kind, int32_t mode, float u, float v);
void jbSetLodBiasOverride(int32_t kind, int32_t mode, float value);
// Every per-kind offset and level-of-detail override back to none (mode 0, values 0).
void jbResetKindOverrides();
struct jbKindOverride {
    int32_t offsetMode;
    float u, v;
    int32_t biasMode;
    float bias;
};
jbKindOverride jbGetKindOverride(int32_t kind); // zero outside 0-19
void jbSetShadowTexture(int32_t slot, uint32_t name, const jbMatrix* m, float r, float g, float b);
void jbBindShadowTexture(uint32_t unit, uint32_t unused, int32_t slot);
void jbSetExtraTexture(int32_t slot, uint32_t name); // 0-1 2D, 2-3 3D, 4-5 cube map
void jbSetEnvMapMatrix(uint32_t mode, const jbMatrix* m);
void jbSetRotation3x3(const jbMatrix* m);

// Read by the shader generator.
const float* jbGetShadowColor(int32_t slot); // RGB
const float* jbGetRotation3x3();             // 9 floats, rows 0-2
