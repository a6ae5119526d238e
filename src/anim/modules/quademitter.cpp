// quademitter.cpp -- the quad particle emitter (101): a pool of particles emitted on a schedule,
// simulated in the draw pass and handed to the node as one batch of textured, coloured quads
#include <cstddef>
#include <initializer_list>

#include "anim/core/layerroot.h"
#include "anim/core/spritequad.h"
#include "anim/draw/animvalue.h"
#include "anim/modules/internal/animators.h"
#include "anim/modules/internal/effectmodule.h"

using namespace animmod;

namespace {

// Parameter block: the orientation words, then the words every spawning emitter shares
// ("table" ranges draw from the noise table in order).
struct QuadEmitterParams {
    int32_t orientation;   // 0 facing the camera, 1 upright facing it, 2 fixed per particle
    float direction[3][2]; // 4: orientation direction x, y, z (min, max)
    EmitterBlock b;        // 28
};
// The parameter block is laid out by byte offset, so a member added or resized ahead of these must
// not move them.
static_assert(sizeof(QuadEmitterParams) == 264);
static_assert(offsetof(QuadEmitterParams, b) + offsetof(EmitterBlock, interval) == 112);
static_assert(offsetof(QuadEmitterParams, b) + offsetof(EmitterBlock, colourKeys) == 212);
static_assert(offsetof(QuadEmitterParams, b) + offsetof(EmitterBlock, randomStart) == 260);

// One pool slot. Spawn rewrites the whole record but carries poolIndex over, because that index
// ties the slot to its entry in m_pMatrices.
struct QuadParticle {
    // Four (x, y) pairs in strip order: top-left, bottom-left, top-right, bottom-right.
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

// OnUpdate emits and prepares the camera-facing rotation; OnDraw then moves, ages and writes the
// particles by the step held in m_step. An update has to come first for a draw to advance
// anything.
class CQuadParticleEmitter : public CParticleEmitter<QuadEmitterParams, QuadParticle, AnimDrawVertex> {
public:
    CQuadParticleEmitter(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CParticleEmitter(e, l, n)
    {
        // Stays the identity until an update finds a camera, so quads of orientation 0 are
        // unrotated until then.
        AnimMatrix_Identity(&m_billboard);
        m_batch = {nullptr, 0, 4, -1, 0};
        CheckSizeKeys(m_p.b.sizeOn == 1, m_p.b.sizeKeys);
    }
    // Called here because a virtual call made from the base destructor would no longer reach this
    // class's override.
    ~CQuadParticleEmitter() override { ReleaseExtra(); }

    void OnUpdate(AnimMatrix* matrix, float dt) override
    {
        if (!BeginUpdate(dt)) {
            return;
        }
        if (m_clock.Due(m_p.b.interval, dt)) {
            Emit(matrix, true);
        }
        CAnimCamera* camera = Anim_GetCurrentCamera();
        if (camera && m_p.orientation == 0) {
            AnimMatrix view;
            AnimCamera_CopyViewMatrix(camera, &view);
            AnimMatrix_ClearTranslation(&view, nullptr);
            // With the translation cleared, the transpose of the view rotation is its inverse,
            // which turns a quad in the XY plane towards the camera.
            AnimMatrix_TransposeRotation(&m_billboard, &view);
        }
        FollowCamera(m_p.b.rotation > 1);
        // Sweeping after the emission means a slot freed here is first usable in the next update.
        // With a pool of 2, interval 1 and life 2.5, the quads drawn per frame are 1, 2, 1, 0, 1,
        // 2.
        m_pool.Sweep();
    }

    void OnDraw(AnimMatrix* matrix, float) override
    {
        if (!HasLiveParticles()) {
            return;
        }
        if (m_pTexture == nullptr) {
            m_flags |= ANIMOBJ_FAILED;
            return;
        }
        CSpriteBase* node = m_pNode ? m_pNode->node : nullptr;
        if (Anim_GetCurrentRoot() && node && node->GetTexture()) {
            m_count = 0;
            // A particle that dies inside DrawStep stays linked until the next sweep, so reading
            // its next pointer afterwards is valid.
            for (QuadParticle* p = m_pool.live; p; p = p->next) {
                DrawStep(p, matrix, m_step);
            }
            if (m_pBuffer && m_count > 0) {
                // The batch is queued by address, so it is a member that outlives this call and
                // not a local.
                m_batch = {m_pBuffer, m_count, 4, -1, 0};
                node->m_drawMode = m_p.b.drawMode;
                if (m_pNode->kind == 8) {
                    static_cast<CSpriteQuad*>(node)->QueueDraw(0, &m_batch);
                }
            }
        }
        // The step is used up even when nothing could be simulated above. A second draw without an
        // update gets a step of 0 and writes the same vertices again.
        m_step = 0.0f;
    }

    // The batch handed to the node in the last draw (tests read it).
    const AnimQuadOpData& Batch() const { return m_batch; }

private:
    bool SetUp() override
    {
        // A missing vertex buffer draws nothing.
        if (!SetUpPool(m_p.b, m_p.b.direction, 4, false)) {
            return false;
        }
        const uint32_t n = static_cast<uint32_t>(m_p.b.poolSize);
        for (uint32_t i = 0; i < n; ++i) {
            m_pool.records[i].poolIndex = static_cast<int32_t>(i);
        }
        if (m_pNode && m_pNode->node) {
            m_pNode->node->SetTextureIndex(m_p.b.recordWord);
        }
        // One matrix per pool slot, needed only when particles keep an orientation of their own.
        if (m_p.orientation == 2) {
            m_pMatrices = static_cast<AnimMatrix*>(Anim_Alloc(n * sizeof(AnimMatrix)));
            if (m_pMatrices == nullptr) {
                return false;
            }
        }
        if (!SetUpLooks(m_p.b, m_p.b.sizeOn == 1, true)) {
            return false;
        }
        // Starting with a full timer makes the first update emit at once instead of waiting one
        // interval.
        m_clock.timer = m_p.b.interval;
        // Last, because Emit spawns particles and so needs the pool indices and orientation
        // matrices. The null matrix adds no node offset, and the timer is left full: a warm-up of
        // 5 at interval 1 gives five particles, and the first update adds the sixth.
        WarmUpParticles(m_p.b, &m_pool, m_size, [this] { Emit(nullptr, false); });
        return true;
    }

    void ReleaseExtra() override
    {
        // The runtime heap logs a null free: free only what is held.
        if (m_pMatrices) {
            Anim_Free(m_pMatrices);
        }
        m_pMatrices = nullptr;
    }

    // One emission; the limit is tested before each particle. A full pool ends it.
    void Emit(const AnimMatrix* matrix, bool resetTimer)
    {
        for (int32_t i = 0; i < m_p.b.perEmission && !m_clock.LimitReached(m_p.b); ++i) {
            // Particles that find no slot are not owed later: the timer is still reset below, so
            // the next try waits a whole interval.
            if (m_pool.free == nullptr) {
                break;
            }
            Spawn(matrix);
            if (resetTimer) {
                m_clock.timer = 0.0f;
            }
        }
        // Repeated after the loop for an emission that spawned nothing, because of a full pool, a
        // reached limit or a count of 0.
        if (resetTimer) {
            m_clock.timer = 0.0f;
        }
    }

    // Needs a free slot, which Emit checks. TableDraw takes values from the noise table in order,
    // so moving, adding or skipping a draw here changes the values that later draws receive.
    void Spawn(const AnimMatrix* matrix)
    {
        QuadParticle* p = m_pool.Take();
        if (m_p.orientation == 2 && m_pMatrices) {
            Orient(&m_pMatrices[p->poolIndex]);
        }
        AnimVec centre, pos;
        SpawnPoint(m_p.b, &centre, &pos);
        // World particles take the node's translation once, at birth. One emitted with the node at
        // x = 10 stays there when the node moves to 50, while a layer-space particle follows it.
        if (m_p.b.space == 1 && matrix) {
            pos.x += matrix->m[12];
            pos.y += matrix->m[13];
            pos.z += matrix->m[14];
        }
        *p = {{}, {}, {}, {pos.x, pos.y, pos.z, 0.0f}, 0, 0, m_p.b.life, 0, p->poolIndex, 0, 0, 0, nullptr, nullptr};
        // A mode other than 0 or 1 leaves the velocity at zero.
        if (m_p.b.velocityMode == 1) {
            RadialVelocity(pos, centre, m_p.b.speed[0] + AnimRand_Spread(m_p.b.speed[1] - m_p.b.speed[0]), p->velocity);
        } else if (m_p.b.velocityMode == 0) {
            for (int a = 0; a < 3; ++a) {
                p->velocity[a] = TableDraw(m_p.b.velocity[a]);
            }
        }
        for (int a = 0; a < 3; ++a) {
            p->acceleration[a] = TableDraw(m_p.b.acceleration[a]);
        }
        const float w = TableDraw(m_p.b.width);
        // Keeping the aspect scales the minimum height by the drawn width: minimums of 2 and 3
        // with a drawn width of 4 give a height of 6. It also takes one value fewer from the
        // table.
        const float h = m_p.b.keepAspect ? w / m_p.b.width[0] * m_p.b.height[0] : TableDraw(m_p.b.height);
        p->angle = Conv(TableDraw(m_p.b.angle));
        m_cells.Start(&p->cell, &p->holdTimer);
        const float corners[8] = {-w / 2, h / 2, -w / 2, -h / 2, w / 2, h / 2, w / 2, -h / 2};
        memcpy(p->corners, corners, sizeof corners);
        // Mode 1 turns the corners once, here, so DrawStep applies no further angle. The size
        // curve then scales the corners already turned.
        if (m_p.b.rotation == 1) {
            float s, c;
            AnimAngle_SinCos(&s, &c, p->angle);
            for (int i = 0; i < 4; ++i) {
                const float x = corners[2 * i], y = corners[2 * i + 1];
                p->corners[2 * i] = x * c - y * s;
                p->corners[2 * i + 1] = x * s + y * c;
            }
        }
        Commit(p);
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
        // The arccosine of c, built from the arctangent as a quarter turn plus atan(-c / sqrt(1 -
        // c * c)). At c = 1 the root would be zero, so the angle is set to 0 directly.
        const int32_t theta = c < 1.0f ? AddAngle(AnimAngle_Atan(-c / Anim_Sqrt(1.0f - c * c)), 16383) : 0;
        float s, k;
        AnimAngle_SinCos(&s, &k, theta / 2);
        const float len = AnimVec_Length(&axis);
        AnimQuat q = {0, 0, 0, 1};
        // The quaternion takes the sine and cosine of half the angle. A direction along +Z has a
        // zero cross product, so the identity stays and nothing is divided by zero.
        if (!(k < 0.0001f) && len > 0.0f) {
            q = {axis.x / len * s, axis.y / len * s, axis.z / len * s, k};
        }
        AnimQuat_ToMatrix(out, &q);
    }

    // Advances one particle by dt and appends its four vertices to the buffer. It moves first and
    // ages second, so a particle that dies in this step writes nothing.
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
                const AnimVec d = CameraViewDirection(camera), worldUp = {0, 1, 0};
                // The cross product with world up has no y part, so the quad turns only about the
                // vertical. A view along -Z gives (1, 0, 0), the same as the default without a
                // camera.
                AnimVec_Cross(&r, &d, &worldUp);
                AnimVec_Normalize(&r, nullptr);
            }
            // Corner 0 holds minus half the width, so sign 1 puts the first two corners on the
            // left and sign -1 the last two on the right.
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
        Integrate(p, dt);
        AnimMatrix m;
        // World particles already hold the node's translation from Spawn; applying the node matrix
        // as well would move them twice.
        if (m_p.b.space != 1 && node) {
            m = *node;
        } else {
            AnimMatrix_Identity(&m);
        }
        AnimMatrix_TranslateXYZ(&m, p->position[0], p->position[1], p->position[2], nullptr);
        if (m_p.b.rotation == 0) {
            AnimMatrix_RotateZ(&m, p->angle, nullptr);
        }
        if (m_p.orientation == 0) {
            AnimMatrix_Multiply(&m, &m, &m_billboard);
        } else if (m_p.orientation == 2 && m_pMatrices) {
            AnimMatrix_Multiply(&m, &m, &m_pMatrices[p->poolIndex]);
        }
        // Recomputed at each step because the velocity may have changed under acceleration.
        if (m_p.b.rotation > 1) {
            p->angle = AlignedAngle(p->velocity, m_axisRight, m_axisUp, m_p.b.rotation == 2);
            AnimMatrix_RotateZ(&m, p->angle, nullptr);
        }
        AgeParticle(m_p.b.deathRule, p, dt);
        if (p->dead) {
            return;
        }
        m_colours.StepTime(&p->colourTime, dt);
        const uint32_t colour = m_colours.Packed(p->colourTime, NodeColour(this));
        // Tested only now, so that particles still move, age and die without a vertex buffer.
        if (m_pBuffer == nullptr) {
            return;
        }
        // Spreads the cell's two u and two v values over the corners in the same strip order as
        // the positions.
        const float u[4] = {uv[0], uv[0], uv[2], uv[2]}, v[4] = {uv[1], uv[3], uv[1], uv[3]};
        for (int i = 0; i < 4; ++i) {
            AnimVec out;
            AnimMatrix_TransformPoint(&out, &m, &c[i]);
            m_pBuffer[m_count++] = {out.x, out.y, out.z, colour, u[i], v[i]};
        }
    }

    AnimMatrix* m_pMatrices = nullptr;
    AnimMatrix m_billboard;
};

} // namespace

CAnimModule* AnimQuadEmitter_Create(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n)
{
    return AnimModule_Make<CQuadParticleEmitter>(e, l, n, VqTag("MPBE"));
}
