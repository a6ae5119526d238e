// spchallengeprogress_bench.cpp -- one frame of the special challenge's progress screen with its 15
// score boxes and the distribution's graph (41 sectors in 21 buckets), on the development banks; the
// counter "frames" is the share of one 60 Hz frame it takes.
#include <benchmark/benchmark.h>

#include "screens/notices/spchallengeprogress_testing.h"

namespace {

void BM_SpChallengeProgressFrame(benchmark::State& state)
{
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
    SpChallengeProgressStage stage(env);
    stage.Scores({150, 140, 130, 120, 110, 100, 90, 80, 70, 60, 50, 40, 30, 20, 10}, 75);
    stage.AnswerTheDistribution();
    stage.Own().m_ICCardData.m_PlayerStatus.SetEtcDispFlag(10);
    // The skip bar's wait (600 frames) with everything shown; shown again when it ends.
    const auto show = [&] {
        SpChallengeDist_Kill();
        env.Step();
        SpChallengeDist_Create(env.Controller());
        for (int n = 0; n < 2000 && SpChallengeDist_GetFigures() != nullptr && SpChallengeDist_GetFigures()->state != 9;
             ++n) {
            env.Step();
        }
        const SpChallengeProgressFigures* f = SpChallengeDist_GetFigures();
        return f != nullptr && f->state == 9 && f->graphMode == SPDIST_SHOWN;
    };
    if (!show()) {
        state.SkipWithError("the progress screen did not show its graph");
        return;
    }
    for (auto _ : state) {
        env.Step();
        if (SpChallengeDist_GetFigures() == nullptr || SpChallengeDist_GetFigures()->state != 9) {
            state.PauseTiming();
            const bool shown = show();
            state.ResumeTiming();
            if (!shown) {
                state.SkipWithError("the progress screen did not show its graph again");
                break;
            }
        }
    }
    state.counters["frames"] = benchmark::Counter(double(state.iterations()) / 60.0,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SpChallengeProgressFrame)->Unit(benchmark::kMicrosecond);

} // namespace
BENCHMARK_MAIN();
