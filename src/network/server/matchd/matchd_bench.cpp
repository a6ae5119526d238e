// matchd_bench.cpp -- the match daemon under load
//   BM_Pass/<shape>/<joins>      one matching pass over 100 to 10,000 waiting joins (the table's
//                                bound lifted to the count): none of them meet (each its own
//                                league), all pair off, or a mix (parties of four in six leagues,
//                                params spread over 10,000 and ranges of 100, two humans enough)
//   BM_Joins/<joins>             one client on loopback sends that many joins to the daemon in this
//                                process: joins a second, and the daemon's heap per waiting join
//   BM_CancelDuringPasses/<joins> with that many joins waiting and a pass every 100 ms, a join and
//                                its cancel at a time: the cancel's answer time (mean; max_us the
//                                longest)
//   BM_ConnectionsRss/<peers>    the daemon in this process at rest, with that many peers connected
//                                (each has sent one keep-alive) and after they all closed: its
//                                resident memory at each step (MB)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>
#include <vector>

#include "network/server/matchd/matchd.h"
#include "network/server/matchd/matchd_testing.h"

namespace {

double Seconds()
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

enum Shape { NONE_MEET, ALL_PAIR_OFF, MIXED };

// The table's bounds lifted to the joins measured: every join and every party it can make is
// taken, whichever connection and arcade it comes from.
CMatchTable::Limits Lifted(int joins)
{
    CMatchTable::Limits l;
    l.joins = l.shareJoins = joins;
    l.sessions = l.hostSessions = std::max(joins / 2, CMatchTable::MAX_SESSIONS);
    return l;
}
constexpr int kArcade = 0x1000;

// Join i of a shape as a store master forwards it, from its own cabinet.
std::string JoinMessage(Shape shape, int i, int sendId = 1)
{
    PartyJoinRecord r = matchdtest::Record(1000 + i, 2);
    switch (shape) {
    case NONE_MEET:
        r.League = i;
        snprintf(r.String, sizeof(r.String),
                 "sameplace=0,crossleague=0,sameteam=1,pollint=10,exclude1=0,exclude2=0,"
                 "bit=0,bitnum=0");
        break;
    case ALL_PAIR_OFF: break;
    case MIXED:
        r = matchdtest::Record(1000 + i, 4);
        r.League = i % 6;
        snprintf(r.String, sizeof(r.String),
                 "sameplace=0,crossleague=0,sameteam=1,pollint=10,exclude1=0,exclude2=0,"
                 "bit=0,bitnum=0");
        r.Param[0] = int32_t((uint32_t(i) * 7919u) % 10000u);
        for (int s = 0; s < 6; ++s) {
            r.Range1[s] = 100;
            r.HumanNum[s] = 2;
        }
        break;
    }
    return matchdtest::Join128(r, sendId, kArcade + i / 250, i % 250 + 1);
}

void BM_Pass(benchmark::State& state)
{
    const Shape shape = Shape(state.range(0));
    const int joins = int(state.range(1));
    std::vector<std::string> messages;
    for (int i = 0; i < joins; ++i) {
        messages.push_back(JoinMessage(shape, i));
    }
    size_t parties = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto table = std::make_unique<CMatchTable>(1, Lifted(joins));
        for (int i = 0; i < joins; ++i) {
            table->Take(i, reinterpret_cast<const uint8_t*>(messages[size_t(i)].data()),
                        int(messages[size_t(i)].size()), 0);
        }
        state.ResumeTiming();
        table->Pass(1000000);
        benchmark::DoNotOptimize(table->Outbox().size());
        state.PauseTiming();
        parties = table->Sessions().size();
        table.reset();
        state.ResumeTiming();
    }
    state.counters["parties"] = double(parties);
}

// The daemon in this process (its bound lifted), and one client on loopback.
struct Loopback {
    explicit Loopback(int maxJoins)
    {
        CMatchd::Options o;
        o.port = 0;
        o.seed = 1;
        o.limits = Lifted(maxJoins); // one client sends them all
        daemon = std::make_unique<CMatchd>(o);
        daemon->Start(false);
        peer = std::make_unique<matchdtest::RawPeer>(daemon->Port());
        SendAndSync(""); // its connection is served
    }
    // Sends the messages, then a bind-id request, and waits for its answer: every message before
    // it was taken. False when the answer did not come.
    bool SendAndSync(const std::string& frames)
    {
        if (!peer->SendAll(frames + matchdtest::RawPeer::Frame(matchdtest::Request(46, 0xFFFE, kArcade, 1, "")))) {
            return false;
        }
        for (;;) {
            bool closed = false;
            const std::string m = peer->Receive(&closed);
            if (m.empty()) {
                return false;
            }
            if (uint8_t(m[NET_MSG_CODE_OFFSET]) == 46) {
                return true;
            }
        }
    }
    std::unique_ptr<CMatchd> daemon;
    std::unique_ptr<matchdtest::RawPeer> peer;
};

std::string JoinFrames(int joins)
{
    std::string frames;
    for (int i = 0; i < joins; ++i) {
        frames += matchdtest::RawPeer::Frame(JoinMessage(NONE_MEET, i));
    }
    return frames;
}

void BM_Joins(benchmark::State& state)
{
    // Every thread allocates from one arena, so the heap's count holds the daemon's.
    mallopt(M_ARENA_MAX, 1);
    const int joins = int(state.range(0));
    const std::string frames = JoinFrames(joins);
    double bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto loop = std::make_unique<Loopback>(joins);
        const size_t before = mallinfo2().uordblks;
        state.ResumeTiming();
        if (!loop->SendAndSync(frames) || loop->daemon->WaitingJoins() != size_t(joins)) {
            state.SkipWithError("the joins were not taken");
            break;
        }
        state.PauseTiming();
        bytes = double(mallinfo2().uordblks - before) / joins;
        loop.reset();
        state.ResumeTiming();
    }
    state.counters["joins_per_s"] =
        benchmark::Counter(double(joins) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["bytes_per_join"] = bytes;
}

void BM_CancelDuringPasses(benchmark::State& state)
{
    const int joins = int(state.range(0));
    Loopback loop(joins + 1);
    if (!loop.SendAndSync(JoinFrames(joins))) {
        state.SkipWithError("the joins were not taken");
        return;
    }
    // A cabinet of its own joins and cancels, again and again.
    const std::string join = matchdtest::RawPeer::Frame(JoinMessage(NONE_MEET, joins, 2));
    const std::string cancel = matchdtest::RawPeer::Frame(
        matchdtest::Request(116, 3, kArcade + joins / 250, joins % 250 + 1, matchdtest::Packed("C", 0)));
    double longest = 0;
    for (auto _ : state) {
        loop.peer->SendAll(join);
        const double start = Seconds();
        loop.peer->SendAll(cancel);
        bool closed = false;
        std::string m;
        do {
            m = loop.peer->Receive(&closed);
        } while (!m.empty() && uint8_t(m[NET_MSG_CODE_OFFSET]) != 116);
        const double took = Seconds() - start;
        state.SetIterationTime(took);
        longest = std::max(longest, took);
    }
    state.counters["max_us"] = longest * 1e6;
}

// Resident bytes of this process.
double ResidentMb()
{
    long pages = 0, resident = 0;
    FILE* f = fopen("/proc/self/statm", "r");
    if (f == nullptr || fscanf(f, "%ld %ld", &pages, &resident) != 2) {
        resident = 0;
    }
    if (f != nullptr) {
        fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

bool Until(const std::function<bool()>& done)
{
    for (int i = 0; i < 60000 && !done(); ++i) {
        usleep(1000);
    }
    return done();
}

void BM_ConnectionsRss(benchmark::State& state)
{
    const int peers = int(state.range(0));
    struct rlimit r;
    if (getrlimit(RLIMIT_NOFILE, &r) != 0 || r.rlim_max < rlim_t(2 * peers + 64)) {
        state.SkipWithError("too few descriptors");
        return;
    }
    r.rlim_cur = r.rlim_max;
    setrlimit(RLIMIT_NOFILE, &r);
    const std::string keepAlive = matchdtest::RawPeer::Frame(matchdtest::Request(0, 0, kArcade, 0, ""));
    double rest = 0, open = 0, closed = 0;
    for (auto _ : state) {
        CMatchd::Options o;
        o.port = 0;
        o.seed = 1;
        o.hostConnections = peers; // all from this host
        auto daemon = std::make_unique<CMatchd>(o);
        if (!daemon->Start(false)) {
            state.SkipWithError("the daemon did not start");
            break;
        }
        rest = ResidentMb();
        std::vector<std::unique_ptr<matchdtest::RawPeer>> all;
        for (int i = 0; i < peers; ++i) {
            all.push_back(std::make_unique<matchdtest::RawPeer>(daemon->Port()));
            all.back()->SendAll(keepAlive);
        }
        if (!Until([&] { return daemon->Connections() == peers; })) {
            state.SkipWithError("the peers were not all served");
            break;
        }
        usleep(200000); // every keep-alive read
        open = ResidentMb();
        all.clear();
        if (!Until([&] { return daemon->Connections() == 0; })) {
            state.SkipWithError("the connections did not all end");
            break;
        }
        usleep(200000);
        closed = ResidentMb();
    }
    state.counters["rest_mb"] = rest;
    state.counters["open_mb"] = open;
    state.counters["closed_mb"] = closed;
}

void PassArgs(benchmark::internal::Benchmark* b)
{
    for (int shape : {NONE_MEET, ALL_PAIR_OFF, MIXED}) {
        for (int joins : {100, 1000, 1024, 10000}) {
            b->Args({shape, joins});
        }
    }
}

} // namespace

BENCHMARK(BM_Pass)->Apply(PassArgs)->ArgNames({"shape", "joins"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Joins)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CancelDuringPasses)->Arg(1024)->Arg(10000)->UseManualTime()->MinTime(3.0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConnectionsRss)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
