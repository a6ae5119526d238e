// systext_fuzz.cpp -- libFuzzer target: the system's own text files and command output that the
// platform library reads (/proc, the hardware monitor's sysfs files, /etc/resolv.conf, lspci). The
// first byte picks the file the rest becomes; the others stay away or hold a plain answer, and the
// interfaces answer through a table of our own (up, 10.0.0.2/255.255.255.0). Every text the
// readers fill ends inside its field.
#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/am_hm.h"
#include "platform/am_osinfo.h"
#include "platform/platform_io.h"

namespace {

// The text Popen serves, set anew for each input. The stream reads straight from this string's
// storage, so it must not change while one is open.
std::string g_lspci;

// Hands out a real descriptor, so the caller can close it as usual, yet no network is touched.
int Socket(int, int, int) { return open("/dev/null", O_RDONLY | O_CLOEXEC); }

// Gives the same answers for any interface name, since ifr_name is not looked at. Requests other
// than the three listed fail.
int Ioctl(int, unsigned long request, void* arg)
{
    auto* ifr = static_cast<struct ifreq*>(arg);
    auto put = [&](uint32_t address) {
        sockaddr_in in = {};
        in.sin_family = AF_INET;
        in.sin_addr.s_addr = htonl(address);
        // Copied as bytes because ifr_addr is the generic sockaddr. The address is in network
        // order by now: 0x0A000002 lies in memory as 10, 0, 0, 2.
        memcpy(&ifr->ifr_addr, &in, sizeof(in));
    };
    switch (request) {
    case SIOCGIFFLAGS: ifr->ifr_flags = IFF_UP | IFF_RUNNING; return 0;
    case SIOCGIFADDR: put(0x0A000002u); return 0;
    // The netmask shares a union with ifr_addr in ifreq, so the same helper fills it.
    case SIOCGIFNETMASK: put(0xFFFFFF00u); return 0;
    default: return -1;
    }
}

FILE* Popen(const char* line)
{
    // Any other command fails as if it could not start. Empty text does too, since fmemopen may
    // refuse a buffer of size zero.
    if (strcmp(line, "lspci") != 0 || g_lspci.empty()) {
        return nullptr;
    }
    return fmemopen(const_cast<char*>(g_lspci.data()), g_lspci.size(), "r");
}

// The stream comes from fmemopen, so fclose is its match, and its 0 reads as a command that ended
// well.
int Pclose(FILE* fp) { return fclose(fp); }
int Run(const char* const*, int) { return -1; }
// Process ids here come from made-up files such as /proc/123, so a real signal could hit an
// unrelated process.
int Kill(int, int) { return -1; }
int NoDevice(const char*, int) { return -1; }

// The search stops at the field's size, so a text without a terminator aborts here and is not read
// past its end.
void Ends(const char* field, size_t size)
{
    if (memchr(field, 0, size) == nullptr) {
        abort();
    }
}

// Written first for each input, so the fuzzed file can then replace one of them. Addresses in the
// route table are little-endian hex: gateway 0100000A is 10.0.0.1.
const char* const kPlain[][2] = {
    {"/proc/cpuinfo", "processor\t: 0\nmodel name\t: Intel(R) Pentium(R) 4 CPU 3.00GHz\n"},
    {"/proc/meminfo", "MemTotal:       1034340 kB\nMemFree:         512000 kB\n"},
    {"/proc/net/route", "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\n"
                        "eth0\t00000000\t0100000A\t0003\t0\t0\t0\t00000000\n"
                        "eth0\t0000000A\t00000000\t0001\t0\t0\t0\t00FFFFFF\n"},
    {"/etc/resolv.conf", "nameserver 10.0.0.1\nnameserver 10.0.0.3\n"},
};

// What each first byte makes of the rest.
const char* const kTargets[] = {
    "/proc/cpuinfo",          "/proc/meminfo",    "/proc/pci",         "lspci", "/proc/sys/kernel/osrelease",
    "/proc/net/route",        "/etc/resolv.conf", "/proc/123/cmdline", "hwmon", "/proc/driver/nvidia/cards/0",
    "/proc/ide/hdb/capacity", "/boot/version",
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The table is installed once per process. It starts from the real one, and only the entries
    // set here are replaced.
    static bool up = [] {
        WzFuzzSetup();
        PlatformIo io = PlatformIo_Real();
        io.open = NoDevice;
        io.socket = Socket;
        io.ioctl = Ioctl;
        io.popen = Popen;
        io.pclose = Pclose;
        io.run = Run;
        io.kill = Kill;
        PlatformIo_Set(&io);
        return true;
    }();
    (void)up;
    // The first byte is the selector, so an empty input has nothing to pick with.
    if (size < 1) {
        return 0;
    }
    // Cleared each time, so a file that only an earlier input wrote, such as /proc/pci, cannot
    // change this one's result.
    WzFuzzRemove("/proc");
    WzFuzzRemove("/etc");
    WzFuzzRemove("/sys");
    WzFuzzRemove("/boot");
    for (const auto& f : kPlain) {
        WzFuzzWriteFile(f[0], f[1], strlen(f[1]));
    }
    // The length is given by hand because strlen would stop at the first zero, after 16 of the 22
    // bytes.
    WzFuzzWriteFile("/proc/123/cmdline", "/sbin/dhcpcd-bin\0eth0\0", 22);
    g_lspci = "02:01.0 Multimedia audio controller: Creative Labs SB Audigy LS\n";
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    // The modulo lets any byte pick a target: with 12 of them, 15 gives 3, lspci.
    const std::string target = kTargets[data[0] % (sizeof(kTargets) / sizeof(kTargets[0]))];
    if (target == "lspci") {
        g_lspci = rest;
        WzFuzzWriteFile("/proc/modules", "basebd 24576 0 - Live 0xd0a3c000\n");
    } else if (target == "hwmon") {
        // One text serves as voltage, fan and temperature, as all three are read below.
        for (const char* name : {"in1_input", "fan1_input", "temp1_input"}) {
            WzFuzzWriteFile((std::string(AM_HM_DIRECTORY) + "/" + name).c_str(), rest);
        }
    } else {
        // Overwrites the plain answer when the target is one of those files.
        WzFuzzWriteFile(target.c_str(), rest);
        if (target == "/proc/ide/hdb/capacity") {
            WzFuzzWriteFile("/proc/ide/hdb/model", rest);
        }
    }

    amOsinfoGetCpuType();
    amOsinfoSystemInfo info;
    amOsinfoGetSystemInfo(&info);
    // make_pair turns each array into a bare pointer, so its size has to travel beside it.
    for (const auto& field :
         {std::make_pair(info.kernelRelease, sizeof(info.kernelRelease)),
          std::make_pair(info.versionText, sizeof(info.versionText)),
          std::make_pair(info.diskModel, sizeof(info.diskModel)),
          std::make_pair(info.baseBoardText, sizeof(info.baseBoardText)),
          std::make_pair(info.baseBoardVersionText, sizeof(info.baseBoardVersionText)),
          std::make_pair(info.gpuId, sizeof(info.gpuId)), std::make_pair(info.audioName, sizeof(info.audioName)),
          std::make_pair(info.videoBios, sizeof(info.videoBios))}) {
        Ends(field.first, field.second);
    }
    char text[AM_OSINFO_TEXT + 1];
    // Filled with a non-zero byte, so a terminator found afterwards was written by the call, even
    // when no process matched. The search leaves out the spare last byte, so a zero put there does
    // not count.
    memset(text, 0x5A, sizeof(text));
    amOsinfoFindProcesses("dhcpcd", text);
    Ends(text, AM_OSINFO_TEXT);
    int32_t pid = 0;
    amOsinfoGetDhcpStatusNic(0, &pid);
    amOsinfoNetworkPropertyEx property;
    amOsinfoGetNetworkPropertyNicEx(0, &property);
    amOsinfoGetNetworkPropertyNicEx(1, &property);
    char routes[64];
    getRoutingTablesString(routes, sizeof(routes));
    // The text has to be cut to leave room for its zero within the 64 bytes.
    Ends(routes, sizeof(routes));
    float v = 0;
    int32_t rpm = 0;
    // Readings and return codes are ignored, since arbitrary sensor text may give any number or
    // none.
    amHmGetVoltage(1, &v);
    amHmGetFan(5, &rpm);
    amHmGetTemperature(9, &v);
    return 0;
}

WZ_FUZZ_SEEDS
{
    auto seed = [](const char* name, uint8_t pick, const std::string& text) {
        // The pick is an index into kTargets, so reordering that table changes what the seeds
        // feed. Pick 0 still yields one zero byte here, not an empty string.
        std::string b(1, char(pick));
        WzFuzzSeed(name, b + text);
    };
    seed("cpuinfo", 0, "processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t: Intel(R) Celeron(R) CPU 2.40GHz\n");
    seed("meminfo", 1, "MemTotal:        515636 kB\nMemFree:          10000 kB\nBuffers:           2000 kB\n");
    seed("pci", 2,
         "PCI devices found:\n  Bus  0, device  31, function  3:\n    SMBus: Intel Corporation (rev 2).\n"
         "  Bus  1, device   0, function  0:\n    VGA compatible controller: nVidia Corporation NV43 "
         "(rev 162).\n");
    seed("lspci", 3,
         "00:1f.3 SMBus: Intel Corporation 82801EB/ER (ICH5/ICH5R) SMBus Controller (rev 02)\n"
         "01:00.0 VGA compatible controller: nVidia Corporation NV43 [GeForce 6600] (rev a2)\n"
         "02:01.0 Multimedia audio controller: %Creative Labs%SB Audigy LS%\n"
         "02:02.0 PowerPC: Motorola MPC8272 (rev 14)\n");
    seed("osrelease", 4, "2.6.18-wz\n");
    seed("route", 5,
         "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
         "eth0\t00000000\t0100A8C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"
         "eth0\t0000A8C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n");
    seed("resolv", 6, "search store\nnameserver 192.168.0.1\nnameserver 192.168.0.2\n");
    seed("cmdline", 7, std::string("/sbin/dhcpcd-bin\0-d\0eth0\0", 25));
    seed("hwmon", 8, "3312\n");
    seed("nvidia", 9, "Model: \t\t GeForce 6600\nIRQ:   \t\t 16\nVideo BIOS: \t 05.43.02.59.00\n");
    seed("capacity", 10, "156301488\n");
    seed("bootversion", 11, "01020034\n");
}
