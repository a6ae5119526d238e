// node.cpp -- the node hierarchy: rest and pose evaluation into world matrices, skin matrices,
// name and key lookups, and the helpers shared with the motion and chain code
#include "graphicscore/jbnode.h"

#include <cstring>

#include "graphicscore/internal/nodes.h"

namespace jbimpl {

// Turns a node tree into world matrices, either from the nodes' rest values or from a pose array,
// and then turns world matrices into skin matrices. The flat evaluators walk the nodes by index
// and read the parent's finished matrix, so a parent must have a lower index than its children.
// The single-node evaluators work along the ancestors instead, and share RestStep and PoseStep
// with the flat ones so that both ways agree. Pose evaluation solves IK chains as a unit from
// their root; rest evaluation does not solve them. A null base stands for the identity throughout,
// and the lookups at the end are independent of the rest.
const jbMatrix& Identity()
{
    static const jbMatrix id = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
    return id;
}

const jbMatrix* BaseOr(const jbMatrix* base) { return base ? base : &Identity(); }

// Expects flags already masked with kJbNodeOrderMask. An order value that is neither XZY nor ZXY
// falls back to XYZ, the same choice RotateByOrder makes, so the quaternion and matrix forms of a
// rest rotation agree.
jbQuat EulerQuat(uint32_t order, int32_t x, int32_t y, int32_t z)
{
    jbQuat q;
    switch (order) {
    case kJbNodeOrderXZY: jbQuatFromEulerXZY(&q, x, y, z); break;
    case kJbNodeOrderZXY: jbQuatFromEulerZXY(&q, x, y, z); break;
    default: jbQuatFromEulerXYZ(&q, x, y, z); break;
    }
    return q;
}

// An IK joint keeps just its x angle here; y and z become zero whatever the node stores. RestStep
// does not go through this function and applies all three angles.
jbIntVector RestAnglesForPose(const jbNode& node)
{
    if (node.flags & kJbNodeIkJoint) {
        return {node.rotation.x, 0, 0};
    }
    return node.rotation;
}

jbQuat RestQuat(const jbNode& node)
{
    // The no-rotation flag wins over stored angles: the result is the identity quaternion, with w
    // last.
    if (node.flags & kJbNodeNoRotation) {
        return {0.0f, 0.0f, 0.0f, 1.0f};
    }
    jbIntVector a = RestAnglesForPose(node);
    return EulerQuat(node.flags & kJbNodeOrderMask, a.x, a.y, a.z);
}

void RotateByOrder(jbMatrix* m, uint32_t flags, const int32_t a[3])
{
    switch (flags & kJbNodeOrderMask) {
    case kJbNodeOrderXZY: jbRotateMatrixOrderXZY(m, a[0], a[1], a[2]); break;
    case kJbNodeOrderZXY: jbRotateMatrixOrderZXY(m, a[0], a[1], a[2]); break;
    default: jbRotateMatrixOrderXYZ(m, a[0], a[1], a[2]); break;
    }
}

// Must run after the parent's matrix is in m and before the node's own rotation and scale, so that
// it strips inherited scale and leaves the node's own. Under a parent scaled by (2, 3, 4), the X
// flag alone gives row lengths 1, 3, 4.
void NormalizeAxes(jbMatrix* m, uint32_t flags)
{
    const uint32_t bits[3] = {kJbNodeUnitAxisX, kJbNodeUnitAxisY, kJbNodeUnitAxisZ};
    for (int axis = 0; axis < 3; ++axis) {
        if (flags & bits[axis]) {
            jbNormalizeMatrixAxis(m, axis);
        }
    }
}

void SetTranslation(jbMatrix* m, const jbVector& t)
{
    m->m[12] = t.x;
    m->m[13] = t.y;
    m->m[14] = t.z;
}

void TranslationToBase(jbMatrix* m, const jbMatrix* base)
{
    // The translation is copied out and transformed into a separate vector, then written back; the
    // 3x3 part of m is left as it was.
    jbVector t = {m->m[12], m->m[13], m->m[14]}, p;
    jbPointTransform(&p, base, &t);
    SetTranslation(m, p);
}

// Overwrites m, so nothing is inherited from a parent, unlike PoseStep. Scaling the rows last
// means a point is scaled first, then rotated, then moved.
void PoseLocal(jbMatrix* m, const jbNodePose& pose)
{
    jbMakeTranslationMatrix(m, pose.translation.x, pose.translation.y, pose.translation.z);
    jbRotateMatrixQuat(m, m, &pose.rotation);
    jbScaleMatrixRows(m, pose.scale.x, pose.scale.y, pose.scale.z);
}

// A pose already holds rest values for what is not animated, so flags 0x1-0x4 are not read.
void PoseStep(jbMatrix* m, const jbNodePose& pose, uint32_t flags, const jbMatrix* base)
{
    // The translation comes first because it has to move along the parent's axes, including their
    // scale. Replacing or normalizing the axes beforehand would change where the node lands.
    jbTranslateMatrixXYZ(m, m, pose.translation.x, pose.translation.y, pose.translation.z);
    if (flags & kJbNodeBaseRotation) {
        jbCopyMatrixRotation(m, base);
    } else {
        NormalizeAxes(m, flags);
    }
    jbRotateMatrixQuat(m, m, &pose.rotation);
    jbScaleMatrixRows(m, pose.scale.x, pose.scale.y, pose.scale.z);
}

// Accepts any member of a chain and returns root, middle and effector, with -1 as the middle of a
// one-bone chain. If nodes 3, 4, 5 form a two-bone chain, each of them yields {3, 4, 5}. It
// follows the first-child link downwards, so the next chain member must be the first child, and an
// effector must have a parent.
Chain FindChain(const jbModel* model, int n)
{
    const jbNode* nodes = model->nodes;
    const uint32_t f = nodes[n].flags;
    if (f & kJbNodeIkOneBone) {
        return {n, -1, nodes[n].child};
    }
    if (f & kJbNodeIkTwoBone) {
        int mid = nodes[n].child;
        return {n, mid, nodes[mid].child};
    }
    if (f & kJbNodeIkMiddle) {
        return {nodes[n].parent, n, nodes[n].child};
    }
    int p = nodes[n].parent; // an effector
    if (nodes[p].flags & kJbNodeIkOneBone) {
        return {p, -1, n};
    }
    return {nodes[p].parent, p, n};
}

// The matrices passed in must be prepared before the call. k and b are used just in the two-bone
// branch, so k may be null for a one-bone chain.
void SolveChain(const jbModel* model, const Chain& c, jbMatrix* j, jbMatrix* a, jbMatrix* b, jbMatrix* k, jbMatrix* e,
                const jbMatrix* base)
{
    const jbNode* nodes = model->nodes;
    if (c.middle < 0) {
        jbSolveIKOneBone(j, a, e, nodes[c.root].boxExtent.x);
    } else {
        int bend = (nodes[c.middle].flags & kJbNodeIkBendOther) ? 1 : 0;
        jbSolveIKTwoBone(j, a, k, b, e, nodes[c.root].boxExtent.x, nodes[c.middle].boxExtent.x, bend);
    }
    // Done after the solve, so the base rotation changes the effector's orientation without
    // affecting the joints.
    if (nodes[c.effector].flags & kJbNodeBaseRotation) {
        jbCopyMatrixRotation(e, base);
    }
}

void RestStep(jbMatrix* m, const jbNode& node, uint32_t f, const jbMatrix* base)
{
    if (!(f & kJbNodeNoTranslation)) {
        if (f & kJbNodeIkEffector) {
            // An effector's position is taken in base space, so its ancestors do not move it. Its
            // axes still come from the parent matrix in m.
            jbVector p;
            jbPointTransform(&p, base, &node.translation);
            SetTranslation(m, p);
        } else {
            jbTranslateMatrixLocal(m, node.translation.x, node.translation.y, node.translation.z);
        }
    }
    // Base rotation replaces the whole inherited 3x3, parent scale included, so there is nothing
    // left to normalize. The node's own rotation and scale are still applied on top.
    if (f & kJbNodeBaseRotation) {
        jbCopyMatrixRotation(m, base);
    } else {
        NormalizeAxes(m, f);
    }
    if (!(f & kJbNodeNoRotation)) {
        const int32_t a[3] = {node.rotation.x, node.rotation.y, node.rotation.z};
        RotateByOrder(m, f, a);
    }
    if (!(f & kJbNodeNoScale)) {
        jbScaleMatrixRows(m, node.scale.x, node.scale.y, node.scale.z);
    }
}

} // namespace jbimpl

using namespace jbimpl;

namespace {

// Recurses up to the root first and applies the steps on the way back, so out passes through the
// same sequence of matrices as in jbEvalNodesRest.
void RestChainOf(jbMatrix* out, const jbModel* model, int n, const jbMatrix* base)
{
    const jbNode& node = model->nodes[n];
    if (node.parent >= 0) {
        RestChainOf(out, model, node.parent, base);
    } else {
        *out = *base;
    }
    RestStep(out, node, node.flags, base);
}

// Chains in the flat pose path: joints carry their rotation and bone scale only.
struct FlatPoseSource {
    const jbNodePose* pose;
    void JointLocal(jbMatrix* m, int n) const
    {
        // No translation is applied, and the pose's y and z scale are ignored.
        jbQuatToMatrix(m, &pose[n].rotation);
        jbScaleMatrixRows(m, pose[n].scale.x, 1.0f, 1.0f);
    }
    void EffectorLocal(jbMatrix* m, int n) const { PoseLocal(m, pose[n]); }
};

// The single-node pose path: every member's full local transform.
struct SinglePoseSource {
    const jbNodePose* pose;
    const jbModel* model;
    const jbMatrix* base;
    void JointLocal(jbMatrix* m, int n) const { PoseLocal(m, pose[n]); }
    void EffectorLocal(jbMatrix* m, int n) const { PoseLocal(m, pose[n]); }
    // Uses the same step as jbEvalNodesFromPose, so nodes outside chains come out the same on both
    // paths.
    void Step(jbMatrix* m, int n) const { PoseStep(m, pose[n], model->nodes[n].flags, base); }
};

} // namespace

// world needs room for nodeCount matrices, and base must not point into it, since base is read
// again for later nodes.
void jbEvalNodesRest(jbMatrix* world, const jbModel* model, const jbMatrix* base)
{
    base = BaseOr(base);
    for (int n = 0; n < model->nodeCount; ++n) {
        const jbNode& node = model->nodes[n];
        world[n] = node.parent >= 0 ? world[node.parent] : *base; // every root starts at the base
        RestStep(&world[n], node, node.flags, base);
    }
}

void jbEvalNodesFromPose(jbMatrix* world, const jbModel* model, const jbNodePose* pose, const jbMatrix* base)
{
    base = BaseOr(base);
    for (int n = 0; n < model->nodeCount; ++n) {
        const jbNode& node = model->nodes[n];
        const jbMatrix& parent = node.parent >= 0 ? world[node.parent] : *base;
        if (node.flags & kJbNodeIkAny) {
            // Middle joints and effectors were written by their chain root, which comes first.
            if (node.flags & kJbNodeIkTwoBone) {
                // The chain functions expect the root's matrix to hold its parent's world matrix
                // on entry, and write the whole chain from there.
                world[n] = parent;
                Chain c = FindChain(model, n);
                jbIKTwoBoneFromPose(&world[n], &world[c.middle], &world[c.effector], model, pose, base, n);
            } else if (node.flags & kJbNodeIkOneBone) {
                world[n] = parent;
                jbIKOneBoneFromPose(&world[n], &world[node.child], model, pose, base, n);
            }
            // Skips the plain step, which would overwrite matrices already solved for a middle
            // joint or effector.
            continue;
        }
        world[n] = parent;
        PoseStep(&world[n], pose[n], node.flags, base);
    }
}

// On entry j holds the world matrix of the chain root's parent; on return j and e hold the solved
// joint and effector.
void jbIKOneBoneFromPose(jbMatrix* j, jbMatrix* e, const jbModel* model, const jbNodePose* pose, const jbMatrix* base,
                         int root)
{
    SolveChainFrom(FlatPoseSource{pose}, model, FindChain(model, root), j, nullptr, e, BaseOr(base));
}

void jbIKTwoBoneFromPose(jbMatrix* j, jbMatrix* k, jbMatrix* e, const jbModel* model, const jbNodePose* pose,
                         const jbMatrix* base, int root)
{
    SolveChainFrom(FlatPoseSource{pose}, model, FindChain(model, root), j, k, e, BaseOr(base));
}

// Output is indexed by skinIndex, not by node. Slots that no node names stay unwritten, and if two
// nodes share a slot the later one wins.
void jbMakeSkinMatrices(jbMatrix* skin, const jbModel* model, const jbMatrix* world, const jbMatrix* view)
{
    for (int n = 0; n < model->nodeCount; ++n) {
        const jbNode& node = model->nodes[n];
        if (node.skinIndex == -1) {
            continue;
        }
        jbMatrix* s = &skin[node.skinIndex];
        if (view) {
            // jbMultiplyMatrix applies its last operand first, so the inverse bind is multiplied
            // in afterwards to give IB x W x V.
            jbMultiplyMatrix(s, view, &world[n]); // W x V
            if (!(node.flags & kJbNodeIdentityBind)) {
                jbMultiplyMatrix(s, s, &node.inverseBind);
            }
        } else if (node.flags & kJbNodeIdentityBind) {
            *s = world[n];
        } else {
            jbMultiplyMatrix(s, &world[n], &node.inverseBind); // IB x W
        }
    }
}

// Without an input array every output becomes a copy of m. out and in may be the same array, since
// element i depends just on input i, but m must not lie inside out. A count of zero or less writes
// nothing.
void jbMultiplyMatrixArray(jbMatrix* out, const jbMatrix* m, const jbMatrix* in, int count)
{
    for (int i = 0; i < count; ++i) {
        if (in) {
            jbMultiplyMatrix(&out[i], m, &in[i]);
        } else {
            out[i] = *m;
        }
    }
}

void jbMultiplyMatrixArrayB(jbMatrix* out, const jbMatrix* m, const jbMatrix* in, int count)
{
    jbMultiplyMatrixArray(out, m, in, count);
}

void jbEvalNodeRest(jbMatrix* out, const jbModel* model, int node, const jbMatrix* base)
{
    RestChainOf(out, model, node, BaseOr(base));
}

void jbEvalNodeFromPose(jbMatrix* out, const jbModel* model, int node, const jbNodePose* pose, const jbMatrix* base)
{
    // Resolved before the source is built, because the source keeps this pointer and uses it in
    // Step.
    base = BaseOr(base);
    EvalSingleNode(out, model, node, base, SinglePoseSource{pose, model, base});
}

// Mode 0 scans in order and returns the first match; mode 1 needs entries sorted by strcmp order.
// Any other mode, like a missing name, gives -1.
int jbLookupName(const jbNodeNameTable* table, const char* name)
{
    const jbNodeNameEntry* e = table->entries;
    if (table->mode == 0) {
        for (int i = 0; i < table->count; ++i) {
            if (std::strcmp(e[i].name, name) == 0) {
                return e[i].node;
            }
        }
    } else if (table->mode == 1) {
        int lo = 0, hi = table->count; // [lo, hi)
        while (lo < hi) {
            int mid = lo + (hi - lo) / 2;
            int c = std::strcmp(e[mid].name, name);
            if (c == 0) {
                return e[mid].node;
            }
            if (c < 0) {
                lo = mid + 1;
            } else {
                hi = mid;
            }
        }
    }
    return -1;
}

// The modes are the reverse of jbLookupName: 0 is the binary search over ascending keys and 1 the
// linear scan. A miss returns 0, which looks the same as a stored value of 0. With keys -5, 3, 9,
// looking for 4 moves lo past 3, then hi down to 9's index, and ends empty.
int32_t jbLookupKey(const jbKeyTable* table, int32_t key)
{
    const jbKeyEntry* e = table->entries;
    if (table->mode == 0) {
        int lo = 0, hi = table->count;
        while (lo < hi) {
            int mid = lo + (hi - lo) / 2;
            if (e[mid].key == key) {
                return e[mid].value;
            }
            if (e[mid].key < key) {
                lo = mid + 1;
            } else {
                hi = mid;
            }
        }
    } else if (table->mode == 1) {
        for (int i = 0; i < table->count; ++i) {
            if (e[i].key == key) {
                return e[i].value;
            }
        }
    }
    return 0;
}

void jbFillWords(uint32_t* words, int count, uint32_t value)
{
    for (int i = 0; i < count; ++i) {
        words[i] = value;
    }
}
