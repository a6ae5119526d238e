// appmain.cpp -- the flags the program's entry shares with the services, and the quit request
#include "app/appmain.h"

#include <atomic>

#include "framework/app/vqapp.h"

extern "C" {
__attribute__((visibility("default"))) int32_t reboot = 0;
}

namespace {

int32_t g_iPlatformUp = 0;
int32_t g_iIoEnabled = 0;
// Read by the signal handler: a lock-free atomic is safe to load there.
std::atomic<VqAppBase*> g_pQuitTarget{nullptr};
static_assert(std::atomic<VqAppBase*>::is_always_lock_free, "the handler needs a lock-free load");

} // namespace

int32_t App_IsPlatformUp() { return g_iPlatformUp; }

void App_SetPlatformFlags(int32_t platformUp, int32_t ioEnabled)
{
    g_iPlatformUp = platformUp != 0 ? 1 : 0;
    g_iIoEnabled = ioEnabled != 0 ? 1 : 0;
}
int32_t App_IsIoEnabled() { return g_iPlatformUp ? g_iIoEnabled : 0; }

int32_t App_SetIoEnabled(int32_t on)
{
    if (!g_iPlatformUp) {
        return 0;
    }
    g_iIoEnabled = on != 0 ? 1 : 0;
    return on;
}

void App_SetQuitTarget(VqAppBase* app) { g_pQuitTarget.store(app); }

void App_RequestQuit()
{
    if (VqAppBase* app = g_pQuitTarget.load()) {
        app->RequestQuit();
    }
}
