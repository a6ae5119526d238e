// colour.cpp -- the colour modules (200-207): one RGBA colour per update, combined into the node's
// main or second colour by an operator, with the family's hold rule and random sources; the keyed
// members run a key sequencer per channel
#include <cmath>

#include "anim/core/layerroot.h"
#include "anim/modules/internal/animators.h"
#include "anim/modules/internal/modcommon.h"
#include "anim/modules/internal/modparts.h"

using namespace animmod;

namespace {

// The node record's flag: a colour was applied in this update.
constexpr uint16_t NODE_COLOURED = 0x2;
constexpr uint32_t RENDER_COLOURED = 0x2;

// What every member shares: the colour, the apply step (slot 6) and the hold rule (slot 5). The
// block ends with `target` (0 main colour, else the second) and `op` (0-3, others change nothing).
class CAnimColourModule : public CAnimModule {
public:
    CAnimColourModule(AnimTrackEnv* env, AnimLayerArg* layerArg, AnimElementNode* node, uint32_t bytes)
        : CAnimModule(env, layerArg, node)
    {
        ReadParams(this, m_w, bytes);
        m_applyAt = bytes >= 8 ? bytes - 8 : 0;
    }
    void OnHoldUpdate(AnimMatrix*, float) override
    {
        if (!IsKeepValue()) {
            m_flags &= static_cast<uint16_t>(~READY);
        }
    }
    void OnPostUpdate(AnimMatrix*, float) override
    {
        if (!(m_flags & READY) || IsFailed()) {
            return;
        }
        CSpriteBase* node = m_pNode ? m_pNode->node : nullptr;
        const int32_t op = Int(m_applyAt + 4);
        if (Int(m_applyAt) == 0) {
            if (node) {
                node->ApplyColour(op, Colour());
                node->m_renderFlags |= RENDER_COLOURED;
            }
            if (m_pNode) {
                m_pNode->flags |= NODE_COLOURED;
            }
        } else if (node) {
            node->ApplyColour2(op, Colour());
        }
    }

    float m_rgba[4] = {1.0f, 1.0f, 1.0f, 1.0f};

protected:
    virtual const float* Colour() const { return m_rgba; }
    float Fl(uint32_t offset) const
    {
        float f;
        memcpy(&f, reinterpret_cast<const uint8_t*>(m_w) + offset, 4);
        return f;
    }
    int32_t Int(uint32_t offset) const { return static_cast<int32_t>(m_w[offset / 4]); }
    const AnimKeyList* List(uint32_t offset) const
    {
        return reinterpret_cast<const AnimKeyList*>(static_cast<uintptr_t>(m_w[offset / 4]));
    }
    // Random source of the family: table modes 0 and 1, generator modes 2 and 3, else 0. The
    // channel offsets the table index of the keyed member.
    float Draw(int32_t mode, uint32_t k, float lo, float hi) const { return AnimModule_Draw(this, mode, k, lo, hi); }

    uint32_t m_w[24];
    uint32_t m_applyAt = 0;
};

// ---- 200 constant ---------------------------------------------------------------------------------

class CAnimColourFixed : public CAnimColourModule {
public:
    CAnimColourFixed(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CAnimColourModule(e, l, n, 24) {}
    void OnEnter(AnimMatrix*, float) override
    {
        for (uint32_t c = 0; c < 4; ++c) {
            m_rgba[c] = Fl(4 * c);
        }
        m_flags |= READY;
    }
};

// ---- 201 and 203 sine -----------------------------------------------------------------------------

// Each channel swings between its low (sine -1) and high (sine +1) value.
class CAnimColourSineBase : public CAnimColourModule {
public:
    using CAnimColourModule::CAnimColourModule;

protected:
    void Compute(float t)
    {
        const float s = SineDeg(m_frequency, t, m_phase) + 1.0f;
        for (int c = 0; c < 4; ++c) {
            m_rgba[c] = m_half[c] * s + m_low[c];
        }
    }
    float m_frequency = 0.0f;
    float m_low[4] = {0, 0, 0, 0};
    float m_half[4] = {0, 0, 0, 0};
    float m_phase = 0.0f;
};

// P; R high, R low, G high, G low, B ..., A ...; phase; time base; target; op.
class CAnimColourSine : public CAnimColourSineBase {
public:
    CAnimColourSine(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CAnimColourSineBase(e, l, n, 52) {}
    void OnEnter(AnimMatrix*, float) override
    {
        m_frequency = Frequency(Fl(0));
        for (uint32_t c = 0; c < 4; ++c) {
            m_low[c] = Fl(8 + 8 * c);
            m_half[c] = (Fl(4 + 8 * c) - m_low[c]) * 0.5f;
        }
        m_phase = Fl(36);
        m_flags |= READY;
    }
    void OnUpdate(AnimMatrix*, float) override
    {
        if (!IsFailed()) {
            Compute(GetTime(Int(40)));
        }
    }
};

// Pairs (min, max): P; R high, R low, G high, G low, B ..., A ...; phase; then mode, time base,
// target, op.
class CAnimColourRandomSine : public CAnimColourSineBase {
public:
    CAnimColourRandomSine(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CAnimColourSineBase(e, l, n, 96) {}
    void OnEnter(AnimMatrix*, float) override
    {
        DrawAll();
        Compute(GetTime(Int(84)));
        m_flags |= READY;
    }
    void OnUpdate(AnimMatrix*, float dt) override
    {
        if (IsFailed()) {
            return;
        }
        if (Int(80) == 3 && dt != 0.0f && (m_moduleFlags & FIRST_DONE)) {
            DrawAll();
        }
        Compute(GetTime(Int(84)));
        m_moduleFlags |= FIRST_DONE;
    }

private:
    void DrawAll()
    {
        const int32_t mode = Int(80);
        m_frequency = Frequency(Draw(mode, 0, Fl(0), Fl(4)));
        for (uint32_t c = 0; c < 4; ++c) {
            m_low[c] = Draw(mode, 1 + c, Fl(16 + 16 * c), Fl(20 + 16 * c));
        }
        for (uint32_t c = 0; c < 4; ++c) {
            m_half[c] = (Draw(mode, 5 + c, Fl(8 + 16 * c), Fl(12 + 16 * c)) - m_low[c]) * 0.5f;
        }
        m_phase = Draw(mode, 9, Fl(72), Fl(76));
    }
};

// ---- 202 random constant --------------------------------------------------------------------------

// R min, R max, ... A max; mode; target; op. Mode 3 draws only on updates with time in them.
class CAnimColourRandomFixed : public CAnimColourModule {
public:
    CAnimColourRandomFixed(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CAnimColourModule(e, l, n, 44) {}
    void OnEnter(AnimMatrix*, float) override
    {
        if (Int(32) != 3) {
            DrawAll();
        }
        m_flags |= READY;
    }
    void OnUpdate(AnimMatrix*, float dt) override
    {
        if (!IsFailed() && Int(32) == 3 && dt != 0.0f) {
            DrawAll();
        }
    }

private:
    void DrawAll()
    {
        for (uint32_t c = 0; c < 4; ++c) {
            m_rgba[c] = Draw(Int(32), c, Fl(8 * c), Fl(8 * c + 4));
        }
    }
};

// ---- 206 and 207 keyed by distance or view angle --------------------------------------------------

struct ColourKey {
    float threshold;
    float rgba[4];
};
static_assert(sizeof(ColourKey) == 20);

class CAnimColourKeyed : public CAnimColourModule {
public:
    CAnimColourKeyed(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n, uint32_t bytes)
        : CAnimColourModule(e, l, n, bytes)
    {
        m_keys.Check(this, List(bytes - 4), sizeof(ColourKey));
        if (m_keys.count == 0) {
            m_flags |= ANIMOBJ_FAILED;
        }
    }

protected:
    // The first key whose threshold reaches v, blended from the one before it.
    void Keyed(float v, float out[4]) const
    {
        for (uint32_t i = 0; i < m_keys.count; ++i) {
            const ColourKey* k = m_keys.Key<ColourKey>(i);
            if (k->threshold >= v) {
                if (i == 0) {
                    memcpy(out, k->rgba, sizeof k->rgba);
                    return;
                }
                const ColourKey* p = m_keys.Key<ColourKey>(i - 1);
                const float f = (v - p->threshold) / (k->threshold - p->threshold);
                for (int c = 0; c < 4; ++c) {
                    out[c] = p->rgba[c] + (k->rgba[c] - p->rgba[c]) * f;
                }
                return;
            }
        }
        memcpy(out, m_keys.Key<ColourKey>(m_keys.count - 1)->rgba, 4 * sizeof(float));
    }
    KeyTable m_keys;
};

// target; op; keys of camera distance.
class CAnimColourByDistance : public CAnimColourKeyed {
public:
    CAnimColourByDistance(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CAnimColourKeyed(e, l, n, 12)
    {
        m_applyAt = 0;
    }
    void OnEnter(AnimMatrix*, float) override { m_flags |= READY; }
    void OnUpdate(AnimMatrix* matrix, float) override
    {
        CAnimCamera* camera = Anim_GetCurrentCamera();
        if (IsFailed() || camera == nullptr) {
            return;
        }
        AnimVec4 eye;
        AnimCamera_GetPosition(camera, &eye);
        const AnimVec at = {matrix->m[12], matrix->m[13], matrix->m[14]};
        const AnimVec e = {eye.x, eye.y, eye.z};
        Keyed(AnimVec_Distance(&at, &e), m_rgba);
    }
};

// x, y, z of the reference direction; target; op; keys of the angle in degrees between the
// reference and the view direction.
class CAnimColourByAngle : public CAnimColourKeyed {
public:
    CAnimColourByAngle(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CAnimColourKeyed(e, l, n, 24)
    {
        m_applyAt = 12;
    }
    void OnEnter(AnimMatrix*, float) override
    {
        m_reference = {Fl(0), Fl(4), Fl(8)};
        AnimVec_Normalize(&m_reference, nullptr);
        m_flags |= READY;
    }
    void OnUpdate(AnimMatrix*, float) override
    {
        CAnimCamera* camera = Anim_GetCurrentCamera();
        if (IsFailed() || camera == nullptr) {
            return;
        }
        AnimVec4 eye, target;
        AnimCamera_GetPosition(camera, &eye);
        AnimCamera_GetTarget(camera, &target);
        AnimVec w = {target.x - eye.x, target.y - eye.y, target.z - eye.z};
        AnimVec_Normalize(&w, nullptr);
        const float d = AnimVec_Dot(&m_reference, &w);
        // 16383, not 16384: a view at right angles reads 89 degrees, the opposite one 179.
        const int64_t u = d < 1.0f ? int64_t{AnimAngle_Atan(-d / Anim_Sqrt(1.0f - d * d))} + 16383 : 0;
        const int64_t degrees = (u < 0 ? -u : u) * 360 / 65536;
        Keyed(static_cast<float>(degrees), m_keyed);
    }

private:
    const float* Colour() const override { return m_keyed; }
    AnimVec m_reference = {0, 0, 0};
    float m_keyed[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};

// ---- 204 and 205 keyed channels -------------------------------------------------------------------

struct ChannelKey { // 204
    float value;
    int32_t ease;
    float duration;
    float power;
    int32_t easeIn;
    int32_t advance;
    int32_t restart;
};
static_assert(sizeof(ChannelKey) == 28);
struct RandomChannelKey { // 205
    float value[2];
    int32_t ease;
    float duration[2];
    float power[2];
    int32_t easeIn;
    int32_t advance;
};
static_assert(sizeof(RandomChannelKey) == 36);

// Four key lists (R, G, B, A), then (205: mode,) time base, target, op. Each channel starts
// from 1.0 and fades to its first key's value.
class CAnimColourChannels : public CAnimColourModule {
public:
    CAnimColourChannels(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n, bool random)
        : CAnimColourModule(e, l, n, random ? 32 : 28), m_random(random)
    {
        for (uint32_t c = 0; c < 4; ++c) {
            m_keys[c].Check(this, List(4 * c), random ? sizeof(RandomChannelKey) : sizeof(ChannelKey));
            if (m_keys[c].count == 0) {
                m_flags |= ANIMOBJ_FAILED;
            }
        }
        if (IsFailed()) {
            return;
        }
        for (uint32_t c = 0; c < 4; ++c) {
            KeySeq& s = m_channel[c];
            s.value[0] = s.target[0] = 1.0f;
            SeqKey k{};
            LoadKey(c, 0, &k);
            s.Load(0, k, 1);
        }
    }
    void OnEnter(AnimMatrix*, float) override
    {
        if (IsFailed()) {
            return;
        }
        for (KeySeq& s : m_channel) {
            s.pending = GetTime(TimeBase());
        }
        m_flags |= READY;
    }
    void OnUpdate(AnimMatrix*, float dt) override
    {
        if (IsFailed()) {
            return;
        }
        const bool redraw = m_random && Int(16) == 3 && dt != 0.0f && (m_moduleFlags & FIRST_DONE);
        for (uint32_t c = 0; c < 4; ++c) {
            KeySeq& s = m_channel[c];
            if (redraw && !s.stopped) {
                const auto* r = m_keys[c].Key<RandomChannelKey>(s.index);
                s.start[0] = s.target[0];
                s.target[0] = Draw(Int(16), c + 1, r->value[0], r->value[1]);
                s.key.power = Draw(Int(16), c + 2, r->power[0], r->power[1]);
                if (s.remaining == 0.0f) {
                    s.value[0] = s.target[0];
                }
            }
            s.Run(m_keys[c].count, 1, SeqStop::Channel, SeqLerp::Delta, dt,
                  [this, c](uint32_t i, SeqKey* k) { LoadKey(c, i, k); });
            m_rgba[c] = s.value[0];
        }
        m_moduleFlags |= FIRST_DONE;
    }
    // 204 only: a = 0 restarts the selected channels (b bits 0-3) at their key's restart index,
    // a = 1 jumps them to key b / 65536.
    void OnEvent(uint32_t a, uint32_t b) override
    {
        if (m_random || IsFailed() || a > 1) {
            return;
        }
        for (uint32_t c = 0; c < 4; ++c) {
            KeySeq& s = m_channel[c];
            if (!(b & (1u << c)) || (a == 0 && s.stopped)) {
                continue;
            }
            const int64_t j = a == 0 ? int64_t{s.key.jump} : int64_t{b >> 16};
            if (j < 0 || j >= static_cast<int64_t>(m_keys[c].count)) {
                continue;
            }
            SeqKey k{};
            LoadKey(c, static_cast<uint32_t>(j), &k);
            s.Jump(static_cast<uint32_t>(j), k, 1);
            m_rgba[c] = s.value[0];
        }
    }

private:
    int32_t TimeBase() const { return Int(m_random ? 20 : 16); }
    void LoadKey(uint32_t c, uint32_t i, SeqKey* out) const
    {
        if (m_random) {
            // Draws 0-2 of the key, from a seed of the channel number.
            const auto* r = m_keys[c].Key<RandomChannelKey>(i);
            const int32_t mode = Int(16);
            out->duration = Draw(mode, c, r->duration[0], r->duration[1]);
            out->value[0] = Draw(mode, c + 1, r->value[0], r->value[1]);
            out->power = Draw(mode, c + 2, r->power[0], r->power[1]);
            out->ease = r->ease;
            out->easeIn = r->easeIn;
            out->advance = r->advance;
            out->jump = -1;
            return;
        }
        const auto* r = m_keys[c].Key<ChannelKey>(i);
        *out = {{r->value, 0, 0}, r->ease, r->duration, r->power, r->easeIn, r->advance, r->restart};
    }

    bool m_random;
    KeyTable m_keys[4];
    KeySeq m_channel[4];
};

const AnimModuleFactory kFactories[] = {
    {Create<CAnimColourFixed, VqTag("MMCN")>, [] { return 200u; }},
    {Create<CAnimColourSine, VqTag("MMCS")>, [] { return 201u; }},
    {Create<CAnimColourRandomFixed, VqTag("MCRN")>, [] { return 202u; }},
    {Create<CAnimColourRandomSine, VqTag("MCRS")>, [] { return 203u; }},
    {Create<CAnimColourChannels, VqTag("MMCG"), false>, [] { return 204u; }},
    {Create<CAnimColourChannels, VqTag("MCRG"), true>, [] { return 205u; }},
    {Create<CAnimColourByDistance, VqTag("MCCD")>, [] { return 206u; }},
    {Create<CAnimColourByAngle, VqTag("MCCD")>, [] { return 207u; }},
};

} // namespace

const AnimModuleFactory* AnimColourModules_GetFactories(uint32_t* count)
{
    *count = sizeof(kFactories) / sizeof(kFactories[0]);
    return kFactories;
}
