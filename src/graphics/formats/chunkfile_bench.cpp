// chunkfile_bench.cpp -- loading a model from a 1 MiB chunk file (image copy, relocation, walks, the
// object check, statistics, release and sweep) beside a plain copy of the same bytes; compare the two
// figures of one run
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "graphics/hyobjects.h"
#include "graphics/testkit/jcif_testing.h"
#include "graphicscore/testkit/model_testing.h"

namespace {

// A model of quads whose chunk file is about 1 MiB.
const JcifBytes& ModelFile()
{
    static const JcifBytes file = [] {
        jbtest::DrawModel m;
        const float white[4] = {1, 1, 1, 1};
        const int group = m.AddGroup(0x101);
        const int material = m.AddPlainMaterial();
        for (int i = 0; i < 2900; ++i) {
            const int q = m.AddQuad(float(i), 0, float(i) + 1, 1, white);
            m.AddEntry(group, 0, 0, material, q, q);
        }
        return JcifBuild({hytest::ObjectChunk(m.Build())}).bytes;
    }();
    return file;
}

void BM_LoadModel(benchmark::State& state)
{
    const JcifBytes& file = ModelFile();
    HyObjManagerCreate(nullptr);
    for (auto _ : state) {
        auto* model = new HyModel(file.data(), uint32_t(file.size()), 0);
        benchmark::DoNotOptimize(model->GetData());
        model->Release();
        HyObjSweep();
        HyObjSweep();
    }
    HyObjManagerDestroy();
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.size()));
}
BENCHMARK(BM_LoadModel);

void BM_CopyBytes(benchmark::State& state)
{
    const JcifBytes& file = ModelFile();
    for (auto _ : state) {
        std::vector<uint8_t> copy(file.size());
        std::memcpy(copy.data(), file.data(), file.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.size()));
}
BENCHMARK(BM_CopyBytes);

} // namespace

BENCHMARK_MAIN();
