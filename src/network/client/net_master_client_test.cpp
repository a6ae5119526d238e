// net_master_client_test.cpp -- the store-master client against a fake store master on loopback
#include "network/client/net_master_client.h"

#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "host/frameclock.h"
#include "network/system/net_testing.h"
#include "testing/testing.h"

namespace {

using nettest::Bytes;

constexpr int64_t kT0 = int64_t(1236182523) * 1000000;
constexpr int64_t kSec = 1000000;

// The store master's side: a listener, the accepted cabinet, framed messages built by hand.
class FakeMaster {
public:
    explicit FakeMaster(const char* ip) { m_listener = nettest::Listen(ip, &m_port); }
    ~FakeMaster()
    {
        close(m_listener);
        if (m_peer >= 0) {
            close(m_peer);
        }
    }
    int Port() const { return m_port; }
    bool Accept() { return (m_peer = nettest::Accept(m_listener)) >= 0; }
    // The next message's payload (header onwards), waited for; "<none>" once the link closed.
    std::string Read()
    {
        uint8_t len[2];
        if (!nettest::RecvAll(m_peer, len, 2)) {
            return "<none>";
        }
        std::string msg(size_t((len[0] << 8) | len[1]), '\0');
        if (!nettest::RecvAll(m_peer, msg.data(), msg.size())) {
            return "<none>";
        }
        return msg;
    }
    // The next message that is not a keep-alive.
    std::string ReadRequest()
    {
        for (;;) {
            std::string m = Read();
            if (m.size() != 9 || m[8] != 0) {
                return m;
            }
        }
    }
    // Header from the store master to this cabinet, the code and the body, framed.
    void Send(int sendId, int code, const std::string& body, int dstCabinet = 1)
    {
        std::string msg = Bytes({sendId >> 8, sendId & 0xFF, 0x01, 0x02, 200, 0x03, 0x04, dstCabinet, code}) + body;
        SendRaw(Bytes({int(msg.size() >> 8), int(msg.size() & 0xFF)}) + msg);
    }
    void SendRaw(const std::string& bytes) { nettest::SendAll(m_peer, bytes.data(), bytes.size()); }
    // Nothing has come (no byte, no end) that is not read yet.
    bool Quiet() { return !nettest::ReadableNow(m_peer); }
    // Whether the link has ended, by what has come so far (the messages before the end dropped).
    bool Closed()
    {
        char buf[256];
        while (nettest::ReadableNow(m_peer)) {
            if (recv(m_peer, buf, sizeof(buf), 0) <= 0) {
                return true;
            }
        }
        return false;
    }
    // Waits for the link's end (the messages before it dropped).
    void WaitClose()
    {
        do {
            nettest::WaitReadable(m_peer);
        } while (!Closed());
    }

private:
    int m_listener = -1;
    int m_peer = -1;
    int m_port = 0;
};

std::string L(int v) { return Bytes({(v >> 24) & 0xFF, (v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF}); }

class MasterClientTest : public testing::Test {
protected:
    // Connects a new client to a fake master on ip; the hello it sent.
    std::string Connect(const char* ip = "127.0.0.1", int enumPort = NET_ENUM_STR_PORT)
    {
        m_master = std::make_unique<FakeMaster>(ip);
        m_client = std::make_unique<CNetMasterClient>(enumPort);
        EXPECT_EQ(m_client->Start(), 1);
        EXPECT_EQ(m_client->Connect(ip, m_master->Port(), NET_MASTER_CONNECT_TIMEOUT, 0), 1);
        EXPECT_TRUE(m_master->Accept());
        std::string hello = m_master->Read();
        Tick(0); // the client has noted when it sent the hello
        return hello;
    }
    void WaitReply(int id)
    {
        nettest::WaitFor([&] { return m_client->HasReply(id); });
    }
    // Moves the clock and passes a reply through: the link counts as alive, and the client has
    // finished every pass that began before it.
    void Tick(int64_t us)
    {
        m_clock.Advance(us);
        m_master->Send(kTickId, 99, "");
        WaitReply(kTickId);
        ASSERT_EQ(m_client->Recv(kTickId, NET_LAYOUT_HEADER "99E"), 1);
    }
    static constexpr int kTickId = 999;

    wztest::ScopedManualClock m_clock{kT0};
    std::unique_ptr<FakeMaster> m_master;
    std::unique_ptr<CNetMasterClient> m_client;
};

TEST_F(MasterClientTest, HelloFromTheSameMachineIsCabinetOneWithoutAQuery)
{
    int enumPort = 0;
    int responder = nettest::UdpBind("127.0.0.1", &enumPort);
    EXPECT_EQ(Connect("127.0.0.1", enumPort), Bytes({0, 0, 0xFF, 0xFF, 1, 0xFF, 0xFF, 0xFF, 1}) + L(1));
    nettest::WaitFor([&] { return m_client->IsConnected(); });
    EXPECT_EQ(m_client->GetCabinetNumber(), 1);
    nettest::WaitPass(*m_client);
    EXPECT_FALSE(nettest::ReadableNow(responder)) << "no cabinet-number query";
    close(responder);
}

TEST_F(MasterClientTest, CabinetNumberComesFromTheQuery)
{
    struct Case {
        const char* reply;
        int cabinet;
        bool stays;
    } cases[] = {{"7", 7, true}, {"no number", -1, true}, {"255", 255, false}};
    for (const Case& c : cases) {
        int enumPort = 0;
        int responder = nettest::UdpBind("127.0.0.2", &enumPort);
        m_master = std::make_unique<FakeMaster>("127.0.0.2");
        m_client = std::make_unique<CNetMasterClient>(enumPort);
        m_client->Start();
        m_client->Connect("127.0.0.2", m_master->Port(), 20, 0);
        ASSERT_TRUE(m_master->Accept());
        char query[64] = {};
        struct sockaddr_in from;
        socklen_t len = sizeof(from);
        nettest::WaitReadable(responder);
        recvfrom(responder, query, sizeof(query) - 1, 0, reinterpret_cast<struct sockaddr*>(&from), &len);
        char mac[64];
        m_client->GetMacAddress(mac, sizeof(mac));
        EXPECT_STREQ(query, mac) << "the query is the hardware-address text";
        sendto(responder, c.reply, strlen(c.reply), 0, reinterpret_cast<struct sockaddr*>(&from), len);

        if (c.stays) {
            EXPECT_EQ(m_master->Read(), Bytes({0, 0, 0xFF, 0xFF, c.cabinet & 0xFF, 0xFF, 0xFF, 0xFF, 1}) + L(c.cabinet))
                << c.reply;
            nettest::WaitFor([&] { return m_client->IsConnected(); });
            int id = 0;
            ASSERT_EQ(m_client->Send(&id, NET_LAYOUT_HEADER "20E"), 1);
            EXPECT_EQ(uint8_t(m_master->ReadRequest()[4]), c.cabinet & 0xFF) << "source cabinet byte";
        } else {
            m_master->WaitClose(); // cabinet 255 ends the link
        }
        EXPECT_EQ(m_client->GetCabinetNumber(), c.cabinet);
        m_client.reset();
        close(responder);
    }
}

TEST_F(MasterClientTest, SilentQueryEndsAfterTwentySecondsWithoutANumber)
{
    int enumPort = 0;
    int silent = nettest::UdpBind("127.0.0.2", &enumPort);
    m_master = std::make_unique<FakeMaster>("127.0.0.2");
    m_client = std::make_unique<CNetMasterClient>(enumPort);
    m_client->Start();
    m_client->Connect("127.0.0.2", m_master->Port(), 20, 0);
    ASSERT_TRUE(m_master->Accept());
    nettest::WaitReadable(silent);
    std::string hello = "<none>";
    for (int s = 0; s < 30 && hello == "<none>"; ++s) {
        m_clock.Advance(kSec);
        nettest::WaitPass(*m_client);
        hello = m_master->Quiet() ? "<none>" : m_master->Read();
    }
    EXPECT_EQ(hello, Bytes({0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1}) + L(-1));
    close(silent);
}

TEST_F(MasterClientTest, KeepAliveEveryTenSecondsAndLinkEndsAfterFortySilent)
{
    Connect();
    m_clock.Advance(10 * kSec);
    EXPECT_EQ(m_master->Read(), Bytes({0, 0, 0xFF, 0xFF, 1, 0xFF, 0xFF, 0xFF, 0}));
    m_clock.Advance(30 * kSec); // 40 s without a received byte: still up
    m_master->Send(0, 60, L(5));
    WaitReply(0);
    EXPECT_TRUE(m_client->IsConnected());
    m_clock.Advance(41 * kSec);
    m_master->WaitClose();
    nettest::WaitFor([&] { return m_client->IsIdle(); });
    EXPECT_FALSE(m_client->HasReply(0)) << "queues are cleared with the link";
}

// A program stepped in lock-step keeps its link's time on the frame clock: minutes of the time of
// day without a frame move nothing (the machine is slow, the link is not silent), the frames do.
TEST_F(MasterClientTest, OnTheFrameClockKeepAliveAndSilenceCountFrames)
{
    struct FrameClock {
        FrameClock() { FrameClock_Start(); }
        ~FrameClock() { FrameClock_Stop(); }
    } frameClock;
    Connect();
    m_clock.Advance(100 * kSec);
    nettest::WaitPass(*m_client);
    EXPECT_TRUE(m_master->Quiet()) << "no keep-alive on the time of day";
    EXPECT_TRUE(m_client->IsConnected());
    FrameClock_Pass(10 * 60);
    EXPECT_EQ(m_master->Read(), Bytes({0, 0, 0xFF, 0xFF, 1, 0xFF, 0xFF, 0xFF, 0}));
    FrameClock_Pass(30 * 60); // 40 s of frames without a received byte: still up
    nettest::WaitPass(*m_client);
    EXPECT_FALSE(m_master->Closed());
    FrameClock_Pass(1 * 60 + 1);
    m_master->WaitClose();
}

TEST_F(MasterClientTest, RepliesBySendIdAndPushes)
{
    Connect();
    int id = 0;
    ASSERT_EQ(m_client->Send(&id, NET_LAYOUT_HEADER "34EL", 5), 1);
    EXPECT_EQ(id, 1);
    EXPECT_EQ(m_master->ReadRequest(), Bytes({0, 1, 0xFF, 0xFF, 1, 0xFF, 0xFF, 0xFF, 34}) + L(5));
    ASSERT_EQ(m_client->Send(nullptr, NET_LAYOUT_HEADER "36E"), 1);
    EXPECT_EQ(m_master->ReadRequest().substr(0, 2), Bytes({0, 0}));

    m_master->Send(5, 0, "");     // a keep-alive code with a send id: dropped
    m_master->Send(0, 50, L(88)); // a push
    m_master->Send(1, 35, L(77)); // the reply
    WaitReply(1);
    WaitReply(0);
    EXPECT_FALSE(m_client->HasReply(5));
    EXPECT_EQ(m_client->PeekCommand(1), 35);
    EXPECT_EQ(m_client->PeekCommand(2), -1);
    int32_t v = 0;
    EXPECT_EQ(m_client->Recv(1, NET_LAYOUT_HEADER "35EL", &v), 1);
    EXPECT_EQ(v, 77);
    int dstArcade, dstCab, srcArcade, srcCab;
    m_client->GetLastHeader(&dstArcade, &dstCab, &srcArcade, &srcCab);
    EXPECT_EQ(dstArcade, 0x0304);
    EXPECT_EQ(dstCab, 1);
    EXPECT_EQ(srcArcade, 0x0102);
    EXPECT_EQ(srcCab, 200);
    EXPECT_EQ(m_client->Recv(1, NET_LAYOUT_HEADER "35EL", &v), 0) << "taken already";
    EXPECT_EQ(m_client->Recv(0, NET_LAYOUT_HEADER "50EL", &v), 1);
    EXPECT_EQ(v, 88);

    // A body shorter than its layout is taken and reported, never read past.
    m_master->Send(0, 51, Bytes({1, 2}));
    WaitReply(0);
    v = -1;
    EXPECT_EQ(m_client->Recv(0, NET_LAYOUT_HEADER "51EL", &v), -1);
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(m_client->HasReply(0));
}

TEST_F(MasterClientTest, CancelDropsQueuedAndLateRepliesForTwoMinutes)
{
    Connect();
    for (int i = 0; i < 3; ++i) {
        m_master->Send(7, 40 + i, "");
        m_master->Send(0, 70 + i, "");
    }
    Tick(0); // all six are filed
    EXPECT_EQ(m_client->Cancel(7), 1);
    EXPECT_FALSE(m_client->HasReply(7)) << "all three replies of id 7";
    EXPECT_EQ(m_client->Cancel(0), 1);
    EXPECT_EQ(m_client->PeekCommand(0), 71) << "only the oldest push";

    m_master->Send(7, 41, ""); // arrives after the cancellation: dropped
    Tick(90 * kSec / 3);
    Tick(90 * kSec / 3);
    Tick(90 * kSec / 3);
    m_master->Send(7, 42, "");
    Tick(0);
    EXPECT_FALSE(m_client->HasReply(7)) << "90 s after the cancellation";
    Tick(30 * kSec);
    m_master->Send(7, 43, "");
    WaitReply(7);
    EXPECT_EQ(m_client->PeekCommand(7), 43) << "120 s after: filed again";
}

TEST_F(MasterClientTest, OverlongMessageBreaksTheLinkAndShortOnesAreDropped)
{
    Connect();
    m_master->SendRaw(Bytes({0, 4, 0, 9, 0xFF, 0xFF})); // shorter than a header and code
    m_master->Send(0, 80, "");
    WaitReply(0);
    EXPECT_EQ(m_client->PeekCommand(0), 80);
    EXPECT_TRUE(m_client->IsConnected());

    std::string huge(NET_MSG_MAX + 1, 'h');
    m_master->SendRaw(Bytes({(NET_MSG_MAX + 1) >> 8, (NET_MSG_MAX + 1) & 0xFF}) + huge);
    m_master->WaitClose();
    nettest::WaitFor([&] { return m_client->IsIdle(); });
}

// Counts the connection thread's passes while connected.
class CountingMasterClient : public CNetMasterClient {
public:
    ~CountingMasterClient() override
    {
        if (IsRunning()) {
            Stop();
        }
    }
    int Process() override
    {
        m_passes++;
        return CNetMasterClient::Process();
    }
    std::atomic<int> m_passes{0};
};

TEST(MasterClient, ASendLeavesAndAMessageIsTakenInOnePassWithTheThreadAsleepBetween)
{
    FakeMaster master("127.0.0.1");
    CountingMasterClient client;
    client.SetPassInterval(600000); // no pass for the timers' sake while the test runs
    ASSERT_EQ(client.Start(), 1);
    ASSERT_EQ(client.Connect("127.0.0.1", master.Port(), NET_MASTER_CONNECT_TIMEOUT, 0), 1);
    ASSERT_TRUE(master.Accept());
    ASSERT_EQ(master.Read().size(), 13u); // the hello
    const auto passes = [&] { return client.m_passes.load(); };
    const int idle = nettest::StillCount(passes);
    ASSERT_GE(idle, 1) << "the thread never sleeps";

    int id = 0;
    ASSERT_EQ(client.Send(&id, NET_LAYOUT_HEADER "34EL", 5), 1);
    EXPECT_EQ(master.Read(), Bytes({0, 1, 0xFF, 0xFF, 1, 0xFF, 0xFF, 0xFF, 34}) + L(5));
    EXPECT_EQ(nettest::StillCount(passes), idle + 1) << "sent by the one pass the send woke";

    master.Send(id, 35, L(77));
    nettest::WaitFor([&] { return client.HasReply(id); });
    EXPECT_EQ(nettest::StillCount(passes), idle + 2) << "taken by the one pass its arrival woke";
    int32_t v = 0;
    EXPECT_EQ(client.Recv(id, NET_LAYOUT_HEADER "35EL", &v), 1);
    EXPECT_EQ(v, 77);
}

TEST(MasterClient, SendWhileDownAndSendIdsWithCancellations)
{
    CNetMasterClient client;
    int id = -1;
    EXPECT_EQ(client.Send(&id, NET_LAYOUT_HEADER "34EL", 1), 0) << "the link is down: nothing is sent";
    EXPECT_EQ(id, -1);

    EXPECT_EQ(client.GetSendId(), 1);
    client.SetSendId(65535);
    EXPECT_EQ(client.NextSendId(), 65535);
    EXPECT_EQ(client.NextSendId(), 1);
    client.SetSendId(65536);
    EXPECT_EQ(client.GetSendId(), 1);
    client.SetSendId(0);
    EXPECT_EQ(client.GetSendId(), 1);

    // More cancellations than the list holds: the oldest make room.
    for (int i = 1; i <= 300; ++i) {
        client.Cancel(i);
    }
    nettest::StderrCapture err;
    client.SetSendId(300);
    EXPECT_EQ(client.NextSendId(), 300);
    EXPECT_TRUE(err.Contains("SENDID 300 OVERWRAP"));
    client.SetSendId(1);
    client.NextSendId();
    EXPECT_FALSE(err.Contains("SENDID 1 OVERWRAP"));
    client.SetSendId(300);
    client.NextSendId();
    EXPECT_EQ(err.Text().find("SENDID 300 OVERWRAP"), err.Text().rfind("SENDID 300 OVERWRAP")) << "forgotten";
}

} // namespace
