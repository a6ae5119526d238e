// layerinstance.cpp -- the least of the layer and node instances that a track needs to play a
// scene: start delay, layer clock and length, one emission per node, module chains built through
// the registry and run in their passes, drawable objects made through the node registry
#include "anim/scene/layerinstance.h"

#include <bit>

#include "anim/core/registry.h"
#include "anim/core/spritebase.h"

namespace {
// Slot bits: bit 0 the change waits for the next first update; bit 1 a pair was ever set (a
// fresh slot's zeros name no element).
constexpr uint8_t kSlotPending = 0x1;
constexpr uint8_t kSlotAssigned = 0x2;
} // namespace

// ---- node instances ------------------------------------------------------------------------------

CAnimNodeInstance::CAnimNodeInstance(AnimTrackEnv* env, AnimLayerArg* layer) : m_pEnv(env), m_pLayer(layer)
{
    m_tag = ANIM_TAG_VDLF;
    AnimMatrix_Identity(&m_matrix);
    m_pRecord = env->dataSet->m_pCurElement;
    if (m_pRecord == nullptr) {
        m_flags |= ANIMOBJ_FAILED;
        return;
    }
    const AnimNodeRecord& n = *m_pRecord;
    if (n.lifeMin < 0.0f) {
        m_life = -1.0f;
    } else if (n.lifeMax < 0.0f) {
        m_life = n.lifeMin;
    } else {
        m_life = n.lifeMin + Anim_Trunc(AnimRand_Spread(n.lifeMax + 1.0f - n.lifeMin));
    }
    m_node.kind = n.objectKind;
    m_node.resources = n.resources;
    m_node.speed = 1.0f;
    CAnimNodeRegistry* nodes = Anim_GetNodeRegistry();
    AnimNodeCreateFn create = nodes ? nodes->Find(n.objectKind) : nullptr;
    m_node.node = create ? create(m_pRecord) : nullptr;
    SetMotion(-1);
}

CAnimNodeInstance::~CAnimNodeInstance()
{
    FreeModules();
    delete m_node.node;
}

void CAnimNodeInstance::FreeModules()
{
    while (m_pModules) {
        CAnimModule* next = m_pModules->m_pNext;
        delete m_pModules;
        m_pModules = next;
    }
}

// Minimal: the chain of one motion, without the motion's base matrix.
void CAnimNodeInstance::SetMotion(int32_t motionId)
{
    FreeModules();
    CAnimDataSet* set = m_pEnv->dataSet;
    CAnimModuleRegistry* registry = m_pEnv->registry;
    CAnimModule** tail = &m_pModules;
    for (uint32_t i = 0; i < set->GetModuleCount(motionId); ++i) {
        set->SelectModuleEntry(motionId, i);
        AnimModuleCreateFn create = registry ? registry->Find(set->m_pCurModule->typeId) : nullptr;
        if (create == nullptr) {
            continue; // an unknown type is skipped
        }
        CAnimModule* m = create(m_pEnv, m_pLayer, &m_node);
        if (m == nullptr) {
            FreeModules();
            m_flags |= ANIMOBJ_FAILED;
            return;
        }
        *tail = m;
        tail = &m->m_pNext;
    }
}

float CAnimNodeInstance::Step() const
{
    return m_node.flags & ANIMNODE_OWN_SPEED ? m_pEnv->step * m_node.speed : m_pEnv->step;
}

// Minimal: no culling and no parent sub-nodes; the matrix follows the parent's.
void CAnimNodeInstance::Evaluate(const AnimMatrix* parent)
{
    if (m_flags & (ANIMOBJ_FAILED | ANIMOBJ_ENDED)) {
        return;
    }
    if (!(m_node.flags & ANIMNODE_FROZEN)) {
        m_matrix = *parent;
        if (m_pRecord->keepRotation == 0) {
            AnimMatrix_ClearRotation(&m_matrix, nullptr);
        }
    }
    if (m_node.node) {
        for (int i = 0; i < 4; ++i) {
            m_node.node->m_colour[i] = m_pEnv->colour[i];
            m_node.node->m_colour2[i] = m_pEnv->colour[i];
        }
    }
    m_node.flags &= static_cast<uint16_t>(~0x3u);
    for (CAnimModule* m = m_pModules; m; m = m->m_pNext) {
        m->RunUpdate(&m_matrix, Step());
    }
    if (m_node.node) {
        m_node.node->m_matrix = m_matrix;
    }
}

// Minimal: objects draw at once (there is no draw queue yet).
void CAnimNodeInstance::PrepareDraw()
{
    if (m_flags & (ANIMOBJ_FAILED | ANIMOBJ_ENDED)) {
        return;
    }
    for (CAnimModule* m = m_pModules; m; m = m->m_pNext) {
        if (m->m_state & ANIMMOD_HAS_DRAW) {
            m->RunDraw(&m_matrix, Step());
        }
    }
    const bool hidden = (m_pRecord->flags & 0x002) && m_pRecord->objectKind != 8;
    if (m_node.node && !hidden) {
        m_node.node->Draw(0);
    }
}

void CAnimNodeInstance::Advance()
{
    if (m_flags & (ANIMOBJ_FAILED | ANIMOBJ_ENDED)) {
        return;
    }
    for (CAnimModule* m = m_pModules; m; m = m->m_pNext) {
        m->OnPreUpdate();
        const bool fixed = m->m_pRecord && (m->m_pRecord->flags & ANIMMODREC_FIXED_STEP);
        m->m_time += fixed ? m_pEnv->fixedStep : Step();
    }
    m_clock += Step();
    if (m_life > 0.0f && m_clock >= m_life) {
        m_flags |= ANIMOBJ_ENDED;
    }
}

void CAnimNodeInstance::SendEvent(int32_t eventId, uint32_t a, uint32_t b)
{
    for (CAnimModule* m = m_pModules; m; m = m->m_pNext) {
        m->DispatchEvent(eventId, a, b);
    }
}

// ---- layer instances ------------------------------------------------------------------------------

CAnimLayerInstance::CAnimLayerInstance(AnimTrackEnv* env, CAnimLayerInstance** siblings, const AnimMatrix* initial)
    : m_pAttach(env->userData), m_pEnv(env), m_pDataSet(env->dataSet), m_pSiblings(siblings)
{
    m_tag = ANIM_TAG_VDBR;
    m_flags = 0;
    m_pRecord = m_pDataSet->m_pCurLayer;
    m_nodeCount = m_pRecord ? m_pRecord->nodeCount : 0;
    const uint32_t n = m_nodeCount ? m_nodeCount : 1;
    m_pLists = static_cast<CAnimNodeInstance**>(Anim_ObjectAlloc(n * sizeof(CAnimNodeInstance*)));
    m_pTimers = static_cast<float*>(Anim_ObjectAlloc(n * sizeof(float)));
    m_pEmitted = static_cast<int32_t*>(Anim_ObjectAlloc(n * sizeof(int32_t)));
    m_pSlots = static_cast<NodeSlot*>(Anim_ObjectAlloc(n * sizeof(NodeSlot)));
    if (!m_pRecord || !m_pLists || !m_pTimers || !m_pEmitted || !m_pSlots) {
        m_flags |= ANIMOBJ_FAILED;
    } else {
        for (uint32_t i = 0; i < n; ++i) {
            m_pLists[i] = nullptr;
            m_pTimers[i] = 0.0f;
            m_pEmitted[i] = 0;
            m_pSlots[i] = {0, 0, 0, 0, 0};
        }
    }
    m_status = ANIMLAYER_REPEAT_EMISSION;
    if (initial) {
        m_handover = *initial;
        m_status |= ANIMLAYER_HAS_INITIAL;
    } else {
        AnimMatrix_Identity(&m_handover);
    }
    AnimMatrix_Identity(&m_layer.matrix);
    m_repeatCount = m_pRecord ? m_pRecord->repeatCount : 0;
    m_objectAttribute = m_pRecord ? m_pRecord->objectAttribute : 0;
}

CAnimLayerInstance::~CAnimLayerInstance()
{
    Finish();
    FreeArrays();
}

void CAnimLayerInstance::FreeArrays()
{
    Anim_ObjectFreeArrays(m_pLists, m_pTimers, m_pEmitted, m_pSlots);
}

template <typename F>
void CAnimLayerInstance::EachInstance(F f)
{
    for (uint32_t b = 0; b < m_nodeCount && m_pLists; ++b) {
        for (CAnimNodeInstance* s = m_pLists[b]; s;) {
            CAnimNodeInstance* next = s->m_pNext;
            f(b, s);
            s = next;
        }
    }
}

// Minimal: every node emits one instance, once, when the layer clock reaches its emission start
// (no intervals, counts, bands or hierarchies yet).
void CAnimLayerInstance::Emit()
{
    for (uint32_t d = 0; d < m_nodeCount; ++d) {
        m_pDataSet->SelectElement(d);
        const AnimNodeRecord* n = m_pDataSet->m_pCurElement;
        if (m_pEmitted[d] || n->emitStart > m_layer.clock) {
            continue;
        }
        m_pEmitted[d] = 1;
        if ((n->flags & 0x001) && m_pEnv->eventFn) {
            m_pEnv->eventFn(2, std::bit_cast<uint32_t>(m_layer.clock), n->event2Arg1, n->event2Arg2);
        }
        if (!AnimDataSet_MaySpawn(m_pDataSet, n)) {
            continue;
        }
        CAnimNodeInstance* s = new CAnimNodeInstance(m_pEnv, &m_layer);
        if (s == nullptr) {
            continue;
        }
        // A pair set once stays: later instances of the node start with its motion.
        if ((m_pSlots[d].pending & kSlotAssigned) && n->id == m_pSlots[d].elementId) {
            s->SetMotion(m_pSlots[d].motionId);
        }
        CAnimNodeInstance** at = &m_pLists[d];
        CAnimNodeInstance* prev = nullptr;
        while (*at) {
            prev = *at;
            at = &(*at)->m_pNext;
        }
        s->m_pPrev = prev;
        *at = s;
    }
}

// Minimal: no attach and no culling.
void CAnimLayerInstance::Update()
{
    if (m_flags & (ANIMOBJ_ENDED | ANIMOBJ_FAILED)) {
        return;
    }
    const bool first = m_pEnv->evaluated == 0;
    if (first) {
        if (!(m_flags & ANIMLAYER_STARTED)) {
            if (m_startTimer < m_pRecord->startDelay) {
                m_startTimer += m_pEnv->step;
                return;
            }
            m_flags |= ANIMLAYER_STARTED;
        }
        if (m_flags & ANIMLAYER_PAUSED) {
            return;
        }
    }
    if (!(m_pRecord->flags & 0x002)) {
        m_layer.matrix = m_pEnv->matrix;
    }
    if (m_status & ANIMLAYER_HAS_INITIAL) {
        m_layer.matrix = m_handover;
    }
    if (first) {
        Emit();
    }
    for (uint32_t b = 0; b < m_nodeCount; ++b) {
        m_pDataSet->SelectElement(b);
        NodeSlot& slot = m_pSlots[b];
        for (CAnimNodeInstance* s = m_pLists[b]; s; s = s->m_pNext) {
            if (first && (slot.pending & kSlotPending) && s->m_pRecord->id == slot.elementId) {
                s->SetMotion(slot.motionId);
            }
            s->Evaluate(&m_layer.matrix);
        }
        if (first) {
            slot.pending &= static_cast<uint8_t>(~kSlotPending);
        }
    }
}

void CAnimLayerInstance::Step()
{
    if (!(m_flags & ANIMLAYER_STARTED) || (m_flags & (ANIMOBJ_ENDED | ANIMOBJ_FAILED | ANIMLAYER_PAUSED))) {
        return;
    }
    EachInstance([this](uint32_t b, CAnimNodeInstance* s) {
        m_pDataSet->SelectElement(b);
        s->Advance();
    });
    if (m_nodeCount && m_pLists[0] && (m_pLists[0]->m_flags & ANIMOBJ_ENDED)) {
        m_handover = m_pLists[0]->m_matrix;
    }
    EachInstance([this](uint32_t b, CAnimNodeInstance* s) {
        if (!(s->m_flags & ANIMOBJ_ENDED)) {
            return;
        }
        (s->m_pPrev ? s->m_pPrev->m_pNext : m_pLists[b]) = s->m_pNext;
        if (s->m_pNext) {
            s->m_pNext->m_pPrev = s->m_pPrev;
        }
        delete s;
    });
    const float step = m_pEnv->step;
    if (step < 0.01f) {
        return;
    }
    for (uint32_t b = 0; b < m_nodeCount; ++b) {
        m_pDataSet->SelectElement(b);
        if (m_pDataSet->m_pCurElement->emitStart <= m_layer.clock) {
            const CAnimNodeInstance* first = m_pLists[b];
            m_pTimers[b] += first && (first->m_node.flags & ANIMNODE_OWN_SPEED) ? step * first->m_node.speed : step;
        }
    }
    m_layer.clock += step;
    if (m_pRecord->length >= 0.0f && m_layer.clock >= m_pRecord->length) {
        Finish();
    }
}

void CAnimLayerInstance::Draw()
{
    if (!(m_flags & ANIMLAYER_STARTED) || (m_flags & (ANIMOBJ_ENDED | ANIMOBJ_FAILED | ANIMLAYER_PAUSED))) {
        return;
    }
    EachInstance([this](uint32_t b, CAnimNodeInstance* s) {
        m_pDataSet->SelectElement(b);
        s->PrepareDraw();
    });
}

void CAnimLayerInstance::Finish()
{
    if (m_flags & ANIMOBJ_ENDED) {
        return;
    }
    if (m_pRecord && m_pRecord->followCount && m_nodeCount && m_pLists && m_pLists[0]) {
        m_handover = m_pLists[0]->m_matrix;
    }
    EachInstance([](uint32_t, CAnimNodeInstance* s) { delete s; });
    FreeArrays();
    m_nodeCount = 0;
    m_flags |= ANIMOBJ_ENDED;
}

uint16_t CAnimLayerInstance::Kill()
{
    Finish();
    return m_flags;
}

const AnimMatrix* CAnimLayerInstance::GetRootMatrix() const
{
    return m_nodeCount && m_pLists && m_pLists[0] ? &m_pLists[0]->m_matrix : nullptr;
}

uint16_t CAnimLayerInstance::GetRootFlags() const
{
    return m_nodeCount && m_pLists && m_pLists[0] ? m_pLists[0]->m_flags : 0;
}

int32_t CAnimLayerInstance::HasInstances() const
{
    for (uint32_t b = 0; b < m_nodeCount && m_pLists; ++b) {
        if (m_pLists[b]) {
            return 1;
        }
    }
    return 0;
}

int32_t CAnimLayerInstance::HasEmittedAll() const
{
    for (uint32_t b = 0; b < m_nodeCount && m_pEmitted; ++b) {
        if (!m_pEmitted[b]) {
            return 0;
        }
    }
    return 1;
}

// The option lives in the loaded scene data: every track playing it sees the change.
void CAnimLayerInstance::SetObjectOption(bool on)
{
    for (uint32_t b = 0; b < m_nodeCount && m_pLists; ++b) {
        if (m_pLists[b]) {
            uint32_t& flags = const_cast<AnimNodeRecord*>(m_pLists[b]->m_pRecord)->flags;
            flags = on ? flags | 0x400u : flags & ~0x400u;
        }
    }
}

// Minimal: the variant is kept; objects are not rebound yet.
void CAnimLayerInstance::SetVariantA(uint32_t node, uint8_t value)
{
    if (!IsFailed() && node < m_nodeCount) {
        m_pSlots[node].variantA = value;
    }
}

// Minimal: see SetVariantA.
void CAnimLayerInstance::SetVariantB(uint32_t node, uint8_t value)
{
    if (!IsFailed() && node < m_nodeCount) {
        m_pSlots[node].variantB = value;
    }
}

void CAnimLayerInstance::SetElementValue(int32_t elementId, int32_t motionId)
{
    for (uint32_t b = 0; b < m_nodeCount && m_pSlots; ++b) {
        if (m_pRecord->nodes[b]->id == elementId) {
            m_pSlots[b] = {elementId, motionId, m_pSlots[b].variantA, m_pSlots[b].variantB, kSlotPending | kSlotAssigned};
        }
    }
}

void CAnimLayerInstance::SendEvent(int32_t eventId, uint32_t a, uint32_t b)
{
    EachInstance([&](uint32_t, CAnimNodeInstance* s) { s->SendEvent(eventId, a, b); });
}
