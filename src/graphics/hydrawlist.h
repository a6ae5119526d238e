// hydrawlist.h -- the sorted draw list: the items of one environment render ordered by priority
// and view depth (records of one priority and depth in the order they were queued), drawn in an
// opaque pass (near to far) and a translucent pass (far to near)
#pragma once

#include <cstdint>

class CAnimCamera;
class HyEnv;
class HyPrimNode;
struct HyAttr;
struct HyLightState;

// The runtime's drawable nodes live a floor above us: the runtime installs how to reach them.
struct HyDrawNodeOps {
    float (*getViewDepth)(void* node, const CAnimCamera* camera);
    void (*draw)(void* node, uint32_t pass);
    uint8_t (*visible)(void* node);      // the node's V byte
    uint32_t (*renderFlags)(void* node); // the node's R word
    int32_t (*priorityBias)(void* node);
};
// Called once per run of runtime items before the first of them draws (the runtime marks its
// drawing as started and applies the environment's projectors).
using HyDrawRuntimeRunFn = void (*)(HyEnv* env);
void HyDrawList_SetNodeOps(const HyDrawNodeOps* ops, HyDrawRuntimeRunFn runStart);
const HyDrawNodeOps* HyDrawList_GetNodeOps();
HyDrawRuntimeRunFn HyDrawList_GetRuntimeRunStart();

struct HyDrawItem {
    void* node;         // a HyPrimNode (environment entry) or a runtime node
    const HyAttr* attr; // state applied before drawing
    const HyLightState* lights;
    const void* uniforms;
    int32_t runtime;       // 1: pushed while a track draws
    uint32_t keyLo, keyHi; // priority << 40 | depth key
    uint32_t invKeyLo, invKeyHi;
    int32_t priority;
    uint32_t passFlags; // bit 0 opaque drawn, bit 1 translucent drawn
    int32_t isPrim;     // node is a HyPrimNode
};

class HyDrawList {
public:
    explicit HyDrawList(int32_t capacity);
    virtual ~HyDrawList();
    HyDrawList(const HyDrawList&) = delete;
    HyDrawList& operator=(const HyDrawList&) = delete;

    int32_t PushEntry(HyPrimNode* node, int32_t orderA, int32_t orderB, int32_t priority);
    int32_t PushNode(void* node);
    int32_t PushPendingEntry(HyPrimNode* node, int32_t orderA, int32_t orderB, int32_t priority);
    int32_t PushPendingNode(void* node);
    void Clear() { m_count = 0; }
    void ClearPending() { m_pendingCount = 0; }
    void ClearItemFlags(uint32_t mask);
    void Sort(const CAnimCamera* camera);
    // The environment's own sort: its records need no runtime camera, so it sorts without one.
    void SortForEnv(const CAnimCamera* camera);
    void DrawOpaque(float depth, int32_t useAscending);
    void DrawTranslucent(float depth, int32_t useAscending);

    int32_t GetCount() const { return m_count; }
    const HyDrawItem* GetAscending(int32_t i) const { return m_ascending[i]; }
    const HyDrawItem* GetDescending(int32_t i) const { return m_descending[i]; }

    char m_tag[4] = {'B', 'A', 'S', 'E'};
    int32_t m_capacity;
    HyDrawItem* m_pending;
    int32_t m_pendingCount = 0;
    HyDrawItem* m_items;
    int32_t m_count = 0;
    HyDrawItem** m_ascending;
    HyDrawItem** m_descending;
    int32_t m_clearDepth = 0;
    int32_t m_defaultPriority = 127;
    int32_t m_defaultOrderA = 7, m_defaultOrderB = 2;

private:
    int32_t Push(HyDrawItem* array, int32_t* count, void* node, int32_t isPrim, int32_t priority);
    void DrawPass(int32_t translucent, int32_t useAscending);
};

// The process-wide push state read by every push, and the environment whose state the passes apply.
void HyDrawList_SetPushMode(int32_t runtimeFlag);
void HyDrawList_SetPushState(const HyAttr* attr, const HyLightState* lights, const void* uniforms);
void HyDrawList_SetEnv(HyEnv* env);

// The 40-bit key that grows with the view depth.
uint64_t HyDrawList_DepthKey(float d);

// Called between priority groups when the clear-depth flag is set; clears the depth buffer to 1.0
// by default (tests record it).
using HyDrawClearDepthFn = void (*)();
void HyDrawList_SetClearDepthHook(HyDrawClearDepthFn fn);
