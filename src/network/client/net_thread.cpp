// net_thread.cpp -- what the library's threads share: the locked state machine and the thread handle
#include "network/client/net_thread.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <poll.h>
#include <sched.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include "network/system/net_logging.h"

namespace {
const char kSrc[] = "network/client/net_thread.cpp";
}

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

CNetThreadHandle::CNetThreadHandle() : m_iWakeFd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
    if (m_iWakeFd < 0) {
        NET_SYSERR(kSrc, errno);
    }
}

CNetThreadHandle::~CNetThreadHandle()
{
    if (m_iWakeFd >= 0) {
        close(m_iWakeFd);
    }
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
    Wake();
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
    ++m_passes;
    if (m_stop.load()) {
        return true;
    }
    sched_yield();
    return false;
}

bool CNetThreadHandle::EndPassWaiting(int fd, short events)
{
    ++m_passes;
    if (m_stop.load()) {
        return true;
    }
    // A negative descriptor is left out by poll: without a socket (or a wake-up) only the interval ends the wait.
    struct pollfd waits[2] = {{m_iWakeFd, POLLIN, 0}, {fd, events, 0}};
    const int n = poll(waits, fd >= 0 ? 2 : 1, m_iPassInterval.load());
    if (n < 0 && errno != EINTR) {
        NET_SYSERR(kSrc, errno);
        // Not a pass straight after: a wait that keeps failing must not turn into a spin.
        poll(nullptr, 0, m_iPassInterval.load());
    }
    if (n > 0 && (waits[0].revents & POLLIN) != 0) {
        uint64_t count;
        // Taken whole: the wake-ups given so far are served by the pass that follows.
        if (read(m_iWakeFd, &count, sizeof(count)) < 0 && errno != EAGAIN) {
            NET_SYSERR(kSrc, errno);
        }
    }
    return m_stop.load();
}

void CNetThreadHandle::Wake()
{
    if (m_iWakeFd < 0) {
        return;
    }
    const uint64_t one = 1;
    // EAGAIN: the counter is full, so a wake-up is pending anyway.
    if (write(m_iWakeFd, &one, sizeof(one)) < 0 && errno != EAGAIN) {
        NET_SYSERR(kSrc, errno);
    }
}

void CNetThreadHandle::SetPassInterval(int ms) { m_iPassInterval.store(ms < 1 ? 1 : ms); }
