// drawlist_bench.cpp -- sorting 4096 queued records beside std::sort of the same depth keys, and
// queuing 1000 immediate primitives (open, format, one quad, close); compare the figures of one run
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "graphics/hydrawlist.h"
#include "graphics/hyenv.h"
#include "graphics/hyframe.h"
#include "graphics/hyprim.h"
#include "graphics/hyprimnode.h"

namespace {

constexpr int kItems = 4096;

// Nodes at random view depths in front of the camera and behind it, with a few priorities.
struct Nodes {
    // Two matrices for each node: node 3 points at matrices[6], and its depth goes into
    // matrices[7].
    Nodes() : matrices(size_t(2 * kItems)), nodes(size_t(kItems))
    {
        // The fixed seed gives both sorting benchmarks the same depths, though each builds its own
        // Nodes.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> depth(-50.0f, 500.0f);
        for (int i = 0; i < kItems; i++) {
            jbIdentityMatrix(&matrices[size_t(2 * i)]);
            jbIdentityMatrix(&matrices[size_t(2 * i + 1)]);
            // Negated, as the view looks down negative z: depth 500 is stored as -500, and depth
            // -50 lies behind the camera at 50.
            matrices[size_t(2 * i + 1)].m[14] = -depth(random);
            nodes[size_t(i)].m_pMatrices = &matrices[size_t(2 * i)];
            nodes[size_t(i)].m_priority = 120 + i % 16;
        }
    }
    // The nodes hold pointers into this vector, so it must not be resized, nor the struct copied,
    // once built.
    std::vector<jbMatrix> matrices;
    std::vector<HyPrimNode> nodes;
};

void BM_DrawListSort(benchmark::State& state)
{
    static Nodes n;
    HyDrawList list(kItems);
    for (auto _ : state) {
        for (HyPrimNode& node : n.nodes) {
            list.PushEntry(&node, 7, 2, node.m_priority);
        }
        // Called directly, since Sort returns without sorting when the camera is null. The time
        // covers computing the keys and both stable sorts, as well as the pushes above.
        list.SortForEnv(nullptr);
        benchmark::DoNotOptimize(list.GetCount());
        // Without this the list would stay at its capacity and refuse the next round's pushes.
        list.Clear();
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_DrawListSort);

// The same depths as keys, sorted by the standard library.
void BM_StdSortSameKeys(benchmark::State& state)
{
    static Nodes n;
    std::vector<uint64_t> keys(static_cast<size_t>(kItems));
    for (auto _ : state) {
        // Refilled every round, or later rounds would time the sorting of sorted keys.
        for (int i = 0; i < kItems; i++) {
            const HyPrimNode& node = n.nodes[size_t(i)];
            // Same layout as the list's keyHi and keyLo joined: the priority sits above a 40-bit
            // depth key. Priority 120 (0x78) at depth 2 gives 0x78BFFFFFF000.
            keys[size_t(i)] =
                uint64_t(uint32_t(node.m_priority)) << 40 | HyDrawList_DepthKey(-node.DrawMatrix()->m[14]);
        }
        std::sort(keys.begin(), keys.end());
        benchmark::DoNotOptimize(keys.data());
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_StdSortSameKeys);

void BM_Queue1000Primitives(benchmark::State& state)
{
    static std::vector<unsigned char> frame(4u << 20), stream(1u << 20);
    HyFrameSetup(frame.data(), uint32_t(frame.size()));
    HyStreamSetup(stream.data(), uint32_t(stream.size()));
    HyEnv env(1024);
    HySetCurrentEnv(&env);
    jbMatrix identity;
    jbIdentityMatrix(&identity);
    const HyPrimVertexEx quad[4] = {
        {0, 0, -1, 0xFFFFFFFFu}, {8, 0, -1, 0xFFFFFFFFu}, {0, 8, -1, 0xFFFFFFFFu}, {8, 8, -1, 0xFFFFFFFFu}};
    for (auto _ : state) {
        for (int i = 0; i < 1000; i++) {
            HyPrimBegin();
            HyPrimSetFormat(4, 1);
            HyPrimAddVerticesEx(quad, 4, 4, &identity);
            HyPrimEnd();
        }
        benchmark::DoNotOptimize(env.GetPrimitiveCount());
        env.EndFrame();
        HyFrameReset();
        HyStreamReset();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    // The environment is a local, so it must stop being current before it goes out of scope.
    HySetCurrentEnv(nullptr);
    HyFrameSetup(nullptr, 0);
    HyStreamSetup(nullptr, 0);
}
BENCHMARK(BM_Queue1000Primitives);

} // namespace

BENCHMARK_MAIN();
