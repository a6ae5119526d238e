// keycurve.cpp -- Kochanek-Bartels tangents, segment evaluation with ease, and the curve helpers
#include "anim/scene/keycurve.h"

#include <new>

namespace {

// Per component of three: out = f(component).
template <typename F>
void Each3(float out[3], F f)
{
    for (int i = 0; i < 3; ++i) {
        out[i] = f(i);
    }
}

// Both tangents of key i from its neighbours; b and e are the key's time and the next key's
// time after wrapping, a the previous key's.
void InteriorTangents(AnimCurveKey* k, const AnimCurveKey& prev, const AnimCurveKey& next, float a, float b, float e)
{
    // At zero tension, continuity and bias all the weights are 1; tension 1 makes both tangents
    // zero, so the curve halts at the key.
    const float t = 1.0f - k->tension, cm = 1.0f - k->continuity, cp = 1.0f + k->continuity;
    const float bp = 1.0f + k->bias, bm = 1.0f - k->bias;
    // The two shares add up to 1 and correct for uneven spacing. Values 0, 2, 6 at times 0, 1, 4
    // give dp + dn = 6 and shares 1/4 and 3/4, so the tangents are 1.5 in and 4.5 out. The
    // neighbours' times a and e must differ.
    const float in = (b - a) / (e - a), out = (e - b) / (e - a);
    Each3(k->tangentIn, [&](int i) {
        const float dp = k->value[i] - prev.value[i], dn = next.value[i] - k->value[i];
        return (bp * cm * t * dp + bm * cp * t * dn) * in;
    });
    Each3(k->tangentOut, [&](int i) {
        const float dp = k->value[i] - prev.value[i], dn = next.value[i] - k->value[i];
        return (bp * cp * t * dp + bm * cm * t * dn) * out;
    });
}

// An open end's tangent: [d g + d/2 + (p - d/2 - q) 1.5] (1 - tension) with d = x - y; the
// first key passes (P2, P0) and (P1, P0), the last (Pn, Pn-2) and (Pn, Pn-1).
void OpenEndTangent(float out[3], const AnimCurveKey& x, const AnimCurveKey& y, const AnimCurveKey& p,
                    const AnimCurveKey& q, float g, float tension)
{
    // For evenly spaced keys g is 0. Values 0, 1, 2 then give d = 2 at the first key and 0 + 1 +
    // (1 - 1 - 0) * 1.5 = 1, the slope of the straight line.
    Each3(out, [&](int i) {
        const float d = x.value[i] - y.value[i];
        return (d * g + 0.5f * d + (p.value[i] - 0.5f * d - q.value[i]) * 1.5f) * (1.0f - tension);
    });
}

} // namespace

// Leaves loop and wrap alone, so a curve keeps its mode when its keys are replaced. The keys
// pointer must be null or owned by the curve.
void KeyCurve_Release(AnimKeyCurveBody* c)
{
    delete[] c->keys;
    c->keys = nullptr;
    c->count = c->last = c->valid = 0;
}

int32_t KeyCurve_SetKeys(AnimKeyCurveBody* c, const AnimCurveKey* keys, int32_t count)
{
    // The old keys are freed before the new ones are copied, so the input must not be the curve's
    // own array. Any failure below leaves an empty, invalid curve.
    KeyCurve_Release(c);
    if (count < 0) {
        return 0;
    }
    c->keys = new (std::nothrow) AnimCurveKey[count > 0 ? count : 1];
    if (c->keys == nullptr) {
        return 0;
    }
    for (int32_t i = 0; i < count; ++i) {
        c->keys[i] = keys[i];
    }
    c->count = count;
    c->last = count - 1;
    // A count of 0 also ends up valid, with last at -1; evaluation tests the count before it uses
    // last.
    c->valid = 1;
    // The tangents depend on loop, so a caller that changes loop afterwards has to compute them
    // again; wrap matters only to evaluation.
    KeyCurve_ComputeTangents(c);
    return 1;
}

int32_t KeyCurve_IsValid(const AnimKeyCurveBody* c) { return c->valid; }

void KeyCurve_ComputeTangents(AnimKeyCurveBody* c)
{
    // Fewer than two keys have no segment and so no tangents.
    if (c->count < 2) {
        return;
    }
    AnimCurveKey* k = c->keys;
    const int32_t n = c->last;
    const float tn = k[n].time;
    if (n == 1) {
        Each3(k[0].tangentOut, [&](int i) { return (k[1].value[i] - k[0].value[i]) * (1.0f - k[0].tension); });
        Each3(k[1].tangentIn, [&](int i) { return (k[1].value[i] - k[0].value[i]) * (1.0f - k[1].tension); });
    }
    for (int32_t i = 1; i < n; ++i) {
        // Works on copies, so the stored times stay as they are. Where time runs backwards, the
        // later keys move on by the last key's time: with tn = 10, times 8, 1, 3 become 8, 11, 13.
        float a = k[i - 1].time, b = k[i].time, e = k[i + 1].time;
        if (a > b) {
            b += tn;
            e += tn;
        } else if (b > e) {
            e += tn;
        }
        InteriorTangents(&k[i], k[i - 1], k[i + 1], a, b, e);
    }
    if (!c->loop) {
        // The end formulas need a third key; two keys keep the straight tangents above.
        if (n >= 2) {
            const float g = 0.25f - (k[1].time - k[0].time) / ((k[2].time - k[0].time) * 2.0f);
            OpenEndTangent(k[0].tangentOut, k[2], k[0], k[1], k[0], g, k[0].tension);
            const float h = 0.25f - (tn - k[n - 1].time) / ((tn - k[n - 2].time) * 2.0f);
            OpenEndTangent(k[n].tangentIn, k[n], k[n - 2], k[n], k[n - 1], h, k[n].tension);
        }
        return;
    }
    {
        // In a loop the last key stands for the same moment as the first, so key 0's predecessor
        // is key n - 1. Times 0, 2, 7, 10 give a = 7, b = 10, e = 12 and shares 3/5 and 2/5.
        float a = k[n - 1].time, b = k[0].time, e = k[1].time;
        if (b < a) {
            b += tn;
            e += tn;
        } else if (b > e) {
            e += tn;
        }
        InteriorTangents(&k[0], k[n - 1], k[1], a, b, e);
    }
    {
        // The same junction seen from the last key, whose successor is key 1. The times above
        // again give 7, 10, 12, so end keys with equal values and settings get equal tangents and
        // the loop closes smoothly.
        const float a = k[n - 1].time;
        float b = tn, e = k[1].time + tn;
        if (a > tn) {
            b = 2.0f * tn;
        } else if (k[1].time >= tn) {
            e = k[1].time;
        }
        InteriorTangents(&k[n], k[n - 1], k[1], a, b, e);
    }
}

void KeyCurve_Evaluate(const AnimKeyCurveBody* c, AnimVec* out, float t)
{
    if (!c->valid || c->count == 0) {
        *out = {0.0f, 0.0f, 0.0f};
        return;
    }
    const AnimCurveKey* k = c->keys;
    const int32_t n = c->last;
    auto value = [out](const AnimCurveKey& key) { *out = {key.value[0], key.value[1], key.value[2]}; };
    // A single key is constant at any time; leaving here also avoids a modulo by a zero time span
    // below.
    if (n == 0) {
        value(k[0]);
        return;
    }
    const float T = k[n].time;
    if (t < 0.0f) {
        t = 0.0f;
    } else if (t >= T) {
        // The clamp comes before the modulo, so even a looping curve stays at its end for late
        // times, and a caller that wants repetition wraps the time itself. With T = 10, a time of
        // 12 becomes 9.9999, which the modulo does not send back to the first key.
        t = T - 0.0001f;
    }
    if (c->loop || c->wrap) {
        // Time here counts from the first key: with keys from 2 to 10, t = 1 reads the curve at 3.
        t = Anim_Fmod(t, T - k[0].time) + k[0].time;
    }
    if (k[0].time > t) {
        value(k[0]);
        return;
    }
    if (t > T) {
        value(k[n]);
        return;
    }
    // The search stops at the last segment, also for a time no segment holds (NaN).
    int32_t i = 0;
    // A time equal to a key's belongs to the segment ending there. Keys at 0, 5, 5, 10 make a
    // jump: t = 5 uses the first segment, a slightly later time the third, and the zero-length one
    // between is passed over.
    while (i < n - 1 && !(t <= k[i + 1].time)) {
        ++i;
    }
    float u = (t - k[i].time) / (k[i + 1].time - k[i].time);
    u = Anim_Ease(u, k[i].easeOut, k[i + 1].easeIn);
    const float u2 = u * u, u3 = u2 * u;
    // At u = 0 only h00 is non-zero and at u = 1 only h01, so the curve passes through its keys.
    // The tangents are per segment, not per unit of time.
    const float h00 = 1.0f - 3.0f * u2 + 2.0f * u3, h01 = 3.0f * u2 - 2.0f * u3;
    const float h10 = u - 2.0f * u2 + u3, h11 = u3 - u2;
    float r[3];
    Each3(r, [&](int j) {
        return h00 * k[i].value[j] + h10 * k[i].tangentOut[j] + h01 * k[i + 1].value[j] + h11 * k[i + 1].tangentIn[j];
    });
    *out = {r[0], r[1], r[2]};
}

void KeyCurve_EvaluateXYZ(const AnimKeyCurveBody* c, float* x, float* y, float* z, float t)
{
    AnimVec v;
    KeyCurve_Evaluate(c, &v, t);
    *x = v.x;
    *y = v.y;
    *z = v.z;
}

// Clears the tangents, so a key rewritten inside a curve needs KeyCurve_ComputeTangents before the
// next evaluation.
void AnimCurveKey_Set(AnimCurveKey* key, float time, float x, float y, float z, float tension, float continuity,
                      float bias, float easeIn, float easeOut)
{
    *key = {time, {x, y, z}, {0, 0, 0}, {0, 0, 0}, tension, continuity, bias, easeIn, easeOut};
}

float Anim_Ease(float u, float eo, float ei)
{
    const float s = eo + ei;
    if (s == 0.0f) {
        return u;
    }
    // Overlapping eases are scaled to share the whole segment: 0.9 and 0.6 become 0.6 and 0.4,
    // with no straight part left.
    if (s > 1.0f) {
        eo /= s;
        ei /= s;
    }
    // Chosen so that the three parts join and end at 1. With both eases 0.25, k is 2/3; u = 0.25
    // gives 1/6 from the first and the middle formula alike, and u = 0.5 gives 0.5.
    const float k = 1.0f / (2.0f - eo - ei);
    if (u < eo) {
        return k / eo * u * u;
    }
    // Without an ease in the profile ends on its straight part (k / 0 would make the end NaN).
    if (u < 1.0f - ei || ei == 0.0f) {
        return k * (2.0f * u - eo);
    }
    return 1.0f - k / ei * (1.0f - u) * (1.0f - u);
}

float Anim_Quad3(float p0, float p1, float p2, float x)
{
    // Extends the lines through the first and last pair of points, then blends them into the
    // parabola that meets p0, p1, p2 at x = 0, 1, 2. For 0, 1, 4 at x = 3 the lines give 3 and 7,
    // and the result is 9.
    const float l01 = p1 + (p1 - p0) * (x - 1.0f);
    const float l12 = p2 + (p2 - p1) * (x - 2.0f);
    return l12 + (l12 - l01) * (x - 2.0f) / 2.0f;
}

float Anim_Hermite(float p0, float p1, float m0, float m1, float x)
{
    const float a = 1.0f - x;
    return (1.0f + 2.0f * x) * a * a * p0 + x * x * (3.0f - 2.0f * x) * p1 + x * a * a * m0 + x * x * (x - 1.0f) * m1;
}

float Anim_Bezier2(float p0, float p1, float p2, float x)
{
    const float a = 1.0f - x;
    return a * a * p0 + 2.0f * x * a * p1 + x * x * p2;
}

float Anim_Bezier3(float p0, float p1, float p2, float p3, float x)
{
    const float a = 1.0f - x;
    return a * a * a * p0 + 3.0f * x * a * a * p1 + 3.0f * x * x * a * p2 + x * x * x * p3;
}

void AnimQuadStepper_Setup(AnimQuadStepper* s, float p0, float p1, float p2, float a, float b)
{
    s->value = Anim_Bezier2(p0, p1, p2, a);
    // The difference between the curve at a + b and at a, where a is the start and b the step. The
    // second difference of a quadratic is constant, so steps need only additions: points 0, 0, 1
    // with a = 0, b = 0.5 yield 0, 0.25, 1.
    s->first = (2.0f * a * b - 2.0f * b + b * b) * p0 + (-4.0f * a * b + 2.0f * b - 2.0f * b * b) * p1 +
               (2.0f * a * b + b * b) * p2;
    s->second = 2.0f * b * b * p0 - 4.0f * b * b * p1 + 2.0f * b * b * p2;
}

float AnimQuadStepper_Step(AnimQuadStepper* s)
{
    // Returns the value from before the advance, so the first call gives the start point and n
    // steps take n + 1 calls.
    const float v = s->value;
    s->value += s->first;
    s->first += s->second;
    return v;
}

void AnimQuadStepper3_Setup(AnimQuadStepper3* s, const AnimVec4* p0, const AnimVec4* p1, const AnimVec4* p2, float a,
                            float b)
{
    AnimQuadStepper x, y, z;
    AnimQuadStepper_Setup(&x, p0->x, p1->x, p2->x, a, b);
    AnimQuadStepper_Setup(&y, p0->y, p1->y, p2->y, a, b);
    AnimQuadStepper_Setup(&z, p0->z, p1->z, p2->z, a, b);
    s->position = {x.value, y.value, z.value, s->position.w};
    s->first = {x.first, y.first, z.first, 0.0f};
    s->second = {x.second, y.second, z.second, 0.0f};
    s->output.w = p0->w;
}

const AnimVec4* AnimQuadStepper3_Step(AnimQuadStepper3* s)
{
    // Copied before the advance. The returned pointer refers to this member, so the next step
    // overwrites what the caller sees.
    s->output = s->position;
    s->position.x += s->first.x;
    s->position.y += s->first.y;
    s->position.z += s->first.z;
    s->first.x += s->second.x;
    s->first.y += s->second.y;
    s->first.z += s->second.z;
    return &s->output;
}
