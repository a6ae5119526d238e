// net_resolve.h -- CNetResolve: host names resolved on a job thread into a cache the owner reads
//
// The owner queues names (Add) and reads addresses (Lookup) without ever waiting for a lookup.
// The thread resolves every due name; a name that fails is due again 20 seconds later, for as
// long as it stays queued. Results stay in the cache for good; a name resolved again gets its
// new address. The configuration lock is held around each lookup, so the owner can re-read the
// system's resolver configuration (res_init) between lookups only.
#pragma once

#include <cstdint>
#include <netdb.h>
#include <netinet/in.h>

#include "network/client/net_nconnect_thread.h"
#include "network/system/net_lock.h"
#include "network/system/net_time.h"

// A blocking lookup in the form of NetGetHostByName (net_function.h): the address list or null,
// *err receiving the resolver's error (TRY_AGAIN, HOST_NOT_FOUND ...).
using NetHostLookup = char** (*)(const char* name, struct hostent* host, char* buffer, int bufferSize, int* err);

class CNetResolve : public CNetNConnectThread {
public:
    static constexpr int QUEUE_SIZE = 32;
    static constexpr int CACHE_SIZE = 32;
    static constexpr int NAME_SIZE = 64; // 63 characters and the terminator
    static constexpr int WORK_SIZE = 8192;
    static constexpr int RETRY_SECONDS = 20;

    // lookup: null for the system's resolver; tests give one of their own.
    explicit CNetResolve(NetHostLookup lookup = nullptr);
    ~CNetResolve() override;

    // Owner's thread.
    // 0 when the queue is full; 1 when queued now (due at once) or already queued.
    int Add(const char* name);
    // 1 when a queued entry of exactly this name was taken out; else 0.
    int Remove(const char* name);
    int Clear();
    // The cached IPv4 address (network order) of exactly this name; 0 when not cached.
    in_addr_t Lookup(const char* name);
    // The configuration lock: 1 when taken without waiting (no lookup is running); else 0.
    int TryLock();
    void Lock();
    void Unlock();

    // Resolver's thread: resolves the queued names that are due; always 1.
    int Process() override;

private:
    struct QueueEntry {
        char name[NAME_SIZE];
        CNetTimeValue due;
    };
    struct CacheEntry {
        char name[NAME_SIZE];
        in_addr_t address;
    };

    // Entry i of the queue, copied out under the lock; false when i is past the end.
    bool QueueAt(int i, QueueEntry* out, bool* due);
    int FindQueuedLocked(const char* name) const;
    void RemoveAtLocked(int i);
    // One lookup with its retry; true with the first address when the name resolved.
    bool Resolve(const char* name, in_addr_t* address);
    void StoreResult(const char* name, in_addr_t address);
    // A failed name waits RETRY_SECONDS again, at the end of the queue.
    void Requeue(const char* name);

    NetRwLock m_queueLock;
    NetRwLock m_cacheLock;
    NetRwLock m_configLock;
    QueueEntry* m_pQueue;
    int m_iQueueCount = 0;
    CacheEntry* m_pCache;
    int m_iCacheCount = 0;
    char* m_pWork;
    struct hostent m_host;
    NetHostLookup m_lookup;
};
