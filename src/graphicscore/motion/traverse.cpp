// traverse.cpp -- node-tree walks on a matrix stack for the object draw routines: skin matrices
// from rest values, motions, blended motions and pose arrays, and the culling hook per node
#include "graphicscore/jbtraverse.h"

#include "graphicscore/internal/nodes.h"
#include "graphicscore/jbview.h"

using namespace jbimpl;

namespace {

// Walks a model's node tree depth first, building world matrices for skinning and for the culling
// hook. The rest, motion, blended and pose entry points fill the shared state g through Begin,
// then Visit recurses while LocalStep applies the source's values and VisitChain takes over at
// chain roots. The skin walk fills g itself and uses no stack; the bind-pose function uses
// neither. Functions ending in From or At continue on whatever g holds, so a walk must be set up
// first.
enum class Source { Rest, Motion, TwoMotions, Pose };

// Model scales kept between calls: the rest walk's, the motion walk's, and the one shared by the
// blended and pose walks. With hook flags 0 the last kept value is passed on.
float g_restScale = 1.0f;
float g_motionScale = 1.0f;
float g_blendScale = 1.0f;

// The parameters of the walk in progress.
struct Walk {
    Source source;
    jbMatrix* skin;
    const jbMatrix* skinIn; // the skin walk's input
    uint32_t* flags;
    const jbModel* model;
    const jbNode* nodes;
    jbMatrixStack* stack;
    const jbMatrix* base;
    uint32_t hook;
    float* scale;
    const jbMotion* motion[2];
    float time[2];
    int32_t cursor[2];
    float w;
    const jbNodePose* pose;
};
// A second walk started inside a running one would replace its state, so walks must neither nest
// nor run on several threads.
Walk g;

// Clears all of g first, so a caller sets motions, times, weight and pose after this call, not
// before.
void Begin(Source source, jbMatrix* skin, uint32_t* flags, const jbModel* model, const jbMatrix* base,
           jbMatrixStack* stack, uint32_t hook, float* scale)
{
    g = Walk{};
    g.source = source;
    g.skin = skin;
    g.flags = flags;
    g.model = model;
    g.nodes = model->nodes;
    g.stack = stack;
    g.base = BaseOr(base);
    g.hook = hook;
    g.scale = scale;
    jbLoadMatrix(stack, g.base);
}

bool HasSkin(const jbNode& node) { return node.skinIndex >= 0; }

// skin = inverse bind x world, or the world itself for flag 0x8 where it counts.
void WriteSkin(const jbNode& node, const jbMatrix& world, bool identityBindCounts)
{
    if (!HasSkin(node)) {
        return;
    }
    jbMatrix* s = &g.skin[node.skinIndex];
    // Chain members pass false, so their inverse bind is multiplied in even when the flag is set.
    if (identityBindCounts && (node.flags & kJbNodeIdentityBind)) {
        *s = world;
    } else {
        jbMultiplyMatrix(s, &world, &node.inverseBind);
    }
}

void Hook(int n, const jbMatrix& world, bool rootScales)
{
    if (!g.flags) {
        return;
    }
    // Node 0 sets the scale before its own test, and the nodes after it reuse that value. Chain
    // members pass false and leave the scale as it is.
    if (rootScales && n == 0 && g.hook != 0) {
        *g.scale = jbMatrixScaleBound(&world);
    }
    jbCullNodeHook(g.flags, g.nodes, n, &world, *g.scale, g.hook);
}

jbVector Lerp(const jbVector& a, const jbVector& b, float w)
{
    const float v = 1.0f - w;
    return {a.x * v + b.x * w, a.y * v + b.y * w, a.z * v + b.z * w};
}

// Motion A blended toward B; inverse-kinematics flags and hide channels take no part.
void BlendStep(jbMatrix* m, const jbNode& node, int n)
{
    // These tell, for translation, rotation and scale in that order, whether the motion drives the
    // component; where it does not, the value returned is the rest value.
    int32_t fa[3], fb[3];
    jbVector ta, sa, tb, sb;
    jbQuat qa, qb;
    g.cursor[0] = jbNodeTRSFromMotion(fa, &ta, &sa, &qa, nullptr, &node, n, g.motion[0], g.cursor[0], g.time[0]);
    g.cursor[1] = jbNodeTRSFromMotion(fb, &tb, &sb, &qb, nullptr, &node, n, g.motion[1], g.cursor[1], g.time[1]);
    // A component driven by one motion still blends, against the other's rest value: rest 1 and
    // B's 0.7 at w = 0.5 give 0.85. One that neither drives is taken from A as it is.
    const jbVector t = (fa[0] || fb[0]) ? Lerp(ta, tb, g.w) : ta;
    jbTranslateMatrixLocal(m, t.x, t.y, t.z);
    // The base's rotation replaces the inherited one. This has to follow the translation, which
    // runs along the parent's axes, and precede the node's own rotation, which it would wipe out.
    if (node.flags & kJbNodeBaseRotation) {
        jbCopyMatrixRotation(m, g.base);
    } else {
        NormalizeAxes(m, node.flags);
    }
    jbQuat q = qa;
    if (fa[1] || fb[1]) {
        jbQuatBlend(&q, &qa, &qb, g.w);
    }
    jbRotateMatrixQuat(m, m, &q);
    const jbVector s = (fa[2] || fb[2]) ? Lerp(sa, sb, g.w) : sa;
    jbScaleMatrixRows(m, s.x, s.y, s.z);
}

void LocalStep(jbMatrix* m, const jbNode& node, int n)
{
    switch (g.source) {
    case Source::Rest: RestStep(m, node, node.flags, g.base); break;
    case Source::Motion: {
        int32_t hide = 0;
        g.cursor[0] = jbNodeLocalFromMotion(m, &hide, g.base, &node, n, g.motion[0], g.cursor[0], g.time[0]);
        // Marked before Visit calls Hook for this node. The bit is added and never cleared here,
        // so the array's starting contents matter.
        if (hide != 0 && g.flags) {
            g.flags[n] |= 0x1;
        }
        break;
    }
    case Source::TwoMotions: BlendStep(m, node, n); break;
    case Source::Pose: PoseStep(m, g.pose[n], node.flags, g.base); break;
    }
}

// Rest and blended walks place chain members by their own local values, like other nodes.
bool SolvesChains() { return g.source == Source::Motion || g.source == Source::Pose; }

void Visit(int n);

// A chain rooted at the node just pushed: solved from the walk's source, its members' skins and
// hooks, then whatever hangs below its members; pops the root's entry.
void VisitChain(int root)
{
    const Chain c = FindChain(g.model, root);
    // j goes in as a copy of the parent's matrix and comes out as the root's; k is read later only
    // if the chain has a middle joint.
    jbMatrix j = *jbGetTopMatrix(g.stack), k, e;
    if (g.source == Source::Motion) {
        SolveChainFrom(MotionSource{g.model, g.motion[0], g.base, g.cursor[0], g.time[0]}, g.model, c, &j, &k, &e,
                       g.base);
    } else if (c.middle < 0) {
        jbIKOneBoneFromPose(&j, &e, g.model, g.pose, g.base, root);
    } else {
        jbIKTwoBoneFromPose(&j, &k, &e, g.model, g.pose, g.base, root);
    }
    const struct {
        int node;
        const jbMatrix* world;
    } members[3] = {{c.root, &j}, {c.middle, &k}, {c.effector, &e}};
    for (const auto& mb : members) {
        if (mb.node >= 0) {
            WriteSkin(g.nodes[mb.node], *mb.world, false);
            Hook(mb.node, *mb.world, false);
        }
    }
    auto under = [](const jbMatrix* parent, int first) {
        if (first >= 0) {
            jbPushMatrix(g.stack, parent);
            Visit(first);
            jbPopMatrix(g.stack);
        }
    };
    // The members are done, so the walk resumes at their links. In a chain 1-2-3, children of 3 go
    // under e, siblings of 3 belong to 2 and go under k, and siblings of 2 belong to 1 and go
    // under j. Without a middle, the effector's siblings are the root's children.
    under(&e, g.nodes[c.effector].child);
    under(c.middle >= 0 ? &k : &j, g.nodes[c.effector].sibling);
    if (c.middle >= 0) {
        under(&j, g.nodes[c.middle].sibling);
    }
    jbPopMatrix(g.stack);
}

// Node n and the siblings that follow it, each under the matrix on top of the stack.
void Visit(int n)
{
    // Siblings loop and children recurse, so the matrix stack grows with the tree's depth, not
    // with the number of siblings.
    for (; n >= 0; n = g.nodes[n].sibling) {
        const jbNode& node = g.nodes[n];
        jbPushMatrix(g.stack, nullptr);
        if (SolvesChains() && (node.flags & kJbNodeIkChainRoot)) {
            VisitChain(n);
            // VisitChain has already popped the entry pushed above; reaching the pop below as well
            // would take off the parent's matrix.
            continue;
        }
        jbMatrix* m = jbGetTopMatrix(g.stack);
        LocalStep(m, node, n);
        WriteSkin(node, *m, true);
        Hook(n, *m, true);
        if (node.child >= 0) {
            Visit(node.child);
        }
        jbPopMatrix(g.stack);
    }
}

void ChainFrom(int root)
{
    // VisitChain pops the root's entry, so one is pushed here for balance. The root's siblings are
    // not visited.
    jbPushMatrix(g.stack, nullptr);
    VisitChain(root);
}

// The world matrix of a node from its skin matrix: inverse(inverse bind) x skin.
void SkinVisit(int n)
{
    for (; n >= 0; n = g.nodes[n].sibling) {
        const jbNode& node = g.nodes[n];
        // Each skin holds a full world transform, so no parent matrix is needed. Nodes without a
        // slot are skipped, but their children are still walked.
        if (HasSkin(node)) {
            jbMatrix inv, world;
            if (node.flags & kJbNodeRigidBind) {
                jbInverseRigidMatrix(&inv, &node.inverseBind);
            } else {
                jbInverseMatrix(&inv, &node.inverseBind);
            }
            // Undoes WriteSkin: with an inverse bind shift of -3 and a world at 5, the skin is a
            // shift of 2, and adding 3 gives 5 back.
            jbMultiplyMatrix(&world, &g.skinIn[node.skinIndex], &inv);
            jbCullNodeHook(g.flags, g.nodes, n, &world, 1.0f, g.hook);
        }
        if (node.child >= 0) {
            SkinVisit(node.child);
        }
    }
}

bool Playing(const jbMotion* motion, float time, float* local)
{
    return jbMotionLocalTime(local, motion->flags, motion->start, motion->end, time) != 0;
}

} // namespace

void jbTraverseNodesRest(jbMatrix* skin, uint32_t* nodeFlags, const jbModel* model, const jbMatrix* base,
                         jbMatrixStack* stack, uint32_t hook)
{
    if (model->nodeCount <= 0) {
        return;
    }
    Begin(Source::Rest, skin, nodeFlags, model, base, stack, hook, &g_restScale);
    Visit(0);
}

int jbTraverseNodesMotion(jbMatrix* skin, uint32_t* nodeFlags, const jbModel* model, const jbMotion* motion, float time,
                          const jbMatrix* base, jbMatrixStack* stack, uint32_t hook)
{
    if (!(motion->flags & kJbMotionNodes)) {
        return 0;
    }
    float t;
    if (!Playing(motion, time, &t)) {
        jbTraverseNodesRest(skin, nodeFlags, model, base, stack, hook);
        return 1;
    }
    if (model->nodeCount <= 0) {
        return 1;
    }
    SetCallbackModel(model);
    Begin(Source::Motion, skin, nodeFlags, model, base, stack, hook, &g_motionScale);
    g.motion[0] = motion;
    g.time[0] = t;
    Visit(0);
    return 1;
}

void jbTraverseNodesTwoMotions(jbMatrix* skin, uint32_t* nodeFlags, const jbModel* model, const jbMotion* motionA,
                               float timeA, const jbMotion* motionB, float timeB, float w, const jbMatrix* base,
                               jbMatrixStack* stack, uint32_t hook)
{
    const bool hasA = motionA->flags & kJbMotionNodes, hasB = motionB->flags & kJbMotionNodes;
    // If just one motion has node channels, it plays at full strength and w is ignored; if neither
    // has, skin and flags stay untouched.
    if (!hasA || !hasB) {
        if (hasA) {
            jbTraverseNodesMotion(skin, nodeFlags, model, motionA, timeA, base, stack, hook);
        } else if (hasB) {
            jbTraverseNodesMotion(skin, nodeFlags, model, motionB, timeB, base, stack, hook);
        }
        return;
    }
    float ta, tb;
    // timeB is passed unconverted because the motion walk works out local time itself, and falls
    // back to rest if B is not playing either.
    if (!Playing(motionA, timeA, &ta)) {
        jbTraverseNodesMotion(skin, nodeFlags, model, motionB, timeB, base, stack, hook);
        return;
    }
    if (!Playing(motionB, timeB, &tb)) {
        jbTraverseNodesMotion(skin, nodeFlags, model, motionA, timeA, base, stack, hook);
        return;
    }
    if (model->nodeCount <= 0) {
        return;
    }
    SetCallbackModel(model);
    Begin(Source::TwoMotions, skin, nodeFlags, model, base, stack, hook, &g_blendScale);
    g.motion[0] = motionA;
    g.motion[1] = motionB;
    g.time[0] = ta;
    g.time[1] = tb;
    g.w = w;
    Visit(0);
}

void jbTraverseNodesPose(jbMatrix* skin, uint32_t* nodeFlags, const jbModel* model, const jbNodePose* pose,
                         const jbMatrix* base, jbMatrixStack* stack, uint32_t hook)
{
    if (model->nodeCount <= 0) {
        return;
    }
    Begin(Source::Pose, skin, nodeFlags, model, base, stack, hook, &g_blendScale);
    g.pose = pose;
    Visit(0);
}

void jbTraverseNodesBindPose(uint32_t* nodeFlags, const jbModel* model, const jbMatrix* base, uint32_t hook)
{
    if (!nodeFlags) {
        return;
    }
    const jbMatrix* b = BaseOr(base);
    float scale = 1.0f;
    // Each world comes from the node's own inverse bind, so parents need not come first.
    for (int n = 0; n < model->nodeCount; ++n) {
        const jbNode& node = model->nodes[n];
        jbMatrix world = *b;
        if (node.flags & kJbNodeIdentityBind) {
            // the base itself
        } else if (node.flags & kJbNodeTranslationBind) {
            // The inverse of a pure shift t is -t, so only the base's position changes, by t
            // turned into the base's axes. An unrotated base at z -5 with t at z 50 gives -55.
            const jbVector t = {node.inverseBind.m[12], node.inverseBind.m[13], node.inverseBind.m[14]};
            jbVector r;
            jbPointRotate(&r, b, &t);
            world.m[12] = b->m[12] - r.x;
            world.m[13] = b->m[13] - r.y;
            world.m[14] = b->m[14] - r.z;
        } else {
            jbMatrix inv;
            if (node.flags & kJbNodeRigidBind) {
                jbInverseRigidMatrix(&inv, &node.inverseBind);
            } else {
                jbInverseMatrix(&inv, &node.inverseBind);
            }
            jbMultiplyMatrix(&world, b, &inv);
        }
        if (n == 0 && hook != 0) {
            scale = jbMatrixScaleBound(&world);
        }
        jbCullNodeHook(nodeFlags, model->nodes, n, &world, scale, hook);
    }
}

void jbTraverseNodesSkin(uint32_t* nodeFlags, const jbMatrix* skin, const jbModel* model, uint32_t hook)
{
    if (!nodeFlags || model->nodeCount <= 0) {
        return;
    }
    // Stack, base and scale stay null, so only SkinVisit can run on this state, not Visit.
    g = Walk{};
    g.skinIn = skin;
    g.flags = nodeFlags;
    g.model = model;
    g.nodes = model->nodes;
    g.hook = hook;
    SkinVisit(0);
}

// The kind of walk comes from g.source, not from which of these functions is called; the siblings
// after node are walked too.
void jbTraverseRestFrom(int node) { Visit(node); }
void jbTraverseMotionFrom(int node) { Visit(node); }
void jbTraverseMotionTwoBoneFrom(int root) { ChainFrom(root); }
void jbTraverseMotionOneBoneAt(int root) { ChainFrom(root); }
void jbTraverseTwoMotionsFrom(int node) { Visit(node); }
void jbTraversePoseFrom(int node) { Visit(node); }
void jbTraversePoseTwoBoneFrom(int root) { ChainFrom(root); }
void jbTraversePoseOneBoneAt(int root) { ChainFrom(root); }
void jbTraverseSkinFrom(int node) { SkinVisit(node); }
