// fetcher_bench.cpp -- throughput of a 100 MiB delivery over loopback: the fetcher's download steps
// and merge, side by side with curl fetching the same split files
#include <benchmark/benchmark.h>

#include <filesystem>

#include "fetcher/fetcher_log.h"
#include "fetcher/fetcher_request.h"
#include "fetcher/fetcher_split.h"
#include "fetcher/fetcher_status.h"
#include "fetcher/testkit/delivery_testing.h"
#include "fetcher/testkit/fetcher_testing.h"
#include "host/runner.h"
#include "testing/http_server.h"

namespace {

using fetchertest::Delivery;

// 104857600 bytes in splits of 1048576 bytes make 100 split files.
constexpr size_t kTotal = 100u << 20;
constexpr size_t kSplit = 1u << 20;

struct Setup {
    fetchertest::FetcherRoot root;
    wztest::TestHttpServer server;
    Delivery delivery;
    Setup()
    {
        Fetcher_SetLogMode(FETCHER_LOG_NONE);
        delivery.partitions = {{"big.bin", Delivery::Pattern(kTotal, 5), kSplit}};
        delivery.Publish(server);
    }
};

// Built on first use and never deleted, so the pattern is made and published once and every
// iteration of both benchmarks fetches the same files.
Setup& Shared()
{
    static Setup* s = new Setup();
    return *s;
}

void BM_FetcherDownloadAndMerge(benchmark::State& state)
{
    Setup& s = Shared();
    for (auto _ : state) {
        state.PauseTiming();
        // Splits left by the previous iteration could be taken as already fetched, so the folder
        // is emptied while the clock is paused.
        Fetcher_EmptyDir("/var/skiff/work/");
        CFetcherConfig config;
        config.Load("/etc/skiffd.conf");
        Fetcher_SetLogMode(FETCHER_LOG_NONE);
        config.boardSerial = "BENCH";
        config.instructionUrl = s.server.Url("/request.txt");
        std::unique_ptr<CDownloadRequestInfo> r;
        CFetcherStatus status;
        // The cursor is kept outside the config, request and status objects, which are new in each
        // iteration, so it has to be set back separately.
        Fetcher_SetDownloadCursor(0);
        state.ResumeTiming();
        if (Fetcher_GetDownloadRequest(&config, &r) != 0 || Fetcher_SetupDownload(&config, r.get(), &status) != 0) {
            state.SkipWithError("setup failed");
            break;
        }
        // Each call does a part of the work and answers 0 while it wants to be called again.
        while (Fetcher_DownloadParts(&config, r.get(), &status) == 0) {
        }
        // Arg 0: the download steps alone, as curl does; arg 1: with the merge (which pauses 10 ms
        // after each split file by design).
        if (state.range(0) == 1 && Fetcher_MergeParts(&config, r.get(), &status) != 0) {
            state.SkipWithError("merge failed");
            break;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kTotal));
}

// One curl process gets all the URL and output pairs, so its start-up is paid once per iteration
// and it can reuse its connection.
void BM_CurlSameSplitFiles(benchmark::State& state)
{
    Setup& s = Shared();
    std::string dir = s.root.Host("/var/skiff/curl");
    for (auto _ : state) {
        state.PauseTiming();
        // Done while paused, so clearing the old files is not counted.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::vector<std::string> argv = {"curl", "-s", "-f"};
        for (int k = 0; k < s.delivery.partitions[0].SplitCount(); ++k) {
            argv.push_back(s.server.Url("/dl/" + s.delivery.SplitName(1, k)));
            argv.push_back("-o");
            argv.push_back(dir + "/" + s.delivery.SplitName(1, k));
        }
        state.ResumeTiming();
        if (Cmd_Run(argv) != 0) {
            state.SkipWithError("curl failed");
            break;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kTotal));
}

// Real time is measured because the work is largely waiting on sockets and, for curl, happens in
// another process, which this process's CPU time would miss.
BENCHMARK(BM_FetcherDownloadAndMerge)->Arg(0)->Arg(1)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CurlSameSplitFiles)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
