// nameplate_bench.cpp -- the name plates: one frame (update and draw) of the four seat plates of
// kind 8 beside the overlay's main plate alone, built on the development banks
#include <benchmark/benchmark.h>

#include "game/game.h"
#include "player/playerdata.h"
#include "resource/databank.h"
#include "screens/items/nameplatetask.h"
#include "testing/quizscreenkit.h"
#include "tools/devdata/nameplatedata.h"

namespace {

struct Overlay {
    Overlay()
    {
        wzbank::Drive drive;
        wzdev::AddNamePlateBanks(&drive);
        env.UseBanks(drive);
        env.UseGame();
        wztest::QuizScreen::LoadBank("nameplateV2_e");
        NamePlateTask_Create(env.Controller());
    }
    ~Overlay() { NamePlateTask_Delete(); }
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
};

void PlatesFrame(benchmark::State& state)
{
    Overlay o;
    const bool seats = state.range(0) != 0;
    if (seats) {
        NamePlateTask_CreatePlates();
        for (int32_t i = 0; i < NAMEPLATETASK_SEATS; ++i) {
            NamePlateTask_ShowPlate(131.0f + 254.0f * float(i), 670.0f, i, 1, 4992);
        }
    } else {
        NamePlateTask_CreateMain();
        NamePlateTask_ShowMain(122.0f, 596.0f, 1, 5000);
    }
    o.env.Step(3); // built and opened
    CNamePlateTask* task = NamePlateTask_Get();
    for (auto _ : state) {
        task->Update();
        task->Draw();
    }
    state.counters["plates"] = seats ? 4.0 : 1.0;
}
BENCHMARK(PlatesFrame)->Name("BM_NamePlatesFrame")->Arg(1)->Arg(0);

} // namespace

BENCHMARK_MAIN();
