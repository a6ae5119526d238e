// net_logging.cpp -- the network library's log: stamped lines on standard error, periodic flushing
#include "network/system/net_logging.h"

#include <cerrno>
#include <cstring>

#include "network/system/net_time.h"

namespace {

const char kSrc[] = "network/system/net_logging.cpp";

// Process-wide log state; unguarded like the rest of the writer (one line per write call).
bool g_enabled = true;
bool g_autoFlush = false;
CNetTimeValue g_lastFlush;

} // namespace

int NetLogPrintV(const char* fmt, va_list ap)
{
    if (!g_enabled) {
        return 0;
    }
    // The formatted text is cut, never the format: a cut format could end inside a conversion.
    char line[96 + NET_LOG_LINE_MAX + 2];
    CNetTimeValue now;
    now.SetNow();
    int stamp = now.FormatLocalStamp(line, 96);
    int n = vsnprintf(line + stamp, NET_LOG_LINE_MAX + 1, fmt, ap);
    if (n < 0) {
        n = 0;
    }
    if (n > NET_LOG_LINE_MAX) {
        n = NET_LOG_LINE_MAX;
    }
    line[stamp + n] = '\n';
    fwrite(line, 1, size_t(stamp + n + 1), stderr);
    return n + 1;
}

int NetLogPrint(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    int n = NetLogPrintV(fmt, ap);
    va_end(ap);
    return n;
}

int NetLogDebug(const char*, ...) { return 0; }

void NetLogFlush()
{
    if (g_autoFlush) {
        g_lastFlush.SetTimerNow();
    }
    fflush(stderr);
}

void NetLogFlushIfDue()
{
    if (!g_autoFlush) {
        return;
    }
    if (NetWholeSecondsSince(g_lastFlush) >= NET_LOG_FLUSH_SECONDS) {
        NetLogFlush();
    }
}

void NetLogStartAutoFlush()
{
    g_lastFlush.SetTimerNow();
    g_autoFlush = true;
}

int NetLogStopAutoFlush()
{
    int was = g_autoFlush ? 1 : 0;
    g_autoFlush = false;
    return was;
}

void NetLogDisable() { g_enabled = false; }

void NetLogSysError(const char* source, int line, int err)
{
    char text[128];
    const char* msg = strerror_r(err, text, sizeof(text)); // GNU form: may return a static text
    NetLogPrint("Error: %s(%d): %s", source, line, msg);
    NetLogFlush();
}

FILE* NetLogOpen(const char* path)
{
    // The null device is the same on every system root.
    if (freopen("/dev/null", "r", stdin) == nullptr) {
        NET_SYSERR(kSrc, errno);
        return nullptr;
    }
    if (freopen("/dev/null", "w", stdout) == nullptr) {
        NET_SYSERR(kSrc, errno);
        return nullptr;
    }
    FILE* fp = freopen(path, "w", stderr);
    if (fp == nullptr) {
        NET_SYSERR(kSrc, errno);
        return nullptr;
    }
    return fp;
}

void NetLogClose(FILE* fp)
{
    if (fp != nullptr) {
        fclose(fp);
    }
}
