// effectmodule.h -- the frame of the effect modules that draw: a block read at creation, buffers
// made at entry and freed at leave; and, on top of it, what the spawning particle emitters share
// (pool, records, texture, size curve, colours and schedule)
#pragma once

#include <cstdint>

#include "anim/modules/internal/particlecore.h"

namespace animmod {

// A set-up that fails at entry breaks the module and frees what it had made. Derived classes
// free their buffers in their own destructor too (a base destructor cannot reach them).
template <typename Params>
class CEffectModule : public CAnimModule {
public:
    void OnEnter(AnimMatrix*, float) override
    {
        if (!IsFailed() && !SetUp()) {
            m_flags |= ANIMOBJ_FAILED;
            Release();
        }
    }
    void OnLeave(AnimMatrix*, float) override { Release(); }

protected:
    CEffectModule(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CAnimModule(e, l, n)
    {
        m_state |= ANIMMOD_HAS_DRAW;
        ReadParams(this, &m_p, sizeof m_p);
    }
    virtual bool SetUp() = 0;
    virtual void Release() = 0;

    Params m_p;
};

// A spawning emitter over a pool of Particle, writing Record per particle (or per corner).
template <typename Params, typename Particle, typename Record>
class CParticleEmitter : public CEffectModule<Params> {
protected:
    using Base = CEffectModule<Params>;
    using Base::Base;
    ~CParticleEmitter() override { ReleaseCore(); }

    // A size curve needs two keys; fewer fail the module at creation.
    void CheckSizeKeys(bool on, const AnimKeyList* keys)
    {
        if (on) {
            m_sizeKeys.Check(this, keys, sizeof(ParticleSizeKey));
            if (m_sizeKeys.count < 2) {
                this->m_flags |= ANIMOBJ_FAILED;
            }
        }
    }
    // The opening of an update: false when broken or not set up.
    bool BeginUpdate(float dt)
    {
        if (this->IsFailed() || m_pool.records == nullptr) {
            return false;
        }
        m_step = dt;
        return true;
    }
    bool HasLiveParticles() const { return !this->IsFailed() && m_pool.live != nullptr; }

    // Cells, pool, records (perParticle each; optional ones may be missing) and the texture.
    template <typename Block>
    bool SetUpPool(const Block& b, int32_t direction, uint32_t perParticle, bool recordsNeeded)
    {
        if (!m_cells.Setup(b.cellsOn, b.columns, b.rows, b.firstCell, b.lastCell, direction, b.cellHold, b.cellLoop,
                           b.randomStart, this->GetResourceCount(), b.textureIndex)) {
            return false;
        }
        if (!m_pool.Alloc(b.poolSize)) {
            return false;
        }
        m_pBuffer = static_cast<Record*>(Anim_Alloc(static_cast<uint32_t>(b.poolSize) * perParticle * sizeof(Record)));
        if (recordsNeeded && m_pBuffer == nullptr) {
            return false;
        }
        AnimElementNode* node = this->m_pNode;
        if (node && (node->kind == 0 || node->kind == 8) && b.textureIndex >= 0) {
            m_pTexture = this->GetResource(static_cast<uint32_t>(b.textureIndex));
        }
        return m_pTexture != nullptr;
    }
    // The size curve (when on) and the colour keys.
    template <typename Block>
    bool SetUpLooks(const Block& b, bool sizeOn, bool quadColours)
    {
        if (sizeOn) {
            m_size.on = true;
            m_size.loop = b.sizeLoop == 1;
            if (!m_size.Setup(m_sizeKeys)) {
                return false;
            }
        }
        return m_colours.Setup(this, b.colourKeys, b.colourLoop, b.colourMode, quadColours);
    }
    void Release() override
    {
        ReleaseCore();
        ReleaseExtra();
    }
    // What a derived emitter holds besides (its destructor calls this too).
    virtual void ReleaseExtra() {}
    void ReleaseCore()
    {
        m_pool.Release();
        if (m_pBuffer) {
            Anim_Free(m_pBuffer);
        }
        m_pBuffer = nullptr;
        m_size.Release();
    }

    // A taken record becomes a live particle and counts towards the limit.
    void Commit(Particle* p)
    {
        m_pool.Push(p);
        ++m_clock.emitted;
    }
    void FollowCamera(bool on)
    {
        CAnimCamera* camera = Anim_GetCurrentCamera();
        if (on && camera) {
            CameraAxes(camera, &m_axisRight, &m_axisUp);
        }
    }
    // The sprite emitters' draw: the records of the last update as one batch.
    void DrawSprites(int32_t drawMode)
    {
        if (!QueueSpriteBatch(this, m_pTexture, m_pBuffer, m_count, drawMode, &m_batch)) {
            this->m_flags |= ANIMOBJ_FAILED;
        }
        m_step = 0.0f;
    }

    KeyTable m_sizeKeys;
    ParticleSize m_size;
    ParticleColours m_colours;
    ParticleCells m_cells;
    ParticlePool<Particle> m_pool;
    Record* m_pBuffer = nullptr;
    EmissionClock m_clock;
    float m_step = 0.0f;
    float m_scale[3] = {1, 1, 1};
    CAnimResource* m_pTexture = nullptr;
    AnimVec m_axisRight = {1, 0, 0};
    AnimVec m_axisUp = {0, 1, 0};
    int32_t m_count = 0; // records written by the last pass
    AnimQuadOpData m_batch = {nullptr, 0, 0, -1, 0};
};

} // namespace animmod
