// heap_bench.cpp -- the framework heap against glibc malloc/free on one allocate/free sequence
//
// The sequence mixes small blocks (16-256 bytes, 4 in 5) and large ones (4-64 KiB) over 512 live
// slots: each step frees the slot it lands on, or fills it when it is empty.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "framework/heap/vqheap.h"

namespace
{

constexpr uint32_t kSlots = 512;
constexpr uint32_t kSteps = 20000;

struct Step {
    uint32_t slot;
    uint32_t size;
};

const std::vector<Step>& Sequence()
{
    static const std::vector<Step> steps = [] {
        std::vector<Step> s;
        uint32_t x = 12345;
        auto next = [&x] { return x = x * 1103515245u + 12345u, x >> 8; };
        for (uint32_t i = 0; i < kSteps; ++i) {
            const uint32_t slot = next() % kSlots;
            const uint32_t size = next() % 5 != 0 ? 16 + next() % 241 : 4096 + next() % (60 * 1024);
            s.push_back({slot, size});
        }
        return s;
    }();
    return steps;
}

template <typename Alloc, typename Free> void RunSequence(benchmark::State& state, Alloc alloc, Free free)
{
    const std::vector<Step>& steps = Sequence();
    std::vector<void*> live(kSlots, nullptr);
    for (auto _ : state) {
        for (const Step& s : steps) {
            void*& p = live[s.slot];
            if (p) {
                free(p);
                p = nullptr;
            } else {
                p = alloc(s.size);
                static_cast<uint8_t*>(p)[0] = 1;
            }
        }
        for (void*& p : live) {
            if (p) {
                free(p);
                p = nullptr;
            }
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kSteps);
}

alignas(64) uint8_t g_area[32 << 20];

void BM_VqHeap(benchmark::State& state)
{
    VqHeap heap(g_area, sizeof(g_area), 64);
    VqHeapSetCurrent(&heap);
    RunSequence(
        state, [](uint32_t n) { return VqHeapAlloc(n); }, [](void* p) { VqHeapFree(p); });
    VqHeapSetCurrent(nullptr);
}

void BM_VqHeapMallocFallback(benchmark::State& state)
{
    VqHeapSetCurrent(nullptr);
    RunSequence(
        state, [](uint32_t n) { return VqHeapAlloc(n); }, [](void* p) { VqHeapFree(p); });
}

void BM_GlibcMalloc(benchmark::State& state)
{
    RunSequence(
        state, [](uint32_t n) { return malloc(n); }, [](void* p) { free(p); });
}

} // namespace

BENCHMARK(BM_VqHeap);
BENCHMARK(BM_VqHeapMallocFallback);
BENCHMARK(BM_GlibcMalloc);
BENCHMARK_MAIN();
