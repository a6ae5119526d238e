// tutorial_bench.cpp -- CPU time of one frame of the tutorial with its TV frame open and its
// message window and highlight frame showing, on its development banks, in a task frame of the
// screen kit; registered in render_bench beside BM_BusyFrame, so the ratio is what the tutorial's
// frame costs against a busy frame of plain sprites and text
#include <benchmark/benchmark.h>

#include "game/game.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "render/render.h"
#include "screens/flow/tutorial.h"
#include "testing/screenkit.h"
#include "tools/devdata/flowdata.h"
#include "tools/devdata/widgetsdata.h"

namespace {

void BM_TutorialFrame(benchmark::State& state)
{
    wztest::ScreenEnv env(wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME);
    wztest::SetFrameDelta(1.0f);
    wzbank::Drive drive;
    wzdev::AddFlowBanks(&drive);
    wzdev::AddWidgetBanks(&drive);
    env.UseBanks(drive);
    wztest::GameState s;
    s.gameType = GAMETYPE_LEAGUE;
    env.UseGame(s);
    CQuizMgr* quiz = new CQuizMgr(env.Controller());
    Tutorial_Create(env.Controller(), 0, 0, 0, 1);
    // Set up, the TV frame open (state 1 after 120 frames), a message and the highlight frame.
    for (int i = 0; i < 200 && (Tutorial_Get() == nullptr || Tutorial_Get()->m_Phase.Phase() < TUT_STATE_READY); ++i) {
        env.Step();
    }
    CV2Tutorial* t = Tutorial_Get();
    if (t == nullptr || t->m_Phase.Phase() != TUT_STATE_READY || t->m_State.quizShown == 0) {
        state.SkipWithError("the tutorial did not open its TV frame");
        Tutorial_Kill();
        return;
    }
    quiz->m_iQuizEnded = 0; // the question plays on
    Tutorial_SetMessage("クイズのルールを説明します。");
    Tutorial_SetFrameRect(200, 300, 800, 600);
    Tutorial_ShowBalloon(0, 2, 512.0f, 400.0f);
    env.Step(60);
    for (auto _ : state) {
        env.Step();
        DrawLayer_BeginFrame();
    }
    Tutorial_Kill();
}
BENCHMARK(BM_TutorialFrame)->Unit(benchmark::kMillisecond);

} // namespace
