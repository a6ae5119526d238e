// items_bench.cpp -- the item manager's making on a full catalogue (5 x 1024 entries of every key,
// what each game root and the attract do), and the bonus lottery's parameters from both files at
// their caps (32 choices of 2048 entries, 4096 thresholds; what the boot does, and each game root
// when a version changed)
#include <benchmark/benchmark.h>

#include <string>

#include "displays/widgets/itemmgr_testing.h"
#include "framework/task/pntask.h"
#include "screens/items/bonuschance.h"

namespace {

// Times two set-up jobs on generated input, each created and torn down again within one iteration,
// so the figures cover both halves. The texts are built and handed to itemtest::Files before the
// timed loop, which keeps their generation out of the time. FullCatalogue supplies the item
// catalogue for BM_ItemManagerCreate, while BM_LotteryParamCreate composes its own main and border
// texts.
std::string FullCatalogue()
{
    std::string s = itemtest::Version(5);
    for (int32_t t = 0; t < ITEMMGR_TYPES; ++t) {
        for (int32_t i = 0; i < ITEMMGR_ENTRIES; ++i) {
            // Entry 9 of a type gets priority 2, model m9, texture t9 and image img9: priorities
            // repeat every seven entries, and the names differ within a type but recur in the next
            // one.
            s += itemtest::Item(t, i,
                                "comment=説明の文章です\\n二行目\nget=2\nget_type=4\nget_subtype=1\nget_num=3\n"
                                "get_num2=0\ncustom=1\npriority=" +
                                    std::to_string(i % 7) + "\nmodel=m" + std::to_string(i) + "\ntexture=t" +
                                    std::to_string(i) + "\nmotion=mo\nimage=img" + std::to_string(i) +
                                    "\ndeadline=20301231\n");
        }
    }
    return s;
}

void BM_ItemManagerCreate(benchmark::State& state)
{
    // Declared before files, so it is destroyed after it.
    wztest::ScopedSysRoot root;
    itemtest::Files files;
    files.Shipped(FullCatalogue());
    PnTaskSystem system;
    PnTask* parent = new PnTask(&system);
    for (auto _ : state) {
        files.Create(parent);
        benchmark::DoNotOptimize(ItemMgr_GetMaxIndex(4));
        delete_ItemMgr();
        // Sweeping within the iteration charges each pass for its own teardown and keeps killed
        // tasks from piling up under the one parent that all passes share.
        system.SweepKilled();
    }
    state.counters["entries"] = ITEMMGR_TYPES * ITEMMGR_ENTRIES;
}

void BM_LotteryParamCreate(benchmark::State& state)
{
    wztest::ScopedSysRoot root;
    itemtest::Files files;
    std::string main = "[EndCheck]\nflag=1\n[Const]\nversion=1\ndbls_1st=0\ndbls_equip=50\n";
    for (int32_t r = 0; r < BONUSCHANCE_MONEY_ROWS; ++r) {
        char name[32];
        std::snprintf(name, sizeof name, "[MoneyList-%04d]\n", r);
        main += name;
        for (int32_t k = 0; k < 5; ++k) {
            main += "rank-n" + std::to_string(k) + "=100\nrank-p" + std::to_string(k) + "=200\nvip-" +
                    std::to_string(k) + "=3\n";
        }
    }
    for (int32_t c = 0; c < BONUSCHANCE_FIRST_MAX; ++c) {
        char name[64];
        // Choice 3 names its list L3, and the loop below writes that list's sections as [L3-0000],
        // [L3-0001] and so on; the two formats must stay in step, with the list number unpadded
        // and the entry number padded to four digits.
        std::snprintf(name, sizeof name, "[FirstLottery-%04d]\nsecond_lottery=L%d\n", c, c);
        main += std::string(name) + "normal_param=5\nfirstplay_normal_param=5\nsuper_param=5\n"
                                    "firstplay_super_param=5\npresent_chance=5\n";
    }
    for (int32_t c = 0; c < BONUSCHANCE_FIRST_MAX; ++c) {
        for (int32_t i = 0; i < BONUSCHANCE_LIST_MAX; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, "[L%d-%04d]\n", c, i);
            main += std::string(name) + "type=" + std::to_string(i % 8) + "\nid=" + std::to_string(i) +
                    "\nrank=0\nrare=3\nn1=1\nn2=1\ns1=1\ns2=1\nd1=1\n";
        }
    }
    std::string border = "[EndCheck]\nflag=1\n[Const]\nversion=1\nborder=10\n";
    for (int32_t i = 0; i < BONUSCHANCE_CONDITION_MAX; ++i) {
        char name[64];
        // 7919 shares no factor with 100000, so the thresholds are all different for the first
        // 100000 indexes, yet they come unsorted: 0, 7919, 15838, and at index 13 the value wraps
        // to 2947.
        std::snprintf(name, sizeof name, "[Condition-%04d]\nmoney=%d\n", i, (i * 7919) % 100000);
        border += name;
    }
    files.ShippedLottery("zinger_chance35.ini", main);
    files.ShippedLottery("zinger_chance_border35.ini", border);
    for (auto _ : state) {
        BonusChance_CreateParam();
        benchmark::DoNotOptimize(BonusChance_GetParam()->m_iFirstCount);
        BonusChance_DeleteParam();
    }
    // Counts only the second-lottery entries, 32 x 2048 = 65536; the money rows, first choices and
    // border thresholds are read in the same time but not included.
    state.counters["entries"] = BONUSCHANCE_FIRST_MAX * BONUSCHANCE_LIST_MAX;
}

BENCHMARK(BM_ItemManagerCreate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LotteryParamCreate)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
