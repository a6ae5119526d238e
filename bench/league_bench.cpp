// league_bench.cpp -- CPU time of a full league's table work on one cabinet: the CPU VS decided
// (one per round, each on the league's own stream swapped in and out) and the party's league
// blocks merged (one per round and other cabinet)
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "game/cgame.h"
#include "game/game_testing.h"
#include "game/leaguetable.h"

namespace {

// Entrant 0 against three CPU entrants: every round's other VS is a CPU VS.
void BM_LeagueSimulateCpuVs(benchmark::State& state)
{
    gametest::ScopedGame game;
    for (int32_t s = 1; s < 4; ++s) {
        game->m_Seat[s].m_iPlayerType = PLAYERTYPE_CPU;
    }
    for (auto _ : state) {
        CLeagueTable t;
        t.Init(0, 0x5EEDull);
        for (int32_t round = 0; round < LEAGUE_ROUNDS; ++round) {
            t.StartRound(round);
            t.SetOwnResult(10, 0); // decides the round's CPU VS
        }
        benchmark::DoNotOptimize(t.GetSeed());
    }
}
BENCHMARK(BM_LeagueSimulateCpuVs);

// Three rounds of blocks from three other cabinets, each block with every record a status later.
void BM_LeagueMergeVsBlock(benchmark::State& state)
{
    std::vector<std::vector<uint8_t>> blocks;
    for (int32_t status = 0; status < 3 * 3; ++status) {
        CLeagueVs vs[LEAGUE_VS_NUM];
        for (int32_t i = 0; i < LEAGUE_VS_NUM; ++i) {
            vs[i].Init(i);
            vs[i].Status = status / 3 < 2 ? 1 : 2;
            vs[i].Score0 = 10 * i;
            vs[i].Time0 = 2000 + status;
        }
        blocks.emplace_back(reinterpret_cast<const uint8_t*>(vs), reinterpret_cast<const uint8_t*>(vs) + sizeof vs);
    }
    for (auto _ : state) {
        CLeagueTable t;
        t.Init(0, 0);
        for (const auto& b : blocks) {
            t.MergeVsBlock(b.data(), int32_t(b.size()));
        }
        benchmark::DoNotOptimize(t.GetVs(5).Status);
    }
}
BENCHMARK(BM_LeagueMergeVsBlock);

} // namespace

BENCHMARK_MAIN();
