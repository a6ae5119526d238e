// pose.cpp -- pose arrays: rest poses, poses from a motion, blending two poses, layering a motion
#include "graphicscore/jbmotion.h"

#include "graphicscore/internal/nodes.h"

using namespace jbimpl;

namespace {

jbVector Add(const jbVector& a, const jbVector& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
jbVector Sub(const jbVector& a, const jbVector& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
// The weight is not clamped: w = 0 gives a, w = 1 gives b up to rounding, and values outside 0 to
// 1 run past the ends. With a.x = 2, b.x = 6 and w = 0.25 the result is 3.
jbVector Toward(const jbVector& a, const jbVector& b, float w)
{
    return {a.x + (b.x - a.x) * w, a.y + (b.y - a.y) * w, a.z + (b.z - a.z) * w};
}

jbNodePose MakePose(const jbVector& t, const jbQuat& q, const jbVector& s)
{
    // Clearing first means a field not assigned below is zero and not left undefined.
    jbNodePose p = {};
    p.translation = t;
    p.rotation = q;
    p.scale = s;
    return p;
}

bool PlayingAt(const jbMotion* motion, float time, float* local)
{
    return jbMotionLocalTime(local, motion->flags, motion->start, motion->end, time) != 0;
}

// Layers node n's motion values over its base record; returns the next channel cursor.
int32_t ApplyNode(jbNodePose* out, const jbNodePose* base, const jbModel* model, int n, const jbMotion* motion,
                  int32_t cursor, float t, int mode)
{
    const jbNode& node = model->nodes[n];
    int32_t f[3];
    jbVector mt, ms;
    jbQuat mq, restInv;
    cursor = jbNodeTRSFromMotion(f, &mt, &ms, &mq, &restInv, &node, n, motion, cursor, t);
    // The base record is copied before anything is written, because out and base may be the same
    // record when a pose is layered in place.
    const jbNodePose b = *base;
    // f[0], f[1] and f[2] tell whether the motion supplied translation, rotation and scale. Modes
    // 0 and 1 take all three values as soon as one flag is set; mode 2 tests each flag on its own.
    const bool any = f[0] || f[1] || f[2];
    switch (mode) {
    case 0: *out = any ? MakePose(mt, mq, ms) : b; break;
    // Only the translation is relative here: the motion's offset from the rest position is added
    // to the base. With motion 5, base 12 and rest 3 the result is 14. Rotation and scale replace
    // the base values.
    case 1: *out = any ? MakePose(Sub(Add(mt, b.translation), node.translation), mq, ms) : b; break;
    case 2: {
        jbNodePose r = b;
        if (f[0]) {
            r.translation = Sub(Add(mt, b.translation), node.translation);
        }
        if (f[1]) {
            jbQuat tmp;
            // The base rotation is combined with restInv first and with the motion rotation
            // second. Quaternion products do not commute, so neither the call order nor the
            // operand order can be swapped.
            jbQuatMultiply(&tmp, &b.rotation, &restInv);
            jbQuatMultiply(&r.rotation, &tmp, &mq);
        }
        if (f[2]) {
            // The motion scale counts as a ratio to the rest scale: base 2, motion 3 and rest 1.5
            // give 4.
            r.scale = {b.scale.x * ms.x / node.scale.x, b.scale.y * ms.y / node.scale.y,
                       b.scale.z * ms.z / node.scale.z};
        }
        *out = r;
        break;
    }
    // An unknown mode leaves *out as it was, but the cursor has already moved on, so later nodes
    // still read their own channels.
    default: break;
    }
    return cursor;
}

} // namespace

void jbSetNodePoseRest(jbNodePose* pose, const jbModel* model, int n)
{
    const jbNode& node = model->nodes[n];
    *pose = MakePose(node.translation, RestQuat(node), node.scale);
}

void jbSetPoseRest(jbNodePose* pose, const jbModel* model)
{
    // The pose array must hold at least nodeCount entries.
    for (int n = 0; n < model->nodeCount; ++n) {
        jbSetNodePoseRest(&pose[n], model, n);
    }
}

void jbSetPoseFromMotion(jbNodePose* pose, const jbModel* model, const jbMotion* motion, float time)
{
    // A motion without node data leaves the pose untouched, whereas a time at which it does not
    // play writes the rest pose.
    if (!(motion->flags & kJbMotionNodes)) {
        return;
    }
    SetCallbackModel(model);
    float t;
    if (!PlayingAt(motion, time, &t)) {
        jbSetPoseRest(pose, model);
        return;
    }
    // The cursor is handed from node to node, so the nodes must be visited in ascending order and
    // none may be skipped.
    int32_t cursor = 0;
    for (int n = 0; n < model->nodeCount; ++n) {
        int32_t f[3];
        jbNodePose p = {};
        // The flags in f are not read here and the inverse rest rotation is not requested, since
        // nothing is layered over another pose.
        cursor = jbNodeTRSFromMotion(f, &p.translation, &p.scale, &p.rotation, nullptr, &model->nodes[n], n, motion,
                                     cursor, t);
        pose[n] = p;
    }
}

void jbSetNodePoseFromMotion(jbNodePose* pose, const jbModel* model, int n, const jbMotion* motion, float time)
{
    if (!(motion->flags & kJbMotionNodes)) {
        return;
    }
    SetCallbackModel(model);
    float t;
    if (!PlayingAt(motion, time, &t)) {
        jbSetNodePoseRest(pose, model, n);
        return;
    }
    int32_t f[3];
    jbNodePose p = {};
    // A single node has no predecessor to hand it a cursor, so the search starts at 0 and the
    // returned cursor is dropped.
    jbNodeTRSFromMotion(f, &p.translation, &p.scale, &p.rotation, nullptr, &model->nodes[n], n, motion, 0, t);
    *pose = p;
}

// Each entry is computed in full before it is stored, so out may be the same array as a or b. The
// weight goes to Toward unclamped.
void jbBlendPoses(jbNodePose* out, const jbNodePose* a, const jbNodePose* b, int count, float w)
{
    for (int i = 0; i < count; ++i) {
        jbQuat q;
        jbQuatBlend(&q, &a[i].rotation, &b[i].rotation, w);
        out[i] = MakePose(Toward(a[i].translation, b[i].translation, w), q, Toward(a[i].scale, b[i].scale, w));
    }
}

// Samples unchanged: see jbmotion.h.
void jbApplyPose(const jbNodePose* in, jbNodePose* out, const jbModel* model, const void* /*pose*/,
                 int32_t /*parameter*/, int32_t /*zero*/)
{
    // The test on the pointers turns an in-place call into no work at all.
    for (int n = 0; in != out && n < model->nodeCount; ++n) {
        out[n] = in[n];
    }
}

void jbApplyMotionToPose(jbNodePose* out, const jbNodePose* base, const jbModel* model, const jbMotion* motion,
                         float time, int mode)
{
    // Nothing is written in this case, not even a copy of base, so out keeps what the caller had
    // in it.
    if (!(motion->flags & kJbMotionNodes)) {
        return;
    }
    SetCallbackModel(model);
    float t;
    if (!PlayingAt(motion, time, &t)) {
        // Outside the motion's time the base pose passes through unchanged; the rest pose plays no
        // part, unlike in jbSetPoseFromMotion.
        for (int n = 0; out != base && n < model->nodeCount; ++n) {
            out[n] = base[n];
        }
        return;
    }
    int32_t cursor = 0;
    for (int n = 0; n < model->nodeCount; ++n) {
        cursor = ApplyNode(&out[n], &base[n], model, n, motion, cursor, t, mode);
    }
}

void jbApplyMotionToNodePose(jbNodePose* out, const jbNodePose* base, const jbModel* model, int n,
                             const jbMotion* motion, float time, int mode)
{
    if (!(motion->flags & kJbMotionNodes)) {
        return;
    }
    SetCallbackModel(model);
    float t;
    if (!PlayingAt(motion, time, &t)) {
        if (out != base) {
            *out = *base;
        }
        return;
    }
    // Here out and base point at the one node's record and are not indexed by n, which only
    // selects the model node and its channels.
    ApplyNode(out, base, model, n, motion, 0, t, mode);
}
