// downloadsub_bench.cpp -- a DAREDAZUV's pass over a 20,000-line list: parsing the LIVE's list and
// the cache list and finding what differs (one in ten files changed), and the comparison alone
#include <benchmark/benchmark.h>

#include "system/downloadsub.h"

namespace {

constexpr int kLines = 20000;

std::string List(bool changed)
{
    std::string text;
    for (int i = 0; i < kLines; ++i) {
        const int size = 1000 + i + (changed && i % 10 == 0 ? 1 : 0);
        text += std::to_string(size) + " quiz/pack" + std::to_string(i / 100) + "/file" + std::to_string(i) + ".dat\n";
    }
    return text;
}

void BM_ParseAndCompare(benchmark::State& state)
{
    const std::string live = List(true);
    const std::string cache = List(false);
    for (auto _ : state) {
        const std::vector<DownloadEntry> todo =
            DownloadList_Differs(DownloadList_Parse(live), DownloadList_Parse(cache));
        benchmark::DoNotOptimize(todo.size());
    }
}

void BM_CompareOnly(benchmark::State& state)
{
    const std::vector<DownloadEntry> live = DownloadList_Parse(List(true));
    const std::vector<DownloadEntry> cache = DownloadList_Parse(List(false));
    for (auto _ : state) {
        benchmark::DoNotOptimize(DownloadList_Differs(live, cache).size());
    }
}

} // namespace

BENCHMARK(BM_ParseAndCompare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompareOnly)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
