// render.h -- the rendering support the start-up, the frame and the mode controller call:
// draw layers and cameras, the standard shaders, the text printer and the resident effect tasks
#pragma once

#include <cstdint>

#include "anim/core/module.h"
#include "render/effects/flash.h"
#include "render/effects/glare.h"
#include "render/effects/postfilter.h"
#include "render/layers/cameramgr.h"
#include "render/layers/drawlayer.h"
#include "render/layers/layerfog.h"
#include "render/layers/lightset.h"
#include "render/sprites/screenfade.h"
#include "render/text/fontprint.h"

class PnTask;
class HyEnv;

constexpr int32_t CAMERA_COUNT = 38;
constexpr int32_t SHADER_STD_VARIANTS = 183;

void AnimSystem_Init();
void AnimSystem_Final();
// Registers the factory pair of every module type the runtime has (the first registration of a
// type id stands).
void AnimSystem_RegisterModules(CAnimModuleRegistry* registry);
// The module registry of the start-up; null before it and after the shut-down.
CAnimModuleRegistry* AnimSystem_GetModuleRegistry();

void DrawLayer_Process(int32_t layer);
void DrawLayer_RenderAll(int32_t layer);
// A frame that draws no picture: what the render does besides drawing, each layer's camera moved
// with its scene's runtime camera (the next frame's scene camera is set from the layer's).
void DrawLayer_FollowSceneCameras(int32_t layer);
// Every layer's render state private, flags 0, order value 127.
void DrawLayer_BeginFrame();

// A program from "<base>.vert" and "<base>.frag" of drive "shader+", owned by the caller
// (glDeleteObjectARB); 0 when a compile or the link failed (logged).
uint32_t ShaderMgr_LoadProgram(const char* baseName);
// The same with a text put in front of both sources (null: none) and the sizes in the debug log.
uint32_t ShaderMgr_LoadProgramTraced(const char* baseName, const char* prefix);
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
