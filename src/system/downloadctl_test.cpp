// downloadctl_test.cpp -- the delivery URLs, the fetcher's job as the delivery control drives it, the
// fetcher's status words, the status record and the delivery catcher's answers
#include "system/downloadctl.h"

#include <arpa/inet.h>
#include <atomic>
#include <cstring>
#include <gtest/gtest.h>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "app/sysinfo.h"
#include "host/runner.h"
#include "host/sysroot.h"
#include "network/system/net_testing.h"
#include "system/deliverctl_testing.h"
#include "system/netmgr.h"
#include "testing/screenkit.h"

namespace {

using nettest::WaitFor;

// ---- URLs ----

struct UrlRow {
    void (*make)(int32_t, char*, int32_t);
    const char* folder;
};

// Each function is run with a roomy buffer, an exact fit and one byte less, then once without a
// suffix and once without a host.
TEST(DeliverUrl, EveryFolderNoHostAndABufferOneByteShort)
{
    wztest::ScreenEnv env;
    const UrlRow rows[] = {{DeliverUrl_Costume, "COST"}, {DeliverUrl_Item, "ITEM"},  {DeliverUrl_Info, "INFO"},
                           {DeliverUrl_Quiz, "QUIZ"},    {DeliverUrl_Event, "EVNT"}, {DeliverUrl_GameId, "GAME"},
                           {DeliverUrl_Move, "MOVE"}};
    SysInfo_SetDeliverHost("deli.example");
    SysInfo_SetDeliverPathSuffix("/Fast");
    for (const UrlRow& r : rows) {
        SCOPED_TRACE(r.folder);
        char buf[128];
        r.make(7, buf, sizeof(buf));
        const std::string want = std::string("http://deli.example:3128/") + r.folder + "007/Fast/Download.txt";
        EXPECT_EQ(std::string(buf), want);
        char exact[64];
        // The filler makes sure that the terminator found afterwards was written by the call.
        memset(exact, 'x', sizeof(exact));
        // For "COST" the URL has 50 characters, so the exact fit passes 51 and the short case
        // below passes 50.
        r.make(7, exact, int32_t(want.size() + 1));
        EXPECT_EQ(std::string(exact), want) << "an exact fit";
        memset(exact, 'x', sizeof(exact));
        r.make(7, exact, int32_t(want.size()));
        EXPECT_STREQ(exact, "") << "one byte short: no cut URL";
    }
    char buf[128];
    SysInfo_SetDeliverPathSuffix("");
    DeliverUrl_Quiz(123, buf, sizeof(buf));
    EXPECT_STREQ(buf, "http://deli.example:3128/QUIZ123/Download.txt");
    SysInfo_SetDeliverHost("");
    memset(buf, 'x', sizeof(buf));
    DeliverUrl_Item(1, buf, sizeof(buf));
    EXPECT_STREQ(buf, "");
}

// ---- the delivery control on a LIVE cabinet ----

using systest::DeliverCtlTest;

// Follows the job through its states: no control, control before the login, set up and free, busy,
// and finally set up again by serial, where requests are refused.
TEST_F(DeliverCtlTest, RequestUrlByTheJobsStateWithTheScriptsArguments)
{
    EXPECT_EQ(Deliver_RequestUrl("http://d/x"), 0) << "no delivery control yet";
    DeliverCtl_Create(m_env.Controller());
    m_env.Step();
    // The server status is still 0, so Update has not set up the job yet.
    EXPECT_EQ(Deliver_RequestUrl("http://d/x"), 0) << "not set up before the login";

    SysInfo_SetDeliverHost("deli.example");
    SysInfo_SetAuthTime(1234);
    NetMgr_SetServerStatus(1); // the login succeeded
    // This frame's Update sees the login and hands host, serial and times to the job. The host and
    // the authentication time must be set before it.
    m_env.Step();
    EXPECT_EQ(Deliver_RequestUrl("http://d/QUIZ001/Download.txt"), 1);
    EXPECT_EQ(Deliver_RequestUrl("http://d/QUIZ002/Download.txt"), 0) << "one pending or fetching at a time";
    EXPECT_EQ(DeliverCtl_RefreshFetching(), 1);
    // No frames are stepped while waiting: the job runs its script without help from the task's
    // Update.
    WaitFor([&] { return !Starts().empty(); });
    const std::vector<std::string> start = Starts()[0];
    // The arguments are compared as text, so the double slash in the script's path matters. "-a"
    // carries the 1234 set above, "-t" the time of the server status and "-s" the fixture's
    // machine id.
    const std::vector<std::string> want = {"/bin/sh",
                                           SysRoot_Path("/home/disk1//etc/arcade/etc/skiffd"),
                                           "start",
                                           "-d",
                                           "http://d/QUIZ001/Download.txt",
                                           "-a",
                                           "1234",
                                           "-t",
                                           std::to_string(NetMgr_GetServerStatusTime()),
                                           "-s",
                                           "ABCD1234567",
                                           SysRoot_Path("/home/disk1/etc/arcade/etc/skiffd.conf")};
    EXPECT_EQ(start, want);
    EXPECT_EQ(Deliver_RequestUrl("http://d/QUIZ003/Download.txt"), 0) << "fetching";

    // The test menus' set-up: requests are refused, only a saved URL starts the fetcher.
    EXPECT_EQ(Deliver_SetupSerial("SERIAL-0123456789", 1), 1);
    EXPECT_EQ(Deliver_RequestUrl("http://d/QUIZ004/Download.txt"), 0);
}

TEST_F(DeliverCtlTest, ADaredazuvHasNoDeliveryControl)
{
    // Replaces the LIVE role the fixture set. DeliverCtl_Create then makes no task, and even a
    // successful login afterwards starts nothing.
    m_env.SetBoard("ABCD12345678901", MACHINE_ROLE_DAREDAZUV);
    DeliverCtl_Create(m_env.Controller());
    NetMgr_SetServerStatus(1);
    m_env.Step();
    EXPECT_EQ(Deliver_RequestUrl("http://d/x"), 0);
    EXPECT_EQ(DeliverCtl_RefreshFetching(), 0);
    EXPECT_EQ(DeliverStatus_SetValue(0, 5), 0);
    EXPECT_EQ(Deliver_SetupSerial("S", 0), 0);
    int32_t words[DELIVER_STATUS_WORDS];
    EXPECT_EQ(Deliver_GetFetcherStatus(words), 0);
    EXPECT_TRUE(Commands().empty()) << "nothing started";
}

// The slots live in the task, so they can be used right after its creation, without a frame. Slots
// -1 and 10 probe both ends of the range.
TEST_F(DeliverCtlTest, StatusRecordSlotsZeroToNine)
{
    DeliverCtl_Create(m_env.Controller());
    for (int32_t slot = 0; slot < DELIVER_STATUS_SLOTS; ++slot) {
        EXPECT_EQ(DeliverStatus_SetValue(slot, 100 + slot), 1);
    }
    EXPECT_EQ(DeliverStatus_SetValue(10, 1), 0);
    EXPECT_EQ(DeliverStatus_SetValue(-1, 1), 0);
    EXPECT_EQ(DeliverStatus_SetValue(3, 0x12345), 1);
    EXPECT_EQ(DeliverStatus_GetValue(3), 0x2345) << "16 bits";
    EXPECT_EQ(DeliverStatus_GetValue(9), 109);
}

TEST(DeliverStatusReply, KeptOnAOneByteZeroRefusedWhenShortOrOfAnotherKind)
{
    uint8_t reply[DELIVER_REPLY_SIZE] = {1};
    // The first field fills bytes 1 to 4 in big-endian order, so byte 4 is its lowest and the word
    // reads 9.
    reply[4] = 9;  // dvd = 9
    reply[45] = 1; // io_error
    reply[46] = 7; // dld_st
    int32_t w[DELIVER_STATUS_WORDS] = {};
    ASSERT_EQ(Deliver_DecodeStatus(reply, DELIVER_REPLY_SIZE, w), 1);
    EXPECT_EQ(w[0], 9);
    // The shift binds before the or: 1 | (7 << 8) = 1793, as a little-endian machine reads the
    // bytes 1, 7, 0, 0.
    EXPECT_EQ(w[11], 1 | 7 << 8);
    const uint8_t zero[1] = {0};
    EXPECT_EQ(Deliver_DecodeStatus(zero, 1, w), 0);
    EXPECT_EQ(Deliver_DecodeStatus(reply, DELIVER_REPLY_SIZE - 1, w), -1);
    reply[0] = 2;
    EXPECT_EQ(Deliver_DecodeStatus(reply, DELIVER_REPLY_SIZE, w), -1);
}

// A stub on the fetcher's port that answers from other sockets: the reply it is given, sent from
// 127.0.0.1 or from 127.0.0.2.
class StatusStub {
public:
    // The port is bound before the constructor returns, so an ask sent right afterwards waits in
    // the socket even if the thread has not run yet.
    explicit StatusStub(int port)
    {
        m_fd = socket(AF_INET, SOCK_DGRAM, 0);
        struct sockaddr_in a = {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(uint16_t(port));
        bind(m_fd, reinterpret_cast<struct sockaddr*>(&a), sizeof(a));
        m_thread = std::thread([this] { Run(); });
    }
    // The thread is joined before its socket is closed. It notices the flag within about 10 ms,
    // the timeout of its poll.
    ~StatusStub()
    {
        m_stop = true;
        m_thread.join();
        close(m_fd);
    }
    // Takes the lock that Run holds from choosing its reply until it has counted it, so every
    // answer counted after this call returns carries the new reply.
    void Answer(const std::string& reply, const char* from)
    {
        std::lock_guard<std::mutex> g(m_lock);
        m_reply = reply;
        m_from = from;
    }
    std::atomic<int> asked{0};

private:
    void Run()
    {
        while (!m_stop) {
            struct pollfd p = {m_fd, POLLIN, 0};
            if (poll(&p, 1, 10) <= 0) {
                continue;
            }
            char b[8];
            struct sockaddr_in src = {};
            socklen_t len = sizeof(src);
            if (recvfrom(m_fd, b, sizeof(b), 0, reinterpret_cast<struct sockaddr*>(&src), &len) != 1 || b[0] != 1) {
                continue;
            }
            std::lock_guard<std::mutex> g(m_lock);
            const int out = socket(AF_INET, SOCK_DGRAM, 0);
            struct sockaddr_in me = {};
            me.sin_family = AF_INET;
            me.sin_addr.s_addr = inet_addr(m_from.c_str());
            bind(out, reinterpret_cast<struct sockaddr*>(&me), sizeof(me));
            sendto(out, m_reply.data(), m_reply.size(), 0, reinterpret_cast<struct sockaddr*>(&src), len);
            close(out);
            // Counted after sendto, so a test that sees the count knows the reply is on its way.
            ++asked;
        }
    }
    int m_fd;
    std::atomic<bool> m_stop{false};
    std::mutex m_lock;
    std::string m_reply;
    std::string m_from = "127.0.0.1";
    std::thread m_thread;
};

// A good reply sets the first word to 5. Each row then offers a reply that must not replace it,
// and a last good reply shows that the control was still listening.
TEST_F(DeliverCtlTest, APollTakesOnlyTheFetchersWholeReplyFromTheLoopback)
{
    StatusStub stub(m_ports.fetcherPort);
    std::string good(DELIVER_REPLY_SIZE, '\0');
    good[0] = 1;
    good[4] = 5;
    stub.Answer(good, "127.0.0.1");
    DeliverCtl_Create(m_env.Controller());
    int32_t w[DELIVER_STATUS_WORDS] = {};
    StepUntil([&] { return Deliver_GetFetcherStatus(w) == 1; });
    EXPECT_EQ(w[0], 5);

    struct Row {
        const char* name;
        std::string reply;
        const char* from;
    };
    std::string other = good;
    // The refused replies are cut from a copy whose first word is 6, so one taken by mistake would
    // show in w[0]. The 20-byte piece still contains that byte.
    other[4] = 6;
    const Row rows[] = {{"a one-byte zero keeps the last", std::string(1, '\0'), "127.0.0.1"},
                        {"short", other.substr(0, 20), "127.0.0.1"},
                        {"another kind", std::string(1, '\x02') + other.substr(1), "127.0.0.1"},
                        {"another sender", other, "127.0.0.2"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        stub.Answer(r.reply, r.from);
        const int asked = stub.asked;
        StepUntil([&] {
            // Each try moves the clock 0.2 s on top of its frame, so the one-second poll interval
            // is reached after about five tries.
            m_env.Clock().Advance(200000);
            return stub.asked >= asked + 2;
        });
        // Gives Update frames in which to read the replies already sent before the words are
        // checked.
        m_env.Step(3);
        ASSERT_EQ(Deliver_GetFetcherStatus(w), 1);
        EXPECT_EQ(w[0], 5) << "kept";
    }
    stub.Answer(other, "127.0.0.1");
    StepUntil([&] {
        m_env.Clock().Advance(200000);
        return Deliver_GetFetcherStatus(w) == 1 && w[0] == 6;
    });
}

// ---- the delivery catcher ----

struct CatcherRow {
    const char* name;
    int32_t mode;
    // The four bytes expected back for the ask, compared exactly.
    uint8_t answer[4];
    // Whether the game is asked to quit once the second after the ask is over.
    bool quits;
};

TEST_F(DeliverCtlTest, TheCatcherIsAnsweredByTheModeAndTheGameStopsASecondLater)
{
    const CatcherRow rows[] = {
        {"a game", MODE_GAME, {0x01, 0xFF, 0x01, 0xFF}, false},
        {"attract", MODE_ATTRACT, {0x01, 0x00, 0x01, 0xFE}, true},
    };
    for (const CatcherRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Set before the creation, because the constructor copies the mode that the catcher's
        // thread answers from.
        m_env.SetMode(row.mode);
        DeliverCtl_Create(m_env.Controller());
        m_env.Step();
        int conn = -1;
        // Frames must run here, since the task connects to the catcher from its Update. The 1 ms
        // poll keeps accept from blocking when no connection is waiting.
        WaitFor([&] {
            m_env.Step();
            struct pollfd p = {m_catcher, POLLIN, 0};
            if (poll(&p, 1, 1) > 0) {
                conn = accept(m_catcher, nullptr, nullptr);
            }
            return conn >= 0;
        });
        const uint8_t ask[4] = {1, 0, 0, 0};
        send(conn, ask, 4, 0);
        // The clock stands while the answer comes: the catcher's thread times its second from the
        // ask, whenever it gets to run.
        uint8_t got[4] = {};
        size_t have = 0;
        WaitFor([&] {
            struct pollfd p = {conn, POLLIN, 0};
            if (poll(&p, 1, 1) > 0) {
                // TCP may deliver the answer in pieces, so they are gathered until all four bytes
                // are there.
                const ssize_t r = recv(conn, got + have, 4 - have, 0);
                have += r > 0 ? size_t(r) : 0;
            }
            return have == 4;
        });
        EXPECT_EQ(memcmp(got, row.answer, 4), 0);
        EXPECT_EQ(m_env.IsQuitRequested(), 0) << "not at once";
        // A frame with the clock standing (its 1/60 s taken back first, so the thread never sees
        // the clock ahead), once the catcher's thread has had a pass at that time.
        struct {
            // WaitPass takes an object with a Passes method, and this one forwards to the running
            // control's count.
            int64_t Passes() const { return DeliverCtl_CatcherPasses(); }
        } catcher;
        const auto frameStill = [&] {
            // First the catcher's thread gets its pass at the current time, then a frame lets
            // Update act on a quit it asked for. Reversed, the frame could run before the request
            // was raised.
            nettest::WaitPass(catcher);
            m_env.Clock().Advance(-16667);
            m_env.Step();
            return m_env.IsQuitRequested() != 0;
        };
        // 59 frames of 16667 microseconds make 983353, just under the second. The sixtieth brings
        // 1000020 and passes it.
        m_env.Step(59);
        EXPECT_EQ(m_env.IsQuitRequested(), 0);
        EXPECT_FALSE(frameStill()) << "a frame short of the second, the game runs on";
        m_env.Step(); // the second is over
        EXPECT_EQ(frameStill(), row.quits);
        close(conn);
        // Ends this row's control, so that the next row's DeliverCtl_Create makes a new one that
        // connects to the same listening socket.
        m_env.Controller()->KillChildren();
        m_env.Step();
    }
}

} // namespace
