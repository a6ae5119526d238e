// titleselect_bench.cpp -- one frame of the title select panel on its full list of other titles
// (200 rows), scrolled by one row every frame, on the development banks; registered in
// render_bench beside BM_BusyFrame. The counter "frames" is the share of one 60 Hz frame it takes.
#include <benchmark/benchmark.h>

#include "screens/flow/titleselect.h"
#include "testing/screenkit.h"
#include "tools/devdata/gradedata.h"
#include "tools/devdata/titleplatedata.h"

namespace {

void BM_TitleSelectFullListScrolling(benchmark::State& state)
{
    wztest::ScreenEnv env;
    wztest::SetFrameDelta(1.0f);
    wzbank::Drive drive;
    wzdev::AddGradeBanks(&drive);
    wzdev::AddTitlePlateBanks(&drive);
    env.UseBanks(drive);
    env.UseDevices();
    TitleSelect_Create(env.Controller(), 3000);
    CV2TitleSelect* s = TitleSelect_Get();
    for (int n = 0; n < 100 && s->m_iSetUp == 0; ++n) {
        env.Step();
    }
    if (s->m_iSetUp == 0) {
        state.SkipWithError("the title select did not build its layout");
        return;
    }
    // The sample titles, widened to a full list of 200 rows.
    for (int32_t r = 0; r < TITLESELECT_LIST_ROWS; ++r) {
        for (int32_t c = 0; c < 3; ++c) {
            s->m_List[r][c] = {uint16_t(2000 + 10 * (r * 3 + c)), 0, 1, (r + c) % 2, 0};
        }
    }
    s->m_iListRows = TITLESELECT_LIST_ROWS;
    s->m_iTabCount[4] = TITLESELECT_LIST_ROWS * 3;
    s->m_iOtherPresent = 1;
    TitleSelect_Open();
    s->SelectTab(4);
    env.Step();
    int32_t dir = 1;
    for (auto _ : state) {
        if (s->m_iScroll == 0 || s->m_iScroll == TITLESELECT_LIST_ROWS - 8) {
            dir = s->m_iScroll == 0 ? 1 : 0;
        }
        s->m_iScrollHeld = 0; // every frame a fresh step
        s->ScrollButton(dir);
        env.Step();
    }
    state.counters["frames"] = benchmark::Counter(double(state.iterations()) / 60.0,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    TitleSelect_Delete();
    env.Step();
}
BENCHMARK(BM_TitleSelectFullListScrolling)->Unit(benchmark::kMicrosecond);

} // namespace
