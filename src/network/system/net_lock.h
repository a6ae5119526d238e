// net_lock.h -- the reader-writer locks of the network library's threaded objects
//
// Locks are created writer-preferring. A lock that cannot be created ends the process with an
// error status after the system-error line: an object without its locks cannot run. A failed
// lock or unlock call is logged and the code goes on as if the lock were held.
#pragma once

#include <pthread.h>

class NetRwLock {
public:
    // source names the owner's file in the log lines; destroyFailText is logged when the lock
    // cannot be destroyed.
    NetRwLock(const char* source, const char* destroyFailText);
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
class NetSharedGuard {
public:
    NetSharedGuard(NetRwLock& lock, int line) : m_lock(lock), m_line(line) { m_lock.LockShared(line); }
    ~NetSharedGuard() { m_lock.Unlock(m_line, false); }
    NetSharedGuard(const NetSharedGuard&) = delete;
    NetSharedGuard& operator=(const NetSharedGuard&) = delete;

private:
    NetRwLock& m_lock;
    int m_line;
};

class NetExclusiveGuard {
public:
    NetExclusiveGuard(NetRwLock& lock, int line) : m_lock(lock), m_line(line) { m_lock.LockExclusive(line); }
    ~NetExclusiveGuard() { m_lock.Unlock(m_line, true); }
    NetExclusiveGuard(const NetExclusiveGuard&) = delete;
    NetExclusiveGuard& operator=(const NetExclusiveGuard&) = delete;

private:
    NetRwLock& m_lock;
    int m_line;
};

#define NET_LOCK_CAT2(a, b) a##b
#define NET_LOCK_CAT(a, b) NET_LOCK_CAT2(a, b)
#define NET_SHARED(lock) NetSharedGuard NET_LOCK_CAT(netSharedGuard_, __LINE__)((lock), __LINE__)
#define NET_EXCLUSIVE(lock) NetExclusiveGuard NET_LOCK_CAT(netExclusiveGuard_, __LINE__)((lock), __LINE__)

// Tests: make the next lock creations fail (a count), to see the error exit.
void NetRwLock_FailCreateForTest(int count);
