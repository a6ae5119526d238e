// layerinstance.cpp -- layer and node instances
//
// [node instances]  construction, module chains, advance, evaluation, draw preparation, motions
// [layer instances] construction, update (attach, culling, emission, evaluation), step (advance,
//                   reap, clocks, end), draw, the per-node settings of the game
//
// A layer keeps one list of instances per node; in a hierarchical layer only list 0 is used and
// the instances of node d + 1 hang under each instance of node d. Every walk over the instances
// follows the parent, child and sibling pointers without recursion, so a deep hierarchy from the
// data cannot exhaust the stack.
#include "anim/scene/layerinstance.h"

#include <bit>
#include <cstdint>

#include "anim/core/layerroot.h"
#include "anim/core/registry.h"
#include "anim/core/spritebase.h"
#include "anim/objects/nodebinding.h"
#include "graphics/hydrawlist.h"

namespace {

// Set in NodeSlot::pending by SetElementValue and cleared by the next first-pass Update that gets
// as far as the node, once the living instances have taken the new motion.
constexpr uint8_t kSlotPending = 0x1;

constexpr uint32_t kMatrixBytes = sizeof(AnimMatrix);

// Whether a sphere at the matrix's translation reaches into the current render root's view; with
// no root nothing is visible (as for the track).
bool Visible(const AnimMatrix& m, float radius)
{
    CAnimLayerRoot* root = Anim_GetCurrentRoot();
    const AnimVec at = {m.m[12], m.m[13], m.m[14]};
    return root && root->Project(&at, radius, nullptr, nullptr);
}

// Squared distance from the current camera to the matrix's translation; false without a camera.
bool CameraDistanceSq(const AnimMatrix& m, float* d2)
{
    const CAnimCamera* camera = Anim_GetCurrentCamera();
    if (camera == nullptr) {
        return false;
    }
    // The distance stays squared, so the limits it is compared with (cullNear, cullFar,
    // distanceSq, bandNear, bandFar) are squares too: an offset of (3, 4, 0) gives 25.
    const float dx = m.m[12] - camera->m_position.x;
    const float dy = m.m[13] - camera->m_position.y;
    const float dz = m.m[14] - camera->m_position.z;
    *d2 = dx * dx + dy * dy + dz * dz;
    return true;
}

// Returns a matrix from the runtime heap, set to identity, or null when the heap gives none; each
// caller has to test for null.
AnimMatrix* NewMatrix()
{
    auto* m = static_cast<AnimMatrix*>(Anim_ObjectAlloc(kMatrixBytes));
    if (m) {
        AnimMatrix_Identity(m);
    }
    return m;
}

// An instance count from the data, truncated: NaN and anything below 1 give none, huge counts
// the most an int holds (the emission stops at the first instance that cannot be made).
int32_t ToCount(float v)
{
    if (!(v >= 1.0f)) {
        return 0;
    }
    // 2147483520 is the largest float below 2^31. The next float up no longer fits an int32_t, so
    // the cast is made only below this bound: 3.9 becomes 3.
    return v >= 2147483520.0f ? INT32_MAX : static_cast<int32_t>(v);
}

// Walks over the instances of a list and their descendants.
CAnimNodeInstance* Leftmost(CAnimNodeInstance* n)
{
    while (n->m_pFirstChild) {
        n = n->m_pFirstChild;
    }
    return n;
}

// Parents before children: the next instance after n within root's tree (root null: within the
// whole forest of n's top-level list).
CAnimNodeInstance* NextPreOrder(CAnimNodeInstance* n, const CAnimNodeInstance* root)
{
    if (n->m_pFirstChild) {
        return n->m_pFirstChild;
    }
    // Climbs until a node with a next sibling is found. Stopping at root keeps the walk from
    // running on into root's own siblings.
    while (n && n != root && n->m_pNext == nullptr) {
        n = n->m_pParent;
    }
    return n == nullptr || n == root ? nullptr : n->m_pNext;
}

// Children before parents over a whole list; f may destroy the instance it is given as long as
// that instance has no children left.
template <typename F>
void PostOrder(CAnimNodeInstance* head, F f)
{
    if (head == nullptr) {
        return;
    }
    CAnimNodeInstance* n = Leftmost(head);
    while (n) {
        // The successor is worked out before f runs, because f may delete n. A parent comes up
        // only after its last child, so by then f may have emptied its child list.
        CAnimNodeInstance* next = n->m_pNext ? Leftmost(n->m_pNext) : n->m_pParent;
        f(n);
        n = next;
    }
}

template <typename F>
void PreOrder(CAnimNodeInstance* head, F f)
{
    // The successor is read after f returns, so f may hang new children under n and they are
    // visited too. It must not destroy n.
    for (CAnimNodeInstance* n = head; n; n = NextPreOrder(n, nullptr)) {
        f(n);
    }
}

} // namespace

// ==== node instances ===============================================================================

CAnimNodeInstance::CAnimNodeInstance(AnimTrackEnv* env, CAnimLayerInstance* layer, const AnimSpawnInfo* spawn)
    : m_pEnv(env), m_pLayer(layer), m_pDataSet(env->dataSet)
{
    // The record comes from the data set's current element, so the caller selects the node first,
    // as EmitLevel does. Without a record the instance is only marked failed, and Advance,
    // Evaluate and PrepareDraw then pass over it.
    m_tag = ANIM_TAG_VDLF;
    m_flags = 0;
    AnimMatrix_Identity(&m_matrix);
    m_pRecord = m_pDataSet ? m_pDataSet->m_pCurElement : nullptr;
    m_depth = spawn->depth;
    if (m_pRecord == nullptr) {
        m_flags |= ANIMOBJ_FAILED;
        return;
    }
    const AnimNodeRecord& n = *m_pRecord;
    m_node.kind = n.objectKind;
    m_node.resources = n.resources;
    m_node.speed = 1.0f;
    // Count and index keep just their low 16 bits here: a count of 65537 is stored as 1.
    m_node.copyCount = static_cast<uint16_t>(spawn->count);
    m_node.copyIndex = static_cast<uint16_t>(spawn->index);
    // A negative lifeMin gives -1, which Advance reads as no end. A negative lifeMax makes lifeMin
    // the exact life. Otherwise whole steps are drawn: with 10 and 12 the spread is taken over 3,
    // so a draw below 3 truncates to 0, 1 or 2 and the life is 10, 11 or 12.
    if (n.lifeMin < 0.0f) {
        m_life = -1.0f;
    } else if (n.lifeMax < 0.0f) {
        m_life = n.lifeMin;
    } else {
        m_life = n.lifeMin + Anim_Trunc(AnimRand_Spread(n.lifeMax + 1.0f - n.lifeMin));
    }
    // The module factories called by BuildModules are handed m_node, so the binding has to come
    // before them.
    AnimNode_Bind(this, static_cast<int8_t>(spawn->variantA), static_cast<int8_t>(spawn->variantB));
    BuildModules();
    if (CSpriteBase* object = m_node.node) {
        // Writes the object's bit both ways: a bit the object already carries is cleared when the
        // record lacks the matching flag.
        auto option = [&](uint32_t objectFlag, uint32_t nodeFlag) {
            object->m_renderFlags =
                (n.flags & nodeFlag) ? object->m_renderFlags | objectFlag : object->m_renderFlags & ~objectFlag;
        };
        option(0x10, 0x080);
        option(0x40, 0x800);
    }
}

CAnimNodeInstance::~CAnimNodeInstance()
{
    // The modules were created with a pointer to m_node, so they are destroyed while the object it
    // holds still exists.
    ClearModules();
    Anim_ObjectFreeArrays(m_pMotionBase, m_pLinkMatrix, m_pFrozen);
    delete m_node.node;
    m_node.node = nullptr;
}

// Runs f on each module with that module's entry selected in the data set. The i-th module belongs
// to the i-th entry because BuildModules appends one per entry in order, or keeps none. The node's
// element has to be selected beforehand, and f must not remove modules, since the link to the next
// one is read after it.
template <typename F>
void CAnimNodeInstance::EachModule(F f)
{
    uint32_t i = 0;
    for (CAnimModule* m = m_pModules; m; m = m->m_pNext, ++i) {
        m_pDataSet->SelectModuleEntry(m_motionId, i);
        f(m);
    }
}

void CAnimNodeInstance::ClearModules()
{
    while (m_pModules) {
        CAnimModule* next = m_pModules->m_pNext;
        delete m_pModules;
        m_pModules = next;
    }
}

// Builds the chain for the current motion, all or nothing: one unknown type or one failed creation
// drops the modules made so far and marks the instance failed. A motion without entries also
// returns 0 but is no failure, so the flag tells the two apart, not the result.
int32_t CAnimNodeInstance::BuildModules()
{
    ClearModules();
    CAnimModuleRegistry* registry = m_pEnv->registry;
    // The tail points at the link to fill next, first the head and then the last module's m_pNext,
    // so the first module needs no special case.
    CAnimModule** tail = &m_pModules;
    int32_t made = 0;
    for (uint32_t i = 0; i < m_pDataSet->GetModuleCount(m_motionId); ++i) {
        m_pDataSet->SelectModuleEntry(m_motionId, i);
        AnimModuleCreateFn create = registry ? registry->Find(m_pDataSet->m_pCurModule->typeId) : nullptr;
        CAnimModule* m = create ? create(m_pEnv, &m_pLayer->m_layer, &m_node) : nullptr;
        if (m == nullptr) {
            ClearModules();
            m_flags |= ANIMOBJ_FAILED;
            return 0;
        }
        *tail = m;
        tail = &m->m_pNext;
        ++made;
    }
    return made;
}

// The time one module moves by, or the instance itself when m is null, which takes the ordinary
// step. An own speed scales either: step 1 at speed 0.5 gives 0.5.
float CAnimNodeInstance::ModuleStep(const CAnimModule* m) const
{
    const bool fixed = m && m->m_pRecord && (m->m_pRecord->flags & ANIMMODREC_FIXED_STEP);
    const float step = fixed ? m_pEnv->fixedStep : m_pEnv->step;
    return m_node.flags & ANIMNODE_OWN_SPEED ? step * m_node.speed : step;
}

void CAnimNodeInstance::Advance()
{
    if (m_flags & (ANIMOBJ_FAILED | ANIMOBJ_ENDED)) {
        return;
    }
    // OnPreUpdate runs before the module's time moves, so it still sees the time of the last
    // evaluation.
    EachModule([this](CAnimModule* m) {
        m->OnPreUpdate();
        m->m_time += ModuleStep(m);
    });
    const float s = ModuleStep(nullptr);
    // The clock is tested before it moves: with emitStart 2 and step 1, the calls that find the
    // clock at 0 and 1 leave the child timer alone, and the one that finds it at 2 is the first to
    // add to it.
    if (m_clock >= m_pRecord->emitStart) {
        m_childTimer += s;
    }
    m_clock += s;
    m_state &= static_cast<uint16_t>(~ANIMINST_FRESH);
    // Ending only sets the flag; the layer's Reap destroys the instance later in the same Step.
    // With life 3 and step 1 that is the call that brings the clock to 3. A life of zero or less
    // does not end here.
    if (m_life > 0.0f && m_clock >= m_life) {
        m_flags |= ANIMOBJ_ENDED;
    }
    if (m_node.node) {
        m_node.node->Tick();
    }
}

// Computes the instance's matrix from its parent's, lets the module chain change it and hands the
// result to the object. The early returns for culling leave the matrix and the object as the last
// full evaluation left them.
void CAnimNodeInstance::Evaluate(const AnimMatrix* parent)
{
    if (m_flags & (ANIMOBJ_FAILED | ANIMOBJ_ENDED)) {
        return;
    }
    const AnimNodeRecord& n = *m_pRecord;
    // A fresh instance's matrix is not computed yet: it is never culled.
    if (!(m_state & ANIMINST_FRESH)) {
        m_state &= static_cast<uint16_t>(~ANIMINST_OUT_OF_VIEW);
        // The two view flags share one test but differ in effect: 0x004 skips the evaluation right
        // here, while 0x008 lets it go on and only makes PrepareDraw skip the instance.
        if ((n.flags & 0x00C) && !Visible(m_matrix, n.viewRadius)) {
            m_state |= ANIMINST_OUT_OF_VIEW;
        }
        if ((n.flags & 0x004) && (m_state & ANIMINST_OUT_OF_VIEW)) {
            return;
        }
        m_state &= static_cast<uint16_t>(~ANIMINST_OUT_OF_BAND);
        float d2 = 0.0f;
        // Same pairing for the distance band: 0x010 stops the evaluation, 0x020 only the drawing.
        // A limit of zero or less is off, and without a camera nothing is out of band. With
        // cullNear 4 and cullFar 100, a squared distance of 25 is kept while 2 and 144 are marked.
        if ((n.flags & 0x030) && CameraDistanceSq(m_matrix, &d2) &&
            ((n.cullFar > 0.0f && d2 > n.cullFar) || (n.cullNear > 0.0f && d2 < n.cullNear))) {
            m_state |= ANIMINST_OUT_OF_BAND;
        }
        if ((n.flags & 0x010) && (m_state & ANIMINST_OUT_OF_BAND)) {
            return;
        }
    }
    // On a repeated pass only instances asking for re-evaluation go on. The test stands after the
    // culling, so the view and band bits are brought up to date on every pass.
    if (m_pEnv->evaluated && !(m_node.flags & ANIMNODE_REEVALUATE)) {
        return;
    }
    // A frozen instance keeps working from the parent matrix saved at the end of its first frozen
    // evaluation. Until that copy exists, it starts from identity instead.
    if (m_node.flags & ANIMNODE_FROZEN) {
        if (m_pFrozen) {
            m_matrix = *m_pFrozen;
        } else {
            AnimMatrix_Identity(&m_matrix);
        }
    } else {
        m_matrix = *parent;
    }
    if (n.keepRotation == 0) {
        AnimMatrix_ClearRotation(&m_matrix, nullptr);
    }
    const AnimMotionRecord* motion = m_pDataSet->FindModuleEntry(m_motionId);
    // The base is normally made by SetMotion. When the motion has a base mode and none was made, a
    // new identity base is used and only the translation of the matrix remains; if that allocation
    // fails, the matrix stays as it is.
    if (motion && motion->baseMode != 0 && (m_pMotionBase || (m_pMotionBase = NewMatrix()))) {
        // The position is taken in the motion base's frame.
        AnimVec t;
        AnimMatrix_GetTranslation(&t, &m_matrix);
        m_matrix = *m_pMotionBase;
        AnimMatrix_TranslateVector(&m_matrix, &t, nullptr);
    }
    CSpriteBase* object = m_node.node;
    if (object) {
        // Both colours start again from the environment's at each evaluation, before the modules
        // run, so changes made by an earlier run do not pile up.
        for (int i = 0; i < 4; ++i) {
            object->m_colour[i] = m_pEnv->colour[i];
            object->m_colour2[i] = m_pEnv->colour[i];
        }
        if (m_node.kind == 8) {
            object->SetUV(0, 0.0f, 0.0f, 1.0f, 1.0f);
        } else {
            object->BeginUpdate();
        }
    }
    // These factors are shared by all instances and modules. They go back to 1 before each chain
    // runs, so nothing carries over from the instance evaluated before.
    for (float& f : Anim_ModuleFactors) {
        f = 1.0f;
    }
    m_node.flags &= static_cast<uint16_t>(~0x3u);
    EachModule([this](CAnimModule* m) { m->RunUpdate(&m_matrix, ModuleStep(m)); });
    // Tested after the modules, so a freeze flag they set in this very run already captures the
    // parent matrix used now. If no matrix can be allocated, the next evaluation tries again.
    if ((m_node.flags & ANIMNODE_FROZEN) && m_pFrozen == nullptr && (m_pFrozen = NewMatrix()) != nullptr) {
        *m_pFrozen = *parent;
    }
    // The object takes the matrix only now, after the whole chain has worked on it, and Apply
    // follows with everything in place.
    if (object) {
        object->m_matrix = m_matrix;
        object->Apply();
    }
}

void CAnimNodeInstance::PrepareDraw()
{
    if (m_flags & (ANIMOBJ_FAILED | ANIMOBJ_ENDED)) {
        return;
    }
    const AnimNodeRecord& n = *m_pRecord;
    // A linked node is not drawn by itself while m_pLink is null. That covers a link never found,
    // one dropped because its target ended, and a pair of kind 0, where Link attaches the objects
    // and sets no m_pLink.
    if (((n.flags & ANIMNODEREC_LINKED) && m_pLink == nullptr) ||
        ((n.flags & 0x008) && (m_state & ANIMINST_OUT_OF_VIEW)) ||
        ((n.flags & 0x020) && (m_state & ANIMINST_OUT_OF_BAND))) {
        return;
    }
    EachModule([this](CAnimModule* m) {
        if (m->m_state & ANIMMOD_HAS_DRAW) {
            m->RunDraw(&m_matrix, ModuleStep(m));
        }
    });
    CSpriteBase* object = m_node.node;
    if (object == nullptr) {
        return;
    }
    // A hidden node ends here after its modules have drawn; only kind 8 goes on, with the no-quad
    // flag set.
    if (n.flags & ANIMNODEREC_HIDDEN) {
        object->m_renderFlags |= SPRITE_RF_NO_QUAD;
        if (m_node.kind != 8) {
            return;
        }
    }
    const bool option = (n.flags & 0x100) != 0;
    // Alpha below 1 makes the object translucent. At full alpha it needs flag 0x100 together with
    // a blend word that is 0 or contains 0x8: 0x4 stays opaque, 0xC does not.
    const bool translucent = object->m_colour[3] < 1.0f || (option && (n.blendWord == 0 || (n.blendWord & 0x8)));
    object->m_renderFlags = option ? object->m_renderFlags | 0x20u : object->m_renderFlags & ~0x20u;
    object->m_renderFlags =
        translucent ? object->m_renderFlags | SPRITE_RF_TRANSLUCENT : object->m_renderFlags & ~SPRITE_RF_TRANSLUCENT;
    // Objects of other kinds are not drawn from here; their render flags and the modules' own
    // drawing are already done.
    if (m_node.kind != 0 && m_node.kind != 4 && m_node.kind != 8) {
        return;
    }
    // The draw hooks above were given a pointer to m_matrix, so the object takes the matrix once
    // more after them.
    object->m_matrix = m_matrix;
    if (m_pEnv->deferDraw) {
        // The node registry's draw queue sorts and draws it with the environment's other items.
        CAnimNodeRegistry* nodes = Anim_GetNodeRegistry();
        // With deferred drawing but no registry or no queue, the object is left out for this
        // frame; it does not fall back to the direct Draw below.
        if (nodes != nullptr && nodes->m_pDrawQueue != nullptr) {
            static_cast<HyDrawList*>(nodes->m_pDrawQueue)->PushNode(object);
        }
        return;
    }
    object->Draw(0);
}

// Switches the instance to another motion and rebuilds its module chain. The motion is looked up
// in the selected element, so the node has to be selected first. An unknown id returns 0 before
// anything is changed, leaving the current motion running.
int32_t CAnimNodeInstance::SetMotion(int32_t motionId)
{
    if (IsFailed()) {
        return 0;
    }
    const AnimMotionRecord* motion = m_pDataSet->FindModuleEntry(motionId);
    if (motion == nullptr) {
        return 0;
    }
    m_motionId = static_cast<int16_t>(motionId);
    ClearModules();
    // The base records where the instance stands at the moment of the switch, so the new motion
    // plays relative to that place. Base mode 2 also multiplies in the matrix of one part of the
    // object, provided the object can supply it.
    if (motion->baseMode != 0) {
        if (m_pMotionBase == nullptr && (m_pMotionBase = NewMatrix()) == nullptr) {
            return 0;
        }
        *m_pMotionBase = m_matrix;
        AnimMatrix sub;
        if (motion->baseMode == 2 && m_node.node && m_node.node->GetPartMatrix(&sub, motion->subNode)) {
            AnimMatrix_Multiply(m_pMotionBase, m_pMotionBase, &sub);
        }
        if (motion->keepRotation == 0) {
            AnimMatrix_ClearRotation(m_pMotionBase, nullptr);
        }
    }
    m_node.flags &= static_cast<uint16_t>(~ANIMNODE_REEVALUATE);
    // The result is not passed on: when the chain cannot be built SetMotion still returns 1, and
    // the failure shows in ANIMOBJ_FAILED.
    BuildModules();
    return 1;
}

AnimMatrix* CAnimNodeInstance::GetLinkMatrix()
{
    // Made on first use, as only children with parent mode 1 need it, and kept until the instance
    // dies. After a failed allocation the result is null and the next call tries again.
    if (m_pLinkMatrix == nullptr) {
        m_pLinkMatrix = NewMatrix();
    }
    return m_pLinkMatrix;
}

void CAnimNodeInstance::SendModuleValue(int32_t elementId, uint32_t a, uint32_t b)
{
    EachModule([&](CAnimModule* m) { m->DispatchEvent(elementId, a, b); });
}

void CAnimNodeInstance::Rebind(uint8_t variantA, uint8_t variantB)
{
    // The variants are stored unsigned but bound as signed bytes: 255 arrives as -1.
    AnimNode_Bind(this, static_cast<int8_t>(variantA), static_cast<int8_t>(variantB));
}

// ==== layer instances ==============================================================================

CAnimLayerInstance::CAnimLayerInstance(AnimTrackEnv* env, CAnimLayerInstance** siblings, const AnimMatrix* initial)
    : m_pEnv(env), m_pDataSet(env->dataSet), m_pSiblings(siblings)
{
    // Scene and layer record are read from the data set's current selection, so the caller has
    // both selected before constructing.
    m_tag = ANIM_TAG_VDBR;
    m_flags = 0;
    m_pRecord = m_pDataSet ? m_pDataSet->m_pCurLayer : nullptr;
    m_siblingCount = m_pDataSet && m_pDataSet->m_pCurScene ? m_pDataSet->m_pCurScene->layerCount : 0;
    m_nodeCount = m_pRecord ? m_pRecord->nodeCount : 0;
    m_layer.attach = static_cast<CSpriteBase*>(env->userData);
    // Room for one entry at least, so that a layer without nodes is not taken for a broken one.
    const uint64_t n = m_nodeCount ? m_nodeCount : 1;
    // The size is formed in 64 bits, so a huge node count gives null and a failed layer rather
    // than a small wrapped size.
    auto array = [n](uint32_t item) {
        return n * item > UINT32_MAX ? nullptr : Anim_ObjectAlloc(static_cast<uint32_t>(n * item));
    };
    m_pLists = static_cast<CAnimNodeInstance**>(array(sizeof(CAnimNodeInstance*)));
    m_pTimers = static_cast<float*>(array(sizeof(float)));
    m_pEmitted = static_cast<int32_t*>(array(sizeof(int32_t)));
    m_pSlots = static_cast<NodeSlot*>(array(sizeof(NodeSlot)));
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
    // An initial matrix goes into m_handover, and the flag makes Update use it in place of the
    // environment's matrix.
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

void CAnimLayerInstance::FreeArrays() { Anim_ObjectFreeArrays(m_pLists, m_pTimers, m_pEmitted, m_pSlots); }

// Instances and modules look up their motion and entries in the data set's current element, so
// this call goes before each group of instance calls that does so. Leaving it out would pair an
// instance with another node's data.
void CAnimLayerInstance::SelectNode(int32_t depth) { m_pDataSet->SelectElement(static_cast<uint32_t>(depth)); }

// Visits the instances of all lists, parents first. It steps on through the instance just visited,
// so f must not destroy it; deleting walks use PostOrder.
template <typename F>
void CAnimLayerInstance::EachInstance(F f)
{
    for (uint32_t b = 0; b < m_nodeCount && m_pLists; ++b) {
        PreOrder(m_pLists[b], f);
    }
}

CAnimNodeInstance* CAnimLayerInstance::FirstInstance(uint32_t node) const
{
    // The unsigned bound also catches negative indices cast by a caller: -1 becomes 4294967295 and
    // gives null. After Finish the count is 0, so every index does.
    return m_pLists && node < m_nodeCount ? m_pLists[node] : nullptr;
}

// ---- update ---------------------------------------------------------------------------------------

void CAnimLayerInstance::Update()
{
    if ((m_flags & (ANIMOBJ_ENDED | ANIMOBJ_FAILED)) || m_pLists == nullptr) {
        return;
    }
    // The environment's evaluated value is 0 on the frame's first pass. Start delay, emission and
    // pending motions belong to that pass alone, so repeated passes neither spawn nor use up time.
    const bool first = m_pEnv->evaluated == 0;
    if (first) {
        if (!(m_flags & ANIMLAYER_STARTED)) {
            // The delay is tested before it is counted: with a delay of 3, a step of 1 and the
            // timer at 0, three calls only count and the fourth starts the layer. Step and Draw do
            // nothing until that flag is set.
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
    const AnimLayerRecord& r = *m_pRecord;
    if (!(r.flags & ANIMLAYERREC_OWN_MATRIX)) {
        m_layer.matrix = m_pEnv->matrix;
    }
    // Step replaces m_handover with the matrix of a root that has ended, so a layer with this flag
    // carries on from where that root stopped.
    if (m_status & ANIMLAYER_HAS_INITIAL) {
        m_layer.matrix = m_handover;
    }
    // Runs after the matrix has been chosen, because a sub node of the provider is combined with
    // it, and before the culling, which tests the attached position.
    Attach();
    m_status &= ~ANIMLAYER_OUT_OF_VIEW;
    // As for the nodes, one flag of each pair stops the update and the other only the drawing:
    // 0x008 and 0x010 for the view, 0x040 and 0x080 for the distance. A layer stopped here emits
    // nothing, and its pending motions wait.
    if ((r.flags & 0x018) && !Visible(m_layer.matrix, r.viewRadius)) {
        m_status |= ANIMLAYER_OUT_OF_VIEW;
    }
    if ((r.flags & 0x008) && (m_status & ANIMLAYER_OUT_OF_VIEW)) {
        return;
    }
    m_status &= ~ANIMLAYER_TOO_FAR;
    float d2 = 0.0f;
    if ((r.flags & 0x0C0) && r.distanceSq > 0.0f && CameraDistanceSq(m_layer.matrix, &d2) && d2 > r.distanceSq) {
        m_status |= ANIMLAYER_TOO_FAR;
    }
    if ((r.flags & 0x040) && (m_status & ANIMLAYER_TOO_FAR)) {
        return;
    }
    // Emission comes before evaluation, so new instances get a matrix in the frame they appear in.
    if (first) {
        Emit();
    }
    for (uint32_t b = 0; b < m_nodeCount; ++b) {
        NodeSlot& slot = m_pSlots[b];
        if (first && (slot.pending & kSlotPending)) {
            PostOrder(m_pLists[b], [&](CAnimNodeInstance* s) {
                SelectNode(s->m_depth);
                // The ids are compared because list 0 of a hierarchical layer also holds the
                // instances of deeper nodes.
                if (s->m_pRecord && s->m_pRecord->id == slot.elementId) {
                    s->SetMotion(slot.motionId);
                }
            });
        }
        for (CAnimNodeInstance* s = m_pLists[b]; s; s = s->m_pNext) {
            EvaluateTree(s);
        }
        if (first) {
            // Only the pending bit goes; element and motion stay in the slot, and EmitLevel keeps
            // giving that motion to the instances spawned later.
            slot.pending &= static_cast<uint8_t>(~kSlotPending);
        }
    }
}

// Places the layer by its attach mode: 0 keeps the matrix, 2 takes over the first node 0 instance
// of a sibling layer, and any other mode uses a part of the environment's object. A sub node name
// takes precedence over an index.
void CAnimLayerInstance::Attach()
{
    const AnimLayerRecord& r = *m_pRecord;
    AnimMatrix& m = m_layer.matrix;
    const bool byName = r.subNodeName != 0;
    const bool noSubNode = r.subNode == -1 && !byName;
    AnimMatrix sub;
    if (r.attachMode == 0) {
        m_layer.attach = static_cast<CSpriteBase*>(m_pEnv->userData);
        return;
    }
    if (r.attachMode == 2) {
        // The index comes from the data: one outside the scene's layers names no layer.
        const uint32_t index = static_cast<uint32_t>(r.attachLayer);
        CAnimLayerInstance* other = index < m_siblingCount && m_pSiblings ? m_pSiblings[index] : nullptr;
        CAnimNodeInstance* i = other ? other->FirstInstance(0) : nullptr;
        // As long as the sibling has no instance, the layer keeps the matrix chosen in Update and
        // its last attach object.
        if (i == nullptr) {
            return;
        }
        CSpriteBase* object = i->m_node.node;
        m_layer.attach = object;
        if (noSubNode || object == nullptr) {
            m = i->m_matrix;
            if (r.keepRotation == 0) {
                AnimMatrix_ClearRotation(&m, nullptr);
            }
            return;
        }
        if (byName) {
            object->GetPartMatrixByName(&sub, r.subNodeName);
        } else {
            object->GetPartMatrix(&sub, r.subNode);
        }
        // Only the part's rotation is removed here, the instance's own stays; without a sub node,
        // the branch above strips the whole matrix instead.
        if (r.keepRotation == 0) {
            AnimMatrix_ClearRotation(&sub, nullptr);
        }
        m = i->m_matrix;
        AnimMatrix_Multiply(&m, &m, &sub);
        return;
    }
    auto* provider = static_cast<CSpriteBase*>(m_pEnv->userData);
    m_layer.attach = provider;
    if (noSubNode || provider == nullptr) {
        return;
    }
    if (r.keepRotation != 0) {
        // The matrix is input and output of the call, so the input is copied first.
        const AnimMatrix in = m;
        if (byName) {
            provider->GetPartWorldMatrixByName(&m, &in, r.subNodeName);
        } else {
            provider->GetPartWorldMatrix(&m, &in, r.subNode);
        }
        return;
    }
    if (byName) {
        provider->GetPartMatrixByName(&sub, r.subNodeName);
    } else {
        provider->GetPartMatrix(&sub, r.subNode);
    }
    AnimMatrix_ClearRotation(&sub, nullptr);
    AnimMatrix_Multiply(&m, &m, &sub);
}

// The top level against the layer clock, then every child level under each parent (hierarchical)
// or every further node (flat).
void CAnimLayerInstance::Emit()
{
    if (!IsHierarchical()) {
        for (uint32_t d = 0; d < m_nodeCount; ++d) {
            EmitLevel(&m_pLists[d], d, nullptr);
        }
        return;
    }
    EmitLevel(&m_pLists[0], 0, nullptr);
    // New children are spawned before the walk moves on, so they emit their own children too.
    PreOrder(m_pLists[0], [this](CAnimNodeInstance* p) {
        const uint32_t next = static_cast<uint32_t>(p->m_depth) + 1;
        if (next < m_nodeCount) {
            EmitLevel(&p->m_pFirstChild, next, p);
        }
    });
}

// The repeated emission of a node whose interval has come round: the timer wraps, and with
// repeats allowed the node emits while its duration lasts and its probability draws.
bool CAnimLayerInstance::Repeats(const AnimNodeRecord& n, float* timer, float clock) const
{
    *timer = Anim_Fmod(*timer, n.emitInterval);
    // The timer has already wrapped, whether or not anything is emitted: 7.5 with an interval of 3
    // becomes 1.5. The remainder counts towards the next interval, and the two that passed give
    // one emission.
    if (!(m_status & ANIMLAYER_REPEAT_EMISSION)) {
        return false;
    }
    // A negative duration has no end. With emitStart 10 and a duration of 20, the node repeats
    // while the clock is below 30.
    return (n.emitDuration < 0.0f || n.emitDuration > clock - n.emitStart) && n.probNear > AnimRand_Spread(1.0f);
}

// Decides whether node d emits now and appends the new instances to the list. Under a parent the
// parent's clock and child timer count, at the top level the layer's clock and the node's own
// timer.
void CAnimLayerInstance::EmitLevel(CAnimNodeInstance** list, uint32_t d, CAnimNodeInstance* parent)
{
    if (d >= m_nodeCount) {
        return;
    }
    SelectNode(static_cast<int32_t>(d));
    const AnimNodeRecord& n = *m_pDataSet->m_pCurElement;
    bool emit = false;
    if (parent) {
        const float t = parent->m_clock;
        if (n.emitStart > t) {
            return;
        }
        // One bit per parent is enough, since the children of an instance all belong to the single
        // node one level deeper. The first emission comes as soon as the clock reaches emitStart,
        // without waiting for an interval.
        if (!(parent->m_state & ANIMINST_CHILDREN_EMITTED) && t >= n.emitStart) {
            parent->m_state |= ANIMINST_CHILDREN_EMITTED;
            emit = true;
        } else if (n.emitInterval > 0.0f && !(n.emitInterval > parent->m_childTimer)) {
            emit = Repeats(n, &parent->m_childTimer, t);
        }
    } else {
        const float t = m_layer.clock;
        if (n.emitStart > t) {
            return;
        }
        if (!m_pEmitted[d]) {
            m_pEmitted[d] = 1;
            emit = true;
        } else if (n.emitInterval != 0.0f && !(n.emitInterval > m_pTimers[d])) {
            emit = Repeats(n, &m_pTimers[d], t);
        }
    }
    if (!emit) {
        return;
    }
    // Sent once per emission and before the count is drawn, so it goes out even when no instance
    // results. The clock travels as its raw float bits.
    if ((n.flags & ANIMNODEREC_EVENT) && m_pEnv->eventFn) {
        m_pEnv->eventFn(2, std::bit_cast<uint32_t>(m_layer.clock), n.event2Arg1, n.event2Arg2);
    }
    const int32_t count = Count(n);
    const NodeSlot& slot = m_pSlots[d];
    // New instances go behind the existing ones, so a list stays in order of emission and its head
    // is the oldest.
    CAnimNodeInstance* tail = *list;
    while (tail && tail->m_pNext) {
        tail = tail->m_pNext;
    }
    for (int32_t i = 0; i < count; ++i) {
        // The counts come from the data: a layer stops spawning at its most, as at a full heap,
        // so a file cannot ask for unbounded work.
        if (m_liveInstances >= kMaxLiveInstances) {
            break;
        }
        // Asked anew for every copy. A refusal skips just that one, so the copy indices can have
        // gaps: if the second of three is refused, 0 and 2 remain.
        if (!AnimDataSet_MaySpawn(m_pDataSet, &n)) {
            continue;
        }
        const AnimSpawnInfo spawn = {count, i, static_cast<int32_t>(d), slot.variantA, slot.variantB};
        auto* s = new CAnimNodeInstance(m_pEnv, this, &spawn);
        if (s == nullptr) {
            break; // the heap is full: later ones would fail as well
        }
        ++m_liveInstances;
        if (n.id == slot.elementId) {
            s->SetMotion(slot.motionId);
        }
        s->m_pPrev = tail;
        s->m_pParent = parent;
        (tail ? tail->m_pNext : *list) = s;
        tail = s;
        // Linking comes last because in a hierarchical layer Link searches upwards through
        // m_pParent, which has just been set.
        if (n.flags & ANIMNODEREC_LINKED) {
            Link(s, n);
        }
    }
}

// How many instances one emission makes: the near values, the far ones beyond the band, and
// in between each value interpolated by the camera's squared distance.
int32_t CAnimLayerInstance::Count(const AnimNodeRecord& n) const
{
    float prob = n.probNear, low = n.countMinNear, high = n.countMaxNear;
    bool fixed = n.countMaxNear < 0.0f;
    float d2 = 0.0f;
    // A negative band limit or a missing camera leaves the near values in force, as does a
    // distance below bandNear.
    if (n.bandNear >= 0.0f && n.bandFar >= 0.0f && CameraDistanceSq(m_layer.matrix, &d2) && !(d2 < n.bandNear)) {
        if (d2 > n.bandFar) {
            prob = n.probFar;
            low = n.countMinFar;
            high = n.countMaxFar;
        } else {
            const float span = n.bandFar - n.bandNear;
            // With a band from 100 to 300 and a squared distance of 200, f is 0.5, so
            // probabilities of 100 near and 50 far give 75. The guard avoids dividing by zero when
            // both limits are equal.
            const float f = span > 0.0f ? (d2 - n.bandNear) / span : 0.0f;
            prob = n.probNear - (n.probNear - n.probFar) * f;
            low = n.countMinNear - (n.countMinNear - n.countMinFar) * f;
            high = n.countMaxNear - (n.countMaxNear - n.countMaxFar) * f;
        }
        fixed = n.countMaxFar < 0.0f;
    }
    // The probability is in percent here. One draw decides for the whole emission, not for each
    // instance.
    if (AnimRand_Spread(100.0f) > prob) {
        return 0;
    }
    // With 2 and 4 the spread is taken over 3, so a draw below 3 gives 2, 3 or 4. A negative
    // maximum means exactly the minimum. An interpolated fraction is cut off: 2.5 makes two
    // instances.
    return ToCount(fixed ? low : low + Anim_Trunc(AnimRand_Spread(high + 1.0f - low)));
}

void CAnimLayerInstance::Link(CAnimNodeInstance* s, const AnimNodeRecord& n)
{
    const int32_t index = n.linkIndex;
    CAnimNodeInstance* target = nullptr;
    if (IsHierarchical()) {
        // In a hierarchical layer only an ancestor can be the target, so its depth must be below
        // that of s. The climb then stops at the wanted depth, or gives up when there is none.
        if (index >= s->m_depth) {
            return;
        }
        target = s->m_pParent;
        while (target && target->m_depth > index) {
            target = target->m_pParent;
        }
        if (target == nullptr || target->m_depth != index) {
            return;
        }
    } else {
        // The index comes from the data: one outside the node table makes no link.
        target = FirstInstance(static_cast<uint32_t>(index));
        if (target == nullptr) {
            return;
        }
    }
    // Two objects of kind 0 are joined directly; neither m_pLink nor the target's count is touched
    // for them.
    if (n.objectKind == 0 && target->m_node.kind == 0) {
        AnimObject_OnAttach(target->m_node.node, s->m_node.node);
        return;
    }
    s->m_pLink = target;
    // Counts the holders of a link, so that Reap searches the layer for them only when there are
    // some.
    ++target->m_linkedBy;
}

// ---- evaluation of the instances ------------------------------------------------------------------

// The parent matrix every child of s is evaluated with: its link target's or s's own, or in
// parent mode 1 s's link matrix (null when it cannot be made: the children are then skipped).
// Only when descending into s's children is the link matrix refreshed and the re-evaluate flag
// passed on; coming back to a later child reuses them.
const AnimMatrix* CAnimLayerInstance::ChildParentMatrix(CAnimNodeInstance* s, bool descending)
{
    CAnimNodeInstance* c = s->m_pFirstChild;
    // The first child's record speaks for all children, as they are instances of the same node.
    const AnimNodeRecord& n = *c->m_pRecord;
    if (descending && (s->m_node.flags & ANIMNODE_REEVALUATE)) {
        c->m_node.flags |= ANIMNODE_REEVALUATE;
    }
    if (n.parentMode != 1) {
        return (n.flags & ANIMNODEREC_LINKED) && c->m_pLink ? &c->m_pLink->m_matrix : &s->m_matrix;
    }
    AnimMatrix* link = s->GetLinkMatrix();
    CSpriteBase* object = s->m_node.node;
    // The link matrix is returned unchanged for a later child, and also when s has no object of
    // kind 0 to take a part from; in that last case it holds the identity it was created with.
    if (link == nullptr || !descending || s->m_node.kind != 0 || object == nullptr) {
        return link;
    }
    // With parentCombine 0 the part gives only its position, placed in the frame of s. Otherwise
    // the object works out the part's world matrix, rotation included.
    if (n.parentCombine == 0) {
        AnimMatrix sub;
        object->GetPartMatrix(&sub, n.parentSubNode);
        AnimMatrix_ClearRotation(&sub, nullptr);
        *link = s->m_matrix;
        AnimMatrix_Multiply(link, link, &sub);
    } else {
        object->GetPartWorldMatrix(link, &s->m_matrix, n.parentSubNode);
    }
    return link;
}

// Evaluates top and all its descendants, each parent before its children because they build on its
// fresh matrix. With children B and C under A, and D under B, the order is A, B, D, C.
void CAnimLayerInstance::EvaluateTree(CAnimNodeInstance* top)
{
    SelectNode(top->m_depth);
    top->Evaluate(&m_layer.matrix);
    CAnimNodeInstance* n = top;
    for (;;) {
        const AnimMatrix* parent = n->m_pFirstChild ? ChildParentMatrix(n, true) : nullptr;
        if (parent) {
            n = n->m_pFirstChild;
        } else {
            // Reached at a leaf, or when the link matrix could not be made and the subtree is left
            // out. The siblings of top are not followed, as Update loops over those itself.
            while (n != top && n->m_pNext == nullptr) {
                n = n->m_pParent;
            }
            if (n == top) {
                return;
            }
            n = n->m_pNext;
            // The walk may have come up from a deeper level, so the matrix is fetched again from
            // the parent of the new n.
            parent = ChildParentMatrix(n->m_pParent, false);
        }
        SelectNode(n->m_depth);
        n->Evaluate(parent);
    }
}

// ---- step -----------------------------------------------------------------------------------------

void CAnimLayerInstance::Step()
{
    if (!(m_flags & ANIMLAYER_STARTED) || (m_flags & (ANIMOBJ_ENDED | ANIMOBJ_FAILED | ANIMLAYER_PAUSED)) ||
        m_pLists == nullptr) {
        return;
    }
    EachInstance([this](CAnimNodeInstance* s) {
        SelectNode(s->m_depth);
        s->Advance();
    });
    CAnimNodeInstance* root = FirstInstance(0);
    // The matrix is saved before the reaping below can delete the root.
    if (root && (root->m_flags & ANIMOBJ_ENDED)) {
        m_handover = root->m_matrix;
    }
    // Children are reaped before their parent, so a branch whose members have all ended disappears
    // in one step. An ended parent with a living child stays until that child is gone.
    for (uint32_t b = 0; b < m_nodeCount; ++b) {
        PostOrder(m_pLists[b], [this](CAnimNodeInstance* s) { Reap(s); });
    }
    const float step = m_pEnv->step;
    // With a step this small the emission timers, the layer clock and the length test are left
    // alone; instances have still been advanced and reaped.
    if (step < 0.01f) {
        return;
    }
    for (uint32_t b = 0; b < m_nodeCount; ++b) {
        SelectNode(static_cast<int32_t>(b));
        if (m_pDataSet->m_pCurElement->emitStart <= m_layer.clock) {
            const CAnimNodeInstance* first = m_pLists[b];
            // A first instance with its own speed also drives its node's emission timer: at speed
            // 2 an interval of 10 passes in 5 units of layer time.
            m_pTimers[b] += first && (first->m_node.flags & ANIMNODE_OWN_SPEED) ? step * first->m_node.speed : step;
        }
    }
    m_layer.clock += step;
    // A negative length lets the layer run on without a time limit.
    if (m_pRecord->length >= 0.0f && m_layer.clock >= m_pRecord->length) {
        Finish();
    }
}

// An ended instance without children leaves its list and is destroyed; instances linked to it
// lose the link (a flat layer's link target can end before them).
void CAnimLayerInstance::Reap(CAnimNodeInstance* s)
{
    if (!(s->m_flags & ANIMOBJ_ENDED) || s->m_pFirstChild) {
        return;
    }
    SelectNode(s->m_depth);
    // Three places can point at s: the sibling before it, the parent's first child, or the head of
    // the layer's list. Top-level instances of a hierarchical layer have depth 0, so the index is
    // right for both layouts.
    if (s->m_pPrev) {
        s->m_pPrev->m_pNext = s->m_pNext;
    } else if (s->m_pParent) {
        s->m_pParent->m_pFirstChild = s->m_pNext;
    } else {
        m_pLists[s->m_depth] = s->m_pNext;
    }
    if (s->m_pNext) {
        s->m_pNext->m_pPrev = s->m_pPrev;
    }
    // The own link goes first, while its target is still there to have its count lowered.
    DropLink(s);
    if (s->m_linkedBy) {
        // By now s is out of the lists, so this walk does not meet it. All holders must let go
        // before the delete, or they would keep a pointer to freed memory.
        EachInstance([s, this](CAnimNodeInstance* holder) {
            if (holder->m_pLink == s) {
                DropLink(holder);
            }
        });
    }
    delete s;
    --m_liveInstances;
}

void CAnimLayerInstance::DropLink(CAnimNodeInstance* s)
{
    CAnimNodeInstance* target = s->m_pLink;
    if (target == nullptr) {
        return;
    }
    // Needs the target alive, which holds because Reap clears the holders' links before it deletes
    // a target.
    if (target->m_node.kind == 0) {
        AnimObject_OnDetach(target->m_node.node, s->m_node.node);
    }
    --target->m_linkedBy;
    s->m_pLink = nullptr;
}

// ---- draw, end and the game's settings ----------------------------------------------------------

void CAnimLayerInstance::Draw()
{
    if (!(m_flags & ANIMLAYER_STARTED) || (m_flags & (ANIMOBJ_ENDED | ANIMOBJ_FAILED | ANIMLAYER_PAUSED)) ||
        m_pLists == nullptr) {
        return;
    }
    // The view and distance bits were set by the last Update that got to those tests; nothing is
    // tested again for drawing.
    const uint32_t flags = m_pRecord->flags;
    if (((flags & 0x010) && (m_status & ANIMLAYER_OUT_OF_VIEW)) ||
        ((flags & 0x080) && (m_status & ANIMLAYER_TOO_FAR))) {
        return;
    }
    EachInstance([this](CAnimNodeInstance* s) {
        SelectNode(s->m_depth);
        s->PrepareDraw();
    });
}

// Ends the layer for good: saves the root's matrix if another layer may follow, destroys the
// instances and frees the arrays. Repeated calls return at once, so Step, Kill and the destructor
// can all call it.
void CAnimLayerInstance::Finish()
{
    if (m_flags & ANIMOBJ_ENDED) {
        return;
    }
    CAnimNodeInstance* root = FirstInstance(0);
    if (m_pRecord && m_pRecord->followCount && root) {
        m_handover = root->m_matrix;
    }
    for (uint32_t b = 0; b < m_nodeCount && m_pLists; ++b) {
        PostOrder(m_pLists[b], [this](CAnimNodeInstance* s) {
            // Selected even for the delete, so the instance's modules are destroyed with their own
            // node current.
            SelectNode(s->m_depth);
            delete s;
        });
        m_pLists[b] = nullptr;
    }
    m_liveInstances = 0;
    FreeArrays();
    // With a count of 0, later node loops and FirstInstance find nothing and do not touch the
    // freed arrays.
    m_nodeCount = 0;
    m_flags |= ANIMOBJ_ENDED;
}

uint16_t CAnimLayerInstance::Kill()
{
    Finish();
    return m_flags;
}

// The pointer leads into a living instance, so it holds only until that instance is reaped or the
// layer finishes.
const AnimMatrix* CAnimLayerInstance::GetRootMatrix() const
{
    const CAnimNodeInstance* root = FirstInstance(0);
    return root ? &root->m_matrix : nullptr;
}

uint16_t CAnimLayerInstance::GetRootFlags() const
{
    const CAnimNodeInstance* root = FirstInstance(0);
    return root ? root->m_flags : 0;
}

int32_t CAnimLayerInstance::HasInstances() const
{
    // Looking at the list heads is enough: in a hierarchical layer deeper instances exist only
    // below one in list 0.
    for (uint32_t b = 0; b < m_nodeCount && m_pLists; ++b) {
        if (m_pLists[b]) {
            return 1;
        }
    }
    return 0;
}

int32_t CAnimLayerInstance::HasEmittedAll() const
{
    // A finished layer, or one without nodes, has nothing left to check and answers 1.
    for (uint32_t b = 0; b < m_nodeCount && m_pEmitted; ++b) {
        if (!m_pEmitted[b]) {
            return 0;
        }
    }
    return 1;
}

void CAnimLayerInstance::SetObjectFlag(bool on)
{
    for (uint32_t b = 0; b < m_nodeCount && m_pLists; ++b) {
        if (m_pLists[b]) {
            // The flag is written into the node's record, not into the instance, so everything
            // that reads the same record sees it, later instances included. Nodes whose list is
            // empty are passed over.
            uint32_t& flags = const_cast<AnimNodeRecord*>(m_pLists[b]->m_pRecord)->flags;
            flags = on ? flags | ANIMNODEREC_OBJECT_OPTION : flags & ~ANIMNODEREC_OBJECT_OPTION;
        }
    }
}

void CAnimLayerInstance::SetObjectOption() { SetObjectFlag(true); }
void CAnimLayerInstance::ClearObjectOption() { SetObjectFlag(false); }

void CAnimLayerInstance::SetVariantA(uint32_t node, uint8_t value)
{
    if (!IsFailed() && node < m_nodeCount) {
        // The slot keeps the value for instances still to be spawned, and RebindNode applies it to
        // those already there. An index out of range is ignored, as is any call after the layer
        // has finished.
        m_pSlots[node].variantA = value;
        RebindNode(node);
    }
}

void CAnimLayerInstance::SetVariantB(uint32_t node, uint8_t value)
{
    if (!IsFailed() && node < m_nodeCount) {
        m_pSlots[node].variantB = value;
        RebindNode(node);
    }
}

// The node's objects are bound again with the slot's variants: in a flat layer the instances of
// the node's list, in a hierarchical one those at that depth under the first instance of node 0.
void CAnimLayerInstance::RebindNode(uint32_t node)
{
    const NodeSlot& slot = m_pSlots[node];
    CAnimNodeInstance* s = m_pLists[node];
    if (IsHierarchical()) {
        s = m_pLists[0];
        // For node 2 this goes from the head of list 0 to its first child and on to that one's
        // first child; the loop below then covers only the siblings found there.
        for (uint32_t d = 0; d < node && s; ++d) {
            s = s->m_pFirstChild;
        }
    }
    SelectNode(static_cast<int32_t>(node));
    for (; s; s = s->m_pNext) {
        s->Rebind(slot.variantA, slot.variantB);
    }
}

// Stores a motion for every node with this id. Instances spawned from now on start in it; for
// living ones Update switches it on its next first pass. A second call before that simply replaces
// the first.
void CAnimLayerInstance::SetElementValue(int32_t elementId, int32_t motionId)
{
    for (uint32_t b = 0; b < m_nodeCount && m_pSlots; ++b) {
        if (m_pRecord->nodes[b]->id == elementId) {
            NodeSlot& slot = m_pSlots[b];
            slot.elementId = elementId;
            slot.motionId = motionId;
            slot.pending = kSlotPending;
        }
    }
}

void CAnimLayerInstance::SendModuleValue(int32_t elementId, uint32_t a, uint32_t b)
{
    for (uint32_t node = 0; node < m_nodeCount && m_pLists; ++node) {
        // Every instance gets the value, children before their parents. The element id is not
        // compared here but passed on to the modules.
        PostOrder(m_pLists[node], [&](CAnimNodeInstance* s) {
            SelectNode(s->m_depth);
            s->SendModuleValue(elementId, a, b);
        });
    }
}
