// weeklysector_fuzz.cpp -- libFuzzer target: any weekly sector-status answer as the link leaves it
// in the shared record, read by the pro-ranking screens' accessors and estimated by both: the
// result panels' border and rank (ProBorder_Estimate) and the weekly result's provisional rank
// (weekly::ProvisionalRank, with the first and tenth places' powers the answer names)
//
// Input: the border block's length and the sector block's length (32 bits each), the weekly power
// (32 bits), then the bytes of the border block and of the sector block; the rank base is the
// 32 bits after the power (the border block's first word).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "screens/titlematch/proborder.h"
#include "screens/titlematch/weeklyranking_local.h"

namespace {
int32_t Word(const uint8_t* data, size_t size, size_t at)
{
    int32_t v = 0;
    if (at + 4 <= size) {
        memcpy(&v, data + at, 4);
    }
    return v;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WeeklySectorReq req; // a control object clears the shared record: made first
    req.m_iStep = 1;
    req.m_iResult = 0;
    WeeklySectorRecord& r = WeeklySectorReq::Shared();
    r.BorderLength = Word(data, size, 0);
    r.Length = Word(data, size, 4);
    const int32_t power = Word(data, size, 8);
    const size_t rest = size > 12 ? size - 12 : 0;
    const size_t border = rest < sizeof r.Border ? rest : sizeof r.Border;
    memcpy(r.Border, data + 12, border);
    const size_t block = rest - border < sizeof r.Block ? rest - border : sizeof r.Block;
    memcpy(r.Block, data + 12 + border, block);
    r.ReplyCode = 1;
    r.Status = 1;
    if (WeeklySectorStatus_Poll(&req) != 1) {
        abort();
    }
    int32_t counts[WEEKLY_SECTORS];
    WeeklySectorBorder borders[WEEKLY_BORDERS];
    if (WeeklySectorStatus_GetCounts(&req, counts) == 1 && WeeklySectorStatus_GetBorders(&req, borders) == 1) {
        const int32_t targets[4] = {5, 10, 30, 50};
        const int32_t rankBase = Word(data, size, 12);
        const ProBorder b = ProBorder_Estimate(counts, borders, rankBase, power, targets);
        if (b.found != 0 && (b.borderPower < 0 || b.borderPower > WEEKLY_POWER_MAX)) {
            abort();
        }
        // The weekly result's targets: no place, then the places 10 and 1 the answer names.
        int32_t places[3] = {WEEKLY_POWER_MAX, 800, 1600};
        for (const WeeklySectorBorder& p : borders) {
            if (p.kind == 1 && (p.id == 1 || p.id == 10)) {
                places[p.id == 1 ? 2 : 1] = p.value;
            }
        }
        const int32_t rank = weekly::ProvisionalRank(power, 50, counts, places, rankBase);
        if (rank < 1 || rank > 99999) {
            abort(); // a rank the screens can show
        }
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    std::vector<uint8_t> whole(12 + 384 + 1600, 0);
    const int32_t head[3] = {384, 1600, 1020};
    memcpy(whole.data(), head, sizeof head);
    const WeeklySectorBorder b[3] = {{1, 1, 5000}, {1, 10, 3000}, {2, 10, 1500}};
    memcpy(whole.data() + 12, b, sizeof b);
    const int32_t n = 40;
    memcpy(whole.data() + 12 + 384 + 4 * 20, &n, 4);
    WzFuzzSeed("whole.bin", whole.data(), whole.size());
    WzFuzzSeed("short.bin", whole.data(), 12 + 384 + 1312);
    const int32_t bad[3] = {-12, 99999999, -5};
    WzFuzzSeed("lengths.bin", bad, sizeof bad);
    // The weekly result's paths: the power in the sector of both places, of the tenth alone
    // (above it and below it), of the first alone, and in none, with a rank base of either end and
    // a sector full beyond any list.
    struct Rank {
        const char* name;
        int32_t power, first, tenth, base, count;
    };
    const Rank kRanks[] = {
        {"rank_both.bin", 1020, 1040, 1000, 50, 12},
        {"rank_above_tenth.bin", 1030, 3000, 1010, 0x7FFFFFFF, 12},
        {"rank_below_tenth.bin", 1005, 3000, 1010, -2147483647 - 1, 0x7FFFFFFF},
        {"rank_below_first.bin", 1510, 1530, 900, -2147483647 - 1, 4},
        {"rank_none.bin", 1510, 3000, 900, 0x7FFFFFFF, 0x7FFFFFFF},
    };
    for (const Rank& k : kRanks) {
        std::vector<uint8_t> in(whole);
        const int32_t at[3] = {384, 1600, k.power};
        memcpy(in.data(), at, sizeof at);
        // The rank base is the first border's first word: a record of another kind goes first.
        const WeeklySectorBorder places[3] = {{k.base, 5, 0}, {1, 1, k.first}, {1, 10, k.tenth}};
        memcpy(in.data() + 12, places, sizeof places);
        memcpy(in.data() + 12 + 384 + 4 * (k.power / 50), &k.count, 4);
        WzFuzzSeed(k.name, in.data(), in.size());
    }
}
