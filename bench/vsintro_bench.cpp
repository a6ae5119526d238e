// vsintro_bench.cpp -- CPU time of one frame of the versus intro while its presentation runs (its
// manager's phases, the presentation's state machine, its scenes' tracks and its draw) in a task
// frame of the screen kit on its development banks; registered in render_bench beside BM_BusyFrame
#include <benchmark/benchmark.h>

#include "game/game.h"
#include "render/layers/drawlayer.h"
#include "render/render.h"
#include "screens/results/versusintro.h"
#include "testing/screenkit.h"
#include "tools/devdata/resultsdata.h"

namespace {

void BM_VersusIntroFrame(benchmark::State& state)
{
    wztest::ScreenEnv env(wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME);
    env.UseAnimation(); // the scenes' tracks
    wzbank::Drive drive;
    wzdev::AddResultsBanks(&drive);
    env.UseBanks(drive);
    wztest::GameState s;
    s.gameType = GAMETYPE_REMATCH;
    s.myMemberNo = 0;
    s.rivalSeat = 1;
    s.seats[0] = {PLAYERTYPE_MINE, "OWN"};
    s.seats[1] = {PLAYERTYPE_CPU, "CPU"};
    env.UseGame(s);
    VsMgr_Create(env.Controller());
    for (int i = 0; i < 200 && VsMgr_GetSceneState() <= 0; ++i) {
        env.Step();
    }
    if (VsMgr_GetSceneState() <= 0) {
        state.SkipWithError("the intro did not start");
    }
    for (auto _ : state) {
        env.Step();
        DrawLayer_BeginFrame();
        // The opening runs for 60 frames: keep the presentation there.
        if (VsMgr_GetSceneState() != 100) {
            state.PauseTiming();
            VsMgr_Release();
            env.Step();
            VsMgr_Create(env.Controller());
            for (int i = 0; i < 200 && VsMgr_GetSceneState() != 100; ++i) {
                env.Step();
            }
            state.ResumeTiming();
        }
    }
    VsMgr_Release();
    env.Step();
}
BENCHMARK(BM_VersusIntroFrame)->Unit(benchmark::kMillisecond);

} // namespace
