// sampler.cpp -- keyframe samplers: key search, step, linear, Bezier, Hermite, 16-bit fixed point,
// quaternion and Euler blends, and the channel front ends that pick a sampler by kind
#include "graphicscore/jbsampler.h"

#include <cstring>
#include <type_traits>

#include "graphicscore/internal/nodes.h"
#include "graphicscore/jbmath.h"
#include "graphicscore/jbmotion.h"

namespace {

// ---- key search --------------------------------------------------------------------------------------
template <class K>
constexpr bool kShortTime = std::is_same_v<decltype(K::time), int16_t>;

// 16-bit key times compare with the time truncated and wrapped to 16 bits.
int16_t ShortTime(float time)
{
    // The unsigned steps keep the low 16 bits, so 65542.0 becomes 6 and 40000.0 becomes -25536.
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(jbFloatToInt(time))));
}

// The last key whose time is at most the time, or 0 before the first key.
template <class K>
uint32_t Search(const K* k, uint32_t n, float time)
{
    // Keys must be sorted by ascending time. Key lo is at or before the time, or is key 0; key hi
    // is later, or is n. Key 0 is never compared, which is why an earlier time yields 0. For times
    // 0, 10, 20 and time 15, mid = 1 moves lo to 1, mid = 2 moves hi to 2, and the result is 1.
    // Among keys with equal times the last one wins.
    uint32_t lo = 0, hi = n;
    if (n <= 1) {
        return 0;
    }
    if constexpr (kShortTime<K>) {
        int16_t t = ShortTime(time);
        while (hi - lo > 1) {
            uint32_t mid = (lo + hi) / 2;
            (t >= k[mid].time ? lo : hi) = mid;
        }
    } else {
        while (hi - lo > 1) {
            uint32_t mid = (lo + hi) / 2;
            (time >= k[mid].time ? lo : hi) = mid;
        }
    }
    return lo;
}

// The segment to read: key lo alone (at or after the last key), or keys lo and lo + 1.
struct Segment {
    // Both fields are set only when Find returns true.
    uint32_t lo;
    bool interpolate;
};

// Returns false only for an empty key array; most samplers then leave their output as it was, so
// callers can preload a default.
template <class K>
bool Find(const K* k, uint32_t n, float time, Segment* seg)
{
    if (n == 0) {
        return false;
    }
    seg->lo = Search(k, n, time);
    // Before the first key this is still true, so segment 0 is extended backwards, while from the
    // last key on the value is held. The subtraction cannot wrap because n is nonzero here.
    seg->interpolate = seg->lo < n - 1;
    return true;
}

// ---- scalar rules -----------------------------------------------------------------------------------
// Weight of the earlier key: (time - t1) / (t0 - t1).
float LinearC(float time, float t0, float t1) { return (time - t1) / (t0 - t1); }
// The weight c belongs to v0, the earlier value. For keys (0, 0) and (10, 100) at time -5, c is
// 1.5 and the result is 0 * 1.5 + 100 * -0.5 = -50.
float Lerp(float v0, float v1, float c) { return v0 * c + v1 * (1.0f - c); }

template <class K>
float LinearWeight(const K* k, uint32_t lo, float time)
{
    return LinearC(time, static_cast<float>(k[lo].time), static_cast<float>(k[lo + 1].time));
}

// Conversions to unsigned keep the low 32 bits of the truncated value.
uint32_t FloatToUInt(float x)
{
    // Going through a signed 64-bit integer makes negative input wrap: -1.5 truncates to -1 and
    // returns 0xFFFFFFFF. A direct conversion of a negative float to unsigned would be undefined.
    double d = x;
    // The condition is negated so that NaN, which fails both comparisons, also returns 0. The
    // bounds lie inside the int64_t range, so the cast below is defined.
    if (!(d > -9.0e18 && d < 9.0e18)) {
        return 0;
    }
    return static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(d)));
}

// Reduces a difference or sum to 16 bits with wrap: 0x8200 becomes -0x7E00. The fixed-point code
// relies on this to go the shorter way round.
int16_t LowShort(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(v))); }
int32_t WrapSub(int32_t a, int32_t b)
{
    // Subtracting as unsigned makes overflow wrap, where signed overflow would be undefined.
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// The curve in power form, evaluated by nested multiplication. outValue and inValue are offsets
// from v0 and v1, so the control values are v0, v0 + outValue, v1 + inValue and v1. At u = 0 the
// result is v0, and at u = 1 the terms add up to v1.
float BezierValue(float u, float v0, float v1, float outValue, float inValue)
{
    float a = 3.0f * outValue;
    float b = 3.0f * (v1 - v0 + inValue - 2.0f * outValue);
    float c = -2.0f * (v1 - v0 + inValue - outValue) - (inValue - outValue);
    return v0 + u * (a + u * (b + u * c));
}

// Time and value are two curves over the same parameter: u is first solved from the time handles,
// then put into the value curve. The key values come in separately so that integer keys can be
// passed converted.
float BezierSegment(const jbKeyFB& k0, const jbKeyFB& k1, float v0, float v1, float time)
{
    float u = jbBezierParameter(k0.time, k0.outTime, k1.time, k1.inTime, time);
    return BezierValue(u, v0, v1, k0.outValue, k1.inValue);
}

// Takes the value difference and not the end value, so integer callers can supply a difference
// that has wrapped. Tangents are value per unit of time, hence the factor d. With zero tangents,
// v0 = 0, delta = 1 and u = 0.25, the result is 3 * 0.0625 - 2 * 0.015625 = 0.15625.
template <class K>
float HermiteSegment(const K& k0, const K& k1, float v0, float delta, float time)
{
    float t0 = static_cast<float>(k0.time);
    float d = static_cast<float>(k1.time) - t0;
    float u = (time - t0) / d;
    float m0 = k0.outTangent, m1 = k1.inTangent;
    return v0 + u * (m0 * d + u * (3.0f * delta - d * (2.0f * m0 + m1) + u * (-2.0f * delta + d * (m0 + m1))));
}

// Fixed-point linear on 16-bit values, the shorter way across the wrap.
template <class K>
int16_t ShortLinear(const K* k, uint32_t lo, float time, int16_t v0, int16_t v1)
{
    float t0 = static_cast<float>(k[lo].time), t1 = static_cast<float>(k[lo + 1].time);
    // The earlier key's weight with 16 fraction bits: 65536 at key lo, 0 at key lo + 1, and above
    // 65536 before the first key.
    int32_t w = jbFloatToInt((time - t1) * 65536.0f / (t0 - t1));
    // Narrowing the difference to 16 bits picks the shorter way. From 0x7F00 to -0x7F00, v0 - v1
    // is 0xFE00, which becomes -512; at half weight the step is -256 and the result is -0x7F00 -
    // 0x100 = -0x8000.
    int32_t d = LowShort(WrapSub(v0, v1));
    // The product needs 64 bits: -32768 * 65536 already reaches the lower limit of 32 bits, and
    // weights go higher before the first key.
    int64_t step = (int64_t{d} * w) >> 16; // floor
    return LowShort(static_cast<int32_t>(static_cast<uint32_t>(v1) + static_cast<uint32_t>(step)));
}

// ---- quaternion rules -----------------------------------------------------------------------------------
enum class QuatRule { Blend, Nlerp, Squad };

// The unused order parameter gives the three overloads one call shape, so SampleQuat works on all
// key types.
jbQuat QuatOf(const jbKeyFQ& k, uint32_t) { return k.q; }

// Each key's angles become a quaternion before any blending, so the angles themselves are never
// interpolated.
jbQuat QuatOf(const jbKeyFE& k, uint32_t order) { return jbimpl::EulerQuat(order, k.x, k.y, k.z); }
jbQuat QuatOf(const jbKeyS3& k, uint32_t order) { return jbimpl::EulerQuat(order, k.x, k.y, k.z); }

// The common path of the quaternion and Euler samplers: find the segment, convert its keys, then
// apply the rule. At or after the last key its rotation is returned without blending, whatever the
// rule.
template <class K>
void SampleQuat(const K* k, uint32_t n, float time, jbQuat* out, uint32_t order, QuatRule rule)
{
    Segment s;
    if (!Find(k, n, time, &s)) {
        return;
    }
    const uint32_t lo = s.lo;
    jbQuat q0 = QuatOf(k[lo], order);
    if (!s.interpolate) {
        *out = q0;
        return;
    }
    jbQuat q1 = QuatOf(k[lo + 1], order);
    float t0 = static_cast<float>(k[lo].time);
    // This weight belongs to the later key, the reverse of LinearC. It is negative before the
    // first key and is not clamped here.
    float u = (time - t0) / (static_cast<float>(k[lo + 1].time) - t0);
    if (rule == QuatRule::Nlerp) {
        jbQuatNlerp(out, &q0, &q1, u);
    } else if (rule == QuatRule::Squad && lo > 0 && lo < n - 2) {
        // The cubic needs a neighbour on both sides, keys lo - 1 and lo + 2, which the condition
        // above guarantees. With four keys only segment 1 qualifies, and with three keys none
        // does. Since interpolation implies n >= 2, the n - 2 in that condition cannot wrap.
        jbQuat prev = QuatOf(k[lo - 1], order), next = QuatOf(k[lo + 2], order), a, b;
        // Each inner control rotation is built from a segment end and that key's two neighbours: a
        // belongs to q0 and b to q1.
        jbQuatSquadTangent(&a, &prev, &q0, &q1);
        jbQuatSquadTangent(&b, &q0, &q1, &next);
        jbQuatSquad(out, &q0, &a, &b, &q1, u);
    } else {
        jbQuatBlend(out, &q0, &q1, u); // also the first and last segments of the cubic
    }
}

} // namespace

// ---- samplers ---------------------------------------------------------------------------------------------
void jbSampleWordStep(const jbKeyF1* k, uint32_t n, float time, void* out)
{
    Segment s;
    if (Find(k, n, time, &s)) {
        // The four bytes are copied without interpretation, so one function serves float, signed
        // and unsigned keys, and out must have room for four bytes.
        std::memcpy(out, &k[s.lo].value, sizeof(uint32_t));
    }
}

void jbSampleFloatLinear(const jbKeyF1* k, uint32_t n, float time, float* out)
{
    Segment s;
    if (!Find(k, n, time, &s)) {
        return;
    }
    *out = s.interpolate ? Lerp(k[s.lo].value.f, k[s.lo + 1].value.f, LinearWeight(k, s.lo, time)) : k[s.lo].value.f;
}

void jbSampleFloatBezier(const jbKeyFB* k, uint32_t n, float time, float* out)
{
    Segment s;
    if (!Find(k, n, time, &s)) {
        return;
    }
    // Only the earlier key is bound by reference up front; k[s.lo + 1] exists only when
    // interpolate is set.
    const jbKeyFB& a = k[s.lo];
    *out = s.interpolate ? BezierSegment(a, k[s.lo + 1], a.value.f, k[s.lo + 1].value.f, time) : a.value.f;
}

void jbSampleFloatHermite(const jbKeyFH* k, uint32_t n, float time, float* out)
{
    Segment s;
    if (!Find(k, n, time, &s)) {
        return;
    }
    const jbKeyFH& a = k[s.lo];
    *out = s.interpolate ? HermiteSegment(a, k[s.lo + 1], a.value.f, k[s.lo + 1].value.f - a.value.f, time) : a.value.f;
}

void jbSampleIntLinear(const jbKeyF1* k, uint32_t n, float time, int32_t* out)
{
    Segment s;
    if (!Find(k, n, time, &s)) {
        return;
    }
    // The last key is returned as an integer, so it stays exact where a trip through float could
    // round it.
    if (!s.interpolate) {
        *out = k[s.lo].value.i;
        return;
    }
    // The values are blended as floats, so magnitudes above 2^24 may be rounded. The difference is
    // not wrapped, unlike in jbSampleIntHermite.
    float v =
        Lerp(static_cast<float>(k[s.lo].value.i), static_cast<float>(k[s.lo + 1].value.i), LinearWeight(k, s.lo, time));
    *out = jbFloatToInt(v);
}

void jbSampleUIntLinear(const jbKeyF1* k, uint32_t n, float time, uint32_t* out)
{
    Segment s;
    if (!Find(k, n, time, &s)) {
        return;
    }
    if (!s.interpolate) {
        *out = k[s.lo].value.u;
        return;
    }
    // Reading the unsigned member keeps values from 0x80000000 up positive. Floats near 4000000000
    // are 256 apart, so interpolated results of that size are approximate.
    float v =
        Lerp(static_cast<float>(k[s.lo].value.u), static_cast<float>(k[s.lo + 1].value.u), LinearWeight(k, s.lo, time));
    *out = FloatToUInt(v);
}

void jbSampleIntBezier(const jbKeyFB* k, uint32_t n, float time, int32_t* out)
{
    Segment s;
    if (!Find(k, n, time, &s)) {
        return;
    }
    const jbKeyFB& a = k[s.lo];
    if (!s.interpolate) {
        *out = a.value.i;
        return;
    }
    // The keys are blended by their converted values, so a pair lying across the 32-bit wrap takes
    // the long way here.
    const jbKeyFB& b = k[s.lo + 1];
    *out = jbFloatToInt(BezierSegment(a, b, static_cast<float>(a.value.i), static_cast<float>(b.value.i), time));
}

void jbSampleIntHermite(const jbKeyFH* k, uint32_t n, float time, int32_t* out)
{
    Segment s;
    if (!Find(k, n, time, &s)) {
        return;
    }
    const jbKeyFH& a = k[s.lo];
    if (!s.interpolate) {
        *out = a.value.i;
        return;
    }
    // The difference wraps at 32 bits, so keys on either side of the wrap are joined the short
    // way: from 0x7FFFFF00 to -0x7FFFFF00 delta is 512.
    float delta = static_cast<float>(WrapSub(k[s.lo + 1].value.i, a.value.i));
    *out = jbFloatToInt(HermiteSegment(a, k[s.lo + 1], static_cast<float>(a.value.i), delta, time));
}

// No end rule: the last key expires too.
int jbSampleHeldStep(const jbKeyF1* k, uint32_t n, float time, void* out)
{
    Segment s;
    // Find must come first, because it fills s before the second test reads it. With tolerance 1
    // and keys at 0 and 10, time 2 is past 0 + 1 and has expired although another key follows. A
    // time before the first key never expires and returns key 0.
    if (!Find(k, n, time, &s) || time > k[s.lo].time + jbGetEndTolerance()) {
        // Unlike the other samplers, this one overwrites the output when there is no value, so a
        // preloaded default is lost.
        std::memset(out, 0, sizeof(uint32_t));
        return 0;
    }
    std::memcpy(out, &k[s.lo].value, sizeof(uint32_t));
    return 1;
}

void jbSampleFrameStep(const jbKeyF1* k, uint32_t n, float time, void* out)
{
    // The key times here are floats, so the wrap has to be applied to the time itself: 65548.0 is
    // looked up as 12, and 9.99 as 9.
    jbSampleWordStep(k, n, static_cast<float>(ShortTime(time)), out);
}

void jbSampleVec2Step(const jbKeyF2* k, uint32_t n, float time, float out[2])
{
    Segment s;
    if (Find(k, n, time, &s)) {
        out[0] = k[s.lo].a;
        out[1] = k[s.lo].b;
    }
}

void jbSampleVec2Linear(const jbKeyF2* k, uint32_t n, float time, float out[2])
{
    Segment s;
    if (!Find(k, n, time, &s)) {
        return;
    }
    if (!s.interpolate) {
        // The held case goes through the step sampler, which searches again and lands on the same
        // last key.
        jbSampleVec2Step(k, n, time, out);
        return;
    }
    float c = LinearWeight(k, s.lo, time);
    out[0] = Lerp(k[s.lo].a, k[s.lo + 1].a, c);
    out[1] = Lerp(k[s.lo].b, k[s.lo + 1].b, c);
}

void jbSampleVec3Step(const jbKeyF3* k, uint32_t n, float time, void* out)
{
    Segment s;
    if (Find(k, n, time, &s)) {
        // Copies three words starting at x, which relies on x, y and z lying next to each other in
        // the key. As raw words they may hold floats or integers.
        std::memcpy(out, &k[s.lo].x, 3 * sizeof(uint32_t));
    }
}

void jbSampleVec3Linear(const jbKeyF3* k, uint32_t n, float time, float out[3])
{
    Segment s;
    if (!Find(k, n, time, &s)) {
        return;
    }
    const jbKeyF3& a = k[s.lo];
    if (!s.interpolate) {
        out[0] = a.x.f;
        out[1] = a.y.f;
        out[2] = a.z.f;
        return;
    }
    const jbKeyF3& b = k[s.lo + 1];
    // One weight serves all three components, since they share the key's time.
    float c = LinearWeight(k, s.lo, time);
    out[0] = Lerp(a.x.f, b.x.f, c);
    out[1] = Lerp(a.y.f, b.y.f, c);
    out[2] = Lerp(a.z.f, b.z.f, c);
}

void jbSampleIntVec3Linear(const jbKeyF3* k, uint32_t n, float time, int32_t out[3])
{
    Segment s;
    if (!Find(k, n, time, &s)) {
        return;
    }
    const jbKeyF3& a = k[s.lo];
    if (!s.interpolate) {
        out[0] = a.x.i;
        out[1] = a.y.i;
        out[2] = a.z.i;
        return;
    }
    const jbKeyF3& b = k[s.lo + 1];
    float c = LinearWeight(k, s.lo, time);
    const int32_t v0[3] = {a.x.i, a.y.i, a.z.i}, v1[3] = {b.x.i, b.y.i, b.z.i};
    for (int i = 0; i < 3; ++i) {
        // Each component starts from the later value and adds back a wrapped difference. From
        // 0x7FFFFF00 to -0x7FFFFF00 the difference v0 - v1 is -512, so weight 0.25 moves the
        // result 128 below the later value.
        out[i] = jbFloatToInt(static_cast<float>(v1[i]) + static_cast<float>(WrapSub(v0[i], v1[i])) * c);
    }
}

void jbSampleQuatStep(const jbKeyFQ* k, uint32_t n, float time, jbQuat* out)
{
    Segment s;
    if (Find(k, n, time, &s)) {
        *out = k[s.lo].q;
    }
}

void jbSampleQuatBlend(const jbKeyFQ* k, uint32_t n, float time, jbQuat* out)
{
    // Quaternion keys ignore the order, so the 0 passed here and in the two samplers below has no
    // effect.
    SampleQuat(k, n, time, out, 0, QuatRule::Blend);
}
void jbSampleQuatNlerp(const jbKeyFQ* k, uint32_t n, float time, jbQuat* out)
{
    SampleQuat(k, n, time, out, 0, QuatRule::Nlerp);
}
void jbSampleQuatSquad(const jbKeyFQ* k, uint32_t n, float time, jbQuat* out)
{
    SampleQuat(k, n, time, out, 0, QuatRule::Squad);
}

// The order must be the one the angles were written for, because the same three angles under
// another order give another rotation.
void jbSampleEulerBlend(const jbKeyFE* k, uint32_t n, float time, jbQuat* out, uint32_t order)
{
    SampleQuat(k, n, time, out, order, QuatRule::Blend);
}

void jbSampleEulerNlerp(const jbKeyFE* k, uint32_t n, float time, jbQuat* out, uint32_t order)
{
    SampleQuat(k, n, time, out, order, QuatRule::Nlerp);
}

void jbSampleEulerSquad(const jbKeyFE* k, uint32_t n, float time, jbQuat* out, uint32_t order)
{
    SampleQuat(k, n, time, out, order, QuatRule::Squad);
}

// The time is truncated to 16 bits only for the search, so a time of 5.7 finds a key at 5.
void jbSampleShortStep(const jbKeyS1* k, uint32_t n, float time, int16_t* out)
{
    Segment s;
    if (Find(k, n, time, &s)) {
        *out = k[s.lo].value;
    }
}

void jbSampleShortLinear(const jbKeyS1* k, uint32_t n, float time, int16_t* out)
{
    Segment s;
    if (!Find(k, n, time, &s)) {
        return;
    }
    *out = s.interpolate ? ShortLinear(k, s.lo, time, k[s.lo].value, k[s.lo + 1].value) : k[s.lo].value;
}

void jbSampleShortHermite(const jbKeySH* k, uint32_t n, float time, int16_t* out)
{
    Segment s;
    if (!Find(k, n, time, &s)) {
        return;
    }
    const jbKeySH& a = k[s.lo];
    if (!s.interpolate) {
        *out = a.value;
        return;
    }
    // Narrowing the difference to 16 bits gives the short way across the wrap, and the outer
    // LowShort folds the sum back into range. From 0x7F00 to -0x7F00 delta is 512, so with zero
    // tangents the midpoint is 0x7F00 + 0x100, stored as -0x8000.
    float delta = static_cast<float>(LowShort(WrapSub(k[s.lo + 1].value, a.value)));
    *out = LowShort(jbFloatToInt(HermiteSegment(a, k[s.lo + 1], static_cast<float>(a.value), delta, time)));
}

void jbSampleShortVec3Step(const jbKeyS3* k, uint32_t n, float time, int16_t out[3])
{
    Segment s;
    if (Find(k, n, time, &s)) {
        out[0] = k[s.lo].x;
        out[1] = k[s.lo].y;
        out[2] = k[s.lo].z;
    }
}

void jbSampleShortVec3Linear(const jbKeyS3* k, uint32_t n, float time, int16_t out[3])
{
    Segment s;
    if (!Find(k, n, time, &s)) {
        return;
    }
    if (!s.interpolate) {
        jbSampleShortVec3Step(k, n, time, out);
        return;
    }
    const jbKeyS3& a = k[s.lo];
    const jbKeyS3& b = k[s.lo + 1];
    // Each component wraps on its own, so x may cross the 16-bit limit while y and z move
    // normally.
    out[0] = ShortLinear(k, s.lo, time, a.x, b.x);
    out[1] = ShortLinear(k, s.lo, time, a.y, b.y);
    out[2] = ShortLinear(k, s.lo, time, a.z, b.z);
}

void jbSampleShortEulerBlend(const jbKeyS3* k, uint32_t n, float time, jbQuat* out, uint32_t order)
{
    SampleQuat(k, n, time, out, order, QuatRule::Blend);
}

void jbSampleShortEulerNlerp(const jbKeyS3* k, uint32_t n, float time, jbQuat* out, uint32_t order)
{
    SampleQuat(k, n, time, out, order, QuatRule::Nlerp);
}

void jbSampleShortEulerSquad(const jbKeyS3* k, uint32_t n, float time, jbQuat* out, uint32_t order)
{
    SampleQuat(k, n, time, out, order, QuatRule::Squad);
}

// Solves T(u) = 0 for the segment's time polynomial: Newton from the linear guess, bisection
// when the slope is too flat or Newton does not settle in 7 steps.
float jbBezierParameter(float t0, float outDt0, float t1, float inDt1, float time)
{
    // The handle offsets outDt0 and inDt1 give the time polynomial the same coefficients as
    // BezierValue. The constant term has the wanted time subtracted, so T runs from t0 - time at u
    // = 0 to t1 - time at u = 1.
    const float d = t1 - t0;
    const float k1 = 3.0f * outDt0;
    const float k2 = 3.0f * (d + inDt1 - 2.0f * outDt0);
    const float k3 = -2.0f * (d + inDt1 - outDt0) - (inDt1 - outDt0);
    const float c0 = t0 - time;
    auto T = [&](float u) { return c0 + u * (k1 + u * (k2 + u * k3)); };
    auto dT = [&](float u) { return k1 + 2.0f * k2 * u + 3.0f * k3 * u * u; };
    // eps grows with the segment: for d = 10 it is about 0.00015. It bounds both the accepted time
    // error and the smallest usable slope. tiny is compared with a squared step, so it stands for
    // a step in u of 2^-16.
    const float eps = d * 0x1p-16f;
    const float tiny = 0x1p-32f;

    // With handles at a third of the segment k2 and k3 vanish and T is a straight line, so this
    // guess is already the answer and the test below returns it.
    float u = (time - t0) / d;
    float f = T(u);
    if (f * f < eps * eps) {
        return u;
    }
    float slope = dT(u);
    if (slope < eps) {
        // No useful Newton step exists on a flat slope, so the search restarts from an end: from 1
        // if the curve's time here is still too early, otherwise from 0.
        u = f < 0.0f ? 1.0f : 0.0f;
    } else {
        float delta = f / slope;
        if (delta * delta < tiny) {
            return u;
        }
        u = u - delta;
        // Clamping puts the starting point of the loop below inside the segment, even if the first
        // step overshoots.
        u = u < 0.0f ? 0.0f : (u > 1.0f ? 1.0f : u);
    }
    bool flat = false;
    for (int i = 0; i < 7 && !flat; ++i) {
        f = T(u);
        slope = dT(u);
        // A negative slope counts as flat too, since Newton would then be led away from the rising
        // curve.
        if (slope < eps) {
            flat = true;
            break;
        }
        float delta = f / slope;
        if (delta * delta < tiny) {
            return u;
        }
        u = u - delta;
    }
    // Bisection starts afresh and discards Newton's result. low is the largest u tried whose time
    // is still too early, which presumes that time rises with u. For a root at 0.6, u goes 0.5,
    // 0.75, 0.625, 0.5625. After 16 rounds the step is 2^-17.
    float low = 0.0f, step = 0.5f;
    u = 0.5f;
    for (int i = 0; i < 16; ++i) {
        if (T(u) < 0.0f) {
            low = u;
        }
        step = step * 0.5f;
        u = low + step;
    }
    return u;
}

// ---- channel front ends -------------------------------------------------------------------------------------
namespace {

// A negative count is treated as empty; cast directly, it would turn into a huge unsigned number
// and the search would read far outside the keys.
uint32_t KeyCount(const jbMotionChannel* ch) { return ch->keyCount > 0 ? static_cast<uint32_t>(ch->keyCount) : 0; }

} // namespace

// A vector target: all three bits sample three floats; otherwise the first bit set picks a component.
int jbSampleVecChannel(const jbMotionChannel* ch, float time, float out[3], uint32_t bx, uint32_t by, uint32_t bz)
{
    const uint32_t all = bx | by | bz;
    if (KeyCount(ch) == 0) {
        return 0;
    }
    // All three bits must be set for the keys to be read as three-component records. A partial
    // target holds single-value keys and is handled below.
    if ((ch->target & all) == all) {
        const auto* keys = static_cast<const jbKeyF3*>(ch->keys);
        switch (ch->kind & kJbInterpMask) {
        case kJbInterpLinear: jbSampleVec3Linear(keys, KeyCount(ch), time, out); return 1;
        case kJbInterpStep: jbSampleVec3Step(keys, KeyCount(ch), time, out); return 1;
        // Any other interpolation kind is refused and out stays untouched.
        default: return 0;
        }
    }
    const uint32_t bits[3] = {bx, by, bz};
    // Bits are tried in the order x, y, z and only the first match is sampled: a target with the y
    // and z bits fills out[1] alone. The other components keep the caller's values.
    for (int i = 0; i < 3; ++i) {
        if (ch->target & bits[i]) {
            return jbSampleChannelFloat(ch, time, &out[i]);
        }
    }
    return 0;
}

int jbSampleChannelVecHigh(const jbMotionChannel* ch, float time, float out[3])
{
    // Together these masks make 0xE00000, which a target must contain in full for vector sampling.
    return jbSampleVecChannel(ch, time, out, 0x200000, 0x400000, 0x800000);
}

int jbSampleChannelVecLow(const jbMotionChannel* ch, float time, float out[3])
{
    // The lower triple of target bits, 0x1C0000 in all.
    return jbSampleVecChannel(ch, time, out, 0x40000, 0x80000, 0x100000);
}

int jbSampleChannelFloat(const jbMotionChannel* ch, float time, float* out)
{
    const uint32_t n = KeyCount(ch);
    if (n == 0) {
        return 0;
    }
    // ch->keys carries no type, so the kind alone decides which key layout is read. It must match
    // the array, or the stride and fields will be wrong. A return of 1 means that out was written.
    switch (ch->kind & kJbInterpMask) {
    case kJbInterpLinear: jbSampleFloatLinear(static_cast<const jbKeyF1*>(ch->keys), n, time, out); return 1;
    case kJbInterpStep: jbSampleWordStep(static_cast<const jbKeyF1*>(ch->keys), n, time, out); return 1;
    case kJbInterpBezier: jbSampleFloatBezier(static_cast<const jbKeyFB*>(ch->keys), n, time, out); return 1;
    case kJbInterpHermite: jbSampleFloatHermite(static_cast<const jbKeyFH*>(ch->keys), n, time, out); return 1;
    default: return 0;
    }
}

// One angle from 32-bit or 16-bit keys (the latter sign-extended).
int jbSampleAngleKeys(const jbMotionChannel* ch, float time, int32_t* out, bool shortKeys)
{
    const uint32_t n = KeyCount(ch);
    const uint32_t kind = ch->kind & kJbInterpMask;
    if (n == 0) {
        return 0;
    }
    // The flag describes the stored key width; the result is a 32-bit angle either way.
    if (!shortKeys) {
        switch (kind) {
        case kJbInterpLinear: jbSampleIntLinear(static_cast<const jbKeyF1*>(ch->keys), n, time, out); return 1;
        case kJbInterpStep: jbSampleWordStep(static_cast<const jbKeyF1*>(ch->keys), n, time, out); return 1;
        case kJbInterpBezier: jbSampleIntBezier(static_cast<const jbKeyFB*>(ch->keys), n, time, out); return 1;
        case kJbInterpHermite: jbSampleIntHermite(static_cast<const jbKeyFH*>(ch->keys), n, time, out); return 1;
        default: return 0;
        }
    }
    // The 16-bit samplers write two bytes, so they need a local of that size. Assigning it back
    // widens with the sign, so -5 stays -5 and does not become 65531.
    int16_t v = static_cast<int16_t>(*out);
    switch (kind) {
    case kJbInterpLinear: jbSampleShortLinear(static_cast<const jbKeyS1*>(ch->keys), n, time, &v); break;
    case kJbInterpStep: jbSampleShortStep(static_cast<const jbKeyS1*>(ch->keys), n, time, &v); break;
    case kJbInterpHermite: jbSampleShortHermite(static_cast<const jbKeySH*>(ch->keys), n, time, &v); break;
    // Bezier is not available for 16-bit keys; leaving here keeps *out unchanged.
    default: return 0;
    }
    *out = v;
    return 1;
}

int jbSampleChannelAngle(const jbMotionChannel* ch, float time, int32_t* out)
{
    // This bit is tested first, so a target with both 0x8 and 0x10 is read as 32-bit keys.
    if (ch->target & 0x8) {
        return jbSampleAngleKeys(ch, time, out, false);
    }
    if (ch->target & 0x10) {
        return jbSampleAngleKeys(ch, time, out, true);
    }
    return 0;
}
