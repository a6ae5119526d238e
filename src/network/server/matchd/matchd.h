// matchd.h -- the match daemon wzmatchd: accept thread and pass, the workers, the table behind them
//
// The accept thread (2 MiB stack) accepts a store master's or front server's connection, gives it
// to the worker that serves the fewest, and runs the matching pass every MATCH_PASS_MICRO. Each
// worker (CNetMatchdWorker) serves all its connections at once, waiting in poll on their sockets,
// so an idle or half-sent peer never keeps another from being served: it reads each connection's
// framed messages into the table and writes what the table sends it.
//   - A message whose framing is broken (longer than a game message, shorter than a header and
//     code) ends its connection.
//   - A connection that sends nothing for MATCHD_SILENCE_MICRO (the limit the library's clients
//     keep a link by: they send a keep-alive after 10 s without sending), or sits that long on a
//     message cut in the middle, is closed.
//   - The kernel's send buffer of a connection is MATCHD_SEND_BUFFER.
//   - An answer is never dropped while its connection is open: what the writer cannot take waits
//     in the connection's queue. While anything waits there the connection's requests are not
//     read, so a peer that asks faster than it reads is slowed, not cut; a peer that takes nothing
//     of what waits for MATCHD_SILENCE_MICRO, or lets more than MATCHD_QUEUE_MAX bytes pile up, is
//     closed (logged).
// Locks: the table's, then a worker's, never the other way round; the pass holds the table's only
// to take its snapshot and to apply what it found. Asks no battle session: the cabinets' battle
// records go elsewhere.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <string>
#include <thread>
#include <vector>

#include "network/client/net_master_client.h"
#include "network/server/matchd/matchtable.h"

constexpr int MATCHD_PORT = 30037;
constexpr int MATCHD_WORKERS = 8;
constexpr int MATCHD_WORKERS_MAX = 64;
constexpr int64_t MATCH_PASS_MICRO = 100000;
constexpr int64_t MATCHD_SILENCE_MICRO = int64_t(CNetMasterClient::SILENCE_SECONDS) * 1000000;
constexpr size_t MATCHD_QUEUE_MAX = 1 << 20;
// The kernel's send buffer of a connection, fixed: a peer that does not read holds no more.
constexpr int MATCHD_SEND_BUFFER = 64 * 1024;

class CMatchd;

class CNetMatchdWorker {
public:
    static constexpr int READ_BUFFER = 4096;
    static constexpr int WRITE_BUFFER = 16384;

    CNetMatchdWorker(CMatchd* daemon, int index, int scramble);
    ~CNetMatchdWorker();
    CNetMatchdWorker(const CNetMatchdWorker&) = delete;
    CNetMatchdWorker& operator=(const CNetMatchdWorker&) = delete;

    bool Start();
    // Ends the thread and closes every connection (without telling the table).
    void Stop();
    // Accept thread: the worker serves the socket from now on (and closes it).
    void Adopt(int socket);
    int Connections() const { return m_iCount.load(); }
    int HeldBack() const { return m_iBacked.load(); }
    // Queues a message for the connection while it is open; false when it is gone.
    bool Post(int32_t conn, const std::string& message);

private:
    struct Connection;
    void Run();
    void Wake();
    // Reads and takes what the connection sent; false when it is to be closed.
    bool Serve(Connection& c, short events, int64_t now);
    // Moves what waits into the writer and sends (worker lock held); false when it is to be closed.
    bool Flush(Connection& c, int64_t now);

    CMatchd* m_pDaemon;
    const int m_iIndex;
    const int m_iScramble;
    int m_iWake = -1; // eventfd: a connection given, a message queued, the stop
    std::atomic<bool> m_bWoken{false};
    std::atomic<bool> m_bStop{false};
    std::atomic<int> m_iCount{0};
    std::atomic<int> m_iBacked{0}; // connections whose requests wait for their answers to go
    std::thread m_thread;
    std::mutex m_lock; // guards the map's changes, the given sockets and every writer and queue
    std::map<int32_t, std::unique_ptr<Connection>> m_conns;
    std::vector<int> m_given;
    uint32_t m_nextSerial = 1;
    CMatchLogLimit m_silentLog{"connections closed that sent nothing for the keep-alive limit"};
    CMatchLogLimit m_deafLog{"connections closed that take nothing of what is sent to them"};
};

class CMatchd {
public:
    struct Options {
        int port = MATCHD_PORT; // 0: any free port
        int workers = MATCHD_WORKERS;
        int scramble = 1;  // the front servers' connections scramble their payloads
        uint64_t seed = 0; // of the members' seeds; 0: from the system
        // Benchmarks only: the bound of waiting joins and the time between passes.
        int maxJoins = CMatchTable::MAX_JOINS;
        int64_t passMicro = MATCH_PASS_MICRO;
    };
    explicit CMatchd(const Options& options);
    ~CMatchd();
    CMatchd(const CMatchd&) = delete;
    CMatchd& operator=(const CMatchd&) = delete;

    // Listens on 127.0.0.1 or any address (bindAny) and starts the threads; false when it cannot.
    bool Start(bool bindAny);
    void Stop();
    int Port() const { return m_iPort; }
    // Tests: the joins waiting now, the connections served, and those whose requests wait for
    // their answers to go out.
    size_t WaitingJoins();
    int Connections() const;
    int HeldBack() const;

    // Workers: a message of a connection, and its end; false ends the connection.
    bool Take(int32_t conn, const uint8_t* message, int length);
    void Closed(int32_t conn);
    // One matching pass at now (the accept thread's, or a benchmark's).
    void RunPass(int64_t now);

private:
    void AcceptLoop();
    // Accepts what waits; false when the process is out of descriptors.
    bool AcceptSome();
    // Hands the table's outbox to the workers (table lock held).
    void Deliver();

    Options m_options;
    std::mutex m_tableLock;
    CMatchTable m_table;
    std::vector<std::unique_ptr<CNetMatchdWorker>> m_workers;
    int m_iListen = -1;
    int m_iWake = -1; // eventfd: the stop
    int m_iPort = 0;
    pthread_t m_accept{};
    bool m_bAccepting = false;
    std::atomic<bool> m_bStop{false};
};

// The command line (after the program name); false for a bad one: an unknown option, a missing
// value, or a value that is not a whole number in its range (-p 0-65535, -w 1-MATCHD_WORKERS_MAX,
// -s 0 or 1, -r any 64-bit value).
bool Matchd_ParseOptions(int argc, char* const* argv, CMatchd::Options* options, bool* bindAny);
extern const char MATCHD_USAGE[];
