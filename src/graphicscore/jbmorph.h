// jbmorph.h -- morph targets: the work copy of a model with writable arrays for what the targets
// change, rebuilding those arrays from the base and the weighted targets, weights from a motion
#pragma once

#include <cstdint>

#include "graphicscore/jbmatrix.h"
#include "graphicscore/jbmesh.h"
#include "graphicscore/jbmotion.h"

// What a target changes in one mesh. Attribute records have the layout of a vertex stream: only
// the kind (bit 31: the values are deltas) and the data pointer (the offset word) are read.
struct jbMorphMesh {
    uint32_t mask; // attribute kind bits the target changes
    uint32_t reserved;
    int32_t attributeCount;
    const jbVertexStream* attributes;
};
struct jbMorphMeshEntry {
    uint32_t flags; // 0x2: the target changes this mesh
    const jbMorphMesh* mesh;
};
struct jbMorphTarget {
    uint32_t reserved;
    const jbMorphMeshEntry* meshes; // one per mesh of the model
};
struct jbMorphSet {
    int32_t targetCount;
    const jbMorphTarget* targets;
};
static_assert(sizeof(jbMorphMesh) == 16 && sizeof(jbMorphMeshEntry) == 8 && sizeof(jbMorphTarget) == 8);

inline constexpr uint32_t kJbMorphChangesMesh = 0x2;
inline constexpr uint32_t kJbMorphDelta = 0x80000000;
// Selection mask bits beyond the ten attribute bits (0x1 position ... 0x200 texture unit 3).
inline constexpr uint32_t kJbMorphAll = 0x3FF;
inline constexpr uint32_t kJbMorphRenormalNormal = 0x400;
inline constexpr uint32_t kJbMorphRenormalTangent = 0x800;
inline constexpr uint32_t kJbMorphRenormalBinormal = 0x1000;
inline constexpr uint32_t kJbMorphOwnTables = 0x2000;
inline constexpr uint32_t kJbMorphInBuffers = 0x10000;

// The attribute kinds (stream kind bits) a selection mask selects.
uint32_t jbMorphSelectedKinds(uint32_t mask);

int32_t jbMorphCopySize(const jbModel* model, const jbMorphSet* set, uint32_t mask);
int32_t jbMakeMorphCopy(void* dst, const jbModel* model, const jbMorphSet* set, uint32_t mask);
void jbMorphApply(jbModel* work, const jbModel* model, const jbMorphSet* set, const float* weights, uint32_t mask);
void jbMorphWeightsFromMotion(float* weights, const jbMorphSet* set, const jbMotion* motion, float time);
void jbDrawMorphCopy(const jbModel* work, const jbMatrix* skin, const uint32_t* nodeFlags, uint32_t pass, uint32_t low,
                     uint32_t high);

// The blends, over arrays whose stream offsets are addresses.
void jbMorphAddVectors(float* work, const jbVertexStream* target, const jbVertexStream* base, int32_t count,
                       float weight);
void jbMorphAddComponents(void* work, const jbVertexStream* base, const jbVertexStream* target, int32_t count,
                          float weight);
void jbDecodeShortVectors(float* out, const int16_t* in, int32_t count);
void jbDecodeByteVectors(float* out, const int8_t* in, int32_t count);
void jbDecodeShortVectorsW(float* out, const int16_t* in, int32_t count);
void jbCombineFloatArrays(float* out, const float* x, float a, const float* y, float b, const int32_t* count);
