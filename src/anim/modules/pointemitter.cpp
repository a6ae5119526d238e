// pointemitter.cpp -- the point particle emitter (103): particles spawned like the quad emitter's,
// simulated in the update pass into one sprite record each, handed to the node as a sprite batch
#include "anim/modules/internal/animators.h"
#include "anim/modules/internal/effectmodule.h"

using namespace animmod;

namespace {

using PointParticle = SpriteParticle;

// OnUpdate spawns and steps the particles and leaves their sprite records in m_pBuffer with the
// number in m_count. OnDraw moves nothing, so a second draw without an update repeats the same
// records.
class CPointParticleEmitter : public CParticleEmitter<EmitterBlock, PointParticle, ParticleSprite> {
public:
    CPointParticleEmitter(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CParticleEmitter(e, l, n)
    {
        CheckSizeKeys(m_p.sizeOn == 1, m_p.sizeKeys);
    }

    void OnUpdate(AnimMatrix* matrix, float dt) override
    {
        if (!BeginUpdate(dt)) {
            return;
        }
        AxisScale(matrix, m_scale);
        // The limit is tested once for the whole emission, so the last one may overshoot: with 3
        // per emission and a count limit of 10, the total goes 3, 6, 9, 12 and stops there.
        if (m_clock.Due(m_p.interval, dt) && !m_clock.LimitReached(m_p)) {
            for (int32_t i = 0; i < m_p.perEmission && m_pool.free; ++i) {
                Spawn(matrix);
            }
            m_clock.timer = 0.0f;
        }
        FollowCamera(m_p.rotation > 0);
        m_count = 0;
        // Spaces 0 and 2 apply the current layer matrix at each step, so live particles follow the
        // layer. Spaces 1 and 3 pass null, because Spawn has already added the layer position and
        // it must not count twice.
        const AnimMatrix* layer = m_p.space == 0 || m_p.space == 2 ? matrix : nullptr;
        const SpriteRules rules = {&m_cells,    &m_size,       &m_colours,
                                   m_scale,     m_p.deathRule, m_p.rotation,
                                   m_axisRight, m_axisUp,      static_cast<uint32_t>(m_p.recordWord)};
        // Particles spawned above are stepped in this same pass: one spawned at x 0 with velocity
        // 1 shows at x 1 in its first frame.
        for (PointParticle* p = m_pool.live; p; p = p->next) {
            // m_count advances only when the step returns true, so the next particle reuses a
            // rejected slot and the records stay contiguous.
            if (StepSprite(rules, p, m_step, NodeColour(this), layer, &m_pBuffer[m_count])) {
                ++m_count;
            }
        }
        m_pool.Sweep();
    }

    void OnDraw(AnimMatrix*, float) override
    {
        if (HasLiveParticles()) {
            DrawSprites(m_p.drawMode);
        }
    }

private:
    bool SetUp() override
    {
        if (!SetUpPool(m_p, m_p.direction, 1, true) || !SetUpLooks(m_p, m_p.sizeOn == 1, false)) {
            return false;
        }
        // Starting with a full interval makes the first update emit at once, even when the
        // interval is 1000 frames.
        m_clock.timer = m_p.interval;
        WarmUpParticles(m_p, &m_pool, m_size, [this] {
            // Unlike OnUpdate, the warm-up tests the limit before each particle. It has no layer
            // matrix, so these spawns get neither the layer's turn nor its position.
            for (int32_t i = 0; i < m_p.perEmission && m_pool.free && !m_clock.LimitReached(m_p); ++i) {
                Spawn(nullptr);
            }
        });
        return true;
    }

    // A spawn with a full pool spawns nothing (a huge count per emission ends there).
    void Spawn(const AnimMatrix* layer)
    {
        PointParticle* p = m_pool.Take();
        if (p == nullptr) {
            return;
        }
        *p = {};
        AnimVec centre, pos;
        SpawnPoint(m_p, &centre, &pos);
        // Any other mode keeps the zero velocity from the reset above.
        if (m_p.velocityMode == 1) {
            RadialVelocity(pos, centre, AnimRand_Range(m_p.speed[0], m_p.speed[1]), p->velocity);
        } else if (m_p.velocityMode == 0) {
            AnimVec v = {AnimRand_Range(m_p.velocity[0][0], m_p.velocity[0][1]),
                         AnimRand_Range(m_p.velocity[1][0], m_p.velocity[1][1]),
                         AnimRand_Range(m_p.velocity[2][0], m_p.velocity[2][1])};
            if ((m_p.space == 2 || m_p.space == 3) && layer) {
                const AnimVec local = v;
                AnimMatrix_TransformDirection(&v, layer, &local);
            }
            p->velocity[0] = v.x;
            p->velocity[1] = v.y;
            p->velocity[2] = v.z;
        }
        if ((m_p.space == 1 || m_p.space == 3) && layer) {
            pos.x += layer->m[12];
            pos.y += layer->m[13];
            pos.z += layer->m[14];
        }
        p->position[0] = pos.x;
        p->position[1] = pos.y;
        p->position[2] = pos.z;
        for (int a = 0; a < 3; ++a) {
            p->acceleration[a] = AnimRand_Range(m_p.acceleration[a][0], m_p.acceleration[a][1]);
        }
        p->width = AnimRand_Range(m_p.width[0], m_p.width[1]);
        p->height =
            m_p.keepAspect ? p->width / m_p.width[0] * m_p.height[0] : AnimRand_Range(m_p.height[0], m_p.height[1]);
        p->angle = Conv(AnimRand_Range(m_p.angle[0], m_p.angle[1]));
        m_cells.Start(&p->cell, &p->holdTimer);
        p->life = m_p.life;
        Commit(p);
    }
};

} // namespace

CAnimModule* AnimPointEmitter_Create(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n)
{
    return AnimModule_Make<CPointParticleEmitter>(e, l, n, VqTag("MPBP"));
}
