// net_testing.h -- helpers for the network tests: loopback sockets, waits on events, stderr capture
//
// Header-only and used by *_test.cpp files only. Every socket is on 127.0.0.x with a port the
// kernel picks, so tests running side by side never collide.
#pragma once

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sched.h>
#include <string>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include "testing/testing.h"

namespace nettest {

// Waits until cond holds: for what another thread or process surely does (a connection made or
// lost, a message on its way, a thread's pass), however slow the machine. No budget: a wait that
// nothing ends is the stall net's (src/testing/stallnet.h); the looks grow seldom as the wait goes
// on (to every 16 ms), so such a wait leaves the program idle for the net to see.
inline void WaitFor(const std::function<bool()>& cond)
{
    struct timespec pause = {0, 1000000};
    for (int looks = 1; !cond(); ++looks) {
        nanosleep(&pause, nullptr);
        if (looks % 64 == 0 && pause.tv_nsec < 16000000) {
            pause.tv_nsec *= 2;
        }
    }
}

// Waits until the thread of t (a connection or job thread: its Passes()) has ended a whole pass
// begun after the call: what such a pass does with the test's latest change (the clock moved, a
// message sent) is done.
template <class Thread>
void WaitPass(const Thread& t)
{
    const int64_t start = t.Passes();
    WaitFor([&] { return t.Passes() >= start + 2; });
}

// Whether every thread of this process but the caller is blocked in the kernel (sleeping in a
// wait, a poll or a lock): a thread that runs, or that the machine keeps waiting for a core, is
// not. One woken (its socket ready, a wake-up written) is runnable from that moment on.
inline bool OthersBlocked()
{
    const std::string self = std::to_string(gettid());
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr) {
        return false;
    }
    bool blocked = true;
    for (struct dirent* e = readdir(tasks); blocked && e != nullptr; e = readdir(tasks)) {
        if (e->d_name[0] == '.' || self == e->d_name) {
            continue;
        }
        char line[512] = {};
        FILE* f = fopen(("/proc/self/task/" + std::string(e->d_name) + "/stat").c_str(), "r");
        if (f == nullptr) {
            continue; // ended meanwhile
        }
        const size_t n = fread(line, 1, sizeof(line) - 1, f);
        fclose(f);
        // "tid (name) state ...": the name may hold spaces and parentheses, the last ')' ends it.
        const char* end = strrchr(line, ')');
        blocked = n > 0 && end != nullptr && end[1] == ' ' && (end[2] == 'S' || end[2] == 'D');
    }
    closedir(tasks);
    return blocked;
}

// A count that a thread moves on every pass, once the thread is asleep: the count stood still
// while every other thread was blocked. -1 when the thread never sleeps (the count moved by
// kSpinPasses passes meanwhile).
constexpr int kSpinPasses = 100000;
inline int StillCount(const std::function<int()>& count)
{
    const int first = count();
    int still = first;
    WaitFor([&] {
        const int before = count();
        if (before - first >= kSpinPasses) {
            still = -1;
            return true;
        }
        still = before;
        return OthersBlocked() && count() == before;
    });
    return still;
}

inline struct sockaddr_in Addr(const char* ip, int port)
{
    struct sockaddr_in a;
    memset(&a, 0, sizeof(a));
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = inet_addr(ip);
    a.sin_port = htons(uint16_t(port));
    return a;
}

inline int BoundPort(int fd)
{
    struct sockaddr_in a;
    socklen_t len = sizeof(a);
    getsockname(fd, reinterpret_cast<struct sockaddr*>(&a), &len);
    return ntohs(a.sin_port);
}

// A socket bound to ip and a free port (stored in *port); listening when backlog >= 0.
inline int BindSocket(int type, const char* ip, int* port, int backlog = -1)
{
    int fd = socket(AF_INET, type, 0);
    int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    struct sockaddr_in a = Addr(ip, 0);
    if (bind(fd, reinterpret_cast<struct sockaddr*>(&a), sizeof(a)) != 0) {
        close(fd);
        return -1;
    }
    if (backlog >= 0) {
        listen(fd, backlog);
    }
    *port = BoundPort(fd);
    return fd;
}

inline int Listen(const char* ip, int* port, int backlog = 8) { return BindSocket(SOCK_STREAM, ip, port, backlog); }
inline int UdpBind(const char* ip, int* port) { return BindSocket(SOCK_DGRAM, ip, port); }

// Whether fd is readable now: data, its end or an error waits there.
inline bool ReadableNow(int fd)
{
    struct pollfd p = {fd, POLLIN, 0};
    return poll(&p, 1, 0) == 1;
}

// Waits until fd is readable (data, its end or an error), however long it takes.
inline void WaitReadable(int fd)
{
    struct pollfd p = {fd, POLLIN, 0};
    while (poll(&p, 1, -1) < 0 && errno == EINTR) {
    }
}

// Waits until every other thread of the process has done what it can and is blocked: what they
// were to send, write or change by then is sent, written or changed. What a test sees after it
// and not before is what none of them does without something new.
inline void Settle() { WaitFor(OthersBlocked); }

// The next connection on listenFd, waited for.
inline int Accept(int listenFd)
{
    WaitReadable(listenFd);
    return accept(listenFd, nullptr, nullptr);
}

// A connected TCP pair on loopback: first is the client side, second the accepted side.
inline std::pair<int, int> TcpPair()
{
    int port = 0;
    int l = Listen("127.0.0.1", &port);
    int c = socket(AF_INET, SOCK_STREAM, 0);
    struct sockaddr_in a = Addr("127.0.0.1", port);
    connect(c, reinterpret_cast<struct sockaddr*>(&a), sizeof(a));
    int s = Accept(l);
    close(l);
    int on = 1;
    setsockopt(c, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    return {c, s};
}

// Reads exactly n bytes, waiting for each piece; false once the peer closed or on an error.
inline bool RecvAll(int fd, void* buf, size_t n)
{
    uint8_t* p = static_cast<uint8_t*>(buf);
    size_t got = 0;
    while (got < n) {
        WaitReadable(fd);
        ssize_t r = recv(fd, p + got, n - got, 0);
        if (r <= 0) {
            return false;
        }
        got += size_t(r);
    }
    return true;
}

inline void SendAll(int fd, const void* buf, size_t n)
{
    const uint8_t* p = static_cast<const uint8_t*>(buf);
    while (n > 0) {
        ssize_t r = send(fd, p, n, MSG_NOSIGNAL);
        if (r <= 0) {
            return;
        }
        p += r;
        n -= size_t(r);
    }
}

inline std::string Bytes(std::initializer_list<int> b)
{
    std::string s;
    for (int v : b) {
        s.push_back(char(v));
    }
    return s;
}

using wztest::StderrCapture; // standard error, where the network log writes

} // namespace nettest
