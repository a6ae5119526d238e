// vqsync_test.cpp -- lockable objects: layout, blocking across threads, guards
#include "framework/thread/vqsync.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <new>
#include <thread>
#include <unistd.h>

#include "framework/thread/vqthread.h"

namespace {

template <typename T>
ptrdiff_t HandleOffset(T& obj)
{
    return static_cast<char*>(obj.GetHandle()) - reinterpret_cast<char*>(&obj);
}

TEST(VqSync, KindsHandlesAndTheDeadTag)
{
    VqSyncObject base(7);
    VqMutexCore core;
    VqMutex mutex;
    VqSemaphore sem(0, 1);
    VqThread thread;
    EXPECT_EQ(base.GetKind(), 7);
    EXPECT_EQ(core.GetKind(), 255);
    EXPECT_EQ(mutex.GetKind(), 1);
    EXPECT_EQ(sem.GetKind(), 0);
    EXPECT_EQ(thread.GetKind(), 2);
    // Every class's own data starts at the same distance from the object.
    const ptrdiff_t off = HandleOffset(base);
    EXPECT_EQ(off, 24);
    EXPECT_EQ(HandleOffset(core), off);
    EXPECT_EQ(HandleOffset(mutex), off);
    EXPECT_EQ(HandleOffset(sem), off);
    EXPECT_EQ(HandleOffset(thread), off);
    EXPECT_EQ(base.Lock(), 0);
    EXPECT_EQ(base.Unlock(), 0);
    EXPECT_EQ(mutex.GetTag(), VQ_TAG_BASE);

    // What a stale pointer would meet: the tag words as they lie in the memory the object used
    // (read as bytes, not through the destroyed objects).
    alignas(VqMutex) unsigned char storage[sizeof(VqMutex)];
    auto* m = new (storage) VqMutex;
    const size_t tagAt = reinterpret_cast<unsigned char*>(&m->m_uTag) - storage;
    const size_t innerTagAt = reinterpret_cast<unsigned char*>(&m->Core().m_uTag) - storage;
    EXPECT_EQ(tagAt, 4u); // the word behind the virtual table
    m->~VqMutex();
    for (size_t at : {tagAt, innerTagAt}) {
        uint32_t tag = 0;
        memcpy(&tag, storage + at, sizeof(tag));
        EXPECT_EQ(tag, VQ_TAG_DEAD) << "tag at byte " << at;
    }
}

// The other thread takes the lock only after this one has written the value and unlocked.
template <typename Lockable>
void CheckLockWaitsForRelease(Lockable& obj, bool takeFirst)
{
    if (takeFirst) {
        ASSERT_EQ(obj.Lock(), 1);
    }
    int value = 0;
    std::atomic<int> seen{-1};
    std::thread other([&] {
        EXPECT_EQ(obj.Lock(5), 1); // the timeout changes nothing: it waits
        seen = value;
        obj.Unlock();
    });
    usleep(20000); // long enough for a thread that does not wait to get through
    EXPECT_EQ(seen.load(), -1);
    value = 42;
    EXPECT_EQ(obj.Unlock(), 1);
    other.join();
    EXPECT_EQ(seen.load(), 42);
}

TEST(VqSync, LockWaitsForTheHolder)
{
    VqMutex mutex;
    CheckLockWaitsForRelease(mutex, true);
    VqSemaphore sem(0, 0); // value 0: the first Lock waits for an Unlock from elsewhere
    CheckLockWaitsForRelease(sem, false);
}

class CountingLock : public VqSyncObject {
public:
    explicit CountingLock(int result) : VqSyncObject(9), m_result(result) {}
    int Lock(int32_t timeout) override
    {
        lastTimeout = timeout;
        return m_result;
    }
    int Unlock() override
    {
        ++unlocks;
        return 1;
    }
    int unlocks = 0;
    int32_t lastTimeout = 0;

private:
    int m_result;
};

TEST(VqSync, GuardsUnlockOnlyWhatTheyLocked)
{
    {
        VqLockGuard g(nullptr);
        EXPECT_TRUE(g.IsUnusable());
        EXPECT_EQ(g.GetTarget(), nullptr);
    }
    CountingLock failing(0);
    {
        VqLockGuard g(&failing);
        EXPECT_TRUE(g.IsUnusable());
        EXPECT_EQ(failing.lastTimeout, -1);
    }
    EXPECT_EQ(failing.unlocks, 0);
    CountingLock ok(1);
    {
        VqLockGuard g(&ok, 5);
        EXPECT_FALSE(g.IsUnusable());
        EXPECT_EQ(g.GetTarget(), &ok);
        EXPECT_EQ(ok.lastTimeout, 5);
    }
    EXPECT_EQ(ok.unlocks, 1);

    // Guards on a real mutex release in reverse order as their scopes end.
    VqMutex a, b;
    {
        VqLockGuard ga(&a);
        VqLockGuard gb(&b);
    }
    std::thread([&] {
        EXPECT_EQ(a.Lock(), 1);
        EXPECT_EQ(b.Lock(), 1);
        b.Unlock();
        a.Unlock();
    }).join();
}

} // namespace
