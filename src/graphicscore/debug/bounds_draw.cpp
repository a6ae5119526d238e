// bounds_draw.cpp -- bounding-volume debug drawing: wire spheres and boxes coloured by the view-volume
// test, for a model's own sphere, its nodes' volumes and its draw entries' spheres
#include "graphicscore/internal/nodes.h"
#include "graphicscore/jbdebug.h"
#include "graphicscore/jbdraw.h"
#include "graphicscore/jbmath.h"
#include "graphicscore/jbmesh.h"
#include "graphicscore/jbview.h"

using namespace jbimpl;

// Draws wire spheres and boxes for bounding volumes as blended line lists, in colours picked by
// the code of the view-volume test. The rest, pose and motion entry points pass their source to
// DrawTree, which fills the file-wide state g; Visit then walks the node tree on a matrix stack
// and uses a node's world to place its volumes. Drawing ends in Draw, which loads a placement
// matrix and emits the points of a unit shape. jbBuildBoundsSphereLines has to run before the
// first sphere, because the sphere table starts out as zeros.
float jbBoundsSphereLines[120][3];

const float jbBoundsBoxLines[24][3] = {
    {-1, 1, 1},   {1, 1, 1},   {1, 1, 1},   {1, -1, 1},   {1, -1, 1}, {-1, -1, 1}, {-1, -1, 1}, {-1, 1, 1},
    {-1, 1, 1},   {-1, 1, -1}, {-1, 1, -1}, {1, 1, -1},   {1, 1, -1}, {1, -1, -1}, {1, -1, -1}, {-1, -1, -1},
    {-1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}, {-1, -1, -1}, {1, 1, 1},  {1, 1, -1},  {1, -1, 1},  {1, -1, -1},
};

namespace {

struct Colors {
    float model[4] = {1, 1, 1, 0.3f};
    // Indexed by jbBoundsCodeColorIndex: 0 for code 0, 1 for hidden, 2 for culled with bit 4 set,
    // 3 for codes 2 and 34, 4 for 32, 5 for 4, and 6 for codes without a row.
    float node[8][4] = {{0, 1, 0, 0.3f}, {1, 0, 1, 0.3f}, {1, 1, 0, 0.3f}, {1, 1, 1, 0.3f},
                        {0, 1, 1, 0.3f}, {1, 0, 0, 0.3f}, {0, 0, 0, 0.3f}, {0, 0, 0, 0}};
    float entry[8][4] = {{0, 1, 0, 0.3f}, {1, 0, 1, 0.3f}, {1, 1, 0, 0.3f}, {1, 1, 1, 0.3f},
                         {0, 1, 1, 0.3f}, {1, 0, 0, 0.3f}, {0, 0, 0, 0.3f}, {0, 0, 0, 0}};
};
Colors g_colors;

// A 16-bit angle from whole degrees.
int32_t DegreesToAngle(int32_t degrees) { return jbFloatToInt(static_cast<float>(degrees) * 182.04443f); }

void Draw(const jbMatrix& view, const float (*points)[3], int count, const float rgba[4], int32_t blend)
{
    jbSetSimple3DView(&view);
    jbBeginSimple3DFlat(rgba, blend);
    jbDrawSimple3DLines(0, points, count);
    jbEndSimple3D();
}

enum class Source { Pose, Rest, Motion };

// The drawing in progress.
struct Drawing {
    Source source;
    const jbModel* model;
    const jbNode* nodes;
    // Indexed by node number; set for Source::Pose and null for the other sources.
    const jbNodePose* pose;
    const jbMotion* motion;
    float time;
    // Carried from one node's motion lookup to the next: LocalStep passes it in and stores the
    // result. DrawTree starts it at 0.
    int32_t cursor;
    // Not null during a walk, since DrawTree passes the caller's pointer through BaseOr.
    const jbMatrix* base;
    jbMatrixStack* stack;
    uint32_t display;
};
Drawing g;

// Turns m from the parent's world into node n's world, in place, by applying the local transform
// of the current source.
void LocalStep(jbMatrix* m, int n)
{
    const jbNode& node = g.nodes[n];
    switch (g.source) {
    case Source::Pose: PoseStep(m, g.pose[n], node.flags, g.base); break;
    // The IK effector bit is masked off, so at rest an effector is stepped like a node without it.
    case Source::Rest: RestStep(m, node, node.flags & ~kJbNodeIkEffector, g.base); break;
    case Source::Motion:
        g.cursor = jbNodeLocalFromMotion(m, nullptr, g.base, &node, n, g.motion, g.cursor, g.time);
        break;
    }
}

// Node 0's world alone, for the model sphere: no base rotation, normalisation or chain rules.
void RootStep(jbMatrix* m)
{
    const jbNode& node = g.nodes[0];
    switch (g.source) {
    case Source::Pose: PoseStep(m, g.pose[0], 0, g.base); break;
    case Source::Rest:
        // Just the omission flags and the rotation order reach RestStep; the node's other flags
        // must not influence the model sphere.
        RestStep(m, node, node.flags & (kJbNodeNoTranslation | kJbNodeNoRotation | kJbNodeNoScale | kJbNodeOrderMask),
                 g.base);
        break;
    // The cursor starts at 0 and the returned one is dropped, because no further node is looked
    // up.
    case Source::Motion: jbNodeLocalFromMotion(m, nullptr, g.base, &node, 0, g.motion, 0, g.time); break;
    }
}

// The model's centre is given in model space, so node 0's inverse bind is applied before its
// world. With a centre x of 1 and an inverse bind of -1 in x, the sphere lands on the root's own
// x.
void ModelSphere(const jbMatrix& root)
{
    const jbNode& node = g.nodes[0];
    jbMatrix w = root;
    if (!(node.flags & kJbNodeIdentityBind)) {
        jbMultiplyMatrix(&w, &root, &node.inverseBind);
    }
    jbDrawBoundsSphere(g.model->boundCentre, g.model->boundRadius, &w, g_colors.model, 1);
}

// The sphere flag wins over the box flag, and the display flag overrides both. NodeVolume asks
// here for the test and again for the shape, so the colour belongs to the shape that is drawn.
bool UsesBox(const jbNode& node)
{
    return (node.flags & kJbNodeCullBox) && !(node.flags & kJbNodeCullSphere) && !(g.display & kJbBoundsSpheresOnly);
}

// A node's own volume; returns the inherited flags of its children.
uint32_t NodeVolume(const jbNode& node, const jbMatrix& m, uint32_t inherited)
{
    uint32_t children = inherited;
    int32_t code;
    // Has to come before the plain hidden case: this branch alone sets bit 0x4, which hides the
    // descendants too. A merely hidden node leaves its children's flags as they were.
    if (node.flags & kJbNodeSubtreeHidden) {
        code = 1;
        children |= 0x4;
    } else if ((node.flags & kJbNodeHidden) || (inherited & 0x4)) {
        code = 1;
    } else if (UsesBox(node)) {
        code = jbCullNodeBox(&node, &m);
    } else {
        code = jbCullSphereRecord(&node.boundCentre.x, node.boundRadius, &m);
    }
    // Copies bit 4 into bit 0, so 16 becomes 17 and the bit 0 test below catches both kinds of
    // culled code.
    code |= (code >> 4) & 1;
    if ((g.display & kJbBoundsShowCulled) || !(code & 1)) {
        const float* rgba = g_colors.node[jbBoundsCodeColorIndex(code)];
        if (UsesBox(node)) {
            jbDrawBoundsBox(&node.boundCentre.x, node.boxExtent.x, node.boxExtent.y, node.boxExtent.z, &m, rgba, 1);
        } else {
            jbDrawBoundsSphere(&node.boundCentre.x, node.boundRadius, &m, rgba, 1);
        }
    }
    return children;
}

// Draws the spheres of the entries tied to node n by scanning the entries of all draw groups.
// Their bounds are in model space, hence the inverse bind before the node's world.
void EntrySpheres(int n, const jbMatrix& m)
{
    const jbNode& node = g.nodes[n];
    jbMatrix e;
    jbMultiplyMatrix(&e, &m, &node.inverseBind);
    for (int32_t gi = 0; gi < g.model->drawGroupCount; ++gi) {
        const jbDrawGroup& group = g.model->drawGroups[gi];
        for (int32_t i = 0; i < group.entryCount; ++i) {
            const jbDrawEntry& entry = group.entries[i];
            if (entry.node != n) {
                continue;
            }
            const int32_t code = jbCullSphereRecord(entry.bound, entry.bound[3], &e);
            // Bit 4 alone decides here, without the folding done in NodeVolume.
            if ((g.display & kJbBoundsShowCulled) || !(code & 0x10)) {
                jbDrawBoundsSphere(entry.bound, entry.bound[3], &e, g_colors.entry[jbBoundsCodeColorIndex(code)], 1);
            }
        }
    }
}

// Node n and the siblings that follow it.
void Visit(int n, uint32_t inherited)
{
    // Siblings are looped over and children recursed into, so recursion and matrix stack grow with
    // the tree's depth, not its width. A negative index ends the chain.
    for (; n >= 0; n = g.nodes[n].sibling) {
        const jbNode& node = g.nodes[n];
        jbPushMatrix(g.stack, nullptr);
        jbMatrix* m = jbGetTopMatrix(g.stack);
        LocalStep(m, n);
        if (n == 0 && (g.display & kJbBoundsModel)) {
            ModelSphere(*m);
        }
        // Hidden flags are evaluated in NodeVolume alone; without kJbBoundsNodes the inherited
        // bits pass through unchanged, and entry spheres do not consult them.
        uint32_t children = inherited;
        if (g.display & kJbBoundsNodes) {
            children = NodeVolume(node, *m, inherited);
        }
        if ((g.display & kJbBoundsEntries) && node.skinIndex >= 0) {
            EntrySpheres(n, *m);
        }
        if (node.child >= 0) {
            Visit(node.child, children);
        }
        // Brings the parent's world back to the top before the next sibling is stepped.
        jbPopMatrix(g.stack);
    }
}

void DrawTree(Source source, const jbModel* model, const jbNodePose* pose, const jbMotion* motion, float time,
              const jbMatrix* base, jbMatrixStack* stack, uint32_t display)
{
    if (display == 0 || model->nodeCount <= 0) {
        return;
    }
    g = Drawing{source, model, model->nodes, pose, motion, time, 0, BaseOr(base), stack, display};
    // An exact match: the model sphere alone needs neither the walk nor the stack. Combined with
    // another flag, it is drawn by Visit from LocalStep's world instead.
    if (display == kJbBoundsModel) {
        jbMatrix root = *g.base;
        RootStep(&root);
        ModelSphere(root);
        return;
    }
    jbLoadMatrix(stack, g.base);
    Visit(0, 0);
}

} // namespace

void jbBuildBoundsSphereLines()
{
    // 21 angles for 20 segments of 18 degrees: segment k ends on the same t[k + 1] that starts the
    // next, so the joints match exactly. Three circles of 20 segments with two ends fill the 120
    // points.
    int32_t t[21];
    for (int k = 0; k <= 20; ++k) {
        t[k] = DegreesToAngle(18 * k);
    }
    const int32_t phi[2] = {0, DegreesToAngle(90)};
    // One unit short of half a turn, so cp is close to -1 and sp close to 0, which lays the third
    // circle in the XZ plane.
    const int32_t psi = 0x7FFF;
    float sp, cp;
    jbSinCos(psi, &sp, &cp);
    int p = 0;
    for (int circle = 0; circle < 3; ++circle) {
        float sf = 0, cf = 1;
        if (circle < 2) {
            jbSinCos(phi[circle], &sf, &cf);
        }
        for (int k = 0; k < 20; ++k) {
            for (int end = 0; end < 2; ++end) {
                float s, c;
                jbSinCos(t[k + end], &s, &c);
                float* out = jbBoundsSphereLines[p++];
                if (circle < 2) {
                    out[0] = cf * c;
                    out[1] = s;
                    out[2] = sf * c;
                } else {
                    out[0] = c * cp;
                    out[1] = sp;
                    out[2] = cp * s;
                }
            }
        }
    }
}

// The index is ignored for the model colour. An unknown kind, or an index outside 0 to 7, leaves
// the tables untouched.
void jbSetBoundsDebugColor(int32_t kind, int32_t index, const float rgba[4])
{
    float* out = nullptr;
    if (kind == kJbBoundsModelColor) {
        out = g_colors.model;
    } else if ((kind == kJbBoundsNodeColor || kind == kJbBoundsEntryColor) && index >= 0 && index < 8) {
        out = kind == kJbBoundsNodeColor ? g_colors.node[index] : g_colors.entry[index];
    }
    if (out) {
        for (int i = 0; i < 4; ++i) {
            out[i] = rgba[i];
        }
    }
}

int32_t jbBoundsCodeColorIndex(int32_t code)
{
    static const struct {
        int32_t code, index;
    } kIndex[] = {{0, 0}, {1, 1}, {17, 2}, {2, 3}, {34, 3}, {32, 4}, {4, 5}};
    // With bit 4 folded into bit 0, code 16 finds the row for 17. Code 32 has bit 4 clear and
    // keeps its own row, while 3, 8 and 12 match none and get 6.
    const int32_t c = code | ((code >> 4) & 1);
    for (const auto& row : kIndex) {
        if (row.code == c) {
            return row.index;
        }
    }
    return 6;
}

void jbDrawBoundsSphere(const float centre[3], float radius, const jbMatrix* m, const float rgba[4], int32_t blend)
{
    // The radius grows by one factor for the whole matrix, so the outline stays round under uneven
    // scale; rotation is left out of the placement.
    const float r = radius * jbMatrixScaleBound(m);
    const jbVector c = {centre[0], centre[1], centre[2]};
    jbVector p;
    jbPointTransform(&p, m, &c);
    jbMatrix view;
    jbMakeTranslationMatrix(&view, p.x, p.y, p.z);
    jbScaleMatrixRows(&view, r, r, r);
    Draw(view, jbBoundsSphereLines, 120, rgba, blend);
}

void jbDrawBoundsBox(const float centre[3], float hx, float hy, float hz, const jbMatrix* m, const float rgba[4],
                     int32_t blend)
{
    jbMatrix view;
    jbMakeTranslationMatrix(&view, centre[0], centre[1], centre[2]);
    // The centre offset applies first and m after it, so the box turns and stretches with the
    // node, unlike the sphere.
    jbMultiplyMatrixAB(&view, &view, m);
    jbScaleMatrixRows(&view, hx, hy, hz);
    Draw(view, jbBoundsBoxLines, 24, rgba, blend);
}

// Draws whatever the test says; the code chooses just the colour, so a sphere outside the view is
// still submitted.
void jbDrawCulledBoundsSphere(const float centre[3], float radius, const jbMatrix* m)
{
    m = BaseOr(m);
    const int32_t code = jbCullSphereRecord(centre, radius, m);
    jbDrawBoundsSphere(centre, radius, m, g_colors.node[jbBoundsCodeColorIndex(code)], 1);
}

void jbDrawCulledBoundsBox(const float centre[3], float hx, float hy, float hz, const jbMatrix* m)
{
    m = BaseOr(m);
    const int32_t code = jbCullBoxRecord(centre, hx, hy, hz, m);
    jbDrawBoundsBox(centre, hx, hy, hz, m, g_colors.node[jbBoundsCodeColorIndex(code)], 1);
}

void jbDrawNodeBoundsPose(const jbModel* model, const jbNodePose* pose, const jbMatrix* base, jbMatrixStack* stack,
                          uint32_t display)
{
    DrawTree(Source::Pose, model, pose, nullptr, 0.0f, base, stack, display);
}

void jbDrawNodeBoundsRest(const jbModel* model, const jbMatrix* base, jbMatrixStack* stack, uint32_t display)
{
    DrawTree(Source::Rest, model, nullptr, nullptr, 0.0f, base, stack, display);
}

void jbDrawNodeBoundsMotion(const jbModel* model, const jbMotion* motion, float time, const jbMatrix* base,
                            jbMatrixStack* stack, uint32_t display)
{
    if (!(motion->flags & kJbMotionNodes)) {
        return;
    }
    float local;
    // A time at which the motion does not play falls back to the rest pose instead of drawing
    // nothing.
    if (!jbMotionLocalTime(&local, motion->flags, motion->start, motion->end, time)) {
        jbDrawNodeBoundsRest(model, base, stack, display);
        return;
    }
    SetCallbackModel(model);
    DrawTree(Source::Motion, model, nullptr, motion, local, base, stack, display);
}

// Continues with the state DrawTree last left in g, including its source, stack and motion cursor,
// so a drawing must have been set up before. The stack's top serves as the parent's world, and 0x4
// in inherited hides the nodes' volumes.
void jbDrawNodeBoundsPoseFrom(int node, uint32_t inherited) { Visit(node, inherited); }
void jbDrawNodeBoundsRestFrom(int node, uint32_t inherited) { Visit(node, inherited); }
void jbDrawNodeBoundsMotionFrom(int node, uint32_t inherited) { Visit(node, inherited); }
