// jbrecord.h -- object draw records executed at flush: the record and pose-buffer layouts, which
// records take part in a pass, which of the fourteen draw routines draws a record, and the depth
// orders of instanced records
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/core/jbmatrix.h"
#include "graphics/core/jbmesh.h"

// The node matrices of one evaluation.
struct jbPoseBuffer {
    int32_t nodeCount;
    uint32_t builder;
    jbMatrix* world;     // one per node
    jbMatrix* skin;      // one per skin-matrix slot
    uint16_t* userFlags; // bit 2: hidden by the game
    uint32_t* drawFlags; // bit 0: do not draw the node's meshes
};

// One record per node of a queued object (75 words); the builder's words are not read here.
struct jbDrawRecord {
    uint32_t builder0;
    void* model;          // 1  HyModel
    jbTexList* texList;   // 2  made current before drawing, or null
    void* motion;         // 3  main motion or null
    float frame;          // 4
    uint32_t texIndex;    // 5  builder's
    void* morph;          // 6  morph work set or null
    void* animMorph;      // 7  animated morph work set or null
    float animMorphFrame; // 8
    void* blendMotion;    // 9
    float blendFrame;     // 10
    float blendWeight;    // 11 0: the blend motion's pose, 1: the main motion's
    float offsetU[20];    // 12-31 texture-offset pairs, one per texture kind
    float offsetV[20];    // 32-51
    jbPoseBuffer* pose;   // 52 filled at flush
    uint32_t builder53;
    jbDeformCopy* deform;   // 54 deform copy of the plain model, or null
    int32_t passFilter;     // 55
    void* extraTextures[6]; // 56-61
    uint32_t builder62[2];
    jbDrawRecord* next; // 64
    uint32_t builder65[2];
    jbPoseBuffer* queuedPose;   // 67 evaluated when the object was queued, or null
    void** instanceMotions;     // 68 one HyMotion per instance, or null
    float* instanceFrames;      // 69 one frame per instance, or null
    jbMatrix* instanceMatrices; // 70 one matrix per instance, or null
    int32_t instanceCount;      // 71
    int32_t noDraw;             // 72
    uint32_t builder73[2];
};
static_assert(sizeof(jbDrawRecord) == 75 * 4);
static_assert(offsetof(jbDrawRecord, pose) == 52 * 4 && offsetof(jbDrawRecord, next) == 64 * 4);
static_assert(offsetof(jbDrawRecord, queuedPose) == 67 * 4 && offsetof(jbDrawRecord, noDraw) == 72 * 4);

// The fourteen draw routines.
enum class jbDrawRoutine {
    NoDraw, // jbDrawRecordNone, and a morph record with a queued pose but no animated morph
    MorphBlend,
    MorphMotion,
    MorphRest,
    AnimMorphQueued,
    AnimMorphBlend,
    AnimMorphMotion,
    AnimMorphRest,
    ModelQueued,
    ModelInstances,
    ModelAtMatrices,
    ModelBlend,
    ModelMotion,
    ModelRest,
};
jbDrawRoutine jbChooseDrawRoutine(const jbDrawRecord* record);
const char* jbDrawRoutineName(jbDrawRoutine routine);

// Pass bits a record is drawn with in a pass (0, 1 or 2), from the object's state word and the
// model's flags; 0: the record is skipped in this pass.
uint32_t jbRecordPassBits(uint32_t objectState, uint32_t modelFlags, uint32_t pass);

// qsort comparators over pointers to matrix sets (null: culled); the key is element 14 of the
// set's first matrix, the view-space z.
int jbCompareDepthNearFirst(const void* a, const void* b);
int jbCompareDepthFarFirst(const void* a, const void* b);
// Sorts instance matrix sets for drawing: farthest first when the draw-control word has the
// translucent pass bit (2), else nearest first.
void jbSortInstances(const jbMatrix** sets, int32_t count, uint32_t drawControl);
