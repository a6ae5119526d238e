// modelrenderer.h -- what the model node and the model resource ask of the graphics core's model
// renderer, as one table: poses, morph ("material") and material-motion ("shape") work, matrices,
// per-draw parameters and the draw paths. The default table is the graphics core; tests install
// a recording one.
#pragma once

#include <cstdint>

#include "graphicscore/jbmatrix.h"
#include "graphicscore/jbvector.h"

struct jbModel;
struct jbNodePose;
struct jbDrawContext;
struct jbDrawRecord;
struct jbTexList;

// A node draw's two shader flag words: the first goes to the draw loops as the low word, the
// second as the high word.
struct AnimModelRenderer {
    // Poses (one jbNodePose, 48 bytes, per node).
    void (*restPose)(jbNodePose* pose, const jbModel* model);
    void (*motionPose)(jbNodePose* pose, const jbModel* model, const void* motion, float frame);
    void (*blendPoses)(jbNodePose* out, const jbNodePose* from, const jbNodePose* to, int32_t count, float weight);
    // Material ("JCMT", morph targets): its work copy of the model, the per-target state from a
    // material motion, and the state applied to the work (components limited by the mask).
    int32_t (*materialWorkSize)(const jbModel* model, const void* material, uint32_t mask);
    void (*initMaterialWork)(void* work, const jbModel* model, const void* material, uint32_t mask);
    void (*materialMotion)(float* state, const void* material, const void* motion, float frame);
    void (*applyMaterial)(void* work, const jbModel* model, const void* material, const float* state, uint32_t mask);
    // The shape motion's work copy (the model's materials animated by the motion).
    int32_t (*shapeWorkSize)(const jbModel* model, const void* motion);
    void (*initShapeWork)(void* work, const jbModel* model, const void* motion);
    void (*evalShape)(void* work, const jbModel* model, const void* motion, float frame);
    // Pose to local and world matrices (per node), world to palette (per skin slot) under the modelview.
    void (*poseToWorld)(jbMatrix* local, jbMatrix* world, const jbModel* model, const jbNodePose* pose);
    void (*palette)(jbMatrix* palette, const jbModel* model, const jbMatrix* world, const jbMatrix* modelview);
    void (*cullNodes)(uint32_t* nodeFlags, const jbModel* model, const jbMatrix* world, const jbMatrix* modelview);
    void (*clearNodeFlags)(uint32_t* nodeFlags, const jbModel* model);
    // One bone's matrix at rest or from a motion; its index by name (-1 absent); its position.
    void (*boneRest)(jbMatrix* out, const jbModel* model, int32_t bone);
    void (*boneFromMotion)(jbMatrix* out, const jbModel* model, int32_t bone, const void* motion, float frame);
    int32_t (*boneIndex)(const void* names, const char* name);
    void (*bonePosition)(jbVector* out, const jbModel* model, int32_t bone, const void* motion, float frame);
    // The per-mesh set-up hook (null: none) and the default per-mesh set-up it runs first.
    void (*setPreDrawHook)(int (*hook)(jbDrawContext* ctx));
    int (*defaultMeshSetup)(jbDrawContext* ctx);
    // Per-draw parameters.
    void (*setOverrideTexture)(int32_t stage, uint32_t texture); // a GL texture name
    void (*setBoneOverride)(int32_t index, const float quaternion[4]);
    void (*setFog)(int32_t slot, float level);
    void (*setUVOffset)(int32_t stage, float u, float v);
    void (*setBlendMode)(int32_t mode);
    void (*setNodeColour)(const float rgba[4]);
    void (*setPolygonOffset)(int32_t on, float factor, float units);
    // The texture list of the following mesh draws.
    void (*setTexList)(jbTexList* list);
    // Alpha writes (0x04), the depth test (0x40) and depth writes (0x10) on again after a draw.
    void (*restoreWrites)(uint32_t flags);
    // Draw record and the draw paths.
    void (*resetRecord)(jbDrawRecord* record);
    void (*prepareRecord)(jbDrawRecord* record, const jbModel* model);
    void (*drawMesh)(const jbModel* model, const jbMatrix* palette, const uint32_t* nodeFlags, uint32_t kind,
                     uint32_t first, uint32_t second);
    void (*drawMaterial)(const void* work, const jbMatrix* palette, const uint32_t* nodeFlags, uint32_t kind,
                         uint32_t first, uint32_t second);
    void (*drawShape)(const void* work, const jbMatrix* palette, const uint32_t* nodeFlags, uint32_t kind,
                      uint32_t first, uint32_t second);
    void (*drawInstances)(const jbModel* model, const jbMatrix* const* palettes, const uint32_t* const* nodeFlags,
                          int32_t count, uint32_t kind, uint32_t first, uint32_t second);
    void (*flushRecord)(jbDrawRecord* record);
    // The per-draw parameters back to their neutral values after a draw.
    void (*endDraw)();
    int32_t (*overrideCount)();
};

const AnimModelRenderer* AnimModel_GetRenderer();
// Installs a renderer (null: the graphics core's); the previous one.
const AnimModelRenderer* AnimModel_SetRenderer(const AnimModelRenderer* renderer);
