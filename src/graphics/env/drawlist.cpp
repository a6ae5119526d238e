// drawlist.cpp -- the sorted draw list of one environment render
#include <algorithm>
#include <cmath>
#include <utility>

#include <GL/gl.h>

#include "graphics/hydrawlist.h"
#include "graphics/hyenv.h"
#include "graphics/hyprimnode.h"
#include "graphicscore/jbdraw.h"
#include "graphicscore/jbglcount.h"
#include "graphicscore/jbmaterial.h"
#include "graphicscore/jbstate.h"

namespace {

struct PushState {
    int32_t runtime = 0;
    const HyAttr* attr = nullptr;
    const HyLightState* lights = nullptr;
    const void* uniforms = nullptr;
    HyEnv* env = nullptr;
};
PushState g_push;
const HyDrawNodeOps* g_ops;
HyDrawRuntimeRunFn g_runStart;

void ClearDepthGL()
{
    glClearDepth(1.0);
    jbCountClear();
    glClear(GL_DEPTH_BUFFER_BIT);
}
HyDrawClearDepthFn g_clearDepth = ClearDepthGL;

// Whether the runtime is in a run of its own items (process-wide, like the push state).
int32_t g_inRuntimeRun;

// The drawing-state bit a run of runtime items leaves set; cleared when the run ends.
constexpr uint32_t kRuntimeRunBit = 0x1;

// A runtime node draws with the core's immediate drawing: the cached fog and lights sent again, the
// environment's render state applied afresh for the next item, and the core's per-kind texture
// overrides, colour mask, depth test and simple-draw depth state as the runtime expects them.
void PrepareRuntimeItem()
{
    jbRestoreDrawState();
    HyEnvForgetAppliedAttr(g_push.env);
    if (!g_inRuntimeRun) {
        g_inRuntimeRun = 1;
        if (g_runStart != nullptr) {
            g_runStart(g_push.env);
        }
    }
    jbResetKindOverrides();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    jbSetDepthState(GL_LEQUAL, 1, 1);
}

uint64_t SortValue(const HyDrawItem* it) { return uint64_t(it->keyHi) << 32 | it->keyLo; }
uint64_t InverseValue(const HyDrawItem* it) { return uint64_t(it->invKeyHi) << 32 | it->invKeyLo; }

// Both orders keep the queue order among equal values: records of one priority and depth draw in
// the order they were queued (a dialog's buttons over its window frame, all of one depth). A sort
// that moved equal values around drew a frame queued before a button over it.
template <class T, class Value>
void SortBy(T* a, int32_t count, Value value)
{
    std::stable_sort(a, a + count, [&](const T& x, const T& y) { return value(x) < value(y); });
}

float ViewDepth(const HyDrawItem& it, const CAnimCamera* camera)
{
    if (it.isPrim) {
        return static_cast<HyPrimNode*>(it.node)->GetViewDepth(camera);
    }
    return g_ops != nullptr ? g_ops->getViewDepth(it.node, camera) : 0.0f;
}

void ComputeKeys(HyDrawItem* it, const CAnimCamera* camera)
{
    it->passFlags = 0;
    const uint64_t key = HyDrawList_DepthKey(ViewDepth(*it, camera));
    const uint32_t pri = (uint32_t(it->priority) & 0xFFFF) << 8;
    it->keyHi = pri | uint32_t(key >> 32);
    it->keyLo = uint32_t(key);
    it->invKeyHi = pri | (~uint32_t(key >> 32) & 0xFF);
    it->invKeyLo = ~uint32_t(key);
}

uint8_t Visible(const HyDrawItem& it)
{
    if (it.isPrim) {
        return static_cast<HyPrimNode*>(it.node)->m_visible;
    }
    return g_ops != nullptr ? g_ops->visible(it.node) : 0;
}

uint32_t NodeFlags(const HyDrawItem& it)
{
    if (it.isPrim) {
        return static_cast<HyPrimNode*>(it.node)->m_nodeFlags;
    }
    return g_ops != nullptr ? g_ops->renderFlags(it.node) : 0;
}

void DrawNode(const HyDrawItem& it, uint32_t pass)
{
    if (it.isPrim) {
        static_cast<HyPrimNode*>(it.node)->Draw(pass);
    } else if (g_ops != nullptr) {
        g_ops->draw(it.node, pass);
    }
}

// How many times (0, 1 or 2 passes back to back) an item draws in the pass, from its V and R.
int32_t PassRule(uint8_t v, uint32_t r, int32_t translucent)
{
    const bool r3 = (r & 0x8) != 0;
    if (v & (translucent ? 0x4 : 0x8)) {
        return 0;
    }
    if (v & 0x10) {
        return 0;
    }
    if ((v & 0x1) && r3 != bool(translucent)) {
        return 0;
    }
    if ((v & 0x2) && (r & 0x20)) {
        return r3 == bool(translucent) ? 2 : 0;
    }
    return 1;
}

} // namespace

uint64_t HyDrawList_DepthKey(float d)
{
    if (d > 1.0f) {
        const uint64_t t = uint64_t(134217728.0 / double(d));
        return (0x7FFFFFF000ull - 4096ull * t) | 0x8000000000ull;
    }
    if (d > 0.0f) {
        return 0x8000000000ull + uint64_t(d * 4095.0f);
    }
    if (d > -1.0f || std::isnan(d)) {
        const uint64_t t = d > -1.0f ? uint64_t(-d * 4095.0f) : 0;
        return 0x7FF8000000ull - 134217728ull * t;
    }
    return uint64_t(-134217728.0 / double(d));
}

void HyDrawList_SetNodeOps(const HyDrawNodeOps* ops, HyDrawRuntimeRunFn runStart)
{
    g_ops = ops;
    g_runStart = runStart;
}
const HyDrawNodeOps* HyDrawList_GetNodeOps() { return g_ops; }
HyDrawRuntimeRunFn HyDrawList_GetRuntimeRunStart() { return g_runStart; }
void HyDrawList_SetPushMode(int32_t runtimeFlag) { g_push.runtime = runtimeFlag; }
void HyDrawList_SetPushState(const HyAttr* attr, const HyLightState* lights, const void* uniforms)
{
    g_push.attr = attr;
    g_push.lights = lights;
    g_push.uniforms = uniforms;
}
void HyDrawList_SetEnv(HyEnv* env) { g_push.env = env; }
void HyDrawList_SetClearDepthHook(HyDrawClearDepthFn fn) { g_clearDepth = fn ? fn : ClearDepthGL; }

HyDrawList::HyDrawList(int32_t capacity) : m_capacity(capacity < 0 ? 0 : capacity)
{
    m_pending = new HyDrawItem[size_t(m_capacity)];
    m_items = new HyDrawItem[size_t(m_capacity)];
    m_ascending = new HyDrawItem*[size_t(m_capacity)]();
    m_descending = new HyDrawItem*[size_t(m_capacity)]();
    g_inRuntimeRun = 0;
}

HyDrawList::~HyDrawList()
{
    delete[] m_pending;
    delete[] m_items;
    delete[] m_ascending;
    delete[] m_descending;
}

int32_t HyDrawList::Push(HyDrawItem* array, int32_t* count, void* node, int32_t isPrim, int32_t priority)
{
    if (node == nullptr || array == nullptr || *count >= m_capacity) {
        return 0;
    }
    HyDrawItem& it = array[(*count)++];
    it = HyDrawItem{};
    it.node = node;
    it.attr = g_push.attr;
    it.lights = g_push.lights;
    it.uniforms = g_push.uniforms;
    it.runtime = g_push.runtime;
    const int32_t bias =
        isPrim ? static_cast<HyPrimNode*>(node)->m_priorityBias : (g_ops != nullptr ? g_ops->priorityBias(node) : 0);
    it.priority = priority + bias;
    it.isPrim = isPrim;
    return 1;
}

// The order fields ride along with the primitive itself; they do not order anything.
int32_t HyDrawList::PushEntry(HyPrimNode* node, int32_t, int32_t, int32_t priority)
{
    return Push(m_items, &m_count, node, 1, priority);
}
int32_t HyDrawList::PushNode(void* node) { return Push(m_items, &m_count, node, 0, m_defaultPriority); }
int32_t HyDrawList::PushPendingEntry(HyPrimNode* node, int32_t, int32_t, int32_t priority)
{
    return Push(m_pending, &m_pendingCount, node, 1, priority);
}
int32_t HyDrawList::PushPendingNode(void* node) { return Push(m_pending, &m_pendingCount, node, 0, m_defaultPriority); }

void HyDrawList::ClearItemFlags(uint32_t mask)
{
    for (int32_t i = 0; i < m_count; i++) {
        m_items[i].passFlags &= ~mask;
    }
}

void HyDrawList::Sort(const CAnimCamera* camera)
{
    if (camera != nullptr) {
        SortForEnv(camera);
    }
}

void HyDrawList::SortForEnv(const CAnimCamera* camera)
{
    for (int32_t i = 0; i < m_count; i++) {
        if (m_items[i].node != nullptr) {
            ComputeKeys(&m_items[i], camera);
        }
    }
    for (int32_t i = 0; i < m_pendingCount && m_count < m_capacity; i++) {
        m_items[m_count] = m_pending[i];
        ComputeKeys(&m_items[m_count++], camera);
    }
    SortBy(m_items, m_count, [](const HyDrawItem& it) { return SortValue(&it); });
    for (int32_t i = 0; i < m_count; i++) {
        m_ascending[i] = &m_items[i];
        m_descending[i] = &m_items[i];
    }
    SortBy(m_descending, m_count, [](const HyDrawItem* it) { return InverseValue(it); });
}

void HyDrawList::DrawOpaque(float, int32_t useAscending) { DrawPass(0, useAscending); }
void HyDrawList::DrawTranslucent(float, int32_t useAscending) { DrawPass(1, useAscending); }

void HyDrawList::DrawPass(int32_t translucent, int32_t useAscending)
{
    HyDrawItem** order = useAscending ? m_ascending : m_descending;
    const uint32_t passBit = translucent ? 2u : 1u;
    bool drewAny = false;
    int32_t lastPriority = 0;
    for (int32_t i = 0; i < m_count; i++) {
        HyDrawItem* it = order[i];
        if (it == nullptr || it->node == nullptr || (it->passFlags & passBit)) {
            continue;
        }
        const int32_t times = PassRule(Visible(*it), NodeFlags(*it), translucent);
        if (times == 0) {
            continue;
        }
        if (m_clearDepth && drewAny && it->priority != lastPriority) {
            g_clearDepth();
        }
        drewAny = true;
        lastPriority = it->priority;
        HyEnvApplyDrawState(g_push.env, it->attr, it->lights, 1023, it->uniforms);
        if (it->runtime) {
            PrepareRuntimeItem();
        } else if (g_inRuntimeRun) {
            jbClearDrawStateBits(kRuntimeRunBit);
            g_inRuntimeRun = 0;
        }
        const uint32_t first = times == 2 ? 1u : passBit;
        DrawNode(*it, first);
        if (times == 2) {
            DrawNode(*it, 2);
        }
        it->passFlags |= passBit;
    }
}
