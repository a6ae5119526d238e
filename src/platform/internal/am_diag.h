// am_diag.h -- per-module diagnostic levels and the bounded waits of the platform library
#pragma once

#include <cstdint>

// Each module keeps its own level, 0 at start; nothing raises it, so the messages exist but stay
// silent. A message needs level 1, a detail line level 2.
struct AmDiag {
    int level = 0;
};

void amDiagPrint(const AmDiag& diag, int need, const char* fmt, ...) __attribute__((format(printf, 3, 4)));

// Polls `done` until it returns true or timeoutUs pass on the process clock, pausing stepUs
// between polls (the pause lets the process clock move in tests). True when done.
template <typename F>
bool amPollUntil(F done, int64_t timeoutUs, int64_t stepUs);

#include "host/clock.h"

template <typename F>
bool amPollUntil(F done, int64_t timeoutUs, int64_t stepUs)
{
    const int64_t start = Clock_MonotonicMicro();
    for (;;) {
        if (done()) {
            return true;
        }
        if (Clock_MonotonicMicro() - start >= timeoutUs) {
            return done();
        }
        Clock_SleepMicro(stepUs);
    }
}
