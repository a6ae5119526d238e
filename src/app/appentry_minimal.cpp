// appentry_minimal.cpp -- the least of the program entry and the application object the services need
#include "app/appentry.h"

extern "C" {
// Minimal: the exported flag.
int32_t reboot = 0;
}

namespace {
int32_t g_platformUp, g_ioEnabled, g_quit;
}

// Minimal: the test's value.
int32_t App_IsPlatformUp() { return g_platformUp; }
// Minimal: the test's value while up.
int32_t App_IsIoEnabled() { return g_platformUp ? g_ioEnabled : 0; }
// Minimal: the quit flag only.
void MyApp::OnSignal(int /*signal*/) { g_quit = 1; }

// Minimal: test hook; clears the quit flag and reboot.
void App_SetStandIn(int32_t platformUp, int32_t ioEnabled)
{
    g_platformUp = platformUp;
    g_ioEnabled = ioEnabled;
    g_quit = 0;
    reboot = 0;
}

// Minimal: the quit flag.
int32_t MyApp::IsQuitRequested() { return g_quit; }
// Minimal: enough for the callers so far.
void MyApp::ClearQuit() { g_quit = 0; }
// Minimal: stands for main's assignment.
void App_SetPlatformUp(int32_t up) { g_platformUp = up; }
