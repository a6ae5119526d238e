// fxpass.cpp -- post-effect programs and passes. The primitive records carry no program state
// block yet, so a pass applies its state around the primitive: the program is in use while the
// primitive is drawn (it is drawn as it closes while GL is current) and released after it.
#include "render/internal/fxpass.h"

// Loads GL programs from source files, keeps their uniform values in plain memory and draws quads
// through them. A state gets its samplers and floats first, Bind then looks up their locations in
// the loaded program, and Apply sends whatever values are stored at that moment. The pass drawer
// calls Apply between opening and closing one primitive. Without a current GL context a load gives
// 0 and Apply does nothing, while the stored values can still be read and set. The define must
// precede the GL headers, or glext.h leaves out the prototypes used here.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "framework/log/vqlog.h"
#include "graphics/objects/hytexture.h"
#include "render/drawlayer.h"

namespace {

constexpr const char* kDefaultDir = "../../data/shader";
std::string g_dir = kDefaultDir;

bool HasGl() { return glXGetCurrentContext() != nullptr; }

// Appends to out, so the caller passes an empty string. False means the file could not be opened;
// an empty file gives true and adds nothing.
bool ReadFile(const std::string& path, std::string* out)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        return false;
    }
    char buf[4096];
    size_t n;
    // A 10000-byte file arrives as 4096, 4096 and 1808 bytes, then a read of 0 ends the loop.
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        out->append(buf, n);
    }
    std::fclose(f);
    return true;
}

// Needs a current context. On failure the driver's message is logged and the shader deleted, so a
// caller that gets 0 has nothing to release.
GLuint Compile(GLenum kind, const std::string& source, const char* name)
{
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[512] = {};
        glGetShaderInfoLog(shader, sizeof info - 1, nullptr, info);
        VqLogWarning("shader %s: %s", name, info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

// An entry beyond FX_SAMPLERS is dropped silently. The name is kept as a pointer, so the string
// must outlive the state.
void FxProgramState::AddSampler(const char* name, int32_t unit)
{
    if (samplerCount < FX_SAMPLERS) {
        samplers[samplerCount++] = {name, unit, -1};
    }
}

// The location stays -1, and the value unsent, until the next Bind.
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

// An unknown name reads as 0, the same as a stored 0; Value tells the two apart.
float FxProgramState::Get(const char* name) const
{
    for (int32_t i = 0; i < floatCount; ++i) {
        if (std::strcmp(floats[i].name, name) == 0) {
            return floats[i].value;
        }
    }
    return 0.0f;
}

// Changes the stored value only: the program sees it at the next Apply. An unknown name is
// ignored.
void FxProgramState::Set(const char* name, float value)
{
    if (float* v = Value(name)) {
        *v = value;
    }
}

// Locations belong to one linked program, so this must run again after the program changes or a
// uniform is added.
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
    // glUniform calls write to the program in use, so this has to come first.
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

uint32_t FxProgram_Load(const char* name)
{
    if (!HasGl()) {
        return 0;
    }
    std::string vs, fs;
    if (!ReadFile(g_dir + "/" + name + ".vert", &vs) || !ReadFile(g_dir + "/" + name + ".frag", &fs)) {
        VqLogWarning("shader %s: no source in %s", name, g_dir.c_str());
        return 0;
    }
    const GLuint v = Compile(GL_VERTEX_SHADER, vs, name);
    // Compiled even when the vertex shader failed, so one load logs the errors of both.
    const GLuint f = Compile(GL_FRAGMENT_SHADER, fs, name);
    GLuint program = 0;
    if (v != 0 && f != 0) {
        program = glCreateProgram();
        glAttachShader(program, v);
        glAttachShader(program, f);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            VqLogWarning("shader %s: link failed", name);
            glDeleteProgram(program);
            program = 0;
        }
    }
    // The program keeps what it linked.
    if (v != 0) {
        glDeleteShader(v);
    }
    if (f != 0) {
        glDeleteShader(f);
    }
    return program;
}

void FxProgram_Delete(uint32_t program)
{
    if (program != 0 && HasGl()) {
        glDeleteProgram(program);
    }
}

// Takes effect at the next load. The directory needs no trailing slash, since the load puts one
// before the name.
void FxProgram_SetDirectory(const char* dir) { g_dir = dir != nullptr ? dir : kDefaultDir; }

void FxProgram_UseNone()
{
    if (HasGl()) {
        glUseProgram(0);
    }
}

// Two rows of two corners, left before right: v is 1 along y 0 and 0 along y height.
void FxPass_FillQuad(HyPrimVertex quad[4], float width, float height)
{
    quad[0] = {0, 0, -1, 0, 1, 0xFFFFFFFFu};
    quad[1] = {width, 0, -1, 1, 1, 0xFFFFFFFFu};
    quad[2] = {0, height, -1, 0, 0, 0xFFFFFFFFu};
    quad[3] = {width, height, -1, 1, 0, 0xFFFFFFFFu};
}

void FxPass_Draw(const FxPass& pass)
{
    const int32_t previous = DrawLayer_GetCurrentIndex();
    HyEnv* env = DrawLayer_Select(pass.layer);
    if (env == nullptr) {
        return;
    }
    // The priority below is written into the attributes, so they are made private first; shared
    // ones would carry it to their other users.
    env->UniqueAttr();
    env->GetAttr()->m_priority = 0xFFFF;
    jbMatrix identity;
    jbIdentityMatrix(&identity);
    env->LoadMatrix(&identity);
    HyPrimBegin();
    HyPrimSetModeBitsHi(3);
    HyPrimSetFormat(21, 1);
    HyPrimSetTexture(pass.source);
    // 0 is passed on as a mode; a negative value leaves the primitive's own.
    if (pass.drawMode >= 0) {
        HyPrimSetDrawMode(pass.drawMode);
    }
    const bool live = HasGl();
    if (live) {
        for (int32_t i = 0; i < pass.stageCount; ++i) {
            glActiveTexture(GL_TEXTURE0 + pass.stages[i].unit);
            glBindTexture(GL_TEXTURE_2D, pass.stages[i].texture != nullptr ? pass.stages[i].texture->GetGLName() : 0);
        }
        // The stages left another unit active; later binds that expect unit 0 would land there.
        glActiveTexture(GL_TEXTURE0);
        pass.state->Apply();
    }
    HyPrimAddVertices(pass.quad, 4, 4, &identity);
    HyPrimEnd();
    if (live) {
        // Undone only after the primitive has closed, because closing it is what draws with this
        // program and these textures.
        glUseProgram(0);
        for (int32_t i = 0; i < pass.stageCount; ++i) {
            glActiveTexture(GL_TEXTURE0 + pass.stages[i].unit);
            glBindTexture(GL_TEXTURE_2D, 0);
        }
        glActiveTexture(GL_TEXTURE0);
    }
    DrawLayer_Select(previous);
}
