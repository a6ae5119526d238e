// am_osinfo_test.cpp -- text tools, system facts, DHCP client control, addresses, routes, name servers
//
// Everything runs on the simulated cabinet: its interfaces, routing table and stand-in DHCP
// client answer the library's requests; nothing of the host's network is touched.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "host/sysroot.h"
#include "hostsim/hostsim_testing.h"
#include "platform/am_lib.h"
#include "platform/am_osinfo.h"
#include "platform/platform_io.h"

namespace {

using Words = std::vector<std::string>;

uint32_t Ip(const char* text) { return inet_addr(text); }

std::string ReadSys(const char* path) { return wztest::ReadFile(SysRoot_Path(path)); }
void WriteSys(const char* path, const std::string& text)
{
    std::string p = path;
    SysRoot_MakeDirs(p.substr(0, p.rfind('/')).c_str());
    wztest::WriteFile(SysRoot_Path(path), text);
}

class OsInfo : public ::testing::Test {
protected:
    void SetUp() override
    {
        HostSim_DhcpSetLease({Ip("192.168.11.30"), Ip("255.255.255.0"), Ip("192.168.11.1"), Ip("192.168.11.1"), 0},
                             false);
    }
    wztest::SimCabinet cabinet;
};

TEST(OsInfoText, AwkGrepAndInterfaceNames)
{
    char out[AM_OSINFO_TEXT];
    EXPECT_EQ(awk(2, "MemTotal:     1034000 kB\n", out), 0);
    EXPECT_STREQ(out, "1034000");
    EXPECT_EQ(awk(3, "a b c", out), 1); // a field counts only when whitespace follows it
    EXPECT_EQ(awk(0, "a b ", out), 1);
    EXPECT_EQ(awk(1, "", out), 1);
    EXPECT_EQ(awk(1, (std::string(511, 'x') + " ").c_str(), out), 3);

    EXPECT_EQ(grep("b", "a\nb1\nc\nb2\n", out), 0);
    EXPECT_STREQ(out, "b1\nb2\n");
    EXPECT_EQ(grep("z", "a\nb\n", out), 1);
    EXPECT_EQ(grep("a", (std::string(600, 'a') + "\n").c_str(), out), 3);
    std::string many;
    for (int i = 0; i < 100; ++i) {
        many += "match line\n";
    }
    EXPECT_EQ(grep("match", many.c_str(), out), 3); // the collection would pass 512 bytes
    EXPECT_EQ(grepFile("x", nullptr, out), 2);

    char name[16] = "junk";
    EXPECT_EQ(NetworkInterfaceName(1, name), 0);
    EXPECT_STREQ(name, "eth1");
    EXPECT_EQ(NetworkInterfaceName(2, name), -1);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(NetworkInterfaceName(0, nullptr), -1);
}

TEST_F(OsInfo, DhcpClientStartsNegotiatesAndRestarts)
{
    EXPECT_EQ(amOsinfoGetDhcpStatusNic(0, nullptr), -1);
    EXPECT_EQ(amOsinfoGetParamByDhcpNic(0, 0), -2); // started, negotiating
    EXPECT_EQ(HostSim_Commands(), (std::vector<Words>{{"dhcpcd", "eth0"}}));
    const HostSimInterface placeholder = HostSim_GetInterface("eth0");
    EXPECT_EQ(placeholder.address, htonl(1)); // 0.0.0.1 while the client negotiates
    EXPECT_EQ(placeholder.netmask, Ip("255.255.255.0"));
    EXPECT_NE(ReadSys("/proc/net/route").find("eth0\t00000000\t01000000"), std::string::npos);

    amOsinfoNetworkProperty p;
    EXPECT_EQ(amOsinfoGetNetworkPropertyNic(0, &p), -2);
    EXPECT_EQ(p.flags, 1u);
    EXPECT_EQ(p.address, 0u);
    EXPECT_EQ(amOsinfoGetParamByDhcpNic(0, 0), -2);

    HostSim_DhcpGrant("eth0");
    int32_t pid = 0;
    EXPECT_EQ(amOsinfoGetDhcpStatusNic(0, &pid), 0);
    EXPECT_EQ(pid, HostSim_DhcpPid("eth0"));
    EXPECT_EQ(amOsinfoGetNetworkPropertyNic(0, &p), 0);
    EXPECT_EQ(p.address, Ip("192.168.11.30"));
    EXPECT_EQ(p.gateway, Ip("192.168.11.1"));
    EXPECT_EQ(p.dns1, Ip("192.168.11.1"));

    // Running with its pid file: nothing to do.
    EXPECT_EQ(amOsinfoGetParamByDhcpNic(0, 0), 0);
    EXPECT_EQ(HostSim_Commands().size(), 1u);
    // Restart: the client is told to go, then started anew.
    EXPECT_EQ(amOsinfoGetParamByDhcpNic(0, 1), -2);
    EXPECT_EQ(HostSim_Commands(),
              (std::vector<Words>{{"dhcpcd", "eth0"}, {"dhcpcd", "-k", "eth0"}, {"dhcpcd", "eth0"}}));
    EXPECT_EQ(amOsinfoGetParamByDhcpNic(0, 2), -2);
    EXPECT_EQ(amOsinfoGetParamByDhcpNic(5, 0), -1);

    // eth1's client is started with -R.
    EXPECT_EQ(amOsinfoExecDhcpNic(1), 0);
    EXPECT_EQ(HostSim_Commands().back(), (Words{"dhcpcd", "-R", "eth1"}));
}

// A client that never shows up: the start gives up after its bound instead of waiting forever.
int g_started = 0;
int StartNothing(const char* const*, int) { return ++g_started, 4321; }

TEST_F(OsInfo, DhcpStartThatNeverComesTimesOut)
{
    const PlatformIo sim = PlatformIo_Get();
    PlatformIo io = sim;
    io.run = StartNothing;
    PlatformIo_Set(&io);
    EXPECT_EQ(amOsinfoExecDhcpNic(0), -1);
    EXPECT_EQ(amOsinfoGetParamByDhcpNic(0, 0), -1);
    PlatformIo_Set(&sim);
    EXPECT_EQ(g_started, 2);
}

TEST_F(OsInfo, StaticAddressReplacesRoutesAndNameServers)
{
    ASSERT_EQ(amOsinfoExecDhcpNic(0), 0); // a negotiating client is stopped with SIGTERM
    const amOsinfoNetworkProperty wanted = {
        0, Ip("10.1.2.3"), Ip("255.255.0.255"), Ip("10.1.0.1"), Ip("10.1.0.53"), Ip("10.1.0.54")};
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(amOsinfoModifyNetworkPropertyNic(0, &wanted), 0);
    const std::string deleted = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(deleted.find("DelAllRouteNic: destination 000BA8C0 netmask 00FFFFFF"), std::string::npos) << deleted;
    EXPECT_NE(deleted.find("DelAllRouteNic: destination default gateway 010BA8C0"), std::string::npos) << deleted;
    EXPECT_EQ(HostSim_DhcpPid("eth0"), 0);
    const HostSimInterface eth0 = HostSim_GetInterface("eth0");
    EXPECT_TRUE(eth0.up);
    EXPECT_EQ(eth0.address, Ip("10.1.2.3"));
    EXPECT_EQ(eth0.netmask, Ip("255.255.0.0")); // leading ones only
    EXPECT_EQ(eth0.broadcast, Ip("10.1.255.255"));
    const std::string routes = ReadSys("/proc/net/route");
    EXPECT_EQ(routes.find("0BA8C0"), std::string::npos) << routes; // the old 192.168.11.x routes are gone
    EXPECT_EQ(ReadSys("/etc/resolv.conf"), "nameserver 10.1.0.53\nnameserver 10.1.0.54\n");

    amOsinfoNetworkProperty p;
    EXPECT_EQ(amOsinfoGetNetworkPropertyNic(0, &p), -1); // statically configured, but filled
    EXPECT_EQ(p.flags, 0u);
    EXPECT_EQ(p.address, Ip("10.1.2.3"));
    EXPECT_EQ(p.netmask, Ip("255.255.0.0"));
    EXPECT_EQ(p.gateway, Ip("10.1.0.1"));
    EXPECT_EQ(p.dns2, Ip("10.1.0.54"));

    // A plain address change removes every route and the name servers, and adds no gateway.
    ASSERT_EQ(amOsinfoModifyNetworkAdrNic(0, Ip("10.9.9.9"), Ip("255.0.0.0")), 0);
    EXPECT_EQ(ReadSys("/proc/net/route").find("eth0\t00000000"), std::string::npos);
    EXPECT_FALSE(wztest::FileExists(SysRoot_Path("/etc/resolv.conf")));
    EXPECT_EQ(amOsinfoGetNetworkPropertyNic(0, &p), -1);
    EXPECT_EQ(p.gateway, 0u);
    EXPECT_EQ(p.dns1, 0u);
    EXPECT_EQ(amOsinfoModifyNetworkPropertyNic(0, nullptr), -2);
}

TEST_F(OsInfo, NameServersAreReplacedWholeOrTheFailureIsReported)
{
    const amOsinfoNetworkProperty wanted = {0, Ip("10.1.2.3"), Ip("255.255.255.0"), 0, Ip("10.1.0.53"), 0};
    WriteSys("/etc/resolv.conf", "nameserver 10.0.0.1\n");
    // The temporary file cannot be made (a link is in its place): the old name servers stay.
    ASSERT_EQ(symlink("/nowhere", SysRoot_Path("/etc/resolv.conf.tmp").c_str()), 0);
    EXPECT_EQ(amOsinfoModifyNetworkPropertyNic(0, &wanted), -1);
    EXPECT_EQ(ReadSys("/etc/resolv.conf"), "nameserver 10.0.0.1\n");
    unlink(SysRoot_Path("/etc/resolv.conf.tmp").c_str());
    ASSERT_EQ(amOsinfoModifyNetworkPropertyNic(0, &wanted), 0);
    EXPECT_EQ(ReadSys("/etc/resolv.conf"), "nameserver 10.1.0.53\n");
    EXPECT_FALSE(wztest::FileExists(SysRoot_Path("/etc/resolv.conf.tmp")));
    // A file that cannot be put in place is a failure, not a success.
    unlink(SysRoot_Path("/etc/resolv.conf").c_str());
    ASSERT_EQ(SysRoot_MakeDirs("/etc/resolv.conf/x"), 1);
    EXPECT_EQ(amOsinfoModifyNetworkPropertyNic(0, &wanted), -1);
}

TEST_F(OsInfo, NameServerLines)
{
    struct Case {
        const char* conf;
        int result;
        const char* dns1;
        const char* dns2;
    };
    const Case cases[] = {
        {"nameserver 10.0.0.53\n", 0, "10.0.0.53", "0.0.0.0"},
        {"# local\nnameserver 10.0.0.53\nnameserver 10.0.0.54\n", 0, "10.0.0.53", "10.0.0.54"},
        {"nameserver 10.0.0.53\nnameserver 10.0.0.53\n", 0, "10.0.0.53", "0.0.0.0"},
        {"nameserver bogus\n", 0, "0.0.0.0", "0.0.0.0"},
        {"nameserver 10.0.0.53\nnameserver bogus\n", -1, "10.0.0.53", "0.0.0.0"},
        {"search example\n", 0, "0.0.0.0", "0.0.0.0"},
    };
    for (const Case& c : cases) {
        WriteSys("/etc/resolv.conf", c.conf);
        amOsinfoNetworkPropertyEx record;
        EXPECT_EQ(amOsinfoGetNetworkPropertyNicEx(0, &record), c.result) << c.conf;
        EXPECT_EQ(record.property.dns1, Ip(c.dns1)) << c.conf;
        EXPECT_EQ(record.property.dns2, Ip(c.dns2)) << c.conf;
    }
    amOsinfoNetworkPropertyEx record;
    ASSERT_EQ(amOsinfoGetNetworkPropertyNicEx(1, &record), 0); // eth1: down, no name servers
    EXPECT_EQ(record.property.dns1, 0u);
    EXPECT_EQ(record.property.address, htonl(1));
    EXPECT_EQ(record.property.netmask, 0u);
}

TEST_F(OsInfo, StopDhcp)
{
    EXPECT_EQ(amOsinfoStopDhcp(), 1); // no client
    HostSim_DhcpSetLease({Ip("192.168.11.30"), Ip("255.255.255.0"), 0, 0, 0}, true);
    ASSERT_EQ(amOsinfoExecDhcp(), 0);
    EXPECT_EQ(amOsinfoGetDhcpStatus(), 0);
    EXPECT_EQ(amOsinfoStopDhcp(), 0);
    EXPECT_EQ(HostSim_Commands().back(), (Words{"dhcpcd", "-k", "eth0"}));
    EXPECT_EQ(amOsinfoGetDhcpStatus(), -1);
    HostSim_DhcpSetLease({}, false);
    ASSERT_EQ(amOsinfoExecDhcp(), 0);
    EXPECT_EQ(amOsinfoStopDhcp(), 0); // no pid file yet: SIGTERM to the client
    EXPECT_EQ(HostSim_DhcpPid("eth0"), 0);
}

TEST_F(OsInfo, SystemFacts)
{
    WriteSys("/proc/cpuinfo", "processor\t: 0\nmodel name\t: Intel(R) Celeron(R) CPU 2.40GHz\n");
    EXPECT_EQ(amOsinfoGetCpuType(), 2);
    WriteSys("/proc/cpuinfo", "model name\t: Intel(R) Pentium(R) 4 CPU 3.00GHz\n");
    EXPECT_EQ(amOsinfoGetCpuType(), 1);
    WriteSys("/proc/cpuinfo", "processor\t: 0\n");
    EXPECT_EQ(amOsinfoGetCpuType(), -1);

    WriteSys("/proc/sys/kernel/osrelease", "2.6.18-cabinet-smp-extra\n");
    WriteSys("/proc/meminfo", "MemTotal:      1035264 kB\nMemFree:        12345 kB\n");
    WriteSys("/proc/pci", "PCI devices found:\n  Bus  1, device   0, function  0:\n"
                          "    VGA compatible controller: nVidia Corporation GeForce 7600 GS (rev 161).\n");
    WriteSys("/proc/driver/nvidia/cards/0", "Model: \t\t GeForce 7600 GS\nVideo BIOS: \t05.73.22.60.00\n");
    WriteSys("/proc/ide/hdb/capacity", "78165360\n");
    WriteSys("/proc/ide/hdb/model", "HDS728080PLAT20\n");
    WriteSys("/boot/version", "0203001A\n");
    amOsinfoSystemInfo info;
    ASSERT_EQ(amOsinfoGetSystemInfo(&info), 1);
    EXPECT_STREQ(info.kernelRelease, "2.6.18-cabinet-s");
    EXPECT_EQ(info.memoryMiB, 1011);
    EXPECT_STREQ(info.gpuId, "Corporation");
    EXPECT_STREQ(info.videoBios, "5.73.22.60.00");
    EXPECT_STREQ(info.audioName, "02:01.0 Multimedia audio controller: Creative Labs SB Audigy LS");
    EXPECT_EQ(info.diskMiB, 38166);
    EXPECT_STREQ(info.diskModel, "HDS728080PLAT20");
    EXPECT_EQ(info.bootMajor, 2);
    EXPECT_EQ(info.bootMinor, 3);
    EXPECT_EQ(info.bootBuild, 0x1A);
    EXPECT_STREQ(info.versionText, "2.03(BUILD 001A)");
    EXPECT_STREQ(info.baseBoardText, "Unknown"); // the library is not up
    ASSERT_EQ(amLibInit(nullptr), 0);
    ASSERT_EQ(amOsinfoGetSystemInfo(&info), 1);
    EXPECT_STREQ(info.baseBoardText, "SIMBB-0100000001");
    EXPECT_STREQ(info.baseBoardVersionText, "1.20a");
    HostSim_SetLspci("00:00.0 Host bridge: Intel Corporation\n");
    ASSERT_EQ(amOsinfoGetSystemInfo(&info), 1);
    EXPECT_STREQ(info.baseBoardVersionText, "-.--");
    EXPECT_STREQ(info.audioName, "");

    std::remove(SysRoot_Path("/proc/meminfo").c_str());
    EXPECT_EQ(amOsinfoGetSystemInfo(&info), 0);
    EXPECT_STREQ(info.kernelRelease, "2.6.18-cabinet-s");
    // Only "lspci" itself was ever run through a shell line.
    for (const Words& w : HostSim_Commands()) {
        EXPECT_EQ(w, Words{"lspci"});
    }
}

} // namespace
