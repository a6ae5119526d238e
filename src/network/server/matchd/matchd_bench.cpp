// matchd_bench.cpp -- one matching pass over 1,000 waiting joins: none of them meet (every pair
// is compared and refused), or all of them pair off
#include <benchmark/benchmark.h>

#include "network/server/matchd/matchtable.h"

namespace {

constexpr int kJoins = 1000;

MatchJoin Join(int i, bool apart)
{
    MatchJoin j;
    j.conn = i;
    j.sendId = 1;
    j.arcade = 0x1000 + i / 200;
    j.cabinet = 1 + i % 200;
    j.userId = 1000 + i;
    j.memberNum = 2;
    j.league = apart ? i : 1;
    j.cond.crossleague = 0;
    j.vsNum = 4;
    j.vsSec = 1200;
    for (int s = 0; s < MATCH_STAGES; ++s) {
        j.timeout[s] = 10;
        j.humannum[s] = 2;
        j.range1[s] = j.range2[s] = 100;
    }
    return j;
}

void Pass(benchmark::State& state, bool apart)
{
    for (auto _ : state) {
        state.PauseTiming();
        CMatchTable table(1);
        for (int i = 0; i < kJoins; ++i) {
            table.AddJoin(Join(i, apart));
        }
        state.ResumeTiming();
        table.Pass(1000000);
        benchmark::DoNotOptimize(table.Outbox().size());
    }
}

void BM_PassNoneMeet(benchmark::State& state) { Pass(state, true); }
void BM_PassAllPairOff(benchmark::State& state) { Pass(state, false); }

} // namespace

BENCHMARK(BM_PassNoneMeet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PassAllPairOff)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
