// particlecore.h -- what the particle emitters share: colour keys packed to vertex colours, the
// texture cell grid stepped per particle, the size curve, the velocity-aligned angle and the
// caps that keep hostile blocks from hanging a frame
#pragma once

#include <cstdint>

#include "anim/core/layerroot.h"
#include "anim/core/spritequad.h"
#include "anim/draw/animvalue.h"
#include "anim/modules/internal/modcommon.h"
#include "anim/scene/keycurve.h"

namespace animmod {

// Warm-up passes at most; a longer warm-up is cut short.
constexpr int kMaxWarmUpPasses = 4096;

struct ParticleColourKey {
    float duration;
    float rgba[4];
};
static_assert(sizeof(ParticleColourKey) == 20);
struct ParticleSizeKey {
    float duration;
    float x, y;
    float curve[5];
};
static_assert(sizeof(ParticleSizeKey) == 32);

// R << 24 | G << 16 | B << 8 | A, each channel x 255 truncated and masked to 8 bits.
inline uint32_t PackParticleColour(const float c[4])
{
    uint32_t out = 0;
    for (int i = 0; i < 4; ++i) {
        out = out << 8 | (static_cast<uint32_t>(Anim_FloatToAngle(c[i] * 255.0f)) & 0xFFu);
    }
    return out;
}
inline void UnpackParticleColour(uint32_t packed, float out[4])
{
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<float>((packed >> (24 - 8 * i)) & 0xFFu) * 0.003921569f;
    }
}

// Colour keys: a time through the key durations, blended per channel, combined with the node's
// colour by the block's mode.
struct ParticleColours {
    KeyTable keys;
    float total = 0.0f;
    bool loop = false;
    int32_t mode = 0;
    float first[4] = {1, 1, 1, 1}; // key 0 as the emitter reads it

    // False (the module fails) for an empty list or a negative duration.
    bool Setup(const CAnimModule* m, const AnimKeyList* list, int32_t loops, int32_t colourMode, bool quantiseFirst)
    {
        keys.Check(m, list, sizeof(ParticleColourKey));
        loop = loops != 0;
        mode = colourMode;
        if (keys.count == 0) {
            return false;
        }
        total = 0.0f;
        for (uint32_t i = 0; i < keys.count; ++i) {
            const float d = keys.Key<ParticleColourKey>(i)->duration;
            if (d < 0.0f) {
                return false;
            }
            total += d;
        }
        memcpy(first, keys.Key<ParticleColourKey>(0)->rgba, sizeof first);
        if (quantiseFirst) {
            UnpackParticleColour(PackParticleColour(first), first);
        }
        return true;
    }
    const float* Rgba(uint32_t i) const { return i == 0 ? first : keys.Key<ParticleColourKey>(i)->rgba; }
    void StepTime(float* t, float dt) const
    {
        *t += dt;
        if (loop && total > 0.0001f) {
            if (*t >= total) {
                *t = Anim_Fmod(*t, total);
            }
        } else if (*t > total) {
            *t = total;
        }
    }
    void KeyColour(float t, float out[4]) const
    {
        if (keys.count == 1 || total < 0.0001f) {
            memcpy(out, first, 4 * sizeof(float));
            return;
        }
        for (uint32_t i = 0; i + 1 < keys.count; ++i) {
            const float d = keys.Key<ParticleColourKey>(i + 1)->duration;
            if (t < d) {
                const float *a = Rgba(i), *b = Rgba(i + 1);
                for (int c = 0; c < 4; ++c) {
                    out[c] = a[c] + (b[c] - a[c]) * (t / d);
                }
                return;
            }
            t -= d;
        }
        memcpy(out, Rgba(keys.count - 1), 4 * sizeof(float));
    }
    // Modes: 0 the keys, 1 the node, 2 keys + node, 3 keys x node (node channels quantised).
    uint32_t Packed(float t, const float node[4]) const
    {
        float c[4];
        if (mode == 1) {
            return PackParticleColour(node);
        }
        KeyColour(t, c);
        if (mode == 2 || mode == 3) {
            for (int i = 0; i < 4; ++i) {
                const float q = static_cast<float>(static_cast<uint32_t>(Anim_FloatToAngle(node[i] * 255.0f)) & 0xFFu) *
                                0.003921569f;
                c[i] = mode == 2 ? c[i] + q : c[i] * q;
                c[i] = c[i] > 1.0f ? 1.0f : c[i];
            }
        }
        return PackParticleColour(c);
    }
};

// The texture cell grid: a cell index and hold timer per particle, stepped by the direction mode.
struct ParticleCells {
    bool on = false;
    int32_t columns = 1, rows = 1, cells = 1;
    int32_t first = 0, last = 0, mode = 0;
    float hold = 0.0f;
    bool loop = false, randomStart = false;
    float invColumns = 1.0f, invRows = 1.0f;

    // False (the module fails) for a grid the texture table or the cell range cannot carry.
    bool Setup(int32_t enable, int32_t blockColumns, int32_t blockRows, int32_t firstCell, int32_t lastCell,
               int32_t direction, float holdTime, int32_t loops, int32_t random, uint32_t textureCount,
               int32_t textureIndex)
    {
        on = enable == 1;
        hold = holdTime;
        loop = loops != 0;
        randomStart = random != 0;
        first = firstCell;
        last = lastCell;
        if (!on) {
            return true;
        }
        columns = blockColumns > 0 ? blockColumns : 1;
        rows = blockRows > 0 ? blockRows : columns;
        const int64_t n = int64_t{columns} * rows;
        if (n > (1 << 20) || textureCount == 0 || textureIndex < 0 ||
            static_cast<uint32_t>(textureIndex) >= textureCount || first < 0 || first >= n || last < 0 || last >= n) {
            return false;
        }
        cells = static_cast<int32_t>(n);
        mode = direction == 1 ? (first < last ? 2 : 3) : (first < last ? 0 : 1);
        invColumns = 1.0f / static_cast<float>(columns);
        invRows = 1.0f / static_cast<float>(rows);
        return true;
    }
    void Start(int32_t* cell, float* timer) const
    {
        if (!randomStart) {
            *cell = on ? first : 0;
            *timer = hold;
            return;
        }
        *timer = AnimRand_Spread(hold);
        if (!on) {
            *cell = 0;
            return;
        }
        auto pick = [](int64_t n) { return n > 0 ? static_cast<int64_t>(AnimRand_Int(static_cast<uint32_t>(n))) : 0; };
        int64_t c = first;
        switch (mode) {
        case 0: c = first + pick(int64_t{last} - first + 1); break;
        case 1: c = first + pick(int64_t{last} + cells - first + 1); break;
        case 2: c = last + pick(int64_t{first} + cells - last + 1); break;
        default: c = last + pick(int64_t{first} - last + 1); break;
        }
        if ((mode == 1 || mode == 2) && c >= cells) {
            c -= cells;
        }
        *cell = static_cast<int32_t>(c < 0 || c >= cells ? first : c);
    }
    void Step(float dt, int32_t* cell, float* timer) const
    {
        if (dt < *timer) {
            *timer -= dt;
            return;
        }
        *timer = hold;
        if (!on) {
            return;
        }
        int32_t c = *cell;
        switch (mode) {
        case 0: c = (c + 1 > last || c + 1 >= cells) ? (loop ? first : c) : c + 1; break;
        case 1:
            c = c + 1 >= cells ? 0 : c + 1;
            if (c == last + 1) {
                c = loop ? first : last;
            }
            break;
        case 2:
            c = c - 1 < 0 ? cells - 1 : c - 1;
            if (c == last - 1) {
                c = loop ? first : last;
            }
            break;
        default: c = c - 1 < last ? (loop ? first : c) : c - 1; break;
        }
        *cell = c;
    }
    // uMin, vMin, uMax, vMax of a cell; the whole texture with the grid off.
    void Rect(int32_t cell, float out[4]) const
    {
        if (!on || cell < 0 || cell >= cells) {
            out[0] = out[1] = 0.0f;
            out[2] = out[3] = 1.0f;
            return;
        }
        out[0] = static_cast<float>(cell % columns) * invColumns;
        out[1] = static_cast<float>(cell / columns) * invRows;
        out[2] = out[0] + invColumns;
        out[3] = out[1] + invRows;
    }
};

// The size curve: two keys as straight slopes, more through the key curve.
struct ParticleSize {
    bool on = false, loop = false, linear = false;
    float total = 0.0f, x0 = 1.0f, y0 = 1.0f, slopeX = 0.0f, slopeY = 0.0f;
    AnimKeyCurveBody curve;

    ~ParticleSize() { KeyCurve_Release(&curve); }
    void Release()
    {
        KeyCurve_Release(&curve);
        curve = {};
    }
    // A curve key array that cannot be made fails the module; the caller checked the count.
    bool Setup(const KeyTable& keys)
    {
        if (keys.count == 2) {
            const auto *a = keys.Key<ParticleSizeKey>(0), *b = keys.Key<ParticleSizeKey>(1);
            linear = true;
            total = a->duration + b->duration;
            x0 = a->x;
            y0 = a->y;
            // A second key of no duration: the size jumps to it.
            slopeX = b->duration != 0.0f ? (b->x - a->x) / b->duration : 0.0f;
            slopeY = b->duration != 0.0f ? (b->y - a->y) / b->duration : 0.0f;
            if (b->duration == 0.0f) {
                x0 = b->x;
                y0 = b->y;
            }
            return true;
        }
        auto* k = static_cast<AnimCurveKey*>(Anim_Alloc(keys.count * sizeof(AnimCurveKey)));
        if (k == nullptr) {
            return false;
        }
        float time = 0.0f;
        for (uint32_t i = 0; i < keys.count; ++i) {
            const auto* s = keys.Key<ParticleSizeKey>(i);
            time += Duration(s->duration);
            AnimCurveKey_Set(&k[i], time, s->x, s->y, 0.0f, s->curve[0], s->curve[1], s->curve[2], s->curve[3],
                             s->curve[4]);
        }
        total = time;
        const bool made = KeyCurve_SetKeys(&curve, k, static_cast<int32_t>(keys.count)) != 0;
        Anim_Free(k);
        return made;
    }
    void StepTime(float* t, float dt) const
    {
        *t += dt;
        if (*t > total) {
            *t = loop ? 0.0f : total;
        }
    }
    void Scale(float t, float* sx, float* sy) const
    {
        if (linear) {
            *sx = x0 + slopeX * t;
            *sy = y0 + slopeY * t;
            return;
        }
        float z = 0.0f;
        KeyCurve_EvaluateXYZ(&curve, sx, sy, &z, t);
    }
};

// The block words the quad and point emitters share (the quad emitter's from +28, the point
// emitter's from +0); "range" pairs are (min, max).
struct EmitterBlock {
    int32_t shape;        // 0 sphere volume, 1 sphere surface, 2 box volume, 3 box surface
    int32_t space;        // quad 1 world; point 1 world, 2 layer with turned velocity, 3 both
    float centre[3];      //
    int32_t cameraCentre; // the centre is placed relative to the camera
    float radius;
    float box[3];
    float width[2];
    float height[2];
    int32_t keepAspect;
    int32_t sizeOn;
    const AnimKeyList* sizeKeys;
    int32_t sizeLoop;
    int32_t colourMode;
    int32_t drawMode;
    int32_t poolSize;
    float interval;
    int32_t perEmission;
    int32_t limitMode; // 1 count, 2 duration
    float limit;
    float angle[2];
    int32_t rotation;     // quad: 0 angle at draw, 1 corners turned, 2+ aligned; point: 0 off, 1 acos, 2+ table
    int32_t velocityMode; // 0 per-component ranges, 1 radial
    float velocity[3][2];
    float speed[2];
    float acceleration[3][2];
    int32_t deathRule; // 0 life, 1 fast, 2 slow
    float life;
    float warmUp;
    const AnimKeyList* colourKeys;
    int32_t colourLoop;
    int32_t cellsOn;
    int32_t textureIndex;
    int32_t recordWord; // quad: the node's texture index; point: copied into every sprite record
    float cellHold;
    int32_t cellLoop;
    int32_t columns, rows;
    int32_t firstCell, lastCell;
    int32_t direction;
    int32_t randomStart;
};
static_assert(sizeof(EmitterBlock) == 236);

// The sprite record the sprite emitters hand their node (batch kind 1).
struct ParticleSprite {
    float x, y, z;
    uint32_t colour;
    float width, height;
    float uMin, vMin, uMax, vMax;
    int32_t angle;
    uint32_t word;
};
static_assert(sizeof(ParticleSprite) == 48);

// Pool sizes beyond this fail set-up.
constexpr int32_t kMaxPool = 1 << 16;

// A fixed pool of particle records: a free list in array order, a live list newest first.
template <typename P>
struct ParticlePool {
    P* records = nullptr;
    P* live = nullptr;
    P* free = nullptr;

    bool Alloc(int32_t n)
    {
        if (n <= 0 || n > kMaxPool) {
            return false;
        }
        records = static_cast<P*>(Anim_Alloc(static_cast<uint32_t>(n) * sizeof(P)));
        if (records == nullptr) {
            return false;
        }
        for (int32_t i = 0; i < n; ++i) {
            records[i] = {};
            records[i].next = i + 1 < n ? &records[i + 1] : nullptr;
        }
        free = records;
        live = nullptr;
        return true;
    }
    // The free head, or null with a full pool.
    P* Take()
    {
        P* p = free;
        if (p) {
            free = p->next;
            if (free) {
                free->prev = nullptr;
            }
        }
        return p;
    }
    void Push(P* p)
    {
        p->prev = nullptr;
        p->next = live;
        if (live) {
            live->prev = p;
        }
        live = p;
    }
    void Sweep()
    {
        P* p = live;
        while (p) {
            P* next = p->next;
            if (p->dead) {
                if (p->prev) {
                    p->prev->next = next;
                } else {
                    live = next;
                }
                if (next) {
                    next->prev = p->prev;
                }
                p->prev = nullptr;
                p->next = free;
                free = p;
            }
            p = next;
        }
    }
    void Release()
    {
        // The runtime heap logs a null free: free only what is held.
        if (records) {
            Anim_Free(records);
        }
        records = live = free = nullptr;
    }
};

// The emission schedule and its limit.
struct EmissionClock {
    int32_t emitted = 0;
    float timer = 0.0f;
    float elapsed = 0.0f;

    // Mode 1: a count (the value truncated); 2: a duration; others no limit.
    bool LimitReached(int32_t mode, float limit) const
    {
        if (mode == 1) {
            return emitted >= Anim_FloatToAngle(limit);
        }
        return mode == 2 && elapsed >= limit;
    }
    bool LimitReached(const EmitterBlock& b) const { return LimitReached(b.limitMode, b.limit); }
    // One update's clock: true when an emission is due (the caller restarts the timer).
    bool Due(float interval, float dt)
    {
        timer += dt;
        elapsed += dt;
        return timer >= interval;
    }
};

// The death rules: 0 life runs out, 1 too fast, 2 too slow.
template <typename P>
void AgeParticle(int32_t rule, P* p, float dt)
{
    const AnimVec v = {p->velocity[0], p->velocity[1], p->velocity[2]};
    switch (rule) {
    case 0:
        p->life -= dt;
        p->dead = p->life <= 0.0f;
        break;
    case 1: p->dead = AnimVec_Length(&v) >= p->life; break;
    case 2: p->dead = AnimVec_Length(&v) <= p->life; break;
    default: break;
    }
}
template <typename P>
void Integrate(P* p, float dt)
{
    for (int a = 0; a < 3; ++a) {
        p->velocity[a] += p->acceleration[a] * dt;
        p->position[a] += p->velocity[a] * dt;
    }
}

// Every interval: emit (false ends the warm-up), advance each live particle by plain
// integration, age it, sweep.
template <typename P, typename EmitFn, typename AgeFn>
void WarmUpParticles(float step, float warmUp, ParticlePool<P>* pool, const ParticleSize& size, EmitFn emit, AgeFn age)
{
    if (!(step > 0.0001f) || !(warmUp > 0.0001f)) {
        return;
    }
    float sum = 0.0f;
    for (int pass = 0; pass < kMaxWarmUpPasses && sum < warmUp; ++pass) {
        if (!emit()) {
            return;
        }
        for (P* p = pool->live; p; p = p->next) {
            if (p->dead) {
                continue;
            }
            Integrate(p, step);
            age(p, step);
            if (size.on) {
                p->sizeTime += step;
                if (p->sizeTime >= size.total) {
                    p->sizeTime = size.loop ? p->sizeTime - size.total : size.total;
                }
            }
            p->colourTime += step;
        }
        pool->Sweep();
        sum += step;
    }
}

inline AnimVec CameraViewDirection(CAnimCamera* camera)
{
    AnimVec4 eye, target;
    AnimCamera_GetPosition(camera, &eye);
    AnimCamera_GetTarget(camera, &target);
    return {target.x - eye.x, target.y - eye.y, target.z - eye.z};
}
// The camera basis the aligned angle reads: right = D x up, up = right x D.
inline void CameraAxes(CAnimCamera* camera, AnimVec* right, AnimVec* up)
{
    const AnimVec d = CameraViewDirection(camera);
    const AnimVec worldUp = {0, 1, 0};
    AnimVec_Cross(right, &d, &worldUp);
    AnimVec_Normalize(right, nullptr);
    AnimVec_Cross(up, right, &d);
    AnimVec_Normalize(up, nullptr);
}
// Three system draws of -1 ... 1.
inline void CubeVector(AnimVec* v)
{
    v->x = AnimRand_Spread(2.0f) - 1.0f;
    v->y = AnimRand_Spread(2.0f) - 1.0f;
    v->z = AnimRand_Spread(2.0f) - 1.0f;
}
// The emission centre (camera-relative when asked) and a start point by the block's shape.
struct SpawnShape {
    int32_t shape; // 1 sphere surface, 2 box volume, 3 box surface, others sphere volume
    const float* centre;
    int32_t cameraCentre; // centre = right, up and back distances from the camera
    float radius;
    const float* box;
};
inline void SpawnPoint(const SpawnShape& b, AnimVec* centreOut, AnimVec* posOut)
{
    AnimVec centre = {b.centre[0], b.centre[1], b.centre[2]};
    CAnimCamera* camera = Anim_GetCurrentCamera();
    if (b.cameraCentre && camera) {
        AnimVec d = CameraViewDirection(camera), r;
        AnimVec_Normalize(&d, nullptr);
        const AnimVec worldUp = {0, 1, 0};
        AnimVec_Cross(&r, &d, &worldUp);
        AnimVec_Normalize(&r, nullptr);
        AnimVec4 eye;
        AnimCamera_GetPosition(camera, &eye);
        centre = {eye.x + r.x * b.centre[0] - d.x * b.centre[2],
                  eye.y + r.y * b.centre[0] + b.centre[1] - d.y * b.centre[2],
                  eye.z + r.z * b.centre[0] - d.z * b.centre[2]};
    }
    auto inBox = [&](AnimVec* pos) {
        pos->x = centre.x + AnimRand_Spread(b.box[0]) - b.box[0] / 2.0f;
        pos->y = centre.y + AnimRand_Spread(b.box[1]) - b.box[1] / 2.0f;
        pos->z = centre.z + AnimRand_Spread(b.box[2]) - b.box[2] / 2.0f;
    };
    AnimVec pos = centre;
    AnimVec dir;
    switch (b.shape) {
    case 1:
        CubeVector(&dir);
        AnimVec_Normalize(&dir, nullptr);
        pos = {centre.x + dir.x * b.radius, centre.y + dir.y * b.radius, centre.z + dir.z * b.radius};
        break;
    case 2: inBox(&pos); break;
    case 3: {
        inBox(&pos);
        const uint32_t face = AnimRand_Int(6);
        float* axis = face < 2 ? &pos.x : (face < 4 ? &pos.y : &pos.z);
        const float half = b.box[face / 2] / 2.0f;
        const float c = face < 2 ? centre.x : (face < 4 ? centre.y : centre.z);
        *axis = face % 2 == 0 ? c + half : c - half;
        break;
    }
    default: {
        const float r = AnimRand_Spread(b.radius);
        CubeVector(&dir);
        AnimVec_Normalize(&dir, nullptr);
        pos = {centre.x + dir.x * r, centre.y + dir.y * r, centre.z + dir.z * r};
        break;
    }
    }
    *centreOut = centre;
    *posOut = pos;
}
inline void SpawnPoint(const EmitterBlock& b, AnimVec* centreOut, AnimVec* posOut)
{
    SpawnPoint({b.shape, b.centre, b.cameraCentre, b.radius, b.box}, centreOut, posOut);
}
// The radial velocity: away from the centre, a random direction at the centre itself.
inline void RadialVelocity(const AnimVec& pos, const AnimVec& centre, float speed, float out[3])
{
    AnimVec d = {pos.x - centre.x, pos.y - centre.y, pos.z - centre.z};
    if (AnimVec_Length(&d) < 0.0001f) {
        CubeVector(&d);
    }
    AnimVec_Normalize(&d, nullptr);
    out[0] = d.x * speed;
    out[1] = d.y * speed;
    out[2] = d.z * speed;
}
// The lengths of a matrix's three axis rows (1, 1, 1 without one).
inline void AxisScale(const AnimMatrix* m, float out[3])
{
    for (int r = 0; r < 3; ++r) {
        if (m == nullptr) {
            out[r] = 1.0f;
            continue;
        }
        const AnimVec v = {m->m[4 * r], m->m[4 * r + 1], m->m[4 * r + 2]};
        out[r] = AnimVec_Length(&v);
    }
}

template <typename P, typename EmitFn>
void WarmUpParticles(const EmitterBlock& b, ParticlePool<P>* pool, const ParticleSize& size, EmitFn emit)
{
    WarmUpParticles(
        b.interval, b.warmUp, pool, size,
        [&] {
            emit();
            return true;
        },
        [&](P* p, float dt) { AgeParticle(b.deathRule, p, dt); });
}

// A sprite particle's step of its cell and size: the cell rectangle and the scale (times the
// layer's axis scale).
template <typename P>
void StepSpriteLook(const ParticleCells& cells, const ParticleSize& size, const float scale[3], P* p, float dt,
                    float uv[4], float* sx, float* sy)
{
    cells.Step(dt, &p->cell, &p->holdTimer);
    cells.Rect(p->cell, uv);
    *sx = *sy = 1.0f;
    if (size.on) {
        size.StepTime(&p->sizeTime, dt);
        size.Scale(p->sizeTime, sx, sy);
    }
    *sx *= scale[0];
    *sy *= scale[1];
}

// The on-screen direction of motion as an angle: arc-cosine, or the table's approximation.
inline int32_t AlignedAngle(const float velocity[3], const AnimVec& right, const AnimVec& up, bool arcCosine)
{
    const AnimVec v = {velocity[0], velocity[1], velocity[2]};
    const float a = AnimVec_Dot(&v, &right), b = AnimVec_Dot(&v, &up);
    AnimVec p = {a, b, 0.0f};
    AnimVec_Normalize(&p, nullptr);
    const float c = a > 0.0f ? -p.y : p.y;
    if (arcCosine) {
        return AnimAngle_Acos(c);
    }
    struct Row {
        float above;
        float same, other;
    };
    static const Row kTable[] = {
        {0.9f, 16384, 16384}, {0.8f, 15000, 21500}, {0.6f, 14200, 27000}, {0.4f, 15000, 23500}, {0.2f, 15600, 20000}};
    const float e = c < 0.0f ? -c : c;
    float k = 16384.0f;
    for (const Row& r : kTable) {
        if (e > r.above) {
            k = a * b > 0.0f ? r.same : r.other;
            break;
        }
    }
    return Anim_FloatToAngle((1.0f - c) * k);
}

// The particle record of the sprite emitters that simulate by plain integration.
struct SpriteParticle {
    float acceleration[4];
    float velocity[4];
    float position[4];
    float sizeTime;
    float colourTime;
    float life;
    float holdTimer;
    float width;
    float height;
    int32_t cell;
    int32_t angle;
    int32_t dead;
    SpriteParticle* prev;
    SpriteParticle* next;
};

// A noise-table draw over a (min, max) range.
inline float TableDraw(const float range[2]) { return range[0] + AnimRandTable_NextFloat() * (range[1] - range[0]); }

// What a sprite particle's step reads.
struct SpriteRules {
    const ParticleCells* cells;
    const ParticleSize* size;
    const ParticleColours* colours;
    const float* scale;
    int32_t deathRule;
    int32_t aligned; // 0 off, 1 arc-cosine, more the table
    AnimVec right, up;
    uint32_t word;
};
// One step of a sprite particle: cells, size, plain integration, aligned angle, death rule,
// colour, and its record (centre through m when given). False when it is or became dead.
inline bool StepSprite(const SpriteRules& r, SpriteParticle* p, float dt, const float node[4], const AnimMatrix* m,
                       ParticleSprite* out)
{
    if (p->dead) {
        return false;
    }
    float uv[4], sx, sy;
    StepSpriteLook(*r.cells, *r.size, r.scale, p, dt, uv, &sx, &sy);
    Integrate(p, dt);
    if (r.aligned > 0) {
        p->angle = AlignedAngle(p->velocity, r.right, r.up, r.aligned == 1);
    }
    AgeParticle(r.deathRule, p, dt);
    if (p->dead) {
        return false;
    }
    if (r.colours->mode != 1) {
        r.colours->StepTime(&p->colourTime, dt);
    }
    const uint32_t colour = r.colours->Packed(p->colourTime, node);
    AnimVec centre = {p->position[0], p->position[1], p->position[2]};
    if (m) {
        const AnimVec local = centre;
        AnimMatrix_TransformPoint(&centre, m, &local);
    }
    *out = {centre.x, centre.y, centre.z, colour, p->width * sx, p->height * sy,
            uv[0],    uv[1],    uv[2],    uv[3],  p->angle,      r.word};
    return true;
}

// The sprite emitters' draw: the records of the last update handed to a quad node as a sprite
// batch (kind 1), drawn without the node matrix. False when the module has no texture (it fails).
inline bool QueueSpriteBatch(CAnimModule* m, const CAnimResource* texture, const ParticleSprite* records, int32_t count,
                             int32_t drawMode, AnimQuadOpData* batch)
{
    if (texture == nullptr) {
        return false;
    }
    CSpriteBase* node = m->m_pNode ? m->m_pNode->node : nullptr;
    if (node == nullptr || records == nullptr) {
        return true;
    }
    // The drawer reads the 48-byte records through the batch's vertex pointer.
    *batch = {reinterpret_cast<const AnimDrawVertex*>(records), count, 0, -1, 0};
    node->m_drawMode = drawMode;
    node->m_renderFlags |= SPRITE_RF_NO_MATRIX;
    if (m->m_pNode->kind == 8) {
        static_cast<CSpriteQuad*>(node)->QueueDraw(1, batch);
    }
    return true;
}
// The colour the layer's node shows (the track's without a node).
inline const float* NodeColour(const CAnimModule* m)
{
    return m->m_pNode && m->m_pNode->node ? m->m_pNode->node->m_colour : m->m_pContext->colour;
}

} // namespace animmod
