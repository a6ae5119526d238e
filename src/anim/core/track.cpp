// track.cpp -- the animation track: bind, the frame's update and step, events, layer restarts
#include "anim/core/track.h"

#include <bit>

#include "anim/core/layerroot.h"
#include "anim/scene/layerinstance.h"
#include "graphics/hyenv.h"

namespace {

// Plays one scene of a data set as an array of layer instances. Bind creates the layers flagged to
// begin at once; after that each frame runs Update to evaluate, Draw to render and Step to advance
// the clock, send due events and restart ended layers. The data set holds one current scene and
// one current layer, so methods that walk the layers select both again before calling into them.
// Control by layer id goes through Each, and End releases everything until Rebind starts over. Two
// global hooks let outside code watch layers and calls.
struct Hook {
    AnimLayerHookFn fn;
    Hook* prev;
    Hook* next;
};
Hook* g_pHooks = nullptr;
AnimTrackCallHook g_callHook = nullptr;

void Report(const CAnimTrack* t, int32_t kind, int32_t layer, int32_t a = 0, int32_t b = 0)
{
    if (g_callHook != nullptr) {
        g_callHook(AnimTrackCall{t, kind, layer, a, b});
    }
}

// Only the head of the list is called. Hooks are appended at the tail, so a later one gets its
// turn once those before it are removed.
void CallFirstHook(uint32_t i)
{
    if (g_pHooks) {
        g_pHooks->fn(static_cast<int32_t>(i));
    }
}

} // namespace

void AnimTrack_AddLayerHook(AnimLayerHookFn fn)
{
    auto* h = static_cast<Hook*>(Anim_Alloc(sizeof(Hook)));
    if (h == nullptr) {
        return;
    }
    *h = {fn, nullptr, nullptr};
    // Walks the addresses of the links, so an empty list and a tail append are the same case, and
    // h->prev ends up at the last entry passed. A failed allocation leaves the list unchanged
    // without telling the caller.
    Hook** at = &g_pHooks;
    while (*at) {
        h->prev = *at;
        at = &(*at)->next;
    }
    *at = h;
}

// A null fn removes all hooks. Otherwise only the first match goes, so a function added twice has
// to be removed twice.
void AnimTrack_RemoveLayerHook(AnimLayerHookFn fn)
{
    for (Hook* h = g_pHooks; h;) {
        Hook* next = h->next;
        if (fn == nullptr || h->fn == fn) {
            (h->prev ? h->prev->next : g_pHooks) = h->next;
            if (h->next) {
                h->next->prev = h->prev;
            }
            Anim_Free(h);
            if (fn) {
                return;
            }
        }
        h = next;
    }
}

// The previous hook is returned so that the caller can put it back afterwards.
AnimTrackCallHook AnimTrack_SetCallHook(AnimTrackCallHook hook)
{
    const AnimTrackCallHook old = g_callHook;
    g_callHook = hook;
    return old;
}

// ---------------------------------------------------------------------------------------------

CAnimTrack::CAnimTrack(float fixedStep)
{
    m_tag = ANIM_TAG_VDTR;
    AnimMatrix_Identity(&m_env.matrix);
    AnimMatrix_Identity(&m_env.matrix2);
    m_env.fixedStep = fixedStep;
    // A first value only; each Update that gets past the start delay replaces it with the frame's
    // time.
    m_env.step = fixedStep;
    for (float& c : m_env.colour) {
        c = 1.0f;
    }
}

CAnimTrack::~CAnimTrack()
{
    Report(this, ANIMTRACK_CALL_DELETE, -1);
    // The layers were given the address of m_env, so they are deleted while that member still
    // exists. On a track that has already ended this does nothing.
    End();
    HyEnvForgetTrack(this); // queued this frame, deleted before the render
}

bool CAnimTrack::Live() const { return (m_flags & ANIMTRACK_BOUND) && !(m_flags & (ANIMOBJ_ENDED | ANIMOBJ_FAILED)); }

void CAnimTrack::SelectScene()
{
    if (m_env.dataSet) {
        m_env.dataSet->SelectScene(static_cast<uint32_t>(m_scene));
    }
}

// The array is null before Bind and after End, and a slot is null while its layer is not playing;
// neither counts as running. An ended layer keeps its slot until Restarts takes it out.
bool CAnimTrack::Running(uint32_t i) const
{
    return m_pLayers && m_pLayers[i] && !(m_pLayers[i]->m_flags & ANIMOBJ_ENDED);
}

// Overwrites the slot without deleting what it held, so callers must have emptied it first.
void CAnimTrack::CreateLayer(uint32_t i, const AnimMatrix* snapshot)
{
    m_env.dataSet->SelectLayer(i);
    m_pLayers[i] = new CAnimLayerInstance(&m_env, m_pLayers, snapshot);
    const AnimLayerRecord* rec = m_env.dataSet->m_pCurLayer;
    if (m_pLayers[i] && m_env.eventFn && (rec->flags & 0x020)) {
        // The clock travels as its raw bits, so the receiver has to cast them back to a float: 1.0
        // arrives as 0x3F800000.
        m_env.eventFn(1, std::bit_cast<uint32_t>(m_clock), rec->event1Arg1, rec->event1Arg2);
    }
}

// An empty slot is accepted, so callers need not test for one. The layer is selected before its
// destructor runs.
void CAnimTrack::DestroyLayer(uint32_t i)
{
    if (m_pLayers[i]) {
        m_env.dataSet->SelectLayer(i);
        delete m_pLayers[i];
        m_pLayers[i] = nullptr;
    }
}

int32_t CAnimTrack::Bind(CAnimDataSet* dataSet, int32_t scene, void* userData, CAnimModuleRegistry* registry)
{
    // Reported ahead of the checks, so the hook also sees calls that are then refused.
    Report(this, ANIMTRACK_CALL_BIND, scene);
    // An ended track cannot be bound directly; Rebind clears the flags first.
    if ((m_flags & (ANIMTRACK_BOUND | ANIMTRACK_STARTED | ANIMOBJ_ENDED)) || dataSet == nullptr) {
        return 0;
    }
    m_flags |= ANIMTRACK_BOUND;
    dataSet->SelectScene(static_cast<uint32_t>(scene));
    m_env.dataSet = dataSet;
    m_scene = scene;
    m_pScene = dataSet->m_pCurScene;
    m_env.userData = userData;
    m_env.sceneMark = m_pScene && (m_pScene->flags & 32) ? 1 : 0;
    m_layerCount = m_pScene ? m_pScene->layerCount : 0;
    m_env.registry = registry ? registry : Anim_GetModuleRegistry();
    // At least one entry is requested, so an empty scene never asks for zero bytes and a null
    // result means failure.
    const uint32_t n = m_layerCount ? m_layerCount : 1;
    m_pLayers = static_cast<CAnimLayerInstance**>(Anim_ObjectAlloc(n * sizeof(CAnimLayerInstance*)));
    m_pLinks = static_cast<Link*>(Anim_ObjectAlloc(n * sizeof(Link)));
    if (m_pLayers == nullptr || m_pLinks == nullptr) {
        Anim_ObjectFree(m_pLayers);
        Anim_ObjectFree(m_pLinks);
        m_pLayers = nullptr;
        m_pLinks = nullptr;
        // BOUND stays set beside FAILED, so Live is false and another Bind is refused.
        m_flags |= ANIMOBJ_FAILED;
        return 0;
    }
    for (uint32_t i = 0; i < m_layerCount; ++i) {
        m_pLayers[i] = nullptr;
        m_pLinks[i].restart = 0;
        m_pLinks[i].useSnapshot = 0;
        dataSet->SelectLayer(i);
        // Layers without this flag keep an empty slot until a follow link or SetLayerActive
        // creates them.
        if (dataSet->m_pCurLayer->flags & 0x001) {
            CreateLayer(i, nullptr);
        }
    }
    return 1;
}

int32_t CAnimTrack::Rebind()
{
    if (!(m_flags & (ANIMTRACK_BOUND | ANIMTRACK_STARTED))) {
        return 0;
    }
    End();
    // End has just set ANIMOBJ_ENDED, and Bind would refuse while that or ANIMTRACK_BOUND remains.
    m_flags = 0;
    // A new start: the clocks, the event position and what IsEnd has seen begin again.
    m_waitClock = m_clock = 0.0f;
    m_nextEvent = m_seenBusy = m_offScreen = m_tooFar = 0;
    Bind(m_env.dataSet, m_scene, m_env.userData, m_env.registry);
    return 1;
}

// May be called repeatedly: the flag set on the first call turns later ones away. BOUND is left in
// place, which is what lets Rebind revive an ended track.
void CAnimTrack::End()
{
    if (m_flags & ANIMOBJ_ENDED) {
        return;
    }
    m_flags |= ANIMOBJ_ENDED;
    if (m_env.dataSet == nullptr) {
        return;
    }
    SelectScene();
    m_env.evaluated = 0;
    m_stepPending = 0;
    for (uint32_t i = 0; i < m_layerCount && m_pLayers; ++i) {
        DestroyLayer(i);
    }
    if (m_pLayers) {
        Anim_ObjectFree(m_pLayers);
    }
    if (m_pLinks) {
        Anim_ObjectFree(m_pLinks);
    }
    m_pLayers = nullptr;
    m_pLinks = nullptr;
}

void CAnimTrack::Update(float dt)
{
    if (!Live()) {
        return;
    }
    // Negative time and NaN both become 0, since the comparison fails for them.
    dt = dt > 0.0f ? dt : 0.0f;
    if (m_env.evaluated) {
        // A second update in one frame evaluates without moving; its time waits for the step.
        m_env.pendingStep = dt;
        m_stepPending = 1;
        dt = 0.0f;
    } else if (!(m_flags & ANIMTRACK_STARTED)) {
        // The waiting time goes to its own clock and any excess is not carried over. With a delay
        // of 1.0 and updates of 0.5, the first two only wait and the third starts the track with
        // its full 0.5.
        if (m_pScene && m_waitClock < m_pScene->startDelay) {
            m_waitClock += dt;
            return;
        }
        m_flags |= ANIMTRACK_STARTED;
    }
    SelectScene();
    m_env.step = dt;
    // A track without a scene has no flags, so the blocks below that test them can use m_pScene
    // freely.
    const uint32_t sceneFlags = m_pScene ? m_pScene->flags : 0;
    const AnimVec at = {m_env.matrix.m[12], m_env.matrix.m[13], m_env.matrix.m[14]};
    if (sceneFlags & 0x3) {
        CAnimLayerRoot* root = Anim_GetCurrentRoot();
        // Having no root counts as off screen. Either flag refreshes the state, but only 0x1 skips
        // the evaluation.
        m_offScreen = root && root->Project(&at, m_pScene->viewRadius, nullptr, nullptr) ? 0 : 1;
        if ((sceneFlags & 0x1) && m_offScreen) {
            // m_env.step is already set, so Step still moves the clock of a track that is not
            // evaluated.
            return;
        }
    }
    if (sceneFlags & 0x18) {
        const CAnimCamera* camera = Anim_GetCurrentCamera();
        // Without a camera or a positive limit, m_tooFar keeps its last value.
        if (camera && m_pScene->distanceSq > 0.0f) {
            const AnimVec eye = {camera->m_position.x, camera->m_position.y, camera->m_position.z};
            const float d = AnimVec_Distance(&eye, &at);
            // The limit is stored squared and is itself still in range: with 100, a distance of 10
            // passes and 11 is too far.
            m_tooFar = d * d > m_pScene->distanceSq ? 1 : 0;
        }
        if ((sceneFlags & 0x8) && m_tooFar) {
            return;
        }
    }
    for (uint32_t i = 0; i < m_layerCount; ++i) {
        if (m_pLayers[i]) {
            CallFirstHook(i);
            // Selected after the hook, so a layer chosen inside the hook does not carry over into
            // this update.
            m_env.dataSet->SelectLayer(i);
            m_pLayers[i]->Update();
        }
    }
    // Marks the frame as evaluated until Step, so another Update before then takes the branch that
    // does not move time.
    m_env.evaluated = 1;
}

void CAnimTrack::Step()
{
    if (!Live() || !(m_flags & ANIMTRACK_STARTED)) {
        return;
    }
    SelectScene();
    // The second Update left m_env.step at 0; its waiting time now replaces that value. Updates of
    // 0.5 and 0.25 followed by a step move the clock by 0.25.
    if (m_env.evaluated && m_stepPending) {
        m_env.step = m_env.pendingStep;
        m_env.pendingStep = 0.0f;
        m_stepPending = 0;
    }
    for (uint32_t i = 0; i < m_layerCount; ++i) {
        if (m_pLayers[i]) {
            m_env.dataSet->SelectLayer(i);
            m_pLayers[i]->Step();
        }
    }
    if (m_env.step != 0.0f) {
        m_clock += m_env.step;
        // A negative length means the scene never ends by time.
        if (m_pScene && m_pScene->length >= 0.0f && m_clock >= m_pScene->length) {
            End();
            // End has freed the layer and link arrays, which Restarts would go on to read.
            return;
        }
    }
    if (m_env.eventFn && m_pScene) {
        // Stops at the first event not yet due, so the events must be sorted by time. With events
        // at 1, 2 and 5 and the clock at 2.5, the first two are sent together and m_nextEvent
        // becomes 2.
        while (m_nextEvent < m_pScene->eventCount && m_clock >= m_pScene->events[m_nextEvent]->time) {
            const AnimEventRecord* e = m_pScene->events[m_nextEvent++];
            m_env.eventFn(0, std::bit_cast<uint32_t>(m_clock), e->arg1, e->arg2);
        }
    }
    // Layers and event functions have run since the last selection, so the scene is chosen again.
    SelectScene();
    Restarts(true);
    m_env.evaluated = 0;
}

// Works in two passes. The first handles every ended layer: it marks the layers that follow it,
// then deletes it and recreates it if repeats remain. The second creates the marked ones, so that
// each follower is built once, however many links name it. With endless false, a negative repeat
// count is not renewed.
void CAnimTrack::Restarts(bool endless)
{
    CAnimDataSet* set = m_env.dataSet;
    for (uint32_t i = 0; i < m_layerCount; ++i) {
        CAnimLayerInstance* layer = m_pLayers[i];
        if (layer == nullptr || !(layer->m_flags & ANIMOBJ_ENDED)) {
            continue;
        }
        set->SelectLayer(i);
        const AnimLayerRecord* rec = set->m_pCurLayer;
        for (uint32_t f = 0; f < rec->followCount; ++f) {
            const AnimFollowRecord* link = rec->follows[f];
            // The target comes from the data: one past the scene's layers is no target.
            if (link->targetLayer >= m_layerCount) {
                continue;
            }
            Link& target = m_pLinks[link->targetLayer];
            // An empty target is always started; one still in its slot is replaced only if the
            // link has flag 0x1.
            if (m_pLayers[link->targetLayer] == nullptr || (link->flags & 0x1)) {
                target.restart = 1;
                // A later link to the same target discards the matrix an earlier one supplied.
                target.useSnapshot = 0;
            }
            if (target.restart && (link->flags & 0x2)) {
                // Copied into the link entry, because the ended layer is deleted before the target
                // is created.
                target.snapshot = layer->m_handover;
                target.useSnapshot = 1;
                if (link->keepRotation == 0) {
                    AnimMatrix_ClearRotation(&target.snapshot, nullptr);
                }
            }
        }
        // Read before the layer is deleted. A count of 3 gives three plays in all: the recreated
        // layers carry 2 and then 1, and at 1 nothing follows.
        const int32_t h = layer->m_repeatCount;
        DestroyLayer(i);
        if ((h < 0 && endless) || h >= 2) {
            CreateLayer(i, nullptr);
            if (m_pLayers[i] && h >= 2) {
                m_pLayers[i]->m_repeatCount = h - 1;
            }
        }
    }
    for (uint32_t j = 0; j < m_layerCount; ++j) {
        if (m_pLinks[j].restart) {
            // The slot may hold a running layer, or one the first pass has just recreated; either
            // gives way to the follower.
            DestroyLayer(j);
            CreateLayer(j, m_pLinks[j].useSnapshot ? &m_pLinks[j].snapshot : nullptr);
            m_pLinks[j].restart = 0;
        }
    }
}

int32_t CAnimTrack::DrawsNothing() const { return !Live() || !(m_flags & ANIMTRACK_STARTED) ? 1 : 0; }

void CAnimTrack::Draw()
{
    if (DrawsNothing() != 0) {
        return;
    }
    SelectScene();
    for (uint32_t i = 0; i < m_layerCount; ++i) {
        if (m_pLayers[i]) {
            CallFirstHook(i);
            m_env.dataSet->SelectLayer(i);
            m_pLayers[i]->Draw();
        }
    }
}

// Reports the end only once an earlier poll has seen live instances, or the track has really
// ended. A track polled before its first emission therefore answers 0, even when no layer has
// anything to do.
int32_t CAnimTrack::IsEnd()
{
    SelectScene();
    // A track that ended at its scene length is over, whenever the polling began.
    if (m_flags & ANIMOBJ_ENDED) {
        return 1;
    }
    if (IsFailed() || m_pLayers == nullptr) {
        return static_cast<int32_t>(m_seenBusy);
    }
    for (uint32_t i = 0; i < m_layerCount; ++i) {
        CAnimLayerInstance* layer = m_pLayers[i];
        if (layer == nullptr) {
            continue;
        }
        if (layer->m_flags & ANIMOBJ_ENDED) {
            // An ended layer with a repeat count is about to be recreated by Restarts, so the
            // track is not over.
            if (layer->m_pRecord && layer->m_pRecord->repeatCount != 0) {
                return 0;
            }
            continue;
        }
        if (layer->HasInstances()) {
            m_seenBusy = 1;
            return 0;
        }
        const float length = layer->m_pRecord->length;
        // A negative length leaves the decision to the emission alone. With length 2 and the clock
        // at 1.5, 0.5 remains and the track goes on.
        if ((length >= 0.0f && length - layer->m_layer.clock > 0.0f) || !layer->HasEmittedAll()) {
            return 0;
        }
    }
    return static_cast<int32_t>(m_seenBusy);
}

// Calls f for each layer whose record has the id, or for all of them with -1. Ids are read from
// the data set because an empty slot has no instance to ask, so f can receive null. The result
// tells whether a record matched, not whether f changed anything.
template <typename F>
int32_t CAnimTrack::Each(int32_t layerId, F f)
{
    if (IsFailed() || m_pLayers == nullptr) {
        return 0;
    }
    SelectScene();
    int32_t matched = 0;
    for (uint32_t i = 0; i < m_layerCount; ++i) {
        m_env.dataSet->SelectLayer(i);
        if (layerId != -1 && m_env.dataSet->m_pCurLayer->id != layerId) {
            continue;
        }
        matched = 1;
        f(i, m_pLayers[i]);
    }
    return matched;
}

// Applies the same tests as IsEnd to the matching layers; one that is still busy is enough for 1.
int32_t CAnimTrack::IsLayerRunning(int32_t layerId)
{
    int32_t running = 0;
    Each(layerId, [&](uint32_t i, CAnimLayerInstance* l) {
        if (!Running(i)) {
            return;
        }
        const float length = l->m_pRecord->length;
        if (l->HasInstances() || (length >= 0.0f && length - l->m_layer.clock > 0.0f) || !l->HasEmittedAll()) {
            running = 1;
        }
    });
    return running;
}

// Stops the repeated emission of running layers. A match returns 1 even if the layer is not
// running.
int32_t CAnimTrack::ClearLayerFlag(int32_t layerId)
{
    return Each(layerId, [&](uint32_t i, CAnimLayerInstance* l) {
        if (Running(i)) {
            l->m_status &= ~ANIMLAYER_REPEAT_EMISSION;
        }
    });
}

int32_t CAnimTrack::SetLayerFlag(int32_t layerId)
{
    return Each(layerId, [&](uint32_t i, CAnimLayerInstance* l) {
        if (Running(i)) {
            l->m_status |= ANIMLAYER_REPEAT_EMISSION;
        }
    });
}

int32_t CAnimTrack::SetLayerActive(int32_t layerId, int32_t restart)
{
    Report(this, ANIMTRACK_CALL_START, layerId, restart);
    return Each(layerId, [&](uint32_t i, CAnimLayerInstance* l) {
        // An empty slot is filled in either case, while an existing layer is replaced only when
        // restart is set.
        if (l == nullptr || restart) {
            DestroyLayer(i);
            CreateLayer(i, nullptr);
        }
    });
}

int32_t CAnimTrack::SuspendLayer(int32_t layerId)
{
    Report(this, ANIMTRACK_CALL_SUSPEND, layerId);
    return Each(layerId, [&](uint32_t i, CAnimLayerInstance* l) {
        if (Running(i)) {
            l->m_flags |= ANIMLAYER_PAUSED;
        }
    });
}

// Undoes SuspendLayer for layers still running; unlike that call, it is not reported to the hook.
int32_t CAnimTrack::ResumeLayer(int32_t layerId)
{
    return Each(layerId, [&](uint32_t i, CAnimLayerInstance* l) {
        if (Running(i)) {
            l->m_flags &= static_cast<uint16_t>(~ANIMLAYER_PAUSED);
        }
    });
}

int32_t CAnimTrack::EndLayer(int32_t layerId, int32_t soft)
{
    Report(this, ANIMTRACK_CALL_END, layerId, soft);
    const int32_t matched = Each(layerId, [&](uint32_t i, CAnimLayerInstance* l) {
        if (!Running(i)) {
            return;
        }
        // The soft form only stops further repeats of the emission and lets the layer run out by
        // itself.
        if (soft) {
            l->m_status &= ~ANIMLAYER_REPEAT_EMISSION;
        } else {
            l->Kill();
        }
    });
    // A match also proves that the arrays exist, which Restarts relies on. Ended layers are dealt
    // with now instead of at the next Step: their followers start and a count of 2 or more still
    // repeats, but an endless layer stays gone.
    if (matched) {
        SelectScene();
        Restarts(false);
    }
    return matched;
}

void CAnimTrack::SetElementValue(int32_t layerId, int32_t elementId, int32_t value)
{
    Report(this, ANIMTRACK_CALL_ELEMENT, layerId, elementId, value);
    Each(layerId, [&](uint32_t i, CAnimLayerInstance* l) {
        if (Running(i)) {
            l->SetElementValue(elementId, value);
        }
    });
}

namespace {

// Passes the node's index rather than the node, and does so for each match, since several nodes
// may share an id.
template <typename F>
void ForNodesWithId(CAnimLayerInstance* l, int32_t elementId, F f)
{
    for (uint32_t b = 0; b < l->m_nodeCount; ++b) {
        if (l->m_pRecord->nodes[b]->id == elementId) {
            f(b);
        }
    }
}

} // namespace

void CAnimTrack::SetElementSelection1(int32_t layerId, int32_t elementId, int32_t value)
{
    Each(layerId, [&](uint32_t i, CAnimLayerInstance* l) {
        if (Running(i)) {
            // The value is cut to eight bits, so 256 selects 0 and -1 selects 255.
            ForNodesWithId(l, elementId, [&](uint32_t b) { l->SetVariantA(b, static_cast<uint8_t>(value)); });
        }
    });
}

void CAnimTrack::SetElementSelection2(int32_t layerId, int32_t elementId, int32_t value)
{
    Each(layerId, [&](uint32_t i, CAnimLayerInstance* l) {
        if (Running(i)) {
            ForNodesWithId(l, elementId, [&](uint32_t b) { l->SetVariantB(b, static_cast<uint8_t>(value)); });
        }
    });
}

void CAnimTrack::SendEvent(int32_t layerId, int32_t eventId, uint32_t a, uint32_t b)
{
    Each(layerId, [&](uint32_t i, CAnimLayerInstance* l) {
        if (Running(i)) {
            l->SendModuleValue(eventId, a, b);
        }
    });
}

CAnimLayerInstance* CAnimTrack::GetLayer(int32_t layerId)
{
    CAnimLayerInstance* found = nullptr;
    Each(layerId, [&](uint32_t, CAnimLayerInstance* l) {
        // Each cannot stop early, so this keeps the first layer found. Empty slots are passed
        // over, and an ended layer not yet removed is still returned. The pointer lasts only until
        // that layer is destroyed.
        if (found == nullptr) {
            found = l;
        }
    });
    return found;
}

const AnimMatrix* CAnimTrack::GetLayerMatrix(int32_t layerId)
{
    CAnimLayerInstance* l = GetLayer(layerId);
    return l ? l->GetRootMatrix() : nullptr;
}

uint16_t CAnimTrack::GetLayerNodeFlags(int32_t layerId)
{
    CAnimLayerInstance* l = GetLayer(layerId);
    // A missing layer gives 0, the same answer as a layer with no flags set.
    return l ? l->GetRootFlags() : 0;
}

// Looks at slot 0 alone. GetLayer(-1) would move on to the next layer when that slot is empty.
const AnimMatrix* CAnimTrack::GetFirstLayerMatrix()
{
    if (IsFailed() || m_pLayers == nullptr || m_layerCount == 0 || m_pLayers[0] == nullptr) {
        return nullptr;
    }
    return m_pLayers[0]->GetRootMatrix();
}

uint16_t CAnimTrack::GetFirstLayerNodeFlags()
{
    if (IsFailed() || m_pLayers == nullptr || m_layerCount == 0 || m_pLayers[0] == nullptr) {
        return 0;
    }
    return m_pLayers[0]->GetRootFlags();
}

// Reaches only the layers running at the time of the call.
void CAnimTrack::ClearRenderOption()
{
    Each(-1, [&](uint32_t i, CAnimLayerInstance* l) {
        if (Running(i)) {
            l->ClearObjectOption();
        }
    });
}

void CAnimTrack::SetRenderOption()
{
    Each(-1, [&](uint32_t i, CAnimLayerInstance* l) {
        if (Running(i)) {
            l->SetObjectOption();
        }
    });
}

// Answers 0 only when the scene has flag 128; without the flag, or with no scene bound, it is 1.
int32_t CAnimTrack::IsSceneOption() const { return m_pScene && (m_pScene->flags & 128) ? 0 : 1; }
