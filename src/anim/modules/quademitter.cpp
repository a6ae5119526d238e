// quademitter.cpp -- the quad particle emitter (101): a pool of particles emitted on a schedule,
// simulated in the draw pass and handed to the node as one batch of textured, coloured quads
#include <cstddef>
#include <initializer_list>

#include "anim/core/layerroot.h"
#include "anim/core/spritequad.h"
#include "anim/draw/animvalue.h"
#include "anim/modules/internal/animators.h"
#include "anim/modules/internal/particlecore.h"

using namespace animmod;

namespace {

// Parameter block (offsets in bytes; "table" ranges draw from the noise table in order).
struct QuadEmitterParams {
    int32_t orientation;   // 0 facing the camera, 1 upright facing it, 2 fixed per particle
    float direction[3][2]; // 4: orientation direction x, y, z (min, max)
    int32_t shape;         // 28: 0 sphere volume, 1 sphere surface, 2 box volume, 3 box surface
    int32_t space;         // 32: 1 world
    float centre[3];       // 36
    int32_t cameraCentre;  // 48
    float radius;          // 52
    float box[3];          // 56
    float width[2];        // 68
    float height[2];       // 76
    int32_t keepAspect;    // 84
    int32_t sizeOn;        // 88
    const AnimKeyList* sizeKeys;
    int32_t sizeLoop;
    int32_t colourMode; // 100
    int32_t drawMode;
    int32_t poolSize;
    float interval; // 112
    int32_t perEmission;
    int32_t limitMode;
    float limit;
    float angle[2];       // 128
    int32_t rotation;     // 136: 0 by the angle when drawn, 1 corners turned at spawn, 2 and more follow motion
    int32_t velocityMode; // 140: 0 per-component ranges, 1 radial
    float velocity[3][2]; // 144
    float speed[2];       // 168
    float acceleration[3][2];
    int32_t deathRule; // 200
    float life;
    float warmUp;
    const AnimKeyList* colourKeys; // 212
    int32_t colourLoop;
    int32_t cellsOn; // 220
    int32_t textureIndex;
    int32_t nodeTextureIndex;
    float cellHold; // 232
    int32_t cellLoop;
    int32_t columns, rows; // 240
    int32_t firstCell, lastCell;
    int32_t direction2; // 256
    int32_t randomStart;
};
static_assert(sizeof(QuadEmitterParams) == 264);
static_assert(offsetof(QuadEmitterParams, shape) == 28 && offsetof(QuadEmitterParams, sizeKeys) == 92);
static_assert(offsetof(QuadEmitterParams, interval) == 112 && offsetof(QuadEmitterParams, rotation) == 136);
static_assert(offsetof(QuadEmitterParams, deathRule) == 200 && offsetof(QuadEmitterParams, colourKeys) == 212);
static_assert(offsetof(QuadEmitterParams, cellHold) == 232 && offsetof(QuadEmitterParams, randomStart) == 260);

struct QuadParticle {
    float corners[8];
    float acceleration[4];
    float velocity[4];
    float position[4];
    float sizeTime;
    float colourTime;
    float life;
    float holdTimer;
    int32_t poolIndex;
    int32_t cell;
    int32_t angle;
    int32_t dead;
    QuadParticle* prev;
    QuadParticle* next;
};

float TableDraw(const float range[2]) { return range[0] + AnimRandTable_NextFloat() * (range[1] - range[0]); }
void CubeVector(AnimVec* v)
{
    v->x = AnimRand_Spread(2.0f) - 1.0f;
    v->y = AnimRand_Spread(2.0f) - 1.0f;
    v->z = AnimRand_Spread(2.0f) - 1.0f;
}

class CQuadParticleEmitter : public CAnimModule {
public:
    CQuadParticleEmitter(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CAnimModule(e, l, n)
    {
        m_state |= ANIMMOD_HAS_DRAW;
        ReadParams(this, &m_p, sizeof m_p);
        AnimMatrix_Identity(&m_billboard);
        if (m_p.sizeOn == 1) {
            m_sizeKeys.Check(this, m_p.sizeKeys, sizeof(ParticleSizeKey));
            if (m_sizeKeys.count < 2) {
                m_flags |= ANIMOBJ_FAILED;
            }
        }
    }
    ~CQuadParticleEmitter() override { Release(); }

    void OnEnter(AnimMatrix*, float) override
    {
        if (IsFailed()) {
            return;
        }
        if (!SetUp()) {
            m_flags |= ANIMOBJ_FAILED;
            Release();
        }
    }
    void OnLeave(AnimMatrix*, float) override { Release(); }

    void OnUpdate(AnimMatrix* matrix, float dt) override
    {
        if (IsFailed() || m_pool == nullptr) {
            return;
        }
        m_step = dt;
        m_timer += dt;
        m_elapsed += dt;
        if (m_timer >= m_p.interval) {
            Emit(matrix, true);
        }
        CAnimCamera* camera = Anim_GetCurrentCamera();
        if (camera && m_p.orientation == 0) {
            AnimMatrix view;
            AnimCamera_CopyViewMatrix(camera, &view);
            AnimMatrix_ClearTranslation(&view, nullptr);
            AnimMatrix_TransposeRotation(&m_billboard, &view);
        }
        if (camera && m_p.rotation > 1) {
            const AnimVec d = ViewDirection(camera);
            const AnimVec worldUp = {0, 1, 0};
            AnimVec_Cross(&m_axisRight, &d, &worldUp);
            AnimVec_Normalize(&m_axisRight, nullptr);
            AnimVec_Cross(&m_axisUp, &m_axisRight, &d);
            AnimVec_Normalize(&m_axisUp, nullptr);
        }
        Sweep();
    }

    void OnDraw(AnimMatrix* matrix, float) override
    {
        if (IsFailed() || m_pLive == nullptr) {
            return;
        }
        if (m_pTexture == nullptr) {
            m_flags |= ANIMOBJ_FAILED;
            return;
        }
        CSpriteBase* node = m_pNode ? m_pNode->node : nullptr;
        if (Anim_GetCurrentRoot() && node && node->GetTexture()) {
            m_vertexCount = 0;
            for (QuadParticle* p = m_pLive; p; p = p->next) {
                DrawStep(p, matrix, m_step);
            }
            if (m_pBuffer && m_vertexCount > 0) {
                m_batch = {m_pBuffer, m_vertexCount, 4, -1, 0};
                node->m_drawMode = m_p.drawMode;
                if (m_pNode->kind == 8) {
                    static_cast<CSpriteQuad*>(node)->QueueDraw(0, &m_batch);
                }
            }
        }
        m_step = 0.0f;
    }

    // The batch handed to the node in the last draw (tests read it).
    const AnimQuadOpData& Batch() const { return m_batch; }

private:
    bool SetUp()
    {
        const uint32_t textures = GetResourceCount();
        if (!m_cells.Setup(m_p.cellsOn, m_p.columns, m_p.rows, m_p.firstCell, m_p.lastCell, m_p.direction2,
                           m_p.cellHold, m_p.cellLoop, m_p.randomStart, textures, m_p.textureIndex)) {
            return false;
        }
        if (m_p.poolSize <= 0 || m_p.poolSize > (1 << 16)) {
            return false;
        }
        const uint32_t n = static_cast<uint32_t>(m_p.poolSize);
        m_pool = static_cast<QuadParticle*>(Anim_Alloc(n * sizeof(QuadParticle)));
        if (m_pool == nullptr) {
            return false;
        }
        m_pBuffer = static_cast<AnimDrawVertex*>(Anim_Alloc(n * 4 * sizeof(AnimDrawVertex)));
        if (m_pNode && (m_pNode->kind == 0 || m_pNode->kind == 8) && m_p.textureIndex >= 0) {
            m_pTexture = GetResource(static_cast<uint32_t>(m_p.textureIndex));
        }
        if (m_pTexture == nullptr) {
            return false;
        }
        if (m_pNode && m_pNode->node) {
            m_pNode->node->SetTextureIndex(m_p.nodeTextureIndex);
        }
        if (m_p.orientation == 2) {
            m_pMatrices = static_cast<AnimMatrix*>(Anim_Alloc(n * sizeof(AnimMatrix)));
            if (m_pMatrices == nullptr) {
                return false;
            }
        }
        for (uint32_t i = 0; i < n; ++i) {
            m_pool[i] = {};
            m_pool[i].poolIndex = static_cast<int32_t>(i);
            m_pool[i].next = i + 1 < n ? &m_pool[i + 1] : nullptr;
        }
        m_pFree = m_pool;
        m_pLive = nullptr;
        if (m_p.sizeOn == 1) {
            m_size.on = true;
            m_size.loop = m_p.sizeLoop == 1;
            if (!m_size.Setup(m_sizeKeys)) {
                return false;
            }
        }
        if (!m_colours.Setup(this, m_p.colourKeys, m_p.colourLoop, m_p.colourMode, true)) {
            return false;
        }
        m_timer = m_p.interval;
        WarmUp();
        return true;
    }

    void Release()
    {
        // The runtime heap logs a null free: free only what is held.
        for (void* p : {static_cast<void*>(m_pool), static_cast<void*>(m_pBuffer), static_cast<void*>(m_pMatrices)}) {
            if (p) {
                Anim_Free(p);
            }
        }
        m_pool = nullptr;
        m_pBuffer = nullptr;
        m_pMatrices = nullptr;
        m_pLive = m_pFree = nullptr;
        m_size.Release();
    }

    bool LimitReached() const
    {
        if (m_p.limitMode == 1) {
            return m_emitted >= Anim_FloatToAngle(m_p.limit);
        }
        return m_p.limitMode == 2 && m_elapsed >= m_p.limit;
    }
    // One emission; the limit is tested before each particle. A full pool ends it.
    void Emit(const AnimMatrix* matrix, bool resetTimer)
    {
        for (int32_t i = 0; i < m_p.perEmission && !LimitReached(); ++i) {
            if (m_pFree == nullptr) {
                break;
            }
            Spawn(matrix);
            if (resetTimer) {
                m_timer = 0.0f;
            }
        }
        if (resetTimer) {
            m_timer = 0.0f;
        }
    }

    // Every interval: emit, advance each live particle by plain integration, sweep.
    void WarmUp()
    {
        const float step = m_p.interval;
        if (!(step > 0.0001f) || !(m_p.warmUp > 0.0001f)) {
            return;
        }
        float sum = 0.0f;
        for (int pass = 0; pass < kMaxWarmUpPasses && sum < m_p.warmUp; ++pass) {
            Emit(nullptr, false);
            for (QuadParticle* p = m_pLive; p; p = p->next) {
                if (p->dead) {
                    continue;
                }
                for (int a = 0; a < 3; ++a) {
                    p->velocity[a] += p->acceleration[a] * step;
                    p->position[a] += p->velocity[a] * step;
                }
                Age(p, step);
                if (m_size.on) {
                    p->sizeTime += step;
                    if (p->sizeTime >= m_size.total) {
                        p->sizeTime = m_size.loop ? p->sizeTime - m_size.total : m_size.total;
                    }
                }
                p->colourTime += step;
            }
            Sweep();
            sum += step;
        }
    }

    // The death rules: 0 life runs out, 1 too fast, 2 too slow.
    void Age(QuadParticle* p, float dt)
    {
        const AnimVec v = {p->velocity[0], p->velocity[1], p->velocity[2]};
        switch (m_p.deathRule) {
        case 0:
            p->life -= dt;
            p->dead = p->life <= 0.0f;
            break;
        case 1: p->dead = AnimVec_Length(&v) >= p->life; break;
        case 2: p->dead = AnimVec_Length(&v) <= p->life; break;
        default: break;
        }
    }

    void Sweep()
    {
        QuadParticle* p = m_pLive;
        while (p) {
            QuadParticle* next = p->next;
            if (p->dead) {
                if (p->prev) {
                    p->prev->next = next;
                } else {
                    m_pLive = next;
                }
                if (next) {
                    next->prev = p->prev;
                }
                p->prev = nullptr;
                p->next = m_pFree;
                m_pFree = p;
            }
            p = next;
        }
    }

    static AnimVec ViewDirection(CAnimCamera* camera)
    {
        AnimVec4 eye, target;
        AnimCamera_GetPosition(camera, &eye);
        AnimCamera_GetTarget(camera, &target);
        return {target.x - eye.x, target.y - eye.y, target.z - eye.z};
    }

    void Spawn(const AnimMatrix* matrix)
    {
        QuadParticle* p = m_pFree;
        m_pFree = p->next;
        if (m_pFree) {
            m_pFree->prev = nullptr;
        }
        if (m_p.orientation == 2 && m_pMatrices) {
            Orient(&m_pMatrices[p->poolIndex]);
        }
        AnimVec centre = {m_p.centre[0], m_p.centre[1], m_p.centre[2]};
        CAnimCamera* camera = Anim_GetCurrentCamera();
        if (m_p.cameraCentre && camera) {
            AnimVec d = ViewDirection(camera), r;
            AnimVec_Normalize(&d, nullptr);
            const AnimVec worldUp = {0, 1, 0};
            AnimVec_Cross(&r, &d, &worldUp);
            AnimVec_Normalize(&r, nullptr);
            AnimVec4 eye;
            AnimCamera_GetPosition(camera, &eye);
            centre = {eye.x + r.x * m_p.centre[0] - d.x * m_p.centre[2],
                      eye.y + r.y * m_p.centre[0] + m_p.centre[1] - d.y * m_p.centre[2],
                      eye.z + r.z * m_p.centre[0] - d.z * m_p.centre[2]};
        }
        AnimVec pos = centre;
        AnimVec dir;
        switch (m_p.shape) {
        case 1:
            CubeVector(&dir);
            AnimVec_Normalize(&dir, nullptr);
            pos = {centre.x + dir.x * m_p.radius, centre.y + dir.y * m_p.radius, centre.z + dir.z * m_p.radius};
            break;
        case 2: InBox(&pos, centre); break;
        case 3: {
            InBox(&pos, centre);
            const uint32_t face = AnimRand_Int(6);
            float* axis = face < 2 ? &pos.x : (face < 4 ? &pos.y : &pos.z);
            const float half = m_p.box[face / 2] / 2.0f;
            const float c = face < 2 ? centre.x : (face < 4 ? centre.y : centre.z);
            *axis = face % 2 == 0 ? c + half : c - half;
            break;
        }
        default: {
            const float r = AnimRand_Spread(m_p.radius);
            CubeVector(&dir);
            AnimVec_Normalize(&dir, nullptr);
            pos = {centre.x + dir.x * r, centre.y + dir.y * r, centre.z + dir.z * r};
            break;
        }
        }
        if (m_p.space == 1 && matrix) {
            pos.x += matrix->m[12];
            pos.y += matrix->m[13];
            pos.z += matrix->m[14];
        }
        *p = {{}, {}, {}, {pos.x, pos.y, pos.z, 0.0f}, 0, 0, m_p.life, 0, p->poolIndex, 0, 0, 0, nullptr, nullptr};
        if (m_p.velocityMode == 1) {
            const float speed = m_p.speed[0] + AnimRand_Spread(m_p.speed[1] - m_p.speed[0]);
            AnimVec d = {pos.x - centre.x, pos.y - centre.y, pos.z - centre.z};
            if (AnimVec_Length(&d) < 0.0001f) {
                CubeVector(&d);
            }
            AnimVec_Normalize(&d, nullptr);
            p->velocity[0] = d.x * speed;
            p->velocity[1] = d.y * speed;
            p->velocity[2] = d.z * speed;
        } else if (m_p.velocityMode == 0) {
            for (int a = 0; a < 3; ++a) {
                p->velocity[a] = TableDraw(m_p.velocity[a]);
            }
        }
        for (int a = 0; a < 3; ++a) {
            p->acceleration[a] = TableDraw(m_p.acceleration[a]);
        }
        const float w = TableDraw(m_p.width);
        const float h = m_p.keepAspect ? w / m_p.width[0] * m_p.height[0] : TableDraw(m_p.height);
        p->angle = Conv(TableDraw(m_p.angle));
        m_cells.Start(&p->cell, &p->holdTimer);
        const float corners[8] = {-w / 2, h / 2, -w / 2, -h / 2, w / 2, h / 2, w / 2, -h / 2};
        memcpy(p->corners, corners, sizeof corners);
        if (m_p.rotation == 1) {
            float s, c;
            AnimAngle_SinCos(&s, &c, p->angle);
            for (int i = 0; i < 4; ++i) {
                const float x = corners[2 * i], y = corners[2 * i + 1];
                p->corners[2 * i] = x * c - y * s;
                p->corners[2 * i + 1] = x * s + y * c;
            }
        }
        p->next = m_pLive;
        if (m_pLive) {
            m_pLive->prev = p;
        }
        m_pLive = p;
        ++m_emitted;
    }
    void InBox(AnimVec* pos, const AnimVec& centre) const
    {
        pos->x = centre.x + AnimRand_Spread(m_p.box[0]) - m_p.box[0] / 2.0f;
        pos->y = centre.y + AnimRand_Spread(m_p.box[1]) - m_p.box[1] / 2.0f;
        pos->z = centre.z + AnimRand_Spread(m_p.box[2]) - m_p.box[2] / 2.0f;
    }
    // The rotation turning +Z onto a drawn direction.
    void Orient(AnimMatrix* out) const
    {
        AnimVec d = {TableDraw(m_p.direction[0]), TableDraw(m_p.direction[1]), TableDraw(m_p.direction[2])};
        AnimVec_Normalize(&d, nullptr);
        const AnimVec z = {0, 0, 1};
        const float c = AnimVec_Dot(&d, &z);
        AnimVec axis;
        AnimVec_Cross(&axis, &z, &d);
        const int32_t theta = c < 1.0f ? AddAngle(AnimAngle_Atan(-c / Anim_Sqrt(1.0f - c * c)), 16383) : 0;
        float s, k;
        AnimAngle_SinCos(&s, &k, theta / 2);
        const float len = AnimVec_Length(&axis);
        AnimQuat q = {0, 0, 0, 1};
        if (!(k < 0.0001f) && len > 0.0f) {
            q = {axis.x / len * s, axis.y / len * s, axis.z / len * s, k};
        }
        AnimQuat_ToMatrix(out, &q);
    }

    void DrawStep(QuadParticle* p, const AnimMatrix* node, float dt)
    {
        if (p->dead) {
            return;
        }
        m_cells.Step(dt, &p->cell, &p->holdTimer);
        float uv[4];
        m_cells.Rect(p->cell, uv);
        float sx = 1.0f, sy = 1.0f;
        if (m_size.on) {
            m_size.StepTime(&p->sizeTime, dt);
            m_size.Scale(p->sizeTime, &sx, &sy);
        }
        AnimVec c[4];
        if (m_p.orientation == 1) {
            CAnimCamera* camera = Anim_GetCurrentCamera();
            AnimVec r = {1, 0, 0};
            if (camera) {
                const AnimVec d = ViewDirection(camera), worldUp = {0, 1, 0};
                AnimVec_Cross(&r, &d, &worldUp);
                AnimVec_Normalize(&r, nullptr);
            }
            const float k = p->corners[0] * sx;
            for (int i = 0; i < 4; ++i) {
                const float sign = i < 2 ? 1.0f : -1.0f;
                c[i] = {sign * r.x * k, p->corners[2 * i + 1] * sy, sign * r.z * k};
            }
        } else {
            for (int i = 0; i < 4; ++i) {
                c[i] = {p->corners[2 * i] * sx, p->corners[2 * i + 1] * sy, 0.0f};
            }
        }
        for (int a = 0; a < 3; ++a) {
            p->velocity[a] += p->acceleration[a] * dt;
            p->position[a] += p->velocity[a] * dt;
        }
        AnimMatrix m;
        if (m_p.space != 1 && node) {
            m = *node;
        } else {
            AnimMatrix_Identity(&m);
        }
        AnimMatrix_TranslateXYZ(&m, p->position[0], p->position[1], p->position[2], nullptr);
        if (m_p.rotation == 0) {
            AnimMatrix_RotateZ(&m, p->angle, nullptr);
        }
        if (m_p.orientation == 0) {
            AnimMatrix_Multiply(&m, &m, &m_billboard);
        } else if (m_p.orientation == 2 && m_pMatrices) {
            AnimMatrix_Multiply(&m, &m, &m_pMatrices[p->poolIndex]);
        }
        if (m_p.rotation > 1) {
            p->angle = AlignedAngle(p->velocity, m_axisRight, m_axisUp, m_p.rotation == 2);
            AnimMatrix_RotateZ(&m, p->angle, nullptr);
        }
        Age(p, dt);
        if (p->dead) {
            return;
        }
        m_colours.StepTime(&p->colourTime, dt);
        const float* nodeColour = m_pNode && m_pNode->node ? m_pNode->node->m_colour : m_pContext->colour;
        const uint32_t colour = m_colours.Packed(p->colourTime, nodeColour);
        if (m_pBuffer == nullptr) {
            return;
        }
        const float u[4] = {uv[0], uv[0], uv[2], uv[2]}, v[4] = {uv[1], uv[3], uv[1], uv[3]};
        for (int i = 0; i < 4; ++i) {
            AnimVec out;
            AnimMatrix_TransformPoint(&out, &m, &c[i]);
            m_pBuffer[m_vertexCount++] = {out.x, out.y, out.z, colour, u[i], v[i]};
        }
    }

    QuadEmitterParams m_p;
    KeyTable m_sizeKeys;
    ParticleSize m_size;
    ParticleColours m_colours;
    ParticleCells m_cells;
    QuadParticle* m_pool = nullptr;
    AnimDrawVertex* m_pBuffer = nullptr;
    AnimMatrix* m_pMatrices = nullptr;
    QuadParticle* m_pLive = nullptr;
    QuadParticle* m_pFree = nullptr;
    int32_t m_emitted = 0;
    float m_timer = 0.0f;
    float m_elapsed = 0.0f;
    float m_step = 0.0f;
    CAnimResource* m_pTexture = nullptr;
    AnimMatrix m_billboard;
    AnimVec m_axisRight = {1, 0, 0};
    AnimVec m_axisUp = {0, 1, 0};
    int32_t m_vertexCount = 0;
    AnimQuadOpData m_batch = {nullptr, 0, 4, -1, 0};
};

CAnimModule* CreateQuadEmitter(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n)
{
    return AnimModule_Make<CQuadParticleEmitter>(e, l, n, VqTag("MPBE"));
}

const AnimModuleFactory kFactories[] = {
    {CreateQuadEmitter, [] { return 101u; }},
};

} // namespace

const AnimModuleFactory* AnimParticleEmitters_GetFactories(uint32_t* count)
{
    *count = sizeof(kFactories) / sizeof(kFactories[0]);
    return kFactories;
}
