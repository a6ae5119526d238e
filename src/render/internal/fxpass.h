// fxpass.h -- what the post effects share: a program's state block (program, sampler units and
// named float uniforms with their values) and its set-up, their programs from the shader manager,
// the layers they draw into, one full-screen pass drawn on a draw layer from another layer's target
// and the free functions' forwarding to the effect task
#pragma once

#include <cstdint>
#include <initializer_list>

#include "graphics/hyenv.h"

class HyTexSetFile;

constexpr int32_t FX_SAMPLERS = 3;
constexpr int32_t FX_FLOATS = 32;

struct FxSampler {
    const char* name;
    int32_t unit;
    int32_t location;
};
struct FxFloat {
    const char* name;
    int32_t location;
    float value;
};

// A texture bound on a unit of its own for the pass (the primitive carries unit 0's).
struct FxStage {
    int32_t unit;
    HyTexSetFile* texture;
};

struct FxProgramState {
    uint32_t program = 0; // GL program, 0 when it failed to load
    int32_t samplerCount = 0;
    FxSampler samplers[FX_SAMPLERS] = {};
    int32_t floatCount = 0;
    FxFloat floats[FX_FLOATS] = {};

    void AddSampler(const char* name, int32_t unit);
    void AddFloat(const char* name, float value);
    // The value slot of a float uniform, or null.
    float* Value(const char* name);
    float Get(const char* name) const;
    void Set(const char* name, float value);
    // Looks every uniform up in the program (-1 without one).
    void Bind();
    // Uses the program and sends the samplers and values; nothing without a program or GL.
    void Apply() const;
};

// A float uniform with its start value.
struct FxUniform {
    const char* name;
    float value;
};
// A program's first sampler on unit 0 and its float uniforms with their start values.
void FxProgram_Setup(FxProgramState* s, const char* sampler, std::initializer_list<FxUniform> floats);

// The Gauss programs' uniforms ("Texture0", texel sizes and `weights` factors, all 0 at first) and
// their factors set from the weights.
constexpr int32_t FX_GAUSS_WEIGHTS = 8;
void FxProgram_SetupGauss(FxProgramState* s, int32_t weights);
void FxProgram_SetGauss(FxProgramState* s, const float* weights, int32_t count);

// The shader manager's program "<name>" from drive "shader+"; 0 when no GL context is current
// or the manager fails.
uint32_t FxProgram_Load(const char* name);
void FxProgram_Delete(uint32_t program);
// Points drive "shader+" at the directory, making a file server when there is none; null gives
// back the default ("../../data/shader/") or removes the server made here.
void FxProgram_SetDirectory(const char* dir);
// Stops using any program (GL only).
void FxProgram_UseNone();
// Stops using any program and deletes the states' programs.
void FxProgram_DeleteAll(FxProgramState* states, int32_t count);

// A layer an effect draws into: a square target of `size` (0: no target, the screen's size) with
// viewport, centre and its camera's aspect fitted to it.
void FxLayer_Setup(int32_t layer, int32_t size, int32_t camera, int32_t screenWidth, int32_t screenHeight);

// An effect task's free functions: made once, and their calls on it do nothing without one.
template <class T, class Parent>
void FxTask_Create(T*& task, Parent* parent)
{
    if (task == nullptr) {
        task = new T(parent);
    }
}
template <class T, class... Params, class... Args>
void FxTask_Forward(T* task, void (T::*method)(Params...), Args... args)
{
    if (task != nullptr) {
        (task->*method)(args...);
    }
}

// A full-screen quad (x, y, z, u, v, colour) of the given size at z -1, v flipped, opaque white.
void FxPass_FillQuad(HyPrimVertex quad[4], float width, float height);

struct FxPass {
    int32_t layer;        // written
    HyTexSetFile* source; // unit 0
    const FxProgramState* state;
    const HyPrimVertex* quad;
    int32_t drawMode; // -1: the primitive's default
    int32_t stageCount;
    FxStage stages[2];
};
// Selects the layer, makes its render state private with the key 0xFFFF, loads the identity and
// draws the quad through the state's program; the layer selected before is selected again.
void FxPass_Draw(const FxPass& pass);
