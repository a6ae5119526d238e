// fetcher_testing.h -- shared pieces of the fetcher's tests: log capture, a configured system root,
// loopback ports, the status and command clients
#pragma once

#include <arpa/inet.h>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "fetcher/fetcher_log.h"
#include "host/sysroot.h"
#include "testing/testing.h"

namespace fetchertest {

// Collects every line the fetcher logs (any mode) while it lives.
class FetcherLog {
public:
    // The hook captures this, so the object must stay at one address while it is installed. The
    // destructor sets a null hook rather than putting an earlier one back, so captures are meant
    // to be used one at a time, not nested.
    FetcherLog()
    {
        Fetcher_SetLogHook([this](int dest, int priority, const std::string& text) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lines.push_back(text);
            // Packs both numbers into one int at the same index as the text in m_lines: dest 2
            // with priority 6 becomes 206. The two can be told apart only while priority stays
            // within 0 to 99.
            m_dests.push_back(dest * 100 + priority);
        });
    }
    ~FetcherLog() { Fetcher_SetLogHook(nullptr); }
    std::vector<std::string> Lines() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }
    std::vector<int> Dests() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_dests;
    }
    bool Has(const std::string& line) const
    {
        // Lines() takes the lock and returns a copy, so the comparison runs unlocked. Locking
        // m_mutex here too would deadlock, since std::mutex is not recursive.
        for (const auto& l : Lines()) {
            if (l == line) {
                return true;
            }
        }
        return false;
    }
    int Count(const std::string& line) const
    {
        int n = 0;
        for (const auto& l : Lines()) {
            n += l == line;
        }
        return n;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Both vectors are emptied under one lock, so a line logged meanwhile cannot leave their
        // indices out of step.
        m_lines.clear();
        m_dests.clear();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
    std::vector<int> m_dests;
};

// A free loopback port (TCP and UDP are both checked).
inline int FreePort()
{
    for (;;) {
        int t = socket(AF_INET, SOCK_STREAM, 0);
        struct sockaddr_in sa {};
        sa.sin_family = AF_INET;
        sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // sin_port is still 0 here, so the kernel picks the port. getsockname then writes it into
        // sa, and the UDP bind below tries that same number; if UDP has it taken, the loop starts
        // over with a new one.
        bind(t, reinterpret_cast<sockaddr*>(&sa), sizeof(sa));
        socklen_t len = sizeof(sa);
        getsockname(t, reinterpret_cast<sockaddr*>(&sa), &len);
        close(t);
        int u = socket(AF_INET, SOCK_DGRAM, 0);
        bool ok = bind(u, reinterpret_cast<sockaddr*>(&sa), sizeof(sa)) == 0;
        close(u);
        if (ok) {
            return ntohs(sa.sin_port);
        }
    }
}

// Sends one status request byte and returns the reply ("" when none came within waitMs).
inline std::string QueryStatus(int port, uint8_t request = 1, int waitMs = 2000, size_t extra = 0)
{
    int s = socket(AF_INET, SOCK_DGRAM, 0);
    struct sockaddr_in sa {};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(uint16_t(port));
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The datagram is the request byte followed by extra zero bytes: extra = 3 sends four bytes.
    std::string req(1 + extra, '\0');
    req[0] = char(request);
    sendto(s, req.data(), req.size(), 0, reinterpret_cast<sockaddr*>(&sa), sizeof(sa));
    std::string reply;
    struct pollfd p = {s, POLLIN, 0};
    // poll gives 0 on timeout and -1 on error, and both leave the reply empty. An empty datagram
    // also reads as "".
    if (poll(&p, 1, waitMs) == 1) {
        char buf[256];
        ssize_t n = recv(s, buf, sizeof(buf), 0);
        if (n > 0) {
            reply.assign(buf, size_t(n));
        }
    }
    close(s);
    return reply;
}

// Reads four bytes at offset as a big-endian signed number: 00 00 13 88 gives 5000, FF FF FF FF
// gives -1. Nothing checks the length, so the reply must hold at least offset + 4 bytes.
inline int32_t ReplyField(const std::string& reply, int offset)
{
    const auto* p = reinterpret_cast<const uint8_t*>(reply.data()) + offset;
    return int32_t(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]);
}

// Connects to the command port (from `from`, 127.0.0.1 by default), sends text and closes.
inline bool SendCommand(int port, const std::string& text, const char* from = "127.0.0.1")
{
    int s = socket(AF_INET, SOCK_STREAM, 0);
    struct sockaddr_in local {};
    local.sin_family = AF_INET;
    inet_aton(from, &local.sin_addr);
    // Binding before connect fixes the source address the server sees; the local port stays 0 for
    // the kernel to choose.
    bind(s, reinterpret_cast<sockaddr*>(&local), sizeof(local));
    struct sockaddr_in sa {};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(uint16_t(port));
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // MSG_NOSIGNAL turns a closed peer into a failed send instead of a SIGPIPE that would end the
    // test process. A short send also counts as failure, while true means only that the kernel
    // accepted the text.
    bool ok = connect(s, reinterpret_cast<sockaddr*>(&sa), sizeof(sa)) == 0 &&
              send(s, text.data(), text.size(), MSG_NOSIGNAL) == ssize_t(text.size());
    close(s);
    return ok;
}

// A system root with the fetcher's folders and a configuration at /etc/skiffd.conf.
struct FetcherRoot {
    // Declared first, so the root exists before the constructor body makes folders in it, and it
    // is destroyed last.
    wztest::ScopedSysRoot root;
    int statusPort = FreePort();
    int commandPort = FreePort();

    FetcherRoot()
    {
        for (const char* d : {"/etc", "/var/run", "/var/skiff/work", "/var/skiff/dvd", "/var/skiff/net",
                              "/var/skiff/etc", "/var/skiff/deliver", "/var/skiff/save"}) {
            SysRoot_MakeDirs(d);
        }
        WriteConfig();
    }
    // Config() ends with a newline and has a single section, so extra starts on its own line and
    // continues [OPTIONS] unless it opens another section.
    void WriteConfig(const std::string& extra = "") { wztest::WriteFile(Host("/etc/skiffd.conf"), Config() + extra); }
    std::string Config() const
    {
        return "[OPTIONS]\n"
               "MESSAGE = STDERR\n"
               "SYSINFOFILE = /var/skiff/save/sysinfo\n"
               "URLSAVEFILE = /var/skiff/save/url\n"
               "WORKDIR = /var/skiff/work/\n"
               "DVDDIR = /var/skiff/dvd/\n"
               "NETDIR = /var/skiff/net/\n"
               "ETCDIR = /var/skiff/etc/\n"
               "DELIVERDIR = /var/skiff/deliver/\n"
               "DLID_THRESHOLD = 5000\n"
               "STATUS_PORT = " +
               std::to_string(statusPort) + "\nCOMMAND_PORT = " + std::to_string(commandPort) + "\n";
    }
    std::string Host(const char* sysPath) const { return SysRoot_Path(sysPath); }
    std::string Work(const std::string& name) const { return Host("/var/skiff/work/") + name; }
};

} // namespace fetchertest
