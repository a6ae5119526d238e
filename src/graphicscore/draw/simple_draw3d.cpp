// simple_draw3d.cpp -- 3D immediate drawing under a view matrix: coloured, textured,
// environment-mapped or lit strips, lines and points with one simple material
#include <cstring>

#include "graphicscore/draw/simple_shared.h"
#include "graphicscore/internal/arrays.h"
#include "graphicscore/internal/gl.h"
#include "graphicscore/jbdraw.h"
#include "graphicscore/jbshader.h"
#include "graphicscore/jbstate.h"

using jbimpl::Gl;

namespace {

// Draws 3D points, lines and triangles through immediate-mode GL under a stored view matrix and
// one stored material. The setters fill g, and a begin call sends it to GL together with the
// texture and blend mode shared with screen-space drawing. Begin also fixes the layout that the
// draw calls use to step through the caller's vertices, so the data must match it. The end calls
// reset just the colour mask; lighting, culling, blending and matrices stay as the batch left
// them.
struct Settings {
    // Held apart from the screen-space tests, so each path can have its own depth and alpha rules.
    jbimpl::SimpleTests tests;
    // Loaded as the modelview matrix at begin, so a change made after that waits for the next
    // begin.
    jbMatrix view = {};
    // These material defaults equal GL's own, apart from the shininess.
    float diffuse[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    float ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    float specular[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float shininess = 16.0f;
    float emission[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    int32_t layout = 0;
};
Settings g;

constexpr GLfloat kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr GLfloat kBlack[4] = {0.0f, 0.0f, 0.0f, 1.0f};
constexpr GLfloat kNoColor[3] = {0.0f, 0.0f, 0.0f};
// s stays, t becomes 1 - t.
constexpr GLfloat kEnvMapMatrix[16] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 1};

// Bytes per vertex of layouts 0-4.
constexpr int32_t kStride[5] = {sizeof(jbSimple3DVertex0), sizeof(jbSimple3DVertex1), sizeof(jbSimple3DVertex2),
                                sizeof(jbSimple3DVertex3), sizeof(jbSimple3DVertex4)};

void Copy4(float* out, const float* in) { std::memcpy(out, in, 4 * sizeof(float)); }

// Sends the stored material to GL for one lighting kind. A kind outside the three cases leaves
// lighting and material as they were found.
void ApplyLighting(int32_t kind)
{
    auto& gl = Gl();
    switch (kind) {
    case kJbSimpleUnlit:
        gl.glDisable(GL_LIGHTING);
        gl.glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, kWhite);
        // Without lighting the diffuse colour serves as the plain current colour, which layouts 2
        // and 4 then replace at each vertex.
        gl.glColor4fv(g.diffuse);
        break;
    case kJbSimpleLitDiffuse:
    case kJbSimpleLitFull: {
        // The diffuse kind writes black and zero rather than skipping these terms, so nothing
        // remains from an earlier fully lit batch.
        const bool full = kind == kJbSimpleLitFull;
        gl.glEnable(GL_LIGHTING);
        gl.glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, g.ambient);
        gl.glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, g.diffuse);
        gl.glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, full ? g.specular : kBlack);
        gl.glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, full ? g.shininess : 0.0f);
        gl.glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, full ? g.emission : kBlack);
        // Replaces the colour an earlier unlit batch or coloured vertex left current.
        gl.glColor4fv(kWhite);
        gl.glSecondaryColor3fv(kNoColor);
        break;
    }
    default: break;
    }
}

// Sets client array state, which the glBegin drawing below does not read; it matters to array
// draws made under the same begin.
void ClientArrays(bool vertex, bool normal)
{
    auto& gl = Gl();
    vertex ? gl.glEnableClientState(GL_VERTEX_ARRAY) : gl.glDisableClientState(GL_VERTEX_ARRAY);
    normal ? gl.glEnableClientState(GL_NORMAL_ARRAY) : gl.glDisableClientState(GL_NORMAL_ARRAY);
    gl.glDisableClientState(GL_COLOR_ARRAY);
}

// Works on the active texture unit, so it follows jbApplyDrawTexture, which selects unit 0. A null
// matrix means identity. The matrix mode stays on texture until jbBeginSimple3D switches it back.
void TextureMatrix(const GLfloat* m)
{
    Gl().glMatrixMode(GL_TEXTURE);
    m ? Gl().glLoadMatrixf(m) : Gl().glLoadIdentity();
}

// Arrays, texture unit 0 and the simple program by layout (lit: a lighting kind other than 0).
void ApplyLayout(int32_t layout, int32_t lit)
{
    auto& gl = Gl();
    switch (layout) {
    case 1:
        ClientArrays(true, true);
        if (jbimpl::Simple().envMap == 1) {
            gl.glClientActiveTexture(GL_TEXTURE0);
            // Layout 1 has no texture coordinates of its own, so unit 0's array is turned off
            // before the environment texture is applied.
            gl.glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            jbApplyDrawTexture();
            // Elements 5 and 13 do the flip: t = 0.25 becomes -0.25 + 1 = 0.75.
            TextureMatrix(kEnvMapMatrix);
            jbBindSimpleShader(lit, 1, 1);
        } else {
            jbDisableTexCoordArrays();
            jbBindSimpleShader(lit, 0, 0);
        }
        break;
    case 2:
        jbDisableTexCoordArrays();
        jbBindSimpleShader(0, 0, 0);
        break;
    case 3:
        ClientArrays(true, true);
        // Unit 0 has to be selected again, because the texture helpers leave a higher unit as the
        // client active one.
        gl.glClientActiveTexture(GL_TEXTURE0);
        gl.glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        jbApplyDrawTexture();
        TextureMatrix(nullptr);
        jbBindSimpleShader(lit, 1, 0);
        break;
    case 4:
        jbApplyDrawTexture();
        TextureMatrix(nullptr);
        jbBindSimpleShader(0, 1, 0);
        break;
    // Takes layout 0 and also values out of range: begin with layout 5 sets up state, and the draw
    // calls then ignore the batch.
    default:
        ClientArrays(true, false);
        jbDisableTexCoordArrays();
        jbBindSimpleShader(0, 0, 0);
        break;
    }
}

// Has no alpha test to turn back on, since begin does not pass the alpha-only mode on to the blend
// step.
void End() { Gl().glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE); }

} // namespace

void jbBeginSimple3D(int32_t layout, int32_t blend, int32_t lighting)
{
    auto& gl = Gl();
    gl.glShadeModel(GL_SMOOTH);
    gl.glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 0);
    gl.glDisable(GL_VERTEX_PROGRAM_TWO_SIDE);
    jbimpl::ApplySimpleTests(g.tests);
    jbimpl::DisableStreamAttribArrays();
    gl.glDisableClientState(GL_SECONDARY_COLOR_ARRAY);
    // Only the additive and subtractive modes have rows of their own here.
    const int32_t mode = jbimpl::Simple().blendMode;
    // The alpha-only and destination-alpha modes become ordinary alpha blending here, so the alpha
    // test stays enabled in 3D batches.
    jbimpl::ApplySimpleBlend(blend, (mode == kJbBlendAdd || mode == kJbBlendSubtract) ? mode : kJbBlendAlpha);
    jbApplyFog(jbGetFogEnabled());
    ApplyLighting(lighting);
    g.layout = layout;
    ApplyLayout(layout, lighting != 0 ? 1 : 0);
    // Needed because a textured layout leaves the matrix mode on texture; without it the view
    // would overwrite the texture matrix.
    gl.glMatrixMode(GL_MODELVIEW);
    gl.glLoadMatrixf(g.view.m);
}

void jbBeginSimple3DCull(int32_t layout, int32_t blend, int32_t lighting, int32_t cull)
{
    jbBeginSimple3D(layout, blend, lighting);
    auto& gl = Gl();
    // The plain begin leaves culling alone, so this is where it is chosen: 1 hides back faces, 2
    // hides front faces, and a value such as 3 keeps the state found.
    switch (cull) {
    case 0: gl.glDisable(GL_CULL_FACE); break;
    case 1:
    case 2:
        gl.glEnable(GL_CULL_FACE);
        gl.glCullFace(cull == 1 ? GL_BACK : GL_FRONT);
        break;
    default: break;
    }
    gl.glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void jbBeginSimple3DUnlit(int32_t colored, const float* color, int32_t blend)
{
    // Exactly 1 selects vertex colours; any other value uses bare positions.
    jbBeginSimple3D(colored == 1 ? 2 : 0, blend, kJbSimpleUnlit);
    Gl().glDisable(GL_LIGHTING);
    // A null colour keeps the stored diffuse colour that the unlit begin has just made current.
    if (color) {
        Gl().glColor4fv(color);
    }
}

// Draws bare positions in one colour without changing the stored material. Unlike the begin above,
// it needs a non-null color of four floats.
void jbBeginSimple3DFlat(const float* color, int32_t blend)
{
    jbBeginSimple3D(0, blend, kJbSimpleUnlit);
    Gl().glDisable(GL_LIGHTING);
    Gl().glColor4fv(color);
}

void jbEndSimple3D() { End(); }
void jbEndSimple3DB() { End(); }

// Sends count vertices packed back to back in the layout of the last begin. No vertex is passed to
// GL when that layout is outside 0 to 4, and the same check keeps the stride lookup in range.
void jbDrawSimple3DPrimitive(uint32_t mode, const void* vertices, int32_t count)
{
    if (g.layout < 0 || g.layout > 4) {
        return;
    }
    auto& gl = Gl();
    const auto* bytes = static_cast<const uint8_t*>(vertices);
    gl.glBegin(mode);
    for (int32_t i = 0; i < count; ++i, bytes += kStride[g.layout]) {
        switch (g.layout) {
        case 0: {
            jbSimple3DVertex0 v;
            // Copying into a local lets the caller's bytes have any alignment.
            std::memcpy(&v, bytes, sizeof v);
            gl.glVertex3fv(v.position);
            break;
        }
        case 1: {
            jbSimple3DVertex1 v;
            std::memcpy(&v, bytes, sizeof v);
            // The normal precedes the position, because glVertex emits the vertex with whatever
            // attributes are current.
            gl.glNormal3fv(v.normal);
            gl.glVertex3fv(v.position);
            break;
        }
        case 2: {
            jbSimple3DVertex2 v;
            std::memcpy(&v, bytes, sizeof v);
            jbimpl::SimpleColor(v.color);
            gl.glVertex3fv(v.position);
            break;
        }
        case 3: {
            jbSimple3DVertex3 v;
            std::memcpy(&v, bytes, sizeof v);
            const GLfloat uv[2] = {v.u, v.v};
            gl.glTexCoord2fv(uv);
            gl.glNormal3fv(v.normal);
            gl.glVertex3fv(v.position);
            break;
        }
        // The range check above leaves layout 4 as the one value that gets here.
        default: {
            jbSimple3DVertex4 v;
            std::memcpy(&v, bytes, sizeof v);
            const GLfloat uv[2] = {v.u, v.v};
            jbimpl::SimpleColor(v.color);
            gl.glTexCoord2fv(uv);
            gl.glVertex3fv(v.position);
            break;
        }
        }
    }
    gl.glEnd();
}

void jbDrawSimple3DPoints(const void* vertices, int32_t count) { jbDrawSimple3DPrimitive(GL_POINTS, vertices, count); }

// Any nonzero strip joins the points into one line; zero takes them in pairs. Triangles below
// follow the same rule.
void jbDrawSimple3DLines(intptr_t strip, const void* vertices, int32_t count)
{
    jbDrawSimple3DPrimitive(strip != 0 ? GL_LINE_STRIP : GL_LINES, vertices, count);
}

void jbDrawSimple3DTriangles(intptr_t strip, const void* vertices, int32_t count)
{
    jbDrawSimple3DPrimitive(strip != 0 ? GL_TRIANGLE_STRIP : GL_TRIANGLES, vertices, count);
}

// Kept in g until the next begin, like the depth and alpha-write settings below.
void jbSetSimple3DAlphaFunc(uint32_t func, float ref)
{
    g.tests.alphaFunc = func;
    g.tests.alphaRef = ref;
}

void jbSetSimple3DDepthFunc(uint32_t func) { g.tests.depthFunc = func; }
void jbSetSimple3DDepthMask(int32_t flag) { g.tests.depthWrite = static_cast<uint8_t>(flag); }
void jbSetSimple3DAlphaWrite(int32_t flag) { g.tests.alphaWrite = static_cast<uint8_t>(flag); }

// Returns the live settings, not a copy, so later setter calls show through the reference.
const jbimpl::SimpleTests& jbimpl::Simple3DTests() { return g.tests; }
void jbSetSimple3DView(const jbMatrix* m) { jbCopyMatrix(&g.view, m); }

// Acts on GL at once and leaves the stored view alone, so the next 3D begin replaces it.
void jbLoadModelView(const jbMatrix* m)
{
    Gl().glMatrixMode(GL_MODELVIEW);
    Gl().glLoadMatrixf(m->m);
}

// Copies the values, so the caller's arrays need not outlive the call. Each must hold four floats.
void jbSetSimple3DMaterial(const float diffuse[4], const float ambient[4], const float specular[4], float shininess,
                           const float emission[4])
{
    Copy4(g.diffuse, diffuse);
    Copy4(g.ambient, ambient);
    Copy4(g.specular, specular);
    g.shininess = shininess;
    Copy4(g.emission, emission);
}

// Shininess and emission keep their earlier values. Ambient takes three floats and gets alpha 1,
// and the single specular value fills three channels: 0.5 becomes 0.5, 0.5, 0.5, 1.
void jbSetSimple3DColors(const float diffuse[4], const float ambient[3], float specular)
{
    Copy4(g.diffuse, diffuse);
    g.ambient[0] = ambient[0];
    g.ambient[1] = ambient[1];
    g.ambient[2] = ambient[2];
    g.ambient[3] = 1.0f;
    g.specular[0] = g.specular[1] = g.specular[2] = specular;
    g.specular[3] = 1.0f;
}
