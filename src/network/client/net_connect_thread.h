// net_connect_thread.h -- outgoing TCP connections on a thread of their own, and the keeper
//
// CNetConnectThread is the base of every client connection: its thread resolves the host,
// connects without blocking, calls the subclass's handlers and polls the subclass while
// connected. Callers never block: they request a connection or a disconnection and poll.
//   BOOT -> OFFLINE -> CONNECT -> ONLINE -> DISCONNECT -> OFFLINE (again any number of times);
//   a failed attempt goes CONNECT -> DISCONNECT -> OFFLINE after OnConnectFail.
// Between passes the thread sleeps (net_thread.h): on its socket while connecting or connected,
// else on its owner's wake-up, at most the pass interval. A subclass whose pass left work that no
// socket event announces calls PassAgain; one whose writer holds unsent bytes calls WaitWritable;
// its owner-side operations that queue work call Wake.
// CNetConnectKeeper keeps one connection up, reconnecting after a delay and marking the link in
// a flag file; its owner calls Update on every pass of its loop.
#pragma once

#include <cstdint>

#include "network/client/net_thread.h"
#include "network/system/net_lock.h"
#include "network/system/net_time.h"

enum NetConnState {
    NET_CONN_BOOT = 0,
    NET_CONN_OFFLINE = 1,
    NET_CONN_CONNECT = 2,
    NET_CONN_ONLINE = 3,
    NET_CONN_DISCONNECT = 4,
};

// Error codes of a refused request.
enum NetConnError { NET_CONN_ERR_NONE = 0, NET_CONN_ERR_NOT_ONLINE = 1, NET_CONN_ERR_NOT_OFFLINE = 2 };

// The address every outgoing connection of this process comes from: the development store gives
// each cabinet a loopback address of its own (127.0.0.N), as a store's cabinets are hosts of their
// own. Only a 127.0.0.0/8 address is taken (the only target there); "" or null: the system's
// choice again; false for any other text (nothing changes). A connection whose bind fails fails.
bool NetConnect_SetLocalAddress(const char* address);

class CNetConnectThread {
public:
    static constexpr int TEXT_SIZE = 128;
    static constexpr int SOCKET_BUFFER = 135168;

    CNetConnectThread();
    virtual ~CNetConnectThread();
    CNetConnectThread(const CNetConnectThread&) = delete;
    CNetConnectThread& operator=(const CNetConnectThread&) = delete;

    // Handlers, all on the connection thread. OnDisconnect may come twice in one pass.
    virtual void OnConnect(int socket);
    virtual void OnDisconnect();
    // Called on every pass while connected; 0 ends the connection.
    virtual int Process();
    virtual void OnConnectFail();

    // Starts the thread and returns once it has left BOOT; 0 when it cannot be created.
    int Start();
    // Ends the thread at the end of its pass and joins it.
    int Stop();
    bool IsRunning() const { return m_thread.IsRunning(); }
    // Any thread: the thread's wait ends now (Connect, Disconnect and Stop do it themselves).
    void Wake() { m_thread.Wake(); }
    // The longest wait between passes (NET_PASS_INTERVAL_MS unless changed).
    void SetPassInterval(int ms) { m_thread.SetPassInterval(ms); }
    // The passes its thread has ended so far.
    int64_t Passes() const { return m_thread.Passes(); }

    // 1 when the request is recorded: only while OFFLINE (else error code 2) and when no connect
    // request is pending. noDelayOff 0 means TCP_NODELAY on.
    int Connect(const char* host, int port, int timeoutSeconds, int noDelayOff);
    // 1 when recorded: only while ONLINE and once (else error code 1).
    int Disconnect();
    bool IsConnectDone();
    bool IsDisconnectDone();
    bool IsConnected() { return GetState() == NET_CONN_ONLINE; }
    bool IsIdle() { return GetState() == NET_CONN_OFFLINE; }
    int GetState() { return m_state.Get(); }

    void GetHostName(char* dst, int length);
    // "%02X:%02X:%02X:%02X:%02X:%02X" of eth0, or "00:00:00:00:00:00".
    void GetMacAddress(char* dst, int length);
    void GetPort(int* out);
    int GetErrorCode();
    void SetErrorCode(int code);

    void RequestState(int s) { m_state.Request(s); }
    void ApplyRequestedState() { m_state.Apply(); }
    bool IsStateChanged() { return m_state.IsChanged(); }
    void ClearStateChanged() { m_state.ClearChanged(); }
    void ForceState(int s) { m_state.Force(s); }

protected:
    // For subclasses that wait inside a handler: true once Stop has been called.
    bool IsStopRequested() const { return m_thread.StopRequested(); }
    // For such waits: sleeps until a wake-up or for the pass interval.
    void Pause() { m_thread.EndPassWaiting(-1, 0); }
    // Process: the next pass follows at once, without waiting.
    void PassAgain() { m_bPassAgain = true; }
    // Process: the wait after this pass also ends when the socket takes more bytes.
    void WaitWritable() { m_bWaitWritable = true; }

private:
    static void* ThreadMain(void* self);
    void Run();
    void StepConnect();
    bool BeginConnect();
    void PollConnect();
    void StepOnline();
    void StepDisconnect();
    void FailConnect();
    // The end of a pass: straight on after a state request or PassAgain, else the wait.
    bool EndOfPass();
    // The request and pending flags are shared with the owner's thread: read, or read and
    // cleared, under the request lock.
    bool ReadFlag(const uint8_t& flag);
    bool TakeFlag(uint8_t& flag);
    void CloseSocket();

    CNetLockedState m_state;
    NetRwLock m_errorLock;
    NetRwLock m_requestLock;
    CNetThreadHandle m_thread;
    int m_iErrorCode = 0;
    uint8_t m_bConnectRequested = 0;
    uint8_t m_bDisconnectRequested = 0;
    uint8_t m_bConnectPending = 0;
    uint8_t m_bDisconnectPending = 0;
    int m_iNoDelayOff = 0;
    int m_iSocket = -1;
    int m_iSavedFlags = 0;
    char m_host[TEXT_SIZE] = {};
    char m_hwAddr[TEXT_SIZE] = {};
    int m_iPort = 0;
    int m_iTimeout = 0;
    CNetTimeValue m_connectStart;
    // Connection thread only: what the end of this pass does.
    bool m_bPassAgain = false;
    bool m_bWaitWritable = false;
};

enum NetKeeperState { NET_KEEP_START = 0, NET_KEEP_WAIT = 1, NET_KEEP_CONNECTING = 2, NET_KEEP_CONNECTED = 3 };

class CNetConnectKeeper {
public:
    // flagFile: a system path created while the link is up (null or "": none).
    CNetConnectKeeper(CNetConnectThread* thread, const char* host, const char* flagFile, int port, int timeoutSeconds,
                      int retrySeconds, int noDelayOff);
    // Asks the thread to disconnect and waits until it has.
    ~CNetConnectKeeper();
    CNetConnectKeeper(const CNetConnectKeeper&) = delete;
    CNetConnectKeeper& operator=(const CNetConnectKeeper&) = delete;

    void Update();
    int GetState() const { return m_state.m_iState; }

private:
    void AskConnect();

    NetState m_state;
    char m_host[256];
    char m_flagFile[64];
    CNetConnectThread* m_pThread;
    int m_iPort;
    int m_iTimeout;
    int m_iRetry;
    int m_iNoDelayOff;
    CNetTimeValue m_lastDrop;
};
