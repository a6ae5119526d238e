// net_nconnect_thread.h -- CNetNConnectThread: the base of the library's socket-less job threads
//
//   0 start (OnStart) -> 1 running (Process on every pass) -> 2 stopped (after OnStop, when
//   Process returned 0); 3 idles like 2. The thread idles, yielding, until Stop.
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

    int GetState() { return m_state.Get(); }
    void RequestState(int s) { m_state.Request(s); }
    void ApplyRequestedState() { m_state.Apply(); }
    bool IsStateChanged() { return m_state.IsChanged(); }
    void ClearStateChanged() { m_state.ClearChanged(); }
    void ForceState(int s) { m_state.Force(s); }

private:
    static void* ThreadMain(void* self);
    void Run();

    CNetLockedState m_state;
    CNetThreadHandle m_thread;
};
