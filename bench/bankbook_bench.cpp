// bankbook_bench.cpp -- CPU time of one frame of the result detail page (the bankbook) holding its
// full 22 rows, every row's text and number shown on its development bank: the page's update and
// draw in a task frame of the screen kit; registered in render_bench beside BM_BusyFrame, so the
// ratio is what the bankbook costs against a busy frame
#include <benchmark/benchmark.h>

#include <cstdio>

#include "render/layers/drawlayer.h"
#include "render/render.h"
#include "screens/gameover/resultpage.h"
#include "testing/quizscreenkit.h"
#include "tools/devdata/gameoverdata.h"

namespace {

void BM_BankbookFrame(benchmark::State& state)
{
    wztest::ScreenEnv env(wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME);
    env.UseAnimation();
    wzbank::Drive drive;
    wzdev::AddGameOverBanks(&drive);
    env.UseBanks(drive);
    wztest::QuizScreen::LoadBank("v2_gameresult");
    CResultDetailPage* page = new CResultDetailPage(env.Controller(), 0);
    page->m_iRowCount = RESULTDETAIL_ROWS;
    for (int32_t r = 0; r < RESULTDETAIL_ROWS; ++r) {
        std::snprintf(page->m_Rows[r].text, sizeof page->m_Rows[r].text, "%s×%d", "ランカー撃破賞", r + 1);
        page->m_Rows[r].amount = 123456 - r;
        page->m_RowVisible[r] = 1;
        page->m_RowNumbers[r].SetVisible(1);
    }
    // Open on its idle clip, the rows' texts printed; kept there (the total's 300 frames).
    for (int n = 0; n < 200 && page->m_Phase.Phase() < RESULTDETAIL_TOTAL; ++n) {
        env.Step();
    }
    page->m_Phase.Go(RESULTDETAIL_TOTAL);
    if (page->m_Board.GetClip() != 2) {
        state.SkipWithError("the book did not open");
        return;
    }
    for (auto _ : state) {
        page->m_Phase.Go(RESULTDETAIL_TOTAL);
        env.Step();
        DrawLayer_BeginFrame();
    }
    page->Kill();
    env.Step();
}
BENCHMARK(BM_BankbookFrame)->Unit(benchmark::kMillisecond);

} // namespace
