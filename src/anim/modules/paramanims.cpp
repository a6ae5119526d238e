// paramanims.cpp -- the parameter animators (700-712): each computes one float per update and
// feeds it into numbered inputs of the first ordinary module after it in the chain
//
// Every block starts with the target list (count, table of entries; an entry's second word points
// at the input index fed). Then, by type (offsets in bytes):
//   700 value 4                      704 min 4, max 8, mode 12
//   701 rate 4, time base 8, range mode 12, low 16, high 20 (702: acceleration at 4)
//   703 period 4, high 8, low 12, phase 16, time base 20
//   705 rate min 4, max 8, mode 12, time base 16, range mode 20, low 24, high 28 (706: acceleration)
//   707 period, high, low, phase as (min, max) pairs from 4; mode 36, time base 40
//   708, 709, 710 keys 4, time base 8      711 keys 4, mode 8, time base 12
//   712 min 4, max 8
#include <cmath>

#include "anim/draw/animvalue.h"
#include "anim/modules/internal/animators.h"
#include "anim/modules/internal/modcommon.h"
#include "anim/scene/keycurve.h"

using namespace animmod;

namespace {

// Computes one float per update, by a rule chosen by type, and feeds it to the next module in the
// chain that is not an animator. The constructor copies the block and checks the target and key
// tables, OnEnter finds the receiver and sets the starting value, OnUpdate advances m_value, and
// OnPostUpdate limits and delivers it. Delivery depends on the READY flag, which OnEnter sets and
// a hold may clear. The three key graphs share the m_seq sequence, while the spline is evaluated
// from a curve built on entry.
enum : uint32_t {
    FIXED = 700,
    RATE,
    ACCEL,
    SINE,
    RANDOM_FIXED,
    RANDOM_RATE,
    RANDOM_ACCEL,
    RANDOM_SINE,
    KEYS,
    RATE_KEYS,
    SPLINE,
    RANDOM_KEYS,
    SPREAD,
};

// Bytes of block copied for each type, in enum order. The largest, 44, is exactly the 11 words of
// m_w, so a longer block needs a larger array.
constexpr uint32_t kParamBytes[13] = {8, 24, 24, 24, 16, 32, 32, 44, 12, 12, 12, 16, 12};

// For type 709 the value is a rate that is added up over time, not the value delivered.
struct GraphKey { // 708, 709
    float value;
    int32_t ease;
    float duration;
    float power;
    int32_t easeIn;
    int32_t advance;
    int32_t jump;
};
static_assert(sizeof(GraphKey) == 28);
// Each pair is a (min, max) range, drawn from when the key is loaded.
struct RandomGraphKey { // 711
    float value[2];
    int32_t ease;
    float duration[2];
    float power[2];
    int32_t easeIn;
    int32_t advance;
    int32_t jump;
};
static_assert(sizeof(RandomGraphKey) == 40);
struct SplineKey { // 710
    float duration;
    float value;
    float curve[5]; // tension, continuity, bias, ease in, ease out
};
static_assert(sizeof(SplineKey) == 28);

class CAnimParamAnimator : public CAnimModule {
public:
    CAnimParamAnimator(AnimTrackEnv* env, AnimLayerArg* layerArg, AnimElementNode* node, uint32_t type)
        : CAnimModule(env, layerArg, node), m_type(type)
    {
        MarkAnimator();
        ReadParams(this, m_w, kParamBytes[type - FIXED]);
        // Targets: entries whose input index lies inside the scene data.
        m_targets.Check(this, List(0), 4);
        if (m_targets.count == 0) {
            m_flags |= ANIMOBJ_FAILED;
        }
        if (type == KEYS || type == RATE_KEYS || type == RANDOM_KEYS || type == SPLINE) {
            // Spline keys are checked with the size of GraphKey, which works because both are 28
            // bytes; the asserts above hold each to that size.
            m_keys.Check(this, List(4), type == RANDOM_KEYS ? sizeof(RandomGraphKey) : sizeof(GraphKey));
            // A curve needs two keys to run between, a graph can rest on one.
            if (m_keys.count < (type == SPLINE ? 2u : 1u)) {
                m_flags |= ANIMOBJ_FAILED;
            }
        }
        if (IsFailed() || type == SPLINE || !IsGraph()) {
            return;
        }
        SeqKey k{};
        LoadKey(0, &k);
        m_seq.Load(0, k, 1);
        // A first key without duration takes effect at once. Rate keys are left out because
        // m_value is their running sum, which starts at 0.
        if (k.duration == 0.0f && type != RATE_KEYS) {
            m_value = m_seq.value[0];
        }
    }
    ~CAnimParamAnimator() override { KeyCurve_Release(&m_curve); }

    void OnEnter(AnimMatrix*, float) override
    {
        if (IsFailed()) {
            return;
        }
        CAnimModule* p = m_pNext;
        // Animators are skipped, so several in a row all feed the same module. The chain must hold
        // an ordinary module further on, or this one fails.
        while (p && p->IsAnimator()) {
            p = p->m_pNext;
        }
        if (p == nullptr) {
            m_flags |= ANIMOBJ_FAILED;
            return;
        }
        m_pTarget = p;
        const float t = GetTime(TimeBase());
        switch (m_type) {
        case FIXED: m_value = Fl(4); break;
        case SINE: SetupSine(Fl(4), Fl(8), Fl(12), Fl(16)); break;
        case RANDOM_FIXED: m_value = Draw(0, Fl(4), Fl(8)); break;
        case RANDOM_RATE:
            m_drawn = Draw(0, Fl(4), Fl(8));
            // Catches up with time already passed on entry: a drawn rate of 2 at time 5 starts at
            // 10.
            m_value = m_drawn * t;
            break;
        case RANDOM_ACCEL:
            m_drawn = Draw(0, Fl(4), Fl(8));
            if (TimeBase() != 0) {
                m_value = 0.5f * m_drawn * t * t;
            }
            break;
        case RANDOM_SINE:
            DrawSine();
            SineStep(t);
            break;
        case KEYS:
        case RATE_KEYS:
        case RANDOM_KEYS: EnterGraph(t); break;
        case SPLINE:
            if (!BuildCurve()) {
                m_flags |= ANIMOBJ_FAILED;
                return;
            }
            break;
        case SPREAD: {
            const float lo = Fl(4), hi = Fl(8);
            const uint32_t n = m_pNode ? m_pNode->copyCount : 1;
            const uint32_t i = m_pNode ? m_pNode->copyIndex : 0;
            // Spreads the copies evenly from lo to hi: from 0 to 10 with 5 copies, index 2 gets 5
            // and index 4 gets 10. A single copy takes the middle, which also avoids dividing by
            // 0.
            m_value =
                n <= 1 ? lo + (hi - lo) * 0.5f : lo + (hi - lo) * static_cast<float>(i) / static_cast<float>(n - 1);
            break;
        }
        default: break;
        }
        // Reached only when entry succeeded, so a failed curve never delivers a value.
        m_flags |= READY;
    }

    void OnUpdate(AnimMatrix*, float dt) override
    {
        if (IsFailed()) {
            return;
        }
        const float t = GetTime(TimeBase());
        // Despite its name this is false in the first update and true in later ones. The random
        // types use it to let the value set by OnEnter stand for one update.
        const bool first = (m_moduleFlags & FIRST_DONE) != 0;
        switch (m_type) {
        // Taken from the absolute time, so no rounding error builds up; the random rate below has
        // to add step by step because its rate may be redrawn.
        case RATE: m_value = Fl(4) * t; break;
        case ACCEL: m_value = 0.5f * t * t * Fl(4); break;
        case SINE: SineStep(t); break;
        case RANDOM_FIXED:
            // Mode 3 redraws on each update, but not while dt is 0, so a paused value does not
            // flicker.
            if (Mode() == 3 && dt != 0.0f && first) {
                m_value = Draw(0, Fl(4), Fl(8));
            }
            break;
        case RANDOM_RATE:
            if (first) {
                if (Mode() == 3 && dt != 0.0f) {
                    m_drawn = Draw(0, Fl(4), Fl(8));
                }
                m_value += m_drawn * dt;
            }
            break;
        case RANDOM_ACCEL:
            if (Mode() == 3 && dt != 0.0f) {
                m_drawn = Draw(0, Fl(4), Fl(8));
            }
            // The increment worked out in the previous update is added now, so the value matches
            // time t and not t + dt. With acceleration 2 and steps of 1 from time 0, the
            // increments are 1 and 3 and the values 0, 1, 4.
            m_value += m_increment;
            m_increment = 0.5f * ((t + dt) * (t + dt) - t * t) * m_drawn;
            break;
        case RANDOM_SINE:
            if (first) {
                if (Mode() == 3 && dt != 0.0f) {
                    DrawSine();
                }
                SineStep(t);
            }
            break;
        case KEYS:
        case RATE_KEYS:
        case RANDOM_KEYS: UpdateGraph(dt); break;
        case SPLINE: {
            float x = 0.0f, y = 0.0f, z = 0.0f;
            // BuildCurve puts the value in x and leaves y and z at 0.
            KeyCurve_EvaluateXYZ(&m_curve, &x, &y, &z, t);
            m_value = x;
            break;
        }
        default: break;
        }
        m_moduleFlags |= FIRST_DONE;
    }

    // Clearing READY stops delivery during a hold unless the value is to be kept.
    void OnHoldUpdate(AnimMatrix*, float) override
    {
        if (!IsKeepValue()) {
            m_flags &= static_cast<uint16_t>(~READY);
        }
    }

    // Range limits are applied to the copy v, not to m_value, so running sums go on without limit
    // and a wrapped value does not disturb the next step.
    void OnPostUpdate(AnimMatrix*, float dt) override
    {
        if (!(m_flags & READY) || IsFailed() || m_pTarget == nullptr) {
            return;
        }
        float v = m_value;
        switch (m_type) {
        // The spread value is delivered as an amount per unit of time: 5 with a dt of 0.5 feeds
        // 2.5.
        case SPREAD: v = m_value * dt; break;
        case RATE:
        case ACCEL: v = Anim_LimitRange(m_value, Fl(16), Fl(20), Int(12)); break;
        case RANDOM_RATE:
        case RANDOM_ACCEL: v = Anim_LimitRange(m_value, Fl(24), Fl(28), Int(20)); break;
        default: break;
        }
        for (uint32_t i = 0; i < m_targets.count; ++i) {
            m_pTarget->OnInput(static_cast<int32_t>(*m_targets.Key<uint32_t>(i)), v);
        }
    }

    // a = 0: to the current key's jump index; a = 1: to key b.
    void OnEvent(uint32_t a, uint32_t b) override
    {
        if (!IsGraph() || m_keys.count == 0 || a > 1) {
            return;
        }
        // 64 bits hold both a negative jump and a large unsigned b without wrapping, so the range
        // test below sees the true index. An index outside the table is ignored.
        const int64_t j = a == 0 ? int64_t{m_seq.key.jump} : int64_t{b};
        if (j < 0 || j >= static_cast<int64_t>(m_keys.count)) {
            return;
        }
        SeqKey k{};
        LoadKey(static_cast<uint32_t>(j), &k);
        m_seq.Jump(static_cast<uint32_t>(j), k, 1);
        // Rate keys keep their sum through a jump; only the rate changes.
        if (m_type != RATE_KEYS) {
            m_value = m_seq.value[0];
        }
    }

private:
    bool IsGraph() const { return m_type == KEYS || m_type == RATE_KEYS || m_type == RANDOM_KEYS; }
    // Copies the bits of the word at a byte offset; memcpy avoids reading an integer array through
    // a float pointer.
    float Fl(uint32_t offset) const
    {
        float f;
        memcpy(&f, reinterpret_cast<const uint8_t*>(m_w) + offset, 4);
        return f;
    }
    int32_t Int(uint32_t offset) const { return static_cast<int32_t>(m_w[offset / 4]); }
    // List addresses are stored in the block as 32-bit words.
    const AnimKeyList* List(uint32_t offset) const
    {
        return reinterpret_cast<const AnimKeyList*>(static_cast<uintptr_t>(m_w[offset / 4]));
    }
    // The word's place differs by type; types without a time base give 0.
    int32_t TimeBase() const
    {
        switch (m_type) {
        case RATE:
        case ACCEL:
        case KEYS:
        case RATE_KEYS:
        case SPLINE: return Int(8);
        case SINE: return Int(20);
        case RANDOM_RATE:
        case RANDOM_ACCEL: return Int(16);
        case RANDOM_SINE: return Int(40);
        case RANDOM_KEYS: return Int(12);
        default: return 0;
        }
    }
    // Random mode of the block; -1 for types that draw nothing.
    int32_t Mode() const
    {
        switch (m_type) {
        case RANDOM_FIXED:
        case RANDOM_RATE:
        case RANDOM_ACCEL: return Int(12);
        case RANDOM_SINE: return Int(36);
        case RANDOM_KEYS: return Int(8);
        default: return -1;
        }
    }
    // The slot k tells apart the quantities drawn for one key or one wave, and UpdateGraph uses
    // the same slots as LoadKey for value and power.
    float Draw(uint32_t k, float lo, float hi) const { return AnimModule_Draw(this, Mode(), k, lo, hi); }

    // Turns the two extremes into centre and half height: high 10 and low 4 give 7 and 3. Swapped
    // extremes give the same wave, as the half height is never negative.
    void SetupSine(float period, float high, float low, float phase)
    {
        m_frequency = Frequency(period);
        m_half = std::fabs(high - low) * 0.5f;
        m_centre = (high + low) * 0.5f;
        m_phase = phase;
    }
    // Pairs (min, max): period 4, high 12, low 20, phase 28; draws period 0, low 1, high 2, phase 3.
    void DrawSine()
    {
        const float period = Draw(0, Fl(4), Fl(8));
        const float low = Draw(1, Fl(20), Fl(24));
        const float high = Draw(2, Fl(12), Fl(16));
        SetupSine(period, high, low, Draw(3, Fl(28), Fl(32)));
    }
    void SineStep(float t) { m_value = SineDeg(m_frequency, t, m_phase) * m_half + m_centre; }

    // Random keys are drawn on each call, so loading a key again asks for new draws. Only value[0]
    // is used, the sequence being run with one component.
    void LoadKey(uint32_t i, SeqKey* out) const
    {
        if (m_type == RANDOM_KEYS) {
            const auto* r = m_keys.Key<RandomGraphKey>(i);
            out->duration = Draw(0, r->duration[0], r->duration[1]);
            out->value[0] = Draw(1, r->value[0], r->value[1]);
            out->power = Draw(2, r->power[0], r->power[1]);
            out->ease = r->ease;
            out->easeIn = r->easeIn;
            out->advance = r->advance;
            out->jump = r->jump;
            return;
        }
        const auto* r = m_keys.Key<GraphKey>(i);
        *out = {{r->value, 0, 0}, r->ease, r->duration, r->power, r->easeIn, r->advance, r->jump};
    }
    // A graph entered after its first cycle lands at the same phase: the first update passes
    // once through the whole loop.
    void EnterGraph(float t)
    {
        m_seq.pending = t;
        float sum = 0.0f;
        for (uint32_t i = 0; i < m_keys.count; ++i) {
            if (m_type == RANDOM_KEYS) {
                const auto* r = m_keys.Key<RandomGraphKey>(i);
                // A key that does not advance by itself keeps the graph from looping, so the whole
                // elapsed time stays pending.
                if (!r->advance) {
                    return;
                }
                // The longest duration stands for the key, as its real one is not drawn yet.
                sum += Duration(r->duration[1]);
            } else {
                const auto* r = m_keys.Key<GraphKey>(i);
                if (!r->advance) {
                    return;
                }
                sum += Duration(r->duration);
            }
        }
        // With a loop of 10 and an entry at 37, 17 is left pending: one full pass and then 7. A
        // zero sum is kept away from the division.
        if (sum > 0.0f && sum < t) {
            m_seq.pending = sum + Anim_Fmod(t, sum);
        }
    }
    void UpdateGraph(float dt)
    {
        // In mode 3 the key in progress gets a new target on each later update, starting from the
        // old target. With no time remaining the new target becomes the value at once.
        if (m_type == RANDOM_KEYS && Mode() == 3 && dt != 0.0f && (m_moduleFlags & FIRST_DONE)) {
            const auto* r = m_keys.Key<RandomGraphKey>(m_seq.index);
            m_seq.start[0] = m_seq.target[0];
            m_seq.target[0] = Draw(1, r->value[0], r->value[1]);
            m_seq.key.power = Draw(2, r->power[0], r->power[1]);
            if (m_seq.remaining == 0.0f) {
                m_seq.value[0] = m_seq.target[0];
            }
        }
        // The sequence loads the keys it moves on to through the callback. Ending in the stopped
        // state marks the module failed.
        const SeqResult r = m_seq.Run(m_keys.count, 1, SeqStop::Fail, SeqLerp::Delta, dt,
                                      [this](uint32_t i, SeqKey* k) { LoadKey(i, k); });
        if (r == SEQ_STOPPED) {
            m_flags |= ANIMOBJ_FAILED;
            return;
        }
        if (m_type == RATE_KEYS) {
            // Adds the rate over the step: a rate of 2 with a dt of 0.5 adds 1.
            m_value += m_seq.value[0] * dt;
        } else {
            m_value = m_seq.value[0];
        }
    }
    // Key i of the curve at the sum of the durations before it.
    bool BuildCurve()
    {
        const uint32_t n = m_keys.count;
        auto* keys = static_cast<AnimCurveKey*>(Anim_Alloc(n * sizeof(AnimCurveKey)));
        if (keys == nullptr) {
            return false;
        }
        float time = 0.0f;
        for (uint32_t i = 0; i < n; ++i) {
            // Durations of 10, 20 and 5 place the keys at 0, 10 and 30, so the last duration
            // positions nothing.
            const auto* k = m_keys.Key<SplineKey>(i);
            AnimCurveKey_Set(&keys[i], time, k->value, 0.0f, 0.0f, k->curve[0], k->curve[1], k->curve[2], k->curve[3],
                             k->curve[4]);
            time += Duration(k->duration);
        }
        KeyCurve_SetKeys(&m_curve, keys, static_cast<int32_t>(n));
        // The array serves only to hand the keys over and is freed here; m_curve is what lives on
        // until the destructor.
        Anim_Free(keys);
        return true;
    }

    uint32_t m_type;
    // Not owned; found in the chain on entry and null until then.
    CAnimModule* m_pTarget = nullptr;
    float m_value = 0.0f;
    // The block's words as copied. Only the part given by kParamBytes is filled, so offsets must
    // stay within the type's size.
    uint32_t m_w[11];
    KeyTable m_targets;
    KeyTable m_keys;
    KeySeq m_seq;
    float m_drawn = 0.0f;
    // Random acceleration's growth over the current step, held back until the next update.
    float m_increment = 0.0f;
    float m_frequency = 0.0f;
    float m_half = 0.0f;
    float m_centre = 0.0f;
    float m_phase = 0.0f;
    AnimKeyCurveBody m_curve;
};

// Indexed by type minus FIXED, so the order must follow the enum.
constexpr uint32_t kTags[13] = {VqTag("SPNR"), VqTag("SPAD"), VqTag("SPAC"), VqTag("SPAD"), VqTag("SRNR"),
                                VqTag("SRAD"), VqTag("SRAC"), VqTag("SRSI"), VqTag("SPGL"), VqTag("SPAG"),
                                VqTag("SPSP"), VqTag("SPRG"), VqTag("SPES")};

// A factory function receives no type number, so each type gets its own instance with the number
// built in.
template <uint32_t Type>
CAnimModule* Create(AnimTrackEnv* env, AnimLayerArg* layerArg, AnimElementNode* node)
{
    return AnimModule_Make<CAnimParamAnimator>(env, layerArg, node, kTags[Type - FIXED], Type);
}

template <uint32_t Type>
uint32_t TypeOf()
{
    return Type;
}

// Builds the factory entries from one list of numbers, which keeps each create function paired
// with its own type.
template <uint32_t... Types>
struct Table {
    static constexpr AnimModuleFactory kList[] = {{Create<Types>, TypeOf<Types>}...};
};

using Animators = Table<700, 701, 702, 703, 704, 705, 706, 707, 708, 709, 710, 711, 712>;

} // namespace

// The table is static and stays with this module; count must not be null.
const AnimModuleFactory* AnimParamAnimators_GetFactories(uint32_t* count)
{
    *count = sizeof(Animators::kList) / sizeof(Animators::kList[0]);
    return Animators::kList;
}
