// view.cpp -- the current view: viewport, clip range, projection with its side planes, and the
// sphere, box, placed-bounds and node-hook visibility tests
#include "graphicscore/jbview.h"

#include <cmath>

#include "graphicscore/internal/gl.h"
#include "graphicscore/internal/nodes.h"
#include "graphicscore/jbmath.h"
#include "graphicscore/jbmotion.h"

using jbimpl::Gl;

namespace {

// Keeps one global view and tests spheres, boxes and whole models against it. Setting a projection
// stores it, derives four side planes and loads a converted copy into GL; the sphere and box tests
// move a centre into view space and end in one shared classification against near, far and those
// planes. Model tests first place the bounding sphere through the root node, at rest or from a
// motion. The node hook turns results into per-node flags and passes them down the tree through
// scratch pointers, so the last hook call decides which arrays jbMarkSubtree writes to.
jbViewState g_view = [] {
    jbViewState v{};
    v.nearClip = 1.0f;
    v.farClip = 10000.0f;
    v.projectionScale = 1.0f;
    jbIdentityMatrix(&v.cameraWorld);
    return v;
}();

// Width over height of one display pixel for screen projections; 0 until set.
float g_pixelAspect = 0.0f;

// Scratch of the node hook in progress, read by jbMarkSubtree.
uint32_t* g_hookFlags;
// Stays set after the hook returns, so the node and flag arrays must outlive any later call to
// jbMarkSubtree.
const jbNode* g_hookNodes;

// Channel cursor of the motion-placed tests, kept between calls.
int32_t g_boundsCursor;

// Side planes in the order top, bottom, right, left; the first two test y, the others x.
enum Plane { kTop, kBottom, kRight, kLeft };
// Indexed by Plane, so both must keep the same order.
constexpr int kPlaneBits[4] = {0x4000, 0x8000, 0x1000, 0x2000};

const jbViewPlane& PlaneOf(int k)
{
    switch (k) {
    case kTop: return g_view.top;
    case kBottom: return g_view.bottom;
    case kRight: return g_view.right;
    default: return g_view.left;
    }
}

// The common test: p in view space, rz the extent along z, radius[k] the extent towards plane k.
int Classify(const jbVector& p, float rz, const float radius[4])
{
    const float n = g_view.nearClip, f = g_view.farClip, z = p.z;
    // The view looks along negative z, with the visible range from -f to -n. For n = 1 and an
    // extent of 2, z = 1.5 is outside because it exceeds 2 - 1, while z = 0.5 still crosses the
    // near plane.
    if (z > rz - n || z < -f - rz) {
        return kJbCullOutside;
    }
    const bool crossNear = z > -n - rz, crossFar = z < rz - f;
    int crossing = (crossNear ? 0x104 : 0) + (crossFar ? 0x208 : 0);
    const bool ortho = g_view.projectionKind == kJbProjectionOrtho;
    for (int k = 0; k < 4; ++k) {
        const jbViewPlane& pl = PlaneOf(k);
        const float r = radius[k];
        const float coord = (k == kTop || k == kBottom) ? p.y : p.x;
        if (!ortho) {
            // Perspective side planes pass through the eye, so two normalised coefficients give
            // the signed distance, positive on the outside.
            const float d = pl.a * coord + pl.b * z;
            if (r < d) {
                return kJbCullOutside;
            }
            if (d > -r) {
                crossing += kPlaneBits[k];
            }
        } else {
            // In an orthographic view a + b is the position of the edge, so v is the offset from
            // it. Top and right are left by going above the edge, bottom and left by going below,
            // hence the mirrored comparisons.
            const float v = coord - pl.a - pl.b;
            const bool upper = k == kTop || k == kRight;
            if (upper ? r < v : -r > v) {
                return kJbCullOutside;
            }
            if (upper ? v > -r : v < r) {
                crossing += kPlaneBits[k];
            }
        }
    }
    // The collected bits are only compared with zero.
    if (crossing == 0) {
        return kJbCullInside;
    }
    // Crossing side planes alone yields 0; near and far crossings are what add bits to the result.
    return (crossFar ? kJbCullCrossFar : 0) | (crossNear ? kJbCullCrossNear : 0);
}

// Folds bit 4 into bit 0 and keeps the two lowest bits, so 0x10 becomes 1 and the result lies in 0
// to 3.
int Simplified(int code) { return (code | ((code >> 4) & 1)) & 3; }

// Marks the descendants but not the node itself. Deeper levels go through jbMarkSubtree, so the
// arguments must be the same arrays the hook scratch points to.
void MarkChildren(const jbNode* nodes, uint32_t* flags, int node, uint32_t bits)
{
    for (int c = nodes[node].child; c >= 0; c = nodes[c].sibling) {
        flags[c] |= bits;
        jbMarkSubtree(nodes[c].child, bits);
    }
}

} // namespace

const jbViewState* jbGetViewState() { return &g_view; }

// ---- view state ----------------------------------------------------------------------------------

void jbSetViewport(const float rect[4])
{
    for (int i = 0; i < 4; ++i) {
        g_view.viewport[i] = rect[i];
    }
    // The planes are rebuilt from the stored projection; the rectangle itself does not enter them.
    jbUpdateViewPlanes();
}

void jbSetProjection(const jbMatrix* m, int32_t kind)
{
    g_view.projection = *m;
    g_view.projectionKind = kind;
    // Must follow both stores, since the planes depend on the matrix and on its kind.
    jbUpdateViewPlanes();
    jbLoadProjection(m);
}

void jbLoadProjection(const jbMatrix* m)
{
    jbMatrix gl = *m;
    for (int r = 0; r < 4; ++r) {
        // Rewrites depth as 2z + w, which takes z/w from the range -1 to 0 onto GL's -1 to 1. It
        // works on a copy, so the stored projection keeps its own range.
        gl.m[4 * r + 2] = 2.0f * gl.m[4 * r + 2] + gl.m[4 * r + 3];
    }
    // GL_PROJECTION is still the current matrix mode on return, so modelview work afterwards has
    // to select its mode first.
    Gl().glMatrixMode(GL_PROJECTION);
    Gl().glLoadMatrixf(gl.m);
}

void jbUpdateViewPlanes()
{
    const float* p = g_view.projection.m;
    // Both scales are divided by below, so a projection must have non-zero m00 and m11.
    const float m00 = p[0], m11 = p[5], m30 = p[12], m31 = p[13];
    if (g_view.projectionKind == kJbProjectionOrtho) {
        // Here a is the signed half size and b the shift of the centre. With m11 = 0.5 and m31 =
        // 0.5 the top edge is 2 - 1 = 1 and the bottom edge -2 - 1 = -3.
        g_view.top = {1.0f / m11, -m31 / m11};
        g_view.bottom = {-1.0f / m11, -m31 / m11};
        g_view.right = {1.0f / m00, -m30 / m00};
        g_view.left = {-1.0f / m00, -m30 / m00};
        return;
    }
    // These are the tangents of the half angles, and dividing by the length makes the distances
    // comparable with a radius. For m11 = 1 the top plane is (0.707, 0.707): y = 1, z = -1 lies on
    // it, and y = 2 is 0.707 outside. The frustum is taken as symmetric about the view axis.
    const float t = 1.0f / m11, s = 1.0f / m00;
    const float lt = std::sqrt(t * t + 1.0f), ls = std::sqrt(s * s + 1.0f);
    g_view.top = {1.0f / lt, t / lt};
    g_view.bottom = {-1.0f / lt, t / lt};
    g_view.right = {1.0f / ls, s / ls};
    g_view.left = {-1.0f / ls, s / ls};
}

// The side planes do not depend on the clip range, so they need no update; the projection matrix
// is left alone as well.
void jbSetClipRange(float nearClip, float farClip)
{
    g_view.nearClip = nearClip;
    g_view.farClip = farClip;
}

void jbSetCameraWorld(const jbMatrix* m) { g_view.cameraWorld = *m; }

float jbGetProjectionScale() { return g_view.projectionScale; }
void jbSetProjectionScale(float scale) { g_view.projectionScale = scale; }

// A size of 640 by 480 gives the centre (320, 240) and a viewport ending at (639, 479). The
// projection, side planes, camera matrix and pixel aspect keep their values.
void jbResetView(int32_t width, int32_t height)
{
    g_view.width = static_cast<float>(width);
    g_view.height = static_cast<float>(height);
    g_view.centreX = g_view.width / 2.0f;
    g_view.centreY = g_view.height / 2.0f;
    g_view.viewport[0] = g_view.viewport[1] = 0.0f;
    g_view.viewport[2] = static_cast<float>(width - 1);
    g_view.viewport[3] = static_cast<float>(height - 1);
    g_view.nearClip = 1.0f;
    g_view.farClip = 10000.0f;
    g_view.projectionScale = 1.0f;
}

void jbSetViewScreen(float width, float height, float centreX, float centreY)
{
    g_view.width = width;
    g_view.height = height;
    g_view.centreX = centreX;
    g_view.centreY = centreY;
}

float jbGetPixelAspect() { return g_pixelAspect; }
void jbSetPixelAspect(float aspect) { g_pixelAspect = aspect; }

// ---- tests ---------------------------------------------------------------------------------------

float jbMatrixScaleBound(const jbMatrix* m)
{
    // Gives an upper bound on how far the matrix can stretch a vector: the largest squared row
    // length plus twice the largest dot product between rows. A pure scale of 1, 2, 3 gives
    // sqrt(9) = 3; sheared rows may give more than the true stretch, never less, so a sphere
    // scaled by it still covers its contents.
    const jbVector r0 = {m->m[0], m->m[1], m->m[2]};
    const jbVector r1 = {m->m[4], m->m[5], m->m[6]};
    const jbVector r2 = {m->m[8], m->m[9], m->m[10]};
    const float lengths = std::fmax(std::fmax(jbPointDot(&r0, &r0), jbPointDot(&r1, &r1)), jbPointDot(&r2, &r2));
    const float cross = std::fmax(std::fmax(std::fabs(jbPointDot(&r0, &r1)), std::fabs(jbPointDot(&r0, &r2))),
                                  std::fabs(jbPointDot(&r1, &r2)));
    return jbSignedSqrt(lengths + 2.0f * cross);
}

// The radius is used in view units as given; a scale in the matrix moves the centre but does not
// enlarge the sphere.
int jbCullSphere(const jbVector* centre, float radius, const jbMatrix* m)
{
    jbVector p;
    jbPointTransform(&p, m, centre);
    const float r[4] = {radius, radius, radius, radius};
    return Classify(p, radius, r);
}

int jbCullSphereScaled(const jbVector* centre, float radius, const jbMatrix* m, float scale)
{
    // A zero radius skips the test, so such a bound is not measured against the planes at all.
    if (radius == 0.0f) {
        return kJbCullCrossSides;
    }
    return jbCullSphere(centre, radius * scale, m);
}

int jbCullSphereAutoScale(const jbVector* centre, const jbMatrix* m, float radius)
{
    if (radius == 0.0f) {
        return kJbCullCrossSides;
    }
    return jbCullSphere(centre, radius * jbMatrixScaleBound(m), m);
}

int jbCullSphereRecord(const float* record, float radius, const jbMatrix* m)
{
    const jbVector c = {record[0], record[1], record[2]};
    return jbCullSphereAutoScale(&c, m, radius);
}

int jbCullBox(const jbVector* centre, const jbMatrix* m, float hx, float hy, float hz)
{
    jbVector p;
    jbPointTransform(&p, m, centre);
    const float* e = m->m;
    const float h[3] = {hx, hy, hz};
    // Extent of the box along view axis a (0 x, 1 y, 2 z).
    auto extent = [&](int a) {
        return std::fabs(e[a] * h[0]) + std::fabs(e[4 + a] * h[1]) + std::fabs(e[8 + a] * h[2]);
    };
    float r[4];
    if (g_view.projectionKind == kJbProjectionOrtho) {
        // Orthographic side planes face along the axes, so the box's extent along y or x is its
        // reach towards them.
        r[kTop] = r[kBottom] = extent(1);
        r[kRight] = r[kLeft] = extent(0);
    } else {
        for (int k = 0; k < 4; ++k) {
            const jbViewPlane& pl = PlaneOf(k);
            const int a = (k == kTop || k == kBottom) ? 1 : 0;
            r[k] = 0.0f;
            for (int row = 0; row < 3; ++row) {
                // Projects each half axis of the box onto the plane normal and adds the absolute
                // values. An unrotated box of half sizes 1, 2, 3 against (0.707, 0.707) reaches 0
                // + 1.41 + 2.12 = 3.54.
                r[k] += std::fabs(pl.b * e[4 * row + 2] * h[row] + pl.a * e[4 * row + a] * h[row]);
            }
        }
    }
    return Classify(p, extent(2), r);
}

int jbCullBoxRecord(const float* box, float hx, float hy, float hz, const jbMatrix* m)
{
    const jbVector c = {box[0], box[1], box[2]};
    return jbCullBox(&c, m, hx, hy, hz);
}

int jbCullNodeBox(const jbNode* node, const jbMatrix* m)
{
    return jbCullBox(&node->boundCentre, m, node->boxExtent.x, node->boxExtent.y, node->boxExtent.z);
}

// ---- placed model bounds -------------------------------------------------------------------------

namespace {

int CullPlaced(const jbModel* model, const jbMatrix& placed)
{
    const jbVector c = {model->boundCentre[0], model->boundCentre[1], model->boundCentre[2]};
    return Simplified(jbCullSphereAutoScale(&c, &placed, model->boundRadius));
}

int CullAtRest(const jbModel* model, const jbMatrix* m)
{
    // Works on a copy, so the caller's matrix is unchanged.
    jbMatrix placed = *m;
    if (model->nodeCount > 0) {
        const jbNode& root = model->nodes[0];
        const uint32_t f = root.flags;
        if (!(f & kJbNodeNoTranslation)) {
            jbTranslateMatrixLocal(&placed, root.translation.x, root.translation.y, root.translation.z);
        }
        if (!(f & kJbNodeNoRotation)) {
            const int32_t a[3] = {root.rotation.x, root.rotation.y, root.rotation.z};
            jbimpl::RotateByOrder(&placed, f, a);
        }
        if (!(f & kJbNodeIdentityBind)) {
            // The inverse bind comes last because the bounding sphere is given in model space, not
            // in the root node's space. The output is also an input, which the multiply has to
            // allow.
            jbMultiplyMatrixAB(&placed, &root.inverseBind, &placed);
        }
    }
    return CullPlaced(model, placed);
}

int CullAnimated(const jbModel* model, const jbMotion* motion, float local, const jbMatrix* m)
{
    // Without nodes there is no root to animate, so the given matrix places the bounds directly.
    if (model->nodeCount <= 0) {
        return CullPlaced(model, *m);
    }
    jbMatrix placed = *m;
    // The returned cursor is kept as the starting point of the next motion test.
    g_boundsCursor =
        jbNodeLocalFromMotion(&placed, nullptr, nullptr, &model->nodes[0], 0, motion, g_boundsCursor, local);
    return CullPlaced(model, placed);
}

} // namespace

int jbCullBoundsAtRest(const jbModel* model, const jbMatrix* m) { return CullAtRest(model, m); }

int jbCullBoundsWithMotion(const jbModel* model, const jbMotion* motion, float frame, const jbMatrix* m)
{
    // Starts the channel search afresh, whereas jbCullBoundsWithMotionTime goes on from the cursor
    // of the call before.
    g_boundsCursor = 0;
    if (!motion) {
        return CullAtRest(model, m);
    }
    if (!(motion->flags & kJbMotionNodes)) {
        // Motions without node data yield -1, which cannot be mistaken for a test result, as those
        // lie in 0 to 3.
        return -1;
    }
    float local;
    // When no local time results for this frame, the model is tested in its rest pose.
    if (!jbMotionLocalTime(&local, motion->flags, motion->start, motion->end, frame)) {
        return CullAtRest(model, m);
    }
    return CullAnimated(model, motion, local, m);
}

int jbCullBoundsWithMotionTime(const jbModel* model, const jbMotion* motion, float time, const jbMatrix* m)
{
    if (!motion) {
        return CullAtRest(model, m);
    }
    if (!(motion->flags & kJbMotionNodes)) {
        return -1;
    }
    // The time goes in as it is, without the mapping from frame to local time, so it must already
    // be local to the motion.
    return CullAnimated(model, motion, time, m);
}

// ---- node hook -----------------------------------------------------------------------------------

void jbCullNodeHook(uint32_t* flags, const jbNode* nodes, int i, const jbMatrix* m, float scale, uint32_t hook)
{
    // Set before the early returns, so jbMarkSubtree uses this call's arrays even when the node is
    // skipped.
    g_hookFlags = flags;
    g_hookNodes = nodes;
    // Either bit, 0x400 or 0x1, means the node has been decided already, for instance by a parent
    // that marked its children.
    if (flags[i] & 0x401) {
        return;
    }
    const jbNode& node = nodes[i];
    if (node.flags & kJbNodeHidden) {
        // Hides this node alone and carries on to the cull test, unlike the subtree flag below.
        flags[i] |= 1;
    }
    if (node.flags & kJbNodeSubtreeHidden) {
        flags[i] |= 1;
        MarkChildren(nodes, flags, i, 1);
        return;
    }
    // A zero hook word stops after the hidden flags. Nodes with skin index -1 are tested only when
    // bit 0x8 asks for it.
    if (hook == 0 || (node.skinIndex == -1 && !(hook & 0x8))) {
        return;
    }
    int code;
    // The box is used only if the node asks for it, does not also ask for the sphere, and hook bit
    // 0x20 is clear.
    if ((node.flags & kJbNodeCullBox) && !(node.flags & kJbNodeCullSphere) && !(hook & 0x20)) {
        code = jbCullNodeBox(&node, m);
    } else if (hook & 0x10) {
        // Bit 0x10 derives the scale from the matrix; without it the caller's scale is applied.
        code = jbCullSphereAutoScale(&node.boundCentre, m, node.boundRadius);
    } else {
        code = jbCullSphereScaled(&node.boundCentre, node.boundRadius, m, scale);
    }
    flags[i] |= static_cast<uint32_t>(code);
    if (flags[i] & kJbCullOutside) {
        flags[i] |= (hook & 0x2) ? 0x400u : 0x1u;
        if (hook & 0x8) {
            // Children receive the parent's whole flag word, including the 0x400 or 0x1 just set,
            // so their own hook calls return early.
            MarkChildren(nodes, flags, i, flags[i]);
        }
    }
}

void jbMarkSubtree(int node, uint32_t bits)
{
    if (!g_hookFlags || !g_hookNodes) {
        return;
    }
    // Also walks the siblings after the given node, so to mark just the descendants of one node,
    // pass its first child. A negative index ends the walk.
    for (int n = node; n >= 0; n = g_hookNodes[n].sibling) {
        g_hookFlags[n] |= bits;
        jbMarkSubtree(g_hookNodes[n].child, bits);
    }
}

void jbMarkSubtreeB(int node, uint32_t bits) { jbMarkSubtree(node, bits); }
