// fetcher_ports_test.cpp -- the command port and the status port over real loopback sockets, and
// the report client against a real report server
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "fetcher/fetcher_command.h"
#include "fetcher/fetcher_log.h"
#include "fetcher/fetcher_report.h"
#include "fetcher/fetcher_request.h"
#include "fetcher/fetcher_status.h"
#include "fetcher/testkit/fetcher_testing.h"
#include "host/log/vqlog.h"
#include "testing/http_server.h"

namespace {

using fetchertest::FetcherLog;

struct CommandPort {
    int port = fetchertest::FreePort();
    CFetcherCommandServer server;
    CommandPort()
    {
        server.SetReadWaitMs(200);
        EXPECT_EQ(Fetcher_OpenCommandPort(&server, uint16_t(port)), 0);
    }
    // Polls until a connection was handled (or nothing came within about a second).
    int Poll(std::string* word, std::string* arg)
    {
        const char* w = nullptr;
        const char* a = nullptr;
        int r = 0;
        for (int i = 0; i < 200 && (r = Fetcher_AcceptCommand(&server, &w, &a)) == 0; ++i) {
            usleep(5000);
        }
        *word = w ? w : "";
        *arg = a ? a : "";
        return r;
    }
};

TEST(FetcherCommandPort, RequestsAndHostileInputs)
{
    FetcherLog log;
    CommandPort cp;
    struct Row {
        std::string sent;
        int result;
        const char* word;
        const char* arg;
        const char* message;
    } rows[] = {
        {"URI http://h/p\r\n", 1, "URI", "http://h/p", nullptr},
        {"PAUSE 1\r\nTRAILING junk\r\n", 1, "PAUSE", "1", nullptr},
        {"AUTH \r\n", 1, "AUTH", "", nullptr},
        {"URI a b c\r\n", 1, "URI", "a b c", nullptr},
        {"PAUSE\r\n", -1, "", "", "wrong command format"},
        {"PAUSE 1", -1, "", "", "command recv  failed."},            // closed before CR LF
        {std::string(511, 'x'), -1, "", "", "command is too long."}, // no CR LF in 511 bytes
        {"", -1, "", "", "command recv  failed."},
    };
    for (const Row& r : rows) {
        log.Clear();
        ASSERT_TRUE(fetchertest::SendCommand(cp.port, r.sent));
        std::string word;
        std::string arg;
        EXPECT_EQ(cp.Poll(&word, &arg), r.result) << r.sent.substr(0, 20);
        EXPECT_EQ(word, r.word);
        EXPECT_EQ(arg, r.arg);
        if (r.message) {
            EXPECT_TRUE(log.Has(r.message)) << r.message;
        }
        EXPECT_EQ(cp.server.State(), COMMAND_PORT_LISTENING);
    }

    // A client that connects and sends nothing is dropped after the read wait.
    int silent = socket(AF_INET, SOCK_STREAM, 0);
    struct sockaddr_in sa {};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(uint16_t(cp.port));
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(silent, reinterpret_cast<sockaddr*>(&sa), sizeof(sa)), 0);
    std::string word;
    std::string arg;
    log.Clear();
    EXPECT_EQ(cp.Poll(&word, &arg), -1);
    EXPECT_TRUE(log.Has("command recv  failed."));
    close(silent);

    // Two clients waiting at once are served by two polls; nobody waiting returns 0 at once.
    ASSERT_TRUE(fetchertest::SendCommand(cp.port, "BB 1\r\n"));
    ASSERT_TRUE(fetchertest::SendCommand(cp.port, "BB 0\r\n"));
    EXPECT_EQ(cp.Poll(&word, &arg), 1);
    EXPECT_EQ(cp.Poll(&word, &arg), 1);
    const char* w = nullptr;
    const char* a = nullptr;
    EXPECT_EQ(Fetcher_AcceptCommand(&cp.server, &w, &a), 0);
}

TEST(FetcherCommandPort, OnlyLoopbackPeersAndBindFailures)
{
    FetcherLog log;
    CommandPort cp;
    // 127.0.0.2 reaches 127.0.0.1 on Linux but is not the local program.
    ASSERT_TRUE(fetchertest::SendCommand(cp.port, "URI http://evil/\r\n", "127.0.0.2"));
    std::string word;
    std::string arg;
    EXPECT_EQ(cp.Poll(&word, &arg), 0);
    EXPECT_TRUE(log.Has("Refuse connect from 127.0.0.2"));
    ASSERT_TRUE(fetchertest::SendCommand(cp.port, "BB 1\r\n"));
    EXPECT_EQ(cp.Poll(&word, &arg), 1);

    CFetcherCommandServer taken;
    EXPECT_EQ(Fetcher_OpenCommandPort(&taken, uint16_t(cp.port)), 1);
    EXPECT_TRUE(log.Has("Failed to bind socket for listen Port:" + std::to_string(cp.port)));
    const char* w = nullptr;
    const char* a = nullptr;
    EXPECT_EQ(Fetcher_AcceptCommand(&taken, &w, &a), -1);
    EXPECT_EQ(Fetcher_OpenCommandPort(&cp.server, uint16_t(cp.port)), 0); // already open
}

// The operations kept ready beside the poll: the accepting half alone, one request byte at a
// time (a byte, the peer's close, a silent peer), and a reply that notices a peer gone.
TEST(FetcherCommandPort, AcceptReadAByteAndReply)
{
    FetcherLog log;
    CommandPort cp;
    int client = socket(AF_INET, SOCK_STREAM, 0);
    struct sockaddr_in sa {};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(uint16_t(cp.port));
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(client, reinterpret_cast<sockaddr*>(&sa), sizeof(sa)), 0);
    ASSERT_EQ(send(client, "Z", 1, 0), 1);
    int conn = -1;
    for (int i = 0; i < 200 && (conn = cp.server.Accept()) < 0; ++i) {
        usleep(5000);
    }
    ASSERT_GE(conn, 0);
    EXPECT_EQ(cp.server.State(), COMMAND_PORT_READING);
    char c = '?';
    EXPECT_EQ(cp.server.ReadRequestByte(conn, &c), 1);
    EXPECT_EQ(c, 'Z');
    EXPECT_EQ(cp.server.ReadRequestByte(conn, &c), -1) << "nothing within the read wait";
    EXPECT_TRUE(log.Has("select() timeout while waiting request packet"));
    EXPECT_EQ(cp.server.SendReply(conn, "hello", 5), 5);
    char got[8] = {};
    EXPECT_EQ(recv(client, got, sizeof got, 0), 5);
    EXPECT_STREQ(got, "hello");
    close(client);
    EXPECT_EQ(cp.server.ReadRequestByte(conn, &c), 0);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(cp.server.SendReply(conn, "x", 1), -1);
    EXPECT_TRUE(log.Has("Socket terminated by requestSend side(FIN).."));
}

// The status server's spare UDP helpers: its port bound once (a second bind refused and named),
// and a datagram sent whole.
TEST(FetcherStatusPort, SpareUdpPortAndDatagram)
{
    FetcherLog log;
    const int port = fetchertest::FreePort();
    CFetcherStatusServer server;
    server.SetIdleWaitMs(50);
    server.Start(uint16_t(port));
    server.Stop();
    int sock = -1;
    ASSERT_EQ(Fetcher_OpenUdpPort(&server, &sock), 0);
    int again = -1;
    EXPECT_EQ(Fetcher_OpenUdpPort(&server, &again), 1);
    EXPECT_EQ(again, -1);
    EXPECT_TRUE(log.Has("Failed to bind socket for listen Port:" + std::to_string(port)));
    int out = socket(AF_INET, SOCK_DGRAM, 0);
    struct sockaddr_in to {};
    to.sin_family = AF_INET;
    to.sin_port = htons(uint16_t(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(Fetcher_SendDatagram(out, "abc", 3, &to), 3);
    char got[8] = {};
    EXPECT_EQ(recv(sock, got, sizeof got, 0), 3);
    EXPECT_STREQ(got, "abc");
    close(out);
    close(sock);
}

TEST(FetcherStatusPort, RepliesByteForByte)
{
    FetcherLog log;
    CFetcherStatus st;
    st.dvd = -1;
    st.net = 0x01020304;
    st.work = 7;
    st.deliver = 6;
    st.nb_ftd = 300;
    st.nb_dld = 299;
    st.last_sysa = 1700000000;
    st.order_time = 946652400;
    st.release_time = 946738800;
    st.dld_id = 12;
    st.io_error = 2;
    st.dld_st = DLST_IO_ERROR;
    st.sysa_st = 2;
    const int port = fetchertest::FreePort();
    CFetcherStatusServer server;
    server.SetIdleWaitMs(50);
    server.Start(uint16_t(port));
    ASSERT_TRUE(server.IsRunning());

    // No record yet: a single zero byte.
    EXPECT_EQ(fetchertest::QueryStatus(port), std::string(1, '\0'));
    server.SetRecord(&st);
    const std::string expected =
        std::string("\x01\xff\xff\xff\xff\x01\x02\x03\x04\x00\x00\x00\x07\xff\xff\xff\xff", 17) +
        std::string("\x00\x00\x00\x06\x00\x00\x01\x2c\x00\x00\x01\x2b\x65\x53\xf1\x00", 16) +
        std::string("\x38\x6c\xc4\xf0\x38\x6e\x16\x70\x00\x00\x00\x0c\x02\x65", 14);
    EXPECT_EQ(fetchertest::QueryStatus(port), expected);
    EXPECT_EQ(fetchertest::QueryStatus(port, 1, 2000, 9), expected); // 10 bytes, first one counts
    EXPECT_EQ(fetchertest::QueryStatus(port, 2, 200), "");           // other request bytes: no reply

    // A second server cannot bind the port: its thread ends and it does not run.
    CFetcherStatusServer other;
    other.Start(uint16_t(port));
    EXPECT_FALSE(other.IsRunning());
    EXPECT_EQ(other.State(), STATUS_THREAD_JOINED);
    EXPECT_TRUE(log.Has("Failed to bind socket for listen Port:" + std::to_string(port)));
    EXPECT_TRUE(log.Has("UDP Server thread failed & exit."));

    server.Stop();
    EXPECT_EQ(server.State(), STATUS_THREAD_JOINED);
    EXPECT_TRUE(log.Has("UDP Server thread terminated."));
    server.Start(uint16_t(port)); // restartable
    EXPECT_TRUE(server.IsRunning());
    EXPECT_EQ(fetchertest::ReplyField(fetchertest::QueryStatus(port), 41), 12);
}

TEST(FetcherStatusPort, StopIsNotHeldBackByASteadySender)
{
    const int port = fetchertest::FreePort();
    CFetcherStatusServer server;
    server.SetIdleWaitMs(300);
    server.Start(uint16_t(port));
    ASSERT_TRUE(server.IsRunning());
    // A datagram every 100 ms, 100 of them: the port never stays quiet for a whole wait.
    std::atomic<bool> sending{true};
    std::atomic<int> sent{0};
    std::thread sender([&] {
        int s = socket(AF_INET, SOCK_DGRAM, 0);
        struct sockaddr_in sa {};
        sa.sin_family = AF_INET;
        sa.sin_port = htons(uint16_t(port));
        sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const char none = 2; // no reply asked
        for (; sent < 100 && sending; ++sent) {
            sendto(s, &none, 1, 0, reinterpret_cast<sockaddr*>(&sa), sizeof(sa));
            usleep(100000);
        }
        close(s);
    });
    while (sent < 5) {
        usleep(10000);
    }
    server.Stop();
    const int sentWhileStopping = sent;
    sending = false;
    sender.join();
    EXPECT_EQ(server.State(), STATUS_THREAD_JOINED);
    // The stop came while the sender was still at it: a stop seen only after a quiet wait would
    // have waited for all 100 datagrams.
    EXPECT_LT(sentWhileStopping, 100);
}

TEST(FetcherStatusPort, ListensOnLoopbackOnly)
{
    const int port = fetchertest::FreePort();
    CFetcherStatusServer server;
    server.SetIdleWaitMs(50);
    server.Start(uint16_t(port));
    ASSERT_TRUE(server.IsRunning());
    int s = socket(AF_INET, SOCK_DGRAM, 0);
    struct sockaddr_in sa {};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(uint16_t(port));
    inet_aton("127.0.0.2", &sa.sin_addr);
    // Bound to 127.0.0.1 alone: another loopback address can still take the port, which a
    // wildcard bind would have refused.
    EXPECT_EQ(bind(s, reinterpret_cast<sockaddr*>(&sa), sizeof(sa)), 0);
    close(s);
}

// [SECTION] reports

struct ReportFixture : ::testing::Test {
    wztest::TestHttpServer server;
    CFetcherStatus status;
    CDownloadRequestInfo request;
    ReportFixture()
    {
        request.report = server.Url("/report");
        request.reportInterval = 43200;
    }
};

TEST_F(ReportFixture, BodyIntervalAndForcedReports)
{
    FetcherLog log;
    status.last_sysa = 5;
    status.sysa_st = 2;
    status.dld_st = DLST_DOWNLOAD;
    status.dld_id = 12;
    CFetcherReporter reporter(&request, "A2345678901");
    const int32_t t0 = 1700000000;
    Fetcher_SendReport(&reporter, t0, &status, 0);                // the first pass reports
    Fetcher_SendReport(&reporter, t0 + 43199, &status, 0);        // not due
    Fetcher_SendReport(&reporter, t0 + 1000, &status, 1);         // forced
    Fetcher_SendReport(&reporter, t0 + 1000 + 43199, &status, 0); // the forced one restarted the interval
    Fetcher_SendReport(&reporter, t0 + 1000 + 43200, &status, 0);
    auto reqs = server.Requests();
    ASSERT_EQ(reqs.size(), 3u);
    EXPECT_EQ(reqs[0].body, "serial=A2345678901&dvd=-1&net=-1&work=-1&old_net=-1&deliver=-1&nb_ftd=0&nb_dld=0"
                            "&last_sysa=5&sysa_st=2&dld_st=3&dld_id=12");
    EXPECT_EQ(reqs[0].head.find("POST /report HTTP/1.0\nUser-Agent: A2345678901\n"), 0u);
    EXPECT_EQ(log.Count("Send report to ReportServer \"" + server.Url("/report") + "\""), 3);
}

TEST_F(ReportFixture, FailuresAreLoggedAndStillCount)
{
    FetcherLog log;
    server.SetPostStatus(500);
    CFetcherReporter reporter(&request, "S");
    Fetcher_SendReport(&reporter, 1700000000, &status, 0);
    EXPECT_TRUE(log.Has("Failed to recv report reply packet from \"127.0.0.1\""));
    EXPECT_EQ(reporter.m_lastReport, 1700000000);

    request.report = "http://127.0.0.1:" + std::to_string(fetchertest::FreePort()) + "/r";
    CFetcherReporter unreachable(&request, "S");
    Fetcher_SendReport(&unreachable, 1700000000, &status, 0);
    EXPECT_TRUE(log.Has("Failed to connect socket to [127.0.0.1]."));
    EXPECT_TRUE(log.Has("Failed to send report data to \"127.0.0.1\""));

    log.Clear();
    request.report = "ftp://127.0.0.1/r";
    CFetcherReporter bad(&request, "S");
    Fetcher_SendReport(&bad, 1700000000, &status, 0);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Send report to ReportServer \"ftp://127.0.0.1/r\""}));
    EXPECT_EQ(bad.m_lastReport, 1700000000);

    // No REPORT, or no serial: never sends. Credentials in a URL are not logged.
    CDownloadRequestInfo none;
    CFetcherReporter quiet(&none, "S");
    CFetcherReporter noSerial(&request, nullptr);
    EXPECT_FALSE(quiet.m_enabled);
    EXPECT_FALSE(noSerial.m_enabled);
    EXPECT_EQ(VqLogSafeUrl("http://user:secret@h:81/p?token=abc"), "http://***@h:81/p?***");
}

} // namespace
