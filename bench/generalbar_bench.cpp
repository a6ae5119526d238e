// generalbar_bench.cpp -- CPU time of one frame of the general bar with every part open (the
// logo, title, countdown, set screen, notices, ticker, icons, credits and closing notice) on its
// development banks, the bar's update, draw and second draw in a task frame of the screen kit;
// registered in render_bench beside BM_BusyFrame, so the ratio is what the always-present overlay
// costs against a busy frame
#include <benchmark/benchmark.h>

#include "displays/widgets/generalbar.h"
#include "render/layers/drawlayer.h"
#include "render/render.h"
#include "testing/quizscreenkit.h"
#include "tools/devdata/widgetsdata.h"

namespace {

void BM_GeneralBarFrame(benchmark::State& state)
{
    wztest::ScreenEnv env(wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME);
    env.UseAnimation();
    wzbank::Drive drive;
    wzdev::AddWidgetBanks(&drive);
    env.UseBanks(drive);
    for (const char* bank : {"common", "updateinfo"}) {
        wztest::QuizScreen::LoadBank(bank);
    }
    GeneralBar_Create();
    env.Step();
    static char credits[] = "2 1/3";
    for (int32_t part = 0; part < GENERALBAR_PARTS; ++part) {
        const int32_t value = part == 2    ? 99
                              : part == 3  ? 1
                              : part == 10 ? int32_t(reinterpret_cast<intptr_t>(credits))
                              : part == 12 ? 10298
                                           : 0;
        const GeneralBarParam p{value};
        GeneralBar_SendCommand(part, GENERALBAR_OPEN, &p);
    }
    env.Step();
    for (int32_t part = 0; part < GENERALBAR_PARTS; ++part) {
        if (GeneralBar_GetPartState(part) == 0) {
            state.SkipWithError("a part of the bar did not open");
            GeneralBar_Delete();
            return;
        }
    }
    for (auto _ : state) {
        env.Step();
        DrawLayer_BeginFrame();
    }
    GeneralBar_Delete();
}
BENCHMARK(BM_GeneralBarFrame)->Unit(benchmark::kMillisecond);

} // namespace
