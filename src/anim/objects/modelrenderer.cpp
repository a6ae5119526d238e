// modelrenderer.cpp -- the model renderer table over the graphics core
#include "anim/objects/modelrenderer.h"

#include <cstring>

#include "graphicscore/jbmaterial.h"
#include "graphicscore/jbmesh.h"
#include "graphicscore/jbmorph.h"
#include "graphicscore/jbmotion.h"
#include "graphicscore/jbmotioncopy.h"
#include "graphicscore/jbnode.h"
#include "graphicscore/jbrecord.h"
#include "graphicscore/jbview.h"

#include <GL/gl.h>

namespace {

// Fills the model renderer table with functions that cast the table's untyped pointers to graphics
// core types and pass the call on. A work copy is sized first, then initialised, then evaluated or
// applied, and only then drawn; poses become world matrices, which become the palette the draw
// functions take. Hooks, colours, textures and offsets are set by calls that name no particular
// draw, so EndDraw puts them back afterwards. g_renderer selects the active table and falls back
// to kCore.
const jbMotion* M(const void* motion) { return static_cast<const jbMotion*>(motion); }
const jbMorphSet* Set(const void* material) { return static_cast<const jbMorphSet*>(material); }
// A null model counts as zero nodes, so CullNodes skips its loop and ClearNodeFlags fills no
// words.
int32_t Nodes(const jbModel* model) { return model ? model->nodeCount : 0; }

void RestPose(jbNodePose* pose, const jbModel* model) { jbSetPoseRest(pose, model); }
void MotionPose(jbNodePose* pose, const jbModel* model, const void* motion, float frame)
{
    jbSetPoseFromMotion(pose, model, M(motion), frame);
}
void BlendPoses(jbNodePose* out, const jbNodePose* from, const jbNodePose* to, int32_t count, float weight)
{
    jbBlendPoses(out, from, to, count, weight);
}
// The result sizes the buffer that InitMaterialWork fills, so both calls need the same model,
// material and mask.
int32_t MaterialWorkSize(const jbModel* model, const void* material, uint32_t mask)
{
    return jbMorphCopySize(model, Set(material), mask);
}
void InitMaterialWork(void* work, const jbModel* model, const void* material, uint32_t mask)
{
    jbMakeMorphCopy(work, model, Set(material), mask);
}
// Writes the morph weights that ApplyMaterial later reads as its state; the work copy itself is
// not touched here.
void MaterialMotion(float* state, const void* material, const void* motion, float frame)
{
    jbMorphWeightsFromMotion(state, Set(material), M(motion), frame);
}
// The work buffer is used as a jbModel, so InitMaterialWork must have run on it. The source model
// is passed as well and stays const.
void ApplyMaterial(void* work, const jbModel* model, const void* material, const float* state, uint32_t mask)
{
    jbMorphApply(static_cast<jbModel*>(work), model, Set(material), state, mask);
}
int32_t ShapeWorkSize(const jbModel* model, const void* motion)
{
    return static_cast<int32_t>(jbMaterialCopySize(model, M(motion)));
}
void InitShapeWork(void* work, const jbModel* model, const void* motion) { jbMakeMaterialCopy(work, model, M(motion)); }
// As with ApplyMaterial, the buffer must already hold the copy made by InitShapeWork for this
// model and motion.
void EvalShape(void* work, const jbModel* model, const void* motion, float frame)
{
    jbEvalMaterialMotion(static_cast<jbModel*>(work), model, M(motion), frame);
}
// The core evaluates world matrices from a pose in one step; the local buffer is not needed.
void PoseToWorld(jbMatrix*, jbMatrix* world, const jbModel* model, const jbNodePose* pose)
{
    // The first parameter is left unwritten, so a caller finds no local matrices in that buffer
    // after the call.
    jbEvalNodesFromPose(world, model, pose, nullptr);
}
void Palette(jbMatrix* palette, const jbModel* model, const jbMatrix* world, const jbMatrix* modelview)
{
    jbMakeSkinMatrices(palette, model, world, modelview);
}
void CullNodes(uint32_t* nodeFlags, const jbModel* model, const jbMatrix* world, const jbMatrix* modelview)
{
    for (int32_t i = 0; i < Nodes(model); ++i) {
        jbMatrix m;
        // Each node's world matrix is combined with the modelview before the cull call, so world
        // must hold one matrix per node, in node order.
        jbMultiplyMatrixArray(&m, modelview, &world[i], 1);
        jbCullNodeHook(nodeFlags, model->nodes, i, &m, 1.0f, 0);
    }
}
void ClearNodeFlags(uint32_t* nodeFlags, const jbModel* model) { jbFillWords(nodeFlags, Nodes(model), 0); }
void BoneRest(jbMatrix* out, const jbModel* model, int32_t bone) { jbEvalNodeRest(out, model, bone, nullptr); }
void BoneFromMotion(jbMatrix* out, const jbModel* model, int32_t bone, const void* motion, float frame)
{
    jbEvalNodeFromMotion(out, model, bone, M(motion), frame, nullptr);
}
int32_t BoneIndex(const void* names, const char* name)
{
    // A null table or null name gives the same -1 as an absent bone, so callers need only one
    // test.
    return names && name ? jbLookupName(static_cast<const jbNodeNameTable*>(names), name) : -1;
}
void BonePosition(jbVector* out, const jbModel* model, int32_t bone, const void* motion, float frame)
{
    jbNodePose pose;
    // Without a motion the bone's rest pose is used. Either way the result is the translation of
    // that single node's pose; no parent matrix is multiplied in here.
    if (motion) {
        jbSetNodePoseFromMotion(&pose, model, bone, M(motion), frame);
    } else {
        jbSetNodePoseRest(&pose, model, bone);
    }
    *out = pose.translation;
}
void SetPreDrawHook(int (*hook)(jbDrawContext*)) { jbSetMaterialHook(hook); }
int DefaultMeshSetup(jbDrawContext* ctx) { return jbApplyMaterial(ctx); }
void SetOverrideTexture(int32_t stage, uint32_t name) { jbSetExtraTexture(stage, name); }
// The core has no bone overrides nor fog slots: the flag bits still select the variant.
void SetBoneOverride(int32_t, const float*) {}
void SetFog(int32_t, float) {}
void SetUVOffset(int32_t stage, float u, float v) { jbSetUnitOffsetOverride(stage, 2, u, v); }
void SetBlendMode(int32_t mode) { jbSetBlendOverride(mode); }
// The same red, green and blue go to ambient and diffuse, while alpha has its own override. For
// {1, 0.5, 0, 0.25} both colours become (1, 0.5, 0) and alpha becomes 0.25. EndDraw undoes all
// three by passing 0 as the first argument.
void SetNodeColour(const float c[4])
{
    jbSetAmbientOverride(3, c[0], c[1], c[2]);
    jbSetDiffuseOverride(3, c[0], c[1], c[2]);
    jbSetAlphaOverride(3, c[3]);
}
// EndDraw does not touch the polygon offset, so a draw that turns it on needs a second call with
// on = 0. Factor and units are ignored in that call.
void SetPolygonOffset(int32_t on, float factor, float units)
{
    if (on) {
        glPolygonOffset(factor, units);
        glEnable(GL_POLYGON_OFFSET_FILL);
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
}
void SetTexList(jbTexList* list) { jbSetCurrentTexList(list); }
// Only switches things on, and only those whose bit is set: flags 0x50 enable the depth test and
// depth writes and leave the colour mask as it is.
void RestoreWrites(uint32_t flags)
{
    if (flags & 0x04) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    if (flags & 0x40) {
        glEnable(GL_DEPTH_TEST);
    }
    if (flags & 0x10) {
        glDepthMask(GL_TRUE);
    }
}
void ResetRecord(jbDrawRecord* record) { std::memset(record, 0, sizeof(*record)); }
void PrepareRecord(jbDrawRecord* record, const jbModel* model)
{
    ResetRecord(record);
    // The cast is needed because the record's model field is not const. The record only borrows
    // the model, and ResetRecord has to come first or it would wipe this pointer.
    record->model = const_cast<jbModel*>(model);
}
void DrawMesh(const jbModel* model, const jbMatrix* palette, const uint32_t* nodeFlags, uint32_t kind, uint32_t first,
              uint32_t second)
{
    jbDrawModelMeshes(model, palette, nodeFlags, kind, first, second);
}
void DrawMaterial(const void* work, const jbMatrix* palette, const uint32_t* nodeFlags, uint32_t kind, uint32_t first,
                  uint32_t second)
{
    // A morph work copy has its own draw call in the core, unlike the shape copy in DrawShape,
    // which goes through the ordinary mesh path as a jbModel.
    jbDrawMorphCopy(static_cast<const jbModel*>(work), palette, nodeFlags, kind, first, second);
}
void DrawShape(const void* work, const jbMatrix* palette, const uint32_t* nodeFlags, uint32_t kind, uint32_t first,
               uint32_t second)
{
    jbDrawModelMeshes(static_cast<const jbModel*>(work), palette, nodeFlags, kind, first, second);
}
void DrawInstances(const jbModel* model, const jbMatrix* const* palettes, const uint32_t* const* nodeFlags,
                   int32_t count, uint32_t kind, uint32_t first, uint32_t second)
{
    // The core takes the instance count last, whereas the table has it before kind. Both pointer
    // arrays need count entries, one palette and one flag array per instance.
    jbDrawModelMeshesMulti(model, palettes, nodeFlags, kind, first, second, count);
}
// Drawn already through the draw loops: the record only marks the draw.
void FlushRecord(jbDrawRecord*) {}
void EndDraw()
{
    jbSetMaterialHook(nullptr);
    jbSetAmbientOverride(0, 0, 0, 0);
    jbSetDiffuseOverride(0, 0, 0, 0);
    jbSetAlphaOverride(0, 0);
    jbSetBlendOverride(0);
    // Offsets are cleared for stages 0 to 7 and extra textures for stages 0 to 5, so parameters
    // set within those ranges do not carry over into the next draw.
    for (int32_t i = 0; i < 8; ++i) {
        jbSetUnitOffsetOverride(i, 0, 0, 0);
    }
    for (int32_t i = 0; i < 6; ++i) {
        jbSetExtraTexture(i, 0);
    }
}
int32_t OverrideCount() { return 0; }

// The entries are matched to the table's fields by position. Several neighbours share a signature,
// such as DrawMaterial and DrawShape, so swapping them would still compile and call the wrong
// path.
const AnimModelRenderer kCore = {
    RestPose,       MotionPose,       BlendPoses,         MaterialWorkSize, InitMaterialWork, MaterialMotion,
    ApplyMaterial,  ShapeWorkSize,    InitShapeWork,      EvalShape,        PoseToWorld,      Palette,
    CullNodes,      ClearNodeFlags,   BoneRest,           BoneFromMotion,   BoneIndex,        BonePosition,
    SetPreDrawHook, DefaultMeshSetup, SetOverrideTexture, SetBoneOverride,  SetFog,           SetUVOffset,
    SetBlendMode,   SetNodeColour,    SetPolygonOffset,   SetTexList,       RestoreWrites,    ResetRecord,
    PrepareRecord,  DrawMesh,         DrawMaterial,       DrawShape,        DrawInstances,    FlushRecord,
    EndDraw,        OverrideCount,
};
const AnimModelRenderer* g_renderer = &kCore;

} // namespace

const AnimModelRenderer* AnimModel_GetRenderer() { return g_renderer; }

// The pointer is stored, not the table's contents, so an installed renderer must stay alive until
// it is replaced. Handing the returned pointer back later restores the earlier renderer.
const AnimModelRenderer* AnimModel_SetRenderer(const AnimModelRenderer* renderer)
{
    const AnimModelRenderer* old = g_renderer;
    // Null selects the core table, which keeps g_renderer non-null for every caller of
    // AnimModel_GetRenderer.
    g_renderer = renderer ? renderer : &kCore;
    return old;
}
