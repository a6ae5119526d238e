// hyobject.h -- object instances (HyObject): a model placed in the scene with its motion, blend,
// textures, node overrides and children, queued into the current render environment as a chain of
// draw records; and the node evaluation that turns motions into node matrices
#pragma once

#include <cstdint>

#include "graphics/hybase.h"
#include "graphicscore/jbmotion.h"
#include "graphicscore/jbrecord.h"

class HyModel;
class HyMotion;
class HyTexture;
class HyTexSetFile;
class HyMotionPose;
class HyMotionResource;
struct jbMorphSet;

constexpr uint32_t HY_TAG_HOBJ = VqTag("HOBJ");

// One block from the graphics work heap: the header (node count, matrix count, node matrices,
// second matrix array, node flags, the draw flags behind them), then the arrays. It is the layout
// the draw records' pose words point at.
using HyNodePalette = jbPoseBuffer;
uint32_t HyNodePalette_Size(const jbModel* model);
HyNodePalette* HyNodePalette_Init(void* block, const jbModel* model);
int32_t HyNodePalette_SetMatrices(HyNodePalette* palette, int32_t first, const jbMatrix* matrices, int32_t count);
jbMatrix* HyNodePalette_GetMatrix(HyNodePalette* palette, int32_t index); // null outside 0..count-1

// Per-node samples (translation, rotation, scale): one block, the header padded to 16 bytes.
struct HyNodeSamples {
    uint32_t nodeCount;
    jbNodePose* samples;
    uint8_t* tail; // two bytes per node behind the samples
};
uint32_t HyNodeSamples_Size(const jbModel* model);
HyNodeSamples* HyNodeSamples_Init(void* block, const jbModel* model);
// The samples of the rest pose; of a motion at a frame (rest values where the motion animates
// nothing); blended: buffer = blend motion at its frame x weight + motion at its frame x (1 - weight);
// blended with frozen samples: buffer = frozen x weight + motion at its frame x (1 - weight) (the
// frozen buffer may be the buffer itself); and with a pose source applied.
void HyNodeSamples_FromRestPose(HyNodeSamples* buffer, const jbModel* model);
void HyNodeSamples_FromMotion(HyNodeSamples* buffer, const jbModel* model, const HyMotion* motion, float frame);
void HyNodeSamples_Blend(HyNodeSamples* buffer, const jbModel* model, const HyMotion* blendMotion, float blendFrame,
                         const HyMotion* motion, float frame, float weight);
void HyNodeSamples_BlendFrozen(HyNodeSamples* buffer, const jbModel* model, const HyNodeSamples* frozen,
                               const HyMotion* motion, float frame, float weight);
void HyNodeSamples_ApplyPose(HyNodeSamples* buffer, const jbModel* model, const void* poseSource, int32_t parameter);

// A node override: mode -1 = none, else applied to the node's matrix by its hook.
struct HyNodeOverride {
    int32_t mode;
    jbMatrix matrix;
};
static_assert(sizeof(HyNodeOverride) == 68);

constexpr uint32_t HYNODEHOOK_ACTIVE = 0x40000;
constexpr uint32_t HYNODEHOOK_CALLED = 0xC0000; // either bit calls the hook
struct HyNodeHook {
    uint32_t flags;
    void* data;
};
static_assert(sizeof(HyNodeHook) == 8);

// The object hook: node 0's matrix becomes the root matrix of the object being evaluated; an
// override entry as data changes the node matrix by its mode (0-11).
void HyNodeHook_Apply(int32_t node, jbMatrix* matrix, void* data);

// Node matrices from samples, parents first: IK roots solve their chains, IK members (0x2000,
// 0x10000) keep what they hold, every other node is its parent (or the root) translated, rotated
// and scaled by its sample. Hooks of active nodes are called while a hook is installed.
void HyObject_ComposeNodes(jbMatrix* nodes, const jbModel* model, const jbNodePose* samples, const HyNodeHook* hooks,
                           const jbMatrix* root);
// The forms that first sample into temporary samples of the framework heap (nothing composed when
// they cannot be had): the rest pose, one motion at a frame, or two motions blended as above.
void HyObject_ComposeRestPose(jbMatrix* nodes, const jbModel* model, const HyNodeHook* hooks);
void HyObject_ComposeMotion(jbMatrix* nodes, const jbModel* model, const HyMotion* motion, float frame,
                            const HyNodeHook* hooks);
void HyObject_ComposeBlend(jbMatrix* nodes, const jbModel* model, const HyMotion* blendMotion, float blendFrame,
                           const HyMotion* motion, float frame, float weight, const HyNodeHook* hooks);

struct HyObjectDesc {
    HyModel* model;
    HyTexture* textureSet;
    HyMotion* motion;
};

class HyObject : public HyBase {
public:
    HyObject();
    explicit HyObject(const HyObjectDesc* desc);
    HyObject(HyModel* model, HyMotion* motion, HyTexture* textureSet);
    HyObject(HyModel* model, HyTexture* textureSet);
    HyObject(HyModel* model, HyMotion* motion);
    explicit HyObject(HyModel* model);
    ~HyObject() override;
    HyObject(const HyObject&) = delete;
    HyObject& operator=(const HyObject&) = delete;

    // ---- model, motion, textures
    void SetModel(HyModel* model);
    HyModel* GetModel() const { return m_pModel; }
    void SetMotion(HyMotion* motion);
    HyMotion* GetMotion() const { return m_pMotion; }
    void SetModelMotion(HyModel* model, HyMotion* motion, HyTexture* textureSet);
    void SetFrame(float frame);
    float GetFrame() const { return m_fFrame; }
    float GetMotionLength() const;
    float GetMotionResourceLength() const;
    void SetTextureSet(HyTexture* set);
    HyTexture* GetTextureSet() const { return m_pTextureSet; }
    void SetTextureIndex(int32_t index) { m_iTextureIndex = index; }
    int32_t GetTextureIndex() const { return m_iTextureIndex; }
    void SetMotionPose(HyMotionPose* pose);
    void SetMotionResource(HyMotionResource* resource);
    // Slots 0-7 (0 outside): a set's unit (0 for a null set), a single texture's unit, a raw value.
    int32_t SetSlotFromSet(int32_t slot, const HyTexture* set, int32_t index);
    int32_t SetSlotTexture(int32_t slot, const HyTexSetFile* texture);
    int32_t SetSlotValue(int32_t slot, uintptr_t value);
    void SetSlotSelector(int32_t selector) { m_iSlotSelector = selector; }
    // Texture offsets: pair index 0 = pairs 0 and 1 together, n = pair n - 1 (0 for n above 20).
    int32_t AddTexOffset(int32_t index, float du, float dv);
    void AddTexOffset01(float du, float dv);
    int32_t GetTexOffset(int32_t index, float* u, float* v) const;
    void GetTexOffset0(float* u, float* v) const;
    // 0-based pair, or every pair for a negative index; 0 for an index of 20 or more.
    int32_t SetTexOffset(int32_t index, float u, float v);
    void SetAllTexOffsets(float u, float v);
    void SetValue(uint32_t value) { m_uValue = value; }
    void SetLightMask(uint32_t mask) { m_uLightMask = mask; }
    void SetExtraData(const void* data, uint32_t bytes);

    // ---- blending: the weight is the blend motion's share, kept in 0-1
    HyMotion* SetBlend(HyMotion* motion, float frame, float weight);
    void BlendFromPrevious(float weight);
    HyMotion* BlendFromPreviousAt(float frame, float weight);
    HyMotion* EndBlend();
    HyMotion* GetBlendMotion() const { return m_pBlendMotion; }
    float GetBlendFrame() const { return m_fBlendFrame; }
    float GetBlendWeight() const { return m_fBlendWeight; }
    HyMotion* GetPreviousMotion() const { return m_pPrevMotion; }
    float GetPreviousFrame() const { return m_fPrevFrame; }
    void EnableSampleBuffers(int32_t on);
    int32_t AllocSampleBuffers();
    void SetPose(void* source, int32_t parameter);
    int32_t SetPoseParameter(int32_t parameter);
    void FreezeBlend();
    int32_t IsFrozen() const { return m_iFreeze; }

    // ---- nodes
    int32_t GetNodeCount() const;
    int32_t SetNodeFlag(int32_t node, int32_t on);
    int32_t ResetNodeFlags();
    int32_t HasNodeFlags() const { return m_pNodeFlags != nullptr; }
    jbMatrix* SetOverride(int32_t node, int32_t resetMatrix, int32_t mode);
    int32_t SetOverrideMode(int32_t node, int32_t mode);
    int32_t ClearOverride(int32_t node);
    void ClearAllOverrides();
    int32_t ResetOverrides();
    int32_t HasOverrides() const { return m_pOverrides != nullptr; }
    int32_t SetNodeHook(int32_t node, void* data);
    int32_t ClearNodeHooks();
    void ArmOverrideHooks();
    void DisarmHooks();
    int32_t AllocNodeHooks();
    int32_t AllocPalette();
    int32_t GetNodeMatrix(jbMatrix* out, int32_t node) const;
    int32_t GetNodeWorldMatrix(jbMatrix* out, const jbMatrix* base, int32_t node) const;
    int32_t GetNodeMatrixTRS(jbMatrix* out, const jbVector* translation, const int32_t* rotation, const jbVector* scale,
                             int32_t node) const;
    int32_t SetNodeMatrices(const jbMatrix* matrices, int32_t count);
    void GetRootMatrix(jbMatrix* out);
    int32_t HasNodeMatrices() const { return m_pNodeBuffer != nullptr; }
    int32_t HasSampleBuffers() const { return m_pSamplesA != nullptr; }
    int32_t ClearDeformer();
    uint32_t GetFlags() const { return m_uFlags; }
    int32_t IsDirty() const { return m_iDirty; }
    HyNodePalette* GetNodeBuffer() const { return m_pNodeBuffer; }
    HyNodePalette* GetPalette() const { return m_pPalette; }

    // ---- hierarchy
    void AddChild(HyObject* child); // at the end of the child list
    HyObject* GetFirstChild() const { return m_pFirstChild; }
    HyObject* GetNextSibling() const { return m_pNextSibling; }

    // ---- evaluation and drawing
    int32_t Update();
    void EvaluateDirect();
    // Queue into the current environment; every form returns 0.
    int32_t Draw();
    int32_t DrawParam(int32_t c);
    int32_t DrawInstanced(jbMatrix* matrices, int32_t count);
    int32_t DrawInstancedParams(jbMatrix* matrices, int32_t count, void* d, void* e);
    int32_t DrawEx(int32_t skip, jbMatrix* matrices, int32_t count, int32_t c, void* d, void* e);
    int32_t DrawMatrix(const jbMatrix* matrix);
    int32_t DrawMatrixIf(int32_t skip, const jbMatrix* matrix);
    int32_t DrawTRS(const jbVector* translation, const int32_t* rotation, const jbVector* scale);
    int32_t DrawTRSIf(int32_t skip, const jbVector* translation, const int32_t* rotation, const jbVector* scale);
    // The chain of this object and its siblings (children depth-first), linked through link; the
    // link cell of the last record written, or null when a record cannot be allocated.
    static jbDrawRecord** BuildDrawRecords(HyObject* object, jbMatrix* a, int32_t b, int32_t c, void* d, void* e,
                                           jbDrawRecord* parentRecord, jbDrawRecord** link);
    jbDrawRecord* MakeDrawRecords(jbMatrix* a, int32_t b, int32_t c, void* d, void* e);
    // Draws the model at once under the matrix (16 floats; null: identity) with the texture set
    // bound, then flushes GL (off-screen renders, warm-up draws); 0 without a model. GL only with a
    // context current; every call is counted.
    int32_t RenderNow(const float* target, int32_t flags, int32_t mode);
    int32_t GetRenderNowCount() const { return m_iRenderNowCount; }

private:
    const jbModel* ModelObject() const;
    const jbMorphSet* MorphTargets() const;
    void MarkDirty() { m_iDirty = 1; }
    void FreeModelBuffers();
    void FreeSampleBuffers();
    HyNodePalette* NewPalette() const;
    int32_t Queue(jbMatrix* a, int32_t b, int32_t c, void* d, void* e);
    void FillRecord(jbDrawRecord* r, jbMatrix* a, int32_t b, int32_t c, void* d, void* e) const;
    void ComposeFrom(const jbModel* model, const jbNodePose* samples);
    void ApplyPoseSource(const jbModel* model);
    void SetBlendWeight(float weight, bool* changed);
    HyNodeOverride* Overrides();

    uint32_t m_uLightMask = 1023;
    HyModel* m_pModel = nullptr;
    HyTexture* m_pTextureSet = nullptr;
    HyMotion* m_pMotion = nullptr;
    float m_fFrame = 0.0f;
    int32_t m_iTextureIndex = -1;
    HyMotionPose* m_pMotionPose = nullptr;
    HyMotionResource* m_pMotionResource = nullptr;
    uint32_t m_uValue = 0;
    HyMotion* m_pBlendMotion = nullptr;
    float m_fBlendFrame = 0.0f;
    float m_fBlendWeight = 0.0f;
    float m_afOffsetU[20] = {};
    float m_afOffsetV[20] = {};
    int32_t m_iDeformerState = 0;
    int32_t m_iFlag = 0;
    void* m_apSlots[8] = {};
    HyObject* m_pFirstChild = nullptr;
    HyObject* m_pNextSibling = nullptr;
    int32_t m_iSlotSelector = 0;
    void* m_pExtraData = nullptr;
    uint32_t m_uExtraSize = 0;
    void* m_pPoseSource = nullptr;
    int32_t m_iPoseParameter = 0;
    HyMotion* m_pPrevMotion = nullptr;
    float m_fPrevFrame = 0.0f;
    HyNodePalette* m_pNodeBuffer = nullptr;
    int32_t m_iDirty = 1;
    int32_t m_iReserved = 0;
    HyNodeSamples* m_pSamplesA = nullptr;
    HyNodeSamples* m_pSamplesB = nullptr;
    HyMotion* m_pLastBlended = nullptr;
    int32_t m_iFreeze = 0;
    uint16_t* m_pNodeFlags = nullptr;
    HyNodeOverride* m_pOverrides = nullptr;
    jbMatrix m_rootMatrix;
    int32_t m_iSecondFlag = 0;
    void* m_pDeformer = nullptr;
    HyNodePalette* m_pPalette = nullptr;
    HyNodeHook* m_pHooks = nullptr;
    int32_t m_iRenderNowCount = 0;
};
