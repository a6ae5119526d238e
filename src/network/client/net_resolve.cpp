// net_resolve.cpp -- CNetResolve: host names resolved on a job thread into a cache the owner reads
#include "network/client/net_resolve.h"

#include <cstdio>
#include <cstring>

#include "host/clock.h"
#include "network/system/net_function.h"
#include "network/system/net_logging.h"

namespace {

const char kSrc[] = "network/client/net_resolve.cpp";
const char kStars[] = "*****************************************************";
constexpr int kAttempts = 2;
constexpr int64_t kTryAgainPauseMicro = 1000000;

static_assert(sizeof(kStars) - 1 == 53, "the banner is 53 asterisks wide");

// snprintf cuts and terminates: a 70-character name is kept as its first 63 characters.
void CopyName(char* dst, const char* src) { snprintf(dst, CNetResolve::NAME_SIZE, "%s", src); }

} // namespace

CNetResolve::CNetResolve(NetHostLookup lookup)
    : m_queueLock(kSrc), m_cacheLock(kSrc), m_configLock(kSrc), m_pQueue(new QueueEntry[QUEUE_SIZE]()),
      m_pCache(new CacheEntry[CACHE_SIZE]()), m_pWork(new char[WORK_SIZE]()),
      m_lookup(lookup != nullptr ? lookup : NetGetHostByName)
{
    memset(&m_host, 0, sizeof(m_host));
}

CNetResolve::~CNetResolve()
{
    // The thread has to be joined here: it uses the arrays freed below and calls Process, whose
    // override is gone once this destructor has finished.
    if (IsRunning()) {
        Stop();
    }
    delete[] m_pQueue;
    delete[] m_pCache;
    delete[] m_pWork;
}

// --- owner's side ---------------------------------------------------------------------------

int CNetResolve::FindQueuedLocked(const char* name) const
{
    // The caller holds m_queueLock, and the index is good only while it does. Names are compared
    // whole, so one longer than 63 characters matches its stored form only if cut first, as Add
    // does.
    for (int i = 0; i < m_iQueueCount; ++i) {
        if (strcmp(m_pQueue[i].name, name) == 0) {
            return i;
        }
    }
    return -1;
}

void CNetResolve::RemoveAtLocked(int i)
{
    for (int j = i + 1; j < m_iQueueCount; ++j) {
        m_pQueue[j - 1] = m_pQueue[j];
    }
    m_iQueueCount--;
}

int CNetResolve::Add(const char* name)
{
    char cut[NAME_SIZE];
    CopyName(cut, name);
    NET_EXCLUSIVE(m_queueLock);
    // Tested before the duplicate search, so a full queue answers 0 even for a name it holds.
    if (m_iQueueCount >= QUEUE_SIZE) {
        return 0;
    }
    if (FindQueuedLocked(cut) >= 0) {
        return 1;
    }
    QueueEntry& e = m_pQueue[m_iQueueCount++];
    memcpy(e.name, cut, sizeof(cut));
    e.due.Set(0, 0);
    Wake(); // resolved on the thread's next pass
    return 1;
}

int CNetResolve::Remove(const char* name)
{
    NET_EXCLUSIVE(m_queueLock);
    int i = FindQueuedLocked(name);
    if (i < 0) {
        return 0;
    }
    RemoveAtLocked(i);
    return 1;
}

int CNetResolve::Clear()
{
    NET_EXCLUSIVE(m_queueLock);
    // A lookup already under way is not cancelled; if it succeeds, its address still reaches the
    // cache.
    m_iQueueCount = 0;
    return 1;
}

in_addr_t CNetResolve::Lookup(const char* name)
{
    NET_SHARED(m_cacheLock);
    for (int i = 0; i < m_iCacheCount; ++i) {
        if (strcmp(m_pCache[i].name, name) == 0) {
            return m_pCache[i].address;
        }
    }
    return 0;
}

int CNetResolve::TryLock() { return m_configLock.TryLockExclusive() ? 1 : 0; }

void CNetResolve::Lock() { m_configLock.LockExclusive(__LINE__); }
void CNetResolve::Unlock() { m_configLock.Unlock(__LINE__, true); }

// --- resolver's thread ----------------------------------------------------------------------

bool CNetResolve::QueueAt(int i, QueueEntry* out, bool* due)
{
    NET_SHARED(m_queueLock);
    if (i >= m_iQueueCount) {
        return false;
    }
    *out = m_pQueue[i];
    // Decided while the entry is known to be queued: one the owner takes out is never looked up
    // again, however the clock moves afterwards.
    *due = NetWholeSecondsSince(out->due) >= RETRY_SECONDS;
    return true;
}

int CNetResolve::Process()
{
    // A success removes entry i, so the next one slides into its place while i moves on. With A, B
    // and C due, this pass resolves A and C, and B is left for the next pass.
    for (int i = 0;; ++i) {
        QueueEntry entry;
        bool due = false;
        if (!QueueAt(i, &entry, &due)) {
            break;
        }
        if (!due) {
            continue;
        }
        NetLogPrint("%s", kStars);
        NetLogPrint("*** RESOLVE (%s)", entry.name);
        NetLogPrint("%s", kStars);
        in_addr_t address = 0;
        if (!Resolve(entry.name, &address)) {
            Requeue(entry.name);
            PassAgain(); // the names after it are looked at on the next pass
            return 1;
        }
        // The entry stayed queued during the lookup, so the queue never had to make room for
        // it again; the owner may have taken it out meanwhile.
        {
            NET_EXCLUSIVE(m_queueLock);
            // Searched by name because i may be stale: the queue was unlocked during the lookup.
            int at = FindQueuedLocked(entry.name);
            if (at >= 0) {
                RemoveAtLocked(at);
            }
        }
        StoreResult(entry.name, address);
    }
    // A 0 here would make Run call OnStop and end the job, so an empty queue also returns 1.
    return 1;
}

bool CNetResolve::Resolve(const char* name, in_addr_t* address)
{
    memset(m_pWork, 0, WORK_SIZE);
    memset(&m_host, 0, sizeof(m_host));
    char** list = nullptr;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        int err = 0;
        m_configLock.LockExclusive(__LINE__);
        list = m_lookup(name, &m_host, m_pWork, WORK_SIZE, &err);
        // Released before the pause, so the owner can take the lock between two attempts.
        m_configLock.Unlock(__LINE__, true);
        if (list != nullptr || err != TRY_AGAIN) {
            break;
        }
        Clock_SleepMicro(kTryAgainPauseMicro);
    }
    if (list == nullptr || list[0] == nullptr) {
        return false;
    }
    // Copied out because the list may point into m_pWork, which the next Resolve wipes.
    memcpy(address, list[0], sizeof(*address));
    return true;
}

void CNetResolve::Requeue(const char* name)
{
    NET_EXCLUSIVE(m_queueLock);
    int at = FindQueuedLocked(name);
    if (at < 0) {
        return; // taken out by the owner during the lookup: it stays out
    }
    // Copied first, since RemoveAtLocked overwrites the slot. Removing and appending under one
    // hold of the lock keeps Add from taking the freed place: a full queue drops to 31 entries and
    // the name goes back in at index 31.
    QueueEntry entry = m_pQueue[at];
    RemoveAtLocked(at);
    // Holds the time of the failure, not a deadline; QueueAt counts from it. A name that fails at
    // second 100 is due from second 120.
    entry.due.SetTimerNow();
    m_pQueue[m_iQueueCount++] = entry;
}

void CNetResolve::StoreResult(const char* name, in_addr_t address)
{
    NET_EXCLUSIVE(m_cacheLock);
    for (int i = 0; i < m_iCacheCount; ++i) {
        if (strcmp(m_pCache[i].name, name) == 0) {
            m_pCache[i].address = address;
            return;
        }
    }
    // Reached only by names not yet cached. When the cache is full the address is dropped, and as
    // Process has already dequeued the name, Lookup keeps returning 0 for it.
    if (m_iCacheCount < CACHE_SIZE) {
        CacheEntry& e = m_pCache[m_iCacheCount++];
        CopyName(e.name, name);
        e.address = address;
    }
}
