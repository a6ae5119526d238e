// layerinstance.h -- layer and node instances: the live state of one layer of a bound track (its
// clock, start delay, attach, culling and the emitter of its nodes) and of the things its nodes
// emit, each with a drawable object and a chain of modules
#pragma once

#include <cstdint>

#include "anim/core/module.h"

constexpr uint32_t ANIM_TAG_VDBR = VqTag("VDBR");
constexpr uint32_t ANIM_TAG_VDLF = VqTag("VDLF");

// Layer instance flags (besides broken 0x02 and ended 0x10).
constexpr uint16_t ANIMLAYER_STARTED = 0x08;
constexpr uint16_t ANIMLAYER_PAUSED = 0x20;
// Layer instance status bits.
constexpr uint32_t ANIMLAYER_OUT_OF_VIEW = 0x1;
constexpr uint32_t ANIMLAYER_TOO_FAR = 0x2;
constexpr uint32_t ANIMLAYER_HAS_INITIAL = 0x4;
constexpr uint32_t ANIMLAYER_REPEAT_EMISSION = 0x8;
// Layer record flags the instances read.
constexpr uint32_t ANIMLAYERREC_OWN_MATRIX = 0x002;
constexpr uint32_t ANIMLAYERREC_HIERARCHY = 0x100;

// Node instance state bits.
constexpr uint16_t ANIMINST_OUT_OF_VIEW = 0x1;
constexpr uint16_t ANIMINST_OUT_OF_BAND = 0x2;
constexpr uint16_t ANIMINST_FRESH = 0x4;            // not advanced yet: its matrix is not computed
constexpr uint16_t ANIMINST_CHILDREN_EMITTED = 0x8; // its child level emitted its first time
// Node record flags the instances read.
constexpr uint32_t ANIMNODEREC_EVENT = 0x001;
constexpr uint32_t ANIMNODEREC_HIDDEN = 0x002;
constexpr uint32_t ANIMNODEREC_OBJECT_OPTION = 0x400;
constexpr uint32_t ANIMNODEREC_LINKED = 0x200;

class CAnimLayerInstance;

// What an emission hands each new node instance.
struct AnimSpawnInfo {
    int32_t count; // instances made by this emission
    int32_t index; // this one among them
    int32_t depth; // node index (flat) or depth (hierarchical)
    uint8_t variantA, variantB;
};

// One live thing a node emitted: its world matrix, its drawable object and its module chain.
// Neighbours, parent and children belong to the layer, which links and reaps them.
class CAnimNodeInstance : public CAnimBase {
public:
    // Takes the node the data set has selected.
    CAnimNodeInstance(AnimTrackEnv* env, CAnimLayerInstance* layer, const AnimSpawnInfo* spawn);
    ~CAnimNodeInstance() override;

    void Advance();
    void Evaluate(const AnimMatrix* parent);
    void PrepareDraw();
    // 1, or 0 when broken or the node has no motion with the id (-1: its first motion).
    int32_t SetMotion(int32_t motionId);
    // Made (identity) on first use; null when that fails.
    AnimMatrix* GetLinkMatrix();
    void SendModuleValue(int32_t elementId, uint32_t a, uint32_t b);
    // The chain of the current motion; the number of modules, or 0 with the broken flag when a
    // type has no factory or a factory fails (the chain is then empty).
    int32_t BuildModules();
    void ClearModules();
    // The object binding again, with the node slot's variants.
    void Rebind(uint8_t variantA, uint8_t variantB);
    // The step a module of this instance moves by: the fixed step for records that ask for it,
    // else the frame step; times the instance's speed while it has one.
    float ModuleStep(const CAnimModule* m) const;

    AnimMatrix m_matrix;
    AnimElementNode m_node = {}; // the object slot every module of the instance gets
    const AnimNodeRecord* m_pRecord = nullptr;
    CAnimNodeInstance* m_pPrev = nullptr;
    CAnimNodeInstance* m_pNext = nullptr;
    CAnimNodeInstance* m_pParent = nullptr;
    CAnimNodeInstance* m_pFirstChild = nullptr;
    CAnimNodeInstance* m_pLink = nullptr; // link target (node flag 0x200)
    float m_clock = 0.0f;
    float m_childTimer = 0.0f;
    int32_t m_depth = 0;
    AnimTrackEnv* m_pEnv = nullptr;
    CAnimLayerInstance* m_pLayer = nullptr;
    CAnimDataSet* m_pDataSet = nullptr;
    float m_life = -1.0f; // -1: endless
    CAnimModule* m_pModules = nullptr;
    AnimMatrix* m_pMotionBase = nullptr;
    AnimMatrix* m_pLinkMatrix = nullptr;
    AnimMatrix* m_pFrozen = nullptr;
    int16_t m_motionId = -1;
    uint16_t m_state = ANIMINST_FRESH;
    uint32_t m_linkedBy = 0; // instances whose link target this is

private:
    // Calls f(module) with module record i of the current motion selected.
    template <typename F>
    void EachModule(F f);
};

class CAnimLayerInstance : public CAnimBase {
public:
    // Takes the layer the data set has selected; the initial matrix (or null) is a follow-up's
    // or a repeat's hand-over.
    CAnimLayerInstance(AnimTrackEnv* env, CAnimLayerInstance** siblings, const AnimMatrix* initial);
    ~CAnimLayerInstance() override;

    void Update();
    void Step();
    void Draw();
    uint16_t Kill();
    const AnimMatrix* GetRootMatrix() const;
    uint16_t GetRootFlags() const;
    int32_t HasInstances() const;
    int32_t HasEmittedAll() const;
    // Flag 0x400 in the node record of the first instance of every list (in the loaded scene
    // data, so every track playing it sees the change).
    void SetObjectOption();
    void ClearObjectOption();
    void SetVariantA(uint32_t node, uint8_t value);
    void SetVariantB(uint32_t node, uint8_t value);
    void SetElementValue(int32_t elementId, int32_t motionId);
    void SendModuleValue(int32_t elementId, uint32_t a, uint32_t b);
    CAnimNodeInstance* FirstInstance(uint32_t node) const;
    bool IsHierarchical() const { return m_pRecord && (m_pRecord->flags & ANIMLAYERREC_HIERARCHY); }

    struct NodeSlot {
        int32_t elementId;
        int32_t motionId;
        uint8_t variantA, variantB;
        uint8_t pending; // bit 0: a motion change waits for the next first update
    };

    AnimMatrix m_handover;
    AnimLayerArg m_layer = {}; // layer matrix, clock and attach object, read by the modules
    int32_t m_repeatCount = 0;
    uint32_t m_objectAttribute = 0;
    AnimTrackEnv* m_pEnv = nullptr;
    CAnimDataSet* m_pDataSet = nullptr;
    const AnimLayerRecord* m_pRecord = nullptr;
    CAnimLayerInstance** m_pSiblings = nullptr;
    uint32_t m_siblingCount = 0;
    CAnimNodeInstance** m_pLists = nullptr;
    uint32_t m_status = 0;
    float m_startTimer = 0.0f;
    float* m_pTimers = nullptr;
    int32_t* m_pEmitted = nullptr;
    uint32_t m_nodeCount = 0;
    // Node instances of this layer alive now (all depths), against the most one layer may hold.
    uint32_t m_liveInstances = 0;
    static constexpr uint32_t kMaxLiveInstances = 4096;
    NodeSlot* m_pSlots = nullptr;

private:
    void Attach();
    void Emit();
    void EmitLevel(CAnimNodeInstance** list, uint32_t depth, CAnimNodeInstance* parent);
    bool Repeats(const AnimNodeRecord& n, float* timer, float clock) const;
    int32_t Count(const AnimNodeRecord& n) const;
    void Link(CAnimNodeInstance* s, const AnimNodeRecord& n);
    void EvaluateTree(CAnimNodeInstance* top);
    const AnimMatrix* ChildParentMatrix(CAnimNodeInstance* s, bool descending);
    void Reap(CAnimNodeInstance* s);
    void DropLink(CAnimNodeInstance* s);
    void Finish();
    void FreeArrays();
    void SetObjectFlag(bool on);
    void RebindNode(uint32_t node);
    void SelectNode(int32_t depth);
    // Every instance of every list, parents before their children.
    template <typename F>
    void EachInstance(F f);
};
