// weeklyranking_bench.cpp -- one frame of the weekly pro-ranking result while its border balloons
// come in: the graph of 400 sectors drawn, the balloons and the counter updated, every text
// printed (the whole frame with the screen kit's services), on the development banks; the counter
// "frames" is the share of one 60 Hz frame it takes.
#include <benchmark/benchmark.h>

#include "game/cgame.h"
#include "gameparam/gameparam.h"
#include "netcmd/weeklysector_testing.h"
#include "player/playerdata.h"
#include "player/servrecords.h"
#include "screens/titlematch/prorank.h"
#include "screens/titlematch/weeklyranking.h"
#include "testing/screenkit.h"
#include "tools/devdata/prorankingdata.h"

namespace {

void BM_WeeklyRankingFrameWithGraphAndBalloons(benchmark::State& state)
{
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
    wzbank::Drive drive;
    wzdev::AddProRankingBanks(&drive);
    env.UseBanks(drive);
    GameParam params;
    GameParam* saved = g_pGameParam;
    g_pGameParam = &params;
    const int32_t percents[4] = {60, 40, 20, 5}, rates[4] = {11, 12, 13, 15};
    for (int32_t n = 0; n < 4; ++n) {
        params.CProBonusKeisu_Tbl[0][n] = percents[n];
        params.CProBonusKeisu_Tbl[1][n] = rates[n];
    }
    CGame& game = env.UseGame();
    ProRankingStatus_Create(&game);
    CPlayerData& me = *Game_GetMyPlayerData();
    me.m_ICCardData.m_PlayerStatus.RankV3 = 45;
    me.m_ServData.m_PlayData.ProRnkCurrentID = 1200;
    me.m_ServData.m_ProRanking.Point = 4000;
    me.m_ServData.m_ProRanking.RankingId = 1200;
    me.m_iResult = -1;
    WeeklyRanking_Create(env.Controller(), 0);
    env.Step();
    env.Step(); // the request is sent
    weeklysectortest::Answer a;
    for (int32_t i = 0; i < WEEKLY_SECTORS; ++i) {
        a.counts[i] = 1 + (i * 37) % 101;
    }
    const WeeklySectorBorder borders[] = {{1, 1, 19990}, {1, 10, 15000}, {2, 5, 12000},
                                          {2, 20, 6000}, {2, 40, 3000},  {2, 60, 1500}};
    for (size_t i = 0; i < std::size(borders); ++i) {
        a.borders[i] = borders[i];
    }
    weeklysectortest::Give(a);
    CWeeklyRanking* w = WeeklyRanking_Get();
    for (int n = 0; n < 5000 && w->m_Phase.Phase() != 14; ++n) {
        env.Step();
    }
    if (w->m_Phase.Phase() != 14) {
        state.SkipWithError("the screen did not reach its border balloons");
        g_pGameParam = saved;
        return;
    }
    for (auto _ : state) {
        if (w->m_Phase.Frames() > 200.0f) {
            w->m_Phase.Add(20.0f - w->m_Phase.Frames()); // stay with the balloons
        }
        env.Step();
    }
    state.counters["frames"] = benchmark::Counter(double(state.iterations()) / 60.0,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    WeeklyRanking_Kill();
    env.Step();
    g_pGameParam = saved;
}
BENCHMARK(BM_WeeklyRankingFrameWithGraphAndBalloons)->Unit(benchmark::kMicrosecond);

} // namespace
BENCHMARK_MAIN();
