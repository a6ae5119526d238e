// mtrandom_bench.cpp -- CMtRandom (one state word refreshed per draw) against std::mt19937
// (624 words refreshed at once) over the same seed and number of draws
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "app/misc/mtrandom.h"

namespace {

constexpr int kDraws = 4096;

void BM_CMtRandom(benchmark::State& state)
{
    CMtRandom mt;
    mt.Seed(5489);
    for (auto _ : state) {
        uint32_t acc = 0;
        for (int i = 0; i < kDraws; i++) {
            acc ^= mt.Next();
        }
        benchmark::DoNotOptimize(acc);
    }
    state.SetItemsProcessed(state.iterations() * kDraws);
}
BENCHMARK(BM_CMtRandom);

void BM_StdMt19937(benchmark::State& state)
{
    std::mt19937 mt(5489);
    for (auto _ : state) {
        uint32_t acc = 0;
        for (int i = 0; i < kDraws; i++) {
            acc ^= mt();
        }
        benchmark::DoNotOptimize(acc);
    }
    state.SetItemsProcessed(state.iterations() * kDraws);
}
BENCHMARK(BM_StdMt19937);

} // namespace

BENCHMARK_MAIN();
