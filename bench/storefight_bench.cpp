// storefight_bench.cpp -- the store-fight menu: one frame (update and draw) of the match title page
// with both name plates and the record window up, built on the development banks; also with the 3D
// parts (the stage, the title camera and its fire)
#include <benchmark/benchmark.h>

#include "player/playerdata.h"
#include "screens/notices/storefight/storefightmenu.h"
#include "testing/screenkit.h"
#include "tools/devdata/doublesdata.h"
#include "tools/devdata/nameplatedata.h"
#include "tools/devdata/storefightdata.h"

namespace {

void TitleFrame(benchmark::State& state, bool models)
{
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
    wzbank::Drive drive;
    wzdev::AddStoreFightBanks(&drive);
    wzdev::AddNamePlateBanks(&drive);
    if (models) {
        wzdev::AddDoublesBanks(&drive); // the stage's "storefight12ab"
        env.UseAnimation();
    }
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
    if (models) {
        StoreFightMenu_SetPose(0);
        StoreFightMenu_SetPage(2); // the title data, for the title camera
        for (int i = 0; i < 300 && StoreFightMenu_IsPageDone(2) == 0; ++i) {
            env.Step();
        }
    }
    StoreFightMenu_SetPage(3);
    env.Step(models ? 100 : 30); // the record window, the plates and the win rates opened (and the camera)
    CStoreFightMenu* menu = StoreFightMenu_Get();
    for (auto _ : state) {
        menu->m_fPageTime = 30.0f; // the same frame of the page each time
        menu->Update();
        menu->Draw();
    }
    state.counters["plates"] = (menu->m_pPlates[0] != nullptr) + (menu->m_pPlates[1] != nullptr);
    state.counters["tracks"] = (menu->m_pTitleTrack != nullptr) + (menu->m_pStageTracks[0] != nullptr) +
                               (menu->m_pStageTracks[1] != nullptr) + (menu->m_pFireTracks[0] != nullptr) +
                               (menu->m_pFireTracks[1] != nullptr);
    StoreFightMenu_Delete();
    env.Step();
}
BENCHMARK_CAPTURE(TitleFrame, plain, false)->Name("BM_StoreFightTitleFrame");
BENCHMARK_CAPTURE(TitleFrame, models, true)->Name("BM_StoreFightTitleFrameWithModels");

} // namespace

BENCHMARK_MAIN();
