// kestrel_test.cpp -- the network-service login by frames on the simulated cabinet, against the
// operator's service on 127.0.0.1; the eth0 check
#include "system/kestrel.h"

#include <arpa/inet.h>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <time.h>

#include "app/errors/errormgr.h"
#include "app/hwinit/hwinit.h"
#include "app/sysinfo.h"
#include "host/sysroot.h"
#include "hostsim/hostsim.h"
#include "quizdata/quizcheck.h"
#include "system/centerfile.h"
#include "system/netmgr.h"
#include "system/netsettings.h"
#include "testing/http_server.h"
#include "testing/screenkit.h"

namespace {

using wztest::Fault;

constexpr char kMachineId[] = "ABCD1234567";
constexpr char kAnswer[] = "host=127.0.0.1\nuri=http://deliver.example/x\nname=Store One\nnickname=One\n"
                           "region0=13\nregion_name0=Tokyo\nplace_id=0A1B\nsetting=on\ngroup=42\n";
constexpr char kCenter[] = "center=10.9.8.7\ndeliver=deli.example\nmatch=10.9.8.1:30052\n";

std::string AuthPath() { return std::string("/auth?game=KXTQ&version=3.500&serial=") + kMachineId + "&value=1"; }

std::string ReadFile(const char* sysPath)
{
    std::ifstream in(SysRoot_Path(sysPath), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return in ? s.str() : std::string("<none>");
}

bool Exists(const char* sysPath) { return access(SysRoot_Path(sysPath).c_str(), F_OK) == 0; }

uint32_t Ip(const char* dotted) { return inet_addr(dotted); }

class KestrelLoginTest : public testing::Test {
protected:
    KestrelLoginTest()
    {
        HostSim_Install();
        HostSim_DhcpSetLease({Ip("192.168.41.20"), Ip("255.255.255.0"), Ip("192.168.41.1"), Ip("192.168.41.1"), 0},
                             true);
        strcpy(SysInfo_Get()->machineId, kMachineId);
        strcpy(SysInfo_Get()->versionTextLong, "3.500");
        WriteHosts("192.168.41.1 tenpo-router\n127.0.0.1 kestrel-service\n");
        NetEndpoints e = NetMgr_GetEndpoints();
        e.servicePort = m_server.Port();
        e.webPort = m_server.Port();
        NetMgr_SetEndpoints(&e);
        m_server.Serve(AuthPath(), kAnswer);
        m_server.Serve(std::string("/~wz/cgi-bin/setinfo.cgi/") + kMachineId, kCenter);
        ErrorMgr_Create();
        NetMgr_Create();
    }
    ~KestrelLoginTest() override
    {
        NetMgr_Destroy();
        ErrorMgr_Destroy();
        NetMgr_SetEndpoints(nullptr);
        NetMgr_SetServerStatus(0);
        HostSim_Uninstall();
    }
    // The server status word the login left (the manager answers it only while its link to a
    // store master is up, and these tests run none).
    static int32_t LoginWord()
    {
        NetMgr_Destroy();
        const int32_t word = NetMgr_GetServerStatus();
        NetMgr_Create();
        return word;
    }
    // The resolver looks its names up as soon as it starts: a test's own hosts file comes first.
    void StartLogin()
    {
        NetResolve_Create(m_env.Controller());
        KestrelLogin_Create();
    }
    void WriteHosts(const char* text)
    {
        SysRoot_MakeDirs("/etc");
        FILE* f = fopen(SysRoot_Path("/etc/hosts").c_str(), "w");
        fputs(text, f);
        fclose(f);
    }
    // Steps frames (with a little real time for the peers) until the login asks for a mode.
    bool RunUntilModeRequest(int maxFrames = 20000)
    {
        struct timespec pause = {0, 200000};
        for (int i = 0; i < maxFrames; ++i) {
            m_env.Step();
            m_busy |= KestrelLogin_IsBusy() != 0;
            if (KestrelLogin_Get() != nullptr && KestrelLogin_Get()->GetState() != KLOGIN_AUTH) {
                m_busyOutside |= KestrelLogin_IsBusy() != 0;
            }
            if (g_pQuizDataCheck != nullptr) {
                m_checked = true;
                m_checkUnder = g_pQuizDataCheck->GetParent() == KestrelLogin_Get();
            }
            if (wztest::RequestCount() > 0) {
                m_checkLeft = g_pQuizDataCheck != nullptr;
                return true;
            }
            nanosleep(&pause, nullptr);
        }
        return false;
    }
    int32_t RequestedMode()
    {
        int32_t mode = -1;
        wztest::PendingRequest(&mode, nullptr);
        return mode;
    }
    bool DhcpStarted()
    {
        for (const auto& argv : HostSim_Commands()) {
            if (argv == std::vector<std::string>{"dhcpcd", "eth0"}) {
                return true;
            }
        }
        return false;
    }

    wztest::ScreenEnv m_env{wztest::JapanMicro(2026, 12, 18, 9, 0, 0), MODE_LOGIN};
    wztest::TestHttpServer m_server;
    bool m_busy = false;
    bool m_busyOutside = false;
    // The quiz data check: seen under the login, still there when the attract was asked for.
    bool m_checked = false;
    bool m_checkUnder = false;
    bool m_checkLeft = false;
};

TEST_F(KestrelLoginTest, DaredazuvShowsTheHardwareScreenThenLogsInAndGoesToAttract)
{
    StartLogin();
    ASSERT_NE(KestrelLogin_Get(), nullptr);
    m_env.Step();
    EXPECT_EQ(KestrelLogin_Get()->GetState(), KLOGIN_HWINIT);
    EXPECT_EQ(HwInit_IsDone(), 0) << "the hardware screen runs under the login";
    EXPECT_EQ(KestrelLogin_IsBusy(), 0);
    ASSERT_TRUE(RunUntilModeRequest());
    EXPECT_EQ(RequestedMode(), MODE_ATTRACT);
    EXPECT_TRUE(m_checked && m_checkUnder) << "the quiz data check ran under the login";
    EXPECT_FALSE(m_checkLeft) << "the attract is asked for once the check has ended";
    EXPECT_TRUE(m_busy);
    EXPECT_FALSE(m_busyOutside) << "busy only in state 2";
    EXPECT_TRUE(DhcpStarted());
    EXPECT_EQ(LoginWord(), 1);
    EXPECT_STREQ(SysInfo_GetAuthHost(), "127.0.0.1");
    EXPECT_STREQ(SysInfo_GetAuthUri(), "http://deliver.example/x");
    EXPECT_STREQ(SysInfo_GetDeliverPathSuffix(), "/Fast");
    EXPECT_STREQ(SysInfo_GetShopName(), "Store One");
    EXPECT_STREQ(SysInfo_GetShopNickName(), "One");
    EXPECT_STREQ(SysInfo_GetRegion0(), "13");
    EXPECT_STREQ(SysInfo_GetRegionName0(), "Tokyo");
    EXPECT_STREQ(SysInfo_GetRegionName1(), "");
    EXPECT_STREQ(SysInfo_GetPlaceId(), "0A1B");
    EXPECT_STREQ(SysInfo_GetSetting(), "on");
    EXPECT_EQ(reinterpret_cast<intptr_t>(SysInfo_GetGroupId()), 42);
    EXPECT_NE(SysInfo_GetAuthTime(), 0);
    EXPECT_EQ(m_server.CountRequests(std::string("/~wz/cgi-bin/setinfo.cgi/") + kMachineId), 0);
    EXPECT_FALSE(Exists(kCenterFilePath)) << "a player terminal keeps no centre file";
}

TEST_F(KestrelLoginTest, LiveWritesTheCentreFileThroughItsTemporaryFile)
{
    m_env.SetBoard("ABCD12345678901", MACHINE_ROLE_LIVE);
    m_server.Serve(AuthPath(), "host=127.0.0.1\nname=Store One\n");
    StartLogin();
    ASSERT_TRUE(RunUntilModeRequest());
    EXPECT_EQ(RequestedMode(), MODE_ATTRACT);
    // The body comes as the client gives it (CR LF lines), checked and renamed whole.
    std::string expected = kCenter;
    for (size_t at = expected.find('\n'); at != std::string::npos; at = expected.find('\n', at + 2)) {
        expected.insert(at, "\r");
    }
    EXPECT_EQ(ReadFile(kCenterFilePath), expected);
    EXPECT_FALSE(Exists("/var/spool/wzserv_master/center.tmp"));
    EXPECT_STREQ(SysInfo_GetCenterAddress(), "10.9.8.7");
    EXPECT_STREQ(SysInfo_GetDeliverHost(), "deli.example");
    EXPECT_STREQ(SysInfo_GetDeliverPathSuffix(), "") << "no uri";
    EXPECT_EQ(LoginWord(), 1);
}

struct FailureRow {
    const char* name;
    int32_t role;
    const char* hosts;
    Fault authFault;
    int authParam;
    const char* center; // null: the good one
    int64_t stepMicro;  // extra clock per frame (time limits)
    const char* why;    // the log's reason
};

const FailureRow kFailures[] = {
    {"refused", MACHINE_ROLE_LIVE, "192.168.41.1 tenpo-router\n127.0.0.1 kestrel-service\n", Fault::STATUS, 403,
     nullptr, 0, "NG"},
    {"silent service", MACHINE_ROLE_LIVE, "192.168.41.1 tenpo-router\n127.0.0.1 kestrel-service\n", Fault::KEEP_OPEN, 0,
     nullptr, 100000, "TIMEOUT"},
    {"unresolved service", MACHINE_ROLE_DAREDAZUV, "192.168.41.1 tenpo-router\n", Fault::NONE, 0, nullptr, 0,
     "the service does not resolve"},
    {"router on the loopback", MACHINE_ROLE_DAREDAZUV, "127.0.0.9 tenpo-router\n127.0.0.1 kestrel-service\n",
     Fault::NONE, 0, nullptr, 0, "the store router resolves to the loopback"},
    {"a control byte in the centre file", MACHINE_ROLE_LIVE, "192.168.41.1 tenpo-router\n127.0.0.1 kestrel-service\n",
     Fault::NONE, 0, "center=1.2.3.4\x01\n", 0, "no usable centre file"},
    {"an overlong centre file", MACHINE_ROLE_LIVE, "192.168.41.1 tenpo-router\n127.0.0.1 kestrel-service\n",
     Fault::NONE, 0, "", 0, "no usable centre file"},
};

class KestrelLoginFailure : public KestrelLoginTest, public testing::WithParamInterface<FailureRow> {};

TEST_P(KestrelLoginFailure, LeavesTheServerStatusZeroNoCentreFileAndGoesToAttract)
{
    const FailureRow& row = GetParam();
    m_env.SetBoard("ABCD12345678901", row.role);
    WriteHosts(row.hosts);
    if (row.authFault != Fault::NONE) {
        m_server.SetFault(AuthPath(), row.authFault, row.authParam);
    }
    std::string center = row.center != nullptr ? row.center : kCenter;
    if (row.center != nullptr && *row.center == '\0') {
        for (int i = 0; center.size() <= CENTER_FILE_MAX; ++i) {
            center += "k" + std::to_string(i) + "=v\n";
        }
    }
    m_server.Serve(std::string("/~wz/cgi-bin/setinfo.cgi/") + kMachineId, center);
    // A centre file of an earlier login must not survive a failed one.
    SysRoot_MakeDirs("/var/spool/wzserv_master");
    FILE* old = fopen(SysRoot_Path(kCenterFilePath).c_str(), "w");
    fclose(old);
    NetMgr_SetServerStatus(1);
    wztest::StderrCapture log;

    StartLogin();
    bool asked = false;
    struct timespec pause = {0, 200000};
    for (int i = 0; i < 20000 && !asked; ++i) {
        m_env.Clock().Advance(row.stepMicro);
        m_env.Step();
        asked = wztest::RequestCount() > 0;
        nanosleep(&pause, nullptr);
    }
    ASSERT_TRUE(asked);
    EXPECT_EQ(RequestedMode(), MODE_ATTRACT);
    EXPECT_EQ(LoginWord(), 0);
    EXPECT_EQ(KestrelLogin_IsBusy(), 0);
    EXPECT_TRUE(log.Contains(std::string("KestrelLogin: failed (") + row.why));
    if (row.role == MACHINE_ROLE_LIVE) {
        EXPECT_FALSE(Exists(kCenterFilePath));
        EXPECT_FALSE(Exists("/var/spool/wzserv_master/center.tmp"));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, KestrelLoginFailure, testing::ValuesIn(kFailures));

TEST_F(KestrelLoginTest, Eth0OutsideTheStoreNetworkRaisesErrorSix)
{
    HostSim_DhcpSetLease({Ip("192.168.11.20"), Ip("255.255.255.0"), Ip("192.168.11.1"), Ip("192.168.11.1"), 0}, true);
    StartLogin();
    for (int i = 0; i < 400 && KestrelLogin_Get()->GetState() != KLOGIN_HALT; ++i) {
        m_env.Step();
    }
    EXPECT_EQ(KestrelLogin_Get()->GetState(), KLOGIN_HALT);
    EXPECT_EQ(ErrorMgr_IsErrorSet(), 1);
    EXPECT_EQ(wztest::RequestCount(), 0) << "the error screen, not the attract mode";
    EXPECT_EQ(m_server.Requests().size(), 0u) << "no authentication";
}

// ---- the eth0 check ----

struct Eth0Row {
    const char* address;
    int32_t expected;
};

TEST(KestrelEth0, AnAddressOnAnotherNetworkThanTheStoresAnswersZero)
{
    wztest::ScopedSysRoot root;
    HostSim_Install();
    const Eth0Row rows[] = {
        {"10.1.2.3", 0}, {"192.168.41.5", 1}, {"192.168.0.5", 1}, {"0.0.0.1", 1}, {"192.168.42.5", 0},
    };
    for (const Eth0Row& row : rows) {
        SCOPED_TRACE(row.address);
        HostSimInterface i = HostSim_GetInterface("eth0");
        i.address = Ip(row.address);
        HostSim_SetInterface("eth0", i);
        EXPECT_EQ(Kestrel_CheckEth0Address(), row.expected);
    }
    HostSim_Uninstall();
}

} // namespace
