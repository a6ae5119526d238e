// light_motion.cpp -- light motions: an animated copy of a light description per frame
#include <cstring>

#include "graphicscore/internal/nodes.h"
#include "graphicscore/jbmotioncopy.h"

namespace {

// Apply switches on these to pick the Work value a channel writes. None is the fallback for a
// target word that matches no table row, and it leaves the values as they are.
enum class Group { Color, Intensity, Vector, Start, End, Target, Inner, Outer, Angles, Further1, Further2, None };

// The first group with a bit in the target word decides, in this order.
const jbimpl::TargetGroup<Group> kGroups[] = {
    {kJbLightTargetColor, Group::Color},       {kJbLightTargetIntensity, Group::Intensity},
    {kJbLightTargetVector, Group::Vector},     {kJbLightTargetStart, Group::Start},
    {kJbLightTargetEnd, Group::End},           {kJbLightTargetTarget, Group::Target},
    {kJbLightTargetInner, Group::Inner},       {kJbLightTargetOuter, Group::Outer},
    {kJbLightTargetAngles, Group::Angles},     {kJbLightTargetFurther1, Group::Further1},
    {kJbLightTargetFurther2, Group::Further2},
};

// Byte offsets of the values a description kind carries beyond colour, intensity and the
// vector at 24; -1 for values it does not carry.
struct KindLayout {
    uint32_t kind;
    // One offset covers a whole run: target is three floats, angles three 32-bit integers, further
    // two floats. The order is kept apart from the angles because it is read but not animated.
    int target, order, angles, inner, outer, further, start, end;
};
// The angle kinds carry an order and three angles (16 bytes) where the target kinds carry a point
// (12 bytes), so what follows sits 4 bytes later: inner is at 48 for the spot and at 52 for the
// angle spot.
constexpr KindLayout kLayouts[] = {
    {JB_LIGHT_POINT, -1, -1, -1, -1, -1, -1, 36, 40},
    {JB_LIGHT_SPOT, 36, -1, -1, 48, 52, -1, 56, 60},
    {JB_LIGHT_SPOT_ANGLES, -1, 36, 40, 52, 56, -1, 60, 64},
    {JB_LIGHT_PARALLEL_TARGET, 36, -1, -1, -1, -1, 48, 56, 60},
    {JB_LIGHT_PARALLEL_ANGLES, -1, 36, 40, -1, -1, 52, 60, 64},
};
// Used for kinds without a row above: only colour, intensity and the vector are then read and
// written.
constexpr KindLayout kOnlyCommon = {0, -1, -1, -1, -1, -1, -1, -1, -1};

const KindLayout& LayoutOf(uint32_t kind)
{
    for (const KindLayout& l : kLayouts) {
        if (l.kind == kind) {
            return l;
        }
    }
    return kOnlyCommon;
}

// Colour is three floats at 4 to 15. The word at 16 is neither read nor written here, so it keeps
// what the plain copy put there.
constexpr int kColor = 4, kIntensity = 20, kVector = 24;

// Every value a light motion can drive.
struct Work {
    float color[3];
    float intensity;
    jbVector vector;
    jbVector target;
    // Integer angles, unlike the float values around them, hence the separate angle sampler in
    // Apply.
    int32_t inner, outer;
    uint32_t order;
    int32_t angles[3];
    float further[2];
    float start, end;
};

// The values of a kind, each with its place in the description.
struct Slot {
    int offset;
    void* value;
    size_t bytes;
};

// Fills slots with the values this kind carries and returns their number. The caller's array needs
// room for all ten rows, and the slots point into *w, so they are usable only while that Work
// exists.
int SlotsOf(Slot* slots, Work* w, const KindLayout& l)
{
    const Slot all[] = {
        {kColor, w->color, sizeof w->color},     {kIntensity, &w->intensity, sizeof w->intensity},
        {kVector, &w->vector, sizeof w->vector}, {l.target, &w->target, sizeof w->target},
        {l.angles, w->angles, sizeof w->angles}, {l.inner, &w->inner, sizeof w->inner},
        {l.outer, &w->outer, sizeof w->outer},   {l.further, w->further, sizeof w->further},
        {l.start, &w->start, sizeof w->start},   {l.end, &w->end, sizeof w->end},
    };
    int n = 0;
    for (const Slot& s : all) {
        if (s.offset >= 0) {
            slots[n++] = s;
        }
    }
    return n;
}

Work Read(const void* desc, const KindLayout& l)
{
    // Values the kind lacks stay zero. A channel may still sample into them; Write drops the
    // result because they have no slot.
    Work w = {};
    Slot slots[10];
    const int n = SlotsOf(slots, &w, l);
    for (int i = 0; i < n; ++i) {
        std::memcpy(slots[i].value, static_cast<const uint8_t*>(desc) + slots[i].offset, slots[i].bytes);
    }
    // SlotsOf leaves the order out, so it is fetched here; Apply needs it to sample the angles.
    if (l.order >= 0) {
        std::memcpy(&w.order, static_cast<const uint8_t*>(desc) + l.order, sizeof w.order);
    }
    return w;
}

// The rotation order is never written back.
void Write(void* desc, Work w, const KindLayout& l)
{
    // w is taken by value, which gives SlotsOf a modifiable object to point into.
    Slot slots[10];
    const int n = SlotsOf(slots, &w, l);
    for (int i = 0; i < n; ++i) {
        std::memcpy(static_cast<uint8_t*>(desc) + slots[i].offset, slots[i].value, slots[i].bytes);
    }
}

// Samples one channel into one value group. A target word with bits of several groups drives only
// the first: colour and intensity bits together change the colour alone.
void Apply(Work* w, const jbMotionChannel* ch, float t)
{
    switch (jbimpl::FirstGroup(kGroups, ch->target, Group::None)) {
    case Group::Color: jbSampleChannelVecHigh(ch, t, w->color); break;
    case Group::Intensity: jbSampleChannelFloat(ch, t, &w->intensity); break;
    case Group::Vector: jbSampleTranslationChannel(ch, t, &w->vector); break;
    case Group::Start: jbSampleChannelFloat(ch, t, &w->start); break;
    case Group::End: jbSampleChannelFloat(ch, t, &w->end); break;
    case Group::Target: {
        // The array starts from the current target, so components the sampler does not write
        // survive the copy back.
        float v[3] = {w->target.x, w->target.y, w->target.z};
        jbSampleChannelVecLow(ch, t, v);
        w->target = {v[0], v[1], v[2]};
        break;
    }
    case Group::Inner: jbSampleChannelAngle(ch, t, &w->inner); break;
    case Group::Outer: jbSampleChannelAngle(ch, t, &w->outer); break;
    case Group::Angles: jbimpl::SampleOrderedAngles(ch, t, w->angles, w->order); break;
    case Group::Further1: jbSampleChannelFloat(ch, t, &w->further[0]); break;
    case Group::Further2: jbSampleChannelFloat(ch, t, &w->further[1]); break;
    case Group::None: break;
    }
}

} // namespace

void jbEvalLightMotion(jbAnimLight* out, const jbLightEntry* light, const jbMotion* motion, float time)
{
    out->kind = light->kind;
    // The description pointer refers to storage inside *out itself, so a jbAnimLight copied by
    // value would still point into the one it was copied from.
    out->desc = reinterpret_cast<jbLightDesc*>(out->copy);
    std::memcpy(out->copy, light->desc, static_cast<size_t>(jbLightDescSize(light->kind)));
    float local;
    // The type bit is tested first, and local is used only after jbMotionLocalTime has accepted
    // the time. Otherwise the plain copy stands.
    if ((motion->flags & kJbMotionLight) &&
        jbMotionLocalTime(&local, motion->flags, motion->start, motion->end, time)) {
        jbEvalLightMotionAt(out, light, motion, local);
    }
}

// Expects out->desc to hold a description of the light's kind already, since only the animated
// values are written. They are read from light->desc, not from the copy, so a second call replaces
// the first call's values instead of building on them.
void jbEvalLightMotionAt(jbAnimLight* out, const jbLightEntry* light, const jbMotion* motion, float time)
{
    const KindLayout& layout = LayoutOf(light->kind & 0x1003F); // as the description size reads it
    Work w = Read(light->desc, layout);
    // The channels work on the same w one after another, so where two drive the same value the
    // later one decides.
    jbimpl::ForEachLiveChannel(motion, time, [&](const jbMotionChannel& ch, float local) { Apply(&w, &ch, local); });
    Write(out->desc, w, layout);
}

void jbEvalLightMotionAtB(jbAnimLight* out, const jbLightEntry* light, const jbMotion* motion, float time)
{
    jbEvalLightMotionAt(out, light, motion, time);
}
