// shadermgr.cpp -- named GLSL programs from the "shader+" drive, and the standard shader's variants
// pre-built a step at a time while the boot screen shows the progress
#include <GL/gl.h>
#include <GL/glx.h>

#include <cstring>
#include <string>
#include <vector>

#include "anim/core/registry.h"
#include "anim/objects/animshader.h"
#include "framework/file/vqfile.h"
#include "framework/heap/vqheap.h"
#include "graphics/hyshader.h"
#include "graphics/hystate.h"
#include "graphicscore/jbshader.h"
#include "host/log/vqlog.h"
#include "render/effects/glshader.h"
#include "render/render.h"
#include "render/renderlinks.h"
#include "resource/shaderlists.h"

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

constexpr int32_t kCachePrograms = 512;
constexpr int32_t kStdWorkExtra = 6002; // the library's room for a variant's switches
constexpr const char* kStdVertex = "jbstdshader.vert";
constexpr const char* kStdFragment = "jbstdshader.frag";
constexpr size_t kMaxPairs = 512;

// A standard source of drive "shader+" in a cleared heap block of its size + extra bytes.
struct StdFile {
    char* text = nullptr;
    int32_t size = 0;
    void Read(const char* name, int32_t extra, bool logSize)
    {
        VqFileHandle file("shader+", name, 0);
        file.GetSizeSync();
        size = file.GetSize() > 0 ? file.GetSize() : 0;
        if (logSize) {
            RenderLink_Log("STDSHADER SIZE %d", size);
        }
        text = static_cast<char*>(VqHeapAlloc(uint32_t(size + extra)));
        if (text == nullptr) {
            size = 0;
            return;
        }
        memset(text, 0, size_t(size + extra));
        if (size > 0) {
            file.ReadSync(text, 0, uint32_t(size));
        }
    }
    void Free()
    {
        if (text != nullptr) {
            VqHeapFree(text);
        }
        text = nullptr;
        size = 0;
    }
};

// The record published to the runtime and the three blocks it points at.
struct StdShader {
    StdFile vertex, fragment;
    char* work = nullptr;
    HyStdShaderData* record = nullptr;
};
StdShader g_std;

// The parameter lists as the library's and the runtime's pair tables (the same two words a pair);
// a list longer than the table is cut at its end marker.
HyShaderVariantPair g_libraryPairs[kMaxPairs + 1];
AnimShaderVariant g_runtimePairs[kMaxPairs + 1];
template <typename Word, typename Pair>
const Pair* ParamPairs(const int32_t* list, Pair (&out)[kMaxPairs + 1])
{
    size_t n = 0;
    for (; list != nullptr && n < kMaxPairs && !(list[2 * n] == -1 && list[2 * n + 1] == -1); ++n) {
        out[n] = {Word(list[2 * n]), Word(list[2 * n + 1])};
    }
    out[n] = {Word(-1), Word(-1)};
    return out;
}

// Programs are built on the main thread with the window's context; without one (tools, tests
// without a display) the variants stay pending.
bool HasGl() { return glXGetCurrentContext() != nullptr; }

void CompilePending()
{
    if (HasGl()) {
        HyCompileShaderProgram();
    }
}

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

// Mesa's software rasteriser (the development build) holds about a megabyte of the process's memory
// per linked program, and most of the boot's variants are never drawn with on a screen: there they
// are built when first drawn with (the same program, so the same picture), and the boot only
// counts them. A cabinet's GPU builds them all at the boot.
bool SoftwareRasteriser()
{
    const char* renderer = HasGl() ? reinterpret_cast<const char*>(glGetString(GL_RENDERER)) : nullptr;
    return renderer != nullptr && (strstr(renderer, "llvmpipe") != nullptr || strstr(renderer, "softpipe") != nullptr);
}

} // namespace

uint32_t ShaderMgr_LoadProgram(const char* baseName) { return Build(baseName, nullptr, false); }

uint32_t ShaderMgr_LoadProgramTraced(const char* baseName, const char* prefix) { return Build(baseName, prefix, true); }

void ShaderMgr_InitStdShader()
{
    HySetShaderPrecompiled(1);
    HySetShaderCacheWriting(nullptr);
    HySetShaderPaths("../../data/shader", "../../data/compiledshader", "jbstdshader", ".vert", ".frag");
    HySetShaderDeferred(1);

    // The library keeps its own copies of the sources.
    StdFile vertex, fragment;
    for (StdFile* f : {&vertex, &fragment}) {
        f->Read(f == &vertex ? kStdVertex : kStdFragment, 0, true);
    }
    HySetShaderSources(vertex.text, vertex.size, fragment.text, fragment.size);
    vertex.Free();
    fragment.Free();

    HySetShaderVariantTable(ParamPairs<uint32_t>(ShaderMgr_GetDefaultParamList(), g_libraryPairs));
    jbShaderProfile desc;
    jbDefaultShaderProfile(&desc);
    desc.normalizeVtxNormal = 1;
    desc.maxParallelLight = 1;
    desc.maxPointLight = 1;
    desc.fogModel = 1;
    desc.maxUserUniform = 4;
    HyAllocShaderVariants(&desc, kCachePrograms);
    jbSetShaderBuildAtFirstUse(SoftwareRasteriser() ? 1 : 0);
    CompilePending();

    g_perStep = kVariantsPerStep;
    g_built = 0;
    g_std = {};

    // The runtime's model nodes build their programs from this record.
    g_std.vertex.Read(kStdVertex, 1, false);
    g_std.fragment.Read(kStdFragment, 1, false);
    g_std.work = static_cast<char*>(VqHeapAlloc(uint32_t(g_std.vertex.size + g_std.fragment.size + kStdWorkExtra)));
    g_std.record =
        new HyStdShaderData{g_std.work, g_std.vertex.text, g_std.fragment.text, g_std.vertex.size, g_std.fragment.size};
    AnimTable_AddNamed(g_std.record, HY_STD_SHADER_DATA_NAME, 0, 0);

    HySetModeField(1, 1);
    jbSetUserUniform(1, 1.0f, 1.0f, 1.0f, 1.0f);
    jbSetUserUniform(2, 1.0f, 1.0f, 1.0f, 4.0f);
    AnimStdShader_SetVariantTable(ParamPairs<int32_t>(ShaderMgr_GetParamList(1), g_runtimePairs));
}

void ShaderMgr_FreeStdShader()
{
    HyFreeShaderSources();
    if (g_std.record != nullptr) {
        AnimTable_RemoveNamed(HY_STD_SHADER_DATA_NAME);
        delete g_std.record;
    }
    g_std.vertex.Free();
    g_std.fragment.Free();
    if (g_std.work != nullptr) {
        VqHeapFree(g_std.work);
    }
    g_std = {};
    HyFreeShaderVariants();
    jbSetShaderBuildAtFirstUse(0);
    HySetShaderDeferred(0);
    HySetShaderPrecompiled(0);
    g_built = 0;
}

void ShaderMgr_Frame()
{
    if (HasGl()) {
        HyCompileNextShader();
    }
}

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
    CompilePending();
    return g_built >= SHADER_STD_VARIANTS ? 1 : 0;
}

void ShaderMgr_GetBuildProgress(ShaderBuildProgress* out)
{
    out->done = g_built >= SHADER_STD_VARIANTS ? 1 : 0;
    out->ratio = float(g_built) / float(SHADER_STD_VARIANTS);
}
