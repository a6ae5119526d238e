// packverify_bench.cpp -- CPackFile::Verify of a 64 MiB archive (from the file, in 128 KiB blocks)
// beside zlib's adler32 over the same bytes in memory
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/sysroot.h"
#include "quizdata/packfile.h"
#include "quizpackwriter.h"

namespace {

// Times a pack file's check from disk against a plain checksum of the same bytes in memory. Both
// benchmarks share one archive, built on the first Get() before either timed loop starts and
// removed from disk at exit.
constexpr size_t kSize = size_t(64) << 20;

struct Archive {
    std::vector<uint8_t> bytes;
    std::string path = "/tmp/wz_packverify_bench.dat";
    Archive()
    {
        std::vector<uint8_t> body(kSize - 64);
        uint32_t x = 12345;
        for (uint8_t& b : body) {
            // Unsigned overflow wraps modulo 2^32, so each run gets the same bytes: the first x is
            // 3554416254, whose top byte is 211.
            x = x * 1103515245u + 12345u;
            b = uint8_t(x >> 24);
        }
        QuizPack::PackWriter w;
        w.AddStored(body);
        bytes = w.Build();
        QuizPack::WriteFile(path, bytes);
        SysRoot_Set("/");
    }
    ~Archive() { remove(path.c_str()); }
};

Archive& Get()
{
    static Archive a;
    return a;
}

void BM_PackVerify(benchmark::State& state)
{
    Archive& a = Get();
    for (auto _ : state) {
        // A new object each pass puts the open inside the measured time too.
        CPackFile f;
        f.OpenRead(a.path.c_str());
        benchmark::DoNotOptimize(f.Verify());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(a.bytes.size()));
}
BENCHMARK(BM_PackVerify)->Unit(benchmark::kMillisecond);

void BM_ZlibAdler32(benchmark::State& state)
{
    Archive& a = Get();
    for (auto _ : state) {
        // 1 is Adler-32's starting value; the first 16 bytes are left out of the sum.
        benchmark::DoNotOptimize(adler32(1, a.bytes.data() + 16, uInt(a.bytes.size() - 16)));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(a.bytes.size()));
}
BENCHMARK(BM_ZlibAdler32)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
