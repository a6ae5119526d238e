// animfamily_bench.cpp -- update and draw passes of node instances each running a translation key
// sequence and a 32-sample ribbon on a quad, 20 against 200 instances side by side (the cost per
// instance should not grow with the count), and the same instances with the key sequence alone
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "anim/modules/testing/moduleharness.h"

namespace {

using H = AnimModuleHarness;

void AddEntry(AnimModuleDesc* m, uint32_t word, std::vector<AnimWord> fields)
{
    AnimParamRefDesc ref;
    ref.word = word;
    ref.list = false;
    ref.keys.resize(1);
    for (const AnimWord& w : fields) {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(&w.bits);
        ref.keys[0].insert(ref.keys[0].end(), p, p + 4);
    }
    m->refs.push_back(ref);
}

AnimModuleDesc Keys()
{
    AnimModuleDesc m = H::Module(8, {0, 0});
    H::AddList(
        &m, 0,
        {{10.0f, 0.0f, 0.0f, 1, 20.0f, 1.0f, 0, 1, 0, 1, -1}, {0.0f, 10.0f, 0.0f, 2, 20.0f, 2.0f, 1, 2, 0, 1, -1}});
    return m;
}

AnimModuleDesc Ribbon()
{
    AnimModuleDesc m = H::Module(600, {31, 0, 4, 1.0f, 3, 0, 0, 0, 0, 0, 0, 0, 0});
    AddEntry(&m, 6, {2.0f, 0.5f});
    for (uint32_t w : {7u, 8u, 9u}) {
        AddEntry(&m, w, {0.5f, 0.5f, 0.0f, 1.0f, 0.1f, 0.5f, 0.2f, 0.5f, 0.0f, 1.0f, 0.0f});
    }
    AddEntry(&m, 10, {3.0f, 5.0f});
    AddEntry(&m, 11, {4, 4});
    std::vector<std::vector<AnimWord>> points;
    for (int i = 0; i < 4; ++i) {
        const float t = static_cast<float>(i) / 3.0f;
        points.push_back({t, 0, 0, 30.0f * t - 15.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
    }
    H::AddList(&m, 12, points);
    return m;
}

// One node with `instances` pairs of modules stands for that many instances of one node each.
void BM_FamilyFrame(benchmark::State& state)
{
    const int instances = static_cast<int>(state.range(0));
    const bool ribbon = state.range(1) != 0;
    H h(64u << 20);
    std::vector<AnimModuleDesc> chain;
    for (int i = 0; i < instances; ++i) {
        chain.push_back(Keys());
        if (ribbon) {
            chain.push_back(Ribbon());
        }
    }
    if (!h.Load(chain, 1)) {
        state.SkipWithError("load failed");
        return;
    }
    h.Frame();
    for (auto _ : state) {
        h.Frame();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * instances);
}

BENCHMARK(BM_FamilyFrame)->Args({20, 1})->Args({200, 1})->Args({200, 0});

} // namespace

BENCHMARK_MAIN();
