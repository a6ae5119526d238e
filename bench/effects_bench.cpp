// effects_bench.cpp -- one frame (update, draw pass, the node's queue) of effect modules on a quad
// node: a quad emitter keeping 1,000 particles alive with a size curve, texture cells and the
// table-aligned angle, side by side with the same pool without them and with 100 particles; a
// camera-facing trail of 64 points on the time spline, side by side with one of 16
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "anim/modules/testing/moduleharness.h"

namespace {

using H = AnimModuleHarness;

// Word i of the quad emitter's 66-word block.
AnimModuleDesc QuadEmitter(int32_t particles, bool features)
{
    H::Block<66, 1> b;
    b.I(0, 0);     // facing the camera
    b.F(13, 5.0f); // sphere radius
    b.F(17, 1.0f).F(18, 3.0f).F(19, 1.0f).F(20, 3.0f);
    b.I(22, features ? 1 : 0);            // size curve
    b.I(25, 3).I(26, 5).I(27, particles); // colour keys x node colour, draw mode, pool
    b.F(28, 1.0e6f).I(29, particles);     // all at the first update
    b.I(34, features ? 3 : 0);            // the table-aligned angle
    b.F(36, -1.0f).F(37, 1.0f).F(38, -1.0f).F(39, 1.0f);
    b.F(51, 1.0e9f);           // living for ever
    b.I(55, features ? 1 : 0); // texture cells
    b.F(58, 2.0f).I(59, 1).I(60, 4).I(61, 2).I(63, 7);
    AnimModuleDesc m = b.Module(101);
    const std::vector<AnimWord> size = {4.0f, 1.0f, 2.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    H::AddList(&m, 23, {size, size, size});
    H::AddList(&m, 53, {{10.0f, 1.0f, 0.5f, 0.5f, 1.0f}, {10.0f, 0.5f, 1.0f, 0.5f, 0.5f}});
    return m;
}

void BM_QuadEmitterFrame(benchmark::State& state)
{
    const auto particles = static_cast<int32_t>(state.range(0));
    H h;
    if (!h.Load({QuadEmitter(particles, state.range(1) != 0)}, 1)) {
        state.SkipWithError("the emitter did not load");
        return;
    }
    h.Frame();
    for (auto _ : state) {
        h.Frame();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * particles);
}

// A camera-facing trail of `points` history points and as many segments, on the time spline,
// tapering from 4 to 1, its node moving on a circle.
void BM_CameraTrailFrame(benchmark::State& state)
{
    const auto points = static_cast<int32_t>(state.range(0));
    H::Block<28, 1> b;
    b.F(2, -1.0f).F(3, 10.0f).I(4, points - 1).I(5, points).I(8, 4).I(9, -1);
    b.F(10, 4.0f).F(11, 1.0f);
    b.F(17, 1.0f).F(18, 1.0f).F(19, 1.0f).F(20, 1.0f).I(27, 1);
    H h;
    if (!h.Load({b.Module(122)}, 1)) {
        state.SkipWithError("the trail did not load");
        return;
    }
    int frame = 0;
    auto move = [&] {
        h.parent.m[12] = 100.0f * std::cos(0.05f * static_cast<float>(frame));
        h.parent.m[13] = 100.0f * std::sin(0.05f * static_cast<float>(frame));
        ++frame;
    };
    for (int i = 0; i < points + 2; ++i) {
        move();
        h.Frame();
    }
    for (auto _ : state) {
        move();
        h.Frame();
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}

} // namespace

BENCHMARK(BM_QuadEmitterFrame)
    ->ArgNames({"particles", "features"})
    ->Args({1000, 1})
    ->Args({1000, 0})
    ->Args({100, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CameraTrailFrame)->ArgNames({"points"})->Arg(64)->Arg(16)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
