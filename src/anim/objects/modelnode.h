// modelnode.h -- the model node of object kind 0 ("SBOB"): binds a model object, its motions,
// material and texture list, poses the model every draw and hands it to the model renderer with
// the two shader flag words; the program-wide model draw settings; the game's character variant
//
// Slots the modules reach (CSpriteBase): GetPartMatrix / GetPartWorldMatrix (+ByName) = bone
// matrices, SetUVOffset = the texture offset of a stage (0: all eight), AddUVOffset = its scroll,
// BeginUpdate = the offsets cleared, SetFrame / SetPartFrame / GetFrame = the three part frames,
// SetTextureIndex = the image index, SetBlend / GetBlendStart / GetBlendWeight, AllocInstances.
#pragma once

#include <cstdint>

#include "anim/objects/modelnodebase.h"
#include "graphicscore/jbrecord.h"

struct jbModel;
struct jbNodePose;
struct jbTexList;

constexpr uint32_t ANIM_TAG_SBOB = VqTag("SBOB");

// What the model node reads of the current render environment.
struct AnimModelEnv {
    int32_t depthPass;   // drawing the depth-only pass
    int32_t specialPass; // the second special pass
    uint32_t depthBits[2];
    float offsetFactor, offsetUnits;
    int32_t shadingMode; // 1 or 2 add a bit to the first word
    float fogLevel;
    uint32_t selector; // 7 bits
    int32_t culling;
    uint32_t mask[2]; // a node whose words meet these is not drawn
    uint32_t extra;   // bits 0x60 go into the first word
    AnimMatrix view;  // the camera's view matrix
};
// Fills the environment of the next draw; 0 when there is none. The default reads the current
// HyEnv and the runtime's current camera.
using AnimModelEnvFn = int32_t (*)(AnimModelEnv* out);
void AnimModel_SetEnvSource(AnimModelEnvFn fn); // null: the default
int32_t AnimModel_GetEnv(AnimModelEnv* out);

// The program-wide draw settings (first word starts at 0x10000, second at 0).
void AnimModel_SetDrawFlags(uint32_t first, uint32_t second);
void AnimModel_SetDrawFlagBits(uint32_t first, uint32_t second);
void AnimModel_ClearDrawFlagBits(uint32_t first, uint32_t second);
void AnimModel_ResetDrawFlags();
uint64_t AnimModel_GetDrawFlags();  // first word low
int32_t AnimModel_GetShaderLevel(); // bits 16-17: 1, 2, 3, else 0
void AnimModel_SetShaderLevel(int32_t n);
class CAnimModelNode;
using AnimModelPostDrawFn = void (*)(CAnimModelNode* node, void* argument);
void AnimModel_SetPostDrawHook(AnimModelPostDrawFn fn, void* argument);

struct AnimBoneOverride {
    int32_t inUse;
    float quaternion[4];
};

class CAnimModelNode : public CAnimModelNodeBase {
public:
    CAnimModelNode();
    ~CAnimModelNode() override;

    int32_t AttachResource(CAnimResource* resource) override;
    float GetCameraDistance(const CAnimCamera* camera) override;
    float GetViewDepth(const CAnimCamera* camera) override;
    int32_t GetPartMatrix(AnimMatrix* out, int32_t bone) override;
    int32_t GetPartWorldMatrix(AnimMatrix* out, const AnimMatrix* matrix, int32_t bone) override;
    int32_t GetPartMatrixByName(AnimMatrix* out, uint32_t name) override;
    int32_t GetPartWorldMatrixByName(AnimMatrix* out, const AnimMatrix* matrix, uint32_t name) override;
    void Draw(uint32_t kind) override;
    void SetUVOffset(uint32_t stage, float u, float v) override;
    void BeginUpdate() override { ClearTexOffsets(); }
    void AddUVOffset(uint32_t stage, float du, float dv) override;
    void SetFrame(float frame) override { m_partFrames[0] = frame; }
    void SetPartFrame(int32_t part, float frame) override;
    float GetFrame(int32_t part) override;
    void SetTextureIndex(int32_t i) override { m_index = i; }
    int32_t GetTextureIndex() override { return m_index; }
    float GetBlendStart() override { return m_values[0]; }
    float GetBlendWeight() override { return m_values[1]; }
    void SetBlend(float start, float weight) override;
    // 1, or 0 when instances exist already or an allocation fails (what was got is given back).
    uint32_t AllocInstances(int32_t count, const AnimMatrix* matrices) override;

    // The previous mark; the offsets and the mark cleared when set.
    int32_t ClearTexOffsets();
    // out = identity translated by the bone's position from motion 0 at the frame; 1.
    int32_t GetBoneOffset(AnimMatrix* out, int32_t bone, float frame);
    void SetTextureOverride(int32_t stage, uint32_t texture); // stages 0-5
    void SetShaderSelector(uint32_t value) { m_shaderSelector = value; }
    void SetBoneOverride(int32_t index, const float quaternion[4]);
    void SetBoneOverride(int32_t index, float x, float y, float z, float w);

    jbModel* m_pModel = nullptr;
    jbTexList* m_pSourceList = nullptr;
    void* m_pOwnListBlock = nullptr;
    jbTexList* m_pOwnList = nullptr;
    jbNodePose* m_pPose = nullptr;
    jbNodePose* m_pCurrentPose = nullptr;
    jbNodePose* m_pPreviousPose = nullptr;
    jbMatrix* m_pLocal = nullptr;
    jbMatrix* m_pWorld = nullptr;
    jbMatrix* m_pPalette = nullptr;
    jbMatrix* m_pWork = nullptr;
    uint32_t* m_pNodeFlags = nullptr;
    void* m_pMaterialWork = nullptr;
    float* m_pMaterialState = nullptr;
    void* m_pMaterial = nullptr;
    const void* m_pBoneNames = nullptr;
    int32_t m_ownsMaterialState = 0;
    int32_t m_ownsMaterialWork = 0;
    int32_t m_motionMode = 0;
    const void* m_pMotion[3] = {};
    void* m_pShapeWork = nullptr;
    AnimMatrix m_drawMatrix;
    uint32_t m_shaderFlags = 0;
    uint32_t m_secondFlags = 0;
    float m_uvOffset[8][2] = {};
    int32_t m_uvOffsetSet = 0;
    const void* m_pPreviousMotion = nullptr;
    float m_blendStartFrame = 0.0f;
    int32_t m_instanceCount = 0;
    jbMatrix** m_ppInstancePalettes = nullptr;
    uint32_t** m_ppInstanceFlags = nullptr;
    const AnimMatrix* m_pInstanceMatrices = nullptr;
    CAnimResource* m_pModelObject = nullptr;
    int32_t m_depthOptions[3] = {};
    int32_t m_overrideCount = 0;
    AnimBoneOverride* m_pOverrides = nullptr;
    uint32_t m_textureOverride[6] = {};
    uint32_t m_shaderSelector = 0;
    jbDrawRecord m_record = {};

protected:
    // The bone matrix by index; the character variant takes it from the outside.
    virtual int32_t BoneMatrix(AnimMatrix* out, int32_t bone);

private:
    void AttachMotion(const void* motion, int32_t mode);
    void AttachTextures(jbTexList* list);
    void AttachMaterial(CAnimResource* resource);
    bool HasBuffers() const;
    void Pose(const AnimModelEnv& env, const AnimMatrix& modelview);
    void FreeOwned();
};

// The game's character variant: bone matrices may come from the caller.
class CAnimCharaModelNode : public CAnimModelNode {
public:
    const AnimMatrix* m_pExternalBones = nullptr;

protected:
    int32_t BoneMatrix(AnimMatrix* out, int32_t bone) override;
};

CSpriteBase* AnimModelNode_Create(const struct AnimNodeRecord* record);
uint32_t AnimModelNode_Kind();
