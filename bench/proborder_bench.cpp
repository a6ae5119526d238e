// proborder_bench.cpp -- the pro-ranking panels' border choice and rank estimate over a whole weekly
// answer (400 sector counts, 32 border records), as the panels run it once per answer. The counter
// "frames" is the share of one 60 Hz frame an estimate takes.
#include <benchmark/benchmark.h>

#include "screens/titlematch/proborder.h"

namespace {

void BM_BorderAndRankEstimate(benchmark::State& state)
{
    int32_t counts[WEEKLY_SECTORS];
    for (int32_t i = 0; i < WEEKLY_SECTORS; ++i) {
        counts[i] = (i * 37) % 101;
    }
    WeeklySectorBorder borders[WEEKLY_BORDERS];
    for (int32_t i = 0; i < WEEKLY_BORDERS; ++i) {
        borders[i] = {i < 2 ? 1 : 2, i == 0 ? 1 : i == 1 ? 10 : (i % 8) * 5, 20000 - 600 * i};
    }
    const int32_t targets[4] = {5, 10, 30, 50};
    int32_t power = 0;
    for (auto _ : state) {
        const ProBorder b = ProBorder_Estimate(counts, borders, 1234, power, targets);
        benchmark::DoNotOptimize(b);
        power = (power + 97) % 20000;
    }
    state.counters["frames"] = benchmark::Counter(double(state.iterations()) / 60.0,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BorderAndRankEstimate);

} // namespace
BENCHMARK_MAIN();
