// stackscreen_bench.cpp -- CPU time of the count stacking screen at its busiest: four stacks ten
// levels high (120 stack sprites: frames, circles and crosses) and their 40 texts, the update and
// the draw queued into the layers and rendered; registered in render_bench beside BM_BusyFrame, so
// the ratio is what this screen costs against a busy frame of plain sprites and text. The
// allocations per frame are counted (there should be none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "game/game_testing.h"
#include "gameparam/gameparam.h"
#include "quiz/rules/internal/boards_testing.h"
#include "quiz/rules/tsumikasane.h"
#include "render/layers/drawlayer.h"
#include "render/render.h"
#include "testing/screenkit.h"

namespace {
std::atomic<long> g_allocs{0};
} // namespace

// The sanitizers keep their own allocator: there the count stays 0.
#if !defined(__SANITIZE_ADDRESS__)
void* operator new(size_t n)
{
    g_allocs++;
    void* p = malloc(n != 0 ? n : 1);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    return p;
}
void* operator new[](size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { free(p); }
void operator delete(void* p, size_t) noexcept { free(p); }
void operator delete[](void* p) noexcept { free(p); }
void operator delete[](void* p, size_t) noexcept { free(p); }
#endif

namespace {

struct BusyStacks {
    BusyStacks()
    {
        g_pGameParam = new GameParam();
        rulestest::LoadStackGroup(env);
        wztest::SetFrameDelta(1.0f);
        system = new CTsumikasaneSystem(env.Controller());
        system->SetQuestion(nullptr, 1, 1); // ten places
        for (int32_t m = 0; m < 4; m++) {
            system->SetSelectID(m, 0x3FF);
        }
        system->Judge();
        system->ShowStacks();
        for (int32_t level = 0; level < CTsumikasaneSystem::SLOTS; level++) {
            system->StackStep(level);
        }
        for (int32_t p = 0; p < 4; p++) {
            for (int32_t j = 0; j < CTsumikasaneSystem::SLOTS; j++) {
                system->m_sprMaru[p][j].SetVisible(1);
                system->m_sprBatu[p][j].SetVisible(1);
            }
        }
        system->SetDivider(1);
    }
    ~BusyStacks()
    {
        game.reset();
        delete g_pGameParam;
        g_pGameParam = nullptr;
    }
    wztest::ScreenEnv env;
    std::unique_ptr<gametest::ScopedGame> game = std::make_unique<gametest::ScopedGame>();
    CTsumikasaneSystem* system = nullptr;
};

void BM_StackScreenFrame(benchmark::State& state)
{
    BusyStacks b;
    long allocs = 0, updateAllocs = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const long before = g_allocs.load();
        b.system->Update();
        updateAllocs += g_allocs.load() - before;
        b.system->Draw();
        allocs += g_allocs.load() - before;
        DrawLayer_RenderAll(-1);
        DrawLayer_BeginFrame();
        frames++;
    }
    state.counters["allocs/frame"] = frames > 0 ? double(allocs) / double(frames) : 0.0;
    state.counters["update allocs/frame"] = frames > 0 ? double(updateAllocs) / double(frames) : 0.0;
}
BENCHMARK(BM_StackScreenFrame)->Unit(benchmark::kMillisecond);

} // namespace
