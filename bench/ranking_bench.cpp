// ranking_bench.cpp -- the ranking files at full size as the attract pages load them while they are
// made, on the main thread: the display manager's weekly pro result (3 dates, the id, six lists of
// ten) with the pair ranking (50 pairs), and the King of Kings list (50 players). The counter
// "frames" is the share of one 60 Hz frame a load takes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "screens/ranking/kingrank.h"
#include "screens/ranking/ranking_testing.h"
#include "screens/ranking/rankingfile.h"
#include "tools/devdata/rankingdata.h"

namespace {

using namespace wzdev;

std::string ProFile()
{
    std::vector<RankingSection> s = {RankingDates({{2026, 12, 1}, {2026, 12, 7}, {2026, 12, 8}}), RankingId(4321)};
    for (int32_t t = 0; t < 6; ++t) {
        RankingSection list{"WEEKLY", {}};
        for (int32_t i = 0; i < 10; ++i) {
            std::vector<RankingValue> v = KingRankValues(t * 10 + i);
            v[4] = RankText("87.65");
            list.entries.push_back({"PLDATA", "wkrank", v});
        }
        s.push_back(list);
    }
    return RankingFileText(s);
}

std::string PairFile()
{
    RankingSection list{"PAIR", {}};
    for (int32_t i = 0; i < 50; ++i) {
        std::vector<RankingValue> v(19, RankNum(i % 10 + 1));
        v[3] = RankText("プレイヤー" + std::to_string(i * 2 + 1));
        v[8] = RankText("プレイヤー" + std::to_string(i * 2 + 2));
        v[16] = RankText("ゲームセンター#1号店");
        v[17] = RankText("東京都");
        v[18] = RankText("75.25");
        list.entries.push_back({"PLDATA", "prrank", v});
    }
    return RankingFileText({RankingDates({{2026, 12, 2}}), list});
}

void FrameShare(benchmark::State& state)
{
    state.counters["frames"] = benchmark::Counter(double(state.iterations()) / 60.0,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ProAndPairFiles(benchmark::State& state)
{
    ranktest::Drives drives;
    drives.Delivered("latestweeklyrankresult.txt", ProFile());
    drives.Delivered("latestpairrank.txt", PairFile());
    auto mgr = std::make_unique<ranking::RankingDspMgr>();
    for (auto _ : state) {
        mgr->LoadAll();
        benchmark::DoNotOptimize(mgr->m_iPairLoaded);
    }
    if (!mgr->m_iProLoaded || !mgr->m_iPairLoaded) {
        state.SkipWithError("the files did not load");
    }
    FrameShare(state);
}
BENCHMARK(BM_ProAndPairFiles)->Unit(benchmark::kMicrosecond);

void BM_KingOfKingsList(benchmark::State& state)
{
    ranktest::Drives drives;
    drives.Delivered("latestrank.txt", KingRankFileText(50));
    for (auto _ : state) {
        KingRank_Load();
        for (KingRankRecord& r : g_KingRankTable) {
            r.Check();
        }
        benchmark::DoNotOptimize(g_KingRankTable[49].m_iRank);
    }
    if (g_KingRankTable[49].m_szName[0] == '-') {
        state.SkipWithError("the list did not load");
    }
    FrameShare(state);
}
BENCHMARK(BM_KingOfKingsList)->Unit(benchmark::kMicrosecond);

} // namespace
BENCHMARK_MAIN();
