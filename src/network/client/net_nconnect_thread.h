// net_nconnect_thread.h -- CNetNConnectThread: the base of the library's socket-less job threads
//
//   0 start (OnStart) -> 1 running (Process on every pass) -> 2 stopped (after OnStop, when
//   Process returned 0); 3 idles like 2. The thread idles until Stop.
// Between passes the thread sleeps until its owner wakes it (Wake, after queueing work) or the
// pass interval is over; a Process that left work for the next pass calls PassAgain.
#pragma once

#include "network/client/net_thread.h"

enum NetJobState { NET_JOB_START = 0, NET_JOB_RUNNING = 1, NET_JOB_STOPPED = 2, NET_JOB_IDLE = 3 };

class CNetNConnectThread {
public:
    CNetNConnectThread();
    virtual ~CNetNConnectThread();
    CNetNConnectThread(const CNetNConnectThread&) = delete;
    CNetNConnectThread& operator=(const CNetNConnectThread&) = delete;

    virtual void OnStart();
    virtual void OnStop();
    // 0 stops the job.
    virtual int Process();

    // Starts the thread and returns once OnStart has run; 0 when it cannot be created.
    int Start();
    int Stop();
    bool IsRunning() const { return m_thread.IsRunning(); }
    // Any thread: the thread's wait ends now.
    void Wake() { m_thread.Wake(); }
    // The longest wait between passes (NET_PASS_INTERVAL_MS unless changed).
    void SetPassInterval(int ms) { m_thread.SetPassInterval(ms); }
    // The passes its thread has ended so far.
    int64_t Passes() const { return m_thread.Passes(); }

    int GetState() { return m_state.Get(); }
    void RequestState(int s) { m_state.Request(s); }
    void ApplyRequestedState() { m_state.Apply(); }
    bool IsStateChanged() { return m_state.IsChanged(); }
    void ClearStateChanged() { m_state.ClearChanged(); }
    void ForceState(int s) { m_state.Force(s); }

protected:
    // Process: the next pass follows at once, without waiting.
    void PassAgain() { m_bPassAgain = true; }

private:
    static void* ThreadMain(void* self);
    void Run();
    // Straight on after a state request or PassAgain, else the wait; true when the thread ends.
    bool EndOfPass();

    CNetLockedState m_state;
    CNetThreadHandle m_thread;
    bool m_bPassAgain = false; // the job's thread only
};
