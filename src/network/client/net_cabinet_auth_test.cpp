// net_cabinet_auth_test.cpp -- the authentication and hop-probe wrappers against loopback peers
#include "network/client/net_cabinet_auth.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <string>

#include "network/kr/kr_abex.h"
#include "network/kr/kr_tr.h"
#include "network/system/net_testing.h"
#include "testing/http_server.h"
#include "testing/testing.h"

namespace {

using wztest::Fault;

constexpr int64_t kT0 = int64_t(1236182523) * 1000000;
constexpr int64_t kSec = 1000000;
const in_addr_t kLoopback = htonl(INADDR_LOOPBACK);

std::string AuthPath(const char* serial)
{
    return std::string("/auth?game=KXTQ&version=1.00&serial=") + serial + "&value=3";
}

// A port on 127.0.0.1 that nobody listens on, of the given socket type.
int ClosedPort(int type)
{
    int port = 0;
    close(nettest::BindSocket(type, "127.0.0.1", &port));
    return port;
}

size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

class CabinetAuthTest : public testing::Test {
protected:
    CabinetAuthTest() { krAbExSetServicePort(m_server.Port()); }
    ~CabinetAuthTest() override { krAbExSetServicePort(KRE_ABEX_SERVICE_PORT); }
    // Steps the wrapper until the attempt has ended, moving the clock by step each time.
    void Run(CNetCabinetAuth& auth, int64_t step = 0)
    {
        nettest::WaitFor([&] {
            m_clock.Advance(step);
            auth.Update();
            auth.Update();
            return auth.GetState() == NET_AUTH_DONE || auth.GetState() == NET_AUTH_ERROR;
        });
    }

    wztest::ScopedManualClock m_clock{kT0};
    wztest::TestHttpServer m_server;
};

TEST_F(CabinetAuthTest, AuthenticatesAndOffersTheAnswersValues)
{
    m_server.Serve(AuthPath("AB12"), "host=10.0.0.1\nname=store one\n");
    m_server.Serve(AuthPath("CD34"), "host=10.0.0.2\n");
    nettest::StderrCapture log;
    CNetCabinetAuth auth;
    EXPECT_EQ(auth.Start(kLoopback, kLoopback), 0);
    EXPECT_TRUE(log.Contains("parameter is not set"));

    ASSERT_EQ(auth.SetParams("KXTQ", "1.00", "AB12", 3), 1);
    ASSERT_EQ(auth.Start(kLoopback, kLoopback), 1);
    EXPECT_EQ(auth.Start(kLoopback, kLoopback), 0);
    EXPECT_TRUE(log.Contains("auauth init on bad mode"));
    EXPECT_EQ(auth.GetValue("host="), nullptr);
    Run(auth);
    ASSERT_EQ(auth.GetState(), NET_AUTH_DONE);
    EXPECT_EQ(auth.GetError(), NET_AUTH_ERR_NONE);
    EXPECT_STREQ(auth.GetValue("host="), "10.0.0.1");
    EXPECT_STREQ(auth.GetValue("name="), "store one");
    EXPECT_EQ(auth.GetValue("port="), nullptr);
    EXPECT_EQ(auth.GetAuthTime(), int32_t(kT0 / kSec));

    // Again from DONE; then as a cabinet with another serial, which the service must see.
    ASSERT_EQ(auth.Start(kLoopback, kLoopback), 1);
    Run(auth);
    EXPECT_EQ(m_server.CountRequests(AuthPath("AB12")), 2);
    ASSERT_EQ(auth.SetParams("KXTQ", "1.00", "CD34", 3), 1);
    ASSERT_EQ(auth.Start(kLoopback, kLoopback), 1);
    Run(auth);
    EXPECT_EQ(auth.GetState(), NET_AUTH_DONE);
    EXPECT_EQ(m_server.CountRequests(AuthPath("CD34")), 1);
    EXPECT_STREQ(auth.GetValue("host="), "10.0.0.2");
}

TEST_F(CabinetAuthTest, FailuresEndInErrorWithTheirClass)
{
    const struct {
        const char* name;
        const char* gameId;
        Fault fault;
        int param;
        bool closedPort;
        int64_t step;
        int errorClass;
        const char* log;
    } rows[] = {
        {"refused", "KXTQ", Fault::STATUS, 403, false, 0, NET_AUTH_ERR_REFUSED,
         "krAbExGetStat() returned KRE_ABEX_STAT_ERR_AUTH_NG"},
        {"no answer in time", "KXTQ", Fault::KEEP_OPEN, 0, false, kSec, NET_AUTH_ERR_TIMEOUT,
         "krAbExGetStat() returned KRE_ABEX_STAT_ERR_AUTH_TIMEOUT"},
        {"nobody listens", "KXTQ", Fault::NONE, 0, true, 0, NET_AUTH_ERR_OTHER,
         "krAbExGetStat() returned KRE_ABEX_STAT_ERR_AUTH_COMMUNICATION"},
        {"bad parameters", "", Fault::NONE, 0, false, 0, NET_AUTH_ERR_OTHER, "krAbExInit() returned -97"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_server.Serve(AuthPath("AB12"), "host=10.0.0.1\n");
        m_server.SetFault(AuthPath("AB12"), row.fault, row.param);
        krAbExSetServicePort(row.closedPort ? ClosedPort(SOCK_STREAM) : m_server.Port());
        nettest::StderrCapture log;
        CNetCabinetAuth auth;
        ASSERT_EQ(auth.SetParams(row.gameId, "1.00", "AB12", 3), 1);
        ASSERT_EQ(auth.Start(kLoopback, kLoopback), 1);
        Run(auth, row.step);
        EXPECT_EQ(auth.GetState(), NET_AUTH_ERROR);
        EXPECT_EQ(auth.GetError(), row.errorClass);
        EXPECT_EQ(auth.GetValue("host="), nullptr);
        EXPECT_EQ(auth.GetAuthTime(), 0);
        EXPECT_TRUE(log.Contains(row.log));
        if (row.closedPort) {
            EXPECT_TRUE(log.Contains(strerror(ECONNREFUSED)));
        }
    }
}

class HopProbeTest : public testing::Test {
protected:
    ~HopProbeTest() override { krtrSetPort(KRTR_PORT); }
    void Run(CNetHopProbe& probe, wztest::ScopedManualClock* clock = nullptr)
    {
        nettest::WaitFor([&] {
            if (clock != nullptr) {
                clock->Advance(kSec / 4);
            }
            probe.Update();
            return probe.GetState() == NET_HOP_DONE;
        });
    }
};

TEST_F(HopProbeTest, CountsTheHopsToTheTargetOnce)
{
    krtrSetPort(ClosedPort(SOCK_DGRAM));
    nettest::StderrCapture log;
    CNetHopProbe probe;
    EXPECT_EQ(probe.Start(kLoopback), 0); // not initialised
    ASSERT_EQ(probe.Init(16, 8), 1);
    ASSERT_EQ(probe.Start(kLoopback), 1);
    EXPECT_EQ(probe.Start(kLoopback), 0); // one probe at a time
    EXPECT_EQ(probe.GetHops(), 0);
    Run(probe);
    EXPECT_EQ(probe.GetHops(), 1); // the loopback answers at once
    for (int i = 0; i < 5; ++i) {
        probe.Update();
    }
    EXPECT_EQ(Count(log.Text(), "+++ HOPS = 1"), 1u);
    EXPECT_EQ(probe.Start(kLoopback), 0);

    ASSERT_EQ(probe.Init(16, 8), 1); // back to IDLE, ready for another probe
    probe.Update();
    EXPECT_EQ(probe.GetState(), NET_HOP_IDLE);
    EXPECT_EQ(probe.GetHops(), 0);
}

TEST_F(HopProbeTest, ATargetThatNeverAnswersGivesNoHops)
{
    int port = 0;
    int listener = nettest::UdpBind("127.0.0.1", &port); // takes the probes without a word
    krtrSetPort(port);
    wztest::ScopedManualClock clock(kT0);
    CNetHopProbe probe;
    ASSERT_EQ(probe.Init(1, 4), 1);
    ASSERT_EQ(probe.Start(kLoopback), 1);
    Run(probe, &clock);
    EXPECT_EQ(probe.GetHops(), 0);
    close(listener);
}

TEST_F(HopProbeTest, TooSmallASetUpIsRefused)
{
    nettest::StderrCapture log;
    CNetHopProbe probe;
    EXPECT_EQ(probe.Init(0, 0), 0); // one TTL, one probe: 2152 bytes, below the library's least
    EXPECT_TRUE(log.Contains("KRTR ERROR: INITIALIZE"));
    EXPECT_EQ(probe.Start(kLoopback), 0);
}

} // namespace
