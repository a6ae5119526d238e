// attract_bench.cpp -- one frame of the attract mode on its logo page (the whole frame: the attract
// task, its display screen and characters, the screen kit's services), on the development banks;
// the counter "frames" is the share of one 60 Hz frame it takes.
#include <benchmark/benchmark.h>

#include "resource/databank.h"
#include "screens/attract/advertise.h"
#include "screens/attract/advertisetask.h"
#include "screens/attract/attract.h"
#include "testing/screenkit.h"
#include "tools/devdata/attractdata.h"

namespace {

void BM_AttractFrameOnTheLogoPage(benchmark::State& state)
{
    wztest::ScreenEnv env;
    wzbank::Drive drive;
    wzdev::AddAttractTaskBanks(&drive);
    env.UseBanks(drive);
    env.UseDevices();
    for (const char* bank : {"quiz_common", "quiz_commonV2"}) {
        DataBankMgr_ReqLoad(bank, 0, 0);
    }
    Advertise_SetStartType(6); // the logo page
    Attract_Create();
    for (int n = 0; n < 1000 && (Advertise_Get() == nullptr || Advertise_Get()->m_Phase.Phase() != ADVSTATE_LOGO);
         ++n) {
        env.Step();
    }
    CAdvertise* a = Advertise_Get();
    if (a == nullptr || a->m_Phase.Phase() != ADVSTATE_LOGO) {
        state.SkipWithError("the attract task did not reach its logo page");
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        // The page lasts 1440 frames: keep it on the page.
        if (++frames == 1000) {
            state.PauseTiming();
            a->m_Phase.Add(100.0f - a->m_Phase.Frames());
            frames = 0;
            state.ResumeTiming();
        }
        env.Step();
    }
    state.counters["frames"] = benchmark::Counter(double(state.iterations()) / 60.0,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Advertise_SetStartType(0);
}
BENCHMARK(BM_AttractFrameOnTheLogoPage)->Unit(benchmark::kMicrosecond);

} // namespace
BENCHMARK_MAIN();
