// fontport_bench.cpp -- the port layer's memory routines side by side with the C library's,
// aligned and misaligned, 64 bytes and 64 KiB
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "font/base/fontport.h"

namespace {

// Arguments: size, misalignment of the destination (the source stays aligned).
void Args(benchmark::internal::Benchmark* b)
{
    for (int size : {64, 65536})
        for (int offset : {0, 3})
            b->Args({size, offset});
}

struct Buffers {
    explicit Buffers(const benchmark::State& s)
        : bytes(size_t(s.range(0)) * 2 + 64), src(bytes.data()), dst(bytes.data() + s.range(0) + 32 + s.range(1))
    {
    }
    std::vector<uint8_t> bytes;
    uint8_t* src;
    uint8_t* dst;
};

void MoveFontPort(benchmark::State& s)
{
    Buffers b(s);
    for (auto _ : s) {
        FontPortMemMove(b.src, b.dst, uint32_t(s.range(0)));
        benchmark::ClobberMemory();
    }
    s.SetBytesProcessed(int64_t(s.iterations()) * s.range(0));
}

void MoveLibC(benchmark::State& s)
{
    Buffers b(s);
    for (auto _ : s) {
        memmove(b.dst, b.src, size_t(s.range(0)));
        benchmark::ClobberMemory();
    }
    s.SetBytesProcessed(int64_t(s.iterations()) * s.range(0));
}

void SetFontPort(benchmark::State& s)
{
    Buffers b(s);
    for (auto _ : s) {
        FontPortMemSet(b.dst, 0x5A, uint32_t(s.range(0)));
        benchmark::ClobberMemory();
    }
    s.SetBytesProcessed(int64_t(s.iterations()) * s.range(0));
}

void SetLibC(benchmark::State& s)
{
    Buffers b(s);
    for (auto _ : s) {
        memset(b.dst, 0x5A, size_t(s.range(0)));
        benchmark::ClobberMemory();
    }
    s.SetBytesProcessed(int64_t(s.iterations()) * s.range(0));
}

BENCHMARK(MoveFontPort)->Apply(Args);
BENCHMARK(MoveLibC)->Apply(Args);
BENCHMARK(SetFontPort)->Apply(Args);
BENCHMARK(SetLibC)->Apply(Args);

} // namespace

BENCHMARK_MAIN();
