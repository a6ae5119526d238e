// leagueblock_fuzz.cpp -- libFuzzer target: the league block of a NEXT PERIOD report, as another
// cabinet's league table sent it through the match server, merged into a league table of any own
// entrant and round; whatever comes, the own three VS stay as recorded, no record moves back, and
// every record taken holds values a league can give
//
// Input: byte 0 the own entrant (% 4), byte 1 the round (% 3), then the block (any length).
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "game/leaguetable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) {
        return 0;
    }
    CLeagueTable t;
    t.Init(data[0] % 4, 0);
    t.StartRound(data[1] % 3);
    t.GetOwnVs().Finish(10, 20);
    CLeagueVs before[LEAGUE_VS_NUM];
    for (int32_t i = 0; i < LEAGUE_VS_NUM; ++i) {
        before[i] = t.GetVs(i);
    }
    const std::vector<uint8_t> block(data + 2, data + size);
    t.MergeVsBlock(block.data(), int32_t(block.size()));
    for (int32_t i = 0; i < LEAGUE_VS_NUM; ++i) {
        const CLeagueVs& v = t.GetVs(i);
        if (v.VsId != i || v.Status < before[i].Status || v.Status > LEAGUEVS_DONE ||
            (t.IsOwnVs(i) && memcmp(&v, &before[i], sizeof v) != 0) || v.Score0 < -LEAGUE_SCORE_MAX ||
            v.Score0 > LEAGUE_SCORE_MAX || v.Time0 < 0 || v.Time1 > LEAGUE_TIME_MAX) {
            __builtin_trap();
        }
    }
    int32_t p = 0, d = 0, s = 0;
    for (int32_t e = 0; e < LEAGUE_ENTRANTS; ++e) {
        t.GetStanding(e, &p, &d, &s);
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    CLeagueVs vs[LEAGUE_VS_NUM];
    for (int32_t i = 0; i < LEAGUE_VS_NUM; ++i) {
        vs[i].Init(i);
        vs[i].Status = i % 3;
        vs[i].Score0 = 10 * i;
        vs[i].Score1 = -10;
        vs[i].Time0 = 1500 + i;
        vs[i].Time1 = 3499;
    }
    std::string block(reinterpret_cast<const char*>(vs), sizeof vs);
    WzFuzzSeed("round0.bin", std::string("\x00\x00", 2) + block);
    WzFuzzSeed("round2.bin", std::string("\x03\x02", 2) + block);
    WzFuzzSeed("short.bin", std::string("\x01\x01", 2) + block.substr(0, 100));
}
