// fxpass.cpp -- post-effect programs and passes. The primitive records carry no program state
// block yet, so a pass applies its state around the primitive: the program is in use while the
// primitive is drawn (it is drawn as it closes while GL is current) and released after it.
#include "render/internal/fxpass.h"

// Loads shader programs for post effects, keeps their uniform values and draws full quads with
// them into draw layers. A program state is filled with names and values, bound once its program
// is known, and applied by each pass just before its quad is drawn. GL calls are made only while a
// context is current, so the bookkeeping also works without one. This define has to precede the GL
// headers, which otherwise leave functions such as glUseProgram undeclared.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>

#include <cstring>

#include "framework/file/vqfileserver.h"
#include "graphics/hycamera.h"
#include "graphics/hyscreen.h"
#include "graphics/hytexture.h"
#include "render/layers/cameramgr.h"
#include "render/layers/drawlayer.h"
#include "render/render.h"

namespace {

constexpr const char* kDefaultDir = "../../data/shader/";
bool g_ownServer = false; // the file server was made here for a directory of its own

bool HasGl() { return glXGetCurrentContext() != nullptr; }

const char* const kGauss[FX_GAUSS_WEIGHTS] = {"GaussFactor[0]", "GaussFactor[1]", "GaussFactor[2]", "GaussFactor[3]",
                                              "GaussFactor[4]", "GaussFactor[5]", "GaussFactor[6]", "GaussFactor[7]"};

} // namespace

// Only the name's pointer is kept, so the text must outlive the state. A sampler beyond the
// table's size is dropped silently, and location -1 means not looked up yet.
void FxProgramState::AddSampler(const char* name, int32_t unit)
{
    if (samplerCount < FX_SAMPLERS) {
        samplers[samplerCount++] = {name, unit, -1};
    }
}

void FxProgramState::AddFloat(const char* name, float value)
{
    if (floatCount < FX_FLOATS) {
        floats[floatCount++] = {name, -1, value};
    }
}

float* FxProgramState::Value(const char* name)
{
    for (int32_t i = 0; i < floatCount; ++i) {
        if (std::strcmp(floats[i].name, name) == 0) {
            return &floats[i].value;
        }
    }
    return nullptr;
}

// An unknown name gives 0, which the caller cannot tell from a stored zero.
float FxProgramState::Get(const char* name) const
{
    for (int32_t i = 0; i < floatCount; ++i) {
        if (std::strcmp(floats[i].name, name) == 0) {
            return floats[i].value;
        }
    }
    return 0.0f;
}

void FxProgramState::Set(const char* name, float value)
{
    if (float* v = Value(name)) {
        *v = value;
    }
}

// Call it after the program is set and the names are added, and again when the program changes,
// because locations belong to one linked program. Names the program does not use get -1, and Apply
// passes over them.
void FxProgramState::Bind()
{
    const bool live = program != 0 && HasGl();
    for (int32_t i = 0; i < samplerCount; ++i) {
        samplers[i].location = live ? glGetUniformLocation(program, samplers[i].name) : -1;
    }
    for (int32_t i = 0; i < floatCount; ++i) {
        floats[i].location = live ? glGetUniformLocation(program, floats[i].name) : -1;
    }
}

void FxProgramState::Apply() const
{
    if (program == 0 || !HasGl()) {
        return;
    }
    // Has to come first: glUniform calls write to the program in use.
    glUseProgram(program);
    for (int32_t i = 0; i < samplerCount; ++i) {
        if (samplers[i].location >= 0) {
            glUniform1i(samplers[i].location, samplers[i].unit);
        }
    }
    for (int32_t i = 0; i < floatCount; ++i) {
        if (floats[i].location >= 0) {
            glUniform1f(floats[i].location, floats[i].value);
        }
    }
}

uint32_t FxProgram_Load(const char* name) { return HasGl() ? ShaderMgr_LoadProgram(name) : 0; }

void FxProgram_Delete(uint32_t program)
{
    if (program != 0 && HasGl()) {
        glDeleteProgram(program);
    }
}

// A directory creates the file server if there is none and remembers that it did. Null undoes
// this: a server made here is destroyed, while one that existed before is kept and pointed back at
// the default directory.
void FxProgram_SetDirectory(const char* dir)
{
    if (dir == nullptr && g_ownServer) {
        VqFileServerDestroy();
        g_ownServer = false;
        return;
    }
    if (dir != nullptr && VqFileServerGet() == nullptr) {
        g_ownServer = VqFileServerCreate() != 0;
    }
    if (VqFileServerGet() != nullptr) {
        VqFileServerAssign("shader+", VQFS_DEVICE_HOST, dir != nullptr ? dir : kDefaultDir, VQFS_MODE_STD);
    }
}

void FxProgram_UseNone()
{
    if (HasGl()) {
        glUseProgram(0);
    }
}

void FxProgram_DeleteAll(FxProgramState* states, int32_t count)
{
    // GL puts off deleting a program that is still in use, so the current one is released first.
    FxProgram_UseNone();
    for (int32_t i = 0; i < count; ++i) {
        FxProgram_Delete(states[i].program);
        // Zero marks the state as empty, so a second call deletes nothing.
        states[i].program = 0;
    }
}

void FxProgram_Setup(FxProgramState* s, const char* sampler, std::initializer_list<FxUniform> floats)
{
    s->AddSampler(sampler, 0);
    for (const FxUniform& u : floats) {
        s->AddFloat(u.name, u.value);
    }
}

// The sizes and weights start at 0 and only reserve their names; Set finds nothing to change for a
// name that was not added here.
void FxProgram_SetupGauss(FxProgramState* s, int32_t weights)
{
    FxProgram_Setup(s, "Texture0", {{"WIDTH", 0.0f}, {"HEIGHT", 0.0f}, {"WIDTH8", 0.0f}, {"HEIGHT8", 0.0f}});
    for (int32_t k = 0; k < weights && k < FX_GAUSS_WEIGHTS; ++k) {
        s->AddFloat(kGauss[k], 0.0f);
    }
}

// Weights that were not set up are ignored: with five names added, an array of eight changes five.
void FxProgram_SetGauss(FxProgramState* s, const float* weights, int32_t count)
{
    for (int32_t k = 0; k < count && k < FX_GAUSS_WEIGHTS; ++k) {
        s->Set(kGauss[k], weights[k]);
    }
}

// Size 0 means the layer draws at screen size without a target of its own; another size gives it a
// square target. The viewport, its centre and the camera's aspect follow: 640 by 480 with size 0
// gives an aspect of about 1.33, size 256 gives 1.
void FxLayer_Setup(int32_t layer, int32_t size, int32_t cameraNumber, int32_t screenWidth, int32_t screenHeight)
{
    float w = float(screenWidth), h = float(screenHeight);
    if (size == 0) {
        DrawLayer_ReleaseTarget(layer);
    } else {
        // An effect's targets are drawn only while it runs: most games never run one.
        DrawLayer_CreateTargetAtFirstUse(layer, size, size);
        w = h = float(size);
    }
    HyEnv* env = DrawLayer_Get(layer);
    if (env != nullptr && env->GetScreen() != nullptr) {
        env->GetScreen()->SetViewport(0, 0, w, h);
        env->GetScreen()->SetCenter(w / 2, h / 2);
    }
    if (HyCamera* camera = CameraMgr_GetCamera(cameraNumber)) {
        camera->SetAspect(w / h);
    }
}

void FxPass_FillQuad(HyPrimVertex quad[4], float width, float height)
{
    // The corners go left to right, top row before bottom row as y grows, and the second texture
    // coordinate runs against y, from 1 at y = 0 down to 0 at the full height.
    quad[0] = {0, 0, -1, 0, 1, 0xFFFFFFFFu};
    quad[1] = {width, 0, -1, 1, 1, 0xFFFFFFFFu};
    quad[2] = {0, height, -1, 0, 0, 0xFFFFFFFFu};
    quad[3] = {width, height, -1, 1, 0, 0xFFFFFFFFu};
}

void FxPass_Draw(const FxPass& pass)
{
    // Read before the selection below changes it, so that the caller's layer can be made current
    // again at the end.
    const int32_t previous = DrawLayer_GetCurrentIndex();
    HyEnv* env = DrawLayer_Select(pass.layer);
    if (env == nullptr) {
        return;
    }
    env->UniqueAttr();
    env->GetAttr()->m_priority = 0xFFFF;
    jbMatrix identity;
    jbIdentityMatrix(&identity);
    env->LoadMatrix(&identity);
    HyPrimBegin();
    HyPrimSetModeBitsHi(3);
    HyPrimSetFormat(21, 1);
    HyPrimSetTexture(pass.source);
    if (pass.drawMode >= 0) {
        HyPrimSetDrawMode(pass.drawMode);
    }
    // Asked once, so the clean-up after the drawing matches the set-up before it.
    const bool live = HasGl();
    if (live) {
        for (int32_t i = 0; i < pass.stageCount; ++i) {
            glActiveTexture(GL_TEXTURE0 + pass.stages[i].unit);
            glBindTexture(GL_TEXTURE_2D, pass.stages[i].texture != nullptr ? pass.stages[i].texture->GetGLName() : 0);
        }
        // The loop leaves the last stage's unit active; unit 0 must be current again before the
        // primitive is drawn.
        glActiveTexture(GL_TEXTURE0);
        pass.state->Apply();
    }
    HyPrimAddVertices(pass.quad, 4, 4, &identity);
    HyPrimEnd();
    if (live) {
        glUseProgram(0);
        // Unbinds the stage textures so that later drawing does not find them on the extra units.
        for (int32_t i = 0; i < pass.stageCount; ++i) {
            glActiveTexture(GL_TEXTURE0 + pass.stages[i].unit);
            glBindTexture(GL_TEXTURE_2D, 0);
        }
        glActiveTexture(GL_TEXTURE0);
    }
    DrawLayer_Select(previous);
}
