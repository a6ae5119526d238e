// storefight_bench.cpp -- the store-fight menu: one frame (update and draw) of the match title page
// with both name plates and the record window up, built on the development banks
#include <benchmark/benchmark.h>

#include "game/player/playerdata.h"
#include "screens/notices/storefight/internal/storefightmenu.h"
#include "testing/screenkit.h"
#include "tools/devdata/nameplatedata.h"
#include "tools/devdata/storefightdata.h"

namespace {

void TitleFrame(benchmark::State& state)
{
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
    wzbank::Drive drive;
    wzdev::AddStoreFightBanks(&drive);
    wzdev::AddNamePlateBanks(&drive);
    env.UseBanks(drive);
    env.UseGame();
    CPlayerData own, rival;
    own.m_iPlayerType = rival.m_iPlayerType = PLAYERTYPE_HUMAN;
    own.m_iUserId = 100;
    rival.m_iUserId = 200;
    own.m_ICCardData.m_StoreFight.Entries[0] = StoreFight_FreshEntry("", 200);
    own.m_ICCardData.m_StoreFight.Entries[0].Win = 3;
    StoreFightMenu_Create(env.Controller());
    for (int i = 0; i < 300 && StoreFightMenu_IsReady() == 0; ++i) {
        env.Step();
    }
    StoreFightMenu_SetPlayers(&own, &rival);
    StoreFightMenu_SetPage(3);
    env.Step(30); // the record window, the plates and the win rates opened
    CStoreFightMenu* menu = StoreFightMenu_Get();
    for (auto _ : state) {
        menu->m_fPageTime = 30.0f; // the same frame of the page each time
        menu->Update();
        menu->Draw();
    }
    state.counters["plates"] = (menu->m_pPlates[0] != nullptr) + (menu->m_pPlates[1] != nullptr);
    StoreFightMenu_Delete();
    env.Step();
}
BENCHMARK(TitleFrame)->Name("BM_StoreFightTitleFrame");

} // namespace

BENCHMARK_MAIN();
