// titles_bench.cpp -- the title manager's making: all fifteen title files of a full catalogue read,
// versions probed, the board built (what the start-up and every game root do), beside the lookups
// a title screen makes of every owned title
#include <benchmark/benchmark.h>

#include <string>

#include "game/cgame.h"
#include "game/game.h"
#include "game/titles/titles_testing.h"
#include "player/playerdata.h"
#include "screens/items/nicknamemgr.h"
#include "testing/screenkit.h"

namespace {

// A section of each id with the keys a shipped title carries.
std::string Sections(int32_t first, int32_t count, const std::string& more)
{
    std::string s = titletest::Const(120);
    for (int32_t id = first; id < first + count; ++id) {
        s += titletest::Title(id, "name=称号" + std::to_string(id) + "\nnextstrid=3\nval0=" + std::to_string(id % 50) +
                                      "\ncomment=説明の文章です\nplatename=" + std::to_string(id % 90) + "\n" + more);
    }
    return s;
}

// The catalogue: 900 main titles (360 on the board), 50 new, 200 etc1, 400 etc2, ten etc3 files of
// 60 titles with conditions, the one-day file.
void WriteCatalogue(titletest::Files& f)
{
    std::string main = titletest::Const(120);
    for (int32_t id = 1; id <= 900; ++id) {
        const int32_t cell = (id / 10) % 24 + 1, board = (id / 240) % 4 + 1;
        main += titletest::Title(id, "name=称号\nnextstrid=3\nval0=5\nboardno=" + std::to_string(board) + " " +
                                         std::to_string(cell) + "\ncomment=説明\n");
    }
    f.Write(titletest::kMain, main);
    f.Write(titletest::kNew, Sections(100, 50, ""));
    f.Write(titletest::kEtc1Shipped, Sections(1000, 200, ""));
    f.Write(titletest::kEtc2Delivered, Sections(2000, 400, ""));
    for (int n = 0; n < 10; ++n) {
        f.Write(titletest::Etc3Shipped(n), Sections(3000 + 100 * n, 60,
                                                    "get_mode=2 3\nget_shopid=6699 15437\ncondr0=1 17 1 2\n"
                                                    "condr1=0 13 26 0\nlimitdate=2030 3 31\n"));
    }
    std::string day = titletest::Const(3);
    for (int n = 1; n <= 8; ++n) {
        day += titletest::Section("day0" + std::to_string(n), "name=%d日連続\nval0=3\n");
    }
    f.Write(titletest::kOneDay, day);
}

void BM_TitleManagerCreate(benchmark::State& state)
{
    wztest::ScopedSysRoot root;
    titletest::Files files;
    WriteCatalogue(files);
    for (auto _ : state) {
        files.Create();
        benchmark::DoNotOptimize(NickNameMgr_FindSection(459));
        files.Delete();
    }
    state.counters["files"] = 15;
}

void BM_TitleLookupsOfAnOwnedList(benchmark::State& state)
{
    wztest::ScopedSysRoot root;
    titletest::Files files;
    WriteCatalogue(files);
    files.Create();
    CPlayerData p;
    p.Clear();
    for (int32_t id = 1; id <= 900; id += 10) {
        p.AddOwnedTitleNoCheck(uint16_t(id));
    }
    static TitleAwardArea area;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NickNameMgr_GetTitleCount(&p));
        NickNameMgr_BuildAwardArea(&p, area.cells, area.results, &area.rowCount);
    }
}

// The match-end pass of each of four seats against its rival, with a full member table: the
// rival a national champion, the others ranked in the second and genre rankings.
void BM_MatchEndPassForFourSeats(benchmark::State& state)
{
    wztest::ScreenEnv env;
    CGame& game = env.UseGame();
    game.m_GameType = GAMETYPE_REMATCH;
    titletest::Files files;
    WriteCatalogue(files);
    files.Create();
    CPlayerData* seats[4] = {Game_GetMyPlayerData(), Game_GetPlayerDataByPos2(1), Game_GetPlayerDataByPos2(2),
                             Game_GetPlayerDataByPos2(3)};
    for (int32_t s = 0; s < 4; ++s) {
        seats[s]->m_iPlayerType = s == 0 ? PLAYERTYPE_MINE : PLAYERTYPE_HUMAN;
        seats[s]->m_iNationalRank = s == 1 ? 0 : -1;
        seats[s]->m_iSubRank = s == 2 ? 0 : -1;
        for (int32_t g = 0; g < 8; ++g) {
            seats[s]->m_aGenreRank[g] = s == 3 && g == 4 ? 2 : -1;
        }
        seats[s]->m_ICCardData.m_PlayData.ResultNum[3] = 20;
    }
    TitleMemberTable table;
    NickNameMgr_GetMemberClasses(&table, 0);
    uint16_t list[16];
    for (auto _ : state) {
        for (int32_t s = 0; s < 4; ++s) {
            benchmark::DoNotOptimize(NickNameMgr_CheckMatchEndGet(seats[s], seats[s == 1 ? 0 : 1], list, 1));
        }
    }
    state.counters["seats"] = 4;
}

BENCHMARK(BM_TitleManagerCreate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TitleLookupsOfAnOwnedList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatchEndPassForFourSeats)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
