// animshader.cpp -- standard-shader directory, loader, variant table and the built-elsewhere switch
#include "anim/objects/animshader.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "anim/core/registry.h"
#include "graphicscore/jbshader.h"

namespace {

// Larger than the 260-byte path buffers, so a directory that fits here can still be too long for a
// path; MakePath checks for that.
char g_directory[288] = "";

const AnimShaderVariant kInitialTable[] = {{0x10000, 0}, {0x10000, 2}, {-1, -1}};
const AnimShaderVariant* g_table = kInitialTable;
int32_t g_builtElsewhere = 0;

// Both fields must be -1; an entry with -1 in one of them is still a variant.
bool IsEnd(const AnimShaderVariant& v) { return v.flags == -1 && v.second == -1; }

// The whole file in a process-heap buffer; null when it cannot be read.
char* ReadWhole(const char* path, int32_t* size)
{
    FILE* f = std::fopen(path, "rb");
    if (!f) {
        return nullptr;
    }
    char* buffer = nullptr;
    long n = -1;
    // Refuses files of 16 MiB or more, which also keeps the size within int32_t.
    if (std::fseek(f, 0, SEEK_END) == 0 && (n = std::ftell(f)) >= 0 && n < 0x1000000 &&
        std::fseek(f, 0, SEEK_SET) == 0) {
        // The extra byte holds the terminator and keeps the request above zero for an empty file.
        buffer = static_cast<char*>(std::malloc(size_t(n) + 1));
        if (buffer && std::fread(buffer, 1, size_t(n), f) != size_t(n)) {
            std::free(buffer);
            buffer = nullptr;
        }
    }
    std::fclose(f);
    if (buffer) {
        buffer[n] = '\0';
        *size = int32_t(n);
    }
    return buffer;
}

bool MakePath(char (&out)[260], const char* name)
{
    // snprintf returns the full length even when it cuts the text, so 260 or more means the path
    // did not fit. No separator is added: the directory must end with its own.
    return std::snprintf(out, sizeof out, "%s%s", g_directory, name) < int(sizeof out);
}

} // namespace

void AnimShader_SetDirectory(const char* text)
{
    // Null clears the directory; text beyond 287 characters is cut.
    std::snprintf(g_directory, sizeof g_directory, "%s", text ? text : "");
}

const char* AnimShader_GetDirectory() { return g_directory; }

int32_t AnimShader_LoadStd()
{
    char vertexPath[260], fragmentPath[260];
    if (!MakePath(vertexPath, "jbstdshader.vert") || !MakePath(fragmentPath, "jbstdshader.frag")) {
        return -1;
    }
    int32_t vertexSize = 0, fragmentSize = 0;
    char* vertex = ReadWhole(vertexPath, &vertexSize);
    // Each step runs only if the one before gave a buffer, so a failure falls through to result -1
    // and to the frees, which accept null.
    char* fragment = vertex ? ReadWhole(fragmentPath, &fragmentSize) : nullptr;
    char* work = fragment ? static_cast<char*>(std::malloc(size_t(jbShaderSourceBufferSize(vertexSize, fragmentSize))))
                          : nullptr;
    // The failed GL object of a build stays with the graphics core, which deletes it at its next build.
    const int32_t result = work ? jbCompilePendingShaders(work, vertex, vertexSize, fragment, fragmentSize) : -1;
    std::free(work);
    std::free(fragment);
    std::free(vertex);
    return result >= 0 ? 1 : -1;
}

int32_t AnimStdShader_SetVariantTable(const AnimShaderVariant* table)
{
    if (!table) {
        return 0;
    }
    for (int32_t i = 0; !IsEnd(table[i]); ++i) {
        // Allows ANIMSHADER_MAX_VARIANTS entries plus the end marker and reads no further. A
        // refused table leaves the current one in place.
        if (i + 1 > ANIMSHADER_MAX_VARIANTS) {
            return 0;
        }
    }
    // Keeps the pointer, not a copy, so the table must outlive its use here.
    g_table = table;
    return 1;
}

const AnimShaderVariant* AnimStdShader_GetVariantTable() { return g_table; }

int32_t AnimStdShader_BuildVariants(const jbModel* model)
{
    if (!model) {
        return -1;
    }
    int32_t last = -1;
    for (const AnimShaderVariant* v = g_table; !IsEnd(*v); ++v) {
        const int32_t r = jbRequestModelShaders(model, uint32_t(v->flags), uint32_t(v->second));
        // A result of 0 or less does not stop the loop. Results 5 and then 0 return 5; with no
        // positive result the function returns -1.
        if (r > 0) {
            last = r;
        }
    }
    return last;
}

void AnimStdShader_SetBuiltElsewhere(int32_t on) { g_builtElsewhere = on; }
int32_t AnimStdShader_IsBuiltElsewhere() { return g_builtElsewhere; }

void AnimStdShader_RebuildFromNamedData()
{
    if (g_builtElsewhere) {
        return;
    }
    const auto* w = static_cast<const uintptr_t*>(AnimTable_FindNamed("STD_SHADER_DATA_BUFF", nullptr, nullptr));
    // Without the named data nothing is built. The buffers belong to that data, so unlike in
    // AnimShader_LoadStd nothing is freed.
    if (w) {
        // Words: work area, vertex source, fragment source, vertex size, fragment size.
        jbCompilePendingShaders(reinterpret_cast<char*>(w[0]), reinterpret_cast<const char*>(w[1]), int32_t(w[3]),
                                reinterpret_cast<const char*>(w[2]), int32_t(w[4]));
    }
}
