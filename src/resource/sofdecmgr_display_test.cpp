// sofdecmgr_display_test.cpp -- on GL: a movie of known colours played through the manager's
// channel and drawn with the "YUVCompose" program of data/shader, read back frame by frame; the
// black background from the start on; the end one frame before the last
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "graphics/hyobjects.h"
#include "graphicscore/jbview.h"
#include "graphicscore/testkit/glenv_testing.h"
#include "hostsim/kit/kitformat.h"
#include "resource/internal/sofdec_testing.h"
#include "testing/paths_testing.h"

namespace {

using jbtest::kSurface;
using jbtest::ReadPixel;
using jbtest::Rgba;
using wztest::g_sofdec;

// A file that cannot be opened gives an empty string rather than an error, so the caller has to
// test for emptiness itself.
std::string ReadText(const std::string& path)
{
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Looks a GL entry point up by name at run time and casts it to the function type the caller
// names. The type and the string must describe the same function, since the cast checks nothing.
template <typename F>
F Proc(const char* name)
{
    return reinterpret_cast<F>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

int g_loads = 0; // programs the test's loader linked

// The test's program loader: the shader folder's two sources, compiled and linked (0 on failure).
uint32_t LoadProgram(const char* name)
{
    // Counted on entry, so an attempt that fails to compile or link counts too.
    g_loads++;
    auto createShader = Proc<PFNGLCREATESHADEROBJECTARBPROC>("glCreateShaderObjectARB");
    auto source = Proc<PFNGLSHADERSOURCEARBPROC>("glShaderSourceARB");
    auto compile = Proc<PFNGLCOMPILESHADERARBPROC>("glCompileShaderARB");
    auto createProgram = Proc<PFNGLCREATEPROGRAMOBJECTARBPROC>("glCreateProgramObjectARB");
    auto attach = Proc<PFNGLATTACHOBJECTARBPROC>("glAttachObjectARB");
    auto link = Proc<PFNGLLINKPROGRAMARBPROC>("glLinkProgramARB");
    auto param = Proc<PFNGLGETOBJECTPARAMETERIVARBPROC>("glGetObjectParameterivARB");
    const GLenum kinds[2] = {GL_VERTEX_SHADER_ARB, GL_FRAGMENT_SHADER_ARB};
    const char* ext[2] = {".vert", ".frag"};
    const GLhandleARB program = createProgram();
    for (int i = 0; i < 2; i++) {
        // The string has to stay alive in a named variable until the source call, because p points
        // into its buffer. The null length array there tells GL that the text ends at its zero
        // byte.
        const std::string text = ReadText(wztest::SourcePath("tools/devdata/shader/") + name + ext[i]);
        const GLhandleARB s = createShader(kinds[i]);
        const GLcharARB* p = text.c_str();
        source(s, 1, &p, nullptr);
        compile(s);
        GLint ok = 0;
        param(s, GL_OBJECT_COMPILE_STATUS_ARB, &ok);
        // The empty text is tested beside the compile status, so a missing source file ends in 0
        // whatever the compiler makes of an empty shader.
        if (!ok || text.empty()) {
            return 0;
        }
        attach(program, s);
    }
    link(program);
    GLint linked = 0;
    param(program, GL_OBJECT_LINK_STATUS_ARB, &linked);
    return linked ? program : 0;
}

// Builds one single-colour frame with its planes one after another: full-size luma, then Cb and Cr
// at a quarter of the luma size each. For 8 x 8, bytes 0-63 hold y, 64-79 hold cb, and cr fills
// the rest from byte 80.
KitBytes Flat(uint32_t w, uint32_t h, uint8_t y, uint8_t cb, uint8_t cr)
{
    KitBytes f(WzMovieFrameSize(w, h));
    const size_t luma = size_t(w) * h, chroma = luma / 4;
    std::fill(f.begin(), f.begin() + long(luma), y);
    std::fill(f.begin() + long(luma), f.begin() + long(luma + chroma), cb);
    std::fill(f.begin() + long(luma + chroma), f.end(), cr);
    return f;
}

class SofdecDisplayTest : public wztest::SofdecTest {
protected:
    void SetUp() override
    {
        SofdecTest::SetUp();
        HyObjManagerCreate(nullptr);
        HyTexSystemCreate(nullptr);
        g_sofdec.window[0] = g_sofdec.window[1] = kSurface;
        g_sofdec.load = LoadProgram;
        g_loads = 0;
        glViewport(0, 0, kSurface, kSurface);
        glScissor(0, 0, kSurface, kSurface); // the environment's clear stays inside the scissor box
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // One unit is one pixel, with the origin at the top left and y growing downwards.
        glOrtho(0, kSurface, kSurface, 0, -10, 10);
        jbResetView(kSurface, kSurface); // the screen the pixel quads are placed on
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
        // Mid grey reads back as 128 per channel, which differs from the black background and from
        // both movie colours, so an undrawn picture is recognisable.
        glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void TearDown() override
    {
        SofdecMgr_FreeShader();
        delete m_system;
        m_system = nullptr;
        PnSfdSystemUpdate();
        HyObjManagerDestroy();
        HyTexSystemDestroy();
        HySetCurrentEnv(nullptr, nullptr);
        SofdecTest::TearDown();
    }
    // The movie system and the manager's update, then the clock moves on a tenth of a second.
    void Step(SofdecMgr* m)
    {
        MovieFrame();
        m->Update();
    }
    // Clears first, so the pixel returned comes from this draw alone and not from an earlier one.
    Rgba Centre()
    {
        glClear(GL_COLOR_BUFFER_BIT);
        SofdecMgr_Get()->Draw();
        m_env.Render(1); // the queued background and picture reach the pixels
        hytest::StartFrame();
        return ReadPixel(kSurface / 2, kSurface / 2);
    }
};

TEST_F(SofdecDisplayTest, KnownColoursComeOutOfTheThreePlanes)
{
    const uint32_t w = 8, h = 8;
    // By the usual BT.601 video-range formula the first frame is red: R = 1.164 * (81 - 16) +
    // 1.596 * (240 - 128), about 254, while G and B fall to about 0. The second, 145/54/34, comes
    // out green the same way. With Cb and Cr swapped the first would turn blue, so mixed-up chroma
    // planes or texture units show.
    Put("select_all.sfd", WzMovieBuild(w, h, 10000, {Flat(w, h, 81, 90, 240), Flat(w, h, 145, 54, 34)}));
    SofdecMgr_LoadShader(); // the boot load links the program, before the manager exists
    ASSERT_EQ(g_loads, 1);
    ASSERT_NE(SofdecMgr_GetProgram(), 0u) << "YUVCompose did not build";
    SofdecMgr* m = wztest::SofdecTest::Create();
    EXPECT_EQ(m->m_shader.program, SofdecMgr_GetProgram()) << "the manager takes the boot load's";
    // GL reports -1 for a uniform the linked program does not have, so 0 is already a valid
    // location.
    EXPECT_GE(m->m_shader.samplerLocation, 0);
    EXPECT_GE(m->m_shader.intLocations[0], 0);
    EXPECT_GE(m->m_shader.intLocations[1], 0);
    EXPECT_EQ(m->m_shader.intCount, 2);
    EXPECT_EQ(m->m_shader.intValues[0], 4);
    EXPECT_EQ(m->m_shader.intValues[1], 5);
    EXPECT_EQ(m->m_shader.floatCount, 0);

    SofdecMgr_Play(0, 0, 0, 0, 64, 0, 0);
    // The limit of ten steps turns a movie that never gets ready into a failed assertion instead
    // of an endless loop.
    for (int i = 0; i < 10 && m->m_channels[0].state == SOFDEC_STARTING; i++) {
        Step(m);
    }
    ASSERT_EQ(m->m_channels[0].state, SOFDEC_READY);
    EXPECT_EQ(Centre(), (Rgba{128, 128, 128, 255})) << "ready but not started: nothing drawn";

    SofdecMgr_Start(0);
    Step(m);
    ASSERT_EQ(m->m_channels[0].state, SOFDEC_PLAYING);
    Step(m);
    ASSERT_TRUE(m->m_channels[0].player->m_uFlags & PNSFD_HAS_FRAME);
    // The distance of 8 leaves room for rounding in the colour conversion; the grey and black
    // checks need no conversion and compare exactly.
    EXPECT_LE(jbtest::ColorDistance(Centre(), Rgba{255, 0, 0, 255}), 8) << Centre();
    EXPECT_TRUE(SofdecMgr_IsPlaying(0));

    m_clock.Advance(100000);
    Step(m);
    EXPECT_LE(jbtest::ColorDistance(Centre(), Rgba{0, 255, 0, 255}), 8) << Centre();
    EXPECT_FALSE(SofdecMgr_IsPlaying(0)) << "the last frame of two is the end";
    EXPECT_EQ(g_loads, 1) << "linked once, by the boot load";
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// The share of the channel's work area resident.
double AreaResident(int32_t channel)
{
    const uint8_t* area = SofdecMgr_GetWorkArea(channel);
    // mincore writes one byte per page, so the vector has one element for each page of the area;
    // with 4096-byte pages that is 4096 elements.
    std::vector<unsigned char> pages(SOFDEC_WORK_SIZE / size_t(sysconf(_SC_PAGESIZE)));
    if (!area || mincore(const_cast<uint8_t*>(area), SOFDEC_WORK_SIZE, pages.data()) != 0) {
        // -1 fails both the "greater than 0" and the "equal to 0" expectations, so a missing area
        // or a failed query cannot pass for an empty one.
        return -1;
    }
    size_t n = 0;
    for (unsigned char r : pages) {
        // Only the lowest bit of each byte is defined as "resident"; the others must be masked
        // off.
        n += r & 1u;
    }
    return double(n) / double(pages.size());
}

TEST_F(SofdecDisplayTest, AStoppedChannelGivesItsAreaBackAndTheNextMovieDrawsAlike)
{
    const uint32_t w = 64, h = 64;
    Put("select_all.sfd", WzMovieBuild(w, h, 10000, {Flat(w, h, 81, 90, 240), Flat(w, h, 145, 54, 34)}));
    SofdecMgr* m = wztest::SofdecTest::Create();
    const uint8_t* area = nullptr;
    for (int play = 0; play < 2; play++) {
        SofdecMgr_Play(0, 0, 0, 0, 64, 0, 0);
        // Start follows Play at once here, before any step has made the movie ready; the loop
        // below then runs until a frame exists.
        SofdecMgr_Start(0);
        for (int i = 0; i < 10 && !(m->m_channels[0].player->m_uFlags & PNSFD_HAS_FRAME); i++) {
            Step(m);
        }
        ASSERT_TRUE(m->m_channels[0].player->m_uFlags & PNSFD_HAS_FRAME) << play;
        EXPECT_LE(jbtest::ColorDistance(Centre(), Rgba{255, 0, 0, 255}), 8) << play << Centre();
        if (play == 0) {
            // Remembered in the first round, so the comparison below has its real effect in the
            // second, where the same address must come back.
            area = SofdecMgr_GetWorkArea(0);
        }
        EXPECT_EQ(SofdecMgr_GetWorkArea(0), area) << "one area for the program's life";
        EXPECT_GT(AreaResident(0), 0.0) << play;
        SofdecMgr_Stop(0);
        Step(m);
        EXPECT_GT(AreaResident(0), 0.0) << "the player just killed may still be in its area";
        // Pages may remain after the first step following the stop; by the third, none may be
        // resident.
        Step(m);
        Step(m);
        EXPECT_EQ(AreaResident(0), 0.0) << play;
    }
}

TEST_F(SofdecDisplayTest, AStartedMovieHidesTheLayerBeforeItsFirstFrame)
{
    SofdecMgr* m = wztest::SofdecTest::Create();
    SofdecMgr_Play(0, 5, 1, 0, 64, 0, 0); // no such file
    SofdecMgr_Start(0);
    EXPECT_EQ(Centre(), (Rgba{0, 0, 0, 255}));
    // Four steps are one more than SOFDEC_FAIL_TRIES, and the black background must still be drawn
    // after them.
    for (int i = 0; i < 4; i++) {
        Step(m);
    }
    EXPECT_EQ(Centre(), (Rgba{0, 0, 0, 255})) << "a failed movie shows only its background";
}

} // namespace
