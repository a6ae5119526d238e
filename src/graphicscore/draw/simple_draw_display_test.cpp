// simple_draw_display_test.cpp -- screen-space and 3D simple drawing on Mesa: quads on exact
// pixels and depths, clipping, blend modes and the alpha test, texture environment and wrap,
// culling, lighting kinds and layouts
#include "graphicscore/jbdraw.h"

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <vector>

#include "graphicscore/jbmesh.h"
#include "graphicscore/jbstate.h"
#include "graphicscore/jbview.h"
#include "graphicscore/testkit/glenv_testing.h"

namespace {

using jbtest::GlCallRecorder;
using jbtest::kSurface;
using jbtest::Rgba;

constexpr float kNear = 1.0f, kFar = 100.0f;

// A 90-degree perspective from 1 to 100 on the whole surface; every setting at its start value.
class SimpleDraw : public jbtest::GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        jbPerspectiveMatrix(&m_projection, 0x4000, 1.0f, kNear, kFar);
        jbSetProjection(&m_projection, 0);
        jbSetClipRange(kNear, kFar);
        jbSetTextureEnv(0, 0, 0, 0);
        jbSetDrawTexture(nullptr, 0);
        jbSetDrawBlendMode(kJbBlendAlpha);
        jbSetSimpleAlphaFunc(GL_GREATER, 0.0f);
        jbSetSimpleDepthFunc(GL_LEQUAL);
        jbSetSimpleDepthMask(1);
        jbSetSimpleAlphaWrite(1);
        jbSetSimple3DAlphaFunc(GL_GREATER, 0.0f);
        jbSetSimple3DDepthFunc(GL_LEQUAL);
        jbSetSimple3DDepthMask(1);
        jbSetSimple3DAlphaWrite(1);
        jbMatrix id;
        jbIdentityMatrix(&id);
        jbSetSimple3DView(&id);
    }

    // The whole surface, rows from the top as the screen-pixel convention counts them.
    static std::vector<Rgba> Surface()
    {
        std::vector<unsigned char> p(kSurface * kSurface * 4);
        glFinish();
        glReadPixels(0, 0, kSurface, kSurface, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        std::vector<Rgba> out(kSurface * kSurface);
        for (int y = 0; y < kSurface; ++y) {
            for (int x = 0; x < kSurface; ++x) {
                const unsigned char* c = &p[((kSurface - 1 - y) * kSurface + x) * 4];
                out[y * kSurface + x] = {c[0], c[1], c[2], c[3]};
            }
        }
        return out;
    }
    static Rgba At(int x, int yFromTop) { return jbtest::ReadPixel(x, kSurface - 1 - yFromTop); }

    // A screen rectangle as a strip of layout 1 or 2 (texture coordinates from 0 to uv).
    static std::array<jbSimpleVertex2, 4> Rect(float x0, float y0, float x1, float y1, uint32_t color, float uv = 1)
    {
        return {{{x0, y0, color, 0, 0}, {x1, y0, color, uv, 0}, {x0, y1, color, 0, uv}, {x1, y1, color, uv, uv}}};
    }
    static void DrawRect1(float x0, float y0, float x1, float y1, uint32_t color, float z)
    {
        const jbSimpleVertex1 v[4] = {{x0, y0, color}, {x1, y0, color}, {x0, y1, color}, {x1, y1, color}};
        jbDrawSimpleTriangles(1, v, 4, z);
    }

    jbMatrix m_projection;
};

bool Near(Rgba a, Rgba b, int tolerance = 2) { return jbtest::ColorDistance(a, b) <= tolerance; }

TEST_F(SimpleDraw, QuadCoversExactlyItsPixels)
{
    jbBeginSimpleDraw(1, 0);
    DrawRect1(8, 4, 20, 12, 0xFF0000FFu, -5.0f);
    jbEndSimpleDraw();
    const std::vector<Rgba> s = Surface();
    int wrong = 0;
    for (int y = 0; y < kSurface; ++y) {
        for (int x = 0; x < kSurface; ++x) {
            const bool inside = x >= 8 && x < 20 && y >= 4 && y < 12;
            const Rgba want = inside ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 0, 255};
            if (!Near(s[y * kSurface + x], want, 0)) {
                ++wrong;
                ADD_FAILURE() << "pixel " << x << ", " << y << " is " << s[y * kSurface + x];
            }
        }
    }
    EXPECT_EQ(wrong, 0);

    // The depth written is the projection's at z = -5, in GL's 0..1 window range.
    float depth = 0;
    glReadPixels(10, kSurface - 1 - 6, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    const float* p = m_projection.m;
    const float z = -5.0f;
    const float clipZ = z * (2 * p[10] + p[11]) + (2 * p[14] + p[15]);
    const float clipW = z * p[11] + p[15];
    EXPECT_NEAR(depth, (clipZ / clipW + 1.0f) / 2.0f, 1e-5f);
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
}

TEST_F(SimpleDraw, BatchesAreDepthTestedAgainstTheScene)
{
    jbBeginSimpleDraw(1, 0);
    DrawRect1(0, 0, 16, 32, 0xFF0000FFu, -5.0f);  // red, left half, in front
    DrawRect1(8, 0, 24, 32, 0x00FF00FFu, -10.0f); // green behind it, and alone on 16..23
    DrawRect1(20, 0, 32, 32, 0x0000FFFFu, -3.0f); // blue in front of everything
    jbEndSimpleDraw();
    EXPECT_TRUE(Near(At(4, 16), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(12, 16), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(18, 16), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(At(22, 16), {0, 0, 255, 255}));

    // GL_ALWAYS as the typical use sets it draws over what is nearer.
    jbSetSimpleDepthFunc(GL_ALWAYS);
    jbBeginSimpleDraw(1, 0);
    DrawRect1(0, 0, 32, 4, 0xFFFFFFFFu, -50.0f);
    jbEndSimpleDraw();
    EXPECT_TRUE(Near(At(22, 2), {255, 255, 255, 255}));
}

TEST_F(SimpleDraw, BatchesOutsideTheClipRangeAndOtherLayoutsDrawNothing)
{
    const jbSimpleVertex0 v[3] = {{0, 0}, {10, 0}, {0, 10}};
    GlCallRecorder rec;
    const struct {
        float z;
        int drawn;
    } cases[] = {{-kNear, 1}, {-kFar, 1}, {-50.0f, 1}, {-0.999f, 0}, {-100.01f, 0}, {2.0f, 0}};
    jbBeginSimpleDraw(0, 0);
    for (const auto& c : cases) {
        rec.Clear();
        jbDrawSimpleTriangles(0, v, 3, c.z);
        EXPECT_EQ(rec.Count("glBegin"), c.drawn) << c.z;
        EXPECT_EQ(rec.Count("glVertex3f"), 3 * c.drawn) << c.z;
    }
    jbBeginSimpleDraw(3, 0);
    rec.Clear();
    jbDrawSimplePoints(v, 3, -5.0f);
    EXPECT_TRUE(rec.Calls().empty());
    jbEndSimpleDraw();
}

TEST_F(SimpleDraw, VerticesProjectBackOntoTheirPixels)
{
    // In feedback mode GL reports the window position of each point (y counted upwards).
    const jbSimpleVertex0 v[2] = {{kSurface / 2.0f, kSurface / 2.0f}, {5.0f, 9.0f}};
    GLfloat buffer[16] = {};
    glFeedbackBuffer(16, GL_3D, buffer);
    glRenderMode(GL_FEEDBACK);
    jbBeginSimpleDraw(0, 0);
    jbDrawSimplePoints(v, 2, -7.0f);
    jbEndSimpleDraw();
    ASSERT_EQ(glRenderMode(GL_RENDER), 8);
    EXPECT_EQ(buffer[0], GL_POINT_TOKEN);
    EXPECT_NEAR(buffer[1], kSurface / 2.0f, 1e-3f);
    EXPECT_NEAR(buffer[2], kSurface / 2.0f, 1e-3f);
    EXPECT_NEAR(buffer[5], 5.0f, 1e-3f);
    EXPECT_NEAR(buffer[6], kSurface - 9.0f, 1e-3f);
    EXPECT_NEAR(buffer[3], buffer[7], 1e-6f) << "one depth for the batch";
}

// Destination (0.2, 0.4, 0.6, 0.5) under a source (0.8, 0.6, 0.4, a) in each blend mode.
TEST_F(SimpleDraw, BlendModes)
{
    const float d[4] = {0.2f, 0.4f, 0.6f, 0.5f};
    const float s[3] = {0.8f, 0.6f, 0.4f};
    auto mix = [](float a, float b) {
        return static_cast<int>(std::lround(std::fmin(std::fmax(a + b, 0.0f), 1.0f) * 255));
    };
    struct Case {
        int32_t mode, blend;
        float alpha;
        Rgba want;
    } cases[] = {
        {kJbBlendAdd,
         1,
         0.5f,
         {mix(s[0] * 0.5f, d[0]), mix(s[1] * 0.5f, d[1]), mix(s[2] * 0.5f, d[2]), mix(0.25f, 0.5f)}},
        {kJbBlendAlpha,
         1,
         0.5f,
         {mix(s[0] * 0.5f, d[0] * 0.5f), mix(s[1] * 0.5f, d[1] * 0.5f), mix(s[2] * 0.5f, d[2] * 0.5f),
          mix(0.25f, 0.25f)}},
        {kJbBlendSubtract,
         1,
         0.5f,
         {mix(d[0], -s[0] * 0.5f), mix(d[1], -s[1] * 0.5f), mix(d[2], -s[2] * 0.5f), mix(0.5f, 0)}},
        {kJbBlendAlphaOnly, 1, 0.25f, {mix(d[0], 0), mix(d[1], 0), mix(d[2], 0), mix(0.25f, 0)}},
        {kJbBlendDestAlpha,
         1,
         0.25f,
         {mix(s[0] * 0.5f, d[0] * 0.5f), mix(s[1] * 0.5f, d[1] * 0.5f), mix(s[2] * 0.5f, d[2] * 0.5f), mix(0.5f, 0)}},
        {9,
         1,
         0.5f,
         {mix(s[0] * 0.5f, d[0] * 0.5f), mix(s[1] * 0.5f, d[1] * 0.5f), mix(s[2] * 0.5f, d[2] * 0.5f),
          mix(0.25f, 0.25f)}},
        {kJbBlendAdd, 0, 0.5f, {mix(s[0], 0), mix(s[1], 0), mix(s[2], 0), mix(0.5f, 0)}}, // blending off
        {kJbBlendAdd, 2, 0.5f, {mix(s[0], 0), mix(s[1], 0), mix(s[2], 0), mix(0.5f, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " switch " << c.blend);
        glClearColor(d[0], d[1], d[2], d[3]);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const float color[4] = {s[0], s[1], s[2], c.alpha};
        jbSetDrawBlendMode(c.mode);
        jbBeginSimpleDrawColor(0, color, c.blend);
        const jbSimpleVertex0 v[4] = {{0, 0}, {32, 0}, {0, 32}, {32, 32}};
        jbDrawSimpleTriangles(1, v, 4, -5.0f);
        EXPECT_EQ(jbEndSimpleDraw(), c.mode);
        const Rgba got = At(16, 16);
        EXPECT_TRUE(Near(got, c.want)) << got << " want " << c.want;
    }
}

TEST_F(SimpleDraw, AlphaTestRule)
{
    // Mode 3 turns the alpha test off at begin and its end turns it back on; no other end does.
    jbSetDrawBlendMode(kJbBlendAlphaOnly);
    jbBeginSimpleDraw(0, 1);
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    jbEndSimpleDraw();
    EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
    jbSetDrawBlendMode(kJbBlendAlpha);
    jbBeginSimpleDraw(0, 1);
    EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
    glDisable(GL_ALPHA_TEST);
    jbEndSimpleDraw();
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    // Mode 3 on with the blend switch off leaves the alpha test on.
    jbSetDrawBlendMode(kJbBlendAlphaOnly);
    jbBeginSimpleDraw(0, 0);
    EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
    jbEndSimpleDraw();

    // GL_GREATER 0: a transparent quad is discarded, depth included, so a quad behind it shows.
    jbSetDrawBlendMode(kJbBlendAlpha);
    jbBeginSimpleDraw(1, 1);
    DrawRect1(0, 0, 32, 32, 0xFFFFFF00u, -5.0f);
    DrawRect1(0, 0, 32, 32, 0x00FF00FFu, -10.0f);
    jbEndSimpleDraw();
    EXPECT_TRUE(Near(At(16, 16), {0, 255, 0, 255}));
    // A reference of 0.5 discards alpha 0.4 too.
    jbSetSimpleAlphaFunc(GL_GREATER, 0.5f);
    jbBeginSimpleDraw(1, 0);
    DrawRect1(0, 0, 32, 32, 0xFF000066u, -3.0f);
    jbEndSimpleDraw();
    EXPECT_TRUE(Near(At(16, 16), {0, 255, 0, 255}));
    // With the alpha test off (mode 3) the transparent source writes its alpha.
    jbSetSimpleAlphaFunc(GL_GREATER, 0.0f);
    jbSetDrawBlendMode(kJbBlendAlphaOnly);
    jbBeginSimpleDraw(1, 1);
    DrawRect1(0, 0, 32, 32, 0xFFFFFF00u, -2.0f);
    jbEndSimpleDraw();
    EXPECT_TRUE(Near(At(16, 16), {0, 255, 0, 0}));
    // The alpha write switch masks the destination alpha.
    jbSetDrawBlendMode(kJbBlendAlpha);
    jbSetSimpleAlphaWrite(0);
    jbBeginSimpleDraw(1, 0);
    DrawRect1(0, 0, 32, 32, 0x0000FFFFu, -1.5f);
    EXPECT_EQ(jbEndSimpleDraw(), kJbBlendAlpha);
    EXPECT_TRUE(Near(At(16, 16), {0, 0, 255, 0}));
    GLboolean mask[4];
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    EXPECT_TRUE(mask[3]) << "the end restores the colour mask";
}

// A 2 x 2 texture: red, green on the first row; blue, white on the second.
class TexturedDraw : public SimpleDraw {
protected:
    void SetUp() override
    {
        SimpleDraw::SetUp();
        const unsigned char texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        glGenTextures(1, &m_name);
        glBindTexture(GL_TEXTURE_2D, m_name);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        jbInitTexList(&m_list, 1, m_block);
        m_list->entries[0].name = m_name;
        // Without shader variants the fixed-function unit 0 samples only with 2D texturing on.
        glEnable(GL_TEXTURE_2D);
    }
    void TearDown() override
    {
        glDisable(GL_TEXTURE_2D);
        glDeleteTextures(1, &m_name);
    }
    void DrawTextured(float uv, uint32_t color)
    {
        jbBeginSimpleDraw(2, 0);
        const auto v = Rect(0, 0, 32, 32, color, uv);
        jbDrawSimpleTriangles(1, v.data(), 4, -5.0f);
        jbEndSimpleDraw();
    }

    GLuint m_name = 0;
    alignas(8) unsigned char m_block[8 + 16] = {};
    jbTexList* m_list = nullptr;
};

TEST_F(TexturedDraw, EnvironmentModes)
{
    jbSetDrawTexture(m_list, 0);
    jbSetTextureEnv(0, 0, 0, 0); // modulate with the vertex colour
    DrawTextured(1, 0x808080FFu);
    EXPECT_TRUE(Near(At(4, 4), {128, 0, 0, 255}, 3)) << At(4, 4);
    EXPECT_TRUE(Near(At(28, 28), {128, 128, 128, 255}, 3)) << At(28, 28);
    jbSetTextureEnv(1, 0, 0, 0); // replace
    DrawTextured(1, 0x808080FFu);
    EXPECT_TRUE(Near(At(4, 4), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(28, 4), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(At(4, 28), {0, 0, 255, 255}));
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(mode, GL_REPLACE);

    // A null list, a negative index or one beyond the list turn texturing off for the next begin
    // (no texture is bound) though the name stays for a valid one later.
    GlCallRecorder rec;
    const struct {
        jbTexList* list;
        int32_t index;
        int binds;
    } cases[] = {{nullptr, 0, 0}, {m_list, -1, 0}, {m_list, 1, 0}, {m_list, 0, 1}};
    for (const auto& c : cases) {
        jbSetDrawTexture(c.list, c.index);
        rec.Clear();
        jbBeginSimpleDraw(2, 0);
        jbEndSimpleDraw();
        EXPECT_EQ(rec.Count("glBindTexture"), c.binds) << c.index;
    }
    // Layouts other than 2 never texture.
    rec.Clear();
    jbBeginSimpleDraw(1, 0);
    EXPECT_EQ(rec.Count("glBindTexture"), 0);
    jbEndSimpleDraw();
}

TEST_F(TexturedDraw, WrapModes)
{
    jbSetDrawTexture(m_list, 0);
    // Coordinates 0..2: repeating shows the pattern twice across each axis.
    jbSetTextureEnv(1, 0, 0, 0);
    DrawTextured(2, 0xFFFFFFFFu);
    EXPECT_TRUE(Near(At(4, 4), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(20, 4), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(28, 28), {255, 255, 255, 255}));
    // Clamped to the edge: the second half takes the last texel (any value other than 1 is 0).
    jbSetTextureEnv(1, 0, 1, 2);
    DrawTextured(2, 0xFFFFFFFFu);
    EXPECT_TRUE(Near(At(20, 4), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(At(4, 20), {255, 0, 0, 255})) << "T still repeats";
    GLint s = 0, t = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &s);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &t);
    EXPECT_EQ(s, GL_CLAMP_TO_EDGE);
    EXPECT_EQ(t, GL_REPEAT);
}

// ---- 3D ----------------------------------------------------------------------------------------------------

TEST_F(SimpleDraw, ThreeDTrianglesCullingAndVertexColours)
{
    // Counter-clockwise as seen from the camera: a front face at z = -5 covering the centre.
    const jbSimple3DVertex2 ccw[3] = {
        {{-3, -3, -5}, 0xFF0000FFu}, {{3, -3, -5}, 0xFF0000FFu}, {{0, 3, -5}, 0xFF0000FFu}};
    const jbSimple3DVertex2 cw[3] = {ccw[0], ccw[2], ccw[1]};
    const float blue[4] = {0, 0, 1, 1};
    jbBeginSimple3DUnlit(1, blue, 0); // the vertex colour replaces the given one
    jbDrawSimple3DTriangles(0, ccw, 3);
    jbEndSimple3D();
    EXPECT_TRUE(Near(At(16, 16), {255, 0, 0, 255}));

    const struct {
        int32_t cull;
        const jbSimple3DVertex2* v;
        bool drawn;
    } cases[] = {{0, cw, true}, {1, cw, false}, {1, ccw, true}, {2, ccw, false}, {2, cw, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cull);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        jbBeginSimple3DCull(2, 0, kJbSimpleUnlit, c.cull);
        jbDrawSimple3DTriangles(0, c.v, 3);
        jbEndSimple3DB();
        EXPECT_EQ(Near(At(16, 16), {255, 0, 0, 255}), c.drawn);
    }
    // Culling mode 3 leaves culling as it was.
    glEnable(GL_CULL_FACE);
    jbBeginSimple3DCull(2, 0, kJbSimpleUnlit, 3);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    jbEndSimple3D();
    glDisable(GL_CULL_FACE);

    // The view matrix is loaded as the modelview: moved back 5 more, the triangle shrinks.
    jbMatrix view;
    jbMakeTranslationMatrix(&view, 0, 0, -5);
    jbSetSimple3DView(&view);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    jbBeginSimple3DFlat(blue, 0);
    const jbSimple3DVertex0 flat[3] = {{{-3, -3, -5}}, {{3, -3, -5}}, {{0, 3, -5}}};
    jbDrawSimple3DTriangles(0, flat, 3);
    jbEndSimple3D();
    EXPECT_TRUE(Near(At(16, 16), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(At(16, 26), {0, 0, 0, 255}));
    float mv[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, mv);
    EXPECT_EQ(mv[14], -5.0f);
}

TEST_F(SimpleDraw, ThreeDBlendModesHaveOnlyAddAndSubtract)
{
    GLint src = 0, eq = 0;
    for (int32_t mode : {kJbBlendAlphaOnly, kJbBlendDestAlpha}) {
        jbSetDrawBlendMode(mode);
        jbBeginSimple3D(0, 1, kJbSimpleUnlit);
        EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
        glGetIntegerv(GL_BLEND_SRC_RGB, &src);
        glGetIntegerv(GL_BLEND_EQUATION_RGB, &eq);
        EXPECT_EQ(src, GL_SRC_ALPHA);
        EXPECT_EQ(eq, GL_FUNC_ADD);
        jbEndSimple3D();
    }
    jbSetDrawBlendMode(kJbBlendSubtract);
    jbBeginSimple3D(0, 1, kJbSimpleUnlit);
    glGetIntegerv(GL_BLEND_EQUATION_RGB, &eq);
    EXPECT_EQ(eq, GL_FUNC_REVERSE_SUBTRACT);
    jbEndSimple3D();
    jbBeginSimple3D(0, 0, kJbSimpleUnlit);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    jbEndSimple3D();
}

TEST_F(SimpleDraw, ThreeDLightingKindsAndMaterials)
{
    const float diffuse[4] = {0.5f, 0.6f, 0.7f, 0.8f}, ambient[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    const float specular[4] = {0.9f, 0.9f, 0.9f, 0.9f}, emission[4] = {0.3f, 0.2f, 0.1f, 1.0f};
    jbSetSimple3DMaterial(diffuse, ambient, specular, 40.0f, emission);
    auto material = [](GLenum what) {
        std::array<float, 4> v{};
        glGetMaterialfv(GL_FRONT, what, v.data());
        return v;
    };
    jbBeginSimple3D(1, 0, kJbSimpleLitDiffuse);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_EQ(material(GL_SHININESS)[0], 0.0f);
    EXPECT_EQ(material(GL_SPECULAR), (std::array<float, 4>{0, 0, 0, 1}));
    EXPECT_EQ(material(GL_EMISSION), (std::array<float, 4>{0, 0, 0, 1}));
    EXPECT_EQ(material(GL_DIFFUSE), (std::array<float, 4>{0.5f, 0.6f, 0.7f, 0.8f}));
    jbEndSimple3D();
    jbBeginSimple3D(1, 0, kJbSimpleLitFull);
    EXPECT_EQ(material(GL_SHININESS)[0], 40.0f);
    EXPECT_EQ(material(GL_SPECULAR), (std::array<float, 4>{0.9f, 0.9f, 0.9f, 0.9f}));
    EXPECT_EQ(material(GL_EMISSION), (std::array<float, 4>{0.3f, 0.2f, 0.1f, 1.0f}));
    jbEndSimple3D();

    // The colour setter keeps shininess and emission and gives ambient and specular alpha 1.
    const float d2[4] = {1, 1, 1, 0.5f}, a2[3] = {0.2f, 0.2f, 0.2f};
    jbSetSimple3DColors(d2, a2, 0.5f);
    jbBeginSimple3D(1, 0, kJbSimpleLitFull);
    EXPECT_EQ(material(GL_AMBIENT), (std::array<float, 4>{0.2f, 0.2f, 0.2f, 1.0f}));
    EXPECT_EQ(material(GL_SPECULAR), (std::array<float, 4>{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(material(GL_SHININESS)[0], 40.0f);
    EXPECT_EQ(material(GL_EMISSION), (std::array<float, 4>{0.3f, 0.2f, 0.1f, 1.0f}));
    jbEndSimple3D();

    // Unlit: lighting off and the diffuse colour current; another kind leaves lighting alone.
    jbBeginSimple3D(0, 0, kJbSimpleUnlit);
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    float current[4];
    glGetFloatv(GL_CURRENT_COLOR, current);
    EXPECT_EQ(current[3], 0.5f);
    jbEndSimple3D();
    glEnable(GL_LIGHTING);
    jbBeginSimple3D(0, 0, 3);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    jbEndSimple3D();
}

TEST_F(SimpleDraw, ThreeDLayouts)
{
    // Layout 1 with the environment-map switch: the texture matrix flips t.
    jbSetTextureEnv(0, 1, 0, 0);
    jbBeginSimple3D(1, 0, kJbSimpleUnlit);
    float tm[16];
    glGetFloatv(GL_TEXTURE_MATRIX, tm);
    const float flip[16] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 1};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(tm[i], flip[i]) << i;
    }
    jbEndSimple3D();
    jbSetTextureEnv(0, 0, 0, 0);

    // Each layout reads its own fields; layout 5 draws nothing at all.
    const float v1[6] = {0, 0, -5, 0, 0, 1};
    const float v3[8] = {0, 0, -5, 0, 0, 1, 0.25f, 0.75f};
    const struct {
        int32_t layout;
        const void* v;
        const char* reads;
    } cases[] = {{1, v1, "glNormal3fv"}, {3, v3, "glTexCoord2fv"}, {4, v3, "glColor4ub"}};
    GlCallRecorder rec;
    for (const auto& c : cases) {
        jbBeginSimple3D(c.layout, 0, kJbSimpleUnlit);
        rec.Clear();
        jbDrawSimple3DPoints(c.v, 1);
        EXPECT_EQ(rec.Count(c.reads), 1) << c.layout;
        EXPECT_EQ(rec.Count("glVertex3fv"), 1) << c.layout;
        jbEndSimple3D();
    }
    jbBeginSimple3D(5, 0, kJbSimpleUnlit);
    rec.Clear();
    jbDrawSimple3DLines(1, v1, 1);
    EXPECT_TRUE(rec.Calls().empty());
    jbEndSimple3D();
}

} // namespace
