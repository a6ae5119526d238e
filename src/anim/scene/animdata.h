// animdata.h -- the animation tool's scene data file ("VBDA"): its records, the check and
// in-place fix-up, and the scene lookups
//
// File header (little-endian; offsets from the file start become pointers at the fix-up):
//   off size field
//     0   4   "VBDA"
//     4   8   not read
//    12   2   flags; 0x100 = fixed up
//    14   2   not read
//    16   4   version 2005080902
//    20   4   scene count
//    24   4   offset of the "POF0" chunk (not relocated)
//    28   4   not read
//    32  8n   per scene: offset of its chunk (0 = none), a second word
// Chunk head (scenes and "POF0"): tag, a word not read, offset of the body from the chunk start.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint32_t ANIMDATA_VERSION = 2005080902u;
constexpr uint16_t ANIMDATA_FIXED = 0x0100;

struct AnimDataHeader {
    char magic[4];
    uint32_t unread0[2];
    uint16_t flags;
    uint16_t unread1;
    uint32_t version;
    uint32_t sceneCount;
    uint32_t pof0Offset;
    uint32_t unread2;
};
static_assert(sizeof(AnimDataHeader) == 32);

struct AnimChunkHead {
    char tag[4];
    uint32_t unread;
    uint32_t bodyOffset;
};
static_assert(sizeof(AnimChunkHead) == 12);

struct AnimEventRecord {
    float time;
    uint32_t arg1;
    uint32_t arg2;
};
static_assert(sizeof(AnimEventRecord) == 12);

struct AnimFollowRecord {
    uint32_t flags; // 0x1 always restart, 0x2 pass the matrix
    uint32_t keepRotation;
    uint32_t targetLayer;
};
static_assert(sizeof(AnimFollowRecord) == 12);

struct AnimModuleRecord {
    uint32_t flags; // 0x1 hold after the window, 0x2 keep the value, 0x4 fixed step, 0x8 scene-marked
    uint32_t typeId;
    int32_t elementId;
    float start;
    float end; // negative: open
    uint32_t word;
    void* params; // the module type's parameter block (null: none)
};
static_assert(sizeof(AnimModuleRecord) == 28 && offsetof(AnimModuleRecord, params) == 24);

struct AnimMotionRecord {
    uint32_t unread;
    int32_t id;
    uint32_t baseMode;
    uint32_t keepRotation;
    int32_t subNode;
    uint32_t moduleCount;
    AnimModuleRecord** modules;
};
static_assert(sizeof(AnimMotionRecord) == 28);

struct AnimResourceList {
    uint32_t count;
    int32_t** refs; // pointers to resource numbers
};

struct AnimNodeRecord {
    uint32_t flags;
    int32_t id;
    uint32_t keepRotation;
    float lifeMin, lifeMax;
    float emitStart;
    uint32_t unread0;
    float emitInterval, emitDuration;
    float probNear, countMinNear, countMaxNear;
    float bandNear, bandFar;
    float probFar, countMinFar, countMaxFar;
    uint32_t event2Arg1, event2Arg2;
    float viewRadius;
    float cullNear, cullFar;
    int32_t drawMode;
    int32_t parentMode;
    int32_t parentCombine;
    int32_t parentSubNode;
    int32_t linkIndex;
    uint32_t unread1[3];
    float halfWidth, halfHeight;
    uint32_t objectKind;
    AnimResourceList resources[4];
    uint32_t blendWord;
    uint32_t unread2[3];
    uint32_t motionCount;
    AnimMotionRecord** motions;
};
static_assert(sizeof(AnimNodeRecord) == 188 && offsetof(AnimNodeRecord, linkIndex) == 104 &&
              offsetof(AnimNodeRecord, halfWidth) == 120 && offsetof(AnimNodeRecord, resources) == 132 &&
              offsetof(AnimNodeRecord, blendWord) == 164 && offsetof(AnimNodeRecord, motionCount) == 180);

struct AnimLayerRecord {
    uint32_t flags;
    int32_t id;
    float viewRadius;
    float distanceSq;
    float startDelay;
    float length;
    uint32_t attachMode;
    int32_t attachLayer;
    int32_t subNode;
    uint32_t subNodeName;
    uint32_t keepRotation;
    uint32_t event1Arg1, event1Arg2;
    uint32_t followCount;
    AnimFollowRecord** follows;
    uint32_t objectAttribute;
    int32_t repeatCount;
    uint32_t nodeCount;
    AnimNodeRecord** nodes;
};
static_assert(sizeof(AnimLayerRecord) == 76 && offsetof(AnimLayerRecord, followCount) == 52 &&
              offsetof(AnimLayerRecord, nodes) == 72);

struct AnimSceneRecord {
    uint32_t unread0;
    uint32_t flags;
    uint32_t unread1;
    float viewRadius;
    float distanceSq;
    float startDelay;
    float length; // negative: endless
    uint32_t eventCount;
    AnimEventRecord** events;
    uint32_t layerCount;
    AnimLayerRecord** layers;
};
static_assert(sizeof(AnimSceneRecord) == 44 && offsetof(AnimSceneRecord, layers) == 40);

// Checks and fixes up a scene data block of size bytes in place, once; the block, or null with a
// "[Vdk][Err]" line when it is refused (then nothing in it was changed).
void* AnimData_Fixup(void* block, uint32_t size);
uint32_t AnimData_GetSceneCount(const void* block); // also for a block not fixed up
// Null (0) unless the block was fixed up here and i names a scene.
const AnimSceneRecord* AnimData_GetScene(const void* block, uint32_t i);
uint32_t AnimData_GetSceneWord(const void* block, uint32_t i);
int32_t AnimData_IsCurrentVersion(const void* block);
