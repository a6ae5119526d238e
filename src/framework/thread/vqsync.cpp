// vqsync.cpp -- mutexes and semaphores behind one lockable interface, and a scoped lock guard
#include "framework/thread/vqsync.h"

#include <cerrno>

// Turns POSIX mutex and semaphore calls into 1 for success and 0 for failure. The mutex and
// semaphore constructors record whether initialisation worked, and later calls and the destructors
// check that record before touching the native object. The guard keeps the result of Lock, and its
// destructor unlocks only if that was nonzero.
int VqSyncObject::Lock(int32_t) { return 0; }
int VqSyncObject::Unlock() { return 0; }
// The address just past the kind: with the kind at byte 20, this gives 24.
void* VqSyncObject::GetHandle() { return &m_iKind + 1; }

VqMutexCore::VqMutexCore(const pthread_mutexattr_t* attr) : VqSyncObject(255)
{
    pthread_mutexattr_t defaults;
    if (attr == nullptr) {
        pthread_mutexattr_init(&defaults);
        attr = &defaults;
    }
    m_iInitResult = pthread_mutex_init(&m_mutex, attr);
    // Initialised mutexes no longer depend on their attributes; a caller's own are left alone.
    if (attr == &defaults) {
        pthread_mutexattr_destroy(&defaults);
    }
    if (m_iInitResult != 0) {
        SetUnusable();
    }
}

VqMutexCore::~VqMutexCore()
{
    if (m_iInitResult == 0) {
        pthread_mutex_destroy(&m_mutex);
    }
}

int VqMutexCore::Lock(int32_t) { return m_iInitResult == 0 && pthread_mutex_lock(&m_mutex) == 0 ? 1 : 0; }

int VqMutexCore::Unlock() { return m_iInitResult == 0 && pthread_mutex_unlock(&m_mutex) == 0 ? 1 : 0; }

VqSemaphore::VqSemaphore(int processShared, uint32_t value) : VqSyncObject(0)
{
    if (sem_init(&m_sem, processShared, value) == -1) {
        SetUnusable();
        return;
    }
    // Set only on success; null makes Lock and Unlock return 0.
    m_pSem = &m_sem;
}

VqSemaphore::~VqSemaphore()
{
    if (m_pSem) {
        sem_destroy(m_pSem);
    }
}

int VqSemaphore::Lock(int32_t)
{
    if (m_pSem == nullptr) {
        return 0;
    }
    // A signal landing during the wait is not a failure to lock: wait on.
    int r;
    do {
        r = sem_wait(m_pSem);
    } while (r == -1 && errno == EINTR);
    return r == -1 ? 0 : 1;
}

int VqSemaphore::Unlock() { return m_pSem && sem_post(m_pSem) != -1 ? 1 : 0; }

VqLockGuard::VqLockGuard(VqSyncObject* target, int32_t timeout) : m_pTarget(target)
{
    if (target == nullptr) {
        SetUnusable();
        return;
    }
    m_iResult = target->Lock(timeout);
    if (m_iResult == 0) {
        SetUnusable();
    }
}

VqLockGuard::~VqLockGuard()
{
    // The target must outlive the guard.
    if (m_iResult != 0 && m_pTarget) {
        m_pTarget->Unlock();
    }
}
