// shader.h -- what the variant table, the binding and the material hook share inside the core
#pragma once

#include "graphicscore/jbshader.h"

namespace jbimpl {

// Uniform locations of a GL program entry, in the order of jbShaderEntry::uniforms.
// clang-format off
enum ShaderUniform {
    kUniNumParallelLight, kUniNumPointLight, kUniNumSpotLight,
    kUniPointFallOffEnd, kUniPointFallOffScale, kUniSpotFallOffEnd, kUniSpotFallOffScale, kUniSpotAngleScale,
    kUniTexBaseAlpha, kUniTexDecalAlpha, kUniTexDecal2Alpha, kUniTexDecal3Alpha,
    kUniTexShininessLevel, kUniTexDualParaboloidLevel, kUniTexAddLevel,
    kUniTexShadowColor, kUniTexShadow2Color,
    kUniTexUser1Param, // ... 8 in a row
    kUniTexNormal = kUniTexUser1Param + 8, kUniTexBase, kUniTexDecal, kUniTexDecal2, kUniTexDecal3,
    kUniTexSpecular, kUniTexShininess, kUniTexDualParaboloid, kUniTexEnvMask, kUniTexModulate, kUniTexAdd,
    kUniTexOpacity,
    kUniTexUser1, // ... 8 in a row
    kUniTexShadow = kUniTexUser1 + 8, kUniTexShadow2,
    kUniSampler2D1, kUniSampler2D2, kUniSampler3D1, kUniSampler3D2, kUniSamplerCube1, kUniSamplerCube2,
    kUniDualParaboloidMatrix, kUniUserUniform, kUniPositionMatrix, kUniNormalMatrix,
    kUniCount
};
// clang-format on
static_assert(kUniCount == kJbShaderUniforms);

// The last-bound key back to "none" (the material caches reset it with their own).
void ResetShaderBindCache();
// The table changed under the binding: no current entry, no last-bound key.
void ForgetCurrentShader();
// Compiled entry with the key (binary search), or null.
// A variant recorded to be built at its first use is built here unless `build` is false.
const jbShaderEntry* FindCompiledShader(const jbShaderKey& key, bool build = true);
int32_t CompiledShaderCount();
const jbShaderKey& DefaultShaderKey();
const jbShaderKey& ScreenShaderKey();

} // namespace jbimpl
