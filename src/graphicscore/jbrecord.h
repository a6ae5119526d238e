// jbrecord.h -- object draw records executed at flush: the record and pose-buffer layouts, which
// records take part in a pass, which of the fourteen draw routines draws a record, and the depth
// orders of instanced records
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphicscore/jbmatrix.h"
#include "graphicscore/jbmesh.h"

// The node matrices of one evaluation (an object's node palette: one block, header first).
struct jbPoseBuffer {
    int32_t nodeCount;
    int32_t matrixCount; // skin-matrix slots
    jbMatrix* world;     // one per node
    jbMatrix* skin;      // one per skin-matrix slot
    uint16_t* userFlags; // bit 2: hidden by the game
    uint32_t* drawFlags; // bit 0: do not draw the node's meshes
};
static_assert(sizeof(jbPoseBuffer) == 24);

// One record per queued object instance and per child (75 words), built when the object is queued.
// Words 0-55 copy the object's head; the core reads d, e and c as the instance motions, instance
// frames and the no-draw switch.
struct jbDrawRecord {
    uint32_t lightMask;   // 0  1023: all ten lights
    void* model;          // 1  HyModel
    void* textureSet;     // 2  HyTexture bound before drawing, or null
    void* motion;         // 3  main motion or null
    float frame;          // 4
    int32_t texIndex;     // 5  -1: the whole set
    void* motionPose;     // 6  HyMotionPose (its morph work set is drawn) or null
    void* motionResource; // 7  HyMotionResource (its morph weights follow a motion) or null
    union {
        uint32_t value;       // 8  the object's value
        float animMorphFrame; //    read as the motion resource's frame
    };
    void* blendMotion;          // 9
    float blendFrame;           // 10
    float blendWeight;          // 11 the blend motion's share: 0 the main motion's pose, 1 the blend motion's
    float offsetU[20];          // 12-31 texture-offset pairs, one per texture-coordinate set
    float offsetV[20];          // 32-51
    jbPoseBuffer* pose;         // 52 the object's palette, posed at flush
    void* nodeHooks;            // 53 one hook entry per node
    jbDeformCopy* deform;       // 54 deformer (the object's deformer state), or null
    int32_t passFilter;         // 55 the object's flag
    void* textureSlots[8];      // 56-63 texture units (draw mode 0) or raw GL texture names
    jbDrawRecord* next;         // 64
    jbDrawRecord* parent;       // 65 null for the queued object itself
    int32_t drawMode;           // 66
    jbPoseBuffer* queuedPose;   // 67 node matrices evaluated when the object was queued, or null
    void** instanceMotions;     // 68 d: one HyMotion per instance, or null
    float* instanceFrames;      // 69 e: one frame per instance, or null
    jbMatrix* instanceMatrices; // 70 one matrix per instance, or null
    int32_t instanceCount;      // 71
    int32_t noDraw;             // 72 c
    void* extraData;            // 73 frame copy of the object's extra data, or null
    uint32_t extraSize;         // 74
};
static_assert(sizeof(jbDrawRecord) == 75 * 4);
static_assert(offsetof(jbDrawRecord, blendWeight) == 11 * 4 && offsetof(jbDrawRecord, offsetV) == 32 * 4);
static_assert(offsetof(jbDrawRecord, pose) == 52 * 4 && offsetof(jbDrawRecord, next) == 64 * 4);
static_assert(offsetof(jbDrawRecord, queuedPose) == 67 * 4 && offsetof(jbDrawRecord, noDraw) == 72 * 4);
static_assert(offsetof(jbDrawRecord, extraSize) == 74 * 4);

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
