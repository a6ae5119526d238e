// renderbuffer.cpp -- the render-buffer script's parser, its render textures and buffer shaders
#include "render/layers/renderbuffer.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "anim/core/registry.h"
#include "framework/heap/vqheap.h"
#include "graphicscore/jbmesh.h"
#include "render/effects/glshader.h"
#include "render/renderlinks.h"

namespace {

// Turns a small text script into numbered render textures and GL programs, each built only when
// its number is first looked up. LoadScriptText walks the text line by line, keeps the current
// settings in locals, and at an #end files a block in g_waiting and its number in the registry,
// with MakeWaiting as the callback. MakeWaiting takes the block out again, builds it through
// CreateRenderTextureList or CreateShader, registers the object and notes the number in g_made.
// FreeAll empties both lists through the registry, so the registry and the GL context must still
// exist when it runs.
const char kScript[] = "#texture \"0\"\n"
                       "name \"DisplayBuffer\"\n"
                       "size_w \"&1.0\"\n"
                       "size_h \"&1.0\"\n"
                       "#end\n"
                       "#texture \"1\"\n"
                       "name \"GameBuffer\"\n"
                       "size_w \"%1.0\"\n"
                       "size_h \"%1.0\"\n"
                       "#end\n"
                       "#shader \"8\"\n"
                       "name \"monotone shader\"\n"
                       "vertex \"mono_filter.vert\"\n"
                       "flagment \"mono_filter.flag\"\n"
                       "#end\n"
                       "#shader \"9\"\n"
                       "name \"b\"\n"
                       "vertex \"b.vert\"\n"
                       "pixel \"b.frag\"\n"
                       "#end\n"
                       "\n"
                       "\n"
                       "~\n";

// Relative to the working directory. The closing slash is needed because CreateShader joins folder
// and file name as they stand.
constexpr char kShaderFolder[] = "../../data/shader/";
constexpr int32_t kLineBytes = 1024;
constexpr int32_t kInfoLogBytes = 4096;
// The numbers the script registered: only these are freed (the draw layers register their own).
std::vector<int32_t> g_made;
// A block's buffer, made at the first find of its number: no screen of a game may read it, and a
// render texture or a linked program costs its whole memory once made.
struct Waiting {
    int32_t number;
    // 1 to 3 are render textures and use width and height; 4 is a GL program and uses the three
    // strings.
    int32_t kind;
    uint32_t width, height;
    // Copies, because the block is built long after LoadScriptText has returned and its caller's
    // text and folder may be gone.
    std::string folder, vertex, fragment;
};
std::vector<Waiting> g_waiting;

// The values index kKeywords, so both must keep the same order. kNone comes last and doubles as
// the number of keywords.
enum Keyword {
    kEnd,
    kTexture,
    kRenderTexture,
    kFrameBuffer,
    kShader,
    kName,
    kColour,
    kDepth,
    kWidth,
    kHeight,
    kVertex,
    kFlagment,
    kPixel,
    kFx,
    kNone
};
const char* const kKeywords[] = {
    "#end",         "#texture", "#render_texture", "#framebuffer", "#shader",  "name",  "color_format",
    "depth_format", "size_w",   "size_h",          "vertex",       "flagment", "pixel", "fx"};

Keyword Match(const char* line)
{
    // Compares the start of the line only: an indented keyword is not recognised, while text after
    // the keyword does not matter. No keyword is the beginning of another, so at most one can
    // match.
    for (int32_t k = 0; k < kNone; k++) {
        if (strncmp(line, kKeywords[k], strlen(kKeywords[k])) == 0) {
            return Keyword(k);
        }
    }
    return kNone;
}

// The text between the first two double quotes; empty without them.
std::string Value(const char* line)
{
    const char* a = strchr(line, '"');
    const char* b = a != nullptr ? strchr(a + 1, '"') : nullptr;
    return b != nullptr ? std::string(a + 1, b) : std::string();
}

// With a base of 1024 and a render size of 1023, "&0.5" gives 512, "%0.5" gives 511 (511.5 cut
// off) and "300" gives 300. A value without digits, an empty one included, gives 0.
uint32_t Size(const std::string& v, uint32_t base, uint32_t render)
{
    if (!v.empty() && (v[0] == '&' || v[0] == '%')) {
        const double f = strtod(v.c_str() + 1, nullptr);
        const double r = f * double(v[0] == '&' ? base : render);
        // Converting a double outside the uint32_t range is undefined, so negative, too large and
        // NaN products become 0 here; NaN fails the first comparison.
        return r > 0.0 && r < 4294967296.0 ? uint32_t(r) : 0u;
    }
    return uint32_t(strtoul(v.c_str(), nullptr, 10));
}

// The whole file with a terminating zero; false (nothing kept) when it cannot be read.
bool ReadFile(FILE* f, std::string* out)
{
    if (fseek(f, 0, SEEK_END) != 0) {
        return false;
    }
    const long size = ftell(f);
    if (size < 0 || fseek(f, 0, SEEK_SET) != 0) {
        return false;
    }
    out->assign(size_t(size), '\0');
    // Cut to what fread delivered: in text mode this can be less than ftell reported where line
    // ends are translated, and the leftover zeros would otherwise go to the GL as shader source.
    out->resize(fread(out->data(), 1, size_t(size), f));
    return true;
}

GLint Status(GLhandleARB object, GLenum what)
{
    const RenderGlShader& gl = Render_GlShader();
    // Starts at 0 so that a query that writes nothing counts as a failed compile or link.
    GLint ok = 0;
    gl.getParameter(object, what, &ok);
    return ok;
}

void FreeList(jbTexList* list)
{
    for (int32_t i = 0; i < list->count; i++) {
        const GLuint name = list->entries[i].name;
        glDeleteTextures(1, &name);
    }
    // The entries lie in the same heap block as the list, so this one call frees both.
    VqHeapFree(list);
}

} // namespace

namespace Buffer {

const char* BuiltInScript() { return kScript; }

jbTexList* CreateRenderTextureList(int32_t width, int32_t height)
{
    // One block holds the list head and its single entry, which entries points to directly behind
    // the head.
    auto* list = static_cast<jbTexList*>(VqHeapAlloc(uint32_t(sizeof(jbTexList) + sizeof(jbTexListEntry))));
    if (list == nullptr) {
        RenderLink_Log("Buffer::CreateRenderTextureList Error\n");
        return nullptr;
    }
    list->count = 1;
    list->entries = reinterpret_cast<jbTexListEntry*>(list + 1);
    list->entries[0] = {};
    glEnable(GL_TEXTURE_2D);
    GLuint name = 0;
    glGenTextures(1, &name);
    list->entries[0].name = name;
    glBindTexture(GL_TEXTURE_2D, name);
    // No pixels are passed, so the contents are undefined until something is drawn or copied into
    // the texture.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The GL's default minifying filter wants mipmaps. With only level 0 present the texture would
    // be incomplete, so this must be set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, 1.0f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    // Returns with 2D texturing off and the new texture still bound; a caller in the middle of a
    // draw has to put both back, as MakeWaiting does.
    glDisable(GL_TEXTURE_2D);
    RenderLink_Log("Buffer::Create Texture\n");
    return list;
}

uint32_t CreateShader(const char* folder, const char* vertex, const char* fragment)
{
    const std::string vertexPath = std::string(folder) + vertex;
    const std::string fragmentPath = std::string(folder) + fragment;
    // The fragment file is opened first, so when both are missing only its name is logged.
    FILE* ff = fopen(fragmentPath.c_str(), "r");
    if (ff == nullptr) {
        RenderLink_Log("Buffer::ShaderFile No Exist:%s.\n", fragmentPath.c_str());
        return 0;
    }
    FILE* vf = fopen(vertexPath.c_str(), "r");
    if (vf == nullptr) {
        RenderLink_Log("Buffer::ShaderFile No Exist:%s.\n", vertexPath.c_str());
        fclose(ff);
        return 0;
    }
    const RenderGlShader& gl = Render_GlShader();
    std::string fs, vs;
    const bool read = ReadFile(ff, &fs) && ReadFile(vf, &vs);
    fclose(ff);
    fclose(vf);
    if (!read) {
        return 0;
    }
    const GLhandleARB program = gl.createProgram();
    const GLhandleARB vo = gl.createShader(GL_VERTEX_SHADER_ARB);
    const GLhandleARB fo = gl.createShader(GL_FRAGMENT_SHADER_ARB);
    const GLcharARB* vsrc = vs.c_str();
    const GLcharARB* fsrc = fs.c_str();
    // Explicit lengths, so the GL does not depend on a terminating zero.
    const GLint vlen = GLint(vs.size()), flen = GLint(fs.size());
    gl.shaderSource(vo, 1, &vsrc, &vlen);
    gl.shaderSource(fo, 1, &fsrc, &flen);
    gl.compileShader(vo);
    const GLint vok = Status(vo, GL_OBJECT_COMPILE_STATUS_ARB);
    // Compiled even when the vertex shader has failed, so that one run reports both.
    gl.compileShader(fo);
    const GLint fok = Status(fo, GL_OBJECT_COMPILE_STATUS_ARB);
    if (!vok || !fok) {
        if (!vok) {
            static char log[kInfoLogBytes + 1];
            GLsizei n = 0;
            gl.getInfoLog(vo, kInfoLogBytes, &n, log);
            // The reported length is clamped to 0..kInfoLogBytes; the array has one byte more, so
            // the zero fits even after a full log.
            log[n < 0 ? 0 : n > kInfoLogBytes ? kInfoLogBytes : n] = 0;
            RenderLink_Log("%s", log);
        }
        if (!fok) {
            RenderLink_Log("Buffer::FShader Compile Faild.\n");
        }
        RenderLink_Log("Buffer::Shader Compile Faild.\n");
        gl.deleteObject(vo);
        gl.deleteObject(fo);
        gl.deleteObject(program);
        return 0;
    }
    gl.attach(program, vo);
    gl.attach(program, fo);
    // An attached shader is only marked for deletion and lives on with the program. Deleting the
    // program later, after a failed link or in FreeAll, therefore releases the shaders too.
    gl.deleteObject(vo);
    gl.deleteObject(fo);
    gl.linkProgram(program);
    if (!Status(program, GL_OBJECT_LINK_STATUS_ARB)) {
        RenderLink_Log("Buffer::Shader Linker Faild.\n");
        gl.deleteObject(program);
        return 0;
    }
    RenderLink_Log("Buffer::Create Shader \n");
    return uint32_t(program);
}

namespace {

// The waiting block of the number made and registered, at the first find of its number (which
// may come in the middle of a draw: the bound texture and the enabled 2D texturing stay).
void MakeWaiting(int32_t number)
{
    const auto it =
        std::find_if(g_waiting.begin(), g_waiting.end(), [number](const Waiting& w) { return w.number == number; });
    if (it == g_waiting.end()) {
        return;
    }
    // Copied before the erase, which invalidates the iterator. The block is gone from the list
    // whether or not the build succeeds, so a failure is not tried again from here.
    const Waiting w = *it;
    g_waiting.erase(it);
    if (w.kind == 4) {
        const uint32_t program = CreateShader(w.folder.c_str(), w.vertex.c_str(), w.fragment.c_str());
        if (program != 0) {
            // The registry stores a pointer, so the program handle itself travels in the pointer's
            // value; FreeAll turns it back and must not dereference it.
            AnimTex_Register(reinterpret_cast<void*>(uintptr_t(program)), number, uint32_t(w.kind));
            g_made.push_back(number);
        }
        return;
    }
    // Both states are saved before CreateRenderTextureList changes them, and restored even when it
    // returns null.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    const GLboolean enabled = glIsEnabled(GL_TEXTURE_2D);
    jbTexList* list = CreateRenderTextureList(int32_t(w.width), int32_t(w.height));
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
    if (enabled) {
        glEnable(GL_TEXTURE_2D);
    }
    if (list != nullptr) {
        AnimTex_Register(list, number, uint32_t(w.kind));
        g_made.push_back(number);
    }
}

} // namespace

void LoadScriptText(const char* text, const char* folder, uint32_t baseWidth, uint32_t baseHeight, uint32_t renderWidth,
                    uint32_t renderHeight)
{
    // Kind 0 means that no block header has been read yet, so an #end before the first one is
    // ignored. None of these settings is reset at #end; that is how later blocks inherit them.
    int32_t kind = 0, number = 0;
    uint32_t width = 256, height = 256;
    std::string vertex, fragment;
    const char* p = text;
    // The end mark counts only at the start of a line; a '~' further in is ordinary text.
    while (*p != 0 && *p != '~') {
        char line[kLineBytes];
        size_t n = 0;
        // Stops at 1022 characters, leaving room for the line feed and the zero in the 1024 bytes.
        // The rest of a longer line is read as a line of its own.
        while (p[n] != 0 && p[n] != '\n' && n < size_t(kLineBytes - 2)) {
            n++;
        }
        const size_t take = p[n] == '\n' ? n + 1 : n;
        memcpy(line, p, take);
        line[take] = 0;
        p += take;
        const Keyword k = Match(line);
        const std::string v = k == kNone || k == kEnd ? std::string() : Value(line);
        switch (k) {
        case kTexture:
        case kRenderTexture:
        case kFrameBuffer:
        case kShader:
            number = atoi(v.c_str());
            // These numbers are stored in the registry and choose the branches in MakeWaiting and
            // FreeAll, so all three must agree.
            kind = k == kTexture ? 1 : k == kRenderTexture ? 2 : k == kFrameBuffer ? 3 : 4;
            break;
        case kWidth: width = Size(v, baseWidth, renderWidth); break;
        case kHeight: height = Size(v, baseHeight, renderHeight); break;
        case kVertex: vertex = v; break;
        case kFlagment:
        case kPixel: fragment = v; break;
        case kFx: vertex = fragment = v; break;
        case kEnd: {
            if (kind == 0) {
                break;
            }
            // A number already taken is refused by the registry.
            if (!AnimTex_IsTaken(number)) {
                g_waiting.push_back({number, kind, width, height, folder, vertex, fragment});
                AnimTex_RegisterAtFirstFind(number, MakeWaiting);
            }
            break;
        }
        default: break;
        }
    }
}

void LoadScript(uint32_t baseWidth, uint32_t baseHeight, uint32_t renderWidth, uint32_t renderHeight)
{
    LoadScriptText(kScript, kShaderFolder, baseWidth, baseHeight, renderWidth, renderHeight);
}

void FreeAll()
{
    const RenderGlShader& gl = Render_GlShader();
    // What still waits is never made.
    for (const Waiting& w : g_waiting) {
        // Withdrawn so that no later find calls MakeWaiting for a block that is no longer in the
        // list.
        AnimTex_Unregister(w.number);
    }
    g_waiting.clear();
    for (int32_t number : g_made) {
        uint32_t kind = 0;
        void* object = AnimTex_Find(number, &kind);
        if (object == nullptr) {
            continue;
        }
        // The kind decides what the pointer is: a texture list for 1 to 3, a bare program handle
        // for 4.
        if (kind >= 1 && kind <= 3) {
            FreeList(static_cast<jbTexList*>(object));
        } else if (kind == 4) {
            gl.deleteObject(GLhandleARB(reinterpret_cast<uintptr_t>(object)));
        }
    }
    g_made.clear();
}

} // namespace Buffer
