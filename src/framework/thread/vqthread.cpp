// vqthread.cpp -- framework threads and the thread registry
//
// Locks: the registry's list gate guards the thread list, the id counter and the release of exit
// gates at thread end; it is only ever held for a few instructions and never while waiting, so
// list operations need no other lock. The registry's own mutex is held by the shut-down alone.
#include "framework/thread/vqthread.h"

#include <cerrno>

#include "framework/heap/vqheap.h"

class VqThreadSystem : public VqLockable {
public:
    explicit VqThreadSystem(const VqThreadSystemArea& area)
        : VqLockable(2), m_heap(area.pointer, area.size, 16), m_pArea(area.pointer)
    {
    }

    bool IsFormatted() const { return !m_heap.IsUnusable(); }

    uint64_t m_uNextId = VQTHREAD_FIRST_ID;
    VqHeap m_heap; // formatted for the registry's bookkeeping; nothing allocates from it
    VqThread* m_pHead = nullptr;
    void* m_pArea;
    VqMutex m_listGate;
};

namespace {

std::atomic<VqThreadSystem*> g_system{nullptr};
std::atomic<int> g_noLock{0};

// Threads made while no registry exists still need a gate for their end.
VqMutex& ListGate()
{
    VqThreadSystem* s = g_system.load();
    if (s) {
        return s->m_listGate;
    }
    static VqMutex fallback;
    return fallback;
}

// Takes the gate down to 0 without waiting: the creator holds it closed from here on.
void CloseGate(VqSemaphore& gate)
{
    sem_t* s = static_cast<sem_t*>(gate.GetHandle());
    while (sem_trywait(s) == 0) {
    }
}

} // namespace

VqThread::VqThread(uint32_t stackSize) : VqLockable(2), m_uStackSize(stackSize)
{
    pthread_attr_init(&m_attr);
    if (stackSize != 0) {
        pthread_attr_setstacksize(&m_attr, stackSize);
    }
    CreateNative();
}

VqThread::~VqThread()
{
    Shutdown();
    pthread_attr_destroy(&m_attr);
}

int VqThread::CreateNative()
{
    CloseGate(m_startGate);
    if (m_bJoinable) {
        // The object moves on to a new native thread; the old one cleans up after itself.
        pthread_detach(m_hThread);
        m_bJoinable = false;
    }
    const int err = pthread_create(&m_hThread, &m_attr, ThreadMain, this);
    if (err != 0) {
        SetUnusable();
        return err;
    }
    m_bJoinable = true;
    m_uThreadFlags.fetch_or(VQTHREAD_CREATED);
    if (VqThreadSystem* s = g_system.load()) {
        VqMutex& gate = s->m_listGate;
        gate.Lock();
        m_uId = s->m_uNextId++;
        if (s->m_uNextId == 0) {
            s->m_uNextId = VQTHREAD_FIRST_ID;
        }
        gate.Unlock();
    }
    m_uThreadFlags.fetch_or(VQTHREAD_EXIT_HELD);
    CloseGate(m_exitGate);
    return Register();
}

int VqThread::Create() { return CreateNative(); }

void* VqThread::ThreadMain(void* self)
{
    auto* t = static_cast<VqThread*>(self);
    t->m_startGate.Lock();
    t->m_startGate.Unlock();
    t->Run();
    t->OnExit();
    // Finished and the exit gate opened under the list gate: whoever destroys the object takes
    // that gate after seeing the finished bit, so this thread is done with the object by then.
    VqMutex& gate = ListGate();
    gate.Lock();
    t->m_uThreadFlags.fetch_or(VQTHREAD_FINISHED);
    if (t->m_uThreadFlags.fetch_and(~VQTHREAD_EXIT_HELD) & VQTHREAD_EXIT_HELD) {
        t->m_exitGate.Unlock();
    }
    gate.Unlock();
    return nullptr;
}

void VqThread::ReleaseStartGate()
{
    if (!(m_uThreadFlags.fetch_or(VQTHREAD_STARTED) & VQTHREAD_STARTED)) {
        m_startGate.Unlock();
    }
}

int VqThread::Start()
{
    ReleaseStartGate();
    return 1;
}

void VqThread::Shutdown()
{
    if (!(m_uThreadFlags.fetch_and(~VQTHREAD_CREATED) & VQTHREAD_CREATED)) {
        return;
    }
    m_uThreadFlags.fetch_or(VQTHREAD_STOP_REQUESTED);
    ReleaseStartGate();
    while (!(m_uThreadFlags.load() & VQTHREAD_FINISHED)) {
        sched_yield();
    }
    VqMutex& gate = ListGate();
    gate.Lock();
    if (m_uThreadFlags.fetch_and(~VQTHREAD_EXIT_HELD) & VQTHREAD_EXIT_HELD) {
        m_exitGate.Unlock();
    }
    gate.Unlock();
    if (m_bJoinable) {
        pthread_join(m_hThread, nullptr);
        m_bJoinable = false;
    }
    Unregister();
}

int VqThread::Wait(int32_t timeout)
{
    if (!m_exitGate.Lock(timeout)) {
        return 0;
    }
    m_exitGate.Unlock();
    return 1;
}

int VqThread::GetSchedParam(int* policy, sched_param* param) const
{
    return pthread_getschedparam(m_hThread, policy, param);
}

int VqThread::SetSchedParam(int policy, const sched_param* param)
{
    return pthread_setschedparam(m_hThread, policy, param);
}

void VqThread::Clear()
{
    // A listed object would take the rest of the list with its link.
    Unregister();
    m_uStackSize = 0;
    m_uUserValue = 0;
    m_uThreadFlags.store(0);
    m_uId = 0;
    m_pNext = nullptr;
}

int VqThread::Register()
{
    VqThreadSystem* s = g_system.load();
    if (s == nullptr) {
        return 0;
    }
    s->m_listGate.Lock();
    bool listed = false;
    for (VqThread* t = s->m_pHead; t; t = t->m_pNext) {
        listed = listed || t == this;
    }
    if (!listed) {
        m_pNext = s->m_pHead;
        s->m_pHead = this;
    }
    s->m_listGate.Unlock();
    return 1;
}

int VqThread::Unregister()
{
    VqThreadSystem* s = g_system.load();
    if (s == nullptr) {
        return 0;
    }
    s->m_listGate.Lock();
    for (VqThread** link = &s->m_pHead; *link; link = &(*link)->m_pNext) {
        if (*link == this) {
            *link = m_pNext;
            m_pNext = nullptr;
            break;
        }
    }
    s->m_listGate.Unlock();
    return 1;
}

int VqThreadSystemInit(const VqThreadSystemArea* area)
{
    if (g_system.load()) {
        g_noLock.store(0);
        return 1;
    }
    if (area == nullptr || area->pointer == nullptr) {
        return 0;
    }
    auto* s = new VqThreadSystem(*area);
    if (!s->IsFormatted()) {
        delete s;
        return 0;
    }
    g_noLock.store(0);
    g_system.store(s);
    return 1;
}

int VqThreadSystemFinish()
{
    VqThreadSystem* s = g_system.load();
    if (s == nullptr) {
        return 0;
    }
    s->Lock();
    g_noLock.store(1);
    s->m_listGate.Lock();
    for (VqThread* t = s->m_pHead; t; t = t->m_pNext) {
        t->RequestStop();
        t->ReleaseStartGate();
    }
    s->m_listGate.Unlock();
    // Owners destroy their threads once these have ended, which takes them off the list. A
    // listed object is alive while the list gate is held, and only then is it looked at.
    for (;;) {
        s->m_listGate.Lock();
        const bool empty = s->m_pHead == nullptr;
        s->m_listGate.Unlock();
        if (empty) {
            break;
        }
        sched_yield();
    }
    s->Unlock();
    g_system.store(nullptr);
    delete s;
    return 1;
}

int VqThreadSystemReset()
{
    g_system.store(nullptr);
    g_noLock.store(0);
    return 0;
}

int VqThreadSetNoLock(int flag)
{
    g_noLock.store(flag);
    return flag;
}

pthread_t VqThreadGetCurrent() { return pthread_self(); }
