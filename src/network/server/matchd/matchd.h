// matchd.h -- the match daemon wzmatchd: accept thread, worker pool, the table behind them
//
// The accept thread (2 MiB stack) accepts a store master's or front server's connection, hands it
// to a waiting worker and runs the matching pass every MATCH_PASS_MICRO. Each worker
// (CNetMatchdWorker) reads the connection's framed messages into the table and writes what the
// table sends it. Locks: the table's, then a worker's send lock, never the other way round. A
// message whose framing is broken (longer than a game message, shorter than a header and code)
// ends its connection. Asks no battle session: the cabinets' battle records go elsewhere.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <pthread.h>
#include <string>
#include <vector>

#include "network/server/matchd/matchtable.h"
#include "network/server/net_worker_thread.h"
#include "network/system/net_stream_io.h"

constexpr int MATCHD_PORT = 30037;
constexpr int MATCHD_WORKERS = 8;
constexpr int64_t MATCH_PASS_MICRO = 100000;

class CMatchd;

class CNetMatchdWorker : public CNetWorkerThread {
public:
    static constexpr int BUFFER = 65536;
    CNetMatchdWorker(CMatchd* daemon, int index, int scramble);
    void OnAccept(int socket) override;
    void OnClose() override;
    int Process() override;
    // Queues a message for the connection while it is the one meant; false otherwise.
    bool Post(int32_t conn, const std::string& message);

private:
    CMatchd* m_pDaemon;
    const int m_iIndex;
    const int m_iScramble;
    int m_iSocket = -1;
    std::atomic<int32_t> m_iConn{-1};
    int32_t m_iGeneration = 0;
    std::mutex m_sendLock;
    CNetPacketReader m_reader;
    CNetPacketWriter m_writer;
};

class CMatchd {
public:
    struct Options {
        int port = MATCHD_PORT; // 0: any free port
        int workers = MATCHD_WORKERS;
        int scramble = 1;  // the front servers' connections scramble their payloads
        uint64_t seed = 0; // of the members' seeds; 0: from the system
    };
    explicit CMatchd(const Options& options);
    ~CMatchd();
    CMatchd(const CMatchd&) = delete;
    CMatchd& operator=(const CMatchd&) = delete;

    // Listens on 127.0.0.1 or any address (bindAny) and starts the threads; false when it cannot.
    bool Start(bool bindAny);
    void Stop();
    int Port() const { return m_iPort; }

    // Workers: a message of a connection, and its end; false ends the connection.
    bool Take(int32_t conn, const uint8_t* message, int length);
    void Closed(int32_t conn);

private:
    static void* AcceptMain(void* self);
    void AcceptLoop();
    // Hands the table's outbox to the workers (table lock held).
    void Deliver();

    Options m_options;
    std::mutex m_tableLock;
    CMatchTable m_table;
    std::vector<CNetMatchdWorker*> m_workers;
    int m_iListen = -1;
    int m_iPort = 0;
    pthread_t m_accept{};
    bool m_bAccepting = false;
    std::atomic<bool> m_bStop{false};
};
