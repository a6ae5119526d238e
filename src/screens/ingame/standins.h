// standins.h -- what the screens' least forms report: each call of a stand-in whose effect the
// game would see goes to one hook as (function name, three values), so a test reads the calls of
// subsystems that are not built yet in order (the screen kit's recorder listens)
#pragma once

#include <cstdint>

struct StandInCall {
    const char* fn;
    int32_t a;
    int32_t b;
    int32_t c;
};
using StandInHook = void (*)(const StandInCall& call);
// Installs the hook (null: none); the previous one.
StandInHook StandIn_SetHook(StandInHook hook);
void StandIn_Report(const char* fn, int32_t a = 0, int32_t b = 0, int32_t c = 0);
