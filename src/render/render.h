// render.h -- the rendering support the start-up, the frame and the mode controller call:
// draw layers and cameras, the standard shaders, the text printer and the resident effect tasks
#pragma once

#include <cstdint>

#include "anim/core/module.h"
#include "render/cameramgr.h"
#include "render/drawlayer.h"
#include "render/glare.h"
#include "render/layerfog.h"
#include "render/lightset.h"
#include "render/postfilter.h"
#include "render/screenfade.h"

class PnTask;
class HyEnv;

constexpr int32_t CAMERA_COUNT = 38;
constexpr int32_t SHADER_STD_VARIANTS = 183;

void AnimSystem_Init();
void AnimSystem_Final();
// Registers the factory pair of every module type the runtime has (the first registration of a
// type id stands).
void AnimSystem_RegisterModules(CAnimModuleRegistry* registry);

void DrawLayer_Process(int32_t layer);
void DrawLayer_RenderAll(int32_t layer);
// Every layer's render state private, flags 0, order value 127.
void DrawLayer_BeginFrame();

void ShaderMgr_InitStdShader();
void ShaderMgr_FreeStdShader();
// The per-frame shader service: the graphics library builds the programs requested since the last frame.
void ShaderMgr_Frame();
// Builds the next 9 standard variants; 1 when all 183 are built (21 steps).
int32_t ShaderMgr_BuildStep();
struct ShaderBuildProgress {
    int32_t done; // all 183 built
    float ratio;  // built / 183
};
void ShaderMgr_GetBuildProgress(ShaderBuildProgress* out);

void FontPrint_Init();
void FontPrint_Final();
void FontPrint_Reset();
void FontPrint_SetSize(int32_t width, int32_t height);
void FontPrint_SetLayer(int32_t layer);
void FontPrint_SetHAlign(int32_t align);
void FontPrint_SetVAlign(int32_t align);
void FontPrint_Printf(int32_t x, int32_t y, const char* fmt, ...) __attribute__((format(printf, 3, 4)));

void Flash_Create(PnTask* parent);
