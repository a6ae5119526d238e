// trailemitter.cpp -- the trail particle emitter (105): each update's particles spread over the
// stretch of path the node travelled since the last one (a line, a quadratic curve or a key
// curve through its recent positions), simulated in the draw pass as sprite records
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "anim/modules/internal/animators.h"
#include "anim/modules/internal/effectmodule.h"
#include "anim/scene/keycurve.h"

using namespace animmod;

namespace {

// The block's 54 four-byte words, with the numbers beside the fields giving byte offsets.
// Two-element arrays are handed whole to the draw helpers or used as a first value and an end
// value.
struct TrailEmitterParams {
    int32_t pathKind; // 0 line (2 points), 1 quadratic (3), 2 key curve (5)
    float delay;
    int32_t perUpdate[2];
    int32_t nodeAlways; // 16: negative: the newest point always from the node
    float offset[3];
    float width[2]; // 32
    float height[2];
    int32_t keepAspect; // 48
    int32_t sizeOn;
    const AnimKeyList* sizeKeys;
    int32_t sizeLoop;
    int32_t colourMode; // 64
    int32_t drawMode;
    int32_t poolSize;
    int32_t limitMode;
    float limit; // 80
    float angle[2];
    int32_t aligned; // 92
    int32_t velocityMode;
    float velocity[3][2]; // 100
    float speed[2];       // 124
    float acceleration[3][2];
    int32_t deathRule; // 156
    float life;
    const AnimKeyList* colourKeys; // 164
    int32_t colourLoop;
    int32_t cellsOn; // 172
    int32_t textureIndex;
    uint32_t recordWord;
    float cellHold; // 184
    int32_t cellLoop;
    int32_t columns, rows; // 192
    int32_t firstCell, lastCell;
    int32_t direction; // 208
    int32_t randomStart;
};
// These hold only with four-byte pointers: sizeKeys starts at 56, and colourMode can then follow
// sizeLoop at 64. A field added or resized anywhere shifts those behind it.
static_assert(sizeof(TrailEmitterParams) == 216);
static_assert(offsetof(TrailEmitterParams, colourKeys) == 164 && offsetof(TrailEmitterParams, direction) == 208);

// Curve parameter of each recorded point, newest first. Particles are placed only between 0 and
// 0.2, the newest stretch; the three older points just shape the curve.
constexpr float kKnots[5] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f};

// OnUpdate records the node's position and spawns particles between the two newest points, while
// OnDraw ages the live ones and writes their sprites. SetUp has to fix m_pathCount first, because
// the path shift, the fill counter and the choice of interpolation depend on it.
class CTrailParticleEmitter : public CParticleEmitter<TrailEmitterParams, SpriteParticle, ParticleSprite> {
public:
    CTrailParticleEmitter(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CParticleEmitter(e, l, n)
    {
        CheckSizeKeys(m_p.sizeOn != 0, m_p.sizeKeys);
    }
    // Called here because a base destructor can no longer reach this class's override.
    ~CTrailParticleEmitter() override { ReleaseExtra(); }

    void OnUpdate(AnimMatrix* matrix, float dt) override
    {
        if (!BeginUpdate(dt)) {
            return;
        }
        const bool moving = dt >= 0.0001f;
        if (moving) {
            // The first update without time still runs in full; further ones stop here until time
            // moves again, so a standing clock adds no more particles.
            m_paused = false;
        } else if (m_paused) {
            return;
        }
        m_clock.elapsed += dt;
        // Nothing is recorded during the delay, so the trail starts where the node is when the
        // delay ends, not where it was created.
        if (m_clock.elapsed < m_p.delay) {
            return;
        }
        if (moving) {
            // Shifted from the oldest end so that no point is overwritten before it is copied.
            // Without elapsed time the newest point is replaced in place.
            for (int32_t i = m_pathCount - 1; i >= 1; --i) {
                m_path[i] = m_path[i - 1];
            }
        }
        // The layer argument carries no refresh word here, so the newest point always comes from
        // the node (as with block +16 negative).
        if (matrix) {
            // The offset is added to the matrix's translation, so the node's rotation does not
            // turn it. With no matrix the previous newest point stays.
            m_path[0] = {matrix->m[12] + m_p.offset[0], matrix->m[13] + m_p.offset[1], matrix->m[14] + m_p.offset[2]};
        }
        if (m_pathFill < m_pathCount) {
            ++m_pathFill;
        }
        // Reaching the limit stops only new particles; the live ones are still swept below.
        if (!m_clock.LimitReached(m_p.limitMode, m_p.limit)) {
            Emit(moving);
        }
        if (!moving) {
            m_paused = true;
        }
        FollowCamera(m_p.aligned > 0);
        m_pool.Sweep();
    }

    void OnDraw(AnimMatrix*, float) override
    {
        if (!HasLiveParticles()) {
            return;
        }
        CSpriteBase* node = m_pNode ? m_pNode->node : nullptr;
        if (node && Anim_GetCurrentRoot() && node->GetTexture()) {
            // The trail emitter's particles keep their size whatever the layer's scale.
            m_count = 0;
            const SpriteRules rules = {&m_cells,    &m_size,     &m_colours, m_scale,       m_p.deathRule,
                                       m_p.aligned, m_axisRight, m_axisUp,   m_p.recordWord};
            for (SpriteParticle* p = m_pool.live; p; p = p->next) {
                // The count advances only for a particle that yields a sprite, so the next one
                // reuses the slot and the batch has no gaps.
                if (StepSprite(rules, p, m_step, NodeColour(this), nullptr, &m_pBuffer[m_count])) {
                    ++m_count;
                }
            }
            QueueSpriteBatch(this, m_pTexture, m_pBuffer, m_count, m_p.drawMode, &m_batch);
        }
        // Cleared even when nothing could be drawn: time spent without a texture is dropped, not
        // caught up later.
        m_step = 0.0f;
    }

    // Event 0: b is the address of a vector (x, y, z) that moves the whole trail, the recorded
    // path and every live particle; new particles go on from the node's own position.
    void OnEvent(uint32_t a, uint32_t b) override
    {
        const auto* v = reinterpret_cast<const float*>(static_cast<uintptr_t>(b));
        if (a != 0 || v == nullptr || IsFailed()) {
            return;
        }
        // The older points must move too, or the next update would spread particles across the
        // jump.
        for (int32_t i = 0; i < m_pathCount; ++i) {
            m_path[i] = {m_path[i].x + v[0], m_path[i].y + v[1], m_path[i].z + v[2]};
        }
        for (SpriteParticle* p = m_pool.live; p; p = p->next) {
            for (int c = 0; c < 3; ++c) {
                p->position[c] += v[c];
            }
        }
    }

private:
    bool SetUp() override
    {
        if (!SetUpPool(m_p, m_p.direction, 1, true)) {
            return false;
        }
        switch (m_p.pathKind) {
        case 0: m_pathCount = 2; break;
        case 1: m_pathCount = 3; break;
        case 2: m_pathCount = 5; break;
        default: return false;
        }
        for (AnimVec& v : m_path) {
            v = {0, 0, 0};
        }
        // With no points recorded, the next emission is a single particle instead of a stretch
        // from the zeroed path.
        m_pathFill = 0;
        return SetUpLooks(m_p, m_p.sizeOn != 0, false);
    }

    void ReleaseExtra() override
    {
        KeyCurve_Release(&m_curve);
        m_curve = {};
    }

    void Emit(bool moving)
    {
        int32_t n = 1;
        if (moving) {
            // Counted in 64 bits so that extreme bounds cannot overflow. Bounds 2 and 5 give a
            // span of 4; reversed bounds give no draw and leave the first value.
            const int64_t span = int64_t{m_p.perUpdate[1]} - m_p.perUpdate[0] + 1;
            n = m_p.perUpdate[0] +
                (span > 0 && span <= INT32_MAX ? static_cast<int32_t>(AnimRand_Int(static_cast<uint32_t>(span))) : 0);
        }
        // One point has no stretch to fill, so a single particle is placed whatever count was
        // drawn.
        if (m_pathFill == 1) {
            Spawn(m_path[0]);
            return;
        }
        if (n <= 0) {
            return;
        }
        // Until enough points are recorded, both curved kinds fall back to the straight line.
        const bool full = m_pathFill >= m_pathCount;
        const float fn = static_cast<float>(n);
        AnimQuadStepper3 stepper{};
        if (full && m_p.pathKind == 1) {
            const AnimVec4 p0 = {m_path[0].x, m_path[0].y, m_path[0].z, 0},
                           p1 = {m_path[1].x, m_path[1].y, m_path[1].z, 0},
                           p2 = {m_path[2].x, m_path[2].y, m_path[2].z, 0};
            // A step of 0.5/n keeps n particles within the first half of the parameter range; for
            // n = 4 the step is 0.125.
            AnimQuadStepper3_Setup(&stepper, &p0, &p1, &p2, 0.0f, 0.5f / fn);
        } else if (full && m_p.pathKind == 2) {
            AnimCurveKey keys[5];
            for (int i = 0; i < 5; ++i) {
                AnimCurveKey_Set(&keys[i], kKnots[i], m_path[i].x, m_path[i].y, m_path[i].z, 0, 0, 0, 0, 0);
            }
            KeyCurve_SetKeys(&m_curve, keys, 5);
        }
        // Particles past a full pool are not placed (a huge count ends there).
        for (int32_t k = 0; k < n && m_pool.free; ++k) {
            // t stays below 1: for n = 4 it is 0, 0.25, 0.5 and 0.75. The older end is left out
            // because it was the newest point of an earlier update.
            const float t = static_cast<float>(k) / fn;
            AnimVec at;
            if (full && m_p.pathKind == 1) {
                const AnimVec4* q = AnimQuadStepper3_Step(&stepper);
                at = {q->x, q->y, q->z};
            } else if (full && m_p.pathKind == 2) {
                KeyCurve_Evaluate(&m_curve, &at, static_cast<float>(k) * 0.2f / fn);
            } else {
                at = {m_path[0].x * (1.0f - t) + m_path[1].x * t, m_path[0].y * (1.0f - t) + m_path[1].y * t,
                      m_path[0].z * (1.0f - t) + m_path[1].z * t};
            }
            Spawn(at);
        }
    }

    void Spawn(const AnimVec& at)
    {
        SpriteParticle* p = m_pool.Take();
        if (p == nullptr) {
            return;
        }
        // Saved before the record is cleared, for the velocity modes that keep it.
        const float velocity[3] = {p->velocity[0], p->velocity[1], p->velocity[2]};
        *p = {};
        p->position[0] = at.x;
        p->position[1] = at.y;
        p->position[2] = at.z;
        if (m_p.velocityMode == 1) {
            AnimVec d;
            CubeVector(&d);
            // Only the direction survives normalising, so the speed pair alone sets how fast the
            // particle moves.
            AnimVec_Normalize(&d, nullptr);
            const float speed = m_p.speed[0] + AnimRand_Spread(m_p.speed[1] - m_p.speed[0]);
            p->velocity[0] = d.x * speed;
            p->velocity[1] = d.y * speed;
            p->velocity[2] = d.z * speed;
        } else if (m_p.velocityMode == 0) {
            for (int a = 0; a < 3; ++a) {
                p->velocity[a] = TableDraw(m_p.velocity[a]);
            }
        } else {
            // Other modes keep the record's velocity.
            for (int a = 0; a < 3; ++a) {
                p->velocity[a] = velocity[a];
            }
        }
        for (int a = 0; a < 3; ++a) {
            p->acceleration[a] = TableDraw(m_p.acceleration[a]);
        }
        p->width = TableDraw(m_p.width);
        // Keeping the aspect ignores the second height: with first width 2, first height 6 and a
        // drawn width of 3, the height is 9.
        p->height = m_p.keepAspect ? p->width / m_p.width[0] * m_p.height[0] : TableDraw(m_p.height);
        p->angle = Conv(TableDraw(m_p.angle));
        m_cells.Start(&p->cell, &p->holdTimer);
        p->life = m_p.life;
        Commit(p);
    }

    // Newest position first; only the first m_pathCount entries are used.
    AnimVec m_path[5] = {};
    int32_t m_pathCount = 2;
    int32_t m_pathFill = 0;
    AnimKeyCurveBody m_curve;
    bool m_paused = false;
};

} // namespace

// The class sits in an unnamed namespace, so other sources obtain the emitter through this
// function.
CAnimModule* AnimTrailEmitter_Create(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n)
{
    return AnimModule_Make<CTrailParticleEmitter>(e, l, n, VqTag("MPBT"));
}
