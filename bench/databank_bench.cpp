// databank_bench.cpp -- loading a 32 MiB bank of texture chunks beside a memcpy of the same bytes, and
// path lookups per second. The load runs as in the program, its blocks from heaps over regions of
// their own (the bank file's buffer from the main heap, the deferred textures' copies from the
// texture heap), and as before with fresh blocks of the C heap for every load (the kernel maps and
// clears their pages anew each time).
#include <benchmark/benchmark.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/heap/vqheap.h"
#include "graphics/hytexunit.h"
#include "resource/databank.h"
#include "tools/databank/banktestkit.h"
#include "tools/dds/ddswriter.h"

namespace {

constexpr int kChunks = 32;
constexpr size_t kChunkBytes = 1 << 20; // a 512 x 512 BGRA image, less its 128-byte head

wzbank::TestBanks* Banks()
{
    static std::unique_ptr<wzbank::TestBanks> banks = [] {
        wzbank::Drive d;
        wzbank::Bank& big = d.AddBank("big", 0);
        for (int i = 0; i < kChunks; i++) {
            big.Add("big/TEX/t" + std::to_string(i), "HTEX", DdsWriteSolid(512, 512, {0xFF000000u | uint32_t(i)}));
        }
        const std::vector<uint8_t> tiny = DdsWriteSolid(1, 1, {0xFFFFFFFFu});
        wzbank::Bank& names = d.AddBank("names", 0);
        for (int i = 0; i < 4096; i++) {
            names.Add("names/TEX/name_" + std::to_string(i), "HTEX", tiny);
        }
        return std::make_unique<wzbank::TestBanks>(d);
    }();
    return banks.get();
}

// The program's heaps for the time of a benchmark: the main heap current, the texture system over a
// texture heap (deferred, so that textures queue without a GL context).
class ProgramHeaps {
public:
    ProgramHeaps()
        : m_mainArea(96u << 20), m_texArea(48u << 20),
          m_main(new VqHeap(m_mainArea.data(), uint32_t(m_mainArea.size()), 32)),
          m_tex(new VqHeap(m_texArea.data(), uint32_t(m_texArea.size()), 32))
    {
        m_old = VqHeapSetCurrent(m_main.get());
        TextureSystem(m_tex.get());
    }
    ~ProgramHeaps()
    {
        TextureSystem(nullptr);
        VqHeapSetCurrent(m_old);
    }

private:
    static void TextureSystem(VqHeap* heap)
    {
        HyTexSystemDestroy();
        HyTexSystemCreate(heap);
        HyTexSystemSetDeferred(1);
    }
    std::vector<uint8_t> m_mainArea, m_texArea;
    std::unique_ptr<VqHeap> m_main, m_tex;
    VqHeap* m_old = nullptr;
};

void LoadBank(benchmark::State& state)
{
    for (auto _ : state) {
        DataBankMgr_ReqLoad("big", 0, 0);
        DataBankMgr_Flush();
        state.PauseTiming();
        DataBankMgr_ReqFree("big", 1);
        wzbank::TestBanks::Sweep();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kChunks * int64_t(kChunkBytes));
}

void BM_LoadBank32MiB(benchmark::State& state)
{
    Banks();
    const ProgramHeaps heaps;
    LoadBank(state);
}
BENCHMARK(BM_LoadBank32MiB)->Unit(benchmark::kMillisecond);

void BM_LoadBank32MiBFreshBlocks(benchmark::State& state)
{
    Banks();
    LoadBank(state);
}
BENCHMARK(BM_LoadBank32MiBFreshBlocks)->Unit(benchmark::kMillisecond);

void BM_Memcpy32MiB(benchmark::State& state)
{
    std::vector<uint8_t> src(kChunks * kChunkBytes, 1), dst(kChunks * kChunkBytes);
    for (auto _ : state) {
        memcpy(dst.data(), src.data(), src.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(src.size()));
}
BENCHMARK(BM_Memcpy32MiB)->Unit(benchmark::kMillisecond);

void BM_PathLookup(benchmark::State& state)
{
    Banks();
    DataBankMgr_ReqLoad("names", 0, 0);
    DataBankMgr_Flush();
    std::vector<std::string> paths;
    for (int i = 0; i < 4096; i++) {
        std::string p = "names/TEX/name_" + std::to_string(i);
        if (i % 2) {
            for (char& c : p) {
                c = char(toupper(c));
            }
        }
        paths.push_back(p);
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DataBankMgr_GetTex(paths[i++ & 4095].c_str()));
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_PathLookup);

} // namespace

BENCHMARK_MAIN();
