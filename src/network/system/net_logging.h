// net_logging.h -- the network library's log: stamped lines on standard error, periodic flushing
//
// Every line is "<y/m/d hh:mm:ss.mmm> " in Japan time, the formatted text cut to
// NET_LOG_LINE_MAX characters, and a newline. NetLogDebug is the silent trace hook: it writes
// nothing. The daemons point standard error at a file with NetLogOpen.
#pragma once

#include <cstdarg>
#include <cstdio>

constexpr int NET_LOG_LINE_MAX = 254;
// Auto-flush interval in whole seconds.
constexpr int NET_LOG_FLUSH_SECONDS = 30;

// The characters of the line written (stamp not counted), or 0 when logging is off.
int NetLogPrint(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
int NetLogPrintV(const char* fmt, va_list ap);
int NetLogDebug(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

void NetLogFlush();
void NetLogFlushIfDue();
void NetLogStartAutoFlush();
// Whether auto-flush was on; turns it off.
int NetLogStopAutoFlush();
// Logging off for the rest of the process.
void NetLogDisable();

// Standard input and output to the null device, standard error to path (truncated); the new
// standard-error stream, or null after logging the failure.
FILE* NetLogOpen(const char* path);
void NetLogClose(FILE* fp);

// The system-error line "Error: <source>(<line>): <strerror text>", then a flush.
void NetLogSysError(const char* source, int line, int err);
#define NET_SYSERR(source, err) NetLogSysError((source), __LINE__, (err))
