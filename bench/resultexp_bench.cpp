// resultexp_bench.cpp -- CPU time of one frame of the experience result page while it counts, its
// 64 bonus-chance markers on the gauge: the page's update and draw in a task frame of the screen
// kit; registered in render_bench beside BM_BusyFrame, so the ratio is what the count costs
#include <benchmark/benchmark.h>

#include <memory>

#include "gameparam/gameparam.h"
#include "render/layers/drawlayer.h"
#include "render/render.h"
#include "screens/gameover/resultpages.h"
#include "testing/quizscreenkit.h"
#include "tools/devdata/gameoverdata.h"

namespace {

void BM_ResultExpCountFrame(benchmark::State& state)
{
    wztest::ScreenEnv env(wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME);
    env.UseAnimation();
    wzbank::Drive drive;
    wzdev::AddGameOverBanks(&drive);
    env.UseBanks(drive);
    wztest::QuizScreen::LoadBank("v2_gameresult");
    GameParam* saved = g_pGameParam;
    auto params = std::make_unique<GameParam>();
    GameParam_SetDefaults(params.get());
    for (int32_t i = 0; i < 50; ++i) {
        params->RankUpExp_Tbl[i] = 2000000000; // no rank stop while it counts
    }
    g_pGameParam = params.get();
    static BonusChanceConditionList list{};
    list.count = RESULTEXP_MARKERS;
    for (int32_t i = 0; i < RESULTEXP_MARKERS; ++i) {
        list.money[i] = 1000 * (i + 1);
    }
    BonusChanceResultRing queue;
    const ResultPageStart start{0, 0, 0, 0, 0};
    CResultExpPage* page = new CResultExpPage(env.Controller(), &start, &list, &queue, 0);
    page->LoadStartValues();
    page->m_qwTarget = 63500; // every threshold but the last below the total: 64 markers
    page->m_qwGain = page->m_qwRemaining = 63500;
    page->m_iStep = CResultExpPage::StepOf(63500, 0);
    page->m_iLastMarker = 64;
    page->m_iFirstMarker = -2;
    page->Open();
    for (int n = 0; n < 200 && page->IsIdle() == 0; ++n) {
        env.Step();
    }
    page->StartCount();
    if (page->m_Phase.Phase() != RESULTEXP_COUNT) {
        state.SkipWithError("the page did not count");
        return;
    }
    for (auto _ : state) {
        page->m_qwCurrent = 0;
        page->m_qwRemaining = 63500;
        env.Step();
        DrawLayer_BeginFrame();
    }
    page->Kill();
    env.Step();
    g_pGameParam = saved;
}
BENCHMARK(BM_ResultExpCountFrame)->Unit(benchmark::kMillisecond);

} // namespace
