// fetcher_log.cpp -- the fetcher's log, start/stop notices, daemon start and signal holding
#include "fetcher/fetcher_log.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <syslog.h>
#include <unistd.h>

#include "host/sysroot.h"

namespace {

int g_logMode = FETCHER_LOG_STDOUT;
bool g_daemon = false;
std::mutex g_hookMutex;
FetcherLogHook g_hook;

enum { DEST_SYSLOG = 0, DEST_STDOUT = 1, DEST_STDERR = 2 };

bool CallHook(int dest, int priority, const char* text)
{
    FetcherLogHook hook;
    {
        std::lock_guard<std::mutex> lock(g_hookMutex);
        hook = g_hook;
    }
    if (!hook) {
        return false;
    }
    hook(dest, priority, text);
    return true;
}

// One formatted write plus its line end, so lines of two threads do not interleave.
void WriteLine(FILE* fp, const char* text)
{
    std::string line = text;
    line += '\n';
    fwrite(line.data(), 1, line.size(), fp);
    fflush(fp);
}

void Emit(int dest, int priority, const char* text)
{
    if (CallHook(dest, priority, text)) {
        return;
    }
    switch (dest) {
    case DEST_SYSLOG: syslog(priority, "%s", text); break;
    case DEST_STDOUT: WriteLine(stdout, text); break;
    default: WriteLine(stderr, text); break;
    }
}

void Notice(int priority, const char* text)
{
    if (g_daemon) {
        Emit(DEST_SYSLOG, priority, text);
    } else {
        fflush(stdout);
        Emit(DEST_STDERR, priority, text);
    }
}

std::string Format(const char* fmt, va_list ap)
{
    char buf[4096];
    vsnprintf(buf, sizeof(buf), fmt, ap);
    return buf;
}

} // namespace

void Fetcher_Log(const char* fmt, ...)
{
    int mode = g_logMode;
    if (mode == FETCHER_LOG_NONE) {
        return;
    }
    va_list ap;
    va_start(ap, fmt);
    std::string text = Format(fmt, ap);
    va_end(ap);
    switch (mode) {
    case FETCHER_LOG_SYSLOG_INFO: Emit(DEST_SYSLOG, LOG_INFO, text.c_str()); break;
    case FETCHER_LOG_SYSLOG_DEBUG: Emit(DEST_SYSLOG, LOG_DEBUG, text.c_str()); break;
    case FETCHER_LOG_STDOUT: Emit(DEST_STDOUT, LOG_INFO, text.c_str()); break;
    default: Emit(DEST_STDERR, LOG_INFO, text.c_str()); break;
    }
}

void Fetcher_SetLogMode(int mode) { g_logMode = mode; }
int Fetcher_GetLogMode() { return g_logMode; }

void Fetcher_Console(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    std::string text = Format(fmt, ap);
    va_end(ap);
    Notice(LOG_INFO, text.c_str());
}

void Fetcher_Error(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    std::string text = Format(fmt, ap);
    va_end(ap);
    Notice(LOG_ERR, text.c_str());
    exit(1);
}

void Fetcher_Fatal(const char* fmt, ...)
{
    int err = errno;
    va_list ap;
    va_start(ap, fmt);
    std::string text = Format(fmt, ap);
    va_end(ap);
    text += ": ";
    text += strerror(err);
    Notice(LOG_ERR, text.c_str());
    exit(1);
}

int Fetcher_WritePidFile(const char* progName)
{
    const char* slash = strrchr(progName, '/');
    std::string base = slash ? slash + 1 : progName;
    if (base.size() > 63) {
        base.resize(63);
    }
    std::string path = SysRoot_Path("/var/run/" + base + ".pid");
    // O_NOFOLLOW: a link planted at the pid path must not redirect the write.
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        return 1;
    }
    char buf[32];
    int n = snprintf(buf, sizeof(buf), "%d\n", int(getpid()));
    bool ok = write(fd, buf, size_t(n)) == n;
    close(fd);
    return ok ? 0 : 1;
}

void Fetcher_Daemonize(const char* progName, int facility)
{
    if (fork() != 0) {
        _exit(0);
    }
    setsid();
    if (fork() != 0) {
        _exit(0);
    }
    signal(SIGCHLD, SIG_IGN);
    signal(SIGHUP, SIG_IGN);
    signal(SIGPIPE, SIG_IGN);
    g_daemon = true;
    if (chdir(SysRoot_Path("/").c_str()) != 0) {
        // the working directory is not used by the fetcher
    }
    // Files the daemon creates are never world-writable.
    umask(022);
    struct rlimit rl;
    unsigned long limit = 1024;
    if (getrlimit(RLIMIT_NOFILE, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY) {
        limit = rl.rlim_cur;
    }
#ifdef SYS_close_range
    if (syscall(SYS_close_range, 0u, (unsigned)(limit - 1), 0u) != 0)
#endif
    {
        for (unsigned long fd = 0; fd < limit; ++fd) {
            close(int(fd));
        }
    }
    int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        if (null > 2) {
            close(null);
        }
    }
    Fetcher_WritePidFile(progName);
    openlog(progName, LOG_PID, facility);
}

bool Fetcher_IsDaemon() { return g_daemon; }

void Fetcher_SetLogHook(FetcherLogHook hook)
{
    std::lock_guard<std::mutex> lock(g_hookMutex);
    g_hook = std::move(hook);
}

CSignalBlocker::CSignalBlocker()
{
    sigemptyset(&m_set);
    sigaddset(&m_set, SIGINT);
    sigaddset(&m_set, SIGTERM);
}

void CSignalBlocker::Block() { pthread_sigmask(SIG_BLOCK, &m_set, nullptr); }

bool CSignalBlocker::Pending() const
{
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    for (int sig = 1; sig < 32; ++sig) {
        if (sigismember(&m_set, sig) == 1 && sigismember(&pending, sig) == 1) {
            return true;
        }
    }
    return false;
}

bool CSignalBlocker::Release()
{
    bool pending = Pending();
    pthread_sigmask(SIG_UNBLOCK, &m_set, nullptr);
    return pending;
}
