// hyshader.h -- the shader program cache: the standard shader's sources and file settings, the
// variants each loaded object registers, and turning pending variants into GL programs, by GLSL
// compiles at run time or from the programs cgc wrote into the cache directory
#pragma once

#include <cstddef>
#include <cstdint>

struct jbModel;
struct jbShaderProfile;

constexpr int HYSHADER_PATH_SIZE = 260; // every path setting keeps at most 259 characters

// Settings (the defaults: "../shader", "../compiledshader", "jbstdshader", ".vert", ".frag").
void HySetShaderPaths(const char* sourceDir, const char* cacheDir, const char* baseName, const char* vertexExt,
                      const char* fragmentExt);
const char* HyGetShaderSourceDir();
const char* HyGetShaderCacheDir();
const char* HyGetShaderBaseName();
const char* HyGetShaderVertexExt();
const char* HyGetShaderFragmentExt();
int32_t HySetShaderPrecompiled(int32_t on); // 1
int32_t HyGetShaderPrecompiled();
int32_t HySetShaderCacheWriting(const void* flag); // non-null: run cgc for missing cache files; 1
const void* HyGetShaderCacheWriting();
int32_t HySetShaderDeferred(int32_t on); // also the animation runtime's copy (HyShaderLinks); 1
int32_t HyGetShaderDeferred();
// The cache file of a variant key (words least significant first) with the extension:
// "<cache dir>/<base name>_<32 hex digits, most significant word first><extension>".
void HyShaderCachePath(char* out, size_t size, const uint32_t key[4], const char* extension);

// Copies of both sources and a new work block; 0.
int32_t HySetShaderSources(const char* vertex, int32_t vertexLength, const char* fragment, int32_t fragmentLength);
int32_t HyFreeShaderSources(); // 0

// The (state word, option word) pairs registered for every object, ending with (-1, -1).
struct HyShaderVariantPair {
    uint32_t state;
    uint32_t option;
};
int32_t HySetShaderVariantTable(const HyShaderVariantPair* pairs); // 0 for null (unchanged), else 1
const HyShaderVariantPair* HyGetShaderVariantTable();
// The default table: 38 pairs, then (-1, -1).
const HyShaderVariantPair* HyDefaultShaderVariantTable();

// A variant store of capacity entries on the main heap handed to the graphics core; 0.
int32_t HyAllocShaderVariants(const jbShaderProfile* profile, int32_t capacity);
// Deletes the compiled programs, drops pending variants and frees the store; 0.
int32_t HyFreeShaderVariants();

// Registers the object's variants for every pair of the table; compiles the new ones at once unless
// building is deferred. 1.
int32_t HyRegisterObjectShaders(const jbModel* object);
// Every pending variant; the graphics core's result (>= 0), -1 (precompiled pass failed) or the
// negative code of a failed GLSL compile (-1 vertex, -2 fragment, -3 link), after which the
// pending variants are dropped.
int32_t HyCompileShaderProgram();
// One pending variant (the game's shader manager calls it once per frame); 0 when none is pending.
int32_t HyCompileNextShader();
// The cache path: force ignores existing cache files; all goes on past the first variant. 0 or -1.
int32_t HyCompileCachedShaders(int32_t force, int32_t all);

// What the animation runtime is told: its copy of the deferred flag and the standard-shader record
// in its named data. The runtime sits above this layer and fills these at its start-up.
struct HyStdShaderData {
    char* work;
    char* vertex;
    char* fragment;
    int32_t vertexLength;
    int32_t fragmentLength;
};
static_assert(sizeof(HyStdShaderData) == 20);
constexpr const char* HY_STD_SHADER_DATA_NAME = "STD_SHADER_DATA_BUFF";
struct HyShaderLinks {
    void (*setDeferred)(int32_t on);
    int32_t (*publish)(const char* name, const HyStdShaderData* data); // named data
    void (*withdraw)(const char* name);
};
void HySetShaderLinks(const HyShaderLinks* links); // null: none
const HyShaderLinks& HyGetShaderLinks();
// Publishes the record under HY_STD_SHADER_DATA_NAME; 0 when a part is missing, else 1.
int32_t HyPublishStdShaderData();
void HyWithdrawStdShaderData();
