// module.cpp -- the module passes, the registry globals and the shared module services
#include "anim/core/module.h"

#include <cmath>

#include "anim/core/layerroot.h"

namespace {

// Drives a module through its time window and supplies the services that module types share.
// RunUpdate compares m_time with the record's window and keeps the result in m_state; RunDraw
// reads only that state, so it depends on an earlier RunUpdate. Other methods reach the element
// node, its resources and the clocks through pointers taken at construction. The rest covers the
// single global registry, easing, placement, and a module that writes its node's colour to the
// current layer root.
CAnimModuleRegistry* g_pModules = nullptr;

} // namespace

float Anim_ModuleFactors[4] = {1.0f, 1.0f, 1.0f, 1.0f};

CAnimModule::CAnimModule(AnimTrackEnv* env, AnimLayerArg* layerArg, AnimElementNode* node)
    : m_pContext(env), m_layerArg(layerArg), m_pNode(node)
{
    m_tag = ANIM_TAG_VDMB;
    m_pDataSet = env ? env->dataSet : nullptr;
    if (m_pDataSet) {
        // The record and element are taken from the data set's cursor, so the cursor must already
        // stand on this module's record when the constructor runs.
        m_pRecord = m_pDataSet->m_pCurModule;
        m_pElement = m_pDataSet->m_pCurElement;
    }
    m_pParams = m_pRecord ? m_pRecord->params : nullptr;
    m_flags &= static_cast<uint16_t>(~(0x01 | ANIMOBJ_FAILED));
}

CAnimModule::~CAnimModule() { m_flags |= ANIMOBJ_ENDED; }

// Enter and leave are each called at most once, because nothing here clears ENTERED or LEFT. For a
// window of 0 to 5 without hold, time 0 calls enter, update and post; 5 calls update and post; 6
// calls leave; 7 calls nothing. With hold, 6 calls leave, hold and post, and 7 calls hold and
// post.
void CAnimModule::RunUpdate(AnimMatrix* m, float dt)
{
    if (m_pRecord == nullptr) {
        return;
    }
    // Both ends belong to the window, and a negative end leaves it open: 10 to -1 is still inside
    // at time 500.
    const float t = m_time, s = m_pRecord->start, e = m_pRecord->end;
    const bool hold = (m_pRecord->flags & ANIMMODREC_HOLD) != 0;
    // A NaN time fails both comparisons: outside.
    const bool inside = t >= s && (e < 0.0f || t <= e);
    if (inside) {
        if (!(m_state & ANIMMOD_ENTERED)) {
            OnEnter(m, dt);
            m_state |= ANIMMOD_ENTERED | ANIMMOD_INSIDE;
        }
        OnUpdate(m, dt);
    } else if (m_state & ANIMMOD_ENTERED) {
        if (!(m_state & ANIMMOD_LEFT)) {
            OnLeave(m, dt);
            // Dropping INSIDE after OnLeave also stops the post call below in this same pass,
            // unless the record holds.
            m_state = (m_state & ~ANIMMOD_INSIDE) | ANIMMOD_LEFT;
        }
        if (hold) {
            OnHoldUpdate(m, dt);
        }
    }
    // Hold alone is enough here, so a held module gets its post call even before the window
    // starts.
    if ((m_state & ANIMMOD_INSIDE) || hold) {
        OnPostUpdate(m, dt);
    }
}

void CAnimModule::RunDraw(AnimMatrix* m, float dt)
{
    const bool hold = m_pRecord && (m_pRecord->flags & ANIMMODREC_HOLD);
    if (m_state & ANIMMOD_INSIDE) {
        if (!(m_state & ANIMMOD_DRAWN)) {
            OnEnterDraw(m, dt);
            m_state |= ANIMMOD_DRAWN;
        }
        OnDraw(m, dt);
    } else if (m_state & ANIMMOD_DRAWN) {
        // Reached only if the module was drawn inside its window; one that was updated but never
        // drawn gets no leave or hold draw.
        if (!(m_state & ANIMMOD_DRAWN_LEFT)) {
            OnLeaveDraw(m, dt);
            m_state |= ANIMMOD_DRAWN_LEFT;
        }
        if (hold) {
            OnHoldDraw(m, dt);
        }
    }
    if ((m_state & ANIMMOD_INSIDE) || hold) {
        OnPostDraw(m, dt);
    }
}

void CAnimModule::DispatchEvent(int32_t eventId, uint32_t a, uint32_t b)
{
    if (m_pRecord && m_pRecord->elementId == eventId) {
        OnEvent(a, b);
    }
}

float CAnimModule::GetLocalTime() const
{
    // A negative start counts as 0: at time 10 a start of 4 gives 6, while a start of -5 gives 10.
    const float s = m_pRecord ? m_pRecord->start : 0.0f;
    return m_time - (s > 0.0f ? s : 0.0f);
}

float CAnimModule::GetTime(int32_t base) const
{
    if (base == 0) {
        return GetLocalTime();
    }
    const float layer = m_layerArg ? m_layerArg->clock : 0.0f;
    if (base == 1) {
        return layer;
    }
    const float emit = m_pElement ? m_pElement->emitStart : 0.0f;
    // With a layer clock of 40, emission at 10 and a record start of 4, base 2 gives 30 and base 3
    // gives 26. Unlike local time, a negative start is not raised to 0 here.
    return base == 2 ? layer - emit : layer - emit - (m_pRecord ? m_pRecord->start : 0.0f);
}

bool CAnimModule::IsKeepValue() const { return m_pRecord && (m_pRecord->flags & ANIMMODREC_KEEP); }

int32_t CAnimModule::IsSceneMarked() const
{
    return m_pContext && m_pContext->sceneMark && m_pRecord && (m_pRecord->flags & ANIMMODREC_SCENE_MARK) ? 1 : 0;
}

void CAnimModule::FreezeNodeMatrix()
{
    if (m_pNode) {
        m_pNode->flags |= ANIMNODE_FROZEN;
    }
}

void CAnimModule::SetLayerSpeed(float factor)
{
    if (m_pNode) {
        m_pNode->speed = factor;
        m_pNode->flags |= ANIMNODE_OWN_SPEED;
    }
}

void CAnimModule::ClearLayerSpeed()
{
    if (m_pNode) {
        // Only the flag is dropped; the node keeps the last speed value.
        m_pNode->flags &= static_cast<uint16_t>(~ANIMNODE_OWN_SPEED);
    }
}

const AnimResourceList* CAnimModule::List(bool layerList) const
{
    if (m_pNode == nullptr || m_pNode->resources == nullptr) {
        return nullptr;
    }
    if (layerList && m_pNode->kind == 8 && m_pNode->node) {
        return &m_pNode->resources[0];
    }
    return &m_pNode->resources[3];
}

// Gives null for a missing list, an index past its end or a module with no data set, so callers
// can pass the result of List unchecked.
CAnimResource* CAnimModule::ResourceAt(const AnimResourceList* list, uint32_t index) const
{
    if (list == nullptr || index >= list->count || m_pDataSet == nullptr) {
        return nullptr;
    }
    return m_pDataSet->GetResource(*list->refs[index]);
}

uint32_t CAnimModule::GetNodeResourceCount() const
{
    return m_pNode && m_pNode->node && m_pNode->kind == 0 && List(false) ? List(false)->count : 0;
}

CAnimResource* CAnimModule::GetNodeResource(uint32_t index) const
{
    return index < GetNodeResourceCount() ? ResourceAt(List(false), index) : nullptr;
}

uint32_t CAnimModule::GetResourceCount() const { return List(true) ? List(true)->count : 0; }
CAnimResource* CAnimModule::GetResource(uint32_t index) const { return ResourceAt(List(true), index); }

int32_t Anim_RegisterModule(CAnimModuleRegistry* registry, AnimModuleCreateFn create, AnimModuleTypeFn type)
{
    return registry ? registry->Add(create, type) : 0;
}

int32_t Anim_RegisterModules(CAnimModuleRegistry* registry, const AnimModuleFactory* table, uint32_t count)
{
    int32_t made = 0;
    for (uint32_t i = 0; i < count; ++i) {
        // A pair that is refused adds 0 and the loop goes on, so a result below count means some
        // types were not registered.
        made += Anim_RegisterModule(registry, table[i].create, table[i].type);
    }
    return made;
}

int32_t Anim_SetModuleRegistry(CAnimModuleRegistry* registry)
{
    // A registry already in place is never replaced; Anim_ClearModuleRegistry must come first.
    // Clearing only forgets the pointer, and the registry object stays with whoever made it.
    if (g_pModules) {
        return 0;
    }
    g_pModules = registry;
    return 1;
}

void Anim_ClearModuleRegistry() { g_pModules = nullptr; }
CAnimModuleRegistry* Anim_GetModuleRegistry() { return g_pModules; }

float Anim_Ease(int32_t type, float t, float duration, int32_t easeIn, float power)
{
    const float p = t / duration;
    if (type == 0) {
        return p;
    }
    if (type == 1) {
        // Turns the share into 0 to 90 degrees and then into 16-bit angle units, 65536 / 360 =
        // 182.04445 per degree, so p = 1 gives about 16384, a quarter turn.
        const int32_t angle = Anim_FloatToAngle(p * 90.0f * 182.04445f);
        return easeIn ? 1.0f - AnimAngle_Cos(angle) : AnimAngle_Sin(angle);
    }
    // At half the duration with power 2, the ease-in flag gives 0.25 and its absence 0.75.
    return easeIn ? Anim_Pow(p, power) : 1.0f - Anim_Pow((duration - t) / duration, power);
}

void Anim_PlaceByMode(AnimMatrix* m, int32_t mode, const AnimVec* v)
{
    AnimVec w = *v;
    if (mode == 3 || mode == 4) {
        CAnimCamera* camera = Anim_GetCurrentCamera();
        if (camera == nullptr) {
            return;
        }
        // The transposed view rotation takes a vector from camera axes to world axes. For a camera
        // on +x looking at the origin, (1, 0, 0) becomes (0, 0, -1).
        AnimMatrix_TransformByTranspose(&w, AnimCamera_GetViewMatrix(camera), v);
    }
    switch (mode) {
    // Moves along the matrix's own axes: with a quarter turn about Z at (10, 0, 0), the vector (1,
    // 2, 3) leads to (8, 1, 3).
    case 0: AnimMatrix_TranslateVector(m, v, nullptr); return;
    case 1:
    case 3:
        m->m[12] += w.x;
        m->m[13] += w.y;
        m->m[14] += w.z;
        break;
    case 2:
    case 4:
        m->m[12] = w.x;
        m->m[13] = w.y;
        m->m[14] = w.z;
        break;
    // An unknown mode returns before the write to m[15], leaving the whole matrix untouched.
    default: return;
    }
    m->m[15] = 1.0f;
}

// ---- background colour (607) ----------------------------------------------------------------------

namespace {

// Overrides only the update slot, so the root keeps the last colour written once the window has
// passed.
class CAnimBgColourModule : public CAnimModule {
public:
    using CAnimModule::CAnimModule;
    void OnUpdate(AnimMatrix*, float) override
    {
        CAnimLayerRoot* root = Anim_GetCurrentRoot();
        if (root && m_pNode && m_pNode->node) {
            root->m_background = Anim_PackColour(m_pNode->node->m_colour);
        }
    }
};

} // namespace

CAnimModule* AnimBgColour_Create(AnimTrackEnv* env, AnimLayerArg* layerArg, AnimElementNode* node)
{
    CAnimModule* m = new CAnimBgColourModule(env, layerArg, node);
    if (m) {
        m->m_tag = VqTag("MBGC");
    }
    return m;
}

uint32_t AnimBgColour_Type() { return ANIMMOD_TYPE_BG_COLOUR; }
