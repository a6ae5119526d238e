// net_worker_thread_test.cpp -- the daemons' worker threads: hand-over, serving, closing
#include "network/server/net_worker_thread.h"

#include <arpa/inet.h>
#include <atomic>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "network/system/net_testing.h"

namespace {

class RecordingWorker : public CNetWorkerThread {
public:
    ~RecordingWorker() override
    {
        if (IsRunning()) {
            Stop();
        }
    }
    void OnAccept(int socket) override
    {
        m_socket = socket;
        m_tid = int(syscall(SYS_gettid));
        Note("accept");
    }
    void OnClose() override { Note("close"); }
    int Process() override
    {
        Note("process");
        return m_keep.load() ? 1 : 0;
    }
    std::vector<std::string> Events()
    {
        std::lock_guard<std::mutex> g(m_mutex);
        return m_events;
    }

    std::atomic<bool> m_keep{false};
    std::atomic<int> m_socket{-1};
    std::atomic<int> m_tid{0};

private:
    void Note(const char* e)
    {
        std::lock_guard<std::mutex> g(m_mutex);
        if (m_events.empty() || m_events.back() != e || std::string(e) != "process") {
            m_events.emplace_back(e);
        }
    }
    std::mutex m_mutex;
    std::vector<std::string> m_events;
};

TEST(NetWorkerThread, ServesOneConnectionAndWaitsForTheNext)
{
    RecordingWorker worker;
    auto pair = nettest::TcpPair();
    EXPECT_EQ(worker.HandOver(pair.second), 0) << "not started: not waiting";
    ASSERT_EQ(worker.Start(), 1);
    nettest::WaitFor([&] { return worker.GetState() == NET_WORKER_WAIT; });
    ASSERT_EQ(worker.HandOver(pair.second), 1);
    nettest::WaitFor([&] { return worker.Events().size() == 3; });
    nettest::WaitFor([&] { return worker.GetState() == NET_WORKER_WAIT; });
    EXPECT_EQ(worker.Events(), (std::vector<std::string>{"accept", "process", "close"}));
    EXPECT_EQ(worker.m_socket.load(), pair.second);
    char c;
    nettest::WaitReadable(pair.first);
    EXPECT_EQ(recv(pair.first, &c, 1, 0), 0) << "the worker closed its socket";
    close(pair.first);

    // A second connection, kept while Process wants it; a busy worker refuses more.
    worker.m_keep = true;
    auto second = nettest::TcpPair();
    ASSERT_EQ(worker.HandOver(second.second), 1);
    auto third = nettest::TcpPair();
    EXPECT_EQ(worker.HandOver(third.second), 0) << "the worker holds a socket";
    nettest::WaitFor([&] { return worker.GetState() == NET_WORKER_SERVE; });
    EXPECT_EQ(worker.HandOver(third.second), 0) << "the worker is serving";
    worker.m_keep = false;
    nettest::WaitFor([&] { return worker.GetState() == NET_WORKER_WAIT; });
    ASSERT_EQ(worker.Stop(), 1);
    close(second.first);
    close(third.first);
    close(third.second);
}

TEST(NetWorkerThread, RacingHandOversGiveTheSocketToOne)
{
    RecordingWorker worker;
    worker.m_keep = true;
    worker.Start();
    nettest::WaitFor([&] { return worker.GetState() == NET_WORKER_WAIT; });
    auto a = nettest::TcpPair();
    auto b = nettest::TcpPair();
    std::atomic<int> resultA{-1}, resultB{-1};
    std::thread ta([&] { resultA = worker.HandOver(a.second); });
    std::thread tb([&] { resultB = worker.HandOver(b.second); });
    ta.join();
    tb.join();
    EXPECT_EQ(resultA + resultB, 1);
    nettest::WaitFor([&] { return worker.GetState() == NET_WORKER_SERVE; });
    worker.m_keep = false;
    nettest::WaitFor([&] { return worker.GetState() == NET_WORKER_WAIT; });
    worker.Stop();
    close(resultA == 1 ? b.second : a.second); // the refused one is still ours
    close(a.first);
    close(b.first);
}

// Times the thread has been switched out (given up its core or been taken off it).
long Switches(int tid)
{
    std::ifstream status("/proc/self/task/" + std::to_string(tid) + "/status");
    long total = 0;
    for (std::string line; std::getline(status, line);) {
        if (line.find("ctxt_switches:") != std::string::npos) {
            total += std::stol(line.substr(line.find(':') + 1));
        }
    }
    return total;
}

TEST(NetWorkerThread, AWaitingWorkerSleepsUntilASocketIsHandedOver)
{
    RecordingWorker worker;
    ASSERT_EQ(worker.Start(), 1);
    nettest::WaitFor([&] { return worker.GetState() == NET_WORKER_WAIT; });
    auto pair = nettest::TcpPair();
    ASSERT_EQ(worker.HandOver(pair.second), 1) << "it woke and took it";
    nettest::WaitFor([&] { return worker.Events().size() == 3 && worker.GetState() == NET_WORKER_WAIT; });
    const int tid = worker.m_tid.load();
    ASSERT_GT(Switches(tid), 0);
    // Waiting again: a thread that looked for work every few milliseconds would be switched in
    // and out all the while; a sleeping one is not.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const long before = Switches(tid);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_LE(Switches(tid) - before, 1);
    auto next = nettest::TcpPair();
    ASSERT_EQ(worker.HandOver(next.second), 1);
    nettest::WaitFor([&] { return worker.Events().size() == 6; });
    ASSERT_EQ(worker.Stop(), 1) << "a waiting worker stops";
    close(pair.first);
    close(next.first);
}

TEST(NetWorkerThread, PrintsAddressesInNetworkOrder)
{
    nettest::StderrCapture err;
    NetPrintIpAddr(inet_addr("192.168.0.5"));
    EXPECT_TRUE(err.Contains("> 192.168.0.5\n")) << err.Text();
}

} // namespace
