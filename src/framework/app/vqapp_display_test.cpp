// vqapp_display_test.cpp -- the application's window, GL context, video mode, pointer grab and
// cursor on a real X server (Xvfb with Mesa's GLX)
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "framework/app/vqapp.h"
#include "framework/app/vqvidmode.h"
#include "framework/input/vqkeyboard.h"
#include "framework/input/vqmouse.h"
#include "framework/input/vqpad.h"
#include "testing/testing.h"

// X after gtest: its None and Bool macros break gtest's headers.
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace {

constexpr int kW = 640;
constexpr int kH = 480;

// A table of mode lines standing in for the display's; records what the application asks.
struct FakeModes {
    static inline std::vector<VqVideoMode> lines;
    static inline bool available = true;
    static inline std::vector<int> switched;
    static inline int viewPorts = 0;

    static int Available(Display*, int) { return available ? 1 : 0; }
    static int GetModes(Display*, int, VqVideoMode* out, int max)
    {
        int n = 0;
        for (; n < int(lines.size()) && n < max; ++n) {
            out[n] = lines[size_t(n)];
        }
        return n;
    }
    static int SwitchTo(Display*, int, int index)
    {
        switched.push_back(index);
        return 1;
    }
    static int SetViewPort(Display*, int, int x, int y)
    {
        viewPorts += (x == 0 && y == 0) ? 1 : 100;
        return 1;
    }
};

// One frame, then quit.
class OneFrameApp : public VqAppBase {
public:
    OneFrameApp() : VqAppBase("test", kW, kH, kW, kH, 60, 0, nullptr) {}
    int UpdateHook1() override
    {
        RequestQuit();
        return 1;
    }
};

class AppWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY")) {
            GTEST_SKIP() << "no X display (scripts/test.sh starts one)";
        }
        FakeModes::lines.clear();
        FakeModes::available = true;
        FakeModes::switched.clear();
        FakeModes::viewPorts = 0;
        const VqVidModeOps fake = {FakeModes::Available, FakeModes::GetModes, FakeModes::SwitchTo,
                                   FakeModes::SetViewPort};
        m_old = VqVidModeSetOps(&fake);
    }
    void TearDown() override
    {
        VqVidModeSetOps(&m_old);
        // The input servers the window made; an application's Finalize ends them.
        VqPadServerDestroy();
        VqKeyboardServerDestroy();
        VqMouseServerDestroy();
    }

    VqVidModeOps m_old = {};
};

TEST_F(AppWindow, WindowAndContextWithoutModeSwitchKeepTheCurrentMode)
{
    FakeModes::available = false;
    wztest::LogCapture log; // the window alone: Init's system start-up resets the log
    OneFrameApp app;
    ASSERT_EQ(app.CreateWindow(), 1);
    EXPECT_NE(app.GetDisplay(), nullptr);
    EXPECT_NE(app.GetWindow(), 0u);
    ASSERT_NE(app.GetContext(), nullptr);
    EXPECT_EQ(glXGetCurrentContext(), app.GetContext());
    EXPECT_EQ(app.GetSwitchedModeIndex(), -1);
    EXPECT_TRUE(FakeModes::switched.empty());
    EXPECT_TRUE(log.Contains("XF86VidMode is not available"));
    // The context draws: clear to a colour and read it back.
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char px[4] = {};
    glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    EXPECT_EQ(px[1], 255);
    EXPECT_EQ(px[0], 0);
}

TEST_F(AppWindow, TheRealServerWithoutTheExtensionStillStarts)
{
    VqVidModeSetOps(nullptr); // the XFree86-VidMode extension, absent on Xvfb or without a line
    OneFrameApp app;
    wztest::LogCapture log;
    const bool ok = app.CreateWindow() != 0;
    if (!ok) {
        // A server with the extension but no 640x480 60 Hz line refuses, with the reason logged.
        EXPECT_TRUE(log.Contains("Change Resolution[640,480](VSync=60[Hz]) is not supported."));
    } else {
        EXPECT_NE(app.GetContext(), nullptr);
    }
}

TEST_F(AppWindow, FirstFrameHidesTheCursor)
{
    FakeModes::available = false;
    OneFrameApp app;
    ASSERT_TRUE(app.Init(0));
    Display* d = app.GetDisplay();
    XMapRaised(d, app.GetWindow());
    XMoveWindow(d, app.GetWindow(), 0, 0);
    XSync(d, False);
    XWarpPointer(d, None, DefaultRootWindow(d), 0, 0, 0, 0, kW / 2, kH / 2);
    XSync(d, False);
    app.Run();
    EXPECT_EQ(app.GetAppliedCursorMode(), 0);
    XSync(d, False);
    int event = 0, error = 0;
    ASSERT_TRUE(XFixesQueryExtension(d, &event, &error));
    XFixesCursorImage* image = XFixesGetCursorImage(d);
    ASSERT_NE(image, nullptr);
    // The invisible cursor: one pixel, fully transparent.
    EXPECT_EQ(image->width, 1);
    EXPECT_EQ(image->height, 1);
    EXPECT_EQ(image->pixels[0] & 0xFF000000ul, 0ul);
    XFree(image);
}

TEST_F(AppWindow, SwitchesToTheChosenLineAndGrabsThePointer)
{
    FakeModes::lines = {{65000, 1024, 768, 1344, 806}, {25175, 640, 480, 800, 525}, {31500, 640, 480, 840, 500}};
    OneFrameApp app;
    ASSERT_TRUE(app.Init(0));
    EXPECT_EQ(FakeModes::switched, std::vector<int>{1});
    EXPECT_EQ(app.GetSwitchedModeIndex(), 1);
    EXPECT_EQ(FakeModes::viewPorts, 1);
    EXPECT_EQ(app.IsPointerGrabbed(), 1);
    // Window size equal to the screen size: the window ends at the screen origin.
    Display* d = app.GetDisplay();
    XSync(d, False);
    int x = -1, y = -1;
    Window child = 0;
    XTranslateCoordinates(d, app.GetWindow(), DefaultRootWindow(d), 0, 0, &x, &y, &child);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST_F(AppWindow, NoQualifyingLineFailsWithTheReasonAndClosesEverything)
{
    FakeModes::lines = {{65000, 1024, 768, 1344, 806}, {44900, 640, 480, 1264, 635}};
    wztest::LogCapture log;
    OneFrameApp app;
    EXPECT_EQ(app.CreateWindow(), 0);
    EXPECT_TRUE(log.Contains("Change Resolution[640,480](VSync=60[Hz]) is not supported."));
    EXPECT_EQ(app.GetDisplay(), nullptr);
    EXPECT_EQ(app.GetContext(), nullptr);
}

TEST_F(AppWindow, APointerHeldElsewhereIsRetriedForABoundedTimeThenSkipped)
{
    FakeModes::lines = {{25175, 640, 480, 800, 525}};
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    Window w = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 10, 10, 0, 0, 0);
    XMapWindow(other, w);
    XSync(other, False);
    ASSERT_EQ(XGrabPointer(other, DefaultRootWindow(other), False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None,
                           None, CurrentTime),
              GrabSuccess);
    XSync(other, False);

    wztest::ScopedManualClock clock(1700000000000000);
    wztest::LogCapture log;
    OneFrameApp app;
    EXPECT_EQ(app.CreateWindow(), 1);
    EXPECT_EQ(app.IsPointerGrabbed(), 0);
    EXPECT_TRUE(log.Contains("going on without the grab"));

    XUngrabPointer(other, CurrentTime);
    XDestroyWindow(other, w);
    XCloseDisplay(other);
}

TEST(AppNoDisplay, InitFailsWithTheLoggedReason)
{
    const char* old = std::getenv("DISPLAY");
    const std::string saved = old ? old : "";
    setenv("DISPLAY", ":4999", 1); // no server there
    {
        OneFrameApp app;
        EXPECT_FALSE(app.Init(0));
        EXPECT_EQ(app.GetDisplay(), nullptr);
    }
    {
        wztest::LogCapture log;
        OneFrameApp app;
        EXPECT_EQ(app.CreateWindow(), 0);
        EXPECT_TRUE(log.Contains("XOpenDisplay():Can't open Display."));
    }
    if (old) {
        setenv("DISPLAY", saved.c_str(), 1);
    } else {
        unsetenv("DISPLAY");
    }
}

} // namespace
