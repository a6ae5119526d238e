// net_connect_thread.cpp -- outgoing TCP connections on a thread of their own, and the keeper
#include "network/client/net_connect_thread.h"

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sched.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

#include "host/sysroot.h"
#include "network/system/net_function.h"
#include "network/system/net_logging.h"

namespace {
const char kSrc[] = "network/client/net_connect_thread.cpp";
const char kDestroyFail[] = "section destroy: failed";
constexpr int kResolveBuffer = 8192;
// NetConnect_SetLocalAddress's address (network order), 0: none.
std::atomic<uint32_t> g_localAddress{0};

void CopyText(char* dst, int length, const char* src)
{
    if (dst != nullptr && length > 0) {
        snprintf(dst, size_t(length), "%s", src);
    }
}
} // namespace

bool NetConnect_SetLocalAddress(const char* address)
{
    struct in_addr a = {};
    if (address == nullptr || *address == '\0') {
        g_localAddress = 0;
        return true;
    }
    if (inet_pton(AF_INET, address, &a) != 1 || (ntohl(a.s_addr) >> 24) != 127) {
        return false;
    }
    g_localAddress = a.s_addr;
    return true;
}

CNetConnectThread::CNetConnectThread()
    : m_state(kSrc, kDestroyFail), m_errorLock(kSrc, kDestroyFail), m_requestLock(kSrc, kDestroyFail)
{
    ForceState(NET_CONN_BOOT);
}

CNetConnectThread::~CNetConnectThread() { CloseSocket(); }

void CNetConnectThread::OnConnect(int) {}
void CNetConnectThread::OnDisconnect() {}
int CNetConnectThread::Process() { return 0; }
void CNetConnectThread::OnConnectFail() {}

int CNetConnectThread::Start()
{
    if (!m_thread.Start(ThreadMain, this)) {
        return 0;
    }
    while (GetState() == NET_CONN_BOOT) {
        sched_yield();
    }
    return 1;
}

int CNetConnectThread::Stop() { return m_thread.Stop(); }

int CNetConnectThread::Connect(const char* host, int port, int timeoutSeconds, int noDelayOff)
{
    if (GetState() != NET_CONN_OFFLINE) {
        SetErrorCode(NET_CONN_ERR_NOT_OFFLINE);
        return 0;
    }
    NET_EXCLUSIVE(m_requestLock);
    // Pending, not only recorded: the thread may have taken the request and still be OFFLINE
    // for a pass, and a second request must not change the host it is about to connect to.
    if (m_bConnectRequested || m_bConnectPending) {
        return 0;
    }
    CopyText(m_host, TEXT_SIZE, host);
    m_iPort = port;
    m_iTimeout = timeoutSeconds;
    m_iNoDelayOff = noDelayOff;
    m_bConnectRequested = 1;
    m_bConnectPending = 1;
    m_thread.Wake();
    return 1;
}

int CNetConnectThread::Disconnect()
{
    if (GetState() == NET_CONN_ONLINE) {
        NET_EXCLUSIVE(m_requestLock);
        if (!m_bDisconnectRequested) {
            m_bDisconnectRequested = 1;
            m_bDisconnectPending = 1;
            m_thread.Wake();
            return 1;
        }
        return 0;
    }
    SetErrorCode(NET_CONN_ERR_NOT_ONLINE);
    return 0;
}

bool CNetConnectThread::IsConnectDone() { return !ReadFlag(m_bConnectPending) && GetState() != NET_CONN_CONNECT; }

bool CNetConnectThread::IsDisconnectDone()
{
    return !ReadFlag(m_bDisconnectPending) && GetState() != NET_CONN_DISCONNECT;
}

bool CNetConnectThread::ReadFlag(const uint8_t& flag)
{
    NET_SHARED(m_requestLock);
    return flag != 0;
}

bool CNetConnectThread::TakeFlag(uint8_t& flag)
{
    NET_EXCLUSIVE(m_requestLock);
    bool was = flag != 0;
    flag = 0;
    return was;
}

void CNetConnectThread::GetHostName(char* dst, int length)
{
    NET_SHARED(m_requestLock);
    CopyText(dst, length, m_host);
}

void CNetConnectThread::GetMacAddress(char* dst, int length) { CopyText(dst, length, m_hwAddr); }

void CNetConnectThread::GetPort(int* out)
{
    NET_SHARED(m_requestLock);
    *out = m_iPort;
}

int CNetConnectThread::GetErrorCode()
{
    NET_SHARED(m_errorLock);
    return m_iErrorCode;
}

void CNetConnectThread::SetErrorCode(int code)
{
    NET_EXCLUSIVE(m_errorLock);
    m_iErrorCode = code;
}

// --- the thread -----------------------------------------------------------------------------

void* CNetConnectThread::ThreadMain(void* self)
{
    static_cast<CNetConnectThread*>(self)->Run();
    return nullptr;
}

void CNetConnectThread::Run()
{
    CNetThreadHandle::BlockSignals();
    do {
        ApplyRequestedState();
        switch (GetState()) {
        case NET_CONN_BOOT:
            m_state.Enter();
            RequestState(NET_CONN_OFFLINE);
            break;
        case NET_CONN_OFFLINE: {
            m_state.Enter();
            if (TakeFlag(m_bConnectRequested)) {
                RequestState(NET_CONN_CONNECT);
            }
            break;
        }
        case NET_CONN_CONNECT: StepConnect(); break;
        case NET_CONN_ONLINE: StepOnline(); break;
        case NET_CONN_DISCONNECT: StepDisconnect(); break;
        default: break;
        }
    } while (!EndOfPass());
}

bool CNetConnectThread::EndOfPass()
{
    const bool again = m_bPassAgain || IsStateChanged();
    const bool writable = m_bWaitWritable;
    m_bPassAgain = false;
    m_bWaitWritable = false;
    if (again) {
        return m_thread.EndPass(); // a state just requested is entered on the next pass
    }
    switch (GetState()) {
    case NET_CONN_CONNECT:
        // The connect's end (success or failure) makes the socket writable.
        return m_thread.EndPassWaiting(m_iSocket, POLLOUT);
    case NET_CONN_ONLINE:
        // A closed or failed socket shows as readable too.
        return m_thread.EndPassWaiting(m_iSocket, short(POLLIN | (writable ? POLLOUT : 0)));
    default: return m_thread.EndPassWaiting(-1, 0);
    }
}

void CNetConnectThread::FailConnect()
{
    TakeFlag(m_bConnectPending);
    OnConnectFail();
    RequestState(NET_CONN_DISCONNECT);
}

void CNetConnectThread::CloseSocket()
{
    if (m_iSocket >= 0) {
        if (close(m_iSocket) != 0) {
            NET_SYSERR(kSrc, errno);
        }
        m_iSocket = -1;
    }
}

void CNetConnectThread::StepConnect()
{
    if (m_state.Enter() && !BeginConnect()) {
        return;
    }
    if (m_iSocket >= 0) {
        PollConnect();
    }
}

// Resolve, create the socket, set it up and start the connect; false after the failure path.
bool CNetConnectThread::BeginConnect()
{
    char host[TEXT_SIZE];
    int port;
    {
        NET_SHARED(m_requestLock);
        memcpy(host, m_host, sizeof(host));
        port = m_iPort;
    }
    struct hostent he;
    char work[kResolveBuffer];
    int herr = 0;
    char** addrs = NetGetHostByName(host, &he, work, sizeof(work), &herr);
    if (addrs == nullptr || addrs[0] == nullptr) {
        FailConnect();
        return false;
    }
    struct sockaddr_in peer;
    memset(&peer, 0, sizeof(peer));
    peer.sin_family = AF_INET;
    memcpy(&peer.sin_addr, addrs[0], sizeof(peer.sin_addr));
    peer.sin_port = htons(uint16_t(port));

    m_iSocket = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (m_iSocket < 0) {
        NET_SYSERR(kSrc, errno);
        FailConnect();
        return false;
    }
    struct sockaddr_in local;
    memset(&local, 0, sizeof(local));
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = g_localAddress.load();
    if (local.sin_addr.s_addr != 0 && bind(m_iSocket, reinterpret_cast<struct sockaddr*>(&local), sizeof(local)) != 0) {
        NET_SYSERR(kSrc, errno);
        FailConnect();
        return false;
    }
    uint8_t hw[6];
    if (NetGetHwAddr("eth0", hw)) {
        snprintf(m_hwAddr, sizeof(m_hwAddr), "%02X:%02X:%02X:%02X:%02X:%02X", hw[0], hw[1], hw[2], hw[3], hw[4], hw[5]);
    } else {
        strcpy(m_hwAddr, "00:00:00:00:00:00");
    }
    int flags = fcntl(m_iSocket, F_GETFL);
    m_iSavedFlags = flags;
    if (flags == -1) {
        NET_SYSERR(kSrc, errno);
        flags = 0;
    }
    if (fcntl(m_iSocket, F_SETFL, flags | O_NONBLOCK) == -1) {
        NET_SYSERR(kSrc, errno);
        FailConnect();
        return false;
    }
    const int bufferSize = SOCKET_BUFFER;
    if (setsockopt(m_iSocket, SOL_SOCKET, SO_RCVBUF, &bufferSize, sizeof(bufferSize)) != 0) {
        NET_SYSERR(kSrc, errno);
    }
    if (setsockopt(m_iSocket, SOL_SOCKET, SO_SNDBUF, &bufferSize, sizeof(bufferSize)) != 0) {
        NET_SYSERR(kSrc, errno);
    }
    int noDelay = m_iNoDelayOff == 0 ? 1 : 0;
    setsockopt(m_iSocket, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof(noDelay));
    if (connect(m_iSocket, reinterpret_cast<struct sockaddr*>(&peer), sizeof(peer)) != 0 && errno != EINPROGRESS) {
        NET_SYSERR(kSrc, errno);
        FailConnect();
        return false;
    }
    m_connectStart.SetTimerNow();
    return true;
}

void CNetConnectThread::PollConnect()
{
    fd_set rd, wr, ex;
    FD_ZERO(&rd);
    FD_ZERO(&wr);
    FD_ZERO(&ex);
    FD_SET(m_iSocket, &rd);
    FD_SET(m_iSocket, &wr);
    FD_SET(m_iSocket, &ex);
    struct timeval zero = {0, 0};
    int n = select(m_iSocket + 1, &rd, &wr, &ex, &zero);
    if (n < 0) {
        NET_SYSERR(kSrc, errno);
        FailConnect();
        return;
    }
    if (n == 0) {
        if (NetWholeSecondsSince(m_connectStart) >= m_iTimeout) {
            NetLogPrint("connect() timed out");
            FailConnect();
        }
        return;
    }
    if (!FD_ISSET(m_iSocket, &rd) && !FD_ISSET(m_iSocket, &wr)) {
        NetLogPrint("not connected");
        FailConnect();
        return;
    }
    int soError = 0;
    socklen_t len = sizeof(soError);
    if (getsockopt(m_iSocket, SOL_SOCKET, SO_ERROR, &soError, &len) != 0) {
        NET_SYSERR(kSrc, errno);
        FailConnect();
        return;
    }
    if (soError != 0) {
        NET_SYSERR(kSrc, soError);
        FailConnect();
        return;
    }
    // Back to the socket's own mode before the subclass sees it; every read and write of the
    // library passes MSG_DONTWAIT, so nothing blocks.
    if (m_iSavedFlags != -1 && fcntl(m_iSocket, F_SETFL, m_iSavedFlags) == -1) {
        NET_SYSERR(kSrc, errno);
        FailConnect();
        return;
    }
    TakeFlag(m_bConnectPending);
    OnConnect(m_iSocket);
    RequestState(NET_CONN_ONLINE);
}

void CNetConnectThread::StepOnline()
{
    m_state.Enter();
    if (TakeFlag(m_bDisconnectRequested)) {
        OnDisconnect();
        RequestState(NET_CONN_DISCONNECT);
    }
    if (Process() == 0) {
        OnDisconnect();
        RequestState(NET_CONN_DISCONNECT);
    }
}

void CNetConnectThread::StepDisconnect()
{
    if (m_state.Enter()) {
        CloseSocket();
    }
    TakeFlag(m_bDisconnectPending);
    RequestState(NET_CONN_OFFLINE);
}

// --- keeper ---------------------------------------------------------------------------------

CNetConnectKeeper::CNetConnectKeeper(CNetConnectThread* thread, const char* host, const char* flagFile, int port,
                                     int timeoutSeconds, int retrySeconds, int noDelayOff)
    : m_pThread(thread), m_iPort(port), m_iTimeout(timeoutSeconds), m_iRetry(retrySeconds), m_iNoDelayOff(noDelayOff)
{
    CopyText(m_host, sizeof(m_host), host ? host : "");
    CopyText(m_flagFile, sizeof(m_flagFile), flagFile ? flagFile : "");
}

CNetConnectKeeper::~CNetConnectKeeper()
{
    m_pThread->Disconnect();
    while (!m_pThread->IsDisconnectDone()) {
        sched_yield();
    }
}

void CNetConnectKeeper::AskConnect() { m_pThread->Connect(m_host, m_iPort, m_iTimeout, m_iNoDelayOff); }

void CNetConnectKeeper::Update()
{
    m_state.Apply();
    switch (m_state.m_iState) {
    case NET_KEEP_START:
        m_state.Enter();
        AskConnect();
        m_state.Request(NET_KEEP_CONNECTING);
        break;
    case NET_KEEP_WAIT: {
        if (m_state.Enter()) {
            m_lastDrop.SetTimerNow();
            if (m_flagFile[0] != '\0') {
                unlink(SysRoot_Path(m_flagFile).c_str());
            }
        }
        if (NetWholeSecondsSince(m_lastDrop) >= m_iRetry) {
            AskConnect();
            m_state.Request(NET_KEEP_CONNECTING);
        }
        break;
    }
    case NET_KEEP_CONNECTING:
        m_state.Enter();
        if (!m_pThread->IsConnectDone()) {
            break;
        }
        m_state.Request(m_pThread->IsConnected() ? NET_KEEP_CONNECTED : NET_KEEP_WAIT);
        break;
    case NET_KEEP_CONNECTED:
        if (m_state.Enter() && m_flagFile[0] != '\0') {
            int fd = creat(SysRoot_Path(m_flagFile).c_str(), 0644);
            if (fd >= 0) {
                close(fd);
            }
        }
        if (!m_pThread->IsConnected()) {
            m_state.Request(NET_KEEP_WAIT);
        }
        break;
    default: break;
    }
}
