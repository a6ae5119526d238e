// display_main.cpp -- main of the display test programs: keeps the GL driver loaded until exit
//
// Mesa unloads its driver when a program closes its last display. What the driver still holds in
// its own globals then looks leaked to LeakSanitizer at exit, under an "unknown module" that no
// suppression can name. So before the tests run, this main lets GLX load the driver once and marks
// every library that came with it never to be unloaded (RTLD_NODELETE): whichever driver the
// display uses (swrast_dri.so, libgallium-*.so, a hardware driver) stays mapped, its blocks stay
// reachable, and a leak inside it is reported by its name (scripts/lsan.supp). Our own leaks are
// reported as before.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>
#include <set>
#include <string>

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
        KeepGlDriverLoaded();
    }
    return RUN_ALL_TESTS();
}
