// mapstamp_bench.cpp -- one frame of the map-stamp display on the development banks: the whole
// country stamped (47 blocks blinking together), the bonus card with its 16 slots full and three
// flying icons always in flight (relaunched as they land); registered in render_bench beside
// BM_BusyFrame. The counter "frames" is the share of one 60 Hz frame it takes.
#include <benchmark/benchmark.h>

#include "framework/task/pntask.h"
#include "game/game.h"
#include "player/playerdata.h"
#include "resource/databank.h"
#include "screens/flow/mapstampdisplay.h"
#include "screens/notices/localevent.h"
#include "testing/quizscreenkit.h"
#include "testing/screenkit.h"
#include "tools/devdata/gameoverdata.h"

namespace {

// The map and its card as a screen holds them: updated and drawn in the task tree's passes.
class MapHolder : public PnTask {
public:
    explicit MapHolder(PnTask* parent) : PnTask(parent) {}
    void Update() override
    {
        map.Update();
        gauge.Update();
    }
    void Draw() override
    {
        map.Draw();
        gauge.Draw();
    }
    CMapStampGauge gauge;
    CMapStamp map;
};

void BM_MapStampWholeCountryWithFlyingIcons(benchmark::State& state)
{
    wztest::ScreenEnv env;
    wztest::SetFrameDelta(1.0f);
    env.UseAnimation();
    wzbank::Drive drive;
    wzdev::AddGameOverBanks(&drive);
    env.UseBanks(drive);
    env.UseGame();
    LocalEventCtrl_SetActive(0);
    wztest::QuizScreen::LoadBank("mapstamp");
    if (DataBankMgr_IsLoaded("mapstamp") == 0) {
        state.SkipWithError("the map's bank did not load");
        return;
    }
    AppData& app = Game_GetMyPlayerData()->m_ServData.m_AppData;
    for (int32_t p = 1; p <= 47; ++p) {
        app.MapStat[p / 8] = uint8_t(app.MapStat[p / 8] | (1 << (p % 8)));
    }
    app.StampNum = 16;
    MapStamp_TakeSnapshot();
    auto* h = new MapHolder(env.Controller());
    h->gauge.Load();
    h->gauge.Open();
    h->map.LoadLayout();
    h->map.SetMode(1);
    h->map.InitFromPlayer(1);
    h->map.SetGauge(&h->gauge);
    const int32_t prefs[3] = {5, 26, 40};
    const int32_t kinds[3] = {1, 1, 1};
    env.Step();
    for (auto _ : state) {
        if (h->map.IsFlyingIdle() != 0) {
            h->map.m_bFlyingStarted = 0;
            h->map.SetupFlyingIcons(3, prefs, kinds);
            h->map.LaunchFlyingIcons();
        }
        env.Step();
    }
    state.counters["frames"] = benchmark::Counter(double(state.iterations()) / 60.0,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    h->Kill();
    env.Step();
}
BENCHMARK(BM_MapStampWholeCountryWithFlyingIcons)->Unit(benchmark::kMicrosecond);

} // namespace
