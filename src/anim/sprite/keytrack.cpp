// keytrack.cpp -- reading key tracks and cell reference lists; the segment search, the linear and
// hermite fills, and the cell track
#include "anim/sprite/keytrack.h"

#include <bit>

#include "anim/sprite/internal/framewrap.h"
#include "graphicscore/jbmath.h"

namespace {

// Loads key tracks and cell reference lists from a block reader and evaluates them at a frame. The
// three track classes share one key layout and KeyTrack_Read; they part only in evaluation, where
// the value bits become a float, an int or a colour. Each evaluation first checks for keys, then
// calls Search, which wraps the frame, finds the segment and hands it to the class's own
// callbacks. CellTrack_Evaluate does the same with an int track whose values index a reference
// list, and blends rectangles looked up in the chart.
bool KeyTrack_Read(CKeyTrack* track, CDataBlock* reader)
{
    track->Clear();
    uint8_t loop = 0;
    uint16_t count = 0;
    const bool looped = DataBlock_ReadBytes(reader, &loop, 1);
    if (!DataBlock_ReadU16(reader, &count, 1) || !looped) {
        return false;
    }
    // Resize zeroes the new keys, so those not reached after a short read have kind 0, which no
    // fill accepts.
    track->Resize(count);
    track->m_bLoop = loop;
    for (int32_t i = 0; i < track->m_iCount; i++) {
        TrackKey* key = track->Get(i);
        // A key takes 17 packed bytes in the payload and 20 in memory, so it is read field by
        // field, and the signed kind byte is widened on its own.
        int8_t kind = 0;
        bool ok = DataBlock_ReadBytes(reader, &kind, 1);
        ok = DataBlock_ReadInt(reader, &key->value, 1) && ok;
        ok = DataBlock_ReadInt(reader, &key->frame, 1) && ok;
        ok = DataBlock_ReadFloat(reader, &key->slope0, 1) && ok;
        ok = DataBlock_ReadFloat(reader, &key->slope1, 1) && ok;
        key->kind = kind;
        if (!ok) {
            return false;
        }
    }
    return true;
}

// Clear frees the keys but keeps the count, so both are tested. Every evaluation needs this before
// Search, which reads keys[n - 1] unconditionally at its end.
bool HasKeys(const CKeyTrack* track) { return track->m_iCount > 0 && track->m_pItems != nullptr; }

// A looping track with two keys or more, whose last key lies beyond frame 0, wraps a frame past
// its last key into [first frame, last frame).
float WrapFrame(const CKeyTrack* track, float t)
{
    if (!track->m_bLoop || track->m_iCount < 2 || track->m_pItems == nullptr) {
        return t;
    }
    const int32_t first = track->m_pItems[0].frame;
    const int32_t last = track->m_pItems[track->m_iCount - 1].frame;
    // Taken in 64 bits because the distance between two 32-bit frames can exceed 32 bits.
    const int64_t span = int64_t(last) - first;
    // The negated comparison also returns a NaN frame unchanged. A frame equal to the last key's
    // is not wrapped and gives the last key's value.
    if (last <= 0 || !(t > float(last)) || span <= 0) {
        return t;
    }
    // Wrapping is relative to the first key: with keys from 10 to 30, frame 75 becomes 65, then 5
    // within the span of 20, then 15.
    return SpriteFrame_Wrap(t - float(first), span) + float(first);
}

// The search every evaluation shares. end(key, last) takes a key's own value (last: the track's
// last key); fill(a, b, u, len) fills the segment from key a to key b and returns false for a
// kind it passes over, so that the next key beyond t decides.
template <class End, class Fill>
bool Search(const CKeyTrack* track, float t, End end, Fill fill)
{
    const int32_t n = track->m_iCount;
    const TrackKey* keys = track->m_pItems;
    t = WrapFrame(track, t);
    for (int32_t i = 0; i < n; i++) {
        // A key exactly at t is not beyond it, so it starts its segment with u 0. A NaN t passes
        // over every key and ends at the last one.
        if (!(float(keys[i].frame) > t)) {
            continue;
        }
        // Before the first key there is no segment, and its value holds; with a single key it is
        // also the last.
        if (i == 0) {
            return end(keys[0], n == 1);
        }
        const TrackKey& a = keys[i - 1];
        const TrackKey& b = keys[i];
        // In the first segment tried, u lies from 0 up to len. If that one is passed over, the
        // next gets a negative u: keys at 0, 10 and 20 with t 5 give u -5 and len 10.
        if (fill(a, b, t - float(a.frame), float(int64_t(b.frame) - a.frame))) {
            return true;
        }
    }
    // Reached when no key is beyond t, or when every segment tried was passed over.
    return end(keys[n - 1], true);
}

// A float fill of kind linear or hermite; false for the other kinds.
bool Blend(const TrackKey& a, float va, float vb, float u, float len, float* out)
{
    // Both curve functions take the end value before the start value, hence vb, va.
    if (a.kind == kKeyLinear) {
        *out = Key_Lerp(u, len, vb, va);
        return true;
    }
    // Both slopes come from the key that starts the segment; those of b belong to the segment
    // after it.
    if (a.kind == kKeyHermite) {
        *out = Key_Hermite(u, len, vb, va, a.slope0, a.slope1);
        return true;
    }
    return false;
}

float AsFloat(uint32_t bits) { return std::bit_cast<float>(bits); }

} // namespace

bool CFloatTrack::Read(CDataBlock* reader) { return FloatTrack_Read(this, reader); }
bool CIntTrack::Read(CDataBlock* reader) { return IntTrack_Read(this, reader); }
bool CColorTrack::Read(CDataBlock* reader) { return ColorTrack_Read(this, reader); }
bool CCellRefList::Read(CDataBlock* reader) { return CellRefList_Read(this, reader); }

// The three classes differ only in what their four value bytes mean.
bool FloatTrack_Read(CFloatTrack* track, CDataBlock* reader) { return KeyTrack_Read(track, reader); }
bool IntTrack_Read(CIntTrack* track, CDataBlock* reader) { return KeyTrack_Read(track, reader); }
bool ColorTrack_Read(CColorTrack* track, CDataBlock* reader) { return KeyTrack_Read(track, reader); }

bool CellRefList_Read(CCellRefList* list, CDataBlock* reader)
{
    uint16_t count;
    if (!DataBlock_ReadU16(reader, &count, 1)) {
        return false;
    }
    list->Resize(count);
    for (int32_t i = 0; i < list->m_iCount; i++) {
        // Zeroed first because the ids are stored before the result is tested: if only the texture
        // id was there, the cell id becomes 0.
        uint16_t ids[2] = {0, 0};
        const bool ok = DataBlock_ReadU16(reader, ids, 2);
        list->Get(i)->texture = ids[0];
        list->Get(i)->cell = ids[1];
        if (!ok) {
            return false;
        }
    }
    return true;
}

TrackKey* KeyTrack_GetKey(const CKeyTrack* track, int32_t i) { return track->Get(i); }
uint8_t KeyTrack_GetLoop(const CKeyTrack* track) { return track->m_bLoop; }
void KeyTrack_SetLoop(CKeyTrack* track, uint8_t flag) { track->m_bLoop = flag; }
CellRef* CellRefList_Get(const CCellRefList* list, int32_t i) { return list->Get(i); }

// The end value comes before the start value: Key_Lerp(5, 20, 30, 10) is 20 * 5 / 20 + 10, or 15.
float Key_Lerp(float u, float len, float b, float a) { return ((b - a) * u) / len + a; }

// Slopes are per frame, so multiplying by len turns them into tangents over s from 0 to 1. The
// cubic is nested to save powers; s 0 gives a and s 1 gives b. From 0 to 10 over 10 frames with
// flat slopes, u 2.5 gives 1.5625 where a line gives 2.5.
float Key_Hermite(float u, float len, float b, float a, float sa, float sb)
{
    const float s = u / len;
    const float d = b - a;
    return s * (sa * len + s * ((3.0f * d - (2.0f * sa + sb) * len) + s * (-2.0f * d + (sa + sb) * len))) + a;
}

bool FloatTrack_Evaluate(const CFloatTrack* track, float* out, float frame)
{
    if (!HasKeys(track)) {
        return false;
    }
    return Search(
        track, frame, [&](const TrackKey& k, bool) { return *out = AsFloat(k.value), true; },
        [&](const TrackKey& a, const TrackKey& b, float u, float len) {
            if (a.kind == kKeyStep) {
                *out = AsFloat(a.value);
                return true;
            }
            return Blend(a, AsFloat(a.value), AsFloat(b.value), u, len, out);
        });
}

bool IntTrack_Evaluate(const CIntTrack* track, int32_t* out, float frame)
{
    if (!HasKeys(track)) {
        return false;
    }
    return Search(
        track, frame, [&](const TrackKey& k, bool) { return *out = int32_t(k.value), true; },
        [&](const TrackKey& a, const TrackKey& b, float u, float len) {
            if (a.kind == kKeyStep) {
                *out = int32_t(a.value);
                return true;
            }
            float v;
            // Blending goes through float, which holds whole numbers exactly only up to
            // 16,777,216; step and end keys copy the int unchanged. The local v keeps the output
            // untouched when the kind is passed over.
            if (!Blend(a, float(int32_t(a.value)), float(int32_t(b.value)), u, len, &v)) {
                return false;
            }
            *out = jbFloatToInt(v);
            return true;
        });
}

bool ColorTrack_Evaluate(const CColorTrack* track, uint32_t* out, float frame)
{
    if (!HasKeys(track)) {
        return false;
    }
    return Search(
        track, frame, [&](const TrackKey& k, bool) { return *out = k.value, true; },
        [&](const TrackKey& a, const TrackKey& b, float u, float len) {
            if (a.kind == kKeyStep) {
                *out = a.value;
                return true;
            }
            if (a.kind != kKeyLinear) { // no hermite for colours
                return false;
            }
            uint32_t c = 0;
            // Each byte is blended alone, so no channel carries into its neighbour: 16 to 48 at
            // half way gives 32. The mask holds the result to one byte when u is outside the
            // segment.
            for (int32_t shift = 0; shift < 32; shift += 8) {
                const float ca = float((a.value >> shift) & 0xFFu);
                const float cb = float((b.value >> shift) & 0xFFu);
                c |= (uint32_t(jbFloatToInt(Key_Lerp(u, len, cb, ca))) & 0xFFu) << shift;
            }
            *out = c;
            return true;
        });
}

bool CellTrack_Evaluate(const CIntTrack* track, SpriteRect* rect, int32_t* texture, const CCellChart* chart,
                        const CCellRefList* list, float frame)
{
    if (!HasKeys(track) || chart == nullptr || list == nullptr) {
        return false;
    }
    // A negative or too large key value gives null here, which the callers below test before using
    // the reference.
    auto refOf = [&](const TrackKey& k) { return list->Get(int32_t(k.value)); };
    auto textureOf = [&](const CellRef* r) { return CellChart_FindCellTextureIndex(chart, int32_t(r->texture)); };
    auto rectOf = [&](const CellRef* r, int32_t t) {
        return CellTexture_FindCellRect(chart->Get(t), int32_t(r->cell));
    };
    auto end = [&](const TrackKey& k, bool last) {
        const CellRef* r = refOf(k);
        // With a bad index nothing is written; the result is false only when this is the track's
        // last key.
        if (r == nullptr) {
            return !last;
        }
        const int32_t t = textureOf(r);
        // Without the texture the rectangle keeps its former contents, but the negative index is
        // still reported.
        if (t >= 0) {
            *rect = *rectOf(r, t);
        }
        *texture = t;
        return true;
    };
    auto fill = [&](const TrackKey& a, const TrackKey& b, float u, float len) {
        if (a.kind == kKeyStep) {
            // The result is dropped on purpose: a step segment settles the search even with a bad
            // index, so no later key is tried.
            end(a, false);
            return true;
        }
        // Tested before any lookup, so a segment that is passed over writes nothing.
        if (a.kind != kKeyLinear && a.kind != kKeyHermite) {
            return false;
        }
        const CellRef* r0 = refOf(a);
        const CellRef* r1 = refOf(b);
        if (r0 == nullptr || r1 == nullptr) {
            return true;
        }
        const int32_t t0 = textureOf(r0);
        const int32_t t1 = textureOf(r1);
        if (t0 < 0 || t1 < 0) {
            *texture = -1;
            return true;
        }
        const SpriteRect& q0 = *rectOf(r0, t0);
        const SpriteRect& q1 = *rectOf(r1, t1);
        // The kind was checked above, so Blend fills v each time. All four edges share the key's
        // slopes, and the texture reported is the starting key's even when the two references name
        // different ones.
        auto mix = [&](float v0, float v1) {
            float v = 0.0f;
            Blend(a, v0, v1, u, len, &v);
            return v;
        };
        *rect = {mix(q0.ua, q1.ua), mix(q0.va, q1.va), mix(q0.ub, q1.ub), mix(q0.vb, q1.vb)};
        *texture = t0;
        return true;
    };
    return Search(track, frame, end, fill);
}
