// heap_bench.cpp -- the framework heap against glibc malloc/free, side by side
//
// Two mixes:
// - slots: small blocks (16-256 bytes, 4 in 5) and large ones (4-64 KiB) over 512 live slots;
//   each step frees the slot it lands on, or fills it when it is empty.
// - game (argument L): L long-lived blocks (80 % 16-256 bytes, 19 % up to 4 KiB, 1 % up to
//   64 KiB); every frame replaces 1 % of them at random positions and allocates and releases 300
//   frame-temporary blocks of 16-512 bytes. One iteration is one frame; the figure per operation
//   should not grow with L.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <vector>

#include "framework/heap/vqheap.h"
#include "framework/heap/vqheap_index.h"

namespace {

struct Lcg {
    uint32_t x;
    uint32_t Next() { return x = x * 1103515245u + 12345u, x >> 8; }
    uint32_t Range(uint32_t lo, uint32_t hi) { return lo + Next() % (hi - lo + 1); }
};

void Touch(void* p) { static_cast<volatile uint8_t*>(p)[0] = 1; }

// ---- slots mix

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
        Lcg r{12345};
        for (uint32_t i = 0; i < kSteps; ++i) {
            const uint32_t slot = r.Next() % kSlots;
            const uint32_t size = r.Next() % 5 != 0 ? 16 + r.Next() % 241 : 4096 + r.Next() % (60 * 1024);
            s.push_back({slot, size});
        }
        return s;
    }();
    return steps;
}

template <typename Alloc, typename Free>
void RunSequence(benchmark::State& state, Alloc alloc, Free free)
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
                Touch(p);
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

// ---- game mix

constexpr uint32_t kFrames = 128; // frames of the recorded sequence, replayed in a cycle
constexpr uint32_t kTemps = 300;

struct GameMix {
    std::vector<uint32_t> initial; // L sizes
    std::vector<Step> replace;     // kFrames * L / 100 replacements
    std::vector<uint32_t> temps;   // kFrames * kTemps sizes
    uint32_t perFrame;             // replacements per frame
};

uint32_t LongLivedSize(Lcg& r)
{
    const uint32_t pick = r.Next() % 100;
    if (pick < 80) {
        return r.Range(16, 256);
    }
    return pick < 99 ? r.Range(257, 4096) : r.Range(4097, 64 * 1024);
}

const GameMix& Mix(uint32_t live)
{
    static std::map<uint32_t, GameMix> mixes;
    GameMix& m = mixes[live];
    if (m.initial.empty()) {
        Lcg r{live};
        m.perFrame = live / 100;
        for (uint32_t i = 0; i < live; ++i) {
            m.initial.push_back(LongLivedSize(r));
        }
        for (uint32_t i = 0; i < kFrames * m.perFrame; ++i) {
            const uint32_t slot = r.Next() % live;
            m.replace.push_back({slot, LongLivedSize(r)});
        }
        for (uint32_t i = 0; i < kFrames * kTemps; ++i) {
            m.temps.push_back(r.Range(16, 512));
        }
    }
    return m;
}

template <typename Alloc, typename Free>
void RunGame(benchmark::State& state, Alloc alloc, Free free)
{
    const GameMix& mix = Mix(uint32_t(state.range(0)));
    std::vector<void*> live;
    for (uint32_t size : mix.initial) {
        live.push_back(alloc(size));
        if (live.back() == nullptr) {
            state.SkipWithError("out of memory");
            return;
        }
    }
    void* temps[kTemps];
    uint32_t frame = 0;
    for (auto _ : state) {
        const Step* rep = &mix.replace[frame * mix.perFrame];
        for (uint32_t i = 0; i < mix.perFrame; ++i) {
            void*& p = live[rep[i].slot];
            free(p);
            p = alloc(rep[i].size);
            Touch(p);
        }
        const uint32_t* sizes = &mix.temps[frame * kTemps];
        for (uint32_t i = 0; i < kTemps; ++i) {
            temps[i] = alloc(sizes[i]);
            Touch(temps[i]);
        }
        for (void* p : temps) {
            free(p);
        }
        frame = (frame + 1) % kFrames;
    }
    for (void* p : live) {
        free(p);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 2 * (mix.perFrame + kTemps));
}

// The main heap's size and alignment.
alignas(64) uint8_t g_area[192 << 20];

struct CurrentHeap {
    VqHeap heap{g_area, sizeof(g_area), 64};
    CurrentHeap() { VqHeapSetCurrent(&heap); }
    ~CurrentHeap() { VqHeapSetCurrent(nullptr); }
};

void* HeapAlloc(uint32_t n) { return VqHeapAlloc(n); }
void HeapFree(void* p) { VqHeapFree(p); }
void* LibcAlloc(uint32_t n) { return malloc(n); }
void LibcFree(void* p) { free(p); }

void BM_VqHeap(benchmark::State& state)
{
    CurrentHeap current;
    RunSequence(state, HeapAlloc, HeapFree);
}

void BM_VqHeapMallocFallback(benchmark::State& state)
{
    VqHeapSetCurrent(nullptr);
    RunSequence(state, HeapAlloc, HeapFree);
}

void BM_GlibcMalloc(benchmark::State& state) { RunSequence(state, LibcAlloc, LibcFree); }

void BM_GameVqHeap(benchmark::State& state)
{
    CurrentHeap current;
    RunGame(state, HeapAlloc, HeapFree);
}

void BM_GameVqHeapNoIndex(benchmark::State& state)
{
    VqHeapUseFreeIndex(false);
    CurrentHeap current;
    VqHeapUseFreeIndex(true);
    RunGame(state, HeapAlloc, HeapFree);
}
BENCHMARK(BM_GameVqHeapNoIndex)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_GameVqHeapMallocFallback(benchmark::State& state)
{
    VqHeapSetCurrent(nullptr);
    RunGame(state, HeapAlloc, HeapFree);
}

void BM_GameGlibcMalloc(benchmark::State& state) { RunGame(state, LibcAlloc, LibcFree); }

} // namespace

BENCHMARK(BM_VqHeap);
BENCHMARK(BM_VqHeapMallocFallback);
BENCHMARK(BM_GlibcMalloc);
BENCHMARK(BM_GameVqHeap)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_GameVqHeapMallocFallback)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_GameGlibcMalloc)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK_MAIN();
