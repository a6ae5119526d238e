// motion.cpp -- what the layer's node shows: the motion sequence (501, with root motion) and clip
// sequence (500) players, the node's clip run at a speed (502), a resource of the node record
// selected (230), and a list of fixed transforms handed to the node once (617)
#include "anim/modules/motion.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "anim/draw/animvalue.h"
#include "anim/modules/internal/animators.h"
#include "anim/modules/internal/modcommon.h"

using namespace animmod;

namespace {

// Stays null until AnimResource_SetLengthFn installs a reader. Until then AnimResource_GetLength
// gives 0, and entries that take their end from the resource's length get an end of 0.
AnimResourceLengthFn g_lengthFn = nullptr;

// Set in OnUpdate by both sequences. Start reads it to tell a change of entry from the first one,
// which has nothing to blend from.
constexpr uint16_t STARTED = 0x1; // m_moduleFlags
constexpr uint16_t BLENDING = 0x2;
constexpr uint16_t HELD = 0x4;
constexpr uint16_t BACKWARDS = 0x8;
constexpr uint16_t VALUE_VALID = 0x100; // m_flags
constexpr uint32_t RF_BLEND = 0x2000000u;

// ---- what both sequences share --------------------------------------------------------------------

struct SequenceRules {
    int32_t order;   // 0 list order, 1 a pick every entry, 2 one pick then stay
    // Counted in list order alone. With 3 entries and repeats 1 the sequence plays 0 1 2 0 1 2 and
    // then ends.
    int32_t repeats; // 0 once, n more times, negative endless
    int32_t pick;    // 0 table by local time, 1 table by layer time, 2 random
};

// Base of both sequence players. Next chooses the entry and moves m_index; the derived class's own
// Start then loads that entry into the node and refills the frame, loop and wait fields. StepBlend
// runs once per update for whatever blend Start has begun.
class CSequenceModule : public CAnimModule {
public:
    CSequenceModule(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CAnimModule(e, l, n) {}

    // The window closed without the keep flag: the sequence ends where it is.
    void OnHoldUpdate(AnimMatrix*, float) override
    {
        if (!IsFailed() && !(m_flags & ANIMOBJ_ENDED) && !IsKeepValue()) {
            m_moduleFlags &= static_cast<uint16_t>(~HELD);
            m_flags |= ANIMOBJ_ENDED;
        }
    }

protected:
    // The block, its rules and its entry list; an empty list fails the module at creation.
    template <typename Params>
    void ReadBlock(Params* p, uint32_t entryBytes)
    {
        // Called from the derived constructors, because the block is a member of the derived class
        // and does not exist yet while this base is being built. Failing on an empty list matters
        // later: Pick takes a remainder by the count, and Next falls back on entry 0.
        ReadParams(this, p, sizeof *p);
        m_rules = p->rules;
        m_repeatsLeft = p->rules.repeats;
        m_entries.Check(this, p->entries, entryBytes);
        if (m_entries.count == 0) {
            m_flags |= ANIMOBJ_FAILED;
        }
    }
    // The table picks are repeatable: the same time and copy index give the same entry, while
    // copies that start together can still differ. A table byte of 200 with 7 entries gives entry
    // 4. An unknown pick value stays on the current entry.
    int32_t Pick() const
    {
        const uint32_t n = m_entries.count;
        const uint32_t copy = m_pNode ? m_pNode->copyIndex : 0;
        switch (m_rules.pick) {
        case 0:
        case 1: {
            const float t = m_rules.pick == 0 ? GetLocalTime() : (m_layerArg ? m_layerArg->clock : 0.0f);
            // The sum is unsigned, so it wraps instead of overflowing, and the mask keeps the
            // table index within 0 to 255.
            const uint32_t at = copy + static_cast<uint32_t>(Anim_FloatToAngle(t));
            return static_cast<int32_t>(static_cast<uint32_t>(AnimRandTable_Byte(at & 0xFFu)) % n);
        }
        case 2: return static_cast<int32_t>(AnimRand_Int(n));
        default: return m_index;
        }
    }
    // The entry to play next; false when an ordered sequence has played its repeats (the
    // module has ended).
    bool Next()
    {
        // m_index starts at 0 and so cannot show whether entry 0 has been played; the call count
        // can. Without it an ordered sequence would begin at entry 1.
        const bool first = m_calls++ == 0;
        switch (m_rules.order) {
        case 0:
            m_index = first ? 0 : m_index + 1;
            if (m_index >= static_cast<int32_t>(m_entries.count)) {
                if (m_repeatsLeft == 0) {
                    // m_index is left equal to the entry count here. Code that runs after the end
                    // must not use it to look up an entry.
                    m_flags |= ANIMOBJ_ENDED;
                    return false;
                }
                // A negative count is left alone, which is what makes it endless.
                if (m_repeatsLeft > 0) {
                    --m_repeatsLeft;
                }
                m_index = 0;
            }
            break;
        case 1: m_index = Pick(); break;
        case 2:
            if (first) {
                m_index = Pick();
            }
            break;
        default: break;
        }
        // Brings any index outside the list back to entry 0, so the Key lookup in Start stays in
        // range whatever the order value was.
        m_index = m_index >= 0 && m_index < static_cast<int32_t>(m_entries.count) ? m_index : 0;
        return true;
    }
    void Fire(uint32_t a, uint32_t b) const
    {
        // The time travels as the raw bits of the float, since the event function is handed
        // integers; a receiver has to cast it back bit for bit.
        if (m_pContext && m_pContext->eventFn) {
            m_pContext->eventFn(3, std::bit_cast<uint32_t>(GetLocalTime()), a, b);
        }
    }
    // A resource of the node record's list; an index outside it gives none.
    CAnimResource* ListResource(int32_t index) const
    {
        // Entry resource numbers index slot 3 of the node's resources. Its refs point to the
        // values GetResource takes, not to the resources themselves.
        const AnimResourceList* list = m_pNode && m_pNode->resources ? &m_pNode->resources[3] : nullptr;
        if (list == nullptr || index < 0 || static_cast<uint32_t>(index) >= list->count || m_pDataSet == nullptr) {
            return nullptr;
        }
        return m_pDataSet->GetResource(*list->refs[index]);
    }
    uint32_t ListCount() const { return m_pNode && m_pNode->resources ? m_pNode->resources[3].count : 0; }
    // One update of a running cross-blend.
    void StepBlend(CSpriteBase* node, float dt)
    {
        // The weight is handed over before it is advanced, so the node sees 0 first. With a blend
        // time of 4 and dt 1 it gets 0, 0.25, 0.5, 0.75 and 1; the fifth update then passes 1 and
        // clears both flags.
        if (!(m_moduleFlags & BLENDING) || node == nullptr) {
            return;
        }
        node->m_renderFlags |= RF_BLEND;
        node->SetBlend(m_blendValue, m_blendWeight);
        m_blendWeight += m_blendRate * dt;
        if (m_blendWeight > 1.0f) {
            node->m_renderFlags &= ~RF_BLEND;
            m_moduleFlags &= static_cast<uint16_t>(~BLENDING);
        }
    }
    void StartBlend(float value, float time)
    {
        // When Start calls this from OnUpdate, StepBlend follows in the same update, so the new
        // entry is shown with weight 0 at once.
        m_blendWeight = 0.0f;
        m_blendValue = value;
        // A blend time of 0 or less blends in one step.
        m_blendRate = time > 0.0f ? 1.0f / time : 2.0f;
        m_moduleFlags |= BLENDING;
    }
    CSpriteBase* Node() const { return m_pNode ? m_pNode->node : nullptr; }

    SequenceRules m_rules = {0, 0, 0};
    KeyTable m_entries;
    int32_t m_index = 0;
    int32_t m_calls = 0;
    int32_t m_repeatsLeft = 0;
    float m_frame = 0.0f;
    float m_end = 0.0f;
    // Extra passes, not total passes: 2 plays the entry three times. Negative never reaches 0,
    // because the count goes down only while it is above zero.
    int32_t m_loopsLeft = 0;
    float m_loopWait = 0.0f;
    float m_endWait = 0.0f;
    float m_blendWeight = 0.0f;
    float m_blendRate = 0.0f;
    float m_blendValue = 0.0f;
};

// ---- motion sequence (501) -----------------------------------------------------------------------

struct MotionSequenceParams {
    SequenceRules rules;
    float speed; // 12: frames per step
    int32_t blendOn;
    float blendTime;
    float blendValue; // 24: -1 the new motion's length
    int32_t rootOn;
    int32_t rootPart;
    int32_t endEventOn; // 36
    uint32_t event[2];
    const AnimKeyList* entries; // 48
};
// ReadParams fills the block by size, so the field offsets must match the data. The total of 52
// with the pointer at 48 holds only where pointers take 4 bytes.
static_assert(sizeof(MotionSequenceParams) == 52 && offsetof(MotionSequenceParams, entries) == 48);

struct MotionEntry {
    int32_t resource;
    float endFrame; // negative: the motion's length
    int32_t loops;
    float loopWait;
    float endWait;
    int32_t positionMode; // 20: 0-6, which axes come from the entry
    float position[3];
    int32_t rotationMode; // 36
    int32_t rotation[3];  // degrees
};
// This size is also the stride passed to ReadBlock for the entry list, so adding a field would
// shift every entry after the first.
static_assert(sizeof(MotionEntry) == 52);

// The axes a root-motion mode takes from the entry (bit 0 X, 1 Y, 2 Z); -1 none at all.
int32_t EntryAxes(int32_t mode)
{
    // Single axes come before pairs, which is why 4 stands ahead of 3: mode 3 is Z alone, mode 4
    // is X and Y. No mode takes all three axes from the entry.
    static const int32_t kAxes[7] = {0, 1, 2, 4, 3, 5, 6};
    return mode >= 0 && mode < 7 ? kAxes[mode] : -1;
}

// Plays whole motions and carries the node along with them. When a pass ends, StepRoot stores the
// root part's displacement in m_step; OnPostUpdate folds it into m_root and applies m_root to the
// matrix it is given, so the next pass continues from where the last one finished.
class CMotionSequenceModule : public CSequenceModule {
public:
    CMotionSequenceModule(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CSequenceModule(e, l, n)
    {
        ReadBlock(&m_p, sizeof(MotionEntry));
        m_speed = m_p.speed;
        // Both start as identity, so OnPostUpdate changes nothing until a first pass has been
        // completed.
        AnimMatrix_Identity(&m_root);
        AnimMatrix_Identity(&m_step);
    }

    void OnPreUpdate() override
    {
        // Undoes what OnInput wrote, so an input value lasts only until the next pre-update and an
        // unconnected input falls back on offset 0 and the block's speed.
        m_startOffset = 0.0f;
        m_speed = m_p.speed;
    }
    void OnInput(int32_t index, float value) override
    {
        if (index == 0) {
            m_startOffset = value;
        } else if (index == 1) {
            m_speed = value;
        }
    }

    void OnEnter(AnimMatrix*, float) override
    {
        if (IsFailed() || !Next() || !Start()) {
            return;
        }
        m_frame = m_startOffset;
        // Wraps an offset past the end back into the motion: offset 70 with end 30 becomes 10. The
        // test against 0 avoids a division by zero when the motion has no length.
        if (m_frame >= m_end && m_end != 0.0f) {
            m_frame -= m_end * std::trunc(m_frame / m_end);
        }
        // OnPostUpdate does nothing without this flag, so a sequence whose first entry fails to
        // start leaves the matrix untouched.
        m_flags |= VALUE_VALID;
    }

    void OnUpdate(AnimMatrix*, float dt) override
    {
        CSpriteBase* node = Node();
        if (IsFailed() || node == nullptr) {
            return;
        }
        if (!(m_flags & ANIMOBJ_ENDED)) {
            // Shows the frame worked out by the previous update, then advances. With speed 1, dt 1
            // and end 30, the update that shows 29 also finds 30 reached and handles the end;
            // during a wait m_frame stays at 29.
            node->SetFrame(m_frame);
            const float f = m_speed * dt + m_frame;
            if (!(f >= m_end)) {
                m_frame = f;
            } else if (m_loopsLeft != 0) {
                if (m_loopWait > 0.0f) {
                    m_loopWait -= dt;
                } else {
                    // Must come before the frame is set back to 0, because StepRoot reads the
                    // part's matrix from the node as it stands.
                    StepRoot(node);
                    m_frame = 0.0f;
                    m_loopsLeft -= m_loopsLeft > 0 ? 1 : 0;
                    node->SetFrame(0.0f);
                }
            } else if (m_endWait > 0.0f) {
                m_endWait -= dt;
            } else {
                // Must come before Advance, because StepRoot reads its axis modes from the entry
                // at m_index and Advance moves that index.
                StepRoot(node);
                m_frame = m_end;
                if (m_rules.order != 2 && Advance()) {
                    Start();
                }
            }
        }
        StepBlend(node, dt);
        // Set after the end handling above, so a motion that already ends in the first update
        // hands over without a blend.
        m_moduleFlags |= STARTED;
    }

    void OnPostUpdate(AnimMatrix* m, float) override
    {
        if (!(m_flags & VALUE_VALID) || m == nullptr) {
            return;
        }
        // Once the list has run out, m_index equals the count and the last step is not folded in:
        // the node still shows the last motion's pose, which contains that displacement already.
        if (m_index < static_cast<int32_t>(m_entries.count) && m_rootDirty) {
            AnimMatrix_Multiply(&m_root, &m_step, nullptr);
            m_rootDirty = false;
        }
        AnimMatrix_Multiply(m, &m_root, nullptr);
    }

private:
    // The next entry; at the end of an ordered sequence the end event (when on).
    bool Advance()
    {
        // Next returns false in list order alone, so the end event belongs to that order.
        if (Next()) {
            return true;
        }
        if (m_p.endEventOn) {
            Fire(m_p.event[0], m_p.event[1]);
        }
        return false;
    }
    bool Start()
    {
        const MotionEntry& e = *m_entries.Key<MotionEntry>(static_cast<uint32_t>(m_index));
        CSpriteBase* node = Node();
        CAnimResource* motion = nullptr;
        if (m_pNode && m_pNode->kind == 0 && node && e.resource >= 0 &&
            static_cast<uint32_t>(e.resource) < ListCount()) {
            motion = ListResource(e.resource);
        }
        // One entry without a usable motion fails the whole sequence; it is not skipped.
        if (motion == nullptr) {
            m_flags |= ANIMOBJ_FAILED;
            return false;
        }
        const float length = AnimResource_GetLength(motion);
        if (m_p.blendOn && (m_moduleFlags & STARTED)) {
            StartBlend(m_p.blendValue == -1.0f ? length : m_p.blendValue, m_p.blendTime);
        }
        node->AttachResource(motion);
        // The offset input applies to later entries too, not just the first, with a negative one
        // treated as 0.
        m_frame = m_startOffset > 0.0f ? m_startOffset : 0.0f;
        m_end = e.endFrame < 0.0f ? length : e.endFrame;
        m_loopsLeft = e.loops;
        m_loopWait = e.loopWait;
        m_endWait = e.endWait;
        node->SetFrame(m_frame);
        ++m_starts;
        return true;
    }
    // One step of root motion: the part's matrix, or angles and a translation taken axis by axis
    // from it or from the entry.
    void StepRoot(CSpriteBase* node)
    {
        // Leaves the result in m_step and marks it dirty; OnPostUpdate does the accumulating. An
        // axis mode outside 0 to 6 leaves that half of the step as identity, so the node neither
        // takes nor is given a turn or a move.
        if (!m_p.rootOn) {
            return;
        }
        const MotionEntry& e = *m_entries.Key<MotionEntry>(static_cast<uint32_t>(m_index));
        AnimMatrix n;
        AnimMatrix_Identity(&n);
        node->GetPartMatrix(&n, m_p.rootPart);
        m_rootDirty = true;
        if (e.positionMode == 0 && e.rotationMode == 0) {
            m_step = n;
            return;
        }
        AnimVec d;
        const AnimVec ahead = {0, 0, 100};
        AnimMatrix_TransformDirection(&d, &n, &ahead);
        // Pitch and yaw are recovered from where the part's Z axis points, and any roll is
        // dropped. The length of 100 cancels out, as only ratios enter the arctangents: a
        // direction of (100, 0, 0) gives pitch 0 and a quarter turn of yaw.
        const int32_t fromNode[3] = {-AnimAngle_Atan2(d.y, Anim_Sqrt(d.x * d.x + d.z * d.z)), AnimAngle_Atan2(d.x, d.z),
                                     0};
        AnimMatrix_Identity(&m_step);
        const int32_t rot = EntryAxes(e.rotationMode);
        if (rot >= 0) {
            int32_t a[3];
            for (int i = 0; i < 3; ++i) {
                // 182 angle units to a degree, so 90 becomes 16380. The product is formed in 64
                // bits because a large degree value would overflow 32.
                a[i] = (rot >> i & 1) ? static_cast<int32_t>(static_cast<int64_t>(e.rotation[i]) * 182) : fromNode[i];
            }
            AnimMatrix_RotateXYZ(&m_step, a[0], a[1], a[2], nullptr);
        }
        const int32_t pos = EntryAxes(e.positionMode);
        if (pos >= 0) {
            const float fromN[3] = {n.m[12], n.m[13], n.m[14]};
            for (int i = 0; i < 3; ++i) {
                // Written straight into the translation after the rotation is done, so the turn
                // does not bend the offset.
                m_step.m[12 + i] = (pos >> i & 1) ? e.position[i] : fromN[i];
            }
        }
    }

    MotionSequenceParams m_p;
    float m_startOffset = 0.0f;
    float m_speed = 0.0f;
    bool m_rootDirty = false;
    AnimMatrix m_root;
    AnimMatrix m_step;
    int32_t m_starts = 0;
};

// ---- clip sequence (500) -------------------------------------------------------------------------

struct ClipSequenceParams {
    SequenceRules rules;
    int32_t blendOn;            // 12
    float blendTime;            // 16: also the blend value; -1 the clip's length
    const AnimKeyList* entries; // 20
    int32_t eventsOn;
    uint32_t event[2]; // 28
};
static_assert(sizeof(ClipSequenceParams) == 36 && offsetof(ClipSequenceParams, event) == 28);

struct ClipEntry {
    int32_t resource;
    float speed; // negative: backwards
    float start; // negative: the default
    float end;
    int32_t loops; // 16
    int32_t subIndex;
    int32_t timeBase;     // 24: 0 none, 1-3 as the module's time bases
    int32_t loopsByTime;  // 28
    float loopWait;       // 32
    float endWait;        // 36
    int32_t restartFirst; // 40: loops restart from the clip's first (backwards last) frame
};
static_assert(sizeof(ClipEntry) == 44);

// Plays a frame range of a clip per entry, forwards or backwards. Unlike the motion player it
// keeps the overshoot when looping, by moving the frame back one span, and it can start part-way
// in according to a time base.
class CClipSequenceModule : public CSequenceModule {
public:
    CClipSequenceModule(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CSequenceModule(e, l, n)
    {
        ReadBlock(&m_p, sizeof(ClipEntry));
    }

    void OnEnter(AnimMatrix*, float) override
    {
        if (!IsFailed() && Next()) {
            Start();
        }
    }

    void OnUpdate(AnimMatrix*, float dt) override
    {
        CSpriteBase* node = Node();
        if (IsFailed() || node == nullptr) {
            return;
        }
        m_moduleFlags |= STARTED;
        // After the last entry the index is past the list: the started entry's values are kept.
        node->SetPartFrame(m_subIndex, m_frame);
        if (!(m_flags & ANIMOBJ_ENDED)) {
            const bool back = (m_moduleFlags & BACKWARDS) != 0;
            const float f = m_speed * dt + m_frame;
            // A loop runs to the full end before it wraps. With start 0, end 30 and a frame of
            // 30.5, subtracting the span of 30 gives 0.5; while a wait runs, frame 29 is held.
            if (m_loopsLeft != 0 && (back ? f <= m_end : f >= m_end)) {
                if (m_loopWait > 0.0f) {
                    m_frame = back ? m_end : m_end - 1.0f;
                    m_loopWait -= dt;
                } else {
                    m_frame = f;
                    LoopEvent();
                    m_frame += back ? m_span : -m_span;
                    m_loopsLeft -= m_loopsLeft > 0 ? 1 : 0;
                    // Refilled from the entry's own value, so the wait comes before every further
                    // loop and not just the first.
                    m_loopWait = m_entryLoopWait;
                }
            } else if (m_loopsLeft == 0 && (back ? f < m_end : f > m_end - 1.0f)) {
                m_frame = back ? m_end : m_end - 1.0f;
                if (m_endWait > 0.0f) {
                    m_endWait -= dt;
                } else if (m_rules.order != 2) {
                    LoopEvent();
                    if (Next()) {
                        Start();
                    }
                }
            } else {
                m_frame = f;
            }
        }
        StepBlend(node, dt);
    }

    // 0 jumps to an entry (no pick), 1 sets the frame, 2 the speed (both as float bits).
    void OnEvent(uint32_t kind, uint32_t value) override
    {
        if (IsFailed()) {
            return;
        }
        switch (kind) {
        case 0:
            // Range-checked here because the jump bypasses Next and its clamping. An ordered
            // sequence then carries on from the entry jumped to.
            if (value < m_entries.count) {
                m_index = static_cast<int32_t>(value);
                Start();
            }
            break;
        case 1: m_frame = std::bit_cast<float>(value); break;
        case 2: m_speed = std::bit_cast<float>(value); break;
        default: break;
        }
    }

    // The frame of the last update (tests read it).
    float Frame() const { return m_frame; }

private:
    const ClipEntry& Entry() const { return *m_entries.Key<ClipEntry>(static_cast<uint32_t>(m_index)); }
    void LoopEvent() const
    {
        if (m_p.eventsOn) {
            Fire(m_p.event[0], m_p.event[1]);
        }
    }
    void Start()
    {
        const ClipEntry& e = Entry();
        CSpriteBase* node = Node();
        m_speed = e.speed;
        m_moduleFlags = static_cast<uint16_t>((m_moduleFlags & ~BACKWARDS) | (e.speed < 0.0f ? BACKWARDS : 0));
        float length = 0.0f;
        const uint32_t kind = m_pNode ? m_pNode->kind : 0xFFFFFFFFu;
        // These node kinds alone can play an entry. Kind 7 attaches no clip and its length stays
        // 0, so it depends on the start and end given in the entry.
        if (node == nullptr || (kind != 0 && kind != 4 && kind != 5 && kind != 7)) {
            m_flags |= ANIMOBJ_FAILED;
            return;
        }
        if (kind != 7) {
            // Every kind checks the index: one outside the list would read past it.
            CAnimResource* clip = ListResource(e.resource);
            if (clip == nullptr) {
                m_flags |= ANIMOBJ_FAILED;
                return;
            }
            // Kind 4 takes its length from the node and does not attach the clip; the lookup above
            // serves only to reject a bad index.
            if (kind == 4) {
                length = node->GetEndFrame();
                node->ShowClipEnd(e.subIndex);
            } else {
                node->AttachResource(clip);
                length = AnimResource_GetLength(clip);
                if (kind == 0 && e.subIndex == 0 && m_p.blendOn && (m_moduleFlags & STARTED)) {
                    StartBlend(m_p.blendTime == -1.0f ? length : m_p.blendTime,
                               m_p.blendTime == -1.0f ? length : m_p.blendTime);
                }
            }
        }
        float loopStart, last;
        if (e.speed >= 0.0f) {
            m_frame = e.start > 0.0f ? e.start : 0.0f;
            loopStart = e.restartFirst ? 0.0f : m_frame;
            // The end is exclusive when it comes from the length: for a clip of 30, m_end is 30
            // but the last frame is 29. An explicit end is used as it stands for both.
            m_end = e.end < 0.0f ? length : e.end;
            last = e.end < 0.0f ? length - 1.0f : e.end;
        } else {
            // Backwards the defaults swap round: a clip of 30 starts at 29 and ends at 0.
            m_frame = e.start < 0.0f ? length - 1.0f : e.start;
            m_end = e.end > 0.0f ? e.end : 0.0f;
            loopStart = e.restartFirst ? length - 1.0f : m_frame;
            last = m_end;
        }
        // The distance a loop jumps back. Playing 10 to 30 gives 20, so 30.5 returns to 10.5; with
        // restartFirst it is 30 and the frame returns to 0.5.
        m_span = std::fabs(m_end - loopStart);
        m_subIndex = e.subIndex;
        m_entryLoopWait = e.loopWait;
        m_loopsLeft = e.loops;
        m_loopWait = e.loopWait;
        m_endWait = e.endWait;
        // Catches up with time already passed. At speed 1, time 75 and span 30, the frame moves on
        // by 15 and two loops count as done: 5 loops leave 3, while 1 loop puts it on the last
        // frame with none left. fmod keeps the sign, so backwards play moves down.
        if (e.timeBase != 0 && m_span > 0.0f) {
            const float x = m_speed * GetTime(e.timeBase);
            m_frame += std::fmod(x, m_span);
            if (e.loopsByTime) {
                const float n = std::fabs(std::trunc(x / m_span));
                if (!(n <= static_cast<float>(m_loopsLeft))) { // NaN too: past every loop
                    m_frame = last;
                    m_loopsLeft = 0;
                } else {
                    m_loopsLeft -= static_cast<int32_t>(n);
                }
            }
        }
        // OnUpdate set the old entry's frame before calling Start, so the new one is set here to
        // show in the same update.
        node->SetPartFrame(e.subIndex, m_frame);
    }

    ClipSequenceParams m_p;
    float m_speed = 0.0f;
    float m_span = 0.0f;
    int32_t m_subIndex = 0;
    float m_entryLoopWait = 0.0f;
};

// ---- motion time (502) ---------------------------------------------------------------------------

class CMotionTimeModule : public CAnimModule {
public:
    CMotionTimeModule(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CAnimModule(e, l, n)
    {
        ReadParams(this, &m_p, sizeof m_p);
    }
    void OnEnter(AnimMatrix*, float) override
    {
        if (!IsFailed() && m_pNode && m_pNode->node) {
            m_pNode->node->SetFrame(m_p.start);
            m_flags |= VALUE_VALID;
        }
    }
    void OnUpdate(AnimMatrix*, float dt) override
    {
        CSpriteBase* node = m_pNode ? m_pNode->node : nullptr;
        if (IsFailed() || node == nullptr) {
            return;
        }
        // The frame is read back from the node, so a change made elsewhere is carried on from. The
        // end is tested before the step and can be overrun: with end 10 and steps of 3 from 0 it
        // stops at 12.
        const float f = node->GetFrame(0);
        if (m_p.end == -1.0f || m_p.end > f) {
            node->SetFrame(f + m_p.speed * dt);
        }
    }

private:
    struct {
        uint32_t unused;
        float speed;
        float start;
        float end; // -1: none
    } m_p;
};

// ---- resource select (230) -----------------------------------------------------------------------

class CResourceSelectModule : public CAnimModule {
public:
    CResourceSelectModule(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CAnimModule(e, l, n)
    {
        ReadParams(this, &m_p, sizeof m_p);
    }
    void OnEnter(AnimMatrix*, float) override
    {
        if (IsFailed()) {
            return;
        }
        m_count = static_cast<int32_t>(GetNodeResourceCount());
        if (m_count <= 0) {
            m_flags |= ANIMOBJ_FAILED;
            return;
        }
        switch (m_p.mode) {
        case 0: m_index = m_p.index; break;
        case 1:
        case 2: m_index = RandomIndex(); break;
        // Modes outside 0 to 2 start on resource 0, the initial index.
        default: break;
        }
        Select();
    }
    void OnUpdate(AnimMatrix*, float dt) override
    {
        if (IsFailed() || m_p.mode != 2) {
            return;
        }
        // The timer is tested before it grows and its excess is dropped. With interval 10 and dt 4
        // it reaches 12 in three updates, and the fourth picks again.
        if (m_timer < m_p.interval) {
            m_timer += dt;
            return;
        }
        m_index = RandomIndex();
        Select();
        m_timer = 0.0f;
    }
    void OnEvent(uint32_t a, uint32_t) override
    {
        if (IsFailed()) {
            return;
        }
        m_index = a < static_cast<uint32_t>(m_count) ? static_cast<int32_t>(a) : 0;
        m_chosen = GetNodeResource(static_cast<uint32_t>(m_index));
    }

private:
    // One of 0 to the block's index.
    int32_t RandomIndex() const
    {
        // Widened so that adding 1 to the largest index cannot overflow; that case and negative
        // indices give 0. An index of 3 picks among four values.
        const int64_t n = int64_t{m_p.index} + 1;
        return n > 0 && n <= INT32_MAX ? static_cast<int32_t>(AnimRand_Int(static_cast<uint32_t>(n))) : 0;
    }
    void Select()
    {
        // The block's index is not limited to the node's count, so a random pick may land outside
        // it and fail the module.
        if (m_index < 0 || m_index >= m_count) {
            m_flags |= ANIMOBJ_FAILED;
            return;
        }
        m_chosen = GetNodeResource(static_cast<uint32_t>(m_index));
        // Drawing the resource that is already attached does nothing, so the node is not given it
        // again.
        if (m_chosen != m_attached && m_pNode && m_pNode->node) {
            m_pNode->node->AttachResource(m_chosen);
            m_attached = m_chosen;
        }
    }

    struct {
        int32_t index; // mode 0 the index, random modes the highest
        int32_t mode;  // 0 fixed, 1 random once, 2 random every interval, others the event's
        float interval;
    } m_p;
    CAnimResource* m_chosen = nullptr;
    CAnimResource* m_attached = nullptr;
    int32_t m_count = 0;
    int32_t m_index = 0;
    float m_timer = 0.0f;
};

// ---- instance matrices (617) ---------------------------------------------------------------------

struct InstanceTransform {
    float translation[3];
    float rotation[3]; // degrees
    float scale[3];
};
static_assert(sizeof(InstanceTransform) == 36);

// Matrices a list may hand at most; a longer list is done without handing any.
constexpr uint32_t kMaxInstances = 1 << 16;

// Owns the matrix array, which is only lent to the node. It lives until the window closes or the
// module is destroyed.
class CInstanceMatrixModule : public CAnimModule {
public:
    CInstanceMatrixModule(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CAnimModule(e, l, n)
    {
        ReadParams(this, &m_list, sizeof m_list);
        m_transforms.Check(this, m_list, sizeof(InstanceTransform));
    }
    ~CInstanceMatrixModule() override { Free(); }

    void OnEnter(AnimMatrix*, float) override
    {
        if (IsFailed()) {
            return;
        }
        const uint32_t n = m_transforms.count;
        // An empty or too long list skips to the bottom, where the module is marked failed and
        // ended.
        if (n > 0 && n <= kMaxInstances) {
            m_pMatrices = static_cast<AnimMatrix*>(Anim_Alloc(n * sizeof(AnimMatrix)));
            if (m_pMatrices == nullptr) {
                m_flags |= ANIMOBJ_FAILED | ANIMOBJ_ENDED;
                return;
            }
            for (uint32_t i = 0; i < n; ++i) {
                const InstanceTransform& t = *m_transforms.Key<InstanceTransform>(i);
                AnimMatrix& m = m_pMatrices[i];
                AnimMatrix_Identity(&m);
                AnimMatrix_TranslateXYZ(&m, t.translation[0], t.translation[1], t.translation[2], nullptr);
                AnimMatrix_RotateXYZ(&m, Conv(t.rotation[0]), Conv(t.rotation[1]), Conv(t.rotation[2]), nullptr);
                AnimMatrix_ScaleXYZ(&m, t.scale[0], t.scale[1], t.scale[2], nullptr);
            }
            CSpriteBase* node = m_pNode ? m_pNode->node : nullptr;
            // The node keeps the list until it has taken it.
            if (node && node->AllocInstances(static_cast<int32_t>(n), m_pMatrices) != 0) {
                return;
            }
        }
        Free();
        m_flags |= ANIMOBJ_FAILED | ANIMOBJ_ENDED;
    }
    void OnHoldUpdate(AnimMatrix*, float) override
    {
        if (!(m_flags & ANIMOBJ_ENDED)) {
            Free();
            m_flags |= ANIMOBJ_ENDED;
        }
    }

private:
    void Free()
    {
        if (m_pMatrices) {
            Anim_Free(m_pMatrices);
        }
        // Cleared so that the destructor does not free again what OnHoldUpdate has already freed.
        m_pMatrices = nullptr;
    }

    const AnimKeyList* m_list = nullptr;
    KeyTable m_transforms;
    AnimMatrix* m_pMatrices = nullptr;
};

} // namespace

void AnimResource_SetLengthFn(AnimResourceLengthFn fn) { g_lengthFn = fn; }
AnimResourceLengthFn AnimResource_GetLengthFn() { return g_lengthFn; }
float AnimResource_GetLength(const CAnimResource* resource)
{
    // A length of 0 covers a null resource and a missing reader alike; callers cannot tell these
    // from an empty resource.
    return resource && g_lengthFn ? g_lengthFn(resource) : 0.0f;
}

CAnimModule* AnimClipSequence_Create(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n)
{
    return AnimModule_Make<CClipSequenceModule>(e, l, n, VqTag("MMTS"));
}
CAnimModule* AnimMotionSequence_Create(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n)
{
    return AnimModule_Make<CMotionSequenceModule>(e, l, n, VqTag("MMT2"));
}
CAnimModule* AnimMotionTime_Create(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n)
{
    return AnimModule_Make<CMotionTimeModule>(e, l, n, VqTag("MBMT"));
}
CAnimModule* AnimResourceSelect_Create(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n)
{
    return AnimModule_Make<CResourceSelectModule>(e, l, n, VqTag("MMDS"));
}
CAnimModule* AnimInstanceMatrix_Create(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n)
{
    return AnimModule_Make<CInstanceMatrixModule>(e, l, n, VqTag("SMDM"));
}
