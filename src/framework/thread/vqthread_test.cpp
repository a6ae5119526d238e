// vqthread_test.cpp -- start gate, one run, ids from 16, waiting, and the registry's shut-down
#include "framework/thread/vqthread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

class Worker : public VqThread {
public:
    explicit Worker(bool loopUntilStopped = false) : m_loop(loopUntilStopped) {}
    ~Worker() override { Shutdown(); }

    std::atomic<int> runs{0}, exits{0};
    std::atomic<bool> stopSeenAtRun{false};

protected:
    void Run() override
    {
        stopSeenAtRun = IsStopRequested() != 0;
        ++runs;
        while (m_loop && !IsStopRequested()) {
            std::this_thread::yield();
        }
    }
    void OnExit() override { ++exits; }

private:
    bool m_loop;
};

class Threads : public ::testing::Test {
protected:
    void SetUp() override
    {
        VqThreadSystemReset();
        VqThreadSystemArea area{m_area, sizeof(m_area)};
        ASSERT_EQ(VqThreadSystemInit(&area), 1);
    }
    void TearDown() override { VqThreadSystemFinish(); }

    alignas(16) uint8_t m_area[4096];
};

TEST_F(Threads, RunsOnceAfterStart)
{
    Worker w;
    EXPECT_TRUE(w.GetFlags() & VQTHREAD_CREATED);
    EXPECT_TRUE(w.GetFlags() & VQTHREAD_EXIT_HELD);
    usleep(20000);               // long enough for a thread that does not wait to get through
    EXPECT_EQ(w.runs.load(), 0); // held at the start gate
    EXPECT_FALSE(w.IsStarted());

    EXPECT_EQ(w.Start(), 1);
    EXPECT_TRUE(w.IsStarted());
    EXPECT_EQ(w.Wait(), 1);
    EXPECT_TRUE(w.IsFinished());
    EXPECT_FALSE(w.GetFlags() & VQTHREAD_EXIT_HELD);
    EXPECT_EQ(w.runs.load(), 1);
    EXPECT_EQ(w.exits.load(), 1);
    EXPECT_FALSE(w.stopSeenAtRun.load());

    EXPECT_NE(w.Start(), 0); // already started: nothing more happens
    EXPECT_EQ(w.Wait(), 1);  // ended already: returns at once
    EXPECT_EQ(w.runs.load(), 1);
}

TEST_F(Threads, DestroyingAnUnstartedThreadStillRunsItOnceWithStopRequested)
{
    auto w = std::make_unique<Worker>();
    std::atomic<int>* runs = &w->runs;
    w->Shutdown();
    EXPECT_EQ(runs->load(), 1);
    EXPECT_EQ(w->exits.load(), 1);
    EXPECT_TRUE(w->stopSeenAtRun.load());
    EXPECT_TRUE(w->IsFinished());
    w.reset(); // a second shut-down by the destructor does nothing
}

TEST_F(Threads, RegistryIssuesIdsFromSixteen)
{
    std::vector<std::unique_ptr<Worker>> ws;
    for (int i = 0; i < 3; ++i) {
        ws.push_back(std::make_unique<Worker>());
    }
    EXPECT_EQ(ws[0]->GetId(), 16u);
    EXPECT_EQ(ws[1]->GetId(), 17u);
    EXPECT_EQ(ws[2]->GetId(), 18u);
    ws.clear();
    EXPECT_EQ(Worker().GetId(), 19u);

    EXPECT_TRUE(pthread_equal(VqThreadGetCurrent(), pthread_self()));
    VqThreadSystemArea area{m_area, sizeof(m_area)};
    EXPECT_EQ(VqThreadSystemInit(&area), 1); // already there
}

TEST_F(Threads, FinishStopsListedThreadsAndWaitsForTheirOwners)
{
    auto running = std::make_unique<Worker>(true);
    auto idle = std::make_unique<Worker>();
    running->Start();
    while (running->runs.load() == 0) {
        std::this_thread::yield();
    }
    // The owner destroys its threads once they have ended.
    std::thread owner([&] {
        running->Wait();
        idle->Wait();
        running.reset();
        idle.reset();
    });
    EXPECT_EQ(VqThreadSystemFinish(), 1);
    owner.join();
    EXPECT_EQ(VqThreadSystemFinish(), 0); // no registry any more
}

TEST(ThreadSystem, InitFinishWithoutThreads)
{
    VqThreadSystemReset();
    EXPECT_EQ(VqThreadSystemFinish(), 0);
    EXPECT_EQ(VqThreadSystemInit(nullptr), 0);
    VqThreadSystemArea none{nullptr, 4096};
    EXPECT_EQ(VqThreadSystemInit(&none), 0);
    alignas(16) static uint8_t tiny[64];
    VqThreadSystemArea small{tiny, sizeof(tiny)};
    EXPECT_EQ(VqThreadSystemInit(&small), 0);
    EXPECT_EQ(VqThreadSystemFinish(), 0); // none was left behind

    alignas(16) static uint8_t area[4096];
    VqThreadSystemArea good{area, sizeof(area)};
    ASSERT_EQ(VqThreadSystemInit(&good), 1);
    EXPECT_EQ(VqThreadSystemFinish(), 1); // empty list: at once

    // Without a registry a thread still runs; it just has no id.
    Worker w;
    w.Start();
    w.Wait();
    EXPECT_EQ(w.runs.load(), 1);
    EXPECT_EQ(w.GetId(), 0u);
}

} // namespace
