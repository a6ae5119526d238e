// jbnode.h -- the model record's head and the node hierarchy: node records, flag bits, world and
// skin matrices from rest values or pose arrays, name and key tables
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphicscore/jbmatrix.h"
#include "graphicscore/jbvector.h"

struct jbMaterialEntry;
struct jbMeshEntry;
struct jbPrimSetEntry;
struct jbDrawGroup;
struct jbNodePose;

// Node record, 144 bytes, used in place inside a loaded model file.
//  off size field
//    0   4  flags (jbNodeFlag)
//    4   2  skin-matrix slot, -1 none
//    6   2  parent, -1 root
//    8   2  first child, -1 none
//   10   2  next sibling, -1 none
//   12  12  rest translation
//   24  12  rest angles X, Y, Z (16-bit units in 32-bit words)
//   36  12  rest scale
//   48  64  inverse bind matrix (model space to node space)
//  112  12  bounding centre (node space)
//  124   4  bounding-sphere radius
//  128   4  reserved
//  132  12  bounding-box half extents; X is also the bone length of inverse kinematics
struct jbNode {
    uint32_t flags;
    int16_t skinIndex;
    int16_t parent;
    int16_t child;
    int16_t sibling;
    jbVector translation;
    jbIntVector rotation;
    jbVector scale;
    jbMatrix inverseBind;
    jbVector boundCentre;
    float boundRadius;
    uint32_t reserved;
    jbVector boxExtent;
};
static_assert(sizeof(jbNode) == 144);
static_assert(offsetof(jbNode, skinIndex) == 4 && offsetof(jbNode, sibling) == 10);
static_assert(offsetof(jbNode, translation) == 12 && offsetof(jbNode, rotation) == 24);
static_assert(offsetof(jbNode, scale) == 36 && offsetof(jbNode, inverseBind) == 48);
static_assert(offsetof(jbNode, boundCentre) == 112 && offsetof(jbNode, boundRadius) == 124);
static_assert(offsetof(jbNode, boxExtent) == 132);

// Node flag bits.
inline constexpr uint32_t kJbNodeNoTranslation = 0x1;
inline constexpr uint32_t kJbNodeNoRotation = 0x2;
inline constexpr uint32_t kJbNodeNoScale = 0x4;
inline constexpr uint32_t kJbNodeIdentityBind = 0x8; // the skin matrix is the world matrix itself
inline constexpr uint32_t kJbNodeHidden = 0x10;
inline constexpr uint32_t kJbNodeSubtreeHidden = 0x20;
inline constexpr uint32_t kJbNodeTranslationBind = 0x40;
inline constexpr uint32_t kJbNodeRigidBind = 0x80;
inline constexpr uint32_t kJbNodeOrderMask = 0xF00; // 0x100 XZY, 0x400 ZXY, anything else XYZ
inline constexpr uint32_t kJbNodeOrderXZY = 0x100;
inline constexpr uint32_t kJbNodeOrderZXY = 0x400;
inline constexpr uint32_t kJbNodeBaseRotation = 0x1000; // the world rotation is the base matrix's
inline constexpr uint32_t kJbNodeIkEffector = 0x2000;   // translation is a target in base-matrix space
inline constexpr uint32_t kJbNodeIkOneBone = 0x4000;    // root of a one-bone chain
inline constexpr uint32_t kJbNodeIkTwoBone = 0x8000;    // root of a two-bone chain
inline constexpr uint32_t kJbNodeIkMiddle = 0x10000;    // middle joint of a two-bone chain
inline constexpr uint32_t kJbNodeIkBendOther = 0x20000; // read on the middle joint
inline constexpr uint32_t kJbNodeUnitAxisX = 0x40000;   // world axes scaled back to unit length
inline constexpr uint32_t kJbNodeUnitAxisY = 0x80000;
inline constexpr uint32_t kJbNodeUnitAxisZ = 0x100000;
inline constexpr uint32_t kJbNodeCullBox = 0x200000;
inline constexpr uint32_t kJbNodeCullSphere = 0x400000;
inline constexpr uint32_t kJbNodeIkChainRoot = kJbNodeIkOneBone | kJbNodeIkTwoBone;
// Chain joints: their rest angles count only about X.
inline constexpr uint32_t kJbNodeIkJoint = kJbNodeIkOneBone | kJbNodeIkTwoBone | kJbNodeIkMiddle;
inline constexpr uint32_t kJbNodeIkAny = kJbNodeIkEffector | kJbNodeIkOneBone | kJbNodeIkTwoBone | kJbNodeIkMiddle;

// Model record as the model reader leaves it in the file's object chunk (88 bytes). The mesh,
// material and primitive-set tables and the draw groups belong to the draw loops.
//  off field                 off field
//    0 bounding sphere (16)   48 node array
//   16 material count         52 skin-matrix count
//   20 material table         56 draw-group count
//   24 mesh count             60 draw groups
//   28 mesh table             64 texture-stage total
//   32 primitive-set count    68 flags
//   36 primitive-set table    72 format version
//   40 node count             76 three words of the reader's
//   44 reader's word
struct jbModel {
    float boundCentre[3];
    float boundRadius;
    int32_t materialCount;
    jbMaterialEntry* materials;
    int32_t meshCount;
    jbMeshEntry* meshes;
    int32_t primSetCount;
    jbPrimSetEntry* primSets;
    int32_t nodeCount;
    uint32_t readerWord;
    jbNode* nodes;
    int32_t skinMatrixCount;
    int32_t drawGroupCount;
    jbDrawGroup* drawGroups;
    int32_t textureStageTotal;
    uint32_t flags;
    int32_t formatVersion;
    uint32_t readerWords[3];
};
static_assert(sizeof(jbModel) == 88);
static_assert(offsetof(jbModel, nodeCount) == 40 && offsetof(jbModel, nodes) == 48);
static_assert(offsetof(jbModel, skinMatrixCount) == 52 && offsetof(jbModel, flags) == 68);
static_assert(offsetof(jbModel, formatVersion) == 72);

// Name and key tables of the model file (read-only).
struct jbNodeNameEntry {
    int32_t node;
    const char* name;
};
struct jbNodeNameTable {
    uint32_t mode; // 0 file order, 1 sorted by name
    int32_t count;
    const jbNodeNameEntry* entries;
};
struct jbKeyEntry {
    int32_t key;
    int32_t value;
};
struct jbKeyTable {
    uint32_t mode; // 0 sorted by key, 1 unsorted
    int32_t count;
    const jbKeyEntry* entries;
};

// World matrices (one per node) and skin matrices (one per skin slot). A null base is the identity.
void jbEvalNodesRest(jbMatrix* world, const jbModel* model, const jbMatrix* base);
void jbEvalNodesFromPose(jbMatrix* world, const jbModel* model, const jbNodePose* pose, const jbMatrix* base);
void jbMakeSkinMatrices(jbMatrix* skin, const jbModel* model, const jbMatrix* world, const jbMatrix* view);
// out[i] = in[i] x m; with a null in every out[i] = m. out may be in.
void jbMultiplyMatrixArray(jbMatrix* out, const jbMatrix* m, const jbMatrix* in, int count);
void jbMultiplyMatrixArrayB(jbMatrix* out, const jbMatrix* m, const jbMatrix* in, int count);
void jbEvalNodeRest(jbMatrix* out, const jbModel* model, int node, const jbMatrix* base);
void jbEvalNodeFromPose(jbMatrix* out, const jbModel* model, int node, const jbNodePose* pose, const jbMatrix* base);
int jbLookupName(const jbNodeNameTable* table, const char* name); // node index or -1
int32_t jbLookupKey(const jbKeyTable* table, int32_t key);        // value or 0
void jbFillWords(uint32_t* words, int count, uint32_t value);
