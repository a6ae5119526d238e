// streaks.cpp -- the streak particle module (102): particles with short tails of their last
// positions, drawn as ribbons turned to the camera, one triangle strip per particle
#include <cstddef>
#include <initializer_list>

#include "anim/modules/internal/animators.h"
#include "anim/modules/internal/effectmodule.h"
#include "anim/modules/internal/particlecore.h"

using namespace animmod;

namespace {

// The parameter block as read by the module. SetUp rejects it unless interval is above 0,
// tailPoints is 1 to 256 and perEmission is at least 1.
struct StreakParams {
    int32_t ribbon;       // 0: tail points only, nothing drawn
    int32_t tailPoints;   // T
    int32_t shape;        // 1 sphere surface, 2 box volume, 3 box surface, others sphere volume
    float origin[3];      //
    int32_t cameraOrigin; // 24
    float radius;
    float box[3];
    float width; // 44
    uint32_t unused;
    int32_t drawMode;
    float emitEnd; // 56: module time; -1 for ever
    float interval;
    float life;
    float preRoll; // 68
    int32_t perEmission;
    // 0 draws each axis from velocity, 1 flies radially with speed; with other values the particle
    // starts at rest and only acceleration moves it.
    int32_t velocityMode; // 76
    float velocity[3][2];
    float speed[2]; // 104
    float acceleration[3][2];
    float factor;  // 136: velocity factor per unit of age
    int32_t clamp; // 140: the factor stays at 0 or more
    const AnimKeyList* colourKeys;
    int32_t colourLoop;
};
// The block's layout is fixed: a 4-byte pointer at 144 and colourLoop after it make 152 bytes, so
// 8-byte pointers would stop the build here.
static_assert(sizeof(StreakParams) == 152);
static_assert(offsetof(StreakParams, emitEnd) == 56 && offsetof(StreakParams, colourKeys) == 144);

// One particle without its tail, which lies in m_pTails at index * m_tail. prev and next link it
// into the pool's list.
struct Streak {
    float acceleration[3];
    float velocity[3];
    float age;
    float life;
    int32_t index; // the record's slot of tail points
    int32_t dead;
    Streak* prev;
    Streak* next;
};

// Tail points a particle may keep; particles x points in all.
constexpr int32_t kMaxTail = 256;
// Also keeps the byte counts in SetUp within 32 bits.
constexpr int64_t kMaxPoints = 1 << 20;
// Pre-roll updates at most, and particle steps in them.
constexpr int64_t kMaxPreRollSteps = 1 << 20;

float Range(const float r[2]) { return r[0] + AnimRand_Spread(r[1] - r[0]); }

// SetUp sizes all buffers once, OnUpdate emits, sweeps and steps the particles, and OnDraw queues
// what the last update wrote. Tails stay in the slot of their record, while the output is packed
// in the order of the live list, so a particle's place in it can change between updates.
class CStreakParticleEmitter : public CEffectModule<StreakParams> {
public:
    CStreakParticleEmitter(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CEffectModule(e, l, n) {}
    // Called here because a base destructor no longer reaches this override. Release nulls what it
    // frees, so a second call does no harm.
    ~CStreakParticleEmitter() override { Release(); }

    void OnUpdate(AnimMatrix* matrix, float dt) override
    {
        // With dt 0 the count and vertices of the last update stay, and OnDraw shows them again.
        if (IsFailed() || m_pool.records == nullptr || dt == 0.0f) {
            return;
        }
        m_timer += dt;
        // After emitEnd only the emission stops; live particles run on.
        if ((m_p.emitEnd >= GetLocalTime() || m_p.emitEnd == -1.0f) && m_timer >= m_p.interval) {
            for (int32_t i = 0; i < m_p.perEmission && m_pool.free; ++i) {
                Spawn();
            }
            // The overshoot is dropped, so there is at most one emission per update: interval 2.5
            // with dt 1 emits on every third update.
            m_timer = 0.0f;
        }
        // Runs before the steps, so a particle that dies in Step still has its points written in
        // that update.
        m_pool.Sweep();
        AnimVec view = {0, 0, 1};
        CAnimCamera* camera = Anim_GetCurrentCamera();
        if (m_built && m_p.ribbon && camera) {
            const AnimVec d = CameraViewDirection(camera);
            AnimMatrix inverse;
            AnimMatrix_Identity(&inverse);
            if (matrix) {
                AnimMatrix_Inverse(&inverse, matrix);
            }
            // The tails are in the layer's space, so the view direction is brought there through
            // the inverse matrix.
            AnimMatrix_TransformDirection(&view, &inverse, &d);
            AnimVec_Normalize(&view, nullptr);
        }
        m_count = 0;
        for (Streak* p = m_pool.live; p; p = p->next) {
            Step(p, dt, view);
            // Must follow Step, which uses m_count as the particle's place in the output.
            ++m_count;
        }
    }

    void OnDraw(AnimMatrix*, float) override
    {
        if (IsFailed() || !m_p.ribbon || m_count == 0 || m_pVertices == nullptr) {
            return;
        }
        const int32_t strip = m_p.tailPoints * 2;
        // A member, so the address given to QueueDraw stays valid after OnDraw returns. With T = 5
        // and 3 particles it holds 30 vertices in strips of 10.
        m_batch = {m_pVertices, m_count * strip, strip, -1, 0};
        CSpriteBase* node = m_pNode ? m_pNode->node : nullptr;
        if (node) {
            node->m_drawMode = m_p.drawMode;
            if (m_pNode->kind == 8) {
                static_cast<CSpriteQuad*>(node)->QueueDraw(0, &m_batch);
            }
        }
    }

    // The tail points of the last update without ribbons (tests read them).
    const float* Points() const { return m_pPoints; }

private:
    // On false, buffers already allocated stay in the members until Release.
    bool SetUp() override
    {
        // The pool is sized for a steady clock; an interval of 0 or less has no such size.
        const int32_t t = m_p.tailPoints;
        // Written as !(x > 0) so that a NaN interval is refused too.
        if (!(m_p.interval > 0.0f) || t <= 0 || t > kMaxTail || m_p.perEmission < 0) {
            return false;
        }
        const float perLife = m_p.life / m_p.interval;
        if (!(perLife >= 0.0f) || perLife >= static_cast<float>(kMaxPool)) {
            return false;
        }
        // Emissions that can overlap in one life, times their size: life 10, interval 4 and 3 per
        // emission give (2 + 1) * 3 = 9 records.
        const int64_t n = (static_cast<int64_t>(perLife) + 1) * m_p.perEmission;
        if (n <= 0 || n > kMaxPool || n * t > kMaxPoints) {
            return false;
        }
        // At least two points are kept, so that even T = 1 has a segment to take the ribbon's
        // direction from.
        m_tail = t < 2 ? 2 : t;
        if (!m_pool.Alloc(static_cast<int32_t>(n))) {
            return false;
        }
        for (int32_t i = 0; i < n; ++i) {
            m_pool.records[i].index = i;
        }
        const uint32_t points = static_cast<uint32_t>(n * m_tail);
        m_pTails = static_cast<AnimVec*>(Anim_Alloc(points * sizeof(AnimVec)));
        if (m_p.ribbon) {
            m_pVertices =
                static_cast<AnimDrawVertex*>(Anim_Alloc(static_cast<uint32_t>(n * t * 2) * sizeof(AnimDrawVertex)));
        } else {
            m_pPoints = static_cast<float*>(Anim_Alloc(static_cast<uint32_t>(n * t * 3) * sizeof(float)));
        }
        if (m_pTails == nullptr || (m_pVertices == nullptr && m_pPoints == nullptr)) {
            return false;
        }
        if (m_pVertices) {
            for (int64_t i = 0; i < n * t; ++i) {
                const int32_t j = static_cast<int32_t>(i % t);
                // u and v are set only here, and Step carries them over. v runs from 0 at the head
                // to 1 at the end: 0, 0.25, 0.5, 0.75, 1 for T = 5.
                const float v = t > 1 ? static_cast<float>(j) / static_cast<float>(t - 1) : 0.0f;
                m_pVertices[2 * i] = {0, 0, 0, 0, 0.0f, v};
                m_pVertices[2 * i + 1] = {0, 0, 0, 0, 1.0f, v};
            }
        }
        if (!m_colours.Setup(this, m_p.colourKeys, m_p.colourLoop, 0, false)) {
            return false;
        }
        // A full timer makes the first update emit at once.
        m_timer = m_p.interval;
        m_built = false;
        int64_t steps = 0;
        // Whole steps of 1, so a preRoll of 2.5 runs three updates. The extra 1 per update in
        // steps lets the cap end the loop even with no particles alive.
        for (float c = 0.0f; m_p.preRoll > 0.0001f && c < m_p.preRoll && steps < kMaxPreRollSteps; c += 1.0f) {
            OnUpdate(nullptr, 1.0f);
            steps += m_count + 1;
        }
        m_built = true;
        return true;
    }

    void Release() override
    {
        m_pool.Release();
        for (void* p : {static_cast<void*>(m_pTails), static_cast<void*>(m_pVertices), static_cast<void*>(m_pPoints)}) {
            if (p) {
                Anim_Free(p);
            }
        }
        m_pTails = nullptr;
        m_pVertices = nullptr;
        m_pPoints = nullptr;
        m_count = 0;
    }

    void Spawn()
    {
        Streak* p = m_pool.Take();
        // The slot number must survive the clearing, or two particles could share one tail.
        const int32_t index = p->index;
        *p = {};
        p->index = index;
        AnimVec origin, s;
        SpawnPoint({m_p.shape, m_p.origin, m_p.cameraOrigin, m_p.radius, m_p.box}, &origin, &s);
        if (m_p.velocityMode == 1) {
            RadialVelocity(s, origin, Range(m_p.speed), p->velocity);
        } else if (m_p.velocityMode == 0) {
            for (int a = 0; a < 3; ++a) {
                p->velocity[a] = Range(m_p.velocity[a]);
            }
        }
        for (int a = 0; a < 3; ++a) {
            p->acceleration[a] = Range(m_p.acceleration[a]);
        }
        AnimVec* tail = &m_pTails[index * m_tail];
        // The whole tail starts at the spawn point, so no ribbon stretches from where the slot's
        // last particle was.
        for (int32_t j = 0; j < m_tail; ++j) {
            tail[j] = s;
        }
        p->life = m_p.life;
        m_pool.Push(p);
    }

    void Step(Streak* p, float dt, const AnimVec& view)
    {
        p->age += dt;
        float e = p->age;
        // Works on a copy, as the motion below needs the unchanged age.
        m_colours.StepTime(&e, 0.0f);
        float rgba[4];
        m_colours.KeyColour(e, rgba);
        const uint32_t colour = PackParticleColour(rgba);
        // With factor -0.5 this is 0.5 at age 1 and -0.5 at age 3, where the particle flies
        // backwards unless clamp is 1. Acceleration is not scaled by it.
        float v = m_p.factor * p->age + 1.0f;
        if (m_p.clamp == 1 && v < 0.0f) {
            v = 0.0f;
        }
        AnimVec* tail = &m_pTails[p->index * m_tail];
        // Drops the oldest point and leaves the old head in tail[0] for the additions below. One
        // point is added per update whatever dt is, so the tail's length in time depends on the
        // update rate.
        Anim_MemMove(tail + 1, tail, static_cast<uint32_t>((m_tail - 1) * sizeof(AnimVec)));
        tail[0].x += (p->velocity[0] * v + p->acceleration[0] * p->age) * dt;
        tail[0].y += (p->velocity[1] * v + p->acceleration[1] * p->age) * dt;
        tail[0].z += (p->velocity[2] * v + p->acceleration[2] * p->age) * dt;
        p->life -= dt;
        p->dead = p->life <= 0.0f;
        // Pre-roll only moves particles; it writes no output.
        if (!m_built) {
            return;
        }
        const int32_t t = m_p.tailPoints;
        if (!m_p.ribbon) {
            float* out = &m_pPoints[m_count * t * 3];
            for (int32_t j = 0; j < t; ++j) {
                out[3 * j] = tail[j].x;
                out[3 * j + 1] = tail[j].y;
                out[3 * j + 2] = tail[j].z;
            }
            return;
        }
        AnimDrawVertex* out = &m_pVertices[m_count * t * 2];
        const float half = m_p.width * 0.5f;
        for (int32_t j = 0; j < t; ++j) {
            // The last kept point has no successor and reuses the segment before it: with T = 4,
            // points 2 and 3 both use 2 to 3. m_tail >= 2 keeps j - 1 from going below 0.
            const AnimVec& a = j + 1 < m_tail ? tail[j] : tail[j - 1];
            const AnimVec& b = j + 1 < m_tail ? tail[j + 1] : tail[j];
            const AnimVec seg = {a.x - b.x, a.y - b.y, a.z - b.z};
            AnimVec side;
            // At right angles to both the view and the segment, so the ribbon's flat side turns to
            // the camera.
            AnimVec_Cross(&side, &view, &seg);
            AnimVec_Normalize(&side, nullptr);
            side = {side.x * half, side.y * half, side.z * half};
            const AnimVec& q = tail[j];
            out[2 * j] = {q.x + side.x, q.y + side.y, q.z + side.z, colour, out[2 * j].u, out[2 * j].v};
            out[2 * j + 1] = {q.x - side.x, q.y - side.y, q.z - side.z, colour, out[2 * j + 1].u, out[2 * j + 1].v};
        }
    }

    ParticleColours m_colours;
    ParticlePool<Streak> m_pool;
    AnimVec* m_pTails = nullptr;
    AnimDrawVertex* m_pVertices = nullptr;
    float* m_pPoints = nullptr;
    int32_t m_tail = 2;
    int32_t m_count = 0;
    float m_timer = 0.0f;
    bool m_built = false;
    AnimQuadOpData m_batch = {nullptr, 0, 0, -1, 0};
};

} // namespace

// The class is local to this file, so other code creates the module through this function.
CAnimModule* AnimStreakEmitter_Create(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n)
{
    return AnimModule_Make<CStreakParticleEmitter>(e, l, n, VqTag("MPBE"));
}
