// net_connect_thread_test.cpp -- connection threads, the keeper and job threads against loopback peers
#include "network/client/net_connect_thread.h"
#include "network/client/net_nconnect_thread.h"

#include <arpa/inet.h>
#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "host/sysroot.h"
#include "network/system/net_testing.h"
#include "testing/testing.h"

namespace {

// Runs connection, keeper and job threads against sockets on the loopback address and checks their
// states, the order of the handler calls and what the peer sees. The handlers run on the
// connection's thread while the test body polls through nettest::WaitFor, so what both sides touch
// is atomic or behind a mutex. Where a time-out or retry delay is tested, a manual clock stands
// still until the test advances it, so a single microsecond decides the outcome.
constexpr int64_t kT0 = int64_t(1236182523) * 1000000;

// Records the handlers' calls in order.
class RecordingConnection : public CNetConnectThread {
public:
    // The thread calls overrides that use m_mutex and m_events, so it has to end before these
    // members are destroyed; a base class destructor would run too late for that.
    ~RecordingConnection() override
    {
        if (IsRunning()) {
            Stop();
        }
    }
    void OnConnect(int socket) override
    {
        m_socket = socket;
        Note("connect");
    }
    void OnDisconnect() override { Note("disconnect"); }
    // Returning 1 keeps the connection and 0 ends it. Passes are counted, not noted as events,
    // because their number depends on timing and the tests compare the event list exactly.
    int Process() override
    {
        m_processes++;
        return m_keep.load() ? 1 : 0;
    }
    void OnConnectFail() override { Note("fail"); }

    // Returns a copy taken under the lock, so a test can compare it while the thread may still add
    // events.
    std::vector<std::string> Events()
    {
        std::lock_guard<std::mutex> g(m_mutex);
        return m_events;
    }
    // Done covers failure as well as success, so callers go on to check IsConnected() or the
    // events.
    void WaitConnectDone()
    {
        nettest::WaitFor([&] { return IsConnectDone(); });
    }

    // Cleared by a test to make the next Process() end the link from the connection's own thread.
    std::atomic<bool> m_keep{true};
    std::atomic<int> m_processes{0};
    std::atomic<int> m_socket{-1};

private:
    void Note(const char* e)
    {
        std::lock_guard<std::mutex> g(m_mutex);
        m_events.emplace_back(e);
    }
    std::mutex m_mutex;
    std::vector<std::string> m_events;
};

TEST(NetConnectThread, ConnectsDisconnectsAndConnectsAgain)
{
    int port = 0;
    int listener = nettest::Listen("127.0.0.1", &port);
    RecordingConnection conn;
    ASSERT_EQ(conn.Start(), 1);
    EXPECT_TRUE(conn.IsIdle());
    // Refused while idle: there is no link to take down, and the reason is left in the error code.
    EXPECT_EQ(conn.Disconnect(), 0);
    EXPECT_EQ(conn.GetErrorCode(), NET_CONN_ERR_NOT_ONLINE);

    ASSERT_EQ(conn.Connect("127.0.0.1", port, 5, 0), 1);
    // A second request is refused (whether or not the thread took the first) and changes nothing.
    EXPECT_EQ(conn.Connect("127.0.0.1", port + 1, 9, 1), 0);
    conn.WaitConnectDone();
    ASSERT_TRUE(conn.IsConnected());
    int gotPort = 0;
    conn.GetPort(&gotPort);
    EXPECT_EQ(gotPort, port);
    char host[8];
    conn.GetHostName(host, sizeof(host)); // cut to the buffer, terminated
    EXPECT_STREQ(host, "127.0.0");
    char mac[64];
    conn.GetMacAddress(mac, sizeof(mac));
    // Six two-digit groups and five separators make 17 characters.
    EXPECT_EQ(strlen(mac), 17u);
    int peer = nettest::Accept(listener);
    ASSERT_GE(peer, 0);

    // Cleared so that the code checked below comes from this refusal and not from an earlier one.
    conn.SetErrorCode(0);
    EXPECT_EQ(conn.Connect("127.0.0.1", port, 5, 0), 0);
    EXPECT_EQ(conn.GetErrorCode(), NET_CONN_ERR_NOT_OFFLINE);

    ASSERT_EQ(conn.Disconnect(), 1);
    nettest::WaitFor([&] { return conn.IsDisconnectDone() && conn.IsIdle(); });
    char c;
    nettest::WaitReadable(peer);
    EXPECT_EQ(recv(peer, &c, 1, 0), 0) << "the socket was closed";
    close(peer);

    ASSERT_EQ(conn.Connect("127.0.0.1", port, 5, 1), 1);
    conn.WaitConnectDone();
    EXPECT_TRUE(conn.IsConnected());
    EXPECT_EQ(conn.Stop(), 1);
    // The list ends with the second connect: Stop() on a live connection makes no OnDisconnect
    // call, unlike Disconnect().
    EXPECT_EQ(conn.Events(), (std::vector<std::string>{"connect", "disconnect", "connect"}));
    close(listener);
}

// The local address of every connection: a loopback address is taken and the peer sees it; "" is
// the system's choice again; another address, or no address, is refused and changes nothing.
TEST(NetConnectThread, ConnectsFromTheLoopbackAddressGiven)
{
    int port = 0;
    const int listener = nettest::Listen("127.0.0.1", &port);
    const struct {
        const char* given;
        bool taken;
        const char* seen; // by the peer
    } rows[] = {
        {"127.0.0.7", true, "127.0.0.7"}, {"10.0.0.7", false, "127.0.0.7"}, {"128.0.0.1", false, "127.0.0.7"},
        {"127.0.0.", false, "127.0.0.7"}, {"127.1.2.3", true, "127.1.2.3"}, {"", true, "127.0.0.1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.given);
        EXPECT_EQ(NetConnect_SetLocalAddress(row.given), row.taken);
        RecordingConnection conn;
        ASSERT_EQ(conn.Start(), 1);
        ASSERT_EQ(conn.Connect("127.0.0.1", port, 5, 0), 1);
        conn.WaitConnectDone();
        ASSERT_TRUE(conn.IsConnected());
        struct sockaddr_in from = {};
        socklen_t length = sizeof(from);
        // Called directly to get the source address, which the one-argument nettest::Accept() does
        // not hand back.
        const int peer = accept(listener, reinterpret_cast<struct sockaddr*>(&from), &length);
        ASSERT_GE(peer, 0);
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &from.sin_addr, text, sizeof(text));
        EXPECT_STREQ(text, row.seen);
        close(peer);
        conn.Stop();
    }
    close(listener);
}

TEST(NetConnectThread, FailedAttemptsEndOfflineAfterOneFailCall)
{
    int closedPort = 0;
    // Holding the port bound keeps other programs from listening on it, so the connect is refused
    // for as long as the test runs.
    int bound = nettest::BindSocket(SOCK_STREAM, "127.0.0.1", &closedPort); // bound, not listening
    struct Case {
        const char* name;
        const char* host;
        int port;
    } cases[] = {
        {"host that does not resolve", "999.999.999.999", 80},
        {"refused port", "127.0.0.1", closedPort},
    };
    for (const Case& c : cases) {
        RecordingConnection conn;
        conn.Start();
        nettest::StderrCapture err;
        ASSERT_EQ(conn.Connect(c.host, c.port, 5, 0), 1);
        SCOPED_TRACE(c.name);
        conn.WaitConnectDone();
        // The events are read once the thread is idle again, so a second fail call during the
        // clean-up would show in the list.
        nettest::WaitFor([&] { return conn.IsIdle(); });
        EXPECT_EQ(conn.Events(), std::vector<std::string>{"fail"}) << c.name;
    }
    close(bound);
}

TEST(NetConnectThread, PeerThatNeverAnswersTimesOutOnTheClock)
{
    wztest::ScopedManualClock clock(kT0);
    // A listener that never accepts, its queue filled: further connects stay in progress.
    int port = 0;
    int listener = nettest::Listen("127.0.0.1", &port, 0);
    std::vector<int> fillers;
    bool full = false;
    // Each filler gets 100 ms of real time to connect. While the queue has room the socket turns
    // writable at once; the first poll() that returns 0 shows a connect left in progress, so the
    // queue is full. Sixteen tries bound the loop.
    for (int i = 0; i < 16 && !full; ++i) {
        int f = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        struct sockaddr_in a = nettest::Addr("127.0.0.1", port);
        connect(f, reinterpret_cast<struct sockaddr*>(&a), sizeof(a));
        fillers.push_back(f);
        struct pollfd p = {f, POLLOUT, 0};
        full = poll(&p, 1, 100) == 0;
    }
    ASSERT_TRUE(full) << "the listen queue never filled";

    RecordingConnection conn;
    conn.Start();
    nettest::StderrCapture err;
    ASSERT_EQ(conn.Connect("127.0.0.1", port, 5, 0), 1);
    nettest::WaitFor([&] { return conn.GetState() == NET_CONN_CONNECT; });
    // The entry pass starts the connect (and notes its start time) on the frozen clock.
    nettest::WaitPass(conn);
    ASSERT_EQ(conn.GetState(), NET_CONN_CONNECT);
    // The time-out is 5 s, so 4,999,999 microseconds leave it one short and the single microsecond
    // added below completes it.
    clock.Advance(4999999);
    // A pass has to run after the clock moved; otherwise the next check could hold just because
    // the thread had not looked at the time yet.
    nettest::WaitPass(conn);
    EXPECT_FALSE(conn.IsConnectDone());
    clock.Advance(1);
    conn.WaitConnectDone();
    // The message tells a time-out from a refused connect, which would end in the same single fail
    // call.
    EXPECT_TRUE(err.Contains("connect() timed out"));
    EXPECT_EQ(conn.Events(), std::vector<std::string>{"fail"});
    for (int f : fillers) {
        close(f);
    }
    close(listener);
}

TEST(NetConnectThread, ProcessEndingAtOnceClosesTheConnection)
{
    int port = 0;
    int listener = nettest::Listen("127.0.0.1", &port);
    RecordingConnection conn;
    // Set before Start() so that the very first pass already ends the link.
    conn.m_keep = false;
    conn.Start();
    conn.Connect("127.0.0.1", port, 5, 0);
    int peer = nettest::Accept(listener);
    ASSERT_GE(peer, 0);
    // Idle alone would also hold for a connection that never came up; the pass count proves that
    // Process() ran.
    nettest::WaitFor([&] { return conn.m_processes.load() > 0 && conn.IsIdle(); });
    EXPECT_EQ(conn.Events(), (std::vector<std::string>{"connect", "disconnect"}));
    char c;
    nettest::WaitReadable(peer);
    EXPECT_EQ(recv(peer, &c, 1, 0), 0);
    close(peer);
    close(listener);
}

TEST(NetConnectKeeper, FlagFileFollowsTheLinkAndRetryWaitsItsDelay)
{
    wztest::ScopedManualClock clock(kT0);
    wztest::ScopedSysRoot root;
    SysRoot_MakeDirs("/var/run");
    const std::string flag = root.Host("/var/run/wzlink.flag");
    int port = 0;
    int listener = nettest::Listen("127.0.0.1", &port);
    RecordingConnection conn;
    conn.Start();
    {
        // The keeper uses conn through a pointer, so it is declared later and lives in an inner
        // block. Its destructor runs at the end of that block, and the checks after it look at
        // what it did to the link.
        CNetConnectKeeper keeper(&conn, "127.0.0.1", "/var/run/wzlink.flag", port, 5, 10, 0);
        // Every poll drives the keeper one step, while the connecting itself happens on conn's
        // thread.
        auto updateUntil = [&](int state) {
            nettest::WaitFor([&] {
                keeper.Update();
                return keeper.GetState() == state;
            });
        };
        // With no umask to hide behind, the file's mode is what the keeper itself asked for. The
        // umask belongs to the whole process, so it is put back as soon as the file should exist.
        const mode_t oldMask = umask(0);
        updateUntil(NET_KEEP_CONNECTED);
        // One further step after the state shows, so the file check does not rely on both changing
        // in the same Update().
        keeper.Update();
        umask(oldMask);
        EXPECT_TRUE(wztest::FileExists(flag));
        struct stat st;
        ASSERT_EQ(stat(flag.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0644u) << "not writable by others, whatever the umask";

        conn.m_keep = false; // the link drops
        updateUntil(NET_KEEP_WAIT);
        keeper.Update();
        EXPECT_FALSE(wztest::FileExists(flag));
        // Restored before the retry, or the new link would drop on its first pass.
        conn.m_keep = true;
        nettest::WaitFor([&] { return conn.IsIdle(); }); // ready for the retry
        // The retry delay is 10 s: twenty updates at 9,999,999 microseconds must change nothing,
        // and one microsecond more starts the retry.
        clock.Advance(9999999);
        for (int i = 0; i < 20; ++i) {
            keeper.Update();
        }
        EXPECT_EQ(keeper.GetState(), NET_KEEP_WAIT);
        clock.Advance(1);
        updateUntil(NET_KEEP_CONNECTED);
        keeper.Update();
        EXPECT_TRUE(wztest::FileExists(flag));
    }
    // The keeper's end took the link down.
    EXPECT_TRUE(conn.IsDisconnectDone());
    nettest::WaitFor([&] { return conn.IsIdle(); });
    close(listener);
}

// Counts its handler calls and ends by itself: passes one and two return 1, the third returns 0.
class CountingJob : public CNetNConnectThread {
public:
    ~CountingJob() override
    {
        if (IsRunning()) {
            Stop();
        }
    }
    void OnStart() override { m_starts++; }
    void OnStop() override { m_stops++; }
    int Process() override { return ++m_processes < 3 ? 1 : 0; }
    std::atomic<int> m_starts{0}, m_stops{0}, m_processes{0};
};

TEST(NetNConnectThread, JobRunsUntilProcessEnds)
{
    CountingJob job;
    ASSERT_EQ(job.Start(), 1);
    EXPECT_EQ(job.m_starts.load(), 1) << "Start returns after OnStart";
    nettest::WaitFor([&] { return job.GetState() == NET_JOB_STOPPED; });
    // Gives a thread that wrongly kept running the chance to make a fourth pass before the count
    // is checked.
    for (int i = 0; i < 50; ++i) {
        sched_yield();
    }
    EXPECT_EQ(job.m_processes.load(), 3);
    EXPECT_EQ(job.m_stops.load(), 1);
    // A job that ended by itself has not used up its Stop(): the first call still returns 1.
    EXPECT_EQ(job.Stop(), 1);
    EXPECT_EQ(job.Stop(), 0) << "already stopped";
}

// A job that always has more to do, each pass counted.
class EndlessJob : public CNetNConnectThread {
public:
    ~EndlessJob() override
    {
        if (IsRunning()) {
            Stop();
        }
    }
    int Process() override
    {
        m_processes++;
        return 1;
    }
    std::atomic<int> m_processes{0};
};

TEST(NetNConnectThread, JobSleepsBetweenPassesUntilWokenOrItsIntervalEnds)
{
    EndlessJob job;
    job.SetPassInterval(600000);
    ASSERT_EQ(job.Start(), 1);
    const auto passes = [&] { return job.m_processes.load(); };
    // How many passes come before the first sleep is left open, so the later checks count from
    // this value.
    const int idle = nettest::StillCount(passes);
    ASSERT_GE(idle, 1) << "the thread never sleeps";
    job.Wake();
    EXPECT_EQ(nettest::StillCount(passes), idle + 1) << "one pass for the wake-up";
    // A short interval: passes come by themselves again.
    job.SetPassInterval(1);
    // The thread may still be in a wait that began with the long interval, so it is woken to take
    // up the short one.
    job.Wake();
    // The wake-up accounts for one pass; the others have to come from the interval.
    nettest::WaitFor([&] { return passes() > idle + 20; });
    // Long again, so that Stop() has to end the sleep itself instead of waiting for the interval
    // to run out.
    job.SetPassInterval(600000);
    EXPECT_EQ(job.Stop(), 1) << "Stop wakes the sleeping thread";
}

TEST(NetConnectThread, RequestsWakeTheSleepingThread)
{
    int port = 0;
    int listener = nettest::Listen("127.0.0.1", &port);
    RecordingConnection conn;
    conn.SetPassInterval(600000); // only a wake-up or the socket ends a wait
    ASSERT_EQ(conn.Start(), 1);
    ASSERT_EQ(conn.Connect("127.0.0.1", port, 5, 0), 1);
    conn.WaitConnectDone();
    ASSERT_TRUE(conn.IsConnected());
    int peer = nettest::Accept(listener);
    ASSERT_GE(peer, 0);
    // The thread must be asleep before Disconnect(), so that the request is what wakes it.
    EXPECT_GE(nettest::StillCount([&] { return conn.m_processes.load(); }), 1) << "asleep while connected";
    ASSERT_EQ(conn.Disconnect(), 1);
    nettest::WaitFor([&] { return conn.IsDisconnectDone() && conn.IsIdle(); });
    EXPECT_EQ(conn.Stop(), 1);
    close(peer);
    close(listener);
}

TEST(NetThreadDeathTest, ALockThatCannotBeCreatedIsAnErrorExit)
{
    // In this style the child process starts the test program afresh, so it does not inherit the
    // state of threads running in the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The forced failure is set inside the statement and so stays in the child process. The
    // pattern stops at the bracket after the file name, which leaves the line number open.
    EXPECT_EXIT(
        {
            NetRwLock_FailCreateForTest(1);
            CountingJob job;
        },
        testing::ExitedWithCode(1), "Error: network/client/net_nconnect_thread.cpp\\(");
}

} // namespace
