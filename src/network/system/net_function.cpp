// net_function.cpp -- thin wrappers over the system's socket, interface and directory calls
#include "network/system/net_function.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "host/sysroot.h"
#include "network/system/net_logging.h"

namespace {
// Wraps the system's host lookup, interface queries and directory reading. The two interface
// queries share one helper that opens a datagram socket just for its ioctl, while the directory
// listing filters entry names before appending them to a bounded name array. Host name and address
// text come back in static buffers, so a later call to the same function overwrites the earlier
// result, and threads share it.
const char kSrc[] = "network/system/net_function.cpp";

// Fills an interface request for the name; the socket, or -1 after logging.
// One interface ioctl on a socket of its own; false when the socket or (logged only when asked)
// the call fails.
bool IfRequest(const char* interface, unsigned long request, struct ifreq* req, bool logFailure)
{
    // Zeroing the request and copying at most 15 bytes keeps the 16-byte ifr_name terminated. A
    // longer interface name is cut.
    memset(req, 0, sizeof(*req));
    strncpy(req->ifr_name, interface, 15);
    int s = socket(AF_INET, SOCK_DGRAM, 0);
    if (s < 0) {
        NET_SYSERR(kSrc, errno);
        return false;
    }
    bool ok = ioctl(s, request, req) == 0;
    // Logged before close, which may change errno.
    if (!ok && logFailure) {
        NET_SYSERR(kSrc, errno);
    }
    close(s);
    return ok;
}

// The suffix's first occurrence ends the name (so "a.gz.gz" does not end in ".gz" here).
bool EndsWithFirst(const char* name, const char* suffix)
{
    // With ".gz", "b.gz" matches at index 1 and the byte three further on is the terminator, so it
    // passes. An empty suffix matches at index 0, so no directory entry would pass.
    const char* at = strstr(name, suffix);
    return at != nullptr && at[strlen(suffix)] == '\0';
}
} // namespace

// A zero or negative capacity is kept as 0, so Add refuses the first name without touching the
// array.
CNetNameArray::CNetNameArray(int capacity)
    : CNetArray<char[NAME_SIZE]>(capacity), m_iCapacity(capacity > 0 ? capacity : 0), m_iCount(0)
{
}

int CNetNameArray::Add(const char* name)
{
    if (m_iCount >= m_iCapacity) {
        return 0;
    }
    // The precision also bounds how much of name is read: 200 characters are stored as 127 and a
    // terminator.
    snprintf(m_pArray[m_iCount], NAME_SIZE, "%.*s", NAME_SIZE - 1, name);
    m_iCount++;
    return 1;
}

const char* CNetNameArray::Get(int i) const { return (i >= 0 && i < m_iCount) ? m_pArray[i] : nullptr; }

char** NetGetHostByName(const char* name, struct hostent* host, char* buffer, int bufferSize, int* err)
{
    struct hostent* result = nullptr;
    int herr = 0;
    int rc = gethostbyname_r(name, host, buffer, size_t(bufferSize), &result, &herr);
    if (err) {
        *err = herr;
    }
    // A failed lookup can leave rc at 0 with a null result, so both are tested. The returned list
    // points into host and buffer, which must outlive its use.
    if (rc != 0 || result == nullptr) {
        return nullptr;
    }
    return result->h_addr_list;
}

const char* NetGetHostName()
{
    static char name[256];
    if (gethostname(name, sizeof(name)) != 0) {
        NET_SYSERR(kSrc, errno);
        strcpy(name, "127.0.0.1");
    }
    // gethostname need not terminate a name that fills the buffer.
    name[sizeof(name) - 1] = '\0';
    return name;
}

const char* NetGetNameInfo(const struct sockaddr_in* address)
{
    static char host[256];
    int rc = getnameinfo(reinterpret_cast<const struct sockaddr*>(address), sizeof(*address), host, sizeof(host),
                         nullptr, 0, 0);
    if (rc != 0) {
        NetLogPrint("Error: %s(%d): %s", kSrc, __LINE__, gai_strerror(rc));
        NetLogFlush();
        return nullptr;
    }
    return host;
}

in_addr_t NetGetSockAddr(int socket)
{
    struct sockaddr_in addr;
    socklen_t len = sizeof(addr);
    memset(&addr, 0, sizeof(addr));
    if (getsockname(socket, reinterpret_cast<struct sockaddr*>(&addr), &len) != 0) {
        NET_SYSERR(kSrc, errno);
        return 0;
    }
    // A socket not bound to a particular address also gives 0, without a log line.
    return addr.sin_addr.s_addr;
}

int NetGetHwAddr(const char* interface, uint8_t out[6])
{
    struct ifreq req;
    if (!IfRequest(interface, SIOCGIFHWADDR, &req, true)) {
        return 0;
    }
    memcpy(out, req.ifr_hwaddr.sa_data, 6);
    return 1;
}

int NetGetIfAddr(const char* interface, uint8_t out[4])
{
    struct ifreq req;
    // Unlike the hardware-address query, a failing ioctl is not logged here; out keeps its old
    // bytes.
    if (!IfRequest(interface, SIOCGIFADDR, &req, false)) {
        return 0;
    }
    const struct sockaddr_in* in = reinterpret_cast<const struct sockaddr_in*>(&req.ifr_addr);
    memcpy(out, &in->sin_addr.s_addr, 4);
    return 1;
}

int NetListDirectory(CNetNameArray* holder, const char* directory, const char* suffix)
{
    DIR* dir = opendir(SysRoot_Path(directory).c_str());
    if (dir == nullptr) {
        return 1;
    }
    int result = 1;
    // The 64-bit entry: a large inode number must not end the listing early.
    while (struct dirent64* e = readdir64(dir)) {
        // Filtering comes before Add, so a holder of 2 with exactly two matching names still
        // returns 1, whatever else the directory contains.
        if (suffix != nullptr && !EndsWithFirst(e->d_name, suffix)) {
            continue;
        }
        if (!holder->Add(e->d_name)) {
            result = 0;
            break;
        }
    }
    closedir(dir);
    return result;
}
