// motion.cpp -- motion evaluation: play modes, the channel scan of one node, the channel samplers
// by target, node-local transforms and values, world matrices from a motion, hide channels
#include "graphicscore/jbmotion.h"

#include "graphicscore/internal/nodes.h"
#include "graphicscore/jbmath.h"

using namespace jbimpl;

namespace {

// Slack after the end of a span in range-only mode; the other play modes ignore it. With the
// default of 1, a span that ends at 10 still plays at 10.5 but not at 11.
float g_endTolerance = 1.0f;
// While this is null, user channels are neither sampled nor reported.
jbChannelCallback g_channelCallback;
// Handed to the callback in each record. jbEvalNodesFromMotion, jbEvalNodesFromMotionAt and
// jbEvalNodeFromMotion set it; jbNodeLocalFromMotion and jbNodeTRSFromMotion do not, so a direct
// call of either reports the model that was set last.
const jbModel* g_callbackModel;

enum class ChannelClass { Rotation, Translation, Scale, User, Hide, Other };

// Targets are tested in this priority.
ChannelClass ClassOf(uint32_t target)
{
    // A channel belongs to one class: a target with both rotation and translation bits is sampled
    // as a rotation, and its translation bits have no effect.
    if (target & kJbTargetRot) {
        return ChannelClass::Rotation;
    }
    if (target & kJbTargetTrans) {
        return ChannelClass::Translation;
    }
    if (target & kJbTargetScale) {
        return ChannelClass::Scale;
    }
    if (target & kJbTargetUser) {
        return ChannelClass::User;
    }
    if (target & kJbTargetHide) {
        return ChannelClass::Hide;
    }
    return ChannelClass::Other;
}

// A negative count becomes 0 here instead of turning into a huge unsigned number for the samplers.
uint32_t KeyCount(const jbMotionChannel& ch) { return ch.keyCount > 0 ? static_cast<uint32_t>(ch.keyCount) : 0; }

// A channel's local time at motion-local time t; false when it is not active or not playing.
// With clampAtEnd, a clamping motion holds a channel's end key at its active end.
bool ChannelTime(const jbMotion* motion, const jbMotionChannel& ch, float t, bool clampAtEnd, float* local)
{
    // Both ends of the active range are included. The test is a negated conjunction, so a NaN time
    // counts as inactive.
    if (ch.target == 0 || !(t >= ch.activeStart && t <= ch.activeEnd)) {
        return false;
    }
    uint32_t mode = ch.kind;
    // Without this a repeating channel would wrap at the very end: with a loop and an active range
    // of 0 to 10, time 10 would map to 0 and the held last frame would show the first key. Clamp
    // mode keeps it at 10.
    if (clampAtEnd && (motion->flags & kJbPlayClamp) && t == ch.activeEnd) {
        mode = kJbPlayClamp;
    }
    return jbMotionLocalTime(local, mode, ch.loopStart, ch.loopEnd, t) != 0;
}

// Visits node n's playing channels from the cursor; returns the first channel of a later node,
// or the cursor itself when the array ends.
template <class Fn>
int32_t ScanChannels(const jbMotion* motion, int n, int32_t cursor, float t, bool clampAtEnd, Fn&& fn)
{
    // The channels must be sorted by node index. The scan stops at the first later node, so a
    // channel of node n stored behind that one would be missed. Channels of earlier nodes are
    // stepped over, so a cursor that is too low costs time but changes no result.
    for (int32_t i = cursor < 0 ? 0 : cursor; i < motion->channelCount; ++i) {
        const jbMotionChannel& ch = motion->channels[i];
        if (ch.index > n) {
            return i;
        }
        float local;
        if (ch.index == n && ChannelTime(motion, ch, t, clampAtEnd, &local)) {
            fn(i, ch, local);
        }
    }
    // No later node has turned up, so the old position still lies in front of whatever follows.
    return cursor;
}

void CallUser(int n, float t, const jbMotion* motion, int32_t i, const jbMotionChannel& ch, float local, bool full)
{
    // Cleared first, so channelTime and motionTime2 read 0 when full is false, as in calls from
    // jbNodeTRSFromMotion.
    jbChannelCallbackRecord rec = {};
    // The sampler returns 0 when no callback is set, which also protects the call through the
    // pointer below.
    if (!jbSampleUserChannel(&rec, &ch, local)) {
        return;
    }
    rec.node = n;
    rec.motionTime = t;
    rec.motion = motion;
    rec.channel = i;
    rec.target = ch.target;
    rec.kind = ch.kind;
    rec.model = g_callbackModel;
    if (full) {
        rec.channelTime = local;
        rec.motionTime2 = t;
    }
    // The record lives on this stack frame; a callback that wants to keep it has to copy it.
    g_channelCallback(&rec);
}

// Floor of f for the repeat and ping-pong modes, as an integer.
int32_t Periods(float f)
{
    // A negative f is lowered by one after conversion: time -3 in a range of 0 to 10 gives f =
    // -0.3, then 0, then -1. The unsigned subtraction wraps where a signed one could overflow.
    int32_t k = jbFloatToInt(f);
    return f < 0.0f ? static_cast<int32_t>(static_cast<uint32_t>(k) - 1u) : k;
}

void SolveMotionChain(jbMatrix* world, const jbModel* model, const jbMatrix* base, int root, int32_t cursor,
                      const jbMotion* motion, float t)
{
    base = BaseOr(base);
    Chain c = FindChain(model, root);
    int parent = model->nodes[root].parent;
    // The parent's matrix must already be in world, since the chain starts from it.
    world[root] = parent >= 0 ? world[parent] : *base;
    // A chain without a middle node passes null here, so one function serves both one-bone and
    // two-bone chains.
    jbMatrix* k = c.middle >= 0 ? &world[c.middle] : nullptr;
    SolveChainFrom(MotionSource{model, motion, base, cursor, t}, model, c, &world[root], k, &world[c.effector], base);
}

} // namespace

namespace jbimpl {

void MotionLocal(jbMatrix* m, const jbModel* model, int n, const jbMotion* motion, int32_t cursor, float t)
{
    *m = Identity();
    jbNodeLocalFromMotion(m, nullptr, &Identity(), &model->nodes[n], n, motion, cursor, t);
}

void SetCallbackModel(const jbModel* model) { g_callbackModel = model; }

} // namespace jbimpl

// ---- play modes ------------------------------------------------------------------------------------------
int jbMotionLocalTime(float* local, uint32_t mode, float start, float end, float time)
{
    const float len = end - start;
    // Range-only is tested ahead of the mask and so wins over a play mode in the same word.
    // Whatever the mode, local is written, even when the result is 0.
    if (mode & kJbPlayRangeOnly) {
        *local = time;
        return start <= time && time < end + g_endTolerance;
    }
    // The play bits are compared as a whole: two modes set together match no case and count as not
    // playing.
    switch (mode & kJbPlayMask) {
    case kJbPlayOnce: *local = time; return start <= time && time < end;
    case kJbPlayRepeat:
        // A time inside the range is returned untouched, without rounding. Otherwise whole periods
        // are taken off: 25 in 0 to 10 loses 2 periods and gives 5, and the end itself maps to the
        // start.
        if (start <= time && time < end) {
            *local = time;
        } else {
            *local = time - len * static_cast<float>(Periods((time - start) / len));
        }
        return 1;
    case kJbPlayClamp: *local = time < start ? start : (time > end ? end : time); return 1;
    case kJbPlayPingPong: {
        int32_t k = Periods((time - start) / len);
        // Odd periods run backwards: time 12 in 0 to 10 has k = 1 and gives 0 - 12 + 10 * 2 = 8.
        // The 64-bit sum keeps k + 1 from overflowing.
        if ((k & 1) == 0) {
            *local = time - len * static_cast<float>(k);
        } else {
            *local = start - (time - start) + len * static_cast<float>(static_cast<int64_t>(k) + 1);
        }
        return 1;
    }
    default: *local = time; return 0;
    }
}

// ---- channel samplers by target -----------------------------------------------------------------------------
namespace {

int SampleVector(const jbMotionChannel* ch, float time, jbVector* v, uint32_t bx, uint32_t by, uint32_t bz)
{
    // The current values go in and come back out, so a component the channel does not drive keeps
    // its value, such as the rest x under a channel for y.
    float out[3] = {v->x, v->y, v->z};
    int r = jbSampleVecChannel(ch, time, out, bx, by, bz);
    *v = {out[0], out[1], out[2]};
    return r;
}

} // namespace

int jbSampleTranslationChannel(const jbMotionChannel* ch, float time, jbVector* t)
{
    return SampleVector(ch, time, t, kJbTargetTransX, kJbTargetTransY, kJbTargetTransZ);
}

int jbSampleScaleChannel(const jbMotionChannel* ch, float time, jbVector* s)
{
    return SampleVector(ch, time, s, kJbTargetScaleX, kJbTargetScaleY, kJbTargetScaleZ);
}

// The result tells which output was written: 0 neither, 1 the angles, 2 the quaternion. Callers
// combine these values with or over a node's channels, so they have to remain separate bits.
int jbSampleRotationChannel(const jbMotionChannel* ch, float time, int32_t angles[3], jbQuat* q, uint32_t order)
{
    const uint32_t n = KeyCount(*ch), kind = ch->kind & kJbInterpMask;
    const bool shortKeys = (ch->target & kJbTargetShortAngleMask) == kJbTargetShortAngle;
    if (n == 0) {
        return 0;
    }
    // A quaternion target outranks the angle bits. Linear is not among its kinds and returns 0
    // with q untouched.
    if (ch->target & kJbTargetRotQuat) {
        const auto* keys = static_cast<const jbKeyFQ*>(ch->keys);
        switch (kind) {
        case kJbInterpStep: jbSampleQuatStep(keys, n, time, q); return 2;
        case kJbInterpNlerp: jbSampleQuatNlerp(keys, n, time, q); return 2;
        case kJbInterpBlend: jbSampleQuatBlend(keys, n, time, q); return 2;
        case kJbInterpSquad: jbSampleQuatSquad(keys, n, time, q); return 2;
        default: return 0;
        }
    }
    // Compared with the full mask, because a single-axis target would also pass a plain bit test.
    if ((ch->target & kJbTargetRotAngles) == kJbTargetRotAngles) {
        // These are views of one key array, and width and kind decide which is valid. Without the
        // short flag, linear and step read jbKeyF3 while nlerp, blend and squad read jbKeyFE, so
        // changing a channel's kind can change the key layout it needs.
        const auto* longKeys = static_cast<const jbKeyF3*>(ch->keys);
        const auto* eulerKeys = static_cast<const jbKeyFE*>(ch->keys);
        const auto* s3 = static_cast<const jbKeyS3*>(ch->keys);
        int16_t a16[3] = {static_cast<int16_t>(angles[0]), static_cast<int16_t>(angles[1]),
                          static_cast<int16_t>(angles[2])};
        switch (kind) {
        case kJbInterpLinear:
        case kJbInterpStep:
            if (!shortKeys) {
                if (kind == kJbInterpLinear) {
                    jbSampleIntVec3Linear(longKeys, n, time, angles);
                } else {
                    jbSampleVec3Step(longKeys, n, time, angles);
                }
                return 1;
            }
            if (kind == kJbInterpLinear) {
                jbSampleShortVec3Linear(s3, n, time, a16);
            } else {
                jbSampleShortVec3Step(s3, n, time, a16);
            }
            // Widening extends the sign: a key of 0x9000 comes back as -0x7000.
            angles[0] = a16[0];
            angles[1] = a16[1];
            angles[2] = a16[2];
            return 1;
        case kJbInterpNlerp:
            // This kind and the two below deliver a quaternion and leave the angles alone, hence
            // the result 2.
            shortKeys ? jbSampleShortEulerNlerp(s3, n, time, q, order)
                      : jbSampleEulerNlerp(eulerKeys, n, time, q, order);
            return 2;
        case kJbInterpBlend:
            shortKeys ? jbSampleShortEulerBlend(s3, n, time, q, order)
                      : jbSampleEulerBlend(eulerKeys, n, time, q, order);
            return 2;
        case kJbInterpSquad:
            shortKeys ? jbSampleShortEulerSquad(s3, n, time, q, order)
                      : jbSampleEulerSquad(eulerKeys, n, time, q, order);
            return 2;
        default: return 0;
        }
    }
    const uint32_t bits[3] = {kJbTargetRotX, kJbTargetRotY, kJbTargetRotZ};
    // The first axis bit found decides: a target with X and Z set drives X alone.
    for (int axis = 0; axis < 3; ++axis) {
        if (ch->target & bits[axis]) {
            // A 16-bit angle counts as changed even when its kind has no sampler.
            return jbSampleAngleKeys(ch, time, &angles[axis], shortKeys) || shortKeys ? 1 : 0;
        }
    }
    return 0;
}

int jbSampleUserChannel(jbChannelCallbackRecord* record, const jbMotionChannel* ch, float time)
{
    if (!g_channelCallback) {
        return 0;
    }
    record->value.u = 0;
    const uint32_t n = KeyCount(*ch), kind = ch->kind & kJbInterpMask;
    const auto* keys = static_cast<const jbKeyF1*>(ch->keys);
    if (ch->target & kJbTargetUserInt) {
        switch (kind) {
        case kJbInterpLinear: jbSampleIntLinear(keys, n, time, &record->value.i); break;
        case kJbInterpStep: jbSampleWordStep(keys, n, time, &record->value); break;
        // A held step passes on the sampler's own result, so it can suppress the callback once its
        // key has expired. The other integer kinds report 1 in any case.
        case kJbInterpHeld: return jbSampleHeldStep(keys, n, time, &record->value);
        default: // 1 and kinds without a sampler call back with 0
            break;
        }
        return 1;
    }
    // The sampler's result is ignored: a float channel calls back even if nothing was sampled,
    // with the 0 stored above.
    jbSampleChannelFloat(ch, time, &record->value.f);
    return 1;
}

int jbSampleScalarChannel(const jbMotionChannel* ch, float time, float* out)
{
    return jbSampleChannelFloat(ch, time, out);
}

int32_t jbSampleHideChannel(const jbMotionChannel* ch, float time)
{
    // Stays 0, meaning visible, for kinds other than step.
    int32_t v = 0;
    if ((ch->kind & kJbInterpMask) == kJbInterpStep) {
        jbSampleWordStep(static_cast<const jbKeyF1*>(ch->keys), KeyCount(*ch), time, &v);
    }
    return v;
}

// Returns the new value, not the former one. To restore a setting later, read it with the getter
// first; the same goes for jbSetChannelCallback.
float jbSetEndTolerance(float value) { return g_endTolerance = value; }
float jbGetEndTolerance() { return g_endTolerance; }

jbChannelCallback jbSetChannelCallback(jbChannelCallback fn)
{
    g_channelCallback = fn;
    return fn;
}

jbChannelCallback jbGetChannelCallback() { return g_channelCallback; }

// ---- one node --------------------------------------------------------------------------------------------------
int32_t jbNodeLocalFromMotion(jbMatrix* m, int32_t* hide, const jbMatrix* base, const jbNode* node, int n,
                              const jbMotion* motion, int32_t cursor, float t)
{
    base = BaseOr(base);
    const uint32_t f = node->flags;
    // Starting from the rest values lets a channel for one axis leave the other axes at rest.
    jbVector tr = node->translation, sc = node->scale;
    int32_t ang[3] = {node->rotation.x, node->rotation.y, node->rotation.z};
    // A joint of an IK chain loses its rest angles here, so its own turn comes from channels
    // alone.
    if (f & kJbNodeIkJoint) {
        ang[0] = ang[1] = ang[2] = 0;
    }
    // These flags drop the rest value only; a channel on the component switches it on again in the
    // scan below.
    int translate = !(f & kJbNodeNoTranslation), scale = !(f & kJbNodeNoScale);
    int rotate = (f & kJbNodeNoRotation) ? 0 : 1; // bit 1 angles, bit 2 quaternion
    jbQuat q = {0.0f, 0.0f, 0.0f, 1.0f};
    if (hide) {
        *hide = 0;
    }
    cursor = ScanChannels(motion, n, cursor, t, true, [&](int32_t i, const jbMotionChannel& ch, float local) {
        switch (ClassOf(ch.target)) {
        case ChannelClass::Rotation:
            rotate |= jbSampleRotationChannel(&ch, local, ang, &q, f & kJbNodeOrderMask);
            break;
        case ChannelClass::Translation: // a driven component is applied whether or not it sampled
            jbSampleTranslationChannel(&ch, local, &tr);
            translate = 1;
            break;
        case ChannelClass::Scale:
            jbSampleScaleChannel(&ch, local, &sc);
            scale = 1;
            break;
        case ChannelClass::User: CallUser(n, t, motion, i, ch, local, true); break;
        case ChannelClass::Hide:
            // With several active hide channels on a node, the last one in the array decides.
            if (hide) {
                *hide = jbSampleHideChannel(&ch, local);
            }
            break;
        case ChannelClass::Other: break;
        }
    });
    // m arrives holding the parent's matrix and each step builds on it, so the order matters: the
    // translation is applied along the parent's axes, before the base rotation, the node's own
    // rotation and the scale change them.
    if (translate) {
        // An effector's translation is a position relative to the base, so it replaces the
        // inherited position instead of adding to it.
        if (f & kJbNodeIkEffector) {
            jbVector p;
            jbPointTransform(&p, base, &tr);
            SetTranslation(m, p);
        } else {
            jbTranslateMatrixLocal(m, tr.x, tr.y, tr.z);
        }
    }
    if (f & kJbNodeBaseRotation) {
        jbCopyMatrixRotation(m, base);
    }
    NormalizeAxes(m, f);
    if (rotate == 1) {
        RotateByOrder(m, f, ang);
    } else if (rotate & 2) { // a quaternion channel wins over angles
        jbRotateMatrixQuat(m, m, &q);
    }
    if (scale) {
        jbScaleMatrixRows(m, sc.x, sc.y, sc.z);
    }
    return cursor;
}

// Value form of the scan: t, s and q start at rest, and flags tells which of translation, rotation
// and scale were driven. Hide channels are ignored.
int32_t jbNodeTRSFromMotion(int32_t flags[3], jbVector* t, jbVector* s, jbQuat* q, jbQuat* restInverse,
                            const jbNode* node, int n, const jbMotion* motion, int32_t cursor, float time)
{
    const uint32_t order = node->flags & kJbNodeOrderMask;
    jbIntVector rest = RestAnglesForPose(*node);
    int32_t ang[3] = {rest.x, rest.y, rest.z};
    *t = node->translation;
    *s = node->scale;
    *q = RestQuat(*node);
    // Has to be taken before the scan, where a quaternion channel may overwrite q.
    if (restInverse) {
        jbQuatInverse(restInverse, q);
    }
    flags[0] = flags[1] = flags[2] = 0;
    cursor = ScanChannels(motion, n, cursor, time, false, [&](int32_t i, const jbMotionChannel& ch, float local) {
        switch (ClassOf(ch.target)) {
        case ChannelClass::Rotation: flags[1] |= jbSampleRotationChannel(&ch, local, ang, q, order); break;
        case ChannelClass::Translation:
            jbSampleTranslationChannel(&ch, local, t);
            flags[0] |= 1;
            break;
        case ChannelClass::Scale:
            jbSampleScaleChannel(&ch, local, s);
            flags[2] |= 1;
            break;
        case ChannelClass::User: CallUser(n, time, motion, i, ch, local, false); break;
        default: break;
        }
    });
    // With angle channels alone, q is still the rest rotation and is rebuilt from all three
    // angles. With 2 or 3 a quaternion channel has already written q, and the angles are dropped.
    if (flags[1] == 1) {
        *q = EulerQuat(order, ang[0], ang[1], ang[2]);
    }
    return cursor;
}

// ---- world matrices from a motion ----------------------------------------------------------------------------
void jbEvalNodesFromMotion(jbMatrix* world, const jbModel* model, const jbMotion* motion, float time,
                           const jbMatrix* base)
{
    if (!(motion->flags & kJbMotionNodes)) {
        return;
    }
    SetCallbackModel(model);
    float local;
    // The motion's flags word also serves as its play mode. A motion that is not playing yields
    // the rest pose, not the matrices of the last call.
    if (!jbMotionLocalTime(&local, motion->flags, motion->start, motion->end, time)) {
        jbEvalNodesRest(world, model, base);
        return;
    }
    jbEvalNodesFromMotionAt(world, model, base, motion, local);
}

void jbEvalNodesFromMotionAt(jbMatrix* world, const jbModel* model, const jbMatrix* base, const jbMotion* motion,
                             float t)
{
    base = BaseOr(base);
    SetCallbackModel(model);
    int32_t cursor = 0;
    // Parents must come before their children in the array, since each node starts from its
    // parent's finished matrix.
    for (int n = 0; n < model->nodeCount; ++n) {
        const jbNode& node = model->nodes[n];
        // Other IK nodes match neither branch: the solve at their chain root fills in their
        // matrices.
        if (node.flags & kJbNodeIkChainRoot) {
            // The chain writes its members; the cursor stays for the nodes that follow.
            SolveMotionChain(world, model, base, n, cursor, motion, t);
        } else if (!(node.flags & kJbNodeIkAny)) {
            world[n] = node.parent >= 0 ? world[node.parent] : *base;
            cursor = jbNodeLocalFromMotion(&world[n], nullptr, base, &node, n, motion, cursor, t);
        }
    }
}

void jbEvalNodeFromMotion(jbMatrix* out, const jbModel* model, int node, const jbMotion* motion, float time,
                          const jbMatrix* base)
{
    if (!(motion->flags & kJbMotionNodes)) {
        return;
    }
    SetCallbackModel(model);
    float t;
    if (!jbMotionLocalTime(&t, motion->flags, motion->start, motion->end, time)) {
        jbEvalNodeRest(out, model, node, base);
        return;
    }
    base = BaseOr(base);
    // No earlier node was scanned here, so the channel search starts at 0.
    EvalSingleNode(out, model, node, base, MotionSource{model, motion, base, 0, t});
}

// Same solver as jbIKTwoBoneFromMotion: the chain found from root decides the number of bones, not
// the function called. The cursor must not lie past the first channel of the chain's nodes.
void jbIKOneBoneFromMotion(jbMatrix* world, const jbModel* model, const jbMatrix* base, int root, int32_t cursor,
                           const jbMotion* motion, float t)
{
    SolveMotionChain(world, model, base, root, cursor, motion, t);
}

void jbIKTwoBoneFromMotion(jbMatrix* world, const jbModel* model, const jbMatrix* base, int root, int32_t cursor,
                           const jbMotion* motion, float t)
{
    SolveMotionChain(world, model, base, root, cursor, motion, t);
}

void jbHideNodesFromMotion(uint32_t* drawFlags, const jbMotion* motion, float time)
{
    float t;
    if (!(motion->flags & kJbMotionNodes) || !jbMotionLocalTime(&t, motion->flags, motion->start, motion->end, time)) {
        return;
    }
    // Each channel is visited once and written by its own index, so this pass needs no sorted
    // channels, but drawFlags must reach up to the highest node index with a hide channel.
    for (int32_t i = 0; i < motion->channelCount; ++i) {
        const jbMotionChannel& ch = motion->channels[i];
        float local;
        if (ClassOf(ch.target) != ChannelClass::Hide || !ChannelTime(motion, ch, t, true, &local)) {
            continue;
        }
        if (jbSampleHideChannel(&ch, local) != 0) {
            // The bit is set but never cleared here, so a node stays hidden until the caller
            // resets its flags.
            drawFlags[ch.index] |= 0x1;
        }
    }
}
