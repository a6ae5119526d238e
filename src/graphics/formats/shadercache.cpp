// shadercache.cpp -- the shader program cache: settings and sources of the standard shader, the
// variants every object registers, GLSL builds with their error report, and the precompiled path
// (cgc through the command runner into the cache directory, ARB programs loaded from there)
#include "graphics/hyshader.h"

#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include "framework/heap/vqheap.h"
#include "graphics/internal/glext.h"
#include "graphicscore/jbnode.h"
#include "graphicscore/jbshader.h"
#include "host/log/vqlog.h"
#include "host/runner.h"

using hyimpl::Ext;

namespace {

constexpr uint32_t kReadBufferSize = 32 * 1024;
constexpr const char* kCompiler = "cgc";

// clang-format off
const HyShaderVariantPair kDefaultVariants[] = {
    {0x00000000, 0}, {0x00000000, 2}, {0x00010000, 0}, {0x00010000, 2}, {0x00020000, 0}, {0x00020000, 2},
    {0x00040000, 0}, {0x00040000, 2}, {0x00050000, 0}, {0x00050000, 2}, {0x00060000, 0}, {0x00060000, 2},
    {0x20000000, 0}, {0x20000000, 2}, {0x20010000, 0}, {0x20010000, 2}, {0x20020000, 0}, {0x20020000, 2},
    {0x20040000, 0}, {0x20040000, 2}, {0x20050000, 0}, {0x20050000, 2}, {0x20060000, 0}, {0x20060000, 2},
    {0x40000000, 0}, {0x40000000, 2}, {0x40010000, 0}, {0x40010000, 2}, {0x40020000, 0}, {0x40020000, 2},
    {0x40040000, 0}, {0x40040000, 2}, {0x40050000, 0}, {0x40050000, 2}, {0x40060000, 0}, {0x40060000, 2},
    {0x800004C0, 0x03FDFC00}, {0x800004C0, 0x03FDFC02},
    {0xFFFFFFFF, 0xFFFFFFFF},
};
// clang-format on

// What a failed GLSL build says, by its code.
const struct {
    int32_t code;
    const char* message;
    // A getter rather than a value, because the failed object is known only once a build has gone
    // wrong.
    uint32_t (*object)();
} kFailures[] = {
    {-1, "Compile error in vertex shader.\n", jbGetFailedVertexShader},
    {-2, "Compile error in fragment shader.\n", jbGetFailedFragmentShader},
    {-3, "Link error in shader program.\n", jbGetFailedShaderProgram},
};

// The one instance g is shared by the whole process. vertex, fragment, work and store are owned
// heap blocks; variants is borrowed from whoever set it.
struct Settings {
    char sourceDir[HYSHADER_PATH_SIZE] = "../shader";
    char cacheDir[HYSHADER_PATH_SIZE] = "../compiledshader";
    char baseName[HYSHADER_PATH_SIZE] = "jbstdshader";
    char vertexExt[HYSHADER_PATH_SIZE] = ".vert";
    char fragmentExt[HYSHADER_PATH_SIZE] = ".frag";
    int32_t precompiled = 0;
    // Only tested for null and never read through: any non-null pointer turns cache writing on.
    const void* cacheWriting = nullptr;
    int32_t deferred = 0;
    char* vertex = nullptr;
    char* fragment = nullptr;
    int32_t vertexLength = 0;
    int32_t fragmentLength = 0;
    char* work = nullptr;
    const HyShaderVariantPair* variants = kDefaultVariants;
    void* store = nullptr;
    HyShaderLinks links = {};
} g;

void CopySetting(char* to, const char* from)
{
    // strncpy leaves no terminator when the text fills the space, so the last byte is set by hand.
    // A null setting becomes an empty string and a long one is cut.
    std::strncpy(to, from ? from : "", HYSHADER_PATH_SIZE - 1);
    to[HYSHADER_PATH_SIZE - 1] = '\0';
}

char* CopyText(const char* text, int32_t length)
{
    // One byte more than length, so the copy is terminated even when the caller's text is not. The
    // caller owns the block, and null means the heap had no room.
    char* copy = static_cast<char*>(VqHeapAlloc(static_cast<uint32_t>(length) + 1));
    if (copy) {
        std::memcpy(copy, text, static_cast<size_t>(length));
        copy[length] = '\0';
    }
    return copy;
}

void FreeBlock(char** p)
{
    if (*p) {
        VqHeapFree(*p);
        *p = nullptr;
    }
}

// The failed object's information log, then the pending variants dropped, so a broken variant is
// not built again every frame.
void ReportFailure(int32_t code)
{
    // A code without a row here logs nothing, but the pending variants are still dropped below.
    for (const auto& f : kFailures) {
        if (f.code != code) {
            continue;
        }
        VqLogWarning("%s", f.message);
        const GLhandleARB object = f.object();
        GLint length = 0;
        if (object) {
            Ext().glGetObjectParameterivARB(object, GL_OBJECT_INFO_LOG_LENGTH_ARB, &length);
        }
        // The length GL reports includes the terminator, so it serves as the block size and length
        // - 1 is the last valid index. Zero means there is no log.
        if (length > 0) {
            if (char* log = static_cast<char*>(VqHeapAlloc(static_cast<uint32_t>(length)))) {
                Ext().glGetInfoLogARB(object, length, nullptr, log);
                log[length - 1] = '\0';
                VqLogWarning("%s\n", log);
                VqHeapFree(log);
            }
        }
    }
    jbResetPendingShaders();
}

int32_t CompileGlsl(bool one)
{
    // With one set, only the next pending variant is built; otherwise all of them. Both take the
    // same work buffer and sources, and a negative result is reported before it is passed on.
    const int32_t r = one ? jbCompileNextPendingShader(g.work, g.vertex, g.vertexLength, g.fragment, g.fragmentLength)
                          : jbCompilePendingShaders(g.work, g.vertex, g.vertexLength, g.fragment, g.fragmentLength);
    if (r < 0) {
        ReportFailure(r);
    }
    return r;
}

// A whole cache file into the buffer (grown to fit); its length, or -1 when it cannot be read.
int32_t ReadCacheFile(const char* path, char** buffer, uint32_t* capacity)
{
    FILE* fp = std::fopen(path, "rb");
    if (!fp) {
        return -1;
    }
    std::fseek(fp, 0, SEEK_END);
    const long size = std::ftell(fp);
    std::fseek(fp, 0, SEEK_SET);
    if (size < 0) {
        std::fclose(fp);
        return -1;
    }
    // The extra byte is for the terminator: with the starting 32768 bytes a file of 32767 still
    // fits, while one of 32768 needs a new block. The old contents are not carried over, and a
    // failed allocation leaves capacity 0 so that a later call allocates again.
    if (static_cast<uint32_t>(size) + 1 > *capacity) {
        FreeBlock(buffer);
        *buffer = static_cast<char*>(VqHeapAlloc(static_cast<uint32_t>(size) + 1));
        *capacity = *buffer ? static_cast<uint32_t>(size) + 1 : 0;
    }
    // An empty file passes this test and gives length 0, which callers must keep apart from the
    // negative codes.
    const bool ok = *buffer && std::fread(*buffer, 1, static_cast<size_t>(size), fp) == static_cast<size_t>(size);
    std::fclose(fp);
    if (!ok) {
        return -1;
    }
    (*buffer)[size] = '\0';
    return static_cast<int32_t>(size);
}

// The text as an ARB program of the target; its name, or 0 when GL rejects it (the error string is
// logged and the program deleted).
GLuint LoadArbProgram(GLenum target, const char* text, int32_t length)
{
    GLuint id = 0;
    Ext().glGenProgramsARB(1, &id);
    // The program stays bound to its target when it is accepted. The empty draw in CacheOne
    // depends on that, as it enables the targets without binding anything.
    Ext().glBindProgramARB(target, id);
    Ext().glProgramStringARB(target, GL_PROGRAM_FORMAT_ASCII_ARB, length, text);
    // GL sets the error position to -1 when it accepts the program string; any other value is the
    // offset of the error.
    GLint position = -1;
    glGetIntegerv(GL_PROGRAM_ERROR_POSITION_ARB, &position);
    if (position == -1) {
        return id;
    }
    const GLubyte* error = glGetString(GL_PROGRAM_ERROR_STRING_ARB);
    VqLogWarning("shader cache: program rejected at %d: %s\n", position,
                 error ? reinterpret_cast<const char*>(error) : "");
    Ext().glDeleteProgramsARB(1, &id);
    return 0;
}

void DeleteArbProgram(GLuint id)
{
    if (id) {
        Ext().glDeleteProgramsARB(1, &id);
    }
}

// State shared by all variants of one pass. There is one buffer for both stages, so the vertex
// text must be handed to GL before the fragment text is read over it.
struct CachePass {
    // Existing cache files are not read, so each stage is made again by cgc. With cache writing
    // off, a forced stage counts as missing and the variant is built from GLSL.
    bool force;
    char* buffer;
    uint32_t capacity;
    char vertexSource[3 * HYSHADER_PATH_SIZE];
    char fragmentSource[3 * HYSHADER_PATH_SIZE];
};

// One stage's cache file read into the buffer, made by cgc first when it is missing and cache
// writing is on. Its length; -1 missing with writing off; -2 when cgc failed.
int32_t StageText(CachePass& pass, const jbShaderOptions& o, int fragment)
{
    const jbShaderKey key = jbMakeShaderKey(&o);
    // Room for the directory, base name and extension, plus 48 bytes for the slash, the
    // underscore, 32 hex digits and the terminator, 35 in all.
    char name[3 * HYSHADER_PATH_SIZE + 48];
    HyShaderCachePath(name, sizeof name, key.w, fragment ? g.fragmentExt : g.vertexExt);
    int32_t length = pass.force ? -1 : ReadCacheFile(name, &pass.buffer, &pass.capacity);
    if (length >= 0 || !g.cacheWriting) {
        return length;
    }
    const char* source = fragment ? pass.fragmentSource : pass.vertexSource;
    if (Cmd_Run(jbMakeCgcArguments(&o, fragment, name, source, g.sourceDir, kCompiler)) != 0) {
        return -2;
    }
    length = ReadCacheFile(name, &pass.buffer, &pass.capacity);
    // A compiler that reports success but leaves no readable file counts as failed, not as
    // missing. Returning -1 here would send the variant to GLSL instead of stopping the pass.
    return length >= 0 ? length : -2;
}

// The first pending variant from its cache files; a variant without them, or whose fragment
// program GL rejects, goes the GLSL way. 0, or -1 when the pass must stop.
int32_t CacheOne(CachePass& pass, const jbShaderOptions& o)
{
    // Only -1, a missing file with writing off, leads to GLSL. A cgc failure stops the pass, which
    // leaves the variant pending.
    int32_t length = StageText(pass, o, 0);
    if (length == -1) {
        CompileGlsl(true);
        return 0;
    }
    if (length < 0) {
        return -1;
    }
    const GLuint vp = LoadArbProgram(GL_VERTEX_PROGRAM_ARB, pass.buffer, length);
    // Unlike a rejected fragment program, a rejected vertex program stops the pass instead of
    // falling back to GLSL.
    if (!vp) {
        return -1;
    }
    length = StageText(pass, o, 1);
    if (length < 0) {
        // The vertex program is not entered in the table yet, so each way out from here until
        // jbSetShaderProgram has to delete it.
        DeleteArbProgram(vp);
        if (length == -1) {
            CompileGlsl(true);
            return 0;
        }
        return -1;
    }
    const GLuint fp = LoadArbProgram(GL_FRAGMENT_PROGRAM_ARB, pass.buffer, length);
    if (!fp) {
        DeleteArbProgram(vp);
        CompileGlsl(true);
        return 0;
    }
    // The leading 2 is the entry's kind for a pair of ARB programs; a GLSL program object is
    // entered as kind 1.
    const jbShaderProgramDesc desc = {2, 0, vp, fp};
    jbSetShaderProgram(&desc, &o);
    // One empty draw with both programs bound, so the driver finishes them now.
    Ext().glUseProgramObjectARB(0);
    glEnable(GL_VERTEX_PROGRAM_ARB);
    glEnable(GL_FRAGMENT_PROGRAM_ARB);
    glBegin(GL_POLYGON);
    glEnd();
    glDisable(GL_VERTEX_PROGRAM_ARB);
    glDisable(GL_FRAGMENT_PROGRAM_ARB);
    return 0;
}

} // namespace

// ---- settings ---------------------------------------------------------------------------------------

void HySetShaderPaths(const char* sourceDir, const char* cacheDir, const char* baseName, const char* vertexExt,
                      const char* fragmentExt)
{
    CopySetting(g.sourceDir, sourceDir);
    CopySetting(g.cacheDir, cacheDir);
    CopySetting(g.baseName, baseName);
    CopySetting(g.vertexExt, vertexExt);
    CopySetting(g.fragmentExt, fragmentExt);
}

const char* HyGetShaderSourceDir() { return g.sourceDir; }
const char* HyGetShaderCacheDir() { return g.cacheDir; }
const char* HyGetShaderBaseName() { return g.baseName; }
const char* HyGetShaderVertexExt() { return g.vertexExt; }
const char* HyGetShaderFragmentExt() { return g.fragmentExt; }

int32_t HySetShaderPrecompiled(int32_t on)
{
    g.precompiled = on;
    return 1;
}
int32_t HyGetShaderPrecompiled() { return g.precompiled; }

int32_t HySetShaderCacheWriting(const void* flag)
{
    g.cacheWriting = flag;
    return 1;
}
const void* HyGetShaderCacheWriting() { return g.cacheWriting; }

int32_t HySetShaderDeferred(int32_t on)
{
    g.deferred = on;
    // The link is told at the moment of the change only. Installing links later with
    // HySetShaderLinks does not pass on a value set before.
    if (g.links.setDeferred) {
        g.links.setDeferred(on);
    }
    return 1;
}
int32_t HyGetShaderDeferred() { return g.deferred; }

void HyShaderCachePath(char* out, size_t size, const uint32_t key[4], const char* extension)
{
    // The key words are written from last to first, eight hex digits each. With the default
    // settings, key {1, 2, 3, 4} and ".vert" give
    // ../compiledshader/jbstdshader_00000004000000030000000200000001.vert.
    std::snprintf(out, size, "%s/%s_%08x%08x%08x%08x%s", g.cacheDir, g.baseName, key[3], key[2], key[1], key[0],
                  extension);
}

// ---- sources, variant table and store -------------------------------------------------------------------

int32_t HySetShaderSources(const char* vertex, int32_t vertexLength, const char* fragment, int32_t fragmentLength)
{
    // The old sources go before the arguments are checked, so a refused call leaves none set. For
    // the same reason the texts passed in must not be the cache's own copies.
    HyFreeShaderSources();
    if (!vertex || !fragment || vertexLength < 0 || fragmentLength < 0) {
        return 0;
    }
    g.vertex = CopyText(vertex, vertexLength);
    g.fragment = CopyText(fragment, fragmentLength);
    g.work =
        static_cast<char*>(VqHeapAlloc(static_cast<uint32_t>(jbShaderSourceBufferSize(vertexLength, fragmentLength))));
    // All three blocks or none: a partial set is freed again, and the core is given the sources
    // only when the set is complete.
    if (!g.vertex || !g.fragment || !g.work) {
        HyFreeShaderSources();
        return 0;
    }
    g.vertexLength = vertexLength;
    g.fragmentLength = fragmentLength;
    jbSetShaderSources(g.work, g.vertex, g.fragment, vertexLength, fragmentLength);
    return 0;
}

int32_t HyFreeShaderSources()
{
    // The core has to let go of the texts before their blocks are freed.
    jbClearShaderSources();
    FreeBlock(&g.vertex);
    FreeBlock(&g.fragment);
    FreeBlock(&g.work);
    g.vertexLength = g.fragmentLength = 0;
    return 0;
}

int32_t HySetShaderVariantTable(const HyShaderVariantPair* pairs)
{
    if (!pairs) {
        return 0;
    }
    // The table is kept by pointer, so it must stay alive while it is set. It must also end with a
    // pair of two 0xFFFFFFFF words, the only thing that stops the loop in HyRegisterObjectShaders.
    g.variants = pairs;
    return 1;
}

const HyShaderVariantPair* HyGetShaderVariantTable() { return g.variants; }
const HyShaderVariantPair* HyDefaultShaderVariantTable() { return kDefaultVariants; }

int32_t HyAllocShaderVariants(const jbShaderProfile* profile, int32_t capacity)
{
    HyFreeShaderVariants();
    g.store = capacity > 0 ? VqHeapAlloc(static_cast<uint32_t>(jbShaderTableMemorySize(capacity))) : nullptr;
    // Without a store, whether capacity was not positive or the heap was full, the core gets a
    // capacity of 0 that matches the null block.
    jbInitShaderTable(profile, g.store, g.store ? capacity : 0);
    return 0;
}

int32_t HyFreeShaderVariants()
{
    if (!g.store) {
        return 0;
    }
    // Programs are deleted while the table that lists them still exists; after the detach below
    // their names could no longer be found.
    jbDeleteShaderPrograms();
    jbResetPendingShaders();
    // The core forgets the block before it goes.
    jbInitShaderTable(jbGetShaderProfile(), nullptr, 0);
    VqHeapFree(g.store);
    g.store = nullptr;
    return 0;
}

// ---- registering and building ----------------------------------------------------------------------------

int32_t HyRegisterObjectShaders(const jbModel* object)
{
    // The entry count tells whether this object brought anything new. If all its variants were
    // already in the table, no build is started.
    const int32_t before = jbShaderEntryCount();
    for (const HyShaderVariantPair* p = g.variants; p->state != 0xFFFFFFFFu || p->option != 0xFFFFFFFFu; ++p) {
        // Bit 1 of the option is kept only for objects with flag 0x10. For the others {0x00000000,
        // 2} becomes {0x00000000, 0}, the same request as the pair before it.
        const uint32_t option = (object->flags & 0x10) ? p->option : p->option & ~2u;
        jbRequestModelShaders(object, p->state, option);
    }
    if (g.deferred || jbShaderEntryCount() == before) {
        return 1;
    }
    if (g.precompiled) {
        HyCompileCachedShaders(0, 1);
    } else {
        CompileGlsl(false);
    }
    return 1;
}

int32_t HyCompileShaderProgram()
{
    if (g.precompiled) {
        return HyCompileCachedShaders(0, 1);
    }
    return CompileGlsl(false);
}

int32_t HyCompileNextShader()
{
    // Returns 0 when nothing is pending, the same as after a successful build, so a caller looping
    // over builds should watch jbPendingShaderCount.
    if (jbPendingShaderCount() <= 0) {
        return 0;
    }
    if (g.precompiled) {
        return HyCompileCachedShaders(0, 0);
    }
    return CompileGlsl(true);
}

int32_t HyCompileCachedShaders(int32_t force, int32_t all)
{
    CachePass pass;
    pass.force = force != 0;
    pass.capacity = kReadBufferSize;
    pass.buffer = static_cast<char*>(VqHeapAlloc(kReadBufferSize));
    if (!pass.buffer) {
        return -1;
    }
    // Only the last part of the path is created; its parent must exist. A failure shows up later,
    // when cgc cannot write its output.
    if (g.cacheWriting) {
        mkdir(g.cacheDir, 0755); // an existing directory is fine
    }
    std::snprintf(pass.vertexSource, sizeof pass.vertexSource, "%s/%s%s", g.sourceDir, g.baseName, g.vertexExt);
    std::snprintf(pass.fragmentSource, sizeof pass.fragmentSource, "%s/%s%s", g.sourceDir, g.baseName, g.fragmentExt);

    // Each variant pending now is tried once: one that stays pending is not tried again in this pass.
    int32_t attempts = all ? jbPendingShaderCount() : 1;
    int32_t result = 0;
    jbShaderOptions o;
    // The count taken beforehand bounds the loop, since a variant that fails to leave the pending
    // list would otherwise be returned again without end.
    for (; attempts > 0 && jbGetNextPendingShader(&o) > 0; --attempts) {
        // One stopped variant ends the whole pass, and those behind it stay pending for a later
        // call.
        if (CacheOne(pass, o) < 0) {
            result = -1;
            break;
        }
    }
    FreeBlock(&pass.buffer);
    return result;
}

// ---- the animation runtime's side ----------------------------------------------------------------------

void HySetShaderLinks(const HyShaderLinks* links) { g.links = links ? *links : HyShaderLinks{}; }
const HyShaderLinks& HyGetShaderLinks() { return g.links; }

int32_t HyPublishStdShaderData()
{
    if (!g.work || !g.vertex || !g.fragment || g.vertexLength <= 0 || g.fragmentLength <= 0) {
        return 0;
    }
    // Static, so the address given to publish stays valid after the return. The texts it points to
    // are the cache's own blocks: once HyFreeShaderSources runs, the record must not be used until
    // it is published again.
    static HyStdShaderData record;
    record = {g.work, g.vertex, g.fragment, g.vertexLength, g.fragmentLength};
    if (g.links.publish) {
        g.links.publish(HY_STD_SHADER_DATA_NAME, &record);
    }
    return 1;
}

void HyWithdrawStdShaderData()
{
    if (g.links.withdraw) {
        g.links.withdraw(HY_STD_SHADER_DATA_NAME);
    }
}
