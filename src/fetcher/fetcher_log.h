// fetcher_log.h -- the fetcher's log, start/stop notices, daemon start and signal holding
#pragma once

#include <csignal>
#include <functional>
#include <string>

// Log modes of Fetcher_Log.
enum {
    FETCHER_LOG_SYSLOG_INFO = 0,
    FETCHER_LOG_SYSLOG_DEBUG = 1,
    FETCHER_LOG_STDOUT = 2,
    FETCHER_LOG_STDERR = 3,
    FETCHER_LOG_NONE = 4,
};

void Fetcher_Log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void Fetcher_SetLogMode(int mode);
int Fetcher_GetLogMode();

// Notices that reach the operator whether or not the process is a daemon.
void Fetcher_Console(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void Fetcher_Error(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void Fetcher_Fatal(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Background start: double fork, new session, pid file, system log identity.
void Fetcher_Daemonize(const char* progName, int facility);
bool Fetcher_IsDaemon();
// Writes "/var/run/<base name>.pid" (never through a link); 0 or 1.
int Fetcher_WritePidFile(const char* progName);

// Tests: every line written (dest 0 system log, 1 standard output, 2 standard error, with the
// system-log priority) goes to the hook instead of its destination. An empty hook restores output.
using FetcherLogHook = std::function<void(int dest, int priority, const std::string& text)>;
void Fetcher_SetLogHook(FetcherLogHook hook);

// Holds SIGINT and SIGTERM off the calling thread during a critical section.
class CSignalBlocker {
public:
    CSignalBlocker();
    virtual ~CSignalBlocker() = default;
    void Block();
    bool Pending() const;
    // Unblocks; true when one of the signals arrived meanwhile (it is delivered by the unblocking).
    bool Release();

private:
    sigset_t m_set;
};
