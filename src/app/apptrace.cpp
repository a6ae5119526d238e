// apptrace.cpp -- the step observer
#include "app/apptrace.h"

namespace {
// Passes each reported step name to one replaceable global callback, or drops it when none is set.
AppTraceFn g_pTrace = nullptr;
}

AppTraceFn AppTrace_Set(AppTraceFn fn)
{
    AppTraceFn old = g_pTrace;
    g_pTrace = fn;
    return old;
}

void AppTrace(const char* step)
{
    if (g_pTrace != nullptr) {
        g_pTrace(step);
    }
}
