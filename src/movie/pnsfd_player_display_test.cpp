// pnsfd_player_display_test.cpp -- the movie player under Xvfb: plane textures and their sizes,
// the planes uploaded into the right textures (read back), the movie quad in pixels
#include <gtest/gtest.h>

#include <vector>

#include "graphics/hyobjects.h"
#include "graphics/testkit/objects_testing.h"
#include "graphicscore/jbview.h"
#include "hostsim/kit/kitformat.h"
#include "movie/sfd_testing.h"

// X headers last: they define macros (None, True) that other headers use as names.
#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

namespace {

using wztest::GameStartParam;
using wztest::SfdTest;

// The window, the viewport, the projection and the quad in the last test share this size, so one
// unit is one pixel and (32, 32) falls in the middle.
constexpr int kView = 64;

// A GLX context on a small window of its own (drawn into, never shown).
class GlContext {
public:
    // Each failure returns early with m_ok still false; the destructor then releases only what had
    // been made by that point.
    GlContext()
    {
        m_dpy = XOpenDisplay(nullptr);
        if (!m_dpy) {
            return;
        }
        // GLX_RGBA and GLX_DOUBLEBUFFER are switches that stand alone, the colour sizes are name
        // and value pairs, and None ends the list.
        int attrs[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, None};
        XVisualInfo* vi = glXChooseVisual(m_dpy, DefaultScreen(m_dpy), attrs);
        if (!vi) {
            return;
        }
        // The colormap must belong to the chosen visual: one inherited from a parent window with a
        // different visual makes XCreateWindow fail.
        XSetWindowAttributes swa = {};
        swa.colormap = XCreateColormap(m_dpy, RootWindow(m_dpy, vi->screen), vi->visual, AllocNone);
        m_win = XCreateWindow(m_dpy, RootWindow(m_dpy, vi->screen), 0, 0, kView, kView, 0, vi->depth, InputOutput,
                              vi->visual, CWColormap, &swa);
        m_ctx = glXCreateContext(m_dpy, vi, nullptr, True);
        XFree(vi);
        m_ok = m_ctx && glXMakeCurrent(m_dpy, m_win, m_ctx);
        // Nothing here swaps buffers, so both drawing and reading are set to the back buffer;
        // otherwise glReadPixels could miss what was just drawn.
        glReadBuffer(GL_BACK);
        glDrawBuffer(GL_BACK);
    }
    ~GlContext()
    {
        if (m_dpy) {
            // The context is made non-current first, because GLX puts off destroying a context for
            // as long as it is current.
            glXMakeCurrent(m_dpy, None, nullptr);
            if (m_ctx) {
                glXDestroyContext(m_dpy, m_ctx);
            }
            if (m_win) {
                XDestroyWindow(m_dpy, m_win);
            }
            XCloseDisplay(m_dpy);
        }
    }
    bool Ok() const { return m_ok; }

private:
    Display* m_dpy = nullptr;
    Window m_win = 0;
    GLXContext m_ctx = nullptr;
    bool m_ok = false;
};

// Adds the graphics managers and a GL context to the base fixture. A test calls Play to get a
// started player, steps it with MovieFrame and then reads textures or pixels back through GL.
class SfdPlayerDisplayTest : public SfdTest {
protected:
    void SetUp() override
    {
        SfdTest::SetUp();
        HyObjManagerCreate(nullptr); // the player's textures are graphics objects
        HyTexSystemCreate(nullptr);
        m_gl = new GlContext;
        if (!m_gl->Ok()) {
            // A skip in SetUp leaves out the test body but still runs TearDown, which therefore
            // has to cope with a null m_player and a context that is not Ok.
            GTEST_SKIP() << "no GLX display";
        }
    }
    void TearDown() override
    {
        if (m_player) {
            // ~PnSfdBase warns while the TTL is 0 or more; -1 marks this direct delete as
            // intended.
            m_player->SetTtl(-1);
            delete m_player;
        }
        HyObjManagerDestroy(); // released textures go with the context still current
        HyTexSystemDestroy();
        HySetCurrentEnv(nullptr, nullptr);
        delete m_gl;
        SfdTest::TearDown();
    }
    // A player on a movie file, analysed and started in the game's plane format.
    void Play(const KitBytes& movie, int32_t compo = MWSFD_COMPO_OPAQ)
    {
        Put("m.sfd", movie);
        m_player = new PnSfdPlayer("sofdec+", "m.sfd");
        // Lends all of m_area: one block may take the whole MiB, while requests under 0x1000 bytes
        // are left to other memory. An ASSERT that fails in this helper returns from Play only,
        // not from the calling test.
        ASSERT_EQ(m_player->RegistMemory(m_area.data(), uint32_t(m_area.size()), uint32_t(m_area.size()), 0x1000, 0x7F),
                  1);
        ASSERT_EQ(m_player->Analyze(), 1);
        // Analysis goes on over several frames, so frames are run until the busy flag clears; the
        // limit of five keeps a stuck player from hanging the test.
        for (int i = 0; i < 5 && (m_player->m_uFlags & PNSFD_BUSY); i++) {
            MovieFrame();
        }
        m_player->SetPlaneFlag(1);
        PnSfdStartParam param = GameStartParam();
        param.compoMode = compo;
        ASSERT_EQ(m_player->Start(&param, 0), 1);
    }
    // Asks GL for the size of level 0 before sizing the buffer, so the result shows what was
    // really allocated. The texture stays bound afterwards.
    static std::vector<uint8_t> ReadTexture(uint32_t name, int* w, int* h)
    {
        glBindTexture(GL_TEXTURE_2D, name);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, h);
        std::vector<uint8_t> out(size_t(*w) * size_t(*h));
        // With the default pack alignment of 4, GL pads rows: a width of 6 would write 8 bytes per
        // row and run past a buffer of w * h bytes.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, out.data());
        return out;
    }
    // Fills the frame with 128, the neutral chroma value, then overwrites just the leading w * h
    // bytes, the luminance plane. The result is a plain grey of level y.
    static KitBytes FlatFrame(uint32_t w, uint32_t h, uint8_t y)
    {
        KitBytes f(WzMovieFrameSize(w, h), 128);
        std::fill(f.begin(), f.begin() + long(w * h), y);
        return f;
    }

    GlContext* m_gl = nullptr;
    PnSfdPlayer* m_player = nullptr;
    // The player works inside this memory, so it has to outlive the player; TearDown deletes the
    // player before the members go.
    std::vector<uint8_t> m_area = std::vector<uint8_t>(1 << 20);
};

TEST_F(SfdPlayerDisplayTest, PlanesAreUploadedIntoTheirOwnTextures)
{
    const uint32_t w = 32, h = 16;
    Play(WzMovieBuildPattern(w, h, 10000, 2));
    EXPECT_EQ(m_player->GetTag(), PNSFD_TAG_WORK);
    ASSERT_NE(m_player->GetTexture(2), nullptr);
    MovieFrame();
    ASSERT_TRUE(m_player->m_uFlags & PNSFD_HAS_FRAME);

    for (uint32_t frame = 0; frame < 2; frame++) {
        KitBytes want = WzMovieTestFrame(w, h, frame);
        int tw, th;
        std::vector<uint8_t> y = ReadTexture(m_player->GetGlTexture(0), &tw, &th);
        EXPECT_EQ(tw, int(w));
        EXPECT_EQ(th, int(h));
        // The expected frame has its chroma planes behind the luminance, so only the 32 * 16 = 512
        // bytes of the texture are compared.
        EXPECT_TRUE(std::equal(y.begin(), y.end(), want.begin())) << "Y plane, frame " << frame;
        std::vector<uint8_t> cr = ReadTexture(m_player->GetGlTexture(1), &tw, &th);
        EXPECT_EQ(tw, int(w / 2));
        EXPECT_EQ(th, int(h / 2));
        // Cr is 240 then 239 and Cb is 16 then 17, so swapped planes or a stale frame would both
        // show up.
        EXPECT_EQ(cr, std::vector<uint8_t>(cr.size(), uint8_t(240 - frame))) << "Cr, frame " << frame;
        std::vector<uint8_t> cb = ReadTexture(m_player->GetGlTexture(2), &tw, &th);
        EXPECT_EQ(cb, std::vector<uint8_t>(cb.size(), uint8_t(16 + frame))) << "Cb, frame " << frame;
        m_clock.Advance(100000);
        MovieFrame();
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// A 32x16 picture gives a luminance texture 8 high (16 / 2) and chroma textures 4 high (8 / 2). No
// MovieFrame follows Play here, so the sizes must already be right after Start.
TEST_F(SfdPlayerDisplayTest, FullAlphaHalvesTheTextureHeight)
{
    Play(WzMovieBuildPattern(32, 16, 10000, 2), MWSFD_COMPO_ALPHFULL);
    int tw, th;
    ReadTexture(m_player->GetGlTexture(0), &tw, &th);
    EXPECT_EQ(tw, 32);
    EXPECT_EQ(th, 8);
    ReadTexture(m_player->GetGlTexture(1), &tw, &th);
    EXPECT_EQ(th, 4);
}

TEST_F(SfdPlayerDisplayTest, TheQuadShowsTheLuminanceFromTheFirstFrameOn)
{
    Play(WzMovieBuild(8, 8, 10000, {FlatFrame(8, 8, 200), FlatFrame(8, 8, 200)}));
    hytest::FrameAreasScope areas; // the quad's record lives there
    HyEnv env;
    m_player->SetRenderEnv(&env);
    m_player->SetPosition(0, 0, 0, 0);
    m_player->SetWidth(kView);
    m_player->SetHeight(kView);
    glViewport(0, 0, kView, kView);
    glScissor(0, 0, kView, kView);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Bottom is kView and top is 0, which puts the origin at the upper left with y growing
    // downwards.
    glOrtho(0, kView, kView, 0, -10, 10);
    jbResetView(kView, kView); // the screen the pixel quad is placed on
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The quad is queued: the environment draws it when it renders.
    auto pixel = [&env] {
        env.Render(0);
        hytest::StartFrame();
        uint8_t rgba[4];
        // Red alone is enough: the chroma is neutral, so the three colour channels are equal.
        glReadPixels(kView / 2, kView / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return int(rgba[0]);
    };
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    m_player->Draw(); // no frame yet: nothing drawn
    EXPECT_EQ(pixel(), 0);

    MovieFrame();
    m_player->Draw();
    EXPECT_NEAR(pixel(), 200, 2);
    EXPECT_EQ(HyGetCurrentEnv(), nullptr); // the previous environment is current again

    // Opaque movie, but a colour with alpha 0x80: drawn blended over the clear colour.
    glClear(GL_COLOR_BUFFER_BIT);
    m_player->SetColors(0x80FFFFFFu);
    m_player->Draw();
    // Alpha 0x80 is 128 of 255, so 200 over black gives 200 * 128 / 255, about 100.
    EXPECT_NEAR(pixel(), 100, 3);

    // Index 4 lies past the last colour: setting it changes nothing, reading it yields opaque
    // white, and colour 0 keeps its value.
    m_player->SetColor(0x12345678u, 4);
    EXPECT_EQ(m_player->GetColor(4), 0xFFFFFFFFu);
    EXPECT_EQ(m_player->GetColor(0), 0x80FFFFFFu);
}

} // namespace
