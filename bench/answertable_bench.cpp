// answertable_bench.cpp -- CPU time of the answer tables: one frame of four podiums with their
// monitors (the tables' and the manager's updates, the page sprites of a shown page, the draw of
// the parts and overlays), registered in render_bench beside BM_BusyFrame; and the load of one
// table pair's five item parts each (files read, texture sets, models and motions built, the objects made)
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "displays/widgets/answertable_testing.h"
#include "game/game.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "render/render.h"
#include "resource/databank.h"
#include "testing/screenkit.h"
#include "tools/devdata/tabledata.h"

namespace {

// The screen kit with the tables' banks and the shipped parts, run from <root>/run/bin.
struct TableBench {
    TableBench()
    {
        char buf[4096];
        old = getcwd(buf, sizeof buf) != nullptr ? buf : ".";
        const std::string root = env.Root().Path();
        std::filesystem::create_directories(root + "/run/bin");
        if (chdir((root + "/run/bin").c_str()) != 0) {
            return;
        }
        for (const auto& [name, bytes] : wzdev::AnswerTablePartFiles()) {
            const std::filesystem::path p = std::filesystem::path(root) / "data/table" / name;
            std::filesystem::create_directories(p.parent_path());
            std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        }
        std::ofstream(std::filesystem::path(root) / "data/table/item35.ini") << AnswerTable_TestCatalogue();
        new_ItemMgr(env.Controller());
        wztest::GameState g;
        g.gameType = GAMETYPE_FOUR;
        g.myMemberNo = 0;
        g.rivalSeat = 1;
        for (auto& seat : g.seats) {
            seat.type = PLAYERTYPE_HUMAN;
            seat.name = "SEAT";
        }
        env.UseGame(g);
        wzbank::Drive d;
        wzdev::AddAnswerTableBanks(&d);
        env.UseBanks(d);
        DataBankMgr_ReqLoad("v2_tablestar", 0, 0);
        new_TableDspMgr(env.Controller());
    }
    ~TableBench()
    {
        delete_TableDspMgr();
        delete_ItemMgr();
        env.Step();
        if (chdir(old.c_str()) != 0) {
            old.clear();
        }
    }
    bool Ready(int limit = 200)
    {
        for (int i = 0; i < limit && !TableDspMgr_IsReady(); i++) {
            env.Step();
        }
        return TableDspMgr_IsReady() != 0;
    }
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
    std::string old;
};

void BM_AnswerTablesFrame(benchmark::State& state)
{
    TableBench b;
    TableDspMgr_NewTables(1, 0);
    if (!b.Ready() || AnswerTable_Of(3) == nullptr || !AnswerTable_Of(3)->m_iMonitorReady) {
        state.SkipWithError("the tables did not load");
        return;
    }
    TableDspMgr_Get()->m_iMonitorPage = 1;
    for (int32_t s = 0; s < 4; s++) {
        TableDspMgr_SetScore(s, 120 + s);
        TableDspMgr_SetRoundPoint(s, 7 * s);
    }
    for (auto _ : state) {
        b.env.Step();
        TableDspMgr_DrawTables();
        DrawLayer_BeginFrame();
    }
}
BENCHMARK(BM_AnswerTablesFrame)->Unit(benchmark::kMillisecond);

void BM_AnswerTablePartsLoad(benchmark::State& state)
{
    TableBench b;
    for (auto _ : state) {
        TableDspMgr_NewTables(0, 0); // the own and the rival's tables: five parts each
        if (!b.Ready()) {
            state.SkipWithError("the table did not load");
            return;
        }
        state.PauseTiming();
        TableDspMgr_DeleteTables();
        b.env.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AnswerTablePartsLoad)->Unit(benchmark::kMillisecond);

} // namespace
