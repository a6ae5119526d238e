// jbmesh.h -- the drawable records of a model (material, mesh and primitive-set tables, vertex
// streams, index lists, tuple meshes, draw groups and entries), the draw context the material
// hook reads, binding and drawing them through GL, the model draw loops and their statistics,
// and the check of a model's records before first use
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphicscore/jbmatrix.h"
#include "graphicscore/jbnode.h"

// ==== table entries ===================================================================================

// Kind 1 or 2 (plus 4): the record is a jbTexEnvMaterial or a jbShaderMaterial.
struct jbMaterialEntry {
    uint32_t kind;
    void* data;
};
// Bit 0: a jbMesh (bit 4 as well: its data lives in its array buffer); bits 16-23: a jbTupleMesh.
struct jbMeshEntry {
    uint32_t kind;
    void* data;
};
// Bit 0: a jbPrimSet (bit 1 as well: its indices live in its element buffer); 0x10000 ...
// 0x100000: tuple primitive lists.
struct jbPrimSetEntry {
    uint32_t kind;
    void* data;
};
static_assert(sizeof(jbMaterialEntry) == 8 && sizeof(jbMeshEntry) == 8 && sizeof(jbPrimSetEntry) == 8);

inline constexpr uint32_t kJbEntryMaterialTexEnv = 0x1;
inline constexpr uint32_t kJbEntryMaterialShader = 0x2;
inline constexpr uint32_t kJbEntryMaterialExtra = 0x4;
inline constexpr uint32_t kJbEntryMesh = 0x1;
inline constexpr uint32_t kJbEntryMeshInBuffer = 0x10;
inline constexpr uint32_t kJbEntryTupleMeshMask = 0xFF0000;
inline constexpr uint32_t kJbEntryPrimSet = 0x1;
inline constexpr uint32_t kJbEntryPrimSetInBuffer = 0x2;
inline constexpr uint32_t kJbEntryTupleStripsCW = 0x10000;
inline constexpr uint32_t kJbEntryTupleStrips = 0x20000;
inline constexpr uint32_t kJbEntryTupleTriangles = 0x40000;
inline constexpr uint32_t kJbEntryTupleQuads = 0x80000;
inline constexpr uint32_t kJbEntryTupleTriQuads = 0x100000;

// ==== array-form meshes ===============================================================================

// Stream kinds (one bit per stream) and mesh flags.
inline constexpr uint32_t kJbStreamPosition = 0x001;
inline constexpr uint32_t kJbStreamWeights = 0x002; // generic attribute 1 (jbglaWeight), normalised
inline constexpr uint32_t kJbStreamIndices = 0x004; // generic attribute 5 (jbglaMtxIdx)
inline constexpr uint32_t kJbStreamNormal = 0x008;
inline constexpr uint32_t kJbStreamColor = 0x010;
inline constexpr uint32_t kJbStreamSecondary = 0x020;
inline constexpr uint32_t kJbStreamTangent = 0x040;   // generic attribute 6 (jbglaTangent)
inline constexpr uint32_t kJbStreamBinormal = 0x080;  // generic attribute 7 (jbglaBinormal)
inline constexpr uint32_t kJbStreamTexCoord0 = 0x100; // ... 0x800 for unit 3
inline constexpr uint32_t kJbMeshConstantFrame = 0x40000000;
inline constexpr uint32_t kJbMeshTangentNegX = 0x10000000;

inline constexpr int kJbAttribWeight = 1;
inline constexpr int kJbAttribMtxIdx = 5;
inline constexpr int kJbAttribTangent = 6;
inline constexpr int kJbAttribBinormal = 7;
inline constexpr int kJbMaxPalette = 16;

// One stream: its own tightly packed array; offset is a buffer offset (mesh entry bit 4) or an address.
struct jbVertexStream {
    uint32_t kind;
    int32_t components;
    uint32_t type;  // GL_BYTE, GL_UNSIGNED_BYTE, GL_SHORT or GL_FLOAT
    int32_t stride; // bytes per vertex
    uint32_t offset;
};
static_assert(sizeof(jbVertexStream) == 20);

struct jbMesh {
    uint32_t flags;
    int32_t vertexCount;
    int32_t streamCount;
    jbVertexStream* streams;
    int32_t dataSize;
    void* data;
    int32_t paletteCount; // at most 16
    uint16_t* palette;    // skin-matrix slots
    uint32_t arrayBuffer; // GL buffer name, 0 none
};
static_assert(sizeof(jbMesh) == 36);

// Index lists over one jbMesh; offsets are element-buffer offsets (entry bit 1) or addresses.
struct jbPrimSet {
    uint32_t mode;
    int32_t* counts;
    uint32_t indexType;
    uint32_t* offsets;
    int32_t listCount;
    int32_t indexDataSize;
    void* indexData;
    uint32_t elementBuffer;
};
static_assert(sizeof(jbPrimSet) == 32);

// ==== tuple-form meshes ===============================================================================

struct jbTupleArray {
    int32_t kind;
    int32_t count;
    int32_t elementSize;
    void* data; // null: absent
};
struct jbTupleMesh {
    jbTupleArray arrays[4];
};
struct jbTupleStrips {
    uint32_t reserved;
    int32_t tupleSize;
    int32_t stripCount;
    uint16_t* lengths;
    uint16_t* tuples;
};
struct jbTupleTriangles {
    uint32_t reserved;
    int32_t tupleSize;
    int32_t count;
    uint16_t* tuples;
};
using jbTupleQuads = jbTupleTriangles;
struct jbTupleTriQuads {
    uint32_t reserved;
    int32_t tupleSize;
    int32_t triangleCount;
    uint16_t* triangles;
    int32_t quadCount;
    uint16_t* quads;
};

// ==== draw groups =====================================================================================

inline constexpr uint32_t kJbGroupPassMask = 0x7;
inline constexpr uint32_t kJbGroupRigid = 0x100;   // each entry drawn with its skin matrix as modelview
inline constexpr uint32_t kJbGroupSkinned = 0x200; // skinned vertices, identity modelview
inline constexpr uint32_t kJbGroupMaskAll = 0x80000000;

// Twelve words; drawing reads words 4-8, bounds and culling words 0-3.
struct jbDrawEntry {
    float bound[4]; // centre x, y, z, radius
    int32_t node;
    int32_t skinSlot;
    int32_t material;
    int32_t mesh;
    int32_t primSet;
    uint32_t reader[3];
};
static_assert(sizeof(jbDrawEntry) == 48);

struct jbDrawGroup {
    uint32_t flags;
    int32_t entryCount;
    jbDrawEntry* entries;
    int32_t secondCount;
    uint32_t* second;
};
static_assert(sizeof(jbDrawGroup) == 20);

// Head of a deform copy (the per-instance copy of a skinned model's meshes): its mesh table has
// one entry per mesh of the model.
struct jbDeformCopy {
    uint32_t flags;
    const jbModel* model;
    int32_t size;
    jbMeshEntry* meshes;
};

// ==== draw context ====================================================================================

// Filled by the draw loops before each hook call; read by the material hook.
struct jbDrawContext {
    int32_t materialIndex;
    int32_t currentMaterial; // last entry drawn in this loop call; -1 at the start of every call
    int32_t meshIndex;
    int32_t currentMesh;
    int32_t nodeIndex;
    int32_t entryIndex;
    int32_t groupIndex;
    const jbMaterialEntry* materialEntry;
    const jbMeshEntry* meshEntry;
    const jbModel* model;
    const jbMatrix* skinMatrices;
    const uint32_t* nodeDrawFlags;
    uint32_t groupMask;
    uint32_t drawFlagsLow;
    uint32_t drawFlagsHigh;
    int32_t passNumber;
    int32_t repeatFlag; // the hook sets it to have the entry drawn again
};

jbDrawContext* jbGetDrawContext();

// Draw flags low (bits the mesh drawing reads).
inline constexpr uint32_t kJbDrawNothing = 0x1;
inline constexpr uint32_t kJbDrawDebugLines = 0x300;
inline constexpr uint32_t kJbDrawDebugColorMask = 0x7000;
inline constexpr uint32_t kJbDrawDebugWire = 0x1000;
inline constexpr uint32_t kJbDrawDebugPerList = 0x3000;
// Draw flags high.
inline constexpr uint32_t kJbDrawShaderSkinning = 0x2;

// ==== binding and drawing =============================================================================

void jbBindMesh(const jbMeshEntry* entry, uint32_t low, uint32_t high);
void jbBindMeshPlain(const jbMeshEntry* entry, uint32_t low, uint32_t high);
void jbDrawPrimSet(const jbPrimSetEntry* entry, uint32_t low, uint32_t high);

// ==== draw loops ======================================================================================

void jbDrawModelMeshes(const jbModel* model, const jbMatrix* skin, const uint32_t* nodeFlags, uint32_t mask,
                       uint32_t low, uint32_t high);
void jbDrawModelMeshesMulti(const jbModel* model, const jbMatrix* const* sets, const uint32_t* const* nodeFlags,
                            uint32_t mask, uint32_t low, uint32_t high, int count);
void jbDrawModelMeshesAt(const jbModel* model, const jbMatrix* modelviews, const uint32_t* const* nodeFlags,
                         uint32_t mask, uint32_t low, uint32_t high, int count);
void jbDrawModelMeshesStatic(const jbModel* model, const jbMatrix* modelview, const uint32_t* nodeFlags, uint32_t mask,
                             uint32_t low, uint32_t high);
void jbDrawDeformCopy(const jbDeformCopy* copy, const jbMatrix* modelview, const uint32_t* nodeFlags, uint32_t mask,
                      uint32_t low, uint32_t high);
void jbDrawDeformCopies(const jbDeformCopy* const* copies, const jbMatrix* const* modelviews,
                        const uint32_t* const* nodeFlags, uint32_t mask, uint32_t low, uint32_t high, int count);

// ==== statistics ======================================================================================

struct jbDrawStats {
    int32_t models, groups, nodes, skinMatrices, vertices, primitives, entries, materials, textureStages;
};

int jbClearDrawStats(jbDrawStats* stats);
const jbModel* jbCountModelStats(jbDrawStats* content, jbDrawStats* drawn, const jbModel* model, uint32_t unused,
                                 const uint32_t* nodeFlags, uint32_t mask);
int jbCountDrawGroups(const jbModel* model, uint32_t mask);

// ==== checking a model before use =====================================================================

// Every table index of every draw entry, every palette slot, every stream against its data block
// and every index of a client-memory or element-buffer index list against the vertex count of
// the meshes drawn with it. Logs each fault and reports "Bad model data"; 0 when sound, -1 not.
// Models from files pass this once before they are drawn; the draw loops still refuse an entry
// whose table indices are out of range.
int jbCheckModel(const jbModel* model);
// The same, and every record the model points to (tables, meshes and their streams, data and
// palettes, primitive sets and their lists and indices, materials and their stages, draw-group
// entries) must lie in the size bytes at begin: a model inside a file must point only into it.
int jbCheckModelIn(const jbModel* model, const void* begin, uint32_t size);

// ==== services of the mesh debug display, processor skinning and tuple meshes ==========================

void jbDrawSkinnedImmediate(const jbMeshEntry* mesh, const jbPrimSetEntry* set, const jbMatrix* skin, uint32_t low,
                            uint32_t high);
void jbDrawMeshNormals(const jbMeshEntry* mesh, const jbPrimSetEntry* set, const jbMatrix* skin, uint32_t low,
                       uint32_t high);
void jbDrawTupleMeshNormals(const jbMeshEntry* mesh, const jbPrimSetEntry* set, const jbMatrix* skin);
void jbDrawTupleMesh(const jbMeshEntry* mesh, const jbPrimSetEntry* set, const jbMatrix* skin, uint32_t low,
                     uint32_t high);
void jbApplyWireColor();

// ==== texture lists ===================================================================================

struct jbTexListEntry {
    uint32_t name; // GL texture name; the other words belong to the texture object's record
    uint32_t words[3];
};
struct jbTexList {
    int32_t count;
    jbTexListEntry* entries; // right after the header
};
static_assert(sizeof(jbTexListEntry) == 16 && sizeof(jbTexList) == 8);

int32_t jbTexListSize(int32_t n); // n x 16 + 8
void jbInitTexList(jbTexList** list, int32_t n, void* block);
int jbSetCurrentTexList(jbTexList* list); // 1
int jbGetCurrentTexList(jbTexList** out); // 1, or -1 for a null address or no current list
// Units at or above the texture-unit limit do nothing; all return 1.
int jbBindTextureUnit(uint32_t unit, const uint32_t* name);
int jbBindTexListEntry(uint32_t unit, int32_t index);
int jbBindTexListEntryOf(uint32_t unit, jbTexList* list, int32_t index);
