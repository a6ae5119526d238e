// fxpass.h -- what the post effects share: a program's state block (program, sampler units and
// named float uniforms with their values), their programs from the shader manager, and one
// full-screen pass drawn on a draw layer from another layer's target
#pragma once

#include <cstdint>

#include "graphics/objects/hyenv.h"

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

// The shader manager's program "<name>" from drive "shader+"; 0 when no GL context is current
// or the manager fails.
uint32_t FxProgram_Load(const char* name);
void FxProgram_Delete(uint32_t program);
// Points drive "shader+" at the directory, making a file server when there is none; null gives
// back the default ("../../data/shader/") or removes the server made here.
void FxProgram_SetDirectory(const char* dir);
// Stops using any program (GL only).
void FxProgram_UseNone();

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
