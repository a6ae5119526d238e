// training_bench.cpp -- one frame of the training scene (the rooms, the quiz loop's step with its
// effects and the HUD, the countdown, and its draw) while a level-up runs, on the development banks
#include <benchmark/benchmark.h>

#include "game/game.h"
#include "player/playerdata.h"
#include "screens/titlematch/training.h"
#include "testing/screenkit.h"
#include "tools/devdata/titlematchdata.h"
#include "tools/devdata/titleplatedata.h"

namespace {

struct Scene {
    // form TRAINING_PAIR: the pair room and the pair gauge, the partner a CPU in seat 1.
    explicit Scene(int32_t form = TRAINING_SINGLE)
    {
        wzbank::Drive drive;
        wzdev::AddTitlePlateBanks(&drive);
        wzdev::AddTitleMatchBanks(&drive);
        env.UseAnimation();
        env.UseBanks(drive);
        wztest::GameState game;
        if (form == TRAINING_PAIR) {
            game.myMemberNo = 0;
            game.rivalSeat = 1;
            game.seats[0].type = PLAYERTYPE_MINE;
            game.seats[1].type = PLAYERTYPE_CPU;
        }
        env.UseGame(game);
        Training_Create(env.Controller(), form);
        Training_RequestEnd();
        for (int i = 0; i < 120 && Training_Get()->m_iActive == 0; ++i) {
            env.Step(); // built once its banks are in
        }
    }
    ~Scene()
    {
        Training_Delete();
        env.Step();
    }
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
};

void TrainingFrame(benchmark::State& state)
{
    Scene s;
    CV2Training* scene = Training_Get();
    if (scene->m_iActive == 0) {
        state.SkipWithError("the training's banks did not load");
        return;
    }
    Training_StartTimer();
    for (auto _ : state) {
        if (!scene->m_Loop.EffectBusy()) {
            scene->m_Loop.ApplyResult(TRJUDGE_CORRECT); // keeps an effect and the HUD redraws running
        }
        scene->m_fTimeLeft = float(TRAINING_TIMER_FRAMES);
        scene->Phase1Pre();
        scene->Update();
        scene->Draw();
        scene->Draw2();
    }
}
BENCHMARK(TrainingFrame)->Name("BM_TrainingFrame");

// One frame of pair training with its gauge running after its target (emptied again once it has
// caught up).
void PairTrainingFrame(benchmark::State& state)
{
    Scene s(TRAINING_PAIR);
    CV2Training* scene = Training_Get();
    if (scene->m_iActive == 0) {
        state.SkipWithError("the training's banks did not load");
        return;
    }
    TrainingModule& m = Training_Module();
    m.pairGaugeTarget = 900;
    Training_StartTimer();
    for (auto _ : state) {
        if (m.pairGaugeShown == m.pairGaugeTarget) {
            m.pairGaugeShown = 0;
        }
        scene->m_fTimeLeft = float(TRAINING_TIMER_FRAMES);
        scene->Phase1Pre();
        scene->Update();
        scene->Draw();
        scene->Draw2();
    }
}
BENCHMARK(PairTrainingFrame)->Name("BM_PairTrainingFrame");

} // namespace

BENCHMARK_MAIN();
