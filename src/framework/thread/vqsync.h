// vqsync.h -- mutexes and semaphores behind one lockable interface, and a scoped lock guard
#pragma once

#include <pthread.h>
#include <semaphore.h>

#include <cstdint>

#include "host/vqobject.h"

// Every lockable object: base header, kind, then its own data (what GetHandle points at).
// The timeout of Lock is accepted and ignored: locking always waits.
class VqSyncObject : public VqObject {
public:
    explicit VqSyncObject(int32_t kind) : m_iKind(kind) {}
    // 1 when locked, 0 on failure; the base locks nothing.
    virtual int Lock(int32_t timeout = -1);
    virtual int Unlock();
    virtual void* GetHandle();
    int32_t GetKind() const { return m_iKind; }

protected:
    int32_t m_iKind;
};

// A POSIX mutex; null attributes give a default, non-recursive mutex.
class VqMutexCore : public VqSyncObject {
public:
    explicit VqMutexCore(const pthread_mutexattr_t* attr = nullptr);
    ~VqMutexCore() override;
    int Lock(int32_t timeout = -1) override;
    int Unlock() override;
    void* GetHandle() override { return &m_mutex; }
    // The initialisation result; nonzero also marks the object unusable.
    int GetInitResult() const { return m_iInitResult; }

private:
    pthread_mutex_t m_mutex;
    int m_iInitResult;
};

// The framework's mutex: kind 1 around an embedded core. Not recursive: locking it twice from
// one thread blocks that thread. Only the thread that locked it may unlock it.
class VqMutex : public VqSyncObject {
public:
    VqMutex() : VqSyncObject(1) {}
    int Lock(int32_t timeout = -1) override { return m_core.Lock(timeout); }
    int Unlock() override { return m_core.Unlock(); }
    void* GetHandle() override { return &m_core; }
    int GetInitResult() const { return m_core.GetInitResult(); }
    VqMutexCore& Core() { return m_core; }

private:
    VqMutexCore m_core;
};

// Base of objects that carry their own mutex (threads and the thread registry are kind 2).
class VqLockable : public VqSyncObject {
public:
    int Lock(int32_t timeout = -1) override { return m_mutex.Lock(timeout); }
    int Unlock() override { return m_mutex.Unlock(); }
    void* GetHandle() override { return &m_mutex; }

protected:
    explicit VqLockable(int32_t kind) : VqSyncObject(kind) {}

private:
    VqMutex m_mutex;
};

// A POSIX unnamed semaphore: Lock waits for a count, Unlock adds one, from any thread.
class VqSemaphore : public VqSyncObject {
public:
    VqSemaphore(int processShared, uint32_t value);
    ~VqSemaphore() override;
    int Lock(int32_t timeout = -1) override;
    int Unlock() override;
    void* GetHandle() override { return &m_sem; }
    int GetInitResult() const { return m_pSem ? 0 : -1; }

private:
    sem_t m_sem;
    sem_t* m_pSem = nullptr;
};

// Locks its target for the life of the guard. A null target or a failed lock marks the guard
// unusable, and then nothing is unlocked at its end.
class VqLockGuard : public VqObject {
public:
    explicit VqLockGuard(VqSyncObject* target, int32_t timeout = -1);
    ~VqLockGuard() override;
    VqSyncObject* GetTarget() const { return m_pTarget; }

private:
    VqSyncObject* m_pTarget;
    int32_t m_iResult = 0;
};
