// tree_bench.cpp -- building and reading long child lists: N tasks appended under one parent, and
// every child of a property node read by index, side by side with a walk of the sibling links.
// The time per child should not grow with N.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "framework/prop/pnprop.h"
#include "framework/task/pntask.h"

namespace {

void BM_TaskAppendChildren(benchmark::State& state)
{
    const int64_t n = state.range(0);
    for (auto _ : state) {
        auto system = std::make_unique<PnTaskSystem>();
        auto* parent = new PnTask(system.get());
        for (int64_t i = 0; i < n; ++i) {
            new PnTask(parent);
        }
        state.PauseTiming();
        system.reset(); // deletes the tree
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

std::unique_ptr<PnPropTree> Children(int64_t n)
{
    auto tree = std::make_unique<PnPropTree>();
    for (int64_t i = 0; i < n; ++i) {
        tree->AddChild()->SetKind(PNPROP_VALUE);
    }
    return tree;
}

void BM_PropChildByIndex(benchmark::State& state)
{
    const int32_t n = int32_t(state.range(0));
    auto tree = Children(n);
    for (auto _ : state) {
        int32_t kinds = 0;
        for (int32_t i = 0; i < n; ++i) {
            kinds += tree->GetChild(i)->GetKind();
        }
        benchmark::DoNotOptimize(kinds);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_PropSiblingWalk(benchmark::State& state)
{
    const int32_t n = int32_t(state.range(0));
    auto tree = Children(n);
    for (auto _ : state) {
        int32_t kinds = 0;
        for (const PnPropNode* c = tree->GetFirstChild(); c; c = c->GetNext()) {
            kinds += c->GetKind();
        }
        benchmark::DoNotOptimize(kinds);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

} // namespace

BENCHMARK(BM_TaskAppendChildren)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PropChildByIndex)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PropSiblingWalk)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
