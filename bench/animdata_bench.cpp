// animdata_bench.cpp -- the fix-up of a 4 MiB scene data block with about 200,000 relocations,
// side by side with a plain copy of the block (each fix-up runs on a fresh copy)
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "anim/scene/animdata.h"
#include "anim/scene/pof0.h"
#include "tools/anim/animwriter.h"

namespace {

constexpr uint32_t kBlockBytes = 4u << 20;

// 1000 nodes, each listing 197 resource numbers: 200,004 offset words in all.
const AnimBytes& Image()
{
    static const AnimBytes image = [] {
        std::vector<AnimNodeDesc> nodes;
        for (int32_t i = 0; i < 1000; ++i) {
            AnimNodeDesc n = AnimDesc_Node(i, 8, {});
            n.resources[0].assign(197, i);
            nodes.push_back(n);
        }
        AnimDataDesc d;
        d.scenes = {AnimDesc_Scene(0.0f, -1.0f, {AnimDesc_Layer(1, 1, nodes)})};
        const uint32_t used = static_cast<uint32_t>(AnimScene_Build(d).size());
        d.padding = kBlockBytes - used; // the relocation list then ends just past 4 MiB
        return AnimScene_Build(d);
    }();
    return image;
}

void BM_CopyBlock(benchmark::State& state)
{
    const AnimBytes& src = Image();
    auto* block = static_cast<uint8_t*>(malloc(src.size()));
    for (auto _ : state) {
        memcpy(block, src.data(), src.size());
        benchmark::DoNotOptimize(block);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(src.size()));
    free(block);
}

void BM_CopyAndFixup(benchmark::State& state)
{
    const AnimBytes& src = Image();
    auto* block = static_cast<uint8_t*>(malloc(src.size()));
    for (auto _ : state) {
        memcpy(block, src.data(), src.size());
        if (AnimData_Fixup(block, static_cast<uint32_t>(src.size())) == nullptr) {
            state.SkipWithError("refused");
            break;
        }
        Anim_ForgetFixed(block);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(src.size()));
    free(block);
}

} // namespace

BENCHMARK(BM_CopyBlock)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyAndFixup)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
