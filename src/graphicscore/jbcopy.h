// jbcopy.h -- copies of a model in one caller block: the deep copy with its table copies, the deform
// copy that processor skinning writes into, and the buffer-object upload, release and copies
//
// Every copy takes a destination that may be null: null returns the bytes the copy needs, a
// destination gets the copy and the bytes written. Both passes walk the same steps, so the two
// numbers are equal; a block must be at least the size the size pass gave for the same arguments.
#pragma once

#include <cstdint>

#include "graphicscore/jbmesh.h"
#include "graphicscore/jbnode.h"

// ---- deep copies ------------------------------------------------------------------------------------
int32_t jbModelCopySize(const jbModel* model);
int32_t jbCopyModel(void* dst, const jbModel* model); // the block's head is the new jbModel
int32_t jbCopyDrawGroups(void* dst, const jbDrawGroup* groups, int32_t count);
int32_t jbCopyPrimSets(void* dst, const jbPrimSetEntry* table, int32_t count);
int32_t jbCopyMeshes(void* dst, const jbMeshEntry* table, int32_t count);
int32_t jbCopyMaterials(void* dst, const jbMaterialEntry* table, int32_t count);

// ---- deform copies ----------------------------------------------------------------------------------
inline constexpr uint32_t kJbDeformInBuffers = 0x2; // the copy's meshes live in GL array buffers
int32_t jbDeformCopySize(const jbModel* model, uint32_t flags);
int32_t jbMakeDeformCopy(void* dst, const jbModel* model, uint32_t flags);
void jbReleaseDeformCopy(jbDeformCopy* copy);
void jbReleaseDeformCopyB(jbDeformCopy* copy);
// The per-mesh words after the copy's mesh table (owner node, or the skinning's scratch marks).
int32_t* jbDeformCopyMeshWords(const jbDeformCopy* copy);

// ---- buffer objects ---------------------------------------------------------------------------------
inline constexpr uint32_t kJbModelStreamUpload = 0x40;
inline constexpr uint32_t kJbModelIsCopy = 0x80;
inline constexpr uint32_t kJbModelMorphCopy = 0x100;
inline constexpr uint32_t kJbModelTuple = 0x10000;
inline constexpr uint32_t kJbModelOwnsBuffers = 0x1000000;
inline constexpr uint32_t kJbGpuKeepSkinned = 0x1; // skinned meshes stay in client memory
inline constexpr uint32_t kJbGpuByStream = 0x2;    // upload stream by stream

void jbUploadModel(jbModel* model, uint32_t options);
void jbReleaseModelBuffers(jbModel* model);
int32_t jbCopyModelGpuSize(const jbModel* model, uint32_t options);
int32_t jbCopyModelGpu(void* dst, const jbModel* model, uint32_t options);
int32_t jbCopyMeshesGpu(void* dst, const jbMeshEntry* table, int32_t count, uint32_t options);
int32_t jbCopyPrimSetsGpu(void* dst, const jbPrimSetEntry* table, int32_t count);
