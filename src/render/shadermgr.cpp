// shadermgr.cpp -- the standard shader's variants pre-built a step at a time while the boot screen
// shows the progress, and the per-frame shader service
#include "graphics/objects/hyshader.h"
#include "render/render.h"

namespace {
constexpr int32_t kVariantsPerStep = 9;
int32_t g_built = 0;
int32_t g_perStep = kVariantsPerStep;
} // namespace

// Minimal: the build counters only; the sources and the program cache's keys go with the graphics
// library's program cache.
void ShaderMgr_InitStdShader()
{
    g_perStep = kVariantsPerStep;
    g_built = 0;
}

// Minimal: see ShaderMgr_InitStdShader.
void ShaderMgr_FreeStdShader() { g_built = 0; }

void ShaderMgr_Frame() { HyCompileNextShader(); }

// Keys are counted, not successes, so the boot screen always finishes.
int32_t ShaderMgr_BuildStep()
{
    if (g_built >= SHADER_STD_VARIANTS) {
        return 1;
    }
    const int32_t end = g_built + g_perStep < SHADER_STD_VARIANTS ? g_built + g_perStep : SHADER_STD_VARIANTS;
    // Minimal: the keys are not handed to a program cache yet.
    g_built = end;
    HyCompileShaderProgram();
    return g_built >= SHADER_STD_VARIANTS ? 1 : 0;
}

void ShaderMgr_GetBuildProgress(ShaderBuildProgress* out)
{
    out->done = g_built >= SHADER_STD_VARIANTS ? 1 : 0;
    out->ratio = float(g_built) / float(SHADER_STD_VARIANTS);
}
