// invariant.cpp -- a broken invariant: the log line, then the abort of a development build
#include "host/log/invariant.h"

#include <cstdio>
#include <cstdlib>

#include "host/log/vqlog.h"

void WzInvariantFailed(const char* file, int line, const char* condition, const char* message)
{
    char text[512];
    snprintf(text, sizeof text, "INVARIANT %s:%d: %s -- %s\n", file, line, condition, message);
    // Said even before the log is set up, or when it writes only to a callback.
    if (!(VqLogGetFlags() & VQLOG_OUT_STDERR)) {
        fputs(text, stderr);
    }
    VqLogWrite(text);
#ifndef WZ_CABINET
    abort();
#endif
}
