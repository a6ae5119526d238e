// playlog_bench.cpp -- CPlayLog::Send of a full 64 KiB log (the frame it stalls at game over), beside
// a log of one rated record; without a network manager the texts are packed but not written
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

#include "game/playlog.h"

namespace {

void Fill(CPlayLog& log, bool full)
{
    log.Begin(1001, 2002, 3003);
    log.AddRecordLL(49, 1, 2, 3, 4);
    const std::string f(61, 'x');
    while (full && log.AddRecord(301, f.c_str(), f.c_str(), f.c_str(), f.c_str()) == 1) {
    }
}

void Send(benchmark::State& state, bool full)
{
    auto log = std::make_unique<CPlayLog>();
    for (auto _ : state) {
        state.PauseTiming();
        Fill(*log, full);
        state.ResumeTiming();
        benchmark::DoNotOptimize(log->Send());
    }
    state.counters["bytes"] = full ? 65500 : 20;
}

void BM_PlayLogSendFull(benchmark::State& state) { Send(state, true); }
void BM_PlayLogSendOneRecord(benchmark::State& state) { Send(state, false); }

BENCHMARK(BM_PlayLogSendFull)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayLogSendOneRecord)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
