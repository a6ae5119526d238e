// display_main.cpp -- main of the display test programs: an X server of their own, the GL driver
// kept loaded until exit
//
// Each display test program runs on its own Xvfb (testing/xvfb_testing.h), so the test runner can
// run them side by side; WZ_TEST_DISPLAY=inherit keeps the DISPLAY it was started with (to watch
// the tests on a real screen, say). A server that does not start fails the program with the reason.
//
// Mesa unloads its driver when a program closes its last display. What the driver still holds in
// its own globals then looks leaked to LeakSanitizer at exit, under an "unknown module" that no
// suppression can name. So before the tests run, this main lets GLX load the driver once and marks
// every library that came with it never to be unloaded (RTLD_NODELETE): whichever driver the
// display uses (swrast_dri.so, libgallium-*.so, a hardware driver) stays mapped, its blocks stay
// reachable, and a leak inside it is reported by its name (scripts/lsan.supp). Our own leaks are
// reported as before.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <set>
#include <string>

#include "testing/xvfb_testing.h"

// X after gtest: its None and Bool macros break gtest's headers.
#include <GL/glx.h>
#include <X11/Xlib.h>

namespace {

std::set<std::string> LoadedObjects()
{
    std::set<std::string> names;
    dl_iterate_phdr(
        [](struct dl_phdr_info* info, size_t, void* out) {
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
                static_cast<std::set<std::string>*>(out)->insert(info->dlpi_name);
            }
            return 0;
        },
        &names);
    return names;
}

void KeepGlDriverLoaded()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return; // the tests skip or fail on their own
    }
    int errorBase = 0;
    int eventBase = 0;
    if (glXQueryExtension(display, &errorBase, &eventBase)) {
        const std::set<std::string> before = LoadedObjects();
        int attributes[] = {GLX_RGBA, None};
        // Choosing a visual sets up the screen, which loads the driver.
        if (XVisualInfo* visual = glXChooseVisual(display, DefaultScreen(display), attributes)) {
            XFree(visual);
        }
        for (const std::string& name : LoadedObjects()) {
            if (before.count(name) == 0) {
                // The handle stays open on purpose: nothing unloads these before exit.
                dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
        }
    }
    XCloseDisplay(display);
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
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
