// net_http_client_test.cpp -- web downloads against a scripted HTTP server on loopback
#include "network/client/net_http_client.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "host/sysroot.h"
#include "network/system/net_testing.h"
#include "testing/http_server.h"
#include "testing/syncrecorder.h"
#include "testing/testing.h"

namespace {

using wztest::Fault;

// Runs the polled download and the HTTP client under it against a scripted loopback server, and
// checks the request sent, the file left behind and the size limits. The downloader moves only
// when Poll() is called, so the tests poll until it is idle again. Download() first puts "old"
// into the target, which tells a kept file from a replaced or deleted one.
constexpr int64_t kT0 = int64_t(1236182523) * 1000000;
constexpr int64_t kSec = 1000000;
// A system path, as the downloader takes it; Target() gives the matching file under the test's own
// root.
const char kTarget[] = "/home/disk1/share/list.txt";

class WebGetTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SysRoot_MakeDirs("/home/disk1/share"));
        m_web.SetBindAddress("AB12");
    }
    std::string Target() const { return m_root.Host(kTarget); }
    // Polls until the download has ended.
    void Finish()
    {
        // Request() sets the pending flag at once and IsIdle() looks at it, so this cannot end
        // before the download has started.
        nettest::WaitFor([&] {
            m_web.Poll();
            return m_web.IsIdle();
        });
    }
    // Downloads path into the target, which held "old" before.
    std::string Download(const std::string& path)
    {
        wztest::WriteFile(Target(), "old");
        EXPECT_EQ(m_web.Request("127.0.0.1", path.c_str(), kTarget), 1);
        Finish();
        EXPECT_EQ(m_web.GetState(), NET_WEB_DONE);
        // Holds for every outcome: the temporary file was either renamed into place or not made at
        // all.
        EXPECT_FALSE(wztest::FileExists(Target() + ".tmp"));
        return wztest::ReadFile(Target());
    }

    wztest::ScopedSysRoot m_root;
    wztest::TestHttpServer m_server;
    // Declared last because it needs the server's port. It is also destroyed first, which stops
    // its client thread while the server and the root still exist.
    CNetWebGet m_web{m_server.Port()};
};

TEST_F(WebGetTest, SendsOneGetWithTheAgentAndReplacesTheTarget)
{
    m_server.Serve("/list.txt", "abc\ndef");
    EXPECT_EQ(Download("/list.txt"), "abc\r\ndef");
    auto requests = m_server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    // The whole head is compared, so an additional header line would fail the test.
    EXPECT_EQ(requests[0].head, "GET /list.txt HTTP/1.0\nUser-Agent: AB12");

    // A new downloader is needed because an empty text does not clear an agent that is already
    // set, as m_web's is.
    CNetWebGet anonymous(m_server.Port());
    anonymous.SetBindAddress("");           // leaves the agent empty
    anonymous.SetBindAddress("AB\r\nX: 1"); // would add a header line
    ASSERT_EQ(anonymous.Request("127.0.0.1", "/list.txt", kTarget), 1);
    nettest::WaitFor([&] {
        anonymous.Poll();
        return anonymous.IsIdle();
    });
    EXPECT_EQ(m_server.Requests().back().head, "GET /list.txt HTTP/1.0");
}

// The download reaches the disk before it replaces the target: a power cut leaves the old file
// or the new one, never an empty one.
TEST_F(WebGetTest, TheDownloadIsSyncedBeforeItIsRenamedIntoPlace)
{
    m_server.Serve("/list.txt", "abc");
    wztest::SyncRecorder disk;
    EXPECT_EQ(Download("/list.txt"), "abc");
    const int synced = disk.Find("sync " + Target() + ".tmp");
    const int renamed = disk.Find("rename " + Target() + ".tmp " + Target());
    // Both entries must be found before their order means anything: a negative index for a missing
    // sync would pass the comparison below.
    ASSERT_GE(synced, 0);
    ASSERT_GE(renamed, 0);
    EXPECT_LT(synced, renamed);
}

TEST_F(WebGetTest, ResponsesAndWhatTheTargetHoldsAfterwards)
{
    const std::string kGone = "(no file)";
    // A header that never ends still has status 200, so the target is replaced by an empty body.
    // "garbage" has no space, which gives status 0 and keeps the file. 399 and 499 sit at the
    // edges of the range that deletes. The NUL rows pass a length of 5, since a plain literal
    // would be cut at the NUL.
    const struct {
        const char* name;
        std::string response;
        std::string target;
    } rows[] = {
        {"crlf header", "HTTP/1.0 200 OK\r\nServer: t\r\n\r\nabc\ndef", "abc\r\ndef"},
        {"lf header, crs dropped", "HTTP/1.0 201 Created\nServer: t\n\nline\r\nend\r", "line\r\nend"},
        {"header never ends", "HTTP/1.0 200 OK\r\nServer: t\r\n", ""},
        {"body with a nul", std::string("HTTP/1.0 200 OK\r\n\r\n") + std::string("ab\0cd", 5),
         std::string("ab\0cd", 5)},
        {"no space, no status", "garbage", "old"},
        {"not found deletes the target", "HTTP/1.0 404 Not Found\r\n\r\ngone", kGone},
        {"forbidden deletes the target", "HTTP/1.0 403 Forbidden\r\n\r\nno", kGone},
        {"499 deletes the target", "HTTP/1.0 499 Odd\r\n\r\nno", kGone},
        {"399 keeps it", "HTTP/1.0 399 Odd\r\n\r\n", "old"},
        {"redirect", "HTTP/1.0 302 Found\r\nLocation: /x\r\n\r\n", "old"},
        {"server error", "HTTP/1.0 500 Error\r\n\r\noops", "old"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_server.Serve("/raw", row.response);
        // The rows carry their own status lines and line ends, so the server has to send them as
        // they are.
        m_server.SetFault("/raw", Fault::RAW);
        const std::string got = Download("/raw");
        EXPECT_EQ(wztest::FileExists(Target()), row.target != kGone);
        if (row.target != kGone) {
            EXPECT_EQ(got, row.target);
        }
    }
}

TEST_F(WebGetTest, OneDownloadAtATime)
{
    m_server.Serve("/a", "first");
    m_server.Serve("/b", "second");
    ASSERT_EQ(m_web.Request("127.0.0.1", "/a", kTarget), 1);
    EXPECT_EQ(m_web.Request("127.0.0.1", "/b", kTarget), 0); // pending
    // The first poll asks for the connecting state and the second enters it, which clears the
    // pending flag. The refusal below therefore comes from the state and not from the flag.
    m_web.Poll();
    m_web.Poll();
    EXPECT_EQ(m_web.GetState(), NET_WEB_CONNECTING);
    EXPECT_EQ(m_web.Request("127.0.0.1", "/b", kTarget), 0); // running
    Finish();
    EXPECT_EQ(wztest::ReadFile(Target()), "first");
    EXPECT_EQ(Download("/b"), "second");
    // One request in all: the two refused ones were dropped, not queued.
    EXPECT_EQ(m_server.CountRequests("/b"), 1);
}

TEST_F(WebGetTest, GivesUpWhenTheServerNeverClosesOrCannotBeReached)
{
    wztest::ScopedManualClock clock(kT0);
    m_server.Serve("/slow", "new");
    m_server.SetFault("/slow", Fault::KEEP_OPEN);
    wztest::WriteFile(Target(), "old");
    ASSERT_EQ(m_web.Request("127.0.0.1", "/slow", kTarget), 1);
    // Waits until the server has the request, so the start time was already taken on the frozen
    // clock.
    nettest::WaitFor([&] {
        m_web.Poll();
        return m_web.GetState() == NET_WEB_REQUESTING && m_server.CountRequests("/slow") == 1;
    });
    // The limit is 180 whole seconds: 179 must not end the download, and one more does.
    clock.Advance(179 * kSec);
    for (int i = 0; i < 50; ++i) {
        m_web.Poll();
    }
    EXPECT_EQ(m_web.GetState(), NET_WEB_REQUESTING);
    clock.Advance(1 * kSec);
    Finish();
    // A time-out ends the download without looking at a body, so "new" does not reach the file.
    EXPECT_EQ(wztest::ReadFile(Target()), "old");

    int closedPort = 0;
    close(nettest::Listen("127.0.0.1", &closedPort)); // nobody listens there now
    // The clock stands still here, so this download has to end through the refused connection, not
    // a time-out.
    CNetWebGet unreachable(closedPort);
    ASSERT_EQ(unreachable.Request("127.0.0.1", "/x", kTarget), 1);
    nettest::WaitFor([&] {
        unreachable.Poll();
        return unreachable.IsIdle();
    });
    EXPECT_EQ(wztest::ReadFile(Target()), "old");
}

TEST_F(WebGetTest, RefusesRequestsThatWouldInjectOrOverflow)
{
    EXPECT_EQ(m_web.Request("127.0.0.1", "/a\r\nHost: evil", kTarget), 0);
    EXPECT_EQ(m_web.Request("127.0.0.1", "/a\nX", kTarget), 0);

    // The client is used directly because CNetWebGet cuts paths to 127 characters and could not
    // reach the request limit.
    CNetHttpClient client;
    ASSERT_EQ(client.Start(), 1);
    ASSERT_EQ(client.Connect("127.0.0.1", m_server.Port(), 20, 1), 1);
    nettest::WaitFor([&] { return client.IsConnectDone(); });
    ASSERT_TRUE(client.IsConnected());
    // The longest path whose request still fits: 511 bytes with the 15 of the request line.
    std::string longest = "/" + std::string(CNetHttpClient::REQUEST_MAX - 1 - 15 - 1, 'a');
    // One character more makes 512 bytes, which leaves no room for the terminator. A refused
    // request writes nothing, so the connection can still carry the one that fits.
    EXPECT_EQ(client.Request((longest + "b").c_str(), nullptr), 0);
    EXPECT_EQ(client.Request("/x", "agent\r\nCookie: 1"), 0);
    m_server.Serve(longest, "fits");
    EXPECT_EQ(client.Request(longest.c_str(), nullptr), 1);
    // The response is stored when the server closes, and it stays readable until the next connect.
    nettest::WaitFor([&] { return !client.IsConnected(); });
    char body[16];
    int length = sizeof(body);
    EXPECT_EQ(client.GetBody(body, &length), 200);
    EXPECT_EQ(std::string(body, size_t(length)), "fits");
}

TEST(HttpClientBody, NeverWritesPastTheCapacity)
{
    wztest::TestHttpServer server;
    server.Serve("/lines", "a\nb\n");
    CNetHttpClient client;
    ASSERT_EQ(client.Start(), 1);
    ASSERT_EQ(client.Connect("127.0.0.1", server.Port(), 20, 1), 1);
    nettest::WaitFor([&] { return client.IsConnected(); });
    ASSERT_EQ(client.Request("/lines", nullptr), 1);
    nettest::WaitFor([&] { return client.IsIdle(); });
    // The full body is the six bytes "a\r\nb\r\n". With capacity 2 one byte is left after "a", too
    // few for a CR LF pair, so the result is one byte long; capacity 5 stops after four in the
    // same way.
    const struct {
        int capacity;
        std::string body;
    } rows[] = {{0, ""}, {1, "a"}, {2, "a"}, {3, "a\r\n"}, {5, "a\r\nb"}, {6, "a\r\nb\r\n"}, {64, "a\r\nb\r\n"}};
    for (const auto& row : rows) {
        char out[64];
        // The filler shows a write past the end: the byte just after the capacity must still be
        // '#'.
        memset(out, '#', sizeof(out));
        int length = row.capacity;
        // Reading does not use up the response, so one download serves all rows.
        EXPECT_EQ(client.GetBody(out, &length), 200);
        EXPECT_EQ(std::string(out, size_t(length)), row.body) << row.capacity;
        if (row.capacity < 64) {
            EXPECT_EQ(out[row.capacity], '#');
        }
    }
}

} // namespace
