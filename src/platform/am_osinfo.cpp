// am_osinfo.cpp -- system facts, interface addresses and routes, name servers, the DHCP client
//
// Index: [text tools] [processes] [system facts] [dhcp] [addresses] [routes] [properties]
//
// Files are read under the system root; socket requests, processes and signals go through the
// platform seam, so a simulated cabinet can answer them. The DHCP client is started with its
// arguments as separate words, never through a shell line.

// Directory entries and file status with 64-bit inode numbers (EOVERFLOW otherwise on i386).
#ifndef _FILE_OFFSET_BITS
#define _FILE_OFFSET_BITS 64
#endif

#include "platform/am_osinfo.h"

#include <arpa/inet.h>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <net/if.h>
#include <net/route.h>
#include <netinet/in.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "host/clock.h"
#include "host/sysroot.h"
#include "platform/am_misc.h"
#include "platform/internal/am_diag.h"
#include "platform/platform_io.h"

namespace {

constexpr const char* kFile = "am_osinfo.c";
constexpr int64_t kKillWaitUs = 3000000;
constexpr int64_t kStartWaitUs = 5000000;
constexpr int64_t kStartPollUs = 10000; // yields between scans of the process list
constexpr int64_t kStatusPollUs = 1000;

AmDiag g_diag;

const PlatformIo& Io() { return PlatformIo_Get(); }

std::string PidFile(const char* name) { return SysRoot_Path(std::string("/var/run/dhcpcd-") + name + ".pid"); }

bool FileExists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// Reads at most size-1 bytes of a file; false when it cannot be opened.
bool ReadText(const std::string& path, char* out, size_t size)
{
    FILE* fp = fopen(path.c_str(), "r");
    if (fp == nullptr) {
        return false;
    }
    size_t n = fread(out, 1, size - 1, fp);
    out[n] = '\0';
    fclose(fp);
    return true;
}

void CutAtNewline(char* text) { text[strcspn(text, "\r\n")] = '\0'; }

// What fits of a text (size - 1 characters at most), always ended.
void CopyCut(char* field, size_t size, const char* text) { snprintf(field, size, "%.*s", int(size - 1), text); }

void CopyText(char* field, size_t size, const char* text)
{
    CopyCut(field, size, text);
    CutAtNewline(field);
}

// Skips the whitespace at *p and the word after it; returns where the word starts.
const char* NextWord(const char** p)
{
    while (**p && isspace(static_cast<unsigned char>(**p))) {
        ++*p;
    }
    const char* start = *p;
    while (**p && !isspace(static_cast<unsigned char>(**p))) {
        ++*p;
    }
    return start;
}

// Whitespace-separated words of a line.
std::vector<std::string> Words(const char* line)
{
    std::vector<std::string> words;
    const char* p = line;
    while (*p) {
        const char* start = NextWord(&p);
        if (p > start) {
            words.emplace_back(start, p);
        }
    }
    return words;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string ReadAll(FILE* fp)
{
    std::string out;
    char buffer[512];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), fp)) > 0) {
        out.append(buffer, n);
    }
    return out;
}

std::string ReadCommand(const char* line)
{
    FILE* fp = Io().popen(line);
    if (fp == nullptr) {
        return std::string();
    }
    std::string out = ReadAll(fp);
    Io().pclose(fp);
    return out;
}

// An AF_INET datagram socket for one request set; closed by the destructor.
class InetSocket {
public:
    InetSocket() : m_fd(Io().socket(AF_INET, SOCK_DGRAM, 0)) {}
    ~InetSocket()
    {
        if (m_fd >= 0) {
            Io().close(m_fd);
        }
    }
    bool Ok() const { return m_fd >= 0; }
    int Request(unsigned long request, void* arg) { return Io().ioctl(m_fd, request, arg); }

private:
    int m_fd;
};

void PrepareIfreq(struct ifreq* ifr, const char* name)
{
    memset(ifr, 0, sizeof(*ifr));
    CopyCut(ifr->ifr_name, sizeof(ifr->ifr_name), name);
}

void SetSockaddr(struct sockaddr* sa, uint32_t address)
{
    struct sockaddr_in* in = reinterpret_cast<struct sockaddr_in*>(sa);
    memset(in, 0, sizeof(*in));
    in->sin_family = AF_INET;
    in->sin_addr.s_addr = address;
}

uint32_t GetSockaddr(const struct sockaddr* sa)
{
    return reinterpret_cast<const struct sockaddr_in*>(sa)->sin_addr.s_addr;
}

// Keeps the leading one bits of a netmask up to its first zero bit.
uint32_t CalcNetmask(uint32_t netmask)
{
    const uint32_t host = ntohl(netmask);
    uint32_t result = 0;
    for (int bit = 31; bit >= 0 && (host & (1u << bit)); --bit) {
        result |= 1u << bit;
    }
    amDiagPrint(g_diag, 1, "CalcNetmask Netmask: %08X", result);
    return htonl(result);
}

// A route entry on one interface, holding the device name it points at.
struct RouteEntry {
    struct rtentry rt;
    char device[16];

    RouteEntry(const char* name, unsigned short flags)
    {
        memset(&rt, 0, sizeof(rt));
        rt.rt_flags = flags;
        snprintf(device, sizeof(device), "%s", name);
        rt.rt_dev = device;
    }
    RouteEntry(const RouteEntry&) = delete;
    RouteEntry& operator=(const RouteEntry&) = delete;
};

int AddDefaultRoute(const char* name, uint32_t gateway, const char* function)
{
    InetSocket sock;
    RouteEntry entry(name, RTF_UP | RTF_GATEWAY);
    struct rtentry& rt = entry.rt;
    SetSockaddr(&rt.rt_dst, 0);
    SetSockaddr(&rt.rt_genmask, 0);
    SetSockaddr(&rt.rt_gateway, gateway);
    if (!sock.Ok() || sock.Request(SIOCADDRT, &rt) < 0) {
        amDiagPrint(g_diag, 1, "%s:%s: failed ioctl errno %d", kFile, function, errno);
        return -1;
    }
    return 0;
}

// Polls the DHCP status every millisecond until the client is gone, at most 3 s.
bool WaitDhcpGone(int nic, const char* name)
{
    bool gone = amPollUntil([nic] { return amOsinfoGetDhcpStatusNic(nic, nullptr) == -1; }, kKillWaitUs, kStatusPollUs);
    if (!gone) {
        amDiagPrint(g_diag, 1, "%s: DHCP client kill failed", name);
    }
    return gone;
}

int RunDhcpcd(std::initializer_list<const char*> args, int background)
{
    std::vector<const char*> argv = {"dhcpcd"};
    argv.insert(argv.end(), args.begin(), args.end());
    argv.push_back(nullptr);
    return Io().run(argv.data(), background);
}

// What grep prints: the lines holding a pattern, one after another, within AM_OSINFO_TEXT.
class GrepOutput {
public:
    GrepOutput(const char* pattern, char* destination, const char* function)
        : m_pattern(pattern), m_destination(destination), m_function(function)
    {
        if (m_destination) {
            m_destination[0] = '\0';
        }
    }
    // Takes one line (its newline included); false when the output would overflow.
    bool Take(const char* line, size_t len)
    {
        if (strstr(line, m_pattern) == nullptr) {
            return true;
        }
        m_found = true;
        if (m_destination) {
            if (m_used + len >= AM_OSINFO_TEXT) {
                amDiagPrint(g_diag, 1, "%s:%s: Err output overflow", kFile, m_function);
                return false;
            }
            memcpy(m_destination + m_used, line, len + 1);
            m_used += len;
        }
        return true;
    }
    // 0 when a line matched, else 1.
    int Result() const { return m_found ? 0 : 1; }

private:
    const char* m_pattern;
    char* m_destination;
    const char* m_function;
    size_t m_used = 0;
    bool m_found = false;
};

uint32_t ParseHex(const std::string& word) { return uint32_t(strtoul(word.c_str(), nullptr, 16)); }

// The routes of /proc/net/route that belong to an interface.
struct Route {
    uint32_t destination, gateway, flags, mask;
};

bool ReadRoutes(const char* name, std::vector<Route>* routes)
{
    std::vector<char> table(10240);
    if (getRoutingTablesString(table.data(), table.size()) != 0) {
        return false;
    }
    for (const std::string& line : Lines(table.data())) {
        std::vector<std::string> w = Words(line.c_str()); // tabs read as spaces
        if (w.size() < 8 || w[0] != name) {
            continue;
        }
        routes->push_back(Route{ParseHex(w[1]), ParseHex(w[2]), ParseHex(w[3]), ParseHex(w[7])});
    }
    return true;
}

int DelAllRouteNic(const char* name)
{
    const char* fn = "DelAllRouteNic";
    std::vector<Route> routes;
    if (!ReadRoutes(name, &routes)) {
        amDiagPrint(g_diag, 1, "%s:%s: failed getRoutingTablesString", kFile, fn);
        return -1;
    }
    std::vector<Route> doomed;
    for (const Route& r : routes) {
        if ((r.flags & RTF_UP) && ((r.destination != 0 ? r.mask : r.gateway) != 0)) {
            doomed.push_back(r);
        }
    }
    if (doomed.empty()) {
        amDiagPrint(g_diag, 1, "%s:%s: failed count=0", kFile, fn);
        return -1;
    }
    InetSocket sock;
    if (!sock.Ok()) {
        amDiagPrint(g_diag, 1, "%s:%s: failed socket", kFile, fn);
        return -1;
    }
    for (const Route& r : doomed) {
        RouteEntry entry(name, RTF_UP);
        struct rtentry& rt = entry.rt;
        if (r.destination != 0) {
            fprintf(stderr, "%s:%s: destination %08X netmask %08X\n", kFile, fn, r.destination, r.mask);
            SetSockaddr(&rt.rt_dst, r.destination);
            SetSockaddr(&rt.rt_genmask, r.mask);
        } else {
            fprintf(stderr, "%s:%s: destination default gateway %08X\n", kFile, fn, r.gateway);
            SetSockaddr(&rt.rt_dst, 0);
        }
        if (sock.Request(SIOCDELRT, &rt) < 0) {
            amDiagPrint(g_diag, 1, "%s:%s: failed ioctl errno %d", kFile, fn, errno);
            return -1;
        }
    }
    return 0;
}

// One address of an interface (SIOCGIFADDR, SIOCGIFNETMASK); `whenDown` while it is not up.
int QueryAddress(const char* name, const char* fn, unsigned long request, uint32_t whenDown, uint32_t* out)
{
    InetSocket sock;
    if (!sock.Ok()) {
        amDiagPrint(g_diag, 1, "%s:%s: failed socket", kFile, fn);
        return -1;
    }
    struct ifreq ifr;
    PrepareIfreq(&ifr, name);
    if (sock.Request(SIOCGIFFLAGS, &ifr) < 0) {
        amDiagPrint(g_diag, 1, "%s:%s: failed ioctl errno %d", kFile, fn, errno);
        return -1;
    }
    if (!(ifr.ifr_flags & IFF_UP)) {
        *out = whenDown;
        return 0;
    }
    PrepareIfreq(&ifr, name);
    if (sock.Request(request, &ifr) < 0) {
        amDiagPrint(g_diag, 1, "%s:%s: failed ioctl errno %d", kFile, fn, errno);
        return -1;
    }
    *out = GetSockaddr(&ifr.ifr_addr); // every address request answers in the same union member
    return 0;
}

int GetNetmaskNic(const char* name, uint32_t* netmask)
{
    return QueryAddress(name, "GetNetmaskNic", SIOCGIFNETMASK, 0, netmask);
}

// The interface's name; logs for `fn` and gives false for a nic other than 0 and 1.
bool NicName(int nic, char name[16], const char* fn)
{
    if (NetworkInterfaceName(nic, name) != 0) {
        amDiagPrint(g_diag, 1, "%s:%s: failed NetworkInterfaceName", kFile, fn);
        return false;
    }
    return true;
}

// Ends a running client (status 0) by releasing its lease; -1 for a status other than 0 and -1.
int ReleaseDhcpLease(int nic, const char* name, int status)
{
    if (status == 0) {
        RunDhcpcd({"-k", name}, 0);
        WaitDhcpGone(nic, name);
    } else if (status != -1) {
        amDiagPrint(g_diag, 1, "%s: non-defined status code", name);
        return -1;
    }
    return 0;
}

} // namespace

// ---- [text tools] ----

int awk(int n, const char* text, char* destination)
{
    if (n <= 0 || text == nullptr || *text == '\0' || destination == nullptr) {
        return 1;
    }
    const char* p = text;
    for (int field = 1;; ++field) {
        const char* start = NextWord(&p);
        if (p == start || *p == '\0') {
            return 1; // a field counts only when whitespace follows it
        }
        if (field == n) {
            const size_t len = size_t(p - start);
            if (len > 510) {
                amDiagPrint(g_diag, 1, "%s:%s: output overflow", kFile, "awk");
                return 3;
            }
            memcpy(destination, start, len);
            destination[len] = '\0';
            return 0;
        }
    }
}

int grepFile(const char* pattern, FILE* file, char* destination)
{
    if (file == nullptr) {
        return 2;
    }
    GrepOutput out(pattern, destination, "grepFile");
    char line[512];
    while (fgets(line, sizeof(line), file)) {
        const size_t len = strlen(line);
        if (len == sizeof(line) - 1 && line[len - 1] != '\n' && !feof(file)) {
            amDiagPrint(g_diag, 1, "%s:%s: Err too long line %s", kFile, "grepFile", line);
            return 3;
        }
        if (!out.Take(line, len)) {
            return 3;
        }
    }
    return out.Result();
}

int grep(const char* pattern, const char* text, char* destination)
{
    if (text == nullptr) {
        return 2;
    }
    GrepOutput out(pattern, destination, "grep");
    for (const char* p = text; *p;) {
        const char* end = strchr(p, '\n');
        const size_t len = end ? size_t(end - p) + 1 : strlen(p);
        if (len > 510) {
            amDiagPrint(g_diag, 1, "%s:%s: Err too long line %s", kFile, "grep", p);
            return 3;
        }
        std::string line(p, len);
        p += len;
        if (!out.Take(line.c_str(), len)) {
            return 3;
        }
    }
    return out.Result();
}

int NetworkInterfaceName(int index, char destination[16])
{
    if (destination == nullptr) {
        amDiagPrint(g_diag, 1, "%s: Arg Error.", "NetworkInterfaceName");
        return -1;
    }
    memset(destination, 0, 16);
    if (index != 0 && index != 1) {
        return -1;
    }
    snprintf(destination, 16, "eth%d", index);
    return 0;
}

// ---- [processes] ----

int amOsinfoFindProcesses(const char* pattern, char* destination)
{
    if (pattern == nullptr || destination == nullptr) {
        return 1;
    }
    destination[0] = '\0';
    const std::string proc = SysRoot_Path("/proc");
    DIR* dir = opendir(proc.c_str());
    if (dir == nullptr) {
        return 1;
    }
    int result = 1;
    size_t used = 0;
    while (struct dirent* e = readdir(dir)) {
        const char* name = e->d_name;
        if (*name == '\0' || strspn(name, "0123456789") != strlen(name)) {
            continue;
        }
        struct stat st;
        const std::string path = proc + "/" + name;
        if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
            continue;
        }
        FILE* fp = fopen((path + "/cmdline").c_str(), "r");
        if (fp == nullptr) {
            continue;
        }
        char cmdline[512];
        size_t n = fread(cmdline, 1, sizeof(cmdline) - 1, fp);
        fclose(fp);
        for (size_t i = 0; i < n; ++i) {
            if (cmdline[i] == '\0') {
                cmdline[i] = ' ';
            }
        }
        cmdline[n] = '\0';
        if (strstr(cmdline, pattern) == nullptr) {
            continue;
        }
        result = 0;
        char line[600];
        int len = snprintf(line, sizeof(line), "%s %s\n", name, cmdline);
        if (len > 0 && used + size_t(len) < AM_OSINFO_TEXT) {
            memcpy(destination + used, line, size_t(len) + 1);
            used += size_t(len);
        }
    }
    closedir(dir);
    return result;
}

// ---- [system facts] ----

int amOsinfoGetCpuType()
{
    FILE* fp = fopen(SysRoot_Path("/proc/cpuinfo").c_str(), "r");
    if (fp == nullptr) {
        return -1;
    }
    char line[AM_OSINFO_TEXT];
    int rc = grepFile("model name", fp, line);
    fclose(fp);
    if (rc != 0) {
        return -1;
    }
    if (strstr(line, "Pentium(R) 4")) {
        return 1;
    }
    return strstr(line, "Celeron(R)") ? 2 : 0;
}

namespace {

// The word a "grep -nA 1 <marker> | awk '{print $6}'" pipeline prints for the line after the marker.
std::string GpuId(const std::string& pciListing)
{
    std::vector<std::string> lines = Lines(pciListing);
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].find("Bus  1, device   0, function  0:") != std::string::npos) {
            std::string numbered = std::to_string(i + 2) + "-" + lines[i + 1];
            std::vector<std::string> w = Words(numbered.c_str());
            return w.size() >= 6 ? w[5] : std::string();
        }
    }
    return std::string();
}

// The third '%'-separated field of the matching lines, as "grep <pattern> | cut -d% -f3" prints them.
std::string AudioName(const std::string& lspci, const char* pattern)
{
    std::string out;
    for (const std::string& line : Lines(lspci)) {
        if (line.find(pattern) == std::string::npos) {
            continue;
        }
        if (line.find('%') == std::string::npos) {
            out += line + "\n";
            continue;
        }
        size_t start = 0;
        for (int field = 1; field < 3 && start != std::string::npos; ++field) {
            start = line.find('%', start);
            start = start == std::string::npos ? start : start + 1;
        }
        out += (start == std::string::npos ? std::string() : line.substr(start, line.find('%', start) - start)) + "\n";
    }
    return out.substr(0, 64);
}

} // namespace

int amOsinfoGetSystemInfo(amOsinfoSystemInfo* info)
{
    if (info == nullptr) {
        return 0;
    }
    memset(info, 0, sizeof(*info));
    char text[AM_OSINFO_TEXT];
    if (ReadText(SysRoot_Path("/proc/sys/kernel/osrelease"), text, 17)) {
        CopyText(info->kernelRelease, sizeof(info->kernelRelease), text);
    }
    FILE* fp = fopen(SysRoot_Path("/proc/meminfo").c_str(), "r");
    if (fp == nullptr) {
        return 0;
    }
    char line[AM_OSINFO_TEXT], word[AM_OSINFO_TEXT];
    if (grepFile("MemTotal", fp, line) == 0 && awk(2, line, word) == 0) {
        info->memoryMiB = int32_t(atol(word) / 1024);
    }
    fclose(fp);

    std::string listing;
    if (FILE* pci = fopen(SysRoot_Path("/proc/pci").c_str(), "r")) {
        listing = ReadAll(pci);
        fclose(pci);
    }
    CopyText(info->gpuId, sizeof(info->gpuId), GpuId(listing).c_str());

    if (FILE* nv = fopen(SysRoot_Path("/proc/driver/nvidia/cards/0").c_str(), "r")) {
        if (grepFile("Video BIOS:", nv, line) == 0) {
            const char* tab = strchr(line, '\t');
            if (tab && tab[1] != '\0') {
                CopyText(info->videoBios, sizeof(info->videoBios), tab + 2);
            }
        }
        fclose(nv);
    }

    const std::string lspci = ReadCommand("lspci");
    std::string audio = AudioName(lspci, "Multimedia audio controller: %Creative");
    if (audio.size() < 10) {
        audio = AudioName(lspci, "Multimedia audio controller:");
    }
    CopyText(info->audioName, sizeof(info->audioName), audio.c_str());

    if (ReadText(SysRoot_Path("/proc/ide/hdb/capacity"), text, sizeof(text))) {
        info->diskMiB = int32_t(atoll(text) / 2048);
    }
    if (ReadText(SysRoot_Path("/proc/ide/hdb/model"), text, 65)) {
        CopyText(info->diskModel, sizeof(info->diskModel), text);
    }
    if (ReadText(SysRoot_Path("/boot/version"), text, 9)) {
        const uint32_t v = uint32_t(strtoul(text, nullptr, 16));
        info->bootMajor = uint8_t(v >> 24);
        info->bootMinor = uint8_t((v >> 16) & 0xFF);
        info->bootBuild = uint16_t(v & 0xFFFF);
        snprintf(info->versionText, sizeof(info->versionText), "%X.%02X(BUILD %04X)", info->bootMajor, info->bootMinor,
                 info->bootBuild);
    }

    bool baseBoard = false;
    if (lspci.find("MPC8272") != std::string::npos) {
        FILE* modules = fopen(SysRoot_Path("/proc/modules").c_str(), "r");
        baseBoard = modules && grepFile("basebd", modules, nullptr) == 0;
        if (modules) {
            fclose(modules);
        }
    }
    if (baseBoard) {
        char board[64];
        CopyText(info->baseBoardText, sizeof(info->baseBoardText),
                 amMiscGetBaseBoardText(board) == 0 ? board : "Unknown");
        CopyText(info->baseBoardVersionText, sizeof(info->baseBoardVersionText),
                 amMiscGetBaseBoardVersionText(board) == 0 ? board : "Unknown");
        uint32_t status = 0;
        if (amMiscGetBaseBoardStatus(&status) == 0) {
            info->baseBoardStatus = status;
        }
    } else {
        CopyText(info->baseBoardVersionText, sizeof(info->baseBoardVersionText), "-.--");
    }
    return 1;
}

// ---- [dhcp] ----

int amOsinfoGetDhcpStatusNic(int nic, int32_t* pid)
{
    char name[16];
    if (!NicName(nic, name, "amOsinfoGetDhcpStatusNic")) {
        return -1;
    }
    char list[AM_OSINFO_TEXT];
    int32_t id = 0;
    bool running = false;
    if (amOsinfoFindProcesses(name, list) == 0) {
        for (const std::string& line : Lines(list)) {
            if (line.find("dhcpcd-bin") != std::string::npos) {
                running = true;
                id = int32_t(atol(line.c_str()));
                break;
            }
        }
    }
    const std::string pidFile = PidFile(name);
    const bool hasPidFile = FileExists(pidFile);
    if (hasPidFile) {
        char text[64] = {};
        if (ReadText(pidFile, text, sizeof(text))) {
            id = int32_t(atol(text));
        }
    }
    if (pid) {
        *pid = id;
    }
    if (!running) {
        return -1;
    }
    return hasPidFile ? 0 : -2;
}

int amOsinfoExecDhcpNic(int nic)
{
    char name[16];
    if (!NicName(nic, name, "amOsinfoExecDhcpNic")) {
        return -1;
    }
    int rc = nic == 0 ? RunDhcpcd({name}, 1) : RunDhcpcd({"-R", name}, 1);
    if (rc < 0) {
        amDiagPrint(g_diag, 1, "%s: fork error.", "amOsinfoExecDhcpNic");
        return -1;
    }
    bool started = amPollUntil(
        [nic] {
            int status = amOsinfoGetDhcpStatusNic(nic, nullptr);
            return status == 0 || status == -2;
        },
        kStartWaitUs, kStartPollUs);
    if (!started) {
        amDiagPrint(g_diag, 1, "%s: DHCP client start timed out.", "amOsinfoExecDhcpNic");
        return -1;
    }
    return 0;
}

int amOsinfoStopDhcp()
{
    char list[AM_OSINFO_TEXT];
    int rc = amOsinfoFindProcesses("dhcpcd", list);
    if (rc != 0) {
        return rc;
    }
    std::vector<std::string> lines = Lines(list);
    bool mentions = false;
    for (const std::string& line : lines) {
        mentions = mentions || line.find("eth0") != std::string::npos;
    }
    if (!mentions) {
        return 1;
    }
    if (!FileExists(PidFile("eth0"))) {
        for (const std::string& line : lines) {
            if (line.find("dhcpcd-bin") != std::string::npos) {
                int pid = atoi(line.c_str());
                return pid > 0 ? Io().kill(pid, SIGTERM) : -1;
            }
        }
        return -1;
    }
    RunDhcpcd({"-k", "eth0"}, 0);
    Clock_SleepMicro(2000000);
    return 0;
}

int amOsinfoGetParamByDhcpNic(int nic, int restart)
{
    char name[16];
    if (!NicName(nic, name, "amOsinfoGetParamByDhcpNic")) {
        return -1;
    }
    if (restart >= 2) {
        return -2;
    }
    const int status = amOsinfoGetDhcpStatusNic(nic, nullptr);
    if (status == -2) {
        return -2; // negotiation under way
    }
    if (status == 0 && !restart) {
        return 0;
    }
    if (ReleaseDhcpLease(nic, name, status) != 0) {
        return -1;
    }
    SetIpAddressNic(nic, htonl(AM_OSINFO_NO_ADDRESS_HOST), inet_addr("255.255.255.0"));
    AddDefaultRoute(name, htonl(AM_OSINFO_NO_ADDRESS_HOST), "SetDefaultRouteNic");
    return amOsinfoExecDhcpNic(nic) != 0 ? -1 : -2;
}

// ---- [addresses] ----

int GetIpAddressNic(int nic, uint32_t* address)
{
    const char* fn = "GetIpAddressNic";
    char name[16];
    if (NetworkInterfaceName(nic, name) != 0 || address == nullptr) {
        amDiagPrint(g_diag, 1, "%s:%s: failed NetworkInterfaceName", kFile, fn);
        return -1;
    }
    return QueryAddress(name, fn, SIOCGIFADDR, htonl(AM_OSINFO_NO_ADDRESS_HOST), address);
}

int SetIpAddressNic(int nic, uint32_t address, uint32_t netmask)
{
    const char* fn = "SetIpAddressNic";
    char name[16];
    if (!NicName(nic, name, fn)) {
        return -1;
    }
    InetSocket sock;
    if (!sock.Ok()) {
        amDiagPrint(g_diag, 1, "%s:%s: failed socket", kFile, fn);
        return -1;
    }
    struct ifreq ifr;
    auto fail = [&](const char* what) {
        amDiagPrint(g_diag, 1, "%s:%s: failed ioctl(%s) errno %d", kFile, fn, what, errno);
        return -1;
    };
    auto setFlags = [&](bool up) {
        PrepareIfreq(&ifr, name);
        if (sock.Request(SIOCGIFFLAGS, &ifr) < 0) {
            return fail("getflags");
        }
        ifr.ifr_flags = short(up ? (ifr.ifr_flags | IFF_UP | IFF_RUNNING) : (ifr.ifr_flags & ~IFF_UP));
        return sock.Request(SIOCSIFFLAGS, &ifr) < 0 ? fail("setflags") : 0;
    };
    if (setFlags(false) != 0) {
        return -1;
    }
    PrepareIfreq(&ifr, name);
    SetSockaddr(&ifr.ifr_addr, address);
    if (sock.Request(SIOCSIFADDR, &ifr) < 0) {
        return fail("set ip");
    }
    const uint32_t mask = CalcNetmask(netmask);
    PrepareIfreq(&ifr, name);
    SetSockaddr(&ifr.ifr_netmask, mask);
    if (sock.Request(SIOCSIFNETMASK, &ifr) < 0) {
        return fail("set netmask");
    }
    PrepareIfreq(&ifr, name);
    SetSockaddr(&ifr.ifr_broadaddr, address | ~mask);
    if (sock.Request(SIOCSIFBRDADDR, &ifr) < 0) {
        return fail("set netmask");
    }
    return setFlags(true);
}

// ---- [routes] ----

int getRoutingTablesString(char* destination, size_t size)
{
    if (destination == nullptr || size == 0) {
        return -1;
    }
    if (!ReadText(SysRoot_Path("/proc/net/route"), destination, size)) {
        amDiagPrint(g_diag, 1, "%s:%s: failed fopen", kFile, "getRoutingTablesString");
        return -1;
    }
    return 0;
}

// ---- [properties] ----

namespace {

// The address change of both modify functions; the name-server file is dropped unless the caller
// replaces it right after (removing it first would leave none after a power cut).
int ModifyAddress(int nic, uint32_t address, uint32_t netmask, bool replacingNameServers)
{
    char name[16];
    if (!NicName(nic, name, "amOsinfoModifyNetworkAdrNic")) {
        return -1;
    }
    int32_t pid = 0;
    const int status = amOsinfoGetDhcpStatusNic(nic, &pid);
    if (status == -2) {
        int rc = pid > 0 ? Io().kill(pid, SIGTERM) : -1;
        if (rc != 0) {
            amDiagPrint(g_diag, 1, "%s: kill %d returns %d?", name, int(pid), rc);
        }
        WaitDhcpGone(nic, name);
    } else if (ReleaseDhcpLease(nic, name, status) != 0) {
        return -1;
    }
    if (DelAllRouteNic(name) != 0) {
        amDiagPrint(g_diag, 1, "%s: delete all route table error.", name);
    }
    if (nic == 0 && !replacingNameServers) {
        unlink(SysRoot_Path("/etc/resolv.conf").c_str());
    }
    if (SetIpAddressNic(nic, address, netmask) != 0) {
        amDiagPrint(g_diag, 1, "%s: set ip address error.", name);
    }
    return 0;
}

} // namespace

int amOsinfoModifyNetworkAdrNic(int nic, uint32_t address, uint32_t netmask)
{
    return ModifyAddress(nic, address, netmask, false);
}

int amOsinfoModifyNetworkPropertyNic(int nic, const amOsinfoNetworkProperty* property)
{
    if (property == nullptr) {
        return -2;
    }
    if (ModifyAddress(nic, property->address, property->netmask, true) != 0) {
        return -1;
    }
    char name[16];
    NetworkInterfaceName(nic, name);
    if (property->gateway != 0) {
        AddDefaultRoute(name, property->gateway, "SetDefaultGatewayNic");
    }
    if (nic == 1) {
        return 0;
    }
    // Replaced whole (temporary file, sync, rename): the old name servers stay until the new
    // ones are on the disk, and a failed write is reported.
    std::string conf;
    for (uint32_t dns : {property->dns1, property->dns2}) {
        if (dns != 0) {
            const uint8_t* b = reinterpret_cast<const uint8_t*>(&dns);
            char line[40];
            snprintf(line, sizeof(line), "nameserver %d.%d.%d.%d\n", b[0], b[1], b[2], b[3]);
            conf += line;
        }
    }
    const int written = SysRoot_WriteFileAtomic("/etc/resolv.conf", conf.data(), conf.size());
    if (written != 0) {
        amDiagPrint(g_diag, 1, written == 1 ? "%s: fopen failed. (fpConf)" : "%s: write failed. (fpConf)", name);
        return -1;
    }
    return 0;
}

int amOsinfoGetNetworkPropertyNicEx(int nic, amOsinfoNetworkPropertyEx* record)
{
    const char* fn = "amOsinfoGetNetworkPropertyNicEx";
    if (record == nullptr) {
        return -2;
    }
    char name[16];
    if (!NicName(nic, name, fn)) {
        return -1;
    }
    amOsinfoNetworkProperty& p = record->property;
    memset(&p, 0, sizeof(p));
    const int status = amOsinfoGetDhcpStatusNic(nic, nullptr);
    p.flags = status != -1 ? 1 : 0;
    if (status != -2 && GetIpAddressNic(nic, &p.address) != 0) {
        amDiagPrint(g_diag, 1, "%s:%s: failed GetIpAddress()", kFile, fn);
        return -1;
    }
    if (GetNetmaskNic(name, &p.netmask) != 0) {
        amDiagPrint(g_diag, 1, "%s:%s: failed GetNetmaskNic()", kFile, fn);
        return -1;
    }
    std::vector<Route> routes;
    ReadRoutes(name, &routes);
    for (const Route& r : routes) {
        if (r.destination == 0 && (r.flags & (RTF_UP | RTF_GATEWAY))) {
            p.gateway = r.gateway;
            break;
        }
    }
    if (p.gateway == 0) {
        amDiagPrint(g_diag, 1, "%s:%s: Maybe DefaultGateway = 0.0.0.0", kFile, fn);
    }
    if (nic != 0) {
        return 0;
    }
    FILE* fp = fopen(SysRoot_Path("/etc/resolv.conf").c_str(), "r");
    if (fp == nullptr) {
        return 0;
    }
    char lines[AM_OSINFO_TEXT];
    const bool found = grepFile("nameserver", fp, lines) == 0;
    fclose(fp);
    if (!found) {
        return 0;
    }
    std::vector<std::string> servers = Lines(lines);
    struct in_addr in;
    std::vector<std::string> w = Words(servers[0].c_str());
    if (w.size() >= 2 && inet_aton(w[1].c_str(), &in)) {
        p.dns1 = in.s_addr;
    } else {
        amDiagPrint(g_diag, 1, "%s:%s: invalid primary dns address", kFile, fn);
    }
    if (servers.size() >= 2) {
        w = Words(servers[1].c_str());
        if (w.size() < 2 || !inet_aton(w[1].c_str(), &in)) {
            amDiagPrint(g_diag, 1, "%s:%s: invalid secondary dns address", kFile, fn);
            return -1;
        }
        p.dns2 = in.s_addr == p.dns1 ? 0 : in.s_addr;
    }
    return 0;
}

int amOsinfoGetNetworkPropertyNic(int nic, amOsinfoNetworkProperty* property)
{
    if (property == nullptr) {
        return -1;
    }
    amOsinfoNetworkPropertyEx record;
    if (amOsinfoGetNetworkPropertyNicEx(nic, &record) != 0) {
        return -1;
    }
    *property = record.property;
    if (!(property->flags & 1)) {
        return -1; // statically configured
    }
    return property->address != 0 ? 0 : -2;
}

int amOsinfoExecDhcp() { return amOsinfoExecDhcpNic(0); }
int amOsinfoExecDhcpEx(const void* argument) { return argument ? amOsinfoExecDhcpNic(0) : -2; }
int amOsinfoGetDhcpStatus() { return amOsinfoGetDhcpStatusNic(0, nullptr); }
int amOsinfoGetDhcpStatusEx(int32_t* pid) { return amOsinfoGetDhcpStatusNic(0, pid); }
int amOsinfoGetParamByDhcp(int restart) { return amOsinfoGetParamByDhcpNic(0, restart); }
int amOsinfoModifyNetworkAdr(uint32_t address, uint32_t netmask)
{
    return amOsinfoModifyNetworkAdrNic(0, address, netmask);
}
int amOsinfoModifyNetworkProperty(const amOsinfoNetworkProperty* property)
{
    return amOsinfoModifyNetworkPropertyNic(0, property);
}
int amOsinfoGetNetworkProperty(amOsinfoNetworkProperty* property) { return amOsinfoGetNetworkPropertyNic(0, property); }
int amOsinfoGetNetworkPropertyEx(amOsinfoNetworkPropertyEx* record)
{
    return amOsinfoGetNetworkPropertyNicEx(0, record);
}
