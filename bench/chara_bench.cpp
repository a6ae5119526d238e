// chara_bench.cpp -- the character manager: one frame's update of four avatars in the wait motion
// (motion, skinning of the five parts, the mouth) beside one avatar's, and one avatar's load from
// the costume folder, cold (the files read and built) beside warm (found in the caches)
#include <benchmark/benchmark.h>

#include "displays/chara/chara.h"
#include "displays/chara/chara_testing.h"
#include "resource/databank.h"
#include "resource/rescache.h"

namespace {

struct Seats {
    explicit Seats(int32_t seats)
    {
        chratest::Avatars::WriteAll(chratest::Default(0));
        avatars.Manager();
        for (int32_t s = 0; s < seats; s++) {
            ChrMgr_SetCharacter(s, nullptr);
            avatars.StepUntilReady(s); // the banks are in by then
            ChrMgr_SetMotion(s, DataBankMgr_GetTex("zpm00_V2/MOT/qz_wait_01_m"), 0.0f, 0.0f);
            ChrMgr_GetAvatar(s)->m_pMotion = nullptr; // the frames run on their own
        }
    }
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
    chratest::Avatars avatars{env};
};

// The manager's update: each avatar's motion step, skinning and mouth, in seat order.
void AvatarsFrame(benchmark::State& state)
{
    Seats s(int32_t(state.range(0)));
    CChrMgr* mgr = ChrMgr_Get();
    for (auto _ : state) {
        mgr->Update();
    }
    state.counters["avatars"] = double(state.range(0));
}
BENCHMARK(AvatarsFrame)->Name("BM_AvatarsUpdated")->Arg(1)->Arg(4);

// One avatar from SetCharacter to ready, frame by frame; cold drops what the caches kept.
void AvatarLoad(benchmark::State& state)
{
    Seats s(0);
    const bool cold = state.range(0) != 0;
    int64_t frames = 0;
    for (auto _ : state) {
        ChrMgr_SetCharacter(0, nullptr);
        frames += s.avatars.StepUntilReady(0);
        state.PauseTiming();
        ChrMgr_ClearCharacter(0);
        if (cold) {
            for (CResCache* c : ChrMgr_Get()->m_pResources->caches) {
                c->ReleaseKept();
            }
        }
        state.ResumeTiming();
    }
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(AvatarLoad)->Name("BM_OneAvatarLoad")->ArgName("cold")->Arg(1)->Arg(0);

} // namespace

BENCHMARK_MAIN();
