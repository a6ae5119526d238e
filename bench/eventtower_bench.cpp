// eventtower_bench.cpp -- CPU time of one frame of the event tower view scrolling after a match:
// its 51 floor slots with their people counts and icons, one floor applied and ten bonus pop-ups
// gliding, on the development banks in a task frame of the screen kit
#include <benchmark/benchmark.h>

#include <algorithm>

#include "game/cgame.h"
#include "game/events/eventdata.h"
#include "game/events/events_testing.h"
#include "game/game.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "render/render.h"
#include "resource/databank.h"
#include "screens/events/eventstage.h"
#include "screens/flow/flowscreens.h"
#include "testing/screenkit.h"
#include "tools/devdata/eventstagedata.h"
#include "tools/devdata/titleplatedata.h"

namespace {

void BM_EventTowerScrollFrame(benchmark::State& state)
{
    wztest::ScreenEnv env(wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME);
    wztest::SetFrameDelta(1.0f);
    wzbank::Drive drive;
    wzdev::AddEventStageBanks(&drive);
    wzdev::AddTitlePlateBanks(&drive);
    env.UseBanks(drive);
    env.UseDevices();
    SkipBar_Create(env.Controller());
    wztest::GameState s;
    s.gameType = GAMETYPE_EVENT;
    s.myMemberNo = 0;
    s.seats[0] = {PLAYERTYPE_MINE, "OWN", 0};
    s.seats[1] = {PLAYERTYPE_CPU, "CPU", 0};
    CGame& g = env.UseGame(s);
    // 15 floors up from 30, every one of them a bonus floor.
    CEventParam* p = eventtest::MakeList(1);
    for (int32_t f = 31; f <= 45; ++f) {
        p->m_Conf.floorEvent[f][0] = 2;
        p->m_Conf.floorEvent[f][1] = 150;
    }
    CEventData& e = g.m_EventData;
    e.m_pEvent = p;
    e.m_pPlayer = &g.m_MyPlayerData.m_ServData.m_Event[0];
    e.m_pPlayer->Floor = e.m_pPlayer->FloorMax = 45;
    e.m_iVsIndex = 1;
    e.m_aVs[0].startFloor = e.m_aVs[0].startBestFloor = 30;
    e.m_aVs[1].startFloor = e.m_aVs[1].startBestFloor = 45;
    for (int32_t f = 0; f < 999; ++f) {
        e.m_aFloorPeople[f] = f % 7 + 1;
    }
    EventTowerView2_Create(env.Controller());
    CEventDsp* d = &EventTowerView2_Get()->m_Dsp;
    for (int i = 0; i < 60 && !d->m_iLoaded; ++i) {
        env.Step();
    }
    d->Request(3, 1);
    for (int i = 0; i < 2000 && d->m_Phase.Phase() != 3; ++i) {
        env.Step();
    }
    d->Request(3, 3);
    for (int i = 0; i < 2000 && d->m_Phase.Phase() != 22; ++i) {
        env.Step();
    }
    if (d->m_iBonusCount != 10) {
        state.SkipWithError("the scroll did not show its ten bonus floors");
        EventTowerView2_Kill();
        eventtest::DropList();
        return;
    }
    for (CSprite& b : d->m_BonusGets) {
        b.SetClip(0); // gliding in
    }
    for (auto _ : state) {
        // Mid-scroll: each frame applies one floor.
        d->m_Phase.Go(21);
        d->m_Phase.Add(150.0f); // the scroll's time is its state's frames
        d->m_iCheckFloor = d->m_iFloor + 6;
        env.Step();
        DrawLayer_BeginFrame();
    }
    EventTowerView2_Kill();
    env.Step();
    eventtest::DropList();
}
BENCHMARK(BM_EventTowerScrollFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
