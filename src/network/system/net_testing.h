// net_testing.h -- helpers for the network tests: loopback sockets, bounded waits, stderr capture
//
// Header-only and used by *_test.cpp files only. Every socket is on 127.0.0.x with a port the
// kernel picks, so tests running side by side never collide.
#pragma once

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// Waits (really, in 1 ms steps) until cond holds, at most ms milliseconds; whether it held.
inline bool WaitFor(const std::function<bool()>& cond, int ms = 5000)
{
    struct timespec step = {0, 1000000};
    for (int i = 0; i < ms; ++i) {
        if (cond()) {
            return true;
        }
        nanosleep(&step, nullptr);
    }
    return cond();
}

// A count that a thread moves on every pass, once it stood still for 200 ms: the thread is
// asleep. -1 when it never stands still within about five seconds (the thread spins).
inline int StillCount(const std::function<int()>& count)
{
    for (int tries = 0; tries < 25; ++tries) {
        const int before = count();
        WaitFor([] { return false; }, 200);
        if (count() == before) {
            return before;
        }
    }
    return -1;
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

// Waits up to ms for fd to be readable.
inline bool Readable(int fd, int ms)
{
    struct pollfd p = {fd, POLLIN, 0};
    return poll(&p, 1, ms) == 1;
}

inline int AcceptWithin(int listenFd, int ms = 5000)
{
    return Readable(listenFd, ms) ? accept(listenFd, nullptr, nullptr) : -1;
}

// A connected TCP pair on loopback: first is the client side, second the accepted side.
inline std::pair<int, int> TcpPair()
{
    int port = 0;
    int l = Listen("127.0.0.1", &port);
    int c = socket(AF_INET, SOCK_STREAM, 0);
    struct sockaddr_in a = Addr("127.0.0.1", port);
    connect(c, reinterpret_cast<struct sockaddr*>(&a), sizeof(a));
    int s = AcceptWithin(l);
    close(l);
    int on = 1;
    setsockopt(c, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    return {c, s};
}

// Reads exactly n bytes within ms; false on time-out or close.
inline bool RecvAll(int fd, void* buf, size_t n, int ms = 5000)
{
    uint8_t* p = static_cast<uint8_t*>(buf);
    size_t got = 0;
    while (got < n) {
        if (!Readable(fd, ms)) {
            return false;
        }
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
