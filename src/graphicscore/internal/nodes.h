// nodes.h -- helpers shared by the node, motion, pose and inverse-kinematics code of the graphics core
#pragma once

#include <cstddef>

#include "graphicscore/jbmotion.h"

namespace jbimpl {

const jbMatrix* BaseOr(const jbMatrix* base); // the identity for null
const jbMatrix& Identity();

// The quaternion of three angles in a rotation order: 0x100 XZY, 0x400 ZXY, any other value XYZ.
jbQuat EulerQuat(uint32_t order, int32_t x, int32_t y, int32_t z);
// Rest angles as the pose code reads them: chain joints keep only their X angle.
jbIntVector RestAnglesForPose(const jbNode& node);
// Identity for nodes without rotation, else the rest angles in the node's order.
jbQuat RestQuat(const jbNode& node);
void RotateByOrder(jbMatrix* m, uint32_t flags, const int32_t angles[3]);
void NormalizeAxes(jbMatrix* m, uint32_t flags); // the 0x1C0000 bits
void SetTranslation(jbMatrix* m, const jbVector& t);
// m's translation turned into base-matrix space (an effector's target).
void TranslationToBase(jbMatrix* m, const jbMatrix* base);

// The rest step of one node on m, which holds the parent's world matrix (or the base for a root),
// under the flags f (the node's own, or a part of them).
void RestStep(jbMatrix* m, const jbNode& node, uint32_t f, const jbMatrix* base);

// Pose records: the local transform (translated, turned, rows scaled) and the step onto a parent.
void PoseLocal(jbMatrix* m, const jbNodePose& pose);
void PoseStep(jbMatrix* m, const jbNodePose& pose, uint32_t flags, const jbMatrix* base);
// A node's local transform from a motion: its channels applied to the identity.
void MotionLocal(jbMatrix* m, const jbModel* model, int n, const jbMotion* motion, int32_t cursor, float t);

// An inverse-kinematics chain found from any of its members; middle is -1 for one bone.
struct Chain {
    int root, middle, effector;
};
Chain FindChain(const jbModel* model, int node);
// Solves with the chain's bone lengths and bend bit; then the effector's base-rotation rule.
void SolveChain(const jbModel* model, const Chain& c, jbMatrix* j, jbMatrix* a, jbMatrix* b, jbMatrix* k, jbMatrix* e,
                const jbMatrix* base);

// The motion-driven source of local transforms for single nodes and chains; chain members read
// their channels from the cursor of the chain's root.
struct MotionSource {
    const jbModel* model;
    const jbMotion* motion;
    const jbMatrix* base;
    int32_t cursor;
    float t;
    void JointLocal(jbMatrix* m, int n) const { MotionLocal(m, model, n, motion, cursor, t); }
    void EffectorLocal(jbMatrix* m, int n) const { MotionLocal(m, model, n, motion, cursor, t); }
    void Step(jbMatrix* m, int n) const
    {
        jbNodeLocalFromMotion(m, nullptr, base, &model->nodes[n], n, motion, cursor, t);
    }
};

// Builds the chain's inputs from a source of local transforms and solves it. J must hold the
// root's parent world matrix; K is written for two-bone chains only.
template <class Source>
void SolveChainFrom(const Source& src, const jbModel* model, const Chain& c, jbMatrix* j, jbMatrix* k, jbMatrix* e,
                    const jbMatrix* base)
{
    jbMatrix a, b;
    src.JointLocal(&a, c.root);
    if (c.middle >= 0) {
        src.JointLocal(&b, c.middle);
    }
    src.EffectorLocal(e, c.effector);
    TranslationToBase(e, base);
    SolveChain(model, c, j, &a, &b, k, e, base);
}

// One node's world matrix with its ancestors (and its chain), evaluated recursively.
template <class Source>
void EvalSingleNode(jbMatrix* out, const jbModel* model, int n, const jbMatrix* base, const Source& src)
{
    const jbNode& node = model->nodes[n];
    if (node.flags & kJbNodeIkAny) {
        Chain c = FindChain(model, n);
        jbMatrix j, k, e;
        int parent = model->nodes[c.root].parent;
        if (parent >= 0) {
            EvalSingleNode(&j, model, parent, base, src);
        } else {
            j = *base;
        }
        SolveChainFrom(src, model, c, &j, &k, &e, base);
        *out = n == c.root ? j : (n == c.middle ? k : e);
        return;
    }
    if (node.parent >= 0) {
        EvalSingleNode(out, model, node.parent, base, src);
    } else {
        *out = *base;
    }
    src.Step(out, n);
}

// The model word of the channel-callback record.
void SetCallbackModel(const jbModel* model);

// ---- description motions (cameras, lights) ----

// A row of a description motion's target table: the channel-target bits of one group of values.
template <class Group>
struct TargetGroup {
    uint32_t bits;
    Group group;
};

// The first group in the table with a bit in the target word; none when no row has one.
template <class Group, size_t N>
Group FirstGroup(const TargetGroup<Group> (&rows)[N], uint32_t target, Group none)
{
    for (const auto& row : rows) {
        if (target & row.bits) {
            return row.group;
        }
    }
    return none;
}

// Calls apply(channel, local time) for every channel inside its active window whose own loop
// is playing at time.
template <class Apply>
void ForEachLiveChannel(const jbMotion* motion, float time, Apply apply)
{
    for (int32_t i = 0; i < motion->channelCount; ++i) {
        const jbMotionChannel& ch = motion->channels[i];
        float local;
        if (!(ch.activeStart <= time && time <= ch.activeEnd) ||
            !jbMotionLocalTime(&local, ch.kind, ch.loopStart, ch.loopEnd, time)) {
            continue;
        }
        apply(ch, local);
    }
}

// Three angles of a description in its rotation order: the node rotation codes are that order
// shifted up; only angle keys count.
inline void SampleOrderedAngles(const jbMotionChannel* ch, float time, int32_t angles[3], uint32_t order)
{
    jbQuat unused;
    jbSampleRotationChannel(ch, time, angles, &unused, order << 8);
}

} // namespace jbimpl

// One rotation angle from 32-bit or 16-bit keys; 1 when a value was written.
int jbSampleAngleKeys(const jbMotionChannel* ch, float time, int32_t* out, bool shortKeys);
// A vector target: with all three bits three floats (linear or step), otherwise the component of
// the first bit set (the float samplers); 1 when a value was written.
int jbSampleVecChannel(const jbMotionChannel* ch, float time, float out[3], uint32_t bx, uint32_t by, uint32_t bz);
