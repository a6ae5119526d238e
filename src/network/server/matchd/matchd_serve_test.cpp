// matchd_serve_test.cpp -- the daemon in this process on the manual clock: idle and half-sent
// peers beside a cabinet that forms its party, a flood answered whole beside a peer that does not
// read, and the command line
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <sys/resource.h>
#include <thread>
#include <vector>

#include "host/clock.h"
#include "hostsim/master/fakemaster.h"
#include "hostsim/master/fakerelay.h"
#include "network/server/matchd/matchd.h"
#include "network/server/matchd/matchd_testing.h"
#include "network/system/net_testing.h"

namespace {

using matchdtest::RawPeer;
using matchdtest::Record;

constexpr int64_t kSec = 1000000;
constexpr int kArcade = 0x1234;

// A bound on real time only: the daemon's time is the manual clock.
bool WaitFor(const std::function<bool()>& cond) { return nettest::WaitFor(cond, 60000); }

class MatchdServe : public testing::Test {
protected:
    void SetUp() override { Clock_SetManual(1000 * kSec); }
    void TearDown() override
    {
        m_daemon.reset();
        Clock_SetReal();
    }
    void StartDaemon()
    {
        CMatchd::Options o;
        o.port = 0;
        o.seed = 5;
        m_daemon = std::make_unique<CMatchd>(o);
        ASSERT_TRUE(m_daemon->Start(false));
    }
    // Every descriptor the process may have, or a skip when fewer than wanted.
    static bool Descriptors(rlim_t wanted)
    {
        struct rlimit r;
        if (getrlimit(RLIMIT_NOFILE, &r) != 0 || r.rlim_max < wanted) {
            return false;
        }
        r.rlim_cur = r.rlim_max;
        return setrlimit(RLIMIT_NOFILE, &r) == 0;
    }
    std::unique_ptr<CMatchd> m_daemon;
};

TEST_F(MatchdServe, IdleAndHalfSentPeersLeaveRoomForACabinetToFormItsParty)
{
    for (int idle : {8, 2000}) {
        SCOPED_TRACE(idle);
        if (!Descriptors(rlim_t(2 * idle + 64))) {
            GTEST_SKIP() << "the system allows fewer than " << 2 * idle + 64 << " descriptors";
        }
        StartDaemon();
        std::vector<std::unique_ptr<RawPeer>> silent;
        for (int i = 0; i < idle; ++i) {
            silent.push_back(std::make_unique<RawPeer>(m_daemon->Port()));
            ASSERT_GE(silent.back()->Fd(), 0);
        }
        RawPeer cut(m_daemon->Port());
        cut.SendFrame(matchdtest::Join128(Record(10, 2), 9, kArcade, 9), 400); // 400 claimed, fewer sent
        ASSERT_TRUE(WaitFor([&] { return m_daemon->Connections() == idle + 1; }));

        // A store's connection with two cabinets: one pass after their joins, both are answered.
        RawPeer store(m_daemon->Port());
        store.SendFrame(matchdtest::Join128(Record(11, 2), 1, kArcade, 1));
        store.SendFrame(matchdtest::Join128(Record(12, 2), 2, kArcade, 2));
        ASSERT_TRUE(WaitFor([&] { return m_daemon->WaitingJoins() == 2; }));
        Clock_Advance(MATCH_PASS_MICRO);
        matchdtest::JoinAnswer a[2];
        for (matchdtest::JoinAnswer& x : a) {
            bool closed = false;
            ASSERT_TRUE(matchdtest::ReadJoinAnswer(store.Receive(&closed, 30000), &x));
            EXPECT_EQ(x.result, 1);
        }
        EXPECT_EQ(a[0].session, a[1].session);
        EXPECT_NE(a[0].dstCabinet, a[1].dstCabinet);

        // Silent past the limit: closed, the half-sent one too.
        Clock_Advance(MATCHD_SILENCE_MICRO + 1);
        for (const auto& peer : silent) {
            bool closed = false;
            EXPECT_EQ(peer->Receive(&closed, 30000), "");
            ASSERT_TRUE(closed);
        }
        bool closed = false;
        EXPECT_EQ(cut.Receive(&closed, 30000), "");
        EXPECT_TRUE(closed);
        EXPECT_TRUE(WaitFor([&] { return m_daemon->Connections() == 0; }));
        m_daemon.reset();
    }
}

// The stand-in store master's relay sends nothing of its own while its cabinets are quiet: its
// keep-alives hold the connection through a minute of the daemon's clock, and a cabinet's request
// after it is answered.
TEST_F(MatchdServe, TheStoreMastersRelayKeepsItsConnectionThroughAQuietMinute)
{
    StartDaemon();
    CFakeStoreMaster master;
    CFakeMatchRelay relay(master, m_daemon->Port());
    ASSERT_TRUE(relay.IsConnected());
    ASSERT_TRUE(WaitFor([&] { return m_daemon->Connections() == 1; }));
    for (int quiet = 1; quiet * CFakeMatchRelay::KEEPALIVE_SECONDS <= 60; ++quiet) {
        Clock_Advance(CFakeMatchRelay::KEEPALIVE_SECONDS * kSec);
        ASSERT_TRUE(WaitFor([&] { return relay.KeepAlives() == quiet; })) << "a keep-alive after each quiet stretch";
    }
    const int cabinet = socket(AF_INET, SOCK_STREAM, 0);
    const struct sockaddr_in a = nettest::Addr("127.0.0.1", master.Port());
    ASSERT_EQ(connect(cabinet, reinterpret_cast<const struct sockaddr*>(&a), sizeof(a)), 0);
    const std::string bind = matchdtest::Request(46, 5, kArcade, 1, ""); // the master's framing: not scrambled
    const std::string frame = std::string{char(bind.size() >> 8), char(bind.size())} + bind;
    nettest::SendAll(cabinet, frame.data(), frame.size());
    uint8_t length[2] = {};
    EXPECT_TRUE(nettest::RecvAll(cabinet, length, 2, 30000)) << "the daemon answers through the relay";
    std::string answer(size_t(length[0] << 8 | length[1]), '\0');
    EXPECT_TRUE(nettest::RecvAll(cabinet, answer.data(), answer.size(), 30000));
    close(cabinet);
    ASSERT_GE(answer.size(), size_t(NET_MSG_MIN));
    EXPECT_EQ(uint8_t(answer[NET_MSG_CODE_OFFSET]), 46);
    EXPECT_EQ(NetMsgHeaderOf(answer.data())->GetSendId(), 5);
}

// Sends bind-id requests until stopped or the connection fails.
class Flood {
public:
    Flood(RawPeer& peer, int requests)
    {
        std::string bytes;
        for (int i = 0; i < requests; ++i) {
            bytes += RawPeer::Frame(matchdtest::Request(46, 1 + i % 60000, kArcade, 3, ""));
        }
        m_thread = std::thread([&peer, bytes] { peer.SendAll(bytes); });
    }
    ~Flood() { m_thread.join(); }

private:
    std::thread m_thread;
};

TEST_F(MatchdServe, AFloodIsAnsweredWholeWhileAPeerThatDoesNotReadIsClosed)
{
    constexpr int kRequests = 100000;
    StartDaemon();
    auto deaf = std::make_unique<RawPeer>(m_daemon->Port(), 4096);
    RawPeer reader(m_daemon->Port());
    ASSERT_TRUE(WaitFor([&] { return m_daemon->Connections() == 2; }));
    {
        Flood unread(*deaf, kRequests);
        Flood read(reader, kRequests);
        int answers = 0;
        bool closed = false;
        while (answers < kRequests) {
            const std::string m = reader.Receive(&closed, 30000);
            if (m.size() < size_t(NET_MSG_MIN) || uint8_t(m[NET_MSG_CODE_OFFSET]) != 46) {
                break;
            }
            ++answers;
        }
        EXPECT_EQ(answers, kRequests) << "every answer came";
        EXPECT_FALSE(closed);
        // Its answers pile up and its requests wait; past the limit it is closed.
        ASSERT_TRUE(WaitFor([&] { return m_daemon->HeldBack() == 1; }));
        nettest::StderrCapture err;
        Clock_Advance(MATCHD_SILENCE_MICRO + 1);
        ASSERT_TRUE(WaitFor([&] { return m_daemon->Connections() == 0; }));
        EXPECT_TRUE(err.Contains("MATCHD: 1 connections closed that take nothing of what is sent to them"))
            << err.Text();
        // The flood's thread sees the end.
        shutdown(deaf->Fd(), SHUT_RDWR);
    }
}

TEST(MatchdOptions, EveryValueIsCheckedAgainstItsRange)
{
    struct Row {
        std::vector<const char*> args;
        bool ok;
    } rows[] = {
        {{}, true},
        {{"-p", "0", "-w", "1", "-s", "0", "-r", "18446744073709551615", "-a"}, true},
        {{"-p", "65535", "-w", "64", "-s", "1"}, true},
        {{"-p", "abc"}, false},
        {{"-p", "99999"}, false},
        {{"-p", "-1"}, false},
        {{"-p", "80x"}, false},
        {{"-p", ""}, false},
        {{"-p"}, false},
        {{"-w", "0"}, false},
        {{"-w", "65"}, false},
        {{"-s", "2"}, false},
        {{"-r", "18446744073709551616"}, false},
        {{"-r", "0x10"}, false},
        {{"-x"}, false},
        {{"-pa"}, false},
        {{"30037"}, false},
    };
    for (const Row& row : rows) {
        std::string text;
        for (const char* a : row.args) {
            text += std::string(a) + " ";
        }
        SCOPED_TRACE(text);
        CMatchd::Options o;
        bool any = false;
        EXPECT_EQ(Matchd_ParseOptions(int(row.args.size()), const_cast<char* const*>(row.args.data()), &o, &any),
                  row.ok);
    }
    CMatchd::Options o;
    bool any = false;
    const char* args[] = {"-p", "0", "-w", "3", "-s", "0", "-r", "18446744073709551615", "-a"};
    ASSERT_TRUE(Matchd_ParseOptions(9, const_cast<char* const*>(args), &o, &any));
    EXPECT_EQ(o.port, 0);
    EXPECT_EQ(o.workers, 3);
    EXPECT_EQ(o.scramble, 0);
    EXPECT_EQ(o.seed, UINT64_MAX);
    EXPECT_TRUE(any);
}

} // namespace
