// net_thread.h -- what the library's threads share: the locked state machine and the thread handle
//
// Every thread of the library (connection, job and worker threads) runs a loop of passes; a
// stop is taken only at the end of a pass, so a subclass operation is never interrupted. The
// threads block SIGTERM and SIGPIPE: those go to the program's other threads, and a broken pipe
// shows as EPIPE.
#pragma once

#include <atomic>
#include <pthread.h>

#include "network/system/net_lock.h"
#include "network/system/net_state.h"

// The state-request pattern (net_state.h) under a reader-writer lock.
class CNetLockedState {
public:
    explicit CNetLockedState(const char* source, const char* destroyFailText = NET_LOCK_DESTROY_FAIL)
        : m_lock(source, destroyFailText)
    {
    }

    int Get();
    void Request(int s);
    void Apply();
    bool IsChanged();
    void ClearChanged();
    void Force(int s);
    // The handler's entry test: true once after the state was entered (the flag is cleared).
    bool Enter();

private:
    NetRwLock m_lock;
    NetState m_state;
};

class CNetThreadHandle {
public:
    static constexpr size_t STACK_SIZE = 512 * 1024;

    // Creates the thread (system scope, SCHED_OTHER, 512 KiB stack); 0 after logging
    // "pthread_create: failed".
    int Start(void* (*entry)(void*), void* arg);
    // Asks the thread to end at the end of its pass and joins it; 0 after logging
    // "pthread_join: failed" (also when the thread was never started).
    int Stop();
    bool IsRunning() const { return m_bStarted; }
    bool StopRequested() const { return m_stop.load(); }
    // On the thread: once at its start.
    static void BlockSignals();
    // On the thread: the end of a pass; true when the thread must return.
    bool EndPass();

private:
    pthread_t m_thread{};
    bool m_bStarted = false;
    std::atomic<bool> m_stop{false};
};
