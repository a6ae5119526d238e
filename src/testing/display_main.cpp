// display_main.cpp -- main of the display test programs: an X server of their own, the GL driver
// kept loaded until exit
//
// Each display test program runs on its own Xvfb (testing/xvfb_testing.h), so the test runner can
// run them side by side; WZ_TEST_DISPLAY=inherit keeps the DISPLAY it was started with (to watch
// the tests on a real screen, say). A server that does not start fails the program with the reason.
//
// Before the tests run, this main lets GLX load the GL driver once and keeps every library that
// came with it mapped until exit (host/loadedobjects.h): whichever driver the display uses
// (swrast_dri.so, libgallium-*.so, a hardware driver), a leak inside it is reported by its name
// (scripts/lsan.supp). Our own leaks are reported as before.
//
// The software driver's rasteriser threads are off (LP_NUM_THREADS=0) unless the environment sets them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "host/loadedobjects.h"
#include "testing/xvfb_testing.h"

// X after gtest: its None and Bool macros break gtest's headers.
#include <GL/glx.h>
#include <X11/Xlib.h>

namespace {

void KeepGlDriverLoaded()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return; // the tests skip or fail on their own
    }
    int errorBase = 0;
    int eventBase = 0;
    if (glXQueryExtension(display, &errorBase, &eventBase)) {
        const std::set<std::string> before = Host_LoadedObjects();
        int attributes[] = {GLX_RGBA, None};
        // Choosing a visual sets up the screen, which loads the driver.
        if (XVisualInfo* visual = glXChooseVisual(display, DefaultScreen(display), attributes)) {
            XFree(visual);
        }
        Host_KeepLoadedSince(before);
    }
    XCloseDisplay(display);
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // The software GL driver draws on the drawing thread (unless the caller chose otherwise), here
    // and in the programs the tests start: the display tests run side by side on few cores, where
    // the driver's own rasteriser threads add only their handing-over (a fifth of a program's CPU).
    setenv("LP_NUM_THREADS", "0", 0);
    if (!GTEST_FLAG_GET(list_tests)) {
        const char* mode = std::getenv("WZ_TEST_DISPLAY");
        if (mode == nullptr || std::strcmp(mode, "inherit") != 0) {
            // The server ends with this process (see StartXvfb).
            wztest::XvfbServer server;
            std::string error;
            if (!wztest::StartXvfb("1280x1024x24", &server, &error)) {
                std::fprintf(stderr, "display tests: no X server: %s\n", error.c_str());
                return 1;
            }
            setenv("DISPLAY", server.name.c_str(), 1);
        }
        KeepGlDriverLoaded();
    }
    return RUN_ALL_TESTS();
}
