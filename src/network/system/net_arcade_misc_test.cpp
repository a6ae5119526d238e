// net_arcade_misc_test.cpp -- IP SEARCH and ENUM STR against stand-in responders on loopback
#include "network/system/net_arcade_misc.h"

#include <gtest/gtest.h>
#include <string>

#include "network/system/net_testing.h"
#include "testing/testing.h"

namespace {

constexpr int64_t kT0 = int64_t(1236182523) * 1000000;

// A stand-in responder: a UDP socket on loopback that answers each query with a fixed reply.
class Responder {
public:
    explicit Responder(const char* ip = "127.0.0.1") { m_fd = nettest::UdpBind(ip, &m_port); }
    ~Responder() { close(m_fd); }
    int Port() const { return m_port; }
    // Waits for one query and answers it; the query's payload.
    std::string AnswerOne(const std::string& reply)
    {
        char buf[512];
        struct sockaddr_in from;
        socklen_t len = sizeof(from);
        nettest::WaitReadable(m_fd);
        ssize_t n = recvfrom(m_fd, buf, sizeof(buf), 0, reinterpret_cast<struct sockaddr*>(&from), &len);
        sendto(m_fd, reply.data(), reply.size(), 0, reinterpret_cast<struct sockaddr*>(&from), len);
        return std::string(buf, size_t(n > 0 ? n : 0));
    }

private:
    int m_fd;
    int m_port = 0;
};

template <class Q>
void PollUntilDone(Q& q)
{
    nettest::WaitFor([&] {
        q.Poll();
        return q.GetState() == NET_QUERY_DONE;
    });
}

TEST(NetIpSearch, FirstWordOfTheReplyIsTheAddress)
{
    struct Case {
        std::string reply, expect;
    } cases[] = {
        {"192.168.10.3 store master here", "192.168.10.3"},
        {"12345678901234567890", "1234567890123456"}, // cut to 16
        {"", "1234567890123456"},                     // no word: the previous result stays
    };
    Responder responder;
    CNetIpSearch search("127.0.0.1", responder.Port());
    ASSERT_EQ(search.Start(), 1);
    for (const Case& c : cases) {
        search.Poll(); // WAIT: the broadcast goes out
        search.Poll(); // POLL entered
        EXPECT_EQ(search.Start(), 0) << "not in WAIT";
        EXPECT_EQ(responder.AnswerOne(c.reply), "");
        char out[32] = {};
        EXPECT_EQ(search.GetResult(out, sizeof(out)), 0) << "not done yet";
        PollUntilDone(search);
        ASSERT_EQ(search.GetResult(out, sizeof(out)), 1);
        EXPECT_EQ(std::string(out), c.expect);
        search.Poll(); // back in WAIT (the start flag stays: the next search runs at once)
    }
}

TEST(NetIpSearch, NoResponderEndsAfterTwentySecondsWithLoopback)
{
    wztest::ScopedManualClock clock(kT0);
    int port = 0;
    int silent = nettest::UdpBind("127.0.0.1", &port); // takes the datagram, never answers
    CNetIpSearch search("127.0.0.1", port);
    search.Start();
    search.Poll();
    search.Poll(); // POLL entered: the wait starts now
    clock.Advance(19999999);
    search.Poll();
    EXPECT_EQ(search.GetState(), NET_QUERY_POLL);
    clock.Advance(1);
    search.Poll();
    search.Poll();
    EXPECT_EQ(search.GetState(), NET_QUERY_DONE);
    char out[32];
    ASSERT_EQ(search.GetResult(out, sizeof(out)), 1);
    EXPECT_STREQ(out, "127.0.0.1");
    close(silent);
}

TEST(NetEnumStr, ReplyNumberOrMinusOne)
{
    struct Case {
        std::string reply;
        int expect;
    } cases[] = {{"7", 7}, {"12 extra", 12}, {"cabinet", -1}};
    for (const Case& c : cases) {
        Responder responder("127.0.0.2");
        CNetEnumStr query("127.0.0.2", responder.Port());
        int n = 99;
        EXPECT_EQ(query.GetResult(&n), 0);
        ASSERT_EQ(query.SetQuery("00:11:22:33:44:55-and-more-than-23"), 1);
        query.Poll();
        EXPECT_EQ(responder.AnswerOne(c.reply), "00:11:22:33:44:55-and-m");
        PollUntilDone(query);
        ASSERT_EQ(query.GetResult(&n), 1);
        EXPECT_EQ(n, c.expect) << c.reply;
        EXPECT_EQ(query.SetQuery("again"), 0) << "one query per object";
    }
}

TEST(NetEnumStr, ClosedPortEndsThroughTheReceiveError)
{
    int port = 0;
    int fd = nettest::UdpBind("127.0.0.2", &port);
    close(fd); // nobody listens there now
    CNetEnumStr query("127.0.0.2", port);
    query.SetQuery("00:00:00:00:00:00");
    nettest::StderrCapture err;
    PollUntilDone(query);
    int n = 0;
    query.GetResult(&n);
    EXPECT_EQ(n, -1);
    EXPECT_TRUE(err.Contains("Error: network/system/net_arcade_misc.cpp(")) << err.Text();
}

} // namespace
