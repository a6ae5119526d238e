// normals.cpp -- the mesh debug display: normal and tangent-frame lines of array-form meshes,
// computed in view space from the same streams and skinning rules as the surfaces, and the
// colours and lengths of the lines and of the wireframe mode
#include <cstring>

#include "graphics/core/internal/gl.h"
#include "graphics/core/jbskin.h"
#include "graphics/core/jbtuple.h"
#include "graphics/core/jbvector.h"
#include "graphics/core/skin/decode.h"

using jbimpl::Gl;
using namespace jbskin;

namespace {

struct Line {
    float color[4];
    float length;
};
Line g_normal{{1, 1, 1, 1}, 1.0f};
Line g_tangent{{1, 0, 0, 1}, 1.0f};
Line g_binormal{{0, 1, 0, 1}, 1.0f};
float g_wire[4] = {1, 1, 1, 1};

void SetColor(float* c, float r, float g, float b, float a)
{
    c[0] = r;
    c[1] = g;
    c[2] = b;
    c[3] = a;
}

} // namespace

void jbSetNormalLineColor(float r, float g, float b, float a) { SetColor(g_normal.color, r, g, b, a); }
void jbSetTangentLineColor(float r, float g, float b, float a) { SetColor(g_tangent.color, r, g, b, a); }
void jbSetBinormalLineColor(float r, float g, float b, float a) { SetColor(g_binormal.color, r, g, b, a); }
void jbSetWireColor(float r, float g, float b, float a) { SetColor(g_wire, r, g, b, a); }
void jbSetNormalLineLength(float length) { g_normal.length = length; }
void jbSetTangentLineLength(float length) { g_tangent.length = length; }
void jbSetBinormalLineLength(float length) { g_binormal.length = length; }
float jbGetNormalLineLength() { return g_normal.length; }
void jbApplyWireColor() { Gl().glColor4fv(g_wire); }
