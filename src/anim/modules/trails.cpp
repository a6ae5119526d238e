// trails.cpp -- the camera-facing trail (122): a ribbon through the points its layer passed, once
// per frame of its clock, resampled to a fixed count, narrowing and fading from head to tail; and
// the two-edge trail (120): the surface swept between two points on bones of the layer's model
#include <cmath>
#include <cstddef>
#include <initializer_list>

#include "anim/modules/internal/animators.h"
#include "anim/modules/internal/effectmodule.h"
#include "anim/modules/internal/trailcore.h"

using namespace animmod;

namespace {

// Parameters of the camera-facing trail, read through m_p. Field order and widths are a layout
// that the size check below pins at 28 four-byte words, so a field added, removed or widened stops
// the build. emitDuration and fadeDuration are compared with m_clock, which starts at delay and
// not at 0.
struct TrailParams {
    uint32_t motionSync;
    float delay;
    float emitDuration; // negative: for ever
    float fadeDuration;
    int32_t historyLast; // history length - 1
    int32_t segments;
    float alphaStep;
    int32_t uvMode; // 0 repeat 0..1, 1 the node's rectangle, 2 all zero
    int32_t drawMode;
    int32_t bone; // negative: the layer's origin
    float headWidth;
    float tailWidth;
    int32_t twistFree; // 1: a side vector per point
    int32_t straight;  // non-zero: straight interpolation instead of the time spline
    float offset[3];
    float rgb[3];
    float headAlpha;
    int32_t colourMode;
    float pull;
    float rect[4];
    int32_t repeats;
};
static_assert(sizeof(TrailParams) == 112);

// rho = alpha / fade, raised in 1/255 steps until fade x rho reaches 1; a fade of 0 or less has
// no fade phase (the steps would never get there).
float TrailFadeRate(float alpha, float fade)
{
    // Written as a negated test so that a fade that is not a number also gives 0.
    if (!(fade > 0.0f)) {
        return 0.0f;
    }
    // With alpha 0.5 and fade 10 the rate starts at 0.05, where fade x rate is 0.5. Thirteen steps
    // of 1/255 bring it to about 0.101, and the product passes 1.
    float rate = alpha / fade;
    if (!(fade * rate < 1.0f)) {
        return rate;
    }
    // Skip the whole steps at once; a tiny fade would take too many of them one by one.
    const double steps = std::floor((1.0 / static_cast<double>(fade) - static_cast<double>(rate)) * 255.0);
    // Leaves about 16 steps for the loop, so the end value is still reached by the same single
    // additions.
    if (steps > 16.0) {
        rate += static_cast<float>((steps - 16.0) / 255.0);
    }
    // The bound of 64 ends the loop even when the rate is so large that adding 1/255 no longer
    // changes a float.
    for (int i = 0; i < 64 && fade * rate < 1.0f; ++i) {
        rate += 1.0f / 255.0f;
    }
    return rate;
}

// Each whole frame of m_clock runs AddPoint, which stores one point and calls Build to lay the
// whole strip again from the history. Reset prepares what Build does not always rewrite: the
// alphas, the colours for colour mode 0 and the texture coordinates for mode 0. Positions stay at
// zero until the history holds two points, which is why drawing waits for valid[1].
class CAnimTrail : public CEffectModule<TrailParams> {
public:
    CAnimTrail(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CEffectModule(e, l, n) {}
    ~CAnimTrail() override { Release(); }

    // Event 0: b is the address of a vector (x, y, z) that moves every history point (with the
    // spline, each one's key rebuilt); other events do nothing.
    void OnEvent(uint32_t a, uint32_t b) override
    {
        const auto* v = reinterpret_cast<const float*>(static_cast<uintptr_t>(b));
        if (a != 0 || v == nullptr || IsFailed() || m_history.points == nullptr) {
            return;
        }
        // Goes through every slot, filled or not, and hands each its own time back, so the spacing
        // of the points in time is unchanged. The strip itself moves only at the next Build.
        for (int32_t i = 0; i < m_history.size; ++i) {
            const AnimVec& p = m_history.points[i];
            m_history.Store(i, {p.x + v[0], p.y + v[1], p.z + v[2]}, m_history.times[i]);
        }
    }

    void OnUpdate(AnimMatrix* matrix, float dt) override
    {
        if (IsFailed() || m_pVertices == nullptr) {
            return;
        }
        // With motionSync set and a motion attached, the delay test and the restart are both
        // skipped; the clock then runs from the Reset made in SetUp.
        if (!(m_p.motionSync && Motion())) {
            const float t = GetLocalTime();
            if (t < m_p.delay) {
                return;
            }
            // A local time within 0.0001 of the delay counts as the start and empties the trail,
            // so a track that comes back to its start begins a new ribbon.
            if (t <= m_p.delay + 0.0001f) {
                Reset();
            }
        }
        // The count is of whole numbers crossed between c and c + dt. From 2.5 a dt of 1 crosses
        // one and adds one point; from 0.25 a dt of 0.5 crosses none and adds nothing. A negative
        // dt adds nothing either, but still moves the clock back.
        const float c = m_clock;
        // Past the history's length more points in one update change nothing.
        const double crossed = std::floor(static_cast<double>(c) + dt) - std::floor(static_cast<double>(c));
        // A step that is no number (an endless clock) crosses no frame.
        const int64_t frames = !(crossed >= 1.0)                ? 0
                               : crossed > m_history.size + 1.0 ? m_history.size + 1
                                                                : static_cast<int64_t>(crossed);
        // Every pass uses the same c and the same matrix, because m_clock moves only after the
        // loop. Points added in one update therefore share their position and age.
        for (int64_t i = 0; i < frames; ++i) {
            if (c <= m_p.emitDuration || m_p.emitDuration < 0.0f) {
                AddPoint(matrix, dt);
            } else if (c <= m_p.emitDuration + m_p.fadeDuration) {
                AddPoint(matrix, dt);
                // Must follow AddPoint: with a colour mode other than 0, Build writes fresh
                // colours at full alpha, and these would undo a fade applied earlier.
                Fade(c);
            } else {
                m_flags |= ANIMOBJ_ENDED;
            }
        }
        m_clock = c + dt;
    }

    void OnDraw(AnimMatrix*, float) override
    {
        if (IsFailed() || m_pVertices == nullptr || !m_history.valid[1]) {
            return;
        }
        QueueTrailStrip(this, &m_record, m_pVertices, m_vertexCount, m_p.drawMode, true);
    }

private:
    // The attached motion, or null when the layer argument or its attachment is missing; callers
    // have to test it.
    CSpriteBase* Motion() const { return m_layerArg ? m_layerArg->attach : nullptr; }

    // Checks the counts, sizes the buffers and fills them through Reset. On a failure part of the
    // way, what was allocated stays in the members for Release to free.
    bool SetUp() override
    {
        const int32_t g = m_p.repeats;
        const int32_t h = m_p.historyLast + 1;
        // Counts of 0 leave nothing to draw and divide by zero; repeats past the point limit would
        // overflow the rounded segment count.
        if (g <= 0 || g > kMaxTrailPoints || h < 2 || h > kMaxTrailPoints || m_p.segments <= 0 ||
            m_p.segments > kMaxTrailPoints) {
            return false;
        }
        m_rate = TrailFadeRate(m_p.headAlpha, m_p.fadeDuration);
        // Rounds the segments up to a multiple of the repeats so that each repeat covers equally
        // many. Segments 10 with 3 repeats give r = 12, 13 points, m_q = 4 and 15 pairs: the 13
        // points plus one duplicate at each of the two seams. With one repeat m_q equals m_n, so
        // no seam is ever met.
        const int32_t r = (m_p.segments + g - 1) / g * g;
        m_n = r + 1;
        m_q = m_n / g;
        m_pairs = r + g;
        // Tested again because the rounding can lift a permitted segment count over the limit.
        if (m_n > kMaxTrailPoints) {
            return false;
        }
        m_vertexCount = 2 * m_pairs;
        m_pVertices =
            static_cast<AnimDrawVertex*>(Anim_Alloc(static_cast<uint32_t>(m_vertexCount) * sizeof(AnimDrawVertex)));
        m_pAlpha = static_cast<float*>(Anim_Alloc(static_cast<uint32_t>(m_pairs) * sizeof(float)));
        m_pPoints = static_cast<AnimVec*>(Anim_Alloc(static_cast<uint32_t>(m_n) * sizeof(AnimVec)));
        if (m_pVertices == nullptr || m_pAlpha == nullptr || m_pPoints == nullptr ||
            !m_history.Alloc(h, m_p.straight == 0)) {
            return false;
        }
        m_pTexture = TrailTexture(this);
        if (m_pTexture == nullptr) {
            return false;
        }
        m_halfWidth = m_p.headWidth * 0.5f;
        // Half-width lost per point. Head 4, tail 2 and 10 segments give 0.1; as Build subtracts
        // before using it, the first point has half-width 1.9 and the tenth 1.0.
        m_widthStep = (m_p.headWidth - m_p.tailWidth) / (static_cast<float>(m_p.segments) * 2.0f);
        Reset();
        return true;
    }

    // Clears each pointer after freeing, so a later call, such as the one in the destructor, finds
    // nothing left to free.
    void Release() override
    {
        for (void* p : {static_cast<void*>(m_pVertices), static_cast<void*>(m_pAlpha), static_cast<void*>(m_pPoints)}) {
            if (p) {
                Anim_Free(p);
            }
        }
        m_pVertices = nullptr;
        m_pAlpha = nullptr;
        m_pPoints = nullptr;
        m_history.Release();
    }

    const float* NodeRgba() const { return NodeColour(this); }

    // Starts an empty trail. Needs the counts and buffers from SetUp, since it writes every pair.
    void Reset()
    {
        m_write = 0;
        m_clock = m_p.delay;
        m_history.Clear();
        int32_t k = 0;
        for (int32_t j = 0; j < m_pairs; ++j) {
            const float a = m_p.headAlpha - static_cast<float>(k) * m_p.alphaStep;
            m_pAlpha[j] = a > 0.0f ? a : 0.0f;
            // k stands still at the last pair of a repeat, so the duplicate after it gets the same
            // alpha and no step shows at the seam. With m_q = 4, pairs 4 and 5 both use k = 4.
            if ((j + 1) % (m_q + 1) != 0) {
                ++k;
            }
        }
        uint32_t colour = 0;
        int32_t local = 0;
        for (int32_t j = 0; j < m_pairs; ++j) {
            colour = TrailColour(m_p.colourMode, m_p.rgb, m_pAlpha[j], NodeRgba(), colour);
            float u = 0.0f;
            if (m_p.uvMode == 0) {
                // Each repeat has m_q + 1 pairs. With 13 points, 3 repeats and m_q = 4, u runs 0,
                // 0.25, 0.5, 0.75, 1 and then starts again at 0.
                if (local == m_q) {
                    u = 1.0f;
                    local = 0;
                } else {
                    u = static_cast<float>(local * m_p.repeats) / static_cast<float>(m_n - 1);
                    ++local;
                }
            }
            m_pVertices[2 * j] = {0, 0, 0, colour, u, 0.0f};
            m_pVertices[2 * j + 1] = {0, 0, 0, colour, u, 1.0f};
        }
    }

    // Works from the unfaded m_pAlpha and the time since emission ended, not from the current
    // colour, so calling it twice with one c changes nothing more. Alpha 0.5, rate 0.1 and two
    // frames past the end give (0.5 - 0.2) x 255 = 76.5 before conversion; anything at or below 0
    // becomes 0.
    void Fade(float c)
    {
        for (int32_t j = 0; j < m_pairs; ++j) {
            const float a = (m_pAlpha[j] - (c - m_p.emitDuration) * m_rate) * 255.0f;
            const int32_t byte = a > 0.0f ? Anim_FloatToAngle(a) : 0;
            m_pVertices[2 * j].colour = WithAlphaByte(m_pVertices[2 * j].colour, byte);
            m_pVertices[2 * j + 1].colour = WithAlphaByte(m_pVertices[2 * j + 1].colour, byte);
        }
    }

    // Picks the point to record. Without a motion or a bone it is the translation of the layer's
    // matrix, or the origin for a null matrix, and the offset parameter is not used.
    AnimVec EmissionPoint(const AnimMatrix* m) const
    {
        CSpriteBase* motion = Motion();
        if (motion == nullptr || m_p.bone < 0) {
            return m ? AnimVec{m->m[12], m->m[13], m->m[14]} : AnimVec{0, 0, 0};
        }
        // The base is the identity: the bone's own matrix places the offset.
        AnimMatrix bone;
        AnimMatrix_Identity(&bone);
        motion->GetPartMatrix(&bone, m_p.bone);
        const AnimVec offset = {m_p.offset[0], m_p.offset[1], m_p.offset[2]};
        AnimVec p;
        AnimMatrix_TransformPoint(&p, &bone, &offset);
        return p;
    }

    // Stores one point in the newest slot and rebuilds the strip once there are two. Slots run
    // from oldest at 0 to newest at m_write.
    void AddPoint(const AnimMatrix* m, float dt)
    {
        const AnimVec p = EmissionPoint(m);
        // The first point after a Reset goes to slot 0 at age 0. One point spans no ribbon, so
        // nothing is built.
        if (!m_history.valid[0]) {
            m_history.Store(0, p, 0.0f);
            m_history.valid[0] = 1;
            return;
        }
        const float age = m_clock - m_p.delay;
        const int32_t h = m_history.size;
        // Moves on only when time advanced and the slot is in use; otherwise the newest point is
        // overwritten.
        if (dt > 0.0001f && m_history.valid[m_write]) {
            ++m_write;
        }
        // f is the step back in time between two resampled points: the filled span divided by m_n.
        // With slot 4 newest and 5 points it is 0.8, so the samples lie 0, 0.8, 1.6, 2.4 and 3.2
        // behind the head and the oldest point is approached but not reached.
        float f;
        if (m_write < h) {
            f = static_cast<float>(m_write) / static_cast<float>(m_n);
        } else {
            // The history is full: the oldest point makes room and the new one takes the last
            // slot. From here the span stays at historyLast. The valid flags need no shift, as
            // every slot is already filled.
            if (dt > 0.0001f || dt < -0.0001f) {
                m_history.DropOldest();
            }
            m_write = h - 1;
            f = static_cast<float>(m_p.historyLast) / static_cast<float>(m_n);
        }
        m_history.Store(m_write, p, age);
        m_history.valid[m_write] = 1;
        if (m_history.valid[1]) {
            Build(age, f);
        }
    }

    // Fills m_pPoints from head to tail, either by time on the spline or by slot number with
    // straight interpolation. Both must run after the newest point is stored.
    void Resample(float age, float f)
    {
        if (m_history.keys) {
            m_history.SetCurve(m_write);
            float s = age;
            for (int32_t k = 0; k < m_n; ++k) {
                m_pPoints[k] = m_history.At(s);
                // Held at 0, the age of the first point, so rounding cannot ask the curve for a
                // time before the trail began.
                s = s - f > 0.0f ? s - f : 0.0f;
            }
            return;
        }
        const AnimVec* h = m_history.points;
        m_pPoints[0] = h[m_write];
        for (int32_t k = 1; k < m_n; ++k) {
            // The same even spacing as f, counted in slots. With m_write = 4, m_n = 5 and k = 1, x
            // is 3.2: a fifth of the way from slot 3 to slot 4.
            const float x = static_cast<float>(m_write) -
                            static_cast<float>(k) * static_cast<float>(m_write) / static_cast<float>(m_n);
            if (x < 0.0f) {
                m_pPoints[k] = h[0];
                continue;
            }
            const int32_t i = static_cast<int32_t>(x);
            const float t = x - static_cast<float>(i);
            const AnimVec& a = h[i];
            // The upper neighbour is held inside the history; at the last slot both ends are the
            // same point.
            const AnimVec& b = h[i + 1 < m_history.size ? i + 1 : i];
            m_pPoints[k] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
        }
    }

    // Turns the points into vertex pairs, each point spread to both sides along a vector square to
    // the trail and to the line of sight. Points are pulled towards the camera first, so
    // directions and sides come from the pulled positions.
    void Build(float age, float f)
    {
        Resample(age, f);
        for (int32_t k = 0; k < m_n; ++k) {
            PullToCamera(&m_pPoints[k], m_p.pull);
        }
        AnimVec eye = {0, 0, 0};
        CAnimCamera* camera = Anim_GetCurrentCamera();
        if (camera) {
            AnimVec4 e4;
            AnimCamera_GetPosition(camera, &e4);
            eye = {e4.x, e4.y, e4.z};
        }
        const float* uv = Uv();
        float half = m_halfWidth;
        AnimVec side = {0, 0, 0};
        int32_t pair = 0, local = 0;
        for (int32_t m = 0; m < m_n && pair < m_pairs; ++m) {
            half -= m_widthStep;
            const AnimVec& r = m_pPoints[m];
            // Unless twistFree is 1, the side vector of the head serves the whole ribbon. The
            // direction is taken towards the next point, and at the last point from the one
            // before, so that it points headwards in both cases.
            if (m == 0 || m_p.twistFree == 1) {
                const AnimVec& a = m + 1 < m_n ? r : m_pPoints[m - 1];
                const AnimVec& b = m + 1 < m_n ? m_pPoints[m + 1] : r;
                const AnimVec dir = {a.x - b.x, a.y - b.y, a.z - b.z};
                // Without a camera the view is taken along negative z.
                AnimVec view = camera ? AnimVec{r.x - eye.x, r.y - eye.y, r.z - eye.z} : AnimVec{0, 0, -1};
                AnimVec_Cross(&side, &dir, &view);
                AnimVec_Normalize(&side, nullptr);
            }
            const AnimVec minus = {r.x - side.x * half, r.y - side.y * half, r.z - side.z * half};
            const AnimVec plus = {r.x + side.x * half, r.y + side.y * half, r.z + side.z * half};
            const AnimVec* first = &minus;
            const AnimVec* second = &plus;
            // A side vector computed per point can flip its sign from one point to the next, which
            // would cross the two edges of the strip. The side nearer to the first vertex of the
            // previous pair is therefore written first.
            if (m_p.twistFree == 1 && m > 0) {
                const AnimDrawVertex& prev = m_pVertices[2 * (pair - 1)];
                const AnimVec pa = {prev.x, prev.y, prev.z};
                if (AnimVec_Distance(&minus, &pa) < AnimVec_Distance(&plus, &pa)) {
                    first = &minus, second = &plus;
                } else {
                    first = &plus, second = &minus;
                }
            }
            AnimDrawVertex* v = &m_pVertices[2 * pair];
            v[0].x = first->x, v[0].y = first->y, v[0].z = first->z;
            v[1].x = second->x, v[1].y = second->y, v[1].z = second->z;
            if (m_p.colourMode != 0) {
                v[0].colour = v[1].colour = TrailColour(
                    m_p.colourMode, m_p.rgb, m_pAlpha[m < m_pairs ? m : m_pairs - 1], NodeRgba(), v[0].colour);
            }
            if (m_p.uvMode == 1) {
                const int32_t g = m_p.repeats;
                const float u =
                    local == m_q
                        ? uv[2]
                        : static_cast<float>(local) * (uv[2] - uv[0]) / static_cast<float>(g < 2 ? m_n : m_q) + uv[0];
                v[0].u = v[1].u = u;
                v[0].v = uv[1];
                v[1].v = uv[3];
            } else if (m_p.uvMode == 2) {
                v[0].u = v[0].v = v[1].u = v[1].v = 0.0f;
            }
            ++pair;
            ++local;
            // A seam between repeats. A vertex holds only one u, so the point is written twice:
            // once with the right end of the texture, once with the left. The last point gets no
            // duplicate, since no repeat follows it.
            if (m >= 1 && m % m_q == 0 && m < m_n - 1 && pair < m_pairs) {
                AnimDrawVertex* copy = &m_pVertices[2 * pair];
                // Same positions and colours; the texture coordinates stay the copy's own.
                for (int i = 0; i < 2; ++i) {
                    copy[i].x = v[i].x, copy[i].y = v[i].y, copy[i].z = v[i].z;
                    copy[i].colour = v[i].colour;
                }
                if (m_p.uvMode == 1 || m_p.uvMode == 2) {
                    copy[0].u = copy[1].u = uv[0];
                    copy[0].v = v[0].v;
                    copy[1].v = v[1].v;
                }
                ++pair;
                // The duplicate was number 0 of the new repeat, so the next point is number 1.
                local = 1;
            }
        }
    }

    // The node's texture rectangle (left u, top v, right u, bottom v).
    const float* Uv() const
    {
        static const float kWhole[4] = {0, 0, 1, 1};
        // Only a node of kind 8 is cast to a quad; other nodes, or none, get the whole texture.
        if (m_pNode && m_pNode->kind == 8 && m_pNode->node) {
            return static_cast<const CSpriteQuad*>(m_pNode->node)->m_uv;
        }
        return kWhole;
    }

    TrailHistory m_history;
    AnimDrawVertex* m_pVertices = nullptr;
    // Unfaded alpha per pair, from 0 up; Fade reads it and leaves it unchanged.
    float* m_pAlpha = nullptr;
    AnimVec* m_pPoints = nullptr;
    CAnimResource* m_pTexture = nullptr;
    // m_n resampled points, m_q points in a repeat, m_pairs vertex pairs with the seam duplicates,
    // and m_write the newest history slot.
    int32_t m_n = 0, m_q = 1, m_pairs = 0, m_vertexCount = 0, m_write = 0;
    float m_clock = 0.0f, m_rate = 0.0f, m_halfWidth = 0.0f, m_widthStep = 0.0f;
    AnimQuadOpData m_record = {nullptr, 0, 0, -1, 0};
};

// One edge of the swept surface: the point on a bone that draws it, its colour, and how far its
// vertices are shifted along the line between the edges. Eleven words, used twice in the
// parameters below.
struct TrailEdge {
    int32_t bone;
    float offset[3];
    float rgb[3];
    float alpha;
    int32_t shiftMode; // 1 linear, 2 tent, others none
    float shift;
    float scroll; // no effect
};
struct EdgeTrailParams {
    uint32_t motionTime; // non-zero: the start test reads the motion's time
    float delay;
    float emitDuration;
    float fadeDuration;
    int32_t historyLast;
    int32_t segments;
    float alphaStep;
    int32_t uvMode;
    int32_t drawMode;
    TrailEdge a; // word 9
    TrailEdge b; // word 20; a negative bone takes edge A's
    int32_t colourMode;
    float pull;
    float rect[4];
};
static_assert(sizeof(EdgeTrailParams) == 148);
static_assert(offsetof(EdgeTrailParams, b) == 80 && offsetof(EdgeTrailParams, colourMode) == 124);

// Alpha bytes per frame of fade: 255 x the brighter head over the fade, raised until the fade
// takes off all 255; a fade of 0 or less has no fade phase.
int32_t EdgeFadeRate(float alpha, float fade)
{
    if (!(fade > 0.0f)) {
        return 0;
    }
    // Caps the rate before it becomes an integer, so a tiny fade cannot overflow the conversion.
    const double limit = 1 << 20;
    const double start = static_cast<double>(alpha) * 255.0 / static_cast<double>(fade);
    int64_t c = start > 0.0 ? static_cast<int64_t>(start < limit ? start : limit) : 0;
    const double needed = std::ceil(255.0 / static_cast<double>(fade));
    if (static_cast<double>(c) * fade < 255.0 && needed > static_cast<double>(c) + 1.0) {
        c = static_cast<int64_t>((needed < limit ? needed : limit) - 1.0);
    }
    for (int i = 0; i < 8 && static_cast<float>(c) * fade < 255.0f; ++i) {
        ++c;
    }
    return static_cast<int32_t>(c);
}

// Keeps two histories in step, one per edge, and joins their splines at equal ages. A point is
// stored on every update, not only on whole frames: updates inside one frame overwrite the newest
// slot, so the head follows the bones while the history still grows by one slot a frame.
class CAnimEdgeTrail : public CEffectModule<EdgeTrailParams> {
public:
    CAnimEdgeTrail(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CEffectModule(e, l, n) {}
    ~CAnimEdgeTrail() override { Release(); }

    void OnUpdate(AnimMatrix*, float dt) override
    {
        CSpriteBase* motion = m_layerArg ? m_layerArg->attach : nullptr;
        if (IsFailed() || m_pVertices == nullptr || motion == nullptr) {
            return;
        }
        const float t = m_p.motionTime ? motion->GetFrame(0) : GetLocalTime();
        if (t < m_p.delay) {
            return;
        }
        if (t <= m_p.delay + 0.0001f) {
            Reset();
        }
        // Taken before the clock moves, as AddPoint compares it with the new clock to see whether
        // a whole frame was crossed.
        const float previousFloor = std::floor(m_clock);
        m_clock += dt;
        // Here the clock is advanced before the phase is chosen. Once the fade is over neither
        // branch runs and the strip keeps its last state.
        if (m_clock <= m_p.emitDuration || m_p.emitDuration < 0.0f) {
            AddPoint(motion, dt, previousFloor);
        } else if (m_clock <= m_p.emitDuration + m_p.fadeDuration) {
            AddPoint(motion, dt, previousFloor);
            // Only whole frames count: 2.7 frames past the end at a rate of 26 take off 52. The
            // subtraction starts from the unfaded bytes each time and comes after AddPoint, which
            // may have written new colours.
            const int64_t faded = static_cast<int64_t>(m_clock - m_p.emitDuration) * m_rate;
            for (int32_t v = 0; v < 2 * m_n; ++v) {
                const int64_t a = m_pAlpha[v] - faded;
                m_pVertices[v].colour = WithAlphaByte(m_pVertices[v].colour, a > 0 ? static_cast<int32_t>(a) : 0);
            }
        }
    }

    void OnDraw(AnimMatrix*, float) override
    {
        if (IsFailed() || m_pVertices == nullptr || !m_a.valid[1]) {
            return;
        }
        // The draw mode parameter is not passed here; SetUp has put it on the node.
        QueueTrailStrip(this, &m_record, m_pVertices, 2 * m_n, 0, false);
    }

private:
    bool SetUp() override
    {
        m_rate = EdgeFadeRate(m_p.a.alpha > m_p.b.alpha ? m_p.a.alpha : m_p.b.alpha, m_p.fadeDuration);
        if (m_pNode && m_pNode->node) {
            m_pNode->node->m_drawMode = m_p.drawMode;
        }
        const int32_t h = m_p.historyLast + 1;
        m_n = m_p.segments + 1;
        if (h < 2 || h > kMaxTrailPoints || m_p.segments <= 0 || m_n > kMaxTrailPoints) {
            return false;
        }
        const uint32_t vertices = static_cast<uint32_t>(2 * m_n);
        m_pVertices = static_cast<AnimDrawVertex*>(Anim_Alloc(vertices * sizeof(AnimDrawVertex)));
        m_pAlpha = static_cast<int32_t*>(Anim_Alloc(vertices * sizeof(int32_t)));
        if (m_pVertices == nullptr || m_pAlpha == nullptr || !m_a.Alloc(h, true) || !m_b.Alloc(h, true)) {
            return false;
        }
        if (TrailTexture(this) == nullptr) {
            return false;
        }
        Reset();
        return true;
    }

    void Release() override
    {
        for (void* p : {static_cast<void*>(m_pVertices), static_cast<void*>(m_pAlpha)}) {
            if (p) {
                Anim_Free(p);
            }
        }
        m_pVertices = nullptr;
        m_pAlpha = nullptr;
        m_a.Release();
        m_b.Release();
    }

    // Zero, negative and not-a-number alphas all give 0.
    static int32_t AlphaByte(float a)
    {
        const float v = a * 255.0f;
        return v > 0.0f ? Anim_FloatToAngle(v) : 0;
    }

    // Both colours of pair k from its alpha bytes and the node's colour.
    void Colour(int32_t k)
    {
        const float* node = NodeColour(this);
        AnimDrawVertex* v = &m_pVertices[2 * k];
        // The colour of edge A in the pair before is handed on, so pairs must be coloured in
        // rising order.
        const uint32_t previous = k > 0 ? m_pVertices[2 * k - 2].colour : 0;
        const int32_t mode = m_p.colourMode;
        // Mode 1 shows the node's colour unchanged.
        const float aa = mode == 1 ? 1.0f : static_cast<float>(m_pAlpha[2 * k]) / 255.0f;
        const float ab = mode == 1 ? 1.0f : static_cast<float>(m_pAlpha[2 * k + 1]) / 255.0f;
        v[0].colour = TrailColour(mode, m_p.a.rgb, aa, node, previous);
        // Outside modes 0 to 3 edge B copies the colour of edge A.
        v[1].colour = mode >= 0 && mode <= 3 ? TrailColour(mode, m_p.b.rgb, ab, node, previous) : v[0].colour;
    }

    void Reset()
    {
        m_clock = m_p.delay;
        m_a.Clear();
        m_b.Clear();
        // In each pair the even entry belongs to edge A and the odd one to edge B. Colour comes
        // last because it reads the alpha bytes and would otherwise be overwritten by the cleared
        // vertex.
        for (int32_t k = 0; k < m_n; ++k) {
            const float step = static_cast<float>(k) * m_p.alphaStep;
            m_pAlpha[2 * k] = AlphaByte(m_p.a.alpha - step);
            m_pAlpha[2 * k + 1] = AlphaByte(m_p.b.alpha - step);
            const float u =
                m_p.uvMode == 0 ? (k == m_n - 1 ? 1.0f : static_cast<float>(k) / static_cast<float>(m_n - 1)) : 0.0f;
            m_pVertices[2 * k] = {0, 0, 0, 0, u, 0.0f};
            m_pVertices[2 * k + 1] = {0, 0, 0, 0, u, 1.0f};
            Colour(k);
        }
    }

    // The edge's point: its bone's matrix (the base is the identity) moved by its offset.
    static AnimVec EdgePoint(CSpriteBase* motion, int32_t bone, const float offset[3])
    {
        AnimMatrix m;
        AnimMatrix_Identity(&m);
        motion->GetPartMatrix(&m, bone);
        const AnimVec o = {offset[0], offset[1], offset[2]};
        AnimVec p;
        AnimMatrix_TransformPoint(&p, &m, &o);
        return p;
    }

    // Distance to move sample k, counted from the head. For 5 samples and a shift of 1, linear
    // gives 0, 0.2, 0.4, 0.6, 0.8 and tent gives 0, 0.4, 0.8, 0.4, 0.
    float Shift(const TrailEdge& e, int32_t k) const
    {
        const float n = static_cast<float>(m_n);
        if (e.shiftMode == 1) {
            return e.shift * static_cast<float>(k) / n;
        }
        if (e.shiftMode == 2) {
            const int32_t m = k <= m_n / 2 ? k : m_n - k - 1;
            return e.shift * 2.0f * static_cast<float>(m) / n;
        }
        return 0.0f;
    }

    // Stores a point for both edges in the same slot with the same age, then lays the strip again.
    // The flags of edge A speak for both histories.
    void AddPoint(CSpriteBase* motion, float dt, float previousFloor)
    {
        const AnimVec pa = EdgePoint(motion, m_p.a.bone, m_p.a.offset);
        const AnimVec pb = EdgePoint(motion, m_p.b.bone < 0 ? m_p.a.bone : m_p.b.bone, m_p.b.offset);
        const int32_t h = m_a.size;
        if (!m_a.valid[0]) {
            m_a.Store(0, pa, 0.0f);
            m_b.Store(0, pb, 0.0f);
            m_a.valid[0] = 1;
            return;
        }
        // A paused update is aged one frame ahead, so its point lands in a slot after the last
        // counted one.
        const float age = m_clock - m_p.delay + (dt < 0.0001f ? 1.0f : 0.0f);
        // The slot is the age rounded up: ages 2.3 and 2.7 both use slot 3, the later replacing
        // the earlier. The loop below then lowers it to the first unfilled slot, so a long step
        // leaves no gap for the spline to run through.
        int32_t w = age > 0.0f ? (age >= static_cast<float>(h) ? h : static_cast<int32_t>(std::ceil(age))) : 0;
        for (int32_t i = 1; i < w && i < h; ++i) {
            if (!m_a.valid[i]) {
                w = i;
                break;
            }
        }
        float f;
        if (w < h) {
            f = age / static_cast<float>(m_n);
        } else {
            // With a full history the oldest point goes only when a whole frame was crossed;
            // within a frame the last slot is just overwritten.
            if (m_clock - previousFloor >= 1.0f) {
                m_a.DropOldest();
                m_b.DropOldest();
                // The flags move down with the points. The last one keeps its old value until it
                // is set after the store.
                Anim_MemMove(m_a.valid, m_a.valid + 1, static_cast<uint32_t>(h - 1) * sizeof(int32_t));
            }
            w = h - 1;
            f = static_cast<float>(m_p.historyLast) / static_cast<float>(m_n);
        }
        m_a.Store(w, pa, age);
        m_b.Store(w, pb, age);
        // A point stored while paused is left unmarked, so the next update finds the slot unfilled
        // and takes it again.
        m_a.valid[w] = dt > 0.0001f ? 1 : 0;
        if (!m_a.valid[1]) {
            return;
        }
        m_a.SetCurve(w);
        m_b.SetCurve(w);
        float s = age;
        for (int32_t k = 0; k < m_n; ++k) {
            // Both edges are read at the same age, which keeps each pair on one moment of the
            // motion.
            AnimVec a = m_a.At(s), b = m_b.At(s);
            AnimVec o = {b.x - a.x, b.y - a.y, b.z - a.z};
            AnimVec_Normalize(&o, nullptr);
            // Both shifts use the direction from A to B found before either edge moved: a positive
            // shift takes A towards B, and B further away from A.
            const float da = Shift(m_p.a, k), db = Shift(m_p.b, k);
            a = {a.x + o.x * da, a.y + o.y * da, a.z + o.z * da};
            b = {b.x + o.x * db, b.y + o.y * db, b.z + o.z * db};
            if (m_p.colourMode != 0) {
                Colour(k);
            }
            if (m_p.uvMode != 1) {
                PullToCamera(&a, m_p.pull);
                PullToCamera(&b, m_p.pull);
                AnimDrawVertex* v = &m_pVertices[2 * k];
                v[0].x = a.x, v[0].y = a.y, v[0].z = a.z;
                v[1].x = b.x, v[1].y = b.y, v[1].z = b.z;
                if (m_p.uvMode == 2) {
                    v[0].u = v[0].v = v[1].u = v[1].v = 0.0f;
                }
            }
            s = s - f > 0.0f ? s - f : 0.0f;
        }
    }

    TrailHistory m_a, m_b; // edge A's history also holds the valid flags
    AnimDrawVertex* m_pVertices = nullptr;
    // Unfaded alpha bytes, one per vertex in vertex order; the fade subtracts from them without
    // changing them.
    int32_t* m_pAlpha = nullptr;
    int32_t m_n = 0, m_rate = 0;
    float m_clock = 0.0f;
    AnimQuadOpData m_record = {nullptr, 0, 0, -1, 0};
};

} // namespace

CAnimModule* AnimCameraTrail_Create(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n)
{
    return AnimModule_Make<CAnimTrail>(e, l, n, VqTag("MBBT"));
}

CAnimModule* AnimEdgeTrail_Create(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n)
{
    return AnimModule_Make<CAnimEdgeTrail>(e, l, n, VqTag("MBBT"));
}
