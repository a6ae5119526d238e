// jbshader.h -- shader variants of the standard shader: the option record and its 128-bit key, the
// switch preamble and cgc command lines, the variant table with its GL build, and the per-draw
// binding with uniform upload
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "graphicscore/jbmesh.h"

// ==== options, keys, preamble =========================================================================

// 41 switches that fully describe a variant; all zero is the default (unlit, untextured).
struct jbShaderOptions {
    int32_t lighting;             // 0-1
    int32_t specular;             // 0-1
    int32_t twoSidedLighting;     // 0-1
    int32_t numFragParallelLight; // 0-3
    int32_t numFragPointLight;    // 0-3
    int32_t normalMap;            // 0 none, 1, 2 (second kind)
    int32_t texBase;
    int32_t numDecal; // 0-3
    int32_t texSpecular;
    int32_t texShininess;
    int32_t texDualParaboloid;
    int32_t texEnvMask;
    int32_t texModulate;
    int32_t texAdd;
    int32_t texOpacity;
    int32_t texUser[8];
    int32_t numShadow; // 0-2
    int32_t sampler2D1, sampler2D2, sampler3D1, sampler3D2, samplerCube1, samplerCube2;
    int32_t texcoord[8];        // -3..4: 0-3 a vertex coordinate set, -1 environment map, -2 projection
    int32_t userProfile;        // 0-63
    int32_t userProfileDrawObj; // 0-127
    int32_t vertexBlend;        // 0-7 palette matrices blended per vertex
};
static_assert(sizeof(jbShaderOptions) == 41 * 4);

// Bits 0-31 in w[0] ... 96-127 in w[3]; ordered as the 16-byte little-endian string of the words.
struct jbShaderKey {
    uint32_t w[4];
};

// Sixteen values that hold for every variant of the running system.
struct jbShaderProfile {
    int32_t normalizeVtxNormal, rescaleNormal, maxParallelLight, maxPointLight, maxSpotLight, lightAmbient;
    int32_t pointLightDistAtten, spotLightDistAtten, fogModel, distanceFog, fragFog, maxUserUniform;
    int32_t halfFloat, noScaleEnvelope, vtxSpecular, calcVtxBinormal;
};
static_assert(sizeof(jbShaderProfile) == 64);

inline constexpr size_t kJbPreambleSize = 3000;
inline constexpr int kJbMaxUserUniforms = 256;

void jbDefaultShaderOptions(jbShaderOptions* o);
// 0, or -1 (and the default options) for a material entry of neither kind.
int jbShaderOptionsFromMaterial(jbShaderOptions* o, const jbMaterialEntry* material, const jbMeshEntry* mesh,
                                uint32_t low, uint32_t high);
int jbShaderOptionsFromMaterialB(jbShaderOptions* o, const jbMaterialEntry* material, const jbMeshEntry* mesh,
                                 uint32_t low, uint32_t high);
void jbSetShaderExtraProfile(int32_t on); // on by default
jbShaderKey jbMakeShaderKey(const jbShaderOptions* o);
void jbUnpackShaderKey(jbShaderOptions* o, uint32_t w0, uint32_t w1, uint32_t w2, uint32_t w3);
int jbCompareShaderKeys(const jbShaderKey* a, const jbShaderKey* b); // <0, 0, >0

// Switch text into a buffer of kJbPreambleSize bytes. Preamble form (command form 0): "#define"
// lines padded with spaces to exactly 3000 bytes ending in a newline, no terminating zero; command
// form: "-D" arguments ending in a zero byte. Returns the end of the switch text.
char* jbWriteShaderDefines(char* buffer, const jbShaderOptions* o, int commandForm);
char* jbMakeShaderPreamble(char* buffer, const jbShaderOptions* o);

// The cgc command line into a buffer of size bytes; its length, or -1 when it does not fit.
int jbMakeCgcVertexCommand(char* buffer, size_t size, const jbShaderOptions* o, const char* output, const char* source,
                           const char* include);
int jbMakeCgcFragmentCommand(char* buffer, size_t size, const jbShaderOptions* o, const char* output,
                             const char* source, const char* include);
int jbMakeCgcVertexCommandWith(char* buffer, size_t size, const jbShaderOptions* o, const char* output,
                               const char* source, const char* include, const char* compiler);
int jbMakeCgcFragmentCommandWith(char* buffer, size_t size, const jbShaderOptions* o, const char* output,
                                 const char* source, const char* include, const char* compiler);
// The same command as separate arguments, for the command runner (no shell).
std::vector<std::string> jbMakeCgcArguments(const jbShaderOptions* o, int fragment, const char* output,
                                            const char* source, const char* include, const char* compiler);

// ==== variant table ===================================================================================

inline constexpr int kJbShaderUniforms = 57;

struct jbShaderEntry {
    uint32_t key[4];
    int32_t kind; // 0 pending, 1 GL program object, 2 ARB vertex and fragment programs, 3 built at first use
    uint32_t program;
    uint32_t vertexProgram;
    uint32_t fragmentProgram;
    int32_t uniforms[kJbShaderUniforms]; // kind 1: locations, -1 where the program lacks the name
};
static_assert(sizeof(jbShaderEntry) == 260);

struct jbShaderProgramDesc {
    int32_t kind;
    uint32_t program;
    uint32_t vertexProgram;
    uint32_t fragmentProgram;
};

int32_t jbShaderTableMemorySize(int32_t n); // n x 276
void jbDefaultShaderProfile(jbShaderProfile* p);
const jbShaderProfile* jbGetShaderProfile();
// The block holds the key index (n x 16 bytes) and the entries (n x 260); it must outlive the table.
void jbInitShaderTable(const jbShaderProfile* profile, void* block, int32_t n);
void jbRegisterBuiltinShaders();
void jbResetPendingShaders();
void jbSetShaderAutoRequest(int32_t on);
int32_t jbGetShaderAutoRequest();
// On: a build of pending variants records each as compiled (kind kJbShaderAtFirstUse) and builds
// its program from the kept sources when it is first bound or looked up. A software rasteriser
// holds about a megabyte of the process's memory per linked program, and most of the variants a
// boot builds are never drawn with. Off by default.
inline constexpr int32_t kJbShaderAtFirstUse = 3;
void jbSetShaderBuildAtFirstUse(int32_t on);
int32_t jbGetShaderBuildAtFirstUse();
void jbDeleteShaderPrograms();

int32_t jbRequestShader(const jbShaderOptions* o); // entry index, or -1 for a new key in a full table
int32_t jbRequestShaderKey(uint32_t w0, uint32_t w1, uint32_t w2, uint32_t w3);
void jbRequestSimpleShader(int32_t lighting, int32_t textured, int32_t mode);
void jbRequestSimpleShaderUnlit(int32_t textured);
int32_t jbRequestModelShaders(const jbModel* model, uint32_t low, uint32_t high); // total count, or -1

int32_t jbShaderEntryCount();
int32_t jbPendingShaderCount();
int32_t jbGetShaderCounts(int32_t* compiled, int32_t* total);
int32_t jbGetNextPendingShader(jbShaderOptions* o);
void jbGetShaderOptions(jbShaderOptions* o, int32_t i);
const jbShaderEntry* jbGetShaderEntry(int32_t i); // null outside 0 .. total - 1
const jbShaderEntry* jbFindShaderKey(uint32_t w0, uint32_t w1, uint32_t w2, uint32_t w3);
const jbShaderKey* jbPendingShaderKeys();
const char* jbGetCompilingVertexText();
const char* jbGetCompilingFragmentText();
// The object of the last build's variant that failed with nothing to fall back to (deleted by the
// next build), by the code the build returned: -1 vertex shader, -2 fragment shader, -3 program.
uint32_t jbGetFailedVertexShader();
uint32_t jbGetFailedFragmentShader();
uint32_t jbGetFailedShaderProgram();

int32_t jbShaderSourceBufferSize(int32_t vertexLength, int32_t fragmentLength); // v + f + 6002
void jbSetShaderSources(char* buffer, const char* vertex, const char* fragment, int32_t vertexLength,
                        int32_t fragmentLength);
void jbClearShaderSources();
int jbHasShaderSources();
// GL build of every pending entry (the next one only). A variant that fails borrows the program of
// a reduced variant; one with nothing to borrow stays pending behind the others, and the build
// returns its code (-1, -2 or -3, the last such variant's), else 0.
int jbCompilePendingShaders(char* buffer, const char* vertex, int32_t vertexLength, const char* fragment,
                            int32_t fragmentLength);
int jbCompileNextPendingShader(char* buffer, const char* vertex, int32_t vertexLength, const char* fragment,
                               int32_t fragmentLength);
void jbSetShaderProgram(const jbShaderProgramDesc* desc, const jbShaderOptions* o);
void jbBindShaderAttribLocations(uint32_t program);

// ==== binding =========================================================================================

void jbBindMaterialShader(jbDrawContext* ctx);
void jbBindSimpleShader(int32_t lighting, int32_t textured, int32_t mode);
void jbBindSimpleShaderUnlit(int32_t textured);
void jbBindScreenShader();
void jbBindDefaultShader();
// matrices[palette[m]] for m < count (at most 16) with their normal matrices, to the current variant.
void jbUploadMatrixPalette(const jbMatrix* matrices, const uint16_t* palette, int32_t count);
void jbSetUserUniform(int32_t i, float x, float y, float z, float w);
// The four values of user uniform slot i; null outside 0-255.
const float* jbGetUserUniform(int32_t i);
void jbUploadUserUniforms();
void jbShowShaderKeyColour(jbDrawContext* ctx);
const jbShaderEntry* jbGetCurrentShaderEntry();
