// eventconf_bench.cpp -- reading a full event configuration: section Const, the twenty tables and
// all 300 FloorEvent rows, as an event's .conf arrives in its package
#include <benchmark/benchmark.h>

#include <string>

#include "game/events/eventparam.h"

namespace {

// Times CEventParam::ReadConfText on one configuration text held in memory, so no file access
// enters the figure. FullConf puts the text together once before the loop, section by section,
// with Row supplying the number lists for the table rows and the FloorEvent rows. ReadFullConf
// then reads that same text into one CEventParam again and again.
std::string Row(int32_t n, int32_t seed)
{
    std::string s;
    for (int32_t i = 0; i < n; ++i) {
        // The remainder keeps each value within 0 to 49 and the text the same in each run: seed 2
        // with n = 4 gives "14 17 20 23", with no space after the last number.
        s += std::to_string((seed * 7 + i * 3) % 50) + (i + 1 < n ? " " : "");
    }
    return s;
}

std::string FullConf()
{
    std::string s = "[Const]\nversion = 1\nid = 300\nname = Tower\nstart = 20261201\nend = 20261231\n"
                    "entry = 1000 2500\ntgtarea = 13 48 59\nneedtitle = 123 456\nmailflg = 1\n";
    for (int32_t i = 0; i < 10; ++i) {
        // The doubled backslash leaves a literal backslash and n inside the message; the plain \n
        // after it ends the line.
        s += "message" + std::to_string(i) + " = line " + std::to_string(i) + "\\n\n";
    }
    const struct {
        const char* name;
        int32_t rows, cols;
    } tables[] = {
        {"QuizNum_Tbl", 1, 13},
        {"TargetScore_Tbl", 1, 13},
        {"QuizTypeRatio_Tbl", 5, 13},
        {"QuizLevel_Tbl", 1, 13},
        {"QueLvRatio_City_Tbl", 13, 6},
        {"QueLvRatio_Panorama_Tbl", 13, 6},
        {"QueLvRatio_Storm_Tbl", 13, 6},
        {"QueLvRatio_Sky_Tbl", 13, 6},
        {"QueLvRatio_Space_Tbl", 13, 6},
        {"QueLvRatioSpG_City_Tbl", 13, 6},
        {"QueLvRatioSpG_Panorama_Tbl", 13, 6},
        {"QueLvRatioSpG_Storm_Tbl", 13, 6},
        {"QueLvRatioSpG_Sky_Tbl", 13, 6},
        {"QueLvRatioSpG_Space_Tbl", 13, 6},
        {"GenreRatio_Tbl", 5, 18},
        {"area2league_Tbl", 1, 5},
        {"title_Tbl", 1, 5},
        {"item_Tbl", 10, 4},
        {"resultitem_Tbl", 10, 8},
        {"vscom_Tbl", 5, 3},
    };
    for (const auto& t : tables) {
        // The type line carries the row and column counts that the loop below then fills, so
        // QuizTypeRatio_Tbl gets "type = 0 5 13" and rows 0 to 4 of 13 numbers each.
        s += std::string("[") + t.name + "]\ntype = 0 " + std::to_string(t.rows) + " " + std::to_string(t.cols) + "\n";
        for (int32_t r = 0; r < t.rows; ++r) {
            s += std::to_string(r) + " = " + Row(t.cols, r) + "\n";
        }
    }
    s += "[FloorEvent]\ntype = 0 300 9\n";
    for (int32_t r = 0; r < 300; ++r) {
        s += std::to_string(r) + " = " + Row(9, r) + "\n";
    }
    return s;
}

void ReadFullConf(benchmark::State& state)
{
    const std::string text = FullConf();
    CEventParam e;
    for (auto _ : state) {
        // The object is shared by all iterations, so the state is put back whatever the previous
        // read left in it.
        e.m_iState = CEventParam::LISTED;
        benchmark::DoNotOptimize(e.ReadConfText(text.c_str()));
    }
    state.counters["bytes"] = double(text.size());
}
BENCHMARK(ReadFullConf)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
