// jbview.h -- the current view (screen, viewport, clip range, projection, side planes) and the
// visibility tests of spheres, boxes, placed model bounds and node trees against it
#pragma once

#include <cstdint>

#include "graphicscore/jbmatrix.h"
#include "graphicscore/jbnode.h"

struct jbMotion;

// Cull codes, the answer of every test.
inline constexpr int kJbCullCrossSides = 0; // crosses only side planes (or a zero radius)
inline constexpr int kJbCullInside = 2;
inline constexpr int kJbCullCrossNear = 4;
inline constexpr int kJbCullCrossFar = 8;
inline constexpr int kJbCullOutside = 16;

// Projection kinds.
inline constexpr int32_t kJbProjectionOrtho = 1; // any other value is perspective

struct jbViewPlane {
    float a, b;
};

struct jbViewState {
    float width, height;     // screen size
    float centreX, centreY;  // width / 2, height / 2
    float viewport[4];       // x0, y0, x1, y1 (pixels)
    float nearClip, farClip; // positive distances
    jbMatrix projection;     // copy of the last projection set
    int32_t projectionKind;
    float projectionScale; // multiplies the tangent of the half field of view
    jbViewPlane top, bottom, right, left;
    jbMatrix cameraWorld; // the inverse of the view matrix being rendered with (identity at start)
};

const jbViewState* jbGetViewState();

// ---- view state ----------------------------------------------------------------------------------
void jbSetViewport(const float rect[4]);
// Stores a copy and the kind, recomputes the planes and loads the matrix as GL's projection.
void jbSetProjection(const jbMatrix* m, int32_t kind);
// Loads into GL_PROJECTION with depth -w..0 turned into GL's -w..w (column 2 = 2 x column 2 + column 3).
void jbLoadProjection(const jbMatrix* m);
void jbUpdateViewPlanes();
void jbSetClipRange(float nearClip, float farClip); // no plane update
// The inverse view matrix of the environment being rendered (camera space to world space).
void jbSetCameraWorld(const jbMatrix* m);
float jbGetProjectionScale();
void jbSetProjectionScale(float scale);
// Screen size and centre, viewport 0..w-1, 0..h-1, near 1, far 10000, projection scale 1.
void jbResetView(int32_t width, int32_t height);
// The current screen's size and centre (the mapping of screen-space drawing); the rest stays.
void jbSetViewScreen(float width, float height, float centreX, float centreY);
// The eye-space point at depth z that the current projection puts on screen pixel (x, y) (y down,
// from the current screen's centre), with an identity model-view.
void jbScreenToEye(float x, float y, float z, float out[3]);
// The same through a given projection (column-major, as GL holds it).
void jbScreenToEyeThrough(const float* projection, float x, float y, float z, float out[3]);
// The pixel aspect the screen projections of cameras use; 0 until set.
float jbGetPixelAspect();
void jbSetPixelAspect(float aspect);

// ---- tests (the matrix places model space into view space) -----------------------------------------
float jbMatrixScaleBound(const jbMatrix* m);
int jbCullSphere(const jbVector* centre, float radius, const jbMatrix* m);
int jbCullSphereScaled(const jbVector* centre, float radius, const jbMatrix* m, float scale);
int jbCullSphereAutoScale(const jbVector* centre, const jbMatrix* m, float radius);
int jbCullSphereRecord(const float* record, float radius, const jbMatrix* m); // centre = record[0..2]
int jbCullBox(const jbVector* centre, const jbMatrix* m, float hx, float hy, float hz);
int jbCullBoxRecord(const float* box, float hx, float hy, float hz, const jbMatrix* m);
int jbCullNodeBox(const jbNode* node, const jbMatrix* m);

// Placed bounding spheres of a model (its own sphere placed by the root node): the simplified code
// 1 outside, 2 inside, 0 crossing; -1 from the motion forms when the motion has no node data.
int jbCullBoundsAtRest(const jbModel* model, const jbMatrix* m);
int jbCullBoundsWithMotion(const jbModel* model, const jbMotion* motion, float frame, const jbMatrix* m);
int jbCullBoundsWithMotionTime(const jbModel* model, const jbMotion* motion, float time, const jbMatrix* m);

// Per-node hook of the traversals: writes cull codes and hide bits into flags[i].
// Hook flags: 0x2 mark culled nodes with 0x400 instead of 1; 0x8 test nodes without a skin
// slot and hide culled subtrees; 0x10 scale radii by the node's own matrix; 0x20 never use boxes.
void jbCullNodeHook(uint32_t* flags, const jbNode* nodes, int i, const jbMatrix* m, float scale, uint32_t hook);
// ORs bits into a node, the siblings after it and all their descendants (arrays of the hook call).
void jbMarkSubtree(int node, uint32_t bits);
void jbMarkSubtreeB(int node, uint32_t bits);
