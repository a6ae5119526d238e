// storeranking_bench.cpp -- one frame of the store ranking screen (update and draw) while its ten
// rows enter, on the development bank and a full top ten of this shop; the counter "frames" is
// the share of one 60 Hz frame it takes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/sysinfo.h"
#include "resource/databank.h"
#include "screens/ranking/ranking_testing.h"
#include "screens/ranking/storeranking.h"
#include "testing/screenkit.h"
#include "tools/devdata/rankingdata.h"

namespace {

using namespace wzdev;

std::string ShopFile()
{
    RankingSection s{"RANKDATA", {}};
    for (int32_t i = 0; i < 10; ++i) {
        std::vector<RankingValue> v = {RankText("プレイヤー" + std::to_string(i + 1)),
                                       RankText("東京都"),
                                       RankText("ゲームセンター"),
                                       RankNum(1234567890),
                                       RankText("87.5"),
                                       RankNum(777),
                                       RankNum(i < 5 ? 45 : 20)};
        while (v.size() < 20) {
            v.push_back(RankNum(0));
        }
        v.push_back(RankNum(i + 2));
        s.entries.push_back({"PLDATA", "twrank", v});
    }
    return RankingFileText({RankingDates({{2026, 12, 24}}), s});
}

void BM_StoreRankingFrameRowsEntering(benchmark::State& state)
{
    wztest::ScreenEnv env;
    wzbank::Drive drive;
    AddRankingBanks(&drive);
    env.UseBanks(drive);
    DataBankMgr_ReqLoad(RANKING_BANK, 0, 0);
    for (int n = 0; n < 20 && !DataBankMgr_IsLoaded(RANKING_BANK); ++n) {
        env.Step();
    }
    ranktest::Drives drives;
    SysInfo_SetPlaceId("42");
    drives.Delivered("latestrank_s42.txt", ShopFile());
    StoreRanking_Create(env.Controller(), 3);
    CStoreRanking* s = StoreRanking_Get();
    for (int n = 0; n < 1000 && s->m_Phase.Phase() < 8; ++n) {
        env.Step();
    }
    int frames = 0;
    for (auto _ : state) {
        // The rows enter for about 140 frames; bind them again before they are in.
        if (++frames == 100) {
            state.PauseTiming();
            for (int32_t i = 0; i < 10; ++i) {
                s->m_Rows[i].SetRecord(&s->m_pRecords[i]);
            }
            frames = 0;
            state.ResumeTiming();
        }
        s->Update();
        s->Draw();
    }
    state.counters["frames"] = benchmark::Counter(double(state.iterations()) / 60.0,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    StoreRanking_Kill();
    env.Step();
}
BENCHMARK(BM_StoreRankingFrameRowsEntering)->Unit(benchmark::kMicrosecond);

} // namespace
BENCHMARK_MAIN();
