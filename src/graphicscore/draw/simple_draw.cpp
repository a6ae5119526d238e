// simple_draw.cpp -- screen-space immediate drawing: the settings, the begin set-up with its blend
// modes, and vertices at screen pixels turned back into eye space at the batch's depth
#include <cstring>

#include "graphicscore/draw/simple_shared.h"
#include "graphicscore/internal/gl.h"
#include "graphicscore/jbdraw.h"
#include "graphicscore/jbmesh.h"
#include "graphicscore/jbshader.h"
#include "graphicscore/jbstate.h"
#include "graphicscore/jbview.h"

using jbimpl::Gl;

namespace {

// Draws batches of primitives whose vertices are given in screen pixels, through immediate-mode
// GL. The setters record state in g and in the record behind Simple(), and a begin call sends it
// to GL and fixes the vertex layout. The draw calls then use that layout to walk the caller's
// bytes, and turn each pixel into an eye-space point at one depth for the batch. That works
// because begin loads an identity modelview matrix. The end calls reset the colour mask and return
// the blend mode. The test, blend, colour and texture helpers are shared with the 3D drawing.
struct Settings {
    jbimpl::SimpleTests tests;
    // Fixed by begin and read by the draw calls: 0 is position alone, 1 adds a colour, 2 adds
    // texture coordinates as well.
    int32_t layout = 0;
};
Settings g;

// Blend modes: GL factors and equation. Separate rows use glBlendFuncSeparate.
struct BlendRow {
    int32_t mode;
    // When false, srcAlpha and dstAlpha are not read, so the zeros in those rows have no effect.
    bool separate;
    GLenum src, dst, srcAlpha, dstAlpha, equation;
    // Lets fragments that would fail the alpha test still write. End() turns the test back on by
    // comparing the mode, not by reading this flag, so another row with it set needs a matching
    // case there.
    bool alphaTestOff;
};
constexpr BlendRow kBlendRows[] = {
    {kJbBlendAdd, false, GL_SRC_ALPHA, GL_ONE, 0, 0, GL_FUNC_ADD, false},
    {kJbBlendSubtract, true, GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE, GL_FUNC_REVERSE_SUBTRACT, false},
    {kJbBlendAlphaOnly, true, GL_ZERO, GL_ONE, GL_ONE, GL_ZERO, GL_FUNC_ADD, true},
    {kJbBlendDestAlpha, true, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_ZERO, GL_ONE, GL_FUNC_ADD, false},
};
constexpr BlendRow kNormalBlend = {kJbBlendAlpha, false, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, 0, 0,
                                   GL_FUNC_ADD,   false};

// A mode without a row, such as 9, falls back to ordinary alpha blending. The returned reference
// points at constant tables, so it stays valid.
const BlendRow& RowOf(int32_t mode)
{
    for (const BlendRow& row : kBlendRows) {
        if (row.mode == mode) {
            return row;
        }
    }
    return kNormalBlend;
}

GLenum StripOr(int32_t strip, GLenum yes, GLenum no) { return strip != 0 ? yes : no; }

// Steps shared by every begin: fixed state, tests, masks, buffers, blending, fog, white material.
void BeginState(int32_t blend)
{
    auto& gl = Gl();
    gl.glShadeModel(GL_SMOOTH);
    gl.glDisable(GL_CULL_FACE);
    gl.glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 0);
    gl.glDisable(GL_VERTEX_PROGRAM_TWO_SIDE);
    gl.glDisable(GL_LIGHTING);
    gl.glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // Must run before the blend step: this enables the alpha test, which the alpha-only blend row
    // then disables. In the other order that row would lose its effect.
    jbimpl::ApplySimpleTests(g.tests);
    jbimpl::ApplySimpleBlend(blend, jbimpl::Simple().blendMode);
    jbApplyFog(jbGetFogEnabled());
    const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    gl.glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
}

void BeginTexture(bool textured)
{
    if (textured) {
        // Comes before the matrix calls because it makes unit 0 active, and the texture matrix
        // belongs to the active unit. The identity then clears a matrix such as the flipped one
        // the 3D environment map loads.
        jbApplyDrawTexture();
        Gl().glMatrixMode(GL_TEXTURE);
        Gl().glLoadIdentity();
        jbBindSimpleShaderUnlit(1);
    } else {
        jbDisableTexCoordArrays();
        jbBindSimpleShaderUnlit(0);
    }
    // The vertices are already in eye space when drawn, so a leftover modelview matrix would move
    // them off their pixels.
    Gl().glMatrixMode(GL_MODELVIEW);
    Gl().glLoadIdentity();
}

// Reads the blend mode as it is now, not as it was at begin. Keep the mode unchanged between the
// two, or the alpha test may not be turned back on.
int32_t End()
{
    Gl().glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const int32_t mode = jbimpl::Simple().blendMode;
    if (mode == kJbBlendAlphaOnly) {
        Gl().glEnable(GL_ALPHA_TEST);
    }
    return mode;
}

} // namespace

namespace jbimpl {

SimpleShared& Simple()
{
    // Built on first call and handed out by reference, so both drawing paths see the same values.
    // The initialiser is positional and must follow the field order of SimpleShared.
    static SimpleShared shared = {GL_MODULATE, GL_REPEAT, GL_REPEAT, 0, 0, 0, kJbBlendAlpha};
    return shared;
}

void ApplySimpleTests(const SimpleTests& t)
{
    auto& gl = Gl();
    gl.glEnable(GL_ALPHA_TEST);
    gl.glAlphaFunc(t.alphaFunc, t.alphaRef);
    gl.glEnable(GL_DEPTH_TEST);
    gl.glDepthFunc(t.depthFunc);
    gl.glDepthMask(t.depthWrite);
    // Red, green and blue are written whatever the settings; the switch masks destination alpha
    // alone, until an end call resets the mask.
    gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, t.alphaWrite);
    // With a buffer bound, GL would take client array pointers as offsets into it.
    gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
    gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

// Red sits in the top byte and alpha in the lowest: 0xFF000066 gives 255, 0, 0, 102.
void SimpleColor(uint32_t c)
{
    Gl().glColor4ub(static_cast<GLubyte>(c >> 24), static_cast<GLubyte>(c >> 16), static_cast<GLubyte>(c >> 8),
                    static_cast<GLubyte>(c));
}

void ApplySimpleBlend(int32_t blend, int32_t mode)
{
    auto& gl = Gl();
    // Exactly 1 turns blending on; 0 and 2 both turn it off and leave factors, equation and alpha
    // test untouched.
    if (blend != 1) {
        gl.glDisable(GL_BLEND);
        return;
    }
    gl.glEnable(GL_BLEND);
    const BlendRow& row = RowOf(mode);
    if (row.alphaTestOff) {
        gl.glDisable(GL_ALPHA_TEST);
    }
    if (row.separate) {
        gl.glBlendFuncSeparate(row.src, row.dst, row.srcAlpha, row.dstAlpha);
    } else {
        gl.glBlendFunc(row.src, row.dst);
    }
    // Set for each row, since a subtractive batch would otherwise leave its reversed equation to
    // the next one.
    gl.glBlendEquation(row.equation);
}

} // namespace jbimpl

// ---- settings ------------------------------------------------------------------------------------------------
void jbSetTextureEnv(int32_t replace, int32_t envMap, int32_t clampS, int32_t clampT)
{
    auto& s = jbimpl::Simple();
    s.envMode = replace == 1 ? GL_REPLACE : GL_MODULATE;
    s.envMap = envMap;
    s.wrapS = clampS == 1 ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    s.wrapT = clampT == 1 ? GL_CLAMP_TO_EDGE : GL_REPEAT;
}

void jbSetDrawTexture(const jbTexList* list, int32_t index)
{
    auto& s = jbimpl::Simple();
    // With a count of 1, index 1 or -1 or a null list turns texturing off for screen-space begins.
    // The old texture name stays stored.
    if (list && index >= 0 && index < list->count) {
        s.texture = list->entries[index].name;
        s.textured = 1;
    } else {
        s.textured = 0;
    }
}

void jbSetDrawBlendMode(int32_t mode) { jbimpl::Simple().blendMode = mode; }
int32_t jbGetDrawBlendMode() { return jbimpl::Simple().blendMode; }

void jbSetSimpleAlphaFunc(uint32_t func, float ref)
{
    g.tests.alphaFunc = func;
    g.tests.alphaRef = ref;
}

void jbSetSimpleDepthFunc(uint32_t func) { g.tests.depthFunc = func; }
void jbSetSimpleDepthMask(int32_t flag) { g.tests.depthWrite = static_cast<uint8_t>(flag); }
void jbSetSimpleAlphaWrite(int32_t flag) { g.tests.alphaWrite = static_cast<uint8_t>(flag); }

// Gives both drawing paths the same depth and alpha-write state; their alpha functions stay
// separate.
void jbSetDepthState(uint32_t func, int32_t depthWrite, int32_t alphaWrite)
{
    jbSetSimpleDepthFunc(func);
    jbSetSimple3DDepthFunc(func);
    jbSetSimpleDepthMask(depthWrite);
    jbSetSimple3DDepthMask(depthWrite);
    jbSetSimpleAlphaWrite(alphaWrite);
    jbSetSimple3DAlphaWrite(alphaWrite);
}

jbDepthState jbGetDepthState(int32_t path)
{
    // Path 1 reads the 3D settings and any other value the screen-space ones.
    const jbimpl::SimpleTests& t = path == 1 ? jbimpl::Simple3DTests() : g.tests;
    return {t.depthFunc, t.depthWrite, t.alphaWrite};
}

// ---- texture ----------------------------------------------------------------------------------------------------
void jbDisableTexCoordArrays()
{
    // Leaves unit 3 as the client active unit, so code that then works on unit 0's array has to
    // select it again.
    for (GLenum unit = 0; unit < 4; ++unit) {
        Gl().glClientActiveTexture(GL_TEXTURE0 + unit);
        Gl().glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
}

void jbApplyDrawTexture()
{
    auto& gl = Gl();
    const auto& s = jbimpl::Simple();
    // Starts at 1 so that unit 0's coordinate array stays as the caller set it; 3D layout 3
    // enables it just before this call.
    for (GLenum unit = 1; unit < 4; ++unit) {
        gl.glClientActiveTexture(GL_TEXTURE0 + unit);
        gl.glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    gl.glActiveTexture(GL_TEXTURE0);
    gl.glBindTexture(GL_TEXTURE_2D, s.texture);
    gl.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, s.envMode);
    // Wrap modes are stored in the bound texture object, so they must follow the bind, and they
    // stay on that texture after the batch.
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, s.wrapS);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, s.wrapT);
}

// ---- begin and end -------------------------------------------------------------------------------------------------
void jbBeginSimpleDraw(int32_t layout, int32_t blend)
{
    BeginState(blend);
    g.layout = layout;
    // Layout 2 without a valid texture still reads full vertices but draws them with colour alone.
    BeginTexture(layout == 2 && jbimpl::Simple().textured);
}

void jbBeginSimpleDrawB(int32_t layout, int32_t blend) { jbBeginSimpleDraw(layout, blend); }

void jbBeginSimpleDrawColor(int32_t layout, const float* color, int32_t blend)
{
    jbBeginSimpleDraw(layout, blend);
    // A null colour keeps the current GL colour. In layouts 1 and 2 the vertex colours replace
    // this one.
    if (color) {
        Gl().glColor4fv(color);
    }
}

// Draws position-only vertices in one colour; color must point to four floats.
void jbBeginSimpleDrawFlat(const float* color, int32_t blend)
{
    BeginState(blend);
    g.layout = 0;
    BeginTexture(false);
    Gl().glColor4fv(color);
}

int32_t jbEndSimpleDraw() { return End(); }
int32_t jbEndSimpleDrawB() { return End(); }
int32_t jbEndSimpleDrawC() { return End(); }
int32_t jbEndSimpleDrawD() { return End(); }
void jbResetColorMask() { Gl().glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE); }
void jbResetColorMaskB() { jbResetColorMask(); }

// ---- drawing
// ----------------------------------------------------------------------------------------------------------
void jbDrawSimplePrimitive(uint32_t mode, const void* vertices, int32_t count, float z)
{
    const jbViewState* view = jbGetViewState();
    // Eye space looks down negative z. With a range of 1 to 100, -1 and -100 are drawn while
    // -0.999 and 2 drop the whole batch.
    if (z > -view->nearClip || z < -view->farClip) {
        return;
    }
    static const int32_t kStride[3] = {sizeof(jbSimpleVertex0), sizeof(jbSimpleVertex1), sizeof(jbSimpleVertex2)};
    // Begin accepts any layout, so this check keeps the index inside kStride.
    if (g.layout < 0 || g.layout > 2) {
        return;
    }
    auto& gl = Gl();
    const auto* bytes = static_cast<const uint8_t*>(vertices);
    gl.glBegin(mode);
    for (int32_t i = 0; i < count; ++i, bytes += kStride[g.layout]) {
        jbSimpleVertex2 v = {};
        // Copies just the bytes of the current layout, whose fields line up with the start of the
        // largest vertex; the rest stays zero. Copying also spares the caller any alignment rule.
        std::memcpy(&v, bytes, static_cast<size_t>(kStride[g.layout]));
        // Colour and texture coordinates go first because glVertex takes the values current at
        // that moment.
        if (g.layout >= 1) {
            jbimpl::SimpleColor(v.color);
        }
        if (g.layout == 2) {
            gl.glTexCoord2f(v.u, v.v);
        }
        float e[3];
        jbScreenToEye(v.x, v.y, z, e);
        gl.glVertex3f(e[0], e[1], e[2]);
    }
    gl.glEnd();
}

// The inverse of the projection at depth z: a vertex at pixel (x, y) projects back onto it.
void jbScreenToEye(float x, float y, float z, float out[3])
{
    jbScreenToEyeThrough(jbGetViewState()->projection.m, x, y, z, out);
}

// Solves the column-major projection for eye x and y, where f is clip w at depth z. It needs p[0]
// and p[5] to be nonzero and no x-y cross terms. In a symmetric 90-degree view 32 pixels wide and
// centred on 16, pixel 8 at z -5 has f 5, so x is -8 * 2 / 32 * 5 = -2.5. The viewport comes from
// the current view state even when p is another matrix.
void jbScreenToEyeThrough(const float* p, float x, float y, float z, float out[3])
{
    const jbViewState* view = jbGetViewState();
    const float f = p[11] * z + p[15];
    out[0] = ((x - view->centreX) * 2.0f / view->width * f - p[12] - p[8] * z) / p[0];
    // The subtraction is reversed because pixel rows count downwards and eye y points up.
    out[1] = ((view->centreY - y) * 2.0f / view->height * f - p[13] - p[9] * z) / p[5];
    out[2] = z;
}

void jbDrawSimplePoints(const void* vertices, int32_t count, float z)
{
    jbDrawSimplePrimitive(GL_POINTS, vertices, count, z);
}

void jbDrawSimpleLines(int32_t strip, const void* vertices, int32_t count, float z)
{
    jbDrawSimplePrimitive(StripOr(strip, GL_LINE_STRIP, GL_LINES), vertices, count, z);
}

void jbDrawSimpleTriangles(int32_t strip, const void* vertices, int32_t count, float z)
{
    jbDrawSimplePrimitive(StripOr(strip, GL_TRIANGLE_STRIP, GL_TRIANGLES), vertices, count, z);
}
