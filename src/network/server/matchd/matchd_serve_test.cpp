// matchd_serve_test.cpp -- the daemon in this process on the manual clock: idle and half-sent
// peers beside a cabinet that forms its party, a flood answered whole beside a peer that does not
// read, hostile peers (one host's many connections and arcades, a squatter, a squatter across the
// master's drop and reconnect, a cut message fed a byte at a time, a host's share of the
// connections, descriptors run out beside a master's link, what idle connections hold) beside a
// store whose cabinets are answered within one pass, and the command line. Peers come from
// loopback addresses of their own (127.0.0.N): the daemon tells hosts apart by them.
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <climits>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <set>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "host/clock.h"
#include "host/framecount.h"
#include "hostsim/master/fakemaster.h"
#include "hostsim/master/fakerelay.h"
#include "network/server/matchd/matchd.h"
#include "network/server/matchd/matchd_testing.h"
#include "network/system/net_testing.h"
#include "testing/heldbytes.h"
#include "testing/testing.h"

namespace {

using matchdtest::RawPeer;
using matchdtest::Record;

constexpr int64_t kSec = 1000000;
constexpr int kArcade = 0x1234;

using nettest::WaitFor;

// True once the daemon's end of the peer's connection holds no unread byte (the kernel's receive
// queue of the daemon's socket, /proc/net/tcp): what the peer sent was read, so its time is set.
bool ReadByTheDaemon(int peer, int daemonPort)
{
    struct sockaddr_in own = {};
    socklen_t len = sizeof(own);
    if (getsockname(peer, reinterpret_cast<struct sockaddr*>(&own), &len) != 0) {
        return false;
    }
    char local[32], remote[32];
    std::snprintf(local, sizeof(local), "0100007F:%04X", unsigned(daemonPort));
    std::snprintf(remote, sizeof(remote), "0100007F:%04X", unsigned(ntohs(own.sin_port)));
    FILE* f = std::fopen("/proc/net/tcp", "r");
    if (f == nullptr) {
        return false;
    }
    char line[512];
    bool read = false;
    while (std::fgets(line, sizeof(line), f) != nullptr) {
        char l[32], r[32];
        unsigned st = 0, tx = 0, rx = 0;
        if (std::sscanf(line, " %*d: %31s %31s %x %x:%x", l, r, &st, &tx, &rx) == 5 && std::strcmp(l, local) == 0 &&
            std::strcmp(r, remote) == 0) {
            read = rx == 0;
        }
    }
    std::fclose(f);
    return read;
}

class MatchdServe : public testing::Test {
protected:
    void SetUp() override { Clock_SetManual(1000 * kSec); }
    void TearDown() override
    {
        m_daemon.reset();
        Clock_SetReal();
    }
    void StartDaemon(int workers = MATCHD_WORKERS, const std::string& frames = "", int hostConnections = 0)
    {
        CMatchd::Options o;
        o.port = 0;
        o.seed = 5;
        o.workers = workers;
        o.frames = frames;
        o.hostConnections = hostConnections;
        m_daemon = std::make_unique<CMatchd>(o);
        ASSERT_TRUE(m_daemon->Start(false));
    }
    // Every descriptor the process may have, or a skip when fewer than wanted.
    static bool Descriptors(rlim_t wanted)
    {
        struct rlimit r;
        if (getrlimit(RLIMIT_NOFILE, &r) != 0 || r.rlim_max < wanted) {
            return false;
        }
        r.rlim_cur = r.rlim_max;
        return setrlimit(RLIMIT_NOFILE, &r) == 0;
    }
    std::unique_ptr<CMatchd> m_daemon;
};

std::string KeepAlive(int arcade) { return RawPeer::Frame(matchdtest::Request(0, 0, arcade, 0, "")); }

// A join that meets nobody (its own league); humans 1: it forms a session by itself at the next
// pass (the other seat a CPU), else it waits.
std::string Lonely(int n, int arcade, int cabinet, int humans = 2)
{
    PartyJoinRecord r = Record(5000 + n, 2);
    r.League = 100 + n;
    snprintf(r.String, sizeof(r.String), "%s",
             "sameplace=0,crossleague=0,sameteam=1,pollint=10,exclude1=0,exclude2=0,bit=0,bitnum=0");
    for (int s = 0; s < 6; ++s) {
        r.HumanNum[s] = humans;
    }
    return matchdtest::Join128(r, 1 + n % 60000, arcade, cabinet);
}

// The next count join answers on a peer: how many had each result (index 0 and 1), -1 when one
// did not come.
std::vector<int> JoinResults(RawPeer& peer, int count)
{
    std::vector<int> results(2, 0);
    for (int i = 0; i < count; ++i) {
        bool closed = false;
        matchdtest::JoinAnswer a;
        if (!matchdtest::ReadJoinAnswer(peer.Receive(&closed), &a) || a.result < 0 || a.result > 1) {
            return {-1, -1};
        }
        ++results[size_t(a.result)];
    }
    return results;
}

// The answer of a bind-id request without a body (46, "not found"): every message sent before it
// over the same connection was taken.
std::string Sync(int arcade, int sendId = 0xFFF0)
{
    return RawPeer::Frame(matchdtest::Request(46, sendId, arcade, 9, ""));
}

// The join answers that came before the answer of Sync (the messages before it taken): how many
// refused one; -1 when the connection ended first.
int RefusedUntilSynced(RawPeer& peer)
{
    int refused = 0;
    for (;;) {
        bool closed = false;
        const std::string m = peer.Receive(&closed);
        if (m.size() < size_t(NET_MSG_MIN)) {
            return -1;
        }
        if (uint8_t(m[NET_MSG_CODE_OFFSET]) == 46) {
            return refused;
        }
        matchdtest::JoinAnswer a;
        refused += matchdtest::ReadJoinAnswer(m, &a) && a.result == 0 ? 1 : 0;
    }
}

// A peer host's loopback address: 127.0.0.n, or 127.0.k.n.
std::string Host(int n, int k = 0) { return "127.0." + std::to_string(k) + "." + std::to_string(n); }

// A store of members cabinets on its own connection: all their joins (a party of members) are
// taken (the bind-id request behind them is answered), and one pass (100 ms of the daemon's clock)
// after them all are answered with one session.
void StoreIsAnsweredWithinOnePass(RawPeer& store, int arcade = kArcade, int members = 2)
{
    std::string joins;
    for (int m = 0; m < members; ++m) {
        joins += RawPeer::Frame(matchdtest::Join128(Record(11 + m, members), 1 + m, arcade, 1 + m));
    }
    store.SendAll(KeepAlive(arcade) + joins + Sync(arcade));
    // A pass already due when they came (a change the daemon's loop had not yet taken in, as on a
    // busy machine: a connection it closed just before) answers them before the bind-id request.
    std::vector<matchdtest::JoinAnswer> a;
    bool synced = false, closed = false;
    while (!synced || a.size() < size_t(members)) {
        const std::string m = store.Receive(&closed);
        ASSERT_FALSE(m.empty()) << "answered";
        matchdtest::JoinAnswer x;
        if (matchdtest::ReadJoinAnswer(m, &x)) {
            a.push_back(x);
        } else if (uint8_t(m[NET_MSG_CODE_OFFSET]) == 46 && !synced) {
            synced = true;
            Clock_Advance(MATCH_PASS_MICRO);
        }
    }
    std::set<int> cabinets;
    for (const matchdtest::JoinAnswer& x : a) {
        EXPECT_EQ(x.result, 1);
        EXPECT_EQ(x.session, a[0].session);
        cabinets.insert(x.dstCabinet);
    }
    EXPECT_EQ(cabinets.size(), size_t(members));
}

int Lines(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

TEST_F(MatchdServe, IdleAndHalfSentPeersLeaveRoomForACabinetToFormItsParty)
{
    for (int idle : {8, 2000}) {
        SCOPED_TRACE(idle);
        if (!Descriptors(rlim_t(2 * idle + 64))) {
            GTEST_SKIP() << "the system allows fewer than " << 2 * idle + 64 << " descriptors";
        }
        StartDaemon();
        std::vector<std::unique_ptr<RawPeer>> silent;
        for (int i = 0; i < idle; ++i) {
            silent.push_back(std::make_unique<RawPeer>(m_daemon->Port()));
            ASSERT_GE(silent.back()->Fd(), 0);
        }
        RawPeer cut(m_daemon->Port());
        cut.SendFrame(matchdtest::Join128(Record(10, 2), 9, kArcade, 9), 400); // 400 claimed, fewer sent
        WaitFor([&] { return m_daemon->Connections() == idle + 1; });
        // Its part read before the clock moves on: read after, its silence would begin then.
        WaitFor([&] { return ReadByTheDaemon(cut.Fd(), m_daemon->Port()); });

        // A store's connection with two cabinets: one pass after their joins, both are answered.
        RawPeer store(m_daemon->Port());
        ASSERT_NO_FATAL_FAILURE(StoreIsAnsweredWithinOnePass(store));

        // Silent past the limit: closed, the half-sent one too.
        Clock_Advance(MATCHD_SILENCE_MICRO + 1);
        for (const auto& peer : silent) {
            bool closed = false;
            EXPECT_EQ(peer->Receive(&closed), "");
            ASSERT_TRUE(closed);
        }
        bool closed = false;
        EXPECT_EQ(cut.Receive(&closed), "");
        EXPECT_TRUE(closed);
        WaitFor([&] { return m_daemon->Connections() == 0; });
        m_daemon.reset();
    }
}

// The stand-in store master's relay sends nothing of its own while its cabinets are quiet: its
// keep-alives hold the connection through a minute of the daemon's clock, and a cabinet's request
// after it is answered.
TEST_F(MatchdServe, TheStoreMastersRelayKeepsItsConnectionThroughAQuietMinute)
{
    StartDaemon();
    CFakeStoreMaster master;
    CFakeMatchRelay relay(master, m_daemon->Port());
    ASSERT_TRUE(relay.IsConnected());
    WaitFor([&] { return m_daemon->Connections() == 1; });
    for (int quiet = 1; quiet * CFakeMatchRelay::KEEPALIVE_SECONDS <= 60; ++quiet) {
        Clock_Advance(CFakeMatchRelay::KEEPALIVE_SECONDS * kSec);
        WaitFor([&] { return relay.KeepAlives() == quiet; }); // a keep-alive after each quiet stretch
    }
    const int cabinet = socket(AF_INET, SOCK_STREAM, 0);
    const struct sockaddr_in a = nettest::Addr("127.0.0.1", master.Port());
    ASSERT_EQ(connect(cabinet, reinterpret_cast<const struct sockaddr*>(&a), sizeof(a)), 0);
    const std::string bind = matchdtest::Request(46, 5, kArcade, 1, ""); // the master's framing: not scrambled
    const std::string frame = std::string{char(bind.size() >> 8), char(bind.size())} + bind;
    nettest::SendAll(cabinet, frame.data(), frame.size());
    uint8_t length[2] = {};
    EXPECT_TRUE(nettest::RecvAll(cabinet, length, 2)) << "the daemon answers through the relay";
    std::string answer(size_t(length[0] << 8 | length[1]), '\0');
    EXPECT_TRUE(nettest::RecvAll(cabinet, answer.data(), answer.size()));
    close(cabinet);
    ASSERT_GE(answer.size(), size_t(NET_MSG_MIN));
    EXPECT_EQ(uint8_t(answer[NET_MSG_CODE_OFFSET]), 46);
    EXPECT_EQ(NetMsgHeaderOf(answer.data())->GetSendId(), 5);
}

// On the store's frame count the table's limits and the passes count the frames its cabinets
// stepped, not the process's clock: a join that forms by itself waits while only the process's
// clock moves, and forms at the pass tick of frames after it came (not a frame before); the first
// join's six stages of 10 s run out once the frames reach their end, and the parties formed
// meanwhile end after their four rounds of 1200 s of frames. Once the daemon has acknowledged a
// count, its passes at that count are done.
TEST_F(MatchdServe, OnAStoresFramesTheStagesTheSessionsAndThePassesCountTheFramesStepped)
{
    wztest::TempDir dir;
    CFrameCountFile frames;
    ASSERT_TRUE(frames.Open(dir.Path() + "/frames"));
    ASSERT_NO_FATAL_FAILURE(StartDaemon(MATCHD_WORKERS, dir.Path() + "/frames"));
    RawPeer store(m_daemon->Port());
    auto next = [&](matchdtest::JoinAnswer* a, matchdtest::Report* r) {
        bool closed = false;
        const std::string m = store.Receive(&closed);
        return (a != nullptr && matchdtest::ReadJoinAnswer(m, a)) || (r != nullptr && matchdtest::ReadReport(m, r));
    };
    auto at = [&](int64_t count) {
        frames.Set(count);
        WaitFor([&] { return frames.Acknowledged() >= count; });
    };
    const int64_t tick = MATCH_PASS_MICRO * 60 / 1000000; // a pass tick in frames
    store.SendFrame(Lonely(1, kArcade, 1));
    WaitFor([&] { return m_daemon->WaitingJoins() == 1; }); // taken at frame 0
    at(tick);                                               // the first tick's pass: the first join waits on
    std::set<int32_t> sessions;
    for (const int cabinet : {2, 3}) {
        // A join a frame after a tick forms at the next tick (ticks every `tick` frames from 0).
        const int64_t last = tick * (cabinet - 1);
        at(last + 1);
        store.SendFrame(Lonely(cabinet, kArcade, cabinet, 1));
        WaitFor([&] { return m_daemon->WaitingJoins() == 2; });
        Clock_Advance(35 * kSec);
        at(last + tick - 1);
        EXPECT_EQ(m_daemon->WaitingJoins(), 2u) << "a frame before the tick: no pass";
        at(last + tick);
        EXPECT_EQ(m_daemon->WaitingJoins(), 1u) << "the tick's pass done: the first join in its first stage";
        matchdtest::JoinAnswer formed;
        ASSERT_TRUE(next(&formed, nullptr));
        EXPECT_EQ(formed.dstCabinet, cabinet);
        EXPECT_EQ(formed.result, 1);
        sessions.insert(formed.session);
    }

    at(6 * 10 * 60); // its stages' end
    EXPECT_EQ(m_daemon->WaitingJoins(), 0u);
    matchdtest::JoinAnswer refused;
    ASSERT_TRUE(next(&refused, nullptr));
    EXPECT_EQ(refused.dstCabinet, 1);
    EXPECT_EQ(refused.result, 0);

    at(4 * 1200 * 60 + 3 * tick); // formed at the second and third ticks
    std::set<int32_t> ended;
    for (int i = 0; i < 2; ++i) {
        matchdtest::Report end;
        ASSERT_TRUE(next(nullptr, &end));
        EXPECT_EQ(end.flags, MATCH_ALL_END);
        ended.insert(end.session);
    }
    EXPECT_EQ(ended, sessions);
}

TEST(MatchdWait, APollWaitsUntilItsDueTimeOrLooksAgainAtAClockThatMovesWithoutWakingIt)
{
    const struct {
        int64_t now, due;
        bool steady;
        int ms;
    } kCases[] = {
        {0, INT64_MAX, true, -1},
        {0, INT64_MAX, false, -1},
        {5000, 5000, true, 0},
        {5000, 4000, false, 0},
        {0, 1, true, 1},
        {0, 1000, true, 1},
        {0, 1001, true, 2},
        {7 * kSec, 47 * kSec, true, 40000},
        {7 * kSec, 47 * kSec, false, MATCHD_LOOK_MS},
        {0, 50000, false, 50},
        {0, int64_t(INT_MAX) * 1000 + 5000, true, INT_MAX},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(Matchd_WaitMs(c.now, c.due, c.steady), c.ms) << c.now << " " << c.due << " " << c.steady;
    }
}

// A message is taken in at the first tick from its time on, as if a pass had run at every tick.
TEST(MatchdWait, AMessageWaitsForTheFirstPassTickFromItsTime)
{
    const struct {
        int64_t last, changed, tick;
    } kCases[] = {
        {0, INT64_MAX, INT64_MAX}, {0, 0, 100000},           {0, 100000, 100000},
        {0, 100001, 200000},       {7000, 5000000, 5007000}, {7000, 5007001, 5107000},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(Matchd_PassTick(c.last, c.changed, 100000), c.tick) << c.last << " " << c.changed;
    }
}

// Sends bind-id requests until stopped or the connection fails.
class Flood {
public:
    Flood(RawPeer& peer, int requests)
    {
        std::string bytes;
        for (int i = 0; i < requests; ++i) {
            bytes += RawPeer::Frame(matchdtest::Request(46, 1 + i % 60000, kArcade, 3, ""));
        }
        m_thread = std::thread([&peer, bytes] { peer.SendAll(bytes); });
    }
    ~Flood() { m_thread.join(); }

private:
    std::thread m_thread;
};

TEST_F(MatchdServe, AFloodIsAnsweredWholeWhileAPeerThatDoesNotReadIsClosed)
{
    constexpr int kRequests = 100000;
    StartDaemon();
    auto deaf = std::make_unique<RawPeer>(m_daemon->Port(), 4096);
    RawPeer reader(m_daemon->Port());
    WaitFor([&] { return m_daemon->Connections() == 2; });
    {
        Flood unread(*deaf, kRequests);
        Flood read(reader, kRequests);
        int answers = 0;
        bool closed = false;
        while (answers < kRequests) {
            const std::string m = reader.Receive(&closed);
            if (m.size() < size_t(NET_MSG_MIN) || uint8_t(m[NET_MSG_CODE_OFFSET]) != 46) {
                break;
            }
            ++answers;
        }
        EXPECT_EQ(answers, kRequests) << "every answer came";
        EXPECT_FALSE(closed);
        // Its answers pile up and its requests wait; past the limit it is closed.
        WaitFor([&] { return m_daemon->HeldBack() == 1; });
        nettest::StderrCapture err;
        Clock_Advance(MATCHD_SILENCE_MICRO + 1);
        WaitFor([&] { return m_daemon->Connections() == 0; });
        EXPECT_TRUE(err.Contains("MATCHD: 1 connections closed that take nothing of what is sent to them"))
            << err.Text();
        // The flood's thread sees the end.
        shutdown(deaf->Fd(), SHUT_RDWR);
    }
}

// ---- hostile peers beside a store

// One host (127.0.0.2) over 256 connections, each naming an arcade of its own (to the daemon, 256
// stores) or many: in two rounds four joins from each that each form a session by itself, a pass
// after each round; then four joins from each that meet nobody. Either way the host holds its
// share, a quarter of each table: 512 sessions, 256 waiting joins. A store of four cabinets on
// another address (127.0.0.3) then gets all four joins and forms its session of four within one
// pass.
TEST_F(MatchdServe, OneHostsManyConnectionsAndArcadesLeaveAStoreOnAnotherAddressAllItsJoinsAndItsSession)
{
    constexpr int kConnections = 256, kRounds = 2, kPerRound = 4;
    for (const bool ownArcades : {true, false}) {
        SCOPED_TRACE(ownArcades ? "an arcade of its own on each connection" : "many arcades on each connection");
        StartDaemon();
        nettest::StderrCapture err;
        // Connection k's arcade for its join n.
        auto arcade = [&](int k, int n) { return ownArcades ? 0x2000 + k : 0x4000 + 16 * k + n % 16; };
        std::vector<std::unique_ptr<RawPeer>> peer;
        for (int k = 0; k < kConnections; ++k) {
            peer.push_back(std::make_unique<RawPeer>(m_daemon->Port(), 0, Host(2).c_str()));
            peer.back()->SendAll(KeepAlive(arcade(k, 0)) + KeepAlive(arcade(k, 1))); // many from the first
        }
        // Each connection's joins of a round (humans: 1, each forms a session by itself; 2, none
        // meets another), and the answers that refused them at once.
        auto round = [&](int first, int humans) {
            std::vector<int> refused;
            for (int k = 0; k < kConnections; ++k) {
                std::string bytes;
                for (int n = first; n < first + kPerRound; ++n) {
                    bytes += RawPeer::Frame(Lonely(k * 100 + n, arcade(k, n), n + 1, humans));
                }
                peer[size_t(k)]->SendAll(bytes + Sync(arcade(k, 0)));
            }
            for (int k = 0; k < kConnections; ++k) {
                refused.push_back(RefusedUntilSynced(*peer[size_t(k)]));
            }
            return refused;
        };
        int formed = 0;
        for (int r = 0; r < kRounds; ++r) {
            const std::vector<int> refused = round(r * kPerRound, 1);
            Clock_Advance(MATCH_PASS_MICRO);
            for (int k = 0; k < kConnections; ++k) {
                ASSERT_GE(refused[size_t(k)], 0);
                const std::vector<int> results = JoinResults(*peer[size_t(k)], kPerRound - refused[size_t(k)]);
                ASSERT_NE(results[0], -1);
                formed += results[1];
            }
        }
        EXPECT_EQ(formed, CMatchTable::MAX_SESSIONS / 4) << "the host's share of the sessions";
        round(kRounds * kPerRound, 2);
        EXPECT_EQ(m_daemon->WaitingJoins(), size_t(CMatchTable::MAX_JOINS / 4)) << "the host's share of the joins";

        RawPeer store(m_daemon->Port(), 0, Host(3).c_str());
        ASSERT_NO_FATAL_FAILURE(StoreIsAnsweredWithinOnePass(store, kArcade, 4));
        EXPECT_LE(Lines(err.Take(), "joins refused"), 2) << "grouped: the clock stands";
        peer.clear();
        m_daemon.reset();
    }
}

// A cabinet's join over another store's connection, or over one that names the cabinet's arcade
// alone but came after the store's own: the store's own join for the cabinet takes it over, the
// squatter's is refused. One that came first and names the arcade alone cannot be told from the
// store: the first join keeps the cabinet.
TEST_F(MatchdServe, ACabinetsOwnStoreTakesItOverFromASquatter)
{
    struct Row {
        const char* name;
        bool squatterFirst;    // connected and named the arcade before the store
        int squatterOwnArcade; // named by the squatter's keep-alive first, 0 none
        bool takenOver;
    } rows[] = {
        {"another store's connection", false, 0x5555, true},
        {"the arcade alone, after the store", false, 0, true},
        {"the arcade alone, before the store", true, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StartDaemon();
        std::unique_ptr<RawPeer> store, squatter;
        auto open = [&](std::unique_ptr<RawPeer>& peer, int arcade) {
            peer = std::make_unique<RawPeer>(m_daemon->Port());
            peer->SendAll(KeepAlive(arcade));
            // Its keep-alive read: a bind-id request behind it is answered.
            peer->SendFrame(matchdtest::Request(46, 9, arcade, 9, ""));
            bool closed = false;
            ASSERT_FALSE(peer->Receive(&closed).empty());
        };
        const int squatterArcade = row.squatterOwnArcade != 0 ? row.squatterOwnArcade : kArcade;
        if (row.squatterFirst) {
            ASSERT_NO_FATAL_FAILURE(open(squatter, squatterArcade));
            ASSERT_NO_FATAL_FAILURE(open(store, kArcade));
        } else {
            ASSERT_NO_FATAL_FAILURE(open(store, kArcade));
            ASSERT_NO_FATAL_FAILURE(open(squatter, squatterArcade));
        }
        squatter->SendFrame(matchdtest::Join128(Record(66, 2), 60, kArcade, 1));
        WaitFor([&] { return m_daemon->WaitingJoins() == 1; });
        store->SendFrame(matchdtest::Join128(Record(11, 2), 1, kArcade, 1));
        bool closed = false;
        matchdtest::JoinAnswer refused;
        RawPeer& loser = row.takenOver ? *squatter : *store;
        ASSERT_TRUE(matchdtest::ReadJoinAnswer(loser.Receive(&closed), &refused));
        EXPECT_EQ(refused.result, 0);
        EXPECT_EQ(refused.sendId, row.takenOver ? 60 : 1);
        // The winner's cabinet forms its party with a second one of the store.
        RawPeer& winner = row.takenOver ? *store : *squatter;
        winner.SendFrame(matchdtest::Join128(Record(12, 2), 2, kArcade, 2));
        WaitFor([&] { return m_daemon->WaitingJoins() == 2; });
        Clock_Advance(MATCH_PASS_MICRO);
        EXPECT_EQ(JoinResults(winner, 2), (std::vector<int>{0, 2}));
        m_daemon.reset();
    }
}

// A message cut in the middle, fed a byte every 5 s: closed once 40 s have passed since its first
// byte, while a store beside it (on the same worker) goes on.
TEST_F(MatchdServe, AMessageCutInTheMiddleHasOneLimitFromItsFirstByte)
{
    StartDaemon(1);
    RawPeer slow(m_daemon->Port()), store(m_daemon->Port());
    const std::string frame = RawPeer::Frame(matchdtest::Join128(Record(10, 2), 9, 0x2000, 9));
    slow.SendAll(frame.substr(0, 3));
    // The store's bind-id request is answered only after the slow peer's bytes sent before it
    // were read: both are served in one turn of the worker.
    auto sync = [&](int step) {
        store.SendFrame(matchdtest::Request(46, 100 + step, kArcade, 3, ""));
        bool closed = false;
        const std::string m = store.Receive(&closed);
        ASSERT_GE(m.size(), size_t(NET_MSG_MIN));
        ASSERT_EQ(uint8_t(m[NET_MSG_CODE_OFFSET]), 46);
    };
    ASSERT_NO_FATAL_FAILURE(sync(0));
    const int64_t steps = MATCHD_SILENCE_MICRO / (5 * kSec);
    for (int64_t i = 1; i <= steps; ++i) {
        Clock_Advance(5 * kSec);
        slow.SendAll(frame.substr(size_t(2 + i), 1));
        ASSERT_NO_FATAL_FAILURE(sync(int(i)));
    }
    EXPECT_EQ(m_daemon->Connections(), 2) << "at the limit, still open";
    Clock_Advance(5 * kSec);
    slow.SendAll(frame.substr(size_t(3 + steps), 1));
    bool closed = false;
    EXPECT_EQ(slow.Receive(&closed), "");
    EXPECT_TRUE(closed) << "past the limit from its first byte, though its last came just now";
    ASSERT_NO_FATAL_FAILURE(StoreIsAnsweredWithinOnePass(store));
}

// The lowest descriptor free now: what this process holds lies below it.
int LowestFree()
{
    const int fd = dup(0);
    close(fd);
    return fd;
}

// A raw socket's next frame, descrambled, waited for ("" once the connection ended).
std::string NextFrame(int fd)
{
    uint8_t length[2] = {};
    if (!nettest::RecvAll(fd, length, 2)) {
        return "";
    }
    std::string m(size_t(length[0] << 8 | length[1]), '\0');
    if (!nettest::RecvAll(fd, m.data(), m.size())) {
        return "";
    }
    NetDescramble(m.data(), m.data(), int(m.size()));
    return m;
}

bool Ended(int fd)
{
    char b;
    struct pollfd p = {fd, POLLIN, 0};
    return poll(&p, 1, 0) == 1 && recv(fd, &b, 1, MSG_DONTWAIT) <= 0;
}

// Sockets made while descriptors were plenty, then room for only so many more in this process (the
// daemon's accepts), until the object goes: the limit as it was, the sockets closed.
class FewDescriptors {
public:
    FewDescriptors(int sockets, int room)
    {
        for (int i = 0; i < sockets; ++i) {
            fds.push_back(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
            m_bOk = m_bOk && fds.back() >= 0;
        }
        m_bOk = m_bOk && getrlimit(RLIMIT_NOFILE, &m_saved) == 0;
        struct rlimit low = m_saved;
        low.rlim_cur = rlim_t(LowestFree() + room);
        m_bOk = m_bOk && setrlimit(RLIMIT_NOFILE, &low) == 0;
    }
    ~FewDescriptors()
    {
        setrlimit(RLIMIT_NOFILE, &m_saved);
        for (int fd : fds) {
            close(fd);
        }
    }
    bool Ok() const { return m_bOk; }
    // Connects socket i to the daemon from a host's address.
    bool Connect(size_t i, int port, const std::string& from) const
    {
        return matchdtest::ConnectFrom(fds[i], port, from.c_str());
    }
    std::vector<int> fds;

private:
    bool m_bOk = true;
    struct rlimit m_saved = {};
};

// With room for 64 connections, 150 peers of four hosts that each send a cut message and then
// nothing: the oldest are shed as new ones come, the accept failures make one line, and a store
// that connects last from a host of its own is served and answered within one pass.
TEST_F(MatchdServe, AtTheDescriptorLimitTheOldestIdleOrCutAreShedAndAStoreIsServed)
{
    constexpr int kRoom = 64, kPeers = 150;
    StartDaemon();
    nettest::StderrCapture err;
    FewDescriptors few(kPeers + 1, kRoom);
    ASSERT_TRUE(few.Ok());
    const std::vector<int>& peers = few.fds;
    const std::string cut = RawPeer::Frame(matchdtest::Join128(Record(10, 2), 9, 0x2000, 9)).substr(0, 40);
    for (int i = 0; i < kPeers; ++i) {
        ASSERT_TRUE(few.Connect(size_t(i), m_daemon->Port(), Host(2 + i % 4)));
        nettest::SendAll(peers[size_t(i)], cut.data(), cut.size());
    }
    const int storeFd = peers.back();
    ASSERT_TRUE(few.Connect(size_t(kPeers), m_daemon->Port(), Host(9)));
    // The store's cabinets join as soon as it is served.
    const std::string joins = KeepAlive(kArcade) + RawPeer::Frame(matchdtest::Join128(Record(11, 2), 1, kArcade, 1)) +
                              RawPeer::Frame(matchdtest::Join128(Record(12, 2), 2, kArcade, 2));
    nettest::SendAll(storeFd, joins.data(), joins.size());
    WaitFor([&] { return m_daemon->WaitingJoins() == 2; }); // the store was accepted
    Clock_Advance(MATCH_PASS_MICRO);
    for (int k = 0; k < 2; ++k) {
        matchdtest::JoinAnswer x;
        ASSERT_TRUE(matchdtest::ReadJoinAnswer(NextFrame(storeFd), &x));
        EXPECT_EQ(x.result, 1);
    }
    // The oldest were shed: the first peers' connections are closed.
    int shed = 0;
    for (int i = 0; i < kPeers; ++i) {
        shed += Ended(peers[size_t(i)]) ? 1 : 0;
    }
    EXPECT_GE(shed, kPeers + 1 - kRoom);
    const std::string log = err.Take();
    EXPECT_LE(Lines(log, "Too many open files"), 2) << log;
    EXPECT_GE(Lines(log, "MATCHD: 1 accepts failed, the last: Too many open files"), 1) << log;
    EXPECT_NE(log.find("connections shed at the descriptor limit"), std::string::npos) << log;
}

// Connects few's socket i to the daemon from the host, names the arcade, sends the bytes and waits
// until the bind-id request behind them is answered.
void OpenServed(const FewDescriptors& few, size_t i, int port, const std::string& host, int arcade,
                const std::string& bytes = "")
{
    ASSERT_TRUE(few.Connect(i, port, host));
    const std::string all = KeepAlive(arcade) + bytes + Sync(arcade);
    nettest::SendAll(few.fds[i], all.data(), all.size());
    for (std::string m; (m = NextFrame(few.fds[i])).size() >= size_t(NET_MSG_MIN);) {
        if (uint8_t(m[NET_MSG_CODE_OFFSET]) == 46) {
            return;
        }
    }
    FAIL() << "connection " << i << " not served";
}

// A join for a party of four: it waits, nobody else wants one.
std::string Waits(int user, int arcade, int cabinet)
{
    return RawPeer::Frame(matchdtest::Join128(Record(user, 4), cabinet, arcade, cabinet));
}

// few's socket 0 is a store master's link from the host: two cabinets' session (its id in
// *session) and a third cabinet's waiting join.
void MasterWithASession(const FewDescriptors& few, int port, const std::string& host, int32_t* session)
{
    ASSERT_NO_FATAL_FAILURE(OpenServed(few, 0, port, host, kArcade,
                                       RawPeer::Frame(matchdtest::Join128(Record(11, 2), 1, kArcade, 1)) +
                                           RawPeer::Frame(matchdtest::Join128(Record(12, 2), 2, kArcade, 2)) +
                                           Waits(13, kArcade, 3)));
    Clock_Advance(MATCH_PASS_MICRO);
    for (int k = 0; k < 2; ++k) {
        matchdtest::JoinAnswer x;
        ASSERT_TRUE(matchdtest::ReadJoinAnswer(NextFrame(few.fds[0]), &x));
        ASSERT_EQ(x.result, 1);
        *session = x.session;
    }
}

// The master's link on few's socket 0 is open and its session held: a period is taken and reported.
bool MastersSessionServed(const FewDescriptors& few, int32_t session)
{
    const uint8_t entry[4] = {1, 2, 3, 4};
    const std::string period =
        RawPeer::Frame(matchdtest::Request(109, 7, kArcade, 1, matchdtest::Packed("HHZ", session, 0, 4u, entry)));
    nettest::SendAll(few.fds[0], period.data(), period.size());
    for (std::string m; (m = NextFrame(few.fds[0])).size() >= size_t(NET_MSG_MIN);) {
        if (uint8_t(m[NET_MSG_CODE_OFFSET]) == 109 && uint8_t(m[NET_MSG_MIN]) == 1) {
            return true;
        }
    }
    return false;
}

// With room for 64 connections: a store master's link with a session and a waiting join, the
// quietest of all (5 s), then 63 connections of a flooding host that each own an arcade of their own
// and hold a waiting join, the last of which finds no room: 16 of the flooder's are shed, the
// oldest first, and the master's link stays with its session.
TEST_F(MatchdServe, AtTheDescriptorLimitFloodersThatEachOwnAnArcadeAndHoldAJoinGoBeforeTheQuietMaster)
{
    constexpr int kRoom = 64;
    StartDaemon(MATCHD_WORKERS, "", 2 * kRoom);
    FewDescriptors few(1 + kRoom, kRoom);
    ASSERT_TRUE(few.Ok());
    int32_t session = 0;
    ASSERT_NO_FATAL_FAILURE(MasterWithASession(few, m_daemon->Port(), Host(2), &session));
    Clock_Advance(5 * kSec);
    for (int k = 1; k <= kRoom; ++k) {
        ASSERT_NO_FATAL_FAILURE(
            OpenServed(few, size_t(k), m_daemon->Port(), Host(3), 0x3000 + k, Waits(100 + k, 0x3000 + k, 1)));
    }
    const auto ended = [&] {
        int n = 0;
        for (int fd : few.fds) {
            n += Ended(fd) ? 1 : 0;
        }
        return n;
    };
    WaitFor([&] { return ended() >= 16; });
    EXPECT_EQ(ended(), 16);
    for (int k = 1; k <= kRoom; ++k) {
        EXPECT_EQ(Ended(few.fds[size_t(k)]), k <= 16) << "flooder " << k;
    }
    EXPECT_TRUE(MastersSessionServed(few, session)) << "the master's link is open and its session held";
}

// With room for 64 connections, each class of the shedding order present: a store master's link
// (127.0.0.2) with a session and a waiting join; a flooding host (127.0.0.3) with ten connections
// of each standing, connected in the reverse of their order (those that own an arcade and hold a
// join first, then second voices of one of those arcades that hold a join, then owners of an
// arcade of their own that hold nothing, then second voices that hold nothing); another host
// (127.0.0.4) with 16 second voices of the master's arcade that hold nothing. Then peers from hosts
// of their own, one connection each, until three batches have been shed:
//   1. the flooder has the most throughout: its ten that hold nothing, then its oldest six owners;
//   2. the flooder's last four owners and four of its holders bring it to 16, as many as the other
//      host: then one from each by turns, the other host's second voice before the flooder's
//      holder: four of each;
//   3. 12 and 12: by turns, the other host's first, eight of each: the flooder's last two holders,
//      then six of its masters.
// The store's master, one link of its host, stays, and its session is served.
TEST_F(MatchdServe, AtTheDescriptorLimitTheHostWithTheMostGoesFirstEachByItsStandingAndTheStoresMasterLast)
{
    constexpr int kRoom = 64, kClass = 10, kOther = 16, kPeers = 40;
    StartDaemon(MATCHD_WORKERS, "", 2 * kRoom);
    FewDescriptors few(1 + 4 * kClass + kOther + kPeers, kRoom);
    ASSERT_TRUE(few.Ok());
    const std::vector<int>& fds = few.fds;
    auto open = [&](size_t i, const std::string& host, int arcade, const std::string& bytes = "") {
        OpenServed(few, i, m_daemon->Port(), host, arcade, bytes);
    };
    int32_t session = 0;
    ASSERT_NO_FATAL_FAILURE(MasterWithASession(few, m_daemon->Port(), Host(2), &session));
    // The flooder's connections, class by class: masters, holders, owners, then those of none.
    enum Class { kMasters, kHolders, kOwners, kNone, kOthers, kClasses };
    auto at = [&](Class c, int k) { return size_t(1 + (c == kOthers ? 4 * kClass : int(c) * kClass) + k); };
    constexpr int kFlood = 0x3000; // the flooder's first master's arcade
    for (int k = 0; k < kClass; ++k) {
        ASSERT_NO_FATAL_FAILURE(open(at(kMasters, k), Host(3), kFlood + k, Waits(100 + k, kFlood + k, 1)));
    }
    for (int k = 0; k < kClass; ++k) {
        ASSERT_NO_FATAL_FAILURE(open(at(kHolders, k), Host(3), kFlood, Waits(200 + k, kFlood, 20 + k)));
    }
    for (int k = 0; k < kClass; ++k) {
        ASSERT_NO_FATAL_FAILURE(open(at(kOwners, k), Host(3), kFlood + 0x100 + k));
    }
    for (int k = 0; k < kClass; ++k) {
        ASSERT_NO_FATAL_FAILURE(open(at(kNone, k), Host(3), kFlood));
    }
    for (int k = 0; k < kOther; ++k) {
        ASSERT_NO_FATAL_FAILURE(open(at(kOthers, k), Host(4), kArcade));
    }
    ASSERT_EQ(m_daemon->WaitingJoins(), size_t(1 + 2 * kClass));
    // How many of each class have gone after each batch, the oldest of a class first.
    const int after[3][kClasses] = {
        {0, 0, 6, 10, 0},
        {0, 8, 10, 10, 4},
        {6, 10, 10, 10, 12},
    };
    size_t next = at(kOthers, kOther);
    for (int batch = 0; batch < 3; ++batch) {
        SCOPED_TRACE("batch " + std::to_string(batch + 1));
        const int open0 = m_daemon->Connections();
        // Up to the limit, then the one that finds no room.
        for (int n = open0; n <= kRoom; ++n, ++next) {
            ASSERT_LT(next, fds.size());
            ASSERT_NO_FATAL_FAILURE(open(next, Host(1 + int(next) % 200, 1 + int(next) / 200), kArcade));
        }
        int gone = 0;
        for (int c = 0; c < kClasses; ++c) {
            gone += after[batch][c];
        }
        const auto ended = [&] {
            int n = 0;
            for (size_t k = 0; k < at(kOthers, kOther); ++k) {
                n += Ended(fds[k]) ? 1 : 0;
            }
            return n;
        };
        WaitFor([&] { return ended() >= gone; });
        EXPECT_EQ(ended(), gone);
        for (int c = 0; c < kClasses; ++c) {
            const int count = c == kOthers ? kOther : kClass;
            for (int k = 0; k < count; ++k) {
                EXPECT_EQ(Ended(fds[at(Class(c), k)]), k < after[batch][c]) << "class " << c << " connection " << k;
            }
        }
        EXPECT_FALSE(Ended(fds[0])) << "the store's master stays";
    }
    EXPECT_TRUE(MastersSessionServed(few, session)) << "the master's link is open and its session held";
}

// A host's share of the connections, four here: its fifth and sixth are closed as soon as they
// are accepted (one line), while a store on another address is served; once one of the host's own
// has gone it connects again.
TEST_F(MatchdServe, AHostOverItsShareOfTheConnectionsIsClosedWhileAStoreIsServed)
{
    StartDaemon(MATCHD_WORKERS, "", 4);
    nettest::StderrCapture err;
    std::vector<std::unique_ptr<RawPeer>> flood;
    for (int i = 0; i < 6; ++i) {
        flood.push_back(std::make_unique<RawPeer>(m_daemon->Port(), 0, Host(2).c_str()));
        flood.back()->SendAll(Sync(0x2000 + i));
    }
    for (int i = 0; i < 6; ++i) {
        bool closed = false;
        const std::string m = flood[size_t(i)]->Receive(&closed);
        EXPECT_EQ(m.empty(), i >= 4) << "connection " << i;
        EXPECT_EQ(closed, i >= 4) << "connection " << i;
    }
    RawPeer store(m_daemon->Port(), 0, Host(3).c_str());
    ASSERT_NO_FATAL_FAILURE(StoreIsAnsweredWithinOnePass(store));
    flood.front().reset();
    WaitFor([&] { return m_daemon->Connections() == 4; });
    RawPeer again(m_daemon->Port(), 0, Host(2).c_str());
    again.SendAll(Sync(0x2100));
    bool closed = false;
    EXPECT_FALSE(again.Receive(&closed).empty()) << "served";
    WaitFor([&] { return err.Contains("connections closed over their host's share"); });
    EXPECT_EQ(Lines(err.Take(), "connections closed over their host's share"), 1) << "grouped";
}

// The master back over its new connection joins for cabinets 1 and 2 of its arcade, on which the
// squatter's joins (send ids 60 and 61) wait: the master's are taken, the squatter's refused, and
// the master's form their session at the next pass.
void TheReturnTakesItsCabinetsOver(RawPeer& back, RawPeer& squatter)
{
    back.SendAll(KeepAlive(kArcade) + RawPeer::Frame(matchdtest::Join128(Record(11, 2), 2, kArcade, 1)) +
                 RawPeer::Frame(matchdtest::Join128(Record(12, 2), 3, kArcade, 2)) + Sync(kArcade));
    ASSERT_EQ(RefusedUntilSynced(back), 0) << "the arcade's own connection";
    std::set<int> refused;
    for (int i = 0; i < 2; ++i) {
        bool closed = false;
        matchdtest::JoinAnswer x;
        ASSERT_TRUE(matchdtest::ReadJoinAnswer(squatter.Receive(&closed), &x));
        EXPECT_EQ(x.result, 0);
        refused.insert(x.sendId);
    }
    EXPECT_EQ(refused, (std::set<int>{60, 61})) << "taken over";
    Clock_Advance(MATCH_PASS_MICRO);
    EXPECT_EQ(JoinResults(back, 2), (std::vector<int>{0, 2}));
}

// A store's master names its arcade first, a squatter second (the master speaks after it), and the
// squatter's joins wait for two of the store's cabinets. The master's link drops and comes back
// over a new connection, after the old one closed or while it was still open, silent, until the
// daemon closed it for its silence: the new connection owns the arcade, takes its cabinets over
// from the squatter and forms their session; the squatter's joins are refused.
TEST_F(MatchdServe, AMastersReconnectKeepsItsArcadeFromASquatterThatNamedItSecond)
{
    for (const bool beforeClose : {false, true}) {
        SCOPED_TRACE(beforeClose ? "back before its old link closed" : "back after its old link closed");
        StartDaemon();
        auto open = [&](RawPeer& peer) {
            peer.SendAll(KeepAlive(kArcade) + Sync(kArcade));
            ASSERT_EQ(RefusedUntilSynced(peer), 0);
        };
        auto master = std::make_unique<RawPeer>(m_daemon->Port());
        RawPeer squatter(m_daemon->Port());
        ASSERT_NO_FATAL_FAILURE(open(*master));
        ASSERT_NO_FATAL_FAILURE(open(squatter));
        ASSERT_NO_FATAL_FAILURE(open(*master)); // its keep-alive: it speaks after the squatter
        // Parties of four: they wait, as the store's own joins would.
        squatter.SendAll(RawPeer::Frame(matchdtest::Join128(Record(66, 4), 60, kArcade, 1)) +
                         RawPeer::Frame(matchdtest::Join128(Record(67, 4), 61, kArcade, 2)) + Sync(kArcade));
        ASSERT_EQ(RefusedUntilSynced(squatter), 0);
        ASSERT_EQ(m_daemon->WaitingJoins(), 2u);
        RawPeer back(m_daemon->Port());
        // Taken in before the master goes, so the count of two below is the squatter and the return.
        WaitFor([&] { return m_daemon->Connections() == 3; }); // the return accepted
        if (beforeClose) {
            Clock_Advance(20 * kSec);
            ASSERT_NO_FATAL_FAILURE(open(back));
            ASSERT_NO_FATAL_FAILURE(open(squatter));
            back.SendAll(RawPeer::Frame(matchdtest::Join128(Record(11, 2), 1, kArcade, 1)) + Sync(kArcade));
            EXPECT_EQ(RefusedUntilSynced(back), 1) << "the old link still owns the arcade";
            Clock_Advance(MATCHD_SILENCE_MICRO - 20 * kSec + 1);
        } else {
            master.reset();
        }
        WaitFor([&] { return m_daemon->Connections() == 2; }); // the old link closed
        if (!beforeClose) {
            ASSERT_NO_FATAL_FAILURE(open(back));
        }
        ASSERT_NO_FATAL_FAILURE(TheReturnTakesItsCabinetsOver(back, squatter));
        m_daemon.reset();
    }
}

// A store's master (127.0.0.2) names its arcade; a squatter of another host (127.0.0.3) names it
// second, after the master's last message, and its joins wait for two of the store's cabinets. The
// master's link drops before it speaks again, and comes back over a new connection 5 s later,
// while the squatter stays, or connects anew every 0.25 s meanwhile (each new connection naming
// the arcade and joining for the two cabinets once the one before has gone): the master's return
// owns the arcade, takes its cabinets over and forms their session; the squatter's joins are
// refused.
TEST_F(MatchdServe, ASquatterThatNamedTheArcadeWhileTheMastersLinkStoodDoesNotOwnItAfterTheMastersReturn)
{
    for (const bool reconnects : {false, true}) {
        SCOPED_TRACE(reconnects ? "the squatter anew every 0.25 s" : "the squatter stays");
        StartDaemon();
        // The squatter's joins: parties of four, they wait as the store's own would.
        const std::string squat = KeepAlive(kArcade) +
                                  RawPeer::Frame(matchdtest::Join128(Record(66, 4), 60, kArcade, 1)) +
                                  RawPeer::Frame(matchdtest::Join128(Record(67, 4), 61, kArcade, 2)) + Sync(kArcade);
        auto master = std::make_unique<RawPeer>(m_daemon->Port(), 0, Host(2).c_str());
        master->SendAll(KeepAlive(kArcade) + Sync(kArcade));
        ASSERT_EQ(RefusedUntilSynced(*master), 0);
        auto squatter = std::make_unique<RawPeer>(m_daemon->Port(), 0, Host(3).c_str());
        squatter->SendAll(squat);
        ASSERT_EQ(RefusedUntilSynced(*squatter), 0);
        ASSERT_EQ(m_daemon->WaitingJoins(), 2u);
        master.reset();
        WaitFor([&] { return m_daemon->Connections() == 1; }); // the master's link closed
        for (int step = 1; step <= 20; ++step) {
            Clock_Advance(kSec / 4);
            if (reconnects) {
                squatter.reset();
                WaitFor([&] { return m_daemon->Connections() == 0; });
                squatter = std::make_unique<RawPeer>(m_daemon->Port(), 0, Host(3).c_str());
                squatter->SendAll(squat);
                ASSERT_EQ(RefusedUntilSynced(*squatter), 0) << "step " << step;
            }
        }
        RawPeer back(m_daemon->Port(), 0, Host(2).c_str());
        ASSERT_NO_FATAL_FAILURE(TheReturnTakesItsCabinetsOver(back, *squatter));
        squatter.reset();
        m_daemon.reset();
    }
}

// 500 connections that each have been answered hold no buffers: well under a kilobyte each; once
// they have gone, what they held is free again.
TEST_F(MatchdServe, IdleConnectionsHoldNoBuffersAndFreeWhatTheyHeldWhenTheyEnd)
{
    constexpr int kPeers = 500;
    if (!Descriptors(rlim_t(2 * kPeers + 64))) {
        GTEST_SKIP() << "the system allows fewer than " << 2 * kPeers + 64 << " descriptors";
    }
    StartDaemon();
    std::vector<std::unique_ptr<RawPeer>> peers;
    for (int i = 0; i < kPeers; ++i) {
        peers.push_back(std::make_unique<RawPeer>(m_daemon->Port(), 0, Host(2 + i % 4).c_str()));
    }
    const size_t before = WzHeldBytes();
    for (int i = 0; i < kPeers; ++i) {
        peers[size_t(i)]->SendFrame(matchdtest::Request(46, 1, 0x2000 + i, 1, ""));
        bool closed = false;
        ASSERT_FALSE(peers[size_t(i)]->Receive(&closed).empty());
    }
    WaitFor([&] { return m_daemon->Connections() == kPeers; });
    const size_t open = WzHeldBytes();
    EXPECT_LT(open - std::min(open, before), size_t(kPeers) * 1024) << "per connection, under 1 KiB";
    RawPeer store(m_daemon->Port());
    ASSERT_NO_FATAL_FAILURE(StoreIsAnsweredWithinOnePass(store));
    peers.clear();
    WaitFor([&] { return m_daemon->Connections() == 1; });
    EXPECT_LT(WzHeldBytes(), before + 64 * 1024) << "what the ended connections held is free";
}

TEST(MatchdOptions, EveryValueIsCheckedAgainstItsRange)
{
    struct Row {
        std::vector<const char*> args;
        bool ok;
    } rows[] = {
        {{}, true},
        {{"-p", "0", "-w", "1", "-s", "0", "-r", "18446744073709551615", "-a"}, true},
        {{"-p", "65535", "-w", "64", "-s", "1"}, true},
        {{"-p", "abc"}, false},
        {{"-p", "99999"}, false},
        {{"-p", "-1"}, false},
        {{"-p", "80x"}, false},
        {{"-p", ""}, false},
        {{"-p"}, false},
        {{"-w", "0"}, false},
        {{"-w", "65"}, false},
        {{"-s", "2"}, false},
        {{"-r", "18446744073709551616"}, false},
        {{"-r", "0x10"}, false},
        {{"-x"}, false},
        {{"-pa"}, false},
        {{"30037"}, false},
    };
    for (const Row& row : rows) {
        std::string text;
        for (const char* a : row.args) {
            text += std::string(a) + " ";
        }
        SCOPED_TRACE(text);
        CMatchd::Options o;
        bool any = false;
        EXPECT_EQ(Matchd_ParseOptions(int(row.args.size()), const_cast<char* const*>(row.args.data()), &o, &any),
                  row.ok);
    }
    CMatchd::Options o;
    bool any = false;
    const char* args[] = {"-p", "0", "-w", "3", "-s", "0", "-r", "18446744073709551615", "-f", "/x/frames", "-a"};
    ASSERT_TRUE(Matchd_ParseOptions(11, const_cast<char* const*>(args), &o, &any));
    EXPECT_EQ(o.frames, "/x/frames");
    EXPECT_EQ(o.port, 0);
    EXPECT_EQ(o.workers, 3);
    EXPECT_EQ(o.scramble, 0);
    EXPECT_EQ(o.seed, UINT64_MAX);
    EXPECT_TRUE(any);
}

} // namespace
