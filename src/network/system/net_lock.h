// net_lock.h -- the reader-writer locks of the network library's threaded objects
//
// Locks are created writer-preferring. A lock that cannot be created ends the process with an
// error status after the system-error line: an object without its locks cannot run. A failed
// lock or unlock call is logged and the code goes on as if the lock were held.
#pragma once

#include <pthread.h>

// What the network objects log when one of their locks cannot be destroyed.
constexpr char NET_LOCK_DESTROY_FAIL[] = "pthread_mutex_destroy: failed";

class NetRwLock {
public:
    // source names the owner's file in the log lines; destroyFailText is logged when the lock
    // cannot be destroyed.
    explicit NetRwLock(const char* source, const char* destroyFailText = NET_LOCK_DESTROY_FAIL);
    ~NetRwLock();
    NetRwLock(const NetRwLock&) = delete;
    NetRwLock& operator=(const NetRwLock&) = delete;

    void LockShared(int line);
    void LockExclusive(int line);
    // Without waiting: true when the lock was taken exclusively.
    bool TryLockExclusive();
    void Unlock(int line, bool exclusive);

private:
    pthread_rwlock_t m_lock;
    const char* m_source;
    const char* m_destroyFailText;
};

// Scoped holders; the line is that of the taking code, for the log.
template <bool Exclusive>
class NetLockGuard {
public:
    NetLockGuard(NetRwLock& lock, int line) : m_lock(lock), m_line(line)
    {
        if (Exclusive) {
            m_lock.LockExclusive(line);
        } else {
            m_lock.LockShared(line);
        }
    }
    ~NetLockGuard() { m_lock.Unlock(m_line, Exclusive); }
    NetLockGuard(const NetLockGuard&) = delete;
    NetLockGuard& operator=(const NetLockGuard&) = delete;

private:
    NetRwLock& m_lock;
    int m_line;
};
using NetSharedGuard = NetLockGuard<false>;
using NetExclusiveGuard = NetLockGuard<true>;

#define NET_LOCK_CAT2(a, b) a##b
#define NET_LOCK_CAT(a, b) NET_LOCK_CAT2(a, b)
#define NET_SHARED(lock) NetSharedGuard NET_LOCK_CAT(netSharedGuard_, __LINE__)((lock), __LINE__)
#define NET_EXCLUSIVE(lock) NetExclusiveGuard NET_LOCK_CAT(netExclusiveGuard_, __LINE__)((lock), __LINE__)

// Tests: make the next lock creations fail (a count), to see the error exit.
void NetRwLock_FailCreateForTest(int count);
