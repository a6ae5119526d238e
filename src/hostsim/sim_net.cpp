// sim_net.cpp -- the simulated network stack (eth0, eth1, routes) and the stand-in DHCP client
//
// Interface requests come in on sockets of the seam; the routing table is kept here and written
// out as /proc/net/route under the system root whenever it changes. "dhcpcd <if>" (or
// "dhcpcd -R <if>") starts a stand-in client: a process entry /proc/<pid>/cmdline "dhcpcd-bin <if>";
// once it takes its lease it writes /var/run/dhcpcd-<if>.pid and configures the interface.
// "dhcpcd -k <if>" and SIGTERM end it.
#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <net/if.h>
#include <net/route.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "host/sysroot.h"
#include "hostsim/internal/sim.h"

namespace hostsim {
namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

int Fail(int error)
{
    errno = error;
    return -1;
}

// Addresses stay in network byte order throughout, here and in the tables, so none of the code
// converts them.
uint32_t AddressOf(const struct sockaddr& sa)
{
    return reinterpret_cast<const struct sockaddr_in&>(sa).sin_addr.s_addr;
}

void PutAddress(struct sockaddr* sa, uint32_t address)
{
    struct sockaddr_in* in = reinterpret_cast<struct sockaddr_in*>(sa);
    memset(in, 0, sizeof(*in));
    in->sin_family = AF_INET;
    in->sin_addr.s_addr = address;
}

std::string ProcDir(int pid) { return "/proc/" + std::to_string(pid); }
std::string PidFile(const std::string& iface) { return "/var/run/dhcpcd-" + iface + ".pid"; }

void AddRouteEntry(const Route& r) { S().routes.push_back(r); }

void RemoveRoutesOf(const std::string& iface)
{
    auto& routes = S().routes;
    // Going backwards, an erase shifts only entries that have already been visited.
    for (size_t i = routes.size(); i-- > 0;) {
        if (routes[i].iface == iface) {
            routes.erase(routes.begin() + long(i));
        }
    }
}

// The client on an interface takes its lease: pid file, address, default route, name servers.
void Grant(const std::string& iface)
{
    auto it = S().dhcpPid.find(iface);
    if (it == S().dhcpPid.end()) {
        return;
    }
    // The pid file is written here and not when the client starts, so a client still waiting for
    // its lease has none.
    WriteSysFile(PidFile(iface).c_str(), std::to_string(it->second) + "\n");
    const HostSimLease& l = S().lease;
    HostSimInterface& i = S().ifaces[iface];
    i.up = true;
    i.address = l.address;
    i.netmask = l.netmask;
    i.broadcast = l.address | ~l.netmask;
    // Old routes go first, so a repeated lease does not pile up duplicates.
    RemoveRoutesOf(iface);
    AddRouteEntry(Route{iface, l.address & l.netmask, 0, l.netmask, RTF_UP});
    // A lease without a gateway leaves the interface with its connected route alone.
    if (l.gateway) {
        AddRouteEntry(Route{iface, 0, l.gateway, 0, RTF_UP | RTF_GATEWAY});
    }
    // Name servers are taken from the lease of eth0; one granted on eth1 leaves the file as it is.
    // A zero address is skipped.
    if (iface == "eth0") {
        std::string conf;
        for (uint32_t dns : {l.dns1, l.dns2}) {
            if (dns) {
                struct in_addr in = {dns};
                conf += std::string("nameserver ") + inet_ntoa(in) + "\n";
            }
        }
        WriteSysFile("/etc/resolv.conf", conf);
    }
    // The route helpers change the table only, so the file is written once at the end.
    Net_WriteRouteFile();
}

void StartClient(const std::string& iface)
{
    if (S().dhcpPid.count(iface)) {
        return; // one client per interface
    }
    const int pid = S().nextPid++;
    // Must be registered before Grant, which does nothing for an interface without a client.
    S().dhcpPid[iface] = pid;
    std::string cmdline = "dhcpcd-bin";
    // Arguments in a cmdline file each end in a zero byte. They are appended as characters because
    // a string literal would be cut at the first one.
    cmdline += '\0';
    cmdline += iface;
    cmdline += '\0';
    WriteSysFile((ProcDir(pid) + "/cmdline").c_str(), cmdline);
    // Without automatic leases the client stays in its waiting state until HostSim_DhcpGrant is
    // called.
    if (S().autoLease) {
        Grant(iface);
    }
}

// Removes the client's files and its entry, but leaves address and routes on the interface. The
// entry is erased last: the pid is needed before that, and Net_Kill passes the map's own key as
// the name.
void StopClient(const std::string& iface)
{
    auto it = S().dhcpPid.find(iface);
    if (it == S().dhcpPid.end()) {
        return;
    }
    std::error_code ec;
    std::filesystem::remove_all(SysRoot_Path(ProcDir(it->second)), ec);
    unlink(SysRoot_Path(PidFile(iface)).c_str());
    S().dhcpPid.erase(it);
}

// Tested before the table is indexed with a caller's name, since indexing would create the missing
// interface.
bool KnownInterface(const char* name) { return S().ifaces.count(name) != 0; }

} // namespace

void Net_Install()
{
    Sim& s = S();
    const HostSimInterface eth0 = {true, inet_addr("192.168.11.10"), inet_addr("255.255.255.0"),
                                   inet_addr("192.168.11.255")};
    const HostSimInterface eth1 = {false, 0, 0, 0};
    s.ifaces["eth0"] = eth0;
    s.ifaces["eth1"] = eth1;
    s.routes.clear();
    AddRouteEntry(Route{"eth0", inet_addr("192.168.11.0"), 0, inet_addr("255.255.255.0"), RTF_UP});
    AddRouteEntry(Route{"eth0", 0, inet_addr("192.168.11.1"), 0, RTF_UP | RTF_GATEWAY});
    s.lease = HostSimLease{inet_addr("192.168.11.20"), inet_addr("255.255.255.0"), inet_addr("192.168.11.1"),
                           inet_addr("192.168.11.1"), 0};
    s.autoLease = true;
    SysRoot_MakeDirs("/etc");
    SysRoot_MakeDirs("/var/run");
    // Clients of an earlier run ended with it.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(SysRoot_Path("/proc"), ec)) {
        const std::string name = e.path().filename().string();
        // Process entries are the names made of digits alone, so others such as net are kept.
        if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos) {
            std::filesystem::remove_all(e.path(), ec);
        }
    }
    for (const char* iface : {"eth0", "eth1"}) {
        unlink(SysRoot_Path(PidFile(iface)).c_str());
    }
    Net_WriteRouteFile();
}

void Net_WriteRouteFile()
{
    std::string text = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    char line[160];
    for (const Route& r : S().routes) {
        snprintf(line, sizeof(line), "%s\t%08X\t%08X\t%04X\t0\t0\t0\t%08X\t0\t0\t0\n", r.iface.c_str(), r.destination,
                 r.gateway, r.flags, r.mask);
        text += line;
    }
    WriteSysFile("/proc/net/route", text);
}

int Net_Ioctl(unsigned long request, void* arg)
{
    if (request == SIOCADDRT || request == SIOCDELRT) {
        const struct rtentry* rt = static_cast<const struct rtentry*>(arg);
        // A route must name its device; none is worked out from the gateway.
        if (rt->rt_dev == nullptr || !KnownInterface(rt->rt_dev)) {
            return Fail(ENODEV);
        }
        Route r{rt->rt_dev, AddressOf(rt->rt_dst), AddressOf(rt->rt_gateway), AddressOf(rt->rt_genmask),
                uint32_t(rt->rt_flags)};
        auto& routes = S().routes;
        for (size_t i = 0; i < routes.size(); ++i) {
            const Route& e = routes[i];
            // Gateway and flags do not count. A second default route on the same interface is
            // refused with EEXIST even through another gateway, and a delete matches whatever
            // gateway it names.
            const bool same = e.iface == r.iface && e.destination == r.destination && e.mask == r.mask;
            if (!same) {
                continue;
            }
            if (request == SIOCADDRT) {
                return Fail(EEXIST);
            }
            routes.erase(routes.begin() + long(i));
            Net_WriteRouteFile();
            return 0;
        }
        // No entry matched: that is an error for a delete and the precondition for an add.
        if (request == SIOCDELRT) {
            return Fail(ESRCH);
        }
        AddRouteEntry(r);
        Net_WriteRouteFile();
        return 0;
    }
    struct ifreq* ifr = static_cast<struct ifreq*>(arg);
    // One byte longer than the field, because a name may fill the field without a terminator.
    char name[IFNAMSIZ + 1] = {};
    memcpy(name, ifr->ifr_name, IFNAMSIZ);
    if (!KnownInterface(name)) {
        return Fail(ENODEV);
    }
    HostSimInterface& i = S().ifaces[name];
    switch (request) {
    case SIOCGIFFLAGS: ifr->ifr_flags = short(i.up ? (IFF_UP | IFF_RUNNING | IFF_BROADCAST) : IFF_BROADCAST); return 0;
    case SIOCSIFFLAGS: i.up = (ifr->ifr_flags & IFF_UP) != 0; return 0;
    case SIOCGIFADDR: PutAddress(&ifr->ifr_addr, i.address); return 0;
    case SIOCSIFADDR:
        // As the kernel does: routes through the old address go with it.
        if (AddressOf(ifr->ifr_addr) != i.address) {
            RemoveRoutesOf(name);
            Net_WriteRouteFile();
        }
        i.address = AddressOf(ifr->ifr_addr);
        return 0;
    case SIOCGIFNETMASK: PutAddress(&ifr->ifr_netmask, i.netmask); return 0;
    case SIOCSIFNETMASK:
        // The new prefix gets its connected route.
        i.netmask = AddressOf(ifr->ifr_netmask);
        // Needs the address already in place, so callers set the address first and the mask
        // second. The other way round, the address change drops the routes and none is added.
        if (i.address != 0 && i.netmask != 0) {
            auto& routes = S().routes;
            for (size_t k = routes.size(); k-- > 0;) {
                // Drops the old connected routes; the default route and those through a gateway
                // stay.
                if (routes[k].iface == name && routes[k].gateway == 0 && routes[k].destination != 0) {
                    routes.erase(routes.begin() + long(k));
                }
            }
            AddRouteEntry(Route{name, i.address & i.netmask, 0, i.netmask, RTF_UP});
            Net_WriteRouteFile();
        }
        return 0;
    case SIOCSIFBRDADDR: i.broadcast = AddressOf(ifr->ifr_broadaddr); return 0;
    default: return Fail(ENOTTY);
    }
}

// In the foreground the result has the form of a wait status, with the exit code in the second
// byte: 127 for an unknown program, 1 for an unknown interface. In the background it is the
// client's pid, or -1.
int Net_Run(const char* const* argv, int background)
{
    std::vector<std::string> words;
    for (; argv && *argv; ++argv) {
        words.emplace_back(*argv);
    }
    // Logged before any check, so failed commands are listed as well.
    S().runs.push_back(words);
    if (words.empty() || words[0] != "dhcpcd") {
        return background ? -1 : 127 << 8; // nothing else exists on this machine
    }
    // The interface is the last word, which covers the forms with and without an option. A bare
    // "dhcpcd" takes its own name for the interface and fails the next test.
    std::string iface = words.back();
    if (!KnownInterface(iface.c_str())) {
        return background ? -1 : 1 << 8;
    }
    if (words.size() == 3 && words[1] == "-k") {
        StopClient(iface);
        return 0;
    }
    StartClient(iface);
    // If a client was already running, this is its pid, as StartClient keeps it.
    return background ? S().dhcpPid[iface] : 0;
}

int Net_Kill(int pid, int sig)
{
    // Stopping a client erases the entry the loop stands on, so the function returns without
    // another step. Other signals, 0 included, just confirm that the process exists.
    for (const auto& [iface, client] : S().dhcpPid) {
        if (client == pid) {
            if (sig == SIGTERM || sig == SIGKILL) {
                StopClient(iface);
            }
            return 0;
        }
    }
    return Fail(ESRCH);
}

} // namespace hostsim

using namespace hostsim;
using Guard = std::lock_guard<std::recursive_mutex>;

HostSimInterface HostSim_GetInterface(const char* name)
{
    Guard g(Mutex());
    auto it = S().ifaces.find(name);
    return it == S().ifaces.end() ? HostSimInterface{} : it->second;
}

void HostSim_SetInterface(const char* name, const HostSimInterface& iface)
{
    Guard g(Mutex());
    // Adds the interface if the name is new. Routes are left alone, unlike with an address change
    // through Net_Ioctl.
    S().ifaces[name] = iface;
}

void HostSim_AddRoute(const char* name, uint32_t destination, uint32_t gateway, uint32_t mask, uint32_t flags)
{
    Guard g(Mutex());
    // Added without the duplicate test that SIOCADDRT makes.
    S().routes.push_back(Route{name, destination, gateway, mask, flags});
    Net_WriteRouteFile();
}

std::vector<std::vector<std::string>> HostSim_Commands()
{
    Guard g(Mutex());
    return S().runs;
}

void HostSim_DhcpSetLease(const HostSimLease& lease, bool autoLease)
{
    Guard g(Mutex());
    // Used at the next grant; an interface already configured keeps its values until then.
    S().lease = lease;
    S().autoLease = autoLease;
}

void HostSim_DhcpGrant(const char* name)
{
    Guard g(Mutex());
    Grant(name);
}

int HostSim_DhcpPid(const char* name)
{
    Guard g(Mutex());
    auto it = S().dhcpPid.find(name);
    // 0 means that no client runs on the interface; a pid does not mean that it has a lease yet.
    return it == S().dhcpPid.end() ? 0 : it->second;
}

void HostSim_SetLspci(const std::string& text)
{
    Guard g(Mutex());
    S().lspci = text;
}
