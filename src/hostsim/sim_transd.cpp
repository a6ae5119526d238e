// sim_transd.cpp -- the stand-in wztransd's downloads
#include "hostsim/sim_transd.h"

#include "hostsim/sim_socket.h"

#include <arpa/inet.h>
#include <cstdio>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

namespace {

// Serves file downloads over loopback TCP. The constructor binds the socket and starts one thread
// that accepts connections, and each connection gets a worker that reads a fixed-size request,
// waits the set delay, then sends a four-byte size and the file's bytes. The request list and the
// worker list share one lock, while the transfer counters are atomics.
constexpr char kShare[] = "/home/disk1/share/";
constexpr int kRequestSize = 1 + 128 + 4 + 4; // "C128SLL"

bool ReadExactly(int fd, void* out, size_t n)
{
    char* p = static_cast<char*>(out);
    // Waits add up over the whole call and data does not reset them: 500 polls of 10 ms allow
    // about 5 s of silence.
    for (int waits = 0; n > 0 && waits < 500;) {
        struct pollfd pf = {fd, POLLIN, 0};
        if (poll(&pf, 1, 10) <= 0) {
            ++waits;
            continue;
        }
        const ssize_t r = recv(fd, p, n, 0);
        if (r <= 0) {
            return false;
        }
        p += r;
        n -= size_t(r);
    }
    return n == 0;
}

} // namespace

bool HostSim_SendAll(int fd, const void* data, size_t n)
{
    const char* p = static_cast<const char*>(data);
    while (n > 0) {
        // MSG_NOSIGNAL turns a closed peer into a failed send instead of a SIGPIPE that would end
        // the process.
        const ssize_t w = send(fd, p, n, MSG_NOSIGNAL);
        if (w <= 0) {
            return false;
        }
        p += w;
        n -= size_t(w);
    }
    return true;
}

CSimTransd::CSimTransd(const std::string& folder) : m_folder(folder)
{
    m_iSocket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    struct sockaddr_in a;
    memset(&a, 0, sizeof(a));
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof(a);
    // The port is still zero from the memset, so the kernel picks a free one and getsockname reads
    // it back.
    if (bind(m_iSocket, reinterpret_cast<struct sockaddr*>(&a), sizeof(a)) == 0 && listen(m_iSocket, 8) == 0 &&
        getsockname(m_iSocket, reinterpret_cast<struct sockaddr*>(&a), &len) == 0) {
        m_iPort = ntohs(a.sin_port);
    }
    m_thread = std::thread([this] { Run(); });
}

CSimTransd::~CSimTransd()
{
    // The accepting thread is joined first, so m_workers can no longer grow while it is walked
    // without the lock.
    m_bStop = true;
    m_thread.join();
    for (std::thread& t : m_workers) {
        t.join();
    }
    close(m_iSocket);
}

std::vector<std::string> CSimTransd::Requests()
{
    std::lock_guard<std::mutex> g(m_lock);
    return m_requests;
}

void CSimTransd::Run()
{
    while (!m_bStop) {
        struct pollfd p = {m_iSocket, POLLIN, 0};
        // The 20 ms timeout bounds how long a stop request goes unnoticed.
        if (poll(&p, 1, 20) <= 0) {
            continue;
        }
        const int fd = accept(m_iSocket, nullptr, nullptr);
        if (fd >= 0) {
            std::lock_guard<std::mutex> g(m_lock);
            m_workers.emplace_back([this, fd] {
                Serve(fd);
                close(fd);
            });
        }
    }
}

void CSimTransd::Serve(int fd)
{
    uint8_t req[kRequestSize];
    if (!ReadExactly(fd, req, sizeof(req)) || req[0] != 1) {
        return;
    }
    // The extra zeroed byte ends the string even when the path fills all 128 bytes.
    char path[129] = {};
    memcpy(path, req + 1, 128);
    {
        std::lock_guard<std::mutex> g(m_lock);
        m_requests.push_back(path);
    }
    const int now = ++m_iNow;
    // A failed exchange reloads most: with now 3, if another worker has just stored 4, the loop
    // ends and 4 stays.
    for (int most = m_iMost.load(); now > most && !m_iMost.compare_exchange_weak(most, now);) {
    }
    const struct timespec pause = {m_iDelayMs / 1000, long(m_iDelayMs % 1000) * 1000000};
    nanosleep(&pause, nullptr);
    std::string bytes;
    bool found = strncmp(path, kShare, strlen(kShare)) == 0;
    if (found) {
        FILE* f = fopen((m_folder + "/" + (path + strlen(kShare))).c_str(), "rb");
        found = f != nullptr;
        char buf[4096];
        size_t n;
        while (f != nullptr && (n = fread(buf, 1, sizeof(buf), f)) > 0) {
            bytes.append(buf, n);
        }
        if (f != nullptr) {
            fclose(f);
        }
    }
    if (found) {
        const uint32_t size = uint32_t(bytes.size());
        // Big-endian: 300 bytes go out as 0, 0, 1, 44.
        const uint8_t be[4] = {uint8_t(size >> 24), uint8_t(size >> 16), uint8_t(size >> 8), uint8_t(size)};
        uint8_t ack = 0;
        if (HostSim_SendAll(fd, be, 4) && HostSim_SendAll(fd, bytes.data(), bytes.size())) {
            ReadExactly(fd, &ack, 1);
        }
    }
    --m_iNow;
}
