// modcommon.h -- what the value module types of this folder share: parameter blocks copied out
// of the scene data, key and target lists checked once, the degree and sine conversions, and the
// key sequencer that the keyed animators, colour channels and parameter graphs run
#pragma once

#include <cstdint>
#include <cstring>

#include "anim/modules/animmodules.h"
#include "anim/scene/animatorfamily.h"

namespace animmod {

// m_flags: the value is ready to apply (or feed).
constexpr uint16_t READY = 0x08;
// m_moduleFlags: the first update has run.
constexpr uint16_t FIRST_DONE = 0x01;

constexpr float kDegToUnits = 182.04445f;

// Degrees (or degrees per frame times a time) to angle units, truncated toward zero.
inline int32_t Conv(float degrees) { return Anim_FloatToAngle(degrees * kDegToUnits); }
// Angle sums wrap as the rotation reads them (only the low 16 bits count).
inline int32_t AddAngle(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
// The sine of (rate x t + phase) degrees, taken in angle units.
inline float SineDeg(float rate, float t, float phase) { return AnimAngle_Sin(Conv(rate * t + phase)); }
// 360 / period; a period of 0 stands still instead of dividing by zero.
inline float Frequency(float period) { return period == 0.0f ? 0.0f : 360.0f / period; }

// Copies the type's parameter words out of the scene data; a block shorter than `bytes` leaves
// them zero and disables the module.
inline void ReadParams(CAnimModule* m, void* out, uint32_t bytes)
{
    memset(out, 0, bytes);
    if (bytes == 0) {
        return;
    }
    if (AnimModule_ParamBytes(m) < bytes) {
        m->m_flags |= ANIMOBJ_FAILED;
        return;
    }
    memcpy(out, m->m_pParams, bytes);
}

// A key list whose every key has `bytes` of fields inside the scene data; count 0 otherwise.
struct KeyTable {
    const AnimKeyList* list = nullptr;
    uint32_t count = 0;

    void Check(const CAnimModule* m, const AnimKeyList* l, uint32_t bytes)
    {
        list = l;
        count = AnimModule_KeyCount(m, l);
        for (uint32_t i = 0; i < count; ++i) {
            if (AnimModule_Key(m, l, i, bytes) == nullptr) {
                count = 0;
            }
        }
    }
    // Key i's fields (checked at construction).
    template <typename T>
    const T* Key(uint32_t i) const
    {
        const uint32_t* entry = list->entries[i];
        return reinterpret_cast<const T*>(static_cast<uintptr_t>(entry[1]));
    }
};

// Durations of keys count from 0: a negative or NaN one would let a loop of keys run for ever.
inline float Duration(float d) { return d > 0.0f ? d : 0.0f; }

// One key as the sequencer runs it.
struct SeqKey {
    float value[3];
    int32_t ease;
    float duration; // 0: the key takes effect at once
    float power;
    int32_t easeIn;
    int32_t advance; // non-zero: go on to the next key when this one ends
    int32_t jump;    // the key event 0 jumps to; negative: none
};

// How a sequence ends when a whole cycle of keys passed without time in it.
enum class SeqStop {
    Channel,    // the channel stops on that key's value, the module runs on
    Fail,       // the module fails (no key with a duration was passed in the update)
    FailAlways, // the module fails whenever the index comes round again in one update
};
enum class SeqLerp {
    Blend, // start x (1 - p) + target x p
    Delta, // start + (target - start) x p
};
enum SeqResult { SEQ_RAN, SEQ_HELD, SEQ_STOPPED };

// The value (or rate) of up to three axes through a list of keys: each key eases from the
// previous target to its own over its duration; the time consumed at an update is what the
// previous update left to consume (the entry time first), so values follow one update late.
struct KeySeq {
    uint32_t index = 0;
    bool stopped = false;
    SeqKey key{};
    float value[3] = {0, 0, 0};
    float start[3] = {0, 0, 0};
    float target[3] = {0, 0, 0};
    float remaining = 0.0f;
    float pending = 0.0f;

    // The key at index becomes the current one; the old target is where it starts.
    void Load(uint32_t i, const SeqKey& k, int axes)
    {
        index = i;
        key = k;
        key.duration = Duration(key.duration);
        remaining = key.duration;
        for (int a = 0; a < axes; ++a) {
            start[a] = target[a];
            target[a] = key.value[a];
            if (key.duration == 0.0f) {
                value[a] = target[a];
            }
        }
    }
    // A jump: the shown value becomes start and target, then the key is loaded.
    void Jump(uint32_t i, const SeqKey& k, int axes)
    {
        for (int a = 0; a < axes; ++a) {
            start[a] = target[a] = value[a];
        }
        stopped = false;
        Load(i, k, axes);
    }
    void Interpolate(int axes, SeqLerp lerp)
    {
        if (key.duration == 0.0f) {
            for (int a = 0; a < axes; ++a) {
                value[a] = target[a];
            }
            return;
        }
        const float p = Anim_Ease(key.ease, key.duration - remaining, key.duration, key.easeIn, key.power);
        for (int a = 0; a < axes; ++a) {
            value[a] =
                lerp == SeqLerp::Blend ? start[a] * (1.0f - p) + target[a] * p : start[a] + (target[a] - start[a]) * p;
        }
    }
    // One update: consume the pending time through as many keys as it reaches. load(i, &key)
    // makes key i. A very late clock skips whole cycles at once instead of looping through them.
    template <typename Loader>
    SeqResult Run(uint32_t count, int axes, SeqStop stop, SeqLerp lerp, float nextPending, Loader load)
    {
        if (stopped || count == 0) {
            return SEQ_STOPPED;
        }
        const uint32_t first = index;
        bool timed = false;    // a key with a duration was loaded in this update
        bool counting = false; // a cycle is being measured from the first index
        float cycle = 0.0f;
        while (pending >= remaining) {
            if (!key.advance) {
                for (int a = 0; a < axes; ++a) {
                    value[a] = target[a];
                }
                return SEQ_HELD;
            }
            pending -= remaining;
            cycle += remaining;
            SeqKey next{};
            const uint32_t i = index + 1 >= count ? 0 : index + 1;
            load(i, &next);
            Load(i, next, axes);
            if (key.duration != 0.0f) {
                timed = true;
            }
            if (index == first) {
                if (stop == SeqStop::FailAlways || !timed) {
                    stopped = stop == SeqStop::Channel;
                    return SEQ_STOPPED;
                }
                if (counting && cycle > 0.0f && pending >= cycle) {
                    pending = Anim_Fmod(pending, cycle);
                }
                counting = true;
                cycle = 0.0f;
            }
        }
        remaining -= pending;
        pending = nextPending;
        Interpolate(axes, lerp);
        return SEQ_RAN;
    }
};

// The words of a scene key record of the deterministic keyed types (the animators' layout: three
// values first, then the timing words).
struct KeyTiming {
    int32_t ease;
    float duration;
    float power;
    int32_t easeIn;
    int32_t advance;
    int32_t jump;
};

} // namespace animmod
