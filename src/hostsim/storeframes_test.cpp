// storeframes_test.cpp -- cabinet processes at the store's frame barrier: in step, whatever each
// frame takes
#include "hostsim/storeframes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int32_t kLongMs = 60000; // a go's wait nothing here comes near

// What the cabinet processes share: each one's frames ended, what they saw out of step.
struct Shared {
    std::atomic<int64_t> ended[2];
    std::atomic<int32_t> outOfStep[2];
    std::atomic<int32_t> ranAhead[2]; // frames started before the other had ended this one
    std::atomic<int32_t> missedGo[2];
    std::atomic<int32_t> connected[2];
    std::atomic<int32_t> firstGoBeforeOther[2];
    std::atomic<int64_t> frame[2]; // the last frame each has ended, counted on the barrier's goes (-1: not known yet)
    std::atomic<int32_t> done;     // a cabinet told to play "until done" ends
};

void SleepMicro(int64_t us)
{
    timespec t = {time_t(us / 1000000), long(us % 1000000) * 1000};
    nanosleep(&t, nullptr);
}

class StoreFrames : public ::testing::Test {
protected:
    void SetUp() override
    {
        void* p = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(p, MAP_FAILED);
        m_shared = new (p) Shared();
        m_shared->frame[0] = m_shared->frame[1] = -1;
        // The barrier in memory the cabinet processes see too: its goes count every cabinet's frames.
        void* b = mmap(nullptr, sizeof(CStoreFrameBarrier), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(b, MAP_FAILED);
        m_barrierMemory = b;
    }
    // The store's barrier for this test (one a test).
    CStoreFrameBarrier& Barrier(int32_t cabinets, int32_t joinMs)
    {
        m_barrier = new (m_barrierMemory) CStoreFrameBarrier(cabinets, joinMs);
        return *m_barrier;
    }
    void TearDown() override
    {
        for (pid_t pid : m_pids) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (m_barrier != nullptr) {
            m_barrier->~CStoreFrameBarrier();
        }
        munmap(m_barrierMemory, sizeof(CStoreFrameBarrier));
        munmap(m_shared, sizeof(Shared));
    }

    // A cabinet process: connects after startUs, then plays frames frames (untilDone: on until
    // the test says done), each taking frameUs (every seventh four times that: frames of their own
    // length), stepping at the barrier at the end of each; watching the other, it checks after
    // each go that the other has ended the same frame, or the next (let run m_ahead frames ahead:
    // as many fewer or more), both counted on the barrier's goes: a cabinet's first go is the
    // barrier's go of its first frame.
    pid_t Cabinet(int self, int port, int frames, int64_t frameUs, int64_t startUs = 0, bool watchOther = true,
                  bool untilDone = false)
    {
        const pid_t pid = fork();
        if (pid != 0) {
            m_pids.push_back(pid);
            return pid;
        }
        Shared& s = *m_shared;
        const int other = 1 - self;
        SleepMicro(startUs);
        s.frame[self] = -1;
        CStoreFrameStep step;
        if (!step.Connect(port, m_ahead)) {
            _exit(3);
        }
        s.connected[self] = 1;
        int64_t base = 0; // the barrier's goes before this cabinet's first frame
        for (int f = 0; f < frames || (untilDone && s.done == 0); ++f) {
            SleepMicro(frameUs + (f % 7 == 0 ? 3 * frameUs : 0));
            s.ended[self] = f + 1;
            if (f > 0) {
                s.frame[self] = base + f + 1;
            }
            if (!step.Step(kLongMs)) {
                ++s.missedGo[self];
                continue;
            }
            if (f == 0) {
                base = m_barrier->Goes() - 1;
                s.frame[self] = base + 1;
                s.firstGoBeforeOther[self] += s.connected[other] == 0 ? 1 : 0;
            }
            const int64_t mine = base + f + 1, seen = s.frame[other];
            if (watchOther && seen >= 0 && (seen < mine - m_ahead || seen > mine + 1 + m_ahead)) {
                ++s.outOfStep[self];
            }
            s.ranAhead[self] += seen >= 0 && seen < mine ? 1 : 0;
        }
        _exit(0);
    }

    // A cabinet process's exit status (0: it played its frames).
    int End(pid_t pid)
    {
        int status = 0;
        waitpid(pid, &status, 0);
        m_pids.erase(std::find(m_pids.begin(), m_pids.end(), pid));
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    // The fast cabinet and the slow one of the tests below, let run ahead frames ahead, and what
    // both must have seen.
    void FastAndSlow(int32_t ahead)
    {
        m_ahead = ahead;
        CStoreFrameBarrier& barrier = Barrier(2, kLongMs);
        ASSERT_TRUE(barrier.Start());
        const pid_t fast = Cabinet(0, barrier.Port(), 200, 200);
        const pid_t slow = Cabinet(1, barrier.Port(), 200, 800, 100000);
        ASSERT_GT(fast, 0);
        ASSERT_GT(slow, 0);
        EXPECT_EQ(End(fast), 0);
        EXPECT_EQ(End(slow), 0);
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(m_shared->outOfStep[k].load(), 0) << "cabinet " << k;
            EXPECT_EQ(m_shared->missedGo[k].load(), 0) << "cabinet " << k;
            EXPECT_EQ(m_shared->firstGoBeforeOther[k].load(), 0) << "cabinet " << k;
        }
        // Let run ahead, neither waits for the go of its last frame: the barrier gives it once it
        // has read both ends.
        for (int i = 0; i < 500 && barrier.Goes() < 200; ++i) {
            SleepMicro(10000);
        }
        EXPECT_EQ(barrier.Goes(), 200);
    }

    Shared* m_shared = nullptr;
    void* m_barrierMemory = nullptr;
    CStoreFrameBarrier* m_barrier = nullptr;
    std::vector<pid_t> m_pids;
    int32_t m_ahead = 0;
};

// Two cabinets, one of them four times slower a frame and every seventh frame slower still, let
// run ahead frames ahead: after each go the other has ended this frame (as many fewer) or, already
// let go, the next (as many more); each of the 200 frames is one go. The slower one starts later,
// and the first go waits for it.
TEST_F(StoreFrames, TwoCabinetProcessesStepEveryFrameTogether)
{
    ASSERT_NO_FATAL_FAILURE(FastAndSlow(0));
    EXPECT_EQ(m_shared->ranAhead[0].load(), 0); // the fast one never starts a frame the slow one has not
}

// Let run a frame ahead, the fast cabinet of the two starts its next frame before the slow one
// has ended its own, but never more than one frame apart.
TEST_F(StoreFrames, TwoCabinetProcessesLetRunAFrameAheadAreNeverMoreThanAFrameApart)
{
    ASSERT_NO_FATAL_FAILURE(FastAndSlow(1));
    EXPECT_GT(m_shared->ranAhead[0].load(), 0); // in lock-step it would never be
}

// A cabinet whose process ends (its connection closes) is no longer waited for: the other plays
// on, each frame with its go; the cabinet started again steps along from its first go on.
TEST_F(StoreFrames, ACabinetThatEndsIsNoLongerWaitedForAndOneStartedAgainStepsAlong)
{
    CStoreFrameBarrier& barrier = Barrier(2, kLongMs);
    ASSERT_TRUE(barrier.Start());
    const pid_t on = Cabinet(0, barrier.Port(), 100, 300, 0, false, true);
    ASSERT_GT(on, 0);
    EXPECT_EQ(End(Cabinet(1, barrier.Port(), 40, 300)), 0);
    m_shared->connected[1] = 0;
    EXPECT_EQ(End(Cabinet(1, barrier.Port(), 40, 300)), 0); // started again
    m_shared->done = 1;
    EXPECT_EQ(End(on), 0);
    EXPECT_EQ(m_shared->missedGo[0].load(), 0);
    EXPECT_EQ(m_shared->missedGo[1].load(), 0);
    EXPECT_EQ(m_shared->outOfStep[1].load(), 0); // both of cabinet 1's lives in step with cabinet 0
    EXPECT_GE(m_shared->ended[0].load(), 100);
    EXPECT_EQ(barrier.Goes(), m_shared->ended[0].load()); // each of cabinet 0's frames one go
}

// Before the first go the barrier waits for the cabinets it was told of, but not past its join
// time: a store of three whose other two never come lets the one there go on.
TEST_F(StoreFrames, TheFirstGoWaitsForTheCabinetsToComeAtMostTheJoinTime)
{
    CStoreFrameBarrier barrier(3, 200);
    ASSERT_TRUE(barrier.Start());
    CStoreFrameStep step;
    ASSERT_TRUE(step.Connect(barrier.Port()));
    for (int f = 0; f < 5; ++f) {
        EXPECT_TRUE(step.Step(kLongMs)) << f;
    }
    EXPECT_EQ(barrier.Goes(), 5);
}

// Held, each frame's end waits for the watcher: AwaitEnded comes once the cabinet has ended exactly
// the frame let go last, the cabinet ends no other before Go, and each Go is one go (Go(n) n goes,
// AwaitEnded at the last one's frame); released, the cabinet's frames go at once again. With no
// frame ended (none waiting), AwaitEnded times out.
TEST_F(StoreFrames, AHeldBarrierLetsEachFrameGoOnlyAtTheWatchersGo)
{
    CStoreFrameBarrier barrier(1, kLongMs);
    ASSERT_TRUE(barrier.Start());
    EXPECT_FALSE(barrier.AwaitEnded(50)); // not held
    barrier.Hold();
    std::atomic<int32_t> ended{0}, went{0};
    std::thread cabinet([&] {
        CStoreFrameStep step;
        if (!step.Connect(barrier.Port())) {
            return;
        }
        for (int f = 0; f < 10; ++f) {
            ended = f + 1;
            if (step.Step(kLongMs)) {
                went = f + 1;
            }
        }
    });
    for (int f = 1; f <= 5; ++f) {
        ASSERT_TRUE(barrier.AwaitEnded(kLongMs)) << "frame " << f;
        EXPECT_EQ(ended.load(), f);
        SleepMicro(20000); // a cabinet let go on its own would have gone on by now
        EXPECT_EQ(ended.load(), f);
        EXPECT_EQ(went.load(), f - 1);
        EXPECT_EQ(barrier.Goes(), f - 1);
        barrier.Go();
    }
    ASSERT_TRUE(barrier.AwaitEnded(kLongMs));
    EXPECT_EQ(ended.load(), 6);
    barrier.Go(3);
    ASSERT_TRUE(barrier.AwaitEnded(kLongMs));
    EXPECT_EQ(ended.load(), 9);
    SleepMicro(20000);
    EXPECT_EQ(ended.load(), 9);
    EXPECT_EQ(went.load(), 8);
    EXPECT_EQ(barrier.Goes(), 8);
    barrier.Release();
    cabinet.join();
    EXPECT_EQ(went.load(), 10);
    EXPECT_EQ(barrier.Goes(), 10);
    barrier.Hold();
    EXPECT_FALSE(barrier.AwaitEnded(50)); // the cabinet has gone
}

// A watcher that looks at the last of several frames lets the ones before it go undrawn: each frame
// the cabinet starts is marked drawn or not by its own go, a plain Go and the last of Go(n, false)
// drawn, the n - 1 before undrawn; released, and before the first go, every frame draws.
TEST(StoreFrameStep, AHeldBarriersGoesSayWhichFramesDrawTheirPicture)
{
    CStoreFrameBarrier barrier(1, kLongMs);
    ASSERT_TRUE(barrier.Start());
    barrier.Hold();
    std::vector<int> drawn(12, -1); // by the frame the go started
    std::thread cabinet([&] {
        CStoreFrameStep step;
        if (!step.Connect(barrier.Port()) || !step.Drawn()) {
            return;
        }
        for (int& d : drawn) {
            d = step.Step(kLongMs) ? int(step.Drawn()) : -2;
        }
    });
    const struct {
        int32_t frames;
        bool drawnEach;
    } kGoes[] = {{1, true}, {4, false}, {2, true}, {1, false}, {3, false}};
    for (const auto& g : kGoes) {
        ASSERT_TRUE(barrier.AwaitEnded(kLongMs));
        barrier.Go(g.frames, g.drawnEach);
    }
    ASSERT_TRUE(barrier.AwaitEnded(kLongMs));
    barrier.Release();
    cabinet.join();
    EXPECT_EQ(drawn, (std::vector<int>{1, 0, 0, 0, 1, 1, 1, 1, 0, 0, 1, 1}));
}

// The watcher's calendar reaches the cabinet with the go after it, once, whole (a negative time and
// one whose bytes look like goes too), and the goes around it still count one frame each.
TEST(StoreFrameStep, AWatchersCalendarComesWithTheNextGo)
{
    CStoreFrameBarrier barrier(1, kLongMs);
    ASSERT_TRUE(barrier.Start());
    barrier.Hold();
    constexpr int64_t kSets[] = {int64_t(1236264844) * 1000000 + 250000, -1, 0x4755474347554743};
    std::vector<int64_t> seen; // by frame: the calendar its go set, or 1 for none
    std::thread cabinet([&] {
        CStoreFrameStep step;
        if (!step.Connect(barrier.Port())) {
            return;
        }
        for (int i = 0; i < 6; ++i) {
            int64_t at = 1;
            if (!step.Step(kLongMs)) {
                return;
            }
            step.TakeCalendar(&at);
            seen.push_back(at);
        }
    });
    ASSERT_TRUE(barrier.AwaitEnded(kLongMs));
    barrier.Go(); // frame 1 starts with no calendar
    for (int64_t set : kSets) {
        ASSERT_TRUE(barrier.AwaitEnded(kLongMs));
        barrier.SetCalendar(set);
        barrier.Go();
    }
    ASSERT_TRUE(barrier.AwaitEnded(kLongMs));
    barrier.Go(2, false);
    cabinet.join();
    barrier.Release();
    EXPECT_EQ(seen, (std::vector<int64_t>{1, kSets[0], kSets[1], kSets[2], 1, 1}));
    EXPECT_EQ(barrier.Goes(), 6);
}

// A cabinet's go that does not come (the other cabinet is stopped, the barrier is gone): the step
// fails after its wait and the cabinet runs on alone, never waiting again.
TEST(StoreFrameStep, AGoThatDoesNotComeLeavesTheBarrier)
{
    CStoreFrameStep step;
    {
        CStoreFrameBarrier barrier(1, kLongMs);
        ASSERT_TRUE(barrier.Start());
        CStoreFrameStep stopped; // connected, never ends its frame
        ASSERT_TRUE(stopped.Connect(barrier.Port()));
        ASSERT_TRUE(step.Connect(barrier.Port()));
        EXPECT_FALSE(step.Step(100));
        EXPECT_FALSE(step.InStep());
        EXPECT_FALSE(step.Step(kLongMs)); // at once: out of the barrier
        ASSERT_TRUE(step.Connect(barrier.Port()));
    }
    EXPECT_FALSE(step.Step(kLongMs)); // the barrier gone: its connection closed
    EXPECT_FALSE(step.InStep());
    EXPECT_FALSE(step.Connect(0));
}

} // namespace
