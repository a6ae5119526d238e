// render_display_test.cpp -- on Mesa: an environment's projection, its clear-once rule and its
// records drawn through the sorted draw list
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <string>
#include <vector>

#include "graphics/hybase.h"
#include "graphics/hycamera.h"
#include "graphics/hydrawlist.h"
#include "graphics/hyenv.h"
#include "graphics/hyframe.h"
#include "graphics/hyrendertarget.h"
#include "graphics/hyscreen.h"
#include "graphics/hystate.h"
#include "graphics/hytexture.h"
#include "graphics/hytexunit.h"
#include "graphics/testkit/objects_testing.h"
#include "graphicscore/jbglcount.h"
#include "graphicscore/jbstate.h"
#include "graphicscore/jbview.h"
#include "graphicscore/testkit/glenv_testing.h"

#include <GL/glext.h>
#include <GL/glx.h> // after our headers: X defines None

namespace {

std::vector<std::string> g_passes;

// Draws a red square of side 20 around the origin of the ortho box, in the opaque pass only.
void DrawSquare(HyPrimNode*, HyEnv* env, uint32_t pass)
{
    g_passes.push_back(std::to_string(pass));
    if (pass != 1 || env == nullptr) {
        return;
    }
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    for (GLenum cap : {GL_LIGHTING, GL_FOG, GL_ALPHA_TEST, GL_STENCIL_TEST, GL_CULL_FACE}) {
        glDisable(cap);
    }
    glColor4ub(255, 0, 0, 255);
    glBegin(GL_TRIANGLE_STRIP);
    glVertex3f(-10, -10, -5);
    glVertex3f(10, -10, -5);
    glVertex3f(-10, 10, -5);
    glVertex3f(10, 10, -5);
    glEnd();
}

// What each pass showed a record's draw: its pass, draw word A and the first-pass word.
std::vector<std::array<uint32_t, 3>> g_words;
void RecordWords(HyPrimNode*, HyEnv*, uint32_t pass)
{
    g_words.push_back({pass, HyGetDrawWordA(), HyGetFirstPassWord()});
}

float DepthAt(int x, int y)
{
    float d = -1.0f;
    glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &d);
    return d;
}

class EnvRenderTest : public jbtest::GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        hytest::StartObjects();
        HySetDrawList(&m_list);
        g_passes.clear();
    }
    void TearDown() override
    {
        HySetDrawList(nullptr);
        hytest::StopObjects();
    }
    HyDrawList m_list{64};
};

TEST_F(EnvRenderTest, OrthographicBoxFromTheScreenAndARecordDrawn)
{
    HyEnv env(8);
    HyCamera cam;
    cam.SetFovy(0);
    cam.SetNear(1.0f);
    cam.SetFar(1000.0f);
    HyScreen screen;
    screen.SetViewport(0, 0, 640, 480);
    screen.SetCenter(320, 240);
    screen.SetScale(1, 1);
    env.m_pCamera = &cam;
    env.m_pScreen = &screen;
    HySetCurrentEnv(&env);
    HyPrimNode* p = env.NewPrimitive();
    ASSERT_NE(p, nullptr);
    p->m_drawCallback = DrawSquare;
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_EQ(env.Render(1), 1);

    jbMatrix expected;
    jbOrthoMatrix(&expected, -320, 320, -240, 240, 1.0f, 1000.0f);
    for (int i = 0; i < 16; i++) {
        EXPECT_FLOAT_EQ(jbGetViewState()->projection.m[i], expected.m[i]) << i;
    }
    EXPECT_EQ(g_passes, (std::vector<std::string>{"1", "2"})); // both passes reach the callback

    // The same on the test surface: the square lands on the middle pixels only.
    env.EndFrame();
    screen.SetViewport(0, 0, jbtest::kSurface, jbtest::kSurface);
    screen.SetCenter(jbtest::kSurface / 2, jbtest::kSurface / 2);
    env.NewPrimitive()->m_drawCallback = DrawSquare;
    glClear(GL_COLOR_BUFFER_BIT);
    env.Render(1);
    uint8_t px[4] = {};
    glReadPixels(jbtest::kSurface / 2, jbtest::kSurface / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[1], 0);
    glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    EXPECT_EQ(px[0], 0);             // outside the square
    EXPECT_EQ(m_list.GetCount(), 0); // emptied after the passes
    HySetCurrentEnv(nullptr);
}

// The opaque pass draws with the first-pass word set and draw word A's pass and group bits 0x305,
// the translucent one without it and with 0x302; draw word A's other bits stay.
TEST_F(EnvRenderTest, TheOpaquePassIsTheFirstPassAndTheTranslucentOneDrawsWithWordA302)
{
    HyEnv env(8);
    HyCamera cam;
    env.m_pCamera = &cam;
    HySetCurrentEnv(&env);
    HyPrimNode* p = env.NewPrimitive();
    ASSERT_NE(p, nullptr);
    p->m_drawCallback = RecordWords;
    g_words.clear();
    HySetDrawWordA(0, 0x80);
    ASSERT_EQ(env.Render(1), 1);
    EXPECT_EQ(g_words, (std::vector<std::array<uint32_t, 3>>{{1, 0x385, 1}, {2, 0x382, 0}}));
    EXPECT_EQ(HyGetFirstPassWord(), 0u) << "set back after the opaque pass";
    HySetDrawWordA(0, 0);
    env.EndFrame();
    HySetCurrentEnv(nullptr);
}

// What each pass's draw finds of the core: the state cache's valid word and the inverse view's
// translation row (the camera's position). The draw marks the whole cache applied.
struct CoreSeen {
    uint32_t valid;
    float world[3];
};
std::vector<CoreSeen> g_core;
void RecordCore(HyPrimNode*, HyEnv*, uint32_t)
{
    const float* w = jbGetViewState()->cameraWorld.m;
    g_core.push_back({*jbGetStateValidWord(), {w[12], w[13], w[14]}});
    jbMarkStateApplied(kJbStateRender | kJbStateLights);
}

TEST_F(EnvRenderTest, EachPassPushesTheCoreStateAgainAndTheCoreHasTheInverseView)
{
    HyEnv env(8);
    HyCamera cam;
    cam.SetPosition(1.0f, 2.0f, 3.0f);
    cam.SetTarget(1.0f, 2.0f, 10.0f);
    env.m_pCamera = &cam;
    HySetCurrentEnv(&env);
    // No render or light state of its own: nothing of the record's marks the cache.
    HyPrimNode* p = env.NewPrimitive();
    p->m_pAttr = nullptr;
    p->m_pLights = nullptr;
    p->m_drawCallback = RecordCore;
    g_core.clear();
    jbMarkStateApplied(kJbStateRender | kJbStateLights);
    ASSERT_EQ(env.Render(1), 1);
    ASSERT_EQ(g_core.size(), 2u);
    for (const CoreSeen& c : g_core) {
        EXPECT_EQ(c.valid, 0u) << "nothing counts as pushed when a pass starts";
        EXPECT_NEAR(c.world[0], 1.0f, 1e-4f);
        EXPECT_NEAR(c.world[1], 2.0f, 1e-4f);
        EXPECT_NEAR(c.world[2], 3.0f, 1e-4f);
    }
    env.EndFrame();
    HySetCurrentEnv(nullptr);
}

TEST_F(EnvRenderTest, AnEmptyEnvironmentIsClearedOnceThenSkipped)
{
    HyEnv env(4);
    auto fillDepth = [](double d) {
        glDepthMask(GL_TRUE);
        glClearDepth(d);
        glClear(GL_DEPTH_BUFFER_BIT);
        glClearDepth(0.25);
    };
    fillDepth(0.75);
    env.Render(1);
    EXPECT_NEAR(DepthAt(5, 5), 0.25f, 1e-3f);
    fillDepth(0.75);
    env.Render(1); // still empty: untouched
    EXPECT_NEAR(DepthAt(5, 5), 0.75f, 1e-3f);
    env.NewPrimitive();
    env.Render(1); // something queued: drawn (and cleared) again
    EXPECT_NEAR(DepthAt(5, 5), 0.25f, 1e-3f);
}

uint32_t TexturePixel(uint32_t name)
{
    uint32_t px[16 * 16] = {};
    glBindTexture(GL_TEXTURE_2D, name);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, px);
    return px[8 * 16 + 8] & 0x00FFFFFFu;
}

// A 16 x 16 orthographic environment whose one record draws the red square over all of it.
struct SquareEnv {
    HyEnv env{4};
    HyCamera cam;
    HyScreen screen;
    SquareEnv()
    {
        cam.SetFovy(0);
        cam.SetNear(1.0f);
        cam.SetFar(1000.0f);
        screen.SetViewport(0, 0, 16, 16);
        screen.SetCenter(8, 8);
        screen.SetScale(1, 1);
        env.m_pCamera = &cam;
        env.m_pScreen = &screen;
        env.NewPrimitive()->m_drawCallback = DrawSquare;
        HySetCurrentEnv(&env);
    }
    ~SquareEnv() { HySetCurrentEnv(nullptr); }
};

// The frame's whole clear of the back buffer leaves its depth and stencil as the next environment
// rendered onto it would clear them: that one clears nothing more. A clear to another depth or
// stencil, a partial one (scissored, depth writes off) or a draw in between leave its clear to do.
TEST_F(EnvRenderTest, AfterTheFramesWholeClearTheFirstEnvironmentLeavesDepthAndStencil)
{
    SquareEnv e; // its camera's far plane (1000) clears the depth to 1
    const struct {
        const char* frameClear;
        double depth;
        int stencil;
        bool scissor, depthWrites, drawnSince;
        bool clears;
    } cases[] = {
        {"whole, to depth 1 and stencil 0", 1.0, 0, false, true, false, false},
        {"to depth 0.5", 0.5, 0, false, true, false, true},
        {"to stencil 1", 1.0, 1, false, true, false, true},
        {"scissored", 1.0, 0, true, true, false, true},
        {"without depth writes", 1.0, 0, false, false, false, true},
        {"then something drew", 1.0, 0, false, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frameClear);
        glDepthMask(GL_TRUE);
        glClearDepth(0.25);
        glClear(GL_DEPTH_BUFFER_BIT); // what the last picture left
        glClearDepth(c.depth);
        glClearStencil(c.stencil);
        glDepthMask(c.depthWrites ? GL_TRUE : GL_FALSE);
        if (c.scissor) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(0, 0, 2, 2);
        }
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        HyBackBufferCleared();
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClearStencil(0);
        if (c.drawnSince) {
            HyBackBufferDrawn();
        }
        const uint32_t before = g_jbGLCounts.clears;
        e.env.Render(1);
        EXPECT_EQ(g_jbGLCounts.clears - before, c.clears ? 1u : 0u);
        EXPECT_NEAR(DepthAt(5, 5), 1.0f, 1e-3f);
        GLint stencil = -1;
        glReadPixels(5, 5, 1, 1, GL_STENCIL_INDEX, GL_INT, &stencil);
        EXPECT_EQ(stencil, 0);
        // Once drawn onto, the next one clears again.
        e.env.NewPrimitive()->m_drawCallback = DrawSquare;
        const uint32_t next = g_jbGLCounts.clears;
        e.env.Render(1);
        EXPECT_EQ(g_jbGLCounts.clears - next, 1u);
        e.env.EndFrame();
        e.env.NewPrimitive()->m_drawCallback = DrawSquare;
    }
}

TEST_F(EnvRenderTest, IntoAFrameBufferObjectAndCopiedIntoATexture)
{
    HyTexSetFile colour(16, 16, HYTEX_FORMAT_TARGET, nullptr);
    HyTexSetFile copy(16, 16, HYTEX_FORMAT_TARGET, nullptr);
    HyFBOFrameBuffer fbo(&colour);
    SquareEnv s;
    glClearColor(0, 0, 1, 1);
    ASSERT_EQ(s.env.RenderToFrameBuffer(&fbo, 1, 1, &copy, nullptr), 1);
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &bound);
    EXPECT_EQ(bound, 0) << "unbound afterwards";
    EXPECT_EQ(TexturePixel(colour.GetGLName()), 0x00FF0000u);
    EXPECT_EQ(TexturePixel(copy.GetGLName()), 0x00FF0000u);
    EXPECT_EQ(HyGetRenderingEnv(), nullptr);
    EXPECT_EQ(s.env.RenderToFrameBuffer(nullptr, 1, 1, nullptr, nullptr), 0) << "no target";
}

TEST_F(EnvRenderTest, IntoAPBufferTargetAndCopiedIntoItsTexture)
{
    HyTexSetFile colour(16, 16, HYTEX_FORMAT_TARGET, nullptr);
    const GLXContext main = glXGetCurrentContext();
    SquareEnv s;
    glClearColor(0, 0, 1, 1);
    ASSERT_EQ(s.env.RenderToTexture(&colour, nullptr, 0, 0, 1, 0), 1);
    ASSERT_NE(s.env.m_pbufferTarget.pbuffer, nullptr);
    EXPECT_EQ(s.env.m_pbufferTarget.colour, &colour);
    EXPECT_EQ(glXGetCurrentContext(), main) << "the main context afterwards";
    EXPECT_EQ(HyGetRenderingEnv(), nullptr);
    EXPECT_EQ(TexturePixel(colour.GetGLName()), 0x00FF0000u) << "the square, drawn in the pbuffer";

    // Without a colour texture nothing is drawn and the target is none.
    s.env.NewPrimitive()->m_drawCallback = DrawSquare;
    g_passes.clear();
    EXPECT_EQ(s.env.RenderToTexture(nullptr, nullptr, 0, 0, 1, 0), 0);
    EXPECT_TRUE(g_passes.empty());
    EXPECT_EQ(s.env.m_pbufferTarget.pbuffer, nullptr);
    EXPECT_EQ(HyGetRenderingEnv(), nullptr);
}

TEST_F(EnvRenderTest, SixCubeFacesAreDrawnAndTheCameraAndScreenComeBack)
{
    HyTexSetFile cube(8, 8, 0xF9000000u, nullptr);
    HyFBOFrameBuffer fbo(&cube);
    SquareEnv s;
    const jbVector centre = {1, 2, 3};
    g_passes.clear();
    ASSERT_EQ(s.env.RenderCubeMap(&fbo, &centre, nullptr, 1, 1), 1);
    EXPECT_EQ(g_passes.size(), 12u) << "both passes of each of the six faces";
    EXPECT_EQ(s.env.m_pCamera, &s.cam);
    EXPECT_EQ(s.env.m_pScreen, &s.screen);
    GLint face = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &face);
    EXPECT_EQ(face, 0) << "unbound afterwards";
    EXPECT_EQ(s.env.RenderCubeMap(nullptr, &centre, nullptr, 1, 1), 0);
}

} // namespace
