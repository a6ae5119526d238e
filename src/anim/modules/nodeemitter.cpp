// nodeemitter.cpp -- the node particle emitter (106): particles start along vectors fixed to nodes
// of the layer's model, follow a decaying share of their node's motion, are pushed towards the
// camera and fade at the end of their life; one sprite record each, handed as a sprite batch
#include <cstddef>
#include <initializer_list>

#include "anim/modules/internal/animators.h"
#include "anim/modules/internal/effectmodule.h"

using namespace animmod;

namespace {

// Spawns sprite particles at nodes of the layer's model and turns the live ones into sprite
// records on each update. OnUpdate has EmitEntry track each entry's node and spawn from it, then
// Step moves each live particle and appends its record to m_pBuffer, and the pool is swept last;
// OnDraw hands the records on. m_pTrack runs parallel to m_entries and carries node movement and
// camera offset from EmitEntry to Step, which finds its element through the particle's entry
// index. Since spawning comes before stepping, a new particle is stepped once in the update that
// creates it.
struct NodeEmitterParams {
    int32_t exactRadius; // 0: the start offset radius is drawn up to the entry's
    float decay[2];      // 4: follow decay per step
    float width[2];      // 12
    float height[2];     // 20
    int32_t keepAspect;  // 28
    int32_t sizeOn;      // 32
    const AnimKeyList* sizeKeys;
    int32_t sizeLoop;
    // At 1 a particle's colour time stays at 0, so it keeps the colour found there; other values
    // let the time run.
    int32_t colourMode; // 44
    int32_t drawMode;
    int32_t poolSize;
    float interval; // 56
    int32_t limitMode;
    float limit;
    float angle[2];       // 68
    int32_t aligned;      // 76: 0 off, 1 arc-cosine, more the table
    int32_t velocityMode; // 80: 0 per-component ranges, 1 radial (speed in the X range)
    float velocity[3][2]; // 84
    float acceleration[3][2];
    float ageFactor;               // 132: velocity factor per unit of age
    int32_t clampFactor;           // 136: the factor times age stays at -1 or more
    float life[2];                 // 140: a minimum below 0 never dies of age
    // Remaining life below which alpha falls in proportion; 0 turns fading off, because a particle
    // that reaches the test has life above 0.
    float fade;                    // 148
    float warmUp;                  // 152
    const AnimKeyList* colourKeys; // 156
    int32_t colourLoop;
    int32_t cellsOn; // 164
    int32_t textureIndex;
    // Copied unchanged into each sprite record.
    uint32_t recordWord;
    float cellHold; // 176
    int32_t cellLoop;
    int32_t columns, rows; // 184
    int32_t firstCell, lastCell;
    int32_t randomStart;        // 200
    const AnimKeyList* entries; // 204
};
// The offsets come out right only with 4-byte pointers: sizeOn at 32, sizeKeys at 36 and sizeLoop
// at 40 put colourMode at 44.
static_assert(sizeof(NodeEmitterParams) == 208);
static_assert(offsetof(NodeEmitterParams, fade) == 148 && offsetof(NodeEmitterParams, entries) == 204);

// One emission source. The vector is given in the node's own axes and turned by its matrix at each
// emission, so the line of particles turns with the node.
struct NodeEntry {
    int32_t part;
    float radius;
    float vector[3];
    // Shift of the drawn sprites along the line from node to camera; a negative value moves them
    // away from the camera.
    float cameraDistance;
    int32_t perEmission;
    // Exactly 1 turns the drawn velocity by the node's matrix; other values leave it in the axes
    // of the model's space. It has no effect on radial velocity.
    int32_t turnVelocity;
    int32_t turnAcceleration;
};
static_assert(sizeof(NodeEntry) == 36);

struct NodeParticle {
    float acceleration[4];
    float velocity[4];
    float position[4];
    float age;
    float sizeTime;
    float colourTime;
    // Time left, counted down only if the block's minimum life is 0 or more; otherwise the drawn
    // value just stays here.
    float life;
    float holdTimer;
    float width;
    float height;
    float decay;
    // Share of the node's movement the particle still takes on: 1 at spawn, lowered by decay after
    // each step that follows, never below 0.
    float weight;
    int32_t cell;
    // Index into both m_entries and m_pTrack.
    int32_t entry;
    int32_t angle;
    int32_t dead;
    // 0 until the first step is over, which keeps that step from adding node movement.
    int32_t following;
    NodeParticle* prev;
    NodeParticle* next;
};

// Entries a block may list; more fail set-up.
constexpr uint32_t kMaxEntries = 1024;

float Range(const float r[2]) { return AnimRand_Range(r[0], r[1]); }
AnimVec Turned(const AnimMatrix& m, const AnimVec& v, bool turn)
{
    if (!turn) {
        return v;
    }
    AnimVec out;
    AnimMatrix_TransformDirection(&out, &m, &v);
    return out;
}

class CNodeParticleEmitter : public CParticleEmitter<NodeEmitterParams, NodeParticle, ParticleSprite> {
public:
    CNodeParticleEmitter(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CParticleEmitter(e, l, n)
    {
        CheckSizeKeys(m_p.sizeOn == 1, m_p.sizeKeys);
        m_entries.Check(this, m_p.entries, sizeof(NodeEntry));
    }
    // ReleaseExtra has to be called here: once the base destructor runs, a virtual call no longer
    // reaches this class's override.
    ~CNodeParticleEmitter() override { ReleaseExtra(); }

    void OnUpdate(AnimMatrix* matrix, float dt) override
    {
        if (!BeginUpdate(dt)) {
            return;
        }
        AxisScale(matrix, m_scale);
        CSpriteBase* model = Model();
        if (model == nullptr) {
            m_flags |= ANIMOBJ_FAILED;
            return;
        }
        // The limit is tested once for the whole emission, so a batch can overshoot it: with a
        // limit of 10 and 3 particles per emission the count goes 3, 6, 9, 12 and then stops.
        const bool emit = m_clock.Due(m_p.interval, dt) && !m_clock.LimitReached(m_p.limitMode, m_p.limit);
        if (emit) {
            // The timer is cleared only when something is emitted; an emission held back by the
            // limit leaves it as it is.
            m_clock.timer = 0.0f;
        }
        // Entries are visited even when nothing is emitted, because particles already alive need
        // this update's node movement and camera offset.
        for (uint32_t j = 0; j < m_entries.count; ++j) {
            EmitEntry(model, j, emit, true);
        }
        // Set after the loop, so that in the first update no entry takes a movement from a prevPos
        // that was never filled.
        m_started = true;
        // Has to come before the steps, which read m_axisRight and m_axisUp to align the sprites.
        FollowCamera(m_p.aligned > 0);
        m_count = 0;
        for (NodeParticle* p = m_pool.live; p; p = p->next) {
            Step(p, m_step);
        }
        // Step only marks particles dead, which keeps the list intact while the loop walks it;
        // they are taken out here.
        m_pool.Sweep();
    }

    void OnDraw(AnimMatrix*, float) override
    {
        if (HasLiveParticles()) {
            DrawSprites(m_p.drawMode);
        }
    }

private:
    // The model whose nodes the entries name: the layer's attached object.
    CSpriteBase* Model() const { return m_layerArg ? m_layerArg->attach : nullptr; }

    // Prepares pool, tracks and looks, then runs the warm-up. Returning false gives up set-up; a
    // missing model does not, it merely skips the warm-up and is left for OnUpdate to report.
    bool SetUp() override
    {
        // The node emitter steps its cells forward only.
        if (m_entries.count > kMaxEntries || !SetUpPool(m_p, 0, 1, true)) {
            return false;
        }
        m_cells.mode = 0;
        // At least one element is allocated, so an empty entry list does not ask for 0 bytes and a
        // null result means failure.
        const uint32_t n = m_entries.count > 0 ? m_entries.count : 1;
        m_pTrack = static_cast<EntryTrack*>(Anim_Alloc(n * sizeof(EntryTrack)));
        if (m_pTrack == nullptr) {
            return false;
        }
        for (uint32_t j = 0; j < n; ++j) {
            m_pTrack[j] = {};
        }
        if (!SetUpLooks(m_p, m_p.sizeOn == 1, false)) {
            return false;
        }
        // A full interval is already on the clock, so the first update emits at once even with an
        // interval of 1000.
        m_clock.timer = m_p.interval;
        CSpriteBase* model = Model();
        if (model) {
            WarmUpParticles(
                m_p.interval, m_p.warmUp, &m_pool, m_size,
                [&] {
                    // Only limit mode 1 holds during warm-up; other modes are passed on as 0.
                    if (m_clock.LimitReached(1 == m_p.limitMode ? 1 : 0, m_p.limit)) {
                        return false;
                    }
                    for (uint32_t j = 0; j < m_entries.count; ++j) {
                        // With live false the tracks stay untouched, so nodes are sampled at their
                        // present pose and the first real update still starts without movement.
                        EmitEntry(model, j, true, false);
                    }
                    return true;
                },
                [&](NodeParticle* p, float dt) {
                    // The warm-up step given here only uses up life; velocity and node movement
                    // are not applied to the particle.
                    if (m_p.life[0] >= 0.0f) {
                        p->life -= dt;
                        p->dead = p->life <= 0.0f;
                    }
                });
        }
        return true;
    }

    // May run more than once, since the pointer is cleared after the free.
    void ReleaseExtra() override
    {
        if (m_pTrack) {
            Anim_Free(m_pTrack);
        }
        m_pTrack = nullptr;
    }

    // One entry's node: its camera offset and movement tracked (live), and, when emitting,
    // particles along its vector. The base matrix is the identity.
    void EmitEntry(CSpriteBase* model, uint32_t j, bool emit, bool live)
    {
        const NodeEntry& e = *m_entries.Key<NodeEntry>(j);
        AnimMatrix n;
        AnimMatrix_Identity(&n);
        model->GetPartMatrix(&n, e.part);
        const AnimVec u = {n.m[12], n.m[13], n.m[14]};
        EntryTrack& t = m_pTrack[j];
        if (live) {
            CAnimCamera* camera = Anim_GetCurrentCamera();
            const float d = e.cameraDistance;
            // A distance within 0.0001 of zero counts as none. Without a camera the previous
            // offset stays in force. With the eye at (0, 0, 10), the node at the origin and a
            // distance of 2, the offset is (0, 0, 2).
            if ((d > 0.0001f || d < -0.0001f) && camera) {
                AnimVec4 eye;
                AnimCamera_GetPosition(camera, &eye);
                AnimVec v = {eye.x - u.x, eye.y - u.y, eye.z - u.z};
                AnimVec_Normalize(&v, nullptr);
                t.camOffset = {v.x * d, v.y * d, v.z * d};
            }
            if (m_started) {
                t.delta = {u.x - t.prevPos.x, u.y - t.prevPos.y, u.z - t.prevPos.z};
            }
        }
        if (emit) {
            const AnimVec ev = Turned(n, {e.vector[0], e.vector[1], e.vector[2]}, true);
            // An emission is cut short when the pool runs out; the test also guarantees Spawn a
            // free particle to take.
            for (int32_t k = 0; k < e.perEmission && m_pool.free; ++k) {
                // Each particle draws its own share of the vector, which scatters a batch along it
                // instead of stacking it at one point.
                const float f = AnimRand_Spread(1.0f);
                Spawn({u.x + ev.x * f, u.y + ev.y * f, u.z + ev.z * f}, e, j, n);
            }
        }
        if (live) {
            // Stored last, as the movement above still needs the old position.
            t.prevPos = u;
        }
    }

    // Fills one particle around the point at. The caller must have seen a free particle in the
    // pool. Clearing the particle also clears its list links, so Commit comes at the end to enter
    // it among the live ones.
    void Spawn(const AnimVec& at, const NodeEntry& e, uint32_t j, const AnimMatrix& n)
    {
        NodeParticle* p = m_pool.Take();
        *p = {};
        AnimVec dir;
        CubeVector(&dir);
        AnimVec_Normalize(&dir, nullptr);
        const float r = m_p.exactRadius == 0 ? AnimRand_Spread(e.radius) : e.radius;
        const AnimVec pos = {at.x + dir.x * r, at.y + dir.y * r, at.z + dir.z * r};
        // Modes other than 0 and 1 leave the velocity at the zero set by the clearing.
        if (m_p.velocityMode == 1) {
            RadialVelocity(pos, at, Range(m_p.velocity[0]), p->velocity);
        } else if (m_p.velocityMode == 0) {
            const AnimVec v = Turned(n, {Range(m_p.velocity[0]), Range(m_p.velocity[1]), Range(m_p.velocity[2])},
                                     e.turnVelocity == 1);
            p->velocity[0] = v.x;
            p->velocity[1] = v.y;
            p->velocity[2] = v.z;
        }
        const AnimVec a =
            Turned(n, {Range(m_p.acceleration[0]), Range(m_p.acceleration[1]), Range(m_p.acceleration[2])},
                   e.turnAcceleration == 1);
        p->acceleration[0] = a.x;
        p->acceleration[1] = a.y;
        p->acceleration[2] = a.z;
        p->position[0] = pos.x;
        p->position[1] = pos.y;
        p->position[2] = pos.z;
        p->width = Range(m_p.width);
        // Keeping the aspect scales the minimum height by the drawn width: widths 2 to 4 and a
        // minimum height of 1 give 1.5 for a width of 3. The maximum height is then not used.
        p->height = m_p.keepAspect ? p->width / m_p.width[0] * m_p.height[0] : Range(m_p.height);
        p->angle = Conv(Range(m_p.angle));
        m_cells.Start(&p->cell, &p->holdTimer);
        p->weight = 1.0f;
        p->decay = Range(m_p.decay);
        p->life = Range(m_p.life);
        p->entry = static_cast<int32_t>(j);
        Commit(p);
    }

    // Ages, moves and draws one particle. A particle that dies here returns before it writes a
    // record, so it is not drawn in this update.
    void Step(NodeParticle* p, float dt)
    {
        if (p->dead) {
            return;
        }
        p->age += dt;
        if (m_p.life[0] >= 0.0f) {
            p->life -= dt;
            if (p->life <= 0.0f) {
                p->dead = 1;
                return;
            }
        }
        float uv[4], sx, sy;
        StepSpriteLook(m_cells, m_size, m_scale, p, dt, uv, &sx, &sy);
        float a = m_p.ageFactor * p->age;
        if (m_p.clampFactor == 1 && a < -1.0f) {
            a = -1.0f;
        }
        for (int i = 0; i < 3; ++i) {
            // The stored velocity never changes; age alters its effect. With a factor of -0.5 it
            // counts half at age 1 and nothing at age 2. At age 4 it would run backwards at full
            // speed, which the clamp prevents.
            p->position[i] += (p->velocity[i] * (1.0f + a) + p->acceleration[i] * p->age) * dt;
        }
        const EntryTrack& t = m_pTrack[p->entry];
        if (p->weight > 0.0001f) {
            // A new particle was placed at the node's current position, so adding the movement
            // that led there would count it twice. With decay 0.5 and a node moving 10 per update,
            // the next steps add 10, then 5, then nothing.
            if (p->following) {
                p->position[0] += t.delta.x * p->weight;
                p->position[1] += t.delta.y * p->weight;
                p->position[2] += t.delta.z * p->weight;
                p->weight = p->weight - p->decay > 0.0f ? p->weight - p->decay : 0.0f;
            }
        }
        p->following = 1;
        if (m_p.aligned > 0) {
            p->angle = AlignedAngle(p->velocity, m_axisRight, m_axisUp, m_p.aligned == 1);
        }
        if (m_p.colourMode != 1) {
            m_colours.StepTime(&p->colourTime, dt);
        }
        uint32_t colour = m_colours.Packed(p->colourTime, NodeColour(this));
        // Only particles that age fade: a life value of particles that never die is no time left.
        if (m_p.life[0] >= 0.0f && m_p.fade > p->life) {
            const uint32_t alpha =
                static_cast<uint32_t>(Anim_FloatToAngle(static_cast<float>(colour & 0xFFu) * p->life / m_p.fade));
            colour = (colour & ~0xFFu) | (alpha & 0xFFu);
        }
        // The camera offset goes into the record only; added to the stored position it would pile
        // up with each update.
        m_pBuffer[m_count++] = {p->position[0] + t.camOffset.x,
                                p->position[1] + t.camOffset.y,
                                p->position[2] + t.camOffset.z,
                                colour,
                                p->width * sx,
                                p->height * sy,
                                uv[0],
                                uv[1],
                                uv[2],
                                uv[3],
                                p->angle,
                                m_p.recordWord};
    }

    // Per entry: the node's position at the last update, its movement since, the camera offset.
    struct EntryTrack {
        AnimVec prevPos;
        AnimVec delta;
        AnimVec camOffset;
    };

    KeyTable m_entries;
    EntryTrack* m_pTrack = nullptr;
    bool m_started = false;
};

} // namespace

CAnimModule* AnimNodeEmitter_Create(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n)
{
    return AnimModule_Make<CNodeParticleEmitter>(e, l, n, VqTag("MPBN"));
}
