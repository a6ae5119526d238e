// net_resolve_test.cpp -- the background resolver: queue, cache, retries and the configuration lock
#include "network/client/net_resolve.h"

#include <arpa/inet.h>
#include <condition_variable>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <string>

#include "network/system/net_testing.h"
#include "testing/testing.h"

namespace {

constexpr int64_t kT0 = int64_t(1236182523) * 1000000;
constexpr int64_t kSec = 1000000;

// A name service of the test's own: answers from a table, counts the questions, and can hold
// a question until the test lets it go. No packet leaves the process.
struct FakeDns {
    std::mutex mutex;
    std::condition_variable cv;
    std::map<std::string, in_addr_t> answers;
    std::map<std::string, int> errors; // HOST_NOT_FOUND when absent
    std::map<std::string, int> calls;
    bool hold = false;
    bool holding = false;

    int Calls(const std::string& name)
    {
        std::lock_guard<std::mutex> g(mutex);
        return calls[name];
    }
    void Answer(const std::string& name, const char* ip)
    {
        std::lock_guard<std::mutex> g(mutex);
        answers[name] = inet_addr(ip);
    }
    void Hold(bool on)
    {
        std::lock_guard<std::mutex> g(mutex);
        hold = on;
        cv.notify_all();
    }
    bool Holding()
    {
        std::lock_guard<std::mutex> g(mutex);
        return holding;
    }
};
FakeDns* g_dns = nullptr;

char** FakeLookup(const char* name, struct hostent*, char* buffer, int, int* err)
{
    std::unique_lock<std::mutex> lock(g_dns->mutex);
    g_dns->calls[name]++;
    g_dns->holding = true;
    g_dns->cv.wait(lock, [] { return !g_dns->hold; });
    g_dns->holding = false;
    auto it = g_dns->answers.find(name);
    if (it == g_dns->answers.end()) {
        auto e = g_dns->errors.find(name);
        *err = e != g_dns->errors.end() ? e->second : HOST_NOT_FOUND;
        return nullptr;
    }
    // The address and the list that points at it, inside the caller's work area.
    memcpy(buffer, &it->second, sizeof(in_addr_t));
    char** list = reinterpret_cast<char**>(buffer + 8);
    list[0] = buffer;
    list[1] = nullptr;
    *err = 0;
    return list;
}

class ResolveTest : public testing::Test {
protected:
    ResolveTest() { g_dns = &m_dns; }
    ~ResolveTest() override
    {
        m_dns.Hold(false);
        m_resolve.reset();
        g_dns = nullptr;
    }
    void Start()
    {
        m_resolve = std::make_unique<CNetResolve>(FakeLookup);
        ASSERT_EQ(m_resolve->Start(), 1);
    }
    // Queues a name that resolves and waits for it: the thread has looked at every name that was
    // waiting in the queue before it.
    void Sync()
    {
        std::string name = "sync" + std::to_string(m_sync++);
        m_dns.Answer(name, "10.9.9.9");
        ASSERT_EQ(m_resolve->Add(name.c_str()), 1);
        nettest::WaitFor([&] { return m_resolve->Lookup(name.c_str()) != 0; });
    }

    wztest::ScopedManualClock m_clock{kT0};
    FakeDns m_dns;
    std::unique_ptr<CNetResolve> m_resolve;
    int m_sync = 0;
};

TEST_F(ResolveTest, QueueHoldsThirtyTwoDistinctNames)
{
    CNetResolve resolve(FakeLookup); // no thread: the queue alone
    for (int i = 0; i < CNetResolve::QUEUE_SIZE; ++i) {
        ASSERT_EQ(resolve.Add(("host" + std::to_string(i)).c_str()), 1);
    }
    EXPECT_EQ(resolve.Add("one-too-many"), 0);
    EXPECT_EQ(resolve.Add("host7"), 0); // full, even for a queued name
    EXPECT_EQ(resolve.Remove("host7"), 1);
    EXPECT_EQ(resolve.Add("host7"), 1);
    EXPECT_EQ(resolve.Remove("host9"), 1);
    EXPECT_EQ(resolve.Add("host8"), 1); // already queued: takes no place
    EXPECT_EQ(resolve.Add("new.name"), 1);
    EXPECT_EQ(resolve.Add("newer.name"), 0);
    EXPECT_EQ(resolve.Remove("host8"), 1);
    EXPECT_EQ(resolve.Remove("host8"), 0);
    EXPECT_EQ(resolve.Clear(), 1);
    EXPECT_EQ(resolve.Remove("host0"), 0);

    const std::string longName(70, 'n');
    EXPECT_EQ(resolve.Add(longName.c_str()), 1);
    EXPECT_EQ(resolve.Remove(longName.substr(0, 63).c_str()), 1); // kept as its first 63 characters
    EXPECT_EQ(resolve.Lookup("host0"), 0u);
}

TEST(ResolveSystem, ANumericNameResolvesThroughTheSystemLookup)
{
    CNetResolve resolve; // the system's resolver; a numeric name needs no name service
    ASSERT_EQ(resolve.Start(), 1);
    ASSERT_EQ(resolve.Add("127.0.0.1"), 1);
    nettest::WaitFor([&] { return resolve.Lookup("127.0.0.1") != 0; });
    EXPECT_EQ(resolve.Lookup("127.0.0.1"), htonl(INADDR_LOOPBACK));
    EXPECT_EQ(resolve.Remove("127.0.0.1"), 0); // resolved names leave the queue
}

TEST_F(ResolveTest, AFailingNameIsTriedAgainEveryTwentySeconds)
{
    nettest::StderrCapture log;
    Start();
    ASSERT_EQ(m_resolve->Add("bad.name"), 1);
    nettest::WaitFor([&] { return m_dns.Calls("bad.name") == 1; });
    Sync();
    EXPECT_TRUE(log.Contains("*** RESOLVE (bad.name)"));
    EXPECT_TRUE(log.Contains(std::string(53, '*')));
    EXPECT_EQ(m_resolve->Lookup("bad.name"), 0u);

    m_clock.Advance(19 * kSec);
    Sync(); // due names behind a waiting one are still resolved
    EXPECT_EQ(m_dns.Calls("bad.name"), 1);
    m_clock.Advance(1 * kSec);
    nettest::WaitFor([&] { return m_dns.Calls("bad.name") == 2; });
    Sync(); // the failed name is queued again, due from now, before the clock moves on

    m_dns.Answer("bad.name", "10.1.2.3");
    m_clock.Advance(20 * kSec);
    nettest::WaitFor([&] { return m_resolve->Lookup("bad.name") != 0; });
    EXPECT_EQ(m_resolve->Lookup("bad.name"), inet_addr("10.1.2.3"));
    EXPECT_EQ(m_resolve->Remove("bad.name"), 0);
}

TEST_F(ResolveTest, TryAgainIsAskedTwiceThenWaitsLikeAnyFailure)
{
    m_dns.errors["busy.name"] = TRY_AGAIN;
    Start();
    ASSERT_EQ(m_resolve->Add("busy.name"), 1);
    nettest::WaitFor([&] { return m_dns.Calls("busy.name") == 2; });
    Sync();
    EXPECT_EQ(m_dns.Calls("busy.name"), 2);
    EXPECT_EQ(m_resolve->Remove("busy.name"), 1); // still queued; taken out now for good
    m_clock.Advance(60 * kSec);
    Sync();
    EXPECT_EQ(m_dns.Calls("busy.name"), 2);
}

TEST_F(ResolveTest, CacheKeepsThirtyTwoNamesAndUpdatesThem)
{
    Start();
    for (int i = 0; i < CNetResolve::CACHE_SIZE - 1; ++i) {
        std::string name = "host" + std::to_string(i);
        m_dns.Answer(name, "10.0.0.1");
        ASSERT_EQ(m_resolve->Add(name.c_str()), 1);
    }
    for (int i = 0; i < CNetResolve::CACHE_SIZE - 1; ++i) {
        std::string name = "host" + std::to_string(i);
        nettest::WaitFor([&] { return m_resolve->Lookup(name.c_str()) == inet_addr("10.0.0.1"); });
    }
    Sync(); // the thirty-second

    m_dns.Answer("late.name", "10.0.0.2");
    ASSERT_EQ(m_resolve->Add("late.name"), 1);
    nettest::WaitFor([&] { return m_dns.Calls("late.name") == 1; });
    m_dns.Answer("host3", "10.0.0.3");
    ASSERT_EQ(m_resolve->Add("host3"), 1);
    nettest::WaitFor([&] { return m_resolve->Lookup("host3") == inet_addr("10.0.0.3"); });
    EXPECT_EQ(m_resolve->Lookup("late.name"), 0u); // a full cache drops new names
    EXPECT_EQ(m_resolve->Lookup("host4"), inet_addr("10.0.0.1"));
}

TEST_F(ResolveTest, TheConfigurationLockIsHeldAcrossALookup)
{
    Start();
    EXPECT_EQ(m_resolve->TryLock(), 1);
    m_dns.Hold(true);
    m_dns.Answer("slow.name", "10.4.4.4");
    ASSERT_EQ(m_resolve->Add("slow.name"), 1);
    // While the owner holds the lock no lookup starts.
    nettest::Settle();
    EXPECT_FALSE(m_dns.Holding());
    m_resolve->Unlock();
    nettest::WaitFor([&] { return m_dns.Holding(); });
    EXPECT_EQ(m_resolve->TryLock(), 0);
    m_dns.Hold(false);
    nettest::WaitFor([&] { return m_resolve->Lookup("slow.name") != 0; });
    nettest::WaitFor([&] { return m_resolve->TryLock() == 1; });
    m_resolve->Unlock();
}

} // namespace
