// shadermgr.cpp -- named GLSL programs from the "shader+" drive, and the standard shader's variants
// pre-built a step at a time while the boot screen shows the progress
#include <GL/gl.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/file/vqfile.h"
#include "framework/log/vqlog.h"
#include "graphics/core/jbshader.h"
#include "graphics/objects/hyshader.h"
#include "render/glshader.h"
#include "render/render.h"
#include "render/renderlinks.h"

namespace {

constexpr int32_t kVariantsPerStep = 9;
int32_t g_built = 0;
int32_t g_perStep = kVariantsPerStep;

struct VariantKey {
    uint32_t w[4];
};
// The keys of the variant table known here, by their index in the table of 183; the graphics
// library's program cache reads them.
struct KnownKey {
    int32_t index;
    VariantKey key;
};
const KnownKey kKnownKeys[] = {
    {0, {{0x00000000u, 0x036DB6D8u, 0, 0}}},   {1, {{0x00000000u, 0x036DB6D8u, 2, 0}}},
    {2, {{0x00000000u, 0x036DB6D8u, 4, 0}}},   {3, {{0x00000000u, 0x036DB6D8u, 6, 0}}},
    {4, {{0x00000000u, 0x036DB6D8u, 8, 0}}},   {5, {{0x00000200u, 0x036DB6D0u, 0, 0}}},
    {178, {{0x04000080u, 0x036DB6D8u, 0, 0}}}, {179, {{0x04000080u, 0x036DB6D8u, 2, 0}}},
    {180, {{0x04000080u, 0x036DB6D8u, 4, 0}}}, {181, {{0x04000080u, 0x036DB6D8u, 6, 0}}},
    {182, {{0x04000080u, 0x036DB6D8u, 8, 0}}},
};

// The whole file of drive "shader+" after the prefix, with a terminating zero.
std::string ReadSource(const char* name, const char* prefix)
{
    VqFileHandle file("shader+", name, 0);
    file.GetSizeSync();
    const int32_t size = file.GetSize() > 0 ? file.GetSize() : 0;
    std::string text(prefix != nullptr ? prefix : "");
    const size_t at = text.size();
    text.resize(at + size_t(size));
    if (size > 0) {
        file.ReadSync(&text[at], 0, uint32_t(size));
    }
    text.resize(strlen(text.c_str())); // a short read leaves zeros
    return text;
}

void LogInfo(GLhandleARB object)
{
    const RenderGlShader& gl = Render_GlShader();
    GLint length = 0;
    gl.getParameter(object, GL_OBJECT_INFO_LOG_LENGTH_ARB, &length);
    if (length > 0) {
        std::vector<char> log(size_t(length) + 1, '\0');
        gl.getInfoLog(object, length, nullptr, log.data());
        RenderLink_Log("%s\n", log.data());
    }
}

uint32_t Build(const char* base, const char* prefix, bool traced)
{
    const RenderGlShader& gl = Render_GlShader();
    char vertexName[4096], fragmentName[4096];
    snprintf(vertexName, sizeof(vertexName), "%s.vert", base);
    snprintf(fragmentName, sizeof(fragmentName), "%s.frag", base);
    if (traced) {
        RenderLink_Log("SHADER_PATH %s", "shader+");
    }
    const std::string vs = ReadSource(vertexName, traced ? prefix : nullptr);
    const std::string fs = ReadSource(fragmentName, traced ? prefix : nullptr);
    if (traced) {
        VqLogDebug("SHADER_SIZE %s:0x%x  %s:0x%x", vertexName, unsigned(vs.size()), fragmentName, unsigned(fs.size()));
    } else {
        RenderLink_Log("SHADER_SIZE %s:0x%x\t%s:0x%x", vertexName, unsigned(vs.size()), fragmentName,
                       unsigned(fs.size()));
    }
    const GLhandleARB program = gl.createProgram();
    const GLhandleARB shaders[2] = {gl.createShader(GL_VERTEX_SHADER_ARB), gl.createShader(GL_FRAGMENT_SHADER_ARB)};
    const std::string* sources[2] = {&vs, &fs};
    const char* errors[2] = {"--Error VERT COMPILE ---", "--Error FRAG COMPILE ---"};
    bool ok = true;
    for (int32_t i = 0; i < 2; i++) {
        const GLcharARB* text = sources[i]->c_str();
        const GLint length = GLint(sources[i]->size());
        gl.shaderSource(shaders[i], 1, &text, &length);
        gl.compileShader(shaders[i]);
        GLint compiled = 0;
        gl.getParameter(shaders[i], GL_OBJECT_COMPILE_STATUS_ARB, &compiled);
        if (!compiled) {
            ok = false;
            RenderLink_Log("%s", errors[i]);
            LogInfo(shaders[i]);
        }
    }
    // Linked whatever the compiles gave: the link log tells more.
    gl.attach(program, shaders[0]);
    gl.attach(program, shaders[1]);
    gl.linkProgram(program);
    GLint linked = 0;
    gl.getParameter(program, GL_OBJECT_LINK_STATUS_ARB, &linked);
    if (const GLenum error = glGetError()) {
        RenderLink_Log("glLinkErr:%0x\n", error);
    }
    if (!linked) {
        ok = false;
        LogInfo(program);
    }
    for (GLhandleARB s : shaders) {
        gl.detach(program, s);
        gl.deleteObject(s);
    }
    if (!ok) {
        gl.deleteObject(program);
        return 0;
    }
    return uint32_t(program);
}

} // namespace

uint32_t ShaderMgr_LoadProgram(const char* baseName) { return Build(baseName, nullptr, false); }

uint32_t ShaderMgr_LoadProgramTraced(const char* baseName, const char* prefix) { return Build(baseName, prefix, true); }

// Minimal: the build counters only; the standard shader's sources and the program cache's set-up
// go with the graphics library's program cache.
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
    for (const KnownKey& k : kKnownKeys) {
        if (k.index >= g_built && k.index < end) {
            jbRequestShaderKey(k.key.w[0], k.key.w[1], k.key.w[2], k.key.w[3]);
        }
    }
    g_built = end;
    HyCompileShaderProgram();
    return g_built >= SHADER_STD_VARIANTS ? 1 : 0;
}

void ShaderMgr_GetBuildProgress(ShaderBuildProgress* out)
{
    out->done = g_built >= SHADER_STD_VARIANTS ? 1 : 0;
    out->ratio = float(g_built) / float(SHADER_STD_VARIANTS);
}
