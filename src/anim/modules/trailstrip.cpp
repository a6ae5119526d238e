// trailstrip.cpp -- the trail strip (121): a head runs from key to key along sub-nodes of the
// attach provider and a camera-facing strip joins its places of the last N updates; at the last
// key the trail drains into the head and starts again from the first key
#include "anim/modules/internal/familycommon.h"
#include "anim/modules/internal/geometry.h"

using namespace animmod;
using namespace animfam;

namespace {

// A pre-roll plays at most this many updates at the window start.
constexpr int32_t kMaxPreRoll = 4096;

//  word  meaning
//     0  history length N
//     1  frames per key
//     2  pull toward the camera
//     3  pre-roll count (updates played at the window start)
//     4  blend type
//     5  key list: sub-node, width, offset x, y, z, alpha, red, green, blue
struct TrailParams {
    int32_t length;
    int32_t framesPerKey;
    float pull;
    int32_t preRoll;
    int32_t blend;
    uint32_t keys;
};
static_assert(sizeof(TrailParams) == 24);
struct TrailKeyRec {
    int32_t subNode;
    float width;
    float offset[3];
    float alpha, red, green, blue;
};
static_assert(sizeof(TrailKeyRec) == 36);

struct TrailKey {
    int32_t subNode;
    AnimVec offset;
    float halfWidth;
    float colour[4]; // red, green, blue, alpha
};
struct HistoryEntry {
    int32_t key;
    float fraction; // of the way to the next key
};

AnimVec Lerp(const AnimVec& a, const AnimVec& b, float t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

class CAnimTrailStrip : public CAnimModule {
public:
    CAnimTrailStrip(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CAnimModule(e, l, n)
    {
        m_state |= ANIMMOD_HAS_DRAW;
        ReadParams(this, &m_p, sizeof m_p);
        m_list.Check(this, reinterpret_cast<const AnimKeyList*>(static_cast<uintptr_t>(m_p.keys)), sizeof(TrailKeyRec));
        // A head needs a segment to run along: fewer than two keys draw nothing.
        if (m_list.count < 2 || m_p.length < 1) {
            m_flags |= ANIMOBJ_FAILED;
        }
        m_attachMode = AttachModeOf(this);
    }
    ~CAnimTrailStrip() override { Release(); }

    void OnEnter(AnimMatrix*, float dt) override
    {
        CSpriteBase* o = Object(this);
        if (IsFailed()) {
            return;
        }
        if (o == nullptr || o->GetTexture() == nullptr) {
            m_flags |= ANIMOBJ_FAILED;
            return;
        }
        Release();
        m_n = m_p.length;
        m_history = AllocArray<HistoryEntry>(static_cast<uint32_t>(m_n));
        m_vertices = AllocArray<AnimDrawVertex>(uint64_t{2} * static_cast<uint32_t>(m_n));
        m_keys = AllocArray<TrailKey>(m_list.count);
        if (!m_history || !m_vertices || !m_keys) {
            Release();
            m_flags |= ANIMOBJ_FAILED;
            return;
        }
        for (uint32_t i = 0; i < m_list.count; ++i) {
            const TrailKeyRec* r = m_list.Key<TrailKeyRec>(i);
            m_keys[i] = {r->subNode,
                         {r->offset[0], r->offset[1], r->offset[2]},
                         r->width * 0.5f,
                         {r->red, r->green, r->blue, r->alpha}};
        }
        m_head = 0;
        m_draining = false;
        m_countdown = 0;
        m_counter = 0;
        Restart();
        // At step 0 the pre-roll has nothing to play (and no key length to divide).
        const int32_t preRoll = dt > 0.0f ? (m_p.preRoll < kMaxPreRoll ? m_p.preRoll : kMaxPreRoll) : 0;
        for (int32_t i = 0; i < preRoll; ++i) {
            Advance(dt);
        }
    }
    void OnUpdate(AnimMatrix* matrix, float dt) override
    {
        if (IsFailed() || m_history == nullptr || dt == 0.0f) {
            return;
        }
        Advance(dt);
        Build(matrix);
    }
    void OnDraw(AnimMatrix*, float) override
    {
        CSpriteQuad* quad = Quad(this);
        if (IsFailed() || m_history == nullptr || quad == nullptr) {
            return;
        }
        m_record = {m_vertices, 2 * m_n, 0, -1, 0};
        // The strip is built in world space; the blend type reaches the drawing.
        quad->m_renderFlags |= SPRITE_RF_NO_MATRIX;
        quad->m_drawMode = m_p.blend;
        quad->QueueDraw(0, &m_record);
    }

private:
    void Restart()
    {
        m_head = 0;
        m_draining = false;
        m_counter = 0;
        for (int32_t i = 0; i < m_n; ++i) {
            m_history[i] = {0, 0.0f};
        }
    }
    // One update of the head and the history.
    void Advance(float dt)
    {
        ++m_counter;
        // A key shorter than the step still takes one update.
        const int32_t q = Anim_FloatToAngle(static_cast<float>(m_p.framesPerKey) / dt);
        const int32_t p = q < 1 ? 1 : q;
        if (m_counter >= p) {
            if (m_head < INT32_MAX) {
                ++m_head;
            }
            if (!m_draining && m_head == static_cast<int32_t>(m_list.count) - 1) {
                m_draining = true;
                m_countdown = m_n;
            }
            m_counter = 0;
        }
        bool drained = false;
        if (m_countdown > 0) {
            --m_countdown;
            m_history[0].fraction = 1.0f;
            if (m_countdown == 0) {
                Restart();
            }
            drained = true;
        }
        for (int32_t i = m_n - 1; i > 0; --i) {
            m_history[i] = m_history[i - 1];
        }
        if (!drained) {
            m_history[0] = {m_head, static_cast<float>(m_counter) / static_cast<float>(p)};
        }
    }
    // Key i's offset on its sub-node; the origin without a provider or for other attach modes.
    AnimVec KeyPosition(const AnimMatrix* matrix, int32_t i) const
    {
        AnimVec p = {0.0f, 0.0f, 0.0f};
        AnimMatrix sub;
        if ((m_attachMode == 1 || m_attachMode == 2) &&
            SubNodeMatrix(this, &sub, m_attachMode == 1 ? &m_pContext->matrix : matrix, m_keys[i].subNode)) {
            AnimMatrix_TransformPoint(&p, &sub, &m_keys[i].offset);
        }
        return p;
    }
    void Build(const AnimMatrix* matrix)
    {
        AnimVec eye = {0.0f, 0.0f, 0.0f}, target, view = {0.0f, 0.0f, -1.0f};
        const bool camera = CameraPoints(&eye, &target);
        if (camera) {
            AnimMatrix inverse;
            AnimMatrix_Inverse(&inverse, matrix);
            const AnimVec d = {target.x - eye.x, target.y - eye.y, target.z - eye.z};
            AnimMatrix_TransformDirection(&view, &inverse, &d);
            AnimVec_Normalize(&view, &view);
        }
        float colour[4];
        {
            const HistoryEntry h = m_history[0];
            const TrailKey &a = m_keys[h.key], &b = m_keys[h.key + 1];
            for (int c = 0; c < 4; ++c) {
                colour[c] = a.colour[c] + (b.colour[c] - a.colour[c]) * h.fraction;
            }
        }
        const uint32_t packed = Anim_PackColour(colour);
        for (int32_t k = 0; k < m_n; ++k) {
            const HistoryEntry h = m_history[k];
            const AnimVec a = KeyPosition(matrix, h.key), b = KeyPosition(matrix, h.key + 1);
            const AnimVec head = Lerp(a, b, h.fraction);
            const AnimVec ab = {a.x - b.x, a.y - b.y, a.z - b.z};
            AnimVec side;
            AnimVec_Cross(&side, &view, &ab);
            AnimVec_Normalize(&side, &side);
            const float w0 = m_keys[h.key].halfWidth, w1 = m_keys[h.key + 1].halfWidth;
            AnimVec_Scale(&side, w0 + (w1 - w0) * h.fraction, &side);
            AnimVec pull = {0.0f, 0.0f, 0.0f};
            if (m_p.pull != 0.0f && camera) {
                pull = {eye.x - head.x, eye.y - head.y, eye.z - head.z};
                AnimVec_Normalize(&pull, &pull);
                AnimVec_Scale(&pull, m_p.pull, &pull);
            }
            const float u = k + 1 == m_n ? 1.0f : static_cast<float>(k) / static_cast<float>(m_n);
            m_vertices[2 * k] = {
                head.x + side.x + pull.x, head.y + side.y + pull.y, head.z + side.z + pull.z, packed, u, 0.0f};
            m_vertices[2 * k + 1] = {
                head.x - side.x + pull.x, head.y - side.y + pull.y, head.z - side.z + pull.z, packed, u, 1.0f};
        }
    }
    void Release()
    {
        FreeArray(m_history);
        FreeArray(m_vertices);
        FreeArray(m_keys);
    }

    TrailParams m_p;
    KeyTable m_list;
    uint32_t m_attachMode = 0;
    AnimQuadOpData m_record = {nullptr, 0, 0, -1, 0};
    AnimDrawVertex* m_vertices = nullptr;
    TrailKey* m_keys = nullptr;
    HistoryEntry* m_history = nullptr;
    int32_t m_n = 0;
    int32_t m_head = 0;
    int32_t m_counter = 0;
    bool m_draining = false;
    int32_t m_countdown = 0;
};

} // namespace

CAnimModule* AnimTrailStrip_Create(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n)
{
    return AnimModule_Make<CAnimTrailStrip>(e, l, n, VqTag("MPBE"));
}
