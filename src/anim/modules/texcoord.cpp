// texcoord.cpp -- the texture-coordinate animators (300-303): an offset that follows the camera's
// direction, a scroll, a sine swing, and an offset or rectangle fed by controller modules
#include "anim/modules/internal/animators.h"
#include "anim/modules/internal/familycommon.h"
#include "anim/modules/internal/modparts.h"

using namespace animmod;
using namespace animfam;

namespace {

// 300-302: the offset is added while valid; after the window only when the record holds and keeps.
class CAnimTexOffsetBase : public CAnimModule {
public:
    using CAnimModule::CAnimModule;
    // READY marks the module as entered; until it is set, OnPostUpdate in the derived classes adds
    // nothing, even if offsets have been computed.
    void OnEnter(AnimMatrix*, float) override { m_flags |= READY; }
    void OnHoldUpdate(AnimMatrix*, float) override
    {
        // With keep, READY stays set and the last m_u and m_v go on being added through the hold.
        // Without it the texture drops back to its own coordinates.
        if (!IsKeepValue()) {
            m_flags &= static_cast<uint16_t>(~READY);
        }
    }

protected:
    bool Valid() const { return !IsFailed() && (m_flags & READY); }
    float m_u = 0.0f, m_v = 0.0f;
};

// ---- 300: by the camera's yaw and pitch -------------------------------------------------------------

struct CameraParams {
    // These words hold the place of the first 12 bytes of the record, so that layer is read from
    // byte 12.
    uint32_t unused[3];
    uint32_t layer;
    uint32_t uRanges;
    uint32_t vRanges;
};
static_assert(sizeof(CameraParams) == 24);
struct AngleRange {
    float min, max; // degrees
    float rate;     // texture units per degree
};
static_assert(sizeof(AngleRange) == 12);

class CAnimTexOffsetByCamera : public CAnimTexOffsetBase {
public:
    CAnimTexOffsetByCamera(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CAnimTexOffsetBase(e, l, n)
    {
        // The block has to be read first, since OpenKeys takes its list references from m_p.
        ReadParams(this, &m_p, sizeof m_p);
        // Either list empty fails the module.
        OpenKeys(this, &m_uKeys, m_p.uRanges, sizeof(AngleRange));
        OpenKeys(this, &m_vKeys, m_p.vRanges, sizeof(AngleRange));
    }
    void OnUpdate(AnimMatrix*, float) override
    {
        AnimVec p, t;
        // When no camera points can be had, m_u and m_v keep their former values and OnPostUpdate
        // still adds them.
        if (IsFailed() || !CameraPoints(&p, &t)) {
            return;
        }
        const AnimVec d = {p.x - t.x, p.y - t.y, p.z - t.z};
        const int32_t yaw = Anim_RadToAngle(Anim_Atan2(d.x, d.z));
        // Pitch is taken against the horizontal length of d, so it doesn't depend on the yaw.
        const int32_t pitch = AnimAngle_Negate(Anim_RadToAngle(Anim_Atan2(d.y, Anim_Sqrt(d.x * d.x + d.z * d.z))));
        m_u = FromRanges(m_uKeys, Degrees(yaw));
        m_v = FromRanges(m_vKeys, Degrees(pitch));
    }
    void OnPostUpdate(AnimMatrix*, float) override
    {
        if (Valid()) {
            AnimModObject_AddTexOffset(Object(this), m_p.layer, m_u, m_v);
            Anim_DebugText(1, 12, "U:%f V:%f", static_cast<double>(m_u), static_cast<double>(m_v));
        }
    }

private:
    // Angles count 65536 units to a turn, and 360 / 65536 gives the factor. The wrap brings them
    // to -180 to 180 degrees first: 49152 becomes -16384, which is -90 degrees.
    static float Degrees(int32_t angle)
    {
        if (angle > 32768) {
            angle -= 65536;
        } else if (angle < -32768) {
            angle += 65536;
        }
        return static_cast<float>(angle) * 0.005493164f;
    }
    // The ranges in order, each adding its span x rate below the one that holds the angle.
    static float FromRanges(const KeyTable& ranges, float a)
    {
        // The table is searched by the size of the angle only, so one list serves both directions
        // and the sign is put back on the result. With ranges 0 to 90 at 0.001 and 90 to 180 at
        // 0.002, an angle of 120 gives 0.09 + 0.06 = 0.15, and -120 gives -0.15, folded to 0.85.
        const float x = a < 0.0f ? -a : a;
        float sum = 0.0f;
        for (uint32_t i = 0; i < ranges.count; ++i) {
            const AngleRange* r = ranges.Key<AngleRange>(i);
            // Both ends are inclusive and the first match wins, so an angle on a shared border
            // belongs to the earlier range.
            if (r->min <= x && x <= r->max) {
                float v = sum + (x - r->min) * r->rate;
                if (a < 0.0f) {
                    v = -v;
                }
                // One unit is added or taken off at most, which is enough for sums between -1 and
                // 2.
                if (v < 0.0f) {
                    v += 1.0f;
                } else if (v > 1.0f) {
                    v -= 1.0f;
                }
                return v;
            }
            // Ranges passed over count with their full span, so the list must ascend without gaps
            // for the offset to be continuous.
            sum += (r->max - r->min) * r->rate;
        }
        // An angle that no range holds gives no offset, whatever sum was gathered on the way.
        return 0.0f;
    }

    CameraParams m_p;
    KeyTable m_uKeys;
    KeyTable m_vKeys;
};

// ---- 301: a scroll growing with time -----------------------------------------------------------------

struct ScrollParams {
    float u, v; // per frame
    uint32_t layer;
    int32_t clock;
};
static_assert(sizeof(ScrollParams) == 16);

class CAnimTexScroll : public CAnimTexOffsetBase {
public:
    CAnimTexScroll(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CAnimTexOffsetBase(e, l, n)
    {
        ReadParams(this, &m_p, sizeof m_p);
    }
    void OnUpdate(AnimMatrix*, float) override
    {
        if (IsFailed()) {
            return;
        }
        const float t = GetTime(m_p.clock);
        // The offset is worked out anew from the clock and not accumulated, so uneven frame steps
        // cause no drift. At 0.02 per frame, time 130 gives 2.6, of which 0.6 is kept.
        m_u = Anim_Fmod(m_p.u * t, 1.0f);
        m_v = Anim_Fmod(m_p.v * t, 1.0f);
    }
    void OnPostUpdate(AnimMatrix*, float) override
    {
        if (Valid()) {
            AnimModObject_AddTexOffset(Object(this), m_p.layer, m_u, m_v);
        }
    }

private:
    ScrollParams m_p;
};

// ---- 302: a sine swing between two offsets ------------------------------------------------------------

struct SwingParams {
    float period;
    float uA, uB, vA, vB;
    float phase;
    int32_t clock;
};
static_assert(sizeof(SwingParams) == 28);

class CAnimTexSwing : public CAnimTexOffsetBase {
public:
    CAnimTexSwing(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CAnimTexOffsetBase(e, l, n)
    {
        ReadParams(this, &m_p, sizeof m_p);
    }
    void OnEnter(AnimMatrix* m, float dt) override
    {
        // The base call sets READY; without it Valid() stays false and the swing is never added.
        CAnimTexOffsetBase::OnEnter(m, dt);
        // A period of 0 gives a constant offset at the phase (Frequency).
        m_frequency = Frequency(m_p.period);
        // Half the distance is the amplitude and the midpoint the centre: 0.2 and 0.6 give 0.2
        // around 0.4. Because of the absolute value, swapping the two ends changes nothing in the
        // motion.
        m_amplitude[0] = Anim_Fabs(m_p.uA - m_p.uB) * 0.5f;
        m_centre[0] = (m_p.uA + m_p.uB) * 0.5f;
        m_amplitude[1] = Anim_Fabs(m_p.vA - m_p.vB) * 0.5f;
        m_centre[1] = (m_p.vA + m_p.vB) * 0.5f;
    }
    void OnUpdate(AnimMatrix*, float) override
    {
        if (IsFailed()) {
            return;
        }
        // Both axes share this one sine, so u and v reach their extremes together.
        const float s = SineDeg(m_frequency, GetTime(m_p.clock), m_p.phase);
        m_u = m_amplitude[0] * s + m_centre[0];
        m_v = m_amplitude[1] * s + m_centre[1];
    }
    void OnPostUpdate(AnimMatrix*, float) override
    {
        if (Valid()) {
            // The swing's block has no layer word, so the offset goes to layer 0.
            AnimModObject_AddTexOffset(Object(this), 0, m_u, m_v);
        }
    }

private:
    SwingParams m_p;
    float m_frequency = 0.0f;
    float m_amplitude[2] = {0, 0};
    float m_centre[2] = {0, 0};
};

// ---- 303: fed by controllers --------------------------------------------------------------------------

struct InputParams {
    // Nonzero: the four inputs are the left, top, right and bottom of a rectangle. Zero: the first
    // two are a u, v offset.
    int32_t rect;
    uint32_t layer;
};
static_assert(sizeof(InputParams) == 8);

class CAnimTexOffsetInput : public CAnimModule {
public:
    CAnimTexOffsetInput(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CAnimModule(e, l, n)
    {
        ReadParams(this, &m_p, sizeof m_p);
    }
    void OnUpdate(AnimMatrix*, float) override
    {
        CSpriteBase* o = Object(this);
        if (IsFailed() || o == nullptr) {
            return;
        }
        if (m_p.rect) {
            o->SetUV(m_p.layer, m_in[0], m_in[1], m_in[2], m_in[3]);
        } else {
            o->SetUVOffset(m_p.layer, m_in[0], m_in[1]);
        }
    }
    void OnInput(int32_t index, float value) override
    {
        if (index >= 0 && index < 4) {
            // Inputs add up, so several controllers may feed the same index. Indices outside 0 to
            // 3 are ignored.
            m_in[index] += value;
        }
    }
    // The sums start from zero for each step. Where this runs at the end of a frame, as in
    // AnimModuleHarness, a controller must feed its value before this module's OnUpdate, or the
    // value is cleared unused.
    void OnPreUpdate() override { m_in[0] = m_in[1] = m_in[2] = m_in[3] = 0.0f; }

private:
    InputParams m_p;
    float m_in[4] = {0, 0, 0, 0};
};

const AnimModuleFactory kFactories[] = {
    {Create<CAnimTexOffsetByCamera, VqTag("UVCD")>, [] { return 300u; }},
    {Create<CAnimTexScroll, VqTag("MUVN")>, [] { return 301u; }},
    {Create<CAnimTexSwing, VqTag("MUVS")>, [] { return 302u; }},
    {Create<CAnimTexOffsetInput, VqTag("MUVS")>, [] { return 303u; }},
};

} // namespace

// The table is static, so the returned pointer stays valid and the caller must not free it.
const AnimModuleFactory* AnimTexCoordAnimators_GetFactories(uint32_t* count)
{
    *count = sizeof(kFactories) / sizeof(kFactories[0]);
    return kFactories;
}
