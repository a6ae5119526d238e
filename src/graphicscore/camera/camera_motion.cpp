// camera_motion.cpp -- camera motions: channels that animate the values of a camera description
#include "graphicscore/jbcamera.h"

#include <cstring>

#include "graphicscore/internal/nodes.h"
#include "graphicscore/jbmotion.h"

namespace {

// Every value a camera motion can drive, whatever the kind.
struct Work {
    jbVector position;
    int32_t fov;
    float nearClip, farClip, aspect;
    jbVector target;
    int32_t roll;
    // The up point and up vector have separate fields so that a channel for the one the kind lacks
    // cannot disturb the one it has: it lands here and Write drops it.
    jbVector upPoint;
    jbVector upVector;
    uint32_t order;
    int32_t angles[3];
};

enum class Group { Position, Angles, Target, Fov, Roll, UpPoint, UpVector, Near, Far, Aspect, None };

// The first group with a bit in the target word decides, in this order.
const jbimpl::TargetGroup<Group> kGroups[] = {
    {kJbCamTargetPosition, Group::Position}, {kJbCamTargetAngles, Group::Angles}, {kJbCamTargetTarget, Group::Target},
    {kJbCamTargetFov, Group::Fov},           {kJbCamTargetRoll, Group::Roll},     {kJbCamTargetUpPoint, Group::UpPoint},
    {kJbCamTargetUpVector, Group::UpVector}, {kJbCamTargetNear, Group::Near},     {kJbCamTargetFar, Group::Far},
    {kJbCamTargetAspect, Group::Aspect},
};

// A vector group: all three of its bits sample the whole vector (linear and step keys only);
// otherwise the x, y or z bit of any of the three groups picks one component.
int SampleVector(const jbMotionChannel* ch, float time, jbVector* v, uint32_t groupBits)
{
    // Each mask joins one component's bit from all three groups: 0x80000, the target's y, is in
    // kY, and 0x2000000, the up vector's x, is in kX.
    constexpr uint32_t kX = 0x2440000, kY = 0x4880000, kZ = 0x9100000;
    float out[3] = {v->x, v->y, v->z};
    int r = 0;
    // With only two of the group's bits set, the chain below samples just the first in x, y, z
    // order: x and y bits together drive x alone.
    if ((ch->target & groupBits) == groupBits) {
        r = jbSampleVecChannel(ch, time, out, groupBits & kX, groupBits & kY, groupBits & kZ);
    } else if (ch->target & kX) {
        r = jbSampleChannelFloat(ch, time, &out[0]);
    } else if (ch->target & kY) {
        r = jbSampleChannelFloat(ch, time, &out[1]);
    } else if (ch->target & kZ) {
        r = jbSampleChannelFloat(ch, time, &out[2]);
    }
    *v = {out[0], out[1], out[2]};
    // Since out starts as a copy of v, components that were not sampled keep their values; r stays
    // 0 when no component bit is set.
    return r;
}

void Apply(Work* w, const jbMotionChannel* ch, float time)
{
    // A channel with bits in several groups drives only the first match. Sampler results are
    // ignored, so a channel that yields nothing leaves the earlier value standing.
    switch (jbimpl::FirstGroup(kGroups, ch->target, Group::None)) {
    case Group::Position: jbSampleTranslationChannel(ch, time, &w->position); break;
    case Group::Angles: jbimpl::SampleOrderedAngles(ch, time, w->angles, w->order); break;
    case Group::Target: SampleVector(ch, time, &w->target, kJbCamTargetTarget); break;
    case Group::Fov: jbSampleChannelAngle(ch, time, &w->fov); break;
    case Group::Roll: jbSampleChannelAngle(ch, time, &w->roll); break;
    case Group::UpPoint: SampleVector(ch, time, &w->upPoint, kJbCamTargetUpPoint); break;
    case Group::UpVector: SampleVector(ch, time, &w->upVector, kJbCamTargetUpVector); break;
    case Group::Near: jbSampleChannelFloat(ch, time, &w->nearClip); break;
    case Group::Far: jbSampleChannelFloat(ch, time, &w->farClip); break;
    case Group::Aspect: jbSampleChannelFloat(ch, time, &w->aspect); break;
    case Group::None: break;
    }
}

Work Read(const jbCameraDesc* in)
{
    // Values the kind does not have start at zero; channels may still change them, but they never
    // reach the output.
    Work w = {};
    const auto* head = static_cast<const jbCameraHead*>(in->data);
    w.position = head->position;
    w.fov = head->fov;
    w.nearClip = head->nearClip;
    w.farClip = head->farClip;
    w.aspect = head->aspect;
    switch (in->kind) {
    case kJbCameraTargetRoll: {
        const auto* d = static_cast<const jbCameraRollData*>(in->data);
        w.target = d->target;
        w.roll = d->roll;
        break;
    }
    case kJbCameraTargetUp:
    case kJbCameraTargetUpPoint: {
        const auto* d = static_cast<const jbCameraUpData*>(in->data);
        w.target = d->target;
        (in->kind == kJbCameraTargetUp ? w.upVector : w.upPoint) = d->up;
        break;
    }
    case kJbCameraAngles: {
        const auto* d = static_cast<const jbCameraAngleData*>(in->data);
        w.order = d->order;
        std::memcpy(w.angles, d->angles, sizeof w.angles);
        break;
    }
    // Any other kind contributes only its head, and Write mirrors this.
    default: break;
    }
    return w;
}

// Writes the values of in's kind into out's data; the rotation order stays out's own.
void Write(const jbCameraDesc* out, uint32_t kind, const Work& w)
{
    // The head's word field is not written, so out's data keeps whatever it already held there.
    auto* head = static_cast<jbCameraHead*>(out->data);
    head->position = w.position;
    head->fov = w.fov;
    head->nearClip = w.nearClip;
    head->farClip = w.farClip;
    head->aspect = w.aspect;
    // The kind passed in, not out->kind, selects the layout, so out->data must already have room
    // for that kind's record.
    switch (kind) {
    case kJbCameraTargetRoll: {
        auto* d = static_cast<jbCameraRollData*>(out->data);
        d->target = w.target;
        d->roll = w.roll;
        break;
    }
    case kJbCameraTargetUp:
    case kJbCameraTargetUpPoint: {
        auto* d = static_cast<jbCameraUpData*>(out->data);
        d->target = w.target;
        d->up = kind == kJbCameraTargetUp ? w.upVector : w.upPoint;
        break;
    }
    case kJbCameraAngles:
        std::memcpy(static_cast<jbCameraAngleData*>(out->data)->angles, w.angles, sizeof w.angles);
        break;
    default: break;
    }
}

} // namespace

// The result's data pointer refers to its own storage, so a bytewise copy of the struct would
// still point into the original.
void jbCameraDescFromMotion(jbAnimCameraDesc* out, const jbCameraDesc* base, const jbMotion* motion, float frame)
{
    out->desc.kind = base->kind;
    out->desc.data = out->storage;
    // This copy is the whole result when the motion does not apply, and it also supplies the
    // head's word and the rotation order, which Write leaves alone.
    std::memcpy(out->storage, base->data, static_cast<size_t>(jbCameraDescSize(base->kind)));
    float local;
    // local is read only once jbMotionLocalTime has succeeded. A repeating motion over 0 to 40
    // turns frame 55 into 15; a play-once motion over 0 to 10 fails at frame 20.
    if ((motion->flags & kJbMotionCameraFlag) &&
        jbMotionLocalTime(&local, motion->flags, motion->start, motion->end, frame)) {
        jbCameraApplyMotion(&out->desc, base, motion, local);
    }
}

void jbCameraApplyMotion(jbCameraDesc* out, const jbCameraDesc* in, const jbMotion* motion, float time)
{
    // Everything is read into w before anything is written, so in and out may share the same data.
    Work w = Read(in);
    // Channels work on the same w in turn, so a later one overrides an earlier one. A channel
    // active from 10 to 20 is skipped at 20.5, leaving the base value.
    jbimpl::ForEachLiveChannel(motion, time, [&](const jbMotionChannel& ch, float local) { Apply(&w, &ch, local); });
    Write(out, in->kind, w);
}

// Samples one channel directly, without checking its active range: one active from 50 to 60 still
// gives a value at time 5.
int jbEvalChannelVec3(const jbMotionChannel* ch, float time, float out[3])
{
    const uint32_t groups[3] = {kJbCamTargetTarget, kJbCamTargetUpPoint, kJbCamTargetUpVector};
    for (uint32_t bits : groups) {
        if (ch->target & bits) {
            // out is read as well as written, so the caller must fill it first; components the
            // channel does not drive come back unchanged.
            jbVector v = {out[0], out[1], out[2]};
            int r = SampleVector(ch, time, &v, bits);
            out[0] = v.x;
            out[1] = v.y;
            out[2] = v.z;
            return r;
        }
    }
    // A channel of none of these groups, such as a position channel, leaves out untouched.
    return 0;
}

// Keys of 0x1000 at time 0 and 0x3000 at time 10, interpolated linearly, give 0x2000 at time 5.
int jbEvalChannelAngle(const jbMotionChannel* ch, float time, int32_t* out)
{
    return jbSampleChannelAngle(ch, time, out);
}

// Returns 0 when the channel cannot be sampled as a float, as with kJbInterpNlerp keys.
int jbEvalChannelFloat(const jbMotionChannel* ch, float time, float* out)
{
    return jbSampleChannelFloat(ch, time, out);
}
