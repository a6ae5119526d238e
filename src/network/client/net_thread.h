// net_thread.h -- what the library's threads share: the locked state machine and the thread handle
//
// Every thread of the library (connection, job and worker threads) runs a loop of passes; a
// stop is taken only at the end of a pass, so a subclass operation is never interrupted. The
// threads block SIGTERM and SIGPIPE: those go to the program's other threads, and a broken pipe
// shows as EPIPE.
//
// Between passes a connection or job thread sleeps until it has something to do: its socket is
// ready, its owner woke it (a send queued, a request recorded, Stop), or the pass interval is
// over (so its timers, in whole seconds, are looked at often enough). A thread that spun there
// instead would take a whole core from the game's frame.
#pragma once

#include <atomic>
#include <cstdint>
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

// The longest wait between two passes, in milliseconds.
constexpr int NET_PASS_INTERVAL_MS = 10;

class CNetThreadHandle {
public:
    static constexpr size_t STACK_SIZE = 512 * 1024;

    // Makes the wake-up; without one (logged) a waiting pass ends only with its socket or interval.
    CNetThreadHandle();
    ~CNetThreadHandle();
    CNetThreadHandle(const CNetThreadHandle&) = delete;
    CNetThreadHandle& operator=(const CNetThreadHandle&) = delete;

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
    // On the thread: the end of a pass that goes on with the next one at once; true when the
    // thread must return.
    bool EndPass();
    // On the thread: the end of a pass that waits for the wake-up, for fd (when not -1) to have
    // one of the poll events, or for the pass interval; true when the thread must return.
    bool EndPassWaiting(int fd, short events);
    // Any thread: the current or next wait ends at once (several wake-ups before it make one).
    void Wake();
    // Any thread: the pass interval from the next wait on (milliseconds, at least 1).
    void SetPassInterval(int ms);
    int GetPassInterval() const { return m_iPassInterval.load(); }
    // Any thread: the passes the thread has ended so far (one more at each EndPass or
    // EndPassWaiting, as the pass's work is done).
    int64_t Passes() const { return m_passes.load(); }

private:
    pthread_t m_thread{};
    bool m_bStarted = false;
    std::atomic<bool> m_stop{false};
    std::atomic<int64_t> m_passes{0};
    std::atomic<int> m_iPassInterval{NET_PASS_INTERVAL_MS};
    int m_iWakeFd = -1;
};
