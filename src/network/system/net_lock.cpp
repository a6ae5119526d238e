// net_lock.cpp -- the reader-writer locks of the network library's threaded objects
#include "network/system/net_lock.h"

#include <atomic>
#include <cerrno>
#include <unistd.h>

#include "network/system/net_logging.h"

namespace {
// Wraps a pthread reader-writer lock whose failed calls are logged with the owner's source name
// and the caller's line. Creation runs through one helper, which first uses up a process-wide
// count of forced failures.
std::atomic<int> g_failCreate{0};

int CreateLock(pthread_rwlock_t* lock)
{
    if (g_failCreate.load() > 0) {
        g_failCreate.fetch_sub(1);
        return ENOMEM;
    }
    pthread_rwlockattr_t attr;
    int err = pthread_rwlockattr_init(&attr);
    if (err != 0) {
        return err;
    }
    // A new reader waits behind a queued writer, so a thread that takes the shared lock twice can
    // deadlock with itself.
    pthread_rwlockattr_setkind_np(&attr, PTHREAD_RWLOCK_PREFER_WRITER_NONRECURSIVE_NP);
    err = pthread_rwlock_init(lock, &attr);
    pthread_rwlockattr_destroy(&attr);
    return err;
}
} // namespace

void NetRwLock_FailCreateForTest(int count) { g_failCreate.store(count); }

NetRwLock::NetRwLock(const char* source, const char* destroyFailText)
    : m_source(source), m_destroyFailText(destroyFailText)
{
    int err = CreateLock(&m_lock);
    if (err != 0) {
        NET_SYSERR(m_source, err);
        // _exit runs no exit handlers or static destructors and flushes no streams; NET_SYSERR has
        // already flushed its line.
        _exit(1);
    }
}

NetRwLock::~NetRwLock()
{
    if (pthread_rwlock_destroy(&m_lock) != 0) {
        NetLogPrint("%s", m_destroyFailText);
    }
}

void NetRwLock::LockShared(int line)
{
    if (pthread_rwlock_rdlock(&m_lock) != 0) {
        NetLogPrint("shared lock: failed at %s(%d)", m_source, line);
    }
}

void NetRwLock::LockExclusive(int line)
{
    if (pthread_rwlock_wrlock(&m_lock) != 0) {
        NetLogPrint("exclusive lock: failed at %s(%d)", m_source, line);
    }
}

bool NetRwLock::TryLockExclusive() { return pthread_rwlock_trywrlock(&m_lock) == 0; }

void NetRwLock::Unlock(int line, bool exclusive)
{
    // The same call releases either kind of hold; exclusive only picks the word in the log line.
    if (pthread_rwlock_unlock(&m_lock) != 0) {
        NetLogPrint("%s lock: failed at %s(%d)", exclusive ? "exclusive" : "shared", m_source, line);
    }
}
