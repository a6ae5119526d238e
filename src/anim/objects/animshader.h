// animshader.h -- the runtime's standard-shader settings: the source directory and loader, the
// variant table every model prepares, and the switch telling whether the shader is built elsewhere
#pragma once

#include <cstdint>

struct jbModel;

// At most 287 characters are kept; the game sets "/shader/". The text is used as a prefix as it is.
void AnimShader_SetDirectory(const char* text);
const char* AnimShader_GetDirectory();
// Reads "jbstdshader.vert" and "jbstdshader.frag" under the directory and builds the standard shader
// from them; 1, or -1 (a path of 260 characters or more, a missing or unreadable file, a failed
// build). Everything allocated is freed on every path.
int32_t AnimShader_LoadStd();

// Pairs (flags, second flags) ended by (-1, -1).
struct AnimShaderVariant {
    int32_t flags, second;
};
constexpr int32_t ANIMSHADER_MAX_VARIANTS = 512;
// 1 installed; 0 for null or more than 512 pairs before the end (the current table stays).
int32_t AnimStdShader_SetVariantTable(const AnimShaderVariant* table);
const AnimShaderVariant* AnimStdShader_GetVariantTable();
// Prepares every variant of the table for a model's shader data, in order; the last positive
// result, or -1 (null data, an empty table, no positive result).
int32_t AnimStdShader_BuildVariants(const jbModel* model);
void AnimStdShader_SetBuiltElsewhere(int32_t on);
int32_t AnimStdShader_IsBuiltElsewhere();
// While the shader is not built elsewhere: rebuilds it from the runtime's "STD_SHADER_DATA_BUFF".
void AnimStdShader_RebuildFromNamedData();
