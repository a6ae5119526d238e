// matchcomp_bench.cpp -- CPU time of one frame of the match composition on its development banks,
// in a task frame of the screen kit: with its title, its four advance-rate panels, the round menu
// and the darkening showing; and with the four seats' avatar targets, the own map (the opponents'
// prefectures stamped) and the last seat's map focused on its prefecture. Registered in
// render_bench beside BM_BusyFrame
#include <benchmark/benchmark.h>

#include "game/game.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "render/render.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/matchcomp.h"
#include "testing/screenkit.h"
#include "tools/devdata/flowdata.h"
#include "tools/devdata/fourstartdata.h"
#include "tools/devdata/gameoverdata.h"
#include "tools/devdata/nameplatedata.h"
#include "tools/devdata/widgetsdata.h"

namespace {

// The composition's environment: its banks (the maps' too), four players.
struct CompEnv {
    CompEnv() : env(wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME)
    {
        wztest::SetFrameDelta(1.0f);
        wzbank::Drive drive;
        wzdev::AddFlowBanks(&drive);
        wzdev::AddFourStartBanks(&drive);
        wzdev::AddNamePlateBanks(&drive);
        wzdev::AddWidgetBanks(&drive);
        wzdev::AddGameOverBanks(&drive);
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
        const int32_t prefs[4] = {13, 7, 27, 40};
        Game_GetMyPlayerData()->m_ICCardData.m_PlayerStatus.AreaId = uint16_t(prefs[0]);
        for (int32_t p = 1; p < 4; ++p) {
            Game_GetPlayerDataByPos(p)->m_ICCardData.m_PlayerStatus.AreaId = uint16_t(prefs[p]);
        }
    }
    wztest::ScreenEnv env;
};

void BM_MatchCompSeatsAndMaps(benchmark::State& state)
{
    CompEnv c;
    wztest::ScreenEnv& env = c.env;
    auto* comp = new CMatchComp(env.Controller());
    // To the last seat's entry: four targets, the own map and the seat's map.
    for (int i = 0; i < 6000 && !(comp->m_Phase.Phase() == 7 && comp->m_iSeat == 3 && comp->m_Step.Phase() >= 3); ++i) {
        env.Step();
    }
    if (comp->m_Phase.Phase() != 7 || !comp->m_bOwnMap || !comp->m_bSeatMap[3]) {
        state.SkipWithError("the composition did not reach its last seat with the maps");
        delete comp;
        return;
    }
    for (auto _ : state) {
        env.Step();
        DrawLayer_BeginFrame();
        comp->m_Step.Go(3); // the seat stays on
        comp->m_fTimer = 0.0f;
    }
    delete comp;
}
BENCHMARK(BM_MatchCompSeatsAndMaps)->Unit(benchmark::kMillisecond);

void BM_MatchCompFrame(benchmark::State& state)
{
    CompEnv c;
    wztest::ScreenEnv& env = c.env;
    auto* comp = new CMatchComp(env.Controller());
    // To the advance rates under the darkening (phase 11, step 2).
    for (int i = 0; i < 6000 && !(comp->m_Phase.Phase() == 11 && comp->m_Step.Phase() >= 2); ++i) {
        env.Step();
    }
    if (comp->m_Phase.Phase() != 11) {
        state.SkipWithError("the composition did not reach its advance rates");
        delete comp;
        return;
    }
    for (auto _ : state) {
        env.Step();
        DrawLayer_BeginFrame();
        if (comp->m_Step.Phase() >= 4) {
            comp->m_Step.Go(3); // the panels stay up
            comp->m_fTimer = 0.0f;
        }
    }
    delete comp;
}
BENCHMARK(BM_MatchCompFrame)->Unit(benchmark::kMillisecond);

} // namespace
