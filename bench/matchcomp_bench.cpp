// matchcomp_bench.cpp -- CPU time of one frame of the match composition with its title, its four
// advance-rate panels, the round menu and the darkening showing, on its development banks, in a
// task frame of the screen kit; registered in render_bench beside BM_BusyFrame
#include <benchmark/benchmark.h>

#include "game/game.h"
#include "game/player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "render/render.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/matchcomp.h"
#include "testing/screenkit.h"
#include "tools/devdata/flowdata.h"
#include "tools/devdata/fourstartdata.h"
#include "tools/devdata/nameplatedata.h"
#include "tools/devdata/widgetsdata.h"

namespace {

void BM_MatchCompFrame(benchmark::State& state)
{
    wztest::ScreenEnv env(wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME);
    wztest::SetFrameDelta(1.0f);
    wzbank::Drive drive;
    wzdev::AddFlowBanks(&drive);
    wzdev::AddFourStartBanks(&drive);
    wzdev::AddNamePlateBanks(&drive);
    wzdev::AddWidgetBanks(&drive);
    env.UseBanks(drive);
    env.UseDevices();
    SkipBar_Create(env.Controller());
    wztest::GameState s;
    s.gameType = GAMETYPE_FOUR;
    s.seats[0] = {PLAYERTYPE_MINE, "OWN", 0};
    for (int32_t m = 1; m < 4; ++m) {
        s.seats[m] = {PLAYERTYPE_CPU, "CPU", 0};
    }
    env.UseGame(s);
    auto* comp = new CMatchComp(env.Controller());
    // To the advance rates under the darkening (phase 11, step 2).
    for (int i = 0; i < 6000 && !(comp->m_iState == 11 && comp->m_iStep >= 2); ++i) {
        env.Step();
    }
    if (comp->m_iState != 11) {
        state.SkipWithError("the composition did not reach its advance rates");
        delete comp;
        return;
    }
    for (auto _ : state) {
        env.Step();
        DrawLayer_BeginFrame();
        if (comp->m_iStep >= 4) {
            comp->m_iStep = 3; // the panels stay up
            comp->m_fTimer = 0.0f;
        }
    }
    delete comp;
}
BENCHMARK(BM_MatchCompFrame)->Unit(benchmark::kMillisecond);

} // namespace
