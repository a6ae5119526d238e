// glenv_display_test.cpp -- the display tests' GL context on an unmapped window of the X display, opened once
// per test program, the GL call recorder and the per-test reset
#include "graphicscore/testkit/glenv_testing.h"

#include "graphicscore/internal/caps.h"
#include "graphicscore/internal/gl.h"
#include "graphicscore/jblight.h"
#include "graphicscore/jbmaterial.h"
#include "graphicscore/jbshader.h"
#include "graphicscore/jbstate.h"

#include <GL/glx.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace jbtest {

namespace {

// Gives a test program one GL context, logs the GL calls the core makes and puts GL and the core
// into a known state before each test. The environment registers itself during static
// initialisation, so gtest creates the context before the first test runs. GlCallRecorder swaps
// the entries of the core's procedure table for logging wrappers and puts the saved table back
// when the last recorder dies. The log and the saved table are globals shared by recorders that
// are alive together.
class GlEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        m_display = XOpenDisplay(nullptr);
        // A fatal failure here makes gtest skip the tests, so none of them runs without a context.
        ASSERT_NE(m_display, nullptr) << "no X display (DISPLAY="
                                      << (std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "") << ")";
        int attributes[] = {GLX_RGBA,
                            GLX_DOUBLEBUFFER,
                            GLX_RED_SIZE,
                            8,
                            GLX_GREEN_SIZE,
                            8,
                            GLX_BLUE_SIZE,
                            8,
                            GLX_ALPHA_SIZE,
                            8,
                            GLX_DEPTH_SIZE,
                            24,
                            GLX_STENCIL_SIZE,
                            8,
                            None};
        XVisualInfo* visual = glXChooseVisual(m_display, DefaultScreen(m_display), attributes);
        ASSERT_NE(visual, nullptr) << "no double-buffered RGBA visual with depth and stencil";
        const Window root = RootWindow(m_display, visual->screen);
        XSetWindowAttributes wa = {};
        // A window whose visual differs from its parent's cannot inherit the parent's colormap, so
        // one is made for the chosen visual.
        wa.colormap = XCreateColormap(m_display, root, visual->visual, AllocNone);
        // Never mapped: the tests draw into the back buffer and read it back from there.
        m_window = XCreateWindow(m_display, root, 0, 0, kSurface, kSurface, 0, visual->depth, InputOutput,
                                 visual->visual, CWColormap, &wa);
        m_context = glXCreateContext(m_display, visual, nullptr, True);
        XFree(visual);
        ASSERT_TRUE(m_window && m_context);
        ASSERT_TRUE(glXMakeCurrent(m_display, m_window, m_context));
        glDrawBuffer(GL_BACK);
        glReadBuffer(GL_BACK);
    }
    // The context and the window live until the process ends.
    void TearDown() override {}

private:
    Display* m_display = nullptr;
    Window m_window = 0;
    GLXContext m_context = nullptr;
};

// The initialiser runs before main, which registers the environment in time for RUN_ALL_TESTS.
// gtest takes ownership of the object, and the pointer itself is never read.
[[maybe_unused]] ::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new GlEnvironment);

// ---- recorder: a counting wrapper in front of each entry point ----

std::vector<std::string> g_calls;

// The offset is part of the type so that entry points with the same signature, such as glVertex3fv
// and glNormal3fv, get separate statics. Keyed by signature alone, they would overwrite each
// other's original and name.
template <size_t Offset, class F>
struct Wrap;

template <size_t Offset, class R, class... A>
struct Wrap<Offset, R (*)(A...)> {
    static inline R (*original)(A...) = nullptr;
    static inline const char* name = nullptr;
    static R Call(A... args)
    {
        // The name is logged before forwarding, so the log follows the order in which calls are
        // made. Returning the call's expression also works for entry points that return void.
        g_calls.emplace_back(name);
        return original(args...);
    }
};

jbimpl::GlProcs g_saved;
int g_recorders;

} // namespace

GlCallRecorder::GlCallRecorder()
{
    // Only the first live recorder installs wrappers. Wrapping a second time would store Call as
    // its own original and recurse without end. A nested recorder therefore shares the log and
    // does not clear it.
    if (g_recorders++ > 0) {
        return;
    }
    jbimpl::GlProcs& procs = jbimpl::Gl();
    // The copy must be taken before the macro below starts to replace entries, since the
    // destructor restores the table from it.
    g_saved = procs;
    g_calls.clear();
#define JB_GL_WRAP(fn)                                                                                                 \
    {                                                                                                                  \
        using W = Wrap<offsetof(jbimpl::GlProcs, fn), decltype(procs.fn)>;                                             \
        W::original = procs.fn;                                                                                        \
        W::name = #fn;                                                                                                 \
        procs.fn = &W::Call;                                                                                           \
    }
    JB_GL_PROCS(JB_GL_WRAP)
#undef JB_GL_WRAP
}

GlCallRecorder::~GlCallRecorder()
{
    // The count decides, not the order of destruction: with two recorders alive, whichever dies
    // last restores the table.
    if (--g_recorders == 0) {
        jbimpl::Gl() = g_saved;
    }
}

const std::vector<std::string>& GlCallRecorder::Calls() const { return g_calls; }

int GlCallRecorder::Count(const std::string& name) const
{
    int n = 0;
    for (const std::string& c : g_calls) {
        n += c == name ? 1 : 0;
    }
    return n;
}

// Nested recorders share one log, so this empties it for the others too.
void GlCallRecorder::Clear() { g_calls.clear(); }

Rgba ReadPixel(int x, int y)
{
    // Starts at zero, so a failed read yields (0, 0, 0, 0) and not stray values.
    unsigned char p[4] = {};
    glFinish();
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2], p[3]};
}

// The largest single difference, not a sum: (10, 20, 30, 255) against (12, 15, 30, 255) gives 5.
int ColorDistance(Rgba a, Rgba b)
{
    const int d[4] = {std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)};
    int m = 0;
    for (int v : d) {
        m = v > m ? v : m;
    }
    return m;
}

uint32_t TakeGlError()
{
    uint32_t first = 0;
    // GL can hold more than one error flag, so the loop drains them until none is left; the first
    // one read is returned.
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        first = first ? first : e;
    }
    return first;
}

std::vector<unsigned char> ReadBuffer(uint32_t target, uint32_t name, size_t size)
{
    std::vector<unsigned char> out(size);
    jbimpl::Gl().glBindBuffer(target, name);
    const void* p = jbimpl::Gl().glMapBuffer(target, GL_READ_ONLY);
    // This check does not end the test, so a failed mapping is reported and the caller still gets
    // size zero bytes.
    EXPECT_NE(p, nullptr);
    if (p) {
        std::memcpy(out.data(), p, size);
        jbimpl::Gl().glUnmapBuffer(target);
    }
    jbimpl::Gl().glBindBuffer(target, 0);
    return out;
}

void GlTest::SetUp()
{
    jbInitGraphicsCaps(kSurface, kSurface);
    jbResetStateCache();
    jbInitLights();
    jbSetLightViewMatrix(nullptr);
    jbResetDrawStateCache();
    jbSetMaterialHook(nullptr);
    jbSetFogEnabled(0);
    jbSetCurrentTexList(nullptr);

    // Shader objects and the ARB programs take precedence over fixed-function processing, so one
    // left over from an earlier test would change what the next one draws.
    jbimpl::Gl().glUseProgramObjectARB(0);
    glDisable(GL_VERTEX_PROGRAM_ARB);
    glDisable(GL_FRAGMENT_PROGRAM_ARB);
    glViewport(0, 0, kSurface, kSurface);
    for (GLenum cap : {GL_LIGHTING, GL_FOG, GL_CULL_FACE, GL_BLEND, GL_DEPTH_TEST, GL_ALPHA_TEST, GL_TEXTURE_2D,
                       GL_COLOR_MATERIAL}) {
        glDisable(cap);
    }
    // Both masks have to be open before the clear below, because glClear obeys them and would
    // otherwise leave old depth or colour in place.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // GL_MODELVIEW comes last so that it is the current matrix mode when the test body starts.
    for (GLenum mode : {GL_PROJECTION, GL_TEXTURE, GL_MODELVIEW}) {
        glMatrixMode(mode);
        glLoadIdentity();
    }
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // Errors raised during the reset are discarded, so a later TakeGlError reports only what the
    // test itself caused.
    TakeGlError();
}

} // namespace jbtest
