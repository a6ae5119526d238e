// matchd.h -- the match daemon wzmatchd: accept thread and pass, the workers, the table behind them
//
// The accept thread (2 MiB stack) accepts a store master's or front server's connection, gives it
// to the worker that serves the fewest, and runs the matching pass, at most every MATCH_PASS_MICRO:
// at the first tick after a message came (Matchd_PassTick), or once the table has something due
// (CMatchTable::Due).
// Each worker (CNetMatchdWorker) serves all its connections at once, waiting in poll on their
// sockets, so an idle or half-sent peer never keeps another from being served: it reads each
// connection's framed messages into the table and writes what the table sends it. Every thread
// waits in poll until a socket, its wake-up or the next due limit (Matchd_WaitMs): an idle daemon
// costs nothing.
// Clocks: the connections' limits count the process's clock (host/clock.h), as the peers send
// their keep-alives by theirs. The table's limits (a join's stages, a session's time, a pair's
// bind wait) count it too, or, given the store's frame count (-f, scripts/store.sh --frame-step),
// the game frames the store's cabinets stepped in lock-step, a frame a sixtieth of a second, so
// that a slow machine makes a store's match slower, never shorter.
//   - A message whose framing is broken (longer than a game message, shorter than a header and
//     code) ends its connection.
//   - A connection that sends nothing for MATCHD_SILENCE_MICRO (the limit the library's clients
//     keep a link by: they send a keep-alive after 10 s without sending) is closed; so is one
//     whose message stays cut in the middle for that long from its first byte, however slowly
//     its bytes come.
//   - Each peer host (the address a connection comes from) holds at most its share of the
//     connections (Options::hostConnections, by default a quarter of the descriptors the process
//     may open): a connection over it is closed as soon as it is accepted (logged).
//   - Out of descriptors while a peer waits to be accepted (and none shed before is still
//     closing), the accept thread sheds MATCHD_SHED_BATCH connections and accepts again, one after
//     another each from the host that has the most open then (of two that have as many, the one
//     whose next is shed first below). Within a host: first those that hold nothing in the table and
//     own no arcade, then those that own an arcade and hold nothing, then those that hold joins or
//     sessions but own no arcade, an arcade's owner with joins or sessions last (matchtable.h: An
//     arcade's own connection); within each, those that never sent a whole message, then those on a
//     cut message, then the others, each the oldest (or the longest silent) first. So a store's
//     master, one link from its host, goes after every other host's. The failed accepts are logged
//     at most once a second, with their count.
//   - A connection holds memory only for what it has: the bytes of a message cut in the middle
//     (or of whole ones held back, below), and its answers not yet sent. A worker reads into one
//     buffer of its own, READ_BUFFER bytes at a turn.
//   - The kernel's send buffer of a connection is MATCHD_SEND_BUFFER.
//   - An answer is never dropped while its connection is open: what the socket cannot take waits
//     in the connection's queue. While more than WRITE_CHUNK bytes wait there the connection's
//     requests are not read, so a peer that asks faster than it reads is slowed, not cut; a peer
//     that takes nothing of what waits for MATCHD_SILENCE_MICRO, or lets more than
//     MATCHD_QUEUE_MAX bytes pile up, is closed (logged).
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
#include <utility>
#include <vector>

#include "host/framecount.h"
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
constexpr int MATCHD_SHED_BATCH = 16;
// How often a thread looks at a clock that can move without waking it (a test's manual clock,
// the store's frames), while something is due on it.
constexpr int MATCHD_LOOK_MS = 100;
// How often the accept thread looks at a store's frames (they move as fast as the store steps).
constexpr int MATCHD_FRAME_LOOK_MS = 1;

// The wait of a poll at now (milliseconds, -1: until woken) for what is due then (INT64_MAX:
// nothing): on a clock that moves by itself (steady) until it is due, rounded up; on another at
// most MATCHD_LOOK_MS; 0 once it is due.
int Matchd_WaitMs(int64_t now, int64_t due, bool steady);
// The tick of the pass that takes in a message of changedAt (INT64_MAX: none came): the first
// tick of lastPass + k x every (k >= 1) at or after it.
int64_t Matchd_PassTick(int64_t lastPass, int64_t changedAt, int64_t every);

class CMatchd;

class CNetMatchdWorker {
public:
    static constexpr int READ_BUFFER = 4096;
    static constexpr int WRITE_CHUNK = 16384;

    CNetMatchdWorker(CMatchd* daemon, int index, int scramble);
    ~CNetMatchdWorker();
    CNetMatchdWorker(const CNetMatchdWorker&) = delete;
    CNetMatchdWorker& operator=(const CNetMatchdWorker&) = delete;

    bool Start();
    // Ends the thread and closes every connection (without telling the table).
    void Stop();
    // Accept thread: the worker serves the socket from now on (and closes it); serial: the
    // order of its accept, host: the peer's IPv4 address (host order).
    void Adopt(int socket, uint32_t serial, uint32_t host);
    int Connections() const { return m_iCount.load(); }
    int HeldBack() const { return m_iBacked.load(); }
    // Queues a message for the connection while it is open; false when it is gone.
    bool Post(int32_t conn, const std::string& message);

    // Who of one host goes first when descriptors run out: the lower standing in the table (what
    // it has shown and holds, CMatchTable::Standing), then the lower rank, then the older accept.
    struct ShedCandidate {
        int64_t rank;
        uint32_t serial;
        int32_t conn;
        CNetMatchdWorker* worker;
        uint32_t host = 0;
        int standing = 0;
        bool operator<(const ShedCandidate& o) const
        {
            return standing != o.standing ? standing < o.standing : rank != o.rank ? rank < o.rank : serial < o.serial;
        }
    };
    // The connections not yet marked to be shed (any thread).
    void Candidates(std::vector<ShedCandidate>* out);
    // The connection is closed at the worker's next turn; false when it was gone or marked already.
    bool Shed(int32_t conn);

private:
    struct Connection;
    void Run();
    void Wake();
    // Reads and takes what the connection sent; false when it is to be closed.
    bool Serve(Connection& c, short events, int64_t now);
    // Takes the whole messages at the front of what the connection sent; false when its framing
    // is broken.
    bool TakeWhole(Connection& c, int64_t now);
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
    struct Given {
        int socket;
        uint32_t serial, host;
    };
    std::vector<Given> m_given;
    std::vector<int32_t> m_shed; // connections the accept thread gave up
    uint32_t m_nextSerial = 1;
    uint8_t m_read[READ_BUFFER]; // worker thread only
    size_t m_iTrimAt = 0;        // worker thread only: the most connections since the last trim
    CMatchLogLimit m_silentLog{"connections closed that sent nothing for the keep-alive limit"};
    CMatchLogLimit m_cutLog{"connections closed on a message cut for the keep-alive limit"};
    CMatchLogLimit m_deafLog{"connections closed that take nothing of what is sent to them"};
    CMatchLogLimit m_brokenLog{"connections ended for broken framing"};
    CMatchLogLimit m_shedLog{"connections shed at the descriptor limit"};
};

class CMatchd {
public:
    struct Options {
        int port = MATCHD_PORT; // 0: any free port
        int workers = MATCHD_WORKERS;
        int scramble = 1;  // the front servers' connections scramble their payloads
        uint64_t seed = 0; // of the members' seeds; 0: from the system
        // The store's frame count (host/framecount.h) the table's limits count; "": the process's clock.
        std::string frames;
        // A host's share of the connections; 0: a quarter of the descriptors the process may open
        // at the accept.
        int hostConnections = 0;
        // Benchmarks only: the table's bounds and shares, and the time between passes.
        CMatchTable::Limits limits;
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

    // Workers: a connection from host, before it is read; a message of it; its end (false ends
    // the connection).
    void Opened(int32_t conn, uint32_t host);
    bool Take(int32_t conn, const uint8_t* message, int length);
    void Closed(int32_t conn, uint32_t host);
    // Workers: count connections marked to be shed were closed, descriptors are free again.
    void Freed(int count);
    // One matching pass at now (the accept thread's, or a benchmark's).
    void RunPass(int64_t now);
    // The table's clock now (see Clocks above).
    int64_t TableNow() const;

private:
    void AcceptLoop();
    // Accepts what waits; false when the process is out of descriptors.
    bool AcceptSome();
    // Out of descriptors: marks up to count connections to be shed, each from the host that has
    // the most left (see ShedCandidate within one); the number marked. None while marked ones are
    // still open: their descriptors come free first, and a worker that closed its own would
    // otherwise make the next accept shed again.
    int ShedOldest(int count);
    // Accept thread: counts a connection of host in, false when the host holds its share.
    bool HostTakes(uint32_t host);
    // Hands the table's outbox to the workers (table lock held).
    void Deliver();
    // A message came, or a connection went: the accept thread passes at its next turn (table
    // lock held).
    void Changed();

    Options m_options;
    CFrameCountFile m_frames;
    std::mutex m_tableLock;
    CMatchTable m_table;
    int64_t m_changedAt = INT64_MAX; // the first message since the last pass (the table's clock); under m_tableLock
    std::vector<std::unique_ptr<CNetMatchdWorker>> m_workers;
    int m_iListen = -1;
    int m_iWake = -1; // eventfd: the stop
    int m_iPort = 0;
    pthread_t m_accept{};
    bool m_bAccepting = false;
    std::atomic<bool> m_bStop{false};
    std::atomic<int> m_iShedding{0};              // connections marked to be shed, not yet closed
    uint32_t m_acceptSerial = 0;                  // accept thread only
    CMatchLogLimit m_acceptLog{"accepts failed"}; // accept thread only
    CMatchLogLimit m_hostLog{"connections closed over their host's share"}; // accept thread only
    std::mutex m_hostLock;
    std::map<uint32_t, int> m_hostConnections; // open connections by host, under m_hostLock
};

// The command line (after the program name); false for a bad one: an unknown option, a missing
// value, or a value that is not a whole number in its range (-p 0-65535, -w 1-MATCHD_WORKERS_MAX,
// -s 0 or 1, -r any 64-bit value; -f takes a file), with what was wrong in *why.
bool Matchd_ParseOptions(int argc, char* const* argv, CMatchd::Options* options, bool* bindAny,
                         std::string* why = nullptr);
extern const char MATCHD_USAGE[];
// The usage line and a line for each option (what --help prints).
std::string Matchd_Help();
