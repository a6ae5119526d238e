// animators.cpp -- the rotation (20-31) and scale (40-50) animators: one set of rules over a
// triple of angles or scale factors, applied to the node matrix in the node's local frame
//
// Rule k = type - 20 (rotation) or type - 40 (scale):
//   0 value x dt          1 rate            2 acceleration      3-5 as 0-2 with drawn values
//   6 sine swing          7 drawn sine      8 keyed values      9 drawn keyed values
//  10 keyed rates, integrated              11 reset of the matrix rotation (rotation only)
#include <cmath>

#include "anim/modules/internal/animators.h"
#include "anim/modules/internal/modcommon.h"

using namespace animmod;

namespace {

// The numbers double as type % 20 and as the index into the parameter sizes and the tags, so the
// order has to match both tables.
enum Rule {
    FIXED,
    RATE,
    ACCEL,
    RANDOM_FIXED,
    RANDOM_RATE,
    RANDOM_ACCEL,
    SINE,
    RANDOM_SINE,
    KEYS,
    RANDOM_KEYS,
    RATE_KEYS,
    RESET,
};

// Parameter bytes each rule reads (the scale forms of 3-5, 7 and 9 add the uniform word).
constexpr uint32_t kParamBytes[12] = {12, 16, 16, 28, 32, 32, 36, 72, 8, 12, 8, 0};

// Key records are read in place from the key list, so their layout is part of the data format. The
// size checks catch a changed field or padding.
struct AnimKeyRec { // keyed values and rates
    float value[3];
    KeyTiming t;
};
static_assert(sizeof(AnimKeyRec) == 36);
// Each pair is a lower and an upper bound. The values are stored axis by axis, not as one block of
// lower bounds followed by the upper ones.
struct AnimRandomKeyRec {
    float value[3][2];
    int32_t ease;
    float duration[2];
    float power[2];
    int32_t easeIn;
    int32_t advance;
    int32_t jump;
};
static_assert(sizeof(AnimRandomKeyRec) == 56);

// The constructor reads the parameters, OnEnter sets the starting values, OnUpdate advances them
// and OnPostUpdate applies them to the matrix. Rotation works in m_angle, in whole angle units,
// and scale in m_value, in plain factors.
class CAnimTransformAnimator : public CAnimModule {
public:
    CAnimTransformAnimator(AnimTrackEnv* env, AnimLayerArg* layerArg, AnimElementNode* node, uint32_t type)
        : CAnimModule(env, layerArg, node), m_scale(type >= 40), m_rule(static_cast<int>(type % 20))
    {
        // The scale forms of the drawn rules carry one more word at the end, the uniform switch.
        // The longest case is the drawn sine at 72 + 4 = 76 bytes, which fills the 19 words of m_w
        // exactly.
        const uint32_t bytes =
            kParamBytes[m_rule] + (m_scale && (m_rule == RANDOM_FIXED || m_rule == RANDOM_RATE ||
                                               m_rule == RANDOM_ACCEL || m_rule == RANDOM_SINE || m_rule == RANDOM_KEYS)
                                       ? 4
                                       : 0);
        ReadParams(this, m_w, bytes);
        for (float& v : m_value) {
            v = Neutral();
        }
        if (IsKeyed()) {
            // The first word holds the key list's address as a 32-bit value. The record size
            // passed here must be the one LoadKey later reads with, or the keys would be stepped
            // through at the wrong stride.
            m_keys.Check(this, reinterpret_cast<const AnimKeyList*>(static_cast<uintptr_t>(m_w[0])),
                         m_rule == RANDOM_KEYS ? sizeof(AnimRandomKeyRec) : sizeof(AnimKeyRec));
            // Key 0 is loaded just below, so an empty list has to stop here; the failed bit then
            // keeps the other steps from touching the keys.
            if (m_keys.count == 0) {
                m_flags |= ANIMOBJ_FAILED;
                return;
            }
            // The first transition starts from the neutral value (a rate of 1.0 for scale rates).
            for (int a = 0; a < 3; ++a) {
                m_seq.target[a] = m_seq.start[a] = m_seq.value[a] = Neutral();
                // For rate keys m_value and m_angle hold a running sum, so the sum starts at 0
                // even in the scale form.
                m_value[a] = m_rule == RATE_KEYS ? 0.0f : Neutral();
            }
            SeqKey k{};
            LoadKey(0, &k);
            m_seq.Load(0, k, 3);
        }
    }

    // A failed animator and the reset rule leave without READY, so OnPostUpdate applies nothing
    // for them.
    void OnEnter(AnimMatrix*, float) override
    {
        if (IsFailed() || m_rule == RESET) {
            return;
        }
        const float t = GetTime(TimeBase());
        switch (m_rule) {
        case RATE:
            // The angle starts where the rate would have brought it by time t: 90 degrees per time
            // unit entered at 0.5 starts at 45 degrees. The scale form needs no start because its
            // update works from t directly.
            if (!m_scale) {
                SetFromDegrees(Word(0), t, 1.0f);
            }
            break;
        case ACCEL:
            // Half the acceleration times t squared is the angle already covered at entry. With
            // time base 0 the start is left alone.
            if (!m_scale && TimeBase() != 0) {
                SetFromDegrees(Word(0), t * t, 0.5f);
            }
            break;
        case RANDOM_FIXED: DrawTriple(0); break;
        case RANDOM_RATE:
            DrawTriple(0);
            SetFromDegrees(m_drawn, t, 1.0f);
            break;
        case RANDOM_ACCEL:
            DrawTriple(0);
            if (TimeBase() != 0) {
                SetFromDegrees(m_drawn, t * t, 0.5f);
            }
            break;
        // First and second ends alternate in the parameters: x at 4 and 8, y at 12 and 16, z at 20
        // and 24. The two pointers start one word apart, and SetupSine steps over them in twos.
        case SINE: SetupSine(Fl(0), Word(4), Word(8), Fl(28)); break;
        case RANDOM_SINE:
            DrawSine();
            ComputeSine(t);
            break;
        case KEYS:
        case RANDOM_KEYS:
        // The entry time goes to the key sequence as pending time, and the next Run call works
        // with it.
        case RATE_KEYS: m_seq.pending = t; break;
        default: break;
        }
        m_flags |= READY;
    }

    void OnUpdate(AnimMatrix* matrix, float dt) override
    {
        // Reset works straight on the matrix during the update. It has no values to keep, so it
        // comes before the failed check and skips the bookkeeping.
        if (m_rule == RESET) {
            AnimMatrix_ClearRotation(matrix, nullptr);
            return;
        }
        if (IsFailed()) {
            return;
        }
        const float t = GetTime(TimeBase());
        // True once an earlier update has set FIRST_DONE. Rules that add a step per update skip it
        // on the opening pass, because OnEnter has already placed the value for that time.
        const bool first = (m_moduleFlags & FIRST_DONE) != 0;
        // Mode 3 draws new random values on each update. A dt of 0 draws nothing, so a standing
        // clock does not make the values jitter, and the opening pass keeps the draw from OnEnter.
        const bool redraw = Mode() == 3 && dt != 0.0f && first;
        switch (m_rule) {
        // This sets the value and does not add to it: the result is the parameter times dt, and
        // the scale form gets no 1 added.
        case FIXED: SetTimes(Word(0), dt); break;
        case RATE:
            // Scale is worked out afresh from t as 1 + rate x t, while rotation adds rate x dt to
            // the angle it already has.
            if (m_scale) {
                SetFromDegrees(Word(0), t, 1.0f);
            } else if (first) {
                AddTimes(Word(0), dt);
            }
            break;
        case ACCEL:
            if (m_scale) {
                SetFromDegrees(Word(0), t * t, 0.5f);
            } else {
                for (int a = 0; a < 3; ++a) {
                    // The increment from the previous update is added before the next one is
                    // computed, so the angle matches the current t. At 10 degrees with dt 1, the
                    // steps from t = 0 are 5 and then 15, which sum to 20 = 10 x 2 x 2 / 2.
                    m_angle[a] = AddAngle(m_angle[a], m_increment[a]);
                    m_increment[a] = Conv(Fl(4 * a) * ((t + dt) * (t + dt) - t * t) * 0.5f);
                }
            }
            break;
        case RANDOM_FIXED:
            if (redraw) {
                DrawTriple(0);
            }
            SetTimes(m_drawn, dt);
            break;
        case RANDOM_RATE:
            if (first) {
                if (redraw) {
                    DrawTriple(0);
                }
                AddTimes(m_drawn, dt);
            }
            break;
        case RANDOM_ACCEL:
            if (first) {
                if (redraw) {
                    DrawTriple(0);
                }
                // The stored step is applied before the loop below replaces it, as in the plain
                // acceleration rule. It stays a float until here, so a rotation step is converted
                // only when it is added.
                for (int a = 0; a < 3; ++a) {
                    if (m_scale) {
                        m_value[a] += m_fincrement[a];
                    } else {
                        m_angle[a] = AddAngle(m_angle[a], Conv(m_fincrement[a]));
                    }
                }
            }
            for (int a = 0; a < 3; ++a) {
                // The rotation form takes dt once more than the scale form.
                const float grow = m_drawn[a] * ((t + dt) * (t + dt) - t * t) * 0.5f;
                m_fincrement[a] = m_scale ? grow : grow * dt;
            }
            break;
        case SINE: ComputeSine(t); break;
        case RANDOM_SINE:
            // OnEnter has already computed the swing for the opening pass, so the draw and the
            // calculation start with the second update.
            if (first) {
                if (redraw) {
                    DrawSine();
                }
                ComputeSine(t);
            }
            break;
        case KEYS:
        case RANDOM_KEYS:
        case RATE_KEYS: UpdateKeys(dt, redraw); break;
        default: break;
        }
        // Set last, because the rules above need to see whether an earlier update has run.
        m_moduleFlags |= FIRST_DONE;
    }

    void OnHoldUpdate(AnimMatrix*, float) override
    {
        // Without the keep setting a hold ends the effect: READY goes, and OnPostUpdate applies
        // nothing until OnEnter sets it again. With it, the last values go on being applied.
        if (!IsKeepValue()) {
            m_flags &= static_cast<uint16_t>(~READY);
        }
    }

    void OnPostUpdate(AnimMatrix* matrix, float) override
    {
        // Applying is separate from updating, so values left from an earlier step, such as during
        // a hold, still reach the matrix.
        if (m_rule == RESET || !(m_flags & READY) || IsFailed()) {
            return;
        }
        if (m_scale) {
            AnimMatrix_ScaleXYZ(matrix, m_value[0], m_value[1], m_value[2], nullptr);
        } else {
            AnimMatrix_RotateXYZ(matrix, m_angle[0], m_angle[1], m_angle[2], nullptr);
        }
    }

    void OnEvent(uint32_t a, uint32_t b) override
    {
        if (!IsKeyed() || m_keys.count == 0) {
            return;
        }
        // Starting at -1 makes an unknown event a no-op. Event 0 follows the current key's own
        // jump target; event 1 takes the key index from b, where 0xFFFFFFFF becomes -1 and is
        // turned away. The 64-bit type lets the signed index be compared with the unsigned count.
        int64_t j = -1;
        if (a == 0) {
            j = m_seq.key.jump;
        } else if (a == 1) {
            j = static_cast<int32_t>(b);
        }
        if (j < 0 || j >= static_cast<int64_t>(m_keys.count)) {
            return;
        }
        SeqKey k{};
        LoadKey(static_cast<uint32_t>(j), &k);
        // The failed bit stays: a stopped animator stays stopped.
        m_seq.Jump(static_cast<uint32_t>(j), k, 3);
        // For rate keys the sequence value is a rate. Copying it would overwrite the sum built up
        // so far.
        if (m_rule != RATE_KEYS) {
            CopySeqValue();
        }
    }

private:
    bool IsKeyed() const { return m_rule == KEYS || m_rule == RANDOM_KEYS || m_rule == RATE_KEYS; }
    float Neutral() const { return m_scale ? 1.0f : 0.0f; }
    // Offsets are in bytes, so the numbers can be compared directly with the parameter sizes at
    // the top. The copy reads the bits as a float without converting the integer.
    float Fl(uint32_t offset) const
    {
        float f;
        memcpy(&f, reinterpret_cast<const uint8_t*>(m_w) + offset, 4);
        return f;
    }
    int32_t Int(uint32_t offset) const { return static_cast<int32_t>(m_w[offset / 4]); }
    const float* Word(uint32_t offset) const { return reinterpret_cast<const float*>(m_w) + offset / 4; }
    // The word sits behind each rule's own values: three floats put it at 12, while six bounds and
    // the mode word put it at 28. Rules without one use 0.
    int32_t TimeBase() const
    {
        switch (m_rule) {
        case RATE:
        case ACCEL: return Int(12);
        case RANDOM_RATE:
        case RANDOM_ACCEL: return Int(28);
        case SINE: return Int(32);
        case RANDOM_SINE: return Int(68);
        case KEYS:
        case RATE_KEYS: return Int(4);
        case RANDOM_KEYS: return Int(8);
        default: return 0;
        }
    }
    int32_t Mode() const
    {
        switch (m_rule) {
        case RANDOM_FIXED:
        case RANDOM_RATE:
        case RANDOM_ACCEL: return Int(24);
        case RANDOM_SINE: return Int(64);
        case RANDOM_KEYS: return Int(4);
        default: return -1;
        }
    }
    bool Uniform() const
    {
        // Rotation parameters end before the uniform word, so that word must not be looked at for
        // them.
        if (!m_scale) {
            return false;
        }
        switch (m_rule) {
        case RANDOM_FIXED: return Int(28) != 0;
        case RANDOM_RATE:
        case RANDOM_ACCEL: return Int(32) != 0;
        case RANDOM_SINE: return Int(72) != 0;
        case RANDOM_KEYS: return Int(12) != 0;
        default: return false;
        }
    }
    // k numbers the draws within one set. Callers give each quantity its own number, so that axes,
    // duration and power are told apart.
    float Draw(uint32_t k, float lo, float hi) const { return AnimModule_Draw(this, Mode(), k, lo, hi); }

    // value = v x a x f per axis (angles converted from degrees).
    void SetFromDegrees(const float* v, float a, float f)
    {
        for (int i = 0; i < 3; ++i) {
            if (m_scale) {
                // Scale moves away from 1, not from 0: a rate of 2 at time 0.5 with factor 1 gives
                // 1 + 1 = 2.
                m_value[i] = 1.0f + v[i] * f * a;
            } else {
                m_angle[i] = Conv(v[i] * f * a);
            }
        }
    }
    void SetTimes(const float* v, float dt)
    {
        for (int i = 0; i < 3; ++i) {
            if (m_scale) {
                m_value[i] = v[i] * dt;
            } else {
                m_angle[i] = Conv(v[i] * dt);
            }
        }
    }
    void AddTimes(const float* v, float dt)
    {
        for (int i = 0; i < 3; ++i) {
            if (m_scale) {
                m_value[i] += v[i] * dt;
            } else {
                // Each step is converted to angle units before it is added, so the sum is kept in
                // units and not in degrees.
                m_angle[i] = AddAngle(m_angle[i], Conv(v[i] * dt));
            }
        }
    }
    // Lower bounds at 0, 4, 8 and upper bounds at 12, 16, 20; one draw for all axes when uniform.
    void DrawTriple(uint32_t k)
    {
        if (Uniform()) {
            m_drawn[0] = m_drawn[1] = m_drawn[2] = Draw(k, Fl(0), Fl(12));
            return;
        }
        for (uint32_t a = 0; a < 3; ++a) {
            m_drawn[a] = Draw(k + a, Fl(4 * a), Fl(12 + 4 * a));
        }
    }
    void SetupSine(float period, const float* first, const float* second, float phase)
    {
        m_frequency = Frequency(period);
        m_phase = phase;
        for (int a = 0; a < 3; ++a) {
            // The swing is kept as a centre and half its width: ends 10 and 30 give centre 20 and
            // half 10. The absolute value makes the order of the two ends irrelevant to the width.
            m_half[a] = std::fabs(first[2 * a] - second[2 * a]) / 2.0f;
            m_centre[a] = (first[2 * a] + second[2 * a]) / 2.0f;
        }
    }
    // Pairs (lower, upper): period 0, x first 8, x second 16, y 24/32, z 40/48, phase 56.
    void DrawSine()
    {
        // SetupSine reads every second element, so only places 0, 2 and 4 are filled and the rest
        // stay 0.
        float first[6] = {}, second[6] = {};
        const float period = Draw(0, Fl(0), Fl(4));
        if (Uniform()) {
            // A uniform swing needs four draws in place of eight: period, second end, first end
            // and phase. The x bounds serve for the three axes.
            second[0] = second[2] = second[4] = Draw(1, Fl(16), Fl(20));
            first[0] = first[2] = first[4] = Draw(2, Fl(8), Fl(12));
            SetupSine(period, first, second, Draw(3, Fl(56), Fl(60)));
            return;
        }
        // The second ends take k 1 to 3 and the first ends 4 to 6, with the phase on 7. Offsets
        // advance by 16 per axis because each axis stores two pairs.
        for (uint32_t a = 0; a < 3; ++a) {
            second[2 * a] = Draw(1 + a, Fl(16 + 16 * a), Fl(20 + 16 * a));
        }
        for (uint32_t a = 0; a < 3; ++a) {
            first[2 * a] = Draw(4 + a, Fl(8 + 16 * a), Fl(12 + 16 * a));
        }
        SetupSine(period, first, second, Draw(7, Fl(56), Fl(60)));
    }
    void ComputeSine(float t)
    {
        const float s = SineDeg(m_frequency, t, m_phase);
        for (int a = 0; a < 3; ++a) {
            // The sine moves the value around the centre, so centre 20 and half 10 swing between
            // 10 and 30.
            const float v = m_centre[a] + m_half[a] * s;
            if (m_scale) {
                m_value[a] = v;
            } else {
                m_angle[a] = Conv(v);
            }
        }
    }

    // Key i as the sequencer runs it; rotation values turn into angle units here.
    void LoadKey(uint32_t i, SeqKey* out) const
    {
        if (m_rule == RANDOM_KEYS) {
            const auto* r = m_keys.Key<AnimRandomKeyRec>(i);
            out->duration = Draw(0, r->duration[0], r->duration[1]);
            // The test looks at the upper bound alone, after the draw, so a pair ending in 0 has
            // no duration whatever its lower bound is.
            if (r->duration[1] == 0.0f) {
                out->duration = 0.0f; // the key takes effect at once
            }
            DrawKeyTargets(r, out);
            out->ease = r->ease;
            out->easeIn = r->easeIn;
            out->advance = r->advance;
            out->jump = r->jump;
            return;
        }
        const auto* r = m_keys.Key<AnimKeyRec>(i);
        for (int a = 0; a < 3; ++a) {
            // Only rotation values are converted here. Rate keys stay in degrees because AddTimes
            // converts them after multiplying by dt; converting here as well would apply the
            // factor twice.
            out->value[a] = m_rule == KEYS && !m_scale ? static_cast<float>(Conv(r->value[a])) : r->value[a];
        }
        out->ease = r->t.ease;
        out->duration = r->t.duration;
        out->power = r->t.power;
        out->easeIn = r->t.easeIn;
        out->advance = r->t.advance;
        out->jump = r->t.jump;
    }
    void DrawKeyTargets(const AnimRandomKeyRec* r, SeqKey* out) const
    {
        if (Uniform()) {
            out->value[0] = out->value[1] = out->value[2] = Draw(1, r->value[0][0], r->value[0][1]);
        } else {
            for (uint32_t a = 0; a < 3; ++a) {
                out->value[a] = Draw(1 + a, r->value[a][0], r->value[a][1]);
            }
        }
        // Converting before the sequence sees the targets means that rotations are blended in
        // angle units.
        if (!m_scale) {
            for (float& v : out->value) {
                v = static_cast<float>(Conv(v));
            }
        }
        // The power keeps number 4 in the uniform case too, although that case uses only number 1
        // for its value.
        out->power = Draw(4, r->power[0], r->power[1]);
    }

    void UpdateKeys(float dt, bool redraw)
    {
        // A redraw keeps the current key with its duration and jump. The old target becomes the
        // new start, so the value heads from there to the fresh target, and only the power is
        // replaced along with it.
        if (redraw && m_rule == RANDOM_KEYS) {
            SeqKey k{};
            DrawKeyTargets(m_keys.Key<AnimRandomKeyRec>(m_seq.index), &k);
            for (int a = 0; a < 3; ++a) {
                m_seq.start[a] = m_seq.target[a];
                m_seq.target[a] = k.value[a];
            }
            m_seq.key.power = k.power;
        }
        const bool rates = m_rule == RATE_KEYS;
        // Rate keys pass 1.0 in place of dt, since dt enters through AddTimes below. The callback
        // loads a key when the sequence asks for it, so a random key gets new draws each time it
        // is loaded.
        const SeqResult r = m_seq.Run(m_keys.count, 3, rates ? SeqStop::FailAlways : SeqStop::Fail, SeqLerp::Blend,
                                      rates ? 1.0f : dt, [this](uint32_t i, SeqKey* k) { LoadKey(i, k); });
        // A stop marks the animator as failed and leaves before the values are touched; from then
        // on OnPostUpdate applies nothing.
        if (r == SEQ_STOPPED) {
            m_flags |= ANIMOBJ_FAILED;
            return;
        }
        if (rates) {
            AddTimes(m_seq.value, dt);
        } else {
            CopySeqValue();
        }
    }
    void CopySeqValue()
    {
        for (int a = 0; a < 3; ++a) {
            if (m_scale) {
                m_value[a] = m_seq.value[a];
            } else {
                // The sequence already holds angle units, so this only cuts off the fraction. Conv
                // would treat them as degrees.
                m_angle[a] = Anim_FloatToAngle(m_seq.value[a]);
            }
        }
    }

    bool m_scale;
    int m_rule;
    // Nineteen words fit the longest parameter block, 76 bytes. A shorter rule fills only the
    // front, so offsets have to be read according to the rule.
    uint32_t m_w[19];
    int32_t m_angle[3] = {0, 0, 0};
    float m_value[3] = {1, 1, 1};
    // Whole angle units for the plain acceleration of rotations; the drawn acceleration keeps its
    // pending step in the float array below, which also serves scale.
    int32_t m_increment[3] = {0, 0, 0};
    float m_fincrement[3] = {0, 0, 0};
    // Holds the last draw between updates, so modes that do not redraw go on with the values from
    // OnEnter.
    float m_drawn[3] = {0, 0, 0};
    float m_frequency = 0.0f;
    float m_phase = 0.0f;
    float m_centre[3] = {0, 0, 0};
    float m_half[3] = {0, 0, 0};
    KeyTable m_keys;
    KeySeq m_seq;
};

// Indexed by form and then by rule. The drawn and plain keyed rules share a tag, and the last
// scale entry is 0 because no scale type uses the reset rule.
constexpr uint32_t kTags[2][12] = {
    {VqTag("MRNO"), VqTag("MRAD"), VqTag("MRAX"), VqTag("RRNO"), VqTag("RRAD"), VqTag("RRAX"), VqTag("MRSI"),
     VqTag("RRSI"), VqTag("MRGO"), VqTag("MRGO"), VqTag("MSAG"), VqTag("MRER")},
    {VqTag("MSNO"), VqTag("MSAD"), VqTag("MSAX"), VqTag("SRNO"), VqTag("SRAD"), VqTag("SRAX"), VqTag("MSSI"),
     VqTag("SRSI"), VqTag("MSGO"), VqTag("MSGO"), VqTag("MSAG"), 0},
};

// Taking the type as a template argument gives each type its own plain function, which is what the
// factory list needs to point at.
template <uint32_t Type>
CAnimModule* Create(AnimTrackEnv* env, AnimLayerArg* layerArg, AnimElementNode* node)
{
    return AnimModule_Make<CAnimTransformAnimator>(env, layerArg, node, kTags[Type >= 40][Type % 20], Type);
}

template <uint32_t Type>
uint32_t TypeOf()
{
    return Type;
}

// The list expands in the order of the type numbers given, with one pair of functions for each, so
// a new type needs only its number added there.
template <uint32_t... Types>
struct Table {
    static constexpr AnimModuleFactory kList[] = {{Create<Types>, TypeOf<Types>}...};
};

using Animators = Table<20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50>;

} // namespace

const AnimModuleFactory* AnimTransformAnimators_GetFactories(uint32_t* count)
{
    *count = sizeof(Animators::kList) / sizeof(Animators::kList[0]);
    // The array is static, so the caller may keep the pointer and must not free it.
    return Animators::kList;
}
