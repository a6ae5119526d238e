// ribbon.cpp -- the ribbon (600): a key curve through a few control points, sampled evenly, each
// sample given a width and a colour from a three-stop gradient, drawn as camera-facing triangle
// strips through the quad node; points and colours may jitter and be drawn again at intervals
//
// Each strip has its own vertex block: the pair two strips share is written once per strip, so the
// end of one strip keeps v = texture length while the next starts at v = 0.
#include "anim/modules/internal/familycommon.h"
#include "anim/modules/internal/geometry.h"
#include "anim/scene/keycurve.h"

using namespace animmod;
using namespace animfam;

namespace {

//  word  meaning
//     0  segment count (samples = word 0 + 1)
//     2  strip count
//     3  texture length (v at the end of each strip)
//     4  blend type
//     5  colour combine mode (0 object x sample, 1 sum, 2 object - sample)
//     6  width entry: width, width jitter
//  7-9  point style entries of the first, inner and last samples
//    10  timer entry: jitter period, colour period (<= 0: drawn once)
//    11  section entry: head count, tail count (ints)
//    12  control point list
struct RibbonParams {
    uint32_t segments;
    uint32_t unread1;
    uint32_t strips;
    float textureLength;
    int32_t blend;
    int32_t combine;
    uint32_t width;
    uint32_t style[3];
    uint32_t timer;
    uint32_t section;
    uint32_t points;
};
// Thirteen 32-bit words, copied as one block by ReadParams, so the member order is the data
// format.
static_assert(sizeof(RibbonParams) == 52);
struct PointStyle {
    float jitter[3];
    float colour[4][2]; // (value, jitter) per component
};
static_assert(sizeof(PointStyle) == 44);
struct ControlPoint {
    float time;   // 0..1 across the curve
    int32_t kind; // -1 on a sub-node of the attach provider, 0 local, 1 parent frame, 2 relative
    int32_t subNode;
    float v[3][2]; // (value, jitter) per axis
    float tension, continuity, bias, easeIn, easeOut;
};
static_assert(sizeof(ControlPoint) == 56);

// The curve position and the jitter are kept apart because they are renewed at different times;
// final is their sum, rebuilt by BuildStrips.
struct Sample {
    AnimVec position;
    AnimVec jitter;
    AnimVec final;
    const PointStyle* style;
    float width;
    float colour[4];
    int32_t section; // -1 head, 0 middle, 1 tail
};

// m_moduleFlags
constexpr uint16_t BUILT = 0x01;
// Shifted left by the stop number 0 to 2, so 0x04 and 0x08 are taken and must not be given to
// another flag.
constexpr uint16_t JITTER_STOP0 = 0x02; // then 0x04, 0x08
constexpr uint16_t JITTER_WIDTH = 0x10;
constexpr uint16_t REDRAW_POINTS = 0x20;
constexpr uint16_t REDRAW_COLOURS = 0x40;

// A random value from -1 to 1, to be multiplied by an amplitude.
float Jitter() { return AnimRand_Spread(2.0f) - 1.0f; }
AnimVec Add(const AnimVec& a, const AnimVec& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
AnimVec Sub(const AnimVec& a, const AnimVec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

// The constructor checks the data, OnEnter allocates and lays out the strips, OnUpdate refreshes
// curve, colours and vertices, and OnDraw queues one record per strip. The arrays live from
// OnEnter to OnLeave.
class CAnimRibbon : public CAnimModule {
public:
    CAnimRibbon(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CAnimModule(e, l, n)
    {
        m_state |= ANIMMOD_HAS_DRAW;
        ReadParams(this, &m_p, sizeof m_p);
        m_points.Check(this, reinterpret_cast<const AnimKeyList*>(static_cast<uintptr_t>(m_p.points)),
                       sizeof(ControlPoint));
        const auto* width = static_cast<const float*>(EntryFields(this, m_p.width, 8));
        const auto* timer = static_cast<const float*>(EntryFields(this, m_p.timer, 8));
        const auto* section = static_cast<const int32_t*>(EntryFields(this, m_p.section, 8));
        for (int k = 0; k < 3; ++k) {
            m_style[k] = static_cast<const PointStyle*>(EntryFields(this, m_p.style[k], sizeof(PointStyle)));
        }
        m_samples = m_p.segments + 1;
        // Fewer than two samples covers both 0 segments and a segment count that wraps to 0 when 1
        // is added. BuildCurve divides by samples - 1 and BuildStrips reads sample 1, so both rely
        // on this test.
        if (IsFailed() || m_samples < 2 || m_points.count < 2 || !width || !timer || !section || !m_style[0] ||
            !m_style[1] || !m_style[2]) {
            m_flags |= ANIMOBJ_FAILED;
            return;
        }
        m_width = width[0];
        m_widthJitter = width[1];
        m_period[0] = timer[0];
        m_period[1] = timer[1];
        m_head = static_cast<float>(section[0]);
        m_tail = static_cast<float>(section[1]);
        // A strip count of 0 (or more strips than segments) gives one segment per strip.
        m_stripCount = m_p.strips;
        // Whole division: 10 segments in 3 strips give 3 per strip, and the last strip takes the
        // remaining 4.
        m_perStrip = m_p.strips ? m_p.segments / m_p.strips : 0;
        if (m_perStrip == 0) {
            m_perStrip = 1;
            // The strip count becomes the sample count, one more than the segments, so the last
            // strip holds a single pair.
            m_stripCount = m_samples;
        }
        for (int k = 0; k < 3; ++k) {
            for (int c = 0; c < 4; ++c) {
                const float value = m_style[k]->colour[c][0];
                float jitter = m_style[k]->colour[c][1];
                // Limits the jitter so that a value between 0 and 1 stays there either way: 0.8
                // with jitter 0.5 is cut to 0.2, and 0.3 with jitter 0.5 to 0.3.
                if (jitter > value) {
                    jitter = value;
                }
                if (value + jitter > 1.0f) {
                    jitter = 1.0f - value;
                }
                m_stop[k].value[c] = value;
                m_stop[k].jitter[c] = jitter;
                m_stop[k].current[c] = value;
                if (jitter != 0.0f) {
                    m_moduleFlags |= static_cast<uint16_t>(JITTER_STOP0 << k);
                }
            }
        }
        if (m_widthJitter != 0.0f) {
            m_moduleFlags |= JITTER_WIDTH;
        }
    }
    ~CAnimRibbon() override { Release(); }

    void OnEnter(AnimMatrix* matrix, float) override
    {
        if (IsFailed()) {
            return;
        }
        AnimMatrix_Inverse(&m_inverse, matrix);
        // Drops the arrays of an earlier entry that was not followed by a leave, before new ones
        // are allocated.
        Release();
        // For 11 samples in 3 strips of 3 segments the blocks hold 4, 4 and 5 pairs: 13, or 11 + 3
        // - 1. The 64-bit sum cannot wrap for large counts.
        const uint64_t pairs = uint64_t{m_samples} + m_stripCount - 1; // each shared pair once per strip
        m_keys = AllocArray<AnimCurveKey>(m_points.count);
        m_pos = AllocArray<AnimVec>(m_points.count);
        m_sample = AllocArray<Sample>(m_samples);
        m_vertices = AllocArray<AnimDrawVertex>(pairs * 2);
        m_records = AllocArray<AnimQuadOpData>(m_stripCount);
        if (!m_keys || !m_pos || !m_sample || !m_vertices || !m_records) {
            Release();
            m_flags |= ANIMOBJ_FAILED;
            return;
        }
        for (uint32_t i = 0; i < m_points.count; ++i) {
            m_pos[i] = {0.0f, 0.0f, 0.0f};
        }
        for (uint32_t i = 0; i < m_samples; ++i) {
            Sample& s = m_sample[i];
            s = {};
            const float fi = static_cast<float>(i);
            // With 11 samples, a head of 3 and a tail of 2, samples 0 to 2 are head, 3 to 7 middle
            // and 8 to 10 tail. The tail has one sample more than its count because the colour
            // step of a sample shows on the next one.
            s.section = fi < m_head ? -1 : fi < static_cast<float>(m_samples) - m_tail - 1.0f ? 0 : 1;
            s.style = i == 0 ? m_style[0] : i + 1 == m_samples ? m_style[2] : m_style[1];
            s.width = m_width;
            for (int c = 0; c < 4; ++c) {
                s.colour[c] = m_stop[0].current[c];
            }
        }
        // Texture coordinates depend only on the strip layout, so they are written once per entry
        // and BuildStrips carries them over.
        SetStripCoordinates();
        // With a positive period the drawing is left to OnUpdate; otherwise the jitter is drawn
        // here once and later updates keep it.
        if (m_period[0] > 0.0f) {
            m_moduleFlags |= REDRAW_POINTS;
        } else {
            BuildCurve(matrix, true);
        }
        if (m_period[1] > 0.0f) {
            m_moduleFlags |= REDRAW_COLOURS;
        } else {
            DrawColours();
        }
    }
    void OnUpdate(AnimMatrix* matrix, float dt) override
    {
        if (IsFailed() || m_sample == nullptr) {
            return;
        }
        // Refreshed before BuildCurve and BuildStrips, which both use it to bring points and the
        // view direction into the ribbon's own frame.
        AnimMatrix_Inverse(&m_inverse, matrix);
        if (m_moduleFlags & REDRAW_POINTS) {
            const bool redraw = m_timer[0] <= 0.0f;
            // The curve is rebuilt even when the jitter is kept, since points tied to the parent
            // frame or a sub-node shift as the matrices change.
            BuildCurve(matrix, redraw);
            if (redraw) {
                m_timer[0] = m_period[0];
            }
            // Counted down after the redraw: a period of 3 at steps of 1 redraws on every third
            // update.
            m_timer[0] -= dt;
        } else {
            BuildCurve(matrix, false);
        }
        if (m_moduleFlags & REDRAW_COLOURS) {
            if (m_timer[1] <= 0.0f) {
                DrawColours();
                m_timer[1] = m_period[1];
            }
            m_timer[1] -= dt;
        }
        // While time stands still the existing vertices are kept, but the first build has to
        // happen even at dt 0 or the strips would have no positions.
        if ((m_moduleFlags & BUILT) && dt == 0.0f) {
            return;
        }
        m_moduleFlags |= BUILT;
        BuildStrips();
    }
    // After this OnUpdate and OnDraw return early on their null tests until the ribbon is entered
    // again.
    void OnLeave(AnimMatrix*, float) override { Release(); }
    void OnDraw(AnimMatrix*, float) override
    {
        CSpriteQuad* quad = Quad(this);
        if (IsFailed() || m_records == nullptr || quad == nullptr) {
            return;
        }
        // Strips take consecutive images of the attached texture; without one every strip uses 0.
        const uint32_t images = AnimModObject_ImageCount(quad->GetTexture());
        const int32_t index = quad->GetTextureIndex();
        // A texture index outside the image range falls back to image 0.
        uint32_t image =
            images && index > 0 && static_cast<uint32_t>(index) < images ? static_cast<uint32_t>(index) : 0;
        quad->m_drawMode = m_p.blend;
        uint32_t first = 0;
        for (uint32_t s = 0; s < m_stripCount; ++s) {
            const uint32_t pairs = PairsOf(s);
            // The records are queued by address, so they sit in m_records and not on the stack.
            // The vertices of a strip start after the pairs of all strips before it.
            m_records[s] = {m_vertices + 2 * first, static_cast<int32_t>(2 * pairs), 0, static_cast<int32_t>(image), 0};
            quad->QueueDraw(0, &m_records[s]);
            first += pairs;
            // Wraps to the first image: starting at 1 of 3 images, four strips use 1, 2, 0, 1.
            // With no images it stays 0.
            image = image + 1 >= images ? 0 : image + 1;
        }
    }

private:
    // value and jitter are fixed by the constructor; current is the latest draw, and equals value
    // for a stop without jitter.
    struct Stop {
        float value[4] = {0, 0, 0, 0};
        float jitter[4] = {0, 0, 0, 0};
        float current[4] = {0, 0, 0, 0};
    };

    // Sample pairs of strip s: samples per strip + 1, the last strip the samples that remain.
    uint32_t PairsOf(uint32_t s) const
    {
        // Neighbouring strips share a sample, hence the + 1. For 11 samples in 3 strips of 3
        // segments the result is 4, 4 and 11 - 6 = 5.
        return s + 1 < m_stripCount ? m_perStrip + 1 : m_samples - (m_stripCount - 1) * m_perStrip;
    }
    // The sample a pair of the strip blocks shows.
    void SetStripCoordinates()
    {
        uint32_t pair = 0;
        for (uint32_t s = 0; s < m_stripCount; ++s) {
            const uint32_t pairs = PairsOf(s);
            for (uint32_t j = 0; j < pairs; ++j, ++pair) {
                // v runs from 0 to the texture length within each strip: 4 pairs and a length of 3
                // give 0, 1, 2, 3. A strip of one pair gets 0, which avoids dividing by zero.
                const float v =
                    pairs > 1 ? m_p.textureLength * static_cast<float>(j) / static_cast<float>(pairs - 1) : 0.0f;
                m_vertices[2 * pair] = {0, 0, 0, 0, 0.0f, v};
                m_vertices[2 * pair + 1] = {0, 0, 0, 0, 1.0f, v};
            }
        }
    }

    // Places the control points in the ribbon's own frame and samples the curve through them. With
    // newJitter false the offsets drawn earlier are reused from m_pos, so the shape holds still
    // between redraws.
    void BuildCurve(const AnimMatrix* matrix, bool newJitter)
    {
        for (uint32_t i = 0; i < m_points.count; ++i) {
            const ControlPoint* c = m_points.Key<ControlPoint>(i);
            if (newJitter) {
                m_pos[i] = {c->v[0][0], c->v[1][0], c->v[2][0]};
                if (c->v[0][1] != 0.0f || c->v[1][1] != 0.0f || c->v[2][1] != 0.0f) {
                    m_pos[i].x += c->v[0][1] * Jitter();
                    m_pos[i].y += c->v[1][1] * Jitter();
                    m_pos[i].z += c->v[2][1] * Jitter();
                }
            }
            AnimVec p = m_pos[i];
            switch (c->kind) {
            case 0: break;
            // The inverse node matrix takes a point given in the parent frame to the local one.
            case 1: AnimMatrix_TransformPoint(&p, &m_inverse, &p); break;
            case 2: {
                // Offset from the node's position along the parent's axes, so the node's rotation
                // does not turn the offset: a node at x = 10 and a point at x = 1 meet at x = 11
                // in the parent frame.
                const AnimVec q = Add(Translation(matrix), p);
                AnimMatrix_TransformPoint(&p, &m_inverse, &q);
                break;
            }
            case -1: {
                AnimMatrix sub;
                // If the sub-node gives no matrix, the point is used as a local one, as for an
                // unknown kind.
                if (SubNodeMatrix(this, &sub, matrix, c->subNode)) {
                    AnimMatrix_TransformPoint(&p, &sub, &p);
                    AnimMatrix_TransformPoint(&p, &m_inverse, &p);
                }
                break;
            }
            default: break;
            }
            AnimCurveKey_Set(&m_keys[i], c->time, p.x, p.y, p.z, c->tension, c->continuity, c->bias, c->easeIn,
                             c->easeOut);
        }
        KeyCurve_SetKeys(&m_curve, m_keys, static_cast<int32_t>(m_points.count));
        const float last = static_cast<float>(m_samples - 1);
        for (uint32_t i = 0; i < m_samples; ++i) {
            // Even steps of the curve parameter: 11 samples give 0, 0.1 and so on up to 1. The
            // clamp below keeps rounding from passing the end.
            const float t = static_cast<float>(i) / last;
            KeyCurve_Evaluate(&m_curve, &m_sample[i].position, t < 1.0f ? t : 1.0f);
        }
    }

    // Draws the stops, widths and sample offsets anew, then walks the samples once to spread the
    // gradient. The position jitter of the samples therefore follows the colour period, not the
    // control points' period.
    void DrawColours()
    {
        for (int k = 0; k < 3; ++k) {
            if (m_moduleFlags & (JITTER_STOP0 << k)) {
                for (int c = 0; c < 4; ++c) {
                    m_stop[k].current[c] = m_stop[k].value[c] + m_stop[k].jitter[c] * Jitter();
                }
            }
        }
        // Stands in for a count of 0 so that the steps below do not divide by zero.
        const float head = m_head == 0.0f ? 0.001f : m_head;
        const float tail = m_tail == 0.0f ? 0.001f : m_tail;
        float running[4];
        for (int c = 0; c < 4; ++c) {
            running[c] = m_stop[0].current[c];
        }
        for (uint32_t i = 0; i < m_samples; ++i) {
            Sample& s = m_sample[i];
            if (m_moduleFlags & JITTER_WIDTH) {
                s.width = m_width + m_widthJitter * Jitter();
            }
            const float* amp = s.style->jitter;
            s.jitter = {amp[0] != 0.0f ? amp[0] * Jitter() : 0.0f, amp[1] != 0.0f ? amp[1] * Jitter() : 0.0f,
                        amp[2] != 0.0f ? amp[2] * Jitter() : 0.0f};
            for (int c = 0; c < 4; ++c) {
                // The sample takes the running colour before the step is added. From 0 to 0.9 over
                // a head of 3, samples 0 to 2 get 0, 0.3 and 0.6, and the first middle sample gets
                // 0.9.
                s.colour[c] = running[c];
                // Middle samples add no step, so the colour reached at the end of the head is held
                // until the tail.
                if (s.section == 0) {
                    continue;
                }
                const float step = s.section < 0 ? (m_stop[1].current[c] - m_stop[0].current[c]) / head
                                                 : (m_stop[2].current[c] - m_stop[1].current[c]) / tail;
                const float v = running[c] + step;
                running[c] = v > 1.0f ? 1.0f : v > 0.0f ? v : 0.0f;
            }
        }
    }

    void BuildStrips()
    {
        AnimVec eye, target, view = {0.0f, 0.0f, -1.0f};
        if (CameraPoints(&eye, &target)) {
            const AnimVec d = Sub(target, eye);
            // The vertices are in the local frame, so the camera direction is brought there too.
            // Without a camera the view is along -Z.
            AnimMatrix_TransformDirection(&view, &m_inverse, &d);
        }
        AnimVec_Normalize(&view, &view);
        CSpriteBase* o = Object(this);
        const bool combine = o && m_pNode && (m_pNode->flags & 0x02);
        // Done for all samples first, because the direction at a sample is taken from its
        // neighbour's final position.
        for (uint32_t i = 0; i < m_samples; ++i) {
            m_sample[i].final = Add(m_sample[i].position, m_sample[i].jitter);
        }
        uint32_t pair = 0;
        for (uint32_t s = 0; s < m_stripCount; ++s) {
            const uint32_t pairs = PairsOf(s);
            for (uint32_t j = 0; j < pairs; ++j, ++pair) {
                // Strip s begins on the sample where strip s - 1 ended: with 3 segments per strip,
                // strip 1 starts at sample 3. The shared sample gets the same edge points in both
                // blocks, so the strips meet without a gap.
                const uint32_t i = s * m_perStrip + j;
                const Sample& smp = m_sample[i];
                // Sample 0 has no predecessor and looks ahead to sample 1; the others look back.
                const AnimVec dir = i == 0 ? Sub(m_sample[1].final, smp.final) : Sub(smp.final, m_sample[i - 1].final);
                AnimVec side;
                // Perpendicular to both the view and the curve, which turns the band towards the
                // camera. The width is applied to either side, so the ribbon is twice as wide as
                // the value.
                AnimVec_Cross(&side, &view, &dir);
                AnimVec_Normalize(&side, &side);
                AnimVec_Scale(&side, smp.width, &side);
                float colour[4] = {smp.colour[0], smp.colour[1], smp.colour[2], smp.colour[3]};
                if (combine) {
                    // Other combine modes leave the sample colour as it is.
                    Anim_ColourOp(colour, m_p.combine, smp.colour, o->m_colour);
                    // A sum or difference of colours can leave the range 0 to 1, so it is clamped
                    // before packing.
                    for (float& c : colour) {
                        c = c > 1.0f ? 1.0f : c > 0.0f ? c : 0.0f;
                    }
                }
                const uint32_t packed = Anim_PackColour(colour);
                AnimDrawVertex& a = m_vertices[2 * pair];
                AnimDrawVertex& b = m_vertices[2 * pair + 1];
                const AnimVec pa = Add(smp.final, side), pb = Sub(smp.final, side);
                // Only position and colour are replaced; u and v are read back from the vertex to
                // keep what SetStripCoordinates wrote.
                a = {pa.x, pa.y, pa.z, packed, a.u, a.v};
                b = {pb.x, pb.y, pb.z, packed, b.u, b.v};
            }
        }
    }

    void Release()
    {
        FreeArray(m_keys);
        FreeArray(m_pos);
        FreeArray(m_sample);
        FreeArray(m_vertices);
        FreeArray(m_records);
    }

    RibbonParams m_p;
    KeyTable m_points;
    const PointStyle* m_style[3] = {nullptr, nullptr, nullptr};
    CAnimKeyCurve m_curve;
    AnimCurveKey* m_keys = nullptr;
    AnimVec* m_pos = nullptr;
    Sample* m_sample = nullptr;
    AnimDrawVertex* m_vertices = nullptr;
    AnimQuadOpData* m_records = nullptr;
    uint32_t m_samples = 0;
    uint32_t m_stripCount = 0;
    uint32_t m_perStrip = 0;
    float m_width = 0.0f, m_widthJitter = 0.0f;
    float m_period[2] = {0, 0};
    // Time left until the next draw of the control point jitter and of the colours; a value of 0
    // or less makes the next update draw again.
    float m_timer[2] = {0, 0};
    float m_head = 0.0f, m_tail = 0.0f;
    Stop m_stop[3];
    AnimMatrix m_inverse;
};

} // namespace

CAnimModule* AnimRibbon_Create(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n)
{
    return AnimModule_Make<CAnimRibbon>(e, l, n, VqTag("MTHU"));
}
