// debuglog.cpp -- the game's diagnostic line writer and its bounded formatted print
#include "app/debuglog.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "host/log/vqlog.h"
#include "network/system/net_time.h"

// Builds diagnostic lines in three steps, stamp, message and newline, where the stamp and newline
// go through VqPrint and the message straight to standard error. The refusal variant formats its
// reason first and then passes through the same path.
void DebugLog(const char* fmt, ...)
{
    CNetTimeValue now;
    now.SetNow();
    NetTm tm = now.GetLocalTm();
    VqPrint("<%02d/%02d %02d:%02d:%02d.%03d> ", tm.mon + 1, tm.mday0 + 1, tm.hour, tm.min, tm.sec, tm.msec);

    char text[1024];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(text, sizeof(text), fmt, ap);
    va_end(ap);
    // Written as plain text, so a percent sign that came from an argument is not formatted a
    // second time.
    fputs(text, stderr);

    VqPrint("\n");
}

void DebugLog_Refused(const char* who, const char* path, const char* reasonFmt, ...)
{
    char reason[512];
    va_list ap;
    va_start(ap, reasonFmt);
    vsnprintf(reason, sizeof(reason), reasonFmt, ap);
    va_end(ap);
    DebugLog("%s %s refused: %s", who, path, reason);
}

int StrFormat(char* buffer, size_t size, const char* fmt, ...)
{
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    memset(buffer, 0, size);
    va_list ap;
    va_start(ap, fmt);
    int n = vsnprintf(buffer, size, fmt, ap);
    va_end(ap);
    buffer[size - 1] = '\0';
    return n;
}
