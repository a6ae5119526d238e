// net_worker_thread.cpp -- CNetWorkerThread: one worker of a daemon's fixed pool of TCP servers
#include "network/server/net_worker_thread.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "network/system/net_logging.h"

namespace {
const char kSrc[] = "network/server/net_worker_thread.cpp";

void CloseLogged(int socket)
{
    if (close(socket) != 0) {
        NET_SYSERR(kSrc, errno);
    }
}
} // namespace

CNetWorkerThread::CNetWorkerThread() : m_state(kSrc), m_socketLock(kSrc) { SetState(NET_WORKER_START); }

CNetWorkerThread::~CNetWorkerThread()
{
    if (m_iSocket != -1) {
        CloseLogged(m_iSocket);
        m_iSocket = -1;
    }
}

void CNetWorkerThread::OnAccept(int) {}
void CNetWorkerThread::OnClose() {}
int CNetWorkerThread::Process() { return 0; }

int CNetWorkerThread::Start()
{
    {
        std::lock_guard<std::mutex> g(m_wakeLock);
        m_bStopping = false;
    }
    return m_thread.Start(ThreadMain, this);
}

int CNetWorkerThread::Stop()
{
    {
        std::lock_guard<std::mutex> g(m_wakeLock);
        m_bStopping = true;
    }
    m_wake.notify_all();
    return m_thread.Stop();
}

bool CNetWorkerThread::Pending()
{
    NET_SHARED(m_socketLock);
    return m_bPending != 0;
}

int CNetWorkerThread::HandOver(int socket)
{
    if (GetState() != NET_WORKER_WAIT) {
        return 0;
    }
    {
        // A worker still holding a socket (taken, but not yet serving) is not free either.
        NET_EXCLUSIVE(m_socketLock);
        if (m_bPending || m_iSocket != -1) {
            return 0;
        }
        m_bPending = 1;
        m_iSocket = socket;
    }
    // Until the worker has taken it (or stops, keeping it to close). Its state is no sign: a
    // connection that ends at once brings the worker back to waiting before the caller may see
    // it leave.
    std::unique_lock<std::mutex> g(m_wakeLock);
    m_wake.notify_all();
    m_wake.wait(g, [this] { return m_bStopping || !Pending(); });
    return 1;
}

void* CNetWorkerThread::ThreadMain(void* self)
{
    static_cast<CNetWorkerThread*>(self)->Run();
    return nullptr;
}

void CNetWorkerThread::StepWait()
{
    m_state.Enter();
    int taken = -1;
    {
        NET_EXCLUSIVE(m_socketLock);
        if (m_bPending) {
            taken = m_iSocket;
            m_bPending = 0;
        }
    }
    if (taken != -1) {
        {
            std::lock_guard<std::mutex> g(m_wakeLock);
        }
        m_wake.notify_all(); // the hand-over's caller
        OnAccept(taken);
        RequestState(NET_WORKER_SERVE);
        return;
    }
    std::unique_lock<std::mutex> g(m_wakeLock);
    m_wake.wait(g, [this] { return m_bStopping || Pending(); });
}

void CNetWorkerThread::StepClose()
{
    if (m_state.Enter()) {
        int socket;
        {
            NET_SHARED(m_socketLock);
            socket = m_iSocket;
        }
        CloseLogged(socket);
        NET_EXCLUSIVE(m_socketLock);
        m_iSocket = -1;
    }
    RequestState(NET_WORKER_WAIT);
}

void CNetWorkerThread::Run()
{
    CNetThreadHandle::BlockSignals();
    do {
        ApplyRequestedState();
        switch (GetState()) {
        case NET_WORKER_START:
            if (m_state.Enter()) {
                NET_EXCLUSIVE(m_socketLock);
                m_bPending = 0;
            }
            RequestState(NET_WORKER_WAIT);
            break;
        case NET_WORKER_WAIT: StepWait(); break;
        case NET_WORKER_SERVE:
            m_state.Enter();
            if (Process() == 0) {
                OnClose();
                RequestState(NET_WORKER_CLOSE);
            }
            break;
        case NET_WORKER_CLOSE: StepClose(); break;
        default: break;
        }
    } while (!m_thread.EndPass());
}

void NetPrintIpAddr(in_addr_t address)
{
    const uint8_t* b = reinterpret_cast<const uint8_t*>(&address);
    NetLogPrint("%d.%d.%d.%d", b[0], b[1], b[2], b[3]);
}
