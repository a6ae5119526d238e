// net_nconnect_thread.cpp -- CNetNConnectThread: the base of the library's socket-less job threads
#include "network/client/net_nconnect_thread.h"

#include <sched.h>

namespace {
const char kSrc[] = "network/client/net_nconnect_thread.cpp";
}

CNetNConnectThread::CNetNConnectThread() : m_state(kSrc, "section destroy: failed") {}

CNetNConnectThread::~CNetNConnectThread() = default;

void CNetNConnectThread::OnStart() {}
void CNetNConnectThread::OnStop() {}
int CNetNConnectThread::Process() { return 0; }

int CNetNConnectThread::Start()
{
    if (!m_thread.Start(ThreadMain, this)) {
        return 0;
    }
    // Polls until the new thread has applied NET_JOB_RUNNING. Run requests that state only after
    // OnStart returns, so an OnStart that blocks also blocks the caller here.
    while (GetState() == NET_JOB_START) {
        sched_yield();
    }
    return 1;
}

int CNetNConnectThread::Stop() { return m_thread.Stop(); }

void* CNetNConnectThread::ThreadMain(void* self)
{
    static_cast<CNetNConnectThread*>(self)->Run();
    return nullptr;
}

void CNetNConnectThread::Run()
{
    CNetThreadHandle::BlockSignals();
    do {
        ApplyRequestedState();
        switch (GetState()) {
        case NET_JOB_START:
            m_state.Enter();
            OnStart();
            RequestState(NET_JOB_RUNNING);
            break;
        case NET_JOB_RUNNING:
            // Enter is called for its side effect: it clears the changed flag, which would
            // otherwise make EndOfPass skip its wait on every pass.
            m_state.Enter();
            if (Process() == 0) {
                OnStop();
                RequestState(NET_JOB_STOPPED);
            }
            break;
        default: m_state.Enter(); break;
        }
    } while (!EndOfPass());
}

bool CNetNConnectThread::EndOfPass()
{
    const bool again = m_bPassAgain || IsStateChanged();
    // Cleared on each pass, so one PassAgain skips one wait. The -1 below means that no socket is
    // watched, only the wake-up and the interval.
    m_bPassAgain = false;
    return again ? m_thread.EndPass() : m_thread.EndPassWaiting(-1, 0);
}
