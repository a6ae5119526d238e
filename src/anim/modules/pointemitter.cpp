// pointemitter.cpp -- the point particle emitter (103): particles spawned like the quad emitter's,
// simulated in the update pass into one sprite record each, handed to the node as a sprite batch
#include "anim/modules/internal/animators.h"
#include "anim/modules/internal/particlecore.h"

using namespace animmod;

namespace {

using PointParticle = SpriteParticle;

class CPointParticleEmitter : public CAnimModule {
public:
    CPointParticleEmitter(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CAnimModule(e, l, n)
    {
        m_state |= ANIMMOD_HAS_DRAW;
        ReadParams(this, &m_p, sizeof m_p);
        if (m_p.sizeOn == 1) {
            m_sizeKeys.Check(this, m_p.sizeKeys, sizeof(ParticleSizeKey));
            if (m_sizeKeys.count < 2) {
                m_flags |= ANIMOBJ_FAILED;
            }
        }
    }
    ~CPointParticleEmitter() override { Release(); }

    void OnEnter(AnimMatrix*, float) override
    {
        if (!IsFailed() && !SetUp()) {
            m_flags |= ANIMOBJ_FAILED;
            Release();
        }
    }
    void OnLeave(AnimMatrix*, float) override { Release(); }

    void OnUpdate(AnimMatrix* matrix, float dt) override
    {
        if (IsFailed() || m_pool.records == nullptr) {
            return;
        }
        m_step = dt;
        AxisScale(matrix, m_scale);
        if (m_clock.Due(m_p.interval, dt) && !m_clock.LimitReached(m_p)) {
            for (int32_t i = 0; i < m_p.perEmission && m_pool.free; ++i) {
                Spawn(matrix);
            }
            m_clock.timer = 0.0f;
        }
        CAnimCamera* camera = Anim_GetCurrentCamera();
        if (m_p.rotation > 0 && camera) {
            CameraAxes(camera, &m_axisRight, &m_axisUp);
        }
        m_recordCount = 0;
        const AnimMatrix* layer = m_p.space == 0 || m_p.space == 2 ? matrix : nullptr;
        const SpriteRules rules = {&m_cells,    &m_size,       &m_colours,
                                   m_scale,     m_p.deathRule, m_p.rotation,
                                   m_axisRight, m_axisUp,      static_cast<uint32_t>(m_p.recordWord)};
        for (PointParticle* p = m_pool.live; p; p = p->next) {
            if (StepSprite(rules, p, m_step, NodeColour(this), layer, &m_pBuffer[m_recordCount])) {
                ++m_recordCount;
            }
        }
        m_pool.Sweep();
    }

    void OnDraw(AnimMatrix*, float) override
    {
        if (IsFailed() || m_pool.live == nullptr) {
            return;
        }
        if (!QueueSpriteBatch(this, m_pTexture, m_pBuffer, m_recordCount, m_p.drawMode, &m_batch)) {
            m_flags |= ANIMOBJ_FAILED;
        }
        m_step = 0.0f;
    }

private:
    bool SetUp()
    {
        if (!m_cells.Setup(m_p.cellsOn, m_p.columns, m_p.rows, m_p.firstCell, m_p.lastCell, m_p.direction, m_p.cellHold,
                           m_p.cellLoop, m_p.randomStart, GetResourceCount(), m_p.textureIndex)) {
            return false;
        }
        if (!m_pool.Alloc(m_p.poolSize)) {
            return false;
        }
        m_pBuffer =
            static_cast<ParticleSprite*>(Anim_Alloc(static_cast<uint32_t>(m_p.poolSize) * sizeof(ParticleSprite)));
        if (m_pBuffer == nullptr) {
            return false;
        }
        if (m_pNode && (m_pNode->kind == 0 || m_pNode->kind == 8) && m_p.textureIndex >= 0) {
            m_pTexture = GetResource(static_cast<uint32_t>(m_p.textureIndex));
        }
        if (m_pTexture == nullptr) {
            return false;
        }
        if (m_p.sizeOn == 1) {
            m_size.on = true;
            m_size.loop = m_p.sizeLoop == 1;
            if (!m_size.Setup(m_sizeKeys)) {
                return false;
            }
        }
        if (!m_colours.Setup(this, m_p.colourKeys, m_p.colourLoop, m_p.colourMode, false)) {
            return false;
        }
        m_clock.timer = m_p.interval;
        WarmUpParticles(m_p, &m_pool, m_size, [this] {
            for (int32_t i = 0; i < m_p.perEmission && m_pool.free && !m_clock.LimitReached(m_p); ++i) {
                Spawn(nullptr);
            }
        });
        return true;
    }

    void Release()
    {
        m_pool.Release();
        if (m_pBuffer) {
            Anim_Free(m_pBuffer);
        }
        m_pBuffer = nullptr;
        m_size.Release();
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
        m_pool.Push(p);
        ++m_clock.emitted;
    }

    EmitterBlock m_p;
    KeyTable m_sizeKeys;
    ParticleSize m_size;
    ParticleColours m_colours;
    ParticleCells m_cells;
    ParticlePool<PointParticle> m_pool;
    ParticleSprite* m_pBuffer = nullptr;
    EmissionClock m_clock;
    float m_step = 0.0f;
    float m_scale[3] = {1, 1, 1};
    CAnimResource* m_pTexture = nullptr;
    AnimVec m_axisRight = {1, 0, 0};
    AnimVec m_axisUp = {0, 1, 0};
    int32_t m_recordCount = 0;
    AnimQuadOpData m_batch = {nullptr, 0, 0, -1, 0};
};

} // namespace

CAnimModule* AnimPointEmitter_Create(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n)
{
    return AnimModule_Make<CPointParticleEmitter>(e, l, n, VqTag("MPBP"));
}
