// net_thread.cpp -- what the library's threads share: the locked state machine and the thread handle
#include "network/client/net_thread.h"

#include <csignal>
#include <sched.h>

#include "network/system/net_logging.h"

int CNetLockedState::Get()
{
    NET_SHARED(m_lock);
    return m_state.m_iState;
}

void CNetLockedState::Request(int s)
{
    NET_EXCLUSIVE(m_lock);
    m_state.Request(s);
}

void CNetLockedState::Apply()
{
    NET_EXCLUSIVE(m_lock);
    m_state.Apply();
}

bool CNetLockedState::IsChanged()
{
    NET_SHARED(m_lock);
    return m_state.m_bChanged != 0;
}

void CNetLockedState::ClearChanged()
{
    NET_EXCLUSIVE(m_lock);
    m_state.m_bChanged = 0;
}

void CNetLockedState::Force(int s)
{
    NET_EXCLUSIVE(m_lock);
    m_state.Force(s);
}

bool CNetLockedState::Enter()
{
    NET_EXCLUSIVE(m_lock);
    return m_state.Enter();
}

int CNetThreadHandle::Start(void* (*entry)(void*), void* arg)
{
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setscope(&attr, PTHREAD_SCOPE_SYSTEM);
    pthread_attr_setschedpolicy(&attr, SCHED_OTHER);
    pthread_attr_setstacksize(&attr, STACK_SIZE);
    m_stop.store(false);
    int rc = pthread_create(&m_thread, &attr, entry, arg);
    pthread_attr_destroy(&attr);
    if (rc != 0) {
        NetLogPrint("pthread_create: failed");
        return 0;
    }
    m_bStarted = true;
    return 1;
}

int CNetThreadHandle::Stop()
{
    if (!m_bStarted) {
        NetLogPrint("pthread_join: failed");
        return 0;
    }
    m_stop.store(true);
    m_bStarted = false;
    if (pthread_join(m_thread, nullptr) != 0) {
        NetLogPrint("pthread_join: failed");
        return 0;
    }
    return 1;
}

void CNetThreadHandle::BlockSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

bool CNetThreadHandle::EndPass()
{
    if (m_stop.load()) {
        return true;
    }
    sched_yield();
    return false;
}
