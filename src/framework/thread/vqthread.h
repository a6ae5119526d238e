// vqthread.h -- framework threads: created waiting at a start gate, run once, kept in one registry
//
// A thread object runs its Run on a native thread that waits until Start. The registry issues
// ids from 16 and lets the framework stop every listed thread at shut-down.
//
// The start and exit gates are semaphores, not mutexes: each is closed by the creating thread and
// opened by another (Start, or the thread function at its end), which a mutex does not allow.
#pragma once

#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <cstdint>

#include "framework/thread/vqsync.h"

// Thread flags.
constexpr uint32_t VQTHREAD_FINISHED = 0x01;
constexpr uint32_t VQTHREAD_STOP_REQUESTED = 0x02;
constexpr uint32_t VQTHREAD_CREATED = 0x04;
constexpr uint32_t VQTHREAD_EXIT_HELD = 0x08;
constexpr uint32_t VQTHREAD_STARTED = 0x10;

// First id the registry issues; ids below it are never issued.
constexpr uint64_t VQTHREAD_FIRST_ID = 16;

class VqThread : public VqLockable {
public:
    // Creates the native thread (stack size 0: the system's default), registers it, and leaves it
    // waiting at the start gate. A failed creation marks the object unusable.
    explicit VqThread(uint32_t stackSize = 0);
    // A class that overrides Run or OnExit calls Shutdown first in its own destructor: by the time
    // this one runs, the derived part is gone and must not run any more.
    ~VqThread() override;

    // Stops the thread as destruction does: asks it to stop, releases it if it never started (so
    // Run and OnExit still run once), waits for its end, and unregisters it. Idempotent. Never
    // from the thread itself.
    void Shutdown();

    // A further native thread for this object; the native error code, or Register's result.
    int Create();
    int Start();
    int IsStarted() const { return (m_uThreadFlags.load() & VQTHREAD_STARTED) != 0; }
    int IsFinished() const { return (m_uThreadFlags.load() & VQTHREAD_FINISHED) != 0; }
    int IsStopRequested() const { return (m_uThreadFlags.load() & VQTHREAD_STOP_REQUESTED) != 0; }
    void SetFinished() { m_uThreadFlags.fetch_or(VQTHREAD_FINISHED); }
    void RequestStop() { m_uThreadFlags.fetch_or(VQTHREAD_STOP_REQUESTED); }
    uint32_t GetFlags() const { return m_uThreadFlags.load(); }
    // Returns once the thread function has ended.
    int Wait(int32_t timeout = -1);

    uint64_t GetId() const { return m_uId; }
    uint32_t GetStackSize() const { return m_uStackSize; }
    uint32_t GetUserValue() const { return m_uUserValue; }
    void SetUserValue(uint32_t v) { m_uUserValue = v; }
    pthread_t GetNativeHandle() const { return m_hThread; }
    int GetSchedParam(int* policy, sched_param* param) const;
    int SetSchedParam(int policy, const sched_param* param);
    // Zeroes stack size, user value, flags, id and link, before a re-creation.
    void Clear();
    VqThread* GetThis() { return this; }

    virtual int Register();
    virtual int Unregister();

protected:
    virtual void Run() {}
    virtual void OnExit() {}

private:
    static void* ThreadMain(void* self);
    int CreateNative();
    void ReleaseStartGate();

    pthread_t m_hThread = {};
    pthread_attr_t m_attr;
    VqSemaphore m_startGate{0, 0};
    uint32_t m_uStackSize = 0;
    uint32_t m_uUserValue = 0;
    // Written by the owner and by the thread itself.
    std::atomic<uint32_t> m_uThreadFlags{0};
    VqSemaphore m_exitGate{0, 0};
    uint64_t m_uId = 0;
    VqThread* m_pNext = nullptr;
    bool m_bJoinable = false;

    friend class VqThreadSystem;
    friend int VqThreadSystemFinish();
};

// The area the registry formats its heap over.
struct VqThreadSystemArea {
    void* pointer;
    uint32_t size;
};

// 1, or 0 for a null area or one too small for a heap (then no registry exists).
int VqThreadSystemInit(const VqThreadSystemArea* area);
// Asks every listed thread to stop, releases the ones never started, waits until their owners
// have destroyed them all, and deletes the registry. 1, or 0 without a registry.
int VqThreadSystemFinish();
// Forgets the registry without deleting it (a clean start for tests).
int VqThreadSystemReset();
int VqThreadSetNoLock(int flag);
pthread_t VqThreadGetCurrent();
