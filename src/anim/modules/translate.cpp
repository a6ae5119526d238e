// translate.cpp -- the translation animators (0-11): every frame a vector from a constant, a
// velocity or acceleration over time, a sine swing, eased keys with targets or a spline, handed
// to the node matrix by an apply mode
//
// Apply modes 5 and 6 belong to the draw pass, which moves nothing in this build: such a module
// keeps its vector and leaves the matrix alone.
#include <memory>
#include <new>

#include "anim/modules/internal/animators.h"
#include "anim/modules/internal/familycommon.h"
#include "anim/modules/internal/modparts.h"
#include "anim/scene/keycurve.h"

using namespace animmod;
using namespace animfam;

namespace {

// m_moduleFlags: the apply mode hands the vector to the draw pass (FIRST_DONE is 0x01).
constexpr uint16_t DRAW_PASS = 0x02;

AnimVec Vec(const float v[3]) { return {v[0], v[1], v[2]}; }
AnimVec Scaled(const float v[3], float s) { return {v[0] * s, v[1] * s, v[2] * s}; }

// What every translation shares: the vector, the apply mode and the hold rule.
class CAnimTranslate : public CAnimModule {
public:
    using CAnimModule::CAnimModule;

    // Dropping READY stops the post-update from touching the matrix, while m_t keeps its last
    // value. The classes below raise READY again only in OnEnter, so a module that does not keep
    // its value stays without effect until it is entered anew.
    void OnHoldUpdate(AnimMatrix*, float) override
    {
        if (!IsKeepValue()) {
            m_flags &= static_cast<uint16_t>(~READY);
        }
    }
    // Shared last step for the classes that work out m_t in OnEnter or OnUpdate and let the apply
    // mode place it. The fixed offset and the two key classes override it because they choose the
    // matrix operation themselves.
    void OnPostUpdate(AnimMatrix* matrix, float) override
    {
        if (Applies()) {
            Anim_PlaceByMode(matrix, m_apply, &m_t);
        }
    }

    // Lives across frames: the drawn velocity, the drawn acceleration and the velocity keys add to
    // it, while the other classes overwrite it.
    AnimVec m_t = {0.0f, 0.0f, 0.0f};

protected:
    // Takes a mode from the parameter block, so constructors call it after ReadParams. It only
    // sets flags and never clears them, so a second call with another mode would leave DRAW_PASS
    // standing.
    void SetApplyMode(int32_t mode)
    {
        m_apply = mode;
        if (mode == 5 || mode == 6) {
            m_state |= ANIMMOD_HAS_DRAW;
            m_moduleFlags |= DRAW_PASS;
        }
    }
    // A failed module, one not yet entered or dropped by a hold, and one bound to the draw pass
    // all leave the matrix as it is.
    bool Applies() const { return !IsFailed() && (m_flags & READY) && !(m_moduleFlags & DRAW_PASS); }
    // True once an update has set FIRST_DONE, so it is still false during the first OnUpdate. The
    // drawn classes use this to skip work that OnEnter has just done.
    bool First() const { return (m_moduleFlags & FIRST_DONE) != 0; }

    int32_t m_apply = 0;
};

// ---- 0: a fixed offset, scaled by the step ---------------------------------------------------------

struct OffsetParams {
    float v[3];
    int32_t apply;
    float draw;
};
// The block is read as raw bytes, so the field order and size must match its words exactly: five
// words of 4 bytes here.
static_assert(sizeof(OffsetParams) == 20);

class CAnimTranslateOffset : public CAnimTranslate {
public:
    CAnimTranslateOffset(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CAnimTranslate(e, l, n)
    {
        ReadParams(this, &m_p, sizeof m_p);
        SetApplyMode(m_p.apply);
    }
    // Needs no check for failure, since Applies() tests it again before the matrix is touched.
    void OnEnter(AnimMatrix*, float) override { m_flags |= READY; }
    // Always in the matrix's own frame, whatever the apply mode (only 5 and 6 count).
    void OnPostUpdate(AnimMatrix* matrix, float dt) override
    {
        if (Applies()) {
            // The vector is replaced, not summed: an offset of 2 at step 0.5 moves the matrix by 1
            // in this frame. A step of exactly 1 takes the numbers without multiplying.
            m_t = dt == 1.0f ? Vec(m_p.v) : Scaled(m_p.v, dt);
            AnimMatrix_TranslateVector(matrix, &m_t, nullptr);
        }
    }

private:
    OffsetParams m_p;
};

// ---- 1 and 2: velocity x t, acceleration x t^2 / 2 ---------------------------------------------------

struct RateParams {
    float v[3];
    int32_t clock;
    int32_t apply;
    float draw;
};
static_assert(sizeof(RateParams) == 24);

// The translation is a direct function of the chosen clock, so nothing accumulates and the step is
// ignored. A clock that jumps moves the vector straight to the matching place.
class CAnimTranslateRate : public CAnimTranslate {
public:
    CAnimTranslateRate(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n, bool accel)
        : CAnimTranslate(e, l, n), m_accel(accel)
    {
        ReadParams(this, &m_p, sizeof m_p);
        SetApplyMode(m_p.apply);
    }
    void OnEnter(AnimMatrix*, float) override { m_flags |= READY; }
    void OnUpdate(AnimMatrix*, float) override
    {
        if (IsFailed()) {
            return;
        }
        const float t = GetTime(m_p.clock);
        // With a component of 3 at time 4, the velocity form gives 3 x 4 = 12 and the acceleration
        // form 3 x 16 x 0.5 = 24.
        m_t = Scaled(m_p.v, m_accel ? t * t * 0.5f : t);
    }

private:
    bool m_accel;
    RateParams m_p;
};

// ---- 3, 4, 5: drawn offset, velocity or acceleration -----------------------------------------------

struct RandomParams {
    float lo[3];
    float hi[3];
    int32_t random;
    int32_t clock; // not in type 3's block
    int32_t apply;
    float draw;
};
static_assert(sizeof(RandomParams) == 40);

// Draws a vector between lo and hi on entry, then either scales it by the step or integrates it.
// Integration is what lets a new draw in mid-flight change the later motion without moving what
// has already been travelled.
class CAnimTranslateRandom : public CAnimTranslate {
public:
    enum Kind { OFFSET, VELOCITY, ACCEL };
    CAnimTranslateRandom(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n, Kind kind)
        : CAnimTranslate(e, l, n), m_kind(kind)
    {
        if (kind == OFFSET) {
            // This block has nine words and no clock. The first seven (28 bytes) match the struct
            // up to random; the last two must go to apply and draw separately, or the apply mode
            // would land in clock.
            uint32_t w[9];
            ReadParams(this, w, sizeof w);
            memcpy(&m_p, w, 28);
            m_p.clock = 0;
            memcpy(&m_p.apply, w + 7, 8);
        } else {
            ReadParams(this, &m_p, sizeof m_p);
        }
        SetApplyMode(m_p.apply);
    }
    void OnEnter(AnimMatrix*, float) override
    {
        if (IsFailed()) {
            return;
        }
        DrawValue();
        // The integrating kinds start at the place their clock already implies, and OnUpdate adds
        // to that. An acceleration with clock 0 skips this and leaves m_t as it was; an offset
        // gets its vector in OnUpdate.
        if (m_kind == VELOCITY) {
            m_t = Scaled(m_drawn, GetTime(m_p.clock));
        } else if (m_kind == ACCEL && m_p.clock != 0) {
            const float t = GetTime(m_p.clock);
            m_t = Scaled(m_drawn, t * t * 0.5f);
        }
        m_flags |= READY;
    }
    void OnUpdate(AnimMatrix*, float dt) override
    {
        if (IsFailed()) {
            return;
        }
        // Random mode 3 draws anew in each later update. The first update keeps the vector from
        // OnEnter, and a step of 0 keeps the current one so that a standing frame does not change
        // it.
        if (First() && m_p.random == 3 && dt != 0.0f) {
            DrawValue();
        }
        switch (m_kind) {
        case OFFSET: m_t = Scaled(m_drawn, dt); break;
        case VELOCITY:
            // The first update adds nothing, because OnEnter has already set the starting
            // displacement.
            if (First()) {
                Add(Scaled(m_drawn, dt));
            }
            break;
        case ACCEL: {
            // The growth over this frame is added in the next one.
            if (First()) {
                Add(m_increment);
            }
            const float t = GetTime(m_p.clock);
            // The difference between two values of t^2 / 2, one step apart. At time 2 with step 1
            // it is (9 - 4) x 0.5 = 2.5, which takes a unit acceleration from 2 to 4.5.
            m_increment = Scaled(m_drawn, ((dt + t) * (dt + t) - t * t) * 0.5f);
            break;
        }
        }
        // Set after the switch, since the tests above must still see the first update as the
        // first.
        m_moduleFlags |= FIRST_DONE;
    }

private:
    void DrawValue()
    {
        for (uint32_t a = 0; a < 3; ++a) {
            // Each axis passes its own index and its own range, so the components are drawn by
            // separate calls.
            m_drawn[a] = AnimModule_Draw(this, m_p.random, a, m_p.lo[a], m_p.hi[a]);
        }
    }
    void Add(const AnimVec& d)
    {
        m_t.x += d.x;
        m_t.y += d.y;
        m_t.z += d.z;
    }

    Kind m_kind;
    RandomParams m_p;
    float m_drawn[3] = {0, 0, 0};
    // Holds the growth worked out in one update until the next one adds it; a redraw in between
    // does not alter it.
    AnimVec m_increment = {0, 0, 0};
};

// ---- 6 and 7: a sine swing between two points ------------------------------------------------------

struct SineParams {
    float period;
    float ax, bx, ay, by, az, bz;
    float phase;
    int32_t clock;
    int32_t apply;
    float draw;
};
static_assert(sizeof(SineParams) == 44);
// Here B comes before A on each axis, the reverse of the fixed block, and every range is a pair of
// bounds. Swapping the fields would keep the size at 80 and so pass the assertion below.
struct RandomSineParams {
    float period[2];
    float bx[2], ax[2], by[2], ay[2], bz[2], az[2];
    float phase[2];
    int32_t random;
    int32_t clock;
    int32_t apply;
    float draw;
};
static_assert(sizeof(RandomSineParams) == 80);

// Both forms are reduced to a frequency, phase, centre and amplitude by Setup, after which Compute
// no longer needs to know which block they came from.
class CAnimTranslateSine : public CAnimTranslate {
public:
    CAnimTranslateSine(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n, bool random)
        : CAnimTranslate(e, l, n), m_random(random)
    {
        if (random) {
            ReadParams(this, &m_r, sizeof m_r);
            // Copied out of the block so that Compute can use one field for both forms.
            m_clock = m_r.clock;
            SetApplyMode(m_r.apply);
        } else {
            ReadParams(this, &m_s, sizeof m_s);
            m_clock = m_s.clock;
            SetApplyMode(m_s.apply);
        }
    }
    void OnEnter(AnimMatrix*, float) override
    {
        if (IsFailed()) {
            return;
        }
        if (m_random) {
            // The drawn form computes its vector here because its first OnUpdate does not; the
            // fixed form leaves that to OnUpdate, which computes every time.
            DrawSwing();
            Compute();
        } else {
            // The centre as B plus half the way to A (the drawn form takes the midpoint).
            const float a[3] = {m_s.ax, m_s.ay, m_s.az}, b[3] = {m_s.bx, m_s.by, m_s.bz};
            float centre[3], amplitude[3];
            for (int i = 0; i < 3; ++i) {
                // For A = 10 and B = 4, half is 3, the centre 7 and the amplitude 3, so the axis
                // swings from 4 to 10. With A and B exchanged, half is -3 but centre and amplitude
                // come out the same.
                const float half = (a[i] - b[i]) * 0.5f;
                centre[i] = b[i] + half;
                amplitude[i] = Anim_Fabs(half);
            }
            Setup(m_s.period, centre, amplitude, m_s.phase);
        }
        m_flags |= READY;
    }
    void OnUpdate(AnimMatrix*, float dt) override
    {
        if (IsFailed()) {
            return;
        }
        if (!m_random) {
            Compute();
            return;
        }
        if (First()) {
            // In random mode 3 the whole swing is drawn again, period and phase included, so the
            // vector can jump from one update to the next. A step of 0 keeps the old swing.
            if (m_r.random == 3 && dt != 0.0f) {
                DrawSwing();
            }
            Compute();
        }
        m_moduleFlags |= FIRST_DONE;
    }

private:
    // A period of 0 stands still at the phase (Frequency).
    void Setup(float period, const float centre[3], const float amplitude[3], float phase)
    {
        m_frequency = Frequency(period);
        m_phase = phase;
        for (int i = 0; i < 3; ++i) {
            m_centre[i] = centre[i];
            m_amplitude[i] = amplitude[i];
        }
    }
    float Draw(uint32_t k, const float range[2]) const
    {
        return AnimModule_Draw(this, m_r.random, k, range[0], range[1]);
    }
    // Uses draw indices 0 to 7: period, the three A values, the three B values, then phase. Each
    // quantity keeps its own index, so a new one should not reuse any of these.
    void DrawSwing()
    {
        const float period = Draw(0, m_r.period);
        const float a[3] = {Draw(1, m_r.ax), Draw(2, m_r.ay), Draw(3, m_r.az)};
        const float b[3] = {Draw(4, m_r.bx), Draw(5, m_r.by), Draw(6, m_r.bz)};
        float centre[3], amplitude[3];
        for (int i = 0; i < 3; ++i) {
            centre[i] = (a[i] + b[i]) * 0.5f;
            amplitude[i] = Anim_Fabs(b[i] - a[i]) * 0.5f;
        }
        Setup(period, centre, amplitude, Draw(7, m_r.phase));
    }
    void Compute()
    {
        // One sine value serves all three axes, so the point moves on a straight line through the
        // centre. The amplitudes are never negative, so the coordinates rise and fall together.
        const float s = SineDeg(m_frequency, GetTime(m_clock), m_phase);
        m_t = {m_centre[0] + m_amplitude[0] * s, m_centre[1] + m_amplitude[1] * s, m_centre[2] + m_amplitude[2] * s};
    }

    bool m_random;
    SineParams m_s{};
    RandomSineParams m_r{};
    int32_t m_clock = 0;
    float m_frequency = 0.0f;
    float m_phase = 0.0f;
    float m_centre[3] = {0, 0, 0};
    float m_amplitude[3] = {0, 0, 0};
};

// ---- 8 and 11: key sequences towards targets -------------------------------------------------------

struct PosKey {
    float v[3];
    int32_t ease;
    float duration;
    float power;
    int32_t easeIn;
    int32_t kind; // -1 on a sub-node of the attach provider, 0 local offset, 1 absolute, 2 relative
    int32_t subNode;
    int32_t advance;
    int32_t jump;
};
static_assert(sizeof(PosKey) == 44);
// Carries a low and high bound for position, duration and power; the ease, target kind, sub-node,
// advance and jump stay fixed per key.
struct RandomPosKey {
    float v[3][2];
    int32_t ease;
    float duration[2];
    float power[2];
    int32_t easeIn;
    int32_t kind;
    int32_t subNode;
    int32_t advance;
    int32_t jump;
};
static_assert(sizeof(RandomPosKey) == 64);

// The key sequence works on raw key values, while the target kind decides which frame they are in.
// OnUpdate therefore resolves the target against the current matrix in each frame, and converts
// the start when the previous key used another frame.
class CAnimTranslateKeys : public CAnimTranslate {
public:
    CAnimTranslateKeys(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n, bool random)
        : CAnimTranslate(e, l, n), m_random(random)
    {
        // The fixed form has two words, list and clock; the drawn form has three, with the random
        // mode between them. In the fixed form m_w[2] is never filled, so read the clock through
        // Clock().
        ReadParams(this, m_w, random ? 12 : 8);
        if (!OpenKeys(this, &m_keys, m_w[0], random ? sizeof(RandomPosKey) : sizeof(PosKey))) {
            return;
        }
        m_attachMode = AttachModeOf(this);
        SeqKey k{};
        LoadKey(0, &k, true);
        m_seq.Load(0, k, 3);
        // Gives the translation the first key's value before any update has run.
        m_t = {m_seq.value[0], m_seq.value[1], m_seq.value[2]};
    }
    void OnEnter(AnimMatrix*, float) override
    {
        if (IsFailed()) {
            return;
        }
        m_seq.pending = GetTime(Clock());
        m_flags |= READY;
    }
    void OnUpdate(AnimMatrix* matrix, float dt) override
    {
        if (IsFailed()) {
            return;
        }
        // The m_random test must stay: in the fixed form m_w[1] is the clock, and a clock of 3
        // would otherwise be taken for the redraw mode.
        if (m_random && First() && m_w[1] == 3 && dt != 0.0f) {
            // New target and exponent every frame, the duration kept.
            SeqKey k{};
            LoadKey(m_seq.index, &k, false);
            m_fromLocal = Kind() == 0;
            for (int a = 0; a < 3; ++a) {
                // The old target becomes the new start, so with a target of 4 and a draw of 9 the
                // ease now runs from 4 to 9. The start thereby belongs to the current key's frame,
                // which is why m_fromLocal is set from Kind() just before.
                m_seq.start[a] = m_seq.target[a];
                m_seq.target[a] = k.value[a];
            }
            // Only the exponent is copied; the key itself has not changed, so its other timing
            // fields are already right.
            m_seq.key.power = k.power;
        }
        m_moduleFlags |= FIRST_DONE;
        const SeqResult r =
            m_seq.Run(m_keys.count, 3, SeqStop::Fail, SeqLerp::Delta, dt, [this](uint32_t i, SeqKey* k) {
                // Records whether the outgoing value is a local offset, so that the start of the
                // new key can be converted further down if the kinds differ.
                m_fromLocal = Kind() == 0;
                LoadKey(i, k, true);
            });
        if (r == SEQ_STOPPED) {
            m_flags |= ANIMOBJ_FAILED;
            return;
        }
        AnimVec target;
        // A key on a sub-node with no attach provider has no target: the translation stays.
        if (!Target(matrix, &target)) {
            return;
        }
        // A key with no duration goes straight to its target and never reaches the easing, which
        // would have no length to work with. A held key still follows a target that moves with the
        // matrix or sub-node.
        if (r == SEQ_HELD || m_seq.key.duration == 0.0f) {
            m_t = target;
            return;
        }
        AnimVec from = {m_seq.start[0], m_seq.start[1], m_seq.start[2]};
        // Start and target must share a frame before they are blended. With a matrix that only
        // moves by 10 in x, an absolute start of 12 becomes a local 2, and the other branch turns
        // a local 2 into 12. The sequence's own start is left alone, so this is repeated with each
        // frame's matrix.
        if (Kind() == 0 && !m_fromLocal) {
            AnimMatrix inverse;
            AnimMatrix_Inverse(&inverse, matrix);
            AnimMatrix_TransformPoint(&from, &inverse, &from);
        } else if (Kind() != 0 && m_fromLocal) {
            AnimMatrix_TransformPoint(&from, matrix, &from);
        }
        const SeqKey& k = m_seq.key;
        // The elapsed part is the duration less what remains: with 20 and 5 left, the ease is
        // asked for 15 out of 20.
        const float p = Anim_Ease(k.ease, k.duration - m_seq.remaining, k.duration, k.easeIn, k.power);
        AnimVec_Lerp(&m_t, &from, &target, p);
    }
    void OnPostUpdate(AnimMatrix* matrix, float) override
    {
        if (IsFailed() || !(m_flags & READY)) {
            return;
        }
        // A local offset is added in the matrix's own frame. For the other kinds m_t is already
        // the final position, so it replaces the translation; adding it would count the matrix's
        // place twice for kind 2.
        if (Kind() == 0) {
            AnimMatrix_TranslateVector(matrix, &m_t, nullptr);
        } else {
            AnimMatrix_SetTranslation(matrix, &m_t);
        }
    }
    void OnEvent(uint32_t a, uint32_t b) override
    {
        uint32_t j = 0;
        if (!EventKey(a, b, m_seq, m_keys.count, &j)) {
            return;
        }
        // Must come before Jump: Kind() reads the key at the sequence's current index, and it is
        // the key being left that tells which frame m_t is in.
        m_fromLocal = Kind() == 0;
        // The sequence is told where the translation really stands. Target() may have put m_t
        // through a matrix that the sequence knows nothing about, so its own value can differ.
        m_seq.value[0] = m_t.x;
        m_seq.value[1] = m_t.y;
        m_seq.value[2] = m_t.z;
        SeqKey k{};
        LoadKey(j, &k, true);
        m_seq.Jump(j, k, 3);
        // A key without duration takes effect with the event itself instead of waiting for the
        // next update.
        if (m_seq.key.duration == 0.0f) {
            m_t = {m_seq.value[0], m_seq.value[1], m_seq.value[2]};
        }
    }

private:
    int32_t Clock() const { return static_cast<int32_t>(m_random ? m_w[2] : m_w[1]); }
    // The current key's target kind and sub-node.
    int32_t Kind() const
    {
        return m_random ? m_keys.Key<RandomPosKey>(m_seq.index)->kind : m_keys.Key<PosKey>(m_seq.index)->kind;
    }
    int32_t SubNode() const
    {
        return m_random ? m_keys.Key<RandomPosKey>(m_seq.index)->subNode : m_keys.Key<PosKey>(m_seq.index)->subNode;
    }
    float Draw(uint32_t k, const float range[2]) const
    {
        return AnimModule_Draw(this, static_cast<int32_t>(m_w[1]), k, range[0], range[1]);
    }
    // Fills a key for the sequence. The drawn form uses index 0 for the duration, 1 to 3 for the
    // position and 4 for the power; with newDuration false the running duration is carried over,
    // so a redraw in mid-key does not disturb its timing.
    void LoadKey(uint32_t i, SeqKey* out, bool newDuration) const
    {
        if (!m_random) {
            const PosKey* r = m_keys.Key<PosKey>(i);
            *out = {{r->v[0], r->v[1], r->v[2]}, r->ease, r->duration, r->power, r->easeIn, r->advance, r->jump};
            return;
        }
        const RandomPosKey* r = m_keys.Key<RandomPosKey>(i);
        out->duration = m_seq.key.duration;
        if (newDuration) {
            // A key whose longest duration is 0 takes effect at once.
            out->duration = r->duration[1] == 0.0f ? 0.0f : Draw(0, r->duration);
        }
        for (uint32_t a = 0; a < 3; ++a) {
            out->value[a] = Draw(1 + a, r->v[a]);
        }
        out->power = Draw(4, r->power);
        out->ease = r->ease;
        out->easeIn = r->easeIn;
        out->advance = r->advance;
        out->jump = r->jump;
    }
    // The current key's target for the matrix being built; false when there is none.
    bool Target(const AnimMatrix* matrix, AnimVec* out) const
    {
        const AnimVec v = {m_seq.target[0], m_seq.target[1], m_seq.target[2]};
        switch (Kind()) {
        case -1: {
            AnimMatrix sub;
            // Attach mode 1 resolves the sub-node against the context's matrix, any other mode
            // against the matrix being built.
            if (!SubNodeMatrix(this, &sub, m_attachMode == 1 ? &m_pContext->matrix : matrix, SubNode())) {
                return false;
            }
            AnimMatrix_TransformPoint(out, &sub, &v);
            return true;
        }
        // The key is added to the matrix's position without being turned by it: x = 10 and a key
        // of 3 give 13 whatever the rotation.
        case 2: *out = {matrix->m[12] + v.x, matrix->m[13] + v.y, matrix->m[14] + v.z}; return true;
        // Local and absolute keys both return the raw vector; OnPostUpdate makes the difference
        // between them.
        default: *out = v; return true;
        }
    }

    bool m_random;
    uint32_t m_w[3];
    uint32_t m_attachMode = 0;
    // Tells whether m_seq.start is a local offset (kind 0) or a position in the frame of the other
    // kinds.
    bool m_fromLocal = true;
    KeyTable m_keys;
    KeySeq m_seq;
};

// ---- 10: eased velocity keys, integrated -------------------------------------------------------------

struct VelocityKey {
    float v[3];
    KeyTiming t;
};
static_assert(sizeof(VelocityKey) == 36);

// The keys give a velocity, and m_t is its running sum over the steps. Keys can therefore change
// or jump without the position jumping with them.
class CAnimTranslateVelocityKeys : public CAnimTranslate {
public:
    CAnimTranslateVelocityKeys(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CAnimTranslate(e, l, n)
    {
        ReadParams(this, m_w, sizeof m_w);
        if (!OpenKeys(this, &m_keys, m_w[0], sizeof(VelocityKey))) {
            return;
        }
        SeqKey k{};
        LoadKey(0, &k);
        m_seq.Load(0, k, 3);
    }
    void OnEnter(AnimMatrix*, float) override
    {
        if (IsFailed()) {
            return;
        }
        m_seq.pending = GetTime(static_cast<int32_t>(m_w[1]));
        m_flags |= READY;
    }
    // The key timeline advances one frame per update whatever the step; the integration uses it.
    void OnUpdate(AnimMatrix*, float dt) override
    {
        if (IsFailed()) {
            return;
        }
        // The callback only loads the key; unlike the position keys there is no frame to remember,
        // since velocities are always applied in the matrix's own frame.
        const SeqResult r = m_seq.Run(m_keys.count, 3, SeqStop::FailAlways, SeqLerp::Delta, 1.0f,
                                      [this](uint32_t i, SeqKey* k) { LoadKey(i, k); });
        if (r == SEQ_STOPPED) {
            m_flags |= ANIMOBJ_FAILED;
            return;
        }
        // An eased velocity of 4 at step 0.5 adds 2. The sum is never reset here, so it carries on
        // through key changes and events.
        m_t.x += m_seq.value[0] * dt;
        m_t.y += m_seq.value[1] * dt;
        m_t.z += m_seq.value[2] * dt;
    }
    void OnPostUpdate(AnimMatrix* matrix, float) override
    {
        if (!IsFailed() && (m_flags & READY)) {
            AnimMatrix_TranslateVector(matrix, &m_t, nullptr);
        }
    }
    void OnEvent(uint32_t a, uint32_t b) override
    {
        uint32_t j = 0;
        if (!EventKey(a, b, m_seq, m_keys.count, &j)) {
            return;
        }
        SeqKey k{};
        LoadKey(j, &k);
        // Only the velocity sequence jumps; the distance gathered in m_t is kept.
        m_seq.Jump(j, k, 3);
    }

private:
    void LoadKey(uint32_t i, SeqKey* out) const
    {
        const VelocityKey* r = m_keys.Key<VelocityKey>(i);
        *out = {
            {r->v[0], r->v[1], r->v[2]}, r->t.ease, r->t.duration, r->t.power, r->t.easeIn, r->t.advance, r->t.jump};
    }

    uint32_t m_w[2];
    KeyTable m_keys;
    KeySeq m_seq;
};

// ---- 9: a spline path ------------------------------------------------------------------------------

struct SplineKey {
    float duration;
    float v[3];
    float tension, continuity, bias, easeIn, easeOut;
};
static_assert(sizeof(SplineKey) == 36);
struct SplineParams {
    uint32_t list;
    int32_t clock;
    int32_t applyCode; // -1: mode 0, 0: mode 2, others that mode
    float draw;
};
static_assert(sizeof(SplineParams) == 16);

// OnEnter builds a curve from the key list once, and OnUpdate then only samples it at the clock's
// time, so the step plays no part.
class CAnimTranslateSpline : public CAnimTranslate {
public:
    CAnimTranslateSpline(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CAnimTranslate(e, l, n)
    {
        ReadParams(this, &m_p, sizeof m_p);
        if (!OpenKeys(this, &m_keys, m_p.list, sizeof(SplineKey), 2)) {
            return;
        }
        // Codes -1 and 0 are remapped to modes 0 and 2; a code of 1 stays 1, and 5 or 6 still
        // select the draw pass.
        SetApplyMode(m_p.applyCode == -1 ? 0 : m_p.applyCode == 0 ? 2 : m_p.applyCode);
    }
    void OnEnter(AnimMatrix*, float) override
    {
        if (IsFailed()) {
            return;
        }
        const uint32_t n = m_keys.count;
        // Scratch space for building the curve, released on every way out. A failed allocation
        // yields null instead of throwing and so ends as a failed module.
        std::unique_ptr<AnimCurveKey[]> keys(new (std::nothrow) AnimCurveKey[n]);
        if (keys == nullptr) {
            m_flags |= ANIMOBJ_FAILED;
            return;
        }
        // Each key's time is the sum of the durations up to and including its own.
        float time = 0.0f;
        for (uint32_t i = 0; i < n; ++i) {
            const SplineKey* k = m_keys.Key<SplineKey>(i);
            // Durations of 10, 20 and 5 give key times 10, 30 and 35, so the first key lies at its
            // own duration and not at 0.
            time += Duration(k->duration);
            AnimCurveKey_Set(&keys[i], time, k->v[0], k->v[1], k->v[2], k->tension, k->continuity, k->bias, k->easeIn,
                             k->easeOut);
        }
        if (!KeyCurve_SetKeys(&m_curve, keys.get(), static_cast<int32_t>(n))) {
            m_flags |= ANIMOBJ_FAILED;
            return;
        }
        // Reached only when the curve has accepted the keys.
        m_flags |= READY;
    }
    void OnUpdate(AnimMatrix*, float) override
    {
        if (!IsFailed() && KeyCurve_IsValid(&m_curve)) {
            KeyCurve_Evaluate(&m_curve, &m_t, GetTime(m_p.clock));
        }
    }

private:
    SplineParams m_p;
    KeyTable m_keys;
    CAnimKeyCurve m_curve;
};

// Each entry pairs a create function with the type number it serves, 0 to 11 in order. Types 8 and
// 11 share a class and a tag and differ only in the flag that selects the drawn key layout, just
// as the other shared classes are told apart by their last argument.
const AnimModuleFactory kFactories[] = {
    {Create<CAnimTranslateOffset, VqTag("MTNO")>, [] { return 0u; }},
    {Create<CAnimTranslateRate, VqTag("MTAD"), false>, [] { return 1u; }},
    {Create<CAnimTranslateRate, VqTag("MTAX"), true>, [] { return 2u; }},
    {Create<CAnimTranslateRandom, VqTag("TRNO"), CAnimTranslateRandom::OFFSET>, [] { return 3u; }},
    {Create<CAnimTranslateRandom, VqTag("TRAD"), CAnimTranslateRandom::VELOCITY>, [] { return 4u; }},
    {Create<CAnimTranslateRandom, VqTag("TRAX"), CAnimTranslateRandom::ACCEL>, [] { return 5u; }},
    {Create<CAnimTranslateSine, VqTag("MTSI"), false>, [] { return 6u; }},
    {Create<CAnimTranslateSine, VqTag("TRSI"), true>, [] { return 7u; }},
    {Create<CAnimTranslateKeys, VqTag("MTGO"), false>, [] { return 8u; }},
    {Create<CAnimTranslateSpline, VqTag("MTSP")>, [] { return 9u; }},
    {Create<CAnimTranslateVelocityKeys, VqTag("MTAG")>, [] { return 10u; }},
    {Create<CAnimTranslateKeys, VqTag("MTGO"), true>, [] { return 11u; }},
};

} // namespace

const AnimModuleFactory* AnimTranslationAnimators_GetFactories(uint32_t* count)
{
    *count = sizeof(kFactories) / sizeof(kFactories[0]);
    // The table has static storage, so the pointer stays valid for the whole run and the caller
    // must not free it.
    return kFactories;
}
