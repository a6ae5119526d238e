// stallnet.cpp -- the net under every test run (stallnet.h)
#include "testing/stallnet.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "testing/proctree.h"

namespace wztest {

namespace {

// A look whose CPU stays under this share of a core counts as idle.
constexpr double kIdleShare = 0.01;

// The net's state: plain data only, so that nothing of it is destroyed while the thread may still
// look at it (a program that exits without stopping the net).
struct Net {
    pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
    pthread_cond_t wake;
    pthread_t thread;
    pid_t owner = 0; // the process whose thread runs; 0 none
    bool stop = false;
    bool running = false; // the thread has begun (what it took to start is given back)
    StallLimits limits;
    char doing[512] = {};
};

Net g_net;
// Held while the thread looks at the processes (StallNetQuiet).
pthread_mutex_t g_looking = PTHREAD_MUTEX_INITIALIZER;
std::atomic<uint64_t> g_progress{0};

double Clock(clockid_t c)
{
    timespec t;
    clock_gettime(c, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A /proc file's first bytes, read with plain calls (no stream).
ssize_t ReadSmall(const char* path, char* buf, size_t size)
{
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    const ssize_t n = read(fd, buf, size - 1);
    close(fd);
    if (n >= 0) {
        buf[n] = '\0';
    }
    return n;
}

// A process's CPU seconds (user and system, those of the children it waited for included), from
// its stat line (utime, stime, cutime and cstime, its fields 14-17); 0 when it is gone.
double ProcSeconds(pid_t pid)
{
    char path[64], stat[1024];
    snprintf(path, sizeof path, "/proc/%d/stat", int(pid));
    const char* close = ReadSmall(path, stat, sizeof stat) > 0 ? strrchr(stat, ')') : nullptr;
    unsigned long long utime = 0, stime = 0;
    long long cutime = 0, cstime = 0;
    if (close == nullptr || sscanf(close + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu %lld %lld",
                                   &utime, &stime, &cutime, &cstime) != 4) {
        return 0;
    }
    const double ticks = double(utime + stime) + double(std::max(0LL, cutime) + std::max(0LL, cstime));
    return ticks / double(sysconf(_SC_CLK_TCK));
}

// The CPU seconds of the program's work: its threads but the net's own (exact), the children it
// waited for, and every process below it.
double ProgramSeconds()
{
    rusage children = {};
    getrusage(RUSAGE_CHILDREN, &children);
    double s = Clock(CLOCK_PROCESS_CPUTIME_ID) - Clock(CLOCK_THREAD_CPUTIME_ID) + double(children.ru_utime.tv_sec) +
               double(children.ru_stime.tv_sec) + double(children.ru_utime.tv_usec + children.ru_stime.tv_usec) * 1e-6;
    for (pid_t p : ProcessesBelow(getpid())) {
        s += ProcSeconds(p);
    }
    return s;
}

[[noreturn]] void Fire(const char* why)
{
    char doing[sizeof g_net.doing];
    pthread_mutex_lock(&g_net.lock);
    memcpy(doing, g_net.doing, sizeof doing);
    pthread_mutex_unlock(&g_net.lock);
    fflush(stdout);
    fprintf(stderr, "\nwz: the test program %s%s%s; the processes it started are ended\n", why,
            doing[0] != '\0' ? ", in " : "", doing);
    fflush(stderr);
    for (pid_t p : ProcessesBelow(getpid())) {
        kill(p, SIGKILL);
    }
    _exit(kStallExit);
}

void* Watch(void*)
{
    pthread_mutex_lock(&g_net.lock);
    g_net.running = true;
    pthread_cond_broadcast(&g_net.wake);
    pthread_mutex_unlock(&g_net.lock);
    StallJudge judge(g_net.limits);
    uint64_t seen = g_progress.load();
    double last = Clock(CLOCK_MONOTONIC);
    pthread_mutex_lock(&g_net.lock);
    while (!g_net.stop) {
        timespec due;
        clock_gettime(CLOCK_MONOTONIC, &due);
        const long long ns = due.tv_nsec + (long long)(g_net.limits.lookMs) * 1000000LL;
        due.tv_sec += time_t(ns / 1000000000LL);
        due.tv_nsec = long(ns % 1000000000LL);
        pthread_cond_timedwait(&g_net.wake, &g_net.lock, &due);
        if (g_net.stop) {
            break;
        }
        pthread_mutex_unlock(&g_net.lock);
        const double now = Clock(CLOCK_MONOTONIC);
        const uint64_t progress = g_progress.load();
        // The processes are looked at only while nothing moves; the net's own looks are not the
        // program's work.
        pthread_mutex_lock(&g_looking);
        const double cpu = progress != seen ? 0 : ProgramSeconds();
        pthread_mutex_unlock(&g_looking);
        const StallJudge::Verdict v = judge.Look(now - last, progress != seen, cpu);
        last = now;
        seen = progress;
        char why[160];
        if (v == StallJudge::kStopped) {
            snprintf(why, sizeof why, "stopped: no progress for %.0f s, and next to no CPU used meanwhile",
                     judge.Idle());
            Fire(why);
        }
        if (v == StallJudge::kLoops) {
            snprintf(why, sizeof why, "loops: no progress while its processes used %.0f s of CPU", judge.Busy());
            Fire(why);
        }
        pthread_mutex_lock(&g_net.lock);
    }
    pthread_mutex_unlock(&g_net.lock);
    return nullptr;
}

double FromEnv(const char* name, double fallback)
{
    const char* text = getenv(name);
    char* end = nullptr;
    const double v = text != nullptr ? strtod(text, &end) : 0;
    return text != nullptr && end != text && *end == '\0' && v > 0 ? v : fallback;
}

} // namespace

StallJudge::Verdict StallJudge::Look(double seconds, bool progressed, double cpu)
{
    if (progressed) {
        m_idle = m_busy = 0;
        m_before = -1;
        return kGoing;
    }
    // A look counts two periods at most: a process the machine left waiting was not idle.
    const double counted = std::min(seconds, 2.0 * double(m_limits.lookMs) / 1000.0);
    if (m_before >= 0) {
        const double used = std::max(0.0, cpu - m_before);
        m_busy += used;
        m_idle = used < kIdleShare * counted ? m_idle + counted : 0;
    }
    m_before = cpu;
    if (m_idle >= m_limits.stoppedSeconds) {
        return kStopped;
    }
    return m_busy >= m_limits.loopingCpuSeconds ? kLoops : kGoing;
}

StallLimits StallNet_Limits()
{
    StallLimits limits;
    limits.stoppedSeconds = FromEnv("WZ_STALL_SECONDS", limits.stoppedSeconds);
    limits.loopingCpuSeconds = FromEnv("WZ_STALL_CPU_SECONDS", limits.loopingCpuSeconds);
    return limits;
}

void StallNet_Start(const StallLimits& limits)
{
    if (g_net.owner == getpid()) {
        return;
    }
    // After a fork the parent's thread is not here: the child starts its own.
    g_net.lock = PTHREAD_MUTEX_INITIALIZER;
    pthread_condattr_t attr;
    pthread_condattr_init(&attr);
    pthread_condattr_setclock(&attr, CLOCK_MONOTONIC);
    pthread_cond_init(&g_net.wake, &attr);
    pthread_condattr_destroy(&attr);
    g_net.stop = false;
    g_net.limits = limits;
    g_net.limits.lookMs = std::max(1, limits.lookMs);
    // The net's thread takes no signal meant for the program (a test that waits for one).
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &old);
    g_net.running = false;
    if (pthread_create(&g_net.thread, nullptr, Watch, nullptr) == 0) {
        g_net.owner = getpid();
        // The thread's start takes heap blocks of its own for a moment (the sanitizer's look at its
        // stack): they are given back before the program counts its heap (WzHeldBytes).
        pthread_mutex_lock(&g_net.lock);
        while (!g_net.running) {
            pthread_cond_wait(&g_net.wake, &g_net.lock);
        }
        pthread_mutex_unlock(&g_net.lock);
    } else {
        fprintf(stderr, "wz: the stall net did not start: %s\n", strerror(errno));
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

void StallNet_Stop()
{
    if (g_net.owner != getpid()) {
        return;
    }
    pthread_mutex_lock(&g_net.lock);
    g_net.stop = true;
    pthread_cond_signal(&g_net.wake);
    pthread_mutex_unlock(&g_net.lock);
    pthread_join(g_net.thread, nullptr);
    g_net.owner = 0;
}

StallNetQuiet::StallNetQuiet() { pthread_mutex_lock(&g_looking); }

StallNetQuiet::~StallNetQuiet() { pthread_mutex_unlock(&g_looking); }

void StallNet_Progress() { g_progress.fetch_add(1, std::memory_order_relaxed); }

void StallNet_Progress(const std::string& doing)
{
    pthread_mutex_lock(&g_net.lock);
    snprintf(g_net.doing, sizeof g_net.doing, "%s", doing.c_str());
    pthread_mutex_unlock(&g_net.lock);
    StallNet_Progress();
}

} // namespace wztest
