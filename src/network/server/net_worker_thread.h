// net_worker_thread.h -- CNetWorkerThread: one worker of a daemon's fixed pool of TCP servers
//
// The daemon's accept thread hands an accepted socket to a waiting worker; the worker calls
// OnAccept, then Process over and over until it returns 0, then OnClose, closes the socket and
// waits for the next one.
//   0 start -> 1 waiting (asleep until a socket is handed over) -> 2 serving -> 3 closing -> 1
// Neither side spins: a waiting worker sleeps until HandOver wakes it, and HandOver sleeps until
// the worker has taken the socket.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <netinet/in.h>

#include "network/client/net_thread.h"
#include "network/system/net_lock.h"

enum NetWorkerState { NET_WORKER_START = 0, NET_WORKER_WAIT = 1, NET_WORKER_SERVE = 2, NET_WORKER_CLOSE = 3 };

class CNetWorkerThread {
public:
    CNetWorkerThread();
    // Closes a socket still held.
    virtual ~CNetWorkerThread();
    CNetWorkerThread(const CNetWorkerThread&) = delete;
    CNetWorkerThread& operator=(const CNetWorkerThread&) = delete;

    // Handlers, on the worker thread.
    virtual void OnAccept(int socket);
    virtual void OnClose();
    // Once per pass while serving; 0 ends the connection.
    virtual int Process();

    // Creates the thread; does not wait for it to run. 0 after "pthread_create: failed".
    int Start();
    // Wakes a waiting worker, then ends the thread at the end of its pass.
    int Stop();
    bool IsRunning() const { return m_thread.IsRunning(); }
    // Accept thread: 1 once the waiting worker has taken the socket (it owns it from then on);
    // 0 at once when the worker is not waiting or still holds a socket.
    int HandOver(int socket);

    int GetState() { return m_state.Get(); }
    void RequestState(int s) { m_state.Request(s); }
    void SetState(int s) { m_state.Force(s); }
    void ApplyRequestedState() { m_state.Apply(); }
    bool IsStateChanged() { return m_state.IsChanged(); }
    void ClearStateChanged() { m_state.ClearChanged(); }

private:
    static void* ThreadMain(void* self);
    void Run();
    void StepWait();
    void StepClose();

    bool Pending();

    CNetLockedState m_state;
    NetRwLock m_socketLock;
    CNetThreadHandle m_thread;
    uint8_t m_bPending = 0;
    int m_iSocket = -1;
    // The wake-ups of a hand-over (both ways) and of the stop; never held with the other locks'
    // writers waiting on it.
    std::mutex m_wakeLock;
    std::condition_variable m_wake;
    bool m_bStopping = false;
};

// Logs an IPv4 address stored in network order as "%d.%d.%d.%d".
void NetPrintIpAddr(in_addr_t address);
