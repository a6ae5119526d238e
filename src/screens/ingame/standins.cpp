// standins.cpp -- the stand-ins' report hook
#include "screens/ingame/standins.h"

namespace {
StandInHook g_hook = nullptr;
}

StandInHook StandIn_SetHook(StandInHook hook)
{
    // The old hook goes back to the caller, who can restore it later.
    const StandInHook old = g_hook;
    g_hook = hook;
    return old;
}

void StandIn_Report(const char* fn, int32_t a, int32_t b, int32_t c)
{
    // With no hook installed, the report is dropped.
    if (g_hook != nullptr) {
        g_hook(StandInCall{fn, a, b, c});
    }
}
