// layerinstance.h -- layer and node instances: the live state of one layer of a bound track and
// of the things its nodes emit, each driving its chain of modules
#pragma once

#include <cstdint>

#include "anim/core/module.h"

constexpr uint32_t ANIM_TAG_VDBR = VqTag("VDBR");
constexpr uint32_t ANIM_TAG_VDLF = VqTag("VDLF");

// Layer instance flags (besides failed 0x02 and ended 0x10).
constexpr uint16_t ANIMLAYER_STARTED = 0x08;
constexpr uint16_t ANIMLAYER_PAUSED = 0x20;
// Layer instance status bits.
constexpr uint32_t ANIMLAYER_HAS_INITIAL = 0x4;
constexpr uint32_t ANIMLAYER_REPEAT_EMISSION = 0x8;

// One live thing a node emitted: its matrix, its drawable object and its module chain.
class CAnimNodeInstance : public CAnimBase {
public:
    // Takes the node the data set has selected.
    CAnimNodeInstance(AnimTrackEnv* env, AnimLayerArg* layer);
    ~CAnimNodeInstance() override;
    void Evaluate(const AnimMatrix* parent);
    void PrepareDraw();
    void Advance();
    // The chain of the node's motion with this id (-1: its first motion).
    void SetMotion(int32_t motionId);
    void SendEvent(int32_t eventId, uint32_t a, uint32_t b);
    float Step() const;

    const AnimNodeRecord* m_pRecord = nullptr;
    AnimTrackEnv* m_pEnv = nullptr;
    AnimLayerArg* m_pLayer = nullptr;
    AnimElementNode m_node = {};
    AnimMatrix m_matrix;
    CAnimModule* m_pModules = nullptr;
    float m_clock = 0.0f;
    float m_life = -1.0f; // -1: endless
    CAnimNodeInstance* m_pPrev = nullptr;
    CAnimNodeInstance* m_pNext = nullptr;

private:
    void FreeModules();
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
    // Flag 0x400 in the node record of the first instance of every list.
    void SetObjectOption(bool on);
    void SetVariantA(uint32_t node, uint8_t value);
    void SetVariantB(uint32_t node, uint8_t value);
    void SetElementValue(int32_t elementId, int32_t motionId);
    void SendEvent(int32_t eventId, uint32_t a, uint32_t b);

    struct NodeSlot {
        int32_t elementId;
        int32_t motionId;
        uint8_t variantA, variantB;
        uint8_t pending;
    };

    AnimMatrix m_handover;
    AnimLayerArg m_layer = {}; // layer matrix and clock, read by the modules
    int32_t m_repeatCount = 0;
    uint32_t m_objectAttribute = 0;
    void* m_pAttach = nullptr;
    AnimTrackEnv* m_pEnv = nullptr;
    CAnimDataSet* m_pDataSet = nullptr;
    const AnimLayerRecord* m_pRecord = nullptr;
    CAnimLayerInstance** m_pSiblings = nullptr;
    CAnimNodeInstance** m_pLists = nullptr;
    uint32_t m_status = 0;
    float m_startTimer = 0.0f;
    float* m_pTimers = nullptr;
    int32_t* m_pEmitted = nullptr;
    uint32_t m_nodeCount = 0;
    NodeSlot* m_pSlots = nullptr;

private:
    void Emit();
    void Finish();
    void FreeArrays();
    template <typename F>
    void EachInstance(F f);
};
